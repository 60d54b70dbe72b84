#include "budget/BudgetDialogSupport.h"

#include "platform/DialogSeam.h"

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

} // namespace budget
