#pragma once
#include "platform/EventWindow.h"
#include "platform/WindowParts.h"
#include "reports/CatalogueRules.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class CDBConnection;
class frmPreview;

namespace platform {
class NullableDateEdit;
}

// "Reports": the catalogue of printed reports under their category headings, the criteria and
// sort panels of the entry under the current row, and the preview the main window's Print tool
// asks for.
class frmReports : public platform::EventWindow {
    Q_OBJECT

public:
    static constexpr int ParamRows = 5;
    static constexpr int SortLists = 3;

    explicit frmReports(QWidget* parent = nullptr);
    ~frmReports() override;

    // How a preview is shown once its report is bound; tests put their own in place of exec().
    using PreviewShow = std::function<void(frmPreview&)>;
    static void setPreviewShow(PreviewShow show);

    // The panel's choices and the request they make, as PreviewReport reads them.
    reports::Composition composition() const;
    qint64 currentFormId() const;

public slots:
    // Opens the window's connection, reads the catalogue and moves to its first entry. A catalogue
    // that cannot be read or holds no entry is said in a message and leaves the list empty.
    void Load();
    // Previews the current entry with the panel's choices (the main window's Print tool).
    void PreviewReport();

private:
    void buildControls();
    void rowChanged(int row, int oldRow);
    // Only the current entry is ever selected, never a heading.
    void keepEntrySelected();
    void buildPanels(qint64 formId);
    void fillList(int row);
    void listPicked(int row);
    std::vector<reports::RowChoice> choices() const;
    void showFailure(const QString& description);

    std::unique_ptr<CDBConnection> m_db;
    int m_currentRow = -1;
    bool m_moving = false;
    std::vector<qint64> m_formIds;
    std::vector<reports::ParamRow> m_params;
    std::vector<reports::SortChoice> m_sorts;

    QLabel *lblReportDescription{};
    QTableWidget *vsfReports{};
    std::array<QGroupBox*, 3> fraReports{};
    std::array<QLabel*, ParamRows> lblReport{};
    std::array<QComboBox*, ParamRows> cboParam{};
    std::array<platform::NullableDateEdit*, ParamRows> dtmParam{};
    std::array<QComboBox*, SortLists> cboSort{};
};
