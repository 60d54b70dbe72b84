// The controls of the families window and where they stand.
#include "guests/ChildrenGrid.h"
#include "guests/frmGuests.h"
#include "guests/PersonTitles.h"
#include "platform/WindowKit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using platform::indexed;
using platform::lineEdit;
using platform::named;

QComboBox* comboBox(QWidget* parent, const QString& name, const QStringList& items = {})
{
    auto* combo = named<QComboBox>(parent, name);
    combo->setEditable(true);
    combo->addItems(items);
    return combo;
}

QLabel* caption(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

void frmGuests::buildControls()
{
    auto* szrBackground = new QGridLayout(this);
    szrBackground->setObjectName(QStringLiteral("szrBackground"));

    lblCaption = platform::headerBand(this, QStringLiteral(" Family and Friends"), QStringLiteral("lblCaption"));
    szrBackground->addWidget(lblCaption, 0, 0, 1, 2);

    // The left column: the filter, the list and, below it, the banner.
    auto* left = new QVBoxLayout;
    cboShowCtgry = named<QComboBox>(this, QStringLiteral("cboShowCtgry"));
    lstPGuests = named<QListWidget>(this, QStringLiteral("lstPGuests"));
    lstPGuests->setToolTip(tr("Family and Friends (Alt+Up/Down)"));
    lstPGuests->setUniformItemSizes(true);
    imgBanner = named<QLabel>(this, QStringLiteral("imgBanner"));
    left->addWidget(caption(this, QStringLiteral("Show by category:"), cboShowCtgry));
    left->addWidget(cboShowCtgry);
    left->addWidget(caption(this, QStringLiteral("Family and Friends:"), lstPGuests));
    left->addWidget(lstPGuests, 1);
    left->addWidget(imgBanner);
    szrBackground->addLayout(left, 1, 0);

    // The right column: the primary person in two rows, the significant other, the tabs.
    auto* right = new QVBoxLayout;
    auto* person = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        cboTitle[i] = comboBox(this, indexed("cboTitle", i), guests::AdultTitles);
        cboSuffix[i] = comboBox(this, indexed("cboSuffix", i), guests::Suffixes);
        cboRole[i] = comboBox(this, indexed("cboRole", i));
    }
    for (int i = 0; i < 3; ++i) {
        txtGName[i] = lineEdit(this, indexed("txtGName", i), 50);
        txtAGName[i] = lineEdit(this, indexed("txtAGName", i), 50);
    }
    cboCategory = comboBox(this, QStringLiteral("cboCategory"));
    person->addWidget(caption(this, QStringLiteral("Title:"), cboTitle[0]), 0, 0);
    person->addWidget(cboTitle[0], 0, 1);
    person->addWidget(caption(this, QStringLiteral("First Name:"), txtGName[0]), 0, 2);
    person->addWidget(txtGName[0], 0, 3);
    person->addWidget(caption(this, QStringLiteral("Last Name"), txtGName[1]), 0, 4);
    person->addWidget(txtGName[1], 0, 5);
    person->addWidget(caption(this, QStringLiteral("Suffix:"), cboSuffix[0]), 0, 6);
    person->addWidget(cboSuffix[0], 0, 7);
    person->addWidget(caption(this, QStringLiteral("Category:"), cboCategory), 1, 0);
    person->addWidget(cboCategory, 1, 1);
    person->addWidget(caption(this, QStringLiteral("Casual Name:"), txtGName[2]), 1, 2);
    person->addWidget(txtGName[2], 1, 3);
    person->addWidget(caption(this, QStringLiteral("Role:"), cboRole[0]), 1, 4);
    person->addWidget(cboRole[0], 1, 5, 1, 3);
    right->addLayout(person);

    szrSignificantOther = named<QGroupBox>(this, QStringLiteral("szrSignificantOther"));
    szrSignificantOther->setTitle(tr("Significant Other"));
    auto* partner = new QGridLayout(szrSignificantOther);
    for (QWidget* w : {static_cast<QWidget*>(cboTitle[1]), static_cast<QWidget*>(cboSuffix[1]),
                       static_cast<QWidget*>(cboRole[1]), static_cast<QWidget*>(txtAGName[0]),
                       static_cast<QWidget*>(txtAGName[1]), static_cast<QWidget*>(txtAGName[2])})
        w->setParent(szrSignificantOther);
    partner->addWidget(caption(szrSignificantOther, QStringLiteral("Title:"), cboTitle[1]), 0, 0);
    partner->addWidget(cboTitle[1], 0, 1);
    partner->addWidget(caption(szrSignificantOther, QStringLiteral("First Name:"), txtAGName[0]), 0, 2);
    partner->addWidget(txtAGName[0], 0, 3);
    partner->addWidget(caption(szrSignificantOther, QStringLiteral("Last Name:"), txtAGName[1]), 0, 4);
    partner->addWidget(txtAGName[1], 0, 5);
    partner->addWidget(caption(szrSignificantOther, QStringLiteral("Suffix:"), cboSuffix[1]), 0, 6);
    partner->addWidget(cboSuffix[1], 0, 7);
    partner->addWidget(caption(szrSignificantOther, QStringLiteral("Casual Name:"), txtAGName[2]), 1, 2);
    partner->addWidget(txtAGName[2], 1, 3);
    partner->addWidget(caption(szrSignificantOther, QStringLiteral("Role:"), cboRole[1]), 1, 4);
    partner->addWidget(cboRole[1], 1, 5, 1, 3);
    right->addWidget(szrSignificantOther);

    tabGuestInfo = named<QTabWidget>(this, QStringLiteral("tabGuestInfo"));
    auto* contact = named<QWidget>(tabGuestInfo, indexed("fraTabGInfo", 0));
    auto* children = named<QWidget>(tabGuestInfo, indexed("fraTabGInfo", 1));
    auto* notes = named<QWidget>(tabGuestInfo, indexed("fraTabGInfo", 2));
    buildContactPage(*contact);
    buildChildrenPage(*children);
    txtGNotes = named<QPlainTextEdit>(notes, QStringLiteral("txtGNotes"));
    txtGNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* notesLayout = new QVBoxLayout(notes);
    notesLayout->addWidget(caption(notes, QStringLiteral("Notes:"), txtGNotes));
    notesLayout->addWidget(txtGNotes);
    tabGuestInfo->addTab(contact, QStringLiteral("Contact &Information"));
    tabGuestInfo->addTab(children, QStringLiteral("&Children"));
    tabGuestInfo->addTab(notes, QStringLiteral("N&otes"));
    right->addWidget(tabGuestInfo, 1);

    szrBackground->addLayout(right, 1, 1);
    szrBackground->setColumnStretch(0, 1);
    szrBackground->setColumnStretch(1, 3);
    szrBackground->setRowStretch(1, 1);
}

