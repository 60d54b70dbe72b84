// An ordinary wedding address list brought in by the real import, couples split by the import's own
// question, then invited: every composition names each person by what is known of them.
#include "reportlib/CatalogueRun.h"
#include "reportlib/PdfText.h"
#include "guests/DelimitedText.h"
#include "guests/GuestRules.h"
#include "guests/ImportRules.h"
#include "guests/ImportSplitting.h"
#include "invitations/InvitationRules.h"
#include "names/COrvFunctions.h"
#include "names/NameConfig.h"
#include "support/TestDatabase.h"
#include "support/TextPrinting.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cataloguerun;

namespace {

// One file as a couple exports it from a spreadsheet: titles of couples in one field, casual names
// for some, a partner's first name for some.
const char* const AddressList =
    "Title,First Name,Last Name,Casual Name,Significant Other First Name,Significant Other Casual Name,Address,City,State,Zip\n"
    "Mr. and Mrs.,John,Smith,,,,1 Oak Lane,Springfield,IL,62701\n"
    "Mr. and Mrs.,Anders,Ångström,Andy,Maja,,2 Elm St,Uppsala,,75310\n"
    "Dr.,,Smith,,,,3 Pine Rd,Boston,MA,02101\n"
    "Mr. & Ms.,Lee,Chan,,,,4 Bay St,Oakland,CA,94601\n"
    "Ms.,Kim,Park,Kimmy,Joe,Joey,5 Hill Ct,Austin,TX,73301\n"
    "Mr.,Bob,Jones,,,,6 Lake Dr,Denver,CO,80201\n"
    ",,Taylor,Jamie,,,7 Fir Ln,Reno,NV,89501\n";

struct Expected {
    const char* listEntry;  // the families list
    const char* label;      // the family label's name line
    const char* formal;     // the party's formal names, first line(s) before the address
    const char* casual;     // the party's casual names
    const char* caption;    // the RSVP window's caption
};

class ImportedNames : public ::testing::Test {
protected:
    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db = folder.connect();
    qint64 eventId = 0;
    qint64 party = 0;

