// The Qt side: message interception, line breaks for display, frames on screen, key feeding, the
// display check before Qt starts.
#include "platform/qt/display_check.h"
#include "platform/qt/drawing_screen.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/french.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/text.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>

#include <vector>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

namespace platform {
namespace {

// Drives the Qt layer from outside: requests, frames and synthetic key events go in, and the tests
// read back what the widgets, the key table or the returned text show. ShownScreen puts a
// DrawingScreen in a visible window, letPaint runs the event loop, and PaintedRegions records what
// was repainted. The message interceptor and the environment variables belong to the whole
// process, so the tests that change them put them back.
TEST(QtText, EveryLineBreakBecomesOneNewline)
{
    // "\r\n" has to be taken as a pair: replacing each character by itself would leave an empty
    // line between b and c.
    EXPECT_EQ(displayText("a\rb\r\nc\nd"), QString("a\nb\nc\nd"));
    EXPECT_EQ(displayText("rangées"), QString::fromUtf8("rangées"));
}

TEST(QtMessages, InterceptorAnswersInsteadOfTheScreen)
{
    std::vector<MessageRequest> seen;
    setMessageInterceptor([&](const MessageRequest& r) {
        seen.push_back(r);
        return MessageAnswer::No;
    });
    EXPECT_EQ(showMessage(nullptr, {"Erreur", "texte", MessageIcon::Error, MessageButtons::YesNo}), MessageAnswer::No);
    // Removed before the ASSERT below, which leaves the test when it fails: the interceptor refers
    // to the local vector and must not outlive it.
    setMessageInterceptor(nullptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Erreur");
    EXPECT_EQ(seen[0].text, "texte");
}

TEST(QtScreen, PresentShowsTheFramePixelForPixel)
{
    DrawingScreen screen;
    Image frame(3, 2, rgb(1, 2, 3));
    frame.setPixel(2, 1, rgb(200, 100, 50));
    screen.present(frame);
    ASSERT_EQ(screen.shown().size(), QSize(3, 2));
    // The last column of the last row, so swapped axes or rows in the wrong order would show.
    EXPECT_EQ(screen.shown().pixel(2, 1), qRgb(200, 100, 50));
    EXPECT_EQ(screen.shown().pixel(0, 0), qRgb(1, 2, 3));
}

TEST(QtFrench, TheStandardDialogsSpeakFrench)
{
    ASSERT_TRUE(installFrenchTranslation(*QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QString::fromUtf8("Voir dans :"));
    // translate() gives the source text back when it finds no translation, so any difference
    // proves that one was found.
    EXPECT_NE(QCoreApplication::translate("QColorDialog", "Select Color"), QStringLiteral("Select Color"));
}

TEST(QtFileDialog, FilterNamesShowAsWrittenAndStarDotStarIsEveryFile)
{
    // Names and patterns alternate between the bars. The semicolon left at the end of the first
    // pattern must not add an empty one, and "*.*" has to become "*", since read literally it asks
    // for a dot in the file name.
    const char* filter = "Jeu (*.hde)|*.hde;|Bibliothèque|*.sqlite;*.db|Tous les fichiers (*.*)|*.*";
    EXPECT_EQ(qtNameFilters(filter),
              (QStringList{"Jeu (*.hde) (*.hde)", QString::fromUtf8("Bibliothèque (*.sqlite *.db)"),
                           "Tous les fichiers (*.*) (*)"}));
    QFileDialog dialog;
    // Only Qt's own dialog has the child widgets looked up below; a native one would leave nothing
    // to find.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    setNameFilters(dialog, filter);
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->count(), 3);
    EXPECT_EQ(types->itemText(0), "Jeu (*.hde)");
    EXPECT_EQ(types->itemText(1), QString::fromUtf8("Bibliothèque"));
    EXPECT_EQ(types->itemText(2), "Tous les fichiers (*.*)");
    // What the dialog lists is what the hidden patterns say.
    auto* files = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->nameFilters(), QStringList{"*.hde"});
    // Changing the index from code does not emit activated(), which Qt keeps for the user's
    // choice, so the signal is sent by hand.
    types->setCurrentIndex(2);
    emit types->activated(2); // as a click on the entry does
    EXPECT_EQ(files->nameFilters(), QStringList{"*"});
}

TEST(QtScreen, OnlyAChangedFrameIsTakenAndOnlyItsChangesAreCopied)
{
    DrawingScreen screen;
    Image frame(6, 4, rgb(1, 2, 3));
    EXPECT_TRUE(screen.present(frame));
    EXPECT_FALSE(screen.present(frame)); // the same picture again reaches nothing
    EXPECT_EQ(screen.framesTaken(), 1u);
    // Changes on two rows at different columns: every pixel must end up as the frame has it.
    frame.setPixel(4, 1, rgb(9, 9, 9));
    // Row 3 changes at columns 1 and 2, row 1 at column 4: a copy that used one row's columns for
    // both would leave old pixels behind.
    frame.setPixel(1, 3, rgb(8, 8, 8));
    frame.setPixel(2, 3, rgb(7, 7, 7));
    EXPECT_TRUE(screen.present(frame));
    EXPECT_EQ(screen.framesTaken(), 2u);
    // The alpha of the expected pixel is forced to 255: the colours must match and the shown
    // picture must be opaque.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(screen.shown().pixel(x, y), frame.pixel(x, y) | 0xFF000000u) << x << "," << y;
    EXPECT_TRUE(screen.present(Image(2, 2))); // a new size is always taken
    EXPECT_EQ(screen.shown().size(), QSize(2, 2));
}

// The regions a widget is asked to paint.
class PaintedRegions : public QObject {
public:
    explicit PaintedRegions(QWidget* watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        // False lets the event go on to the widget, which still paints; true would swallow it.
        return false;
    }
    // One entry for each paint event, so the size counts repaints and an entry tells where.
    std::vector<QRegion> regions;
};

// Handling one event can post another, as an update leads to a paint, so the queue is run several
// times before anything is checked.
void letPaint()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// A screen filling a window of its own, shown with a first frame painted; then what it paints.
struct ShownScreen {
    static DrawingScreen* showFirst(QWidget& window, const Image& first)
    {
        auto* screen = new DrawingScreen(&window);
        screen->setGeometry(0, 0, first.width(), first.height());
        window.resize(first.width(), first.height());
        window.show();
        screen->present(first);
        // The first paint happens here, before PaintedRegions is attached, so the recorded regions
        // start with what the test itself causes.
        letPaint();
        return screen;
    }
    explicit ShownScreen(const Image& first) : screen(showFirst(window, first)), painted(screen) {}

