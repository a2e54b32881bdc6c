// Writes the window icon's picture as the PNG files that the package installs for the desktop, one
// for each size: FOLDER/«size»x«size»/apps/duskplan.png, as
// the hicolor icon theme lays them out.

#include "shell/window_look.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: write_icons FOLDER\n", stderr);
        return 2;
    }
    for (const int size : GuideIconSizes) {
        const QString folder = QDir(arguments.at(1)).filePath(QStringLiteral("%1x%1/apps").arg(size));
        if (!QDir().mkpath(folder) ||
            !GuidePicture(size).save(QDir(folder).filePath(QStringLiteral("duskplan.png")))) {
            std::fprintf(stderr, "write_icons: cannot write the %dx%d icon into %s\n", size, size,
                         qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
