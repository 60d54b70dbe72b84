// The family directory, the wedding party, the music programme and the party attendance on the
// small wedding (see WeddingFixture.h), given the rows each case needs.
#include "reportlib/CatalogueRun.h"
#include "reportlib/PdfText.h"
#include "reportlib/ReportMessages.h"
#include "reportlib/layouts/rptPartyAttendance.h"
#include "reportlib/layouts/srptWeddingParty.h"
#include "support/DbCheck.h"
#include "support/WeddingFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

#include <QLocale>
#include <QTemporaryDir>

using namespace reportlib;
using namespace cataloguerun;
using namespace Qt::StringLiterals;

namespace {

using testsupport::check;

// A family with one primary person, in category "Directory" so that a criterion picks only these.
void addFamily(CDBConnection& db, const QString& first, const QString& last, const QString& category = QStringLiteral("Directory"))
{
    // The label is first and last name joined by a space and trimmed, so an empty last name leaves
    // only the first name, as "Nora" in the case test. Every family gets the same home phone.
    check(db.exec(QStringLiteral("INSERT INTO GroupIDs (Category, HPhone, Label) VALUES (:c, '555-0101', :label)"),
                  {{QStringLiteral(":c"), category}, {QStringLiteral(":label"), QStringLiteral("%1 %2").arg(first, last).trimmed()}}));
    // This must run directly after the group insert, because lastInsertId then returns the new
    // group's id. Another insert placed between the two would change that id and attach the person
    // to a different row.
    check(db.exec(QStringLiteral("INSERT INTO GuestNames (GroupID, \"Type\", GFName, GLName) VALUES (:g, 0, :f, :l)"),
                  {{QStringLiteral(":g"), db.lastInsertId()}, {QStringLiteral(":f"), first}, {QStringLiteral(":l"), last}}));
}

// The fixture's own families are not in this category, so with this criterion the cards, bands and
// page breaks depend only on the families a test adds.
QList<contract::Condition> directoryOnly() { return {{QStringLiteral("GroupIDs.Category ="), QStringLiteral("Directory")}}; }

// Takes a Latin-1 control name and returns that control's texts on one page, in the order the page
// holds them.
QStringList pageTexts(const Page& page, const char* control) { return page.textsOf(QString::fromLatin1(control)); }

// Lists the table-of-contents entries in report order and drops the page each one points to.
QStringList contentsOf(const ReportBase& report)
{
    QStringList out;
    // Structured binding over the entry and its page; only the entry text is kept.
    for (const auto& [entry, page] : report.pageModel().tableOfContents)
        out << entry;
    return out;
}

// Five "Allen" families, five "Baker" and sixteen "Clark": page 1 holds A and B, one column each;
// C's band fits under B's last card but its first card does not, so C moves on to page 2 with its
// band; C fills page 2 and ends on page 3.
class Directory : public ::testing::Test {
protected:
    // Builds 5 + 5 + 16 = 26 families. First and last names carry a two-digit, zero-padded
    // counter, so their text order matches their numeric order; for example, i = 7 gives "F07" and
    // "Clark07".
    void SetUp() override
    {
        for (const auto& [last, count] : {std::pair{"Allen", 5}, std::pair{"Baker", 5}, std::pair{"Clark", 16}})
            for (int i = 1; i <= count; ++i)
                addFamily(wedding.db(), QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("%1%2").arg(QLatin1String(last)).arg(i, 2, 10, QLatin1Char('0')));
    }

    // gtest makes a new fixture object for each test, so each test gets its own WeddingFixture
    // plus these 26 families.
    WeddingFixture wedding;
};

TEST_F(Directory, cardsFillTheLeftColumnFirstAndEachPageHeaderNamesItsFirstAndLastFamily)
{
    auto report = ran("Family And Friends", wedding.connectionString(), directoryOnly());
    ASSERT_NE(report, nullptr);
    const auto& pages = report->pageModel().pages;
    // Three pages, as the class comment traces: A and B on page 1, C across pages 2 and 3.
    ASSERT_EQ(pages.size(), 3u);
    // Down the left column (left margin + 90 twips) first, then the right one.
    const std::vector<const PageItem*> cards = pages[0].itemsOf(QStringLiteral("txtLabel"));
    // Page 1 holds the five Allen cards and the five Baker cards.
    ASSERT_EQ(cards.size(), 10u);
    for (size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        // Cards 0 to 4 sit at 1440 + 90 = 1530 twips. Cards 5 to 9 sit at 1530 + 4770 = 6300
        // twips, one column pitch to the right.
        EXPECT_NEAR(cards[i]->rect.left.toTwips(), i < 5 ? 1530 : 6300, 1);
        // Indices 0 and 5 each open a column, so they are not compared with the card before them.
        if (i % 5 != 0) {
            EXPECT_GT(cards[i]->rect.top.toTwips(), cards[i - 1]->rect.top.toTwips());
        }
    }
    // C's band and first card moved on together: page 1 has no C, page 2 opens with it.
    EXPECT_EQ(pageTexts(pages[0], "txtNameChar"), QStringList({"A", "B"}));
    EXPECT_EQ(pageTexts(pages[1], "txtNameChar"), QStringList({"C"}));
    EXPECT_EQ(pageTexts(pages[2], "txtNameChar"), QStringList({"C"}));
    // Page 2 runs from Clark01 to Clark13, which is 13 cards. The remaining three, Clark14 to
    // Clark16, go to page 3.
    const struct { const char* from; const char* to; } names[] = {{"Allen01", "Baker05"}, {"Clark01", "Clark13"}, {"Clark14", "Clark16"}};
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(pageTexts(pages[p], "lblFrom"), QStringList({names[p].from}));
        EXPECT_EQ(pageTexts(pages[p], "lblTo"), QStringList({names[p].to}));
        // The report title prints only on the first page.
        EXPECT_EQ(pageTexts(pages[p], "lblTitle").size(), p == 0 ? 1 : 0);
        // Field4 carries the page number, 1-based.
        EXPECT_EQ(pageTexts(pages[p], "Field4"), QStringList({QString::number(p + 1)}));
    }
    // Every page shows the same total of 3.
    EXPECT_EQ(texts(*report, "txtPageTtl"), QStringList({"3", "3", "3"}));
    // Page 2 opens with the first Clark card, so the C band did not stay alone at the foot of page
    // 1.
    EXPECT_EQ(pageTexts(pages[1], "txtLabel").value(0), QStringLiteral("F01 Clark01"));
}

