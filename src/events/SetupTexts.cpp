/*
 * Builds the setup wizard's texts from translatable templates. The product and maker names are
 * filled in from the edition at call time, and the closing text's wording itself changes with the
 * edition. It also widens the user's short date format to a four-digit year for the wedding-date
 * box.
 */
#include "events/SetupTexts.h"

#include "platform/Edition.h"

#include <QCoreApplication>

namespace events {
namespace {
// All texts are looked up under the "frmSetup" translation context. The templates passed to it
// must therefore stay exactly as written, or their translations are no longer found.
QString tr(const char* text) { return QCoreApplication::translate("frmSetup", text); }
} // namespace

QString setupFirmName() { return edition::makerName(); }

QString setupCaption() { return tr("%1 Setup").arg(edition::productName()); }

QString setupWelcomeText()
{
    // %1 is the maker's name and %2 the product's name. Both are substituted in one `arg` call, so
    // a name containing "%2" is not expanded a second time.
    return tr("Congratulations on your engagement!  The people at %1 wish you the best.  There is a lot of work "
              "ahead, and %2 will help you out.  First, you need to setup your wedding folder.  Click on Next to "
              "begin. ")
        .arg(setupFirmName(), edition::productName());
}

QString setupOneOrTwoText()
{
    return tr("If you are having your ceremony on the same day as your reception, and you plan on inviting the same "
              "people to both, it is recommended that you track the ceremony and reception as one event.  Otherwise, "
              "%1 can track the ceremony guests and reception guests separately (i.e. as two separate events).  "
              "Please select from the options below to proceed.")
        .arg(edition::productName());
}

QString setupClosingText()
{
    // Only the private-label edition adds the sentence about resorts; otherwise the texts are the
    // same.
    if (edition::isPrivateLabel()) {
        return tr("That is it!  %1 will now setup your wedding folder.  Once again, congratulations, and thanks again "
                  "for using %1!  We hope you will consider one of our beautiful resorts for our honeymoon.  Please "
                  "select Finish to setup your wedding folder.")
            .arg(edition::productName());
    }
    return tr("That is it!  %1 will now setup your wedding folder.  Once again, congratulations, and thanks again for "
              "using %1!  Please select Finish to setup your wedding folder.")
        .arg(edition::productName());
}

QString setupCancelQuestion() { return tr("Are you sure you want to cancel %1 setup?").arg(edition::productName()); }

QString setupFailureText(const QString& reason)
{
    return tr("An error has occurred while setting up your wedding: %1").arg(reason);
}

QString setupDateFormat(const QString& shortDateFormat)
{
    QString format = shortDateFormat;
    // For example, "M/d/yy" becomes "M/d/yyyy", while "yyyy-MM-dd" is left alone because it
    // already contains "yyyy". Checking first keeps "yyyy" from being widened to "yyyyyyyy".
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

} // namespace events
