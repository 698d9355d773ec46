// Decoding of the embedded pictures and sounds at start-up.
#include "assets_load.h"

#include "platform/png_image.h"

namespace dentoria {
namespace {

using assets::DentoriaAsset;

// The size is matched exactly: a larger picture is refused just as a smaller one is.
struct Expected {
    DentoriaAsset asset;
    int width;
    int height;
};

// Decodes, checks the size, then premultiplies. `error` is written only on failure and starts with
// the asset's file name, so the caller can pass it on as it is.
std::optional<platform::Image> picture(const AssetBytes& bytes, Expected e, std::string& error)
{
    const char* name = assets::dentoriaAssetFileName(e.asset);
    platform::PngResult r = platform::decodePng(bytes[std::size_t(e.asset)]);
    if (!r.ok()) {
        error = std::string(name) + " : " + r.error;
        return std::nullopt;
    }
    if (r.image.width() != e.width || r.image.height() != e.height) {
        error = std::string(name) + " : l'image mesure " + std::to_string(r.image.width()) + " × " +
                std::to_string(r.image.height()) + " au lieu de " + std::to_string(e.width) + " × " +
                std::to_string(e.height);
        return std::nullopt;
    }
    // Once per picture only: a second pass would darken the translucent pixels again.
    premultiply(r.image);
    // A member is not moved implicitly on return; without the move the pixels would be copied.
    return std::move(r.image);
}

std::optional<WavSound> sound(const AssetBytes& bytes, DentoriaAsset asset, std::string& error)
{
    const WavResult r = decodeWav(bytes[std::size_t(asset)]);
    if (!r.ok()) {
        error = std::string(assets::dentoriaAssetFileName(asset)) + " : " + r.error;
        return std::nullopt;
    }
    return r.sound;
}

} // namespace

void premultiply(platform::Image& image)
{
    for (platform::Pixel& p : image.pixels()) {
        const int a = platform::alphaOf(p);
        if (a == 255)
            continue;
        // Rounded, so that a channel at full alpha scale stays exact.
        auto scale = [a](int c) { return (c * a + 127) / 255; };
        // For example, 201 at alpha 128 gives (25728 + 127) / 255 = 101, where plain truncation
        // would give 100. At alpha 0 every channel becomes 0.
        p = platform::rgb(scale(platform::redOf(p)), scale(platform::greenOf(p)), scale(platform::blueOf(p)), a);
    }
}

// Stops at the first asset that fails, so `error` names that one and the partly filled result is
// dropped.
std::optional<LoadedAssets> loadAssets(const AssetBytes& bytes, std::string& error)
{
    LoadedAssets loaded;
    const std::optional<platform::Image> sheetImage = picture(bytes, {DentoriaAsset::SpriteSheet, sheet::width, sheet::height}, error);
    if (!sheetImage)
        return std::nullopt;
    // The sheet is known to be 1824 × 288 here, which is 19 × 3 cells of 96.
    cutCells(loaded.artwork, *sheetImage);

    // In the order of the Picture enum, whose value Artwork::picture uses as the index; a swapped
    // row would show the wrong picture without any error.
    static constexpr Expected pictures[] = {
        {DentoriaAsset::NormalPicture, 328, 274},       {DentoriaAsset::StretchedPicture, 333, 280},
        {DentoriaAsset::MoreStretchedPicture, 338, 286}, {DentoriaAsset::DentedPicture, 328, 274},
        {DentoriaAsset::MoreDentedPicture, 328, 274},
    };
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        std::optional<platform::Image> img = picture(bytes, pictures[i], error);
        if (!img)
            return std::nullopt;
        loaded.artwork.pictures[i] = std::move(*img);
    }
    // In the order of the Bubble enum, for the same reason.
    static constexpr Expected bubbles[] = {{DentoriaAsset::SwearingBubble, 143, 88}, {DentoriaAsset::GivingUpBubble, 143, 88}};
    for (std::size_t i = 0; i < std::size(bubbles); ++i) {
        std::optional<platform::Image> img = picture(bytes, bubbles[i], error);
        if (!img)
            return std::nullopt;
        loaded.artwork.bubbles[i] = std::move(*img);
    }

    const std::optional<WavSound> footstep = sound(bytes, DentoriaAsset::FootstepSound, error);
    // Tried only once the footstep has decoded, so the footstep's error is not overwritten and
    // testing `blow` alone covers both sounds.
    const std::optional<WavSound> blow = footstep ? sound(bytes, DentoriaAsset::BlowSound, error) : std::nullopt;
    if (!blow)
        return std::nullopt;
    loaded.footstep = *footstep;
    loaded.blow = *blow;
    return loaded;
}

} // namespace dentoria
