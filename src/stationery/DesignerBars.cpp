/*
 * Builds the designer's menu bar, menus and tool bars from one fixed table of bands, each a list
 * of tool definitions made by the small helpers above it. The constructor first makes a QMenu for
 * every Menu band, so that entries opening a submenu can find it. It then walks the table in order
 * and fills each band's host with actions. Each plain action reports its own name to the dispatch
 * function, and tool and copies find actions again by band and name. A key sequence goes only to
 * the first action in table order that names it, and tool bar pictures come from a provider
 * offered through offerToolPictures, else the desktop theme.
 */
#include "stationery/DesignerBars.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace stationery {
namespace {

// fill takes a definition without a name as a separator, so this plain default one stands for a
// separator line.
ToolDef sep()
{
    return {};
}

// submenu names the Menu band this entry opens. Such an entry is not connected to dispatch, since
// fill uses that menu's own action for it.
ToolDef entry(const char* name, const char* caption, const char* submenu = nullptr)
{
    ToolDef tool;
    tool.name = name;
    tool.caption = caption;
    tool.submenu = submenu;
    return tool;
}

// keys holds several shortcuts split by '|': "Ctrl+Z|Alt+Backspace" gives fill two key sequences.
ToolDef tool(const char* name, const char* caption, const char* tip, const char* description, const char* keys = "")
{
    ToolDef def = entry(name, caption);
    def.tip = tip;
    def.description = description;
    def.keys = keys;
    return def;
}

// fill makes the action disabled.
ToolDef off(ToolDef def)
{
    def.off = true;
    return def;
}

// fill checks the action where it is checkable.
ToolDef ticked(ToolDef def)
{
    def.ticked = true;
    return def;
}

// These shared definitions appear in both mnuEdit and barStandard. mnuEdit comes first in the
// table, so its copies claim the keys and the tool bar's copies get none.
const ToolDef Undo = tool("btnUndo", "&Undo", "Undo", "Reverses the last action", "Ctrl+Z|Alt+Backspace");
const ToolDef Redo = tool("btnRedo", "&Redo", "Redo", "Repeats the last command");
const ToolDef Cut = tool("btnCut", "C&ut", "Cut", "Cuts the selection and puts it on the clipboard", "Ctrl+X|Shift+Del");
const ToolDef Copy = tool("btnCopy", "&Copy", "Copy", "Copies the selection and puts it on the clipboard", "Ctrl+C|Ctrl+Num+0");
const ToolDef Paste = tool("btnPaste", "&Paste", "Paste", "Inserts the clipboard contents into the document", "Ctrl+V|Shift+Ins");
const ToolDef Find = tool("btnFind", "&Find...", "Find", "Finds the specified text", "Ctrl+F");
const ToolDef FindNext = tool("btnFindNext", "Find &Next", "Find Next", "Repeats the last find operation", "Shift+F4|Ctrl+Alt+Y");
const ToolDef Replace = tool("btnReplace", "&Replace...", "Replace",
                              "Finds the specified text and replaces it with different text", "Ctrl+H");

} // namespace

