#pragma once
// The program speaks the user's language where it has a translation for it, and English otherwise.

#include <QString>

// Installs Qt's own translation (its standard buttons and dialogs) and ours for the system's locale
// into the running application, which must exist. Each new application object of a run needs it again.
void InstallTranslations();

// The help file for the system's locale in folder: the translated one where it exists there, else the
// English one.
QString LocalisedHelpFileName(const QString& folder, const QString& englishName);
