#include "platform/ComboHelpers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QTest>
#include <functional>
#include "platform/WidgetTestSupport.h"
#include "support/RecordingHost.h"
#include "support/WindowControls.h"

#include <gtest/gtest.h>

namespace {

using testsupport::comboEntries;

struct Typed {
    QString text;
    int caret;
};

Typed typeInto(QComboBox& combo, const QString& typed, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    combo.lineEdit()->setText(typed);
    combo.lineEdit()->setCursorPosition(static_cast<int>(typed.size()));
    platform::ComboAutoComplete(combo, key, modifiers);
    return {combo.lineEdit()->text(), combo.lineEdit()->cursorPosition()};
}

struct CompletionCase {
    QStringList list;
    QString typed;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    int caret;
};

TEST(ComboHelpersTest, CompletionFollowsTheListCaseAndKeys)
{
    const QStringList john{QStringLiteral("John")};
    const QStringList anna{QStringLiteral("Anna"), QStringLiteral("Annabel")};
    const CompletionCase cases[] = {
        {john, QStringLiteral("Jo"), Qt::Key_O, Qt::NoModifier, QStringLiteral("John"), 2},
        {john, QStringLiteral("jo"), Qt::Key_O, Qt::NoModifier, QStringLiteral("jo"), 2},
        {anna, QStringLiteral("Ann"), Qt::Key_N, Qt::NoModifier, QStringLiteral("Anna"), 3},
        {anna, QStringLiteral("Annab"), Qt::Key_B, Qt::NoModifier, QStringLiteral("Annabel"), 5},
        {john, QStringLiteral("Jox"), Qt::Key_X, Qt::NoModifier, QStringLiteral("Jox"), 3},
        {{QStringLiteral("St. Louis")}, QStringLiteral("St."), Qt::Key_Period, Qt::NoModifier, QStringLiteral("St. Louis"), 3},
        {{QStringLiteral("O'Hara")}, QStringLiteral("O'"), Qt::Key_Apostrophe, Qt::NoModifier, QStringLiteral("O'Hara"), 2},
        {{QStringLiteral("12 Oak")}, QStringLiteral("1"), Qt::Key_1, Qt::NoModifier, QStringLiteral("12 Oak"), 1},
        // Keys that never complete leave the box exactly as typed.
        {john, QStringLiteral("J"), Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("J"), 1},
        {john, QStringLiteral("J"), Qt::Key_Delete, Qt::NoModifier, QStringLiteral("J"), 1},
        {john, QStringLiteral("J"), Qt::Key_Left, Qt::NoModifier, QStringLiteral("J"), 1},
        {john, QStringLiteral("J"), Qt::Key_Space, Qt::NoModifier, QStringLiteral("J"), 1},
        {{QStringLiteral("12 Oak")}, QStringLiteral("1"), Qt::Key_1, Qt::KeypadModifier, QStringLiteral("1"), 1},
        {{}, QStringLiteral("Jo"), Qt::Key_O, Qt::NoModifier, QStringLiteral("Jo"), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.list.join(QLatin1Char(',')) + QStringLiteral(" / ") + c.typed));
        QComboBox combo;
        platform::installAutoComplete(combo);
        combo.addItems(c.list);
        const Typed result = typeInto(combo, c.typed, c.key, c.modifiers);
        EXPECT_EQ(result.text, c.text);
        EXPECT_EQ(result.caret, c.caret);
    }
}

TEST(ComboHelpersTest, CompletionSelectsTheEntryAndDropsTheRestAfterTheCaret)
{
    QComboBox combo;
    platform::installAutoComplete(combo);
    combo.addItems({QStringLiteral("Anna"), QStringLiteral("John")});
    typeInto(combo, QStringLiteral("Jo"), Qt::Key_O);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_FALSE(combo.lineEdit()->hasSelectedText());

    // The caret sits after "Jo" in "John"; typing "x" there gives "Joxhn" before the key-up.
    combo.lineEdit()->setText(QStringLiteral("Joxhn"));
    combo.lineEdit()->setCursorPosition(3);
    platform::ComboAutoComplete(combo, Qt::Key_X, Qt::NoModifier);
    EXPECT_EQ(combo.lineEdit()->text(), QStringLiteral("Jox"));
}