void frmGuests::buildContactPage(QWidget& page)
{
    txtGAddress0 = named<QPlainTextEdit>(&page, indexed("txtGAddress", 0));
    txtGAddress0->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtGAddress0->setTabChangesFocus(true);
    txtGAddress0->setFixedHeight(txtGAddress0->fontMetrics().lineSpacing() * 4 + 12);
    txtGAddress[1] = lineEdit(&page, indexed("txtGAddress", 1), 10);
    txtGAddress[2] = lineEdit(&page, indexed("txtGAddress", 2), 50);
    cboCity = comboBox(&page, QStringLiteral("cboCity"));
    cboState = comboBox(&page, QStringLiteral("cboState"));
    txtEMail = lineEdit(&page, QStringLiteral("txtEMail"), 75);

    auto* grid = new QGridLayout(&page);
    grid->addWidget(caption(&page, QStringLiteral("Street Address:"), txtGAddress0), 0, 0, Qt::AlignTop);
    grid->addWidget(txtGAddress0, 0, 1, 1, 3);
    grid->addWidget(caption(&page, QStringLiteral("City:"), cboCity), 1, 0);
    grid->addWidget(cboCity, 1, 1);
    grid->addWidget(caption(&page, QStringLiteral("State:"), cboState), 1, 2);
    grid->addWidget(cboState, 1, 3);
    grid->addWidget(caption(&page, QStringLiteral("Postal Code:"), txtGAddress[1]), 2, 0);
    grid->addWidget(txtGAddress[1], 2, 1);
    grid->addWidget(caption(&page, QStringLiteral("Country:"), txtGAddress[2]), 2, 2);
    grid->addWidget(txtGAddress[2], 2, 3);
    grid->addWidget(caption(&page, QStringLiteral("E-Mail:"), txtEMail), 3, 0);
    grid->addWidget(txtEMail, 3, 1, 1, 3);

    szrPhoneNumbers = named<QGroupBox>(&page, QStringLiteral("szrPhoneNumbers"));
    szrPhoneNumbers->setTitle(tr("Phone Numbers"));
    auto* phones = new QGridLayout(szrPhoneNumbers);
    const QString phoneCaptions[] = {QStringLiteral("Home :"), QStringLiteral("Work:"), QStringLiteral("Mobile:"),
                                     QStringLiteral("FAX:")};
    for (int i = 0; i < 4; ++i) {
        txtPhone[i] = lineEdit(szrPhoneNumbers, indexed("txtPhone", i), 17);
        phones->addWidget(caption(szrPhoneNumbers, phoneCaptions[i], txtPhone[i]), i, 0);
        phones->addWidget(txtPhone[i], i, 1);
    }
    grid->addWidget(szrPhoneNumbers, 0, 4, 4, 1, Qt::AlignTop);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(4, 2);
}

void frmGuests::buildChildrenPage(QWidget& page)
{
    m_children = new guests::ChildrenGrid(&page);
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_children);
}
