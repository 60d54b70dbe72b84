/*
 * Builds and runs the modal dialog that edits one piece's name configuration. Edit opens a
 * connection of its own, reads the piece's setup row and hands it to the constructor, which builds
 * every control and then shows the stored option bits, separator and children text on them. While
 * the dialog is open, handlers keep the boxes consistent with each other as the user changes them.
 * On OK, optionsShown turns the controls back into bits, and saveAndClose stores them with the two
 * trimmed texts, closing only once the write succeeds. The controls must exist before the
 * configuration is shown, because showing it drives the same toggled handlers the user does.
 */
#include "names/frmConfigureNames2.h"

#include "names/NameComposer.h"
#include "platform/DialogSeam.h"
#include "platform/WindowKit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <vector>

using names::PaperKind;
namespace option = names::option;

namespace {

// The combo box's two items; showConfiguration picks one and optionsShown reads the bit back by
// comparing against these exact strings, so both directions follow any change of this text.
const QString FormalNamesItem = QStringLiteral("Formal Names");
const QString CasualNamesItem = QStringLiteral("Casual names");

// The bit each box of the adult and children groups stands for, in control order.
constexpr std::array<qint32, 7> AdultBits{option::Titles,   option::FirstNames, option::OmitPartnerFirstName,
                                          option::LastNames, option::Suffixes,   option::SeparateLines,
                                          option::ExcludeGuestOf};
// The bits of the two children boxes, matched by index only in optionsShown; showConfiguration
// sets these boxes from their bits by name.
constexpr std::array<qint32, 2> ChildrenBits{option::IncludeChildren, option::ChildrenOwnLine};

// Both stored texts are entered on one line and fit their columns.
constexpr int TextLimit = 255;

// An option button whose text wraps: on one line the children option's text alone made the dialog
// wider than a 1024-pixel screen. A click anywhere on its lines selects it.
class WrappingOption final : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

    // Lines break at this width of the whole button, or at the button's own width when wider.
    void setWrapWidth(int width)
    {
        m_wrapWidth = width;
        // Makes the layout ask for sizeHint again, which now wraps at the new width.
        updateGeometry();
    }
    // With a wrap width of 0, or one narrower than the round box and its spacing, sizeAt lays the
    // text out 1 pixel wide, so it breaks at every word.
    QSize sizeHint() const override { return sizeAt(m_wrapWidth); }
    // Equal to sizeHint, so the layout never squeezes the button below its wrapped size.
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    // Lets a layout that offers another width get the height of the text wrapped at that width.
    int heightForWidth(int width) const override { return sizeAt(width).height(); }

protected:
    // The whole button, every wrapped line included, takes the click, not only the region the
    // style measures for the box and its text.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // The area beside the round box where the style places a radio button's text; the wrapped
        // text and its focus frame are both laid out in it.
        const QRect room = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
        // The style draws the round box; the text is drawn here, wrapped.
        QStyleOptionButton box = option;
        // With no text and no focus state, the style draws only the round box and no focus frame
        // sized for one unwrapped line.
        box.text.clear();
        box.state &= ~QStyle::State_HasFocus;
        painter.drawControl(QStyle::CE_RadioButton, box);
        int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
        // Follows the style's choice about underlining shortcut letters: where the style hides
        // them, the mnemonic is hidden too.
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
            flags |= Qt::TextHideMnemonic;
        style()->drawItemText(&painter, room, flags, option.palette, isEnabled(), text(), QPalette::WindowText);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            // The focus frame surrounds the text as it was drawn, laid out in the same area with
            // the same flags.
            focus.rect = style()->itemTextRect(fontMetrics(), room, flags, isEnabled(), text());
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }

private:
    QSize sizeAt(int width) const
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        // The width the style adds around empty contents, that is the round box and its spacing.
        const int beside = style()->sizeFromContents(QStyle::CT_RadioButton, &option, QSize(0, 0), this).width();
        // A zero-height rectangle with word wrap lets the bounding rectangle grow downward by as
        // many lines as the text needs; with a width of 400 and 20 beside, the text wraps at 380.
        const QRect lines = fontMetrics().boundingRect(QRect(0, 0, std::max(1, width - beside), 0),
                                                       Qt::TextWordWrap | Qt::TextShowMnemonic, text());
        // The style adds the round box back around the wrapped text, giving the button's full
        // size.
        return style()->sizeFromContents(QStyle::CT_RadioButton, &option, lines.size(), this);
    }

    int m_wrapWidth = 0;
};

} // namespace

