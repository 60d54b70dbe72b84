-- The tables of the wedding database.
--
-- How values are stored, the same in every table:
--  * Text compares without regard to case (COLLATE NOCASE), so "smith" finds "Smith" and a unique
--    name that differs only in case is a duplicate. NOCASE folds the ASCII letters only.
--  * A text column with a width refuses a longer value (CHECK on length()), so over-long input
--    fails loudly instead of being stored. Plain text columns hold at most 255 characters; the
--    report catalogue's SQL and descriptions, memos and the name rows' id lists have no limit.
--  * Yes/No is -1 for true and 0 for false, never Null; any other number is refused, because the
--    program compares with "= -1" and a stored 1 would silently read as false there.
--  * Money is an integer count of ten-thousandths (class Money); a float or a text is refused.
--  * A date is "yyyy-MM-dd", a time "HH:mm:ss"; empty is Null; anything else, an impossible day
--    such as February 30th included, is refused.
--  * Numbers with a fraction (rates, quantities, twips of sheets) are REAL.
--  * AutoNumber keys are INTEGER PRIMARY KEY AUTOINCREMENT, so an id is never handed out twice.
--  * Column names that are SQL keywords ("Date", "Time", "Type", "Value", "Default", "Primary")
--    and names with a blank or hyphen ("E-Mail", "Unit Price", "Suggested Use") are always quoted.
--
-- The database deletes dependent rows itself (ON DELETE CASCADE); the program deletes parents
-- only. Three references are deliberately plain columns without a foreign key, because the
-- program removes or rewrites the referenced rows and mends the references itself:
--  * Invitees.TableID/Seat -> Tables: seating replaces all of a party's tables on every save;
--  * Invitees.MenuID -> Menu: the menu editor deletes meals, then clears the choices itself;
--  * Registry.StoreID -> Stores: 0 means no store, and a store's delete first resets it to 0.
-- References to rows that are never deleted (kinds of pieces, sheets, makers, templates, the
-- event) are not enforced either: several of them carry 0 for "none".
--
-- Tables without a key column of their own (HotelRooms, Music, OtherGifts, Roles, the name rows)
-- are reached by rowid, which stays stable while the program runs.
--
-- The report library's scratch tables BUDGET_REPORT and VENDOR_SUMMARY are not part of the file:
-- the report creates them as TEMP tables on its own connection, so they vanish with it and can
-- never pile up in the database.

CREATE TABLE DBInfo (
  DatabaseName TEXT COLLATE NOCASE NOT NULL DEFAULT '' CHECK (length(DatabaseName) <= 50),
  DatabaseVersion TEXT COLLATE NOCASE NOT NULL DEFAULT '' CHECK (length(DatabaseVersion) <= 50)
);
INSERT INTO DBInfo (DatabaseName, DatabaseVersion) VALUES ('Orvelle 4', '4.0.0');

-- Events, parties and people ---------------------------------------------------------------

-- The name configurations below are option bits of the name composers: the family label uses
-- the same set as the families window (114601: casual names, children, address), so a label
-- reads alike whoever composed it last.
CREATE TABLE Events (
  EventID INTEGER PRIMARY KEY AUTOINCREMENT,
  EventTypeID INTEGER,
  EventType TEXT COLLATE NOCASE CHECK (length(EventType) <= 255),
  EventName TEXT COLLATE NOCASE CHECK (length(EventName) <= 255),
  EventFlag INTEGER,
  DefaultLabelConfiguration INTEGER NOT NULL DEFAULT 114601,
  Separator TEXT COLLATE NOCASE NOT NULL DEFAULT 'and' CHECK (length(Separator) <= 255),
  ShowChildNamesAs TEXT COLLATE NOCASE NOT NULL DEFAULT 'Family' CHECK (length(ShowChildNamesAs) <= 255)
);

-- LabelConfiguration1 is never consulted (the formal names use the fixed set 112629); it carries
-- that value anyway. LabelConfiguration2 (10665): one casual line per family with children.
CREATE TABLE Parties (
  PartyID INTEGER PRIMARY KEY AUTOINCREMENT,
  EventID INTEGER,
  PartyName TEXT COLLATE NOCASE CHECK (length(PartyName) <= 100),
  PrimaryFlag INTEGER NOT NULL DEFAULT 0,
  GivenBy TEXT COLLATE NOCASE CHECK (length(GivenBy) <= 100),
  "Date" TEXT CHECK ("Date" IS NULL OR date("Date", '+0 days') IS "Date"),
  "Time" TEXT CHECK ("Time" IS NULL OR time("Time", '+0 seconds') IS "Time"),
  Theme TEXT COLLATE NOCASE CHECK (length(Theme) <= 75),
  Address TEXT COLLATE NOCASE CHECK (length(Address) <= 255),
  City TEXT COLLATE NOCASE CHECK (length(City) <= 255),
  State TEXT COLLATE NOCASE CHECK (length(State) <= 255),
  PostalCode TEXT COLLATE NOCASE CHECK (length(PostalCode) <= 10),
  Country TEXT COLLATE NOCASE CHECK (length(Country) <= 50),
  EstGuests INTEGER NOT NULL DEFAULT 0,
  Style TEXT COLLATE NOCASE CHECK (length(Style) <= 255),
  Colors TEXT COLLATE NOCASE CHECK (length(Colors) <= 50),
  FoodService TEXT COLLATE NOCASE CHECK (length(FoodService) <= 255),
  Notes TEXT COLLATE NOCASE,
  MenuSelectionRequired INTEGER NOT NULL DEFAULT 0 CHECK (MenuSelectionRequired IN (0, -1)),
  LabelConfiguration1 INTEGER NOT NULL DEFAULT 112629,
  LabelConfiguration2 INTEGER NOT NULL DEFAULT 10665,
  Separator TEXT COLLATE NOCASE NOT NULL DEFAULT 'and' CHECK (length(Separator) <= 255),
  ShowChildNamesAs TEXT COLLATE NOCASE NOT NULL DEFAULT 'Family' CHECK (length(ShowChildNamesAs) <= 255)
);
CREATE UNIQUE INDEX PartiesPartyName ON Parties (PartyName);
CREATE INDEX PartiesEventID ON Parties (EventID);

