// The controls of the families window and where they stand.
#include "guests/ChildrenGrid.h"
#include "guests/frmGuests.h"
#include "guests/GuestWindowSupport.h"
#include "guests/PersonTitles.h"
#include "platform/ComboHelpers.h"
#include "platform/ContentsLengthCombo.h"
#include "platform/WindowKit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using platform::captionFor;
using platform::ComboCompleter;
using platform::indexed;
using platform::lineEdit;
using platform::named;

namespace {

// The window's editable boxes with Qt's completer built only where it is used: never on a box
// that completes on its own, and on the others when they first take the focus.
QComboBox* familyCombo(QWidget* parent, const QString& name, ComboCompleter completer, const QStringList& items = {})
{
    return platform::editableCombo(parent, name, items, platform::ComboStart::FirstItem, completer);
}

// The narrowest a control of the name rows may be. A caption is measured by its font's advances,
// as QLabel measures its one line of plain text, without laying the text out as QLabel does, and
// each caption once a session.
int narrowestWidth(const QWidget& control)
{
    const auto* caption = qobject_cast<const QLabel*>(&control);
    const bool plain = caption && !caption->wordWrap()
                       && (caption->textFormat() == Qt::PlainText
                           || (caption->textFormat() == Qt::AutoText && !Qt::mightBeRichText(caption->text())));
    if (!plain)
        return std::max(control.minimumSizeHint().width(), control.minimumWidth());
    const QMargins margins = caption->contentsMargins();
    const qreal advance = platform::screenTextAdvance(caption->font(), caption->text());
    return static_cast<int>(std::ceil(advance)) + margins.left() + margins.right() + 2 * caption->margin();
}

} // namespace

