#pragma once
#include "platform/CDBConnection.h"
#include "platform/Edition.h"
#include "support/PristineDatabase.h"
#include "weddinggen/WeddingGen.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

// A program folder holding the shipped database filled with a generated wedding, for the families
// window's benchmark and picture. The window opens the edition's database, so the folder becomes the
// program folder.
struct GeneratedWedding {
    QTemporaryDir dir;
    qint64 eventId = 0;

    explicit GeneratedWedding(int families)
    {
        edition::setProductName(QString::fromLatin1(edition::MainProduct));
        edition::setProgramFolder(dir.path());
        const QString pristine = benchsupport::pristineDatabase();
        if (!QFile::copy(pristine, edition::databasePath()))
            qFatal("cannot copy %s", qPrintable(pristine));
        QFile::setPermissions(edition::databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        CDBConnection db;
        weddinggen::Options options;
        options.families = families;
        const DbResult generated = weddinggen::generate(db, options);
        if (!generated)
            qFatal("cannot generate the wedding: %s", qPrintable(generated.message()));
        const DbResult emptied = weddinggen::emptyUnusedNameParts(db);
        if (!emptied)
            qFatal("cannot empty the names: %s", qPrintable(emptied.message()));
        eventId = db.value(QStringLiteral("SELECT EventID FROM Events WHERE EventTypeID = 1")).toInt();
    }
};

// The wedding a window benchmark runs on, generated at the first call and kept for the run; every
// call in one program asks for the same number of families.
inline GeneratedWedding& benchmarkWedding(int families)
{
    static GeneratedWedding wedding(families);
    return wedding;
}

// The party of the current wedding with the most invited families.
inline QString mostInvitedParty()
{
    return CDBConnection()
        .value(QStringLiteral("SELECT PartyName FROM Parties INNER JOIN PartyDetails "
                              "ON PartyDetails.PartyID = Parties.PartyID "
                              "GROUP BY Parties.PartyID ORDER BY count(*) DESC LIMIT 1"))
        .toString();
}
