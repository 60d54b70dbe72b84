#include "reportlib/layouts/rptStationery.h"

#include "stationery/rtf/EngineHtml.h"
#include "stationery/rtf/MergeSubstitution.h"
#include "stationery/rtf/RtfReader.h"

#include <algorithm>
#include <tuple>

namespace reportlib {
namespace {

using stationery::rtf::Placeholder;

Length whole(double twips) { return Length::twips(double(Length::twips(twips).wholeTwips())); }
Length atLeastZero(Length length) { return std::max(length, Length()); }

LengthRect twipsRect(double left, double top, double width, double height)
{
    return {Length::twips(left), Length::twips(top), Length::twips(width), Length::twips(height)};
}

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// A seat number as typed: 3, not 3.0.
QString numberText(const QVariant& value)
{
    bool whole = false;
    const qlonglong number = value.toLongLong(&whole);
    if (whole)
        return QString::number(number);
    const double real = value.toDouble(&whole);
    if (whole && real == double(qlonglong(real)))
        return QString::number(qlonglong(real));
    return value.toString();
}

} // namespace

rptStationery::rptStationery(QObject* parent) : ReportBase(parent)
{
    setObjectName(QStringLiteral("rptStationery"));
    std::tie(m_ghSpace, m_gfSpace) = addGroup(QStringLiteral("ghSpace"), Length(), QStringLiteral("gfSpace"), Length::twips(360));
    m_ghSpace->setGroupField(QStringLiteral("Label"));
    m_detail = &addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(3360));
    m_rtfDocument = &m_detail->addRichText(QStringLiteral("rtfDocument"), twipsRect(0, 0, 5850, 2700));
    m_detail->onFormat([this] { mergePiece(); });
}

void rptStationery::reportStart()
{
    m_lookups = 0;
    stationery::rtf::Document document;
    const stationery::rtf::ReadResult read = stationery::rtf::readStored(m_text, document);
    if (!read)
        throw ReportError(read.error);
    const auto found = stationery::rtf::placeholdersIn(document);
    auto holds = [&](Placeholder p) { return std::find(found.begin(), found.end(), p) != found.end(); };
    m_hasMenu = holds(Placeholder::MenuSelection);
    m_hasTable = holds(Placeholder::TableName);
    m_hasSeat = holds(Placeholder::SeatNumber);
    startPage();

    CDBConnection& db = lookupConnection();
    const DbTable party = db.readTable(QStringLiteral("SELECT PartyID FROM StationerySetup WHERE StationeryID = :piece"),
                                       {{QStringLiteral(":piece"), m_stationeryId}});
    if (!party.result)
        throw ReportError(party.result.message());
    m_partyId = party.rows.empty() ? 0 : party.rows.front().value(0).toLongLong();
    readRows();
}

void rptStationery::startPage()
{
    PageSettings& p = page();
    p.paperWidth = whole(m_paperWidth);
    p.paperHeight = whole(m_paperHeight);
    p.topMargin = whole(m_topMargin);
    p.leftMargin = whole(m_leftMargin);
    p.bottomMargin = whole(m_bottomMargin);
    p.rightMargin = whole(m_rightMargin);
    if (p.paperWidth <= Length() || p.paperHeight <= Length())
        throw ReportError(tr("The stationery sheet has no page size. Give the sheet its width and height in Page Setup."));
    p.printWidth = atLeastZero(p.paperWidth - p.leftMargin - p.rightMargin);
    // The bands around a piece would end a row of pieces: the gap is the engine's row spacing.
    m_ghSpace->setVisible(false);
    m_gfSpace->setVisible(false);
    if (m_multiplePerPage) {
        const Length width = whole(m_labelWidth);
        const Length height = whole(m_labelHeight);
        m_rtfDocument->setRect({Length(), Length(), width, height});
        m_detail->setHeight(height);
        m_detail->setColumnCount(m_numberAcross);
        m_detail->setColumnDirection(ColumnDirection::AcrossDown);
        m_detail->setColumnWidth(width);
        // A pitch below the piece's width would lay the pieces over each other.
        m_detail->setColumnSpacing(atLeastZero(whole(m_hPitch) - width));
        m_detail->setRowSpacing(atLeastZero(whole(m_vPitch) - height));
        m_gfSpace->setHeight(atLeastZero(whole(m_vPitch) - height));
    } else {
        // One piece fills the page inside its margins.
        const Length body = atLeastZero(p.paperHeight - p.topMargin - p.bottomMargin);
        m_rtfDocument->setRect({Length(), Length(), p.printWidth, body});
        m_detail->setHeight(body);
        m_gfSpace->setHeight(Length());
    }
}

