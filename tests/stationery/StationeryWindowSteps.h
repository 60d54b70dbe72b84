#pragma once
// Steps the stationery window's tests take: the window opened on an entry, and its Print one to a
// page, the print preview it opens printed into a PDF file.
#include "platform/DialogSeam.h"
#include "platform/PageSink.h"
#include "stationery/frmPrintPreview.h"
#include "stationery/frmStationery.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace stationerytest {

// The stationery window of event 1, shown, with `entry` chosen: its preview shows the piece.
inline std::unique_ptr<frmStationery> openedOn(const QString& entry)
{
    auto window = std::make_unique<frmStationery>();
    window->setEventID(1);
    window->resize(1000, 700);
    window->show();
    window->Load();
    auto* list = testsupport::control<QListWidget>(*window, QStringLiteral("lstStationery"));
    const auto found = list->findItems(entry, Qt::MatchExactly);
    EXPECT_EQ(found.size(), 1) << qPrintable(entry);
    if (!found.empty())
        list->setCurrentItem(found.front());
    return window;
}

// Prints the piece one to a page from the print preview into the PDF `file`, the print dialog
// answered through `dialogs`: the preview's page label, read before it prints.
inline QString printedFromPreview(frmStationery& window, platform::ScriptedDialogs& dialogs, const QString& file)
{
    QString shown;
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<frmPrintPreview*>(top); preview && preview->isVisible()) {
                shown = testsupport::control<QLabel>(*preview, QStringLiteral("lblPage"))->text();
                preview->setPageSinkFactory([&](QPrinter& printer) -> std::unique_ptr<platform::PageSink> {
                    printer.setOutputFormat(QPrinter::PdfFormat);
                    printer.setOutputFileName(file);
                    return std::make_unique<platform::PagedDeviceSink>(printer);
                });
                dialogs.printAnswers = {true};
                testsupport::control<QPushButton>(*preview, QStringLiteral("btnPrint"))->click();
                preview->close();
            }
    });
    window.PrintStationery();
    return shown;
}

} // namespace stationerytest
