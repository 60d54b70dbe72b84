// Printing to a real print queue: a CUPS scheduler of the test's own, on a private socket and spool
// folder, with a PDF queue that writes each job to a file. The queue repeats pages for a copy count
// it is handed, so the file shows who made the copies.
#include "platform/DialogSeam.h"
#include "platform/PageSinkRecording.h"
#include "platform/PrinterSeam.h"
#include "platform/PrinterSeamSystem.h"
#include "stationery/DocumentPrintJob.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <cups/cups.h>
#include <algorithm>
#include <map>
#include <gtest/gtest.h>

namespace {

const QString Queue = QStringLiteral("OrvelleTestQueue");

QString run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment, bool* ok = nullptr)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    const bool done = process.waitForFinished(30000);
    if (ok)
        *ok = done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// The dialog seam's print dialog answered as a user fills it in: the queue, the copies and collation.
class QueueDialogs : public platform::ScriptedDialogs {
public:
    int copies = 1;
    bool collate = true;

    bool print(QWidget*, QPrinter& printer) override
    {
        printer.setPrinterName(Queue);
        printer.setCopyCount(copies);
        printer.setCollateCopies(collate);
        return true;
    }
};

class PrintQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
        if (cupsd.isEmpty())
            GTEST_SKIP() << "cupsd is not installed (Debian package cups)";
        ASSERT_TRUE(m_dir.isValid());
        // The scheduler runs its filters as the print system's own user, which writes the spool and the output.
        for (const char* folder : {"spool", "spool/tmp", "cache", "state", "log", "out"})
            ASSERT_TRUE(QDir(m_dir.path()).mkpath(QLatin1String(folder)));
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                                QFileDevice::ExeGroup);
        for (const char* folder : {"spool", "spool/tmp", "cache", "state", "log", "out"})
            QFile::setPermissions(m_dir.filePath(QLatin1String(folder)), QFileDevice::Permissions(0x7777));
        m_socket = m_dir.filePath(QStringLiteral("cups.sock"));
        write(QStringLiteral("cupsd.conf"),
              QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\n<Location />\n  Order allow,deny\n  Allow all\n"
                             "</Location>\n")
                  .arg(m_socket));
        const QString d = m_dir.path();
        write(QStringLiteral("cups-files.conf"),
              QStringLiteral("FileDevice Yes\nServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                             "StateDir %1/state\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                             "PageLog %1/log/page_log\nUser lp\nGroup lp\n")
                  .arg(d));
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("CUPS_SERVER"), m_socket);
        m_scheduler.setProcessEnvironment(m_environment);
        m_scheduler.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), m_dir.filePath(QStringLiteral("cupsd.conf")),
                                  QStringLiteral("-s"), m_dir.filePath(QStringLiteral("cups-files.conf"))});
        bool running = false;
        for (int i = 0; i < 50 && !running && m_scheduler.state() != QProcess::NotRunning; ++i) {
            QTest::qWait(200);
            running = run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, m_environment).contains(QLatin1String("is running"));
        }
        if (!running)
            GTEST_SKIP() << "cupsd could not start here: " << readLog().toStdString();
        // The PDF printer's description with two trays added, so that a job can name the one it takes.
        QFile generic(QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd"));
        if (!generic.open(QIODevice::ReadOnly))
            GTEST_SKIP() << "the PDF printer's description is not installed (Debian package cups-filters)";
        write(QStringLiteral("trays.ppd"), QString::fromUtf8(generic.readAll()) + QStringLiteral(
                                                                                    "\n*OpenUI *InputSlot/Media Source: PickOne\n"
                                                                                    "*OrderDependency: 20 AnySetup *InputSlot\n"
                                                                                    "*DefaultInputSlot: Upper\n"
                                                                                    "*InputSlot Upper/Upper Tray: \"\"\n"
                                                                                    "*InputSlot Lower/Lower Tray: \"\"\n"
                                                                                    "*CloseUI: *InputSlot\n"
                                                                                    "*VariablePaperSize: True\n"
                                                                                    "*MaxMediaWidth: \"1224\"\n"
                                                                                    "*MaxMediaHeight: \"1584\"\n"
                                                                                    "*HWMargins: 0 0 0 0\n"
                                                                                    "*CustomPageSize True: \"pop pop pop pop pop\"\n"
                                                                                    "*ParamCustomPageSize Width: 1 points 36 1224\n"
                                                                                    "*ParamCustomPageSize Height: 2 points 36 1584\n"
                                                                                    "*ParamCustomPageSize WidthOffset: 3 points 0 0\n"
                                                                                    "*ParamCustomPageSize HeightOffset: 4 points 0 0\n"
                                                                                    "*ParamCustomPageSize Orientation: 5 int 0 3\n"));
        bool added = false;
        const QString said = run(QStringLiteral("lpadmin"),
                                 {QStringLiteral("-p"), Queue, QStringLiteral("-E"), QStringLiteral("-v"),
                                  QStringLiteral("file://%1").arg(output()), QStringLiteral("-P"),
                                  m_dir.filePath(QStringLiteral("trays.ppd"))},
                                 m_environment, &added);
        ASSERT_TRUE(added) << said.toStdString();
        // Qt's print support and the print system's library ask the scheduler named here; the
        // library keeps the first server it was given until it is told another.
        qputenv("CUPS_SERVER", m_socket.toUtf8());
        cupsSetServer(m_socket.toUtf8().constData());
    }

    void TearDown() override
    {
        if (m_scheduler.state() != QProcess::NotRunning) {
            m_scheduler.terminate();
            if (!m_scheduler.waitForFinished(10000))
                m_scheduler.kill();
        }
        qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }

    void write(const QString& name, const QString& text)
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    QString output() const { return m_dir.filePath(QStringLiteral("out/job.pdf")); }
    QString readLog() const
    {
        QFile log(m_dir.filePath(QStringLiteral("log/error_log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    // Waits until the queue holds no job, then reads the page numbers of the sheets the queue wrote.
    std::vector<int> sheetsWritten()
    {
        for (int i = 0; i < 150; ++i) {
            if (run(QStringLiteral("lpstat"), {QStringLiteral("-o"), Queue}, m_environment).trimmed().isEmpty() &&
                QFile::exists(output()))
                break;
            QTest::qWait(200);
        }
        std::vector<int> sheets;
        const QString text = run(QStringLiteral("pdftotext"), {output(), QStringLiteral("-")}, m_environment);
        for (const QString& page : text.split(QLatin1Char('\f'), Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch number = QRegularExpression(QStringLiteral("Page (\\d+)")).match(page);
            if (number.hasMatch())
                sheets.push_back(number.captured(1).toInt());
        }
        m_firstSheetSize = firstSheetSize();
        QFile::remove(output());
        return sheets;
    }

    // The attributes the queue keeps for its last job, each as text (several values joined by
    // commas), read once the job is done.
    std::map<QString, QString> lastJobAttributes()
    {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, Queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        int last = 0;
        for (int i = 0; i < count; ++i)
            last = std::max(last, jobs[i].id);
        cupsFreeJobs(count, jobs);
        std::map<QString, QString> found;
        if (last == 0)
            return found;
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     QStringLiteral("ipp://localhost/printers/%1").arg(Queue).toUtf8().constData());
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", last);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
        ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
        for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute; attribute = ippNextAttribute(response)) {
            if (!ippGetName(attribute))
                continue;
            char text[1024];
            ippAttributeString(attribute, text, sizeof text);
            found[QString::fromUtf8(ippGetName(attribute))] = QString::fromUtf8(text);
        }
        ippDelete(response);
        return found;
    }
    // The size of the first sheet the queue wrote, in points, as pdfinfo gives it ("612 x 792").
    QString firstSheetSize()
    {
        const QString info = run(QStringLiteral("pdfinfo"), {output()}, m_environment);
        const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+) pts")).match(info);
        return size.hasMatch() ? size.captured(1) : info;
    }

    QTemporaryDir m_dir;
    QString m_firstSheetSize;
    QString m_socket;
    QProcessEnvironment m_environment;
    QProcess m_scheduler;
};

// Three pages twice: the job draws the copies in the order chosen and hands the queue one copy, so
// the queue writes six sheets, collated or page by page, never twelve.
TEST_F(PrintQueueTest, CopiesReachTheQueueOnceInTheOrderChosen)
{
    struct Case {
        const char* name;
        bool collate;
        std::vector<int> sheets;
    };
    const Case cases[] = {
        {"collated", true, {1, 2, 3, 1, 2, 3}},
        {"page by page", false, {1, 1, 2, 2, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QueueDialogs dialogs;
        dialogs.copies = 2;
        dialogs.collate = c.collate;
        std::unique_ptr<QTextDocument> document = pagesinktest::pagedDocument(3);
        stationery::printDocument(nullptr, *document, 1, 0, {}, {});
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        EXPECT_EQ(sheetsWritten(), c.sheets) << readLog().toStdString();
    }
}

// A page size and a bin chosen in page setup reach the queue: the job names the piece's paper and
// the tray page setup listed under the bin's code, and the queue writes sheets of that size (a size
// of the piece's own on a queue that takes such sizes). With no bin the printer chooses its own.
TEST_F(PrintQueueTest, ThePiecesPaperAndBinReachTheQueue)
{
    // The bins page setup lists for the queue, with the codes a piece keeps.
    platform::useSystemPrinters();
    const platform::PrinterAnswer<std::vector<platform::PrinterChoice>> bins = platform::printers().paperBins(Queue);
    ASSERT_FALSE(bins.fault);
    ASSERT_EQ(bins.value.size(), 2u);
    EXPECT_EQ(bins.value[0].code, 1);
    EXPECT_EQ(bins.value[1].code, 2);

    struct Case {
        const char* name;
        QSizeF page;
        qint32 bin;
        const char* media;
        const char* source; // empty: none named
        const char* sheet;
    };
    const Case cases[] = {
        {"Letter from the lower tray", QSizeF(612, 792), 2, "Letter", "bottom", "612 x 792"},
        {"A5 from the upper tray", QSizeF(420, 595), 1, "A5", "top", "420 x 595"},
        {"a size of its own", QSizeF(360, 504), 2, "Custom.360x504", "bottom", "360 x 504"},
        {"no bin chosen", QSizeF(612, 792), 0, "Letter", "", "612 x 792"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QueueDialogs dialogs;
        std::unique_ptr<QTextDocument> document = pagesinktest::pagedDocument(1);
        document->setPageSize(c.page);
        stationery::printDocument(nullptr, *document, 1, c.bin, {}, {});
        EXPECT_EQ(sheetsWritten(), std::vector<int>{1}) << readLog().toStdString();
        EXPECT_EQ(m_firstSheetSize, QLatin1String(c.sheet));
        std::map<QString, QString> job = lastJobAttributes();
        EXPECT_EQ(job[QStringLiteral("media")], QLatin1String(c.media));
        EXPECT_EQ(job[QStringLiteral("media-source")], QLatin1String(c.source));
    }
    platform::setPrinters(nullptr);
}

} // namespace
