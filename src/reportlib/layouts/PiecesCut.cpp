/*
 * Walks a report's laid-out pages and finds the text items the painter's fit would not print
 * whole. It counts them and notes each by its first line, with one-based page numbers. Labels
 * count item by item. Envelopes count page by page: a page counts once however many of its
 * delivery or return texts are cut.
 */
#include "reportlib/layouts/PiecesCut.h"

#include "reportlib/PagePainter.h"
#include "reportlib/TextFit.h"

namespace reportlib::pieces {
namespace {

// The text up to the first newline, trimmed; an empty text gives an empty name.
QString firstLine(const QString& text) { return text.section(QLatin1Char('\n'), 0, 0).trimmed(); }

} // namespace

PiecesCut labelsCut(const PageModel& model, const QString& control)
{
    PiecesCut cut;
    for (size_t page = 0; page < model.pages.size(); ++page)
        for (const PageItem* item : model.pages[page].itemsOf(control))
            if (!painting::printedText(*item, painting::fitsOf(model)).whole) {
                ++cut.count;
                // Pages are noted one-based.
                cut.names.note(firstLine(item->text), int(page) + 1);
            }
    return cut;
}

PiecesCut envelopesCut(const PageModel& model, const QString& delivery, const QString& returnAddress,
                       const QStringList& saidAlready)
{
    PiecesCut cut;
    for (size_t page = 0; page < model.pages.size(); ++page) {
        const Page& envelope = model.pages[page];
        bool whole = true;
        for (const QString& control : {delivery, returnAddress})
            for (const PageItem* item : envelope.itemsOf(control))
                whole = whole && painting::printedText(*item, painting::fitsOf(model)).whole;
        // A page without a delivery text gives an empty name.
        const QString addressee = firstLine(envelope.textsOf(delivery).value(0));
        // The trimmed first line must match an entry of `saidAlready` exactly.
        if (whole || saidAlready.contains(addressee))
            continue;
        ++cut.count;
        cut.names.note(addressee, int(page) + 1);
    }
    return cut;
}

} // namespace reportlib::pieces
