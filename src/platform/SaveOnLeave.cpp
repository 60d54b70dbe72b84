#include "platform/SaveOnLeave.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace platform {
namespace {

QString textOf(const QWidget& field)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(&field))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(&field))
        return combo->currentText();
    if (const auto* text = qobject_cast<const QTextEdit*>(&field))
        return text->toPlainText();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&field))
        return plain->toPlainText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&field))
        return spin->text();
    return {};
}

// The handlers of one field, kept as a child object so that they go with the field.
class LeaveChain final : public QObject {
public:
    explicit LeaveChain(QWidget& field) : QObject(&field), m_field(field)
    {
        setObjectName(QStringLiteral("platformLeaveChain"));
        m_textOnEntry = textOf(field);
    }

    void add(LeaveHandler handler, SaveWhen when) { m_handlers.push_back({std::move(handler), when}); }
    void entered() { m_textOnEntry = textOf(m_field); }

    // `refused` is set by refuseLeave while a handler runs.
    bool run(bool& refused)
    {
        const bool changed = textOf(m_field) != m_textOnEntry;
        refused = false;
        for (const auto& entry : m_handlers) {
            if (entry.when == SaveWhen::Changed && !changed)
                continue;
            if (!entry.handler() || refused)
                return false;
        }
        m_textOnEntry = textOf(m_field);
        return true;
    }

private:
    struct Entry {
        LeaveHandler handler;
        SaveWhen when;
    };
    QWidget& m_field;
    std::vector<Entry> m_handlers;
    QString m_textOnEntry;
};

LeaveChain* chainOf(QWidget* widget)
{
    return widget ? widget->findChild<LeaveChain*>(QStringLiteral("platformLeaveChain"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// The nearest field with handlers that holds `widget` (a combo box holds its line edit).
QWidget* fieldHolding(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (chainOf(w))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

const char* const UncheckedProperty = "platformLeavesFieldsUnchecked";

bool leavesUnchecked(const QWidget* widget) { return widget && widget->property(UncheckedProperty).toBool(); }

// The widget a click on `widget` gives the focus to, as the application chooses it: the nearest
// enabled widget up to the window that takes the focus on a click; null when none does.
QWidget* clickFocusTarget(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus)
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// True when a click on `widget` acts without moving the focus: a button or a tab that takes no
// focus on a click. A click on a caption or an empty part of the window leaves the field alone.
bool actsWithoutFocus(QWidget* widget)
{
    if (clickFocusTarget(widget))
        return false;
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QTabBar*>(w))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

// Watches the application's focus changes once for all fields, and the clicks that leave a field:
// a click answered by a refusal does nothing else (no list row chosen, no button pressed, no tab
// changed), so that the field keeps its text and the focus.
class FocusWatcher final : public QObject {
public:
    static FocusWatcher& instance()
    {
        static FocusWatcher* watcher = new FocusWatcher(qApp);
        return *watcher;
    }

    bool validate(QWidget& field)
    {
        LeaveChain* chain = chainOf(&field);
        if (!chain || m_busy || &field == m_passedByPress)
            return true;
        m_busy = true;
        QPointer<QWidget> guard(&field);
        const bool accepted = chain->run(m_refused);
        m_refused = false;
        if (!accepted && guard) {
            // Back into the field; the focus change this causes is not a leave.
            guard->setFocus(Qt::OtherFocusReason);
        }
        m_busy = false;
        return accepted;
    }

    void refuse()
    {
        if (m_busy)
            m_refused = true;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonRelease && m_swallowRelease) {
            m_swallowRelease = false;
            return true;
        }
        if (m_passedByPress) {
            // The field accepted for the click, which acts on its release; anything typed after
            // is checked again.
            if (type == QEvent::KeyPress)
                m_passedByPress = nullptr;
            else if (type == QEvent::MouseButtonRelease)
                QTimer::singleShot(0, this, [this] { m_passedByPress = nullptr; });
        }
        if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) || !object->isWidgetType())
            return false;
        // A new press: the release of a refused click is not coming. Released while the refusal's
        // message was up, it went to a window the message blocked; swallowing the next release
        // instead would lose the next click.
        m_swallowRelease = false;
        if (m_clickRefused) {
            // The focus this press gave was refused before the press arrived.
            m_clickRefused = false;
            m_swallowRelease = true;
            return true;
        }
        auto* target = static_cast<QWidget*>(object);
        if (leavesUnchecked(target))
            return false;
        QWidget* field = m_busy ? nullptr : fieldHolding(QApplication::focusWidget());
        if (!field || field == target || field->isAncestorOf(target) || target->window() != field->window())
            return false;
        // A click that moves the focus is checked when the focus moves; one that acts without (a
        // tab, a tool button) is checked here, before it acts.
        if (!actsWithoutFocus(target))
            return false;
        if (validate(*field)) {
            // Saved once for this click, whatever the click then asks of the field.
            m_passedByPress = field;
            return false;
        }
        m_swallowRelease = true;
        return true;
    }

private:
    explicit FocusWatcher(QObject* parent) : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this, &FocusWatcher::focusMoved);
        qApp->installEventFilter(this);
    }

    void focusMoved(QWidget* old, QWidget* now)
    {
        if (m_busy)
            return;
        QWidget* left = fieldHolding(old);
        QWidget* entered = fieldHolding(now);
        // A press on a control that throws the field away gives it the focus before the press arrives.
        const bool pressedUnchecked = leavesUnchecked(now) && QGuiApplication::mouseButtons() != Qt::NoButton;
        if (left && left != entered && now && now->window() == left->window() && left != m_passedByPress &&
            !pressedUnchecked) {
            if (!validate(*left)) {
                // A mouse press gives the focus before it is delivered: the press that comes at
                // once is the click refused. Anything later is a new click.
                m_clickRefused = true;
                QTimer::singleShot(0, this, [this] { m_clickRefused = false; });
                return;
            }
        }
        if (entered && entered != left)
            chainOf(entered)->entered();
    }

    bool m_busy = false;
    bool m_refused = false;
    QPointer<QWidget> m_passedByPress; // accepted for the click under way
    bool m_clickRefused = false;
    bool m_swallowRelease = false;
};

} // namespace

void onLeave(QWidget& field, LeaveHandler handler, SaveWhen when)
{
    FocusWatcher::instance();
    LeaveChain* chain = chainOf(&field);
    if (!chain)
        chain = new LeaveChain(field);
    chain->add(std::move(handler), when);
}

void leavesFieldsUnchecked(QWidget& control)
{
    FocusWatcher::instance();
    control.setProperty(UncheckedProperty, true);
}

bool validateFocused(QWidget& window)
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !(focused == &window || window.isAncestorOf(focused)))
        return true;
    QWidget* field = fieldHolding(focused);
    return field ? FocusWatcher::instance().validate(*field) : true;
}

bool validateField(QWidget& field) { return FocusWatcher::instance().validate(field); }

void refuseLeave() { FocusWatcher::instance().refuse(); }

} // namespace platform
