// The guest reports of the small wedding (see WeddingFixture.h), its names made hard to export,
// written five ways through the preview and read back by other programs: the exports are built from
// the report's own items, so each name comes back whole, counts are numbers and check boxes agree.
#include "platform/DialogSeam.h"
#include "reports/ExportReading.h"
#include "reports/ReportLoader.h"
#include "reports/frmPreview.h"
#include "reports/frmTextExportOptions.h"
#include "support/RecordingHost.h"
#include "support/WeddingFixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Each replacement name strains a different part of an export: a letter outside Latin-1, an
// apostrophe, double quotes, and a 50-letter name long enough that the report may wrap it. The
// wrapping is why the PDF is compared without blanks.
const QString VietnameseSurname = QString::fromUtf8("Nguyễn");
const QString Quoted = QStringLiteral("Ann \"Nan\"");
const QString Long = QStringLiteral("Featherstonehaugh-Cholmondeley-Wolstenholme-Ffoulk"); // 50 letters

// Drops every run of whitespace, line breaks included. A name the PDF split as
// "Featherstonehaugh-Cholm" and "ondeley-…" on two lines then equals the whole name, once the name
// loses its blanks too.
QString withoutBlanks(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(blanks);
}

// Reads the file as UTF-8. A file that cannot be opened gives an empty string, which fails every
// contains check below instead of stopping the test.
QString read(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// SetUp renames four guests in the wedding database. Each exportFiveWays call then runs one report
// and writes its five files into dir, and the test reads them back. wedding, dir, host and dialogs
// last the whole test. factory and preview are replaced on every exportFiveWays call.
class HardNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every export is written under dir, so a folder that could not be made stops the test
        // before anything runs.
        ASSERT_TRUE(dir.isValid());
        // Event 1 matches the EventID property each report is given in exportFiveWays.
        host.eventId = 1;
        // SQLite's replace works on substrings, so `from` changes wherever it occurs in guest
        // names, party labels and group labels. Each report then shows the new name whichever of
        // these it prints.
        const auto rename = [this](const char* from, const QString& to) {
            const SqlParams params{{QStringLiteral(":from"), QString::fromLatin1(from)}, {QStringLiteral(":to"), to}};
            for (const char* sql : {"UPDATE GuestNames SET GLName = replace(GLName, :from, :to), GFName = replace(GFName, :from, :to)",
                                    "UPDATE PartyDetails SET FormalLabel = replace(FormalLabel, :from, :to), CasualLabel = replace(CasualLabel, :from, :to)",
                                    "UPDATE GroupIDs SET Label = replace(Label, :from, :to)"})
                ASSERT_TRUE(wedding.db().exec(QString::fromLatin1(sql), params)) << sql;
        };
        // Because replacement is by substring, a longer name containing "Carl" or "Baker" changes
        // as well.
        rename("Abbott", VietnameseSurname);
        rename("Baker", QStringLiteral("O'Brien"));
        rename("Carl", Quoted);
        rename("Dixon", Long);
    }

    // Runs `name` in a preview and exports it five ways, to files named after `index`.
    void exportFiveWays(const char* name, int index)
    {
        QString error;
        // error carries the reason printed when no factory comes back.
        factory = reports::ReportLibrary::instance().newFactory(&error);
        ASSERT_TRUE(factory) << qPrintable(error);
        auto report = reports::getNewReport(*factory, QString::fromLatin1(name));
        ASSERT_TRUE(report);
        // The properties the catalogue hands a report: the wedding database, event 1, the US date
        // form and the report's own name. setReportProperty answers an empty string when the
        // property took.
        for (const auto& [property, value] : {std::pair<const char*, QVariant>{"ConnectionString", wedding.connectionString()},
                                              {"EventID", 1},
                                              {"DateFormat", QStringLiteral("MM/dd/yyyy")},
                                              {"ReportName", QString::fromLatin1(name)}})
            ASSERT_EQ(reports::setReportProperty(report.get(), QString::fromLatin1(property), value), QString());
        // A fresh preview for every report, replacing the previous one, so no report's pages
        // linger into the next export.
        preview = std::make_unique<frmPreview>();
        ASSERT_TRUE(preview->RunReport(std::move(report), 0));
        // ScriptedDialogs answers each save dialog with the file pushed here. That ties the file
        // pushed just before a trigger to that format's export.
        for (const auto& [action, file] : {std::pair{"miFPDFExport", pdf(index)}, std::pair{"miFRTFExport", rtf(index)},
                                           std::pair{"miFExcelExport", xlsx(index)}, std::pair{"miFHTMLExport", htm(index)}}) {
            dialogs.files.push_back(file);
            preview->findChild<QAction*>(QString::fromLatin1(action))->trigger();
        }
        const QString textFile = txt(index);
        // The text export opens a modal options dialog, and trigger() does not return until it
        // closes. The zero timer must therefore be set before trigger. It fires inside the
        // dialog's event loop, fills in the name and a "|" delimiter, and presses OK.
        QTimer::singleShot(0, [textFile] {
            auto* options = qobject_cast<frmTextExportOptions*>(QApplication::activeModalWidget());
            ASSERT_NE(options, nullptr);
            options->findChild<QLineEdit*>(QStringLiteral("txtFileName"))->setText(textFile);
            options->findChild<QLineEdit*>(QStringLiteral("txtFieldDelimiter"))->setText(QStringLiteral("|"));
            QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        });
        preview->findChild<QAction*>(QStringLiteral("miFTextExport"))->trigger();
        // Any message box during the five exports fails the report, whether an error or an
        // overwrite question. lastText shows what was said.
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    }

    // A name in the temporary folder: file("x", 3, "xlsx") gives "x3.xlsx", so the six reports'
    // files never collide.
    QString file(const char* stem, int index, const char* suffix) const
    {
        return dir.filePath(QStringLiteral("%1%2.%3").arg(QLatin1String(stem)).arg(index).arg(QLatin1String(suffix)));
    }
    QString pdf(int i) const { return file("p", i, "pdf"); }
    QString rtf(int i) const { return file("r", i, "rtf"); }
    QString xlsx(int i) const { return file("x", i, "xlsx"); }
    QString htm(int i) const { return file("h", i, "htm"); }
    QString txt(int i) const { return file("t", i, "txt"); }

    WeddingFixture wedding;
    QTemporaryDir dir;
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<QObject> factory;
    std::unique_ptr<frmPreview> preview;
};

} // namespace

