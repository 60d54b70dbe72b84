#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

class CDBConnection;
class QTableView;
class QTableWidget;

// Outline rows on a grid-helper table (grid::setup), for the registry by category: a category row
// spans the data columns, is shaded and cannot be edited, and hides or shows the rows under it.
// On a QTableWidget the outline makes the category rows' items; a view over a model reads a
// category row through the roles below on its first data cell, and the model shows the arrow.
// The user opens or closes a category with a double click, a click on its arrow, or the Right,
// Left, + and - keys; the program does the same through setExpanded without any question.
namespace gifts {

// The item, manufacturer and description cells of a registry or gifts grid take no more than
// `dbTable`'s columns of those names hold.
void limitItemColumns(QTableView& grid, const CDBConnection& db, const QString& dbTable, int itemColumn,
                      int manufacturerColumn, int descriptionColumn);

// Kept on a category row's first data cell.
inline constexpr int CategoryIdRole = Qt::UserRole + 40;
inline constexpr int CategoryNameRole = Qt::UserRole + 41;
inline constexpr int ExpandedRole = Qt::UserRole + 42;

// What a category row shows: its arrow, then its name.
QString categoryLabel(const QString& name, bool expanded);

class RegistryOutline : public QObject {
    Q_OBJECT
public:
    explicit RegistryOutline(QTableView& table);

    // On a QTableWidget: inserts a collapsed category row at `row`; the caller adds the rows under it.
    void insertCategoryRow(int row, qint64 categoryId, const QString& name);
    // On a QTableWidget: makes the existing, empty `row` a collapsed category row (filling a grid sized beforehand).
    void setCategoryRow(int row, qint64 categoryId, const QString& name);
    bool isCategoryRow(int row) const;
    // The row itself when it is a category row, else the category row above it; -1 when none.
    int categoryRowOf(int row) const;
    // The first row after the rows of the category at `categoryRow`.
    int endOfCategory(int categoryRow) const;
    qint64 categoryId(int categoryRow) const;
    QString categoryName(int categoryRow) const;
    // The row of the category with this key, or -1.
    int rowOfCategory(qint64 categoryId) const;

    bool isExpanded(int categoryRow) const;
    void setExpanded(int categoryRow, bool expanded);
    void collapseAll();
    // Shows or hides `row` as its category's state asks (after inserting it).
    void followCategory(int row);

    // Asked before the user opens a category; false keeps it closed.
    std::function<bool(int categoryRow)> beforeExpand;
    // Told before the user opens or closes a category.
    std::function<void(int categoryRow)> beforeToggle;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toggleByUser(int categoryRow);
    // Notes the state on the category row and, on a QTableWidget, shows its arrow.
    void showLabel(int categoryRow, bool expanded);
    int rowCount() const;
    QVariant headData(int row, int role) const;

    QTableView& m_table;
    QTableWidget* m_items = nullptr; // the same table where it keeps items
    const QMetaObject* m_tableType = nullptr;
    QPointer<QWidget> m_viewport;
};

} // namespace gifts
