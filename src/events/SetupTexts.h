#pragma once
#include <QString>

// The setup wizard's own texts, which differ between the two editions, and its date format.
namespace events {

// The firm that greets the couple: "Palveros" in the private-label edition, "Quillmere" otherwise.
QString setupFirmName();
QString setupCaption();
QString setupWelcomeText();
QString setupOneOrTwoText();
QString setupClosingText();
QString setupCancelQuestion();
// "An error has occurred while setting up your wedding: " and the reason.
QString setupFailureText(const QString& reason);

// The wedding-date box shows the user's short date format with a four-digit year: without
// "yyyy" in it, every "yy" becomes "yyyy"; month and day stay as the format has them.
QString setupDateFormat(const QString& shortDateFormat);

} // namespace events
