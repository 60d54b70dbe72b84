/*
 * Implements one seating tree as a QTreeView over a one-column model whose nodes are plain values
 * in a deque pool, with a hash from key to node pointer beside it. The window builds a party with
 * reset, addNode and showRoot. Until showRoot the model reports no rows, so building sends no
 * per-node insert signals; showRoot then inserts the root once and expands it and its direct
 * children. Later edits (addNode, removeNode, setText, setBold, sortFamilies) go through the model
 * so the view follows row by row, and each marks the measured width stale so sizeHint measures
 * again. A left-button press and move becomes a drag carrying the source tree and key, and a drop
 * hands those keys and the key under the pointer to the window's callback.
 */
#include "seating/SeatingTree.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <array>
#include <deque>
#include <utility>
#include <vector>

#include "platform/Collation.h"

namespace {

// This is the role under which data() returns a node's key; keyOf reads it back from any index.
constexpr int KeyRole = Qt::UserRole + 1;
// The nodes measured at each depth: those with the longest texts.
constexpr std::size_t MeasuredPerDepth = 16;
// Root, family or table, guest or seat.
constexpr int Depths = 3;

// Returns the transparent 16 by 16 pixmap that drawn() paints one picture onto.
QPixmap canvas()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Draws a round head above a curved body whose base lies 5.5 times `scale` below `at`. The family
// picture calls it twice with different scales and colours for two figures.
void person(QPainter& p, QPointF at, double scale, const QColor& colour)
{
    p.setBrush(colour);
    p.drawEllipse(QPointF(at.x(), at.y() - 4.0 * scale), 2.6 * scale, 2.6 * scale);
    QPainterPath body;
    body.moveTo(at.x() - 4.5 * scale, at.y() + 5.5 * scale);
    body.quadTo(at.x() - 4.5 * scale, at.y() - 0.5 * scale, at.x(), at.y() - 0.5 * scale);
    body.quadTo(at.x() + 4.5 * scale, at.y() - 0.5 * scale, at.x() + 4.5 * scale, at.y() + 5.5 * scale);
    body.closeSubpath();
    p.drawPath(body);
}

// Paints one picture on a fresh canvas with antialiasing and a thin dark outline. None gives an
// empty icon and no painting.
QIcon drawn(SeatingTree::Picture picture)
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 0.8));
    switch (picture) {
    case SeatingTree::Picture::Family:
        person(p, {5.5, 8.0}, 0.85, QColor(120, 170, 220));
        person(p, {10.5, 8.5}, 0.95, QColor(70, 120, 190));
        break;
    case SeatingTree::Picture::Table:
        p.setBrush(QColor(170, 120, 70));
        p.drawEllipse(QRectF(1.5, 3.5, 13.0, 6.0));
        p.drawRect(QRectF(7.0, 9.5, 2.0, 5.0));
        break;
    case SeatingTree::Picture::Seat:
        p.setBrush(QColor(150, 100, 60));
        p.drawRect(QRectF(4.0, 2.0, 2.0, 12.0));
        p.drawRect(QRectF(4.0, 8.0, 8.0, 2.0));
        p.drawRect(QRectF(10.0, 10.0, 2.0, 4.0));
        break;
    case SeatingTree::Picture::Guest:
        person(p, {8.0, 8.0}, 1.0, QColor(220, 150, 90));
        break;
    case SeatingTree::Picture::None:
        return {};
    }
    return QIcon(pixmap);
}

} // namespace

// A node of one tree. The tree's nodes live in its model's pool until the tree is emptied, so an
// index's pointer never dangles; a removed node is only unlinked from its parent.
struct SeatingNode {
    // Shown by the view; unlike the key, it may change through setText.
    QString text;
    QString key;
    // This is what sortChildren orders by. When every part is empty, the node's text is used as a
    // last name instead.
    platform::PersonName sortName;
    SeatingTree::Picture picture = SeatingTree::Picture::None;
    bool bold = false;
    SeatingNode* parent = nullptr;
    int row = 0; // among its parent's children
    // These are pointers into the model's pool, and their order is the row order the view shows.
    std::vector<SeatingNode*> children;
};

