// Every report that names a person prints the name the windows and the place cards give: the
// casual name where neither a first name nor a title is known, the title where the first name is
// not, single blanks ("Guest Of  Nora" as stored prints "Guest Of Nora"), blanks another program
// left around a name trimmed. In both editions.
#include "names/COrvFunctions.h"
#include "names/NameConfig.h"
#include "platform/Edition.h"
#include "reportlib/CatalogueRun.h"
#include "reportlib/PdfText.h"
#include "support/DbCheck.h"
#include "support/SqliteShell.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cataloguerun;

namespace {

using pdftext::gapsOf;
using testsupport::check;

// One person of each shape, each a family of its own but for the companions.
struct Person {
    const char* title;
    const char* first;
    const char* casual;
    const char* last;
    int type;      // 0 primary, 1 partner or placeholder
    bool guestOf;  // a "Guest Of" placeholder
    const char* shown;
};
const Person persons[] = {
    {"", "", "Jamie", "Taylor", 0, false, "Jamie Taylor"},      // casual name only, as an address book stores it
    {"Dr.", "", "", "Smith", 0, false, "Dr. Smith"},            // title and last name only
    {"Mr.", "Luca", "", "Rossi", 0, false, "Mr. Luca Rossi"},   // title, first and last name
    {"", "Mia", "", "Rossi", 1, false, "Mia Rossi"},            // a partner without a title
    {"", "Nora", "", "", 0, false, "Nora"},                     // first name only ...
    {"", "Guest Of  Nora", "Guest", "", 1, true, "Guest Of Nora"}, // ... with her companion as stored
    {"Mr.", "", "", "Moss", 0, false, "Mr. Moss"},              // "Mr. and Mrs." without first names
    {"Mrs.", "", "", "Moss", 1, false, "Mrs. Moss"},
    {"", "Anna", "", "Quill", 0, false, "Anna Quill"},          // blanks of another program added below
};

// Every report that names a person, on the one party; the Wedding Party lists the role holders.
const char* const reports[] = {"Table Assignments By Table", "Table Assignments By Guest", "Guest Menu Selections",
                               "RSVPs - Detailed", "Guest Party Attendance", "Wedding Party"};

class PersonNamesOnPaper : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        db = folder.connect();
        check(db->exec(QStringLiteral("INSERT INTO Events (EventTypeID, EventType, EventName) VALUES (1, 'Wedding', 'W')")));
        check(db->exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName, PrimaryFlag) VALUES (1, 'Reception', 1)")));
        const qint64 party = db->lastInsertId();
        check(db->exec(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem) VALUES (:p, 'Filet Mignon')"), {{QStringLiteral(":p"), party}}));
        const qint64 menu = db->lastInsertId();
        check(db->exec(QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (:p, 13, '13', 10)"),
                       {{QStringLiteral(":p"), party}}));
        qint64 family = 0;
        int seat = 0;
        for (const Person& person : persons) {
            if (person.type == 0) {
                check(db->exec(QStringLiteral("INSERT INTO GroupIDs (Category, HPhone) VALUES ('Friends', '(386) 887-9725')")));
                family = db->lastInsertId();
                check(db->exec(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, RSVPd) VALUES (:p, :g, -1)"),
                               {{QStringLiteral(":p"), party}, {QStringLiteral(":g"), family}}));
            }
            check(db->exec(QStringLiteral("INSERT INTO GuestNames (GroupID, \"Type\", GTitle, GFName, GCName, GLName, GSuffix, GuestOf) "
                                          "VALUES (:g, :type, :title, :first, :casual, :last, '', :guestOf)"),
                           {{QStringLiteral(":g"), family}, {QStringLiteral(":type"), person.type},
                            {QStringLiteral(":title"), QString::fromUtf8(person.title)}, {QStringLiteral(":first"), QString::fromUtf8(person.first)},
                            {QStringLiteral(":casual"), QString::fromUtf8(person.casual)}, {QStringLiteral(":last"), QString::fromUtf8(person.last)},
                            {QStringLiteral(":guestOf"), person.guestOf ? -1 : 0}}));
            const qint64 guest = db->lastInsertId();
            check(db->exec(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending, MenuID, TableID, Seat) "
                                          "VALUES (:p, :guest, :primary, -1, :menu, 13, :seat)"),
                           {{QStringLiteral(":p"), party}, {QStringLiteral(":guest"), guest}, {QStringLiteral(":primary"), person.type == 0 ? -1 : 0},
                            {QStringLiteral(":menu"), menu}, {QStringLiteral(":seat"), ++seat}}));
            if (!person.guestOf)
                check(db->exec(QStringLiteral("INSERT INTO Roles (EventID, GuestID, Role) VALUES (1, :guest, 'Usher')"),
                               {{QStringLiteral(":guest"), guest}}));
        }
    }

    TestProgramFolder folder{QString::fromLatin1(GetParam())};
    std::unique_ptr<CDBConnection> db;
};

