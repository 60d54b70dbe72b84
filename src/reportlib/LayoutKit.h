#pragma once
#include "reportlib/Formats.h"
#include "reportlib/Section.h"

#include <QFont>
#include <span>

// The pieces every report layout is drawn with: places in twips, the Arial of the reports, a bold
// caption with its field beside it, and columns declared once as a table: captions over fields.
namespace reportlib::kit {

LengthRect twips(double left, double top, double width, double height);
QFont arial(double points, bool bold = false, bool italic = false);

// A bold 9-point caption `labelWidth` wide at (left, top), and the field beside it, one line high.
Field& captioned(Section& section, const char* labelName, const QString& caption, double left, double top, double labelWidth,
                 const char* fieldName, double fieldWidth, const QString& dataField = {});

// A field showing `column` as currency.
Field& currencyField(Section& section, const QString& name, const LengthRect& rect, const QString& column);

// Places in the tables below read as the stored layouts give them, in twips: `90_tw`.
namespace literals {
constexpr Length operator""_tw(unsigned long long twips) { return Length::twips(double(twips)); }
} // namespace literals

inline constexpr HAlign Left = HAlign::Left;
inline constexpr HAlign Right = HAlign::Right;
inline constexpr HAlign Center = HAlign::Center;

// What a field's value prints as: its kind and output format (none: the field's own).
struct Value {
    ValueKind kind = ValueKind::Auto;
    const char* format = nullptr;
};
inline constexpr Value Money{ValueKind::Money, formats::Currency};
inline constexpr Value Date{ValueKind::Date, formats::GeneralDate};
inline constexpr Value NameBlock{ValueKind::NameBlock};

// Where a row of captions sits in its section and how it reads.
enum class Rule { None, Below };
struct CaptionRow {
    Length top;
    Length height = Length::twips(270);
    QFont font = arial(9, true);
    VAlign vertical = VAlign::Top;
    Rule rule = Rule::None;
};

// Where a row of fields sits in its section and how it prints. A growing field wraps a long text
// onto further lines rather than losing its end.
enum class Growth { Fixed, Grows };
struct FieldRow {
    Length top;
    Length height = Length::twips(270);
    QFont font = arial(9);
    Growth growth = Growth::Grows;
};

// A caption of its own, translated in the "reportlib" context.
struct Caption {
    const char* name;
    const char* caption;
    Length left;
    Length width;
    HAlign align = Left;
};

// A field of its own, showing `column` of the current row (empty: filled by the layout's code).
struct FieldColumn {
    const char* name;
    const char* column;
    Length left;
    Length width;
    Value value = {};
    HAlign align = Left;
};

// A column: its caption over its field, both as wide. Without a field name, a caption only.
struct Column {
    const char* label;
    const char* caption;
    const char* field;
    const char* column;
    Length left;
    Length width;
    Value value = {};
    HAlign align = Left;
};

// A bold caption and the field beside it, as captioned() places them.
struct CaptionedField {
    const char* label;
    const char* caption;
    Length left;
    Length top;
    Length labelWidth;
    const char* field;
    Length width;
    const char* column;
};

// Each adds its controls in the table's order.
void addCaptions(Section& section, const CaptionRow& row, std::span<const Caption> captions);
void addFields(Section& section, const FieldRow& row, std::span<const FieldColumn> fields);
void addColumns(Section& headings, const CaptionRow& captionRow, Section& detail, const FieldRow& fieldRow, std::span<const Column> columns);
void addCaptioned(Section& section, std::span<const CaptionedField> fields);

} // namespace reportlib::kit
