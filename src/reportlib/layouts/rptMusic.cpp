/*
 * Builds the music programme report: a party heading with particulars and notes, a group of column
 * captions, and one detail line per music entry. It reads a query that joins each party to its
 * music rows. startReport sets the time format and the source. While printing, each party heading
 * adds one contents entry and each detail row adds an entry nested under its party's name.
 */
#include "reportlib/layouts/rptMusic.h"

#include "reportlib/LayoutKit.h"

namespace reportlib {

using kit::twips;
using namespace kit::literals;

namespace {

const SqlCriteria::ColumnMap& musicCriteria()
{
    // Built once per process; the report filters only by the party columns this map holds.
    static const SqlCriteria::ColumnMap columns = CatalogueReport::partyCriteria();
    return columns;
}

} // namespace

// Names the frame's page-number field txtPage.
rptMusic::rptMusic(QObject* parent) : CatalogueReport(QStringLiteral("rptMusic"), Frame{.pageNumberName = QStringLiteral("txtPage")}, parent)
{
    auto [party, partyEnd] = addPartyGroup(Length::twips(1170));
    addPartyParticulars(*party, 3330, 4620, 1000, true);
    Field& notes = kit::captioned(*party, "lblNotes", tr("Notes:"), 6525, 90, 720, "txtPNotes", 3360, QStringLiteral("Notes"));
    // The notes box starts 915 twips high, level with the party particulars, and grows when the
    // notes need more room.
    notes.setHeight(Length::twips(915));
    notes.setCanGrow(true);

    // No group field: the headings print once per party.
    auto [headings, headingsEnd] = addGroup(QStringLiteral("ghDetail"), Length::twips(585), QStringLiteral("gfDetail"), Length());
    static const kit::Caption captions[] = {
        {"lblEventOrder", "Event Order", 90_tw, 765_tw}, {"lblRSVPttl", "Time", 930_tw, 1080_tw}, {"lblEvent", "Event", 2205_tw, 2295_tw},
        {"lblSong", "Song", 4710_tw, 3660_tw},           {"lblBy", "By", 8520_tw, 2145_tw},
    };
    // Captions are bottom-aligned in a 480-twip band, so one-line and two-line captions end at the
    // same height above the rule at 555.
    kit::addCaptions(*headings, {.top = 45_tw, .height = 480_tw, .vertical = VAlign::Bottom}, captions);
    headings->addLine(QStringLiteral("linHeadings"), Length::twips(90), Length::twips(555), Length::twips(10710), Length::twips(555));

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(300));
    // Each field sits 30 twips right of its caption (Song caption at 4710, field at 4740). The
    // time field reads its value as a time.
    static const kit::FieldColumn fields[] = {
        {"txtEventOrder", "EventOrder", 90_tw, 675_tw}, {"txtETime", "EventTime", 915_tw, 1065_tw, {ValueKind::Time}},
        {"txtEvent", "Event", 2235_tw, 2295_tw},        {"txtRSVPNote", "Song", 4740_tw, 3660_tw},
        {"txtSungBy", "SungBy", 8550_tw, 2145_tw},
    };
    kit::addFields(detail, {.top = 15_tw}, fields);

    // Keyed by PartyID, so a party gets one contents entry even when its heading prints more than
    // once.
    addContentsOnce(*party, [this] { return value(QStringLiteral("PartyID")); }, [this] { return value(QStringLiteral("PartyName")).toString(); });
    detail.onFormat([this] {
        if (hasRow())
            addTableOfContents(value(QStringLiteral("PartyName")).toString() + QLatin1Char('\\') + value(QStringLiteral("Event")).toString());
    });
    (void)partyEnd;
    (void)headingsEnd;
}

void rptMusic::startReport()
{
    // Set at every start, so the time format in force for that run is the one used.
    field(QStringLiteral("txtETime"))->setOutputFormat(timeFormat());
    SqlParams params;
    const QString where = this->where().whereOn(musicCriteria(), {}, params);
    // Party by party, so that each party's programme comes under one heading; an entry without a
    // time comes first.
    setSource(QStringLiteral("SELECT ") + partyColumns()
                  + QStringLiteral(", Parties.Notes AS Notes, Music.EventOrder AS EventOrder, Music.EventTime AS EventTime, "
                                   "Music.Event AS Event, Music.Song AS Song, Music.SungBy AS SungBy "
                                   "FROM Parties INNER JOIN Music ON Parties.PartyID = Music.PartyID")
                  + where
                  + QStringLiteral(" ORDER BY Parties.\"Date\", Parties.\"Time\", Parties.PartyName COLLATE LOCALE, Parties.PartyID, "
                                   "Music.EventTime, Music.EventOrder, Music.rowid"),
              params);
}

} // namespace reportlib

#include "moc_rptMusic.cpp"
