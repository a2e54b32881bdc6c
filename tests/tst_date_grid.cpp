// The eight-evening guide as the renderer draws it: geometry, pens, labels, boxes, fitted texts and
// the preview's notice, checked on a recording surface; and the whole page on a real image.

#include "support/pdf_inspection.h"
#include "support/recording_surface.h"
#include "support/scripted_services.h"

#include "guide/guide_error.h"
#include "guide/guide_text.h"
#include "guide/overlap_groups.h"
#include "guide/tables.h"
#include "guide_files/channel_file.h"
#include "guide_files/programme_file.h"
#include "guide_output/date_grid_m.h"
#include "guide_output/guide_page.h"
#include "guide_output/painter_surface.h"
#include "guide_output/print_m.h"
#include "shell/translations.h"

#include <QImage>
#include <QtTest>

namespace {
using Kind = RecordedOutput::Kind;

constexpr qint32 Nov23 = 39409; // 23 November 2007

// The fixed A4 landscape page and the first evening 23 November 2007 ("Today" in the evening).
void SetUpPage(GuideFixture& fixture)
{
    PageWidth = 297;
    PageHeight = 210;
    StartMode = 1;
    fixture.services.now = QDateTime(QDate(2007, 11, 23), QTime(20, 0));
}

// The page, and two channels whose names fit a one-hour box at full size.
void SetUpGuide(GuideFixture& fixture)
{
    SetUpPage(fixture);
    Channels << ChannelRecord{1, QStringLiteral("BBC 1"), QStringLiteral("BBC1")}
             << ChannelRecord{11, QStringLiteral("FilmFour"), QStringLiteral("FLM4")};
}

ProgrammeRecord Programme(qint32 date, qint32 start, qint32 end, const QString& name = QStringLiteral("News"),
                          qint16 channel = 1, bool important = false)
{
    return ProgrammeRecord{date, start, end, channel, name, important};
}

QList<RecordedOutput> LinesAndBoxes(const RecordingSurface& surface)
{
    QList<RecordedOutput> found;
    for (const RecordedOutput& output : surface.outputs) {
        if (output.kind == Kind::Line || output.kind == Kind::Box || output.kind == Kind::FilledBox)
            found << output;
    }
    return found;
}

// The outline boxes of the programmes: every box but the frame, which is drawn last.
QList<RecordedOutput> ProgrammeBoxes(const RecordingSurface& surface)
{
    QList<RecordedOutput> boxes = surface.OfKind(Kind::Box);
    boxes.removeLast();
    return boxes;
}

// Lengths are single precision, as the page size is: a ten-thousandth of a millimetre is close enough.
bool Near(QPointF actual, QPointF expected)
{
    return qAbs(actual.x() - expected.x()) < 1e-4 && qAbs(actual.y() - expected.y()) < 1e-4;
}

QString Describe(QPointF point)
{
    return QStringLiteral("(%1, %2)").arg(point.x(), 0, 'f', 5).arg(point.y(), 0, 'f', 5);
}

#define COMPARE_POINT(actual, expected)                                                                      \
    QVERIFY2(Near(actual, expected),                                                                         \
             qPrintable(QStringLiteral("%1, expected %2").arg(Describe(actual), Describe(expected))))

void CompareLine(const RecordedOutput& output, QPointF from, QPointF to)
{
    COMPARE_POINT(output.from, from);
    COMPARE_POINT(output.to, to);
}

// What a drawing drew of the programmes, from their first box up to the frame, without its pens: the
// preview and the printer draw the same.
QList<RecordedOutput> ProgrammesDrawn(const RecordingSurface& surface)
{
    const QList<RecordedOutput> filled = surface.OfKind(Kind::FilledBox);
    const qsizetype first = surface.outputs.indexOf(filled.at(surface.IsPrinter() ? 1 : 0));
    const qsizetype frame = surface.outputs.lastIndexOf(surface.OfKind(Kind::Box).last());
    QList<RecordedOutput> found = surface.outputs.mid(first, frame - first);
    for (RecordedOutput& output : found)
        output.drawWidth = 0;
    return found;
}

// Two images differ in a pixel when a colour channel differs by more than a trace of anti-aliasing.
double DifferingFraction(const QImage& actual, const QImage& expected)
{
    qint64 differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            if (qAbs(qRed(a) - qRed(e)) > 64 || qAbs(qGreen(a) - qGreen(e)) > 64 ||
                qAbs(qBlue(a) - qBlue(e)) > 64)
                ++differing;
        }
    }
    return double(differing) / (qint64(actual.width()) * actual.height());
}
} // namespace

class TestDateGrid : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void gridGeometry();
    void frameIsDrawnLastOnThePrinter();
    void programmeBox_data();
    void programmeBox();
    void pens_data();
    void pens();
    void zeroPrinterResolutionIsWarnedOncePerDrawing();
    void headerLabels();
    void firstEvening_data();
    void firstEvening();
    void eveningRows_data();
    void eveningRows();
    void nameFitting_data();
    void nameFitting();
    void channelLine_data();
    void channelLine();
    void programmeOutsideTheGuide_data();
    void programmeOutsideTheGuide();
    void overlappingProgrammesAreDrawnInTableOrder();
    void overlapLanes_data();
    void overlapLanes();
    void laneTexts_data();
    void laneTexts();
    void loneProgrammeBesideAGroupIsUnchanged();
    void lanesAreTheSameOnThePrinter();
    void crowdedEvening_data();
    void crowdedEvening();
    void crowdedQuarterHourSaysWhatItCounts_data();
    void crowdedQuarterHourSaysWhatItCounts();
    void importantProgrammesTakeLanesFirst_data();
    void importantProgrammesTakeLanesFirst();
    void hiddenProgrammesAreNamedBelowTheGrid_data();
    void hiddenProgrammesAreNamedBelowTheGrid();
    void channelSlotOutsideTheTableIsAnError();
    void previewNotice();
    void printerPage();
    void everyDrawingStartsAfresh();
    void rendersReferenceImage();
    void rendersOverlapsReadablyInThePdf();
    void rendersACrowdedEveningReadablyInThePdf();
};

// The page in the run's language: English in the tests' own locale, German where the reference image
// is checked once more under de_DE.UTF-8.
void TestDateGrid::initTestCase()
{
    InstallTranslations();
}

void TestDateGrid::gridGeometry()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    RecordingSurface surface;
    DrawGuidePage(surface);

    QCOMPARE(GridRight, 277.0f);
    QCOMPARE(GridBottom, 190.0f);
    QCOMPARE(surface.outputs.first().kind, Kind::Clear);
    QCOMPARE(surface.scaleModes, QList<ScaleMode>{ScaleMode::Millimetre});
    QCOMPARE(surface.fontTransparentSettings, QList<bool>{true});

    const QList<RecordedOutput> lines = surface.OfKind(Kind::Line);
    // The header band's lower edge and the date column's right edge (X0 = 20 + W = 45.7), solid.
    CompareLine(lines.at(0), QPointF(20, 30), QPointF(277, 30));
    CompareLine(lines.at(1), QPointF(45.7, 20), QPointF(45.7, 190));
    QCOMPARE(lines.at(0).drawStyle, DrawStyle::Solid);
    // Hour lines every W = 25.7 mm through the header band, then the row lines every H = 20 mm across
    // the date column, all dotted.
    for (int k = 2; k <= 9; ++k) {
        const RecordedOutput& line = lines.at(k);
        CompareLine(line, QPointF(20 + k * 25.7f, 20), QPointF(20 + k * 25.7f, 190));
        QCOMPARE(line.drawStyle, DrawStyle::Dotted);
    }
    for (int r = 1; r <= 7; ++r) {
        const RecordedOutput& line = lines.at(9 + r);
        CompareLine(line, QPointF(20, 30 + 20 * r), QPointF(277, 30 + 20 * r));
        QCOMPARE(line.drawStyle, DrawStyle::Dotted);
    }
    const RecordedOutput frame = surface.OfKind(Kind::Box).last();
    CompareLine(frame, QPointF(20, 20), QPointF(277, 190));
    QCOMPARE(frame.colour, QColor(Qt::black));
    QCOMPARE(frame.drawStyle, DrawStyle::Solid);
    QCOMPARE(frame.fillStyle, FillStyle::Transparent);
}

