// One order of names wherever names are listed: the windows' lists, the database's own ordering
// and the printed pieces put accented names where a reader of the user's language looks for them.
#include "guests/GuestRules.h"
#include "invitations/InviteRows.h"
#include "invitations/RsvpRules.h"
#include "labels/PieceRules.h"
#include "platform/DbValues.h"
#include "reportlib/CatalogueRun.h"
#include "stationery/StationeryListRules.h"
#include "support/DbCheck.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <functional>

using namespace reportlib;

namespace {

// The order of an English reader (the tests' locale): accents and capitals only break ties.
const QStringList readersOrder = {
    QStringLiteral("Åberg"),  QStringLiteral("Adams"),  QStringLiteral("Ångström"), QStringLiteral("Bäcker"),
    QStringLiteral("Brontë"), QStringLiteral("Çelik"),  QStringLiteral("de la Torre"), QStringLiteral("Dubois"),
    QStringLiteral("Ebert"),  QStringLiteral("Éluard"), QStringLiteral("Öberg"),     QStringLiteral("Olsen"),
    QStringLiteral("Zeller"), QStringLiteral("Zúñiga"),
};

using testsupport::check;

// The last name of a text that starts with it ("Åberg, Ann") or ends with it ("Ann Åberg").
QString lastNameIn(const QString& text)
{
    // Names are tried in reader order. A text such as "Ann Öberg\n…" matches on its first line's
    // ending, while "Öberg, Ann" matches on its prefix.
    for (const QString& name : readersOrder)
        if (text.startsWith(name + QLatin1Char(',')) || text.section(QLatin1Char('\n'), 0, 0).endsWith(QLatin1Char(' ') + name))
            return name;
    // An unmatched text comes back marked with "?", so it shows up in the joined order that the
    // test compares.
    return QStringLiteral("?") + text;
}

// Every name a family of one person "Ann", invited to one party, stored from the last to the first,
// with its rows on a label, an envelope and a stationery piece of the party.
class NameOrder : public ::testing::Test {
protected:
    // Makes one party and a label, an envelope and a stationery setup for it, then adds the
    // families.
    void SetUp() override
    {
        db = folder.connect();
        check(db->exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName) VALUES (1, 'Reception')")));
        party = db->lastInsertId();
        labelSetup = piece(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID) VALUES (:p, 1)"));
        envelope = piece(QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) VALUES (:p, 1)"));
        stationery = piece(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID) VALUES (:p, 1)"));
        // Families are added from the last reader name to the first, so row ids run against the
        // expected order and a list sorted by id cannot pass.
        for (auto name = readersOrder.crbegin(); name != readersOrder.crend(); ++name)
            addFamily(*name);
    }

    // Runs an insert with :p bound to the party and returns the new row's id.
    qint64 piece(const QString& sql)
    {
        check(db->exec(sql, {{QStringLiteral(":p"), party}}));
        return db->lastInsertId();
    }

    // Each family has one guest "Ann <last>", a party detail row whose formal and casual labels
    // are both that text, an invitee row, and a piece row in each of the three text tables.
    void addFamily(const QString& last)
    {
        const QString label = QStringLiteral("Ann ") + last;
        check(db->exec(QStringLiteral("INSERT INTO GroupIDs (Category, Label) VALUES ('Family', :label)"),
                       {{QStringLiteral(":label"), label}}));
        const qint64 family = db->lastInsertId();
        check(db->exec(QStringLiteral("INSERT INTO GuestNames (GroupID, \"Type\", GFName, GLName) VALUES (:f, 0, 'Ann', :last)"),
                       {{QStringLiteral(":f"), family}, {QStringLiteral(":last"), last}}));
        const qint64 guest = db->lastInsertId();
        check(db->exec(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, FormalLabel, CasualLabel) VALUES (:p, :f, :l, :l)"),
                       {{QStringLiteral(":p"), party}, {QStringLiteral(":f"), family}, {QStringLiteral(":l"), label}}));
        const qint64 partyGroup = db->lastInsertId();
        check(db->exec(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending) VALUES (:p, :g, -1, -1)"),
                       {{QStringLiteral(":p"), party}, {QStringLiteral(":g"), guest}}));
        // Each entry holds the table name together with its first column. For example, the first
        // becomes "INSERT INTO LabelText (LabelSetupID, PartyGroupID, Lookup, Label, Print) …".
        const std::pair<const char*, qint64> pieces[] = {
            {"LabelText (LabelSetupID", labelSetup}, {"EnvelopeText (EnvelopeID", envelope}, {"StationeryText (StationeryID", stationery}};
        for (const auto& [table, id] : pieces)
            check(db->exec(QStringLiteral("INSERT INTO %1, PartyGroupID, Lookup, Label, Print) VALUES (:id, :pg, :lookup, :label, -1)")
                               .arg(QLatin1String(table)),
                           {{QStringLiteral(":id"), id}, {QStringLiteral(":pg"), partyGroup},
                            {QStringLiteral(":lookup"), last + QStringLiteral(", Ann")}, {QStringLiteral(":label"), label}}));
    }

    // The label or envelope report as the labels and envelopes windows run it, printed.
    QStringList printedPieces(bool envelopes, qint64 pieceId)
    {
        // A missing report yields a one-element list that cannot equal the expected order, so the
        // test fails with a readable text.
        auto report = cataloguerun::ranLabels(folder.databasePath(), envelopes, pieceId);
        if (!report)
            return {QStringLiteral("no report")};
        QStringList printed;
        for (const Page& page : report->pageModel().pages)
            for (const PageItem& item : page.items)
                if (item.text.startsWith(QLatin1String("Ann ")))
                    printed << lastNameIn(item.text);
        return printed;
    }

    // Ids of the rows made in SetUp. They stay 0 until SetUp runs, and every helper reads them.
    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db;
    qint64 party = 0;
    qint64 labelSetup = 0;
    qint64 envelope = 0;
    qint64 stationery = 0;
};

