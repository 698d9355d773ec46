// The editor's windows, offscreen: the main window's areas and menus, the loop's keys, the
// progress window, the about window, the commands, and the fatal path.
#include "editor/about_window.h"
#include "editor/main_window.h"
#include "editor/messages.h"
#include "editor/progress_window.h"

#include "platform/qt/drawing_screen.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/message_box.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cstdio>

namespace editor {
namespace {

// Drives the editor's real windows from code and checks what they show and do. The fixture gives
// the main window two callbacks, one counting quits and one recording each program start, so no
// process is launched and the test run goes on. Interceptors stand in for the modal message, file
// and colour dialogs. Key events and direct calls change the window or the `EditorState` it shares
// with the test, and where the effect belongs to the loop, `turn()` runs one pass before the
// result is read. The death test stands outside the fixture because it ends its process.
class Editor : public ::testing::Test {
protected:
    // Runs after the members are built, so a message raised by the `MainWindow` constructor would
    // not reach this interceptor. Each message is kept as "title: text" and answered Ok at once,
    // which keeps a modal box from blocking the run.
    void SetUp() override
    {
        platform::setMessageInterceptor([this](const platform::MessageRequest& r) {
            messages.push_back(r.title + ": " + r.text);
            return platform::MessageAnswer::Ok;
        });
    }
    // The message interceptor captures `this`, so it must be gone before the fixture is destroyed.
    // The other two are cleared as well, so a test that sets them leaves nothing behind for the
    // next.
    void TearDown() override
    {
        platform::setMessageInterceptor(nullptr);
        platform::setFileDialogInterceptor(nullptr);
        platform::setColourDialogInterceptor(nullptr);
    }
    // `sendEvent` delivers before it returns and goes straight to the window, so no keyboard focus
    // is needed.
    void key(QEvent::Type type, int qtKey)
    {
        QKeyEvent event(type, qtKey, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    }

    std::vector<std::string> messages;
    std::vector<QString> started;
    // What the start callback answers. The callback records the path first, so failed starts
    // appear in `started` too.
    bool startSucceeds = true;
    int quits = 0;
    EditorState state;
    // Declared last on purpose of order: it uses `state`, and its callbacks write to the members
    // above, so it has to be built after them and destroyed before them.
    MainWindow window{state, {[this] { ++quits; }, [this](const QString& p) {
                                  started.push_back(p);
                                  return startSucceeds;
                              }}};
};

TEST_F(Editor, WindowAreasAndTitle)
{
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Varnholt v0.2.1 (bêta) - Éditeur de Campagne"));
    EXPECT_EQ(window.client()->size(), QSize(860, 572));
    EXPECT_EQ(window.mapView()->geometry(), QRect(10, 10, 512, 512));
    EXPECT_EQ(window.tabs()->geometry(), QRect(532, 10, 318, 512));
    ASSERT_EQ(window.tabs()->count(), 4);
    const char* tabs[] = {"Cartes", "Régions", "Factions", "Options"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(window.tabs()->tabText(i), QString::fromUtf8(tabs[i]));
    std::vector<int> widths;
    // Only direct children count, which leaves out the labels inside the tabs. The four widths add
    // up to the client width: 133 + 133 + 266 + 328 = 860.
    for (QLabel* field : window.client()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        widths.push_back(field->width());
    EXPECT_EQ(widths, (std::vector<int>{133, 133, 266, 328}));
    // The map view shows the background colour before any map is drawn.
    window.turn();
    EXPECT_EQ(window.mapView()->shown().pixel(100, 100), qRgb(64, 64, 64));
}

TEST_F(Editor, MenusWithTheirShortcutsAndTheDisabledHelp)
{
    struct Item {
        const char* menu;
        const char* text;
        const char* shortcut;
        bool enabled;
    };
    const Item items[] = {
        {"&Projet", "&Redémarrer...\tCtrl+R", "Ctrl+R", true},
        {"&Projet", "&Enregistrer\tCtrl+S", "Ctrl+S", true},
        {"&Projet", "&Quitter\tCtrl+Q", "Ctrl+Q", true},
        {"&Outils", "&Générateur de cartes...\tCtrl+G", "Ctrl+G", true},
        {"&Outils", "Lancer le &Texmira...", "", true},
        {"Optio&ns", "Co&uleur d'arrière-plan...", "", true},
        {"&?", "&Aide...\tF1", "F1", false},
        {"&?", "À &propos de...", "", true},
    };
    std::vector<std::string> seen;
    // Flattens the menus into "menu|text|shortcut|on/off" lines, so one comparison covers order,
    // wording, shortcut and enabled state. Separators are skipped, and each top-level action is
    // expected to open a submenu.
    for (QAction* menu : window.menus()->actions())
        for (QAction* item : menu->menu()->actions())
            if (!item->isSeparator())
                seen.push_back(menu->text().toStdString() + "|" + item->text().toStdString() + "|" +
                               item->shortcut().toString().toStdString() + "|" + (item->isEnabled() ? "on" : "off"));
    std::vector<std::string> expected;
    for (const Item& i : items)
        expected.push_back(std::string(i.menu) + "|" + i.text + "|" + i.shortcut + "|" + (i.enabled ? "on" : "off"));
    EXPECT_EQ(seen, expected);
}

TEST_F(Editor, EscapeEndsTheLoopAndArrowsScrollOnlyInTheMap)
{
    key(QEvent::KeyPress, Qt::Key_Right);
    window.turn();
    EXPECT_EQ(state.viewOriginX, 0); // the mouse is not in the map
    state.mouseInMap = true;
    state.zoomFactor = 16;
    // The right arrow is still held from the press above, so this pass scrolls without a second
    // key event. At zoom 16 one pass moves the origin by 2.
    window.turn();
    EXPECT_EQ(state.viewOriginX, 2);
    key(QEvent::KeyRelease, Qt::Key_Right);
    EXPECT_EQ(quits, 0);
    key(QEvent::KeyPress, Qt::Key_Escape);
    window.turn();
    EXPECT_EQ(quits, 1);
}

TEST_F(Editor, Commands)
{
    window.restart();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], QCoreApplication::applicationFilePath()); // the real path, not a bare name
    EXPECT_EQ(quits, 1);
    startSucceeds = false;
    window.restart();
    window.startStringsEditor();
    // The strings editor is started by its bare name, unlike the restart, which uses the full
    // application path.
    EXPECT_EQ(started.back(), "Texmira.exe");
    window.help();
    EXPECT_EQ(messages, (std::vector<std::string>{"Erreur !: Le programme doit être redémarré manuellement.",
                                                  "Erreur !: Impossible de trouver de le Texmira !",
                                                  "Information: Message d'aide !"}));
    // Still 1 from the first restart: a restart whose start fails shows its message and does not
    // quit.
    EXPECT_EQ(quits, 1);

    platform::setColourDialogInterceptor([](unsigned initial) -> std::optional<unsigned> {
        EXPECT_EQ(initial, 0x404040u);
        return 0x102030u;
    });
    window.backgroundColour();
    // The dialog's value is 0xRRGGBB, while the state keeps red in the lowest byte: 16 + 8192 +
    // 3145728 = 3153936. The initial grey 0x404040 reads the same both ways, so only this colour
    // shows the order.
    EXPECT_EQ(state.backgroundColour, 0x10 + 256 * 0x20 + 65536 * 0x30);
    window.turn();
    EXPECT_EQ(window.mapView()->shown().pixel(5, 5), qRgb(0x10, 0x20, 0x30));

    state.generatorFolder = "/somewhere";
    platform::setFileDialogInterceptor([](const platform::FileDialogRequest& r) -> std::optional<std::string> {
        EXPECT_EQ(r.title, "Choisissez le dossier");
        EXPECT_EQ(r.folder, "/somewhere");
        return std::nullopt;
    });
    window.mapGenerator();
    // Cancelling the dialog does not keep "/somewhere": the folder becomes the current directory.
    EXPECT_EQ(state.generatorFolder, QDir::currentPath().toStdString());
}

TEST_F(Editor, ProgressWindowCountsInPercent)
{
    ProgressWindow progress(&window, QStringLiteral("Chargement..."));
    EXPECT_EQ(progress.size(), QSize(240, 75));
    EXPECT_EQ(progress.text(), "0 %");
    EXPECT_FALSE(window.isEnabled());
    progress.setProgress(36);
    EXPECT_EQ(progress.text(), "36 %");
    EXPECT_EQ(progress.value(), 36);
}

// The label's whole text fits inside it at the font it shows it in.
bool showsWhole(const QLabel& label, int flags, int indent = 0)
{
    // The label's indent narrows the box from the left, since that space is not available to the
    // text.
    const QRect box = label.contentsRect().adjusted(indent, 0, 0, 0);
    const QRect needed = QFontMetrics(label.font()).boundingRect(box, flags, label.text());
    return needed.width() <= box.width() && needed.height() <= box.height();
}

TEST_F(Editor, EveryTextShowsWholeAtItsFixedSize)
{
    AboutWindow about(&window);
    const auto labels = about.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_TRUE(labels[0]->text().endsWith(QString::fromUtf8("Site web :")));
    EXPECT_TRUE(showsWhole(*labels[0], Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap));
    EXPECT_TRUE(showsWhole(*labels[1], Qt::AlignCenter)) << labels[1]->text().toStdString();
    // Keeps the fit from being reached by shrinking the font until it is unreadable.
    EXPECT_GE(QFontInfo(labels[1]->font()).pixelSize(), 8);

    window.setStatus(0, QString::fromUtf8("Chargement des données..."));
    const auto fields = window.client()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(fields.empty());
    EXPECT_TRUE(showsWhole(*fields[0], Qt::AlignLeft | Qt::AlignVCenter, fields[0]->indent()));
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to the widget, so counting does not stop the painting.
        return false;
    }
    int paints = 0;
};

// An event posted to itself, to tell whether events were let through since.
class EventProbe : public QObject {
public:
    // The event queue takes ownership of the posted event and deletes it after delivery.
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++delivered;
        return true;
    }
    int delivered = 0;
};

TEST_F(Editor, ProgressWindowPaintsAndLetsEventsThroughOnlyWhenTheNumberChanges)
{
    // Hidden widgets get no paint events, so the owner must be on screen before anything is
    // counted.
    window.showCentred();
    ProgressWindow progress(&window, QStringLiteral("Sauvegarde..."));
    PaintCounter number(progress.findChild<QLabel*>());
    PaintCounter bar(progress.findChild<QProgressBar*>());
    EventProbe probe;

    // A writer's report for 500 rows from 3 to 14 %: twelve numbers, each painted once.
    for (int row = 0; row < 500; ++row)
        progress.setProgress(3 + (11 * row) / 499);
    EXPECT_EQ(number.paints, 12);
    // An upper bound, because a step of one percent need not change what the bar draws.
    EXPECT_LE(bar.paints, 12);
    EXPECT_EQ(progress.text(), "14 %");

    probe.post();
    progress.setProgress(14);
    // The probe stays queued here and is delivered by the later `setProgress(100)`, which is why
    // the count is 1 there.
    EXPECT_EQ(probe.delivered, 0) << "a number already shown let events through";
    EXPECT_EQ(number.paints, 12);

    // A new number is painted at once, and so are the owner's own changes.
    QLabel* status = window.client()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).front();
    PaintCounter statusPaints(status);
    window.setStatus(0, QStringLiteral("Chargement des donn\u00e9es..."));
    const int barBefore = bar.paints;
    progress.setProgress(100);
    EXPECT_EQ(probe.delivered, 1);
    EXPECT_EQ(number.paints, 13);
    EXPECT_EQ(statusPaints.paints, 1);
    EXPECT_EQ(bar.paints, barBefore + 1); // a full bar always shows
    EXPECT_EQ(progress.text(), "100 %");
    EXPECT_EQ(progress.value(), 100);
}

