#pragma once
#include "seating/SeatingMoves.h"

#include <QHash>
#include <QSet>
#include <QTreeWidget>
#include <functional>

class QMimeData;

// One of the seating window's two trees. Its nodes are found by their keys ("Root", "GRP31",
// "GST245", "TBL07", "TBL07SET03") through a map, never by their texts. A press and a move with the
// left button alone start a drag of the pressed node when the window allows it; a drop from either
// tree is handed to the window as keys.
class SeatingTree : public QTreeWidget {
    Q_OBJECT
public:
    enum class Picture { None, Family, Table, Seat, Guest };

    SeatingTree(seating::Tree which, QWidget* parent);
    ~SeatingTree() override;

    seating::Tree which() const { return m_which; }

    // Empties the tree and makes a root that is not shown until showRoot(): a whole party's nodes
    // are built first and shown at once.
    void reset(const QString& rootText);
    void showRoot();
    // Room for `count` more nodes, before a party's nodes are added at once.
    void reserve(int count) { m_nodes.reserve(m_nodes.size() + count); }
    QTreeWidgetItem* root() const { return m_root; }

    QTreeWidgetItem* node(const QString& key) const { return m_nodes.value(key, nullptr); }
    static QString keyOf(const QTreeWidgetItem* item);
    // A new last child of `parent`; null when a node has that key already.
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& key, const QString& text, Picture picture);
    // Removes the node and everything below it.
    void removeNode(QTreeWidgetItem* item);
    void setText(const QString& key, const QString& text);
    // Sorts the root's children by their texts; what lies below each stays in its order.
    void sortFamilies();

    void setBold(QTreeWidgetItem* item, bool bold);
    // Puts every bold node back to normal type.
    void clearBold();

    // The node a drag is over, shown as the drop target; null for none.
    void setDropHighlight(QTreeWidgetItem* item);
    QTreeWidgetItem* dropHighlight() const { return m_dropHighlight; }

    static QIcon picture(Picture picture);

    // As wide as the widest node needs (its indentation, picture and text) with the frame and a
    // vertical scroll bar: the window gives a tree of long names the room that a nearly empty one
    // does not use.
    QSize sizeHint() const override;

    // The drag data: which tree it came from and the dragged node's key.
    static const QString MimeType;
    static QMimeData* dragData(seating::Tree source, const QString& key);

    // Whether the node with this key may be dragged.
    std::function<bool(const QString& key)> canDrag;
    // A drop on this tree: the tree and key it came from, and the key of the node under the
    // pointer (empty over empty space).
    std::function<void(seating::Tree source, const QString& dragged, const QString& onto)> dropped;
    // Runs the drag; tests put their own here, which need not block. Takes the data.
    std::function<void(SeatingTree& tree, QMimeData* data)> runDrag;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void forget(QTreeWidgetItem* item);
    // The nodes changed: the widest one is measured again when the layout next asks.
    void contentChanged();
    int contentWidth() const;

    seating::Tree m_which;
    QTreeWidgetItem* m_root = nullptr;
    QHash<QString, QTreeWidgetItem*> m_nodes;
    QSet<QTreeWidgetItem*> m_bold;
    QTreeWidgetItem* m_dropHighlight = nullptr;
    QString m_pressedKey;
    mutable bool m_widthKnown = false;
    mutable int m_contentWidth = 0;
};
