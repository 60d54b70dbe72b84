#include "reportlib/layouts/rptFamilyAndFriends.h"

#include "platform/Collation.h"
#include "platform/TextValues.h"
#include "reportlib/LayoutKit.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace reportlib {

using kit::twips;
using namespace kit::literals;

namespace {

CatalogueReport::Frame directoryFrame()
{
    CatalogueReport::Frame frame = CatalogueReport::Frame::withHeights(300, 720);
    frame.titlesInReportHeader = true;
    frame.titleWidth = Length::twips(9450);
    frame.ruleName.clear();
    frame.footerRowTop = Length::twips(180);
    frame.pageNumberName = QStringLiteral("Field4");
    frame.pageNumberLeft = Length::twips(4140);
    frame.logoLeft = Length::twips(6210);
    frame.captionLeft = Length::twips(6540);
    return frame;
}

const SqlCriteria::ColumnMap& familyAndFriendsCriteria()
{
    static const SqlCriteria::ColumnMap columns = {{QStringLiteral("GroupIDs.Category"), QStringLiteral("GroupIDs.Category")}};
    return columns;
}

QString firstLine(const QString& text) { return text.section(QLatin1Char('\n'), 0, 0).trimmed(); }

} // namespace

rptFamilyAndFriends::rptFamilyAndFriends(QObject* parent) : CatalogueReport(QStringLiteral("rptFamilyAndFriends"), directoryFrame(), parent)
{
    page() = {.leftMargin = 1440_tw, .topMargin = 1140_tw, .rightMargin = 1000_tw, .bottomMargin = 1000_tw, .printWidth = 9540_tw};

    // The page header is laid out when its page closes, with the page's last card current.
    Section& header = pageHeader();
    header.setPrintsAtPageEnd(true);
    Label& from = header.addLabel(QStringLiteral("lblFrom"), twips(0, 0, 3690, 270), tr("From"));
    from.setFont(kit::arial(10, true));
    Label& to = header.addLabel(QStringLiteral("lblTo"), twips(5940, 0, 3600, 270), tr("To"));
    to.setFont(kit::arial(10, true));
    to.setAlignment(HAlign::Right);
    header.addLine(QStringLiteral("Line1"), Length(), Length::twips(270), Length::twips(9540), Length::twips(270));
    header.onFormat([this, &from, &to] {
        from.setCaption(m_pageFrom);
        to.setCaption(value(QStringLiteral("GLName")).toString());
    });

    // The letter stays on one page with its first card and prints again where its letter
    // continues on a new page.
    auto [letter, letterEnd] = addGroup(QStringLiteral("ghNameChar"), Length::twips(630), QStringLiteral("gfNameChar"), Length());
    letter->setGroupExpression([this](const ReportBase& r) { return QVariant(nameChar(r.value(QStringLiteral("GLName")).toString())); });
    letter->setKeepTogether(KeepTogether::FirstDetail);
    letter->setRepeat(Repeat::OnPage);
    Field& band = letter->addField(QStringLiteral("txtNameChar"), twips(90, 90, 540, 450));
    band.setExpression([this](const ReportBase& r) { return QVariant(nameChar(r.value(QStringLiteral("GLName")).toString())); });
    band.setFont(kit::arial(20, true));
    band.setColor(Qt::white);
    band.setBackground(QColor(128, 128, 128));
    band.setAlignment(HAlign::Center);
    letter->onFormat([this, &band] {
        if (hasRow() && m_lastLetter != band.text()) {
            m_lastLetter = band.text();
            addTableOfContents(band.text());
        }
    });

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(1725));
    detail.setColumnCount(2);
    detail.setColumnDirection(ColumnDirection::DownAcross);
    Field& label = detail.addField(QStringLiteral("txtLabel"), twips(90, 90, 4320, 360), QStringLiteral("Label"));
    label.setFont(kit::arial(10, true));
    label.setCanGrow(true);
    label.setKind(ValueKind::NameBlock);
    detail.addField(QStringLiteral("txtGLName"), twips(2880, 90, 1440, 270), QStringLiteral("GLName")).setVisible(false);
    static const kit::CaptionedField rows[] = {
        {"lblPhone", "Phone:", 90_tw, 450_tw, 630_tw, "txtPhone", 1620_tw, "HPhone"},
        {"lblFax", "Fax:", 2430_tw, 450_tw, 630_tw, "txtFax", 1620_tw, "FPhone"},
        {"lblMobile", "Mobile:", 90_tw, 720_tw, 630_tw, "txtMobile", 1620_tw, "MPhone"},
        {"lblWork", "Work:", 2430_tw, 720_tw, 630_tw, "Field2", 1620_tw, "WPhone"},
        {"lblEMail", "E-Mail:", 90_tw, 990_tw, 630_tw, "txtEMail", 3960_tw, "EMail"},
        {"lblCategory", "Category:", 90_tw, 1260_tw, 810_tw, "Field3", 3780_tw, "Category"},
    };
    kit::addCaptioned(detail, rows);
    detail.addLine(QStringLiteral("Line2"), Length(), Length::twips(1620), Length::twips(4770), Length::twips(1620));
    detail.onFormat([this, &band, &label] {
        if (hasRow())
            addTableOfContents(band.text() + QLatin1Char('\\') + firstLine(label.text()));
    });
    (void)letterEnd;
}

