// Every page-bar window opened inside the main window on a generated wedding, as a user sees it:
// the values shown fit their boxes and grid columns, no grid opens scrolled sideways, and Tab
// visits the controls in reading order.
#include "events/frmAddEvent.h"
#include "names/frmConfigureNames2.h"
#include "platform/Edition.h"
#include "platform/NullableDateTimeEdit.h"
#include "platform/TabOrder.h"
#include "platform/WindowKit.h"
#include "shell/MainWindowFixture.h"
#include "shell/WindowFaults.h"
#include "weddinggen/WeddingGen.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <set>
#include <vector>

namespace {

using layoutcheck::cutValues;
using layoutcheck::dialogFaults;
using layoutcheck::isEditable;
using layoutcheck::nameOf;
using layoutcheck::placeOf;
using layoutcheck::whenDialogShown;

struct Screen {
    const char* product;
    QSize size;
};

// What a user reaches with Tab inside `window`, in the order of its focus chain (a cycle).
std::vector<QWidget*> tabCycle(QWidget& window)
{
    std::vector<QWidget*> cycle;
    std::set<QWidget*> seen;
    for (QWidget* w = window.nextInFocusChain(); w && w != &window && !seen.count(w); w = w->nextInFocusChain()) {
        seen.insert(w);
        if (!window.isAncestorOf(w) || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)
            || w->focusProxy() || !isEditable(*w))
            continue;
        // The parts of a combo or a date box are no stops of their own.
        bool part = false;
        for (QWidget* up = w->parentWidget(); up && up != &window; up = up->parentWidget())
            part = part || qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractSpinBox*>(up)
                || qobject_cast<QAbstractItemView*>(up);
        if (!part)
            cycle.push_back(w);
    }
    return cycle;
}


// Whether `b` may come after `a` when reading the screen: further right on the same row, below
// it, or in a column wholly to its right.
bool readsAfter(const QRect& a, const QRect& b)
{
    if (platform::onOneRow(a.top(), a.height(), b.top(), b.height()))
        return b.left() > a.left();
    return b.top() > a.bottom() || b.left() > a.right();
}

// The out-of-order steps of the tab cycle: in reading order only the step from the last control
// back to the first goes backwards.
QStringList tabOrderFaults(QWidget& window)
{
    const std::vector<QWidget*> cycle = tabCycle(window);
    QStringList backwards;
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        const QWidget* a = cycle[i];
        const QWidget* b = cycle[(i + 1) % cycle.size()];
        if (cycle.size() > 1 && !readsAfter(placeOf(*a, window), placeOf(*b, window)))
        {
            const QRect from = placeOf(*a, window);
            const QRect to = placeOf(*b, window);
            backwards << QStringLiteral("%1 (%2,%3 %4x%5) -> %6 (%7,%8 %9x%10)")
                             .arg(nameOf(*a))
                             .arg(from.x())
                             .arg(from.y())
                             .arg(from.width())
                             .arg(from.height())
                             .arg(nameOf(*b))
                             .arg(to.x())
                             .arg(to.y())
                             .arg(to.width())
                             .arg(to.height());
        }
    }
    if (backwards.size() <= 1)
        return {};
    return backwards;
}


QStringList scrolledGrids(QWidget& window)
{
    QStringList scrolled;
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>())
        if (view->isVisible() && view->horizontalScrollBar()->value() != view->horizontalScrollBar()->minimum())
            scrolled << nameOf(*view);
    return scrolled;
}

