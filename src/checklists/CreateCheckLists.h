#pragma once
#include "platform/CDBConnection.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

// Generates the wedding's checklists from the shipped templates, counted back from the wedding
// date; the only place that makes or recalculates checklists.
namespace checklists {

// The codes of the user's answer, as callers compare them.
enum class Answer { Unasked = 0, Cancel = 2, Yes = 6, No = 7 };

// The generator's questions; the caller shows them (see CheckListPrompts.h for the real boxes).
enum class Question {
    RemoveCheckLists, // the wedding date was cleared and the event has checklists
    Recalculate,      // checklists exist and would be generated afresh
};

struct Prompts {
    // Yes, No or Cancel.
    std::function<Answer(Question)> ask;
    // The wedding date lies before today; nothing is generated.
    std::function<void()> tellDatePassed;
};

QString questionText(Question question);
QString datePassedText();

struct Outcome {
    // 0 nothing asked, 6 Yes, 7 No, 2 Cancel or a date in the past.
    Answer answer = Answer::Unasked;
    // A failure of the database; nothing of this call is kept then.
    DbResult error;

    // The caller must not take the new wedding date.
    bool refused() const { return error.ok() && answer == Answer::Cancel; }
};

// `weddingDate` empty means the date was cleared; an invalid date fails before anything is asked.
// Runs inside the caller's transaction when there is one (as a savepoint) and in its own
// otherwise, so a failure part-way never leaves the event with half its checklists.
Outcome CreateCheckLists(const std::optional<QDate>& weddingDate, qint64 eventId, CDBConnection& db,
                         const Prompts& prompts, const QDate& today = QDate::currentDate());

} // namespace checklists
