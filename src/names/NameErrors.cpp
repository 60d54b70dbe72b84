#include "names/NameErrors.h"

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
    const QString number = failure.nativeCode().isEmpty() ? QStringLiteral("0") : failure.nativeCode();
    return QObject::tr("%1 : %2").arg(number, failure.message());
}

} // namespace names
