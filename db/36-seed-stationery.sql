-- The shipped stationery templates, one default per kind, and the two kinds they add to the paper
-- seed. Written by tools/stationerygen with the program's RTF writer: change the templates there
-- and write this file again. New parties take the default template of each kind that suits them
-- (the setup of a new party copies it).
--
-- A card printed several to a sheet names its sheet (LabelID) and is itself one card of it:
-- Height and Width are the card's, the margins 0. Lengths are twips.

INSERT INTO StationeryTypes (StationeryTypeID, Description, EventTypeID) VALUES
  (11, 'Response Cards', 1),
  (12, 'Table Cards', 0);

INSERT INTO StationeryTemplates (TemplateID, StationeryTypeID, Style, "Default", TopMargin, BottomMargin,
    LeftMargin, RightMargin, Height, Width, MultiplePerPage, LabelID, Orientation, PaperSize, PaperBin,
    UnitsOfMeasure, PrinterName, Document) VALUES
  (1, 1, 'Classic', -1, 2160, 2160, 2160, 2160, 15840, 12240, 0, NULL, 1, 1, 7, 0, '',
'{\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc\sa360 {\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs26\i <Guest''s Name Here>}}}\par
\pard\qc\sa120 {\f0\fs36 \u10086?}\par
\pard\qc\sa240 {\f0\fs26\i Together with their families}\par
\pard\qc {\f0\fs52 [Bride''s name]}\par
\pard\qc {\f0\fs26\i and}\par
\pard\qc\sa240 {\f0\fs52 [Groom''s name]}\par
\pard\qc {\f0\fs26 ask you to share the joy of their wedding}\par
\pard\qc\sb240 {\f0\fs26 [Day of the week], the [day] of [month]}\par
\pard\qc {\f0\fs26 at [time] o''clock}\par
\pard\qc\sb240 {\f0\fs26 [Place of the ceremony]}\par
\pard\qc {\f0\fs26 [Town]}\par
\pard\qc\sb480 {\f0\fs24\i Dinner and dancing afterwards}
}'),
  (2, 1, 'Modern', 0, 1440, 1440, 1440, 1440, 15840, 12240, 0, NULL, 1, 1, 7, 0, '',
'{\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Sans;}}
{\colortbl;}
\pard\sa480 {\f0\fs22 For }{\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs22\b <Guest''s Name Here>}}}\par
\pard {\f0\fs44\b WE ARE GETTING MARRIED}\par
\pard\sa360 {\f0\fs32 [Bride''s name] & [Groom''s name]}\par
\pard {\f0\fs24 When: [date], [time]}\par
\pard {\f0\fs24 Where: [place of the ceremony], [town]}\par
\pard\sb360 {\f0\fs24\i Come as you are, leave with a full heart.}
}'),
  (3, 2, 'Party', -1, 1440, 1440, 1440, 1440, 15840, 12240, 0, NULL, 1, 1, 7, 0, '',
'{\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc\sa240 {\f0\fs48\i You are invited}\par
\pard\qc\sa240 {\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs28 <Guest''s Name Here>}}}\par
\pard\qc {\f0\fs26 please join us for [the occasion]}\par
\pard\qc {\f0\fs26 in honour of [names]}\par
\pard\qc\sb240 {\f0\fs26 [Date] at [time]}\par
\pard\qc {\f0\fs26 [Place], [address]}\par
\pard\qc\sb360 {\f0\fs22\i Kindly reply to [host] by [date]}
}'),
  (4, 3, 'Save the Date', -1, 0, 0, 0, 0, 7920, 6120, -1, 17, 1, 1, 7, 0, '',
'{\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc\sa240 {\f0\fs52\b Save the Date}\par
\pard\qc {\f0\fs30 [Bride''s name] & [Groom''s name]}\par
\pard\qc\sa240 {\f0\fs24\i are getting married}\par
\pard\qc {\f0\fs30 [Date]}\par
\pard\qc {\f0\fs24 [Town]}\par
\pard\qc\sb360 {\f0\fs20\i An invitation will follow}
{\*\orvcardspace}}'),
  (5, 4, 'Reception', -1, 0, 0, 0, 0, 7920, 6120, -1, 17, 1, 1, 7, 0, '',
'{\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc\sb168\sa240 {\f0\fs40\i Reception}\par
\pard\qc {\f0\fs24 straight after the ceremony}\par
\pard\qc\sb240 {\f0\fs26 [Place of the reception]}\par
\pard\qc {\f0\fs24 [Address]}
{\*\orvcardspace}}'),
  (6, 5, 'Program', -1, 1440, 1440, 1440, 1440, 15840, 12240, 0, NULL, 1, 1, 7, 0, '',
'{\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc {\f0\fs28\i The Wedding of}\par
\pard\qc {\f0\fs48 [Bride''s name] & [Groom''s name]}\par
\pard\qc\sa480 {\f0\fs24 [Date], [place of the ceremony]}\par
\pard\qc\sa120 {\f0\fs32\b Order of the Ceremony}\par
\trowd\trgaph108\trleft0\trqc\cellx2880\cellx7920
\pard\intbl {\f0\fs24\b Prelude}\cell
\pard\intbl {\f0\fs24 [Music]}\cell
\row
\trowd\trgaph108\trleft0\trqc\cellx2880\cellx7920
\pard\intbl {\f0\fs24\b Procession}\cell
\pard\intbl {\f0\fs24 [Music]}\cell
\row
\trowd\trgaph108\trleft0\trqc\cellx2880\cellx7920
\pard\intbl {\f0\fs24\b Welcome}\cell
\pard\intbl {\f0\fs24 [Officiant]}\cell
\row
\trowd\trgaph108\trleft0\trqc\cellx2880\cellx7920
\pard\intbl {\f0\fs24\b Reading}\cell
\pard\intbl {\f0\fs24 [Reader], [text]}\cell
\row
\trowd\trgaph108\trleft0\trqc\cellx2880\cellx7920
\pard\intbl {\f0\fs24\b Vows and rings}\cell
\pard\intbl {\f0\fs24 The couple}\cell
\row
\trowd\trgaph108\trleft0\trqc\cellx2880\cellx7920
\pard\intbl {\f0\fs24\b Declaration}\cell
\pard\intbl {\f0\fs24 [Officiant]}\cell
\row
\trowd\trgaph108\trleft0\trqc\cellx2880\cellx7920
\pard\intbl {\f0\fs24\b Recession}\cell
\pard\intbl {\f0\fs24 [Music]}\cell
\row
\pard {\f0\fs24 \par}
\pard\qc\sb480\sa120 {\f0\fs32\b The Wedding Party}\par
\trowd\trgaph108\trleft0\trqc\cellx2880\cellx7920
\pard\intbl {\f0\fs24\b Maid of honour}\cell
\pard\intbl {\f0\fs24 [Name]}\cell
\row
\trowd\trgaph108\trleft0\trqc\cellx2880\cellx7920
\pard\intbl {\f0\fs24\b Best man}\cell
\pard\intbl {\f0\fs24 [Name]}\cell
\row
\trowd\trgaph108\trleft0\trqc\cellx2880\cellx7920
\pard\intbl {\f0\fs24\b Bridesmaids}\cell
\pard\intbl {\f0\fs24 [Names]}\cell
\row
\trowd\trgaph108\trleft0\trqc\cellx2880\cellx7920
\pard\intbl {\f0\fs24\b Groomsmen}\cell
\pard\intbl {\f0\fs24 [Names]}\cell
\row
\pard {\f0\fs24 \par}
\pard\qc\sb480 {\f0\fs24\i Thank you for sharing this day with us.}
}'),
  (7, 6, 'Announcement', -1, 1440, 1440, 1440, 1440, 15840, 12240, 0, NULL, 1, 1, 7, 0, '',
'{\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc\sb720 {\f0\fs28 [Parents'' names]}\par
\pard\qc\sa240 {\f0\fs24\i are happy to announce the marriage of}\par
\pard\qc {\f0\fs40 [Bride''s name]}\par
\pard\qc {\f0\fs24\i and}\par
\pard\qc\sa240 {\f0\fs40 [Groom''s name]}\par
\pard\qc {\f0\fs24 on [date] in [town]}
}'),
  (8, 7, 'Place Card', -1, 0, 0, 0, 0, 5760, 5040, -1, 16, 1, 1, 7, 0, '',
'{\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc {\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs30 <Guest''s Name Here>}}}\par
\pard\qc\sb120 {\f0\fs22\i Table }{\field\fldlock{\*\fldinst ORVFIELD}{\fldrslt{\f0\fs22\i <Table#>}}}
{\*\orvfolded}{\*\orvcardspace}}'),
  (9, 8, 'Escort Card', -1, 0, 0, 0, 0, 2880, 5040, -1, 15, 1, 1, 7, 0, '',
'{\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc\sb8 {\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs30 <Guest''s Name Here>}}}\par
\pard\qc\sb160 {\f0\fs24 Table }{\field\fldlock{\*\fldinst ORVFIELD}{\fldrslt{\f0\fs24 <Table#>}}}{\f0\fs24 , seat }{\field\fldlock{\*\fldinst ORVFIELD}{\fldrslt{\f0\fs24 <Seat#>}}}
{\*\orvcardspace}}'),
  (10, 9, 'Menu', -1, 0, 0, 0, 0, 7920, 12240, -1, 18, 1, 1, 7, 0, '',
'{\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc\sa90 {\f0\fs48\i Dinner}\par
\pard\qc\sa180 {\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs26 <Guest''s Name Here>}}}\par
\pard\qc {\f0\fs22\b To start}\par
\pard\qc\sa135 {\f0\fs24 [First course]}\par
\pard\qc {\f0\fs22\b Your main course}\par
\pard\qc\sa135 {\field\fldlock{\*\fldinst ORVFIELD}{\fldrslt{\f0\fs24 <Menu Selection>}}}\par
\pard\qc {\f0\fs22\b To finish}\par
\pard\qc\sa180 {\f0\fs24 [Dessert]}\par
\pard\qc {\f0\fs20\i Table }{\field\fldlock{\*\fldinst ORVFIELD}{\fldrslt{\f0\fs20\i <Table#>}}}
{\*\orvcardspace}}'),
  (11, 10, 'Thank You', -1, 0, 0, 0, 0, 7920, 12240, -1, 18, 1, 1, 7, 0, '',
'{\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\sa240 {\f0\fs26 Dear }{\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs26 <Guest''s Name Here>}}}{\f0\fs26 ,}\par
\pard\sa240 {\f0\fs26 Thank you so much for [the gift]. [A line about how you will use it, or what it meant to you.]}\par
\pard\sa240 {\f0\fs26 It meant a great deal to have you with us on our day.}\par
\pard {\f0\fs26\i With love,}\par
\pard {\f0\fs26 [Bride''s name] & [Groom''s name]}
{\*\orvcardspace}}'),
  (12, 10, 'Short Thanks', 0, 0, 0, 0, 0, 7920, 6120, -1, 17, 1, 1, 7, 0, '',
'{\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Sans;}}
{\colortbl;}
\pard\qc\sa240 {\f0\fs48\b Thank you}\par
\pard\qc\sa240 {\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs24 <Guest''s Name Here>}}}\par
\pard\qc {\f0\fs24 for celebrating with us and for your kind gift.}\par
\pard\qc\sb240 {\f0\fs24\i [Bride''s name] & [Groom''s name]}
{\*\orvcardspace}}'),
  (13, 11, 'Response Card', -1, 0, 0, 0, 0, 7920, 6120, -1, 17, 1, 1, 7, 0, '',
'{\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc\sa240 {\f0\fs24\i Please reply by [date]}\par
\pard\sa240 {\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs26 <Guest''s Name Here>}}}\par
\pard\tx720 {\f0\fs24 ___\tab will gladly attend}\par
\pard\sa240\tx720 {\f0\fs24 ___\tab regretfully cannot attend}\par
\pard {\f0\fs24 Number of guests: ____}\par
\pard\sb120 {\f0\fs22 Meal: ___ [first choice]  ___ [second choice]  ___ [third choice]}
{\*\orvcardspace}}'),
  (14, 12, 'Table Card', -1, 0, 0, 0, 0, 7920, 12240, -1, 18, 1, 1, 7, 0, '',
'{\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc\sb1608 {\f0\fs56\i Table}\par
\pard\qc {\f0\fs96 [Number or name]}
{\*\orvcardspace}}');
