#include "stationery/ClipboardForms.h"

#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImageReader>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStringDecoder>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <poll.h>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace {

// More than any picture form the limits let in is given up rather than held.
constexpr qsizetype MostFormBytes = qsizetype(256) << 20;
// How often the owner is asked whether it still holds the clipboard while it is waited for.
constexpr int OwnerCheckMs = 1000;
// How soon a wait notices the couple cancelled it.
constexpr int StopCheckMs = 100;
// A quick owner's paste shows no box: the box comes once a wait lasts this long.
constexpr int BoxAfterMs = 400;
// 30 s in all: a viewer that still answers hands over even a large photograph within it (its JPEG is
// asked first), and Cancel ends the wait sooner.
std::chrono::milliseconds g_ownerBound{30000};

struct FreedByC {
    void operator()(void* held) const { std::free(held); }
};
template <class T>
using XReply = std::unique_ptr<T, FreedByC>;

// One form of an X selection read on a connection and a window of its own, as the conventions
// between X clients read it: asked for, answered, then taken whole or in pieces (INCR), each piece
// taken as it comes. Its wait ends when the owner gives up the selection, so a program that quit or
// copied something else never holds the paste; and at the deadline, or when told to stop.
class SelectionReader {
public:
    SelectionReader() : m_x(xcb_connect(nullptr, &m_screen)) {}
    ~SelectionReader()
    {
        if (m_window != XCB_NONE)
            xcb_destroy_window(m_x, m_window);
        xcb_disconnect(m_x);
    }
    SelectionReader(const SelectionReader&) = delete;
    SelectionReader& operator=(const SelectionReader&) = delete;

    // How the last read's wait ended.
    enum class Ending { Answered, OwnerGone, OutOfTime, Stopped };
    Ending ending() const { return m_ending; }

    // The bytes of `type` the owner of `selection` hands over by `deadline`; empty where it hands
    // none, where the deadline passed (nothing asked where it had already) or `stop` was set.
    QByteArray read(const char* selectionName, const QString& type, QDeadlineTimer deadline,
                    const std::atomic<bool>& stop)
    {
        m_ending = Ending::Answered;
        if (deadline.hasExpired()) {
            m_ending = Ending::OutOfTime;
            return {};
        }
        if (xcb_connection_has_error(m_x) || !makeWindow())
            return {};
        const xcb_atom_t selection = atom(selectionName);
        const xcb_atom_t target = atom(type.toLatin1().constData());
        const xcb_atom_t property = atom("ORV_PASTED_FORM");
        const xcb_atom_t incremental = atom("INCR");
        const xcb_window_t owner = ownerOf(selection);
        if (owner == XCB_NONE || selection == XCB_NONE || target == XCB_NONE || property == XCB_NONE)
            return {};
        xcb_convert_selection(m_x, m_window, selection, target, property, XCB_CURRENT_TIME);
        xcb_flush(m_x);
        const XReply<xcb_generic_event_t> answer = waitFor(
            [this, selection, target](const xcb_generic_event_t& event) {
                if ((event.response_type & 0x7f) != XCB_SELECTION_NOTIFY)
                    return false;
                const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
                return notify.requestor == m_window && notify.selection == selection && notify.target == target;
            },
            deadline, stop, selection, owner);
        if (!answer || reinterpret_cast<const xcb_selection_notify_event_t*>(answer.get())->property == XCB_NONE)
            return {};
        XReply<xcb_get_property_reply_t> first = takeProperty(property);
        if (!first)
            return {};
        if (type == QLatin1String("TARGETS"))
            return first->type == XCB_ATOM_ATOM && first->format == 32 ? namesOf(*first) : QByteArray();
        if (first->type != incremental)
            return valueOf(*first);
        // Deleting the announcement asked for the first piece; each piece taken asks for the next.
        QByteArray whole;
        for (;;) {
            const XReply<xcb_generic_event_t> piece = waitFor(
                [this, property](const xcb_generic_event_t& event) {
                    if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                        return false;
                    const auto& changed = reinterpret_cast<const xcb_property_notify_event_t&>(event);
                    return changed.window == m_window && changed.atom == property
                           && changed.state == XCB_PROPERTY_NEW_VALUE;
                },
                deadline, stop, selection, owner);
            if (!piece)
                return {};
            const XReply<xcb_get_property_reply_t> taken = takeProperty(property);
            if (!taken)
                return {};
            const QByteArray bytes = valueOf(*taken);
            if (bytes.isEmpty())
                return whole;
            if (whole.size() + bytes.size() > MostFormBytes)
                return {};
            whole += bytes;
        }
    }

