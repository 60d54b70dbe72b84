// A new wedding set up by the wizard names its couple in the guest list from the first day, and
// prints the names the couple typed with one blank wherever they typed a tab or a wide space.
#include "reportlib/CatalogueRun.h"
#include "reportlib/PdfText.h"
#include "cataloguecases/CatalogueCases.h"
#include "events/frmSetup.h"
#include "guests/DelimitedText.h"
#include "guests/ImportRules.h"
#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "platform/PageFit.h"
#include "platform/TextValues.h"
#include "reportlib/ReportMessages.h"
#include "reports/ExportWriters.h"
#include "reports/PageRecorder.h"
#include "reports/ReportLoader.h"
#include "support/DbCheck.h"
#include "support/SetupWizard.h"
#include "support/TestDatabase.h"
#include "support/WindowControls.h"

#include <QLocale>
#include <QPageLayout>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

using namespace Qt::StringLiterals;

namespace {

TEST(SeededWeddingNames, TheGuestListOnPaperNamesTheBrideAndTheGroom)
{
    TestProgramFolder folder;
    platform::ScriptedDialogs dialogs;
    frmSetup wizard(nullptr, {});
    testsupport::finishSetupWizard(wizard, QStringLiteral("Smith"), QStringLiteral("Jones"));
    ASSERT_EQ(wizard.outcome().status, frmSetup::Outcome::Status::Finished);
    EXPECT_TRUE(dialogs.messages.empty());

    auto db = folder.connect();
    const qint64 party = db->value(QStringLiteral("SELECT PartyID FROM Parties WHERE PrimaryFlag = 1")).toLongLong();
    auto report = cataloguerun::ran("Guest List - without notes", folder.databasePath(),
                                    {{QStringLiteral("Parties.PartyID ="), party}});
    ASSERT_NE(report, nullptr);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("guest-list.pdf"));
    ASSERT_EQ(report->writePdf(pdf), QString());
    const QString paper = pdftext::layoutText(pdf);
    // Each row: the formal names under "Guest", the head count, the casual names.
    for (const auto& [formal, casual] : {std::pair{"Miss Ann Smith", "Ann Smith"}, std::pair{"Mr. Bob Jones", "Bob Jones"}}) {
        const QString line = pdftext::lineWith(paper, QString::fromLatin1(formal));
        ASSERT_FALSE(line.isEmpty()) << formal << "\n" << qPrintable(paper);
        EXPECT_EQ(line.count(QString::fromLatin1(casual)), 2) << qPrintable(line);
    }
}

// The wizard driven as a user does: the couple's names typed, a date, Next to the end, Finish.
void setUpTheWedding(const QString& brideLast, const QString& groomLast)
{
    frmSetup wizard(nullptr, {});
    testsupport::finishSetupWizard(wizard, brideLast, groomLast);
    ASSERT_EQ(wizard.outcome().status, frmSetup::Outcome::Status::Finished);
}

// Families brought in by the import from a file whose last names hold a wide space and a tab.
void importFamilies(CDBConnection& db, qint64 eventId)
{
    const guests::DelimitedParse parsed = guests::parseDelimited(
        QStringLiteral("First Name,Last Name\nHana,\"Yamada\u3000Mori\"\nPiet,\"Van\tder Berg\"\n"), QStringLiteral(","));
    ASSERT_EQ(parsed.failure, guests::TextFailure::None);
    guests::ImportGrid grid;
    grid.load(parsed.rows);
    grid.setCell(guests::MappingRow, 1, QStringLiteral("First Name"));
    grid.setCell(guests::MappingRow, 2, QStringLiteral("Last Name"));
    const guests::ImportOutcome outcome = guests::importMappedRows(db, eventId, grid, guests::FirstRow::ColumnNames, guests::ImportMode::Add);
    ASSERT_EQ(outcome.status, guests::ImportOutcome::Status::Imported) << qPrintable(outcome.failure.message());
    ASSERT_EQ(outcome.counts.singles, 2);
}

