/*
 * Runs a five-page first-run wizard in a QStackedWidget that is moved only through Back and Next,
 * then writes the collected wedding with events::seedWedding on a CDBConnection that finish
 * constructs itself. The couple page, index 1, gates Next through applyNextRule, which reruns on
 * each name or date change and says in lblMissing what is still missing. Every exit sets m_outcome
 * and then leaves through closeQuietly: Cancel and the close box ask confirmCancel first, and
 * Finish records Finished or Failed. While shown, the wizard pushes an arrow override cursor,
 * which hideEvent or the destructor pops again.
 */
#include "events/frmSetup.h"

#include "checklists/CheckListPrompts.h"
#include "events/SetupTexts.h"
#include "names/NameErrorMessage.h"
#include "names/NameErrors.h"
#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "platform/NullableDateTimeEdit.h"
#include "platform/PictureLabel.h"
#include "platform/WindowKit.h"
#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Indices into cmdInitialize, in the left-to-right order buildButtonRow creates the buttons.
enum Button { Cancel = 0, Back = 1, Next = 2, Finish = 3 };
// Index of the closing page, the fifth one added in buildControls.
constexpr int LastPage = 4;
// The widths of the person columns the boxes fill: longer text could not be stored.
constexpr int NameWidth = 50;
constexpr int TextWidth = 255;

// The wizard has always named its control arrays "txtBride_0", not "txtBride(0)" as the other
// windows do (platform::indexed); what finds its controls by name relies on that.
QString indexed(const char* name, int index) { return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index); }

// The main edition's set-up picture: two rings on a soft ground.
QPixmap drawnPicture()
{
    // The picture's width also fixes the width of szrPicture in buildControls.
    QPixmap pixmap(160, 320);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, 320);
    ground.setColorAt(0, QColor(0xf6, 0xef, 0xe6));
    ground.setColorAt(1, QColor(0xd9, 0xc3, 0xb0));
    painter.fillRect(pixmap.rect(), ground);
    painter.setPen(QPen(QColor(0xb8, 0x93, 0x3a), 6));
    painter.drawEllipse(QPointF(64, 150), 30, 30);
    painter.drawEllipse(QPointF(96, 150), 30, 30);
    return pixmap;
}

} // namespace

frmSetup::frmSetup(QWidget* parent, PictureSource pictureSource)
    // A dialog's buttons only: the window manager offers no minimise or maximise.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_pictureSource(std::move(pictureSource))
{
    setObjectName(QStringLiteral("frmSetup"));
    // The caption comes from events::setupCaption.
    setWindowTitle(events::setupCaption());
    setModal(true);
    // Controls must exist before connectControls, which connects the boxes the page builders
    // create.
    buildControls();
    connectControls();
}

void frmSetup::buildControls()
{
    szrPicture = platform::named<platform::PictureLabel>(this, QStringLiteral("szrPicture"));
    szrPicture->setPixmap(drawnPicture());
    szrPicture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The column keeps this width even when showEvent swaps in a private-label picture.
    szrPicture->setFixedWidth(drawnPicture().width());

    // The pages are reached through Back and Next only, so they carry no tab headers.
    tabInitialize = platform::named<QStackedWidget>(this, QStringLiteral("tabInitialize"));
    // The order of addWidget fixes the page indices 0 to 4 that goBack, goNext, pageShown and
    // applyNextRule compare against: 1 is the couple page, 4 is LastPage.
    tabInitialize->addWidget(buildWelcomePage());
    tabInitialize->addWidget(buildCouplePage());
    tabInitialize->addWidget(buildOneOrTwoPage());
    tabInitialize->addWidget(buildPartiesPage());
    tabInitialize->addWidget(buildClosingPage());

    auto* right = new QVBoxLayout;
    right->addWidget(tabInitialize, 1);
    right->addLayout(buildButtonRow());
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(szrPicture);
    layout->addLayout(right, 1);
    // At least 620 by 380, and fixed so the window cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(620, 380)));
}

