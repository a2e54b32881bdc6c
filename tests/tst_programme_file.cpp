// The programme table and progs.txt: reading with its questions and checks, writing, round trips.

#include "guide/evening_time.h"
#include "guide/guide_error.h"
#include "guide/guide_text.h"
#include "guide/tables.h"
#include "guide_files/channel_file.h"
#include "guide_files/data_file.h"
#include "guide_files/data_saves.h"
#include "guide_files/programme_file.h"
#include "support/file_limit.h"
#include "support/scripted_services.h"

#include <QtTest>

namespace {
// Date serial that Block's header reads as; the two-block row reads the following day as 39410, so
// Nov23 + 1 is the next date.
const int Nov23 = 39409; // 2007/11/23

// "date start end channel name[!]" for every programme.
QStringList ProgrammeRows()
{
    QStringList rows;
    // Slots run from 1 to ProgrammeCount(), because slot 0 of the table is not a programme. For
    // the same reason, other slots empty the table with resize(1).
    for (int slot = 1; slot <= ProgrammeCount(); ++slot) {
        const ProgrammeRecord& p = Programmes.at(slot);
        // Start and End are minutes from the start of the date's day and go past 1440 after
        // midnight, so 23h30-00h15 shows as 1410 1455. Channel is the slot number, 0 when no
        // channel matched. A trailing '!' stands for Important, so one string compares a whole
        // record.
        rows << QStringLiteral("%1 %2 %3 %4 %5%6")
                    .arg(p.Date)
                    .arg(p.Start)
                    .arg(p.End)
                    .arg(p.Channel)
                    .arg(p.Name, p.Important ? QStringLiteral("!") : QString());
    }
    return rows;
}

// Wraps the lines in a single block dated 2007/11/23, so every programme read from it carries the
// date serial Nov23. Each programme line must bring its own leading blanks.
QByteArray Block(const QStringList& programmeLines)
{
    return CrLfLines(QStringList{"DATE 2007/11/23", "{"} + programmeLines + QStringList{"}"});
}

// UTF-8 bytes with CR LF line ends.
QByteArray Utf8Block(const QStringList& programmeLines)
{
    // The empty last item makes join end the closing brace with CR LF as well. toUtf8 gives names
    // beyond Latin-1, such as emoji, their multi-byte UTF-8 form.
    return (QStringList{"DATE 2007/11/23", "{"} + programmeLines + QStringList{"}", ""})
        .join("\r\n")
        .toUtf8();
}

// Any reason other than "early" gives the too-late text. The name goes in through a single arg
// call, so a name holding %1 is inserted as it stands.
QString Omitted(const QString& name, const QString& why)
{
    if (why == "early")
        return QStringLiteral(
                   "The programme \"%1\" is on too early (the guide can only show programmes from 7pm "
                   "onwards); so it will be omitted from the guide.")
            .arg(name);
    return QStringLiteral(
               "The programme \"%1\" is on too late (the guide can only show programmes until 4am); so it "
               "will be omitted from the guide.")
        .arg(name);
}

// Both values are filled in one pass of the two-argument arg. A name that itself contains %1 or %2
// is therefore not refilled by the minutes, which the placeholder row depends on.
QString TooShort(const QString& name, int minutes)
{
    return QStringLiteral(
               "The programme \"%1\" is only %2 minutes long, and is therefore too short to display "
               "properly. It will be omitted from the guide.")
        .arg(name, QString::number(minutes));
}

// Text of the Yes/No box asked for a start hour that looks like 12-hour time. line is the
// programme line without its leading blanks, hour is the hour as read ("9"), and offered is the
// hour proposed ("21" or "06"); Yes takes the offer.
QString Question(const QString& line, const QString& hour, const QString& offered)
{
    return QStringLiteral(
               "Encountered an out of range time in the definition:\r\n\t%1\r\n\r\nThe start time is "
               "%2hXX, did you mean %3hXX?")
        .arg(line, hour, offered);
}

// Writes the default channel file and loads it, so IDs in programme lines resolve to slots. The
// rows below show ANIM at slot 10 and the other four-character ID used there at slot 1.
void LoadWithDefaultChannels(GuideFixture& f)
{
    f.WriteFile("channels.txt", DefaultChannelText());
    LoadChannels();
}

// A channel file of count channels with the IDs 0001, 0002, ... in hexadecimal.
QByteArray ManyChannels(int count)
{
    QStringList lines{"CHANNELS", "{"};
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1 \"%2\", \"Channel %3\"")
                     .arg(i % 1000)
                     .arg(i, 4, 16, QLatin1Char('0'))
                     .arg(i)
                     .toUpper();
    lines << "}";
    return CrLfLines(lines);
}
} // namespace

// Each slot builds its own GuideFixture, which provides the files and the scripted message boxes.
// It then drives the global Channels and Programmes tables through LoadChannels, LoadProgrammes
// and SaveProgrammes, and checks the tables, the file bytes and the box texts.
class TestProgrammeFile : public QObject
{
    Q_OBJECT

  private slots:
    // With no progs.txt, reading gives an empty table and a single OK warning.
    void missingFileWarnsAndCreatesNothing()
    {
        GuideFixture f;
        LoadProgrammes();
        QCOMPARE(ProgrammeCount(), 0);
        QCOMPARE(f.services.messages,
                 (QList<MessageSpec>{
                     {"Cannot locate programme data!\r\n\r\nYou must create a file called 'progs.txt' "
                      "which contains entries for your programmes.",
                      MessageIcon::Warning, MessageButtons::Ok, false, "Duskplan"}}));
        // Reading alone must not write. A file holding only the header reads back without any
        // message, as emptyTableIsWrittenAsTheHeaderAlone shows, so creating one here would
        // silence this warning at the next start.
        QVERIFY(!QFile::exists(f.Path("progs.txt")));
    }

    // Each row gives the file bytes, the scripted answers, the expected rows in ProgrammeRows form
    // and the expected message texts in order.
    void readsAndFitsProgrammes_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<MessageAnswer>>("answers");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("messages");
        // Answers are used in order by Yes/No boxes. Rows that ask nothing get none, since
        // readsAndFitsProgrammes requires unscriptedQuestions to stay 0.
        const QList<MessageAnswer> none;
        const QList<MessageAnswer> yes{MessageAnswer::Yes};
        const QList<MessageAnswer> no{MessageAnswer::No};

