// The questions the catalogue asks its user: error boxes, the overwrite question, the file
// dialogs and the rename dialog. The GTK windows implement them; tests answer them.
#pragma once

#include <optional>
#include <string>

namespace catalogue {

struct FileChoice {
    bool save = false;
    std::string title;
    std::string folder;       // where the dialog opens
    std::string proposedName; // the file it proposes there
    // "Name|pattern;pattern|Name|pattern", as the catalogue writes it; the first is selected.
    std::string filter;
};

class Prompts {
public:
    virtual ~Prompts() = default;
    // A modal box titled "Erreur" with one OK button.
    virtual void showError(const std::string& text) = 0;
    // Yes or No, Yes holding the focus.
    virtual bool askYesNo(const std::string& title, const std::string& text) = 0;
    // The chosen path, or nothing when cancelled.
    virtual std::optional<std::string> chooseFile(const FileChoice& choice) = 0;
    // The box's text when accepted; empty when the dialog was closed otherwise.
    virtual std::string askText(const std::string& title, const std::string& prompt, const std::string& start) = 0;
};

} // namespace catalogue