class WindowLayoutTest : public MainWindowFixture, public ::testing::WithParamInterface<Screen> {
protected:
    WindowLayoutTest() : MainWindowFixture(QString::fromLatin1(GetParam().product)) {}

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        weddinggen::Options options;
        options.families = 40;
        options.weddingDate = QDate::currentDate().addDays(120);
        const DbResult generated = weddinggen::generate(*db, options);
        ASSERT_TRUE(generated) << qPrintable(generated.message());
        ASSERT_TRUE(weddinggen::emptyUnusedNameParts(*db));
        shell::registerBuiltInChildWindows();
        frmMDI& w = makeWindow();
        ASSERT_TRUE(w.loadMainWindow()) << qPrintable(dialogs.lastText());
        w.resize(GetParam().size);
        w.show();
        QApplication::setActiveWindow(&w);
        (void)QTest::qWaitForWindowActive(&w);
    }

    // Opens the window of page button `button` and lets it settle as on screen.
    QWidget* open(const QString& button)
    {
        (void)openPage(button);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<QMdiSubWindow*> open = window->findChild<QMdiArea*>(QStringLiteral("mdiArea"))->subWindowList();
        return open.size() == 1 ? open.front()->widget() : nullptr;
    }

    // The page buttons that open a window, each once.
    static std::vector<QString> pageButtons()
    {
        std::vector<QString> buttons;
        for (const shell::ChildWindowRow& row : shell::childWindowRows())
            if (!row.button.isEmpty() && shell::childRegistration(row.windowName))
                buttons.push_back(row.button);
        return buttons;
    }
};

TEST_P(WindowLayoutTest, ValuesFitAndNoGridOpensScrolled)
{
    for (const QString& button : pageButtons()) {
        SCOPED_TRACE(qPrintable(button));
        QWidget* child = open(button);
        ASSERT_NE(child, nullptr) << qPrintable(dialogs.lastText());
        ASSERT_EQ(child->objectName().toStdString(), shell::rowForButton(button)->windowName.toStdString())
            << qPrintable(dialogs.messageTexts().join(QLatin1Char('\n')));
        // The main window still fits the screen: no window's least size pushes it wider.
        EXPECT_LE(window->width(), GetParam().size.width()) << "main window wider than the screen";
        EXPECT_LE(window->height(), GetParam().size.height()) << "main window taller than the screen";
        // The whole window is on screen: the main window's work area holds it without clipping.
        const QSize room = window->findChild<QMdiArea*>(QStringLiteral("mdiArea"))->viewport()->size();
        EXPECT_LE(child->parentWidget()->width(), room.width()) << "window cut at the right";
        EXPECT_LE(child->parentWidget()->height(), room.height()) << "window cut at the bottom";
        const QStringList cut = cutValues(*child);
        EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QLatin1Char('\n')));
        const QStringList scrolled = scrolledGrids(*child);
        EXPECT_TRUE(scrolled.isEmpty()) << qPrintable(scrolled.join(QLatin1Char('\n')));
    }
}

TEST_P(WindowLayoutTest, TabVisitsControlsInReadingOrder)
{
    for (const QString& button : pageButtons()) {
        SCOPED_TRACE(qPrintable(button));
        QWidget* child = open(button);
        ASSERT_NE(child, nullptr) << qPrintable(dialogs.lastText());
        const QStringList faults = tabOrderFaults(*child);
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
    }
}

// Tab moves through a grid's cells and on from its last cell; Shift+Tab back from its first cell.
TEST_P(WindowLayoutTest, TabLeavesTheGridAtItsEnds)
{
    QWidget* child = open(QStringLiteral("btnRSVPs"));
    ASSERT_NE(child, nullptr);
    auto* grid = child->findChild<QTableWidget*>(QStringLiteral("vsfRSVPDetail"));
    ASSERT_GT(grid->rowCount(), 0);
    int last = grid->columnCount() - 1;
    while (grid->isColumnHidden(last))
        --last;
    grid->setFocus(Qt::TabFocusReason);
    grid->setCurrentCell(0, 1);
    const int before = grid->currentColumn();
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_TRUE(grid->hasFocus()) << "within the grid Tab moves to the next cell";
    EXPECT_NE(grid->currentColumn(), before);

    grid->setCurrentCell(grid->rowCount() - 1, last);
    QTest::keyClick(grid, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_FALSE(grid->hasFocus());
    EXPECT_TRUE(child->isAncestorOf(QApplication::focusWidget())) << "the focus stays in the window";

    grid->setFocus(Qt::TabFocusReason);
    grid->setCurrentCell(0, 1);
    QTest::keyClick(grid, Qt::Key_Backtab);
    EXPECT_FALSE(grid->hasFocus());
}

using DialogTitleTest = MainWindowFixture;

// A fixed-size dialog is at least as wide as its title bar needs: "Add Event \ Party" is not
// cut to "Add ... Party".
TEST_F(DialogTitleTest, TheAddEventDialogShowsItsTitleWhole)
{
    const qint64 eventId = seedWedding();
    frmAddEvent dialog(*db, eventId);
    dialog.show();
    QApplication::processEvents();
    QFont font = dialog.font();
    font.setBold(true);
    // The icon and up to three 24-pixel buttons beside the bold title (188 px before: the title cut).
    EXPECT_GE(dialog.width(), QFontMetrics(font).horizontalAdvance(dialog.windowTitle()) + 4 * 24);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowLayoutTest,
                         ::testing::Values(Screen{"Orvelle", {1024, 768}}, Screen{"Palveros' Lumisca", {1024, 768}},
                                           Screen{"Orvelle", {1920, 1080}}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return QStringLiteral("%1_%2").arg(info.index).arg(info.param.size.width()).toStdString();
                         });

} // namespace

