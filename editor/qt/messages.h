// The editor's two kinds of error message: one the user closes and work goes on, and one that
// ends the program.
#pragma once

#include "platform/qt/message_box.h"

#include <string>

class QWidget;

namespace editor {

// "Erreur !" with the text; returns when it is closed.
void showError(const std::string& text, QWidget* parent = nullptr);

// "Erreur fatale !" with the text and the closing sentence; then the process ends with exit code
// 0, without saving anything.
[[noreturn]] void fatalError(const std::string& text, QWidget* parent = nullptr);

// "Information" with the text.
void showInformation(const std::string& text, QWidget* parent = nullptr);

// A question titled "Varnholt" with "Oui" and "Non"; true for "Oui". "Non" is the default, and
// closing the box answers it.
bool askYesNo(const std::string& question, QWidget* parent = nullptr);

// The question before leaving a mod with unsaved changes: save, discard or stay.
platform::MessageRequest unsavedChangesQuestion();

} // namespace editor
