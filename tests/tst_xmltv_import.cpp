// Wanted programmes picked out of an XMLTV listing into the programme table and its file. The fixture
// is two weeks of a listing on four channels (tests/data/xmltv_import/listing.xml says what each
// showing is there for); progs_expected.txt is the programme file the import must leave, byte for byte.

#include "support/scripted_services.h"

#include "guide_data/channel_file.h"
#include "guide_data/programme_file.h"
#include "guide_data/tables.h"
#include "guide_data/xmltv_import.h"
#include "guide_data/xmltv_listing.h"

#include <QtTest>

namespace {
const QString Case = QStringLiteral("xmltv_import");

// The fixture's folder as start-up leaves it: both files read, without a word.
void LoadCase(GuideFixture& f)
{
    f.CopyCase(Case);
    LoadChannels();
    LoadProgrammes();
    QCOMPARE(f.services.Texts(), QStringList{});
}

XmltvImportResult Import(const GuideFixture& f, bool dryRun = false)
{
    return ImportXmltv({f.Path(QStringLiteral("listing.xml")), {}, dryRun});
}

QStringList Lines(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
}

const QString TooEarly = QStringLiteral(
    "The programme \"Doctor Who\" is on too early (the guide can only show programmes from 7pm onwards); "
    "so it will be omitted from the guide.");
const QString TooShort = QStringLiteral(
    "The programme \"News at Ten\" is only 0 minutes long, and is therefore too short to display "
    "properly. It will be omitted from the guide.");
const QString Shortened = QStringLiteral(
    "The programme \"Tom & Jerry Show\" name is too long, it will be truncated to \"Tom & …\".");
const QString Unmapped = QStringLiteral(
    "Wanted programmes on channels that are not in your channel list were left out:\r\n"
    "\tdave.example.uk (Dave): 1 programme\r\n\r\n"
    "Add such a channel to channels.txt, or map it to one of yours with a line \"map «listing channel» "
    "«channel ID»\" in wanted.txt.");

QString Summary(const GuideFixture& f, const QString& added, int alreadyThere)
{
    return QStringLiteral("Import of the listing \"%1\":\r\nprogrammes read: 20\r\nwanted: 18\r\n%2\r\n"
                          "already there: %3\r\ndropped: 4 (1 too early, 1 too short, 1 without an end time, "
                          "1 with a time that cannot be read)\r\non unmapped channels: 1")
        .arg(f.Path(QStringLiteral("listing.xml")), added, QString::number(alreadyThere));
}

// The programme lines the import adds, each after its date, as a dry run prints them.
const QStringList AddedLines{
    QStringLiteral("2007/11/23  programme BBC1, 22h00-22h45, \"News at Ten\""),
    QStringLiteral("2007/11/24  programme BBC1, 23h40-01h10, \"Doctor Who\""),  // across midnight
    QStringLiteral("2007/11/25  programme BBC1, 00h30-01h30, \"Doctor Who\""),  // after midnight
    QStringLiteral("2007/11/24  programme ANIM, 23h30-00h15, \"Planetes\"!"),   // 00:30 +0100
    QStringLiteral("2007/11/24  programme BBC1, 22h00-22h45, \"News at Ten\""), // blanks around the title
    QStringLiteral("2007/11/28  programme BBC1, 22h00-22h45, \"News at Ten\""), // no seconds
    QStringLiteral("2007/11/29  programme BBC1, 22h00-22h45, \"NEWS AT TEN\""), // no zone: UTC
    QStringLiteral("2007/11/30  programme BBC1, 21h00-21h30, \"Tom & …\""),     // no stop, shortened
    QStringLiteral("2007/11/30  programme ANIM, 19h30-20h00, \"Planetes\"!"),   // 20:30 +0100
    QStringLiteral("2007/12/01  programme BBC1, 19h00-20h30, \"Strictly Come Dancing\""),
    QStringLiteral("2007/12/02  programme FLM4, 21h00-23h05, \"Amélie\""),      // mapped channel
    QStringLiteral("2007/12/04  programme BBC1, 22h00-22h45, \"News at Ten\""), // 23:00 CET
};

QStringList AddedText(const XmltvImportResult& result)
{
    QStringList lines;
    for (const ProgrammeRecord& programme : result.added)
        lines << AddedProgrammeText(programme);
    return lines;
}

qint64 Utc(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc()).toSecsSinceEpoch();
}
} // namespace

class TestXmltvImport : public QObject
{
    Q_OBJECT

