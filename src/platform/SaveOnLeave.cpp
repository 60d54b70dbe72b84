#include "platform/SaveOnLeave.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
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

    bool run()
    {
        const bool changed = textOf(m_field) != m_textOnEntry;
        for (const auto& entry : m_handlers) {
            if (entry.when == SaveWhen::Changed && !changed)
                continue;
            if (!entry.handler())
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

// Watches the application's focus changes once for all fields.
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
        if (!chain || m_busy)
            return true;
        m_busy = true;
        QPointer<QWidget> guard(&field);
        const bool accepted = chain->run();
        if (!accepted && guard) {
            // Back into the field; the focus change this causes is not a leave.
            guard->setFocus(Qt::OtherFocusReason);
        }
        m_busy = false;
        return accepted;
    }

private:
    explicit FocusWatcher(QObject* parent) : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this, &FocusWatcher::focusMoved);
    }

    void focusMoved(QWidget* old, QWidget* now)
    {
        if (m_busy)
            return;
        QWidget* left = fieldHolding(old);
        QWidget* entered = fieldHolding(now);
        if (left && left != entered && now && now->window() == left->window()) {
            if (!validate(*left))
                return;
        }
        if (entered && entered != left)
            chainOf(entered)->entered();
    }

    bool m_busy = false;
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

bool validateFocused(QWidget& window)
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !(focused == &window || window.isAncestorOf(focused)))
        return true;
    QWidget* field = fieldHolding(focused);
    return field ? FocusWatcher::instance().validate(*field) : true;
}

bool validateField(QWidget& field) { return FocusWatcher::instance().validate(field); }

} // namespace platform
