#pragma once
#include "events/WeddingSeed.h"
#include "platform/WindowParts.h"

#include <QDialog>
#include <QPointer>
#include <QPixmap>
#include <array>
#include <functional>
#include <optional>

class QStackedWidget;

// The first-run wizard that creates the wedding in a database that has none: five pages asking for
// the couple, the wedding date, one party or two, the further parties and whether to show help.
// Finish writes the whole wedding in one transaction on a connection of its own.
class frmSetup : public QDialog {
    Q_OBJECT
public:
    struct Outcome {
        enum class Status {
            Finished,  // the wedding is set up
            Cancelled, // the user confirmed Cancel: nothing written, the program ends
            Failed,    // Finish failed and was reported: nothing written, the program ends
        };
        Status status = Status::Cancelled;
        // "Show me how to get started!" was ticked at Finish.
        bool showHelp = false;
    };

    // The private-label edition's set-up picture; no picture keeps the one drawn here.
    using PictureSource = std::function<std::optional<QPixmap>()>;

    explicit frmSetup(QWidget* parent = nullptr, PictureSource pictureSource = {});
    ~frmSetup() override;

    // Shows the wizard modally and returns how it ended. On Cancelled and Failed the caller ends
    // the program; on Finished it reopens its connection and loads the new wedding.
    static Outcome Setup(QWidget* parent = nullptr, PictureSource pictureSource = {});

    const Outcome& outcome() const { return m_outcome; }
    // What the boxes hold now, as Finish would write it.
    events::WeddingSetup collected() const;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QHBoxLayout* buildButtonRow();
    void connectControls();
    QWidget* buildWelcomePage();
    QWidget* buildCouplePage();
    QWidget* buildOneOrTwoPage();
    QWidget* buildPartiesPage();
    QWidget* buildClosingPage();
    QWidget* page(int index, const QString& caption);

    void goBack();
    void goNext();
    void pageShown(int index);
    void applyNextRule();
    bool confirmCancel();
    void finish();
    void closeQuietly(int code);
    void restorePointer();

    QLabel *szrPicture{}, *lblMissing{};
    QStackedWidget *tabInitialize{};
    std::array<QPushButton*, 4> cmdInitialize{};
    std::array<QLineEdit*, 3> txtBride{};
    std::array<QLineEdit*, 4> txtGroom{};
    platform::NullableDateEdit *dtmDate{};
    std::array<QRadioButton*, 2> optInitialize{};
    std::array<QCheckBox*, events::ExtraPartyCount> chkEvents{};
    QCheckBox *chkShowHelp{};

    PictureSource m_pictureSource;
    Outcome m_outcome;
    bool m_closingQuietly = false;
    bool m_arrowPointer = false;
    // Where the user was before pressing Cancel, which takes the focus: No to the question goes back there.
    QPointer<QWidget> m_lastFocus;
};
