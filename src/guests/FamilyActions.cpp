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
    return platform::msgBox(owner, deleteFamilyQuestion(name), platform::MsgButtons::YesNo,
                            platform::MsgIcon::Question)
           == platform::MsgAnswer::Yes;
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
    if (!invited.result) {
        platform::msgBox(owner,
                         QObject::tr("The invitations of the children could not be counted, so nobody was removed.  %1")
                             .arg(invited.result.message()),
                         platform::MsgButtons::Ok, platform::MsgIcon::None,
                         QCoreApplication::applicationName());
        return false;
    }
    if (invited.count == 0)
        return true;
    return platform::msgBox(owner, removeInvitedChildQuestion(), platform::MsgButtons::YesNo,
                            platform::MsgIcon::Information)
           == platform::MsgAnswer::Yes;
}

} // namespace guests
