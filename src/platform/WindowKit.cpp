#include "platform/WindowKit.h"

#include "platform/MainWindowHost.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace platform {
namespace {

// Lives on the window it watches; several show and activate events in a row ask once.
class BannerRequest final : public QObject {
public:
    BannerRequest(QWidget& window, int imageIndex) : QObject(&window), m_imageIndex(imageIndex)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) && !m_pending) {
            m_pending = true;
            QTimer::singleShot(0, this, [this] {
                m_pending = false;
                if (MainWindowHost* host = mainWindow())
                    host->DisplayBanner(m_imageIndex);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int m_imageIndex;
    bool m_pending = false;
};

} // namespace

QString indexed(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

QLineEdit* lineEdit(QWidget* parent, const QString& name, int maxLength)
{
    auto* edit = named<QLineEdit>(parent, name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QFormLayout* captionedForm(QWidget* parent)
{
    auto* form = new QFormLayout(parent);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

QLabel* addCaptioned(QFormLayout& form, QWidget* field, const QString& caption)
{
    auto* label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    form.addRow(label, field);
    return label;
}

QPlainTextEdit* noteEdit(QWidget* parent, const QString& name)
{
    auto* edit = named<QPlainTextEdit>(parent, name);
    edit->setTabChangesFocus(true);
    return edit;
}

QWidget* backgroundPanel(QWidget& window)
{
    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = named<QWidget>(&window, QStringLiteral("szrBackground"));
    outer->addWidget(panel);
    return panel;
}

QLabel* headerBand(QWidget* parent, const QString& text, const QString& name)
{
    auto* header = named<QLabel>(parent, name, text);
    header->setAutoFillBackground(true);
    QPalette colours = header->palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::Active, QPalette::HighlightedText));
    header->setPalette(colours);
    QFont font = header->font();
    font.setPointSizeF(13.5);
    font.setBold(true);
    header->setFont(font);
    header->setMinimumHeight(28);
    return header;
}

void showBannerWhenActive(QWidget& window, int imageIndex) { new BannerRequest(window, imageIndex); }

void setSharedTool(const QString& tool, bool enabled)
{
    MainWindowHost* host = mainWindow();
    if (!host)
        return;
    if (enabled)
        host->EnableTool(tool);
    else
        host->DisableTool(tool);
}

} // namespace platform