    // The order of these members matters. The window must exist before showFirst() uses it, and
    // the screen before painted watches it. On the way out painted goes first, then the window
    // deletes the screen, its child.
    QWidget window;
    DrawingScreen* screen;
    PaintedRegions painted;
};

TEST(QtScreen, GivenPartsAreComparedCopiedAndRepaintedEachByItself)
{
    Image frame(64, 48, rgb(1, 2, 3));
    ShownScreen shown(frame);
    DrawingScreen* screen = shown.screen;

    // Two corners far apart: each repainted, not the box around both.
    frame.fillRect({2, 3, 5, 4}, rgb(9, 9, 9));
    frame.fillRect({56, 40, 8, 8}, rgb(7, 7, 7));
    // The first part holds a smaller change, the second is changed all over, and the third has no
    // change at all.
    const Rect parts[] = {{0, 0, 8, 8}, {56, 40, 8, 8}, {30, 20, 8, 8}};
    EXPECT_TRUE(screen->present(frame, parts));
    letPaint();
    // Qt gathers the updates asked for before the event loop runs into one paint event, whose
    // region can still be made of separate rectangles.
    ASSERT_EQ(shown.painted.regions.size(), 1u);
    // 5 × 4 and 8 × 8 make 84 pixels; the box around both would be 62 × 45, or 2790. The first
    // part is also narrowed from 8 × 8 to the 5 × 4 that differ.
    EXPECT_EQ(shown.painted.regions[0], QRegion(2, 3, 5, 4) + QRegion(56, 40, 8, 8)) << "only the pixels that changed";
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(screen->shown().pixel(x, y), frame.pixel(x, y) | 0xFF000000u) << x << "," << y;

    // Parts in which nothing changed reach nothing; a change outside the parts is not looked at.
    frame.setPixel(20, 20, rgb(5, 5, 5));
    // The pixel at (20, 20) lies outside all three parts, the nearest starting at x = 30. The
    // screen keeps the old colour, so a caller must name every area it changed.
    EXPECT_FALSE(screen->present(frame, parts));
    EXPECT_EQ(screen->shown().pixel(20, 20), qRgb(1, 2, 3));
    // A frame of another size is taken whole, parts or not.
    EXPECT_TRUE(screen->present(Image(32, 32), parts));
    EXPECT_EQ(screen->shown().size(), QSize(32, 32));
    // The first frame, the one with two changed corners and the one of a new size; the refused one
    // is not counted.
    EXPECT_EQ(screen->framesTaken(), 3u);
}

TEST(QtScreen, ADisabledWindowDoesNotPaintTheFrameAgain)
{
    ShownScreen shown(Image(16, 16, rgb(1, 2, 3)));
    // Disabling a window disables its children too, and a plain QWidget asks for a repaint
    // whenever its enabled state changes.
    shown.window.setEnabled(false);
    letPaint();
    shown.window.setEnabled(true);
    letPaint();
    EXPECT_TRUE(shown.painted.regions.empty()) << "the frame looks the same disabled";
}

TEST(QtScreen, PaintsTheFrameAndBlackBeyondIt)
{
    DrawingScreen screen;
    screen.resize(5, 4);
    screen.present(Image(3, 2, rgb(200, 100, 50)));
    // grab() renders the widget without showing it. The frame covers columns 0 to 2 and rows 0 to
    // 1, so (3, 1) is just right of it and (1, 3) is below.
    const QImage painted = screen.grab().toImage();
    EXPECT_EQ(painted.pixel(2, 1), qRgb(200, 100, 50));
    EXPECT_EQ(painted.pixel(3, 1), qRgb(0, 0, 0));
    EXPECT_EQ(painted.pixel(1, 3), qRgb(0, 0, 0));
}

TEST(QtKeys, FeedIgnoresAutoRepeatAndUnusedKeys)
{
    QWidget window;
    KeyStateTable table;
    new KeyboardFeed(&window, table);
    // sendEvent() delivers before it returns, so the event can live on the stack and the table can
    // be sampled straight after.
    auto send = [&](QEvent::Type type, int key, bool repeat = false, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent event(type, key, mods, QString(), repeat);
        QApplication::sendEvent(&window, &event);
    };
    send(QEvent::KeyPress, Qt::Key_Right);
    send(QEvent::KeyRelease, Qt::Key_Right, true); // the system's repeat: still held
    send(QEvent::KeyPress, Qt::Key_Right, true);
    send(QEvent::KeyPress, Qt::Key_A);
    // Qt has separate codes for the keypad's Enter and the main Return; the table must keep them
    // apart too.
    send(QEvent::KeyPress, Qt::Key_Enter, false, Qt::KeypadModifier);
    KeySample s = table.sample();
    EXPECT_TRUE(s.down(keycode::Right));
    EXPECT_TRUE(s.down(keycode::NumpadEnter));
    EXPECT_FALSE(s.down(keycode::Return));
    send(QEvent::KeyRelease, Qt::Key_Right);
    s = table.sample();
    EXPECT_TRUE(s.released(keycode::Right));
}

TEST(QtKeys, KeysCountWhicheverWidgetOfTheWindowHasThem)
{
    QWidget window;
    auto* field = new QLineEdit(&window);
    QMenu popup(&window); // a window of its own, as an open menu is
    QWidget otherWindow;
    KeyStateTable table;
    new KeyboardFeed(&window, table);
    auto send = [](QWidget* to, QEvent::Type type, int key) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(to, &event);
    };

