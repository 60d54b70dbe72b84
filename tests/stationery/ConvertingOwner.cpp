/*
 * Serves one picture, a file path and HTML as an X selection owner on its own xcb connection,
 * making each form only when a requestor asks for it. run() creates a hidden window, records the
 * offered forms in m_forms, takes the selection at a server timestamp, then loops over X events
 * and standard input. Selection requests go from handle() to answer(), which writes a form in one
 * property or starts a piece-by-piece transfer kept in m_sending; sendOn() writes each further
 * piece when the requestor deletes the property. Standard-input commands stop answering, quit, or
 * start an Xdnd drag that handleDrag() finishes. OwnerPace sets delays, piece size and abrupt
 * exits.
 */
#include "ConvertingOwner.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <poll.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

// xcb allocates its replies and events with malloc, so XHeld releases them with std::free when
// they leave scope.
struct FreedByC {
    void operator()(void* held) const { std::free(held); }
};
template <class T>
using XHeld = std::unique_ptr<T, FreedByC>;

// A form sent in pieces: to whom, under which property, and how far.
struct Sending {
    xcb_window_t requestor = XCB_NONE;
    xcb_atom_t property = XCB_NONE;
    xcb_atom_t type = XCB_NONE;
    QByteArray bytes;
    // Bytes already written; the transfer ends with a zero-length piece written once sent equals
    // bytes.size().
    qsizetype sent = 0;
};

class Owner {
public:
    // The null display name makes xcb_connect use $DISPLAY; a failed connection is only detected
    // by the check at the start of run().
    Owner(const QImage& picture, const QString& file, const QByteArray& html, const OwnerPace& pace)
        : m_picture(picture), m_file(file), m_html(html), m_pace(pace), m_x(xcb_connect(nullptr, nullptr))
    {
    }
    ~Owner() { xcb_disconnect(m_x); }

