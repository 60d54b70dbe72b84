#include "reportlib/layouts/rptChecklist.h"

#include "reportlib/LayoutKit.h"

namespace reportlib {

using kit::twips;
using namespace kit::literals;

rptChecklist::rptChecklist(QObject* parent) : CatalogueReport(QStringLiteral("rptChecklist"), parent)
{
    Section& header = pageHeader();
    header.setHeight(Length::twips(2055));
    static const kit::Caption captions[] = {
        {"lblDone", "Done", 90_tw, 720_tw},
        {"lblItem", "Item", 810_tw, 5820_tw},
        {"lblDate", "Date", 6750_tw, 1080_tw},
        {"lblTime", "Time", 7830_tw, 1080_tw},
        {"lblAssignedTo", "Assigned To", 8910_tw, 1800_tw},
    };
    kit::addCaptions(header, {.top = 1710_tw, .font = kit::arial(10, true)}, captions);

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(300));
    detail.addCheckBox(QStringLiteral("chkDone"), twips(360, 15, 360, 270), QStringLiteral("Done"));
    // A long task wraps onto further lines rather than losing its end.
    detail.addField(QStringLiteral("txtItem"), twips(810, 15, 5820, 270), QStringLiteral("Item")).setCanGrow(true);
    Field& date = detail.addField(QStringLiteral("txtDate"), twips(6750, 15, 1080, 270), QStringLiteral("Date"));
    date.setKind(ValueKind::Date);
    date.setOutputFormat(QLatin1String(formats::GeneralDate));
    // Hours and minutes only: a time with seconds does not fit the column.
    Field& time = detail.addField(QStringLiteral("txtTime"), twips(7830, 15, 1080, 270), QStringLiteral("Time"));
    time.setKind(ValueKind::Time);
    time.setOutputFormat(QStringLiteral("h:nn AMPM"));
    detail.addField(QStringLiteral("txtAssignedTo"), twips(8910, 15, 1800, 270), QStringLiteral("AssignedTo")).setCanGrow(true);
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

#include "moc_rptChecklist.cpp"
