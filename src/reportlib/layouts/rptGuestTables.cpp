/*
 * Lists each party's attending guests with their table, seat and menu choice, under a party
 * heading that carries the party's notes. The constructor lays out the heading, a captions row
 * with four column headings over a rule, and a fixed-height detail row. startReport joins seated
 * and unseated guests into one query that shares a single bound attending flag.
 */
#include "reportlib/layouts/rptGuestTables.h"

#include "platform/Collation.h"
#include "reportlib/LayoutKit.h"

namespace reportlib {

using kit::captioned;
using kit::twips;
using namespace kit::literals;

rptGuestTables::rptGuestTables(QObject* parent) : SeatingReport(QStringLiteral("rptGuestTables"), 1620, parent)
{
    // Notes may run to several lines, so the field grows instead of clipping them.
    captioned(partyHeading(), "lblNotes", tr("Notes:"), 90, 1260, 1080, "txtNotes", 9540, QStringLiteral("Notes")).setCanGrow(true);

    Section& captions = addCaptionsGroup(Length::twips(405));
    static const kit::Column columns[] = {
        {"lblName", "Guest", "txtName", "", 90_tw, 3060_tw},
        {"lblTable", "Table", "txtTable", "TableName", 3330_tw, 1980_tw},
        {"lblSeat", "Seat", "txtSeat", "Seat", 5490_tw, 630_tw},
        {"lblMenuSelection", "Menu Selection", "txtMenuSelection", "MenuItem", 6240_tw, 3840_tw},
    };
    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(270));
    // The Guest column binds no field of its own here, unlike the other three.
    kit::addColumns(captions, {.top = 90_tw}, detail, {.top = 0_tw, .growth = kit::Growth::Fixed}, columns);
    captions.addLine(QStringLiteral("linHeadings"), Length::twips(90), Length::twips(375), Length::twips(10080), Length::twips(375));
    composeNameOn(detail);
}

void rptGuestTables::startReport()
{
    SqlParams params;
    // Binds :attending once; both branches below use the same parameter.
    bindAttending(params);
    // The name's key as a column: a compound SELECT orders by its result columns only.
    const QString guest = guestNameColumns() + QStringLiteral(", ") + platform::listedOrderBy(QStringLiteral("GuestNames"))
                          + QStringLiteral(" AS NameKey, Parties.Notes AS Notes");
    const QString seated = selectParty()
                           + QStringLiteral("Tables.TableName AS TableName, Tables.NumSeats AS NumSeats, Invitees.Seat AS Seat, "
                                            "Menu.MenuItem AS MenuItem, ")
                           + guest + guestJoin(true)
                           + branchWhere(QStringLiteral("Invitees.Seat <> 0 AND Invitees.Attending = :attending"), params);
    // A UNION takes its column names from the first SELECT, so these values must follow the seated
    // branch's order: 'Not Seated' lands in TableName, and the two Nulls in NumSeats and Seat.
    const QString unseated = selectParty() + QStringLiteral("'Not Seated', Null, Null, Menu.MenuItem, ") + guest + guestJoin(false)
                             + branchWhere(QStringLiteral("Invitees.Seat = 0 AND Invitees.Attending = :attending"), params);
    // Party first, so that each party's guests come together under its own heading.
    setSource(seated + QStringLiteral(" UNION ALL ") + unseated
                  + QStringLiteral(" ORDER BY PartyID, NameKey"),
              params);
}

} // namespace reportlib

#include "moc_rptGuestTables.cpp"
