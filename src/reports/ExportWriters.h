#pragma once
#include "platform/TextValues.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

// The exports of a previewed report: its pages as the texts and pictures they print, and a writer
// per format. Positions are in points from the page's top left corner. A line of a printed block
// (an address of three lines) is its own item, so it travels as its own line or row in every
// format. Each writer writes its file whole or not at all and returns the failure's description,
// or an empty text.
namespace reports::exporting {

// Where an item prints on its page.
struct ItemBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

struct TextItem : ItemBox {
    QString text;
    double points = 10; // font size
    bool bold = false;
    bool italic = false;
    bool turned = false; // a caption reading upwards over its column, its box the one it fills
};

struct PageImage : ItemBox {
    QByteArray png;
};

struct ExportPage {
    double width = 612;
    double height = 792;
    std::vector<TextItem> items;
    std::vector<PageImage> images;
};

using Pages = std::vector<ExportPage>;

// A check box travels as a ballot box character, ticked or not, in every format.
QString checkBoxText(bool ticked);

// The page's items that print on one line, left to right; an empty line stands for a gap of at
// least one blank line on paper.
struct Line {
    double top = 0;
    double height = 0;
    std::vector<const TextItem*> items;

    bool isBlank() const { return items.empty(); }
};
std::vector<Line> linesOf(const ExportPage& page);

struct TextOptions {
    QString fieldDelimiter; // both exactly as typed, empty ones too
    QString pageDelimiter;
    bool suppressBlankLines = false;
};

// The text: each line's items joined by the field delimiter, lines ended by a line break, the page
// delimiter between pages.
QString textOf(const Pages& pages, const TextOptions& options);
QString writeText(const Pages& pages, const QString& path, const TextOptions& options);
QString writeRtf(const Pages& pages, const QString& path);
// One page after the other in one UTF-8 file `fileName` in `folder`, items placed as on paper and
// pictures embedded.
QString writeHtml(const Pages& pages, const QString& folder, const QString& fileName);
// A compressed workbook of one sheet: a row per line, a column per distinct left edge of the
// items, numbers as numbers (reports/WorkbookWriter.h).
QString writeWorkbook(const Pages& pages, const QString& path);

using text::rtfEscaped;

// Fills a new file beside `path` through `write` and then puts it in place in one step, so a
// failure leaves no partial file and an earlier file as it was. The file gets the mode a new file
// of the user gets (0666 less the umask), or the mode of the file it replaces, as QSaveFile does.
QString writeReplacing(const QString& path, const std::function<QString(const QString& file)>& write);
// The description of a failed write: the file and the reason.
QString notWritten(const QString& path, const QString& reason);

} // namespace reports::exporting
