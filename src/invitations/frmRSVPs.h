#pragma once
#include "invitations/AttendanceSummary.h"
#include "invitations/RsvpRules.h"
#include "invitations/TravelRules.h"
#include "platform/EventWindow.h"
#include "platform/WindowParts.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class NullableDateEdit;
class NullableTimeEdit;
} // namespace platform

// "RSVPs for the:": the families invited to one party, and for the family selected whether its
// answer came back, who attends and which meal each chose, beside the party's counts. Every change
// is stored at once; there is no Save button.
class frmRSVPs : public platform::EventWindow {
    Q_OBJECT
public:
    explicit frmRSVPs(QWidget* parent = nullptr);
    ~frmRSVPs() override;

    // The party loaded last, 0 before the first; the family selected, 0 when none is.
    qint64 currentParty() const { return m_party; }
    qint64 selectedFamily() const { return m_partyGroupId; }

public slots:
    // Opens the connection, fills the party and category lists and loads the first party. Throws
    // when the database cannot be opened.
    void Load();
    // The party's meal menu, edited on this window's connection; the meal list is read again after.
    void MenuSelections();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The date boxes follow the date format; the arrival and departure time boxes the time format.
    void formatChanged(Format which) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildSummary(QWidget* panel, int first, int last);
    void partyChosen();
    void categoryChosen();
    void LoadPartyRsvps(qint64 partyId);
    void readMealChoices();
    invitations::FamilyFilter familyFilter() const;
    void recount();
    void ShowSummaryCounts(const invitations::AttendanceCounts& counts);

    void familyChosen();
    void fillAttendance();
    // Sizes the attendance grid's columns to their headings and cells, the menu column to the
    // longest meal of the party.
    void fitAttendanceColumns();
    int menuColumnWidth() const;
    void rsvpClicked(bool received);
    void attendanceEdited(QTableWidgetItem* item);
    void showFailure(const QString& what, const DbResult& result);

    // Travel, hotel, rooms and notes of the selected family (frmRSVPsTravel.cpp).
    void buildTravelTabs();
    void connectTravel();
    void fillTravelPickLists();
    void fillTravel();
    bool leaveTravelCombo(int box);
    bool leaveTravelText(invitations::TravelText field, const QString& text, const QString& caption);
    // A date or time box left: `save` stores it, unless the travel boxes are being filled.
    bool leaveTravelMoment(const std::function<DbResult()>& save);
    bool leaveTravelDate(invitations::TravelDate field, const platform::NullableDateEdit& box);
    bool leaveTravelTime(invitations::TravelTime field, const platform::NullableTimeEdit& box);
    bool leaveTravelFlag(invitations::TravelFlag field, bool value, const QString& caption);
    void loadRooms();
    void addRoom();
    void deleteRoom();
    void roomEdited(QTableWidgetItem* item);
    // Puts m_rooms[row] into the grid's row without writing it back.
    void showRoom(int row);

    std::unique_ptr<CDBConnection> m_db;
    qint64 m_party = 0;
    qint64 m_partyGroupId = 0;
    invitations::MealChoices m_meals;
    std::vector<invitations::AttendanceRow> m_people; // attendance grid row i shows m_people[i]
    bool m_filling = false;

    QLabel *lblInvitees{};
    QComboBox *cboParties{}, *cboShowCtgry{};
    QListWidget *lstInvitees{};
    QCheckBox *chkRSVP{};
    QTableWidget *vsfRSVPDetail{};
    QTabWidget *tabRSVPInfo{};
    std::array<QLabel*, 2> lblSummary{};
    std::array<QLabel*, invitations::AttendanceCountSize> lblValue{};

    bool m_fillingTravel = false;
    std::vector<invitations::HotelRoom> m_rooms; // rooms grid row i shows m_rooms[i]
    platform::NullableDateEdit *dtmADate{}, *dtmDDate{};
    platform::NullableTimeEdit *dtmATime{}, *dtmDTime{};
    // cboTravel(0 to 4): arrival location and carrier, departure location and carrier, hotel.
    std::array<QComboBox*, 5> cboTravel{};
    std::array<QLineEdit*, 2> txtCarrierNo{};
    std::array<QCheckBox*, 2> chkTravel{};      // "Requires Pickup?", "Requires Drop off?"
    std::array<platform::NullableDateEdit*, 2> dtmCheckInOut{};
    std::array<QPlainTextEdit*, 2> txtRSVPInfo{}; // hotel notes, RSVP note
    QTableWidget *vsfRooms{};
    std::array<QPushButton*, 2> cmdRooms{};     // "Add Room", "Delete Room"
};
