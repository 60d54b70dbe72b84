// The travel, hotel and note tabs of the RSVP window, and the selected family's hotel rooms.
#include "invitations/frmRSVPs.h"

#include "platform/CDBConnection.h"
#include "platform/ComboHelpers.h"
#include "platform/ContentsLengthCombo.h"
#include "platform/DialogSeam.h"
#include "platform/GridHelper.h"
#include "platform/GridRefill.h"
#include "platform/NullableDateTimeEdit.h"
#include "platform/SaveOnLeave.h"
#include "platform/TextLimits.h"
#include "platform/WindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

using invitations::TravelDate;
using invitations::TravelFlag;
using invitations::TravelText;
using invitations::TravelTime;

namespace {

// Columns of the rooms grid.
enum RoomColumn { RoomGroupColumn = 1, RoomTypeColumn = 2, NightsColumn = 3, NonSmokingColumn = 4 };

// cboTravel(i) stores this field, and a stored value joins the lists of these boxes.
constexpr std::array<TravelText, 5> comboFields = {TravelText::ALocation, TravelText::ACarrier, TravelText::DLocation,
                                                   TravelText::DCarrier, TravelText::Hotel};
// The value stored from box i is added to the two lists named here. For example, box 2 (departure
// location) adds to boxes 0 and 2, so both location boxes offer it. The hotel's entry names 4
// twice because each entry has two places; the hotel list is the only one it joins.
constexpr std::array<std::array<int, 2>, 5> sharedLists = {
    std::array<int, 2>{0, 2}, std::array<int, 2>{1, 3}, std::array<int, 2>{0, 2}, std::array<int, 2>{1, 3},
    std::array<int, 2>{4, 4}};

// A pick list entry wider than this many average characters may be cut, so that no entry widens
// the window past the screen.
constexpr int WidestListEntry = 24;

// Widens an editable pick list so that its box shows its widest entry whole.
void fitToWidestEntry(QComboBox& combo)
{
    const QFontMetrics metrics = combo.fontMetrics();
    int widest = 0;
    for (int i = 0; i < combo.count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(combo.itemText(i)));
    // Long entries are capped. With an average character width of 7 pixels, nothing counts as
    // wider than 168 pixels.
    widest = std::min(widest, metrics.averageCharWidth() * WidestListEntry);
    // What the combo draws beside its text box: the frame and the arrow button.
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = true;
    // A 1000-pixel-wide option is measured against its edit field. The difference is what the
    // combo draws beyond its text: if the field comes to 978 pixels, 22 pixels go to the frame and
    // the arrow.
    option.rect = QRect(0, 0, 1000, combo.sizeHint().height());
    const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    constexpr int LineEditMargin = 2; // Qt's own space on either side of the text
    const QMargins margins = combo.lineEdit()->textMargins();
    // The minimum width is the text's width, plus Qt's 2 pixels on each side, plus the line edit's
    // own margins, plus that frame-and-arrow width.
    combo.setMinimumWidth(widest + 2 * LineEditMargin + margins.left() + margins.right() + option.rect.width()
                          - field.width());
}

// box must be 0 to 4, in cboTravel's order. The result names the field in messages when storing it
// fails.
QString comboCaption(int box)
{
    static const std::array<const char*, 5> captions = {"arrival location", "arrival carrier", "departure location",
                                                        "departure carrier", "hotel"};
    return QString::fromLatin1(captions[static_cast<std::size_t>(box)]);
}

} // namespace

// Only the date boxes follow a date-format change, and only the two time boxes follow a
// time-format change. Any other format is ignored.
void frmRSVPs::formatChanged(Format which)
{
    if (which == Format::Date) {
        for (platform::NullableDateEdit* box : {dtmADate, dtmDDate, dtmCheckInOut[0], dtmCheckInOut[1]})
            box->setDateFormat(DateFormat());
    } else if (which == Format::Time) {
        dtmATime->setTimeFormat(TimeFormat());
        dtmDTime->setTimeFormat(TimeFormat());
    }
}