namespace {

// The widest of `texts` in `widget`'s font.
QString widestIn(const QWidget& widget, const QStringList& texts)
{
    QString widest;
    for (const QString& text : texts)
        if (widget.fontMetrics().horizontalAdvance(text) > widget.fontMetrics().horizontalAdvance(widest))
            widest = text;
    return widest;
}

} // namespace

// The RSVP window at a party that asks for a meal, every box holding the widest value of its kind:
// the longest menu item in every guest's row, the widest entry of each travel list and of the
// hotels, "12:00 PM", a 15-character carrier number. Nothing is cut on either tab.
TEST_P(WindowLayoutTest, RsvpBoxesShowTheirWidestValues)
{
    QWidget* child = open(QStringLiteral("btnRSVPs"));
    ASSERT_NE(child, nullptr);
    auto* parties = child->findChild<QComboBox*>(QStringLiteral("cboParties"));
    auto* guests = child->findChild<QTableWidget*>(QStringLiteral("vsfRSVPDetail"));
    constexpr int MenuColumn = 4;
    for (int i = 0; i < parties->count() && guests->isColumnHidden(MenuColumn); ++i)
        parties->setCurrentIndex(i);
    ASSERT_FALSE(guests->isColumnHidden(MenuColumn)) << "no party asks for a meal";
    ASSERT_GT(guests->rowCount(), 0);
    const QVariant party = parties->currentData();

    // Every guest picks the longest menu item, as picking it in the cell's list does.
    const QVariant longest = db->value(QStringLiteral("SELECT MenuID FROM Menu WHERE PartyID = :p "
                                                      "ORDER BY length(MenuItem) DESC LIMIT 1"),
                                       {{QStringLiteral(":p"), party}});
    ASSERT_TRUE(longest.isValid());
    const QString meal = db->value(QStringLiteral("SELECT MenuItem FROM Menu WHERE MenuID = :m"),
                                   {{QStringLiteral(":m"), longest}}).toString();
    for (int row = 0; row < guests->rowCount(); ++row) {
        QTableWidgetItem* cell = guests->item(row, MenuColumn);
        ASSERT_NE(cell, nullptr);
        cell->setText(meal);
        cell->setData(Qt::UserRole, longest);
    }

    auto* tabs = child->findChild<QTabWidget*>(QStringLiteral("tabRSVPInfo"));
    for (int box = 0; box < 5; ++box) {
        auto* combo = child->findChild<QComboBox*>(platform::indexed("cboTravel", box));
        ASSERT_NE(combo, nullptr);
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        ASSERT_FALSE(entries.isEmpty()) << "the generated wedding fills every travel list";
        combo->setEditText(widestIn(*combo, entries));
    }
    for (const char* name : {"dtmATime", "dtmDTime"}) {
        auto* time = child->findChild<platform::NullableTimeEdit*>(QString::fromLatin1(name));
        ASSERT_NE(time, nullptr);
        time->setTime(QTime(12, 0));
        EXPECT_EQ(time->text(), QStringLiteral("12:00 PM"));
    }
    for (int box = 0; box < 2; ++box)
        child->findChild<QLineEdit*>(platform::indexed("txtCarrierNo", box))->setText(QString(15, QLatin1Char('0')));

    for (int tab = 0; tab < tabs->count(); ++tab) {
        SCOPED_TRACE(qPrintable(tabs->tabText(tab)));
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        const QStringList cut = cutValues(*child);
        EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QLatin1Char('\n')));
        // A column is whole only when the grid shows all of it without scrolling sideways.
        for (QTableWidget* grid : child->findChildren<QTableWidget*>()) {
            if (grid->isVisible()) {
                EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width())
                    << qPrintable(nameOf(*grid)) << " needs scrolling sideways";
            }
        }
    }
    const QStringList scrolled = scrolledGrids(*child);
    EXPECT_TRUE(scrolled.isEmpty()) << qPrintable(scrolled.join(QLatin1Char('\n')));
}

