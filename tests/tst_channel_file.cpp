// The channel table and channels.txt: creating, reading, writing and adding.

#include "guide/guide_error.h"
#include "guide/tables.h"
#include "guide_files/channel_file.h"
#include "guide_files/data_file.h"
#include "guide_files/data_saves.h"
#include "support/file_limit.h"
#include "support/scripted_services.h"

#include <QtTest>

namespace {
// "number|ID|Name" for every channel after the placeholder.
QStringList ChannelRows()
{
    QStringList rows;
    // Slot 0 holds the placeholder, so real channels sit in slots 1 to ChannelCount() inclusive.
    // With an empty table the loop does not run and the list is empty.
    for (int slot = 1; slot <= ChannelCount(); ++slot) {
        const ChannelRecord& c = Channels.at(slot);
        // The ID and name go into one arg call, so %2 and %3 are filled in a single pass. A
        // percent sign inside an ID is therefore never read as the name's marker.
        rows << QStringLiteral("%1|%2|%3").arg(c.Number).arg(c.ID, c.Name);
    }
    return rows;
}

// Ten rows, as the default text loads them. Tests that add channels rely on this count: a new
// channel lands in slot 11 and appears from index 10 of ChannelRows().
const QStringList DefaultRows{
    "1|BBC1|BBC 1", "2|BBC2|BBC 2", "3|ITV1|Meridian North", "4|BBC3|BBC THREE", "5|BBC4|BBC FOUR",
    "6|ITV2|ITV2",  "7|ITV3|ITV3",  "8|ITV4|ITV4",           "11|FLM4|FilmFour", "14|ANIM|Anime Central"};
} // namespace

// Each test builds its own GuideFixture. It gives the test a folder for channels.txt and records
// every message box in services.messages, so a test can compare the bytes on disk and the boxes
// shown after calling the channel functions.
class TestChannelFile : public QObject
{
    Q_OBJECT

  private slots:
    // With no channels.txt, LoadChannels writes the default text, loads it and shows exactly one
    // information box with an Ok button.
    void missingFileIsCreatedFromTheDefaultText()
    {
        GuideFixture f;
        LoadChannels();
        QCOMPARE(f.services.messages.size(), 1);
        QCOMPARE(
            f.services.messages.first(),
            (MessageSpec{"No channel definitions were found, therefore a file with a couple of channels has "
                         "been created.\r\n\r\nYou should edit this as suitable for your own receiver...",
                         MessageIcon::Information, MessageButtons::Ok, false, "Duskplan"}));
        const QByteArray written = f.ReadFile("channels.txt");
        QCOMPARE(written.size(), 395);
        QCOMPARE(written, GuideFixture::CaseFile("../../resources", "default_channels.txt"));
        QCOMPARE(ChannelRows(), DefaultRows);
        // The placeholder in slot 0 carries the same text as its ID and its name, and
        // ChannelRows() never counts it.
        QCOMPARE(Channels.at(0).ID, QStringLiteral("{ch??}"));
        QCOMPARE(Channels.at(0).Name, QStringLiteral("{ch??}"));
    }

