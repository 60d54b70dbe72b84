#include "reportlib/layouts/rptChecklist.h"

#include "reportlib/LayoutKit.h"

namespace reportlib {

using kit::twips;

rptChecklist::rptChecklist(QObject* parent) : CatalogueReport(QStringLiteral("rptChecklist"), parent)
{
    Section& header = pageHeader();
    header.setHeight(Length::twips(2055));
    QFont bold(QStringLiteral("Arial"), 10);
    bold.setBold(true);
    const struct { const char* name; const char* caption; double left; double width; } captions[] = {
        {"lblDone", "Done", 90, 720},
        {"lblItem", "Item", 810, 5940},
        {"lblDate", "Date", 6750, 1080},
        {"lblTime", "Time", 7830, 1080},
        {"lblAssignedTo", "Assigned To", 8910, 1800},
    };
    for (const auto& c : captions)
        header.addLabel(QString::fromLatin1(c.name), twips(c.left, 1710, c.width, 270), QString::fromLatin1(c.caption)).setFont(bold);

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(300));
    detail.addCheckBox(QStringLiteral("chkDone"), twips(360, 15, 360, 270), QStringLiteral("Done"));
    // A long task wraps onto further lines rather than losing its end.
    detail.addField(QStringLiteral("txtItem"), twips(810, 15, 5940, 270), QStringLiteral("Item")).setCanGrow(true);
    Field& date = detail.addField(QStringLiteral("txtDate"), twips(6750, 15, 1080, 270), QStringLiteral("Date"));
    date.setKind(ValueKind::Date);
    date.setOutputFormat(QLatin1String(formats::GeneralDate));
    // Hours and minutes only: a time with seconds does not fit the column.
    Field& time = detail.addField(QStringLiteral("txtTime"), twips(7830, 15, 1080, 270), QStringLiteral("Time"));
    time.setKind(ValueKind::Time);
    time.setOutputFormat(QStringLiteral("h:nn AMPM"));
    detail.addField(QStringLiteral("txtAssignedTo"), twips(8910, 15, 1800, 270), QStringLiteral("AssignedTo"));
}

void rptChecklist::startReport()
{
    // DateFormat, TimeFormat, EventID and the sort are accepted and not used: tasks always come
    // in date and time order, and any restriction to an event comes through the conditions.
    SqlParams params;
    const QString where = this->where().whereClauseWith(QStringLiteral("CheckLists.CheckListID = CheckListItems.CheckListID"), params);
    setSource(QStringLiteral("SELECT CheckListItems.Done AS Done, CheckListItems.Item AS Item, "
                             "CheckListItems.\"Date\" AS \"Date\", CheckListItems.\"Time\" AS \"Time\", "
                             "CheckListItems.AssignedTo AS AssignedTo "
                             "FROM CheckLists, CheckListItems")
                  + where + QStringLiteral(" ORDER BY \"Date\", \"Time\""),
              params);
}

} // namespace reportlib