// Families: names of 20 characters, each as wide as such names come, show whole in all six name
// boxes, and the window still fits beside the page bar (captions beside the boxes pushed it wider).
TEST_P(WindowLayoutTest, FamilyNameBoxesShowTwentyCharacterNames)
{
    QWidget* child = open(QStringLiteral("btnFamilyandFriends"));
    ASSERT_NE(child, nullptr) << qPrintable(dialogs.lastText());
    const QStringList names = {QStringLiteral("Maximiliana-Josefina"), QStringLiteral("Ferrer de la Torre y"),
                               QStringLiteral("Wilhelmina-Gwendolyn"), QStringLiteral("MacDonald-Wainwright")};
    for (const char* box : {"txtGName(0)", "txtGName(1)", "txtGName(2)", "txtAGName(0)", "txtAGName(1)", "txtAGName(2)"}) {
        auto* edit = child->findChild<QLineEdit*>(QString::fromLatin1(box));
        ASSERT_NE(edit, nullptr) << box;
        ASSERT_TRUE(edit->isVisible()) << box;
        for (const QString& name : names) {
            ASSERT_EQ(name.size(), 20);
            SCOPED_TRACE(qPrintable(name));
            edit->setText(name);
            const QStringList cut = cutValues(*child);
            EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QLatin1Char('\n')));
        }
    }
    EXPECT_LE(window->width(), GetParam().size.width()) << "main window wider than the screen";
    const QSize room = window->findChild<QMdiArea*>(QStringLiteral("mdiArea"))->viewport()->size();
    EXPECT_LE(child->parentWidget()->width(), room.width()) << "window cut at the right";
    EXPECT_LE(child->parentWidget()->height(), room.height()) << "window cut at the bottom";
}


// Labels > Configure Text (and the same dialog of envelopes and Mail Merge): the dialog fits the
// screen with every control whole; its long children option wraps (on one line it made the dialog
// 1,137 px wide, its Cancel button off a 1024-pixel screen).
TEST_P(WindowLayoutTest, TheNameConfigurationDialogFitsTheScreen)
{
    const QVariant party = db->value(QStringLiteral("SELECT min(PartyID) FROM Parties"));
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID, LabelConfiguration, Separator, "
                                        "ShowChildNamesAs) VALUES (:p, 1, 113653, 'and', 'Family')"),
                         {{QStringLiteral(":p"), party}}));
    const qint64 label = db->lastInsertId();
    bool seen = false;
    whenDialogShown(QStringLiteral("frmConfigureNames2"), [&](QDialog& dialog) {
        seen = true;
        const QStringList faults = dialogFaults(dialog, GetParam().size);
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
    });
    QString description;
    frmConfigureNames2::Edit(label, description, 2, window.get());
    EXPECT_TRUE(seen);
}

