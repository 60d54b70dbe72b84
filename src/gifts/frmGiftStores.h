#pragma once
#include "gifts/StoreRules.h"
#include "platform/EventWindow.h"
#include "platform/WindowParts.h"

#include <QWidget>
#include <array>
#include <memory>

// "Gift Registry Stores": the stores by name on the left, the chosen store's name and contact data
// on the right, each field stored when it is left. A store is always found by its StoreID, which
// every list entry carries. The shared Add tool opens frmAddStore, which calls Add.
class frmGiftStores : public platform::EventWindow {
    Q_OBJECT
public:
    explicit frmGiftStores(QWidget* parent = nullptr);
    ~frmGiftStores() override;

    // Adds a store named `strStore` as typed and shows it. A refusal (a taken name included) comes
    // back to the caller, with the list as it was.
    DbResult Add(const QString& strStore);
    // The store on show, 0 when none.
    qint64 shownStore() const { return m_storeId; }

public slots:
    void Load();
    void Delete();
    void VisitWebSite();
    void email();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void storeChosen();
    void EnableStoreFields(bool enabled);
    void showStore(const gifts::StoreRecord& store);
    bool leaveName();
    void limitFields();
    void saveField(gifts::StoreField field, const QString& text);
    void refillPickList(int index);
    int insertEntry(const QString& name, qint64 storeId);
    void selectRow(int row);
    QWidget* fieldBox(gifts::StoreField field) const;

    std::unique_ptr<CDBConnection> m_db;
    qint64 m_storeId = 0;

    QListWidget *lstStores{};
    QLineEdit *txtStore{};
    std::array<QWidget*, 11> txtInfo{};      // Contact, Address, PostalCode ... WebAddress, Notes
    std::array<QComboBox*, 2> cboInfo{};     // City, State
};
