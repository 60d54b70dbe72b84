-- The report catalogue: its categories, and one entry per report the report library prints, with
-- the entry's criteria rows and sort choices. A report joins the catalogue with the report itself.
--
-- Criteria rows: ReportFieldName is a column of the report's query and its comparison; ValueSQL
-- lists the choices ("[EVENT_ID]" stands for the open wedding) and never holds ORDER BY, since a
-- restriction by the rows above is added after it. DataType: 3 record id and text, 7 date,
-- 10 text, 11 Yes/No, 131 number.
--
-- FormID blocks, one per group of reports, so that reports added side by side never take the
-- same number: 10-19 budget and wedding professionals; 20-29 checklists; 30-39 guest lists,
-- RSVPs, menu selections and party statistics; 40-49 travel, hotel and tables; 50-59 registry
-- and gifts; 60-69 family and friends, wedding party, music and attendance.

INSERT INTO ReportCategories (ReportCategoryID, ReportCategory, SortOrder) VALUES
  (1, 'Budget', 1),
  (2, 'Checklists', 2),
  (3, 'Guests', 3),
  (4, 'Gifts', 4),
  (5, 'Wedding Professionals', 5),
  (6, 'Wedding Details', 6);

-- The budget and wedding-professional reports. Their lines come in a fixed order: no sorts.
-- "Budget Summary" with the wedding itself chosen prints the master budget; "Actual Worksheets"
-- narrows SPCategories first, so its criterion is a category. "Paid", "From" and "To" of the
-- payment schedule fall on each instalment's own paid mark and due date.
INSERT INTO ReportForms (FormID, ReportCategoryID, FormName, Description) VALUES
  (10, 1, 'Master Budget Summary',
   'Every expense category with its suggested budget, budget, actual cost and payments made, the balance still to pay and the amount over or under budget.'),
  (11, 1, 'Budget Summary',
   'Each expense category''s budget and actual cost worked out from its worksheet lines with tax and tip, and the amount over or under budget.'),
  (12, 1, 'Budget Worksheets',
   'The lines of each category''s budget worksheet with whether each is taxed and tipped, and the category''s sub total, tax, tip and grand total.'),
  (13, 1, 'Actual Worksheets',
   'What each category costs: the actual-cost worksheet of a category bought without professionals, the chosen professional''s estimate of the others.'),
  (14, 5, 'Wedding Pros - Estimates',
   'Each professional''s contact, delivery and payment particulars, then the lines of the quote with sub total, tax, tip and grand total.'),
  (15, 5, 'Wedding Pros - Contact Information',
   'Each professional''s contact, delivery and payment particulars, without the lines of the quote.'),
  (16, 5, 'Wedding Pros - Payment Schedule',
   'Every deposit, payment and balance of the chosen worksheets in order of due date, with whether it is paid and the grand total.'),
  (17, 5, 'Wedding Pros - Quote Comparison',
   'The worksheets of a category side by side: one row per item, one column per worksheet with the item''s cost including tax and tip, and each column''s total.');

