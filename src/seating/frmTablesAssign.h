#pragma once
#include "platform/EventWindow.h"
#include "platform/WindowParts.h"
#include "seating/PartySeating.h"
#include "seating/SeatingMoves.h"

#include <QWidget>
#include <array>
#include <memory>

class QModelIndex;
class SeatingTree;

// "Table Assignments": the attending guests of one party at a time, seated at the party's tables.
// The tables grid on the left, the guests waiting by family in the middle, the tables with their
// seats on the right; guests are seated by dragging between the two trees. The party's seating is
// held in memory and written as a whole when another party is chosen and when the window closes.
class frmTablesAssign : public platform::EventWindow {
    Q_OBJECT
public:
    explicit frmTablesAssign(QWidget* parent = nullptr);

    // The party whose seating is held; 0 when none.
    qint64 loadedParty() const { return m_seating ? m_seating->partyId() : 0; }
    const seating::PartySeating* seatingModel() const { return m_seating.get(); }

    // A drop of the node `dragged` of tree `source` on the node `onto` (empty: empty space) of tree
    // `target`, as the trees hand it over.
    void dropNode(seating::Tree source, const QString& dragged, seating::Tree target, const QString& onto);

public slots:
    // Opens the connection, lists the event's parties and loads the party picked last (or the first).
    void Load();
    // A table with the lowest free number and one free seat.
    void AddTable();
    // Deletes the table of the grid's current row; its guests wait again under their families.
    void DeleteTable();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildControls();
    // True when the panes' shares changed.
    bool fitPanes();
    void partyChosen(int index);
    bool LoadPartySeating(qint64 partyId);
    bool saveLoadedParty();
    void showSeating();
    void fillGrid();
    void buildTrees();
    void appendTableRow(const seating::CTable& table);
    void addTableNodes(const seating::CTable& table);

    void fillHighlightBox();
    void highlightChosen();
    void RecountSeatsAvailable();
    void ShowTableTotals();
    void UpdateTreeCaptions();
    void HighlightCategory(const QString& category, bool clearOnly);

    void applyUpdate(const seating::TreeUpdate& update);
    void showUnseated(const std::vector<qint64>& guestIds);
    void refreshAfterDrop();
    void nodeClicked(const QModelIndex& index);
    void currentRowChanged(int row);
    int rowOfTable(qint32 tableId) const;
    qint32 tableIdAt(int row) const;
    void RemoveTableRow(QTableWidget& grid);
    void cellEdited(int row, int column);

    SeatingTree* tree(seating::Tree which) const;
    seating::CGuests& guests() { return m_seating->guests(); }
    seating::CTables& tables() { return m_seating->tables(); }
    bool hasSeating() const { return m_seating && m_seating->loaded(); }

    // Lists the parties; the first party's seating then takes it over.
    std::unique_ptr<CDBConnection> m_db;
    std::unique_ptr<seating::PartySeating> m_seating;
    bool m_filling = false;

    QComboBox *cboParties{}, *cboHighlight{};
    QLineEdit *txtNumGuests{}, *txtNumTables{}, *txtNumSeats{}, *txtNumAvailableSeats{};
    std::array<QLabel*, 3> lblTableSummary{};
    QTableWidget *vsfTables{};
    std::array<SeatingTree*, 2> tvwGuests{};
    QGridLayout* m_panes = nullptr;
    QVBoxLayout* m_tablesPane = nullptr;
};