void TestDateGrid::frameIsDrawnLastOnThePrinter()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    Programmes << Programme(Nov23, 1140, 1680) << Programme(Nov23 + 7, 1500, 1600);
    RecordingSurface printer(true, 192);
    SetPreviewResolutionSource([] { return 96; });
    DrawGuidePage(printer);

    const QList<RecordedOutput> drawn = LinesAndBoxes(printer);
    CompareLine(drawn.last(), QPointF(20, 20), QPointF(277, 190));
    QCOMPARE(drawn.last().kind, Kind::Box);
}

void TestDateGrid::programmeBox_data()
{
    QTest::addColumn<qint32>("start");
    QTest::addColumn<qint32>("end");
    QTest::addColumn<bool>("important");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("x2");

    // x = X0 + M x (minute - 1140), with X0 = 45.7 and M = 25.7 / 60.
    QTest::newRow("one hour from 7pm") << 1140 << 1200 << false << 45.7 << 71.4;
    QTest::newRow("important, 11:30pm to 0:15am") << 1410 << 1455 << true << 161.35 << 180.625;
    QTest::newRow("starts before 7pm: at the 7pm line") << 1100 << 1200 << false << 45.7 << 71.4;
    QTest::newRow("ends after 4am: on the frame") << 1600 << 1700 << false << 242.733 << 277.0;
    QTest::newRow("all before 7pm: no width, on the 7pm line") << 1000 << 1100 << false << 45.7 << 45.7;
}

void TestDateGrid::programmeBox()
{
    QFETCH(qint32, start);
    QFETCH(qint32, end);
    QFETCH(bool, important);
    QFETCH(double, x1);
    QFETCH(double, x2);
    GuideFixture fixture;
    SetUpGuide(fixture);
    Programmes << Programme(Nov23 + 2, start, end, QStringLiteral("News"), 1, important);
    RecordingSurface surface;
    DrawGuidePage(surface);

    const QList<RecordedOutput> filled = surface.OfKind(Kind::FilledBox);
    const QList<RecordedOutput> outlines = ProgrammeBoxes(surface);
    QCOMPARE(filled.size(), 1);
    QCOMPARE(outlines.size(), 1);
    // The third evening's row, full height: y from 30 + 2H to 30 + 3H.
    for (const RecordedOutput& box : {filled.first(), outlines.first()}) {
        QVERIFY2(qAbs(box.from.x() - x1) < 0.001, qPrintable(QString::number(box.from.x())));
        QVERIFY2(qAbs(box.to.x() - x2) < 0.001, qPrintable(QString::number(box.to.x())));
        QCOMPARE(box.from.y(), 70.0);
        QCOMPARE(box.to.y(), 90.0);
        QCOMPARE(box.drawWidth, 3.0);
    }
    QCOMPARE(filled.first().colour, important ? QColor(230, 230, 230) : QColor(245, 245, 245));
    QCOMPARE(filled.first().fillStyle, FillStyle::Solid);
    QCOMPARE(outlines.first().colour, QColor(0, 0, 0));
    QCOMPARE(outlines.first().fillStyle, FillStyle::Transparent);
    // The outline comes after the filled box, so that it covers the box's edge.
    QVERIFY(surface.outputs.indexOf(filled.first()) < surface.outputs.indexOf(outlines.first()));
}

void TestDateGrid::pens_data()
{
    QTest::addColumn<bool>("printer");
    QTest::addColumn<int>("printerDpi");
    QTest::addColumn<int>("previewDpi");
    QTest::addColumn<QList<double>>("expected"); // P1, P0, P2, P3

    QTest::newRow("preview") << false << 0 << 96 << QList<double>{2, 1, 3, 4};
    // A = 2 x 300 / 96 = 6.25: the printer's pens are A, 1, 1.25A and 1.75A (6, 1, 8 and 11 pixels).
    QTest::newRow("300 dpi printer") << true << 300 << 96 << QList<double>{6.25, 1, 7.8125, 10.9375};
    QTest::newRow("1200 dpi printer, 120 dpi screen") << true << 1200 << 120 << QList<double>{20, 1, 25, 35};
    // A is exactly 1: the preview's own widths.
    QTest::newRow("printer of half the screen's resolution") << true << 48 << 96 << QList<double>{2, 1, 3, 4};
    QTest::newRow("printer that reports 0: 300 assumed")
        << true << 0 << 96 << QList<double>{6.25, 1, 7.8125, 10.9375};
}

void TestDateGrid::pens()
{
    QFETCH(bool, printer);
    QFETCH(int, printerDpi);
    QFETCH(int, previewDpi);
    QFETCH(QList<double>, expected);
    GuideFixture fixture;
    SetUpGuide(fixture);
    Programmes << Programme(Nov23, 1200, 1300);
    RecordingSurface surface(printer, printerDpi);
    SetPreviewResolutionSource([previewDpi] { return previewDpi; });
    DrawGuidePage(surface);

    const QList<RecordedOutput> lines = surface.OfKind(Kind::Line);
    QCOMPARE(lines.at(0).drawWidth, expected.at(0));
    QCOMPARE(lines.at(1).drawWidth, expected.at(0));
    for (int i = 2; i < 17; ++i)
        QCOMPARE(lines.at(i).drawWidth, expected.at(1));
    QCOMPARE(surface.OfKind(Kind::FilledBox).last().drawWidth, expected.at(2));
    QCOMPARE(ProgrammeBoxes(surface).first().drawWidth, expected.at(2));
    QCOMPARE(surface.OfKind(Kind::Box).last().drawWidth, expected.at(3));
}

void TestDateGrid::zeroPrinterResolutionIsWarnedOncePerDrawing()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    RecordingSurface printer(true, 0);
    DrawGuidePage(printer);
    DrawGuidePage(printer);

    const MessageSpec warning{QStringLiteral("Unable to determine printer resolution, will assume 300dpi..."),
                              MessageIcon::Warning, MessageButtons::Ok, false, QStringLiteral("Duskplan")};
    QCOMPARE(fixture.services.messages, (QList<MessageSpec>{warning, warning}));

    RecordingSurface preview(false, 0);
    DrawGuidePage(preview);
    QCOMPARE(fixture.services.messages.size(), 2);
}

void TestDateGrid::headerLabels()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    RecordingSurface surface;
    DrawGuidePage(surface);

    const QStringList texts = surface.Texts();
    QCOMPARE(texts.mid(0, 10),
             (QStringList{QStringLiteral("Date"), QStringLiteral("7pm"), QStringLiteral("8pm"),
                          QStringLiteral("9pm"), QStringLiteral("10pm"), QStringLiteral("11pm"),
                          QStringLiteral("0am"), QStringLiteral("1am"), QStringLiteral("2am"),
                          QStringLiteral("3am")}));
    // "Date" is centred in the date column: 4 characters of Arial 18 are 18 mm wide here.
    const RecordedOutput date = surface.FindText(QStringLiteral("Date"));
    COMPARE_POINT(date.from, QPointF(20 + (25.7 - 18) / 2, 21));
    QVERIFY(date.bold);
    QCOMPARE(date.fontName, QStringLiteral("Arial"));
    QCOMPARE(date.fontSize, 18.0);
    // Each hour label stands 0.3 mm right of its column's left line.
    for (int k = 1; k <= 9; ++k) {
        const RecordedOutput hour = surface.FindText(texts.at(k));
        COMPARE_POINT(hour.from, QPointF(20 + k * 25.7 + 0.3, 21.3));
        QVERIFY(!hour.bold);
        QVERIFY(!hour.italic);
        QCOMPARE(hour.end, TextEnd::NewLine);
    }
}

