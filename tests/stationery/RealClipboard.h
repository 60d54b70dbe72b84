#pragma once
// What the tests through the real X clipboard share: another program of their own holding the
// clipboard (clipboard_owner), and the designer pasting from it under the test's X server.
#include "PicturePlaces.h"
#include "support/PdfPictures.h"
#include "support/XServer.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <algorithm>

namespace realclipboard {

using namespace designertest;

// A program of its own on the test's X display holding the clipboard (clipboard_owner), until it
// is told to quit when it goes.
class OwnerProcess {
public:
    explicit OwnerProcess(const QStringList& arguments)
    {
        m_process.start(QStringLiteral(ORV_CLIPBOARD_OWNER), arguments);
        QByteArray said;
        const bool owned = QTest::qWaitFor(
                               [&] {
                                   said += m_process.readAllStandardOutput();
                                   return said.contains("owned\n") || m_process.state() == QProcess::NotRunning;
                               },
                               30000)
                           && said.contains("owned\n");
        if (!owned)
            m_failure = QStringLiteral("the owner did not take the clipboard: %1")
                            .arg(QString::fromLocal8Bit(m_process.readAllStandardError()));
    }
    ~OwnerProcess() { quit(); }
    OwnerProcess(const OwnerProcess&) = delete;
    OwnerProcess& operator=(const OwnerProcess&) = delete;

    // Why the owner does not hold the clipboard; empty when it does.
    const QString& failure() const { return m_failure; }

    // What the owner has said on its standard output since it held the clipboard.
    QByteArray said()
    {
        m_said += m_process.readAllStandardOutput();
        return m_said;
    }

    // Tells the owner to answer nothing more, as a viewer the system stopped; true once it says so.
    bool stop()
    {
        m_process.write("stop\n");
        return QTest::qWaitFor([this] { return said().contains("stopped\n"); }, 10000);
    }

    // Tells the owner `line` on its standard input.
    void tell(const QByteArray& line) { m_process.write(line + '\n'); }

    // What the owner has said since it stopped answering.
    QByteArray saidSinceStopped()
    {
        const QByteArray all = said();
        const qsizetype at = all.indexOf("stopped\n");
        return at < 0 ? QByteArray() : all.mid(at + 8);
    }

    // Tells the owner to quit and waits for it; what it said where it did not end well (a
    // sanitizer's report under the sanitizers), else empty.
    QString quit()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.write("quit\n");
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(10000)) {
                m_process.kill();
                m_process.waitForFinished(5000);
                return QStringLiteral("the owner did not quit when told");
            }
        }
        if (m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0)
            return {};
        return QStringLiteral("the owner ended with %1: %2")
            .arg(m_process.exitCode())
            .arg(QString::fromLocal8Bit(m_process.readAllStandardError()));
    }

private:
    QProcess m_process;
    QString m_failure;
    QByteArray m_said;
};

class RealClipboardTest : public PlacesTest {
protected:
    void SetUp() override
    {
        if (!testsupport::programDisplay().installed)
            GTEST_SKIP() << "Xvfb is not installed: the X clipboard between programs cannot be tried";
        ASSERT_EQ(testsupport::programDisplay().failure, QString());
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    // Waits until the clipboard (or the X selection), another program's, offers every one of
    // `formats`.
    static bool offered(const QStringList& formats, QClipboard::Mode mode = QClipboard::Clipboard)
    {
        return QTest::qWaitFor(
            [&formats, mode] {
                const QMimeData* data = QApplication::clipboard()->mimeData(mode);
                if (!data || (mode == QClipboard::Clipboard ? QApplication::clipboard()->ownsClipboard()
                                                            : QApplication::clipboard()->ownsSelection()))
                    return false;
                const QStringList held = data->formats();
                return std::all_of(formats.begin(), formats.end(), [&held](const QString& f) { return held.contains(f); });
            },
            10000);
    }

    // Ctrl+V in the editor, its window active, as the user pastes.
    static void pressCtrlV(frmStationeryDesign& window)
    {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        window.editor().setFocus();
        QTest::keyClick(&window.editor(), Qt::Key_V, Qt::ControlModifier);
    }

    // A middle click at the start of the editor's text, as the user pastes the X selection.
    static void middleClick(frmStationeryDesign& window)
    {
        PagedTextEdit& editor = window.editor();
        const QPointF start = editor.document()->documentLayout()->blockBoundingRect(editor.document()->begin()).topLeft();
        QTest::mouseClick(editor.viewport(), Qt::MiddleButton, {}, editor.documentToView(start + QPointF(2, 2)).toPoint());
    }

    // Saves, closes and opens the piece again; the stored bytes of its pictures and the pictures
    // printed from it.
    std::pair<QStringList, std::vector<testsupport::PdfImage>> savedReopenedPrinted(std::unique_ptr<frmStationeryDesign> window,
                                                                                 int id, int type)
    {
        window->runCommand(QStringLiteral("btnSave"));
        EXPECT_FALSE(window->documentChanged());
        window->close();
        window.reset();
        auto reopened = open(id, type, 0);
        const QStringList pictures = picturesOf(*reopened->editor().document());
        dialogs.answers = {MsgAnswer::Yes}; // print though it runs past its page
        std::vector<testsupport::PdfImage> printed = testsupport::pdfImages(printToPdf(*reopened));
        dialogs.answers = {MsgAnswer::No};
        reopened->close();
        return {pictures, printed};
    }
};

} // namespace realclipboard
