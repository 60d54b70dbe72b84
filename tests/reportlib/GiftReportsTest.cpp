// The gifts-received reports on the small wedding (see WeddingFixture.h) with gifts recorded.
#include "reportlib/CatalogueRun.h"
#include "platform/DbValues.h"
#include "reportlib/PdfText.h"
#include "support/WeddingFixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace reportlib;
using cataloguerun::ran;
using cataloguerun::texts;

namespace {

// The wedding with its gifts:
//   Brunch  Abbott: "Cake stand", 100 in money
//   Dinner  Abbott: "Toaster", 50 in money, received 2027-06-20, other gifts 2 Vase, 1 Lamp
//           Baker: no description, 0 in money, one other gift 1 Clock
//           Clark: nothing
//           Dixon: "Book", 25 in money
class GiftWedding : public WeddingFixture {
public:
    // Builds the gifts on top of the fixture's wedding by updating the family rows the fixture
    // already made for each party. Only the OtherGifts rows are new. Baker's description is a null
    // QVariant, so it is stored as NULL. Clark gets no call, so his description and money stay as
    // the fixture left them. Each call looks up its row through partyGroup, so a family not
    // invited to that party makes the lookup find no row.
    GiftWedding()
    {
        gift(brunch, "Abbott", "Cake stand", 100);
        gift(dinner, "Abbott", "Toaster", 50);
        gift(dinner, "Baker", QVariant(), 0);
        gift(dinner, "Dixon", "Book", 25);
        // Only the dinner Abbott row is ticked and dated. The Gifts by Party test reads this back
        // as the second checkbox, and its text must contain the year 2027.
        check(db().exec(QStringLiteral("UPDATE PartyDetails SET GReceived = :yes, GDateReceived = '2027-06-20' WHERE PartyGroupID = :id"),
                        {{QStringLiteral(":yes"), db::yesNo(true)}, {QStringLiteral(":id"), partyGroup(dinner, "Abbott")}}));
        // Each call inserts a new row, so repeating a call would list the gift twice. Only the
        // Lamp has a description; Gifts by Guests prints it as "1 Lamp: Brass", while the other
        // two print a trailing blank instead.
        otherGift(dinner, "Abbott", 2, "Vase", QVariant());
        otherGift(dinner, "Abbott", 1, "Lamp", QStringLiteral("Brass"));
        otherGift(dinner, "Baker", 1, "Clock", QVariant());
    }

    // Stores of the gifts: Dinner Abbott "Zeta Shop", Baker "ACME", Dixon "acme"; the others none.
    void giveStores()
    {
        // "ACME" and "acme" differ only in letter case. Gifts by Store must group them under one
        // store heading, which gives three headings in all. Abbott's brunch row and Clark get no
        // store, so they fall under "(Not Entered)".
        const std::pair<const char*, const char*> stores[] = {{"Abbott", "Zeta Shop"}, {"Baker", "ACME"}, {"Dixon", "acme"}};
        for (const auto& [family, store] : stores)
            check(db().exec(QStringLiteral("UPDATE PartyDetails SET GStore = :store WHERE PartyGroupID = :id"),
                            {{QStringLiteral(":store"), QString::fromLatin1(store)}, {QStringLiteral(":id"), partyGroup(dinner, family)}}));
    }

    // Joins a party's family rows to the family's guest names, but only names of Type 0 count. A
    // family is therefore found by that one guest's last name. The first column of the first row
    // is returned as the PartyGroupID, so it relies on exactly one such row for that party and
    // name.
    qint64 partyGroup(qint64 party, const char* lastName)
    {
        return db().readTable(QStringLiteral("SELECT PartyDetails.PartyGroupID FROM PartyDetails INNER JOIN GuestNames "
                                           "ON GuestNames.GroupID = PartyDetails.GroupID AND GuestNames.\"Type\" = 0 "
                                           "WHERE PartyDetails.PartyID = :party AND GuestNames.GLName = :name"),
                            {{QStringLiteral(":party"), party}, {QStringLiteral(":name"), QString::fromLatin1(lastName)}})
            .rows.at(0)
            .value(0)
            .toLongLong();
    }

