// A title never moves a person in a report: each report that names persons prints the name the
// windows give ("Dr. Benjamin Morales") while it keeps its own order (Guest Party Attendance: by
// first name, last name and suffix within each category; the seating, menu and RSVP reports by
// their own keys), on paper and in the text and workbook exports, in both editions.
#include "names/PersonName.h"
#include "platform/Collation.h"
#include "platform/TextValues.h"
#include "platform/Edition.h"
#include "reportlib/CatalogueRun.h"
#include "reportlib/PageModel.h"
#include "reportlib/PdfText.h"
#include "reports/ExportReading.h"
#include "reports/PageRecorder.h"
#include "reports/WorkbookWriter.h"
#include "support/DbCheck.h"
#include "support/TestDatabase.h"
#include "weddinggen/WeddingGen.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <span>

using namespace reportlib;

namespace {

using testsupport::check;

enum Party { Brunch = 1, Ceremony = 2, Reception = 4 };

// In the order entered. Each primary person (type 0) opens a family of its own.
struct Person {
    const char* category; // nullptr: none
    const char* title;
    const char* first;
    const char* casual;
    const char* last;
    const char* suffix;
    int type;       // 0 primary, 1 partner or companion, 2 child
    bool guestOf;   // a "Guest Of" companion
    int parties;    // attended; the reception's invitation of the last is declined
    int seat;       // at the reception's one table
    bool usher;
    const char* shown;
};
const Person persons[] = {
    {"Friends", "Mr.", "Zachary", "", "Adler", "", 0, false, Brunch | Ceremony | Reception, 5, true, "Mr. Zachary Adler"},
    {"Friends", "Mrs.", "Audrey", "", "Adler", "", 1, false, Ceremony | Reception, 6, false, "Mrs. Audrey Adler"},
    {"Friends", "", "Cody", "", "Adler", "", 2, false, Reception, 7, false, "Cody Adler"},
    {"Friends", "Dr.", "Benjamin", "", "Morales", "", 0, false, Reception, 1, true, "Dr. Benjamin Morales"},
    {"Friends", "", "Aaron", "", "Mercier", "", 0, false, Brunch | Reception, 4, true, "Aaron Mercier"},
    {"Friends", "", "Guest Of  Aaron", "Guest", "", "", 1, true, Reception, 3, false, "Guest Of Aaron"},
    {"Friends", "", "", "Jamie", "Taylor", "", 0, false, Ceremony | Reception, 2, false, "Jamie Taylor"},
    {"Friends", "", "Anna", "", "Abbott", "", 0, false, Ceremony | Reception, 8, false, "Anna Abbott"},
    {"Friends", "", "Anna", "", "Abbott", "", 0, false, Brunch | Reception, 9, false, "Anna Abbott"},
    {"Friends", "Dr.", "", "", "Smith", "", 0, false, Reception, 10, false, "Dr. Smith"},
    {"Family", "Mrs.", "Ellen", "", "Young", "", 0, false, Brunch | Ceremony | Reception, 11, false, "Mrs. Ellen Young"},
    {"Family", "", "Carl", "", "Young", "", 1, false, Reception, 12, false, "Carl Young"},
    {"Family", "Mr.", "Paul", "", "Quinn", "Jr.", 0, false, Ceremony | Reception, 13, false, "Mr. Paul Quinn Jr."},
    {"Family", "", "Paul", "", "Quinn", "", 0, false, Reception, 14, false, "Paul Quinn"},
    {nullptr, "Ms.", "Uma", "", "Vance", "", 0, false, Brunch | Reception, 15, false, "Ms. Uma Vance"},
    {nullptr, "Master", "Leo", "", "Vance", "", 2, false, Reception, 16, false, "Master Leo Vance"},
    {"Friends", "Mr.", "Victor", "", "Absent", "", 0, false, 0, 0, false, "Mr. Victor Absent"},
};

// Guest Party Attendance as the build before the shown names printed it: no category first, then
// Family, then Friends, each by the query's name (first name, last name, suffix; the casual-only
// Jamie Taylor as "Taylor", Dr. Smith as "Smith"), the two Anna Abbotts in the order entered. The
// ticks under Brunch, Ceremony and Reception.
const struct {
    const char* name;
    int total;
    const char* ticks;
} attendanceLines[] = {
    {"Master Leo Vance", 1, "..x"},   {"Ms. Uma Vance", 2, "x.x"},     {"Carl Young", 1, "..x"},
    {"Mrs. Ellen Young", 3, "xxx"},   {"Paul Quinn", 1, "..x"},         {"Mr. Paul Quinn Jr.", 2, ".xx"},
    {"Aaron Mercier", 2, "x.x"},      {"Anna Abbott", 2, ".xx"},        {"Anna Abbott", 2, "x.x"},
    {"Mrs. Audrey Adler", 2, ".xx"},  {"Dr. Benjamin Morales", 1, "..x"}, {"Cody Adler", 1, "..x"},
    {"Guest Of Aaron", 1, "..x"},     {"Dr. Smith", 1, "..x"},          {"Jamie Taylor", 2, ".xx"},
    {"Mr. Zachary Adler", 3, "xxx"},
};

// The other reports that print the shown names, each in its own order at the reception.
// The families list's order of persons: last name, then the first name (the title, else the casual
// name, where there is none), then suffix; a companion without a last name among the last names.
const QStringList listedOrder{"Anna Abbott",    "Anna Abbott",     "Mrs. Audrey Adler",    "Cody Adler",
                              "Mr. Zachary Adler", "Guest Of Aaron", "Aaron Mercier",       "Dr. Benjamin Morales",
                              "Paul Quinn",     "Mr. Paul Quinn Jr.", "Dr. Smith",          "Jamie Taylor",
                              "Master Leo Vance", "Ms. Uma Vance",  "Carl Young",           "Mrs. Ellen Young"};
const struct {
    const char* report;
    QStringList names;
} otherReports[] = {
    // By seat.
    {"Table Assignments By Table",
     {"Dr. Benjamin Morales", "Jamie Taylor", "Guest Of Aaron", "Aaron Mercier", "Mr. Zachary Adler", "Mrs. Audrey Adler", "Cody Adler",
      "Anna Abbott", "Anna Abbott", "Dr. Smith", "Mrs. Ellen Young", "Carl Young", "Mr. Paul Quinn Jr.", "Paul Quinn", "Ms. Uma Vance",
      "Master Leo Vance"}},
    {"Table Assignments By Guest", listedOrder},
    {"Guest Menu Selections", listedOrder},
    // Families in the families list's order, each primary person before the partner, then the
    // children and companions.
    {"RSVPs - Detailed",
     {"Anna Abbott", "Anna Abbott", "Mr. Victor Absent", "Mr. Zachary Adler", "Mrs. Audrey Adler", "Cody Adler", "Aaron Mercier",
      "Guest Of Aaron", "Dr. Benjamin Morales", "Paul Quinn", "Mr. Paul Quinn Jr.", "Dr. Smith", "Jamie Taylor", "Ms. Uma Vance",
      "Master Leo Vance", "Mrs. Ellen Young", "Carl Young"}},
    // The ushers in the order they were entered.
    {"Wedding Party", {"Mr. Zachary Adler", "Dr. Benjamin Morales", "Aaron Mercier"}},
};

// The names of `shown` in the order `text` holds them, one a line: on each line the longest of
// them it holds ("Mr. Paul Quinn Jr.", not "Paul Quinn").
QStringList namesIn(const QString& text, const QStringList& shown)
{
    QStringList found;
    for (const QString& line : text.split(u'\n')) {
        QString longest;
        for (const QString& name : shown) {
            if (name.size() > longest.size() && line.contains(name))
                longest = name;
        }
        if (!longest.isEmpty())
            found << longest;
    }
    return found;
}

// The names `entered` shows, in the order entered.
template <size_t N>
QStringList shownNames(const Person (&entered)[N])
{
    QStringList shown;
    for (const Person& person : entered)
        shown << QString::fromUtf8(person.shown);
    return shown;
}

QStringList namesIn(const QString& text) { return namesIn(text, shownNames(persons)); }

// The wedding of `entered`: a brunch, a ceremony and a reception with its menu and one table, each
// primary person opening a family of its own.
struct EnteredWedding {
    qint64 reception = 0;
    std::vector<qint64> guests; // in the order entered
};
EnteredWedding enterWedding(CDBConnection& db, std::span<const Person> entered)
{
    std::vector<qint64> guests;
    check(db.exec(QStringLiteral("INSERT INTO Events (EventTypeID, EventType, EventName) VALUES (1, 'Wedding', 'W')")));
    std::map<int, qint64> partyOf;
    for (const auto& [party, name] : {std::pair{Brunch, "Brunch"}, {Ceremony, "Ceremony"}, {Reception, "Reception"}}) {
        check(db.exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName, PrimaryFlag) VALUES (1, :n, :primary)"),
                      {{QStringLiteral(":n"), QString::fromLatin1(name)}, {QStringLiteral(":primary"), party == Reception ? -1 : 0}}));
        partyOf[party] = db.lastInsertId();
    }
    const qint64 reception = partyOf[Reception];
    check(db.exec(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem) VALUES (:p, 'Filet Mignon')"), {{QStringLiteral(":p"), reception}}));
    const qint64 menu = db.lastInsertId();
    check(db.exec(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (:p, 1, '1', 16)"),
                  {{QStringLiteral(":p"), reception}}));
    qint64 family = 0;
    for (const Person& person : entered) {
        if (person.type == 0) {
            check(db.exec(QStringLiteral("INSERT INTO GroupIDs (Category) VALUES (:c)"),
                          {{QStringLiteral(":c"), person.category ? QVariant(QString::fromLatin1(person.category)) : QVariant()}}));
            family = db.lastInsertId();
            for (const auto& [party, id] : partyOf)
                check(db.exec(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, RSVPd) VALUES (:p, :g, -1)"),
                              {{QStringLiteral(":p"), id}, {QStringLiteral(":g"), family}}));
        }
        check(db.exec(QStringLiteral("INSERT INTO GuestNames (GroupID, \"Type\", GTitle, GFName, GCName, GLName, GSuffix, GuestOf) "
                                     "VALUES (:g, :type, :title, :first, :casual, :last, :suffix, :guestOf)"),
                      {{QStringLiteral(":g"), family}, {QStringLiteral(":type"), person.type},
                       {QStringLiteral(":title"), QString::fromUtf8(person.title)}, {QStringLiteral(":first"), QString::fromUtf8(person.first)},
                       {QStringLiteral(":casual"), QString::fromUtf8(person.casual)}, {QStringLiteral(":last"), QString::fromUtf8(person.last)},
                       {QStringLiteral(":suffix"), QString::fromUtf8(person.suffix)}, {QStringLiteral(":guestOf"), person.guestOf ? -1 : 0}}));
        const qint64 guest = db.lastInsertId();
        guests.push_back(guest);
        for (const auto& [party, id] : partyOf) {
            if (!(person.parties & party) && !(party == Reception && person.parties == 0))
                continue;
            const bool atReception = party == Reception;
            check(db.exec(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending, MenuID, TableID, Seat) "
                                         "VALUES (:p, :guest, :primary, :attending, :menu, :table, :seat)"),
                          {{QStringLiteral(":p"), id}, {QStringLiteral(":guest"), guest}, {QStringLiteral(":primary"), person.type == 0 ? -1 : 0},
                           {QStringLiteral(":attending"), person.parties == 0 ? 0 : -1},
                           {QStringLiteral(":menu"), atReception ? QVariant(menu) : QVariant()},
                           {QStringLiteral(":table"), atReception ? 1 : 0}, {QStringLiteral(":seat"), atReception ? person.seat : 0}}));
        }
        if (person.usher)
            check(db.exec(QStringLiteral("INSERT INTO Roles (EventID, GuestID, Role) VALUES (1, :guest, 'Usher')"),
                          {{QStringLiteral(":guest"), guest}}));
    }
    return {reception, guests};
}

