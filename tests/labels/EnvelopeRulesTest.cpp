/*
 * Checks that labels::truthOf reads -1 and "True" as true, and "False", 0 and a null variant as
 * false.
 */
#include "labels/EnvelopeRules.h"

#include <gtest/gtest.h>

namespace {

TEST(EnvelopeRulesTest, TruthValuesOfTheFileReadAsTrue)
{
    EXPECT_TRUE(labels::truthOf(-1));
    EXPECT_TRUE(labels::truthOf(QStringLiteral("True")));
    EXPECT_FALSE(labels::truthOf(QStringLiteral("False")));
    EXPECT_FALSE(labels::truthOf(0));
    EXPECT_FALSE(labels::truthOf(QVariant()));
}

} // namespace
