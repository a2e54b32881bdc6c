#include "shell/app_folder.h"

#include "guide/app_info.h"
#include "guide/guide_error.h"
#include "guide_files/programme_file.h"
#include "guide_files/save_transaction.h"
#include "shell/help.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace {
// Created as every data file is written, under the folder's lock and never through another user's
// link; a file that another first start made meanwhile stays. A file that cannot be made is left to
// the first load, which tells the user.
void StartEmptyProgrammeFile()
{
    try {
        CreateDataFile(ProgrammeFilePath(), QByteArray(), QStringLiteral("AppFolder"));
    } catch (const GuideError&) {
    }
}
} // namespace

#ifndef DUSKPLAN_SHARED_FOLDER
#define DUSKPLAN_SHARED_FOLDER "../share/duskplan"
#endif

AppFolderKind BuiltAppFolderKind()
{
#ifdef DUSKPLAN_PER_USER_DATA
    return AppFolderKind::PerUser;
#else
    return AppFolderKind::ProgramFolder;
#endif
}

QString ChooseAppFolder(AppFolderKind kind, const QString& programFolder, const QString& dataHome,
                        const QString& home)
{
    if (kind == AppFolderKind::ProgramFolder)
        return QDir::cleanPath(programFolder);
    QString base;
    if (QDir::isAbsolutePath(dataHome))
        base = dataHome;
    else if (QDir::isAbsolutePath(home))
        base = QDir(home).filePath(QStringLiteral(".local/share"));
    else
        return {};
    return QDir::cleanPath(QDir(base).filePath(AppTitle));
}

QString ChooseHelpFolder(AppFolderKind kind, const QString& programFolder)
{
    if (kind == AppFolderKind::ProgramFolder)
        return QDir::cleanPath(programFolder);
    return QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(DUSKPLAN_SHARED_FOLDER)));
}

QString PlannedAppFolder(const QString& programFolder, AppFolderKind kind)
{
    return ChooseAppFolder(kind, programFolder, qEnvironmentVariable("XDG_DATA_HOME"),
                           qEnvironmentVariable("HOME"));
}

QString SetUpAppFolder(const QString& programFolder, AppFolderKind kind)
{
    const QString folder = PlannedAppFolder(programFolder, kind);
    if (folder.isEmpty())
        return QCoreApplication::translate(
                   "AppFolder", "%1 cannot find a folder to keep its data in: neither XDG_DATA_HOME nor HOME "
                                "names one.")
            .arg(AppTitle);
    // Only the user's own data folder is made: the program's folder is there already.
    bool firstStart = false;
    if (kind == AppFolderKind::PerUser) {
        firstStart = !QFileInfo::exists(folder);
        std::error_code error;
        std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
        if (error)
            return QCoreApplication::translate("AppFolder", "%1 cannot create its data folder \"%2\": %3.")
                .arg(AppTitle, folder, QString::fromLocal8Bit(error.message()));
    }
    SetAppFolder(folder);
    SetHelpFolder(ChooseHelpFolder(kind, programFolder));
    // A new user's programme list is empty, not missing: their first start is not told to create a
    // file they have never heard of, and a first weekly job prints nothing.
    if (firstStart)
        StartEmptyProgrammeFile();
    return {};
}
