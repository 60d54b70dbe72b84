#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class CDBConnection;

namespace schematest {

// What a column holds, as the data model describes it.
enum class Kind {
    AutoNumber, // the row's key, assigned by the database
    Whole,      // Long, Integer, whole number
    Real,       // Single, decimal number
    Text,       // Text or Text(n)
    Memo,
    YesNo,
    Money,
    Date,
    Time,
};

struct Column {
    QString name;
    Kind kind = Kind::Whole;
    int maxLength = 0; // Text(n): n; otherwise 0
};

struct Table {
    QString name;
    // Adds one row that satisfies every key and reference, over the rows of addBaseRows().
    QString minimalInsert;
    std::vector<Column> columns;
};

// Every table of the data model with its columns, written from the data model rather than read
// back from the database.
const std::vector<Table>& expectedTables();

// One event, two parties (1 the wedding, 2 a shower), family 1 with person 1 invited to party 1
// through PartyDetails row 1, a budget category with its budget worksheet, a registry category
// with one item, a checklist and one envelope, label and stationery piece of party 1: the rows
// every minimal insert refers to.
void addBaseRows(const CDBConnection& db);

QString quoted(const QString& name);
qint64 countRows(const CDBConnection& db, const QString& sql);

} // namespace schematest
