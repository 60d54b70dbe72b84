// The stores, the registry, and the gifts the invited families gave.
#include "weddinggen/GenParts.h"

#include "platform/DbValues.h"
#include "platform/Money.h"

#include <QStringList>
#include <map>

namespace weddinggen {
namespace {

struct StoreRow {
    const char* name;
    const char* city;
    const char* web;
};

// Each row becomes one Stores row, and this order is the order of the keys in `stores` and of the
// names in `storeNames`.
const StoreRow StoreRows[] = {
    {"Crate & Hollow", "Chicago", "www.crateandhollow.example.com"},
    {"Linden Home", "Portland", "www.lindenhome.example.com"},
    {"Bellwether's", "Boston", "www.bellwethers.example.com"},
};

// One wished-for registry item. `cents` is its unit price in cents, and `wanted` is the quantity
// asked for, which also caps how many guests can give it.
struct RegistryRow {
    const char* category;
    const char* item;
    const char* maker;
    const char* description;
    int cents;
    int wanted;
};

// Rows sharing a category string share one RegistryCategories row, created the first time that
// string appears.
const RegistryRow RegistryRows[] = {
    {"Kitchen", "Stand Mixer", "KitchenAid", "5-quart, pistachio", 39999, 1},
    {"Kitchen", "Toaster", "Breville", "4-slice", 12995, 1},
    {"Kitchen", "Chef's Knife Set", "Wüsthof", "7-piece block", 44900, 1},
    {"Kitchen", "Dutch Oven", "Le Creuset", "5.5 qt, flame", 42000, 1},
    {"Kitchen", "Mixing Bowls", "Pyrex", "3-piece", 2999, 2},
    {"Kitchen", "Espresso Machine", "De'Longhi", "Dedica", 29995, 1},
    {"Dining", "Dinner Plates", "Noritake", "Rim shape, white", 2400, 12},
    {"Dining", "Salad Plates", "Noritake", "Rim shape, white", 1800, 12},
    {"Dining", "Flatware Place Setting", "Oneida", "5-piece", 4999, 12},
    {"Dining", "Wine Glasses", "Riedel", "Set of 4", 11900, 3},
    {"Dining", "Champagne Flutes", "Waterford", "Pair", 9500, 2},
    {"Dining", "Linen Napkins", "Crate & Hollow", "Set of 8, natural", 4800, 2},
    {"Bath", "Bath Towels", "Frette", "White, set of 2", 8900, 4},
    {"Bath", "Bath Robe", "Parachute", "Waffle, size M", 10900, 2},
    {"Bath", "Bath Mat", "Parachute", "Cloud cotton", 4900, 2},
    {"Bedroom", "Duvet Cover", "Brooklinen", "Queen, sage", 22900, 1},
    {"Bedroom", "Sheet Set", "Brooklinen", "Queen, white sateen", 16900, 2},
    {"Bedroom", "Down Pillows", "Pacific Coast", "Standard, pair", 13900, 2},
    {"Home Décor", "Crystal Vase", "Waterford", "10 inch", 15000, 1},
    {"Home Décor", "Picture Frames", "Umbra", "Set of 3", 3900, 2},
    {"Home Décor", "Throw Blanket", "Pendleton", "Wool, ivory", 17900, 1},
    {"Outdoor", "Gas Grill", "Weber", "Spirit II", 49900, 1},
    {"Outdoor", "Patio Chairs", "Adirondack Co.", "Cedar, pair", 38000, 1},
    {"Travel", "Luggage Set", "Samsonite", "3-piece, navy", 34900, 1},
    {"Travel", "Weekender Bag", "Filson", "Canvas, tan", 19500, 1},
};

// Gifts outside the registry, each as item, maker and description, in the order of the OtherGifts
// columns they fill.
const char* const OtherGifts[][3] = {
    {"Cookbook", "Ottolenghi", "Simple"},      {"Cheese Board", "Handmade", "Olive wood"},
    {"Candle Set", "Diptyque", "Baies, set of 3"}, {"Photo Album", "Kolo", "Linen cover"},
    {"Quilt", "Handmade", "By Aunt Brigid"},   {"Wine", "Château Margaux", "Two bottles"},
};

} // namespace

// Needs the event, the families and every invitation already written, since it reads w.eventId and
// w.invitations and updates their PartyDetails rows. All values come from w.rng in a fixed order,
// so moving, adding or skipping a draw changes every later value for the same seed.
void addRegistryAndGifts(Wedding& w)
{
    Random& rng = w.rng;
    // State, country and toll-free number are the same for every store; only the bound values
    // vary.
    Statement store(w.db, QStringLiteral(
        "INSERT INTO Stores (Store, Contact, Address, City, State, PostalCode, Country, Phone, TollFree, EMail, "
        "WebAddress, Notes) VALUES (:store, :contact, :address, :city, 'IL', :postal, 'USA', :phone, '1-800-555-0199', "
        ":mail, :web, :notes)"));
    // Keys of the inserted stores, index for index with storeNames.
    std::vector<qint64> stores;
    std::vector<QString> storeNames;
    for (const StoreRow& s : StoreRows) {
        stores.push_back(store.insert({{":store", QString::fromUtf8(s.name)},
                                       {":contact", femaleName(rng) + QLatin1Char(' ') + lastName(rng)},
                                       {":address", QStringLiteral("%1 Commerce Way").arg(rng.between(10, 999))},
                                       {":city", QString::fromUtf8(s.city)},
                                       {":postal", QString::number(rng.between(10000, 99999))},
                                       {":phone", QStringLiteral("(800) 555-%1").arg(rng.between(1000, 9999))},
                                       {":mail", QStringLiteral("registry@%1").arg(QString::fromUtf8(s.web).mid(4))},
                                       {":web", QString::fromUtf8(s.web)},
                                       {":notes", QStringLiteral("Registry number %1").arg(rng.between(100000, 999999))}}));
        storeNames.push_back(QString::fromUtf8(s.name));
    }

    // Pairs each registry row with its new key and with how many guests have given it so far.
    struct Item {
        qint64 id = 0;
        const RegistryRow* row = nullptr;
        // Counts up to row->wanted; any later pick of an item that has reached that count is
        // dropped.
        int received = 0;
    };
    std::vector<Item> items;
    // Maps a category name to its RegistryCategories key, so each category is inserted once per
    // run.
    std::map<QString, qint64> categories;
    Statement category(w.db, QStringLiteral("INSERT INTO RegistryCategories (EventID, Category) VALUES (:event, :name)"));
    Statement registry(w.db, QStringLiteral(
        "INSERT INTO Registry (CategoryID, Item, Manufacturer, Description, Rgstrd, \"Unit Price\", StoreID) "
        "VALUES (:category, :item, :maker, :description, :wanted, :price, :store)"));
    for (const RegistryRow& r : RegistryRows) {
        const QString name = QString::fromUtf8(r.category);
        if (!categories.count(name))
            categories[name] = category.insert({{":event", w.eventId}, {":name", name}});
        // About one item in ten is stored with store key 0 instead of one of the inserted stores;
        // the rest get a store chosen with equal odds.
        const qint64 id = registry.insert({
            {":category", categories[name]}, {":item", QString::fromUtf8(r.item)}, {":maker", QString::fromUtf8(r.maker)},
            {":description", QString::fromUtf8(r.description)}, {":wanted", r.wanted},
            {":price", db::money(Money::fromCents(r.cents))},
            {":store", rng.chance(10) ? qint64(0) : stores[rng.below(static_cast<int>(stores.size()))]},
        });
        // `&r` points into the static RegistryRows table, so it stays valid for the whole run.
        items.push_back(Item{id, &r, 0});
    }

    Statement given(w.db, QStringLiteral("INSERT INTO GiftsGiven (PartyGroupID, GiftID, Qty, ReturnQty) "
                                         "VALUES (:pg, :gift, :qty, :returned)"));
    Statement other(w.db, QStringLiteral(
        "INSERT INTO OtherGifts (PartyGroupID, Item, Manufacturer, Description, Qty, ReturnQty, Store) "
        "VALUES (:pg, :item, :maker, :description, 1, :returned, :store)"));
    // Fills the gift columns of the family's existing PartyDetails row, found by its key.
    Statement received(w.db, QStringLiteral(
        "UPDATE PartyDetails SET GReceived = -1, GDateReceived = :date, GThankYou = :thanked, "
        "GDateThankYou = :thankedOn, GDescription = :description, MonetaryGift = :money, GNote = :note "
        "WHERE PartyGroupID = :pg"));
    for (const Invitation& invitation : w.invitations) {
        // Skips unanswered invitations, the couple's own families (index 0 and 1) and the
        // rehearsal dinner, so gifts come only from ceremony and shower invitations.
        if (!invitation.answered || invitation.family < 2 || invitation.party == &w.rehearsal)
            continue;
        // Shower invitations give at 60 percent and ceremony invitations at 55, so a family
        // invited to both can give twice.
        if (!rng.chance(invitation.party == &w.shower ? 60 : 55))
            continue;
        QStringList lines;
        // Stays a null money value unless the gift turns out to be a check.
        QVariant money = db::money(std::optional<Money>());
        // One draw decides the kind of gift: below 55 registry items, 55 to 79 a check, 80 and up
        // another gift.
        const int kind = rng.below(100);
        if (kind < 55) {
            // Four in five registry givers pick one item, the rest two.
            const int count = rng.chance(80) ? 1 : 2;
            qint64 first = 0;
            for (int n = 0; n < count; ++n) {
                // Picks any registry row with equal odds, full or not; a full pick is wasted
                // rather than retried.
                Item& item = items[rng.below(static_cast<int>(items.size()))];
                // A second pick that repeats the first is dropped, so one family never gives the
                // same item twice in one go.
                if (item.received >= item.row->wanted || item.id == first)
                    continue;
                first = item.id;
                ++item.received;
                // About three gifts in a hundred are marked as returned; each GiftsGiven row has
                // Qty 1.
                given.run({{":pg", invitation.partyGroupId}, {":gift", item.id}, {":qty", 1},
                           {":returned", rng.chance(3) ? 1 : 0}});
                // One description line per item, e.g. "Toaster (1) - Kitchen - Breville 4-slice".
                lines << QStringLiteral("%1 (1) - %2 - %3 %4")
                             .arg(QString::fromUtf8(item.row->item), QString::fromUtf8(item.row->category),
                                  QString::fromUtf8(item.row->maker), QString::fromUtf8(item.row->description));
            }
        }
        // The list is empty here for kinds 55 to 79, and also for a kind below 55 whose every
        // registry pick was skipped. Both become a check of 50 to 500 in steps of 10.
        if (lines.isEmpty() && kind < 80) {
            money = db::money(Money::whole(rng.between(5, 50) * 10));
            lines << QStringLiteral("Check");
        } else if (lines.isEmpty()) {
            // Only kinds 80 and up reach this branch; the gift's store is one of the store names
            // half the time and empty otherwise.
            const auto& gift = rng.pick(OtherGifts);
            other.run({{":pg", invitation.partyGroupId}, {":item", QString::fromUtf8(gift[0])},
                       {":maker", QString::fromUtf8(gift[1])}, {":description", QString::fromUtf8(gift[2])},
                       {":returned", 0}, {":store", rng.chance(50) ? rng.pick(storeNames) : QString()}});
            lines << QString::fromUtf8(gift[0]);
        }
        // Received on the wedding day or up to 60 days before it.
        const QDate on = w.options.weddingDate.addDays(-rng.between(0, 60));
        // Half the gifts are thanked, 3 to 21 days after receipt; unthanked gifts get a null
        // thank-you date.
        const bool thanked = rng.chance(50);
        // The gift lines are joined with CRLF into one description; GNote is set for about one
        // gift in ten.
        received.run({{":date", db::date(on)}, {":thanked", db::yesNo(thanked)},
                       {":thankedOn", thanked ? db::date(on.addDays(rng.between(3, 21))) : db::date(QDate())},
                       {":description", lines.join(QStringLiteral("\r\n"))}, {":money", money},
                       {":note", rng.chance(10) ? QStringLiteral("Lovely card from the kids.") : QString()},
                       {":pg", invitation.partyGroupId}});
    }
    // Received and returned counts follow the gifts, as the gift selection keeps them.
    Statement(w.db, QStringLiteral("UPDATE Registry SET "
                                   "Rcvd = (SELECT coalesce(sum(Qty), 0) FROM GiftsGiven WHERE GiftID = Registry.GiftID), "
                                   "ReturnQty = (SELECT coalesce(sum(ReturnQty), 0) FROM GiftsGiven "
                                   "WHERE GiftID = Registry.GiftID)"))
        .run({});
}

} // namespace weddinggen
