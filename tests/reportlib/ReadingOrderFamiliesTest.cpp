// Families of one last name, names that begin one another and names alike but for a blank or an
// apostrophe, in the lists that once kept them as they came or ordered them by hand: the detailed
// RSVP report, the seating tree, the professionals of a category, the gifts by guests, the name
// rows of a piece as they are made, a family's persons in the invite grid and in its short name.
// In English and in Swedish, where Å follows Z.
#include "budget/frmWedPros.h"
#include "invitations/InviteRows.h"
#include "names/COrvFunctions.h"
#include "names/NameConfig.h"
#include "platform/DialogSeam.h"
#include "reportlib/CatalogueRun.h"
#include "seating/SeatingTree.h"
#include "seating/frmTablesAssign.h"
#include "support/QueryText.h"
#include "support/RecordingHost.h"
#include "support/TestDatabase.h"
#include "support/WindowControls.h"

#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace reportlib;

namespace {

struct Person {
    const char* first;
    const char* last;
};

// The families as entered: no list may keep this order.
const Person entered[] = {
    {"Zed", "Smith"}, {"Al", "De Luca"},  {"Al", "Smith-Jones"}, {"Sam", "Smith"},    {"Al", "O'Neil"},  {"Åsa", "Smith"},       {"Al", "Obrien"},
    {"Anna", "Smith"}, {"Al", "DeLaCruz"}, {"Al", "Smithers"},    {"Ann", "Smith"},    {"Al", "O'Brien"}, {"Al", "de la Cruz"},
};
// The children of Ann Smith's family, of one age, as entered.
const char* const children[] = {"Zoë", "Émile", "adam", "Bob"};

struct Language {
    QLocale locale;
    // The families by their primary person's first and last name, in the reader's order.
    const char* families;
    // The same names as the names of companies: each one text, read letter by letter.
    const char* companies;
};

const Language languages[] = {
    {QLocale(QLocale::English, QLocale::UnitedStates),
     "Al de la Cruz / Al DeLaCruz / Al De Luca / Al O'Brien / Al Obrien / Al O'Neil / Ann Smith / Anna Smith / Åsa Smith / "
     "Sam Smith / Zed Smith / Al Smithers / Al Smith-Jones",
     "Al de la Cruz / Al DeLaCruz / Al De Luca / Al O'Brien / Al Obrien / Al O'Neil / Al Smithers / Al Smith-Jones / "
     "Anna Smith / Ann Smith / Åsa Smith / Sam Smith / Zed Smith"},
    {QLocale(QLocale::Swedish, QLocale::Sweden),
     "Al de la Cruz / Al DeLaCruz / Al De Luca / Al O'Brien / Al Obrien / Al O'Neil / Ann Smith / Anna Smith / Sam Smith / "
     "Zed Smith / Åsa Smith / Al Smithers / Al Smith-Jones",
     "Al de la Cruz / Al DeLaCruz / Al De Luca / Al O'Brien / Al Obrien / Al O'Neil / Al Smithers / Al Smith-Jones / "
     "Anna Smith / Ann Smith / Sam Smith / Zed Smith / Åsa Smith"},
};

const char* const childrenInOrder = "adam / Bob / Émile / Zoë";

void succeeded(const DbResult& result) { ASSERT_TRUE(result) << qPrintable(result.message()); }

class FamiliesOfOneName : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override
    {
        // Connections, reports and windows take the language of the moment they are made.
        QLocale::setDefault(GetParam().locale);
        db = folder.connect();
        exec("INSERT INTO Events (EventTypeID, EventType, EventName) VALUES (1, 'Wedding', 'Ann & Ben')");
        event = db->lastInsertId();
        host.eventId = event;
        host.currentParty = QStringLiteral("Reception");
        exec("INSERT INTO Parties (EventID, PartyName, PrimaryFlag) VALUES (:e, 'Reception', 1)", {{":e", event}});
        party = db->lastInsertId();
        exec("INSERT INTO SPCategories (EventID, Category, VendorRequired) VALUES (:e, 'Flowers', -1)", {{":e", event}});
        category = db->lastInsertId();
        exec("INSERT INTO LabelSetup (PartyID, LabelTypeID, LabelConfiguration, Separator, ShowChildNamesAs) "
             "VALUES (:p, 1, :o, 'and', 'Family')",
             {{":p", party}, {":o", names::option::PerPerson | names::option::FirstNames | names::option::FormalNames | names::option::LastNames}});
        labelSetup = db->lastInsertId();
        for (const Person& person : entered)
            addFamily(QString::fromUtf8(person.first), QString::fromUtf8(person.last));
    }

    void TearDown() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void exec(const char* sql, const SqlParams& params = {}) { succeeded(db->exec(QString::fromUtf8(sql), params)); }

