/*
 * Drives the name configuration dialog of frmConfigureNames2 end to end against a test database.
 * Each test inserts a setup row holding an option word, a separator and a children text, then
 * opens the dialog through the static Edit with that row's id. It works the controls by their
 * object names and finally reads the row back. Because Edit does not return while the dialog is
 * open, edit() starts a polling timer that finds the active modal dialog, hands it to the test's
 * steps and cancels it if those steps leave it open. stored() and config() build the row and the
 * expectation in the same "0x<hex>|separator|children" form, so a mismatch prints both side by
 * side.
 */
#include "names/frmConfigureNames2.h"
#include "names/NameConfig.h"
#include "names/QStringPrinting.h"
#include "platform/DialogSeam.h"
#include "support/TestDatabase.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace names;

namespace {

// A press and release of the left mouse button over the box of a check box or option button.
void mouseClick(QWidget* widget)
{
    // The press lands 6 pixels from the left edge and halfway down. The release carries NoButton
    // as the buttons still held, as after a real release. sendEvent delivers both events directly,
    // so the toggle has taken effect when this returns.
    const QPointF centre(6, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// A press and release of `key` on `widget`.
void keyClick(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Types `text` one character at a time as key presses that carry the character but no key code.
// The line edit inserts each press's text, and no releases are sent.
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
    }
}

// The controls of an open dialog, found by their names.
struct Controls {
    // The dialog whose children are looked up; it must stay open while a Controls is in use.
    frmConfigureNames2& dialog;

    // Looks up a child of the dialog by object name and type through testsupport::control. Indexed
    // names such as "chkAdult(2)" pick one member of a group of like controls.
    template <typename T>
    T* find(const QString& name) const
    {
        return testsupport::control<T>(dialog, name);
    }
    QRadioButton* generate(int i) const { return find<QRadioButton>(QStringLiteral("optGenerate(%1)").arg(i)); }
    QCheckBox* adult(int i) const { return find<QCheckBox>(QStringLiteral("chkAdult(%1)").arg(i)); }
    QCheckBox* children(int i) const { return find<QCheckBox>(QStringLiteral("chkChildren(%1)").arg(i)); }
    QRadioButton* childrenOption(int i) const { return find<QRadioButton>(QStringLiteral("optChildren(%1)").arg(i)); }
    QCheckBox* address(int i) const { return find<QCheckBox>(QStringLiteral("chkAddress(%1)").arg(i)); }
    QComboBox* nameFormat() const { return find<QComboBox>(QStringLiteral("cboNameFormat")); }
    QLineEdit* separator() const { return find<QLineEdit>(QStringLiteral("txtSeperator")); }
    QLineEdit* childFormat() const { return find<QLineEdit>(QStringLiteral("txtChildren")); }
    QLabel* childFormatLabel() const { return find<QLabel>(QStringLiteral("lblChildFormat")); }
    QPushButton* ok() const { return find<QPushButton>(QStringLiteral("cmdButton(0)")); }
    QPushButton* cancel() const { return find<QPushButton>(QStringLiteral("cmdButton(1)")); }
};

// Each test gets its own program folder and database, with one party row whose id the setup rows
// refer to.
class ConfigureNames : public ::testing::Test {
protected:
    TestProgramFolder folder;
    // Declared after `folder`, so the folder is built before connect() is called on it.
    std::unique_ptr<CDBConnection> db = folder.connect();
    qint64 party = 0;

    void SetUp() override
    {
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName) VALUES (1, 'Reception')")).ok());
        party = db->lastInsertId();
    }
    // Inserts a LabelSetup row for the party and returns its id. LabelTypeID is one more than the
    // rows already present, so the first label of a test gets type 1 and the second type 2, which
    // keeps the rows apart. EXPECT is used rather than ASSERT because gtest's ASSERT macros only
    // compile in functions returning void.
    qint64 addLabel(qint32 options, const QString& separator = QStringLiteral("and"),
                    const QString& children = QStringLiteral("Family"))
    {
        const DbResult added = db->exec(
            QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID, LabelConfiguration, Separator, ShowChildNamesAs) "
                           "VALUES (:p, (SELECT count(*) + 1 FROM LabelSetup), :o, :s, :c)"),
            {{QStringLiteral(":p"), party}, {QStringLiteral(":o"), options}, {QStringLiteral(":s"), separator},
             {QStringLiteral(":c"), children}});
        EXPECT_TRUE(added.ok()) << added.message().toStdString();
        return db->lastInsertId();
    }
    // Reads a row back in the form config() builds: options 255 with "and" and "Family" read
    // "0xff|and|Family". A failed query or a missing row gives "<no row>", which no config() value
    // equals.
    QString stored(qint64 label) const
    {
        auto query = db->select(QStringLiteral("SELECT LabelConfiguration, Separator, ShowChildNamesAs FROM LabelSetup "
                                               "WHERE LabelSetupID = :id"),
                                {{QStringLiteral(":id"), label}});
        if (!query || !query->next())
            return QStringLiteral("<no row>");
        // The first arg fills %1 with the options in lowercase hex; the two-string arg then fills
        // %2 and %3 together.
        return QStringLiteral("0x%1|%2|%3")
            .arg(query->value(0).toLongLong(), 0, 16)
            .arg(query->value(1).toString(), query->value(2).toString());
    }
    // The expected text for a row holding `options`, `separator` and `children`, in the same form
    // as stored().
    static QString config(qint32 options, const QString& separator = QStringLiteral("and"),
                          const QString& children = QStringLiteral("Family"))
    {
        return QStringLiteral("0x%1|%2|%3").arg(options, 0, 16).arg(separator, children);
    }

    // Opens the dialog through Edit and hands it to `act` once it shows; a dialog that `act`
    // leaves open is cancelled, so that a failed check cannot hang the test. Returns what Edit
    // returned.
    bool edit(qint64 paperId, qint32 paperType, const std::function<void(Controls&)>& act, bool* opened = nullptr)
    {
        // Set by the timer once it has found the dialog, and read after Edit returns.
        bool shown = false;
        auto* poll = new QTimer;
        // The timer fires every 5 ms. After 400 misses, about two seconds, it stops, so a dialog
        // that never opens ends the polling. `tries` is kept inside the lambda and can be counted
        // only because the lambda is mutable.
        QObject::connect(poll, &QTimer::timeout, poll, [poll, act, &shown, tries = 0]() mutable {
            // Only a frmConfigureNames2 counts, so any other modal window, such as a message box,
            // keeps the poll going.
            auto* dialog = qobject_cast<frmConfigureNames2*>(QApplication::activeModalWidget());
            if (!dialog && ++tries < 400)
                return;
            // The timer stops at the first match so that `act` runs once, and deleteLater frees it
            // from inside its own slot.
            poll->stop();
            poll->deleteLater();
            if (!dialog)
                return;
            shown = true;
            Controls controls{*dialog};
            act(controls);
            // A dialog that `act` left open is rejected, so that Edit can return instead of
            // waiting on a test that has already failed.
            if (dialog->isVisible())
                dialog->reject();
        });
        poll->start(5);
        // Tracks the timer, which becomes null once deleteLater has run; deleting null does
        // nothing.
        const QPointer<QTimer> stillPolling(poll);
        QString description;
        const bool result = frmConfigureNames2::Edit(paperId, description, paperType);
        // If Edit returned before the timer found a dialog or gave up, the timer would still hold
        // a reference to the local `shown`, so it is destroyed here.
        delete stillPolling.data(); // it must not outlive `shown`
        // Every test here expects Edit to leave its description argument empty.
        EXPECT_TRUE(description.isEmpty());
        // A caller that passes `opened` checks for itself whether the dialog came up. Otherwise, a
        // dialog that never showed fails the test.
        if (opened)
            *opened = shown;
        else
            EXPECT_TRUE(shown) << "the dialog did not open";
        return result;
    }
    // Runs `act` on a label row, opened as kind 2, and then presses OK. OK must be enabled first,
    // because clicking a disabled button does nothing and edit() would then cancel the dialog
    // instead.
    bool editAndPressOk(qint64 label, const std::function<void(Controls&)>& act)
    {
        return edit(label, 2, [&](Controls& c) {
            act(c);
            EXPECT_TRUE(c.ok()->isEnabled());
            c.ok()->click();
        });
    }
};

