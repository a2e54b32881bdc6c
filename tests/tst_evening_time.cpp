// Typed start and end times read into evening minutes, with their messages and clipping.

#include "guide/evening_time.h"
#include "support/scripted_services.h"

#include <QtTest>

namespace {
// Builds the warning form every bad-input message shares: warning icon, a lone Ok button, the
// false flag and the "Duskplan" title, so only the text varies between them.
MessageSpec Warning(const QString& text)
{
    return MessageSpec{text, MessageIcon::Warning, MessageButtons::Ok, false, "Duskplan"};
}

// The one message here without an icon, expected for empty or blank-only input; button, flag and
// title match the warnings.
MessageSpec NotGiven(const QString& which)
{
    return MessageSpec{QStringLiteral("The %1 time has not been given.").arg(which), MessageIcon::None,
                       MessageButtons::Ok, false, "Duskplan"};
}

MessageSpec Incorrect(const QString& which)
{
    // The \r\n is part of the expected text, so the shown message must carry the same line break
    // character for character.
    return Warning(
        QStringLiteral("The %1 time is incorrectly specified. \r\nIt should be <hour><sep><minute>, such "
                       "as 9.30 or 21h30 for half past nine (pm).")
            .arg(which));
}

// part is the bracketed number: 1 when the hour piece fails to convert, 2 when the minute piece
// does, as rows such as "9:32768" and "8 p.m." show.
MessageSpec NoSense(const QString& which, int part)
{
    return Warning(
        QStringLiteral("Unable to make sense of the %1 time. [%2]\r\nPlease specify it like 9.30 or 21h30...")
            .arg(which)
            .arg(part));
}

MessageSpec BogusHours(const QString& which)
{
    return Warning(
        QStringLiteral("The %1 time hours are bogus - should be in the range 0 to 23!").arg(which));
}

// Expected once an am or pm mark has been read: "0pm" and "21:30pm" reach it, while "0am" is
// accepted as midnight.
MessageSpec BogusClockHours(const QString& which)
{
    return Warning(
        QStringLiteral("The %1 time hours are bogus - should be in the range 1 to 12 before am or pm!")
            .arg(which));
}

MessageSpec BogusMinutes(const QString& which)
{
    return Warning(
        QStringLiteral("The %1 time minutes are bogus - should be in the range 0 to 59!").arg(which));
}

// Expected together with a result of 1140, the 19:00 edge of the grid, whenever a start reads
// earlier than that.
const MessageSpec StartsTooEarly =
    Warning("This programme starts too early, the grid only shows programming after 7pm. Therefore this "
            "programme will be "
            "clipped to begin at 7pm. This does not affect the final printout.");
// Expected together with a result of 1680, which is 28 × 60 or 4am after midnight, whenever an end
// reads later than that.
const MessageSpec EndsTooLate = Warning("This programme goes on too long, the grid only goes up to 4am. "
                                        "Therefore this programme will be clipped to "
                                        "finish at 4am. This does not affect the final printout.");

using Messages = QList<MessageSpec>;

// Both data tables share these four columns, so CheckParse fetches them the same way for either
// locale.
void AddColumns()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("expected");
    QTest::addColumn<Messages>("messages");
}

// Checks the returned minutes first, then the shown texts, then the full message specs, so a wrong
// message shows up as readable text before icons, buttons or flags are compared.
void CheckParse()
{
    QFETCH(QString, text);
    QFETCH(QString, which);
    QFETCH(int, expected);
    QFETCH(Messages, messages);
    // The fixture's scripted services record each message the parse shows, which the two
    // comparisons below read back.
    GuideFixture f;
    QCOMPARE(ParseEveningTime(text, which), expected);
    // Joining both sides with a visible marker makes a failing comparison print the whole sequence
    // of texts on each side.
    QCOMPARE(f.services.Texts().join("\n---\n"), [&] {
        QStringList texts;
        for (const MessageSpec& m : messages)
            texts << m.text;
        return texts.join("\n---\n");
    }());
    // Also compares icon, buttons, flag and title, which the text comparison above leaves out.
    QCOMPARE(f.services.messages, messages);
}

// The locale test entry sets this, so that a locale that failed to switch cannot pass unnoticed.
bool LocaleSwitchExpected()
{
    // Only whether the variable is set counts; its value is never read.
    return qEnvironmentVariableIsSet("DUSKPLAN_DECIMAL_COMMA");
}
} // namespace

