#pragma once
#include <QClipboard>
#include <QDeadlineTimer>
#include <QHash>
#include <QMimeData>
#include <chrono>
#include <memory>

// Another program's clipboard on X, its picture forms read by this program itself. Qt reads a form
// by giving up 5 s after asking and 5 s after any piece, and takes whatever answer comes next for
// the one it waits for: a viewer still making a camera photograph's PNG, or an owner sending slowly,
// lost the picture, or handed over another form's bytes. Here each picture form is asked for on a
// connection of its own, and one paste waits for its owner at most one bound in all, every form and
// piece together (ownerBound): an owner that stopped answering holds the couple no longer, and no
// form is asked of it once it kept silent past the bound. While it waits the window paints, a small
// box says so after a moment and offers Cancel (Esc too), and no key or click reaches any other
// window. An owner that quits or copies something else ends the wait at once.
// Every other form, and the list of forms, is read as Qt reads it.
class ClipboardForms : public QMimeData {
public:
    // The forms of `source` read so, where `source` is another program's clipboard or selection on
    // X; null where it is not (a drop, this program's own copy, another platform).
    static std::unique_ptr<ClipboardForms> of(const QMimeData& source);

    // How long one paste waits in all for the owner to hand a picture over: long enough for a viewer
    // to make a large photograph's PNG, short enough that a hung one is given up while the couple
    // still waits. Tests set a short one.
    static std::chrono::milliseconds ownerBound();
    static void setOwnerBound(std::chrono::milliseconds bound);

    // Whether the owner kept silent past the bound, or the couple cancelled the wait: either way
    // nothing more was asked of it.
    bool ownerSilent() const { return m_ended == Ended::OwnerSilent; }
    bool cancelled() const { return m_ended == Ended::Cancelled; }
    // Why nothing was pasted where the owner kept silent, as a description without its full stop.
    QString silenceSentence() const;

    QStringList formats() const override;
    bool hasFormat(const QString& type) const override;

protected:
    QVariant retrieveData(const QString& type, QMetaType preferred) const override;

private:
    enum class Ended { No, OwnerSilent, Cancelled };

    ClipboardForms(const QMimeData& source, QClipboard::Mode mode);
    QByteArray readWaiting(const QString& type) const;

    const QMimeData& m_source;
    QClipboard::Mode m_mode;
    std::chrono::milliseconds m_bound;
    mutable QDeadlineTimer m_deadline{QDeadlineTimer::Forever}; // set when the first picture form is asked
    mutable Ended m_ended = Ended::No;
    mutable QHash<QString, QByteArray> m_read;
};
