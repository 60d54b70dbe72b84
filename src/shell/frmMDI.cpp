/*
 * Builds the main window and sends its commands to the single child window in the MDI area.
 * Construction lays out the page bar, tool bar and status bar. loadMainWindow then reads the
 * wedding, may run the setup wizard, derives date and time formats and opens the first child,
 * naming the step that failed if one does. A page button goes through ClickSlider, which closes
 * the open child before openChild creates the registered window, gives it the values as properties
 * and calls its Load. Other tools reach callChildOperation, and closing asks the child before the
 * backup is offered.
 */
#include "shell/frmMDI.h"

#include "names/StoredNames.h"
#include "platform/CDBConnection.h"
#include "platform/DbValues.h"
#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "platform/Length.h"
#include "platform/OpenURL.h"
#include "platform/TextValues.h"
#include "platform/WaitCursor.h"
#include "platform/WindowKit.h"
#include "shell/ChildWindowTable.h"
#include "shell/DateTimeFormats.h"
#include "shell/Help.h"
#include "shell/MainWindowHooks.h"
#include "shell/ToolIcons.h"
#include "shell/WeddingRules.h"
#include "stationery/TemplateRenewal.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <stdexcept>

namespace {

// Opened by the maker tool in toolClick: the first for the main edition, the second for the
// private-label edition.
const QString MakerHomePage = QStringLiteral("https://www.quillmere.com/");
const QString MakerLumiscaPage = QStringLiteral("https://www.quillmere.com/lumisca.htm");

// A step of the load that cannot go on, with the words the user reads after the step number.
class LoadFailure : public std::runtime_error {
public:
    // Caught along with every other std::exception by the handler of the step that threw; what()
    // carries the text as UTF-8 through toStdString and fromStdString.
    explicit LoadFailure(const QString& description) : std::runtime_error(description.toStdString()) {}
};

using shell::WeddingRow;

// The wedding's event row; a read that fails stops the load.
std::optional<WeddingRow> readWeddingOrStopLoad(const CDBConnection& db)
{
    // A read that fails throws. A read that succeeds but finds no wedding returns an empty
    // optional, which loadMainWindow answers with the setup wizard.
    const shell::WeddingRead read = shell::readWedding(db);
    if (!read.result)
        throw LoadFailure(read.result.message());
    return read.wedding;
}

const char* propertyName(shell::ChildValue value)
{
    // openChild sets each value on the child under this name, so a child finds its value only by
    // this exact spelling.
    switch (value) {
    case shell::ChildValue::EventTypeID: return "EventTypeID";
    case shell::ChildValue::EventID: return "EventID";
    case shell::ChildValue::DateFormat: return "DateFormat";
    case shell::ChildValue::TimeFormat: return "TimeFormat";
    case shell::ChildValue::GridTimeFormat: return "GridTimeFormat";
    }
    return "";
}

QWidget* findByName(QWidget& root, const QString& name)
{
    // The match ignores case, and the first widget in findChildren order wins over all
    // descendants; nullptr when none matches.
    for (QWidget* widget : root.findChildren<QWidget*>())
        if (widget->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return widget;
    return nullptr;
}

using platform::WaitCursor;

void reportUnexpected(QWidget* owner, const QString& description)
{
    // Used by the handlers outside the load, which have no step number to report.
    platform::msgBox(owner, QObject::tr("An unexpected error has occurred: %1").arg(description),
                     platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
}

// The main window's caption: the product's name and the wedding's, the wedding's as names print,
// one blank for a tab or a wide space stored inside it.
QString eventCaption(const QString& eventName)
{
    // There is no blank after the colon: a product named P and a wedding named Smith give P:Smith.
    return edition::productName() + QLatin1Char(':') + text::singleBlanked(eventName);
}

} // namespace

frmMDI::frmMDI(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMDI"));
    setWindowTitle(edition::productName());

    // named creates the widget as a child of this window with the given object name, so it can be
    // found by that name later.
    m_mdiArea = platform::named<QMdiArea>(this, QStringLiteral("mdiArea"));
    // A window wider or taller than the work area (a larger font) scrolls within it: the main
    // window keeps to the screen instead of growing past it with the window's least size.
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    buildPageBar();
    buildToolBar();
    buildStatusBar();
    // No child window is open yet, so no window-bound button is offered.
    showTools(0);
    resize(1024, 720);
    // Registers this window as the program's main window; the destructor takes it back only while
    // it is still this one, so a newer main window stays registered.
    platform::setMainWindow(this);
}

frmMDI::~frmMDI()
{
    if (platform::mainWindow() == this)
        platform::setMainWindow(nullptr);
}

void frmMDI::buildPageBar()
{
    m_slider = platform::named<QToolBar>(this, QStringLiteral("bndSlider"), tr("Tasks"));
    m_slider->setMovable(false);
    m_slider->setFloatable(false);
    addToolBar(Qt::LeftToolBarArea, m_slider);

    m_pages = platform::named<QToolBox>(m_slider, QStringLiteral("sldPages"));
    // One vertical bar per page inside the tool box. Each button becomes an action whose name is
    // copied into its lambda, so each click carries its own button to toolClick.
    for (const shell::Page& page : shell::pages()) {
        auto* bar = platform::named<QToolBar>(m_pages, page.name);
        bar->setOrientation(Qt::Vertical);
        bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        bar->setIconSize(QSize(32, 32));
        for (const shell::PageButton& button : page.buttons) {
            QAction* action = bar->addAction(shell::toolIcon(button.name), button.caption);
            action->setObjectName(button.name);
            // A button with no child-window row stays enabled, and so does one whose window is
            // registered; only a row whose window has no registration disables its button.
            const shell::ChildWindowRow* row = shell::rowForButton(button.name);
            // Windows of subsystems not built yet are not offered.
            action->setEnabled(!row || shell::childRegistration(row->windowName));
            const QString name = button.name;
            connect(action, &QAction::triggered, this, [this, name] { toolClick(name); });
        }
        m_pages->addItem(bar, page.caption);
    }
    m_slider->addWidget(m_pages);
    // Choosing a page is routed through pageChosen, which opens the page's first window.
    connect(m_pages, &QToolBox::currentChanged, this, &frmMDI::pageChosen);
}

void frmMDI::buildToolBar()
{
    m_toolBar = platform::named<QToolBar>(this, QStringLiteral("bndToolBar"), tr("Tool Bar"));
    m_toolBar->setMovable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    // Spacers stand after these tools.
    static const QStringList spacedAfter = {QStringLiteral("btnQuillmere"), QStringLiteral("btnDelete"),
                                            QStringLiteral("btnInternet"),  QStringLiteral("btnDetail"),
                                            QStringLiteral("btnUnInviteAll"), QStringLiteral("btnMenu"),
                                            QStringLiteral("btnSongList"),  QStringLiteral("btnPrint")};
    // Tools appear in the order sharedTools gives them; a spacer is added after each tool whose
    // name is in spacedAfter.
    for (const shell::SharedTool& shared : shell::sharedTools()) {
        QAction* action = m_toolBar->addAction(shell::toolIcon(shared.name), shared.caption);
        action->setObjectName(shared.name);
        action->setToolTip(shared.tip);
        const QString name = shared.name;
        connect(action, &QAction::triggered, this, [this, name] { toolClick(name); });
        if (spacedAfter.contains(shared.name)) {
            QAction* spacer = m_toolBar->addSeparator();
            // A spacer goes with the group before it, so that hidden groups leave no gaps.
            if (shared.maskBit != 0)
                connect(action, &QAction::visibleChanged, spacer, [spacer, action] { spacer->setVisible(action->isVisible()); });
        }
    }
}

void frmMDI::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("bndStatus"));
    // Stretch factor 1 gives this pane the room left of the permanent lock panes.
    m_daysLeft = platform::named<QLabel>(bar, QStringLiteral("lblDaysLeft"), tr("days until your wedding"));
    m_daysLeft->setToolTip(tr("Number of days until your ceremony"));
    bar->addWidget(m_daysLeft, 1);
    // Qt cannot read the keyboard's lock states on every platform; the panes keep their captions.
    const std::pair<const char*, QString> panes[] = {
        {"lblCaps", tr("Caps Lock status")}, {"lblNums", tr("Num Lock Status")}, {"lblInsert", tr("Insert mode status")}};
    const QString captions[] = {tr("Caps"), tr("Num"), tr("Insert")};
    // Each pane's name and tip in panes pairs with the caption at the same index, so the two
    // arrays must keep the same order and length.
    for (size_t i = 0; i < std::size(panes); ++i) {
        auto* pane = platform::named<QLabel>(bar, QString::fromLatin1(panes[i].first), captions[i]);
        pane->setToolTip(panes[i].second);
        bar->addPermanentWidget(pane);
    }
}

