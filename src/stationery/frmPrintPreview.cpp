/*
 * Shows a stationery piece, or its mail-merged copies, page by page in a window laid out in twips,
 * and prints it. prepare builds the MergedCopies that every later step reads: the page count, the
 * page size, the drawing of a page and its overlay. It first reads the ticked names from the
 * database when merging, then refuses or asks about copies that cannot be laid out. The buttons,
 * the scroll bars and clicks on the page boxes change the current page, the zoom mode and the
 * two-page flag. Each change then goes through updateNavigation, then layoutPages to place the
 * boxes, then refreshPages to repaint. Each PageBox paints by calling back paintPage, which scales
 * one page to the box's zoom.
 */
#include "stationery/frmPrintPreview.h"

#include "labels/PieceReport.h"
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/Length.h"
#include "platform/PageSink.h"
#include "platform/PrintJob.h"
#include "platform/WindowPlacement.h"
#include "stationery/DocumentPrintJob.h"
#include "stationery/PagedTextEdit.h"
#include "rtf/GuestMerge.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

namespace {

// The window is laid out in twips, as its pieces were drawn, on a screen at its usual resolution.
constexpr double Frame1Height = 480;
// MainTop sits above the end of the tool row, so the workspace's top edge is tucked under it; the
// bars are 255 twips thick, and FormWidth and FormHeight are the size the whole form was drawn at.
constexpr double MainLeft = 15;
constexpr double MainTop = 465;
constexpr double BarThickness = 255;
constexpr double FormWidth = 9945;
constexpr double FormHeight = 6930;

// Whole twips, a half going to the even neighbour.
double nearest(double twips) { return std::nearbyint(twips); }
// Twips and pixels convert through the screen's dots per inch, at 1440 twips to the inch; lround
// rounds a half away from zero, unlike nearest.
int pixels(double twips) { return int(std::lround(Length::twips(twips).toPixels(Length::ScreenDotsPerInch))); }
double twips(int pixels) { return Length::pixels(pixels, Length::ScreenDotsPerInch).toTwips(); }
// The scroll bars' values are 16-bit.
int short16(double value)
{
    // The value is rounded first, then clamped: 40000 becomes 32767, and 2.5 becomes 2.
    return int(std::clamp(nearest(value), double(std::numeric_limits<qint16>::min()), double(std::numeric_limits<qint16>::max())));
}

void setTwipsGeometry(QWidget& widget, double left, double top, double width, double height)
{
    // Sizes can come out negative on a very small window, so they are clamped to zero pixels.
    widget.setGeometry(pixels(left), pixels(top), std::max(0, pixels(width)), std::max(0, pixels(height)));
}

} // namespace

// A page box: draws one page of the hidden document at the box's zoom, and passes clicks on.
class frmPrintPreview::PageBox : public QWidget {
public:
    // The box takes the palette's Base colour so a page stands out against the Dark workspace; the
    // hand cursor shows that a click zooms.
    PageBox(frmPrintPreview& owner, int offset, QWidget* parent) : QWidget(parent), m_owner(owner), m_offset(offset)
    {
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, colours.color(QPalette::Base));
        setPalette(colours);
        setCursor(Qt::PointingHandCursor);
    }
    // 0: the current page; 1: the page after it.
    int offset() const { return m_offset; }

protected:
    // Painting is left to the owner, which knows the current page and zoom.
    void paintEvent(QPaintEvent*) override { m_owner.paintPage(*this); }
    // Only a left-button release counts; the point is in the box's own pixels.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_owner.pageClicked(*this, event->position().toPoint(), event->modifiers());
    }

private:
    frmPrintPreview& m_owner;
    int m_offset;
};

frmPrintPreview::frmPrintPreview(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(tr("Print Preview"));
    buildControls();
    // Restored from maximised, the window is at least as the form was drawn: the tool row whole
    // and a page box large enough to read.
    platform::setNormalSize(*this, QSize(pixels(FormWidth), pixels(FormHeight)), QSize(pixels(12000), pixels(9000)));
}

void frmPrintPreview::setPieceName(const QString& name)
{
    m_pieceName = name;
    setWindowTitle(name.isEmpty() ? tr("Print Preview") : tr("Print Preview - %1").arg(name));
}

