/*
 * Prints, party by party, a heading and then that party's attending guests in two columns, each
 * with their menu selection. The heading holds the host, place, date, time, food service, notes
 * and counts, and a srptMenuSelectionsSummary of meal choices. startReport sets the party formats
 * and builds one query over parties, invitations, names and menu items. The heading's format
 * handler fills the counts and gives the summary its connection and party. The summary is owned by
 * its container, and m_summary only points at it.
 */
#include "reportlib/rptMenuSelections.h"

#include "platform/DbValues.h"
#include "reportlib/srptMenuSelectionsSummary.h"

namespace reportlib {
namespace {

// Turns four twip numbers, in left, top, width, height order, into a LengthRect.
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

// Adds a bold caption and its field on one 270-twip line, the field starting 90 twips past the
// caption's end. For example, left 90 and width 1080 put the field at 1260. An empty dataField
// leaves the field unbound, for formatPartyHeading to fill.
Field& captioned(Section& section, const char* labelName, const QString& caption, double left, double top, double labelWidth,
                 const char* fieldName, double fieldWidth, const QString& dataField = {})
{
    section.addLabel(QString::fromLatin1(labelName), twips(left, top, labelWidth, 270), caption).setFont(font(9, true));
    Field& field = section.addField(QString::fromLatin1(fieldName), twips(left + labelWidth + 90, top, fieldWidth, 270), dataField);
    field.setFont(font(9));
    return field;
}

} // namespace

rptMenuSelections::rptMenuSelections(QObject* parent) : CatalogueReport(QStringLiteral("rptMenuSelections"), parent)
{
    addSection(SectionKind::ReportHeader, QStringLiteral("ReportTitle"), Length());

    auto [party, partyEnd] = addGroup(QStringLiteral("ghPartyName"), Length::twips(1620), QStringLiteral("gfPartyName"), Length::twips(180));
    // Groups on PartyID, which is also the first sort key, so each party gets one heading.
    party->setGroupField(QStringLiteral("PartyID"));
    party->setColumnLayout(false);
    captioned(*party, "lblGivenBy", tr("Given By:"), 90, 90, 1080, "txtGivenBy", 3060, QStringLiteral("GivenBy"));
    Field& address = captioned(*party, "lblLocation", tr("Location:"), 90, 360, 1080, "txtAddress", 3060, QStringLiteral("Address"));
    // Two lines high and able to grow, because formatPartyHeading appends the city line to the
    // address.
    address.setHeight(Length::twips(540));
    address.setCanGrow(true);
    m_date = &captioned(*party, "lblDate", tr("Date:"), 4500, 90, 720, "txtDate", 1800, QStringLiteral("Date"));
    m_time = &captioned(*party, "lblTime", tr("Time:"), 4500, 360, 720, "txtTime", 1800, QStringLiteral("Time"));
    // The three count fields have no data field; formatPartyHeading sets their text from a
    // separate query.
    captioned(*party, "lblAdults", tr("# Adults:"), 7740, 90, 1260, "txtAdults", 900);
    captioned(*party, "lblChildren", tr("# Children:"), 7740, 360, 1260, "txtChildren", 900);
    captioned(*party, "lblNumInvitees", tr("# Invitees:"), 7740, 630, 1260, "txtNumInvitees", 900);
    party->addLabel(QStringLiteral("lblMealSummary"), twips(90, 990, 3240, 270), tr("Meal Selection Summary:")).setFont(font(9, true));
    captioned(*party, "lblFoodService", tr("Food Service Style:"), 4500, 990, 1710, "txtFoodService", 4410, QStringLiteral("FoodService"));
    SubReport& summary = party->addSubReport(QStringLiteral("srptSummary"), twips(90, 1260, 3600, 270));
    captioned(*party, "lblNotes", tr("Notes:"), 4500, 1260, 720, "txtPNotes", 5400, QStringLiteral("Notes")).setCanGrow(true);
    party->onFormat([this] { formatPartyHeading(); });
    // The container takes ownership, and m_summary keeps a plain pointer so formatPartyHeading can
    // reach the summary.
    auto owned = std::make_unique<srptMenuSelectionsSummary>();
    m_summary = owned.get();
    summary.setReport(std::move(owned));

    // Column headings over each column of guests, kept with them.
    auto [headings, headingsEnd] = addGroup(QStringLiteral("ghDetail"), Length::twips(360), QStringLiteral("gfDetail"), Length());
    // Set to repeat and to stay with the first guest line, so a column of guests never starts
    // without its headings.
    headings->setRepeat(Repeat::All);
    headings->setKeepTogether(KeepTogether::FirstDetail);
    Label& guest = headings->addLabel(QStringLiteral("lblGuest"), twips(90, 45, 2790, 270), tr("Guest"));
    Label& menu = headings->addLabel(QStringLiteral("lblMenuSelection"), twips(2955, 45, 2085, 270), tr("Menu Selection"));
    for (Label* heading : {&guest, &menu}) {
        heading->setFont(font(9, true));
        heading->setBorders(false, true);
    }

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(270));
    detail.setColumnCount(2);
    detail.setColumnWidth(Length::twips(5040));
    // Two columns of 5040 twips each; the spacing takes what is left of 10800, here 720 twips.
    detail.setColumnSpacing(Length::twips(10800 - 2 * 5040));
    Field& name = detail.addField(QStringLiteral("txtName"), twips(90, 0, 2790, 270));
    name.setFont(font(9));
    detail.addField(QStringLiteral("txtMenuSelections"), twips(2955, 0, 2085, 270), QStringLiteral("MenuItem")).setFont(font(9));
    // Builds the name from title, first name, last name and suffix, skipping empty parts so no
    // double blank appears. The casual name is not used.
    detail.onFormat([this, &name] {
        QStringList parts;
        for (const char* column : {"GTitle", "GFName", "GLName", "GSuffix"}) {
            const QString part = value(QString::fromLatin1(column)).toString();
            if (!part.isEmpty())
                parts << part;
        }
        name.setText(parts.join(QLatin1Char(' ')));
    });
    (void)partyEnd;
    (void)headingsEnd;
}

