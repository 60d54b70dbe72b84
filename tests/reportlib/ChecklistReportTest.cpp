/*
 * Checks the checklist report end to end. Each test fills a ChecklistFixture database and sets the
 * report's properties through setPropertyByName the way the catalogue does. It then runs
 * rptChecklist and reads the laid-out pages, or the PDF written from them. Run must come before
 * pageModel, pageCount or writePdf have anything to show. A refused condition or sort makes Run
 * return its message and leave no pages. Further tests cover the catalogue held by reportEntries,
 * the Report factory, the frame printed on every page, and how property names and values are
 * checked.
 */
#include "platform/TextMeasure.h"
#include "reportlib/ChecklistFixture.h"
#include "reportlib/EngineFixture.h"
#include "reportlib/LayoutEngine.h"
#include "reportlib/PdfText.h"
#include "reportlib/layouts/LayoutTable.h"
#include "reportlib/ReportContract.h"
#include "reportlib/layouts/rptChecklist.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

using namespace reportlib;
using reportlib::contract::setPropertyByName;
using platform::textWidth;

namespace {

// Sets the properties the catalogue sets, in its order.
void setCatalogueProperties(QObject& report, const QString& connection, const QVariant& where = {})
{
    // Each pair is set in turn. SQLWhere takes the caller's conditions, and its empty default
    // applies no filter. SQLOrderBy is set to null here, and one refusal case later overrides it
    // with SQL text.
    const std::pair<const char*, QVariant> properties[] = {
        {"EventID", 1},
        {"TimeFormat", QStringLiteral("h:nn AP")},
        {"DateFormat", QStringLiteral("mm/dd/yyyy")},
        {"Title", QStringLiteral("Anna & Ben")},
        {"ConnectionString", connection},
        {"SQLWhere", where},
        {"SQLOrderBy", QVariant()},
        {"Criteria", QString()},
        {"ReportName", QStringLiteral("Checklist - Tabular")},
    };
    // An empty returned string means the property was taken. On failure the streamed name says
    // which one, and the ASSERT returns only from this helper, not from the calling test.
    for (const auto& [name, value] : properties)
        ASSERT_EQ(setPropertyByName(&report, QString::fromLatin1(name), value), QString()) << name;
}

using enginetest::allTexts;

} // namespace

