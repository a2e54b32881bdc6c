// Wanted programmes picked out of an XMLTV listing into the programme table and its file. The fixture
// is two weeks of a listing on four channels (tests/data/xmltv_import/listing.xml says what each
// showing is there for); progs_expected.txt is the programme file the import must leave, byte for byte.

#include "support/fault_injection.h"
#include "support/file_limit.h"
#include "support/scripted_services.h"

#include "guide/guide_error.h"
#include "guide/guide_text.h"
#include "guide/tables.h"
#include "guide_files/channel_file.h"
#include "guide_files/data_file.h"
#include "guide_files/data_saves.h"
#include "guide_files/guide_records.h"
#include "guide_files/programme_file.h"
#include "listing_import/xmltv_import.h"
#include "listing_import/xmltv_listing.h"

#include <QtTest>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Names the case folder that LoadCase copies and that GuideFixture::CaseFile reads from. Only its
// channels.txt is taken by LoadSmallCase, so every small listing below names channels by the same
// IDs the case uses.
const QString Case = QStringLiteral("xmltv_import");

// The fixture's folder as start-up leaves it: both files read, without a word.
void LoadCase(GuideFixture& f)
{
    // Channels are loaded before programmes, here and in every load in this file.
    f.CopyCase(Case);
    LoadChannels();
    LoadProgrammes();
    // An empty list here means that any message a test counts later comes from the import, not
    // from the load.
    QCOMPARE(f.services.Texts(), QStringList{});
}

XmltvImportResult Import(const GuideFixture& f, bool dryRun = false, bool verbose = false)
{
    return ImportXmltv({f.Path(QStringLiteral("listing.xml")), {}, dryRun, false, verbose});
}

// The count of programmes taken out that follows the count added, when nothing was taken out.
QString NoneRemoved(const QString& added)
{
    // Keeps the dry run's wording for both counts. For example, "to be added: 12" gives "to be
    // removed: 0", and "added: 0" gives "removed: 0".
    return added.startsWith(QLatin1String("to be")) ? QStringLiteral("to be removed: 0")
                                                    : QStringLiteral("removed: 0");
}

// The summary's last line when a run that is not verbose counted drops or shortenings without telling.
const QString VerboseHint =
    QStringLiteral("\r\n(--verbose lists each programme dropped or shortened to fit the guide)");

// Splits on CRLF only, the line ending these files are written with. A file that ends in CRLF
// yields an empty last element, so two lists are equal only when both files end alike.
QStringList Lines(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
}

// This message and the next three are the ones a verbose run shows one by one. A run that is not
// verbose only counts these cases, which is why Summary then ends with VerboseHint.
const QString TooEarly = QStringLiteral(
    "The programme \"Doctor Who\" is on too early (the guide can only show programmes from 7pm onwards); "
    "so it will be omitted from the guide.");
const QString TooShort = QStringLiteral(
    "The programme \"News at Ten\" is only 0 minutes long, and is therefore too short to display "
    "properly. It will be omitted from the guide.");
const QString Shortened = QStringLiteral(
    "The programme \"Tom & Jerry Show\" name is too long, it will be truncated to \"Tom & …\".");
// In the case listing, one channel is not in channels.txt and carries one wanted programme. That
// matches the "on unmapped channels: 1" that Summary ends with.
const QString Unmapped = QStringLiteral(
    "Wanted programmes on channels that are not in your channel list were left out:\r\n"
    "\tdave.example.uk (Dave): 1 programme\r\n\r\n"
    "Add such a channel to channels.txt, or map it to one of yours with a line \"map «listing channel» "
    "«channel ID»\" in wanted.txt. A channel you do not receive is left out without a word with a line "
    "\"skip «listing channel»\".");

// Planetes after midnight in +0100 lands in the same late hour as the Doctor Who across midnight.
QString Overlaps(const QString& alreadyThere)
{
    // The text passed in is inserted after each of the two programmes that share the row. A second
    // run that finds both already saved passes " (already in progs.txt)" and marks both of them.
    return QStringLiteral(
               "Wanted programmes that overlap on one evening share its row in the guide:\r\n"
               "Sat 24 Nov: \"Planetes\" 23:30-00:15 on Anime Central%1, \"Doctor Who\" 23:40-01:10 "
               "on BBC 1%1\r\n"
               "\tPlanetes: also Fri 23 Nov 19:30-20:00 on Anime Central, Fri 30 Nov 19:30-20:00 on "
               "Anime Central\r\n"
               "\tDoctor Who: also Sun 25 Nov 00:30-01:30 on BBC 1")
        .arg(alreadyThere);
}

// The case's counts add up. Of 20 programmes read, 18 are wanted, and those 18 split into 12
// added, 1 already there, 4 dropped and 1 on an unmapped channel. The multi-argument arg fills
// placeholders in ascending number, so NoneRemoved fills %5, which the text places right after the
// added line.
QString Summary(const GuideFixture& f, const QString& added, int alreadyThere, int shortened,
                bool verbose = false)
{
    return QStringLiteral(
               "Import of the listing \"%1\":\r\nprogrammes read: 20\r\nwanted: 18\r\n%2\r\n%5\r\n"
               "already there: %3\r\ndropped: 4 (1 too early, 1 too short, 1 without an end time, "
               "1 with a time that cannot be read)\r\nnames shortened: %4\r\non unmapped channels: 1")
               .arg(f.Path(QStringLiteral("listing.xml")), added, QString::number(alreadyThere),
                    QString::number(shortened), NoneRemoved(added)) +
           (verbose ? QString() : VerboseHint);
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

// Prints each added record with RecordLine, in the order result.added holds them. A comparison
// with AddedLines therefore also checks the order in which the import added them.
QStringList AddedText(const XmltvImportResult& result)
{
    QStringList lines;
    for (const ProgrammeRecord& programme : result.added)
        lines << RecordLine(programme);
    return lines;
}

// A folder with the fixture's channels, the given wanted titles, programme file and listing, loaded as
// start-up loads it.
void LoadSmallCase(GuideFixture& f, const QByteArray& wanted, const QByteArray& listing,
                   const QByteArray& programmes = QByteArray())
{
    // The other three files are written fresh each time. An empty programmes argument leaves
    // progs.txt empty, so the table starts with no programme.
    f.WriteFile(QStringLiteral("channels.txt"), GuideFixture::CaseFile(Case, "channels.txt"));
    f.WriteFile(QStringLiteral("progs.txt"), programmes);
    f.WriteFile(QStringLiteral("wanted.txt"), wanted);
    f.WriteFile(QStringLiteral("listing.xml"), listing);
    LoadChannels();
    LoadProgrammes();
    // Clearing the messages after the load leaves only the import's own messages to compare,
    // whatever the load reported.
    f.services.messages.clear();
}

// One <programme> on the fixture's BBC1 (the listing gives its id as ours), times in UTC.
QByteArray Showing(const QByteArray& start, const QByteArray& stop, const QList<QByteArray>& titles)
{
    // Each title becomes its own <title> element, in the order given. This is how a test gives one
    // showing several titles in a known listing order.
    QByteArray xml = "<programme start=\"" + start + "\" stop=\"" + stop + "\" channel=\"BBC1\">";
    for (const QByteArray& title : titles)
        xml += "<title>" + title + "</title>";
    return xml + "</programme>\n";
}

QByteArray Listing(const QByteArray& programmes)
{
    // Wraps the showings in an XML declaration that names UTF-8 and in the <tv> element. The "not
    // a listing" row shows that <tv> is the outer element the reader requires.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n" + programmes + "</tv>\n";
}

// A programme file in UTF-8, as one holding any character beyond ASCII is read and rewritten.
const QByteArray Utf8Programmes = "DATE 2007/11/22\r\n{\r\n  programme BBC1, 20h00-21h00, \"Café\"\r\n}\r\n";

// held: drops or shortenings were counted without being told.
QString SmallSummary(const GuideFixture& f, int read, int wanted, const QString& added, int alreadyThere,
                     const QString& dropped, int unmapped = 0, bool held = false)
{
    // The eight placeholders are filled in ascending order: the path, read, wanted, the added
    // line, already there, dropped, unmapped, and then NoneRemoved into %8. Names shortened is
    // fixed at 0 in this text.
    return QStringLiteral(
               "Import of the listing \"%1\":\r\nprogrammes read: %2\r\nwanted: %3\r\n%4\r\n%8\r\n"
               "already there: %5\r\ndropped: %6\r\nnames shortened: 0\r\non unmapped channels: %7")
               .arg(f.Path(QStringLiteral("listing.xml")), QString::number(read), QString::number(wanted),
                    added, QString::number(alreadyThere), dropped, QString::number(unmapped),
                    NoneRemoved(added)) +
           (held ? VerboseHint : QString());
}

// The expected message when the programme table has no free slot. fullTableIsReportedAndFails
// expects it exactly once, in both a real run and a dry run.
const QString ListFull =
    QStringLiteral("The programme list is full: Duskplan can hold at most 32767 "
                   "programmes.\r\n\r\nDelete some old programmes before you add another: in the "
                   "programme list, the Delete key on a year, a month or a day deletes all its programmes "
                   "at once.");

qint64 Utc(int y, int mo, int d, int h, int mi, int s)
{
    // Gives seconds since the epoch for a wall-clock time read as UTC. The rows of
    // readsListingTimes state their expected instants this way, so each row shows the UTC result
    // of the listing's local time.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc()).toSecsSinceEpoch();
}
} // namespace

class TestXmltvImport : public QObject
{
    Q_OBJECT

  private slots:
    // Each slot below is one test. A slot named with _data builds the rows, and the slot of the
    // same name without it runs once for each row. Most tests write a folder, run an import, and
    // compare both the result and the exact texts of the messages the import gave.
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
    void refusesWantedTitlesItCannotRead_data();
    void refusesWantedTitlesItCannotRead();
    void readsQuotedTitlesFromTheWantedFile();
    void dropsAByteOrderMarkAtTheStartOfALine();
    void refusesAWantedFileTooLargeToBeAList();
    void everyTitleOfAProgrammeCounts();
    void comparesNamesInUnicode();
    void readsDeclaredEncodings_data();
    void readsDeclaredEncodings();
    void readsCompressedListings_data();
    void readsCompressedListings();
    void mapLinesThatMapNothingAreNamedTogether();
    void dropsDatesTheFileCannotHold_data();
    void dropsDatesTheFileCannotHold();
    void repeatedHourAtTheEndOfSummerTime_data();
    void repeatedHourAtTheEndOfSummerTime();
    void refusesListingsPastItsLimits_data();
    void refusesListingsPastItsLimits();
    void readsLongTextsAsAStream();
    void leavesAProgrammeFileItCouldNotReadAlone_data();
    void leavesAProgrammeFileItCouldNotReadAlone();
    void summaryCountsWhatWasWritten();
    void fullTableIsReportedAndFails_data();
    void fullTableIsReportedAndFails();
    void holdsBackAFloodOfMessages();
    void verboseListsTheDropsAfterWhatNeedsAction();
    void storesTitlesInAnyScript_data();
    void storesTitlesInAnyScript();
    void storesTitlesWithoutControlCharacters_data();
    void storesTitlesWithoutControlCharacters();
    void followsTheListing_data();
    void followsTheListing();
    void followingWithKeepAllTakesNothingOut();
    void followingThatCouldNotBeSavedSaysWhatWouldHaveBeenDone();
    void everyCallAnImportMakesLeavesItsProgrammesInTheRecord_data();
    void everyCallAnImportMakesLeavesItsProgrammesInTheRecord();
    void resolvingOverlapsSeesTheTimeTakenOut();
    void skippedChannelsAreLeftOutWithoutAWord();
    void recordPlaceHoldingNoRecordIsNeitherCopiedNorWritten_data();
    void recordPlaceHoldingNoRecordIsNeitherCopiedNorWritten();
    void recordPastItsBoundIsCopiedAndBegunAgain();
};

// The reference run: the case listing into the case folder. Its result must equal
// progs_expected.txt byte for byte.
void TestXmltvImport::addsTheWantedProgrammes()
{
    GuideFixture f;
    LoadCase(f);
    const XmltvImportResult result = Import(f);
    QVERIFY(result.done);
    QCOMPARE(AddedText(result), AddedLines);
    // Comparing line by line first makes a mismatch fail with the differing lines shown. The byte
    // comparison after it then also checks what the split into lines cannot show.
    QCOMPARE(Lines(f.ReadFile("progs.txt")), Lines(GuideFixture::CaseFile(Case, "progs_expected.txt")));
    QCOMPARE(f.ReadFile("progs.txt"), GuideFixture::CaseFile(Case, "progs_expected.txt"));
    // The afternoon airing, the programme too short and the shortened name are only counted.
    QCOMPARE(f.services.Texts(), (QStringList{Unmapped, Overlaps(""), Summary(f, "added: 12", 1, 1)}));
    // Messages come warning first: the unmapped-channels warning opens the list, and the summary,
    // an information message, closes it.
    QCOMPARE(f.services.messages.last().icon, MessageIcon::Information);
    QCOMPARE(f.services.messages.first().icon, MessageIcon::Warning);
    // 13 is the one programme progs.txt held before, plus the 12 the import added.
    QCOMPARE(ProgrammeCount(), 13);
}

// What needs the user's action comes first; a verbose run then lists what the guide's hours and boxes
// changed, and the same programmes are added.
void TestXmltvImport::verboseListsTheDropsAfterWhatNeedsAction()
{
    GuideFixture f;
    LoadCase(f);
    // Appends a map line naming a listing channel the listing lacks. The verbose run then has a
    // map-lines report to put before everything else.
    f.WriteFile(QStringLiteral("wanted.txt"), f.ReadFile("wanted.txt") + "map nosuch.example.uk FLM4\r\n");
    const XmltvImportResult result = Import(f, false, true);
    QVERIFY(result.done);
    QCOMPARE(AddedText(result), AddedLines);
    QCOMPARE(f.ReadFile("progs.txt"), GuideFixture::CaseFile(Case, "progs_expected.txt"));
    const QStringList texts = f.services.Texts();
    // Seven messages: the map report, the unmapped warning, the three cases a verbose run lists
    // one by one, the overlap report and the summary.
    QCOMPARE(texts.size(), 7);
    QVERIFY2(texts.at(0).startsWith(QStringLiteral("These map lines of wanted.txt map no channel:")),
             qPrintable(texts.at(0)));
    QCOMPARE(texts.mid(1), (QStringList{Unmapped, TooEarly, TooShort, Shortened, Overlaps(""),
                                        Summary(f, "added: 12", 1, 1, true)}));
    // Index 0 is the map report, a warning. Index 2 is the first drop listed one by one, an
    // information message like the summary.
    QCOMPARE(f.services.messages.at(0).icon, MessageIcon::Warning);
    QCOMPARE(f.services.messages.at(2).icon, MessageIcon::Information);
}