QString rptFamilyAndFriends::nameChar(const QString& lastName) { return m_letters.of(lastName); }

void rptFamilyAndFriends::pageStart() { m_pageFrom = value(QStringLiteral("GLName")).toString(); }

void rptFamilyAndFriends::startReport()
{
    m_lastLetter.reset();
    m_pageFrom.clear();
    // One card per family, through its primary person; the order is fixed, the reader's: banded by
    // the last name's letter, the families without one first, in a band in the families list's
    // order. That order weighs the significant other only between families alike in all else, so
    // the query orders by the primary person's key alone and those few are put in order here.
    SqlParams params;
    const QString where
        = this->where().whereOn(familyAndFriendsCriteria(), QStringLiteral("GuestNames.\"Type\" = 0"), params);
    DbTable table = readLookup(
        QStringLiteral("SELECT GroupIDs.Label AS Label, GroupIDs.Category AS Category, GroupIDs.HPhone AS HPhone, "
                       "GroupIDs.WPhone AS WPhone, GroupIDs.MPhone AS MPhone, GroupIDs.FPhone AS FPhone, "
                       "GroupIDs.\"E-Mail\" AS EMail, GuestNames.GLName AS GLName, GroupIDs.GroupID AS GroupID, "
                       "coalesce(trim(GuestNames.GLName), '') <> '' AS Banded, ")
            + platform::listedOrderBy(QStringLiteral("GuestNames"))
            + QStringLiteral(" AS NameKey FROM GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID") + where
            + QStringLiteral(" ORDER BY Banded, NameKey, GroupIDs.GroupID"),
        params);
    orderAlikeByPartner(table);
    RowSet rows;
    rows.columns = std::move(table.columns);
    rows.rows = std::move(table.rows);
    rows.index();
    setRows(std::move(rows));
}

void rptFamilyAndFriends::orderAlikeByPartner(DbTable& table)
{
    const int banded = int(table.columns.indexOf(QStringLiteral("Banded")));
    const int nameKey = int(table.columns.indexOf(QStringLiteral("NameKey")));
    const int groupId = int(table.columns.indexOf(QStringLiteral("GroupID")));
    const int lastName = int(table.columns.indexOf(QStringLiteral("GLName")));
    // The keys compared where they lie, not copied out of their variants.
    const auto sameKey = [nameKey](const QVariantList& a, const QVariantList& b) {
        const QVariant& keyA = a.at(nameKey);
        const QVariant& keyB = b.at(nameKey);
        if (keyA.typeId() == QMetaType::QByteArray && keyB.typeId() == QMetaType::QByteArray)
            return *static_cast<const QByteArray*>(keyA.constData()) == *static_cast<const QByteArray*>(keyB.constData());
        return keyA == keyB;
    };
    const auto alike = [&](const QVariantList& a, const QVariantList& b) { return sameKey(a, b) && a.at(banded) == b.at(banded); };
    // The runs of families alike, and their significant others (the first of a family's, as the
    // families list reads one; never a "Guest Of" placeholder).
    std::vector<std::pair<size_t, size_t>> runs;
    QStringList ids;
    SqlParams params;
    for (size_t begin = 0; begin < table.rows.size();) {
        size_t end = begin + 1;
        while (end < table.rows.size() && alike(table.rows[begin], table.rows[end]))
            ++end;
        if (end - begin > 1) {
            runs.emplace_back(begin, end);
            for (size_t row = begin; row < end; ++row) {
                ids << QStringLiteral(":g%1").arg(params.size());
                params.emplace_back(ids.back(), table.rows[row].at(groupId));
            }
        }
        begin = end;
    }
    if (runs.empty())
        return;
    std::map<qint64, QVariantList> partnerOf;
    const DbTable partners = readLookup(QStringLiteral("SELECT GroupID, GTitle, GFName, GCName, GLName FROM GuestNames "
                                                       "WHERE \"Type\" = 1 AND GuestOf = 0 AND GroupID IN (%1) ORDER BY GroupID, GuestID")
                                            .arg(ids.join(QStringLiteral(", "))),
                                        params);
    for (const QVariantList& partner : partners.rows)
        partnerOf.emplace(partner.at(0).toLongLong(), partner);
    const platform::ListCollator collator = platform::listCollator();
    for (const auto& [begin, end] : runs) {
        std::vector<std::pair<std::string, QVariantList>> run;
        for (size_t row = begin; row < end; ++row) {
            std::string key;
            const auto found = partnerOf.find(table.rows[row].at(groupId).toLongLong());
            const auto part = [&found, &partnerOf](int at) {
                return found == partnerOf.end() ? QString() : text::trimBlanks(found->second.at(at).toString());
            };
            platform::appendListedPartnerKey(key, collator, text::trimBlanks(table.rows[row].at(lastName).toString()), part(1), part(2),
                                             part(3), part(4));
            run.emplace_back(std::move(key), std::move(table.rows[row]));
        }
        // Alike in the partner too, in the order they came: by their key.
        std::stable_sort(run.begin(), run.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t row = begin; row < end; ++row)
            table.rows[row] = std::move(run[row - begin].second);
    }
}

} // namespace reportlib

#include "moc_rptFamilyAndFriends.cpp"