void TestDateGrid::firstEvening_data()
{
    QTest::addColumn<qint16>("startMode");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QList<qint32>>("dates");
    QTest::addColumn<QStringList>("firstRow"); // the day name and the month and day of row 0
    QTest::addColumn<QStringList>("lastRow");

    const QList<qint32> none;
    QTest::newRow("Today at 11:59: yesterday evening")
        << qint16(1) << QDateTime(QDate(2007, 11, 23), QTime(11, 59)) << none << QStringList{"Thu", "Nov 22"}
        << QStringList{"Thu", "Nov 29"};
    QTest::newRow("Today at 12:01: this evening")
        << qint16(1) << QDateTime(QDate(2007, 11, 23), QTime(12, 1)) << none << QStringList{"Fri", "Nov 23"}
        << QStringList{"Fri", "Nov 30"};
    // At noon exactly the half goes to the even day number: 27014 (16 December 1973) is even.
    QTest::newRow("Today at noon on an even day")
        << qint16(1) << QDateTime(QDate(1973, 12, 16), QTime(12, 0)) << none << QStringList{"Sat", "Dec 15"}
        << QStringList{"Sat", "Dec 22"};
    QTest::newRow("Today at noon on an odd day")
        << qint16(1) << QDateTime(QDate(1973, 12, 17), QTime(12, 0)) << none << QStringList{"Mon", "Dec 17"}
        << QStringList{"Mon", "Dec 24"};
    QTest::newRow("Tomorrow at 11:59") << qint16(2) << QDateTime(QDate(2007, 11, 23), QTime(11, 59)) << none
                                       << QStringList{"Fri", "Nov 23"} << QStringList{"Fri", "Nov 30"};
    QTest::newRow("Tomorrow at 12:01") << qint16(2) << QDateTime(QDate(2007, 11, 23), QTime(12, 1)) << none
                                       << QStringList{"Sat", "Nov 24"} << QStringList{"Sat", "Dec 1"};
    QTest::newRow("First with no programmes: 31 December 2050")
        << qint16(0) << QDateTime(QDate(2007, 11, 23), QTime(20, 0)) << none << QStringList{"Sat", "Dec 31"}
        << QStringList{"Sat", "Jan 7"};
    QTest::newRow("First: the earliest date, wherever it stands in the table")
        << qint16(0) << QDateTime(QDate(2007, 11, 23), QTime(20, 0))
        << QList<qint32>{Nov23 + 3, Nov23 - 40, Nov23} << QStringList{"Sun", "Oct 14"}
        << QStringList{"Sun", "Oct 21"};
    QTest::newRow("First with programmes only after 2050")
        << qint16(0) << QDateTime(QDate(2007, 11, 23), QTime(20, 0)) << QList<qint32>{55200, 55154}
        << QStringList{"Sat", "Dec 31"} << QStringList{"Sat", "Jan 7"};
}

void TestDateGrid::firstEvening()
{
    QFETCH(qint16, startMode);
    QFETCH(QDateTime, now);
    QFETCH(QList<qint32>, dates);
    QFETCH(QStringList, firstRow);
    QFETCH(QStringList, lastRow);
    GuideFixture fixture;
    SetUpGuide(fixture);
    StartMode = startMode;
    fixture.services.now = now;
    for (qint32 date : dates)
        Programmes << Programme(date, 1140, 1200);
    RecordingSurface surface;
    DrawGuidePage(surface);

    // After the ten header labels come the day labels, two to a row.
    const QStringList texts = surface.Texts();
    QCOMPARE(texts.mid(10, 2), firstRow);
    QCOMPARE(texts.mid(24, 2), lastRow);
}

void TestDateGrid::eveningRows_data()
{
    QTest::addColumn<int>("offset"); // the programme's date after the first evening
    QTest::addColumn<int>("row");    // -1: not drawn

    QTest::newRow("the evening before the first") << -1 << -1;
    QTest::newRow("the first evening") << 0 << 0;
    QTest::newRow("the fourth evening") << 3 << 3;
    QTest::newRow("the eighth evening") << 7 << 7;
    QTest::newRow("the ninth evening") << 8 << -1;
}

void TestDateGrid::eveningRows()
{
    QFETCH(int, offset);
    QFETCH(int, row);
    GuideFixture fixture;
    SetUpGuide(fixture);
    Programmes << Programme(Nov23 + offset, 1200, 1320);
    RecordingSurface surface;
    DrawGuidePage(surface);

    const QList<RecordedOutput> boxes = ProgrammeBoxes(surface);
    if (row < 0) {
        QVERIFY(boxes.isEmpty());
        QVERIFY(!surface.Texts().contains(QStringLiteral("News")));
        return;
    }
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().from.y(), 30.0 + 20 * row);
    QCOMPARE(boxes.first().to.y(), 50.0 + 20 * row);
}

void TestDateGrid::nameFitting_data()
{
    QTest::addColumn<qint32>("end"); // the programme starts at 8pm
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("size");

    // Here a text is 0.25 mm per character and point: "News" at 16 point is 16 mm wide.
    // One hour is BW = 25.7 mm and leaves 25.0 mm for the text.
    QTest::newRow("fits at 16 point") << 1260 << QStringLiteral("News") << 16.0;
    QTest::newRow("nine characters: 11 point") << 1260 << QStringLiteral("News at 7") << 11.0;
    QTest::newRow("eleven characters: 9 point") << 1260 << QStringLiteral("Panorama 21") << 9.0;
    // 25 / (13 x 0.25) = 7.69: the first half-point step at or below is 7.5.
    QTest::newRow("thirteen characters: 7.5 point") << 1260 << QStringLiteral("Gardeners Wld") << 7.5;
    // 57 minutes: BW = 24.415 mm. At 9.5 point ten characters take 23.75 mm, which leaves only 0.665 mm.
    QTest::newRow("0.7 mm stay free: 9 point") << 1257 << QStringLiteral("Ten chars!") << 9.0;
    // Half an hour: BW = 12.85, 12.15 mm for the text; it still does not fit at 4 point.
    QTest::newRow("stops at 4 point and overhangs")
        << 1230 << QStringLiteral("A very long programme name") << 4.0;
}

void TestDateGrid::nameFitting()
{
    QFETCH(qint32, end);
    QFETCH(QString, name);
    QFETCH(double, size);
    GuideFixture fixture;
    SetUpGuide(fixture);
    Programmes << Programme(Nov23, 1200, end, name);
    RecordingSurface surface;
    DrawGuidePage(surface);

    const RecordedOutput text = surface.FindText(name);
    QCOMPARE(text.fontName, QStringLiteral("Times New Roman"));
    QVERIFY(text.bold);
    QVERIFY(!text.italic);
    QCOMPARE(text.fontSize, size);
    // Centred in the box, its line ending at the row's middle: y1 + (H - 2D) / 2 + D, with D = 7.2 mm.
    const double x1 = 45.7 + 25.7 / 60 * 60;
    const double boxWidth = 25.7 / 60 * (end - 1200);
    const double width = name.size() * size * RecordingSurface::WidthPerCharPoint;
    QVERIFY(qAbs(text.from.x() - (x1 + (boxWidth - width) / 2)) < 0.001);
    QVERIFY(qAbs(text.from.y() + size * RecordingSurface::HeightPerPoint - 40) < 0.001);
}

void TestDateGrid::channelLine_data()
{
    QTest::addColumn<bool>("placeholder"); // the programme points to slot 0 instead of a new channel
    QTest::addColumn<QString>("channelName");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<double>("size");

    // A one-hour box leaves 25.0 mm: five characters fit at 16 point, six at 16 point are 24 mm.
    QTest::newRow("a name that fits")
        << false << QStringLiteral("BBC 1") << QStringLiteral("BBC1") << QStringLiteral("BBC 1") << 16.0;
    // 25 / (12 x 0.25) = 8.33: the name fits at 8 point and stays.
    QTest::newRow("a name that fits at 8 point")
        << false << QStringLiteral("Anime Centra") << QStringLiteral("ANIM") << QStringLiteral("Anime Centra")
        << 8.0;
    // Fifteen characters would need 6.5 point: below 8, so the ID takes the name's place.
    QTest::newRow("BBC1 through Bbc1") << false << QStringLiteral("BBC One England") << QStringLiteral("BBC1")
                                       << QStringLiteral("BBC1") << 16.0;
    QTest::newRow("ITV2 through Itv2") << false << QStringLiteral("ITV Two Channel") << QStringLiteral("ITV2")
                                       << QStringLiteral("ITV2") << 16.0;
    QTest::newRow("FLM4 gives Flm4") << false << QStringLiteral("Film Four Films") << QStringLiteral("FLM4")
                                     << QStringLiteral("Flm4") << 16.0;
    QTest::newRow("ANIM gives Anim") << false << QStringLiteral("Anime Central TV") << QStringLiteral("ANIM")
                                     << QStringLiteral("Anim") << 16.0;
    QTest::newRow("itv2 stays itv2") << false << QStringLiteral("Independent Two") << QStringLiteral("itv2")
                                     << QStringLiteral("itv2") << 16.0;
    // The ID is fitted again from 16 point: seven characters need 14 point.
    QTest::newRow("a long ID is fitted too")
        << false << QStringLiteral("Science Fiction Channel") << QStringLiteral("SCIFIUK")
        << QStringLiteral("Scifiuk") << 14.0;
    QTest::newRow("the placeholder channel")
        << true << QStringLiteral("{ch??}") << QStringLiteral("{ch??}") << QStringLiteral("{ch??}") << 16.0;
}

