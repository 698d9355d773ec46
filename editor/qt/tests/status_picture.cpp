// For the end-to-end test of the map view: draws the main window with a text in one status field
// and saves that field as a PNG, so that a screenshot of the running editor can be compared with
// it. Prints where the field, the map view and each button of the "Cartes" tab lie in the window,
// as NAME=WxH+X+Y lines, then the tab headers as "tab:NAME" and the "Régions" tab's buttons and
// key and name fields as "regions:NAME" ("regions:field0" to "regions:field3"), the "Options"
// tab's buttons as "options:NAME", its season buttons, year spins and time-scale field as
// "options:startSeason", "options:endSeason", "options:startYear", "options:endYear" and
// "options:timescale", and the "Factions" tab's list, buttons, sub-tab headers and colour spins as
// "factions:NAME" ("factions:colour0" to "factions:colour5": primary red, green, blue, then
// secondary), the region list as "regions:list", and the buttons of the question asked before unsaved changes are left as
// "question:NAME", in that box.
// Usage (on the X display the editor runs on): status_picture FIELD TEXT OUT.png
#include "editor/editor_session.h"
#include "editor/qt/factions_tab.h"
#include "editor/qt/main_window.h"
#include "editor/qt/maps_tab.h"
#include "editor/qt/messages.h"
#include "editor/qt/options_tab.h"
#include "editor/qt/regions_tab.h"

#include "platform/qt/drawing_screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QPixmap>
#include <QMap>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>

#include <cstdio>
#include <memory>

namespace {

void printPlace(const QString& name, const QWidget& widget, const QWidget& window)
{
    const QPoint at = widget.mapTo(&window, QPoint(0, 0));
    std::printf("%s=%dx%d+%d+%d\n", name.toUtf8().constData(), widget.width(), widget.height(), at.x(), at.y());
}

void printOptionsPlaces(editor::MainWindow& window)
{
    editor::OptionsTab& options = window.optionsTab();
    window.tabs()->setCurrentWidget(&options);
    QApplication::processEvents();
    // The season buttons show what the campaign says, so they go by their role.
    for (const QAbstractButton* button : options.findChildren<QAbstractButton*>())
        if (button != options.startSeason() && button != options.endSeason())
            printPlace(QStringLiteral("options:") + button->text(), *button, window);
    printPlace(QStringLiteral("options:startSeason"), *options.startSeason(), window);
    printPlace(QStringLiteral("options:endSeason"), *options.endSeason(), window);
    printPlace(QStringLiteral("options:startYear"), *options.startYear(), window);
    printPlace(QStringLiteral("options:endYear"), *options.endYear(), window);
    printPlace(QStringLiteral("options:timescale"), *options.timescale(), window);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: status_picture FIELD TEXT OUT.png\n");
        return 2;
    }
    const int field = std::atoi(argv[1]);
    editor::EditorSession session;
    editor::MainWindow window(session);
    window.showCentred();
    const auto fields = window.client()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    if (field < 0 || field >= fields.size()) {
        std::fprintf(stderr, "no status field %d\n", field);
        return 2;
    }
    window.setStatus(field, QString::fromUtf8(argv[2]));
    QApplication::processEvents();
    if (!fields[field]->grab().save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    printPlace(QStringLiteral("field"), *fields[field], window);
    printPlace(QStringLiteral("view"), *window.mapView(), window);
    for (const QAbstractButton* button : window.mapsTab().findChildren<QAbstractButton*>())
        printPlace(button->text(), *button, window);
    QTabBar* bar = window.tabs()->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        const QRect r = bar->tabRect(i);
        const QPoint at = bar->mapTo(&window, r.topLeft());
        std::printf("tab:%s=%dx%d+%d+%d\n", bar->tabText(i).toUtf8().constData(), r.width(), r.height(), at.x(),
                    at.y());
    }
    // The regions tab lays its controls out once it shows.
    window.tabs()->setCurrentWidget(&window.regionsTab());
    QApplication::processEvents();
    editor::RegionsTab& regions = window.regionsTab();
    QTabBar* pages = regions.pages()->tabBar();
    for (int i = 0; i < pages->count(); ++i) {
        const QRect r = pages->tabRect(i);
        const QPoint at = pages->mapTo(&window, r.topLeft());
        std::printf("page:%s=%dx%d+%d+%d\n", pages->tabText(i).toUtf8().constData(), r.width(), r.height(), at.x(),
                    at.y());
    }
    // The buttons beside the list, then each page in turn; a text seen again gets its rank
    // ("Déplacer#2").
    QMap<QString, int> seen;
    const auto printButtons = [&](const QWidget& parent) {
        for (const QAbstractButton* button : parent.findChildren<QAbstractButton*>()) {
            if (!button->isVisible() || regions.pages()->isAncestorOf(button) != (&parent != &regions))
                continue;
            const QString name = QStringLiteral("regions:") + button->text();
            const int rank = ++seen[name];
            printPlace(rank > 1 ? name + QStringLiteral("#%1").arg(rank) : name, *button, window);
        }
    };
    printButtons(regions);
    for (int page = 0; page < pages->count(); ++page) {
        regions.pages()->setCurrentIndex(page);
        QApplication::processEvents();
        printButtons(*regions.pages()->widget(page));
        for (int i = 0; i < 4; ++i)
            if (regions.field(i)->isVisible())
                printPlace(QStringLiteral("regions:field%1").arg(i), *regions.field(i), window);
    }
    printOptionsPlaces(window);

    window.tabs()->setCurrentWidget(&window.factionsTab());
    QApplication::processEvents();
    editor::FactionsTab& factions = window.factionsTab();
    printPlace(QStringLiteral("factions:list"), *factions.factionList(), window);
    printPlace(QStringLiteral("regions:list"), *window.regionsTab().regionList(), window);
    for (const char* name : {"Désélectionner", "Annuler", "Valider"})
        printPlace(QStringLiteral("factions:") + QString::fromUtf8(name), *factions.button(name), window);
    QTabBar* sub = factions.pages()->tabBar();
    for (int i = 0; i < sub->count(); ++i) {
        const QRect r = sub->tabRect(i);
        const QPoint at = sub->mapTo(&window, r.topLeft());
        std::printf("factions:page:%s=%dx%d+%d+%d\n", sub->tabText(i).toUtf8().constData(), r.width(), r.height(),
                    at.x(), at.y());
    }
    for (int i = 0; i < 6; ++i)
        printPlace(QStringLiteral("factions:colour%1").arg(i), *factions.colourSpin(i), window);
    const std::unique_ptr<QMessageBox> question = platform::buildMessageBox(&window, editor::unsavedChangesQuestion());
    question->show();
    QApplication::processEvents();
    for (const QAbstractButton* button : question->buttons())
        printPlace(QStringLiteral("question:") + button->text(), *button, *question);
    return 0;
}
