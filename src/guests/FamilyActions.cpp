/*
 * Joins the family window's tools to the dialogs and the database helpers. The delete question is
 * built from the names as shown, the address is trimmed before the mail hand-off, and removing
 * children first counts their invitations, asking only when some would be lost.
 */
#include "guests/FamilyActions.h"

#include "guests/FamilyWrites.h"
#include "names/NameComposer.h"
#include "platform/DialogSeam.h"
#include "platform/OpenURL.h"

#include <QCoreApplication>

namespace guests {

bool confirmDeleteFamily(QWidget* owner, const QString& firstNameShown, const QString& lastNameShown)
{
    const QString name = familyDisplayName(firstNameShown, lastNameShown);
    return platform::confirmDelete(owner, deleteFamilyQuestion(name));
}

void sendEmail(QWidget* owner, const QString& addressShown)
{
    const QString address = names::trimBlanks(addressShown);
    if (address.isEmpty())
        return;
    platform::OpenURL(owner, QStringLiteral("mailto:") + address);
}

bool confirmRemoveChildren(QWidget* owner, const CDBConnection& db, const std::vector<qint64>& guestIds)
{
    const InvitationCount invited = countInvitations(db, guestIds);
    // A count that failed is reported and answered as No, so the caller removes nobody.
    if (!invited.result) {
        platform::msgBox(owner,
                         QObject::tr("The invitations of the children could not be counted, so nobody was removed.  %1")
                             .arg(invited.result.message()),
                         platform::MsgButtons::Ok, platform::MsgIcon::None,
                         QCoreApplication::applicationName());
        return false;
    }
    // No invitation means nothing is lost, so no question is asked.
    if (invited.count == 0)
        return true;
    return platform::confirmDelete(owner, removeInvitedChildQuestion(), platform::MsgIcon::Information);
}

} // namespace guests
