// The map generator in the editor, offscreen: its progress window, and the command that runs it
// behind that window and opens the pictures' folder.
#include "editor/qt/main_window.h"
#include "generator/progress_window.h"

#include "editor/tests/two_regions.h"

#include "platform/qt/file_dialog.h"
#include "platform/qt/message_box.h"
#include "platform/qt/testing/message_log.h"
#include "platform/testing/temp_folder.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace editor {
namespace {

// The label's whole text fits inside it at the font it shows it in.
bool showsWhole(const QLabel& label)
{
    const QRect box = label.contentsRect();
    const QRect needed = QFontMetrics(label.font()).boundingRect(box, int(label.alignment()), label.text());
    return needed.width() <= box.width() && needed.height() <= box.height();
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
    int paints = 0;
};

TEST(GeneratorProgressWindow, ControlsTextsAndPlace)
{
    QWidget owner;
    owner.setGeometry(100, 100, 860, 572);
    generator::ProgressWindow progress(&owner);
    EXPECT_EQ(progress.windowTitle(), QString::fromUtf8("Génération des cartes"));
    EXPECT_EQ(progress.size(), QSize(240, 145));
    // Centred with its frame, whose size is the desktop's.
    EXPECT_LE((progress.geometry().center() - owner.geometry().center()).manhattanLength(), 8);
    EXPECT_EQ(progress.parentWidget(), &owner);
    EXPECT_TRUE(progress.windowFlags() & Qt::WindowTitleHint);
    EXPECT_FALSE(progress.windowFlags() & Qt::WindowCloseButtonHint);

    const auto bars = progress.findChildren<QProgressBar*>();
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(bars[0]->geometry(), QRect(10, 10, 220, 30));
    EXPECT_EQ(bars[1]->geometry(), QRect(10, 80, 220, 30));
    for (QProgressBar* bar : bars)
        EXPECT_EQ(std::pair(bar->minimum(), bar->maximum()), std::pair(0, 100));
    const auto texts = progress.findChildren<QLabel*>();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0]->geometry(), QRect(10, 50, 220, 14));
    EXPECT_EQ(texts[1]->geometry(), QRect(10, 120, 220, 14));
    EXPECT_EQ(texts[0]->alignment(), Qt::AlignCenter);
    EXPECT_EQ(texts[0]->text(), "0 %");
    EXPECT_EQ(texts[1]->text(), "Total : 0 %");

    progress.filePercent("Fichier factions.bmp : ", 37);
    progress.totalPercent(57);
    EXPECT_EQ(progress.fileText(), "Fichier factions.bmp : 37 %");
    EXPECT_EQ(std::pair(progress.fileValue(), progress.totalValue()), std::pair(37, 57));
    EXPECT_EQ(progress.totalText(), "Total : 57 %");
    for (QLabel* text : texts)
        EXPECT_TRUE(showsWhole(*text)) << text->text().toStdString();
}

TEST(GeneratorProgressWindow, ALongReligionNameShowsWholeOrKeepsItsNumber)
{
    generator::ProgressWindow progress(nullptr);
    QLabel* file = progress.findChildren<QLabel*>()[0];
    const int normal = QFontInfo(file->font()).pixelSize();

    // Longer than the line at the usual size: a smaller font, the whole name.
    const std::string longer = "Fichier foi_des_anciennes_lanternes.bmp : ";
    progress.filePercent(longer, 100);
    EXPECT_EQ(progress.fileText().toStdString(), longer + "100 %");
    EXPECT_TRUE(showsWhole(*file));
    EXPECT_LT(QFontInfo(file->font()).pixelSize(), normal);

    // Too long for any readable size: cut in its middle, the number still there.
    const std::string endless = "Fichier " + std::string(200, 'x') + "_fin.bmp : ";
    progress.filePercent(endless, 42);
    EXPECT_TRUE(showsWhole(*file)) << progress.fileText().toStdString();
    EXPECT_TRUE(progress.fileText().startsWith("Fichier x"));
    EXPECT_TRUE(progress.fileText().endsWith("_fin.bmp : 42 %"));

    // The next file starts again from the usual size.
    progress.filePercent("Fichier creators.bmp : ", 0);
    EXPECT_EQ(QFontInfo(file->font()).pixelSize(), normal);
    EXPECT_EQ(progress.fileText(), "Fichier creators.bmp : 0 %");
}

TEST(GeneratorProgressWindow, PaintsOnlyWhatChanged)
{
    generator::ProgressWindow progress(nullptr, std::chrono::milliseconds(0));
    const auto texts = progress.findChildren<QLabel*>();
    PaintCounter file(texts[0]);
    PaintCounter total(texts[1]);
    for (int percent : {0, 0, 1, 1, 1, 2})
        progress.filePercent("Fichier a.bmp : ", percent);
    EXPECT_EQ(file.paints, 3);
    progress.filePercent("Fichier b.bmp : ", 2); // another file at the same number
    EXPECT_EQ(file.paints, 4);
    EXPECT_EQ(progress.fileText(), "Fichier b.bmp : 2 %");
    EXPECT_EQ(total.paints, 0);
    progress.totalPercent(14);
    progress.totalPercent(14);
    EXPECT_EQ(total.paints, 1);
    EXPECT_EQ(file.paints, 4);
}

