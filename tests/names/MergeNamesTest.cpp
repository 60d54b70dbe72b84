/*
 * Tests how GetMergeNames fills a piece's rows and how UpdateFamilyNames fills a party's stored
 * family names. A piece is an envelope, label or stationery setup row, and its rows are one per
 * invited family or one per invited person. The MergeNames fixture holds one wedding with one
 * party. It inserts setup rows into whichever tables a PieceTable names and regenerates them. It
 * then reads the rows back as '|'-joined strings, which tests compare with strings built by row()
 * and ids(). A test must invite families, usually through addFamilies, before regenerating. It
 * must also set a piece's options with setOptions before the regeneration they should govern,
 * because stored rows change only when regenerate runs.
 */
#include "names/NamesFixture.h"
#include "platform/Collation.h"
#include "support/QueryText.h"

#include <gtest/gtest.h>

using namespace namestest;

namespace {

// The table and column names of one kind of piece, with the paper-type number that regenerate
// passes to GetMergeNames. sql() puts the names into query templates, so one test body runs
// unchanged against all three kinds.
struct PieceTable {
    int paperType;
    const char* setup;
    const char* setupKey;
    const char* typeColumn;
    const char* rows;
};
const PieceTable Envelope{1, "EnvelopeSetup", "EnvelopeID", "EnvelopeTypeID", "EnvelopeText"};
const PieceTable Label{2, "LabelSetup", "LabelSetupID", "LabelTypeID", "LabelText"};
const PieceTable Stationery{4, "StationerySetup", "StationeryID", "StationeryTypeID", "StationeryText"};
// The loops over Pieces run the kinds in this order, and SCOPED_TRACE(t.rows) names the kind in a
// failure message.
const PieceTable Pieces[] = {Envelope, Label, Stationery};

// The per-family set used by most tests. Its labels put the couple on one line and the children on
// the next, then the address and, where the family has one, the country: the Smiths read "Mr. and
// Mrs. John Smith\r\nAmy and Ben" + Address + Usa.
constexpr qint32 NamesWithChildrenAndAddress = option::PerFamily | option::FormalNames | option::Titles
    | option::FirstNames | option::OmitPartnerFirstName | option::LastNames | option::Suffixes | option::SeparateLines
    | option::IncludeChildren | option::ChildrenOwnLine | option::ChildNamesWhereEntered | option::IncludeAddress
    | option::IncludeCountry;
// The per-person counterpart. It lacks IncludeChildren, so the first per-person test expects no
// child rows under it.
constexpr qint32 PersonNamesAndAddress = option::PerPerson | option::FormalNames | option::Titles | option::FirstNames
    | option::LastNames | option::Suffixes | option::IncludeAddress | option::IncludeCountry;

// The country line that follows Address in the expected labels of every family except the Browns.
const QString Usa = QStringLiteral("\r\nUSA");

// A per-person option set and what John's and Mary's rows read under it.
struct PersonCase {
    const char* what;
    // Written as the piece's whole LabelConfiguration, so one case's options never carry into the
    // next.
    qint32 options;
    const char* johnsLabel;
    const char* marysLabel;
};

// Fixture over NamesDb. Its fields are initialised in declaration order, so wedding exists before
// addParty takes its id. Swapping those two lines would hand addParty an id that is not yet set.
class MergeNames : public NamesDb {
protected:
    qint64 wedding = addEvent();
    qint64 party = addParty(wedding, QStringLiteral("Reception"));
    // Raised by each addPiece, so every setup row a test makes gets its own type value (1, 2,
    // ...), whichever table it goes into.
    int m_pieceType = 0;