    void SetUp() override
    {
        ensure(db->exec(QStringLiteral("INSERT INTO Events (EventTypeID, EventType, EventName, EventFlag) VALUES (1, 'Wedding', 'W', 0)")));
        eventId = db->lastInsertId();
        ensure(db->exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName, PrimaryFlag) VALUES (:e, 'Reception', 1)"),
                        {{QStringLiteral(":e"), eventId}}));
        party = db->lastInsertId();
    }
    static void ensure(const DbResult& result) { ASSERT_TRUE(result) << qPrintable(result.message()); }

    // The import window's steps: load, name the columns (the last name first, then the title,
    // whose two-title cells the import offers to split: Yes), then one cell corrected by hand.
    void import()
    {
        const guests::DelimitedParse parsed = guests::parseDelimited(QString::fromUtf8(AddressList), QStringLiteral(","));
        ASSERT_EQ(parsed.failure, guests::TextFailure::None);
        guests::ImportGrid grid;
        grid.load(parsed.rows);
        guests::SplitFlags flags;
        std::vector<guests::SplitQuestion> asked;
        const auto yes = [&asked](guests::SplitQuestion question) {
            asked.push_back(question);
            return true;
        };
        const QStringList names = {QStringLiteral("Title"), QStringLiteral("First Name"), QStringLiteral("Last Name"),
                                   QStringLiteral("Casual Name"), QStringLiteral("Significant Other First Name"),
                                   QStringLiteral("Significant Other Casual Name"), QStringLiteral("Address (Line 1)"),
                                   QStringLiteral("City"), QStringLiteral("State"), QStringLiteral("Postal Code")};
        for (const int column : {3, 2, 1, 4, 5, 6, 7, 8, 9, 10}) {
            grid.setCell(guests::MappingRow, column, names[column - 1]);
            guests::splitCouples(grid, flags, guests::FirstRow::ColumnNames, guests::MappingRow, column, yes);
        }
        ASSERT_EQ(asked, std::vector<guests::SplitQuestion>{guests::SplitQuestion::TwoTitles});
        // Lee's partner has another last name than the copied one.
        int partnerLast = -1;
        for (int column = 1; column <= grid.lastColumn(); ++column)
            if (grid.cell(guests::MappingRow, column) == QLatin1String("Significant Other Last Name"))
                partnerLast = column;
        ASSERT_GT(partnerLast, 0);
        ASSERT_EQ(grid.cell(6, partnerLast), QStringLiteral("Chan"));
        grid.setCell(6, partnerLast, QStringLiteral("Wong"));

        const guests::ImportOutcome outcome =
            guests::importMappedRows(*db, eventId, grid, guests::FirstRow::ColumnNames, guests::ImportMode::Add);
        ASSERT_EQ(outcome.status, guests::ImportOutcome::Status::Imported) << qPrintable(outcome.failure.message());
        ASSERT_EQ(outcome.counts.couples, 4);
    }

    // Every person of every family invited to the party, as the invite window saves its grid and
    // then recomposes the party's names (kind 16).
    void inviteEveryone()
    {
        std::vector<invitations::FamilyRow> rows;
        ensure(db->forEachRow(QStringLiteral("SELECT GroupID, GuestID, GLName FROM GuestNames ORDER BY GroupID, \"Type\", GuestID"), {},
                              [&rows](const QSqlQuery& row) {
                                  const qint64 family = row.value(0).toLongLong();
                                  if (rows.empty() || rows.back().groupId != family)
                                      rows.push_back({family, row.value(2).toString(), {}, true});
                                  // A cell without a name is left as stored: each names its person.
                                  rows.back().cells.push_back({row.value(1).toLongLong(), QStringLiteral("invited"), true});
                              }));
        std::vector<const invitations::FamilyRow*> saved;
        for (const invitations::FamilyRow& row : rows)
            saved.push_back(&row);
        const invitations::SaveResult result = invitations::SaveFamilyRows(*db, party, saved, invitations::Withdrawal::Suppressed, {});
        ASSERT_EQ(result.outcome, invitations::SaveOutcome::Saved) << qPrintable(result.result.message());
        ensure(invitations::RefreshMergeNames(*db, party, rows));
    }

    QString text(const QString& sql, qint64 id) const { return db->value(sql, {{QStringLiteral(":id"), id}}).toString(); }
    qint64 familyOf(const char* first, const char* last) const
    {
        return db->value(QStringLiteral("SELECT GroupID FROM GuestNames WHERE \"Type\" = 0 AND GFName = :f AND GLName = :l"),
                         {{QStringLiteral(":f"), QString::fromUtf8(first)}, {QStringLiteral(":l"), QString::fromUtf8(last)}})
            .toLongLong();
    }
    // A composed text up to its address: the name lines, blanks at their ends left out.
    static QString nameLines(const QString& composed, const QString& address)
    {
        QString names = composed.left(address.isEmpty() ? composed.size() : composed.indexOf(address));
        QStringList lines = names.split(QStringLiteral("\r\n"));
        for (QString& line : lines)
            line = line.trimmed();
        lines.removeAll(QString());
        return lines.join(u'|');
    }
};

// A text that names a person wrongly: an "and" beside nothing, or a comma ending it.
bool dangles(const QString& text)
{
    static const QRegularExpression dangling(QStringLiteral("(^|\\s)and\\s*$|^\\s*and\\s|,\\s*$|\\band\\s+and\\b"));
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\n"))))
        if (dangling.match(line).hasMatch())
            return true;
    return false;
}

