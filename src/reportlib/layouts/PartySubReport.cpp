/*
 * Builds the common frame of the sub-reports placed under a party: one-inch margins, a single
 * detail line, and a helper that sets a wrapping name beside its right-aligned numeric count. A
 * family sub-report is hooked to its parent's line. Each time that line is formatted, the
 * sub-report takes the party, the family and the connection string from the parent's current row.
 */
#include "reportlib/layouts/PartySubReport.h"

#include "reportlib/LayoutKit.h"

namespace reportlib {

PartySubReport::PartySubReport(const QString& name, Length detailHeight, QObject* parent) : DataReport(parent)
{
    setObjectName(name);
    PageSettings& p = page();
    // 1440 twips is one inch, the same on all four sides.
    p.leftMargin = p.topMargin = p.rightMargin = p.bottomMargin = Length::twips(1440);
    m_detail = &addSection(SectionKind::Detail, QStringLiteral("Detail"), detailHeight);
}

std::pair<Field*, Field*> PartySubReport::addCount(const QString& nameControl, double nameLeft, double nameWidth, const QString& nameColumn,
                                                   const QString& countControl, double countLeft, double countWidth, const QString& countColumn)
{
    Field& name = m_detail->addField(nameControl, kit::twips(nameLeft, 0, nameWidth, 270), nameColumn);
    // Both fields sit at the top of the line and are 270 twips tall.
    Field& count = m_detail->addField(countControl, kit::twips(countLeft, 0, countWidth, 270), countColumn);
    name.setFont(kit::arial(9));
    // One size for the whole list: a long name wraps rather than printing condensed.
    name.setCanGrow(true);
    count.setFont(kit::arial(9));
    count.setKind(ValueKind::Number);
    count.setAlignment(HAlign::Right);
    return {&name, &count};
}

void FamilySubReport::follow(Section& line, const ReportBase& parent)
{
    // Captures the parent by reference, so the parent must outlive the line's formatting. placeOn
    // calls follow once for each sub-report it places.
    line.onFormat([this, &parent] {
        // With no current row the ids from the last row stay as they were.
        if (!parent.hasRow())
            return;
        setPartyId(parent.value(QStringLiteral("PartyID")).toLongLong());
        setGroupId(parent.value(QStringLiteral("GroupID")).toLongLong());
        // Read on the parent's own database.
        setConnectionString(parent.connectionString());
    });
}

} // namespace reportlib

#include "moc_PartySubReport.cpp"
