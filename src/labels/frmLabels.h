#pragma once
#include "labels/PrintedPieceWindow.h"

#include <array>

class QListWidget;

// "Labels for the:" a party's label pieces: the sheet each prints on (by maker and sheet, with its
// sizes), the name rows and the text format, printed through the label report.
class frmLabels : public PrintedPieceWindow {
    Q_OBJECT
public:
    explicit frmLabels(QWidget* parent = nullptr);
    ~frmLabels() override;

public slots:
    void PrintLabels();

protected:
    void buildOwnPanel(QGroupBox& panel) override;
    void loadOwnLists() override;
    std::optional<PieceFormat> readPiece() override;

private:
    // Fills the maker list and chooses `manufacturerId` (or the first maker), which fills the sheets.
    void LoadManufacturers(qint64 manufacturerId);
    void makerChosen(int index);
    // Fills the sheet list of the maker and chooses `labelId` (or the first sheet).
    void LoadLabelSheets(qint64 manufacturerId, qint64 labelId);
    void showSheetInfo();
    void editLabels(int which);
    qint64 chosenSheet() const;

    QComboBox *cboLabelSetup{};
    QListWidget *lstLabels{};
    std::array<QPushButton*, 2> cmdEditLabels{};
    std::array<QLineEdit*, 3> txtLabel{};
};