// Maps each row to its last name through `text`. The rows' order is kept, because that order is
// what the test checks.
template <typename Row, typename Text>
QStringList lastNamesOf(const std::vector<Row>& rows, Text text)
{
    QStringList names;
    for (const Row& row : rows)
        names << lastNameIn(text(row));
    return names;
}

TEST_F(NameOrder, EveryListAndReportOrdersNamesAsTheReaderDoes)
{
    // Each entry names a list for the failure trace and reads that list's last names in the order
    // it shows them.
    const std::pair<const char*, std::function<QStringList()>> lists[] = {
        {"the database",
         [&] {
             // The database's own ordering through its LOCALE collation, checked just like the
             // program's lists.
             return lastNamesOf(db->readRows(QStringLiteral("SELECT GLName || ', Ann' FROM GuestNames ORDER BY GLName COLLATE LOCALE"),
                                             {}, [](const QSqlQuery& q) { return q.value(0).toString(); })
                                    .rows,
                                [](const QString& text) { return text; });
         }},
        {"the families list",
         [&] { return lastNamesOf(guests::FillGuestList(*db, guests::AllCategories).entries, [](const auto& e) { return e.text; }); }},
        {"the RSVP list",
         [&] {
             return lastNamesOf(invitations::partyInvitees(*db, party, invitations::FamilyFilter::all()).rows,
                                [](const auto& e) { return e.text; });
         }},
        {"the invite grid",
         [&] {
             // The grid row holds the last name alone, so a comma is added to fit lastNameIn's
             // "Name," form.
             return lastNamesOf(invitations::loadInviteRows(*db, party, invitations::allFamiliesAndFriends()).rows,
                                [](const auto& row) { return row.lastName + QLatin1Char(','); });
         }},
        {"the labels window",
         [&] { return lastNamesOf(labels::nameRows(*db, labels::labelTables(), labelSetup).rows, [](const auto& r) { return r.lookup; }); }},
        {"the envelopes window",
         [&] { return lastNamesOf(labels::nameRows(*db, labels::envelopeTables(), envelope).rows, [](const auto& r) { return r.lookup; }); }},
        {"the mail merge",
         [&] {
             return lastNamesOf(stationery::pieceNames(*db, stationery, party, false).rows, [](const auto& r) { return r.lookup; });
         }},
        {"the printed guest list",
         [&] {
             // The guest list is sorted on GuestNames.GLName, and each family's name is read from
             // its txtGAddress text.
             auto report = cataloguerun::ran("Guest List - with notes", folder.databasePath(), {},
                                             QStringList{QStringLiteral("GuestNames.GLName")});
             QStringList names;
             if (report)
                 for (const QString& text : cataloguerun::texts(*report, QStringLiteral("txtGAddress")))
                     names << lastNameIn(text);
             return names;
         }},
        {"the printed labels", [&] { return printedPieces(false, labelSetup); }},
        {"the printed envelopes", [&] { return printedPieces(true, envelope); }},
    };
    for (const auto& [where, read] : lists) {
        SCOPED_TRACE(where);
        // Joining with " / " makes a failure print the whole order found next to the one expected.
        EXPECT_EQ(read().join(QStringLiteral(" / ")), readersOrder.join(QStringLiteral(" / ")));
    }
}

} // namespace
