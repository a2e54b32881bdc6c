// The user services of a run without windows: boxes become blocks of text on standard error and
// questions take their default answers.

#include "shell/console_user_services.h"

#include <QtTest>
#include <cstdio>

// Registering both types as metatypes lets them be used as QTest data columns and fetched with
// QFETCH in the table-driven tests below.
Q_DECLARE_METATYPE(MessageSpec)
Q_DECLARE_METATYPE(MessageAnswer)

namespace {
// What the services wrote into a stream of their own.
QByteArray Written(const QList<MessageSpec>& messages, QList<MessageAnswer>* answers = nullptr,
                   ConsoleUserServices::Verbosity verbosity = ConsoleUserServices::Everything)
{
    // An anonymous temporary stream per call keeps each test's output apart from the real standard
    // error and from other calls; it is deleted when closed.
    std::FILE* stream = std::tmpfile();
    if (!stream)
        qFatal("no temporary stream");
    // The services write only to the given stream, and the verbosity decides which boxes reach it
    // at all.
    ConsoleUserServices services(stream, verbosity);
    for (const MessageSpec& message : messages) {
        // Message returns at once with the box's default answer; answers are appended in call
        // order, so the list lines up one-to-one with the messages.
        const MessageAnswer answer = services.Message(message);
        if (answers)
            answers->append(answer);
    }
    // The buffer is sized first and then shrunk to the byte count fread returns, so a shorter
    // block is not padded with NULs; at most 4096 bytes are read back.
    QByteArray bytes(4096, '\0');
    // Writing left the position at the end of the stream, so it must be rewound before anything
    // can be read.
    std::rewind(stream);
    bytes.resize(qsizetype(std::fread(bytes.data(), 1, size_t(bytes.size()), stream)));
    std::fclose(stream);
    return bytes;
}
} // namespace

class TestConsoleUserServices : public QObject
{
    Q_OBJECT

  private slots:
    void writesEveryBoxAsOneBlock_data();
    void writesEveryBoxAsOneBlock();
    void keepsBlocksApart();
    void troubleOnlyLeavesOutWhatOnlyInforms();
    void waitIsOneLineUnlessOnlyTroubleIsWritten_data();
    void waitIsOneLineUnlessOnlyTroubleIsWritten();
};

void TestConsoleUserServices::writesEveryBoxAsOneBlock_data()
{
    QTest::addColumn<MessageSpec>("message");
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<MessageAnswer>("answer");

    // The expected block is the title line, then the text with each CR LF turned into LF, then one
    // blank line: here "Duskplan\n" + text + "\n\n".
    QTest::newRow("warning")
        << MessageSpec{"Error while printing - Subscript out of range\r\n\r\nPrintout abandoned.",
                       MessageIcon::Warning, MessageButtons::Ok, false, "Duskplan"}
        << QByteArray("Duskplan\nError while printing - Subscript out of range\n\nPrintout "
                      "abandoned.\n\n")
        << MessageAnswer::Ok;
    // The text already ends in CR LF, yet the block still ends in exactly one blank line
    // ("6\n\n"), so a trailing line end is not doubled; the tabs pass through unchanged.
    QTest::newRow("table of values keeps its tabs")
        << MessageSpec{"An error.\r\n\r\n\tError:\tOverflow\r\n\tCode:\t6\r\n", MessageIcon::Error,
                       MessageButtons::Ok, false, "Duskplan - Decentralised Error Catch"}
        << QByteArray("Duskplan - Decentralised Error Catch\nAn error.\n\n\tError:\tOverflow\n\tCode:\t6\n\n")
        << MessageAnswer::Ok;
    // The fourth field is false here and the answer is Yes; in the next row it is true and the
    // answer is No.
    QTest::newRow("question, default Yes")
        << MessageSpec{"Go on?", MessageIcon::Question, MessageButtons::YesNo, false, "Duskplan"}
        << QByteArray("Duskplan\nGo on?\n\n") << MessageAnswer::Yes;
    QTest::newRow("question, default No")
        << MessageSpec{"Print your programme guide to the system default printer (PDF)?",
                       MessageIcon::Question, MessageButtons::YesNo, true, "Duskplan  v0.06 (2007/11/23)"}
        << QByteArray(
               "Duskplan  v0.06 (2007/11/23)\nPrint your programme guide to the system default printer "
               "(PDF)?\n\n")
        << MessageAnswer::No;
    // The expected bytes come from toLocal8Bit, so the row holds in whatever local encoding the
    // test runs under.
    QTest::newRow("text in the system's own characters")
        << MessageSpec{QStringLiteral("The name will be truncated to \"A prog…\"."), MessageIcon::Warning,
                       MessageButtons::Ok, false, "Duskplan"}
        << QStringLiteral("Duskplan\nThe name will be truncated to \"A prog…\".\n\n").toLocal8Bit()
        << MessageAnswer::Ok;
}

void TestConsoleUserServices::writesEveryBoxAsOneBlock()
{
    QFETCH(MessageSpec, message);
    QFETCH(QByteArray, block);
    QFETCH(MessageAnswer, answer);

    QList<MessageAnswer> answers;
    QCOMPARE(Written({message}, &answers), block);
    QCOMPARE(answers, QList<MessageAnswer>{answer});
}

void TestConsoleUserServices::keepsBlocksApart()
{
    const MessageSpec first{"One.", MessageIcon::Warning, MessageButtons::Ok, false, "Duskplan"};
    const MessageSpec second{"Two.\r\n", MessageIcon::Information, MessageButtons::Ok, false,
                             "Printout problem"};
    // Two boxes give two blocks back to back: each block's own blank line is the only thing
    // between them, and the lone CR LF after "Two." again gives a single newline.
    QCOMPARE(Written({first, second}), QByteArray("Duskplan\nOne.\n\nPrintout problem\nTwo.\n\n"));
}

