#pragma once
// Where a run keeps its data files and finds its help file. A copy built to live in a folder of its
// own (as ./setup.sh run installs it) keeps both in the program's folder. A copy built for the system
// (the Debian package puts the program in /usr/bin) keeps each user's data in their own data folder,
// ~/.local/share/Duskplan, and reads the help file from the package's shared folder.

#include <QString>

enum class AppFolderKind { ProgramFolder, PerUser };

// The kind this program was built with.
AppFolderKind BuiltAppFolderKind();

// The application folder for kind. dataHome and home are the values of XDG_DATA_HOME and HOME; a
// relative XDG_DATA_HOME counts as unset, as the XDG base directory rules ask. Empty when a per-user
// folder cannot be named because neither gives an absolute path.
QString ChooseAppFolder(AppFolderKind kind, const QString& programFolder, const QString& dataHome,
                        const QString& home);

// The folder that holds the help file: the program's folder, or the package's shared folder, which
// lies at the same place relative to the program wherever the package was installed.
QString ChooseHelpFolder(AppFolderKind kind, const QString& programFolder);

// Chooses this run's application folder and help folder from the environment, creates the application
// folder when it is missing, and makes both the folders of the run. Returns the reason when it cannot:
// then nothing is set.
QString SetUpAppFolder(const QString& programFolder, AppFolderKind kind = BuiltAppFolderKind());

// The folder this run would use, for --help, without creating anything.
QString PlannedAppFolder(const QString& programFolder, AppFolderKind kind = BuiltAppFolderKind());