INSERT INTO ReportParams (FormID, SortOrder, LabelName, ReportFieldName, UsePrevValue, ValueSQL, DataType, AddWildCard) VALUES
  (11, 1, 'Wedding:', 'SPCategories.EventID =', 0, 'SELECT EventID, EventName FROM Events WHERE EventID = [EVENT_ID]', 3, -1),
  (11, 2, 'Category:', 'SPCategories.CategoryID =', 1, 'SELECT CategoryID, Category FROM SPCategories WHERE EventID = [EVENT_ID]', 3, -1),
  (11, 3, 'Requires Professionals:', 'SPCategories.VendorRequired =', 0, 'SELECT ''Yes'' UNION SELECT ''No''', 11, -1),
  (12, 1, 'Category:', 'SPCategories.CategoryID =', 0, 'SELECT CategoryID, Category FROM SPCategories WHERE EventID = [EVENT_ID]', 3, -1),
  (13, 1, 'Category:', 'SPCategories.CategoryID =', 0, 'SELECT CategoryID, Category FROM SPCategories WHERE EventID = [EVENT_ID]', 3, -1),
  (14, 1, 'Category:', 'SPCategories.CategoryID =', 0,
   'SELECT CategoryID, Category FROM SPCategories WHERE EventID = [EVENT_ID] AND VendorRequired = -1', 3, -1),
  (14, 2, 'Professional:', 'Vendors.VendorID =', 1,
   'SELECT Vendors.VendorID, Vendors.CompanyName FROM SPCategories INNER JOIN Vendors ON SPCategories.CategoryID = Vendors.CategoryID WHERE SPCategories.EventID = [EVENT_ID] AND Vendors.WorksheetType = 2', 3, -1),
  (14, 3, 'Chosen:', 'Vendors.Selected =', 0, 'SELECT ''Yes'' UNION SELECT ''No''', 11, -1),
  (15, 1, 'Category:', 'SPCategories.CategoryID =', 0,
   'SELECT CategoryID, Category FROM SPCategories WHERE EventID = [EVENT_ID] AND VendorRequired = -1', 3, -1),
  (15, 2, 'Professional:', 'Vendors.VendorID =', 1,
   'SELECT Vendors.VendorID, Vendors.CompanyName FROM SPCategories INNER JOIN Vendors ON SPCategories.CategoryID = Vendors.CategoryID WHERE SPCategories.EventID = [EVENT_ID] AND Vendors.WorksheetType = 2', 3, -1),
  (16, 1, 'Professional:', 'Vendors.CompanyName =', 0,
   'SELECT DISTINCT Vendors.CompanyName FROM SPCategories INNER JOIN Vendors ON SPCategories.CategoryID = Vendors.CategoryID WHERE SPCategories.EventID = [EVENT_ID] AND Vendors.Selected = -1 AND Vendors.CompanyName <> ''''', 10, -1),
  (16, 2, 'Paid:', 'Paid =', 0, 'SELECT ''Yes'' UNION SELECT ''No''', 11, -1),
  (16, 3, 'Due From:', 'From >=', 0, NULL, 7, 0),
  (16, 4, 'Due To:', 'To <=', 0, NULL, 7, 0),
  (17, 1, 'Category:', 'Vendors.CategoryID =', 0, 'SELECT CategoryID, Category FROM SPCategories WHERE EventID = [EVENT_ID]', 3, -1);

INSERT INTO ReportForms (FormID, ReportCategoryID, FormName, Description) VALUES
  (20, 2, 'Checklist - Tabular',
   'Every task of the wedding''s checklists in date order, with its time, whom it is assigned to and whether it is done.');

INSERT INTO ReportParams (FormID, SortOrder, LabelName, ReportFieldName, UsePrevValue, ValueSQL, DataType, AddWildCard) VALUES
  (20, 1, 'Checklist:', 'CheckLists.CheckListID =', 0,
   'SELECT CheckListID, CheckListName FROM CheckLists WHERE EventID = [EVENT_ID]', 3, -1),
  (20, 2, 'Assigned To:', 'CheckListItems.AssignedTo =', 1,
   'SELECT DISTINCT CheckListItems.AssignedTo FROM CheckLists, CheckListItems WHERE CheckLists.CheckListID = CheckListItems.CheckListID AND CheckLists.EventID = [EVENT_ID] AND CheckListItems.AssignedTo <> ''''', 10, -1),
  (20, 3, 'Done:', 'CheckListItems.Done =', 0, 'SELECT ''Yes'' UNION SELECT ''No''', 11, -1),
  (20, 4, 'Tasks From:', 'CheckListItems.Date >=', 0, NULL, 7, 0);
-- The tabular checklist always lists tasks by date and time: it offers no sort.

-- The guest reports. A party criterion narrows each to one party; the category list below it
-- offers the categories of the families invited to the party shown above.
INSERT INTO ReportForms (FormID, ReportCategoryID, FormName, Description) VALUES
  (30, 3, 'Guest List - with notes',
   'The families invited to each party, with their names, how many of them are invited, their phone numbers, e-mail, category and notes.'),
  (31, 3, 'Guest List - without notes',
   'The families invited to each party, with their names, how many of them are invited, their phone numbers, e-mail and category.'),
  (32, 3, 'RSVPs - One-line',
   'One line per invited family and party: whether it has answered, how many attend, its RSVP note and category.'),
  (33, 3, 'RSVPs - Detailed',
   'Per invited family and party its answer, RSVP note and category, then each invited member with whether he or she attends.'),
  (34, 3, 'Guest Menu Selections',
   'The meal each attending guest has chosen, party by party, with a count of each meal.'),
  (35, 3, 'Party Statistics',
   'Per party: invitations sent, answers received, invited and attending guests by category, meals chosen and head counts.');

