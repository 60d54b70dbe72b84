/*
 * Shows the rules' notices as message boxes and sizes table cells so the widest amount fits.
 */
#include "budget/BudgetDialogSupport.h"

#include "platform/DialogSeam.h"
#include "platform/Money.h"

#include <QFont>
#include <QFontMetrics>
#include <QStyle>
#include <QTableWidget>

namespace budget {

void showNotice(QWidget* parent, const Notice& notice)
{
    platform::msgBox(parent, notice.text, platform::MsgButtons::Ok,
                     notice.kind == NoticeKind::Warning ? platform::MsgIcon::Exclamation : platform::MsgIcon::None);
}

void showNotices(QWidget* parent, const std::vector<Notice>& notices)
{
    for (const Notice& notice : notices)
        showNotice(parent, notice);
}

// 9,999,999 cents is 99,999.99, written in the default locale.
QString widestAmountText() { return Money::fromCents(9'999'999).toCurrencyString(); }

int cellWidthFor(const QTableView& table, const QString& text, const QFont& font)
{
    // The delegate keeps a focus frame's margin and a pixel on either side of the text.
    const int margin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
    // The margin counts on both sides, plus one pixel for the grid line when the table draws one.
    return QFontMetrics(font).horizontalAdvance(text) + 2 * margin + (table.showGrid() ? 1 : 0);
}

} // namespace budget
