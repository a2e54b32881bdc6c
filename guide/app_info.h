#pragma once
// Who the program is and where it keeps its files.

#include <QString>

inline const QString AppTitle = QStringLiteral("Duskplan");
constexpr int AppMajor = 0;
constexpr int AppMinor = 6;
inline const QString AppBuildDate = QStringLiteral("2007/11/23");
inline const QString SupportAddress = QStringLiteral("https://www.quillond.net/software/duskplan/");

// "0.06": the minor number always has two digits.
QString VersionNumberText();
// The build date in the version texts: "2007/11/23", or as the translation writes a date ("23.11.2007").
QString BuildDateText();
// "Duskplan  v0.06 (2007/11/23)": the caption of the main window and of the print confirmation.
QString CaptionText();

// The application folder, which holds the data files (channels.txt, progs.txt and their records): the
// program's own folder for the folder install (./setup.sh run), each user's ~/.local/share/Duskplan
// ($XDG_DATA_HOME/Duskplan) for the package. shell/app_folder.h chooses it at start.
QString AppFolder();
void SetAppFolder(const QString& folder);
QString AppFilePath(const QString& fileName);

// The arguments after the program's name, joined by single blanks.
QString CommandLineText();
void SetCommandLineText(const QString& text);
