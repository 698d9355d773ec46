// Message boxes on QMessageBox.
#include "message_box.h"

#include "text.h"

#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace platform {

namespace {
MessageInterceptor& interceptor()
{
    static MessageInterceptor hook;
    return hook;
}
} // namespace

// Setting an empty function brings the real boxes back.
void setMessageInterceptor(MessageInterceptor hook) { interceptor() = std::move(hook); }

// Builds the box without showing it, so it can be examined or run by the caller. The box has a Qt
// parent as well as the returned pointer: the pointer must be released before the parent is
// destroyed, or the box would be deleted twice.
std::unique_ptr<QMessageBox> buildMessageBox(QWidget* parent, const MessageRequest& request)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(QString::fromStdString(request.title));
    box->setText(displayText(request.text));
    // Left to itself Qt guesses the format, and a message that looks like HTML would be shown as
    // rich text.
    box->setTextFormat(Qt::PlainText);
    switch (request.icon) {
    case MessageIcon::None: box->setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Information: box->setIcon(QMessageBox::Information); break;
    case MessageIcon::Warning: box->setIcon(QMessageBox::Warning); break;
    case MessageIcon::Error: box->setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box->setIcon(QMessageBox::Question); break;
    }
    // Entry i of buttonTexts relabels the button; when the list is shorter, Qt's own label stays.
    // Relabelling leaves the button's standard identity alone, and showMessage relies on that
    // identity to find the answer.
    const auto add = [&](QMessageBox::StandardButton which, std::size_t i) {
        QPushButton* button = box->addButton(which);
        if (i < request.buttonTexts.size())
            button->setText(displayText(request.buttonTexts[i]));
        return button;
    };
    switch (request.buttons) {
    case MessageButtons::Ok:
        add(QMessageBox::Ok, 0);
        break;
    case MessageButtons::YesNo: {
        QPushButton* yes = add(QMessageBox::Yes, 0);
        QPushButton* no = add(QMessageBox::No, 1);
        // Any default answer other than No selects Yes.
        box->setDefaultButton(request.defaultAnswer == MessageAnswer::No ? no : yes);
        // Pressing Escape or closing the window then counts as No.
        box->setEscapeButton(no);
        break;
    }
    case MessageButtons::SaveDiscardCancel: {
        QPushButton* save = add(QMessageBox::Save, 0);
        QPushButton* discard = add(QMessageBox::Discard, 1);
        QPushButton* cancel = add(QMessageBox::Cancel, 2);
        // Save is the default unless the request names Discard or Cancel.
        box->setDefaultButton(request.defaultAnswer == MessageAnswer::Discard  ? discard
                              : request.defaultAnswer == MessageAnswer::Cancel ? cancel
                                                                               : save);
        box->setEscapeButton(cancel);
        break;
    }
    }
    return box;
}

MessageAnswer showMessage(QWidget* parent, const MessageRequest& request)
{
    // The hook receives the request itself, and no box is built.
    if (interceptor())
        return interceptor()(request);
    const std::unique_ptr<QMessageBox> box = buildMessageBox(parent, request);
    box->exec();
    // A box closed without a button gives its escape button, or none.
    switch (box->standardButton(box->clickedButton())) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Save: return MessageAnswer::Save;
    case QMessageBox::Discard: return MessageAnswer::Discard;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default: break;
    }
    // Reached for Ok, or when no known button was clicked. The second case takes the answer that
    // declines, No or Cancel, whatever defaultAnswer says, so a dismissed box never counts as
    // consent. An Ok box gives Ok either way.
    switch (request.buttons) {
    case MessageButtons::YesNo: return MessageAnswer::No;
    case MessageButtons::SaveDiscardCancel: return MessageAnswer::Cancel;
    case MessageButtons::Ok: break;
    }
    return MessageAnswer::Ok;
}

} // namespace platform