INSERT INTO ReportParams (FormID, SortOrder, LabelName, ReportFieldName, UsePrevValue, ValueSQL, DataType, AddWildCard) VALUES
  (30, 1, 'Party:', 'Parties.PartyID =', 0,
   'SELECT PartyID, PartyName FROM Parties WHERE EventID = [EVENT_ID]', 3, -1),
  (30, 2, 'Category:', 'GroupIDs.Category =', 1,
   'SELECT DISTINCT GroupIDs.Category FROM Parties INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID INNER JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID WHERE Parties.EventID = [EVENT_ID] AND GroupIDs.Category <> ''''', 10, -1),
  (31, 1, 'Party:', 'Parties.PartyID =', 0,
   'SELECT PartyID, PartyName FROM Parties WHERE EventID = [EVENT_ID]', 3, -1),
  (31, 2, 'Category:', 'GroupIDs.Category =', 1,
   'SELECT DISTINCT GroupIDs.Category FROM Parties INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID INNER JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID WHERE Parties.EventID = [EVENT_ID] AND GroupIDs.Category <> ''''', 10, -1),
  (32, 1, 'Party:', 'Parties.PartyID =', 0,
   'SELECT PartyID, PartyName FROM Parties WHERE EventID = [EVENT_ID]', 3, -1),
  (32, 2, 'Category:', 'GroupIDs.Category =', 1,
   'SELECT DISTINCT GroupIDs.Category FROM Parties INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID INNER JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID WHERE Parties.EventID = [EVENT_ID] AND GroupIDs.Category <> ''''', 10, -1),
  (32, 3, 'RSVP Received:', 'PartyDetails.RSVPd =', 0, 'SELECT ''Yes'' UNION SELECT ''No''', 11, -1),
  (33, 1, 'Party:', 'Parties.PartyID =', 0,
   'SELECT PartyID, PartyName FROM Parties WHERE EventID = [EVENT_ID]', 3, -1),
  (33, 2, 'Category:', 'GroupIDs.Category =', 1,
   'SELECT DISTINCT GroupIDs.Category FROM Parties INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID INNER JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID WHERE Parties.EventID = [EVENT_ID] AND GroupIDs.Category <> ''''', 10, -1),
  (33, 3, 'RSVP Received:', 'PartyDetails.RSVPd =', 0, 'SELECT ''Yes'' UNION SELECT ''No''', 11, -1),
  (34, 1, 'Party:', 'Parties.PartyID =', 0,
   'SELECT PartyID, PartyName FROM Parties WHERE EventID = [EVENT_ID]', 3, -1),
  (35, 1, 'Party:', 'Parties.PartyID =', 0,
   'SELECT PartyID, PartyName FROM Parties WHERE EventID = [EVENT_ID]', 3, -1);

-- Each party's families come together whatever the sort; the sort orders them within the party.
INSERT INTO ReportSort (FormID, SortName, SortField, DefaultOrder) VALUES
  (30, 'Last Name', 'GuestNames.GLName', 0),
  (30, 'Formal Name', 'PartyDetails.FormalLabel', -1),
  (30, 'Casual Names', 'PartyDetails.CasualLabel', -1),
  (30, 'Category', 'GroupIDs.Category', -1),
  (31, 'Last Name', 'GuestNames.GLName', 0),
  (31, 'Formal Name', 'PartyDetails.FormalLabel', -1),
  (31, 'Casual Names', 'PartyDetails.CasualLabel', -1),
  (31, 'Category', 'GroupIDs.Category', -1),
  (33, 'Last Name', 'GuestNames.GLName', 0),
  (33, 'First Name', 'GuestNames.GFName', -1),
  (33, 'Category', 'GroupIDs.Category', -1),
  (33, 'RSVP Received', 'PartyDetails.RSVPd', -1);

