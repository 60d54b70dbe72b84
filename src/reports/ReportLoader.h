#pragma once
#include "platform/PageSink.h"

#include <QLibrary>
#include <QMarginsF>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;
class QPrinter;

// The program's side of the report library: loading OrvReports at run time, making reports by
// name, setting their properties and running them, all through the names the library publishes.
namespace reports {

class ReportLibrary {
public:
    // The library the program uses, loaded on first use.
    static ReportLibrary& instance();

    // Where the library is looked for, in order: beside the program, then the build's library folder.
    static QStringList candidates();

    // A new factory object `Report` (owned by the caller), or nullptr with the reason in `error`.
    std::unique_ptr<QObject> newFactory(QString* error);
    // The file that was loaded, once loaded.
    QString fileName() const { return m_library.fileName(); }

private:
    bool load(QString* error);

    QLibrary m_library;
    void* m_newFactory = nullptr;
};

// A new report of the named layout made by `factory`, or nullptr when the factory knows no such name.
std::unique_ptr<QObject> getNewReport(QObject& factory, const QString& name);
// Sets a report property by name (letter case aside); an unknown name or a missing report is an
// error. Returns the failure's description, or an empty text.
QString setReportProperty(QObject* report, const QString& name, const QVariant& value);
// Runs the report; returns the failure's description, or an empty text.
QString runReport(QObject& report);
bool hasRun(QObject& report);
// Whether the user, asked during the last run, chose not to go on: nothing is to be shown.
bool declined(QObject& report);
// Whether the user, asked during the last run about text cut at the page's edge, chose to print anyway.
bool edgeLossAccepted(QObject& report);
int pageCount(QObject& report);
QSizeF pageSizePoints(QObject& report, int page);
// The report's own page margins in points; none where the report has no page of its own.
std::optional<QMarginsF> pageMarginsPoints(QObject& report);
void paintPage(QObject& report, QPainter& painter, int page);
QString writePdf(QObject& report, const QString& path);
// Halts a running report; the pages made so far stay.
void stopReport(QObject& report);
// The table of contents: entries whose backslashes separate levels, with their page (from 0).
// Empty when the report keeps none or offers none by name.
std::vector<std::pair<QString, int>> tableOfContents(QObject& report);

// A report's pages as a print job draws them, one after another in points.
class ReportPages final : public platform::PageSource {
public:
    explicit ReportPages(QObject& report) : m_report(report) {}
    int pageCount() const override { return reports::pageCount(m_report); }
    // A report's pages are all of one size.
    QSizeF pageSize() const override { return pageSizePoints(m_report, 0); }
    void drawPage(QPainter& painter, int index) override { paintPage(m_report, painter, index); }
    // The lines of the report's printed text items that leave the sheet, where the report lists its items.
    std::vector<platform::PrintedLine> linesOutside(int index, const QRectF& sheet) override;

private:
    QObject& m_report;
};

} // namespace reports