  private slots:
    void addsTheWantedProgrammes();
    void secondRunAddsNothing();
    void dryRunWritesNothing();
    void listingThatIsNotWellFormedChangesNothing_data();
    void listingThatIsNotWellFormedChangesNothing();
    void externalEntitiesAreNeverFetched();
    void readsListingTimes_data();
    void readsListingTimes();
    void matchesWantedTitles_data();
    void matchesWantedTitles();
    void storesTitlesInAnyScript_data();
    void storesTitlesInAnyScript();
};

void TestXmltvImport::addsTheWantedProgrammes()
{
    GuideFixture f;
    LoadCase(f);
    const XmltvImportResult result = Import(f);
    QVERIFY(result.done);
    QCOMPARE(AddedText(result), AddedLines);
    QCOMPARE(Lines(f.ReadFile("progs.txt")), Lines(GuideFixture::CaseFile(Case, "progs_expected.txt")));
    QCOMPARE(f.ReadFile("progs.txt"), GuideFixture::CaseFile(Case, "progs_expected.txt"));
    QCOMPARE(f.services.Texts(),
             (QStringList{TooEarly, TooShort, Shortened, Unmapped, Summary(f, "added: 12", 1)}));
    QCOMPARE(f.services.messages.last().icon, MessageIcon::Information);
    QCOMPARE(f.services.messages.first().icon, MessageIcon::Warning);
    QCOMPARE(ProgrammeCount(), 13);
}

void TestXmltvImport::secondRunAddsNothing()
{
    GuideFixture f;
    LoadCase(f);
    QVERIFY(Import(f).done);
    const QByteArray written = f.ReadFile("progs.txt");

    // The next day's run starts afresh from the files: they read back without a word, and the same
    // listing finds every programme already there.
    f.StartAgain();
    f.services.messages.clear();
    LoadChannels();
    LoadProgrammes();
    QCOMPARE(f.services.Texts(), QStringList{});
    QCOMPARE(ProgrammeCount(), 13);
    const XmltvImportResult again = Import(f);
    QVERIFY(again.done);
    QCOMPARE(again.added.size(), 0);
    QCOMPARE(ProgrammeCount(), 13);
    QCOMPARE(f.ReadFile("progs.txt"), written);
    QCOMPARE(f.services.Texts(), (QStringList{TooEarly, TooShort, Unmapped, Summary(f, "added: 0", 13)}));
}

void TestXmltvImport::dryRunWritesNothing()
{
    GuideFixture f;
    LoadCase(f);
    const XmltvImportResult result = Import(f, true);
    QVERIFY(result.done);
    QCOMPARE(AddedText(result), AddedLines);
    QCOMPARE(f.ReadFile("progs.txt"), GuideFixture::CaseFile(Case, "progs.txt"));
    QCOMPARE(ProgrammeCount(), 1);
    QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files),
             (QStringList{"channels.txt", "listing.xml", "progs.txt", "progs_expected.txt", "wanted.txt"}));
    QCOMPARE(f.services.Texts().last(),
             QString(Summary(f, "to be added: 12", 1))
                 .replace(QStringLiteral("\":"), QStringLiteral("\" (a dry run: nothing was written):")));
}

void TestXmltvImport::listingThatIsNotWellFormedChangesNothing_data()
{
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<QString>("fault");

    const QByteArray whole = GuideFixture::CaseFile(Case, "listing.xml");
    // Cut in the middle of the Strictly Come Dancing showing, after a dozen wanted ones.
    QTest::newRow("cut in the middle")
        << whole.left(
               whole.indexOf("Strictly Come Dancing</title>\n  </programme>\n  <programme start=\"20071202"))
        << "line 79, column 11: Premature end of document.";
    QByteArray mismatched = whole;
    mismatched.replace("<title>Doctor Who</title>", "<title>Doctor Who</titel>");
    QTest::newRow("tags that do not match")
        << mismatched << "line 37, column 29: Opening and ending tag mismatch.";
    QTest::newRow("not a listing")
        << QByteArray("<?xml version=\"1.0\"?>\n<html><title>Planetes</title></html>\n")
        << "line 2, column 6: this is not an XMLTV listing: its outer element is <html>, not <tv>";
}

void TestXmltvImport::listingThatIsNotWellFormedChangesNothing()
{
    QFETCH(QByteArray, listing);
    QFETCH(QString, fault);

    GuideFixture f;
    LoadCase(f);
    f.WriteFile(QStringLiteral("listing.xml"), listing);
    const XmltvImportResult result = Import(f);
    QVERIFY(!result.done);
    QCOMPARE(result.added.size(), 0);
    QCOMPARE(ProgrammeCount(), 1);
    QCOMPARE(f.ReadFile("progs.txt"), GuideFixture::CaseFile(Case, "progs.txt"));
    QCOMPARE(f.services.Texts(),
             QStringList{
                 QStringLiteral("The listing \"%1\" cannot be read at %2\r\n\r\nNothing has been imported.")
                     .arg(f.Path(QStringLiteral("listing.xml")), fault)});
    QCOMPARE(f.services.messages.first().icon, MessageIcon::Error);
}

