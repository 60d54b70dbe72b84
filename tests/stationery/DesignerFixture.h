#pragma once
#include "platform/PageSinkRecording.h"
#include "paper/CDocument.h"
#include "platform/DialogSeam.h"
#include "platform/PrinterSeam.h"
#include "stationery/DesignerBars.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmStationeryDesign.h"
#include "stationery/frmTableDlg.h"
#include "rtf/MergeFields.h"
#include "support/TestDatabase.h"
#include "support/UserFiles.h"
#include "support/WindowControls.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

namespace designertest {

// The page sink's recording kit, under the names the designer's tests use.
using namespace pagesinktest;
using platform::MsgAnswer;
using platform::MsgButtons;
using testsupport::control;

const QString ChangesQuestion =
    QStringLiteral("You have made some changes to the document.  Would you like to save the changes?");

// A picture file of `width` by `height` pixels, dark green, as PNG.
inline QByteArray greenPng(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// Pages printed into the PDF file `pdf`, as the print dialog's OK with a PDF printer does.
inline platform::PageSinkFactory pdfSink(const QString& pdf)
{
    return [pdf](QPrinter& printer) -> std::unique_ptr<platform::PageSink> {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return std::make_unique<platform::PagedDeviceSink>(printer);
    };
}

// The print dialog as the user fills it: copies and a page range, then Print.
class PrintingDialogs : public platform::ScriptedDialogs {
public:
    int copies = 1;
    int from = 0;
    int to = 0;
    bool print(QWidget* parent, QPrinter& printer) override
    {
        printer.setCopyCount(copies);
        if (from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(from, to);
        }
        return ScriptedDialogs::print(parent, printer);
    }
};

class DesignerTest : public ::testing::Test {
protected:
    DesignerTest()
    {
        // The pieces' printer: Page Setup lists it, with the letter paper and bin they are stored with.
        printers.add(QStringLiteral("Office"), {platform::FakePaper::standard(1, QStringLiteral("Letter"))},
                     {{QStringLiteral("Automatically Select"), 7}});
        printers.defaultName = QStringLiteral("Office");
        exec(QStringLiteral("INSERT INTO Parties (PartyID, EventID, PartyName) VALUES (7, 1, 'Reception')"));
        // Piece 50: a letter page of its own; piece 51: place cards of type 7 on template 8, printed
        // several to sheet 16, with the sheet's page stored in its own columns.
        exec(QStringLiteral("INSERT INTO StationerySetup (StationeryID, PartyID, StationeryTypeID, TemplateID, Document, "
                            "TopMargin, BottomMargin, LeftMargin, RightMargin, Height, Width, MultiplePerPage, LabelID, "
                            "Orientation, PaperSize, PaperBin, UnitsOfMeasure) VALUES "
                            "(50, 7, 1, 1, '', 1440, 1080, 1800, 720, 15840, 12240, 0, NULL, 1, 1, 7, 0), "
                            "(51, 7, 7, 8, '', 720, 720, 720, 720, 15840, 12240, -1, 16, 1, 1, 7, 0)"));
    }

    void exec(const QString& sql)
    {
        const DbResult result = db->exec(sql);
        ASSERT_TRUE(result) << qPrintable(result.message());
    }

    QStringList row(const QString& sql) const
    {
        QStringList values;
        db->forEachRow(sql, {}, [&](const QSqlQuery& read) {
            for (int i = 0; i < read.record().count(); ++i)
                values << (read.value(i).isNull() ? QStringLiteral("<null>") : read.value(i).toString());
        });
        return values;
    }

    QStringList piece(int id) const
    {
        return row(QStringLiteral("SELECT TemplateID, Document, Height, Width, TopMargin, BottomMargin, LeftMargin, "
                                  "RightMargin, MultiplePerPage, LabelID, UnitsOfMeasure, PaperBin FROM StationerySetup "
                                  "WHERE StationeryID = %1").arg(id));
    }

    std::unique_ptr<frmStationeryDesign> open(int id, int type, int mode, const QString& party = QStringLiteral("Reception"))
    {
        auto window = std::make_unique<frmStationeryDesign>();
        window->load(id, type, mode, party);
        window->resize(1000, 700);
        window->show();
        return window;
    }

    // A file the user picks, holding `bytes`, in a folder of the test's own.
    QString userFile(const QString& name, const QByteArray& bytes) { return testsupport::fileIn(userFiles, name, bytes); }

    // Types `text` into the editor as the user does.
    static void type(frmStationeryDesign& window, const QString& text)
    {
        window.editor().setFocus();
        QTest::keyClicks(&window.editor(), text);
    }

    // Table > Insert > Table, 2 by 2 as the dialog proposes, OK: the table at the caret.
    static QTextTable* insertTable(frmStationeryDesign& window)
    {
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<frmTableDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            control<QPushButton>(*dialog, QStringLiteral("btnOK"))->click();
        });
        window.runCommand(QStringLiteral("btnInsertTable"));
        QTextTable* table = window.editor().textCursor().currentTable();
        EXPECT_NE(table, nullptr);
        return table;
    }

    // File > Print into a PDF file of the test's own, as the print dialog's OK with a PDF printer
    // prints; the file's path.
    QString printToPdf(frmStationeryDesign& window)
    {
        const QString pdf = QDir(userFiles.path()).filePath(QStringLiteral("printed.pdf"));
        QFile::remove(pdf);
        window.setPageSinkFactory(pdfSink(pdf));
        dialogs.printAnswers = {true};
        window.runCommand(QStringLiteral("btnPrint"));
        return pdf;
    }

    // The pictures in the text of `document`, in order, each as often as it stands there.
    static std::vector<QTextImageFormat> picturesIn(const QTextDocument& document)
    {
        std::vector<QTextImageFormat> found;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    found.insert(found.end(), it.fragment().length(), it.fragment().charFormat().toImageFormat());
        return found;
    }

    // The caret in a new paragraph at the top of a page of its own, where a picture has the whole
    // text area.
    static void onANewPage(frmStationeryDesign& window)
    {
        QTextCursor caret = window.editor().textCursor();
        caret.movePosition(QTextCursor::End);
        if (caret.position() > 0)
            caret.insertBlock();
        QTextBlockFormat page;
        page.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        caret.setBlockFormat(page);
        window.editor().setTextCursor(caret);
    }

    // What was said other than that a picture added a page: refusals.
    QStringList refusals() const
    {
        QStringList said = dialogs.messageTexts();
        said.removeIf([](const QString& text) { return text.contains(QLatin1String("so the piece now runs to")); });
        return said;
    }

    static QAction* menuTool(frmStationeryDesign& window, const char* band, const char* name)
    {
        QMenu* menu = window.bars().menu(QLatin1String(band));
        emit menu->aboutToShow();
        return window.bars().tool(QLatin1String(band), QLatin1String(name));
    }

    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db = folder.connect();
    PrintingDialogs dialogs;
    platform::FakePrinters printers;
    QTemporaryDir userFiles;
};

} // namespace designertest
