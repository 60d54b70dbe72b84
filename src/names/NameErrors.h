#pragma once
#include "platform/CDBConnection.h"

#include <QString>

// Failures of the name composers, worded for the message the user reads: the error number, " : "
// and the description.
namespace names {

// The code under which a value that must be text or a truth value but holds none is reported.
inline constexpr const char* NullValueCode = "94";
// The code of a row that should be there and is not.
inline constexpr const char* NoRowCode = "3021";

DbResult nullValueError(const QString& description);
DbResult noRowError(const QString& description);

// "<number> : <description>", as the name composers show a failure (see NameErrorMessage.h); a
// database held by another program is told in the program's own sentence alone.
QString composerErrorText(const DbResult& failure);

} // namespace names