-- Travel, hotel and tables. A party criterion narrows each to one party; the table reports list
-- their guests in a fixed order (table and seat, or last name) and take no sort, the others sort
-- each party's families.
INSERT INTO ReportForms (FormID, ReportCategoryID, FormName, Description) VALUES
  (42, 3, 'Guest Arrival Information',
   'The families arriving for each party: how many of them attend, when, where and by which carrier they arrive, their hotel and whether they want a pickup.'),
  (43, 3, 'Guest Departure Information',
   'The families departing after each party: how many of them attend, when, where and by which carrier they leave, their hotel and whether they want a drop-off.'),
  (44, 3, 'Guest Hotel Information',
   'The families staying at each hotel for each party: how many of them attend, their check-in and check-out dates, their rooms and RSVP notes.'),
  (40, 3, 'Table Assignments By Table',
   'Each party''s tables with the attending guests in seat order and their meal choices, the empty tables, and the guests not yet seated.'),
  (41, 3, 'Table Assignments By Guest',
   'Each party''s attending guests by last name, with their table, seat and meal choice.'),
  (45, 3, 'Guest Travel Summary',
   'Per party, each attending family that arrives or checks in: its arrival, lodging with the rooms booked, departure and whether it wants a pickup or a drop-off.');

INSERT INTO ReportParams (FormID, SortOrder, LabelName, ReportFieldName, UsePrevValue, ValueSQL, DataType, AddWildCard) VALUES
  (40, 1, 'Party:', 'Parties.PartyID =', 0,
   'SELECT PartyID, PartyName FROM Parties WHERE EventID = [EVENT_ID]', 3, -1),
  (41, 1, 'Party:', 'Parties.PartyID =', 0,
   'SELECT PartyID, PartyName FROM Parties WHERE EventID = [EVENT_ID]', 3, -1),
  (42, 1, 'Party:', 'Parties.PartyID =', 0,
   'SELECT PartyID, PartyName FROM Parties WHERE EventID = [EVENT_ID]', 3, -1),
  (43, 1, 'Party:', 'Parties.PartyID =', 0,
   'SELECT PartyID, PartyName FROM Parties WHERE EventID = [EVENT_ID]', 3, -1),
  (44, 1, 'Party:', 'Parties.PartyID =', 0,
   'SELECT PartyID, PartyName FROM Parties WHERE EventID = [EVENT_ID]', 3, -1),
  (45, 1, 'Party:', 'Parties.PartyID =', 0,
   'SELECT PartyID, PartyName FROM Parties WHERE EventID = [EVENT_ID]', 3, -1);

INSERT INTO ReportSort (FormID, SortName, SortField, DefaultOrder) VALUES
  (42, 'Last Name', 'GuestNames.GLName', 0),
  (42, 'Arrival', 'PartyDetails.ADate', -1),
  (42, 'Hotel', 'PartyDetails.Hotel', -1),
  (43, 'Last Name', 'GuestNames.GLName', 0),
  (43, 'Departure', 'PartyDetails.DDate', -1),
  (43, 'Hotel', 'PartyDetails.Hotel', -1),
  (44, 'Last Name', 'GuestNames.GLName', 0),
  (44, 'Check-in Date', 'PartyDetails.CheckInDate', -1);

-- The registry and gift reports. The registry belongs to the whole database, not to one wedding;
-- its reports and "Gifts by Guests" print in a fixed order: no sorts.
INSERT INTO ReportForms (FormID, ReportCategoryID, FormName, Description) VALUES
  (50, 4, 'Gift Registry by Category',
   'Every registry item under its category, with its manufacturer, description, quantities registered and received, unit cost and store.'),
  (51, 4, 'Gift Registry by Store',
   'The registry items of each store on a page of their own, under the store''s address and contacts, grouped by category.'),
  (52, 4, 'Gifts by Party',
   'Party by party, every invited family with its gift description, other gifts, monetary gift, whether the gift was received and thanked for, and the party''s monetary total.'),
  (53, 4, 'Gifts by Store',
   'The gift descriptions of the invited families, store by store, with the family''s names and the party.'),
  (54, 4, 'Gifts by Guests',
   'Family by family, each party with the gift and money given there, the family''s other gifts and its monetary total.');

