/*
 * Builds each labels test on a seeded wedding database. It adds a second label piece for Dinner
 * and swaps the report maker and the preview show for hooks that log into the fixture. Helpers run
 * SQL, read rows as text, open the labels window and pick a piece from its list. The constructor
 * installs the hooks and the destructor clears them, so each test starts from the same rows and
 * the same fakes.
 */
#pragma once
#include "labels/NameGridModel.h"
#include "labels/PieceReport.h"
#include "labels/frmLabels.h"
#include "platform/DialogSeam.h"
#include "reports/frmPreview.h"
#include "support/RecordingHost.h"
#include "support/WeddingFixture.h"
#include "support/WindowControls.h"

#include "RecordingReport.h"

#include <QComboBox>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace labelstest {

using testsupport::control;

// The seeded wedding's Dinner (four invited families) with the label pieces "Invitation Labels"
// (on the first sheet) and "Guest Labels" (type 50, on sheet 3); the window opens on Dinner.
// Reports made by the window are recording fakes; previews are counted, never shown.
class LabelsFixture : public ::testing::Test {
protected:
    LabelsFixture()
    {
        // The type row goes in before the setup row that names type 50.
        exec(QStringLiteral("INSERT INTO LabelTypes (LabelTypeID, Description) VALUES (50, 'Guest Labels')"));
        // The invitation piece gives only party and type, so every other column takes its default.
        exec(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID) VALUES (:party, 1)"), {{QStringLiteral(":party"), wedding.dinner}});
        exec(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID, LabelID, ContentJustification) VALUES (:party, 50, 3, 1)"),
             {{QStringLiteral(":party"), wedding.dinner}});
        // The recording host tells the window which event and party it works on.
        host.eventId = 1;
        host.currentParty = QStringLiteral("Dinner");
        // Every report asked for is logged by name; with refuseReport set the made report is left
        // empty, so the caller meets a report that could not be made.
        labels::setReportMaker([this](const QString& name) {
            labels::MadeReport made;
            reportNames << name;
            if (!refuseReport)
                made.report = std::make_unique<RecordingReport>(&received);
            return made;
        });
        // Previews are counted and never shown.
        labels::setPreviewShow([this](frmPreview&) { ++previews; });
    }
    ~LabelsFixture() override
    {
        // Both hooks capture this fixture, so they are cleared before it goes away and no later
        // test calls into a destroyed one.
        labels::setReportMaker(nullptr);
        labels::setPreviewShow(nullptr);
    }

    void exec(const QString& sql, const SqlParams& params = {})
    {
        // A failure shows the database's message and the SQL. Because it is an ASSERT in a helper,
        // it ends only this call and not the test.
        const DbResult result = wedding.db().exec(sql, params);
        ASSERT_TRUE(result) << qPrintable(result.message()) << " in " << qPrintable(sql);
    }
    // Every row of `sql` as "a|b|c".
    QStringList rows(const QString& sql, const SqlParams& params = {})
    {
        QStringList read;
        // Each value is read as text, and a null value as "<null>", so that it differs from an
        // empty string.
        const DbResult result = wedding.db().forEachRow(sql, params, [&](const QSqlQuery& row) {
            QStringList values;
            for (int i = 0; i < row.record().count(); ++i)
                values << (row.value(i).isNull() ? QStringLiteral("<null>") : row.value(i).toString());
            read << values.join(QLatin1Char('|'));
        });
        // An EXPECT rather than an ASSERT, so the rows read before a failure are still returned.
        EXPECT_TRUE(result) << qPrintable(result.message());
        return read;
    }

    // Opens the window as the main window does.
    std::unique_ptr<frmLabels> open()
    {
        // The event is set, the window sized and shown, then Load runs.
        auto window = std::make_unique<frmLabels>();
        window->setEventID(1);
        window->resize(1000, 700);
        window->show();
        window->Load();
        return window;
    }
    // Chooses the piece named `name`, as a click in the list does.
    static void choosePiece(frmLabels& window, const QString& name)
    {
        auto* pieces = control<QComboBox>(window, QStringLiteral("cboPaperNames"));
        const int index = pieces->findText(name);
        ASSERT_GE(index, 0) << qPrintable(name);
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice,
        // so the signal is emitted here as a click would.
        pieces->setCurrentIndex(index);
        emit pieces->activated(index);
    }
    static QString count(const frmLabels& window, int which)
    {
        // The text of the count label numbered `which`.
        return control<QLabel>(window, QStringLiteral("lblCount(%1)").arg(which))->text();
    }
    qint64 setupId(qint64 typeId)
    {
        // Dinner's LabelSetupID for the given type.
        return wedding.db()
            .value(QStringLiteral("SELECT LabelSetupID FROM LabelSetup WHERE PartyID = :p AND LabelTypeID = :t"),
                   {{QStringLiteral(":p"), wedding.dinner}, {QStringLiteral(":t"), typeId}})
            .toLongLong();
    }

    WeddingFixture wedding;
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
    // Each property name and value the recording reports were given, in the order set, across
    // every report made in the test.
    std::vector<std::pair<QString, QVariant>> received;
    // Names the window asked the report maker for, in order.
    QStringList reportNames;
    // When set, the maker returns no report.
    bool refuseReport = false;
    // How many previews the window would have shown.
    int previews = 0;
};

} // namespace labelstest
