#pragma once
// A test's edition, set before its fixture makes the wedding's database (named by the edition), and
// the main edition again when the test ends. A fixture lists it as a base before the one holding
// the database.
#include "platform/Edition.h"

#include <QString>

namespace testsupport {

struct EditionFirst {
    explicit EditionFirst(const char* product) { edition::setProductName(QLatin1String(product)); }
    ~EditionFirst() { edition::setProductName(QLatin1String(edition::MainProduct)); }
    EditionFirst(const EditionFirst&) = delete;
    EditionFirst& operator=(const EditionFirst&) = delete;
};

} // namespace testsupport
