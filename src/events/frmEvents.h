#pragma once
#include "events/PartyRules.h"
#include "invitations/AttendanceSummary.h"
#include "platform/EventWindow.h"
#include "platform/WindowParts.h"

#include <QWidget>
#include <array>
#include <memory>
#include <optional>

// "Events and Parties": the wedding's parties on the left, the selected party's details and its
// invitation and attendance counts on the right. There is no Save button: each field writes itself
// when it is left. Through the shared tool bar it adds a party, and deletes one, which for the
// wedding's own parties switches between one combined ceremony-and-reception party and two.
class frmEvents : public platform::EventWindow {
    Q_OBJECT
public:
    explicit frmEvents(QWidget* parent = nullptr);

    // The party shown, 0 when none.
    qint64 shownParty() const { return m_party ? m_party->partyId : 0; }

public slots:
    // Opens the connection, fills the pick lists and the party list and shows the party picked
    // last in the program (or the first). Throws when the database cannot be opened.
    void Load();
    // Opens the add-party dialog; the new party is listed and shown.
    void Add();
    // Deletes the selected ordinary party, or separates or combines ceremony and reception.
    void Delete();
    // The selected party's meal menu and music programme, edited on this window's connection.
    void MenuSelections();
    void MusicOrvelle();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The date and time boxes follow the formats.
    void formatChanged(Format which) override;

private:
    void buildControls();
    void connectFields();
    void fillList(const std::vector<events::PartyEntry>& parties);
    int insertSorted(const QString& name, qint64 partyId);
    void partyChosen();
    void clearFields();
    void showParty(const events::PartyRecord& party);
    void showCounts(qint64 partyId);
    void reloadAfterSwitch();

    bool leaveName();
    bool leaveDate();
    bool leaveTime();
    void saveTextField(events::PartyText column, const QString& text);
    void saveCombo(QComboBox& combo, events::PartyText column);
    void estGuestsChanged(int value);

    QString fieldText(int index) const;
    void setFieldText(int index, const QString& text);
    void showError(const DbResult& result);

    std::unique_ptr<CDBConnection> m_db;
    std::optional<events::PartyRecord> m_party;
    bool m_filling = false;

    QListWidget *lstParties{};
    QLineEdit *txtParty{};
    // txtPInfo(0 to 6): GivenBy, Theme, Address, PostalCode, Country, Colors, Notes; 2 and 6 are
    // multi-line.
    std::array<QWidget*, 7> txtPInfo{};
    std::array<QComboBox*, 4> cboPInfo{}; // City, State, Style, FoodService
    platform::NullableDateEdit *dtmEventDate{};
    platform::NullableTimeEdit *dtmEventTime{};
    QSpinBox *lngEstNumGuests{};
    std::array<QLabel*, invitations::AttendanceCountSize> lblRSVPTotals{};
    std::array<QLabel*, invitations::AttendanceCountSize> lblValue{};
};
