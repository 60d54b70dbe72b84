#include "platform/PrinterSeam.h"
#include "platform/PrinterSeamSystem.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

// The system's printers where no print server answers, as on a build machine: none are listed,
// there is no default, and asking after a printer by name finds it cannot be used.
TEST(SystemPrinters, WithoutAPrintServerThereAreNone)
{
    // A server address nobody answers keeps the printers of the machine running the test out.
    const QByteArray server = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", "/nonexistent/orvelle-test-cups.sock");
    platform::useSystemPrinters();
    platform::PrinterSeam& system = platform::printers();

    EXPECT_TRUE(system.installed().isEmpty());
    EXPECT_TRUE(system.defaultPrinter().isEmpty());
    const QString nobody = QStringLiteral("Nobody's Printer");
    const auto sizes = system.paperSizes(nobody);
    const auto sheet = system.paperDimensions(nobody, 1, 1);
    const auto bins = system.paperBins(nobody);
    for (const auto& fault : {sizes.fault, sheet.fault, bins.fault}) {
        ASSERT_TRUE(fault.has_value());
        EXPECT_TRUE(fault->refused);
    }
    EXPECT_TRUE(sizes.value.empty());
    EXPECT_TRUE(bins.value.empty());

    platform::setPrinters(nullptr);
    if (server.isNull())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", server);
}

// The fake answers for the printers it lists, turns a size for landscape and refuses the others.
TEST(FakePrinters, AnswerForTheirPrintersOnly)
{
    platform::FakePrinters fake;
    fake.add(QStringLiteral("Office"), {platform::FakePaper::standard(1, QStringLiteral("Letter"))},
             {{QStringLiteral("Tray 1"), 257}});
    fake.refused = {QStringLiteral("Gone")};
    fake.names << QStringLiteral("Gone");
    platform::PrinterSeam& seam = platform::printers();
    EXPECT_EQ(seam.paperSizes(QStringLiteral("Office")).value,
              (std::vector<platform::PrinterChoice>{{QStringLiteral("Letter"), 1}}));
    const auto landscape = seam.paperDimensions(QStringLiteral("Office"), 1, 2);
    ASSERT_TRUE(landscape.value.has_value());
    EXPECT_EQ(landscape.value->height.toTwips(), 12240);
    EXPECT_EQ(landscape.value->width.toTwips(), 15840);
    EXPECT_FALSE(seam.paperDimensions(QStringLiteral("Office"), 256, 1).value.has_value());
    EXPECT_EQ(seam.paperBins(QStringLiteral("Office")).value.size(), 1u);
    EXPECT_TRUE(seam.paperSizes(QStringLiteral("Gone")).fault->refused);
    EXPECT_TRUE(seam.paperBins(QStringLiteral("Elsewhere")).fault->refused);
}

} // namespace

namespace {

// Bin codes are stored with the page settings, so each paper source keeps its number.
TEST(SystemPrinters, PaperSourcesKeepTheirBinCodes)
{
    struct Case {
        const char* keyword;
        qint32 place;
        const char* shown;
        platform::PrinterChoice bin;
    };
    const Case cases[] = {
        {"auto", 0, "auto", {QStringLiteral("Automatically Select"), 7}},
        {"manual", 2, "Manual Feeder", {QStringLiteral("Manual Feeder"), 4}},
        {"envelope", 1, "", {QStringLiteral("Envelope Feeder"), 5}},
        {"tray-2", 3, "tray-2", {QStringLiteral("Tray 2"), 258}},
        {"roll-1", 0, "", {QStringLiteral("Roll 1"), 601}},
        {"side", 5, "", {QStringLiteral("Side Tray"), 522}},
        {"tray-x", 4, "", {QStringLiteral("tray-x"), 1028}},
        {"x-vendor-drawer", 3, "Drawer", {QStringLiteral("Drawer"), 1027}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        EXPECT_EQ(platform::binOfSource(c.keyword, c.place, QString::fromUtf8(c.shown)), c.bin);
    }
}

} // namespace

// A paper size is named as the page setup lists it: by the printer's own name for it, else by the
// name another printer gives it (the default first), else by its common name, never Qt's joined or
// queue names ("Letter / ANSI A", "Envelope US 10").
TEST(FakePrinters, APaperSizeIsNamedAsThePageSetupListsIt)
{
    platform::FakePrinters printers;
    printers.add(QStringLiteral("Office"), {platform::FakePaper::standard(1, QStringLiteral("Letter")),
                                            platform::FakePaper::standard(20, QStringLiteral("Envelope #10"))});
    printers.add(QStringLiteral("Studio"), {platform::FakePaper::standard(9, QStringLiteral("A4 (210 x 297)"))});
    printers.defaultName = QStringLiteral("Studio");
    const struct {
        qint32 code;
        const char* printer;
        const char* named;
    } cases[] = {
        {20, "Office", "Envelope #10"}, {20, "Studio", "Envelope #10"}, {9, "Office", "A4 (210 x 297)"},
        {1, "", "Letter"},              {5, "Office", "Legal"},        {256, "Office", ""},
        {0, "Office", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(platform::paperSizeName(c.code, QLatin1String(c.printer)), QLatin1String(c.named));
    }
    // The print check's question names a paper by its common name, whatever a queue calls it.
    EXPECT_EQ(platform::commonPaperName(9), QStringLiteral("A4"));
    EXPECT_EQ(platform::commonPaperName(20), QStringLiteral("Envelope #10"));
    EXPECT_EQ(platform::commonPaperName(256), QString());
    EXPECT_EQ(platform::paperName(QPageSize(QPageSize::A4), QStringLiteral("Studio")), QStringLiteral("A4"));
    EXPECT_EQ(platform::paperName(QPageSize(QPageSize::Letter)), QStringLiteral("Letter"));
    printers.names.clear();
    printers.defaultName.clear();
    EXPECT_EQ(platform::paperSizeName(1), QStringLiteral("Letter"));
    EXPECT_EQ(platform::paperSizeName(20), QStringLiteral("Envelope #10"));
}
