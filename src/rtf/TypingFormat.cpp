#include "rtf/TypingFormat.h"

#include "rtf/MergeFields.h"

#include <QTextBlock>
#include <QTextCursor>
#include <optional>

namespace rtf {

namespace {

// A picture's format, or one the text layer made from it (text typed after a picture keeps the
// picture's properties but its kind).
bool lentByPicture(const QTextCharFormat& format)
{
    return format.isImageFormat() || format.hasProperty(QTextFormat::ImageName);
}

} // namespace

bool formatIsPicture(const QTextCursor& caret)
{
    return lentByPicture(caret.charFormat());
}

QTextCharFormat typingFormat(const QTextCursor& caret)
{
    if (!formatIsPicture(caret))
        return caret.charFormat();
    const QTextBlock block = caret.block();
    const int at = caret.position();
    std::optional<QTextCharFormat> before;
    std::optional<QTextCharFormat> after;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (lentByPicture(format))
            continue;
        if (fragment.position() < at)
            before = format;
        else if (!after)
            after = format;
    }
    QTextCharFormat text = before ? *before : after ? *after : block.charFormat();
    // A paragraph's own format may be the picture's that began it.
    const auto properties = text.properties();
    for (auto it = properties.begin(); it != properties.end(); ++it)
        if (it.key() >= QTextFormat::ImageName && it.key() < QTextFormat::ImageName + 0x100)
            text.clearProperty(it.key());
    text.clearProperty(QTextFormat::ObjectType);
    text.clearProperty(QTextFormat::ObjectIndex);
    return withoutField(text);
}

} // namespace rtf
