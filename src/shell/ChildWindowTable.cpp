/*
 * Holds the shell's fixed tables of tool bar pages, shared tools and child windows, and a registry
 * from window names to factories that make those windows. A tool bar button is looked up in the
 * child-window rows to find its window name, the values it takes, the shared tools it enables with
 * their tool tips, whether it opens with Add, and the named operation each tool calls. The
 * registry is filled on its own: registerBuiltInChildWindows offers one factory per window name,
 * and childRegistration hands it out. Each table is built on its first call and is const
 * afterwards.
 */
#include "shell/ChildWindowTable.h"

#include "budget/frmMasterBudget.h"
#include "budget/frmWedPros.h"
#include "checklists/frmCheckLists.h"
#include "checklists/frmMonthlyCalendar.h"
#include "events/frmEvents.h"
#include "gifts/frmAddStore.h"
#include "gifts/frmGiftStores.h"
#include "gifts/frmGifts.h"
#include "gifts/frmRegistry.h"
#include "guests/frmGuests.h"
#include "guests/frmImport.h"
#include "invitations/frmInvite.h"
#include "invitations/frmRSVPs.h"
#include "labels/frmEnvelopes.h"
#include "labels/frmLabels.h"
#include "platform/RowLookup.h"
#include "reports/frmReports.h"
#include "seating/frmTablesAssign.h"
#include "shell/frmBackupAndRestore.h"
#include "shell/frmMDI.h"
#include "shell/frmOptions.h"
#include "shell/ToolIcons.h"
#include "stationery/DesignerBars.h"
#include "stationery/frmStationery.h"

#include <QStringList>

