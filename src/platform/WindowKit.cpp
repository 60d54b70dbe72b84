/*
 * Builds the program's window pieces: named controls sized to the text they must hold, captioned
 * forms and grids, OK/Cancel rows and fixed-size dialog layouts, header bands with an optional
 * list, and child frames with a banner. Widths come from screenTextAdvance's cache and are turned
 * into minimum widths through the widget's style by the fitWidest pair. The database helpers open
 * a connection or show a failed result in a message box, with numbered placeholders filled in. One
 * static slot holds the party-menu editor that offerPartyMenuEditor sets and editPartyMenu calls,
 * and banner requests and shared tools reach the main window through mainWindow(), doing nothing
 * when it returns null.
 */
#include "platform/WindowKit.h"

#include "platform/CDBConnection.h"
#include "platform/ContentsLengthCombo.h"
#include "platform/DbOutcome.h"
#include "platform/Length.h"
#include "platform/MainWindowHost.h"
#include "platform/PictureLabel.h"
#include "platform/SaveOnLeave.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace platform {
namespace {

// Lives on the window it watches; several show and activate events in a row ask once.
class BannerRequest final : public QObject {
public:
    // Parented to the window, so the request is deleted with it and needs no other owner.
    BannerRequest(QWidget& window, int imageIndex) : QObject(&window), m_imageIndex(imageIndex)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // m_pending lets a Show and a WindowActivate that arrive together queue one timer, not
        // two. The zero-delay timer fires on a later pass of the event loop, after the events that
        // started it have been delivered.
        if ((event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) && !m_pending) {
            m_pending = true;
            QTimer::singleShot(0, this, [this] {
                m_pending = false;
                // Without a main window the request does nothing; m_pending is still cleared, so a
                // later event can ask again.
                if (MainWindowHost* host = mainWindow())
                    host->DisplayBanner(m_imageIndex);
            });
        }
        // Each event is passed on, so the window still gets its own Show and activation handling.
        return QObject::eventFilter(watched, event);
    }

private:
    int m_imageIndex;
    // Set from the moment a timer is queued until it fires.
    bool m_pending = false;
};

} // namespace

// Floor rounds a factor of 1.25 down to 1 and 1.75 down to 1. Qt takes this policy only when it is
// set before the application object is created.
void sizeTextByFontSetting()
{
    // Qt's own default passes a factor of 1.25 through, so 120 dpi would shrink a 1024-pixel
    // screen to 819 of the pixels the windows are laid out in.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
}

// indexed("cmdButton", 0) gives "cmdButton(0)".
QString indexed(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

namespace {
// Boxes up to this many characters show them all (a phone number, a postal code, a flight
// number), up to the width of the widest; longer ones take the room the layout gives.
constexpr int ShortBoxLength = 20;
// A limit of 10 is sized for ten zeros; a limit of 20 is sized for fifteen zeros.
constexpr int WidestShortBox = 15;
// The character count editableCombo hands to sizeToContentsLength.
constexpr int EditableComboLength = 6;
} // namespace

// A maxLength of zero or less leaves Qt's default length and the box's width as they are.
QLineEdit* lineEdit(QWidget* parent, const QString& name, int maxLength)
{
    auto* edit = named<QLineEdit>(parent, name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    if (maxLength > 0 && maxLength <= ShortBoxLength)
        fitWidest(*edit, QString(std::min(maxLength, WidestShortBox), QLatin1Char('0')));
    return edit;
}

// The cache only grows: each font and text measured stays for the rest of the run, so the first
// measure of a text is the slow one.
qreal screenTextAdvance(const QFont& font, const QString& text)
{
    // Shaping a text costs far more than looking it up; the windows' fonts and texts are few.
    static QHash<QFont, QHash<QString, qreal>> measured;
    // operator[] makes an empty table for a font seen for the first time.
    QHash<QString, qreal>& ofFont = measured[font];
    if (const auto found = ofFont.constFind(text); found != ofFont.cend())
        return *found;
    const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
    ofFont.insert(text, advance);
    return advance;
}

namespace {
constexpr int LineEditMargin = 2; // Qt's own space on either side of a line edit's text
} // namespace

// Sizes the whole box for the text plus margins, then asks the style how wide the edit field is at
// that size. Any shortfall is added: a text of 80 pixels in a field of 72 widens the box by 8.
void fitWidest(QComboBox& box, const QString& widest)
{
    const int text = qRound(screenTextAdvance(box.font(), widest)) + 2 * LineEditMargin;
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = true;
    option.frame = box.hasFrame();
    QSize size = box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text, box.fontMetrics().height()), &box);
    // The edit field is what the style leaves beside its arrow at that width: measured, not assumed.
    option.rect = QRect(QPoint(0, 0), size);
    const int field = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box).width();
    size.rwidth() += std::max(0, text - field);
    // A minimum set earlier and larger is kept, since the width is only raised here, never
    // lowered.
    box.setMinimumWidth(std::max(box.minimumWidth(), size.width()));
}

