// Conversion of the programs' UTF-8 texts for display.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

#include <string_view>

namespace platform {

// UTF-8 to QString with every CR, LF or CRLF line break made one LF, which Qt's labels break on.
QString displayText(std::string_view utf8);

// `font`, made smaller a pixel at a time when needed, so that `text` laid out with the alignment
// and wrapping `flags` fits whole in `box`: fixed window sizes are kept while every word shows.
QFont fittingFont(const QFont& font, const QString& text, QSize box, int flags);

} // namespace platform