TEST(ComboHelpersTest, RealKeyReleaseCompletesAndQtsOwnCompleterIsOff)
{
    QComboBox combo;
    platform::installAutoComplete(combo);
    combo.addItems({QStringLiteral("Chicago"), QStringLiteral("chess")});
    combo.show();
    combo.clearEditText();
    QTest::keyClicks(combo.lineEdit(), QStringLiteral("ch"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("chess"));
    QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(combo.count(), 2) << "Enter must not add entries";
}

TEST(ComboHelpersTest, AddComboItemAddsOnlyValuesNotPresentInTheSameCase)
{
    QComboBox combo;
    combo.addItem(QStringLiteral("Chicago"));
    platform::AddComboItem(combo, QStringLiteral("Chicago"));
    EXPECT_EQ(combo.count(), 1);
    platform::AddComboItem(combo, QString());
    EXPECT_EQ(combo.count(), 1);
    platform::AddComboItem(combo, QStringLiteral("chicago"));
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("chicago"));
    platform::AddComboItem(combo, QStringLiteral("chicago"));
    EXPECT_EQ(combo.count(), 2);
}

// An editable box whose list was empty shows what it showed before, not the entry just added.
TEST(ComboHelpersTest, AddComboItemLeavesTheTextOfAnEditableBox)
{
    for (const QString& shown : {QString(), QStringLiteral("Airport")}) {
        SCOPED_TRACE(shown.toStdString());
        QComboBox combo;
        combo.setEditable(true);
        combo.setEditText(shown);
        platform::AddComboItem(combo, QStringLiteral("Denver International"));
        ASSERT_EQ(combo.count(), 1);
        EXPECT_EQ(combo.currentText(), shown);
        platform::AddComboItem(combo, QStringLiteral("Boston Logan"));
        EXPECT_EQ(combo.currentText(), shown);
    }
}

// A box whose list is shown sorted takes a new entry at its place in the user's alphabetical order
// (accents and case only break ties); any other box at the end of its list.
TEST(ComboHelpersTest, AddComboItemPutsTheEntryAtItsSortedPlaceInASortedBox)
{
    struct Case {
        const char* name;
        QStringList list;
        QString added;
        QStringList sorted;
    };
    const QStringList cities{QStringLiteral("Åre"), QStringLiteral("Boston"), QStringLiteral("Échirolles"),
                             QStringLiteral("Zürich")};
    const Case cases[] = {
        {"before an accented first entry", cities, QStringLiteral("Albany"),
         {QStringLiteral("Albany"), QStringLiteral("Åre"), QStringLiteral("Boston"), QStringLiteral("Échirolles"),
          QStringLiteral("Zürich")}},
        {"among accented entries", cities, QStringLiteral("Évian"),
         {QStringLiteral("Åre"), QStringLiteral("Boston"), QStringLiteral("Échirolles"), QStringLiteral("Évian"),
          QStringLiteral("Zürich")}},
        {"an accented entry before a plain one", cities, QStringLiteral("Çanakkale"),
         {QStringLiteral("Åre"), QStringLiteral("Boston"), QStringLiteral("Çanakkale"), QStringLiteral("Échirolles"),
          QStringLiteral("Zürich")}},
        {"at the end", cities, QStringLiteral("Zwolle"),
         {QStringLiteral("Åre"), QStringLiteral("Boston"), QStringLiteral("Échirolles"), QStringLiteral("Zürich"),
          QStringLiteral("Zwolle")}},
        {"another case after its equal", {QStringLiteral("Chicago"), QStringLiteral("Denver")}, QStringLiteral("chicago"),
         {QStringLiteral("Chicago"), QStringLiteral("chicago"), QStringLiteral("Denver")}},
        {"into an empty list", {}, QStringLiteral("Oslo"), {QStringLiteral("Oslo")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool editable : {true, false}) {
            SCOPED_TRACE(editable ? "editable" : "drop-down list");
            QComboBox sorted;
            sorted.setEditable(editable);
            platform::setSortedList(sorted);
            sorted.addItems(c.list);
            platform::AddComboItem(sorted, c.added);
            EXPECT_EQ(comboEntries(sorted), c.sorted);

            QComboBox unsorted;
            unsorted.setEditable(editable);
            unsorted.addItems(c.list);
            platform::AddComboItem(unsorted, c.added);
            EXPECT_EQ(comboEntries(unsorted), QStringList(c.list) << c.added);
        }
    }
}

// The entry goes in before the one the box shows: an editable box still shows what it showed, and
// the chosen entry of a drop-down list stays chosen.
TEST(ComboHelpersTest, AnEntryAddedBeforeTheShownOneLeavesTheBoxShowingIt)
{
    QComboBox editable;
    editable.setEditable(true);
    platform::setSortedList(editable);
    editable.addItems({QStringLiteral("Boston"), QStringLiteral("Zürich")});
    editable.setCurrentIndex(1);
    editable.setEditText(QStringLiteral("Albany"));
    platform::AddComboItem(editable, QStringLiteral("Albany"));
    EXPECT_EQ(editable.currentText(), QStringLiteral("Albany"));
    EXPECT_EQ(editable.itemText(0), QStringLiteral("Albany"));

    QComboBox list;
    platform::setSortedList(list);
    list.addItems({QStringLiteral("All"), QStringLiteral("Smith family")});
    list.setCurrentIndex(1);
    platform::AddComboItem(list, QStringLiteral("Åberg family"));
    EXPECT_EQ(comboEntries(list),
              (QStringList{QStringLiteral("Åberg family"), QStringLiteral("All"), QStringLiteral("Smith family")}));
    EXPECT_EQ(list.currentText(), QStringLiteral("Smith family"));
}

// A long text set by the window, or left by the user, reads from its start, not its end.
TEST(ComboHelpersTest, ShowTextFromStartPutsTheCaretHomeWhenSetAndWhenLeft)
{
    QWidget window;
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    combo->setFixedWidth(60);
    platform::showTextFromStart(*combo);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QString category = QStringLiteral("Marchand family friend");

    other->setFocus();
    combo->setEditText(category);
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0) << "set by the window";
    combo->setFocus();
    combo->setEditText(QStringLiteral("Smith family"));
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0) << "set by the window, the focus in the box";

    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("Smith family friend"));
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 19) << "the caret moved while typing";
    other->setFocus();
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0) << "left by the user";
    EXPECT_EQ(combo->currentText(), QStringLiteral("Smith family friend"));
}