void TestDateGrid::channelLine()
{
    QFETCH(bool, placeholder);
    QFETCH(QString, channelName);
    QFETCH(QString, id);
    QFETCH(QString, expected);
    QFETCH(double, size);
    GuideFixture fixture;
    SetUpGuide(fixture);
    if (!placeholder)
        Channels << ChannelRecord{5, channelName, id};
    Programmes << Programme(Nov23 + 1, 1200, 1260, QStringLiteral("News"), placeholder ? 0 : ChannelCount());
    RecordingSurface surface;
    DrawGuidePage(surface);

    const RecordedOutput text = surface.FindText(expected);
    QCOMPARE(text.kind, Kind::Text);
    QCOMPARE(text.fontName, QStringLiteral("Times New Roman"));
    QVERIFY(text.italic);
    QVERIFY(!text.bold);
    QCOMPARE(text.fontSize, size);
    // Its line ends one label line below the row's middle: y1 + (H - 2D) / 2 + 2D = 50 + 7.2 + 10.
    QVERIFY(qAbs(text.from.y() + size * RecordingSurface::HeightPerPoint - 67.2) < 0.001);
    // The channel line is the last text of the programme; the renderer then goes back to upright bold.
    QCOMPARE(surface.Texts().at(surface.Texts().indexOf(QStringLiteral("News")) + 1), expected);
}

void TestDateGrid::programmeOutsideTheGuide_data()
{
    QTest::addColumn<qint32>("start");
    QTest::addColumn<qint32>("end");

    QTest::newRow("ends before it starts") << 1300 << 1200;
    QTest::newRow("starts after 4am") << 1700 << 1750;
    QTest::newRow("starts after 4am, ends in the guide") << 1700 << 1300;
}

void TestDateGrid::programmeOutsideTheGuide()
{
    QFETCH(qint32, start);
    QFETCH(qint32, end);
    GuideFixture fixture;
    SetUpGuide(fixture);
    Programmes << Programme(Nov23, start, end, QStringLiteral("Typed wrongly"))
               << Programme(Nov23 + 1, 1200, 1260, QStringLiteral("Fine"));
    RecordingSurface surface;
    DrawGuidePage(surface);

    // Only the sound programme is drawn, and nothing reaches beyond the frame.
    QCOMPARE(ProgrammeBoxes(surface).size(), 1);
    QVERIFY(!surface.Texts().contains(QStringLiteral("Typed wrongly")));
    QVERIFY(surface.Texts().contains(QStringLiteral("Fine")));
    for (const RecordedOutput& box : surface.OfKind(Kind::FilledBox) + surface.OfKind(Kind::Box)) {
        QVERIFY(box.from.x() >= 20 && box.to.x() <= 277.0001);
        QVERIFY(box.from.x() <= box.to.x());
    }
}

void TestDateGrid::overlappingProgrammesAreDrawnInTableOrder()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    Programmes << Programme(Nov23, 1200, 1320, QStringLiteral("Later")) // first in the table
               << Programme(Nov23, 1140, 1260, QStringLiteral("Earlier"));
    RecordingSurface surface;
    DrawGuidePage(surface);

    const QStringList texts = surface.Texts();
    QVERIFY(texts.indexOf(QStringLiteral("Later")) < texts.indexOf(QStringLiteral("Earlier")));
    const QList<RecordedOutput> boxes = ProgrammeBoxes(surface);
    QCOMPARE(boxes.size(), 2);
    COMPARE_POINT(boxes.at(1).from, QPointF(45.7, 30));
}

void TestDateGrid::overlapLanes_data()
{
    QTest::addColumn<QList<QPoint>>("times");  // start and end of each programme, in table order
    QTest::addColumn<QList<QPoint>>("places"); // the lane and the lane count each is drawn in

    QTest::newRow("alone: the whole row") << QList<QPoint>{{1200, 1320}} << QList<QPoint>{{0, 1}};
    QTest::newRow("two overlapping: halves")
        << QList<QPoint>{{1200, 1320}, {1260, 1380}} << QList<QPoint>{{0, 2}, {1, 2}};
    QTest::newRow("three overlapping: thirds")
        << QList<QPoint>{{1260, 1320}, {1245, 1300}, {1260, 1290}} << QList<QPoint>{{1, 3}, {0, 3}, {2, 3}};
    // A overlaps B, B overlaps C, A does not overlap C: two lanes, C in A's lane again.
    QTest::newRow("chain: two lanes")
        << QList<QPoint>{{1200, 1260}, {1230, 1320}, {1290, 1380}} << QList<QPoint>{{0, 2}, {1, 2}, {0, 2}};
    QTest::newRow("a pair and one after it")
        << QList<QPoint>{{1200, 1320}, {1260, 1380}, {1380, 1440}} << QList<QPoint>{{0, 2}, {1, 2}, {0, 1}};
    // A late film under an anime that starts after it and ends before it: each keeps its own times.
    QTest::newRow("across midnight") << QList<QPoint>{{1395, 1500}, {1410, 1470}}
                                     << QList<QPoint>{{0, 2}, {1, 2}};
}

void TestDateGrid::overlapLanes()
{
    QFETCH(QList<QPoint>, times);
    QFETCH(QList<QPoint>, places);
    GuideFixture fixture;
    SetUpGuide(fixture);
    for (const QPoint& time : times)
        Programmes << Programme(Nov23 + 1, time.x(), time.y());
    RecordingSurface surface;
    DrawGuidePage(surface);

    // In table order, each box in the second row (y 50 to 70), in its share of the row's height.
    const QList<RecordedOutput> filled = surface.OfKind(Kind::FilledBox);
    const QList<RecordedOutput> outlines = ProgrammeBoxes(surface);
    QCOMPARE(outlines.size(), times.size());
    QCOMPARE(filled.size(), times.size());
    for (int i = 0; i < times.size(); ++i) {
        const double height = 20.0 / places.at(i).y();
        const double top = 50 + places.at(i).x() * height;
        const QPointF from(45.7 + 25.7 / 60 * (times.at(i).x() - 1140), top);
        const QPointF to(45.7 + 25.7 / 60 * (times.at(i).y() - 1140), top + height);
        CompareLine(outlines.at(i), from, to);
        CompareLine(filled.at(i), from, to);
        QCOMPARE(outlines.at(i).drawWidth, 3.0);
    }
}

