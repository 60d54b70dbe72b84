#include "reportlib/LayoutKit.h"

namespace reportlib::kit {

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
    section.addLabel(QString::fromLatin1(labelName), twips(left, top, labelWidth, 270), caption).setFont(arial(9, true));
    Field& field = section.addField(QString::fromLatin1(fieldName), twips(left + labelWidth + 90, top, fieldWidth, 270), dataField);
    field.setFont(arial(9));
    return field;
}

} // namespace reportlib::kit
