// The mouse protocol and the commands.
#include "session.h"

#include "texts.h"

namespace morpion {

namespace {
// Pointer events and commands change one Game and one GameState, and the screen image is
// recomposed from them when the picture would differ. A press records the start cell, moves drag
// the rubber band, and the release hands both cells to playLine. drawFrame then compares the
// result with the Picture it last drew from.
constexpr int lastScreenRow = screenPixels - 1; // below it lies the control strip
} // namespace

MorpionSession::MorpionSession(std::uint32_t now) : scoreText_(texts::firstScore) { startNewGame(now); }

void MorpionSession::startNewGame(std::uint32_t now)
{
    newGame(game_);
    state_ = GameState();
    // Resetting the state also wiped the tick, so the pulse is given the current time to count
    // from.
    state_.pulseTick = std::int32_t(now);
}

void MorpionSession::showScore() { scoreText_ = std::to_string(score(game_)); }

void MorpionSession::press(int px, int py)
{
    const GridPoint cell = cellAt(px, py);
    state_.dragStartX = cell.x;
    state_.dragStartY = cell.y;
    state_.dragPointerX = state_.dragPointerY = -1;
    dragging_ = true;
}

void MorpionSession::move(int px, int py)
{
    // Entering the control strip freezes the rubber band where it was.
    if (py > lastScreenRow)
        dragging_ = false;
    // Coming back from the strip does not resume the band, but the start cell is still held, so
    // the release can still play a line.
    if (dragging_) {
        state_.dragPointerX = px;
        state_.dragPointerY = py;
    }
}

void MorpionSession::release(int px, int py)
{
    dragging_ = false;
    state_.dragPointerX = state_.dragPointerY = -1;
    // The start cell decides here, not dragging_, so a frozen band still plays; -1 means no start
    // cell is held.
    if (state_.dragStartX != -1) {
        const GridPoint end = cellAt(px, py);
        if (playLine(game_, {state_.dragStartX, state_.dragStartY}, end))
            showScore();
    }
    state_.dragStartX = state_.dragStartY = -1;
}

void MorpionSession::newGameCommand(std::uint32_t now)
{
    startNewGame(now);
    showScore();
}

void MorpionSession::undoCommand()
{
    undoMove(game_);
    showScore();
}

void MorpionSession::redoCommand()
{
    redoMove(game_);
    showScore();
}

void MorpionSession::setShowHints(bool on) { state_.showHints = on; }

// The two display boxes also end a drag whose release the window never saw.
void MorpionSession::setShowNumbers(bool on)
{
    state_.showNumbers = on;
    dragging_ = false;
}

void MorpionSession::setCrossStyle(bool on)
{
    state_.crossStyle = on;
    dragging_ = false;
}

void MorpionSession::install(const GameState& state, const Game& game)
{
    game_ = game;
    state_ = state;
    dragging_ = false;
    showScore();
}

void MorpionSession::drawFrame(std::uint32_t now, platform::TextPainter* text)
{
    // The pulse advances before the comparison, so it keeps its time on turns that draw nothing.
    advancePulse(state_, now);
    const GameState shown = shownPart(state_);
    // Compared in place, so a turn at rest copies nothing.
    if (drawn_ && drawn_->text == text && drawn_->shown == shown && drawn_->game == game_)
        return;
    drawn_ = Picture{game_, shown, text};
    composeFrame(screen_, game_, state_, text);
    ++framesDrawn_;
}

std::string withSavedGameExtension(const std::string& name)
{
    const auto separator = name.find_last_of("\\/");
    const auto dot = name.rfind('.');
    // A dot in a folder name is no extension: "games.v2/first" has its dot at 5 and its separator
    // at 8, so it becomes "games.v2/first.hde".
    const bool hasDot = dot != std::string::npos && (separator == std::string::npos || dot > separator);
    if (hasDot && name.compare(dot + 1, std::string::npos, "hde") == 0)
        return name;
    return name + ".hde";
}

} // namespace morpion
