// Shows the page setup of a label sheet on its "PaperSetup" tab, with two printers of the test
// kind, and the window explaining a sheet's dimensions, and saves a picture of each.
// Run under Xvfb: paper_printer_screenshots <paper-setup.png> <label-dimensions.png>
#include "paper/frmLabelDimensions.h"
#include "paper/frmPageSetup.h"
#include "platform/Edition.h"
#include "platform/PrinterSeam.h"

#include "PictureProgram.h"
#include "support/PristineDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Saves a picture of `window` once it has settled, then closes it.
void pictureOf(QWidget* window, const QString& path)
{
    QTimer::singleShot(400, window, [window, path] {
        if (!window->grab().save(path))
            qFatal("cannot save %s", qPrintable(path));
        window->close();
    });
}

} // namespace

int main(int argc, char** argv)
{
    pictures::PictureProgram program(argc, argv,
                                         "paper_printer_screenshots <paper-setup.png> <label-dimensions.png>", 2);
    if (!program.argumentsOk())
        return program.refuseArguments();
    QTemporaryDir dir;
    if (!benchsupport::installPristineDatabase(dir.path()))
        qFatal("cannot copy the database");

    using platform::FakePaper;
    platform::FakePrinters printers;
    printers.add(QStringLiteral("Office Laser"),
                 {FakePaper::standard(1, QStringLiteral("Letter")), FakePaper::standard(5, QStringLiteral("Legal")),
                  FakePaper::standard(9, QStringLiteral("A4")), FakePaper::standard(20, QStringLiteral("Envelope #10"))},
                 {{QStringLiteral("Automatically Select"), 7}, {QStringLiteral("Tray 1"), 257},
                  {QStringLiteral("Manual Feed"), 4}});
    printers.add(QStringLiteral("Studio Inkjet"),
                 {FakePaper::standard(9, QStringLiteral("A4")), FakePaper::standard(11, QStringLiteral("A5"))},
                 {{QStringLiteral("Rear Tray"), 1}});
    printers.defaultName = QStringLiteral("Office Laser");

    QTimer::singleShot(0, &program.app(), [&program] {
        // The first sheet of the shipped ones: 30 address labels on letter paper.
        QTimer::singleShot(0, [&program] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                qFatal("the page setup did not open");
            dialog->findChild<QTabWidget*>(QStringLiteral("tabSetup"))->setCurrentIndex(0);
            pictureOf(dialog, program.argument(0));
        });
        frmPageSetup sheet;
        qint64 labelId = 1;
        QString description;
        sheet.Setup_Paper(labelId, 1, description, 2, nullptr);

        frmLabelDimensions help;
        QTimer::singleShot(0, &help, [&help, &program] { pictureOf(&help, program.argument(1)); });
        help.exec();
        program.app().quit();
    });
    return program.run();
}
