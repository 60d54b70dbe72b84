// The budget with its worksheets and quotes, and the checklists.
#include "weddinggen/GenParts.h"

#include "platform/DbValues.h"
#include "platform/Money.h"

#include <QStringList>

namespace weddinggen {
namespace {

// How a line's quantity is found. Fixed uses the line's own qty; the other values use the
// wedding's guest, table or family count instead.
enum class Per { Fixed, Guest, Table, Family };

struct Line {
    const char* item;
    const char* description;
    Per per;
    double qty;
    // A price is drawn in cents between low*100 and high*100, then rounded down to a multiple of 5
    // cents.
    int low;  // price range in whole units
    int high;
    bool tax;
    bool tip;
};

// percent is the category's share of the suggested total. Across all thirteen categories the
// shares add up to 100. vendorRequired chooses between vendor quote worksheets and a single
// worksheet of actual amounts.
struct Category {
    const char* name;
    bool vendorRequired;
    double percent;
    std::vector<Line> lines;
    // The number of quotes is capped by this list's size. Ceremony, for example, never gets more
    // than 2 quotes.
    std::vector<const char*> vendors; // professionals who quote, when vendorRequired
};

// One payer is drawn per category and written on every line of all its worksheets.
const char* const PaidBy[] = {"Bride's parents", "Groom's parents", "Couple"};

// Built once on first use and shared by every call. The list order is the order in which
// categories are inserted.
const std::vector<Category>& categories()
{
    static const std::vector<Category> list = {
        {"Reception", true, 40,
         {{"Site Rental", "Hall and grounds", Per::Fixed, 1, 2000, 6000, true, false},
          {"Dinner", "Three courses", Per::Guest, 1, 55, 120, true, true},
          {"Bar Service", "Open bar, five hours", Per::Guest, 1, 18, 40, true, true},
          {"Service Staff", "", Per::Fixed, 1, 800, 2000, false, true}},
         {"The Grand Meridian", "Lakeside Pavilion", "Château Bellerive", "O'Malley's Hall"}},
        {"Ceremony", true, 3,
         {{"Site Fee", "", Per::Fixed, 1, 300, 1500, false, false},
          {"Officiant Fee", "", Per::Fixed, 1, 150, 500, false, true}},
         {"St. Brigid's Chapel", "Unity Gardens"}},
        {"Flowers", true, 8,
         {{"Bridal Bouquet", "Peonies and garden roses", Per::Fixed, 1, 150, 350, true, false},
          {"Bridesmaid Bouquets", "", Per::Fixed, 6, 60, 120, true, false},
          {"Boutonnieres", "", Per::Fixed, 8, 12, 25, true, false},
          {"Centerpieces", "Low arrangements", Per::Table, 1, 45, 150, true, false}},
         {"Bloom & Co", "Petal Pushers", "Fleur de Lys", "Wildflower Studio"}},
        {"Photography", true, 10,
         {{"Wedding Package", "Eight hours, two photographers", Per::Fixed, 1, 2500, 6000, true, false},
          {"Album", "Leather, 40 pages", Per::Fixed, 1, 400, 900, true, false},
          {"Engagement Session", "", Per::Fixed, 1, 300, 600, false, false}},
         {"Lumière Photography", "Snapshot Studio", "Golden Hour Images"}},
        {"Videography", true, 5,
         {{"Highlight Film", "Five minutes", Per::Fixed, 1, 1500, 4000, true, false}},
         {"Reel Moments", "Cinéma Vérité Films"}},
        {"Music", true, 8,
         {{"Ceremony Musicians", "String quartet", Per::Fixed, 1, 500, 1200, false, true},
          {"Reception Band", "Four hours", Per::Fixed, 1, 2500, 6000, false, true}},
         {"The Évangéline Band", "DJ O'Rourke", "Harbor Strings"}},
        {"Wedding Cake", true, 2,
         {{"Cake", "Four tiers, lemon", Per::Guest, 1, 4, 9, true, false},
          {"Cake Cutting Fee", "", Per::Guest, 1, 1, 3, false, false}},
         {"Sugar Bakery", "Bäckerei Müller"}},
        {"Transportation", true, 3,
         {{"Limousine", "Four hours", Per::Fixed, 1, 400, 900, false, true},
          {"Guest Shuttle", "Hotel to hall", Per::Fixed, 2, 300, 600, false, false}},
         {"Classic Rides", "Metro Limo"}},
        {"Attire", false, 8,
         {{"Wedding Gown", "", Per::Fixed, 1, 1200, 4000, true, false},
          {"Veil", "", Per::Fixed, 1, 150, 500, true, false},
          {"Tuxedo Rental", "", Per::Fixed, 1, 150, 300, true, false},
          {"Alterations", "", Per::Fixed, 1, 150, 400, false, false}},
         {}},
        {"Stationery", false, 3,
         {{"Invitations", "Letterpress", Per::Family, 1, 3, 8, true, false},
          {"Thank-You Notes", "", Per::Family, 1, 1, 3, true, false},
          {"Postage", "", Per::Family, 1, 1, 2, false, false}},
         {}},
        {"Rings", false, 3,
         {{"Bride's Ring", "", Per::Fixed, 1, 800, 3000, true, false},
          {"Groom's Ring", "", Per::Fixed, 1, 300, 1200, true, false}},
         {}},
        {"Favors & Gifts", false, 2,
         {{"Attendants' Gifts", "", Per::Fixed, 10, 30, 80, true, false},
          {"Favors", "", Per::Guest, 1, 2, 6, true, false}},
         {}},
        {"Miscellaneous", false, 5,
         {{"Marriage License", "", Per::Fixed, 1, 40, 100, false, false},
          {"Hair and Makeup", "", Per::Fixed, 1, 300, 900, false, true}},
         {}},
    };
    return list;
}

// The offsets count back from the wedding date in months, then weeks, then days.
struct ChecklistItem {
    const char* item;
    int months;
    int weeks;
    int days;
};

// When addWeddingDay is set, a final item named after the event is added on the wedding date.
struct Checklist {
    const char* name;
    bool addWeddingDay;
    std::vector<ChecklistItem> items;
};

const std::vector<Checklist>& checklists()
{
    static const std::vector<Checklist> list = {
        {"Wedding Planning", true,
         {{"Set the budget", 12, 0, 0}, {"Book the ceremony site", 12, 0, 0}, {"Book the reception site", 11, 2, 0},
          {"Choose the wedding party", 10, 0, 0}, {"Hire a photographer", 10, 0, 0}, {"Order the gown", 9, 0, 0},
          {"Book the band", 9, 0, 0}, {"Send save-the-dates", 8, 0, 0}, {"Register for gifts", 7, 0, 0},
          {"Book the florist", 7, 0, 0}, {"Order invitations", 5, 0, 0}, {"Reserve the hotel block", 5, 0, 0},
          {"Order the cake", 4, 0, 0}, {"Buy the rings", 3, 0, 0}, {"Mail invitations", 2, 0, 0},
          {"Final gown fitting", 1, 0, 0}, {"Get the marriage license", 1, 0, 0}, {"Finalize the seating", 0, 2, 0},
          {"Confirm every professional", 0, 1, 0}, {"Pick up the tuxedos", 0, 0, 2}, {"Rehearsal", 0, 0, 1}}},
        {"Reception", false,
         {{"Choose the first dance song", 3, 0, 0}, {"Taste the menu", 3, 0, 0}, {"Plan the toasts", 1, 0, 0},
          {"Give the caterer the final count", 0, 2, 0}, {"Deliver the favors", 0, 0, 1}}},
        {"Honeymoon", false,
         {{"Renew passports", 6, 0, 0}, {"Book flights", 5, 0, 0}, {"Book the hotel in Saint-Émilion", 5, 0, 0},
          {"Arrange a pet sitter", 1, 0, 0}, {"Pack", 0, 0, 2}}},
    };
    return list;
}

// Tax and tip are each computed on the pre-tax amount, not compounded. For example, a price of
// 100, qty 2, tax 8.25 and tip 18 give 200 + 16.50 + 36 = 252.50.
Money lineTotal(Money price, double qty, bool taxed, double taxRate, bool tipped, double tipRate)
{
    // The generated prices and rates are small: every product fits.
    const Money amount = price.times(qty).value();
    Money total = amount;
    if (taxed)
        total += amount.percent(taxRate).value();
    if (tipped)
        total += amount.percent(tipRate).value();
    return total;
}

// simplified() drops the spaces left around an empty part, so a person with no suffix yields "Ann
// Lee" rather than "Ann Lee ".
QString displayName(const Person& p)
{
    return (p.first + QLatin1Char(' ') + p.last + QLatin1Char(' ') + p.suffix).simplified();
}

} // namespace

// For each category: insert its row, add a Budget worksheet (type 0), then add either one
// worksheet of actual amounts (type 1) or 2 to 4 vendor quotes (type 2) with payment schedules,
// and finally write the category's budget, actual and paid totals.
void addBudget(Wedding& w)
{
    Random& rng = w.rng;
    // Guests are the attendees summed over invitations to the ceremony party only.
    int guests = 0;
    for (const Invitation& inv : w.invitations)
        if (inv.party == &w.ceremony)
            guests += inv.attending;
    // At least one table is assumed, so per-table lines never get a quantity of zero.
    const int tables = std::max(1, static_cast<int>(
        w.db.value(QStringLiteral("SELECT count(*) FROM Tables WHERE PartyID = :p"), {{":p", w.ceremony.id}}).toInt()));
    const int families = static_cast<int>(w.families.size());
    const Money suggestedTotal = Money::whole(60000);

    Statement category(w.db, QStringLiteral(
        "INSERT INTO SPCategories (EventID, Category, VendorRequired, PercentBgt, ABudget) "
        "VALUES (:event, :name, :required, :percent, :suggested)"));
    Statement worksheet(w.db, QStringLiteral(
        "INSERT INTO Vendors (CategoryID, WorksheetType, Selected, CompanyName, Contact, Address, City, State, PostalCode, "
        "Country, Phone, EMail, WWW, Notes, Tax, Tip, Deposit, DepositDue, DepositPaid, Pay1, Pay1Due, Pay1Paid, Pay2, "
        "Pay2Due, Pay2Paid, Balance, BalanceDue, BalancePaid) VALUES (:category, :type, :selected, :name, :contact, "
        ":address, :city, :state, :postal, :country, :phone, :mail, :web, :notes, :tax, :tip, :deposit, :depositDue, "
        ":depositPaid, :pay1, :pay1Due, :pay1Paid, :pay2, :pay2Due, :pay2Paid, :balance, :balanceDue, :balancePaid)"));
    Statement line(w.db, QStringLiteral(
        "INSERT INTO Items (VendorID, Item, Description, Price, Qty, Tax, Tip, PaidBy, Purchased) "
        "VALUES (:vendor, :item, :description, :price, :qty, :tax, :tip, :paidBy, :purchased)"));
    Statement totals(w.db, QStringLiteral("UPDATE SPCategories SET Budget = :budget, Actual = :actual, "
                                          "PaymentsMade = :paid WHERE CategoryID = :category"));
    // The null money and date values fill the schedule columns at insert time. Quote worksheets
    // overwrite them afterwards.
    const QVariant noMoney = db::money(std::optional<Money>());
    const QVariant noDate = db::date(std::optional<QDate>());
    const QDate day = w.options.weddingDate;

    for (const Category& c : categories()) {
        const qint64 categoryId = category.insert({{":event", w.eventId}, {":name", QString::fromUtf8(c.name)},
                                                   {":required", db::yesNo(c.vendorRequired)}, {":percent", c.percent},
                                                   {":suggested", db::money(suggestedTotal.percent(c.percent).value())}});
        const QString paidBy = QString::fromUtf8(rng.pick(PaidBy));
        // One worksheet: its lines with prices drawn from the line's range; returns its total and
        // what of it is paid through purchased lines.
        const auto addWorksheet = [&](int type, bool selected, const QString& name, double taxRate, double tipRate,
                                      const QString& contact, Money* purchased) {
            // An address is drawn for every worksheet, though only quotes (type 2) store it. The
            // draw still advances rng, so removing it would change every later random value.
            const Address a = randomAddress(rng);
            const qint64 vendorId = worksheet.insert({
                {":category", categoryId}, {":type", type}, {":selected", db::yesNo(selected)}, {":name", name},
                {":contact", contact}, {":address", type == 2 ? a.street : QString()},
                {":city", type == 2 ? a.city : QString()}, {":state", type == 2 ? a.state : QString()},
                {":postal", type == 2 ? a.postalCode : QString()}, {":country", type == 2 ? a.country : QString()},
                {":phone", type == 2 ? QStringLiteral("(555) %1-%2").arg(rng.between(200, 999)).arg(rng.between(1000, 9999))
                                     : QString()},
                {":mail", QString()}, {":web", QString()}, {":notes", QString()}, {":tax", taxRate}, {":tip", tipRate},
                {":deposit", noMoney}, {":depositDue", noDate}, {":depositPaid", db::yesNo(false)}, {":pay1", noMoney},
                {":pay1Due", noDate}, {":pay1Paid", db::yesNo(false)}, {":pay2", noMoney}, {":pay2Due", noDate},
                {":pay2Paid", db::yesNo(false)}, {":balance", noMoney}, {":balanceDue", noDate},
                {":balancePaid", db::yesNo(false)},
            });
            Money total;
            for (const Line& l : c.lines) {
                // Per::Guest uses the guest count, Table the table count, Family the family count,
                // and Fixed the line's qty.
                const double qty = l.per == Per::Guest    ? guests
                                   : l.per == Per::Table  ? tables
                                   : l.per == Per::Family ? families
                                                          : l.qty;
                // For example, a draw of 7343 cents becomes 7343 / 5 * 5 = 7340 cents through
                // integer division.
                const Money price = Money::fromCents(rng.between(l.low * 100, l.high * 100) / 5 * 5);
                // Only lines of the actual-amounts worksheet can be marked purchased, each with a
                // 60% chance.
                const bool bought = type == 1 && rng.chance(60);
                line.run({{":vendor", vendorId}, {":item", QString::fromUtf8(l.item)},
                          {":description", QString::fromUtf8(l.description)}, {":price", db::money(price)},
                          {":qty", qty}, {":tax", db::yesNo(l.tax)}, {":tip", db::yesNo(l.tip)}, {":paidBy", paidBy},
                          {":purchased", db::yesNo(bought)}});
                const Money amount = lineTotal(price, qty, l.tax, taxRate, l.tip, tipRate);
                total += amount;
                // purchased is null for the budget and quote worksheets, so only actual-amounts
                // lines add to the paid total.
                if (bought && purchased)
                    *purchased += amount;
            }
            return std::make_pair(vendorId, total);
        };

        // The budget worksheet always uses an 8.25% tax rate and an 18% tip, and its total becomes
        // the category's Budget.
        const Money budget = addWorksheet(0, false, QStringLiteral("Budget"), 8.25, 18, QString(), nullptr).second;
        Money actual;
        Money paid;
        if (!c.vendorRequired) {
            actual = addWorksheet(1, true, QStringLiteral("Actual Amounts"), 8.25, 18, QString(), &paid).second;
        } else {
            // Between 2 and 4 quotes are drawn, but never more than the category has vendors.
            // Ceremony's two vendors cap it at 2.
            const int quotes = std::min(static_cast<int>(c.vendors.size()), rng.between(2, 4));
            // One quote in five leaves no vendor selected (-1). In that case actual and paid stay
            // zero for the category.
            const int chosen = rng.chance(80) ? rng.below(quotes) : -1;
            for (int q = 0; q < quotes; ++q) {
                const auto [vendorId, total] = addWorksheet(2, q == chosen, QString::fromUtf8(c.vendors[q]), 8.25,
                                                            rng.chance(50) ? 18 : 20,
                                                            maleName(rng) + QLatin1Char(' ') + lastName(rng), nullptr);
                // A payment schedule of a quarter down, two quarters on the way and the balance on the day.
                const Money quarter = Money::whole(total.raw() / Money::Scale / 4);
                // The chosen vendor's deposit is always paid, and other quotes have a 20% chance.
                // Pay2 can be paid only when Pay1 is, and Pay1 only for the chosen vendor.
                const bool depositPaid = q == chosen || rng.chance(20);
                const bool pay1Paid = q == chosen && rng.chance(60);
                const bool pay2Paid = pay1Paid && rng.chance(30);
                const Money balance = total - quarter - quarter - quarter;
                // The schedule is written after the insert because the e-mail and web addresses
                // are built from the new VendorID.
                Statement(w.db, QStringLiteral(
                    "UPDATE Vendors SET Deposit = :d, DepositDue = :dd, DepositPaid = :dp, Pay1 = :p1, Pay1Due = :p1d, "
                    "Pay1Paid = :p1p, Pay2 = :p2, Pay2Due = :p2d, Pay2Paid = :p2p, Balance = :b, BalanceDue = :bd, "
                    "EMail = :mail, WWW = :web WHERE VendorID = :id"))
                    .run({{":d", db::money(quarter)}, {":dd", db::date(day.addDays(-180))}, {":dp", db::yesNo(depositPaid)},
                          {":p1", db::money(quarter)}, {":p1d", db::date(day.addDays(-90))}, {":p1p", db::yesNo(pay1Paid)},
                          {":p2", db::money(quarter)}, {":p2d", db::date(day.addDays(-30))}, {":p2p", db::yesNo(pay2Paid)},
                          {":b", db::money(balance)}, {":bd", db::date(day)},
                          {":mail", QStringLiteral("info@vendor%1.example.com").arg(vendorId)},
                          {":web", QStringLiteral("www.vendor%1.example.com").arg(vendorId)}, {":id", vendorId}});
                // The chosen quote's total is the category's actual amount. Its paid amount counts
                // only the paid quarters, never the balance.
                if (q == chosen) {
                    actual = total;
                    paid = (depositPaid ? quarter : Money()) + (pay1Paid ? quarter : Money())
                         + (pay2Paid ? quarter : Money());
                }
            }
        }
        // Runs once per category, after all of its worksheets exist.
        totals.run({{":budget", db::money(budget)}, {":actual", db::money(actual)}, {":paid", db::money(paid)},
                    {":category", categoryId}});
    }
}

// Adds each checklist with items dated back from the wedding date, assigning people at random and
// marking most past-due items as done.
void addChecklists(Wedding& w)
{
    Random& rng = w.rng;
    const QDate day = w.options.weddingDate;
    // The wedding is being planned three months ahead: what was due before then is mostly done.
    const QDate today = day.addMonths(-3);
    // Uses the first person of families 0 and 1, and of family 2 or the last family when there are
    // fewer than three, plus an empty string meaning unassigned. At least two families, each with
    // a person, are required.
    const std::vector<QString> assignees = {displayName(w.families[0].persons[0]), displayName(w.families[1].persons[0]),
                                   displayName(w.families[std::min<size_t>(2, w.families.size() - 1)].persons[0]),
                                   QString()};
    const QString eventName = w.db.value(QStringLiteral("SELECT EventName FROM Events WHERE EventID = :e"),
                                         {{":e", w.eventId}}).toString();
    Statement list(w.db, QStringLiteral("INSERT INTO CheckLists (EventID, CheckListName) VALUES (:event, :name)"));
    Statement task(w.db, QStringLiteral(
        "INSERT INTO CheckListItems (CheckListID, Item, \"Date\", \"Time\", AssignedTo, Done, SortOrder) "
        "VALUES (:list, :item, :date, :time, :who, :done, :sort)"));
    for (const Checklist& c : checklists()) {
        const qint64 listId = list.insert({{":event", w.eventId}, {":name", QString::fromUtf8(c.name)}});
        int sort = 0;
        for (const ChecklistItem& i : c.items) {
            // Months are subtracted first, then weeks and days. For example, 11 months 2 weeks is
            // 11 months back and then 14 more days.
            const QDate due = day.addMonths(-i.months).addDays(-7 * i.weeks - i.days);
            task.run({{":list", listId}, {":item", QString::fromUtf8(i.item)}, {":date", db::date(due)},
                      {":time", rng.chance(15) ? QVariant(QStringLiteral("10:00:00")) : db::time(QTime())},
                      {":who", rng.pick(assignees)}, {":done", db::yesNo(due < today && rng.chance(90))},
                      {":sort", ++sort}});
        }
        // The wedding-day item gets the sort number after the list's last item, so it always comes
        // last.
        if (c.addWeddingDay)
            task.run({{":list", listId}, {":item", eventName}, {":date", db::date(day)}, {":time", db::time(QTime())},
                      {":who", QString()}, {":done", db::yesNo(false)}, {":sort", ++sort}});
    }
}

} // namespace weddinggen