// The report's text as each door gives it: on paper (pdftotext), and exported as text and as
// a workbook read back by openpyxl.
std::vector<std::pair<const char*, QString>> doors(ReportBase& report, const QTemporaryDir& dir)
{
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    EXPECT_EQ(report.writePdf(pdf), QString());
    const reports::exporting::Pages pages = reports::recordPages(report);
    const QString xlsx = dir.filePath(QStringLiteral("report.xlsx"));
    const reports::exporting::CellReading reading{QLocale(), {QStringLiteral("MM/dd/yyyy")}};
    EXPECT_EQ(reports::exporting::writeWorkbook(pages, xlsx, reading), QString());
    return {{"paper", pdfText(pdf)},
            {"text export", reports::exporting::textOf(pages, {QStringLiteral("\t"), QString(), false})},
            {"workbook export", workbookText(xlsx)}};
}

class TitlesKeepReportOrder : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        db = folder.connect();
        const EnteredWedding wedding = enterWedding(*db, persons);
        reception = wedding.reception;
        guests = wedding.guests;
    }

    // The report run as the catalogue runs it: the reception's, but the Wedding Party and the
    // attendance, which cover the whole wedding.
    std::unique_ptr<ReportBase> ranForTheReception(const char* name) const
    {
        const bool wholeWedding = QLatin1String(name) == QLatin1String("Wedding Party") || QLatin1String(name) == QLatin1String("Guest Party Attendance");
        return cataloguerun::ran(name, folder.databasePath(),
                                 wholeWedding ? QList<contract::Condition>() : QList<contract::Condition>{{QStringLiteral("Parties.PartyID ="), reception}});
    }

    TestProgramFolder folder{QString::fromLatin1(GetParam())};
    std::unique_ptr<CDBConnection> db;
    qint64 reception = 0;
    std::vector<qint64> guests;
    QTemporaryDir dir;
};

