// What the designer brings in from outside: text and RTF files, and pictures.
#include "stationery/frmStationeryDesign.h"

#include "guests/DelimitedText.h"
#include "paper/CDocument.h"
#include "platform/DialogSeam.h"
#include "platform/Length.h"
#include "platform/LostTexts.h"
#include "platform/PageFit.h"
#include "platform/TextMeasure.h"
#include "platform/WaitCursor.h"
#include "stationery/ClipboardForms.h"
#include "stationery/PagedTextEdit.h"
#include "rtf/BroughtPictures.h"
#include "rtf/DamagedPictures.h"
#include "rtf/DecodedPictures.h"
#include "rtf/DocumentLimits.h"
#include "rtf/DocumentPictures.h"
#include "rtf/FirstPageFit.h"
#include "rtf/FirstSpaceBefore.h"
#include "rtf/InsertedPictures.h"
#include "rtf/PictureLines.h"
#include "rtf/PointLayout.h"
#include "rtf/RtfPicture.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>
#include <QStringList>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFormat>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <functional>


namespace {

// A file's bytes mapped rather than read, so a reader that stops at a limit brings in no more of
// the file than it looked at; read whole where the file cannot be mapped.
class MappedFile {
public:
    explicit MappedFile(const QString& path) : m_file(path) {}
    bool open() { return m_file.open(QIODevice::ReadOnly); }
    qsizetype size() const { return m_file.size(); }
    std::optional<QByteArrayView> bytes()
    {
        if (m_file.size() == 0)
            return QByteArrayView();
        if ((m_mapped = m_file.map(0, m_file.size())))
            return QByteArrayView(m_mapped, m_file.size());
        m_read = m_file.readAll();
        if (m_file.error() != QFileDevice::NoError)
            return std::nullopt;
        return QByteArrayView(m_read);
    }
    // The bytes given up once read: a file's photographs are then decoded without its text beside
    // them, within the bound a picture's reading has.
    void release()
    {
        if (m_mapped)
            m_file.unmap(m_mapped);
        m_mapped = nullptr;
        m_read = QByteArray();
        m_file.close();
    }

private:
    QFile m_file;
    uchar* m_mapped = nullptr;
    QByteArray m_read;
};

// How wide a picture in the cell at `caret` may be, in points: its column as the table's format
// gives it, else an equal share of the table, less the cell's padding and the table's border and
// spacing. Not the width the cell has now: a column without a width of its own widens with what it
// holds, and a row of pictures each as wide as its cell was before would not fit the table.
double cellWidth(const QTextDocument& document, const QTextCursor& caret)
{
    const QTextTable& table = *caret.currentTable();
    const QTextTableFormat format = table.format();
    // The format's lengths are in the layout's units; the laid-out table in points.
    const auto points = [](double units) { return platform::fromLayoutUnits(units).toPoints(); };
    const double inner = document.documentLayout()->frameBoundingRect(caret.currentTable()).width()
                         - points(2 * format.border() + (table.columns() + 1) * format.cellSpacing());
    double width = inner / table.columns();
    const QList<QTextLength> columns = format.columnWidthConstraints();
    if (const int column = table.cellAt(caret).column(); column < columns.size()) {
        const QTextLength given = columns[column];
        if (given.type() == QTextLength::FixedLength)
            width = points(given.rawValue());
        else if (given.type() == QTextLength::PercentageLength)
            width = inner * given.rawValue() / 100;
    }
    return width - 2 * points(format.cellPadding());
}

// What a piece looks like with a picture put in: the pages it takes, and whether the picture lies
// whole on one of them, within its text area.
struct Trial {
    int pages = 1;
    bool whole = true;
    double roomBelow = 0; // below the last line, on its page
};

// Whether a trial of pictures brought together puts in the one in hand or stops before it.
enum class Tried { With, Before };

// The editor's document as it is, or with `brought` in place of the selection, its one picture `size`
// points large: a copy of the document laid out as the editor lays it out. Pictures brought
// together go in one after another, as Insert > Picture puts them in: with `at`, the position in
// `brought` of the one in hand, those before it stand at the sizes they were placed at, and what
// follows it is left out (in a table's cells, pictures after it stand as nothing); `tried` Before
// leaves the one in hand out too.
Trial withPicture(const PagedTextEdit& editor, const QTextDocument* brought = nullptr, QSizeF size = {}, int at = -1,
                  Tried tried = Tried::With)
{
    // The copy keeps the root frame's margins, the page's own.
    const std::unique_ptr<QTextDocument> copy(editor.document()->clone());
    rtf::layOutInPoints(*copy);
    copy->setPageSize(editor.pageSize());
    Trial trial;
    if (brought) {
        // Laid out by its size alone: the picture is not decoded.
        const std::unique_ptr<QTextDocument> coming(brought->clone());
        QTextImageFormat picture;
        picture.setName(QStringLiteral("orvpict:placing"));
        picture.setWidth(size.width());
        picture.setHeight(size.height());
        // Every picture, in the cells of a table too; or the one in hand, and nothing after it.
        std::vector<rtf::StandingPicture> sized = rtf::standingPictures(*coming);
        QTextImageFormat nothing = picture;
        nothing.setWidth(0.01);
        nothing.setHeight(0.01);
        QTextCursor cut(coming.get());
        cut.setPosition(std::max(at, 0));
        const bool inCell = at >= 0 && cut.currentTable();
        std::vector<rtf::StandingPicture> changed;
        for (rtf::StandingPicture& standing : sized) {
            if (at < 0) {
                standing.format = picture;
                changed.push_back(standing);
            } else if (inCell && standing.position >= at) {
                standing.format = standing.position == at && tried == Tried::With ? picture : nothing;
                changed.push_back(standing);
            } else if (standing.position == at) {
                standing.format = picture;
                standing.length = 1;
                changed.push_back(standing);
            }
        }
        rtf::setPictureFormats(*coming, changed);
        if (at >= 0 && !inCell) {
            cut.setPosition(tried == Tried::With ? at + 1 : at);
            cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            cut.removeSelectedText();
        }
        QTextCursor caret(copy.get());
        caret.setPosition(editor.textCursor().anchor());
        caret.setPosition(editor.textCursor().position(), QTextCursor::KeepAnchor);
        // Put in as the designer puts it in, in the paragraph at the caret, the picture on a line of
        // its own where it is not small beside its text.
        const int from = caret.selectionStart();
        rtf::putInAsTyped(caret, [&coming](QTextCursor& at) { at.insertFragment(QTextDocumentFragment(coming.get())); });
        rtf::keepFirstSpaceBefore(*copy);
        QTextCursor at(copy.get());
        for (int after = from + 1; after <= caret.position(); ++after) {
            at.setPosition(after);
            if (at.atBlockStart() || at.charFormat().toImageFormat().name() != picture.name())
                continue;
            const QTextBlock block = at.block();
            copy->documentLayout()->blockBoundingRect(block); // lays the block out
            const QTextLine line = block.layout()->lineForTextPosition(at.positionInBlock() - 1);
            const double top = copy->documentLayout()->blockBoundingRect(block).top() + line.y();
            const double page = editor.pageSize().height();
            const double end = (std::floor(top / page) + 1) * page - editor.textMargins().bottom();
            trial.whole = top + line.height() <= end + 0.01;
            break;
        }
    }
    trial.pages = std::max(1, copy->pageCount());
    trial.roomBelow = rtf::roomBelowLastLine(*copy);
    return trial;
}

// The size the picture of `brought`, fitted to the text area, is placed at when `brought` goes in at
// the caret: as fitted where the piece keeps its pages and the picture lies whole on its page; else
// the largest that does, its proportions kept, where that is of use; else as fitted, whole on a page
// it adds, or the largest that lies whole on a page where the page's spacing leaves it less room.
QSizeF placedOnItsPage(const PagedTextEdit& editor, const QTextDocument& brought, QSizeF fitted, int at = -1)
{
    fitted = rtf::inWholePoints(fitted);
    const Trial without = at < 0 ? withPicture(editor) : withPicture(editor, &brought, {}, at, Tried::Before);
    const int before = without.pages;
    // The space the card keeps below its words stays clear where it was clear before.
    const double below = rtf::spaceBelow(*editor.document());
    const bool keepBelow = below > 0 && without.roomBelow + platform::EdgeAllowance >= below;
    const auto keeps = [&](double share) {
        const Trial trial = withPicture(editor, &brought, fitted * share, at);
        return trial.pages <= before && trial.whole && (!keepBelow || trial.roomBelow + platform::EdgeAllowance >= below);
    };
    // What the picture needs only grows with its size: the largest share that does is found by
    // halving, to a part in a thousand.
    const auto largest = [](const std::function<bool(double)>& fits) {
        if (fits(1))
            return 1.0;
        double yes = 0;
        double no = 1;
        while (no - yes > 1e-3) {
            const double share = (yes + no) / 2;
            (fits(share) ? yes : no) = share;
        }
        return yes;
    };
    const double kept = largest(keeps);
    const QSizeF shrunk = rtf::inWholePoints(fitted * kept);
    if (kept == 1 || (kept >= rtf::SmallestUsefulShare && std::min(shrunk.width(), shrunk.height()) >= rtf::SmallestUsefulSide))
        return shrunk;
    const double whole = largest([&](double share) { return withPicture(editor, &brought, fitted * share, at).whole; });
    return whole > 0 ? rtf::inWholePoints(fitted * whole) : fitted;
}

// The text area of each picture of `brought` that stands in a table's cell, by its name: the cell's
// width as the table lays out on the editor's page (a copy of a table brings its photo fitted to
// its cell there, as Insert > Picture fits one), no wider than `area`.
QHash<QString, QSizeF> cellAreas(const PagedTextEdit& editor, const QTextDocument& brought, QSizeF area)
{
    QHash<QString, QSizeF> areas;
    // Laid out only where a cell's width is asked.
    const std::vector<rtf::StandingPicture> standing = rtf::standingPictures(brought);
    if (std::none_of(standing.begin(), standing.end(), [&brought](const rtf::StandingPicture& picture) {
            return qobject_cast<QTextTable*>(brought.frameAt(picture.position)) != nullptr;
        }))
        return areas;
    // The copy, like what was brought, reads no picture from where its name points: a file's
    // picture is read by its door alone, at its placed size, not decoded whole to be measured.
    rtf::BroughtDocument unfetched;
    const std::unique_ptr<QTextDocument> laid(brought.clone(&unfetched));
    rtf::layOutInPoints(*laid);
    QTextFrameFormat root = laid->rootFrame()->frameFormat();
    const QTextFrameFormat page = editor.document()->rootFrame()->frameFormat();
    root.setLeftMargin(page.leftMargin());
    root.setRightMargin(page.rightMargin());
    root.setTopMargin(page.topMargin());
    root.setBottomMargin(page.bottomMargin());
    laid->rootFrame()->setFrameFormat(root);
    laid->setPageSize(editor.pageSize());
    for (const rtf::StandingPicture& picture : rtf::standingPictures(*laid)) {
        QTextCursor at(laid.get());
        at.setPosition(picture.position);
        if (!at.currentTable())
            continue;
        const double width = std::min(area.width(), std::max(1.0, cellWidth(*laid, at)));
        const QString name = picture.format.name();
        if (!areas.contains(name) || areas.value(name).width() > width)
            areas.insert(name, QSizeF(width, area.height()));
    }
    return areas;
}

} // namespace