bool frmConfigureNames2::Edit(qint64 PaperID, QString& Description, qint32 PaperType, QWidget* parent)
{
    // The description is not part of the name configuration.
    Q_UNUSED(Description)
    const std::optional<PaperKind> kind = names::paperKindOf(PaperType);
    // Without a connection, the edit ends with false and no dialog is shown.
    const std::unique_ptr<CDBConnection> db =
        platform::openDatabase(parent, tr("The database could not be opened.  %1"), platform::MsgIcon::Critical);
    if (!db)
        return false;
    // A read failure is reported over the parent, and the dialog is never built.
    const names::NameConfigRead read = names::readPieceSetup(*db, kind.value_or(PaperKind::Party), PaperID);
    if (!read.result) {
        platform::showDbError(parent, read.result, tr("The name configuration of this piece could not be read.  %1"));
        return false;
    }
    frmConfigureNames2 dialog(*db, *kind, PaperID, read.config, parent);
    dialog.exec();
    // The dialog's stored flag decides the result, rather than exec's return, so true means a
    // write really happened.
    return dialog.stored();
}

// Controls must be built before the configuration can be shown on them.
frmConfigureNames2::frmConfigureNames2(CDBConnection& db, PaperKind kind, qint64 paperId,
                                       const names::NameConfig& config, QWidget* parent)
    : QDialog(parent), m_db(db), m_kind(kind), m_paperId(paperId)
{
    setObjectName(QStringLiteral("frmConfigureNames2"));
    setWindowTitle(tr("Name Configurations"));
    setModal(true);
    buildControls();
    // Showing the configuration drives the generate options' toggled handlers, so their enabling
    // rules apply at once.
    showConfiguration(config);
}

frmConfigureNames2::~frmConfigureNames2() = default;