    // Overwrites both the description and the money on the row; it does not add to them. Dollars
    // become a Money of whole units before db::money converts them for binding. For example, 25 is
    // stored as the money value that later prints "$25.00".
    void gift(qint64 party, const char* lastName, const QVariant& description, int dollars)
    {
        check(db().exec(QStringLiteral("UPDATE PartyDetails SET GDescription = :description, MonetaryGift = :money WHERE PartyGroupID = :id"),
                        {{QStringLiteral(":description"), description}, {QStringLiteral(":money"), db::money(Money::whole(dollars))},
                         {QStringLiteral(":id"), partyGroup(party, lastName)}}));
    }

    // Binds the description as given, so a null QVariant stores NULL. The quantity is bound as an
    // int.
    void otherGift(qint64 party, const char* lastName, int quantity, const char* item, const QVariant& description)
    {
        check(db().exec(QStringLiteral("INSERT INTO OtherGifts (PartyGroupID, Item, Description, Qty) VALUES (:id, :item, :description, :qty)"),
                        {{QStringLiteral(":id"), partyGroup(party, lastName)}, {QStringLiteral(":item"), QString::fromLatin1(item)},
                         {QStringLiteral(":description"), description}, {QStringLiteral(":qty"), quantity}}));
    }

    // EXPECT_TRUE is nonfatal, so a failed statement is reported with the database's message and
    // the fixture keeps building.
    static void check(const DbResult& result) { EXPECT_TRUE(result) << qPrintable(result.message()); }
};

// Each description prints with the family's other gifts on the lines below it, each as quantity
// then item. Baker has no description, so his block starts with "1 Clock". Clark prints an empty
// text.
TEST(GiftsByParty, eachFamilyListsItsDescriptionThenItsOtherGiftsAndItsMoneyOnlyWhenNotZero)
{
    GiftWedding wedding;
    auto report = ran("Gifts by Party", wedding.connectionString());
    ASSERT_NE(report, nullptr);

    // Brunch: Abbott; Dinner: Abbott, Baker, Clark, Dixon (by the primary person's name).
    EXPECT_EQ(texts(*report, "txtPartyDetails_GDescription"),
              (QStringList{"Cake stand", "Toaster\n2 Vase\n1 Lamp", "1 Clock", "", "Book"}));
    // Only non-zero money prints: Brunch Abbott 100, Dinner Abbott 50 and Dixon 25. Baker's 0 and
    // Clark's unset money print neither the amount nor its caption, hence the three captions
    // below.
    EXPECT_EQ(texts(*report, "fldMonetaryGift"), (QStringList{"$100.00", "$50.00", "$25.00"}));
    EXPECT_EQ(texts(*report, "lblMonetaryGift").size(), 3);
}

TEST(GiftsByParty, eachPartyTotalsItsOwnMoneyAndATickedGiftShowsItsDate)
{
    GiftWedding wedding;
    auto report = ran("Gifts by Party", wedding.connectionString());
    ASSERT_NE(report, nullptr);

    // Per-party sums: the brunch has only Abbott's 100. The dinner has 50 + 0 + 25 = 75, and Clark
    // adds nothing.
    EXPECT_EQ(texts(*report, "fldTotalMonetaryGifts"), (QStringList{"$100.00", "$75.00"}));
    std::vector<std::pair<bool, QString>> received;
    for (const Page& page : report->pageModel().pages)
        for (const PageItem* item : page.itemsOf(QStringLiteral("chkPartyDetails_GReceived")))
            received.emplace_back(item->checked, item->text);
    // There is one checkbox per family row, in the same order as the descriptions. The first is
    // the brunch Abbott row: unticked, with no date text. The second is the dinner Abbott row:
    // ticked, and its text carries the received date.
    ASSERT_EQ(received.size(), 5u);
    EXPECT_FALSE(received[0].first);
    EXPECT_EQ(received[0].second, QString());
    EXPECT_TRUE(received[1].first);
    EXPECT_TRUE(received[1].second.contains(QLatin1String("2027"))) << qPrintable(received[1].second);
}

TEST(GiftsByParty, onPaperTheMoneyLineSitsUnderTheGiftColumn)
{
    GiftWedding wedding;
    // Narrowing to the dinner leaves one party on the page, so each word looked up below occurs
    // once.
    auto report = ran("Gifts by Party", wedding.connectionString(), {{QStringLiteral("Parties.PartyID ="), wedding.dinner}});
    ASSERT_NE(report, nullptr);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("gifts.pdf"));
    ASSERT_EQ(report->writePdf(pdf), QString());
    const auto words = pdftext::words(pdf);
    // Left margin 720 twips: the caption at 5040 twips, the amount at 6660, in points.
    // Left margin 720 twips: the description and the money caption at 5040 twips, the amount at
    // 6660, in points; the other gifts on the lines under the description.
    const pdftext::Word* toaster = pdftext::find(words, QStringLiteral("Toaster"));
    const pdftext::Word* vase = pdftext::find(words, QStringLiteral("Vase"));
    const pdftext::Word* caption = pdftext::find(words, QStringLiteral("Monetary"));
    const pdftext::Word* amount = pdftext::find(words, QStringLiteral("$50.00"));
    ASSERT_TRUE(toaster && vase && caption && amount);
    // Twips divide by 20 to give points: 720 + 5040 = 5760 twips is 288 points, and 720 + 6660 =
    // 7380 twips is 369 points. Each is checked within half a point.
    EXPECT_NEAR(toaster->left, (720 + 5040) / 20.0, 0.5);
    EXPECT_NEAR(caption->left, (720 + 5040) / 20.0, 0.5);
    EXPECT_NEAR(amount->left, (720 + 6660) / 20.0, 0.5);
    // Vase's top lies at or below Toaster's bottom, within half a point, so it is on a later line.
    // Matching tops for the amount and its caption put them on one line.
    EXPECT_GT(vase->top, toaster->bottom - 0.5);
    EXPECT_NEAR(amount->top, caption->top, 0.5);
}

