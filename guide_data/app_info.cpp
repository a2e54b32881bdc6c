/*
 * Keeps the application folder and the command line in file-level strings set by their setters,
 * and builds version text from the application's constants: a minor number is padded to two
 * digits, so 3 and 5 give "3.05".
 */
#include "guide_data/app_info.h"

#include <QDir>
#include <QStringList>

namespace {
QString g_appFolder;
QString g_commandLine;
}

QString VersionNumberText()
{
    return QStringLiteral("%1.%2").arg(AppMajor).arg(AppMinor, 2, 10, QLatin1Char('0'));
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

QString CommandLineTextFrom(int argc, const char* const* argv)
{
    QStringList arguments;
    // Skips the program's own name; once joined with spaces, arguments that hold spaces can no
    // longer be told apart.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments.join(QLatin1Char(' '));
}
