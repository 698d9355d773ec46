// Small campaigns for the generator's tests: a regions layer drawn as rows of letters, one letter
// per region, and a reader of the few BMP fields the tests look at.
#pragma once

#include "campaign/campaign_data.h"
#include "platform/text_painter.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace generator::testing {

// Region colours by letter; any other character is sea.
inline campaign::Colour letterColour(char c) { return campaign::colourFromRgb(10 * (c - 'A' + 1), 200, 30); }
inline constexpr campaign::Colour seaColour = campaign::colourFromRgb(41, 140, 233);

// `rows` as the map is seen, top row first; layer row 0 is the bottom one.
inline platform::Image layerFromRows(const std::vector<std::string>& rows)
{
    const int height = int(rows.size());
    const int width = rows.empty() ? 0 : int(rows.front().size());
    platform::Image layer(width, height);
    for (int i = 0; i < height; ++i)
        for (int x = 0; x < width; ++x) {
            const char c = rows[std::size_t(i)][std::size_t(x)];
            layer.setPixel(x, height - 1 - i, campaign::pixelFromColour(c >= 'A' && c <= 'Z' ? letterColour(c) : seaColour));
        }
    return layer;
}

// One region per letter of `letters`, in that order, named after it.
inline campaign::CampaignData campaignOf(const std::vector<std::string>& rows, std::string_view letters)
{
    campaign::CampaignData data;
    data.layers[campaign::LayerIndex::Regions] = layerFromRows(rows);
    for (char c : letters) {
        campaign::Region r;
        r.name = std::string(1, c);
        r.colour = letterColour(c);
        data.regions.push_back(r);
    }
    return data;
}

struct Label {
    int left;
    int top;
    std::string text;
    platform::Pixel colour;
    bool operator==(const Label&) const = default;
};

class RecordingPainter : public platform::TextPainter {
public:
    void drawText(platform::Image&, int left, int top, std::string_view utf8, platform::Pixel colour) override
    {
        calls.push_back({left, top, std::string(utf8), colour});
    }
    std::vector<Label> calls;
};

inline std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return std::uint32_t(b.at(at)) | std::uint32_t(b.at(at + 1)) << 8 | std::uint32_t(b.at(at + 2)) << 16 |
           std::uint32_t(b.at(at + 3)) << 24;
}

// The colour at (x, y), y counted from the top as the picture is seen, of a 24-bit BMP file.
inline campaign::Colour bmpColourAt(const std::vector<std::uint8_t>& b, int x, int yFromTop)
{
    const int width = int(le32(b, 18));
    const int height = int(le32(b, 22));
    const std::size_t rowBytes = (std::size_t(width) * 3 + 3) / 4 * 4;
    const std::size_t at = le32(b, 10) + std::size_t(height - 1 - yFromTop) * rowBytes + std::size_t(x) * 3;
    return campaign::colourFromRgb(b.at(at + 2), b.at(at + 1), b.at(at));
}

} // namespace generator::testing
