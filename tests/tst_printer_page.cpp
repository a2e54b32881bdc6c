// The printer page: measures on its device while the guide is drawn, and hands the device the page
// only when the document is ended, so that an abandoned page never reaches the printer.

#include "support/scripted_services.h"

#include "guide/guide_error.h"
#include "guide/tables.h"
#include "guide_output/date_grid_m.h"
#include "guide_output/guide_page.h"
#include "guide_output/painter_surface.h"
#include "guide_output/printer_page.h"

#include <QImage>
#include <QtTest>

namespace {
constexpr int Dpi = 150;
constexpr qint32 Nov23 = 39409; // 23 November 2007

// An A4 landscape sheet at 150 dots per inch, white as paper.
QImage Sheet()
{
    QImage sheet(1754, 1240, QImage::Format_RGB32);
    sheet.setDotsPerMeterX(qRound(Dpi / 0.0254));
    sheet.setDotsPerMeterY(qRound(Dpi / 0.0254));
    sheet.fill(Qt::white);
    return sheet;
}

// A guide with boxes, fitted names, an Important programme and the placeholder channel.
void FillGuide(GuideFixture& fixture)
{
    PageWidth = 297;
    PageHeight = 210;
    StartMode = 1;
    fixture.services.now = QDateTime(QDate(2007, 11, 23), QTime(20, 0));
    Channels << ChannelRecord{1, QStringLiteral("BBC 1"), QStringLiteral("BBC1")}
             << ChannelRecord{11, QStringLiteral("FilmFour"), QStringLiteral("FLM4")};
    Programmes << ProgrammeRecord{Nov23, 1140, 1200, 1, QStringLiteral("News at Seven"), false}
               << ProgrammeRecord{Nov23, 1410, 1455, 2, QStringLiteral("Planetes"), true}
               << ProgrammeRecord{Nov23 + 1,
                                  1200,
                                  1230,
                                  2,
                                  QStringLiteral("A programme with a name far too long for its box"),
                                  false}
               << ProgrammeRecord{Nov23 + 4, 1320, 1675, 0, QStringLiteral("Night of Documentaries"), true};
}
} // namespace

class TestPrinterPage : public QObject
{
    Q_OBJECT

  private slots:
    void drawsThePageOnlyWhenTheDocumentEnds();
    void abandonedPageNeverReachesTheDevice();
    void documentBeginsWithTheFirstOutput();
    void deviceThatCannotBeDrawnOnRaisesAnError();
};

void TestPrinterPage::drawsThePageOnlyWhenTheDocumentEnds()
{
    GuideFixture fixture;
    FillGuide(fixture);

    // The same guide drawn straight onto a sheet, as a printer surface.
    QImage expected = Sheet();
    PainterSurface direct(&expected, Dpi);
    direct.SetPrinter(Dpi);
    DrawGuidePage(direct);
    QVERIFY(direct.End());

    QImage sheet = Sheet();
    PrinterPage page(&sheet, Dpi, Dpi);
    DrawGuidePage(page);
    QVERIFY(page.DocumentBegun());
    QVERIFY(!sheet.paintingActive());
    QCOMPARE(sheet, Sheet());
    // While it draws, the page answers every question as the printer's own surface does.
    QCOMPARE(page.CurrentX(), direct.CurrentX());
    QCOMPARE(page.CurrentY(), direct.CurrentY());
    QCOMPARE(page.FontName(), direct.FontName());
    QCOMPARE(page.FontSize(), direct.FontSize());
    QCOMPARE(page.FontBold(), direct.FontBold());
    QCOMPARE(page.DrawWidth(), direct.DrawWidth());
    QCOMPARE(page.TextWidth(QStringLiteral("Night of Documentaries")),
             direct.TextWidth(QStringLiteral("Night of Documentaries")));

    page.EndDocument();
    QVERIFY(!page.DocumentBegun());
    QVERIFY(!sheet.paintingActive());
    QVERIFY(sheet != Sheet());
    QCOMPARE(sheet, expected);
    QCOMPARE(fixture.services.messages.size(), 0);
}

void TestPrinterPage::abandonedPageNeverReachesTheDevice()
{
    GuideFixture fixture;
    FillGuide(fixture);
    QImage sheet = Sheet();
    {
        PrinterPage page(&sheet, Dpi, Dpi);
        DrawGuidePage(page);
        page.AbandonDocument();
        QVERIFY(!page.DocumentBegun());
        // Nothing is left to end.
        page.EndDocument();
    }
    QCOMPARE(sheet, Sheet());

    // A page that is dropped without being ended is abandoned as well.
    {
        PrinterPage page(&sheet, Dpi, Dpi);
        DrawGuidePage(page);
    }
    QCOMPARE(sheet, Sheet());
}

void TestPrinterPage::documentBeginsWithTheFirstOutput()
{
    QImage sheet = Sheet();
    PrinterPage page(&sheet, Dpi, Dpi);
    page.SetScaleMode(ScaleMode::Millimetre);
    page.SetDrawWidth(6.25);
    page.SetFontName(QStringLiteral("Arial"));
    page.SetFontSize(18);
    page.SetCurrentX(20);
    page.SetTransparentBackground();
    QVERIFY(!page.DocumentBegun());
    QCOMPARE(page.DrawWidth(), 6);
    QCOMPARE(page.DeviceResolutionX(), Dpi);
    QVERIFY(page.IsPrinter());

    page.PrintText(QString(), TextEnd::NewLine);
    QVERIFY(page.DocumentBegun());
    QCOMPARE(page.CurrentX(), 0.0);
    QVERIFY(page.CurrentY() > 0);
}

void TestPrinterPage::deviceThatCannotBeDrawnOnRaisesAnError()
{
    QImage nothing;
    PrinterPage page(&nothing, Dpi, Dpi);
    page.LineFilledBox(QPointF(0, 0), QPointF(1, 1), Qt::white);
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin: Paint device returned engine == 0, type: 3");
    try {
        page.EndDocument();
        QFAIL("the page was ended on a device that cannot be drawn on");
    } catch (const GuideError& error) {
        QCOMPARE(error.Description(), QStringLiteral("The page cannot be drawn on"));
    }
}

QTEST_MAIN(TestPrinterPage)
#include "tst_printer_page.moc"
