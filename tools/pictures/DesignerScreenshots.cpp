// Opens the stationery designer on a piece made from the "Classic" invitation template, in page
// view with its guest-name field, and saves a picture of the window.
// With a second path, also prints the document through the page sink to that PDF file; with a
// third, saves a picture of a menu card holding a table, a picture in its line and one fixed on
// the page in its top-left corner.
// Run under Xvfb: designer_screenshots <designer.png> [<printed.pdf> [<insertions.png>]]
#include "platform/CDBConnection.h"
#include "platform/Edition.h"
#include "platform/PageSink.h"
#include "shell/ToolIcons.h"
#include "stationery/DesignerBars.h"
#include "stationery/PagedTextEdit.h"
#include "rtf/DocumentPictures.h"
#include "stationery/frmStationeryDesign.h"

#include "PictureProgram.h"
#include "support/PristineDatabase.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextTable>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char** argv)
{
    pictures::PictureProgram program(argc, argv, "designer_screenshots <designer.png> [<printed.pdf> [<insertions.png>]]", 1, 2);
    if (!program.argumentsOk())
        return program.refuseArguments();
    QTemporaryDir dir;
    if (!benchsupport::installPristineDatabase(dir.path()))
        qFatal("cannot copy the database");
    {
        CDBConnection db;
        for (const QString& sql :
             {QStringLiteral("INSERT INTO Parties (PartyID, EventID, PartyName) VALUES (1, 1, 'Wedding')"),
              QStringLiteral("INSERT INTO StationerySetup (StationeryID, PartyID, StationeryTypeID, TemplateID, Document, "
                             "TopMargin, BottomMargin, LeftMargin, RightMargin, Height, Width) SELECT 1, 1, 1, 1, "
                             "Document, TopMargin, BottomMargin, LeftMargin, RightMargin, Height, Width "
                             "FROM StationeryTemplates WHERE TemplateID = 1")})
            if (const DbResult r = db.exec(sql); !r)
                qFatal("%s", qPrintable(r.message()));
    }
    // The tool bar shows the program's pictures, as the shell offers them when the program starts.
    stationery::offerToolPictures(&shell::toolIcon);
    frmStationeryDesign designer;
    designer.load(1, 1, 0, QStringLiteral("Wedding"));
    designer.resize(1024, 720);
    designer.show();
    if (!program.argument(1).isEmpty()) {
        QPdfWriter pdf(program.argument(1));
        const QSizeF page = designer.editor().pageSize();
        pdf.setPageSize(QPageSize(page, QPageSize::Point, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(600);
        platform::PagedDeviceSink sink(pdf);
        const QString failed =
            platform::printTextPages(*designer.editor().document(), {1, designer.editor().pageCount(), 1}, sink);
        if (!failed.isEmpty())
            qFatal("%s", qPrintable(failed));
    }
    QTimer::singleShot(600, &designer, [&designer, &program] {
        if (!designer.grab().save(program.argument(0)))
            qFatal("cannot save %s", qPrintable(program.argument(0)));
        if (program.argument(2).isEmpty()) {
            designer.close();
            QApplication::quit();
            return;
        }
        // A menu card: a heading, a picture in its line and a table of courses.
        PagedTextEdit& editor = designer.editor();
        editor.selectAll();
        QTextCursor cursor = editor.textCursor();
        cursor.removeSelectedText();
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        cursor.setBlockFormat(centred);
        QTextCharFormat heading;
        heading.setFontPointSize(28);
        heading.setFontFamilies({QStringLiteral("DejaVu Serif")});
        cursor.insertText(QStringLiteral("Dinner "), heading);
        QImage sprig(96, 48, QImage::Format_RGB32);
        sprig.fill(QColor(230, 240, 225));
        {
            QPainter paint(&sprig);
            paint.setRenderHint(QPainter::Antialiasing);
            paint.setPen(QPen(QColor(40, 110, 60), 3));
            paint.drawLine(8, 40, 88, 8);
            paint.setBrush(QColor(200, 60, 90));
            paint.drawEllipse(QPointF(70, 16), 9, 9);
            paint.drawEllipse(QPointF(30, 32), 7, 7);
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        sprig.save(&buffer, "PNG");
        cursor.insertImage(rtf::addPicture(*editor.document(), png));
        designer.fixPicture(rtf::addPicture(*editor.document(), png), 1000, 1000);
        cursor.insertBlock();
        QTextTableFormat grid;
        grid.setBorder(0.5);
        grid.setCellPadding(4);
        grid.setWidth(QTextLength(QTextLength::PercentageLength, 80));
        grid.setAlignment(Qt::AlignHCenter);
        QTextTable* table = cursor.insertTable(3, 2, grid);
        const char* courses[3][2] = {{"Starter", "Garden soup"}, {"Main", "Roast salmon"}, {"Dessert", "Lemon tart"}};
        QTextCharFormat body;
        body.setFontPointSize(14);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column)
                table->cellAt(row, column).firstCursorPosition().insertText(QLatin1String(courses[row][column]), body);
        QTimer::singleShot(400, &designer, [&designer, &program] {
            if (!designer.grab().save(program.argument(2)))
                qFatal("cannot save %s", qPrintable(program.argument(2)));
            QApplication::quit();
        });
    });
    return QApplication::exec();
}
