#pragma once
#include "labels/PieceRules.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTableView;

// The name rows of one label or envelope piece for the name grid. Each edit of "Print", "Freeze"
// or "Text" is written at once to its row (by rowid) before the model takes it; "Search" and the
// hidden id refuse edits. Columns are found by key ("EnvelopeID", "Print", "Search", "Freeze",
// "Text"); column 0 is the fixed marker column.
class NameGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Writes one edit; a failure keeps the model's value and is reported by the writer's caller.
    using Writer = std::function<DbResult(qint64 rowId, labels::NameField field, const QVariant& value)>;

    explicit NameGridModel(QObject* parent = nullptr);

    void setWriter(Writer writer) { m_writer = std::move(writer); }
    void setRows(std::vector<labels::NameRow> rows);
    void clear() { setRows({}); }
    const std::vector<labels::NameRow>& rows() const { return m_rows; }
    // Sets every row's tick as already written to the database.
    void setAllPrint(bool print);
    int printedCount() const;

    // The column of `key`, or -1.
    static int columnOf(const QString& key);
    static QString keyOf(int column);

    // The marker follows the view's current row.
    void setMarkedRow(int row);
    void setShading(const QBrush& brush) { m_shading = brush; }
    // The piece's font, colour and alignment shown in the "Text" column; none clears them.
    void setTextFormat(std::optional<QFont> font, QColor color, Qt::Alignment alignment);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // A "Print" cell was ticked (true) or unticked by an edit.
    void printEdited(bool ticked);
    // The writer refused an edit.
    void writeFailed(const DbResult& result);

private:
    bool write(int row, labels::NameField field, const QVariant& value);

    std::vector<labels::NameRow> m_rows;
    Writer m_writer;
    int m_markedRow = -1;
    QBrush m_shading;
    std::optional<QFont> m_textFont;
    QColor m_textColor;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// Edits the "Text" column's lines in a box of its own; Enter starts a new line. Every name grid
// takes it, so that a name of several lines is edited whole.
class NameTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

namespace labels {

// Sizes a name grid's columns for reading what prints: the ticks to their contents, "Text" as wide
// as the widest line it shows, and "Search" as wide as its values need while that leaves "Text"
// whole on screen (never narrower than its heading); again whenever the grid changes width.
class NameColumnsFit : public QObject {
public:
    // `spare` pixels are added to each column's need.
    NameColumnsFit(QTableView& view, const NameGridModel& model, int spare);
    // After the rows change: "Text" shows in `textFont`, all its lines or only the first ones.
    void fit(const QFont& textFont, bool firstLinesOnly);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void shareWidth();

    QTableView& m_view;
    QWidget* m_viewport;
    const NameGridModel& m_model;
    int m_spare = 0;
    int m_textNeeds = 0;
    int m_searchNeeds = 0;
};

// Wires a window's name grid: the marker follows the view's current row, each edit is written
// through `db` (the window's connection, opened later) to `tables`, a refused edit is shown on
// `window`, and `printEdited` runs after an edit ticks or unticks a row.
void connectNameGrid(QWidget& window, QTableView& view, NameGridModel& model, const std::unique_ptr<CDBConnection>& db,
                     const PieceTables& tables, std::function<void()> printEdited);

} // namespace labels
