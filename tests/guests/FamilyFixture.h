#pragma once
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "support/TestDatabase.h"
#include "support/TextPrinting.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// A fresh shipped database with only the families, persons, parties and invitations a case adds.
class FamilyFixture : public ::testing::Test {
protected:
    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db = folder.connect();
    platform::ScriptedDialogs dialogs;
    static constexpr qint64 EventId = 1;

    // A family with its primary person; returns the GroupID.
    qint64 addFamily(const QString& first, const QString& last, int childFlag = 0);
    qint64 primaryOf(qint64 groupId);
    // A person of the family (Type 1 partner or placeholder, Type 2 child); returns the GuestID.
    qint64 addPerson(qint64 groupId, int type, const QString& first, const QString& last, const QVariant& age = {},
                     bool guestOf = false);
    qint64 addParty(const QString& name);
    void invite(qint64 partyId, qint64 guestId, bool primary = false);
    void giveRole(qint64 guestId, const QString& role, qint64 eventId = EventId);

    // The rows of a query, each row's columns joined by "|" (Null shows as "<null>").
    QStringList rows(const QString& sql, const SqlParams& params = {});
    qint64 count(const QString& sql, const SqlParams& params = {});
    // The first names of the family's children, in GuestID order.
    QStringList childNames(qint64 groupId);
    // Every row that still refers to the family or its persons, in any table, as "Table:count".
    QStringList rowsOfFamily(qint64 groupId, const std::vector<qint64>& guestIds, const std::vector<qint64>& partyGroupIds);
};
