#include "names/NameErrors.h"

#include "platform/DbOutcome.h"

#include <QObject>

namespace names {

DbResult nullValueError(const QString& description)
{
    return DbResult::failure(description, QString::fromLatin1(NullValueCode));
}

DbResult noRowError(const QString& description)
{
    return DbResult::failure(description, QString::fromLatin1(NoRowCode));
}

QString composerErrorText(const DbResult& failure)
{
    // The program's own sentence for a busy database is whole; a code before it means nothing to the user.
    if (platform::isDatabaseInUse(failure))
        return failure.message();
    const QString number = failure.nativeCode().isEmpty() ? QStringLiteral("0") : failure.nativeCode();
    return QObject::tr("%1 : %2").arg(number, failure.message());
}

} // namespace names
