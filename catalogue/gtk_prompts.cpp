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

// A button that Enter or the dialog's default answer activates stays drawn pressed for a quarter of
// a second before GTK 2 reports the click (it cuts that short only when it sees the key come back
// up). The file chooser answers a typed name exactly that way, once it has checked the name, so
// every "Ouvrir..." or "Nouveau" with a typed name waited 250 ms before anything happened: the
// click is reported at once instead. The pending press is dropped with the dialog.
void clickAtOnce(GtkButton* button, gpointer) { gtk_button_clicked(button); }

void answerAtOnce(GtkDialog* dialog)
{
    GList* buttons = gtk_container_get_children(GTK_CONTAINER(gtk_dialog_get_action_area(dialog)));
    for (GList* b = buttons; b; b = b->next)
        if (GTK_IS_BUTTON(b->data))
            g_signal_connect(b->data, "activate", G_CALLBACK(clickAtOnce), nullptr);
    g_list_free(buttons);
}

// The first widget at or under `widget` that `wanted` takes, not looking inside those `passed` skips.
template <typename Wanted, typename Passed>
GtkWidget* findWidget(GtkWidget* widget, Wanted wanted, Passed passed)
{
    if (wanted(widget))
        return widget;
    if (passed(widget) || !GTK_IS_CONTAINER(widget))
        return nullptr;
    GtkWidget* found = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* c = children; c && !found; c = c->next)
        found = findWidget(GTK_WIDGET(c->data), wanted, passed);
    g_list_free(children);
    return found;
}

bool nothingPassed(GtkWidget*) { return false; }

// The chooser's own widget inside the dialog: the one that knows the "location-popup" key binding.
GtkWidget* findChooserWidget(GtkWidget* dialog)
{
    return findWidget(
        dialog, [](GtkWidget* w) { return g_signal_lookup("location-popup", G_OBJECT_TYPE(w)) != 0; }, nothingPassed);
}

// The chooser's button that shows or hides its name box; the path bar's buttons are toggles too.
GtkToggleButton* findNameBoxButton(GtkWidget* chooser)
{
    static const GType pathBar = g_type_from_name("GtkPathBar");
    GtkWidget* button = findWidget(
        chooser, [](GtkWidget* w) { return GTK_IS_TOGGLE_BUTTON(w); },
        [](GtkWidget* w) { return pathBar != 0 && g_type_is_a(G_OBJECT_TYPE(w), pathBar); });
    return button ? GTK_TOGGLE_BUTTON(button) : nullptr;
}

// The chooser's name box, once it is shown.
GtkEntry* findNameBox(GtkWidget* chooser)
{
    GtkWidget* box = findWidget(
        chooser, [](GtkWidget* w) { return GTK_IS_ENTRY(w) && gtk_widget_get_visible(w); }, nothingPassed);
    return box ? GTK_ENTRY(box) : nullptr;
}

// An open dialog only selects a name that exists, and shows nothing when it does not. Its name
// box, the one typing a name opens, shows the proposed name whether the file exists or not, and
// that name is what the dialog gives back when accepted. The chooser puts back its saved way of
// showing names when it is mapped, makes a new empty name box each time it enters a folder, and
// empties the box once it is in: the name goes in after each of these. Since the chooser saves
// its way of showing names for every program when it closes, the way the user had is put back
// before then.
struct ProposedName {
    std::string name;
    GtkWidget* chooser = nullptr;
    GtkToggleButton* nameBoxButton = nullptr;
    bool nameBoxWasShown = false;
    GtkWidget* nameBoxHolder = nullptr;
    gulong boxMade = 0;
    gulong folderEntered = 0;
};

void putName(GtkEntry* box, const std::string& name)
{
    gtk_entry_set_text(box, name.c_str());
    gtk_editable_set_position(GTK_EDITABLE(box), -1);
}

