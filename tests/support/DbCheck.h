#pragma once
#include "platform/CDBConnection.h"

#include <gtest/gtest.h>

namespace testsupport {

// A step of a test's own set-up in the database that failed fails the test, with the database's message.
inline void check(const DbResult& result) { ASSERT_TRUE(result) << qPrintable(result.message()); }

} // namespace testsupport
