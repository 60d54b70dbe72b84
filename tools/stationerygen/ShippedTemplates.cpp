/*
 * Builds the rows of stationery templates, each pairing a kind and a style name with a rich-text
 * document. Each document comes from a chain of TemplateCard calls in its own function.
 * shippedTemplates wraps every document in a row, and onSheet moves each card-sized piece onto a
 * fixed sheet, clearing the margins and wrapping the document so the card holds its inner space.
 * The Classic invitation gets explicit margins in their place. shippedKinds and formerDocuments
 * return fixed lists alongside the templates.
 */
#include "stationerygen/ShippedTemplates.h"

#include "stationerygen/TemplateCard.h"
#include "rtf/CarriedCardSpace.h"
#include "rtf/FoldedCard.h"

using rtf::Placeholder;

namespace stationerygen {

namespace {

// Every card names one of these two families when its TemplateCard is made.
const QString Serif = QStringLiteral("DejaVu Serif");
const QString Sans = QStringLiteral("DejaVu Sans");
constexpr Qt::Alignment Centre = Qt::AlignHCenter;
constexpr Qt::Alignment Left = Qt::AlignLeft;
// A card's first words stand below its inner top space (0.55 in., 39.6 pt) by their own space
// before: the cards' words print where they did when their paragraphs carried that space.

// The kinds of the shipped paper seed, by id.
enum Kind {
    // The ids the rows carry as their kind; shippedTemplates lists its rows in this order.
    WeddingInvitations = 1,
    Invitations = 2,
    SaveTheDate = 3,
    ReceptionCards = 4,
    CeremonyPrograms = 5,
    Announcements = 6,
    PlaceCards = 7,
    EscortCards = 8,
    MenuCards = 9,
    ThankYouNotes = 10,
    ResponseCards = 11,
    TableCards = 12,
};

// The card sheets of the shipped paper seed.
struct Sheet {
    // onSheet copies a sheet's label id and size into a row; height comes before width, so the
    // escort and half-page sheets are wider than tall, while the place card and postcard sheets
    // are taller than wide.
    int labelId;
    int height;
    int width;
};
constexpr Sheet EscortSheet{15, 2880, 5040};
constexpr Sheet PlaceCardSheet{16, 5760, 5040};
constexpr Sheet PostcardSheet{17, 7920, 6120};
constexpr Sheet HalfPageSheet{18, 7920, 12240};

// Takes the row by value and returns the changed copy: the sheet's label and size replace the
// row's, all four margins become 0, and the document is trimmed before rtf::withCardSpaceHeld
// wraps it, so whitespace at either end is dropped before the wrap.
ShippedTemplate onSheet(ShippedTemplate row, const Sheet& sheet)
{
    row.labelId = sheet.labelId;
    row.height = sheet.height;
    row.width = sheet.width;
    row.topMargin = row.bottomMargin = row.leftMargin = row.rightMargin = 0;
    // The card holds its inner space: its paragraphs' space is their own.
    row.document = rtf::withCardSpaceHeld(row.document.trimmed());
    return row;
}

// The calls chain on one TemplateCard: each paragraph call opens a new paragraph, the text and
// field calls after it add to that paragraph, and storedText ends the chain with the document
// string the row keeps.
QString classicInvitation()
{
    return TemplateCard(Serif)
        .paragraph(Centre, 0, 18).field(Placeholder::GuestName, 13, Style::Italic)
        .paragraph(Centre, 0, 6).text(QString(QChar(0x2766)), 18)
        .paragraph(Centre, 0, 12).text(QStringLiteral("Together with their families"), 13, Style::Italic)
        .paragraph(Centre).text(QStringLiteral("[Bride's name]"), 26)
        .paragraph(Centre).text(QStringLiteral("and"), 13, Style::Italic)
        .paragraph(Centre, 0, 12).text(QStringLiteral("[Groom's name]"), 26)
        .paragraph(Centre).text(QStringLiteral("ask you to share the joy of their wedding"), 13)
        .paragraph(Centre, 12).text(QStringLiteral("[Day of the week], the [day] of [month]"), 13)
        .paragraph(Centre).text(QStringLiteral("at [time] o'clock"), 13)
        .paragraph(Centre, 12).text(QStringLiteral("[Place of the ceremony]"), 13)
        .paragraph(Centre).text(QStringLiteral("[Town]"), 13)
        .paragraph(Centre, 24).text(QStringLiteral("Dinner and dancing afterwards"), 12, Style::Italic)
        .storedText();
}

// Left-aligned in the sans family, with the guest's name as a field following the literal text
// "For ".
QString modernInvitation()
{
    return TemplateCard(Sans)
        .paragraph(Left, 0, 24).text(QStringLiteral("For "), 11).field(Placeholder::GuestName, 11, Style::Bold)
        .paragraph(Left).text(QStringLiteral("WE ARE GETTING MARRIED"), 22, Style::Bold)
        .paragraph(Left, 0, 18).text(QStringLiteral("[Bride's name] & [Groom's name]"), 16)
        .paragraph(Left).text(QStringLiteral("When: [date], [time]"), 12)
        .paragraph(Left).text(QStringLiteral("Where: [place of the ceremony], [town]"), 12)
        .paragraph(Left, 18).text(QStringLiteral("Come as you are, leave with a full heart."), 12, Style::Italic)
        .storedText();
}

// The bracketed words are plain text for the user to replace, unlike the field calls, which place
// placeholders that are filled for each guest.
QString partyInvitation()
{
    return TemplateCard(Serif)
        .paragraph(Centre, 0, 12).text(QStringLiteral("You are invited"), 24, Style::Italic)
        .paragraph(Centre, 0, 12).field(Placeholder::GuestName, 14)
        .paragraph(Centre).text(QStringLiteral("please join us for [the occasion]"), 13)
        .paragraph(Centre).text(QStringLiteral("in honour of [names]"), 13)
        .paragraph(Centre, 12).text(QStringLiteral("[Date] at [time]"), 13)
        .paragraph(Centre).text(QStringLiteral("[Place], [address]"), 13)
        .paragraph(Centre, 18).text(QStringLiteral("Kindly reply to [host] by [date]"), 11, Style::Italic)
        .storedText();
}

// Holds no field, so every card prints the same words.
QString saveTheDate()
{
    return TemplateCard(Serif)
        .paragraph(Centre, 0, 12).text(QStringLiteral("Save the Date"), 26, Style::Bold)
        .paragraph(Centre).text(QStringLiteral("[Bride's name] & [Groom's name]"), 15)
        .paragraph(Centre, 0, 12).text(QStringLiteral("are getting married"), 12, Style::Italic)
        .paragraph(Centre).text(QStringLiteral("[Date]"), 15)
        .paragraph(Centre).text(QStringLiteral("[Town]"), 12)
        .paragraph(Centre, 18).text(QStringLiteral("An invitation will follow"), 10, Style::Italic)
        .storedText();
}

// No field either; the row puts it on the postcard sheet.
QString receptionCard()
{
    return TemplateCard(Serif)
        .paragraph(Centre, 8.4, 12).text(QStringLiteral("Reception"), 20, Style::Italic)
        .paragraph(Centre).text(QStringLiteral("straight after the ceremony"), 12)
        .paragraph(Centre, 12).text(QStringLiteral("[Place of the reception]"), 13)
        .paragraph(Centre).text(QStringLiteral("[Address]"), 12)
        .storedText();
}

// Two two-column tables, each given the column widths 144 and 252 (396 in all) and the same
// trailing arguments; each row pairs a part of the day with its bracketed text.
QString ceremonyProgram()
{
    return TemplateCard(Serif)
        .paragraph(Centre).text(QStringLiteral("The Wedding of"), 14, Style::Italic)
        .paragraph(Centre).text(QStringLiteral("[Bride's name] & [Groom's name]"), 24)
        .paragraph(Centre, 0, 24).text(QStringLiteral("[Date], [place of the ceremony]"), 12)
        .paragraph(Centre, 0, 6).text(QStringLiteral("Order of the Ceremony"), 16, Style::Bold)
        .table({{QStringLiteral("Prelude"), QStringLiteral("[Music]")},
                {QStringLiteral("Procession"), QStringLiteral("[Music]")},
                {QStringLiteral("Welcome"), QStringLiteral("[Officiant]")},
                {QStringLiteral("Reading"), QStringLiteral("[Reader], [text]")},
                {QStringLiteral("Vows and rings"), QStringLiteral("The couple")},
                {QStringLiteral("Declaration"), QStringLiteral("[Officiant]")},
                {QStringLiteral("Recession"), QStringLiteral("[Music]")}},
               {144, 252}, 12, false)
        .paragraph(Centre, 24, 6).text(QStringLiteral("The Wedding Party"), 16, Style::Bold)
        .table({{QStringLiteral("Maid of honour"), QStringLiteral("[Name]")},
                {QStringLiteral("Best man"), QStringLiteral("[Name]")},
                {QStringLiteral("Bridesmaids"), QStringLiteral("[Names]")},
                {QStringLiteral("Groomsmen"), QStringLiteral("[Names]")}},
               {144, 252}, 12, false)
        .paragraph(Centre, 24).text(QStringLiteral("Thank you for sharing this day with us."), 12, Style::Italic)
        .storedText();
}

// Not put on a sheet, so it keeps the row's default size and margins.
QString announcement()
{
    return TemplateCard(Serif)
        .paragraph(Centre, 36).text(QStringLiteral("[Parents' names]"), 14)
        .paragraph(Centre, 0, 12).text(QStringLiteral("are happy to announce the marriage of"), 12, Style::Italic)
        .paragraph(Centre).text(QStringLiteral("[Bride's name]"), 20)
        .paragraph(Centre).text(QStringLiteral("and"), 12, Style::Italic)
        .paragraph(Centre, 0, 12).text(QStringLiteral("[Groom's name]"), 20)
        .paragraph(Centre).text(QStringLiteral("on [date] in [town]"), 12)
        .storedText();
}

// The built text passes through rtf::withFold before onSheet wraps it, so the fold wrapping lies
// inside the card-space wrapping.
QString placeCard()
{
    // The card folds in the middle: its layout centres the name on the lower half, which faces the
    // guest. Small enough that a line of a couple's or a family's name fits across the card.
    return rtf::withFold(TemplateCard(Serif)
        .paragraph(Centre).field(Placeholder::GuestName, 15)
        .paragraph(Centre, 6).text(QStringLiteral("Table "), 11, Style::Italic).field(Placeholder::TableName, 11, Style::Italic)
        .storedText());
}

// Three fields on one card: the guest's name in one paragraph, then the table name and seat number
// in the next, joined by literal text, as in "Table " table ", seat " seat.
QString escortCard()
{
    return TemplateCard(Serif)
        .paragraph(Centre, 0.4).field(Placeholder::GuestName, 15)
        .paragraph(Centre, 8).text(QStringLiteral("Table "), 12).field(Placeholder::TableName, 12)
        .text(QStringLiteral(", seat "), 12).field(Placeholder::SeatNumber, 12)
        .storedText();
}

// The fractional spacings are three quarters of whole ones: 4.5 of 6, 6.75 of 9 and 9 of 12.
QString menuCard()
{
    // Its courses kept close, so that the card's top space leaves a photo room below them: spaced
    // as they printed while the layout took three quarters of every later paragraph's space.
    return TemplateCard(Serif)
        .paragraph(Centre, 0, 4.5).text(QStringLiteral("Dinner"), 24, Style::Italic)
        .paragraph(Centre, 0, 9).field(Placeholder::GuestName, 13)
        .paragraph(Centre).text(QStringLiteral("To start"), 11, Style::Bold)
        .paragraph(Centre, 0, 6.75).text(QStringLiteral("[First course]"), 12)
        .paragraph(Centre).text(QStringLiteral("Your main course"), 11, Style::Bold)
        .paragraph(Centre, 0, 6.75).field(Placeholder::MenuSelection, 12)
        .paragraph(Centre).text(QStringLiteral("To finish"), 11, Style::Bold)
        .paragraph(Centre, 0, 9).text(QStringLiteral("[Dessert]"), 12)
        .paragraph(Centre).text(QStringLiteral("Table "), 10, Style::Italic).field(Placeholder::TableName, 10, Style::Italic)
        .storedText();
}

// Left-aligned like a letter; the comma after the name is a separate run of the same size, and the
// row puts the note on the half-page sheet.
QString thankYouNote()
{
    return TemplateCard(Serif)
        .paragraph(Left, 0, 12).text(QStringLiteral("Dear "), 13).field(Placeholder::GuestName, 13).text(QStringLiteral(","), 13)
        .paragraph(Left, 0, 12).text(QStringLiteral("Thank you so much for [the gift]. [A line about how you will "
                                                    "use it, or what it meant to you.]"), 13)
        .paragraph(Left, 0, 12).text(QStringLiteral("It meant a great deal to have you with us on our day."), 13)
        .paragraph(Left).text(QStringLiteral("With love,"), 13, Style::Italic)
        .paragraph(Left).text(QStringLiteral("[Bride's name] & [Groom's name]"), 13)
        .storedText();
}

// The second style of the thank-you kind: it goes on the postcard sheet and is not the default.
QString shortThankYou()
{
    return TemplateCard(Sans)
        .paragraph(Centre, 0, 12).text(QStringLiteral("Thank you"), 24, Style::Bold)
        .paragraph(Centre, 0, 12).field(Placeholder::GuestName, 12)
        .paragraph(Centre).text(QStringLiteral("for celebrating with us and for your kind gift."), 12)
        .paragraph(Centre, 12).text(QStringLiteral("[Bride's name] & [Groom's name]"), 12, Style::Italic)
        .storedText();
}

// Both reply lines share one left tab stop at 36, so the words after each "___" and tab start at
// the same place.
QString responseCard()
{
    const QList<QTextOption::Tab> stops = {QTextOption::Tab(36, QTextOption::LeftTab)};
    return TemplateCard(Serif)
        .paragraph(Centre, 0, 12).text(QStringLiteral("Please reply by [date]"), 12, Style::Italic)
        .paragraph(Left, 0, 12).field(Placeholder::GuestName, 13)
        .paragraph(Left).tabs(stops).text(QStringLiteral("___\twill gladly attend"), 12)
        .paragraph(Left, 0, 12).tabs(stops).text(QStringLiteral("___\tregretfully cannot attend"), 12)
        .paragraph(Left).text(QStringLiteral("Number of guests: ____"), 12)
        .paragraph(Left, 6).text(QStringLiteral("Meal: ___ [first choice]  ___ [second choice]  ___ [third choice]"), 11)
        .storedText();
}

// Its row puts it on the half-page sheet, like the menu and the thank-you note.
QString tableCard()
{
    // One card per table, so no guest's details merge into it.
    return TemplateCard(Serif)
        .paragraph(Centre, 80.4).text(QStringLiteral("Table"), 28, Style::Italic)
        .paragraph(Centre).text(QStringLiteral("[Number or name]"), 48)
        .storedText();
}

} // namespace

// Lists only Response Cards and Table Cards, each with its Kind id and its name.
std::vector<ShippedKind> shippedKinds()
{
    return {
        {ResponseCards, QStringLiteral("Response Cards"), 1},
        {TableCards, QStringLiteral("Table Cards"), 0},
    };
}

// Each entry pairs a number with a string; 4, 5 and 10 to 14 appear in each of three groups and 8
// and 9 only in the last, so one number can map to as many as three entries.
std::vector<FormerDocument> formerDocuments()
{
    // The cards as shipped before they kept their words inside the paper's edge, as shipped with
    // their top space held by a blank first line, as shipped with their inner space carried by
    // their paragraphs, and the Menu as shipped while a later paragraph's space printed at three
    // quarters of its length.
    return {
        {4, "82e788f985ed4f123a3b58554d09ecae2e44c98f"},  {5, "10ee02afb1ecfffdb80c249dac16d2547527b087"},
        {10, "cb54dcfbecd17181871dc2a60393aa1e70fa6b4a"}, {11, "bb6f9522ef8d1b05f08d7cd027a0ae85abdf7d99"},
        {12, "4746b0ec18c310565641b27c67be9939ec72c427"}, {13, "b4f0b70e363db09546df97a70b380b3ba57dc3ab"},
        {14, "618f189e93184b25a2b195999e1907d540366db6"},
        {4, "d928d0922e849e0a43a335a4b5bb8da1a1c06bc7"},  {5, "b8e2e71cbc3f3b8dc09bcc325f00db3e805bdb19"},
        {10, "ad83842b559a3d2517aa0df5775617ad11760fdc"}, {11, "c4772ba70d7132fb3dd393fea039c712b12cf257"},
        {12, "1d73ef1a0944dd1923d324506f35f8477c5bb399"}, {13, "83ea7ac667ba0c83ed811957c32ae993761bf921"},
        {14, "1e270bc6f36f158b8425b758319ccd9977f4c053"},
        {4, "18ddd0a407fe86e7a3d8e35c5d163441ff61b0e3"},  {5, "6b03f9dd43a70c6d11edadfb365000f2ff51dad4"},
        {8, "517a02f4fa884a91584d37049f33891491ac67e9"},  {9, "e1e00627a0561f947760dd669a76a8465f56b8ea"},
        {10, "e4bbcbc91e3fa81426def735179bbb2d57e53ad3"}, {11, "6247c514c4d4fe16039d4e9e0bbb3dc74ae8138f"},
        {12, "289fa59325dd823607fc7a3b8fb7f8f32f752d17"}, {13, "847be9050b4ba05322a7f25c0f4e5a7358ae8efb"},
        {14, "9a7734aadae972387fbe3710c2693460bb3a4960"},
    };
}

// Builds fourteen rows; each kind in Kind has exactly one row with isDefault set, and Wedding
// Invitations and Thank You Notes each add one style that is not the default.
std::vector<ShippedTemplate> shippedTemplates()
{
    // Fills only the kind, style, default flag and document; every other field keeps
    // ShippedTemplate's own default unless onSheet or the Classic margins overwrite it.
    auto row = [](int kind, const char* style, bool isDefault, const QString& document) {
        ShippedTemplate t;
        t.kind = kind;
        t.style = QString::fromLatin1(style);
        t.isDefault = isDefault;
        t.document = document;
        return t;
    };
    // Classic is built ahead of the list so its four margins, 2160 each, can be set first; the
    // other rows not put on a sheet keep the default margins.
    ShippedTemplate classic = row(WeddingInvitations, "Classic", true, classicInvitation());
    classic.topMargin = classic.bottomMargin = 2160;
    classic.leftMargin = classic.rightMargin = 2160;
    return {
        classic,
        row(WeddingInvitations, "Modern", false, modernInvitation()),
        row(Invitations, "Party", true, partyInvitation()),
        onSheet(row(SaveTheDate, "Save the Date", true, saveTheDate()), PostcardSheet),
        onSheet(row(ReceptionCards, "Reception", true, receptionCard()), PostcardSheet),
        row(CeremonyPrograms, "Program", true, ceremonyProgram()),
        row(Announcements, "Announcement", true, announcement()),
        onSheet(row(PlaceCards, "Place Card", true, placeCard()), PlaceCardSheet),
        onSheet(row(EscortCards, "Escort Card", true, escortCard()), EscortSheet),
        onSheet(row(MenuCards, "Menu", true, menuCard()), HalfPageSheet),
        onSheet(row(ThankYouNotes, "Thank You", true, thankYouNote()), HalfPageSheet),
        onSheet(row(ThankYouNotes, "Short Thanks", false, shortThankYou()), PostcardSheet),
        onSheet(row(ResponseCards, "Response Card", true, responseCard()), PostcardSheet),
        onSheet(row(TableCards, "Table Card", true, tableCard()), HalfPageSheet),
    };
}

} // namespace stationerygen
