// Printing on a machine without a printer: "&Print" says so and offers the guide as a PDF file
// instead. No CUPS server answers here (see tests/CMakeLists.txt).

#include "support/pdf_inspection.h"
#include "support/printed_guide.h"
#include "support/recording_surface.h"
#include "support/scripted_services.h"

#include "guide/tables.h"
#include "guide_files/channel_file.h"
#include "guide_files/guide_records.h"
#include "guide_files/programme_file.h"
#include "guide_output/date_grid_m.h"
#include "guide_output/frm_preview.h"
#include "guide_output/guide_page.h"
#include "guide_output/print_m.h"
#include "shell/application.h"

#include <QDir>
#include <QPushButton>
#include <QtTest>

namespace {
const MessageSpec NoPrinterOffer{
    QStringLiteral(
        "Error while printing - No default printer is set up on this system.\r\n\r\nSave your programme "
        "guide as a PDF file instead?"),
    MessageIcon::Warning, MessageButtons::YesNo, false, QStringLiteral("Duskplan")};

// The dialog expected after every Yes, compared whole: its title, a default of Duskplan.pdf in the
// home folder, and a PDF-only filter.
const ScriptedServices::FileDialog PdfDialog{QStringLiteral("Save the programme guide as a PDF file"),
                                             QDir::home().filePath(QStringLiteral("Duskplan.pdf")),
                                             QStringLiteral("PDF files (*.pdf)")};

// The texts the guide draws on a surface, with the word on the printed page as the windows give it: the
// preview's when printer is false.
QStringList DrawnTexts(bool printer)
{
    // The second argument is 300 for a printer surface and 0 for the preview's.
    RecordingSurface surface(printer, printer ? 300 : 0);
    // The notice passed in is whatever was last read from the record, so the result follows that
    // read, not the file on disk.
    DrawGuidePage(surface, PrintedPageNotice());
    return surface.Texts();
}
} // namespace

class TestPrintWithoutPrinter : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void offersThePageAsAPdfFile();
    void declinedOfferWritesNothing();
    void cancelledFileDialogWritesNothing();
    void fileThatCannotBeWrittenIsReported();
    void replacesAnOlderFileWhole();
    void orientationFollowsTheSetting_data();
    void orientationFollowsTheSetting();
    void previewSaysWhenThePrintedPageIsOutOfDate();
};

void TestPrintWithoutPrinter::initTestCase()
{
    // Every test here needs a machine with no default printer; asserting it once makes a machine
    // that has one fail here rather than in each test.
    QCOMPARE(DefaultPrinterName(), QString());
}

void TestPrintWithoutPrinter::offersThePageAsAPdfFile()
{
    GuideFixture fixture;
    LoadPrintedGuide(fixture);
    const QString path = fixture.Path(QStringLiteral("week 47.pdf"));
    fixture.services.answers = {MessageAnswer::Yes};
    fixture.services.saveFileNames = {path};

    PressPrint();
    QCOMPARE(fixture.services.messages, QList<MessageSpec>{NoPrinterOffer});
    QCOMPARE(fixture.services.fileDialogs, QList<ScriptedServices::FileDialog>{PdfDialog});
    QCOMPARE(PdfPageCount(path), 1);
    QCOMPARE(PdfPageSize(path), QSizeF(842, 595));
    const QString text = PdfText(path);
    for (const char* shown :
         {"Date", "7pm", "3am", "Nov 23", "News at Seven", "Quiz Night", "Meridian North"})
        QVERIFY2(text.contains(QLatin1String(shown)), shown);
    // Text meant only for the preview must not reach the saved page.
    QVERIFY(!text.contains(QLatin1String("faculative")));
    // The spool file has gone: the folder holds the data files and the page.
    QCOMPARE(QDir(fixture.folder.path()).entryList(QDir::Files),
             (QStringList{"channels.txt", "printed.txt", "progs.txt", "week 47.pdf"}));
}

void TestPrintWithoutPrinter::declinedOfferWritesNothing()
{
    GuideFixture fixture;
    LoadPrintedGuide(fixture);
    fixture.services.answers = {MessageAnswer::No};
    fixture.services.saveFileNames = {fixture.Path(QStringLiteral("guide.pdf"))};

    PressPrint();
    QCOMPARE(fixture.services.messages, QList<MessageSpec>{NoPrinterOffer});
    // A No ends the print before the file dialog, so the queued save name is never used.
    QVERIFY(fixture.services.fileDialogs.isEmpty());
    QVERIFY(!QFile::exists(fixture.Path(QStringLiteral("guide.pdf"))));
}

void TestPrintWithoutPrinter::cancelledFileDialogWritesNothing()
{
    GuideFixture fixture;
    LoadPrintedGuide(fixture);
    // With no save name queued the dialog ends as cancelled, and the folder must keep only the two
    // data files: no PDF, no spool file and no printed.txt.
    fixture.services.answers = {MessageAnswer::Yes};

    PressPrint();
    QCOMPARE(fixture.services.messages, QList<MessageSpec>{NoPrinterOffer});
    QCOMPARE(fixture.services.fileDialogs, QList<ScriptedServices::FileDialog>{PdfDialog});
    QCOMPARE(QDir(fixture.folder.path()).entryList(QDir::Files), (QStringList{"channels.txt", "progs.txt"}));
}

