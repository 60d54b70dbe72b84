/*
 * Tests the CTextFunctions conversions between twips and dialog text, and the CCriterias
 * collection. The factors are 1440 twips per unit 0, 567 per unit 1 and 56.7 per unit 2; 14400
 * twips in unit 2 gives 14400 / 56.7 = 253.97. Text out always has two decimals with a point. Text
 * in takes a point or a comma, and exact halves round to even. Criteria are found by 1-based
 * position or by an optional key that is unique without regard to case.
 */
#include "platform/CCriterias.h"
#include "platform/CTextFunctions.h"

#include "platform/DialogSeam.h"

#include <QObject>
#include <gtest/gtest.h>

TEST(TextFunctions, TwipsToDialogText)
{
    // Output is rounded to two places: 1000 twips in unit 0 is 0.694, shown as "0.69"; negatives
    // keep the sign and 1000.00 has no digit grouping.
    struct Case { float twips; int units; const char* text; };
    const Case cases[] = {
        {1440, 0, "1.00"}, {567, 1, "1.00"}, {0, 2, "0.00"}, {1000, 0, "0.69"},
        {2160, 0, "1.50"}, {14400, 2, "253.97"}, {1440000, 0, "1000.00"}, {-720, 0, "-0.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.twips);
        EXPECT_EQ(CTextFunctions::Twips2DlgString(c.twips, c.units), QString::fromLatin1(c.text));
    }
}

TEST(TextFunctions, DialogTextToTwips)
{
    struct Case { const char* text; int units; qint32 twips; };
    // "1,5" reads the comma as the decimal point, 1.5 * 1440 = 2160; "1,5,5" stops at the second
    // separator; leading spaces and trailing letters are ignored; text with no number gives 0.
    const Case cases[] = {
        {"1,5", 0, 2160}, {"2.54", 1, 1440}, {"1,5,5", 0, 2160}, {"inches", 0, 0}, {"10", 2, 567},
        {"  0.5in", 0, 720}, {"", 1, 0}, {"-1", 0, -1440},
        {"0.0003125", 0, 0},  // 0.45 twips
        {"1.25", 2, 71},      // 70.875
        {"0,25", 1, 142},     // 141.75
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CTextFunctions::DlgString2Twips(QString::fromLatin1(c.text), c.units), c.twips);
    }
}

TEST(TextFunctions, HalvesRoundToEven)
{
    // 0.5 mm = 28.35 twips; these give exact halves.
    EXPECT_EQ(CTextFunctions::DlgString2Twips(QStringLiteral("0.03125"), 0), 45);   // 45.0
    // 0.0003472222 * 1440 is just under 0.5, so it rounds down to 0 rather than counting as a
    // half.
    EXPECT_EQ(CTextFunctions::DlgString2Twips(QStringLiteral("0.0003472222"), 0), 0); // 0.49999
    EXPECT_EQ(CTextFunctions::DlgString2Twips(QStringLiteral("0.00171875"), 0), 2);  // 2.475
    // 2.5 rounds down to the even 2, while 3.5 below rounds up to the even 4.
    EXPECT_EQ(CTextFunctions::DlgString2Twips(QStringLiteral("0.0017361111"), 0), 2); // 2.5 -> 2
    EXPECT_EQ(CTextFunctions::DlgString2Twips(QStringLiteral("0.0024305556"), 0), 4); // 3.5 -> 4
}

TEST(TextFunctions, AnUnknownUnitGivesItsErrorForTheCallerToShow)
{
    // While the script is alive a message box would be recorded rather than shown; its empty
    // record proves the error reaches the caller only through the out-parameter.
    platform::ScriptedDialogs script;
    QString first;
    QString second;
    EXPECT_TRUE(CTextFunctions::Twips2DlgString(1440, 3, &first).isEmpty());
    EXPECT_EQ(CTextFunctions::DlgString2Twips(QStringLiteral("1"), 3, &second), 0);
    EXPECT_EQ(first, QStringLiteral("Internal Error in Twips2DlgString()"));
    EXPECT_EQ(second, QStringLiteral("Internal Error in DlgString2Twips()"));
    EXPECT_TRUE(script.messages.empty());

    QString untouched;
    // With a valid unit the error out-parameter stays untouched and the text equals the call made
    // without one.
    EXPECT_EQ(CTextFunctions::Twips2DlgString(1440, 0, &untouched), CTextFunctions::Twips2DlgString(1440, 0));
    EXPECT_TRUE(untouched.isEmpty());
}

