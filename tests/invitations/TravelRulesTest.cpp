/*
 * Checks the travel rules on two invited one-person families: which travel texts are trimmed when
 * saved, that the carrier pick list holds the trimmed text once, and that hotel rooms are added,
 * read, changed and deleted only within the family whose party group id is passed. Every save and
 * load goes through the rules' functions and not through direct SQL.
 */
#include "invitations/InvitationsFixture.h"
#include "invitations/TravelRules.h"

using namespace invitationstest;

namespace {

// Members are initialised in declaration order, so each family exists before its person is added
// and the person exists before the invitation; reordering them would pass unset ids.
class TravellingFamily : public InvitationDb {
protected:
    qint64 family = addFamily();
    qint64 person = addPerson(family, 0, QStringLiteral("Al"), QStringLiteral("Able"));
    qint64 group = invite(family, {person});
    qint64 bakers = addFamily();
    qint64 bo = addPerson(bakers, 0, QStringLiteral("Bo"), QStringLiteral("Baker"));
    qint64 other = invite(bakers, {bo});
};

// Locations, carriers and the hotel lose their outer blanks; carrier numbers and notes keep them.
TEST_F(TravellingFamily, TextsAreTrimmedOrKeptAsTypedByField)
{
    const struct {
        TravelText field;
        const char* typed;
        const char* stored;
    } cases[] = {
        {TravelText::ACarrier, "  Blue Line  ", "Blue Line"},
        {TravelText::Hotel, " Inn ", "Inn"},
        {TravelText::ACarrierNo, " 12 ", " 12 "},
        {TravelText::RSVPNote, " late \n", " late \n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(saveTravelText(*db, group, c.field, QString::fromLatin1(c.typed)).ok());
        const TravelDetails stored = *loadTravel(*db, group).row;
        // Picks the loaded field that matches the saved one.
        const QString read = c.field == TravelText::ACarrier ? stored.aCarrier
                             : c.field == TravelText::Hotel  ? stored.hotel
                             : c.field == TravelText::ACarrierNo ? stored.aCarrierNo
                                                                 : stored.rsvpNote;
        EXPECT_EQ(read, QString::fromLatin1(c.stored));
    }
    // The Bakers' carrier stays empty after the Ables' saves.
    EXPECT_EQ(loadTravel(*db, other).row->aCarrier, QString()) << "the other family is untouched";
    const TravelPickLists lists = travelPickLists(*db);
    EXPECT_TRUE(lists.carriers.contains(QStringLiteral("Blue Line")));
    // The pick list holds the trimmed carrier exactly once.
    EXPECT_EQ(lists.carriers.count(QStringLiteral("Blue Line")), 1);
}

TEST_F(TravellingFamily, RoomsAreAddressedByRowidWithinTheirFamily)
{
    const qint64 first = *addRoom(*db, group).row;
    const qint64 second = *addRoom(*db, group).row;
    const qint64 foreign = *addRoom(*db, other).row;
    DbRows<HotelRoom> rooms = hotelRooms(*db, group);
    ASSERT_EQ(rooms.rows.size(), 2u);
    // A new room defaults to a King for one night, non-smoking.
    EXPECT_EQ(rooms.rows[0].roomType, QStringLiteral("King"));
    EXPECT_EQ(rooms.rows[0].nights, std::optional<qint64>(1));
    EXPECT_TRUE(rooms.rows[0].nonSmoking);

    // Rooms are addressed by their rowid together with the family's group, so a rowid from another
    // family matches nothing.
    ASSERT_TRUE(saveRoomNights(*db, group, second, 3).ok());
    ASSERT_TRUE(saveRoomType(*db, group, second, QStringLiteral(" Suite ")).ok());
    // Another family's rowid changes nothing here.
    ASSERT_TRUE(deleteRoom(*db, group, foreign).ok());
    // The delete reports success though it removed nothing; the Bakers' room is still there.
    EXPECT_EQ(hotelRooms(*db, other).rows.size(), 1u);
    ASSERT_TRUE(deleteRoom(*db, group, first).ok());
    rooms = hotelRooms(*db, group);
    ASSERT_EQ(rooms.rows.size(), 1u);
    EXPECT_EQ(rooms.rows[0].rowId, second);
    // The room type is trimmed like the hotel name.
    EXPECT_EQ(rooms.rows[0].roomType, QStringLiteral("Suite"));
    EXPECT_EQ(rooms.rows[0].nights, std::optional<qint64>(3));
}

} // namespace
