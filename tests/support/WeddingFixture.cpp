/*
 * Fills a fresh copy of the database with the guests described in WeddingFixture.h through
 * parameterised statements. The constructor calls the private helpers in dependency order: first
 * the parties and meals, then for each family its persons, its invitation and each invitee, since
 * later rows take the ids that earlier helpers return. Every helper passes its statement's result
 * to check, and the id-making ones return the connection's last inserted id. addTravel only
 * updates and adds to rows the constructor made.
 */
#include "support/WeddingFixture.h"

#include "platform/DbValues.h"

#include <gtest/gtest.h>

namespace {

// A failing statement is recorded with its message through EXPECT rather than ASSERT, so the
// fixture goes on building and the test keeps running.
void check(const DbResult& result)
{
    EXPECT_TRUE(result) << qPrintable(result.message());
}

} // namespace

// m_folder is declared before m_db, so the folder and its database copy exist when connect() is
// called.
WeddingFixture::WeddingFixture(const QString& productName) : m_folder(productName), m_db(m_folder.connect())
{
    brunch = party(QStringLiteral("Brunch"));
    dinner = party(QStringLiteral("Dinner"));
    farewell = party(QStringLiteral("Farewell"));
    const qint64 fish = meal(dinner, QStringLiteral("Fish"));
    const qint64 beef = meal(dinner, QStringLiteral("Beef"));
    // The Vegetables id isn't kept because no invitee chooses it, yet it is still a Dinner menu
    // entry.
    meal(dinner, QStringLiteral("Vegetables"));

    const qint64 abbott = family(QStringLiteral("Mr. and Mrs. Abbott\n1 Oak Lane\nSpringfield, IL 62701"), QStringLiteral("Family"),
                                 QStringLiteral("Bring the cake"));
    const qint64 anna = person(abbott, 0, QStringLiteral("Anna"), QStringLiteral("Abbott"));
    const qint64 al = person(abbott, 1, QStringLiteral("Al"), QStringLiteral("Abbott"));
    const qint64 amy = person(abbott, 2, QStringLiteral("Amy"), QStringLiteral("Abbott"));
    invite(brunch, abbott, true);
    invitee(brunch, anna, true, true);
    invitee(brunch, al, false, false);
    invitee(brunch, amy, false, true);
    invite(dinner, abbott, true);
    invitee(dinner, anna, true, true, fish);
    invitee(dinner, al, false, true, beef);
    invitee(dinner, amy, false, true, fish);

    // The Baker, Clark and Dixon categories cover an empty string, a null, and text holding quotes
    // and an apostrophe, all bound as parameters.
    const qint64 baker = family(QStringLiteral("Mr. Ben Baker"), QStringLiteral(""), QString());
    const qint64 ben = person(baker, 0, QStringLiteral("Ben"), QStringLiteral("Baker"));
    const qint64 bea = person(baker, 1, QStringLiteral("Bea"), QStringLiteral("Baker"));
    invite(dinner, baker, true);
    invitee(dinner, ben, true, true, fish);
    invitee(dinner, bea, false, false, beef);

    const qint64 clark = family(QStringLiteral("Mr. Carl Clark"), QVariant(), QString());
    const qint64 carl = person(clark, 0, QStringLiteral("Carl"), QStringLiteral("Clark"));
    const qint64 cleo = person(clark, 2, QStringLiteral("Cleo"), QStringLiteral("Clark"));
    invite(dinner, clark, false);
    invitee(dinner, carl, true, false);
    invitee(dinner, cleo, false, false);

    const qint64 dixon = family(QStringLiteral("The Dixons"), dixonCategory(), QStringLiteral("Gluten free"));
    const qint64 dan = person(dixon, 0, QStringLiteral("Dan"), QStringLiteral("Dixon"));
    const qint64 dora = person(dixon, 1, QStringLiteral("Dora"), QStringLiteral("Dixon"));
    person(dixon, 2, QStringLiteral("Dot"), QStringLiteral("Dixon"));
    invite(dinner, dixon, true);
    invitee(dinner, dan, true, true);
    invitee(dinner, dora, false, false);
}

qint64 WeddingFixture::party(const QString& name)
{
    // Every party belongs to event 1 and shares the same date, time and place; only the name and
    // notes vary.
    check(m_db->exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName, GivenBy, \"Date\", \"Time\", Address, City, State, PostalCode, "
                                    "Style, FoodService, Notes) VALUES (1, :name, 'The parents', '2027-06-12', '18:30:00', "
                                    "'12 Park Road', 'Springfield ', 'IL', '62701', 'Formal', 'Buffet', :notes)"),
                     {{QStringLiteral(":name"), name}, {QStringLiteral(":notes"), name + QStringLiteral(" notes")}}));
    // Returns the new party's id, which meal, invite and invitee take to tie their rows to it.
    return m_db->lastInsertId();
}