QHBoxLayout* frmSetup::buildButtonRow()
{
    // Order matches the Button enum.
    static const char* const captions[] = {"&Cancel", "&Back", "&Next", "&Finish"};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int i = 0; i < 4; ++i) {
        auto* button = platform::named<QPushButton>(this, indexed("cmdInitialize", i), tr(captions[i]));
        // Auto-default is off, so only the button made default explicitly answers Enter.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        cmdInitialize[static_cast<size_t>(i)] = button;
    }
    // The wizard starts on the welcome page, where neither Back nor Finish applies.
    cmdInitialize[Back]->setEnabled(false);
    cmdInitialize[Finish]->setEnabled(false);
    cmdInitialize[Next]->setDefault(true);
    return buttons;
}

void frmSetup::connectControls()
{
    connect(cmdInitialize[Cancel], &QPushButton::clicked, this, &frmSetup::reject);
    connect(cmdInitialize[Back], &QPushButton::clicked, this, &frmSetup::goBack);
    connect(cmdInitialize[Next], &QPushButton::clicked, this, &frmSetup::goNext);
    connect(cmdInitialize[Finish], &QPushButton::clicked, this, &frmSetup::finish);
    connect(tabInitialize, &QStackedWidget::currentChanged, this, &frmSetup::pageShown);
    // The Cancel button is skipped because pressing it moves the focus there before confirmCancel
    // reads m_lastFocus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now != cmdInitialize[Cancel] && isAncestorOf(now))
            m_lastFocus = now;
    });
    // Name edits re-evaluate Next; applyNextRule returns at once on any page but the couple page.
    for (QLineEdit* box : txtBride)
        connect(box, &QLineEdit::textChanged, this, &frmSetup::applyNextRule);
    for (QLineEdit* box : txtGroom)
        connect(box, &QLineEdit::textChanged, this, &frmSetup::applyNextRule);
    // The page check repeats the one inside applyNextRule.
    connect(dtmDate, &QLineEdit::textChanged, this, [this] {
        if (tabInitialize->currentIndex() == 1)
            applyNextRule();
    });
}

QWidget* frmSetup::page(int index, const QString& caption)
{
    // Each frame and caption label gets an index-suffixed name, and the frame's QVBoxLayout is
    // what the page builders extend by casting frame->layout().
    auto* frame = platform::named<QWidget>(tabInitialize, indexed("fraInitialize", index));
    auto* text = platform::named<QLabel>(frame, indexed("lblInitialize", index), caption);
    text->setWordWrap(true);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(text);
    return frame;
}

QWidget* frmSetup::buildWelcomePage()
{
    QWidget* frame = page(0, events::setupWelcomeText());
    static_cast<QVBoxLayout*>(frame->layout())->addStretch();
    return frame;
}