void frmStationeryDesign::InsertTextFile()
{
    platform::FileRequest request;
    request.kind = platform::FileRequest::Kind::Open;
    request.caption = tr("Insert Text");
    request.filter = tr("Text (*.txt);;RTF Format (*.rtf)");
    request.directory = m_textFileName;
    const QString path = platform::dialogs().fileName(this, request);
    if (path.isEmpty() || txcText->isReadOnly())
        return;
    m_textFileName = QFileInfo(path).fileName();
    // RTF when the name's last three letters say so, with or without a point before them.
    const bool rtfText = path.right(3).compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0;
    const rtf::Limits limits;
    bool unreadable = false;
    QString why; // why a file that was read is refused
    int pages = 0; // the pages the piece now takes, where its pictures added one
    QStringList leftOut; // a sentence for each picture refused while the rest went in
    {
        // A file near the limits takes a moment to read and lay out.
        const platform::WaitCursor busy;
        MappedFile file(path);
        if (!file.open()) {
            unreadable = true;
        } else if (const rtf::Limit length = rtfText ? rtf::Limit::ReadDocumentBytes : rtf::Limit::DocumentBytes;
                   file.size() > limits[length]) {
            // An RTF file's pictures are stored reduced, and counted so once they are.
            why = rtf::refusal(length, file.size(), limits);
        } else if (!rtfText) {
            why = rtf::plainTextLengthRefusal(file.size(), limits);
        }
        const std::optional<QByteArrayView> bytes = unreadable || !why.isEmpty() ? std::nullopt : file.bytes();
        if (!bytes) {
            unreadable = why.isEmpty();
        } else if (rtfText) {
            rtf::Document read;
            const rtf::ReadResult result = rtf::readBrought(*bytes, read, limits);
            file.release();
            if (result) {
                const Brought in = bringIn(*read.body, QFileInfo(path).fileName());
                why = in.refusal;
                pages = in.pages;
                leftOut = in.refusedFiles;
                if (!in.noRoom.isEmpty())
                    leftOut << in.noRoom;
            } else {
                why = result.error;
            }
            // The door's own reasons say no full stop of their own; the limits' do.
            if (!why.isEmpty() && !why.endsWith(QLatin1Char('.')))
                why += QLatin1Char('.');
        } else {
            const QString text = guests::decodeText(bytes->toByteArray());
            why = rtf::plainTextRefusal(text, limits);
            if (why.isEmpty())
                txcText->insertFragment(QTextDocumentFragment::fromPlainText(text), &why);
        }
    }
    if (unreadable || !why.isEmpty()) {
        platform::msgBox(this, tr("Can't import file: ") + path + (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why));
        return;
    }
    if (!leftOut.isEmpty())
        platform::msgBox(this, leftOut.join(QLatin1Char('\n')));
    if (pages > 0)
        platform::msgBox(this, addedPagesSentence(pages), platform::MsgButtons::Ok, platform::MsgIcon::Information);
}

