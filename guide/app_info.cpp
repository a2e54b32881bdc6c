/*
 * Holds the application folder and the command-line text in two file-level strings that the
 * getters return, and builds the version and caption texts from the header's constants.
 * SetAppFolder cleans the path once, so AppFilePath joins names onto the cleaned folder.
 */
#include "guide/app_info.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>

namespace {
QString g_appFolder;
QString g_commandLine;
} // namespace

QString VersionNumberText()
{
    return QStringLiteral("%1.%2").arg(AppMajor).arg(AppMinor, 2, 10, QLatin1Char('0'));
}

QString BuildDateText()
{
    //: A QDate format for the build date in "%1 version %2, dated %3".
    const QString format = QCoreApplication::translate("AppInfo", "yyyy/MM/dd");
    // The date is read in the fixed form it is stored in, then written in the translated one.
    return QDate::fromString(AppBuildDate, QStringLiteral("yyyy/MM/dd")).toString(format);
}

QString CaptionText()
{
    return QStringLiteral("%1  v%2 (%3)").arg(AppTitle, VersionNumberText(), AppBuildDate);
}

QString AppFolder()
{
    return g_appFolder;
}

void SetAppFolder(const QString& folder)
{
    g_appFolder = QDir::cleanPath(folder);
}

QString AppFilePath(const QString& fileName)
{
    return QDir(g_appFolder).filePath(fileName);
}

QString CommandLineText()
{
    return g_commandLine;
}

void SetCommandLineText(const QString& text)
{
    g_commandLine = text;
}