// The nodes of one tree as a model of one column. Until the root is shown the model has no rows, so
// a whole party's nodes are added without telling the view of each.
class SeatingNodes final : public QAbstractItemModel {
public:
    explicit SeatingNodes(QObject* parent) : QAbstractItemModel(parent) {}

    SeatingNode* root() const { return m_root; }
    bool shown() const { return m_shown; }

    // Frees every node, the old root included, inside a model reset so that views drop every index
    // they held. Callers must discard their own pointers into the old pool, as SeatingTree::reset
    // does with its key map before calling this.
    SeatingNode* start(const QString& rootText)
    {
        beginResetModel();
        m_shown = false;
        m_dropHighlight = nullptr;
        m_root = nullptr;
        m_pool.clear();
        m_root = &m_pool.emplace_back();
        m_root->text = rootText;
        m_root->key = seating::RootKey;
        endResetModel();
        return m_root;
    }

    // Makes the root row appear with one insert for row 0 under the invisible parent, so a whole
    // prebuilt subtree becomes visible at once. It does nothing a second time or without a root.
    void show()
    {
        if (m_shown || !m_root)
            return;
        beginInsertRows({}, 0, 0);
        m_shown = true;
        endInsertRows();
    }

    // Indexes exist only while shown. Before that every node maps to an invalid index, which is
    // why add, remove and changed skip their signals then.
    QModelIndex indexOf(const SeatingNode* node) const
    {
        return node && m_shown ? createIndex(node->row, 0, node) : QModelIndex();
    }
    static SeatingNode* nodeOf(const QModelIndex& index) { return static_cast<SeatingNode*>(index.internalPointer()); }

    SeatingNode* add(SeatingNode* parent, const QString& key, const QString& text, SeatingTree::Picture picture,
                     const platform::PersonName& sortName)
    {
        // The new node takes the parent's current child count as its row, so it always goes last.
        const int row = static_cast<int>(parent->children.size());
        if (m_shown)
            beginInsertRows(indexOf(parent), row, row);
        SeatingNode& node = m_pool.emplace_back();
        node.text = text;
        node.key = key;
        node.sortName = sortName;
        node.picture = picture;
        node.parent = parent;
        node.row = row;
        parent->children.push_back(&node);
        if (m_shown)
            endInsertRows();
        return &node;
    }

    // Only unlinks the node: it stays in the pool, so indexes or pointers still held never dangle.
    // Removing the root instead hides the model's single top row and clears m_root.
    void remove(SeatingNode* node)
    {
        SeatingNode* parent = node->parent;
        if (!parent) {
            if (m_shown)
                beginRemoveRows({}, 0, 0);
            m_root = nullptr;
            // m_shown is already false when endRemoveRows runs, so rowCount reports no top row by
            // then, as the removal signals require.
            const bool wasShown = std::exchange(m_shown, false);
            if (wasShown)
                endRemoveRows();
            return;
        }
        if (m_shown)
            beginRemoveRows(indexOf(parent), node->row, node->row);
        // Erasing shifts later siblings up, so renumber corrects their row fields from the removed
        // position on. For example, removing row 2 of 5 turns old rows 3 and 4 into 2 and 3.
        parent->children.erase(parent->children.begin() + node->row);
        renumber(*parent, node->row);
        node->parent = nullptr;
        if (m_shown)
            endRemoveRows();
    }

    // Only signals the change; the caller sets the node's value first.
    void changed(SeatingNode* node, int role)
    {
        if (!m_shown)
            return;
        const QModelIndex index = indexOf(node);
        emit dataChanged(index, index, {role});
    }