    // The names of the forms the window holding `selection` lists in its property `listName`, a line
    // each: asked of the server, never of the owner.
    QByteArray listedForms(const char* selectionName, const char* listName)
    {
        if (xcb_connection_has_error(m_x))
            return {};
        const xcb_window_t owner = ownerOf(atom(selectionName));
        const xcb_atom_t list = atom(listName);
        if (owner == XCB_NONE || list == XCB_NONE)
            return {};
        XReply<xcb_get_property_reply_t> listed(
            xcb_get_property_reply(m_x, xcb_get_property(m_x, 0, owner, list, XCB_ATOM_ATOM, 0, 1024), nullptr));
        return listed && listed->type == XCB_ATOM_ATOM && listed->format == 32 ? namesOf(*listed) : QByteArray();
    }

private:
    bool makeWindow()
    {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_x));
        for (int i = 0; i < m_screen && screens.rem > 0; ++i)
            xcb_screen_next(&screens);
        if (screens.rem <= 0)
            return false;
        m_window = xcb_generate_id(m_x);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_x, XCB_COPY_FROM_PARENT, m_window, screens.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        return true;
    }

    xcb_atom_t atom(const char* name)
    {
        const XReply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(m_x, xcb_intern_atom(m_x, 0, uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_NONE);
    }

    xcb_window_t ownerOf(xcb_atom_t selection)
    {
        const XReply<xcb_get_selection_owner_reply_t> reply(
            xcb_get_selection_owner_reply(m_x, xcb_get_selection_owner(m_x, selection), nullptr));
        return reply ? reply->owner : xcb_window_t(XCB_NONE);
    }

    // The property's whole value, deleted as it is read (which tells a sender in pieces to send on).
    XReply<xcb_get_property_reply_t> takeProperty(xcb_atom_t property)
    {
        return XReply<xcb_get_property_reply_t>(xcb_get_property_reply(
            m_x, xcb_get_property(m_x, 1, m_window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, MostFormBytes / 4), nullptr));
    }

    // The names of a list of atoms (the forms offered), a line each: asked of the server, not the owner.
    QByteArray namesOf(xcb_get_property_reply_t& reply)
    {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(&reply));
        const int count = xcb_get_property_value_length(&reply) / int(sizeof(xcb_atom_t));
        std::vector<xcb_get_atom_name_cookie_t> asked;
        for (int i = 0; i < count; ++i)
            asked.push_back(xcb_get_atom_name(m_x, atoms[i]));
        QByteArray names;
        for (const xcb_get_atom_name_cookie_t cookie : asked) {
            const XReply<xcb_get_atom_name_reply_t> name(xcb_get_atom_name_reply(m_x, cookie, nullptr));
            if (name)
                names += QByteArray(xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get())) + '\n';
        }
        return names;
    }

    static QByteArray valueOf(xcb_get_property_reply_t& reply)
    {
        return QByteArray(static_cast<const char*>(xcb_get_property_value(&reply)), xcb_get_property_value_length(&reply));
    }

    // The first event `wanted` takes by `deadline`, other events passed over; null when the
    // deadline passes, `stop` is set, the connection fails or `owner` no longer holds `selection`
    // (ending() tells which).
    XReply<xcb_generic_event_t> waitFor(const std::function<bool(const xcb_generic_event_t&)>& wanted,
                                        QDeadlineTimer deadline, const std::atomic<bool>& stop, xcb_atom_t selection,
                                        xcb_window_t owner)
    {
        QElapsedTimer checked;
        checked.start();
        for (;;) {
            while (XReply<xcb_generic_event_t> event{xcb_poll_for_event(m_x)})
                if (wanted(*event))
                    return event;
            const qint64 left = deadline.remainingTime();
            if (stop)
                m_ending = Ending::Stopped;
            else if (xcb_connection_has_error(m_x))
                m_ending = Ending::OwnerGone;
            else if (left == 0)
                m_ending = Ending::OutOfTime;
            if (m_ending != Ending::Answered)
                return {};
            if (checked.elapsed() >= OwnerCheckMs) {
                if (ownerOf(selection) != owner) {
                    m_ending = Ending::OwnerGone;
                    return {};
                }
                checked.restart();
                continue; // events read with the owner's reply are queued already
            }
            pollfd readable{xcb_get_file_descriptor(m_x), POLLIN, 0};
            poll(&readable, 1, int(left < 0 ? StopCheckMs : std::min<qint64>(left, StopCheckMs)));
        }
    }

    int m_screen = 0;
    Ending m_ending = Ending::Answered;
    xcb_connection_t* m_x;
    xcb_window_t m_window = XCB_NONE;
};

