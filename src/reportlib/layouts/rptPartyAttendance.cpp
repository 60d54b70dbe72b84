#include "reportlib/layouts/rptPartyAttendance.h"

#include "names/PersonName.h"
#include "platform/Collation.h"
#include "platform/TextValues.h"
#include "reportlib/LayoutKit.h"
#include "reportlib/ReportMessages.h"

#include <QSqlQuery>
#include <map>

namespace reportlib {

using kit::twips;

namespace {

constexpr int MostColumns = 14;
constexpr int LandscapeFrom = 10;
const Length LandscapeTitleWidth = Length::twips(14400);
const QString NoParty = QStringLiteral("<>");

const SqlCriteria::ColumnMap& partyAttendanceCriteria()
{
    static const SqlCriteria::ColumnMap columns = SqlCriteria::viewColumns(
        "GuestPartyAttendance", {"Parties.PartyID", "Parties.PartyName", "Parties.EventID", "GroupIDs.Category"});
    return columns;
}

QString partyColumn(qsizetype index) { return QStringLiteral("Party%1").arg(index); }

CatalogueReport::Frame attendanceFrame()
{
    CatalogueReport::Frame frame = CatalogueReport::Frame::withHeights(2715, 795);
    frame.logoName = QStringLiteral("imgLogo");
    return frame;
}

// By category, those without one first, then by the query's Name part by part: first name, last
// name, suffix, each its own key, so that the blank after a part comes before any letter ("Ann Lund"
// before "Annika Lund", "Ann Lundberg" before "Anna Lund"). A blank part is passed over as the Name
// leaves it out: a guest known by title and last name alone sorts by the last name. Guests alike in
// all of it keep the order they were entered. One key a row, its texts' keys made once.
void sortAttendance(std::vector<rptPartyAttendance::Attendance>& attendance)
{
    platform::detail::RowKeys keys(attendance.size());
    platform::TextKeys texts(platform::listCollator());
    for (const rptPartyAttendance::Attendance& a : attendance) {
        // A missing category, an empty one and one of blanks only are one run: none.
        texts.append(keys.bytes(), a.category.toString());
        for (const QString& part : a.orderParts) {
            if (const QStringView trimmed = text::trimBlanks(QStringView(part)); !trimmed.isEmpty())
                texts.append(keys.bytes(), trimmed);
        }
        keys.endRow();
    }
    platform::detail::reorder(attendance, keys.order());
}

} // namespace

rptPartyAttendance::Pivot rptPartyAttendance::pivot(const std::vector<Attendance>& attendance)
{
    Pivot out;
    bool withoutName = false;
    QStringList names;
    for (const Attendance& a : attendance) {
        const QString name = a.partyName.toString();
        if (name.isEmpty())
            withoutName = true;
        else if (!names.contains(name))
            names << name;
    }
    platform::sortTexts(names);
    if (withoutName)
        out.parties << NoParty;
    out.parties += names;
    std::map<QString, qsizetype> columnOf;
    for (qsizetype i = 0; i < out.parties.size(); ++i)
        columnOf.emplace(out.parties.at(i), i);

    out.rows.columns = {QStringLiteral("Category"), QStringLiteral("Name"), QStringLiteral("TotalOfAttending")};
    for (qsizetype i = 0; i < out.parties.size(); ++i)
        out.rows.columns << partyColumn(i);
    // One line per person: two guests of the same name stay apart.
    std::map<qint64, size_t> rowOf;
    for (const Attendance& a : attendance) {
        auto [it, added] = rowOf.emplace(a.guestId, out.rows.rows.size());
        if (added) {
            QVariantList row{a.category, a.name, 0};
            for (qsizetype i = 0; i < out.parties.size(); ++i)
                row << QVariant();
            out.rows.rows.push_back(std::move(row));
        }
        QVariantList& row = out.rows.rows[it->second];
        const QString name = a.partyName.toString();
        QVariant& cell = row[3 + columnOf.at(name.isEmpty() ? NoParty : name)];
        if (cell.isNull()) {
            cell = 1;
            row[2] = row[2].toInt() + 1;
        }
    }
    out.rows.index();
    return out;
}

rptPartyAttendance::Columns rptPartyAttendance::columnsFor(const QStringList& parties)
{
    Columns columns;
    const int n = int(parties.size());
    if (n == 0)
        return columns;
    columns.changesOrientation = true;
    columns.landscape = n >= LandscapeFrom;
    columns.tooMany = n > MostColumns;
    Length left = Length::twips(2970);
    for (int i = parties.first() == NoParty ? 1 : 0; i < n && i < MostColumns; ++i) {
        columns.printed.emplace_back(i, left);
        left += Length::twips(790);
    }
    return columns;
}

rptPartyAttendance::rptPartyAttendance(QObject* parent) : ModeReport(QStringLiteral("rptPartyAttendance"), attendanceFrame(), parent)
{
    const struct { const char* name; double left; double top; double width; } titles[] = {
        {"lblTitle", 30, 30, 10680}, {"lblReportName", 30, 480, 10680}, {"lblCriteria", 0, 810, 10710}};
    for (const auto& t : titles) {
        Label* l = label(QString::fromLatin1(t.name));
        l->setRect({Length::twips(t.left), Length::twips(t.top), Length::twips(t.width), l->rect().height});
    }
    Section& header = pageHeader();
    Label& note = header.addLabel(QStringLiteral("Label1"), twips(90, 1170, 2070, 1080), tr("Note: Parties with no attendees are not included."));
    note.setFont(kit::arial(9, false, true));
    Label& total = header.addLabel(QStringLiteral("lblRSVPTtl"), twips(2340, 1260, 630, 1350), tr("# of Parties Attending"));
    total.setFont(kit::arial(9, true));
    total.setAngle(900);
    total.setAlignment(HAlign::Center);
    total.setVerticalAlignment(VAlign::Bottom);
    header.addLabel(QStringLiteral("lblGuest"), twips(0, 2340, 2340, 270), tr("Guest")).setFont(kit::arial(9, true));

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(360));
    Field& name = detail.addField(QStringLiteral("txtName"), twips(90, 90, 2250, 270), QStringLiteral("Name"));
    name.setFont(kit::arial(9));
    name.setCanGrow(true);
    Field& count = detail.addField(QStringLiteral("txtTotalAttending"), twips(2430, 90, 450, 270), QStringLiteral("TotalOfAttending"));
    count.setText(QStringLiteral("0"));
    count.setAlignment(HAlign::Center);
    count.setFont(kit::arial(9));
    detail.onFormat([this] {
        if (hasRow())
            addTableOfContents(value(QStringLiteral("Category")).toString() + QLatin1Char('\\') + value(QStringLiteral("Name")).toString());
    });
}

