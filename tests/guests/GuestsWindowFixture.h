#pragma once
#include "guests/frmGuests.h"
#include "platform/DialogSeam.h"
#include "support/RecordingHost.h"
#include "support/TestDatabase.h"
#include "support/TextPrinting.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>

namespace guesttest {


struct Person {
    QString title, first, last;
    QString suffix = {}; // often left out
    QString casual = {};
};

// A program folder with a fresh database, the main window and the dialogs stood in for, and the
// means to add families and drive the families window. The wedding itself comes from the fixture.
class GuestsWindowBase : public ::testing::Test {
protected:
    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db = folder.connect();
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
    qint64 eventId = 0;
    qint64 partyId = 0;

    void exec(const char* sql, const std::vector<std::pair<const char*, QVariant>>& params = {})
    {
        SqlParams bound;
        for (const auto& [name, value] : params)
            bound.push_back({QString::fromLatin1(name), value});
        const DbResult result = db->exec(QString::fromUtf8(sql), bound);
        ASSERT_TRUE(result.ok()) << qPrintable(result.message());
    }

    // The wedding event with its pick-list rows (role and category values for Picklists) and one
    // party, "Reception".
    void seedWeddingEvent(const char* picklistValues)
    {
        exec("INSERT INTO Events (EventTypeID, EventType, EventName, EventFlag) VALUES (1, 'Wedding', 'Smith \\ Jones Wedding', 0)");
        eventId = db->lastInsertId();
        host.eventId = static_cast<qint32>(eventId);
        exec((std::string("INSERT INTO Picklists (EventTypeID, ListType, \"Value\", ValueID) VALUES ") + picklistValues).c_str());
        exec("INSERT INTO Parties (EventID, PartyName, PrimaryFlag) VALUES (:e, 'Reception', -1)", {{":e", eventId}});
        partyId = db->lastInsertId();
    }

    qint64 addFamily(const QString& category, const Person& primary, const std::optional<Person>& partner = {},
                     const QString& city = {})
    {
        exec("INSERT INTO GroupIDs (Category, Address, City, State, PostalCode, Country) "
             "VALUES (:c, '1 Elm Street', :city, 'MA', '02101', 'USA')",
             {{":c", text(category)}, {":city", text(city)}});
        const qint64 group = db->lastInsertId();
        addPerson(group, 0, primary);
        if (partner)
            addPerson(group, 1, *partner);
        return group;
    }

    qint64 addPerson(qint64 group, int type, const Person& p)
    {
        exec("INSERT INTO GuestNames (GroupID, \"Type\", GTitle, GFName, GLName, GSuffix, GCName) "
             "VALUES (:g, :t, :title, :first, :last, :suffix, :casual)",
             {{":g", group}, {":t", type}, {":title", text(p.title)}, {":first", text(p.first)}, {":last", text(p.last)},
              {":suffix", text(p.suffix)}, {":casual", text(p.casual.isEmpty() ? p.first : p.casual)}});
        return db->lastInsertId();
    }

    // The program stores an empty name as empty text; a null QString would be bound as Null.
    static QString text(const QString& value) { return value.isNull() ? QStringLiteral("") : value; }

    qint64 personOf(qint64 group, int type)
    {
        return db->value(QStringLiteral("SELECT GuestID FROM GuestNames WHERE GroupID = :g AND \"Type\" = :t ORDER BY GuestID"),
                         {{QStringLiteral(":g"), group}, {QStringLiteral(":t"), type}})
            .toLongLong();
    }

    void giveRole(qint64 guestId, const QString& role)
    {
        exec("INSERT INTO Roles (EventID, GuestID, Role) VALUES (:e, :g, :r)", {{":e", eventId}, {":g", guestId}, {":r", role}});
    }

    // Invites the whole family to the reception, as the invitations window does.
    void invite(qint64 group)
    {
        exec("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") "
             "SELECT :p, GuestID, CASE WHEN \"Type\" = 0 THEN -1 ELSE 0 END FROM GuestNames WHERE GroupID = :g",
             {{":p", partyId}, {":g", group}});
        exec("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (:p, :g)", {{":p", partyId}, {":g", group}});
    }

