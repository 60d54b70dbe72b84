#pragma once
#include "reportlib/Formats.h"
#include "reportlib/PageModel.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace reportlib {

class ReportBase;

// A control of a section. Its place is relative to the section's top left corner.
class Control {
public:
    enum class Type { Label, Field, CheckBox, Line, Image, SubReport, RichText };

    Control(Type type, QString name, LengthRect rect);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Type type() const { return m_type; }
    const QString& name() const { return m_name; }

    const LengthRect& rect() const { return m_rect; }
    void setRect(const LengthRect& rect) { m_rect = rect; }
    void setLeft(Length left) { m_rect.left = left; }
    void setTop(Length top) { m_rect.top = top; }
    void setWidth(Length width) { m_rect.width = width; }
    void setHeight(Length height) { m_rect.height = height; }

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    const QFont& font() const { return m_font; }
    void setFont(const QFont& font) { m_font = font; }
    QColor color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }
    QColor background() const { return m_background; }
    void setBackground(const QColor& color) { m_background = color; }
    HAlign alignment() const { return m_align; }
    void setAlignment(HAlign align) { m_align = align; }
    VAlign verticalAlignment() const { return m_valign; }
    void setVerticalAlignment(VAlign align) { m_valign = align; }
    // Tenths of a degree, counter-clockwise: 900 reads upwards.
    int angle() const { return m_angle; }
    void setAngle(int tenthsOfDegree) { m_angle = tenthsOfDegree; }
    // A control that may grow makes its section taller when its text needs more room.
    bool canGrow() const { return m_canGrow; }
    void setCanGrow(bool grow) { m_canGrow = grow; }
    // A text shrunk to fit its box wraps at each smaller size at which two of its lines stand in
    // the box, also where its own size holds one line only: an address set large on a small label.
    bool wrapsWhenSmaller() const { return m_wrapsWhenSmaller; }
    void setWrapsWhenSmaller(bool wraps) { m_wrapsWhenSmaller = wraps; }
    void setBorders(bool top, bool bottom) { m_borderTop = top; m_borderBottom = bottom; }
    bool borderTop() const { return m_borderTop; }
    bool borderBottom() const { return m_borderBottom; }

    template <class T> T* as() { return m_type == T::StaticType ? static_cast<T*>(this) : nullptr; }

private:
    Type m_type;
    QString m_name;
    LengthRect m_rect;
    bool m_visible = true;
    QFont m_font;
    QColor m_color = Qt::black;
    QColor m_background;
    HAlign m_align = HAlign::Left;
    VAlign m_valign = VAlign::Top;
    int m_angle = 0;
    bool m_canGrow = false;
    bool m_wrapsWhenSmaller = false;
    bool m_borderTop = false;
    bool m_borderBottom = false;
};

class Label : public Control {
public:
    static constexpr Type StaticType = Type::Label;
    Label(QString name, LengthRect rect, QString caption);
    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }

private:
    QString m_caption;
};

// What a field sums up or counts, and over what.
enum class Summary { None, Sum, Count, PageNumber, PageCount };
// None: over the summary group's current occurrence (or the whole report without a group);
// Group: a running sum within the summary group; All: a running sum over the whole report.
enum class SummaryRunning { None, Group, All };

class Field : public Control {
public:
    static constexpr Type StaticType = Type::Field;
    using Expression = std::function<QVariant(const ReportBase&)>;

    Field(QString name, LengthRect rect, QString dataField);

    // The column of the current row the field shows; empty for a field filled by handlers.
    const QString& dataField() const { return m_dataField; }
    void setDataField(const QString& field) { m_dataField = field; }
    // A computed field: its value is worked out from the current row.
    void setExpression(Expression expression) { m_expression = std::move(expression); }
    bool isComputed() const { return bool(m_expression); }
    const Expression& expression() const { return m_expression; }

    ValueKind kind() const { return m_kind; }
    void setKind(ValueKind kind) { m_kind = kind; }
    const QString& outputFormat() const { return m_format; }
    void setOutputFormat(const QString& format) { m_format = format; }

    // The value bound from the current row (or the summary), and the text it prints with.
    const QVariant& value() const { return m_value; }
    void setValue(const QVariant& value);
    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }

    Summary summary() const { return m_summary; }
    SummaryRunning summaryRunning() const { return m_running; }
    const QString& summaryGroup() const { return m_summaryGroup; }
    // `group` is the name of a group header; empty means the whole report.
    void setSummary(Summary summary, const QString& group = {}, SummaryRunning running = SummaryRunning::None);

private:
    QString m_dataField;
    Expression m_expression;
    ValueKind m_kind = ValueKind::Auto;
    QString m_format;
    QVariant m_value;
    QString m_text;
    Summary m_summary = Summary::None;
    SummaryRunning m_running = SummaryRunning::None;
    QString m_summaryGroup;
};

class CheckBox : public Control {
public:
    static constexpr Type StaticType = Type::CheckBox;
    CheckBox(QString name, LengthRect rect, QString dataField, QString caption = {});
    const QString& dataField() const { return m_dataField; }
    bool isChecked() const { return m_checked; }
    void setChecked(bool checked) { m_checked = checked; }
    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }

private:
    QString m_dataField;
    QString m_caption;
    bool m_checked = false;
};

// A line from (left, top) to (left + width, top + height) of its rect.
class Line : public Control {
public:
    static constexpr Type StaticType = Type::Line;
    Line(QString name, Length x1, Length y1, Length x2, Length y2);
    Length lineWidth() const { return m_width; }
    void setLineWidth(Length width) { m_width = width; }

private:
    Length m_width = Length::points(0.75);
};

class Image : public Control {
public:
    static constexpr Type StaticType = Type::Image;
    Image(QString name, LengthRect rect, QImage image);
    const std::shared_ptr<const QImage>& image() const { return m_image; }
    void setImage(QImage image) { m_image = std::make_shared<const QImage>(std::move(image)); }

private:
    std::shared_ptr<const QImage> m_image;
};

// Holds a report that prints inside its parent's section. The parent places a report in it (once
// per run or anew for a row) and sets the report's properties; the engine runs it when the
// section prints, and the section grows to the sub-report's height.
class SubReport : public Control {
public:
    static constexpr Type StaticType = Type::SubReport;
    SubReport(QString name, LengthRect rect);
    ~SubReport() override;
    ReportBase* report() const { return m_report.get(); }
    // Takes ownership; a report placed earlier is released.
    void setReport(std::unique_ptr<ReportBase> report);

private:
    std::unique_ptr<ReportBase> m_report;
};

// Formatted text: HTML or plain text laid out in the control's box, or a document its owner laid
// out in points with its page the control's size, whose first page prints as the page sink
// prints a page (clipped to it). A document, when set, stands in for the HTML.
class RichText : public Control {
public:
    static constexpr Type StaticType = Type::RichText;
    RichText(QString name, LengthRect rect);
    const QString& html() const { return m_html; }
    void setHtml(const QString& html) { m_html = html; }
    void setPlainText(const QString& text);
    const std::shared_ptr<QTextDocument>& document() const { return m_document; }
    // The engine keeps the document with the printed page: the owner no longer changes it.
    void setDocument(std::shared_ptr<QTextDocument> document) { m_document = std::move(document); }

private:
    QString m_html;
    std::shared_ptr<QTextDocument> m_document;
};

} // namespace reportlib