void frmStationeryDesign::InsertImage(bool bInsertAsCharacter, qint16 nLeft, qint16 nTop)
{
    // The picture dialog starts empty, and so does the next Insert Text.
    m_textFileName.clear();
    const QString path = platform::dialogs().fileName(this, pictureFileRequest());
    if (path.isEmpty() || txcText->isReadOnly())
        return;
    int pages = 0;
    QString why = insertPicture(path, bInsertAsCharacter, nLeft, nTop, &pages);
    if (why.isEmpty()) {
        if (pages > 0)
            platform::msgBox(this, addedPagesSentence(pages), platform::MsgButtons::Ok, platform::MsgIcon::Information);
        return;
    }
    platform::msgBox(this, pictureRefusal(QFileInfo(path).fileName(), why));
}

QString frmStationeryDesign::addedPagesSentence(int pages) const
{
    if (m_page->MultiplePerPage)
        return tr("The picture does not fit the room left on the card, so the piece now runs to %1 cards; the sheet "
                  "prints only the first card of each. Shorten the text or make it smaller, or delete the picture and "
                  "insert a smaller one, to keep it on one card.")
            .arg(pages);
    return tr("The picture does not fit the room left on the page, so the piece now runs to %1 pages.").arg(pages);
}

QString frmStationeryDesign::insertPicture(const QString& path, bool asCharacter, qint16 nLeft, qint16 nTop, int* pages)
{
    // In the line, the picture comes in as every picture brought in does.
    if (asCharacter) {
        rtf::BroughtDocument brought;
        QTextImageFormat named;
        named.setName(QUrl::fromLocalFile(path).toString());
        QTextCursor(&brought).insertImage(named);
        const Brought in = bringIn(brought);
        if (pages)
            *pages = in.pages;
        return in.refusal;
    }
    const rtf::Limits limits;
    // A phone's photograph takes a moment to decode and make smaller.
    const platform::WaitCursor busy;
    // Fixed on the page it pushes no text onto another page: placed as fitted.
    const rtf::InsertedPicture inserted = rtf::insertedPicture(path, pictureArea(false), limits);
    if (!inserted.error.isEmpty())
        return inserted.error;
    if (const QString refused = admitPictures(inserted.pixels, inserted.bytes.size(), *m_doc); !refused.isEmpty())
        return refused;
    const QTextImageFormat picture = rtf::addPicture(*txcText->document(), inserted.bytes, inserted.points);
    if (!picture.isValid())
        return tr("the picture cannot be shown");
    fixPicture(picture, nLeft, nTop);
    return {};
}

