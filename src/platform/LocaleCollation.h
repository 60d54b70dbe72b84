#pragma once

struct sqlite3;

// Makes "COLLATE LOCALE" (platform/Collation.h) known to a connection: every CDBConnection has it,
// and so must a connection opened on SQLite straight that runs the program's queries (the
// benchmarks' plain-SQLite side).
void registerLocaleCollation(sqlite3* handle);
