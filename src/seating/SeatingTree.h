#pragma once
#include "platform/Collation.h"
#include "seating/SeatingMoves.h"

#include <QHash>
#include <QSet>
#include <QTreeView>
#include <functional>

class QMimeData;
class SeatingNodes;
struct SeatingNode;

// One of the seating window's two trees, a view over nodes it holds in its own model: a large
// party's thousands of seats and guests are plain values, without an item each to make and free.
// Nodes are found by their keys ("Root", "GRP31", "GST245", "TBL07", "TBL07SET03") through a map,
// never by their texts, and handed out as model indexes. A press and a move with the left button
// alone start a drag of the pressed node when the window allows it; a drop from either tree is
// handed to the window as keys.
class SeatingTree : public QTreeView {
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
    void reserve(int count);
    QModelIndex root() const { return node(seating::RootKey); }

    // The node with this key; invalid when there is none.
    QModelIndex node(const QString& key) const;
    bool contains(const QString& key) const { return m_keys.contains(key); }
    static QString keyOf(const QModelIndex& index);
    // How many nodes lie directly below `index`.
    int childCount(const QModelIndex& index) const;
    // A new last child of the node `parentKey`; false when a node has the key `key` already or
    // there is no such parent. A family sorts by `sortName`, or by its text when that is empty.
    bool addNode(const QString& parentKey, const QString& key, const QString& text, Picture picture,
                 const platform::PersonName& sortName = {});
    // Removes the node and everything below it.
    void removeNode(const QString& key);
    void setText(const QString& key, const QString& text);
    // Sorts the root's children in the one order of names; what lies below each stays in its order.
    void sortFamilies();

    void setBold(const QString& key, bool bold);
    // Puts every bold node back to normal type.
    void clearBold();

    // The node a drag is over, shown as the drop target; invalid for none.
    void setDropHighlight(const QModelIndex& index);
    QModelIndex dropHighlight() const;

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
    void forget(SeatingNode* node);
    // The nodes changed: the widest one is measured again when the layout next asks.
    void contentChanged();
    int contentWidth() const;

    seating::Tree m_which;
    SeatingNodes* m_nodes = nullptr;
    QHash<QString, SeatingNode*> m_keys;
    QSet<SeatingNode*> m_bold;
    QString m_pressedKey;
    mutable bool m_widthKnown = false;
    mutable int m_contentWidth = 0;
};