    // Each row is a file and the table it must load without error or message. The keyword must be
    // upper case and may have blanks around it. A brace at the very start of the next line must
    // follow it; otherwise the reader looks for a later keyword. Reading stops at the closing line
    // or at the end of the file.
    void readerStates_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("rows");
        const QByteArray line1 = "   1 \"BBC1\", \"BBC 1\"";
        QTest::newRow("keyword in lower case") << CrLfLines({"channels", "{", line1, "}"}) << QStringList{};
        QTest::newRow("blank before the brace") << CrLfLines({"CHANNELS", " {", line1, "}"}) << QStringList{};
        QTest::newRow("blanks around the keyword")
            << CrLfLines({"  CHANNELS  ", "{", line1, "}"}) << QStringList{"1|BBC1|BBC 1"};
        QTest::newRow("blank and comment lines skipped")
            << CrLfLines({"CHANNELS", "{", "", "   ", "  ; comment \"x\"", line1, "}"})
            << QStringList{"1|BBC1|BBC 1"};
        QTest::newRow("ID alone") << CrLfLines({"CHANNELS", "{", "   6 \"ITV2\"", "}"})
                                  << QStringList{"6|ITV2|ITV2"};
        QTest::newRow("trailing comment ignored")
            << CrLfLines(
                   {"CHANNELS", "{", "   1 \"BBC1\", \"BBC 1\"  ; region \"South\", but not necessary", "}"})
            << QStringList{"1|BBC1|BBC 1"};
        QTest::newRow("name from a comment after a comma")
            << CrLfLines(
                   {"CHANNELS", "{", "   3 \"ITV1\"           ; region \"Meridian North\", ditto ditto", "}"})
            << QStringList{"3|ITV1|Meridian North"};
        QTest::newRow("nothing after the closing line is read")
            << CrLfLines({"CHANNELS", "{", line1, " } ", "   2 \"BBC2\"", "not a channel"})
            << QStringList{"1|BBC1|BBC 1"};
        QTest::newRow("keyword not followed at once by the brace; a later keyword opens")
            << CrLfLines({"CHANNELS", "", "{", line1, "}", "CHANNELS", "{", "   2 \"BBC2\"", "}"})
            << QStringList{"2|BBC2|BBC2"};
        QTest::newRow("a block without its closing line runs to the end")
            << CrLfLines({"CHANNELS", "{", line1}) << QStringList{"1|BBC1|BBC 1"};
        // Worked numbers: a line with no number gives 0, 2.5 rounds to 2 (half to even), and -1 is
        // kept as it is.
        QTest::newRow("no number gives 0, a fraction rounds half to even")
            << CrLfLines({"CHANNELS", "{", "\"X\"", "2.5 \"Y\"", "-1 \"Z\"", "}"})
            << QStringList{"0|X|X", "2|Y|Y", "-1|Z|Z"};
        QTest::newRow("LF line ends, written by hand")
            << GuideFixture::CaseFile("channels_lf", "channels.txt")
            << QStringList{"1|BBC1|BBC 1", "14|ANIM|Anime Central"};
        QTest::newRow("CR line ends")
            << QByteArray("CHANNELS\r{\r  2 \"BBC2\"\r}\r") << QStringList{"2|BBC2|BBC2"};
        // These bytes are not valid UTF-8, and the expected row shows them read through a
        // single-byte code page instead.
        QTest::newRow("code page text")
            << QByteArray("CHANNELS\r\n{\r\n 9 \"CAF\xc9\", \"Caf\xe9 \x80\"\r\n}\r\n")
            << QStringList{"9|CAF\u00c9|Caf\u00e9 \u20ac"};
        // A file with no keyword at all loads an empty table with no error. Unlike a missing file,
        // it gets no default text.
        QTest::newRow("header alone") << CrLfLines({"; channel data file", ";"}) << QStringList{};
    }
    // Every row must load silently; a message here would mean the reader reported a case that
    // these rows accept.
    void readerStates()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, rows);
        GuideFixture f;
        f.WriteFile("channels.txt", file);
        LoadChannels();
        QCOMPARE(ChannelRows(), rows);
        QCOMPARE(f.services.messages.size(), 0);
    }

    // Each row gives the lines of a file, the expected error number, the 1-based line that failed
    // and a phrase of the reason. A tab before the brace is not a closing line, so that line is
    // read as a channel and fails for want of quotes.
    void unreadableLineStopsTheReading_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("lineNumber");
        QTest::addColumn<QString>("reason");
        const QString idQuotes = QStringLiteral("(the ID needs two double quotes around it)");
        const QString nameQuotes =
            QStringLiteral("(the name after the comma needs two double quotes around it)");
        QTest::newRow("closing line after a tab")
            << QStringList{"CHANNELS", "{", "  1 \"A\"", "\t}", "  2 \"B\""} << 5 << 4 << idQuotes;
        QTest::newRow("one double quote")
            << QStringList{"CHANNELS", "{", "  1 \"A\"", "  2 \"B"} << 5 << 4 << idQuotes;
        QTest::newRow("no double quote") << QStringList{"CHANNELS", "{", "  2 B"} << 5 << 3 << idQuotes;
        QTest::newRow("comma but no quoted name")
            << QStringList{"CHANNELS", "{", "  1 \"A\"", "  2 \"B\", Bee"} << 5 << 4 << nameQuotes;
        QTest::newRow("comma and one quote of the name")
            << QStringList{"CHANNELS", "{", "  2 \"B\", \"Bee"} << 5 << 3 << nameQuotes;
        QTest::newRow("number beyond 16 bits")
            << QStringList{"CHANNELS", "{", "  1 \"A\"", "40000 \"B\""} << 6 << 4
            << QStringLiteral("(the channel number is outside -32768 to 32767)");
        // A keyword on the last line fails even though no channel line was bad, because nothing
        // can follow it.
        QTest::newRow("keyword on the last line")
            << QStringList{"; x", "CHANNELS"} << 62 << 2 << QStringLiteral("(the file ends after CHANNELS)");
    }
    void unreadableLineStopsTheReading()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, number);
        QFETCH(int, lineNumber);
        QFETCH(QString, reason);
        GuideFixture f;
        f.WriteFile("channels.txt", CrLfLines(lines));
        // QFAIL returns from the test, so the checks after the try block run only when
        // LoadChannels threw.
        try {
            LoadChannels();
            QFAIL("the line was read");
        } catch (const GuideError& error) {
            QCOMPARE(error.Number(), number);
            QCOMPARE(error.Source(), QStringLiteral("Duskplan.LoadChannels"));
            QVERIFY2(
                error.Description().startsWith(QStringLiteral("Line %1 of channels.txt").arg(lineNumber)),
                qPrintable(error.Description()));
            QVERIFY2(error.Description().contains(reason), qPrintable(error.Description()));
        }
        // What was read before the line stays; the failed line adds nothing.
        QCOMPARE(ChannelCount(), lines.contains("  1 \"A\"") ? 1 : 0);
        // The flag records that reading stopped early. The next rewrite keeps the original file as
        // a .bak because of it, as fileThatStoppedLoadingIsKeptBeforeItsFirstRewrite shows.
        QVERIFY(ChannelsLoadIncomplete);
    }

    // Loading the default text and saving it must give the stored case file byte for byte,
    // including header, spacing and CRLF line ends.
    void writesTheExampleFileByteForByte()
    {
        GuideFixture f;
        LoadChannels();
        QVERIFY(SaveChannels());
        QCOMPARE(f.ReadFile("channels.txt"), GuideFixture::CaseFile("channels_saved", "channels.txt"));
    }

    // The number is right-aligned in four characters, so 1 gets three spaces and 14 gets two; 1234
    // fills the field and -32768 widens it. The name follows a comma only when it differs from the
    // ID, compared with letter case. Double quotes in the ID or name become single quotes, since
    // the line format cannot carry them.
    void channelLines_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line");
        QTest::newRow("name and ID") << 1 << "BBC1"
                                     << "BBC 1"
                                     << "   1 \"BBC1\", \"BBC 1\"";
        QTest::newRow("name equal to the ID") << 6 << "ITV2"
                                              << "ITV2"
                                              << "   6 \"ITV2\"";
        QTest::newRow("two digits") << 14 << "ANIM"
                                    << "Anime Central"
                                    << "  14 \"ANIM\", \"Anime Central\"";
        QTest::newRow("negative") << -1 << "X"
                                  << "X"
                                  << "  -1 \"X\"";
        QTest::newRow("four digits fill the field") << 1234 << "X"
                                                    << "X"
                                                    << "1234 \"X\"";
        QTest::newRow("five digits widen it") << -32768 << "X"
                                              << "X"
                                              << "-32768 \"X\"";
        // Written once, the name would come back as the ID and the ID would lose its capitals.
        QTest::newRow("name differs from the ID in case alone") << 14 << "ANIM"
                                                                << "Anim"
                                                                << "  14 \"ANIM\", \"Anim\"";
        QTest::newRow("double quote cannot be carried") << 2 << "B\"B"
                                                        << "The \"Two\""
                                                        << "   2 \"B'B\", \"The 'Two'\"";
    }
    void channelLines()
    {
        QFETCH(int, number);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, line);
        // ChannelRecord takes number, name and ID in that order, so the row's name goes before its
        // id here.
        QCOMPARE(ChannelLine(ChannelRecord{qint16(number), name, id}), line);
    }

    // Each record tests a boundary of the line format: both ends of the 16-bit range, commas and a
    // semicolon inside quotes, leading and trailing blanks, characters beyond a single-byte code
    // page, and a name equal to its ID.
    void everyChannelReadsBackAsWritten()
    {
        GuideFixture f;
        // The empty name differs from its ID, so it is written out and must come back empty rather
        // than replaced by the ID.
        const QVector<ChannelRecord> written{
            {1, "BBC 1", "BBC1"},    {-1, "Minus", "MINS"},   {-32768, "Low", "LOWS"},
            {32767, "High", "HIGH"}, {14, "Anim", "ANIM"},    {0, "A, B and C", "ABC"},
            {3, "Comma, ID", "A,B"}, {4, " padded ", " P "},  {5, "Caf\u00e9 \u20ac\u2026", "CAF\u00c9"},
            {6, "", "EMPT"},         {7, "semi;colon", ";X"}, {8, "SAME", "SAME"},
        };
        // The records are appended after slot 0, so written[i] sits in slot i + 1, which the loop
        // below relies on.
        Channels += written;
        QVERIFY(SaveChannels());
        f.StartAgain();
        LoadChannels();
        QCOMPARE(ChannelCount(), written.size());
        for (int i = 0; i < written.size(); ++i) {
            QCOMPARE(Channels.at(i + 1).Number, written.at(i).Number);
            QCOMPARE(Channels.at(i + 1).ID, written.at(i).ID);
            QCOMPARE(Channels.at(i + 1).Name, written.at(i).Name);
        }
        QCOMPARE(f.services.messages.size(), 0);
    }

    // With nothing loaded the table is empty, and saving writes only the six header lines, with no
    // keyword or block. Reading that back gives zero channels and no message, so this file is kept
    // rather than replaced by the default text.
    void emptyTableIsWrittenAsTheHeaderAlone()
    {
        GuideFixture f;
        QVERIFY(SaveChannels());
        QCOMPARE(f.ReadFile("channels.txt"),
                 QByteArray("; channel data file\r\n;\r\n; automatically created by Duskplan v0.06\r\n"
                            "; https://www.quillond.net/software/duskplan/\r\n;\r\n\r\n"));
        LoadChannels();
        QCOMPARE(ChannelCount(), 0);
        QCOMPARE(f.services.messages.size(), 0);
    }

    // AddChannel takes name, ID and number as text, and an empty number gives 0. Channels are
    // appended in the order added, not sorted by number, so 12 follows 14 in both the table and
    // the rewritten file.
    void addChannelAppendsAndRewritesTheFile()
    {
        GuideFixture f;
        LoadChannels();
        QVERIFY(AddChannel("Film Four Extra", "FLM5", "12"));
        QVERIFY(AddChannel("No Number", "NONE", ""));
        QCOMPARE(ChannelRows().mid(10), (QStringList{"12|FLM5|Film Four Extra", "0|NONE|No Number"}));
        const QByteArray file = f.ReadFile("channels.txt");
        QVERIFY(file.endsWith("  14 \"ANIM\", \"Anime Central\"\r\n  12 \"FLM5\", \"Film Four Extra\"\r\n"
                              "   0 \"NONE\", \"No Number\"\r\n}\r\n"));
        // Every rewrite starts with the header's first line.
        QVERIFY(file.startsWith("; channel data file\r\n"));
    }

    void failedSaveKeepsTheOldFileAndSaysWhy()
    {
        GuideFixture f;
        LoadChannels();
        const QByteArray before = f.ReadFile("channels.txt");
        // The missing file made LoadChannels write the default text and show its information box.
        // Clearing the list leaves only the save warning to count.
        f.services.messages.clear();
        {
            // The limit holds only inside this scope, so the write fails but the reads after it do
            // not.
            FileSizeLimit limit(64);
            QVERIFY(!AddChannel("Film Four Extra", "FLM5", "12"));
        }
        // A failed write must leave channels.txt byte for byte as it was.
        QCOMPARE(f.ReadFile("channels.txt"), before);
        QCOMPARE(ChannelCount(), 11); // the table keeps the change
        QCOMPARE(f.services.messages.size(), 1);
        const MessageSpec& box = f.services.messages.first();
        QCOMPARE(box.icon, MessageIcon::Warning);
        QVERIFY2(
            box.text.startsWith(
                QStringLiteral("Duskplan could not save the file \"%1\":\r\n").arg(f.Path("channels.txt"))),
            qPrintable(box.text));
        QVERIFY(box.text.endsWith(
            "The file still holds what it held before. Your change is kept while Duskplan runs, and "
            "Duskplan tries again to save it at your next change."));
        QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files),
                 QStringList{"channels.txt"}); // no temporary left
    }

    void fileThatStoppedLoadingIsKeptBeforeItsFirstRewrite()
    {
        GuideFixture f;
        const QByteArray original =
            CrLfLines({"CHANNELS", "{", "  1 \"BBC1\"", "  2 \"BROKEN", "  3 \"ITV1\"", "}"});
        f.WriteFile("channels.txt", original);
        QVERIFY_THROWS_EXCEPTION(GuideError, LoadChannels());
        QVERIFY(AddChannel("Four", "CH4", "4"));
        QCOMPARE(f.ReadFile("channels.txt.bak"), original);
        QCOMPARE(f.services.messages.size(), 1);
        QCOMPARE(f.services.messages.first().icon, MessageIcon::Warning);
        QCOMPARE(f.services.messages.first().text,
                 QStringLiteral(
                     "The file \"%1\" could not be read completely when Duskplan started, so what came "
                     "after the line that could not be read is not in Duskplan's lists and will not be in "
                     "the rewritten file.\r\n\r\nThe original file has been kept as \"%1.bak\".")
                     .arg(f.Path("channels.txt")));
        // Only the first rewrite keeps a copy: the next one must not replace it with the shortened file.
        QVERIFY(AddChannel("Five", "CH5", "5"));
        QCOMPARE(f.ReadFile("channels.txt.bak"), original);
        QCOMPARE(f.services.messages.size(), 1);
    }

    // Each row puts the UTF-8 case file behind an optional byte-order mark. The rewrite must keep
    // the mark when present and stay in UTF-8.
    void utf8FileIsRewrittenInUtf8_data()
    {
        QTest::addColumn<QByteArray>("mark");
        QTest::newRow("without a mark") << QByteArray();
        QTest::newRow("with a mark") << QByteArray("\xef\xbb\xbf");
    }
    void utf8FileIsRewrittenInUtf8()
    {
        QFETCH(QByteArray, mark);
        GuideFixture f;
        f.WriteFile("channels.txt", mark + GuideFixture::CaseFile("utf8_channels", "channels.txt"));
        LoadChannels();
        QCOMPARE(ChannelRows(),
                 (QStringList{"1|BBC1|BBC \u00c9\u00e9n", "3|ITV1|T\u00e9l\u00e9 \u0141\u00f3d\u017a",
                              "11|FLM4|Cin\u00e9 \u20ac", "14|ANIM|Anime Central"}));
        // Letters beyond a single-byte code page count as writable here because the file was read
        // as UTF-8.
        QVERIFY(IsWritableInChannelFile(QStringLiteral("\u0141\u00f3d\u017a")));
        QVERIFY(
            AddChannel(QStringLiteral("\u0141\u00f3d\u017a Zwei \u00bd"), QStringLiteral("\u0141DZ2"), "15"));
        QCOMPARE(f.ReadFile("channels.txt"),
                 mark + GuideFixture::CaseFile("utf8_channels", "channels_saved.txt"));
        QCOMPARE(f.services.messages.size(), 0);
        // A file that was read whole keeps no .bak copy at its rewrite.
        QVERIFY(!QFile::exists(f.Path("channels.txt.bak")));
    }

    // The outer loop runs twice, for 0x80 and 0xC0, giving channels 2 and 3 (first / 0x40). Their
    // names hold 64 consecutive high bytes each, 0x80 to 0xBF and 0xC0 to 0xFF. The rewrite must
    // return every byte unchanged, so it writes in the code page the file was read with.
    void codePageFileKeepsEveryByte()
    {
        GuideFixture f;
        QByteArray original("; channel data file\r\n;\r\n; automatically created by Duskplan v0.06\r\n"
                            "; https://www.quillond.net/software/duskplan/\r\n;\r\n\r\nCHANNELS\r\n{\r\n");
        for (int first = 0x80; first < 0x100; first += 0x40) {
            QByteArray name;
            for (int b = first; b < first + 0x40; ++b)
                name += char(b);
            // Three spaces before the one-digit number match the writer's four-character field.
            // The header also matches what SaveChannels writes, so a correct rewrite is identical
            // to this text.
            original += "   " + QByteArray::number(first / 0x40) + " \"CH" +
                        QByteArray::number(first / 0x40) + "\", \"" + name + "\"\r\n";
        }
        original += "}\r\n";
        f.WriteFile("channels.txt", original);
        LoadChannels();
        QCOMPARE(ChannelCount(), 2);
        QVERIFY(SaveChannels());
        QCOMPARE(f.ReadFile("channels.txt"), original);
        QCOMPARE(f.services.messages.size(), 0);
    }

    // Lines the reader passes over (neither blank nor a comment) are lost at a rewrite: the first
    // rewrite keeps the original as a .bak and says so. Files the reader reads whole keep no copy.
    void skippedLinesAreKeptBeforeTheFirstRewrite_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("skippedLine"); // 0: none
        const QByteArray line1 = "   1 \"BBC1\", \"BBC 1\"";
        QTest::newRow("the default text") << DefaultChannelText() << 0;
        QTest::newRow("as the program writes it")
            << GuideFixture::CaseFile("channels_saved", "channels.txt") << 0;
        // Blank lines, lines of blanks or a lone tab, and comment lines are never counted as
        // skipped, inside or outside the block.
        QTest::newRow("comments and blanks around the block")
            << CrLfLines(
                   {"; mine", "", "  ", "\t", "  CHANNELS  ", "{", "; inside", "", line1, "}", "", "; end"})
            << 0;
        QTest::newRow("hand-written LF file") << GuideFixture::CaseFile("channels_lf", "channels.txt") << 0;
        // A byte-order mark before the keyword does not count as a skipped line.
        QTest::newRow("a UTF-8 mark") << "\xef\xbb\xbf" + CrLfLines({"CHANNELS", "{", line1, "}"}) << 0;
        QTest::newRow("a title before the keyword")
            << CrLfLines({"My channels", "CHANNELS", "{", line1, "}"}) << 1;
        QTest::newRow("keyword in lower case") << CrLfLines({"; x", "channels", "{", line1, "}"}) << 2;
        QTest::newRow("blank before the brace") << CrLfLines({"CHANNELS", " {", line1, "}"}) << 1;
        QTest::newRow("a second block after the closing line")
            << CrLfLines({"CHANNELS", "{", line1, "}", "", "CHANNELS", "{", "   2 \"BBC2\"", "}"}) << 6;
        QTest::newRow("a channel after the closing line")
            << CrLfLines({"CHANNELS", "{", line1, "}", "   2 \"BBC2\""}) << 5;
    }
    void skippedLinesAreKeptBeforeTheFirstRewrite()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, skippedLine);
        GuideFixture f;
        f.WriteFile("channels.txt", file);
        LoadChannels();
        QCOMPARE(f.services.messages.size(), 0); // said at the rewrite, when it matters
        // ChannelFile.skippedLine is already set by the load, before any rewrite happens.
        QCOMPARE(ChannelFile.skippedLine, skippedLine);
        QVERIFY(AddChannel("Four", "CH4", "4"));
        QCOMPARE(QFile::exists(f.Path("channels.txt.bak")), skippedLine > 0);
        if (skippedLine == 0) {
            QCOMPARE(f.services.messages.size(), 0);
            return;
        }
        // The copy holds the file as first read, and the warning names the first skipped line.
        QCOMPARE(f.ReadFile("channels.txt.bak"), file);
        QCOMPARE(f.services.messages.size(), 1);
        QCOMPARE(f.services.messages.first().icon, MessageIcon::Warning);
        QCOMPARE(
            f.services.messages.first().text,
            QStringLiteral("The file \"%1\" has lines that Duskplan did not read when it started (the first "
                           "is line %2), so they are not in Duskplan's lists and will not be in the "
                           "rewritten file.\r\n\r\nThe original file has been kept as \"%1.bak\".")
                .arg(f.Path("channels.txt"))
                .arg(skippedLine));
        // A second rewrite leaves the copy and the message count unchanged.
        QVERIFY(AddChannel("Five", "CH5", "5"));
        QCOMPARE(f.ReadFile("channels.txt.bak"), file);
        QCOMPARE(f.services.messages.size(), 1);
    }

    // Lookups go through an index; it must answer as a search of the slots in order would, and follow
    // every change to the table.
    void lookupsIgnoreLetterCaseAndTakeTheFirstSlot_data()
    {
        // byID and byName are the slots expected from ChannelWithID and ChannelWithName, where 0
        // means no match. The test body appends slots 11 to 13: ID ANIM with a capital umlaut
        // name, a capital sigma name, and ID anim in lower case.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("byID");
        QTest::addColumn<int>("byName");
        QTest::newRow("ID in another case") << "bbc1" << 1 << 0;
        QTest::newRow("name in another case") << "anime CENTRAL" << 0 << 10;
        QTest::newRow("name equal to its ID") << "itv2" << 6 << 6;
        // Slots 10, 11 and 13 all match anim when case is ignored, and the lookup returns the
        // lowest, 10.
        QTest::newRow("first of two equal IDs") << "Anim" << 10 << 0;
        QTest::newRow("a later ID in another case, spelled as that one") << "anim" << 10 << 0;
        QTest::newRow("an ID spelled as the table has it") << "ITV2" << 6 << 6;
        QTest::newRow("accented capitals") << "\u00e4rger" << 0 << 11;
        // Case folding maps final sigma and capital sigma to the same letter, so the name in slot
        // 12 matches.
        QTest::newRow("final sigma and capital sigma") << "\u03c2" << 0 << 12;
        QTest::newRow("no such channel") << "BBC" << 0 << 0;
        // Slot 0 is never searched, so its text finds nothing.
        QTest::newRow("the placeholder is not a channel") << "{ch??}" << 0 << 0;
    }
    void lookupsIgnoreLetterCaseAndTakeTheFirstSlot()
    {
        QFETCH(QString, text);
        QFETCH(int, byID);
        QFETCH(int, byName);
        GuideFixture f;
        f.WriteFile("channels.txt", DefaultChannelText());
        LoadChannels();
        // This first lookup builds the index before records are appended straight to Channels,
        // bypassing AddChannel. Later lookups must see those records all the same.
        QCOMPARE(ChannelWithID(QStringLiteral("BBC1")), qint16(1)); // the index exists before the change
        Channels << ChannelRecord{20, "\u00c4RGER", "ANIM"} << ChannelRecord{21, "\u03a3", "SIGM"}
                 << ChannelRecord{22, "Lower", "anim"};
        QCOMPARE(ChannelWithID(text), qint16(byID));
        QCOMPARE(ChannelWithName(text), qint16(byName));
    }

    void addedChannelIsFoundAtOnce()
    {
        GuideFixture f;
        f.WriteFile("channels.txt", DefaultChannelText());
        LoadChannels();
        QCOMPARE(ChannelWithID(QStringLiteral("NEWC")), qint16(0));
        QVERIFY(AddChannel(QStringLiteral("New Channel"), QStringLiteral("NEWC"), QStringLiteral("7")));
        // Ten defaults plus one puts the new channel in slot 11, found by ID and by name in any
        // case.
        QCOMPARE(ChannelWithID(QStringLiteral("newc")), qint16(11));
        QCOMPARE(ChannelWithName(QStringLiteral("new channel")), qint16(11));
        // A fresh table with as many slots is a new table all the same.
        ResetGuideState();
        Channels << ChannelRecord{1, "Other", "OTHR"};
        // The old table held this ID in slot 1, and the new table also has a slot 1. Only an index
        // rebuilt for the new table answers 0.
        QCOMPARE(ChannelWithID(QStringLiteral("BBC1")), qint16(0));
        QCOMPARE(ChannelWithID(QStringLiteral("othr")), qint16(1));
    }

    void fullTableRefusesAnotherChannel()
    {
        GuideFixture f;
        // Slots 0 to MaxTableSlot make the table full. The count then equals MaxTableSlot, which
        // the refusal message gives as 32767.
        Channels.resize(MaxTableSlot + 1);
        QVERIFY(!AddChannel("One Too Many", "MANY", "1"));
        QCOMPARE(ChannelCount(), MaxTableSlot);
        QCOMPARE(f.services.messages.size(), 1);
        QCOMPARE(f.services.messages.first().text,
                 QStringLiteral("The channel list is full: Duskplan can hold at most 32767 channels."));
        // Nothing was loaded and the refusal writes nothing, so no file exists afterwards.
        QVERIFY(!QFile::exists(f.Path("channels.txt")));
    }
};

// The test class is declared in this .cpp file, so its moc output is included at the end. The
// GUI-less main runs the tests under a QCoreApplication.
QTEST_GUILESS_MAIN(TestChannelFile)
#include "tst_channel_file.moc"
