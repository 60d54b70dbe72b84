/*
 * Drives the report catalogue window against fixture databases: loading the list, moving between
 * entries past shaded headings, narrowing one criterion list from the choice above it, previewing
 * and printing through a preview hook, fitting the list's column, and merging names that differ
 * only in blanks. The CatalogueWindow fixture fills the host before Load, shows the window so
 * mouse clicks land on real cells, and installs a preview hook that records each previewed
 * report's name and then runs the test's own onPreview. The hook is set through a static setter,
 * so every test that sets it clears it again when done.
 */
#include "reports/frmReports.h"

#include "platform/Collation.h"
#include "platform/DialogSeam.h"
#include "platform/GridHelper.h"
#include "platform/GridHelperFit.h"
#include "platform/TextValues.h"
#include "reports/CatalogueFixture.h"
#include "reports/ExportReading.h"
#include "reports/ReportViewer.h"
#include "reports/frmPreview.h"
#include "support/RecordingHost.h"
#include "support/WeddingFixture.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Prints into a PDF file where a printer is asked for.
class PdfPrinting : public platform::ScriptedDialogs {
public:
    QString pdf;
    // Counts the request, sends the printer's output to the pdf path as a PDF file and returns
    // true, so the caller goes on as if the print dialog were accepted.
    bool print(QWidget*, QPrinter& printer) override
    {
        ++printRequests;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    }
};

class CatalogueWindow : public ::testing::Test {
protected:
    // The event and date format go into the host before Load fills the list, and the window is
    // resized and shown first because click() needs on-screen cell rectangles.
    void SetUp() override
    {
        host.eventId = fixture.eventId;
        host.dateFormat = QStringLiteral("MM/dd/yyyy");
        window.resize(1024, 720);
        window.show();
        window.Load();
        // Because the hook is installed through a static setter, TearDown resets it so that no
        // later test calls into a destroyed fixture.
        frmReports::setPreviewShow([this](frmPreview& preview) {
            previews << preview.report()->property("ReportName").toString();
            if (onPreview)
                onPreview(preview);
        });
    }
    void TearDown() override { frmReports::setPreviewShow({}); }