// The page size pdfinfo reads, as "612 x 792".
TEST_F(Directory, onPaperTheHeaderNamesSitAtTheMarginsAndTheRightColumnAtItsPitch)
{
    auto report = ran("Family And Friends", wedding.connectionString(), directoryOnly());
    ASSERT_NE(report, nullptr);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("directory.pdf"));
    ASSERT_EQ(report->writePdf(pdf), QString());
    // The text before " pts" is the page size in points; 612 x 792 is 8.5 x 11 inches at 72 points
    // per inch.
    EXPECT_EQ(pdftext::pageSize(pdf).section(QStringLiteral(" pts"), 0, 0), QStringLiteral("612 x 792"));
    const auto words = pdftext::words(pdf);
    // Page 2: "Clark01" opens it at the left margin (1440 twips), "Clark13" closes it at the right
    // end of the 9540-twip print width; the first card of the right column sits 4770 twips on.
    const pdftext::Word* from = pdftext::find(words, QStringLiteral("Clark01"), 1);
    const pdftext::Word* to = pdftext::find(words, QStringLiteral("Clark13"), 1);
    // With the band at the head of the left column, the left column holds F01 to F06, so F07 opens
    // the right column.
    const pdftext::Word* right = pdftext::find(words, QStringLiteral("F07"), 1);
    ASSERT_TRUE(from && to && right);
    // 1440 twips / 20 twips per point = 72 points.
    EXPECT_NEAR(from->left, 72, 0.5);
    // (1440 + 9540) / 20 = 549 points.
    EXPECT_NEAR(to->right, 549, 0.5);
    // (1440 + 4770 + 90) / 20 = 315 points: the margin, one column pitch, and the 90-twip card
    // inset seen on page 1.
    EXPECT_NEAR(right->left, (1440 + 4770 + 90) / 20.0, 0.5);
    // The header name lies wholly above the first right-column card.
    EXPECT_LT(from->bottom, right->top);
}

TEST(FamilyAndFriends, lettersBandTheCardsWhateverTheCaseAndANamelessFamilyComesFirst)
{
    WeddingFixture wedding;
    // Tests two last names that differ only in case, an empty last name and an accented initial.
    for (const auto& [first, last] : {std::pair{"Sam", "smith"}, std::pair{"Sue", "Smith"}, std::pair{"Nora", ""}, std::pair{"Eve", "Éclair"}})
        addFamily(wedding.db(), QString::fromUtf8(first), QString::fromUtf8(last));
    // A sort chosen in the catalogue changes nothing.
    auto report = ran("Family And Friends", wedding.connectionString(), directoryOnly(), QStringList{QStringLiteral("GroupIDs.Label")});
    ASSERT_NE(report, nullptr);
    // "Éclair" is looked up under E, among the E's.
    EXPECT_EQ(texts(*report, "txtNameChar"), QStringList({"", "E", "S"}));
    // "Sam smith" comes before "Sue Smith". A case-sensitive ordinal order would put "Smith" ('S'
    // is 83) before "smith" ('s' is 115), so case plays no part in the order.
    EXPECT_EQ(texts(*report, "txtLabel"), QStringList({"Nora", QString::fromUtf8("Eve Éclair"), "Sam smith", "Sue Smith"}));
    // Each band adds its own entry, followed by one "band\card" entry per card; the empty band
    // shows as "" and "\Nora".
    EXPECT_EQ(contentsOf(*report), QStringList({"", "\\Nora", "E", QString::fromUtf8("E\\Eve Éclair"), "S", "S\\Sam smith",
                                                 "S\\Sue Smith"}));
    // Every card prints its four captions, whether or not it has the numbers.
    EXPECT_EQ(texts(*report, "lblFax").size(), 4);
    // addFamily sets no fax, so each fax field prints empty.
    EXPECT_EQ(texts(*report, "txtFax"), QStringList({"", "", "", ""}));
}