TEST(ComboHelpersTest, SelectComboItemIgnoresCase)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("Lily"), QStringLiteral("Rose")});
    combo.setCurrentIndex(-1);
    combo.setEditText(QStringLiteral("ROSE"));
    platform::SelectComboItem(combo);
    EXPECT_EQ(combo.currentIndex(), 1);

    combo.setEditText(QStringLiteral("Tulip"));
    platform::SelectComboItem(combo);
    EXPECT_EQ(combo.currentIndex(), 1) << "no match leaves the selection";
}


// What a box made editable by makeEditable shows a user and a caller: the same as setEditable(true)
// gives, its drop-down list included once it is needed.
void expectSameEditableBox(QComboBox& made, QComboBox& qts)
{
    ASSERT_TRUE(made.isEditable());
    QLineEdit* edit = made.lineEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->parent(), &made);
    EXPECT_EQ(edit->hasFrame(), qts.lineEdit()->hasFrame());
    EXPECT_EQ(edit->contextMenuPolicy(), qts.lineEdit()->contextMenuPolicy());
    EXPECT_EQ(edit->focusProxy(), &made);
    EXPECT_EQ(edit->palette(), qts.lineEdit()->palette());
    EXPECT_EQ(edit->text(), qts.lineEdit()->text());
    EXPECT_EQ(made.focusPolicy(), qts.focusPolicy());
    EXPECT_EQ(made.testAttribute(Qt::WA_InputMethodEnabled), qts.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(made.size(), qts.size());
    EXPECT_EQ(made.sizeHint(), qts.sizeHint());
    EXPECT_EQ(made.currentIndex(), qts.currentIndex());
    QAbstractItemView* list = made.view();
    ASSERT_NE(list, nullptr);
    EXPECT_STREQ(list->itemDelegate()->metaObject()->className(), qts.view()->itemDelegate()->metaObject()->className());
    EXPECT_EQ(list->verticalScrollBarPolicy(), qts.view()->verticalScrollBarPolicy());
    EXPECT_EQ(list->model(), made.model());
}

