// Shows the RSVP window on a generated wedding, a family selected at a party that asks for a meal,
// and saves a picture of it; with "hotel", the family's hotel tab with two rooms and a note.
// Run offscreen: rsvp_window_screenshot <picture.png> [hotel]
#include "guests/GeneratedWedding.h"
#include "invitations/frmRSVPs.h"

#include "PictureProgram.h"

#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>

int main(int argc, char** argv)
{
    pictures::PictureProgram program(argc, argv, "rsvp_window_screenshot <picture.png> [hotel]", 1, 1);
    const bool hotel = program.argument(1) == QStringLiteral("hotel");
    if (!program.argumentsOk() || (!hotel && !program.argument(1).isEmpty()))
        return program.refuseArguments();
    GeneratedWedding wedding(60);
    {
        // The wedding's own party asks for a meal, with the editor's two placeholders.
        CDBConnection db;
        const SqlParams party{
            {QStringLiteral(":p"), db.value(QStringLiteral("SELECT PartyID FROM Parties WHERE PrimaryFlag = 1"))}};
        const QString steps[] = {
            QStringLiteral("UPDATE Parties SET MenuSelectionRequired = -1 WHERE PartyID = :p"),
            QStringLiteral("DELETE FROM Menu WHERE PartyID = :p"),
            QStringLiteral("INSERT INTO Menu (PartyID, MenuItem, DefaultSelection) VALUES (:p, '', -1), "
                           "(:p, 'Undecided', -1), (:p, 'Beef Wellington', 0), (:p, 'Salmon', 0)"),
            QStringLiteral("UPDATE Invitees SET MenuID = (SELECT max(MenuID) FROM Menu WHERE PartyID = :p) "
                           "WHERE PartyID = :p AND Attending <> 0"),
        };
        for (const QString& step : steps)
            if (const DbResult r = db.exec(step, party); !r)
                qFatal("cannot set the meals: %s", qPrintable(r.message()));
    }
    frmRSVPs window;
    window.setEventID(wedding.eventId);
    window.setDateFormat(QStringLiteral("MM/dd/yyyy"));
    window.setTimeFormat(QStringLiteral("h:mm AP"));
    window.Load();
    auto* parties = window.findChild<QComboBox*>(QStringLiteral("cboParties"));
    CDBConnection db;
    parties->setCurrentIndex(parties->findText(
        db.value(QStringLiteral("SELECT PartyName FROM Parties WHERE PrimaryFlag = 1")).toString()));
    auto* list = window.findChild<QListWidget*>(QStringLiteral("lstInvitees"));
    // A family with a partner and children.
    const QList<QListWidgetItem*> bakers = list->findItems(QStringLiteral("Baker"), Qt::MatchStartsWith);
    if (!bakers.isEmpty())
        list->setCurrentItem(bakers.first());
    if (hotel && list->currentItem()) {
        const SqlParams family{{QStringLiteral(":g"), list->currentItem()->data(Qt::UserRole)}};
        const QString steps[] = {
            QStringLiteral("UPDATE PartyDetails SET Hotel = 'Harbour View Inn', CheckInDate = '2027-06-11', "
                           "CheckOutDate = '2027-06-13', AccNote = 'Late arrival on Friday; cot for the baby.' "
                           "WHERE PartyGroupID = :g"),
            QStringLiteral("DELETE FROM HotelRooms WHERE PartyGroupID = :g"),
            QStringLiteral("INSERT INTO HotelRooms (PartyGroupID, RoomType, NumNights, NonSmoking) "
                           "VALUES (:g, 'King', 2, -1), (:g, 'Double', 2, 0)"),
        };
        for (const QString& step : steps)
            if (const DbResult r = db.exec(step, family); !r)
                qFatal("cannot book the rooms: %s", qPrintable(r.message()));
        // Selected again, the family shows what was just stored.
        const int row = list->currentRow();
        list->setCurrentRow(row == 0 ? 1 : 0);
        list->setCurrentRow(row);
        window.findChild<QTabWidget*>(QStringLiteral("tabRSVPInfo"))->setCurrentIndex(1);
    }
    program.show(window, {1024, 720});
    program.saveAfter(window, 500);
    return program.run();
}