void proposeInNewBox(GtkContainer*, GtkWidget* added, gpointer data)
{
    if (GTK_IS_ENTRY(added))
        putName(GTK_ENTRY(added), static_cast<ProposedName*>(data)->name);
}

void proposeInFolder(GtkFileChooser*, gpointer data)
{
    auto* proposed = static_cast<ProposedName*>(data);
    if (GtkEntry* box = findNameBox(proposed->chooser))
        putName(box, proposed->name);
}

void proposeOnMap(GtkWidget* dialog, gpointer data)
{
    auto* proposed = static_cast<ProposedName*>(data);
    if (proposed->chooser)
        return;
    proposed->chooser = findChooserWidget(dialog);
    if (!proposed->chooser)
        return;
    proposed->nameBoxButton = findNameBoxButton(proposed->chooser);
    proposed->nameBoxWasShown = proposed->nameBoxButton && gtk_toggle_button_get_active(proposed->nameBoxButton);
    g_signal_emit_by_name(proposed->chooser, "location-popup", proposed->name.c_str());
    if (GtkEntry* box = findNameBox(proposed->chooser)) {
        proposed->nameBoxHolder = gtk_widget_get_parent(GTK_WIDGET(box));
        proposed->boxMade = g_signal_connect_after(proposed->nameBoxHolder, "add", G_CALLBACK(proposeInNewBox), proposed);
    }
    proposed->folderEntered = g_signal_connect(dialog, "current-folder-changed", G_CALLBACK(proposeInFolder), proposed);
}

void restoreNameBox(GtkWidget* dialog, const ProposedName& proposed)
{
    if (proposed.boxMade != 0)
        g_signal_handler_disconnect(proposed.nameBoxHolder, proposed.boxMade);
    if (proposed.folderEntered != 0)
        g_signal_handler_disconnect(dialog, proposed.folderEntered);
    if (proposed.nameBoxButton && !proposed.nameBoxWasShown)
        gtk_toggle_button_set_active(proposed.nameBoxButton, FALSE);
}

// GTK 2 has no switch for it: every file chosen goes into the user's list of recently used files,
// which the list's manager writes to disk whenever it changes. This program keeps no history,
// so the manager's writing is turned off for the run; the user's list is left as it was.
void keepNoRecentFiles()
{
    static const bool done = [] {
        auto* manager = static_cast<GtkRecentManagerClass*>(g_type_class_ref(GTK_TYPE_RECENT_MANAGER));
        manager->changed = [](GtkRecentManager*) {};
        return true;
    }();
    (void)done;
}

} // namespace

GtkPrompts::GtkPrompts(std::function<GtkWindow*()> parent) : parent_(std::move(parent)) { keepNoRecentFiles(); }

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
    answerAtOnce(GTK_DIALOG(box));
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
    answerAtOnce(GTK_DIALOG(box));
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
    ProposedName proposed{choice.proposedName};
    if (choice.save) {
        gtk_file_chooser_set_current_name(chooser, choice.proposedName.c_str());
    } else {
        // Selecting the file, when it exists, also keeps the chooser from selecting the folder's
        // first entry, which would empty the name box.
        gtk_file_chooser_set_filename(chooser, (choice.folder + "/" + choice.proposedName).c_str());
        g_signal_connect_after(dialog, "map", G_CALLBACK(proposeOnMap), &proposed);
    }
    addFileFilters(chooser, choice.filter);
    answerAtOnce(GTK_DIALOG(dialog));

    std::optional<std::string> chosen;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        if (gchar* name = gtk_file_chooser_get_filename(chooser)) {
            chosen = name;
            g_free(name);
        }
    }
    restoreNameBox(dialog, proposed);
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
    answerAtOnce(GTK_DIALOG(dialog));
    gtk_widget_show_all(dialog);

    std::string text;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK)
        text = gtk_entry_get_text(GTK_ENTRY(entry));
    gtk_widget_destroy(dialog);
    return text;
}

} // namespace catalogue
