#pragma once
// What of a window a user cannot see whole, shared by the window layout tests: a value wider than
// its box or grid column, a heading cut, a dialog's control beyond the dialog or smaller than its
// caption needs.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace layoutcheck {

// Controls a user types into or picks from.
inline bool isEditable(const QWidget& widget)
{
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget)
        || qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget)
        || qobject_cast<const QTextEdit*>(&widget) || qobject_cast<const QCheckBox*>(&widget)
        || qobject_cast<const QAbstractItemView*>(&widget);
}

inline QString nameOf(const QWidget& widget)
{
    return widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : widget.objectName();
}

inline QRect placeOf(const QWidget& widget, const QWidget& window)
{
    return {widget.mapTo(&window, QPoint(0, 0)), widget.size()};
}

inline int lineRoom(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    constexpr int LineEditMargin = 2; // Qt's own space on either side of the text
    return contents.width() - margins.left() - margins.right() - 2 * LineEditMargin;
}

inline int comboRoom(const QComboBox& combo)
{
    if (combo.lineEdit())
        return lineRoom(*combo.lineEdit());
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = false;
    return combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo).width();
}

// The boxes and grid cells on screen whose value is wider than the room it has.
inline QStringList cutValues(QWidget& window)
{
    QStringList cut;
    const auto check = [&cut](const QWidget& box, const QString& what, const QString& text, int room) {
        const int needed = box.fontMetrics().horizontalAdvance(text);
        if (!text.isEmpty() && needed > room)
            cut << QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(what, text).arg(needed).arg(room);
    };
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        if (!edit->isVisible() || qobject_cast<QComboBox*>(edit->parentWidget()))
            continue;
        const QWidget* owner = qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) ? edit->parentWidget() : edit;
        if (qobject_cast<QAbstractItemView*>(owner->parentWidget() ? owner->parentWidget()->parentWidget() : nullptr))
            continue; // an open grid editor
        check(*edit, nameOf(*owner), edit->displayText(), lineRoom(*edit));
    }
    for (QComboBox* combo : window.findChildren<QComboBox*>())
        if (combo->isVisible())
            check(*combo, nameOf(*combo), combo->currentText(), comboRoom(*combo));
    for (QTableWidget* table : window.findChildren<QTableWidget*>()) {
        if (!table->isVisible())
            continue;
        const int padding = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
        const QHeaderView* header = table->horizontalHeader();
        const int headerPadding = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int column = 0; column < table->columnCount(); ++column) {
            if (table->isColumnHidden(column))
                continue;
            if (const QTableWidgetItem* heading = table->horizontalHeaderItem(column); heading && header->isVisible()) {
                // A heading the header wraps may take as many lines as the header holds.
                const bool wraps = heading->data(Qt::TextAlignmentRole).toInt() & Qt::TextWordWrap;
                const QRect room(0, 0, header->sectionSize(column) - headerPadding, header->height() - headerPadding);
                const QRect needed = header->fontMetrics().boundingRect(room, wraps ? Qt::TextWordWrap : 0, heading->text());
                if (needed.width() > room.width() || needed.height() > room.height())
                    cut << QStringLiteral("%1 heading \"%2\" needs %3 x %4 px, has %5 x %6")
                               .arg(nameOf(*table), heading->text())
                               .arg(needed.width() + headerPadding)
                               .arg(needed.height() + headerPadding)
                               .arg(header->sectionSize(column))
                               .arg(header->height());
            }
            for (int row = 0; row < table->rowCount(); ++row) {
                const QTableWidgetItem* item = table->item(row, column);
                if (!item || table->isRowHidden(row) || table->cellWidget(row, column))
                    continue;
                const QString text = item->data(Qt::DisplayRole).toString();
                if (text.contains(QLatin1Char('\n')))
                    continue;
                const QFont font = item->font();
                const int needed = QFontMetrics(font).horizontalAdvance(text) + padding;
                if (needed > table->columnWidth(column)) {
                    cut << QStringLiteral("%1 column %2 \"%3\" needs %4 px, has %5")
                               .arg(nameOf(*table), table->horizontalHeaderItem(column) ? table->horizontalHeaderItem(column)->text()
                                                                                      : QString::number(column),
                                    text)
                               .arg(needed)
                               .arg(table->columnWidth(column));
                    break; // one value a column is enough to tell
                }
            }
        }
    }
    return cut;
}


// What of a dialog a user cannot see whole on the screen: the dialog beyond the screen (its title
// bar included), a control beyond the dialog, a control smaller than it needs (a caption or an
// option cut, wrapped lines missing), a value wider than its box.
inline QStringList dialogFaults(QDialog& dialog, QSize screen)
{
    QStringList faults;
    const int titleBar = dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dialog);
    if (dialog.width() > screen.width() || dialog.height() + titleBar > screen.height())
        faults << QStringLiteral("%1 is %2 x %3 px with its title bar, on a %4 x %5 screen")
                      .arg(nameOf(dialog))
                      .arg(dialog.width())
                      .arg(dialog.height() + titleBar)
                      .arg(screen.width())
                      .arg(screen.height());
    for (QWidget* control : dialog.findChildren<QWidget*>()) {
        const bool captioned = qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control);
        if (!control->isVisible() || !(captioned || isEditable(*control)) || qobject_cast<QAbstractItemView*>(control->parentWidget()))
            continue;
        // The picture button Qt itself places inside a box (a date box's calendar) is the box's.
        if (control->inherits("QLineEditIconButton"))
            continue;
        const QRect place = placeOf(*control, dialog);
        if (!dialog.rect().contains(place))
            faults << QStringLiteral("%1 reaches beyond the dialog").arg(nameOf(*control));
        if (!captioned)
            continue;
        const QSize needed = control->minimumSizeHint();
        const int neededHeight = control->hasHeightForWidth() ? control->heightForWidth(control->width()) : needed.height();
        if (control->width() < needed.width() || control->height() < neededHeight)
            faults << QStringLiteral("%1 needs %2 x %3 px, has %4 x %5")
                          .arg(nameOf(*control))
                          .arg(needed.width())
                          .arg(neededHeight)
                          .arg(control->width())
                          .arg(control->height());
    }
    return faults + cutValues(dialog);
}

// Runs `look` on the modal dialog named `name` once it is up over the main window, then closes it.
inline void whenDialogShown(const QString& name, std::function<void(QDialog&)> look)
{
    QTimer::singleShot(0, [name, look = std::move(look)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != name) {
            ADD_FAILURE() << "no " << qPrintable(name);
            if (dialog)
                dialog->reject();
            return;
        }
        (void)QTest::qWaitForWindowExposed(dialog);
        look(*dialog);
        dialog->reject();
    });
}

} // namespace layoutcheck
