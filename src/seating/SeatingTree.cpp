#include "seating/SeatingTree.h"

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
#include <utility>
#include <vector>

#include "platform/Collation.h"

namespace {

constexpr int KeyRole = Qt::UserRole + 1;
// The nodes measured at each depth: those with the longest texts.
constexpr std::size_t MeasuredPerDepth = 16;
// Root, family or table, guest or seat.
constexpr int Depths = 3;

// Nodes sort in the user's alphabetical order, without regard to letter case. A node holds its
// text, key and picture itself and hands them out as its data: a large party makes thousands of
// nodes, and storing them as item data cost each node an allocation apiece to make and to free.
class Node final : public QTreeWidgetItem {
public:
    Node(const QString& text, const QString& key, SeatingTree::Picture picture)
        : QTreeWidgetItem(UserType), m_text(text), m_key(key), m_picture(picture)
    {
    }
    bool operator<(const QTreeWidgetItem& other) const override
    {
        static const QCollator collator = platform::listCollator();
        return collator.compare(m_text, other.text(0)) < 0;
    }
    QVariant data(int column, int role) const override
    {
        if (column == 0) {
            switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                return m_text;
            case KeyRole:
                return m_key;
            case Qt::DecorationRole:
                if (m_picture != SeatingTree::Picture::None)
                    return SeatingTree::picture(m_picture);
                break;
            default:
                break;
            }
        }
        return QTreeWidgetItem::data(column, role);
    }
    void setData(int column, int role, const QVariant& value) override
    {
        if (column != 0 || (role != Qt::DisplayRole && role != Qt::EditRole)) {
            QTreeWidgetItem::setData(column, role, value);
            return;
        }
        QString text = value.toString();
        if (text == m_text)
            return;
        m_text = std::move(text);
        emitDataChanged();
    }

private:
    QString m_text;
    QString m_key;
    SeatingTree::Picture m_picture;
};

QPixmap canvas()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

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

const QString SeatingTree::MimeType = QStringLiteral("application/x-orvelle-seating-node");

SeatingTree::SeatingTree(seating::Tree which, QWidget* parent) : QTreeWidget(parent), m_which(which)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragEnabled(false);
    setDropIndicatorShown(false);
    setUniformRowHeights(true);
    runDrag = [](SeatingTree& tree, QMimeData* data) {
        auto* drag = new QDrag(&tree);
        drag->setMimeData(data);
        if (QTreeWidgetItem* item = tree.currentItem())
            drag->setPixmap(item->icon(0).pixmap(16, 16));
        drag->exec(Qt::MoveAction);
    };
}

void SeatingTree::reset(const QString& rootText)
{
    m_pressedKey.clear();
    m_dropHighlight = nullptr;
    m_bold.clear();
    m_nodes.clear();
    if (m_root && !m_root->treeWidget())
        delete m_root;
    clear();
    m_root = new QTreeWidgetItem(QStringList{rootText});
    m_root->setData(0, KeyRole, seating::RootKey);
    m_nodes.insert(seating::RootKey, m_root);
    contentChanged();
}

SeatingTree::~SeatingTree()
{
    if (m_root && !m_root->treeWidget())
        delete m_root;
}

void SeatingTree::showRoot()
{
    if (!m_root || m_root->treeWidget())
        return;
    addTopLevelItem(m_root);
    // The root and every family or table open, those still empty too, so that what is added to
    // them later shows. The guests and seats below never hold nodes: opening them one by one, as
    // expanding all would, costs a large party's opening a good part of its time.
    m_root->setExpanded(true);
    for (int i = 0; i < m_root->childCount(); ++i)
        m_root->child(i)->setExpanded(true);
    contentChanged();
}

QString SeatingTree::keyOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, KeyRole).toString() : QString();
}

QTreeWidgetItem* SeatingTree::addNode(QTreeWidgetItem* parent, const QString& key, const QString& text, Picture picture)
{
    if (!parent || m_nodes.contains(key))
        return nullptr;
    auto* item = new Node(text, key, picture);
    parent->addChild(item);
    m_nodes.insert(key, item);
    contentChanged();
    return item;
}

void SeatingTree::forget(QTreeWidgetItem* item)
{
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
    m_nodes.remove(keyOf(item));
    m_bold.remove(item);
    if (item == m_dropHighlight)
        m_dropHighlight = nullptr;
    if (keyOf(item) == m_pressedKey)
        m_pressedKey.clear();
}

void SeatingTree::removeNode(QTreeWidgetItem* item)
{
    if (!item)
        return;
    forget(item);
    if (item == m_root)
        m_root = nullptr;
    delete item;
    contentChanged();
}

void SeatingTree::sortFamilies()
{
    if (m_root)
        m_root->sortChildren(0, Qt::AscendingOrder);
}

