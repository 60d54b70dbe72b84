// Progressive photographs decoded smaller, their coefficients kept short, come out pixel for pixel
// as libjpeg keeping every coefficient makes them: of every scan script other writers use, every
// colour sampling, restart interval and quality, and of pictures whose blocks are flat or full.
#include "ProgressiveScans.h"

#include <gtest/gtest.h>

namespace progressivetest {
namespace {

void expectAsLibjpegAtEverySmallerEighth(const QByteArray& jpeg)
{
    for (int eighths = 1; eighths <= 7; ++eighths) {
        SCOPED_TRACE(testing::Message() << "at " << eighths << "/8");
        EXPECT_EQ(differenceAt(jpeg, eighths).toStdString(), "");
    }
}

// Every script at every sampling and quality: at 100 most coefficients are not zero, at 30 long
// runs of bands end in zeros.
TEST(ProgressiveScans, EveryScriptSamplingAndQualityDecodesSmallerAsLibjpegDoes)
{
    const QImage pixels = photo();
    const QImage odd = photo(Odd, 4);
    const QImage halves = photo(HalfBlocks, 6);
    for (const Script& script : scripts()) {
        for (const Sampling& sampling : samplings()) {
            for (const int quality : {30, 75, 100}) {
                SCOPED_TRACE(testing::Message() << script.what << ", " << sampling.what << ", quality " << quality);
                expectAsLibjpegAtEverySmallerEighth(testsupport::progressiveJpegOf(pixels, formOf(script, sampling, quality)));
            }
            for (const QImage* cut : {&odd, &halves}) {
                SCOPED_TRACE(testing::Message() << script.what << ", " << sampling.what << ", " << cut->width() << " x "
                                                << cut->height());
                expectAsLibjpegAtEverySmallerEighth(testsupport::progressiveJpegOf(*cut, formOf(script, sampling, 75)));
            }
        }
    }
}

// A restart marker after every coding unit, every seventh and every row of them, in every script:
// each restart begins a band's run of zeros anew.
TEST(ProgressiveScans, RestartIntervalsDecodeSmallerAsLibjpegDoes)
{
    const QImage pixels = photo(Blocks, 11);
    const struct {
        const char* what;
        int mcus;
        int rows;
    } restarts[] = {{"every coding unit", 1, 0}, {"every 7 coding units", 7, 0}, {"every row", 0, 1}};
    for (const auto& restart : restarts) {
        for (const Script& script : scripts()) {
            for (const Sampling& sampling : {samplings()[0], samplings()[4], samplings()[5], samplings()[7]}) {
                SCOPED_TRACE(testing::Message() << restart.what << ", " << script.what << ", " << sampling.what);
                testsupport::ProgressiveForm form = formOf(script, sampling, 75);
                form.restartMcus = restart.mcus;
                form.restartRows = restart.rows;
                expectAsLibjpegAtEverySmallerEighth(testsupport::progressiveJpegOf(pixels, form));
            }
        }
    }
}

// Flat colour leaves every AC coefficient zero; noise leaves few so.
TEST(ProgressiveScans, FlatColourAndNoiseDecodeSmallerAsLibjpegDoes)
{
    const struct {
        const char* what;
        QImage pixels;
    } pictures[] = {{"flat colour", flatColour()}, {"noise", noise()}};
    for (const auto& picture : pictures) {
        for (const Script& script : scripts()) {
            for (const Sampling& sampling : {samplings()[0], samplings()[2], samplings()[5]}) {
                for (const int quality : {30, 100}) {
                    SCOPED_TRACE(testing::Message() << picture.what << ", " << script.what << ", " << sampling.what
                                                    << ", quality " << quality);
                    expectAsLibjpegAtEverySmallerEighth(
                        testsupport::progressiveJpegOf(picture.pixels, formOf(script, sampling, quality)));
                }
            }
        }
    }
}

} // namespace
} // namespace progressivetest
