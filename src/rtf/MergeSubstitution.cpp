#include "rtf/MergeSubstitution.h"

#include "platform/TextValues.h"

#include <QTextDocument>

namespace rtf {

namespace {

std::vector<QTextCursor> occurrences(const QTextDocument& document, const QString& text)
{
    std::vector<QTextCursor> found;
    for (QTextCursor at = document.find(text, 0, QTextDocument::FindCaseSensitively); !at.isNull();
         at = document.find(text, at.selectionEnd(), QTextDocument::FindCaseSensitively))
        found.push_back(at);
    return found;
}

} // namespace

std::vector<Placeholder> placeholdersIn(const Document& document)
{
    std::vector<Placeholder> found;
    for (const Placeholder placeholder : AllPlaceholders) {
        for (const QTextDocument* part : document.parts()) {
            if (!part->find(placeholderText(placeholder), 0, QTextDocument::FindCaseSensitively).isNull()) {
                found.push_back(placeholder);
                break;
            }
        }
    }
    return found;
}

int substitute(QTextDocument& document, const MergeValues& values)
{
    // Every occurrence is found before any is replaced; the cursors follow the edits, and a value
    // is never searched again.
    std::vector<std::pair<QTextCursor, QString>> replacements;
    for (const Placeholder placeholder : AllPlaceholders) {
        const auto value = values.find(placeholder);
        for (const QTextCursor& at : occurrences(document, placeholderText(placeholder)))
            replacements.emplace_back(at, value == values.end() ? QString() : value->second);
    }
    for (auto& [cursor, value] : replacements) {
        QTextCursor first(&document);
        first.setPosition(cursor.selectionStart() + 1);
        const QTextCharFormat format = withoutField(first.charFormat());
        cursor.beginEditBlock();
        cursor.removeSelectedText();
        insertLines(cursor, text::printedLines(value), format);
        cursor.endEditBlock();
    }
    return int(replacements.size());
}

int substitute(Document& document, const MergeValues& values)
{
    int replaced = 0;
    for (QTextDocument* part : document.parts())
        replaced += substitute(*part, values);
    return replaced;
}

} // namespace rtf
