// The campaign check's window on Qt.
#include "check_window.h"

#include "panel_widgets.h"
#include "editor/check_view.h"
#include "editor/texts.h"

#include "campaign/check_sources.h"
#include "campaign/utf8.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace editor {

namespace {

// The model's text for display: a mod's bytes that are not UTF-8 show as replacement marks.
QString shown(const std::string& text) { return uiText(campaign::validUtf8(text)); }

} // namespace

CheckWindow::CheckWindow(const EditorSession& session, QWidget* owner)
    : QWidget(owner, Qt::Window), session_(session), summary_(new QLabel(this)), list_(new QTableWidget(this)),
      refresh_(new QPushButton(uiText(texts::checkRefresh), this)), close_(new QPushButton(uiText(texts::checkClose), this))
{
    setWindowTitle(uiText(texts::checkTitle));
    summary_->setAccessibleName(uiText(texts::checkSummaryName));
    auto* hint = new QLabel(uiText(texts::checkHint), this);
    hint->setWordWrap(true);

    list_->setAccessibleName(uiText(texts::checkList));
    list_->setColumnCount(3);
    list_->setHorizontalHeaderLabels({uiText(texts::checkSeverityColumn), uiText(texts::checkPlaceColumn),
                                      uiText(texts::checkTextColumn)});
    list_->verticalHeader()->hide();
    list_->setShowGrid(false);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The severity and the place as wide as their longest text; the message takes the rest and
    // wraps there rather than being cut, since its end often holds the name or the position.
    list_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    list_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    list_->setWordWrap(true);
    list_->setTextElideMode(Qt::ElideNone);
    // The scroll bar stays, so that rows growing taller never narrow the column they were
    // measured in; a new width is measured again once the layout has settled.
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(
        list_->horizontalHeader(), &QHeaderView::sectionResized, this,
        [this](int column) {
            if (column == 2)
                fitRows();
        },
        Qt::QueuedConnection);
    connect(list_, &QTableWidget::itemActivated, this, &CheckWindow::activated);

    refresh_->setAccessibleName(uiText(texts::checkRefreshName));
    close_->setAccessibleName(uiText(texts::checkCloseName));
    connect(refresh_, &QPushButton::clicked, this, &CheckWindow::refresh);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(summary_, 1);
    buttons->addWidget(refresh_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(960, 440);
}

void CheckWindow::refresh()
{
    // Lines come from the files as they are on disk, the findings from the model as it is now.
    const campaign::CheckSources sources =
        session_.files() ? campaign::readCheckSources(*session_.files()) : campaign::CheckSources{};
    findings_ = campaign::checkCampaign(session_.data(), sources);
    list_->clearContents();
    list_->setRowCount(int(findings_.size()));
    for (std::size_t i = 0; i < findings_.size(); ++i) {
        const campaign::Finding& f = findings_[i];
        const QString texts[] = {uiText(std::string(campaign::severityWord(f.severity))), shown(shortPlace(f)),
                                 shown(f.text)};
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setData(Qt::UserRole, qulonglong(i));
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            list_->setItem(int(i), column, item);
        }
        list_->item(int(i), 1)->setToolTip(shown(campaign::placeOf(f)));
    }
    fitRows();
    summary_->setText(uiText(checkSummary(findings_)));
}

void CheckWindow::fitRows() { list_->resizeRowsToContents(); }

void CheckWindow::placeBesideOwner()
{
    QWidget* owner = parentWidget();
    if (!owner || !owner->screen())
        return;
    const QRect screen = owner->screen()->availableGeometry();
    const QRect main = owner->frameGeometry();
    // The frame the system adds is not known before the window shows; a margin stands for it.
    // Narrower or lower than this, the list would squeeze its messages into tall rows.
    constexpr int frame = 40, narrowest = 900, lowest = 300;
    if (screen.right() - main.right() >= narrowest) {
        resize(std::min(width(), screen.right() - main.right() - frame), std::min(height(), screen.height() - frame));
        move(main.right() + 1, main.top());
    } else if (screen.bottom() - main.bottom() >= lowest) {
        resize(std::min(width(), screen.width() - frame), std::min(height(), screen.bottom() - main.bottom() - frame));
        move(main.left(), main.bottom() + 1);
    }
}

void CheckWindow::activated(QTableWidgetItem* item)
{
    const std::size_t i = std::size_t(item->data(Qt::UserRole).toULongLong());
    if (i < findings_.size() && showFinding)
        showFinding(findings_[i]);
}

} // namespace editor