-- Exactly these six columns in this order: the setup wizard inserts role rows by position.
-- Category rows leave SortOrder, ReportCol and ValueID to the defaults; ValueID 0 keeps them out
-- of the unique roles, which are found with ValueID > 0.
CREATE TABLE Picklists (
  EventTypeID INTEGER,
  ListType TEXT COLLATE NOCASE CHECK (length(ListType) <= 255),
  "Value" TEXT COLLATE NOCASE CHECK (length("Value") <= 255),
  SortOrder TEXT COLLATE NOCASE CHECK (length(SortOrder) <= 2),
  ReportCol INTEGER DEFAULT 0,
  ValueID INTEGER DEFAULT 0
);
CREATE INDEX PicklistsListType ON Picklists (ListType, "Value");

-- A family. Its text columns start as the empty text: the name composers and the families list
-- concatenate them without Null checks.
CREATE TABLE GroupIDs (
  GroupID INTEGER PRIMARY KEY AUTOINCREMENT,
  Address TEXT COLLATE NOCASE DEFAULT '' CHECK (length(Address) <= 255),
  City TEXT COLLATE NOCASE DEFAULT '' CHECK (length(City) <= 255),
  State TEXT COLLATE NOCASE DEFAULT '' CHECK (length(State) <= 255),
  PostalCode TEXT COLLATE NOCASE DEFAULT '' CHECK (length(PostalCode) <= 10),
  Country TEXT COLLATE NOCASE DEFAULT '' CHECK (length(Country) <= 50),
  Category TEXT COLLATE NOCASE DEFAULT '' CHECK (length(Category) <= 255),
  HPhone TEXT COLLATE NOCASE DEFAULT '' CHECK (length(HPhone) <= 17),
  WPhone TEXT COLLATE NOCASE DEFAULT '' CHECK (length(WPhone) <= 17),
  MPhone TEXT COLLATE NOCASE DEFAULT '' CHECK (length(MPhone) <= 17),
  FPhone TEXT COLLATE NOCASE DEFAULT '' CHECK (length(FPhone) <= 17),
  "E-Mail" TEXT COLLATE NOCASE DEFAULT '' CHECK (length("E-Mail") <= 75),
  ChildFlag INTEGER NOT NULL DEFAULT 0,
  Notes TEXT COLLATE NOCASE DEFAULT '',
  Label TEXT COLLATE NOCASE DEFAULT ''
);
CREATE INDEX GroupIDsCategory ON GroupIDs (Category);
-- The families window's pick lists read every city and state in use: an index walk, where without
-- one each opening sorts every family (the index takes the column's NOCASE).
CREATE INDEX GroupIDsCity ON GroupIDs (City);
CREATE INDEX GroupIDsState ON GroupIDs (State);

-- A person of a family: Type 0 the primary person (the default), 1 the partner or the
-- "guest of" placeholder, 2 a child.
CREATE TABLE GuestNames (
  GuestID INTEGER PRIMARY KEY AUTOINCREMENT,
  GroupID INTEGER REFERENCES GroupIDs (GroupID) ON DELETE CASCADE,
  "Type" INTEGER NOT NULL DEFAULT 0,
  GuestOf INTEGER NOT NULL DEFAULT 0 CHECK (GuestOf IN (0, -1)),
  GTitle TEXT COLLATE NOCASE DEFAULT '' CHECK (length(GTitle) <= 255),
  GFName TEXT COLLATE NOCASE DEFAULT '' CHECK (length(GFName) <= 50),
  GLName TEXT COLLATE NOCASE DEFAULT '' CHECK (length(GLName) <= 50),
  GCName TEXT COLLATE NOCASE DEFAULT '' CHECK (length(GCName) <= 50),
  GSuffix TEXT COLLATE NOCASE DEFAULT '' CHECK (length(GSuffix) <= 255),
  Age INTEGER
);
CREATE INDEX GuestNamesGroupID ON GuestNames (GroupID, "Type");

-- At most one row per person and event, kept so by the families window; Role names a pick-list
-- value by text or is free text.
CREATE TABLE Roles (
  EventID INTEGER,
  GuestID INTEGER REFERENCES GuestNames (GuestID) ON DELETE CASCADE,
  Role TEXT COLLATE NOCASE CHECK (length(Role) <= 255)
);
CREATE INDEX RolesGuestID ON Roles (GuestID);
CREATE INDEX RolesEventRole ON Roles (EventID, Role);

-- Invitations, seating, menus and music -------------------------------------------------------

-- TableID/Seat and MenuID are plain columns on purpose (see the top of this file).
CREATE TABLE Invitees (
  PartyID INTEGER NOT NULL REFERENCES Parties (PartyID) ON DELETE CASCADE,
  GuestID INTEGER NOT NULL REFERENCES GuestNames (GuestID) ON DELETE CASCADE,
  "Primary" INTEGER NOT NULL DEFAULT 0 CHECK ("Primary" IN (0, -1)),
  Attending INTEGER NOT NULL DEFAULT 0 CHECK (Attending IN (0, -1)),
  MenuID INTEGER,
  TableID INTEGER NOT NULL DEFAULT 0,
  Seat INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (PartyID, GuestID)
);
CREATE INDEX InviteesGuestID ON Invitees (GuestID);

CREATE TABLE PartyDetails (
  PartyGroupID INTEGER PRIMARY KEY AUTOINCREMENT,
  PartyID INTEGER NOT NULL REFERENCES Parties (PartyID) ON DELETE CASCADE,
  GroupID INTEGER NOT NULL REFERENCES GroupIDs (GroupID) ON DELETE CASCADE,
  RSVPd INTEGER NOT NULL DEFAULT 0 CHECK (RSVPd IN (0, -1)),
  RSVPNote TEXT COLLATE NOCASE,
  ADate TEXT CHECK (ADate IS NULL OR date(ADate, '+0 days') IS ADate),
  ATime TEXT CHECK (ATime IS NULL OR time(ATime, '+0 seconds') IS ATime),
  ALocation TEXT COLLATE NOCASE CHECK (length(ALocation) <= 255),
  ACarrier TEXT COLLATE NOCASE CHECK (length(ACarrier) <= 255),
  ACarrierNo TEXT COLLATE NOCASE CHECK (length(ACarrierNo) <= 15),
  Pickup INTEGER NOT NULL DEFAULT 0 CHECK (Pickup IN (0, -1)),
  DDate TEXT CHECK (DDate IS NULL OR date(DDate, '+0 days') IS DDate),
  DTime TEXT CHECK (DTime IS NULL OR time(DTime, '+0 seconds') IS DTime),
  DLocation TEXT COLLATE NOCASE CHECK (length(DLocation) <= 255),
  DCarrier TEXT COLLATE NOCASE CHECK (length(DCarrier) <= 255),
  DCarrierNo TEXT COLLATE NOCASE CHECK (length(DCarrierNo) <= 15),
  DropOff INTEGER NOT NULL DEFAULT 0 CHECK (DropOff IN (0, -1)),
  Hotel TEXT COLLATE NOCASE CHECK (length(Hotel) <= 255),
  CheckInDate TEXT CHECK (CheckInDate IS NULL OR date(CheckInDate, '+0 days') IS CheckInDate),
  CheckOutDate TEXT CHECK (CheckOutDate IS NULL OR date(CheckOutDate, '+0 days') IS CheckOutDate),
  AccNote TEXT COLLATE NOCASE,
  GReceived INTEGER NOT NULL DEFAULT 0 CHECK (GReceived IN (0, -1)),
  GDateReceived TEXT CHECK (GDateReceived IS NULL OR date(GDateReceived, '+0 days') IS GDateReceived),
  GThankYou INTEGER NOT NULL DEFAULT 0 CHECK (GThankYou IN (0, -1)),
  GDateThankYou TEXT CHECK (GDateThankYou IS NULL OR date(GDateThankYou, '+0 days') IS GDateThankYou),
  GDescription TEXT COLLATE NOCASE,
  MonetaryGift INTEGER CHECK (typeof(MonetaryGift) IN ('integer', 'null')),
  GNote TEXT COLLATE NOCASE,
  GStore TEXT COLLATE NOCASE CHECK (length(GStore) <= 255),
  FormalLabel TEXT COLLATE NOCASE,
  CasualLabel TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX PartyDetailsPartyGroup ON PartyDetails (PartyID, GroupID);
CREATE INDEX PartyDetailsGroupID ON PartyDetails (GroupID);

CREATE TABLE HotelRooms (
  PartyGroupID INTEGER REFERENCES PartyDetails (PartyGroupID) ON DELETE CASCADE,
  RoomType TEXT COLLATE NOCASE CHECK (length(RoomType) <= 255),
  NumNights INTEGER,
  NonSmoking INTEGER NOT NULL DEFAULT 0 CHECK (NonSmoking IN (0, -1))
);
CREATE INDEX HotelRoomsPartyGroupID ON HotelRooms (PartyGroupID);

CREATE TABLE Menu (
  MenuID INTEGER PRIMARY KEY AUTOINCREMENT,
  PartyID INTEGER REFERENCES Parties (PartyID) ON DELETE CASCADE,
  MenuItem TEXT COLLATE NOCASE CHECK (length(MenuItem) <= 255),
  DefaultSelection INTEGER NOT NULL DEFAULT 0 CHECK (DefaultSelection IN (0, -1))
);
CREATE INDEX MenuPartyID ON Menu (PartyID);

CREATE TABLE Music (
  PartyID INTEGER REFERENCES Parties (PartyID) ON DELETE CASCADE,
  EventOrder INTEGER,
  EventTime TEXT CHECK (EventTime IS NULL OR time(EventTime, '+0 seconds') IS EventTime),
  Event TEXT COLLATE NOCASE CHECK (length(Event) <= 255),
  Song TEXT COLLATE NOCASE CHECK (length(Song) <= 255),
  SungBy TEXT COLLATE NOCASE CHECK (length(SungBy) <= 255)
);
CREATE INDEX MusicPartyID ON Music (PartyID, EventOrder);

CREATE TABLE songs (
  "Suggested Use" TEXT COLLATE NOCASE CHECK (length("Suggested Use") <= 255),
  Song TEXT COLLATE NOCASE CHECK (length(Song) <= 255),
  SungBy TEXT COLLATE NOCASE CHECK (length(SungBy) <= 255)
);

-- TableID is the table's number within its party, chosen by seating.
CREATE TABLE Tables (
  PartyID INTEGER NOT NULL REFERENCES Parties (PartyID) ON DELETE CASCADE,
  TableID INTEGER NOT NULL,
  TableName TEXT COLLATE NOCASE NOT NULL CHECK (length(TableName) <= 50),
  NumSeats INTEGER NOT NULL,
  PRIMARY KEY (PartyID, TableID)
);

-- Budget and wedding professionals -----------------------------------------------------------

CREATE TABLE SPCategories (
  CategoryID INTEGER PRIMARY KEY AUTOINCREMENT,
  EventID INTEGER,
  Category TEXT COLLATE NOCASE CHECK (length(Category) <= 60),
  VendorRequired INTEGER NOT NULL DEFAULT 0 CHECK (VendorRequired IN (0, -1)),
  PercentBgt REAL,
  ABudget INTEGER CHECK (typeof(ABudget) IN ('integer', 'null')),
  Budget INTEGER CHECK (typeof(Budget) IN ('integer', 'null')),
  Actual INTEGER CHECK (typeof(Actual) IN ('integer', 'null')),
  PaymentsMade INTEGER CHECK (typeof(PaymentsMade) IN ('integer', 'null'))
);
CREATE INDEX SPCategoriesCategory ON SPCategories (Category);

-- A worksheet of a category: 0 budget, 1 actual costs, 2 a professional's quote.
CREATE TABLE Vendors (
  VendorID INTEGER PRIMARY KEY AUTOINCREMENT,
  CategoryID INTEGER REFERENCES SPCategories (CategoryID) ON DELETE CASCADE,
  WorksheetType INTEGER,
  Selected INTEGER NOT NULL DEFAULT 0 CHECK (Selected IN (0, -1)),
  CompanyName TEXT COLLATE NOCASE CHECK (length(CompanyName) <= 100),
  Contact TEXT COLLATE NOCASE CHECK (length(Contact) <= 100),
  Address TEXT COLLATE NOCASE CHECK (length(Address) <= 255),
  City TEXT COLLATE NOCASE CHECK (length(City) <= 255),
  State TEXT COLLATE NOCASE CHECK (length(State) <= 255),
  PostalCode TEXT COLLATE NOCASE CHECK (length(PostalCode) <= 10),
  Country TEXT COLLATE NOCASE CHECK (length(Country) <= 50),
  Phone TEXT COLLATE NOCASE CHECK (length(Phone) <= 14),
  Fax TEXT COLLATE NOCASE CHECK (length(Fax) <= 14),
  Mobile TEXT COLLATE NOCASE CHECK (length(Mobile) <= 14),
  Pager TEXT COLLATE NOCASE CHECK (length(Pager) <= 14),
  EMail TEXT COLLATE NOCASE CHECK (length(EMail) <= 75),
  WWW TEXT COLLATE NOCASE CHECK (length(WWW) <= 100),
  Notes TEXT COLLATE NOCASE,
  Tax REAL DEFAULT 0, -- rates in percent; 0 until the user sets them, so totals need no Null case
  Tip REAL DEFAULT 0,
  DeliveryDate TEXT CHECK (DeliveryDate IS NULL OR date(DeliveryDate, '+0 days') IS DeliveryDate),
  DeliveryTime TEXT CHECK (DeliveryTime IS NULL OR time(DeliveryTime, '+0 seconds') IS DeliveryTime),
  DeliveryAddress TEXT COLLATE NOCASE,
  CancellationPolicy TEXT COLLATE NOCASE,
  Deposit INTEGER CHECK (typeof(Deposit) IN ('integer', 'null')),
  DepositDue TEXT CHECK (DepositDue IS NULL OR date(DepositDue, '+0 days') IS DepositDue),
  DepositPaid INTEGER NOT NULL DEFAULT 0 CHECK (DepositPaid IN (0, -1)),
  Pay1 INTEGER CHECK (typeof(Pay1) IN ('integer', 'null')),
  Pay1Due TEXT CHECK (Pay1Due IS NULL OR date(Pay1Due, '+0 days') IS Pay1Due),
  Pay1Paid INTEGER NOT NULL DEFAULT 0 CHECK (Pay1Paid IN (0, -1)),
  Pay2 INTEGER CHECK (typeof(Pay2) IN ('integer', 'null')),
  Pay2Due TEXT CHECK (Pay2Due IS NULL OR date(Pay2Due, '+0 days') IS Pay2Due),
  Pay2Paid INTEGER NOT NULL DEFAULT 0 CHECK (Pay2Paid IN (0, -1)),
  Balance INTEGER DEFAULT 0 CHECK (typeof(Balance) IN ('integer', 'null')),
  BalanceDue TEXT CHECK (BalanceDue IS NULL OR date(BalanceDue, '+0 days') IS BalanceDue),
  BalancePaid INTEGER NOT NULL DEFAULT 0 CHECK (BalancePaid IN (0, -1))
);
CREATE INDEX VendorsCategoryID ON Vendors (CategoryID, WorksheetType);

-- Lines are often added by name alone; Price and Qty default to 0 so that every line totals.
CREATE TABLE Items (
  VendorID INTEGER NOT NULL REFERENCES Vendors (VendorID) ON DELETE CASCADE,
  Item TEXT COLLATE NOCASE NOT NULL CHECK (length(Item) <= 75),
  Description TEXT COLLATE NOCASE CHECK (length(Description) <= 255),
  Price INTEGER DEFAULT 0 CHECK (typeof(Price) IN ('integer', 'null')),
  Qty REAL DEFAULT 0,
  Tax INTEGER NOT NULL DEFAULT 0 CHECK (Tax IN (0, -1)),
  Tip INTEGER NOT NULL DEFAULT 0 CHECK (Tip IN (0, -1)),
  PaidBy TEXT COLLATE NOCASE CHECK (length(PaidBy) <= 255),
  Purchased INTEGER NOT NULL DEFAULT 0 CHECK (Purchased IN (0, -1))
);
CREATE UNIQUE INDEX ItemsVendorItem ON Items (VendorID, Item);

CREATE TABLE DefCategories (
  CategoryID INTEGER PRIMARY KEY,
  Category TEXT COLLATE NOCASE CHECK (length(Category) <= 60),
  VendorRequired INTEGER NOT NULL DEFAULT 0 CHECK (VendorRequired IN (0, -1)),
  PercentBgt REAL
);

CREATE TABLE DefExpenseItems (
  CategoryID INTEGER,
  Item TEXT COLLATE NOCASE CHECK (length(Item) <= 75),
  Description TEXT COLLATE NOCASE CHECK (length(Description) <= 255),
  Qty REAL,
  Tax INTEGER NOT NULL DEFAULT 0 CHECK (Tax IN (0, -1)),
  Tip INTEGER NOT NULL DEFAULT 0 CHECK (Tip IN (0, -1)),
  PaidBy TEXT COLLATE NOCASE CHECK (length(PaidBy) <= 255)
);
CREATE INDEX DefExpenseItemsCategoryID ON DefExpenseItems (CategoryID);

-- Gifts, registry and checklists -----------------------------------------------------------------

CREATE TABLE RegistryCategories (
  CategoryID INTEGER PRIMARY KEY AUTOINCREMENT,
  EventID INTEGER,
  Category TEXT COLLATE NOCASE CHECK (length(Category) <= 50)
);
CREATE UNIQUE INDEX RegistryCategoriesCategory ON RegistryCategories (Category);

-- StoreID is a plain column on purpose: 0 means no store (see the top of this file).
CREATE TABLE Registry (
  GiftID INTEGER PRIMARY KEY AUTOINCREMENT,
  CategoryID INTEGER REFERENCES RegistryCategories (CategoryID) ON DELETE CASCADE,
  Item TEXT COLLATE NOCASE CHECK (length(Item) <= 75),
  Manufacturer TEXT COLLATE NOCASE CHECK (length(Manufacturer) <= 255),
  Description TEXT COLLATE NOCASE CHECK (length(Description) <= 255),
  Rgstrd INTEGER NOT NULL DEFAULT 0,
  "Unit Price" INTEGER CHECK (typeof("Unit Price") IN ('integer', 'null')),
  StoreID INTEGER NOT NULL DEFAULT 0,
  Rcvd INTEGER NOT NULL DEFAULT 0,
  ReturnQty INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX RegistryCategoryID ON Registry (CategoryID);
CREATE INDEX RegistryStoreID ON Registry (StoreID);
-- The registry window's pick list of manufacturers, read in order from the index.
CREATE INDEX RegistryManufacturer ON Registry (Manufacturer);

-- A gift of a deleted registry item goes with it: nothing reads gifts of a missing item, and the
-- family's gift description keeps its own line.
CREATE TABLE GiftsGiven (
  PartyGroupID INTEGER NOT NULL REFERENCES PartyDetails (PartyGroupID) ON DELETE CASCADE,
  GiftID INTEGER NOT NULL REFERENCES Registry (GiftID) ON DELETE CASCADE,
  Qty INTEGER NOT NULL DEFAULT 0,
  ReturnQty INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (PartyGroupID, GiftID)
);
CREATE INDEX GiftsGivenGiftID ON GiftsGiven (GiftID);

CREATE TABLE OtherGifts (
  PartyGroupID INTEGER REFERENCES PartyDetails (PartyGroupID) ON DELETE CASCADE,
  Item TEXT COLLATE NOCASE CHECK (length(Item) <= 255),
  Manufacturer TEXT COLLATE NOCASE CHECK (length(Manufacturer) <= 255),
  Description TEXT COLLATE NOCASE CHECK (length(Description) <= 255),
  Qty INTEGER,
  ReturnQty INTEGER,
  Store TEXT COLLATE NOCASE CHECK (length(Store) <= 255)
);
CREATE INDEX OtherGiftsPartyGroupID ON OtherGifts (PartyGroupID);

CREATE TABLE Stores (
  StoreID INTEGER PRIMARY KEY AUTOINCREMENT,
  Store TEXT COLLATE NOCASE CHECK (length(Store) <= 100),
  Contact TEXT COLLATE NOCASE CHECK (length(Contact) <= 100),
  Address TEXT COLLATE NOCASE CHECK (length(Address) <= 255),
  City TEXT COLLATE NOCASE CHECK (length(City) <= 255),
  State TEXT COLLATE NOCASE CHECK (length(State) <= 255),
  PostalCode TEXT COLLATE NOCASE CHECK (length(PostalCode) <= 10),
  Country TEXT COLLATE NOCASE CHECK (length(Country) <= 50),
  Phone TEXT COLLATE NOCASE CHECK (length(Phone) <= 14),
  Fax TEXT COLLATE NOCASE CHECK (length(Fax) <= 14),
  Mobile TEXT COLLATE NOCASE CHECK (length(Mobile) <= 14),
  TollFree TEXT COLLATE NOCASE CHECK (length(TollFree) <= 14),
  EMail TEXT COLLATE NOCASE CHECK (length(EMail) <= 75),
  WebAddress TEXT COLLATE NOCASE CHECK (length(WebAddress) <= 100),
  Notes TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX StoresStore ON Stores (Store);

CREATE TABLE DefaultRegistryCategories (
  CategoryID INTEGER PRIMARY KEY,
  Category TEXT COLLATE NOCASE CHECK (length(Category) <= 50)
);

CREATE TABLE DefaultRegistry (
  CategoryID INTEGER,
  Item TEXT COLLATE NOCASE CHECK (length(Item) <= 75)
);
CREATE INDEX DefaultRegistryCategoryID ON DefaultRegistry (CategoryID);

CREATE TABLE CheckLists (
  CheckListID INTEGER PRIMARY KEY AUTOINCREMENT,
  EventID INTEGER,
  CheckListName TEXT COLLATE NOCASE CHECK (length(CheckListName) <= 255)
);
CREATE INDEX CheckListsEventID ON CheckLists (EventID, CheckListName);

-- Tasks added by hand take SortOrder 0, so they come first among tasks of the same date and time.
CREATE TABLE CheckListItems (
  ItemID INTEGER PRIMARY KEY AUTOINCREMENT,
  CheckListID INTEGER REFERENCES CheckLists (CheckListID) ON DELETE CASCADE,
  Item TEXT COLLATE NOCASE CHECK (length(Item) <= 255),
  "Date" TEXT CHECK ("Date" IS NULL OR date("Date", '+0 days') IS "Date"),
  "Time" TEXT CHECK ("Time" IS NULL OR time("Time", '+0 seconds') IS "Time"),
  AssignedTo TEXT COLLATE NOCASE CHECK (length(AssignedTo) <= 255),
  Done INTEGER NOT NULL DEFAULT 0 CHECK (Done IN (0, -1)),
  SortOrder INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX CheckListItemsCheckListID ON CheckListItems (CheckListID);
CREATE INDEX CheckListItemsDate ON CheckListItems ("Date");

CREATE TABLE DefCheckLists (
  ListID INTEGER PRIMARY KEY,
  ListName TEXT COLLATE NOCASE CHECK (length(ListName) <= 255),
  AddWedDate INTEGER NOT NULL DEFAULT 0 CHECK (AddWedDate IN (0, -1))
);

CREATE TABLE DefListItems (
  ListID INTEGER,
  Item TEXT COLLATE NOCASE CHECK (length(Item) <= 255),
  "Month" INTEGER NOT NULL DEFAULT 0 CHECK ("Month" >= 0),
  Week INTEGER NOT NULL DEFAULT 0 CHECK (Week >= 0),
  "Day" INTEGER NOT NULL DEFAULT 0 CHECK ("Day" >= 0),
  SortOrder INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX DefListItemsListID ON DefListItems (ListID);

-- Printed pieces -------------------------------------------------------------------------------
--
-- Lengths are twips. Paper sizes and bins are the printer driver's codes: size 1 is Letter,
-- 20 the #10 envelope, 256 and above a custom size; bin 7 lets the printer choose.
-- Name configurations of new pieces: envelopes and labels 113653 (formal names per family with
-- children and address), stationery 15349 (the same without the address).

CREATE TABLE EnvelopeTypes (
  EnvelopeTypeID INTEGER PRIMARY KEY AUTOINCREMENT,
  Description TEXT COLLATE NOCASE CHECK (length(Description) <= 255),
  "Default" INTEGER NOT NULL DEFAULT 0 CHECK ("Default" IN (0, -1))
);

CREATE TABLE LabelTypes (
  LabelTypeID INTEGER PRIMARY KEY AUTOINCREMENT,
  Description TEXT COLLATE NOCASE CHECK (length(Description) <= 255),
  "Default" INTEGER NOT NULL DEFAULT 0 CHECK ("Default" IN (0, -1))
);

CREATE TABLE StationeryTypes (
  StationeryTypeID INTEGER PRIMARY KEY AUTOINCREMENT,
  Description TEXT COLLATE NOCASE CHECK (length(Description) <= 255),
  EventTypeID INTEGER NOT NULL DEFAULT 0
);

-- A new envelope is a #10 envelope (4 1/8 by 9 1/2 inches) printed landscape, with the address
-- centred and the return address in the top left corner.
CREATE TABLE EnvelopeSetup (
  EnvelopeID INTEGER PRIMARY KEY AUTOINCREMENT,
  PartyID INTEGER NOT NULL REFERENCES Parties (PartyID) ON DELETE CASCADE,
  EnvelopeTypeID INTEGER NOT NULL,
  UnitsOfMeasure INTEGER NOT NULL DEFAULT 0,
  Height REAL NOT NULL DEFAULT 5940,
  Width REAL NOT NULL DEFAULT 13680,
  ContentPosition INTEGER NOT NULL DEFAULT 0,
  ContentTopMargin INTEGER NOT NULL DEFAULT 2880,
  ContentLeftMargin INTEGER NOT NULL DEFAULT 5760,
  ContentJustification INTEGER NOT NULL DEFAULT 0,
  ReturnAddress TEXT COLLATE NOCASE DEFAULT '',
  ReturnAddressPosition INTEGER NOT NULL DEFAULT 0,
  ReturnTopMargin INTEGER NOT NULL DEFAULT 360,
  ReturnLeftMargin INTEGER NOT NULL DEFAULT 360,
  ReturnJustification INTEGER NOT NULL DEFAULT 0,
  Orientation INTEGER NOT NULL DEFAULT 2,
  PrinterName TEXT COLLATE NOCASE DEFAULT '' CHECK (length(PrinterName) <= 255),
  PaperSize INTEGER NOT NULL DEFAULT 20,
  PaperBin INTEGER NOT NULL DEFAULT 7,
  TextAngle INTEGER NOT NULL DEFAULT 0,
  FontName TEXT COLLATE NOCASE NOT NULL DEFAULT '' CHECK (length(FontName) <= 255),
  FontSize REAL NOT NULL DEFAULT 0,
  FontBold INTEGER NOT NULL DEFAULT 0 CHECK (FontBold IN (0, -1)),
  FontItalic INTEGER NOT NULL DEFAULT 0 CHECK (FontItalic IN (0, -1)),
  FontColor INTEGER NOT NULL DEFAULT 0,
  ApplySettingsToGrid INTEGER NOT NULL DEFAULT 0 CHECK (ApplySettingsToGrid IN (0, -1)),
  ViewOneLine INTEGER NOT NULL DEFAULT 0 CHECK (ViewOneLine IN (0, -1)),
  LabelConfiguration INTEGER NOT NULL DEFAULT 113653,
  Separator TEXT COLLATE NOCASE NOT NULL DEFAULT 'and' CHECK (length(Separator) <= 255),
  ShowChildNamesAs TEXT COLLATE NOCASE NOT NULL DEFAULT 'Family' CHECK (length(ShowChildNamesAs) <= 255)
);
CREATE UNIQUE INDEX EnvelopeSetupPartyType ON EnvelopeSetup (PartyID, EnvelopeTypeID);

-- A new label piece opens on sheet 1, which the shipped sheets must hold with an existing maker.
CREATE TABLE LabelSetup (
  LabelSetupID INTEGER PRIMARY KEY AUTOINCREMENT,
  PartyID INTEGER NOT NULL REFERENCES Parties (PartyID) ON DELETE CASCADE,
  LabelTypeID INTEGER NOT NULL,
  LabelID INTEGER NOT NULL DEFAULT 1,
  ContentJustification INTEGER NOT NULL DEFAULT 0,
  FontName TEXT COLLATE NOCASE NOT NULL DEFAULT '' CHECK (length(FontName) <= 255),
  FontSize REAL NOT NULL DEFAULT 0,
  FontBold INTEGER NOT NULL DEFAULT 0 CHECK (FontBold IN (0, -1)),
  FontItalic INTEGER NOT NULL DEFAULT 0 CHECK (FontItalic IN (0, -1)),
  FontColor INTEGER NOT NULL DEFAULT 0,
  ApplySettingsToGrid INTEGER NOT NULL DEFAULT 0 CHECK (ApplySettingsToGrid IN (0, -1)),
  ViewOneLine INTEGER NOT NULL DEFAULT 0 CHECK (ViewOneLine IN (0, -1)),
  LabelConfiguration INTEGER NOT NULL DEFAULT 113653,
  Separator TEXT COLLATE NOCASE NOT NULL DEFAULT 'and' CHECK (length(Separator) <= 255),
  ShowChildNamesAs TEXT COLLATE NOCASE NOT NULL DEFAULT 'Family' CHECK (length(ShowChildNamesAs) <= 255)
);
CREATE UNIQUE INDEX LabelSetupPartyType ON LabelSetup (PartyID, LabelTypeID);

-- A piece named by the user without a template is a Letter page, portrait, one-inch margins.
CREATE TABLE StationerySetup (
  StationeryID INTEGER PRIMARY KEY AUTOINCREMENT,
  PartyID INTEGER NOT NULL REFERENCES Parties (PartyID) ON DELETE CASCADE,
  StationeryTypeID INTEGER NOT NULL,
  TemplateID INTEGER,
  Document TEXT COLLATE NOCASE DEFAULT '',
  TopMargin REAL NOT NULL DEFAULT 1440,
  BottomMargin REAL NOT NULL DEFAULT 1440,
  LeftMargin REAL NOT NULL DEFAULT 1440,
  RightMargin REAL NOT NULL DEFAULT 1440,
  Height REAL NOT NULL DEFAULT 15840,
  Width REAL NOT NULL DEFAULT 12240,
  MultiplePerPage INTEGER NOT NULL DEFAULT 0 CHECK (MultiplePerPage IN (0, -1)),
  LabelID INTEGER,
  Orientation INTEGER NOT NULL DEFAULT 1,
  PaperSize INTEGER NOT NULL DEFAULT 1,
  PaperBin INTEGER NOT NULL DEFAULT 7,
  PrinterName TEXT COLLATE NOCASE DEFAULT '' CHECK (length(PrinterName) <= 255),
  UnitsOfMeasure INTEGER NOT NULL DEFAULT 0,
  LabelConfiguration INTEGER NOT NULL DEFAULT 15349,
  Separator TEXT COLLATE NOCASE NOT NULL DEFAULT 'and' CHECK (length(Separator) <= 255),
  ShowChildNamesAs TEXT COLLATE NOCASE NOT NULL DEFAULT 'Family' CHECK (length(ShowChildNamesAs) <= 255)
);
CREATE UNIQUE INDEX StationerySetupPartyType ON StationerySetup (PartyID, StationeryTypeID);

CREATE TABLE StationeryTemplates (
  TemplateID INTEGER PRIMARY KEY AUTOINCREMENT,
  StationeryTypeID INTEGER,
  Style TEXT COLLATE NOCASE CHECK (length(Style) <= 255),
  "Default" INTEGER NOT NULL DEFAULT 0 CHECK ("Default" IN (0, -1)),
  Document TEXT COLLATE NOCASE DEFAULT '',
  TopMargin REAL NOT NULL DEFAULT 1440,
  BottomMargin REAL NOT NULL DEFAULT 1440,
  LeftMargin REAL NOT NULL DEFAULT 1440,
  RightMargin REAL NOT NULL DEFAULT 1440,
  Height REAL NOT NULL DEFAULT 15840,
  Width REAL NOT NULL DEFAULT 12240,
  MultiplePerPage INTEGER NOT NULL DEFAULT 0 CHECK (MultiplePerPage IN (0, -1)),
  LabelID INTEGER,
  Orientation INTEGER NOT NULL DEFAULT 1,
  PaperSize INTEGER NOT NULL DEFAULT 1,
  PaperBin INTEGER NOT NULL DEFAULT 7,
  UnitsOfMeasure INTEGER NOT NULL DEFAULT 0,
  PrinterName TEXT COLLATE NOCASE DEFAULT '' CHECK (length(PrinterName) <= 255)
);
CREATE INDEX StationeryTemplatesType ON StationeryTemplates (StationeryTypeID, Style);

-- The rows of names. GuestID holds the person's id, or for a per-family row the ids of the
-- family's persons joined by ";" (the stationery merge splits it), so it is text without limit.
-- New rows are chosen for printing and not frozen.
CREATE TABLE EnvelopeText (
  EnvelopeID INTEGER REFERENCES EnvelopeSetup (EnvelopeID) ON DELETE CASCADE,
  PartyGroupID INTEGER REFERENCES PartyDetails (PartyGroupID) ON DELETE CASCADE,
  GuestID TEXT COLLATE NOCASE,
  Lookup TEXT COLLATE NOCASE CHECK (length(Lookup) <= 255),
  Label TEXT COLLATE NOCASE,
  Print INTEGER NOT NULL DEFAULT -1 CHECK (Print IN (0, -1)),
  Freeze INTEGER NOT NULL DEFAULT 0 CHECK (Freeze IN (0, -1))
);
CREATE INDEX EnvelopeTextEnvelopeID ON EnvelopeText (EnvelopeID, Lookup);
CREATE INDEX EnvelopeTextPartyGroupID ON EnvelopeText (PartyGroupID);

CREATE TABLE LabelText (
  LabelSetupID INTEGER REFERENCES LabelSetup (LabelSetupID) ON DELETE CASCADE,
  PartyGroupID INTEGER REFERENCES PartyDetails (PartyGroupID) ON DELETE CASCADE,
  GuestID TEXT COLLATE NOCASE,
  Lookup TEXT COLLATE NOCASE CHECK (length(Lookup) <= 255),
  Label TEXT COLLATE NOCASE,
  Print INTEGER NOT NULL DEFAULT -1 CHECK (Print IN (0, -1)),
  Freeze INTEGER NOT NULL DEFAULT 0 CHECK (Freeze IN (0, -1))
);
CREATE INDEX LabelTextLabelSetupID ON LabelText (LabelSetupID, Lookup);
CREATE INDEX LabelTextPartyGroupID ON LabelText (PartyGroupID);

CREATE TABLE StationeryText (
  StationeryID INTEGER REFERENCES StationerySetup (StationeryID) ON DELETE CASCADE,
  PartyGroupID INTEGER REFERENCES PartyDetails (PartyGroupID) ON DELETE CASCADE,
  GuestID TEXT COLLATE NOCASE,
  Lookup TEXT COLLATE NOCASE CHECK (length(Lookup) <= 255),
  Label TEXT COLLATE NOCASE,
  Print INTEGER NOT NULL DEFAULT -1 CHECK (Print IN (0, -1)),
  Freeze INTEGER NOT NULL DEFAULT 0 CHECK (Freeze IN (0, -1))
);
CREATE INDEX StationeryTextStationeryID ON StationeryText (StationeryID, Lookup);
CREATE INDEX StationeryTextPartyGroupID ON StationeryText (PartyGroupID);

-- A sheet added by page setup keeps these defaults for the columns it does not write.
CREATE TABLE LabelDefinitions (
  LabelID INTEGER PRIMARY KEY AUTOINCREMENT,
  ManufacturerID INTEGER,
  TentCard INTEGER NOT NULL DEFAULT 0 CHECK (TentCard IN (0, -1)),
  PartNumber TEXT COLLATE NOCASE DEFAULT '' CHECK (length(PartNumber) <= 255),
  Description TEXT COLLATE NOCASE DEFAULT '' CHECK (length(Description) <= 255),
  LabelHeight REAL,
  LabelWidth REAL,
  TopMargin REAL,
  LeftMargin REAL,
  HPitch REAL,
  VPitch REAL,
  NumberAcross INTEGER,
  NumberDown INTEGER,
  Height REAL,
  Width REAL,
  Orientation INTEGER NOT NULL DEFAULT 1,
  PrinterName TEXT COLLATE NOCASE DEFAULT '' CHECK (length(PrinterName) <= 255),
  PaperSize INTEGER NOT NULL DEFAULT 1,
  PaperBin INTEGER NOT NULL DEFAULT 7,
  UnitsOfMeasure INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX LabelDefinitionsManufacturer ON LabelDefinitions (ManufacturerID, PartNumber);

CREATE TABLE LabelManufacturers (
  ManufacturerID INTEGER PRIMARY KEY AUTOINCREMENT,
  Manufacturer TEXT COLLATE NOCASE CHECK (length(Manufacturer) <= 255)
);

-- Report catalogue ----------------------------------------------------------------------------------
--
-- The catalogue's texts hold SQL fragments and descriptions, so they have no length limit.

CREATE TABLE ReportCategories (
  ReportCategoryID INTEGER PRIMARY KEY,
  ReportCategory TEXT COLLATE NOCASE,
  SortOrder INTEGER
);

-- FormName is passed to the report library unchanged and compared there with exact case.
CREATE TABLE ReportForms (
  FormID INTEGER PRIMARY KEY,
  ReportCategoryID INTEGER,
  FormName TEXT COLLATE NOCASE,
  Description TEXT COLLATE NOCASE
);
CREATE INDEX ReportFormsCategory ON ReportForms (ReportCategoryID);

CREATE TABLE ReportParams (
  FormID INTEGER,
  SortOrder INTEGER,
  LabelName TEXT COLLATE NOCASE,
  ReportFieldName TEXT COLLATE NOCASE,
  UsePrevValue INTEGER NOT NULL DEFAULT 0,
  ValueSQL TEXT COLLATE NOCASE,
  DataType INTEGER,
  AddWildCard INTEGER NOT NULL DEFAULT 0 CHECK (AddWildCard IN (0, -1))
);
CREATE INDEX ReportParamsFormID ON ReportParams (FormID, SortOrder);

CREATE TABLE ReportSort (
  FormID INTEGER,
  SortName TEXT COLLATE NOCASE,
  SortField TEXT COLLATE NOCASE,
  DefaultOrder INTEGER
);
CREATE INDEX ReportSortFormID ON ReportSort (FormID);
