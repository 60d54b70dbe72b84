#include "shell/frmTip.h"

#include "platform/Edition.h"
#include "platform/PictureLabel.h"
#include "platform/WaitCursor.h"
#include "platform/WindowKit.h"
#include "platform/WindowPlacement.h"
#include "shell/Settings.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>
#include <algorithm>

frmTip::frmTip(QWidget* parent, std::function<double()> random)
    : QDialog(parent), m_random(std::move(random))
{
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(tr("Tip of the Day"));
    // A dialog's buttons only: the window manager offers no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (!m_random)
        m_random = [] { return QRandomGenerator::global()->generateDouble(); };

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget* szrBackground = platform::named<QWidget>(this, QStringLiteral("szrBackground"));
    outer->addWidget(szrBackground);

    QCheckBox* chkLoadTipsAtStartup =
        platform::named<QCheckBox>(szrBackground, QStringLiteral("chkLoadTipsAtStartup"), tr("&Show Tips at Startup"));
    QPushButton* cmdOK = platform::named<QPushButton>(szrBackground, QStringLiteral("cmdOK"), tr("OK"));
    cmdOK->setDefault(true);
    QPushButton* cmdNextTip =
        platform::named<QPushButton>(szrBackground, QStringLiteral("cmdNextTip"), tr("&Next Tip"));
    cmdNextTip->setAutoDefault(false);

    QFrame* Picture1 = platform::named<QFrame>(szrBackground, QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::StyledPanel);
    Picture1->setAutoFillBackground(true);
    QPalette white = Picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Picture1->setPalette(white);
    QLabel* Label1 = platform::named<QLabel>(Picture1, QStringLiteral("Label1"), tr("Did you know..."));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    lblTipText = platform::named<QLabel>(Picture1, QStringLiteral("lblTipText"));
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTipText->setTextFormat(Qt::PlainText);

    imgBanner = platform::named<platform::PictureLabel>(szrBackground, QStringLiteral("imgBanner"));
    imgBanner->setMinimumSize(384, 106);
    // Only the private-label edition has banner pictures: the main edition shows no empty band.
    imgBanner->setVisible(edition::isPrivateLabel());

    auto* rows = new QVBoxLayout(szrBackground);
    auto* top = new QHBoxLayout;
    top->addWidget(chkLoadTipsAtStartup, 1);
    top->addWidget(cmdOK);
    top->addWidget(cmdNextTip);
    rows->addLayout(top);
    auto* inside = new QVBoxLayout(Picture1);
    inside->setContentsMargins(12, 12, 12, 12);
    inside->addWidget(Label1);
    inside->addWidget(lblTipText, 1);
    rows->addWidget(Picture1, 1);
    rows->addWidget(imgBanner);
    resize(396, 349);
    // A fixed border: the window keeps the size its contents ask for.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdNextTip, &QPushButton::clicked, this, &frmTip::nextTip);
    connect(chkLoadTipsAtStartup, &QCheckBox::clicked, this, &frmTip::storeShowTips);

    // The window only opens while the setting is on, so the box starts ticked and says so again.
    chkLoadTipsAtStartup->setChecked(true);
    storeShowTips(true);
    LoadTips();
    fitTipRoom();
}

void frmTip::fitTipRoom()
{
    // As wide as the window's design at the normal font and wider at a larger one, and as tall as
    // the longest tip needs there: every tip reads whole and Next Tip never resizes the window.
    constexpr int DesignWidth = 361;
    constexpr int DesignHeight = 136;
    constexpr int DesignCharacters = 64;
    const QFontMetrics metrics(lblTipText->font());
    lblTipText->setFixedWidth(std::max(DesignWidth, metrics.averageCharWidth() * DesignCharacters));
    int tallest = DesignHeight;
    for (const QString& tip : m_tips)
        tallest = std::max(tallest, metrics.boundingRect(QRect(0, 0, lblTipText->width(), 0),
                                                         Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, tip)
                                        .height());
    lblTipText->setMinimumHeight(tallest);
}

bool frmTip::LoadTips()
{
    m_tips = shell::startupTips();
    m_cycle = shell::TipCycle(static_cast<int>(m_tips.size()));
    SelectTip(false);
    return true;
}

void frmTip::SelectTip(bool next)
{
    if (next)
        m_cycle.next();
    else
        m_cycle.draw(m_random());
    DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip()
{
    if (m_tips.isEmpty() || m_cycle.current() < 1)
        return;
    lblTipText->setText(m_tips.at(m_cycle.current() - 1));
}

bool frmTip::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        emit bannerRequested(2);
    return QDialog::event(event);
}

void frmTip::nextTip()
{
    // Each step brings another banner picture, in the edition that has them.
    if (edition::isPrivateLabel())
        emit bannerRequested(2);
    SelectTip(true);
}

void frmTip::storeShowTips(bool checked)
{
    shell::saveSetting(QString::fromLatin1(shell::OptionsSection), QString::fromLatin1(shell::ShowTipsKey),
                       checked ? QStringLiteral("1") : QStringLiteral("0"));
}

namespace shell {

bool showTipOfTheDay(QWidget* parent, const std::function<void(frmTip&, int)>& displayBanner)
{
    if (!showTipsAtStartup())
        return false;
    frmTip tip(parent);
    tip.adjustSize();
    platform::centreOnOwner(tip);
    if (displayBanner)
        QObject::connect(&tip, &frmTip::bannerRequested, &tip, [&tip, &displayBanner](int index) { displayBanner(tip, index); });
    // Start-up shows the tip while its hourglass is up: the user reads it under the normal pointer.
    const platform::NormalPointer pointer;
    tip.exec();
    return true;
}

} // namespace shell

#include "moc_frmTip.cpp"
