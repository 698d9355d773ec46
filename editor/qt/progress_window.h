// The small window that counts up to 100 % while data is loaded or saved; the main window is
// disabled while it is open.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace editor {

class ProgressWindow : public QDialog {
    Q_OBJECT
public:
    // Disables `owner` and opens centred on it.
    ProgressWindow(QWidget* owner, const QString& title);
    ~ProgressWindow() override;

    // The bar to `percent` and the text "N %", painted at once with whatever changed in the
    // owner; then pending events are let through. The readers and writers report after every
    // row, thousands of times a file: a percentage already shown changes nothing on screen, so
    // it is neither painted again nor lets events through.
    void setProgress(int percent);
    QString text() const;
    int value() const;

private:
    QWidget* owner_;
    QProgressBar* bar_;
    QLabel* text_;
    int shown_ = 0;
};

} // namespace editor
