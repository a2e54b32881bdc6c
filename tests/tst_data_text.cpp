// Numbers, dates, lines and the code page as the data files spell them.

#include "guide_data/data_file.h"
#include "guide_data/data_text.h"

#include <QtTest>

class TestDataText : public QObject
{
    Q_OBJECT

  private slots:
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

    void roundsHalvesToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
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
        QCOMPARE(ToInt16(32767.4), std::optional<qint16>(32767));
        QCOMPARE(ToInt16(-32768), std::optional<qint16>(-32768));
        QVERIFY(!ToInt16(32767.5)); // rounds to 32768
        QVERIFY(!ToInt16(-32769));
    }

    void dayNumbers()
    {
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
        QTest::newRow("noon is a half, to the even day") << QTime(12, 0) << 39410;
        QTest::newRow("evening") << QTime(20, 0) << 39410;
    }
    void clockRoundsToTheNearestDay()
    {
        QFETCH(QTime, time);
        QFETCH(int, expected);
        QCOMPARE(DayNumberFromDate(QDate(2007, 11, 23)), 39409);
        QCOMPARE(RoundedDayNumber(QDateTime(QDate(2007, 11, 23), time)), expected);
    }

    void headerDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // -1: not a date
        QTest::newRow("slashes") << "2007/11/23" << 39409;
        QTest::newRow("dashes") << "2007-11-23" << 39409;
        QTest::newRow("points") << "2007.11.23" << 39409;
        QTest::newRow("single digits") << "2007/1/2" << DayNumberFromDate(QDate(2007, 1, 2));
        QTest::newRow("morning time") << "2007/11/23 09:00" << 39409;
        QTest::newRow("afternoon time rounds up") << "2007/11/23 18:00" << 39410;
        QTest::newRow("locale short form") << "23/11/2007" << 39409;
        QTest::newRow("mixed separators") << "2007/11-23" << -1;
        QTest::newRow("no such day") << "2007/02/30" << -1;
        QTest::newRow("words") << "tomorrow" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void headerDates()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        const std::optional<qint32> day = ParseHeaderDate(text);
        QCOMPARE(day.value_or(-1), expected);
    }

    void headerDateReadsBackAsWritten()
    {
        for (const QDate date :
             {QDate(2007, 11, 23), QDate(1899, 12, 30), QDate(2050, 12, 31), QDate(999, 1, 5)}) {
            const qint32 day = DayNumberFromDate(date);
            QCOMPARE(ParseHeaderDate(FormatHeaderDate(day)).value_or(-1), day);
        }
        QCOMPARE(FormatHeaderDate(39409), QStringLiteral("2007/11/23"));
    }

    void lineEnds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("CR alone") << "a\rb" << QStringList{"a", "b"};
        QTest::newRow("LF alone, as written by hand on Linux") << "a\nb\n" << QStringList{"a", "b"};
        QTest::newRow("CR then CR LF is two line ends") << "a\r\r\nb" << QStringList{"a", "", "b"};
        QTest::newRow("empty lines kept") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
        QTest::newRow("no final line end") << "a\r\nb" << QStringList{"a", "b"};
        QTest::newRow("empty file") << "" << QStringList{};
        QTest::newRow("tabs stay") << "\ta\t\n" << QStringList{"\ta\t"};
    }
    void lineEnds()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(SplitLines(text), lines);
    }

    void blanksTrimmedTabsKept()
    {
        QCOMPARE(TrimBlanks("  CHANNELS  "), QStringLiteral("CHANNELS"));
        QCOMPARE(TrimBlanks("\t}"), QStringLiteral("\t}"));
        QCOMPARE(TrimBlanks("   "), QString());
    }

    void codePage()
    {
        QCOMPARE(DecodeCodePage("Caf\xe9 \x85 \x80"), QStringLiteral("Caf\u00e9 \u2026 \u20ac"));
        QCOMPARE(EncodeCodePage(QStringLiteral("Caf\u00e9 \u2026 \u20ac")), QByteArray("Caf\xe9 \x85 \x80"));
        QCOMPARE(EncodeCodePage(QStringLiteral("\u0141\u00f3d\u017a")), QByteArray("?\xf3"
                                                                                   "d?"));
        QByteArray everyByte;
        for (int b = 0; b < 256; ++b)
            everyByte += char(b);
        QCOMPARE(EncodeCodePage(DecodeCodePage(everyByte)), everyByte);
    }

    void writableText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("writable");
        QTest::newRow("plain") << "Planetes" << true;
        QTest::newRow("accents, euro and ellipsis") << "Caf\u00e9 \u20ac\u2026" << true;
        QTest::newRow("double quote") << "The \"Bill\"" << false;
        QTest::newRow("line break") << "a\nb" << false;
        QTest::newRow("outside the code page") << "\u0141\u00f3d\u017a" << false;
    }
    void writableText()
    {
        QFETCH(QString, text);
        QFETCH(bool, writable);
        QCOMPARE(IsWritableText(text), writable);
    }
};

QTEST_GUILESS_MAIN(TestDataText)
#include "tst_data_text.moc"