qint64 WeddingFixture::family(const QString& label, const QVariant& category, const QString& notes)
{
    check(m_db->exec(QStringLiteral("INSERT INTO GroupIDs (Category, HPhone, WPhone, \"E-Mail\", Notes, Label) "
                                    "VALUES (:category, '555-0100', '', 'family@example.org', :notes, :label)"),
                     {{QStringLiteral(":category"), category}, {QStringLiteral(":notes"), notes}, {QStringLiteral(":label"), label}}));
    return m_db->lastInsertId();
}

qint64 WeddingFixture::person(qint64 family, int type, const QString& first, const QString& last)
{
    check(m_db->exec(QStringLiteral("INSERT INTO GuestNames (GroupID, \"Type\", GFName, GLName) VALUES (:family, :type, :first, :last)"),
                     {{QStringLiteral(":family"), family}, {QStringLiteral(":type"), type}, {QStringLiteral(":first"), first},
                      {QStringLiteral(":last"), last}}));
    return m_db->lastInsertId();
}

qint64 WeddingFixture::meal(qint64 party, const QString& item)
{
    check(m_db->exec(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem) VALUES (:party, :item)"),
                     {{QStringLiteral(":party"), party}, {QStringLiteral(":item"), item}}));
    return m_db->lastInsertId();
}

void WeddingFixture::invite(qint64 party, qint64 family, bool answered)
{
    // INSERT … SELECT copies the family's Label into both FormalLabel and CasualLabel; an id with
    // no GroupIDs row inserts nothing and still passes check.
    check(m_db->exec(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, RSVPd, FormalLabel, CasualLabel) "
                                    "SELECT :party, GroupID, :answered, Label, Label FROM GroupIDs WHERE GroupID = :family"),
                     {{QStringLiteral(":party"), party}, {QStringLiteral(":family"), family}, {QStringLiteral(":answered"), db::yesNo(answered)}}));
}

void WeddingFixture::invitee(qint64 party, qint64 person, bool primary, bool attending, qint64 menu)
{
    // A menu of 0 binds a null QVariant, so MenuID is left NULL for invitees without a meal.
    check(m_db->exec(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending, MenuID) "
                                    "VALUES (:party, :person, :primary, :attending, :menu)"),
                     {{QStringLiteral(":party"), party}, {QStringLiteral(":person"), person}, {QStringLiteral(":primary"), db::yesNo(primary)},
                      {QStringLiteral(":attending"), db::yesNo(attending)}, {QStringLiteral(":menu"), menu ? QVariant(menu) : QVariant()}}));
}

void WeddingFixture::addTravel()
{
    // Only the party and label are bound; `settings` is spliced into the SQL text with arg, so it
    // must be valid SET assignments.
    const auto travel = [this](qint64 party, const QString& label, const QString& settings) {
        check(m_db->exec(QStringLiteral("UPDATE PartyDetails SET %1 WHERE PartyID = :party AND FormalLabel LIKE :label").arg(settings),
                         {{QStringLiteral(":party"), party}, {QStringLiteral(":label"), label}}));
    };
    // The trailing % lets LIKE match the Abbott label, which goes on with address lines after the
    // name.
    const QString abbott = QStringLiteral("Mr. and Mrs. Abbott%");
    travel(brunch, abbott, QStringLiteral("ADate = '2027-05-30', ATime = '10:30:00', ACarrier = 'Air', ACarrierNo = 'UA12', Pickup = -1"));
    travel(dinner, abbott,
           QStringLiteral("ADate = '2027-05-30', ALocation = 'Airport', Hotel = 'Grand Hotel', CheckInDate = '2027-05-30', "
                          "CheckOutDate = '2027-06-02', DDate = '2027-06-02', DropOff = -1"));
    // Baker's label is exactly "Mr. Ben Baker", so this pattern without wildcards matches only
    // that row.
    travel(dinner, QStringLiteral("Mr. Ben Baker"), QStringLiteral("DDate = '2027-06-01', DCarrier = 'Rail'"));
    // One King room is added for each dinner invitation whose label matches, here the Abbotts',
    // taking that invitation's PartyGroupID.
    check(m_db->exec(QStringLiteral("INSERT INTO HotelRooms (PartyGroupID, RoomType, NumNights, NonSmoking) "
                                    "SELECT PartyGroupID, 'King', 3, -1 FROM PartyDetails WHERE PartyID = :party AND FormalLabel LIKE :label"),
                     {{QStringLiteral(":party"), dinner}, {QStringLiteral(":label"), abbott}}));
}