    // Reorders only the direct children; their own children keep their order. Nodes keep their
    // pointers but change rows, so while shown, the persistent indexes (selection, current,
    // expanded state) are remapped to each node's new row between the two layout signals.
    void sortChildren(SeatingNode* parent)
    {
        const platform::ListCollator collator = platform::listCollator();
        if (m_shown)
            emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        platform::sortRowsByName(
            parent->children,
            [](const SeatingNode* node) {
                // A node with no part of its sort name sorts by its text as a last name, so it
                // still takes its place in the same collation.
                const bool named = !node->sortName.last.isEmpty() || !node->sortName.first.isEmpty() || !node->sortName.suffix.isEmpty();
                return named ? node->sortName : platform::PersonName{node->text, {}, {}};
            },
            collator);
        renumber(*parent, 0);
        if (!m_shown)
            return;
        // This step is needed only while shown; before the root is shown no persistent index can
        // point into the model.
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& index : before)
            after << createIndex(nodeOf(index)->row, index.column(), nodeOf(index));
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    // Both the old and the new node repaint their background, so the highlight moves in one step;
    // null only clears it.
    void setDropHighlight(SeatingNode* node)
    {
        SeatingNode* was = std::exchange(m_dropHighlight, node);
        if (was)
            changed(was, Qt::BackgroundRole);
        if (node)
            changed(node, Qt::BackgroundRole);
    }
    SeatingNode* dropHighlight() const { return m_dropHighlight; }

    void setBoldFont(const QFont& font) { m_boldFont = font; }
    void setHighlightColour(const QColor& colour) { m_highlightColour = colour; }

    // The single top-level row is the root, present only while shown. Below it, a child's index
    // carries that child's node pointer.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        if (column != 0 || row < 0)
            return {};
        if (!parent.isValid())
            return row == 0 && m_shown ? createIndex(0, 0, m_root) : QModelIndex();
        const SeatingNode* node = nodeOf(parent);
        if (row >= static_cast<int>(node->children.size()))
            return {};
        return createIndex(row, 0, node->children[static_cast<std::size_t>(row)]);
    }
    // The root's null parent becomes the invalid index the view expects for a top-level row.
    QModelIndex parent(const QModelIndex& child) const override
    {
        return child.isValid() ? indexOf(nodeOf(child)->parent) : QModelIndex();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        if (!parent.isValid())
            return m_shown ? 1 : 0;
        // Only column 0 has children, since the model has one column.
        return parent.column() == 0 ? static_cast<int>(nodeOf(parent)->children.size()) : 0;
    }
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    // The model offers no editing and no drag flags; drags start from SeatingTree's own mouse
    // handlers.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const SeatingNode* node = nodeOf(index);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return node->text;
        case KeyRole:
            return node->key;
        case Qt::DecorationRole:
            // Icons come from picture(), which draws each kind once and hands out the same icon
            // after that.
            return node->picture == SeatingTree::Picture::None ? QVariant() : QVariant(SeatingTree::picture(node->picture));
        case Qt::FontRole:
            return node->bold ? QVariant(m_boldFont) : QVariant();
        case Qt::BackgroundRole:
            // SeatingTree::setDropHighlight sets the colour before it highlights a node.
            return node == m_dropHighlight ? QVariant(QBrush(m_highlightColour)) : QVariant();
        default:
            return {};
        }
    }

private:
    // Restores the invariant indexOf relies on: each child's row field equals its position in the
    // vector, from `from` to the end.
    static void renumber(SeatingNode& parent, int from)
    {
        for (std::size_t row = static_cast<std::size_t>(from); row < parent.children.size(); ++row)
            parent.children[row]->row = static_cast<int>(row);
    }

    // A deque keeps element addresses fixed as nodes are appended. That is what lets nodes point
    // at one another and indexes carry node pointers.
    std::deque<SeatingNode> m_pool;
    SeatingNode* m_root = nullptr;
    SeatingNode* m_dropHighlight = nullptr;
    bool m_shown = false;
    QFont m_boldFont;
    QColor m_highlightColour;
};

const QString SeatingTree::MimeType = QStringLiteral("application/x-orvelle-seating-node");

