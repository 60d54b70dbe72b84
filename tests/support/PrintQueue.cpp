/*
 * Runs a private print scheduler (cupsd) in a temporary folder, reachable only through a socket
 * there, with one queue that writes every job as a PDF into that folder, and reads each printout
 * back: its sheets' text, sizes, turns, word boxes and pictures, and the last job's IPP
 * attributes. start sets the scheduler up and points Qt's print support and this process's print
 * library at it. sheetsWritten then waits for a job, caches what the PDF tools report about the
 * file and deletes it; sheetTexts, words, wordBox, wordsOffTheSheet and lastPaper answer from that
 * cache, so they follow a sheetsWritten call. RealPrintDialog answers Qt's real print dialog, and
 * its page properties dialog, from timers that fire inside their modal event loops; QueueDialogs
 * shows no dialog and aims the printer straight at the queue. The destructor stops the scheduler
 * and points the library back to its default.
 */
#include "support/PrintQueue.h"
#include "support/PdfPictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPointer>
#include <QRectF>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Runs `program` with `environment` for at most 30 seconds and returns its standard output
// followed by its standard error, even when it failed. `ok` is true only when the program finished
// in time, exited normally and returned 0.
QString runTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment, bool* ok = nullptr)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    const bool done = process.waitForFinished(30000);
    if (ok)
        *ok = done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    // Both streams go into one string, so a caller that reports a failure (the lpadmin step in
    // start) shows the tool's complaint as well as its output.
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// `description` with every paper's printable area (the PDF printer's own keeps 18 and 36 points
// clear) `unprintable` points in from each edge of the paper, upright as it feeds.
QString withPrintableArea(const QString& description, const QMarginsF& unprintable)
{
    // Collects each paper's size in points from its PaperDimension line, keyed by the name before
    // "/" or ":". For example, a line `*PaperDimension A4/A4: "595 842"` gives A4 as 595 by 842.
    static const QRegularExpression dimension(QStringLiteral("^\\*PaperDimension ([^/:]+)[^:]*: \"([\\d.]+) ([\\d.]+)\""),
                                              QRegularExpression::MultilineOption);
    std::map<QString, QSizeF> sizes;
    for (auto found = dimension.globalMatch(description); found.hasNext();) {
        const QRegularExpressionMatch next = found.next();
        sizes[next.captured(1)] = QSizeF(next.captured(2).toDouble(), next.captured(3).toDouble());
    }
    // This pattern is matched one line at a time. Group 1 keeps the keyword, the name and the
    // colon, so only the quoted value is rewritten; an ImageableArea whose paper has no
    // PaperDimension keeps its line as it was.
    static const QRegularExpression area(QStringLiteral("^(\\*ImageableArea ([^/:]+)[^:]*: )\"[^\"]*\""));
    QStringList lines = description.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        const QRegularExpressionMatch found = area.match(line);
        if (!found.hasMatch() || !sizes.count(found.captured(2)))
            continue;
        // Worked example: A4 at 595 by 842 with 10 points unprintable on every side becomes "10 10
        // 585 832". PPD coordinates start at the lower left, so the bottom margin is the second
        // number and the top margin is taken off the height.
        const QSizeF size = sizes[found.captured(2)];
        // Lower left, then upper right, from the paper's lower left corner.
        line = QStringLiteral("%1\"%2 %3 %4 %5\"")
                   .arg(found.captured(1))
                   .arg(unprintable.left())
                   .arg(unprintable.bottom())
                   .arg(size.width() - unprintable.right())
                   .arg(size.height() - unprintable.top());
    }
    // Splitting and joining keep every line in its order, so only the rewritten ImageableArea
    // values differ from the input.
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Named in lpadmin, lpstat, cupsreject, the job queries, the IPP printer URI and the print
// dialog's printer list, so all of them reach the same queue.
const QString PrintQueue::Name = QStringLiteral("OrvelleTestQueue");

QString PrintQueue::start(Offer offer, double unprintable)
{
    // The same margin on all four edges.
    return start(offer, QMarginsF(unprintable, unprintable, unprintable, unprintable));
}