TEST_F(Editor, AboutWindow)
{
    AboutWindow about(&window);
    EXPECT_EQ(about.windowTitle(), QString::fromUtf8("À propos"));
    EXPECT_EQ(about.size(), QSize(280, 225));
    auto* ok = about.findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    // Centred in the 280 wide window: 110 + 60 / 2 = 140.
    EXPECT_EQ(ok->geometry(), QRect(110, 190, 60, 25));
    const auto labels = about.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    // The label holds "\n" where `aboutText` has "\r\n".
    EXPECT_TRUE(labels[0]->text().startsWith(QString::fromUtf8("Varnholt v0.2.1 est un logiciel de modding\npour le jeu")));
    EXPECT_EQ(labels[1]->geometry(), QRect(70, 155, 140, 14));
}

TEST(EditorDeathTest, FatalErrorShowsTheClosingSentenceAndExitsWithZero)
{
    // This style runs the test binary again for the child instead of continuing from a bare fork,
    // which suits a process that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::setMessageInterceptor([](const platform::MessageRequest& r) {
                // The death test matches its pattern against the child's stderr, so the message
                // has to be written there.
                std::fprintf(stderr, "[%s][%s]", r.title.c_str(), r.text.c_str());
                return platform::MessageAnswer::Ok;
            });
            fatalError("Vous n'avez choisi aucun mod.");
        },
        ::testing::ExitedWithCode(0),
        "\\[Erreur fatale !\\]\\[Vous n'avez choisi aucun mod.\r\n\r\nLe programme va s'arrêter.\\]");
}

} // namespace
} // namespace editor
