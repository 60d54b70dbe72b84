// Every window the main window opens on a 1024 x 768 screen, at the normal font and at a larger one
// (120 dpi, as a user with larger system fonts has it; an entry of its own sets QT_FONT_DPI): the
// main window's least size fits the screen, every control lies on it, and every caption, column
// heading and value reads whole. One pass over the page bar's windows and the dialogs their tools
// open, through the main window's own dispatch.
#include "platform/Edition.h"
#include "shell/frmTip.h"
#include "shell/MainWindowFixture.h"
#include "shell/WindowFaults.h"
#include "weddinggen/WeddingGen.h"

#include <QAbstractScrollArea>
#include <QMdiArea>
#include <QGroupBox>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QToolBar>
#include <QTreeView>
#include <set>

namespace {

using layoutcheck::cutValues;
using layoutcheck::dialogFaults;
using layoutcheck::nameOf;
using layoutcheck::placeOf;

constexpr QSize Screen1024(1024, 768);

// Whether `widget` stands in what a scroll area scrolls (its viewport or below): a scroll bar
// reaches it, wherever it lies.
bool insideScrolledPart(const QWidget& widget, const QWidget& root)
{
    for (const QWidget* up = widget.parentWidget(); up && up != &root; up = up->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget()); area && area->viewport() == up)
            return true;
    return false;
}

// The controls of `root` that reach beyond the screen (`screen`, in the coordinates of `top`) or
// beyond their own parent, which cuts them.
QStringList controlsOffScreen(QWidget& root, const QWidget& top, const QRect& screen)
{
    QStringList off;
    for (QWidget* control : root.findChildren<QWidget*>()) {
        if (!control->isVisible() || control->isWindow() || control->size().isEmpty() || insideScrolledPart(*control, root))
            continue;
        const QRect place = placeOf(*control, top);
        const QRect inParent(control->pos(), control->size());
        if (!screen.contains(place))
            off << QStringLiteral("%1 at %2,%3 %4x%5 is off the %6 x %7 screen")
                       .arg(nameOf(*control))
                       .arg(place.x())
                       .arg(place.y())
                       .arg(place.width())
                       .arg(place.height())
                       .arg(screen.width())
                       .arg(screen.height());
        else if (control->parentWidget() && !control->parentWidget()->rect().contains(inParent))
            off << QStringLiteral("%1 is cut by %2").arg(nameOf(*control), nameOf(*control->parentWidget()));
    }
    return off;
}

// Captions a user cannot read whole: a label, a button or a group's title narrower than its text,
// a wrapped label shorter than its lines, a column heading narrower than its words.
QStringList cutCaptions(QWidget& root)
{
    QStringList cut;
    for (QWidget* control : root.findChildren<QWidget*>()) {
        if (!control->isVisible() || insideScrolledPart(*control, root))
            continue;
        const auto* label = qobject_cast<QLabel*>(control);
        const auto* button = qobject_cast<QAbstractButton*>(control);
        const auto* group = qobject_cast<QGroupBox*>(control);
        const bool captioned = (label && !label->text().isEmpty()) || (button && !button->text().isEmpty())
            || (group && !group->title().isEmpty());
        if (!captioned)
            continue;
        const QSize needed = control->minimumSizeHint();
        const int neededHeight = label && label->wordWrap() ? label->heightForWidth(control->width()) : needed.height();
        const bool wrapped = label && label->wordWrap();
        if ((!wrapped && control->width() < needed.width()) || control->height() < neededHeight)
            cut << QStringLiteral("%1 \"%2\" needs %3 x %4 px, has %5 x %6")
                       .arg(nameOf(*control),
                            label ? label->text() : button ? button->text() : group->title())
                       .arg(needed.width())
                       .arg(neededHeight)
                       .arg(control->width())
                       .arg(control->height());
    }
    for (QHeaderView* header : root.findChildren<QHeaderView*>()) {
        if (!header->isVisible() || header->orientation() != Qt::Horizontal || !header->model())
            continue;
        const int padding = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
                continue;
            const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
            if (text.isEmpty())
                continue;
            const bool wraps = header->model()->headerData(section, Qt::Horizontal, Qt::TextAlignmentRole).toInt()
                & Qt::TextWordWrap;
            const QRect room(0, 0, header->sectionSize(section) - padding, header->height() - padding);
            const QRect needed = header->fontMetrics().boundingRect(room, wraps ? Qt::TextWordWrap : 0, text);
            if (needed.width() > room.width() || needed.height() > room.height())
                cut << QStringLiteral("%1 heading \"%2\" needs %3 x %4 px, has %5 x %6")
                           .arg(nameOf(*header->parentWidget()), text)
                           .arg(needed.width() + padding)
                           .arg(needed.height() + padding)
                           .arg(header->sectionSize(section))
                           .arg(header->height());
        }
    }
    return cut;
}