// The directory printed in Swedish and in Danish: each letter band once on paper, in the language's
// order. Swedish files Ø with Ö after Å; Danish files Ö with Ø, and "Aagaard" with the Å's.
TEST(FamilyAndFriends, onPaperEachLetterBandsOnceInTheLanguagesOrder)
{
    struct Case {
        QLocale::Language language;
        QLocale::Territory territory;
        QStringList bands;
    };
    // A, O and Z come first in both languages. Swedish files Øberg and Östen with Öberg and Ödman
    // under Ö, and Aagaard under A. Danish files the Ö names under Ø, and Aagaard with Åberg under
    // Å.
    const Case cases[] = {
        {QLocale::Swedish, QLocale::Sweden, {"A", "O", "Z", QString::fromUtf8("Å"), QString::fromUtf8("Ö")}},
        {QLocale::Danish, QLocale::Denmark, {"A", "O", "Z", QString::fromUtf8("Ø"), QString::fromUtf8("Å")}},
    };
    // Holds the default locale as it was before the loop, so it can be restored after each run.
    const QLocale english;
    for (const Case& c : cases) {
        SCOPED_TRACE(QLocale::languageToString(c.language).toStdString());
        // The report and its connection take the language of the moment they are made.
        QLocale::setDefault(QLocale(c.language, c.territory));
        WeddingFixture wedding;
        // Nine families, all with the first name "Ann", so only the last names decide the bands.
        for (const char* last : {"Øberg", "Zimmer", "Öberg", "Aagaard", "Østen", "Olsen", "Ödman", "Åberg", "Aberg"})
            addFamily(wedding.db(), QStringLiteral("Ann"), QString::fromUtf8(last));
        auto report = ran("Family And Friends", wedding.connectionString(), directoryOnly());
        // The locale is restored before any ASSERT. A failing ASSERT returns from the test, and
        // this keeps the changed locale from reaching later tests.
        QLocale::setDefault(english);
        ASSERT_NE(report, nullptr);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("directory.pdf"));
        ASSERT_EQ(report->writePdf(pdf), QString());
        // The bands are the one-letter words, read down the left column and then the right.
        std::vector<pdftext::Word> bands;
        // Card texts such as "Ann Öberg" are longer than one letter, so only the band letters pass
        // this filter.
        for (const pdftext::Word& word : pdftext::words(pdf))
            if (word.text.size() == 1 && word.text.at(0).isLetter())
                bands.push_back(word);
        std::stable_sort(bands.begin(), bands.end(), [](const pdftext::Word& a, const pdftext::Word& b) {
            // 306 points is half of the 612-point page width. Because false sorts before true, the
            // left column comes before the right, and within a column the words run top to bottom.
            return std::tuple(a.page, a.left >= 306, a.top) < std::tuple(b.page, b.left >= 306, b.top);
        });
        QStringList printed;
        for (const pdftext::Word& word : bands)
            printed << word.text;
        EXPECT_EQ(printed, c.bands);
    }
}

TEST(FamilyAndFriends, withoutCriteriaListsEveryFamilyThroughItsPrimaryPerson)
{
    WeddingFixture wedding;
    // With no criteria, only the fixture's four families print.
    auto report = ran("Family And Friends", wedding.connectionString());
    ASSERT_NE(report, nullptr);
    // No txtGLName control appears at all in this run.
    EXPECT_EQ(texts(*report, "txtGLName"), QStringList());
    // One category per family; the families of the second and third bands have empty categories.
    EXPECT_EQ(texts(*report, "Field3"), QStringList({"Family", "", "", WeddingFixture::dixonCategory()}));
    // One band per fixture family, one family per letter.
    EXPECT_EQ(texts(*report, "txtNameChar"), QStringList({"A", "B", "C", "D"}));
}

