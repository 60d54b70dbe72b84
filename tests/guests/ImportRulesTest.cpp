/*
 * Tests the guest import rules against a test database: each test builds a grid whose first row
 * holds the mapped column names, runs importMappedRows on it in Add or Replace mode, and checks
 * the stored families, persons, labels, counts and message texts. The fixture gives every test its
 * own program folder and connection and seeds one wedding with three families whose persons hold
 * the roles Bride, Groom and Usher, so counts after a failed or rolled-back run come back to those
 * three. The helpers exec, count and grid shape the SQL and the grid, and the last test checks the
 * labels written during import against those CreateLabelsForGroups composes from the stored rows.
 */
#include "guests/ImportRules.h"
#include "names/COrvFunctions.h"
#include "names/NameConfig.h"
#include "support/TestDatabase.h"
#include "support/TextPrinting.h"

#include <QDir>
#include <gtest/gtest.h>
#include <map>
#include <ostream>

using namespace guests;

namespace {

class ImportRules : public ::testing::Test {
protected:
    // Declared before db because members are built in declaration order, and db is initialised by
    // calling connect() on this folder.
    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db = folder.connect();
    // The ids of the seeded event and families stay zero until SetUp fills them; tests use them to
    // look up or leave out the seeded families.
    qint64 eventId = 0;
    qint64 brideFamily = 0;
    qint64 groomFamily = 0;
    qint64 friendFamily = 0;

    // The event is inserted first because family() writes each person's role against eventId.
    void SetUp() override
    {
        exec("INSERT INTO Events (EventTypeID, EventType, EventName, EventFlag) VALUES (1, 'Wedding', 'W', 0)");
        eventId = db->lastInsertId();
        brideFamily = family("Ann", "Bride", "Bride");
        groomFamily = family("Tom", "Groom", "Groom");
        friendFamily = family("Old", "Friend", "Usher");
    }

    // Creates one family with an empty address, a primary person (Type 0) whose casual name
    // repeats the first name, and that person's role in the event; it returns the group id, not
    // the person's id.
    qint64 family(const char* first, const char* last, const char* role)
    {
        exec("INSERT INTO GroupIDs (Address) VALUES ('')");
        // Read at once, because the next insert changes lastInsertId to the new person's id.
        const qint64 groupId = db->lastInsertId();
        exec("INSERT INTO GuestNames (GroupID, Type, GFName, GLName, GCName) VALUES (:g, 0, :f, :l, :f)",
             {{":g", groupId}, {":f", first}, {":l", last}});
        // Here lastInsertId is the GuestID of the person inserted just above, which links the role
        // to that person.
        exec("INSERT INTO Roles (EventID, GuestID, Role) VALUES (:e, :p, :r)",
             {{":e", eventId}, {":p", db->lastInsertId()}, {":r", role}});
        return groupId;
    }

    // Binds each named parameter, the name converted from Latin-1, and fails the test with the
    // database's message when the statement fails; a fatal assertion here only returns from this
    // helper, and the calling test goes on.
    void exec(const char* sql, const std::vector<std::pair<const char*, QVariant>>& params = {})
    {
        SqlParams bound;
        for (const auto& [name, value] : params)
            bound.push_back({QString::fromLatin1(name), value});
        const DbResult result = db->exec(QString::fromUtf8(sql), bound);
        ASSERT_TRUE(result) << qPrintable(result.message());
    }

    // Returns the first column of the first row as a 64-bit number, meant for count(*) queries.
    qint64 count(const char* sql) { return db->value(QString::fromUtf8(sql)).toLongLong(); }

    // A grid from rows of cells, the first row naming the columns.
    static ImportGrid grid(const DelimitedRows& mappedRows)
    {
        // Expects at least one row: front() and begin() + 1 read past the end of an empty list.
        ImportGrid g;
        g.load(DelimitedRows(mappedRows.begin() + 1, mappedRows.end()));
        // The name heading the file's column c goes into grid column c + 1, so {"First Name",
        // "Last Name"} maps grid columns 1 and 2; the remaining rows are the grid's data.
        for (int c = 0; c < mappedRows.front().size(); ++c)
            g.setCell(MappingRow, c + 1, mappedRows.front()[c]);
        return g;
    }
};

} // namespace