TEST(Criterias, KeysAreOptionalAndUnique)
{
    CCriterias criteria;
    criteria.Add(QStringLiteral("GLName"), QStringLiteral("="), QStringLiteral("Berg"), 10, QString());
    // An empty key is no key: the identical second entry is accepted and Count is 2.
    criteria.Add(QStringLiteral("GLName"), QStringLiteral("="), QStringLiteral("Berg"), 10, QString());
    EXPECT_EQ(criteria.Count(), 2);

    CCriterias keyed;
    keyed.Add(QStringLiteral("PartyID"), QStringLiteral("="), 4, 3, QStringLiteral("party"));
    EXPECT_THROW(keyed.Add(QStringLiteral("PartyID"), QStringLiteral("="), 5, 3, QStringLiteral("party")), CriteriaError);
    // Keys compare without regard to case, so "PARTY" collides with "party"; both rejected Adds
    // leave Count at 1, and "Party" finds the first value, 4.
    EXPECT_THROW(keyed.Add(QStringLiteral("PartyID"), QStringLiteral("="), 5, 3, QStringLiteral("PARTY")), CriteriaError);
    EXPECT_EQ(keyed.Count(), 1);
    EXPECT_EQ(keyed.Item(QStringLiteral("Party"))->Value.toInt(), 4);
}

TEST(Criterias, ItemsByPositionAndKeyRemoveAndWalkInOrder)
{
    CCriterias criteria;
    criteria.Add(QStringLiteral("A"), QStringLiteral("="), 1, 131, QStringLiteral("a"));
    criteria.Add(QStringLiteral("B"), QStringLiteral(">"), QStringLiteral("2001-05-04"), 7, QString());
    criteria.Add(QStringLiteral("C"), QStringLiteral("<>"), -1, 11, QStringLiteral("c"));
    // Positions run from 1 to Count: 0 and 4 throw, and "b" throws because B was added without a
    // key.
    EXPECT_EQ(criteria.Item(2)->strField, QStringLiteral("B"));
    EXPECT_EQ(criteria.Item(2)->DataType, 7);
    EXPECT_EQ(criteria.Item(QStringLiteral("c"))->strOperation, QStringLiteral("<>"));
    EXPECT_THROW(criteria.Item(0), CriteriaError);
    EXPECT_THROW(criteria.Item(4), CriteriaError);
    EXPECT_THROW(criteria.Item(QStringLiteral("b")), CriteriaError);

    criteria.Remove(QStringLiteral("a"));
    QStringList fields;
    // Iteration yields the stored criteria in insertion order, each used through ->.
    for (const auto& criterion : criteria)
        fields << criterion->strField;
    EXPECT_EQ(fields, QStringList({QStringLiteral("B"), QStringLiteral("C")}));
    // Removing position 1 moves C up to position 1, so position 2 is out of range with one entry
    // left.
    criteria.Remove(1);
    EXPECT_EQ(criteria.Item(1)->strField, QStringLiteral("C"));
    EXPECT_THROW(criteria.Remove(2), CriteriaError);
    EXPECT_TRUE(criteria.CreateWhere().isEmpty());
}

TEST(Criterias, AnObjectValueIsHeldByReferenceAndAPlainValueIsCopied)
{
    QObject shared;
    QString text = QStringLiteral("before");
    CCriterias criteria;
    // The four-argument Add stores no key and returns the stored criterion; a QVariant holding a
    // QObject* still points at the live object, while the QString was copied when added.
    auto byReference = criteria.Add(QStringLiteral("Obj"), QStringLiteral("="), QVariant::fromValue(&shared), 0);
    auto byValue = criteria.Add(QStringLiteral("Txt"), QStringLiteral("="), text, 10);
    text = QStringLiteral("after");
    shared.setObjectName(QStringLiteral("renamed"));
    EXPECT_EQ(byReference->Value.value<QObject*>()->objectName(), QStringLiteral("renamed"));
    EXPECT_EQ(byValue->Value.toString(), QStringLiteral("before"));
    EXPECT_TRUE(criteria.CreateWhere().isEmpty());
}
