// The generator's pictures and sounds decode into what the scene plays with; wrong or damaged
// ones are refused by name.
#include "dentoria/assets_load.h"

#include "platform/png_image.h"

#include <gtest/gtest.h>

#include <vector>

namespace dentoria {
namespace {

using assets::DentoriaAsset;

// Holds one byte vector per asset, in the order of the asset numbers, so a test can swap a single
// entry and leave the others good. Each test passes the set through loadAssets and looks either at
// the decoded artwork and sounds or at the error text. The good set comes from the generator, so
// the tests need no files on disk.
struct Files {
    std::vector<std::vector<std::uint8_t>> bytes;
    Files()
    {
        for (int i = 0; i < assets::dentoriaAssetCount; ++i)
            bytes.push_back(assets::dentoriaAsset(DentoriaAsset(i)));
    }
    AssetBytes spans() const
    {
        AssetBytes s;
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = bytes[i];
        return s;
    }
};

TEST(AssetsLoad, TheGeneratedAssetsGiveTheSizesTheSceneNeeds)
{
    const Files files;
    std::string error;
    const std::optional<LoadedAssets> loaded = loadAssets(files.spans(), error);
    // Stops the test here on failure, as everything below dereferences the result.
    ASSERT_TRUE(loaded) << error;
    for (const platform::Image& cell : loaded->artwork.cells) {
        EXPECT_EQ(cell.width(), 96);
        EXPECT_EQ(cell.height(), 96);
    }
    EXPECT_EQ(loaded->artwork.picture(Picture::MoreStretched).width(), 338);
    EXPECT_EQ(loaded->artwork.bubble(Bubble::GivingUp).height(), 88);
    EXPECT_EQ(loaded->footstep.sampleRate, 22050);
    EXPECT_EQ(loaded->footstep.samples.size(), 7616u);
    EXPECT_EQ(loaded->blow.sampleRate, 44100);
    // The size is in bytes: 27456 bytes of 16-bit mono are 13728 samples, about 311 ms at 44100
    // Hz.
    EXPECT_EQ(loaded->blow.samples.size(), 27456u);
    EXPECT_EQ(loaded->blow.channels, 1);
    EXPECT_EQ(loaded->blow.bitsPerSample, 16);
}

TEST(AssetsLoad, CellsAreCutFromTheirPlaceAndAlphaIsPremultiplied)
{
    platform::Image sheetImage(sheet::width, sheet::height, platform::rgb(0, 0, 0, 0));
    // The first pixel of cell (8, 1) and the last of cell (18, 2): a cut wrong by a single pixel
    // would miss one of them.
    sheetImage.setPixel(96 * 8, 96 * 1, platform::rgb(200, 100, 50, 128));
    sheetImage.setPixel(96 * 18 + 95, 96 * 2 + 95, platform::rgb(255, 255, 255, 255));
    Files files;
    files.bytes[0] = platform::encodePng(sheetImage);
    std::string error;
    const std::optional<LoadedAssets> loaded = loadAssets(files.spans(), error);
    ASSERT_TRUE(loaded) << error;
    // Each colour is scaled by 128/255: 200 becomes 100, 100 becomes 50 and 50 becomes 25, while
    // alpha stays 128.
    EXPECT_EQ(loaded->artwork.cell(8, 1).pixel(0, 0), platform::rgb(100, 50, 25, 128));
    EXPECT_EQ(loaded->artwork.cell(18, 2).pixel(95, 95), platform::rgb(255, 255, 255, 255));
    EXPECT_EQ(loaded->artwork.cell(0, 0).pixel(0, 0), platform::rgb(0, 0, 0, 0));
}

TEST(AssetsLoad, WrongOrDamagedAssetsAreRefusedByName)
{
    struct Case {
        const char* what;
        DentoriaAsset asset;
        std::vector<std::uint8_t> bytes;
        const char* named;
    };
    const Files good;
    std::vector<std::uint8_t> cutPng = good.bytes[1];
    // The first half keeps the PNG signature, so the damage lies further in than the opening
    // bytes.
    cutPng.resize(cutPng.size() / 2);
    std::vector<std::uint8_t> cutWav = good.bytes[9];
    // A plain PCM WAV header takes 44 bytes, so 40 end before any sample.
    cutWav.resize(40);
    // The first case is a valid PNG, so its error must tell the measured and the expected size;
    // the others must name the asset's file.
    const Case cases[] = {
        {"a picture of the wrong size", DentoriaAsset::StretchedPicture,
         platform::encodePng(platform::Image(328, 274)), "l'image mesure 328 × 274 au lieu de 333 × 280"},
        {"a picture cut short", DentoriaAsset::NormalPicture, cutPng, assets::dentoriaAssetFileName(DentoriaAsset::NormalPicture)},
        {"a sound cut short", DentoriaAsset::BlowSound, cutWav, assets::dentoriaAssetFileName(DentoriaAsset::BlowSound)},
        {"nothing at all", DentoriaAsset::SpriteSheet, {}, assets::dentoriaAssetFileName(DentoriaAsset::SpriteSheet)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh good set each time, so the one replaced asset is the only reason to refuse.
        Files files;
        files.bytes[std::size_t(c.asset)] = c.bytes;
        std::string error;
        // An expectation that fails here still lets the remaining cases run.
        EXPECT_FALSE(loadAssets(files.spans(), error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

} // namespace
} // namespace dentoria
