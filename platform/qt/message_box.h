// Message boxes with the programs' exact titles, and the hook tests use to answer them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMessageBox;
class QWidget;

namespace platform {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo, SaveDiscardCancel };
enum class MessageAnswer { Ok, Yes, No, Save, Discard, Cancel };

struct MessageRequest {
    std::string title; // UTF-8
    std::string text;  // UTF-8; CR, LF or CRLF break lines
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultAnswer = MessageAnswer::Ok;
    // The buttons' own words, in the order of `buttons` (for SaveDiscardCancel: save, discard,
    // cancel); the toolkit's words where none is given.
    std::vector<std::string> buttonTexts = {};
};

// While set, every message box goes to the interceptor instead of the screen, which answers it.
using MessageInterceptor = std::function<MessageAnswer(const MessageRequest&)>;
void setMessageInterceptor(MessageInterceptor interceptor);

// The box showMessage shows, built and not shown: for tools that need to know where its buttons lie.
std::unique_ptr<QMessageBox> buildMessageBox(QWidget* parent, const MessageRequest& request);

// Modal; returns the button pressed. Closing the box answers No to a yes-or-no question, Cancel to
// a save-discard-cancel one, Ok otherwise.
MessageAnswer showMessage(QWidget* parent, const MessageRequest& request);

} // namespace platform
