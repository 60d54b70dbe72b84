-- The report catalogue: its categories, and one entry per report the report library prints, with
-- the entry's criteria rows and sort choices. A report joins the catalogue with the report itself.
--
-- Criteria rows: ReportFieldName is a column of the report's query and its comparison; ValueSQL
-- lists the choices ("[EVENT_ID]" stands for the open wedding) and never holds ORDER BY, since a
-- restriction by the rows above is added after it. DataType: 3 record id and text, 7 date,
-- 10 text, 11 Yes/No, 131 number.

INSERT INTO ReportCategories (ReportCategoryID, ReportCategory, SortOrder) VALUES
  (1, 'Budget', 1),
  (2, 'Checklists', 2),
  (3, 'Guests', 3),
  (4, 'Gifts', 4),
  (5, 'Wedding Professionals', 5),
  (6, 'Wedding Details', 6);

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

INSERT INTO ReportSort (FormID, SortName, SortField, DefaultOrder) VALUES
  (20, 'Date', 'CheckListItems.Date', 0),
  (20, 'Item', 'CheckListItems.Item', -1),
  (20, 'Assigned To', 'CheckListItems.AssignedTo', -1);
