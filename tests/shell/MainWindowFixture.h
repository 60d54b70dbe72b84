#pragma once
#include "events/WeddingSeed.h"
#include "platform/CDBConnection.h"
#include "platform/DbValues.h"
#include "platform/DialogSeam.h"
#include "platform/OpenURL.h"
#include "shell/ChildWindowTable.h"
#include "shell/frmHelp.h"
#include "shell/frmMDI.h"
#include "shell/Help.h"
#include "shell/MainWindowHooks.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <gtest/gtest.h>

// A child window standing in for the real ones: it records the values set on it, the operations
// the tool bar calls, and can refuse to close.
class TestChild : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint32 EventTypeID WRITE setEventTypeID READ eventTypeId)
    Q_PROPERTY(qint32 EventID WRITE setEventID READ eventId)
    Q_PROPERTY(QString DateFormat WRITE setDateFormat READ dateFormat)
    Q_PROPERTY(QString TimeFormat WRITE setTimeFormat READ timeFormat)
    Q_PROPERTY(QString GridTimeFormat WRITE setGridTimeFormat READ gridTimeFormat)
public:
    // One log shared by every instance, held as a function-local static so it exists before any
    // child does. Entries read "objectName.what", which lets one list show the order across
    // several windows; SetUp clears it for each test.
    static QStringList& log()
    {
        static QStringList entries;
        return entries;
    }
    // Read by every closeEvent of every instance. It is reset in both SetUp and TearDown, so a
    // test that leaves it set cannot keep the next test's windows from closing.
    static bool& refuseClose()
    {
        static bool refuse = false;
        return refuse;
    }

    // Each setter stores the value and then logs it, so the log shows the order in which the main
    // window set the values, for example EventTypeID, then EventID, then Load.
    void setEventTypeID(qint32 v) { m_eventTypeId = v; note(QStringLiteral("EventTypeID=%1").arg(v)); }
    void setEventID(qint64 v) { m_eventId = v; note(QStringLiteral("EventID=%1").arg(v)); }
    void setDateFormat(const QString& v) { m_dateFormat = v; note(QStringLiteral("DateFormat=") + v); }
    void setTimeFormat(const QString& v) { m_timeFormat = v; note(QStringLiteral("TimeFormat=") + v); }
    void setGridTimeFormat(const QString& v) { m_gridTimeFormat = v; note(QStringLiteral("GridTimeFormat=") + v); }
    qint32 eventTypeId() const { return m_eventTypeId; }
    qint64 eventId() const { return m_eventId; }
    QString dateFormat() const { return m_dateFormat; }
    QString timeFormat() const { return m_timeFormat; }
    QString gridTimeFormat() const { return m_gridTimeFormat; }

public slots:
    // Each slot does nothing but log its own name, so a test sees which tool bar operation reached
    // which child and in what order.
    void Load() { note(QStringLiteral("Load")); }
    void Add() { note(QStringLiteral("Add")); }
    void Delete() { note(QStringLiteral("Delete")); }
    void email() { note(QStringLiteral("email")); }
    void MenuSelections() { note(QStringLiteral("MenuSelections")); }
    void MusicOrvelle() { note(QStringLiteral("MusicOrvelle")); }
    void InviteAll() { note(QStringLiteral("InviteAll")); }
    void UnInviteAll() { note(QStringLiteral("UnInviteAll")); }
    void AddTable() { note(QStringLiteral("AddTable")); }
    void DeleteTable() { note(QStringLiteral("DeleteTable")); }
    void VisitWebSite() { note(QStringLiteral("VisitWebSite")); }
    void Details() { note(QStringLiteral("Details")); }
    void SelectAll() { note(QStringLiteral("SelectAll")); }
    void UnSelectAll() { note(QStringLiteral("UnSelectAll")); }
    void PrintStationery() { note(QStringLiteral("PrintStationery")); }
    void PreviewReport() { note(QStringLiteral("PreviewReport")); }
    void PrintEnvelope() { note(QStringLiteral("PrintEnvelope")); }
    void PrintLabels() { note(QStringLiteral("PrintLabels")); }

