/*
 * Builds the frame the catalogue reports share (titles, and a page footer with print date, page
 * numbers, logo and caption) and supplies the party, family and count helpers their layouts and
 * queries use. The constructors set letter paper and call buildFrame, which keeps pointers to the
 * labels and images that the setters and handlers change later. Handlers attached to sections read
 * the current row and page settings each time they run. reportStart has to run before printing: it
 * shows the logo or the caption, parses the criteria and sort, applies the date and time formats
 * and clears the key addContentsOnce compares against.
 */
#include "reportlib/layouts/CatalogueReport.h"

#include "platform/Collation.h"
#include "platform/TextValues.h"
#include "reportlib/LayoutKit.h"

#include <QDate>
#include <QPainter>
#include <QStringList>

namespace reportlib {

using kit::twips;
using namespace kit::literals;

// Delegates with a default Frame, so both constructors build the frame the same way.
CatalogueReport::CatalogueReport(const QString& name, QObject* parent) : CatalogueReport(name, Frame(), parent) {}

CatalogueReport::CatalogueReport(const QString& name, const Frame& frame, QObject* parent) : DataReport(parent)
{
    setObjectName(name);
    // Letter paper, half-inch margins but a quarter inch at the foot.
    page() = {.paperWidth = 12240_tw, .paperHeight = 15840_tw, .leftMargin = 720_tw, .topMargin = 720_tw, .rightMargin = 720_tw,
              .bottomMargin = 360_tw, .printWidth = 10800_tw};
    buildFrame(frame);
}

void CatalogueReport::buildFrame(const Frame& frame)
{
    m_pageHeader = &addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), frame.pageHeaderHeight);
    // With titlesInReportHeader the titles print once in a report header of their own; otherwise
    // they go into the page header.
    Section& titles = frame.titlesInReportHeader ? addSection(SectionKind::ReportHeader, QStringLiteral("ReportHeader"), frame.reportHeaderHeight)
                                                 : *m_pageHeader;
    const Length titleLeft = Length::twips(90);
    // Title, report name and criteria stack at 0, 450 and 810 twips; their captions are
    // placeholders that setTitle, setReportName and setCriteria replace.
    m_title = &titles.addLabel(QStringLiteral("lblTitle"), {titleLeft, Length(), frame.titleWidth, Length::twips(450)}, QStringLiteral("Wedding name"));
    m_title->setFont(kit::arial(16, true));
    m_reportName = &titles.addLabel(QStringLiteral("lblReportName"), {titleLeft, Length::twips(450), frame.titleWidth, Length::twips(270)},
                                    QStringLiteral("Report Name"));
    m_reportName->setFont(kit::arial(11, true));
    m_criteria = &titles.addLabel(QStringLiteral("lblCriteria"), {titleLeft, Length::twips(810), frame.titleWidth, Length::twips(270)},
                                  QStringLiteral("Criteria"));
    m_criteria->setFont(kit::arial(9, false, true));

    m_pageFooter = &addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), frame.pageFooterHeight);
    // A frame with an empty ruleName gets no rule; spanFooter then receives null and leaves the
    // rule alone.
    Line* rule = frame.ruleName.isEmpty() ? nullptr
                                          : &m_pageFooter->addLine(frame.ruleName, frame.ruleLeft, Length::twips(90), frame.ruleRight, Length::twips(90));
    const Length footerTop = frame.footerRowTop;
    const Length footerHeight = Length::twips(270);
    Label& printed = m_pageFooter->addLabel(QStringLiteral("lblDatePrinted"), {Length::twips(180), footerTop, Length::twips(2250), footerHeight},
                                            QStringLiteral("Date Printed:"));
    printed.setFont(kit::arial(8, false));
    // Page number, "of" and page count fill slots 450, 360 and 450 twips wide from pageNumberLeft,
    // so the count starts 810 twips to its right.
    Field& number = m_pageFooter->addField(frame.pageNumberName, {frame.pageNumberLeft, footerTop, Length::twips(450), footerHeight});
    number.setSummary(Summary::PageNumber);
    number.setText(QStringLiteral("#"));
    number.setAlignment(HAlign::Right);
    number.setFont(kit::arial(8, false));
    Label& of = m_pageFooter->addLabel(QStringLiteral("lblOf"), {frame.pageNumberLeft + Length::twips(450), footerTop, Length::twips(360), footerHeight},
                                       QStringLiteral("of"));
    of.setAlignment(HAlign::Center);
    of.setFont(kit::arial(8, false));
    Field& total = m_pageFooter->addField(frame.pageCountName, {frame.pageNumberLeft + Length::twips(810), footerTop, Length::twips(450), footerHeight});
    total.setSummary(Summary::PageCount);
    total.setText(QStringLiteral("##"));
    total.setFont(kit::arial(8, false));
    m_logo = &m_pageFooter->addImage(frame.logoName, {frame.logoLeft, Length::twips(180), Length::twips(3510), Length::twips(360)}, logo());
    m_caption = &m_pageFooter->addLabel(QStringLiteral("lblPalveros"), {frame.captionLeft, Length::twips(240), Length::twips(3200), Length::twips(320)},
                                        QStringLiteral("Palveros' Lumisca"));
    m_caption->setFont(kit::arial(12, true, true));
    m_caption->setAlignment(HAlign::Right);
    // Called after the logo and caption exist, since the handler it installs moves both.
    spanFooter(rule, frame);

    if (frame.fillDatePrinted) {
        // The caption is rewritten each time the page header formats, with the current date in the
        // general date format; the label is found by its name.
        m_pageHeader->onFormat([this] {
            const QString today = formats::format(QDate::currentDate(), ValueKind::Date, QLatin1String(formats::GeneralDate));
            label(QStringLiteral("lblDatePrinted"))->setCaption(tr("Date Printed: %1").arg(today));
        });
    }
}