void TestDateGrid::laneTexts_data()
{
    QTest::addColumn<int>("lanes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint32>("end"); // the programme starts at 8pm, in the top lane
    QTest::addColumn<double>("nameSize");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<double>("channelSize");

    // A lane is laid out as a row, scaled down: with D = 7.2 mm, a line of two lanes may be 3.6 mm
    // high (9 point here), of three 2.4 mm (6 point).
    QTest::newRow("two lanes: lines of half the height") << 2 << "News" << 1320 << 9.0 << "BBC 1" << 9.0;
    // Below 8 point the channel's name gives way to its ID, as in a narrow box.
    QTest::newRow("three lanes: the channel's ID") << 3 << "News" << 1320 << 6.0 << "BBC1" << 6.0;
    // Half an hour leaves 12.15 mm: the width makes the name smaller still, by the same rule as ever.
    QTest::newRow("a narrow box in a lane: the width decides")
        << 2 << "Panorama" << 1230 << 6.0 << "BBC 1" << 9.0;
}

void TestDateGrid::laneTexts()
{
    QFETCH(int, lanes);
    QFETCH(QString, name);
    QFETCH(qint32, end);
    QFETCH(double, nameSize);
    QFETCH(QString, channel);
    QFETCH(double, channelSize);
    GuideFixture fixture;
    SetUpGuide(fixture);
    Programmes << Programme(Nov23 + 1, 1200, end, name);
    for (int i = 1; i < lanes; ++i)
        Programmes << Programme(Nov23 + 1, 1200, 1380, QStringLiteral("Other"), 2);
    RecordingSurface surface;
    DrawGuidePage(surface);

    const double height = 20.0 / lanes;
    const double d = 7.2 / lanes;
    const double x1 = 45.7 + 25.7 / 60 * 60;
    const double boxWidth = 25.7 / 60 * (end - 1200);
    // The name's line ends at the lane's middle, the channel's one shrunk label line below it; both
    // centred in the box, the name bold and upright, the channel italic.
    const RecordedOutput nameText = surface.FindText(name);
    QCOMPARE(nameText.fontSize, nameSize);
    QVERIFY(nameText.bold && !nameText.italic);
    QVERIFY(qAbs(nameText.from.x() - (x1 + (boxWidth - name.size() * nameSize * 0.25) / 2)) < 0.001);
    QVERIFY(qAbs(nameText.from.y() + nameSize * 0.4 - (50 + height / 2)) < 0.001);
    const int index = surface.outputs.indexOf(nameText);
    const RecordedOutput channelText = surface.outputs.at(index + 1);
    QCOMPARE(channelText.text, channel);
    QCOMPARE(channelText.fontSize, channelSize);
    QVERIFY(channelText.italic && !channelText.bold);
    QVERIFY(qAbs(channelText.from.x() - (x1 + (boxWidth - channel.size() * channelSize * 0.25) / 2)) < 0.001);
    QVERIFY(qAbs(channelText.from.y() + channelSize * 0.4 - (50 + height / 2 + d)) < 0.001);
    // Both lines lie inside the lane.
    QVERIFY(nameText.from.y() >= 50);
    QVERIFY(channelText.from.y() + channelSize * 0.4 <= 50 + height + 0.001);
}

void TestDateGrid::loneProgrammeBesideAGroupIsUnchanged()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    const ProgrammeRecord alone = Programme(Nov23 + 1, 1500, 1560, QStringLiteral("Alone"), 2, true);
    Programmes << alone;
    RecordingSurface surface;
    DrawGuidePage(surface);
    // Its box, outline, name and channel; a box is drawn whatever font the programme before left set.
    auto aloneOf = [](const RecordingSurface& surface) {
        const qsizetype at = surface.outputs.indexOf(surface.FindText(QStringLiteral("Alone")));
        QList<RecordedOutput> drawn = surface.outputs.mid(at - 2, 4);
        for (RecordedOutput& box : drawn) {
            if (box.kind != Kind::Text) {
                box.fontName.clear();
                box.fontSize = 0;
            }
        }
        return drawn;
    };
    const QList<RecordedOutput> before = aloneOf(surface);
    QCOMPARE(before.at(0).kind, Kind::FilledBox);

    // Three programmes that overlap earlier the same evening, before it in the table.
    fixture.StartAgain();
    SetUpGuide(fixture);
    Programmes << Programme(Nov23 + 1, 1200, 1320) << Programme(Nov23 + 1, 1230, 1320)
               << Programme(Nov23 + 1, 1260, 1380) << alone;
    surface.outputs.clear();
    DrawGuidePage(surface);
    QCOMPARE(aloneOf(surface), before);
    COMPARE_POINT(before.at(1).from, QPointF(45.7 + 25.7 / 60 * 360, 50));
    COMPARE_POINT(before.at(1).to, QPointF(45.7 + 25.7 / 60 * 420, 70));
}

void TestDateGrid::lanesAreTheSameOnThePrinter()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    Programmes << Programme(Nov23, 1395, 1500, QStringLiteral("Alien"), 2)
               << Programme(Nov23, 1410, 1470, QStringLiteral("Planetes"), 1, true)
               << Programme(Nov23, 1260, 1290) << Programme(Nov23, 1230, 1290, QStringLiteral("Gardeners"))
               << Programme(Nov23, 1260, 1320, QStringLiteral("Quiz"));
    SetPreviewResolutionSource([] { return 96; });
    RecordingSurface preview;
    RecordingSurface printer(true, 600);
    DrawGuidePage(preview);
    DrawGuidePage(printer);

    // Every box and every programme text in the same place, at the same size; only the pens differ.
    QCOMPARE(ProgrammesDrawn(preview).size(), 5 * 4);
    QCOMPARE(ProgrammesDrawn(printer), ProgrammesDrawn(preview));
}

// A crowded evening keeps at most four lanes with names of at least 5 point, all inside its row; what it
// cannot show is counted as "+N more" in the last lane and named once, with channel and times, in a
// message. The printer draws the very same page.
void TestDateGrid::crowdedEvening_data()
{
    QTest::addColumn<int>("count"); // programmes at 9pm, all overlapping
    QTest::addColumn<int>("lanes");
    QTest::addColumn<int>("hidden");
    QTest::newRow("four fit") << 4 << 4 << 0;
    QTest::newRow("five") << 5 << 4 << 2;
    QTest::newRow("eight") << 8 << 4 << 5;
    QTest::newRow("twelve") << 12 << 4 << 9;
    QTest::newRow("sixty") << 60 << 4 << 57;
}

void TestDateGrid::crowdedEvening()
{
    QFETCH(int, count);
    QFETCH(int, lanes);
    QFETCH(int, hidden);
    GuideFixture fixture;
    SetUpGuide(fixture);
    // Some names too long for their box at 5 point, as real titles are.
    for (int i = 0; i < count; ++i)
        Programmes << Programme(Nov23 + 1, 1260, 1320 + (i % 3) * 30,
                                i % 2 ? QStringLiteral("Programme %1").arg(i)
                                      : QStringLiteral("A rather long title number %1").arg(i),
                                qint16(1 + i % 2));
    SetPreviewResolutionSource([] { return 96; });
    RecordingSurface preview;
    DrawGuidePage(preview);

    // Every box and every text of a programme in the second row, y 50 to 70.
    const QList<RecordedOutput> outlines = ProgrammeBoxes(preview);
    const int shown = count - hidden;
    QCOMPARE(outlines.size(), shown + (hidden > 0 ? 1 : 0));
    for (const RecordedOutput& box : outlines) {
        QVERIFY(box.from.y() >= 50 - 1e-4 && box.to.y() <= 70 + 1e-4);
        QVERIFY(box.to.y() - box.from.y() >= 20.0 / lanes - 1e-4);
    }
    const qsizetype firstBox = preview.outputs.indexOf(preview.OfKind(Kind::FilledBox).first());
    const qsizetype frame = preview.outputs.lastIndexOf(preview.OfKind(Kind::Box).last());
    int texts = 0;
    RecordedOutput box;
    for (const RecordedOutput& output : preview.outputs.mid(firstBox, frame - firstBox)) {
        if (output.kind == Kind::Box)
            box = output;
        if (output.kind != Kind::Text)
            continue;
        ++texts;
        QVERIFY2(output.fontSize >= 5, qPrintable(output.text));
        QVERIFY2(output.from.y() >= box.from.y() - 1e-4 &&
                     output.from.y() + output.fontSize * 0.4 <= box.to.y() + 1e-4,
                 qPrintable(output.text));
        // No text reaches out of its box, into the next one of its lane.
        QVERIFY2(output.from.x() >= box.from.x() &&
                     output.from.x() + output.text.size() * output.fontSize * 0.25 <= box.to.x() + 1e-4,
                 qPrintable(output.text));
    }
    QCOMPARE(texts, 2 * shown + (hidden > 0 ? 1 : 0));
    if (hidden == 0) {
        QCOMPARE(fixture.services.Texts(), QStringList{});
        return;
    }
    // The last lane counts the rest, in the name's style.
    const RecordedOutput more = preview.FindText(QStringLiteral("+%1 more").arg(hidden));
    QCOMPARE(more.kind, Kind::Text);
    QVERIFY(more.bold && !more.italic);
    QVERIFY(more.from.y() >= 50 + 15 - 1e-4);

    QCOMPARE(fixture.services.messages.size(), 1);
    const QString message = fixture.services.messages.first().text;
    QCOMPARE(fixture.services.messages.first().icon, MessageIcon::Warning);
    QVERIFY(message.startsWith(QStringLiteral(
        "Some evenings hold more programmes at the same time than the guide can show side by side (4 at "
        "most). These are left out of the grid, which shows \"+N more\" in their place, and named below "
        "it:\r\n")));
    QCOMPARE(message.count(QStringLiteral("\r\n\t")), std::min(hidden, 100) + (hidden > 100 ? 1 : 0));
    QVERIFY2(message.contains(QStringLiteral("\r\n\tSat 24 Nov: \"Programme %1\" on FilmFour, 21:00-")
                                  .arg(count - 1 - (count % 2 == 0 ? 0 : 1))),
             qPrintable(message));

    // Drawn again, on the preview or the printer: the same page, and no second message.
    RecordingSurface printer(true, 600);
    DrawGuidePage(printer);
    QCOMPARE(ProgrammesDrawn(printer), ProgrammesDrawn(preview));
    QCOMPARE(fixture.services.messages.size(), 1);
}

