/*
 * Holds the tip-of-the-day texts in a fixed table keyed by number and gives three ways in. tipText
 * looks up one tip by number. startupTips collects the shown range in order. TipCycle keeps a
 * 1-based position over a list of a given length, which the caller moves with next() or draw().
 * TipCycle holds only the count and the position; it never sees the texts, so the caller keeps the
 * list and the cycle the same length.
 */
#include "shell/Tips.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace shell {
namespace {
// The texts stand as written, double spaces and spelling included.
constexpr std::pair<int, const char*> Tips[] = {
    {101, "If you are looking for wedding ideas, attend a Bridal Show being held in your area.  There, you can meet wedding professionals who may make suggestions and answer many of your questions."},
    {102, "Prepare a wedding day emergency kit.  It should include safety pins, tape, an extra pair of panty hose, tissues, a brush, hairspray, toothpaste, a toothbrush, hairpins, scissors, fingernail polish, phone numbers for each of your vendors, and a quarter for a pay phone."},
    {103, "Consider using floral arrangements from the rehearsal dinner and the church ceremony at your reception."},
    {104, "Traditionally, the groom pays for the bridal bouquet; all boutonnieres (except his own); the corsages, and the rehearsal dinner flowers."},
    {105, "Traditionally, the bride's bouquet is made of white flowers such as stephanotis, orchids, roses, lilies of the valley, gardenias, carnations and sweet peas.  For greenery, the most common fillers are baby's breath, ferns and ivies.  "},
    {106, "Roses signify love.  Forget-me-nots signify true love.  Lilies of the valley signify happiness."},
    {107, "Announcements should be mailed the day of, or the day after, the wedding."},
    {108, "Announcements are sent to those family and friends who are not invited to the wedding. This is the appropriate way to inform them of your marriage."},
    {109, "There is no gift obligation when a wedding announcement is received."},
    {110, "The ceremony is the most important part of the wedding; your first tasks are to decide where it will be and when it will be held.  The date should be booked before you begin planning other parts of your wedding.  "},
    {111, "A marriage license is generally issued for 60 days.  You must apply for your marriage license at least 72 hours before your wedding day.  It should be given to the officiator at the rehearsal dinner."},
    {112, "Consider hiring your own wedding consultant, who will help you plan your wedding within an established budget.  A consultant's assistance will be invaluable when you are evaluating vendors."},
    {113, "The number of attendants selected should reflect the size and style of your wedding."},
    {114, "Be sure to tell your attendants what you expect of them."},
    {115, "A Junior Bridesmaid is usually ten to fourteen years old.  She should choose a dress that is similar in style and color to those of the bridesmaids."},
    {116, "A flower girl is typically between the ages of four and ten.  She should choose a dress that is similar in style and color to the bridesmaids.  "},
    {117, "A ring bearer is usually between the ages of four and ten.  He should wear a suit or tuxedo similar to those worn by the groomsmen.  The ring bearer carries a satin lace pillow with the couple's rings sewn or tied to it. (It does not have to be the actual rings.)"},
    {118, "Your black and white photo for a newspaper announcement should be delivered to the appropriate editor two weeks before the wedding."},
    {119, "Things to consider when deciding style or type of tuxedo: the time of day of the ceremony, the season, the formality and style of wedding, and the style of the bride's dress."},
    {120, "The bridal portrait is normally taken six weeks before your wedding."},
    {121, "Requirements to obtain a marriage license vary from state to state.  Inquire early to learn the details.  Be sure to take the proper documents with you when applying for the license."},
    {122, "One usually applies for a marriage license about 2 weeks before the wedding.  After the license is issued, most states require a waiting period of one to three days before the marriage can take place."},
    {123, "Both the bride and groom must go in person to apply for a marriage license.  "},
    {124, "Tips, which are a part of the wedding expense, are often overlooked.  Always include them in your budget.  "},
    {125, "The florist, photographer, baker, musicians, and limousine driver are usually tipped 15%.  The tip should be added to the final payment, or it should be paid immediately following the reception."},
    {126, "Officiants are usually tipped a flat fee, or they may suggest a donation.  The Best Man should give it to the officiant for the Groom."},
    {127, "Ceremony Assistants are usually tipped in the form of a donation or as a fee, as designated by the church.  This tip should be paid either at the rehearsal dinner or after the ceremony."},
    {128, "The caterer, hotel/club banquet manager, and wedding consultants are usually tipped 15-20%.  The tip is paid with the final bill."},
    {129, "Waiters/waitresses and bartenders are usually tipped 15-20%.  The tip is usually included on the bill or paid right after the reception."},
    {130, "Powder room and coat attendants are usually tipped $.50 per guest or a flat fee, as arranged prior to the event.  They are usually paid immediately after the reception."},
    {131, "Orvelle will be an invaluable tool for keeping you and your data for all events organized throughout the plannning process.  "},
    {132, "If you hire a wedding consultant, she will be there on your wedding day to coordinate the day's activities.  She will keep everything organized and oversee your planned schedule, insuring that the events proceed smoothly and on time."},
    {133, "Your wedding gown should be ordered four to six months prior to your wedding.  This will allow time for alterations before the bridal portrait."},
    {134, "If you do not have a wedding consultant, be sure to appoint someone to oversee the events planned for your wedding day. This will insure that you have a perfect, stress-free wedding and reception!"},
};
} // namespace

// This is a linear scan over the table in array order; a number missing from the table returns an
// empty QString rather than failing.
QString tipText(int id)
{
    for (const auto& [number, text] : Tips)
        if (number == id)
            return QString::fromUtf8(text);
    return {};
}

QStringList startupTips()
{
    QStringList tips;
    // The loop runs from FirstShownTip to LastShownTip inclusive, 101 to 132, which gives 32
    // entries. The table's later numbers exist but are never collected here.
    for (int id = FirstShownTip; id <= LastShownTip; ++id)
        tips << tipText(id);
    return tips;
}

// A new cycle starts at position 0, which is not a valid 1-based position; current() returns 0
// until next() or draw() is called once.
void TipCycle::next()
{
    // A zero or negative count leaves the position untouched, so an empty list never gets a
    // position.
    if (m_count <= 0)
        return;
    // The position wraps after the last one; with count 32, position 32 goes to 1, and from the
    // starting 0 the first call gives 1.
    m_current = m_current + 1 > m_count ? 1 : m_current + 1;
}

void TipCycle::draw(double r)
{
    // As in next(), an empty cycle ignores the draw and keeps its position.
    if (m_count <= 0)
        return;
    // The value r·count + 1 is floored, so with count 32, r = 0 gives 1, r = 0.5 gives 17 and r =
    // 0.999 gives floor(32.97) = 32. Each position covers an equal width of 1/count of the range
    // of r.
    const int position = static_cast<int>(std::floor(r * m_count + 1));
    // The clamp keeps the result in 1..count even when r falls outside [0, 1). For example, r = 1
    // would give 33 and becomes 32, and a negative r becomes 1.
    m_current = std::clamp(position, 1, m_count);
}

} // namespace shell