void CatalogueReport::spanFooter(Line* rule, const Frame& frame)
{
    // On landscape paper the footer spans the page: the rule ends as near the right margin as on
    // portrait paper, the logo's right edge keeps 50 twips inside the printable width, and the
    // edition's caption moves right with them.
    const Length portraitWidth = page().printWidth;
    const Length ruleWidth = frame.ruleRight - frame.ruleLeft;
    const Length logoLeft = frame.logoLeft;
    const Length captionLeft = frame.captionLeft;
    m_pageFooter->onBeforePrint([this, rule, portraitWidth, ruleWidth, logoLeft, captionLeft] {
        const PageSettings& p = page();
        // Example: a pageWidth() of 15840 with 720-twip side margins and a portraitWidth of 10800
        // gives wider = 14400 − 10800 = 3600 twips; in portrait it is zero and everything returns
        // to the frame's places.
        const Length wider = p.landscape ? p.pageWidth() - p.leftMargin - p.rightMargin - portraitWidth : Length();
        if (rule)
            rule->setWidth(ruleWidth + wider);
        // The logo is placed by its own width, not shifted by wider, so its right edge stays 50
        // twips inside whatever its width; in portrait it goes back to the frame's left.
        m_logo->setLeft(p.landscape ? p.pageWidth() - p.leftMargin - p.rightMargin - m_logo->rect().width - Length::twips(50) : logoLeft);
        m_caption->setLeft(captionLeft + wider);
    });
}

void CatalogueReport::setTimeFormat(const QString& format)
{
    m_timeFormat = format;
    // Each AP becomes AMPM, so "h:nn AP" becomes "h:nn AMPM"; the match is case-sensitive, so a
    // lower-case "ap" stays as it is.
    m_timeFormat.replace(QLatin1String("AP"), QLatin1String("AMPM"), Qt::CaseSensitive);
}