TEST_F(ImportedNames, EveryCompositionNamesEachPersonByWhatIsKnown)
{
    import();
    inviteEveryone();

    struct Case {
        const char* first;
        const char* last;
        const char* address; // the family's first address line, where the names end
        Expected expected;
    };
    const Case cases[] = {
        {"John", "Smith", "1 Oak Lane",
         {"Smith, John and Mrs. Smith", "John and Mrs. Smith", "Mr. and Mrs. John Smith", "John and Mrs. Smith",
          "John and Mrs. Smith"}},
        {"Anders", "Ångström", "2 Elm St",
         {"Ångström, Anders and Maja", "Andy and Maja Ångström", "Mr. and Mrs. Anders Ångström", "Andy and Maja Ångström",
          "Anders and Maja Ångström"}},
        {"", "Smith", "3 Pine Rd", {"Smith, Dr.", "Dr. Smith", "Dr. Smith", "Dr. Smith", "Dr. Smith"}},
        {"Lee", "Chan", "4 Bay St",
         {"Chan, Lee and Ms. Wong", "Lee Chan|Ms. Wong", "Mr. Lee Chan|Ms. Wong", "Lee Chan and Ms. Wong",
          "Lee Chan and Ms. Wong"}},
        {"Kim", "Park", "5 Hill Ct", {"Park, Kim and Joe", "Kimmy Park|Joey", "Ms. Kim Park|Joe", "Kimmy Park and Joey", "Kim Park and Joe"}},
        {"Bob", "Jones", "6 Lake Dr", {"Jones, Bob", "Bob Jones", "Mr. Bob Jones", "Bob Jones", "Bob Jones"}},
        // Known by a casual name alone: never a bare last name, formal or not.
        {"", "Taylor", "7 Fir Ln", {"Taylor, Jamie", "Jamie Taylor", "Jamie Taylor", "Jamie Taylor", "Jamie Taylor"}},
    };

    const guests::GuestList list = guests::FillGuestList(*db, guests::AllCategories);
    ASSERT_TRUE(list.result);
    const names::COrvFunctions functions;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.listEntry);
        const qint64 family = familyOf(c.first, c.last);
        ASSERT_NE(family, 0);
        const qint64 entry = db->value(QStringLiteral("SELECT PartyGroupID FROM PartyDetails WHERE GroupID = :g"),
                                       {{QStringLiteral(":g"), family}})
                                 .toLongLong();
        const QString address = QString::fromUtf8(c.address);
        const QString label = text(QStringLiteral("SELECT Label FROM GroupIDs WHERE GroupID = :id"), family);
        const QString formal = text(QStringLiteral("SELECT FormalLabel FROM PartyDetails WHERE PartyGroupID = :id"), entry);
        const QString casual = text(QStringLiteral("SELECT CasualLabel FROM PartyDetails WHERE PartyGroupID = :id"), entry);
        const QString caption = names::GetPartyGroupNames(entry, *db);
        QString listed;
        for (const guests::GuestListEntry& shown : list.entries)
            if (shown.groupId == family)
                listed = shown.text;

        EXPECT_EQ(listed, QString::fromUtf8(c.expected.listEntry));
        EXPECT_EQ(nameLines(label, address), QString::fromUtf8(c.expected.label));
        EXPECT_EQ(nameLines(formal, address), QString::fromUtf8(c.expected.formal));
        EXPECT_EQ(nameLines(casual, QString()), QString::fromUtf8(c.expected.casual));
        EXPECT_EQ(caption, QString::fromUtf8(c.expected.caption));
        for (const QString& composed : {listed, label, formal, casual, caption})
            EXPECT_FALSE(dangles(composed)) << qPrintable(composed);

        // The families window's recomposition stores what the party's regeneration stored.
        for (const qint64 paperId : {names::FormalPaperId, names::CasualPaperId})
            ensure(functions.UpdateFamilyNames(family, paperId, eventId, *db));
        EXPECT_EQ(text(QStringLiteral("SELECT FormalLabel FROM PartyDetails WHERE PartyGroupID = :id"), entry), formal);
        EXPECT_EQ(text(QStringLiteral("SELECT CasualLabel FROM PartyDetails WHERE PartyGroupID = :id"), entry), casual);
    }

    // The name rows of a label sheet, per family and per person, casual; a family row sorts by the
    // first name as composed, a person row by the formal one.
    ensure(db->exec(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID, LabelConfiguration, Separator, ShowChildNamesAs) "
                                   "VALUES (:p, 1, :family, 'and', 'Family'), (:p, 2, :person, 'and', 'Family')"),
                    {{QStringLiteral(":p"), party},
                     {QStringLiteral(":family"), names::option::PerFamily | names::option::FirstNames | names::option::LastNames},
                     {QStringLiteral(":person"), names::option::PerPerson | names::option::FirstNames | names::option::LastNames}}));
    const qint64 perPerson = db->lastInsertId();
    for (const qint64 piece : {perPerson - 1, perPerson})
        ensure(functions.GetMergeNames(party, piece, 2, *db));
    const auto labels = [this](qint64 piece) {
        QStringList texts;
        db->forEachRow(QStringLiteral("SELECT Label, Lookup FROM LabelText WHERE LabelSetupID = :id ORDER BY Lookup"),
                       {{QStringLiteral(":id"), piece}},
                       [&texts](const QSqlQuery& row) { texts << row.value(0).toString() + u'/' + row.value(1).toString(); });
        return texts;
    };
    EXPECT_EQ(labels(perPerson - 1),
              (QStringList{QStringLiteral("Lee Chan and Ms. Wong/Chan, Lee"), QStringLiteral("Bob Jones/Jones, Bob"),
                           QStringLiteral("Kimmy Park and Joey/Park, Kimmy"), QStringLiteral("Dr. Smith/Smith, Dr."),
                           QStringLiteral("John and Mrs. Smith/Smith, John"), QStringLiteral("Jamie Taylor/Taylor, Jamie"),
                           QStringLiteral("Andy and Maja Ångström/Ångström, Andy")}));
    EXPECT_EQ(labels(perPerson),
              (QStringList{QStringLiteral("Lee Chan/Chan, Lee"), QStringLiteral("Joey/Joe"), QStringLiteral("Bob Jones/Jones, Bob"),
                           QStringLiteral("Kimmy Park/Park, Kim"), QStringLiteral("Dr. Smith/Smith, Dr."),
                           QStringLiteral("John Smith/Smith, John"), QStringLiteral("Mrs. Smith/Smith, Mrs."),
                           QStringLiteral("Jamie Taylor/Taylor, Jamie"), QStringLiteral("Ms. Wong/Wong, Ms."), QStringLiteral("Andy Ångström/Ångström, Anders"),
                           QStringLiteral("Maja Ångström/Ångström, Maja")}));

    // The guest list on paper: each family's formal and casual names, none dangling.
    auto report = ran("Guest List - without notes", folder.databasePath(), {{QStringLiteral("Parties.PartyID ="), party}});
    ASSERT_NE(report, nullptr);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("guest-list.pdf"));
    ASSERT_EQ(report->writePdf(pdf), QString());
    const QString paper = pdftext::layoutText(pdf);
    for (const char* printed : {"Mr. and Mrs. John Smith", "John and Mrs. Smith", "Dr. Smith", "Andy and Maja Ångström",
                                "Lee Chan and Ms. Wong", "Mr. Lee Chan", "Ms. Wong", "Kimmy Park and Joey", "Bob Jones",
                                "Jamie Taylor"})
        EXPECT_FALSE(pdftext::lineWith(paper, QString::fromUtf8(printed)).isEmpty()) << printed << "\n" << qPrintable(paper);
    for (const QString& line : paper.split(u'\n'))
        EXPECT_FALSE(dangles(line)) << qPrintable(line);
}

} // namespace
