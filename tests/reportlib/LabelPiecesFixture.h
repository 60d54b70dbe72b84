#pragma once
#include "platform/DbValues.h"
#include "platform/Length.h"
#include "reportlib/EngineFixture.h"
#include "reportlib/ReportBase.h"
#include "reportlib/ReportContract.h"
#include "reportlib/layouts/LayoutTable.h"
#include "support/DbCheck.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

// The label and envelope report as the labels and envelopes windows run it: made by the factory,
// given its properties by name, on a fresh database holding one party with a label piece and an
// envelope piece (the party's default envelope row).
namespace labeltest {

using Properties = std::vector<std::pair<const char*, QVariant>>;

using testsupport::check;

// One party with a label piece and an envelope piece (the stored defaults of a new piece). Both
// pieces carry the same five name rows, the fourth not ticked, stored out of Lookup order.
class LabelPieces : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = m_folder.connect();
        check(db().exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName) VALUES (1, 'Reception')")));
        party = db().lastInsertId();
        check(db().exec(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID) VALUES (:p, 1)"), {{QStringLiteral(":p"), party}}));
        labelSetup = db().lastInsertId();
        check(db().exec(QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) VALUES (:p, 1)"), {{QStringLiteral(":p"), party}}));
        envelope = db().lastInsertId();
        const struct { const char* lookup; const char* label; bool print; } names[] = {
            {"Dixon, Dan", "Dan Dixon\r\n4 Elm Street\r\nSpringfield", true},
            {"Abbott, Anna", "Anna Abbott\r\n1 Oak Lane\r\nSpringfield", true},
            {"Clark, Carl", "Carl Clark\r\n3 Pine Road\r\nSpringfield", true},
            {"Evans, Eve", "Eve Evans\r\n5 Ash Court\r\nSpringfield", false},
            {"Baker, Ben", "Ben Baker\r\n2 Birch Way\r\nSpringfield", true},
        };
        for (const auto& name : names) {
            addRow(QStringLiteral("LabelText"), QStringLiteral("LabelSetupID"), labelSetup, name.lookup, name.label, name.print);
            addRow(QStringLiteral("EnvelopeText"), QStringLiteral("EnvelopeID"), envelope, name.lookup, name.label, name.print);
        }
    }

    CDBConnection& db() { return *m_db; }

    void addRow(const QString& table, const QString& key, qint64 id, const char* lookup, const char* label, bool print)
    {
        check(db().exec(QStringLiteral("INSERT INTO %1 (%2, Lookup, Label, Print) VALUES (:id, :lookup, :label, :print)").arg(table, key),
                        {{QStringLiteral(":id"), id}, {QStringLiteral(":lookup"), QString::fromLatin1(lookup)},
                         {QStringLiteral(":label"), QString::fromLatin1(label)}, {QStringLiteral(":print"), db::yesNo(print)}}));
    }

    // The label piece's rows become `count` ticked labels "L001", "L002", ...
    void fillLabels(int count)
    {
        check(db().exec(QStringLiteral("DELETE FROM LabelText")));
        for (int i = 1; i <= count; ++i) {
            const QByteArray text = QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
            addRow(QStringLiteral("LabelText"), QStringLiteral("LabelSetupID"), labelSetup, text.constData(), text.constData(), true);
        }
    }

    // rptLabels from the factory with `properties` set by name, as the windows set them.
    std::unique_ptr<reportlib::ReportBase> report(const Properties& properties, bool fixedMeasure = true)
    {
        reportlib::Report factory;
        std::unique_ptr<reportlib::ReportBase> made(static_cast<reportlib::ReportBase*>(factory.GetNewReport(QStringLiteral("rptLabels"))));
        EXPECT_NE(made, nullptr);
        if (!made)
            return nullptr;
        EXPECT_EQ(reportlib::contract::setPropertyByName(made.get(), QStringLiteral("ConnectionString"), m_folder.databasePath()), QString());
        for (const auto& [name, value] : properties)
            EXPECT_EQ(reportlib::contract::setPropertyByName(made.get(), QString::fromLatin1(name), value), QString()) << name;
        if (fixedMeasure)
            made->setTextMeasure(std::make_shared<enginetest::FixedMeasure>());
        return made;
    }

    // What the labels window sets for a sheet.
    Properties sheet(double paperWidth, double paperHeight, double top, double left, int across, double labelWidth,
                     double labelHeight, double hPitch, double vPitch, int alignment = 0) const
    {
        return {{"Envelopes", false}, {"PaperSetupID", labelSetup}, {"PaperWidth", paperWidth}, {"PaperHeight", paperHeight},
                {"TMargin", top}, {"LMargin", left}, {"NumberAcross", across}, {"LabelWidth", labelWidth},
                {"LabelHeight", labelHeight}, {"HPitch", hPitch}, {"VPitch", vPitch}, {"LAlignment", alignment},
                {"FontName", QStringLiteral("Arial")}, {"FontSize", 10.0}, {"FontBold", false}, {"FontItalic", false},
                {"FontColor", 0}};
    }

    // What the envelopes window sets for the envelope row as stored (a new party's default row:
    // #10 envelope, 13680 x 5940 twips, landscape), with `more` set after it.
    Properties envelopeRow(const Properties& more = {}) const
    {
        const DbTable table = db().readTable(QStringLiteral("SELECT Width, Height, Orientation, PaperSize, TextAngle, ContentPosition, "
                                                            "ContentTopMargin, ContentLeftMargin, ReturnAddressPosition, ReturnTopMargin, "
                                                            "ReturnLeftMargin FROM EnvelopeSetup WHERE EnvelopeID = :id"),
                                             {{QStringLiteral(":id"), envelope}});
        EXPECT_TRUE(table.result && table.rows.size() == 1);
        const QVariantList row = table.rows.empty() ? QVariantList(11) : table.rows.front();
        Properties out = {{"Envelopes", true}, {"PaperSetupID", envelope}, {"PaperWidth", row.value(0)}, {"PaperHeight", row.value(1)},
                          {"Width", row.value(0)}, {"Height", row.value(1)}, {"NumberAcross", 1}, {"LAlignment", 0},
                          {"Orientation", row.value(2)}, {"PaperSize", row.value(3)}, {"TextAngle", row.value(4)},
                          {"AutoPositionContent", row.value(5).toInt() == 0}, {"ContentTopPosition", row.value(6)},
                          {"ContentLeftPosition", row.value(7)}, {"AutoPositionReturn", row.value(8).toInt() == 0},
                          {"ReturnTopPosition", row.value(9)}, {"ReturnLeftPosition", row.value(10)},
                          {"PrinterName", QString()}, {"ReturnAddress", QString()}, {"FontName", QStringLiteral("Arial")},
                          {"FontSize", 10.0}, {"FontBold", false}, {"FontItalic", false}, {"FontColor", 0}};
        out.insert(out.end(), more.begin(), more.end());
        return out;
    }

    const CDBConnection& db() const { return *m_db; }

    TestProgramFolder m_folder;
    std::unique_ptr<CDBConnection> m_db;
    qint64 party = 0;
    qint64 labelSetup = 0;
    qint64 envelope = 0;
};

inline double twips(Length length) { return length.toTwips(); }

inline QString writtenPdf(const reportlib::ReportBase& report, const QTemporaryDir& dir, const char* name)
{
    const QString pdf = dir.filePath(QString::fromLatin1(name));
    EXPECT_EQ(report.writePdf(pdf), QString());
    return pdf;
}

} // namespace labeltest
