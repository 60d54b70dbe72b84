#pragma once
#include "platform/WindowParts.h"
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace reports {

// Shows a report's pages one at a time, with page navigation, zoom and printing. It runs the
// report when it is given one that has not run yet. The report is not owned.
class ReportViewer : public QWidget {
    Q_OBJECT

public:
    explicit ReportViewer(QWidget* parent = nullptr);

    // Shows `report`, running it first when it has not run; the failure's description, or empty.
    QString setReport(QObject* report);
    QObject* report() const { return m_report; }

    int currentPage() const { return m_page; }
    int pageCount() const { return m_pageCount; }
    void showPage(int page);
    // Per cent of the page's real size.
    int zoom() const { return m_zoom; }
    void setZoom(int percent);
    // Asks for a printer through the print dialog and prints every page there.
    void print();
    // The print tool calls `handler` in place of print() (the preview prints with its own printer).
    void setPrintHandler(std::function<void()> handler) { m_printHandler = std::move(handler); }
    // The row of tools above the page; a window adds its own tools at its end.
    QWidget* toolBar() const { return m_toolBar; }
    void addTool(QWidget* tool);

private:
    class PageView;

    void refresh();

    QPointer<QObject> m_report;
    int m_page = 0;
    int m_pageCount = 0;
    int m_zoom = 75;
    QToolButton *cmdFirst{}, *cmdPrevious{}, *cmdNext{}, *cmdLast{}, *cmdPrint{};
    QLabel *lblPage{};
    QComboBox *cboZoom{};
    QScrollArea* m_scroll = nullptr;
    PageView* m_view = nullptr;
    QWidget* m_toolBar = nullptr;
    std::function<void()> m_printHandler;
};

// A window holding a viewer, for a quick look at a report before the full preview window.
class ReportPreview : public QDialog {
    Q_OBJECT

public:
    explicit ReportPreview(QWidget* parent = nullptr);
    ReportViewer& viewer() { return *m_viewer; }

private:
    ReportViewer* m_viewer = nullptr;
};

} // namespace reports
