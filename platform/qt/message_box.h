// Message boxes with the programs' exact titles, and the hook tests use to answer them.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace platform {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct MessageRequest {
    std::string title; // UTF-8
    std::string text;  // UTF-8; CR, LF or CRLF break lines
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultAnswer = MessageAnswer::Ok;
};

// While set, every message box goes to the interceptor instead of the screen, which answers it.
using MessageInterceptor = std::function<MessageAnswer(const MessageRequest&)>;
void setMessageInterceptor(MessageInterceptor interceptor);

// Modal; returns the button pressed (closing the box answers No to a question, Ok otherwise).
MessageAnswer showMessage(QWidget* parent, const MessageRequest& request);

} // namespace platform
