// The game window on Qt.
#include "game_window.h"

#include "texts.h"

#include "platform/png_image.h"
#include "platform/qt/drawing_screen.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_keys.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>


namespace sokoban {

namespace {

constexpr int turnMs = 10;
constexpr const char* sheetFile = "planche.png";

// A sheet that is missing or damaged draws nothing: the game stays playable without pictures.
platform::Image readSheet() { return platform::decodePngFile(sheetFile).image; }

} // namespace

GameWindow::GameWindow(Options options)
    : options_(std::move(options)),
      session_(options_.loadSheet ? options_.loadSheet : PlaySession::SheetLoader(readSheet)),
      screen_(new platform::DrawingScreen(this))
{
    if (!options_.clock)
        options_.clock = platform::systemTick;
    setFocusPolicy(Qt::StrongFocus);
    new platform::KeyboardFeed(this, keys_);
    timer_.setInterval(turnMs);
    connect(&timer_, &QTimer::timeout, this, &GameWindow::turn);
}

void GameWindow::start()
{
    platform::showMessage(nullptr, {texts::startTitle, texts::startMessage});
    applyLevel(session_.startLevel());
    show();
    activateWindow();
    setFocus();
    if (options_.runTimer)
        timer_.start();
}

void GameWindow::applyLevel(WindowSize size)
{
    const QSize inner(size.width, size.height);
    setFixedSize(inner);
    screen_->setGeometry(0, 0, inner.width(), inner.height());
    if (const QScreen* display = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, inner, display->availableGeometry()));
    showFrame();
    showTitle();
}

void GameWindow::showFrame()
{
    // The session counts what it draws: a count already shown means the picture has not changed,
    // and the one after it changed only where the session drew again.
    const std::uint64_t drawn = session_.framesDrawn();
    if (drawn == shownFrame_)
        return;
    if (drawn == shownFrame_ + 1)
        screen_->present(session_.frame(), session_.changedRects());
    else
        screen_->present(session_.frame());
    shownFrame_ = drawn;
}

void GameWindow::showTitle()
{
    // Compared before any conversion: every turn asks, the title changes once a second at most.
    if (session_.title() == shownTitle_)
        return;
    shownTitle_ = session_.title();
    setWindowTitle(QString::fromStdString(shownTitle_));
}

void GameWindow::turn()
{
    const FrameEnd end = session_.runFrame(options_.clock(), keys_);
    showFrame();
    showTitle();
    if (end == FrameEnd::LevelStarted) {
        applyLevel(session_.windowSize());
    } else if (end == FrameEnd::Victory) {
        // The message is modal: no turn may run under it.
        const bool running = timer_.isActive();
        timer_.stop();
        platform::showMessage(this, {texts::victoryTitle, texts::victoryMessage(session_.game().boxCount)});
        applyLevel(session_.startNextLevel());
        if (running)
            timer_.start();
    }
}

} // namespace sokoban
