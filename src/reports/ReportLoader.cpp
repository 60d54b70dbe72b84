#include "reports/ReportLoader.h"
#include "reports/ReportsText.h"

#include "platform/DialogSeam.h"
#include "platform/PageFit.h"
#include "reportlib/ReportContract.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QSizeF>
#include <algorithm>
#include <optional>

namespace reports {
namespace {

platform::DialogSeam& programDialogs() { return platform::dialogs(); }

} // namespace

ReportLibrary& ReportLibrary::instance()
{
    static ReportLibrary library;
    return library;
}

QStringList ReportLibrary::candidates()
{
    const QString file = QStringLiteral(ORV_REPORTS_FILE);
    return {QDir(QCoreApplication::applicationDirPath()).filePath(file), QDir(QStringLiteral(ORV_BUILD_LIB_DIR)).filePath(file)};
}

bool ReportLibrary::load(QString* error)
{
    if (m_newFactory)
        return true;
    QString reason;
    for (const QString& candidate : candidates()) {
        if (!QFileInfo::exists(candidate))
            continue;
        m_library.setFileName(candidate);
        if (!m_library.load()) {
            reason = m_library.errorString();
            continue;
        }
        m_newFactory = reinterpret_cast<void*>(m_library.resolve(reportlib::contract::NewFactorySymbol));
        if (m_newFactory)
            return true;
        reason = reportsText("The library %1 holds no report factory.").arg(candidate);
        m_library.unload();
    }
    if (error) {
        if (reason.isEmpty())
            reason = reportsText("It was not found beside the program.");
        *error = reportsText("The report library OrvReports could not be loaded. %1").arg(reason);
    }
    return false;
}

std::unique_ptr<QObject> ReportLibrary::newFactory(QString* error)
{
    if (!load(error))
        return nullptr;
    auto make = reinterpret_cast<reportlib::contract::NewFactoryFunction>(m_newFactory);
    return std::unique_ptr<QObject>(make(&programDialogs));
}

std::unique_ptr<QObject> getNewReport(QObject& factory, const QString& name)
{
    QObject* report = nullptr;
    QMetaObject::invokeMethod(&factory, "GetNewReport", Qt::DirectConnection, Q_RETURN_ARG(QObject*, report), Q_ARG(QString, name));
    return std::unique_ptr<QObject>(report);
}

QString setReportProperty(QObject* report, const QString& name, const QVariant& value)
{
    return reportlib::contract::setPropertyByName(report, name, value);
}

QString runReport(QObject& report)
{
    QString error;
    if (!QMetaObject::invokeMethod(&report, "Run", Qt::DirectConnection, Q_RETURN_ARG(QString, error)))
        return reportsText("The object %1 is not a report.").arg(report.objectName());
    return error;
}

bool hasRun(QObject& report)
{
    bool run = false;
    QMetaObject::invokeMethod(&report, "hasRun", Qt::DirectConnection, Q_RETURN_ARG(bool, run));
    return run;
}

bool declined(QObject& report)
{
    bool declined = false;
    if (report.metaObject()->indexOfMethod("declined()") >= 0)
        QMetaObject::invokeMethod(&report, "declined", Qt::DirectConnection, Q_RETURN_ARG(bool, declined));
    return declined;
}

bool edgeLossAccepted(QObject& report)
{
    bool accepted = false;
    if (report.metaObject()->indexOfMethod("edgeLossAccepted()") >= 0)
        QMetaObject::invokeMethod(&report, "edgeLossAccepted", Qt::DirectConnection, Q_RETURN_ARG(bool, accepted));
    return accepted;
}

int pageCount(QObject& report)
{
    int count = 0;
    QMetaObject::invokeMethod(&report, "pageCount", Qt::DirectConnection, Q_RETURN_ARG(int, count));
    return count;
}

std::optional<QMarginsF> pageMarginsPoints(QObject& report)
{
    QMarginsF margins;
    if (report.metaObject()->indexOfMethod("pageMarginsPoints()") < 0
        || !QMetaObject::invokeMethod(&report, "pageMarginsPoints", Qt::DirectConnection, Q_RETURN_ARG(QMarginsF, margins)))
        return std::nullopt;
    return margins;
}

QSizeF pageSizePoints(QObject& report, int page)
{
    QSizeF size;
    QMetaObject::invokeMethod(&report, "pageSizePoints", Qt::DirectConnection, Q_RETURN_ARG(QSizeF, size), Q_ARG(int, page));
    return size;
}

void paintPage(QObject& report, QPainter& painter, int page)
{
    QMetaObject::invokeMethod(&report, "paintPage", Qt::DirectConnection, Q_ARG(QPainter*, &painter), Q_ARG(int, page));
}

QString writePdf(QObject& report, const QString& path)
{
    QString error;
    QMetaObject::invokeMethod(&report, "writePdf", Qt::DirectConnection, Q_RETURN_ARG(QString, error), Q_ARG(QString, path));
    return error;
}

std::vector<platform::PrintedLine> ReportPages::linesOutside(int index, const QRectF& sheet)
{
    const QList<reportlib::contract::PrintedItem> items = reportlib::contract::pageItemsOf(&m_report, index);
    const auto isText = [](const reportlib::contract::PrintedItem& item) {
        return item.kind == reportlib::contract::PrintedItem::Kind::Text && !item.text.trimmed().isEmpty();
    };
    // The page is drawn for its runs only once a box leaves the sheet.
    if (std::none_of(items.begin(), items.end(), [&](const reportlib::contract::PrintedItem& item) {
            return isText(item) && !sheet.contains(QRectF(item.left, item.top, item.width, item.height));
        }))
        return {};
    // A text's box may reach past the sheet where its words do not (a title centred in a box as wide
    // as a landscape page): a text is cut where a run of its glyphs passes the sheet's edge. Each run
    // belongs to the text box that holds it, whole where one does (a box for "of" may reach over the
    // count beside it), the smallest first; each line a text prints is a text of its own, read on with
    // its neighbours only where they print as one line of words.
    std::vector<std::vector<platform::PlacedText>> runsOf(size_t(items.size()));
    // A run no text box holds (a line its text's measure fell short of) is printed all the
    // same: each such run is a text of its own, read on with its neighbours.
    std::vector<platform::PlacedText> loose;
    for (const platform::TextRun& run : platform::drawnTextRuns(*this, index)) {
        qsizetype owner = -1;
        std::pair<bool, double> best;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const reportlib::contract::PrintedItem& item = items[i];
            const QRectF box = platform::withinAllowance(QRectF(item.left, item.top, item.width, item.height));
            if (!isText(item) || !box.contains(run.ink.center()))
                continue;
            // Holding the run whole counts first, then a smaller box.
            const std::pair<bool, double> fit{!box.contains(run.ink), item.width * item.height};
            if (owner < 0 || fit < best) {
                owner = i;
                best = fit;
            }
        }
        (owner >= 0 ? runsOf[size_t(owner)] : loose).push_back({run.text, run.ink, !sheet.contains(run.ink), run.reading, false});
    }
    std::vector<platform::PlacedText> texts = std::move(loose);
    for (qsizetype i = 0; i < items.size(); ++i)
        for (platform::PlacedText& line : platform::linesOfText(items[i].text, items[i].pageNumber, std::move(runsOf[size_t(i)])))
            texts.push_back(std::move(line));
    return platform::cutLinesAsRead(std::move(texts));
}

void stopReport(QObject& report) { QMetaObject::invokeMethod(&report, "Stop", Qt::DirectConnection); }

std::vector<std::pair<QString, int>> tableOfContents(QObject& report)
{
    std::vector<std::pair<QString, int>> entries;
    if (report.metaObject()->indexOfMethod("contents()") < 0)
        return entries;
    for (const reportlib::contract::ContentsEntry& entry : reportlib::contract::contentsOf(&report))
        entries.emplace_back(entry.entry, entry.page);
    return entries;
}

} // namespace reports
