#pragma once
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

class QFont;
class QTableWidget;

// How a day of the monthly calendar is drawn in its cell: the day number on the first line, then
// each task whole, wrapped to the cell's width. Tasks that no longer fit whole are not cut: the
// day line says how many more there are (pressing the day shows its whole text).
namespace checklists {

// The task texts of a day cell's text (" 5", then for each task a line break, its text and a line
// break), in their order.
QStringList tasksOfDay(const QString& cellText);

// Where a day's parts go within a cell of `width` by `height` pixels.
struct DayCellLayout {
    // The day number's line, and in it, at the right, the "more" note when tasks are hidden.
    QRect dayLine;
    // One rectangle for each task shown whole, in order; the text wraps within it.
    std::vector<QRect> shownTasks;
    int hiddenTasks = 0;
    QString moreText;
};
DayCellLayout layOutDayCell(const QString& cellText, const QFont& font, int width, int height);

// Draws every day cell of `calendar` this way; owned by the calendar.
void drawDaysWhole(QTableWidget& calendar);

} // namespace checklists
