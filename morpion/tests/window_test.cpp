// The game window, offscreen: controls, title, a drag with mouse events, and saving and loading
// through the dialog and message hooks.
#include "morpion/game_window.h"
#include "platform/testing/temp_folder.h"
#include "morpion/saved_game.h"

#include "platform/file_io.h"
#include "platform/qt/drawing_screen.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/message_box.h"
#include "platform/qt/testing/message_log.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace morpion {
namespace {

namespace fs = std::filesystem;

// Drives a real GameWindow by sending it mouse events and clicking its buttons, then checks what
// can be seen from outside: title, score field, session, screen pixels, files and messages. The
// fixture stands in for the outside world: a clock the test sets by hand, a temporary folder, a
// message log, and a file dialog that records each request and replies with `answer`. Nothing runs
// by itself, so a test calls `turn()` before it looks at the title or the picture, while score and
// session are read straight after the input.
class MorpionWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = temp.path();
        platform::setFileDialogInterceptor([this](const platform::FileDialogRequest& r) {
            dialogs.push_back(r);
            return answer;
        });
    }
    // The interceptor captures `this`, so it has to be gone before the fixture is destroyed.
    void TearDown() override { platform::setFileDialogInterceptor(nullptr); }

    void mouse(QEvent::Type type, int x, int y)
    {
        // Qt reports the buttons still down after the event, so a release carries none; a move
        // carries the left button even when no press came before.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, QPointF(x, y), window.mapToGlobal(QPointF(x, y)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        // sendEvent delivers before it returns, which lets the event live on the stack and lets
        // callers check the result at once.
        QApplication::sendEvent(&window, &event);
    }
    void drag(GridPoint from, GridPoint to)
    {
        mouse(QEvent::MouseButtonPress, centreOf(from.x), centreOf(from.y));
        // One move straight to the end cell is enough; no frame is turned between the three
        // events.
        mouse(QEvent::MouseMove, centreOf(to.x), centreOf(to.y));
        mouse(QEvent::MouseButtonRelease, centreOf(to.x), centreOf(to.y));
    }
    // Returns the first button whose label matches exactly, or null; most callers use the result
    // unchecked, so a renamed label crashes the test rather than failing it neatly.
    QAbstractButton* control(const QString& text) const
    {
        for (auto* b : window.findChildren<QAbstractButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }
    QCheckBox* crossBox() const { return qobject_cast<QCheckBox*>(control(QString())); }
    QString score() const { return window.findChild<QLineEdit*>()->text(); }

    platform::testing::TempFolder temp{"morpion_window"};
    fs::path dir;
    platform::testing::MessageLog log;
    // Bound to the log's own vector, so `log` must stay declared above it.
    std::vector<std::string>& messages = log.messages;
    std::vector<platform::FileDialogRequest> dialogs;
    // Empty stands for a cancelled dialog; a path stands for the file chosen.
    std::optional<std::string> answer;
    std::uint32_t clock = 1000;
    // Declared last, so it is destroyed first, while the clock its callback reads still exists.
    GameWindow window{{[this] { return clock; }, false}};
};

TEST_F(MorpionWindow, ControlsSitWhereTheyBelong)
{
    EXPECT_EQ(window.size(), QSize(520, 540));
    // Equal limits mean that the player cannot resize the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    struct Expected {
        const char* text;
        QRect where;
        const char* tip;
    };
    const Expected controls[] = {
        {"Nouveau", {10, 520, 55, 20}, "Nouvelle partie"},
        {"Annuler", {65, 520, 55, 20}, "Annule le dernier coup"},
        {"Rejouer", {120, 520, 55, 20}, "Rejoue le dernier coup annulé"},
        {"Sauver", {175, 520, 55, 20}, "Sauve la partie en cours"},
        {"Charger", {230, 520, 55, 20}, "Charge une partie"},
        {"coups", {295, 520, 50, 20}, "Voir les coups possibles"},
        {"numéros", {350, 520, 60, 20}, "Voir les numéros"},
        {"", {420, 520, 20, 20}, "rond ou croix"},
    };
    for (const Expected& c : controls) {
        SCOPED_TRACE(c.text);
        QAbstractButton* b = control(QString::fromUtf8(c.text));
        // Stops the test here, since the next lines dereference the pointer.
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->geometry(), c.where);
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.tip));
    }
    EXPECT_EQ(window.findChild<QLabel*>()->geometry(), QRect(450, 523, 50, 20));
    EXPECT_EQ(window.findChild<QLineEdit*>()->geometry(), QRect(490, 520, 25, 20));
    EXPECT_TRUE(window.findChild<QLineEdit*>()->isReadOnly());
    // Three zeros appear only before play: later scores are unpadded, such as "1", and a new game
    // shows "0".
    EXPECT_EQ(score(), "000");
}