QString CatalogueReport::title() const { return m_title->caption(); }
// The wedding's name as every name prints, whatever blanks an earlier build stored in it: a tab
// would drop the words after it and push the title past the page.
void CatalogueReport::setTitle(const QString& title) { m_title->setCaption(text::singleBlanked(title)); }
QString CatalogueReport::reportName() const { return m_reportName->caption(); }
void CatalogueReport::setReportName(const QString& name) { m_reportName->setCaption(name); }
QString CatalogueReport::criteria() const { return m_criteria->caption(); }
// The values chosen (a category, the wedding's name) as names print; a line that a date criterion
// opens keeps the blank it begins with.
void CatalogueReport::setCriteria(const QString& criteria)
{
    const QString shown = text::singleBlanked(criteria);
    // Only the raw text's first character decides. " From …" keeps one leading space after
    // blanking, and where the blanked text comes out empty no space is added.
    const bool opensWithBlank = !criteria.isEmpty() && text::isBlank(criteria.front().unicode());
    m_criteria->setCaption(opensWithBlank && !shown.isEmpty() ? QLatin1Char(' ') + shown : shown);
}

bool CatalogueReport::isPrivateLabelConnection(const QString& connectionString)
{
    // A case-sensitive substring test on the whole connection string.
    return connectionString.contains(QLatin1String("Lumisca4DB"), Qt::CaseSensitive);
}

QImage CatalogueReport::logo()
{
    // Drawn once, on the first call, into a function-local static whose initialisation the
    // language runs once; every call returns that image.
    static const QImage image = [] {
        // 208 by 19 pixels on a transparent ground: a rule along y 15.5 (the half pixel centres
        // the one-pixel line on a row), right-aligned bold italic text in the top 15 pixels, and
        // two dots at the left.
        QImage art(208, 19, QImage::Format_ARGB32_Premultiplied);
        art.fill(Qt::transparent);
        QPainter painter(&art);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QColor rose(150, 60, 90);
        painter.setPen(QPen(rose, 1));
        painter.drawLine(QPointF(2, 15.5), QPointF(206, 15.5));
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPixelSize(13);
        font.setItalic(true);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRectF(0, 0, 208, 15), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Orvelle"));
        painter.setBrush(rose);
        painter.drawEllipse(QPointF(8, 8), 3, 3);
        painter.drawEllipse(QPointF(16, 8), 3, 3);
        return art;
    }();
    return image;
}

QStringList CatalogueReport::countsOf(const QString& sql, const SqlParams& params)
{
    const DbTable table = readLookup(sql, params);
    QStringList out;
    // Only the first row is read, one string per column; with no rows every column reads from an
    // empty list and prints 0.
    const QVariantList row = table.rows.empty() ? QVariantList() : table.rows.front();
    for (qsizetype i = 0; i < table.columns.size(); ++i)
        out << QString::number(row.value(i).toLongLong());
    return out;
}

QString CatalogueReport::cityLine() const { return locationBlock(QString()); }

QString CatalogueReport::locationBlock(const QString& street) const
{
    const auto part = [this](const char* column) { return value(QString::fromLatin1(column)).toString(); };
    // Street, City, State and PostalCode of the current row, joined by text::addressBlock in its
    // PrintedAddress form; cityLine passes an empty street.
    return text::addressBlock({street, part("City"), part("State"), part("PostalCode")}, text::PrintedAddress);
}

std::pair<Section*, Section*> CatalogueReport::addPartyGroup(Length headingHeight, Length footerHeight)
{
    // A zero-height report header named ReportTitle comes before the party group.
    addSection(SectionKind::ReportHeader, QStringLiteral("ReportTitle"), Length());
    auto group = addGroup(QStringLiteral("ghPartyName"), headingHeight, QStringLiteral("gfPartyName"), footerHeight);
    // The group breaks whenever PartyID changes.
    group.first->setGroupField(QStringLiteral("PartyID"));
    return group;
}