// Roles as the setup wizard ranks them (the bride and the groom first on their sides), held by
// persons of the small wedding; Dan holds a typed role with no picklist entry.
class WeddingPartyRoles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rank is stored as two-digit text, so "07" sorts below "18" as text, just as it does
        // as a number. The test expectations place ReportCol 1 roles on the left and ReportCol 2
        // roles on the right. Higher ranks print first: Bride (21) before Maid of Honor (19), and
        // Groom (20) before Best Man (18) and Usher (07).
        const struct { const char* role; const char* rank; int column; } picklist[] = {
            {"Bride", "21", 1}, {"Groom", "20", 2}, {"Maid of Honor", "19", 1}, {"Best Man", "18", 2}, {"Usher", "07", 2}};
        for (const auto& p : picklist)
            check(wedding.db().exec(QStringLiteral("INSERT INTO Picklists (EventTypeID, ListType, \"Value\", SortOrder, ReportCol) "
                                                   "VALUES (1, 'Role', :v, :s, :c)"),
                                    {{QStringLiteral(":v"), QString::fromLatin1(p.role)}, {QStringLiteral(":s"), QString::fromLatin1(p.rank)},
                                     {QStringLiteral(":c"), p.column}}));
        // "Harpist" is also a category value: it must not double the role.
        check(wedding.db().exec(QStringLiteral("INSERT INTO Picklists (EventTypeID, ListType, \"Value\") VALUES (1, 'Category', 'Harpist')")));
        // Al and Dora hold the same role spelled with different case. Dan's "Harpist" matches only
        // the Category picklist entry.
        const std::pair<const char*, const char*> roles[] = {{"Anna", "Bride"}, {"Ben", "Groom"}, {"Amy", "Maid of Honor"}, {"Carl", "Best Man"},
                                                             {"Dan", "Harpist"}, {"Al", "usher"}, {"Dora", "Usher"}};
        // Each role row is found through the person's first name. A name that matches several
        // guests would add several role rows.
        for (const auto& [person, role] : roles)
            check(wedding.db().exec(QStringLiteral("INSERT INTO Roles (EventID, GuestID, Role) SELECT 1, GuestID, :r FROM GuestNames WHERE GFName = :f"),
                                    {{QStringLiteral(":r"), QString::fromLatin1(role)}, {QStringLiteral(":f"), QString::fromLatin1(person)}}));
    }

    // The texts `control` printed in the left (bride's) or the right (groom's) column.
    static QStringList side(const ReportBase& report, const char* control, bool left)
    {
        // Uses 720 + 5580 = 6300 twips as the divide. A control that starts left of it counts as
        // the bride's side.
        QStringList out;
        for (const Page& page : report.pageModel().pages)
            for (const PageItem* item : page.itemsOf(QString::fromLatin1(control)))
                if ((item->rect.left.toTwips() < 720 + 5580) == left)
                    out << item->text;
        return out;
    }

    WeddingFixture wedding;
};

TEST_F(WeddingPartyRoles, brideAndGroomOpenTheirSidesAndATypedRoleComesLastOnTheLeft)
{
    // The criterion limits the report to the brunch party.
    auto report = ran("Wedding Party", wedding.connectionString(), {{QStringLiteral("Parties.PartyID ="), wedding.brunch}});
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(side(*report, "txtRole", true), QStringList({"Bride", "Maid of Honor", "Harpist"}));
    // "usher" and "Usher" under one heading.
    EXPECT_EQ(side(*report, "txtRole", false), QStringList({"Groom", "Best Man", "usher"}));
    const QStringList left = side(*report, "txtName", true);
    ASSERT_EQ(left.size(), 3);
    // No title: the name starts the block as its address lines do, with no blank before it.
    EXPECT_EQ(left[0].section(QLatin1Char('\n'), 0, 0), QStringLiteral("Anna Abbott"));
    EXPECT_EQ(side(*report, "txtName", false).size(), 4);
    // The block holds the home phone tagged "(H)", the email, and a last line of fifteen spaces.
    EXPECT_EQ(side(*report, "txtContact", true).value(0), QStringLiteral("555-0100  (H)\nfamily@example.org\n               "));
    // All seven role holders fit on one page.
    EXPECT_EQ(report->pageCount(), 1);
}

// The name line leaves out the parts a holder does not have, blanks and all, and the address lines
// the parts and lines a holder's address does not have, separators and all; the contact block
// keeps its blanks.
TEST(WeddingPartyBlocks, nameLinesLeaveOutEmptyPartsAndContactBlocksKeepTheirBlanks)
{
    // The name parts are given in the order title, first, a third part, last and suffix. The cases
    // show that the third part prints only when there is neither a title nor a first name: with
    // "Dr." it is dropped, giving "Dr. Wong". The address joins city, state and ZIP as "Salem, OR
    // 97301". A missing state drops its own space ("Lyon, 69001"), and a city alone gets no comma.
    // Non-breaking spaces and tabs are trimmed away.
    const struct {
        const char* what;
        QString name;
        QString contact;
        QString expectedName;
        QString expectedContact;
    } cases[] = {
        {"title, no suffix, no country", srptWeddingParty::nameBlock({"Mr.", "Ben", "", "Baker", ""}, "1 Elm St", "Salem", "OR", "97301", ""),
         srptWeddingParty::contactBlock("", "555-0199", ""), "Mr. Ben Baker\n1 Elm St\nSalem, OR 97301", "555-0199  (W)\n\n               "},
        {"no state, a country", srptWeddingParty::nameBlock({"", "Ann", "", "Lee", "Jr."}, "2 Rue", "Lyon", "", "69001", "France"),
         srptWeddingParty::contactBlock("", "", ""), "Ann Lee Jr.\n2 Rue\nLyon, 69001\nFrance", "\n               "},
        {"title and last name", srptWeddingParty::nameBlock({"Dr.", "", "Jo", "Wong", ""}, "3 Oak", "Ely", "MN", "55731", ""),
         srptWeddingParty::contactBlock("", "", "w@x.y"), "Dr. Wong\n3 Oak\nEly, MN 55731", "w@x.y\n               "},
        {"casual name only, blanks of other programs", srptWeddingParty::nameBlock({"", "", u"Jamie\u00A0"_s, "Taylor\t", ""}, "", "Ely", "", "", ""),
         srptWeddingParty::contactBlock("", "", ""), "Jamie Taylor\nEly", "\n               "},
        {"last name only", srptWeddingParty::nameBlock({"", "", "", "Lee", ""}, "", "Ely", "", "", ""),
         srptWeddingParty::contactBlock("", "", ""), "Lee\nEly", "\n               "},
        {"both phones", srptWeddingParty::nameBlock({}, "", "", "", "", ""),
         srptWeddingParty::contactBlock("555-1", "555-2", "a@b.c"), "", "555-1  (H)\n555-2  (W)\na@b.c\n               "},
    };
    // In the contact block, missing phones drop their own lines. The email line, even when empty,
    // and the fifteen-space line are always kept.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.name, c.expectedName);
        EXPECT_EQ(c.contact, c.expectedContact);
    }
}

