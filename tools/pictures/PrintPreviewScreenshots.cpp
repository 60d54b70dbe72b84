// The stationery print preview in its two-page view: the "Classic" invitation, with a pair of
// rings fixed at the head of its page, merged for three ticked names; with a second path, also
// the second page alone at 75 % after a click on it.
// Run under Xvfb: print_preview_screenshots <preview.png> [<zoomed.png>]
#include "platform/CDBConnection.h"
#include "platform/Edition.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmPrintPreview.h"
#include "rtf/DocumentPictures.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfReader.h"

#include "PictureProgram.h"
#include "support/PristineDatabase.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QSqlQuery>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

namespace {

// Two gold rings, 120 x 60 points, fixed at the head of the first page above the text.
void addRings(rtf::Document& document, QSizeF page)
{
    // The image is drawn at four times the 120 x 60 point size it is placed at. The two circles of
    // radius 80, centred 100 pixels apart, overlap and stay inside 480 x 240 even with the
    // 14-pixel pen.
    QImage rings(480, 240, QImage::Format_ARGB32);
    // The transparent background lets only the rings show over the page.
    rings.fill(Qt::transparent);
    {
        QPainter painter(&rings);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(184, 134, 11), 14));
        painter.drawEllipse(QPointF(190, 120), 80, 80);
        painter.drawEllipse(QPointF(290, 120), 80, 80);
    }
    // The picture is encoded to PNG in memory because addPicture takes its bytes.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    rings.save(&buffer, "PNG");
    rtf::FixedPicture fixed;
    fixed.size = QSizeF(120, 60);
    // This centres the rings across the page, 36 points from the top; on a 612-point-wide page
    // that is (612 - 120) / 2 = 246.
    fixed.position = QPointF((page.width() - fixed.size.width()) / 2, 36);
    // The picture is added to the body, and its returned name links the fixed entry to it.
    fixed.name = rtf::addPicture(*document.body, png, fixed.size).name();
    document.fixedPictures.push_back(fixed);
}

} // namespace

int main(int argc, char** argv)
{
    pictures::PictureProgram program(argc, argv, "print_preview_screenshots <preview.png> [<zoomed.png>]", 1, 1);
    if (!program.argumentsOk())
        return program.refuseArguments();
    QTemporaryDir dir;
    if (!benchsupport::installPristineDatabase(dir.path()))
        qFatal("cannot copy the database");
    // These letter-size defaults with 1-inch margins stay only if the template query returns no
    // row.
    QString stored;
    QSizeF page(612, 792);
    QMarginsF margins(72, 72, 72, 72);
    {
        CDBConnection db;
        // The three StationeryText rows have Print set to -1, so all three names are ticked for
        // the merge.
        for (const QString& sql :
             {QStringLiteral("INSERT INTO Parties (PartyID, EventID, PartyName) VALUES (1, 1, 'Wedding')"),
              QStringLiteral("INSERT INTO StationerySetup (StationeryID, PartyID, StationeryTypeID, MultiplePerPage) VALUES (1, 1, 1, 0)"),
              QStringLiteral("INSERT INTO StationeryText (StationeryID, Lookup, Label, Print) VALUES "
                             "(1, 'a', 'Mr. and Mrs. Albert Abbott', -1), (1, 'b', 'Ms. Beatrice Baker', -1), "
                             "(1, 'c', 'Dr. Carl Clark', -1)")})
            if (const DbResult r = db.exec(sql); !r)
                qFatal("%s", qPrintable(r.message()));
        // Sizes are stored in twips, and dividing by 20 gives points: for example, 12240 becomes
        // 612.
        db.forEachRow(QStringLiteral("SELECT Document, Width, Height, LeftMargin, TopMargin, RightMargin, BottomMargin "
                                     "FROM StationeryTemplates WHERE TemplateID = 1"),
                      {}, [&](const QSqlQuery& row) {
                          stored = row.value(0).toString();
                          page = QSizeF(row.value(1).toDouble() / 20, row.value(2).toDouble() / 20);
                          margins = QMarginsF(row.value(3).toDouble() / 20, row.value(4).toDouble() / 20,
                                              row.value(5).toDouble() / 20, row.value(6).toDouble() / 20);
                      });
    }
    rtf::Document document;
    if (!rtf::readStored(stored, document))
        qFatal("cannot read the Classic invitation");
    addRings(document, page);
    // The editor pages the invitation body at the template's size and margins, and draws the fixed
    // rings from the document.
    PagedTextEdit editor;
    editor.attach(document.body.get());
    editor.setPage(page, margins);
    editor.setFixedPictures(&document);
    frmPrintPreview preview;
    if (!preview.prepare(editor, 1, true))
        qFatal("the merge was refused");
    pictures::PictureProgram::show(preview, QSize(1024, 720));
    // Clicking btnPages switches the preview to two pages before the first picture is taken.
    preview.findChild<QPushButton*>(QStringLiteral("btnPages"))->click();
    // With one path the program quits after the first picture; with two, the zoom and the second
    // picture are chained after it.
    if (program.argument(1).isEmpty()) {
        program.saveAfter(preview, 600);
    } else {
        program.saveAfter(preview, 600, 0, [&program, &preview] {
            // Only a release, with no press, is sent, at the middle of page box 2 and a fifth of
            // its height down. The second picture then waits 400 ms and ends the program.
            QWidget& right = preview.pageBox(2);
            const QPointF at(right.width() / 2, right.height() / 5);
            QMouseEvent release(QEvent::MouseButtonRelease, at, right.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&right, &release);
            program.saveAfter(preview, 400, 1);
        });
    }
    return program.run();
}