// Drops are accepted on the viewport. The built-in drag stays off because mouseMoveEvent starts
// drags itself through canDrag and runDrag. Uniform row heights spare the view from measuring each
// row of a large party.
SeatingTree::SeatingTree(seating::Tree which, QWidget* parent)
    : QTreeView(parent), m_which(which), m_nodes(new SeatingNodes(this))
{
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragEnabled(false);
    setDropIndicatorShown(false);
    setUniformRowHeights(true);
    setModel(m_nodes);
    // The default drag is a blocking QDrag owned by the tree, which takes the data and uses the
    // current node's picture as its pixmap.
    runDrag = [](SeatingTree& tree, QMimeData* data) {
        auto* drag = new QDrag(&tree);
        drag->setMimeData(data);
        if (const QModelIndex current = tree.currentIndex(); current.isValid())
            drag->setPixmap(current.data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16));
        drag->exec(Qt::MoveAction);
    };
}

SeatingTree::~SeatingTree() = default;

// The key map, bold set and pressed key all name nodes of the old pool, so they are cleared before
// start() frees that pool.
void SeatingTree::reset(const QString& rootText)
{
    m_pressedKey.clear();
    m_bold.clear();
    m_keys.clear();
    m_keys.insert(seating::RootKey, m_nodes->start(rootText));
    contentChanged();
}

// Grows the hash once for a whole party rather than rehashing repeatedly as nodes are added.
void SeatingTree::reserve(int count) { m_keys.reserve(m_keys.size() + count); }

// Expanding now even the empty families and tables keeps them open, so nodes added to them later
// show without another expand.
void SeatingTree::showRoot()
{
    if (!m_nodes->root() || m_nodes->shown())
        return;
    m_nodes->show();
    // The root and every family or table open, those still empty too, so that what is added to
    // them later shows. The guests and seats below never hold nodes.
    const QModelIndex top = root();
    expand(top);
    for (int row = 0, rows = childCount(top); row < rows; ++row)
        expand(m_nodes->index(row, 0, top));
    contentChanged();
}

// An unknown key gives a null pointer, and indexOf turns that into an invalid index; before
// showRoot, every key does.
QModelIndex SeatingTree::node(const QString& key) const { return m_nodes->indexOf(m_keys.value(key, nullptr)); }

QString SeatingTree::keyOf(const QModelIndex& index)
{
    return index.isValid() ? index.data(KeyRole).toString() : QString();
}

int SeatingTree::childCount(const QModelIndex& index) const { return index.isValid() ? m_nodes->rowCount(index) : 0; }

bool SeatingTree::addNode(const QString& parentKey, const QString& key, const QString& text, Picture picture,
                          const platform::PersonName& sortName)
{
    SeatingNode* parent = m_keys.value(parentKey, nullptr);
    if (!parent)
        return false;
    // Found or made in one step: a whole party's seats are added as the window opens.
    SeatingNode*& added = m_keys[key];
    // A pointer already in the map means the key is taken, so nothing changes. Callers rely on
    // this to add a family's node only once and to skip guests already shown.
    if (added)
        return false;
    added = m_nodes->add(parent, key, text, picture, sortName);
    contentChanged();
    return true;
}

// Recursively removes the node and its subtree from the key map, the bold set, the drop highlight
// and the pressed key. No later lookup or event can then reach an unlinked node.
void SeatingTree::forget(SeatingNode* node)
{
    for (SeatingNode* child : node->children)
        forget(child);
    m_keys.remove(node->key);
    m_bold.remove(node);
    if (node == m_nodes->dropHighlight())
        m_nodes->setDropHighlight(nullptr);
    if (node->key == m_pressedKey)
        m_pressedKey.clear();
}

void SeatingTree::removeNode(const QString& key)
{
    SeatingNode* node = m_keys.value(key, nullptr);
    if (!node)
        return;
    // forget must run before the model's remove, while the node is still linked into the tree.
    forget(node);
    m_nodes->remove(node);
    contentChanged();
}

void SeatingTree::sortFamilies()
{
    if (SeatingNode* top = m_nodes->root())
        m_nodes->sortChildren(top);
}

void SeatingTree::setText(const QString& key, const QString& text)
{
    SeatingNode* node = m_keys.value(key, nullptr);
    // An unchanged text returns early, so no repaint or width remeasurement is triggered.
    if (!node || node->text == text)
        return;
    node->text = text;
    m_nodes->changed(node, Qt::DisplayRole);
    contentChanged();
}

