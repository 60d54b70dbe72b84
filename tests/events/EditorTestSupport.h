#pragma once
#include "platform/CDBConnection.h"
#include "support/QueryText.h"
#include "support/TestDatabase.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// What the menu, music and song-picker tests share: a party of their own in a fresh database, the
// controls by name, and a way to answer a modal dialog from inside its event loop.
namespace editortest {

// What an editor asks before Cancel throws its changes away.
inline const QString cancelQuestion = QStringLiteral(
    "You have made changes.  Are you sure that you want to cancel and lose the changes that you have made?");

// The cell editor the grid has open, or nullptr.
inline QLineEdit* openEditor(QTableWidget& grid)
{
    for (QLineEdit* edit : grid.viewport()->findChildren<QLineEdit*>())
        if (edit->isVisibleTo(&grid))
            return edit;
    return nullptr;
}

// Runs `answer` on the modal dialog of type T once it is shown; `seen` tells whether it was.
template <typename T>
void whenModal(std::function<void(T&)> answer, bool* seen)
{
    QTimer::singleShot(0, [answer, seen] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        *seen = dialog != nullptr;
        if (dialog)
            answer(*dialog);
    });
}

class PartyFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = folder.connect();
        partyId = addParty(QStringLiteral("Dinner"));
        otherPartyId = addParty(QStringLiteral("Brunch"));
    }

    qint64 addParty(const QString& name)
    {
        const DbResult r = db->exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName) VALUES (1, :name)"),
                                    {{QStringLiteral(":name"), name}});
        EXPECT_TRUE(r) << r.message().toStdString();
        return db->lastInsertId();
    }

    // A guest invited to `party`, choosing `menuId` (0 for no choice).
    qint64 addGuest(qint64 party, qint64 menuId = 0)
    {
        EXPECT_TRUE(db->exec(QStringLiteral("INSERT INTO GroupIDs (Category) VALUES ('Family')")));
        const qint64 group = db->lastInsertId();
        EXPECT_TRUE(db->exec(QStringLiteral("INSERT INTO GuestNames (GroupID) VALUES (:g)"), {{QStringLiteral(":g"), group}}));
        const qint64 guest = db->lastInsertId();
        const DbResult r = db->exec(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, MenuID) VALUES (:p, :g, :m)"),
                                    {{QStringLiteral(":p"), party},
                                     {QStringLiteral(":g"), guest},
                                     {QStringLiteral(":m"), menuId ? QVariant(menuId) : QVariant(QMetaType(QMetaType::LongLong))}});
        EXPECT_TRUE(r) << r.message().toStdString();
        return guest;
    }

    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db;
    qint64 partyId = 0;
    qint64 otherPartyId = 0;
};

} // namespace editortest