// The X clipboard's text forms, the one the text comes in best first: UTF-8, then Latin-1.
constexpr const char* TextTargets[] = {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "STRING", "TEXT"};

bool isLatin1(const QString& target)
{
    return target == QLatin1String("STRING") || target == QLatin1String("TEXT");
}

// The form a paste reads that the X form `target` is one of; empty for those that are none (TARGETS,
// TIMESTAMP, a picture as an X pixmap).
QString formOf(const QString& target)
{
    for (const char* text : TextTargets)
        if (target == QLatin1String(text))
            return QStringLiteral("text/plain");
    return target.contains(QLatin1Char('/')) ? target : QString();
}

// What the owner handed over as `target`, as the form the paste reads: text in UTF-8. A browser
// hands its HTML, and a link, in UTF-16.
QByteArray asRead(const QString& target, const QByteArray& bytes)
{
    if (isLatin1(target))
        return QString::fromLatin1(bytes).toUtf8();
    if ((target == QLatin1String("text/html") || target == QLatin1String("text/x-moz-url")) && bytes.size() > 1) {
        const auto first = uchar(bytes[0]);
        const auto second = uchar(bytes[1]);
        const bool withMark = (first == 0xff && second == 0xfe) || (first == 0xfe && second == 0xff);
        if (withMark || (first != 0 && second == 0) || (first == 0 && second != 0)) {
            QStringDecoder decoder(withMark && first == 0xfe ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                                   QStringDecoder::Flag::ConvertInitialBom);
            const QString text = decoder(bytes);
            return target == QLatin1String("text/x-moz-url") ? text.section(QLatin1Char('\n'), 0, 0).toUtf8()
                                                              : text.toUtf8();
        }
    }
    return bytes;
}

QString inClipboardWords(const char* text)
{
    return QCoreApplication::translate("ClipboardForms", text);
}

// The small box a paste shows while it waits for the owner: what it waits for, and Cancel. Esc, the
// button and the title bar's close all cancel.
class OwnerWaitBox : public QDialog {
public:
    OwnerWaitBox(QWidget* over, bool dropped) : QDialog(over)
    {
        setObjectName(QStringLiteral("dlgWaitForPicture"));
        setWindowTitle(edition::productName());
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(dropped ? inClipboardWords("Waiting for the program you dragged from to hand over "
                                                                "what you dropped...")
                                             : inClipboardWords("Waiting for the program that copied what you paste to "
                                                                "hand it over..."),
                                     this));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
};

// Every key, click and close meant for a window other than `box` is dropped while it stands: none
// is acted on after the wait, nor does any reach a window in the middle of a paste.
class InputHeldBack : public QObject {
public:
    explicit InputHeldBack(const QWidget& box) : m_box(box) { qApp->installEventFilter(this); }
    ~InputHeldBack() override { qApp->removeEventFilter(this); }
    InputHeldBack(const InputHeldBack&) = delete;
    InputHeldBack& operator=(const InputHeldBack&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            break;
        case QEvent::Close:
            if (!event->spontaneous())
                return false;
            break;
        default:
            return false;
        }
        if (isTheBox(receiver))
            return false;
        event->ignore();
        return true;
    }