// A quarter of an hour is too narrow for "+3 more" on one line at 5 point: the box says it on two, the
// count where the names beside it stand and "more" where their channels do, both inside the box. A box
// wide enough keeps the one line.
void TestDateGrid::crowdedQuarterHourSaysWhatItCounts_data()
{
    QTest::addColumn<int>("minutes"); // how long each of the six programmes at 9pm is
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("a quarter of an hour") << 15 << QStringList{"+3", "more"};
    QTest::newRow("an hour") << 60 << QStringList{"+3 more"};
}

void TestDateGrid::crowdedQuarterHourSaysWhatItCounts()
{
    QFETCH(int, minutes);
    QFETCH(QStringList, lines);
    GuideFixture fixture;
    SetUpGuide(fixture);
    for (int i = 0; i < 6; ++i)
        Programmes << Programme(Nov23 + 1, 1260, 1260 + minutes, QStringLiteral("Show"), qint16(1 + i % 2));
    SetPreviewResolutionSource([] { return 96; });
    RecordingSurface surface;
    DrawGuidePage(surface);

    const RecordedOutput box = ProgrammeBoxes(surface).last();
    double below = box.from.y();
    for (const QString& line : lines) {
        const RecordedOutput text = surface.FindText(line);
        QCOMPARE(text.kind, Kind::Text);
        QVERIFY2(text.fontSize >= 5, qPrintable(line));
        const double width = line.size() * text.fontSize * RecordingSurface::WidthPerCharPoint;
        const double height = text.fontSize * RecordingSurface::HeightPerPoint;
        QVERIFY2(text.from.x() >= box.from.x() && text.from.x() + width <= box.to.x(), qPrintable(line));
        QVERIFY2(text.from.y() >= below - 1e-4 && text.from.y() + height <= box.to.y() + 1e-4,
                 qPrintable(line));
        below = text.from.y() + height;
    }
}

// A crowded evening gives its lanes to the important programmes first, then as to any: the household
// plans its evening by those, and must not find them behind "+N more".
void TestDateGrid::importantProgrammesTakeLanesFirst_data()
{
    QTest::addColumn<QList<QPoint>>("times"); // start and end of P0, P1, ... in table order
    QTest::addColumn<QList<int>>("important");
    QTest::addColumn<QStringList>("lanes"); // the names drawn in lanes 0, 1, 2, ...
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<bool>("importantHidden"); // whether "+N more" is in the important grey

    const QList<QPoint> tenAtOnce(10, QPoint(1260, 1320));
    QTest::newRow("ten at once, the last two important")
        << tenAtOnce << QList<int>{8, 9} << QStringList{"P8", "P9", "P0"}
        << QStringList{"P1", "P2", "P3", "P4", "P5", "P6", "P7"} << false;
    QTest::newRow("ten at once, none important")
        << tenAtOnce << QList<int>{} << QStringList{"P0", "P1", "P2"}
        << QStringList{"P3", "P4", "P5", "P6", "P7", "P8", "P9"} << false;
    // More important ones than lanes: the first of them in the table keep theirs, and the box that
    // counts the rest says an important one is among them.
    QTest::newRow("five important of six")
        << QList<QPoint>(6, QPoint(1260, 1320)) << QList<int>{1, 2, 3, 4, 5} << QStringList{"P1", "P2", "P3"}
        << QStringList{"P0", "P4", "P5"} << true;
    // One that starts half an hour after four others takes the top lane all the same; the last lane
    // then counts the one it pushed out with the one it held.
    QTest::newRow("an important one that starts later")
        << QList<QPoint>{{1260, 1320}, {1260, 1320}, {1260, 1320}, {1260, 1320}, {1290, 1350}}
        << QList<int>{4} << QStringList{"P4", "P0", "P1"} << QStringList{"P2", "P3"} << false;
    // The last lane keeps a programme at a time when nothing is counted there.
    QTest::newRow("the last lane keeps what is clear of the count")
        << QList<QPoint>{{1260, 1320}, {1260, 1320}, {1260, 1320}, {1260, 1290}, {1260, 1290}, {1305, 1350}}
        << QList<int>{} << QStringList{"P0", "P1", "P2", "P5"} << QStringList{"P3", "P4"} << false;
}

void TestDateGrid::importantProgrammesTakeLanesFirst()
{
    QFETCH(QList<QPoint>, times);
    QFETCH(QList<int>, important);
    QFETCH(QStringList, lanes);
    QFETCH(QStringList, hidden);
    QFETCH(bool, importantHidden);
    GuideFixture fixture;
    SetUpGuide(fixture);
    for (int i = 0; i < times.size(); ++i)
        Programmes << Programme(Nov23 + 1, times.at(i).x(), times.at(i).y(), QStringLiteral("P%1").arg(i),
                                qint16(1 + i % 2), important.contains(i));
    RecordingSurface surface;
    DrawGuidePage(surface);

    // Each name in its lane of the second row (y 50 to 70, four lanes of 5 mm), in its own grey.
    QStringList drawn;
    for (int lane = 0; lane < lanes.size(); ++lane) {
        const QString& name = lanes.at(lane);
        const RecordedOutput text = surface.FindText(name);
        QCOMPARE(text.kind, Kind::Text);
        QVERIFY2(text.from.y() >= 50 + 5 * lane - 1e-4 && text.from.y() < 50 + 5 * (lane + 1),
                 qPrintable(name));
        const qsizetype at = surface.outputs.indexOf(text);
        QCOMPARE(surface.outputs.at(at - 2).kind, Kind::FilledBox);
        QCOMPARE(surface.outputs.at(at - 2).colour,
                 important.contains(name.mid(1).toInt()) ? QColor(230, 230, 230) : QColor(245, 245, 245));
    }
    for (const QString& name : hidden)
        QVERIFY2(!surface.Texts().contains(name), qPrintable(name));

    // The rest counted in the last lane.
    const RecordedOutput more = surface.FindText(QStringLiteral("+%1 more").arg(hidden.size()));
    QCOMPARE(more.kind, Kind::Text);
    QVERIFY(more.from.y() >= 65 - 1e-4);
    const qsizetype at = surface.outputs.indexOf(more);
    QCOMPARE(surface.outputs.at(at - 2).colour,
             importantHidden ? QColor(230, 230, 230) : QColor(245, 245, 245));

    // The message names each hidden one, the important ones marked.
    QCOMPARE(fixture.services.messages.size(), 1);
    const QString message = fixture.services.messages.first().text;
    QCOMPARE(message.count(QStringLiteral("\r\n\t")), hidden.size());
    for (const QString& name : hidden) {
        const int i = name.mid(1).toInt();
        const QString line = QStringLiteral("\r\n\tSat 24 Nov: \"%1\" on %2, %3%4")
                                 .arg(name, i % 2 ? QStringLiteral("FilmFour") : QStringLiteral("BBC 1"),
                                      ProgrammeTimesText(Programmes.at(i + 1)),
                                      important.contains(i) ? QStringLiteral(" (important)") : QString());
        QVERIFY2(message.contains(line + QStringLiteral("\r\n")) || message.endsWith(line), qPrintable(line));
    }
}