// Returns an empty string on success, otherwise a sentence saying which step failed. The steps run
// in order: find cupsd, make the folders, write both settings files, start the scheduler and wait
// for it, write the printer description, add the queue, and point this process at the scheduler.
// The scheduler may already be running when a later step fails; the destructor stops it.
QString PrintQueue::start(Offer offer, const QMarginsF& unprintable)
{
    // Because a path is given, findExecutable searches /usr/sbin only, not PATH.
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
    if (cupsd.isEmpty())
        return QStringLiteral("cupsd is not installed (Debian package cups)");
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    // The scheduler runs its filters as the print system's own user, which writes the spool and the output.
    for (const char* folder : {"spool", "spool/tmp", "cache", "state", "log", "out"})
        if (!QDir(m_dir.path()).mkpath(QLatin1String(folder)))
            return QStringLiteral("the folder %1 cannot be made").arg(QLatin1String(folder));
    // The top folder can be read and entered by everyone, so the lp user named in cups-files.conf
    // can reach the settings. The 0x7777 flags below give read, write and execute to owner, user,
    // group and other, so lp can write into each subfolder.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                            QFileDevice::ExeGroup);
    for (const char* folder : {"spool", "spool/tmp", "cache", "state", "log", "out"})
        QFile::setPermissions(m_dir.filePath(QLatin1String(folder)), QFileDevice::Permissions(0x7777));
    // The scheduler listens on this socket path only, so it opens no network port and cannot
    // collide with a system scheduler.
    m_socket = m_dir.filePath(QStringLiteral("cups.sock"));
    if (!write(QStringLiteral("cupsd.conf"),
               QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\n<Location />\n  Order allow,deny\n  Allow all\n"
                              "</Location>\n")
                   .arg(m_socket)))
        return QStringLiteral("the scheduler's settings cannot be written");
    const QString d = m_dir.path();
    if (!write(QStringLiteral("cups-files.conf"),
               QStringLiteral("FileDevice Yes\nServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                              "StateDir %1/state\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                              "PageLog %1/log/page_log\nUser lp\nGroup lp\n")
                   .arg(d)))
        return QStringLiteral("the scheduler's files cannot be written");
    // Every tool run through runTool gets this environment, so lpstat, lpadmin, cupsreject and the
    // PDF tools talk to this scheduler and never to the system's own.
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("CUPS_SERVER"), m_socket);
    m_scheduler.setProcessEnvironment(m_environment);
    // A test program stopped short (a fatal failure, a sanitizer's report) never runs the destructor
    // that stops the scheduler: the kernel ends the scheduler as the program ends, however it ends.
    const pid_t program = ::getpid();
    // The modifier runs in the forked child before cupsd is executed. PR_SET_PDEATHSIG asks the
    // kernel to send SIGTERM when the parent ends. If the parent already ended before that call,
    // the child has a different parent by then, so it ends itself at once. The parent's pid is
    // read before the fork for this comparison.
    m_scheduler.setChildProcessModifier([program] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != program)
            ::raise(SIGTERM);
    });
    // -f keeps cupsd in the foreground so this QProcess owns it and can stop it; -c and -s name
    // the two settings files written above.
    m_scheduler.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), m_dir.filePath(QStringLiteral("cupsd.conf")),
                              QStringLiteral("-s"), m_dir.filePath(QStringLiteral("cups-files.conf"))});
    bool running = false;
    // Polls at most 50 times at 200 ms, about 10 seconds. It stops early when `lpstat -r` reports
    // that the scheduler is running, or when cupsd has exited. "is not running" does not contain
    // the text searched for.
    for (int i = 0; i < 50 && !running && m_scheduler.state() != QProcess::NotRunning; ++i) {
        QTest::qWait(200);
        running = runTool(QStringLiteral("lpstat"), {QStringLiteral("-r")}, m_environment).contains(QLatin1String("is running"));
    }
    // The scheduler's error log is put into the message, since cupsd reports its reasons there.
    if (!running)
        return QStringLiteral("cupsd could not start here: %1").arg(log());
    // The PDF printer's description with two trays added, so that a job can name the one it takes.
    QFile generic(QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd"));
    if (!generic.open(QIODevice::ReadOnly))
        return QStringLiteral("the PDF printer's description is not installed (Debian package cups-filters)");
    // Adds an InputSlot option with Upper as its default and Lower as the alternative; the tray a
    // job asked for is read back as media-source by lastPaper.
    const QString trays = QStringLiteral("*OpenUI *InputSlot/Media Source: PickOne\n"
                                         "*OrderDependency: 20 AnySetup *InputSlot\n"
                                         "*DefaultInputSlot: Upper\n"
                                         "*InputSlot Upper/Upper Tray: \"\"\n"
                                         "*InputSlot Lower/Lower Tray: \"\"\n"
                                         "*CloseUI: *InputSlot\n");
    // Offered only for Offer::AnySize. It allows custom papers from 36 up to 1224 by 1584 points
    // (17 by 22 inches). HWMargins takes left, bottom, right, top, the same unprintable margins
    // written into ImageableArea.
    const QString anySize = QStringLiteral("*VariablePaperSize: True\n"
                                           "*MaxMediaWidth: \"1224\"\n"
                                           "*MaxMediaHeight: \"1584\"\n"
                                           "*HWMargins: %1 %2 %3 %4\n"
                                           "*CustomPageSize True: \"pop pop pop pop pop\"\n"
                                           "*ParamCustomPageSize Width: 1 points 36 1224\n"
                                           "*ParamCustomPageSize Height: 2 points 36 1584\n"
                                           "*ParamCustomPageSize WidthOffset: 3 points 0 0\n"
                                           "*ParamCustomPageSize HeightOffset: 4 points 0 0\n"
                                           "*ParamCustomPageSize Orientation: 5 int 0 3\n")
                                .arg(unprintable.left())
                                .arg(unprintable.bottom())
                                .arg(unprintable.right())
                                .arg(unprintable.top());
    // A4 is the queue's own paper, where the printer description names Letter: a job that does not
    // name its paper comes out on A4.
    QString description = QString::fromUtf8(generic.readAll());
    // Lines with any keyword other than these four are kept whatever they name; only PageSize,
    // PageRegion, ImageableArea and PaperDimension entries for papers other than A4 and Letter are
    // dropped.
    if (offer == Offer::A4AndLetter) {
        // Only the A4 and Letter entries of each paper list stay, and no size of a job's own.
        QStringList kept;
        const QRegularExpression sized(QStringLiteral("^\\*(PageSize|PageRegion|ImageableArea|PaperDimension) ([^/:]+)"));
        for (const QString& line : description.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch entry = sized.match(line);
            if (!entry.hasMatch() || entry.captured(2) == QLatin1String("A4") || entry.captured(2) == QLatin1String("Letter"))
                kept << line;
        }
        description = kept.join(QLatin1Char('\n'));
    }
    // Runs after the filtering, so only the papers still listed get their printable area
    // rewritten.
    description = withPrintableArea(description, unprintable);
    // The replacement matches the exact text "*DefaultX: Letter", so a default written with other
    // spacing or another paper stays as it is.
    for (const char* keyword : {"PageSize", "PageRegion", "ImageableArea", "PaperDimension"})
        description.replace(QStringLiteral("*Default%1: Letter").arg(QLatin1String(keyword)),
                            QStringLiteral("*Default%1: A4").arg(QLatin1String(keyword)));
    // The trays, and for AnySize the custom size entries, are appended after a newline so they
    // start on lines of their own.
    if (!write(QStringLiteral("trays.ppd"),
               description + QLatin1Char('\n') + trays + (offer == Offer::AnySize ? anySize : QString())))
        return QStringLiteral("the queue's description cannot be written");
    bool added = false;
    const QString said =
        runTool(QStringLiteral("lpadmin"),
                {QStringLiteral("-p"), Name, QStringLiteral("-E"), QStringLiteral("-v"),
                 QStringLiteral("file://%1").arg(output()), QStringLiteral("-P"), m_dir.filePath(QStringLiteral("trays.ppd"))},
                m_environment, &added);
    if (!added)
        return QStringLiteral("the queue could not be added: %1").arg(said);
    // Qt's print support and the print system's library ask the scheduler named here; the
    // library keeps the first server it was given until it is told another.
    qputenv("CUPS_SERVER", m_socket.toUtf8());
    // Job queries in this process (jobCount, lastJobAttributes) use CUPS_HTTP_DEFAULT, which
    // reaches the server set here.
    cupsSetServer(m_socket.toUtf8().constData());
    return {};
}

