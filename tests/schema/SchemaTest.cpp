// The shape of the shipped database: tables, columns and how each kind of column stores values.
#include "schema/ExpectedSchema.h"
#include "support/TestDatabase.h"

#include <QSet>
#include <gtest/gtest.h>
#include <utility>

using namespace schematest;

namespace {

// No base rows are added here: tests that insert call addBaseRows themselves first, because every
// minimal insert refers to those rows. The other tests read the file as shipped.
class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override { m_db = folder.connect(); }

    // The columns of a table or view as the database declares them: name -> declared type.
    std::vector<std::pair<QString, QString>> declaredColumns(const QString& table) const
    {
        std::vector<std::pair<QString, QString>> result;
        auto q = db().select(QStringLiteral("SELECT name, type FROM pragma_table_info(:t)"), {{":t", table}});
        // A failed select gives an empty result, which the caller reads as a missing table.
        while (q && q->next())
            result.emplace_back(q->value(0).toString(), q->value(1).toString().toUpper());
        return result;
    }

    // Adds the table's minimal row over the base rows and returns its rowid.
    qint64 addMinimalRow(const Table& table) const
    {
        // A failed insert is recorded but not fatal, so the remaining tables are still checked.
        const DbResult added = db().exec(table.minimalInsert);
        EXPECT_TRUE(added) << qPrintable(table.name) << ": " << qPrintable(added.message());
        return db().lastInsertId();
    }

    DbResult setColumn(const Table& table, const Column& column, qint64 rowid, const QVariant& value) const
    {
        // Names go through quoted(), since some, such as E-Mail, Primary, Type or Default, are not
        // plain identifiers. The value is bound, and the row is picked by rowid, so only the
        // minimal row changes.
        return db().exec(QStringLiteral("UPDATE %1 SET %2 = :v WHERE rowid = :id").arg(quoted(table.name), quoted(column.name)),
                         {{":v", value}, {":id", rowid}});
    }

    QVariant readColumn(const QString& table, const QString& column, qint64 rowid) const
    {
        auto q = db().select(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = :id").arg(quoted(column), quoted(table)),
                             {{":id", rowid}});
        // A missing row is reported as a failure, and the caller gets a null QVariant.
        if (!q || !q->next()) {
            ADD_FAILURE() << "no row " << rowid << " in " << qPrintable(table);
            return {};
        }
        return q->value(0);
    }

    CDBConnection& db() const { return *m_db; }

    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> m_db;
};

// Yes/No and money are stored as integers, while dates and times are stored as text. The return
// after the switch is reached only for a value outside the enum, and its empty string matches no
// declared type.
QString declaredTypeFor(Kind kind)
{
    switch (kind) {
    case Kind::AutoNumber:
    case Kind::Whole:
    case Kind::YesNo:
    case Kind::Money:
        return QStringLiteral("INTEGER");
    case Kind::Real:
        return QStringLiteral("REAL");
    case Kind::Text:
    case Kind::Memo:
    case Kind::Date:
    case Kind::Time:
        return QStringLiteral("TEXT");
    }
    return {};
}

// Only the expected columns are checked; extra columns in the database pass. Either ASSERT ends
// the whole test at the first missing table or column.
TEST_F(SchemaTest, EveryTableHasEveryColumnWithItsStorageType)
{
    for (const Table& table : expectedTables()) {
        SCOPED_TRACE(qPrintable(table.name));
        const auto declared = declaredColumns(table.name);
        ASSERT_FALSE(declared.empty()) << "missing table";
        for (const Column& column : table.columns) {
            SCOPED_TRACE(qPrintable(column.name));
            const auto found = std::find_if(declared.begin(), declared.end(),
                                            [&](const auto& c) { return c.first == column.name; });
            ASSERT_NE(found, declared.end()) << "missing column";
            EXPECT_EQ(found->second, declaredTypeFor(column.kind));
        }
    }
}

// The order is checked, not just the set, because code inserts into this table by position with
// VALUES alone. A seventh column, or a reordering, would make such inserts fail or fill the wrong
// columns.
TEST_F(SchemaTest, PicklistsHasExactlyTheSixColumnsThatPositionalInsertsFill)
{
    QStringList names;
    for (const auto& [name, type] : declaredColumns(QStringLiteral("Picklists")))
        names << name;
    EXPECT_EQ(names, QStringList({"EventTypeID", "ListType", "Value", "SortOrder", "ReportCol", "ValueID"}));
    // Spelled PickLists, since SQLite matches table names without regard to case.
    EXPECT_TRUE(db().exec(QStringLiteral("Insert into PickLists VALUES (1, 'Role', 'Usher', '14', 2, 0)")));
}