private:
    bool isTheBox(QObject* receiver) const
    {
        if (const auto* window = qobject_cast<QWindow*>(receiver))
            return m_box.windowHandle() && window == m_box.windowHandle();
        const auto* widget = qobject_cast<QWidget*>(receiver);
        return widget && (widget == &m_box || m_box.isAncestorOf(widget));
    }

    const QWidget& m_box;
};

} // namespace

ClipboardForms::ClipboardForms(const char* selection, bool dropped)
    : m_selection(selection), m_dropped(dropped), m_bound(g_ownerBound)
{
}

std::unique_ptr<ClipboardForms> ClipboardForms::of(const QMimeData& source)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->mimeData(QClipboard::Clipboard) == &source && !clipboard->ownsClipboard())
        return std::unique_ptr<ClipboardForms>(new ClipboardForms("CLIPBOARD", false));
    if (clipboard->mimeData(QClipboard::Selection) == &source && !clipboard->ownsSelection())
        return std::unique_ptr<ClipboardForms>(new ClipboardForms("PRIMARY", false));
    return nullptr;
}

std::unique_ptr<ClipboardForms> ClipboardForms::ofDrop(const QDropEvent& event)
{
    // A drag of this program's own carries its data; another program's comes as Qt's data from X,
    // which reads its forms when they are asked for.
    const QMimeData* source = event.mimeData();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || event.source() || !source
        || !source->inherits("QInternalMimeData"))
        return nullptr;
    std::unique_ptr<ClipboardForms> forms(new ClipboardForms("XdndSelection", true));
    forms->m_dropFormats = source->formats();
    return forms;
}

void ClipboardForms::passDrop(QDropEvent& event, QPointF at, const std::function<void(QDropEvent&)>& handle)
{
    const std::unique_ptr<ClipboardForms> fromX = ofDrop(event);
    const QMimeData* data = fromX ? fromX.get() : event.mimeData();
    const auto handOn = [&event, &handle](QDropEvent& passed) {
        handle(passed);
        event.setAccepted(passed.isAccepted());
        if (passed.isAccepted())
            event.setDropAction(passed.dropAction());
    };
    if (event.type() == QEvent::DragEnter) {
        QDragEnterEvent passed(at.toPoint(), event.possibleActions(), data, event.buttons(), event.modifiers());
        handOn(passed);
    } else if (event.type() == QEvent::DragMove) {
        QDragMoveEvent passed(at.toPoint(), event.possibleActions(), data, event.buttons(), event.modifiers());
        handOn(passed);
    } else {
        QDropEvent passed(at, event.possibleActions(), data, event.buttons(), event.modifiers());
        handOn(passed);
    }
}

const ClipboardForms* ClipboardForms::as(const QMimeData* data)
{
    return dynamic_cast<const ClipboardForms*>(data);
}

std::chrono::milliseconds ClipboardForms::ownerBound()
{
    return g_ownerBound;
}

void ClipboardForms::setOwnerBound(std::chrono::milliseconds bound)
{
    g_ownerBound = bound;
}

QString ClipboardForms::silenceSentence() const
{
    const QString seconds = QLocale().toString(double(m_bound.count()) / 1000, 'g', 6);
    if (m_dropped)
        return inClipboardWords("The program you dragged from did not answer for %1 seconds and may have stopped "
                                "responding, so nothing was dropped. Drag it here again once that program responds, or "
                                "save a picture to a file and use Insert > Picture with that file.")
            .arg(seconds);
    return inClipboardWords("The program that copied what you pasted did not answer for %1 seconds and may have "
                            "stopped responding, so nothing was pasted. Copy it there again once that program responds "
                            "and paste it, or save a picture to a file and use Insert > Picture with that file.")
        .arg(seconds);
}