class TestEveningTime : public QObject
{
    Q_OBJECT

  private slots:
    void readsTypedTimes_data()
    {
        AddColumns();
        const QString start = "start";
        const QString end = "end";
        // An empty list: such a row must show no message at all.
        const Messages none;

        // Input that is empty or holds only spaces returns -1 with the not-given message rather
        // than a format warning.
        QTest::newRow("empty") << "" << start << -1 << Messages{NotGiven(start)};
        QTest::newRow("blanks only") << "    " << start << -1 << Messages{NotGiven(start)};
        QTest::newRow("empty end") << "" << end << -1 << Messages{NotGiven(end)};

        // The separator may be a colon, h, point or space, and 9 and 21 read alike: 21 × 60 + 30 =
        // 1290.
        QTest::newRow("21:30") << "21:30" << start << 1290 << none;
        QTest::newRow("21h30") << "21h30" << start << 1290 << none;
        QTest::newRow("9.30") << "9.30" << start << 1290 << none;
        QTest::newRow("9 30") << "9 30" << start << 1290 << none;
        QTest::newRow("21.30") << "21.30" << start << 1290 << none;
        QTest::newRow("9.30 between blanks") << "  9.30   " << start << 1290 << none;
        QTest::newRow("blank after the separator") << "9: 30" << start << 1290 << none;

        // A bare hour reads on the evening scale: "7" gives 19 × 60 = 1140, "0" and "12" give 24 ×
        // 60 = 1440, and "1" and "13" give 25 × 60 = 1500.
        QTest::newRow("21") << "21" << start << 1260 << none;
        QTest::newRow("9") << "9" << start << 1260 << none;
        QTest::newRow("7") << "7" << start << 1140 << none;
        QTest::newRow("0") << "0" << start << 1440 << none;
        QTest::newRow("12") << "12" << start << 1440 << none;
        QTest::newRow("1") << "1" << start << 1500 << none;
        QTest::newRow("13") << "13" << start << 1500 << none;
        QTest::newRow("4") << "4" << start << 1680 << none;
        QTest::newRow("23:59") << "23:59" << end << 1439 << none;

        // The minute piece is converted as a number, so "3" and "05" are 3 and 5 minutes, and a
        // fractional minute rounds half to even: 30.5 gives 30, 31.5 gives 32, so 1260 + 32 =
        // 1292.
        QTest::newRow("9.3 is three minutes") << "9.3" << start << 1263 << none;
        QTest::newRow("9.05") << "9.05" << start << 1265 << none;
        QTest::newRow("minute half rounds to even, down") << "9:30.5" << start << 1290 << none;
        QTest::newRow("minute half rounds to even, up") << "9:31.5" << start << 1292 << none;

        // The clock as the guide's header writes it: the same minutes as the 24-hour forms above.
        QTest::newRow("9pm") << "9pm" << start << 1260 << none;
        QTest::newRow("8pm") << "8pm" << start << 1200 << none;
        QTest::newRow("8.30pm") << "8.30pm" << start << 1230 << none;
        // The am or pm mark matches in any case and may follow a blank.
        QTest::newRow("8:30 PM") << "8:30 PM" << start << 1230 << none;
        QTest::newRow("8h30Pm, blanks around") << "  8h30Pm  " << end << 1230 << none;
        QTest::newRow("7pm") << "7pm" << start << 1140 << none;
        QTest::newRow("11:59 pm") << "11:59 pm" << end << 1439 << none;
        // 12am reads as 24 × 60 = 1440, so "12.15 AM" gives 1455.
        QTest::newRow("12am is midnight") << "12am" << start << 1440 << none;
        QTest::newRow("12.15 AM") << "12.15 AM" << end << 1455 << none;
        QTest::newRow("1am") << "1am" << start << 1500 << none;
        QTest::newRow("4:30am end kept") << "4:30am" << end << 1710 << none;
        QTest::newRow("5:59am start") << "5:59am" << start << 1799 << none;
        // Clipping follows the clock reading: 5am lies past the end limit of 1680, while as a
        // start "5:59am" is kept at 1799.
        QTest::newRow("5am end clipped") << "5am" << end << 1680 << Messages{EndsTooLate};
        QTest::newRow("6pm start clipped") << "6pm" << start << 1140 << Messages{StartsTooEarly};
        // 12pm reads as noon, before 19:00, so as a start it clips to 1140.
        QTest::newRow("12pm is noon, start clipped") << "12pm" << start << 1140 << Messages{StartsTooEarly};
        QTest::newRow("8am start clipped") << "8am" << start << 1140 << Messages{StartsTooEarly};
        QTest::newRow("8am end clipped") << "8am" << end << 1680 << Messages{EndsTooLate};
        QTest::newRow("3pm end clipped") << "3pm" << end << 1680 << Messages{EndsTooLate};
        QTest::newRow("21:30pm") << "21:30pm" << start << -1 << Messages{BogusClockHours(start)};
        // Midnight as the guide's header writes it.
        QTest::newRow("0am is midnight") << "0am" << end << 1440 << none;
        QTest::newRow("0.30am") << "0.30am" << start << 1470 << none;
        QTest::newRow("0pm") << "0pm" << start << -1 << Messages{BogusClockHours(start)};
        QTest::newRow("8:75pm") << "8:75pm" << start << -1 << Messages{BogusMinutes(start)};
        // With no minute after it the colon stays in the hour piece, so "8:" fails to convert and
        // part 1 is reported; "9:" and "21h" do the same.
        QTest::newRow("8:pm, colon stays in the hour")
            << "8:pm" << start << -1 << Messages{NoSense(start, 1)};
        QTest::newRow("pm alone") << "pm" << start << -1 << Messages{Incorrect(start)};
        // "p" and "p.m." are not marks: "8p" fails in the hour piece, and in "8 p.m." the text
        // after the blank is taken as the minute piece, part 2.
        QTest::newRow("8p is no mark") << "8p" << start << -1 << Messages{NoSense(start, 1)};
        QTest::newRow("8 p.m. is no mark") << "8 p.m." << start << -1 << Messages{NoSense(start, 2)};
        QTest::newRow("21h: letter stays in the hour") << "21h" << start << -1 << Messages{NoSense(start, 1)};
        QTest::newRow("9:, colon stays in the hour") << "9:" << end << -1 << Messages{NoSense(end, 1)};
        // Under a decimal point locale "9." converts as the number 9, so it reads as 1260 without
        // a message.
        QTest::newRow("9. converts whole") << "9." << start << 1260 << none;

        // Without a separator the whole text is the hour, 2130, which fails the 0 to 23 range.
        QTest::newRow("2130 has no separator") << "2130" << start << -1 << Messages{BogusHours(start)};
        QTest::newRow("24:00") << "24:00" << start << -1 << Messages{BogusHours(start)};
        // 32767 converts and fails the range, while 32768 and 99999 do not convert at all and give
        // the no-sense message; the minute piece has the same limit.
        QTest::newRow("largest 16-bit hour") << "32767" << start << -1 << Messages{BogusHours(start)};
        QTest::newRow("99999 beyond 16 bits") << "99999" << start << -1 << Messages{NoSense(start, 1)};
        QTest::newRow("32768 beyond 16 bits") << "32768" << start << -1 << Messages{NoSense(start, 1)};
        QTest::newRow("minute beyond 16 bits") << "9:32768" << start << -1 << Messages{NoSense(start, 2)};

        // A leading minus, letter, separator or tab gives the format warning instead of a
        // conversion failure.
        QTest::newRow("-1") << "-1" << start << -1 << Messages{Incorrect(start)};
        QTest::newRow("x9") << "x9" << start << -1 << Messages{Incorrect(start)};
        QTest::newRow(":30") << ":30" << end << -1 << Messages{Incorrect(end)};
        QTest::newRow("tab is not a blank") << "\t9" << start << -1 << Messages{Incorrect(start)};

        QTest::newRow("9:75") << "9:75" << start << -1 << Messages{BogusMinutes(start)};
        QTest::newRow("9:-5") << "9:-5" << end << -1 << Messages{BogusMinutes(end)};
        // Only one message is shown, the hours one, yet "25:xx" shows the minute piece is
        // converted before the hours are range checked.
        QTest::newRow("25:99 tells only the hours") << "25:99" << start << -1 << Messages{BogusHours(start)};
        QTest::newRow("25:xx converts the minute first")
            << "25:xx" << start << -1 << Messages{NoSense(start, 2)};
        QTest::newRow("end hours") << "25" << end << -1 << Messages{BogusHours(end)};

        QTest::newRow("start 6") << "6" << start << 1140 << Messages{StartsTooEarly};
        QTest::newRow("start 18") << "18" << start << 1140 << Messages{StartsTooEarly};
        QTest::newRow("start 18:45") << "18:45" << start << 1140 << Messages{StartsTooEarly};
        // Clipping is decided before the minutes are range checked, so a start of "18:99" or an
        // end of "5:99" clips without a bogus minutes message.
        QTest::newRow("start 18:99, clipped minute passes")
            << "18:99" << start << 1140 << Messages{StartsTooEarly};
        QTest::newRow("end 5") << "5" << end << 1680 << Messages{EndsTooLate};
        QTest::newRow("end 6:15") << "6:15" << end << 1680 << Messages{EndsTooLate};
        QTest::newRow("end 17") << "17" << end << 1680 << Messages{EndsTooLate};
        QTest::newRow("end 18:30") << "18:30" << end << 1680 << Messages{EndsTooLate};
        QTest::newRow("end 5:99, clipped minute passes") << "5:99" << end << 1680 << Messages{EndsTooLate};

        // The limits differ by side: a start of 5:59, 1799, is kept while an end above 1680 clips,
        // and "7" is kept as an end at 1140.
        QTest::newRow("start 5") << "5" << start << 1740 << none;
        QTest::newRow("start 4") << "4" << start << 1680 << none;
        QTest::newRow("start 5:59") << "5:59" << start << 1799 << none;
        QTest::newRow("end 4:30") << "4:30" << end << 1710 << none;
        QTest::newRow("end 7") << "7" << end << 1140 << none;

        // Only the exact word "start" takes the start rule; any other word, "Start" included,
        // takes the end rule, and the word is set into the messages as given.
        QTest::newRow("other word takes the end rule") << "17"
                                                       << "finish" << 1680 << Messages{EndsTooLate};
        QTest::newRow("other word in the message") << "25"
                                                   << "finish" << -1 << Messages{BogusHours("finish")};
        QTest::newRow("Start in capitals takes the end rule") << "5"
                                                              << "Start" << 1680 << Messages{EndsTooLate};
    }
    void readsTypedTimes()
    {
        // Rows such as "9.", "9:30.5" and "21.30" depend on the locale's decimal separator, so
        // under another locale they are skipped rather than failed.
        if (QLocale::system().decimalPoint() != QLatin1String("."))
            QSKIP("these cases are written for a locale with a decimal point");
        CheckParse();
    }