QString frmPrintPreview::jobName() const
{
    // The job name falls back to the piece's name, then to the title, which is "Print Preview"
    // when no piece name is set.
    return !m_jobName.isEmpty() ? m_jobName : !m_pieceName.isEmpty() ? m_pieceName : windowTitle();
}

frmPrintPreview::~frmPrintPreview() = default;

void frmPrintPreview::buildControls()
{
    // Everything is first placed as drawn, in twips; layoutPages later resizes the workspace, the
    // bars and the boxes to the window.
    QWidget* Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    setTwipsGeometry(*Frame1, 0, 0, 8265, Frame1Height);
    // autoDefault is off so that Enter in the dialog does not press whichever tool button last had
    // focus.
    auto button = [this](QWidget* parent, const char* name, const QString& caption, double left) {
        auto* made = new QPushButton(caption, parent);
        made->setObjectName(QLatin1String(name));
        made->setAutoDefault(false);
        setTwipsGeometry(*made, left, 45, 1095, 320);
        return made;
    };
    btnPrint = button(Frame1, "btnPrint", tr("&Print"), 105);
    btnNext = button(Frame1, "btnNext", tr("&Next"), 1260);
    btnPrevious = button(Frame1, "btnPrevious", tr("&Previous"), 2415);
    btnPages = button(Frame1, "btnPages", tr("&Two Pages"), 3570);
    btnZoomIn = button(Frame1, "btnZoomIn", tr("Zoom &In"), 4725);
    btnZoomOut = button(Frame1, "btnZoomOut", tr("Zoom &Out"), 5880);
    btnClose = button(this, "btnClose", tr("&Close"), 7020);
    lblPage = new QLabel(tr("Page: x of n"), this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    setTwipsGeometry(*lblPage, 8265, 100, 1710, 225);

    picMain = new QWidget(this);
    picMain->setObjectName(QStringLiteral("picMain"));
    picMain->setAutoFillBackground(true);
    QPalette workspace = picMain->palette();
    workspace.setColor(QPalette::Window, workspace.color(QPalette::Dark));
    picMain->setPalette(workspace);
    setTwipsGeometry(*picMain, MainLeft, MainTop, 9390, 5850);
    // The boxes are children of the workspace, so their positions are within it; offset 1 makes
    // the second box show the page after the current one.
    picPage1 = new PageBox(*this, 0, picMain);
    picPage1->setObjectName(QStringLiteral("picPage1"));
    setTwipsGeometry(*picPage1, 405, 315, 3540, 4635);
    picPage2 = new PageBox(*this, 1, picMain);
    picPage2->setObjectName(QStringLiteral("picPage2"));
    setTwipsGeometry(*picPage2, 4170, 330, 3540, 4635);

    scrollV = new QScrollBar(Qt::Vertical, this);
    scrollV->setObjectName(QStringLiteral("scrollV"));
    setTwipsGeometry(*scrollV, 9690, MainTop, BarThickness, 5895);
    scrollH = new QScrollBar(Qt::Horizontal, this);
    scrollH->setObjectName(QStringLiteral("scrollH"));
    setTwipsGeometry(*scrollH, 0, 6675, 5655, BarThickness);

    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    // Next and Previous do no range check of their own; updateNavigation disables each of them at
    // its end, which keeps m_page within 1 to the page count.
    connect(btnNext, &QPushButton::clicked, this, [this] {
        ++m_page;
        updateNavigation();
        refreshPages();
    });
    connect(btnPrevious, &QPushButton::clicked, this, [this] {
        --m_page;
        updateNavigation();
        refreshPages();
    });
    connect(btnPages, &QPushButton::clicked, this, &frmPrintPreview::togglePages);
    connect(btnZoomIn, &QPushButton::clicked, this, [this] { setZoomMode(m_zoomMode + 1); });
    connect(btnZoomOut, &QPushButton::clicked, this, [this] { setZoomMode(m_zoomMode - 1); });
    connect(btnPrint, &QPushButton::clicked, this, &frmPrintPreview::print);
    // A value of 0 puts the box's edge 100 twips inside the workspace; at the maximum of box + 200
    // − workspace, the box's far edge sits 100 twips short of the workspace's far edge.
    connect(scrollH, &QScrollBar::valueChanged, this, [this](int value) {
        picPage1->move(pixels(100 - value), picPage1->y());
        refreshPages();
    });
    connect(scrollV, &QScrollBar::valueChanged, this, [this](int value) {
        picPage1->move(picPage1->x(), pixels(100 - value));
        refreshPages();
    });
}

// Any argument other than 2 gives the first box.
QWidget& frmPrintPreview::pageBox(int which) const { return which == 2 ? *picPage2 : *picPage1; }

void frmPrintPreview::ShowPreview(PagedTextEdit& control, qint64 StationeryID, bool MailMerge, QWidget* parent,
                                  const QString& pieceName, const QString& jobName)
{
    // The dialog lives on the stack only for the modal exec below.
    frmPrintPreview preview(parent ? parent : control.window());
    preview.setPieceName(pieceName);
    preview.setJobName(jobName);
    // When prepare declines, the user has already been told or asked, so nothing more is shown.
    if (!preview.prepare(control, StationeryID, MailMerge))
        return;
    platform::centreOnOwner(preview);
    preview.setWindowState(Qt::WindowMaximized);
    preview.exec();
}

bool frmPrintPreview::prepare(PagedTextEdit& control, qint64 stationeryId, bool mailMerge)
{
    m_control = &control;
    m_stationeryId = stationeryId;
    // The copies keep the caller's page, margins, fonts and pictures; the caller's document is only read.
    const QTextDocument& source = *control.document();
    std::vector<rtf::MergeValues> copies;
    QStringList names;
    // Without a merge, copies and names stay empty and the pages are the piece alone.
    if (mailMerge && !mergeValues(source, copies, names))
        return false;
    m_pages = std::make_unique<stationery::MergedCopies>(source, std::move(copies));
    // A piece or a copy that cannot be laid out within the limits shows and prints nothing; the
    // piece stays as it is stored.
    if (const QString& refused = m_pages->refusal(); !refused.isEmpty()) {
        // A negative refused copy means the piece itself failed; otherwise it indexes names, and
        // value() gives an empty name when it is out of range.
        const int copy = m_pages->refusedCopy();
        platform::msgBox(this,
                         copy < 0 ? tr("The piece cannot be printed.  %1").arg(refused)
                                  : tr("The copy of \"%1\" cannot be printed.  %2").arg(names.value(copy), refused),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        m_pages.reset();
        return false;
    }
    // A copy longer than the piece would break onto sheets the user never laid out: said before any
    // page is shown or printed.
    if (!copiesAccepted(names)) {
        m_pages.reset();
        return false;
    }
    // The view is reset so each prepare starts at page 1, one page, fitted to the window.
    m_page = 1;
    m_zoomMode = 0;
    m_twoPages = false;
    btnPages->setText(tr("Two Pages"));
    picPage2->hide();
    scrollH->hide();
    scrollV->hide();
    updateNavigation();
    layoutPages();
    return true;
}

bool frmPrintPreview::copiesAccepted(const QStringList& names)
{
    return platform::askPrintAnyway(this, stationery::copiesPastThePieceQuestion(*m_pages, names, m_pieceName));
}

bool frmPrintPreview::mergeValues(const QTextDocument& source, std::vector<rtf::MergeValues>& copies, QStringList& copyNames)
{
    using namespace rtf;
    try {
        // Opening the connection can throw DbOpenError, which the handler below reports.
        CDBConnection db;
        const DbRows<NameRow> names = tickedNames(db, m_stationeryId);
        // The piece's party is only read once the names were read; a missing party row is looked
        // up as 0.
        const DbRow<qint64> party = names.result ? pieceParty(db, m_stationeryId) : DbRow<qint64>{};
        // failed is the first of the two reads that went wrong.
        const DbResult& failed = !names.result ? names.result : party.result;
        if (!failed) {
            platform::msgBox(this, tr("The names to merge could not be read.  %1").arg(failed.message()), platform::MsgButtons::Ok,
                             platform::MsgIcon::Exclamation);
            return false;
        }
        // With no ticked names, Yes goes on with an empty copies list, the same as printing
        // without a merge.
        if (names.rows.empty())
            return platform::msgBox(this,
                                    tr("You are printing a document that contains merge fields, but you have not selected "
                                       "any names from the Merge Fields.  Would you like to continue?"),
                                    platform::MsgButtons::YesNo, platform::MsgIcon::Question) == platform::MsgAnswer::Yes;
        // One lookup serves every row and reads only the placeholders that occur in the source.
        GuestLookup lookup(db, party.row.value_or(0), placeholdersIn(source));
        copies.reserve(names.rows.size());
        for (const NameRow& row : names.rows) {
            copies.push_back(lookup.valuesFor(row.label, row.guestIds));
            // A copy is named by its label's first line, trimmed: a label of "Smith Family\nFlat
            // 2" gives "Smith Family".
            copyNames << row.label.section(QLatin1Char('\n'), 0, 0).trimmed();
        }
        return true;
    } catch (const DbOpenError& error) {
        platform::msgBox(this, tr("The names to merge could not be read.  %1").arg(QString::fromUtf8(error.what())),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return false;
    }
}

// Before prepare there are no pages; pageWidth and pageHeight need prepare to have succeeded, as
// they read m_pages directly.
int frmPrintPreview::pageCount() const { return m_pages ? m_pages->pageCount() : 0; }
double frmPrintPreview::pageWidth() const { return Length::points(m_pages->pageSize().width()).toTwips(); }
double frmPrintPreview::pageHeight() const { return Length::points(m_pages->pageSize().height()).toTwips(); }

// The page index counts across all copies; place maps it back to the page of the piece it repeats,
// whose overlay is drawn.
void frmPrintPreview::drawOverlay(QPainter& painter, int index) const
{
    // Each copy carries the piece's pictures on its own pages.
    if (m_control)
        m_control->drawPageOverlay(painter, m_pages->place(index).page);
}

// Two Pages is offered only at the fitted zoom and when there is a second page to show.
void frmPrintPreview::updateNavigation()
{
    const int pages = pageCount();
    btnNext->setEnabled(m_page < pages);
    btnPrevious->setEnabled(m_page > 1);
    btnPages->setEnabled(m_zoomMode == 0 && pages > 1);
    btnZoomIn->setEnabled(m_zoomMode < 2);
    btnZoomOut->setEnabled(m_zoomMode > 0);
    lblPage->setText(tr("Page %1 of %2").arg(m_page).arg(pages));
    lblPage->adjustSize();
}

void frmPrintPreview::setZoomMode(int mode)
{
    // Out-of-range modes are ignored, so zooming past 100 % or below fitted does nothing.
    if (mode < 0 || mode > 2)
        return;
    m_zoomMode = mode;
    if (mode > 0) {
        scrollH->show();
        scrollV->show();
        picPage2->hide();
        // Mode 1 draws the page at 75 % of its size and mode 2 at 100 %; the box keeps its
        // position.
        const double scale = mode == 1 ? 0.75 : 1.0;
        setTwipsGeometry(*picPage1, twips(picPage1->x()), twips(picPage1->y()), pageWidth() * scale, pageHeight() * scale);
        // A 15840-twip page at 100 % in a 6000-twip workspace gives a vertical maximum of 15840 +
        // 200 − 6000 = 10040.
        scrollV->setMaximum(std::max(0, short16(twips(picPage1->height()) + 200 - twips(picMain->height()))));
        scrollH->setMaximum(std::max(0, short16(twips(picPage1->width()) + 200 - twips(picMain->width()))));
    } else {
        scrollH->hide();
        scrollV->hide();
        // Back at the fitted zoom, the second box returns only in two-page mode.
        picPage2->setVisible(m_twoPages);
    }
    updateNavigation();
    layoutPages();
    refreshPages();
}

void frmPrintPreview::togglePages()
{
    m_zoomMode = 0;
    m_twoPages = !m_twoPages;
    btnPages->setText(m_twoPages ? tr("One Page") : tr("Two Pages"));
    picPage2->setVisible(m_twoPages);
    updateNavigation();
    layoutPages();
}

void frmPrintPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Each resize refits the workspace and the boxes to the new window.
    layoutPages();
}

void frmPrintPreview::layoutPages()
{
    // Resizes that come before prepare have no pages to lay out.
    if (!m_pages || !picMain)
        return;
    const double innerW = twips(width());
    const double innerH = twips(height());
    // The workspace spans the full width and the height below the tool row; the bars are placed
    // along its right edge and the window's bottom edge.
    setTwipsGeometry(*picMain, MainLeft, MainTop, innerW, std::max(0.0, nearest(innerH - Frame1Height)));
    setTwipsGeometry(*scrollV, innerW - BarThickness, MainTop, BarThickness, std::max(0.0, twips(picMain->height()) - BarThickness));
    setTwipsGeometry(*scrollH, 0, innerH - BarThickness, std::max(0.0, innerW - BarThickness), BarThickness);
    double W = twips(picMain->width());
    double H = twips(picMain->height());
    const double pw = pageWidth();
    const double ph = pageHeight();
    if (m_zoomMode == 0) {
        if (!m_twoPages) {
            // One page is first fitted to the height less 300 twips. A 12240×15840 page in a
            // 9390×5850 workspace gives h 5550 and w 4289; that fits within 9390 − 300, so the
            // page is centred at left 2550.5, top 100. Otherwise it is fitted to the width.
            double h = nearest(H - 300), w = nearest(h * pw / ph), left = 0, top = 0;
            if (W - 300 >= w) {
                top = 100;
                left = (W - w) / 2;
            } else {
                w = nearest(W - 300);
                h = nearest(w * ph / pw);
                top = (H - h) / 2;
                left = 100;
            }
            // A box too small to size is only moved, keeping its last size.
            if (h > 0 && w > 0)
                setTwipsGeometry(*picPage1, left, top, w, h);
            else
                picPage1->move(pixels(left), pixels(top));
        } else {
            // Two pages are first fitted to the width: 100 twips outside each and between them.
            // Using the sizes above, w 4495 makes h 5817, which is more than 5550, so the pages
            // fit the height instead (4289×5550) with three equal gaps of about 270.7.
            double w = nearest((W - 400) / 2), h = nearest(w * ph / pw);
            double left1 = 100, left2 = w + 200, top = (H - h) / 2;
            if (H - 300 < h) {
                h = nearest(H - 300);
                w = nearest(h * pw / ph);
                const double g = (W - 2 * w) / 3;
                left1 = g;
                left2 = 2 * g + w;
                top = 100;
            }
            if (h > 0 && w > 0) {
                setTwipsGeometry(*picPage1, left1, top, w, h);
                setTwipsGeometry(*picPage2, left2, top, w, h);
            }
        }
        refreshPages();
        return;
    }
    // In a zoomed mode the box keeps the size setZoomMode gave it; only the scroll ranges and its
    // position follow the window.
    const double bw = twips(picPage1->width());
    const double bh = twips(picPage1->height());
    const double dv = nearest(bh + 200 - H);
    if (dv > 0) {
        scrollV->setMaximum(short16(dv));
        // The page step is the visible share of the range, and a single step is a fifth of the
        // range.
        scrollV->setPageStep(short16(H / (bh + 200) * dv));
        scrollV->setSingleStep(short16(dv * 0.2));
    }
    const double dh = nearest(bw + 200 - W);
    if (dh > 0) {
        scrollH->setMaximum(short16(dh));
        scrollH->setPageStep(short16(W / (bw + 200) * dh));
        scrollH->setSingleStep(short16(dh * 0.2));
    }
    // The workspace gives up a bar's thickness on the right and the bottom so the bars do not
    // cover it.
    if (W > BarThickness)
        W -= BarThickness;
    if (H > BarThickness)
        H -= BarThickness;
    setTwipsGeometry(*picMain, MainLeft, MainTop, W, H);
    // A box that fits with a 100-twip margin is centred and its bar disabled; otherwise the bar's
    // value decides its position, as in the scroll handlers.
    const double left = nearest((W - bw) / 2);
    const double top = nearest((H - bh) / 2);
    scrollH->setEnabled(left < 100);
    scrollV->setEnabled(top < 100);
    picPage1->move(pixels(left >= 100 ? left : 100 - scrollH->value()), pixels(top >= 100 ? top : 100 - scrollV->value()));
}

void frmPrintPreview::refreshPages()
{
    picPage1->update();
    // The second box is only repainted while it is shown.
    if (m_twoPages)
        picPage2->update();
}

// The zoom is the box's size as a percentage of the page, the smaller of the two directions: a
// 4289-twip box for a 12240-twip page is 35.04, drawn at 35.
int frmPrintPreview::fitZoom() const
{
    const int byHeight = short16(twips(picPage1->height()) * 100 / pageHeight());
    const int byWidth = short16(twips(picPage1->width()) * 100 / pageWidth());
    return std::min(byHeight, byWidth);
}

void frmPrintPreview::paintPage(PageBox& box)
{
    QPainter painter(&box);
    const int zoom = fitZoom();
    // The second box shows the page after the current one, so it is blank on the last page.
    const int index = m_page - 1 + box.offset();
    // A page too small to read is left blank, and past the last page there is nothing to draw.
    if (zoom < 10 || index >= pageCount())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The painter's scale is the zoom percentage times screen pixels per point, so the page is
    // drawn in its own points and scaled onto the box.
    const double scale = zoom / 100.0 * Length::pixelsPerPoint(Length::ScreenDotsPerInch);
    painter.scale(scale, scale);
    m_pages->drawPage(painter, index);
    drawOverlay(painter, index);
}

void frmPrintPreview::scrollTo(QPoint at, double boxWidth, double boxHeight)
{
    // Scrolling only applies while zoomed, and a box of no size has no fraction to map.
    if (m_zoomMode == 0 || boxWidth <= 0 || boxHeight <= 0)
        return;
    // The click's place within the box before zooming becomes the same fraction of the scroll
    // range: a click at the box's middle scrolls to half of each maximum.
    scrollH->setValue(short16(twips(at.x()) / boxWidth * scrollH->maximum()));
    scrollV->setValue(short16(twips(at.y()) / boxHeight * scrollV->maximum()));
}

void frmPrintPreview::pageClicked(PageBox& box, QPoint at, Qt::KeyboardModifiers modifiers)
{
    const bool modified = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // The box's size is taken before setZoomMode resizes it, so the click is measured against the
    // box that was clicked.
    const double w0 = twips(picPage1->width());
    const double h0 = twips(picPage1->height());
    // On the first box, a plain click zooms in (ignored at 100 %), and a click with Shift, Ctrl or
    // Alt zooms out.
    if (box.offset() == 0) {
        if (!modified) {
            if (m_zoomMode == 2)
                return;
            setZoomMode(m_zoomMode + 1);
        } else {
            setZoomMode(m_zoomMode - 1);
        }
        scrollTo(at, w0, h0);
        return;
    }
    // A click on the second box makes its page the current one and zooms in; with a modifier, or
    // when there is no later page, it does nothing.
    if (m_page >= pageCount() || modified)
        return;
    ++m_page;
    setZoomMode(m_zoomMode + 1);
    scrollTo(at, w0, h0);
}

void frmPrintPreview::print()
{
    // A piece without a readable row prints from the printer's own bin.
    qint32 bin = 0;
    // Without a readable row, or when the database cannot be opened, the units stay 0 and the
    // piece is treated as a sheet.
    qint32 units = 0;
    bool card = false;
    try {
        CDBConnection db;
        const DbRow<std::tuple<qint32, qint32, bool>> read = db.readRow(
            QStringLiteral("SELECT PaperBin, UnitsOfMeasure, MultiplePerPage FROM StationerySetup WHERE StationeryID = :piece"),
            {{QStringLiteral(":piece"), m_stationeryId}}, [](const QSqlQuery& row) {
                // A nonzero MultiplePerPage marks the piece as a card.
                return std::tuple{row.value(0).toInt(), row.value(1).toInt(), row.value(2).toInt() != 0};
            });
        if (read.result && read.row)
            std::tie(bin, units, card) = *read.row;
    } catch (const DbOpenError&) {
    }
    stationery::PageOverlay overlay;
    overlay.draw = [this](QPainter& painter, int index) { drawOverlay(painter, index); };
    // Lines the overlay draws outside the sheet are asked of the editor for the page the index
    // repeats; with no editor there are none.
    overlay.linesOutside = [this](int index, const QRectF& sheet) {
        return m_control ? m_control->overlayLinesOutside(m_pages->place(index).page, sheet)
                         : std::vector<platform::PrintedLine>();
    };
    // A card printed one to a paper has no margins of its own to widen.
    stationery::printDocument(this, *m_pages, jobName(), bin, m_sinkFactory, overlay,
                              card ? labels::cardAloneTerms(units) : labels::sheetTerms(units));
    // The boxes are repainted once printing returns.
    refreshPages();
}

#include "moc_frmPrintPreview.cpp"
