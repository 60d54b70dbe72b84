-- The kinds of printed pieces, and the label and card sheets with their makers.
--
-- Every new party gets one envelope piece of each envelope kind marked Default and one label piece of
-- each label kind marked Default; the other kinds are there to be picked by name. A stationery kind's
-- EventTypeID says which parties its default templates suit: 0 every party, 1 the wedding's primary
-- party, 2 the other parties (showers, rehearsal dinner and the like).

INSERT INTO EnvelopeTypes (EnvelopeTypeID, Description, "Default") VALUES
  (1, 'Invitation Envelope', -1),
  (2, 'Inner Envelope', 0),
  (3, 'Save the Date Envelope', 0),
  (4, 'Thank You Envelope', 0),
  (5, 'Announcement Envelope', 0);

INSERT INTO LabelTypes (LabelTypeID, Description, "Default") VALUES
  (1, 'Invitation Labels', -1),
  (2, 'Save the Date Labels', 0),
  (3, 'Thank You Labels', 0),
  (4, 'Announcement Labels', 0),
  (5, 'Name Badges', 0),
  (6, 'Favor Tags', 0);

INSERT INTO StationeryTypes (StationeryTypeID, Description, EventTypeID) VALUES
  (1, 'Wedding Invitations', 1),
  (2, 'Invitations', 2),
  (3, 'Save the Date Cards', 1),
  (4, 'Reception Cards', 1),
  (5, 'Ceremony Programs', 1),
  (6, 'Announcements', 1),
  (7, 'Place Cards', 0),
  (8, 'Escort Cards', 0),
  (9, 'Menu Cards', 0),
  (10, 'Thank You Notes', 0);

-- Sheet makers are generic names of our own; the sheets carry the common published layouts under
-- descriptive names. All lengths are twips (1440 to the inch, 567 to the centimetre): the letter
-- sheets are measured in inches, the A4 sheets in millimetres (UnitsOfMeasure 0 and 1).
-- Paper codes: 1 letter, 9 A4; bin 7 lets the printer choose. TentCard -1 marks the card sheets
-- that are also offered for stationery printed several to a sheet.
-- Sheet 1 is the sheet a new label piece starts on.
INSERT INTO LabelManufacturers (ManufacturerID, Manufacturer) VALUES
  (1, 'Generic'),
  (2, 'Generic A4'),
  (3, 'Office Basics');

INSERT INTO LabelDefinitions (LabelID, ManufacturerID, TentCard, PartNumber, Description,
    LabelHeight, LabelWidth, TopMargin, LeftMargin, HPitch, VPitch, NumberAcross, NumberDown,
    Height, Width, Orientation, PrinterName, PaperSize, PaperBin, UnitsOfMeasure) VALUES
  (1, 1, 0, 'ADDR-30', 'Address labels, 1" x 2-5/8", 30 per sheet',
    1440, 3780, 720, 270, 3960, 1440, 3, 10, 15840, 12240, 1, '', 1, 7, 0),
  (2, 1, 0, 'RTN-80', 'Return address labels, 1/2" x 1-3/4", 80 per sheet',
    720, 2520, 720, 405, 2970, 720, 4, 20, 15840, 12240, 1, '', 1, 7, 0),
  (3, 1, 0, 'ADDR-20', 'Address labels, 1" x 4", 20 per sheet',
    1440, 5760, 720, 225, 6030, 1440, 2, 10, 15840, 12240, 1, '', 1, 7, 0),
  (4, 1, 0, 'ADDR-14', 'Address labels, 1-1/3" x 4", 14 per sheet',
    1920, 5760, 1215, 225, 6030, 1920, 2, 7, 15840, 12240, 1, '', 1, 7, 0),
  (5, 1, 0, 'SHIP-10', 'Shipping labels, 2" x 4", 10 per sheet',
    2880, 5760, 720, 225, 6030, 2880, 2, 5, 15840, 12240, 1, '', 1, 7, 0),
  (6, 1, 0, 'SHIP-6', 'Shipping labels, 3-1/3" x 4", 6 per sheet',
    4800, 5760, 720, 225, 6030, 4800, 2, 3, 15840, 12240, 1, '', 1, 7, 0),
  (7, 1, 0, 'FULL-1', 'Full sheet label, 8-1/2" x 11", 1 per sheet',
    15840, 12240, 0, 0, 12240, 15840, 1, 1, 15840, 12240, 1, '', 1, 7, 0),

  (8, 2, 0, 'A4-21', 'Address labels, 63.5 x 38.1 mm, 21 per sheet',
    2160, 3600, 859, 408, 3744, 2160, 3, 7, 16840, 11907, 1, '', 9, 7, 1),
  (9, 2, 0, 'A4-24', 'Address labels, 63.5 x 33.9 mm, 24 per sheet',
    1922, 3600, 731, 408, 3744, 1922, 3, 8, 16840, 11907, 1, '', 9, 7, 1),
  (10, 2, 0, 'A4-14', 'Address labels, 99.1 x 38.1 mm, 14 per sheet',
    2160, 5619, 859, 264, 5761, 2160, 2, 7, 16840, 11907, 1, '', 9, 7, 1),
  (11, 2, 0, 'A4-8', 'Parcel labels, 99.1 x 67.7 mm, 8 per sheet',
    3839, 5619, 740, 264, 5761, 3839, 2, 4, 16840, 11907, 1, '', 9, 7, 1),
  (12, 2, 0, 'A4-65', 'Return address labels, 38.1 x 21.2 mm, 65 per sheet',
    1202, 2160, 607, 264, 2302, 1202, 5, 13, 16840, 11907, 1, '', 9, 7, 1),
  (13, 2, -1, 'A4-CARD-10', 'Cards, 85 x 54 mm, 10 per sheet',
    3062, 4820, 765, 850, 5386, 3062, 2, 5, 16840, 11907, 1, '', 9, 7, 1),

  (14, 3, -1, 'BADGE-8', 'Name badges, 2-1/3" x 3-3/8", 8 per sheet',
    3360, 4860, 1440, 990, 5400, 3360, 2, 4, 15840, 12240, 1, '', 1, 7, 0),
  (15, 3, -1, 'CARD-10', 'Escort cards, 2" x 3-1/2", 10 per sheet',
    2880, 5040, 720, 1080, 5040, 2880, 2, 5, 15840, 12240, 1, '', 1, 7, 0),
  (16, 3, -1, 'PLACE-4', 'Folded place cards, 3-1/2" x 2" folded (3-1/2" x 4" flat), 4 per sheet',
    5760, 5040, 1440, 1080, 5040, 5760, 2, 2, 15840, 12240, 1, '', 1, 7, 0),
  (17, 3, -1, 'POST-4', 'Postcards, 4-1/4" x 5-1/2", 4 per sheet',
    7920, 6120, 0, 0, 6120, 7920, 2, 2, 15840, 12240, 1, '', 1, 7, 0),
  (18, 3, -1, 'NOTE-2', 'Half-page cards, 5-1/2" x 8-1/2", 2 per sheet',
    7920, 12240, 0, 0, 12240, 7920, 1, 2, 15840, 12240, 1, '', 1, 7, 0);
