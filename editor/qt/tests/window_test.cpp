// The editor's windows, offscreen: the main window's areas and menus, the loop's keys, the
// progress window, the about window, the commands, and the fatal path.
#include "editor/qt/about_window.h"
#include "editor/qt/main_window.h"
#include "editor/qt/map_screen.h"
#include "editor/qt/maps_tab.h"
#include "editor/qt/messages.h"
#include "editor/qt/progress_window.h"

#include "editor/tests/two_regions.h"

#include "platform/qt/drawing_screen.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/message_box.h"
#include "platform/qt/testing/message_log.h"

#include "campaign/colour.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cstdio>

namespace editor {
namespace {

// Each test gets its own session and window, with the message boxes caught in a log. The window's
// two ways out of the program are replaced: asking to end counts in quits, and asking to start a
// program records its path in started, so nothing really ends or starts.
class Editor : public ::testing::Test {
protected:
    // The interceptors are set through free functions and not held by the fixture, so one left in
    // place would still answer dialogs in the next test.
    void TearDown() override
    {
        platform::setFileDialogInterceptor(nullptr);
        platform::setColourDialogInterceptor(nullptr);
    }
    // sendEvent delivers at once and straight to the window, which therefore needs neither to be
    // shown nor to have the focus. Press and release are separate calls, so a test can keep a key
    // down over several turns.
    void key(QEvent::Type type, int qtKey)
    {
        QKeyEvent event(type, qtKey, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    }

    platform::testing::MessageLog log;
    std::vector<std::string>& messages = log.messages;
    std::vector<QString> started;
    // What the start callback answers. With false, a restart has to tell the user and must not end
    // the editor.
    bool startSucceeds = true;
    int quits = 0;
    EditorSession session;
    EditorState& state = session.state;
    // Stays the last member: it refers to session, and its callbacks use quits, started and
    // startSucceeds. Members are built in the order of declaration and destroyed in reverse, so
    // the window goes before everything it uses.
    MainWindow window{session, {[this] { ++quits; }, [this](const QString& p) {
                                  started.push_back(p);
                                  return startSucceeds;
                              }}};
};

TEST_F(Editor, WindowAreasAndTitle)
{
    // The "[*]" shows as "*" only while there are unsaved changes.
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Varnholt v0.2.1 (bêta) - Éditeur de Campagne[*]"));
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_EQ(window.client()->size(), QSize(860, 572));
    EXPECT_EQ(window.mapView()->geometry(), QRect(10, 10, 512, 512));
    EXPECT_EQ(window.tabs()->geometry(), QRect(532, 10, 318, 512));
    ASSERT_EQ(window.tabs()->count(), 4);
    const char* tabs[] = {"Cartes", "Régions", "Factions", "Options"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(window.tabs()->tabText(i), QString::fromUtf8(tabs[i]));
    std::vector<int> widths;
    // Direct children only, which leaves out the labels inside the tabs and keeps just the status
    // fields.
    for (QLabel* field : window.client()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        widths.push_back(field->width());
    // The fields fill the client's width: 133 + 133 + 266 + 328 = 860. The first three end at 532,
    // which is where the tabs begin.
    EXPECT_EQ(widths, (std::vector<int>{133, 133, 266, 328}));
    // The map view shows the background colour before any map is drawn.
    window.turn();
    EXPECT_EQ(window.mapView()->shown().pixel(100, 100), qRgb(64, 64, 64));
}

// Both sides are flattened into strings and compared as whole lists, so a missing, additional or
// moved item fails as surely as a wrong text. The shortcut is checked twice, in the text after the
// tab character and as the action's real key.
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
        {"&Édition", "&Annuler\tCtrl+Z", "Ctrl+Z", false},
        {"&Édition", "&Rétablir\tCtrl+Y", "Ctrl+Y", false},
        {"&Outils", "&Générateur de cartes...\tCtrl+G", "Ctrl+G", true},
        {"&Outils", "Lancer le &Texmira...", "", true},
        {"&Outils", "&Vérifier la campagne...\tCtrl+K", "Ctrl+K", true},
        {"Optio&ns", "Co&uleur d'arrière-plan...", "", true},
        {"&?", "&Aide...\tF1", "F1", false},
        {"&?", "À &propos de...", "", true},
    };
    std::vector<std::string> seen;
    // Walks the menus in the order they are shown; the table above must keep that same order.
    // Separators are skipped, so their places are not checked.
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
    // The key is not released before the second turn. The first turn must ignore it, and the
    // second one scrolls with the same press once the mouse is in the map.
    key(QEvent::KeyPress, Qt::Key_Right);
    window.turn();
    EXPECT_EQ(state.viewOriginX, 0); // the mouse is not in the map
    state.mouseInMap = true;
    state.zoomFactor = 16;
    window.turn();
    // One turn scrolls by 32 screen pixels: 2 tiles at zoom 16 here, and 16 tiles at zoom 2 in the
    // map view's test below.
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
    // From here on starting fails. The second restart reports it and leaves quits at 1, while the
    // path it tried is still recorded, so the strings editor's path has to be read with back().
    startSucceeds = false;
    window.restart();
    window.startStringsEditor();
    EXPECT_EQ(started.back(), "Texmira.exe");
    window.help();
    EXPECT_EQ(messages, (std::vector<std::string>{"Erreur !: Le programme doit être redémarré manuellement.",
                                                  "Erreur !: Impossible de trouver de le Texmira !",
                                                  "Information: Message d'aide !"}));
    EXPECT_EQ(quits, 1);

    // The dialog speaks 0xRRGGBB, while the state keeps red in the lowest byte: the answer
    // 0x102030 is stored as 0x302010. The initial 0x404040 reads the same both ways, so only the
    // answer shows a swap.
    platform::setColourDialogInterceptor([](unsigned initial) -> std::optional<unsigned> {
        EXPECT_EQ(initial, 0x404040u);
        return 0x102030u;
    });
    window.backgroundColour();
    EXPECT_EQ(state.backgroundColour, 0x10 + 256 * 0x20 + 65536 * 0x30);
    // The view keeps its old picture until a turn has drawn it again, so the turn has to come
    // before the pixel is read.
    window.turn();
    EXPECT_EQ(window.mapView()->shown().pixel(5, 5), qRgb(0x10, 0x20, 0x30));

    state.generatorFolder = "/somewhere";
    // Checks what the dialog is asked to open with, then answers nullopt as a cancelled dialog
    // does. The folder afterwards is the current directory and no longer the one set above.
    platform::setFileDialogInterceptor([](const platform::FileDialogRequest& r) -> std::optional<std::string> {
        EXPECT_EQ(r.title, "Choisissez le dossier");
        EXPECT_EQ(r.folder, "/somewhere");
        return std::nullopt;
    });
    window.mapGenerator();
    EXPECT_EQ(state.generatorFolder, QDir::currentPath().toStdString());
}

TEST_F(Editor, ProgressWindowCountsInPercent)
{
    ProgressWindow progress(&window, QStringLiteral("Chargement..."));
    EXPECT_EQ(progress.size(), QSize(240, 75));
    EXPECT_EQ(progress.text(), "0 %");
    // The owner is disabled by the mere existence of the progress window, before any progress is
    // set.
    EXPECT_FALSE(window.isEnabled());
    progress.setProgress(36);
    EXPECT_EQ(progress.text(), "36 %");
    EXPECT_EQ(progress.value(), 36);
}

// The label's whole text fits inside it at the font it shows it in.
bool showsWhole(const QLabel& label, int flags, int indent = 0)
{
    // The indent takes room away on the left only. boundingRect lays the text out in the remaining
    // box, wrapping if the flags say so, and returns a larger rectangle when the text does not
    // fit, so comparing the sizes is enough.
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
    // A text could also be made to fit by a font too small to read, hence the lower limit.
    // QFontInfo gives the font really in use, where QFont gives the one asked for.
    EXPECT_GE(QFontInfo(labels[1]->font()).pixelSize(), 8);

    window.setStatus(0, QString::fromUtf8("Chargement des données..."));
    const auto fields = window.client()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(fields.empty());
    // The flags and the indent have to match how the field draws its text, or the measure would be
    // of another layout.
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
        // False passes the event on, so the watched widget still paints as usual while being
        // counted.
        return false;
    }
    int paints = 0;
};

// An event posted to itself, to tell whether events were let through since.
class EventProbe : public QObject {
public:
    // The event waits in the queue until somebody processes events, so delivered stays unchanged
    // as long as the code under test does not. The queue takes ownership of the event and deletes
    // it, which is why it is made with new.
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
    // A hidden widget receives no paint events, so the owner has to be on the screen before
    // anything is counted.
    window.showCentred();
    ProgressWindow progress(&window, QStringLiteral("Sauvegarde..."));
    PaintCounter number(progress.findChild<QLabel*>());
    PaintCounter bar(progress.findChild<QProgressBar*>());
    EventProbe probe;

