/*
 * Tests the print preview dialog as it runs a report it takes ownership of. RunReport returns
 * whether the run succeeded, and its second argument selects an EnvelopeSetup row by id; the
 * envelope test fills ids 1 to 3. Reports are either FakeReport pages or library reports made by
 * name, and ScriptedDialogs records messages and print requests instead of showing them. A
 * zero-delay timer acts inside a run only if the run processes events. The cases cover cancelling
 * or closing during a run, cancelling after it, failed runs, view toggles, envelope paper, printer
 * fallbacks and failed print jobs.
 */
#include "reports/frmPreview.h"

#include "platform/DialogSeam.h"
#include "reports/CatalogueFixture.h"
#include "reports/FakeReport.h"
#include "platform/PrinterSeam.h"
#include "reports/ReportLoader.h"
#include "reports/ReportViewer.h"

#include <QAction>
#include <QApplication>
#include <QPageSize>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

std::unique_ptr<FakeReport> threePages()
{
    // Three pages of one line each, for tests where the content does not matter.
    return std::make_unique<FakeReport>(QList<FakeReport::PageLines>{{{"one"}}, {{"two"}}, {{"three"}}});
}

QAction* action(const frmPreview& preview, const char* name)
{
    // Finds a preview action by its object name.
    return preview.findChild<QAction*>(QString::fromLatin1(name));
}

} // namespace

namespace {

// A report of the library, made by name as the catalogue makes it.
std::unique_ptr<QObject> libraryReport(const CatalogueFixture& fixture, const QString& name)
{
    // Uses EXPECT rather than ASSERT, because gtest's ASSERT macros work only in functions
    // returning void. Every failure here returns null or a report that is not fully set up.
    QString error;
    auto factory = reports::ReportLibrary::instance().newFactory(&error);
    EXPECT_TRUE(factory) << qPrintable(error);
    if (!factory)
        return nullptr;
    auto report = reports::getNewReport(*factory, name);
    EXPECT_TRUE(report) << qPrintable(name);
    if (report) {
        // The report finds its database through ConnectionString, set to the fixture's database
        // path.
        EXPECT_EQ(reports::setReportProperty(report.get(), QStringLiteral("ConnectionString"), fixture.folder().databasePath()), QString());
        EXPECT_EQ(reports::setReportProperty(report.get(), QStringLiteral("ReportName"), name), QString());
    }
    return report;
}

} // namespace

TEST(frmPreview, cancelStopsALibraryReportWhileItRuns)
{
    CatalogueFixture fixture;
    // 3000 tasks make the checklist long enough that its run processes events partway through.
    fixture.addTasks(3000);
    int wholeRun = 0;
    {
        // A full run in its own scope, to count the pages of an uncancelled run for the comparison
        // at the end.
        auto whole = libraryReport(fixture, QStringLiteral("Checklist - Tabular"));
        ASSERT_TRUE(whole);
        ASSERT_EQ(reports::runReport(*whole), QString());
        wholeRun = reports::pageCount(*whole);
    }
    platform::ScriptedDialogs dialogs;
    frmPreview preview;
    auto report = libraryReport(fixture, QStringLiteral("Checklist - Tabular"));
    ASSERT_TRUE(report);
    // The first events processed are those of the report's progress, in the middle of the run.
    bool shownWhileRunning = false;
    bool menusRefused = false;
    bool pointerIsArrow = false;
    // The timer fires at the first event processing, which this test expects to happen inside
    // RunReport while the report reports its progress.
    QTimer::singleShot(0, &preview, [&] {
        shownWhileRunning = preview.isVisible() && preview.isRunning();
        // The busy cursor is an arrow with an hourglass, so Cancel can still be clicked.
        pointerIsArrow = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        menusRefused = !action(preview, "miFPDFExport")->isEnabled() && !preview.findChild<QToolButton*>(QStringLiteral("cmdPrint"))->isEnabled();
        preview.findChild<QToolButton*>(QStringLiteral("cmdCancel"))->click();
    });
    // A cancelled run returns false.
    EXPECT_FALSE(preview.RunReport(std::move(report), 0));
    EXPECT_TRUE(shownWhileRunning);
    EXPECT_TRUE(menusRefused) << "nothing but Cancel acts on a report still running";
    EXPECT_TRUE(pointerIsArrow) << "the pointer can reach Cancel";
    // The override cursor set for the run is removed once it ends.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Report Canceled")});
    EXPECT_FALSE(preview.isVisible());
    // The cancelled report stays with the preview, holding the pages made so far.
    ASSERT_TRUE(preview.report());
    EXPECT_GE(reports::pageCount(*preview.report()), 1);
    // A run stopped early must have fewer than a quarter of the full run's pages.
    EXPECT_LT(reports::pageCount(*preview.report()) * 4, wholeRun) << "the run ended early, not after its last page";
}

