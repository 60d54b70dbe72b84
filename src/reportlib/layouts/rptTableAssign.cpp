#include "reportlib/layouts/rptTableAssign.h"

#include "reportlib/LayoutKit.h"

namespace reportlib {

using kit::captioned;
using kit::twips;

rptTableAssign::rptTableAssign(QObject* parent) : SeatingReport(QStringLiteral("rptTableAssign"), 1260, parent)
{
    auto [table, tableEnd] = addGroup(QStringLiteral("ghTable"), Length::twips(765), QStringLiteral("gfTable"), Length::twips(105));
    // The key tells tables of the same name apart, and the guests without a seat from a table
    // that happens to be named "Not Seated".
    table->setGroupField(QStringLiteral("TableKey"));
    table->setKeepTogether(KeepTogether::All);
    table->setRepeat(Repeat::All);
    captioned(*table, "lblTableName", tr("Table:"), 90, 90, 720, "txtTableName", 3150, QStringLiteral("TableName"));
    captioned(*table, "lblNumSeats", tr("# Seats:"), 4590, 90, 900, "txtNumSeats", 900, QStringLiteral("NumSeats"));
    table->addField(QStringLiteral("txtTableID"), twips(9000, 90, 900, 270), QStringLiteral("TableKey")).setVisible(false);
    const struct { const char* name; const char* caption; double left; double width; } headings[] = {
        {"lblGuest", "Guest", 360, 2655},
        {"lblSeat", "Seat", 3285, 450},
        {"lblMenuSelection", "Menu Selection", 4215, 3540},
    };
    for (const auto& h : headings)
        table->addLabel(QString::fromLatin1(h.name), twips(h.left, 450, h.width, 270), tr(h.caption)).setFont(kit::arial(9, true));
    table->addLine(QStringLiteral("linHeadings"), Length::twips(360), Length::twips(720), Length::twips(7755), Length::twips(720));
    table->onFormat([this] {
        Field* name = field(QStringLiteral("txtTableName"));
        if (hasRow() && name->text().isEmpty())
            name->setText(tr("Unseated"));
    });

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(270));
    const struct { const char* name; const char* field; double left; double width; } fields[] = {
        {"txtName", "", 360, 2655},
        {"txtSeat", "FormatSeats", 3285, 450},
        {"txtMenuSelection", "MenuItem", 4215, 3540},
    };
    for (const auto& f : fields)
        detail.addField(QString::fromLatin1(f.name), twips(f.left, 0, f.width, 270), QString::fromLatin1(f.field)).setFont(kit::arial(9));
    // The parts of the name, kept on the line unprinted.
    double hiddenLeft = 8000;
    for (const char* column : {"GTitle", "GFName", "GLName", "GSuffix"}) {
        const QString name = QStringLiteral("txt") + QString::fromLatin1(column).mid(1);
        detail.addField(name, twips(hiddenLeft, 0, 600, 270), QString::fromLatin1(column)).setVisible(false);
        hiddenLeft += 600;
    }
    detail.onFormat([this] {
        if (hasRow())
            field(QStringLiteral("txtName"))->setText(composedName());
    });
    (void)tableEnd;
}

void rptTableAssign::startReport()
{
    SqlParams params;
    bindAttending(params);
    const QString guest = QStringLiteral("GuestNames.GTitle AS GTitle, GuestNames.GFName AS GFName, GuestNames.GLName AS GLName, "
                                         "GuestNames.GSuffix AS GSuffix");
    // The seated guests, each at its table matched on party and table id.
    const QString seated = selectParty()
                           + QStringLiteral("Tables.TableName AS TableName, Tables.NumSeats AS NumSeats, "
                                            "printf('%02d', Invitees.Seat) AS FormatSeats, Menu.MenuItem AS MenuItem, ")
                           + guest + QStringLiteral(", Tables.TableID AS TableKey") + guestJoin(true)
                           + branchWhere(QStringLiteral("Invitees.Seat <> 0 AND Invitees.Attending = :attending"), params);
    // The tables of each party at which no attending guest sits: one line without a guest. This
    // branch reads only Parties and Tables.
    const QString empty = selectParty()
                          + QStringLiteral("Tables.TableName, Tables.NumSeats, Null, Null, Null, Null, Null, Null, Tables.TableID "
                                           "FROM Parties INNER JOIN Tables ON Parties.PartyID = Tables.PartyID")
                          + branchWhere(QStringLiteral("NOT EXISTS (SELECT 1 FROM Invitees WHERE Invitees.PartyID = Tables.PartyID "
                                                       "AND Invitees.TableID = Tables.TableID AND Invitees.Seat <> 0 "
                                                       "AND Invitees.Attending = :attending)"),
                                        params);
    // The attending guests without a seat, whatever their table id.
    const QString unseated = selectParty() + QStringLiteral("'Not Seated', Null, Null, Menu.MenuItem, ") + guest
                             + QStringLiteral(", '-'") + guestJoin(false)
                             + branchWhere(QStringLiteral("Invitees.Seat = 0 AND Invitees.Attending = :attending"), params);
    // Party first, so that each party's tables come together under its own heading.
    setSource(seated + QStringLiteral(" UNION ALL ") + empty + QStringLiteral(" UNION ALL ") + unseated
                  + QStringLiteral(" ORDER BY PartyID, TableName COLLATE NOCASE, TableKey, FormatSeats"),
              params);
}

} // namespace reportlib
