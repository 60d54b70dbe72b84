/*
 * Builds report sections from tables of controls. addCaption and addField give each control its
 * row's shared top, height and font, plus its own name, left, width and alignment. The public add
 * functions walk their spans in order and call those two. Captions are translated in the
 * "reportlib" context, and places given in twips become Lengths through twips().
 */
#include "reportlib/LayoutKit.h"

#include <QCoreApplication>

namespace reportlib::kit {

namespace {

Label& addCaption(Section& section, const CaptionRow& row, const char* name, const char* caption, Length left, Length width, HAlign align)
{
    // The caption is translated when the layout is built, and the control name is read as Latin-1.
    Label& label = section.addLabel(QString::fromLatin1(name), {left, row.top, width, row.height},
                                    QCoreApplication::translate("reportlib", caption));
    label.setFont(row.font);
    label.setAlignment(align);
    label.setVerticalAlignment(row.vertical);
    label.setBorders(false, row.rule == Rule::Below);
    return label;
}

Field& addField(Section& section, const FieldRow& row, const char* name, const char* column, Length left, Length width, HAlign align,
                const Value& value)
{
    Field& field = section.addField(QString::fromLatin1(name), {left, row.top, width, row.height}, QString::fromLatin1(column));
    field.setFont(row.font);
    // A FieldRow grows by default, so its fields wrap unless the row says Fixed.
    field.setCanGrow(row.growth == Growth::Grows);
    field.setAlignment(align);
    field.setKind(value.kind);
    // The kind is always set, but a null format leaves the field's own output format in place.
    if (value.format)
        field.setOutputFormat(QLatin1String(value.format));
    return field;
}

} // namespace

LengthRect twips(double left, double top, double width, double height)
{
    return {Length::twips(left), Length::twips(top), Length::twips(width), Length::twips(height)};
}

QFont arial(double points, bool bold, bool italic)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

Field& captioned(Section& section, const char* labelName, const QString& caption, double left, double top, double labelWidth,
                 const char* fieldName, double fieldWidth, const QString& dataField)
{
    // Both controls are 270 twips high, and the field starts 90 twips past the label's end: left
    // 100 with labelWidth 1000 puts the field at 1190.
    section.addLabel(QString::fromLatin1(labelName), twips(left, top, labelWidth, 270), caption).setFont(arial(9, true));
    Field& field = section.addField(QString::fromLatin1(fieldName), twips(left + labelWidth + 90, top, fieldWidth, 270), dataField);
    field.setFont(arial(9));
    return field;
}

Field& currencyField(Section& section, const QString& name, const LengthRect& rect, const QString& column)
{
    // The Money kind makes format() read the column as Money, and the Currency format prints it
    // through Money's currency text.
    Field& field = section.addField(name, rect, column);
    field.setKind(ValueKind::Money);
    field.setOutputFormat(QLatin1String(formats::Currency));
    return field;
}

void addCaptions(Section& section, const CaptionRow& row, std::span<const Caption> captions)
{
    for (const Caption& c : captions)
        addCaption(section, row, c.name, c.caption, c.left, c.width, c.align);
}

void addFields(Section& section, const FieldRow& row, std::span<const FieldColumn> fields)
{
    for (const FieldColumn& f : fields)
        addField(section, row, f.name, f.column, f.left, f.width, f.align, f.value);
}

void addColumns(Section& headings, const CaptionRow& captionRow, Section& detail, const FieldRow& fieldRow, std::span<const Column> columns)
{
    // Each caption goes into the headings section and its field into detail, at the same left and
    // width. A null field name adds only the caption, so the detail gets no control for that
    // column.
    for (const Column& c : columns) {
        addCaption(headings, captionRow, c.label, c.caption, c.left, c.width, c.align);
        if (c.field)
            addField(detail, fieldRow, c.field, c.column, c.left, c.width, c.align, c.value);
    }
}

void addCaptioned(Section& section, std::span<const CaptionedField> fields)
{
    // The Lengths go back to twips because captioned() takes doubles, and the caption is
    // translated here because captioned() prints its caption as given.
    for (const CaptionedField& f : fields)
        captioned(section, f.label, QCoreApplication::translate("reportlib", f.caption), f.left.toTwips(), f.top.toTwips(),
                  f.labelWidth.toTwips(), f.field, f.width.toTwips(), QString::fromLatin1(f.column));
}

} // namespace reportlib::kit