// Whether `text` holds a blank other than the space inside a line: a tab, a wide space, a no-break space.
bool holdsOtherBlanks(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c != u' ' && c != u'\n' && c != u'\r' && c.isSpace(); });
}

// The pages of `report` that leave a sheet of their own paper, as the print check asks before a job.
QString sheetQuestionOf(reportlib::ReportBase& report)
{
    reports::ReportPages pages(report);
    const QSizeF size = pages.pageSize();
    const bool landscape = size.width() > size.height();
    const QPageLayout sheet(QPageSize(landscape ? size.transposed() : size, QPageSize::Point, QString(), QPageSize::ExactMatch),
                            landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    std::vector<int> all;
    for (int page = 1; page <= pages.pageCount(); ++page)
        all.push_back(page);
    return platform::sheetQuestion(platform::checkSheet(pages, all, sheet, true, QStringLiteral("Desk"), QStringLiteral("Letter")));
}

// A last name typed with a tab and one with a wide space (U+3000) in the wizard, two imported the
// same way: the wizard writes the wedding's name and its categories with one blank where the couple
// typed them, and keeps the names as typed. Every report of the catalogue, run as the user runs it
// (the wedding's name as its title, alone and as a criterion), prints its title, its page headers
// and every name with one space, and nothing of it past the page: so too for a wedding whose name an
// earlier build stored with the tab and the wide space.
TEST(SeededWeddingNames, ATabOrAWideSpaceInsideANamePrintsAsOneBlankInEveryTitleAndHeader)
{
    TestProgramFolder folder;
    platform::ScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(setUpTheWedding(QStringLiteral("Van\tDyke"), QStringLiteral("de\u3000Vries")));
    EXPECT_TRUE(dialogs.messages.empty());
    auto db = folder.connect();
    const qint64 eventId = db->value(QStringLiteral("SELECT EventID FROM Events")).toLongLong();
    EXPECT_EQ(db->value(QStringLiteral("SELECT EventName FROM Events")).toString(), QStringLiteral("Van Dyke \\ de Vries Wedding"));
    QStringList categories;
    testsupport::check(db->forEachRow(QStringLiteral("SELECT \"Value\" FROM Picklists WHERE ListType = 'Category' ORDER BY rowid"), {},
                                      [&categories](const QSqlQuery& row) { categories << row.value(0).toString(); }));
    EXPECT_EQ(categories, (QStringList{"Van Dyke family", "de Vries family", "Van Dyke family friend", "de Vries family friend",
                                       "Ann's friend", "Bob's friend", "Mutual Friend"}));
    QStringList typed;
    testsupport::check(db->forEachRow(QStringLiteral("SELECT GLName FROM GuestNames ORDER BY GuestID"), {},
                                      [&typed](const QSqlQuery& row) { typed << row.value(0).toString(); }));
    EXPECT_EQ(typed, (QStringList{QStringLiteral("Van\tDyke"), QStringLiteral("de\u3000Vries")}));
    ASSERT_NO_FATAL_FAILURE(importFamilies(*db, eventId));

    const QString title = QStringLiteral("Van Dyke \\ de Vries Wedding");
    // A report with nothing to print says so; none asks anything else.
    reportlib::ScriptedMessages messages;
    for (const char* stored : {"as the wizard wrote it", "as an earlier build stored it"}) {
        SCOPED_TRACE(stored);
        if (QLatin1String(stored) == QLatin1String("as an earlier build stored it"))
            testsupport::check(db->exec(QStringLiteral("UPDATE Events SET EventName = :name"),
                                        {{QStringLiteral(":name"), QStringLiteral("Van\tDyke \\ de\u3000Vries Wedding")}}));
        int titled = 0;
        for (const cataloguecases::Case& c : cataloguecases::casesOf(*db, eventId, cataloguecases::Vary::Criteria)) {
            if (!c.criteria.isEmpty() && !c.criteria.contains(QStringLiteral("Wedding")))
                continue;
            SCOPED_TRACE(qPrintable(c.entry + QStringLiteral(" / ") + c.plan.factoryName + QStringLiteral(" ") + c.criteria));
            QString error;
            auto report = cataloguecases::made(c, &error);
            ASSERT_NE(report, nullptr) << qPrintable(error);
            ASSERT_EQ(report->Run(), QString());
            QStringList raw;
            for (const reportlib::Page& page : report->pageModel().pages)
                for (const reportlib::PageItem& item : page.items)
                    if (holdsOtherBlanks(item.text))
                        raw << item.control + QStringLiteral(": ") + item.text;
            EXPECT_EQ(raw, QStringList());
            EXPECT_EQ(sheetQuestionOf(*report), QString());
            const bool hasTitle = !report->pageModel().pages.empty() && !report->pageModel().pages.front().textsOf(QStringLiteral("lblTitle")).isEmpty();
            if (!hasTitle)
                continue;
            ++titled;
            EXPECT_EQ(report->pageModel().pages.front().textsOf(QStringLiteral("lblTitle")), QStringList{title});
            QTemporaryDir dir;
            const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
            ASSERT_EQ(report->writePdf(pdf), QString());
            const QString paper = pdftext::layoutText(pdf);
            EXPECT_FALSE(pdftext::lineWith(paper, title).isEmpty()) << qPrintable(paper);
            if (c.entry == QLatin1String("Family And Friends")) {
                // The directory's header: the page's first and last last names, one blank inside.
                EXPECT_EQ(report->pageModel().pages.front().textsOf(QStringLiteral("lblFrom")), QStringList{QStringLiteral("de Vries")});
                EXPECT_EQ(report->pageModel().pages.back().textsOf(QStringLiteral("lblTo")), QStringList{QStringLiteral("Yamada Mori")});
                for (const char* name : {"de Vries", "Van der Berg", "Van Dyke", "Yamada Mori"})
                    EXPECT_FALSE(pdftext::lineWith(paper, QString::fromUtf8(name)).isEmpty()) << name << "\n" << qPrintable(paper);
            }
        }
        EXPECT_GT(titled, 25);
        for (const platform::MessageRequest& request : messages.requests)
            EXPECT_EQ(request.text, QStringLiteral("Nothing to print!"));
    }
}


// The frame's title and criteria line print as names do, whatever the catalogue hands them: one
// space for a tab or a wide space, the blank a date criterion opens the line with kept.
TEST(SeededWeddingNames, TheFramesTitleAndCriteriaPrintAsNamesDo)
{
    TestProgramFolder folder;
    platform::ScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(setUpTheWedding(QStringLiteral("Lee"), QStringLiteral("Park")));
    const struct {
        const char* what;
        QString title;
        QString criteria;
        QString printedTitle;
        QString printedCriteria;
    } cases[] = {
        {"as typed", QStringLiteral("Lee \\ Park Wedding"), QStringLiteral("Category: Lee family"), QStringLiteral("Lee \\ Park Wedding"),
         QStringLiteral("Category: Lee family")},
        {"a tab and a wide space inside", QStringLiteral("Van\tDyke \\ de\u3000Vries Wedding"), QStringLiteral("Category: Van\tDyke family"),
         QStringLiteral("Van Dyke \\ de Vries Wedding"), QStringLiteral("Category: Van Dyke family")},
        {"a date criterion first", QStringLiteral("Lee \\ Park Wedding"), QStringLiteral(" Date: 05/03/2027 Wedding: Van\t\tDyke"),
         QStringLiteral("Lee \\ Park Wedding"), QStringLiteral(" Date: 05/03/2027 Wedding: Van Dyke")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto report = cataloguerun::made("Family And Friends", folder.databasePath());
        ASSERT_NE(report, nullptr);
        report->setProperty("Title", c.title);
        report->setProperty("Criteria", c.criteria);
        ASSERT_EQ(report->Run(), QString());
        ASSERT_FALSE(report->pageModel().pages.empty());
        const reportlib::Page& first = report->pageModel().pages.front();
        EXPECT_EQ(first.textsOf(QStringLiteral("lblTitle")), QStringList{c.printedTitle});
        EXPECT_EQ(first.textsOf(QStringLiteral("lblCriteria")), QStringList{c.printedCriteria});
    }
}


// A wedding of an earlier build, its stored names holding what its wizard and windows wrote from
// pasted text: categories, every party, a store, a professional, checklist tasks and their
// assignee with a tab, a wide space or a zero-width space inside. Every report of the catalogue,
// under each of its criteria, prints each of them with one space (a Category column printed
// "Aaron" with "family" lost after the tab, "Assigned To Ann Lund Tasks" printed "Ann" in its
// rows), and so every export made of its items: the text export gains no column. The stored
// names stay as they were. In both editions, the second in German.
struct EditionAndLanguage {
    const char* product;
    const char* locale;
};
class StoredNamesInReports : public ::testing::TestWithParam<EditionAndLanguage> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QString::fromLatin1(GetParam().locale))); }
    void TearDown() override { QLocale::setDefault(previous); }
    QLocale previous;
};

