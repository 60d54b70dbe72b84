-- The stored queries of the database.

-- One row per person and party the person attends, for the party-attendance report, which pivots
-- it on PartyName. Only attending persons are listed, so a mark in the pivot means "attends" and
-- the count per person is the number of parties attended. GuestID, PartyID and EventID come
-- after the four report columns so that a report can keep two persons of the same name apart
-- and narrow the rows by party or event.
CREATE VIEW GuestPartyAttendance AS
SELECT GroupIDs.Category AS Category,
       trim(trim(coalesce(GuestNames.GFName, '') || ' ' || coalesce(GuestNames.GLName, ''))
            || ' ' || coalesce(GuestNames.GSuffix, '')) AS Name,
       Invitees.Attending AS Attending,
       Parties.PartyName AS PartyName,
       GuestNames.GuestID AS GuestID,
       Parties.PartyID AS PartyID,
       Parties.EventID AS EventID
FROM Invitees
  INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID
  INNER JOIN GroupIDs ON GroupIDs.GroupID = GuestNames.GroupID
  INNER JOIN Parties ON Parties.PartyID = Invitees.PartyID
WHERE Invitees.Attending = -1;

-- The quotes of the categories compared line by line. SQLite has no crosstab, so this is the long
-- form: one row per line of every professional's quote (worksheet type 2). The professionals
-- window selects a category's rows and turns them into one column per quote itself, named by
-- ColumnName ("2-" and the professional's name), in ColumnName order; a category without quotes
-- has no rows and gives the item column alone. Amount is the line's total with its tax and tip,
-- each rounded to the ten-thousandth like the program's money sums.
CREATE VIEW CompareVendors AS
SELECT CategoryID, VendorID, ColumnName, CompanyName, Selected, Item,
       Total
         + CASE WHEN Taxed = -1 THEN CAST(round(Total * TaxRate * 0.01) AS INTEGER) ELSE 0 END
         + CASE WHEN Tipped = -1 THEN CAST(round(Total * TipRate * 0.01) AS INTEGER) ELSE 0 END
         AS Amount
FROM (SELECT Vendors.CategoryID AS CategoryID,
             Vendors.VendorID AS VendorID,
             Vendors.WorksheetType || '-' || coalesce(Vendors.CompanyName, '') AS ColumnName,
             Vendors.CompanyName AS CompanyName,
             Vendors.Selected AS Selected,
             Items.Item AS Item,
             CAST(round(coalesce(Items.Price, 0) * coalesce(Items.Qty, 0)) AS INTEGER) AS Total,
             Items.Tax AS Taxed,
             Items.Tip AS Tipped,
             coalesce(Vendors.Tax, 0) AS TaxRate,
             coalesce(Vendors.Tip, 0) AS TipRate
      FROM Vendors INNER JOIN Items ON Items.VendorID = Vendors.VendorID
      WHERE Vendors.WorksheetType = 2);
