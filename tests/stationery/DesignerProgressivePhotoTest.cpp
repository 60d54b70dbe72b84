// A phone's large-mode photograph (8000 by 6000) exported as a progressive JPEG, whose decoder keeps
// every block's coefficients until its last scan, past what memory holds of them in a temporary
// file: said as what it is when that folder's disk is full, and within the memory bound by every
// door, Insert Text of an RTF file holding it included.
#include "PicturePlaces.h"
#include "rtf/DocumentLimits.h"
#include "rtf/HostileDocuments.h"
#include "rtf/PictureFiles.h"
#include "rtf/RtfWriter.h"
#include "support/PhotoFiles.h"
#include "support/SampledJpeg.h"

#include <QTemporaryDir>
#include <csignal>
#include <malloc.h>
#include <map>
#include <optional>
#include <sys/resource.h>

namespace {

using namespace designertest;
using testsupport::ColourSampling;

// The photograph as a photo editor exports it, colour sampled `sampling`, made once for the program.
// Its coefficients are as many whatever the scene: a small photograph's pixels made large stand in,
// quickly made and coded.
const QByteArray& editorsPhoto(ColourSampling sampling)
{
    static std::map<ColourSampling, QByteArray> made;
    if (!made.count(sampling))
        made[sampling] = testsupport::progressiveJpegOf(testsupport::photoPixels(1000, 750, 48).scaled(8000, 6000), 90, sampling);
    return made[sampling];
}

// `jpeg` as long as a fine phone photograph's file of its pixels at quality 99 (23 MB), its
// comments making up the length: the file is held whole beside the coefficients, as such a
// photograph's is.
QByteArray asLongAsQuality99(const QByteArray& jpeg)
{
    constexpr qsizetype Length = qsizetype(23) << 20;
    constexpr qsizetype Segment = 65533; // a comment's most
    QByteArray comments;
    for (qsizetype left = Length - jpeg.size(); left > 0; left -= Segment + 4) {
        const qsizetype data = std::min(left, Segment);
        comments += QByteArray("\xff\xfe", 2) + char((data + 2) >> 8) + char((data + 2) & 0xff) + QByteArray(data, 'x');
    }
    return jpeg.left(2) + comments + jpeg.mid(2);
}

// The RTF a word processor writes of `jpeg`: hex, sized by its goal at 96 to the inch.
QByteArray rtfHolding(const QByteArray& jpeg)
{
    const QSize pixels = rtf::pixelSize(jpeg);
    return "{\\rtf1\\ansi{\\pict\\jpegblip\\picwgoal" + QByteArray::number(pixels.width() * 15) + "\\pichgoal"
           + QByteArray::number(pixels.height() * 15) + "\n" + jpeg.toHex() + "}}";
}

// While it stands: the temporary folder at `folder`, and no file this process writes longer than
// `most` bytes, the system's own limit, which fails a write as a full disk does (SIGXFSZ ignored,
// so the write says EFBIG rather than ending the process).
class TemporaryFolderLimit {
public:
    TemporaryFolderLimit(const QString& folder, rlim_t most)
        : m_tmpdir(qgetenv("TMPDIR")), m_hadTmpdir(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder));
        getrlimit(RLIMIT_FSIZE, &m_limit);
        rlimit lower = m_limit;
        lower.rlim_cur = std::min(most, m_limit.rlim_max);
        setrlimit(RLIMIT_FSIZE, &lower);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~TemporaryFolderLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_signal);
        if (m_hadTmpdir)
            qputenv("TMPDIR", m_tmpdir);
        else
            qunsetenv("TMPDIR");
    }
    TemporaryFolderLimit(const TemporaryFolderLimit&) = delete;
    TemporaryFolderLimit& operator=(const TemporaryFolderLimit&) = delete;

private:
    QByteArray m_tmpdir;
    bool m_hadTmpdir;
    rlimit m_limit{};
    void (*m_signal)(int) = nullptr;
};

enum class Way { InsertPicture, PasteFileList, InsertTextRtf };

class ProgressivePhotoTest : public PlacesTest {
protected:
    // `jpeg` brought in through `door` into an empty letter piece; the messages said.
    QStringList bring(Way door, frmStationeryDesign& window, const QByteArray& jpeg, const QString& name)
    {
        dialogs.messages.clear();
        switch (door) {
        case Way::InsertPicture:
            dialogs.files = {userFile(name, jpeg)};
            window.runCommand(QStringLiteral("btnAtCaretPosition"));
            break;
        case Way::PasteFileList:
            paste(window, fileList({userFile(name, jpeg)}));
            break;
        case Way::InsertTextRtf:
            dialogs.files = {userFile(QStringLiteral("letter.rtf"), rtfHolding(jpeg))};
            window.runCommand(QStringLiteral("btnText"));
            break;
        }
        return dialogs.messageTexts();
    }

    // An empty piece 50 on a tabloid page across (17 by 11 inches): the photograph placed there is
    // decoded at half its size, whose inverse transform reads most of each block's coefficients,
    // so its decoder keeps the blocks whole, and those past what memory holds in the temporary
    // folder. On a letter page it is decoded smaller, keeping few coefficients, all in memory.
    std::unique_ptr<frmStationeryDesign> openOnTabloidAcross()
    {
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '', Width = 24480, Height = 15840 WHERE StationeryID = 50"));
        return open(50, 1, 0);
    }
};