    // findChild returns null when no child has that object name, so a renamed widget shows up as a
    // null dereference here rather than as a failed expectation.
    template <class T> T* child(const QString& name) const { return window.findChild<T*>(name); }
    QTableWidget* list() const { return child<QTableWidget>(QStringLiteral("vsfReports")); }
    // Criterion and sort rows are separate combos named with their index, such as cboParam(0) and
    // cboSort(1).
    QComboBox* param(int i) const { return child<QComboBox>(QStringLiteral("cboParam(%1)").arg(i)); }
    QComboBox* sort(int i) const { return child<QComboBox>(QStringLiteral("cboSort(%1)").arg(i)); }
    QStringList items(QComboBox* combo) const
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
    // ASSERT_GE returns only from pick, not from the calling test. setCurrentIndex alone does not
    // emit activated, so the signal is emitted by hand, as a user's choice would emit it, to make
    // the window rebuild the lists below.
    void pick(QComboBox* combo, const QString& text)
    {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << qPrintable(text);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    void click(int row)
    {
        // visualRect is in viewport coordinates, which is why the click goes to the viewport at
        // the cell's centre.
        const QRect cell = list()->visualRect(list()->model()->index(row, grid::FirstColumn));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Members are built in declaration order, so the database fixture, host and dialogs exist
    // before the window is constructed, and the window is destroyed before any of them.
    CatalogueFixture fixture;
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
    frmReports window;
    QStringList previews;
    // Runs inside the preview hook while the preview is still open, after its name has been
    // recorded.
    std::function<void(frmPreview&)> onPreview;
};

} // namespace

TEST_F(CatalogueWindow, opensOnTheFirstEntryWithItsPanels)
{
    ASSERT_EQ(list()->rowCount(), 7);
    // Row 0 is a heading, so the window starts on row 1, the first real entry.
    EXPECT_EQ(list()->currentRow(), 1);
    EXPECT_EQ(grid::cellBrush(*list(), 0, grid::FirstColumn).style(), Qt::SolidPattern) << "headings are shaded";
    EXPECT_EQ(grid::cellBrush(*list(), 1, grid::FirstColumn).style(), Qt::NoBrush);
    // Heading rows carry form id 0 in UserRole; the shipped-catalogue loops use that value to skip
    // them.
    EXPECT_EQ(list()->item(4, grid::FirstColumn)->data(Qt::UserRole).toInt(), 0);
    EXPECT_TRUE(host.tools[QStringLiteral("btnPrint")]);
    // "Checklist - Calendar" has no criteria and no sorts.
    EXPECT_TRUE(param(0)->isHidden());
    EXPECT_FALSE(sort(0)->isEnabled());

    // Clicking the Tabular entry fills its single criterion with "*" first and then the checklist
    // names. Its first sort defaults to Date and the second is left blank.
    click(2);
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblReport(0)"))->text(), QStringLiteral("Checklist:"));
    EXPECT_EQ(items(param(0)), QStringList({"*", "Flowers", "Main"}));
    EXPECT_EQ(param(0)->currentText(), QStringLiteral("*"));
    EXPECT_EQ(sort(0)->currentText(), QStringLiteral("Date"));
    EXPECT_EQ(sort(1)->currentText(), QString());
    EXPECT_EQ(child<QLabel>(QStringLiteral("lblReportDescription"))->text(), QStringLiteral("All tasks"));
}

TEST_F(CatalogueWindow, keysAndClicksNeverLandOnAHeading)
{
    // Rows: 0 [Planning], 1 Calendar, 2 Tabular, 3 Parties, 4 [Guests], 5 Guest A, 6 Guest B.
    const struct {
        const char* name;
        int from;
        int key; // 0: a click on `to`
        int to;
        int expected;
    } cases[] = {
        {"Up from the first entry", 1, Qt::Key_Up, 0, 1},
        {"Down past a heading", 3, Qt::Key_Down, 0, 5},
        {"Up past a heading", 5, Qt::Key_Up, 0, 3},
        {"a click on a heading below", 1, 0, 4, 5},
        {"a click on a heading above", 6, 0, 4, 3},
        {"a click on the top heading", 6, 0, 0, 6},
    };
    // Each case first clicks an entry row, which must stick, so the key or click that follows
    // starts from a known row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        click(c.from);
        ASSERT_EQ(list()->currentRow(), c.from);
        if (c.key)
            QTest::keyClick(list(), Qt::Key(c.key));
        else
            click(c.to);
        // Worked cases: Down from 3 skips heading 4 and reaches 5. Up from 1 has only heading 0
        // above it, so it stays on 1. A click on heading 4 moves to the nearest entry in the
        // direction of travel (5 from above, 3 from below). A click on heading 0 has no entry
        // above it, so the current row 6 stays.
        EXPECT_EQ(list()->currentRow(), c.expected);
        // The form id the window reports must be the one stored on the row reached.
        EXPECT_EQ(window.currentFormId(), list()->item(c.expected, grid::FirstColumn)->data(Qt::UserRole).toInt());
        // What is drawn selected: the entry reached, never the heading passed.
        const QModelIndexList selected = list()->selectionModel()->selectedIndexes();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.front().row(), c.expected);
    }
}

TEST_F(CatalogueWindow, everyPickRebuildsTheListBelow)
{
    // Parties has two chained criteria: the party row (0) and the guest row (1). The guest list
    // has no "*" entry.
    click(3);
    EXPECT_EQ(param(0)->currentText(), QStringLiteral("*"));
    EXPECT_EQ(items(param(1)), QStringList({"Ann's guest", "Bob", "Cy"}));
    pick(param(0), QStringLiteral("Ann \"Nan\" O'Neil"));
    EXPECT_EQ(items(param(1)), QStringList({"Ann's guest"}));
    pick(param(0), QStringLiteral("Reception"));
    EXPECT_EQ(items(param(1)), QStringList({"Bob", "Cy"}));
    // After Reception is picked the guest combo rebuilds to Bob and Cy and shows Bob first, so the
    // criteria text joins the label words and current values as "Party Reception Guest Bob".
    EXPECT_EQ(window.composition().criteria, QStringLiteral("Party Reception Guest Bob"));
}