class MusicProgramme : public ::testing::Test {
protected:
    // A null QVariant for `time` stores no EventTime. Song and SungBy are the same for every row.
    void add(qint64 party, int order, const QVariant& time, const char* event)
    {
        check(wedding.db().exec(QStringLiteral("INSERT INTO Music (PartyID, EventOrder, EventTime, Event, Song, SungBy) "
                                               "VALUES (:p, :o, :t, :e, 'Song', 'Band')"),
                                {{QStringLiteral(":p"), party}, {QStringLiteral(":o"), order}, {QStringLiteral(":t"), time},
                                 {QStringLiteral(":e"), QString::fromLatin1(event)}}));
    }

    WeddingFixture wedding;
};

TEST_F(MusicProgramme, eachPartyPrintsOnceWithItsEntriesByTimeThenOrderUntimedFirst)
{
    // The two parties' times interleave; Brunch is named first.
    add(wedding.brunch, 3, QStringLiteral("11:00:00"), "Toast");
    add(wedding.dinner, 1, QStringLiteral("10:30:00"), "Entrance");
    // Two brunch entries share 10:00. EventOrder breaks the tie, so "First" (order 1) prints
    // before "Second" (order 2).
    add(wedding.brunch, 2, QStringLiteral("10:00:00"), "Second");
    add(wedding.brunch, 1, QStringLiteral("10:00:00"), "First");
    // Prelude has no time, so it prints before Entrance (10:30) even though its EventOrder is
    // higher.
    add(wedding.dinner, 2, QVariant(), "Prelude");
    add(wedding.brunch, 4, QStringLiteral("12:15:00"), "Dance");
    auto report = ran("Music Selections", wedding.connectionString());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(texts(*report, "txtEvent"), QStringList({"First", "Second", "Toast", "Dance", "Prelude", "Entrance"}));
    EXPECT_EQ(texts(*report, "txtEventOrder"), QStringList({"1", "2", "3", "4", "2", "1"}));
    // Times print in 12-hour form, and the untimed entry prints empty.
    EXPECT_EQ(texts(*report, "txtETime"), QStringList({"10:00 AM", "10:00 AM", "11:00 AM", "12:15 PM", "", "10:30 AM"}));
    // One heading per party, with its city line.
    EXPECT_EQ(texts(*report, "lblEventOrder").size(), 2);
    EXPECT_EQ(texts(*report, "txtAddress"), QStringList({"12 Park Road\nSpringfield, IL 62701", "12 Park Road\nSpringfield, IL 62701"}));
    EXPECT_EQ(texts(*report, "txtPNotes"), QStringList({"Brunch notes", "Dinner notes"}));
    // Each party adds its own contents entry, followed by one "party\event" entry per entry, in
    // printed order.
    EXPECT_EQ(contentsOf(*report), QStringList({"Brunch", "Brunch\\First", "Brunch\\Second", "Brunch\\Toast", "Brunch\\Dance", "Dinner",
                                                 "Dinner\\Prelude", "Dinner\\Entrance"}));

    // With only the dinner party chosen, the report fits on a single page.
    auto dinner = ran("Music Selections", wedding.connectionString(), {{QStringLiteral("Parties.PartyID ="), wedding.dinner}});
    ASSERT_NE(dinner, nullptr);
    EXPECT_EQ(texts(*dinner, "txtEvent"), QStringList({"Prelude", "Entrance"}));
    EXPECT_EQ(texts(*dinner, "txtPage"), QStringList({"1"}));
}