// Adds the text margins and, for each visible action, one small icon with margins and 2 pixels.
// The style then adds the frame around the result.
void fitWidest(QLineEdit& box, const QString& widest)
{
    const QMargins margins = box.textMargins();
    int width = qRound(screenTextAdvance(box.font(), widest)) + 2 * LineEditMargin + margins.left() + margins.right();
    // The buttons a box draws inside (a calendar, a clear button) take their share of the width.
    for (const QAction* action : box.actions())
        if (action->isVisible())
            width += box.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &box) + 2 * LineEditMargin + 2;
    QStyleOptionFrame option;
    option.initFrom(&box);
    // The frame width counts only when the box draws a frame.
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    const QSize size = box.style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, box.fontMetrics().height()), &box);
    box.setMinimumWidth(std::max(box.minimumWidth(), size.width()));
}

void limitText(QWidget* box, const TextLimit& limit)
{
    // A length of zero or less leaves the box unlimited.
    if (limit.length <= 0)
        return;
    // A combo that is not editable has no line edit; the casts below then get null and nothing is
    // limited.
    if (auto* combo = qobject_cast<QComboBox*>(box))
        box = combo->lineEdit();
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        edit->setMaxLength(limit.length);
        return;
    }
    // Any widget other than a line edit or a plain-text note is left as it is.
    auto* note = qobject_cast<QPlainTextEdit*>(box);
    if (!note)
        return;
    // As a one-line box does: what goes past the limit is cut from what was just put in before the
    // cursor; a text set all at once loses its end.
    QObject::connect(note, &QPlainTextEdit::textChanged, note, [note, length = limit.length] {
        // Example: with a limit of 10, a paste that makes 13 characters with the cursor at 7
        // removes positions 4 to 7. With the cursor at 2, everything from position 10 to the end
        // goes. The removal sets off textChanged again, which then finds no excess and returns.
        const int excess = int(note->toPlainText().size()) - length;
        if (excess <= 0)
            return;
        QTextCursor cursor = note->textCursor();
        const int end = cursor.position();
        if (end >= excess) {
            cursor.setPosition(end - excess);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
        } else {
            cursor.setPosition(length);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
    });
}

