// The session's frames, composed only when what they show changed, and the map view's mouse
// rules: where it takes and gives back the mouse, what a pointer click selects.
#include "editor/editor_session.h"
#include "editor/map_mouse.h"

#include "two_regions.h"

#include "campaign/colour.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

using campaign::colourFromRgb;
using namespace fixture;

TEST(MapMouse, TheViewTakesTheMouseInsideAndGivesItBackAtTheEdge)
{
    // Client-area positions: the view spans 10..521, it takes the mouse from 11 on.
    EXPECT_FALSE(capturesMouseAt({10, 200}));
    EXPECT_TRUE(capturesMouseAt({11, 11}));
    EXPECT_TRUE(capturesMouseAt({521, 521}));
    EXPECT_FALSE(capturesMouseAt({200, 522}));
    EXPECT_EQ(viewMouseAt({11, 300}), (Point{1, 290}));
    // View positions: the band of one pixel round the view and anything beyond gives it back.
    EXPECT_TRUE(releasesMouseAt({0, 100}));
    EXPECT_FALSE(releasesMouseAt({1, 1}));
    EXPECT_FALSE(releasesMouseAt({510, 510}));
    EXPECT_TRUE(releasesMouseAt({100, 511}));
    EXPECT_TRUE(releasesMouseAt({-40, 100}));
}

TEST(MapMouse, APointerClickSelectsTheRegionUnderItOrDeselectsTheSelectedOne)
{
    const campaign::CampaignData data = twoRegions();
    struct Case {
        const char* what;
        int tileX, tileY;
        std::int32_t selected;
        RegionClick::Kind kind;
        const char* region;
    };
    const Case cases[] = {
        {"another region", 0, 3, south, RegionClick::Kind::Select, "North"},
        {"nothing selected yet", 1, 0, -1, RegionClick::Kind::Select, "South"},
        {"the selected region again", 1, 3, north, RegionClick::Kind::Deselect, nullptr},
        {"the sea", 2, 0, north, RegionClick::Kind::Nothing, nullptr},
        {"a city marker", 3, 0, -1, RegionClick::Kind::Nothing, nullptr},
        {"a colour of no region", 0, 1, north, RegionClick::Kind::Nothing, nullptr},
        {"off the map", 4, 0, north, RegionClick::Kind::Nothing, nullptr},
        {"below the map", 0, -1, -1, RegionClick::Kind::Nothing, nullptr},
    };
    for (const Case& c : cases) {
        EditorState state;
        state.hoverTileX = c.tileX;
        state.hoverTileY = c.tileY;
        state.selectedColour = c.selected;
        const RegionClick click = regionClickAt(data, state);
        EXPECT_EQ(click.kind, c.kind) << c.what;
        if (c.region) {
            ASSERT_NE(click.region, nullptr) << c.what;
            EXPECT_EQ(click.region->name, c.region) << c.what;
        }
    }
}

TEST(SessionFrames, AFrameIsComposedAndShownOnlyWhenWhatItShowsChanged)
{
    EditorSession session;
    session.setCampaign(twoRegions());
    CursorPictures cursors;
    for (platform::Image& cursor : cursors) {
        cursor = platform::Image(4, 4);
        cursor.setPixel(1, 1, platform::rgb(255, 255, 255));
    }
    session.setCursors(cursors);
    session.refreshMapView();
    session.rebuildGrids();

    const platform::Image* first = session.frameToPresent({100, 100});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), viewSize);
    // At rest: nothing composed, nothing shown.
    const std::uint64_t composed = session.framesComposed();
    for (int turn = 0; turn < 5; ++turn)
        EXPECT_EQ(session.frameToPresent({100, 100}), nullptr);
    EXPECT_EQ(session.framesComposed(), composed);
    // The mouse moves no cursor while the view does not hold it.
    EXPECT_EQ(session.frameToPresent({300, 40}), nullptr);
    EXPECT_EQ(session.framesComposed(), composed);

    session.state.mouseInMap = true;
    const platform::Image* withCursor = session.frameToPresent({300, 40});
    ASSERT_NE(withCursor, nullptr);
    EXPECT_EQ(withCursor->pixel(301, 41) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_NE(session.frameToPresent({301, 40}), nullptr);

    // Preparing the view again with nothing changed composes a frame but shows nothing new.
    session.refreshMapView();
    EXPECT_EQ(session.frameToPresent({301, 40}), nullptr);
    EXPECT_EQ(session.framesComposed(), composed + 3);

    session.state.backgroundColour = colourFromRgb(1, 2, 3);
    const platform::Image* recoloured = session.frameToPresent({301, 40});
    ASSERT_NE(recoloured, nullptr);
    EXPECT_EQ(recoloured->pixel(511, 511) & 0xFFFFFFu, 0x010203u);
}

} // namespace
} // namespace editor
