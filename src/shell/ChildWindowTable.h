#pragma once
#include <QString>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QWidget;

// The child-window protocol of the main window: the page bar's pages and buttons, which window each
// button opens, the main window's values it receives before it loads, the shared tool-bar buttons it
// shows with their tips, the operation each button calls on it and its help topic.
//
// Adding a window: give it the fixed window name as class name and objectName, a Qt property per
// value of its row (platform::EventWindow carries EventID and the formats), a public slot per operation of
// its row (Add, Delete ...), and, if it needs to read its values before loading, a public slot Load(),
// which the main window calls after setting them and before showing the window. Then add its one
// line to registerBuiltInChildWindows() in ChildWindowTable.cpp. Until then its page button is
// disabled. A window that refuses to close (its closeEvent ignores the event) keeps the main window
// from opening another.
namespace shell {

enum class ChildValue { EventTypeID, EventID, DateFormat, TimeFormat, GridTimeFormat };

// Visibility bits of the shared tool-bar buttons.
namespace toolmask {
inline constexpr quint32 NoTools = 0;
inline constexpr quint32 AddDelete = 0x2;
inline constexpr quint32 EMail = 0x4;
inline constexpr quint32 Detail = 0x8;
inline constexpr quint32 SelectAll = 0x10;
inline constexpr quint32 Menu = 0x20;
inline constexpr quint32 SongList = 0x40;
inline constexpr quint32 Print = 0x80;
inline constexpr quint32 Internet = 0x100;
} // namespace toolmask

// Whether opening the window switches the shared Add tool on; the window may switch it off again.
inline constexpr bool OpensWithAdd = true;
inline constexpr bool OpensWithoutAdd = false;

struct PageButton {
    QString name;
    QString caption;
};

struct Page {
    QString name;
    QString caption;
    std::vector<PageButton> buttons; // the first opens when the page is chosen
};

// The six pages of the page bar in order.
const std::vector<Page>& pages();

struct SharedTool {
    QString name;
    QString caption;
    QString tip;      // the stored tip, until a window sets another
    quint32 maskBit;  // 0: never hidden by the mask
};

// The tools of the shared tool bar in order, spacers left out.
const std::vector<SharedTool>& sharedTools();

struct ChildWindowRow {
    QString button;     // page button; empty for a window no button opens
    QString windowName; // objectName of the window
    std::vector<ChildValue> values;
    quint32 mask = toolmask::NoTools; // toolmask bits of the shared tools shown
    std::vector<std::pair<QString, QString>> tips; // tool, tip; set in this order
    bool enablesAdd = OpensWithoutAdd;
    std::map<QString, QString> operations; // tool → public slot of the window
    int helpTopic = 0;
};

const std::vector<ChildWindowRow>& childWindowRows();
const ChildWindowRow* rowForButton(const QString& button);
const ChildWindowRow* rowForWindow(const QString& windowName);

// Makes a window, not yet loaded. The main window owns it from then on.
using ChildFactory = std::function<QWidget*()>;
// An operation that is not a slot of the window (the gift stores window's Add opens another dialog).
using ChildOperation = std::function<void(QWidget& child)>;

struct ChildRegistration {
    QString windowName;
    ChildFactory create;
    std::map<QString, ChildOperation> operations; // tool → operation, in place of the row's slot
};

// Offers the window of `registration` (replacing an earlier registration of the same name).
void registerChildWindow(ChildRegistration registration);
void unregisterChildWindow(const QString& windowName);
// nullptr when the window is not offered.
const ChildRegistration* childRegistration(const QString& windowName);

// The windows that exist, one line each. Called by the program before it makes its main window;
// a test offers the windows it wants instead.
void registerBuiltInChildWindows();

// Help topics beyond the windows: the contents page and the getting-started topic after the setup
// wizard, and the support page behind the "Support" page button.
inline constexpr int HelpContentsTopic = 0;
inline constexpr int GettingStartedTopic = 1021;
inline constexpr int SupportTopic = 1627;

} // namespace shell
