// Printing to a real print queue: a CUPS scheduler of the test's own, on a private socket and spool
// folder, with a PDF queue that writes each job to a file. The queue repeats pages for a copy count
// it is handed, so the file shows who made the copies.
#include "platform/DialogSeam.h"
#include "platform/PageSinkRecording.h"
#include "stationery/DocumentPrintJob.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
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
        bool added = false;
        const QString said = run(QStringLiteral("lpadmin"),
                                 {QStringLiteral("-p"), Queue, QStringLiteral("-E"), QStringLiteral("-v"),
                                  QStringLiteral("file://%1").arg(output()), QStringLiteral("-m"),
                                  QStringLiteral("lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd")},
                                 m_environment, &added);
        ASSERT_TRUE(added) << said.toStdString();
        // Qt's print support asks the scheduler named here.
        qputenv("CUPS_SERVER", m_socket.toUtf8());
    }

    void TearDown() override
    {
        if (m_scheduler.state() != QProcess::NotRunning) {
            m_scheduler.terminate();
            if (!m_scheduler.waitForFinished(10000))
                m_scheduler.kill();
        }
        qunsetenv("CUPS_SERVER");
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
        QFile::remove(output());
        return sheets;
    }

    QTemporaryDir m_dir;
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
        stationery::printDocument(nullptr, *document, 1, {}, {});
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        EXPECT_EQ(sheetsWritten(), c.sheets) << readLog().toStdString();
    }
}

} // namespace
