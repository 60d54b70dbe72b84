#include "reportlib/layouts/rptFamilyAndFriends.h"

#include "platform/Collation.h"
#include "platform/TextValues.h"
#include "reportlib/LayoutKit.h"
#include "reportlib/layouts/PartnerOrder.h"

#include <utility>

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
    // The last names as every name prints: a tab or a wide space stored inside one is one blank.
    header.onFormat([this, &from, &to] {
        from.setCaption(text::singleBlanked(m_pageFrom));
        to.setCaption(text::singleBlanked(value(QStringLiteral("GLName")).toString()));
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
    orderAlikeByPartner(*this, table, {QStringLiteral("NameKey"), QStringLiteral("Banded")});
    setRows(std::move(table));
}

} // namespace reportlib

#include "moc_rptFamilyAndFriends.cpp"