void TestXmltvImport::secondRunAddsNothing()
{
    GuideFixture f;
    LoadCase(f);
    QVERIFY(Import(f).done);
    // The bytes after the first run are the reference. A second run that finds every programme
    // already there must leave them unchanged.
    const QByteArray written = f.ReadFile("progs.txt");

    // The next day's run starts afresh from the files: they read back without a word, and the same
    // listing finds every programme already there.
    f.StartAgain();
    f.services.messages.clear();
    LoadChannels();
    LoadProgrammes();
    QCOMPARE(f.services.Texts(), QStringList{});
    // Reading the written file back gives all 13 programmes, so nothing the import wrote is lost
    // or doubled on reload.
    QCOMPARE(ProgrammeCount(), 13);
    const XmltvImportResult again = Import(f);
    QVERIFY(again.done);
    QCOMPARE(again.added.size(), 0);
    QCOMPARE(ProgrammeCount(), 13);
    QCOMPARE(f.ReadFile("progs.txt"), written);
    // Already there now counts 13: the 12 that were added and the one that was there before. Names
    // shortened falls to 0 because nothing is added this time.
    QCOMPARE(f.services.Texts(),
             (QStringList{Unmapped, Overlaps(" (already in progs.txt)"), Summary(f, "added: 0", 13, 0)}));
}

void TestXmltvImport::dryRunWritesNothing()
{
    GuideFixture f;
    LoadCase(f);
    const XmltvImportResult result = Import(f, true);
    QVERIFY(result.done);
    QCOMPARE(AddedText(result), AddedLines);
    // The programme file keeps the case's bytes and the table keeps its single programme. The dry
    // run computed the same added lines but wrote none of them.
    QCOMPARE(f.ReadFile("progs.txt"), GuideFixture::CaseFile(Case, "progs.txt"));
    QCOMPARE(ProgrammeCount(), 1);
    // Listing every file in the folder shows the dry run left nothing behind: no backup copy and
    // no record of imported programmes, not just an unchanged progs.txt.
    QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files),
             (QStringList{"channels.txt", "listing.xml", "progs.txt", "progs_expected.txt", "wanted.txt"}));
    // The dry-run summary is the real summary with "to be added", plus a note after the path.
    // replace inserts that note where the path's closing quote meets the colon.
    QCOMPARE(f.services.Texts().last(),
             QString(Summary(f, "to be added: 12", 1, 1))
                 .replace(QStringLiteral("\":"), QStringLiteral("\" (a dry run: nothing was written):")));
}

void TestXmltvImport::listingThatIsNotWellFormedChangesNothing_data()
{
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<QString>("fault");

    // The whole case listing. The rows below cut or alter it so that the reader fails partway
    // through, after it has already seen wanted showings.
    const QByteArray whole = GuideFixture::CaseFile(Case, "listing.xml");
    // Cut in the middle of the Strictly Come Dancing showing, after a dozen wanted ones.
    QTest::newRow("cut in the middle")
        << whole.left(
               whole.indexOf("Strictly Come Dancing</title>\n  </programme>\n  <programme start=\"20071202"))
        << "line 79, column 12: the file ends before the listing does";
    // replace changes every occurrence of that title's end tag. The first mismatch the reader
    // meets is the one reported, with its line and column.
    QByteArray mismatched = whole;
    mismatched.replace("<title>Doctor Who</title>", "<title>Doctor Who</titel>");
    QTest::newRow("tags that do not match") << mismatched << "line 37, column 24: mismatched tag";
    // A well-formed XML document whose outer element is not <tv> is refused as not a listing. The
    // position given is the element's own.
    QTest::newRow("not a listing")
        << QByteArray("<?xml version=\"1.0\"?>\n<html><title>Planetes</title></html>\n")
        << "line 2, column 1: this is not an XMLTV listing: its outer element is <html>, not <tv>";
}

void TestXmltvImport::listingThatIsNotWellFormedChangesNothing()
{
    QFETCH(QByteArray, listing);
    QFETCH(QString, fault);

    GuideFixture f;
    LoadCase(f);
    f.WriteFile(QStringLiteral("listing.xml"), listing);
    const XmltvImportResult result = Import(f);
    // A listing that cannot be read changes nothing: done is false, nothing is added, the table
    // keeps its one programme and progs.txt keeps the case's bytes.
    QVERIFY(!result.done);
    QCOMPARE(result.added.size(), 0);
    QCOMPARE(ProgrammeCount(), 1);
    QCOMPARE(f.ReadFile("progs.txt"), GuideFixture::CaseFile(Case, "progs.txt"));
    QCOMPARE(f.services.Texts(),
             QStringList{
                 QStringLiteral("The listing \"%1\" cannot be read at %2\r\n\r\nNothing has been imported.")
                     .arg(f.Path(QStringLiteral("listing.xml")), fault)});
    // Unlike the warnings and information of a completed import, a listing that cannot be read is
    // reported as an error.
    QCOMPARE(f.services.messages.first().icon, MessageIcon::Error);
}

void TestXmltvImport::externalEntitiesAreNeverFetched()
{
    GuideFixture f;
    LoadCase(f);
    // Were the entity fetched, its text would be a wanted title.
    f.WriteFile(QStringLiteral("secret.txt"), "Planetes");
    // The entity is declared with a file URL built from the test folder, so it names a file that
    // exists and holds a wanted title. The showing's only title is a reference to that entity.
    f.WriteFile(QStringLiteral("listing.xml"),
                QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE tv [\n<!ENTITY secret SYSTEM \"%1\">\n]>\n"
                               "<tv><programme start=\"20071124193000\" stop=\"20071124200000\" "
                               "channel=\"ANIM\"><title>&secret;</title></programme></tv>\n")
                    .arg(QUrl::fromLocalFile(f.Path(QStringLiteral("secret.txt"))).toString())
                    .toUtf8());
    const XmltvImportResult result = Import(f);
    // No programme may be added, whether the import refuses the listing or reads the reference as
    // nothing. done is not checked, so either outcome passes.
    QCOMPARE(result.added.size(), 0);
    QCOMPARE(f.ReadFile("progs.txt"), GuideFixture::CaseFile(Case, "progs.txt"));
}

void TestXmltvImport::readsListingTimes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("utc"); // -1: not a time

    QTest::newRow("seconds and offset") << "20071123193000 +0000" << Utc(2007, 11, 23, 19, 30, 0);
    // 08:30 at +0300 is three hours ahead of UTC, so the instant is 05:30 UTC.
    QTest::newRow("east of UTC") << "19880523083000 +0300" << Utc(1988, 5, 23, 5, 30, 0);
    // 19:30 at -0500 is 00:30 UTC on the next day, so the date rolls over as well.
    QTest::newRow("west of UTC") << "20071123193000 -0500" << Utc(2007, 11, 24, 0, 30, 0);
    // An offset written with a colon is read the same way: 19:30 at +01:30 is 18:00 UTC.
    QTest::newRow("offset with a colon") << "20071123193000 +01:30" << Utc(2007, 11, 23, 18, 0, 0);
    // With no blank before it, the offset is still read: 19:30 at +0100 is 18:30 UTC.
    QTest::newRow("no blank before the offset") << "20071123193000+0100" << Utc(2007, 11, 23, 18, 30, 0);
    QTest::newRow("no zone is UTC") << "20071123193015" << Utc(2007, 11, 23, 19, 30, 15);
    QTest::newRow("no seconds") << "200006031633 +0000" << Utc(2000, 6, 3, 16, 33, 0);
    // Shorter forms with ten or eight digits are accepted, and the missing parts count as zero.
    // The rows with 13 and 15 digits below are refused.
    QTest::newRow("hours only") << "2000060316" << Utc(2000, 6, 3, 16, 0, 0);
    QTest::newRow("date only") << "20000603" << Utc(2000, 6, 3, 0, 0, 0);
    // A zone data name is applied with its rules for that instant. London is one hour ahead of UTC
    // in summer, so 17:33 becomes 16:33 UTC.
    QTest::newRow("zone data name") << "20070728173300 Europe/London" << Utc(2007, 7, 28, 16, 33, 0);
    // CET is one hour ahead of UTC in winter, so 23:00 becomes 22:00 UTC.
    QTest::newRow("zone data short name") << "20071204230000 CET" << Utc(2007, 12, 4, 22, 0, 0);
    // BST is not a name the zone data knows, so the whole time is refused rather than guessed.
    QTest::newRow("zone name unknown") << "200007281733 BST" << qint64(-1);
    QTest::newRow("zone name like a path") << "200007281733 ../../etc/passwd" << qint64(-1);
    QTest::newRow("odd digit count") << "2007112319300" << qint64(-1);
    QTest::newRow("too many digits") << "200711231930001" << qint64(-1);
    QTest::newRow("no such day") << "20070231193000" << qint64(-1);
    // Hour 24 and an offset of 24 hours are out of range and refused, like the 31st of a February
    // in the row above.
    QTest::newRow("hour 24") << "20071123240000" << qint64(-1);
    QTest::newRow("offset hour 24") << "20071123193000 +2400" << qint64(-1);
    // Anything after the offset makes the whole text unreadable. No time is taken from the part
    // that could be read.
    QTest::newRow("text after the offset") << "20071123193000 +0000 x" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
}

void TestXmltvImport::readsListingTimes()
{
    QFETCH(QString, text);
    QFETCH(qint64, utc);

    const std::optional<qint64> time = ParseXmltvTime(text);
    // value_or(-1) lets a refused text compare equal to an expected -1, so one column holds both
    // kinds of result.
    QCOMPARE(time.value_or(-1), utc);
}

void TestXmltvImport::matchesWantedTitles_data()
{
    QTest::addColumn<QStringList>("wanted");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("match"); // the title taken, empty for none
    QTest::addColumn<bool>("important");

    // Blanks and letter case are ignored on both sides. The title returned is the listing's own,
    // trimmed but with its case kept.
    QTest::newRow("case and blanks") << QStringList{"  planetes  "} << QStringList{" PLANETES\n"}
                                     << "PLANETES" << false;
    // A trailing ! marks the wanted line as important and is not part of the title it matches.
    QTest::newRow("important") << QStringList{"Planetes!"} << QStringList{"Planetes"} << "Planetes" << true;
    // A plain wanted title must equal the whole listing title, so a longer listing title does not
    // match.
    QTest::newRow("not a part") << QStringList{"Planetes"} << QStringList{"Planetes Special"} << "" << false;
    // A trailing * makes the wanted line a prefix, matched from the start of the listing title.
    QTest::newRow("beginning") << QStringList{"Star Trek*"} << QStringList{"Star Trek: Voyager"}
                               << "Star Trek: Voyager" << false;
    QTest::newRow("beginning, important")
        << QStringList{"star trek* !"} << QStringList{"Star Trekker"} << "Star Trekker" << true;
    // A prefix matches only at the start of the title, not at a word inside it.
    QTest::newRow("beginning elsewhere") << QStringList{"Trek*"} << QStringList{"Star Trek"} << "" << false;
    // A * that is not the last character is an ordinary character, so the wanted line matches only
    // that exact title.
    QTest::newRow("a star inside") << QStringList{"M*A*S*H"} << QStringList{"M*A*S*H"} << "M*A*S*H" << false;
    // Case is folded beyond ASCII: Greek capitals with an accent match their small letters.
    QTest::newRow("case in any script") << QStringList{"ΩΜΈΓΑ"} << QStringList{"ωμέγα"} << "ωμέγα" << false;
    // Every title of a programme counts, in listing order.
    QTest::newRow("second title") << QStringList{"Planetes"} << QStringList{"プラネテス", "planetes"}
                                  << "planetes" << false;
    // The match can be any of the programme's titles. The one returned is the listing title that
    // matched, not the first title of the showing.
    QTest::newRow("title in another script")
        << QStringList{"プラネテス"} << QStringList{"Planetes (en)", "プラネテス"} << "プラネテス" << false;
    // The stored title is the listing's first matching title. The programme is important when any
    // matching wanted line carries !, even one that matched a later title.
    QTest::newRow("first matching title is stored, another makes it important")
        << QStringList{"Świat według Kiepskich", "The Kiepskis!"}
        << QStringList{"Świat według Kiepskich", "The Kiepskis"} << "Świat według Kiepskich" << true;
    QTest::newRow("important from a later title, in the other order")
        << QStringList{"The Kiepskis!", "Świat według Kiepskich"}
        << QStringList{"The Kiepskis", "Świat według Kiepskich"} << "The Kiepskis" << true;
    // An important wanted line that matches none of the programme's titles lends it nothing.
    QTest::newRow("important only when a matching wanted title is")
        << QStringList{"News", "Weather!"} << QStringList{"News", "Sport"} << "News" << false;
    // Titles that end in the marks themselves.
    QTest::newRow("quoted title ending in !")
        << QStringList{"\"Teen Titans Go!\""} << QStringList{"Teen Titans Go!"} << "Teen Titans Go!" << false;
    // Inside double quotes, ! and * are part of the title, and the match is exact. Marks after the
    // closing quote still apply, as the next two rows show.
    QTest::newRow("quoted title is exact")
        << QStringList{"\"Teen Titans Go!\""} << QStringList{"Teen Titans Go"} << "" << false;
    QTest::newRow("quoted title ending in *, important")
        << QStringList{"\"M*A*S*H*\"!"} << QStringList{"m*a*s*h*"} << "m*a*s*h*" << true;
    // Blanks inside the quotes are trimmed as well. The * and ! after them make an important
    // prefix, and that prefix itself ends in !.
    QTest::newRow("quoted prefix, important")
        << QStringList{" \" Go! \" *! "} << QStringList{"Go! Go! Go!"} << "Go! Go! Go!" << true;
    // A line that begins with a quoted word and goes on is a plain title, with its marks at its end.
    QTest::newRow("a quoted word, then more")
        << QStringList{"\"4 Seasons\" of Jazz!"} << QStringList{"\"4 Seasons\" of Jazz"}
        << "\"4 Seasons\" of Jazz" << true;
    // The case folding and the rule for quoted words also hold for Cyrillic text.
    QTest::newRow("a quoted word, then more in Cyrillic")
        << QStringList{"\"4 өнгө\" цаг агаарын хөтөлбөр!"} << QStringList{"\"4 ӨНГӨ\" цаг агаарын хөтөлбөр"}
        << "\"4 ӨНГӨ\" цаг агаарын хөтөлбөр" << true;
    QTest::newRow("a quoted word, then more, a prefix")
        << QStringList{"\"Teen Titans\" Go*"} << QStringList{"\"Teen Titans\" Go! Go!"}
        << "\"Teen Titans\" Go! Go!" << false;
    // Here the quotes belong to the title itself. A listing title without them, or a shorter one,
    // does not match.
    QTest::newRow("a quoted word, then more, is not the word")
        << QStringList{"\"4 Seasons\" of Jazz!"} << QStringList{"4 Seasons"} << "" << false;
    // A ";" after a title belongs to it, as in titles of programmes that share a slot.
    QTest::newRow("a semicolon in the title")
        << QStringList{"News; Weather"} << QStringList{"News; Weather"} << "News; Weather" << false;
    // A ; in the middle of a line starts no comment. The wanted title keeps the words after it, so
    // the shorter listing title does not match.
    QTest::newRow("a semicolon is no comment")
        << QStringList{"News ; the late one"} << QStringList{"News"} << "" << false;
    // Prefixes inside one another, found along the title.
    QTest::newRow("shorter prefix of a longer one") << QStringList{"Star*", "Star Trek*!", "Star Trek: Deep*"}
                                                    << QStringList{"Star Wars"} << "Star Wars" << false;
    // A title matched by several nested prefixes is important when any one of them carries !. The
    // row above matches only the shortest prefix, which does not.
    QTest::newRow("longer prefix important")
        << QStringList{"Star*", "Star Trek*!", "Star Trek: Deep*"}
        << QStringList{"Star Trek: Deep Space Nine"} << "Star Trek: Deep Space Nine" << true;
    QTest::newRow("shorter than every prefix")
        << QStringList{"Star Trek*", "Star Trek: Deep*"} << QStringList{"Star"} << "" << false;
    // An exact title and a prefix can both match the same listing title. Here the exact one
    // carries !, so the result is important.
    QTest::newRow("prefix and exact title")
        << QStringList{"News*", "news at ten!"} << QStringList{"News at Ten"} << "News at Ten" << true;
}