// A full temporary folder, as the system says it (a write past what may be written), and one that
// cannot be written in at all, where a photograph placed large needs it: each door names the folder
// and says what to do, and the piece and what is stored stay as they were; the same photograph goes
// in once there is room, and the folder keeps nothing of the reading. Placed on a letter page it
// needs no temporary file and goes in with the folder full. Before, both were "The picture file is damaged; open it in a photo
// program, save it again..." for a sound photograph.
TEST_F(ProgressivePhotoTest, AFullTemporaryFolderIsNamedAsSuchAndNothingChanges)
{
    const QByteArray& photo = editorsPhoto(ColourSampling::Full);
    ASSERT_GT(photo.size(), 0);
    const QTemporaryDir temporary;
    const QString notAFolder = userFile(QStringLiteral("not-a-folder"), "x");
    const QString full = QStringLiteral("The disk of the temporary folder %1 is full, and reading this picture keeps part "
                                        "of it there; make room on that disk, then insert the picture again")
                             .arg(temporary.path());
    const QString unwritable = QStringLiteral("The temporary folder %1 cannot be written to, and reading this picture "
                                              "keeps part of it there; make sure the folder is there and you may write "
                                              "in it, then insert the picture again")
                                   .arg(notAFolder);
    const struct {
        const char* what;
        QString folder;
        QString why;
    } folders[] = {{"a full disk", temporary.path(), full}, {"a file for a folder", notAFolder, unwritable}};
    const struct {
        const char* what;
        Way door;
        QString said; // %1 the reason
    } doors[] = {
        {"Insert > Picture", Way::InsertPicture, QStringLiteral("Cannot Insert image: export.jpg. Error %1.")},
        {"a file list pasted", Way::PasteFileList, QStringLiteral("Cannot Insert image: export.jpg. Error %1.")},
        {"Insert Text of an RTF file", Way::InsertTextRtf, QStringLiteral("Can't import file: %2\n\n%1.")},
    };
    for (const auto& f : folders) {
        SCOPED_TRACE(f.what);
        for (const auto& d : doors) {
            SCOPED_TRACE(d.what);
            auto window = openOnTabloidAcross();
            window->editor().insertPlainText(QStringLiteral("Thank you"));
            const QByteArray before = rtf::write(window->document());
            const QStringList stored = piece(50);
            QStringList said;
            {
                const TemporaryFolderLimit limit(f.folder, rlim_t(64) << 20);
                said = bring(d.door, *window, photo, QStringLiteral("export.jpg"));
            }
            const QString rtfPath = userFiles.filePath(QStringLiteral("letter.rtf"));
            EXPECT_EQ(said, QStringList{QString(d.said).replace(QLatin1String("%2"), rtfPath).replace(QLatin1String("%1"), f.why)});
            EXPECT_EQ(rtf::write(window->document()), before);
            EXPECT_EQ(piece(50), stored);
            EXPECT_EQ(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList())
                << "nothing left in the temporary folder";
            dialogs.answers = {MsgAnswer::No};
            window->close();
        }
    }
    for (const bool large : {true, false}) {
        SCOPED_TRACE(large ? "on a tabloid page, room in the folder" : "on a letter page, the folder full");
        auto window = large ? openOnTabloidAcross() : openAt(Place::LetterPage);
        QStringList said;
        {
            const std::optional<TemporaryFolderLimit> limit =
                large ? std::nullopt : std::make_optional<TemporaryFolderLimit>(temporary.path(), rlim_t(64) << 20);
            said = bring(Way::InsertPicture, *window, photo, QStringLiteral("export.jpg"));
        }
        EXPECT_EQ(said, QStringList());
        EXPECT_EQ(picturesOf(*window->editor().document()).size(), 1);
        dialogs.answers = {MsgAnswer::No};
        window->close();
    }
}

// Insert Text of an RTF file holding the photograph, colour sampled each way an editor exports it
// and as long as a quality-99 file, grows the program by less than the 200-MB bound, as Insert >
// Picture of its file does; each goes in. Before, the file's text stayed in memory while its photo
// was decoded: 230 MB for a 48-Mpx photo of 23 MB, colour at half each way.
TEST_F(ProgressivePhotoTest, InsertTextOfAnRtfHoldingAProgressivePhotoKeepsWithinTheBound)
{
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed memory resident in its quarantine, so the text given up before
    // the photo is decoded still counts here: the sanitized run checks the doors, not the bound.
    constexpr qint64 MostGrowth = qint64(1) << 40;
#else
    constexpr qint64 MostGrowth = qint64(200) << 20;
#endif
    const struct {
        const char* what;
        QByteArray photo;
    } cases[] = {
        {"4:2:0 as long as at quality 99", asLongAsQuality99(editorsPhoto(ColourSampling::HalfEachWay))},
        {"4:2:2", editorsPhoto(ColourSampling::HalfAcross)},
        {"4:4:4", editorsPhoto(ColourSampling::Full)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Way door : {Way::InsertTextRtf, Way::InsertPicture}) {
            SCOPED_TRACE(door == Way::InsertTextRtf ? "Insert Text" : "Insert > Picture");
            dialogs.messages.clear();
            auto window = openAt(Place::LetterPage);
            const QString name = QStringLiteral("export.jpg");
            // The files written before the measure.
            dialogs.files = {userFile(QStringLiteral("letter.rtf"), rtfHolding(c.photo))};
            userFile(name, c.photo);
            malloc_trim(0);
            stationerytest::residentGrowth();
            if (door == Way::InsertPicture)
                dialogs.files = {userFiles.filePath(name)};
            window->runCommand(door == Way::InsertTextRtf ? QStringLiteral("btnText") : QStringLiteral("btnAtCaretPosition"));
            EXPECT_LT(stationerytest::residentGrowth(), MostGrowth);
            EXPECT_EQ(dialogs.messageTexts(), QStringList());
            EXPECT_EQ(picturesOf(*window->editor().document()).size(), 1);
            dialogs.answers = {MsgAnswer::No};
            window->close();
        }
    }
}

} // namespace