// Terminates the scheduler, waits up to 10 seconds, then kills it. It then clears CUPS_SERVER and
// the library's server, so later code in the process no longer reaches the socket of a scheduler
// that is gone.
PrintQueue::~PrintQueue()
{
    if (m_scheduler.state() != QProcess::NotRunning) {
        m_scheduler.terminate();
        if (!m_scheduler.waitForFinished(10000))
            m_scheduler.kill();
    }
    qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

// The one file the queue's device writes each job to; sheetsWritten deletes it after reading, so
// the next wait sees the next job's file.
QString PrintQueue::output() const
{
    return m_dir.filePath(QStringLiteral("out/job.pdf"));
}

// WriteOnly truncates an existing file. The result is true when the file opened and the write
// reported no error; empty text counts as written.
bool PrintQueue::write(const QString& name, const QString& text) const
{
    QFile file(m_dir.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// The scheduler's error log, or an empty string when it cannot be read.
QString PrintQueue::log() const
{
    QFile log(m_dir.filePath(QStringLiteral("log/error_log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

// Waits up to 150 polls of 200 ms, about 30 seconds, for the queue to list no jobs and for the
// output file to exist. After a timeout it reads whatever is there. The returned vector holds, for
// each sheet whose text contains "Page N", that N in sheet order: sheets reading "Page 3" and
// "Page 1" give {3, 1}, and sheets without such text are skipped. Everything the accessors need is
// cached before the file is removed at the end.
std::vector<int> PrintQueue::sheetsWritten()
{
    for (int i = 0; i < 150; ++i) {
        if (runTool(QStringLiteral("lpstat"), {QStringLiteral("-o"), Name}, m_environment).trimmed().isEmpty() &&
            QFile::exists(output()))
            break;
        QTest::qWait(200);
    }
    std::vector<int> sheets;
    const QString text = runTool(QStringLiteral("pdftotext"), {output(), QStringLiteral("-")}, m_environment);
    m_text = text;
    for (const QString& page : text.split(QLatin1Char('\f'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch number = QRegularExpression(QStringLiteral("Page (\\d+)")).match(page);
        if (number.hasMatch())
            sheets.push_back(number.captured(1).toInt());
    }
    const QString info = runTool(QStringLiteral("pdfinfo"), {output()}, m_environment);
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+) pts")).match(info);
    // Without a "Page size" line, all of pdfinfo's output is kept instead, so a failing comparison
    // shows what pdfinfo said.
    m_firstSheetSize = size.hasMatch() ? size.captured(1) : info;
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    m_sheetCount = pages.hasMatch() ? pages.captured(1).toInt() : 0;
    // Each sheet's size, and its turn where the viewer is told to turn it.
    m_sheetSizes.clear();
    // pdfinfo prints one size line and one rot line per page in the range given. max(1, …) still
    // asks for page 1 when the page count was not found.
    const QString each = runTool(QStringLiteral("pdfinfo"),
                                 {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                  QString::number(std::max(1, m_sheetCount)), output()},
                                 m_environment);
    // A size line starts a new entry "W x H"; a rot line other than 0 extends the last entry,
    // giving for example "595 x 842 turned 90". Rotation 0 adds nothing.
    const QRegularExpression sheetLine(QStringLiteral("Page\\s+\\d+ (size|rot):\\s+([\\d.]+(?: x [\\d.]+)?)"));
    for (auto line = sheetLine.globalMatch(each); line.hasNext();) {
        const QRegularExpressionMatch found = line.next();
        if (found.captured(1) == QLatin1String("size"))
            m_sheetSizes << found.captured(2);
        else if (found.captured(2) != QLatin1String("0") && !m_sheetSizes.isEmpty())
            m_sheetSizes.last() += QStringLiteral(" turned %1").arg(found.captured(2));
    }
    // The -bbox output lists page elements with their sizes and word elements with their boxes;
    // words, wordBox and wordsOffTheSheet parse this cached text.
    m_words = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), output(), QStringLiteral("-")}, m_environment);
    m_pictureCount = int(pdfImages(output()).size());
    QFile::remove(output());
    return sheets;
}

// Unlike the split in sheetsWritten, empty pieces are kept, so index i is sheet i even when a
// sheet is blank. Only the trailing piece after the last form feed is dropped.
QStringList PrintQueue::sheetTexts() const
{
    QStringList sheets = m_text.split(QLatin1Char('\f'));
    // pdftotext ends every sheet with a form feed.
    if (!sheets.isEmpty() && sheets.last().trimmed().isEmpty())
        sheets.removeLast();
    return sheets;
}

int PrintQueue::jobCount() const
{
    cups_job_t* jobs = nullptr;
    // Counts every job the queue has held, completed ones included, from every user. A failed
    // request gives a negative count, returned as 0.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, Name.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    return std::max(0, count);
}

std::map<QString, QString> PrintQueue::lastJobAttributes() const
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, Name.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    // The highest job id is taken as the last job. When no job is listed, last stays 0 and an
    // empty map is returned.
    int last = 0;
    for (int i = 0; i < count; ++i)
        last = std::max(last, jobs[i].id);
    cupsFreeJobs(count, jobs);
    std::map<QString, QString> found;
    if (last == 0)
        return found;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 QStringLiteral("ipp://localhost/printers/%1").arg(Name).toUtf8().constData());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", last);
    // Asked as the job's owner: the scheduler shows a job's name to its owner only.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    // Attributes without a name are skipped. Each value is rendered as text into 1024 bytes, so a
    // longer value is cut short.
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

// Returns three strings: the first sheet's size from the last sheetsWritten call, then the last
// job's media and media-source. An attribute the job lacks gives an empty string.
QStringList PrintQueue::lastPaper() const
{
    std::map<QString, QString> job = lastJobAttributes();
    return {m_firstSheetSize, job[QStringLiteral("media")], job[QStringLiteral("media-source")]};
}

// The size of the first word box whose text is exactly `word`; the word is escaped, so characters
// such as "." match only themselves. Example: xMin 10, yMin 20, xMax 40, yMax 32 gives 30 by 12.
// An empty size means the word was not found.
QSizeF PrintQueue::wordBox(const QString& word) const
{
    const QRegularExpression box(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">%1</word>")
            .arg(QRegularExpression::escape(word)));
    const QRegularExpressionMatch found = box.match(m_words);
    if (!found.hasMatch())
        return {};
    return {found.captured(3).toDouble() - found.captured(1).toDouble(), found.captured(4).toDouble() - found.captured(2).toDouble()};
}

std::vector<PrintQueue::SheetWord> PrintQueue::words() const
{
    return wordsOfBoxes(m_words);
}

// Reads the page and word elements in document order. Each page element moves the sheet index
// forward (the first sheet is 0) and sets the size that the following words carry. A word seen
// before any page would get sheet -1 and an empty size.
std::vector<PrintQueue::SheetWord> PrintQueue::wordsOfBoxes(const QString& boxes)
{
    const QRegularExpression item(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|"
                                                 "<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" "
                                                 "yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    std::vector<SheetWord> words;
    int sheet = -1;
    QSizeF size;
    for (auto found = item.globalMatch(boxes); found.hasNext();) {
        const QRegularExpressionMatch next = found.next();
        if (next.hasCaptured(1)) {
            ++sheet;
            size = QSizeF(next.captured(1).toDouble(), next.captured(2).toDouble());
            continue;
        }
        const QRectF box(QPointF(next.captured(3).toDouble(), next.captured(4).toDouble()),
                         QPointF(next.captured(5).toDouble(), next.captured(6).toDouble()));
        // pdftotext writes the words as XML text.
        QString text = next.captured(7);
        // &amp; is decoded last, so "&amp;lt;" becomes "&lt;" and not "<".
        for (const auto& [entity, character] : {std::pair{"&apos;", '\''}, {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}})
            text.replace(QLatin1String(entity), QString(QLatin1Char(character)));
        words.push_back({sheet, box, text, size});
    }
    return words;
}

// Works on any PDF with the system environment, so it needs no running queue.
std::vector<PrintQueue::SheetWord> PrintQueue::wordsOfPdf(const QString& path)
{
    return wordsOfBoxes(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")},
                                QProcessEnvironment::systemEnvironment()));
}

QStringList PrintQueue::wordsOffTheSheet() const
{
    QStringList off;
    for (const SheetWord& word : words())
        if (!QRectF(QPointF(), word.sheetSize).adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box))
            off << word.text;
    return off;
}

// True only when the tool exits normally with status 0 within runTool's 30 seconds.
bool PrintQueue::runAdmin(const QString& program, const QStringList& arguments) const
{
    bool ok = false;
    runTool(program, arguments, m_environment, &ok);
    return ok;
}

// cupsreject makes the queue refuse new jobs while the scheduler keeps running, so a print sent
// after this is refused by the queue.
bool PrintQueue::refuseJobs() const { return runAdmin(QStringLiteral("cupsreject"), {Name}); }

// Unlike the destructor, this leaves CUPS_SERVER and the library pointed at the socket, so prints
// after it reach no scheduler.
void PrintQueue::stop()
{
    m_scheduler.terminate();
    if (!m_scheduler.waitForFinished(10000))
        m_scheduler.kill();
}

namespace {

// The dialog's widget of type T named `name`, or a failure naming what could not be reached.
template <class T>
T* dialogWidget(QPrintDialog& dialog, const char* name)
{
    // Searched by object name through all descendants. A miss is a non-fatal failure and returns
    // null, so each caller checks the pointer before using it.
    T* found = dialog.findChild<T*>(QLatin1String(name));
    if (!found)
        ADD_FAILURE() << "the print dialog has no " << name;
    return found;
}

} // namespace

// The timer is posted before the properties button is clicked, because the click blocks inside the
// properties dialog's own event loop; the timer then fires there. It waits, for QTest::qWaitFor's
// default time, for an active modal dialog other than the print dialog. It records paperShown
// before changing anything, so a test also learns what the dialog offered.
void RealPrintDialog::choosePaper(QPrintDialog& dialog)
{
    // The page properties are a dialog of their own, answered from inside their event loop.
    QTimer::singleShot(0, [this, &dialog] {
        QDialog* properties = nullptr;
        if (!QTest::qWaitFor([&] {
                properties = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                return properties && properties != &dialog;
            })) {
            ADD_FAILURE() << "no page properties";
            return;
        }
        if (auto* sizes = properties->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"))) {
            paperShown = sizes->currentText();
            if (!paper.isEmpty()) {
                EXPECT_GE(sizes->findText(paper), 0) << "no such paper in the page properties";
                sizes->setCurrentIndex(sizes->findText(paper));
            }
        } else {
            ADD_FAILURE() << "the page properties have no pageSizeCombo";
        }
        if (!orientation.isEmpty()) {
            // `orientation` is the object name of the radio button to click.
            if (auto* turn = properties->findChild<QRadioButton*>(orientation))
                turn->click();
            else
                ADD_FAILURE() << "the page properties have no " << orientation.toStdString();
        }
        auto* buttons = properties->findChild<QDialogButtonBox*>();
        // Accepting with OK applies the choices; when no OK button is found, the dialog is
        // rejected so the print dialog is not left waiting.
        if (QPushButton* ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr)
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            properties->reject();
    });
    if (auto* button = dialogWidget<QPushButton>(dialog, "properties"))
        QTest::mouseClick(button, Qt::LeftButton);
}

// Counts the request, then posts a timer that runs once an event loop is running and waits there
// for a QPrintDialog to be the active modal widget; the real seam's print call below is what must
// show it. The scripted choices are then made on the dialog in turn, as a user would.
bool RealPrintDialog::print(QWidget* parent, QPrinter& printer)
{
    ++printRequests;
    QTimer::singleShot(0, [this] {
        QPrintDialog* dialog = nullptr;
        if (!QTest::qWaitFor([&dialog] {
                dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
                return dialog != nullptr;
            })) {
            ADD_FAILURE() << "no print dialog";
            return;
        }
        if (auto* printers = dialogWidget<QComboBox>(*dialog, "printers")) {
            // With `file` set, the dialog prints to a PDF file by that name instead of to the test
            // queue.
            const QString chosen = file.isEmpty() ? PrintQueue::Name : QStringLiteral("Print to File (PDF)");
            EXPECT_GE(printers->findText(chosen), 0) << chosen.toStdString() << " is not in the printer list";
            printers->setCurrentIndex(printers->findText(chosen));
        }
        if (!file.isEmpty())
            if (auto* name = dialogWidget<QLineEdit>(*dialog, "filename"))
                name->setText(file);
        if (auto* count = dialogWidget<QSpinBox>(*dialog, "copies"))
            count->setValue(copies);
        if (auto* together = dialogWidget<QCheckBox>(*dialog, "collate"))
            together->setChecked(collate);
        if (auto* lastFirst = dialogWidget<QCheckBox>(*dialog, "reverse"))
            lastFirst->setChecked(reverse);
        auto* pagesChoice = dialogWidget<QRadioButton>(*dialog, "pagesRadioButton");
        auto* pagesText = dialogWidget<QLineEdit>(*dialog, "pagesLineEdit");
        // Records the page range the dialog showed already chosen, before any change; it is empty
        // when the page range choice was not selected.
        pagesShown = pagesChoice && pagesText && pagesChoice->isChecked() ? pagesText->text() : QString();
        if (!pages.isEmpty() && pagesChoice && pagesText) {
            pagesChoice->setChecked(true);
            pagesText->setText(pages);
        }
        if (auto* set = dialogWidget<QComboBox>(*dialog, "pageSetCombo"))
            set->setCurrentIndex(set->findText(pageSet));
        if (!sides.isEmpty())
            if (auto* side = dialogWidget<QRadioButton>(*dialog, sides.toLatin1().constData())) {
                EXPECT_TRUE(side->isEnabled()) << "the queue offers no " << sides.toStdString();
                QTest::mouseClick(side, Qt::LeftButton);
            }
        // propertiesUnchanged opens the page properties even with nothing to change, so paperShown
        // gets recorded.
        if (!paper.isEmpty() || !orientation.isEmpty() || propertiesUnchanged)
            choosePaper(*dialog);
        if (whileOpen)
            whileOpen();
        // Only a direct child is taken, so the button box of a nested widget is never the one
        // pressed.
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
        if (!buttons)
            ADD_FAILURE() << "the print dialog has no buttons";
        // A box the dialog raises over itself instead of printing is a failure, and closes it.
        const QPointer<QPrintDialog> shown(dialog);
        QTimer::singleShot(0, [dialog, shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (shown && box && box->parentWidget() == dialog) {
                ADD_FAILURE() << "the print dialog said: " << box->text().toStdString();
                box->reject();
                dialog->reject();
            }
        });
        if (QPushButton* printButton = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr)
            QTest::mouseClick(printButton, Qt::LeftButton);
        else
            dialog->reject();
    });
    // The result is whatever the real seam's print returns after the dialog has been answered.
    return platform::realDialogSeam().print(parent, printer);
}

// Shows no dialog: the printer is aimed at the test queue with the scripted copy count and
// collation, and the print is always reported as accepted.
bool QueueDialogs::print(QWidget*, QPrinter& printer)
{
    printer.setPrinterName(PrintQueue::Name);
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    return true;
}

} // namespace testsupport