    // A family of one attending person, with its quote under "Flowers" in the same name; Ann
    // Smith's family with its children.
    void addFamily(const QString& first, const QString& last)
    {
        const QString name = first + QLatin1Char(' ') + last;
        exec("INSERT INTO GroupIDs (Category, Label) VALUES ('Family', :n)", {{":n", name}});
        const qint64 family = db->lastInsertId();
        exec("INSERT INTO PartyDetails (PartyID, GroupID, FormalLabel, CasualLabel) VALUES (:p, :f, :n, :n)",
             {{":p", party}, {":f", family}, {":n", name}});
        const qint64 partyGroup = db->lastInsertId();
        addPerson(family, 0, first, last);
        exec("INSERT INTO Vendors (CategoryID, WorksheetType, CompanyName) VALUES (:c, 2, :n)", {{":c", category}, {":n", name}});
        if (name != QLatin1String("Ann Smith"))
            return;
        annSmith = partyGroup;
        for (const char* child : children)
            addPerson(family, 2, QString::fromUtf8(child), last);
    }

    void addPerson(qint64 family, int type, const QString& first, const QString& last)
    {
        exec("INSERT INTO GuestNames (GroupID, \"Type\", GFName, GLName, Age) VALUES (:f, :t, :first, :last, :age)",
             {{":f", family}, {":t", type}, {":first", first}, {":last", last}, {":age", type == 2 ? 7 : QVariant()}});
        exec("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending) VALUES (:p, :g, :primary, -1)",
             {{":p", party}, {":g", db->lastInsertId()}, {":primary", type == 0 ? -1 : 0}});
    }

    // The unseated families of the seating window, each as its guests.
    std::vector<QStringList> seatingTree()
    {
        frmTablesAssign window;
        window.setEventID(static_cast<qint32>(event));
        window.Load();
        window.show();
        std::vector<QStringList> families;
        auto* tree = testsupport::control<SeatingTree>(window, QStringLiteral("tvwGuests(0)"));
        if (!tree)
            return families;
        const QModelIndex root = tree->root();
        for (int i = 0; i < tree->childCount(root); ++i) {
            const QModelIndex family = tree->model()->index(i, 0, root);
            QStringList guests;
            for (int j = 0; j < tree->childCount(family); ++j)
                guests << tree->model()->index(j, 0, family).data().toString();
            families.push_back(guests);
        }
        window.close();
        return families;
    }

    // The professionals under "Flowers" in the professionals window's tree.
    QStringList professionals()
    {
        frmWedPros window;
        window.setEventID(static_cast<qint32>(event));
        window.Load();
        window.show();
        QStringList names;
        auto* tree = testsupport::control<QTreeWidget>(window, QStringLiteral("tvwVendors"));
        for (int i = 0; tree && i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == QLatin1String("Flowers"))
                for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
                    names << tree->topLevelItem(i)->child(j)->text(0);
        window.close();
        return names;
    }

    TestProgramFolder folder;
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<CDBConnection> db;
    qint64 event = 0;
    qint64 party = 0;
    qint64 category = 0;
    qint64 labelSetup = 0;
    qint64 annSmith = 0;
};

std::string joined(const QStringList& texts) { return texts.join(QStringLiteral(" / ")).toStdString(); }

// "Smith, Ann" read as "Ann Smith".
QString firstThenLast(const QString& lookup)
{
    const qsizetype comma = lookup.lastIndexOf(QStringLiteral(", "));
    return comma < 0 ? lookup : lookup.mid(comma + 2) + QLatin1Char(' ') + lookup.left(comma);
}