// Each case opens a fresh label row with the given options, runs its checks on the controls,
// presses OK and compares the row with storedByOk. Where storedByOk differs from options, loading
// has resolved or dropped bits. With both generate bits, PerPerson is kept. With both children
// options, ChildrenAsFormat is kept. With formal and casual names, formal is kept. Bits no control
// shows are not written back.
TEST_F(ConfigureNames, AStoredConfigurationOpensWithItsControlsSetAndOkStoresWhatTheyShow)
{
    struct Case {
        const char* what;
        qint32 options;
        std::function<void(Controls&)> check;
        qint32 storedByOk;
    };
    const Case cases[] = {
        {"the label default", 113653,
         [](Controls& c) {
             EXPECT_TRUE(c.generate(0)->isChecked());
             EXPECT_FALSE(c.generate(1)->isChecked());
             EXPECT_EQ(c.nameFormat()->currentText(), QStringLiteral("Formal Names"));
             // The seven adult boxes, index 0 to 6; in this configuration only the last is
             // unticked.
             const bool ticked[] = {true, true, true, true, true, true, false};
             for (int i = 0; i < 7; ++i) {
                 EXPECT_EQ(c.adult(i)->isChecked(), ticked[i]) << i;
                 EXPECT_TRUE(c.adult(i)->isEnabled()) << i;
             }
             EXPECT_TRUE(c.children(0)->isChecked());
             EXPECT_TRUE(c.children(1)->isChecked());
             EXPECT_TRUE(c.children(1)->isEnabled());
             EXPECT_TRUE(c.childrenOption(0)->isChecked());
             EXPECT_TRUE(c.childFormat()->isEnabled());
             EXPECT_TRUE(c.address(0)->isChecked());
             EXPECT_TRUE(c.address(1)->isChecked());
             EXPECT_TRUE(c.address(1)->isEnabled());
             EXPECT_EQ(c.separator()->text(), QStringLiteral("and"));
             EXPECT_EQ(c.childFormat()->text(), QStringLiteral("Family"));
         },
         113653},
        {"the stationery default", 15349, [](Controls&) {}, 15349},
        {"each individual, casual names",
         option::PerPerson | option::CasualNames | option::OmitPartnerFirstName | option::SeparateLines | option::LastNames,
         [](Controls& c) {
             EXPECT_TRUE(c.generate(1)->isChecked());
             EXPECT_EQ(c.nameFormat()->currentText(), QStringLiteral("Casual names"));
             EXPECT_TRUE(c.adult(2)->isChecked());
             EXPECT_TRUE(c.adult(5)->isChecked());
             // With each individual chosen, boxes 2 and 5 keep the ticks they were loaded with but
             // are disabled, while box 0 stays enabled.
             EXPECT_FALSE(c.adult(2)->isEnabled());
             EXPECT_FALSE(c.adult(5)->isEnabled());
             EXPECT_TRUE(c.adult(0)->isEnabled());
         },
         option::PerPerson | option::CasualNames | option::OmitPartnerFirstName | option::SeparateLines | option::LastNames},
        {"both generate bits: each individual wins", option::PerFamily | option::PerPerson | option::FormalNames,
         [](Controls& c) {
             EXPECT_FALSE(c.generate(0)->isChecked());
             EXPECT_TRUE(c.generate(1)->isChecked());
         },
         option::PerPerson | option::FormalNames},
        {"no generate bit", option::FormalNames | option::Titles,
         [](Controls& c) {
             EXPECT_FALSE(c.generate(0)->isChecked());
             EXPECT_FALSE(c.generate(1)->isChecked());
         },
         option::FormalNames | option::Titles},
        {"children and address off", option::PerFamily | option::CasualNames | option::ChildrenOwnLine,
         [](Controls& c) {
             // With IncludeChildren off, that box itself stays usable. The controls that depend on
             // it are disabled and neither children option is picked, while children(1) keeps its
             // tick.
             EXPECT_TRUE(c.children(0)->isEnabled());
             EXPECT_FALSE(c.children(0)->isChecked());
             EXPECT_TRUE(c.children(1)->isChecked());
             for (QWidget* w : std::initializer_list<QWidget*>{c.children(1), c.childrenOption(0), c.childrenOption(1),
                                                               c.childFormatLabel(), c.childFormat()})
                 EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
             EXPECT_FALSE(c.childrenOption(0)->isChecked());
             EXPECT_FALSE(c.childrenOption(1)->isChecked());
             EXPECT_FALSE(c.address(1)->isEnabled());
         },
         option::PerFamily | option::CasualNames | option::ChildrenOwnLine},
        {"both children options: the second wins",
         option::PerFamily | option::FormalNames | option::IncludeChildren | option::ChildNamesWhereEntered | option::ChildrenAsFormat,
         [](Controls& c) {
             EXPECT_FALSE(c.childrenOption(0)->isChecked());
             EXPECT_TRUE(c.childrenOption(1)->isChecked());
         },
         option::PerFamily | option::FormalNames | option::IncludeChildren | option::ChildrenAsFormat},
        {"bits no control shows, and a country without the address, are dropped",
         option::PerFamily | option::FormalNames | option::IncludeCountry | 0x20000 | 0x40000000,
         [](Controls& c) {
             // IncludeCountry is set while no address bit is, and the country box opens ticked but
             // disabled. OK stores neither IncludeCountry nor the two bits that no control shows.
             EXPECT_TRUE(c.address(1)->isChecked());
             EXPECT_FALSE(c.address(1)->isEnabled());
         },
         option::PerFamily | option::FormalNames},
        {"formal and casual bits together", option::PerFamily | option::FormalNames | option::CasualNames,
         [](Controls& c) { EXPECT_EQ(c.nameFormat()->currentText(), QStringLiteral("Formal Names")); },
         option::PerFamily | option::FormalNames},
    };
    // The cases share the fixture's database, but each gets its own row from addLabel, so one
    // case's OK cannot change what the next one loads.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 label = addLabel(c.options);
        EXPECT_TRUE(editAndPressOk(label, c.check));
        EXPECT_EQ(stored(label), config(c.storedByOk));
    }
}

