#pragma once
#include "gifts/GiftRules.h"
#include "platform/EventWindow.h"
#include "platform/GridHelper.h"
#include "platform/WindowParts.h"

#include <QWidget>
#include <array>
#include <memory>

// "Gifts Received": for the chosen party and invited family, whether a gift came and when, the
// thank-you note, the registry items given (picked in frmGiftSelection), money, other gifts and
// notes. There is no Save button: each field is written when it is left.
class frmGifts : public platform::EventWindow {
    Q_OBJECT
public:
    enum Column { ItemCol = 1, ManufacturerCol, DescriptionCol, QtyCol, ReturnCol, StoreCol };

    explicit frmGifts(QWidget* parent = nullptr);
    ~frmGifts() override;

    // The family on show, 0 when none.
    qint64 shownFamily() const { return m_partyGroupId; }

public slots:
    void Load();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void connectFields();
    void partyChosen(int index);
    void LoadPartyFamilies(qint64 partyId);
    void EnableGiftFields(bool on);
    void familyChosen();
    void showOtherGifts(const std::vector<gifts::OtherGift>& rows);
    void addOtherGiftRow(const gifts::OtherGift& gift);
    void addOtherGift();
    void deleteOtherGift();
    void selectFromRegistry();
    void tickReceived();
    bool leaveDate(int index);
    grid::Verdict checkCell(int row, int column, const QString& text);
    void report(const DbResult& result);

    qint64 m_partyId = 0;
    qint64 m_partyGroupId = 0;
    std::unique_ptr<CDBConnection> m_db;

    QLabel *lblInvitees{};
    QComboBox *cboParties{};
    QListWidget *lstInvitees{};
    std::array<QCheckBox*, 2> chkGifts{};
    std::array<platform::NullableDateEdit*, 2> dtmGifts{};
    std::array<QGroupBox*, 2> szrGifts{};
    QPushButton *cmdRegistry{};
    std::array<QPlainTextEdit*, 2> txtGift{}; // description, notes
    platform::MoneyEdit *cncMonetaryGift{};
    std::array<QPushButton*, 2> cmdButton{}; // Add, Delete
    QTableWidget *vsfOtherGifts{};
};