TEST_P(StoredNamesInReports, EveryReportPrintsAStoredNameSingleBlankedAndStoresItAsItWas)
{
    TestProgramFolder folder{QString::fromUtf8(GetParam().product)};
    platform::ScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(setUpTheWedding(QStringLiteral("Lee"), QStringLiteral("Park")));
    auto db = folder.connect();
    const qint64 eventId = db->value(QStringLiteral("SELECT EventID FROM Events")).toLongLong();
    const auto run = [&db](const char* sql, const SqlParams& params = {}) {
        testsupport::check(db->exec(QString::fromUtf8(sql), params));
    };
    const QString brideFamily = QStringLiteral("Aaron\tfamily");
    const QString groomFamily = QStringLiteral("Bo\u3000Berg family");
    for (const auto& [from, to] : {std::pair{QStringLiteral("Lee family"), brideFamily}, std::pair{QStringLiteral("Park family"), groomFamily}})
        run("UPDATE Picklists SET \"Value\" = :to WHERE \"Value\" = :from", {{QStringLiteral(":from"), from}, {QStringLiteral(":to"), to}});
    // The bride's family and the groom's filed under them.
    run("UPDATE GroupIDs SET Category = :c WHERE GroupID = (SELECT min(GroupID) FROM GroupIDs)", {{QStringLiteral(":c"), brideFamily}});
    run("UPDATE GroupIDs SET Category = :c WHERE GroupID = (SELECT max(GroupID) FROM GroupIDs)", {{QStringLiteral(":c"), groomFamily}});
    run("UPDATE Parties SET PartyName = replace(PartyName, ' ', char(9))");
    run("UPDATE Parties SET PartyName = PartyName || char(12288) || 'Party' WHERE PartyName NOT LIKE '% %'");
    run("INSERT INTO Stores (Store) VALUES (:store)", {{QStringLiteral(":store"), QStringLiteral("Crate\u200band\u3000Barrel")}});
    run("INSERT INTO Vendors (CategoryID, CompanyName, Selected) SELECT CategoryID, :name, -1 FROM SPCategories LIMIT 1",
        {{QStringLiteral(":name"), QStringLiteral("Lund\tPhoto Studio")}});
    run("UPDATE CheckListItems SET AssignedTo = :who, Item = replace(Item, ' ', char(9))",
        {{QStringLiteral(":who"), QStringLiteral("Ann\tLund")}});
    ASSERT_EQ(db->value(QStringLiteral("SELECT count(*) FROM GroupIDs WHERE Category = :c"), {{QStringLiteral(":c"), brideFamily}}).toInt(), 1);

    // What the names were stored with; a German amount's no-break space is the locale's own.
    const auto holdsRaw = [](const QString& text) {
        return text.contains(u'\t') || text.contains(QChar(0x3000)) || text.contains(QChar(0x200b));
    };
    reportlib::ScriptedMessages messages;
    QStringList raw;
    QString printed;
    const std::vector<cataloguecases::Case> cases = cataloguecases::casesOf(*db, eventId, cataloguecases::Vary::Criteria);
    EXPECT_GT(cases.size(), 60u);
    for (const cataloguecases::Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.entry + QStringLiteral(" / ") + c.plan.factoryName + QStringLiteral(" ") + c.criteria));
        QString error;
        auto report = cataloguecases::made(c, &error);
        ASSERT_NE(report, nullptr) << qPrintable(error);
        ASSERT_EQ(report->Run(), QString());
        for (const reportlib::Page& page : report->pageModel().pages)
            for (const reportlib::PageItem& item : page.items) {
                if (holdsRaw(item.text))
                    raw << c.entry + QStringLiteral(" ") + item.control + QStringLiteral(": ") + item.text;
                printed += item.text + QLatin1Char('\n');
            }
        // The text export, fields apart by a tab: as many fields on a row as the items it prints.
        const reports::exporting::Pages pages = reports::recordPages(*report);
        const QString exported = reports::exporting::textOf(pages, {QStringLiteral("\t"), QString(), false});
        qsizetype items = 0;
        for (const reports::exporting::ExportPage& page : pages)
            for (const reports::exporting::Line& line : reports::exporting::linesOf(page))
                items += qsizetype(line.items.size());
        qsizetype fields = 0;
        for (const QString& row : exported.split(u'\n'))
            if (!row.trimmed().isEmpty())
                fields += row.count(u'\t') + 1;
        EXPECT_LE(fields, items) << qPrintable(exported);
    }
    EXPECT_EQ(raw, QStringList());
    for (const char* shown : {"Aaron family", "Bo Berg family", "Ann Lund", "Crate and Barrel", "Lund Photo Studio"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(shown))) << shown;
    EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM Picklists WHERE \"Value\" IN (:a, :b)"),
                        {{QStringLiteral(":a"), brideFamily}, {QStringLiteral(":b"), groomFamily}}).toInt(), 2);
    EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM CheckListItems WHERE AssignedTo = :who"),
                        {{QStringLiteral(":who"), QStringLiteral("Ann\tLund")}}).toInt(),
              db->value(QStringLiteral("SELECT count(*) FROM CheckListItems")).toInt());
}