    // The number conversion follows the user's locale; the test entry with a German locale runs these.
    void readsTypedTimesWithDecimalComma_data()
    {
        AddColumns();
        const QString start = "start";
        const Messages none;
        // Under a decimal comma "9," converts whole and "9." does not, the reverse of the first
        // table.
        QTest::newRow("9, converts whole") << "9," << start << 1260 << none;
        QTest::newRow("9. does not convert") << "9." << start << -1 << Messages{NoSense(start, 1)};
        // The comma also separates hour from minute here, and the point still does.
        QTest::newRow("comma as the separator") << "21,30" << start << 1290 << none;
        QTest::newRow("point still separates") << "9.30" << start << 1290 << none;
        QTest::newRow("minute with decimal comma rounds to even") << "9:31,5" << start << 1292 << none;
        QTest::newRow("minute with decimal point fails")
            << "9:30.5" << start << -1 << Messages{NoSense(start, 2)};
        // The point groups thousands here, so "1.000" converts to 1000 minutes and fails the
        // minute range rather than the conversion.
        QTest::newRow("point groups thousands") << "9:1.000" << start << -1 << Messages{BogusMinutes(start)};
    }
    void readsTypedTimesWithDecimalComma()
    {
        // When the variable is set the locale must have switched, so a wrong decimal separator
        // fails instead of skipping.
        if (LocaleSwitchExpected())
            QCOMPARE(QLocale::system().decimalPoint(), QString(","));
        else if (QLocale::system().decimalPoint() != QLatin1String(","))
            QSKIP("run by the test entry with a locale whose decimal separator is a comma");
        CheckParse();
    }
};

// Runs under a QCoreApplication, as these cases open no windows.
QTEST_GUILESS_MAIN(TestEveningTime)
#include "tst_evening_time.moc"
