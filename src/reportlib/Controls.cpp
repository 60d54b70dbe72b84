/*
 * Defines the constructors and the few non-inline members of the report controls. Each control
 * passes its own type to Control, which fixes what as() will cast to. The default font is Arial
 * 10.
 */
#include "reportlib/Controls.h"

#include "reportlib/ReportBase.h"

namespace reportlib {

Control::Control(Type type, QString name, LengthRect rect)
    : m_type(type), m_name(std::move(name)), m_rect(rect), m_font(QStringLiteral("Arial"), 10)
{
}

Control::~Control() = default;

Label::Label(QString name, LengthRect rect, QString caption)
    : Control(Type::Label, std::move(name), rect), m_caption(std::move(caption))
{
}

Field::Field(QString name, LengthRect rect, QString dataField)
    : Control(Type::Field, std::move(name), rect), m_dataField(std::move(dataField))
{
}

// The text is formatted when the value is set. A later setKind or setOutputFormat does not change
// the text until the value is set again.
void Field::setValue(const QVariant& value)
{
    m_value = value;
    m_text = formats::format(value, m_kind, m_format);
}

void Field::setSummary(Summary summary, const QString& group, SummaryRunning running)
{
    m_summary = summary;
    m_summaryGroup = group;
    m_running = running;
}

CheckBox::CheckBox(QString name, LengthRect rect, QString dataField, QString caption)
    : Control(Type::CheckBox, std::move(name), rect), m_dataField(std::move(dataField)), m_caption(std::move(caption))
{
}

Line::Line(QString name, Length x1, Length y1, Length x2, Length y2)
    : Control(Type::Line, std::move(name), {x1, y1, x2 - x1, y2 - y1})
{
}

Image::Image(QString name, LengthRect rect, QImage image)
    : Control(Type::Image, std::move(name), rect), m_image(std::make_shared<const QImage>(std::move(image)))
{
}

SubReport::SubReport(QString name, LengthRect rect) : Control(Type::SubReport, std::move(name), rect) {}

// Defined here, where ReportBase is a complete type, so that the unique_ptr can destroy it.
SubReport::~SubReport() = default;

void SubReport::setReport(std::unique_ptr<ReportBase> report) { m_report = std::move(report); }

RichText::RichText(QString name, LengthRect rect) : Control(Type::RichText, std::move(name), rect) {}

// The text is escaped before each newline becomes a break: "a<b\nc" gives "a&lt;b<br>c".
void RichText::setPlainText(const QString& text) { m_html = text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")); }

} // namespace reportlib
