#pragma once
// Written by tools/stationerygen from the shipped templates: change them there and write this file
// again. The shipped templates whose documents an earlier build shipped otherwise: a wedding file
// that still holds the former document, unchanged, is given the one shipped now.

namespace stationery {

struct RenewedTemplate {
    int templateId;
    const char* formerSha1s[3]; // of the former documents' texts (UTF-8); some may be null
    const char* document;
};

inline constexpr RenewedTemplate RenewedTemplates[] = {
    {4, {"82e788f985ed4f123a3b58554d09ecae2e44c98f", "d928d0922e849e0a43a335a4b5bb8da1a1c06bc7", nullptr}, R"rtf({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc\li432\ri432\sb792\sa240 {\f0\fs52\b Save the Date}\par
\pard\qc\li432\ri432 {\f0\fs30 [Bride's name] & [Groom's name]}\par
\pard\qc\li432\ri432\sa240 {\f0\fs24\i are getting married}\par
\pard\qc\li432\ri432 {\f0\fs30 [Date]}\par
\pard\qc\li432\ri432 {\f0\fs24 [Town]}\par
\pard\qc\li432\ri432\sb360\sa432 {\f0\fs20\i An invitation will follow}
})rtf"},
    {5, {"10ee02afb1ecfffdb80c249dac16d2547527b087", "b8e2e71cbc3f3b8dc09bcc325f00db3e805bdb19", nullptr}, R"rtf({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc\li432\ri432\sb960\sa240 {\f0\fs40\i Reception}\par
\pard\qc\li432\ri432 {\f0\fs24 straight after the ceremony}\par
\pard\qc\li432\ri432\sb240 {\f0\fs26 [Place of the reception]}\par
\pard\qc\li432\ri432\sa432 {\f0\fs24 [Address]}
})rtf"},
    {10, {"cb54dcfbecd17181871dc2a60393aa1e70fa6b4a", "ad83842b559a3d2517aa0df5775617ad11760fdc", "e4bbcbc91e3fa81426def735179bbb2d57e53ad3"}, R"rtf({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc\li432\ri432\sb792\sa90 {\f0\fs48\i Dinner}\par
\pard\qc\li432\ri432\sa180 {\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs26 <Guest's Name Here>}}}\par
\pard\qc\li432\ri432 {\f0\fs22\b To start}\par
\pard\qc\li432\ri432\sa135 {\f0\fs24 [First course]}\par
\pard\qc\li432\ri432 {\f0\fs22\b Your main course}\par
\pard\qc\li432\ri432\sa135 {\field\fldlock{\*\fldinst ORVFIELD}{\fldrslt{\f0\fs24 <Menu Selection>}}}\par
\pard\qc\li432\ri432 {\f0\fs22\b To finish}\par
\pard\qc\li432\ri432\sa180 {\f0\fs24 [Dessert]}\par
\pard\qc\li432\ri432\sa432 {\f0\fs20\i Table }{\field\fldlock{\*\fldinst ORVFIELD}{\fldrslt{\f0\fs20\i <Table#>}}}
})rtf"},
    {11, {"bb6f9522ef8d1b05f08d7cd027a0ae85abdf7d99", "c4772ba70d7132fb3dd393fea039c712b12cf257", nullptr}, R"rtf({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\li432\ri432\sb792\sa240 {\f0\fs26 Dear }{\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs26 <Guest's Name Here>}}}{\f0\fs26 ,}\par
\pard\li432\ri432\sa240 {\f0\fs26 Thank you so much for [the gift]. [A line about how you will use it, or what it meant to you.]}\par
\pard\li432\ri432\sa240 {\f0\fs26 It meant a great deal to have you with us on our day.}\par
\pard\li432\ri432 {\f0\fs26\i With love,}\par
\pard\li432\ri432\sa432 {\f0\fs26 [Bride's name] & [Groom's name]}
})rtf"},
    {12, {"4746b0ec18c310565641b27c67be9939ec72c427", "1d73ef1a0944dd1923d324506f35f8477c5bb399", nullptr}, R"rtf({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Sans;}}
{\colortbl;}
\pard\qc\li432\ri432\sb792\sa240 {\f0\fs48\b Thank you}\par
\pard\qc\li432\ri432\sa240 {\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs24 <Guest's Name Here>}}}\par
\pard\qc\li432\ri432 {\f0\fs24 for celebrating with us and for your kind gift.}\par
\pard\qc\li432\ri432\sb240\sa432 {\f0\fs24\i [Bride's name] & [Groom's name]}
})rtf"},
    {13, {"b4f0b70e363db09546df97a70b380b3ba57dc3ab", "83ea7ac667ba0c83ed811957c32ae993761bf921", nullptr}, R"rtf({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc\li432\ri432\sb792\sa240 {\f0\fs24\i Please reply by [date]}\par
\pard\li432\ri432\sa240 {\field\fldlock{\*\fldinst ORVFIELD \\d "3c47756573742773204e616d6520486572653e"}{\fldrslt{\f0\fs26 <Guest's Name Here>}}}\par
\pard\li432\ri432\tx1152 {\f0\fs24 ___\tab will gladly attend}\par
\pard\li432\ri432\sa240\tx1152 {\f0\fs24 ___\tab regretfully cannot attend}\par
\pard\li432\ri432 {\f0\fs24 Number of guests: ____}\par
\pard\li432\ri432\sb120\sa432 {\f0\fs22 Meal: ___ [first choice]  ___ [second choice]  ___ [third choice]}
})rtf"},
    {14, {"618f189e93184b25a2b195999e1907d540366db6", "1e270bc6f36f158b8425b758319ccd9977f4c053", nullptr}, R"rtf({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil\fcharset0 DejaVu Serif;}}
{\colortbl;}
\pard\qc\li432\ri432\sb2400 {\f0\fs56\i Table}\par
\pard\qc\li432\ri432\sa432 {\f0\fs96 [Number or name]}
})rtf"},
};

} // namespace stationery
