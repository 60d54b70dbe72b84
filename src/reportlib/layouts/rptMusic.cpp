#include "reportlib/layouts/rptMusic.h"

#include "reportlib/LayoutKit.h"

namespace reportlib {

using kit::twips;

namespace {

const SqlCriteria::ColumnMap& criteriaColumns()
{
    static const SqlCriteria::ColumnMap columns = CatalogueReport::partyCriteria();
    return columns;
}

} // namespace

rptMusic::rptMusic(QObject* parent) : CatalogueReport(QStringLiteral("rptMusic"), Frame{.pageNumberName = QStringLiteral("txtPage")}, parent)
{
    addSection(SectionKind::ReportHeader, QStringLiteral("ReportTitle"), Length());
    auto [party, partyEnd] = addGroup(QStringLiteral("ghPartyName"), Length::twips(1170), QStringLiteral("gfPartyName"), Length());
    // Two parties are told apart by their record.
    party->setGroupField(QStringLiteral("PartyID"));
    addPartyParticulars(*party, 3330, 4620, 1000, true);
    Field& notes = kit::captioned(*party, "lblNotes", tr("Notes:"), 6525, 90, 720, "txtPNotes", 3360, QStringLiteral("Notes"));
    notes.setHeight(Length::twips(915));
    notes.setCanGrow(true);

    // No group field: the headings print once per party.
    auto [headings, headingsEnd] = addGroup(QStringLiteral("ghDetail"), Length::twips(585), QStringLiteral("gfDetail"), Length());
    const struct { const char* name; const char* caption; double left; double width; } captions[] = {
        {"lblEventOrder", "Event Order", 90, 765}, {"lblRSVPttl", "Time", 930, 1080}, {"lblEvent", "Event", 2205, 2295},
        {"lblSong", "Song", 4710, 3660},           {"lblBy", "By", 8520, 2145},
    };
    for (const auto& c : captions) {
        Label& label = headings->addLabel(QString::fromLatin1(c.name), twips(c.left, 45, c.width, 480), tr(c.caption));
        label.setFont(kit::arial(9, true));
        label.setVerticalAlignment(VAlign::Bottom);
    }
    headings->addLine(QStringLiteral("linHeadings"), Length::twips(90), Length::twips(555), Length::twips(10710), Length::twips(555));

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(300));
    const struct { const char* name; const char* column; double left; double width; } fields[] = {
        {"txtEventOrder", "EventOrder", 90, 675}, {"txtETime", "EventTime", 915, 1065}, {"txtEvent", "Event", 2235, 2295},
        {"txtRSVPNote", "Song", 4740, 3660},      {"txtSungBy", "SungBy", 8550, 2145},
    };
    for (const auto& f : fields) {
        Field& field = detail.addField(QString::fromLatin1(f.name), twips(f.left, 15, f.width, 270), QString::fromLatin1(f.column));
        field.setFont(kit::arial(9));
        field.setCanGrow(true);
    }
    m_eventTime = field(QStringLiteral("txtETime"));
    m_eventTime->setKind(ValueKind::Time);

    party->onFormat([this] {
        const qint64 id = value(QStringLiteral("PartyID")).toLongLong();
        if (hasRow() && m_lastParty != id) {
            m_lastParty = id;
            addTableOfContents(value(QStringLiteral("PartyName")).toString());
        }
    });
    detail.onFormat([this] {
        if (hasRow())
            addTableOfContents(value(QStringLiteral("PartyName")).toString() + QLatin1Char('\\') + value(QStringLiteral("Event")).toString());
    });
    (void)partyEnd;
    (void)headingsEnd;
}

void rptMusic::startReport()
{
    m_lastParty.reset();
    m_eventTime->setOutputFormat(timeFormat());
    SqlParams params;
    const QString where = this->where().whereOn(criteriaColumns(), {}, params);
    // Party by party, so that each party's programme comes under one heading; an entry without a
    // time comes first.
    setSource(QStringLiteral("SELECT ") + partyColumns()
                  + QStringLiteral(", Parties.Notes AS Notes, Music.EventOrder AS EventOrder, Music.EventTime AS EventTime, "
                                   "Music.Event AS Event, Music.Song AS Song, Music.SungBy AS SungBy "
                                   "FROM Parties INNER JOIN Music ON Parties.PartyID = Music.PartyID")
                  + where
                  + QStringLiteral(" ORDER BY Parties.\"Date\", Parties.\"Time\", Parties.PartyName, Parties.PartyID, "
                                   "Music.EventTime, Music.EventOrder, Music.rowid"),
              params);
}

} // namespace reportlib