// Whoever reads the printed sheet learns what each "+N more" holds: below the grid, in three columns
// of four 7 point lines (2.8 mm each from 191.5 mm on, above the 5 mm a printer cannot reach), a
// heading and then each hidden programme, in order of evening and start, as many as fit, then the
// count of the rest. Preview and printer alike; a page that hides nothing has nothing there.
void TestDateGrid::hiddenProgrammesAreNamedBelowTheGrid_data()
{
    QTest::addColumn<int>("hidden"); // three more programmes than this at 9pm on one evening
    QTest::addColumn<int>("named");
    QTest::newRow("nothing hidden") << 0 << 0;
    QTest::newRow("two") << 2 << 2;
    QTest::newRow("eleven fill the space") << 11 << 11;
    QTest::newRow("twelve: ten and the count") << 12 << 10;
    QTest::newRow("fifty-seven") << 57 << 10;
}

void TestDateGrid::hiddenProgrammesAreNamedBelowTheGrid()
{
    QFETCH(int, hidden);
    QFETCH(int, named);
    GuideFixture fixture;
    SetUpGuide(fixture);
    // Pk starts k minutes after 9pm; in the table the last to start comes first, so that the list's
    // order is its own. Every third is important, and the last to start has a name that a column
    // cannot hold whole.
    const int count = hidden + 3;
    for (int i = count - 1; i >= 0; --i)
        Programmes << Programme(Nov23 + 1, 1260 + i, 1320, QStringLiteral("P%1").arg(i), 1, i % 3 == 2);
    Programmes[1].Name = QStringLiteral("A title far too long for a column of the list, on and on and on");
    SetPreviewResolutionSource([] { return 96; });
    RecordingSurface preview;
    RecordingSurface printer(true, 600);
    DrawGuidePage(preview);
    DrawGuidePage(printer);

    for (const RecordingSurface* surface : {&preview, &printer}) {
        QList<RecordedOutput> below;
        QStringList inGrid;
        for (const RecordedOutput& output : surface->outputs) {
            if (output.kind == Kind::Text && output.from.y() > 190)
                below << output;
            else if (output.kind == Kind::Text)
                inGrid << output.text;
            else
                QVERIFY(output.from.y() <= 190 && output.to.y() <= 190);
        }
        if (hidden == 0) {
            QCOMPARE(below, QList<RecordedOutput>{});
            continue;
        }
        QCOMPARE(below.size(), 1 + named + (named < hidden ? 1 : 0));
        QCOMPARE(below.first().text, QStringLiteral("Not in the grid, counted as \"+N more\":"));
        QVERIFY(below.first().bold);
        for (int slot = 0; slot < below.size(); ++slot) {
            const RecordedOutput& text = below.at(slot);
            QCOMPARE(text.fontName, QStringLiteral("Arial"));
            QCOMPARE(text.fontSize, 7.0);
            QVERIFY(!text.italic);
            QCOMPARE(text.bold, slot == 0);
            COMPARE_POINT(text.from, QPointF(20 + (slot / 4) * 257.0f / 3, 191.5 + (slot % 4) * 2.8));
            QVERIFY2(text.text.size() * 7 * 0.25 <= 257.0 / 3 - 2 + 1e-4, qPrintable(text.text));
        }
        // Those the grid has no box for, by start.
        QStringList expected;
        for (int i = 0; i < count; ++i) {
            const ProgrammeRecord& programme = Programmes.at(count - i);
            if (inGrid.contains(programme.Name))
                continue;
            expected << QStringLiteral("Sat 24 Nov: \"%1\" on BBC 1, %2%3")
                            .arg(programme.Name, ProgrammeTimesText(programme),
                                 programme.Important ? QStringLiteral(" (important)") : QString());
        }
        QCOMPARE(expected.size(), hidden);
        // An entry too wide for its column is shortened in its name, the evening, channel and times
        // whole; or, where they alone are too wide, at its end.
        const double width = 257.0 / 3 - 2;
        for (int i = 0; i < named; ++i) {
            const QString& text = below.at(1 + i).text;
            const QString& whole = expected.at(i);
            if (whole.size() * 7 * 0.25 <= width) {
                QCOMPARE(text, whole);
                continue;
            }
            const qsizetype nameEnd = whole.indexOf(QStringLiteral("\" on "));
            const QString afterName = whole.mid(nameEnd);
            const bool nameShortened = text.startsWith(QStringLiteral("Sat 24 Nov: \"")) &&
                                       text.endsWith(QChar(0x2026) + afterName) &&
                                       whole.startsWith(text.left(text.size() - afterName.size() - 1));
            const bool endCut =
                (QStringLiteral("Sat 24 Nov: \"\u2026") + afterName).size() * 7 * 0.25 > width &&
                text.endsWith(QChar(0x2026)) && whole.startsWith(text.chopped(1)) &&
                (text.size() + 1) * 7 * 0.25 > width;
            QVERIFY2(nameShortened || endCut, qPrintable(text));
        }
        if (named < hidden)
            QCOMPARE(below.last().text, QStringLiteral("and %1 more").arg(hidden - named));
    }
}

void TestDateGrid::channelSlotOutsideTheTableIsAnError()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    Programmes << Programme(Nov23, 1200, 1260, QStringLiteral("Lost"), qint16(ChannelCount() + 1));
    RecordingSurface surface;
    QVERIFY_THROWS_EXCEPTION(GuideError, DrawGuidePage(surface));
}

void TestDateGrid::previewNotice()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    RecordingSurface surface;
    DrawGuidePage(surface);

    const QStringList texts = surface.Texts();
    const QStringList notice{
        QStringLiteral("This is "),
        QStringLiteral("Duskplan"),
        QStringLiteral(", by "),
        QStringLiteral("Quillond"),
        QStringLiteral(". For support, please visit: "),
        QStringLiteral("https://www.quillond.net/software/duskplan/"),
        QStringLiteral("[this message is faculative and will not appear in your printouts]")};
    QCOMPARE(texts.mid(texts.size() - notice.size()), notice);

    // The first line runs on from (1, 8) in Times New Roman 12 bold; the title and the maker in italics.
    const QList<bool> italic{false, true, false, true, false};
    double x = 1;
    for (int i = 0; i < 5; ++i) {
        const RecordedOutput part = surface.FindText(notice.at(i));
        COMPARE_POINT(part.from, QPointF(x, 8));
        QCOMPARE(part.fontName, QStringLiteral("Times New Roman"));
        QCOMPARE(part.fontSize, 12.0);
        QVERIFY(part.bold);
        QCOMPARE(part.italic, italic.at(i));
        QCOMPARE(part.end, TextEnd::StayOnLine);
        x += notice.at(i).size() * 12 * RecordingSurface::WidthPerCharPoint;
    }
    const RecordedOutput address = surface.FindText(notice.at(5));
    QCOMPARE(address.fontName, QStringLiteral("Courier New"));
    QVERIFY(address.bold);
    QVERIFY(!address.italic);
    // The second line: 1 mm above the start of the next line, Arial 8, not bold.
    const RecordedOutput second = surface.FindText(notice.at(6));
    COMPARE_POINT(second.from, QPointF(1.3, 8 + 12 * RecordingSurface::HeightPerPoint - 1));
    QCOMPARE(second.fontName, QStringLiteral("Arial"));
    QCOMPARE(second.fontSize, 8.0);
    QVERIFY(!second.bold);
    // The address is underlined 4 mm below the top of its line, with a 2 pixel pen.
    const RecordedOutput underline = surface.outputs.last();
    QCOMPARE(underline.kind, Kind::Line);
    const double u2 = x + notice.at(5).size() * 12 * RecordingSurface::WidthPerCharPoint;
    CompareLine(underline, QPointF(x, 12), QPointF(u2, 12));
    QCOMPARE(underline.drawWidth, 2.0);
}

void TestDateGrid::printerPage()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    Programmes << Programme(Nov23, 1200, 1260);
    RecordingSurface printer(true, 600);
    printer.SetCurrentX(3);
    printer.SetCurrentY(5);
    DrawGuidePage(printer);

    // The page begins with an empty line at the printer's position and a white dot of 1 x 1 mm; it is
    // never cleared.
    QVERIFY(printer.OfKind(Kind::Clear).isEmpty());
    const RecordedOutput first = printer.outputs.at(0);
    QCOMPARE(first.kind, Kind::Text);
    QCOMPARE(first.text, QString());
    QCOMPARE(first.end, TextEnd::NewLine);
    COMPARE_POINT(first.from, QPointF(3, 5));
    const RecordedOutput dot = printer.outputs.at(1);
    QCOMPARE(dot.kind, Kind::FilledBox);
    CompareLine(dot, QPointF(0, 0), QPointF(1, 1));
    QCOMPARE(dot.colour, QColor(255, 255, 255));
    QCOMPARE(printer.transparentBackgroundCalls, 1);
    QCOMPARE(printer.fontTransparentSettings, QList<bool>{true});
    // The grid and the programme, but not the notice.
    QCOMPARE(printer.Texts().first(), QStringLiteral("Date"));
    QVERIFY(printer.Texts().contains(QStringLiteral("News")));
    QVERIFY(!printer.Texts().contains(QStringLiteral("Quillond")));
    QCOMPARE(printer.Texts().last(), QStringLiteral("BBC 1"));
}

