// The small window that shows how far the map pictures are: the current file and the whole run,
// each a bar and a line of text. It is what a run of generateMaps reports to in the editor.
#pragma once

#include "generator/generate_maps.h"

#include <QDialog>
#include <QString>

#include <string>

class QLabel;
class QProgressBar;

namespace generator {

class ProgressWindow : public QDialog, public GenerationProgress {
    Q_OBJECT
public:
    // Opens centred on `owner` and owned by it, shown and painted at once. Whoever runs the
    // generation disables the owner before and enables it after; this window stays enabled.
    explicit ProgressWindow(QWidget* owner);
    ~ProgressWindow() override;

    // A number (or file) already shown changes nothing on screen: it is neither painted again
    // nor lets events through. Anything new is painted at once, then pending events other than
    // the user's input are let through, so that the desktop still sees a live window.
    void filePercent(std::string_view prefix, int percent) override;
    void totalPercent(int percent) override;

    QString fileText() const;
    QString totalText() const;
    int fileValue() const;
    int totalValue() const;

private:
    // The font for this file's text: the label's own, made smaller when its longest text
    // ("... : 100 %") would not fit; and the prefix cut in the middle when even that is not enough.
    void fitFileText(std::string_view prefix);
    void showNow();

    QProgressBar* fileBar_;
    QLabel* fileText_;
    QProgressBar* totalBar_;
    QLabel* totalText_;
    std::string prefix_;
    QString shownPrefix_; // the prefix as it fits in the label
    int filePercent_ = 0;
    int totalPercent_ = 0;
};

} // namespace generator
