// Shows the page setup twice and saves a picture of each: an envelope on its address tab, the
// recipient placed by hand, and a stationery page on its margins tab, in millimetres. Given a third
// path, saves the whole screen with the page setup refusing a top margin of 12 in. on a sheet of
// 3 x 10 address labels, its message over it.
// Run under Xvfb: paper_screenshots <envelope.png> <margins.png> [refusal.png]
#include "paper/CDocument.h"
#include "paper/frmPageSetup.h"
#include "platform/CDBConnection.h"
#include "platform/Edition.h"
#include "platform/PrinterSeam.h"

#include "PictureProgram.h"
#include "support/PristineDatabase.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Once the modal dialog is up: brings tab `tab` to the front, saves the picture after the dialog
// has settled, and closes the dialog.
void pictureOfTab(int tab, const QString& path)
{
    QTimer::singleShot(0, [tab, path] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            qFatal("the page setup did not open");
        dialog->findChild<QTabWidget*>(QStringLiteral("tabSetup"))->setCurrentIndex(tab);
        QTimer::singleShot(400, dialog, [dialog, path] {
            if (!dialog->grab().save(path))
                qFatal("cannot save %s", qPrintable(path));
            dialog->close();
        });
    });
}

// Once the label sheet's page setup is up and active: types a top margin its paper cannot hold and
// tabs on; once the refusal is up, saves the screen, closes the refusal and cancels.
void pictureOfRefusal(const QString& path)
{
    QTimer::singleShot(0, [path] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            qFatal("the page setup did not open");
        dialog->findChild<QTabWidget*>(QStringLiteral("tabSetup"))->setCurrentIndex(2);
        dialog->activateWindow();
        QTimer::singleShot(400, dialog, [dialog, path] {
            auto* top = dialog->findChild<QLineEdit*>(QStringLiteral("sngLabelDim(2)"));
            top->setFocus();
            top->setText(QStringLiteral("12"));
            QTimer::singleShot(600, [dialog, path] {
                QWidget* refusal = QApplication::activeModalWidget();
                if (!refusal || refusal == dialog)
                    qFatal("the page setup did not refuse the margin");
                if (!QGuiApplication::primaryScreen()->grabWindow(0).save(path))
                    qFatal("cannot save %s", qPrintable(path));
                refusal->close();
                QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog*>(dialog)->reject(); });
            });
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(top, &tab);
        });
    });
}

} // namespace

int main(int argc, char** argv)
{
    pictures::PictureProgram program(argc, argv, "paper_screenshots <envelope.png> <margins.png> [refusal.png]", 2, 1);
    if (!program.argumentsOk())
        return program.refuseArguments();
    QTemporaryDir dir;
    // The pictures show the same printer wherever they are taken.
    platform::FakePrinters printers;
    printers.add(QStringLiteral("Office Laser"),
                 {platform::FakePaper::standard(1, QStringLiteral("Letter")),
                  platform::FakePaper::standard(9, QStringLiteral("A4")),
                  platform::FakePaper::standard(20, QStringLiteral("Envelope #10"))},
                 {{QStringLiteral("Automatically Select"), 7}});
    printers.defaultName = QStringLiteral("Office Laser");
    if (!benchsupport::installPristineDatabase(dir.path()))
        qFatal("cannot copy the database");
    {
        CDBConnection db;
        for (const QString& sql :
             {QStringLiteral("INSERT INTO Parties (PartyID, EventID, PartyName) VALUES (1, 1, 'Wedding')"),
              QStringLiteral("INSERT INTO EnvelopeSetup (EnvelopeID, PartyID, EnvelopeTypeID, ContentPosition, "
                             "ContentTopMargin, ContentLeftMargin) VALUES (1, 1, 1, 1, 2520, 5400)")})
            if (const DbResult r = db.exec(sql); !r)
                qFatal("%s", qPrintable(r.message()));
    }
    QTimer::singleShot(0, &program.app(), [&program] {
        frmPageSetup envelope;
        qint64 envelopeId = 1;
        QString description;
        pictureOfTab(1, program.argument(0));
        envelope.Setup_Paper(envelopeId, 1, description, 1, nullptr);

        CDocument page;
        page.DocID = 1;
        page.UnitsOfMeasure = 1;
        page.Orientation = 1;
        page.PaperSize = 9;
        page.Height = Length::millimetres(297);
        page.Width = Length::millimetres(210);
        page.TopMargin = Length::millimetres(25);
        page.BottomMargin = Length::millimetres(25);
        page.LeftMargin = Length::millimetres(20);
        page.RightMargin = Length::millimetres(20);
        frmPageSetup margins;
        qint64 pageId = 1;
        pictureOfTab(3, program.argument(1));
        margins.Setup_Paper(pageId, 1, description, 8, &page);

        if (!program.argument(2).isEmpty()) {
            CDBConnection db;
            qint64 sheetId = db.value(QStringLiteral("SELECT LabelID FROM LabelDefinitions WHERE PartNumber = 'ADDR-30'")).toLongLong();
            frmPageSetup sheet;
            pictureOfRefusal(program.argument(2));
            sheet.Setup_Paper(sheetId, 1, description, 2, nullptr);
        }
        program.app().quit();
    });
    return program.run();
}
