/*
 * Builds the party heading shared by the RSVP reports and fills in its counts each time a heading
 * is formatted. The constructor places captioned fields, in twips, inside a group keyed on PartyID
 * and keeps the date and time fields for usePartyFormats. formatPartyHeading runs on the heading's
 * Format event: it appends the city line to the address, takes three counts from AttendanceSummary
 * and counts attendees with its own query, all narrowed by any category criterion.
 */
#include "reportlib/RsvpReport.h"

#include "invitations/AttendanceSummary.h"
#include "platform/DbValues.h"

namespace reportlib {
namespace {

LengthRect twips(double left, double top, double width, double height)
{
    return {Length::twips(left), Length::twips(top), Length::twips(width), Length::twips(height)};
}

QFont font(double points, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Places a bold 9-point caption at `left` and its field 90 twips past the caption's width, both
// 270 twips high; e.g. left 90 with labelWidth 1080 puts the field at 1260.
Field& captioned(Section& section, const char* labelName, const QString& caption, double left, double top, double labelWidth,
                 const char* fieldName, double fieldWidth, const QString& dataField = {})
{
    section.addLabel(QString::fromLatin1(labelName), twips(left, top, labelWidth, 270), caption).setFont(font(9, true));
    Field& field = section.addField(QString::fromLatin1(fieldName), twips(left + labelWidth + 90, top, fieldWidth, 270), dataField);
    field.setFont(font(9));
    return field;
}

} // namespace

RsvpReport::RsvpReport(const QString& name, Length headingHeight, QObject* parent) : CatalogueReport(name, parent)
{
    addSection(SectionKind::ReportHeader, QStringLiteral("ReportTitle"), Length());
    auto [party, partyEnd] = addGroup(QStringLiteral("ghPartyName"), headingHeight, QStringLiteral("gfPartyName"), Length());
    // One heading per party: two parties of the same name stay apart.
    party->setGroupField(QStringLiteral("PartyID"));
    captioned(*party, "lblGivenBy", tr("Given By:"), 90, 90, 1080, "txtGivenBy", 3150, QStringLiteral("GivenBy"));
    Field& address = captioned(*party, "lblLocation", tr("Location:"), 90, 360, 1080, "txtAddress", 3150, QStringLiteral("Address"));
    // The address starts two lines tall (540 twips) and may grow, because formatPartyHeading adds
    // the city line under it.
    address.setHeight(Length::twips(540));
    address.setCanGrow(true);
    captioned(*party, "lblPNotes", tr("Notes:"), 90, 990, 1080, "txtPNotes", 9540, QStringLiteral("Notes")).setCanGrow(true);
    m_date = &captioned(*party, "lblDate", tr("Date:"), 4590, 90, 720, "txtDate", 1800, QStringLiteral("Date"));
    m_time = &captioned(*party, "lblTime", tr("Time:"), 4590, 360, 720, "txtTime", 1800, QStringLiteral("Time"));
    // The four count fields have no data field: formatPartyHeading sets their text for each
    // heading.
    captioned(*party, "lblNumInvitations", tr("# Invitations:"), 7560, 90, 1440, "txtNumInvitations", 900);
    captioned(*party, "lblRSVPs", tr("# RSVPs:"), 7560, 360, 1440, "txtRSVPs", 900);
    captioned(*party, "lblInvitees", tr("# Invitees:"), 7560, 630, 1440, "txtInvitees", 900);
    captioned(*party, "lblAttendees", tr("# Attendees:"), 7560, 900, 1440, "txtAttendees", 900);
    // Format fires after the row's values are bound and before the heading is measured, so the
    // lengthened address and the counts are in place when its height is worked out.
    party->onFormat([this] { formatPartyHeading(); });
    (void)partyEnd;
}

const SqlCriteria::ColumnMap& RsvpReport::criteriaColumns()
{
    static const SqlCriteria::ColumnMap columns = {
        {QStringLiteral("Parties.PartyID"), QStringLiteral("Parties.PartyID")},
        {QStringLiteral("PartyDetails.PartyID"), QStringLiteral("PartyDetails.PartyID")},
        {QStringLiteral("Parties.PartyName"), QStringLiteral("Parties.PartyName")},
        {QStringLiteral("Parties.EventID"), QStringLiteral("Parties.EventID")},
        {QStringLiteral("GroupIDs.Category"), QStringLiteral("GroupIDs.Category")},
        {QStringLiteral("PartyDetails.RSVPd"), QStringLiteral("PartyDetails.RSVPd")},
    };
    return columns;
}

void RsvpReport::usePartyFormats() { CatalogueReport::usePartyFormats(*m_date, *m_time); }

void RsvpReport::formatPartyHeading()
{
    if (!hasRow())
        return;
    Field* address = field(QStringLiteral("txtAddress"));
    // Appends rather than sets, relying on the field already holding the row's Address; e.g. "12
    // Main St" gains a line break and then the city line.
    address->setText(address->text() + QLatin1Char('\n') + cityLine());
    const qint64 partyId = value(QStringLiteral("PartyID")).toLongLong();
    // The counts follow a category criterion, its value bound on its own.
    const QString category = where().equalTo(QStringLiteral("GroupIDs.Category")).toString();
    invitations::AttendanceCounts counts{};
    // A failed summary throws ReportError, which ends the run with the database's message instead
    // of printing wrong counts.
    if (const DbResult result = invitations::AttendanceSummary(partyId, counts, lookupConnection(), category); !result)
        throw ReportError(result.message());
    // Attendees are every attending person, answered or not.
    QString sql = QStringLiteral("SELECT Count(1) FROM (GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID) "
                                 "INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                                 "WHERE Invitees.PartyID = :partyId AND Invitees.Attending = :attending");
    SqlParams params{{QStringLiteral(":partyId"), partyId}, {QStringLiteral(":attending"), db::yesNo(true)}};
    if (!category.isEmpty()) {
        sql += QStringLiteral(" AND GroupIDs.Category = :category");
        params.emplace_back(QStringLiteral(":category"), category);
    }
    field(QStringLiteral("txtNumInvitations"))->setText(QString::number(counts[invitations::Invitations]));
    field(QStringLiteral("txtRSVPs"))->setText(QString::number(counts[invitations::Received]));
    field(QStringLiteral("txtInvitees"))->setText(QString::number(counts[invitations::Invitees]));
    field(QStringLiteral("txtAttendees"))->setText(countsOf(sql, params).value(0));
}

} // namespace reportlib