void SeatingTree::setText(const QString& key, const QString& text)
{
    if (QTreeWidgetItem* item = node(key)) {
        item->setText(0, text);
        contentChanged();
    }
}

void SeatingTree::setBold(QTreeWidgetItem* item, bool bold)
{
    if (!item)
        return;
    if (bold) {
        QFont font = this->font();
        font.setBold(true);
        item->setFont(0, font);
        m_bold.insert(item);
    } else if (m_bold.remove(item)) {
        item->setData(0, Qt::FontRole, QVariant());
    }
    contentChanged();
}

void SeatingTree::clearBold()
{
    const QSet<QTreeWidgetItem*> bold = std::exchange(m_bold, {});
    for (QTreeWidgetItem* item : bold)
        item->setData(0, Qt::FontRole, QVariant());
    if (!bold.isEmpty())
        contentChanged();
}

void SeatingTree::setDropHighlight(QTreeWidgetItem* item)
{
    if (item == m_dropHighlight)
        return;
    if (m_dropHighlight)
        m_dropHighlight->setData(0, Qt::BackgroundRole, QVariant());
    m_dropHighlight = item;
    if (item) {
        QColor colour = palette().color(QPalette::Highlight);
        colour.setAlpha(90);
        item->setBackground(0, colour);
    }
}

void SeatingTree::contentChanged()
{
    if (!m_widthKnown)
        return;
    m_widthKnown = false;
    updateGeometry();
}

int SeatingTree::contentWidth() const
{
    if (!m_root || m_root->treeWidget() != this)
        return 0;
    // The longest texts at each depth (root; family or table; guest or seat): a text's width
    // follows its length closely enough that the widest is among them, and measuring every node
    // of a large party would cost its opening.
    struct Candidate {
        qsizetype length;
        int level;
        QTreeWidgetItem* item;
    };
    std::array<std::vector<Candidate>, Depths> longest;
    for (QTreeWidgetItem* item : m_nodes) {
        int level = 0;
        for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent())
            ++level;
        longest[static_cast<std::size_t>(std::min(level, Depths - 1))].push_back({item->text(0).size(), level, item});
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int decorated = rootIsDecorated() ? 1 : 0;
    int widest = 0;
    for (std::vector<Candidate>& nodes : longest) {
        const auto measured = nodes.begin() + static_cast<std::ptrdiff_t>(std::min(nodes.size(), MeasuredPerDepth));
        std::partial_sort(nodes.begin(), measured, nodes.end(),
                          [](const Candidate& a, const Candidate& b) { return a.length > b.length; });
        for (auto at = nodes.begin(); at != measured; ++at) {
            const QModelIndex index = indexFromItem(at->item);
            widest = std::max(widest, indentation() * (at->level + decorated)
                                          + itemDelegateForIndex(index)->sizeHint(option, index).width());
        }
    }
    return widest;
}

QSize SeatingTree::sizeHint() const
{
    if (!m_widthKnown) {
        m_contentWidth = contentWidth();
        m_widthKnown = true;
    }
    QSize hint = QTreeWidget::sizeHint();
    hint.setWidth(std::max(m_contentWidth + 2 * frameWidth() + verticalScrollBar()->sizeHint().width(),
                           minimumSizeHint().width()));
    return hint;
}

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
    data->setData(MimeType, QStringLiteral("%1\n%2").arg(static_cast<int>(source)).arg(key).toUtf8());
    return data;
}

void SeatingTree::mousePressEvent(QMouseEvent* event)
{
    QTreeWidget::mousePressEvent(event);
    m_pressedKey = keyOf(itemAt(event->position().toPoint()));
}

void SeatingTree::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton) {
        QTreeWidget::mouseMoveEvent(event);
        return;
    }
    if (m_pressedKey.isEmpty() || event->buttons() != Qt::LeftButton)
        return;
    const QString key = std::exchange(m_pressedKey, {});
    if (!canDrag || !canDrag(key))
        return;
    if (runDrag)
        runDrag(*this, dragData(m_which, key));
}

void SeatingTree::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressedKey.clear();
    QTreeWidget::mouseReleaseEvent(event);
}

void SeatingTree::dragEnterEvent(QDragEnterEvent* event)
{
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
    setDropHighlight(itemAt(event->position().toPoint()));
    event->acceptProposedAction();
}

void SeatingTree::dropEvent(QDropEvent* event)
{
    const QList<QByteArray> parts = event->mimeData()->data(MimeType).split('\n');
    if (parts.size() != 2) {
        event->ignore();
        return;
    }
    const auto source = parts.at(0) == "1" ? seating::Tree::Seated : seating::Tree::Unseated;
    const QString dragged = QString::fromUtf8(parts.at(1));
    QTreeWidgetItem* onto = itemAt(event->position().toPoint());
    setDropHighlight(onto);
    event->acceptProposedAction();
    if (dropped)
        dropped(source, dragged, keyOf(onto));
}