TEST_F(CatalogueWindow, anEntryTheLibraryCannotPrintSaysSoPlainly)
{
    // Calendar is the entry the report library cannot print: one OK message with no icon names it,
    // and the preview hook is never reached.
    click(1);
    window.PreviewReport();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::None);
    EXPECT_EQ(dialogs.messages[0].buttons, platform::MsgButtons::Ok);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("Checklist - Calendar")));
    EXPECT_TRUE(previews.isEmpty());
}

TEST_F(CatalogueWindow, tabularChecklistWithACriterionAndASortPrintsItsPages)
{
    QTemporaryDir dir;
    PdfPrinting printing;
    printing.pdf = dir.filePath(QStringLiteral("printed.pdf"));
    click(2);
    pick(param(0), QStringLiteral("Main"));
    sort(0)->setCurrentIndex(sort(0)->findText(QStringLiteral("Item")));
    // Runs while the preview is open. It checks the preview's zoom, title, page count and the
    // criteria text passed to the report, then fires the preview's own print action, which reaches
    // PdfPrinting::print.
    onPreview = [&](frmPreview& preview) {
        EXPECT_EQ(preview.viewer().zoom(), 75);
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Print Preview"));
        EXPECT_GE(preview.viewer().pageCount(), 1);
        EXPECT_EQ(preview.report()->property("Criteria").toString(), QStringLiteral("Checklist Main"));
        preview.findChild<QAction*>(QStringLiteral("miFPrint"))->trigger();
    };
    window.PreviewReport();
    // Messages and print requests are read from this PdfPrinting instance, not from the fixture's
    // dialogs.
    EXPECT_TRUE(printing.messages.empty()) << qPrintable(printing.lastText());
    ASSERT_EQ(previews, QStringList{QStringLiteral("Checklist - Tabular")});
    EXPECT_EQ(printing.printRequests, 1);
    // Only tasks of the Main checklist may appear in the printed text. Tasks of another checklist
    // must be absent.
    const QString text = pdfText(printing.pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Book the hall")));
    EXPECT_TRUE(text.contains(QStringLiteral("Send invitations")));
    EXPECT_FALSE(text.contains(QStringLiteral("Order roses"))) << "another checklist's task";
    EXPECT_FALSE(text.contains(QStringLiteral("Not ours")));
}

TEST(EmptyCatalogue, saysSoAndPreviewsNothing)
{
    CatalogueFixture fixture;
    // The catalogue table is emptied before the window exists, so Load finds nothing to list.
    fixture.exec("DELETE FROM ReportForms");
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
    frmReports window;
    window.Load();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("The report catalogue holds no report."));
    EXPECT_EQ(window.findChild<QTableWidget*>(QStringLiteral("vsfReports"))->rowCount(), 0);
    // Previewing with no entry selected must not add a second message.
    window.PreviewReport();
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST(ShippedCatalogue, everyEntryPreviewsWithItsDefaultsEachCriterionAndEachSort)
{
    // The guest reports print the small wedding (event 1), its travellers too; the checklist report
    // a task of it; the budget reports a category priced by one chosen professional (only one kind
    // of category, so "Actual Worksheets" makes one report and shows no message).
    WeddingFixture wedding;
    wedding.addTravel();
    ASSERT_TRUE(wedding.db().execScript(QStringLiteral(
        "INSERT INTO CheckLists (CheckListID, EventID, CheckListName) VALUES (1, 1, 'Main');"
        "INSERT INTO CheckListItems (CheckListID, Item, \"Date\", AssignedTo) VALUES (1, 'Book the hall', '2027-02-01', 'Bride');"
        "INSERT INTO SPCategories (CategoryID, EventID, Category, VendorRequired) VALUES (1, 1, 'Flowers', -1);"
        "INSERT INTO Vendors (VendorID, CategoryID, WorksheetType, CompanyName, Selected, Deposit, DepositDue) "
        "VALUES (1, 1, 0, 'Flowers', 0, NULL, NULL), (2, 1, 2, 'Bloom', -1, 1000000, '2027-01-10');"
        "INSERT INTO Items (VendorID, Item, Price, Qty, Tax) VALUES (1, 'Bouquet', 3000000, 1, 0), (2, 'Bouquet', 1000000, 1, -1)")));
    RecordingHost host;
    host.eventId = 1;
    host.dateFormat = QStringLiteral("MM/dd/yyyy");
    platform::ScriptedDialogs dialogs;
    // The one preview expected to find no rows. Its trace follows the "name, row index, item" form
    // built below: the party row (0) set to Farewell.
    static constexpr const char* NothingToPrint = "Guest Travel Summary, 0 Farewell";
    QStringList shown;
    QString trace;
    // The hook checks each preview's page count against the trace that started it: zero pages for
    // the expected empty case, at least one for all others.
    frmReports::setPreviewShow([&](frmPreview& preview) {
        shown << preview.report()->property("ReportName").toString();
        if (trace == QLatin1String(NothingToPrint))
            EXPECT_EQ(preview.viewer().pageCount(), 0);
        else
            EXPECT_GE(preview.viewer().pageCount(), 1) << qPrintable(trace);
    });
    frmReports window;
    window.Load();
    auto* list = window.findChild<QTableWidget*>(QStringLiteral("vsfReports"));
    const auto combo = [&](const char* name, int i) { return window.findChild<QComboBox*>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i)); };
    // Counts PreviewReport calls. Every call, the empty one included, must reach the hook, so the
    // count is compared with shown at the end.
    int expected = 0;
    QStringList entries;
    // The travel summary of a party nobody travels to says so and previews no page.
    int nothingToPrint = 0;
    const auto preview = [&](const QString& what) {
        trace = what;
        const qsizetype before = dialogs.messages.size();
        window.PreviewReport();
        ++expected;
        if (what == QLatin1String(NothingToPrint)) {
            ++nothingToPrint;
            ASSERT_EQ(dialogs.messages.size(), before + 1) << qPrintable(what);
            EXPECT_EQ(dialogs.lastText(), QStringLiteral("Nothing to print!"));
            // The expected message is removed so that the final check for no messages covers only
            // unexpected ones.
            dialogs.messages.pop_back();
            return;
        }
        EXPECT_EQ(dialogs.messages.size(), before) << qPrintable(what + QStringLiteral(": ") + dialogs.lastText());
    };
    // Heading rows (form id 0) are skipped. setCurrentCell selects each entry without a mouse,
    // since this window is never shown.
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->item(row, grid::FirstColumn)->data(Qt::UserRole).toInt() == 0)
            continue;
        list->setCurrentCell(row, grid::FirstColumn);
        const QString name = list->item(row, grid::FirstColumn)->text();
        entries << name;
        preview(name + QStringLiteral(", defaults"));
        // Only the criterion rows the entry uses are visible, so hidden rows are skipped.
        for (int i = 0; i < frmReports::ParamRows; ++i) {
            QComboBox* param = combo("cboParam", i);
            if (param->isHidden())
                continue;
            // Each choice of the row on its own, the rows above left at their defaults.
            for (int item = 0; item < param->count(); ++item) {
                if (param->itemText(item) == QLatin1String("*"))
                    continue;
                param->setCurrentIndex(item);
                emit param->activated(item);
                preview(QStringLiteral("%1, %2 %3").arg(name, QString::number(i), param->itemText(item)));
            }
            // Each row goes back to "*" before the next row is tried, so every choice is previewed
            // with the other rows at their defaults. A row without "*" keeps its last item.
            const int wild = param->findText(QStringLiteral("*"));
            if (wild >= 0) {
                param->setCurrentIndex(wild);
                emit param->activated(wild);
            }
        }
        QComboBox* firstSort = combo("cboSort", 0);
        // Tasks always come in date and time order: no sort is offered.
        if (name == QLatin1String("Checklist - Tabular")) {
            EXPECT_TRUE(firstSort->count() == 0 && !firstSort->isEnabled());
        }
        // Each choice of the first sort is previewed in turn. setCurrentIndex is used without
        // emitting activated.
        for (int choice = 0; choice < firstSort->count(); ++choice) {
            firstSort->setCurrentIndex(choice);
            preview(name + QStringLiteral(", sorted by ") + firstSort->currentText());
        }
    }
    // No fixture TearDown runs here, so the static hook is cleared by hand before the captured
    // locals go out of scope.
    frmReports::setPreviewShow({});
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    for (const char* guestReport : {"Guest List - with notes", "Guest List - without notes", "RSVPs - One-line", "RSVPs - Detailed",
                                    "Guest Menu Selections", "Party Statistics", "Guest Arrival Information",
                                    "Guest Departure Information", "Guest Hotel Information", "Guest Travel Summary",
                                    "Table Assignments By Table", "Table Assignments By Guest"})
        EXPECT_TRUE(entries.contains(QLatin1String(guestReport))) << guestReport;
    EXPECT_EQ(shown.size(), expected);
    // The empty travel summary must occur exactly once across all combinations tried.
    EXPECT_EQ(nothingToPrint, 1);
}

