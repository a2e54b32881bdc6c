// The print job on a real printer: "&Print" in the preview, the confirmation, and what the system's
// default printer receives. The printer is a private CUPS server whose default queue writes PDF files
// (tests/cups/).

#include "support/cups_printer.h"
#include "support/pdf_inspection.h"
#include "support/printed_guide.h"
#include "support/scripted_services.h"

#include "guide/tables.h"
#include "guide_files/channel_file.h"
#include "guide_files/programme_file.h"
#include "guide_output/frm_preview.h"
#include "guide_output/page_picture.h"
#include "guide_output/print_m.h"
#include "shell/application.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

Q_DECLARE_METATYPE(MessageSpec)

namespace {
const QString Caption = QStringLiteral("Duskplan  v0.06 (2007/11/23)");

MessageSpec Confirmation(const QString& printer)
{
    return MessageSpec{
        QStringLiteral("Print your programme guide to the system default printer (%1)?").arg(printer),
        MessageIcon::Question, MessageButtons::YesNo, true, Caption};
}

MessageSpec QualityRefused(int dotsPerInch)
{
    return MessageSpec{
        QStringLiteral("Unable to set medium quality, will continue using default (which is %1dpi).")
            .arg(dotsPerInch),
        MessageIcon::Warning, MessageButtons::Ok, false, QStringLiteral("Printout problem")};
}

MessageSpec Failure(const QString& description)
{
    return MessageSpec{
        QStringLiteral("Error while printing - %1\r\n\r\nPrintout abandoned.").arg(description),
        MessageIcon::Warning, MessageButtons::Ok, false, QStringLiteral("Duskplan")};
}

QStringList Added(const QStringList& after, const QStringList& before)
{
    QStringList added = after;
    for (const QString& file : before)
        added.removeAll(file);
    return added;
}

// The guide's texts on the page, and nothing of the preview's notice.
void VerifyGuideText(const QString& pdf)
{
    const QString text = PdfText(pdf);
    for (const char* shown : {"Date", "7pm", "3am", "Fri", "Nov 23", "Nov 30", "News at Seven", "BBC 1",
                              "Planetes", "Night of Documentaries", "Quiz Night", "Meridian North"})
        QVERIFY2(text.contains(QLatin1String(shown)), shown);
    QVERIFY(!text.contains(QLatin1String("faculative")));
    QVERIFY(!text.contains(QLatin1String("/software/duskplan/")));
}

// How far two pages of the same size differ: the mean difference of their grey levels, 0 to 255, seen
// at a quarter of their size, so that two printers' different smoothing of thin lines and small
// letters does not count.
double MeanDifference(const QImage& first, const QImage& second)
{
    const auto reduced = [](const QImage& page) {
        return page.scaled(page.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    const QImage a = reduced(first);
    const QImage b = reduced(second);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            sum += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    }
    return sum / (double(a.width()) * a.height());
}

// The share of a page's pixels that are dark: the grid's lines and texts.
double DarkShare(const QImage& page)
{
    qint64 dark = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128;
    }
    return double(dark) / (double(page.width()) * page.height());
}
} // namespace

class TestPrintM : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanup();
    void yesPrintsTheGuideOnTheDefaultPrinter();
    void noPrintsNothing();
    void refusedQualityWarnsOnceAndStillPrints();
    void errorAbandonsThePage_data();
    void errorAbandonsThePage();
    void queueRejectingJobsAbandonsThePage();

  private:
    CupsPrinter m_printer;
};

void TestPrintM::initTestCase()
{
    if (!m_printer.Unavailable().isEmpty())
        QSKIP(qPrintable(m_printer.Unavailable()));
    QVERIFY(m_printer.WaitUntilIdle());
    QCOMPARE(DefaultPrinterName(), QStringLiteral("DuskplanPDF"));
}

void TestPrintM::cleanup()
{
    qunsetenv("LPDEST");
}

void TestPrintM::yesPrintsTheGuideOnTheDefaultPrinter()
{
    GuideFixture fixture;
    LoadPrintedGuide(fixture);
    const QStringList jobsBefore = m_printer.JobFiles();
    const QStringList printedBefore = m_printer.PrintedFiles();

    fixture.services.answers = {MessageAnswer::Yes};
    PressPrint();
    QCOMPARE(fixture.services.messages, QList<MessageSpec>{Confirmation(QStringLiteral("DuskplanPDF"))});
    QVERIFY(m_printer.WaitUntilIdle());

    // The printer got one landscape A4 page with the guide on it.
    const QStringList jobs = Added(m_printer.JobFiles(), jobsBefore);
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(PdfPageCount(jobs.constFirst()), 1);
    QCOMPARE(PdfPageSize(jobs.constFirst()), QSizeF(842, 595));
    VerifyGuideText(jobs.constFirst());

    // And printed it: the printer's PDF is a portrait sheet with the guide turned onto it.
    const QStringList printed = Added(m_printer.PrintedFiles(), printedBefore);
    QCOMPARE(printed.size(), 1);
    const QImage sheet = PdfPageImage(printed.constFirst(), 50);
    QVERIFY(sheet.height() > sheet.width());
    const QImage sent = PdfPageImage(jobs.constFirst(), 50);
    QVERIFY(DarkShare(sent) > 0.02);
    const QImage turnedLeft = sheet.transformed(QTransform().rotate(90));
    const QImage turnedRight = sheet.transformed(QTransform().rotate(-90));
    QCOMPARE(turnedLeft.size(), sent.size());
    const double differenceLeft = MeanDifference(turnedLeft, sent);
    const double differenceRight = MeanDifference(turnedRight, sent);
    QVERIFY2(qMin(differenceLeft, differenceRight) < 6,
             qPrintable(QStringLiteral("%1 %2").arg(differenceLeft).arg(differenceRight)));
}