// Captions are right-aligned, and fields that are not fixed grow to the form's width.
QFormLayout* captionedForm(QWidget* parent)
{
    auto* form = new QFormLayout(parent);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

// The layout is made with no parent; the caller installs it, as captionedGroup does.
QFormLayout* captionedForm(std::initializer_list<CaptionedField> fields)
{
    QFormLayout* form = captionedForm();
    for (const CaptionedField& row : fields)
        addCaptioned(*form, row.field, row.caption);
    return form;
}

QGroupBox* captionedGroup(QWidget* parent, const QString& name, const QString& title,
                          std::initializer_list<CaptionedField> fields)
{
    // The fields are moved into the group before the form is built. This way captionFor, which
    // parents each caption on its field's parent, puts the captions in the group too.
    auto* group = named<QGroupBox>(parent, name, title);
    // The captions are made on their fields' parent.
    for (const CaptionedField& row : fields)
        row.field->setParent(group);
    group->setLayout(captionedForm(fields));
    return group;
}

QLabel* captionFor(QWidget* buddy, const QString& text, Qt::Alignment alignment)
{
    // The buddy takes the focus when the caption's mnemonic is pressed. An alignment of zero keeps
    // QLabel's default.
    auto* label = new QLabel(text, buddy->parentWidget());
    label->setBuddy(buddy);
    if (alignment)
        label->setAlignment(alignment);
    return label;
}

void addCaptionedCells(QGridLayout& grid, std::initializer_list<CaptionedCell> cells)
{
    for (const CaptionedCell& cell : cells) {
        // The caption goes in cell.column and the box in the next column, spanning cell.span
        // columns.
        grid.addWidget(captionFor(cell.box, cell.caption), cell.row, cell.column, cell.captionAlignment);
        grid.addWidget(cell.box, cell.row, cell.column + 1, 1, cell.span);
    }
}

void addCaptionsAbove(QGridLayout& grid, std::initializer_list<CaptionedCell> cells)
{
    for (const CaptionedCell& cell : cells) {
        // Each cell takes two grid rows: cell row 1 puts its caption in row 2 and its box in row
        // 3.
        grid.addWidget(captionFor(cell.box, cell.caption), 2 * cell.row, cell.column, 1, cell.span,
                       cell.captionAlignment | Qt::AlignBottom);
        grid.addWidget(cell.box, 2 * cell.row + 1, cell.column, 1, cell.span);
    }
}

QComboBox* editableCombo(QWidget* parent, const QString& name, const QStringList& items, ComboStart start,
                         ComboCompleter completer)
{
    // A Qt completer uses Qt's own editable combo; any other completer goes through makeEditable.
    QComboBox* combo = named<ContentsLengthCombo>(parent, name);
    if (completer == ComboCompleter::Qt)
        combo->setEditable(true);
    else
        makeEditable(*combo, completer);
    // The box takes the width its layout gives it, not the width of its longest list entry: it
    // stays put whatever the list holds.
    sizeToContentsLength(*combo, EditableComboLength);
    combo->addItems(items);
    // The list is filled, but no item is current and the edit field starts blank.
    if (start == ComboStart::Empty) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    return combo;
}

// The box must be a QLineEdit or a QPlainTextEdit; anything that is not a line edit is read as a
// plain-text edit.
QString boxText(const QWidget* box)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(box))
        return edit->text();
    return static_cast<const QPlainTextEdit*>(box)->toPlainText();
}

void setBoxText(QWidget* box, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        edit->setText(text);
    else
        static_cast<QPlainTextEdit*>(box)->setPlainText(text);
}

QPushButton* numberedButton(QWidget* parent, const QString& stem, int number, const QString& caption)
{
    // The stem "cmdButton" with number 3 names the button "cmdButton3".
    auto* button = named<QPushButton>(parent, stem + QString::number(number), caption);
    // With autoDefault off, Enter on a focused button does not make it the dialog's default.
    button->setAutoDefault(false);
    return button;
}

void gridAboveButtons(QWidget& window, QWidget* grid, std::initializer_list<QWidget*> left,
                      std::initializer_list<QWidget*> right)
{
    auto* buttons = new QHBoxLayout;
    for (QWidget* control : left)
        buttons->addWidget(control);
    // The left controls sit at the left edge and the right ones at the right edge. The grid's
    // stretch of 1 gives it any extra height.
    buttons->addStretch();
    for (QWidget* control : right)
        buttons->addWidget(control);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
}

OkCancelRow okCancelRow(QWidget* dialog, ButtonNames names)
{
    const auto name = [names](int index) {
        // Indexed names are "cmdButton(0)" and "cmdButton(1)"; the others are "cmdButton0" and
        // "cmdButton1".
        return names == ButtonNames::Indexed ? indexed("cmdButton", index) : QStringLiteral("cmdButton%1").arg(index);
    };
    OkCancelRow buttons;
    buttons.ok = named<QPushButton>(dialog, name(0), QObject::tr("&OK"));
    buttons.ok->setDefault(true);
    buttons.cancel = named<QPushButton>(dialog, name(1), QObject::tr("&Cancel"));
    // The row has no parent; the caller adds it to a layout.
    buttons.row = new QHBoxLayout;
    buttons.row->addStretch();
    buttons.row->addWidget(buttons.ok);
    buttons.row->addWidget(buttons.cancel);
    return buttons;
}

OkCancelRow nameDialogLayout(QDialog& dialog, QLabel* caption, QWidget* box, QWidget* below)
{
    caption->setBuddy(box);
    const OkCancelRow buttons = okCancelRow(&dialog);
    auto* layout = new QGridLayout(&dialog);
    layout->addWidget(caption, 0, 0);
    layout->addWidget(box, 0, 1);
    int row = 1;
    // The optional widget spans both columns between the name row and the buttons.
    if (below)
        layout->addWidget(below, row++, 0, 1, 2);
    layout->addLayout(buttons.row, row, 0, 1, 2);
    // The dialog is held at its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return buttons;
}