protected:
    // A refused close ignores the event, so the subwindow stays open and the log reads "refused
    // close"; otherwise the log reads "Unload" and the close is accepted.
    void closeEvent(QCloseEvent* event) override
    {
        if (refuseClose()) {
            note(QStringLiteral("refused close"));
            event->ignore();
            return;
        }
        note(QStringLiteral("Unload"));
        event->accept();
    }

private:
    // The prefix is the object name that the factory in offer sets right after construction;
    // anything logged before that would start with a bare ".".
    void note(const QString& what) { log() << objectName() + QLatin1Char('.') + what; }

    // Zero and empty until the main window sets them.
    qint32 m_eventTypeId = 0;
    qint64 m_eventId = 0;
    QString m_dateFormat;
    QString m_timeFormat;
    QString m_gridTimeFormat;
};

// A program folder with a fresh database, the dialogs and the browser scripted, and the test child
// registered under the window names asked for.
class MainWindowFixture : public ::testing::Test {
protected:
    // The product name goes to TestProgramFolder, which makes the program folder and its database
    // for this test.
    explicit MainWindowFixture(const QString& product = QStringLiteral("Orvelle")) : folder(product) {}

    // The shared static state is reset before connecting, and db is the test's own connection to
    // the folder's database.
    void SetUp() override
    {
        TestChild::log().clear();
        TestChild::refuseClose() = false;
        db = folder.connect();
    }

    // Help is closed and posted deferred deletes are delivered before the window goes, so objects
    // scheduled for deletion are destroyed while the window they belong to still exists. The child
    // window table and the hooks are shared state, so they are emptied here rather than left for
    // the next test.
    void TearDown() override
    {
        TestChild::refuseClose() = false;
        shell::closeHelpWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.reset();
        for (const shell::ChildWindowRow& row : shell::childWindowRows())
            shell::unregisterChildWindow(row.windowName);
        shell::mainWindowHooks() = {};
    }

    // The factory captures the window name by value, so the registration outlives this call. Each
    // time the window is opened, a new TestChild is made and named after the window, and it
    // carries the given operations (none by default).
    static void offer(const QString& windowName, std::map<QString, shell::ChildOperation> operations = {})
    {
        shell::registerChildWindow({windowName,
                                    [windowName] {
                                        auto* child = new TestChild;
                                        child->setObjectName(windowName);
                                        return child;
                                    },
                                    std::move(operations)});
    }

    // Offers a TestChild under every window name the table holds at the time of the call.
    static void offerAll()
    {
        for (const shell::ChildWindowRow& row : shell::childWindowRows())
            offer(row.windowName);
    }

    // Every event inserted here is of type 1, 'Wedding'. A failed insert is only reported through
    // EXPECT and the test goes on, so the returned id may then be a stale one.
    qint64 insertEvent(const QString& name, qint32 flag = 0)
    {
        EXPECT_TRUE(db->exec(QStringLiteral("INSERT INTO Events (EventTypeID, EventType, EventName, EventFlag) "
                                            "VALUES (1, 'Wedding', :name, :flag)"),
                             {{QStringLiteral(":name"), name}, {QStringLiteral(":flag"), flag}}));
        return db->lastInsertId();
    }