TEST(frmPreview, closingTheWindowWhileTheReportRunsStopsItQuietly)
{
    platform::ScriptedDialogs dialogs;
    frmPreview preview;
    auto report = threePages();
    // A run that would not end by itself, so the stop seen below can only come from closing the
    // window.
    report->runRounds = 1000000;
    FakeReport* running = report.get();
    QTimer::singleShot(0, &preview, [&preview] { preview.close(); });
    EXPECT_FALSE(preview.RunReport(std::move(report), 0));
    EXPECT_TRUE(running->stopped);
    // Stopping by closing shows no message, unlike Cancel.
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(preview.isVisible());
}

TEST(frmPreview, aShortLibraryRunShowsNothingUntilItIsDoneAndListsNoContents)
{
    CatalogueFixture fixture;
    platform::ScriptedDialogs dialogs;
    frmPreview preview;
    bool shownEarly = false;
    QTimer::singleShot(0, &preview, [&] { shownEarly = true; });
    ASSERT_TRUE(preview.RunReport(libraryReport(fixture, QStringLiteral("Checklist - Tabular")), 0));
    // A short run finishes before any event is processed, so the timer has not fired when
    // RunReport returns.
    EXPECT_FALSE(shownEarly) << "no events are processed in a run of a few rows";
    // A successful run does not show the preview; the caller shows it.
    EXPECT_FALSE(preview.isVisible());
    EXPECT_GE(preview.viewer().pageCount(), 1);
    // The checklist keeps no table of contents: the tree is empty and hidden, its tick off.
    EXPECT_EQ(preview.findChild<QTreeWidget*>(QStringLiteral("tvwContents"))->topLevelItemCount(), 0);
    EXPECT_FALSE(action(preview, "miVTOC")->isChecked());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(frmPreview, cancelAfterTheRunClosesThePreview)
{
    platform::ScriptedDialogs dialogs;
    frmPreview preview;
    ASSERT_TRUE(preview.RunReport(threePages(), 0));
    preview.show();
    preview.findChild<QToolButton*>(QStringLiteral("cmdCancel"))->click();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Report Canceled"));
    EXPECT_FALSE(preview.isVisible());
    // Cancel closes the dialog as rejected.
    EXPECT_EQ(preview.result(), QDialog::Rejected);
}

TEST(frmPreview, aFailedRunSaysWhyAndOpensNothing)
{
    platform::ScriptedDialogs dialogs;
    frmPreview preview;
    auto report = threePages();
    report->failure = QStringLiteral("No such column: Nope");
    EXPECT_FALSE(preview.RunReport(std::move(report), 0));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The engine's text comes after a fixed prefix, with an exclamation icon.
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("An unexpected error has occurred:\nNo such column: Nope"));
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Exclamation);
    // After a failed run the preview keeps no report.
    EXPECT_EQ(preview.report(), nullptr);
}

