// The desktop toy's assets by name: each drawn or synthesised, then encoded as its file bytes.
#include "dentoria_art.h"

#include "dentoria_sounds.h"
#include "dentoria_window.h"
#include "dentoria_workman.h"
#include "platform/png_image.h"

namespace assets {

namespace {

namespace window = dentoria_window;

// Reached through the default branch of dentoriaAsset, which has already returned for the two
// sounds. Each call draws the picture afresh, as nothing is kept between calls.
platform::Image picture(DentoriaAsset which)
{
    // There is no default here, so a compiler that warns about unhandled enumerators can point out
    // a new asset that has no picture yet.
    switch (which) {
    case DentoriaAsset::SpriteSheet: return dentoria_workman::makeSpriteSheet();
    case DentoriaAsset::NormalPicture: return window::normalPicture();
    case DentoriaAsset::StretchedPicture: return window::stretchedPicture(window::stretchedWidth, window::stretchedHeight);
    case DentoriaAsset::MoreStretchedPicture:
        return window::stretchedPicture(window::moreStretchedWidth, window::moreStretchedHeight);
    case DentoriaAsset::DentedPicture: return window::dentedPicture(window::dentDepth);
    case DentoriaAsset::MoreDentedPicture: return window::dentedPicture(window::moreDentDepth);
    case DentoriaAsset::SwearingBubble: return window::swearingBubble();
    case DentoriaAsset::GivingUpBubble: return window::givingUpBubble();
    case DentoriaAsset::FootstepSound:
    case DentoriaAsset::BlowSound: break;
    }
    // The sounds and values outside the enum end up here with an empty image.
    return {};
}

} // namespace

std::vector<std::uint8_t> dentoriaAsset(DentoriaAsset which)
{
    // Sounds come back as finished WAV bytes, while the rest is drawn and PNG-encoded. A new sound
    // needs its own case, or the default would hand its empty picture to the encoder.
    switch (which) {
    case DentoriaAsset::FootstepSound: return dentoria_sounds::footstepWav();
    case DentoriaAsset::BlowSound: return dentoria_sounds::blowWav();
    default: return platform::encodePng(picture(which));
    }
}

// The names are string literals, so the pointer stays valid for the whole run and must not be
// freed.
const char* dentoriaAssetFileName(DentoriaAsset which)
{
    switch (which) {
    case DentoriaAsset::SpriteSheet: return "sprite_sheet.png";
    case DentoriaAsset::NormalPicture: return "normal_picture.png";
    case DentoriaAsset::StretchedPicture: return "stretched_picture.png";
    case DentoriaAsset::MoreStretchedPicture: return "more_stretched_picture.png";
    case DentoriaAsset::DentedPicture: return "dented_picture.png";
    case DentoriaAsset::MoreDentedPicture: return "more_dented_picture.png";
    case DentoriaAsset::SwearingBubble: return "swearing_bubble.png";
    case DentoriaAsset::GivingUpBubble: return "giving_up_bubble.png";
    case DentoriaAsset::FootstepSound: return "footstep.wav";
    case DentoriaAsset::BlowSound: return "blow.wav";
    }
    // A value cast from outside the enumerators, such as dentoriaAssetCount, still gets a valid
    // pointer, not null.
    return "";
}

} // namespace assets