TEST_P(FamiliesOfOneName, everyListOrdersFamiliesAndTheirPersonsAsTheReaderDoes)
{
    const std::string families = GetParam().families;
    QStringList annSmithsFamily{QStringLiteral("Ann Smith")};
    for (const QString& child : QString::fromUtf8(childrenInOrder).split(QStringLiteral(" / ")))
        annSmithsFamily << child + QStringLiteral(" Smith");

    const auto report = cataloguerun::ran("RSVPs - Detailed", folder.databasePath());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(joined(cataloguerun::texts(*report, QStringLiteral("chkAttendeesName"))), families) << "RSVPs - Detailed";
    EXPECT_EQ(joined(cataloguerun::texts(*report, QStringLiteral("chkAttending"))), joined(annSmithsFamily.mid(1)))
        << "RSVPs - Detailed, Ann Smith's family";

    // The seating tree's families; a family's guests stay by kind and age, then as entered.
    QStringList treeFamilies;
    for (const QStringList& guests : seatingTree())
        treeFamilies << guests.value(0);
    EXPECT_EQ(joined(treeFamilies), families) << "the seating tree";

    EXPECT_EQ(joined(professionals()), GetParam().companies) << "the professionals of a category";

    const auto gifts = cataloguerun::ran("Gifts by Guests", folder.databasePath());
    ASSERT_NE(gifts, nullptr);
    EXPECT_EQ(joined(cataloguerun::texts(*gifts, QStringLiteral("txtGroup"))), families) << "Gifts by Guests";

    // The name rows of a piece, one per person, numbered as they are made.
    succeeded(names::COrvFunctions().GetMergeNames(party, labelSetup, 2, *db));
    QStringList made;
    for (const QString& lookup : testsupport::rowsText(*db, QStringLiteral("SELECT Lookup FROM LabelText WHERE LabelSetupID = :id ORDER BY rowid"),
                                                       {{QStringLiteral(":id"), labelSetup}}))
        made << firstThenLast(lookup);
    EXPECT_EQ(joined(made), families) << "the name rows as made";

    const invitations::InviteView invite = invitations::loadInviteRows(*db, party, invitations::allFamiliesAndFriends());
    succeeded(invite.result);
    QStringList grid;
    for (const invitations::FamilyRow& row : invite.rows) {
        grid << row.cells.at(0).name;
        if (row.cells.at(0).name == QLatin1String("Ann Smith")) {
            QStringList persons;
            for (const invitations::PersonCell& cell : row.cells)
                if (!cell.name.isEmpty())
                    persons << cell.name;
            EXPECT_EQ(joined(persons), joined(annSmithsFamily)) << "the invite grid, Ann Smith's family";
        }
    }
    EXPECT_EQ(joined(grid), families) << "the invite grid";

    EXPECT_EQ(names::GetPartyGroupNames(annSmith, *db).toStdString(),
              (QStringLiteral("Ann Smith and ") + QString::fromUtf8(childrenInOrder).replace(QStringLiteral(" / "), QStringLiteral(", "))).toStdString())
        << "Ann Smith's family's short name";
}

// The sections of a page in the order printed, one entry per run of items of one section.
QStringList sectionsOf(const Page& page)
{
    QStringList sections;
    for (const PageItem& item : page.items)
        if (sections.isEmpty() || sections.last() != item.section)
            sections << item.section;
    return sections;
}

// Over many pages, families of one last name by first name, and no page ending on a heading: a
// party's heading, the column captions or a family's line always have the family's rows below
// them on their page.
TEST_P(FamiliesOfOneName, manyFamiliesOfOneNameReadInOrderOverPagesWithNoHeadingLeftAtAFoot)
{
    QStringList firstNames;
    for (const char a : {'B', 'C', 'D', 'E', 'F', 'G', 'H', 'J', 'K', 'L'})
        for (const char b : {'a', 'e', 'i', 'o', 'u', 'y'})
            firstNames << QString(QLatin1Char(a)) + QLatin1Char(b) + QStringLiteral("nn");
    // Entered out of order, so that an order of entry shows.
    for (qsizetype i = 0; i < firstNames.size(); ++i)
        addFamily(firstNames.at((i * 37) % firstNames.size()), QStringLiteral("Jones"));
    const platform::ListCollator collator = platform::listCollator();
    const struct {
        const char* report;
        const char* control;
        QStringList headings;
        QString body;
    } reports[] = {
        {"RSVPs - Detailed", "chkAttendeesName", {"ghPartyName", "GroupHeader1", "ghDetail"}, "Detail"},
        {"Gifts by Guests", "txtGroup", {"ghFamily"}, "ghMainGift"},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.report);
        const auto report = cataloguerun::ran(r.report, folder.databasePath());
        ASSERT_NE(report, nullptr);
        ASSERT_GT(report->pageModel().pages.size(), 1u);
        QStringList joneses;
        for (const QString& text : cataloguerun::texts(*report, QString::fromLatin1(r.control)))
            if (text.endsWith(QLatin1String(" Jones")))
                joneses << text;
        ASSERT_EQ(joneses.size(), firstNames.size());
        for (qsizetype i = 1; i < joneses.size(); ++i)
            EXPECT_LT(collator.compare(joneses.at(i - 1), joneses.at(i)), 0) << joneses.at(i - 1).toStdString() << " / " << joneses.at(i).toStdString();
        for (const Page& page : report->pageModel().pages) {
            const QStringList sections = sectionsOf(page);
            qsizetype lastHeading = -1;
            qsizetype lastBody = -1;
            for (qsizetype i = 0; i < sections.size(); ++i) {
                if (r.headings.contains(sections.at(i)))
                    lastHeading = i;
                if (sections.at(i) == r.body)
                    lastBody = i;
            }
            EXPECT_LT(lastHeading, lastBody) << "page " << (&page - report->pageModel().pages.data()) + 1 << ": "
                                             << sections.join(QLatin1Char(' ')).toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, FamiliesOfOneName, ::testing::ValuesIn(languages),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return QLocale::languageToString(info.param.locale.language()).toStdString();
                         });

} // namespace