// Built once on the first call. The order matters: fill runs in this order, so an earlier copy of
// a tool wins its keys, as mnuHelp's btnContents wins F1 over barStandard's btnHelpContents.
const std::vector<BandDef>& designerBands()
{
    static const std::vector<BandDef> bands{
        {"mnuMain", BandKind::MenuBar, "Menu Bar",
         {entry("btnFile", "&File", "mnuFile"), entry("btnEdit", "&Edit", "mnuEdit"), entry("btnView", "&View", "mnuView"),
          entry("btnInsert", "&Insert", "mnuInsert"), entry("btnFormat", "F&ormat", "mnuFormat"),
          entry("btnTable", "&Table", "mnuTable"), entry("btnHelp", "&Help", "mnuHelp")}},
        {"mnuFile", BandKind::Menu, "",
         {off(entry("btnNew", "&New")), off(entry("btnImport", "&Import...")), off(entry("btnExport", "&Export...")), sep(),
          entry("btnPrint", "&Print..."), entry("btnPageSetup", "Page Setup"), off(entry("btnPrintPreview", "P&rint Preview...")),
          sep(), entry("btnExit", "E&xit")}},
        {"mnuEdit", BandKind::Menu, "",
         {Undo, Redo, sep(), Cut, Copy, Paste, tool("btnDelete", "&Delete", "Clear", "Erases the selection", "Del"), sep(),
          tool("btnSelectAll", "Select &All", "Select All", "Selects the entire document", "Ctrl+A|Ctrl+Num+5"), sep(), Find,
          FindNext, Replace}},
        {"mnuView", BandKind::Menu, "",
         {entry("btnNormal", "&Normal"), entry("btnPageLayout", "&Page Layout"),
          ticked(entry("btnCenteredPageLayout", "&Centered Page Layout")), sep(),
          off(entry("btnHeadersAndFooters", "&Headers and Footers")), sep(), ticked(entry("btnToolBar", "&Tool Bar")),
          ticked(entry("btnParagraphBar", "P&aragraph Bar")), ticked(entry("btnRuler", "&Ruler")),
          ticked(entry("btnStatusBar", "&Status Bar")), sep(), entry("btnControlCharacters", "C&ontrol Characters"), sep(),
          entry("btnZoom", "&Zoom", "smnuZoom")}},
        {"smnuZoom", BandKind::Menu, "",
         {entry("btn30%", "&30%"), entry("btn50%", "&50%"), entry("btn75%", "&75%"), ticked(entry("btn100%", "&100%")),
          entry("btn200%", "&200%")}},
        {"mnuInsert", BandKind::Menu, "",
         {entry("btnText", "&Text..."), sep(), entry("btnFields", "&Fields", "smnuFields"), sep(),
          [] {
              // This entry both has tips and opens smnuPicture. fill gives the tip and description
              // to that submenu's action, and nothing dispatches btnPicture.
              ToolDef picture = tool("btnPicture", "&Picture...", "Picture", "Inserts a picture file into the document");
              picture.submenu = "smnuPicture";
              return picture;
          }()}},
        {"smnuFields", BandKind::Menu, "",
         {entry("btnName", "Name Field"), entry("btnMenuSelection", "Menu Selection"), entry("btnTableName", "Table Name"),
          entry("btnSeatNumber", "Seat Number")}},
        {"smnuPicture", BandKind::Menu, "",
         {entry("btnAtCaretPosition", "&At Caret Position..."), entry("btnAsFixedObject", "As &Fixed Object...")}},
        {"mnuFormat", BandKind::Menu, "",
         {tool("btnFont", "&Font...", "Font", "Selects the font settings for the current selection", "Ctrl+Shift+F"),
          tool("btnColor", "&Color...", "Change color", "Change the color of the current selection"),
          tool("btnParagraph", "&Paragraph...", "Format paragraph", "Formats current or selected paragraph")}},
        {"mnuTable", BandKind::Menu, "",
         {entry("btnInsert", "&Insert", "smnuTableInsert"), entry("btnDelete", "&Delete", "smnuTableDelete"),
          entry("btnSelect", "&Select", "smnuTableSelect"), ticked(entry("btnGridlines", "&Grid lines")),
          entry("btnTableProperties", "&Properties...")}},
        {"smnuTableInsert", BandKind::Menu, "",
         {entry("btnInsertTable", "&Table"), sep(), entry("btnInsertColLeft", "Column to the &Left"),
          entry("btnInsertColRight", "Column to the &Right"), sep(), entry("btnInsertRowAbove", "Row &Above"),
          entry("btnInsertRowBelow", "Row &Below")}},
        {"smnuTableDelete", BandKind::Menu, "",
         {entry("btnDeleteTable", "&Table"), entry("btnDeleteColumn", "&Column"), entry("btnDeleteRows", "&Rows")}},
        {"smnuTableSelect", BandKind::Menu, "",
         {entry("btnSelectTable", "&Table"), entry("btnSelectRow", "&Row"), entry("btnSelectCell", "&Cell")}},
        {"mnuHelp", BandKind::Menu, "",
         {tool("btnContents", "&Contents...", "Help", "Display the help contents dialog", "F1")}},
        {"barStandard", BandKind::ToolBar, "Standard",
         {off(tool("btnOpen", "&Open...", "Open", "Opens an existing document", "Ctrl+O|Ctrl+F12|Ctrl+Alt+F12")),
          tool("btnSave", "&Save", "Save", "Saves the active document", "Ctrl+S|Shift+F12|Alt+Shift+F12"), sep(),
          tool("btnPrint", "&Print...", "Print", "Prints the active document", "Ctrl+P|Ctrl+Shift+F12"), sep(), Undo, Redo,
          sep(), Cut, Copy, Paste, sep(), Find, FindNext, Replace, sep(),
          off(tool("btnInsertDate", "&Date", "Date", "Insert today's date into the document", "Ctrl+Shift+D")),
          off(tool("btnInsertTime", "&Time", "Time", "Inserts current time into the document")),
          tool("btnInsertPicture", "&Picture...", "Picture", "Inserts a picture file into the document"), sep(),
          tool("btnHelpContents", "&Contents...", "Help", "Display the help contents dialog", "F1")}},
        {"barFormat", BandKind::ToolBar, "Format", {entry("toolFormat", "")}},
        {"bndStatus", BandKind::Status, "", {entry("ctlStatusBar", "")}},
    };
    // Names repeat across bands, such as btnInsert in mnuMain and mnuTable. Callers tell them
    // apart by band name.
    return bands;
}