void SeatingTree::setBold(const QString& key, bool bold)
{
    SeatingNode* node = m_keys.value(key, nullptr);
    if (!node || node->bold == bold)
        return;
    // The bold font is rebuilt from the tree's current font each time, so it follows any font
    // change since the last call.
    if (bold) {
        QFont font = this->font();
        font.setBold(true);
        m_nodes->setBoldFont(font);
        m_bold.insert(node);
    } else {
        m_bold.remove(node);
    }
    node->bold = bold;
    m_nodes->changed(node, Qt::FontRole);
    contentChanged();
}

void SeatingTree::clearBold()
{
    // The set is swapped out first, so the loop clears exactly the nodes that were bold, and
    // contentChanged runs once for all of them.
    const QSet<SeatingNode*> bold = std::exchange(m_bold, {});
    for (SeatingNode* node : bold) {
        node->bold = false;
        m_nodes->changed(node, Qt::FontRole);
    }
    if (!bold.isEmpty())
        contentChanged();
}

void SeatingTree::setDropHighlight(const QModelIndex& index)
{
    // An index from another model, such as the other tree's, counts as no node.
    SeatingNode* node = index.isValid() && index.model() == m_nodes ? SeatingNodes::nodeOf(index) : nullptr;
    if (node == m_nodes->dropHighlight())
        return;
    if (node) {
        QColor colour = palette().color(QPalette::Highlight);
        // Alpha 90 of 255 gives a light tint of the palette's highlight colour.
        colour.setAlpha(90);
        m_nodes->setHighlightColour(colour);
    }
    m_nodes->setDropHighlight(node);
}

QModelIndex SeatingTree::dropHighlight() const { return m_nodes->indexOf(m_nodes->dropHighlight()); }

// Only a width that was measured is invalidated. updateGeometry makes the layout ask sizeHint
// again, which measures anew.
void SeatingTree::contentChanged()
{
    if (!m_widthKnown)
        return;
    m_widthKnown = false;
    updateGeometry();
}

int SeatingTree::contentWidth() const
{
    if (!m_nodes->shown())
        return 0;
    // The longest texts at each depth (root; family or table; guest or seat): a text's width
    // follows its length closely enough that the widest is among them, and measuring every node
    // of a large party would cost its opening.
    struct Candidate {
        qsizetype length;
        int level;
        const SeatingNode* node;
    };
    std::array<std::vector<Candidate>, Depths> longest;
    for (const SeatingNode* node : m_keys) {
        // The depth is counted through the parent links: the root is 0, families and tables 1,
        // guests and seats 2.
        int level = 0;
        for (const SeatingNode* up = node->parent; up; up = up->parent)
            ++level;
        longest[static_cast<std::size_t>(std::min(level, Depths - 1))].push_back({node->text.size(), level, node});
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // With a decorated root the branch indicator takes one more indentation step, so a seat at
    // level 2 is indented three steps.
    const int decorated = rootIsDecorated() ? 1 : 0;
    int widest = 0;
    for (std::vector<Candidate>& nodes : longest) {
        // Only the MeasuredPerDepth longest texts per depth are sorted to the front and measured.
        // For example, 2000 seats cost 16 size hints, not 2000.
        const auto measured = nodes.begin() + static_cast<std::ptrdiff_t>(std::min(nodes.size(), MeasuredPerDepth));
        std::partial_sort(nodes.begin(), measured, nodes.end(),
                          [](const Candidate& a, const Candidate& b) { return a.length > b.length; });
        for (auto at = nodes.begin(); at != measured; ++at) {
            const QModelIndex index = m_nodes->indexOf(at->node);
            // A candidate's width is its indentation plus the delegate's size hint for the node,
            // picture included.
            widest = std::max(widest, indentation() * (at->level + decorated)
                                          + itemDelegateForIndex(index)->sizeHint(option, index).width());
        }
    }
    return widest;
}

QSize SeatingTree::sizeHint() const
{
    // The width is measured once, then kept until contentChanged marks it stale; the cache fields
    // are mutable because sizeHint is const.
    if (!m_widthKnown) {
        m_contentWidth = contentWidth();
        m_widthKnown = true;
        // Given less than its widest node (a larger font, many panes), the tree scrolls sideways
        // rather than cutting names short.
        if (header()->minimumSectionSize() != m_contentWidth)
            header()->setMinimumSectionSize(m_contentWidth);
    }
    QSize hint = QTreeView::sizeHint();
    // The width never falls below the view's own minimum size hint, so a nearly empty tree still
    // keeps its least width.
    hint.setWidth(std::max(m_contentWidth + 2 * frameWidth() + verticalScrollBar()->sizeHint().width(),
                           minimumSizeHint().width()));
    return hint;
}

// Each picture is drawn on first use and the same icon is returned after that.
QIcon SeatingTree::picture(Picture picture)
{
    static const QIcon family = drawn(Picture::Family);
    static const QIcon table = drawn(Picture::Table);
    static const QIcon seat = drawn(Picture::Seat);
    static const QIcon guest = drawn(Picture::Guest);
    switch (picture) {
    case Picture::Family:
        return family;
    case Picture::Table:
        return table;
    case Picture::Seat:
        return seat;
    case Picture::Guest:
        return guest;
    case Picture::None:
        break;
    }
    return {};
}

QMimeData* SeatingTree::dragData(seating::Tree source, const QString& key)
{
    auto* data = new QMimeData;
    // The payload is the tree's number (0 unseated, 1 seated), a newline, then the key; dropEvent
    // splits it at that newline.
    data->setData(MimeType, QStringLiteral("%1\n%2").arg(static_cast<int>(source)).arg(key).toUtf8());
    return data;
}

void SeatingTree::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first so the selection follows the press. The key under the press
    // becomes the drag candidate, empty over empty space.
    QTreeView::mousePressEvent(event);
    m_pressedKey = keyOf(indexAt(event->position().toPoint()));
}

