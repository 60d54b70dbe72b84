// The stationery print preview merging 1,000 ticked names into a one-page invitation: the names
// read, the copies made in memory and the pages laid out; and one page painted at 75 %.
// Targets: the merge under 2 s; a page painted under 20 ms.
#include "platform/CDBConnection.h"
#include "platform/Edition.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmPrintPreview.h"
#include "rtf/MergeFields.h"

#include "support/PristineDatabase.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

constexpr int Names = 1000;

// A program folder whose piece 1 has `Names` ticked name rows.
class MergeFolder {
public:
    MergeFolder()
    {
        if (!benchsupport::installPristineDatabase(m_dir.path()))
            qFatal("cannot copy the database");
        CDBConnection db;
        auto run = [&](const QString& sql, const SqlParams& params = {}) {
            if (const DbResult r = db.exec(sql, params); !r)
                qFatal("%s", qPrintable(r.message()));
        };
        run(QStringLiteral("INSERT INTO Parties (PartyID, EventID, PartyName) VALUES (1, 1, 'Wedding')"));
        run(QStringLiteral("INSERT INTO StationerySetup (StationeryID, PartyID, StationeryTypeID, MultiplePerPage) VALUES (1, 1, 1, 0)"));
        run(QStringLiteral("BEGIN"));
        for (int i = 0; i < Names; ++i)
            run(QStringLiteral("INSERT INTO StationeryText (StationeryID, Lookup, Label, Print) VALUES (1, :k, :l, -1)"),
                {{QStringLiteral(":k"), QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))},
                 {QStringLiteral(":l"), QStringLiteral("Guest Number %1 and Partner").arg(i)}});
        run(QStringLiteral("COMMIT"));
    }

private:
    QTemporaryDir m_dir;
};

// An invitation of a dozen paragraphs around the guest's name.
void invitation(QTextDocument& document)
{
    QTextCursor cursor(&document);
    QTextCharFormat large;
    large.setFontPointSize(20);
    cursor.insertText(QStringLiteral("Together with their families"), large);
    for (int i = 0; i < 10; ++i) {
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("request the pleasure of your company at the celebration of their marriage, line %1").arg(i),
                          QTextCharFormat());
    }
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Dear "));
    rtf::insertPlaceholder(cursor, rtf::Placeholder::GuestName);
}

void BM_MergeThousandNames(benchmark::State& state)
{
    MergeFolder folder;
    QTextDocument source;
    PagedTextEdit editor;
    editor.attach(&source);
    editor.setPage(QSizeF(612, 792), QMarginsF(72, 72, 72, 72));
    invitation(source);
    for (auto _ : state) {
        frmPrintPreview preview;
        if (!preview.prepare(editor, 1, true) || preview.document().pageCount() != Names)
            state.SkipWithError("the merge did not make one page a name");
    }
}
BENCHMARK(BM_MergeThousandNames)->Unit(benchmark::kMillisecond);

void BM_PaintPageAtThreeQuarters(benchmark::State& state)
{
    MergeFolder folder;
    QTextDocument source;
    PagedTextEdit editor;
    editor.attach(&source);
    editor.setPage(QSizeF(612, 792), QMarginsF(72, 72, 72, 72));
    invitation(source);
    frmPrintPreview preview;
    if (!preview.prepare(editor, 1, true))
        state.SkipWithError("no preview");
    preview.resize(1024, 720);
    preview.show();
    preview.findChild<QPushButton*>(QStringLiteral("btnZoomIn"))->click();
    QWidget& page = preview.pageBox(1);
    QImage picture(page.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        page.render(&picture);
}
BENCHMARK(BM_PaintPageAtThreeQuarters)->Unit(benchmark::kMillisecond);

} // namespace
