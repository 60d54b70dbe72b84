// The families' address as another program (sqlite3) writes it, blanks of every kind at both ends of
// every part, and the envelope's return address with a tab inside a line and blanks at its end:
// printed from the envelopes and the labels windows, every copy carries every word, the words of a
// line apart by one blank, and nothing is asked about the fit of an address that fits.
#include "LabelsFixture.h"

#include "labels/frmEnvelopes.h"
#include "platform/PrinterSeam.h"
#include "reportlib/PdfText.h"
#include "reports/ReportLoader.h"
#include "support/SqliteShell.h"

#include <QTemporaryDir>

namespace {

using namespace labelstest;

// The lines each copy prints, their words apart by single blanks but for the city line, whose parts
// the composer sets two blanks apart; on an envelope the return address's lines too.
const char* const SingleBlankedLines[] = {"12 Elm St", "Apt 4", "USA"};
const char* const CityLine = "Springfield, IL 62701";
const char* const ReturnLines[] = {"The Abbotts", "1 Oak Lane"};

// The envelopes and the labels windows printing to a PDF through their preview, on a printer that
// prints to the paper's edge.
class PrintedFromTheWindows : public LabelsFixture {
protected:
    PrintedFromTheWindows()
    {
        printers.names = {QStringLiteral("Office Laser")};
        printers.defaultName = QStringLiteral("Office Laser");
        labels::setReportMaker(nullptr);
        labels::setPreviewShow([this](frmPreview& preview) {
            ++previews;
            reports::writePdf(*preview.report(), pdf);
        });
    }

    // Prints every family's copy from the envelopes window or the labels window, afresh.
    void printFrom(bool envelopes)
    {
        dialogs.messages.clear();
        previews = 0;
        if (envelopes) {
            auto window = std::make_unique<frmEnvelopes>();
            window->setEventID(1);
            window->show();
            window->Load();
            window->PrintEnvelope();
        } else {
            auto window = open();
            window->SelectAll();
            window->PrintLabels();
        }
    }

    platform::FakePrinters printers;
    QTemporaryDir folder;
    QString pdf = folder.filePath(QStringLiteral("pieces.pdf"));
};

class AddressBlanksFromTheWindows : public PrintedFromTheWindows {
protected:
    AddressBlanksFromTheWindows()
    {
        const QString blanks = QStringLiteral("' ' || char(160) || char(9) || char(12288)");
        const QString sql =
            QStringLiteral("UPDATE GroupIDs SET Address = %1 || '12 Elm' || char(9) || 'St' || %1 || char(13) || char(10) "
                           "|| %1 || 'Apt' || char(12288) || '4' || %1, City = %1 || 'Springfield' || %1, "
                           "State = %1 || 'IL' || %1, PostalCode = char(12288) || char(160) || '62701' || char(9) || ' ', "
                           "Country = %1 || 'USA' || %1; "
                           "INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID, ReturnAddress) VALUES (%2, 1, "
                           "'The Abbotts' || %1 || char(13) || char(10) || '1 Oak' || char(9) || 'Lane' || %1);")
                .arg(blanks)
                .arg(wedding.dinner);
        if (SqliteShell::installed()) {
            SqliteShell shell(wedding.connectionString());
            EXPECT_TRUE(shell.run(sql)) << qPrintable(shell.log());
        } else {
            for (int statement = 0; statement < 2; ++statement)
                exec(sql.section(u';', statement, statement));
        }
    }
};

TEST_F(AddressBlanksFromTheWindows, EveryCopyPrintsEveryWordWithSingleBlanksAndNothingIsAsked)
{
    ASSERT_EQ(rows(QStringLiteral("SELECT count(*) FROM GroupIDs WHERE State = ' ' || char(160) || char(9) || char(12288) || 'IL' || "
                                  "' ' || char(160) || char(9) || char(12288)")),
              QStringList{QStringLiteral("4")});
    for (const bool envelopes : {true, false}) {
        SCOPED_TRACE(envelopes ? "envelopes" : "labels");
        printFrom(envelopes);
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        ASSERT_EQ(previews, 1);

        // Four families, a copy each.
        const std::vector<pdftext::Word> words = pdftext::words(pdf);
        const QString text = pdftext::layoutText(pdf);
        const std::vector<double> typed = pdftext::gapsOf(words, QStringLiteral("12 Elm"));
        ASSERT_EQ(typed.size(), 1u) << qPrintable(text);
        std::vector<const char*> lines(std::begin(SingleBlankedLines), std::end(SingleBlankedLines));
        if (envelopes)
            lines.insert(lines.end(), std::begin(ReturnLines), std::end(ReturnLines));
        for (const char* line : lines) {
            SCOPED_TRACE(line);
            const auto copies = pdftext::gapsOfEvery(words, QString::fromLatin1(line));
            EXPECT_EQ(copies.size(), 4u) << qPrintable(text);
            for (const std::vector<double>& gaps : copies)
                for (const double gap : gaps)
                    EXPECT_NEAR(gap, typed.front(), 0.5);
        }
        EXPECT_EQ(pdftext::gapsOfEvery(words, QString::fromLatin1(CityLine)).size(), 4u) << qPrintable(text);
        EXPECT_FALSE(text.contains(QChar(0x00A0)) || text.contains(QChar(0x3000)) || text.contains(u'\t')) << qPrintable(text);
    }
}

// The seeded wedding's families have no address, as the bride's and the groom's have none: the
// labels and envelopes windows compose their name rows without a comma or an empty line, print
// each family's name alone on its copy, and ask nothing about the fit.
class FamiliesWithoutAnAddress : public PrintedFromTheWindows {
protected:
    FamiliesWithoutAnAddress()
    {
        exec(QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) VALUES (:party, 1)"),
             {{QStringLiteral(":party"), wedding.dinner}});
    }
};

TEST_F(FamiliesWithoutAnAddress, TheirRowsAndCopiesHoldNoCommaAndNoEmptyLineAndNothingIsAsked)
{
    ASSERT_EQ(rows(QStringLiteral("SELECT count(*) FROM GroupIDs WHERE Address = '' AND City = '' AND State = '' AND PostalCode = ''")),
              QStringList{QStringLiteral("4")});
    for (const bool envelopes : {true, false}) {
        SCOPED_TRACE(envelopes ? "envelopes" : "labels");
        printFrom(envelopes);
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
        ASSERT_EQ(previews, 1);

        const QStringList stored = rows(QStringLiteral("SELECT Label FROM %1 WHERE Print = -1").arg(envelopes ? "EnvelopeText" : "LabelText"));
        ASSERT_EQ(stored.size(), 4);
        const QString text = pdftext::layoutText(pdf);
        for (const QString& label : stored) {
            SCOPED_TRACE(qPrintable(label));
            EXPECT_FALSE(label.contains(u',') || label.contains(QStringLiteral("\r\n\r\n")) || label.endsWith(QStringLiteral("\r\n")));
            for (const QString& line : label.split(QStringLiteral("\r\n")))
                EXPECT_FALSE(pdftext::lineWith(text, line.trimmed()).isEmpty()) << qPrintable(text);
        }
        for (const pdftext::Word& word : pdftext::words(pdf))
            EXPECT_FALSE(word.text.contains(u',')) << qPrintable(word.text);
    }
}

} // namespace
