// Opening a large library (20 000 books, 5 000 authors, 500 publishers, generated here) with
// "Ouvrir...": from Enter in the real file dialog, which proposes the library's name, to the three
// windows shown and GTK idle, against the sqlite3 command reading the same rows; then an empty
// library the same way. Needs an X display (e2e/xvfb.sh gives one).
#include "median.h"
#include "catalogue/testing/send_key.h"

#include "catalogue/catalogue_app.h"
#include "catalogue/gtk_prompts.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int bookCount = 20000, authorCount = 5000, publisherCount = 500;

// Plausible names from syllables, made unique by a number where the table wants it.
std::string word(std::mt19937& random, int syllables)
{
    static const char* parts[] = {"ba", "lou", "mer", "ti", "ran", "de", "sol", "vi", "cha", "mon",
                                  "re", "gal", "no", "bri", "eu", "fon", "la", "qui", "zo", "pa"};
    std::string out;
    for (int i = 0; i < syllables; ++i)
        out += parts[random() % 20];
    out[0] = char(out[0] - 'a' + 'A');
    return out;
}

void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::exit(1);
    }
}

void insertAll(sqlite3* db, const char* sql, int count, const std::function<void(sqlite3_stmt*, int)>& bind)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    for (int i = 0; i < count; ++i) {
        bind(statement, i);
        if (sqlite3_step(statement) != SQLITE_DONE) {
            std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
            std::exit(1);
        }
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
}

// A library made by the program itself, then filled in one transaction.
void makeLibrary(const std::string& path, bool filled)
{
    std::ofstream(path, std::ios::trunc).close();
    catalogue::LibraryDatabase library([](const std::string& m) { std::fprintf(stderr, "%s\n", m.c_str()); });
    if (!library.createLibrary(path))
        std::exit(1);
    library.close();
    if (!filled)
        return;
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    exec(db, "BEGIN");
    std::mt19937 random(7);
    std::string text, more;
    insertAll(db, "INSERT INTO livres(titre) VALUES(?)", bookCount, [&](sqlite3_stmt* s, int i) {
        text = "Les " + word(random, 3) + " de " + word(random, 2) + " " + std::to_string(i + 1);
        sqlite3_bind_text(s, 1, text.c_str(), -1, SQLITE_TRANSIENT);
    });
    insertAll(db, "INSERT INTO auteurs(nom, prenom) VALUES(?, ?)", authorCount, [&](sqlite3_stmt* s, int i) {
        text = word(random, 3) + std::to_string(i + 1);
        more = word(random, 2);
        sqlite3_bind_text(s, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, more.c_str(), -1, SQLITE_TRANSIENT);
    });
    insertAll(db, "INSERT INTO editeurs(nom) VALUES(?)", publisherCount, [&](sqlite3_stmt* s, int i) {
        text = "Editions " + word(random, 2) + " " + std::to_string(i + 1);
        sqlite3_bind_text(s, 1, text.c_str(), -1, SQLITE_TRANSIENT);
    });
    exec(db, "COMMIT");
    sqlite3_close(db);
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The sqlite3 command reading the three lists the windows show, as a whole process.
double sqliteCommand(const std::string& path)
{
    const std::string queries = "SELECT * FROM livres ORDER BY titre ;SELECT * FROM auteurs ORDER BY nom;"
                                "SELECT * FROM editeurs ORDER BY nom;";
    std::vector<char*> argv = {const_cast<char*>("sqlite3"), const_cast<char*>(path.c_str()),
                               const_cast<char*>(queries.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start sqlite3\n");
        std::exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double took = seconds(start);
    posix_spawn_file_actions_destroy(&actions);
    return took;
}

struct Exposed {
    int count = 0;
};

gboolean noteExpose(GtkWidget*, GdkEventExpose*, gpointer exposed)
{
    ++static_cast<Exposed*>(exposed)->count;
    return FALSE;
}

// Runs GTK until the three main lists have been drawn and nothing is left to do, the X server's
// side included (gdk_flush waits for it).
void untilShownAndIdle(catalogue::CatalogueApp& app)
{
    Exposed exposed[3];
    const catalogue::ListView* lists[3] = {&app.bookList(), &app.authorList(), &app.publisherList()};
    gulong handlers[3];
    for (int i = 0; i < 3; ++i)
        handlers[i] = g_signal_connect(lists[i]->view, "expose-event", G_CALLBACK(noteExpose), &exposed[i]);
    for (;;) {
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        const bool drawn = exposed[0].count > 0 && exposed[1].count > 0 && exposed[2].count > 0;
        gdk_flush();
        if (gtk_events_pending())
            continue;
        if (drawn)
            break;
        gtk_main_iteration_do(TRUE);
    }
    for (int i = 0; i < 3; ++i)
        g_signal_handler_disconnect(lists[i]->view, handlers[i]);
}

struct Opening {
    double wall = 0;
    double cpu = 0;
};

// Enter pressed and let go in the dialog once it proposes the library, as a user who accepts it
// does: the name in the dialog's name box, or the file selected in its list.
struct Enter {
    std::chrono::steady_clock::time_point at;
    double cpu = 0;
    int readyPolls = 0;
};

bool proposesTheLibrary(GtkWidget* focus)
{
    if (focus && GTK_IS_ENTRY(focus))
        return std::string(gtk_entry_get_text(GTK_ENTRY(focus))) == "MaBiliotheque.sqlite";
    return focus && GTK_IS_TREE_VIEW(focus) &&
           gtk_tree_selection_count_selected_rows(gtk_tree_view_get_selection(GTK_TREE_VIEW(focus))) == 1;
}

using catalogue::testing::sendKey;

gboolean pressEnterWhenReady(gpointer data)
{
    auto* enter = static_cast<Enter*>(data);
    GtkWidget* dialog = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next)
        if (GTK_IS_FILE_CHOOSER_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data)))
            dialog = GTK_WIDGET(w->data);
    g_list_free(windows);
    if (!dialog || !proposesTheLibrary(gtk_window_get_focus(GTK_WINDOW(dialog))))
        return TRUE;
    // A few turns more, for the folder to be listed as the user would see it.
    if (++enter->readyPolls < 4)
        return TRUE;
    enter->cpu = cpuSeconds();
    enter->at = std::chrono::steady_clock::now();
    sendKey(dialog, GDK_KEY_PRESS, GDK_Return);
    sendKey(dialog, GDK_KEY_RELEASE, GDK_Return);
    return FALSE;
}