void SeatingTree::mouseMoveEvent(QMouseEvent* event)
{
    // A move with no button held is hover, which the base view handles.
    if (event->buttons() == Qt::NoButton) {
        QTreeView::mouseMoveEvent(event);
        return;
    }
    // Only the left button alone continues toward a drag; other buttons or a press over empty
    // space do nothing here.
    if (m_pressedKey.isEmpty() || event->buttons() != Qt::LeftButton)
        return;
    // The pressed key is taken and cleared first, so one press starts at most one drag even when
    // canDrag refuses.
    const QString key = std::exchange(m_pressedKey, {});
    if (!canDrag || !canDrag(key))
        return;
    if (runDrag)
        runDrag(*this, dragData(m_which, key));
}

void SeatingTree::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressedKey.clear();
    QTreeView::mouseReleaseEvent(event);
}

void SeatingTree::dragEnterEvent(QDragEnterEvent* event)
{
    // Only this tree format is accepted, so drags from elsewhere show no drop.
    if (event->mimeData()->hasFormat(MimeType))
        event->acceptProposedAction();
    else
        event->ignore();
}

void SeatingTree::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasFormat(MimeType)) {
        event->ignore();
        return;
    }
    // On every move, the row under the pointer is highlighted as the target; over empty space no
    // node is highlighted.
    setDropHighlight(indexAt(event->position().toPoint()));
    event->acceptProposedAction();
}

void SeatingTree::dropEvent(QDropEvent* event)
{
    const QList<QByteArray> parts = event->mimeData()->data(MimeType).split('\n');
    // A payload that does not split into exactly two parts is refused.
    if (parts.size() != 2) {
        event->ignore();
        return;
    }
    // Any first part other than "1" is read as the unseated tree.
    const auto source = parts.at(0) == "1" ? seating::Tree::Seated : seating::Tree::Unseated;
    const QString dragged = QString::fromUtf8(parts.at(1));
    const QModelIndex onto = indexAt(event->position().toPoint());
    // The target stays highlighted until the window's drop handling clears it when the outcome
    // asks for that.
    setDropHighlight(onto);
    // The drop is accepted before the callback runs, whatever the window then decides.
    event->acceptProposedAction();
    if (dropped)
        dropped(source, dragged, keyOf(onto));
}

#include "moc_SeatingTree.cpp"