TEST(GiftsByParty, aPartyCriterionNarrowsItToThatParty)
{
    GiftWedding wedding;
    // Only the brunch's single family remains, with its one description and its own total.
    auto report = ran("Gifts by Party", wedding.connectionString(), {{QStringLiteral("Parties.PartyID ="), wedding.brunch}});
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(texts(*report, "txtPartyDetails_GDescription"), QStringList{"Cake stand"});
    EXPECT_EQ(texts(*report, "fldTotalMonetaryGifts"), QStringList{"$100.00"});
}

// The families are taken from the first line of each address label, in print order. Whatever the
// sort, the rows stay grouped by store: "(Not Entered)" first, then ACME, then Zeta Shop. Within a
// store the sort decides; sorting by description puts Clark's empty description before Abbott's
// "Cake stand", and Baker's before Dixon's "Book".
TEST(GiftsByStore, theStoreStaysTheFirstKeyWhateverTheSort)
{
    GiftWedding wedding;
    wedding.giveStores();
    const struct {
        QStringList sort;
        QStringList families;
    } cases[] = {
        {{}, {"Abbott", "Clark", "Baker", "Dixon", "Abbott"}},
        // Field names in any letter case.
        {{"PARTYDETAILS.FORMALLABEL"}, {"Abbott", "Clark", "Baker", "Dixon", "Abbott"}},
        {{"PartyDetails.GDescription"}, {"Clark", "Abbott", "Baker", "Dixon", "Abbott"}},
    };
    for (const auto& c : cases) {
        // With no sort, a null QVariant is passed instead of an empty list.
        auto report = ran("Gifts by Store", wedding.connectionString(), {}, c.sort.isEmpty() ? QVariant() : QVariant(c.sort));
        ASSERT_NE(report, nullptr) << qPrintable(c.sort.join(' '));
        // Families without a store come under "(Not Entered)"; "ACME" and "acme" are one store.
        EXPECT_EQ(texts(*report, "txtStore").size(), 3) << qPrintable(c.sort.join(' '));
        EXPECT_EQ(texts(*report, "txtStore").value(0), QStringLiteral("(Not Entered)"));
        EXPECT_EQ(texts(*report, "txtStore").value(2), QStringLiteral("Zeta Shop"));
        QStringList families;
        for (const QString& label : texts(*report, "txtPartyDetails_Address")) {
            // Only the last word of the first line is kept. "Mr. and Mrs. Abbott" gives "Abbott",
            // and "The Dixons" gives "Dixons", which is mapped to "Dixon" so it matches the case
            // lists.
            const QString first = label.section(QLatin1Char('\n'), 0, 0);
            families << first.section(QLatin1Char(' '), -1).replace(QLatin1String("Dixons"), QLatin1String("Dixon"));
        }
        EXPECT_EQ(families, c.families) << qPrintable(c.sort.join(' '));
    }
}

