/*
 * Owns the parts of a stationery document. Construction makes an empty body, moves hand the parts
 * over, and clear() returns the document to that freshly built state.
 */
#include "rtf/RtfDocument.h"

namespace rtf {

Document::Document() : body(std::make_unique<QTextDocument>()) {}
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

std::vector<QTextDocument*> Document::parts() const
{
    std::vector<QTextDocument*> all;
    for (QTextDocument* part : {body.get(), header.get(), footer.get()})
        if (part)
            all.push_back(part);
    return all;
}

void Document::clear()
{
    // A fresh body rather than a null one, so parts() still lists a body after clearing.
    body = std::make_unique<QTextDocument>();
    header.reset();
    footer.reset();
    page.reset();
    fixedPictures.clear();
}

} // namespace rtf
