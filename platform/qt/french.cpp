// French translation of Qt's own dialogs.
#include "french.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

bool installFrenchTranslation(QCoreApplication& app)
{
    // The application keeps the translator for its whole life.
    auto* translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                          folder)) {
        delete translator;
        return false;
    }
    // Dialogs also take their day and month names and number forms from the default locale.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    return QCoreApplication::installTranslator(translator);
}

} // namespace platform
