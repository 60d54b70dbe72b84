#include "platform/TabOrder.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLayout>
#include <QRect>
#include <QStackedWidget>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace platform {
namespace {

// A control, or a whole stack whose pages are ordered in its place.
struct Placed {
    QRect rect; // in the coordinates of the container being ordered
    QWidget* widget = nullptr;
    QStackedWidget* stack = nullptr;
};

bool takesTab(const QWidget& widget)
{
    return (widget.focusPolicy() & Qt::TabFocus) && !widget.focusProxy() && !widget.isWindow();
}

// Controls made of parts (a grid's editors, an editable combo's line, a date box's line) keep
// their own order inside.
bool isCompound(const QWidget& widget)
{
    return qobject_cast<const QAbstractItemView*>(&widget) || qobject_cast<const QComboBox*>(&widget)
        || qobject_cast<const QAbstractSpinBox*>(&widget);
}

// The controls and stacks directly under `container`: not inside a compound control or a
// nested stack.
void collect(QWidget& container, QWidget& parent, std::vector<Placed>& placed)
{
    for (QObject* object : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || widget->isWindow())
            continue;
        const QRect rect(widget->mapTo(&container, QPoint(0, 0)), widget->size());
        if (auto* stack = qobject_cast<QStackedWidget*>(widget)) {
            placed.push_back({rect, nullptr, stack});
            continue;
        }
        if (takesTab(*widget))
            placed.push_back({rect, widget, nullptr});
        if (!isCompound(*widget))
            collect(container, *widget, placed);
    }
}

// Where nothing can be cut apart: rows of controls sharing half a height, left to right in a row.
void sortByRows(std::vector<Placed>& placed)
{
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
    });
    const auto byLeft = [](const Placed& a, const Placed& b) { return a.rect.left() < b.rect.left(); };
    auto rowStart = placed.begin();
    QRect band;
    for (auto it = placed.begin(); it != placed.end(); ++it) {
        if (it == rowStart) {
            band = it->rect;
            continue;
        }
        if (onOneRow(band.top(), band.height(), it->rect.top(), it->rect.height())) {
            if (it->rect.height() < band.height())
                band = it->rect;
            continue;
        }
        std::stable_sort(rowStart, it, byLeft);
        rowStart = it;
        band = it->rect;
    }
    std::stable_sort(rowStart, placed.end(), byLeft);
}

// Splits `placed` where a line across the window (or down it) meets no control; false when no
// such line exists.
enum class Cut { Across, Down };

bool cutApart(std::vector<Placed>& placed, Cut cut, std::vector<std::vector<Placed>>& parts)
{
    const bool across = cut == Cut::Across;
    const auto start = [across](const Placed& p) { return across ? p.rect.top() : p.rect.left(); };
    const auto end = [across](const Placed& p) { return across ? p.rect.bottom() : p.rect.right(); };
    std::stable_sort(placed.begin(), placed.end(), [&](const Placed& a, const Placed& b) { return start(a) < start(b); });
    parts.clear();
    int reach = 0;
    for (const Placed& p : placed) {
        if (parts.empty() || start(p) > reach)
            parts.emplace_back();
        parts.back().push_back(p);
        reach = parts.back().size() == 1 ? end(p) : std::max(reach, end(p));
    }
    return parts.size() > 1;
}

// Reading order: bands top to bottom, and within a band the columns left to right, each read the
// same way; so a list beside a form is read whole before the form, and a form row by row.
void sortByPlace(std::vector<Placed>& placed)
{
    if (placed.size() < 2)
        return;
    std::vector<std::vector<Placed>> parts;
    if (!cutApart(placed, Cut::Across, parts) && !cutApart(placed, Cut::Down, parts)) {
        sortByRows(placed);
        return;
    }
    placed.clear();
    for (std::vector<Placed>& part : parts) {
        sortByPlace(part);
        placed.insert(placed.end(), part.begin(), part.end());
    }
}

void orderIn(QWidget& container, std::vector<QWidget*>& chain)
{
    std::vector<Placed> placed;
    collect(container, container, placed);
    sortByPlace(placed);
    for (const Placed& entry : placed) {
        if (entry.widget) {
            chain.push_back(entry.widget);
            continue;
        }
        for (int i = 0; i < entry.stack->count(); ++i) {
            QWidget* page = entry.stack->widget(i);
            if (page != entry.stack->currentWidget() && page->layout()) {
                // A page not shown yet has not been laid out: lay it out at the stack's size.
                page->resize(entry.stack->size());
                page->layout()->activate();
            }
            orderIn(*page, chain);
        }
    }
}

} // namespace

bool onOneRow(int topA, int heightA, int topB, int heightB)
{
    const int overlap = std::min(topA + heightA, topB + heightB) - std::max(topA, topB);
    return overlap > 0 && 2 * overlap >= std::min(heightA, heightB);
}

void orderTabsByPlace(QWidget& window)
{
    if (QLayout* layout = window.layout())
        layout->activate();
    std::vector<QWidget*> chain;
    orderIn(window, chain);
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

bool focusPastWidget(QWidget& from, TabDirection direction)
{
    const bool forward = direction == TabDirection::Forward;
    QWidget* candidate = forward ? from.nextInFocusChain() : from.previousInFocusChain();
    while (candidate && candidate != &from) {
        if (!from.isAncestorOf(candidate) && takesTab(*candidate) && candidate->isVisible()
            && candidate->isEnabled() && candidate->window() == from.window()) {
            candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
    }
    return false;
}

} // namespace platform