QWidget* frmSetup::buildCouplePage()
{
    QWidget* frame = page(1, tr("Please enter the  required information below.  This information must be entered in "
                                "order to proceed:"));
    auto* grid = new QGridLayout;
    int row = 0;
    // Each box gets its suffixed name, a maximum length and a captioned row in the grid.
    auto addBox = [&](QLineEdit* box, const char* name, int index, const QString& label, int width) {
        box->setObjectName(indexed(name, index));
        box->setMaxLength(width);
        grid->addWidget(platform::captionFor(box, label), row, 0);
        grid->addWidget(box, row, 1);
        ++row;
    };
    const QString brideLabels[] = {tr("Title:"), tr("Bride's First Name:"), tr("Bride's Last Name:")};
    for (int i = 0; i < 3; ++i) {
        txtBride[static_cast<size_t>(i)] = new QLineEdit(frame);
        // The bride's title takes TextWidth, and her first and last names take NameWidth.
        addBox(txtBride[static_cast<size_t>(i)], "txtBride", i, brideLabels[i], i == 0 ? TextWidth : NameWidth);
    }
    const QString groomLabels[] = {tr("Title"), tr("Groom's First Name:"), tr("Groom's Last Name:"), tr("Suffix:")};
    for (int i = 0; i < 4; ++i) {
        txtGroom[static_cast<size_t>(i)] = new QLineEdit(frame);
        // For the groom, the first and last names take NameWidth, and the title and suffix take
        // TextWidth.
        addBox(txtGroom[static_cast<size_t>(i)], "txtGroom", i, groomLabels[i],
               i == 1 || i == 2 ? NameWidth : TextWidth);
    }
    // The titles start filled, so only the names and the date start out missing.
    txtBride[0]->setText(QStringLiteral("Miss"));
    txtGroom[0]->setText(QStringLiteral("Mr."));

    dtmDate = platform::named<platform::NullableDateEdit>(frame, QStringLiteral("dtmDate"));
    // The format is derived from the locale's short date format by events::setupDateFormat.
    dtmDate->setDateFormat(events::setupDateFormat(QLocale().dateFormat(QLocale::ShortFormat)));
    // The earliest date the box offers is today, matching the check in applyNextRule.
    dtmDate->setMinimumDate(QDate::currentDate());
    grid->addWidget(platform::captionFor(dtmDate, tr("Wedding Date:")), row, 0);
    grid->addWidget(dtmDate, row, 1);

    // While Next is disabled this says what it waits for.
    lblMissing = platform::named<QLabel>(frame, QStringLiteral("lblMissing"));
    lblMissing->setWordWrap(true);
    QPalette warning = lblMissing->palette();
    warning.setColor(QPalette::WindowText, QColor(0xa0, 0x20, 0x20));
    lblMissing->setPalette(warning);

    auto* layout = static_cast<QVBoxLayout*>(frame->layout());
    layout->addLayout(grid);
    layout->addWidget(lblMissing);
    layout->addStretch();
    return frame;
}

QWidget* frmSetup::buildOneOrTwoPage()
{
    QWidget* frame = page(2, events::setupOneOrTwoText());
    auto* layout = static_cast<QVBoxLayout*>(frame->layout());
    const QString captions[] = {tr("Track ceremony and reception as one event"),
                                tr("Track ceremony and reception as two seperate events")};
    for (int i = 0; i < 2; ++i) {
        auto* option = platform::named<QRadioButton>(frame, indexed("optInitialize", i), captions[i]);
        layout->addWidget(option);
        optInitialize[static_cast<size_t>(i)] = option;
    }
    // One event is the default choice.
    optInitialize[0]->setChecked(true);
    auto* note = platform::named<QLabel>(frame, QStringLiteral("lbl3"),
                                         tr("Note:  This can be changed later if you are unsure. "));
    layout->addWidget(note);
    layout->addStretch();
    return frame;
}

QWidget* frmSetup::buildPartiesPage()
{
    QWidget* frame = page(3, tr("Please select any addtional events that you would like to track.  If you are not "
                                "sure which events you might have, you  can add or delete events later:"));
    auto* layout = static_cast<QVBoxLayout*>(frame->layout());
    const QStringList names = events::extraPartyNames();
    // One check box per extra party in extraPartyNames order; collected copies them by index into
    // extraParties.
    for (int i = 0; i < events::ExtraPartyCount; ++i) {
        auto* box = platform::named<QCheckBox>(frame, indexed("chkEvents", i), names[i]);
        layout->addWidget(box);
        chkEvents[static_cast<size_t>(i)] = box;
    }
    layout->addStretch();
    return frame;
}

QWidget* frmSetup::buildClosingPage()
{
    QWidget* frame = page(4, events::setupClosingText());
    auto* layout = static_cast<QVBoxLayout*>(frame->layout());
    chkShowHelp = platform::named<QCheckBox>(frame, QStringLiteral("chkShowHelp"), tr("Show me how to get started!"));
    chkShowHelp->setChecked(true);
    layout->addWidget(chkShowHelp);
    layout->addStretch();
    return frame;
}