TEST_P(TitlesKeepReportOrder, partyAttendanceListsEachCategoryByFirstAndLastNameNotByTitle)
{
    auto report = cataloguerun::ran("Guest Party Attendance", folder.databasePath());
    ASSERT_NE(report, nullptr);
    QStringList names;
    QStringList totals;
    QStringList ticks;
    for (const auto& line : attendanceLines) {
        names << QString::fromUtf8(line.name);
        totals << QString::number(line.total);
        ticks << QString::fromLatin1(line.ticks);
    }
    EXPECT_EQ(cataloguerun::texts(*report, QStringLiteral("txtName")), names);
    EXPECT_EQ(cataloguerun::texts(*report, QStringLiteral("txtTotalAttending")), totals);
    const Page& page = report->pageModel().pages.at(0);
    EXPECT_EQ(page.textsOf(QStringLiteral("lblPartyName0")), QStringList({"Brunch"}));
    EXPECT_EQ(page.textsOf(QStringLiteral("lblPartyName2")), QStringList({"Reception"}));
    QStringList printedTicks;
    for (size_t row = 0; row < page.itemsOf(QStringLiteral("chkAttendance0")).size(); ++row) {
        QString marks;
        for (int i = 0; i < 3; ++i)
            marks += page.itemsOf(QStringLiteral("chkAttendance%1").arg(i)).at(row)->checked ? u'x' : u'.';
        printedTicks << marks;
    }
    EXPECT_EQ(printedTicks, ticks);
    // Each door prints the lines in that order, each name with its count beside it on its line.
    for (const auto& [door, text] : doors(*report, dir)) {
        SCOPED_TRACE(door);
        EXPECT_EQ(namesIn(text), names) << qPrintable(text);
        qsizetype from = 0;
        for (const auto& line : attendanceLines) {
            from = text.indexOf(QRegularExpression(QStringLiteral("(^|\\s)%1[ \\t]+%2(\\s|$)")
                                                       .arg(QRegularExpression::escape(QString::fromUtf8(line.name)))
                                                       .arg(line.total)),
                                from);
            ASSERT_GE(from, 0) << line.name << "\n" << qPrintable(text);
            ++from;
        }
    }
}