// Abbott prints one block holding two party lines, so there are four family blocks but five party
// lines. The totals add up each family's parties: Abbott 100 + 50 = 150. Here Clark's unset money
// prints "$0.00" rather than nothing.
TEST(GiftsByGuests, aFamilyPrintsOnceWithALinePerPartyItsOtherGiftsAndItsOwnTotal)
{
    GiftWedding wedding;
    auto report = ran("Gifts by Guests", wedding.connectionString());
    ASSERT_NE(report, nullptr);

    // Families by the primary person's name: Abbott (two parties), Baker, Clark, Dixon.
    const QStringList families = texts(*report, "txtGroup");
    ASSERT_EQ(families.size(), 4);
    EXPECT_TRUE(families[0].startsWith(QLatin1String("Mr. and Mrs. Abbott")));
    EXPECT_EQ(texts(*report, "txtParty"), (QStringList{"Brunch", "Dinner", "Dinner", "Dinner", "Dinner"}));
    EXPECT_EQ(texts(*report, "txtGiftDescription"), (QStringList{"Cake stand", "Toaster", "", "", "Book"}));
    EXPECT_EQ(texts(*report, "Field4"), (QStringList{"2 Vase ", "1 Lamp: Brass", "1 Clock "}));
    EXPECT_EQ(texts(*report, "fldTotalMonetaryGift"), (QStringList{"$150.00", "$0.00", "$0.00", "$25.00"}));

    // Abbott's other gifts print under its second party's line, above its total.
    const Page& page = report->pageModel().pages.at(0);
    // Looks items up on the first page only, so every control compared below must print there.
    const auto top = [&page](const char* control, int index) { return page.itemsOf(QString::fromLatin1(control)).at(index)->rect.top; };
    EXPECT_LT(top("txtParty", 0), top("txtParty", 1));
    EXPECT_LT(top("txtParty", 1), top("Field4", 0));
    EXPECT_LT(top("Field4", 0), top("Field4", 1));
    EXPECT_LT(top("Field4", 1), top("fldTotalMonetaryGift", 0));
}

TEST(GiftsByGuests, aFamilysPartiesFollowTheOneOrderOfTheirNames)
{
    // Abbott's gifts: "Cake stand" at the brunch (the party made first), "Toaster" at the dinner.
    const struct {
        const char* brunch;
        const char* dinner;
        QStringList gifts;
    } cases[] = {
        // Accents and letter case weigh as a reader reads them, not by their codes...
        {"Zest supper", "\u00c9clair tasting", {"Toaster", "Cake stand"}},
        {"apr\u00e8s-ski", "Brunch", {"Cake stand", "Toaster"}},
        // ...blanks and punctuation after the letters...
        {"Tea party", "Tea-dance", {"Toaster", "Cake stand"}},
        // ...and names alike but for letter case keep the order the parties were made in (the
        // names' uniqueness tells only plain letters' case apart).
        {"\u00e9t\u00e9", "\u00c9t\u00e9", {"Cake stand", "Toaster"}},
        {"\u00c9t\u00e9", "\u00e9t\u00e9", {"Cake stand", "Toaster"}},
    };
    for (const auto& c : cases) {
        GiftWedding wedding;
        // Each case builds a fresh wedding inside the loop, so a renaming never carries over into
        // the next case.
        for (const auto& [party, name] : {std::pair{wedding.brunch, c.brunch}, std::pair{wedding.dinner, c.dinner}})
            wedding.check(wedding.db().exec(QStringLiteral("UPDATE Parties SET PartyName = :name WHERE PartyID = :id"),
                                            {{QStringLiteral(":name"), QString::fromUtf8(name)}, {QStringLiteral(":id"), party}}));
        auto report = ran("Gifts by Guests", wedding.connectionString());
        ASSERT_NE(report, nullptr);
        // Only the first two description lines are compared; they are Abbott's, one per party, in
        // the order the party names sort.
        EXPECT_EQ(texts(*report, "txtGiftDescription").mid(0, 2), c.gifts) << c.brunch << " / " << c.dinner;
    }
}

