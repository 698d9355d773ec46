// Error and information boxes.
#include "messages.h"

#include "editor/texts.h"

#include "platform/qt/message_box.h"

#include <cstdio>
#include <cstdlib>

namespace editor {

void showError(const std::string& text, QWidget* parent)
{
    platform::showMessage(parent, {texts::errorTitle, text, platform::MessageIcon::Warning});
}

// Does not return: the program ends once the user has closed the box.
void fatalError(const std::string& text, QWidget* parent)
{
    platform::showMessage(parent, {texts::fatalTitle, text + texts::fatalClosing, platform::MessageIcon::Error});
    // Nothing is being written when a fatal error strikes; the system takes back the rest.
    std::fflush(nullptr);
    // `_Exit` runs no destructors or exit handlers and need not flush C streams, hence the
    // `fflush` of all of them just before.
    std::_Exit(0);
}

void showInformation(const std::string& text, QWidget* parent)
{
    platform::showMessage(parent, {texts::informationTitle, text, platform::MessageIcon::Information});
}

// Only an explicit Yes gives true; whatever else the box answers counts as No.
bool askYesNo(const std::string& question, QWidget* parent)
{
    platform::MessageRequest request{texts::questionTitle, question, platform::MessageIcon::Question,
                                     platform::MessageButtons::YesNo, platform::MessageAnswer::No};
    // The texts follow the order of the buttons in `YesNo`.
    request.buttonTexts = {texts::yesButton, texts::noButton};
    return platform::showMessage(parent, request) == platform::MessageAnswer::Yes;
}

// Only builds the request. The caller shows it and must handle three answers: save, discard and
// cancel.
platform::MessageRequest unsavedChangesQuestion()
{
    platform::MessageRequest question{texts::questionTitle, texts::unsavedQuestion, platform::MessageIcon::Question,
                                      platform::MessageButtons::SaveDiscardCancel, platform::MessageAnswer::Save};
    question.buttonTexts = {texts::saveButton, texts::discardButton, texts::cancel};
    return question;
}

} // namespace editor