    // QString::replace swaps every occurrence of a placeholder, which the change statements need
    // because they name {rows} twice. Text without placeholders comes back unchanged.
    QString sql(const char* text, const PieceTable& t) const
    {
        return QString::fromLatin1(text)
            .replace(QStringLiteral("{setup}"), QString::fromLatin1(t.setup))
            .replace(QStringLiteral("{key}"), QString::fromLatin1(t.setupKey))
            .replace(QStringLiteral("{type}"), QString::fromLatin1(t.typeColumn))
            .replace(QStringLiteral("{rows}"), QString::fromLatin1(t.rows));
    }
    // Inserts a setup row for the fixture's party. The default ShowChildNamesAs of "Family" is
    // what the Grays' second line reads, since their children have no first names. The separator
    // default "and" joins a couple, as in "Mr. and Mrs.".
    qint64 addPiece(const PieceTable& t, qint32 options, const QString& separator = QStringLiteral("and"),
                    const QString& children = QStringLiteral("Family"))
    {
        run(sql("INSERT INTO {setup} (PartyID, {type}, LabelConfiguration, Separator, ShowChildNamesAs) "
                "VALUES (:p, :t, :o, :s, :c)", t),
            {{QStringLiteral(":p"), party}, {QStringLiteral(":t"), ++m_pieceType}, {QStringLiteral(":o"), options},
             {QStringLiteral(":s"), separator}, {QStringLiteral(":c"), children}});
        // The returned id is the piece key that setOptions, rows and regenerate later bind as :id
        // or pass on.
        return db->lastInsertId();
    }
    // Changes only the stored options. The piece's rows keep their old text until regenerate runs.
    void setOptions(const PieceTable& t, qint64 piece, qint32 options)
    {
        run(sql("UPDATE {setup} SET LabelConfiguration = :o WHERE {key} = :id", t),
            {{QStringLiteral(":o"), options}, {QStringLiteral(":id"), piece}});
    }
    // The piece's rows as "PartyGroupID|GuestID|Lookup|Label|Print|Freeze", in Lookup order; a
    // column without a value reads <null>.
    QStringList rows(const PieceTable& t, qint64 piece) const
    {
        // Lookup alone can tie, so PartyGroupID and then GuestID keep the order fixed. In the
        // per-person rows, "Lee, Guest Of Ms. Pat" comes before "Lee, Pat" because 'G' sorts
        // before 'P'.
        return testsupport::rowsText(*db,
                                     sql("SELECT PartyGroupID, GuestID, Lookup, Label, Print, Freeze FROM {rows} "
                                         "WHERE {key} = :id ORDER BY Lookup, PartyGroupID, GuestID", t),
                                     {{QStringLiteral(":id"), piece}});
    }
    // The defaults are the Print and Freeze values a newly made row reads. For example, row(5,
    // "7;8", "Lee, Pat", "Ms. Pat Lee") gives "5|7;8|Lee, Pat|Ms. Pat Lee|-1|0".
    static QString row(qint64 partyGroupId, const QString& guestIds, const QString& lookup, const QString& label,
                       const QString& print = QStringLiteral("-1"), const QString& freeze = QStringLiteral("0"))
    {
        return QStringList{QString::number(partyGroupId), guestIds, lookup, label, print, freeze}.join(u'|');
    }
    // Joins ids in the order given, for example {3, 9, 4} gives "3;9;4", so callers must list
    // guests in the order the stored row holds them.
    static QString ids(std::initializer_list<qint64> guests)
    {
        QStringList out;
        for (const qint64 g : guests)
            out << QString::number(g);
        return out.join(u';');
    }
    // A column of the person's row of a stationery piece.
    QString personRowColumn(const char* column, qint64 piece, qint64 guest) const
    {
        // The column name is put into the text because a name cannot be bound. The guest is bound
        // as text because GuestID holds ';'-joined ids, and a per-person row's single id then
        // matches it exactly.
        return db->value(QStringLiteral("SELECT %1 FROM StationeryText WHERE StationeryID = :s AND GuestID = :g").arg(QLatin1String(column)),
                         {{QStringLiteral(":s"), piece}, {QStringLiteral(":g"), QString::number(guest)}})
            .toString();
    }
    QString labelOf(qint64 piece, qint64 guest) const { return personRowColumn("Label", piece, guest); }
    QString lookupOf(qint64 piece, qint64 guest) const { return personRowColumn("Lookup", piece, guest); }
    // Each case's options set on the stationery piece and its rows made again: John's and Mary's labels.
    template <std::size_t N>
    void expectPersonLabels(qint64 piece, qint64 john, qint64 mary, const PersonCase (&cases)[N])
    {
        for (const PersonCase& c : cases) {
            SCOPED_TRACE(c.what);
            setOptions(Stationery, piece, c.options);
            ASSERT_TRUE(succeeded(regenerate(Stationery, piece)));
            EXPECT_EQ(labelOf(piece, john), QString::fromLatin1(c.johnsLabel));
            EXPECT_EQ(labelOf(piece, mary), QString::fromLatin1(c.marysLabel));
        }
    }
    // Always regenerates for the fixture's party, with the kind's paperType chosen from the
    // PieceTable.
    DbResult regenerate(const PieceTable& t, qint64 piece) { return functions.GetMergeNames(party, piece, t.paperType, *db); }

