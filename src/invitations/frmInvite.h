#pragma once
#include "invitations/InviteGridModel.h"
#include "invitations/InviteRows.h"
#include "platform/EventWindow.h"
#include "platform/WindowParts.h"

#include <QIcon>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

// "Invite Family and Friends to the:": one party of the wedding, the families of a guest category
// as grid rows and their persons as cells with a ticked or an empty box. A left click or the space
// bar on a person invites or un-invites them, and the family is saved at once. The shared tool bar
// invites or un-invites every shown family.
class frmInvite : public platform::EventWindow {
    Q_OBJECT
public:
    explicit frmInvite(QWidget* parent = nullptr);

    // The party of the loaded view, 0 before the first.
    qint64 shownParty() const { return m_party; }

public slots:
    // Opens the connection, fills the party and category lists and loads the first view. Throws
    // when the database cannot be opened.
    void Load();
    void InviteAll();
    // Asks first; every shown family loses its invitations, answers and gifts at the party.
    void UnInviteAll();

public:
    // Loads the grid for a party and a category, refreshing the merged names of the party left
    // when any of its families changed.
    void ChangeView(qint64 partyId, const QString& category);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void partyChosen();
    void categoryChosen();
    void loadChosen();
    void fillGrid();
    void showCounts();
    void toggle(int row, int column);
    void reloadKeepingMarks();
    void refreshNamesOfShownParty();
    bool isPersonCell(int row, int column) const;

    std::unique_ptr<CDBConnection> m_db;
    qint64 m_party = 0;
    QString m_category;
    std::vector<invitations::FamilyRow> m_rows; // grid row i shows m_rows[i]
    invitations::InviteCounts m_counts;
    QIcon m_invited;
    QIcon m_notInvited;
    QIcon m_noBox; // an empty place: no box
    invitations::InviteGridModel* m_grid = nullptr; // vsfInvite's rows: m_rows

    QComboBox *cboParty{}, *cboShow{};
    std::array<QLabel*, 2> lblStatValue{};
    QTableView *vsfInvite{};
};
