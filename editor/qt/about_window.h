// The about window: the program's name, its terms of use and a link to its web site.
#pragma once

#include <QDialog>

namespace editor {

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* owner);
};

// Modal: disables the owner while it is open.
void showAbout(QWidget* owner);

} // namespace editor