// Envelope rows are opened as kind 1 and stationery rows as kind 4. The captions are checked on
// the envelope dialog, and OK writes each edit back to the table of its kind, keyed by that
// table's own id column.
TEST_F(ConfigureNames, TheDialogShowsItsCaptionsAndStoresTheOtherKindsOfPiece)
{
    const DbResult envelope = db->exec(QStringLiteral(
        "INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID, LabelConfiguration, Separator, ShowChildNamesAs) "
        "VALUES (:p, 1, 113653, 'and', 'Family')"), {{QStringLiteral(":p"), party}});
    ASSERT_TRUE(envelope.ok()) << envelope.message().toStdString();
    const qint64 envelopeId = db->lastInsertId();
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID, LabelConfiguration, "
                                        "Separator, ShowChildNamesAs) VALUES (:p, 1, 15349, 'and', 'Family')"),
                         {{QStringLiteral(":p"), party}})
                    .ok());
    const qint64 stationeryId = db->lastInsertId();

    EXPECT_TRUE(edit(envelopeId, 1, [](Controls& c) {
        EXPECT_EQ(c.dialog.windowTitle(), QStringLiteral("Name Configurations"));
        EXPECT_EQ(c.generate(0)->text(), QStringLiteral("Generate a label for each family"));
        EXPECT_EQ(c.adult(2)->text(), QStringLiteral("Exclude first name of significant other if last names are the same"));
        EXPECT_EQ(c.childrenOption(0)->text(),
                  QStringLiteral("For families where the children's names have been entered, show the children's names.  "
                                 "For families where just the number of children have been entered, use the format below"));
        EXPECT_EQ(c.address(1)->text(), QStringLiteral("If a country is entered include it."));
        EXPECT_EQ(c.ok()->text(), QStringLiteral("&OK"));
        EXPECT_EQ(c.cancel()->text(), QStringLiteral("&Cancel"));
        // Only the separator changes, and the check after Edit reads it from EnvelopeSetup.
        c.separator()->setText(QStringLiteral("&"));
        c.ok()->click();
    }));
    EXPECT_EQ(db->value(QStringLiteral("SELECT Separator FROM EnvelopeSetup WHERE EnvelopeID = :id"),
                        {{QStringLiteral(":id"), envelopeId}})
                  .toString(),
              QStringLiteral("&"));
    EXPECT_TRUE(edit(stationeryId, 4, [](Controls& c) {
        c.childFormat()->setText(QStringLiteral("Kids"));
        c.ok()->click();
    }));
    EXPECT_EQ(db->value(QStringLiteral("SELECT ShowChildNamesAs FROM StationerySetup WHERE StationeryID = :id"),
                        {{QStringLiteral(":id"), stationeryId}})
                  .toString(),
              QStringLiteral("Kids"));
}

