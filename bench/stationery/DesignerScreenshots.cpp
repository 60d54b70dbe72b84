// Opens the stationery designer on a piece made from the "Classic" invitation template, in page
// view with its guest-name field, and saves a picture of the window.
// With a second path, also prints the document through the page sink to that PDF file.
// Run under Xvfb: designer_screenshots <designer.png> [<printed.pdf>]
#include "platform/CDBConnection.h"
#include "platform/Edition.h"
#include "platform/PageSink.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmStationeryDesign.h"

#include "support/PictureProgram.h"
#include "support/PristineDatabase.h"

#include <QApplication>
#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTimer>

// Copies the pristine database into a temporary program folder, adds party 1 and a piece copied
// from template 1, and opens the designer on that piece. If a second path is given, it first
// prints every page of the editor's document into a PDF. The PDF's page matches the editor's page
// size exactly, with no margins, at 600 dots to the inch. Once the event loop has run for 600 ms,
// it saves a grab of the window to the first path and quits.
int main(int argc, char** argv)
{
    benchsupport::PictureProgram program(argc, argv, "designer_screenshots <designer.png> [<printed.pdf>]", 1, 1);
    if (!program.argumentsOk())
        return program.refuseArguments();
    QTemporaryDir dir;
    edition::setProductName(QString::fromLatin1(edition::MainProduct));
    edition::setProgramFolder(dir.path());
    if (!QFile::copy(benchsupport::pristineDatabase(), edition::databasePath()))
        qFatal("cannot copy the database");
    // Owner read and write, so the inserts below and the designer can write to the copied file.
    QFile::setPermissions(edition::databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    {
        // This connection goes out of scope at the end of this block, before the designer opens
        // the piece.
        CDBConnection db;
        // The piece takes StationeryID 1 and template 1's document, margins and size, which
        // load(1, ...) opens below.
        for (const QString& sql :
             {QStringLiteral("INSERT INTO Parties (PartyID, EventID, PartyName) VALUES (1, 1, 'Wedding')"),
              QStringLiteral("INSERT INTO StationerySetup (StationeryID, PartyID, StationeryTypeID, TemplateID, Document, "
                             "TopMargin, BottomMargin, LeftMargin, RightMargin, Height, Width) SELECT 1, 1, 1, 1, "
                             "Document, TopMargin, BottomMargin, LeftMargin, RightMargin, Height, Width "
                             "FROM StationeryTemplates WHERE TemplateID = 1")})
            if (const DbResult r = db.exec(sql); !r)
                qFatal("%s", qPrintable(r.message()));
    }
    frmStationeryDesign designer;
    designer.load(1, 1, 0, QStringLiteral("Wedding"));
    designer.resize(1024, 720);
    designer.show();
    if (!program.argument(1).isEmpty()) {
        QPdfWriter pdf(program.argument(1));
        const QSizeF page = designer.editor().pageSize();
        // Exact size in points and zero margins, so each PDF page matches one page of the editor.
        pdf.setPageSize(QPageSize(page, QPageSize::Point, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(600);
        platform::PagedDeviceSink sink(pdf);
        // Pages 1 through the editor's page count; a non-empty result is the sentence saying why
        // printing failed.
        const QString failed =
            platform::printTextPages(*designer.editor().document(), {1, designer.editor().pageCount(), 1}, sink);
        if (!failed.isEmpty())
            qFatal("%s", qPrintable(failed));
    }
    // The delay lets the event loop show and paint the window before grab() captures it.
    QTimer::singleShot(600, &designer, [&designer, &program] {
        if (!designer.grab().save(program.argument(0)))
            qFatal("cannot save %s", qPrintable(program.argument(0)));
        designer.close();
        QApplication::quit();
    });
    return QApplication::exec();
}
