// Small pieces the side panel's tabs are built from on Qt.
#pragma once

#include <QSpinBox>
#include <QString>

#include <string>

namespace editor {

// The programs' texts are UTF-8, in texts.h and in the model.
inline QString uiText(const char* utf8) { return QString::fromUtf8(utf8); }
inline QString uiText(const std::string& utf8) { return QString::fromStdString(utf8); }

inline QSpinBox* rangeSpin(int low, int high, int start = 0)
{
    auto* s = new QSpinBox;
    s->setRange(low, high);
    s->setValue(start);
    return s;
}

} // namespace editor