    send(field, QEvent::KeyPress, Qt::Key_Up);
    send(&popup, QEvent::KeyPress, Qt::Key_Escape);
    send(&otherWindow, QEvent::KeyPress, Qt::Key_Down);
    KeySample s = table.sample();
    EXPECT_TRUE(s.down(keycode::Up)) << "a focused control inside the window";
    EXPECT_FALSE(s.down(keycode::Escape)) << "the key that closes a menu is the menu's";
    EXPECT_FALSE(s.down(keycode::Down)) << "another window";

    // A press over the popup is ignored but a release there counts: otherwise a key pressed in the
    // window and let go over a menu would stay held.
    send(&popup, QEvent::KeyRelease, Qt::Key_Up);
    s = table.sample();
    EXPECT_FALSE(s.down(keycode::Up)) << "let go over the popup";

    send(&window, QEvent::KeyPress, Qt::Key_Left);
    EXPECT_TRUE(table.sample().down(keycode::Left));
    // Once the window is inactive, the key's release may go elsewhere, so losing activation has to
    // let go of held keys. The sample just before has already taken in the press, which therefore
    // cannot pass for a tap.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&window, &deactivate);
    EXPECT_FALSE(table.sample().down(keycode::Left));
}

// Sets or unsets environment variables for one scope, and puts them back.
class Environment {
public:
    void set(const char* name, const char* value)
    {
        // Only the first change of a name saves its value; a later one would save what this object
        // had set. The text is copied because setenv() may invalidate the pointer from getenv().
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~Environment()
    {
        // Each name is already in the map, so set() adds nothing to it during this loop and only
        // writes the old value back.
        for (const auto& [name, value] : saved_)
            set(name.c_str(), value ? value->c_str() : nullptr);
    }

private:
    // nullopt stands for a variable that was not set, which is restored by unsetting it, not by
    // making it empty.
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(QtDisplayCheck, OnlyAnX11DisplayThatIsNotThereStopsTheProgram)
{
    const std::string unset = "toy : aucun écran pour afficher les fenêtres (la variable DISPLAY n'est pas définie).";
    // A display number no server of this machine listens on.
    const std::string unreachable = "toy : impossible d'ouvrir l'écran « :59999 » pour afficher les fenêtres.";
    struct Case {
        const char* platformVariable;
        const char* option; // with its value: "-platform NAME", "-display NAME"...
        const char* optionValue;
        const char* display;
        const char* wayland;
        std::string expected;
    };
    // In the row with "offscreen" and "--platform xcb", the option wins: the platform is xcb,
    // DISPLAY is not set, and the message about the variable is expected. Options are tried with
    // one dash and with two.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, nullptr, unset},
        {nullptr, nullptr, nullptr, "", nullptr, unset},
        {nullptr, nullptr, nullptr, ":59999", nullptr, unreachable},
        {"xcb", nullptr, nullptr, nullptr, nullptr, unset},
        {"xcb:nograb", nullptr, nullptr, ":59999", nullptr, unreachable},
        // Platforms Qt checks for itself.
        {"offscreen", nullptr, nullptr, nullptr, nullptr, ""},
        {"wayland;xcb", nullptr, nullptr, nullptr, nullptr, ""},
        {nullptr, nullptr, nullptr, nullptr, "wayland-0", ""},
        // Options win over the variables, as in Qt.
        {"xcb", "-platform", "offscreen", nullptr, nullptr, ""},
        {"offscreen", "--platform", "xcb", nullptr, nullptr, unset},
        {nullptr, "-display", ":59999", nullptr, nullptr, unreachable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platformVariable ? c.platformVariable : "-") + " " +
                     (c.option ? c.option : "-") + " " + (c.display ? c.display : "-"));
        // Made anew for each case, so its destructor restores the variables before the next case
        // sets its own.
        Environment env;
        env.set("QT_QPA_PLATFORM", c.platformVariable);
        env.set("DISPLAY", c.display);
        env.set("WAYLAND_DISPLAY", c.wayland);
        // argv needs writable characters, so the literals are copied into strings that live until
        // the call is over.
        std::string option = c.option ? c.option : "", value = c.optionValue ? c.optionValue : "";
        char program[] = "toy";
        char* argv[] = {program, option.data(), value.data(), nullptr};
        // Without an option argc is 1, which leaves the two strings after the program name outside
        // the arguments.
        EXPECT_EQ(missingDisplayMessage("toy", c.option ? 3 : 1, argv), c.expected);
    }
}

} // namespace
} // namespace platform