// Starts from the same word as the label default case. Switching to each individual unticks boxes
// 2 and 5. Switching back enables them again but restores no tick, so OK stores the start without
// OmitPartnerFirstName and SeparateLines.
TEST_F(ConfigureNames, ChoosingEachIndividualUnticksAndDisablesTheCoupleBoxesAndEachFamilyEnablesThem)
{
    const qint64 label = addLabel(113653);
    EXPECT_TRUE(editAndPressOk(label, [](Controls& c) {
        // A simulated click, not setChecked, so that the dialog reacts as it would to a user.
        mouseClick(c.generate(1));
        EXPECT_FALSE(c.adult(2)->isChecked());
        EXPECT_FALSE(c.adult(5)->isChecked());
        EXPECT_FALSE(c.adult(2)->isEnabled());
        EXPECT_FALSE(c.adult(5)->isEnabled());
        mouseClick(c.generate(0));
        EXPECT_TRUE(c.adult(2)->isEnabled());
        EXPECT_TRUE(c.adult(5)->isEnabled());
        EXPECT_FALSE(c.adult(2)->isChecked());
    }));
    EXPECT_EQ(stored(label), config(113653 & ~(option::OmitPartnerFirstName | option::SeparateLines)));
}

// Box 0 is Titles, box 1 is first names and box 2 is the omission of the partner's first name.
// Unticking Titles ticks first names, and ticking Titles again keeps that tick. The stored word is
// therefore the start with the omission cleared and FirstNames set.
TEST_F(ConfigureNames, UntickingTitlesForcesFirstNamesOnAndTheOmissionOffAndTickingItEnablesBothAgain)
{
    const qint32 start = option::PerFamily | option::FormalNames | option::Titles | option::OmitPartnerFirstName
        | option::LastNames;
    const qint64 label = addLabel(start);
    EXPECT_TRUE(editAndPressOk(label, [](Controls& c) {
        mouseClick(c.adult(0));
        EXPECT_FALSE(c.adult(0)->isChecked());
        EXPECT_TRUE(c.adult(1)->isChecked());
        EXPECT_FALSE(c.adult(2)->isChecked());
        EXPECT_FALSE(c.adult(1)->isEnabled());
        EXPECT_FALSE(c.adult(2)->isEnabled());
        mouseClick(c.adult(0));
        EXPECT_TRUE(c.adult(1)->isEnabled());
        EXPECT_TRUE(c.adult(2)->isEnabled());
        EXPECT_TRUE(c.adult(1)->isChecked());
        EXPECT_FALSE(c.adult(2)->isChecked()) << "ticking Titles restores no tick";
    }));
    EXPECT_EQ(stored(label), config((start & ~option::OmitPartnerFirstName) | option::FirstNames));
}