namespace {

// Empty until offerToolPictures is called; pictureOf tests it before calling it.
ToolPictures& offeredPictures()
{
    static ToolPictures pictures;
    return pictures;
}

// The tool bars show the program's own picture of the same command, else the desktop's, else the
// caption.
QIcon pictureOf(const QString& name)
{
    // The provider is asked under toolPictureName, so btnHelpContents asks for btnHelp's picture.
    // A missing provider or a null picture falls through to the theme.
    if (offeredPictures())
        if (const QIcon picture = offeredPictures()(toolPictureName(name)); !picture.isNull())
            return picture;
    static const QHash<QString, QString> themed{
        {QStringLiteral("btnOpen"), QStringLiteral("document-open")},
        {QStringLiteral("btnSave"), QStringLiteral("document-save")},
        {QStringLiteral("btnPrint"), QStringLiteral("document-print")},
        {QStringLiteral("btnUndo"), QStringLiteral("edit-undo")},
        {QStringLiteral("btnRedo"), QStringLiteral("edit-redo")},
        {QStringLiteral("btnCut"), QStringLiteral("edit-cut")},
        {QStringLiteral("btnCopy"), QStringLiteral("edit-copy")},
        {QStringLiteral("btnPaste"), QStringLiteral("edit-paste")},
        {QStringLiteral("btnFind"), QStringLiteral("edit-find")},
        {QStringLiteral("btnReplace"), QStringLiteral("edit-find-replace")},
        {QStringLiteral("btnHelpContents"), QStringLiteral("help-contents")},
    };
    // A tool not in the table gets an empty name and so a null icon, and the caption shows
    // instead.
    const QString theme = themed.value(name);
    return theme.isEmpty() ? QIcon() : QIcon::fromTheme(theme);
}

} // namespace

// pictureOf runs only while fill builds tool bars, so pictures must be offered before DesignerBars
// is constructed to show.
void offerToolPictures(ToolPictures pictures) { offeredPictures() = std::move(pictures); }

QString toolPictureName(const QString& tool)
{
    // Contents is the Help of the main window's tool bar.
    return tool == QLatin1String("btnHelpContents") ? QStringLiteral("btnHelp") : tool;
}

DesignerBars::DesignerBars(QWidget& window, std::function<void(const QString&)> dispatch)
    : m_dispatch(std::move(dispatch))
{
    // Parented to the window, which owns it and every menu and bar made here.
    m_menuBar = new QMenuBar(&window);
    m_menuBar->setObjectName(QStringLiteral("mnuMain"));
    // Submenus first, so an entry finds the band it opens.
    const auto& bands = designerBands();
    // Every Menu band gets its QMenu, keyed by band name, before any band is filled, whatever
    // order the table lists them in.
    for (auto band = bands.rbegin(); band != bands.rend(); ++band) {
        if (band->kind != BandKind::Menu)
            continue;
        auto* menu = new QMenu(&window);
        menu->setObjectName(QString::fromLatin1(band->name));
        m_menus.insert(menu->objectName(), menu);
    }
    // Filled in table order, which decides which copy of a shared tool owns its keys.
    for (const BandDef& band : bands) {
        const QString name = QString::fromLatin1(band.name);
        if (band.kind == BandKind::MenuBar) {
            fill(band, *m_menuBar, window);
        } else if (band.kind == BandKind::Menu) {
            // Always found: the loop above made a QMenu for each Menu band.
            fill(band, *m_menus.value(name), window);
        } else if (band.kind == BandKind::ToolBar) {
            // Tool bars are fixed in place and cannot float.
            auto* bar = new QToolBar(QString::fromLatin1(band.caption), &window);
            bar->setObjectName(name);
            bar->setMovable(false);
            bar->setFloatable(false);
            m_toolBars.insert(name, bar);
            // barFormat gets an empty bar: its one entry, toolFormat, becomes no action here.
            // bndStatus matches no branch, so nothing is built for it.
            if (name != QLatin1String("barFormat"))
                fill(band, *bar, window);
        }
    }
}

