#pragma once
#include <QString>

namespace benchsupport {

// The shipped database the build made, or the one ORV_PRISTINE_DB names.
inline QString pristineDatabase()
{
    const QString fromEnv = qEnvironmentVariable("ORV_PRISTINE_DB");
    return fromEnv.isEmpty() ? QStringLiteral(ORV_PRISTINE_DB_DEFAULT) : fromEnv;
}

} // namespace benchsupport