// Box 3 is last names. Each case starts from a fresh row without LastNames, clicks box 1 or box 2,
// and expects the last names box to become ticked. OK then stores the resulting bits.
TEST_F(ConfigureNames, DroppingFirstNamesOrOmittingThePartnersFirstNameTicksLastNames)
{
    const qint32 start = option::PerFamily | option::FormalNames | option::Titles | option::FirstNames;
    struct Case {
        const char* what;
        int box;
        qint32 stored;
    };
    const Case cases[] = {
        {"first names unticked", 1, (start & ~option::FirstNames) | option::LastNames},
        {"the partner's first name left out", 2, start | option::OmitPartnerFirstName | option::LastNames},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const qint64 label = addLabel(start);
        EXPECT_TRUE(editAndPressOk(label, [&](Controls& c) {
            EXPECT_FALSE(c.adult(3)->isChecked());
            mouseClick(c.adult(k.box));
            EXPECT_TRUE(c.adult(3)->isChecked());
        }));
        EXPECT_EQ(stored(label), config(k.stored));
    }
    // With last names already ticked, the rules change nothing else; ticking first names again
    // does not untick them.
    const qint64 label = addLabel(start | option::LastNames);
    // Unticking and re-ticking first names leaves last names ticked. The click on box 3 then
    // unticks it, so the stored word is `start` again.
    EXPECT_TRUE(editAndPressOk(label, [](Controls& c) {
        mouseClick(c.adult(1));
        mouseClick(c.adult(1));
        mouseClick(c.adult(3));
        EXPECT_FALSE(c.adult(3)->isChecked());
    }));
    EXPECT_EQ(stored(label), config(start));
}