TEST_F(MorpionWindow, TitleFollowsThePointerFromTheFirstFrame)
{
    EXPECT_EQ(window.windowTitle(), "Morpion Version 1.0");
    window.turn();
    EXPECT_EQ(window.windowTitle(), "Morpion solitaire V1.0 (0 / 0)");
    // Cells are 20 pixels wide: 243 / 20 gives column 12, and 159, the last pixel of its row,
    // still gives row 7.
    mouse(QEvent::MouseMove, 12 * 20 + 3, 7 * 20 + 19);
    window.turn();
    EXPECT_EQ(window.windowTitle(), "Morpion solitaire V1.0 (12 / 7)");
    mouse(QEvent::MouseMove, 100, 535); // over the strip: row 26
    window.turn();
    EXPECT_EQ(window.windowTitle(), "Morpion solitaire V1.0 (5 / 26)");
}

TEST_F(MorpionWindow, AtRestNoFrameReachesTheScreen)
{
    // The first turn may draw, so the count is taken after it.
    window.turn();
    const std::uint64_t taken = window.screen().framesTaken();
    for (int i = 0; i < 50; ++i) {
        clock += 20;
        window.turn();
    }
    mouse(QEvent::MouseMove, 250, 150); // the title follows, the picture stays
    window.turn();
    EXPECT_EQ(window.windowTitle(), "Morpion solitaire V1.0 (12 / 7)");
    EXPECT_EQ(window.screen().framesTaken(), taken);
    mouse(QEvent::MouseButtonPress, 250, 150); // the drag marker pulses: a frame every turn
    window.turn();
    // The clock stands still between these two turns, yet each must add a frame.
    window.turn();
    EXPECT_EQ(window.screen().framesTaken(), taken + 2);
}

TEST_F(MorpionWindow, DragWithTheMousePlaysAndTheFrameShowsIt)
{
    drag({7, 11}, {11, 11});
    // A five-point line records just the one point it adds.
    EXPECT_EQ(window.session().game().points, (std::vector<GridPoint>{{7, 11}}));
    EXPECT_EQ(score(), "1");
    crossBox()->click();
    window.turn();
    const QImage& shown = window.screen().shown();
    // x = 200 is the border between columns 9 and 10, so blue here comes from the line and not
    // from a point.
    EXPECT_EQ(shown.pixel(200, 230), qRgb(0, 0, 255));     // the line, between two cells
    EXPECT_EQ(shown.pixel(154, 234), qRgb(0, 0, 0));       // the new point as a cross
    control("coups")->click();
    window.turn();
    EXPECT_EQ(window.screen().shown().pixel(centreOf(7) + 4, centreOf(14)), qRgb(0, 255, 0)); // a hint
    control("Nouveau")->click();
    EXPECT_EQ(score(), "0");
    EXPECT_FALSE(crossBox()->isChecked());
}

TEST_F(MorpionWindow, SaveAndLoadThroughTheDialogs)
{
    drag({7, 11}, {11, 11});
    drag({10, 8}, {14, 8});
    drag({11, 7}, {11, 11});
    control("Annuler")->click();
    control("numéros")->click();
    // Given without an extension; the file is expected as partie.hde.
    answer = (dir / "partie").string();
    control("Sauver")->click();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, platform::FileDialogRequest::Kind::Save);
    EXPECT_EQ(dialogs[0].title, "Choisissez un fichier à sauvegarder");
    EXPECT_EQ(dialogs[0].filter, "Jeu (*.hde)|*.hde;|Tous les fichiers (*.*)|*.*");
    EXPECT_FALSE(dialogs[0].confirmOverwrite);
    EXPECT_EQ(fs::file_size(dir / "partie.hde"), 3044u);
    EXPECT_TRUE(messages.empty());

    // A copy, because the next click replaces the session's game.
    const Game saved = window.session().game();
    control("Nouveau")->click();
    answer = (dir / "partie.hde").string();
    control("Charger")->click();
    EXPECT_EQ(window.session().game(), saved);
    EXPECT_TRUE(control("numéros")->isChecked());
    EXPECT_EQ(score(), "2");
    // The undone third move must survive the file, so redo brings back its point (11, 7).
    control("Rejouer")->click();
    EXPECT_EQ(window.session().game().points.back(), (GridPoint{11, 7}));
}

TEST_F(MorpionWindow, CancelledOrBadFilesLeaveTheGame)
{
    drag({7, 11}, {11, 11});
    const Game before = window.session().game();
    answer.reset();
    control("Sauver")->click();
    control("Charger")->click();
    std::vector<std::uint8_t> damaged(100, 7);
    ASSERT_TRUE(platform::writeFileAtomically((dir / "bad.hde").string(), damaged));
    answer = (dir / "bad.hde").string();
    control("Charger")->click();
    // The folder "missing" is never created, so the save has nowhere to go.
    answer = (dir / "missing" / "x.hde").string();
    control("Sauver")->click();
    // One message per attempt, in click order; cancelling reports the same error as a real
    // failure.
    EXPECT_EQ(messages, (std::vector<std::string>{"Erreur: la sauvegarde n'a pas pu s'effectuer",
                                                  "Erreur: le chargement n'a pas pu s'effectuer",
                                                  "Erreur: le chargement n'a pas pu s'effectuer",
                                                  "Erreur: la sauvegarde n'a pas pu s'effectuer"}));
    EXPECT_EQ(window.session().game(), before);
    EXPECT_EQ(score(), "1");
}

} // namespace
} // namespace morpion