void TestXmltvImport::matchesWantedTitles()
{
    QFETCH(QStringList, wanted);
    QFETCH(QStringList, titles);
    QFETCH(QString, match);
    QFETCH(bool, important);

    // Every wanted line in these rows must be accepted. Lines that are refused are tested in
    // refusesWantedTitlesItCannotRead.
    WantedList list;
    for (const QString& title : wanted)
        QVERIFY(list.AddTitle(title));
    const std::optional<WantedMatch> found = list.Match(titles);
    // An empty match column stands for no match. has_value must agree with it before the fields
    // are read.
    QCOMPARE(found.has_value(), !match.isEmpty());
    if (found) {
        QCOMPARE(found->title, match);
        QCOMPARE(found->important, important);
    }
}

void TestXmltvImport::refusesWantedTitlesItCannotRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("why");

    // Once the marks are taken off, a line of marks alone has nothing left.
    QTest::newRow("marks alone") << "*!"
                                 << "it holds no title";
    QTest::newRow("empty quotes") << "\"  \"!"
                                  << "it holds no title";
    QTest::newRow("quote not closed") << "\"Teen Titans Go!"
                                      << "its closing double quote is missing";
    // 257 characters before the * are one past the 256 to which a listing's title is read, so such
    // a prefix could never match.
    QTest::newRow("longer than a listing's title is read")
        << QString(257, QLatin1Char('x')) + "*"
        << "it is longer than 256 characters, and a listing's title is read no further";
}

void TestXmltvImport::refusesWantedTitlesItCannotRead()
{
    QFETCH(QString, text);
    QFETCH(QString, why);

    WantedList list;
    QString reason;
    QVERIFY(!list.AddTitle(text, &reason));
    QCOMPARE(reason, why);
    // A refused line leaves the list as it was, here empty.
    QVERIFY(list.IsEmpty());
}

void TestXmltvImport::readsQuotedTitlesFromTheWantedFile()
{
    GuideFixture f;
    LoadSmallCase(f, "\"Teen Titans Go!\"\r\n\"M*A*S*H*\"!\r\n\"Unclosed\r\n",
                  Listing(Showing("20071123190000", "20071123200000", {"Teen Titans Go!"}) +
                          Showing("20071123200000", "20071123210000", {"Teen Titans Go"}) +
                          Showing("20071123210000", "20071123220000", {"M*A*S*H*"}) +
                          Showing("20071123220000", "20071123230000", {"Unclosed"})));
    // A title given for the run is read the same way.
    const XmltvImportResult result =
        ImportXmltv({f.Path(QStringLiteral("listing.xml")), {"\"Teen Titans Go\" !", "\"Unclosed"}, false});
    QVERIFY(result.done);
    // The second showing is added only through the title given for the run, and it is important
    // because of the ! after that title's closing quote.
    QCOMPARE(AddedText(result), (QStringList{"2007/11/23  programme BBC1, 19h00-20h00, \"Teen Titans Go!\"",
                                             "2007/11/23  programme BBC1, 20h00-21h00, \"Teen Titans Go\"!",
                                             "2007/11/23  programme BBC1, 21h00-22h00, \"M*A*S*H*\"!"}));
    // Each refused title is named once: wanted.txt by its line, and a title given for the run by
    // its text. The summary follows, with four read and three wanted.
    QCOMPARE(f.services.Texts(),
             (QStringList{"Line 3 of wanted.txt is left out (its closing double quote is missing):\r\n"
                          "\t\"Unclosed",
                          "The title \"\"Unclosed\" given with --title is left out (its closing double quote "
                          "is missing).",
                          SmallSummary(f, 4, 3, "added: 3", 0, "0")}));
}

// Lists joined with cat: the second one's byte-order mark begins a line, and is no part of its title.
void TestXmltvImport::dropsAByteOrderMarkAtTheStartOfALine()
{
    GuideFixture f;
    // Every line begins with a UTF-8 byte-order mark. The second line also has blanks after the
    // mark and the third is a comment, so all three must read as if the mark were not there.
    LoadSmallCase(f, "\xef\xbb\xbfPlanetes\r\n\xef\xbb\xbf  News at Ten!\r\n\xef\xbb\xbf; a comment\r\n",
                  Listing(Showing("20071123190000", "20071123200000", {"Planetes"}) +
                          Showing("20071123220000", "20071123224500", {"News at Ten"})));
    const XmltvImportResult result = Import(f);
    QVERIFY(result.done);
    QCOMPARE(AddedText(result), (QStringList{"2007/11/23  programme BBC1, 19h00-20h00, \"Planetes\"",
                                             "2007/11/23  programme BBC1, 22h00-22h45, \"News at Ten\"!"}));
    QCOMPARE(f.services.Texts(), QStringList{SmallSummary(f, 2, 2, "added: 2", 0, "0")});
}

// A list of wanted titles is small: one past its bound is not read, and nothing is imported.
void TestXmltvImport::refusesAWantedFileTooLargeToBeAList()
{
    GuideFixture f;
    // One prefix title as long as the file.
    const QByteArray huge = QByteArray(MaxWantedFileSize, 'x') + "*\r\n";
    // Loaded with one short listing; only the size of wanted.txt decides this first import.
    LoadSmallCase(f, huge, Listing(Showing("20071123190000", "20071123200000", {"Planetes"})));
    const XmltvImportResult result = Import(f);
    QVERIFY(!result.done);
    // The refusal names the file and both sizes, and the whole import stops before the listing is
    // read for titles.
    QCOMPARE(f.services.Texts(),
             QStringList{QStringLiteral("Cannot read \"%1\": it is 257 kB, more than a list of wanted titles "
                                        "can be (256 kB)\r\n\r\nNothing has been imported.")
                             .arg(f.Path(QStringLiteral("wanted.txt")))});

    // At the bound it is read; its one title is refused as longer than any listing's title.
    f.WriteFile(QStringLiteral("wanted.txt"), "Planetes\r\n" + huge.right(MaxWantedFileSize - 10));
    // The ten bytes of the first line, plus the last MaxWantedFileSize - 10 bytes of the large
    // file, make a file exactly at the bound. Its second line is one long prefix title.
    f.services.messages.clear();
    QVERIFY(Import(f).done);
    // Two messages: the refusal of the long line first, then the summary.
    QCOMPARE(f.services.Texts().size(), 2);
    QVERIFY(f.services.Texts().at(0).startsWith(
        QStringLiteral("Line 2 of wanted.txt is left out (it is longer than 256 characters")));
}

void TestXmltvImport::everyTitleOfAProgrammeCounts()
{
    GuideFixture f;
    // The Polish title plain, the English one important: either way round, the programme is
    // important and keeps the listing's first title.
    LoadSmallCase(
        f, "Świat według Kiepskich\r\nThe Kiepskis!\r\n",
        Listing(Showing("20071123200000", "20071123220000", {"Świat według Kiepskich", "The Kiepskis"}) +
                Showing("20071124200000", "20071124220000", {"The Kiepskis", "Świat według Kiepskich"}) +
                Showing("20071125200000", "20071125220000", {"Świat według Kiepskich"})),
        Utf8Programmes);
    // The existing file is UTF-8 because it holds a character beyond ASCII, so the new names are
    // written in the same file.
    QVERIFY(Import(f).done);
    // Only the programme lines are kept: the old programme, then one line per showing in listing
    // order. The first two are important because one of their titles matches the line with !, and
    // the third has only the plain title.
    QCOMPARE(QString::fromUtf8(f.ReadFile("progs.txt")).split(QStringLiteral("\r\n")).filter("  programme"),
             (QStringList{"  programme BBC1, 20h00-21h00, \"Café\"",
                          "  programme BBC1, 20h00-22h00, \"Świat według Kiepskich\"!",
                          "  programme BBC1, 20h00-22h00, \"The Kiepskis\"!",
                          "  programme BBC1, 20h00-22h00, \"Świat według Kiepskich\""}));
}

void TestXmltvImport::comparesNamesInUnicode()
{
    GuideFixture f;
    // Two different Chinese titles of one length in one slot, and a Greek one in other letter case.
    LoadSmallCase(f, "天気予報\r\n新闻联播\r\nωμέγα!\r\n",
                  Listing(Showing("20071123210000", "20071123213000", {"天気予報"}) +
                          Showing("20071123210000", "20071123213000", {"新闻联播"}) +
                          Showing("20071123220000", "20071123230000", {"ΩΜΈΓΑ"})),
                  "DATE 2007/11/23\r\n{\r\n  programme BBC1, 21h00-21h30, \"天気予報\"\r\n"
                  "  programme BBC1, 22h00-23h00, \"ωμέγα\"!\r\n}\r\n");
    // progs.txt already holds the first and third showings. The second showing shares the first
    // one's slot and length but has a different title, so it is added and the two are reported as
    // overlapping.
    const XmltvImportResult result = Import(f);
    QVERIFY(result.done);
    QCOMPARE(AddedText(result), QStringList{"2007/11/23  programme BBC1, 21h00-21h30, \"新闻联播\""});
    // Two programmes in one slot overlap: the report before the summary names both.
    QCOMPARE(f.services.Texts().size(), 2);
    QVERIFY(f.services.Texts().at(0).contains(QStringLiteral("\"天気予報\" 21:00-21:30")));
    QVERIFY(f.services.Texts().at(0).contains(QStringLiteral("\"新闻联播\" 21:00-21:30")));
    QCOMPARE(f.services.Texts().at(1), SmallSummary(f, 3, 3, "added: 1", 2, "0"));

    // The next run reads every name back as it was written, and finds all three there.
    f.StartAgain();
    f.services.messages.clear();
    LoadChannels();
    LoadProgrammes();
    // After the restart the names read back equal what was written, so all three are found and
    // none is added.
    QVERIFY(Import(f).added.isEmpty());
    QCOMPARE(f.services.Texts().size(), 2);
    QCOMPARE(f.services.Texts().at(1), SmallSummary(f, 3, 3, "added: 0", 3, "0"));
}

void TestXmltvImport::readsDeclaredEncodings_data()
{
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<QString>("name"); // empty: refused

    // Places the title bytes in the listing exactly as given, unconverted, under a declaration
    // naming the given encoding.
    const auto declared = [](const QByteArray& encoding, const QByteArray& title) {
        return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n<tv>" +
               Showing("20071123190000", "20071123230000", {title}) + "</tv>\n";
    };
    QTest::newRow("Windows-1252") << declared("windows-1252", "Tom &amp; Jerry\x85 Am\xe9lie")
                                  << "Tom & Jerry… Amélie";
    QTest::newRow("ISO-8859-2") << declared("ISO-8859-2", "\xa6wiat wed\xb3ug Kiepskich")
                                << "Świat według Kiepskich";
    // The listing is encoded as UTF-16LE after a byte-order mark, so both the declaration and the
    // title arrive in that encoding.
    QTest::newRow("UTF-16 with its mark")
        << QByteArray("\xff\xfe", 2) + QStringEncoder(QStringEncoder::Utf16LE)
                                           .encode(QString::fromUtf8(declared("UTF-16", "プラネテス")))
        << "プラネテス";
    // A code page of more than one byte per character is refused. The message lists what is read:
    // UTF-8, UTF-16 and one-byte code pages.
    QTest::newRow("Shift_JIS") << declared("Shift_JIS", "\x83v\x83\x89\x83l\x83\x65\x83X") << "";
}

