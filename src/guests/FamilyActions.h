#pragma once
#include <QString>
#include <vector>

class CDBConnection;
class QWidget;

// The questions and hand-offs of the families window's Delete and E-Mail tools, and the question
// before invited children are removed; each takes the texts as the window shows them.
namespace guests {

// Asks the delete question (Yes and No, question icon, the product name as title); true on Yes.
bool confirmDeleteFamily(QWidget* owner, const QString& firstNameShown, const QString& lastNameShown);

// Hands "mailto:" and the address as shown, trimmed, to the mail program; an empty address does nothing.
void sendEmail(QWidget* owner, const QString& addressShown);

// True when none of the children is invited to a party, or the user agrees to lose their
// invitations. A failure to count them is shown and counts as No.
bool confirmRemoveChildren(QWidget* owner, const CDBConnection& db, const std::vector<qint64>& guestIds);

} // namespace guests
