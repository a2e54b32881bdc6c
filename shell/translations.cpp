#include "shell/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
// Loaded once and kept for the run: an application object takes translators, it does not own them.
struct Translators
{
    QTranslator qt;
    QTranslator own;
    Translators()
    {
        const QLocale locale = QLocale::system();
        // Without a file for the language each stays empty and the texts stay English.
        (void)qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        (void)own.load(locale, QStringLiteral("duskplan"), QStringLiteral("_"),
                       QStringLiteral(":/duskplan/translations"));
    }
};
} // namespace

void InstallTranslations()
{
    static Translators translators;
    for (QTranslator* translator : {&translators.qt, &translators.own}) {
        if (!translator->isEmpty())
            QCoreApplication::installTranslator(translator);
    }
}

QString LocalisedHelpFileName(const QString& folder, const QString& englishName)
{
    const QFileInfo english(englishName);
    // uiLanguages() names the most specific first: "de-DE", then "de".
    for (QString language : QLocale::system().uiLanguages()) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        const QString name =
            QStringLiteral("%1_%2.%3").arg(english.completeBaseName(), language, english.suffix());
        if (QFileInfo::exists(QDir(folder).filePath(name)))
            return name;
        if (language.startsWith(QLatin1String("en")))
            break;
    }
    return englishName;
}