QString frmStationeryDesign::admitPictures(qint64 pixels, qint64 bytes, const rtf::Document& counted) const
{
    const rtf::Limits limits;
    const QString tooMany = rtf::refusalPast(rtf::Limit::AllPicturePixels, rtf::picturePixels(counted) + pixels, limits);
    if (!tooMany.isEmpty())
        return tooMany;
    // A picture is written as hex, two letters a byte and a line end every 64, after its control
    // words and the text around it.
    const qsizetype written = rtf::writeStored(counted).size() + bytes * 2 + bytes / 64 + 256;
    return rtf::refusalPast(rtf::Limit::DocumentBytes, written, limits);
}

frmStationeryDesign::Brought frmStationeryDesign::judgeBrought(rtf::BroughtPictures pictures, const QTextDocument& brought,
                                                               const std::vector<rtf::StandingPicture>& asBrought,
                                                               const QString& file, const rtf::Document& counted) const
{
    Brought in;
    const rtf::Limits limits;
    // A picture of a file's text is named by its place among the file's pictures.
    const auto nameOf = [&](const QString& fileName, const QString& as) {
        if (!fileName.isEmpty() || file.isEmpty())
            return fileName;
        const auto at = std::find_if(asBrought.begin(), asBrought.end(),
                                     [&as](const rtf::StandingPicture& picture) { return picture.format.name() == as; });
        return tr("picture %1 of %2").arg(at - asBrought.begin() + 1).arg(file);
    };
    in.leftOut << pictures.leftOut;
    if (!pictures.noRoom.isEmpty())
        in.noRoom = rtf::noRoomSentence(pictures.noRoomBy, pictures.noRoom, limits);
    // What stays to go in: pictures, or a file's words.
    const bool stays = !rtf::standingPictures(brought).empty()
                       || (!file.isEmpty() && !brought.toPlainText().remove(QChar::ObjectReplacementCharacter).trimmed().isEmpty());
    for (size_t i = 0; i < pictures.refused.size(); ++i) {
        const rtf::RefusedPicture& refused = pictures.refused[i];
        const QString name = nameOf(refused.fileName, refused.as);
        // A picture without a name refuses what brings it; so does the last where nothing stays.
        if (name.isEmpty() || (!stays && in.noRoom.isEmpty() && i + 1 == pictures.refused.size())) {
            pictures.refusal = refused.refusal;
            pictures.refusedName = refused.fileName;
            break;
        }
        in.refusedFiles << pictureRefusal(name, refused.refusal);
    }
    in.refusedName = pictures.refusedName;
    in.refusal = pictures.refusal;
    // One file past what the piece may hold is named as Insert > Picture names it.
    if (in.refusal.isEmpty() && !(in.refusal = admitPictures(pictures.pixels, pictures.bytes, counted)).isEmpty()
        && pictures.files.size() == 1 && pictures.pictures == 1)
        in.refusedName = pictures.files.front();
    return in;
}

