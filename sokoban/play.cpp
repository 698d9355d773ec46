// Frame drawing and the per-frame timers and keys.
#include "play.h"

#include "texts.h"

namespace sokoban {

using platform::Image;
using platform::KeySample;
namespace keycode = platform::keycode;

namespace {

bool elapsed(std::uint32_t now, std::uint32_t since, std::uint32_t limit)
{
    // Unsigned difference, so the test stays right across the tick counter's wrap.
    return std::uint32_t(now - since) > limit;
}

platform::Rect clipAt(int x) { return {x, 0, tileSize, tileSize}; }

} // namespace

PlaySession::PlaySession(SheetLoader loadSheet) : loadSheet_(std::move(loadSheet)) {}

WindowSize PlaySession::startLevel()
{
    display_.seconds = 0;
    const WindowSize size = loadLevel(game_, game_.levelNumber);
    levelTitle_ = texts::levelTitle(game_.levelNumber);
    title_ = levelTitle_;
    sheet_ = loadSheet_ ? loadSheet_() : Image();
    drawStaticLayer();
    display_.playerFrame = sheet::firstPlayerFrame;
    display_.stripX = sheet::stripFirstX;
    drawn_.reset();
    drawFrameIfChanged();
    return size;
}

WindowSize PlaySession::startNextLevel()
{
    game_.levelNumber = std::int8_t(nextLevel(game_.levelNumber));
    return startLevel();
}

void PlaySession::drawStaticLayer()
{
    const Board& board = game_.board;
    Image& layer = display_.background;
    layer = Image(board.columns() * tileSize, board.rows() * tileSize);
    for (int row = 0; row < board.rows(); ++row) {
        for (int column = 0; column < board.columns(); ++column) {
            const CellCode code = board.at(column, row);
            if (code <= 0)
                continue;
            // Boxes and decorations stand on floor, a box on a goal on its goal.
            const int x = code <= Goal ? (code - 1) * tileSize : code == BoxOnGoal ? sheet::goalX : sheet::floorX;
            blit(layer, column * tileSize, row * tileSize, sheet_, clipAt(x));
        }
    }
}

void PlaySession::advanceAnimations(std::uint32_t now)
{
    // The strip's timer is tested at the decoration cells, so a level without any never moves it;
    // all of a frame's cells then show the same clip, and the timer passes at most once a frame.
    const Board& board = game_.board;
    bool decorated = false;
    for (int row = 0; row < board.rows() && !decorated; ++row)
        for (int column = 0; column < board.columns() && !decorated; ++column)
            decorated = board.at(column, row) == Animated;
    if (decorated && elapsed(now, display_.lastStripTick, timing::stripMs)) {
        display_.lastStripTick = now;
        if (++display_.stripX > sheet::stripLastX)
            display_.stripX = sheet::stripFirstX;
    }
    if (elapsed(now, display_.lastPlayerFrameTick, timing::playerFrameMs)) {
        display_.lastPlayerFrameTick = now;
        if (++display_.playerFrame > sheet::lastPlayerFrame)
            display_.playerFrame = sheet::firstPlayerFrame;
    }
}

bool PlaySession::shows(const Picture& p) const
{
    // Compared in place, so a turn at rest copies nothing.
    return p.board == game_.board && p.playerColumn == game_.playerColumn && p.playerRow == game_.playerRow &&
           p.playerFrame == display_.playerFrame && p.stripX == display_.stripX;
}

// At rest most turns change nothing on screen; drawing is skipped then and the last frame stands,
// which is the very picture the turn would have drawn. Otherwise only the cells whose picture
// changed are drawn again: every layer draws a cell within the cell, so a cell drawn alone over the
// static layer comes out as the whole frame would draw it.
void PlaySession::drawFrameIfChanged()
{
    if (drawn_ && shows(*drawn_))
        return;
    changed_.clear();
    const Board& board = game_.board;
    if (!drawn_ || frame_.width() != display_.background.width() || frame_.height() != display_.background.height()) {
        frame_ = display_.background;
        for (int row = 0; row < board.rows(); ++row)
            for (int column = 0; column < board.columns(); ++column)
                drawMovingCell(column, row);
        drawPlayer();
        changed_.push_back({0, 0, frame_.width(), frame_.height()});
    } else {
        for (int row = 0; row < board.rows(); ++row) {
            for (int column = 0; column < board.columns(); ++column) {
                if (!cellChanged(*drawn_, column, row))
                    continue;
                redrawCell(column, row);
                const platform::Rect cell{column * tileSize, row * tileSize, tileSize, tileSize};
                // Neighbours along a row make one part.
                if (!changed_.empty() && changed_.back().y == cell.y && changed_.back().x + changed_.back().width == cell.x)
                    changed_.back().width += tileSize;
                else
                    changed_.push_back(cell);
            }
        }
    }
    drawn_ = Picture{board, game_.playerColumn, game_.playerRow, display_.playerFrame, display_.stripX};
    // Only a frame that changed counts as drawn anew.
    if (!changed_.empty())
        ++framesDrawn_;
}

bool PlaySession::cellChanged(const Picture& before, int column, int row) const
{
    const CellCode code = game_.board.at(column, row);
    if (code != before.board.at(column, row))
        return true;
    if (code == Animated && before.stripX != display_.stripX)
        return true;
    const bool playerNow = column == game_.playerColumn && row == game_.playerRow;
    const bool playerBefore = column == before.playerColumn && row == before.playerRow;
    return playerNow != playerBefore || (playerNow && before.playerFrame != display_.playerFrame);
}

void PlaySession::redrawCell(int column, int row)
{
    const int x = column * tileSize, y = row * tileSize;
    blit(frame_, x, y, display_.background, {x, y, tileSize, tileSize});
    drawMovingCell(column, row);
    if (column == game_.playerColumn && row == game_.playerRow)
        drawPlayer();
}

void PlaySession::drawMovingCell(int column, int row)
{
    const CellCode code = game_.board.at(column, row);
    if (code == Box || code == BoxOnGoal)
        blit(frame_, column * tileSize, row * tileSize, sheet_, clipAt((code - 1) * tileSize));
    else if (code == Animated)
        blitBlended(frame_, column * tileSize, row * tileSize, sheet_, clipAt(display_.stripX), sheet::stripIntensity,
                    platform::rgb(0, 0, 0));
}

void PlaySession::drawPlayer()
{
    blit(frame_, game_.playerColumn * tileSize, game_.playerRow * tileSize, sheet_,
         clipAt((display_.playerFrame - 1) * tileSize));
}

void PlaySession::setPlayTitle()
{
    title_ = texts::playTitle(game_.levelNumber, game_.moves, game_.pushes, display_.seconds);
}

FrameEnd PlaySession::runFrame(std::uint32_t now, platform::KeyStateTable& keys)
{
    advanceAnimations(now);
    drawFrameIfChanged();

    if (game_.moves != 0) {
        if (elapsed(now, display_.lastSecondTick, timing::secondMs)) {
            display_.lastSecondTick = now;
            ++display_.seconds;
            setPlayTitle();
        }
    } else {
        display_.seconds = 0;
        // Back at no moves (undone to the start), the level's own title returns.
        if (title_ != levelTitle_)
            title_ = levelTitle_;
    }

    if (isSolved(game_))
        return FrameEnd::Victory;

    // The keyboard is sampled only when the arrow gate is open; releases wait for that sample.
    if (!elapsed(now, display_.lastArrowTick, timing::arrowMs))
        return FrameEnd::Continue;
    const KeySample keysNow = keys.sample();
    static constexpr struct {
        int code, dx, dy;
    } arrows[] = {{keycode::Right, 1, 0}, {keycode::Left, -1, 0}, {keycode::Down, 0, 1}, {keycode::Up, 0, -1}};
    for (const auto& arrow : arrows) {
        if (!keysNow.down(arrow.code))
            continue;
        if (tryMove(game_, arrow.dx, arrow.dy))
            setPlayTitle();
        display_.lastArrowTick = now;
    }
    if (keysNow.released(keycode::Space) && undoLast(game_))
        setPlayTitle();
    if (keysNow.released(keycode::Return)) {
        startLevel();
        return FrameEnd::LevelStarted;
    }
    return FrameEnd::Continue;
}

} // namespace sokoban
