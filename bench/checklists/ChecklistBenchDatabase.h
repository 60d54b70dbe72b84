/*
 * Builds, on the first call to database(), a program folder in a temporary directory holding a
 * copy of the shipped database, and points edition's program folder at it. The constructor then
 * makes event 1's primary party a wedding dated Wedding and adds one checklist of Tasks generated
 * tasks inside a transaction. path() reads edition::databasePath(), so it depends on the folder
 * set in the constructor; benchmarks call database() before opening their own connections on that
 * path.
 */
#pragma once
#include "platform/CDBConnection.h"
#include "platform/DbValues.h"
#include "platform/Edition.h"
#include "support/PristineDatabase.h"
#include "support/RunOnce.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>

// The program folder of the checklist benchmarks: a copy of the shipped database holding one
// checklist of 10,000 tasks of the wedding (event 1), whose date is set.
namespace checklistbench {

inline const int Tasks = benchsupport::sized(10000, 200);
inline const QDate Wedding(2027, 6, 12);

class Database {
public:
    Database()
    {
        // The product name and program folder must be set before path() is used, because path() is
        // derived from them.
        edition::setProductName(QString::fromLatin1(edition::MainProduct));
        edition::setProgramFolder(m_dir.path());
        const QString pristine = benchsupport::pristineDatabase();
        if (!QFile::copy(pristine, path()))
            qFatal("cannot copy %s", qPrintable(pristine));
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
        CDBConnection db(path());
        // Removing event 1's primary parties before the insert leaves exactly one, carrying the
        // wedding date.
        db.exec(QStringLiteral("DELETE FROM Parties WHERE EventID = 1 AND PrimaryFlag = 1"));
        db.exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName, PrimaryFlag, \"Date\") VALUES (1, 'Wedding', 1, :d)"),
                {{QStringLiteral(":d"), db::date(Wedding)}});
        db.exec(QStringLiteral("INSERT INTO CheckLists (EventID, CheckListName) VALUES (1, 'Everything')"));
        m_list = db.lastInsertId();
        DbTransaction transaction(db);
        // Task dates cycle over 400 days from 400 days before the wedding, so the latest is the
        // day before it. Every 50th task has no date and every 4th no time; task 13 is at 11:31 (8
        // + 3 hours, 91 % 60 minutes), and every third task is done, the first included.
        const QDate start = Wedding.addDays(-400);
        for (int i = 0; i < Tasks; ++i) {
            db.exec(QStringLiteral("INSERT INTO CheckListItems (CheckListID, Item, \"Date\", \"Time\", AssignedTo, Done, "
                                   "SortOrder) VALUES (:list, :item, :date, :time, :who, :done, :sort)"),
                    {{QStringLiteral(":list"), m_list},
                     {QStringLiteral(":item"), QStringLiteral("Confirm the arrangements for task number %1 with the planner").arg(i + 1)},
                     {QStringLiteral(":date"), i % 50 == 0 ? QVariant() : db::date(start.addDays(i % 400))},
                     {QStringLiteral(":time"), i % 4 == 0 ? QVariant() : db::time(QTime(8 + i % 10, (i * 7) % 60))},
                     {QStringLiteral(":who"), i % 2 ? QStringLiteral("Bride") : QStringLiteral("Maid of honour")},
                     {QStringLiteral(":done"), db::yesNo(i % 3 == 0)},
                     {QStringLiteral(":sort"), i % 7}});
        }
        transaction.commit();
    }

    QString path() const { return edition::databasePath(); }
    qint64 list() const { return m_list; }

private:
    // The folder lives as long as the Database, which database() keeps as a static until the
    // program ends.
    QTemporaryDir m_dir;
    qint64 m_list = 0;
};

inline Database& database()
{
    static Database db;
    return db;
}

} // namespace checklistbench