void TestXmltvImport::externalEntitiesAreNeverFetched()
{
    GuideFixture f;
    LoadCase(f);
    // Were the entity fetched, its text would be a wanted title.
    f.WriteFile(QStringLiteral("secret.txt"), "Planetes");
    f.WriteFile(QStringLiteral("listing.xml"),
                QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE tv [\n<!ENTITY secret SYSTEM \"%1\">\n]>\n"
                               "<tv><programme start=\"20071124193000\" stop=\"20071124200000\" "
                               "channel=\"ANIM\"><title>&secret;</title></programme></tv>\n")
                    .arg(QUrl::fromLocalFile(f.Path(QStringLiteral("secret.txt"))).toString())
                    .toUtf8());
    const XmltvImportResult result = Import(f);
    QCOMPARE(result.added.size(), 0);
    QCOMPARE(f.ReadFile("progs.txt"), GuideFixture::CaseFile(Case, "progs.txt"));
}

void TestXmltvImport::readsListingTimes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("utc"); // -1: not a time

    QTest::newRow("seconds and offset") << "20071123193000 +0000" << Utc(2007, 11, 23, 19, 30, 0);
    QTest::newRow("east of UTC") << "19880523083000 +0300" << Utc(1988, 5, 23, 5, 30, 0);
    QTest::newRow("west of UTC") << "20071123193000 -0500" << Utc(2007, 11, 24, 0, 30, 0);
    QTest::newRow("offset with a colon") << "20071123193000 +01:30" << Utc(2007, 11, 23, 18, 0, 0);
    QTest::newRow("no blank before the offset") << "20071123193000+0100" << Utc(2007, 11, 23, 18, 30, 0);
    QTest::newRow("no zone is UTC") << "20071123193015" << Utc(2007, 11, 23, 19, 30, 15);
    QTest::newRow("no seconds") << "200006031633 +0000" << Utc(2000, 6, 3, 16, 33, 0);
    QTest::newRow("hours only") << "2000060316" << Utc(2000, 6, 3, 16, 0, 0);
    QTest::newRow("date only") << "20000603" << Utc(2000, 6, 3, 0, 0, 0);
    QTest::newRow("zone data name") << "20070728173300 Europe/London" << Utc(2007, 7, 28, 16, 33, 0);
    QTest::newRow("zone data short name") << "20071204230000 CET" << Utc(2007, 12, 4, 22, 0, 0);
    QTest::newRow("zone name unknown") << "200007281733 BST" << qint64(-1);
    QTest::newRow("zone name like a path") << "200007281733 ../../etc/passwd" << qint64(-1);
    QTest::newRow("odd digit count") << "2007112319300" << qint64(-1);
    QTest::newRow("too many digits") << "200711231930001" << qint64(-1);
    QTest::newRow("no such day") << "20070231193000" << qint64(-1);
    QTest::newRow("hour 24") << "20071123240000" << qint64(-1);
    QTest::newRow("offset hour 24") << "20071123193000 +2400" << qint64(-1);
    QTest::newRow("text after the offset") << "20071123193000 +0000 x" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
}

void TestXmltvImport::readsListingTimes()
{
    QFETCH(QString, text);
    QFETCH(qint64, utc);

    const std::optional<qint64> time = ParseXmltvTime(text);
    QCOMPARE(time.value_or(-1), utc);
}

void TestXmltvImport::matchesWantedTitles_data()
{
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("match"); // the title taken, empty for none
    QTest::addColumn<bool>("important");

    QTest::newRow("case and blanks") << "  planetes  " << QStringList{" PLANETES\n"} << "PLANETES" << false;
    QTest::newRow("important") << "Planetes!" << QStringList{"Planetes"} << "Planetes" << true;
    QTest::newRow("not a part") << "Planetes" << QStringList{"Planetes Special"} << "" << false;
    QTest::newRow("beginning") << "Star Trek*" << QStringList{"Star Trek: Voyager"} << "Star Trek: Voyager"
                               << false;
    QTest::newRow("beginning, important")
        << "star trek* !" << QStringList{"Star Trekker"} << "Star Trekker" << true;
    QTest::newRow("beginning elsewhere") << "Trek*" << QStringList{"Star Trek"} << "" << false;
    QTest::newRow("a star inside") << "M*A*S*H" << QStringList{"M*A*S*H"} << "M*A*S*H" << false;
    // The programme file cannot carry every script: a title it can carry comes first.
    QTest::newRow("other language first")
        << "Planetes" << QStringList{"プラネテス", "planetes"} << "planetes" << false;
    QTest::newRow("only a title it cannot carry")
        << "プラネテス" << QStringList{"Planetes (en)", "プラネテス"} << "プラネテス" << false;
}