void frmGuests::buildControls()
{
    QLabel* lblCaption =
        platform::headerBand(this, QStringLiteral(" Family and Friends"), QStringLiteral("lblCaption"));
    const platform::ChildFrame frame = platform::childFrame(*this, lblCaption, platform::BannerPlace::InBody, 0);
    auto* body = new QGridLayout;

    // The left column: the filter, the list and, below it, the banner.
    auto* left = new QVBoxLayout;
    cboShowCtgry = named<platform::ContentsLengthCombo>(this, QStringLiteral("cboShowCtgry"));
    // A long category leaves the list its width; the open list shows it whole.
    platform::sizeToContentsLength(*cboShowCtgry, 5);
    lstPGuests = named<QListView>(this, QStringLiteral("lstPGuests"));
    m_familyList = new guests::FamilyListModel(lstPGuests);
    lstPGuests->setModel(m_familyList);
    lstPGuests->setToolTip(tr("Family and Friends (Alt+Up/Down)"));
    lstPGuests->setUniformItemSizes(true);
    // The captions wrap rather than widen the column at a larger font.
    QLabel* filterCaption = captionFor(cboShowCtgry, QStringLiteral("Show by category:"));
    QLabel* listCaption = captionFor(lstPGuests, QStringLiteral("Family and Friends:"));
    for (QLabel* caption : {filterCaption, listCaption})
        caption->setWordWrap(true);
    left->addWidget(filterCaption);
    left->addWidget(cboShowCtgry);
    left->addWidget(listCaption);
    left->addWidget(lstPGuests, 1);
    left->addWidget(frame.banner);
    body->addLayout(left, 0, 0);

    // The right column: the primary person in two rows, the significant other, the tabs.
    auto* right = new QVBoxLayout;
    auto* person = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        cboTitle[i] = familyCombo(this, indexed("cboTitle", i), ComboCompleter::None, guests::AdultTitles);
        cboSuffix[i] = familyCombo(this, indexed("cboSuffix", i), ComboCompleter::QtOnFocus, guests::Suffixes);
        cboRole[i] = familyCombo(this, indexed("cboRole", i), ComboCompleter::None);
    }
    for (int i = 0; i < 3; ++i) {
        txtGName[i] = lineEdit(this, indexed("txtGName", i), 50);
        txtAGName[i] = lineEdit(this, indexed("txtAGName", i), 50);
    }
    cboCategory = familyCombo(this, QStringLiteral("cboCategory"), ComboCompleter::None);
    platform::addCaptionsAbove(*person, {
        {0, 0, QStringLiteral("Title:"), cboTitle[0]},
        {0, 1, QStringLiteral("First Name:"), txtGName[0]},
        {0, 2, QStringLiteral("Last Name"), txtGName[1]},
        {0, 3, QStringLiteral("Suffix:"), cboSuffix[0]},
        {1, 1, QStringLiteral("Casual Name:"), txtGName[2]},
        {1, 2, QStringLiteral("Role:"), cboRole[0], 2},
        {2, 0, QStringLiteral("Category:"), cboCategory, 2},
    });
    right->addLayout(person);

    szrSignificantOther = named<QGroupBox>(this, QStringLiteral("szrSignificantOther"));
    szrSignificantOther->setTitle(tr("Significant Other"));
    auto* partner = new QGridLayout(szrSignificantOther);
    for (QWidget* w : {static_cast<QWidget*>(cboTitle[1]), static_cast<QWidget*>(cboSuffix[1]),
                       static_cast<QWidget*>(cboRole[1]), static_cast<QWidget*>(txtAGName[0]),
                       static_cast<QWidget*>(txtAGName[1]), static_cast<QWidget*>(txtAGName[2])})
        w->setParent(szrSignificantOther);
    platform::addCaptionsAbove(*partner, {
        {0, 0, QStringLiteral("Title:"), cboTitle[1]},
        {0, 1, QStringLiteral("First Name:"), txtAGName[0]},
        {0, 2, QStringLiteral("Last Name:"), txtAGName[1]},
        {0, 3, QStringLiteral("Suffix:"), cboSuffix[1]},
        {1, 1, QStringLiteral("Casual Name:"), txtAGName[2]},
        {1, 2, QStringLiteral("Role:"), cboRole[1], 2},
    });
    right->addWidget(szrSignificantOther);
    alignNameRows(*person, *partner);

    tabGuestInfo = named<QTabWidget>(this, QStringLiteral("tabGuestInfo"));
    auto* contact = named<QWidget>(tabGuestInfo, indexed("fraTabGInfo", 0));
    auto* children = named<QWidget>(tabGuestInfo, indexed("fraTabGInfo", 1));
    auto* notes = named<QWidget>(tabGuestInfo, indexed("fraTabGInfo", 2));
    // The pages join the tabs while empty: the first tab shows its page at once, and a page
    // shown with its controls in it lays them out now, only to lay them out again at the
    // window's own size.
    tabGuestInfo->addTab(contact, QStringLiteral("Contact &Information"));
    tabGuestInfo->addTab(children, QStringLiteral("&Children"));
    tabGuestInfo->addTab(notes, QStringLiteral("N&otes"));
    buildContactPage(*contact);
    buildChildrenPage(*children);
    txtGNotes = named<QPlainTextEdit>(notes, QStringLiteral("txtGNotes"));
    txtGNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* notesLayout = new QVBoxLayout(notes);
    notesLayout->addWidget(captionFor(txtGNotes, QStringLiteral("Notes:")));
    notesLayout->addWidget(txtGNotes);
    right->addWidget(tabGuestInfo, 1);

    body->addLayout(right, 0, 1);
    body->setColumnStretch(0, 1);
    body->setColumnStretch(1, 3);
    body->setRowStretch(0, 1);
    frame.setBody(body);
}