    std::unique_ptr<frmGuests> open()
    {
        auto window = std::make_unique<frmGuests>();
        window->setEventTypeID(1);
        window->setEventID(static_cast<qint32>(eventId));
        window->Load();
        window->resize(1000, 650);
        window->show();
        QApplication::setActiveWindow(window.get());
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
        return window;
    }

    template <typename T>
    static T* control(QWidget& window, const char* name)
    {
        return testsupport::control<T>(window, QLatin1String(name));
    }

    // The family list, read and driven through its model as the view does.
    static QListView* familyList(QWidget& window) { return control<QListView>(window, "lstPGuests"); }
    static int listedCount(QWidget& window) { return familyList(window)->model()->rowCount(); }
    static QModelIndex listEntry(QWidget& window, int row) { return familyList(window)->model()->index(row, 0); }
    static int currentListRow(QWidget& window) { return familyList(window)->currentIndex().row(); }
    // Makes `row` the current entry as a click does, which loads its family.
    static void setCurrentListRow(QWidget& window, int row)
    {
        familyList(window)->setCurrentIndex(listEntry(window, row));
    }

    static QStringList listEntries(QWidget& window)
    {
        QStringList entries;
        for (int i = 0; i < listedCount(window); ++i)
            entries << listEntry(window, i).data().toString();
        return entries;
    }

    static QString selectedEntry(QWidget& window) { return familyList(window)->currentIndex().data().toString(); }

    // Selects the family's entry, which loads it.
    static void selectFamily(QWidget& window, qint64 group)
    {
        for (int i = 0; i < listedCount(window); ++i)
            if (listEntry(window, i).data(Qt::UserRole).toLongLong() == group) {
                setCurrentListRow(window, i);
                return;
            }
        ADD_FAILURE() << "family " << group << " is not listed";
    }

    static void chooseFilter(QWidget& window, const QString& text)
    {
        auto* filter = control<QComboBox>(window, "cboShowCtgry");
        const int index = filter->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        ASSERT_GE(index, 0) << qPrintable(text);
        filter->setCurrentIndex(index);
        emit filter->activated(index);
    }

    // Puts the focus into `box`, lets `edit` change it as the user would, then leaves it.
    template <typename Edit>
    static void editAndLeave(QWidget& window, QWidget& box, Edit edit)
    {
        box.setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(box.hasFocus() || box.isAncestorOf(QApplication::focusWidget())) << qPrintable(box.objectName());
        edit();
        familyList(window)->setFocus(Qt::MouseFocusReason);
    }

    // Types `text` into a name box or an editable combo box in place of what it held, and leaves it.
    static void typeAndLeave(QWidget& window, const char* name, const QString& text)
    {
        QWidget* box = control<QWidget>(window, name);
        editAndLeave(window, *box, [&] {
            if (auto* combo = qobject_cast<QComboBox*>(box))
                combo->setCurrentText(text);
            else
                qobject_cast<QLineEdit*>(box)->setText(text);
        });
    }

    static bool hasFocusIn(QWidget& box) { return box.hasFocus() || box.isAncestorOf(QApplication::focusWidget()); }

    QVariant column(qint64 group, const char* name)
    {
        return db->value(QStringLiteral("SELECT \"%1\" FROM GroupIDs WHERE GroupID = :g").arg(QLatin1String(name)),
                         {{QStringLiteral(":g"), group}});
    }

    // A person's names as "title|first|last|suffix|casual|guestOf".
    QString personRow(qint64 guestId)
    {
        auto query = db->select(QStringLiteral("SELECT GTitle, GFName, GLName, GSuffix, GCName, GuestOf FROM GuestNames "
                                               "WHERE GuestID = :id"),
                                {{QStringLiteral(":id"), guestId}});
        if (!query || !query->next())
            return QStringLiteral("<none>");
        QStringList values;
        for (int i = 0; i < 6; ++i)
            values << query->value(i).toString();
        return values.join(u'|');
    }
};

} // namespace guesttest
