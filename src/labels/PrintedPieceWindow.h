#pragma once
#include "labels/PieceRules.h"
#include "platform/EventWindow.h"
#include "platform/PageFit.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>

class CDBConnection;
class NameGridModel;
namespace labels {
class NameColumnsFit;
}
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

// What the labels and envelopes windows share: the party list in the header band (on the main
// window's current party), the party's pieces, the name grid with its two counts, the piece's font,
// colour and justification, the two grid settings, Select All, De-Select All and Configure Text.
// A window adds its own panel (vseFormat(0)), reads its piece's setup row and prints.
namespace labels {
// Fills `box` with the wedding's parties and selects, without signalling, the one the main window
// picked last; returns its index, or -1 when there are none. A failing read throws DbOpenError, as
// a window's Load does.
int showEventParties(QComboBox& box, const CDBConnection& db, qint64 eventId);
} // namespace labels

class PrintedPieceWindow : public platform::EventWindow {
    Q_OBJECT
public:
    ~PrintedPieceWindow() override;

    qint64 partyId() const { return m_partyId; }
    qint64 pieceTypeId() const { return m_typeId; }
    // The loaded piece's setup row, 0 when none is loaded.
    qint64 pieceId() const { return m_pieceId; }
    // The font as shown and printed.
    const labels::PieceFontValues& currentFont() const { return m_font; }
    NameGridModel& names() const { return *m_model; }

public slots:
    void Load();
    void SelectAll();
    void UnSelectAll();
    void Add();
    void Delete();

protected:
    using PieceFormat = labels::PieceFormat;

    // A window whose objectName is `name`, titled `title`; `noun` names a piece in the counts and
    // questions ("Label", "Envelope").
    PrintedPieceWindow(const labels::PieceTables& tables, const QString& name, const QString& title,
                       const QString& header, const QString& pieceCaption, const QString& noun,
                       QWidget* parent = nullptr);

    // Builds the shared controls; the window's own panel goes into vseFormat(0) first.
    void buildControls();
    virtual void buildOwnPanel(QGroupBox& panel) = 0;
    // A panel of the window's own below the shared ones, or none.
    virtual QWidget* buildExtraPanel() { return nullptr; }
    // The window's own controls that edit a piece follow the shared ones.
    virtual void setOwnEnabled(bool) {}
    // Called once the connection is open, before the party is chosen.
    virtual void loadOwnLists() {}
    // Reads the piece's setup row and fills the window's own panel; nothing (said already) when the
    // piece cannot be loaded, and the previous piece stays shown.
    virtual std::optional<PieceFormat> readPiece() = 0;
    // The window's own panel shows no piece.
    virtual void clearOwnPanel() {}

    CDBConnection& db() const { return *m_db; }
    const labels::PieceTables& tables() const { return m_tables; }
    // Writes a setting of the loaded piece; said when it fails.
    bool writeSetting(labels::Setting setting, const QVariant& value);
    // The name of the chosen piece, empty when none.
    QString pieceName() const;
    // The row a print reads, or none when it could not be read or is gone: said in a message, the
    // latter as `goneText` with the piece's name for its %1.
    template <typename Row>
    const Row* rowToPrint(const DbRow<Row>& read, const QString& goneText)
    {
        return saidUnreadable(read.result, read.row.has_value(), goneText) ? nullptr : &*read.row;
    }
    // Prints the piece through the label report with `properties`, previewed with `paperId`; a
    // failure is said.
    // `unitsOfMeasure`: the unit the piece's sheet is given in, as stored.
    void printLabelReport(const labels::ReportProperties& properties, qint64 paperId, const platform::SheetTerms& terms);
    // Saves the control holding the focus; false when it refused.
    bool validateControls();

    void closeEvent(QCloseEvent* event) override;

    QComboBox *cboParties{}, *cboPaperNames{};
    QPushButton *cmdConfigure{};
    std::array<QLabel*, 2> lblCount{};
    std::array<QGroupBox*, 4> vseFormat{};
    std::array<QRadioButton*, 2> optJust{};
    QButtonGroup *justGroup{};
    std::array<QLineEdit*, 5> txtFont{}; // 0 name, 1 style, 2 size, 4 the colour swatch
    std::array<QCheckBox*, 2> chkGridSettings{};
    QTableView *vsfContents{};

private:
    void partyChosen(int index);
    void pieceChosen(int index);
    // Fills the piece list of the chosen party; the index of `name` (without regard to case), or the
    // first piece, or -1.
    int fillPieces(const QString& name = {});
    void loadPiece();
    // No piece: the grid, counts and panels are emptied and everything that edits a piece is off.
    void clearPiece();
    void setPieceEnabled(bool enabled);
    bool saidUnreadable(const DbResult& result, bool found, const QString& goneText);
    // Ticks or unticks every name row of the piece.
    void setAllPrint(bool print);
    void reloadRows();
    void showCounts();
    void showFontInfo();
    void applyGridFormat();
    void showFirstLineOnly(bool oneLine);
    void editFont();
    void editColor();
    void configureText();

    const labels::PieceTables& m_tables;
    QString m_header;
    QString m_pieceCaption;
    QString m_noun;
    std::unique_ptr<CDBConnection> m_db;
    NameGridModel* m_model = nullptr;
    labels::NameColumnsFit* m_columns = nullptr;
    qint64 m_partyId = 0;
    qint64 m_typeId = 0;
    qint64 m_pieceId = 0;
    labels::PieceFontValues m_font;
    bool m_loading = false;
};