void TestDateGrid::everyDrawingStartsAfresh()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    Programmes << Programme(Nov23, 1200, 1260, QStringLiteral("A long programme name"), 2, true)
               << Programme(Nov23 + 4, 1500, 1600);
    RecordingSurface surface;
    DrawGuidePage(surface);
    const QList<RecordedOutput> first = surface.outputs;
    surface.outputs.clear();
    DrawGuidePage(surface);

    // The same outputs with the same pens and fonts, whatever the first drawing left set; only the
    // clearing, which draws with no pen, may find another pen in force.
    QCOMPARE(surface.outputs.size(), first.size());
    QCOMPARE(surface.outputs.first().kind, Kind::Clear);
    for (int i = 1; i < first.size(); ++i)
        QVERIFY2(surface.outputs.at(i) == first.at(i),
                 qPrintable(QStringLiteral("output %1 differs").arg(i)));
}

// The whole preview page of a small guide at the screen's usual 96 dpi, against a reference image
// that was looked at and found right. To make a new reference on purpose, run this test with
// DUSKPLAN_WRITE_REFERENCE=1 and look at the image before committing it.
void TestDateGrid::rendersReferenceImage()
{
    GuideFixture fixture;
    fixture.CopyCase(QStringLiteral("date_grid_small"));
    LoadChannels();
    LoadProgrammes();
    QCOMPARE(ProgrammeCount(), qint16(7));
    SetUpPage(fixture);

    QImage image(QSize(1123, 794), QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    PainterSurface surface(&image, 96);
    DrawGuidePage(surface);
    QVERIFY(surface.End());

    const QString language =
        QLocale::system().language() == QLocale::German ? QStringLiteral("_de") : QString();
    const QString referencePath =
        QStringLiteral(DUSKPLAN_TEST_DATA "/date_grid_small/reference%1.png").arg(language);
    if (qEnvironmentVariableIsSet("DUSKPLAN_WRITE_REFERENCE")) {
        QVERIFY(image.save(referencePath));
        QSKIP("reference image written");
    }
    const QImage reference = QImage(referencePath).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(reference.size(), image.size());
    const double differing = DifferingFraction(image, reference);
    if (differing > 0.002)
        image.save(QDir::temp().filePath(QStringLiteral("date_grid_small%1_actual.png").arg(language)));
    QVERIFY2(differing <= 0.002,
             qPrintable(QStringLiteral("%1% of the pixels differ; the drawing is in %2")
                            .arg(differing * 100)
                            .arg(QDir::temp().filePath(
                                QStringLiteral("date_grid_small%1_actual.png").arg(language)))));
}

// The printed page of a case, as a PDF seen at 200 dpi, against the case's reference image, which was
// looked at and found to show every name readably. DUSKPLAN_WRITE_REFERENCE=1 writes a new one, to be
// looked at before it is committed. Returns the page's text.
namespace {
QString ComparePdfWithReference(GuideFixture& fixture, const QString& testCase)
{
    PageWidth = 297;
    PageHeight = 210;
    Landscape = true;
    StartMode = 0;
    const QString pdf = fixture.Path(testCase + QStringLiteral(".pdf"));
    if (!PrintGuideToPdf(pdf))
        return {};
    const QImage image = PdfPageImage(pdf, 200).convertToFormat(QImage::Format_Grayscale8);
    if (image.size() != QSize(2339, 1653))
        return {};
    const QString referencePath = QStringLiteral(DUSKPLAN_TEST_DATA "/%1/reference.png").arg(testCase);
    if (qEnvironmentVariableIsSet("DUSKPLAN_WRITE_REFERENCE")) {
        image.save(referencePath);
        return PdfText(pdf);
    }
    const QImage reference = QImage(referencePath).convertToFormat(QImage::Format_Grayscale8);
    const double differing = reference.size() == image.size() ? DifferingFraction(image, reference) : 1;
    const QString actualPath = QDir::temp().filePath(testCase + QStringLiteral("_actual.png"));
    if (differing > 0.002) {
        image.save(actualPath);
        qWarning("%s%% of the pixels differ; the page is in %s", qPrintable(QString::number(differing * 100)),
                 qPrintable(actualPath));
        return {};
    }
    return PdfText(pdf);
}
} // namespace

// An evening full of clashes.
void TestDateGrid::rendersOverlapsReadablyInThePdf()
{
    GuideFixture fixture;
    fixture.CopyCase(QStringLiteral("date_grid_overlaps"));
    LoadChannels();
    LoadProgrammes();
    QCOMPARE(ProgrammeCount(), qint16(11));
    QCOMPARE(fixture.services.messages, QList<MessageSpec>{});

    // Every name and channel is on the page as text, none drawn over by another.
    const QString text = ComparePdfWithReference(fixture, QStringLiteral("date_grid_overlaps"));
    QVERIFY(!text.isEmpty());
    for (const char* name : {"Lake Stories", "Gardeners' World", "News", "Quiz", "Alien", "Planetes",
                             "Film Club", "Darts", "Newsnight", "Doctor Who", "FilmFour", "Anime Central"})
        QVERIFY2(text.contains(QLatin1String(name)), name);
    QCOMPARE(fixture.services.messages, QList<MessageSpec>{});
}

// Evenings more crowded than four lanes: a household's fourteen titles, eight at once, thirty at once.
// The names that are shown are readable, each row keeps to itself, the important ones have lanes,
// "+N more" counts the rest and the page names them below the grid.
void TestDateGrid::rendersACrowdedEveningReadablyInThePdf()
{
    GuideFixture fixture;
    fixture.CopyCase(QStringLiteral("date_grid_crowded"));
    LoadChannels();
    LoadProgrammes();
    QCOMPARE(ProgrammeCount(), qint16(54));
    QCOMPARE(fixture.services.messages, QList<MessageSpec>{});

    const QString text = ComparePdfWithReference(fixture, QStringLiteral("date_grid_crowded"));
    QVERIFY(!text.isEmpty());
    for (const char* shown : {"Local News", "Planetes", "The Third Man", "Doctor Who", "Show 1", "Show 3",
                              "Channel hop 1", "Film Club", "Darts", "+2 more", "+5 more", "+25 more"})
        QVERIFY2(text.contains(QLatin1String(shown)), shown);
    // What the grid has no lane for is named below it, in order of evening and start, as far as the
    // space goes: ten of the 32, then the count of the rest.
    for (const char* named :
         {"Not in the grid, counted as \"+N more\":", "Tue 15 Dec: \"Casablanca\" on FilmFour, 19:15-21:00",
          "Wed 16 Dec: \"Show 8\" on ITV1, 21:00-22:00",
          "Thu 17 Dec: \"Channel hop 2\" on BBC 2, 20:15-21:45", "and 22 more"})
        QVERIFY2(text.contains(QLatin1String(named)), named);
    QCOMPARE(text.count(QLatin1String("Show 8")), 1);
    QCOMPARE(fixture.services.messages.size(), 1);
    const QString message = fixture.services.messages.first().text;
    QVERIFY2(message.contains(QStringLiteral("\r\n\tTue 15 Dec: \"Casablanca\" on FilmFour, 19:15-21:00")),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("\r\n\tWed 16 Dec: \"Show 8\" on ITV1, 21:00-22:00")),
             qPrintable(message));
    // Quiz Night is in the last lane at a time when nothing is past it: it keeps its box.
    QVERIFY(text.contains(QLatin1String("Quiz Night")));
    QVERIFY(!message.contains(QLatin1String("Quiz Night")));
    QCOMPARE(message.count(QStringLiteral("\r\n\t")), 2 + 5 + 25);
}

QTEST_MAIN(TestDateGrid)
#include "tst_date_grid.moc"
