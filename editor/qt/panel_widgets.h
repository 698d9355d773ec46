// Small pieces the side panel's tabs are built from on Qt.
#pragma once

#include <QListWidget>
#include <QSpinBox>
#include <QString>

#include <algorithm>
#include <string>
#include <vector>

namespace editor {

// The programs' texts are UTF-8, in texts.h and in the model.
inline QString uiText(const char* utf8) { return QString::fromUtf8(utf8); }
inline QString uiText(const std::string& utf8) { return QString::fromStdString(utf8); }

// A field's text for the model: the bytes it was filled from while it still shows them, so that
// a mod's text that is not UTF-8 keeps its bytes through a "Valider" that left it alone; what the
// user typed, in UTF-8, otherwise.
inline std::string modelText(const QString& shown, const std::string& filledFrom)
{
    return shown == uiText(filledFrom) ? filledFrom : shown.toStdString();
}

// The rows of a list for the model, each row that still shows one it was filled from keeping
// that row's bytes.
inline std::vector<std::string> modelRows(const QListWidget& list, const std::vector<std::string>& filledFrom)
{
    std::vector<std::string> rows;
    for (int i = 0; i < list.count(); ++i) {
        const QString text = list.item(i)->text();
        const auto same = std::find_if(filledFrom.begin(), filledFrom.end(),
                                       [&](const std::string& row) { return uiText(row) == text; });
        rows.push_back(same != filledFrom.end() ? *same : text.toStdString());
    }
    return rows;
}

inline QSpinBox* rangeSpin(int low, int high, int start = 0)
{
    auto* s = new QSpinBox;
    s->setRange(low, high);
    s->setValue(start);
    return s;
}

} // namespace editor