    // Returns 0 on "quit" or end of standard input, and 2 (from refused) when the display or the
    // selection cannot be had.
    int run()
    {
        if (xcb_connection_has_error(m_x))
            return refused("no X display");
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data;
        m_window = xcb_generate_id(m_x);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // A 1x1 input-only window, never mapped, that hears property changes on itself; it names
        // this program in replies and receives the timestamp property change.
        xcb_create_window(m_x, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        // The forms in the order GTK lists a picture's: PNG first, then the others it writes.
        // A hung one lists the four a viewer lists, whichever this Qt writes: it hands none over.
        for (const char* type : {"image/png", "image/bmp", "image/x-icon", "image/jpeg", "image/tiff"})
            if (!m_pace.words
                && (m_pace.silent ? std::strcmp(type, "image/x-icon") != 0 : QImageWriter::supportedMimeTypes().contains(type)))
                m_forms[atom(type)] = type;
        // In the loop above, words offers no picture form; silent offers the four other than
        // image/x-icon whatever Qt can write; otherwise only types QImageWriter supports. m_forms
        // is a map keyed by atom, so later listings follow atom order, not the order written here.
        if (!m_html.isEmpty())
            m_forms[atom("text/html")] = "text/html";
        // An image viewer's: its file as a file list, and its file's path in six forms of text.
        // A browser's: its words as text, no file.
        if (m_pace.texts || m_pace.words)
            for (const char* type : {"text/uri-list", "UTF8_STRING", "COMPOUND_TEXT", "TEXT", "STRING",
                                     "text/plain;charset=utf-8", "text/plain"})
                if (m_pace.texts
                    || (std::strcmp(type, "text/uri-list") != 0 && (!m_pace.few || std::strcmp(type, "UTF8_STRING") == 0)))
                    m_forms[atom(type)] = type;
        // With texts all seven text forms are offered. With words alone, every one but
        // text/uri-list is offered; with few as well, only UTF8_STRING. For example, words and few
        // with HTML leaves two forms, text/html and UTF8_STRING.
        m_targets = atom("TARGETS");
        m_timestamp = atom("TIMESTAMP");
        m_incremental = atom("INCR");
        // A drag source owns XdndSelection, which the drop target converts, instead of CLIPBOARD.
        const xcb_atom_t clipboard = atom(m_pace.drags ? "XdndSelection" : "CLIPBOARD");
        // A time of the server's own to own the clipboard from: a property change's.
        xcb_change_property(m_x, XCB_PROP_MODE_REPLACE, m_window, m_timestamp, XCB_ATOM_INTEGER, 32, 0, nullptr);
        // The zero-length append above changes nothing, but its PropertyNotify carries a real
        // server time to own the selection at, instead of CurrentTime.
        xcb_flush(m_x);
        // Events before that notify are dropped; if the connection fails the wait returns null,
        // the loop ends, and m_owned stays CURRENT_TIME.
        while (XHeld<xcb_generic_event_t> event{xcb_wait_for_event(m_x)})
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                m_owned = reinterpret_cast<xcb_property_notify_event_t*>(event.get())->time;
                break;
            }
        xcb_set_selection_owner(m_x, m_window, clipboard, m_owned);
        // Reading the owner back confirms the claim took effect; a mismatch means another client
        // holds the selection.
        const XHeld<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(m_x, xcb_get_selection_owner(m_x, clipboard), nullptr));
        if (!owner || owner->owner != m_window)
            return refused("the clipboard is not this program's");
        // Printed and flushed so a driving process knows it can start asking.
        say("owned");
        for (;;) {
            // Events already buffered by xcb would not wake poll on the socket, so the queue is
            // drained before blocking.
            while (XHeld<xcb_generic_event_t> event{xcb_poll_for_event(m_x)})
                handle(*event);
            if (xcb_connection_has_error(m_x))
                return refused("the X connection failed");
            pollfd ready[] = {{xcb_get_file_descriptor(m_x), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
            // Waits with no timeout until the X socket or standard input is readable.
            poll(ready, 2, -1);
            if (ready[1].revents != 0) {
                char said[64];
                // One read of at most 64 bytes; a command split across reads is not joined.
                const ssize_t got = read(STDIN_FILENO, said, sizeof said);
                // Zero or a negative result, meaning end of input or an error, also ends with
                // status 0.
                if (got <= 0 || QByteArray(said, int(got)).contains("quit"))
                    return 0;
                // For example "drag 4194305 300 200\n" trims and splits into four words; the
                // window id is read as decimal.
                if (const QList<QByteArray> words = QByteArray(said, int(got)).trimmed().split(' ');
                    words.size() == 4 && words[0] == "drag") {
                    drag(words[1].toUInt(), words[2].toInt(), words[3].toInt());
                } else if (QByteArray(said, int(got)).contains("stop")) {
                    m_stopped = true;
                    say("stopped");
                }
            }
        }
    }

private:
    // Status 2 distinguishes a refusal from a normal quit.
    static int refused(const char* why)
    {
        std::fprintf(stderr, "clipboard_owner: %s\n", why);
        return 2;
    }
    static void say(const QByteArray& line)
    {
        std::printf("%s\n", line.constData());
        std::fflush(stdout);
    }

    // Asks the server for the atom, creating it if absent; a failed reply gives XCB_NONE. Each
    // call is a round trip.
    xcb_atom_t atom(const char* name)
    {
        const XHeld<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(m_x, xcb_intern_atom(m_x, 0, uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_NONE);
    }

    // The form `type` made from the picture as it is asked for, as GTK makes it (its writer's own
    // defaults: JPEG of quality 75, PNG of its default compression).
    QByteArray made(const QByteArray& type)
    {
        if (type == "text/html")
            return m_html;
        // A file URL ended by CR LF, as text/uri-list lines are.
        if (type == "text/uri-list")
            return QUrl::fromLocalFile(m_file).toEncoded() + "\r\n";
        // Every remaining text form, STRING and COMPOUND_TEXT included, gets the path as UTF-8
        // bytes.
        if (!type.startsWith("image/"))
            return m_file.toUtf8();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Uses the first Qt format name for the MIME type; with none, the write fails and the
        // request is refused.
        QImageWriter writer(&buffer, QImageWriter::imageFormatsForMimeType(type).value(0));
        if (!writer.write(m_picture))
            return {};
        return bytes;
    }

    // A message of the drag's handshake to `window`, from this one.
    void tellDrag(xcb_window_t window, const char* kind, std::array<uint32_t, 4> data)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom(kind);
        // The first data word is the source window; the other four come from data.
        message.data.data32[0] = m_window;
        std::copy(data.begin(), data.end(), message.data.data32 + 1);
        // Propagate is off and the mask empty, so the event goes to the client that created the
        // window.
        xcb_send_event(m_x, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(m_x);
    }

    // Enters `window` with the forms (up to three named in the message, more listed on this window)
    // and moves to the screen's point (x, y); the drop follows the window's answer.
    void drag(xcb_window_t window, int x, int y)
    {
        // Forms are listed in atom order, the map's order.
        std::vector<xcb_atom_t> forms;
        for (const auto& [form, name] : m_forms)
            forms.push_back(form);
        m_target = window;
        // XdndEnter has room for three types; more are put in XdndTypeList and bit 0 of the flags
        // word says so. Two forms become [a, b, NONE].
        if (forms.size() <= 3) {
            forms.resize(3, XCB_NONE);
            // The top byte of the flags word carries Xdnd version 5.
            tellDrag(window, "XdndEnter", {5u << 24, forms[0], forms[1], forms[2]});
        } else {
            xcb_change_property(m_x, XCB_PROP_MODE_REPLACE, m_window, atom("XdndTypeList"), XCB_ATOM_ATOM, 32,
                                uint32_t(forms.size()), forms.data());
            tellDrag(window, "XdndEnter", {5u << 24 | 1u, 0, 0, 0});
        }
        // x goes in the high 16 bits and y in the low: (300, 200) gives 0x012C00C8. The time is
        // when the selection was taken.
        tellDrag(window, "XdndPosition", {0, uint32_t(x) << 16 | uint32_t(y), m_owned, atom("XdndActionCopy")});
    }

    void handleDrag(const xcb_client_message_event_t& message)
    {
        // Only the first XdndStatus drops or leaves; m_dropped stays set, so later ones are
        // ignored.
        if (message.type == atom("XdndStatus") && !m_dropped) {
            m_dropped = true;
            // Bit 0 of the second data word is the target's accept flag.
            if ((message.data.data32[1] & 1) == 0) {
                tellDrag(m_target, "XdndLeave", {0, 0, 0, 0});
                say("not taken");
                return;
            }
            // The drop carries m_owned, the time the target converts XdndSelection at.
            tellDrag(m_target, "XdndDrop", {0, m_owned, 0, 0});
            say("dropped");
        } else if (message.type == atom("XdndFinished")) {
            say("finished");
        }
    }

    void handle(const xcb_generic_event_t& event)
    {
        // Masking 0x7f clears the bit set on events sent by other clients, such as XdndStatus.
        const int type = event.response_type & 0x7f;
        if (type == XCB_CLIENT_MESSAGE)
            handleDrag(reinterpret_cast<const xcb_client_message_event_t&>(event));
        else if (type == XCB_SELECTION_REQUEST)
            answer(reinterpret_cast<const xcb_selection_request_event_t&>(event));
        else if (type == XCB_PROPERTY_NOTIFY)
            sendOn(reinterpret_cast<const xcb_property_notify_event_t&>(event));
        // Flushed after each event so replies and properties leave at once.
        xcb_flush(m_x);
    }

    void answer(const xcb_selection_request_event_t& request)
    {
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        // A requestor that names no property gets the target atom used as the property.
        notify.property = request.property == XCB_NONE ? request.target : request.property;
        // When stopped, no SelectionNotify is sent, so the requestor waits for a reply that never
        // comes.
        if (m_stopped) {
            const auto form = m_forms.find(request.target);
            say("held " + (request.target == m_targets ? QByteArray("TARGETS")
                           : form != m_forms.end()      ? form->second
                                                        : QByteArray("another form")));
            return;
        }
        if (request.target == m_targets) {
            // TARGETS and TIMESTAMP lead the list, then the forms in atom order.
            std::vector<xcb_atom_t> targets{m_targets, m_timestamp};
            for (const auto& [form, name] : m_forms)
                targets.push_back(form);
            xcb_change_property(m_x, XCB_PROP_MODE_REPLACE, request.requestor, notify.property, XCB_ATOM_ATOM, 32,
                                uint32_t(targets.size()), targets.data());
        } else if (request.target == m_timestamp) {
            xcb_change_property(m_x, XCB_PROP_MODE_REPLACE, request.requestor, notify.property, XCB_ATOM_INTEGER, 32, 1,
                                &m_owned);
        } else if (const auto form = m_forms.find(request.target); form != m_forms.end()) {
            say("asked " + form->second);
            // A hung owner takes the request and says nothing more.
            if (m_pace.silent)
                return;
            if (form->second.startsWith("image/")) {
                // A dies-after count of 0 ends the process as soon as a picture is asked for,
                // before any data.
                if (m_pace.diesAfterPieces == 0)
                    std::_Exit(0);
                // A picture is made before any of it is sent: a slow owner takes its time here.
                QThread::msleep(m_pace.beforeMs);
            }
            const QByteArray bytes = made(form->second);
            // An empty result, such as a failed image write, refuses the request with property
            // NONE.
            if (bytes.isEmpty()) {
                notify.property = XCB_NONE;
            } else if (bytes.size() <= m_pace.pieceBytes) {
                // The property's type is the requested target, in 8-bit format.
                xcb_change_property(m_x, XCB_PROP_MODE_REPLACE, request.requestor, notify.property, request.target, 8,
                                    uint32_t(bytes.size()), bytes.constData());
            } else {
                const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                // Listening on the requestor's window lets its property deletions arrive as
                // PropertyNotify for sendOn().
                xcb_change_window_attributes(m_x, request.requestor, XCB_CW_EVENT_MASK, &events);
                const uint32_t announced = uint32_t(bytes.size());
                // The INCR property holds the total size; the notify below then starts the
                // piece-by-piece transfer.
                xcb_change_property(m_x, XCB_PROP_MODE_REPLACE, request.requestor, notify.property, m_incremental, 32, 1,
                                    &announced);
                m_sending.push_back({request.requestor, notify.property, request.target, bytes, 0});
            }
        } else {
            notify.property = XCB_NONE;
        }
        // The property is written before the notify so the requestor finds it when it reads.
        xcb_send_event(m_x, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    }

    // The requestor took a piece (deleted the property): the next, or the empty one that ends it.
    void sendOn(const xcb_property_notify_event_t& changed)
    {
        // Only deletions move a transfer on; the NewValue notifications from this program's own
        // writes are ignored.
        if (changed.state != XCB_PROPERTY_DELETE)
            return;
        // A transfer is matched by window and property, so several requestors can be served at
        // once.
        const auto sending = std::find_if(m_sending.begin(), m_sending.end(), [&changed](const Sending& s) {
            return s.requestor == changed.window && s.property == changed.atom;
        });
        if (sending == m_sending.end())
            return;
        if (sending->sent > 0)
            QThread::msleep(m_pace.betweenMs);
        // For 600000 bytes at 262044 a piece: 262044, 262044, 75912, then 0, which ends it.
        const qsizetype piece = std::min<qsizetype>(m_pace.pieceBytes, sending->bytes.size() - sending->sent);
        xcb_change_property(m_x, XCB_PROP_MODE_REPLACE, sending->requestor, sending->property, sending->type, 8,
                            uint32_t(piece), sending->bytes.constData() + sending->sent);
        sending->sent += piece;
        xcb_flush(m_x);
        // Counts every piece of every transfer, the final empty one included; the default -1 is
        // never reached.
        if (++m_piecesSent == m_pace.diesAfterPieces)
            std::_Exit(0);
        if (piece == 0)
            m_sending.erase(sending);
    }

    QImage m_picture;
    QString m_file;
    QByteArray m_html;
    OwnerPace m_pace;
    // Owned here and closed by the destructor.
    xcb_connection_t* m_x;
    xcb_window_t m_window = XCB_NONE;
    xcb_window_t m_target = XCB_NONE; // the window a drag is over
    // Set by the first XdndStatus of a drag.
    bool m_dropped = false;
    // Server time the selection was taken at; returned for TIMESTAMP and sent in Xdnd messages.
    xcb_timestamp_t m_owned = XCB_CURRENT_TIME;
    xcb_atom_t m_targets = XCB_NONE, m_timestamp = XCB_NONE, m_incremental = XCB_NONE;
    std::map<xcb_atom_t, QByteArray> m_forms;
    // Transfers in progress, one per requestor window and property.
    std::vector<Sending> m_sending;
    int m_piecesSent = 0;
    // Set by "stop"; from then on answer() sends no replies.
    bool m_stopped = false;
};

} // namespace

int serveAsConvertingOwner(const QImage& picture, const QString& file, const QByteArray& html, const OwnerPace& pace)
{
    // The connection opens here and closes when run() returns.
    return Owner(picture, file, html, pace).run();
}