// Names that read the same are one. Categories, stores and professionals stored with a tab, two
// blanks, a wide space or an em space beside one stored plainly; categories of blanks only beside
// an empty and a missing one. Every criteria list of the catalogue offers each once as it shows;
// Party Statistics counts each category in one row, Guest Party Attendance lists each category's
// guests (and those of none) as one run, the Quote Comparison gives the company one column, Gifts
// by Store the store one heading: on paper and in the text export.
TEST_P(StoredNamesInReports, NamesThatReadTheSameAreOneGroupInEveryListAndReport)
{
    TestProgramFolder folder{QString::fromUtf8(GetParam().product)};
    platform::ScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(setUpTheWedding(QStringLiteral("Lee"), QStringLiteral("Park")));
    auto db = folder.connect();
    const qint64 eventId = db->value(QStringLiteral("SELECT EventID FROM Events")).toLongLong();
    const auto run = [&db](const QString& sql, const SqlParams& params = {}) { testsupport::check(db->exec(sql, params)); };
    const qint64 partyId = db->value(QStringLiteral("SELECT min(PartyID) FROM Parties")).toLongLong();
    run(QStringLiteral("UPDATE GroupIDs SET Category = 'Couple'"));
    const struct {
        const char* first;
        const char* last;
        QVariant category;
        QVariant store;
    } families[] = {
        {"Ann", "Avery", u"Work  friends"_s, u"Aaron\tLund"_s},
        {"Ben", "Berg", u"Work friends"_s, u"Aaron Lund"_s},
        {"Cy", "Cole", u"work\tFriends"_s, u"Aaron\u3000\u3000Lund"_s},
        {"Dee", "Dunn", u"\t"_s, QVariant()},
        {"Eve", "East", u""_s, QVariant()},
        {"Fay", "Fox", QVariant(QMetaType::fromType<QString>()), QVariant()},
        {"Gus", "Gray", u"\u3000"_s, QVariant()},
    };
    for (const auto& family : families) {
        run(QStringLiteral("INSERT INTO GroupIDs (Category) VALUES (:c)"), {{QStringLiteral(":c"), family.category}});
        const qint64 groupId = db->lastInsertId();
        run(QStringLiteral("INSERT INTO GuestNames (GroupID, GFName, GLName) VALUES (:g, :f, :l)"),
            {{QStringLiteral(":g"), groupId}, {QStringLiteral(":f"), QString::fromUtf8(family.first)},
             {QStringLiteral(":l"), QString::fromUtf8(family.last)}});
        run(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending) VALUES (:p, :g, -1, -1)"),
            {{QStringLiteral(":p"), partyId}, {QStringLiteral(":g"), db->lastInsertId()}});
        run(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, GReceived, GStore, GDescription) VALUES (:p, :g, -1, :s, 'Vase')"),
            {{QStringLiteral(":p"), partyId}, {QStringLiteral(":g"), groupId}, {QStringLiteral(":s"), family.store}});
    }
    for (const QString& company : {u"Aaron\u2003Lund Catering"_s, u"Aaron Lund Catering"_s}) {
        run(QStringLiteral("INSERT INTO Vendors (CategoryID, WorksheetType, CompanyName) "
                           "SELECT CategoryID, 2, :name FROM SPCategories ORDER BY CategoryID LIMIT 1"),
            {{QStringLiteral(":name"), company}});
        run(QStringLiteral("INSERT INTO Items (VendorID, Item, Price, Qty) VALUES (:v, 'Cake', 10000, 1)"),
            {{QStringLiteral(":v"), db->lastInsertId()}});
    }
    for (const QString& store : {u"Crate\tBarrel"_s, u"Crate  Barrel"_s, u"Crate Barrel"_s})
        run(QStringLiteral("INSERT INTO Stores (Store) VALUES (:s)"), {{QStringLiteral(":s"), store}});

    // Every criteria list of the catalogue, as the Reports window lists it.
    const DbRows<reports::CatalogueRow> catalogue = reports::loadCatalogue(*db);
    ASSERT_TRUE(catalogue.result);
    int lists = 0;
    for (const reports::CatalogueRow& row : catalogue.rows) {
        if (!row.formId)
            continue;
        const auto panel = reports::loadEntryPanel(*db, row.formId);
        ASSERT_TRUE(panel.row);
        for (std::size_t at = 0; at < panel.row->params.size(); ++at) {
            if (panel.row->params[at].isDate())
                continue;
            std::vector<reports::ValueItem> items = reports::loadValueItems(*db, panel.row->params, at, {}, eventId).rows;
            reports::listedItems(items);
            ++lists;
            QStringList texts;
            for (const reports::ValueItem& item : items) {
                EXPECT_EQ(item.text, text::singleBlanked(item.text)) << qPrintable(row.text);
                if (!item.id)
                    texts << item.text.toLower();
            }
            EXPECT_EQ(texts.size(), QSet<QString>(texts.begin(), texts.end()).size()) << qPrintable(row.text + u": "_s + texts.join(u'|'));
        }
    }
    EXPECT_GT(lists, 20);

    reportlib::ScriptedMessages messages;
    const auto printedBy = [&](const QString& entry, const auto& check) {
        int made = 0;
        for (const cataloguecases::Case& c : cataloguecases::casesOf(*db, eventId, cataloguecases::Vary::Criteria)) {
            if (c.entry != entry || !c.criteria.isEmpty())
                continue;
            SCOPED_TRACE(qPrintable(c.entry + u" / "_s + c.plan.factoryName));
            QString error;
            auto report = cataloguecases::made(c, &error);
            ASSERT_NE(report, nullptr) << qPrintable(error);
            ASSERT_EQ(report->Run(), QString());
            QStringList texts;
            for (const reportlib::Page& page : report->pageModel().pages)
                for (const reportlib::PageItem& item : page.items)
                    texts << item.text;
            const QString exported = reports::exporting::textOf(reports::recordPages(*report), {QStringLiteral("\t"), QString(), false});
            check(texts, exported.split(u'\n'));
            ++made;
        }
        EXPECT_GT(made, 0) << qPrintable(entry);
    };
    const auto rowsWith = [](const QStringList& lines, const QString& text) {
        QStringList found;
        for (const QString& line : lines)
            if (line.split(u'\t').contains(text))
                found << line;
        return found;
    };
    printedBy(u"Party Statistics"_s, [&](const QStringList& texts, const QStringList& lines) {
        // Invited and attending: one row each of the three families filed under "Work friends",
        // one of the four without a category.
        EXPECT_EQ(texts.count(u"Work friends"_s), 2) << qPrintable(texts.join(u'|'));
        EXPECT_EQ(texts.filter(u"friends"_s, Qt::CaseInsensitive).size(), 2);
        for (const QString& line : rowsWith(lines, u"Work friends"_s))
            EXPECT_TRUE(line.split(u'\t').contains(u"3"_s)) << qPrintable(line);
        const QStringList none = rowsWith(lines, u"(Not Categorized)"_s);
        EXPECT_FALSE(none.isEmpty());
        for (const QString& line : none)
            EXPECT_TRUE(line.split(u'\t').contains(u"4"_s)) << qPrintable(line);
    });
    printedBy(u"Guest Party Attendance"_s, [&](const QStringList& texts, const QStringList&) {
        QStringList ours;
        for (const QString& name : {u"Ann Avery"_s, u"Ben Berg"_s, u"Cy Cole"_s, u"Dee Dunn"_s, u"Eve East"_s, u"Fay Fox"_s, u"Gus Gray"_s})
            EXPECT_EQ(texts.count(name), 1) << qPrintable(name);
        for (const QString& text : texts)
            if (text == u"Ann Avery"_s || text == u"Ben Berg"_s || text == u"Cy Cole"_s || text == u"Dee Dunn"_s || text == u"Eve East"_s
                || text == u"Fay Fox"_s || text == u"Gus Gray"_s)
                ours << text;
        // Those without a category first, as one run in the order of their names, then each category's.
        EXPECT_EQ(ours, (QStringList{u"Dee Dunn"_s, u"Eve East"_s, u"Fay Fox"_s, u"Gus Gray"_s, u"Ann Avery"_s, u"Ben Berg"_s, u"Cy Cole"_s}))
            << qPrintable(texts.join(u'|'));
    });
    printedBy(u"Wedding Pros - Quote Comparison"_s, [&](const QStringList& texts, const QStringList& lines) {
        EXPECT_EQ(texts.count(u"Aaron Lund Catering"_s), 1) << qPrintable(texts.join(u'|'));
        for (const QString& text : texts)
            EXPECT_FALSE(text.contains(QChar(0x2003))) << qPrintable(text);
        // The company's one column holds both quotes: the item's row one amount.
        const QStringList cake = rowsWith(lines, u"Cake"_s);
        ASSERT_EQ(cake.size(), 1);
        EXPECT_EQ(cake.first().split(u'\t').size(), 2) << qPrintable(cake.first());
        EXPECT_EQ(rowsWith(lines, u"Aaron Lund Catering"_s).size(), 1);
    });
    printedBy(u"Gifts by Store"_s, [&](const QStringList& texts, const QStringList& lines) {
        EXPECT_EQ(texts.count(u"Aaron Lund"_s), 1) << qPrintable(texts.join(u'|'));
        EXPECT_EQ(texts.filter(u"Aaron"_s).size(), 1);
        EXPECT_EQ(rowsWith(lines, u"Aaron Lund"_s).size(), 1);
    });
    // Nothing stored was rewritten.
    EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM GroupIDs WHERE Category = :c"), {{QStringLiteral(":c"), u"work\tFriends"_s}}).toInt(), 1);
    EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM PartyDetails WHERE GStore = :s"), {{QStringLiteral(":s"), u"Aaron\tLund"_s}}).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Editions, StoredNamesInReports,
                         ::testing::Values(EditionAndLanguage{"Orvelle", "en_US"},
                                           EditionAndLanguage{edition::PrivateLabelProduct, "de_DE"}),
                         [](const auto& info) { return std::string(info.param.locale).substr(0, 2); });

} // namespace
