/*
 * Draws a ruler over the editor's page, a status strip with the caret's page, line, column, zoom
 * and typing mode, and a formatting bar whose controls apply character formats and alignments to
 * the editor. Each piece holds the editor by reference and redraws or refreshes itself from the
 * editor's signals: scrolling, caret moves, overwrite toggles and changes of the current character
 * format. So the editor has to outlive all three. The formatting bar reads the typing format back
 * into its controls with their own signals blocked, so showing a format never applies one.
 */
#include "stationery/DesignerPanels.h"

#include "platform/Length.h"
#include "rtf/TextFonts.h"
#include "stationery/PagedTextEdit.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace stationery {

DesignerRuler::DesignerRuler(PagedTextEdit& editor, QWidget* parent) : QWidget(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("txrRuler"));
    // Scrolling moves the page's origin and moving the caret may change the margins shown, so both
    // repaint the ruler.
    connect(editor.horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&editor, &QTextEdit::cursorPositionChanged, this, qOverload<>(&QWidget::update));
}

void DesignerRuler::setMetric(bool metric)
{
    m_metric = metric;
    update();
}

QSize DesignerRuler::sizeHint() const
{
    return {200, fontMetrics().height() + 10};
}

void DesignerRuler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    // The x of document point 0 in the ruler's pixels: documentToView gives viewport coordinates,
    // and the viewport's offset inside the editor is added to them.
    const double origin = m_editor.documentToView(QPointF(0, 0)).x() + m_editor.viewport()->x();
    // Pixels per document point, taken as the distance between the mapped points 0 and 1, so zoom
    // is included; e.g. if they map to 40 and 41.5, perPoint is 1.5.
    const double perPoint = m_editor.documentToView(QPointF(1, 0)).x() + m_editor.viewport()->x() - origin;
    const QSizeF page = m_editor.pageSize();
    const QMarginsF margins = m_editor.pageMargins();
    const QRectF text(origin + margins.left() * perPoint, 2, (page.width() - margins.left() - margins.right()) * perPoint,
                      height() - 4);
    // The whole page width is filled with Mid and the text area with Base over it, so the margins
    // show as Mid bands at each end.
    painter.fillRect(QRectF(origin, 2, page.width() * perPoint, height() - 4), palette().color(QPalette::Mid));
    painter.fillRect(text, palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::WindowText));
    // A mark every eighth of an inch or every millimetre, numbered every inch or centimetre.
    const double step = m_metric ? Length::millimetres(1).toPoints() : Length::inches(0.125).toPoints();
    const int perNumber = m_metric ? 10 : 8;
    // The test is inclusive, so a mark falls on the page's right edge when the width is a whole
    // number of steps; e.g. if an eighth inch is 9 points, a 612-point width gives indexes 0 to
    // 68.
    for (int index = 0; index * step <= page.width(); ++index) {
        const double x = origin + index * step * perPoint;
        const bool numbered = index % perNumber == 0;
        // Whole units get the full height less 4, half units (every fourth eighth-inch or every
        // fifth millimetre) a third, and the rest a sixth; the line drawn is half that length,
        // rising from 2 pixels above the bottom.
        const double tall = numbered ? height() - 4 : (index % (perNumber / 2) == 0 ? height() / 3.0 : height() / 6.0);
        painter.drawLine(QPointF(x, height() - 2 - tall / 2), QPointF(x, height() - 2));
        // Mark 0 is left unnumbered; the number is whole inches or centimetres, e.g. index 16 in
        // inches shows 2.
        if (numbered && index > 0)
            painter.drawText(QPointF(x + 2, fontMetrics().ascent() + 2), QString::number(index / perNumber));
    }
}

DesignerStatusBar::DesignerStatusBar(PagedTextEdit& editor, QWidget* parent) : QWidget(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("txsStatus"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 1, 4, 1);
    lblPage = new QLabel(this);
    lblLine = new QLabel(this);
    lblZoom = new QLabel(this);
    lblMode = new QLabel(this);
    // Each label gets a panel frame; the stretch after them keeps the four to the left.
    for (QLabel* label : {lblPage, lblLine, lblZoom, lblMode}) {
        label->setFrameShape(QFrame::StyledPanel);
        layout->addWidget(label);
    }
    layout->addStretch();
    connect(&editor, &QTextEdit::cursorPositionChanged, this, &DesignerStatusBar::refresh);
    connect(&editor, &PagedTextEdit::overwriteToggled, this, &DesignerStatusBar::refresh);
    // Fills the labels at once, before the first caret move.
    refresh();
}

void DesignerStatusBar::refresh()
{
    const QTextCursor caret = m_editor.textCursor();
    const QTextBlock block = caret.block();
    const QTextLayout* layout = block.layout();
    int line = 1;
    double top = 0;
    if (layout && layout->lineCount() > 0) {
        const QTextLine current = layout->lineForTextPosition(caret.positionInBlock());
        line = block.firstLineNumber() + (current.isValid() ? current.lineNumber() : 0) + 1;
        top = layout->position().y() + (current.isValid() ? current.y() : 0);
    }
    const double height = m_editor.pageSize().height();
    const int pages = m_editor.pageCount();
    // A line is on one of the pages shown, wherever a layout past its lengths put it.
    const int page = height > 0 ? int(std::clamp(std::floor(top / height) + 1, 1.0, double(pages))) : 1;
    lblPage->setText(tr("Page %1 of %2").arg(page).arg(pages));
    lblLine->setText(tr("Line %1  Col %2").arg(line).arg(caret.positionInBlock() + 1));
    lblZoom->setText(tr("%1%").arg(m_editor.zoom()));
    lblMode->setText(m_editor.overwriteMode() ? tr("OVR") : tr("INS"));
}

