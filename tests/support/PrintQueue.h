#pragma once
#include "platform/DialogSeam.h"
#include "support/ModalMessageBoxes.h"

#include <QProcess>
#include <QMarginsF>
#include <QProcessEnvironment>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <vector>

class QPrintDialog;
class QPrinter;

// A print queue of the test's own: a CUPS scheduler on a private socket and spool folder with one
// PDF queue, which writes each job to a file, takes paper from an upper or a lower tray, prints
// any paper size, on one side or both (its printer description offers two-sided printing), and
// uses A4 where a job names none. Its printer description says it prints to the paper's edge, or,
// as a home printer's does, that it cannot print within some points of it. The scheduler stops when the queue goes, or
// with the test program when that ends short. A test prints through the dialog seam below, then
// reads what the queue wrote and what it kept of the job.
namespace testsupport {

class PrintQueue {
public:
    static const QString Name;
    // The paper the queue offers: any size, or only A4 and Letter, as a printer without sizes of a
    // job's own.
    enum class Offer { AnySize, A4AndLetter };
    // What a home printer cannot print of each edge of the sheet, in points (0.17 in.).
    static constexpr double HomePrinterMargin = 12;

    PrintQueue() = default;
    ~PrintQueue();
    PrintQueue(const PrintQueue&) = delete;
    PrintQueue& operator=(const PrintQueue&) = delete;

    // Starts the scheduler and adds the queue, whose printer cannot print within `unprintable`
    // points of any edge of any paper (its description's printable area); empty when it runs, else
    // why it cannot (the test then skips, saying so).
    QString start(Offer offer = Offer::AnySize, double unprintable = 0);
    // The same, its printer unable to print within each edge's own margin of the paper as it feeds,
    // upright.
    QString start(Offer offer, const QMarginsF& unprintable);
    // How many jobs the queue holds or has held.
    int jobCount() const;
    // Waits until the queue holds no job, then reads the page numbers ("Page n") of the sheets it
    // wrote, in order, their count and the size of the first; the file is removed after reading.
    std::vector<int> sheetsWritten();
    // How many sheets were last read.
    int sheetCount() const { return m_sheetCount; }
    // The size of each sheet last read in points ("612 x 792"), with " turned 90" where the sheet
    // is to be turned.
    QStringList sheetSizes() const { return m_sheetSizes; }
    // The text of the sheets last read, as pdftotext gives it.
    QString text() const { return m_text; }
    // How many pictures the sheets last read place (pdfImages).
    int pictureCount() const { return m_pictureCount; }
    // The text of each sheet last read.
    QStringList sheetTexts() const;
    // The size in points of the box of `word`'s first appearance on the sheets last read, as the
    // sheet shows it (taller than wide where the text runs up the sheet); empty when it is nowhere.
    QSizeF wordBox(const QString& word) const;
    // A word of the sheets last read: its sheet (from 0), its box in points from the sheet's top
    // left corner, and the sheet's size.
    struct SheetWord {
        int sheet = 0;
        QRectF box;
        QString text;
        QSizeF sheetSize;
    };
    std::vector<SheetWord> words() const;
    // The words of a PDF file written elsewhere (a preview's pages), as words() gives them.
    static std::vector<SheetWord> wordsOfPdf(const QString& path);
    // The words of the sheets last read whose box leaves their sheet by more than half a point.
    QStringList wordsOffTheSheet() const;
    // Has the queue refuse every job from now on, as an administrator does; false when it could not.
    bool refuseJobs() const;
    // Stops the scheduler: nothing takes a job any more.
    void stop();
    // What the queue kept of its last job, each attribute as text (several values joined by commas).
    std::map<QString, QString> lastJobAttributes() const;
    // The paper of the sheets last read and of the last job: the first sheet's size in points as
    // pdfinfo gives it ("612 x 792"), the job's media and its media source (empty when it names none).
    QStringList lastPaper() const;
    // The scheduler's error log.
    QString log() const;
    // The scheduler's process, while it runs, and the folder of its settings, spool and sheets.
    qint64 schedulerProcessId() const { return m_scheduler.processId(); }
    QString folder() const { return m_dir.path(); }

private:
    QString output() const;
    static std::vector<SheetWord> wordsOfBoxes(const QString& boxes);
    bool write(const QString& name, const QString& text) const;
    bool runAdmin(const QString& program, const QStringList& arguments) const;

    QTemporaryDir m_dir;
    QString m_socket;
    QString m_firstSheetSize;
    int m_sheetCount = 0;
    int m_pictureCount = 0;
    QStringList m_sheetSizes;
    QString m_text;
    QString m_words; // each word's box on the sheets, as pdftotext gives them
    QProcessEnvironment m_environment;
    QProcess m_scheduler;
};

// The print dialog answered as a user fills it in: the test's queue, the copies and collation.
class QueueDialogs : public platform::ScriptedDialogs {
public:
    int copies = 1;
    bool collate = true;

    bool print(QWidget* parent, QPrinter& printer) override;
};

// The program's real print dialog, filled in from inside its own event loop as a user fills it in:
// the test's queue in its printer list (or a PDF file), the copies, collation, the "Pages:" text (all pages when
// empty), the page set as the dialog names it, Reverse, the two-sided choice when `sides` names its
// button ("noDuplex", "duplexLong", "duplexShort") and, when `paper` names one, that paper chosen
// in its page properties, or with `propertiesUnchanged` the properties opened and accepted as they
// are; then Print. `whileOpen` runs before Print is pressed. Messages are shown in real boxes and
// recorded.
class RealPrintDialog : public ModalMessageBoxes {
public:
    int copies = 1;
    bool collate = true;
    bool reverse = false;
    QString pages;
    QString pageSet = QStringLiteral("All Pages");
    QString sides;
    QString paper;
    QString orientation;
    bool propertiesUnchanged = false;
    // Where `file` names one, "Print to File (PDF)" is chosen instead of the queue, writing that file.
    QString file;
    std::function<void()> whileOpen;
    // What the dialog showed as it opened: its "Pages:" text ("" when another choice was made), and
    // the paper its page properties showed (when they were opened).
    QString pagesShown;
    QString paperShown;

    bool print(QWidget* parent, QPrinter& printer) override;

private:
    void choosePaper(QPrintDialog& dialog);
};

} // namespace testsupport
