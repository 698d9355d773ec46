// Window tests answer every message box (with OK unless they set `answer`) and keep what it said,
// as "Title: text", for their assertions; the boxes go back to the screen when the log goes.
#pragma once

#include "platform/qt/message_box.h"

#include <string>
#include <vector>

namespace platform::testing {

class MessageLog {
public:
    MessageLog()
    {
        setMessageInterceptor([this](const MessageRequest& r) {
            messages.push_back(r.title + ": " + r.text);
            return answer;
        });
    }
    ~MessageLog() { setMessageInterceptor(nullptr); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    std::string last() const { return messages.empty() ? std::string() : messages.back(); }

    std::vector<std::string> messages;
    MessageAnswer answer = MessageAnswer::Ok;
};

} // namespace platform::testing