TEST_P(TitlesKeepReportOrder, everyOtherReportNamingPersonsKeepsItsOwnOrder)
{
    for (const auto& c : otherReports) {
        SCOPED_TRACE(c.report);
        auto report = ranForTheReception(c.report);
        ASSERT_NE(report, nullptr);
        for (const auto& [door, text] : doors(*report, dir)) {
            SCOPED_TRACE(door);
            EXPECT_EQ(namesIn(text), c.names) << qPrintable(text);
        }
    }
}

// Which person each name of `order` names, persons of one name taken in the order entered.
std::vector<size_t> personsOf(const QStringList& order)
{
    std::vector<size_t> found;
    std::vector<bool> taken(std::size(persons), false);
    for (const QString& name : order) {
        size_t i = 0;
        while (i < std::size(persons) && (taken[i] || QString::fromUtf8(persons[i].shown) != name))
            ++i;
        if (i == std::size(persons)) {
            ADD_FAILURE() << "no person is shown as " << qPrintable(name);
            continue;
        }
        taken[i] = true;
        found.push_back(i);
    }
    return found;
}

// Titles alone changed: each report prints every person's new name where it printed the person
// before. Titles rising or falling in the order entered would pull the rows after them if a report
// ordered by the text it prints; one title for all would still move a report ordered by it to the
// first names.
TEST_P(TitlesKeepReportOrder, aChangeOfTitlesAloneMovesNoRowOfAnyReport)
{
    constexpr size_t count = std::size(persons);
    const struct {
        const char* titles;
        QString (*titleOf)(size_t entered);
    } titleSets[] = {
        {"every guest a doctor", [](size_t) { return QStringLiteral("Dr."); }},
        {"titles rising in the order entered", [](size_t entered) { return QString(QChar(u'A' + int(entered))) + u'.'; }},
        {"titles falling in the order entered", [](size_t entered) { return QString(QChar(u'A' + int(count - 1 - entered))) + u'.'; }},
    };
    std::vector<std::pair<const char*, QStringList>> ordersBefore;
    QStringList attendance;
    for (const auto& line : attendanceLines)
        attendance << QString::fromUtf8(line.name);
    ordersBefore.emplace_back("Guest Party Attendance", attendance);
    for (const auto& c : otherReports)
        ordersBefore.emplace_back(c.report, c.names);

    for (const auto& set : titleSets) {
        SCOPED_TRACE(set.titles);
        QStringList retitled;
        for (size_t i = 0; i < count; ++i) {
            const Person& p = persons[i];
            const QString title = set.titleOf(i);
            check(db->exec(QStringLiteral("UPDATE GuestNames SET GTitle = :title WHERE GuestID = :guest"),
                           {{QStringLiteral(":title"), title}, {QStringLiteral(":guest"), guests.at(i)}}));
            retitled << names::personName(title, QString::fromUtf8(p.first), QString::fromUtf8(p.casual), QString::fromUtf8(p.last),
                                          QString::fromUtf8(p.suffix));
        }
        for (const auto& [name, before] : ordersBefore) {
            SCOPED_TRACE(name);
            QStringList expected;
            for (const size_t person : personsOf(before))
                expected << retitled.at(qsizetype(person));
            auto report = ranForTheReception(name);
            ASSERT_NE(report, nullptr);
            const QString pdf = dir.filePath(QStringLiteral("retitled.pdf"));
            ASSERT_EQ(report->writePdf(pdf), QString());
            EXPECT_EQ(namesIn(pdfText(pdf), retitled), expected) << qPrintable(pdfText(pdf));
            // Every name and value whole inside its box on the paper, however long its title.
            EXPECT_EQ(pdftext::textsNotWhole(report->pageModel(), pdftext::words(pdf)), QStringList());
            const QString exported = reports::exporting::textOf(reports::recordPages(*report), {QStringLiteral("\t"), QString(), false});
            EXPECT_EQ(namesIn(exported, retitled), expected) << qPrintable(exported);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, TitlesKeepReportOrder, ::testing::Values("Orvelle", edition::PrivateLabelProduct),
                         [](const auto& info) { return std::string(QByteArray(info.param).left(3) == "Orv" ? "Orvelle" : "Lumisca"); });

// Guest Party Attendance in the reader's language: a category in the order of first name, last
// name and suffix as the language sorts them ("Aa" as "Å" after "Z" in Danish, "Ä" beside "A" in
// German, after "Å" in Swedish), the titles printed but never counted, on paper and in both exports.
const Person nordicGuests[] = {
    {"Friends", "Dr.", "Øyvind", "", "Holm", "", 0, false, Brunch | Reception, 1, false, "Dr. Øyvind Holm"},
    {"Friends", "", "Aage", "", "Berg", "", 0, false, Reception, 2, false, "Aage Berg"},
    {"Friends", "Mrs.", "Ärla", "", "Dahl", "", 0, false, Ceremony | Reception, 3, false, "Mrs. Ärla Dahl"},
    {"Friends", "Mr.", "Zacharias", "", "Lund", "", 0, false, Reception, 4, false, "Mr. Zacharias Lund"},
    {"Friends", "", "Anders", "", "Aagaard", "", 0, false, Brunch | Reception, 5, false, "Anders Aagaard"},
    {"Friends", "Mr.", "Anders", "", "Andersen", "", 0, false, Reception, 6, false, "Mr. Anders Andersen"},
    {"Friends", "Ms.", "Olga", "", "Brandt", "", 0, false, Reception, 7, false, "Ms. Olga Brandt"},
    {"Friends", "Prof.", "Örjan", "", "Falk", "", 0, false, Ceremony | Reception, 8, false, "Prof. Örjan Falk"},
};
const std::map<std::string, QStringList> attendanceInLanguage{
    {"en_US", {"Aage Berg", "Anders Aagaard", "Mr. Anders Andersen", "Mrs. Ärla Dahl", "Ms. Olga Brandt", "Prof. Örjan Falk",
               "Dr. Øyvind Holm", "Mr. Zacharias Lund"}},
    {"de_DE", {"Aage Berg", "Anders Aagaard", "Mr. Anders Andersen", "Mrs. Ärla Dahl", "Ms. Olga Brandt", "Prof. Örjan Falk",
               "Dr. Øyvind Holm", "Mr. Zacharias Lund"}},
    {"da_DK", {"Mr. Anders Andersen", "Anders Aagaard", "Ms. Olga Brandt", "Mr. Zacharias Lund", "Mrs. Ärla Dahl", "Prof. Örjan Falk",
               "Dr. Øyvind Holm", "Aage Berg"}},
    {"sv_SE", {"Aage Berg", "Anders Aagaard", "Mr. Anders Andersen", "Ms. Olga Brandt", "Mr. Zacharias Lund", "Mrs. Ärla Dahl",
               "Prof. Örjan Falk", "Dr. Øyvind Holm"}},
};

class AttendanceOrderInLanguages : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
        db = folder.connect();
        enterWedding(*db, nordicGuests);
    }
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db;
    QTemporaryDir dir;
};