namespace shell {
namespace {

using V = ChildValue;
using namespace toolmask;

// Built on first use, so a registration made while other statics are being set up still finds the
// map ready. It holds one entry per window name.
std::map<QString, ChildRegistration>& registry()
{
    static std::map<QString, ChildRegistration> windows;
    return windows;
}

} // namespace

const std::vector<Page>& pages()
{
    // Six pages, each a tool bar name, its caption and its buttons with their captions, in table
    // order.
    static const std::vector<Page> table = {
        {QStringLiteral("tbrGuests"), QStringLiteral("Guest Management"),
         {{QStringLiteral("btnFamilyandFriends"), QStringLiteral("Family and Friends")},
          {QStringLiteral("btnEvents"), QStringLiteral("Events")},
          {QStringLiteral("btnInvite"), QStringLiteral("Invite People to Events")},
          {QStringLiteral("btnRSVPs"), QStringLiteral("RSVPs")},
          {QStringLiteral("btnTableAssignments"), QStringLiteral("Table Assignments")}}},
        {QStringLiteral("tbrGifts"), QStringLiteral("Gift Management"),
         {{QStringLiteral("btnGiftsReceived"), QStringLiteral("Gifts Received")},
          {QStringLiteral("btnGiftRegistry"), QStringLiteral("Gift Registry")},
          {QStringLiteral("btnGiftStores"), QStringLiteral("Gift Registry Stores")}}},
        {QStringLiteral("tbrFinances"), QStringLiteral("Finances"),
         {{QStringLiteral("btnMasterBudget"), QStringLiteral("Master Budget")},
          {QStringLiteral("btnWeddingPros"), QStringLiteral("Wedding Professionals")}}},
        {QStringLiteral("tbrTime"), QStringLiteral("Time Management"),
         {{QStringLiteral("btnCheckLists"), QStringLiteral("Checklists")},
          {QStringLiteral("btnCalendar"), QStringLiteral("Monthly Calendar")}}},
        {QStringLiteral("tbrPrinting"), QStringLiteral("Printing"),
         {{QStringLiteral("btnReports"), QStringLiteral("Reports")},
          {QStringLiteral("btnStationery"), QStringLiteral("Stationery")},
          {QStringLiteral("btnEnvelopes"), QStringLiteral("Envelopes")},
          {QStringLiteral("btnLabels"), QStringLiteral("Labels")}}},
        {QStringLiteral("tbrUtilities"), QStringLiteral("Utilities"),
         {{QStringLiteral("btnBackupAndRestore"), QStringLiteral("Backup and Restore")},
          {QStringLiteral("btnOptions"), QStringLiteral("Options")},
          {QStringLiteral("btnImport"), QStringLiteral("Import Data")},
          {QStringLiteral("btnSupport"), QStringLiteral("Support")}}},
    };
    return table;
}

const std::vector<SharedTool>& sharedTools()
{
    // Each row gives a tool name, caption, tool tip and the toolmask bit it belongs to. Paired
    // tools share one bit, as btnAdd and btnDelete share AddDelete and btnInviteAll and
    // btnUnInviteAll share SelectAll, while lblBanner, btnQuillmere, btnHelp and btnExit carry 0,
    // no bit.
    static const std::vector<SharedTool> table = {
        {QStringLiteral("lblBanner"), QString(), QStringLiteral("About Orvelle"), 0},
        {QStringLiteral("btnQuillmere"), QString(), QStringLiteral("Visit Quillmere's web site"), 0},
        {QStringLiteral("btnAdd"), QStringLiteral("Add"), QString(), AddDelete},
        {QStringLiteral("btnDelete"), QStringLiteral("Delete"), QString(), AddDelete},
        {QStringLiteral("btnEMail"), QStringLiteral("E-Mail"), QString(), EMail},
        {QStringLiteral("btnInternet"), QStringLiteral("Visit Web Site"), QString(), Internet},
        {QStringLiteral("btnDetail"), QStringLiteral("Quote Details"), QString(), Detail},
        {QStringLiteral("btnInviteAll"), QStringLiteral("Select All"), QString(), SelectAll},
        {QStringLiteral("btnUnInviteAll"), QStringLiteral("De-Select All"), QString(), SelectAll},
        {QStringLiteral("btnMenu"), QStringLiteral("Menu"), QStringLiteral("Menu Selections"), Menu},
        {QStringLiteral("btnSongList"), QStringLiteral("Song List"), QStringLiteral("Create a song list"), SongList},
        {QStringLiteral("btnPrint"), QStringLiteral("Print"), QString(), Print},
        {QStringLiteral("btnHelp"), QStringLiteral("Help"), QStringLiteral("Help"), 0},
        {QStringLiteral("btnExit"), QStringLiteral("Exit"), QStringLiteral("Exit Orvelle"), 0},
    };
    return table;
}

const std::vector<ChildWindowRow>& childWindowRows()
{
    // These names are built on every call but are read only while the static table below is first
    // initialised.
    const QString add = QStringLiteral("btnAdd");
    const QString del = QStringLiteral("btnDelete");
    const QString mail = QStringLiteral("btnEMail");
    const QString web = QStringLiteral("btnInternet");
    const QString detail = QStringLiteral("btnDetail");
    const QString all = QStringLiteral("btnInviteAll");
    const QString none = QStringLiteral("btnUnInviteAll");
    const QString menu = QStringLiteral("btnMenu");
    const QString songs = QStringLiteral("btnSongList");
    const QString print = QStringLiteral("btnPrint");
    // Operation names are plain ASCII, so Latin-1 gives the same text.
    const auto op = [](const char* name) { return QString::fromLatin1(name); };

    // Each row gives the tool bar button, window name, values the window takes, its toolmask bits,
    // tool tips keyed by tool name, whether it opens with Add, the operation each tool calls and a
    // number. A masked tool may have no tool tip here (btnMenu for btnRSVPs), and a window with
    // AddDelete may still open without Add (frmWedPros).
    static const std::vector<ChildWindowRow> table = {
        {QStringLiteral("btnFamilyandFriends"), QStringLiteral("frmGuests"), {V::EventTypeID, V::EventID},
         AddDelete | EMail,
         {{add, QStringLiteral("Add Family or Friends")}, {del, QStringLiteral("Delete Family or Friends")},
          {mail, QStringLiteral("Send an E-Mail")}},
         OpensWithAdd, {{add, op("Add")}, {del, op("Delete")}, {mail, op("email")}}, 1003},
        {QStringLiteral("btnEvents"), QStringLiteral("frmEvents"), {V::EventID, V::DateFormat, V::TimeFormat},
         AddDelete | Menu | SongList,
         {{add, QStringLiteral("Add an Event")}, {del, QStringLiteral("Delete an Event")},
          {menu, QStringLiteral("Edit the Menu")}, {songs, QStringLiteral("Create a song list")}},
         OpensWithAdd,
         {{add, op("Add")}, {del, op("Delete")}, {menu, op("MenuSelections")}, {songs, op("MusicOrvelle")}}, 1011},
        {QStringLiteral("btnInvite"), QStringLiteral("frmInvite"), {V::EventID}, SelectAll,
         {{all, QStringLiteral("Invite all")}, {none, QStringLiteral("Uninvite All")}},
         OpensWithoutAdd, {{all, op("InviteAll")}, {none, op("UnInviteAll")}}, 1024},
        {QStringLiteral("btnRSVPs"), QStringLiteral("frmRSVPs"), {V::EventID, V::DateFormat, V::TimeFormat}, Menu, {},
         OpensWithoutAdd, {{menu, op("MenuSelections")}}, 1014},
        {QStringLiteral("btnTableAssignments"), QStringLiteral("frmTablesAssign"), {V::EventID}, AddDelete,
         {{add, QStringLiteral("Add a Table")}, {del, QStringLiteral("Delete a Table")}},
         OpensWithAdd, {{add, op("AddTable")}, {del, op("DeleteTable")}}, 1016},
        {QStringLiteral("btnGiftsReceived"), QStringLiteral("frmGifts"), {V::EventID},
         NoTools, {}, OpensWithoutAdd, {}, 1006},
        {QStringLiteral("btnGiftRegistry"), QStringLiteral("frmRegistry"), {}, AddDelete,
         {{add, QStringLiteral("Add to Gift Registry")}, {del, QStringLiteral("Delete from Gift Registry")}},
         OpensWithAdd, {{add, op("Add")}, {del, op("Delete")}}, 1005},
        // btnAdd opens the store-name dialog (frmAddStore.Add), registered with the window as an
        // operation of its own. The window enables btnEMail; it mails the store like the other windows.
        {QStringLiteral("btnGiftStores"), QStringLiteral("frmGiftStores"), {V::EventID}, AddDelete | EMail | Internet,
         {{add, QStringLiteral("Add a Store")}, {del, QStringLiteral("Delete a Store")},
          {web, QStringLiteral("Visit WEB site")}},
         OpensWithAdd, {{del, op("Delete")}, {mail, op("email")}, {web, op("VisitWebSite")}}, 1023},
        {QStringLiteral("btnMasterBudget"), QStringLiteral("frmMasterBudget"), {V::EventID}, AddDelete,
         {{add, QStringLiteral("Add a Category")}, {del, QStringLiteral("Delete a Category")}},
         OpensWithAdd, {{add, op("Add")}, {del, op("Delete")}}, 1008},
        {QStringLiteral("btnWeddingPros"), QStringLiteral("frmWedPros"), {}, AddDelete | EMail | Detail | Internet,
         {{add, QStringLiteral("Add a Wedding Professional")}, {del, QStringLiteral("Delete a Wedding Professional")},
          {mail, QStringLiteral("E-Mail a Wedding Professional")}, {detail, QStringLiteral("Edit Quote Details")},
          {web, QStringLiteral("Visit WEB site")}},
         OpensWithoutAdd,
         {{add, op("Add")}, {del, op("Delete")}, {mail, op("email")}, {web, op("VisitWebSite")}, {detail, op("Details")}},
         2010},
        {QStringLiteral("btnCheckLists"), QStringLiteral("frmCheckLists"),
         {V::EventID, V::DateFormat, V::TimeFormat, V::GridTimeFormat}, AddDelete,
         {{add, QStringLiteral("Add a Checklist or an Item to a Checklist")},
          {del, QStringLiteral("Delete a Checklist or an Item from a Checklist")}},
         OpensWithAdd, {{add, op("Add")}, {del, op("Delete")}}, 1000},
        {QStringLiteral("btnCalendar"), QStringLiteral("frmMonthlyCalendar"), {V::EventID},
         NoTools, {}, OpensWithoutAdd, {}, 1025},
        {QStringLiteral("btnReports"), QStringLiteral("frmReports"), {},
         Print, {{print, QStringLiteral("Print Report")}},
         OpensWithoutAdd, {{print, op("PreviewReport")}}, 1620},
        {QStringLiteral("btnStationery"), QStringLiteral("frmStationery"), {V::EventID}, AddDelete | Print,
         {{add, QStringLiteral("Add Stationery")}, {del, QStringLiteral("Delete Stationery")},
          {print, QStringLiteral("Print Stationery")}},
         OpensWithAdd, {{add, op("Add")}, {del, op("Delete")}, {print, op("PrintStationery")}}, 1600},
        {QStringLiteral("btnEnvelopes"), QStringLiteral("frmEnvelopes"), {V::EventID}, AddDelete | SelectAll | Print,
         {{add, QStringLiteral("Add Envelope Name")}, {del, QStringLiteral("Delete Envelope Name")},
          {all, QStringLiteral("Select all")}, {none, QStringLiteral("De-Select All")},
          {print, QStringLiteral("Print Envelopes")}},
         OpensWithAdd,
         {{add, op("Add")}, {del, op("Delete")}, {all, op("SelectAll")}, {none, op("UnSelectAll")},
          {print, op("PrintEnvelope")}},
         1020},
        {QStringLiteral("btnLabels"), QStringLiteral("frmLabels"), {V::EventID}, AddDelete | SelectAll | Print,
         {{add, QStringLiteral("Add Label name")}, {del, QStringLiteral("Delete Label Name")},
          {all, QStringLiteral("Select All")}, {none, QStringLiteral("De-Select All")},
          {print, QStringLiteral("Print Labels")}},
         OpensWithAdd,
         {{add, op("Add")}, {del, op("Delete")}, {all, op("SelectAll")}, {none, op("UnSelectAll")},
          {print, op("PrintLabels")}},
         1022},
        {QStringLiteral("btnBackupAndRestore"), QStringLiteral("frmBackupAndRestore"), {V::EventID},
         NoTools, {}, OpensWithoutAdd, {}, 1624},
        {QStringLiteral("btnOptions"), QStringLiteral("frmOptions"), {V::EventID},
         NoTools, {}, OpensWithoutAdd, {}, 1625},
        {QStringLiteral("btnImport"), QStringLiteral("frmImport"), {}, NoTools, {}, OpensWithoutAdd, {}, 1626},
    };
    return table;
}

const ChildWindowRow* rowForButton(const QString& button)
{
    // Matches on the button field through platform::findRow. btnSupport appears on the Utilities
    // page but has no row in this table.
    return platform::findRow(childWindowRows(), &ChildWindowRow::button, button);
}

const ChildWindowRow* rowForWindow(const QString& windowName)
{
    // Matches on the window name, the same key the registry uses.
    return platform::findRow(childWindowRows(), &ChildWindowRow::windowName, windowName);
}

void registerChildWindow(ChildRegistration registration)
{
    // The key is copied first, so it does not depend on reading a member of the object that is
    // moved from on the next line.
    const QString name = registration.windowName;
    // A later registration under the same name replaces the earlier one, operations included.
    registry()[name] = std::move(registration);
}

// Erasing a name that was never registered does nothing.
void unregisterChildWindow(const QString& windowName) { registry().erase(windowName); }

const ChildRegistration* childRegistration(const QString& windowName)
{
    const auto found = registry().find(windowName);
    // An entry whose factory is empty counts as not registered, so offer in
    // registerBuiltInChildWindows overwrites it. The pointer refers to the map's node: it stays
    // usable until that name is unregistered, and re-registering the name changes what it shows.
    return found == registry().end() || !found->second.create ? nullptr : &found->second;
}

void registerBuiltInChildWindows()
{
    // Each child window that exists adds its one line here: its window name and a factory making
    // it. A window a test registered first keeps its place.
    const auto offer = [](const QString& name, ChildFactory factory,
                          std::map<QString, ChildOperation> operations = {}) {
        // Only fills gaps: a window registered beforehand, as by a test, is kept, and a second
        // call of registerBuiltInChildWindows adds nothing.
        if (!childRegistration(name))
            registerChildWindow({name, std::move(factory), std::move(operations)});
    };
    offer(QStringLiteral("frmGuests"), [] { return new frmGuests; });
    offer(QStringLiteral("frmEvents"), [] { return new frmEvents; });
    offer(QStringLiteral("frmMasterBudget"), [] { return new frmMasterBudget; });
    offer(QStringLiteral("frmWedPros"), [] { return new frmWedPros; });
    offer(QStringLiteral("frmImport"), [] { return new frmImport; });
    offer(QStringLiteral("frmTablesAssign"), [] { return new frmTablesAssign; });
    offer(QStringLiteral("frmInvite"), [] { return new frmInvite; });
    offer(QStringLiteral("frmRSVPs"), [] { return new frmRSVPs; });
    offer(QStringLiteral("frmRegistry"), [] { return new frmRegistry; });
    offer(QStringLiteral("frmGifts"), [] { return new frmGifts; });
    // frmGiftStores gets its btnAdd operation here rather than by name in its table row. The
    // operation receives the window this factory made, which is why the cast takes it as
    // frmGiftStores.
    offer(QStringLiteral("frmGiftStores"), [] { return new frmGiftStores; },
          {{QStringLiteral("btnAdd"), [](QWidget& w) { frmAddStore::Add(static_cast<frmGiftStores&>(w)); }}});
    offer(QStringLiteral("frmOptions"), [] { return new frmOptions; });
    offer(QStringLiteral("frmReports"), [] { return new frmReports; });
    offer(QStringLiteral("frmLabels"), [] { return new frmLabels; });
    offer(QStringLiteral("frmEnvelopes"), [] { return new frmEnvelopes; });
    offer(QStringLiteral("frmStationery"), [] { return new frmStationery; });
    // The stationery designer's tool bar shows this program's pictures of print and help.
    stationery::offerToolPictures(&toolIcon);
    offer(QStringLiteral("frmCheckLists"), [] { return new frmCheckLists; });
    offer(QStringLiteral("frmMonthlyCalendar"), [] { return new frmMonthlyCalendar; });
    // The restore window is the only one whose factory also wires up a signal before handing the
    // window back.
    offer(QStringLiteral("frmBackupAndRestore"), [] {
        auto* window = new frmBackupAndRestore;
        // A restore replaced the database: the main window reads its wedding again.
        QObject::connect(window, &frmBackupAndRestore::databaseRestored, window, [window] {
            // The main window is found when the signal fires, not at creation, because a new
            // window has no parent yet. When the top-level window is not an frmMDI, the cast gives
            // null and nothing is reloaded.
            if (auto* main = qobject_cast<frmMDI*>(window->window()))
                main->reloadEvent();
        });
        return window;
    });
}

} // namespace shell
