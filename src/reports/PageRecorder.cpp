/*
 * Turns a run report into export pages. For each page index it reads the page size in points and
 * the report's printed items. Pictures go to the page's images, and every other item goes to its
 * text items with its box and font marks, check boxes first turned into their ballot box text.
 */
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
            const exporting::ItemBox box{printed.left, printed.top, printed.width, printed.height};
            if (printed.kind == reportlib::contract::PrintedItem::Kind::Image) {
                // A picture carries no text or font, so once its PNG is moved out the loop goes on
                // to the next item.
                page.images.push_back({box, std::move(printed.png)});
                continue;
            }
            // Only check boxes are rewritten. Any other kind keeps the report's own text, moved
            // because the item is not read again.
            QString text = printed.kind == reportlib::contract::PrintedItem::Kind::CheckBox
                               ? exporting::checkBoxText(printed.checked)
                               : std::move(printed.text);
            page.items.push_back({box, std::move(text), printed.points, printed.bold, printed.italic, printed.turned});
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

} // namespace reports