bool ClipboardForms::waitEnded(QWidget* parent) const
{
    if (m_ended == Ended::No)
        return false;
    if (m_ended == Ended::OwnerSilent && !m_said) {
        m_said = true;
        platform::msgBox(parent, silenceSentence(), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    }
    return true;
}

const QStringList& ClipboardForms::offeredTargets() const
{
    if (!m_targets && m_dropped) {
        // The forms the drag named as it came in: a drag need not list them again when asked. A
        // drag of more than three lists their X names on its window; Qt gives fewer by other names.
        QStringList targets = QString::fromLatin1(SelectionReader().listedForms("XdndSelection", "XdndTypeList"))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& form : targets.isEmpty() ? m_dropFormats : QStringList()) {
            if (form == QLatin1String("text/plain"))
                for (const char* text : TextTargets)
                    targets << QLatin1String(text);
            else if (form.contains(QLatin1Char('/')) && form != QLatin1String("application/x-qt-image")
                     && form != QLatin1String("image/ppm"))
                targets << form;
        }
        targets.removeDuplicates();
        m_targets = targets;
    }
    if (!m_targets)
        m_targets = QString::fromLatin1(readWaiting(QStringLiteral("TARGETS"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return *m_targets;
}

QStringList ClipboardForms::formats() const
{
    if (m_formats)
        return *m_formats;
    QStringList forms;
    for (const QString& target : offeredTargets())
        if (const QString form = formOf(target); !form.isEmpty() && !forms.contains(form))
            forms << form;
    // A picture form Qt reads is also an image, as Qt lists the forms.
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    if (std::any_of(forms.begin(), forms.end(), [&readable](const QString& form) { return readable.contains(form.toLatin1()); }))
        forms << QStringLiteral("application/x-qt-image");
    // Nothing more is asked once the wait ended: what it would list is left out with it.
    if (m_ended == Ended::No)
        m_formats = forms;
    return forms;
}

bool ClipboardForms::hasFormat(const QString& type) const
{
    return formats().contains(type);
}

QVariant ClipboardForms::retrieveData(const QString& type, QMetaType) const
{
    // The image Qt would make reads a form with Qt's own waits: the picture forms are read as
    // pictures by the door. Once the owner kept silent past the bound, or the wait was cancelled,
    // nothing more is asked.
    if (type == QLatin1String("application/x-qt-image") || m_ended != Ended::No || !hasFormat(type))
        return {};
    if (const auto read = m_read.constFind(type); read != m_read.cend())
        return *read;
    // Text comes in the best of its forms offered, each other form in its own.
    QStringList targets;
    if (type == QLatin1String("text/plain")) {
        for (const char* text : TextTargets)
            if (offeredTargets().contains(QLatin1String(text)))
                targets << QLatin1String(text);
    } else {
        targets << type;
    }
    QByteArray bytes;
    for (const QString& target : targets)
        if (!(bytes = asRead(target, readWaiting(target))).isEmpty() || m_ended != Ended::No)
            break;
    if (m_ended != Ended::No)
        return {};
    m_read.insert(type, bytes);
    return bytes;
}

QByteArray ClipboardForms::readWaiting(const QString& target) const
{
    if (m_ended != Ended::No)
        return {};
    if (m_deadline.isForever())
        m_deadline = QDeadlineTimer(m_bound);
    QByteArray bytes;
    SelectionReader::Ending ending = SelectionReader::Ending::Answered;
    std::atomic<bool> stop{false};
    QEventLoop waiting;
    const platform::WaitCursor busy;
    OwnerWaitBox box(QApplication::activeWindow(), m_dropped);
    QObject::connect(&box, &QDialog::rejected, [&stop] { stop = true; });
    const InputHeldBack held(box);
    QTimer boxShown;
    boxShown.setSingleShot(true);
    QObject::connect(&boxShown, &QTimer::timeout, &box, [&box] {
        box.show();
        box.activateWindow();
    });
    boxShown.start(BoxAfterMs);
    std::thread reading([this, &target, &bytes, &ending, &stop, &waiting] {
        SelectionReader reader;
        bytes = reader.read(m_selection, target, m_deadline, stop);
        ending = reader.ending();
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    waiting.exec();
    reading.join();
    if (ending == SelectionReader::Ending::OutOfTime)
        m_ended = Ended::OwnerSilent;
    else if (ending == SelectionReader::Ending::Stopped)
        m_ended = Ended::Cancelled;
    return bytes;
}