// A job run by cron mails whatever it prints: a job that went well prints nothing, one that met
// trouble says so, and every question still takes its default answer.
void TestConsoleUserServices::troubleOnlyLeavesOutWhatOnlyInforms()
{
    // Under TroubleOnly only the Information box is left out; the Warning, Question, Error and
    // None boxes are written, and all five still return an answer, the question taking its default
    // No.
    const QList<MessageSpec> messages{
        {"Import of the listing \"tv.xml\":\r\nadded: 8", MessageIcon::Information, MessageButtons::Ok, false,
         "Duskplan"},
        {"Cannot locate programme data!", MessageIcon::Warning, MessageButtons::Ok, false, "Duskplan"},
        {"Show the rest?", MessageIcon::Question, MessageButtons::YesNo, true, "Duskplan"},
        {"The listing cannot be read.", MessageIcon::Error, MessageButtons::Ok, false, "Duskplan"},
        {"The time has not been given.", MessageIcon::None, MessageButtons::Ok, false, "Duskplan"}};
    QList<MessageAnswer> answers;
    QCOMPARE(
        Written(messages, &answers, ConsoleUserServices::TroubleOnly),
        QByteArray("Duskplan\nCannot locate programme data!\n\nDuskplan\nShow the rest?\n\n"
                   "Duskplan\nThe listing cannot be read.\n\nDuskplan\nThe time has not been given.\n\n"));
    QCOMPARE(answers, (QList<MessageAnswer>{MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::No,
                                            MessageAnswer::Ok, MessageAnswer::Ok}));
}

void TestConsoleUserServices::waitIsOneLineUnlessOnlyTroubleIsWritten_data()
{
    // The verbosity travels as an int and is cast back when the services are built.
    QTest::addColumn<int>("verbosity");
    QTest::addColumn<int>("triesUntilFree"); // -1: never
    QTest::addColumn<int>("limit");          // milliseconds
    QTest::addColumn<int>("quietWait");      // milliseconds
    QTest::addColumn<int>("end");
    QTest::addColumn<QByteArray>("written");
    const QByteArray line =
        "Duskplan: Waiting for process 4711 (duskplan --import-xmltv week.xml) to finish.\n";
    QTest::newRow("everything, free at the third try")
        << int(ConsoleUserServices::Everything) << 3 << 200 << 10000 << int(WaitEnd::Done) << line;
    // tries starts at 0 and is incremented before the comparison, so it can never equal -1;
    // waiting goes on until the 200 ms limit and ends in TimedOut.
    QTest::newRow("everything, never free")
        << int(ConsoleUserServices::Everything) << -1 << 200 << 10000 << int(WaitEnd::TimedOut) << line;
    // A job that waits its turn for a moment has done nothing wrong, and its mail stays empty.
    QTest::newRow("trouble only") << int(ConsoleUserServices::TroubleOnly) << 3 << 200 << 10000
                                  << int(WaitEnd::Done) << QByteArray();
    // The limit of 20000 ms exceeds the quiet wait of 10000 ms, but the third try comes well
    // before either, so nothing is written.
    QTest::newRow("trouble only, free well before the quiet wait")
        << int(ConsoleUserServices::TroubleOnly) << 3 << 20000 << 10000 << int(WaitEnd::Done) << QByteArray();
    // One that waits longer says so, and goes on waiting to the limit.
    QTest::newRow("trouble only, waiting past the quiet wait")
        << int(ConsoleUserServices::TroubleOnly) << -1 << 200 << 50 << int(WaitEnd::TimedOut) << line;
    // --pdf tells at once what holds up its page.
    QTest::newRow("trouble and waits, free at the third try")
        << int(ConsoleUserServices::TroubleAndWaits) << 3 << 200 << 10000 << int(WaitEnd::Done) << line;
}

void TestConsoleUserServices::waitIsOneLineUnlessOnlyTroubleIsWritten()
{
    QFETCH(int, verbosity);
    QFETCH(int, triesUntilFree);
    QFETCH(int, limit);
    QFETCH(int, quietWait);
    QFETCH(int, end);
    QFETCH(QByteArray, written);
    std::FILE* stream = std::tmpfile();
    QVERIFY(stream);
    ConsoleUserServices services(stream, ConsoleUserServices::Verbosity(verbosity),
                                 std::chrono::milliseconds(quietWait));
    int tries = 0;
    // The lambda reports the wait as over only on its triesUntilFree-th call; for 3 the calls
    // return false, false, true.
    const WaitEnd result = services.WaitWhile(
        "Waiting for process 4711 (duskplan --import-xmltv week.xml) to finish.",
        [&] { return ++tries == triesUntilFree; }, std::chrono::milliseconds(limit));
    QCOMPARE(int(result), end);
    // When the wait ends early, the count proves no extra try was made after the third; when it
    // never ends, at least two tries show it was retried.
    if (triesUntilFree > 0)
        QCOMPARE(tries, triesUntilFree);
    else
        QVERIFY(tries >= 2); // tried again until the limit
    // The same read-back as in Written: rewind, then read at most 4096 bytes and trim the buffer
    // to what was read.
    QByteArray bytes(4096, '\0');
    std::rewind(stream);
    bytes.resize(qsizetype(std::fread(bytes.data(), 1, size_t(bytes.size()), stream)));
    std::fclose(stream);
    QCOMPARE(bytes, written);
}

// The tests need no windows, so a console-only application object is enough to run them.
QTEST_GUILESS_MAIN(TestConsoleUserServices)
#include "tst_console_user_services.moc"
