#pragma once

struct sqlite3;

// Makes "COLLATE LOCALE", NAMEKEY (platform/Collation.h) and a trim(x) that trims every kind of
// blank (text::isBlank) known to a connection: every CDBConnection has them,
// and so must a connection opened on SQLite straight that runs the program's queries (the
// benchmarks' plain-SQLite side).
void registerLocaleCollation(sqlite3* handle);