TEST_F(HardNames, everyNameComesBackWholeFromEachReaderCountsAsNumbersAndBoxesAlike)
{
    // Six reports printing guest names, counts and check boxes. Each report's index in this array
    // numbers its files.
    const char* const names[] = {"Guest List - with notes", "Guest List - without notes", "RSVPs - One-line", "RSVPs - Detailed",
                                 "Guest Menu Selections", "Party Statistics"};
    const int count = int(std::size(names));
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(names[i]);
        exportFiveWays(names[i], i);
    }
    // Each report's RTF and HTML alternate in one list, so office.value(2 * i) is report i's RTF
    // and 2 * i + 1 its HTML. All twelve go through one LibreOffice run.
    QStringList documents;
    for (int i = 0; i < count; ++i)
        documents << rtf(i) << htm(i);
    const QStringList office = officeTexts(documents);

    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(names[i]);
        // The names the report prints, as the PDF holds them in drawing order (a wrapped name's lines follow each other).
        const QString printed = withoutBlanks(runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf(i), QStringLiteral("-")}));
        // Only the hard names found in the PDF are demanded of the other readers, so the PDF
        // decides which names a report prints.
        QStringList expected;
        for (const QString& name : {VietnameseSurname, QStringLiteral("O'Brien"), Quoted, Long})
            if (printed.contains(withoutBlanks(name)))
                expected << name;
        // Party statistics count families and print no name.
        if (QLatin1String(names[i]) != QLatin1String("Party Statistics")) {
            // Every report but party statistics must show the Vietnamese surname, so an empty
            // expected list cannot let a name-printing report pass unchecked.
            EXPECT_TRUE(expected.contains(VietnameseSurname)) << qPrintable(printed);
        }
        // Read once and used both for the names and for the box counts below.
        const QString sheet = workbookText(xlsx(i));
        // The readers each expected name must come back from. value() gives an empty string for a
        // missing conversion, which then fails the contains check instead of reading past the
        // list.
        const struct {
            const char* reader;
            QString text;
        } readers[] = {
            {"text as written", read(txt(i))},
            {"workbook through openpyxl", sheet},
            {"RTF through LibreOffice", office.value(2 * i)},
            {"HTML through LibreOffice", office.value(2 * i + 1)},
        };
        for (const auto& reader : readers)
            for (const QString& name : expected)
                EXPECT_TRUE(reader.text.contains(name)) << reader.reader << ": " << qPrintable(name) << "\n" << qPrintable(reader.text);

        // No count travels as a text of digits.
        for (const QString& cell : workbookCells(xlsx(i))) {
            // A workbookCells line is coordinate, kind, value and format. This matches a text cell
            // holding a whole number without a leading zero, such as "B4 text 12 General", which
            // is a count stored as a string. "02134" is not matched, because the first digit must
            // be 1 to 9.
            static const QRegularExpression digitsAsText(QStringLiteral("^[A-Z]+[0-9]+ text [1-9][0-9]* [^ ]+$"));
            EXPECT_FALSE(digitsAsText.match(cell).hasMatch()) << qPrintable(cell);
        }

        // Check boxes as ballot boxes, the same in every format.
        const auto boxes = [](const QString& text) { return std::make_pair(text.count(QChar(0x2611)), text.count(QChar(0x2610))); };
        // The written text is the reference; every other reader must show the same number of
        // ticked boxes and of empty ones.
        const auto inText = boxes(read(txt(i)));
        EXPECT_EQ(boxes(sheet), inText);
        EXPECT_EQ(boxes(office.value(2 * i)), inText);
        EXPECT_EQ(boxes(office.value(2 * i + 1)), inText);
        // Equal counts would also pass with no boxes at all. The detailed RSVPs must therefore
        // show at least one.
        if (QLatin1String(names[i]) == QLatin1String("RSVPs - Detailed")) {
            EXPECT_GT(inText.first + inText.second, 0);
        }
    }
}
