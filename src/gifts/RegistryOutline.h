#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class CDBConnection;
class QTableWidget;

// Outline rows on a grid-helper table (grid::setup), for the registry by category: a category row
// spans the data columns, is shaded and cannot be edited, and hides or shows the rows under it.
// The user opens or closes a category with a double click, a click on its arrow, or the Right,
// Left, + and - keys; the program does the same through setExpanded without any question.
namespace gifts {

// The item, manufacturer and description cells of a registry or gifts grid take no more than
// `dbTable`'s columns of those names hold.
void limitItemColumns(QTableWidget& grid, const CDBConnection& db, const QString& dbTable, int itemColumn,
                      int manufacturerColumn, int descriptionColumn);

class RegistryOutline : public QObject {
    Q_OBJECT
public:
    explicit RegistryOutline(QTableWidget& table);

    // Inserts a collapsed category row at `row`; the caller adds the rows under it.
    void insertCategoryRow(int row, qint64 categoryId, const QString& name);
    // Makes the existing, empty `row` a collapsed category row (filling a grid sized beforehand).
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
    void showLabel(int categoryRow);

    QTableWidget& m_table;
    QPointer<QWidget> m_viewport;
};

} // namespace gifts
