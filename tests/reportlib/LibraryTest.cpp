/*
 * Exercises the report library loaded at run time and the report viewer built on it.
 * ReportLibrary::instance().newFactory hands out a factory, reports::getNewReport makes reports
 * from it by exact name, and properties are set by name before runReport, pageCount and writePdf
 * are used. Each test builds its rows in a ChecklistFixture and reads the printed words back with
 * pdftext. The viewer tests give an unrun report to setReport and drive the viewer through its
 * named child controls: paging, zoom, printing through platform::ScriptedDialogs, and a report
 * whose run fails.
 */
#include "platform/DialogSeam.h"
#include "reportlib/ChecklistFixture.h"
#include "reportlib/PdfText.h"
#include "reportlib/ReportContract.h"
#include "reports/ReportLoader.h"
#include "reports/ReportViewer.h"
#include "support/WindowControls.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// The library as the program uses it: loaded at run time, reached only by names.
std::unique_ptr<QObject> newChecklist(const ChecklistFixture& fixture, QString* error = nullptr)
{
    // On failure the factory is null and `error` carries the reason, so callers can report why the
    // library did not load.
    auto factory = reports::ReportLibrary::instance().newFactory(error);
    if (!factory)
        return nullptr;
    auto report = reports::getNewReport(*factory, QStringLiteral("Checklist - Tabular"));
    if (report) {
        // Both properties are set before returning, so every caller gets a report that is ready to
        // run against the fixture's database.
        EXPECT_EQ(reports::setReportProperty(report.get(), "ConnectionString", fixture.connectionString()), QString());
        EXPECT_EQ(reports::setReportProperty(report.get(), "ReportName", QStringLiteral("Checklist - Tabular")), QString());
    }
    return report;
}

// A print dialog that picks a PDF file as the printer.
class PrintToFile : public platform::ScriptedDialogs {
public:
    explicit PrintToFile(QString path) : m_path(std::move(path)) {}
    bool print(QWidget* parent, QPrinter& printer) override
    {
        // The base call is kept so that printRequests still counts this request. The printer is
        // then pointed at a PDF file, and returning true has the dialog accepted.
        ScriptedDialogs::print(parent, printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_path);
        return true;
    }

private:
    QString m_path;
};

template <class T> T* child(QWidget& parent, const char* name)
{
    return testsupport::control<T>(parent, QLatin1String(name));
}

} // namespace

TEST(ReportLibrary, isLoadedAtRunTimeAndMakesReportsByName)
{
    ChecklistFixture fixture;
    const qint64 list = fixture.addChecklist("Before");
    fixture.addTask(list, "Book the band", "2027-03-02", "14:30:00", "Groom");

    QString error;
    auto factory = reports::ReportLibrary::instance().newFactory(&error);
    ASSERT_NE(factory, nullptr) << qPrintable(error);
    // The factory's own object name must be "Report", and it takes the connection string just as a
    // report does.
    EXPECT_EQ(factory->objectName(), "Report");
    EXPECT_EQ(reports::setReportProperty(factory.get(), "ConnectionString", fixture.connectionString()), QString());

    auto report = reports::getNewReport(*factory, "Checklist - Tabular");
    ASSERT_NE(report, nullptr);
    auto other = reports::getNewReport(*factory, "Checklist - Tabular");
    // Each call makes a separate report object, not a shared one.
    EXPECT_NE(report.get(), other.get());
    // Names must match exactly: a trailing blank or a report the library does not list gives null.
    EXPECT_EQ(reports::getNewReport(*factory, "Checklist - Tabular "), nullptr);
    EXPECT_EQ(reports::getNewReport(*factory, "Checklist - Calendar"), nullptr);

    // Property names match regardless of case, while an unknown name returns a non-empty error
    // text.
    EXPECT_EQ(reports::setReportProperty(report.get(), "connectionstring", fixture.connectionString()), QString());
    EXPECT_EQ(reports::setReportProperty(report.get(), "SQLWhere",
                                         reportlib::contract::criteriaValue({{"CheckLists.CheckListID =", list}})),
              QString());
    EXPECT_NE(reports::setReportProperty(report.get(), "NoSuchSetting", 1), QString());
    EXPECT_FALSE(reports::hasRun(*report));
    ASSERT_EQ(reports::runReport(*report), QString());
    EXPECT_TRUE(reports::hasRun(*report));
    EXPECT_EQ(reports::pageCount(*report), 1);
    // 612 by 792 points is an 8.5 by 11 inch page at 72 points per inch.
    EXPECT_EQ(reports::pageSizePoints(*report, 0), QSizeF(612, 792));

    QTemporaryDir dir;
    const QString pdf = dir.filePath("library.pdf");
    ASSERT_EQ(reports::writePdf(*report, pdf), QString());
    EXPECT_TRUE(pdftext::layoutText(pdf).contains("Book the band"));
}