TEST(frmPreview, zoomCaptionContentsAndViewTicks)
{
    platform::ScriptedDialogs dialogs;
    frmPreview preview;
    auto report = threePages();
    // Entries split on the backslash, so Smith and Jones nest under one Guests node and Totals
    // stands alone: two top-level items.
    report->setContents({QVariantMap{{"entry", "Guests\\Smith"}, {"page", 0}}, QVariantMap{{"entry", "Guests\\Jones"}, {"page", 2}},
                         QVariantMap{{"entry", "Totals"}, {"page", 1}}});
    ASSERT_TRUE(preview.RunReport(std::move(report), 0));
    preview.show();
    EXPECT_EQ(preview.viewer().zoom(), 75);
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Print Preview"));
    EXPECT_EQ(preview.viewer().pageCount(), 3);

    auto* contents = preview.findChild<QTreeWidget*>(QStringLiteral("tvwContents"));
    ASSERT_EQ(contents->topLevelItemCount(), 2);
    QTreeWidgetItem* guests = contents->topLevelItem(0);
    ASSERT_EQ(guests->childCount(), 2);
    EXPECT_EQ(guests->child(1)->text(0), QStringLiteral("Jones"));
    const QRect jones = contents->visualItemRect(guests->child(1));
    // Clicking Jones goes to its entry's page, 2.
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, jones.center());
    EXPECT_EQ(preview.viewer().currentPage(), 2);

    QAction* toolbar = action(preview, "miVToolbar");
    QAction* toc = action(preview, "miVTOC");
    EXPECT_TRUE(toolbar->isChecked());
    EXPECT_TRUE(toc->isChecked());
    toolbar->trigger();
    // The toolbar and contents ticks each toggle their panel; switching the toolbar back on shows
    // it again.
    toc->trigger();
    EXPECT_FALSE(toolbar->isChecked());
    EXPECT_FALSE(preview.viewer().toolBar()->isVisible());
    EXPECT_FALSE(contents->isVisible());
    toolbar->trigger();
    EXPECT_TRUE(toolbar->isChecked());
    EXPECT_TRUE(preview.viewer().toolBar()->isVisible());
}

TEST(frmPreview, envelopePaper)
{
    CatalogueFixture fixture;
    // Rows 1 and 3 use paper code 20 and sizes 5940 by 13680. Row 2 uses code 256 with 2880 by
    // 8640. Row 3 names a printer that the fake printers do not list.
    fixture.exec("INSERT INTO Parties (PartyID, EventID, PartyName) VALUES (1, 7, 'Wedding');"
                 "INSERT INTO EnvelopeSetup (EnvelopeID, PartyID, EnvelopeTypeID, PaperSize, PaperBin, Height, Width, "
                 "Orientation, PrinterName) VALUES (1, 1, 1, 20, 5, 5940, 13680, 1, ''),"
                 " (2, 1, 2, 256, 7, 2880, 8640, 1, ''), (3, 1, 3, 20, 7, 5940, 13680, 1, 'Gone Printer')");
    // Only "Office" exists, and it is the default.
    platform::FakePrinters printers;
    printers.names = {QStringLiteral("Office")};
    printers.defaultName = QStringLiteral("Office");

    {
        SCOPED_TRACE("code 20: an envelope No. 10 from the envelope bin, landscape");
        platform::ScriptedDialogs dialogs;
        frmPreview preview;
        ASSERT_TRUE(preview.RunReport(threePages(), 1));
        EXPECT_EQ(preview.printer().pageLayout().pageSize().id(), QPageSize::Envelope10);
        EXPECT_EQ(preview.printer().pageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_EQ(preview.printer().paperSource(), QPrinter::Envelope);
        EXPECT_TRUE(dialogs.messages.empty());
    }
    {
        SCOPED_TRACE("code 256: the piece's own size");
        platform::ScriptedDialogs dialogs;
        frmPreview preview;
        ASSERT_TRUE(preview.RunReport(threePages(), 2));
        const QSizeF size = preview.printer().pageLayout().pageSize().size(QPageSize::Point);
        // The sizes are in twentieths of a point: 2880 / 20 = 144 and 8640 / 20 = 432.
        EXPECT_NEAR(size.width(), 144, 0.5);
        EXPECT_NEAR(size.height(), 432, 0.5);
        EXPECT_EQ(preview.printer().pageLayout().orientation(), QPageLayout::Landscape);
    }
    {
        SCOPED_TRACE("a printer that has gone: one message, the name forgotten, the default used");
        platform::ScriptedDialogs dialogs;
        frmPreview preview;
        ASSERT_TRUE(preview.RunReport(threePages(), 3));
        EXPECT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("Gone Printer")));
        // The missing printer's name is cleared in the database, so it is not reported again.
        EXPECT_EQ(fixture.db().value(QStringLiteral("SELECT PrinterName FROM EnvelopeSetup WHERE EnvelopeID = 3")).toString(),
                  QString());
    }
    {
        SCOPED_TRACE("neither the piece's printer nor the default: stop after saying so");
        printers.defaultName = QStringLiteral("Also Gone");
        // Case 3 cleared the name, so it is put back to make the piece's printer missing again,
        // now with no default to fall back on.
        fixture.exec("UPDATE EnvelopeSetup SET PrinterName = 'Gone Printer' WHERE EnvelopeID = 3");
        platform::ScriptedDialogs dialogs;
        frmPreview preview;
        EXPECT_FALSE(preview.RunReport(threePages(), 3));
        // One message for each missing printer.
        EXPECT_EQ(dialogs.messages.size(), 2u);
    }
}