void frmConfigureNames2::buildControls()
{
    using platform::indexed;
    using platform::named;

    m_generateGroup = new QButtonGroup(this);
    // The dialog's first two options; added to an exclusive button group below so only one stays
    // selected.
    optGenerate[0] = named<QRadioButton>(this, indexed("optGenerate", 0), tr("Generate a label for each family"));
    optGenerate[1] = named<QRadioButton>(this, indexed("optGenerate", 1), tr("Generate a label for each individual"));
    cboNameFormat = named<QComboBox>(this, QStringLiteral("cboNameFormat"));
    cboNameFormat->addItems({FormalNamesItem, CasualNamesItem});

    auto* adultGroup = named<QGroupBox>(this, QStringLiteral("fraAdult"), tr("Adult Names"));
    const QStringList adultCaptions{tr("Titles"),
                                    tr("First Names:"),
                                    tr("Exclude first name of significant other if last names are the same"),
                                    tr("Last Names"),
                                    tr("Suffixes"),
                                    tr("If last names are different, print them on separate lines"),
                                    tr("Exclude Guests of Invitees")};
    // Box i gets caption i and, in optionsShown and showConfiguration, bit i of AdultBits, so
    // captions and bits must stay in the same order.
    for (std::size_t i = 0; i < chkAdult.size(); ++i)
        chkAdult[i] = named<QCheckBox>(adultGroup, indexed("chkAdult", static_cast<int>(i)),
                                       adultCaptions[static_cast<int>(i)]);
    QLabel* lblSeperator = named<QLabel>(adultGroup, QStringLiteral("lblSeperator"), tr("Separate names with:"));
    txtSeperator = named<QLineEdit>(adultGroup, QStringLiteral("txtSeperator"));
    lblSeperator->setBuddy(txtSeperator);

    auto* childrenGroup = named<QGroupBox>(this, QStringLiteral("fraChildren"), tr("Children Names"));
    // Exclusive: once one of the two children options is selected, selecting the other clears it.
    m_childrenGroup = new QButtonGroup(this);
    chkChildren[0] = named<QCheckBox>(childrenGroup, indexed("chkChildren", 0), tr("Include Children"));
    chkChildren[1] = named<QCheckBox>(childrenGroup, indexed("chkChildren", 1), tr("Put children on a separate line"));
    // Its text is long, so it is the one option that wraps; its width is set below, once every
    // other button exists.
    auto* childNamesOption = named<WrappingOption>(childrenGroup, indexed("optChildren", 0),
                                         tr("For families where the children's names have been entered, show the "
                                            "children's names.  For families where just the number of children "
                                            "have been entered, use the format below"));
    optChildren[0] = childNamesOption;
    optChildren[1] =
        named<QRadioButton>(childrenGroup, indexed("optChildren", 1), tr("For all children, use the Children Format below."));
    lblChildFormat = named<QLabel>(childrenGroup, QStringLiteral("lblChildFormat"), tr("Children Format:"));
    txtChildren = named<QLineEdit>(childrenGroup, QStringLiteral("txtChildren"));
    lblChildFormat->setBuddy(txtChildren);

    auto* addressGroup = named<QGroupBox>(this, QStringLiteral("fraAddress"), tr("Address"));
    chkAddress[0] = named<QCheckBox>(addressGroup, indexed("chkAddress", 0), tr("Include Address"));
    chkAddress[1] = named<QCheckBox>(addressGroup, indexed("chkAddress", 1), tr("If a country is entered include it."));

    const platform::OkCancelRow buttons = platform::okCancelRow(this);
    // Index 0 is OK and index 1 is Cancel, as the connections and updateOkEnabled expect.
    cmdButton = {buttons.ok, buttons.cancel};

    // The group ids 0 and 1 match the array indexes.
    for (int i = 0; i < 2; ++i) {
        m_generateGroup->addButton(optGenerate[i], i);
        m_childrenGroup->addButton(optChildren[i], i);
    }
    // Typing stops at 255 characters in each text box.
    txtSeperator->setMaxLength(TextLimit);
    txtChildren->setMaxLength(TextLimit);

    // Each group stacks its boxes, a format box with its caption last.
    const auto stack = [](QGroupBox* group, const std::vector<QWidget*>& boxes, QLabel* caption = nullptr,
                          QLineEdit* format = nullptr) {
        auto* column = new QVBoxLayout(group);
        for (QWidget* box : boxes)
            column->addWidget(box);
        // A caption is laid out only together with its format box; the address group has neither.
        if (format) {
            auto* row = new QHBoxLayout;
            row->addWidget(caption);
            row->addWidget(format, 1);
            column->addLayout(row);
        }
    };
    // The adult boxes are copied into the vector as plain widget pointers, in control order.
    stack(adultGroup, {chkAdult.begin(), chkAdult.end()}, lblSeperator, txtSeperator);
    stack(childrenGroup, {chkChildren[0], chkChildren[1], optChildren[0], optChildren[1]}, lblChildFormat, txtChildren);
    stack(addressGroup, {chkAddress[0], chkAddress[1]});
    // The long option wraps to the width the dialog's other options take.
    int widest = 0;
    // Every button of the dialog counts, OK and Cancel included, so this must run after all of
    // them are built; a widest width of 420 makes the long option wrap at 420.
    for (const QWidget* option : findChildren<QAbstractButton*>())
        if (option != childNamesOption)
            widest = std::max(widest, option->sizeHint().width());
    childNamesOption->setWrapWidth(widest);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(optGenerate[0]);
    outer->addWidget(optGenerate[1]);
    outer->addWidget(cboNameFormat);
    outer->addWidget(adultGroup);
    outer->addWidget(childrenGroup);
    outer->addWidget(addressGroup);
    outer->addLayout(buttons.row);
    // The dialog keeps the layout's preferred size and cannot be resized, which is why the long
    // option's wrap width sets how wide the dialog is.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // Selecting a generate option applies its rule however it is selected, also while the stored
    // configuration is shown.
    connect(optGenerate[0], &QRadioButton::toggled, this, &frmConfigureNames2::applyEachFamily);
    connect(optGenerate[1], &QRadioButton::toggled, this, &frmConfigureNames2::applyEachIndividual);
    // These rules follow the user's own changes of a box, by mouse or by keyboard (both report
    // clicked), and never the boxes set while the stored configuration is shown.
    connect(chkAdult[0], &QCheckBox::clicked, this, &frmConfigureNames2::titlesClicked);
    // A setChecked inside a handler emits no clicked, so these handlers never set each other off.
    connect(chkAdult[1], &QCheckBox::clicked, this, &frmConfigureNames2::firstNamesClicked);
    connect(chkAdult[2], &QCheckBox::clicked, this, &frmConfigureNames2::omitPartnerFirstNameClicked);
    connect(chkChildren[0], &QCheckBox::clicked, this, &frmConfigureNames2::includeChildrenClicked);
    // The country box follows every change of "Include Address".
    connect(chkAddress[0], &QCheckBox::toggled, chkAddress[1], &QCheckBox::setEnabled);
    // OK is enabled only while both texts hold more than blanks.
    connect(txtSeperator, &QLineEdit::textChanged, this, &frmConfigureNames2::updateOkEnabled);
    connect(txtChildren, &QLineEdit::textChanged, this, &frmConfigureNames2::updateOkEnabled);
    connect(cmdButton[0], &QPushButton::clicked, this, &frmConfigureNames2::saveAndClose);
    connect(cmdButton[1], &QPushButton::clicked, this, &frmConfigureNames2::reject);
}