namespace {

// Checkable, so each button can show whether its format is on at the caret.
QToolButton* formatButton(QWidget* parent, const QString& name, const QString& text, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    button->setCheckable(true);
    button->setAutoRaise(true);
    return button;
}

} // namespace

QWidget* formatBar(PagedTextEdit& editor, QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("txbFormat"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 0, 2, 0);
    auto* family = new QFontComboBox(bar);
    family->setObjectName(QStringLiteral("cboFontName"));
    auto* size = new QComboBox(bar);
    size->setObjectName(QStringLiteral("cboFontSize"));
    size->setEditable(true);
    // Room for the largest size a piece takes, 1638, whole.
    size->setMinimumContentsLength(4);
    for (int points : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        size->addItem(QString::number(points));
    QToolButton* bold = formatButton(bar, QStringLiteral("btnBold"), QObject::tr("B"), QObject::tr("Bold"));
    QToolButton* italic = formatButton(bar, QStringLiteral("btnItalic"), QObject::tr("I"), QObject::tr("Italic"));
    QToolButton* underline = formatButton(bar, QStringLiteral("btnUnderline"), QObject::tr("U"), QObject::tr("Underline"));
    // One font is reused, each attribute cleared before the next is set, so every letter shows
    // only its own style.
    QFont shown = bold->font();
    shown.setBold(true);
    bold->setFont(shown);
    shown.setBold(false);
    shown.setItalic(true);
    italic->setFont(shown);
    shown.setItalic(false);
    shown.setUnderline(true);
    underline->setFont(shown);
    layout->addWidget(family);
    layout->addWidget(size);
    layout->addWidget(bold);
    layout->addWidget(italic);
    layout->addWidget(underline);
    // Kept in the same order as aligners, so that index i of one matches index i of the other when
    // the buttons are ticked.
    const std::pair<Qt::Alignment, const char*> alignments[] = {
        {Qt::AlignLeft, "Left"}, {Qt::AlignHCenter, "Center"}, {Qt::AlignRight, "Right"}, {Qt::AlignJustify, "Justify"}};
    QList<QToolButton*> aligners;
    for (const auto& [alignment, caption] : alignments) {
        QToolButton* button = formatButton(bar, QStringLiteral("btnAlign%1").arg(QLatin1String(caption)),
                                           QObject::tr(caption), QObject::tr(caption));
        layout->addWidget(button);
        aligners << button;
        // The alignment is copied into the lambda by an init-capture, since C++17 lambdas cannot
        // capture a structured binding directly.
        QObject::connect(button, &QToolButton::clicked, &editor,
                         [&editor, alignment = alignment] { editor.applyAlignment(alignment); });
    }
    layout->addStretch();

    // Captures the editor by reference, as each lambda below does through it.
    const auto format = [&editor](const QTextCharFormat& change) { editor.applyCharFormat(change); };
    QObject::connect(family, &QFontComboBox::textActivated, bar, [format](const QString& name) {
        QTextCharFormat change;
        change.setFontFamilies({name});
        format(change);
    });
    QObject::connect(size, &QComboBox::textActivated, bar, [format](const QString& text) {
        bool ok = false;
        const double points = text.toDouble(&ok);
        // Text that is not a number, or is outside 1 to 1638, is ignored; e.g. "10.5" applies and
        // "2000" does nothing.
        if (!ok || points < 1 || points > 1638)
            return;
        QTextCharFormat change;
        change.setFontPointSize(points);
        format(change);
    });
    QObject::connect(bold, &QToolButton::clicked, bar, [format](bool on) {
        QTextCharFormat change;
        // clicked carries the state after the toggle: checked sets Bold and unchecked sets Normal.
        change.setFontWeight(on ? QFont::Bold : QFont::Normal);
        format(change);
    });
    QObject::connect(italic, &QToolButton::clicked, bar, [format](bool on) {
        QTextCharFormat change;
        change.setFontItalic(on);
        format(change);
    });
    QObject::connect(underline, &QToolButton::clicked, bar, [format](bool on) {
        QTextCharFormat change;
        change.setFontUnderline(on);
        format(change);
    });
    // The bar shows what is typed at the caret: a picture's format is not, and what the format
    // leaves unsaid is the document's own font.
    QObject::connect(&editor, &QTextEdit::currentCharFormatChanged, bar,
                     [=, &editor](const QTextCharFormat&) {
                         // Blocks the two combo boxes' signals while they are set from the format.
                         const QSignalBlocker a(family), b(size);
                         // The typing format is read instead of the signal's argument.
                         const QTextCharFormat current = editor.typingFormat();
                         const QFont byDefault = editor.document()->defaultFont();
                         const QStringList families = current.fontFamilies().toStringList();
                         family->setCurrentFont(QFont(families.isEmpty() ? byDefault.family() : families.first()));
                         // The size the text is drawn at, however the text was given it, as
                         // Format > Font shows it.
                         size->setEditText(QString::number(rtf::shownPointSize(rtf::pointSizeOf(current, byDefault))));
                         // clicked is emitted only by the user, so setting the check boxes here
                         // applies no format.
                         bold->setChecked(current.fontWeight() >= QFont::Bold);
                         italic->setChecked(current.fontItalic());
                         underline->setChecked(current.fontUnderline());
                         // Only the horizontal bits are compared, and a value that matches none of
                         // the four leaves every button unchecked.
                         const Qt::Alignment alignment = editor.alignment() & Qt::AlignHorizontal_Mask;
                         for (int i = 0; i < aligners.size(); ++i)
                             aligners[i]->setChecked(alignment == alignments[i].first);
                     });
    return bar;
}

} // namespace stationery

#include "moc_DesignerPanels.cpp"
