// The translations as lupdate and a translator leave them: every entry of every .ts file translated,
// or left untranslated on purpose with the marker, and each translation with its source's
// placeholders, so that no value of a message goes missing or turns up twice in a language.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

namespace {
// The translator's comment that marks an entry left untranslated on purpose; the reason follows it.
const QString UntranslatedMarker = QStringLiteral("untranslated:");

struct TsMessage
{
    QString context;
    QString source;
    QString type; // of the translation: "unfinished", "vanished", "obsolete" or none
    QString translatorComment;
    QStringList translations; // one, or one for each plural form
};

QList<TsMessage> ReadTs(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return {};
    }
    QList<TsMessage> messages;
    QXmlStreamReader xml(&file);
    QString context;
    bool numerus = false;
    // The carriage returns of a text are <byte value="xd"/> elements, which hold no placeholder.
    const auto text = [&xml] { return xml.readElementText(QXmlStreamReader::IncludeChildElements); };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("name")) {
            context = text();
        } else if (name == QLatin1String("message")) {
            messages.append({context, {}, {}, {}, {}});
            numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (messages.isEmpty()) {
            continue;
        } else if (name == QLatin1String("source")) {
            messages.last().source = text();
        } else if (name == QLatin1String("translatorcomment")) {
            messages.last().translatorComment = text();
        } else if (name == QLatin1String("translation")) {
            messages.last().type = xml.attributes().value(QLatin1String("type")).toString();
            // The plural forms follow as elements of their own.
            if (!numerus)
                messages.last().translations << text();
        } else if (name == QLatin1String("numerusform")) {
            messages.last().translations << text();
        }
    }
    if (xml.hasError())
        error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return messages;
}

QSet<QString> Placeholders(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%(?:L?[1-9][0-9]?|n)"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

QStringList Sorted(const QSet<QString>& set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

// What is wrong with the entries of the .ts file at path, one line per fault; empty when nothing is.
QStringList TranslationProblems(const QString& path)
{
    QString error;
    const QList<TsMessage> messages = ReadTs(path, error);
    if (!error.isEmpty())
        return {QStringLiteral("%1 cannot be read: %2").arg(path, error)};
    QStringList problems;
    for (const TsMessage& message : messages) {
        const QString where = QStringLiteral("%1: \"%2\"").arg(message.context, message.source.left(60));
        if (message.type == QLatin1String("vanished") || message.type == QLatin1String("obsolete")) {
            problems << where + QStringLiteral(": no longer in the code (run update_translations)");
            continue;
        }
        const bool marked = message.translatorComment.startsWith(UntranslatedMarker);
        const bool empty = std::all_of(message.translations.begin(), message.translations.end(),
                                       [](const QString& t) { return t.isEmpty(); });
        if (message.type == QLatin1String("unfinished") || empty) {
            if (!marked || !empty)
                problems << where + QStringLiteral(": not translated");
            continue;
        }
        if (marked)
            problems << where + QStringLiteral(": translated, yet marked as left untranslated");
        const QStringList expected = Sorted(Placeholders(message.source));
        for (const QString& translation : message.translations) {
            if (translation.isEmpty()) {
                problems << where + QStringLiteral(": a plural form is missing");
            } else if (const QStringList found = Sorted(Placeholders(translation)); found != expected) {
                problems << where + QStringLiteral(": placeholders %1 in the source, %2 in \"%3\"")
                                        .arg(expected.join(QLatin1Char(' ')), found.join(QLatin1Char(' ')),
                                             translation.left(60));
            }
        }
    }
    return problems;
}
} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

  private slots:
    void everyShippedEntryIsComplete_data()
    {
        QTest::addColumn<QString>("path");
        const QDir folder(QStringLiteral(DUSKPLAN_TRANSLATIONS));
        const QStringList files = folder.entryList({QStringLiteral("*.ts")}, QDir::Files);
        QVERIFY(!files.isEmpty());
        for (const QString& name : files)
            QTest::newRow(qPrintable(name)) << folder.filePath(name);
    }

    void everyShippedEntryIsComplete()
    {
        QFETCH(QString, path);
        QCOMPARE(TranslationProblems(path), QStringList());
    }

    // The check itself, on a file with one fault of each kind beside entries that are fine.
    void faultsAreFound()
    {
        const QStringList problems =
            TranslationProblems(QStringLiteral(DUSKPLAN_TEST_DATA "/translations_checked/faults_de.ts"));
        QCOMPARE(
            problems,
            (QStringList{
                QStringLiteral("Faults: \"Removed from the code\": no longer in the code (run "
                               "update_translations)"),
                QStringLiteral("Faults: \"Not yet translated\": not translated"),
                QStringLiteral("Faults: \"Emptied\": not translated"),
                QStringLiteral("Faults: \"Marked %1\": translated, yet marked as left untranslated"),
                QStringLiteral("Faults: \"Line %1 of %2\": placeholders %1 %2 in the source, %1 in "
                               "\"Zeile %1 von %1\""),
                QStringLiteral("Faults: \"%n lines\": placeholders %n in the source, %1 in \"%1 Zeilen\""),
                QStringLiteral("Faults: \"%n programmes\": a plural form is missing"),
            }));
    }
};

QTEST_APPLESS_MAIN(TestTranslations)
#include "tst_translations.moc"