TEST(PartyAttendanceColumns, countOrientationAndPlaceFollowTheNumberOfParties)
{
    // Builds party names "P01".."Pn", with "<>" first when `withoutName` is set.
    const auto parties = [](int n, bool withoutName) {
        QStringList names;
        if (withoutName)
            names << QStringLiteral("<>");
        for (int i = 1; i <= n; ++i)
            names << QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
        return names;
    };
    // Traces: 9 names stay portrait. From 10 the page turns landscape. 15 or more names, "<>"
    // included, set tooMany and print 14. With "<>" and 14 parties (15 names), "<>" at index 0 is
    // skipped, leaving 13 printed from index 1. With no names, nothing changes and nothing prints,
    // so firstIndex is never read.
    const struct {
        int parties;
        bool withoutName;
        bool changes;
        bool landscape;
        bool tooMany;
        size_t printed;
        int firstIndex;
    } cases[] = {
        {0, false, false, false, false, 0, -1}, {9, false, true, false, false, 9, 0},   {10, false, true, true, false, 10, 0},
        {14, false, true, true, false, 14, 0},  {15, false, true, true, true, 14, 0},   {20, false, true, true, true, 14, 0},
        {14, true, true, true, true, 13, 1},    {3, true, true, false, false, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 parties%2").arg(c.parties).arg(c.withoutName ? " and <>" : "").toStdString());
        const auto columns = rptPartyAttendance::columnsFor(parties(c.parties, c.withoutName));
        EXPECT_EQ(columns.changesOrientation, c.changes);
        EXPECT_EQ(columns.landscape, c.landscape);
        EXPECT_EQ(columns.tooMany, c.tooMany);
        ASSERT_EQ(columns.printed.size(), c.printed);
        for (size_t k = 0; k < columns.printed.size(); ++k) {
            EXPECT_EQ(columns.printed[k].first, c.firstIndex + int(k));
            // Column k starts at 2970 + 790·k twips; for example, the 14th column (k = 13) starts
            // at 13240.
            EXPECT_NEAR(columns.printed[k].second.toTwips(), 2970 + 790 * double(k), 0.01);
        }
    }
}

TEST(PartyAttendancePivot, onePersonPerLineCountedOncePerPartyWithRowsWithoutAPartyFirst)
{
    // A null QVariant stands for a missing category or a missing party.
    const QVariant none;
    // The first field keeps the two Anna Abbotts apart. The fifth row repeats the first row
    // exactly.
    const std::vector<rptPartyAttendance::Attendance> rows = {
        {1, "Family", "Anna Abbott", "brunch"}, {1, "Family", "Anna Abbott", "Dinner"}, {2, "Family", "Anna Abbott", "Dinner"},
        {3, none, "Carl Clark", none},          {1, "Family", "Anna Abbott", "brunch"}, {3, none, "Carl Clark", "Apero"},
    };
    const auto pivot = rptPartyAttendance::pivot(rows);
    // The null party becomes "<>" and comes first. "brunch" precedes "Dinner", which an ordinal,
    // case-sensitive order would reverse.
    EXPECT_EQ(pivot.parties, QStringList({"<>", "Apero", "brunch", "Dinner"}));
    EXPECT_EQ(pivot.rows.columns, QStringList({"Category", "Name", "TotalOfAttending", "Party0", "Party1", "Party2", "Party3"}));
    ASSERT_EQ(pivot.rows.rows.size(), 3u);
    // Skips column 0, the category, and returns the remaining cells as text.
    const auto cells = [](const QVariantList& row) {
        QStringList out;
        for (qsizetype i = 1; i < row.size(); ++i)
            out << row[i].toString();
        return out;
    };
    // The repeated brunch row counts once, so the total is 2, with a 1 under Party2 (brunch) and
    // one under Party3 (Dinner).
    EXPECT_EQ(cells(pivot.rows.rows[0]), QStringList({"Anna Abbott", "2", "", "", "1", "1"}));
    EXPECT_EQ(cells(pivot.rows.rows[1]), QStringList({"Anna Abbott", "1", "", "", "", "1"}));
    // Carl's row without a party counts as one attendance under "<>", and his Apero row adds the
    // second.
    EXPECT_EQ(cells(pivot.rows.rows[2]), QStringList({"Carl Clark", "2", "1", "1", "", ""}));
}

// `n` further parties "P01".. with Anna attending each.
void addParties(WeddingFixture& wedding, int n)
{
    // Each party insert must come directly before its invitee insert, which reads the new party's
    // id through lastInsertId.
    for (int i = 1; i <= n; ++i) {
        check(wedding.db().exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName) VALUES (1, :n)"),
                                {{QStringLiteral(":n"), QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'))}}));
        // Uses the same Attending value of -1 as the other invitee rows in this file.
        check(wedding.db().exec(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, Attending) SELECT :p, GuestID, -1 FROM GuestNames "
                                               "WHERE GFName = 'Anna'"),
                                {{QStringLiteral(":p"), wedding.db().lastInsertId()}}));
    }
}

class Attendance : public ::testing::Test {
protected:
    WeddingFixture wedding;
};

TEST_F(Attendance, aGuestAtTwoOfThreePartiesCountsTwoWithTicksUnderThoseTwo)
{
    // Carl attends the farewell, so that it has a column; a second Anna Abbott of another family
    // keeps her own line.
    check(wedding.db().exec(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, Attending) SELECT :p, GuestID, -1 FROM GuestNames WHERE GFName = 'Carl'"),
                            {{QStringLiteral(":p"), wedding.farewell}}));
    // This group, its guest and the invitee row are chained through lastInsertId, so these three
    // statements must stay in this order.
    check(wedding.db().exec(QStringLiteral("INSERT INTO GroupIDs (Category, Label) VALUES ('Family', 'Anna Abbott')")));
    check(wedding.db().exec(QStringLiteral("INSERT INTO GuestNames (GroupID, \"Type\", GFName, GLName) VALUES (:g, 0, 'Anna', 'Abbott')"),
                            {{QStringLiteral(":g"), wedding.db().lastInsertId()}}));
    check(wedding.db().exec(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, Attending) VALUES (:p, :g, -1)"),
                            {{QStringLiteral(":p"), wedding.farewell}, {QStringLiteral(":g"), wedding.db().lastInsertId()}}));
    auto report = ran("Guest Party Attendance", wedding.connectionString());
    ASSERT_NE(report, nullptr);
    const Page& page = report->pageModel().pages.at(0);
    // Three party columns stay below the ten that turn the page.
    EXPECT_FALSE(page.landscape);
    EXPECT_EQ(page.textsOf(QStringLiteral("lblPartyName0")), QStringList({"Brunch"}));
    EXPECT_EQ(page.textsOf(QStringLiteral("lblPartyName2")), QStringList({"Farewell"}));
    // By category (none first: a missing and an empty one alike), then name.
    EXPECT_EQ(texts(*report, "txtName"), QStringList({"Ben Baker", "Carl Clark", "Al Abbott", "Amy Abbott", "Anna Abbott", "Anna Abbott", "Dan Dixon"}));
    EXPECT_EQ(texts(*report, "txtTotalAttending"), QStringList({"1", "1", "1", "2", "2", "1", "1"}));
    // Builds one character per party column for line `row`: 'x' where the box is checked, '.'
    // where it is not.
    const auto ticks = [&](int row) {
        QString marks;
        for (int i = 0; i < 3; ++i)
            marks += page.itemsOf(QStringLiteral("chkAttendance%1").arg(i)).at(size_t(row))->checked ? QLatin1Char('x') : QLatin1Char('.');
        return marks;
    };
    EXPECT_EQ(ticks(4), QStringLiteral("xx."));
    EXPECT_EQ(ticks(5), QStringLiteral("..x"));
    const PageItem* box = page.itemsOf(QStringLiteral("chkAttendance1")).at(0);
    // 3760 = 2970 + 790 is the second column's offset from columnsFor. Adding the 720-twip margin
    // and a 150-twip inset gives 4630.
    EXPECT_NEAR(box->rect.left.toTwips(), 720 + 3760 + 150, 0.5);
    // Ben Baker's category is empty, so his entry starts with a bare separator.
    EXPECT_EQ(contentsOf(*report).value(0), QStringLiteral("\\Ben Baker"));
}

