// A catalogue of books, authors and publishers kept in one SQLite file.
#include "catalogue_app.h"
#include "gtk_prompts.h"

#include <gtk/gtk.h>

int main(int argc, char* argv[])
{
    gtk_init(&argc, &argv);
    catalogue::CatalogueApp* app = nullptr;
    catalogue::GtkPrompts prompts([&app] { return app ? app->activeWindow() : nullptr; });
    catalogue::CatalogueApp catalogue(prompts);
    app = &catalogue;
    gtk_main();
    return 0;
}