// In SQLite, a plain INTEGER PRIMARY KEY can hand out the largest key again once that row is
// deleted; AUTOINCREMENT records the highest key ever used and never goes below it.
TEST_F(SchemaTest, AutoNumberKeysAreNeverReused)
{
    for (const Table& table : expectedTables()) {
        for (const Column& column : table.columns) {
            if (column.kind != Kind::AutoNumber)
                continue;
            SCOPED_TRACE(qPrintable(table.name));
            const QString sql = db().value(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :t"),
                                           {{":t", table.name}}).toString();
            // The check reads the stored CREATE statement as text, so it needs exactly this
            // spelling: the bare column name with single spaces.
            EXPECT_TRUE(sql.contains(column.name + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT")));
        }
    }
}

// One row per table, then every column of a kind is probed with values it must take and refuse.
TEST_F(SchemaTest, EachKindOfColumnTakesItsValuesAndRefusesOthers)
{
    struct Probe {
        Kind kind;
        QVariant accepted;
        QVariant refused;
        const char* why;
    };
    // Worked values: Yes/No takes -1 but refuses 1. Money takes 12345000, meaning 1234.5 in
    // ten-thousandths, but refuses the real 1234.5. A date takes the leap day 2028-02-29 but
    // refuses 2027-02-30. The typed null QVariants are the Null cases: refused for Yes/No,
    // accepted for Money and Date.
    const Probe probes[] = {
        {Kind::YesNo, -1, 1, "true is -1, as the program compares"},
        {Kind::YesNo, 0, QVariant(QMetaType(QMetaType::Int)), "Yes/No is never Null"},
        {Kind::Money, qlonglong(12345000), 1234.5, "money is whole ten-thousandths"},
        {Kind::Money, QVariant(QMetaType(QMetaType::LongLong)), QStringLiteral("$12"), "money is never text"},
        {Kind::Date, QStringLiteral("2028-02-29"), QStringLiteral("2027-02-30"), "impossible day"},
        {Kind::Date, QVariant(QMetaType(QMetaType::QString)), QStringLiteral("6/12/2027"), "dates are ISO"},
        {Kind::Date, QStringLiteral("2027-06-12"), QString(QLatin1String("")), "an empty date is Null, not text"},
        {Kind::Time, QStringLiteral("14:30:00"), QStringLiteral("14:30"), "times carry seconds"},
        {Kind::Time, QStringLiteral("23:59:59"), QStringLiteral("25:00:00"), "impossible time"},
    };
    // Must run first, because the minimal inserts refer to the base rows.
    addBaseRows(db());
    for (const Table& table : expectedTables()) {
        // One row per table carries every probe of every column in turn, so a refused value must
        // leave the row usable for the next probe.
        const qint64 rowid = addMinimalRow(table);
        for (const Column& column : table.columns) {
            for (const Probe& probe : probes) {
                if (probe.kind != column.kind)
                    continue;
                SCOPED_TRACE(qPrintable(table.name + QLatin1Char('.') + column.name + QStringLiteral(": ")
                                        + QLatin1String(probe.why)));
                // Only whether each update succeeds is checked here, not the value stored.
                EXPECT_TRUE(setColumn(table, column, rowid, probe.accepted));
                EXPECT_FALSE(setColumn(table, column, rowid, probe.refused));
            }
        }
    }
}

// SQLite's = compares with the column's declared collation, so each Text and Memo column has to be
// declared such that 'Ab' equals 'aB'.
TEST_F(SchemaTest, TextComparesWithoutRegardToCase)
{
    addBaseRows(db());
    for (const Table& table : expectedTables()) {
        const qint64 rowid = addMinimalRow(table);
        for (const Column& column : table.columns) {
            if (column.kind != Kind::Text && column.kind != Kind::Memo)
                continue;
            SCOPED_TRACE(qPrintable(table.name + QLatin1Char('.') + column.name));
            ASSERT_TRUE(setColumn(table, column, rowid, QStringLiteral("Ab")));
            // The rowid is written into the SQL as a number, and the names are quoted as in
            // setColumn.
            EXPECT_EQ(countRows(db(), QStringLiteral("SELECT count(*) FROM %1 WHERE rowid = %2 AND %3 = 'aB'")
                                          .arg(quoted(table.name)).arg(rowid).arg(quoted(column.name))),
                      1);
        }
    }
}

// Only columns declared with a width (maxLength above 0) are checked. Each one takes exactly
// maxLength characters and refuses one more, and after the refusal it still holds the value that
// fit.
TEST_F(SchemaTest, TextOfAGivenWidthRefusesALongerValue)
{
    addBaseRows(db());
    for (const Table& table : expectedTables()) {
        const qint64 rowid = addMinimalRow(table);
        for (const Column& column : table.columns) {
            if (column.maxLength == 0)
                continue;
            SCOPED_TRACE(qPrintable(table.name + QLatin1Char('.') + column.name));
            // Letters beyond ASCII count as one character each, as the user typed them.
            const QString fits = QString(column.maxLength, QChar(0x00E9));
            EXPECT_TRUE(setColumn(table, column, rowid, fits));
            EXPECT_EQ(readColumn(table.name, column.name, rowid).toString(), fits);
            EXPECT_FALSE(setColumn(table, column, rowid, fits + QLatin1Char('x')));
            EXPECT_EQ(readColumn(table.name, column.name, rowid).toString(), fits) << "the refused value replaced it";
        }
    }
}

// In each case the first statement must succeed. The second must fail as a duplicate key exactly
// when the duplicate flag is set; otherwise it must succeed. For example, table 1 at party 1 and
// table 1 at party 2 may both exist.
TEST_F(SchemaTest, UniqueNamesAndPairKeysRefuseDuplicatesWhateverTheCase)
{
    struct Case {
        const char* what;
        const char* first;
        const char* second;
        bool duplicate;
    };
    const Case cases[] = {
        {"party name", "INSERT INTO Parties (EventID, PartyName) VALUES (1, 'Rehearsal Dinner')",
         "INSERT INTO Parties (EventID, PartyName) VALUES (1, 'REHEARSAL dinner')", true},
        {"store", "INSERT INTO Stores (Store) VALUES ('Linen House')", "INSERT INTO Stores (Store) VALUES ('linen house')",
         true},
        {"registry category", "INSERT INTO RegistryCategories (Category) VALUES ('Bath')",
         "INSERT INTO RegistryCategories (Category) VALUES ('BATH')", true},
        {"item of one worksheet", "INSERT INTO Items (VendorID, Item) VALUES (1, 'Bouquet')",
         "INSERT INTO Items (VendorID, Item) VALUES (1, 'bouquet')", true},
        {"same item on another worksheet",
         "INSERT INTO Vendors (VendorID, CategoryID, WorksheetType) VALUES (2, 1, 2)",
         "INSERT INTO Items (VendorID, Item) VALUES (2, 'Bouquet')", false},
        {"person invited twice", "INSERT INTO Invitees (PartyID, GuestID) VALUES (2, 1)",
         "INSERT INTO Invitees (PartyID, GuestID) VALUES (2, 1)", true},
        {"family invited twice", "INSERT INTO PartyDetails (PartyID, GroupID) VALUES (2, 1)",
         "INSERT INTO PartyDetails (PartyID, GroupID) VALUES (2, 1)", true},
        {"gift given twice", "INSERT INTO GiftsGiven (PartyGroupID, GiftID) VALUES (1, 1)",
         "INSERT INTO GiftsGiven (PartyGroupID, GiftID) VALUES (1, 1)", true},
        {"table number twice", "INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (1, 1, 'Table 01', 8)",
         "INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (1, 1, 'Head Table', 10)", true},
        {"same table number at another party",
         "INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (1, 1, 'Table 01', 8)",
         "INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (2, 1, 'Table 01', 8)", false},
        {"envelope of a kind twice", "INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) VALUES (2, 1)",
         "INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) VALUES (2, 1)", true},
        {"label of a kind twice", "INSERT INTO LabelSetup (PartyID, LabelTypeID) VALUES (2, 1)",
         "INSERT INTO LabelSetup (PartyID, LabelTypeID) VALUES (2, 1)", true},
        {"stationery of a kind twice", "INSERT INTO StationerySetup (PartyID, StationeryTypeID) VALUES (2, 1)",
         "INSERT INTO StationerySetup (PartyID, StationeryTypeID) VALUES (2, 1)", true},
    };
    addBaseRows(db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DbTransaction undo(db());
        // A failing first statement ends the whole test, because the second would then prove
        // nothing.
        ASSERT_TRUE(db().exec(QString::fromUtf8(c.first)));
        const DbResult second = db().exec(QString::fromUtf8(c.second));
        // Both checks are needed: a second statement that failed for another reason, such as a
        // missing reference, must not pass as a duplicate.
        EXPECT_EQ(second.ok(), !c.duplicate);
        EXPECT_EQ(second.isDuplicateKey(), c.duplicate) << qPrintable(second.message());
    }
}

TEST_F(SchemaTest, RowsCreatedWithoutTheseColumnsGetTheDefaultsTheProgramReliesOn)
{
    struct Case {
        const char* table;
        const char* columns; // comma separated
        QVariant expected;
    };
    // no and zero are both 0; Yes/No columns must default to 0, not -1.
    const QVariant no = 0;
    const QVariant zero = 0;
    // A non-null empty string: text columns must default to '', which the isNull check below tells
    // apart from Null.
    const QVariant empty = QString(QLatin1String(""));
    const Case cases[] = {
        {"Parties", "PrimaryFlag,EstGuests", zero},
        {"Parties", "MenuSelectionRequired", no},
        {"Picklists", "ValueID", zero},
        {"GroupIDs", "ChildFlag", zero},
        {"GroupIDs", "Address,City,State,PostalCode,Country,Category,HPhone,WPhone,MPhone,FPhone,E-Mail,Notes,Label",
         empty},
        {"GuestNames", "Type", zero},
        {"GuestNames", "GuestOf", no},
        {"GuestNames", "GTitle,GFName,GLName,GCName,GSuffix", empty},
        {"Invitees", "Primary,Attending", no},
        {"Invitees", "Seat,TableID", zero},
        {"PartyDetails", "RSVPd,Pickup,DropOff,GReceived,GThankYou", no},
        {"Registry", "Rcvd,ReturnQty,StoreID", zero},
        {"CheckListItems", "Done", no},
        {"Vendors", "Selected", no},
        {"Vendors", "Tax,Tip,Balance", zero},
        {"Items", "Price,Qty", zero},
        {"EnvelopeTypes", "Default", no},
        {"LabelTypes", "Default", no},
        {"EnvelopeSetup", "FontName", empty},
        {"EnvelopeSetup", "FontSize,FontColor,ContentJustification", zero},
        {"EnvelopeSetup", "FontBold,FontItalic,ApplySettingsToGrid,ViewOneLine", no},
        {"LabelSetup", "FontName", empty},
        {"LabelSetup", "FontSize,FontColor,ContentJustification", zero},
        {"LabelSetup", "FontBold,FontItalic,ApplySettingsToGrid,ViewOneLine", no},
        {"EnvelopeText", "Freeze", no},
        {"LabelText", "Freeze", no},
        {"StationeryText", "Freeze", no},
    };
    addBaseRows(db());
    // Maps each table name to the rowid of its one minimal row.
    QHash<QString, qint64> rows;
    for (const Table& table : expectedTables())
        rows.insert(table.name, addMinimalRow(table));
    for (const Case& c : cases) {
        // Split on commas only, so a name such as E-Mail stays whole.
        for (const QString& column : QString::fromUtf8(c.columns).split(QLatin1Char(','))) {
            SCOPED_TRACE(qPrintable(QString::fromUtf8(c.table) + QLatin1Char('.') + column));
            const QVariant value = readColumn(QString::fromUtf8(c.table), column, rows.value(QString::fromUtf8(c.table)));
            EXPECT_FALSE(value.isNull());
            // Compared as strings, so an integer 0 matches "0".
            EXPECT_EQ(value.toString(), c.expected.toString());
        }
    }
}

// The name composers regenerate a piece's rows only for a configuration that asks for a row per
// family or per person, and they use the two texts as stored.
TEST_F(SchemaTest, NewPartiesPiecesAndTheEventCarryAUsableNameConfiguration)
{
    const struct {
        const char* table;
        const char* configuration;
        bool mustMakeRows;
    } cases[] = {
        {"Events", "DefaultLabelConfiguration", false},
        {"Parties", "LabelConfiguration2", true},
        {"EnvelopeSetup", "LabelConfiguration", true},
        {"LabelSetup", "LabelConfiguration", true},
        {"StationerySetup", "LabelConfiguration", true},
    };
    addBaseRows(db());
    QHash<QString, qint64> rows;
    for (const Table& table : expectedTables())
        rows.insert(table.name, addMinimalRow(table));
    for (const auto& c : cases) {
        const QString table = QString::fromUtf8(c.table);
        SCOPED_TRACE(qPrintable(table));
        const qint64 row = rows.value(table);
        const QVariant options = readColumn(table, QString::fromUtf8(c.configuration), row);
        ASSERT_FALSE(options.isNull());
        const int bits = options.toInt();
        // Masking with the complement of 0x1FFFF leaves only bits above 0x10000.
        EXPECT_EQ(bits & ~0x1FFFF, 0) << "no bit above 0x10000 is used";
        EXPECT_NE(bits & (0x20 | 0x80), 0) << "shows no name at all";
        if (c.mustMakeRows) {
            EXPECT_NE(bits & (0x1 | 0x2), 0) << "would never make name rows";
        }
        EXPECT_FALSE(readColumn(table, QStringLiteral("Separator"), row).toString().trimmed().isEmpty());
        EXPECT_FALSE(readColumn(table, QStringLiteral("ShowChildNamesAs"), row).toString().trimmed().isEmpty());
    }
}

// Base row EnvelopeID 1 and StationeryID 1 belong to party 1. The checks index the SELECT by
// position, so any change to its column list must update the indexes: 4 is TextAngle, 6
// Orientation, 8 Height, 9 Width, 10 and 11 the content margins.
TEST_F(SchemaTest, ANewEnvelopeAndANamedStationeryPieceHaveAUsablePage)
{
    addBaseRows(db());
    auto e = db().select(QStringLiteral(
        "SELECT ContentPosition, ReturnAddressPosition, ReturnJustification, PaperBin, TextAngle, UnitsOfMeasure, "
        "Orientation, PaperSize, Height, Width, ContentTopMargin, ContentLeftMargin, ReturnTopMargin, "
        "ReturnLeftMargin FROM EnvelopeSetup WHERE EnvelopeID = 1"));
    ASSERT_TRUE(e && e->next());
    for (int i = 0; i < 14; ++i)
        EXPECT_FALSE(e->value(i).isNull()) << "column " << i;
    EXPECT_TRUE(e->value(4).toInt() == 0 || e->value(4).toInt() == 90);
    EXPECT_TRUE(e->value(6).toInt() == 1 || e->value(6).toInt() == 2);
    EXPECT_GT(e->value(8).toDouble(), 0);
    EXPECT_GT(e->value(9).toDouble(), e->value(8).toDouble()) << "an envelope is wider than high";
    // The automatic address must fit on the envelope when the user switches to a given position.
    EXPECT_LT(e->value(10).toDouble(), e->value(8).toDouble());
    EXPECT_LT(e->value(11).toDouble(), e->value(9).toDouble());

    auto page = db().select(QStringLiteral("SELECT Height, Width, TopMargin, BottomMargin, LeftMargin, RightMargin, "
                                           "Orientation, PaperSize, MultiplePerPage FROM StationerySetup "
                                           "WHERE StationeryID = 1"));
    ASSERT_TRUE(page && page->next());
    // Height must exceed top plus bottom margin, and width left plus right, so some printable area
    // is left.
    EXPECT_GT(page->value(0).toDouble(), page->value(2).toDouble() + page->value(3).toDouble());
    EXPECT_GT(page->value(1).toDouble(), page->value(4).toDouble() + page->value(5).toDouble());
    EXPECT_EQ(page->value(8).toInt(), 0);
}

// The inner joins count 1 only if label piece 1's LabelID is found among the definitions and that
// definition's ManufacturerID is found among the makers. A dangling reference at either step gives
// 0.
TEST_F(SchemaTest, ANewLabelPieceOpensOnAShippedSheetWhoseMakerExists)
{
    if (countRows(db(), QStringLiteral("SELECT count(*) FROM LabelDefinitions")) == 0)
        GTEST_SKIP() << "the shipped database has no label sheets yet";
    addBaseRows(db());
    EXPECT_EQ(countRows(db(), QStringLiteral("SELECT count(*) FROM LabelSetup "
                                             "INNER JOIN LabelDefinitions ON LabelDefinitions.LabelID = LabelSetup.LabelID "
                                             "INNER JOIN LabelManufacturers "
                                             "ON LabelManufacturers.ManufacturerID = LabelDefinitions.ManufacturerID "
                                             "WHERE LabelSetup.LabelSetupID = 1")),
              1);
}

TEST_F(SchemaTest, TheFileNamesItselfForTheRestore)
{
    // Exactly one row is required, and its two values are compared literally.
    auto q = db().select(QStringLiteral("Select DatabaseName,DatabaseVersion from DBInfo"));
    ASSERT_TRUE(q && q->next());
    EXPECT_EQ(q->value(0).toString(), QStringLiteral("Orvelle 4"));
    EXPECT_EQ(q->value(1).toString(), QStringLiteral("4.0.0"));
    EXPECT_FALSE(q->next()) << "one row only";
}

// Counted on the file as opened, without addBaseRows.
TEST_F(SchemaTest, UserTablesAreShippedEmptySoThatTheSetupWizardRuns)
{
    const char* userTables[] = {"Events", "Parties", "Picklists", "GroupIDs", "GuestNames", "Roles", "Invitees",
                                "PartyDetails", "HotelRooms", "Menu", "Music", "Tables", "SPCategories", "Vendors",
                                "Items", "RegistryCategories", "Registry", "GiftsGiven", "OtherGifts", "Stores",
                                "CheckLists", "CheckListItems", "EnvelopeSetup", "LabelSetup", "StationerySetup",
                                "EnvelopeText", "LabelText", "StationeryText"};
    for (const char* table : userTables) {
        SCOPED_TRACE(table);
        EXPECT_EQ(countRows(db(), QStringLiteral("SELECT count(*) FROM %1").arg(quoted(QString::fromUtf8(table)))), 0);
    }
}

TEST_F(SchemaTest, ScratchTablesOfTheReportsAreNotInTheFile)
{
    // sqlite_master lists tables, indexes, views and triggers alike, so neither name may exist as
    // any kind of object.
    EXPECT_EQ(countRows(db(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN "
                                             "('BUDGET_REPORT', 'VENDOR_SUMMARY')")),
              0);
}

// Deleting a parent looks up its dependent rows by the referring column; without an index each
// cascade would read the whole child table, once per deleted parent.
TEST_F(SchemaTest, EveryReferringColumnLeadsAnIndex)
{
    // The list also takes in tables SQLite keeps itself, such as sqlite_sequence; these have no
    // foreign keys and so add no check.
    auto tables = db().select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    QStringList names;
    while (tables && tables->next())
        names << tables->value(0).toString();
    // Only an index's first column (seqno 0) counts, because an index on (A, B) serves a lookup by
    // A but not by B. Each column of a multi-column foreign key is its own row below, so each one
    // must lead an index. Names are lowercased because SQLite matches identifiers without regard
    // to case.
    for (const QString& table : names) {
        QSet<QString> leading;
        auto indexes = db().select(QStringLiteral("SELECT name FROM pragma_index_list(:t)"), {{":t", table}});
        while (indexes && indexes->next()) {
            const QVariant first = db().value(QStringLiteral("SELECT name FROM pragma_index_info(:i) WHERE seqno = 0"),
                                              {{":i", indexes->value(0)}});
            leading.insert(first.toString().toLower());
        }
        auto refs = db().select(QStringLiteral("SELECT \"from\" FROM pragma_foreign_key_list(:t)"), {{":t", table}});
        while (refs && refs->next()) {
            SCOPED_TRACE(qPrintable(table + QLatin1Char('.') + refs->value(0).toString()));
            EXPECT_TRUE(leading.contains(refs->value(0).toString().toLower()));
        }
    }
}

// The distinct values a pick list offers are read from an index in its order, not sorted anew from
// every row each time a window opens.
TEST_F(SchemaTest, PickListsReadAnIndexWithoutSorting)
{
    const std::pair<const char*, const char*> lists[] = {
        {"GroupIDs", "City"}, {"GroupIDs", "State"}, {"GroupIDs", "Category"}, {"Registry", "Manufacturer"}};
    for (const auto& [table, column] : lists) {
        SCOPED_TRACE(column);
        QStringList plan;
        // The table goes into %1 and the column into %2, twice and unquoted, so every name in the
        // list must be a plain identifier.
        auto steps = db().select(QStringLiteral("EXPLAIN QUERY PLAN SELECT DISTINCT %2 FROM %1 ORDER BY %2")
                                     .arg(QLatin1String(table), QLatin1String(column)));
        while (steps && steps->next())
            plan << steps->value(3).toString();
        const QString shown = plan.join(u'\n');
        // A "USE TEMP B-TREE" step means SQLite sorts the rows itself for DISTINCT or ORDER BY.
        // The plan must avoid that and must read through an index.
        EXPECT_FALSE(shown.contains(QStringLiteral("TEMP B-TREE"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("INDEX"))) << shown.toStdString();
    }
}

} // namespace