        // Lines as the program writes them. The '!' after the closing quote marks Important, and
        // 23h30-00h15 gives 1410-1455 because the end passes midnight.
        QTest::newRow("the program's own lines")
            << Block({"  programme ANIM, 23h30-00h15, \"Planetes\"!",
                      "  programme BBC1, 19h00-20h00, \"News\""})
            << none << QStringList{"39409 1410 1455 10 Planetes!", "39409 1140 1200 1 News"} << QStringList{};
        // The header must match exactly: a lower-case DATE starts no block, so its programme line
        // is neither read nor reported.
        QTest::newRow("header in lower case is no header")
            << CrLfLines({"date 2007/11/23", "{", "  programme ANIM, 20h00-21h00, \"X\"", "}"}) << none
            << QStringList{} << QStringList{};
        // A blank before the brace likewise leaves the block unopened.
        // skippedLinesAreKeptBeforeTheFirstRewrite shows that such lines are remembered for the
        // first rewrite instead.
        QTest::newRow("blank before the brace opens no block")
            << CrLfLines({"DATE 2007/11/23", " {", "  programme ANIM, 20h00-21h00, \"X\"", "}"}) << none
            << QStringList{} << QStringList{};
        // A comment line inside a block is ignored, so only Y is read, and 20h00-21h00 gives
        // 1200-1260.
        QTest::newRow("blank and comment lines inside a block")
            << Block({"", "; programme ANIM, 20h00-21h00, \"X\"", "  programme ANIM, 20h00-21h00, \"Y\""})
            << none << QStringList{"39409 1200 1260 10 Y"} << QStringList{};
        // Only a '!' after the closing quote sets Important; one inside the quotes stays part of
        // the name.
        QTest::newRow("a name ending in ! is not important")
            << Block({"  programme ANIM, 20h00-21h00, \"Wow!\""}) << none
            << QStringList{"39409 1200 1260 10 Wow!"} << QStringList{};
        // An ID that matches no channel still gives a programme, on slot 0. IDs match channels
        // regardless of letter case, so anim finds slot 10.
        QTest::newRow("unknown channel and letter case of IDs")
            << Block({"  programme NONE, 20h00-21h00, \"X\"", "  programme anim, 20h00-21h00, \"Y\""}) << none
            << QStringList{"39409 1200 1260 0 X", "39409 1200 1260 10 Y"} << QStringList{};
        // 01H30 is after midnight, so it is stored as 24 * 60 + 90 = 1530. A capital H works like
        // h.
        QTest::newRow("start after midnight, capital H")
            << Block({"  programme ANIM, 01H30-02H30, \"X\""}) << none << QStringList{"39409 1530 1590 10 X"}
            << QStringList{};
        // A start before 19h that is not after midnight triggers the question. With Yes, 09h00
        // becomes 21h00 (1260), and the end 22h00 (1320) is kept as written.
        QTest::newRow("9am taken as 9pm")
            << Block({"  programme ANIM, 09h00-22h00, \"X\""}) << yes << QStringList{"39409 1260 1320 10 X"}
            << QStringList{Question("programme ANIM, 09h00-22h00, \"X\"", "9", "21")};
        // With No, 09h00-10h00 stays in the morning, so after the question it is dropped as too
        // early.
        QTest::newRow("9am kept, then too early")
            << Block({"  programme ANIM, 09h00-10h00, \"X\""}) << no << QStringList{}
            << QStringList{Question("programme ANIM, 09h00-10h00, \"X\"", "9", "21"), Omitted("X", "early")};
        // 18h offers 06, twelve hours the other way. With No, the start is clipped to 19h00
        // (1140), leaving 30 minutes up to 1170.
        QTest::newRow("6pm kept and clipped to 7pm")
            << Block({"  programme ANIM, 18h00-19h30, \"X\""}) << no << QStringList{"39409 1140 1170 10 X"}
            << QStringList{Question("programme ANIM, 18h00-19h30, \"X\"", "18", "06")};
        // 12h00 offers 00. Accepted, it becomes midnight stored as 1440, so the after-midnight end
        // 01h00 gives 1500.
        QTest::newRow("noon taken as midnight counts as after midnight")
            << Block({"  programme ANIM, 12h00-01h00, \"X\""}) << yes << QStringList{"39409 1440 1500 10 X"}
            << QStringList{Question("programme ANIM, 12h00-01h00, \"X\"", "12", "00")};
        // Ten minutes is dropped with a message, while fifteen minutes is kept as 1140-1155.
        QTest::newRow("ten minutes is too short")
            << Block({"  programme ANIM, 19h00-19h10, \"X\"", "  programme ANIM, 19h00-19h15, \"Y\""}) << none
            << QStringList{"39409 1140 1155 10 Y"} << QStringList{TooShort("X", 10)};
        // Guards against the name being taken as a format string while the message is built: %1
        // must appear as written.
        QTest::newRow("a name that looks like a placeholder")
            << Block({"  programme ANIM, 19h00-19h10, \"Top %1\""}) << none << QStringList{}
            << QStringList{TooShort("Top %1", 10)};
        // A 1500-character name is quoted in the message as its first 1000 characters plus the
        // ellipsis character. It is still dropped for being ten minutes long.
        QTest::newRow("a name of megabytes is quoted by its first 1000 characters")
            << Block({"  programme ANIM, 19h00-19h10, \"" + QString(1500, 'n') + "\""}) << none
            << QStringList{} << QStringList{TooShort(QString(1000, 'n') + "\u2026", 10)};
        // At 18 minutes an eight-character name becomes four characters and the ellipsis. The
        // second line already has that form and is kept with no second message, so a reread of a
        // shortened name changes nothing.
        QTest::newRow("18 minutes: shortened once, then kept as it is")
            << Block({"  programme ANIM, 20h00-20h18, \"Planetes\"",
                      "  programme ANIM, 20h00-20h18, \"Plan\u2026\""})
            << none << QStringList{"39409 1200 1218 10 Plan\u2026", "39409 1200 1218 10 Plan\u2026"}
            << QStringList{
                   "The programme \"Planetes\" name is too long, it will be truncated to \"Plan\u2026\"."};
        // A hand-written line with no comma after a four-character ID still reads; 19h30 gives
        // 1170.
        QTest::newRow("hand-written line without the comma after the ID")
            << Block({"  programme ANIM 19h30-20h00, \"Planetes\""}) << none
            << QStringList{"39409 1170 1200 10 Planetes"} << QStringList{};
        // An end after 04h00 is cut to 04h00 (1680) without any message.
        QTest::newRow("end clipped to 4am") << Block({"  programme ANIM, 23h00-04h30, \"Night\""}) << none
                                            << QStringList{"39409 1380 1680 10 Night"} << QStringList{};
        // After the cut at 04h00, a 04h00 start leaves zero minutes and is reported as 0 minutes
        // long.
        QTest::newRow("starting at 4am leaves nothing")
            << Block({"  programme ANIM, 04h00-04h30, \"X\""}) << none << QStringList{}
            << QStringList{TooShort("X", 0)};
        // A start after 04h00 whose end is still before 05h00 is reported as too late.
        QTest::newRow("too late") << Block({"  programme ANIM, 04h30-04h45, \"X\""}) << none << QStringList{}
                                  << QStringList{Omitted("X", "late")};
        // An end at 05h00 counts as morning, so both programmes are too early, even X, which
        // starts after 04h00.
        QTest::newRow("an end at 5am is the morning, so too early")
            << Block({"  programme ANIM, 04h30-05h00, \"X\"", "  programme ANIM, 03h00-05h00, \"Y\""}) << none
            << QStringList{} << QStringList{Omitted("X", "early"), Omitted("Y", "early")};
        // Nine characters do not fit half an hour, and the name becomes six characters plus the
        // ellipsis.
        QTest::newRow("long name shortened")
            << Block({"  programme ANIM, 20h00-20h30, \"Planetes!\""}) << none
            << QStringList{"39409 1200 1230 10 Planet\u2026"}
            << QStringList{
                   "The programme \"Planetes!\" name is too long, it will be truncated to \"Planet\u2026\"."};
        // Characters as the user sees them: an emoji takes two UTF-16 units but is one character.
        QTest::newRow("an emoji is one character, and a shortening never cuts one")
            << Utf8Block({"  programme ANIM, 19h00-19h15, \"a\U0001F600\U0001F600\U0001F600\U0001F600\""})
            << none << QStringList{"39409 1140 1155 10 a\U0001F600\U0001F600\u2026"}
            << QStringList{"The programme \"a\U0001F600\U0001F600\U0001F600\U0001F600\" name is too long, it "
                           "will be truncated to \"a\U0001F600\U0001F600\u2026\"."};
        // Four emoji are eight UTF-16 units but count as four characters, so they fit a quarter of
        // an hour whole.
        QTest::newRow("four emoji fit a quarter of an hour")
            << Utf8Block({"  programme ANIM, 19h00-19h15, \"\U0001F600\U0001F600\U0001F600\U0001F600\""})
            << none << QStringList{"39409 1140 1155 10 \U0001F600\U0001F600\U0001F600\U0001F600"}
            << QStringList{};
        // Eight characters fit half an hour whole, against the nine-character row above, which is
        // shortened.
        QTest::newRow("eight characters fit half an hour")
            << Block({"  programme ANIM, 20h00-20h30, \"Planetes\""}) << none
            << QStringList{"39409 1200 1230 10 Planetes"} << QStringList{};
        // These IDs resolve through the channels that readsAndFitsProgrammes appends after the
        // default ones, at slots 11 and 12.
        QTest::newRow("IDs of three and five characters, from a hand-written channel file")
            << Block({"  programme ABC, 20h00-21h00, \"X\"", "  programme FILM4, 20h00-21h00, \"Y\""}) << none
            << QStringList{"39409 1200 1260 11 X", "39409 1200 1260 12 Y"} << QStringList{};
        // LF line ends read as well, and a date written with dashes is accepted. The second
        // block's date is one more, 39410.
        QTest::newRow("two blocks, LF line ends")
            << QByteArray("DATE 2007/11/23\n{\n programme ANIM, 20h00-21h00, \"X\"\n}\nDATE 2007-11-24\n{\n"
                          " programme ANIM, 20h00-21h00, \"Y\"\n}\n")
            << none << QStringList{"39409 1200 1260 10 X", "39410 1200 1260 10 Y"} << QStringList{};
    }
    void readsAndFitsProgrammes()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<MessageAnswer>, answers);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, messages);
        GuideFixture f;
        LoadWithDefaultChannels(f);
        // Appended after the default channels, these take slots 11 and 12, which the three- and
        // five-character ID row expects.
        Channels.append({20, "Three", "ABC"});
        Channels.append({21, "Film Four", "FILM4"});
        // Loading the channels may have shown boxes; clearing them here leaves only the programme
        // reading's messages to compare.
        f.services.messages.clear();
        // Yes/No boxes consume these in order. unscriptedQuestions counts any box asked after they
        // run out, and it must stay 0.
        f.services.answers = answers;
        f.WriteFile("progs.txt", file);
        LoadProgrammes();
        QCOMPARE(ProgrammeRows(), rows);
        QCOMPARE(f.services.Texts(), messages);
        QCOMPARE(f.services.unscriptedQuestions, 0);
        // Every box carries the program's title and none defaults to No. In these rows the 12-hour
        // question, recognised by its first word, is the only box with a question icon and Yes/No
        // buttons; all others are OK warnings.
        for (const MessageSpec& box : std::as_const(f.services.messages)) {
            const bool question = box.text.startsWith("Encountered");
            QCOMPARE(box.icon, question ? MessageIcon::Question : MessageIcon::Warning);
            QCOMPARE(box.buttons, question ? MessageButtons::YesNo : MessageButtons::Ok);
            QCOMPARE(box.defaultNo, false);
            QCOMPARE(box.title, QStringLiteral("Duskplan"));
        }
    }

    // The lines of a file are decoded one at a time from its bytes, but a whole file after a UTF-8 mark
    // whose rest is not valid UTF-8 is decoded first. Both must give the same programmes and the same
    // messages for every line.
    void bytesAndTextReadLinesAlike_data()
    {
        // Each line is read inside a block, followed by one plain programme line. The cases cover
        // lines that read, ask, get dropped, get shortened or stop the reading, so every path of
        // the line reader is compared between the two decodings.
        QTest::addColumn<QString>("line");
        QTest::newRow("the program's own form") << "  programme BBC1, 20h00-21h00, \"News\"";
        QTest::newRow("important") << "  programme BBC1, 20h00-21h00, \"News\"!";
        QTest::newRow("after midnight, an upper-case H") << "  programme ITV1, 23H30-01h15, \"Late film\"";
        QTest::newRow("ends at 4am and after") << "  programme ITV1, 03h00-04h30, \"Night\"";
        QTest::newRow("a 12-hour start asks") << "  programme BBC1, 08h00-09h00, \"Morning\"";
        QTest::newRow("too early, dropped") << "  programme BBC1, 05h00-06h00, \"Early\"";
        QTest::newRow("too short, dropped") << "  programme BBC1, 20h00-20h05, \"Blip\"";
        QTest::newRow("a long name shortened")
            << "  programme BBC1, 20h00-20h30, \"A very long name indeed\"";
        QTest::newRow("an empty name") << "  programme BBC1, 20h00-21h00, \"\"";
        QTest::newRow("a name beyond ASCII")
            << "  programme BBC1, 20h00-21h00, \"\u03a9\u03bc\u03ad\u03b3\u03b1 \u65b0\u95fb\"";
        // A mark or a control character inside the name must come out the same from both
        // decodings.
        QTest::newRow("a mark inside the name") << "  programme BBC1, 20h00-21h00, \"\ufeffNews\"";
        QTest::newRow("a C1 control in the name") << "  programme BBC1, 20h00-21h00, \"News\u0085night\"";
        QTest::newRow("a tab in the name") << "  programme BBC1, 20h00-21h00, \"News\tnight\"";
        QTest::newRow("text after the name") << "  programme BBC1, 20h00-21h00, \"News\" and more";
        QTest::newRow("no closing quote") << "  programme BBC1, 20h00-21h00, \"News";
        QTest::newRow("an unknown ID kept") << "  programme NONE, 20h00-21h00, \"News\"";
        QTest::newRow("an ID in lower case") << "  programme bbc1, 20h00-21h00, \"News\"";
        // IDs with a trailing blank, a comma, letters beyond ASCII or six characters match the
        // channels that bytesAndTextReadLinesAlike appends for them.
        QTest::newRow("an ID of four characters and a blank") << "  programme ANIM , 20h00-21h00, \"Anime\"";
        QTest::newRow("an ID with a comma") << "  programme AB,C, 20h00-21h00, \"Comma\"";
        QTest::newRow("an ID beyond ASCII") << "  programme \u00c9T\u00c9, 20h00-21h00, \"Summer\"";
        QTest::newRow("a longer ID") << "  programme BBC1HD, 20h00-21h00, \"Wider\"";
        // Lines whose first word is not the programme keyword, in ASCII or beyond it.
        QTest::newRow("another keyword") << "  xxxxxxxxx BBC1, 20h00-21h00, \"Any\"";
        QTest::newRow("beyond ASCII before the ID") << "  pr\u00f6gramme BBC1, 20h00-21h00, \"News\"";
        // Short, malformed and commented lines; where one stops the reading, the error description
        // must match as well.
        QTest::newRow("a short line") << "  programme";
        QTest::newRow("times of one digit") << "  programme BBC1, 20h0-21h00, \"News\"";
        QTest::newRow("no blank after the comma") << "  programme BBC1,20h00-21h00, \"News\"";
        QTest::newRow("a tab before") << "\tprogramme BBC1, 20h00-21h00, \"Tab\"";
        QTest::newRow("a comment in the form") << "; programme BBC1, 20h00-21h00, \"News\"";
        QTest::newRow("a comment with the ID in its place") << ";programm BBC1, 20h00-21h00, \"News\"";
        QTest::newRow("blanks after") << "  programme BBC1, 20h00-21h00, \"News\"!   ";
    }
    void bytesAndTextReadLinesAlike()
    {
        QFETCH(QString, line);
        // Index 0 holds the run decoded line by line, index 1 the run decoded as a whole file.
        QStringList rows[2];
        QStringList messages[2];
        QString errors[2];
        for (int decodedWhole = 0; decodedWhole < 2; ++decodedWhole) {
            GuideFixture f;
            LoadWithDefaultChannels(f);
            // Channels for the rows whose IDs hold letters beyond ASCII or a comma, or that extend
            // a four-character ID.
            Channels.append({30, "Summer", QStringLiteral("\u00c9T\u00c9")});
            Channels.append({31, "Comma", "AB,C"});
            Channels.append({32, "Wide", "BBC1HD"});
            f.services.messages.clear();
            // Yes answers the 12-hour question in the 08h00 row and goes unused in the others.
            f.services.answers = {MessageAnswer::Yes};
            // A byte that is not UTF-8 after the mark makes the reader decode the whole file first.
            const QByteArray comment = decodedWhole ? QByteArray("; \xff\r\n") : QByteArray("; x\r\n");
            // The UTF-8 mark comes first in both runs, so only the comment's byte decides which
            // decoding is used.
            f.WriteFile("progs.txt", "\xef\xbb\xbf" + comment +
                                         Utf8Block({line, "  programme BBC2, 21h00-22h00, \"After\""}));
            // A line that stops the reading throws. Its description is kept for comparison, and
            // the rows read before it are still collected.
            try {
                LoadProgrammes();
            } catch (const GuideError& error) {
                errors[decodedWhole] = error.Description();
            }
            rows[decodedWhole] = ProgrammeRows();
            // The kept unknown ID is added to the rows, because ProgrammeRows leaves it out.
            for (int slot = 1; slot <= ProgrammeCount(); ++slot)
                rows[decodedWhole] << Programmes.at(slot).UnknownChannelID;
            messages[decodedWhole] = f.services.Texts();
        }
        // Rules out a pass with nothing compared: the whole-file run must either read a programme
        // or fail with a description.
        QVERIFY(!rows[1].isEmpty() || !errors[1].isEmpty());
        QCOMPARE(rows[0], rows[1]);
        QCOMPARE(messages[0], messages[1]);
        QCOMPARE(errors[0], errors[1]);
    }

    // Which channel a line names, what it keeps of an ID that names none, and that a rewrite and a
    // second reading give the same again.
    void channelIDs_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("channel"); // the channel's ID, or "0" for none
        QTest::addColumn<QString>("kept");    // the unknown ID kept on the programme
        QTest::addColumn<QString>("written"); // the line as a rewrite writes it
        // Every row uses 20h00-21h00 and the name X. The ID goes into the same place in the line
        // that is read and in the line a rewrite must write.
        auto row = [](const char* name, const QString& id, const QString& channel, const QString& kept,
                      const QString& writtenID) {
            QTest::newRow(name) << QStringLiteral("  programme %1, 20h00-21h00, \"X\"").arg(id) << channel
                                << kept
                                << QStringLiteral("  programme %1, 20h00-21h00, \"X\"").arg(writtenID);
        };
        // channelIDs appends IDs of two, three, five and six characters, IDs with a comma, and one
        // longer ID that begins with another channel's four characters.
        row("four characters, as written", "ANIM", "ANIM", "", "ANIM");
        // The ID the program writes whole wins over the channel its first four characters name.
        row("a longer ID that begins with another channel's", "BBC1HD", "BBC1HD", "", "BBC1HD");
        row("a longer ID in another letter case", "bbc1hd", "BBC1HD", "", "BBC1HD");
        row("the shorter ID of the two", "BBC1", "BBC1", "", "BBC1");
        row("four characters, another letter case", "anim", "ANIM", "", "ANIM");
        // A trailing blank, or text after a known four-character ID, is dropped: the channel is
        // found and the rewrite writes the bare ID.
        row("four characters and a blank", "ANIM ", "ANIM", "", "ANIM");
        row("four characters and a comment", "ANIM (Anime)", "ANIM", "", "ANIM");
        // One word up to the comma is an ID as the program writes it: kept whole, never cut to a
        // known channel's four characters.
        row("unknown, one word beginning with a known ID", "ITV1HD", "0", "ITV1HD", "ITV1HD");
        row("unknown, one word beginning with a known ID in lower case", "anim24", "0", "anim24", "anim24");
        row("unknown, one word of five characters", "ZZZZZ", "0", "ZZZZZ", "ZZZZZ");
        row("two characters, as written", "AB", "AB", "", "AB");
        row("three characters, as written", "ABC", "ABC", "", "ABC");
        row("five characters, as written", "FILM4", "FILM4", "", "FILM4");
        row("six characters with a comma, as written", "AB,CDE", "AB,CDE", "", "AB,CDE");
        row("five characters ending in a comma, as written", "ABCD,", "ABCD,", "", "ABCD,");
        // For an unknown ID, the text up to the comma is kept as written, trailing blank included,
        // and written back unchanged.
        row("unknown, four characters", "NONE", "0", "NONE", "NONE");
        row("unknown, and a blank", "NONE ", "0", "NONE ", "NONE ");
        row("unknown, two characters", "ZZ", "0", "ZZ", "ZZ");
        row("unknown, six characters with a comma", "ZZ,ZZZ", "0", "ZZ,ZZZ", "ZZ,ZZZ");
        // AB,C is not among the channels appended in channelIDs, so it names none and is kept.
        row("unknown, four characters of a known one", "AB,C", "0", "AB,C", "AB,C");
        // The placeholder read back gives slot 0 with nothing kept, and a rewrite writes the
        // placeholder again.
        row("the placeholder the program writes", "{ch??}", "0", "", "{ch??}");
        // Without the comma, a known four-character ID is still found, and the rewrite puts the
        // comma back.
        QTest::newRow("four characters without the comma") << "  programme ANIM 19h30-20h00, \"X\""
                                                           << "ANIM"
                                                           << ""
                                                           << "  programme ANIM, 19h30-20h00, \"X\"";
        QTest::newRow("unknown, without the comma") << "  programme NONE 19h30-20h00, \"X\""
                                                    << "0"
                                                    << "NONE"
                                                    << "  programme NONE, 19h30-20h00, \"X\"";
    }
    void channelIDs()
    {
        QFETCH(QString, line);
        QFETCH(QString, channel);
        QFETCH(QString, kept);
        QFETCH(QString, written);
        GuideFixture f;
        LoadWithDefaultChannels(f);
        // The channel number is derived from the current table size, so each appended channel gets
        // a different one.
        for (const char* id : {"AB", "ABC", "FILM4", "AB,CDE", "ABCD,", "BBC1", "BBC1HD"})
            Channels.append({qint16(20 + ChannelCount()), QString("Channel ") + id, id});
        f.services.messages.clear();
        f.WriteFile("progs.txt", Block({line}));
        // The second pass reads the file that the first pass rewrote. Each row therefore also
        // checks that the written line reads back to the same channel and kept ID.
        for (int reading = 1; reading <= 2; ++reading) {
            LoadProgrammes();
            QCOMPARE(f.services.Texts(), QStringList{});
            QCOMPARE(ProgrammeCount(), 1);
            const ProgrammeRecord& programme = Programmes.at(1);
            // Slot 0 is reported as "0" and any other slot as its channel's ID, matching the
            // channel column of the data.
            QCOMPARE(programme.Channel == 0 ? QStringLiteral("0") : Channels.at(programme.Channel).ID,
                     channel);
            QCOMPARE(programme.UnknownChannelID, kept);
            // Every row starts at 20h00 (1200), except the rows without the comma, which start at
            // 19h30 (1170).
            QCOMPARE(programme.Start, 1200 - (line.contains("19h30") ? 30 : 0));
            QCOMPARE(programme.Name, QStringLiteral("X"));
            QVERIFY(SaveProgrammes());
            // The written line must sit between CR LF line ends, that is, as a whole line of the
            // rewritten file.
            QVERIFY(f.ReadFile("progs.txt").contains("\r\n" + written.toLatin1() + "\r\n"));
            // Shrinks the table back to slot 0 alone, so the count on the second pass covers only
            // what that reading gave.
            Programmes.resize(1);
        }
    }

    // A programme on an unknown channel keeps its ID through every rewrite, shows as the placeholder,
    // and finds its channel at the first start after the channel was added.
    void unknownChannelIsFoundOnceItExists()
    {
        GuideFixture f;
        LoadWithDefaultChannels(f);
        f.WriteFile("progs.txt", Block({"  programme BBC5, 20h00-21h00, \"Later\"",
                                        "  programme ANIM, 21h00-22h00, \"Deleted\""}));
        LoadProgrammes();
        QCOMPARE(Programmes.at(1).Channel, 0);
        QCOMPARE(Channels.at(Programmes.at(1).Channel).Name, QStringLiteral("{ch??}"));
        Programmes.removeAt(2);
        // The unknown ID survives a rewrite: the saved line carries the ID as read, not the
        // placeholder.
        QVERIFY(SaveProgrammes());
        QVERIFY(f.ReadFile("progs.txt").contains("\r\n  programme BBC5, 20h00-21h00, \"Later\"\r\n"));
        // AddChannel adds the missing ID, and the channel file loaded below must then contain it.
        QVERIFY(AddChannel("BBC Five", "BBC5", "5"));

        // Starts over as at a fresh start: channels are read before programmes, so the kept ID now
        // resolves.
        ResetGuideState();
        LoadChannels();
        LoadProgrammes();
        QCOMPARE(ProgrammeCount(), 1);
        QCOMPARE(Channels.at(Programmes.at(1).Channel).Name, QStringLiteral("BBC Five"));
        // Once the channel is found, the kept unknown ID is emptied.
        QCOMPARE(Programmes.at(1).UnknownChannelID, QString());
    }

    void unreadableLineStopsTheReading_data()
    {
        // number is the expected error number, and lineNumber is the line that the description
        // names at its start.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("lineNumber");
        const QString good = "  programme ANIM, 20h00-21h00, \"Good\"";
        QTest::newRow("date that is not a date") << QStringList{"DATE someday", "{", good, "}"} << 13 << 1;
        // Only four-digit years can be written back: such a block would otherwise come back unreadable.
        QTest::newRow("a date with a five-digit year")
            << QStringList{"DATE 99999/12/31 23:59", "{", good, "}"} << 13 << 1;
        // A negative year is refused as well.
        QTest::newRow("a date in year -1") << QStringList{"DATE 01/01/-0001", "{", good, "}"} << 13 << 1;
        QTest::newRow("date header on the last line")
            << QStringList{"DATE 2007/11/23", "{", good, "}", "DATE 2007/11/24"} << 62 << 5;
        // A time without h, an h among the first two characters, or an end without h stops the
        // reading at that line.
        QTest::newRow("no h in the time")
            << QStringList{"DATE 2007/11/23", "{", good, "  programme ANIM, 2000-2100, \"X\""} << 5 << 4;
        QTest::newRow("h among the first two characters")
            << QStringList{"DATE 2007/11/23", "{", good, "  programme ANIM,8h00-21h00, \"X\""} << 5 << 4;
        QTest::newRow("no h in the end")
            << QStringList{"DATE 2007/11/23", "{", good, "  programme ANIM, 20h00-2100, \"X\""} << 5 << 4;
        // A name with no closing quote stops the reading at its line.
        QTest::newRow("name without its closing quote")
            << QStringList{"DATE 2007/11/23", "{", good, "  programme ANIM, 20h00-21h00, \"X"} << 5 << 4;
        // A new header inside a block that was never closed fails at the header's line.
        QTest::newRow("a block left open before the next header")
            << QStringList{"DATE 2007/11/23", "{", good, "DATE 2007/11/24", "{"} << 5 << 4;
    }
    void unreadableLineStopsTheReading()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, number);
        QFETCH(int, lineNumber);
        GuideFixture f;
        LoadWithDefaultChannels(f);
        f.WriteFile("progs.txt", CrLfLines(lines));
        try {
            LoadProgrammes();
            QFAIL("the line was read");
        } catch (const GuideError& error) {
            QCOMPARE(error.Number(), number);
            QCOMPARE(error.Source(), QStringLiteral("Duskplan.LoadProgrammes"));
            QVERIFY2(error.Description().startsWith(QStringLiteral("Line %1 of progs.txt").arg(lineNumber)),
                     qPrintable(error.Description()));
        }
        QCOMPARE(ProgrammeCount(), lines.contains(QStringLiteral("{")) && number != 13 ? 1 : 0);
        // The flag marks a partial load. The first rewrite then keeps the original as .bak, as
        // fileThatStoppedLoadingIsKeptBeforeItsFirstRewrite checks.
        QVERIFY(ProgrammesLoadIncomplete);
    }

    void writesTheExampleFileByteForByte()
    {
        GuideFixture f;
        LoadWithDefaultChannels(f);
        // Out of order in the table: the file is ordered by date, then start.
        Programmes.append({Nov23 + 1, 1200, 1230, 10, "Planetes", false});
        Programmes.append({Nov23, 1410, 1455, 10, "Planetes", false});
        Programmes.append({Nov23, 1170, 1200, 10, "Planetes", true});
        QVERIFY(SaveProgrammes());
        // Compared byte for byte with a stored case file, so any change to the writer's layout
        // shows up here.
        QCOMPARE(f.ReadFile("progs.txt"), GuideFixture::CaseFile("programmes_saved", "progs.txt"));
        QCOMPARE(Programmes.at(1).Date, Nov23 + 1); // the table keeps its own order
    }

    void equalStartsKeepTheirTableOrder()
    {
        GuideFixture f;
        LoadWithDefaultChannels(f);
        // Three programmes with the same date and start, in table order C, A, B, followed by one
        // that starts earlier.
        for (const char* name : {"C", "A", "B"})
            Programmes.append({Nov23, 1200, 1260, 1, name, false});
        Programmes.append({Nov23, 1190, 1260, 1, "First", false});
        QVERIFY(SaveProgrammes());
        const QByteArray file = f.ReadFile("progs.txt");
        const qsizetype first = file.indexOf("\"First\"");
        const qsizetype c = file.indexOf("\"C\"");
        const qsizetype a = file.indexOf("\"A\"");
        const qsizetype b = file.indexOf("\"B\"");
        // The earlier start comes first, while the equal starts keep C, A, B. The ordering is
        // stable and does not sort by name.
        QVERIFY(first < c && c < a && a < b);
    }

    void everyProgrammeReadsBackAsWritten()
    {
        GuideFixture f;
        LoadWithDefaultChannels(f);
        Channels.append({20, "Three", "ABC"});
        Channels.append({21, "Film Four", "FILM4"});
        Channels.append({22, "Odd", "A,BC"});
        Channels.append({23, "Comma inside", "AB,CDE"});
        Channels.append({24, "Comma last", "ABCD,"});
        // A channel with an empty ID; a programme on its slot must still come back to it.
        Channels.append({25, "No ID", ""});
        // Edge values: a whole evening from 19h00 to 04h00, slot 0, IDs of odd lengths and with
        // commas, and a name with leading blanks, times and a '!'. The dates lie 400 days ahead
        // and 40000 days back.
        const QVector<ProgrammeRecord> written{
            {Nov23, 1140, 1680, 1, "A whole evening, with commas - and dashes", true},
            {Nov23, 1410, 1455, 10, "Planetes", false},
            {Nov23, 1200, 1260, 0, "Lost channel", false},
            {Nov23, 1200, 1260, 11, "Three-letter ID", false},
            {Nov23, 1200, 1260, 12, "Five-letter ID", true},
            {Nov23, 1200, 1260, 13, "Comma in ID", false},
            {Nov23, 1200, 1260, 14, "Comma in long ID", false},
            {Nov23, 1200, 1260, 15, "Comma ending ID", false},
            {Nov23, 1200, 1260, 16, "Empty ID", false},
            {Nov23 + 400, 1530, 1650, 9, "  Caf\u00e9 \u20ac 1h-2h!", false},
            {Nov23 - 40000, 1140, 1155, 3, "Old\u2026", true},
        };
        // Appended after slot 0, so the records fill slots 1 upward.
        Programmes += written;
        QVERIFY(SaveProgrammes());
        // Empties the table down to slot 0, so the count after reading is only what the file gave.
        Programmes.resize(1);
        LoadProgrammes();
        QCOMPARE(f.services.Texts(), QStringList{});
        QCOMPARE(ProgrammeCount(), written.size());
        QVector<ProgrammeRecord> read(Programmes.begin() + 1, Programmes.end());
        // The file orders programmes by date and start, not in table order, so both lists are
        // sorted by date and then name before comparing. The names are all distinct, so the sort
        // leaves no ties.
        auto byNameAndDate = [](const ProgrammeRecord& a, const ProgrammeRecord& b) {
            return std::tie(a.Date, a.Name) < std::tie(b.Date, b.Name);
        };
        QVector<ProgrammeRecord> expected = written;
        std::sort(expected.begin(), expected.end(), byNameAndDate);
        std::sort(read.begin(), read.end(), byNameAndDate);
        QCOMPARE(read, expected);
    }

    void emptyTableIsWrittenAsTheHeaderAlone()
    {
        GuideFixture f;
        // With no channels and no programmes, the file holds only the comment header, each line
        // ending in CR LF, plus one blank line.
        QVERIFY(SaveProgrammes());
        QCOMPARE(f.ReadFile("progs.txt"),
                 QByteArray("; programme data file\r\n;\r\n; automatically created by Duskplan v0.06\r\n"
                            "; https://www.quillond.net/software/duskplan/\r\n;\r\n\r\n"));
        // Reading that back gives no programmes and, unlike a missing file, no warning.
        LoadProgrammes();
        QCOMPARE(ProgrammeCount(), 0);
        QCOMPARE(f.services.messages.size(), 0);
    }

    void failedSaveKeepsTheOldFile()
    {
        GuideFixture f;
        LoadWithDefaultChannels(f);
        f.WriteFile("progs.txt", Block({"  programme ANIM, 20h00-21h00, \"Kept\""}));
        LoadProgrammes();
        const QByteArray before = f.ReadFile("progs.txt");
        // A second programme, so the table no longer matches the file.
        Programmes.append({Nov23, 1200, 1260, 1, "A new programme with a long enough name", false});
        {
            // The limit holds only inside this block, and the save made under it must fail.
            FileSizeLimit limit(100);
            QVERIFY(!SaveProgrammes());
        }
        // A failed save leaves the old file whole and the table unchanged. It reports once, with
        // the path and the cause.
        QCOMPARE(f.ReadFile("progs.txt"), before);
        QCOMPARE(ProgrammeCount(), 2);
        QCOMPARE(f.services.messages.size(), 1);
        QVERIFY(f.services.messages.first().text.startsWith(
            QStringLiteral("Duskplan could not save the file \"%1\":\r\nFile too large")
                .arg(f.Path("progs.txt"))));
    }

    void fileThatStoppedLoadingIsKeptBeforeItsFirstRewrite()
    {
        GuideFixture f;
        LoadWithDefaultChannels(f);
        // The second line has no h in its time, so reading stops there. The third programme never
        // reaches the table, and only the .bak still holds it.
        const QByteArray original =
            Block({"  programme ANIM, 20h00-21h00, \"One\"", "  programme ANIM, 2000, \"Bad\"",
                   "  programme ANIM, 21h00-22h00, \"Lost without the copy\""});
        f.WriteFile("progs.txt", original);
        QVERIFY_THROWS_EXCEPTION(GuideError, LoadProgrammes());
        f.services.messages.clear();
        // The first save after the failed load copies the original to progs.txt.bak and says so
        // once.
        QVERIFY(SaveProgrammes());
        QCOMPARE(f.ReadFile("progs.txt.bak"), original);
        QCOMPARE(f.services.messages.size(), 1);
        QVERIFY(f.services.messages.first().text.endsWith(
            QStringLiteral("The original file has been kept as \"%1.bak\".").arg(f.Path("progs.txt"))));
        // A second save neither overwrites the .bak with the shortened file nor repeats the
        // message.
        QVERIFY(SaveProgrammes());
        QCOMPARE(f.services.messages.size(), 1);
        QCOMPARE(f.ReadFile("progs.txt.bak"), original);
    }

    // A file in UTF-8 is read as UTF-8, its shortened name ends in the ellipsis character, and it is
    // rewritten in UTF-8, with its mark if it had one; nothing else in it changes.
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
        LoadWithDefaultChannels(f);
        f.services.messages.clear();
        // The same case file is read both with and without a UTF-8 mark in front.
        f.WriteFile("progs.txt", mark + GuideFixture::CaseFile("utf8_programmes", "progs.txt"));
        LoadProgrammes();
        QCOMPARE(
            f.services.Texts(),
            QStringList{"The programme \"Am\u00e9lie Poulain\" name is too long, it will be truncated to "
                        "\"Am\u00e9lie\u2026\"."});
        QCOMPARE(Programmes.at(1).Name, QStringLiteral("Am\u00e9lie"));
        QCOMPARE(Programmes.at(3).Name,
                 QStringLiteral("\u0141\u00f3d\u017a \u2013 Stra\u00dfe \u00bd \u20ac"));
        // A file read as UTF-8 can hold letters that Windows-1252 lacks.
        QVERIFY(IsWritableInProgrammeFile(QStringLiteral("\u0141\u00f3d\u017a")));
        QVERIFY(SaveProgrammes());
        // The rewrite keeps the mark exactly as the file had it.
        QCOMPARE(f.ReadFile("progs.txt"),
                 mark + GuideFixture::CaseFile("utf8_programmes", "progs_saved.txt"));
        // No .bak is written, because the file loaded fully and skipped no line.
        QVERIFY(!QFile::exists(f.Path("progs.txt.bak")));
    }

    // A Windows-1252 file keeps every byte from 0x80 to 0xFF, and the ellipsis is its byte 0x85.
    void codePageFileIsRewrittenByteForByte()
    {
        GuideFixture f;
        LoadWithDefaultChannels(f);
        // The same header the writer produces, so the rewrite reproduces it byte for byte.
        QByteArray original("; programme data file\r\n;\r\n; automatically created by Duskplan v0.06\r\n"
                            "; https://www.quillond.net/software/duskplan/\r\n;\r\n\r\n");
        // Two blocks, one per 64-byte run: bytes 0x80-0xBF are dated the 23rd and 0xC0-0xFF the
        // 24th. Each is one name spanning 19h00-04h00, so its nine hours leave room for 64
        // characters.
        for (int first = 0x80; first < 0x100; first += 0x40) {
            QByteArray name;
            for (int b = first; b < first + 0x40; ++b)
                name += char(b);
            original += "DATE 2007/11/" + QByteArray::number(21 + first / 0x40) + "\r\n{\r\n" +
                        "  programme ANIM, 19h00-04h00, \"" + name + "\"\r\n";
            // One long name in the first block produces the shortening whose ellipsis is written
            // back as a single byte.
            if (first == 0x80)
                original += "  programme ANIM, 20h00-20h30, \"Am\xe9lie Poulain\"\r\n";
            original += "}\r\n";
            // A blank line goes between blocks but not after the last, as the writer lays them
            // out.
            if (first + 0x40 < 0x100)
                original += "\r\n";
        }
        f.WriteFile("progs.txt", original);
        f.services.messages.clear();
        LoadProgrammes();
        // Two 64-byte names plus the one long name.
        QCOMPARE(ProgrammeCount(), 3);
        QCOMPARE(
            f.services.Texts(),
            QStringList{"The programme \"Am\u00e9lie Poulain\" name is too long, it will be truncated to "
                        "\"Am\u00e9lie\u2026\"."});
        QVERIFY(SaveProgrammes());
        // Only the shortened name differs; every other byte, é at 0xE9 included, comes back
        // unchanged.
        QCOMPARE(f.ReadFile("progs.txt"), QByteArray(original).replace("Am\xe9lie Poulain", "Am\xe9lie\x85"));
    }

    void skippedLinesAreKeptBeforeTheFirstRewrite_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("skippedLine"); // 0: none
        const QString good = "  programme ANIM, 20h00-21h00, \"Good\"";
        // skippedLine is the first line the reader did not use. Blank lines never count and
        // comments do, but the writer's own header comments do not.
        QTest::newRow("as the program writes it")
            << GuideFixture::CaseFile("programmes_saved", "progs.txt") << 0;
        QTest::newRow("blanks around the blocks")
            << CrLfLines({"", "\t", "DATE 2007/11/23", "{", "", good, "}", "  ", "\t "}) << 0;
        // The user's notes are lost by a rewrite as much as any line: kept once, before the first.
        QTest::newRow("comments and blanks around the blocks")
            << CrLfLines(
                   {"; mine", "", "\t", "DATE 2007/11/23", "{", "; inside", "", good, "}", "  ", "; end"})
            << 1;
        QTest::newRow("a programme put aside in its block")
            << CrLfLines({"; programme data file", ";", "DATE 2007/11/23", "{", good,
                          "  ; programme ANIM, 21h00-22h00, \"Later\"", "}"})
            << 6;
        QTest::newRow("a header of another version and a note at the end")
            << CrLfLines({"; programme data file", ";", "; automatically created by Duskplan v0.05",
                          "; https://www.quillond.net/software/duskplan/", ";", "", "DATE 2007/11/23", "{",
                          good, "}", "; the end"})
            << 11;
        // A UTF-8 mark is not a skipped line.
        QTest::newRow("a UTF-8 mark") << "\xef\xbb\xbf" + Block({good}) << 0;
        QTest::newRow("a title before the first block")
            << CrLfLines({"My programmes", "DATE 2007/11/23", "{", good, "}"}) << 1;
        QTest::newRow("header in lower case")
            << CrLfLines({"DATE 2007/11/23", "{", good, "}", "Date 2007/11/24", "{", good, "}"}) << 5;
        QTest::newRow("blank before the brace")
            << CrLfLines({"; programme data file", "DATE 2007/11/23", " {", good, "}"}) << 2;
        // A stray closing brace after a block counts as skipped.
        QTest::newRow("a closing line too many") << CrLfLines({"DATE 2007/11/23", "{", good, "}", "}"}) << 5;
    }
    void skippedLinesAreKeptBeforeTheFirstRewrite()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, skippedLine);
        GuideFixture f;
        LoadWithDefaultChannels(f);
        f.services.messages.clear();
        f.WriteFile("progs.txt", file);
        LoadProgrammes();
        QCOMPARE(f.services.messages.size(), 0); // said at the rewrite, when it matters
        QCOMPARE(ProgrammeFile.skippedLine, skippedLine);
        QVERIFY(SaveProgrammes());
        // A .bak appears at the first rewrite only when some line was skipped.
        QCOMPARE(QFile::exists(f.Path("progs.txt.bak")), skippedLine > 0);
        if (skippedLine == 0) {
            QCOMPARE(f.services.messages.size(), 0);
            return;
        }
        // The .bak is the file exactly as it was read.
        QCOMPARE(f.ReadFile("progs.txt.bak"), file);
        QCOMPARE(
            f.services.Texts(),
            QStringList{QStringLiteral(
                            "The file \"%1\" has lines that Duskplan did not read when it started (the "
                            "first is line %2), so they are not in Duskplan's lists and will not be in the "
                            "rewritten file.\r\n\r\nThe original file has been kept as \"%1.bak\".")
                            .arg(f.Path("progs.txt"))
                            .arg(skippedLine)});
        // A second rewrite neither repeats the message nor touches the .bak.
        QVERIFY(SaveProgrammes());
        QCOMPARE(f.services.messages.size(), 1);
        QCOMPARE(f.ReadFile("progs.txt.bak"), file);
    }

    // UTF-16 and UTF-32 are refused at start-up with the file's name, and the file is kept as a .bak
    // before anything is written over it.
    void fileInAnUnreadableEncodingIsReportedAndKept_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<int>("codeUnit"); // bytes per code unit
        QTest::addColumn<bool>("bigEndian");
        QTest::addColumn<QString>("encoding");
        // Rows for both files, with each mark in little- and big-endian order.
        for (const char* name : {"channels.txt", "progs.txt"}) {
            const QString file = QString::fromLatin1(name);
            QTest::addRow("%s, UTF-16 LE", name) << file << QByteArray("\xff\xfe") << 2 << false << "UTF-16";
            QTest::addRow("%s, UTF-16 BE", name) << file << QByteArray("\xfe\xff") << 2 << true << "UTF-16";
            QTest::addRow("%s, UTF-32 LE", name)
                << file << QByteArray("\xff\xfe\x00\x00", 4) << 4 << false << "UTF-32";
            QTest::addRow("%s, UTF-32 BE", name)
                << file << QByteArray("\x00\x00\xfe\xff", 4) << 4 << true << "UTF-32";
        }
    }
    void fileInAnUnreadableEncodingIsReportedAndKept()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, mark);
        QFETCH(int, codeUnit);
        QFETCH(bool, bigEndian);
        QFETCH(QString, encoding);
        const bool channels = name == "channels.txt";
        const QByteArray text =
            channels ? DefaultChannelText() : Block({"  programme ANIM, 20h00-21h00, \"X\""});
        QByteArray file = mark;
        // Widens each byte of the ASCII text into one code unit, with the byte at its low end. The
        // result is valid UTF-16 or UTF-32 for this text.
        for (const char c : text) {
            QByteArray unit(codeUnit, '\0');
            unit[bigEndian ? codeUnit - 1 : 0] = c;
            file += unit;
        }
        GuideFixture f;
        // The programme file needs channels loaded first. In the channel case, the failing file is
        // the channel file itself.
        if (!channels)
            LoadWithDefaultChannels(f);
        f.services.messages.clear();
        f.WriteFile(name, file);
        try {
            channels ? LoadChannels() : LoadProgrammes();
            QFAIL("the file was read");
        } catch (const GuideError& error) {
            // The description names the file's path and its encoding, and the table stays empty.
            QCOMPARE(error.Number(), 321);
            QCOMPARE(error.Description(),
                     QStringLiteral("Cannot read \"%1\": it is written in %2, an encoding "
                                    "Duskplan cannot read. Save it as UTF-8 or Windows-1252 "
                                    "text.")
                         .arg(f.Path(name), encoding));
        }
        QCOMPARE(channels ? ChannelCount() : ProgrammeCount(), 0);
        // A change must write the file: AddChannel writes the channel file by itself, while a
        // programme needs SaveProgrammes.
        QVERIFY(channels ? AddChannel("Four", "CH4", "4")
                         : AppendProgramme({Nov23, 1200, 1260, 1, "New", false}));
        if (!channels)
            QVERIFY(SaveProgrammes());
        // Before the unreadable file is overwritten, it is kept whole as .bak, with one message
        // saying so.
        QCOMPARE(f.ReadFile(name + ".bak"), file);
        QCOMPARE(f.services.messages.size(), 1);
        QVERIFY(f.services.messages.first().text.endsWith(
            QStringLiteral("The original file has been kept as \"%1.bak\".").arg(f.Path(name))));
    }

    void fullTableStopsReadingWithAMessage()
    {
        GuideFixture f;
        LoadWithDefaultChannels(f);
        QStringList lines{"DATE 2007/11/23", "{"};
        for (int i = 0; i <= MaxTableSlot; ++i)
            lines << QStringLiteral("  programme ANIM, 20h00-21h00, \"P%1\"").arg(i % 100);
        lines << "}";
        f.WriteFile("progs.txt", CrLfLines(lines));
        f.services.messages.clear();
        LoadProgrammes();
        QCOMPARE(ProgrammeCount(), MaxTableSlot);
        QCOMPARE(f.services.Texts(),
                 QStringList{"The programme list is full: Duskplan can hold at most 32767 programmes, so the "
                             "programmes from line 32770 of progs.txt on are left out."});
        // AppendProgramme refuses a full table and explains how to make room.
        QVERIFY(!AppendProgramme({Nov23, 1200, 1260, 1, "More", false}));
        QCOMPARE(ProgrammeCount(), MaxTableSlot);
        QCOMPARE(
            f.services.messages.last().text,
            QStringLiteral("The programme list is full: Duskplan can hold at most 32767 programmes.\r\n\r\n"
                           "Delete some old programmes before you add another: in the programme list, the "
                           "Delete key on a year, a month or a day deletes all its programmes at once."));
        QVERIFY(ProgrammesLoadIncomplete); // the first rewrite keeps the whole original
    }

    // Slot numbers are 16 bits wide: a loop over the slots of a full channel table must not count with
    // 16 bits, or it runs past the last slot.
    void fullChannelTableAndUnknownIDs_data()
    {
        QTest::addColumn<int>("channelLines");
        QTest::addColumn<QStringList>("channelMessages");
        QTest::newRow("a full channel table") << MaxTableSlot << QStringList{};
        QTest::newRow("more channels than the table holds")
            << 40000
            << QStringList{"The channel list is full: Duskplan can hold at most 32767 channels, so the "
                           "channels from line 32770 of channels.txt on are left out."};
    }
    void fullChannelTableAndUnknownIDs()
    {
        QFETCH(int, channelLines);
        QFETCH(QStringList, channelMessages);
        GuideFixture f;
        f.WriteFile("channels.txt", ManyChannels(channelLines));
        LoadChannels();
        QCOMPARE(ChannelCount(), MaxTableSlot);
        QCOMPARE(f.services.Texts(), channelMessages);
        f.services.messages.clear();
        // 7fff is the last slot's ID in lower case, 8000 the first ID past the table, and 0001 the
        // first slot.
        f.WriteFile("progs.txt", Block({"  programme NONE, 20h00-21h00, \"Unknown\"",
                                        "  programme 7fff, 20h00-21h00, \"Last\"",
                                        "  programme 8000, 20h00-21h00, \"Left out\"",
                                        "  programme 0001, 20h00-21h00, \"First\""}));
        LoadProgrammes();
        // 8000 stays unknown on slot 0 in both rows: with 40000 channel lines it was left out, and
        // with 32767 it never existed.
        QCOMPARE(ProgrammeRows(), (QStringList{"39409 1200 1260 0 Unknown", "39409 1200 1260 32767 Last",
                                               "39409 1200 1260 0 Left out", "39409 1200 1260 1 First"}));
        QCOMPARE(f.services.Texts(), QStringList{});
    }

    // A file with more bad lines than anyone can click through: after 100 boxes, one question.
    void floodOfMessagesIsHeldBack_data()
    {
        QTest::addColumn<int>("tooShort"); // programmes of 10 minutes, after the first 100
        QTest::addColumn<int>("longNames");
        QTest::addColumn<int>("nineAm");
        QTest::addColumn<QList<MessageAnswer>>("answers");
        QTest::addColumn<int>("programmes");
        QTest::addColumn<int>("boxes");            // the question included
        QTest::addColumn<QStringList>("notShown"); // the lines of the closing box; none without one
        // Exactly 100 too-short programmes, so no question is asked.
        QTest::newRow("exactly 100 boxes")
            << 0 << 0 << 0 << QList<MessageAnswer>{} << 0 << 100 << QStringList{};
        // The box that would have been the 101st becomes the question. Answered No, the closing
        // Information box counts the one programme left out.
        QTest::newRow("one more, not shown") << 1 << 0 << 0 << QList<MessageAnswer>{MessageAnswer::No} << 0
                                             << 101 << QStringList{"\tProgrammes left out of the guide:\t1"};
        // Yes shows the other 50: 100 boxes, the question and 50 more make 151.
        QTest::newRow("the rest shown")
            << 50 << 0 << 0 << QList<MessageAnswer>{MessageAnswer::Yes} << 0 << 151 << QStringList{};
        // 105 too short, 3 long names and 2 nine o'clock starts. After No, the closing box counts
        // each kind, and the 3 shortened and 2 questioned programmes are the 5 kept.
        QTest::newRow("mixed, not shown")
            << 5 << 3 << 2 << QList<MessageAnswer>{MessageAnswer::No} << 5 << 101
            << QStringList{"\tProgrammes left out of the guide:\t5", "\tNames shortened:\t3",
                           "\tQuestions, each answered with its default answer:\t2"};
    }
    void floodOfMessagesIsHeldBack()
    {
        QFETCH(int, tooShort);
        QFETCH(int, longNames);
        QFETCH(int, nineAm);
        QFETCH(QList<MessageAnswer>, answers);
        QFETCH(int, programmes);
        QFETCH(int, boxes);
        QFETCH(QStringList, notShown);
        GuideFixture f;
        LoadWithDefaultChannels(f);
        QStringList lines;
        // The first 100 + tooShort lines are all ten minutes long, so the first hundred boxes are
        // all too-short messages.
        for (int i = 0; i < 100 + tooShort; ++i)
            lines << QStringLiteral("  programme ANIM, 19h00-19h10, \"Short %1\"").arg(i);
        for (int i = 0; i < longNames; ++i)
            lines << "  programme ANIM, 20h00-20h30, \"A name too long for half an hour\"";
        for (int i = 0; i < nineAm; ++i)
            lines << "  programme ANIM, 09h00-22h00, \"Nine\"";
        f.WriteFile("progs.txt", Block(lines));
        f.services.answers = answers;
        LoadProgrammes();
        QCOMPARE(ProgrammeCount(), programmes);
        QCOMPARE(f.services.unscriptedQuestions, 0);

        const QStringList texts = f.services.Texts();
        // boxes counts the question; the closing box, present when notShown has lines, adds one
        // more.
        QCOMPARE(texts.size(), boxes + (notShown.isEmpty() ? 0 : 1));
        for (int i = 0; i < 100; ++i) // the first hundred as ever
            QCOMPARE(texts.at(i), TooShort(QStringLiteral("Short %1").arg(i), 10));
        // Without answers no question was asked, so nothing follows the hundredth box.
        if (answers.isEmpty())
            return;
        // The question at index 100 names the file and defaults to No.
        QCOMPARE(
            f.services.messages.at(100),
            (MessageSpec{QStringLiteral("Duskplan has shown 100 messages while reading \"%1\", and there "
                                        "are more.\r\n\r\nShow the rest of them?")
                             .arg(f.Path("progs.txt")),
                         MessageIcon::Question, MessageButtons::YesNo, true, "Duskplan"}));
        if (notShown.isEmpty())
            return;
        // The closing box lists one tab-separated count per line after a blank line.
        QCOMPARE(f.services.messages.last(),
                 (MessageSpec{QStringLiteral("Duskplan did not show the rest of its messages while reading "
                                             "\"%1\". Not shown:\r\n\r\n")
                                      .arg(f.Path("progs.txt")) +
                                  notShown.join("\r\n"),
                              MessageIcon::Information, MessageButtons::Ok, false, "Duskplan"}));
    }

    void eveningHours()
    {
        // The hour is taken modulo 24 and zero-padded, so 1440 gives 00 and 1530 (01h30) gives 01.
        QCOMPARE(EveningHourText(1140), QStringLiteral("19"));
        QCOMPARE(EveningHourText(1439), QStringLiteral("23"));
        QCOMPARE(EveningHourText(1440), QStringLiteral("00"));
        QCOMPARE(EveningHourText(1530), QStringLiteral("01"));
        // A programme on slot 0 is written with the placeholder ID, its end past midnight as
        // 00h15, and a '!' for Important.
        QCOMPARE(ProgrammeLine({Nov23, 1410, 1455, 0, "Planetes", true}),
                 QStringLiteral("  programme {ch??}, 23h30-00h15, \"Planetes\"!"));
    }
};

// Runs without a GUI application object; every message box goes through the fixture's scripted
// services.
QTEST_GUILESS_MAIN(TestProgrammeFile)
#include "tst_programme_file.moc"
