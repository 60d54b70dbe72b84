#pragma once
#include "gifts/RegistryGrid.h"
#include "gifts/RegistryRules.h"
#include "platform/EventWindow.h"
#include "platform/GridHelper.h"
#include "platform/WindowParts.h"

#include <QWidget>
#include <memory>
#include <vector>

namespace gifts {
class RegistryOutline;
}

// "Gift Registry": the whole registry in one outline, a row per category with its items under it,
// edited in place. Every edit is written when the cell is left; the received and returned
// quantities are only shown. The shared Add and Delete tools call Add and Delete. The ids Add and
// Delete act on are always taken from the current row.
class frmRegistry : public platform::EventWindow {
    Q_OBJECT
public:
    // Data columns of vsfItems after the marker column.
    enum Column { ItemCol = 1, ManufacturerCol, DescriptionCol, RegisteredCol, UnitPriceCol, StoreCol, ReceivedCol,
                  ReturnCol };

    explicit frmRegistry(QWidget* parent = nullptr);
    ~frmRegistry() override;

    // The current row's category and item (0 when none).
    qint64 currentCategoryId() const;
    qint64 currentGiftId() const;

public slots:
    // Opens the connection and lists the registry, every category closed and the first current.
    void Load();
    // The add dialog; returns the new category's name when a category was added, else empty.
    QString Add();
    void Delete();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    struct CellTexts;
    gifts::RegistryGrid::Row itemRow(const gifts::RegistryRow& data, CellTexts& texts) const;
    int insertItemRow(int categoryRow, const gifts::RegistryRow& data);
    int insertCategory(qint64 categoryId, const QString& name);
    void spanCategory(int row);
    void fitColumn(int column);
    // Fits `column` to its header and the texts of `longestRows`.
    void fitColumn(int column, const std::vector<int>& longestRows);
    void removeItemRow(int row);
    bool confirmEmptyCategory(int categoryRow);
    bool isEmptyRow(int row) const;
    qint64 giftIdAt(int row) const;
    void refreshManufacturers();
    void refreshStores();
    QString storeNameOf(qint64 storeId) const;
    void setCurrent(int row);
    void enableDelete();

    grid::Verdict checkCell(int row, int column, const QString& text);
    void cellEdited(int row, int column);
    void showFailure(const DbResult& result);

    std::unique_ptr<CDBConnection> m_db;
    std::vector<gifts::StoreName> m_stores;

    QTableView *vsfItems{};
    gifts::RegistryGrid* m_grid = nullptr;
    gifts::RegistryOutline* m_outline = nullptr;
};