    // A writer's report for 500 rows from 3 to 14 %: twelve numbers, each painted once.
    for (int row = 0; row < 500; ++row)
        progress.setProgress(3 + (11 * row) / 499);
    // The division rounds down: rows 0 to 45 give 3, row 46 gives 3 + 506 / 499 = 4, and row 499
    // gives 14. The 500 calls thus carry the twelve values 3 to 14.
    EXPECT_EQ(number.paints, 12);
    // Only an upper limit, since a step of one percent need not change what the bar draws.
    EXPECT_LE(bar.paints, 12);
    EXPECT_EQ(progress.text(), "14 %");

    // Posted before a repeated 14, the probe must still be waiting afterwards. It is the next new
    // number, 100, that delivers it, so the count further down is 1 and not 2.
    probe.post();
    progress.setProgress(14);
    EXPECT_EQ(probe.delivered, 0) << "a number already shown let events through";
    EXPECT_EQ(number.paints, 12);

    // A new number is painted at once, and so are the owner's own changes.
    QLabel* status = window.client()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).front();
    // Installed only now, so that earlier paints of the field are not counted. The changed status
    // text is painted when setProgress(100) lets events through, without any call to the owner's
    // turn.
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
    // Centred in the window: 110 + 60 + 110 = 280, with 10 pixels left below. The label checked
    // last is centred too, as 70 + 140 + 70.
    EXPECT_EQ(ok->geometry(), QRect(110, 190, 60, 25));
    const auto labels = about.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_TRUE(labels[0]->text().startsWith(QString::fromUtf8("Varnholt v0.2.1 est un logiciel de modding\npour le jeu")));
    EXPECT_EQ(labels[1]->geometry(), QRect(70, 155, 140, 14));
}

// ---- the "Cartes" tab and the map view's mouse ----------------------------------------------

QString utf8(const char* text) { return QString::fromUtf8(text); }

// The control of that kind showing `text` in the tab.
template <typename Control>
Control* control(QWidget* tab, const char* text)
{
    // The text has to match exactly, accents and punctuation included, and the first match wins.
    for (Control* c : tab->findChildren<Control*>())
        if (c->text() == utf8(text))
            return c;
    ADD_FAILURE() << "no control " << text;
    // Callers use the result without a check, so a failed search returns a spare control instead
    // of null: the test is marked as failed and runs on. Being a local static, it is built on the
    // first failure, when the application a widget needs already exists.
    static Control none;
    return &none;
}

using campaign::colourFromRgb;
using campaign::LayerIndex;
using fixture::north;
using fixture::sea;
using fixture::south;

// Gives the session the small campaign of four by four tiles whose colours the tests below rely
// on. Tests that click on the map call it first.
void loadTwoRegions(EditorSession& session)
{
    session.setCampaign(fixture::twoRegions());
    session.refreshMapView();
    session.rebuildGrids();
}

// Mouse states go straight to the map screen, so these tests need neither a real pointer nor, in
// most cases, a turn of the loop. The coordinates suit zoom 2 and an unscrolled view; after a zoom
// or a scroll clientOfTile no longer hits the named tile.
class MapsTabTest : public Editor {
protected:
    QWidget* tab() { return &window.mapsTab(); }
    QPushButton* button(const char* text) { return control<QPushButton>(tab(), text); }
    // At zoom 2 from the origin (0, 0), view x 1..4 is tile column 0, 5..8 column 1 and so on,
    // and view y 1..4 is the top row of the map, y 3 of four. The view starts at (10, 10).
    static QPoint clientOfTile(int x, int y) { return {10 + 4 * x + 2, 10 + 4 * (3 - y) + 2}; }
    void mouse(QPoint client, bool released = false, bool held = false)
    {
        window.mapScreen().handleMapMouse({{client.x(), client.y()}, released, held});
    }
    // The mouse enters the view at the tile and is let go there.
    void clickTile(int x, int y)
    {
        // Two steps are needed because the first state inside the view only takes the mouse and
        // does no work. The release that follows is what selects or zooms.
        mouse(clientOfTile(x, y));
        mouse(clientOfTile(x, y), true);
    }
    QString colourFields()
    {
        // Reaches the fields through their labels' buddies, since the fields have no text of their
        // own to be found by. The result reads like "57 181 74".
        QStringList parts;
        for (const char* name : {"Rouge :", "Vert :", "Bleu :"})
            parts << static_cast<QLineEdit*>(control<QLabel>(tab(), name)->buddy())->text();
        return parts.join(' ');
    }
};

TEST_F(MapsTabTest, FramesAndControlsWithTheirTextsAndStartStates)
{
    QStringList frames;
    for (QGroupBox* box : tab()->findChildren<QGroupBox*>())
        frames << box->title();
    EXPECT_EQ(frames, QStringList({utf8("Affichage :"), utf8("Carte principale :"), utf8("Calques secondaires :"),
                                   utf8("Dessins :")}));
    struct Toggle {
        const char* text;
        bool checkable, enabled;
    };
    // Two buttons stand out: "Dézoomer" acts once per click and so cannot stay down, and "Peindre"
    // starts disabled.
    for (const Toggle& t : {Toggle{"Zoomer", true, true}, {"Dézoomer", false, true}, {"Grille de vertex", true, true},
                            {"Grille de position", true, true}, {"Dessiner", true, true}, {"Peindre", true, false},
                            {"Remplir", true, true}, {"Prélever", true, true}}) {
        EXPECT_EQ(button(t.text)->isCheckable(), t.checkable) << t.text;
        EXPECT_EQ(button(t.text)->isEnabled(), t.enabled) << t.text;
        EXPECT_FALSE(button(t.text)->isChecked()) << t.text;
    }
    for (const char* option : {"Climats", "Terrains", "Hauteurs"})
        EXPECT_FALSE(control<QRadioButton>(tab(), option)->isChecked()) << option;
    EXPECT_TRUE(control<QRadioButton>(tab(), "Régions")->isChecked());
    for (const char* overlay : {"Éléments", "Cités et ports", "Ressources", "Personnages"})
        EXPECT_FALSE(control<QCheckBox>(tab(), overlay)->isChecked()) << overlay;
    for (const char* field : {"Rouge :", "Vert :", "Bleu :"}) {
        auto* edit = qobject_cast<QLineEdit*>(control<QLabel>(tab(), field)->buddy());
        ASSERT_NE(edit, nullptr) << field;
        EXPECT_TRUE(edit->isReadOnly()) << field;
    }
    QStringList layers;
    const auto combos = tab()->findChildren<QComboBox*>();
    ASSERT_EQ(combos.size(), 2);
    for (int i = 0; i < combos[0]->count(); ++i)
        layers << combos[0]->itemText(i);
    EXPECT_EQ(layers, QStringList({"Climats", "Terrains", "Hauteurs", utf8("Régions"), utf8("Éléments")}));
    int colourBoxes = 0;
    // Labels are frames too, so the search returns much more than the colour box; the fixed size
    // of 70 × 70 singles it out.
    for (QFrame* f : tab()->findChildren<QFrame*>())
        colourBoxes += f->minimumSize() == QSize(70, 70) && f->maximumSize() == QSize(70, 70);
    EXPECT_EQ(colourBoxes, 1);
}

TEST_F(MapsTabTest, EveryControlShowsItsTextWholeInsideTheTab)
{
    window.mapsTab().selectDrawingLayer(LayerIndex::Climates); // the longest legend entries
    // Showing the window and processing the events makes the layouts settle; before that the sizes
    // mean nothing.
    window.show();
    QApplication::processEvents();
    const QRect page = tab()->rect();
    EXPECT_LE(tab()->width(), 318);
    for (QWidget* w : tab()->findChildren<QWidget*>()) {
        // isVisibleTo tells whether a widget would show if the tab did, so what is hidden in
        // favour of another control is left out. Line edits are skipped because their size hint is
        // a general one and does not follow their text.
        if (!w->isVisibleTo(tab()) || qobject_cast<QLineEdit*>(w) || !w->parentWidget()->isVisibleTo(tab()))
            continue;
        const QString name = w->metaObject()->className();
        // Most positions are relative to a group box, so they are brought into the tab's
        // coordinates before the comparison.
        const QRect inTab(w->mapTo(tab(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(page.contains(inTab)) << name.toStdString() << " outside the tab";
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QGroupBox*>(w)) {
            EXPECT_GE(w->width(), w->sizeHint().width()) << name.toStdString();
            EXPECT_GE(w->height(), w->minimumSizeHint().height()) << name.toStdString();
        }
    }
    window.hide();
}

TEST_F(MapsTabTest, EachToolToggleLetsTheOthersUp)
{
    int moveReleases = 0;
    // Counts how often the maps tab asks the region panel to let its own toggles up.
    window.regionPanel().releaseMoveToggles = [&] { ++moveReleases; };
    struct Step {
        const char* press;
        ToolMode mode;
        const char* down; // the one toggle left down, or none
    };
    const Step steps[] = {
        {"Dessiner", ToolMode::Pencil, "Dessiner"}, {"Remplir", ToolMode::Fill, "Remplir"},
        {"Zoomer", ToolMode::Zoom, "Zoomer"},       {"Prélever", ToolMode::Picker, "Prélever"},
        {"Prélever", ToolMode::Pointer, nullptr},   {"Zoomer", ToolMode::Zoom, "Zoomer"},
        {"Zoomer", ToolMode::Pointer, nullptr},
    };
    for (const Step& step : steps) {
        button(step.press)->click();
        EXPECT_EQ(state.toolMode, step.mode) << step.press;
        // step.down is tested first because it may be null, and comparing a std::string with a
        // null pointer is undefined.
        for (const char* toggle : {"Zoomer", "Dessiner", "Remplir", "Prélever"})
            EXPECT_EQ(button(toggle)->isChecked(), step.down && std::string(toggle) == step.down)
                << step.press << " then " << toggle;
    }
    // Steps 1 to 4 and 6 put a tool down. Steps 5 and 7 press the tool that is already down, which
    // returns to the pointer and releases nothing.
    EXPECT_EQ(moveReleases, 5); // every time a tool went down
    button("Grille de vertex")->click();
    button("Grille de position")->click();
    // The vertex grid is bit 1 and the position grid bit 2: both give 3, and taking the vertex
    // grid away leaves 2.
    EXPECT_EQ(state.gridFlags, 3);
    button("Grille de vertex")->click();
    EXPECT_EQ(state.gridFlags, 2);
    control<QRadioButton>(tab(), "Hauteurs")->click();
    EXPECT_EQ(state.mainLayer, LayerIndex::Heights);
    control<QCheckBox>(tab(), "Ressources")->click();
    EXPECT_TRUE(state.overlayShown(LayerIndex::Resources));
}

TEST_F(MapsTabTest, ZoomButtonsFollowTheZoom)
{
    loadTwoRegions(session);
    // The zoom starts at 2, so one step out reaches the lower end, 1, where the button has to go
    // grey.
    button("Dézoomer")->click();
    EXPECT_EQ(state.zoomFactor, 1);
    EXPECT_FALSE(button("Dézoomer")->isEnabled());
    button("Zoomer")->click();
    for (int zoom : {2, 4, 8, 16}) {
        EXPECT_EQ(state.toolMode, ToolMode::Zoom) << zoom;
        EXPECT_TRUE(button("Zoomer")->isChecked()) << zoom; // the tool stays on until 16
        // Each click doubles the zoom. The tile is only a point inside the view here, as the
        // coordinates no longer match it at other zooms.
        clickTile(1, 1);
        EXPECT_EQ(state.zoomFactor, zoom);
        EXPECT_TRUE(button("Dézoomer")->isEnabled());
        mouse({0, 0}); // out of the view, so that the next zoom takes the mouse again
    }
    // At 16 the tool can do nothing more, so it is switched off as well as disabled; one step back
    // to 8 makes it available again but does not put it down.
    EXPECT_FALSE(button("Zoomer")->isEnabled());
    EXPECT_FALSE(button("Zoomer")->isChecked());
    EXPECT_EQ(state.toolMode, ToolMode::Pointer);
    button("Dézoomer")->click();
    EXPECT_EQ(state.zoomFactor, 8);
    EXPECT_TRUE(button("Zoomer")->isEnabled());
}

TEST_F(MapsTabTest, TheHeightsLayerShowsTheSliderInPlaceOfTheLegend)
{
    auto* chooser = tab()->findChildren<QComboBox*>()[0];
    auto* legend = tab()->findChildren<QComboBox*>()[1];
    auto* slider = tab()->findChild<QSlider*>();
    // Index 2 is "Hauteurs" and index 0 "Climats", in the order the chooser lists its layers.
    chooser->setCurrentIndex(2);
    EXPECT_FALSE(legend->isVisibleTo(tab()));
    EXPECT_TRUE(slider->isVisibleTo(tab()));
    EXPECT_EQ(slider->value(), 100);
    EXPECT_EQ(colourFields(), "0 0 0");
    slider->setValue(0);
    EXPECT_EQ(colourFields(), "0 0 156");
    EXPECT_EQ(state.toolColour, colourFromRgb(0, 0, 156));

    chooser->setCurrentIndex(0);
    EXPECT_TRUE(legend->isVisibleTo(tab()));
    EXPECT_FALSE(slider->isVisibleTo(tab()));
    ASSERT_EQ(legend->count(), 10);
    EXPECT_EQ(legend->currentText(), "Alpin");
    EXPECT_EQ(colourFields(), "57 181 74");
    legend->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test has to emit it to have the colour follow.
    emit legend->activated(2);
    EXPECT_EQ(colourFields(), "236 0 140");
    EXPECT_EQ(state.toolColour, colourFromRgb(236, 0, 140));
}

TEST_F(MapsTabTest, APointerClickSelectsARegionThroughThePanelAndTheStatusBarNamesIt)
{
    loadTwoRegions(session);
    std::vector<std::string> shown;
    // Records the internal names, "North" for the region whose displayed name is "Nordmark"; a
    // null region means that the selection was dropped.
    window.regionPanel().showRegion = [&](const campaign::Region* r) { shown.push_back(r ? r->name : "(none)"); };

    mouse(clientOfTile(1, 3));
    EXPECT_TRUE(state.mouseInMap); // taken, nothing else on the first turn
    // Tile (1, 3) is client point (10 + 4 + 2, 10 + 0 + 2) = (16, 12), and the view begins at (10,
    // 10), which leaves (6, 2).
    EXPECT_EQ(window.mapScreen().mouse(), (Point{6, 2}));
    mouse(clientOfTile(1, 3), true);
    EXPECT_EQ(state.selectedColour, north);
    window.showHoverInfo();
    EXPECT_EQ(window.status(0), "Position : 1, 3");
    EXPECT_EQ(window.status(2), utf8("Région : Nordmark"));
    clickTile(0, 2); // the selected region again
    EXPECT_EQ(state.selectedColour, -1);
    clickTile(2, 0); // the sea
    window.showHoverInfo();
    EXPECT_EQ(window.status(2), utf8("Région : Mer"));
    clickTile(3, 0); // a city marker
    EXPECT_EQ(state.selectedColour, -1);
    window.showHoverInfo();
    EXPECT_EQ(window.status(2), utf8("Région : ? (0, 0, 0)")) << "the sea's name stayed over a colour of no region";
    clickTile(0, 0);
    EXPECT_EQ(state.selectedColour, south);
    // The clicks on the sea and on the city marker add nothing, because no region was selected
    // before or after them.
    EXPECT_EQ(shown, (std::vector<std::string>{"North", "(none)", "South"}));

    // Another main layer: the pointer selects nothing.
    control<QRadioButton>(tab(), "Climats")->click();
    clickTile(1, 3);
    EXPECT_EQ(state.selectedColour, south);

    mouse({5, 200}); // the edge band gives the mouse back
    EXPECT_FALSE(state.mouseInMap);
    // So does another window taking the input: the pointer must not stay hidden over it.
    mouse(clientOfTile(1, 3));
    ASSERT_TRUE(state.mouseInMap);
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&window, &deactivate);
    EXPECT_FALSE(state.mouseInMap);
}

TEST_F(MapsTabTest, ToolsWorkWhileTheButtonIsHeld)
{
    loadTwoRegions(session);
    window.mapsTab().selectDrawingLayer(LayerIndex::Regions);
    EXPECT_EQ(state.toolColour, sea); // "Mer", the legend's first entry
    button("Dessiner")->click();
    mouse(clientOfTile(0, 3));
    mouse(clientOfTile(0, 3), false, true);
    EXPECT_EQ(session.data().layers.colourAt(LayerIndex::Regions, 0, 3), sea);
    // Released over the next tile on purpose: had the release painted, tile (1, 3) would have lost
    // its colour.
    mouse(clientOfTile(1, 3), true); // the release paints nothing more
    EXPECT_EQ(session.data().layers.colourAt(LayerIndex::Regions, 1, 3), north);

    button("Prélever")->click();
    // The mouse is still in the view from the pencil, so this held state works at once, without an
    // entering one.
    mouse(clientOfTile(1, 0), false, true);
    EXPECT_EQ(state.toolColour, south);
    EXPECT_EQ(colourFields(), "10 200 10");
    EXPECT_EQ(session.data().layers.colourAt(LayerIndex::Regions, 1, 0), south);

    button("Remplir")->click();
    mouse(clientOfTile(3, 3), false, true);
    // The fill starts at the right end with the colour just picked and spreads over the connected
    // tiles of the old colour. Tile 0 keeps the sea that the pencil put there.
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(session.data().layers.colourAt(LayerIndex::Regions, x, 3), x == 0 ? sea : south) << x;
}

TEST_F(MapsTabTest, TheMapViewShowsTheMapAndScrollsWithTheArrows)
{
    loadTwoRegions(session);
    window.turn();
    const QImage before = window.mapView()->shown();
    // At zoom 2 each tile is a block of 4 × 4 screen pixels, the first one from (1, 1) on.
    EXPECT_EQ(before.pixel(2, 2), qRgb(200, 10, 10));
    EXPECT_EQ(before.pixel(2, 15), qRgb(10, 200, 10));
    // Four tiles of 4 pixels end at 16, so this point lies outside the map and shows the
    // background.
    EXPECT_EQ(before.pixel(100, 100), qRgb(64, 64, 64));
    state.mouseInMap = true;
    key(QEvent::KeyPress, Qt::Key_Left);
    window.turn();
    key(QEvent::KeyRelease, Qt::Key_Left);
    EXPECT_EQ(state.viewOriginX, -16);
    // Scrolled left of the map: background on the left, the map moved right by 16 × 2 pixels.
    EXPECT_EQ(window.mapView()->shown().pixel(2, 2), qRgb(64, 64, 64));
    // Pixel 2 has moved to 2 + 16 × 2 = 34, and the tile's colour with it.
    EXPECT_EQ(window.mapView()->shown().pixel(34, 2), qRgb(200, 10, 10));
}

TEST_F(MapsTabTest, APointerAtRestIsReadAgainOnceAMouseEventComes)
{
    loadTwoRegions(session);
    window.showCentred();
    window.activateWindow();
    // The window system activates the window in its own time, so the test waits for it, but for no
    // more than 100 rounds.
    for (int i = 0; i < 100 && !window.isActiveWindow(); ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(window.isActiveWindow());
    // The pointer moves, and the move reaches the program as the window system sends it.
    const auto pointTo = [&](QPoint client) {
        QCursor::setPos(window.client()->mapToGlobal(client));
        QCoreApplication::processEvents();
    };
    // Resting over the side panel for some turns: the pointer is no longer asked where it is.
    pointTo({700, 300});
    for (int i = 0; i < 5; ++i)
        window.turn();
    EXPECT_FALSE(state.mouseInMap);
    // Moved into the map, then within it: each move has the next turn follow it.
    pointTo({110, 120});
    window.turn();
    ASSERT_TRUE(state.mouseInMap);
    EXPECT_EQ(window.mapScreen().mouse(), (Point{100, 110}));
    // At rest again, this time inside the map: the move that follows must still be noticed.
    for (int i = 0; i < 5; ++i)
        window.turn();
    pointTo({210, 220});
    window.turn();
    EXPECT_EQ(window.mapScreen().mouse(), (Point{200, 210}));
}

TEST(EditorDeathTest, FatalErrorShowsTheClosingSentenceAndExitsWithZero)
{
    // The threadsafe style runs the test program anew for the child process instead of continuing
    // from a bare fork, which matters when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::setMessageInterceptor([](const platform::MessageRequest& r) {
                // The message goes to stderr because that is the stream EXPECT_EXIT compares with
                // its pattern. The interceptor is set inside the statement, so it exists only in
                // the child.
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
