// The catalogue's questions as GTK dialogs.
#pragma once

#include "prompts.h"

#include <gtk/gtk.h>

#include <functional>

namespace catalogue {

class GtkPrompts : public Prompts {
public:
    // `parent` gives the window the dialogs stand over (the focused one, or none). From then on
    // no file chosen is added to the user's list of recently used files.
    explicit GtkPrompts(std::function<GtkWindow*()> parent);

    void showError(const std::string& text) override;
    bool askYesNo(const std::string& title, const std::string& text) override;
    std::optional<std::string> chooseFile(const FileChoice& choice) override;
    std::string askText(const std::string& title, const std::string& prompt, const std::string& start) override;

private:
    std::function<GtkWindow*()> parent_;
};

// The filter list as GTK filters: names as written, "*.*" meaning every file as it does there.
void addFileFilters(GtkFileChooser* chooser, const std::string& filter);

} // namespace catalogue