void TestPrintWithoutPrinter::fileThatCannotBeWrittenIsReported()
{
    GuideFixture fixture;
    LoadPrintedGuide(fixture);
    // The parent folder does not exist, so the file cannot be opened; the expected message holds
    // the full path followed by the system's error text.
    const QString path = fixture.Path(QStringLiteral("no such folder/guide.pdf"));
    fixture.services.answers = {MessageAnswer::Yes};
    fixture.services.saveFileNames = {path};

    PressPrint();
    QCOMPARE(fixture.services.messages,
             (QList<MessageSpec>{
                 NoPrinterOffer,
                 MessageSpec{QStringLiteral("Error while printing - %1: No such file or directory\r\n\r\n"
                                            "Printout abandoned.")
                                 .arg(path),
                             MessageIcon::Warning, MessageButtons::Ok, false, QStringLiteral("Duskplan")}}));
    QVERIFY(!QFile::exists(path));
}

void TestPrintWithoutPrinter::replacesAnOlderFileWhole()
{
    GuideFixture fixture;
    LoadPrintedGuide(fixture);
    // Last week's guide: only a PDF is replaced.
    fixture.WriteFile(QStringLiteral("guide.pdf"), "%PDF-1.4\n" + QByteArray(500000, 'x'));
    const QString path = fixture.Path(QStringLiteral("guide.pdf"));

    // Called directly rather than through Print, so no message may be recorded at all.
    QVERIFY(PrintGuideToPdf(path));
    QCOMPARE(PdfPageCount(path), 1);
    QVERIFY(fixture.ReadFile(QStringLiteral("guide.pdf")).startsWith("%PDF-"));
    QVERIFY(!fixture.ReadFile(QStringLiteral("guide.pdf")).contains("xxxxxxxx"));
    QVERIFY(fixture.services.messages.isEmpty());
}

void TestPrintWithoutPrinter::orientationFollowsTheSetting_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QSizeF>("pageSize");

    QTest::newRow("landscape") << true << QSizeF(842, 595);
    QTest::newRow("portrait") << false << QSizeF(595, 842);
}

void TestPrintWithoutPrinter::orientationFollowsTheSetting()
{
    QFETCH(bool, landscape);
    QFETCH(QSizeF, pageSize);

    GuideFixture fixture;
    LoadPrintedGuide(fixture);
    // Landscape is the shared setting the export reads: true gives A4 turned, 842 by 595 points,
    // false gives 595 by 842.
    Landscape = landscape;
    const QString path = fixture.Path(QStringLiteral("guide.pdf"));
    QVERIFY(PrintGuideToPdf(path));
    QCOMPARE(PdfPageSize(path), pageSize);
}

// The page printed through the window is recorded; the preview's line above the grid then says it is
// out of date for as long as the guide differs from it, and never on paper.
void TestPrintWithoutPrinter::previewSaysWhenThePrintedPageIsOutOfDate()
{
    GuideFixture fixture;
    LoadPrintedGuide(fixture);
    // A fixed clock makes the record's printed time and the notice's "Thu 22 Nov, 18:02"
    // predictable.
    fixture.services.now = QDateTime(QDate(2007, 11, 22), QTime(18, 2));
    const QString outOfDate = QStringLiteral("The printed page of Thu 22 Nov, 18:02 is out of date.");
    // No page has been printed yet, so there is no record to be out of date.
    QVERIFY(!DrawnTexts(false).contains(outOfDate));

    fixture.services.answers = {MessageAnswer::Yes};
    fixture.services.saveFileNames = {fixture.Path(QStringLiteral("guide.pdf"))};
    PressPrint();
    QCOMPARE(fixture.services.messages, QList<MessageSpec>{NoPrinterOffer});
    const QByteArray record = fixture.ReadFile(QStringLiteral("printed.txt"));
    QVERIFY2(record.startsWith("Duskplan printed page, version 1\r\nfirst evening: 2007/11/23\r\n"
                               "printed: 2007/11/22 18:02:00\r\n2007/11/23  programme "),
             record.constData());
    // Straight after printing, the guide still matches the record.
    QVERIFY(!DrawnTexts(false).contains(outOfDate));

    const ProgrammeRecord shown = Programmes.at(1);
    // Moving programme 1 by 30 makes the guide differ from the record; the preview then shows the
    // notice, while a printer surface never does.
    Programmes[1].Start += 30;
    QVERIFY(DrawnTexts(false).contains(outOfDate));
    QVERIFY(!DrawnTexts(true).contains(outOfDate));
    // Restoring the programme removes the notice, so the comparison is with the record's contents,
    // not a flag set by any change.
    Programmes[1] = shown;
    QVERIFY(!DrawnTexts(false).contains(outOfDate));

    // A record that cannot be read says nothing, and stops nothing. It is read when it changes (the
    // window's watcher asks), never by a drawing.
    Programmes[1].Start += 30;
    // Cutting the last five bytes makes the record unreadable; the drawing still shows the notice
    // because drawing does not reread the file.
    fixture.WriteFile(QStringLiteral("printed.txt"), record.left(record.size() - 5));
    QVERIFY(DrawnTexts(false).contains(outOfDate));
    // The first call sees the changed file and reads it; the second finds no change and returns
    // false.
    QVERIFY(ReadPrintedPageRecordIfChanged());
    QVERIFY(!ReadPrintedPageRecordIfChanged());
    QVERIFY(!DrawnTexts(false).contains(outOfDate));
    // An unreadable record leaves an empty notice rather than an error.
    QCOMPARE(PrintedPageNotice(), QString());
    // A page that cannot be printed is not recorded.
    fixture.services.messages.clear();
    fixture.services.answers = {MessageAnswer::No};
    // A No to the offer prints nothing, so the truncated record stays byte for byte.
    PressPrint();
    QCOMPARE(fixture.ReadFile(QStringLiteral("printed.txt")), record.left(record.size() - 5));
}

QTEST_MAIN(TestPrintWithoutPrinter)
#include "tst_print_without_printer.moc"