void TestXmltvImport::matchesWantedTitles()
{
    QFETCH(QString, wanted);
    QFETCH(QStringList, titles);
    QFETCH(QString, match);
    QFETCH(bool, important);

    WantedList list;
    QVERIFY(list.AddTitle(wanted));
    const std::optional<WantedMatch> found = list.Match(titles);
    QCOMPARE(found.has_value(), !match.isEmpty());
    if (found) {
        QCOMPARE(found->title, match);
        QCOMPARE(found->important, important);
    }
}

// A listing in a script that Windows-1252 lacks, into a fresh folder's Windows-1252 progs.txt: the file
// becomes UTF-8 at the import's save and the next start-up reads every title as the listing wrote it.
void TestXmltvImport::storesTitlesInAnyScript_data()
{
    QTest::addColumn<QString>("channelId");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("Polish") << "tvp1.pl"
                            << "TVP1"
                            << "pl"
                            << QStringList{QStringLiteral("\u015awiat wed\u0142ug Kiepskich"),
                                           QStringLiteral("Ojciec Mateusz")};
    QTest::newRow("Chinese") << "cctv1.cn"
                             << "CCTV"
                             << "zh"
                             << QStringList{QStringLiteral("\u65b0\u95fb\u8054\u64ad"),
                                            QStringLiteral("\u7126\u70b9\u8bbf\u8c08")};
}

void TestXmltvImport::storesTitlesInAnyScript()
{
    QFETCH(QString, channelId);
    QFETCH(QString, displayName);
    QFETCH(QString, lang);
    QFETCH(QStringList, titles);
    GuideFixture f;
    f.WriteFile("channels.txt",
                CrLfLines({"CHANNELS", "{", QStringLiteral("   1 \"%1\"").arg(displayName), "}"}));
    f.WriteFile("progs.txt", CrLfLines({"; my programmes"}));
    QString listing =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n"
                       "<tv generator-info-name=\"grabber\">\n"
                       "  <channel id=\"%1\">\n    <display-name lang=\"%3\">%2</display-name>\n"
                       "  </channel>\n")
            .arg(channelId, displayName, lang);
    for (int i = 0; i < titles.size(); ++i) {
        const QString day = QStringLiteral("2007112") + QString::number(3 + i);
        listing += QStringLiteral("  <programme start=\"%1 +0000\" stop=\"%2 +0000\" channel=\"%3\">\n"
                                  "    <title lang=\"%4\">%5</title>\n    <desc lang=\"%4\">\u2026</desc>\n"
                                  "  </programme>\n")
                       .arg(day + "190000", day + "220000", channelId, lang, titles.at(i));
    }
    listing += "</tv>\n";
    f.WriteFile("listing.xml", listing.toUtf8());
    LoadChannels();
    LoadProgrammes();
    const XmltvImportResult result = ImportXmltv({f.Path("listing.xml"), titles, false});
    QVERIFY(result.done);
    QCOMPARE(result.added.size(), titles.size());

    const QByteArray bytes = f.ReadFile("progs.txt");
    QVERIFY(!bytes.startsWith("\xef\xbb\xbf"));
    for (int i = 0; i < titles.size(); ++i) {
        const QByteArray line =
            QStringLiteral("DATE 2007/11/2%1\r\n{\r\n  programme %2, 19h00-22h00, \"%3\"\r\n}")
                .arg(3 + i)
                .arg(displayName, titles.at(i))
                .toUtf8();
        QVERIFY2(bytes.contains(line), bytes.constData());
    }
    f.StartAgain();
    LoadChannels();
    LoadProgrammes();
    QCOMPARE(ProgrammeCount(), qint16(titles.size()));
    for (int i = 0; i < titles.size(); ++i)
        QCOMPARE(Programmes.at(i + 1).Name, titles.at(i));
    QVERIFY(f.services.messages.last().text.contains("added: 2"));
}

QTEST_GUILESS_MAIN(TestXmltvImport)
#include "tst_xmltv_import.moc"
