// TextPainter on QPainter, with one font chosen by the program.
#pragma once

#include "platform/text_painter.h"

#include <QFont>

namespace platform {

class QtTextPainter : public TextPainter {
public:
    explicit QtTextPainter(const QFont& font) : font_(font) {}
    void drawText(Image& target, int left, int top, std::string_view utf8, Pixel colour) override;

private:
    QFont font_;
};

// A font by family and height in pixels (a Windows "size 8" is 11 pixels at 96 dots per inch).
QFont pixelFont(const char* family, int pixels);

} // namespace platform