TEST_P(AttendanceOrderInLanguages, eachCategoryInTheLanguagesOrderOfFirstAndLastNames)
{
    const QStringList& expected = attendanceInLanguage.at(GetParam());
    auto report = cataloguerun::ran("Guest Party Attendance", folder.databasePath());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(cataloguerun::texts(*report, QStringLiteral("txtName")), expected);
    for (const auto& [door, text] : doors(*report, dir)) {
        SCOPED_TRACE(door);
        EXPECT_EQ(namesIn(text, shownNames(nordicGuests)), expected) << qPrintable(text);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, AttendanceOrderInLanguages, ::testing::Values("en_US", "de_DE", "da_DK", "sv_SE"));

// A first name that begins a longer one: Guest Party Attendance reads the name part by part, so the
// blank after "Ann" comes before any letter ("Ann Lund" before "Annika Lund"), the first names
// decide before the last ("Ann Lundberg" before "Anna Lund"), and the title never counts. Passing
// the blank over would put "Annika Lund" and "Anna Lund" before "Ann Lund". "Aase" is "Åse" in
// Danish, after every other letter.
const Person lundGuests[] = {
    {"Friends", "", "Annika", "", "Lund", "", 0, false, Reception, 1, false, "Annika Lund"},
    {"Friends", "", "Ann", "", "Lundberg", "", 0, false, Brunch | Reception, 2, false, "Ann Lundberg"},
    {"Friends", "Ms.", "Anna", "", "Lund", "", 0, false, Ceremony | Reception, 3, false, "Ms. Anna Lund"},
    {"Friends", "", "Aase", "", "Lund", "", 0, false, Reception, 4, false, "Aase Lund"},
    {"Friends", "", "Ann", "", "Lund", "", 0, false, Brunch | Ceremony | Reception, 5, false, "Ann Lund"},
};
const struct {
    const char* language;
    QStringList order;
} lundOrders[] = {
    {"en_US", {"Aase Lund", "Ann Lund", "Ann Lundberg", "Ms. Anna Lund", "Annika Lund"}},
    {"de_DE", {"Aase Lund", "Ann Lund", "Ann Lundberg", "Ms. Anna Lund", "Annika Lund"}},
    {"da_DK", {"Ann Lund", "Ann Lundberg", "Ms. Anna Lund", "Annika Lund", "Aase Lund"}},
};

TEST(AttendanceFirstNames, aFirstNameBeginningAnotherComesFirstInEveryLanguageAndDoor)
{
    for (const auto& c : lundOrders) {
        SCOPED_TRACE(c.language);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.language)));
        TestProgramFolder folder;
        {
            auto db = folder.connect();
            enterWedding(*db, lundGuests);
        }
        auto report = cataloguerun::ran("Guest Party Attendance", folder.databasePath());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(cataloguerun::texts(*report, QStringLiteral("txtName")), c.order);
        QTemporaryDir dir;
        for (const auto& [door, text] : doors(*report, dir)) {
            SCOPED_TRACE(door);
            EXPECT_EQ(namesIn(text, shownNames(lundGuests)), c.order) << qPrintable(text);
        }
    }
}