// Unticking IncludeChildren clears both it and ChildNamesWhereEntered and sets ChildrenAsFormat.
// The second edit of the same row reverses that, and the stored word returns to the starting one.
TEST_F(ConfigureNames, UntickingIncludeChildrenChoosesTheChildrenFormatAndDisablesTheChildrenControls)
{
    const qint64 label = addLabel(113653);
    EXPECT_TRUE(editAndPressOk(label, [](Controls& c) {
        mouseClick(c.children(0));
        EXPECT_TRUE(c.childrenOption(1)->isChecked());
        EXPECT_FALSE(c.childrenOption(0)->isChecked());
        for (QWidget* w : std::initializer_list<QWidget*>{c.children(1), c.childrenOption(0), c.childrenOption(1),
                                                          c.childFormatLabel(), c.childFormat()})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // children(1) keeps its tick while disabled, so its bit stays in the stored word.
        EXPECT_TRUE(c.children(1)->isChecked());
    }));
    EXPECT_EQ(stored(label), config((113653 & ~(option::IncludeChildren | option::ChildNamesWhereEntered))
                                    | option::ChildrenAsFormat));

    // Ticking it again chooses the children's names and enables the controls.
    EXPECT_TRUE(editAndPressOk(label, [](Controls& c) {
        EXPECT_FALSE(c.children(1)->isEnabled());
        mouseClick(c.children(0));
        EXPECT_TRUE(c.childrenOption(0)->isChecked());
        for (QWidget* w : std::initializer_list<QWidget*>{c.children(1), c.childrenOption(0), c.childrenOption(1),
                                                          c.childFormatLabel(), c.childFormat()})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    }));
    EXPECT_EQ(stored(label), config(113653));
}

// Space toggles each box through the keyboard path, and the same rules apply. Titles off disables
// first names and clears the omission. Address off disables the country box without unticking it.
// The address box is ticked again, so only Titles and the omission change in the stored word.
TEST_F(ConfigureNames, TheRulesFollowTheKeyboardAsTheyFollowTheMouse)
{
    const qint64 label = addLabel(113653);
    EXPECT_TRUE(editAndPressOk(label, [](Controls& c) {
        keyClick(c.adult(0), Qt::Key_Space);
        EXPECT_FALSE(c.adult(0)->isChecked());
        EXPECT_FALSE(c.adult(1)->isEnabled());
        EXPECT_FALSE(c.adult(2)->isChecked());
        keyClick(c.address(0), Qt::Key_Space);
        EXPECT_FALSE(c.address(0)->isChecked());
        EXPECT_FALSE(c.address(1)->isEnabled());
        EXPECT_TRUE(c.address(1)->isChecked());
        keyClick(c.address(0), Qt::Key_Space);
        EXPECT_TRUE(c.address(1)->isEnabled());
    }));
    EXPECT_EQ(stored(label), config(113653 & ~(option::Titles | option::OmitPartnerFirstName)));
}