// The outcome is read after exec returns, before the wizard on the stack is destroyed.
frmSetup::Outcome frmSetup::Setup(QWidget* parent, PictureSource pictureSource)
{
    frmSetup wizard(parent, std::move(pictureSource));
    platform::centreOnOwner(wizard);
    wizard.exec();
    return wizard.outcome();
}

events::WeddingSetup frmSetup::collected() const
{
    events::WeddingSetup setup;
    setup.brideTitle = txtBride[0]->text();
    setup.brideFirstName = txtBride[1]->text();
    setup.brideLastName = txtBride[2]->text();
    setup.groomTitle = txtGroom[0]->text();
    setup.groomFirstName = txtGroom[1]->text();
    setup.groomLastName = txtGroom[2]->text();
    setup.groomSuffix = txtGroom[3]->text();
    // No date becomes a null QDate.
    setup.weddingDate = dtmDate->date().value_or(QDate());
    // Two events only when the second option is checked; anything else is one event.
    setup.tracking = optInitialize[1]->isChecked() ? events::Tracking::TwoEvents : events::Tracking::OneEvent;
    for (size_t i = 0; i < chkEvents.size(); ++i)
        setup.extraParties[i] = chkEvents[i]->isChecked();
    return setup;
}

void frmSetup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The source is asked for a picture only in the private-label edition and on each show; if it
    // returns none, the drawn picture stays.
    if (edition::isPrivateLabel() && m_pictureSource) {
        if (const std::optional<QPixmap> picture = m_pictureSource())
            szrPicture->setPixmap(*picture);
    }
    cmdInitialize[Next]->setFocus();
    // Start-up shows the hourglass; the wizard waits for the user under the arrow.
    if (!m_arrowPointer) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        m_arrowPointer = true;
    }
}

void frmSetup::goBack()
{
    // From page 4, Next returns, Finish goes off and Back stays on since 3 > 0; from page 1, Back
    // goes off because page 0 is first.
    const int index = tabInitialize->currentIndex();
    if (index == 0)
        return;
    cmdInitialize[Next]->setEnabled(true);
    cmdInitialize[Finish]->setEnabled(false);
    cmdInitialize[Back]->setEnabled(index - 1 > 0);
    tabInitialize->setCurrentIndex(index - 1);
}

void frmSetup::goNext()
{
    const int index = tabInitialize->currentIndex();
    if (index == LastPage)
        return;
    // Moving onto the last page swaps Next for Finish.
    if (index + 1 == LastPage) {
        cmdInitialize[Next]->setEnabled(false);
        cmdInitialize[Finish]->setEnabled(true);
    }
    cmdInitialize[Back]->setEnabled(true);
    tabInitialize->setCurrentIndex(index + 1);
}

void frmSetup::pageShown(int index)
{
    // The default button is reset on each page change; Finish becomes default only on the last
    // page.
    cmdInitialize[Finish]->setDefault(false);
    cmdInitialize[Next]->setDefault(true);
    if (index == 1) {
        // Evaluated on entry because goBack and goNext leave Next enabled, so the couple page
        // disables it here when something is missing.
        applyNextRule();
        txtBride[1]->setFocus();
    } else if (index == LastPage) {
        cmdInitialize[Next]->setDefault(false);
        cmdInitialize[Finish]->setDefault(true);
        cmdInitialize[Finish]->setFocus();
    }
}

void frmSetup::applyNextRule()
{
    if (tabInitialize->currentIndex() != 1)
        return;
    const QString brideCaptions[] = {tr("the bride's title"), tr("the bride's first name"), tr("the bride's last name")};
    const QString groomCaptions[] = {tr("the groom's title"), tr("the groom's first name"), tr("the groom's last name")};
    QStringList missing;
    for (size_t i = 0; i < 3; ++i)
        if (txtBride[i]->text().trimmed().isEmpty())
            missing << brideCaptions[i];
    for (size_t i = 0; i < 3; ++i) // the suffix is optional
        if (txtGroom[i]->text().trimmed().isEmpty())
            missing << groomCaptions[i];
    const std::optional<QDate> date = dtmDate->date();
    // The placeholder text shows the format the box expects.
    if (!date)
        missing << tr("the wedding date (%1)").arg(dtmDate->placeholderText());
    else if (*date < QDate::currentDate())
        missing << tr("a wedding date that is today or later");
    // With only the groom's last name blank, Next stays off and the label reads "To go on, please
    // enter the groom's last name."
    cmdInitialize[Next]->setEnabled(missing.isEmpty());
    lblMissing->setText(missing.isEmpty() ? QString()
                                          : tr("To go on, please enter %1.").arg(missing.join(QStringLiteral(", "))));
}

