#pragma once
#include "platform/WindowParts.h"
#include "stationery/DocumentPrintJob.h"
#include "stationery/MergedCopies.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class PagedTextEdit;
class QPainter;
class QPrinter;
class QTextDocument;
class QWidget;

// "Print Preview": a stationery piece printed one to a page, shown one or two pages at a time or
// one page at 75 % or 100 %, and printed. With a mail merge the pages are one copy of the piece
// per ticked name row, each filled for its guests; the copies are made in memory, never in a file,
// one at a time as their pages are shown or printed.
class frmPrintPreview : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintPreview(QWidget* parent = nullptr);
    ~frmPrintPreview() override;

    // Shows `control`'s document (only read) modally, merged for the piece's ticked names when
    // `MailMerge` is set, titled with `pieceName`, its print jobs named `jobName` (the piece's name
    // when empty); returns when the window closes, or at once when the user declines to print without
    // names or the names cannot be read (after saying so).
    static void ShowPreview(PagedTextEdit& control, qint64 StationeryID, bool MailMerge, QWidget* parent = nullptr,
                            const QString& pieceName = {}, const QString& jobName = {});
    // The title names the piece shown; without a name it is "Print Preview" alone.
    void setPieceName(const QString& name);
    // The name the print system shows for the print jobs; the piece's name until one is set.
    void setJobName(const QString& name) { m_jobName = name; }
    QString jobName() const;

    // The first half of ShowPreview: fills the hidden document and resets the view; false when
    // the preview is not to be shown.
    bool prepare(PagedTextEdit& control, qint64 stationeryId, bool mailMerge);

    // The pages shown and printed: the copies of the piece.
    stationery::MergedCopies& pages() const { return *m_pages; }
    int currentPage() const { return m_page; }
    int zoomMode() const { return m_zoomMode; }
    bool twoPages() const { return m_twoPages; }
    QWidget& pageBox(int which) const;

    using PageSinkFactory = stationery::PageSinkFactory;
    // Where printed sheets go; by default the printer the print dialog chose.
    void setPageSinkFactory(PageSinkFactory factory) { m_sinkFactory = std::move(factory); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class PageBox;
    friend class PageBox;

    void buildControls();
    // The values of each copy, read for the ticked names into `copies`, and each copy's name (its
    // name row's first line) into `names`; false when the preview is not to be shown.
    bool mergeValues(const QTextDocument& source, std::vector<rtf::MergeValues>& copies, QStringList& names);
    // Whether to go on with copies that run past the piece's pages: asked once, No the default.
    bool copiesAccepted(const QStringList& names);
    void setZoomMode(int mode);
    void updateNavigation();
    void layoutPages();
    void refreshPages();
    // The percentage a page is drawn at in the page boxes; below 10 nothing is drawn.
    int fitZoom() const;
    void paintPage(PageBox& box);
    void pageClicked(PageBox& box, QPoint at, Qt::KeyboardModifiers modifiers);
    void scrollTo(QPoint at, double boxWidth, double boxHeight);
    void togglePages();
    void print();
    int pageCount() const;
    // The page size in twips.
    double pageWidth() const;
    double pageHeight() const;
    // Draws over the text of page `index`: the piece's header, footer and fixed pictures.
    void drawOverlay(QPainter& painter, int index) const;

    std::unique_ptr<stationery::MergedCopies> m_pages;
    PagedTextEdit* m_control = nullptr;
    qint64 m_stationeryId = 0;
    QString m_pieceName;
    QString m_jobName;
    int m_page = 1;
    int m_zoomMode = 0;
    bool m_twoPages = false;
    PageSinkFactory m_sinkFactory;

    QPushButton *btnPrint{}, *btnNext{}, *btnPrevious{}, *btnPages{}, *btnZoomIn{}, *btnZoomOut{},
        *btnClose{};
    QLabel *lblPage{};
    QWidget *picMain{};
    PageBox *picPage1{}, *picPage2{};
    QScrollBar *scrollV{}, *scrollH{};
};
