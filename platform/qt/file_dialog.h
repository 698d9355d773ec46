// Open, save and folder dialogs with the programs' filter lists, and the hook tests use to answer them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QStringList>

class QFileDialog;
class QWidget;

namespace platform {

struct FileDialogRequest {
    enum class Kind { Open, Save, Folder };
    Kind kind = Kind::Open;
    std::string title;  // UTF-8
    std::string folder; // where the dialog opens
    // "Name|pattern;pattern|Name|pattern..." pairs, as the programs write them; the first
    // entry is selected.
    std::string filter;
    bool confirmOverwrite = true;
};

// The filter list in Qt's form, one "Name (patterns)" entry per pair, "*.*" meaning every file.
QStringList qtNameFilters(std::string_view filter);
// Gives the dialog that list, names shown as written, the first entry selected.
void setNameFilters(QFileDialog& dialog, std::string_view filter);

// While set, every file dialog goes to the interceptor, which answers with a path or nothing.
using FileDialogInterceptor = std::function<std::optional<std::string>(const FileDialogRequest&)>;
void setFileDialogInterceptor(FileDialogInterceptor interceptor);

// The chosen path in UTF-8, or nothing when the dialog was cancelled.
std::optional<std::string> chooseFile(QWidget* parent, const FileDialogRequest& request);

} // namespace platform

namespace platform {

// A colour chosen by the user from `initial` (0xRRGGBB), or nothing when cancelled.
using ColourDialogInterceptor = std::function<std::optional<unsigned>(unsigned initial)>;
void setColourDialogInterceptor(ColourDialogInterceptor interceptor);
std::optional<unsigned> chooseColour(QWidget* parent, unsigned initial);

} // namespace platform