TEST_F(ImportRules, ImportsFamiliesCountsThemAndComposesTheirLabels)
{
    // Four data rows: a couple, a row whose primary person has no names, a single with titles and
    // addresses, and a row with only a last name, which the report below counts as a single.
    const ImportGrid g = grid({
        {"Title", "First Name", "Last Name", "Address (Line 1)", "Address (Line 2)", "Significant Other First Name",
         "Significant Other Last Name", "Casual Name"},
        {"Mr.", " John ", "Smith", "12 Oak St", "", " Jane ", "Smith", "Johnny"},
        {"", "", "", "1 Nowhere", "", "Ghost", "Partner", "Casual only"},
        {"Dr.", "Amelia", "O'Neil", "", "Suite 12", "", "", ""},
        {"", "", "Lee", "", "", "", "", ""},
    });
    std::vector<int> progress;
    ImportCallbacks callbacks;
    callbacks.progress = [&](int percent) { progress.push_back(percent); };
    // FirstRow::Data because grid() has already taken the names row off; every loaded row is a
    // family.
    const ImportOutcome outcome = importMappedRows(*db, eventId, g, FirstRow::Data, ImportMode::Add, callbacks);
    ASSERT_EQ(outcome.status, ImportOutcome::Status::Imported) << qPrintable(outcome.failure.message());

    EXPECT_EQ(importReportText(outcome.counts),
              QStringLiteral("Import was succesful!\r\n\t# Skipped Rows (names were missing) : 1\r\n\t# Singles:2\r\n"
                             "\t# Couples:1\r\n\tTotal Family and Friends added: 3"));
    // Three seeded families plus three imported ones; the row without primary names adds no group.
    EXPECT_EQ(count("SELECT count(*) FROM GroupIDs"), 6);

    const DbTable read = db->readTable(QStringLiteral(
        "SELECT g.Address, p.GFName, p.GCName, p.GTitle, s.GFName, s.Type, s.GSuffix IS NULL FROM GroupIDs g "
        "JOIN GuestNames p ON p.GroupID = g.GroupID AND p.Type = 0 JOIN GuestNames s ON s.GroupID = g.GroupID AND "
        "s.Type = 1 WHERE p.GLName = 'Smith'"));
    ASSERT_TRUE(read.result && !read.rows.empty());
    const QVariantList& smith = read.rows.front();
    EXPECT_EQ(smith.at(0).toString(), QStringLiteral("12 Oak St\r\n"));
    EXPECT_EQ(smith.at(1).toString(), QStringLiteral("John"));
    EXPECT_EQ(smith.at(2).toString(), QStringLiteral("Johnny"));
    EXPECT_EQ(smith.at(4).toString(), QStringLiteral("Jane")); // the significant other's cells trimmed as every cell
    // The suffix column is not mapped, yet GSuffix IS NULL yields 0, so the unmapped field is
    // stored as empty text.
    EXPECT_EQ(smith.at(6).toInt(), 0);                           // unmapped texts are empty, not missing

    EXPECT_EQ(db->value(QStringLiteral("SELECT Address FROM GroupIDs g JOIN GuestNames p ON p.GroupID = g.GroupID "
                                       "WHERE p.GLName = 'O''Neil'"))
                  .toString(),
              QStringLiteral("\r\nSuite 12"));
    // "Casual Name" mapped and empty: no fallback to the first name.
    EXPECT_EQ(db->value(QStringLiteral("SELECT GCName FROM GuestNames WHERE GLName = 'Lee'")).toString(), QString());

    // Every family outside the couple's is labelled, the one already there included.
    EXPECT_EQ(count("SELECT count(*) FROM GroupIDs WHERE Label = '' OR Label IS NULL"), 2);
    // The seeded Usher family gets a label too, so the two unlabelled families counted above are
    // the couple's.
    EXPECT_NE(db->value(QStringLiteral("SELECT Label FROM GroupIDs WHERE GroupID = :g"), {{":g", friendFamily}})
                  .toString(),
              QString());
    ASSERT_FALSE(progress.empty());
    // The last report is 0 after 100 has been reached.
    EXPECT_EQ(progress.back(), 0);
    EXPECT_EQ(*std::max_element(progress.begin(), progress.end()), 100);
}