void TestPrintM::noPrintsNothing()
{
    GuideFixture fixture;
    LoadPrintedGuide(fixture);
    const QList<ProgrammeRecord> programmes = Programmes;
    frmPreview& preview = frmPreview::Load();
    const QImage page = preview.picPreview->Image();
    const QStringList jobsBefore = m_printer.JobFiles();

    fixture.services.answers = {MessageAnswer::No};
    PressPrint();
    QCOMPARE(fixture.services.messages, QList<MessageSpec>{Confirmation(QStringLiteral("DuskplanPDF"))});
    // A job would have been handed over before the click returned.
    QCOMPARE(m_printer.JobFiles(), jobsBefore);
    QCOMPARE(Programmes, programmes);
    QCOMPARE(preview.picPreview->Image(), page);
    QVERIFY(!QFile::exists(fixture.Path(QStringLiteral("printed.txt"))));
}

void TestPrintM::refusedQualityWarnsOnceAndStillPrints()
{
    GuideFixture fixture;
    LoadPrintedGuide(fixture);
    const QStringList jobsBefore = m_printer.JobFiles();
    // The user's own default printer, which offers 600 dpi and more but not 300.
    qputenv("LPDEST", "Duskplan600");

    fixture.services.answers = {MessageAnswer::Yes};
    PressPrint();
    QCOMPARE(fixture.services.messages,
             (QList<MessageSpec>{Confirmation(QStringLiteral("Duskplan600")), QualityRefused(1200)}));
    QVERIFY(m_printer.WaitUntilIdle());
    const QStringList jobs = Added(m_printer.JobFiles(), jobsBefore);
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(PdfPageSize(jobs.constFirst()), QSizeF(842, 595));
    VerifyGuideText(jobs.constFirst());
    // The page handed to the printer is recorded, for the import to tell when it is out of date.
    QVERIFY(fixture.ReadFile(QStringLiteral("printed.txt"))
                .startsWith("Duskplan printed page, version 1\r\nfirst evening: 2007/11/23\r\n"));
}

void TestPrintM::errorAbandonsThePage_data()
{
    QTest::addColumn<QByteArray>("breakage");
    QTest::addColumn<QList<MessageSpec>>("messages");

    // The renderer fails half-way through the page, at the programme whose channel does not exist.
    QTest::newRow("error while drawing")
        << QByteArray("channel")
        << QList<MessageSpec>{Confirmation(QStringLiteral("DuskplanPDF")),
                              Failure(QStringLiteral("Subscript out of range"))};
    // The printer cannot take the page: there is nowhere to spool it. Nor can the printer's
    // description be fetched then, so its resolutions are unknown and medium quality is refused.
    QTest::newRow("no room for the job")
        << QByteArray("spool")
        << QList<MessageSpec>{Confirmation(QStringLiteral("DuskplanPDF")), QualityRefused(1200),
                              Failure(QStringLiteral("The page cannot be drawn on"))};
}

void TestPrintM::errorAbandonsThePage()
{
    QFETCH(QByteArray, breakage);
    QFETCH(QList<MessageSpec>, messages);

    GuideFixture fixture;
    LoadPrintedGuide(fixture);
    frmPreview::Load();
    const QStringList jobsBefore = m_printer.JobFiles();
    const bool hadTemporaryFolder = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray temporaryFolder = qgetenv("TMPDIR");
    if (breakage == "channel") {
        // The table's last programme, moved onto the last evening: it is drawn after all the others.
        ProgrammeRecord& last = Programmes[ProgrammeCount()];
        last.Date = 39409 + 7;
        last.Channel = 99;
    } else {
        qputenv("TMPDIR", QFile::encodeName(fixture.Path(QStringLiteral("no such folder"))));
    }

    fixture.services.answers = {MessageAnswer::Yes};
    PressPrint();
    if (hadTemporaryFolder)
        qputenv("TMPDIR", temporaryFolder);
    else
        qunsetenv("TMPDIR");
    QCOMPARE(fixture.services.messages, messages);
    QCOMPARE(m_printer.JobFiles(), jobsBefore);
    // An abandoned page is not the sheet on the fridge.
    QVERIFY(!QFile::exists(fixture.Path(QStringLiteral("printed.txt"))));
}

void TestPrintM::queueRejectingJobsAbandonsThePage()
{
    GuideFixture fixture;
    LoadPrintedGuide(fixture);
    frmPreview::Load();
    QVERIFY(m_printer.WaitUntilIdle());
    const QStringList jobsBefore = m_printer.JobFiles();
    const QStringList printedBefore = m_printer.PrintedFiles();
    QVERIFY(m_printer.SetAcceptingJobs(QStringLiteral("DuskplanPDF"), false));
    // The later tests print on the same queue, whatever happens here.
    const auto acceptAgain =
        qScopeGuard([this] { m_printer.SetAcceptingJobs(QStringLiteral("DuskplanPDF"), true); });

    fixture.services.answers = {MessageAnswer::Yes};
    PressPrint();
    QCOMPARE(fixture.services.messages,
             (QList<MessageSpec>{
                 Confirmation(QStringLiteral("DuskplanPDF")),
                 Failure(QStringLiteral("The printer \"DuskplanPDF\" is not accepting print jobs"))}));
    QVERIFY(m_printer.WaitUntilIdle());
    QCOMPARE(m_printer.JobFiles(), jobsBefore);
    QCOMPARE(m_printer.PrintedFiles(), printedBefore);
}

QTEST_MAIN(TestPrintM)
#include "tst_print_m.moc"