    // The wedding's families: the Smiths with two children entered by name, the Browns of whom
    // only the partner is invited, Pat Lee with a "Guest Of" placeholder, the Grays whose children
    // were entered by number, and the Whites, invited to no party.
    struct Families {
        qint64 john = 0, mary = 0, amy = 0, ben = 0, smiths = 0;
        qint64 tom = 0, ann = 0, browns = 0;
        qint64 pat = 0, patsGuest = 0, lees = 0;
        qint64 carl = 0, olderKid = 0, youngerKid = 0, grays = 0;
    };
    // Tests that need the families call this first, because regenerate finds only invited
    // families.
    Families addFamilies()
    {
        Families f;
        const qint64 smiths = addFamily();
        f.john = addPerson(smiths, 0, John);
        f.mary = addPerson(smiths, 1, Mary);
        // Ben is added before Amy, with 7 and 9 as addPerson's last argument, yet the expected
        // family label reads "Amy and Ben".
        f.ben = addPerson(smiths, 2, {QString(), QStringLiteral("Ben"), QStringLiteral("Smith"), QString(), QString()}, 7);
        f.amy = addPerson(smiths, 2, {QString(), QStringLiteral("Amy"), QStringLiteral("Smith"), QString(), QString()}, 9);
        f.smiths = invite(party, smiths, {f.john, f.mary, f.amy, f.ben});

        // The empty second argument leaves the Browns without the country line that the other
        // families' labels end with.
        const qint64 browns = addFamily(true, QString());
        f.tom = addPerson(browns, 0, {QStringLiteral("Mr."), QStringLiteral("Tom"), QStringLiteral("Brown"), QString(), QString()});
        f.ann = addPerson(browns, 1, {QStringLiteral("Dr."), QStringLiteral("Ann"), QStringLiteral("Brown"), QString(), QString()});
        // Only Ann is invited, so her row names her alone, with her own title.
        f.browns = invite(party, browns, {f.ann});

        const qint64 lees = addFamily();
        f.pat = addPerson(lees, 0, {QStringLiteral("Ms."), QStringLiteral("Pat"), QStringLiteral("Lee"), QString(), QString()});
        // The placeholder that the family label shows as "and Guest", and that the per-person rows
        // give a row of its own.
        f.patsGuest = addPerson(lees, 1, {QString(), QStringLiteral("Guest Of Ms. Pat"), QStringLiteral("Lee"), QString(), QStringLiteral("Guest")}, 0, true);
        f.lees = invite(party, lees, {f.pat, f.patsGuest});

        const qint64 grays = addFamily(false);
        f.carl = addPerson(grays, 0, {QStringLiteral("Mr."), QStringLiteral("Carl"), QStringLiteral("Gray"), QStringLiteral("Jr."), QString()});
        // The younger child is added before the older one, with 3 and 5 as the last argument.
        f.youngerKid = addPerson(grays, 2, {QString(), QString(), QStringLiteral("Gray"), QString(), QString()}, 3);
        f.olderKid = addPerson(grays, 2, {QString(), QString(), QStringLiteral("Gray"), QString(), QString()}, 5);
        f.grays = invite(party, grays, {f.carl, f.olderKid, f.youngerKid});

        const qint64 whites = addFamily();
        // The Whites are never invited here. AFailurePartWayLeavesThePreviousRows finds them by
        // the first name 'Walt' and invites them later.
        addPerson(whites, 0, {QStringLiteral("Mr."), QStringLiteral("Walt"), QStringLiteral("White"), QString(), QString()});
        return f;
    }
};

TEST_F(MergeNames, PerFamilyRowsOfEveryKindOfPieceCarryLabelLookupAndGuestIds)
{
    const Families f = addFamilies();
    // Listed in Lookup order, Brown, Gray, Lee, Smith, which is the order rows() returns.
    const QStringList expected{
        row(f.browns, ids({f.ann}), QStringLiteral("Brown, Ann"), QStringLiteral("Dr. Ann Brown") + Address),
        row(f.grays, ids({f.carl, f.olderKid}), QStringLiteral("Gray Jr., Carl"),
            QStringLiteral("Mr. Carl Gray Jr.\r\nFamily") + Address + Usa),
        row(f.lees, ids({f.pat, f.patsGuest}), QStringLiteral("Lee, Pat"), QStringLiteral("Ms. Pat Lee and Guest") + Address + Usa),
        row(f.smiths, ids({f.john, f.mary, f.amy, f.ben}), QStringLiteral("Smith, John"),
            QStringLiteral("Mr. and Mrs. John Smith\r\nAmy and Ben") + Address + Usa),
    };
    for (const PieceTable& t : Pieces) {
        SCOPED_TRACE(t.rows);
        // Each kind gets its own piece, and its type value keeps rising across the loop.
        const qint64 piece = addPiece(t, NamesWithChildrenAndAddress);
        ASSERT_TRUE(succeeded(regenerate(t, piece)));
        EXPECT_EQ(rows(t, piece), expected);
        // Regenerating gives the same rows again, not a second set.
        ASSERT_TRUE(succeeded(regenerate(t, piece)));
        EXPECT_EQ(rows(t, piece), expected);
    }
}

// Filters that leave a family with nobody to name drop that family's row altogether.
TEST_F(MergeNames, PerFamilyRowsLeaveOutFamiliesWithNobodyLeftByTheFilters)
{
    const Families f = addFamilies();
    const qint64 onlyKid = addFamily();
    const qint64 kidAlone = addPerson(onlyKid, 2, {QString(), QStringLiteral("Kim"), QStringLiteral("Fox"), QString(), QString()}, 4);
    invite(party, onlyKid, {kidAlone});
    const qint64 onlyGuest = addFamily();
    addPerson(onlyGuest, 0, {QStringLiteral("Mr."), QStringLiteral("Sam"), QStringLiteral("Fox"), QString(), QString()});
    const qint64 guest = addPerson(onlyGuest, 1, {QString(), QStringLiteral("Guest Of Mr. Sam"), QStringLiteral("Fox"), QString(), QStringLiteral("Guest")}, 0, true);
    invite(party, onlyGuest, {guest});

    // Clearing IncludeChildren leaves Kim's family without anyone, and ExcludeGuestOf does the
    // same to Sam's family, where only the placeholder was invited. So neither family gets a row.
    // The other families lose their children and Pat's guest, and the "&" separator shows up as
    // "Mr. & Mrs.".
    const qint32 options = (NamesWithChildrenAndAddress & ~option::IncludeChildren) | option::ExcludeGuestOf;
    const qint64 piece = addPiece(Label, options, QStringLiteral("&"));
    ASSERT_TRUE(succeeded(regenerate(Label, piece)));
    EXPECT_EQ(rows(Label, piece),
              (QStringList{row(f.browns, ids({f.ann}), QStringLiteral("Brown, Ann"), QStringLiteral("Dr. Ann Brown") + Address),
                           row(f.grays, ids({f.carl}), QStringLiteral("Gray Jr., Carl"), QStringLiteral("Mr. Carl Gray Jr.") + Address + Usa),
                           row(f.lees, ids({f.pat}), QStringLiteral("Lee, Pat"), QStringLiteral("Ms. Pat Lee") + Address + Usa),
                           row(f.smiths, ids({f.john, f.mary}), QStringLiteral("Smith, John"),
                               QStringLiteral("Mr. & Mrs. John Smith") + Address + Usa)}));
}

TEST_F(MergeNames, PerPersonRowsNameEachInvitedPerson)
{
    const Families f = addFamilies();
    // The address spelled out, so the cases below can build labels from it without Address.
    const QString street = QStringLiteral("\r\n12 Elm St\r\nSpringfield,  IL  62701");
    // Six rows are expected: Ann, Carl, Pat, Pat's placeholder, John and Mary. Each placeholder
    // row sorts by its own Lookup.
    const qint64 piece = addPiece(Stationery, PersonNamesAndAddress);
    ASSERT_TRUE(succeeded(regenerate(Stationery, piece)));
    // Children only with "Include Children"; the placeholder always. The Browns have no country.
    EXPECT_EQ(rows(Stationery, piece),
              (QStringList{row(f.browns, ids({f.ann}), QStringLiteral("Brown, Ann"), QStringLiteral("Dr. Ann Brown") + street),
                           row(f.grays, ids({f.carl}), QStringLiteral("Gray Jr., Carl"), QStringLiteral("Mr. Carl Gray Jr.") + street + Usa),
                           row(f.lees, ids({f.patsGuest}), QStringLiteral("Lee, Guest Of Ms. Pat"),
                               QStringLiteral("Guest Of Ms. Pat Lee") + street + Usa),
                           row(f.lees, ids({f.pat}), QStringLiteral("Lee, Pat"), QStringLiteral("Ms. Pat Lee") + street + Usa),
                           row(f.smiths, ids({f.john}), QStringLiteral("Smith, John"), QStringLiteral("Mr. John Smith") + street + Usa),
                           row(f.smiths, ids({f.mary}), QStringLiteral("Smith, Mary"), QStringLiteral("Mrs. Mary Smith") + street + Usa)}));

    // Mary's casual name is blank, as an import leaves a partner's: she is named by her first name.
    const PersonCase cases[] = {
        {"no name part: the last name alone", option::PerPerson, "Smith", "Smith"},
        {"casual first names", option::PerPerson | option::FirstNames | option::LastNames, "Johnny Smith", "Mary Smith"},
        {"formal first names", option::PerPerson | option::FormalNames | option::FirstNames, "John", "Mary"},
        {"titles and last names", option::PerPerson | option::Titles | option::LastNames, "Mr. Smith", "Mrs. Smith"},
        {"a country without the address adds nothing", option::PerPerson | option::LastNames | option::IncludeCountry,
         "Smith", "Smith"},
        {"the address without the country", option::PerPerson | option::LastNames | option::IncludeAddress,
         "Smith\r\n12 Elm St\r\nSpringfield,  IL  62701", "Smith\r\n12 Elm St\r\nSpringfield,  IL  62701"},
    };
    expectPersonLabels(piece, f.john, f.mary, cases);

    // With "Include Children" every invited child gets a row; a part used that holds no value
    // leaves that row's label without one.
    run(QStringLiteral("UPDATE GuestNames SET GSuffix = NULL WHERE GuestID = :g"), {{QStringLiteral(":g"), f.amy}});
    setOptions(Stationery, piece, option::PerPerson | option::FormalNames | option::FirstNames | option::Suffixes | option::IncludeChildren);
    ASSERT_TRUE(succeeded(regenerate(Stationery, piece)));
    // Ann, Carl, the two Gray children, Pat, the placeholder, John, Mary, Amy and Ben make 10
    // rows.
    EXPECT_EQ(rows(Stationery, piece).size(), 10);
    EXPECT_TRUE(db->value(QStringLiteral("SELECT Label IS NULL AND Lookup IS NULL FROM StationeryText WHERE GuestID = :g"),
                          {{QStringLiteral(":g"), QString::number(f.amy)}})
                    .toBool());
    EXPECT_EQ(db->value(QStringLiteral("SELECT Label FROM StationeryText WHERE GuestID = :g"), {{QStringLiteral(":g"), QString::number(f.ben)}})
                  .toString(),
              QStringLiteral("Ben"));
}

// A partner split off "Mr. and Mrs." by the import has a title and a last name only, and no
// casual name at all: the per-person rows name her by title and last name whatever the parts
// chosen, and a casual name without a value gives the first name, as in the family rows.
TEST_F(MergeNames, PerPersonRowsNameAPersonWithoutFirstNameByTitleAndLastName)
{
    const Families f = addFamilies();
    // Mary gets an empty first name and no casual name, and John only loses his casual name. So
    // the cases show John's casual name falling back to "John" while Mary stays "Mrs. Smith".
    run(QStringLiteral("UPDATE GuestNames SET GFName = '', GCName = NULL WHERE GuestID = :g"), {{QStringLiteral(":g"), f.mary}});
    run(QStringLiteral("UPDATE GuestNames SET GCName = NULL WHERE GuestID = :g"), {{QStringLiteral(":g"), f.john}});
    const qint64 piece = addPiece(Stationery, PersonNamesAndAddress);
    const PersonCase cases[] = {
        {"casual first and last names", option::PerPerson | option::FirstNames | option::LastNames, "John Smith", "Mrs. Smith"},
        {"casual first names only", option::PerPerson | option::FirstNames, "John", "Mrs. Smith"},
        {"formal names with titles", option::PerPerson | option::FormalNames | option::Titles | option::FirstNames | option::LastNames,
         "Mr. John Smith", "Mrs. Smith"},
    };
    expectPersonLabels(piece, f.john, f.mary, cases);
    // With no first name, the Lookup takes the title in its place, after the last name.
    EXPECT_EQ(lookupOf(piece, f.mary), QStringLiteral("Smith, Mrs."));
}

TEST_F(MergeNames, FrozenRowsSurviveRegenerationAndAreNotDuplicated)
{
    const Families f = addFamilies();
    const qint64 piece = addPiece(Envelope, NamesWithChildrenAndAddress);
    // The first regeneration gives the four family rows, so the updates below have rows to mark.
    ASSERT_TRUE(succeeded(regenerate(Envelope, piece)));
    // The Smiths' row is frozen with typed text and Print cleared. The Lees' row only has Print
    // cleared, to show that an unfrozen row gets its default Print back.
    run(QStringLiteral("UPDATE EnvelopeText SET Freeze = -1, Print = 0, Label = 'kept as typed' WHERE PartyGroupID = :pg"),
        {{QStringLiteral(":pg"), f.smiths}});
    run(QStringLiteral("UPDATE EnvelopeText SET Print = 0 WHERE PartyGroupID = :pg"), {{QStringLiteral(":pg"), f.lees}});
    // The families' names change; the frozen row keeps its text, the others follow.
    run(QStringLiteral("UPDATE GuestNames SET GLName = 'Smythe' WHERE GroupID = (SELECT GroupID FROM PartyDetails WHERE PartyGroupID = :pg)"),
        {{QStringLiteral(":pg"), f.smiths}});
    run(QStringLiteral("UPDATE GuestNames SET GTitle = 'Dr.' WHERE GuestID = :g"), {{QStringLiteral(":g"), f.pat}});

    ASSERT_TRUE(succeeded(regenerate(Envelope, piece)));
    const QStringList regenerated = rows(Envelope, piece);
    ASSERT_EQ(regenerated.size(), 4);
    // The frozen row keeps its Lookup "Smith, John" as well as its text, though the family is now
    // Smythe, so it still sorts last at index 3.
    EXPECT_EQ(regenerated[3], row(f.smiths, ids({f.john, f.mary, f.amy, f.ben}), QStringLiteral("Smith, John"),
                                  QStringLiteral("kept as typed"), QStringLiteral("0"), QStringLiteral("-1")));
    // An unfrozen row is made anew: its text follows the names and Print is back to its default.
    EXPECT_EQ(regenerated[2], row(f.lees, ids({f.pat, f.patsGuest}), QStringLiteral("Lee, Pat"),
                                  QStringLiteral("Dr. Pat Lee and Guest") + Address + Usa));

    // Per person: a frozen person row keeps its person from a second row; the frozen family row
    // stays as well.
    setOptions(Envelope, piece, PersonNamesAndAddress);
    ASSERT_TRUE(succeeded(regenerate(Envelope, piece)));
    run(QStringLiteral("UPDATE EnvelopeText SET Freeze = -1, Label = 'Captain Carl' WHERE GuestID = :g"),
        {{QStringLiteral(":g"), QString::number(f.carl)}});
    ASSERT_TRUE(succeeded(regenerate(Envelope, piece)));
    // Freezing Carl's person row must not produce a second row for him when the piece is
    // regenerated.
    EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM EnvelopeText WHERE EnvelopeID = :e AND GuestID = :g"),
                        {{QStringLiteral(":e"), piece}, {QStringLiteral(":g"), QString::number(f.carl)}})
                  .toInt(),
              1);
    EXPECT_EQ(db->value(QStringLiteral("SELECT Label FROM EnvelopeText WHERE GuestID = :g"), {{QStringLiteral(":g"), QString::number(f.carl)}})
                  .toString(),
              QStringLiteral("Captain Carl"));
    // The family row is picked out by its ';'-joined GuestID, which tells it apart from John's and
    // Mary's person rows.
    EXPECT_EQ(db->value(QStringLiteral("SELECT Label FROM EnvelopeText WHERE PartyGroupID = :pg AND Freeze <> 0 AND GuestID LIKE '%;%'"),
                        {{QStringLiteral(":pg"), f.smiths}})
                  .toString(),
              QStringLiteral("kept as typed"));
    // Ann, Carl, Pat, the placeholder, John and Mary, plus the frozen Smith family row, make 7.
    EXPECT_EQ(rows(Envelope, piece).size(), 7);

    // A frozen row of a family no longer invited goes with the family's entry at the party.
    run(QStringLiteral("DELETE FROM PartyDetails WHERE PartyGroupID = :pg"), {{QStringLiteral(":pg"), f.smiths}});
    // The piece's rows are not regenerated here, so the Smiths' rows, frozen or not, go with the
    // deletion itself.
    EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM EnvelopeText WHERE PartyGroupID = :pg"), {{QStringLiteral(":pg"), f.smiths}}).toInt(), 0);
}

