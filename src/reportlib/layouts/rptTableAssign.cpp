#include "reportlib/layouts/rptTableAssign.h"

#include "reportlib/LayoutKit.h"

namespace reportlib {

using kit::captioned;
using kit::twips;
using namespace kit::literals;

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
    static const kit::Caption headings[] = {
        {"lblGuest", "Guest", 360_tw, 2655_tw},
        {"lblSeat", "Seat", 3285_tw, 450_tw},
        {"lblMenuSelection", "Menu Selection", 4215_tw, 3540_tw},
    };
    kit::addCaptions(*table, {.top = 450_tw}, headings);
    table->addLine(QStringLiteral("linHeadings"), Length::twips(360), Length::twips(720), Length::twips(7755), Length::twips(720));
    table->onFormat([this] {
        Field* name = field(QStringLiteral("txtTableName"));
        if (hasRow() && name->text().isEmpty())
            name->setText(tr("Unseated"));
    });

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(270));
    static const kit::FieldColumn fields[] = {
        {"txtName", "", 360_tw, 2655_tw},
        {"txtSeat", "FormatSeats", 3285_tw, 450_tw},
        {"txtMenuSelection", "MenuItem", 4215_tw, 3540_tw},
    };
    // A long name or menu wraps onto further lines rather than printing smaller.
    kit::addFields(detail, {.top = 0_tw}, fields);
    // The parts of the name, kept on the line unprinted.
    double hiddenLeft = 8000;
    for (const char* column : {"GTitle", "GFName", "GLName", "GSuffix"}) {
        const QString name = QStringLiteral("txt") + QString::fromLatin1(column).mid(1);
        detail.addField(name, twips(hiddenLeft, 0, 600, 270), QString::fromLatin1(column)).setVisible(false);
        hiddenLeft += 600;
    }
    composeNameOn(detail);
    (void)tableEnd;
}

void rptTableAssign::startReport()
{
    SqlParams params;
    bindAttending(params);
    const QString guest = guestNameColumns();
    // The seated guests, each at its table matched on party and table id.
    const QString seated = selectParty()
                           + QStringLiteral("Tables.TableName AS TableName, Tables.NumSeats AS NumSeats, "
                                            "printf('%02d', Invitees.Seat) AS FormatSeats, Menu.MenuItem AS MenuItem, ")
                           + guest + QStringLiteral(", Tables.TableID AS TableKey") + guestJoin(true)
                           + branchWhere(QStringLiteral("Invitees.Seat <> 0 AND Invitees.Attending = :attending"), params);
    // The tables of each party at which no attending guest sits: one line without a guest. This
    // branch reads only Parties and Tables; the occupied tables are gathered once, not looked for
    // among the party's invitees table by table.
    const QString empty = selectParty()
                          + QStringLiteral("Tables.TableName, Tables.NumSeats, Null, Null, Null, Null, Null, Null, Null, Tables.TableID "
                                           "FROM Parties INNER JOIN Tables ON Parties.PartyID = Tables.PartyID")
                          + branchWhere(QStringLiteral("(Tables.PartyID, Tables.TableID) NOT IN (SELECT Invitees.PartyID, Invitees.TableID "
                                                       "FROM Invitees WHERE Invitees.Seat <> 0 AND Invitees.Attending = :attending)"),
                                        params);
    // The attending guests without a seat, whatever their table id.
    const QString unseated = selectParty() + QStringLiteral("'Not Seated', Null, Null, Menu.MenuItem, ") + guest
                             + QStringLiteral(", '-'") + guestJoin(false)
                             + branchWhere(QStringLiteral("Invitees.Seat = 0 AND Invitees.Attending = :attending"), params);
    // Party first, so that each party's tables come together under its own heading.
    setSource(seated + QStringLiteral(" UNION ALL ") + empty + QStringLiteral(" UNION ALL ") + unseated
                  + QStringLiteral(" ORDER BY PartyID, TableName COLLATE LOCALE, TableKey, FormatSeats"),
              params);
}

} // namespace reportlib

#include "moc_rptTableAssign.cpp"