void frmMDI::showStatusNote(const QString& text)
{
    // Long enough to be read; the days-until pane comes back afterwards.
    constexpr int ShownMs = 10000;
    // A later note replaces the one shown and restarts the ten seconds; the lock panes, being
    // permanent widgets, stay visible throughout.
    statusBar()->showMessage(text, ShownMs);
}

bool frmMDI::loadMainWindow()
{
    // line records the step reached, so the message after a failure names it: a throw while
    // reading the wedding reports step 3.
    int line = 0;
    try {
        const shell::MainWindowHooks& hooks = shell::mainWindowHooks();
        // The edition decides the help file and database names; an edition that is neither leaves
        // the members as they were.
        if (edition::productName() == QLatin1String(edition::MainProduct)) {
            m_helpFileName = QStringLiteral("Orvelle4.chm");
            m_dbName = QStringLiteral("Orvelle4DB.MDB");
        } else if (edition::isPrivateLabel()) {
            // With no hook, or no picture returned, the banner tool keeps its ordinary icon.
            if (hooks.loadPicture)
                if (const auto banner = hooks.loadPicture(4))
                    showBannerTool(*banner);
            m_helpFileName = QStringLiteral("Lumisca4.chm");
            m_dbName = QStringLiteral("Lumisca4DB.MDB");
        }

        line = 1;
        // One connection serves the reads, the setup wizard's reopen and the days count, and it is
        // released at step 11, before the tip window opens.
        auto db = std::make_unique<CDBConnection>();
        line = 2;
        m_startHelp = false;
        line = 3;
        std::optional<WeddingRow> wedding = readWeddingOrStopLoad(*db);
        line = 4;
        // With no wedding row the wizard runs, and its answer decides whether Getting Started
        // opens on first activation. The connection is then reopened so the read sees what the
        // wizard wrote. Without the wizard hook the load goes on with no wedding.
        if (!wedding) {
            if (hooks.runSetupWizard) {
                m_startHelp = hooks.runSetupWizard(this);
                if (hooks.closeSplash)
                    hooks.closeSplash();
                db->reopen();
                wedding = readWeddingOrStopLoad(*db);
                if (!wedding)
                    throw LoadFailure(tr("The wedding could not be read after the setup."));
            }
        } else if (wedding->eventId == 0 && hooks.runSetupWizard) {
            m_startHelp = hooks.runSetupWizard(this);
        }

        line = 5;
        // Called with an empty optional too, which resets the event fields to WeddingRow's
        // defaults.
        adoptWedding(*db, wedding);

        line = 6;
        const QLocale locale;
        // The formats are derived only here; reloadEvent keeps them.
        m_dateFormat = shell::deriveDateFormat(shell::GetShortDateFormat(locale));
        const shell::TimeFormats times = shell::deriveTimeFormats(shell::GetTimeFormat(locale));
        m_timeFormat = times.timeFormat;
        m_gridTimeFormat = times.gridTimeFormat;

        line = 7;
        // The captions are split over lines to fit the narrow bar; a page or button that is not
        // found keeps the caption it was built with.
        setSliderCaption(QStringLiteral("tbrGuests"), QStringLiteral("btnInvite"),
                         tr("Invite") + QLatin1Char('\n') + tr("Family and Friends") + QLatin1Char('\n') + tr("to Events"));
        setSliderCaption(QStringLiteral("tbrFinances"), QStringLiteral("btnWeddingPros"),
                         tr("Wedding") + QLatin1Char('\n') + tr("Professionals"));

        line = 8;
        // Opens the first window through the same path as a click, so a window that fails to open
        // is reported there and the load goes on without a child.
        ClickSlider(QStringLiteral("btnFamilyandFriends"));

        line = 9;
        const QWidget* child = activeChild();
        const QFontMetrics metrics(child ? child->font() : font());
        // 200 twips is 200/1440 of an inch: at 96 dpi that is 13.33, truncated to 13 pixels.
        const int margin = static_cast<int>(Length::twips(200).toPixels(logicalDpiX()));
        // The first page's caption is measured in the child's font, or in the main window's font
        // when no child is open.
        int width = metrics.horizontalAdvance(m_pages->itemText(0)) + margin;
        // Some styles draw a slanted end, about as wide as the tab is high, after the caption.
        for (const QAbstractButton* tab : m_pages->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
            width = std::max(width, tab->sizeHint().width() + 2 * tab->sizeHint().height());
        // The tool box and the bar around it both take the width, so the dock cannot squeeze the
        // tabs below it.
        m_pages->setMinimumWidth(width);
        m_slider->setMinimumWidth(width);

        line = 10;
        // Only with a wedding; without one, the pane keeps its plain caption.
        if (wedding)
            showDaysLeft(*db);

        line = 11;
        db.reset();

        line = 12;
        if (hooks.showTipOfTheDay)
            hooks.showTipOfTheDay(this);
    } catch (const std::exception& failure) {
        // Any std::exception lands here, LoadFailure or not; false tells the caller that the
        // window did not load.
        platform::msgBox(this,
                         tr("An unexpected error has occured: MDIFormLoad - Line %1\n%2")
                             .arg(line)
                             .arg(QString::fromStdString(failure.what())),
                         platform::MsgButtons::Ok, platform::MsgIcon::Critical);
        return false;
    }
    return true;
}

void frmMDI::adoptWedding(CDBConnection& db, const std::optional<WeddingRow>& wedding)
{
    // An empty optional still resets the fields, so nothing of an earlier wedding survives a
    // reload that finds none.
    const WeddingRow row = wedding.value_or(WeddingRow{});
    m_eventTypeId = row.eventTypeId;
    m_eventId = row.eventId;
    m_eventName = row.eventName;
    m_eventFlag = row.eventFlag;
    if (!wedding)
        return;
    // A file written by an earlier build had its names composed by older rules: composed anew
    // once, before any window shows them.
    names::Recomposition recomposed;
    {
        const platform::WaitCursor wait;
        // The wait cursor covers the recomposition alone and is gone before any message box
        // appears.
        recomposed = names::recomposeStoredNamesOnce(db, m_eventId, shell::mainWindowHooks().recomposeStep);
    }
    // The failure is reported, but the wedding is still adopted and the load goes on.
    if (!recomposed.result) {
        platform::msgBox(this,
                         tr("The names of your family and friends could not be brought up to date. They are shown as "
                            "they were stored, and the program tries again when the wedding is next opened.\n%1")
                             .arg(recomposed.result.message()),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    }
    // The shipped templates a file still holds as an earlier build shipped them take today's, so
    // that new parties and Select Template get them; the pieces already stored stay as stored.
    if (const stationery::TemplateRenewal renewal = stationery::renewShippedTemplates(db); !renewal.result) {
        platform::msgBox(this,
                         tr("The shipped stationery templates could not be brought up to date. They stay as they were, "
                            "and the program tries again when the wedding is next opened.\n%1")
                             .arg(renewal.result.message()),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    }
}

void frmMDI::showDaysLeft(const CDBConnection& db)
{
    // Counts from today's date at the time of the call.
    const shell::DaysLeftRead read = shell::readDaysLeft(db, m_eventId, QDate::currentDate());
    if (!read.result)
        throw LoadFailure(read.result.message());
    if (!read.daysLeft)
        throw LoadFailure(tr("The wedding has no ceremony party, so the days until it cannot be counted."));
    // A ceremony with no day count leaves the pane's text unchanged; having no ceremony at all
    // stops the load or reload.
    if (read.daysLeft->days)
        m_daysLeft->setText(tr("%1 days left until your %2").arg(*read.daysLeft->days).arg(read.daysLeft->partyName));
}

void frmMDI::reloadEvent()
{
    try {
        CDBConnection db;
        const std::optional<WeddingRow> wedding = readWeddingOrStopLoad(db);
        adoptWedding(db, wedding);
        // Reset first, so that a wedding with no day count does not keep the number of the wedding
        // read before it.
        m_daysLeft->setText(tr("days until your wedding"));
        if (wedding)
            showDaysLeft(db);
        setWindowTitle(eventCaption(m_eventName));
    } catch (const std::exception& failure) {
        reportUnexpected(this, QString::fromStdString(failure.what()));
    }
}

void frmMDI::showBannerTool(const QPixmap& banner)
{
    QAction* about = tool(QStringLiteral("lblBanner"));
    about->setIcon(QIcon(banner));
    // A tool button whose parent is the bar is always painted at the bar's square icon size, which
    // squeezes the wide, low banner into a sliver. The banner gets a button of its own, in a holder
    // in the tool's place, sized to the banner's proportions at the bar's height.
    auto* button = findChild<QToolButton*>(QStringLiteral("cmdBanner"));
    // Built only for the first banner; a later banner reuses this button and is only resized.
    if (!button) {
        const QList<QAction*> placed = m_toolBar->actions();
        auto* holder = new QWidget;
        auto* layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        button = platform::named<QToolButton>(holder, QStringLiteral("cmdBanner"));
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setDefaultAction(about);
        layout->addWidget(button);
        // Goes before the action that followed the banner tool. When the banner tool was last,
        // value() gives nullptr and insertWidget puts the holder at the end.
        m_toolBar->insertWidget(placed.value(placed.indexOf(about) + 1), holder);
        m_toolBar->removeAction(about); // still the bar's child: found, enabled and named as before
    }
    // The bar's icon height, raised to the banner's own height but never past 48: a 300×40 banner
    // on a 24-pixel bar gets 40, and one 60 high gets 48.
    const int height = std::max(m_toolBar->iconSize().height(), std::min(banner.height(), 48));
    // Fits a box ten heights wide while keeping proportions: 300×40 at height 40 fits into 400×40
    // and stays 300×40, and a banner wider than ten to one is limited by the width.
    button->setIconSize(banner.size().scaled(QSize(height * 10, height), Qt::KeepAspectRatio));
}

void frmMDI::setSliderCaption(const QString& page, const QString& button, const QString& caption)
{
    // A page or button that is missing changes nothing.
    if (auto* bar = m_pages->findChild<QToolBar*>(page))
        if (auto* action = bar->findChild<QAction*>(button))
            action->setText(caption);
}

QAction* frmMDI::tool(const QString& name) const
{
    // Only the bar's own actions are searched; a name it does not hold gives nullptr.
    return m_toolBar->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

void frmMDI::setToolTip(const QString& toolName, const QString& tip)
{
    if (QAction* action = tool(toolName))
        action->setToolTip(tip);
}

void frmMDI::showTools(quint32 mask)
{
    // A tool whose maskBit is 0 is never touched here and keeps its visibility. With mask 5 the
    // tools with bit 1 or bit 4 show, and with mask 0 every masked tool hides.
    for (const shell::SharedTool& shared : shell::sharedTools())
        if (shared.maskBit != 0)
            tool(shared.name)->setVisible((mask & shared.maskBit) != 0);
}

void frmMDI::EnableTool(const QString& ToolName)
{
    // A misspelt tool name only logs a warning, so the bar stays as it was.
    if (QAction* action = tool(ToolName))
        action->setEnabled(true);
    else
        qWarning("EnableTool: the tool bar has no tool %s", qPrintable(ToolName));
}

void frmMDI::DisableTool(const QString& ToolName)
{
    if (QAction* action = tool(ToolName))
        action->setEnabled(false);
    else
        qWarning("DisableTool: the tool bar has no tool %s", qPrintable(ToolName));
}

QWidget* frmMDI::activeChild() const { return m_child ? m_child->widget() : nullptr; }

bool frmMDI::closeChild()
{
    if (!m_child)
        return true;
    // The child saves its field and releases its connection while closing; it may refuse.
    if (!m_child->close())
        return false;
    // Cleared only after the close succeeds; the sub-window was set to delete on close and is not
    // used again.
    m_child = nullptr;
    return true;
}

void frmMDI::ClickSlider(const QString& strToolName)
{
    // Support opens help instead of a window: no wait cursor, and the open child is kept.
    if (strToolName == QLatin1String("btnSupport")) {
        shell::HtmlHelp(this, m_helpFileName, shell::SupportTopic);
        return;
    }
    const shell::ChildWindowRow* row = shell::rowForButton(strToolName);
    // An unknown button, or a window with no registration, leaves the open child as it is.
    if (!row || !shell::childRegistration(row->windowName))
        return;
    const WaitCursor wait;
    // At most one child window: when the open one refuses to close, no other opens.
    if (!closeChild())
        return;
    openChild(strToolName);
    // Both bars are shown again on each successful switch.
    m_toolBar->setVisible(true);
    statusBar()->setVisible(true);
}

void frmMDI::openChild(const QString& button)
{
    // Dereferenced without a check: ClickSlider has found both the row and the registration before
    // calling.
    const shell::ChildWindowRow& row = *shell::rowForButton(button);
    const shell::ChildRegistration& registration = *shell::childRegistration(row.windowName);
    QWidget* child = nullptr;
    try {
        child = registration.create();
        // A factory that returns nullptr ends quietly, with no message; the previous child has
        // already been closed.
        if (!child)
            return;
        // callChildOperation finds the row again by this name, so a child without one takes the
        // window's name.
        if (child->objectName().isEmpty())
            child->setObjectName(row.windowName);
        // The values are set before Load runs, so Load can already read them.
        for (const shell::ChildValue value : row.values) {
            QVariant v;
            switch (value) {
            case shell::ChildValue::EventTypeID: v = m_eventTypeId; break;
            case shell::ChildValue::EventID: v = m_eventId; break;
            case shell::ChildValue::DateFormat: v = m_dateFormat; break;
            case shell::ChildValue::TimeFormat: v = m_timeFormat; break;
            case shell::ChildValue::GridTimeFormat: v = m_gridTimeFormat; break;
            }
            child->setProperty(propertyName(value), v);
        }
        // Load is called only when the child declares it as invokable; DirectConnection runs it
        // now, inside the try.
        if (child->metaObject()->indexOfMethod("Load()") >= 0)
            QMetaObject::invokeMethod(child, "Load", Qt::DirectConnection);
    } catch (const std::exception& failure) {
        // The child is not in the MDI area yet, so it is deleted here and no sub-window is left
        // behind.
        delete child;
        reportUnexpected(this, QString::fromStdString(failure.what()));
        return;
    }

    QMdiSubWindow* sub = m_mdiArea->addSubWindow(child, Qt::FramelessWindowHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    m_mdiArea->setActiveSubWindow(sub);
    m_child = sub;

    // The row's mask, tips and Add state are applied only after the window has been shown and
    // become the active one.
    showTools(row.mask);
    for (const auto& [toolName, tip] : row.tips)
        setToolTip(toolName, tip);
    if (row.enablesAdd)
        EnableTool(QStringLiteral("btnAdd"));
}

void frmMDI::pageChosen(int index)
{
    const auto& pages = shell::pages();
    // An index outside the pages, such as -1, opens nothing.
    if (index < 0 || index >= static_cast<int>(pages.size()))
        return;
    // Choosing a page is a click on its first button.
    toolClick(pages[static_cast<size_t>(index)].buttons.front().name);
}

void frmMDI::toolClick(const QString& toolName)
{
    // Page buttons are checked first and always open a window, whatever child is open.
    for (const shell::Page& page : shell::pages())
        for (const shell::PageButton& button : page.buttons)
            if (button.name == toolName) {
                ClickSlider(toolName);
                return;
            }

    if (toolName == QLatin1String("btnQuillmere")) {
        if (edition::productName() == QLatin1String(edition::MainProduct))
            platform::OpenURL(this, MakerHomePage);
        else if (edition::isPrivateLabel())
            platform::OpenURL(this, MakerLumiscaPage);
        return;
    }
    if (toolName == QLatin1String("btnExit")) {
        close();
        return;
    }
    if (toolName == QLatin1String("lblBanner")) {
        if (shell::mainWindowHooks().showAbout)
            shell::mainWindowHooks().showAbout(this);
        return;
    }

    // The remaining tools act on the open child window.
    QWidget* child = activeChild();
    if (!child) {
        // With no window open only Help does something: it opens the contents.
        if (toolName == QLatin1String("btnHelp"))
            shell::HtmlHelp(this, m_helpFileName, shell::HelpContentsTopic);
        return;
    }
    callChildOperation(*child, toolName);
}

void frmMDI::callChildOperation(QWidget& child, const QString& toolName)
{
    // The row is found by the child's object name, which openChild set.
    const shell::ChildWindowRow* row = shell::rowForWindow(child.objectName());
    if (!row)
        return;
    try {
        // The registration's own handler comes first, then the row's named slot, then, for Help
        // alone, the row's help topic.
        if (const shell::ChildRegistration* registration = shell::childRegistration(row->windowName)) {
            const auto own = registration->operations.find(toolName);
            if (own != registration->operations.end() && own->second) {
                own->second(child);
                return;
            }
        }
        const auto operation = row->operations.find(toolName);
        if (operation != row->operations.end()) {
            // A slot the child does not have only logs a warning.
            if (!QMetaObject::invokeMethod(&child, operation->second.toLatin1().constData(), Qt::DirectConnection))
                qWarning("%s has no operation %s", qPrintable(row->windowName), qPrintable(operation->second));
            return;
        }
        if (toolName == QLatin1String("btnHelp"))
            shell::HtmlHelp(this, m_helpFileName, row->helpTopic);
    } catch (const std::exception& failure) {
        reportUnexpected(this, QString::fromStdString(failure.what()));
    }
}

void frmMDI::DisplayBanner(int ImageIndex)
{
    QWidget* child = activeChild();
    if (edition::productName() == QLatin1String(edition::MainProduct)) {
        // The main edition has no banners: the strip collapses and the rows above take the room.
        if (child)
            if (auto* banner = qobject_cast<QLabel*>(findByName(*child, QStringLiteral("imgBanner")))) {
                banner->clear();
                banner->hide();
            }
        return;
    }
    if (!edition::isPrivateLabel())
        return;
    const auto& loadPicture = shell::mainWindowHooks().loadPicture;
    const std::optional<QPixmap> picture = loadPicture ? loadPicture(ImageIndex) : std::nullopt;
    QLabel* target = nullptr;
    if ((ImageIndex == 0 || ImageIndex == 1) && child) {
        target = qobject_cast<QLabel*>(findByName(*child, QStringLiteral("imgBanner")));
    } else if (ImageIndex == 2) {
        // When several top-level windows are named frmTip, the last one found is used.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("frmTip"))
                target = qobject_cast<QLabel*>(findByName(*window, QStringLiteral("imgBanner")));
    } else if (ImageIndex == 3 && child) {
        target = qobject_cast<QLabel*>(findByName(*child, QStringLiteral("szrPicture")));
    }
    // Without a target or a picture, the label stays as it was, shown or hidden.
    if (target && picture) {
        target->setPixmap(*picture);
        target->show();
    }
}

void frmMDI::ChangeEventName()
{
    try {
        CDBConnection db;
        // The change is read and written through its own connection, which is released when this
        // block ends.
        const shell::EventNameChange change = shell::changeEventName(db, m_eventTypeId, m_eventId);
        if (!change.result)
            throw LoadFailure(change.result.message());
        // The main window takes the new name too, so that the caption and report titles follow it.
        m_eventName = change.name;
        setWindowTitle(eventCaption(change.name));
    } catch (const std::exception& failure) {
        reportUnexpected(this, QString::fromStdString(failure.what()));
    }
}

void frmMDI::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Runs on each activation, so the caption is rebuilt every time the window comes to the front.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activated();
}

void frmMDI::activated()
{
    setWindowTitle(eventCaption(m_eventName));
    // Cleared before the help opens, so Getting Started shows once per load rather than on every
    // activation.
    if (m_startHelp) {
        m_startHelp = false;
        shell::HtmlHelp(this, m_helpFileName, shell::GettingStartedTopic);
    }
}

void frmMDI::closeEvent(QCloseEvent* event)
{
    // A child that refuses to close keeps the whole program open.
    if (!closeChild()) {
        event->ignore();
        return;
    }
    event->accept();
    // The help window closes together with the main window.
    shell::closeHelpWindow();
    // The backup is offered once the main window is off the screen: nothing of the program stands
    // behind the question but the question itself.
    hide();
    if (shell::mainWindowHooks().offerBackupOnExit)
        shell::mainWindowHooks().offerBackupOnExit(this);
}

#include "moc_frmMDI.cpp"
