// The map generator on a large generated campaign (about 1000 × 1000 tiles, 199 regions): all
// the pictures (one per religion and four more) painted and saved, as medians and as ratios to
// one plain pass writing the same number of pixels and to writing the same BMP bytes as the same
// files. Also the owner picture painted the simple way, a search of the region list and of the
// faction list for every pixel, to check the pictures are the same and to show what the index
// saves.
#include "large_campaign.h"
#include "median.h"

#include "generator/bmp_file.h"
#include "generator/generate_maps.h"
#include "generator/pictures.h"
#include "platform/file_io.h"
#include "platform/qt/qt_text_painter.h"

#include <QGuiApplication>

#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

platform::Image ownersTheSimpleWay(const campaign::CampaignData& data)
{
    const platform::Image& layer = data.layers[campaign::LayerIndex::Regions];
    const int w = layer.width(), h = layer.height();
    platform::Image picture(w + generator::legendWidth, h, generator::pictureBackground);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int ly = h - 1 - y;
            const platform::Pixel p = layer.pixel(x, ly);
            picture.setPixel(x, y, p | 0xFF000000u);
            const campaign::Colour c = campaign::colourFromPixel(p);
            const campaign::Region* region = nullptr;
            for (const campaign::Region& r : data.regions)
                if (r.colour == c) {
                    region = &r;
                    break;
                }
            if (!region || data.factions.empty())
                continue;
            const campaign::Faction* faction = &data.factions.back();
            for (const campaign::Faction& f : data.factions)
                if (f.name == region->ownerFaction) {
                    faction = &f;
                    break;
                }
            bool inner = x > 0 && ly > 0 && x < w - 1 && ly < h - 1;
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                inner = inner && campaign::colourFromPixel(layer.pixel(x + dx, ly + dy)) == c;
            picture.setPixel(x, y, campaign::pixelFromColour(inner ? faction->primaryColour : faction->secondaryColour) |
                                       0xFF000000u);
        }
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::keepFreedMemory();

    const std::optional<bench::LargeCampaign> mod = bench::LargeCampaign::make("generator_bench");
    if (!mod)
        return 1;
    campaign::CampaignData data;
    if (!mod->load(data))
        return 1;
    const platform::Image& layer = data.layers[campaign::LayerIndex::Regions];
    std::printf("map %d × %d tiles, %zu regions, %zu religions, %zu factions\n", layer.width(), layer.height(),
                data.regions.size(), data.religions.size(), data.factions.size());

    const platform::testing::TempFolder out("generator_bench");
    platform::QtTextPainter labels(platform::pixelFont("Arial", 8));
    const int runs = 11;
    const double all = bench::medianMicroseconds(runs, [&] {
        if (!generator::generateMaps(data, out.path(), &labels, nullptr).ok())
            std::fprintf(stderr, "a picture could not be written\n");
    });

    // What the run wrote, to write again plainly.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> written;
    std::size_t pixels = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out.path() / "maps"))
        if (entry.is_regular_file())
            if (auto bytes = platform::readWholeFile(entry.path().string())) {
                const std::uint32_t width = std::uint32_t((*bytes)[18]) | std::uint32_t((*bytes)[19]) << 8;
                const std::uint32_t height = std::uint32_t((*bytes)[22]) | std::uint32_t((*bytes)[23]) << 8;
                pixels += std::size_t(width) * height;
                written.emplace_back(entry.path().string() + ".plain", std::move(*bytes));
            }

    std::vector<platform::Pixel> buffer(pixels);
    const double pass = bench::medianMicroseconds(101, [&] {
        std::fill(buffer.begin(), buffer.end(), buffer[pixels / 2] + 1); // depends on the last pass: not optimised away
    });
    const double files = bench::medianMicroseconds(runs, [&] {
        for (const auto& [path, bytes] : written)
            platform::writeFileAtomically(path, bytes);
    });
    std::size_t bytes = 0;
    for (const auto& w : written)
        bytes += w.second.size();

    std::printf("all %zu pictures: %.1f ms (median of %d)\n", written.size(), all / 1000, runs);
    std::printf("one plain pass writing the same %zu pixels: %.2f ms, ratio %.1f\n", pixels, pass / 1000, all / pass);
    std::printf("the same %zu BMP bytes written atomically as the same files: %.1f ms, ratio %.2f\n", bytes, files / 1000,
                all / files);

    // The owner picture both ways: the same pixels, and the time of each.
    const generator::RegionMap map(layer, generator::RegionLookup(data.regions));
    const platform::Image fast =
        generator::paintPicture(layer, map, generator::factionPalette(data, generator::FactionOf::Owner), generator::legendWidth);
    if (!(fast == ownersTheSimpleWay(data))) {
        std::fprintf(stderr, "the owner picture differs from the simple way's\n");
        return 1;
    }
    const double indexed = bench::medianMicroseconds(runs, [&] {
        const generator::RegionMap m(layer, generator::RegionLookup(data.regions));
        generator::paintPicture(layer, m, generator::factionPalette(data, generator::FactionOf::Owner), generator::legendWidth);
    });
    const double simple = bench::medianMicroseconds(3, [&] { ownersTheSimpleWay(data); });
    std::printf("owner picture, index made and picture painted: %.1f ms; searching the lists per pixel: %.1f ms "
                "(ratio %.1f); same pixels\n",
                indexed / 1000, simple / 1000, simple / indexed);
    return 0;
}
