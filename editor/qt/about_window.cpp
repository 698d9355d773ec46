// The about window.
#include "about_window.h"

#include "editor/texts.h"

#include "platform/qt/text.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace editor {

namespace {

// A link drawn in blue, lighter under the mouse, that opens the web site.
class Hyperlink : public QLabel {
public:
    Hyperlink(const QString& address, QWidget* parent) : QLabel(address, parent), address_(address)
    {
        setAlignment(Qt::AlignCenter);
        setCursor(Qt::PointingHandCursor);
        paint(false);
    }

protected:
    void enterEvent(QEnterEvent*) override { paint(true); }
    void leaveEvent(QEvent*) override { paint(false); }
    void mouseReleaseEvent(QMouseEvent*) override { QDesktopServices::openUrl(QUrl(address_)); }

private:
    void paint(bool hot)
    {
        setStyleSheet(hot ? QStringLiteral("color: rgb(0, 128, 255);") : QStringLiteral("color: rgb(0, 0, 255);"));
    }
    QString address_;
};

} // namespace

AboutWindow::AboutWindow(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QString::fromUtf8(texts::aboutTitle));
    setFixedSize(280, 225);
    // The window keeps its fixed size; the texts take the largest font at which they show whole.
    auto* text = new QLabel(platform::displayText(texts::aboutText), this);
    text->setGeometry(10, 10, 260, 145);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text->setWordWrap(true);
    text->setFont(platform::fittingFont(text->font(), text->text(), text->contentsRect().size(),
                                        Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap));
    auto* link = new Hyperlink(QString::fromUtf8(texts::websiteAddress), this);
    link->setGeometry(70, 155, 140, 14);
    link->setFont(platform::fittingFont(link->font(), link->text(), link->contentsRect().size(), Qt::AlignCenter));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(110, 190, 60, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    if (owner)
        move(owner->geometry().center() - QPoint(width() / 2, height() / 2));
}

void showAbout(QWidget* owner)
{
    AboutWindow about(owner);
    about.exec();
}

} // namespace editor