Section& CatalogueReport::addCaptionsGroup(Length height)
{
    Section& captions = *addGroup(QStringLiteral("ghDetail"), height, QStringLiteral("gfDetail"), Length()).first;
    // The captions repeat on each page the group runs onto; the group's footer has no height.
    captions.setRepeat(Repeat::OnPage);
    return captions;
}

void CatalogueReport::addPartyCounts(Section& heading, const char* invitationsLabel, const char* invitationsField)
{
    // Four counts stacked 270 twips apart from 90 to 900, captions at 7560 and 1440 wide, values
    // 900 wide; the caller names only the first label and field.
    kit::captioned(heading, invitationsLabel, tr("# Invitations:"), 7560, 90, 1440, invitationsField, 900);
    kit::captioned(heading, "lblRSVPs", tr("# RSVPs:"), 7560, 360, 1440, "txtRSVPs", 900);
    kit::captioned(heading, "lblInvitees", tr("# Invitees:"), 7560, 630, 1440, "txtInvitees", 900);
    kit::captioned(heading, "lblAttendees", tr("# Attendees:"), 7560, 900, 1440, "txtAttendees", 900);
}

Field& CatalogueReport::addPartyParticulars(Section& heading, double width, double dateLeft, double dateWidth, bool withCityLine)
{
    kit::captioned(heading, "lblGivenBy", tr("Given By:"), 90, 90, 1080, "txtGivenBy", width, QStringLiteral("GivenBy"));
    Field& address = kit::captioned(heading, "lblLocation", tr("Location:"), 90, 360, 1080, "txtAddress", width, QStringLiteral("Address"));
    // The date and time fields are kept so reportStart can set their kinds and formats once the
    // formats are known.
    m_partyDate = &kit::captioned(heading, "lblDate", tr("Date:"), dateLeft, 90, 720, "txtDate", dateWidth, QStringLiteral("Date"));
    m_partyTime = &kit::captioned(heading, "lblTime", tr("Time:"), dateLeft, 360, 720, "txtTime", dateWidth, QStringLiteral("Time"));
    if (withCityLine) {
        // With a city line the address is 540 twips high, two 270-twip lines, and may grow to hold
        // the whole block.
        address.setHeight(Length::twips(540));
        address.setCanGrow(true);
    }
    heading.onFormat([this, &address, withCityLine] {
        // Without a current row nothing is rewritten. With one, the text the field holds at format
        // time becomes a location block from the row's city, state and postal code, or is only
        // blanked line by line and joined with newlines.
        if (hasRow())
            address.setText(withCityLine ? locationBlock(address.text()) : text::singleBlankedLines(address.text(), u"\n"));
    });
    return address;
}

SqlCriteria::ColumnMap CatalogueReport::partyCriteria(std::initializer_list<const char*> more)
{
    SqlCriteria::ColumnMap columns = SqlCriteria::sameColumns({"Parties.PartyID", "Parties.PartyName", "Parties.EventID"});
    const SqlCriteria::ColumnMap others = SqlCriteria::sameColumns(more);
    // The three party columns come first, then the caller's in the order given.
    columns.insert(columns.end(), others.begin(), others.end());
    return columns;
}

QString CatalogueReport::partyColumns()
{
    // Date and Time are double-quoted in both the column and the alias, so the keys keep exactly
    // those names.
    return QStringLiteral("Parties.PartyID AS PartyID, Parties.PartyName AS PartyName, Parties.GivenBy AS GivenBy, "
                          "Parties.\"Date\" AS \"Date\", Parties.\"Time\" AS \"Time\", Parties.Address AS Address, "
                          "Parties.City AS City, Parties.State AS State, Parties.PostalCode AS PostalCode");
}

