#include "reports/PageRecorder.h"

#include "reportlib/ReportContract.h"
#include "reports/ReportLoader.h"

#include <QSizeF>

namespace reports {

exporting::Pages recordPages(QObject& report)
{
    exporting::Pages pages;
    const int count = pageCount(report);
    pages.reserve(size_t(count));
    for (int index = 0; index < count; ++index) {
        exporting::ExportPage page;
        const QSizeF size = pageSizePoints(report, index);
        page.width = size.width();
        page.height = size.height();
        for (reportlib::contract::PrintedItem& printed : reportlib::contract::pageItemsOf(&report, index)) {
            if (printed.kind == reportlib::contract::PrintedItem::Kind::Image) {
                page.images.push_back({printed.left, printed.top, printed.width, printed.height, std::move(printed.png)});
                continue;
            }
            exporting::TextItem item;
            item.left = printed.left;
            item.top = printed.top;
            item.width = printed.width;
            item.height = printed.height;
            item.text = printed.kind == reportlib::contract::PrintedItem::Kind::CheckBox ? exporting::checkBoxText(printed.checked)
                                                                                       : std::move(printed.text);
            item.points = printed.points;
            item.bold = printed.bold;
            item.italic = printed.italic;
            page.items.push_back(std::move(item));
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

} // namespace reports
