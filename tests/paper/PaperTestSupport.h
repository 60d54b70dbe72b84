#pragma once
#include "paper/CDocument.h"
#include "paper/frmPageSetup.h"
#include "platform/DialogSeam.h"
#include "platform/PrinterSeam.h"
#include "support/ModalMessageBoxes.h"
#include "support/TestDatabase.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

namespace papertest {

using testsupport::control;

// Runs `answer` on the next modal dialog once it is up and active, from inside its event loop.
inline void whenShown(std::function<void(QDialog&)> answer)
{
    QTimer::singleShot(0, [answer = std::move(answer)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no modal dialog";
        QApplication::setActiveWindow(dialog);
        dialog->activateWindow();
        (void)QTest::qWaitForWindowActive(dialog);
        answer(*dialog);
    });
}

// A combo box of `dialog` by name, and the text of a line edit of it.
inline QComboBox& box(const QDialog& d, const QString& name) { return *control<QComboBox>(d, name); }
inline QString text(const QDialog& d, const QString& name) { return control<QLineEdit>(d, name)->text(); }

inline QPushButton* okOf(const QWidget& dialog) { return control<QPushButton>(dialog, QStringLiteral("cmdButton(0)")); }
inline QPushButton* cancelOf(const QWidget& dialog) { return control<QPushButton>(dialog, QStringLiteral("cmdButton(1)")); }

// Types `text` into box `name` and leaves it for `next`, as the user tabbing on does.
inline void typeAndLeave(QWidget& dialog, const QString& name, const QString& text, const QString& next)
{
    auto* box = control<QLineEdit>(dialog, name);
    auto* other = control<QWidget>(dialog, next);
    if (!box || !other)
        return;
    box->setFocus();
    box->setText(text);
    other->setFocus();
}

// Types each text into its box in turn, as the user tabbing on does; the last box is left for `next`.
inline void typeInTurn(QWidget& dialog, const std::vector<std::pair<QString, QString>>& boxes, const QString& next)
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        typeAndLeave(dialog, boxes[i].first, boxes[i].second, i + 1 < boxes.size() ? boxes[i + 1].first : next);
}

// A new sheet's label has no size until one is typed: a 1 x 2.625 in. label at pitches that keep
// three across and ten down apart.
inline void typeAddressLabel(QWidget& dialog, const QString& next)
{
    typeInTurn(dialog,
               {{QStringLiteral("sngLabelDim(0)"), QStringLiteral("1")},
                {QStringLiteral("sngLabelDim(1)"), QStringLiteral("2.625")},
                {QStringLiteral("sngLabelDim(4)"), QStringLiteral("2.75")},
                {QStringLiteral("sngLabelDim(5)"), QStringLiteral("1")}},
               next);
}

// How a box is left: Tab to the next box, Enter (the default button), or a click on OK.
enum class Leave { Tab, Enter, Mouse };

inline const char* nameOf(Leave leave)
{
    switch (leave) {
    case Leave::Tab:
        return "Tab";
    case Leave::Enter:
        return "Enter";
    case Leave::Mouse:
        return "mouse";
    }
    return "";
}

// Types `text` into box `name` and leaves it `leave`'s way, waiting for a refusal's real message
// box (answered from its own event loop) and the focus to settle: the sentence that refused it
// (empty when none), and whether the box then held the focus in the open dialog.
inline std::pair<QString, bool> leaveTyped(QDialog& d, testsupport::ModalMessageBoxes& boxes, const QString& name,
                                           const QString& text, Leave leave)
{
    auto* box = control<QLineEdit>(d, name);
    const qsizetype said = boxes.messageTexts().size();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    if (leave == Leave::Tab)
        QTest::keyClick(box, Qt::Key_Tab);
    else if (leave == Leave::Enter)
        QTest::keyClick(box, Qt::Key_Return);
    else
        QTest::mouseClick(okOf(d), Qt::LeftButton);
    (void)QTest::qWaitFor([&] { return boxes.messageTexts().size() > said && box->hasFocus(); }, 1000);
    QCoreApplication::processEvents();
    const QString refusal = boxes.messageTexts().size() > said ? boxes.messageTexts().value(said) : QString();
    return {refusal, box->hasFocus() && d.isVisible()};
}