// Subtracting 2 for the fixture's two attended parties gives zero, which the case loop below
// handles by deleting every invitee.
TEST(PartyAttendance, partiesTurnThePageFromTenAndBeyondFourteenTheUserIsTold)
{
    // The small wedding has two parties with attendees (Brunch and Dinner); a party without a
    // name makes the "<>" column, which is never printed.
    const struct { int added; bool unnamed; bool landscape; int columns; bool told; } cases[] = {
        {-2, false, false, 0, false}, {7, false, false, 9, false}, {8, false, true, 10, false},
        {12, false, true, 14, false}, {13, false, true, 14, true}, {12, true, true, 13, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 named parties%2").arg(c.added + 2).arg(c.unnamed ? " and <>" : "").toStdString());
        // Each case builds a new fixture, so parties added in one case do not carry over to the
        // next.
        WeddingFixture fresh;
        // With every invitee deleted, no party has attendees and no column is made.
        if (c.added < 0)
            check(fresh.db().exec(QStringLiteral("DELETE FROM Invitees")));
        else
            addParties(fresh, c.added);
        if (c.unnamed) {
            check(fresh.db().exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName) VALUES (1, NULL)")));
            check(fresh.db().exec(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, Attending) SELECT :p, GuestID, -1 FROM GuestNames "
                                                 "WHERE GFName = 'Dan'"),
                                  {{QStringLiteral(":p"), fresh.db().lastInsertId()}}));
        }
        // Created before the run, so that it records every message the run requests.
        ScriptedMessages messages;
        auto report = ran("Guest Party Attendance", fresh.connectionString());
        ASSERT_NE(report, nullptr);
        const Page& page = report->pageModel().pages.at(0);
        EXPECT_EQ(page.landscape, c.landscape);
        int columns = 0;
        // Sums each label's count over the first 20 indices, far more than the 14 columns that can
        // print.
        for (int i = 0; i < 20; ++i)
            columns += int(page.textsOf(QStringLiteral("lblPartyName%1").arg(i)).size());
        EXPECT_EQ(columns, c.columns);
        if (c.columns > 0) {
            // Index 0 belongs to the "<>" column, which never prints. So with an unnamed party,
            // index 0 has no label.
            EXPECT_EQ(page.textsOf(QStringLiteral("lblPartyName0")).isEmpty(), c.unnamed);
        }
        ASSERT_EQ(messages.requests.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(messages.requests[0].text,
                      QStringLiteral("You have more parties than can be displyed on the report.  Some parties will not be shown."));
            EXPECT_EQ(messages.requests[0].title, QStringLiteral("OrvReports"));
            EXPECT_EQ(messages.requests[0].icon, platform::MsgIcon::Information);
        }
        // The titles and the footer's rule span the landscape page; the logo keeps to the right end
        // of the printable width.
        EXPECT_NEAR(page.itemsOf(QStringLiteral("lblTitle")).at(0)->rect.width.toTwips(), c.landscape ? 14400 : 10680, 0.5);
        const PageItem* logo = page.itemsOf(QStringLiteral("imgLogo")).at(0);
        // The logo's right edge sits at 15070 twips in landscape and at 720 + 7110 + 3510 = 11340
        // in portrait.
        EXPECT_NEAR(logo->rect.right().toTwips(), c.landscape ? 720 + 14400 - 50 : 720 + 7110 + 3510, 0.5);
        const PageItem* rule = page.itemsOf(QStringLiteral("Line2")).at(0);
        EXPECT_NEAR(rule->rect.left.toTwips(), 720 + 180, 0.5);
        // The rule starts at 900 twips on both pages. It ends at 15030 twips in landscape and
        // 11430 in portrait.
        EXPECT_NEAR(rule->rect.right().toTwips(), c.landscape ? 720 + 14400 - 90 : 720 + 10710, 0.5);
        // 15840 twips is 11 inches and 12240 twips is 8.5 inches, at 1440 twips per inch.
        EXPECT_NEAR(page.width.toTwips(), c.landscape ? 15840 : 12240, 0.5);
        if (c.landscape) {
            QTemporaryDir dir;
            const QString pdf = dir.filePath(QStringLiteral("attendance.pdf"));
            ASSERT_EQ(report->writePdf(pdf), QString());
            // The landscape page swaps width and height relative to the portrait size.
            EXPECT_EQ(pdftext::pageSize(pdf).section(QStringLiteral(" pts"), 0, 0), QStringLiteral("792 x 612"));
            const std::vector<pdftext::Word> words = pdftext::words(pdf);
            const pdftext::Word* guest = pdftext::find(words, QStringLiteral("Guest"));
            ASSERT_NE(guest, nullptr);
            // 36 points = 720 twips, which is the left margin.
            EXPECT_NEAR(guest->left, 36, 0.5);
        }
    }
}

