#pragma once
#include "platform/LostTexts.h"
#include "reportlib/PageModel.h"

#include <QString>
#include <QStringList>

// The labels and envelopes whose text would not print whole in its own box, found on the laid-out
// pages with the fit the page painter draws by: a label or an envelope the question names loses a
// line or a word on paper, and one that prints whole is never named.
namespace reportlib::pieces {

struct PiecesCut {
    // How many pieces lose text, and each by its address's first line, once, with its pages.
    int count = 0;
    platform::LostTexts names;
};

// Every text of `control` that `model` prints cut, a piece each.
PiecesCut labelsCut(const PageModel& model, const QString& control);
// The pages (an envelope each) on which a text of `delivery` or `returnAddress` prints cut, each
// named by its delivery address's first line, but for those `saidAlready` names.
PiecesCut envelopesCut(const PageModel& model, const QString& delivery, const QString& returnAddress,
                       const QStringList& saidAlready);

} // namespace reportlib::pieces