TEST_F(MergeNames, WithoutAGenerateOptionTheRowsStayAsTheyAre)
{
    // Four family rows (Brown, Gray, Lee, Smith) are expected from these families.
    addFamilies();
    const qint64 piece = addPiece(Label, NamesWithChildrenAndAddress);
    ASSERT_TRUE(succeeded(regenerate(Label, piece)));
    const QStringList before = rows(Label, piece);
    ASSERT_EQ(before.size(), 4);
    run(QStringLiteral("UPDATE GuestNames SET GLName = 'Changed'"));
    // With neither PerFamily nor PerPerson set, regenerate still succeeds but leaves the rows as
    // they were, even though every last name has changed.
    setOptions(Label, piece, NamesWithChildrenAndAddress & ~option::PerFamily);
    ASSERT_TRUE(succeeded(regenerate(Label, piece)));
    EXPECT_EQ(rows(Label, piece), before);
}

TEST_F(MergeNames, AFailurePartWayLeavesThePreviousRows)
{
    const Families f = addFamilies();
    const qint64 perFamily = addPiece(Label, NamesWithChildrenAndAddress);
    ASSERT_TRUE(succeeded(regenerate(Label, perFamily)));
    const QStringList familyRows = rows(Label, perFamily);
    const qint64 perPerson = addPiece(Envelope, PersonNamesAndAddress);
    ASSERT_TRUE(succeeded(regenerate(Envelope, perPerson)));
    const QStringList personRows = rows(Envelope, perPerson);
    // Renaming John and Ann gives two families, the Smiths and the Browns, whose rows need writing
    // in place.
    run(QStringLiteral("UPDATE GuestNames SET GFName = 'Jack' WHERE GuestID = :g"), {{QStringLiteral(":g"), f.john}});
    run(QStringLiteral("UPDATE GuestNames SET GFName = 'Anne' WHERE GuestID = :g"), {{QStringLiteral(":g"), f.ann}});

    // The disk gives out at the second row written: renamed families' rows written in place, ...
    run(QStringLiteral("CREATE TEMP TRIGGER FailLabelTextUpdate BEFORE UPDATE ON LabelText "
                       "WHEN OLD.rowid > (SELECT min(rowid) FROM LabelText WHERE LabelSetupID = OLD.LabelSetupID) "
                       "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    DbResult failed = regenerate(Label, perFamily);
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(failed.message().contains(QStringLiteral("disk I/O error"))) << failed.message().toStdString();
    EXPECT_EQ(rows(Label, perFamily), familyRows);
    run(QStringLiteral("DROP TRIGGER FailLabelTextUpdate"));

    // ... and, a family newly invited, every row made anew.
    const qint64 whites = db->value(QStringLiteral("SELECT GroupID FROM GuestNames WHERE GFName = 'Walt'")).toLongLong();
    invite(party, whites, {db->value(QStringLiteral("SELECT GuestID FROM GuestNames WHERE GFName = 'Walt'")).toLongLong()});
    // An insert is refused once the piece already holds a row. Because the rows still match
    // afterwards, the deletions and inserts made before the failure are undone.
    run(QStringLiteral("CREATE TEMP TRIGGER FailLabelText BEFORE INSERT ON LabelText "
                       "WHEN (SELECT count(*) FROM LabelText WHERE LabelSetupID = NEW.LabelSetupID) >= 1 "
                       "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    run(QStringLiteral("CREATE TEMP TRIGGER FailEnvelopeText BEFORE INSERT ON EnvelopeText "
                       "WHEN (SELECT count(*) FROM EnvelopeText WHERE EnvelopeID = NEW.EnvelopeID) >= 1 "
                       "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    failed = regenerate(Label, perFamily);
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(failed.message().contains(QStringLiteral("disk I/O error"))) << failed.message().toStdString();
    EXPECT_EQ(rows(Label, perFamily), familyRows);
    // The per-person piece fails under its own trigger. Only its rows are compared, not the
    // message.
    failed = regenerate(Envelope, perPerson);
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(rows(Envelope, perPerson), personRows);
    run(QStringLiteral("DROP TRIGGER FailLabelText"));
    run(QStringLiteral("DROP TRIGGER FailEnvelopeText"));

    // A family that cannot be composed stops the regeneration with the composer's words; the
    // families written before it are undone too.
    run(QStringLiteral("UPDATE GuestNames SET GSuffix = NULL WHERE GuestID = :g"), {{QStringLiteral(":g"), f.pat}});
    failed = regenerate(Label, perFamily);
    // composerErrorText gives the composer's text, and the person's id fills %1, since ids differ
    // from run to run.
    EXPECT_EQ(composerErrorText(failed), QStringLiteral("94 : The suffix of Pat Lee (person %1) holds no value.").arg(f.pat));
    EXPECT_EQ(rows(Label, perFamily), familyRows);
}

TEST_F(MergeNames, ThePartysFamilyNamesAreRecomposedPerFamilyOnly)
{
    const Families f = addFamilies();
    // The party's stored formal names are recomposed, while the casual names keep the value they
    // had.
    ASSERT_TRUE(succeeded(functions.GetMergeNames(party, FormalPaperId, 16, *db)));
    EXPECT_EQ(formal(f.smiths), QStringLiteral("Mr. and Mrs. John Smith") + Address + Usa);
    EXPECT_EQ(formal(f.browns), QStringLiteral("Dr. Ann Brown") + Address);
    EXPECT_EQ(formal(f.lees), QStringLiteral("Ms. Pat Lee") + Address + Usa);
    EXPECT_EQ(casual(f.smiths), QStringLiteral("old casual"));
    // Each family's names match what UpdateFamilyNames composes for it.
    const std::vector<qint64> entries{f.smiths, f.browns, f.lees, f.grays};
    std::vector<QString> composed;
    for (const qint64 entry : entries)
        composed.push_back(formal(entry));
    run(QStringLiteral("UPDATE PartyDetails SET FormalLabel = 'old formal'"));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // UpdateFamilyNames takes the family's GroupID, not the party entry id, so the GroupID is
        // read from PartyDetails.
        const qint64 group = db->value(QStringLiteral("SELECT GroupID FROM PartyDetails WHERE PartyGroupID = :pg"),
                                       {{QStringLiteral(":pg"), entries[i]}})
                                 .toLongLong();
        ASSERT_TRUE(succeeded(functions.UpdateFamilyNames(group, FormalPaperId, wedding, *db)));
        EXPECT_EQ(formal(entries[i]), composed[i]) << i;
    }

    // The casual names by the party's own configuration (10665: per family, first and last names).
    ASSERT_TRUE(succeeded(functions.GetMergeNames(party, CasualPaperId, 16, *db)));
    EXPECT_EQ(casual(f.smiths), QStringLiteral("Johnny and Mary Smith and Amy and Ben"));

    // A casual configuration per person changes nothing.
    run(QStringLiteral("UPDATE PartyDetails SET CasualLabel = 'old casual'"));
    // The party's casual configuration is turned to per person. Afterwards no entry's CasualLabel
    // may differ from 'old casual'.
    run(QStringLiteral("UPDATE Parties SET LabelConfiguration2 = :o WHERE PartyID = :p"),
        {{QStringLiteral(":o"), option::PerPerson | option::FirstNames}, {QStringLiteral(":p"), party}});
    ASSERT_TRUE(succeeded(functions.GetMergeNames(party, CasualPaperId, 16, *db)));
    EXPECT_EQ(casual(f.smiths), QStringLiteral("old casual"));
    EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM PartyDetails WHERE CasualLabel <> 'old casual'")).toInt(), 0);
}

TEST_F(MergeNames, AnUnknownKindOrMissingPieceRegeneratesNothing)
{
    addFamilies();
    const qint64 piece = addPiece(Label, NamesWithChildrenAndAddress);
    ASSERT_TRUE(succeeded(regenerate(Label, piece)));
    // Each of these kinds must fail, as must a piece id that has no setup row. The rows made
    // before stay at four.
    for (const qint32 paperType : {3, 5, 8, 32}) {
        SCOPED_TRACE(paperType);
        EXPECT_FALSE(functions.GetMergeNames(party, piece, paperType, *db).ok());
    }
    EXPECT_FALSE(functions.GetMergeNames(party, piece + 100, Label.paperType, *db).ok());
    EXPECT_EQ(rows(Label, piece).size(), 4);
    // Kind 0 counts as an envelope: this one has no setup row.
    EXPECT_EQ(functions.GetMergeNames(party, piece, 0, *db).nativeCode(), QString::fromLatin1(NoRowCode));
}

TEST_F(MergeNames, QuotesInNamesAreStoredExactly)
{
    const qint64 family = addFamily();
    // A double quote, an apostrophe and an accented letter. The Lookup and Label must hold them
    // unchanged.
    const qint64 zoe = addPerson(family, 0, {QStringLiteral("Dr."), QStringLiteral("Zoë \"Bud\""), QStringLiteral("O'Brien"), QString(), QString()});
    const qint64 entry = invite(party, family, {zoe});
    const qint64 piece = addPiece(Label, NamesWithChildrenAndAddress);
    ASSERT_TRUE(succeeded(regenerate(Label, piece)));
    EXPECT_EQ(rows(Label, piece), QStringList{row(entry, ids({zoe}), QStringLiteral("O'Brien, Zoë \"Bud\""),
                                                  QStringLiteral("Dr. Zoë \"Bud\" O'Brien") + Address + Usa)});
}


// Opening a piece writes its rows only where they would come out otherwise: untouched they stay as
// stored, a family's changed names are written into its row, and rows no longer in the order a
// regeneration gives are made anew. Whichever, they read, in the order the windows and printouts
// give them (twin families tied by name and Lookup in the order they were made), as rows made
// afresh do.
TEST_F(MergeNames, RowsAreWrittenAgainOnlyWhereTheyWouldComeOutOtherwise)
{
    // The twin family repeats John's and Mary's names, so two families tie on name and Lookup.
    // Their order then comes only from the order they were made.
    addFamilies();
    const qint64 twin = addFamily();
    invite(party, twin, {addPerson(twin, 0, John), addPerson(twin, 1, Mary)});
    // None means regenerate changed no row. InPlace means it changed rows but kept their rowids.
    // Anew means the rowids differ.
    enum class Writes { None, InPlace, Anew };
    struct Change {
        const char* what;
        const char* sql; // on the wedding, or on the piece :piece of {rows}, keyed by {key}
        Writes writes;
    };
    // The changes build on one another in this order: "nothing after the freeze" relies on the
    // freeze before it, and the thaw relies on both.
    const Change changes[] = {
        {"nothing", nullptr, Writes::None},
        {"Print unticked", "UPDATE {rows} SET Print = 0 WHERE rowid = (SELECT min(rowid) FROM {rows} WHERE {key} = :piece)", Writes::InPlace},
        {"a text typed, not frozen", "UPDATE {rows} SET Label = 'typed' WHERE rowid = (SELECT max(rowid) FROM {rows} WHERE {key} = :piece)", Writes::InPlace},
        {"a name changed", "UPDATE GuestNames SET GFName = GFName || 'n' WHERE GFName LIKE 'John%'", Writes::InPlace},
        {"a guest uninvited", "DELETE FROM Invitees WHERE GuestID = (SELECT min(GuestID) FROM Invitees)", Writes::InPlace},
        {"the last row frozen", "UPDATE {rows} SET Freeze = -1 WHERE rowid = (SELECT max(rowid) FROM {rows} WHERE {key} = :piece)", Writes::Anew},
        {"nothing after the freeze", nullptr, Writes::None},
        {"the frozen row thawed", "UPDATE {rows} SET Freeze = 0 WHERE {key} = :piece", Writes::Anew},
        {"a row gone", "DELETE FROM {rows} WHERE rowid = (SELECT min(rowid) FROM {rows} WHERE {key} = :piece)", Writes::Anew},
    };
    for (const PieceTable& t : Pieces) {
        SCOPED_TRACE(t.rows);
        const qint64 piece = addPiece(t, NamesWithChildrenAndAddress);
        // This piece has its unfrozen rows deleted before each regeneration, so its rows always
        // show what a fresh regeneration gives, frozen rows included.
        const qint64 afresh = addPiece(t, NamesWithChildrenAndAddress); // its unfrozen rows deleted before each opening
        // Sorted by platform::nameRowOrder, the order the windows and printouts use, rather than
        // by rows()'s Lookup order.
        const QString ordered = sql("SELECT PartyGroupID, GuestID, Lookup, Label, Print, Freeze FROM {rows} WHERE {key} = :id", t)
            + platform::nameRowOrder(QString::fromLatin1(t.rows));
        const auto rowsOf = [&](qint64 id) { return testsupport::rowsText(*db, ordered, {{QStringLiteral(":id"), id}}); };
        // Rowids show whether rows were made anew, because a row deleted and inserted again gets a
        // new rowid.
        const auto rowIds = [&](qint64 id) {
            return testsupport::rowsText(*db, sql("SELECT rowid FROM {rows} WHERE {key} = :id ORDER BY rowid", t),
                                         {{QStringLiteral(":id"), id}});
        };
        ASSERT_TRUE(succeeded(regenerate(t, piece)));
        ASSERT_TRUE(succeeded(regenerate(t, afresh)));
        for (const Change& change : changes) {
            SCOPED_TRACE(change.what);
            // Changes aimed at a piece run once for each piece, with the table names filled in.
            // Others, on GuestNames or Invitees, run once as written.
            if (change.sql && QString::fromLatin1(change.sql).contains(QLatin1String(":piece"))) {
                for (const qint64 id : {piece, afresh})
                    run(sql(change.sql, t), {{QStringLiteral(":piece"), id}});
            } else if (change.sql) {
                run(QString::fromLatin1(change.sql));
            }
            const QStringList before = rowIds(piece);
            // SQLite's total_changes() counts rows inserted, updated or deleted on the connection,
            // so the difference is what this regeneration wrote.
            const int changesBefore = db->value(QStringLiteral("SELECT total_changes()")).toInt();
            ASSERT_TRUE(succeeded(regenerate(t, piece)));
            const int written = db->value(QStringLiteral("SELECT total_changes()")).toInt() - changesBefore;
            // Frozen rows are kept, so afresh carries the same frozen rows that piece does and the
            // comparison stays fair.
            run(sql("DELETE FROM {rows} WHERE {key} = :id AND Freeze = 0", t), {{QStringLiteral(":id"), afresh}});
            ASSERT_TRUE(succeeded(regenerate(t, afresh)));
            EXPECT_EQ(rowsOf(piece), rowsOf(afresh));
            EXPECT_EQ(rowIds(piece) != before, change.writes == Writes::Anew);
            EXPECT_EQ(written > 0, change.writes != Writes::None) << written;
        }
    }
}


// The names of a party's families composed in one pass, as the invitations window has them
// written, are byte for byte those the call for each family stores, on a wedding of hostile names:
// quotes, accents composed and combining, text outside the basic plane, lone halves of surrogate
// pairs alone, before a blank and at the end, blanks, tabs and format markers, placeholders,
// children and a partner as the primary invitee.
TEST_F(MergeNames, ThePartysNamesInOnePassAreThoseComposedFamilyByFamily)
{
    // Thirteen names. name(i) wraps modulo 13, so the products i*3, i*5 and so on pick them in
    // varied mixes, and QString() gives a part without a value.
    const QString hostile[] = {QStringLiteral("O'Brien"), QStringLiteral("Zo\u00EB \"Bud\""), QStringLiteral("Jose\u0301"),
                               QStringLiteral("\U0001F600 Smile"), QStringLiteral("Lee\xD800"), QStringLiteral("\xDC00 x"),
                               QStringLiteral(" Ann "), QStringLiteral("\tTab"), QStringLiteral("%1 and %2"), QString(),
                               QStringLiteral("Ma\u200Bry"), QStringLiteral("Lee\xD801"), QStringLiteral("Smith")};
    const auto name = [&](int i) { return hostile[static_cast<std::size_t>(i) % std::size(hostile)]; };
    const qint64 shower = addShower(wedding);
    // A second party with its own per-family option set and unusual strings as its further
    // arguments, so its configuration differs from the fixture party's.
    const qint64 odd = addParty(wedding, QStringLiteral("Odd"), option::PerFamily | option::Titles | option::FirstNames
                                                                   | option::LastNames | option::SeparateLines,
                                QStringLiteral("%1"), QStringLiteral("\xD800"));
    const qint64 parties[] = {party, shower, odd};
    std::vector<qint64> families;
    // Forty families. A partner is added when i % 4 != 0, which is 30 of them, and the partner
    // gets true as the last argument when i % 5 == 0. There are i % 3 children, so none, one or
    // two.
    for (int i = 0; i < 40; ++i) {
        const qint64 family = addFamily(i % 2 == 0, name(i + 3));
        families.push_back(family);
        const qint64 primary = addPerson(family, 0, {name(i), name(i + 1), name(i * 3), name(i * 5), name(i * 7)}, 40);
        std::vector<qint64> persons{primary};
        if (i % 4 != 0)
            persons.push_back(addPerson(family, 1, {name(i + 2), name(i * 2), name(i * 11 + 4), name(i), name(i + 5)},
                                        38, i % 5 == 0));
        for (int k = 0; k < i % 3; ++k)
            persons.push_back(addPerson(family, 2, {QString(), name(i + k), name(i * 3), QString(), QString()}, 9 - k));
        // i % 6 == 1 means i is odd, so i % 4 != 0 and a partner was added. persons[1] therefore
        // always exists for this swap.
        if (i % 6 == 1)
            std::swap(persons[0], persons[1]); // the partner is the primary invitee
        // A family goes to party p when (i + p) % 3 != 0. For i = 0 that is the shower and Odd,
        // and for i = 1 the party and the shower, so each family is at two of the three parties.
        for (std::size_t p = 0; p < std::size(parties); ++p)
            if ((i + static_cast<int>(p)) % 3 != 0)
                invite(parties[p], family, persons);
    }
    const QString reset = QStringLiteral("UPDATE PartyDetails SET FormalLabel = 'old', CasualLabel = 'old'");
    for (const qint64 paperId : {FormalPaperId, CasualPaperId}) {
        SCOPED_TRACE(paperId);
        const QString column = paperId == FormalPaperId ? QStringLiteral("FormalLabel") : QStringLiteral("CasualLabel");
        // hex() compares stored bytes, so a lone surrogate or zero-width character that is written
        // differently cannot pass as equal. The inner ORDER BY fixes the concatenation order.
        const QString names = QStringLiteral("SELECT group_concat(PartyGroupID || ':' || hex(%1), ';') "
                                             "FROM (SELECT * FROM PartyDetails ORDER BY PartyGroupID)")
                                  .arg(column);
        run(reset);
        // The one-pass results are stored for every party first, then reset, then written family
        // by family with the wedding's id.
        for (const qint64 each : parties)
            ASSERT_TRUE(succeeded(functions.GetMergeNames(each, paperId, static_cast<qint32>(PaperKind::Party), *db)));
        const QString onePass = db->value(names).toString();
        run(reset);
        for (const qint64 family : families)
            ASSERT_TRUE(succeeded(functions.UpdateFamilyNames(family, paperId, wedding, *db)));
        EXPECT_EQ(db->value(names).toString().toStdString(), onePass.toStdString());
        // No entry may still read 'old', so every invited family was written again by
        // UpdateFamilyNames.
        EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM PartyDetails WHERE %1 = 'old'").arg(column)).toInt(), 0);
    }
}

} // namespace