void DesignerBars::fill(const BandDef& band, QWidget& host, QWidget& window)
{
    const QString bandName = QString::fromLatin1(band.name);
    for (const ToolDef& def : band.tools) {
        if (!def.name) {
            auto* separator = new QAction(&host);
            separator->setSeparator(true);
            host.addAction(separator);
            continue;
        }
        const QString name = QString::fromLatin1(def.name);
        QAction* action = nullptr;
        // A submenu entry uses the QMenu's own menuAction. Its caption goes onto the menu title
        // and the action, and opening it shows the menu rather than dispatching.
        if (def.submenu) {
            QMenu* menu = m_menus.value(QString::fromLatin1(def.submenu));
            menu->setTitle(QString::fromLatin1(def.caption));
            action = menu->menuAction();
        } else {
            action = new QAction(QString::fromLatin1(def.caption), &host);
            // name is captured by value, so each action dispatches its own name. The window is the
            // context, so the connection ends with it.
            QObject::connect(action, &QAction::triggered, &window, [this, name] { m_dispatch(name); });
        }
        action->setObjectName(name);
        action->setText(QString::fromLatin1(def.caption));
        if (*def.tip)
            action->setToolTip(QString::fromLatin1(def.tip));
        if (*def.description)
            action->setStatusTip(QString::fromLatin1(def.description));
        action->setEnabled(!def.off);
        // Everything in mnuView and smnuZoom, btnGridlines and every ticked entry get here.
        // Entries opening a submenu and btnHeadersAndFooters stay uncheckable: btnZoom opens
        // smnuZoom so it gets no tick, while btnNormal becomes checkable but unchecked.
        if (def.ticked || bandName == QLatin1String("mnuView") || bandName == QLatin1String("smnuZoom") ||
            name == QLatin1String("btnGridlines")) {
            const bool tickable = !def.submenu && name != QLatin1String("btnHeadersAndFooters");
            action->setCheckable(tickable);
            action->setChecked(def.ticked);
        }
        // A key belongs to the first copy that names it: two actions on one key would both be deaf.
        QList<QKeySequence> keys;
        // Keys are compared as written. Undo in mnuEdit claims "Ctrl+Z" and "Alt+Backspace"; Undo
        // in barStandard later finds both taken and keeps no shortcut.
        for (const QString& key : QString::fromLatin1(def.keys).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            if (m_usedKeys.contains(key))
                continue;
            m_usedKeys << key;
            keys << QKeySequence(key);
        }
        action->setShortcuts(keys);
        // WindowShortcut lets the key fire whenever focus is anywhere in the window, not only on
        // the menu or bar.
        if (!keys.isEmpty())
            action->setShortcutContext(Qt::WindowShortcut);
        // Only tool bar actions get pictures; menu entries show just their captions.
        if (band.kind == BandKind::ToolBar)
            action->setIcon(pictureOf(name));
        host.addAction(action);
        m_tools[bandName].insert(name, action);
        // The window holds the keys, so they work while a tool bar is hidden.
        if (!keys.isEmpty())
            window.addAction(action);
    }
}

// Null where the band or the name within it is unknown, since QHash::value returns a default.
QAction* DesignerBars::tool(const QString& band, const QString& name) const
{
    return m_tools.value(band).value(name);
}

// Collects the action of that name from every band: btnInsert gives both the main bar's Insert
// menu and the Table menu's Insert submenu. The order follows hash iteration, not the table.
QList<QAction*> DesignerBars::copies(const QString& name) const
{
    QList<QAction*> found;
    for (const auto& band : m_tools)
        if (QAction* action = band.value(name))
            found << action;
    return found;
}

} // namespace stationery