void frmRSVPs::buildTravelTabs()
{
    // The five travel combos are made first, in the order of comboFields. leaveTravelCombo,
    // sharedLists and fillTravelPickLists all rely on that order.
    for (int i = 0; i < 5; ++i) {
        QComboBox* box = platform::named<platform::ContentsLengthCombo>(this, platform::indexed("cboTravel", i));
        cboTravel[static_cast<std::size_t>(i)] = box;
        platform::installAutoComplete(*box);
        platform::setSortedList(*box);
        platform::sizeToContentsLength(*box, 8);
    }
    for (int i = 0; i < 2; ++i) {
        txtCarrierNo[static_cast<std::size_t>(i)] = platform::lineEdit(this, platform::indexed("txtCarrierNo", i));
        txtRSVPInfo[static_cast<std::size_t>(i)] = platform::noteEdit(this, platform::indexed("txtRSVPInfo", i));
        txtRSVPInfo[static_cast<std::size_t>(i)]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        dtmCheckInOut[static_cast<std::size_t>(i)] =
            platform::named<platform::NullableDateEdit>(this, platform::indexed("dtmCheckInOut", i));
    }
    chkTravel[0] = platform::named<QCheckBox>(this, platform::indexed("chkTravel", 0), tr("Requires Pickup?"));
    chkTravel[1] = platform::named<QCheckBox>(this, platform::indexed("chkTravel", 1), tr("Requires Drop off?"));
    dtmADate = platform::named<platform::NullableDateEdit>(this, QStringLiteral("dtmADate"));
    dtmATime = platform::named<platform::NullableTimeEdit>(this, QStringLiteral("dtmATime"));
    dtmDDate = platform::named<platform::NullableDateEdit>(this, QStringLiteral("dtmDDate"));
    dtmDTime = platform::named<platform::NullableTimeEdit>(this, QStringLiteral("dtmDTime"));

    // "Travel Info.": arrival and departure side by side, each a column of captions beside their
    // boxes, so that both fit beside the family list with every box wide enough for its value.
    auto* travel = new QWidget(tabRSVPInfo);
    auto* travelLayout = new QHBoxLayout(travel);
    const std::array<const char*, 2> frames = {"Arrival", "Departure"};
    const std::array<platform::NullableDateEdit*, 2> dates = {dtmADate, dtmDDate};
    const std::array<platform::NullableTimeEdit*, 2> times = {dtmATime, dtmDTime};
    // Frame 0 (arrival) takes cboTravel 0 and 1, txtCarrierNo[0] and chkTravel[0]. Frame 1
    // (departure) takes cboTravel 2 and 3 and the second of each pair. The stretch on row 6
    // gathers any spare height below the checkbox, so the rows stay at the top.
    for (std::size_t i = 0; i < 2; ++i) {
        auto* frame = platform::named<QGroupBox>(travel, platform::indexed("fraTravel", static_cast<int>(i)),
                                                 tr(frames[i]));
        auto* grid = new QGridLayout(frame);
        const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
        platform::addCaptionedCells(*grid, {
            {0, 0, tr("Date:"), dates[i], 1, right},
            {1, 0, tr("Time:"), times[i], 1, right},
            {2, 0, tr("Location:"), cboTravel[i * 2], 1, right},
            {3, 0, tr("Carrier:"), cboTravel[i * 2 + 1], 1, right},
            {4, 0, tr("Carrier #:"), txtCarrierNo[i], 1, right},
        });
        grid->addWidget(chkTravel[i], 5, 1);
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(6, 1);
        grid->setVerticalSpacing(2);
        travelLayout->addWidget(frame);
    }
    tabRSVPInfo->addTab(travel, tr("&Travel Info."));

    // "Hotel": the hotel and its dates on the left, the rooms on the right, the notes below.
    auto* hotel = new QWidget(tabRSVPInfo);
    auto* hotelLayout = new QGridLayout(hotel);
    auto* stay = new QWidget(hotel);
    QFormLayout* stayForm = platform::captionedForm(stay);
    stayForm->setContentsMargins(0, 0, 0, 0);
    stayForm->addRow(tr("Hotel:"), cboTravel[4]);
    stayForm->addRow(tr("Check-in Date:"), dtmCheckInOut[0]);
    stayForm->addRow(tr("Check-out Date:"), dtmCheckInOut[1]);
    cmdRooms[0] = platform::named<QPushButton>(hotel, platform::indexed("cmdRooms", 0), tr("Add Room"));
    cmdRooms[1] = platform::named<QPushButton>(hotel, platform::indexed("cmdRooms", 1), tr("Delete Room"));
    vsfRooms = platform::named<QTableWidget>(hotel, QStringLiteral("vsfRooms"));
    grid::setup(*vsfRooms, {{QStringLiteral("PartyGroupID"), grid::ReadOnly},
                            {tr("Room Type"), grid::ComboText},
                            {tr("# Nights"), grid::Editable},
                            {tr("Non Smoking?"), grid::Check}});
    // Room types are offered from a fixed list, but the column is ComboText, so other text can be
    // typed too.
    grid::setColumnList(*vsfRooms, RoomTypeColumn, invitations::roomTypeList());
    vsfRooms->setColumnHidden(RoomGroupColumn, true);
    vsfRooms->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Every visible room column shares the width evenly. Only the marker column keeps a fixed
    // width.
    vsfRooms->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    vsfRooms->horizontalHeader()->setSectionResizeMode(grid::MarkerColumn, QHeaderView::Fixed);
    auto* roomButtons = new QHBoxLayout;
    roomButtons->addStretch(1);
    roomButtons->addWidget(cmdRooms[0]);
    roomButtons->addWidget(cmdRooms[1]);
    auto* rooms = new QVBoxLayout;
    rooms->addLayout(roomButtons);
    rooms->addWidget(vsfRooms, 1);
    auto* notes = new QHBoxLayout;
    notes->addWidget(platform::captionFor(txtRSVPInfo[0], tr("Hotel Notes:")), 0, Qt::AlignTop);
    notes->addWidget(txtRSVPInfo[0], 1);
    hotelLayout->addWidget(stay, 0, 0, Qt::AlignTop);
    hotelLayout->addLayout(rooms, 0, 1);
    hotelLayout->addLayout(notes, 1, 0, 1, 2);
    hotelLayout->setColumnStretch(0, 2);
    hotelLayout->setColumnStretch(1, 3);
    hotelLayout->setRowStretch(0, 3);
    hotelLayout->setRowStretch(1, 2);
    tabRSVPInfo->addTab(hotel, tr("H&otel"));

    auto* note = new QWidget(tabRSVPInfo);
    auto* noteLayout = new QVBoxLayout(note);
    noteLayout->addWidget(txtRSVPInfo[1]);
    tabRSVPInfo->addTab(note, tr("RS&VP Note"));
}

