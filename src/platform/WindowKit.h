#pragma once
#include "platform/ComboHelpers.h"
#include "platform/DialogSeam.h"
#include "platform/GridLook.h"
#include "platform/TextLimits.h"
#include "platform/WindowParts.h"

#include <QAbstractItemView>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

class DbResult;
class QDialog;
class Length;
class QFont;
class QFormLayout;
class QHBoxLayout;
class QLayout;

// The parts every window is built from: named controls, captions, command buttons, the child-window
// frame (header band, body, banner), the one way a database failure is shown, and the calls a child
// window makes on the main window's banner and shared tool bar.
namespace platform {

// Before the application object is made: a font setting above 96 dpi (a user's larger system
// fonts) makes the text larger on a screen of as many pixels, which the windows are laid out to
// hold; only a whole factor (a screen of twice the density) scales everything.
void sizeTextByFontSetting();

// The object name of one member of a control array: "txtGName(1)".
QString indexed(const char* name, int index);

// A new control of type T on `parent`, named `name`; `args` go before the parent to T's
// constructor (a label's or button's text). A list, a tree or a grid shows its rows whole in its
// font (grid::showRowsWhole).
template <typename T, typename... Args>
T* named(QWidget* parent, const QString& name, Args&&... args)
{
    auto* widget = new T(std::forward<Args>(args)..., parent);
    widget->setObjectName(name);
    if constexpr (std::is_base_of_v<QAbstractItemView, T>)
        grid::showRowsWhole(*widget);
    return widget;
}

// A one-line box named `name` taking at most `maxLength` characters; 0 leaves Qt's own limit. A
// short box (a phone, a postal code, a flight number) is made wide enough for all its characters.
QLineEdit* lineEdit(QWidget* parent, const QString& name, int maxLength = 0);
// Makes `box` at least wide enough to show `widest` whole, beside the buttons drawn inside it.
void fitWidest(QLineEdit& box, const QString& widest);
// Makes the editable `box` at least wide enough to show `widest` whole in its edit field.
void fitWidest(QComboBox& box, const QString& widest);
// The advance of `text` in `font` on the screen, as QFontMetricsF gives it, measured once per font
// and text: every opening of a window measures the same captions and sample texts again.
qreal screenTextAdvance(const QFont& font, const QString& text);

// The least width at which a window manager's title bar shows `window`'s title whole: the title in
// a bold title font and room for the window's icon and its buttons.
int titleBarWidth(const QWidget& window);
// Limits a one-line box, a note box or the text of an editable combo box to what its column holds,
// so that the limit is met while typing.
void limitText(QWidget* box, const TextLimit& limit);

// A note box named `name`: Tab moves on to the next control instead of typing a tab.
QPlainTextEdit* noteEdit(QWidget* parent, const QString& name);

// The caption `text` of `buddy`, made on the buddy's parent: its underlined letter moves to the buddy.
QLabel* captionFor(QWidget* buddy, const QString& text, Qt::Alignment alignment = {});

// One caption and its box in a grid: the caption in `column`, the box after it over `span` columns.
struct CaptionedCell {
    int row;
    int column;
    QString caption;
    QWidget* box;
    int span = 1;
    Qt::Alignment captionAlignment = {};
};
void addCaptionedCells(QGridLayout& grid, std::initializer_list<CaptionedCell> cells);
// The same cells with each caption above its box: the caption in grid row 2 * `row`, the box in the
// row below it, both in `column`, where a row of wide boxes would not fit with captions beside.
void addCaptionsAbove(QGridLayout& grid, std::initializer_list<CaptionedCell> cells);

// An editable combo box named `name` holding `items`; it starts on the first item, or with
// ComboStart::Empty on none and an empty text. Its width does not follow its list. `completer`
// as makeEditable takes it: a window of many boxes that complete on their own opens sooner.
enum class ComboStart { FirstItem, Empty };
QComboBox* editableCombo(QWidget* parent, const QString& name, const QStringList& items = {},
                         ComboStart start = ComboStart::FirstItem, ComboCompleter completer = ComboCompleter::Qt);

// The text of a box that is a one-line box or a note box, and setting it.
QString boxText(const QWidget* box);
void setBoxText(QWidget* box, const QString& text);

// A command button named `stem` and its number ("cmdButtons2") that Enter on another control does
// not press.
QPushButton* numberedButton(QWidget* parent, const QString& stem, int number, const QString& caption);

// The OK and Cancel buttons cmdButton(0) and cmdButton(1) at the right of a row; OK is the default.
// Some dialogs name them cmdButton0 and cmdButton1 (ButtonNames::Numbered).
struct OkCancelRow {
    QPushButton *ok{}, *cancel{};
    QHBoxLayout* row = nullptr; // not yet in a layout
};
enum class ButtonNames { Indexed, Numbered };
OkCancelRow okCancelRow(QWidget* dialog, ButtonNames names = ButtonNames::Indexed);

// Lays out a dialog that asks for one name: `caption` beside `box`, `below` (when given) across the
// dialog under them, OK and Cancel at the bottom. The dialog keeps this size; OK accepts it and
// Cancel rejects it.
OkCancelRow nameDialogLayout(QDialog& dialog, QLabel* caption, QWidget* box, QWidget* below = nullptr);
// Lays out `dialog` top to bottom: `parts` (controls or layouts), then OK and Cancel made after them.
// The dialog keeps this size; OK accepts it and Cancel rejects it.
OkCancelRow stackedDialogLayout(QDialog& dialog, std::initializer_list<std::variant<QWidget*, QLayout*>> parts,
                                ButtonNames names = ButtonNames::Indexed);

// Lays out `window` with `grid` taking the spare height above a row of `left` controls, a stretch
// and `right` controls.
void gridAboveButtons(QWidget& window, QWidget* grid, std::initializer_list<QWidget*> left,
                      std::initializer_list<QWidget*> right);

// A form of captions beside their boxes: captions aligned right, boxes growing with the width.
QFormLayout* captionedForm(QWidget* parent = nullptr);
// Adds `field` as a row of `form` under `caption`, a label whose buddy is the field.
QLabel* addCaptioned(QFormLayout& form, QWidget* field, const QString& caption);
// A captioned form of `fields`, one a row.
struct CaptionedField {
    QWidget* field;
    QString caption;
};
QFormLayout* captionedForm(std::initializer_list<CaptionedField> fields);
// A group box named `name` titled `title` around a captioned form of `fields`, which move into it.
QGroupBox* captionedGroup(QWidget* parent, const QString& name, const QString& title,
                          std::initializer_list<CaptionedField> fields);

// Whole pixels (cut, not rounded) of a measure of the window design, which was taken on a screen of
// 15 twips to the pixel.
int designPixels(Length length);

// The band across the top of a window: its title in bold 13.5 point on the active-title colour.
QLabel* headerBand(QWidget* parent, const QString& text, const QString& name = QStringLiteral("lblHeader"));

// Where a list stands on a header band: just after the band's title, or at its right end (the band
// then stays wide enough for the title and the list side by side); and whose type it shows.
enum class BandListPlace { AfterTitle, RightEnd };
enum class BandListType { Band, Window };
// A list named `name` on the header band `band` (a headerBand), as wide as its longest entry and at
// least 24 characters; the band grows to hold it.
QComboBox* headerBandList(QLabel& band, const QString& name, BandListPlace place = BandListPlace::AfterTitle,
                          BandListType type = BandListType::Band);

// Where a child window's banner stands: along the bottom of the window, in the window's own body
// (the family and RSVP windows keep it below their lists), or nowhere (the monthly calendar).
enum class BannerPlace { Bottom, InBody, None };

// The frame of a child window: its layout grid `szrBackground` on the window holds the header band
// across the top, the window's own controls below it, and the banner `imgBanner` along the bottom,
// which the main window fills or collapses each time the window is activated.
struct ChildFrame {
    QGridLayout *background{};
    QLabel* banner = nullptr; // nullptr for BannerPlace::None

