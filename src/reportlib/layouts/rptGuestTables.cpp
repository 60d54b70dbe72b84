#include "reportlib/layouts/rptGuestTables.h"

#include "reportlib/LayoutKit.h"

namespace reportlib {

using kit::captioned;
using kit::twips;

rptGuestTables::rptGuestTables(QObject* parent) : SeatingReport(QStringLiteral("rptGuestTables"), 1620, parent)
{
    captioned(partyHeading(), "lblNotes", tr("Notes:"), 90, 1260, 1080, "txtNotes", 9540, QStringLiteral("Notes")).setCanGrow(true);

    auto [captions, captionsEnd] = addGroup(QStringLiteral("ghDetail"), Length::twips(405), QStringLiteral("gfDetail"), Length());
    captions->setRepeat(Repeat::OnPage);
    const struct { const char* name; const char* caption; const char* field; double left; double width; } columns[] = {
        {"Name", "Guest", "", 90, 3060},
        {"Table", "Table", "TableName", 3330, 1980},
        {"Seat", "Seat", "Seat", 5490, 630},
        {"MenuSelection", "Menu Selection", "MenuItem", 6240, 3840},
    };
    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(270));
    for (const auto& c : columns) {
        const QString name = QString::fromLatin1(c.name);
        captions->addLabel(QStringLiteral("lbl") + name, twips(c.left, 90, c.width, 270), tr(c.caption)).setFont(kit::arial(9, true));
        detail.addField(QStringLiteral("txt") + name, twips(c.left, 0, c.width, 270), QString::fromLatin1(c.field)).setFont(kit::arial(9));
    }
    captions->addLine(QStringLiteral("linHeadings"), Length::twips(90), Length::twips(375), Length::twips(10080), Length::twips(375));
    detail.onFormat([this] {
        if (hasRow())
            field(QStringLiteral("txtName"))->setText(composedName());
    });
    (void)captionsEnd;
}

void rptGuestTables::startReport()
{
    SqlParams params;
    bindAttending(params);
    const QString guest = QStringLiteral("GuestNames.GTitle AS GTitle, GuestNames.GFName AS GFName, GuestNames.GLName AS GLName, "
                                         "GuestNames.GSuffix AS GSuffix, Parties.Notes AS Notes");
    const QString seated = selectParty()
                           + QStringLiteral("Tables.TableName AS TableName, Tables.NumSeats AS NumSeats, Invitees.Seat AS Seat, "
                                            "Menu.MenuItem AS MenuItem, ")
                           + guest + guestJoin(true)
                           + branchWhere(QStringLiteral("Invitees.Seat <> 0 AND Invitees.Attending = :attending"), params);
    const QString unseated = selectParty() + QStringLiteral("'Not Seated', Null, Null, Menu.MenuItem, ") + guest + guestJoin(false)
                             + branchWhere(QStringLiteral("Invitees.Seat = 0 AND Invitees.Attending = :attending"), params);
    // Party first, so that each party's guests come together under its own heading.
    setSource(seated + QStringLiteral(" UNION ALL ") + unseated
                  + QStringLiteral(" ORDER BY PartyID, GLName COLLATE NOCASE, GSuffix COLLATE NOCASE, GFName COLLATE NOCASE"),
              params);
}

} // namespace reportlib