OkCancelRow stackedDialogLayout(QDialog& dialog, std::initializer_list<std::variant<QWidget*, QLayout*>> parts,
                                ButtonNames names)
{
    const OkCancelRow buttons = okCancelRow(&dialog, names);
    auto* layout = new QVBoxLayout(&dialog);
    // Parts are stacked top to bottom in the order given, with the button row last.
    for (const auto& part : parts) {
        if (QWidget* const* widget = std::get_if<QWidget*>(&part))
            layout->addWidget(*widget);
        else
            layout->addLayout(std::get<QLayout*>(part));
    }
    layout->addLayout(buttons.row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return buttons;
}

QLabel* addCaptioned(QFormLayout& form, QWidget* field, const QString& caption)
{
    QLabel* label = captionFor(field, caption);
    form.addRow(label, field);
    return label;
}

int titleBarWidth(const QWidget& window)
{
    // The title bar's own font where the desktop names one; else the window's, bold and at the
    // largest size the common window managers draw titles at by default (8 to 11 points), or a
    // little larger than the window's text where that is larger still.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    // If the title-bar font equals the application font, the desktop named none of its own. For
    // example, a 9-point window font gives 11 points, and a 12-point one gives 13.2.
    if (font == QApplication::font()) {
        font = window.font();
        font.setBold(true);
        font.setPointSizeF(std::max(11.0, font.pointSizeF() * 1.1));
    }
    const QFontMetrics metrics(font);
    // Beside the title, the window's icon and up to three buttons with their margins take about
    // nine lines of the title's height, as the common window managers' themes draw them.
    return metrics.horizontalAdvance(window.windowTitle()) + 9 * metrics.height();
}

QPlainTextEdit* noteEdit(QWidget* parent, const QString& name)
{
    auto* edit = named<QPlainTextEdit>(parent, name);
    // Tab moves the focus out of the note rather than typing a tab.
    edit->setTabChangesFocus(true);
    return edit;
}

int designPixels(Length length)
{
    return static_cast<int>(length.toPixels(Length::ScreenDotsPerInch));
}

QLabel* headerBand(QWidget* parent, const QString& text, const QString& name)
{
    auto* header = named<QLabel>(parent, name, text);
    header->setAutoFillBackground(true);
    QPalette colours = header->palette();
    // The band takes the active highlight colours, so it looks the same whether its window is
    // active or not.
    colours.setColor(QPalette::Window, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Active, QPalette::HighlightedText));
    header->setPalette(colours);
    QFont font = header->font();
    font.setPointSizeF(13.5);
    font.setBold(true);
    header->setFont(font);
    header->setMinimumHeight(28);
    return header;
}

QComboBox* headerBandList(QLabel& band, const QString& name, BandListPlace place, BandListType type)
{
    auto* list = named<QComboBox>(&band, name);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setMinimumContentsLength(24);
    // Takes the band's parent widget as the window; the band must have one.
    if (type == BandListType::Window) {
        // Weight and size set outright, so that the band's large bold type does not pass to the list.
        const QWidget* window = band.parentWidget();
        QFont plain = window->font();
        plain.setBold(false);
        // The size is set again at the same value so that it counts as set on the list's font, and
        // the band's size is not inherited.
        plain.setPointSizeF(window->font().pointSizeF());
        list->setFont(plain);
    }
    auto* line = new QHBoxLayout(&band);
    // The title is measured in the band's own large bold font.
    const int titleWidth = band.fontMetrics().horizontalAdvance(band.text());
    if (place == BandListPlace::AfterTitle) {
        // The list starts 24 pixels past the title and stays to the left, with stretch after it.
        line->setContentsMargins(titleWidth + 24, 2, 6, 2);
        line->addWidget(list);
        line->addStretch(1);
    } else {
        line->setContentsMargins(0, 2, 6, 2);
        line->addStretch(1);
        line->addWidget(list);
        // For a list at the right, the band is kept wide enough for the title, the list and 30
        // pixels between them and at the edges.
        band.setMinimumWidth(titleWidth + list->sizeHint().width() + 30);
    }
    // The height covers the list plus the 2-pixel top and bottom margins.
    band.setMinimumHeight(std::max(band.minimumHeight(), list->sizeHint().height() + 4));
    return list;
}