// The primary person's rows and the significant other's rows share their columns, each caption
// above its box so that the rows fit beside the family list on a 1024-pixel screen at a larger
// font: the family's category, wider than a title, spans the title's and first name's columns in
// a row of its own rather than widening the title's column. The title and
// suffix boxes as wide as their lists' short entries whatever family is shown, the names taking the
// spare width.
void frmGuests::alignNameRows(QGridLayout& person, QGridLayout& partner)
{
    for (QComboBox* box : {cboTitle[0], cboTitle[1], cboSuffix[0], cboSuffix[1], cboRole[0], cboRole[1], cboCategory}) {
        platform::sizeToContentsLength(*box, box == cboCategory ? 9 : 4);
    }
    // The categories the wizard makes show whole.
    platform::fitWidest(*cboCategory, guests::longCategory());
    for (QLineEdit* name : {txtGName[0], txtGName[1], txtGName[2], txtAGName[0], txtAGName[1], txtAGName[2]})
        platform::fitWidest(*name, guests::longName());
    for (int column = 0; column < 4; ++column) {
        int widest = 0;
        for (const QGridLayout* grid : {&person, &partner})
            for (int row = 0; row < grid->rowCount(); ++row)
                if (const QLayoutItem* item = grid->itemAtPosition(row, column); item && item->widget()) {
                    int itemRow = 0, itemColumn = 0, rowSpan = 0, columnSpan = 0;
                    grid->getItemPosition(grid->indexOf(item->widget()), &itemRow, &itemColumn, &rowSpan, &columnSpan);
                    if (columnSpan == 1)
                        widest = std::max(widest, narrowestWidth(*item->widget()));
                }
        person.setColumnMinimumWidth(column, widest);
        partner.setColumnMinimumWidth(column, widest);
    }
    for (QGridLayout* grid : {&person, &partner}) {
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 4);
        grid->setColumnStretch(2, 4);
        grid->setColumnStretch(3, 1);
    }
    // The partner's rows stand inside the group box's frame and margins: the primary rows keep the
    // same indent on both sides.
    const QMargins inner = partner.contentsMargins();
    const int frame = szrSignificantOther->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, szrSignificantOther);
    person.setContentsMargins(inner.left() + frame, 0, inner.right() + frame, 0);
}

void frmGuests::buildContactPage(QWidget& page)
{
    txtGAddress0 = named<QPlainTextEdit>(&page, indexed("txtGAddress", 0));
    txtGAddress0->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtGAddress0->setTabChangesFocus(true);
    txtGAddress0->setFixedHeight(txtGAddress0->fontMetrics().lineSpacing() * 4 + 12);
    txtGAddress[1] = lineEdit(&page, indexed("txtGAddress", 1), 10);
    txtGAddress[2] = lineEdit(&page, indexed("txtGAddress", 2), 50);
    cboCity = familyCombo(&page, QStringLiteral("cboCity"), ComboCompleter::None);
    cboState = familyCombo(&page, QStringLiteral("cboState"), ComboCompleter::None);
    txtEMail = lineEdit(&page, QStringLiteral("txtEMail"), 75);
    // A state is short: narrow at its least, so that the page fits beside the list at a larger
    // font; it takes its share of the spare width.
    platform::sizeToContentsLength(*cboState, 4);

    auto* grid = new QGridLayout(&page);
    platform::addCaptionedCells(*grid, {
        {0, 0, QStringLiteral("Street Address:"), txtGAddress0, 3, Qt::AlignTop},
        {1, 0, QStringLiteral("City:"), cboCity},
        {1, 2, QStringLiteral("State:"), cboState},
        {2, 0, QStringLiteral("Postal Code:"), txtGAddress[1]},
        {2, 2, QStringLiteral("Country:"), txtGAddress[2]},
        {3, 0, QStringLiteral("E-Mail:"), txtEMail, 3},
    });

    // The street's caption wraps beside the box's lines rather than widen the captions' column.
    for (QLabel* caption : page.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (caption->buddy() == txtGAddress0)
            caption->setWordWrap(true);

    szrPhoneNumbers = named<QGroupBox>(&page, QStringLiteral("szrPhoneNumbers"));
    szrPhoneNumbers->setTitle(tr("Phone Numbers"));
    auto* phones = new QGridLayout(szrPhoneNumbers);
    const QString phoneCaptions[] = {QStringLiteral("Home :"), QStringLiteral("Work:"), QStringLiteral("Mobile:"),
                                     QStringLiteral("FAX:")};
    for (int i = 0; i < 4; ++i) {
        txtPhone[i] = lineEdit(szrPhoneNumbers, indexed("txtPhone", i), 17);
        platform::addCaptionedCells(*phones, {{i, 0, phoneCaptions[i], txtPhone[i]}});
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
