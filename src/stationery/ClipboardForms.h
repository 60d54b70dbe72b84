#pragma once
#include <QClipboard>
#include <QHash>
#include <QMimeData>
#include <memory>

// Another program's clipboard on X, its picture forms read by this program itself. Qt reads a form
// by giving up 5 s after asking and 5 s after any piece, and takes whatever answer comes next for
// the one it waits for: a viewer still making a camera photograph's PNG, or an owner sending slowly,
// lost the picture, or handed over another form's bytes. Here each picture form is asked for on a
// connection of its own and waited for as long as its owner still holds the clipboard and answers
// (ClipboardWaits); the window paints while it waits, under a busy cursor, and takes no input.
// Every other form, and the list of forms, is read as Qt reads it.
// How long a picture form is waited for, in milliseconds.
struct ClipboardWaits {
    int answer = 60000; // for the owner's answer: it makes the form first
    int piece = 30000;  // for each piece of a form sent in pieces
};

class ClipboardForms : public QMimeData {
public:
    // The forms of `source` read so, where `source` is another program's clipboard or selection on
    // X; null where it is not (a drop, this program's own copy, another platform).
    static std::unique_ptr<ClipboardForms> of(const QMimeData& source, ClipboardWaits waits = {});

    QStringList formats() const override;
    bool hasFormat(const QString& type) const override;

protected:
    QVariant retrieveData(const QString& type, QMetaType preferred) const override;

private:
    ClipboardForms(const QMimeData& source, QClipboard::Mode mode, ClipboardWaits waits);

    const QMimeData& m_source;
    QClipboard::Mode m_mode;
    ClipboardWaits m_waits;
    mutable QHash<QString, QByteArray> m_read;
};