// A #10 envelope (given in inches) as a unit names its size: in millimetres 104.775 x 241.3 mm.
inline CDocument envelopeAsNamed(CDocument envelope, bool millimetres)
{
    if (millimetres) {
        envelope.Width = envelope.Width.remeasuredInMillimetres();
        envelope.Height = envelope.Height.remeasuredInMillimetres();
    }
    return envelope;
}

// Stationery piece 33 printed one per sheet on the letter paper of "Office", 1 in. margins all round.
inline CDocument letterPage()
{
    CDocument record;
    record.DocID = 33;
    record.PrinterName = QStringLiteral("Office");
    record.PaperSize = 1;
    record.Orientation = 1;
    record.Width = Length::twips(12240);
    record.Height = Length::twips(15840);
    record.TopMargin = record.BottomMargin = record.LeftMargin = record.RightMargin = Length::inches(1);
    return record;
}

// Two printers: "Office", the default, with letter, legal, A4 and #10 envelope paper and two bins,
// and "Studio" with A4 and A5 and two other bins.
inline void officeAndStudio(platform::FakePrinters& printers)
{
    using platform::FakePaper;
    printers.add(QStringLiteral("Office"),
                 {FakePaper::standard(1, QStringLiteral("Letter")), FakePaper::standard(5, QStringLiteral("Legal")),
                  FakePaper::standard(9, QStringLiteral("A4")), FakePaper::standard(20, QStringLiteral("Envelope #10"))},
                 {{QStringLiteral("Automatically Select"), 7}, {QStringLiteral("Tray 1"), 257}});
    printers.add(QStringLiteral("Studio"),
                 {FakePaper::standard(9, QStringLiteral("A4")), FakePaper::standard(11, QStringLiteral("A5"))},
                 {{QStringLiteral("Upper"), 1}, {QStringLiteral("Manual Feed"), 4}});
    printers.defaultName = QStringLiteral("Office");
}

// A fresh database with one party, in a program folder of its own, and the two printers above.
class PaperFixture : public ::testing::Test {
protected:
    PaperFixture()
    {
        officeAndStudio(printers);
        exec(QStringLiteral("INSERT INTO Parties (PartyID, EventID, PartyName) VALUES (7, 1, 'Wedding')"));
    }

    void exec(const QString& sql, const SqlParams& params = {})
    {
        const DbResult result = db->exec(sql, params);
        ASSERT_TRUE(result) << qPrintable(result.message()) << " in " << qPrintable(sql);
    }

    // Every row of `sql` as "a|b|c", Null as "<null>".
    QStringList rows(const QString& sql, const SqlParams& params = {}) const
    {
        QStringList read;
        const DbResult result = db->forEachRow(sql, params, [&](const QSqlQuery& row) {
            QStringList values;
            for (int i = 0; i < row.record().count(); ++i)
                values << (row.value(i).isNull() ? QStringLiteral("<null>") : row.value(i).toString());
            read << values.join(QLatin1Char('|'));
        });
        EXPECT_TRUE(result) << qPrintable(result.message());
        return read;
    }

    // Opens the page setup on piece `id` of `paperType` (on `record`, or the piece's own settings),
    // runs `steps` and cancels what is still open; true when confirmed.
    bool openPageSetup(qint32 paperType, qint64 id, CDocument* record, const std::function<void(QDialog&)>& steps)
    {
        whenShown([steps](QDialog& d) {
            steps(d);
            if (d.isVisible())
                cancelOf(d)->click();
        });
        frmPageSetup dialog;
        QString description;
        return dialog.Setup_Paper(id, PartyId, description, paperType, record);
    }
    // The same, at tab `tab`.
    bool openAtTab(qint32 paperType, qint64 id, int tab, const std::function<void(QDialog&)>& steps)
    {
        return openPageSetup(paperType, id, nullptr, [steps, tab](QDialog& d) {
            control<QTabWidget>(d, QStringLiteral("tabSetup"))->setCurrentIndex(tab);
            steps(d);
        });
    }

    // The paper tables as they stand, to compare before and after.
    QStringList paperRows() const
    {
        QStringList all;
        for (const char* table : {"EnvelopeSetup", "LabelDefinitions", "LabelManufacturers", "EnvelopeTypes",
                                  "LabelTypes", "StationeryTypes", "LabelSetup", "StationerySetup"})
            all << rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(table)));
        return all;
    }

    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db = folder.connect();
    platform::ScriptedDialogs dialogs;
    platform::FakePrinters printers;
    static constexpr qint64 PartyId = 7;
};

} // namespace papertest
