#include "platform/GridLook.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QListView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeView>
#include <algorithm>

namespace grid {

namespace {

// Capitals with marks above, and letters and marks reaching below the line: what a guest list holds.
const QString& tallestMarks() { static const QString marks = QStringLiteral("\u00c5\u00c9\u00dc\u00c7\u00d1\u01fa\u0150\u1ea4"); return marks; }
const QString& deepestMarks() { static const QString marks = QStringLiteral("gjpqy\u00c7\u0105\u0219\u00f8"); return marks; }

// A text row's height in a view that sizes its rows by the delegate (lists and trees).
class WholeRowsDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), wholeRowHeight(option.font)));
        return size;
    }
};

// Keeps a table's rows as high as its font needs, also after the font changes.
class WholeTableRows final : public QObject {
public:
    static inline const QString Name = QStringLiteral("wholeTableRows");

    explicit WholeTableRows(QTableView& table) : QObject(&table), m_table(table)
    {
        setObjectName(Name);
        table.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_table && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
            apply();
        return false;
    }

    // Raises the rows to the font's height; a window's own taller rows stay.
    void apply()
    {
        QHeaderView* rows = m_table.verticalHeader();
        const int height = wholeRowHeight(m_table.font());
        if (rows->defaultSectionSize() < height)
            rows->setDefaultSectionSize(height);
    }

    QTableView& m_table;
};

} // namespace

int wholeTextHeight(const QFont& font)
{
    const QFontMetrics metrics(font);
    // Laid out centred in its row: room the marks take past the ascent or descent on one side is
    // given on both.
    const int above = std::max(0, -metrics.tightBoundingRect(tallestMarks()).top() - metrics.ascent());
    const int below = std::max(0, metrics.tightBoundingRect(deepestMarks()).bottom() + 1 - metrics.descent());
    return metrics.ascent() + metrics.descent() + 2 * std::max(above, below) + 2;
}

int wholeRowHeight(const QFont& font) { return wholeTextHeight(font) + 4; }

void showRowsWhole(QAbstractItemView& view)
{
    if (auto* table = qobject_cast<QTableView*>(&view)) {
        // Found by its name: a class without a meta-object of its own is any QObject to findChild.
        auto* rows = static_cast<WholeTableRows*>(table->findChild<QObject*>(WholeTableRows::Name, Qt::FindDirectChildrenOnly));
        if (!rows)
            rows = new WholeTableRows(*table);
        rows->apply();
        return;
    }
    // A list's or a tree's rows come from the delegate; one of a window's own keeps its sizes.
    if (view.itemDelegate() && view.itemDelegate()->metaObject() == &QStyledItemDelegate::staticMetaObject)
        view.setItemDelegate(new WholeRowsDelegate(&view));
}

} // namespace grid