void rptStationery::readRows()
{
    const DbTable table = lookupConnection().readTable(
        QStringLiteral("SELECT PartyGroupID, GuestID, Label FROM StationeryText WHERE StationeryID = :piece AND Print = -1 ORDER BY rowid"),
        {{QStringLiteral(":piece"), m_stationeryId}});
    if (!table.result)
        throw ReportError(table.result.message());
    RowSet rows;
    rows.columns = table.columns;
    rows.rows = table.rows;
    // No ticked name: one piece prints, its placeholders removed.
    if (rows.rows.empty())
        rows.rows.push_back(QVariantList(rows.columns.size()));
    setRows(std::move(rows));
}

void rptStationery::mergePiece()
{
    QString menu, tableNames, seats;
    const QString guests = value(QStringLiteral("GuestID")).toString();
    if (!isBlank(guests) && (m_hasMenu || m_hasTable || m_hasSeat)) {
        CDBConnection& db = lookupConnection();
        for (const QString& part : guests.split(QLatin1Char(';'))) {
            bool isId = false;
            const qint64 guest = part.trimmed().toLongLong(&isId);
            // A look-up that cannot be made is passed over: the piece still prints.
            if (!isId)
                continue;
            const SqlParams params = {{QStringLiteral(":guest"), guest}, {QStringLiteral(":party"), m_partyId}};
            if (m_hasTable || m_hasSeat) {
                ++m_lookups;
                // Seat 0 is not seated, whatever table the invitation names.
                const DbTable seat = db.readTable(QStringLiteral("SELECT DISTINCT Tables.TableName, Invitees.Seat FROM Invitees "
                                                                 "INNER JOIN Tables ON Invitees.PartyID = Tables.PartyID AND Invitees.TableID = Tables.TableID "
                                                                 "WHERE Invitees.GuestID = :guest AND Invitees.PartyID = :party AND Invitees.Seat <> 0"),
                                                  params);
                if (seat.result && !seat.rows.empty()) {
                    const QString name = seat.rows.front().value(0).toString();
                    if (isBlank(tableNames))
                        tableNames = name;
                    else if (name != tableNames)
                        tableNames += QStringLiteral(", ") + name;
                    const QString number = numberText(seat.rows.front().value(1));
                    seats = isBlank(seats) ? number : seats + QStringLiteral(", ") + number;
                }
            }
            if (m_hasMenu) {
                ++m_lookups;
                const DbTable meal = db.readTable(QStringLiteral("SELECT DISTINCT Menu.MenuItem FROM Invitees "
                                                                 "INNER JOIN Menu ON Invitees.MenuID = Menu.MenuID AND Invitees.PartyID = Menu.PartyID "
                                                                 "WHERE Invitees.GuestID = :guest AND Invitees.PartyID = :party"),
                                                  params);
                if (meal.result && !meal.rows.empty()) {
                    const QString item = meal.rows.front().value(0).toString();
                    menu = isBlank(menu) ? item : menu + QStringLiteral(", ") + item;
                }
            }
        }
    }

    // Each piece starts from the stored document; names and meals go in as text, never as RTF.
    stationery::rtf::Document document;
    if (!stationery::rtf::readStored(m_text, document)) {
        m_rtfDocument->setHtml(QString());
        return;
    }
    stationery::rtf::substitute(document, {{Placeholder::GuestName, value(QStringLiteral("Label")).toString()},
                                           {Placeholder::MenuSelection, menu},
                                           {Placeholder::TableName, tableNames},
                                           {Placeholder::SeatNumber, seats}});
    m_rtfDocument->setHtml(stationery::rtf::engineHtml(*document.body));
}

} // namespace reportlib