// An import cut short after the families are written and before their labels are (the process
// ended, here a failure thrown from the progress report) leaves no family without its label.
TEST_F(ImportRules, AnImportCutShortAfterTheFamiliesLeavesNoFamilyWithoutItsLabel)
{
    // Twenty rows, so the families take a real share of the progress before the labels begin.
    DelimitedRows rows{{"First Name", "Last Name"}};
    for (int i = 0; i < 20; ++i)
        rows.push_back({QStringLiteral("Guest%1").arg(i), QStringLiteral("Family%1").arg(i)});
    const ImportGrid g = grid(rows);
    struct CutShort {};
    ImportCallbacks callbacks;
    // The rows fill the first half of the progress, the labels the second.
    callbacks.progress = [](int percent) {
        // Throwing past the halfway mark stops the run once the rows are written, while labels are
        // being composed.
        if (percent > 50)
            throw CutShort{};
    };
    EXPECT_THROW(importMappedRows(*db, eventId, g, FirstRow::Data, ImportMode::Add, callbacks), CutShort);
    // Only the three seeded families remain, so the written families went back with the unfinished
    // labels rather than staying unlabelled.
    EXPECT_EQ(count("SELECT count(*) FROM GroupIDs"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM GuestNames WHERE GFName LIKE 'Guest%'"), 0);
    // The thrown exception leaves no transaction open on the connection, so the next run can start
    // its own.
    EXPECT_FALSE(db->inTransaction());

    // The same grid imported again without callbacks now writes and labels all twenty families.
    const ImportOutcome outcome = importMappedRows(*db, eventId, g, FirstRow::Data, ImportMode::Add);
    ASSERT_EQ(outcome.status, ImportOutcome::Status::Imported) << qPrintable(outcome.failure.message());
    EXPECT_EQ(count("SELECT count(*) FROM GroupIDs g JOIN GuestNames p ON p.GroupID = g.GroupID "
                    "WHERE p.GFName LIKE 'Guest%' AND coalesce(g.Label, '') <> ''"),
              20);
}

TEST_F(ImportRules, ReplaceModeKeepsTheCouplesFamiliesAndRoles)
{
    // Replace mode with one new guest: afterwards the groups are the bride's, the groom's and the
    // new one, and the Usher's family, role and person are gone.
    const ImportGrid g = grid({{"First Name", "Last Name"}, {"New", "Guest"}});
    const ImportOutcome outcome = importMappedRows(*db, eventId, g, FirstRow::Data, ImportMode::Replace);
    ASSERT_EQ(outcome.status, ImportOutcome::Status::Imported) << qPrintable(outcome.failure.message());
    EXPECT_EQ(count("SELECT count(*) FROM GroupIDs"), 3);
    EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM GroupIDs WHERE GroupID IN (:b, :g)"),
                        {{":b", brideFamily}, {":g", groomFamily}})
                  .toInt(),
              2);
    EXPECT_EQ(count("SELECT count(*) FROM Roles WHERE Role IN ('Bride', 'Groom')"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM Roles WHERE Role = 'Usher'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM GuestNames WHERE GFName = 'Old'"), 0);
}

TEST_F(ImportRules, AnOverLongNameRollsBackTheWholeRunWithItsRow)
{
    DelimitedRows rows{{"First Name", "Last Name"}};
    for (int i = 0; i < 9; ++i)
        rows.push_back({QStringLiteral("Guest%1").arg(i), QStringLiteral("Fine")});
    // A 51-character first name in the tenth data row, longer than its field holds.
    rows.push_back({QString(51, u'x'), QStringLiteral("TooLong")});
    const ImportGrid g = grid(rows);
    // Replace mode, so a rollback must also restore the families Replace removed, which the count
    // of 'Old' below proves.
    const ImportOutcome outcome = importMappedRows(*db, eventId, g, FirstRow::Data, ImportMode::Replace);
    ASSERT_EQ(outcome.status, ImportOutcome::Status::Failed);
    // The tenth data row is grid row 11.
    EXPECT_TRUE(importFailureText(outcome).endsWith(QStringLiteral("its field holds.Row: 11")))
        << qPrintable(importFailureText(outcome));
    // The message names the field and quotes the too-long value at its start.
    EXPECT_TRUE(importFailureText(outcome).startsWith(QStringLiteral("The import stopped.  The First Name \"xxxx")));
    EXPECT_EQ(count("SELECT count(*) FROM GroupIDs"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM GuestNames WHERE GFName = 'Old'"), 1);
}

TEST_F(ImportRules, FirstAndLastNameMustBeMappedAndAMissingWeddingIsReported)
{
    const ImportGrid onlyFirst = grid({{"First Name", "Title"}, {"A", "Mr."}});
    EXPECT_FALSE(firstAndLastMapped(onlyFirst));
    // Only the first name is mapped, so the run stops with NamesNotMapped without writing
    // anything.
    EXPECT_EQ(importMappedRows(*db, eventId, onlyFirst, FirstRow::Data, ImportMode::Add).status,
              ImportOutcome::Status::NamesNotMapped);
    EXPECT_EQ(namesNotMappedText(),
              QStringLiteral("At a minimum, you must map the first name and the last name to your import file."));

    const ImportGrid g = grid({{"Last Name", "First Name"}, {"Lee", "Ann"}});
    // An event id with no event row makes the run fail; "Row: 0" shows a failure not tied to any
    // data row.
    const ImportOutcome outcome = importMappedRows(*db, eventId + 99, g, FirstRow::Data, ImportMode::Replace);
    ASSERT_EQ(outcome.status, ImportOutcome::Status::Failed);
    EXPECT_TRUE(importFailureText(outcome).endsWith(QStringLiteral("Row: 0")));
    // The Replace run wrote and removed nothing that stays.
    EXPECT_EQ(count("SELECT count(*) FROM GroupIDs"), 3);
}

TEST_F(ImportRules, NamesRowIsSkippedAndTheSameGridImportsTwice)
{
    // With FirstRow::ColumnNames the grid's first loaded row ("First", "Last", "Mail") is skipped,
    // so only one family is imported per run.
    ImportGrid g = grid({{"First Name", "Last Name", "E-Mail"}, {"First", "Last", "Mail"}, {"Kim", "Park", "k@p.org"}});
    for (int run = 0; run < 2; ++run) {
        const ImportOutcome outcome = importMappedRows(*db, eventId, g, FirstRow::ColumnNames, ImportMode::Add);
        ASSERT_EQ(outcome.status, ImportOutcome::Status::Imported);
        EXPECT_EQ(outcome.counts.total, 1);
    }
    // Add mode does not merge equal rows: two runs give two families with the same e-mail; the
    // column is quoted in SQL because of its hyphen.
    EXPECT_EQ(count("SELECT count(*) FROM GroupIDs WHERE \"E-Mail\" = 'k@p.org'"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM GuestNames WHERE GFName = 'First'"), 0);
}

TEST_F(ImportRules, TwoColumnsMappedToOneNameAreRefusedBeforeAnythingIsWritten)
{
    // File columns 2 and 3 both map the same name; grid() puts them in grid columns 3 and 4, the
    // numbers the message reports.
    const ImportGrid g = grid({{"First Name", "Last Name", "Significant Other First Name", "Significant Other First Name"},
                               {"John", "Smith", "Jane", ""},
                               {"Bob", "Lee", "", "Sue"}});
    const std::optional<MappedTwice> twice = columnsMappedTwice(g);
    ASSERT_TRUE(twice.has_value());
    EXPECT_EQ(twice->name, QStringLiteral("Significant Other First Name"));
    EXPECT_EQ(mappedTwiceText(*twice),
              QStringLiteral("Column 3 and Column 4 are both mapped to \"Significant Other First Name\", so one of them "
                             "would not be imported.  Choose another name for one of the two columns, or leave its "
                             "name blank, and then import again."));
    const qint64 before = count("SELECT count(*) FROM GuestNames");
    EXPECT_EQ(importMappedRows(*db, eventId, g, FirstRow::Data, ImportMode::Replace).status,
              ImportOutcome::Status::MappedTwice);
    // Nothing is written: the refusal comes before any statement, even in Replace mode.
    EXPECT_EQ(count("SELECT count(*) FROM GuestNames"), before);
    EXPECT_EQ(count("SELECT count(*) FROM GroupIDs"), 3);
}

// Cells pasted from web pages and word processors bring blanks other than the space: every name cell,
// the significant other's too, is stored without any kind of blank at its ends, the blanks inside kept.
TEST_F(ImportRules, EveryCellIsStoredWithoutBlanksOfAnyKindAtItsEnds)
{
    // Each entry wraps every cell on both of its ends; the last mixes kinds of blank.
    const char* const blanks[] = {"\u00A0", "\t", "\u3000", "\u202F", "\u2007", "\u205F", "\u1680", " \u00A0 "};
    DelimitedRows rows = {{QStringLiteral("Title"), QStringLiteral("First Name"), QStringLiteral("Last Name"),
                           QStringLiteral("Significant Other Title"), QStringLiteral("Significant Other First Name"),
                           QStringLiteral("Significant Other Last Name"), QStringLiteral("Casual Name"), QStringLiteral("Suffix")}};
    for (const char* blank : blanks) {
        const auto cell = [blank](const char* text) { return QString::fromUtf8(blank) + QString::fromUtf8(text) + QString::fromUtf8(blank); };
        rows.push_back({cell("Mr."), cell("Jens"), cell("Quarry"), cell("Mrs."), cell("Ann\u00A0Marie"), cell("Quarry"), cell("Jens"),
                        cell("Jr.")});
    }
    const ImportOutcome outcome = importMappedRows(*db, eventId, grid(rows), FirstRow::Data, ImportMode::Add, {});
    ASSERT_EQ(outcome.status, ImportOutcome::Status::Imported) << qPrintable(outcome.failure.message());
    const DbTable read = db->readTable(QStringLiteral(
        "SELECT GTitle || '|' || GFName || '|' || GLName || '|' || GCName || '|' || GSuffix FROM GuestNames "
        "WHERE GroupID NOT IN (:a, :b, :c) ORDER BY GuestID"),
        {{QStringLiteral(":a"), brideFamily}, {QStringLiteral(":b"), groomFamily}, {QStringLiteral(":c"), friendFamily}});
    ASSERT_TRUE(read.result) << qPrintable(read.result.message());
    // Every row is a couple, so each blank gives two persons.
    ASSERT_EQ(read.rows.size(), 2 * std::size(blanks));
    // Rows are ordered by GuestID, so each primary person is followed by the significant other
    // from the same row.
    for (std::size_t i = 0; i < read.rows.size(); i += 2) {
        SCOPED_TRACE(blanks[i / 2]);
        EXPECT_EQ(read.rows[i].at(0).toString(), QStringLiteral("Mr.|Jens|Quarry|Jens|Jr."));
        // In SQLite, || with a NULL gives NULL, so a non-null string shows the partner's unmapped
        // casual name and suffix stored as empty text; the blank inside the first name is kept.
        EXPECT_EQ(read.rows[i + 1].at(0).toString(), QString::fromUtf8("Mrs.|Ann\u00A0Marie|Quarry||"));
    }
}

TEST_F(ImportRules, LineBreaksInsideFieldsAreStoredAsCrLf)
{
    // A lone LF, a lone CR and a CRLF inside fields are each stored as CRLF, and the two address
    // lines are joined by CRLF as well.
    const ImportGrid g = grid({{"First Name", "Last Name", "Address (Line 1)", "Address (Line 2)"},
                               {"Ann", "Lee", "12 Oak St\nApt 4", "Back door\rGate 2"},
                               {"Bob", "Ray", "1 Elm\r\nUnit 3", ""}});
    ASSERT_EQ(importMappedRows(*db, eventId, g, FirstRow::Data, ImportMode::Add).status,
              ImportOutcome::Status::Imported);
    const DbRows<QString> read = db->readRows(
        QStringLiteral("SELECT Address FROM GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                       "WHERE GLName IN ('Lee', 'Ray') ORDER BY GLName"),
        {}, [](const QSqlQuery& row) { return row.value(0).toString(); });
    ASSERT_TRUE(read.result.ok());
    const QStringList addresses(read.rows.begin(), read.rows.end());
    EXPECT_EQ(addresses, (QStringList{QStringLiteral("12 Oak St\r\nApt 4\r\nBack door\r\nGate 2"),
                                      QStringLiteral("1 Elm\r\nUnit 3\r\n")}));
}

// Families are written many to a statement: across batches and the short last one, each family
// keeps the row's order and its persons follow it, the primary person before the significant
// other; a column only the significant other maps is the column's empty default for the primary.
TEST_F(ImportRules, ManyRowsAreStoredInTheirOrderWithTheirPersons)
{
    DelimitedRows rows{{"First Name", "Last Name", "Significant Other Title", "Significant Other First Name"}};
    // Rows where i is a multiple of 3 are singles: 25 of the 75 (0, 3, …, 72), the other 50
    // couples, giving 75 + 50 = 125 persons.
    constexpr int Families = 75;
    for (int i = 0; i < Families; ++i) {
        const bool couple = i % 3 != 0;
        rows.push_back({QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i),
                        couple ? QStringLiteral("Dr.") : QString(), couple ? QStringLiteral("Other%1").arg(i) : QString()});
    }
    const ImportOutcome outcome = importMappedRows(*db, eventId, grid(rows), FirstRow::Data, ImportMode::Add);
    ASSERT_EQ(outcome.status, ImportOutcome::Status::Imported) << qPrintable(outcome.failure.message());
    EXPECT_EQ(outcome.counts.couples, 50);
    EXPECT_EQ(outcome.counts.singles, 25);

    const DbTable persons = db->readTable(QStringLiteral(
        "SELECT GuestNames.GroupID, Type, GFName, GLName, GTitle, typeof(GTitle), Label FROM GuestNames "
        "INNER JOIN GroupIDs ON GroupIDs.GroupID = GuestNames.GroupID WHERE GuestNames.GroupID > :friend "
        "ORDER BY GuestID"),
        {{QStringLiteral(":friend"), friendFamily}});
    ASSERT_TRUE(persons.result) << qPrintable(persons.result.message());
    ASSERT_EQ(persons.rows.size(), 125u);
    qint64 previousFamily = friendFamily;
    std::size_t at = 0;
    for (int i = 0; i < Families; ++i) {
        SCOPED_TRACE(i);
        const QVariantList& primary = persons.rows[at++];
        // Group ids follow one another from the seeded Usher family, so families were created in
        // row order across batches.
        EXPECT_EQ(primary[0].toLongLong(), previousFamily + 1);
        previousFamily = primary[0].toLongLong();
        EXPECT_EQ(primary[1].toInt(), 0);
        EXPECT_EQ(primary[2].toString(), QStringLiteral("First%1").arg(i));
        EXPECT_EQ(primary[3].toString(), QStringLiteral("Last%1").arg(i));
        // typeof 'text' with an empty value: the primary's title, mapped only for the significant
        // other, is empty text, not NULL.
        EXPECT_EQ(primary[5].toString(), QStringLiteral("text"));
        EXPECT_TRUE(primary[4].toString().isEmpty());
        // Every imported family is labelled.
        EXPECT_FALSE(primary[6].toString().isEmpty());
        if (i % 3 != 0) {
            const QVariantList& partner = persons.rows[at++];
            EXPECT_EQ(partner[0].toLongLong(), previousFamily);
            EXPECT_EQ(partner[1].toInt(), 1);
            EXPECT_EQ(partner[2].toString(), QStringLiteral("Other%1").arg(i));
            EXPECT_EQ(partner[4].toString(), QStringLiteral("Dr."));
        }
    }
}

namespace {

// Names and addresses that have broken composers before: quotes, commas, blanks around and inside,
// accents both composed and combining, right-to-left text, characters outside the basic plane, a
// lone surrogate, format markers, line breaks and names at their column's full length.
const char16_t* const HostileNames[] = {
    u"O'Neil", u"\"Bob\"", u" Ann ", u"Zoë", u"Jürgen", u"Jose\u0301", u"שרה", u"😀 Smile", u"Lone\xD800", u"\xD800",
    u"%1 and %2", u"Smith, Jr.", u"", u"Mrs.", u"and", u"\tTab", u"Ma\u200Bry",
    u"Abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwx", u"Lee"};
// Addresses add line breaks, blank-only text, placeholders and a lone low surrogate to the mix.
const char16_t* const HostileAddresses[] = {u"12 Oak St", u"", u"Flat 3\r\nBlock \"B\"", u"  ",
                                            u"Rue de l'Église, 5", u"%1", u"\xDC00 Lone"};
const char16_t* const PostalCodes[] = {u"62704", u"", u"SW1A 1AA", u"%1"};

QString piece(const char16_t* const* pieces, std::size_t count, int index)
{
    // The index wraps modulo count, so any non-negative index picks an entry; with 19 names, index
    // 20 picks entry 1.
    return QString::fromUtf16(pieces[static_cast<std::size_t>(index) % count]);
}

// A wedding's worth of rows mixing the pieces above; every third row has no significant other and
// some a significant other named only by a title.
DelimitedRows hostileWedding(int families)
{
    // Fifteen mapped columns, the five significant-other columns last.
    DelimitedRows rows{{"Title", "First Name", "Last Name", "Suffix", "Casual Name", "Address (Line 1)",
                        "Address (Line 2)", "City", "State", "Postal Code", "Country", "Significant Other Title",
                        "Significant Other First Name", "Significant Other Last Name", "Significant Other Casual Name"}};
    const auto name = [](int i) { return piece(HostileNames, std::size(HostileNames), i); };
    const auto address = [](int i) { return piece(HostileAddresses, std::size(HostileAddresses), i); };
    // Rows where i is a multiple of 3 have no partner; rows where i % 7 == 1 name a partner only
    // by title, for example i = 1 and i = 8, while i = 15 has no partner at all.
    for (int i = 0; i < families; ++i) {
        const bool partner = i % 3 != 0;
        const bool titleOnly = i % 7 == 1;
        // The different multipliers and offsets keep the columns from cycling through the lists in
        // step, so the pieces meet in many combinations.
        rows.push_back({name(i * 5), name(i + 1), name(i * 3 + 2), name(i * 11), name(i * 7 + 4), address(i),
                        address(i * 3 + 1), name(i * 13), address(i * 5 + 2),
                        piece(PostalCodes, std::size(PostalCodes), i), name(i * 17 + 3),
                        partner ? name(i * 2 + 12) : QString(), partner && !titleOnly ? name(i * 19 + 6) : QString(),
                        partner && !titleOnly ? name(i * 23 + 1) : QString(),
                        partner && !titleOnly ? name(i * 29 + 9) : QString()});
    }
    // Last names that differ only in a lone half of a surrogate pair, and one before a blank.
    rows.push_back({"", "John", QStringLiteral("Lee\xD800"), "", "", "", "", "", "", "", "", "", "Mary",
                    QStringLiteral("Lee\xD801"), ""});
    // The partner's first name is a lone low surrogate followed by a blank, which trimming meets
    // at the end of the text.
    rows.push_back({"", "Ann", "Ray", "", "", "", "", "", "", "", "", "Mrs.", QStringLiteral("\xDC00 "), "Ray", ""});
    return rows;
}

// One label setting stored on the event before a run: an option bit set, the separator between
// names and the text shown for children.
struct LabelConfiguration {
    const char* name;
    qint32 options;
    const char16_t* separator;
    const char16_t* childrenText;
};

} // namespace

// The import composes each new family's label from the row it writes; the labels must be the very
// ones composed from the stored rows read back, byte for byte, under any name configuration.
TEST_F(ImportRules, LabelsComposedFromTheRowsEqualThoseComposedFromTheStoredFamilies)
{
    using namespace names::option;
    // Separators and children texts holding "%1" and "%2", or an empty one, check that
    // placeholders in the configuration are not filled in by mistake.
    const LabelConfiguration configurations[] = {
        {"families window", names::FamilyWindowLabelOptions, u"and", u"Family"},
        {"formal party names", names::FormalPartyOptions, u"&", u"Family"},
        {"names only, titles", PerFamily | FormalNames | Titles | FirstNames | OmitPartnerFirstName | LastNames | Suffixes,
         u" and ", u"Kids"},
        {"last names and address", PerFamily | LastNames | IncludeAddress, u"%1", u"%2"},
        {"casual, own lines", PerFamily | CasualNames | FirstNames | SeparateLines | IncludeAddress | IncludeCountry
                                  | ExcludeGuestOf,
         u"y", u""},
    };
    const DelimitedRows wedding = hostileWedding(150);
    const ImportGrid g = grid(wedding);
    const names::COrvFunctions composer;
    for (const LabelConfiguration& configuration : configurations) {
        SCOPED_TRACE(configuration.name);
        const QString separator = QString::fromUtf16(configuration.separator);
        const QString childrenText = QString::fromUtf16(configuration.childrenText);
        // No WHERE clause: the fixture's only event takes each configuration in turn.
        exec("UPDATE Events SET DefaultLabelConfiguration = :o, Separator = :s, ShowChildNamesAs = :c",
             {{":o", configuration.options}, {":s", separator}, {":c", childrenText}});
        // Replace mode removes the previous configuration's families, so the non-couple groups
        // read below are exactly this run's.
        const ImportOutcome outcome = importMappedRows(*db, eventId, g, FirstRow::Data, ImportMode::Replace);
        ASSERT_EQ(outcome.status, ImportOutcome::Status::Imported) << qPrintable(outcome.failure.message());

        const auto labels = [&] {
            std::map<qint64, QString> read;
            db->forEachRow(QStringLiteral("SELECT GroupID, Label FROM GroupIDs WHERE GroupID NOT IN (:b, :g)"),
                           {{QStringLiteral(":b"), brideFamily}, {QStringLiteral(":g"), groomFamily}},
                           [&](const QSqlQuery& row) { read.emplace(row.value(0).toLongLong(), row.value(1).toString()); });
            return read;
        };
        const std::map<qint64, QString> imported = labels();
        // Every group other than the couple's was imported by this run: the seeded Usher family
        // went with Replace.
        ASSERT_EQ(static_cast<int>(imported.size()), outcome.counts.total);
        std::vector<qint64> ids;
        for (const auto& [groupId, label] : imported)
            ids.push_back(groupId);
        // Rewrites the labels of the same groups from their stored rows under the same
        // configuration, so any difference from the import's labels shows up below.
        ASSERT_TRUE(composer.CreateLabelsForGroups(ids, configuration.options, separator, childrenText, *db));
        const std::map<qint64, QString> readBack = labels();
        int composed = 0;
        for (const auto& [groupId, label] : readBack) {
            EXPECT_EQ(imported.at(groupId), label) << "family " << groupId;
            composed += label.isEmpty() ? 0 : 1;
        }
        // Requires more than half the labels to be non-empty, so the comparison cannot pass merely
        // because both sides composed empty labels.
        EXPECT_GT(composed, outcome.counts.total / 2);
    }
}