INSERT INTO ReportParams (FormID, SortOrder, LabelName, ReportFieldName, UsePrevValue, ValueSQL, DataType, AddWildCard) VALUES
  (50, 1, 'Category:', 'RegistryCategories.CategoryID =', 0, 'SELECT CategoryID, Category FROM RegistryCategories', 3, -1),
  (50, 2, 'Store:', 'Stores.StoreID =', 0, 'SELECT StoreID, Store FROM Stores', 3, -1),
  (51, 1, 'Store:', 'Stores.StoreID =', 0, 'SELECT StoreID, Store FROM Stores', 3, -1),
  (51, 2, 'Category:', 'RegistryCategories.CategoryID =', 0, 'SELECT CategoryID, Category FROM RegistryCategories', 3, -1),
  (52, 1, 'Party:', 'Parties.PartyID =', 0,
   'SELECT PartyID, PartyName FROM Parties WHERE EventID = [EVENT_ID]', 3, -1),
  (52, 2, 'Category:', 'GroupIDs.Category =', 1,
   'SELECT DISTINCT GroupIDs.Category FROM Parties INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID INNER JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID WHERE Parties.EventID = [EVENT_ID] AND GroupIDs.Category <> ''''', 10, -1),
  (52, 3, 'Gift Received:', 'PartyDetails.GReceived =', 0, 'SELECT ''Yes'' UNION SELECT ''No''', 11, -1),
  (52, 4, 'Thank You Sent:', 'PartyDetails.GThankYou =', 0, 'SELECT ''Yes'' UNION SELECT ''No''', 11, -1),
  (53, 1, 'Party:', 'Parties.PartyID =', 0,
   'SELECT PartyID, PartyName FROM Parties WHERE EventID = [EVENT_ID]', 3, -1),
  (53, 2, 'Category:', 'GroupIDs.Category =', 1,
   'SELECT DISTINCT GroupIDs.Category FROM Parties INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID INNER JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID WHERE Parties.EventID = [EVENT_ID] AND GroupIDs.Category <> ''''', 10, -1),
  (53, 3, 'Gift Received:', 'PartyDetails.GReceived =', 0, 'SELECT ''Yes'' UNION SELECT ''No''', 11, -1);

-- Within a store, whatever the sort, the store comes first.
INSERT INTO ReportSort (FormID, SortName, SortField, DefaultOrder) VALUES
  (53, 'Party', 'Parties.PartyName', 0),
  (53, 'Last Name', 'GuestNames.GLName', -1),
  (53, 'Formal Name', 'PartyDetails.FormalLabel', -1),
  (53, 'Gift Description', 'PartyDetails.GDescription', -1);

-- Family and friends, the wedding party, music and attendance. Families and roles belong to the
-- whole database; the directory, the wedding party and the music programme print in a fixed
-- order: no sorts. The wedding party takes no criteria.
INSERT INTO ReportForms (FormID, ReportCategoryID, FormName, Description) VALUES
  (60, 3, 'Family And Friends',
   'An address book of every family: names and address, phone, fax, mobile and work numbers, e-mail and category, by last name in two columns.'),
  (61, 6, 'Wedding Party',
   'The people holding a role in the wedding, the bride''s side on the left and the groom''s on the right, with their addresses, phones and e-mail.'),
  (62, 6, 'Music Selections',
   'The music programme of each party: order, time, event, song and performer, under the party''s host, place, date and notes.'),
  (63, 3, 'Guest Party Attendance',
   'One line per attending guest with the number of parties he or she attends and a tick under each of them.');

INSERT INTO ReportParams (FormID, SortOrder, LabelName, ReportFieldName, UsePrevValue, ValueSQL, DataType, AddWildCard) VALUES
  (60, 1, 'Category:', 'GroupIDs.Category =', 0,
   'SELECT DISTINCT Category FROM GroupIDs WHERE Category <> ''''', 10, -1),
  (62, 1, 'Party:', 'Parties.PartyID =', 0,
   'SELECT PartyID, PartyName FROM Parties WHERE EventID = [EVENT_ID]', 3, -1),
  (63, 1, 'Party:', 'Parties.PartyID =', 0,
   'SELECT PartyID, PartyName FROM Parties WHERE EventID = [EVENT_ID]', 3, -1),
  (63, 2, 'Category:', 'GroupIDs.Category =', 0,
   'SELECT DISTINCT Category FROM GroupIDs WHERE Category <> ''''', 10, -1);