    // A nonzero primary marks a primary party. The date goes through db::date, so an empty
    // optional is written in the form db::date gives it. "Date" is quoted as a column name.
    void insertParty(qint64 eventId, const QString& name, int primary, const std::optional<QDate>& date)
    {
        EXPECT_TRUE(db->exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName, PrimaryFlag, \"Date\") "
                                            "VALUES (:eventId, :name, :primary, :date)"),
                             {{QStringLiteral(":eventId"), eventId},
                              {QStringLiteral(":name"), name},
                              {QStringLiteral(":primary"), primary},
                              {QStringLiteral(":date"), db::date(date)}}));
    }

    // A wedding 42 days ahead with its combined ceremony and reception.
    qint64 seedWedding()
    {
        // The C++ literal holds one backslash with a space on each side.
        const qint64 id = insertEvent(QStringLiteral("Smith \\ Jones Wedding"));
        insertParty(id, QStringLiteral("Ceremony and Reception"), 1, QDate::currentDate().addDays(42));
        return id;
    }

    // A wedding as the setup wizard writes it on the shipped database (parties, budget categories,
    // checklists and the rest); returns its event.
    qint64 seedNewWedding()
    {
        // Runs the same seeding as the setup wizard, with default hooks. The event id is returned
        // even when seeding fails, because the failure is only an EXPECT.
        events::WeddingSetup setup;
        setup.brideFirstName = QStringLiteral("Jane");
        setup.brideLastName = QStringLiteral("Smith");
        setup.groomFirstName = QStringLiteral("John");
        setup.groomLastName = QStringLiteral("Jones");
        setup.weddingDate = QDate::currentDate().addDays(200);
        events::SeededWedding seeded;
        const DbResult result = events::seedWedding(*db, setup, events::SeedHooks{}, &seeded);
        EXPECT_TRUE(result) << qPrintable(result.message());
        return seeded.eventId;
    }

    frmMDI& makeWindow()
    {
        // The new window is constructed before the unique_ptr assignment destroys the earlier one.
        window = std::make_unique<frmMDI>();
        return *window;
    }

    // Returns nullptr when no QAction has that object name; the callers dereference it directly.
    QAction* action(const QString& name) const { return window->findChild<QAction*>(name); }

    // Deferred deletes are delivered first, so subwindows that were closed but not yet deleted are
    // not listed. The names come in subWindowList order.
    QStringList openChildren() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList names;
        for (QMdiSubWindow* sub : window->findChild<QMdiArea*>(QStringLiteral("mdiArea"))->subWindowList())
            names << sub->widget()->objectName();
        return names;
    }

    // The topic the help window shows; -1 while no help window is on screen.
    static int shownHelpTopic()
    {
        // Gives -1 both when no help window exists and when one exists but is hidden.
        const shell::frmHelp* help = shell::helpWindow();
        return help && help->isVisible() ? help->currentTopic() : -1;
    }
    static QString shownHelpText()
    {
        // Unlike shownHelpTopic, this reads the text even from a hidden help window; with no
        // window it gives an empty string.
        const shell::frmHelp* help = shell::helpWindow();
        return help ? help->findChild<QTextBrowser*>(QStringLiteral("txtTopic"))->toPlainText() : QString();
    }

    // Empty when the main window has no active child.
    QString activeName() const { return window->activeChild() ? window->activeChild()->objectName() : QString(); }

    // Clicks page button `button` and waits until the window it opens fills the work area, as on
    // screen; false when none did.
    bool openPage(const QString& button)
    {
        // processEvents lets the queued work from the click run before polling starts. qWaitFor
        // keeps polling until its default timeout, and the page counts as open only when the
        // active subwindow and its widget are visible and its geometry equals the viewport, that
        // is, it fills the work area.
        window->ClickSlider(button);
        QApplication::processEvents();
        const auto* area = window->findChild<QMdiArea*>(QStringLiteral("mdiArea"));
        return QTest::qWaitFor([area] {
            const QMdiSubWindow* sub = area->activeSubWindow();
            return sub && sub->isVisible() && sub->widget()->isVisible()
                && sub->geometry() == area->viewport()->rect();
        });
    }

    // Members are destroyed in reverse order: the window first, then the browser, the dialogs and
    // the connection, and the folder last, after everything that uses its database.
    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db;
    // Tests read dialogs.messages and dialogs.lastText to see what the window would have shown the
    // user.
    platform::ScriptedDialogs dialogs;
    platform::RecordingUrlOpener browser;
    std::unique_ptr<frmMDI> window;
};
