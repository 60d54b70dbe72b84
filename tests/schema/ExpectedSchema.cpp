/*
 * Declares the database schema the tests expect. Each table has a name, one insert statement that
 * puts a probe row in it, and its columns with their kinds, written as compact "Name:kind" strings
 * and parsed into Column values. expectedTables builds that list once and hands out the same
 * vector on every call. addBaseRows adds a small set of related rows with fixed ids, the ids the
 * probe inserts refer to. quoted and countRows help tests turn a table name into an SQL identifier
 * and count rows with a query.
 */
#include "schema/ExpectedSchema.h"

#include "platform/CDBConnection.h"

#include <gtest/gtest.h>

namespace schematest {
namespace {

// "Name:kind" items separated by commas; kinds: key, int, real, text, text50, memo, yesno, money,
// date, time.
std::vector<Column> columns(const char* list)
{
    // Items are split on commas and trimmed, so the spaces after commas and the joins between
    // adjacent string literals do not end up in names or kinds.
    std::vector<Column> result;
    for (const QString& item : QString::fromUtf8(list).split(QLatin1Char(','))) {
        const QString trimmed = item.trimmed();
        // The last colon separates name from kind, so a name may hold spaces or hyphens, as in
        // "Unit Price:money" or "E-Mail:text75". Without a colon, lastIndexOf gives -1: left(-1)
        // then keeps the whole item as the name, mid(0) keeps it as the kind, and the item is
        // reported as unknown.
        const qsizetype colon = trimmed.lastIndexOf(QLatin1Char(':'));
        Column c;
        c.name = trimmed.left(colon);
        const QString kind = trimmed.mid(colon + 1);
        if (kind == QLatin1String("key"))
            c.kind = Kind::AutoNumber;
        else if (kind == QLatin1String("int"))
            c.kind = Kind::Whole;
        else if (kind == QLatin1String("real"))
            c.kind = Kind::Real;
        else if (kind.startsWith(QLatin1String("text"))) {
            // Any kind starting with "text" is text. The digits after it become the maximum
            // length: "text50" gives 50, "text2" gives 2, and plain "text" gives an empty string,
            // which toInt turns into 0.
            c.kind = Kind::Text;
            c.maxLength = kind.mid(4).toInt();
        } else if (kind == QLatin1String("memo"))
            c.kind = Kind::Memo;
        else if (kind == QLatin1String("yesno"))
            c.kind = Kind::YesNo;
        else if (kind == QLatin1String("money"))
            c.kind = Kind::Money;
        else if (kind == QLatin1String("date"))
            c.kind = Kind::Date;
        else if (kind == QLatin1String("time"))
            c.kind = Kind::Time;
        else
            ADD_FAILURE() << "unknown kind in " << qPrintable(trimmed);
        // An unknown kind still adds the column after recording the failure, so the list keeps its
        // length and the remaining columns are still checked.
        result.push_back(c);
    }
    return result;
}

// Builds a Table from the name, the probe insert and the parsed column list, in the order Table's
// members take them.
Table table(const char* name, const char* insert, const char* list)
{
    // Parsing happens here, so a bad kind is reported while expectedTables builds its list, in the
    // test that first asks for it.
    return {QString::fromUtf8(name), QString::fromUtf8(insert), columns(list)};
}

} // namespace

// Returns a reference to one list shared by every caller. Callers must not expect a fresh copy per
// call.
const std::vector<Table>& expectedTables()
{
    // A function-local static is built on the first call, and C++ makes that first build happen
    // once even if several threads call at once. Each entry pairs a table with an insert that must
    // succeed on an otherwise empty table, or on one holding only the base rows, and with its
    // columns in declared order.
    static const std::vector<Table> tables = {
        // Events, parties and people
        table("Events", "INSERT INTO Events (EventTypeID) VALUES (1)",
              "EventID:key, EventTypeID:int, EventType:text, EventName:text, EventFlag:int, "
              "DefaultLabelConfiguration:int, Separator:text, ShowChildNamesAs:text"),
        table("Parties", "INSERT INTO Parties (EventID, PartyName) VALUES (1, 'Probe')",
              "PartyID:key, EventID:int, PartyName:text100, PrimaryFlag:int, GivenBy:text100, Date:date, "
              "Time:time, Theme:text75, Address:text255, City:text, State:text, PostalCode:text10, "
              "Country:text50, EstGuests:int, Style:text, Colors:text50, FoodService:text, Notes:memo, "
              "MenuSelectionRequired:yesno, LabelConfiguration1:int, LabelConfiguration2:int, "
              "Separator:text, ShowChildNamesAs:text"),
        table("Picklists", "INSERT INTO Picklists (EventTypeID, ListType, [Value]) VALUES (1, 'Category', 'Probe')",
              "EventTypeID:int, ListType:text, Value:text, SortOrder:text2, ReportCol:int, ValueID:int"),
        table("GroupIDs", "INSERT INTO GroupIDs DEFAULT VALUES",
              "GroupID:key, Address:text255, City:text, State:text, PostalCode:text10, Country:text50, "
              "Category:text, HPhone:text17, WPhone:text17, MPhone:text17, FPhone:text17, E-Mail:text75, "
              "ChildFlag:int, Notes:memo, Label:memo"),
        table("GuestNames", "INSERT INTO GuestNames (GroupID) VALUES (1)",
              "GuestID:key, GroupID:int, Type:int, GuestOf:yesno, GTitle:text, GFName:text50, "
              "GLName:text50, GCName:text50, GSuffix:text, Age:int"),
        table("Roles", "INSERT INTO Roles (EventID, GuestID, Role) VALUES (1, 1, 'Usher')",
              "EventID:int, GuestID:int, Role:text"),
        // Invitations, seating, menus and music
        table("Invitees", "INSERT INTO Invitees (PartyID, GuestID) VALUES (2, 1)",
              "PartyID:int, GuestID:int, Primary:yesno, Attending:yesno, MenuID:int, TableID:int, Seat:int"),
        table("PartyDetails", "INSERT INTO PartyDetails (PartyID, GroupID) VALUES (2, 1)",
              "PartyGroupID:key, PartyID:int, GroupID:int, RSVPd:yesno, RSVPNote:memo, ADate:date, "
              "ATime:time, ALocation:text, ACarrier:text, ACarrierNo:text15, Pickup:yesno, DDate:date, "
              "DTime:time, DLocation:text, DCarrier:text, DCarrierNo:text15, DropOff:yesno, Hotel:text, "
              "CheckInDate:date, CheckOutDate:date, AccNote:memo, GReceived:yesno, GDateReceived:date, "
              "GThankYou:yesno, GDateThankYou:date, GDescription:memo, MonetaryGift:money, GNote:memo, "
              "GStore:text, FormalLabel:memo, CasualLabel:memo"),
        table("HotelRooms", "INSERT INTO HotelRooms (PartyGroupID) VALUES (1)",
              "PartyGroupID:int, RoomType:text, NumNights:int, NonSmoking:yesno"),
        table("Menu", "INSERT INTO Menu (PartyID, MenuItem) VALUES (1, 'Probe')",
              "MenuID:key, PartyID:int, MenuItem:text, DefaultSelection:yesno"),
        table("Music", "INSERT INTO Music (PartyID, EventOrder) VALUES (1, 1)",
              "PartyID:int, EventOrder:int, EventTime:time, Event:text, Song:text, SungBy:text"),
        table("songs", "INSERT INTO songs (Song) VALUES ('Probe')",
              "Suggested Use:text, Song:text, SungBy:text"),
        table("Tables", "INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (1, 1, 'Table 01', 8)",
              "PartyID:int, TableID:int, TableName:text50, NumSeats:int"),
        // Budget and wedding professionals
        table("SPCategories", "INSERT INTO SPCategories (EventID, Category) VALUES (1, 'Probe')",
              "CategoryID:key, EventID:int, Category:text60, VendorRequired:yesno, PercentBgt:real, "
              "ABudget:money, Budget:money, Actual:money, PaymentsMade:money"),
        table("Vendors", "INSERT INTO Vendors (CategoryID, WorksheetType) VALUES (1, 2)",
              "VendorID:key, CategoryID:int, WorksheetType:int, Selected:yesno, CompanyName:text100, "
              "Contact:text100, Address:text255, City:text, State:text, PostalCode:text10, Country:text50, "
              "Phone:text14, Fax:text14, Mobile:text14, Pager:text14, EMail:text75, WWW:text100, Notes:memo, "
              "Tax:real, Tip:real, DeliveryDate:date, DeliveryTime:time, DeliveryAddress:memo, "
              "CancellationPolicy:memo, Deposit:money, DepositDue:date, DepositPaid:yesno, Pay1:money, "
              "Pay1Due:date, Pay1Paid:yesno, Pay2:money, Pay2Due:date, Pay2Paid:yesno, Balance:money, "
              "BalanceDue:date, BalancePaid:yesno"),
        table("Items", "INSERT INTO Items (VendorID, Item) VALUES (1, 'Probe')",
              "VendorID:int, Item:text75, Description:text, Price:money, Qty:real, Tax:yesno, Tip:yesno, "
              "PaidBy:text, Purchased:yesno"),
        table("DefCategories", "INSERT INTO DefCategories (Category) VALUES ('Probe')",
              "CategoryID:int, Category:text60, VendorRequired:yesno, PercentBgt:real"),
        table("DefExpenseItems", "INSERT INTO DefExpenseItems (CategoryID, Item) VALUES (1, 'Probe')",
              "CategoryID:int, Item:text75, Description:text, Qty:real, Tax:yesno, Tip:yesno, PaidBy:text"),
        // Gifts, registry and checklists
        table("RegistryCategories", "INSERT INTO RegistryCategories (EventID, Category) VALUES (1, 'Probe')",
              "CategoryID:key, EventID:int, Category:text50"),
        table("Registry", "INSERT INTO Registry (CategoryID, Item) VALUES (1, 'Probe')",
              "GiftID:key, CategoryID:int, Item:text75, Manufacturer:text, Description:text, Rgstrd:int, "
              "Unit Price:money, StoreID:int, Rcvd:int, ReturnQty:int"),
        table("GiftsGiven", "INSERT INTO GiftsGiven (PartyGroupID, GiftID, Qty, ReturnQty) VALUES (1, 1, 1, 0)",
              "PartyGroupID:int, GiftID:int, Qty:int, ReturnQty:int"),
        table("OtherGifts", "INSERT INTO OtherGifts (PartyGroupID, Item) VALUES (1, 'Probe')",
              "PartyGroupID:int, Item:text, Manufacturer:text, Description:text, Qty:int, ReturnQty:int, Store:text"),
        table("Stores", "INSERT INTO Stores (Store) VALUES ('Probe')",
              "StoreID:key, Store:text100, Contact:text100, Address:text255, City:text, State:text, "
              "PostalCode:text10, Country:text50, Phone:text14, Fax:text14, Mobile:text14, TollFree:text14, "
              "EMail:text75, WebAddress:text100, Notes:memo"),
        table("DefaultRegistryCategories", "INSERT INTO DefaultRegistryCategories (Category) VALUES ('Probe')",
              "CategoryID:int, Category:text50"),
        table("DefaultRegistry", "INSERT INTO DefaultRegistry (CategoryID, Item) VALUES (1, 'Probe')",
              "CategoryID:int, Item:text75"),
        table("CheckLists", "INSERT INTO CheckLists (EventID, CheckListName) VALUES (1, 'Probe')",
              "CheckListID:key, EventID:int, CheckListName:text"),
        table("CheckListItems", "INSERT INTO CheckListItems (CheckListID, Item) VALUES (1, 'Probe')",
              "ItemID:key, CheckListID:int, Item:text, Date:date, Time:time, AssignedTo:text, Done:yesno, "
              "SortOrder:int"),
        table("DefCheckLists", "INSERT INTO DefCheckLists (ListName) VALUES ('Probe')",
              "ListID:int, ListName:text, AddWedDate:yesno"),
        table("DefListItems", "INSERT INTO DefListItems (ListID, Item) VALUES (1, 'Probe')",
              "ListID:int, Item:text, Month:int, Week:int, Day:int, SortOrder:int"),
        // Printed pieces
        table("EnvelopeTypes", "INSERT INTO EnvelopeTypes (Description) VALUES ('Probe')",
              "EnvelopeTypeID:key, Description:text, Default:yesno"),
        table("LabelTypes", "INSERT INTO LabelTypes (Description) VALUES ('Probe')",
              "LabelTypeID:key, Description:text, Default:yesno"),
        table("StationeryTypes", "INSERT INTO StationeryTypes (Description) VALUES ('Probe')",
              "StationeryTypeID:key, Description:text, EventTypeID:int"),
        table("EnvelopeSetup", "INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) VALUES (2, 1)",
              "EnvelopeID:key, PartyID:int, EnvelopeTypeID:int, UnitsOfMeasure:int, Height:real, Width:real, "
              "ContentPosition:int, ContentTopMargin:int, ContentLeftMargin:int, ContentJustification:int, "
              "ReturnAddress:memo, ReturnAddressPosition:int, ReturnTopMargin:int, ReturnLeftMargin:int, "
              "ReturnJustification:int, Orientation:int, PrinterName:text, PaperSize:int, PaperBin:int, "
              "TextAngle:int, FontName:text, FontSize:real, FontBold:yesno, FontItalic:yesno, FontColor:int, "
              "ApplySettingsToGrid:yesno, ViewOneLine:yesno, LabelConfiguration:int, Separator:text, "
              "ShowChildNamesAs:text"),
        table("LabelSetup", "INSERT INTO LabelSetup (PartyID, LabelTypeID) VALUES (2, 1)",
              "LabelSetupID:key, PartyID:int, LabelTypeID:int, LabelID:int, ContentJustification:int, "
              "FontName:text, FontSize:real, FontBold:yesno, FontItalic:yesno, FontColor:int, "
              "ApplySettingsToGrid:yesno, ViewOneLine:yesno, LabelConfiguration:int, Separator:text, "
              "ShowChildNamesAs:text"),
        table("StationerySetup", "INSERT INTO StationerySetup (PartyID, StationeryTypeID) VALUES (2, 1)",
              "StationeryID:key, PartyID:int, StationeryTypeID:int, TemplateID:int, Document:memo, "
              "TopMargin:real, BottomMargin:real, LeftMargin:real, RightMargin:real, Height:real, Width:real, "
              "MultiplePerPage:yesno, LabelID:int, Orientation:int, PaperSize:int, PaperBin:int, "
              "PrinterName:text, UnitsOfMeasure:int, LabelConfiguration:int, Separator:text, ShowChildNamesAs:text"),
        table("StationeryTemplates", "INSERT INTO StationeryTemplates (StationeryTypeID, Style) VALUES (1, 'Probe')",
              "TemplateID:key, StationeryTypeID:int, Style:text, Default:yesno, Document:memo, TopMargin:real, "
              "BottomMargin:real, LeftMargin:real, RightMargin:real, Height:real, Width:real, "
              "MultiplePerPage:yesno, LabelID:int, Orientation:int, PaperSize:int, PaperBin:int, "
              "UnitsOfMeasure:int, PrinterName:text"),
        // The name rows' GuestID is a list of ids for a family row, so it is text.
        table("EnvelopeText", "INSERT INTO EnvelopeText (EnvelopeID, PartyGroupID) VALUES (1, 1)",
              "EnvelopeID:int, PartyGroupID:int, GuestID:text, Lookup:text, Label:memo, Print:yesno, Freeze:yesno"),
        table("LabelText", "INSERT INTO LabelText (LabelSetupID, PartyGroupID) VALUES (1, 1)",
              "LabelSetupID:int, PartyGroupID:int, GuestID:text, Lookup:text, Label:memo, Print:yesno, Freeze:yesno"),
        table("StationeryText", "INSERT INTO StationeryText (StationeryID, PartyGroupID) VALUES (1, 1)",
              "StationeryID:int, PartyGroupID:int, GuestID:text, Lookup:text, Label:memo, Print:yesno, "
              "Freeze:yesno"),
        table("LabelDefinitions", "INSERT INTO LabelDefinitions (ManufacturerID) VALUES (1)",
              "LabelID:key, ManufacturerID:int, TentCard:yesno, PartNumber:text, Description:text, "
              "LabelHeight:real, LabelWidth:real, TopMargin:real, LeftMargin:real, HPitch:real, VPitch:real, "
              "NumberAcross:int, NumberDown:int, Height:real, Width:real, Orientation:int, PrinterName:text, "
              "PaperSize:int, PaperBin:int, UnitsOfMeasure:int"),
        table("LabelManufacturers", "INSERT INTO LabelManufacturers (Manufacturer) VALUES ('Probe')",
              "ManufacturerID:key, Manufacturer:text"),
        // Report catalogue and identity
        table("ReportCategories", "INSERT INTO ReportCategories (ReportCategory) VALUES ('Probe')",
              "ReportCategoryID:int, ReportCategory:text, SortOrder:int"),
        table("ReportForms", "INSERT INTO ReportForms (FormName) VALUES ('Probe')",
              "FormID:int, ReportCategoryID:int, FormName:text, Description:text"),
        table("ReportParams", "INSERT INTO ReportParams (FormID, SortOrder) VALUES (1, 1)",
              "FormID:int, SortOrder:int, LabelName:text, ReportFieldName:text, UsePrevValue:int, "
              "ValueSQL:text, DataType:int, AddWildCard:yesno"),
        table("ReportSort", "INSERT INTO ReportSort (FormID, SortName) VALUES (1, 'Probe')",
              "FormID:int, SortName:text, SortField:text, DefaultOrder:int"),
        table("DBInfo", "INSERT INTO DBInfo (DatabaseName, DatabaseVersion) VALUES ('Probe', '0')",
              "DatabaseName:text, DatabaseVersion:text"),
    };
    // The reference stays valid for the rest of the program, because the vector is static.
    return tables;
}

// Adds one event, two parties with ids 1 and 2, and one row with id 1 in each table the probe
// inserts refer to: groups, guests, party details, budget categories, vendors, registry categories
// and gifts, checklists, and envelope, label and stationery setups. A probe insert naming id 1 or
// 2 then refers to an existing row.
void addBaseRows(const CDBConnection& db)
{
    // All statements run as one script. The raw string keeps the backslash in the event name as a
    // literal character in the SQL.
    const DbResult result = db.execScript(QStringLiteral(R"sql(
        INSERT INTO Events (EventID, EventTypeID, EventType, EventName, EventFlag)
          VALUES (1, 1, 'Wedding', 'Base \ Rows Wedding', 0);
        INSERT INTO Parties (PartyID, EventID, PartyName, PrimaryFlag) VALUES (1, 1, 'Ceremony and Reception', 1);
        INSERT INTO Parties (PartyID, EventID, PartyName) VALUES (2, 1, 'Shower');
        INSERT INTO GroupIDs (GroupID, Category) VALUES (1, 'Family of the Bride');
        INSERT INTO GuestNames (GuestID, GroupID, GFName, GLName) VALUES (1, 1, 'Ann', 'Base');
        INSERT INTO PartyDetails (PartyGroupID, PartyID, GroupID) VALUES (1, 1, 1);
        INSERT INTO SPCategories (CategoryID, EventID, Category) VALUES (1, 1, 'Flowers');
        INSERT INTO Vendors (VendorID, CategoryID, WorksheetType, CompanyName) VALUES (1, 1, 0, 'Budget');
        INSERT INTO RegistryCategories (CategoryID, EventID, Category) VALUES (1, 1, 'Kitchen');
        INSERT INTO Registry (GiftID, CategoryID, Item) VALUES (1, 1, 'Toaster');
        INSERT INTO CheckLists (CheckListID, EventID, CheckListName) VALUES (1, 1, 'Wedding');
        INSERT INTO EnvelopeSetup (EnvelopeID, PartyID, EnvelopeTypeID) VALUES (1, 1, 1);
        INSERT INTO LabelSetup (LabelSetupID, PartyID, LabelTypeID) VALUES (1, 1, 1);
        INSERT INTO StationerySetup (StationeryID, PartyID, StationeryTypeID) VALUES (1, 1, 1);
    )sql"));
    // A fatal assertion in a helper only leaves this helper, so a caller that must stop after a
    // failed script has to check for a fatal failure itself.
    ASSERT_TRUE(result) << qPrintable(result.message());
}

// Double quotes make a name a standard SQL identifier, so names with spaces or hyphens such as
// Suggested Use or E-Mail, and keywords such as Default, can be used in a query.
QString quoted(const QString& name)
{
    // Embedded double quotes are not doubled. The name is only wrapped in quotes.
    return QLatin1Char('"') + name + QLatin1Char('"');
}

qint64 countRows(const CDBConnection& db, const QString& sql)
{
    // value returns the query's single result as a QVariant, which is invalid when the query
    // cannot run.
    const QVariant v = db.value(sql);
    // A failed query is recorded as a test failure, but the function still returns. toLongLong on
    // an invalid QVariant then gives 0.
    EXPECT_TRUE(v.isValid()) << "cannot run " << qPrintable(sql);
    return v.toLongLong();
}

} // namespace schematest