// A print job the printer refuses asks the user to check the printer, whatever the engine said.
TEST(frmPreview, aFailedPrintJobAsksToCheckThatThePrinterIsOnLine)
{
    platform::ScriptedDialogs dialogs;
    frmPreview preview;
    ASSERT_TRUE(preview.RunReport(threePages(), 0));
    QTemporaryDir dir;
    preview.printer().setOutputFormat(QPrinter::PdfFormat);
    // A folder that does not exist, so the PDF print job fails.
    preview.printer().setOutputFileName(dir.filePath(QStringLiteral("no such folder/out.pdf")));
    // The print dialog accepts once.
    dialogs.printAnswers = {true};
    action(preview, "miFPrint")->trigger();
    EXPECT_EQ(dialogs.printRequests, 1);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("An error has occurred while printing.  Make sure that the printer is on-line.")});
}

// The viewer's own Print tool goes through the one print job: the dialog is told the report's
// paper, Letter turned for a landscape report, as the preview's dialog is.
TEST(ReportViewer, itsPrintToolTellsTheDialogTheReportsPaper)
{
    class PaperSeen : public platform::ScriptedDialogs {
    public:
        QPageLayout seen;
        // Records the layout the dialog is given and declines, so nothing is printed.
        bool print(QWidget*, QPrinter& printer) override
        {
            seen = printer.pageLayout();
            return false;
        }
    };
    PaperSeen dialogs;
    FakeReport report(FakeReport::numberedPages(2));
    // 792 by 612 points is Letter (612 by 792) turned on its side.
    report.pageSize = QSizeF(792, 612);
    reports::ReportPreview preview;
    ASSERT_EQ(preview.viewer().setReport(&report), QString());
    preview.viewer().findChild<QToolButton*>(QStringLiteral("cmdPrint"))->click();
    EXPECT_TRUE(dialogs.seen.pageSize().isEquivalentTo(QPageSize(QPageSize::Letter))) << qPrintable(dialogs.seen.pageSize().name());
    EXPECT_EQ(dialogs.seen.orientation(), QPageLayout::Landscape);
    // Detaches the report from the viewer before the locals are destroyed.
    preview.viewer().setReport(nullptr);
}
