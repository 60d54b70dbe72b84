/*
 * Checks that GetDiskFreeKB equals QStorageInfo's available bytes divided by 1024, and that it
 * returns -1 for a path that does not exist or is empty.
 */
#include "platform/DiskSpace.h"

#include <QStorageInfo>
#include <QTemporaryDir>
#include "platform/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(DiskSpaceTest, FreeSpaceOfAnExistingFolderInKilobytes)
{
    QTemporaryDir dir;
    const double kb = platform::GetDiskFreeKB(dir.path());
    const double expected = static_cast<double>(QStorageInfo(dir.path()).bytesAvailable()) / 1024.0;
    ASSERT_GT(kb, 0.0);
    // Other processes may write meanwhile; the two readings agree to a megabyte.
    EXPECT_NEAR(kb, expected, 1024.0);
}

TEST(DiskSpaceTest, MissingPathGivesMinusOne)
{
    EXPECT_EQ(platform::GetDiskFreeKB(QStringLiteral("/no/such/folder/anywhere")), -1.0);
    EXPECT_EQ(platform::GetDiskFreeKB(QString()), -1.0);
}

} // namespace