TEST(ComboHelpersTest, MakeEditableGivesTheBoxSetEditableGives)
{
    const QStringList items{QStringLiteral("Mr."), QStringLiteral("Mrs."), QStringLiteral("Dr.")};
    for (const platform::ComboCompleter completer : {platform::ComboCompleter::Qt, platform::ComboCompleter::None}) {
        SCOPED_TRACE(completer == platform::ComboCompleter::Qt ? "Qt's completer" : "no completer");
        QComboBox made;
        made.addItem(QStringLiteral("before"));
        platform::makeEditable(made, completer);
        made.addItems(items);
        QComboBox qts;
        qts.addItem(QStringLiteral("before"));
        qts.setEditable(true);
        qts.addItems(items);
        expectSameEditableBox(made, qts);
        if (completer == platform::ComboCompleter::None) {
            EXPECT_EQ(made.completer(), nullptr);
            EXPECT_TRUE(made.lineEdit()->findChildren<QCompleter*>().isEmpty());
            continue;
        }
        const QCompleter* own = made.completer();
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->model(), made.model());
        EXPECT_EQ(own->caseSensitivity(), qts.completer()->caseSensitivity());
        EXPECT_EQ(own->completionMode(), qts.completer()->completionMode());
        EXPECT_EQ(own->widget(), &made);
    }
}

// A box whose drop-down list was built before it became editable gets the list of an editable box.
TEST(ComboHelpersTest, MakeEditableAfterTheListWasBuiltGivesTheEditableList)
{
    for (const platform::ComboCompleter completer :
         {platform::ComboCompleter::Qt, platform::ComboCompleter::QtOnFocus, platform::ComboCompleter::None}) {
        QComboBox made;
        made.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        platform::makeEditable(made, completer);
        QComboBox qts;
        qts.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        qts.setEditable(true);
        expectSameEditableBox(made, qts);
        EXPECT_EQ(made.completer() != nullptr, completer == platform::ComboCompleter::Qt);
    }
}

// A box whose Qt completer comes with the focus completes typed keys as Qt's own does from then on.
TEST(ComboHelpersTest, CompleterOnFocusCompletesAsQtsOwn)
{
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* late = new QComboBox(&window);
    platform::makeEditable(*late, platform::ComboCompleter::QtOnFocus);
    auto* qts = new QComboBox(&window);
    qts->setEditable(true);
    for (QComboBox* box : {late, qts}) {
        box->addItems({QStringLiteral("Jr."), QStringLiteral("Sr."), QStringLiteral("III")});
        box->setCurrentIndex(-1);
    }
    showActive(window);
    other->setFocus();
    EXPECT_EQ(late->completer(), nullptr) << "built only with the focus";
    QStringList shown;
    for (QComboBox* box : {late, qts}) {
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("s"));
        shown << box->currentText() + QLatin1Char('|') + box->lineEdit()->selectedText();
    }
    EXPECT_EQ(shown.at(0), shown.at(1));
    EXPECT_EQ(shown.at(0), QStringLiteral("sr.|r."));
    ASSERT_NE(late->completer(), nullptr);
    EXPECT_EQ(late->completer()->model(), late->model());
    EXPECT_EQ(late->completer()->caseSensitivity(), qts->completer()->caseSensitivity());
    EXPECT_EQ(late->completer()->completionMode(), qts->completer()->completionMode());
    // Made to complete on its own afterwards, the box gets no completer with the focus.
    QComboBox own(&window);
    platform::makeEditable(own, platform::ComboCompleter::QtOnFocus);
    platform::installAutoComplete(own);
    own.show();
    own.setFocus();
    EXPECT_EQ(own.completer(), nullptr);
}

// Qt's completer of a box that completes on its own is gone, not left behind unused; the list
// opens with its entries whichever way the box became editable.
TEST(ComboHelpersTest, AutoCompleteLeavesNoCompleterAndTheListOpens)
{
    for (const bool editableFirst : {false, true}) {
        SCOPED_TRACE(editableFirst ? "editable first" : "made editable by the helper");
        QComboBox combo;
        if (editableFirst)
            combo.setEditable(true);
        platform::installAutoComplete(combo);
        combo.addItems({QStringLiteral("Chicago"), QStringLiteral("Denver")});
        EXPECT_EQ(combo.completer(), nullptr);
        EXPECT_TRUE(combo.lineEdit()->findChildren<QCompleter*>().isEmpty());
        combo.show();
        combo.showPopup();
        EXPECT_TRUE(combo.view()->isVisible());
        EXPECT_EQ(combo.view()->model()->rowCount(), 2);
        combo.hidePopup();
        combo.clearEditText();
        QTest::keyClicks(combo.lineEdit(), QStringLiteral("d"));
        EXPECT_EQ(combo.currentText(), QStringLiteral("d")) << "no case-blind completion of Qt's own";
    }
}

