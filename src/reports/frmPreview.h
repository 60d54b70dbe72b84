#pragma once
#include "platform/PageFit.h"
#include "platform/WindowParts.h"
#include <QDialog>
#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace reports {
class ReportViewer;
}

// The preview of one report: its pages at 75 per cent, the table of contents, printing and the
// exports. Each print request makes a new one: RunReport binds the report (running it when it
// has not run), then the caller shows the window modally.
class frmPreview : public QDialog {
    Q_OBJECT

public:
    explicit frmPreview(QWidget* parent = nullptr);
    ~frmPreview() override;

    // Takes `report` over and shows it; `paperId` 0, or the envelope piece whose paper the
    // printer takes. False when the report could not be shown: the failure has been said and
    // the window is not to be shown.
    bool RunReport(std::unique_ptr<QObject> report, qint64 paperId);

    QObject* report() const { return m_report.get(); }
    reports::ReportViewer& viewer() const { return *arvPreview; }
    QPrinter& printer() { return m_printer; }
    // The name the print system shows for the report's print jobs.
    void setJobName(const QString& name) { m_printer.setDocName(name); }
    // How the question before a job speaks of the piece's sheet: its unit, where its margins are set.
    void setSheetTerms(const platform::SheetTerms& terms) { m_sheetTerms = terms; }

    bool isRunning() const { return m_running; }

    // Fills the table of contents: backslashes separate the levels, a click shows the entry's page.
    void setTableOfContents(const std::vector<std::pair<QString, int>>& entries);

protected:
    void reject() override;

private slots:
    // While the report runs: shows the window once the run takes a while, so that its Cancel can
    // be reached, and lets it be pressed.
    void reportProgress(int rowsDone);

private:
    void buildMenus();
    void setRunning(bool running);
    bool setUpEnvelope(qint64 paperId);
    void printReport();
    void cancelReport();
    void setToolBarShown(bool shown);
    void setContentsShown(bool shown);

    bool hasPagesToExport() const;
    // The file chosen in the export dialog (remembered for the Excel export), or empty.
    QString askExportFile(const QString& caption, const QString& filter, const QString& offered);
    void sayExportFailed(const QString& error);
    // After an export: where it went, on the preview's tool bar and in the main window's status
    // bar; a failure is shown instead.
    void sayExported(const QString& error, const QString& path);
    // Asks for the file (offering `offered`) and has `write` write the pages there; a failure is shown.
    void exportToFile(const QString& caption, const QString& filter, const QString& offered,
                      const std::function<QString(const QString& path)>& write);
    void exportPdf();
    void exportRtf();
    void exportExcel();
    void exportHtml();
    void exportText();

    std::unique_ptr<QObject> m_report;
    QPrinter m_printer;
    // The envelope piece's paper, which the print dialog is shown in place of the report's.
    std::optional<QPageLayout> m_envelopePaper;
    // The envelope piece's bin, handed to the print system after the print dialog; 0 for none.
    qint32 m_paperBin = 0;
    platform::SheetTerms m_sheetTerms;
    bool m_running = false;
    bool m_cancelled = false;
    // The name the Excel export offers: the one last chosen in this window's export dialog.
    QString m_lastExportName;

    reports::ReportViewer *arvPreview{};
    QLabel *lblExported{};
    QTreeWidget *tvwContents{};
    QToolButton *cmdCancel{};
    QMenu *mnuFile{}, *mnuView{};
    QAction *miVToolbar{}, *miVTOC{};
};