TEST(GiftsByGuests, twoFamiliesWithOneLabelPrintTwoBlocks)
{
    GiftWedding wedding;
    // Gives every family the same label. The four blocks and their totals must stay as before, so
    // blocks are not split by the label text alone.
    wedding.check(wedding.db().exec(QStringLiteral("UPDATE GroupIDs SET Label = 'The Smiths'")));
    auto report = ran("Gifts by Guests", wedding.connectionString());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(texts(*report, "txtGroup"), (QStringList(4, QStringLiteral("The Smiths"))));
    EXPECT_EQ(texts(*report, "fldTotalMonetaryGift"), (QStringList{"$150.00", "$0.00", "$0.00", "$25.00"}));
}

} // namespace

namespace {

// A value of the catalogue's kind `dataType` for a condition on a field of that kind.
QVariant sampleValue(int dataType)
{
    // Only kinds 7, 10 and 11 get a value of their own. Every other kind gets the number 1.
    switch (dataType) {
    case 7: return QStringLiteral("2027-01-01");
    case 10: return QStringLiteral("Family");
    case 11: return true;
    default: return 1;
    }
}

// A smoke test over the catalogue's forms numbered 50 to 59. Each form runs once plain, once with
// each of its criteria alone and once with each of its sort fields alone. The only check is that a
// report comes back.
TEST(GiftCatalogue, everyGiftEntryRunsWithEachOfItsCriteriaAndSorts)
{
    GiftWedding wedding;
    const DbTable forms = wedding.db().readTable(QStringLiteral("SELECT FormID, FormName FROM ReportForms WHERE FormID BETWEEN 50 AND 59"));
    ASSERT_TRUE(forms.result) << qPrintable(forms.result.message());
    // An empty form list would let the loop pass without running anything.
    ASSERT_FALSE(forms.rows.empty());
    for (const QVariantList& form : forms.rows) {
        // ran takes a C string, so the form name is kept as UTF-8 bytes for the whole iteration.
        const QByteArray name = form.value(1).toString().toUtf8();
        EXPECT_NE(ran(name.constData(), wedding.connectionString()), nullptr) << name.constData();
        const DbTable params = wedding.db().readTable(QStringLiteral("SELECT ReportFieldName, DataType FROM ReportParams WHERE FormID = :id"),
                                                      {{QStringLiteral(":id"), form.value(0)}});
        // Each ReportParams row becomes one condition: its field name is paired with a sample
        // value picked by its data type.
        for (const QVariantList& param : params.rows)
            EXPECT_NE(ran(name.constData(), wedding.connectionString(), {{param.value(0).toString(), sampleValue(param.value(1).toInt())}}),
                      nullptr)
                << name.constData() << " " << qPrintable(param.value(0).toString());
        const DbTable sorts = wedding.db().readTable(QStringLiteral("SELECT SortField FROM ReportSort WHERE FormID = :id"),
                                                     {{QStringLiteral(":id"), form.value(0)}});
        // Each sort field is passed alone, as a one-entry list.
        for (const QVariantList& sort : sorts.rows)
            EXPECT_NE(ran(name.constData(), wedding.connectionString(), {}, QStringList{sort.value(0).toString()}), nullptr)
                << name.constData() << " " << qPrintable(sort.value(0).toString());
    }
}

} // namespace
