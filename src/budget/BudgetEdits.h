#pragma once
#include "platform/CDBConnection.h"

#include <QString>
#include <optional>
#include <vector>

// The writes behind the budget's small dialogs: a new expense category with its worksheets, a line
// added to or deleted from worksheets, a new professional's quote. Each runs in one transaction (a
// savepoint inside a caller's transaction, such as the worksheet editor's) and reports what happened
// with the texts the user is shown. Names are compared as the database compares them, without regard
// to letter case; every value is bound, so a name with quotes is a name like any other.
namespace budget {

// How a dialog shows a refusal: Warning with the exclamation icon and the product name as title,
// DatabaseError with no icon and the application's title.
enum class NoticeKind { Warning, DatabaseError };

struct Notice {
    QString text;
    NoticeKind kind = NoticeKind::Warning;
};

// Input limits of the dialogs' boxes, the widths of the columns.
constexpr int CategoryNameLength = 60;
constexpr int ItemNameLength = 75;
constexpr int CompanyNameLength = 100;

// A name checked by an add dialog: `name` is the typed text without surrounding blanks. A refused
// name, or a database that failed (`result` then says why), comes with the notice to show.
struct NameCheck {
    QString name;
    std::optional<Notice> notice;
    DbResult result;

    bool accepted() const { return !notice; }
};

// --- Expense categories ---

// Refuses a blank name and one that a category already has.
NameCheck checkCategoryName(const CDBConnection& db, const QString& typed);

struct CategoryAdded {
    NameCheck check;       // refused, or the write failed: nothing was written
    qint64 categoryId = 0; // the new category, when check.accepted()
};

// The category with its budget worksheet ("Budget", not selected) and, when no professionals are
// wanted, its actual-cost worksheet ("Actual Amounts", selected); no lines. The name is checked
// again inside the transaction.
CategoryAdded addCategory(CDBConnection& db, qint64 eventId, const QString& typed, bool vendorRequired);

// --- Lines of a category's worksheets ---

enum class ItemScope {
    ThisWorksheet, // the worksheet being edited
    AllWorksheets, // every worksheet of the category: budget, actual costs and every quote
};

struct ItemAdded {
    QString name;                // trimmed; empty when nothing was typed
    std::vector<Notice> notices; // one per worksheet that did not get the line, in order
    int added = 0;               // worksheets that got the line
};

// Adds the line `typed` (trimmed) by name; its other fields take the table's defaults. A worksheet
// that already has a line of that name keeps it and is named in a notice; the others get the line.
ItemAdded addItem(CDBConnection& db, qint64 categoryId, qint64 vendorId, const QString& typed, ItemScope scope);

struct ItemDeleted {
    DbResult result;
    std::vector<Notice> notices; // the database's reason when it failed
};

// Deletes the line named `item` from the worksheet being edited and, for AllWorksheets, from the
// category's other worksheets. All or nothing: a failure puts back every line already deleted.
ItemDeleted deleteItem(CDBConnection& db, qint64 categoryId, qint64 vendorId, const QString& item, ItemScope scope);

// --- Wedding professionals ---

// Refuses a blank name and one that a worksheet of the category already has, "Budget" and "Actual
// Amounts" included. `categoryName` is the category's name as the message shows it.
NameCheck checkProfessionalName(const CDBConnection& db, qint64 categoryId, const QString& categoryName,
                                const QString& typed);

struct ProfessionalAdded {
    NameCheck check;     // refused, or the write failed: nothing was written
    qint64 vendorId = 0; // the new quote, when check.accepted()
    int linesCopied = 0;
};

// The professional's quote (not chosen) with a copy of the category's budget lines: item,
// description, quantity, tax and tip ticks and payer; price and purchased keep their defaults.
ProfessionalAdded addProfessional(CDBConnection& db, qint64 categoryId, const QString& categoryName,
                                  const QString& typed);

} // namespace budget