void rptPartyAttendance::startReport()
{
    SqlParams params;
    const QString where = this->where().whereOn(partyAttendanceCriteria(), {}, params);
    std::vector<Attendance> attendance;
    // Each guest printed as the windows and the cards name them, but ordered by the query's own
    // name (first and last name and suffix): a title never moves a guest within a category.
    const DbResult read = lookupConnection().forEachRow(
        QStringLiteral("SELECT GuestPartyAttendance.GuestID, GuestPartyAttendance.Category, GuestPartyAttendance.PartyName, "
                       "GuestNames.GTitle, GuestNames.GFName, GuestNames.GCName, GuestNames.GLName, GuestNames.GSuffix "
                       "FROM GuestPartyAttendance INNER JOIN GuestNames ON GuestNames.GuestID = GuestPartyAttendance.GuestID")
            + where + QStringLiteral(" ORDER BY GuestPartyAttendance.GuestID"),
        params, [&](const QSqlQuery& row) {
            const auto text = [&row](int column) { return row.value(column).toString(); };
            attendance.push_back({row.value(0).toLongLong(), row.value(1), names::personName(text(3), text(4), text(5), text(6), text(7)),
                                  row.value(2), {text(4), text(6), text(7)}});
        });
    if (!read)
        throw ReportError(read.message());
    sortAttendance(attendance);
    Pivot table = pivot(attendance);
    const Columns columns = columnsFor(table.parties);
    if (columns.tooMany)
        showMessage({tr("You have more parties than can be displyed on the report.  Some parties will not be shown."), QString(),
                     platform::MsgIcon::Information, platform::MsgButtons::Ok});
    if (columns.changesOrientation) {
        page().landscape = columns.landscape;
        if (columns.landscape)
            for (const char* name : {"lblTitle", "lblReportName", "lblCriteria"})
                label(QString::fromLatin1(name))->setWidth(LandscapeTitleWidth);
    }
    showColumns(table.parties, columns);
    setRows(std::move(table.rows));
}

void rptPartyAttendance::showColumns(const QStringList& parties, const Columns& columns)
{
    for (const auto& [label, box] : m_columns) {
        label->setVisible(false);
        box->setVisible(false);
    }
    for (const auto& [index, left] : columns.printed) {
        while (int(m_columns.size()) <= index) {
            const auto i = qsizetype(m_columns.size());
            Label& label = pageHeader().addLabel(QStringLiteral("lblPartyName%1").arg(i), twips(0, 1170, 540, 1530), QString());
            label.setAngle(900);
            label.setVerticalAlignment(VAlign::Bottom);
            label.setAlignment(HAlign::Center);
            label.setFont(kit::arial(9, true));
            // Bound to the cross table's own column name, so that no party name can meet a column
            // of the guest's.
            CheckBox& box = detail().addCheckBox(QStringLiteral("chkAttendance%1").arg(i), twips(0, 90, 240, 240), partyColumn(i));
            // A column skipped on the way (the "<>" one) stays hidden.
            label.setVisible(false);
            box.setVisible(false);
            m_columns.emplace_back(&label, &box);
        }
        auto [label, box] = m_columns[size_t(index)];
        label->setCaption(formats::shownText(parties.at(index)));
        label->setLeft(left);
        label->setVisible(true);
        box->setLeft(left + Length::twips(150));
        box->setVisible(true);
    }
}

} // namespace reportlib