// Sets the controls from stored bits; the option handlers run on the way, and box handlers do not.
void frmConfigureNames2::showConfiguration(const names::NameConfig& config)
{
    const qint32 o = config.options;
    txtSeperator->setText(config.separator);
    txtChildren->setText(config.showChildNamesAs);
    // Called directly because setText of an empty text on an already empty box emits no
    // textChanged.
    updateOkEnabled();

    // With both bits the second option wins; with neither none is selected.
    if (o & option::PerFamily)
        optGenerate[0]->setChecked(true);
    if (o & option::PerPerson)
        optGenerate[1]->setChecked(true);
    // Only the FormalNames bit selects the formal item; a row with neither bit shows the casual
    // item.
    cboNameFormat->setCurrentText((o & option::FormalNames) ? FormalNamesItem : CasualNamesItem);
    // The ticks are set after the generate option's rule ran, so they come from the stored bits
    // even where the rule cleared them, while the enabled state stays as the rule left it.
    for (std::size_t i = 0; i < chkAdult.size(); ++i)
        chkAdult[i]->setChecked(o & AdultBits[i]);

    chkChildren[0]->setChecked(o & option::IncludeChildren);
    // Set from the bit directly, since setChecked emits no clicked and includeChildrenClicked does
    // not run here.
    setChildControlsEnabled(o & option::IncludeChildren);
    chkChildren[1]->setChecked(o & option::ChildrenOwnLine);
    // As with the generate options, the exclusive group lets the second option win when both bits
    // are present.
    if (o & option::ChildNamesWhereEntered)
        optChildren[0]->setChecked(true);
    if (o & option::ChildrenAsFormat)
        optChildren[1]->setChecked(true);

    chkAddress[0]->setChecked(o & option::IncludeAddress);
    // Set directly because toggled does not fire when the box is already unticked.
    chkAddress[1]->setEnabled(o & option::IncludeAddress);
    chkAddress[1]->setChecked(o & option::IncludeCountry);
}

qint32 frmConfigureNames2::optionsShown() const
{
    // Only what the controls show is stored: any other bit of the row is dropped. Disabled boxes
    // count by their tick.
    qint32 o = 0;
    if (optGenerate[0]->isChecked())
        o |= option::PerFamily;
    if (optGenerate[1]->isChecked())
        o |= option::PerPerson;
    // Exactly one of the two format bits is always set.
    o |= cboNameFormat->currentText() == FormalNamesItem ? option::FormalNames : option::CasualNames;
    for (std::size_t i = 0; i < chkAdult.size(); ++i) {
        if (chkAdult[i]->isChecked())
            o |= AdultBits[i];
    }
    for (std::size_t i = 0; i < chkChildren.size(); ++i) {
        if (chkChildren[i]->isChecked())
            o |= ChildrenBits[i];
    }
    if (optChildren[0]->isChecked())
        o |= option::ChildNamesWhereEntered;
    if (optChildren[1]->isChecked())
        o |= option::ChildrenAsFormat;
    // The country bit is stored only along with the address bit: a ticked country under an
    // unticked address stores neither.
    if (chkAddress[0]->isChecked()) {
        o |= option::IncludeAddress;
        if (chkAddress[1]->isChecked())
            o |= option::IncludeCountry;
    }
    return o;
}

