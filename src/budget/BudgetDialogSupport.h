#pragma once
#include "budget/BudgetEdits.h"
#include "platform/WindowParts.h"

#include <QString>
#include <vector>

class QFont;

// How the budget's dialogs show what the rules report.
namespace budget {

// A refusal with the exclamation icon, a database failure without icon; both under the product name.
void showNotice(QWidget* parent, const Notice& notice);
void showNotices(QWidget* parent, const std::vector<Notice>& notices);

// The amount every money cell and box of the budget's windows shows whole, however small the
// amounts of the wedding: $99,999.99 in the current locale.
QString widestAmountText();
// The width a cell of `table` needs to show `text` whole in `font`, as the grid's delegate draws it.
int cellWidthFor(const QTableView& table, const QString& text, const QFont& font);

} // namespace budget