// Families > Add: names of 20 characters show whole in every name box of "Add  Family or Friend"
// ("Ólafsdóttir-Straßer" showed as "afsdóttir-Straßer"), and the dialog fits the screen.
TEST_P(WindowLayoutTest, TheAddFamilyDialogShowsTwentyCharacterNames)
{
    ASSERT_NE(open(QStringLiteral("btnFamilyandFriends")), nullptr) << qPrintable(dialogs.lastText());
    const QStringList names = {QString::fromUtf8("\u00d3lafsd\u00f3ttir-Stra\u00dfer"), QStringLiteral("Maximiliana-Josefina"),
                               QStringLiteral("Wilhelmina-Gwendolyn"), QStringLiteral("MacDonald-Wainwright")};
    bool seen = false;
    whenDialogShown(QStringLiteral("frmAddGuest"), [&](QDialog& dialog) {
        seen = true;
        // A first name opens the significant other's boxes.
        dialog.findChild<QLineEdit*>(QStringLiteral("txtGFName"))->setText(names.front());
        for (const QString& name : names) {
            SCOPED_TRACE(qPrintable(name));
            for (const char* box : {"txtGFName", "txtGCName", "txtSOName(0)", "txtSOName(1)", "txtSOName(2)"})
                dialog.findChild<QLineEdit*>(QLatin1String(box))->setText(name);
            dialog.findChild<QComboBox*>(QStringLiteral("cboGLName"))->setEditText(name);
            const QStringList faults = dialogFaults(dialog, GetParam().size);
            EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
        }
    });
    window->toolClick(QStringLiteral("btnAdd"));
    EXPECT_TRUE(seen);
}

namespace {

// The nodes of a seating tree whose text the tree cannot show whole: the node's indentation and
// what its delegate needs (picture, text, margins) beyond the tree's visible width.
QStringList cutNodes(QTreeView& tree)
{
    QStringList cut;
    const int picture = tree.iconSize().isValid() ? tree.iconSize().width()
                                                  : tree.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &tree);
    const QAbstractItemModel& nodes = *tree.model();
    std::function<void(const QModelIndex&)> visit = [&](const QModelIndex& index) {
        QStyleOptionViewItem option;
        option.initFrom(&tree);
        option.font = tree.font();
        option.decorationSize = QSize(picture, picture);
        option.features = QStyleOptionViewItem::HasDisplay;
        const int needed = tree.visualRect(index).left() + tree.itemDelegateForIndex(index)->sizeHint(option, index).width();
        if (needed > tree.viewport()->width())
            cut << QStringLiteral("%1 \"%2\" needs %3 px, has %4")
                       .arg(nameOf(tree), index.data().toString())
                       .arg(needed)
                       .arg(tree.viewport()->width());
        for (int i = 0; i < nodes.rowCount(index); ++i)
            visit(nodes.index(i, 0, index));
    };
    for (int i = 0; i < nodes.rowCount(); ++i)
        visit(nodes.index(i, 0));
    return cut;
}

} // namespace

// Seating: every party's waiting and seated guests (20-character names with their seat numbers
// among them) show whole in both trees; a tree with little to show leaves its room to the other.
TEST_P(WindowLayoutTest, SeatingTreesShowEveryNameWhole)
{
    QWidget* child = open(QStringLiteral("btnTableAssignments"));
    ASSERT_NE(child, nullptr) << qPrintable(dialogs.lastText());
    auto* parties = child->findChild<QComboBox*>(QStringLiteral("cboParties"));
    ASSERT_NE(parties, nullptr);
    qsizetype longestSeated = 0;
    for (int party = 0; party < parties->count(); ++party) {
        SCOPED_TRACE(qPrintable(parties->itemText(party)));
        parties->setCurrentIndex(party);
        emit parties->activated(party);
        QApplication::processEvents();
        for (int which = 0; which < 2; ++which) {
            // The trees are views over models of their own: their nodes are read through the model.
            auto* tree = child->findChild<QTreeView*>(QStringLiteral("tvwGuests(%1)").arg(which));
            ASSERT_NE(tree, nullptr);
            const QStringList cut = cutNodes(*tree);
            EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QLatin1Char('\n')));
            const QAbstractItemModel& nodes = *tree->model();
            if (which == 1 && nodes.rowCount() > 0) {
                const QModelIndex root = nodes.index(0, 0);
                for (int table = 0; table < nodes.rowCount(root); ++table) {
                    const QModelIndex tableNode = nodes.index(table, 0, root);
                    for (int seat = 0; seat < nodes.rowCount(tableNode); ++seat)
                        longestSeated = std::max(longestSeated, nodes.index(seat, 0, tableNode).data().toString().size() - 3);
                }
            }
        }
    }
    // "01:" and the name: the wedding seats names of 20 characters and more.
    EXPECT_GE(longestSeated, 20);
}

// The fixture has no .cpp of its own: its meta-object code compiles here, in the batch.
#include "moc_MainWindowFixture.cpp"
