// Shows the report catalogue, the preview of the tabular checklist and the text export options on
// a generated wedding and saves a picture of each into the folder given, with the first page of
// the party statistics as printed.
// Run under Xvfb: reports_screenshots <folder>
#include "guests/GeneratedWedding.h"
#include "platform/MainWindowHost.h"
#include "reports/ReportLoader.h"
#include "reports/frmPreview.h"
#include "reports/frmReports.h"
#include "reports/frmTextExportOptions.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QTableWidget>
#include <QTimer>

namespace {

// The main window's values the catalogue reads.
class Host final : public platform::MainWindowHost {
public:
    // Set to the generated wedding's id before the host is installed; until then EventID answers
    // 0.
    qint64 eventId = 0;
    // Each override returns a fixed value or nothing, and each setter or action does nothing, so
    // the reports can read the host but never change it; the event type is always 1.
    qint64 EventTypeID() const override { return 1; }
    qint64 EventID() const override { return eventId; }
    QString EventName() const override { return QStringLiteral("Smith - Jones"); }
    QString CurrentParty() const override { return {}; }
    void setCurrentParty(const QString&) override {}
    QString DateFormat() const override { return QStringLiteral("MM/dd/yyyy"); }
    QString TimeFormat() const override { return QStringLiteral("h:nn AP"); }
    QString GridTimeFormat() const override { return {}; }
    QString HelpFileName() const override { return {}; }
    QString DBName() const override { return {}; }
    void DisplayBanner(int) override {}
    void ChangeEventName() override {}
    void EnableTool(const QString&) override {}
    void DisableTool(const QString&) override {}
    void ClickSlider(const QString&) override {}
};

// Runs a local event loop for ms milliseconds so that queued layouts, paints and slots run before
// a picture is grabbed; the timer's context is the loop, so it quits that loop and no other.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Set before any window is built, so the numbers and dates the windows format come out in US
    // English whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Checked after QApplication is made; with no folder, or with more than one argument, the
    // program stops with exit code 2 and writes nothing.
    if (argc != 2) {
        qWarning("usage: reports_screenshots <folder>");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    GeneratedWedding wedding(60);
    {
        CDBConnection db;
        // QString::arg fills every %1 with the wedding's id, so both checklists belong to that
        // event; 901 gets five items and 902 one, with Done given as -1 or 0.
        const DbResult added = db.execScript(QStringLiteral(
            "INSERT INTO CheckLists (CheckListID, EventID, CheckListName) VALUES (901, %1, 'Ceremony'), (902, %1, 'Reception');"
            "INSERT INTO CheckListItems (CheckListID, Item, \"Date\", \"Time\", AssignedTo, Done) VALUES "
            "(901, 'Book the church', '2027-01-10', '10:00:00', 'Bride', -1),"
            "(901, 'Meet the officiant', '2027-02-14', '18:30:00', 'Bride and Groom', -1),"
            "(901, 'Order the flowers', '2027-03-01', NULL, 'Mother of the bride', 0),"
            "(901, 'Choose the readings', '2027-03-20', NULL, 'Groom', 0),"
            "(901, 'Rehearsal', '2027-06-11', '17:00:00', 'Everyone', 0),"
            "(902, 'Taste the menu', '2027-02-02', '12:00:00', 'Bride and Groom', -1)").arg(wedding.eventId));
        // A failed script aborts the program with the script's own message rather than picturing
        // an empty checklist.
        if (!added)
            qFatal("%s", qPrintable(added.message()));
    }
    // The party whose statistics are drawn: the one with the most invitations.
    const QString partyName = CDBConnection().value(QStringLiteral(
        "SELECT PartyName FROM Parties INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID "
        "GROUP BY Parties.PartyID ORDER BY Count(1) DESC, Parties.PartyID LIMIT 1")).toString();
    // The host must be installed before the reports window is built and loaded, because the
    // catalogue reads the event through it.
    Host host;
    host.eventId = wedding.eventId;
    platform::setMainWindow(&host);

    frmReports window;
    window.resize(1024, 720);
    window.show();
    window.Load();
    auto* list = window.findChild<QTableWidget*>(QStringLiteral("vsfReports"));
    // The loop does not stop at a match, so the last row whose name column (column 1) matches is
    // selected; with no match the current row stays as it was.
    for (int row = 0; row < list->rowCount(); ++row)
        if (list->item(row, 1)->text() == QLatin1String("Checklist - Tabular"))
            list->setCurrentCell(row, 1);
    auto* checklist = window.findChild<QComboBox*>(QStringLiteral("cboParam(0)"));
    // findText answers -1 when no checklist is named Ceremony, which leaves the box with no
    // selection.
    checklist->setCurrentIndex(checklist->findText(QStringLiteral("Ceremony")));
    // setCurrentIndex does not emit activated, which Qt raises only for a user's choice, so the
    // signal is emitted by hand to run the window's own handler for the chosen checklist.
    emit checklist->activated(checklist->currentIndex());
    settle(500);
    window.grab().save(folder.filePath(QStringLiteral("reports-window-1024x720.png")));

    // Each setPreviewShow replaces the callback that PreviewReport hands its preview to; this one
    // shows the preview at the window's size and grabs it once it has settled.
    frmReports::setPreviewShow([&](frmPreview& preview) {
        preview.resize(1024, 720);
        preview.show();
        settle(500);
        preview.grab().save(folder.filePath(QStringLiteral("report-preview-1024x720.png")));
    });
    window.PreviewReport();

    // The first page of a catalogue report, as printed, for the first party.
    const auto printFirstPage = [&](const char* entry, const char* file) {
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->item(row, 1)->text() == QLatin1String(entry))
                list->setCurrentCell(row, 1);
        auto* party = window.findChild<QComboBox*>(QStringLiteral("cboParam(0)"));
        party->setCurrentIndex(party->findText(partyName));
        emit party->activated(party->currentIndex());
        frmReports::setPreviewShow([&](frmPreview& preview) {
            QObject& report = *preview.report();
            // Page sizes are in points, 72 to the inch, so the image is the page at 110 dots per
            // inch: a 612 by 792 point page gives 935 by 1210 pixels.
            constexpr double Dpi = 110;
            const QSizeF points = reports::pageSizePoints(report, 0);
            QImage page((points * Dpi / 72).toSize(), QImage::Format_RGB32);
            // A Format_RGB32 image starts with undefined pixels, so the page is filled white
            // before the report draws on it.
            page.fill(Qt::white);
            QPainter painter(&page);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            // Scaling by 110/72 lets paintPage draw in points while the painter lands on pixels.
            painter.scale(Dpi / 72, Dpi / 72);
            reports::paintPage(report, painter, 0);
            // The painter is ended before the save so that the image is no longer being painted
            // on.
            painter.end();
            page.save(folder.filePath(QString::fromLatin1(file)));
        });
        window.PreviewReport();
    };
    printFirstPage("Party Statistics", "party-statistics.png");
    // The second report goes through the same steps, so its first parameter box is also set to the
    // busiest party.
    printFirstPage("Table Assignments By Table", "table-assignments.png");

    frmTextExportOptions options;
    // The fields are filled before the dialog is shown, so the picture holds a file name and a
    // delimiter.
    options.findChild<QLineEdit*>(QStringLiteral("txtFileName"))->setText(QStringLiteral("/home/anna/wedding/checklist.txt"));
    options.findChild<QLineEdit*>(QStringLiteral("txtFieldDelimiter"))->setText(QStringLiteral(" | "));
    options.show();
    settle(300);
    options.grab().save(folder.filePath(QStringLiteral("text-export-options.png")));
    // The host is uninstalled before it goes out of scope at the end of main.
    platform::setMainWindow(nullptr);
    return 0;
}
