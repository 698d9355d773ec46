// Tests of the drawing helpers the sheets rely on for seamless tiles and clean edges.
#include "assets/paint.h"

#include <gtest/gtest.h>

namespace {

using namespace assets::paint;

TEST(PeriodicNoise, RepeatsAtItsPeriodIncludingNegativeCoordinates)
{
    const struct {
        int cell, period;
    } lattices[] = {{1, 32}, {4, 32}, {8, 32}, {6, 96}};
    for (auto [cell, period] : lattices)
        for (double x : {-40.3, -0.25, 0.0, 3.7, 31.9})
            for (double y : {-7.5, 0.0, 12.25}) {
                const double here = periodicNoise(x, y, cell, period, 9);
                EXPECT_NEAR(here, periodicNoise(x + period, y, cell, period, 9), 1e-12);
                EXPECT_NEAR(here, periodicNoise(x, y - period, cell, period, 9), 1e-12);
                EXPECT_GE(here, -1.0);
                EXPECT_LE(here, 1.0);
            }
}

TEST(PeriodicNoise, IsContinuousAcrossLatticeLines)
{
    // A jump at a cell border would show as a straight crease in every textured tile.
    for (double x : {4.0, 8.0, 0.0, 32.0})
        EXPECT_NEAR(periodicNoise(x - 1e-7, 5.3, 4, 32, 3), periodicNoise(x + 1e-7, 5.3, 4, 32, 3), 1e-5);
}

TEST(PaintMasked, KeepsMostlyEmptyPixelsBlackAndDoesNotDimEdges)
{
    platform::Image image(4, 1, platform::rgb(9, 9, 9));
    const Colour red{200, 0, 0};
    // A vertical edge crossing pixels 1 and 2 at a quarter and at three quarters.
    paintMasked(image, {0, 0, 4, 1}, [&](double x, double) -> std::optional<Colour> {
        if (x < 1.25 || (x >= 2 && x < 2.75) || x >= 3)
            return red;
        return std::nullopt;
    });
    EXPECT_EQ(image.pixel(0, 0), platform::rgb(200, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), platform::rgb(0, 0, 0));
    EXPECT_EQ(image.pixel(2, 0), platform::rgb(200, 0, 0));
    EXPECT_EQ(image.pixel(3, 0), platform::rgb(200, 0, 0));
}

TEST(PaintRegion, AveragesSamplesAndNeverWritesPureBlack)
{
    platform::Image image(3, 1);
    paintRegion(image, {0, 0, 3, 1}, [](double x, double) {
        // Left half of pixel 1 white, everything else black.
        return x >= 1 && x < 1.5 ? Colour{255, 255, 255} : Colour{0, 0, 0};
    });
    EXPECT_EQ(image.pixel(0, 0), platform::rgb(1, 1, 1));
    EXPECT_EQ(image.pixel(1, 0), platform::rgb(128, 128, 128));
    EXPECT_EQ(image.pixel(2, 0), platform::rgb(1, 1, 1));
}

} // namespace