    // Puts the window's controls between the header band and the banner; they take the spare height.
    void setBody(QLayout* body) const;
    void setBody(QWidget* body) const;
};

// Lays out `window` in the frame with `band` as its header band (a headerBand, or a widget holding
// one and the band's own list), and asks for banner `bannerIndex` whenever the window is activated.
ChildFrame childFrame(QWidget& window, QWidget* band, BannerPlace place = BannerPlace::Bottom, int bannerIndex = 1);
// The same with a plain headerBand saying `header` as the band.
ChildFrame childFrame(QWidget& window, const QString& header, BannerPlace place = BannerPlace::Bottom,
                      int bannerIndex = 1);

// A new connection to the program's database; when it cannot be opened, nullptr after a message:
// `text` with %1 for the reason, or the reason alone when `text` is empty.
std::unique_ptr<CDBConnection> openDatabase(QWidget* parent, const QString& text = {}, MsgIcon icon = MsgIcon::None);

// Shows why `result` failed through the dialog seam; nothing when it succeeded. `text` is the whole
// message: %1 ... stand for `args`, the next number for the database's reason and the one after it
// for the database's own code; all are put in at once, so a % in a name stays as it is. An empty
// `text` shows the reason alone, and so does a text with the code when another program held the
// database. Such a refusal shown while a field is being left refuses the leave (refuseLeave).
void showDbError(QWidget* parent, const DbResult& result, const QString& text = {},
                 std::initializer_list<QString> args = {}, MsgIcon icon = MsgIcon::Exclamation);

// A party's meal-menu editor, run on the caller's connection. The events folder offers its editor
// here, so that the windows of the folders below it reach it without including it.
using PartyMenuEditor = std::function<void(QWidget* parent, const QString& party, qint64 partyId, CDBConnection& db)>;
void offerPartyMenuEditor(PartyMenuEditor editor);
// Runs the offered editor; false when none is offered.
bool editPartyMenu(QWidget* parent, const QString& party, qint64 partyId, CDBConnection& db);

// Asks the main window for banner `imageIndex` each time `window` is shown or activated, once
// the activation is over (the main window fills the banner of its active child).
void showBannerWhenActive(QWidget& window, int imageIndex);

// Switches a shared tool-bar button ("btnAdd", "btnDelete" ...) on or off; nothing without a
// main window.
void setSharedTool(const QString& tool, bool enabled);

} // namespace platform
