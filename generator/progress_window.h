// The small window that shows how far the map pictures are: the current file and the whole run,
// each a bar and a line of text. It is what a run of generateMaps reports to in the editor.
#pragma once

#include "generator/generate_maps.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QString>

#include <chrono>
#include <string>

class QLabel;
class QProgressBar;

namespace generator {

class ProgressWindow : public QDialog, public GenerationProgress {
    Q_OBJECT
public:
    // Opens centred on `owner` and owned by it, shown and painted at once. Whoever runs the
    // generation disables the owner before and enables it after; this window stays enabled.
    // A file's numbers between its first and its 100 % are painted at most once per `frame`.
    explicit ProgressWindow(QWidget* owner, std::chrono::milliseconds frame = std::chrono::milliseconds(15));
    ~ProgressWindow() override;

    // A number (or file) already shown changes nothing on screen: it is neither painted again
    // nor lets events through. A new file, a file's 100 % and every total are painted at once;
    // a file's other numbers when a frame has passed since the last paint, the ones in between
    // never (they would not have stayed on screen long enough to be seen). Each paint then lets
    // pending events other than the user's input through, so the desktop still sees a live window.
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
    // The file's bar and text to the last number reported, then painted with the rest.
    void showFile();
    void showNow();

    QProgressBar* fileBar_;
    QLabel* fileText_;
    QProgressBar* totalBar_;
    QLabel* totalText_;
    std::string prefix_;
    QString shownPrefix_; // the prefix as it fits in the label
    int filePercent_ = 0;
    int totalPercent_ = 0;
    std::chrono::milliseconds frame_;
    QElapsedTimer sinceShown_;
};

} // namespace generator
