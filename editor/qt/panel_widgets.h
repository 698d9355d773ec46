// Small pieces the side panel's tabs are built from on Qt.
#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QSpinBox>
#include <QString>
#include <QStyledItemDelegate>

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

inline constexpr int dropDownRowHeight = 20;

// The rows of the drop-down lists are 20 pixels high whatever the style would make them.
class TwentyPixelRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), dropDownRowHeight};
    }
};

// With `scrolling`, a plain list that keeps to maxVisibleItems and scrolls beyond, where the
// style's own pop-up would open every row at once down to the screen's edge. The list takes its
// scroll bar policy from the style when it is made, which the delegate does, so the sheet comes first.
inline QComboBox* dropDown(QObject* owner, bool scrolling = false)
{
    auto* box = new QComboBox;
    if (scrolling)
        box->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    box->setItemDelegate(new TwentyPixelRows(owner));
    return box;
}

// A drop-down's list opens ten rows at most, and is as wide as its longest row: the plain list is
// only as wide as the box, which the panels keep narrow, and long names would be cut short in it.
inline void sizeDropDown(QComboBox* box)
{
    constexpr int rowsShown = 10;
    box->setMaxVisibleItems(std::clamp(box->count(), 1, rowsShown));
    QAbstractItemView* list = box->view();
    const int scrollBar = box->count() > rowsShown ? list->verticalScrollBar()->sizeHint().width() : 0;
    list->setMinimumWidth(list->sizeHintForColumn(0) + scrollBar + 2 * list->frameWidth());
}

inline QSpinBox* rangeSpin(int low, int high, int start = 0)
{
    auto* s = new QSpinBox;
    s->setRange(low, high);
    s->setValue(start);
    return s;
}

} // namespace editor
