// Message boxes on QMessageBox.
#include "message_box.h"

#include "text.h"

#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {
MessageInterceptor& interceptor()
{
    static MessageInterceptor hook;
    return hook;
}
} // namespace

void setMessageInterceptor(MessageInterceptor hook) { interceptor() = std::move(hook); }

MessageAnswer showMessage(QWidget* parent, const MessageRequest& request)
{
    if (interceptor())
        return interceptor()(request);

    QMessageBox box(parent);
    box.setWindowTitle(QString::fromStdString(request.title));
    box.setText(displayText(request.text));
    box.setTextFormat(Qt::PlainText);
    switch (request.icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    if (request.buttons == MessageButtons::YesNo) {
        QPushButton* yes = box.addButton(QMessageBox::Yes);
        QPushButton* no = box.addButton(QMessageBox::No);
        box.setDefaultButton(request.defaultAnswer == MessageAnswer::No ? no : yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MessageAnswer::Ok;
}

} // namespace platform
