/*
 * Shared support for the gift window tests: whenModal answers a modal dialog from a polling timer,
 * editCell types into a grid cell through its editor as a user would, and WindowFixture gives each
 * test a fresh program-folder database, a RecordingHost on event 7 with a month-first date format,
 * scripted dialogs and insert helpers. The category helper hard-codes event 7, matching the
 * eventId SetUp puts on the host, so SetUp must run before any helper.
 */
#pragma once
#include "gifts/GiftsFixture.h"
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/GridHelper.h"
#include "platform/GridTestSupport.h"
#include "support/RecordingHost.h"
#include "support/TestDatabase.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace giftstest {

using testsupport::control;

// Runs `act` on the modal dialog of type T as soon as it is on screen (also when it opens from
// inside another nested event loop); `seen` counts the dialogs answered.
template <typename T>
void whenModal(std::function<void(T&)> act, int* seen = nullptr)
{
    // The timer has no parent and polls every 2 ms; it stops and deletes itself only once a dialog
    // of type T is the active modal widget.
    auto* timer = new QTimer;
    timer->setInterval(2);
    QObject::connect(timer, &QTimer::timeout, [timer, act, seen] {
        // qobject_cast yields null when no modal widget is up or it is of another type, so the
        // timer keeps waiting, even while an outer dialog's loop runs.
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before act runs, so a dialog still open while act works inside it is not
        // answered twice; deleteLater defers the deletion until control returns to the event loop,
        // leaving the captured pointer valid here.
        timer->stop();
        timer->deleteLater();
        if (seen)
            ++*seen;
        act(*dialog);
    });
    timer->start();
}

// Types `text` into the cell as the user does and presses Enter; true when the grid took the edit.
inline bool editCell(QTableView& grid, int row, int column, const QString& text)
{
    // Starts editing the cell, then fetches the editor widget the grid opened for it.
    gridtest::editCell(grid, row, column);
    QWidget* editor = grid::openEditor(grid);
    EXPECT_NE(editor, nullptr) << row << "," << column;
    if (!editor)
        return false;
    // An editable combo takes the text as typed; a fixed one selects the matching item, and
    // findText gives -1 for a text it lacks, which leaves the combo with no current item.
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
    } else {
        // Any other editor is treated as a line edit: selecting everything and deleting it makes
        // the typed text replace the old value.
        auto* line = qobject_cast<QLineEdit*>(editor);
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, text);
    }
    // Return commits the edit; after processing events the grid is still editing when it refused
    // the value, so a refusal returns false.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    return !grid::isEditing(grid);
}

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = folder.connect();
        // Event 7 matches the event id hard-coded in addCategory's SQL and used by the tests'
        // parties.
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
    // Declared after folder, so it is destroyed first and the connection closes before the program
    // folder goes away.
    std::unique_ptr<CDBConnection> db;
};

} // namespace giftstest