// Five tasks are added out of order: one with no date, one with a date but no time, and three
// times on one date. The test checks their order, each column's formatting, the tick boxes, the
// column geometry and the header captions.
TEST(ChecklistReport, listsTasksInDateAndTimeOrderWithThePartsColumns)
{
    ChecklistFixture fixture;
    const qint64 list = fixture.addChecklist("Twelve months before");
    fixture.addTask(list, "Book the band", "2027-03-02", "14:30:00", "Groom", true);
    fixture.addTask(list, "Order flowers", "2027-03-02", "", "Bride");
    fixture.addTask(list, "Choose rings", "2027-03-01", "09:00:00");
    fixture.addTask(list, "Think about music", "", "", "Both");
    fixture.addTask(list, "Tasting", "2027-03-02", "10:00:00", "Both");

    rptChecklist report;
    setCatalogueProperties(report, fixture.connectionString());
    ASSERT_EQ(report.Run(), QString());
    // Five rows of 300 twips below the header fit on one page.
    ASSERT_EQ(report.pageCount(), 1);
    const Page& page = report.pageModel().pages[0];

    // A task without a date first; on one date the untimed task before the timed ones.
    EXPECT_EQ(page.textsOf("txtItem"),
              (QStringList{"Think about music", "Choose rings", "Order flowers", "Tasting", "Book the band"}));
    // Dates print as month/day/year without leading zeros, converted from the stored text such as
    // 2027-03-01. The undated task prints an empty text.
    EXPECT_EQ(page.textsOf("txtDate"), (QStringList{"", "3/1/2027", "3/2/2027", "3/2/2027", "3/2/2027"}));
    // With the catalogue's h:nn AP format, 14:30:00 prints as 2:30 PM and 09:00:00 as 9:00 AM.
    EXPECT_EQ(page.textsOf("txtTime"), (QStringList{"", "9:00 AM", "", "10:00 AM", "2:30 PM"}));
    EXPECT_EQ(page.textsOf("txtAssignedTo"), (QStringList{"Both", "", "Bride", "Both", "Groom"}));
    std::vector<bool> ticked;
    // Each chkDone item carries the task's done flag in checked. Only "Book the band" was added as
    // done, and it sorts last.
    for (const PageItem* box : page.itemsOf("chkDone"))
        ticked.push_back(box->checked);
    EXPECT_EQ(ticked, (std::vector<bool>{false, false, false, false, true}));

    // Left to right as the layout gives them, each a row of 300 twips below the 2055 twips header.
    struct Column { const char* control; double left; double width; };
    // Lefts are offsets from the left margin, so the page item adds the 720-twip (half-inch)
    // margin; txtItem prints at 720 + 810 = 1530 twips.
    const Column columns[] = {{"chkDone", 360, 360}, {"txtItem", 810, 5820}, {"txtDate", 6750, 1080},
                              {"txtTime", 7830, 1080}, {"txtAssignedTo", 8910, 1800}};
    for (const Column& column : columns) {
        SCOPED_TRACE(column.control);
        const auto items = page.itemsOf(column.control);
        ASSERT_EQ(items.size(), 5u);
        EXPECT_DOUBLE_EQ(items[0]->rect.left.toTwips(), 720 + column.left);
        EXPECT_DOUBLE_EQ(items[0]->rect.width.toTwips(), column.width);
        // The first row's top is the 720 top margin, plus the 2055 header, plus 15 for the
        // control's place inside its row, giving 2790. The second row adds one 300-twip row
        // height, giving 3090.
        EXPECT_DOUBLE_EQ(items[0]->rect.top.toTwips(), 720 + 2055 + 15);
        EXPECT_DOUBLE_EQ(items[1]->rect.top.toTwips(), 720 + 2055 + 300 + 15);
    }
    // value(0) gives an empty string where a label did not print, so a missing caption fails the
    // comparison rather than indexing past the end.
    const QStringList captions = {page.textsOf("lblDone").value(0), page.textsOf("lblItem").value(0), page.textsOf("lblDate").value(0),
                                  page.textsOf("lblTime").value(0), page.textsOf("lblAssignedTo").value(0)};
    EXPECT_EQ(captions, (QStringList{"Done", "Item", "Date", "Time", "Assigned To"}));
}

// Two checklists hold one task each. With no SQLWhere both print, in date order.
TEST(ChecklistReport, withoutCriteriaListsEveryChecklist)
{
    ChecklistFixture fixture;
    fixture.addTask(fixture.addChecklist("Before"), "First", "2027-01-01", "");
    fixture.addTask(fixture.addChecklist("After"), "Second", "2027-01-02", "");
    rptChecklist report;
    setCatalogueProperties(report, fixture.connectionString());
    ASSERT_EQ(report.Run(), QString());
    EXPECT_EQ(allTexts(report, "txtItem"), (QStringList{"First", "Second"}));
}

