// The map view on a large generated campaign (about 1000 × 1000 tiles, 199 regions): preparing
// the view images at zoom 1 and 16, and composing one frame, as medians and as ratios to copying
// the same number of pixels once.
#include "large_campaign.h"
#include "median.h"

#include "editor/map_view.h"
#include "platform/testing/temp_folder.h"

#include <cstdio>
#include <cstring>

namespace {

// One copy of `pixels` pixels, the least any preparation of that much picture can cost.
double copyMicroseconds(std::size_t pixels)
{
    std::vector<platform::Pixel> from(pixels, 1), to(pixels);
    return bench::medianMicroseconds(101, [&] {
        std::memcpy(to.data(), from.data(), pixels * sizeof(platform::Pixel));
        from[0] = to[pixels / 2] + 1; // keeps the copy from being optimised away
    });
}

std::size_t preparedPixels(const editor::MapView& view)
{
    std::size_t n = view.outline().pixels().size();
    for (int i = 0; i < campaign::layerCount; ++i)
        n += view.layerImage(campaign::LayerIndex(i)).pixels().size();
    return n;
}

} // namespace

int main()
{
    platform::testing::TempFolder dir("map_view_bench");
    campaign::CampaignData data;
    campaign::ResolvedFiles paths;
    if (!bench::loadLargeCampaign(dir.path(), data, paths))
        return 1;

    const platform::Image& regions = data.layers[campaign::LayerIndex::Regions];
    // The view on the first region's settlement, that region selected so that the outline is
    // made too.
    const campaign::Region& region = data.regions.front();
    editor::EditorState state;
    state.selectedColour = region.colour;
    auto centreOn = [&](int zoom) {
        state.zoomFactor = std::int8_t(zoom);
        state.viewOriginX = 2 * region.settlement.x - editor::viewSize / 2 / zoom;
        state.viewOriginY = 2 * editor::rowFromTop(region.settlement.y, regions.height()) - editor::viewSize / 2 / zoom;
    };
    std::printf("map %d × %d tiles, %zu regions\n", regions.width(), regions.height(), data.regions.size());

    editor::MapView view;
    for (int zoom : {1, 16}) {
        centreOn(zoom);
        const double refresh = bench::medianMicroseconds(51, [&] { view.refresh(data.layers, state); });
        const double copy = copyMicroseconds(preparedPixels(view));
        std::printf("refreshMapView, zoom %2d: %8.3f ms median of 51, %5.2f × one copy of its %zu pixels\n", zoom,
                    refresh / 1000, refresh / copy, preparedPixels(view));
    }

    editor::CursorPictures cursors;
    for (platform::Image& c : cursors) {
        c = platform::Image(32, 32);
        c.fillRect({0, 0, 12, 20}, platform::rgb(255, 255, 255));
    }
    platform::Image frame(editor::viewSize, editor::viewSize);
    const double copy = copyMicroseconds(std::size_t(editor::viewSize) * editor::viewSize);
    for (int zoom : {1, 2, 16}) {
        centreOn(zoom);
        view.refresh(data.layers, state);
        view.rebuildGrids(state);
        struct Kind {
            const char* name;
            bool overlays, grids;
            editor::ToolMode tool;
        };
        for (const Kind& k : {Kind{"main layer and cursor", false, false, editor::ToolMode::Pointer},
                              Kind{"everything shown", true, true, editor::ToolMode::Zoom}}) {
            state.overlays = {k.overlays, k.overlays, k.overlays, k.overlays};
            state.gridFlags = k.grids ? 3 : 0;
            state.toolMode = k.tool;
            state.mouseInMap = true;
            const double render =
                bench::medianMicroseconds(201, [&] { view.render(frame, state, cursors, {300, 200}); });
            std::printf("renderMapView, zoom %2d, %-22s %8.3f ms median of 201, %5.2f × one frame copy\n", zoom,
                        k.name, render / 1000, render / copy);
        }
    }
    return 0;
}
