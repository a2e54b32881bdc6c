// Numbers, dates, lines and the code page as the data files spell them.

#include "guide/guide_text.h"
#include "guide/tables.h"
#include "guide_files/data_file.h"

#include <QStringDecoder>
#include <QtTest>

// Checks the data-file text helpers through Qt Test data tables. They cover leading numbers,
// evening moments, half-even rounding, day numbers and header dates, line splitting, blank
// trimming, Windows-1252 and UTF-8 detection and conversion, which text may be written, character
// counting and case-blind name comparison. Each slot ending in _data fills a table of named rows,
// and Qt Test runs the slot of the same name once per row, which fetches the columns by name and
// compares. Two groups depend on the process environment: the evening moments assume London time,
// and the header dates fail unless the system locale is en_GB, en_US or de_DE.
class TestDataText : public QObject
{
    Q_OBJECT

  private slots:
    // LeadingNumber skips spaces and tabs, reads the number the text opens with and stops at the
    // first character that cannot continue it, giving 0 when there is none; so "3east" is 3
    // because an e without digits is no exponent, while "1e3" is 1000.
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("channel line") << "14 \"ANIM\"" << 14.0;
        QTest::newRow("negative") << "-1 \"X\"" << -1.0;
        QTest::newRow("fraction") << "2.5x" << 2.5;
        QTest::newRow("leading blanks and tab") << " \t7" << 7.0;
        QTest::newRow("no number") << "\"BBC1\"" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("sign alone") << "-x" << 0.0;
        QTest::newRow("two digits of an hour") << "09" << 9.0;
        QTest::newRow("blank and digit") << " 9" << 9.0;
        QTest::newRow("digit and letter") << "9p" << 9.0;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        QTest::newRow("letter e without digits") << "3east" << 3.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(LeadingNumber(text), expected);
    }

    // London (the CTest environment's zone) on the nights its clocks changed in 2026: forward at
    // 01:00 GMT on 29 March, back at 01:00 GMT on 25 October.
    void eveningMoment_data()
    {
        QTest::addColumn<QDate>("evening");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QDateTime>("moment");
        // Expected moments are built in UTC so the table itself does not depend on the local zone;
        // only EveningMoment applies London time.
        const auto utc = [](int month, int day, int hour, int minute) {
            return QDateTime(QDate(2026, month, day), QTime(hour, minute), QTimeZone::utc());
        };
        // The minute counts from the evening's midnight: 1260 is 21:00, which is 21:00 UTC on GMT
        // in December but 20:00 UTC on BST in July.
        QTest::newRow("an evening in winter") << QDate(2026, 12, 18) << 1260 << utc(12, 18, 21, 0);
        QTest::newRow("an evening in summer") << QDate(2026, 7, 10) << 1260 << utc(7, 10, 20, 0);
        // Minutes past 1440 run into the next day: 1530 is 25:30, that is 01:30 on the 19th.
        QTest::newRow("after midnight, the next day") << QDate(2026, 12, 18) << 1530 << utc(12, 19, 1, 30);
        QTest::newRow("spring, before the change") << QDate(2026, 3, 28) << 1470 << utc(3, 29, 0, 30);
        // 01:30 does not exist in London on 29 March; the expected 01:30 UTC shows the minute is
        // read with the GMT offset from before the jump.
        QTest::newRow("spring, a time the clocks skip") << QDate(2026, 3, 28) << 1530 << utc(3, 29, 1, 30);
        // 1620 is 27:00, so 03:00 BST on the 29th, which is 02:00 UTC.
        QTest::newRow("spring, after the change") << QDate(2026, 3, 28) << 1620 << utc(3, 29, 2, 0);
        QTest::newRow("autumn, before the change") << QDate(2026, 10, 24) << 1470 << utc(10, 24, 23, 30);
        // 01:30 on 25 October happens twice; the expected 00:30 UTC is the first, still on BST,
        // while 1590 (02:30) is already on GMT and equals 02:30 UTC.
        QTest::newRow("autumn, the first of two") << QDate(2026, 10, 24) << 1530 << utc(10, 25, 0, 30);
        QTest::newRow("autumn, after the change") << QDate(2026, 10, 24) << 1590 << utc(10, 25, 2, 30);
    }
    void eveningMoment()
    {
        QFETCH(QDate, evening);
        QFETCH(int, minute);
        QFETCH(QDateTime, moment);
        // The same whatever was read before: a summer and a winter reading first.
        for (const QDate& before : {QDate(2026, 7, 10), QDate(2026, 12, 18)}) {
            // The result is thrown away: the call only makes a summer date and a winter date go
            // through EveningMoment first, so any state it kept from them would show in the next
            // comparison.
            EveningMoment(DayNumberFromDate(before), 1530);
            // EveningMoment answers in seconds since the Unix epoch, hence the conversion of the
            // expected moment.
            QCOMPARE(EveningMoment(DayNumberFromDate(evening), minute), moment.toSecsSinceEpoch());
        }
    }

    void roundsHalvesToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        // Only exact halves go to the even neighbour, and the sign is kept (-2.5 gives -2); 2.6 is
        // no half and rounds up as usual.
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("1.5") << 1.5 << 2.0;
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        QTest::newRow("2.6") << 2.6 << 3.0;
    }
    void roundsHalvesToEven()
    {
        QFETCH(double, value);
        QFETCH(double, expected);
        QCOMPARE(RoundHalfEven(value), expected);
    }

    void sixteenBitLimits()
    {
        // ToInt16 rounds first and then checks the qint16 range, giving an empty optional when the
        // rounded value falls outside.
        QCOMPARE(ToInt16(32767.4), std::optional<qint16>(32767));
        QCOMPARE(ToInt16(-32768), std::optional<qint16>(-32768));
        QVERIFY(!ToInt16(32767.5)); // rounds to 32768
        QVERIFY(!ToInt16(-32769));
    }

    void dayNumbers()
    {
        // Day 2 being 1900-01-01 puts day 0 on 1899-12-30; the last line checks the inverse
        // conversion on the same day.
        QCOMPARE(DayNumberFromDate(QDate(1900, 1, 1)), 2);
        QCOMPARE(DayNumberFromDate(QDate(1973, 12, 16)), 27014);
        QCOMPARE(DayNumberFromDate(QDate(2050, 12, 31)), 55153);
        QCOMPARE(DateFromDayNumber(27014), QDate(1973, 12, 16));
    }

    void clockRoundsToTheNearestDay_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("expected");
        // 2007/11/23 is day 39409, an odd number: noon exactly stays on the even neighbour.
        QTest::newRow("morning") << QTime(11, 59) << 39409;
        // Noon is exactly half a day past the odd day 39409, so half-even rounding lands on 39410.
        QTest::newRow("noon is a half, to the even day") << QTime(12, 0) << 39410;
        QTest::newRow("evening") << QTime(20, 0) << 39410;
    }
    void clockRoundsToTheNearestDay()
    {
        QFETCH(QTime, time);
        QFETCH(int, expected);
        // Guards the premise of the rows: if this date were not day 39409, the expected numbers
        // would test nothing.
        QCOMPARE(DayNumberFromDate(QDate(2007, 11, 23)), 39409);
        // As the rows show, the clock time counts as a part of the day and the sum is rounded:
        // 11:59 stays on the 23rd, 20:00 moves to the 24th.
        QCOMPARE(RoundedDayNumber(QDateTime(QDate(2007, 11, 23), time)), expected);
    }

    // One table for the three locales the tests run in (en_GB, en_US, de_DE): -1 is "not a date".
    void headerDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("enGB");
        QTest::addColumn<int>("enUS");
        QTest::addColumn<int>("deDE");
        const int nov23 = 39409;
        // -1 matches the value_or(-1) in headerDates, so an empty result compares equal to this
        // column.
        const int no = -1;
        auto row = [](const char* name, const QString& text, int enGB, int enUS, int deDE) {
            QTest::newRow(name) << text << enGB << enUS << deDE;
        };
        // Derived with DayNumberFromDate rather than written out, so these rows rest on the
        // conversion checked in dayNumbers.
        const int jan1st2029 = DayNumberFromDate(QDate(2029, 1, 1));
        const int jan1st1930 = DayNumberFromDate(QDate(1930, 1, 1));
        // The year-first forms read alike everywhere.
        row("slashes", "2007/11/23", nov23, nov23, nov23);
        row("dashes", "2007-11-23", nov23, nov23, nov23);
        row("points", "2007.11.23", nov23, nov23, nov23);
        row("single digits", "2007/1/2", 39084, 39084, 39084);
        row("morning time", "2007/11/23 09:00", nov23, nov23, nov23);
        // 18:00 is past noon, so the rounding carries the date to the 24th.
        row("afternoon time rounds up", "2007/11/23 18:00", nov23 + 1, nov23 + 1, nov23 + 1);
        row("a year before 1000", "0999/01/05", DayNumberFromDate(QDate(999, 1, 5)),
            DayNumberFromDate(QDate(999, 1, 5)), DayNumberFromDate(QDate(999, 1, 5)));
        // Each separator is accepted on its own, but one date must use one separator throughout.
        row("mixed separators", "2007/11-23", no, no, no);
        row("no such day", "2007/02/30", no, no, no);
        row("words", "tomorrow", no, no, no);
        row("empty", "", no, no, no);
        // Everything else is the user's own short or long form.
        row("day first, four-digit year", "23/11/2007", nov23, no, no);
        row("day first, two-digit year", "23/11/07", nov23, no, no);
        row("month first, four-digit year", "11/23/2007", no, nov23, no);
        row("month first, two-digit year", "11/23/07", no, nov23, no);
        row("points, two-digit year", "23.11.07", no, no, nov23);
        row("points, four-digit year", "23.11.2007", no, no, nov23);
        // 12/01/30 is 12 January 1930 day-first in en_GB and 1 December 1930 month-first in en_US;
        // de_DE rejects it because its short form uses points.
        row("day or month first", "12/01/30", DayNumberFromDate(QDate(1930, 1, 12)),
            DayNumberFromDate(QDate(1930, 12, 1)), no);
        row("long form, British", "Friday, 23 November 2007", nov23, no, no);
        row("long form, American", "Friday, November 23, 2007", no, nov23, no);
        row("long form, German", "Freitag, 23. November 2007", no, no, nov23);
        // Two-digit years: 00 to 29 are this century, 30 to 99 the last.
        row("29 is 2029", "01/01/29", jan1st2029, jan1st2029, no);
        row("30 is 1930", "01/01/30", jan1st1930, jan1st1930, no);
        row("29 is 2029, with points", "01.01.29", no, no, jan1st2029);
        row("00 is 2000", "01.01.00", no, no, DayNumberFromDate(QDate(2000, 1, 1)));
        row("99 is 1999", "31.12.99", no, no, DayNumberFromDate(QDate(1999, 12, 31)));
        // Only dates with four-digit years can be written back.
        row("first file date", "0100/01/01", FirstFileDate, FirstFileDate, FirstFileDate);
        row("last file date", "9999/12/31", LastFileDate, LastFileDate, LastFileDate);
        row("the day before the first", "0099/12/31", no, no, no);
        row("year 0", "0000/01/01", no, no, no);
        // 18:00 on the last day would round to the year 10000, past LastFileDate, so the whole
        // text is refused.
        row("an afternoon rounding past the last", "9999/12/31 18:00", no, no, no);
        row("five-digit year", "99999/12/31 23:59", no, no, no);
        row("negative year, year first", "-001/01/01", no, no, no);
        row("negative year, day first", "01/01/-0001", no, no, no);
        // Four digits are not enough: year 7 is still below the first file date.
        row("year 7 written with four digits", "23/11/0007", no, no, no);
        row("year 7 written with four digits, points", "23.11.0007", no, no, no);
    }
    void headerDates()
    {
        QFETCH(QString, text);
        QFETCH(int, enGB);
        QFETCH(int, enUS);
        QFETCH(int, deDE);
        // The locale is read at run time, and QVERIFY2 prints its name when it is not one of the
        // three the table knows.
        const QString locale = QLocale::system().name();
        QVERIFY2(locale == "en_GB" || locale == "en_US" || locale == "de_DE", qPrintable(locale));
        const int expected = locale == "en_US" ? enUS : locale == "de_DE" ? deDE : enGB;
        const std::optional<qint32> day = ParseHeaderDate(text);
        // value_or(-1) maps a failed parse onto the -1 that marks "not a date" in the table.
        QCOMPARE(day.value_or(-1), expected);
    }

    void fileDatesAreTheFourDigitYears()
    {
        QCOMPARE(DateFromDayNumber(FirstFileDate), QDate(100, 1, 1));
        QCOMPARE(DateFromDayNumber(LastFileDate), QDate(9999, 12, 31));
        QVERIFY(IsFileDate(FirstFileDate) && IsFileDate(LastFileDate));
        // The range is inclusive at both ends, and one day beyond either end is rejected.
        QVERIFY(!IsFileDate(FirstFileDate - 1) && !IsFileDate(LastFileDate + 1));
    }

    // In every locale, every date the writer can write has a four-digit year and reads back as itself.
    void headerDateReadsBackAsWritten()
    {
        // Both ends of the range and their neighbours, then fixed dates including a leap day and a
        // year below 1000.
        QList<qint32> days{FirstFileDate, FirstFileDate + 1, LastFileDate - 1, LastFileDate};
        for (const QDate date : {QDate(2007, 11, 23), QDate(1899, 12, 30), QDate(2050, 12, 31),
                                 QDate(999, 1, 5), QDate(2000, 2, 29)})
            days << DayNumberFromDate(date);
        // Stepping by 997 samples about one day in every 997 across the whole range, without
        // visiting every day.
        for (qint32 day = FirstFileDate; day <= LastFileDate; day += 997)
            days << day;
        // The form has to be a zero-padded, four-digit year, slash-separated year/month/day; being
        // static, the expression is compiled only once for all the days.
        static const QRegularExpression written(QStringLiteral(R"(^\d{4}/\d{2}/\d{2}$)"));
        for (const qint32 day : std::as_const(days)) {
            const QString text = FormatHeaderDate(day);
            QVERIFY2(written.match(text).hasMatch(), qPrintable(text));
            // The year-first form reads alike in every locale, so this holds whatever locale the
            // test runs in.
            QCOMPARE(ParseHeaderDate(text).value_or(-1), day);
        }
        QCOMPARE(FormatHeaderDate(39409), QStringLiteral("2007/11/23"));
        // Year 100 is padded to four digits, the form ParseHeaderDate accepts back.
        QCOMPARE(FormatHeaderDate(FirstFileDate), QStringLiteral("0100/01/01"));
    }

    void lineEnds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("CR alone") << "a\rb" << QStringList{"a", "b"};
        QTest::newRow("LF alone, as written by hand on Linux") << "a\nb\n" << QStringList{"a", "b"};
        // The lone CR ends a line on its own before the CR LF ends the next, leaving an empty line
        // between.
        QTest::newRow("CR then CR LF is two line ends") << "a\r\r\nb" << QStringList{"a", "", "b"};
        QTest::newRow("empty lines kept") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
        // A missing final line end still yields the last line, and a final line end adds no empty
        // line after it; an empty text has no lines at all.
        QTest::newRow("no final line end") << "a\r\nb" << QStringList{"a", "b"};
        QTest::newRow("empty file") << "" << QStringList{};
        QTest::newRow("tabs stay") << "\ta\t\n" << QStringList{"\ta\t"};
        // Line ends are looked for several characters at a time: each kind at every place in a block.
        for (int before = 0; before <= 8; ++before) {
            // The two runs always total nine characters, so as before goes from 0 to 8 each line
            // end is moved through every offset.
            const QString first(before, QLatin1Char('x'));
            const QString second(9 - before, QLatin1Char('y'));
            QTest::addRow("CR LF after %d characters, then CR", before)
                << first + "\r\n" + second + "\rz" << QStringList{first, second, "z"};
            QTest::addRow("LF after %d characters, then CR CR LF", before) << first + "\n" + second + "\r\r\n"
                                                                           << QStringList{first, second, ""};
        }
        // Each of these characters has 0x0A or 0x0D as one of its bytes, yet none is a line end,
        // so the whole text must stay one line.
        QTest::newRow("other characters with the low byte of a line end")
            << QStringLiteral("\u010d\u0a0a\u0d0d\u0d0a\u0a0d")
            << QStringList{"\u010d\u0a0a\u0d0d\u0d0a\u0a0d"};
    }
    void lineEnds()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(SplitLines(text), lines);
    }

    void blanksTrimmedTabsKept()
    {
        // TrimBlanks removes spaces only: a leading tab survives, and a text of spaces alone
        // becomes empty.
        QCOMPARE(TrimBlanks("  CHANNELS  "), QStringLiteral("CHANNELS"));
        QCOMPARE(TrimBlanks("\t}"), QStringLiteral("\t}"));
        QCOMPARE(TrimBlanks("   "), QString());
    }

    void codePage()
    {
        // In Windows-1252, 0xE9 is é, 0x85 the ellipsis and 0x80 the euro sign.
        QCOMPARE(DecodeCodePage("Caf\xe9 \x85 \x80"), QStringLiteral("Caf\u00e9 \u2026 \u20ac"));
        QCOMPARE(EncodeCodePage(QStringLiteral("Caf\u00e9 \u2026 \u20ac")), QByteArray("Caf\xe9 \x85 \x80"));
        // Ł and ź have no code page byte and become '?', while ó is 0xF3; the literal is split so
        // that "\xf3d" is not read as a single hex escape.
        QCOMPARE(EncodeCodePage(QStringLiteral("\u0141\u00f3d\u017a")), QByteArray("?\xf3"
                                                                                   "d?"));
        QByteArray everyByte;
        for (int b = 0; b < 256; ++b)
            everyByte += char(b);
        // Every one of the 256 bytes decodes to a character that encodes back to the same byte,
        // including the unassigned ones.
        QCOMPARE(EncodeCodePage(DecodeCodePage(everyByte)), everyByte);
    }

    // The code page is decoded by a table, passing over plain ASCII several bytes at a time: every byte
    // must come out as the system's own Windows-1252 converter gives it, wherever it stands.
    void codePageDecodesEveryByteAnywhere_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray everyByte;
        for (int b = 0; b < 256; ++b)
            everyByte += char(b);
        // Padding of 0 to 9 ASCII bytes on each side shifts all 256 bytes across every alignment
        // of a block.
        for (int before = 0; before <= 9; ++before) {
            QTest::addRow("every byte after %d ASCII bytes", before)
                << QByteArray(before, 'a') + everyByte + QByteArray(before, 'b');
            // The ten bytes put 0x9F at each offset from 0 to 9.
            QTest::addRow("0x9F alone after %d ASCII bytes", before)
                << QByteArray(before, 'a') + "\x9f" + QByteArray(9 - before, 'b');
        }
        QTest::newRow("empty") << QByteArray();
    }
    void codePageDecodesEveryByteAnywhere()
    {
        QFETCH(QByteArray, bytes);
        QStringDecoder system("windows-1252");
        const QString expected = system.decode(bytes);
        // Confirms the system converter took the bytes without error, so the comparison against it
        // means something.
        QVERIFY(!system.hasError());
        QCOMPARE(DecodeCodePage(bytes), expected);
    }

    void codePageBlockOf0x80()
    {
        // The five unassigned bytes stand for the control characters of the same number.
        QCOMPARE(DecodeCodePage("\x80\x81\x8d\x8f\x90\x9d\x9f\xa0\xff"),
                 QStringLiteral("\u20ac\u0081\u008d\u008f\u0090\u009d\u0178\u00a0\u00ff"));
        // The typographic marks of the 0x80 block: the curly quotes, the en dash and the trade
        // mark sign.
        QCOMPARE(DecodeCodePage("\x91quoted\x92 \x93twice\x94 \x96 \x99"),
                 QStringLiteral("\u2018quoted\u2019 \u201ctwice\u201d \u2013 \u2122"));
    }

    void detectsTheEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextEncoding>("encoding");
        QByteArray highBytes;
        for (int b = 0x80; b < 0x100; ++b)
            highBytes += char(b);
        // Text that is pure ASCII, or empty, counts as code page; only a valid non-ASCII UTF-8
        // sequence makes it Utf8.
        QTest::newRow("ASCII") << QByteArray("CHANNELS\r\n") << TextEncoding::CodePage;
        QTest::newRow("empty") << QByteArray() << TextEncoding::CodePage;
        QTest::newRow("code page") << QByteArray("Am\xe9lie") << TextEncoding::CodePage;
        // Ascending from 0x80, the first byte is a stray continuation byte, so the run cannot be
        // UTF-8.
        QTest::newRow("every byte from 0x80 on") << highBytes << TextEncoding::CodePage;
        QTest::newRow("UTF-8") << QByteArray("Am\xc3\xa9lie") << TextEncoding::Utf8;
        QTest::newRow("UTF-8, four bytes") << QByteArray("\xf0\x9f\x93\xba TV") << TextEncoding::Utf8;
        // The mark is split from the text because "\xbfC" would otherwise read as one hex escape.
        QTest::newRow("UTF-8 mark") << QByteArray("\xef\xbb\xbf"
                                                  "CHANNELS")
                                    << TextEncoding::Utf8WithMark;
        QTest::newRow("UTF-8 mark and more") << QByteArray("\xef\xbb\xbf"
                                                           "Am\xc3\xa9lie")
                                             << TextEncoding::Utf8WithMark;
        // One invalid sequence anywhere makes the whole text code page, even when other parts are
        // valid UTF-8.
        QTest::newRow("a sequence cut short") << QByteArray("Am\xc3") << TextEncoding::CodePage;
        QTest::newRow("a lead byte without its follower")
            << QByteArray("\xc3lie \xc3\xa9") << TextEncoding::CodePage;
        // C0 A9 is an overlong two-byte form, which UTF-8 forbids.
        QTest::newRow("overlong form") << QByteArray("\xc0\xa9 \xc3\xa9") << TextEncoding::CodePage;
        // ED A0 80 would encode the surrogate U+D800, which UTF-8 may not carry.
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << TextEncoding::CodePage;
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << TextEncoding::CodePage;
        // C3 A9 is valid UTF-8, but the E9 at the end lacks its continuation bytes.
        QTest::newRow("code page text that is also UTF-8")
            << QByteArray("\xc3\xa9t\xe9") << TextEncoding::CodePage;
        // ASCII is passed over eight bytes at a time: what follows it counts wherever it stands.
        for (int before = 0; before <= 9; ++before) {
            // 8 to 17 ASCII bytes place what follows at every offset of the first and second
            // eight-byte block.
            const QByteArray ascii(before + 8, 'a');
            QTest::addRow("UTF-8 after %d ASCII bytes", before + 8)
                << ascii + "\xc3\xa9" << TextEncoding::Utf8;
            QTest::addRow("a sequence cut short after %d ASCII bytes", before + 8)
                << ascii + "\xc3" << TextEncoding::CodePage;
            // Valid UTF-8, an ASCII run and then a lone E9: the check must keep looking after it
            // passes over the run.
            QTest::addRow("code page after UTF-8 and %d ASCII bytes", before + 8)
                << "\xc3\xa9" + ascii + "\xe9" + ascii << TextEncoding::CodePage;
        }
    }
    void detectsTheEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(TextEncoding, encoding);
        QCOMPARE(DetectEncoding(bytes), encoding);
    }

    void encodings()
    {
        const QString text = QStringLiteral("Am\u00e9lie \u2026 \u20ac \u0141");
        QCOMPARE(EncodeText(text, TextEncoding::Utf8), text.toUtf8());
        QCOMPARE(EncodeText(text, TextEncoding::Utf8WithMark), "\xef\xbb\xbf" + text.toUtf8());
        // The code page carries é, … and € but not Ł, which becomes '?'.
        QCOMPARE(EncodeText(text, TextEncoding::CodePage), QByteArray("Am\xe9lie \x85 \x80 ?"));
        // Only the UTF-8 forms are expected to round-trip exactly; the code page loses Ł.
        for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Utf8WithMark})
            QCOMPARE(DecodeText(EncodeText(text, encoding), encoding), text);
        QCOMPARE(DecodeText("Am\xe9lie \x85", TextEncoding::CodePage), QStringLiteral("Am\u00e9lie \u2026"));
    }

    // What no encoding of a data file can carry: the double quote that ends a name, and control
    // characters. Any other character is written, in UTF-8 where the code page lacks it.
    void writableText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<uint>("first"); // the first character refused, 0 for none
        QTest::newRow("plain") << "Planetes" << true << 0u;
        QTest::newRow("accents, euro and ellipsis") << "Caf\u00e9 \u20ac\u2026" << true << 0u;
        QTest::newRow("outside the code page") << "Caf\u00e9 \u0141\u00f3d\u017a" << true << 0u;
        QTest::newRow("Greek") << "\u03a9\u03bc\u03ad\u03b3\u03b1" << true << 0u;
        QTest::newRow("beyond the basic plane") << "\U0001F4FA" << true << 0u;
        QTest::newRow("double quote") << "The \"Bill\"" << false << uint('"');
        QTest::newRow("line break") << "a\nb" << false << uint('\n');
        // The tab is refused even after a letter that forces UTF-8, so control characters are
        // barred in either encoding.
        QTest::newRow("tab after a Polish letter") << "\u0141\tb" << false << uint('\t');
        QTest::newRow("delete") << "a\u007fb" << false << 0x7fu;
        QTest::newRow("a control character of the upper half") << "a\u0085b" << false << 0x85u;
        // A lone surrogate is reported as its own code unit, 0xD800.
        QTest::newRow("a lone surrogate") << QString(QChar(0xd800)) << false << 0xd800u;
    }
    void writableText()
    {
        QFETCH(QString, text);
        QFETCH(bool, writable);
        QFETCH(uint, first);
        QCOMPARE(IsWritableText(text), writable);
        // The channel file and programme file checks must agree with the general one in every row.
        QCOMPARE(IsWritableInChannelFile(text), writable);
        QCOMPARE(IsWritableInProgrammeFile(text), writable);
        // A first of 0 stands for no refused character, that is an empty optional.
        QCOMPARE(FirstUnwritableCharacter(text),
                 first == 0 ? std::nullopt : std::optional<char32_t>(char32_t(first)));
    }

    // A Windows-1252 file stays so while the code page holds its text and its bytes read back as
    // that text; otherwise its rewrite is UTF-8. UTF-8 files stay UTF-8.
    void encodingForRewrite_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<TextEncoding>("written");
        const auto codePage = TextEncoding::CodePage;
        const auto utf8 = TextEncoding::Utf8;
        QTest::newRow("ASCII") << "; file\r\nPlain\r\n" << codePage << codePage;
        QTest::newRow("Western European") << "Caf\u00e9 \u20ac \u2026" << codePage << codePage;
        // Ś and ł have no code page bytes, so keeping Windows-1252 would lose them.
        QTest::newRow("Polish") << "\u015awiat wed\u0142ug Kiepskich" << codePage << utf8;
        QTest::newRow("Chinese") << "\u4e2d\u6587" << codePage << utf8;
        QTest::newRow("an emoji") << "a\U0001F600" << codePage << utf8;
        // Bytes DF 85 are valid UTF-8 ("\u07c5"): the next start-up would read another name.
        QTest::newRow("a name shortened right after sharp s") << "Stra\u00df\u2026" << codePage << utf8;
        // ï, » and ¿ encode to EF BB BF, which is the UTF-8 mark, so a later read would take the
        // file for UTF-8.
        QTest::newRow("code page bytes that open like UTF-8's mark")
            << "\u00ef\u00bb\u00bfx" << codePage << utf8;
        // A UTF-8 file is never switched back to the code page, even when its text would fit.
        QTest::newRow("the same in a UTF-8 file") << "Stra\u00df\u2026" << utf8 << utf8;
        QTest::newRow("ASCII in a UTF-8 file") << "Plain" << utf8 << utf8;
        QTest::newRow("Polish with a mark")
            << "\u0141\u00f3d\u017a" << TextEncoding::Utf8WithMark << TextEncoding::Utf8WithMark;
    }
    void encodingForRewrite()
    {
        QFETCH(QString, text);
        QFETCH(TextEncoding, encoding);
        QFETCH(TextEncoding, written);
        QCOMPARE(EncodingForRewrite(text, encoding), written);
        // Whatever it chose reads back as the same text.
        const QByteArray bytes = EncodeText(text, written);
        // Detecting the written bytes afresh and decoding them must give the text back, as it
        // would be read at the next start-up.
        QCOMPARE(DecodeText(bytes, DetectEncoding(bytes)), text);
    }

    // A name's length is its characters as the user sees them, and a cut never splits one.
    void characters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("firstThree");
        QTest::addColumn<QString>("fromSecondTwo");
        QTest::newRow("ASCII") << "Planetes" << 8 << "Pla"
                               << "la";
        // Each emoji is two UTF-16 units but counts once, so the first three characters span five
        // units.
        QTest::newRow("emoji") << "a\U0001F600\U0001F600\U0001F600" << 4 << "a\U0001F600\U0001F600"
                               << "\U0001F600\U0001F600";
        QTest::newRow("Chinese") << "\u4e2d\u6587\u53f0" << 3 << "\u4e2d\u6587\u53f0"
                                 << "\u6587\u53f0";
        // Asking for more than there is gives what there is, and a start past the end gives an
        // empty text.
        QTest::newRow("shorter than asked") << "\U0001F600" << 1 << "\U0001F600"
                                            << "";
        // A high surrogate not followed by a low one counts alone and is not joined with the 'a'
        // after it.
        QTest::newRow("a lone high surrogate counts as one")
            << QString(QChar(0xd800)) + "ab" << 3 << QString(QChar(0xd800)) + "ab"
            << "ab";
    }
    void characters()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QString, firstThree);
        QFETCH(QString, fromSecondTwo);
        // Cast to qsizetype so that QCOMPARE sees the same type as CharacterCount returns.
        QCOMPARE(CharacterCount(text), qsizetype(count));
        QCOMPARE(LeftCharacters(text, 3), firstThree);
        QCOMPARE(MidCharacters(text, 1, 2), fromSecondTwo);
    }

    // Names compared without regard to letter case in every script.
    void namesIgnoringCase_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("ASCII") << "bbc one"
                               << "BBC One" << true;
        // Upper-case Greek ending in Σ against lower case ending in the final ς: both sigmas must
        // fold alike.
        QTest::newRow("Greek, with a final sigma") << "\u03a9\u039c\u0388\u0393\u0391\u03a3"
                                                   << "\u03c9\u03bc\u03ad\u03b3\u03b1\u03c2" << true;
        QTest::newRow("Polish") << "\u015aWIAT"
                                << "\u015bwiat" << true;
        QTest::newRow("Cyrillic") << "\u041d\u041e\u0412\u041e\u0421\u0422\u0418"
                                  << "\u043d\u043e\u0432\u043e\u0441\u0442\u0438" << true;
        // Deseret capital and small letters lie beyond the basic plane, so each is a surrogate
        // pair in a QString.
        QTest::newRow("Deseret, beyond the basic plane") << "\U00010400"
                                                         << "\U00010428" << true;
        // Two Chinese titles that a trip through the code page made "??" alike.
        QTest::newRow("two different Chinese titles") << "\u65b0\u95fb"
                                                      << "\u5929\u6c14" << false;
        // Only case is ignored, not accents: e and é stay different.
        QTest::newRow("accent matters") << "Cafe"
                                        << "Caf\u00e9" << false;
    }
    void namesIgnoringCase()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(SameNameIgnoringCase(a, b), same);
        // Equal keys must match exactly when the names compare the same, so the key gives the same
        // answers wherever it replaces SameNameIgnoringCase.
        QCOMPARE(CaseFoldedKey(a) == CaseFoldedKey(b), same);
    }
};

// QTEST_GUILESS_MAIN builds main on QCoreApplication; the moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestDataText)
#include "tst_data_text.moc"
