#pragma once
#include "guests/ImportGrid.h"
#include "guests/ImportSplitting.h"
#include "platform/EventWindow.h"
#include "platform/WindowParts.h"

#include <QWidget>
#include <array>

namespace guests {
class ImportGridModel;
class ImportGridView;
}

// "Import": brings families and friends from a delimited text file into the guest list. The user
// picks a file, the window guesses its delimiter and loads it into the grid; in the grid's mapping
// row the user names what each column holds, may split couples, edit, delete rows and columns and
// save the grid back to a file; "Import File" then writes one family per data row. The window holds
// no database connection: only the import opens one, for its own run.
class frmImport : public platform::EventWindow {
    Q_OBJECT
public:
    explicit frmImport(QWidget* parent = nullptr);
    ~frmImport() override;

    // Guesses the file's delimiter (a tab, ";", "," or empty) and whether its first line holds
    // column names. False when the file could not be read; the reason has then been shown.
    bool DetectDelimiter(const QString& path, QString& delimiter, bool& firstRowNames);
    // Writes the data row numbers into the first column.
    void NumberImportRows();

    const guests::ImportGrid& grid() const { return m_grid; }

private:
    void buildControls();
    void browse();
    void loadFile();
    void importFile();
    void saveGrid();
    void deleteRows();
    void deleteColumns();
    void delimiterChosen(int index);
    void customDelimiterChanged();
    void fileChanged();
    void firstRowClicked();
    void cellEdited(int row, int column);
    void ImportMappedRows();

    guests::FirstRow firstRow() const;
    // Shows why a file could not be read; false when it could.
    bool reportFileFailure(int failure, const QString& osMessage, int line = 0);
    void refreshGrid();
    void showLoadedRows(const guests::DelimitedRows& rows);
    // After a file was refused: no rows, and nothing to import, save or delete.
    void clearGrid();

    QLineEdit *txtFile{}, *txtDelimiter{};
    std::array<QPushButton*, 4> cmdButton{};
    std::array<QRadioButton*, 4> optDelimiter{};
    std::array<QRadioButton*, 2> optImport{};
    QCheckBox *chkFirstRow{};
    QGroupBox *szrStatus{};
    QProgressBar* m_progress = nullptr;
    std::array<QLabel*, 2> lblRowCount{};
    std::array<QPushButton*, 2> cmdDelete{};

    guests::ImportGrid m_grid;
    guests::ImportGridModel* m_model = nullptr;
    guests::ImportGridView* m_view = nullptr;
    guests::SplitFlags m_splitFlags;
    // The column separator of saved grids: a tab until a semicolon or custom load sets another.
    QString m_columnSeparator = QStringLiteral("\t");
};