frmStationeryDesign::Brought frmStationeryDesign::bringIn(QTextDocument& brought, const QString& file)
{
    Brought in;
    // A phone's photograph takes a moment to decode and make smaller.
    const platform::WaitCursor busy;
    // In the line a picture may push the text after it onto another page: kept off it where it can be.
    const rtf::PicturePlacing placing = [this, &brought](QSizeF fitted) {
        return placedOnItsPage(*txcText, brought, fitted);
    };
    const std::vector<rtf::StandingPicture> asBrought = rtf::standingPictures(brought);
    const rtf::Limits limits;
    rtf::Bringing bringing;
    // A picture the door cannot take among pictures it can (a file list of a photo and a text file),
    // or among a file's words, is taken out and named, and the rest are brought: placed as they are
    // without it, each read once.
    bringing.takeOutRefused = true;
    // Several files go in as far as the piece has room for them; one alone is refused by the
    // sentence that names its own figures.
    if (asBrought.size() > 1) {
        bringing.pixels = std::max<qint64>(0, limits[rtf::Limit::AllPicturePixels] - rtf::picturePixels(*m_doc));
        bringing.written = std::max<qint64>(0, limits[rtf::Limit::DocumentBytes] - rtf::writeStored(*m_doc).size());
    }
    // Several go in one after another, each placed as Insert > Picture would place it after those
    // before it; a picture in a copied table's cell fits that cell.
    bringing.placingAt = [this](const QTextDocument& standing, int at, QSizeF fitted) {
        return placedOnItsPage(*txcText, standing, fitted, at);
    };
    bringing.areas = cellAreas(*txcText, brought, pictureArea(true));
    const rtf::BroughtPictures pictures =
        rtf::bringPictures(brought, pictureArea(true), limits, placing, txcText->document(), bringing);
    in = judgeBrought(pictures, brought, asBrought, file, *m_doc);
    // Nothing left to put in: every picture was left out.
    if (!in.refusal.isEmpty() || brought.isEmpty())
        return in;
    // Counted on a copy laid out now: a drop inserts within an edit block of its own, whose end
    // alone lays the editor's document out again.
    const int before = withPicture(*txcText).pages;
    rtf::carryPictures(brought, *txcText->document());
    in.textRefused = !txcText->insertFragment(QTextDocumentFragment(&brought), &in.refusal) && !in.refusal.isEmpty();
    // Said whenever the piece grew, as the layout made it.
    if (const int after = withPicture(*txcText).pages; in.refusal.isEmpty() && pictures.pictures > 0 && after > before)
        in.pages = after;
    return in;
}

