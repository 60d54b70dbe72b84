#pragma once
#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

class QPainter;
class QPrinter;

// A report object as the program reaches it by name, with pages the test chooses: each page a list
// of lines, each line of cells that print side by side (a cell's own line breaks make a block).
// Its run can take as long as the test likes, signalling its progress meanwhile.
class FakeReport : public QObject {
    Q_OBJECT

public:
    using Line = QStringList;
    using PageLines = QList<Line>;

    explicit FakeReport(QList<PageLines> pages = {}, QObject* parent = nullptr);
    // `count` pages, each of one line saying its number ("Page n").
    static QList<PageLines> numberedPages(int count);

    QList<PageLines> pages;
    // Every page's size in points.
    QSizeF pageSize{612, 792};
    QString failure;       // returned by Run
    QString pdfFailure;    // returned by writePdf, after writing half a file
    // Run signals its progress this many times, or until Stop.
    int runRounds = 0;
    bool stopped = false;

    Q_INVOKABLE QString Run();
    Q_INVOKABLE bool hasRun() const { return m_hasRun; }
    Q_INVOKABLE void Stop() { stopped = true; }
    Q_INVOKABLE int pageCount() const { return m_hasRun ? int(pages.size()) : 0; }
    Q_INVOKABLE QSizeF pageSizePoints(int page) const;
    Q_INVOKABLE void paintPage(QPainter* painter, int page) const;
    // Each line of a cell where paintPage prints it.
    Q_INVOKABLE QVariantMap pageItems(int page) const;
    Q_INVOKABLE QString printTo(QPrinter* printer) const;
    Q_INVOKABLE QString writePdf(const QString& path) const;
    Q_INVOKABLE QVariantList contents() const { return m_contents; }
    void setContents(QVariantList entries) { m_contents = std::move(entries); }

signals:
    void runProgress(int rowsDone);

private:
    bool m_hasRun = false;
    QVariantList m_contents; // {"entry": ..., "page": ...}
};