// The list opened on an editable box starts on the entry the box shows, however the text came
// there, and Enter in the list keeps it: the window's own text over an older choice, a sorted insert
// before the chosen entry, another case; a text that is no entry highlights none, and Enter then
// closes the list on the text. Through Qt's own popup.
TEST(ComboHelpersTest, TheOpenListHighlightsTheEntryTheBoxShows)
{
    struct Case {
        const char* name;
        std::function<void(QComboBox&)> show;
        QString highlighted; // empty: no entry
        QString afterEnter;
    };
    const Case cases[] = {
        {"a text set over an older choice",
         [](QComboBox& box) {
             box.setCurrentIndex(box.findText(QStringLiteral("Åre")));
             box.setEditText(QStringLiteral("Boston"));
         },
         QStringLiteral("Boston"), QStringLiteral("Boston")},
        {"a new entry sorted in before the chosen one",
         [](QComboBox& box) {
             box.setCurrentIndex(box.findText(QStringLiteral("Zürich")));
             box.setEditText(QStringLiteral("Albany"));
             platform::AddComboItem(box, QStringLiteral("Albany"));
         },
         QStringLiteral("Albany"), QStringLiteral("Albany")},
        {"the text in another case",
         [](QComboBox& box) { box.setEditText(QStringLiteral("zürich")); },
         QStringLiteral("Zürich"), QStringLiteral("Zürich")},
        {"a text that is no entry",
         [](QComboBox& box) {
             box.setCurrentIndex(0);
             box.setEditText(QStringLiteral("Chicago"));
         },
         QString(), QStringLiteral("Chicago")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QComboBox box;
        platform::installAutoComplete(box);
        platform::setSortedList(box);
        for (const char* city : {"Åre", "Boston", "Zürich"})
            platform::AddComboItem(box, QString::fromUtf8(city));
        showActive(box);
        c.show(box);

        box.showPopup();
        QAbstractItemView* list = box.view();
        ASSERT_TRUE(list->isVisible());
        const QModelIndexList highlighted = list->selectionModel()->selectedIndexes();
        EXPECT_EQ(highlighted.isEmpty() ? QString() : highlighted.first().data().toString(), c.highlighted);
        EXPECT_LE(highlighted.size(), 1);
        if (!c.highlighted.isEmpty()) {
            EXPECT_EQ(list->currentIndex(), highlighted.first());
        }
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(box.currentText(), c.afterEnter);
    }
}

} // namespace

// A party's name stored with a tab or a wide space inside (as an earlier build kept a pasted one)
// shows with one blank in every window's party box, keeps its id, and is found again as the party
// picked last whether the main window remembers the shown or the stored name.
TEST(PartyChoices, ShowEachNameSingleBlankedAndFindThePartyPickedLastEitherWay)
{
    const std::vector<std::pair<QString, QVariant>> parties{{QStringLiteral("Brunch"), 3},
                                                            {QStringLiteral("Wedding\t\u3000Reception"), 7}};
    for (const QString& remembered : {QStringLiteral("Wedding Reception"), QStringLiteral("Wedding\t\u3000Reception")}) {
        RecordingHost host;
        host.currentParty = remembered;
        QComboBox box;
        EXPECT_EQ(platform::fillPartyChoices(box, parties), 1);
        EXPECT_EQ(comboEntries(box), (QStringList{"Brunch", "Wedding Reception"}));
        EXPECT_EQ(box.itemData(1).toInt(), 7);
        EXPECT_EQ(box.currentIndex(), -1);
    }
}

// A filter box of stored names shows each single-blanked and gives back the stored text of the
// entry shown; a text typed in place of an entry is its own.
TEST(StoredNames, ShowSingleBlankedAndGiveBackWhatIsStored)
{
    QComboBox box;
    platform::addStoredName(box, QStringLiteral("Bo\u3000Berg\tfamily"), 1);
    platform::addStoredName(box, QStringLiteral("Friends"));
    EXPECT_EQ(comboEntries(box), (QStringList{"Bo Berg family", "Friends"}));
    EXPECT_EQ(box.itemData(0).toInt(), 1);
    box.setCurrentIndex(0);
    EXPECT_EQ(platform::storedText(box), QStringLiteral("Bo\u3000Berg\tfamily"));
    box.setCurrentIndex(1);
    EXPECT_EQ(platform::storedText(box), QStringLiteral("Friends"));
    box.setEditable(true);
    box.setEditText(QStringLiteral("Cousins"));
    EXPECT_EQ(platform::storedText(box), QStringLiteral("Cousins"));
    box.setCurrentIndex(-1);
    EXPECT_EQ(platform::storedText(box), QString());
}