// The nodes of a tree shown narrower than their picture and text need (cut short, "Un-Seated
// Gues..."): a tree narrower than its nodes scrolls sideways instead.
QStringList cutTreeNodes(QWidget& window)
{
    QStringList cut;
    for (QTreeView* tree : window.findChildren<QTreeView*>()) {
        if (!tree->isVisible() || !tree->model())
            continue;
        const int picture = tree->iconSize().isValid() ? tree->iconSize().width()
                                                       : tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree);
        std::function<void(const QModelIndex&)> visit = [&](const QModelIndex& parent) {
            for (int row = 0; row < tree->model()->rowCount(parent); ++row) {
                const QModelIndex index = tree->model()->index(row, 0, parent);
                const QRect place = tree->visualRect(index);
                if (place.isEmpty())
                    continue;
                QStyleOptionViewItem option;
                option.initFrom(tree);
                option.font = tree->font();
                option.decorationSize = QSize(picture, picture);
                option.features = QStyleOptionViewItem::HasDisplay;
                const int needed = tree->itemDelegateForIndex(index)->sizeHint(option, index).width();
                if (needed > place.width())
                    cut << QStringLiteral("%1 \"%2\" needs %3 px, has %4")
                               .arg(nameOf(*tree), index.data().toString())
                               .arg(needed)
                               .arg(place.width());
                if (tree->isExpanded(index))
                    visit(index);
            }
        };
        visit(QModelIndex());
    }
    return cut;
}

QStringList windowFaults(QWidget& window, const QWidget& top, const QRect& screen)
{
    return controlsOffScreen(window, top, screen) + cutCaptions(window) + cutValues(window) + cutTreeNodes(window);
}

// The tools of a window's row that open a dialog: the others delete, select or print.
const std::set<QString>& dialogTools()
{
    static const std::set<QString> tools = {QStringLiteral("btnAdd"), QStringLiteral("btnMenu"),
                                            QStringLiteral("btnSongList"), QStringLiteral("btnDetail")};
    return tools;
}

