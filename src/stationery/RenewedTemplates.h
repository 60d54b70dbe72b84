/*
 * A generated table of shipped template documents that replaced earlier shipped ones, one entry
 * per template. Each entry pairs a template's ID with the SHA-1 hashes of the document texts it
 * formerly shipped with and with the RTF document it ships with now. A stored document whose UTF-8
 * text hashes to one of an entry's former hashes is an untouched former document. It can be
 * replaced by that entry's document, while any document the user changed hashes to none of them
 * and is left alone. The header holds data only; the comparing and replacing are done by whoever
 * reads the table.
 */
#pragma once
// Written by tools/stationerygen from the shipped templates: change them there and write this file
// again. The shipped templates whose documents an earlier build shipped otherwise: a wedding file
// that still holds the former document, unchanged, is given the one shipped now.

namespace stationery {

// One renewed template: the key to match, the fingerprints of what it used to be, and what it is
// now.
struct RenewedTemplate {
    // Compared with a stored template's ID to find the entry that applies to it.
    int templateId;
    // Entries 8 and 9 fill only the first slot and leave the other two null, so a reader must skip
    // null slots before comparing. The stored text must be encoded as UTF-8 before hashing, or an
    // untouched former document would not match.
    const char* formerSha1s[3]; // of the former documents' texts (UTF-8); some may be null
    // The full RTF text that replaces a matched former document.
    const char* document;
};

// The raw string delimiter rtf lets each document hold backslashes and quotes unescaped, and it
// ends only at the closing )rtf". In RTF, font sizes are in half-points and spacing is in twips,
// so \fs30 is 15 points and \sb1608 is 1608 twips, a little over an inch. The ORVFIELD fields are
// locked with \fldlock and carry the text shown in \fldrslt. The groups starting with \* are
// destinations that RTF readers which do not know them skip. The entries are in ascending
// templateId order.
inline constexpr RenewedTemplate RenewedTemplates[] = {
    {4, {"82e788f985ed4f123a3b58554d09ecae2e44c98f", "d928d0922e849e0a43a335a4b5bb8da1a1c06bc7", "18ddd0a407fe86e7a3d8e35c5d163441ff61b0e3"}, R"rtf({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc\sa240 {\f0\fs52\b Save the Date}\par
\pard\qc {\f0\fs30 [Bride's name] & [Groom's name]}\par
\pard\qc\sa240 {\f0\fs24\i are getting married}\par
\pard\qc {\f0\fs30 [Date]}\par
\pard\qc {\f0\fs24 [Town]}\par
\pard\qc\sb360 {\f0\fs20\i An invitation will follow}
{\*\orvcardspace}})rtf"},
    {5, {"10ee02afb1ecfffdb80c249dac16d2547527b087", "b8e2e71cbc3f3b8dc09bcc325f00db3e805bdb19", "6b03f9dd43a70c6d11edadfb365000f2ff51dad4"}, R"rtf({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc\sb168\sa240 {\f0\fs40\i Reception}\par
\pard\qc {\f0\fs24 straight after the ceremony}\par
\pard\qc\sb240 {\f0\fs26 [Place of the reception]}\par
\pard\qc {\f0\fs24 [Address]}
{\*\orvcardspace}})rtf"},
    {8, {"517a02f4fa884a91584d37049f33891491ac67e9", nullptr, nullptr}, R"rtf({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc {\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs30 <Guest's Name Here>}}}\par
\pard\qc\sb120 {\f0\fs22\i Table }{\field\fldlock{\*\fldinst ORVFIELD}{\fldrslt{\f0\fs22\i <Table#>}}}
{\*\orvfolded}{\*\orvcardspace}})rtf"},
    {9, {"e1e00627a0561f947760dd669a76a8465f56b8ea", nullptr, nullptr}, R"rtf({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc\sb8 {\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs30 <Guest's Name Here>}}}\par
\pard\qc\sb160 {\f0\fs24 Table }{\field\fldlock{\*\fldinst ORVFIELD}{\fldrslt{\f0\fs24 <Table#>}}}{\f0\fs24 , seat }{\field\fldlock{\*\fldinst ORVFIELD}{\fldrslt{\f0\fs24 <Seat#>}}}
{\*\orvcardspace}})rtf"},
    {10, {"cb54dcfbecd17181871dc2a60393aa1e70fa6b4a", "ad83842b559a3d2517aa0df5775617ad11760fdc", "e4bbcbc91e3fa81426def735179bbb2d57e53ad3"}, R"rtf({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc\sa90 {\f0\fs48\i Dinner}\par
\pard\qc\sa180 {\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs26 <Guest's Name Here>}}}\par
\pard\qc {\f0\fs22\b To start}\par
\pard\qc\sa135 {\f0\fs24 [First course]}\par
\pard\qc {\f0\fs22\b Your main course}\par
\pard\qc\sa135 {\field\fldlock{\*\fldinst ORVFIELD}{\fldrslt{\f0\fs24 <Menu Selection>}}}\par
\pard\qc {\f0\fs22\b To finish}\par
\pard\qc\sa180 {\f0\fs24 [Dessert]}\par
\pard\qc {\f0\fs20\i Table }{\field\fldlock{\*\fldinst ORVFIELD}{\fldrslt{\f0\fs20\i <Table#>}}}
{\*\orvcardspace}})rtf"},
    {11, {"bb6f9522ef8d1b05f08d7cd027a0ae85abdf7d99", "c4772ba70d7132fb3dd393fea039c712b12cf257", "6247c514c4d4fe16039d4e9e0bbb3dc74ae8138f"}, R"rtf({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\sa240 {\f0\fs26 Dear }{\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs26 <Guest's Name Here>}}}{\f0\fs26 ,}\par
\pard\sa240 {\f0\fs26 Thank you so much for [the gift]. [A line about how you will use it, or what it meant to you.]}\par
\pard\sa240 {\f0\fs26 It meant a great deal to have you with us on our day.}\par
\pard {\f0\fs26\i With love,}\par
\pard {\f0\fs26 [Bride's name] & [Groom's name]}
{\*\orvcardspace}})rtf"},
    {12, {"4746b0ec18c310565641b27c67be9939ec72c427", "1d73ef1a0944dd1923d324506f35f8477c5bb399", "289fa59325dd823607fc7a3b8fb7f8f32f752d17"}, R"rtf({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Sans;}}
{\colortbl;}
\pard\qc\sa240 {\f0\fs48\b Thank you}\par
\pard\qc\sa240 {\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs24 <Guest's Name Here>}}}\par
\pard\qc {\f0\fs24 for celebrating with us and for your kind gift.}\par
\pard\qc\sb240 {\f0\fs24\i [Bride's name] & [Groom's name]}
{\*\orvcardspace}})rtf"},
    {13, {"b4f0b70e363db09546df97a70b380b3ba57dc3ab", "83ea7ac667ba0c83ed811957c32ae993761bf921", "847be9050b4ba05322a7f25c0f4e5a7358ae8efb"}, R"rtf({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc\sa240 {\f0\fs24\i Please reply by [date]}\par
\pard\sa240 {\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs26 <Guest's Name Here>}}}\par
\pard\tx720 {\f0\fs24 ___\tab will gladly attend}\par
\pard\sa240\tx720 {\f0\fs24 ___\tab regretfully cannot attend}\par
\pard {\f0\fs24 Number of guests: ____}\par
\pard\sb120 {\f0\fs22 Meal: ___ [first choice]  ___ [second choice]  ___ [third choice]}
{\*\orvcardspace}})rtf"},
    {14, {"618f189e93184b25a2b195999e1907d540366db6", "1e270bc6f36f158b8425b758319ccd9977f4c053", "9a7734aadae972387fbe3710c2693460bb3a4960"}, R"rtf({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc\sb1608 {\f0\fs56\i Table}\par
\pard\qc {\f0\fs96 [Number or name]}
{\*\orvcardspace}})rtf"},
};

} // namespace stationery