TEST(GeneratorProgressWindow, PaintsAFilesNumbersAtMostOncePerFrame)
{
    // A frame longer than the test: only what must stay on screen is painted.
    generator::ProgressWindow progress(nullptr, std::chrono::hours(1));
    PaintCounter file(progress.findChildren<QLabel*>()[0]);
    PaintCounter total(progress.findChildren<QLabel*>()[1]);
    for (int percent = 0; percent < 100; ++percent)
        progress.filePercent("Fichier a.bmp : ", percent);
    EXPECT_EQ(file.paints, 1);
    EXPECT_EQ(progress.fileText(), "Fichier a.bmp : 0 %"); // what the screen shows
    progress.filePercent("Fichier a.bmp : ", 100); // stays up while the file is written
    EXPECT_EQ(progress.fileText(), "Fichier a.bmp : 100 %");
    EXPECT_EQ(progress.fileValue(), 100);
    progress.totalPercent(50);
    EXPECT_EQ(total.paints, 1);
    progress.filePercent("Fichier b.bmp : ", 0);
    EXPECT_EQ(progress.fileText(), "Fichier b.bmp : 0 %");
    EXPECT_EQ(file.paints, 3);
}

// The command on a small campaign of three religions, with the folder dialog answered by a
// folder of the test's own and the desktop's folder opening recorded.
class MapGenerator : public ::testing::Test, public QObject {
protected:
    void SetUp() override
    {
        platform::setFileDialogInterceptor([this](const platform::FileDialogRequest& r) -> std::optional<std::string> {
            asked.push_back(r.title + " at " + r.folder);
            return answer;
        });
        session.setCampaign(fixture::twoRegions());
        session.campaignToLoad().religions = {{"lanterne", ""}, {"chene", ""}, {"maree", ""}};
        session.campaignToLoad().regions[0].religionShares = {50, 50, 0};
        session.campaignToLoad().regions[1].religionShares = {0, 0, 100};
        session.campaignToLoad().factions.resize(1);
        session.campaignToLoad().factions[0].name = "nord";
        session.refreshMapView();
        window.showCentred();
        qApp->installEventFilter(this);
    }
    void TearDown() override
    {
        qApp->removeEventFilter(this);
        platform::setFileDialogInterceptor(nullptr);
    }
    // What the progress window shows, as it is painted: each new total text, and whether the
    // main window was enabled then.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* label = qobject_cast<QLabel*>(watched);
        if (event->type() == QEvent::Paint && label && qobject_cast<generator::ProgressWindow*>(label->window())) {
            mainEnabledDuringRun = mainEnabledDuringRun || window.isEnabled();
            if (label->text().startsWith("Total") && (totals.isEmpty() || totals.back() != label->text()))
                totals << label->text();
        }
        return false;
    }

    platform::testing::TempFolder folder{"generator_window"};
    std::optional<std::string> answer = folder.string();
    std::vector<std::string> asked;
    platform::testing::MessageLog log;
    std::vector<std::string>& messages = log.messages;
    std::vector<QString> opened;
    QStringList totals;
    bool mainEnabledDuringRun = false;
    EditorSession session;
    MainWindow window{session, {[] {}, [](const QString&) { return true; }, [this](const QString& f) {
                                    opened.push_back(f);
                                }}};
};

TEST_F(MapGenerator, RunsBehindItsProgressWindowAndOpensTheMapsFolder)
{
    session.state.generatorFolder = "/ailleurs";
    window.mapGenerator();
    EXPECT_EQ(asked, (std::vector<std::string>{"Choisissez le dossier at /ailleurs"}));
    EXPECT_EQ(session.state.generatorFolder, folder.string());
    EXPECT_EQ(totals, QStringList({"Total : 0 %", "Total : 14 %", "Total : 28 %", "Total : 42 %", "Total : 57 %",
                                   "Total : 71 %", "Total : 85 %", "Total : 100 %"}));
    EXPECT_FALSE(mainEnabledDuringRun);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(window.findChildren<generator::ProgressWindow*>().isEmpty());
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_EQ(opened, (std::vector<QString>{QString::fromStdString((folder / "maps").string())}));
    for (const char* name : {"factions", "creators", "agriculture", "population", "religions/lanterne",
                             "religions/chene", "religions/maree"})
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / "maps" / (std::string(name) + ".bmp"))) << name;
}

TEST_F(MapGenerator, PicturesThatCannotBeWrittenAreListedInOneError)
{
    // Folders where two pictures should go: those two cannot be written, the others are.
    std::filesystem::create_directories(folder / "maps" / "creators.bmp");
    std::filesystem::create_directories(folder / "maps" / "religions" / "maree.bmp");
    window.mapGenerator();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].starts_with("Erreur !: Les fichiers suivants n'ont pas pu être enregistrés :\r\n"))
        << messages[0];
    for (const char* name : {"creators.bmp", "maree.bmp"})
        EXPECT_NE(messages[0].find(name), std::string::npos) << name;
    EXPECT_EQ(messages[0].find("factions.bmp"), std::string::npos) << messages[0];
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(MapGenerator, AFolderThatCannotBeMadeIsSaidOnceAndNotOpened)
{
    // A file where the pictures' folder should be: nothing can be written under it.
    std::ofstream(folder / "maps") << "pas un dossier";
    window.mapGenerator();
    ASSERT_EQ(messages.size(), 1u);
    const std::string head = "Erreur !: Les fichiers suivants n'ont pas pu être enregistrés :\r\n" + (folder / "maps").string() + " : ";
    EXPECT_TRUE(messages[0].starts_with(head)) << messages[0];
    EXPECT_EQ(messages[0].find("\r\n", head.size()), std::string::npos) << messages[0];
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(opened.empty());
}

TEST_F(MapGenerator, ACancelledDialogRunsNothingAndForgetsTheFolder)
{
    session.state.generatorFolder = folder.string();
    answer.reset();
    window.mapGenerator();
    EXPECT_EQ(session.state.generatorFolder, QDir::currentPath().toStdString());
    EXPECT_TRUE(totals.isEmpty());
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "maps"));
}

} // namespace
} // namespace editor
