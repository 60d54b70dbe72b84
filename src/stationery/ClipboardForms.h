#pragma once
#include <QClipboard>
#include <QDeadlineTimer>
#include <QHash>
#include <QMimeData>
#include <QPointF>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QDropEvent;
class QWidget;

// Another program's clipboard on X, every form of it read by this program itself: the list of
// forms, a file list, HTML, text and pictures. Qt reads a form by giving up 5 s after asking and 5 s
// after any piece, one form after another, and takes whatever answer comes next for the one it waits
// for: a viewer that stopped answering held the couple 5 s a form before the wait for its picture
// began, a viewer still making a camera photograph's PNG, or an owner sending slowly, lost the
// picture, or handed over another form's bytes. Here each form is asked for on a connection of its
// own, and one paste waits for its owner at most one bound in all, every form and piece together
// (ownerBound): an owner that stopped answering holds the couple no longer, and no form is asked of
// it once it kept silent past the bound. While it waits the window paints, a small box says so
// after a moment and offers Cancel (Esc too), and no key or click reaches any other window. An
// owner that quits or copies something else ends the wait at once. Another program's drag dropped
// here is read so too, from the selection the drag offers its forms on: Qt's own drop code reads
// it with the clipboard's waits, outside the bound.
class ClipboardForms : public QMimeData {
public:
    // The forms of `source` read so, where `source` is another program's clipboard or selection on
    // X; null where it is not (a drop, this program's own copy, another platform).
    static std::unique_ptr<ClipboardForms> of(const QMimeData& source);
    // The forms another program's drag on X offers, read so; null for any other drag.
    static std::unique_ptr<ClipboardForms> ofDrop(const QDropEvent& event);
    // `event` (a drag entering, moving or dropped) handed to `handle` at `at`, with the forms of
    // another program's drag on X read as above in place of Qt's; what `handle` accepted goes back.
    static void passDrop(QDropEvent& event, QPointF at, const std::function<void(QDropEvent&)>& handle);

    // How long one paste waits in all for the owner to hand what it reads over: long enough for a
    // viewer to make a large photograph's PNG, short enough that a hung one is given up while the
    // couple still waits. Tests set a short one.
    static std::chrono::milliseconds ownerBound();
    static void setOwnerBound(std::chrono::milliseconds bound);

    // Whether the owner kept silent past the bound, or the couple cancelled the wait: either way
    // nothing more was asked of it.
    bool ownerSilent() const { return m_ended == Ended::OwnerSilent; }
    bool cancelled() const { return m_ended == Ended::Cancelled; }
    // Why nothing was pasted where the owner kept silent: a whole sentence.
    QString silenceSentence() const;
    // Whether the wait ended before the forms came (silent or cancelled); the first time it is asked
    // where the owner kept silent, says so at `parent`. What was read before is not pasted.
    bool waitEnded(QWidget* parent) const;
    // The forms of a paste that `data` stands for: `data` itself where it is one read so.
    static const ClipboardForms* as(const QMimeData* data);

    QStringList formats() const override;
    bool hasFormat(const QString& type) const override;

protected:
    QVariant retrieveData(const QString& type, QMetaType preferred) const override;

private:
    enum class Ended { No, OwnerSilent, Cancelled };

    ClipboardForms(const char* selection, bool dropped);
    // The bytes of the X form `target` (TARGETS: the names of those offered, a line each), read on a
    // thread of its own while the couple waits, within the paste's one bound.
    QByteArray readWaiting(const QString& target) const;
    // The X clipboard's names of the forms offered, read once.
    const QStringList& offeredTargets() const;

    const char* m_selection;
    bool m_dropped;
    std::chrono::milliseconds m_bound;
    mutable QDeadlineTimer m_deadline{QDeadlineTimer::Forever}; // set when the first form is asked
    mutable Ended m_ended = Ended::No;
    mutable bool m_said = false;
    mutable std::optional<QStringList> m_targets;
    QStringList m_dropFormats; // a drag's forms as Qt names them
    mutable std::optional<QStringList> m_formats;
    mutable QHash<QString, QByteArray> m_read;
};