// SQLite does not reorder the tables on either side of a CROSS JOIN, so Invitees is read after
// GuestNames and PartyDetails.
QString CatalogueReport::invitedFamilyTables()
{
    // Each member's invitation is found by its whole key, after the member: left to choose (a
    // criterion on the family makes it so), SQLite reads the party's whole list of invitees for
    // every family.
    return QStringLiteral(" FROM Parties INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID "
                          "INNER JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID "
                          "INNER JOIN GuestNames ON GuestNames.GroupID = GroupIDs.GroupID "
                          "CROSS JOIN Invitees ON Invitees.GuestID = GuestNames.GuestID AND Invitees.PartyID = Parties.PartyID");
}

SqlCriteria::ColumnMap CatalogueReport::familySort(std::initializer_list<const char*> texts, const SqlCriteria::ColumnMap& other)
{
    // Family names sort by listedFamilyOrderBy and both labels by COLLATE LOCALE; the caller's
    // mappings follow unchanged.
    SqlCriteria::ColumnMap columns = {
        {QStringLiteral("GuestNames.GLName"), platform::listedFamilyOrderBy(QStringLiteral("GuestNames"))},
        {QStringLiteral("PartyDetails.FormalLabel"), QStringLiteral("PartyDetails.FormalLabel COLLATE LOCALE")},
        {QStringLiteral("PartyDetails.CasualLabel"), QStringLiteral("PartyDetails.CasualLabel COLLATE LOCALE")},
    };
    for (const char* field : texts)
        columns.emplace_back(QString::fromLatin1(field), QString::fromLatin1(field) + QStringLiteral(" COLLATE LOCALE"));
    columns.insert(columns.end(), other.begin(), other.end());
    return columns;
}

void CatalogueReport::reportStart()
{
    // The private-label edition prints its caption in place of the logo.
    const bool privateLabel = isPrivateLabelConnection(connectionString());
    // The caption shows only on a connection isPrivateLabelConnection accepts, where the logo is
    // hidden; otherwise the logo keeps the visibility it had.
    m_caption->setVisible(privateLabel);
    if (privateLabel)
        m_logo->setVisible(false);

    QString error;
    // The stored criteria and sort are parsed afresh; either parse error fails the run before the
    // report starts.
    m_where = SqlCriteria::fromValue(sqlWhere(), &error);
    if (!error.isEmpty())
        throw ReportError(error);
    m_sort = SqlSort::fromValue(sqlOrderBy(), &error);
    if (!error.isEmpty())
        throw ReportError(error);
    // Only layouts that added the party particulars have these fields, and addPartyParticulars
    // sets m_partyTime along with m_partyDate.
    if (m_partyDate) {
        m_partyDate->setKind(ValueKind::Date);
        m_partyDate->setOutputFormat(m_dateFormat);
        m_partyTime->setKind(ValueKind::Time);
        m_partyTime->setOutputFormat(m_timeFormat);
    }
    // No heading ends a page away from its group: one not held otherwise stays with its first row.
    for (Section* header : groupHeaders())
        if (header->keepTogether() == KeepTogether::None)
            header->setKeepTogether(KeepTogether::FirstDetail);
    // Cleared so the first heading of this run adds its entry even when the last run ended on the
    // same key.
    m_contentsKey.reset();
    // Runs only after the visibility, criteria, sort, formats and keep-together rules above are
    // settled.
    startReport();
}

void CatalogueReport::addContentsOnce(Section& heading, std::function<QVariant()> key, std::function<QString()> entry)
{
    heading.onFormat([this, key = std::move(key), entry = std::move(entry)] {
        // A heading formatted without a current row adds no entry.
        if (!hasRow())
            return;
        QVariant current = key();
        // Only the last key added is compared, so headings with equal keys in a row add one entry,
        // while a key that comes back after another adds a second.
        if (m_contentsKey == current)
            return;
        m_contentsKey = std::move(current);
        addTableOfContents(entry());
    });
}

} // namespace reportlib

#include "moc_CatalogueReport.cpp"
#include "moc_VariantReports.cpp"
