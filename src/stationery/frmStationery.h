#pragma once
#include "platform/EventWindow.h"
#include "platform/WindowParts.h"
#include "stationery/StationeryListRules.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class CDBConnection;
class NameGridModel;
namespace labels {
class NameColumnsFit;
}
class PagedTextEdit;

namespace rtf {
struct Document;
}

// "Stationery": the pieces of one party, the selected piece's page as it prints (the designer's
// paged view, read-only), the names merged into it, and the designer on the piece or its template.
class frmStationery : public platform::EventWindow {
    Q_OBJECT
public:
    explicit frmStationery(QWidget* parent = nullptr);
    ~frmStationery() override;

    qint64 partyId() const { return m_partyId; }
    // The selected piece, 0 when none is.
    qint64 stationeryId() const;
    PagedTextEdit& preview() const { return *txcDoc; }
    NameGridModel& names() const { return *m_names; }

public slots:
    // Opens the connection, lists the event's parties and chooses the main window's current one.
    void Load();
    // Names a new piece of the party and shows it.
    void Add();
    // Deletes the selected piece after asking.
    void Delete();
    // Prints the selected piece: several to a sheet in the report preview, otherwise one to a
    // page in the stationery print preview, merged when its document holds a field.
    void PrintStationery();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void partyChosen(int index);
    // Lists the party's pieces; the index of the entry beginning with `name` (the first without
    // one), -1 when the list is empty or cannot be read.
    int fillList(const QString& name = {});
    // Makes `row` the current entry and shows its piece; a row outside the list clears the piece.
    void pieceChosen(int row);
    // Shows the piece in the preview and sets the Mail Merge tab from its fields.
    void showPiece(const stationery::PieceEntry& piece);
    // No piece: an empty page, no names, and nothing that needs a piece enabled.
    void clearPiece();
    // Shows a stored document, or says `refusal` (why it cannot be opened) and shows none.
    void showDocument(const QString& stored, const QString& refusal = {});
    bool documentHasFields() const;
    void loadNames();
    // Stores a name being edited in the grid before its rows are replaced or the window goes.
    void finishNameEdit();
    void showCount();
    void selectAll(bool print);
    void configureNames();
    void openDesigner(int mode);
    const stationery::PieceEntry* currentPiece() const;

    std::unique_ptr<CDBConnection> m_db;
    std::vector<stationery::PieceEntry> m_pieces;
    std::unique_ptr<rtf::Document> m_doc;
    QString m_text;    // the piece's stored document shown, whole
    QString m_refusal; // why the piece's stored document is not shown; empty when it is
    qint64 m_partyId = 0;
    bool m_attendingOnly = false;
    bool m_namesLoaded = false;

    QLabel *lblCount{};
    QComboBox *cboParties{};
    QGroupBox *vseFormat{};
    QListWidget *lstStationery{};
    std::array<QPushButton*, 2> cmdSetup{};
    QTabWidget *tabPreview{};
    PagedTextEdit *txcDoc{};
    std::array<QRadioButton*, 2> optFormat{};
    std::array<QPushButton*, 2> cmdSelect{};
    QPushButton *cmdConfigure{};
    QTableView *vsfNames{};
    NameGridModel* m_names = nullptr;
    labels::NameColumnsFit* m_nameColumns = nullptr;
};