// Conditions are built with contract::criteriaValue and passed as SQLWhere. Each case runs a fresh
// report over the same three tasks.
TEST(ChecklistReport, conditionsArriveAsDataAndEveryValueIsBound)
{
    ChecklistFixture fixture;
    const qint64 before = fixture.addChecklist("Before");
    const qint64 after = fixture.addChecklist("After");
    fixture.addTask(before, "First", "2027-01-01", "", "Bride");
    fixture.addTask(after, "Second", "2027-01-02", "", "Groom");
    fixture.addTask(after, "Third", "2027-01-03", "", "Bride");

    struct Case {
        const char* what;
        QList<contract::Condition> conditions;
        QStringList items;
    };
    // The last case carries quotes and an OR inside a value. Compared as a plain value it equals
    // no AssignedTo, so nothing prints.
    const Case cases[] = {
        {"one checklist", {{"CheckLists.CheckListID =", after}}, {"Second", "Third"}},
        {"two conditions joined", {{"CheckLists.CheckListID =", after}, {"CheckListItems.AssignedTo =", "Bride"}}, {"Third"}},
        {"a text compares without regard to case", {{"CheckListItems.AssignedTo =", "bride"}}, {"First", "Third"}},
        {"a date is bound as the stored text", {{"CheckListItems.[Date] >=", QDate(2027, 1, 2)}}, {"Second", "Third"}},
        {"quotes in a value stay a value", {{"CheckListItems.AssignedTo =", "Bride\" OR \"1\"=\"1"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rptChecklist report;
        setCatalogueProperties(report, fixture.connectionString(), contract::criteriaValue(c.conditions));
        ASSERT_EQ(report.Run(), QString());
        EXPECT_EQ(allTexts(report, "txtItem"), c.items);
        // "Bride" is a value in several cases, so finding it in source() would mean a value was
        // written into the query text instead of being bound.
        EXPECT_FALSE(report.source().contains("Bride")) << qPrintable(report.source());
    }
}

// Each refused case must make Run return exactly its message and print no pages.
TEST(ChecklistReport, conditionsThatAreNotCatalogueFieldsAreRefused)
{
    ChecklistFixture fixture;
    struct Case {
        const char* what;
        QVariant where;
        const char* message;
    };
    // A plain string in SQLWhere is refused as SQL text. A criteriaValue entry whose field is not
    // a catalogue field with its comparison is refused by name, including a known field given
    // without its operator.
    const Case cases[] = {
        {"SQL text", QStringLiteral(" Where CheckLists.CheckListID = 1"), "Report conditions must be given as fields and values, not as SQL text."},
        {"a field with SQL of its own", contract::criteriaValue({{"1=1 OR CheckLists.CheckListID =", 1}}),
         "The report condition on \"1=1 OR CheckLists.CheckListID =\" is not a field of the report catalogue."},
        {"a field without a comparison", contract::criteriaValue({{"CheckLists.CheckListID", 1}}),
         "The report condition on \"CheckLists.CheckListID\" is not a field of the report catalogue."},
        {"a sort as SQL text", QVariant(), "The report sort must be given as sort fields, not as SQL text."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rptChecklist report;
        setCatalogueProperties(report, fixture.connectionString(), c.where);
        // This case keeps SQLWhere null and sets SQLOrderBy to text after the catalogue
        // properties, so the refusal comes from the sort.
        if (QString::fromLatin1(c.what) == "a sort as SQL text") {
            ASSERT_EQ(setPropertyByName(&report, "SQLOrderBy", QStringLiteral("ORDER BY Item; DROP TABLE CheckLists")), QString());
        }
        EXPECT_EQ(report.Run(), QString::fromLatin1(c.message));
        EXPECT_EQ(report.pageCount(), 0);
    }
    // The CheckLists table still answers a count after the case whose sort text carried a DROP
    // TABLE.
    EXPECT_TRUE(fixture.db().value("SELECT Count(*) FROM CheckLists").isValid());
}

// The sort is given as proper sort fields by Item. Even so, "Zebra cake" still prints before
// "Apple pie", in the report's own date order.
TEST(ChecklistReport, ignoresTheSortItIsGiven)
{
    ChecklistFixture fixture;
    const qint64 list = fixture.addChecklist("Before");
    fixture.addTask(list, "Zebra cake", "2027-01-01", "");
    fixture.addTask(list, "Apple pie", "2027-01-02", "");
    rptChecklist report;
    setCatalogueProperties(report, fixture.connectionString());
    ASSERT_EQ(setPropertyByName(&report, "SQLOrderBy", contract::sortValue({"CheckListItems.Item"})), QString());
    ASSERT_EQ(report.Run(), QString());
    EXPECT_EQ(allTexts(report, "txtItem"), (QStringList{"Zebra cake", "Apple pie"}));
}

TEST(ReportFrame, headerAndFooterOnEveryPageWithPageNofM)
{
    ChecklistFixture fixture;
    // addTasks spreads 100 tasks over a year in one transaction, enough for three pages.
    fixture.addTasks(fixture.addChecklist("All"), 100);
    rptChecklist report;
    setCatalogueProperties(report, fixture.connectionString());
    ASSERT_EQ(setPropertyByName(&report, "Criteria", QStringLiteral("Checklist All")), QString());
    ASSERT_EQ(report.Run(), QString());
    const auto& pages = report.pageModel().pages;
    ASSERT_EQ(pages.size(), 3u);
    // Built from today's date in the same M/d/yyyy pattern the footer prints after "Date Printed:
    // ".
    const QString today = QStringLiteral("Date Printed: ") + QLocale().toString(QDate::currentDate(), QStringLiteral("M/d/yyyy"));
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        const Page& page = pages[i];
        EXPECT_EQ(page.textsOf("lblTitle"), QStringList{"Anna & Ben"});
        EXPECT_EQ(page.textsOf("lblReportName"), QStringList{"Checklist - Tabular"});
        EXPECT_EQ(page.textsOf("lblCriteria"), QStringList{"Checklist All"});
        // Field3 holds the page number counting from 1, and txtPageTtl holds the total of 3 on
        // every page.
        EXPECT_EQ(page.textsOf("Field3"), QStringList{QString::number(i + 1)});
        EXPECT_EQ(page.textsOf("lblOf"), QStringList{"of"});
        EXPECT_EQ(page.textsOf("txtPageTtl"), QStringList{"3"});
        EXPECT_EQ(page.textsOf("lblDatePrinted"), QStringList{today});
        // The logo image prints and the edition caption does not, because this fixture's database
        // is not the private label's file.
        EXPECT_EQ(page.itemsOf("Image1").size(), 1u);
        EXPECT_TRUE(page.itemsOf("lblPalveros").empty());
        ASSERT_EQ(page.itemsOf("Line2").size(), 1u);
        // The footer sits at the foot of the letter page, above the 360 twips bottom margin.
        EXPECT_DOUBLE_EQ(page.itemsOf("Line2")[0]->rect.top.toTwips(), 15840 - 360 - 795 + 90);
        // No row's bottom passes the footer's top at 15840 − 360 − 795 = 14685 twips, 15840 twips
        // being the height of an 11-inch letter page.
        for (const PageItem* row : page.itemsOf("txtItem"))
            EXPECT_LE(row->rect.bottom().toTwips(), 15840 - 360 - 795);
    }
    // The three pages together hold all 100 tasks, so none is lost at a page break.
    EXPECT_EQ(allTexts(report, "txtItem").size(), 100);
}

// Only the connection is set, so the captions stay as designed and an empty database still yields
// one page.
TEST(ReportFrame, designCaptionsPrintWhenTheCallerSetsNone)
{
    ChecklistFixture fixture;
    rptChecklist report;
    report.setConnectionString(fixture.connectionString());
    ASSERT_EQ(report.Run(), QString());
    ASSERT_EQ(report.pageCount(), 1) << "an empty checklist still prints its frame";
    const Page& page = report.pageModel().pages[0];
    EXPECT_EQ(page.textsOf("lblTitle"), QStringList{"Wedding name"});
    EXPECT_EQ(page.textsOf("lblReportName"), QStringList{"Report Name"});
    EXPECT_EQ(page.textsOf("lblCriteria"), QStringList{"Criteria"});
    EXPECT_TRUE(page.itemsOf("txtItem").empty());
}

TEST(ReportFrame, privateLabelDatabasePrintsTheEditionCaptionInPlaceOfTheLogo)
{
    // The fixture given this product name creates a database file under the name the report
    // recognises; the path check guards that precondition.
    ChecklistFixture lumisca(QStringLiteral("Palveros' Lumisca"));
    ASSERT_TRUE(lumisca.connectionString().endsWith("Lumisca4DB.mdb"));
    rptChecklist report;
    setCatalogueProperties(report, lumisca.connectionString());
    ASSERT_EQ(report.Run(), QString());
    const Page& page = report.pageModel().pages[0];
    EXPECT_EQ(page.textsOf("lblPalveros"), QStringList{"Palveros' Lumisca"});
    EXPECT_TRUE(page.itemsOf("Image1").empty());

    // The name in other capitals is not the private label's database.
    QTemporaryDir dir;
    // This copies the same database under a lower-case file name. The report compares the name
    // with case, so this copy prints the logo again and no caption.
    const QString lowerCase = dir.filePath("lumisca4db.mdb");
    ASSERT_TRUE(QFile::copy(lumisca.connectionString(), lowerCase));
    rptChecklist other;
    setCatalogueProperties(other, lowerCase);
    ASSERT_EQ(other.Run(), QString());
    EXPECT_EQ(other.pageModel().pages[0].itemsOf("Image1").size(), 1u);
    EXPECT_TRUE(other.pageModel().pages[0].itemsOf("lblPalveros").empty());
}

TEST(ReportFrame, timeFormatTakesTheAmPmDesignator)
{
    struct Case { const char* given; const char* stored; };
    // Each upper-case AP becomes AMPM wherever it stands and however often. Lower-case ap and a
    // 24-hour format are stored unchanged.
    const Case cases[] = {{"h:nn AP", "h:nn AMPM"}, {"h:nn ap", "h:nn ap"}, {"AP h:nn AP", "AMPM h:nn AMPM"}, {"HH:nn", "HH:nn"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        rptChecklist report;
        ASSERT_EQ(setPropertyByName(&report, "TimeFormat", QString::fromLatin1(c.given)), QString());
        EXPECT_EQ(report.timeFormat(), QString::fromLatin1(c.stored));
    }
}

// Names match whatever their case, and a text holding a number converts. Unknown names,
// unconvertible values and a null report each get their own message.
TEST(ReportProperties, namesMatchWithoutRegardToCaseAndUnknownNamesAreRefused)
{
    rptChecklist report;
    EXPECT_EQ(setPropertyByName(&report, "title", QStringLiteral("Our day")), QString());
    EXPECT_EQ(report.title(), "Our day");
    EXPECT_EQ(setPropertyByName(&report, "EVENTID", QStringLiteral("42")), QString()) << "a text holding a number is taken";
    EXPECT_EQ(report.eventId(), 42);

    EXPECT_EQ(setPropertyByName(&report, "Titel", QStringLiteral("x")), QStringLiteral("The report rptChecklist has no property \"Titel\"."));
    // QObject::setProperty on an unknown name would add a dynamic property. These checks confirm
    // that setPropertyByName added none.
    EXPECT_FALSE(report.property("Titel").isValid()) << "no property is made up for an unknown name";
    EXPECT_TRUE(report.dynamicPropertyNames().isEmpty());
    EXPECT_EQ(setPropertyByName(&report, "EventID", QStringLiteral("many")),
              QStringLiteral("The value given for the report property \"EventID\" is not of its type."));
    EXPECT_EQ(setPropertyByName(nullptr, "Title", QStringLiteral("x")), QStringLiteral("There is no report to set \"Title\" on."));
}

// Each call to GetNewReport returns a new object, owned here by unique_ptr, and the name must
// match exactly, with case and blanks.
TEST(ReportFactory, makesANewReportForEachCallByItsExactName)
{
    Report factory;
    std::unique_ptr<QObject> first(factory.GetNewReport("Checklist - Tabular"));
    std::unique_ptr<QObject> second(factory.GetNewReport("Checklist - Tabular"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->objectName(), "rptChecklist");
    ASSERT_EQ(setPropertyByName(first.get(), "Title", QStringLiteral("First")), QString());
    // "Wedding name" is the design's Title, so the second report kept its own value.
    EXPECT_EQ(second->property("Title").toString(), "Wedding name") << "setting one leaves the other alone";

    // Near misses in case or blanks, a catalogue name without a layout, an unknown name and the
    // empty string all yield null.
    const char* nothing[] = {"checklist - tabular", "Checklist - Tabular ", " Checklist - Tabular", "CHECKLIST - TABULAR",
                             "Checklist - Calendar", "No Such Report", ""};
    for (const char* name : nothing) {
        SCOPED_TRACE(name);
        EXPECT_EQ(factory.GetNewReport(QString::fromLatin1(name)), nullptr);
    }
}

// reportEntries holds 32 entries. Sampled ones are checked for their layout and their single
// preset property if any. One entry is checked for the sections it hides, and one for its empty
// layout.
TEST(ReportFactory, holdsEveryNameWithItsLayoutAndPreset)
{
    struct Expected { const char* name; const char* layout; const char* property; QVariant value; };
    const Expected expected[] = {
        {"Budget Worksheets", "rptBudgetDetail", "WorkSheetType", 0},
        {"Guest Arrival Information", "rptGuestADInfo", "Mode", 0},
        {"Guest Departure Information", "rptGuestADInfo", "Mode", 1},
        {"Guest List - with notes", "rptGuestList", "DisplayNotes", true},
        {"Guest List - without notes", "rptGuestList", "DisplayNotes", false},
        {"Wedding Pros - Estimates", "rptWPDetail", "WorkSheetType", 2},
        {"Checklist - Tabular", "rptChecklist", nullptr, {}},
        {"rptLabels", "rptLabels", nullptr, {}},
        {"Stationery", "rptStationery", nullptr, {}},
    };
    const auto& entries = reportEntries();
    EXPECT_EQ(entries.size(), 32u);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        auto it = std::find_if(entries.begin(), entries.end(), [&](const ReportEntry& entry) { return entry.name == e.name; });
        ASSERT_NE(it, entries.end());
        EXPECT_EQ(it->layout, e.layout);
        if (e.property) {
            ASSERT_EQ(it->preset.size(), 1u);
            EXPECT_EQ(it->preset[0].first, e.property);
            // Values compare as ints, so the true and false presets compare as 1 and 0.
            EXPECT_EQ(it->preset[0].second.toInt(), e.value.toInt());
        } else {
            EXPECT_TRUE(it->preset.empty());
        }
    }
    auto contact = std::find_if(entries.begin(), entries.end(), [](const ReportEntry& e) { return e.name == "Wedding Pros - Contact Information"; });
    ASSERT_NE(contact, entries.end());
    EXPECT_EQ(contact->hiddenSections, (QStringList{"ghDetail", "Detail", "gfDetail", "gfCompanyInfo"}));
    auto calendar = std::find_if(entries.begin(), entries.end(), [](const ReportEntry& e) { return e.name == "Checklist - Calendar"; });
    ASSERT_NE(calendar, entries.end());
    // The calendar entry has no layout, which matches GetNewReport returning null for its name
    // above.
    EXPECT_TRUE(calendar->layout.isEmpty());
}

TEST(ChecklistReport, writesAPdfWhoseTextShowsTheRows)
{
    ChecklistFixture fixture;
    const qint64 list = fixture.addChecklist("Before");
    fixture.addTask(list, "Book the band", "2027-03-02", "14:30:00", "Groom", true);
    fixture.addTask(list, "Order flowers", "2027-03-03", "", "Bride");
    rptChecklist report;
    setCatalogueProperties(report, fixture.connectionString());
    ASSERT_EQ(report.Run(), QString());
    QTemporaryDir dir;
    const QString pdf = dir.filePath("checklist.pdf");
    ASSERT_EQ(report.writePdf(pdf), QString());
    // Each row reads as one line with its fields in order, in the letters typed ("fl", not a ligature).
    const QString text = pdftext::layoutText(pdf);
    // Each line is a regular expression whose " +" allows any run of blanks between fields. The
    // Order flowers task has no time, so Bride follows its date directly.
    const struct { const char* first; const char* line; } lines[] = {
        {"Book the band", "Book the band +3/2/2027 +2:30 PM +Groom"},
        {"Order flowers", "Order flowers +3/3/2027 +Bride"},
        {"Done", "Done +Item +Date +Time +Assigned To"},
        {" of ", "1 +of +1"},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.first);
        EXPECT_TRUE(pdftext::lineWith(text, line.first).contains(QRegularExpression(line.line))) << qPrintable(text);
    }

    // The item column starts at 810 twips inside the half-inch margin: 76.5 points.
    const auto words = pdftext::words(pdf);
    const pdftext::Word* book = pdftext::find(words, "Book");
    ASSERT_NE(book, nullptr);
    // PDF word positions are in points of 20 twips, so (720 + 810) / 20 = 76.5, with 1.5 points of
    // tolerance.
    EXPECT_NEAR(book->left, (720 + 810) / 20.0, 1.5);
}

// Whatever font stands in for the layout's Arial, every field stays on its task's row: a text wider
// than its column is cut at the column's edge, never wrapped onto the row below.
TEST(ChecklistReport, aWideFontKeepsEveryFieldOnItsRow)
{
    ChecklistFixture fixture;
    const qint64 list = fixture.addChecklist("Before");
    const struct Task {
        const char* item;
        const char* date;
        const char* time;
        const char* assignedTo;
        const char* printed; // the row as it prints: item, date, time, assigned to
    } tasks[] = {
        {"Book the band", "2027-12-22", "14:30:00", "Groom", "Book the band 12/22/2027 2:30 PM Groom"},
        {"Order flowers", "2027-12-23", "10:00:00", "Bride", "Order flowers 12/23/2027 10:00 AM Bride"},
        {"Taste the cake", "2027-12-28", "11:45:00", "Both", "Taste the cake 12/28/2027 11:45 AM Both"},
    };
    for (const Task& task : tasks)
        fixture.addTask(list, task.item, task.date, task.time, task.assignedTo);

    // For each family, every detail control's font is replaced before Run; the second family is a
    // monospace face.
    for (const char* family : {"DejaVu Sans", "DejaVu Sans Mono"}) {
        SCOPED_TRACE(family);
        rptChecklist report;
        setCatalogueProperties(report, fixture.connectionString());
        for (const auto& control : report.detail().controls()) {
            QFont font = control->font();
            font.setFamily(QString::fromLatin1(family));
            control->setFont(font);
        }
        const Field& time = *report.field("txtTime");
        // Precondition: "10:00:00 AM" must be wider than the time column in this font, or the case
        // would not test cutting.
        ASSERT_GT(textWidth("10:00:00 AM", time.font()), time.rect().width) << "the font must be too wide for the time column";
        ASSERT_EQ(report.Run(), QString());
        ASSERT_EQ(report.pageCount(), 1);

        // The rows keep their height: none grows for a text that does not fit.
        const auto times = report.pageModel().pages[0].itemsOf("txtTime");
        ASSERT_EQ(times.size(), std::size(tasks));
        // Row i's time starts at 720 + 2055 + 15 + 300 × i twips, for example 3390 for the third
        // row.
        for (size_t i = 0; i < times.size(); ++i)
            EXPECT_DOUBLE_EQ(times[i]->rect.top.toTwips(), 720 + 2055 + 15 + 300 * double(i));

        // On paper, the words within each row's band are that task's, left to right, and nothing else.
        QTemporaryDir dir;
        const QString pdf = dir.filePath("wide.pdf");
        ASSERT_EQ(report.writePdf(pdf), QString());
        const auto words = pdftext::words(pdf);
        for (size_t i = 0; i < std::size(tasks); ++i) {
            SCOPED_TRACE(tasks[i].item);
            // The row band starts at (720 + 2055 + 300 × i) / 20 points, 138.75 for the first row,
            // and is 15 points (one 300-twip row) high. A word belongs to the row when its
            // vertical middle falls in that band.
            const double rowTop = (720 + 2055 + 300 * double(i)) / 20.0;
            std::vector<pdftext::Word> row;
            for (const pdftext::Word& word : words) {
                const double middle = (word.top + word.bottom) / 2;
                if (word.page == 0 && middle >= rowTop && middle < rowTop + 15)
                    row.push_back(word);
            }
            // The words are sorted by left edge and joined without blanks, and the expected text
            // drops its blanks too. Only which letters print in the band, and their order, are
            // compared.
            std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.left < b.left; });
            QString printed;
            for (const pdftext::Word& word : row)
                printed += word.text;
            EXPECT_EQ(printed, QString::fromLatin1(tasks[i].printed).remove(QLatin1Char(' ')));
        }
    }
}

TEST(ReportFile, aFolderThatCannotBeWrittenIsReported)
{
    rptChecklist report;
    // setNoDataControl lets Run succeed with no database. writePdf to a folder that does not exist
    // then returns a message starting with the path.
    report.setNoDataControl();
    ASSERT_EQ(report.Run(), QString());
    const QString error = report.writePdf("/nonexistent-folder/report.pdf");
    EXPECT_TRUE(error.startsWith("The file /nonexistent-folder/report.pdf could not be written")) << qPrintable(error);
}
