#pragma once
#include <QString>

class CDBConnection;

namespace shell {

// Why the open database `db` is not this program's database; empty when it is: its DBInfo names
// this program and version, and it holds every table, view and column the program's own schema
// makes.
QString whyNotOurDatabase(const CDBConnection& db);

// Whether every table and view stands in `db` exactly as the program's schema script makes it:
// then it holds every column, which is known without running the script or asking SQLite for
// the columns of each table.
bool madeByTheScript(const CDBConnection& db);

} // namespace shell
