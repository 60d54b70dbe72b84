#pragma once
#include <QString>

class CDBConnection;

// How many characters a text column holds. The schema is the one place the widths are written (a
// CHECK on the column's length); the window kit and the grid helper limit their boxes and cells by
// what is read from it here, so that a longer text is stopped while it is typed.
namespace platform {

struct TextLimit {
    int length = 0; // 0: the column has no width
    QString field;  // what the user calls it, in a sentence: "hotel name"

    bool fits(const QString& text) const { return length <= 0 || text.size() <= length; }
};

// The width of `column` in `table`, read from the table's schema, with `field` for messages; length 0
// when the column has none.
TextLimit textLimit(const CDBConnection& db, const QString& table, const QString& column, const QString& field);

// "The hotel name can hold at most 255 characters."
QString tooLongText(const TextLimit& limit);

} // namespace platform