void frmConfigureNames2::applyEachFamily(bool selected)
{
    // Toggled fires for the option that lost its selection too; only the newly selected one acts.
    if (!selected)
        return;
    // Only enables the two boxes again; their ticks stay as they are.
    chkAdult[2]->setEnabled(true);
    chkAdult[5]->setEnabled(true);
}

void frmConfigureNames2::applyEachIndividual(bool selected)
{
    if (!selected)
        return;
    // A row per person names one person: no partner to leave out, no second line.
    for (QCheckBox* box : {chkAdult[2], chkAdult[5]}) {
        box->setChecked(false);
        box->setEnabled(false);
    }
}

void frmConfigureNames2::titlesClicked(bool ticked)
{
    // Without titles a name needs its first name, and there is no title form to leave it out of.
    if (!ticked) {
        // The first names are forced on and the partner option off before both are disabled, so
        // the disabled boxes hold ticks that optionsShown still counts.
        chkAdult[1]->setChecked(true);
        chkAdult[2]->setChecked(false);
    }
    // Ticking titles again enables both boxes, leaving their ticks as they are.
    chkAdult[1]->setEnabled(ticked);
    chkAdult[2]->setEnabled(ticked);
}

void frmConfigureNames2::firstNamesClicked(bool ticked)
{
    // A name with no first names still shows its last names: unticking first names ticks last
    // names.
    if (!ticked && !chkAdult[3]->isChecked())
        chkAdult[3]->setChecked(true);
}

void frmConfigureNames2::omitPartnerFirstNameClicked(bool ticked)
{
    // Leaving out the partner's first name depends on last names, so ticking that option also
    // ticks last names.
    if (ticked && !chkAdult[3]->isChecked())
        chkAdult[3]->setChecked(true);
}

void frmConfigureNames2::includeChildrenClicked(bool ticked)
{
    // Ticking children selects the names-where-entered option, and unticking selects the format
    // option, so exactly one is selected either way.
    if (ticked)
        optChildren[0]->setChecked(true);
    else
        optChildren[1]->setChecked(true);
    setChildControlsEnabled(ticked);
}

void frmConfigureNames2::setChildControlsEnabled(bool enabled)
{
    // Include Children itself stays enabled, since it is the control that turns the others back
    // on.
    chkChildren[1]->setEnabled(enabled);
    optChildren[0]->setEnabled(enabled);
    optChildren[1]->setEnabled(enabled);
    lblChildFormat->setEnabled(enabled);
    txtChildren->setEnabled(enabled);
}

void frmConfigureNames2::updateOkEnabled()
{
    // Both texts count even while the children box is disabled; a text of only blanks, such as "
    // ", disables OK.
    cmdButton[0]->setEnabled(!names::trimBlanks(txtSeperator->text()).isEmpty()
                             && !names::trimBlanks(txtChildren->text()).isEmpty());
}

void frmConfigureNames2::saveAndClose()
{
    // The texts are stored trimmed of blanks at both ends, and the bits are only those the
    // controls show.
    const names::NameConfig config{optionsShown(), names::trimBlanks(txtSeperator->text()),
                                   names::trimBlanks(txtChildren->text())};
    const DbResult stored = names::writePieceSetup(m_db, m_kind, m_paperId, config);
    if (!stored) {
        // Nothing was stored: the dialog stays open with what the user entered.
        platform::showDbError(this, stored, tr("The name configuration could not be saved.  %1"));
        return;
    }
    // Set before accept, so Edit reads true once exec returns.
    m_stored = true;
    accept();
}

#include "moc_frmConfigureNames2.cpp"