TEST_P(PersonNamesOnPaper, EveryReportNamesEachPersonAsTheWindowsAndCardsDo)
{
    // Another program writes blanks other than spaces around a stored name.
    if (SqliteShell::installed()) {
        SqliteShell shell(folder.databasePath());
        ASSERT_TRUE(shell.run(QStringLiteral("UPDATE GuestNames SET GFName = GFName || char(9), GLName = char(160) || GLName "
                                             "WHERE GFName = 'Anna';")))
            << qPrintable(shell.log());
    } else {
        check(db->exec(QStringLiteral("UPDATE GuestNames SET GFName = 'Anna' || char(9), GLName = char(160) || GLName WHERE GFName = 'Anna'")));
    }
    ASSERT_EQ(db->value(QStringLiteral("SELECT count(*) FROM GuestNames WHERE GFName = 'Anna' || char(9) AND GLName = char(160) || 'Quill'")),
              QVariant(1));
    for (const char* name : reports) {
        SCOPED_TRACE(name);
        auto report = ran(name, folder.databasePath());
        ASSERT_NE(report, nullptr);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        ASSERT_EQ(report->writePdf(pdf), QString());
        const QString text = pdftext::layoutText(pdf);
        const std::vector<pdftext::Word> words = pdftext::words(pdf);
        // The gap of one blank in this report's names.
        const std::vector<double> single = gapsOf(words, QStringLiteral("Mr. Luca Rossi"));
        ASSERT_EQ(single.size(), 2u) << qPrintable(text);
        for (const Person& person : persons) {
            if (person.guestOf && QLatin1String(name) == QLatin1String("Wedding Party"))
                continue;
            const QString shown = QString::fromUtf8(person.shown);
            SCOPED_TRACE(person.shown);
            const std::vector<double> gaps = gapsOf(words, shown);
            ASSERT_EQ(gaps.size(), size_t(shown.count(u' '))) << qPrintable(text);
            for (const double gap : gaps)
                EXPECT_NEAR(gap, single.front(), 0.5);
        }
        // No person known by more is named by a bare last name; the detailed RSVPs head each family
        // with its last name in a column of its own.
        const bool lastNameColumn = QLatin1String(name) == QLatin1String("RSVPs - Detailed");
        for (const QString& line : text.split(u'\n')) {
            if (line.contains(QStringLiteral("Taylor")) && !(lastNameColumn && line.startsWith(QStringLiteral("Taylor ")))) {
                EXPECT_TRUE(line.contains(QStringLiteral("Jamie Taylor"))) << qPrintable(line);
            }
        }
        EXPECT_FALSE(text.contains(QChar(0x00A0))) << qPrintable(text);
    }
}

// One step aside: a label sheet of one label a person names each as the reports do, in its rows
// and on paper.
TEST_P(PersonNamesOnPaper, TheLabelsNameEachPersonAsTheReportsDo)
{
    check(db->exec(QStringLiteral("UPDATE GuestNames SET GFName = 'Anna' || char(9), GLName = char(160) || GLName WHERE GFName = 'Anna'")));
    check(db->exec(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID, LabelConfiguration, Separator, ShowChildNamesAs) "
                                  "VALUES ((SELECT PartyID FROM Parties), 1, :o, 'and', 'Family')"),
                   {{QStringLiteral(":o"), names::option::PerPerson | names::option::FormalNames | names::option::Titles
                                               | names::option::FirstNames | names::option::LastNames | names::option::Suffixes}}));
    const qint64 piece = db->lastInsertId();
    check(names::COrvFunctions().GetMergeNames(db->value(QStringLiteral("SELECT PartyID FROM Parties")).toLongLong(), piece, 2, *db));
    QStringList rows;
    check(db->forEachRow(QStringLiteral("SELECT Label FROM LabelText WHERE LabelSetupID = :id"), {{QStringLiteral(":id"), piece}},
                         [&rows](const QSqlQuery& row) { rows << row.value(0).toString(); }));
    auto report = ranLabels(folder.databasePath(), false, piece);
    ASSERT_NE(report, nullptr);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
    ASSERT_EQ(report->writePdf(pdf), QString());
    const std::vector<pdftext::Word> words = pdftext::words(pdf);
    const std::vector<double> single = gapsOf(words, QStringLiteral("Mr. Luca Rossi"));
    ASSERT_EQ(single.size(), 2u);
    for (const Person& person : persons) {
        const QString shown = QString::fromUtf8(person.shown);
        SCOPED_TRACE(person.shown);
        EXPECT_TRUE(rows.contains(shown)) << qPrintable(rows.join(u'|'));
        const std::vector<double> gaps = gapsOf(words, shown);
        ASSERT_EQ(gaps.size(), size_t(shown.count(u' ')));
        for (const double gap : gaps)
            EXPECT_NEAR(gap, single.front(), 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, PersonNamesOnPaper, ::testing::Values("Orvelle", edition::PrivateLabelProduct),
                         [](const auto& info) { return std::string(QByteArray(info.param).left(3) == "Orv" ? "Orvelle" : "Lumisca"); });

} // namespace
