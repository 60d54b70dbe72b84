// The parties with their menus and music, the invitations with answers, travel and rooms, and
// the seating.
#include "weddinggen/GenParts.h"

#include "platform/DbValues.h"

#include <QTime>
#include <cmath>
#include <functional>

namespace weddinggen {
namespace {

// Arrival and departure places, drawn separately for each travelling family.
const char* const Airports[] = {"O'Hare International", "JFK International", "Logan International",
                                "Denver International", "Toronto Pearson", "Dublin Airport", "Union Station"};
// Each row is a carrier name and the code its journey numbers start with, e.g. "UA 1234".
const char* const Carriers[][2] = {{"United", "UA"}, {"Delta", "DL"}, {"Aer Lingus", "EI"},
                                   {"Air Canada", "AC"}, {"Lufthansa", "LH"}, {"Amtrak", "AMT"}};
// Drawn for each family that gets a hotel.
const char* const Hotels[] = {"The Harborview Inn", "Hôtel Le Saint-Sulpice", "Maple Grove Suites",
                              "O'Malley's Lodge", "The Grand Meridian"};
// Drawn for each HotelRooms row.
const char* const RoomTypes[] = {"Double", "Queen", "King", "Jr. Suite", "Suite"};

// One scheduled piece of music; `time` is already text in HH:mm:ss form.
struct MusicRow {
    const char* event;
    const char* time;
    const char* song;
    const char* sungBy;
};

// Written in this order with EventOrder 1 to 9; only the ceremony gets it.
const MusicRow Programme[] = {
    {"Prelude", "15:30:00", "Air on the G String", "String Quartet"},
    {"Seating of the Mothers", "15:50:00", "Canon in D", "String Quartet"},
    {"Processional", "16:00:00", "Trumpet Voluntary", "Brass Ensemble"},
    {"Bride's Entrance", "16:05:00", "Bridal Chorus", "Organ"},
    {"Recessional", "16:45:00", "Wedding March", "Organ"},
    {"First Dance", "19:00:00", "At Last", "The Évangéline Band"},
    {"Father-Daughter Dance", "19:10:00", "My Girl", "The Évangéline Band"},
    {"Cake Cutting", "20:30:00", "Sugar, Sugar", "DJ O'Rourke"},
    {"Last Dance", "23:45:00", "Save the Last Dance for Me", "The Évangéline Band"},
};

// Returns a time on a quarter hour between fromHour:00 and toHour:45 inclusive; for example, hour
// 9 with below(4) == 2 gives "09:30:00".
QString timeText(Random& rng, int fromHour, int toHour)
{
    return QTime(rng.between(fromHour, toHour), rng.below(4) * 15).toString(QStringLiteral("HH:mm:ss"));
}

// One invited person, whose `person` indexes Family::persons. `menu` starts as a null of type
// LongLong, so a guest without a meal still binds a typed null MenuID. Table and seat stay 0 when
// the guest is not seated.
struct Guest {
    size_t person = 0;
    bool attending = false;
    QVariant menu = QVariant(QMetaType(QMetaType::LongLong));
    int table = 0;
    int seat = 0;
};

// One family's invitation to a party, built by invite() and then filled in by decideAnswers() and
// seatGuests().
struct FamilyInvite {
    size_t family = 0;
    bool answered = false;
    std::vector<Guest> guests; // the first is the family's representative
};

// How one party's invitations go: who in a family is invited, how many answer and attend, and
// the size of its tables (0: nobody is seated).
struct PartyPlan {
    // Given a family and its index in w.families, returns the indexes of the persons to invite; an
    // empty result leaves the family uninvited.
    std::function<std::vector<size_t>(const Family&, size_t)> whom;
    // Percent chance that a non-couple family answers; attendPercent is then the chance that each
    // guest of an answering family attends.
    int answerPercent = 85;
    int attendPercent = 88;
    int tableSize = 0;
    // Whether answering families get arrival, departure and hotel details.
    bool travel = false;
};

// Inserts one Parties row and returns its key; daysBefore counts back from the wedding date.
// GivenBy reads the primary persons of families 0 and 1, so addEventAndFamilies must have filled
// w.families first. A nonzero primaryFlag adds the theme and the reception note and makes the
// style formal.
qint64 addParty(Wedding& w, const QString& name, int primaryFlag, int daysBefore, const QString& time,
                const char* foodService, bool mealRequired)
{
    Statement party(w.db, QStringLiteral(
        "INSERT INTO Parties (EventID, PartyName, PrimaryFlag, GivenBy, \"Date\", \"Time\", Theme, Address, City, "
        "State, PostalCode, Country, Style, Colors, FoodService, Notes, MenuSelectionRequired) VALUES (:event, :name, "
        ":flag, :givenBy, :date, :time, :theme, :address, :city, :state, :postal, '', :style, :colors, :food, :notes, "
        ":meal)"));
    // Every party gets its own random street and city under the same hall name.
    const Address place = randomAddress(w.rng);
    return party.insert({
        {":event", w.eventId}, {":name", name}, {":flag", primaryFlag},
        {":givenBy", QStringLiteral("The %1 and %2 families")
                         .arg(w.families[0].persons[0].last, w.families[1].persons[0].last)},
        {":date", db::date(w.options.weddingDate.addDays(-daysBefore))}, {":time", time},
        {":theme", primaryFlag ? QStringLiteral("Garden Romance") : QString()},
        {":address", QStringLiteral("St. Brigid's Hall\r\n") + place.street}, {":city", place.city},
        {":state", place.state}, {":postal", place.postalCode},
        {":style", primaryFlag ? QStringLiteral("Formal") : QStringLiteral("Semi-Formal")},
        {":colors", QStringLiteral("Ivory and sage")}, {":food", QString::fromUtf8(foodService)},
        {":notes", primaryFlag ? QStringLiteral("Reception to follow:") : QString()},
        {":meal", db::yesNo(mealRequired)},
    });
}

// Leaves party.meals holding the keys of the real choices in insertion order, and
// party.undecidedMeal the key of the "Undecided" row. decideAnswers relies on the children's meal
// being last; the blank placeholder row's key is not kept.
void addMenu(Wedding& w, Party& party)
{
    Statement meal(w.db, QStringLiteral("INSERT INTO Menu (PartyID, MenuItem, DefaultSelection) "
                                        "VALUES (:party, :item, :placeholder)"));
    // The two placeholder rows a party has while its guests must choose a meal.
    meal.run({{":party", party.id}, {":item", QString()}, {":placeholder", db::yesNo(true)}});
    party.undecidedMeal = meal.insert({{":party", party.id}, {":item", QStringLiteral("Undecided")},
                                       {":placeholder", db::yesNo(true)}});
    // The last choice is the children's meal.
    for (const char* item : {"Filet Mignon with Béarnaise", "Grilled Salmon", "Wild Mushroom Risotto",
                             "Children's Chicken Tenders"})
        party.meals.push_back(meal.insert({{":party", party.id}, {":item", QString::fromUtf8(item)},
                                           {":placeholder", db::yesNo(false)}}));
}

// EventOrder counts from 1 in Programme order.
void addMusic(Wedding& w, const Party& party)
{
    Statement music(w.db, QStringLiteral("INSERT INTO Music (PartyID, EventOrder, EventTime, Event, Song, SungBy) "
                                         "VALUES (:party, :order, :time, :event, :song, :by)"));
    int order = 0;
    for (const MusicRow& row : Programme)
        music.run({{":party", party.id}, {":order", ++order}, {":time", QString::fromUtf8(row.time)},
                   {":event", QString::fromUtf8(row.event)}, {":song", QString::fromUtf8(row.song)},
                   {":by", QString::fromUtf8(row.sungBy)}});
}

// Families 0 and 1, the couple, always answer and attend, whatever the plan says. Other families
// answer at plan.answerPercent, and each of their guests then attends at plan.attendPercent, or at
// 60 percent for a "Guest Of" placeholder. Guests of unanswered families never attend.
void decideAnswers(Wedding& w, const Party& party, const PartyPlan& plan, std::vector<FamilyInvite>& invites)
{
    for (FamilyInvite& invite : invites) {
        const Family& family = w.families[invite.family];
        const bool couple = invite.family < 2;
        invite.answered = couple || w.rng.chance(plan.answerPercent);
        for (Guest& g : invite.guests) {
            const Person& p = family.persons[g.person];
            g.attending = couple || (invite.answered && w.rng.chance(p.guestOf ? 60 : plan.attendPercent));
            // A party with no meals leaves every menu null, as the rehearsal and the shower do.
            if (!g.attending || party.meals.empty())
                continue;
            // Children under 12 get the children's meal, the last entry; children of 12 and over
            // choose like adults. Others pick among all but the last, so with four meals below(3)
            // yields index 0 to 2. One in ten of them stays Undecided.
            if (p.type == PersonType::Child && p.age < 12)
                g.menu = party.meals.back();
            else if (w.rng.chance(90))
                g.menu = party.meals[w.rng.below(static_cast<int>(party.meals.size()) - 1)];
            else
                g.menu = party.undecidedMeal;
        }
    }
}

// Families sit together, in order, at tables of equal size; the table size grows with the crowd
// so that everyone fits into the 99 tables a party can have. The head table is table 1.
int seatGuests(const PartyPlan& plan, std::vector<FamilyInvite>& invites, std::vector<int>& tableSeats)
{
    // Only attending guests need seats.
    int attending = 0;
    for (const FamilyInvite& invite : invites)
        for (const Guest& g : invite.guests)
            attending += g.attending ? 1 : 0;
    // Uses the plan's table size unless the crowd needs more. 300 guests give ceil(300/95.0)+1 =
    // 5, so tables of 10 stay 10; 1200 guests give ceil(12.63)+1 = 14 per table. The result is
    // capped at 99.
    const int perTable = std::min(99, std::max(plan.tableSize, static_cast<int>(std::ceil(attending / 95.0)) + 1));
    int table = 1;
    int used = 0;
    // Families are seated in w.families order. A family that does not fit into the seats left at
    // the current table opens the next one, and each closed table is recorded with perTable seats.
    for (FamilyInvite& invite : invites) {
        int wanted = 0;
        for (const Guest& g : invite.guests)
            wanted += g.attending ? 1 : 0;
        if (wanted == 0)
            continue;
        if (used + wanted > perTable) {
            tableSeats.push_back(perTable);
            ++table;
            used = 0;
        }
        // Once past table 99 the loop stops, and the families from there on keep table and seat 0.
        if (table > 99)
            break;
        for (Guest& g : invite.guests) {
            if (!g.attending)
                continue;
            g.table = table;
            // Seats count from 1 within each table.
            g.seat = ++used;
        }
    }
    // Records the last, partly filled table, so tableSeats.size() is the number of tables used;
    // invite() ignores the returned count.
    if (used > 0 && table <= 99)
        tableSeats.push_back(perTable);
    return static_cast<int>(tableSeats.size());
}

// Writes one PartyDetails row per invited family and one Invitees row per guest, plus any hotel
// room, the tables and the party's estimate. It also appends one Invitation per family to
// w.invitations, which gift generation reads later.
void invite(Wedding& w, Party& party, const PartyPlan& plan)
{
    std::vector<FamilyInvite> invites;
    for (size_t i = 0; i < w.families.size(); ++i) {
        const std::vector<size_t> persons = plan.whom(w.families[i], i);
        if (persons.empty())
            continue;
        FamilyInvite fi;
        fi.family = i;
        for (size_t p : persons)
            fi.guests.push_back(Guest{p});
        invites.push_back(std::move(fi));
    }
    decideAnswers(w, party, plan, invites);
    std::vector<int> tableSeats;
    // A table size of 0 leaves every guest's table and seat at 0 and writes no Tables rows.
    if (plan.tableSize > 0)
        seatGuests(plan, invites, tableSeats);

    Statement details(w.db, QStringLiteral(
        "INSERT INTO PartyDetails (PartyID, GroupID, RSVPd, RSVPNote, ADate, ATime, ALocation, ACarrier, ACarrierNo, "
        "Pickup, DDate, DTime, DLocation, DCarrier, DCarrierNo, DropOff, Hotel, CheckInDate, CheckOutDate, AccNote, "
        "FormalLabel, CasualLabel) VALUES (:party, :group, :rsvpd, :note, :adate, :atime, :aloc, :acarrier, :ano, "
        ":pickup, :ddate, :dtime, :dloc, :dcarrier, :dno, :dropoff, :hotel, :checkIn, :checkOut, :accNote, :formal, "
        ":casual)"));
    Statement invitee(w.db, QStringLiteral(
        "INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending, MenuID, TableID, Seat) "
        "VALUES (:party, :guest, :primary, :attending, :menu, :table, :seat)"));
    Statement room(w.db, QStringLiteral("INSERT INTO HotelRooms (PartyGroupID, RoomType, NumNights, NonSmoking) "
                                        "VALUES (:pg, :type, :nights, :nonSmoking)"));
    // A typed null date, used for every missing travel or hotel date and time.
    const QVariant noDate = db::date(std::optional<QDate>());
    const QDate day = w.options.weddingDate;
    int invited = 0;
    for (const FamilyInvite& fi : invites) {
        const Family& family = w.families[fi.family];
        // Travel is for answered families only: every family with a country set, and about one in
        // ten of the others.
        const bool travels = plan.travel && fi.answered && (!family.address.country.isEmpty() || w.rng.chance(10));
        // Every travelling family gets a hotel, and so do about 6 percent of the other answered
        // families.
        const bool hotel = plan.travel && fi.answered && (travels || w.rng.chance(6));
        // The carrier and the arrival number are drawn for every family, travelling or not;
        // departure reuses the carrier with a fresh number.
        const auto& carrier = w.rng.pick(Carriers);
        const QString carrierNo = QStringLiteral("%1 %2").arg(QString::fromUtf8(carrier[1])).arg(w.rng.between(10, 2999));
        // Arrivals are one or two days before the wedding and departures one or two after. A hotel
        // stay runs from the day before to the day after, matching the two nights of its room.
        const qint64 partyGroupId = details.insert({
            {":party", party.id}, {":group", family.id}, {":rsvpd", db::yesNo(fi.answered)},
            {":note", fi.answered && w.rng.chance(10) ? QStringLiteral("Can't wait!") : QString()},
            {":adate", travels ? db::date(day.addDays(-w.rng.between(1, 2))) : noDate},
            {":atime", travels ? QVariant(timeText(w.rng, 7, 21)) : noDate},
            {":aloc", travels ? QString::fromUtf8(w.rng.pick(Airports)) : QString()},
            {":acarrier", travels ? QString::fromUtf8(carrier[0]) : QString()},
            {":ano", travels ? carrierNo : QString()},
            {":pickup", db::yesNo(travels && w.rng.chance(40))},
            {":ddate", travels ? db::date(day.addDays(w.rng.between(1, 2))) : noDate},
            {":dtime", travels ? QVariant(timeText(w.rng, 7, 21)) : noDate},
            {":dloc", travels ? QString::fromUtf8(w.rng.pick(Airports)) : QString()},
            {":dcarrier", travels ? QString::fromUtf8(carrier[0]) : QString()},
            {":dno", travels ? QStringLiteral("%1 %2").arg(QString::fromUtf8(carrier[1])).arg(w.rng.between(10, 2999))
                             : QString()},
            {":dropoff", db::yesNo(travels && w.rng.chance(40))},
            {":hotel", hotel ? QString::fromUtf8(w.rng.pick(Hotels)) : QString()},
            {":checkIn", hotel ? db::date(day.addDays(-1)) : noDate},
            {":checkOut", hotel ? db::date(day.addDays(1)) : noDate},
            {":accNote", hotel && w.rng.chance(20) ? QStringLiteral("Late check-out requested.") : QString()},
            {":formal", family.formalNames}, {":casual", family.casualNames},
        });
        if (hotel)
            room.run({{":pg", partyGroupId}, {":type", QString::fromUtf8(w.rng.pick(RoomTypes))}, {":nights", 2},
                      {":nonSmoking", db::yesNo(w.rng.chance(80))}});
        int attending = 0;
        for (size_t g = 0; g < fi.guests.size(); ++g) {
            const Guest& guest = fi.guests[g];
            // The first guest, the family's representative, is the primary invitee.
            invitee.run({{":party", party.id}, {":guest", family.persons[guest.person].id},
                         {":primary", db::yesNo(g == 0)}, {":attending", db::yesNo(guest.attending)},
                         {":menu", guest.menu}, {":table", guest.table}, {":seat", guest.seat}});
            attending += guest.attending ? 1 : 0;
            // Counts every invited person, attending or not, for the party's EstGuests.
            ++invited;
        }
        // &party points at a Party held inside w, so it stays valid as long as w does.
        w.invitations.push_back(Invitation{partyGroupId, fi.family, &party, fi.answered, attending});
    }

    Statement table(w.db, QStringLiteral("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) "
                                         "VALUES (:party, :table, :name, :seats)"));
    for (size_t t = 0; t < tableSeats.size(); ++t) {
        // Table keys run from 1 up; table 1 is named "Head Table" and the others "Table 02",
        // "Table 03" and so on, with two-digit numbers.
        const int number = static_cast<int>(t) + 1;
        table.run({{":party", party.id}, {":table", number},
                   {":name", number == 1 ? QStringLiteral("Head Table")
                                         : QStringLiteral("Table %1").arg(number, 2, 10, QLatin1Char('0'))},
                   {":seats", tableSeats[t]}});
    }
    Statement estimate(w.db, QStringLiteral("UPDATE Parties SET EstGuests = :n WHERE PartyID = :party"));
    estimate.run({{":n", invited}, {":party", party.id}});
}

// Invites every person of every family.
std::vector<size_t> everyone(const Family& f, size_t)
{
    std::vector<size_t> all;
    for (size_t i = 0; i < f.persons.size(); ++i)
        all.push_back(i);
    return all;
}

// Invites the adults of the couple's families and of wedding-party families; every other family
// gets an empty list and is not invited.
std::vector<size_t> adultsOfTheWeddingParty(const Family& f, size_t index)
{
    std::vector<size_t> adults;
    if (index >= 2 && !f.weddingParty)
        return adults;
    for (size_t i = 0; i < f.persons.size(); ++i)
        if (f.persons[i].type != PersonType::Child)
            adults.push_back(i);
    return adults;
}

} // namespace

// Must run after addEventAndFamilies, which sets w.eventId, the families and their person keys.
// The parties are inserted as ceremony, rehearsal, shower, and their invitations are written in
// that same order. Only the ceremony gets a menu and music, so only its guests choose meals.
void addPartiesAndInvitations(Wedding& w)
{
    w.ceremony.name = QStringLiteral("Ceremony and Reception");
    w.ceremony.id = addParty(w, w.ceremony.name, 1, 0, QStringLiteral("16:00:00"), "Sit down", true);
    w.rehearsal.name = QStringLiteral("Rehearsal Dinner");
    w.rehearsal.id = addParty(w, w.rehearsal.name, 0, 1, QStringLiteral("18:30:00"), "Buffet", false);
    w.shower.name = QStringLiteral("Bridal Shower");
    w.shower.id = addParty(w, w.shower.name, 0, 42, QStringLiteral("14:00:00"), "Buffet", false);
    addMenu(w, w.ceremony);
    addMusic(w, w.ceremony);

    // Ceremony: everyone is invited, at tables of 10, with travel and hotels.
    invite(w, w.ceremony, PartyPlan{everyone, 85, 88, 10, true});
    // Rehearsal: every invited family answers, and guests sit at tables of 8.
    invite(w, w.rehearsal, PartyPlan{adultsOfTheWeddingParty, 100, 95, 8, false});
    // The shower invites the women of the bride's family, the wedding party and some others.
    Random& rng = w.rng;
    // Holds rng by reference, so its draws come from the shared sequence in family order. The
    // groom (index 1) is left out. The bride and wedding-party families always qualify, and other
    // families one time in five; only their adult women are taken.
    const auto women = [&rng](const Family& f, size_t index) {
        std::vector<size_t> chosen;
        if (index == 1 || (index >= 2 && !f.weddingParty && !rng.chance(20)))
            return chosen;
        for (size_t i = 0; i < f.persons.size(); ++i)
            if (f.persons[i].female && f.persons[i].type != PersonType::Child)
                chosen.push_back(i);
        return chosen;
    };
    // A table size of 0 leaves shower guests unseated.
    invite(w, w.shower, PartyPlan{women, 70, 80, 0, false});
}

} // namespace weddinggen