bool frmStationeryDesign::pastePictures(const QMimeData& source)
{
    rtf::BroughtDocument brought;
    if (txcText->isReadOnly())
        return false;
    const bool read = rtf::readPastedPictures(brought, source);
    // Another program's clipboard on X that kept silent past the bound, or whose wait the couple
    // cancelled: nothing goes in, and the silence is said as such, not as a picture not handed over.
    if (const ClipboardForms* fromX = ClipboardForms::as(&source); fromX && fromX->waitEnded(this))
        return true;
    if (!read)
        return false;
    sayBrought(this, bringIn(brought));
    return true;
}

void frmStationeryDesign::sayBrought(QWidget* parent, const Brought& in) const
{
    // Text refused by a limit is said as a paste of text says it; a picture refused names the picture.
    if (in.textRefused) {
        platform::msgBox(parent, in.refusal, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    if (!in.refusal.isEmpty()) {
        QStringList said = in.refusedFiles;
        if (!in.noRoom.isEmpty())
            said << in.noRoom;
        said << pictureRefusal(in.refusedName.isEmpty() ? tr("the pasted picture") : in.refusedName, in.refusal);
        platform::msgBox(parent, said.join(QLatin1Char('\n')));
        return;
    }
    // The files it could not take, or had no room for, are named in one message once the pictures
    // it could are in.
    if (QStringList said = in.refusedFiles; !said.isEmpty() || !in.noRoom.isEmpty()) {
        if (!in.noRoom.isEmpty())
            said << in.noRoom;
        platform::msgBox(parent, said.join(QLatin1Char('\n')));
    }
    if (!in.leftOut.isEmpty())
        platform::msgBox(parent, rtf::leftOutSentence(in.leftOut), platform::MsgButtons::Ok, platform::MsgIcon::Information);
    if (in.pages > 0)
        platform::msgBox(parent, addedPagesSentence(in.pages), platform::MsgButtons::Ok, platform::MsgIcon::Information);
}

bool frmStationeryDesign::pastePicturesInto(QTextEdit& part, const QMimeData& source, QSizeF room, const rtf::Document& counted)
{
    rtf::BroughtDocument brought;
    if (part.isReadOnly())
        return false;
    const bool read = rtf::readPastedPictures(brought, source);
    if (const ClipboardForms* fromX = ClipboardForms::as(&source); fromX && fromX->waitEnded(part.window()))
        return true;
    if (!read)
        return false;
    Brought in;
    {
        const platform::WaitCursor busy;
        const rtf::Limits limits;
        const std::vector<rtf::StandingPicture> asBrought = rtf::standingPictures(brought);
        rtf::Bringing bringing;
        bringing.takeOutRefused = true;
        // Counted over the body, the header and the footer together, as the piece is stored.
        if (asBrought.size() > 1) {
            bringing.pixels = std::max<qint64>(0, limits[rtf::Limit::AllPicturePixels] - rtf::picturePixels(counted));
            bringing.written = std::max<qint64>(0, limits[rtf::Limit::DocumentBytes] - rtf::writeStored(counted).size());
        }
        const rtf::BroughtPictures pictures = rtf::bringPictures(brought, room, limits, {}, part.document(), bringing);
        in = judgeBrought(pictures, brought, asBrought, {}, counted);
        if (in.refusal.isEmpty() && !brought.isEmpty()) {
            rtf::carryPictures(brought, *part.document());
            part.textCursor().insertFragment(QTextDocumentFragment(&brought));
            part.ensureCursorVisible();
        }
    }
    sayBrought(part.window(), in);
    return true;
}

std::unique_ptr<rtf::Document> frmStationeryDesign::withParts(const QTextDocument& header, const QTextDocument& footer) const
{
    auto counted = std::make_unique<rtf::Document>();
    const auto copied = [](const QTextDocument& part) {
        std::unique_ptr<QTextDocument> copy(part.clone());
        rtf::carryPictures(part, *copy);
        return copy;
    };
    counted->body = copied(*m_doc->body);
    if (!header.isEmpty())
        counted->header = copied(header);
    if (!footer.isEmpty())
        counted->footer = copied(footer);
    counted->page = m_doc->page;
    counted->fixedPictures = m_doc->fixedPictures;
    return counted;
}

QString frmStationeryDesign::pictureRefusal(const QString& name, QString why) const
{
    // A limit's sentence is the description, without a full stop of its own.
    if (why.endsWith(QLatin1Char('.')))
        why.chop(1);
    return tr("Cannot Insert image: %1. Error %2.").arg(name, why);
}

QSizeF frmStationeryDesign::pictureArea(bool asCharacter) const
{
    const QSizeF page = txcText->pageSize();
    const QMarginsF margins = txcText->textMargins();
    // Every page's text begins below the first paragraph's space before, as the layout keeps it.
    const double top = margins.top() + rtf::spaceAtPageTops(*txcText->document());
    QSizeF area(page.width() - margins.left() - margins.right(), page.height() - top - margins.bottom());
    // In a table's cell the picture takes the cell's width, so a table of photographs is a page of
    // small ones.
    if (const QTextCursor caret = txcText->textCursor(); asCharacter && caret.currentTable())
        area.setWidth(std::min(area.width(), std::max(1.0, cellWidth(*txcText->document(), caret))));
    return area;
}

void frmStationeryDesign::fixPicture(const QTextImageFormat& picture, qint16 nLeft, qint16 nTop)
{
    rtf::FixedPicture fixed;
    fixed.page = txcText->pageInView();
    fixed.position = {Length::twips(nLeft).toPoints(), Length::twips(nTop).toPoints()};
    fixed.size = rtf::pictureSize(*txcText->document(), picture);
    fixed.name = picture.name();
    m_doc->fixedPictures.push_back(fixed);
    txcText->selectPicture(int(m_doc->fixedPictures.size()) - 1);
    markChanged();
}

void frmStationeryDesign::sayDamagedPictures()
{
    if (!m_refused.isEmpty())
        return;
    const std::vector<rtf::DamagedPicture> damaged = rtf::damagedPictures(*m_doc);
    if (damaged.empty())
        return;
    const auto pageOf = [this](int position) {
        const QTextBlock block = txcText->document()->findBlock(position);
        double top = txcText->document()->documentLayout()->blockBoundingRect(block).top();
        if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0)
            top += layout->lineForTextPosition(position - block.position()).y();
        return int(top / txcText->pageSize().height()) + 1;
    };
    // Each place once, its pages as every sentence writes them: "3 pictures on page 1", not "on
    // page 1" three times.
    std::vector<int> bodyPages;
    std::vector<int> fixedPages;
    bool header = false;
    bool footer = false;
    for (const rtf::DamagedPicture& picture : damaged) {
        switch (picture.part) {
        case rtf::DamagedPicture::Part::Body:
            bodyPages.push_back(pageOf(picture.at));
            break;
        case rtf::DamagedPicture::Part::Header:
            header = true;
            break;
        case rtf::DamagedPicture::Part::Footer:
            footer = true;
            break;
        case rtf::DamagedPicture::Part::Fixed:
            fixedPages.push_back(m_doc->fixedPictures[size_t(picture.at)].page + 1);
            break;
        }
    }
    const auto once = [](std::vector<int> pages) {
        std::sort(pages.begin(), pages.end());
        pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
        return pages;
    };
    QStringList places;
    if (!bodyPages.empty())
        places << platform::onPages(once(bodyPages));
    if (header)
        places << tr("in the header");
    if (footer)
        places << tr("in the footer");
    if (!fixedPages.empty())
        places << tr("fixed %1").arg(platform::onPages(once(fixedPages)));
    QString where = places.takeLast();
    if (!places.isEmpty())
        where = tr("%1 and %2").arg(places.join(QStringLiteral(", ")), where);
    const QString said =
        damaged.size() == 1
            ? tr("The picture %1 cannot be read whole: it was kept from a file that was cut short or damaged. It is "
                 "shown and printed as far as it can be read, or as a box, and saving keeps it as it is. To mend it, "
                 "delete it and insert the picture again from a whole copy of its file.")
                  .arg(where)
            : tr("The %1 pictures %2 cannot be read whole: they were kept from files that were cut short or damaged. "
                 "They are shown and printed as far as they can be read, or as boxes, and saving keeps them as they "
                 "are. To mend one, delete it and insert the picture again from a whole copy of its file.")
                  .arg(QString::number(damaged.size()), where);
    platform::msgBox(this, said, platform::MsgButtons::Ok, platform::MsgIcon::Information);
}
