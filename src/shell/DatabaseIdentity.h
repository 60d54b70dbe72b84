#pragma once
#include <QString>

class CDBConnection;

namespace shell {

// Why the open database `db` is not this program's database; empty when it is: its DBInfo names
// this program and version, and it holds every table, view and column the program's own schema
// makes.
QString whyNotOurDatabase(const CDBConnection& db);

} // namespace shell