void TestXmltvImport::readsDeclaredEncodings()
{
    QFETCH(QByteArray, listing);
    QFETCH(QString, name);

    GuideFixture f;
    // The wanted title is the expected name itself. For the refused row any title will do, because
    // the import stops at the declaration.
    LoadSmallCase(f, name.isEmpty() ? QByteArray("News\r\n") : name.toUtf8() + "\r\n", listing,
                  Utf8Programmes);
    const XmltvImportResult result = Import(f);
    QCOMPARE(result.done, !name.isEmpty());
    if (!name.isEmpty()) {
        QCOMPARE(result.added.size(), 1);
        QCOMPARE(result.added.first().Name, name);
        return;
    }
    // Column 31 is the first character of the encoding's name. The declaration up to the quote
    // that opens that name is 30 characters long.
    QCOMPARE(
        f.services.Texts(),
        QStringList{QStringLiteral("The listing \"%1\" cannot be read at line 1, column 31: its encoding is "
                                   "not one that Duskplan reads (UTF-8, UTF-16, or a code page of one byte "
                                   "a character)\r\n\r\nNothing has been imported.")
                        .arg(f.Path(QStringLiteral("listing.xml")))});
}

void TestXmltvImport::readsCompressedListings_data()
{
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<QString>("fault"); // empty: read as the plain listing is

    // The compressed fixtures come from another case folder. The rows that must succeed expect
    // exactly the plain listing's added lines and programme file.
    const QByteArray whole = GuideFixture::CaseFile(QStringLiteral("xmltv_gz"), "listing.xml.gz");
    QTest::newRow("gzip") << whole << "";
    // Two gzip members joined together must read as one listing, as gzip itself reads them.
    QTest::newRow("two gzip members, as cat leaves them")
        << GuideFixture::CaseFile(QStringLiteral("xmltv_gz"), "listing_two_members.xml.gz") << "";
    // Half of the file must be refused as cut short, not imported in part.
    QTest::newRow("cut short") << whole.left(whole.size() / 2) << "the compressed listing is cut short";
    // Zeros that fill the file to a block's end, as tar and dd leave them; gzip ignores them.
    QTest::newRow("zeros after the end") << whole + QByteArray(512, '\0') << "";
    // 200000 zeros run past a single read, so the trailing zeros must be recognised across reads,
    // not only within one read.
    QTest::newRow("zeros past a piece of reading") << whole + QByteArray(200000, '\0') << "";
    // One byte after the zeros turns them from padding into damage, and the reason names the data
    // after the zeros.
    QTest::newRow("data after the zeros") << whole + QByteArray(512, '\0') + "x"
                                          << "the compressed listing is damaged (data after the zeros";
    QByteArray damaged = whole;
    // Flipping bits in two bytes past the start of the file must be reported as damage rather than
    // read through.
    damaged[20] = char(damaged[20] ^ 0x55);
    damaged[21] = char(damaged[21] ^ 0x55);
    QTest::newRow("damaged") << damaged << "the compressed listing is damaged";
}

void TestXmltvImport::readsCompressedListings()
{
    QFETCH(QByteArray, listing);
    QFETCH(QString, fault);

    GuideFixture f;
    LoadCase(f);
    f.WriteFile(QStringLiteral("listing.xml.gz"), listing);
    // The .gz path is given directly, with no titles for the run, so the folder's wanted.txt
    // decides what is wanted.
    const XmltvImportResult result = ImportXmltv({f.Path(QStringLiteral("listing.xml.gz")), {}, false});
    if (fault.isEmpty()) {
        QVERIFY(result.done);
        QCOMPARE(AddedText(result), AddedLines);
        QCOMPARE(f.ReadFile("progs.txt"), GuideFixture::CaseFile(Case, "progs_expected.txt"));
        return;
    }
    QVERIFY(!result.done);
    QCOMPARE(f.ReadFile("progs.txt"), GuideFixture::CaseFile(Case, "progs.txt"));
    QCOMPARE(f.services.Texts().size(), 1);
    const QString text = f.services.Texts().constFirst();
    // Only the reason and the closing words are checked, because the damage rows may add detail
    // after the reason.
    QVERIFY2(text.contains(": " + fault) &&
                 text.endsWith(QStringLiteral("\r\n\r\nNothing has been imported.")),
             qPrintable(text));
}

void TestXmltvImport::mapLinesThatMapNothingAreNamedTogether()
{
    GuideFixture f;
    LoadCase(f);
    f.WriteFile(QStringLiteral("wanted.txt"), "Planetes\r\n"
                                              "map film4.example.uk FLM4\r\n"
                                              "map\r\n"
                                              "map BBC One HD BBC1\r\n"
                                              "map anime.example.jp Anime Centrl\r\n"
                                              "map \"anime.example.jp\" \"anime central\"\r\n"
                                              "map \"BBC One HD\r\n");
    QVERIFY(Import(f).done);
    QCOMPARE(
        f.services.Texts().filter(QStringLiteral("map lines")),
        QStringList{"These map lines of wanted.txt map no channel:\r\n"
                    "\tLine 3: map\r\n"
                    "\t\tit cannot be read: write \"map\", the listing's channel id and your channel, with "
                    "double quotes around one that holds blanks\r\n"
                    "\tLine 4: map BBC One HD BBC1\r\n"
                    "\t\tthe listing has no channel \"BBC\" (an id that holds blanks goes in double "
                    "quotes)\r\n"
                    "\tLine 5: map anime.example.jp Anime Centrl\r\n"
                    "\t\t\"Anime Centrl\" is neither the ID nor the name of a channel in channels.txt\r\n"
                    "\tLine 7: map \"BBC One HD\r\n"
                    "\t\tit cannot be read: write \"map\", the listing's channel id and your channel, with "
                    "double quotes around one that holds blanks"});
    // The later line for the same listing channel holds, in quotes and another case.
    QCOMPARE(f.services.Texts().filter(QStringLiteral("unmapped channels: 0")).size(), 1);
}

void TestXmltvImport::dropsDatesTheFileCannotHold_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("stop");
    QTest::addColumn<QString>("added"); // empty: dropped

    // Of these rows, years 1 and 99 are dropped as dates the programme file cannot hold, and year
    // 100 is the first year kept.
    QTest::newRow("year 1") << QByteArray("00010101200000") << QByteArray("00010101210000") << "";
    // Midnight of 1 January 1 is the evening of 31 December 0 here, a year no calendar of ours has.
    QTest::newRow("year 1 at midnight") << QByteArray("00010101000000") << QByteArray("00010101010000") << "";
    QTest::newRow("year 99") << QByteArray("00991231200000") << QByteArray("00991231210000") << "";
    QTest::newRow("year 100") << QByteArray("01000101200000") << QByteArray("01000101210000")
                              << "0100/01/01  programme BBC1, 19h58-20h58, \"News\""; // London's mean time
    // Year 9999 is the last year the file holds, so its last evening is written with the time as
    // the listing gives it.
    QTest::newRow("last evening of year 9999") << QByteArray("99991231200000") << QByteArray("99991231210000")
                                               << "9999/12/31  programme BBC1, 20h00-21h00, \"News\"";
    // 20:00 at ten hours behind UTC is the morning of the year 10000 here.
    QTest::newRow("year 10000 once in local time")
        << QByteArray("99991231200000 -1000") << QByteArray("99991231210000 -1000") << "";
}

void TestXmltvImport::dropsDatesTheFileCannotHold()
{
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, stop);
    QFETCH(QString, added);

    GuideFixture f;
    LoadSmallCase(f, "News\r\n", Listing(Showing(start, stop, {"News"})));
    const XmltvImportResult result = Import(f);
    QVERIFY(result.done);
    // An empty added column means the showing is dropped and counted under the date reason.
    QCOMPARE(AddedText(result), added.isEmpty() ? QStringList() : QStringList{added});
    QCOMPARE(f.services.Texts(),
             QStringList{added.isEmpty() ? SmallSummary(f, 1, 1, "added: 0", 0,
                                                        "1 (1 with a date the programme file cannot hold)")
                                         : SmallSummary(f, 1, 1, "added: 1", 0, "0")});
    // Whatever was written, the next start-up reads it whole and without a word.
    f.StartAgain();
    f.services.messages.clear();
    LoadChannels();
    LoadProgrammes();
    QCOMPARE(f.services.Texts(), QStringList{});
    // A dropped row leaves the table empty, and a kept one reloads as one programme.
    QCOMPARE(ProgrammeCount(), added.isEmpty() ? 0 : 1);
}

void TestXmltvImport::repeatedHourAtTheEndOfSummerTime_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("stop");
    QTest::addColumn<QString>("outcome"); // the line added, or the message of the drop

    // In London the clocks went back from 02:00 BST to 01:00 GMT on 28 October 2007, at 01:00 UTC.
    QTest::newRow("01:00 BST to 01:00 GMT")
        << QByteArray("20071028000000 +0000") << QByteArray("20071028010000 +0000")
        << "The programme \"News\" is 60 minutes long, but the clocks go back while it is on: on the clock "
           "it "
           "runs from 01:00 to 01:00, which the guide cannot show. It will be omitted from the guide.";
    // 00:30 UTC is 01:30 BST and 01:10 UTC is 01:10 GMT. The programme is 40 minutes on the air,
    // yet on the clock it ends before it starts.
    QTest::newRow("01:30 BST to 01:10 GMT")
        << QByteArray("20071028003000 +0000") << QByteArray("20071028011000 +0000")
        << "The programme \"News\" is 40 minutes long, but the clocks go back while it is on: on the clock "
           "it "
           "runs from 01:30 to 01:10, which the guide cannot show. It will be omitted from the guide.";
    // 23:30 UTC is 00:30 BST and 01:30 UTC is 01:30 GMT. It is two hours on the air but one hour
    // on the clock, and it still ends after it starts, so it is kept under the evening before.
    QTest::newRow("00:30 BST to 01:30 GMT fits the clock")
        << QByteArray("20071027233000 +0000") << QByteArray("20071028013000 +0000")
        << "2007/10/27  programme BBC1, 00h30-01h30, \"News\"";
    // 02:00 UTC comes after the change, and the start equals the stop, so this is a plain zero
    // length with no clock change involved.
    QTest::newRow("no clock change, no length")
        << QByteArray("20071028020000 +0000") << QByteArray("20071028020000 +0000")
        << "The programme \"News\" is only 0 minutes long, and is therefore too short to display properly. "
           "It "
           "will be omitted from the guide.";
    // 00:55 UTC is 01:55 BST and 01:05 UTC is 01:05 GMT. The clock length is -50 minutes, which is
    // reported as too short, not as a clock change.
    QTest::newRow("ten minutes across the change")
        << QByteArray("20071028005500 +0000") << QByteArray("20071028010500 +0000")
        << "The programme \"News\" is only -50 minutes long, and is therefore too short to display properly. "
           "It will be omitted from the guide.";
}

void TestXmltvImport::repeatedHourAtTheEndOfSummerTime()
{
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, stop);
    QFETCH(QString, outcome);

    GuideFixture f;
    LoadSmallCase(f, "News\r\n", Listing(Showing(start, stop, {"News"})));
    // A verbose run, so the drop's own message is shown before the summary.
    const XmltvImportResult result = Import(f, false, true);
    QVERIFY(result.done);
    // A row that expects a programme line starts with that line's year. Any other outcome is the
    // text of a drop message.
    if (outcome.startsWith(QStringLiteral("2007"))) {
        QCOMPARE(AddedText(result), QStringList{outcome});
        QCOMPARE(f.services.Texts(), QStringList{SmallSummary(f, 1, 1, "added: 1", 0, "0")});
    } else {
        QCOMPARE(AddedText(result), QStringList{});
        QCOMPARE(f.services.Texts(),
                 (QStringList{outcome, SmallSummary(f, 1, 1, "added: 0", 0, "1 (1 too short)")}));
    }
}