TEST_F(Attendance, aSecondRunPrintsTheSameColumnsOnce)
{
    // Adds one party, so P01 becomes the third column (index 2), after Brunch and Dinner.
    addParties(wedding, 1);
    auto report = ran("Guest Party Attendance", wedding.connectionString());
    ASSERT_NE(report, nullptr);
    const QStringList first = texts(*report, "chkAttendance2");
    // An empty string from Run means the second run succeeded.
    ASSERT_EQ(report->Run(), QString());
    // The second run must yield the same ticks and must not add a fourth column that repeats P01.
    EXPECT_EQ(texts(*report, "chkAttendance2"), first);
    EXPECT_EQ(texts(*report, "lblPartyName2"), QStringList({"P01"}));
    EXPECT_EQ(texts(*report, "lblPartyName3"), QStringList());
}

// Every entry of the block runs with each of its criteria.
TEST(FamilyCatalogue, everyEntryRunsWithEachOfItsCriteria)
{
    WeddingFixture wedding;
    // Reads the catalogue entries with FormID from 60 to 69; there should be four.
    const DbTable forms = wedding.db().readTable(QStringLiteral("SELECT FormID, FormName FROM ReportForms WHERE FormID BETWEEN 60 AND 69"));
    ASSERT_TRUE(forms.result) << qPrintable(forms.result.message());
    ASSERT_EQ(forms.rows.size(), 4u);
    for (const QVariantList& form : forms.rows) {
        // Kept as a named QByteArray so the pointer from constData stays valid for every run in
        // this loop body.
        const QByteArray name = form.value(1).toString().toUtf8();
        EXPECT_NE(ran(name.constData(), wedding.connectionString()), nullptr) << name.constData();
        // Each parameter of the form is run on its own as a single criterion.
        const DbTable params = wedding.db().readTable(QStringLiteral("SELECT ReportFieldName, DataType FROM ReportParams WHERE FormID = :id"),
                                                      {{QStringLiteral(":id"), form.value(0)}});
        for (const QVariantList& param : params.rows) {
            // A DataType of 3 gets the dinner's party id. Every other type gets the text "Family".
            const QVariant value = param.value(1).toInt() == 3 ? QVariant(wedding.dinner) : QVariant(QStringLiteral("Family"));
            EXPECT_NE(ran(name.constData(), wedding.connectionString(), {{param.value(0).toString(), value}}), nullptr)
                << name.constData() << " " << qPrintable(param.value(0).toString());
        }
    }
}

} // namespace