void frmRSVPs::connectTravel()
{
    // Each box's index is captured, so leaving box 3 stores the departure carrier and adds it to
    // lists 1 and 3.
    for (int i = 0; i < 5; ++i)
        platform::onLeave(*cboTravel[static_cast<std::size_t>(i)], [this, i] { return leaveTravelCombo(i); });
    const std::array<TravelText, 2> numbers = {TravelText::ACarrierNo, TravelText::DCarrierNo};
    const std::array<QString, 2> numberCaptions = {tr("arrival carrier number"), tr("departure carrier number")};
    const std::array<TravelText, 2> notes = {TravelText::AccNote, TravelText::RSVPNote};
    const std::array<QString, 2> noteCaptions = {tr("hotel notes"), tr("RSVP note")};
    const std::array<TravelFlag, 2> flags = {TravelFlag::Pickup, TravelFlag::DropOff};
    const std::array<QString, 2> flagCaptions = {tr("pickup"), tr("drop off")};
    for (std::size_t i = 0; i < 2; ++i) {
        QLineEdit* number = txtCarrierNo[i];
        platform::onLeave(*number, [this, number, field = numbers[i], caption = numberCaptions[i]] {
            // Whatever leaveTravelText returns, the leave is allowed, so the focus always moves. A
            // failed store has already shown its message.
            leaveTravelText(field, number->text(), caption);
            return true;
        });
        QPlainTextEdit* noteBox = txtRSVPInfo[i];
        platform::onLeave(*noteBox, [this, noteBox, field = notes[i], caption = noteCaptions[i]] {
            leaveTravelText(field, noteBox->toPlainText(), caption);
            return true;
        });
        QCheckBox* flag = chkTravel[i];
        platform::onLeave(*flag, [this, flag, field = flags[i], caption = flagCaptions[i]] {
            // The checkbox's leave returns leaveTravelFlag's result, which is true in every case
            // the function has.
            return leaveTravelFlag(field, flag->isChecked(), caption);
        });
    }
    platform::onLeave(*dtmADate, [this] { return leaveTravelDate(TravelDate::ADate, *dtmADate); });
    platform::onLeave(*dtmDDate, [this] { return leaveTravelDate(TravelDate::DDate, *dtmDDate); });
    platform::onLeave(*dtmCheckInOut[0], [this] { return leaveTravelDate(TravelDate::CheckInDate, *dtmCheckInOut[0]); });
    platform::onLeave(*dtmCheckInOut[1], [this] { return leaveTravelDate(TravelDate::CheckOutDate, *dtmCheckInOut[1]); });
    platform::onLeave(*dtmATime, [this] { return leaveTravelTime(TravelTime::ATime, *dtmATime); });
    platform::onLeave(*dtmDTime, [this] { return leaveTravelTime(TravelTime::DTime, *dtmDTime); });

    connect(cmdRooms[0], &QPushButton::clicked, this, &frmRSVPs::addRoom);
    connect(cmdRooms[1], &QPushButton::clicked, this, &frmRSVPs::deleteRoom);
    connect(vsfRooms, &QTableWidget::itemChanged, this, &frmRSVPs::roomEdited);
    // Only the nights column is checked. An empty cell or a whole number of 0 or more, such as
    // "2", is accepted. "-1" or "2.5" shows the message and keeps the typed text in the cell.
    grid::setCellCheck(*vsfRooms, [this](int, int column, const QString& text) {
        if (column != NightsColumn || text.trimmed().isEmpty())
            return grid::Verdict::Accept;
        bool whole = false;
        const qint64 nights = text.trimmed().toLongLong(&whole);
        if (whole && nights >= 0)
            return grid::Verdict::Accept;
        platform::msgBox(this, tr("The number of nights must be a whole number, such as 2."), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        return grid::Verdict::KeepTyped;
    });
}

void frmRSVPs::fillTravelPickLists()
{
    // Each limit is read from the length of the field's column in the PartyDetails table, with a
    // caption for the message about it.
    const auto limit = [this](TravelText field, const QString& caption) {
        return platform::textLimit(*m_db, QStringLiteral("PartyDetails"), invitations::travelColumn(field), caption);
    };
    const std::array<QString, 5> limitCaptions = {tr("arrival location"), tr("arrival carrier"), tr("departure location"),
                                                  tr("departure carrier"), tr("hotel name")};
    for (std::size_t i = 0; i < comboFields.size(); ++i)
        platform::limitText(cboTravel[i], limit(comboFields[i], limitCaptions[i]));
    const std::array<platform::TextLimit, 2> numberLimits = {limit(TravelText::ACarrierNo, tr("arrival carrier number")),
                                                              limit(TravelText::DCarrierNo, tr("departure carrier number"))};
    for (std::size_t i = 0; i < 2; ++i) {
        platform::limitText(txtCarrierNo[i], numberLimits[i]);
        // A flight number shows all its characters.
        if (numberLimits[i].length > 0)
            platform::fitWidest(*txtCarrierNo[i], QString(std::min(numberLimits[i].length, 15), QLatin1Char('0')));
    }
    grid::setColumnLimit(*vsfRooms, RoomTypeColumn, platform::textLimit(*m_db, QStringLiteral("HotelRooms"),
                                                                         QStringLiteral("RoomType"), tr("room type")));

    const invitations::TravelPickLists lists = invitations::travelPickLists(*m_db);
    if (!lists.result)
        showFailure(tr("The travel pick lists could not be read."), lists.result);
    const auto fill = [](QComboBox* box, const QStringList& values) {
        for (const QString& value : values)
            platform::AddComboItem(*box, value);
    };
    // One list of locations fills both location boxes, and one list of carriers fills both carrier
    // boxes, just as sharedLists shares them later.
    fill(cboTravel[0], lists.locations);
    fill(cboTravel[2], lists.locations);
    fill(cboTravel[1], lists.carriers);
    fill(cboTravel[3], lists.carriers);
    fill(cboTravel[4], lists.hotels);
    // Every box is widened once its list is full, so its widest entry fits, up to the cap.
    for (QComboBox* box : cboTravel)
        fitToWidestEntry(*box);
}

void frmRSVPs::fillTravel()
{
    // A default TravelDetails fills the boxes when no family is selected or no row is read, so
    // nothing from the previous family stays on screen.
    invitations::TravelDetails travel;
    if (m_partyGroupId != 0) {
        const DbRow<invitations::TravelDetails> read = invitations::loadTravel(*m_db, m_partyGroupId);
        if (!read.result)
            showFailure(tr("The family's travel could not be read."), read.result);
        if (read.row)
            travel = *read.row;
    }
    // The flag is set around the fill so that a leave handler running meanwhile stores nothing. It
    // is cleared only after every box has been set.
    m_fillingTravel = true;
    dtmADate->setDate(travel.aDate);
    dtmATime->setTime(travel.aTime);
    dtmDDate->setDate(travel.dDate);
    dtmCheckInOut[0]->setDate(travel.checkInDate);
    dtmCheckInOut[1]->setDate(travel.checkOutDate);
    dtmDTime->setTime(travel.dTime);
    // Showing a value adds nothing to a pick list.
    const std::array<const QString*, 5> texts = {&travel.aLocation, &travel.aCarrier, &travel.dLocation,
                                                 &travel.dCarrier, &travel.hotel};
    for (std::size_t i = 0; i < cboTravel.size(); ++i)
        cboTravel[i]->setEditText(*texts[i]);
    txtCarrierNo[0]->setText(travel.aCarrierNo);
    txtCarrierNo[1]->setText(travel.dCarrierNo);
    chkTravel[0]->setChecked(travel.pickup);
    chkTravel[1]->setChecked(travel.dropOff);
    txtRSVPInfo[0]->setPlainText(travel.accNote);
    txtRSVPInfo[1]->setPlainText(travel.rsvpNote);
    m_fillingTravel = false;
}

bool frmRSVPs::leaveTravelCombo(int box)
{
    QComboBox* combo = cboTravel[static_cast<std::size_t>(box)];
    const TravelText field = comboFields[static_cast<std::size_t>(box)];
    // On a failed store the leave is still allowed, but the text joins no pick list.
    if (!leaveTravelText(field, combo->currentText(), comboCaption(box)))
        return true;
    const QString stored = invitations::storedText(field, combo->currentText());
    // When the rules store a different form of the text, the box is set to that form, so it shows
    // what the database holds.
    if (combo->currentText() != stored)
        combo->setEditText(stored);
    // The stored form joins each list sharedLists names for this box, and each of those boxes is
    // widened again to fit it.
    for (int list : sharedLists[static_cast<std::size_t>(box)]) {
        platform::AddComboItem(*cboTravel[static_cast<std::size_t>(list)], stored);
        fitToWidestEntry(*cboTravel[static_cast<std::size_t>(list)]);
    }
    return true;
}

// False when the text could not be stored: the message is shown and the control keeps what was
// typed. The leave is never refused, so that no text can follow the focus to another family.
bool frmRSVPs::leaveTravelText(TravelText field, const QString& text, const QString& caption)
{
    // Nothing is stored while the boxes are being filled or when no family is selected.
    if (m_fillingTravel || m_partyGroupId == 0)
        return true;
    if (const DbResult r = invitations::saveTravelText(*m_db, m_partyGroupId, field, text); !r) {
        showFailure(tr("The %1 could not be stored.").arg(caption), r);
        return false;
    }
    return true;
}

bool frmRSVPs::leaveTravelFlag(TravelFlag field, bool value, const QString& caption)
{
    if (m_fillingTravel || m_partyGroupId == 0)
        return true;
    // A failure is reported, but the leave is never refused.
    if (const DbResult r = invitations::saveTravelFlag(*m_db, m_partyGroupId, field, value); !r)
        showFailure(tr("The %1 could not be stored.").arg(caption), r);
    return true;
}

// The box has checked its input already; a failure past that check is reported and the focus moves on.
bool frmRSVPs::leaveTravelMoment(const std::function<DbResult()>& save)
{
    // Skipped while filling or when no family is selected. Otherwise the result of save is handed
    // to showDbError with an unprefixed template and no icon.
    if (!m_fillingTravel && m_partyGroupId != 0)
        platform::showDbError(this, save(), tr("Error: %1 - %2"), {}, platform::MsgIcon::None);
    return true;
}

bool frmRSVPs::leaveTravelDate(TravelDate field, const platform::NullableDateEdit& box)
{
    // The lambda captures field and box by reference. It runs inside leaveTravelMoment, while both
    // are still alive.
    return leaveTravelMoment([&] { return invitations::saveTravelDate(*m_db, m_partyGroupId, field, box.date()); });
}

bool frmRSVPs::leaveTravelTime(TravelTime field, const platform::NullableTimeEdit& box)
{
    return leaveTravelMoment([&] { return invitations::saveTravelTime(*m_db, m_partyGroupId, field, box.time()); });
}

void frmRSVPs::loadRooms()
{
    DbRows<invitations::HotelRoom> rooms;
    // With no family selected, rooms stays empty, so the grid is cleared.
    if (m_partyGroupId != 0) {
        rooms = invitations::hotelRooms(*m_db, m_partyGroupId);
        if (!rooms.result)
            showFailure(tr("The family's rooms could not be read."), rooms.result);
    }
    m_rooms = std::move(rooms.rows);

    const grid::Refill refill(*vsfRooms, m_fillingTravel, static_cast<int>(m_rooms.size()));
    for (int row = 0; row < static_cast<int>(m_rooms.size()); ++row) {
        // The hidden group column shows the family id and can be neither selected nor edited. The
        // type and nights items are created here because showRoom only sets the text of existing
        // items.
        auto* group = new QTableWidgetItem(QString::number(m_partyGroupId));
        group->setFlags(Qt::ItemIsEnabled);
        vsfRooms->setItem(row, RoomGroupColumn, group);
        vsfRooms->setItem(row, RoomTypeColumn, new QTableWidgetItem);
        vsfRooms->setItem(row, NightsColumn, new QTableWidgetItem);
        showRoom(row);
    }
    if (!m_rooms.empty())
        vsfRooms->setCurrentCell(0, RoomTypeColumn);
}

void frmRSVPs::addRoom()
{
    if (m_partyGroupId == 0)
        return;
    const DbRow<qint64> added = invitations::addRoom(*m_db, m_partyGroupId);
    if (!added.result) {
        showFailure(tr("The room could not be added."), added.result);
        return;
    }
    loadRooms();
    // The list is read again, so the new room's row is found by the rowId addRoom returned, and
    // that row becomes current for typing its type.
    for (int row = 0; row < static_cast<int>(m_rooms.size()); ++row)
        if (m_rooms[static_cast<std::size_t>(row)].rowId == *added.row)
            vsfRooms->setCurrentCell(row, RoomTypeColumn);
    cmdRooms[1]->setEnabled(true);
}

void frmRSVPs::deleteRoom()
{
    const int row = vsfRooms->currentRow();
    // Needs a current row that maps to a room in m_rooms.
    if (row < 0 || row >= static_cast<int>(m_rooms.size()))
        return;
    if (const DbResult r = invitations::deleteRoom(*m_db, m_partyGroupId, m_rooms[static_cast<std::size_t>(row)].rowId);
        !r) {
        showFailure(tr("The room could not be deleted."), r);
        return;
    }
    loadRooms();
    // With no rooms left, Delete is disabled. Otherwise the last room becomes current.
    if (m_rooms.empty())
        cmdRooms[1]->setEnabled(false);
    else
        vsfRooms->setCurrentCell(static_cast<int>(m_rooms.size()) - 1, RoomTypeColumn);
}

void frmRSVPs::roomEdited(QTableWidgetItem* item)
{
    // Ignores changes made while filling, null items, and rows past m_rooms.
    if (m_fillingTravel || !item || item->row() >= static_cast<int>(m_rooms.size()))
        return;
    invitations::HotelRoom& room = m_rooms[static_cast<std::size_t>(item->row())];
    // The edit goes into a copy, and m_rooms takes it only after the store succeeds. A failure
    // therefore leaves m_rooms as stored, and showRoom can restore the cell from it.
    invitations::HotelRoom edited = room;
    DbResult result;
    QString caption;
    switch (item->column()) {
    case RoomTypeColumn:
        caption = tr("room type");
        edited.roomType = item->text().trimmed(); // as the rules store it
        result = invitations::saveRoomType(*m_db, m_partyGroupId, room.rowId, edited.roomType);
        break;
    case NightsColumn: {
        caption = tr("number of nights");
        const QString text = item->text().trimmed();
        // An empty cell means no nights stored. "3" becomes 3. The cell check in connectTravel has
        // already turned away other text.
        edited.nights = text.isEmpty() ? std::nullopt : std::optional<qint64>(text.toLongLong());
        result = invitations::saveRoomNights(*m_db, m_partyGroupId, room.rowId, edited.nights);
        break;
    }
    case NonSmokingColumn:
        caption = tr("non-smoking choice");
        edited.nonSmoking = grid::isChecked(*vsfRooms, item->row(), NonSmokingColumn);
        result = invitations::saveRoomNonSmoking(*m_db, m_partyGroupId, room.rowId, edited.nonSmoking);
        break;
    default:
        return;
    }
    if (!result) {
        showFailure(tr("The %1 of the room could not be stored.").arg(caption), result);
        // The cell goes back to what the database holds, so the grid never shows an unsaved room.
        showRoom(item->row());
        return;
    }
    room = edited;
}

void frmRSVPs::showRoom(int row)
{
    const invitations::HotelRoom& room = m_rooms[static_cast<std::size_t>(row)];
    // std::exchange keeps the flag's previous value and puts it back afterwards. When loadRooms
    // calls this during a refill, the flag stays set for the rest of that refill instead of being
    // cleared here.
    const bool filling = std::exchange(m_fillingTravel, true);
    vsfRooms->item(row, RoomTypeColumn)->setText(room.roomType);
    vsfRooms->item(row, NightsColumn)->setText(room.nights ? QString::number(*room.nights) : QString());
    grid::setChecked(*vsfRooms, row, NonSmokingColumn, room.nonSmoking);
    m_fillingTravel = filling;
}
