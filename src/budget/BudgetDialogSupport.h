#pragma once
#include "budget/BudgetEdits.h"

#include <vector>

class QWidget;

// How the budget's dialogs show what the rules report.
namespace budget {

// A refusal with the exclamation icon, a database failure without icon; both under the product name.
void showNotice(QWidget* parent, const Notice& notice);
void showNotices(QWidget* parent, const std::vector<Notice>& notices);

} // namespace budget
