// GTK dialogs: message boxes, the file chooser and the rename dialog.
#include "gtk_prompts.h"

#include "texts.h"

#include <vector>

namespace catalogue {

namespace {

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

} // namespace

void addFileFilters(GtkFileChooser* chooser, const std::string& filter)
{
    const auto parts = split(filter, '|');
    GtkFileFilter* first = nullptr;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty())
            continue;
        GtkFileFilter* f = gtk_file_filter_new();
        gtk_file_filter_set_name(f, parts[i].c_str());
        for (const std::string& pattern : split(parts[i + 1], ';'))
            if (!pattern.empty())
                gtk_file_filter_add_pattern(f, pattern == "*.*" ? "*" : pattern.c_str());
        gtk_file_chooser_add_filter(chooser, f);
        if (!first)
            first = f;
    }
    if (first)
        gtk_file_chooser_set_filter(chooser, first);
}

void GtkPrompts::showError(const std::string& text)
{
    GtkWidget* box = gtk_message_dialog_new(parent_(), GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s",
                                            text.c_str());
    gtk_window_set_title(GTK_WINDOW(box), texts::errorTitle);
    gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
}

bool GtkPrompts::askYesNo(const std::string& title, const std::string& text)
{
    GtkWidget* box = gtk_message_dialog_new(parent_(), GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO,
                                            "%s", text.c_str());
    gtk_window_set_title(GTK_WINDOW(box), title.c_str());
    gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_YES);
    if (GtkWidget* yes = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), GTK_RESPONSE_YES))
        gtk_widget_grab_focus(yes);
    const bool answer = gtk_dialog_run(GTK_DIALOG(box)) == GTK_RESPONSE_YES;
    gtk_widget_destroy(box);
    return answer;
}

std::optional<std::string> GtkPrompts::chooseFile(const FileChoice& choice)
{
    const GtkFileChooserAction action = choice.save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(choice.title.c_str(), parent_(), action, GTK_STOCK_CANCEL,
                                                    GTK_RESPONSE_CANCEL,
                                                    choice.save ? GTK_STOCK_SAVE : GTK_STOCK_OPEN,
                                                    GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    // The catalogue asks its own question once it knows the final name.
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, FALSE);
    gtk_file_chooser_set_current_folder(chooser, choice.folder.c_str());
    if (choice.save) {
        gtk_file_chooser_set_current_name(chooser, choice.proposedName.c_str());
    } else {
        const std::string proposed = choice.folder + "/" + choice.proposedName;
        gtk_file_chooser_set_filename(chooser, proposed.c_str());
    }
    addFileFilters(chooser, choice.filter);

    std::optional<std::string> chosen;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        if (gchar* name = gtk_file_chooser_get_filename(chooser)) {
            chosen = name;
            g_free(name);
        }
    }
    gtk_widget_destroy(dialog);
    return chosen;
}

std::string GtkPrompts::askText(const std::string& title, const std::string& prompt, const std::string& start)
{
    GtkWidget* dialog = gtk_dialog_new_with_buttons(title.c_str(), parent_(), GTK_DIALOG_MODAL, GTK_STOCK_OK,
                                                    GTK_RESPONSE_OK, nullptr);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    GtkWidget* area = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
    gtk_container_set_border_width(GTK_CONTAINER(area), 8);
    gtk_box_set_spacing(GTK_BOX(area), 6);
    GtkWidget* label = gtk_label_new(prompt.c_str());
    gtk_misc_set_alignment(GTK_MISC(label), 0, 0.5);
    GtkWidget* entry = gtk_entry_new();
    gtk_entry_set_text(GTK_ENTRY(entry), start.c_str());
    gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
    gtk_entry_set_width_chars(GTK_ENTRY(entry), 40);
    gtk_box_pack_start(GTK_BOX(area), label, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(area), entry, FALSE, FALSE, 0);
    gtk_widget_show_all(dialog);

    std::string text;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK)
        text = gtk_entry_get_text(GTK_ENTRY(entry));
    gtk_widget_destroy(dialog);
    return text;
}

} // namespace catalogue