void TestXmltvImport::refusesListingsPastItsLimits_data()
{
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<QString>("fault");

    // A small file that once took gigabytes: one internal entity referenced again and again.
    QTest::newRow("internal entity")
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE tv [\n<!ENTITY big \"" + QByteArray(4000, 'x') +
                      "\">\n]>\n<tv>" + QByteArray("&big;").repeated(300000) + "</tv>\n")
        << "line 3, column 14: it declares the entity \"big\", and XMLTV listings use none";
    // <tv> and 31 <a> tags fill the first 97 columns, so the element that opens at column 98 would
    // be the 33rd level.
    QTest::newRow("nesting") << QByteArray("<tv>" + QByteArray("<a>").repeated(100000) +
                                           QByteArray("</a>").repeated(100000) + "</tv>")
                             << "line 1, column 98: its elements are nested more than 32 deep";
    QByteArray attributes;
    for (int i = 0; i < 100000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    // 100000 attributes on one element, against a limit of 64. The refusal points at the element's
    // start, column 5, just after <tv>.
    QTest::newRow("attributes") << QByteArray("<tv><programme" + attributes + "/></tv>")
                                << "line 1, column 5: an element has more than 64 attributes";
    QByteArray names;
    for (int i = 0; i < 1001; ++i)
        names += "<e" + QByteArray::number(i) + "/>";
    // 1001 distinct element names, plus tv, go past the 1000 names allowed. The position given
    // falls inside the run of short elements.
    QTest::newRow("names") << QByteArray("<tv>" + names + "</tv>")
                           << "line 1, column 6888: it uses more than 1000 different names of elements and "
                              "attributes";
    // An attribute name of 257 bytes is one past the 256-byte limit.
    QTest::newRow("a long name")
        << QByteArray("<tv><programme " + QByteArray(257, 'n') + "=\"\"/></tv>")
        << "line 1, column 5: it has an element or attribute name longer than 256 bytes";
    // 3 << 20 is 3 MiB, three times the 1048576-byte bound on one tag. The tag never closes, so
    // the bound is reached before the file ends.
    QTest::newRow("a tag that does not end")
        << QByteArray("<tv><programme title=\"" + QByteArray(3 << 20, 'x'))
        << "a tag, comment or declaration is longer than 1048576 bytes, more than a listing ever holds";
    QTest::newRow("a comment that does not end")
        << QByteArray("<tv><!--" + QByteArray(3 << 20, 'x'))
        << "a tag, comment or declaration is longer than 1048576 bytes, more than a listing ever holds";
    QByteArray channels;
    for (int i = 0; i <= 10000; ++i)
        channels += "<channel id=\"c" + QByteArray::number(i) + "\"/>\n";
    QTest::newRow("channels") << QByteArray("<tv>\n" + channels + "</tv>")
                              << "line 10002, column 1: it names more than 10000 different channels";
    // Each <programme/> is 12 characters long. <tv> and 1000000 of them fill 12000004 columns, so
    // the 1000001st starts at column 12000005.
    QTest::newRow("programmes") << QByteArray("<tv>" + QByteArray("<programme/>").repeated(1000001) + "</tv>")
                                << "line 1, column 12000005: it holds more than 1000000 programmes";
    // Each showing is 42 characters long. 4 + 100000 × 42 = 4200004 characters come before the
    // 100001st showing, and its opening tag and title take 30 more, so column 4200035 is where its
    // closing tag begins.
    QTest::newRow("wanted showings")
        << QByteArray("<tv>" + QByteArray("<programme><title>News</title></programme>").repeated(100001) +
                      "</tv>")
        << "line 1, column 4200035: it holds more than 100000 showings of wanted titles";
}

void TestXmltvImport::refusesListingsPastItsLimits()
{
    QFETCH(QByteArray, listing);
    QFETCH(QString, fault);

    GuideFixture f;
    // Utf8Programmes is written first, so the test can show that a refused listing leaves that
    // file byte for byte.
    LoadSmallCase(f, "News\r\n", listing, Utf8Programmes);
    const XmltvImportResult result = Import(f);
    QVERIFY(!result.done);
    QCOMPARE(result.added.size(), 0);
    QCOMPARE(f.ReadFile("progs.txt"), Utf8Programmes);
    QCOMPARE(f.services.Texts().size(), 1);
    const QString text = f.services.Texts().constFirst();
    // Checks the end of the single message: the limit's reason, then the note that nothing was
    // imported. A failure prints the last 300 characters.
    QVERIFY2(text.endsWith(fault + QStringLiteral("\r\n\r\nNothing has been imported.")),
             qPrintable(text.right(300)));
}

void TestXmltvImport::readsLongTextsAsAStream()
{
    GuideFixture f;
    // Megabytes of text are no tag: they pass through, and only the start of a title is kept.
    LoadSmallCase(f, "News*\r\n",
                  Listing("<programme start=\"20071123200000\" stop=\"20071124030000\" channel=\"BBC1\">"
                          "<title>News " +
                          QByteArray(3 << 20, 'x') + "</title><desc>" + QByteArray(3 << 20, 'y') +
                          "</desc></programme>\n"));
    const XmltvImportResult result = Import(f);
    QVERIFY(result.done);
    QCOMPARE(result.added.size(), 1);
    // The stored title is "News " plus 79 x's and an ellipsis, 85 characters in all, even though
    // its 3 MiB and the description's 3 MiB passed through the reader.
    QCOMPARE(result.added.first().Name, QStringLiteral("News ") + QString(79, 'x') + QChar(0x2026));
}

void TestXmltvImport::leavesAProgrammeFileItCouldNotReadAlone_data()
{
    QTest::addColumn<QByteArray>("programmes");

    // A programme file in UTF-16, after its byte-order mark, which the programme file reader does
    // not accept.
    QTest::newRow("UTF-16") << QByteArray("\xff\xfe"
                                          "D\0A\0T\0E\0",
                                          10);
    // A first DATE line that holds no date fails the load at its first block.
    QTest::newRow("first date not a date")
        << QByteArray("DATE someday\r\n{\r\n  programme BBC1, 20h00-21h00, \"Kept\"\r\n}\r\n");
}

void TestXmltvImport::leavesAProgrammeFileItCouldNotReadAlone()
{
    QFETCH(QByteArray, programmes);

    GuideFixture f;
    f.CopyCase(Case);
    f.WriteFile(QStringLiteral("progs.txt"), programmes);
    LoadChannels();
    // Loading must throw for both rows, so the import meets a programme file that start-up could
    // not read to its end.
    QVERIFY_THROWS_EXCEPTION(GuideError, LoadProgrammes());
    f.services.messages.clear();
    const XmltvImportResult result = Import(f);
    QVERIFY(!result.done);
    QCOMPARE(result.added.size(), 0);
    QCOMPARE(f.ReadFile("progs.txt"), programmes);
    // No backup copy is made either, so the file is left wholly untouched.
    QVERIFY(!QFile::exists(f.Path(QStringLiteral("progs.txt.bak"))));
    const QString path = f.Path(QStringLiteral("progs.txt"));
    QCOMPARE(
        f.services.Texts(),
        QStringList{QStringLiteral("The programme file \"%1\" could not be read to its end, so the import "
                                   "does not rewrite it: it would keep only the programmes before the "
                                   "fault. Mend the file (start Duskplan to see where it stops, or take "
                                   "back a copy such as \"%1.bak\") and import again.\r\n\r\nNothing has "
                                   "been imported.")
                        .arg(path)});
    QCOMPARE(f.services.messages.first().icon, MessageIcon::Error);
}

void TestXmltvImport::summaryCountsWhatWasWritten()
{
    GuideFixture f;
    LoadCase(f);
    XmltvImportResult result;
    {
        // The import runs while this file-size limit of 100 is in force, so its save of progs.txt
        // fails.
        FileSizeLimit full(100);
        result = Import(f);
    }
    QVERIFY(!result.done);
    QCOMPARE(f.ReadFile("progs.txt"), GuideFixture::CaseFile(Case, "progs.txt"));
    QVERIFY(f.services.Texts().filter(QStringLiteral("could not save the file")).size() == 1);
    // The summary counts what reached the disk: 0 added, with the 12 found shown as not saved. The
    // other counts are those of a successful run.
    QCOMPARE(f.services.Texts().last(),
             Summary(f, "added: 0 (12 not saved, as progs.txt could not be written)", 1, 1));
}

void TestXmltvImport::fullTableIsReportedAndFails_data()
{
    QTest::addColumn<bool>("dryRun");
    QTest::newRow("real run") << false;
    QTest::newRow("dry run") << true;
}

void TestXmltvImport::fullTableIsReportedAndFails()
{
    QFETCH(bool, dryRun);

    GuideFixture f;
    LoadCase(f);
    // Room for one more.
    const ProgrammeRecord old{
        DayNumberFromDate(QDate(2007, 1, 1)), 1200, 1260, 1, QStringLiteral("Old"), false};
    // Fills the table to one short of MaxTableSlot with copies of one old programme, so exactly
    // one more fits.
    while (ProgrammeCount() < MaxTableSlot - 1)
        Programmes.append(old);
    const XmltvImportResult result = Import(f, dryRun);
    QVERIFY(!result.done);
    // Only the first added line fits, and the listing's other added lines are dropped.
    QCOMPARE(AddedText(result), AddedLines.mid(0, 1));
    // A real run fills the last slot. A dry run leaves the table as it was.
    QCOMPARE(ProgrammeCount(), dryRun ? MaxTableSlot - 1 : MaxTableSlot);
    QStringList texts = f.services.Texts();
    QCOMPARE(texts.filter(ListFull).size(), 1);
    // Of 18 wanted: 1 added, 1 already there and 1 unmapped, so 15 are dropped. These are the
    // usual 4 plus the other 11 added lines that found no slot. Names shortened is 0, because the
    // shortened name is one of those 11.
    QCOMPARE(texts.last(),
             QStringLiteral(
                 "Import of the listing \"%1\"%2:\r\nprogrammes read: 20\r\nwanted: 18\r\n%3: 1\r\n%4: 0\r\n"
                 "already there: 1\r\ndropped: 15 (1 too early, 1 too short, 1 without an end time, "
                 "1 with a time that cannot be read, 11 the programme list being full)\r\nnames "
                 "shortened: 0\r\non unmapped channels: 1")
                     .arg(f.Path(QStringLiteral("listing.xml")),
                          dryRun ? QStringLiteral(" (a dry run: nothing was written)") : QString(),
                          dryRun ? QStringLiteral("to be added") : QStringLiteral("added"),
                          dryRun ? QStringLiteral("to be removed") : QStringLiteral("removed")) +
                 VerboseHint);
}

void TestXmltvImport::holdsBackAFloodOfMessages()
{
    GuideFixture f;
    QByteArray wanted;
    // 150 lines holding only ! each have no title, so wanted.txt alone gives 150 refusals. The
    // News line after them is read as usual.
    for (int i = 0; i < 150; ++i)
        wanted += "!\r\n";
    wanted += "News\r\n";
    QByteArray showings;
    // 150 daily showings from 15:00 to 16:00 UTC, which is GMT in winter, all before the 7pm at
    // which the guide starts.
    for (int day = 1; day <= 150; ++day) // each on too early
        showings += Showing(
            QDate(2008, 1, 1).addDays(day).toString(QStringLiteral("yyyyMMdd150000")).toLatin1(),
            QDate(2008, 1, 1).addDays(day).toString(QStringLiteral("yyyyMMdd160000")).toLatin1(), {"News"});
    LoadSmallCase(f, wanted, Listing(showings));
    const XmltvImportResult result = Import(f);
    QVERIFY(result.done);

    // wanted.txt: a hundred boxes, one question, then one box for the rest. The listing's afternoon
    // airings are normal for a listing: only counted, however many.
    const QStringList texts = f.services.Texts();
    // 100 refusals are shown, then one question. The other 50 are counted in one closing note.
    QCOMPARE(texts.filter(QStringLiteral("is left out (it holds no title)")).size(), 100);
    QCOMPARE(texts.filter(QStringLiteral("is on too early")).size(), 0);
    // The question is not scripted, so the count of unscripted questions becomes 1.
    QCOMPARE(f.services.unscriptedQuestions, 1);
    QCOMPARE(texts.filter(QStringLiteral("Show the rest of them?")),
             QStringList{QStringLiteral("Duskplan has shown 100 messages while reading \"%1\", and there are "
                                        "more.\r\n\r\nShow the rest of them?")
                             .arg(f.Path(QStringLiteral("wanted.txt")))});
    QCOMPARE(
        texts.filter(QStringLiteral("did not show the rest")),
        QStringList{QStringLiteral("Duskplan did not show the rest of its messages while reading \"%1\". "
                                   "Not shown:\r\n\r\n\tOther messages:\t50")
                        .arg(f.Path(QStringLiteral("wanted.txt")))});
    // held is true: the too-early drops were counted without being shown.
    QCOMPARE(texts.last(), SmallSummary(f, 150, 150, "added: 0", 0, "150 (150 too early)", 0, true));

    // A verbose run lists every one, without asking whether to go on.
    f.WriteFile(QStringLiteral("wanted.txt"), "News\r\n");
    f.services.messages.clear();
    QVERIFY(Import(f, false, true).done);
    const QStringList listed = f.services.Texts();
    // 150 drop messages and the summary. There are no refusals, because wanted.txt now holds one
    // title. The unscripted count stays 1, so this run asked nothing.
    QCOMPARE(listed.size(), 151);
    QCOMPARE(listed.filter(QStringLiteral("The programme \"News\" is on too early")).size(), 150);
    QCOMPARE(f.services.unscriptedQuestions, 1);
    QCOMPARE(listed.last(), SmallSummary(f, 150, 150, "added: 0", 0, "150 (150 too early)"));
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
    // The channel's ID in channels.txt is the listing's display name, and each programme line is
    // expected to carry that ID.
    f.WriteFile("channels.txt",
                CrLfLines({"CHANNELS", "{", QStringLiteral("   1 \"%1\"").arg(displayName), "}"}));
    // progs.txt holds only an ASCII comment line and no programme.
    f.WriteFile("progs.txt", CrLfLines({"; my programmes"}));
    QString listing =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n"
                       "<tv generator-info-name=\"grabber\">\n"
                       "  <channel id=\"%1\">\n    <display-name lang=\"%3\">%2</display-name>\n"
                       "  </channel>\n")
            .arg(channelId, displayName, lang);
    for (int i = 0; i < titles.size(); ++i) {
        // Showing i airs on the 23rd + i of the month, from 19:00 to 22:00 UTC.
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
    // The titles are given for the run, since no wanted.txt is written in this folder.
    const XmltvImportResult result = ImportXmltv({f.Path("listing.xml"), titles, false});
    QVERIFY(result.done);
    QCOMPARE(result.added.size(), titles.size());

    const QByteArray bytes = f.ReadFile("progs.txt");
    // The file is written as UTF-8 without a byte-order mark.
    QVERIFY(!bytes.startsWith("\xef\xbb\xbf"));
    // Each title sits in its own DATE block. The expected text is encoded as UTF-8 and found among
    // the file's bytes.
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
    // Reloading gives one programme per title, in slots 1 upwards in the order they were added.
    QCOMPARE(ProgrammeCount(), qint16(titles.size()));
    for (int i = 0; i < titles.size(); ++i)
        QCOMPARE(Programmes.at(i + 1).Name, titles.at(i));
    // No messages were cleared after the import, so the last message is still its summary.
    QVERIFY(f.services.messages.last().text.contains("added: 2"));
}

// No data file can carry a control character: the editor would refuse the programme. A listing's
// (C0, DEL or C1 alike) is stored as a blank, and a wanted title matches as if it were one.
void TestXmltvImport::storesTitlesWithoutControlCharacters_data()
{
    QTest::addColumn<QByteArray>("title"); // as the listing writes it
    QTest::addColumn<QString>("stored");
    // A numeric reference to a C1 character becomes one blank, here between two words.
    QTest::newRow("C1 next line") << QByteArray("Tom &amp; Jerry&#x85;Show") << "Tom & Jerry Show";
    // A C1 character at the end becomes a blank that the stored name no longer carries.
    QTest::newRow("C1 at the end") << QByteArray("Newsnight&#x9D;") << "Newsnight";
    // A C1 character encoded in UTF-8 becomes a blank beside the blank already there, so two
    // blanks remain.
    QTest::newRow("C1 in UTF-8") << QByteArray("Late\xc2\x9d Film") << "Late  Film";
    // A line feed is a C0 character and becomes a blank in the same way.
    QTest::newRow("C0 line feed") << QByteArray("Late&#10;Film") << "Late Film";
    // DEL is replaced in the same way as the C0 and C1 characters.
    QTest::newRow("DEL") << QByteArray("Late&#x7F;Film") << "Late Film";
    QTest::newRow("none") << QByteArray("Late Film") << "Late Film";
}

void TestXmltvImport::storesTitlesWithoutControlCharacters()
{
    QFETCH(QByteArray, title);
    QFETCH(QString, stored);
    GuideFixture f;
    // wanted.txt holds the expected stored name, so a match also shows that a control character
    // compares as a blank.
    LoadSmallCase(f, stored.toUtf8() + "\r\n", Listing(Showing("20071123190000", "20071123230000", {title})),
                  Utf8Programmes);
    const XmltvImportResult result = Import(f);
    QVERIFY(result.done);
    QCOMPARE(result.added.size(), 1);
    QCOMPARE(result.added.first().Name, stored);
    QVERIFY(IsWritableInProgrammeFile(result.added.first().Name));

    // The next start-up reads the name back as it was stored, without a word.
    f.StartAgain();
    f.services.messages.clear();
    LoadChannels();
    LoadProgrammes();
    QCOMPARE(f.services.Texts(), QStringList{});
    // Two programmes: the one from Utf8Programmes, and the import's in slot 2.
    QCOMPARE(ProgrammeCount(), 2);
    QCOMPARE(Programmes.at(2).Name, stored);
}

namespace {
// A listing on the channels given with something on every two hours from one moment until another, as
// real listings have, but in the holes ("ITV1 200711220600 200711230200": nothing on ITV1 from then
// until then), and the showings given ("BBC1 200711222200 45 News at Ten"). Times are UTC.
QByteArray FilledListing(const QStringList& showings, const QDateTime& from, const QDateTime& until,
                         const QStringList& channels = {"BBC1", "ITV1"}, const QStringList& holes = {})
{
    // fromString gives a time with no zone, and setting UTC afterwards keeps the same fields.
    // "200711222200" is therefore 22:00 UTC.
    const auto moment = [](const QString& text) {
        QDateTime at = QDateTime::fromString(text, QStringLiteral("yyyyMMddHHmm"));
        at.setTimeZone(QTimeZone::utc());
        return at;
    };
    QByteArray xml;
    // Appends one <programme> whose stop is its start plus the given minutes. Both times are
    // written with 00 seconds and an offset of +0000.
    const auto programme = [&xml](const QString& channel, const QDateTime& start, int minutes,
                                  const QString& title) {
        const QString format = QStringLiteral("yyyyMMddHHmm'00 +0000'");
        xml += QStringLiteral(
                   "<programme start=\"%1\" stop=\"%2\" channel=\"%3\"><title>%4</title></programme>\n")
                   .arg(start.toString(format), start.addSecs(minutes * 60).toString(format), channel, title)
                   .toUtf8();
    };
    // A hole is given as a channel, a start and an end, and it is half-open. A filler at its start
    // is left out, and one at its end is kept.
    const auto inHole = [&](const QString& channel, const QDateTime& at) {
        return std::any_of(holes.cbegin(), holes.cend(), [&](const QString& hole) {
            const QStringList part = hole.split(QLatin1Char(' '));
            return part.at(0) == channel && at >= moment(part.at(1)) && at < moment(part.at(2));
        });
    };
    // Every channel gets a one-hour filler every two hours, from `from` up to but not including
    // `until`, with one-hour gaps between fillers.
    for (const QString& channel : channels) {
        for (QDateTime at = from; at < until; at = at.addSecs(2 * 3600)) {
            if (!inHole(channel, at))
                programme(channel, at, 60, QStringLiteral("Filler"));
        }
    }
    // The showings are appended after all the filler. A showing's title is every word after the
    // minutes, joined by single blanks.
    for (const QString& showing : showings) {
        const QStringList part = showing.split(QLatin1Char(' '));
        programme(part.at(0), moment(part.at(1)), part.at(2).toInt(), part.mid(3).join(QLatin1Char(' ')));
    }
    return Listing(xml);
}

// A week of such a listing on BBC1 and ITV1 in November 2007 (GMT), from firstDay on.
QByteArray WeekListing(const QStringList& showings, int firstDay = 20,
                       const QStringList& channels = {"BBC1", "ITV1"}, const QStringList& holes = {})
{
    // The listing always ends at midnight UTC on the 28th, so firstDay sets where its coverage
    // begins.
    return FilledListing(showings, QDateTime(QDate(2007, 11, firstDay), QTime(0, 0), QTimeZone::utc()),
                         QDateTime(QDate(2007, 11, 28), QTime(0, 0), QTimeZone::utc()), channels, holes);
}

// The times are GMT, which the tests' Europe/London is in November.
const QStringList FirstWeek{QStringLiteral("BBC1 200711222200 45 News at Ten"),
                            QStringLiteral("BBC1 200711231930 60 Doctor Who"),
                            QStringLiteral("ITV1 200711222330 45 Planetes")};

QStringList TableLines()
{
    QStringList lines;
    // Walks the slots in the order SlotsByDateAndStart gives, so compared tables run by date and
    // start, not by slot.
    for (const int slot : SlotsByDateAndStart())
        lines << RecordLine(Programmes.at(slot));
    return lines;
}

const QString FollowHeading = QStringLiteral("The listing no longer has some programmes of your guide:\r\n");
const QString KeptHeading =
    QStringLiteral("Kept, typed by you (the listing does not have them at that time; delete them in the "
                   "programme list if they are not on):\r\n");
} // namespace

// What an import added follows the listing; what the user typed or changed never does. The first
// import takes the first listing (FirstWeek unless a row says otherwise); then the user may change
// something, and a second listing comes.
void TestXmltvImport::followsTheListing_data()
{
    QTest::addColumn<QString>("userChange");
    QTest::addColumn<QByteArray>("wanted");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("changed");
    QTest::addColumn<QStringList>("table");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("holes");

    // The first wanted line carries !, so the lines of its programme end in !.
    const QByteArray wanted = "Planetes!\r\nNews at Ten\r\nDoctor Who\r\n";
    const QByteArray first = WeekListing(FirstWeek);
    const QString news = QStringLiteral("2007/11/22  programme BBC1, 22h00-22h45, \"News at Ten\"");
    const QString doctor = QStringLiteral("2007/11/23  programme BBC1, 19h30-20h30, \"Doctor Who\"");
    const QString planetes = QStringLiteral("2007/11/22  programme ITV1, 23h30-00h15, \"Planetes\"!");
    // FirstWeek without its last showing, the base for rows that move or cancel that programme.
    QStringList withoutPlanetes = FirstWeek;
    withoutPlanetes.removeLast();
    const QString moved = QStringLiteral("Moved (the old time is taken out of the guide):\r\n");
    const QString gone = QStringLiteral("No longer in the listing (taken out of the guide):\r\n");
    const QString changed = QStringLiteral("Changed in the listing (the guide follows it):\r\n");

    // Importing the same listing again removes and changes nothing, and gives no report.
    QTest::newRow("the same listing again") << "" << wanted << first << first << 0 << 0
                                            << QStringList{news, planetes, doctor} << QString() << QString();
    // A move within the same evening counts as one removed: the old time is taken out and the new
    // time added.
    QTest::newRow("moved on the same evening")
        << "" << wanted << first
        << WeekListing(withoutPlanetes + QStringList{"ITV1 200711222100 45 Planetes"}) << 1 << 0
        << QStringList{QStringLiteral("2007/11/22  programme ITV1, 21h00-21h45, \"Planetes\"!"), news, doctor}
        << FollowHeading + moved +
               "\t\"Planetes\" on Meridian North: Thu 22 Nov 23:30-00:15, now Thu 22 Nov 21:00-21:45"
        << QString();
    QTest::newRow("moved to another day")
        << "" << wanted << first
        << WeekListing(withoutPlanetes + QStringList{"ITV1 200711242330 45 Planetes"}) << 1 << 0
        << QStringList{news, doctor, QStringLiteral("2007/11/24  programme ITV1, 23h30-00h15, \"Planetes\"!")}
        << FollowHeading + moved +
               "\t\"Planetes\" on Meridian North: Thu 22 Nov 23:30-00:15, now Sat 24 Nov 23:30-00:15"
        << QString();
    // The hour Planetes leaves on ITV1 is a gap the listing still covers.
    QTest::newRow("cancelled") << "" << wanted << first << WeekListing(withoutPlanetes) << 1 << 0
                               << QStringList{news, doctor}
                               << FollowHeading + gone +
                                      "\t\"Planetes\" on Meridian North: Thu 22 Nov 23:30-00:15"
                               << QString();
    // The new title matches no wanted line, so the programme is taken out and counted as removed.
    QTest::newRow("renamed to a title not wanted")
        << "" << wanted << first
        << WeekListing({FirstWeek.at(0), "BBC1 200711231930 60 Doctor Who Confidential", FirstWeek.at(2)})
        << 1 << 0 << QStringList{news, planetes}
        << FollowHeading +
               "Renamed in the listing:\r\n"
               "\t\"Doctor Who\" on BBC 1: Fri 23 Nov 19:30-20:30, now \"Doctor Who Confidential\" "
               "(taken out of the guide)"
        << QString();
    // The new title is still matched by the prefix line, so the programme is counted as changed,
    // not removed.
    QTest::newRow("renamed, still wanted under a prefix title")
        << "" << QByteArray("Line of Duty*\r\n") << WeekListing({"BBC1 200711232100 60 Line of Duty"})
        << WeekListing({"BBC1 200711232100 75 Line of Duty: Finale"}) << 0 << 1
        << QStringList{QStringLiteral("2007/11/23  programme BBC1, 21h00-22h15, \"Line of Duty: Finale\"")}
        << FollowHeading +
               "Renamed in the listing:\r\n"
               "\t\"Line of Duty\" on BBC 1: Fri 23 Nov 21:00-22:00, now \"Line of Duty: Finale\" "
               "(in the guide under its new title)"
        << QString();
    // Emmerdale in half an hour is stored "Emmerd…": the record still knows it as the listing's.
    const QByteArray emmerdale = WeekListing({"BBC1 200711222030 30 Emmerdale"});
    const QString shortEmmerdale = QStringLiteral("\"Emmerd\u2026\" on BBC 1: Thu 22 Nov 20:30-21:00");
    // A programme stored shortened is still followed: cancelled and moved count as removed, and
    // lengthened counts as changed. At an hour long, the name fits without shortening.
    QTest::newRow("shortened name cancelled")
        << "" << QByteArray("Emmerdale\r\n") << emmerdale << WeekListing({}) << 1 << 0 << QStringList{}
        << FollowHeading + gone + "\t" + shortEmmerdale << QString();
    QTest::newRow("shortened name lengthened")
        << "" << QByteArray("Emmerdale\r\n") << emmerdale << WeekListing({"BBC1 200711222030 60 Emmerdale"})
        << 0 << 1 << QStringList{QStringLiteral("2007/11/22  programme BBC1, 20h30-21h30, \"Emmerdale\"")}
        << FollowHeading + changed + "\t" + shortEmmerdale + ", now Thu 22 Nov 20:30-21:30, as \"Emmerdale\""
        << QString();
    QTest::newRow("shortened name moved")
        << "" << QByteArray("Emmerdale\r\n") << emmerdale << WeekListing({"BBC1 200711222100 30 Emmerdale"})
        << 1 << 0 << QStringList{QStringLiteral("2007/11/22  programme BBC1, 21h00-21h30, \"Emmerd\u2026\"")}
        << FollowHeading + moved + "\t" + shortEmmerdale + ", now Thu 22 Nov 21:00-21:30" << QString();
    QTest::newRow("end changed")
        << "" << QByteArray("Match\r\n") << WeekListing({"BBC1 200711222000 90 Match"})
        << WeekListing({"BBC1 200711222000 180 Match"}) << 0 << 1
        << QStringList{QStringLiteral("2007/11/22  programme BBC1, 20h00-23h00, \"Match\"")}
        << FollowHeading + changed +
               "\t\"Match\" on BBC 1: Thu 22 Nov 20:00-21:30, now Thu 22 Nov 20:00-23:00"
        << QString();
    // Making the wanted line important changes the programme's importance. That is one change, and
    // its table line gains a !.
    QTest::newRow("importance changed")
        << "important" << wanted << first << first << 0 << 1
        << QStringList{news, planetes, doctor + QLatin1Char('!')}
        << FollowHeading + changed + "\t\"Doctor Who\" on BBC 1: Fri 23 Nov 19:30-20:30, now important"
        << QString();
    // Neighbours every evening, stored "Neighb…": Thursday's is cancelled, and the episodes on either
    // side are other episodes, already in the guide.
    const QStringList neighbours{"BBC1 200711211930 30 Neighbours", "BBC1 200711221930 30 Neighbours",
                                 "BBC1 200711231930 30 Neighbours"};
    const QString neighb = QStringLiteral("programme BBC1, 19h30-20h00, \"Neighb\u2026\"");
    // Only the middle evening's episode is taken out. The other two evenings keep their identical
    // lines.
    QTest::newRow("a daily show's episode cancelled")
        << "" << QByteArray("Neighbours\r\n") << WeekListing(neighbours)
        << WeekListing({neighbours.at(0), neighbours.at(2)}) << 1 << 0
        << QStringList{"2007/11/21  " + neighb, "2007/11/23  " + neighb}
        << FollowHeading + gone + "\t\"Neighb\u2026\" on BBC 1: Thu 22 Nov 19:30-20:00" << QString();
    // A grabber that failed for twenty hours on ITV1: Planetes is not in the listing, and stays.
    QTest::newRow("a long hole") << "" << wanted << first
                                 << WeekListing(withoutPlanetes, 20, {"BBC1", "ITV1"},
                                                {"ITV1 200711220600 200711230200"})
                                 << 0 << 0 << QStringList{news, planetes, doctor} << QString()
                                 << "The listing has nothing for hours on some channels, so nothing there "
                                    "was taken out of the guide:\r\n"
                                    "\tMeridian North: from Thu 22 Nov 05:00 to Fri 23 Nov 02:00";
    // Snooker from 22:00 to 22:15 instead of the hour's filler: the gap until midnight is short enough
    // to be the listing's own.
    QTest::newRow("a short hole") << "" << wanted << first
                                  << WeekListing(withoutPlanetes +
                                                     QStringList{"ITV1 200711222200 15 Snooker"},
                                                 20, {"BBC1", "ITV1"}, {"ITV1 200711222200 200711222300"})
                                  << 1 << 0 << QStringList{news, doctor}
                                  << FollowHeading + gone +
                                         "\t\"Planetes\" on Meridian North: Thu 22 Nov 23:30-00:15"
                                  << QString();
    // The clocks went back on 28 October 2007 at 01:00 UTC: Airing Break runs from 02:20 to 04:00 GMT,
    // after ITV1's last programme in the second listing (02:00 to 03:00).
    const QDateTime october(QDate(2007, 10, 25), QTime(0, 0), QTimeZone::utc());
    // After the change, 02:20 UTC is 02:20 GMT. Because it is stored after midnight, the programme
    // belongs to the evening before.
    const QString airingBreak = QStringLiteral("2007/10/27  programme ITV1, 02h20-04h00, \"Airing Break\"");
    // The second listing's fillers end with the last one at 02:00 UTC. The programme lies after
    // it, so it is not taken as cancelled, and nothing is removed or changed.
    QTest::newRow("clocks go back, after the channel's last programme")
        << "" << QByteArray("Airing Break\r\n")
        << FilledListing({"ITV1 200710280220 100 Airing Break"}, october, october.addDays(5))
        << FilledListing({}, october, QDateTime(QDate(2007, 10, 28), QTime(3, 0), QTimeZone::utc())) << 0 << 0
        << QStringList{airingBreak} << QString() << QString();
    // The clocks went forward on 25 March 2007 at 01:00 UTC: Night Film runs from 02:30 to 03:30 BST,
    // before ITV1's first programme in the second listing (03:00 BST).
    const QDateTime march(QDate(2007, 3, 22), QTime(0, 0), QTimeZone::utc());
    // The second listing starts at 02:00 UTC, which is 03:00 BST. The programme at 01:30 UTC
    // (02:30 BST) lies before that and is kept.
    QTest::newRow("clocks go forward, before the channel's first programme")
        << "" << QByteArray("Night Film\r\n")
        << FilledListing({"ITV1 200703250130 60 Night Film"}, march, march.addDays(5))
        << FilledListing({}, QDateTime(QDate(2007, 3, 25), QTime(2, 0), QTimeZone::utc()), march.addDays(5))
        << 0 << 0 << QStringList{QStringLiteral("2007/03/24  programme ITV1, 02h30-03h30, \"Night Film\"")}
        << QString() << QString();
    // A programme typed into progs.txt, which the record never named, is kept and reported, never
    // taken out.
    QTest::newRow("typed by hand")
        << "typed" << wanted << first << first << 0 << 0
        << QStringList{QStringLiteral("2007/11/21  programme BBC1, 22h00-22h45, \"News at Ten\""), news,
                       planetes, doctor}
        << FollowHeading + KeptHeading + "\t\"News at Ten\" on BBC 1: Wed 21 Nov 22:00-22:45" << QString();
    // A typed programme whose name is already shortened is kept and reported in the same way.
    QTest::newRow("typed by hand, shortened")
        << "typed shortened" << QByteArray("Fair City\r\n") << WeekListing({}) << WeekListing({}) << 0 << 0
        << QStringList{QStringLiteral("2007/11/21  programme BBC1, 20h00-20h30, \"Fair C\u2026\"")}
        << FollowHeading + KeptHeading + "\t\"Fair C\u2026\" on BBC 1: Wed 21 Nov 20:00-20:30" << QString();
    // A programme whose end the user changed after the import is no longer followed. Its showing
    // is gone from the listing, yet it stays and is reported as typed.
    QTest::newRow("edited after the import")
        << "edited" << wanted << first << WeekListing(withoutPlanetes) << 0 << 0
        << QStringList{news, QStringLiteral("2007/11/22  programme ITV1, 23h30-00h30, \"Planetes\"!"), doctor}
        << FollowHeading + KeptHeading + "\t\"Planetes\" on Meridian North: Thu 22 Nov 23:30-00:30"
        << QString();
    // A listing without the second channel says nothing about that channel's programmes, so they
    // stay.
    QTest::newRow("channel not in this listing")
        << "" << wanted << first << WeekListing(withoutPlanetes, 20, {"BBC1"}) << 0 << 0
        << QStringList{news, planetes, doctor} << QString() << QString();
    // A listing that begins a day later does not cover the first evenings, so their programmes
    // stay.
    QTest::newRow("time outside its coverage")
        << "" << wanted << first << WeekListing({FirstWeek.at(1)}, 23) << 0 << 0
        << QStringList{news, planetes, doctor} << QString() << QString();
    // A damaged record takes nothing out, so the showing missing from the listing stays.
    QTest::newRow("damaged record") << "damaged" << wanted << first << WeekListing(withoutPlanetes) << 0 << 0
                                    << QStringList{news, planetes, doctor} << QString() << QString();
    // A run killed after its record named what it would add, before progs.txt was saved: the record's
    // line without its programme is dropped, and the programme is added.
    QTest::newRow("killed between the writes")
        << "killed" << wanted << first
        << WeekListing(FirstWeek + QStringList{"BBC1 200711242200 45 News at Ten"}) << 0 << 0
        << QStringList{news, planetes, doctor,
                       QStringLiteral("2007/11/24  programme BBC1, 22h00-22h45, \"News at Ten\"")}
        << QString() << QString();
    // The same programme from a record of the version before the listing was noted: followed by its
    // evening, start, channel and name.
    QTest::newRow("record of version 1")
        << "version 1" << wanted << first << WeekListing(withoutPlanetes) << 1 << 0
        << QStringList{news, doctor}
        << FollowHeading + gone + "\t\"Planetes\" on Meridian North: Thu 22 Nov 23:30-00:15" << QString();
}

void TestXmltvImport::followsTheListing()
{
    QFETCH(QString, userChange);
    QFETCH(QByteArray, wanted);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(int, removed);
    QFETCH(int, changed);
    QFETCH(QStringList, table);
    QFETCH(QString, report);
    QFETCH(QString, holes);

    GuideFixture f;
    QByteArray typed;
    // These two rows put a typed programme into progs.txt before the first import.
    if (userChange == "typed")
        typed = "DATE 2007/11/21\r\n{\r\n  programme BBC1, 22h00-22h45, \"News at Ten\"\r\n}\r\n";
    if (userChange == "typed shortened")
        typed = "DATE 2007/11/21\r\n{\r\n  programme BBC1, 20h00-20h30, \"Fair C\x85\"\r\n}\r\n";
    LoadSmallCase(f, wanted, first, typed);
    QVERIFY(Import(f).done);
    if (userChange == "edited") {
        // The user's edit: 15 minutes more at the end of each programme with that name, then a
        // save.
        for (ProgrammeRecord& programme : Programmes) {
            if (programme.Name == QLatin1String("Planetes"))
                programme.End += 15;
        }
        QVERIFY(SaveProgrammes());
    }
    QByteArray record = f.ReadFile(QStringLiteral("imported.txt"));
    // Lowering the closing count makes the record fail its own end check.
    if (userChange == "damaged")
        record.replace("end: 3 programmes", "end: 2 programmes");
    if (userChange == "important")
        f.WriteFile(QStringLiteral("wanted.txt"), "Planetes!\r\nNews at Ten\r\nDoctor Who!\r\n");
    const QByteArray killedRunAdds = "2007/11/24  programme BBC1, 22h00-22h45, \"Doctor Who\"\r\n";
    // Inserts a noted line before the end line and raises the count to match, leaving the record a
    // killed run would leave.
    if (userChange == "killed")
        record.replace("end: 3 programmes", killedRunAdds + "end: 4 programmes");
    if (userChange == "version 1") {
        QStringList lines = Lines(record);
        lines[0] = QStringLiteral("Duskplan imported programmes, version 1");
        // left(-1) returns the whole string, so a line without a tab, such as the header or the
        // end line, is kept whole.
        for (QString& line : lines)
            line = line.left(line.indexOf(QLatin1Char('\t')));
        record = lines.join(QStringLiteral("\r\n")).toLatin1();
    }
    // A record is written back only when one exists.
    if (!record.isEmpty())
        f.WriteFile(QStringLiteral("imported.txt"), record);
    // Kept to show that a run which changes nothing leaves progs.txt byte for byte.
    const QByteArray programmesBefore = f.ReadFile(QStringLiteral("progs.txt"));
    f.WriteFile(QStringLiteral("listing.xml"), second);
    f.services.messages.clear();

    const XmltvImportResult result = Import(f);
    QVERIFY(result.done);
    QCOMPARE(result.removed, removed);
    QCOMPARE(result.changed, changed);
    QCOMPARE(TableLines(), table);
    const QStringList texts = f.services.Texts();
    // Each report is the single message that starts with its heading. Rows with an empty text
    // expect no such message.
    QCOMPARE(texts.filter(QRegularExpression(QStringLiteral("^The listing no longer has"))),
             report.isEmpty() ? QStringList() : QStringList{report});
    QCOMPARE(texts.filter(QRegularExpression(QStringLiteral("^The listing has nothing"))),
             holes.isEmpty() ? QStringList() : QStringList{holes});
    // The summary always has a removed count. A changed count appears only when something changed.
    QVERIFY(texts.last().contains(QStringLiteral("\r\nremoved: %1\r\n").arg(removed)));
    QCOMPARE(texts.last().contains(QStringLiteral("\r\nchanged: %1\r\n").arg(changed)), changed > 0);
    if (userChange == "damaged") {
        QCOMPARE(texts.filter(QStringLiteral("The record of imported programmes")),
                 QStringList{
                     QStringLiteral(
                         "The record of imported programmes \"%1\" cannot be read: it does not end with "
                         "the line \"end: 3 programmes\": it has been cut short or changed.\r\n\r\nThis "
                         "import takes nothing out of the guide; it adds what it should. It has been "
                         "kept as \"%1.bak\", and a new record begins with the programmes this import adds.")
                         .arg(f.Path(QStringLiteral("imported.txt")))});
        QCOMPARE(f.ReadFile(QStringLiteral("imported.txt.bak")), record);
    }
    // A run that changes nothing writes nothing, the record included; the record forgets a programme
    // the user changed, and a line whose programme is not in the guide.
    const QByteArray recordAfter = f.ReadFile(QStringLiteral("imported.txt"));
    // Only a row with no user change, nothing removed and nothing changed is expected to write
    // nothing at all.
    if (removed == 0 && changed == 0 && userChange.isEmpty()) {
        QCOMPARE(f.ReadFile(QStringLiteral("progs.txt")), programmesBefore);
        QCOMPARE(recordAfter, record);
    }
    // The killed run's noted line names no programme in the guide, so it is gone from the record
    // in every row.
    QVERIFY(!recordAfter.contains(killedRunAdds));
    // Every imported programme of the guide is in the record, with where the listing has it.
    const FoundRecord<ImportedRecord> found = ReadImportedRecord();
    QCOMPARE(found.problem, QString());
    const ImportedRecord noted = found.record.value_or(ImportedRecord{});
    for (const QString& line : noted.lines)
        QVERIFY2(noted.listing.contains(line), qPrintable(line));
    // Typed, edited and damaged rows hold programmes the record does not name, so only the other
    // rows require every table line to be in it.
    if (!userChange.startsWith(QLatin1String("typed")) && userChange != "edited" && userChange != "damaged") {
        for (const QString& line : table)
            QVERIFY2(noted.lines.contains(line), qPrintable(line));
    }
    // What the files hold is what the table holds, and the next run agrees with it and writes nothing.
    f.StartAgain();
    LoadChannels();
    LoadProgrammes();
    QCOMPARE(TableLines(), table);
    f.services.messages.clear();
    const QByteArray programmesAfter = f.ReadFile(QStringLiteral("progs.txt"));
    // A further import of the same listing must agree: nothing removed or changed, and both files
    // unchanged.
    const XmltvImportResult again = Import(f);
    QCOMPARE(again.removed, 0);
    QCOMPARE(again.changed, 0);
    QCOMPARE(TableLines(), table);
    QCOMPARE(f.ReadFile(QStringLiteral("progs.txt")), programmesAfter);
    QCOMPARE(f.ReadFile(QStringLiteral("imported.txt")), recordAfter);
}

void TestXmltvImport::followingWithKeepAllTakesNothingOut()
{
    GuideFixture f;
    LoadSmallCase(f, "Planetes!\r\n", WeekListing(FirstWeek));
    QVERIFY(Import(f).done);
    f.WriteFile(QStringLiteral("listing.xml"), WeekListing({}));
    // A dry run says what would go, and writes nothing.
    const QByteArray programmes = f.ReadFile(QStringLiteral("progs.txt"));
    const QByteArray record = f.ReadFile(QStringLiteral("imported.txt"));
    f.services.messages.clear();
    // A dry run on the request; keepAll is set on the same request further down.
    XmltvImportRequest request{f.Path(QStringLiteral("listing.xml")), {}, true, false, false};
    // The dry run counts the one removal it would make and reports it in the conditional wording.
    QCOMPARE(ImportXmltv(request).removed, 1);
    QCOMPARE(f.services.Texts().first(), FollowHeading +
                                             "No longer in the listing (would be taken out of the guide):\r\n"
                                             "\t\"Planetes\" on Meridian North: Thu 22 Nov 23:30-00:15");
    QVERIFY(f.services.Texts().last().contains(QStringLiteral("\r\nto be removed: 1\r\n")));
    // The table keeps its one programme after the dry run.
    QCOMPARE(ProgrammeCount(), 1);
    request.dryRun = false;
    request.keepAll = true;
    f.services.messages.clear();
    // With keepAll, the programme missing from the listing is not taken out, no report is given,
    // and neither file is rewritten.
    QCOMPARE(ImportXmltv(request).removed, 0);
    QCOMPARE(ProgrammeCount(), 1);
    QVERIFY(f.services.Texts().filter(QStringLiteral("no longer has")).isEmpty());
    QCOMPARE(f.ReadFile(QStringLiteral("progs.txt")), programmes);
    QCOMPARE(f.ReadFile(QStringLiteral("imported.txt")), record);
}

// A save that fails changes nothing on disk, and the report says so and words each change as what
// would have been done.
void TestXmltvImport::followingThatCouldNotBeSavedSaysWhatWouldHaveBeenDone()
{
    GuideFixture f;
    LoadSmallCase(f, "Planetes!\r\nNews at Ten\r\nDoctor Who\r\n", WeekListing(FirstWeek));
    QVERIFY(Import(f).done);
    // The second listing lengthens one programme, moves one to another day and drops one.
    f.WriteFile(QStringLiteral("listing.xml"),
                WeekListing({"BBC1 200711222200 60 News at Ten", "ITV1 200711242330 45 Planetes"}));
    const QByteArray programmes = f.ReadFile(QStringLiteral("progs.txt"));
    const QByteArray record = f.ReadFile(QStringLiteral("imported.txt"));
    f.services.messages.clear();
    XmltvImportResult result;
    {
        FileSizeLimit full(100);
        result = Import(f);
    }
    QVERIFY(!result.done);
    QCOMPARE(f.ReadFile(QStringLiteral("progs.txt")), programmes);
    QCOMPARE(f.ReadFile(QStringLiteral("imported.txt")), record);
    // The report is worded as what would have been done: changed first, then moved, then gone.
    QCOMPARE(
        f.services.Texts().filter(QRegularExpression(QStringLiteral("^The listing no longer has"))),
        QStringList{QStringLiteral(
            "The listing no longer has some programmes of your guide as they are; progs.txt could not be "
            "written, so none of this was done:\r\n"
            "Changed in the listing (the guide would follow it):\r\n"
            "\t\"News at Ten\" on BBC 1: Thu 22 Nov 22:00-22:45, now Thu 22 Nov 22:00-23:00\r\n"
            "Moved (the old time would be taken out of the guide):\r\n"
            "\t\"Planetes\" on Meridian North: Thu 22 Nov 23:30-00:15, now Sat 24 Nov 23:30-00:15\r\n"
            "No longer in the listing (would be taken out of the guide):\r\n"
            "\t\"Doctor Who\" on BBC 1: Fri 23 Nov 19:30-20:30")});
    const QString summary = f.services.Texts().last();
    // Each count is 0, with the number not saved beside it. One added and two removed (the move's
    // old time and the cancelled one) come from the move and the cancellation, and one changed
    // from the lengthening.
    for (const char* count : {"\r\nadded: 0 (1 not saved, as progs.txt could not be written)\r\n",
                              "\r\nremoved: 0 (2 not saved, as progs.txt could not be written)\r\n",
                              "\r\nchanged: 0 (1 not saved, as progs.txt could not be written)\r\n"})
        QVERIFY2(summary.contains(QLatin1String(count)), qPrintable(summary));
}

namespace {
// A second week that adds a programme, moves one, changes one's end and cancels one of the first.
const QStringList SecondWeek{QStringLiteral("BBC1 200711222200 60 News at Ten"),
                             QStringLiteral("ITV1 200711242330 45 Planetes"),
                             QStringLiteral("BBC1 200711252200 45 News at Ten")};
// The table after following SecondWeek from FirstWeek: one end extended, one programme moved to
// another day, one showing added and one cancelled.
const QStringList AfterSecondWeek{QStringLiteral("2007/11/22  programme BBC1, 22h00-23h00, \"News at Ten\""),
                                  QStringLiteral("2007/11/24  programme ITV1, 23h30-00h15, \"Planetes\"!"),
                                  QStringLiteral("2007/11/25  programme BBC1, 22h00-22h45, \"News at Ten\"")};

// The folder after an import of FirstWeek, with SecondWeek to import next.
void LoadSecondWeek(GuideFixture& f)
{
    LoadSmallCase(f, "Planetes!\r\nNews at Ten\r\nDoctor Who\r\n", WeekListing(FirstWeek));
    QVERIFY(Import(f).done);
    f.WriteFile(QStringLiteral("listing.xml"), WeekListing(SecondWeek));
    f.services.messages.clear();
}
} // namespace

// An import killed at any call on the folder's files, or whose call fails there, leaves progs.txt and
// imported.txt whole, and every programme of progs.txt that an import added in the record: the next
// import still follows them, and ends where an import that was never stopped ends.
void TestXmltvImport::everyCallAnImportMakesLeavesItsProgrammesInTheRecord_data()
{
    QTest::addColumn<int>("call");
    QTest::addColumn<bool>("killed");
    GuideFixture f;
    LoadSecondWeek(f);
    // Records every file call made under the folder's canonical path during one uninterrupted
    // import. Each call then gets its own rows.
    WatchCalls(QFileInfo(f.folder.path()).canonicalFilePath());
    const bool done = Import(f).done;
    const QStringList calls = CallsMade();
    StopWatchingCalls();
    // qFatal stops the whole run when the reference import does not reach AfterSecondWeek or makes
    // fewer than 10 calls, because rows built from it would not test those calls.
    if (!done || TableLines() != AfterSecondWeek || calls.size() < 10)
        qFatal("the import of the second week went wrong: %s", qPrintable(calls.join(", ")));
    for (int i = 0; i < calls.size(); ++i) {
        const QString name = calls.at(i).section(QLatin1Char('/'), -1);
        const QString function = calls.at(i).section(QLatin1Char(' '), 0, 0);
        // Two rows per call: in one the process exits at that call, in the other the call fails
        // with EIO.
        QTest::addRow("killed at %d: %s %s", i, qPrintable(function), qPrintable(name)) << i << true;
        QTest::addRow("failing at %d: %s %s", i, qPrintable(function), qPrintable(name)) << i << false;
    }
}

void TestXmltvImport::everyCallAnImportMakesLeavesItsProgrammesInTheRecord()
{
    QFETCH(int, call);
    QFETCH(bool, killed);
    GuideFixture f;
    LoadSecondWeek(f);
    // The canonical path is the one the calls are matched against, as in the data function.
    const QString folder = QFileInfo(f.folder.path()).canonicalFilePath();
    bool recordNotWritten = false;
    if (killed) {
        // The kill happens in a forked child, so exiting at the chosen call ends only the child,
        // and the test process waits for it.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            WatchCalls(folder);
            ExitAtCall(call);
            Import(f);
            // _exit skips exit handlers and destructors, so the child's copy of the test objects
            // does no cleanup.
            _exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        // The child must end through an exit, not a signal.
        QVERIFY(WIFEXITED(status));
    } else {
        WatchCalls(folder);
        FailCall(call, EIO);
        Import(f);
        StopWatchingCalls();
        // A record that could not be read, or written, is told: it begins again with this run's.
        recordNotWritten =
            !f.services.Texts()
                 .filter(QRegularExpression(QStringLiteral("could not note them|The record of imported "
                                                           "programmes .* cannot be read")))
                 .isEmpty();
    }
    // Both files whole, as start-up reads them.
    f.StartAgain();
    f.services.messages.clear();
    LoadChannels();
    LoadProgrammes();
    // Both files load without a message, so neither was left half written.
    QCOMPARE(f.services.Texts(), QStringList{});
    const FoundRecord<ImportedRecord> found = ReadImportedRecord();
    QCOMPARE(found.problem, QString());
    QVERIFY(found.record);
    // Unless that was told, the record names every programme, as they all came from a listing.
    if (!recordNotWritten) {
        for (const QString& line : TableLines())
            QVERIFY2(found.record->lines.contains(line), qPrintable(line));
    }
    // The next import finishes the work, with nothing doubled and nothing left behind.
    QVERIFY(Import(f).done);
    // When the loss of the record was reported, the next import cannot follow what it forgot, so
    // the table is compared only otherwise.
    if (!recordNotWritten)
        QCOMPARE(TableLines(), AfterSecondWeek);
}

// Planetes moves away from 22:00 on Thursday, where a new Alien starts: with the old Planetes taken out
// first, Alien overlaps nothing and is added there, rather than giving way to its Saturday airing.
void TestXmltvImport::resolvingOverlapsSeesTheTimeTakenOut()
{
    GuideFixture f;
    LoadSmallCase(f, "Planetes!\r\nAlien\r\n", WeekListing({"ITV1 200711222200 60 Planetes"}));
    QVERIFY(Import(f).done);
    f.WriteFile(QStringLiteral("listing.xml"),
                WeekListing({"ITV1 200711232200 60 Planetes", "BBC1 200711222200 60 Alien",
                             "BBC1 200711242100 60 Alien"}));
    const XmltvImportResult result =
        ImportXmltv({f.Path(QStringLiteral("listing.xml")), {}, false, true, false});
    // One removal: the old time of the moved programme.
    QCOMPARE(result.removed, 1);
    QCOMPARE(TableLines(),
             (QStringList{QStringLiteral("2007/11/22  programme BBC1, 22h00-23h00, \"Alien\""),
                          QStringLiteral("2007/11/23  programme ITV1, 22h00-23h00, \"Planetes\"!"),
                          QStringLiteral("2007/11/24  programme BBC1, 21h00-22h00, \"Alien\"")}));
}

// A household that does not receive a listing's channel says so once in wanted.txt, and a weekly job
// stops telling it about that channel's programmes; a skip line that cannot be read is named.
void TestXmltvImport::skippedChannelsAreLeftOutWithoutAWord()
{
    GuideFixture f;
    LoadCase(f);
    // Adds a skip line whose listing id is in another letter case, and one with an extra word
    // after the id.
    f.WriteFile(QStringLiteral("wanted.txt"),
                GuideFixture::CaseFile(Case, "wanted.txt") +
                    "skip DAVE.example.uk\r\nskip \"bbc1.example.uk\" BBC1\r\n");
    const XmltvImportResult result = Import(f);
    QVERIFY(result.done);
    QCOMPARE(AddedText(result), AddedLines);
    const QStringList texts = f.services.Texts();
    QCOMPARE(texts.filter(QStringLiteral("not in your channel list")), QStringList{});
    // The skip line that cannot be read is the first message, named by its line.
    QCOMPARE(texts.first(),
             QStringLiteral("Line 12 of wanted.txt is left out (write \"skip\" and the listing's "
                            "channel id, in double quotes when it holds blanks):\r\n\t"
                            "skip \"bbc1.example.uk\" BBC1"));
    // With the channel skipped, unmapped is 0 and the summary gains a skipped count of 1 before
    // the hint.
    QVERIFY2(texts.last().endsWith(QStringLiteral("\r\non unmapped channels: 0\r\non skipped channels: 1") +
                                   VerboseHint),
             qPrintable(texts.last()));
}

void TestXmltvImport::recordPlaceHoldingNoRecordIsNeitherCopiedNorWritten_data()
{
    QTest::addColumn<QByteArray>("target"); // what the link in imported.txt leads to
    QTest::addColumn<bool>("othersLink");   // the link belongs to another user
    QTest::addColumn<QString>("problem");   // %1 the link, %2 its target
    // Both of the user's own links lead to files whose first line is not the record's. Each is
    // refused on that line, however large the file.
    QTest::newRow("the user's own link to a system file")
        << QByteArray("root:x:0:0:root:/root:/bin/bash\n") << false << "its first line does not name it";
    QTest::newRow("the user's own link to a large file that is no record")
        << QByteArray(8 * 1024 * 1024, 'x') << false << "its first line does not name it";
    // Even a record: through another user's link it is not read, let alone copied where that user can
    // read it.
    QTest::newRow("another user's link to a record")
        << QByteArray("Duskplan imported programmes, version 2\r\nend: 0 programmes\r\n") << true
        << "\"%1\" is a link that belongs to another user (number 4321) and leads to \"%2\": Duskplan reads, "
           "copies and writes through no link but one of its user's own";
}

void TestXmltvImport::recordPlaceHoldingNoRecordIsNeitherCopiedNorWritten()
{
    QFETCH(QByteArray, target);
    QFETCH(bool, othersLink);
    QFETCH(QString, problem);
    // Giving a file to another uid needs root, so the row is skipped otherwise.
    if (othersLink && geteuid() != 0)
        QSKIP("only root can make a link that belongs to another user");
    GuideFixture f;
    LoadSmallCase(f, "Planetes!\r\n", WeekListing(FirstWeek));
    QTemporaryDir elsewhere;
    const QString targetPath = elsewhere.filePath("target");
    QFile file(targetPath);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(target) == target.size());
    file.close();
    const QString link = f.Path(QStringLiteral("imported.txt"));
    // imported.txt becomes a symbolic link to a file outside the test folder.
    QVERIFY(QFile::link(targetPath, link));
    if (othersLink) {
        // The target becomes readable by its owner only, and then both it and the link are given
        // to uid 4321.
        QVERIFY(QFile::setPermissions(targetPath, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(chown(QFile::encodeName(targetPath).constData(), 4321, 4321), 0);
        QCOMPARE(lchown(QFile::encodeName(link).constData(), 4321, 4321), 0);
    }

    // The import still adds the wanted showings; only the record is passed over.
    QVERIFY(Import(f).done);
    QVERIFY(TableLines().size() > 0);
    const QString told =
        QStringLiteral(
            "The record of imported programmes \"%1\" cannot be read: %2.\r\n\r\nThis import takes "
            "nothing out of the guide; it adds what it should. As that file cannot be read or does not "
            "begin like a record, it is neither copied nor written over, and this import notes nothing "
            "in it: move it away to let a new record begin.")
            .arg(link, problem.contains("%1") ? problem.arg(link, targetPath) : problem);
    QCOMPARE(f.services.Texts().filter("The record of imported programmes"), QStringList{told});
    // The link stays a link and its target keeps its bytes. The folder has no other imported*
    // entry, so no copy was made.
    QVERIFY(QFileInfo(link).isSymLink());
    QFile after(targetPath);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QVERIFY(after.readAll() == target);
    QCOMPARE(QDir(f.folder.path()).entryList({"imported*"}, QDir::AllEntries | QDir::System),
             QStringList{"imported.txt"});
}

// A record that begins as one but has grown past any guide (appended to by mistake) is judged by its
// size, not read: it is kept as a copy like a damaged record, and a new one begins.
void TestXmltvImport::recordPastItsBoundIsCopiedAndBegunAgain()
{
    GuideFixture f;
    LoadSmallCase(f, "Planetes!\r\n", WeekListing(FirstWeek));
    QByteArray record("Duskplan imported programmes, version 2\r\n");
    // Pads the record with x's to MaxRecordSize + 1 bytes, one past the bound, after a valid first
    // line.
    record.append(QByteArray(MaxRecordSize + 1 - record.size(), 'x'));
    f.WriteFile(QStringLiteral("imported.txt"), record);

    QVERIFY(Import(f).done);
    const QString path = f.Path(QStringLiteral("imported.txt"));
    QCOMPARE(
        f.services.Texts().filter("The record of imported programmes"),
        QStringList{QStringLiteral("The record of imported programmes \"%1\" cannot be read: it is 17 MB, "
                                   "more than a record can be (16 MB).\r\n\r\nThis import takes nothing "
                                   "out of the guide; it adds what it should. It has been kept as "
                                   "\"%1.bak\", and a new record begins with the programmes this "
                                   "import adds.")
                        .arg(path)});
    // The copy holds the oversized record unchanged, and the new record reads without a problem
    // and names this import's programmes.
    QVERIFY(f.ReadFile(QStringLiteral("imported.txt.bak")) == record);
    const FoundRecord<ImportedRecord> found = ReadImportedRecord();
    QCOMPARE(found.problem, QString());
    QVERIFY(found.record && !found.record->lines.isEmpty());
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestXmltvImport)
#include "tst_xmltv_import.moc"