class WindowFitTest : public MainWindowFixture, public ::testing::WithParamInterface<const char*> {
protected:
    WindowFitTest() : MainWindowFixture(QString::fromLatin1(GetParam())) {}

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        weddinggen::Options options;
        options.families = 120;
        options.weddingDate = QDate::currentDate().addDays(120);
        const DbResult generated = weddinggen::generate(*db, options);
        ASSERT_TRUE(generated) << qPrintable(generated.message());
        ASSERT_TRUE(weddinggen::emptyUnusedNameParts(*db));
        shell::registerBuiltInChildWindows();
        frmMDI& w = makeWindow();
        ASSERT_TRUE(w.loadMainWindow()) << qPrintable(dialogs.lastText());
        w.resize(Screen1024);
        w.show();
        QApplication::setActiveWindow(&w);
        (void)QTest::qWaitForWindowActive(&w);
    }

    // The main window still fits the screen, whole and at its least size.
    void expectMainWindowFits()
    {
        EXPECT_LE(window->minimumSizeHint().width(), Screen1024.width()) << "least width";
        EXPECT_LE(window->minimumSizeHint().height(), Screen1024.height()) << "least height";
        EXPECT_LE(window->width(), Screen1024.width());
        EXPECT_LE(window->height(), Screen1024.height());
    }

    // Presses `tool` on the main window's tool bar; each dialog it opens is looked at and closed.
    QStringList dialogsOfTool(const QString& tool, int& opened)
    {
        QStringList faults;
        std::set<QDialog*> seen;
        bool looking = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (looking || !dialog || seen.count(dialog))
                return;
            looking = true;
            seen.insert(dialog);
            ++opened;
            (void)QTest::qWaitForWindowExposed(dialog);
            QApplication::processEvents();
            const QRect screen(-dialog->geometry().topLeft(), Screen1024);
            faults += dialogFaults(*dialog, Screen1024) + controlsOffScreen(*dialog, *dialog, screen)
                + cutCaptions(*dialog);
            dialog->reject();
            looking = false;
        });
        poll.start();
        window->toolClick(tool);
        poll.stop();
        return faults;
    }

    // Returns the windows that scroll within the work area, larger than it.
    QStringList everyWindowFits()
    {
        QStringList scrolled;
        const QFont font = QApplication::font();
        SCOPED_TRACE(qPrintable(QStringLiteral("%1 dpi, %2 px text").arg(window->logicalDpiY()).arg(QFontMetrics(font).height())));
        expectMainWindowFits();
        const QRect screen(QPoint(0, 0), Screen1024);
        // The main window's own bars: every tool and page button on the screen, its caption whole.
        for (const char* bar : {"bndToolBar", "bndSlider"}) {
            auto* tools = window->findChild<QToolBar*>(QLatin1String(bar));
            const QStringList faults = controlsOffScreen(*tools, *window, screen) + cutCaptions(*tools);
            EXPECT_TRUE(faults.isEmpty()) << bar << ":\n" << qPrintable(faults.join(QLatin1Char('\n')));
        }
        for (const shell::ChildWindowRow& row : shell::childWindowRows()) {
            if (row.button.isEmpty() || !shell::childRegistration(row.windowName))
                continue;
            SCOPED_TRACE(qPrintable(row.button));
            window->ClickSlider(row.button);
            const auto* area = window->findChild<QMdiArea*>(QStringLiteral("mdiArea"));
            (void)QTest::qWaitFor([area] {
                const QMdiSubWindow* sub = area->activeSubWindow();
                return sub && sub->isVisible() && sub->widget()->isVisible();
            });
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QWidget* child = window->activeChild();
            if (!child || child->objectName() != row.windowName) {
                ADD_FAILURE() << "the window did not open";
                continue;
            }
            QApplication::processEvents();
            window->resize(Screen1024);
            QApplication::processEvents();
            expectMainWindowFits();
            // A window wider or taller than the work area scrolls within it: what lies beyond the
            // screen is reached by the work area's scroll bars, shown whenever there is more.
            const QSize least = child->parentWidget()->minimumSizeHint();
            const bool scrolls = least.width() > area->viewport()->width() || least.height() > area->viewport()->height();
            if (scrolls) {
                scrolled << row.windowName;
                EXPECT_TRUE(area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible())
                    << "the window is larger than the work area and cannot be scrolled";
            }
            const QRect reach = scrolls ? screen.united(placeOf(*child, *window)) : screen;
            const QStringList faults = windowFaults(*child, *window, reach);
            EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
            for (const auto& [tool, operation] : row.operations) {
                if (!dialogTools().count(tool) || !window->findChild<QAction*>(tool)->isEnabled())
                    continue;
                SCOPED_TRACE(qPrintable(tool));
                int opened = 0;
                const QStringList dialogFaultList = dialogsOfTool(tool, opened);
                EXPECT_TRUE(dialogFaultList.isEmpty()) << qPrintable(dialogFaultList.join(QLatin1Char('\n')));
            }
        }
        return scrolled;
    }

    // Tip of the Day, every tip in turn: the window on the screen, each tip whole, no empty band.
    void theTipFits()
    {
        frmTip tip(window.get());
        tip.adjustSize();
        tip.show();
        (void)QTest::qWaitForWindowExposed(&tip);
        const QSize first = tip.size();
        for (int i = 0; i < 32; ++i) {
            const QStringList faults = dialogFaults(tip, Screen1024) + cutCaptions(tip);
            EXPECT_TRUE(faults.isEmpty()) << "tip " << i << ":\n" << qPrintable(faults.join(QLatin1Char('\n')));
            EXPECT_EQ(tip.size(), first) << "the window keeps its size from tip to tip";
            tip.findChild<QPushButton*>(QStringLiteral("cmdNextTip"))->click();
            QApplication::processEvents();
        }
        // The main edition has no banner pictures: no empty band stands where one would go.
        if (!edition::isPrivateLabel()) {
            EXPECT_FALSE(tip.findChild<QWidget*>(QStringLiteral("imgBanner"))->isVisible());
        }
    }
};

using NormalFontFit = WindowFitTest;
using LargeFontFit = WindowFitTest;

TEST_P(NormalFontFit, EveryWindowAndItsDialogsFitTheScreen)
{
    ASSERT_LT(window->logicalDpiY(), 110) << "the normal font";
    const QStringList scrolled = everyWindowFits();
    EXPECT_TRUE(scrolled.isEmpty()) << "at the normal font every window fits the work area whole: "
                                    << qPrintable(scrolled.join(QStringLiteral(", ")));
    theTipFits();
}

TEST_P(LargeFontFit, EveryWindowAndItsDialogsFitTheScreen)
{
    ASSERT_GE(window->logicalDpiY(), 120) << "this entry runs with QT_FONT_DPI=120";
    const QStringList scrolled = everyWindowFits();
    EXPECT_TRUE(scrolled.isEmpty()) << "at a larger font every window fits the work area whole too: "
                                    << qPrintable(scrolled.join(QStringLiteral(", ")));
    theTipFits();
}

const auto editions = ::testing::Values("Orvelle", "Palveros' Lumisca");
const auto editionName = [](const ::testing::TestParamInfo<const char*>& info) {
    return info.index == 0 ? std::string("Orvelle") : std::string("Lumisca");
};
INSTANTIATE_TEST_SUITE_P(Editions, NormalFontFit, editions, editionName);
INSTANTIATE_TEST_SUITE_P(Editions, LargeFontFit, editions, editionName);

} // namespace