bool frmSetup::confirmCancel()
{
    // The focus is captured before the question box takes it.
    const QPointer<QWidget> before = m_lastFocus;
    // The typed names are lost on Yes: Enter answers No.
    if (platform::confirmDelete(this, events::setupCancelQuestion()))
        return true;
    // The widget may have been hidden, disabled or deleted meanwhile, and QPointer turns null on
    // deletion.
    if (before && before->isVisible() && before->isEnabled())
        before->setFocus(Qt::OtherFocusReason);
    return false;
}

void frmSetup::reject()
{
    if (!confirmCancel())
        return;
    // The outcome is set before closing, so Setup reads Cancelled.
    m_outcome = {Outcome::Status::Cancelled, false};
    closeQuietly(QDialog::Rejected);
}

void frmSetup::closeEvent(QCloseEvent* event)
{
    // Any close event arriving once closeQuietly has begun passes through without the question.
    if (m_closingQuietly) {
        QDialog::closeEvent(event);
        return;
    }
    // Ignored first, so the window stays open unless the user confirms.
    event->ignore();
    if (confirmCancel()) {
        m_outcome = {Outcome::Status::Cancelled, false};
        closeQuietly(QDialog::Rejected);
    }
}

void frmSetup::closeQuietly(int code)
{
    m_closingQuietly = true;
    done(code);
}

void frmSetup::hideEvent(QHideEvent* event)
{
    restorePointer();
    QDialog::hideEvent(event);
}

// Also gives the pointer back if the wizard is destroyed while still shown.
frmSetup::~frmSetup() { restorePointer(); }

// Gives start-up back the pointer it had before the wizard showed.
void frmSetup::restorePointer()
{
    if (m_arrowPointer) {
        QApplication::restoreOverrideCursor();
        m_arrowPointer = false;
    }
}

void frmSetup::finish()
{
    // The boxes are read before the cursor changes and the database work starts.
    const events::WeddingSetup setup = collected();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DbResult result;
    try {
        // A connection of its own is opened here; a DbOpenError from opening it becomes a failed
        // result like any other.
        CDBConnection db;
        events::SeedHooks hooks;
        // Checklist prompts appear as message boxes over the wizard, and label failures are
        // reported through names::reportComposerError.
        hooks.prompts = checklists::messageBoxPrompts(this);
        hooks.labelFailed = [this](const DbResult& failure) { names::reportComposerError(this, failure); };
        result = events::seedWedding(db, setup, hooks);
    } catch (const DbOpenError& error) {
        result = DbResult::failure(error.message());
    }
    if (!result) {
        // Nothing was kept; the hourglass stays while the user reads why.
        platform::msgBox(this, events::setupFailureText(result.message()), platform::MsgButtons::Ok,
                         platform::MsgIcon::Critical);
        QApplication::restoreOverrideCursor();
        // Failed closes as Rejected just like Cancel, so only m_outcome tells the two apart.
        m_outcome = {Outcome::Status::Failed, false};
        closeQuietly(QDialog::Rejected);
        return;
    }
    // Each path pops the wait cursor once, leaving the arrow pushed by showEvent for hideEvent to
    // pop.
    QApplication::restoreOverrideCursor();
    // The help choice is taken only on a successful Finish.
    m_outcome = {Outcome::Status::Finished, chkShowHelp->isChecked()};
    closeQuietly(QDialog::Accepted);
}

#include "moc_frmSetup.cpp"