TEST(ReportLibrary, aMissingReportIsAnErrorWhenItsPropertiesAreSet)
{
    EXPECT_EQ(reports::setReportProperty(nullptr, "EventID", 1), QStringLiteral("There is no report to set \"EventID\" on."));
}

TEST(ReportViewer, runsAnUnrunReportAndPagesThroughIt)
{
    ChecklistFixture fixture;
    fixture.addTasks(fixture.addChecklist("All"), 100);
    auto report = newChecklist(fixture);
    ASSERT_NE(report, nullptr);

    reports::ReportPreview preview;
    reports::ReportViewer& viewer = preview.viewer();
    ASSERT_EQ(viewer.setReport(report.get()), QString());
    preview.show();

    auto* page = child<QLabel>(viewer, "lblPage");
    auto* next = child<QToolButton>(viewer, "cmdNext");
    auto* previous = child<QToolButton>(viewer, "cmdPrevious");
    auto* last = child<QToolButton>(viewer, "cmdLast");
    auto* first = child<QToolButton>(viewer, "cmdFirst");
    // The hundred tasks fill three pages, and setReport has already run the report, so paging
    // works at once.
    EXPECT_EQ(page->text(), "Page 1 of 3");
    EXPECT_FALSE(previous->isEnabled());
    next->click();
    EXPECT_EQ(page->text(), "Page 2 of 3");
    last->click();
    EXPECT_EQ(page->text(), "Page 3 of 3");
    EXPECT_FALSE(next->isEnabled());
    first->click();
    EXPECT_EQ(page->text(), "Page 1 of 3");
    EXPECT_EQ(viewer.zoom(), 75);

    // The page is drawn at its size on paper times the zoom.
    QWidget* view = viewer.findChild<QWidget*>("pageView");
    ASSERT_NE(view, nullptr);
    const double dpi = view->logicalDpiX();
    // At 96 dpi and the default zoom of 75, the width is 8.5 * 96 * 0.75 = 612 pixels, with 1
    // pixel of slack for rounding.
    EXPECT_NEAR(view->width(), 8.5 * dpi * 0.75, 1.0);
    auto* zoom = child<QComboBox>(viewer, "cboZoom");
    zoom->setCurrentIndex(zoom->findData(150));
    // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so the
    // signal is emitted by hand to reach the viewer.
    emit zoom->activated(zoom->currentIndex());
    EXPECT_EQ(viewer.zoom(), 150);
    EXPECT_NEAR(view->width(), 8.5 * dpi * 1.5, 1.0);
    const QImage shot = view->grab().toImage();
    EXPECT_FALSE(shot.isNull());
}

TEST(ReportViewer, printsThroughThePrintDialog)
{
    ChecklistFixture fixture;
    const qint64 list = fixture.addChecklist("Before");
    fixture.addTask(list, "Order flowers", "2027-03-03", "", "Bride");
    auto report = newChecklist(fixture);
    ASSERT_NE(report, nullptr);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("printed.pdf");

    reports::ReportViewer viewer;
    ASSERT_EQ(viewer.setReport(report.get()), QString());
    {
        // Made inside this block, so it is destroyed before PrintToFile is made. As the
        // assertion's message says, its print dialog counts as cancelled.
        platform::ScriptedDialogs cancelled;
        child<QToolButton>(viewer, "cmdPrint")->click();
        EXPECT_EQ(cancelled.printRequests, 1);
        EXPECT_FALSE(QFile::exists(pdf)) << "a cancelled print dialog prints nothing";
    }
    PrintToFile dialogs(pdf);
    child<QToolButton>(viewer, "cmdPrint")->click();
    EXPECT_EQ(dialogs.printRequests, 1);
    // The stored date "2027-03-03" prints as 3/3/2027, and the empty time leaves only blanks
    // between the item and the person.
    EXPECT_TRUE(pdftext::lineWith(pdftext::layoutText(pdf), "Order flowers").contains(QRegularExpression("Order flowers +3/3/2027 +Bride")));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(ReportViewer, aFailingReportShowsNoPages)
{
    ChecklistFixture fixture;
    auto report = newChecklist(fixture);
    ASSERT_NE(report, nullptr);
    // Setting the condition as raw SQL text succeeds here, and the refusal only comes when the
    // report runs.
    ASSERT_EQ(reports::setReportProperty(report.get(), "SQLWhere", QStringLiteral(" Where 1=1")), QString());
    reports::ReportViewer viewer;
    // setReport returns the run's error text, and the viewer is then left with no pages and
    // printing disabled.
    EXPECT_EQ(viewer.setReport(report.get()), QStringLiteral("Report conditions must be given as fields and values, not as SQL text."));
    EXPECT_EQ(viewer.pageCount(), 0);
    EXPECT_EQ(child<QLabel>(viewer, "lblPage")->text(), "No pages");
    EXPECT_FALSE(child<QToolButton>(viewer, "cmdPrint")->isEnabled());
}
