#pragma once
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/GridHelper.h"
#include "support/RecordingHost.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace giftstest {

template <typename T>
T* control(const QWidget& window, const QString& name)
{
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Runs `act` on the modal dialog of type T as soon as it is on screen (also when it opens from
// inside another nested event loop); `seen` counts the dialogs answered.
template <typename T>
void whenModal(std::function<void(T&)> act, int* seen = nullptr)
{
    auto* timer = new QTimer;
    timer->setInterval(2);
    QObject::connect(timer, &QTimer::timeout, [timer, act, seen] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        if (seen)
            ++*seen;
        act(*dialog);
    });
    timer->start();
}

inline qint64 insertRow(CDBConnection& db, const QString& sql, const SqlParams& params = {})
{
    EXPECT_TRUE(db.exec(sql, params)) << sql.toStdString();
    return db.lastInsertId();
}

inline qint64 addParty(CDBConnection& db, qint64 eventId, const QString& name)
{
    return insertRow(db, QStringLiteral("INSERT INTO Parties (EventID, PartyName) VALUES (:e, :n)"),
                     {{QStringLiteral(":e"), eventId}, {QStringLiteral(":n"), name}});
}

// A family of one primary person invited to the party; its PartyGroupID.
inline qint64 addFamily(CDBConnection& db, qint64 partyId, const QString& first, const QString& last,
                        const QString& suffix = {})
{
    const qint64 group = insertRow(db, QStringLiteral("INSERT INTO GroupIDs DEFAULT VALUES"));
    const qint64 guest = insertRow(db,
                                   QStringLiteral("INSERT INTO GuestNames (GroupID, \"Type\", GFName, GLName, GSuffix) "
                                                  "VALUES (:g, 0, :f, :l, :s)"),
                                   {{QStringLiteral(":g"), group}, {QStringLiteral(":f"), first},
                                    {QStringLiteral(":l"), last}, {QStringLiteral(":s"), suffix}});
    insertRow(db, QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (:p, :g, -1)"),
              {{QStringLiteral(":p"), partyId}, {QStringLiteral(":g"), guest}});
    return insertRow(db, QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (:p, :g)"),
                     {{QStringLiteral(":p"), partyId}, {QStringLiteral(":g"), group}});
}

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = folder.connect();
        host.eventId = 7;
        host.dateFormat = QStringLiteral("MM/dd/yyyy");
    }

    QVariant value(const QString& sql, const SqlParams& params = {}) { return db->value(sql, params); }
    qint64 number(const QString& sql, const SqlParams& params = {}) { return value(sql, params).toLongLong(); }
    qint64 insert(const QString& sql, const SqlParams& params = {})
    {
        EXPECT_TRUE(db->exec(sql, params)) << sql.toStdString();
        return db->lastInsertId();
    }
    qint64 addCategory(const QString& name)
    {
        return insert(QStringLiteral("INSERT INTO RegistryCategories (EventID, Category) VALUES (7, :n)"),
                      {{QStringLiteral(":n"), name}});
    }
    qint64 addItem(qint64 categoryId, const QString& name)
    {
        return insert(QStringLiteral("INSERT INTO Registry (CategoryID, Item) VALUES (:c, :n)"),
                      {{QStringLiteral(":c"), categoryId}, {QStringLiteral(":n"), name}});
    }
    qint64 addStore(const QString& name)
    {
        return insert(QStringLiteral("INSERT INTO Stores (Store) VALUES (:n)"), {{QStringLiteral(":n"), name}});
    }

    TestProgramFolder folder;
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<CDBConnection> db;
};

} // namespace giftstest
