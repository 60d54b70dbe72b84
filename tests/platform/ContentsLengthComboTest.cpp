/*
 * Checks that platform::ContentsLengthCombo reports the same size hints as a plain QComboBox given
 * the same character count through sizeToContentsLength, without creating its popup view just to
 * measure. prepare applies identical setup to both boxes. The first test compares hints before and
 * after showing them in a layout, under the application style and under the Windows style. The
 * second test checks that the popup still opens, that other size-adjust policies keep Qt's own
 * sizing and that editableCombo returns boxes of this class.
 */
#include "platform/ContentsLengthCombo.h"

#include "platform/ComboHelpers.h"
#include "platform/WidgetTestSupport.h"
#include "platform/WindowKit.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

#include <gtest/gtest.h>

namespace {

// None leaves the box read-only, MadeEditable goes through platform::makeEditable without a
// completer, and SetEditable calls Qt's setEditable directly.
enum class Editing { None, MadeEditable, SetEditable };

struct SizingCase {
    Editing editing;
    // Count passed to sizeToContentsLength; two cases use 0.
    int characters;
    qreal pointSize; // 0: the application's font
    QString placeholder;
    QStringList items;
    QSize iconSize; // invalid: the style's
};

// Both boxes receive the same steps in the same order, so any difference in hints comes from the
// box class; sizing runs last, after every property that can change the measured width.
void prepare(QComboBox& box, const SizingCase& sizing, QStyle* style)
{
    // A null style leaves the box on the application style.
    if (style)
        box.setStyle(style);
    if (sizing.pointSize > 0) {
        QFont font = box.font();
        font.setPointSizeF(sizing.pointSize);
        box.setFont(font);
    }
    if (sizing.editing == Editing::MadeEditable)
        platform::makeEditable(box, platform::ComboCompleter::None);
    else if (sizing.editing == Editing::SetEditable)
        box.setEditable(true);
    box.addItems(sizing.items);
    if (!sizing.placeholder.isEmpty())
        box.setPlaceholderText(sizing.placeholder);
    if (sizing.iconSize.isValid())
        box.setIconSize(sizing.iconSize);
    platform::sizeToContentsLength(box, sizing.characters);
}

// The box sizes itself exactly as Qt sizes a box of the same length policy, in every state a window
// puts one in, before and after it is shown; and it builds no list.
TEST(ContentsLengthComboTest, SizedAsQtsPolicySizesWithoutBuildingTheList)
{
    const QString longItem = QStringLiteral("Hôtel Le Saint-Sulpice et ses jardins du Luxembourg");
    const SizingCase cases[] = {
        {Editing::None, 8, 0, {}, {}, {}},
        {Editing::None, 8, 0, {}, {QStringLiteral("All"), longItem}, {}},
        {Editing::MadeEditable, 4, 0, {}, {QStringLiteral("Mr."), QStringLiteral("Mrs.")}, {}},
        {Editing::MadeEditable, 9, 14.5, {}, {longItem}, {}},
        {Editing::SetEditable, 24, 0, {}, {longItem}, {}},
        {Editing::MadeEditable, 6, 0, QStringLiteral("Choose or type a category of guests"), {}, {}},
        {Editing::None, 0, 0, {}, {longItem}, {}},
        {Editing::None, 0, 0, QStringLiteral("Pick one"), {}, {}},
        {Editing::MadeEditable, 5, 7, {}, {}, QSize(40, 40)},
    };
    // QStyleFactory hands back a style nobody owns; the unique_ptr keeps it alive past every
    // window, which is destroyed at the end of each loop pass.
    const std::unique_ptr<QStyle> windowsStyle(QStyleFactory::create(QStringLiteral("Windows")));
    // Each case runs twice, first with nullptr meaning the application style, then with the
    // Windows style.
    for (QStyle* style : {static_cast<QStyle*>(nullptr), windowsStyle.get()}) {
        for (const SizingCase& sizing : cases) {
            SCOPED_TRACE(testing::Message() << (style ? "Windows style" : "default style") << ", "
                                            << sizing.characters << " characters, editing "
                                            << static_cast<int>(sizing.editing) << ", font " << sizing.pointSize
                                            << ", placeholder \"" << sizing.placeholder.toStdString() << '"');
            // A fresh window for each case, so no font, style or layout state carries over between
            // cases.
            QWidget window;
            auto* layout = new QHBoxLayout(&window);
            auto* own = new platform::ContentsLengthCombo(&window);
            auto* qts = new QComboBox(&window);
            prepare(*own, sizing, style);
            prepare(*qts, sizing, style);
            EXPECT_EQ(own->sizeHint(), qts->sizeHint());
            EXPECT_EQ(own->minimumSizeHint(), qts->minimumSizeHint());
            // Qt builds the list itself for a box's own style or font and for setEditable.
            const bool builtByQt = style || sizing.pointSize > 0 || sizing.editing == Editing::SetEditable;
            if (!builtByQt) {
                // findChildren finds the popup's view if one was created; an empty result means
                // measuring never built it.
                EXPECT_TRUE(own->findChildren<QAbstractItemView*>().isEmpty()) << "the list is not built for sizing";
            }

            layout->addWidget(own);
            layout->addWidget(qts);
            // Showing polishes the widgets, which can change style metrics and fonts, so the hints
            // are compared again afterwards.
            window.show();
            EXPECT_EQ(own->sizeHint(), qts->sizeHint()) << "once shown";
            EXPECT_EQ(own->minimumSizeHint(), qts->minimumSizeHint());
            // adjustSize lays both boxes out in the same row; equal sizes show the layout treats
            // them alike.
            window.adjustSize();
            EXPECT_EQ(own->size(), qts->size());
        }
    }
}

// The list still opens with the box's entries; a box given another policy sizes itself as Qt does;
// the window kit's editable boxes are of this kind.
TEST(ContentsLengthComboTest, ListOpensAndOtherPoliciesAreQts)
{
    QWidget window;
    auto* box = new platform::ContentsLengthCombo(&window);
    box->addItems({QStringLiteral("Chicago"), QStringLiteral("Denver")});
    platform::sizeToContentsLength(*box, 4);
    window.show();
    // The view is built on demand here and must list both entries, since sizing never created it.
    box->showPopup();
    EXPECT_TRUE(box->view()->isVisible());
    EXPECT_EQ(box->view()->model()->rowCount(), 2);
    box->hidePopup();

    auto* grown = new platform::ContentsLengthCombo(&window);
    auto* qts = new QComboBox(&window);
    for (QComboBox* each : {static_cast<QComboBox*>(grown), qts}) {
        // Under AdjustToContents the long item widens the hint past the four-character minimum,
        // matching Qt and exceeding the box sized to 4 characters.
        each->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        each->addItem(QStringLiteral("A party with a name far longer than four characters"));
        each->setMinimumContentsLength(4);
    }
    EXPECT_EQ(grown->sizeHint(), qts->sizeHint());
    EXPECT_GT(grown->sizeHint().width(), box->sizeHint().width());

    // The box returned by editableCombo downcasts to ContentsLengthCombo and has no view yet.
    QComboBox* editable = platform::editableCombo(&window, QStringLiteral("cboCity"), {QStringLiteral("Boston")},
                                                  platform::ComboStart::FirstItem, platform::ComboCompleter::None);
    EXPECT_NE(qobject_cast<platform::ContentsLengthCombo*>(editable), nullptr);
    EXPECT_TRUE(editable->findChildren<QAbstractItemView*>().isEmpty());
}

} // namespace
