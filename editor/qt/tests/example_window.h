// The main window on the example campaign, written to a folder of the test's own, loaded, shown
// and active: the fixture of the window tests that drive the editor with real mouse and key
// events. The mouse buttons go in through the window system's door, as a real mouse's do, so
// that what the application knows of the buttons follows them.
#pragma once

#include "editor/qt/main_window.h"
#include "editor/qt/startup.h"

#include "assets/example_mod.h"
#include "campaign/game_files.h"
#include "platform/qt/drawing_screen.h"
#include "platform/qt/testing/message_log.h"
#include "platform/testing/temp_folder.h"

#include <QCursor>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace editor::fixture {

class ExampleWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string failed;
        ASSERT_TRUE(assets::writeExampleMod(mod, assets::ModSize::Small, failed)) << failed;
        campaign::CampaignData& data = session.campaignToLoad();
        data.modFolder = mod.string();
        const campaign::GameFilesCheck files = campaign::checkGameFiles(data.modFolder);
        ASSERT_TRUE(files.ok()) << files.missing;
        loadCampaign(window, data, files.paths);
        session.setFiles(files.paths);
        session.refreshMapView();
        session.rebuildGrids();
        ASSERT_TRUE(log.messages.empty()) << log.last();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QPushButton* button(QWidget* in, const char* text)
    {
        for (QPushButton* b : in->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(text))
                return b;
        ADD_FAILURE() << "no button " << text;
        return nullptr;
    }
    // The pointer over the map view's pixel `at`, with the move the window system reports, then
    // one turn of the loop.
    void pointAt(QPoint at)
    {
        QCursor::setPos(window.mapView()->mapToGlobal(at));
        QTest::mouseMove(window.windowHandle(), inWindow(at));
        window.turn();
    }
    // The left button pressed, or let go, with the pointer over the map view's pixel `at`.
    void press(QPoint at) { QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, inWindow(at)); }
    void release(QPoint at) { QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, inWindow(at)); }
    QPoint inWindow(QPoint inView) const { return window.mapView()->mapTo(&window, inView); }
    // Where the view shows eleven tiles of one region side by side, the first at the point given:
    // at zoom 2 from the origin, tile (x, y) lies under view pixel (4x + 2, 4 (height - 1 - y) + 2).
    QPoint landInView() const
    {
        const platform::Image& regions = layers()[campaign::LayerIndex::Regions];
        for (int row = 0; row < 120; ++row)
            for (int x = 0; x + 10 < 120; ++x) {
                const int y = regions.height() - 1 - row;
                const campaign::Colour c = layers().colourAt(campaign::LayerIndex::Regions, x, y);
                bool run = !campaign::isReservedRegionColour(c);
                for (int i = 1; i <= 10 && run; ++i)
                    run = layers().colourAt(campaign::LayerIndex::Regions, x + i, y) == c;
                if (run)
                    return {4 * x + 2, 4 * row + 2};
            }
        ADD_FAILURE() << "no land in the view";
        return {};
    }
    // The regions tile under the view's pixel `at`, at zoom 2 from the origin.
    campaign::Colour tileUnder(QPoint at) const
    {
        const int height = layers()[campaign::LayerIndex::Regions].height();
        return layers().colourAt(campaign::LayerIndex::Regions, at.x() / 4, height - 1 - at.y() / 4);
    }
    void keys(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&window, Qt::Key(key), modifiers);
    }
    const campaign::MapLayers& layers() const { return session.data().layers; }

    platform::testing::TempFolder folder{"example_window"};
    const std::filesystem::path mod = folder / "mod";
    platform::testing::MessageLog log;
    int quits = 0;
    std::vector<QString> started;
    EditorSession session;
    MainWindow window{session, {[this] { ++quits; }, [this](const QString& p) {
                                  started.push_back(p);
                                  return true;
                              }}};
};

} // namespace editor::fixture
