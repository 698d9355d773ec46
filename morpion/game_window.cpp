// The game window on Qt.
#include "game_window.h"

#include "saved_game.h"
#include "texts.h"

#include "platform/qt/drawing_screen.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/message_box.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>


namespace morpion {

namespace {

constexpr int turnMs = 20;
constexpr int numberPixels = 11; // Arial at size 8
constexpr int stripPixels = 11;  // the controls' own small font, so their texts fit their boxes

std::uint32_t ticks(const GameWindow::Clock& clock) { return clock ? clock() : platform::systemTick(); }

} // namespace

GameWindow::GameWindow(Options options)
    : options_(std::move(options)),
      session_(ticks(options_.clock)),
      numbers_(platform::pixelFont("Arial", numberPixels)),
      screen_(new platform::DrawingScreen(this))
{
    setWindowTitle(QString::fromUtf8(texts::firstTitle));
    setFixedSize(windowWidth, windowHeight);
    move(0, 0);
    // The screen only shows frames: its clicks and moves belong to the window, in its coordinates.
    screen_->setGeometry(0, 0, screenPixels, screenPixels);
    screen_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setMouseTracking(true);
    createControls();
    screen_->present(session_.screen());
    timer_.setInterval(turnMs);
    connect(&timer_, &QTimer::timeout, this, &GameWindow::turn);
    if (options_.runTimer)
        timer_.start();
}

void GameWindow::createControls()
{
    const QFont font = platform::pixelFont("Arial", stripPixels);
    auto place = [&](QWidget* w, int x, int y, int width, int height, const char* tip) {
        w->setGeometry(x, y, width, height);
        w->setFont(font);
        if (tip)
            w->setToolTip(QString::fromUtf8(tip));
        // Space and Return go to the focused control; the game itself has no keys.
        w->setFocusPolicy(Qt::NoFocus);
    };
    auto button = [&](int x, const char* text, const char* tip) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        place(b, x, 520, 55, 20, tip);
        return b;
    };
    auto checkBox = [&](int x, int width, const char* text, const char* tip) {
        auto* c = new QCheckBox(QString::fromUtf8(text), this);
        place(c, x, 520, width, 20, tip);
        // The boxes are narrow: keep the gap between the box and its text small.
        c->setStyleSheet(QStringLiteral("QCheckBox { spacing: 2px; }"));
        return c;
    };

    QPushButton* newGameButton = button(10, "Nouveau", "Nouvelle partie");
    QPushButton* undoButton = button(65, "Annuler", "Annule le dernier coup");
    QPushButton* redoButton = button(120, "Rejouer", "Rejoue le dernier coup annulé");
    connect(button(175, "Sauver", "Sauve la partie en cours"), &QPushButton::clicked, this, &GameWindow::save);
    connect(button(230, "Charger", "Charge une partie"), &QPushButton::clicked, this, &GameWindow::load);
    hints_ = checkBox(295, 50, "coups", "Voir les coups possibles");
    numbersBox_ = checkBox(350, 60, "numéros", "Voir les numéros");
    crosses_ = checkBox(420, 20, "", "rond ou croix");
    auto* label = new QLabel(QStringLiteral("Score"), this);
    place(label, 450, 523, 50, 20, nullptr);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    score_ = new QLineEdit(QString::fromUtf8(texts::firstScore), this);
    place(score_, 490, 520, 25, 20, nullptr);
    score_->setReadOnly(true);
    score_->setTextMargins(0, 0, 0, 0);

    connect(newGameButton, &QPushButton::clicked, this, [this] {
        session_.newGameCommand(ticks(options_.clock));
        syncCheckBoxes();
        showScore();
    });
    connect(undoButton, &QPushButton::clicked, this, [this] {
        session_.undoCommand();
        showScore();
    });
    connect(redoButton, &QPushButton::clicked, this, [this] {
        session_.redoCommand();
        showScore();
    });
    connect(hints_, &QCheckBox::toggled, this, [this](bool on) { session_.setShowHints(on); });
    connect(numbersBox_, &QCheckBox::toggled, this, [this](bool on) { session_.setShowNumbers(on); });
    connect(crosses_, &QCheckBox::toggled, this, [this](bool on) { session_.setCrossStyle(on); });
}

// The session keeps the field's text: "000" until the first move or command rewrites it.
void GameWindow::showScore() { score_->setText(QString::fromStdString(session_.scoreText())); }

void GameWindow::syncCheckBoxes()
{
    // Setting a box from the game must not run its command again.
    for (auto [box, on] : {std::pair{hints_, session_.state().showHints}, {numbersBox_, session_.state().showNumbers},
                           {crosses_, session_.state().crossStyle}}) {
        const QSignalBlocker quiet(box);
        box->setChecked(on != 0);
    }
}

QPoint GameWindow::clientPointer(const QPointF& position) const
{
    const QPoint p = position.toPoint();
    return rect().contains(p) ? p : QPoint(noPointer, noPointer);
}

void GameWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pointer_ = clientPointer(event->position());
    session_.press(pointer_.x(), pointer_.y());
}

void GameWindow::mouseMoveEvent(QMouseEvent* event)
{
    pointer_ = clientPointer(event->position());
    session_.move(pointer_.x(), pointer_.y());
}

void GameWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pointer_ = clientPointer(event->position());
    session_.release(pointer_.x(), pointer_.y());
    showScore();
}

void GameWindow::leaveEvent(QEvent*) { pointer_ = QPoint(noPointer, noPointer); }

void GameWindow::turn()
{
    session_.drawFrame(ticks(options_.clock), &numbers_);
    // The session counts what it draws: a count already shown means the picture has not changed.
    if (session_.framesDrawn() != shownFrame_) {
        shownFrame_ = session_.framesDrawn();
        screen_->present(session_.screen());
    }
    // The title is made again only for another cell: at rest a turn builds no text.
    const GridPoint cell = cellAt(pointer_.x(), pointer_.y());
    if (titleCell_ == cell)
        return;
    titleCell_ = cell;
    setWindowTitle(QString::fromStdString(texts::pointerTitle(cell.x, cell.y)));
}

namespace {
platform::FileDialogRequest gameFileDialog(platform::FileDialogRequest::Kind kind)
{
    return {kind, texts::fileDialogTitle, QDir::currentPath().toStdString(), texts::fileFilter, false};
}
void showError(QWidget* parent, const char* text)
{
    platform::showMessage(parent, {texts::errorTitle, text, platform::MessageIcon::Error});
}
} // namespace

void GameWindow::save()
{
    // Dialogs are modal: no turn may run under them.
    const QSignalBlocker pause(&timer_);
    const auto name = platform::chooseFile(this, gameFileDialog(platform::FileDialogRequest::Kind::Save));
    if (!name || !writeSavedGame(withSavedGameExtension(*name), session_.state(), session_.game()))
        showError(this, texts::saveFailed);
}

void GameWindow::load()
{
    const QSignalBlocker pause(&timer_);
    const auto name = platform::chooseFile(this, gameFileDialog(platform::FileDialogRequest::Kind::Open));
    // The file is read and checked whole before it replaces anything: a bad file leaves the game.
    const LoadResult loaded = name ? readSavedGame(*name) : LoadResult{};
    if (!loaded.saved) {
        showError(this, texts::loadFailed);
        return;
    }
    session_.install(loaded.saved->state, loaded.saved->game);
    syncCheckBoxes();
    showScore();
}

} // namespace morpion
