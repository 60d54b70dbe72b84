#pragma once
#include "platform/WindowParts.h"
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

// The designer's menus and tool bars, built from one table: seventeen bands, each holding its own
// copy of its tools, so captions, enabled states and ticks are kept per band while a click on any
// copy runs the one command of the tool's name.
namespace stationery {

enum class BandKind { MenuBar, Menu, ToolBar, Status };

struct ToolDef {
    const char* name = nullptr; // nullptr: a separator
    const char* caption = "";
    const char* tip = "";
    const char* description = "";
    const char* keys = ""; // "Ctrl+Z|Alt+Backspace"
    bool off = false;      // disabled when the window opens
    bool ticked = false;   // shows a tick when the window opens
    const char* submenu = nullptr; // the band this entry opens
};

struct BandDef {
    const char* name;
    BandKind kind;
    const char* caption;
    std::vector<ToolDef> tools;
};

// The bands in the order they are built: the menu bar, its menus and submenus, the tool bars and
// the status band.
const std::vector<BandDef>& designerBands();

// The program's own pictures of its tool buttons ("btnPrint", "btnHelp"), offered by the shell that
// draws them; the Standard tool bar shows them for the same commands. Without an offer the desktop's
// themed pictures stand in, and a tool without a picture shows its caption.
using ToolPictures = std::function<QIcon(const QString& name)>;
void offerToolPictures(ToolPictures pictures);
// The name of the program's picture that tool `tool` of a tool bar asks for.
QString toolPictureName(const QString& tool);

// The built bands of one window.
class DesignerBars {
public:
    // Builds every band on `window`; a click on a tool calls `dispatch` with the tool's name.
    DesignerBars(QWidget& window, std::function<void(const QString&)> dispatch);

    QMenuBar* menuBar() const { return m_menuBar; }
    QToolBar* toolBar(const QString& band) const { return m_toolBars.value(band); }
    QMenu* menu(const QString& band) const { return m_menus.value(band); }
    // The copy of tool `name` on `band`; nullptr when the band holds none.
    QAction* tool(const QString& band, const QString& name) const;
    // Every copy of tool `name`.
    QList<QAction*> copies(const QString& name) const;

private:
    void fill(const BandDef& band, QWidget& host, QWidget& window);

    std::function<void(const QString&)> m_dispatch;
    QMenuBar* m_menuBar = nullptr;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QToolBar*> m_toolBars;
    QHash<QString, QHash<QString, QAction*>> m_tools;
    QList<QString> m_usedKeys;
};

} // namespace stationery
