// Conversion of the programs' UTF-8 texts for display.
#pragma once

#include <QString>

#include <string_view>

namespace platform {

// UTF-8 to QString with every CR, LF or CRLF line break made one LF, which Qt's labels break on.
QString displayText(std::string_view utf8);

} // namespace platform