namespace {
constexpr int HeaderRow = 0;
constexpr int BodyRow = 1;
constexpr int BannerRow = 2;
} // namespace

void ChildFrame::setBody(QLayout* body) const { background->addLayout(body, BodyRow, 0); }

void ChildFrame::setBody(QWidget* body) const { background->addWidget(body, BodyRow, 0); }

ChildFrame childFrame(QWidget& window, QWidget* band, BannerPlace place, int bannerIndex)
{
    ChildFrame frame;
    // The grid goes on the window: the header band in row 0, the body in row 1 with all the
    // stretch, and a bottom banner in row 2.
    frame.background = named<QGridLayout>(&window, QStringLiteral("szrBackground"));
    frame.background->addWidget(band, HeaderRow, 0);
    frame.background->setRowStretch(BodyRow, 1);
    if (place == BannerPlace::None)
        return frame;
    frame.banner = named<PictureLabel>(&window, QStringLiteral("imgBanner"));
    // For a banner place other than Bottom, the banner is made but left out of the grid.
    if (place == BannerPlace::Bottom)
        frame.background->addWidget(frame.banner, BannerRow, 0);
    showBannerWhenActive(window, bannerIndex);
    return frame;
}

ChildFrame childFrame(QWidget& window, const QString& header, BannerPlace place, int bannerIndex)
{
    return childFrame(window, headerBand(&window, header), place, bannerIndex);
}

std::unique_ptr<CDBConnection> openDatabase(QWidget* parent, const QString& text, MsgIcon icon)
{
    // A connection that fails to open throws DbOpenError. The user is then shown the error's
    // message, alone or put into `text` at %1, and null is returned.
    try {
        return std::make_unique<CDBConnection>();
    } catch (const DbOpenError& error) {
        msgBox(parent, text.isEmpty() ? error.message() : text.arg(error.message()), MsgButtons::Ok, icon);
        return nullptr;
    }
}

void showDbError(QWidget* parent, const DbResult& result, const QString& text, std::initializer_list<QString> args,
                 MsgIcon icon)
{
    // A result that succeeded shows nothing.
    if (result)
        return;
    // What a busy database refused is kept for another try: a field being left keeps it.
    if (isDatabaseInUse(result))
        refuseLeave();
    // The program's sentence for a busy database goes without the database's code.
    const QString codePlace = QStringLiteral("%%1").arg(args.size() + 2);
    if (text.isEmpty() || (isDatabaseInUse(result) && text.contains(codePlace))) {
        msgBox(parent, result.message(), MsgButtons::Ok, icon);
        return;
    }
    QStringList values(args);
    values << result.message() << result.nativeCode();
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Only one digit is read, so at most nine values can be placed. %0, or a number past the
        // values, is copied as it stands.
        if (c == QLatin1Char('%') && i + 1 < text.size() && text.at(i + 1).isDigit()) {
            const int number = text.at(i + 1).digitValue();
            if (number >= 1 && number <= values.size()) {
                shown += values.at(number - 1);
                ++i;
                continue;
            }
        }
        shown += c;
    }
    msgBox(parent, shown, MsgButtons::Ok, icon);
}

namespace {
PartyMenuEditor& partyMenuEditor()
{
    // A function-local static is built on first use, whatever order the program's statics start
    // in.
    static PartyMenuEditor editor;
    return editor;
}
} // namespace

void offerPartyMenuEditor(PartyMenuEditor editor) { partyMenuEditor() = std::move(editor); }

bool editPartyMenu(QWidget* parent, const QString& party, qint64 partyId, CDBConnection& db)
{
    // Returns false when no editor was offered, so the caller can act on its own.
    if (!partyMenuEditor())
        return false;
    partyMenuEditor()(parent, party, partyId, db);
    return true;
}

// The request is owned by the window, so it is deleted along with the window.
void showBannerWhenActive(QWidget& window, int imageIndex) { new BannerRequest(window, imageIndex); }

void setSharedTool(const QString& tool, bool enabled)
{
    MainWindowHost* host = mainWindow();
    // Without a main window, no tool is changed.
    if (!host)
        return;
    if (enabled)
        host->EnableTool(tool);
    else
        host->DisableTool(tool);
}

} // namespace platform