// One step aside, many instead of a few: on a generated wedding of 300 families (first names that
// begin others, "Leo" and "Leon", "Anna" and "Annika", accents, hyphens), each line within its
// category follows the line before it in the order of first name, then last name, then suffix,
// each compared on its own in the reader's language, a blank part left out as the query's Name
// leaves it out.
TEST(AttendanceFirstNames, everyNeighbouringPairOfAGeneratedWeddingIsInTheOrderOfTheParts)
{
    TestProgramFolder folder;
    {
        auto db = folder.connect();
        weddinggen::Options options;
        options.families = 300;
        const DbResult generated = weddinggen::generate(*db, options);
        ASSERT_TRUE(generated) << qPrintable(generated.message());
    }
    // What each printed name stands for: its category and the parts that order it. A name two
    // guests of other parts print alike orders nothing here.
    struct Ordered {
        QString category;
        QStringList parts;
    };
    std::map<QString, std::vector<Ordered>> byName;
    {
        auto db = folder.connect();
        check(db->forEachRow(QStringLiteral("SELECT DISTINCT GroupIDs.Category, GTitle, GFName, GCName, GLName, GSuffix FROM GuestNames "
                                            "INNER JOIN GroupIDs ON GroupIDs.GroupID = GuestNames.GroupID "
                                            "WHERE GuestID IN (SELECT GuestID FROM GuestPartyAttendance)"),
                             {}, [&byName](const QSqlQuery& row) {
                                 const auto part = [&row](int column) { return row.value(column).toString(); };
                                 QStringList parts;
                                 for (const int column : {2, 4, 5})
                                     if (const QString trimmed = text::trimBlanks(part(column)); !trimmed.isEmpty())
                                         parts << trimmed;
                                 byName[names::personName(part(1), part(2), part(3), part(4), part(5))].push_back({part(0), parts});
                             }));
    }
    ASSERT_GT(byName.size(), 500u);
    for (const char* language : {"en_US", "da_DK", "de_DE"}) {
        SCOPED_TRACE(language);
        QLocale::setDefault(QLocale(QString::fromLatin1(language)));
        const platform::ListCollator collator = platform::listCollator();
        auto report = cataloguerun::ran("Guest Party Attendance", folder.databasePath());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ASSERT_NE(report, nullptr);
        const QStringList printed = cataloguerun::texts(*report, QStringLiteral("txtName"));
        ASSERT_GT(printed.size(), 500);
        const auto partsCompare = [&collator](const QStringList& a, const QStringList& b) {
            for (qsizetype i = 0; i < a.size() && i < b.size(); ++i)
                if (const int order = collator.compare(a.at(i), b.at(i)); order != 0)
                    return order;
            return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
        };
        QStringList outOfOrder;
        int compared = 0;
        for (qsizetype i = 1; i < printed.size(); ++i) {
            const auto before = byName.find(printed.at(i - 1));
            const auto after = byName.find(printed.at(i));
            ASSERT_NE(before, byName.end()) << qPrintable(printed.at(i - 1));
            ASSERT_NE(after, byName.end()) << qPrintable(printed.at(i));
            if (before->second.size() != 1 || after->second.size() != 1)
                continue;
            const Ordered& a = before->second.front();
            const Ordered& b = after->second.front();
            if (a.category != b.category)
                continue;
            ++compared;
            if (partsCompare(a.parts, b.parts) > 0)
                outOfOrder << printed.at(i - 1) + QStringLiteral(" before ") + printed.at(i);
        }
        EXPECT_GT(compared, 400);
        EXPECT_TRUE(outOfOrder.isEmpty()) << outOfOrder.size() << " pairs out of order:\n" << qPrintable(outOfOrder.join(u'\n'));
    }
}

} // namespace
