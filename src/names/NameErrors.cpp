#include "names/NameErrors.h"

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
    return number + QStringLiteral(" : ") + failure.message();
}

} // namespace names
