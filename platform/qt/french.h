// The standard Qt dialogs in French, like every other text of the programs.
#pragma once

class QCoreApplication;

namespace platform {

// Loads Qt's own French translation into `app` whatever the system language, so the file, folder
// and colour dialogs speak the programs' language. False when the translation is not installed:
// the dialogs then stay in English and the program still works.
bool installFrenchTranslation(QCoreApplication& app);

} // namespace platform