TEST(ShippedCatalogue, theCategoriesOfferedAreThoseOfThePartyAbove)
{
    WeddingFixture wedding;
    RecordingHost host;
    host.eventId = 1;
    platform::ScriptedDialogs dialogs;
    frmReports window;
    window.Load();
    auto* list = window.findChild<QTableWidget*>(QStringLiteral("vsfReports"));
    for (int row = 0; row < list->rowCount(); ++row)
        if (list->item(row, grid::FirstColumn)->text() == QLatin1String("RSVPs - Detailed"))
            list->setCurrentCell(row, grid::FirstColumn);
    auto* party = window.findChild<QComboBox*>(QStringLiteral("cboParam(0)"));
    auto* category = window.findChild<QComboBox*>(QStringLiteral("cboParam(1)"));
    const auto items = [](QComboBox* combo) {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    };
    // With every party allowed, both categories are offered. Choosing Brunch narrows the list to
    // the only category with a family at that party.
    EXPECT_EQ(items(party), QStringList({"*", "Brunch", "Dinner", "Farewell"}));
    EXPECT_EQ(items(category), QStringList({"*", "Family", WeddingFixture::dixonCategory()}));
    party->setCurrentIndex(party->findText(QStringLiteral("Brunch")));
    emit party->activated(party->currentIndex());
    EXPECT_EQ(items(category), QStringList({"*", "Family"}));
    category->setCurrentIndex(category->findText(QStringLiteral("Family")));
    // The criteria text joins each row's label word with its value: party Brunch, category Family.
    EXPECT_EQ(window.composition().criteria, QStringLiteral("Party Brunch Category Family"));
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
}

