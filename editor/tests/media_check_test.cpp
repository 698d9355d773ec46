// The media check: every missing or damaged cursor picture named in one message.
#include "editor/media_check.h"
#include "platform/testing/temp_folder.h"

#include "platform/png_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace editor {
namespace {

namespace fs = std::filesystem;

// Each test gets a new fixture with its own folder of six valid pictures, so a file that one test
// removes or damages is whole again in the next.
class Media : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = temp.path();
        fs::create_directories(dir / "media");
        platform::Image cursor(8, 8);
        cursor.setPixel(1, 1, platform::rgb(255, 255, 255));
        // A failed write is a fatal failure in SetUp, and GoogleTest then skips the test body.
        for (const char* name : {"arrow", "zoom", "brush", "color", "point", "sample"})
            ASSERT_TRUE(platform::writePngFile((dir / "media" / (std::string(name) + ".png")).string(), cursor));
    }
    platform::testing::TempFolder temp{"media_check"};
    std::string check() { return checkMediaFolder(dir.string()).fatalMessage; }
    fs::path dir;
};

TEST_F(Media, AllPresentLoadsSixPictures)
{
    const MediaCheck result = checkMediaFolder(dir.string());
    EXPECT_EQ(result.fatalMessage, "");
    for (const auto& cursor : result.cursors)
        EXPECT_EQ(cursor.width(), 8);
}

TEST_F(Media, NoFolderOrAFileInItsPlace)
{
    fs::remove_all(dir / "media");
    EXPECT_EQ(check(), "Le dossier 'media' est introuvable !");
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // check.
    std::ofstream(dir / "media") << "not a folder";
    EXPECT_EQ(check(), "Le dossier 'media' est introuvable !");
}

TEST_F(Media, EmptyAndMissingThenDamaged)
{
    std::ofstream(dir / "media" / "zoom.png", std::ios::trunc).close();
    fs::remove(dir / "media" / "sample.png");
    // An empty file is listed with the missing ones, not the damaged ones. The order is that of
    // the fixture's list, zoom before sample, not alphabetical.
    EXPECT_EQ(check(), "Les fichiers suivants sont introuvables :\r\nmedia\\zoom.png\r\nmedia\\sample.png");
    // The file starts with the PNG signature, so only reading further shows the damage.
    std::ofstream(dir / "media" / "brush.png", std::ios::trunc) << "\x89PNG\r\n\x1a\n broken";
    EXPECT_EQ(check(), "Les fichiers suivants sont introuvables :\r\nmedia\\zoom.png\r\nmedia\\sample.png"
                       "\r\n\r\nLes fichiers suivants sont corrompus :\r\nmedia\\brush.png");
    fs::remove(dir / "media" / "zoom.png");
    fs::create_directories(dir / "media" / "zoom.png"); // a folder in a picture's place
    // Only the name is required here; either list may hold it.
    EXPECT_NE(check().find("media\\zoom.png"), std::string::npos);
}

} // namespace
} // namespace editor