// OK is enabled only while both texts hold something other than blanks, and this is rechecked
// after each change. The texts are trimmed when stored: "  & " becomes "&" and " the kids  "
// becomes "the kids".
TEST_F(ConfigureNames, OkStaysDisabledWhileATextHoldsOnlyBlanksAndTheTextsAreStoredTrimmed)
{
    const qint64 label = addLabel(113653);
    EXPECT_TRUE(edit(label, 2, [](Controls& c) {
        EXPECT_TRUE(c.ok()->isEnabled());
        c.separator()->setText(QStringLiteral("   "));
        EXPECT_FALSE(c.ok()->isEnabled());
        // A Space on the disabled OK must leave the dialog open.
        keyClick(c.ok(), Qt::Key_Space);
        EXPECT_TRUE(c.dialog.isVisible());
        c.separator()->setText(QStringLiteral("  & "));
        EXPECT_TRUE(c.ok()->isEnabled());
        // Clearing first means that the typed text is the whole children text.
        c.childFormat()->clear();
        EXPECT_FALSE(c.ok()->isEnabled());
        typeText(c.childFormat(), QStringLiteral(" the kids  "));
        EXPECT_TRUE(c.ok()->isEnabled());
        c.ok()->click();
    }));
    EXPECT_EQ(stored(label), config(113653, QStringLiteral("&"), QStringLiteral("the kids")));

    // A piece stored with a blank text opens with OK disabled.
    const qint64 blank = addLabel(113653, QStringLiteral(" "));
    // With OK disabled from the start, the steps press nothing, so edit() cancels the dialog and
    // Edit returns false.
    EXPECT_FALSE(edit(blank, 2, [](Controls& c) { EXPECT_FALSE(c.ok()->isEnabled()); }));
}

// Each way of leaving is tried after the same changes to the generate option, the Titles box and
// the separator. Edit returns false, and the row still reads as first stored.
TEST_F(ConfigureNames, CancelEscapeAndTheCloseBoxStoreNothing)
{
    const qint64 label = addLabel(113653);
    const std::function<void(Controls&)> leave[] = {
        [](Controls& c) { c.cancel()->click(); },
        [](Controls& c) { keyClick(&c.dialog, Qt::Key_Escape); },
        [](Controls& c) { c.dialog.close(); },
    };
    for (const auto& how : leave) {
        EXPECT_FALSE(edit(label, 2, [&](Controls& c) {
            mouseClick(c.generate(1));
            mouseClick(c.adult(0));
            c.separator()->setText(QStringLiteral("or"));
            how(c);
            // Each way must close the dialog itself, before edit() would reject it.
            EXPECT_FALSE(c.dialog.isVisible());
        }));
        EXPECT_EQ(stored(label), config(113653));
    }
}

// Row 4242 is never inserted, so Edit reports the failure and returns false without showing the
// dialog; the report lands in dialogs.messages. `opened` starts true so that the test can see
// edit() set it to false.
TEST_F(ConfigureNames, APieceWithoutASetupRowIsReportedAndNothingOpens)
{
    platform::ScriptedDialogs dialogs;
    bool opened = true;
    EXPECT_FALSE(edit(4242, 2, [](Controls&) {}, &opened));
    EXPECT_FALSE(opened);
    // Exactly one message must have been reported.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("The name configuration of this piece could not be read.  "
                                                       "The name settings of label 4242 were not found."));
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Exclamation);
}

} // namespace