// What measuring every entry gives (the header is hidden, so only the entries count).
int widestEntry(const QTableWidget& list)
{
    // QTableView redeclares sizeHintForColumn as protected. Calling it through the
    // QAbstractItemView base, where it is public, still dispatches to the table's override.
    return static_cast<const QAbstractItemView&>(list).sizeHintForColumn(grid::FirstColumn);
}

TEST_F(CatalogueWindow, aShortListIsAsWideAsMeasuringEveryEntryMakesIt)
{
    // This fixture's list has 7 rows, within the short-list size this test covers.
    ASSERT_LE(list()->rowCount(), 16);
    EXPECT_EQ(grid::fittedWidth(*list(), grid::FirstColumn), widestEntry(*list()));
    // The column may be wider than the measure, but never narrower.
    EXPECT_GE(list()->columnWidth(grid::FirstColumn), widestEntry(*list()));
}

TEST(ShippedCatalogue, theListIsWideEnoughForItsWidestEntry)
{
    WeddingFixture wedding;
    RecordingHost host;
    host.eventId = 1;
    platform::ScriptedDialogs dialogs;
    frmReports window;
    window.resize(1024, 720);
    window.show();
    window.Load();
    auto* list = window.findChild<QTableWidget*>(QStringLiteral("vsfReports"));
    // Even with more rows than the short-list case, the fitted width must equal the measure taken
    // over every row.
    ASSERT_GT(list->rowCount(), 16); // more entries than the fitting measures
    EXPECT_EQ(grid::fittedWidth(*list, grid::FirstColumn), widestEntry(*list));
    EXPECT_GE(list->columnWidth(grid::FirstColumn), widestEntry(*list));
}