// Each run opens the library of `folder` again, as "Ouvrir..." does with the windows already there.
Opening openTimes(catalogue::CatalogueApp& app, const std::string& folder, int runs)
{
    if (chdir(folder.c_str()) != 0)
        std::exit(1);
    std::vector<double> walls, cpus;
    for (int i = 0; i < runs; ++i) {
        Enter enter;
        g_timeout_add(50, pressEnterWhenReady, &enter);
        if (!app.openLibraryCommand()) {
            std::fprintf(stderr, "cannot open the library in %s\n", folder.c_str());
            std::exit(1);
        }
        untilShownAndIdle(app);
        walls.push_back(seconds(enter.at));
        cpus.push_back(cpuSeconds() - enter.cpu);
    }
    std::sort(walls.begin(), walls.end());
    std::sort(cpus.begin(), cpus.end());
    return {walls[walls.size() / 2], cpus[cpus.size() / 2]};
}

} // namespace

int main(int argc, char* argv[])
{
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "no display: run under e2e/xvfb.sh\n");
        return 1;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    std::string folder = (fs::temp_directory_path() / "catalogue_open_bench_XXXXXX").string();
    if (!mkdtemp(folder.data()))
        return 1;
    // The dialog proposes "MaBiliotheque.sqlite" in the current folder: one folder for each library.
    const std::string largeFolder = folder + "/grande", emptyFolder = folder + "/vide";
    fs::create_directory(largeFolder);
    fs::create_directory(emptyFolder);
    const std::string large = largeFolder + "/MaBiliotheque.sqlite";
    makeLibrary(large, true);
    makeLibrary(emptyFolder + "/MaBiliotheque.sqlite", false);

    sqliteCommand(large); // the file into the page cache
    const double command = bench::medianMicroseconds(runs, [&] { bench::lastSpan = sqliteCommand(large) * 1e6; }, true);
    const double reads = bench::medianMicroseconds(runs, [&] {
        catalogue::LibraryDatabase library([](const std::string&) {});
        library.openLibrary(large);
        library.listAuthors();
        library.listBooks();
        library.listPublishers();
    });

    catalogue::CatalogueApp* shown = nullptr;
    catalogue::GtkPrompts prompts([&shown] { return shown ? shown->activeWindow() : nullptr; });
    catalogue::CatalogueApp app(prompts);
    shown = &app;
    // The main window first, as the user sees it before choosing "Ouvrir...".
    for (int i = 0; i < 20; ++i) {
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        gdk_flush();
        g_usleep(10000);
    }
    const Opening opened = openTimes(app, largeFolder, runs);
    const Opening emptyOpened = openTimes(app, emptyFolder, runs);

    std::printf("library of %d books, %d authors, %d publishers; medians of %d runs\n", bookCount, authorCount,
                publisherCount, runs);
    std::printf("  sqlite3 command reading the three lists    %8.1f ms\n", command / 1000);
    std::printf("  LibraryDatabase reading the three lists    %8.1f ms\n", reads / 1000);
    std::printf("  Enter in the dialog to windows shown, idle %8.1f ms (%.1f ms of CPU), %.2f x the sqlite3 command\n",
                opened.wall * 1000, opened.cpu * 1000, opened.wall * 1e6 / command);
    std::printf("  the same with an empty library             %8.1f ms (%.1f ms of CPU)\n", emptyOpened.wall * 1000,
                emptyOpened.cpu * 1000);
    if (chdir("/") != 0)
        return 1;
    fs::remove_all(folder);
    return 0;
}