void rptMenuSelections::startReport()
{
    // The party date and time formats go onto the two heading fields before the query is built.
    usePartyFormats(*m_date, *m_time);
    // The criteria are translated through this map of Parties columns, each mapped to itself.
    static const SqlCriteria::ColumnMap columns = {
        {QStringLiteral("Parties.PartyID"), QStringLiteral("Parties.PartyID")},
        {QStringLiteral("Parties.PartyName"), QStringLiteral("Parties.PartyName")},
        {QStringLiteral("Parties.EventID"), QStringLiteral("Parties.EventID")},
    };
    SqlParams params;
    // whereOn joins the attending condition to the criteria and fills params with the criteria's
    // values. The :attending value is added after it returns.
    const QString where = this->where().whereOn(columns, QStringLiteral("Invitees.Attending = :attending"), params);
    params.emplace_back(QStringLiteral(":attending"), db::yesNo(true));
    // Parties first, so that each party's guests come together under one heading.
    setSource(QStringLiteral("SELECT Parties.PartyID AS PartyID, Parties.PartyName AS PartyName, Parties.GivenBy AS GivenBy, "
                             "Parties.\"Date\" AS \"Date\", Parties.\"Time\" AS \"Time\", Parties.Address AS Address, "
                             "Parties.City AS City, Parties.State AS State, Parties.PostalCode AS PostalCode, "
                             "Parties.Style AS Style, Parties.FoodService AS FoodService, Parties.Notes AS Notes, "
                             "Menu.MenuItem AS MenuItem, GuestNames.GTitle AS GTitle, GuestNames.GFName AS GFName, "
                             "GuestNames.GLName AS GLName, GuestNames.GSuffix AS GSuffix "
                             "FROM Parties INNER JOIN Invitees ON Parties.PartyID = Invitees.PartyID "
                             "INNER JOIN GuestNames ON GuestNames.GuestID = Invitees.GuestID "
                             "INNER JOIN Menu ON Invitees.MenuID = Menu.MenuID AND Invitees.PartyID = Menu.PartyID")
                  + where
                  + QStringLiteral(" ORDER BY Parties.PartyID, GuestNames.GLName, GuestNames.GSuffix, GuestNames.GFName, GuestNames.GuestID"),
              params);
}

void rptMenuSelections::formatPartyHeading()
{
    // PartyID is read before the row check. With no row it comes out as 0, and the summary still
    // receives that value.
    const qint64 partyId = value(QStringLiteral("PartyID")).toLongLong();
    if (hasRow()) {
        Field* address = field(QStringLiteral("txtAddress"));
        // The bound address gets the city line from cityLine() on a new line below it.
        address->setText(address->text() + QLatin1Char('\n') + cityLine());
        // One query gives all three counts: every attending person, persons of Type below 2 as
        // adults, and Type 2 as children. It counts all attending invitations, whether or not a
        // menu item matched, unlike the guest lines.
        const QStringList counts = countsOf(
            QStringLiteral("SELECT Count(1), Sum(GuestNames.\"Type\" < 2), Sum(GuestNames.\"Type\" = 2) "
                           "FROM GuestNames INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID "
                           "WHERE Invitees.PartyID = :partyId AND Invitees.Attending = :attending"),
            {{QStringLiteral(":partyId"), partyId}, {QStringLiteral(":attending"), db::yesNo(true)}});
        // QStringList::value gives an empty text for a missing entry, so a short result leaves the
        // field blank.
        field(QStringLiteral("txtNumInvitees"))->setText(counts.value(0));
        field(QStringLiteral("txtAdults"))->setText(counts.value(1));
        field(QStringLiteral("txtChildren"))->setText(counts.value(2));
    }
    // Set on every heading, so the summary placed in it queries this party over the report's
    // connection.
    m_summary->setConnectionString(connectionString());
    m_summary->setPartyId(partyId);
}

} // namespace reportlib
