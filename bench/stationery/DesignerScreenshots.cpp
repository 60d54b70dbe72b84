// Opens the stationery designer on a piece made from the "Classic" invitation template, in page
// view with its guest-name field, and saves a picture of the window.
// Run under Xvfb: designer_screenshots <designer.png>
#include "platform/CDBConnection.h"
#include "platform/Edition.h"
#include "stationery/frmStationeryDesign.h"

#include "support/PictureProgram.h"
#include "support/PristineDatabase.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char** argv)
{
    benchsupport::PictureProgram program(argc, argv, "designer_screenshots <designer.png>", 1);
    if (!program.argumentsOk())
        return program.refuseArguments();
    QTemporaryDir dir;
    edition::setProductName(QString::fromLatin1(edition::MainProduct));
    edition::setProgramFolder(dir.path());
    if (!QFile::copy(benchsupport::pristineDatabase(), edition::databasePath()))
        qFatal("cannot copy the database");
    QFile::setPermissions(edition::databasePath(), QFile::ReadOwner | QFile::WriteOwner);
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
    frmStationeryDesign designer;
    designer.load(1, 1, 0, QStringLiteral("Wedding"));
    designer.resize(1024, 720);
    designer.show();
    QTimer::singleShot(600, &designer, [&designer, &program] {
        if (!designer.grab().save(program.argument(0)))
            qFatal("cannot save %s", qPrintable(program.argument(0)));
        designer.close();
        QApplication::quit();
    });
    return QApplication::exec();
}