// Categories and parties stored with a tab, two blanks or a wide space beside one stored plainly:
// each list shows each once as names show, and the one chosen finds the families of all.
TEST(ShippedCatalogue, namesThatReadTheSameAreOneEntryThatFindsAllTheirRows)
{
    WeddingFixture wedding;
    CDBConnection& db = wedding.db();
    const auto run = [&db](const QString& sql) { ASSERT_TRUE(db.exec(sql)); };
    // These updates make stored names that differ only in their blanks from names stored plainly.
    run(QStringLiteral("UPDATE GroupIDs SET Category = 'Work  friends' WHERE Category = 'Family'"));
    run(QStringLiteral("UPDATE GroupIDs SET Category = 'Work' || char(9) || 'friends' WHERE Category = ''"));
    run(QStringLiteral("UPDATE GroupIDs SET Category = char(12288) WHERE Category IS NULL"));
    run(QStringLiteral("UPDATE Parties SET PartyName = 'Rehearsal' || char(9) || char(9) || 'Dinner' WHERE PartyName = 'Dinner'"));
    RecordingHost host;
    host.eventId = 1;
    platform::ScriptedDialogs dialogs;
    frmReports window;
    window.Load();
    auto* list = window.findChild<QTableWidget*>(QStringLiteral("vsfReports"));
    for (int row = 0; row < list->rowCount(); ++row)
        if (list->item(row, grid::FirstColumn)->text() == QLatin1String("RSVPs - Detailed"))
            list->setCurrentCell(row, grid::FirstColumn);
    auto* party = window.findChild<QComboBox*>(QStringLiteral("cboParam(0)"));
    auto* category = window.findChild<QComboBox*>(QStringLiteral("cboParam(1)"));
    const auto items = [](QComboBox* combo) {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    };
    // The tabs between the party's words show as one blank.
    EXPECT_EQ(items(party), QStringList({"*", "Brunch", "Farewell", "Rehearsal Dinner"}));
    party->setCurrentIndex(party->findText(QStringLiteral("Rehearsal Dinner")));
    emit party->activated(party->currentIndex());
    const QStringList categories = items(category);
    // Both stored forms of the category collapse to one entry, and every entry equals its
    // single-blanked form.
    EXPECT_EQ(categories.count(QStringLiteral("Work friends")), 1) << qPrintable(categories.join(u'|'));
    for (const QString& text : categories)
        EXPECT_EQ(text, text::singleBlanked(text));
    category->setCurrentIndex(category->findText(QStringLiteral("Work friends")));
    const reports::Composition chosen = window.composition();
    EXPECT_EQ(chosen.criteria, QStringLiteral("Party Rehearsal Dinner Category Work friends"));
    // The condition chosen finds the families of both categories.
    ASSERT_EQ(chosen.conditions.size(), 2);
    const reportlib::contract::Condition& condition = chosen.conditions.at(1);
    // The chosen value is bound as :c and the trimmed field text is pasted into the query. The
    // collation clause is chosen from the value and the field's last character, so the one
    // condition matches both stored spellings: 2 rows.
    SqlParams params{{QStringLiteral(":c"), condition.value}};
    const QString field = condition.field.trimmed();
    EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM GroupIDs WHERE ") + field
                       + QStringLiteral(" :c") + platform::textCollationFor(condition.value, field.right(1)), params).toInt(), 2)
        << qPrintable(field);
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
}
