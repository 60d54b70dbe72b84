#pragma once
#include <QHash>
#include <QMimeData>
#include <QString>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <memory>
#include <optional>

class QTextCursor;

// A piece's text as a copy or a cut puts it on the clipboard, its pictures with it: in the
// program's own form, which holds the pictures' bytes as the piece stores them, so a paste into
// any piece brings the same pictures at the same sizes, a damaged one as it was kept; and in the
// forms other programs read, HTML whose pictures are data: sources and the OpenDocument text,
// both holding the pictures, and plain text.
namespace rtf {

// The clipboard form only this program writes.
inline constexpr char OwnCopyFormat[] = "application/x-orvelle-text";

// The program's own copy as a paste reads it: the text as HTML whose pictures are named by their
// content, and each picture's bytes under its name.
struct OwnCopy {
    QString html;
    QHash<QString, QByteArray> pictures;
};

// The own copy `source` holds; nullopt when it holds none or it does not read whole. A picture whose
// bytes are not what its name says, or not a picture form a piece stores, is left out of it.
std::optional<OwnCopy> ownCopyOf(const QMimeData& source);

// What a copy of the selection of `selection` offers; each form is made when it is asked for.
class CopiedText : public QMimeData {
public:
    explicit CopiedText(const QTextCursor& selection);
    ~CopiedText() override;
    QStringList formats() const override;
    bool hasFormat(const QString& type) const override;

protected:
    QVariant retrieveData(const QString& type, QMetaType preferred) const override;

private:
    // The text as other programs read it: its pictures' sizes in CSS pixels, 96 to the inch.
    std::unique_ptr<QTextDocument> forOtherPrograms() const;

    QTextDocumentFragment m_fragment;
    std::unique_ptr<QTextDocument> m_copy; // the selection, its pictures named by content
    QHash<QString, QByteArray> m_pictures;
    mutable QHash<QString, QByteArray> m_made;
};

} // namespace rtf
