// The preview window: its page, its size limits, scrolling, the start options, help and closing,
// and the opening at start-up. Runs on an offscreen screen of 1920 x 800 pixels at 96 dpi
// (28800 x 12000 twips), wider than the largest window the page allows.

#include "support/file_limit.h"
#include "support/recording_surface.h"
#include "support/scripted_services.h"

#include "app/catch_all.h"
#include "app/start_up.h"
#include "app/window_wiring.h"
#include "guide/tables.h"
#include "guide_files/data_saves.h"
#include "guide_files/programme_file.h"
#include "guide_output/date_grid_m.h"
#include "guide_output/frm_preview.h"
#include "guide_output/guide_page.h"
#include "guide_output/page_picture.h"
#include "shell/application.h"
#include "shell/help.h"

#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

namespace {
constexpr qint32 Nov23 = 39409; // 23 November 2007
// At 96 dpi a pixel is 15 twips: a size in twips is met to within one pixel.
constexpr double PixelTwips = 15;

void SetUpGuide(GuideFixture& fixture, bool withProgrammes = true)
{
    PageWidth = 297;
    PageHeight = 210;
    StartMode = 1;
    fixture.services.now = QDateTime(QDate(2007, 11, 23), QTime(20, 0));
    Channels << ChannelRecord{1, QStringLiteral("BBC 1"), QStringLiteral("BBC1")};
    if (withProgrammes) {
        Programmes << ProgrammeRecord{Nov23, 1140, 1200, 1, QStringLiteral("News"), false}
                   << ProgrammeRecord{Nov23 - 10, 1260, 1320, 1, QStringLiteral("Film"), true};
    }
}

int DrawCount(frmPreview& preview)
{
    return preview.picPreview->Surface().OutputCount();
}

// Shows the window and lets the resize and paint events of its first showing run.
void ShowAndSettle(frmPreview& preview)
{
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QCoreApplication::processEvents();
}

void ResizeTwips(frmPreview& preview, double width, double height)
{
    preview.SetWidthTwips(width);
    preview.SetHeightTwips(height);
    QCoreApplication::processEvents();
}

// A window of 9000 x 6000 twips shows part of the page, scrolled to the given bar values.
void ShowScrolled(frmPreview& preview, int vertical, int horizontal)
{
    ShowAndSettle(preview);
    ResizeTwips(preview, 9000, 6000);
    QVERIFY(preview.VScroll->isEnabled() && preview.HScroll->isEnabled());
    preview.VScroll->setValue(vertical);
    preview.HScroll->setValue(horizontal);
    QCOMPARE(preview.VScroll->value(), vertical);
    QCOMPARE(preview.HScroll->value(), horizontal);
}

// Where a bar stands after moving by some small and large changes from a value.
int Moved(const QScrollBar* bar, int from, int smallChanges, int largeChanges)
{
    return qBound(0, from + smallChanges * bar->singleStep() + largeChanges * bar->pageStep(),
                  bar->maximum());
}

void VerifyPageAtTheBars(frmPreview& preview)
{
    QCOMPARE(preview.picPreview->pos(), QPoint(-preview.MillimetresToPixelsX(preview.HScroll->value()),
                                               -preview.MillimetresToPixelsY(preview.VScroll->value())));
}

// Delivers the wheel event a mouse sends when the pointer is over the middle of target. It comes as
// from the window system, as QTest delivers its key events, so that it travels on to the parents of a
// widget that ignores it, as a real one does.
void TurnWheel(QWidget* target, QPoint angleDelta, Qt::KeyboardModifiers modifiers)
{
    const QPointF position = QRectF(target->rect()).center();
    QWheelEvent event(position, target->mapToGlobal(position), QPoint(), angleDelta, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
}

bool NearTwips(double actual, double expected)
{
    return qAbs(actual - expected) <= PixelTwips;
}

#define COMPARE_TWIPS(actual, expected)                                                                      \
    QVERIFY2(NearTwips(actual, expected),                                                                    \
             qPrintable(QStringLiteral("%1 twips, expected %2").arg(actual).arg(expected)))
} // namespace

class TestPreview : public QObject
{
    Q_OBJECT

  private slots:
    void loadSizesTheWindowAndThePage();
    void firstIsDisabledForTheWholeRunWithAnEmptyTable();
    void startOptionsRedrawTheGuide_data();
    void startOptionsRedrawTheGuide();
    void resizeLimits_data();
    void resizeLimits();
    void maximizedOnAWideScreenBecomesNormal();
    void windowBelowTheScreenMovesToTheTop();
    void minimizedWindowIsNotLaidOut();
    void scrollBarsFollowTheWindowSize();
    void scrollingMovesThePage();
    void wheelScrollsByTheSmallChange_data();
    void wheelScrollsByTheSmallChange();
    void keysOnThePageScroll_data();
    void keysOnThePageScroll();
    void wheelAndKeysLeaveAFittingPageAlone();
    void paintingResizingAndScrollingNeverRedraw();
    void paintingGivesThePageTheFocus();
    void editHidesThePreviewAndOpensWhatStartUpWired();
    void helpOpensTheHelpWindowOwnedByThePreview();
    void closeBoxEndsTheProgram();
    void closingWithAFileBehindAsksFirst_data();
    void closingWithAFileBehindAsksFirst();
    void unloadFromCodeDoesNotEndTheProgram();
    void pageIsSharpOnTheScreen();
    void zoom_data();
    void zoom();
    void zoomChangesNothingPrinted();
    void startupOpensTheGuideForToday();
};

void TestPreview::loadSizesTheWindowAndThePage()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    frmPreview preview;

    QCOMPARE(preview.windowTitle(), QStringLiteral("Duskplan  v0.06 (2007/11/23)"));
    QCOMPARE(preview.PreviewWidthMM, 297);
    QCOMPARE(preview.PreviewHeightMM, 210);
    QCOMPARE(preview.PreviewWidthTwips, 16838);
    QCOMPARE(preview.PreviewHeightTwips, 11906);
    // Four fifths of the screen's width and three quarters of its height, before the limits apply.
    COMPARE_TWIPS(preview.WidthTwips(), 28800.0 / 5 * 4);
    COMPARE_TWIPS(preview.HeightTwips(), 12000.0 / 4 * 3);
    // The page is a white sheet of 297 x 210 mm at the screen's resolution, with nothing on it yet.
    QCOMPARE(preview.picPreview->size(), QSize(1123, 794));
    const QImage page = preview.picPreview->Image();
    QCOMPARE(page.pixelColor(500, 400), QColor(Qt::white));
    QCOMPARE(DrawCount(preview), 1);
    QVERIFY(LoadedWindows().contains(&preview));
    QCOMPARE(frmPreview::Loaded(), &preview);
    QVERIFY(preview.optStart.at(0)->isEnabled());
    for (QRadioButton* option : preview.optStart)
        QVERIFY(!option->isChecked());
}

void TestPreview::firstIsDisabledForTheWholeRunWithAnEmptyTable()
{
    GuideFixture fixture;
    SetUpGuide(fixture, false);
    frmPreview preview;
    ShowAndSettle(preview);
    QVERIFY(!preview.optStart.at(0)->isEnabled());

    Programmes << ProgrammeRecord{Nov23, 1140, 1200, 1, QStringLiteral("News"), false};
    QTest::mouseClick(preview.optStart.at(2), Qt::LeftButton);
    QTest::mouseClick(preview.optStart.at(0), Qt::LeftButton);
    QVERIFY(!preview.optStart.at(0)->isEnabled());
    QCOMPARE(StartMode, qint16(2));
}

void TestPreview::startOptionsRedrawTheGuide_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("otherIndex");

    QTest::newRow("First") << 0 << 1;
    QTest::newRow("Today") << 1 << 2;
    QTest::newRow("Tomorrow") << 2 << 1;
}

void TestPreview::startOptionsRedrawTheGuide()
{
    QFETCH(int, index);
    QFETCH(int, otherIndex);
    GuideFixture fixture;
    SetUpGuide(fixture);
    frmPreview preview;
    ShowAndSettle(preview);
    QTest::mouseClick(preview.optStart.at(otherIndex), Qt::LeftButton);
    const QImage before = preview.picPreview->Image();
    const int drawn = DrawCount(preview);

    QTest::mouseClick(preview.optStart.at(index), Qt::LeftButton);
    QCOMPARE(StartMode, qint16(index));
    QVERIFY(preview.optStart.at(index)->isChecked());
    QVERIFY(DrawCount(preview) > drawn);
    // Each option starts the guide on another evening, so the page changes.
    QVERIFY(preview.picPreview->Image() != before);
}

void TestPreview::resizeLimits_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("expectedWidth");
    QTest::addColumn<double>("expectedHeight");

    QTest::newRow("within the limits") << 9000.0 << 6000.0 << 9000.0 << 6000.0;
    QTest::newRow("narrower than 5500 twips") << 4000.0 << 6000.0 << 5500.0 << 6000.0;
    QTest::newRow("lower than 3000 twips") << 9000.0 << 2000.0 << 9000.0 << 3000.0;
    QTest::newRow("smaller both ways") << 1500.0 << 1500.0 << 5500.0 << 3000.0;
    // The page is 16838 x 11906 twips: the window may be 420 wider and 740 higher.
    QTest::newRow("wider than the page") << 20000.0 << 6000.0 << 17258.0 << 6000.0;
    QTest::newRow("nearly as high as the page") << 9000.0 << 11900.0 << 9000.0 << 11900.0;
    QTest::newRow("higher than the page") << 9000.0 << 14000.0 << 9000.0 << 12646.0;
    QTest::newRow("the largest window") << 17258.0 << 11700.0 << 17258.0 << 11700.0;
}

void TestPreview::resizeLimits()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, expectedWidth);
    QFETCH(double, expectedHeight);
    GuideFixture fixture;
    SetUpGuide(fixture);
    frmPreview preview;
    ShowAndSettle(preview);
    preview.move(0, 0);

    ResizeTwips(preview, width, height);
    COMPARE_TWIPS(preview.WidthTwips(), expectedWidth);
    COMPARE_TWIPS(preview.HeightTwips(), expectedHeight);
    QVERIFY(!preview.InResize);
}

void TestPreview::maximizedOnAWideScreenBecomesNormal()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    frmPreview preview;
    ShowAndSettle(preview);

    preview.showMaximized();
    QCoreApplication::processEvents();
    // As wide as the page allows, and as high as the maximized window, which is lower than 12646.
    QVERIFY(!preview.isMaximized());
    COMPARE_TWIPS(preview.WidthTwips(), 17258.0);
    const double screenHeight = preview.screen()->availableGeometry().height() * 15.0;
    QVERIFY(screenHeight < 12646);
    COMPARE_TWIPS(preview.HeightTwips(), screenHeight);
}

void TestPreview::windowBelowTheScreenMovesToTheTop()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    frmPreview preview;
    ShowAndSettle(preview);
    ResizeTwips(preview, 9000, 6000);
    preview.move(300, 400); // bottom edge at (400 x 15) + 6000 = 12000 twips, on the screen's edge
    QCoreApplication::processEvents();
    QCOMPARE(preview.frameGeometry().topLeft(), QPoint(300, 400));

    ResizeTwips(preview, 9000, 6300);
    QCOMPARE(preview.TopTwips(), 0.0);
    QCOMPARE(preview.frameGeometry().left(), 300);
}

void TestPreview::minimizedWindowIsNotLaidOut()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    frmPreview preview;
    ShowAndSettle(preview);
    const QRect wrapper = preview.picWrapper->geometry();

    preview.showMinimized();
    QCoreApplication::processEvents();
    QVERIFY(preview.isMinimized());
    ResizeTwips(preview, 1500, 1500);
    QCOMPARE(preview.picWrapper->geometry(), wrapper);
    COMPARE_TWIPS(preview.WidthTwips(), 1500.0);
}

void TestPreview::scrollBarsFollowTheWindowSize()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    frmPreview preview;
    ShowAndSettle(preview);

    // The largest window shows the whole page: nothing to scroll.
    ResizeTwips(preview, 17258, 12646);
    QVERIFY(!preview.HScroll->isEnabled());
    QVERIFY(!preview.VScroll->isEnabled());

    // A window of 150 x 100 mm inside shows 145 x 95 mm of the page.
    preview.resize(preview.MillimetresToPixelsX(150), preview.MillimetresToPixelsY(100));
    QCoreApplication::processEvents();
    const double sw = preview.PixelsToMillimetresX(preview.width());
    const double sh = preview.PixelsToMillimetresY(preview.height());
    QVERIFY(preview.HScroll->isEnabled());
    QVERIFY(preview.VScroll->isEnabled());
    QCOMPARE(preview.HScroll->maximum(), qRound(297 - (sw - 5)));
    QCOMPARE(preview.VScroll->maximum(), qRound(210 - (sh - 5)));
    QCOMPARE(preview.HScroll->singleStep(), qRound(sw / 4));
    QCOMPARE(preview.HScroll->pageStep(), qRound(sw));
    QCOMPARE(preview.VScroll->singleStep(), qRound(sh / 4));
    QCOMPARE(preview.VScroll->pageStep(), qRound(sh));
    // The wrapper fills the window but for 5 mm on the right and at the bottom, where the bars are.
    QCOMPARE(preview.picWrapper->geometry(),
             QRect(0, 0, preview.MillimetresToPixelsX(sw - 5), preview.MillimetresToPixelsY(sh - 5)));
    QCOMPARE(preview.VScroll->x(), preview.MillimetresToPixelsX(sw - 5));
    QCOMPARE(preview.HScroll->y(), preview.MillimetresToPixelsY(sh - 5));
    // The help button stands 0.4 mm left of the vertical bar and 0.4 mm below the top.
    QCOMPARE(preview.btnHelp->geometry().right() + 1,
             preview.VScroll->x() - preview.MillimetresToPixelsX(0.4));
    QCOMPARE(preview.btnHelp->y(), preview.MillimetresToPixelsY(0.4));
}

void TestPreview::scrollingMovesThePage()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    frmPreview preview;
    ShowAndSettle(preview);
    ResizeTwips(preview, 9000, 6000);

    // A vertical value of 40 puts the page's top edge 40 mm above the wrapper's.
    preview.VScroll->setValue(40);
    QCOMPARE(preview.picPreview->y(), -preview.MillimetresToPixelsY(40));
    // A click on the bar's right arrow scrolls by one small change.
    QTest::mouseClick(preview.HScroll, Qt::LeftButton, {},
                      QPoint(preview.HScroll->width() - 4, preview.HScroll->height() / 2));
    QCOMPARE(preview.HScroll->value(), preview.HScroll->singleStep());
    QCOMPARE(preview.picPreview->x(), -preview.MillimetresToPixelsX(preview.HScroll->singleStep()));
    // Dragging the thumb moves the page as it goes.
    preview.HScroll->setSliderDown(true);
    preview.HScroll->setSliderPosition(30);
    QCOMPARE(preview.picPreview->x(), -preview.MillimetresToPixelsX(30));
    preview.HScroll->setSliderDown(false);

    // After a resize the page comes back to where the bars say.
    ResizeTwips(preview, 9600, 6300);
    QCoreApplication::processEvents();
    QCOMPARE(preview.picPreview->pos(), QPoint(-preview.MillimetresToPixelsX(preview.HScroll->value()),
                                               -preview.MillimetresToPixelsY(preview.VScroll->value())));
    QCOMPARE(preview.VScroll->value(), 40);

    // Large enough for the whole page: both bars are disabled, keep their values, and the page is back
    // at the wrapper's corner instead of staying scrolled out of reach.
    ResizeTwips(preview, 17258, 12646);
    QCoreApplication::processEvents();
    QVERIFY(!preview.VScroll->isEnabled() && !preview.HScroll->isEnabled());
    QCOMPARE(preview.VScroll->value(), 40);
    QTRY_COMPARE(preview.picPreview->pos(), QPoint(0, 0));
}

void TestPreview::wheelScrollsByTheSmallChange_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QList<QPoint>>("turns");
    QTest::addColumn<int>("verticalSteps");
    QTest::addColumn<int>("horizontalSteps");

    const QString page = QStringLiteral("picPreview");
    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    const QPoint down(0, -120);
    const QPoint up(0, 120);
    QTest::newRow("down over the page") << page << none << QList<QPoint>{down} << 1 << 0;
    QTest::newRow("up over the page") << page << none << QList<QPoint>{up} << -1 << 0;
    QTest::newRow("three notches in one event") << page << none << QList<QPoint>{QPoint(0, -360)} << 3 << 0;
    QTest::newRow("three notches one by one") << page << none << QList<QPoint>{down, down, down} << 3 << 0;
    QTest::newRow("down and back up") << page << none << QList<QPoint>{down, up} << 0 << 0;
    QTest::newRow("Shift, down moves right") << page << shift << QList<QPoint>{down} << 0 << 1;
    QTest::newRow("Shift, up moves left") << page << shift << QList<QPoint>{up, up} << 0 << -2;
    QTest::newRow("tilted right") << page << none << QList<QPoint>{QPoint(-120, 0)} << 0 << 1;
    QTest::newRow("tilted left") << page << none << QList<QPoint>{QPoint(120, 0)} << 0 << -1;
    // Touchpads and fine wheels report parts of a notch; the page moves once a notch is complete.
    QTest::newRow("half a notch") << page << none << QList<QPoint>{QPoint(0, -60)} << 0 << 0;
    QTest::newRow("two half notches")
        << page << none << QList<QPoint>{QPoint(0, -60), QPoint(0, -60)} << 1 << 0;
    QTest::newRow("half a notch, then back")
        << page << none << QList<QPoint>{QPoint(0, -60), QPoint(0, 60)} << 0 << 0;
    QTest::newRow("over the wrapper's edge")
        << QStringLiteral("picWrapper") << none << QList<QPoint>{down} << 1 << 0;
    QTest::newRow("over the Print button")
        << QStringLiteral("btnPrint") << none << QList<QPoint>{down} << 1 << 0;
    // Over a bar the wheel moves that bar, one small change a notch like everywhere else.
    QTest::newRow("over the vertical bar")
        << QStringLiteral("VScroll") << none << QList<QPoint>{down} << 1 << 0;
    QTest::newRow("over the horizontal bar")
        << QStringLiteral("HScroll") << none << QList<QPoint>{down, down} << 0 << 2;
}

void TestPreview::wheelScrollsByTheSmallChange()
{
    QFETCH(QString, target);
    QFETCH(int, modifiers);
    QFETCH(QList<QPoint>, turns);
    QFETCH(int, verticalSteps);
    QFETCH(int, horizontalSteps);
    GuideFixture fixture;
    SetUpGuide(fixture);
    frmPreview preview;
    ShowScrolled(preview, 30, 50);
    const int drawn = DrawCount(preview);
    QWidget* widget = preview.findChild<QWidget*>(target);
    QVERIFY(widget);

    for (const QPoint& turn : turns)
        TurnWheel(widget, turn, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(preview.VScroll->value(), Moved(preview.VScroll, 30, verticalSteps, 0));
    QCOMPARE(preview.HScroll->value(), Moved(preview.HScroll, 50, horizontalSteps, 0));
    VerifyPageAtTheBars(preview);
    QCOMPARE(DrawCount(preview), drawn);
}

void TestPreview::keysOnThePageScroll_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("verticalSmall");
    QTest::addColumn<int>("verticalLarge");
    QTest::addColumn<int>("horizontalSmall");

    QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier) << 1 << 0 << 0;
    QTest::newRow("Up") << int(Qt::Key_Up) << int(Qt::NoModifier) << -1 << 0 << 0;
    QTest::newRow("Right") << int(Qt::Key_Right) << int(Qt::NoModifier) << 0 << 0 << 1;
    QTest::newRow("Left") << int(Qt::Key_Left) << int(Qt::NoModifier) << 0 << 0 << -1;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << int(Qt::NoModifier) << 0 << 1 << 0;
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << int(Qt::NoModifier) << 0 << -1 << 0;
    QTest::newRow("Down on the keypad") << int(Qt::Key_Down) << int(Qt::KeypadModifier) << 1 << 0 << 0;
    QTest::newRow("Ctrl+Down is not a scrolling key")
        << int(Qt::Key_Down) << int(Qt::ControlModifier) << 0 << 0 << 0;
    QTest::newRow("Home is not a scrolling key") << int(Qt::Key_Home) << int(Qt::NoModifier) << 0 << 0 << 0;
}

void TestPreview::keysOnThePageScroll()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, verticalSmall);
    QFETCH(int, verticalLarge);
    QFETCH(int, horizontalSmall);
    GuideFixture fixture;
    SetUpGuide(fixture);
    frmPreview preview;
    ShowScrolled(preview, 30, 50);
    QApplication::setActiveWindow(&preview);
    preview.repaint();
    QCOMPARE(QApplication::focusWidget(), preview.picPreview);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(preview.VScroll->value(), Moved(preview.VScroll, 30, verticalSmall, verticalLarge));
    QCOMPARE(preview.HScroll->value(), Moved(preview.HScroll, 50, horizontalSmall, 0));
    VerifyPageAtTheBars(preview);

    // The same key on a button in front of the page is the button's, not the page's.
    const int vertical = preview.VScroll->value();
    const int horizontal = preview.HScroll->value();
    preview.btnPrint->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(preview.VScroll->value(), vertical);
    QCOMPARE(preview.HScroll->value(), horizontal);
}

void TestPreview::wheelAndKeysLeaveAFittingPageAlone()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    frmPreview preview;
    ShowScrolled(preview, 30, 50);
    // The whole page fits: the bars are disabled and keep their values, and the page stays at the corner.
    ResizeTwips(preview, 17258, 12646);
    QTRY_COMPARE(preview.picPreview->pos(), QPoint(0, 0));

    TurnWheel(preview.picPreview, QPoint(0, -120), Qt::NoModifier);
    TurnWheel(preview.picPreview, QPoint(0, -120), Qt::ShiftModifier);
    QTest::keyClick(preview.picPreview, Qt::Key_PageDown);
    QTest::keyClick(preview.picPreview, Qt::Key_Right);
    QCOMPARE(preview.VScroll->value(), 30);
    QCOMPARE(preview.HScroll->value(), 50);
    QCOMPARE(preview.picPreview->pos(), QPoint(0, 0));
}

void TestPreview::paintingResizingAndScrollingNeverRedraw()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    frmPreview preview;
    preview.SelectStartOption(1);
    ShowAndSettle(preview);
    const int drawn = DrawCount(preview);
    QVERIFY(drawn > 20);
    const QImage page = preview.picPreview->Image();

    ResizeTwips(preview, 9000, 6000);
    ResizeTwips(preview, 12000, 9000);
    preview.VScroll->setValue(20);
    preview.HScroll->setValue(preview.HScroll->maximum());
    preview.repaint();
    preview.picPreview->repaint();
    preview.showMinimized();
    QCoreApplication::processEvents();
    preview.showNormal();
    QCoreApplication::processEvents();

    QCOMPARE(DrawCount(preview), drawn);
    QCOMPARE(preview.picPreview->Image(), page);
    // What the window shows comes from the kept image.
    const QImage shown = preview.picPreview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, page.convertToFormat(QImage::Format_RGB32));
}

void TestPreview::paintingGivesThePageTheFocus()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    frmPreview preview;
    ShowAndSettle(preview);
    QApplication::setActiveWindow(&preview);
    preview.btnEdit->setFocus();
    QCOMPARE(QApplication::focusWidget(), preview.btnEdit);

    // A control that repaints itself leaves the focus where it is.
    preview.btnEdit->repaint();
    preview.optStart.at(1)->repaint();
    QCOMPARE(QApplication::focusWidget(), preview.btnEdit);

    // The window painted as a whole gives it to the page.
    preview.repaint();
    QCOMPARE(QApplication::focusWidget(), preview.picPreview);
}

void TestPreview::editHidesThePreviewAndOpensWhatStartUpWired()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    frmPreview preview;
    ShowAndSettle(preview);
    const int drawn = DrawCount(preview);
    const qint16 startMode = StartMode;
    int opened = 0;
    frmPreview::SetEditAction([&] {
        QVERIFY(!preview.isVisible());
        ++opened;
    });

    QTest::mouseClick(preview.btnEdit, Qt::LeftButton);
    frmPreview::SetEditAction({});
    QCOMPARE(opened, 1);
    QVERIFY(!preview.isVisible());
    QCOMPARE(DrawCount(preview), drawn);
    QCOMPARE(StartMode, startMode);
}

void TestPreview::helpOpensTheHelpWindowOwnedByThePreview()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    frmPreview preview;
    ShowAndSettle(preview);
    QCOMPARE(OpenHelpWindowCount(), 0);

    QTest::mouseClick(preview.btnHelp, Qt::LeftButton);
    QCOMPARE(OpenHelpWindowCount(), 1);
    const QWidget* browser = preview.findChild<QWidget*>(QStringLiteral("helpBrowser"));
    QVERIFY(browser);
    QVERIFY(browser->window()->isVisible());
    QCOMPARE(browser->window()->parentWidget(), &preview);
}

void TestPreview::closeBoxEndsTheProgram()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    auto* preview = new frmPreview;
    ShowAndSettle(*preview);
    QTest::mouseClick(preview->btnHelp, Qt::LeftButton);
    QCOMPARE(OpenHelpWindowCount(), 1);

    // What the window system sends when the user closes the window from its close box.
    QCloseEvent closeBox;
    QCoreApplication::sendEvent(preview->windowHandle(), &closeBox);
    QVERIFY(ShuttingDown);
    QCOMPARE(fixture.services.endProgramCalls, 1);
    QCOMPARE(OpenHelpWindowCount(), 0);
    QVERIFY(LoadedWindows().isEmpty());
    QTRY_VERIFY(frmPreview::Loaded() == nullptr);
}

void TestPreview::closingWithAFileBehindAsksFirst_data()
{
    QTest::addColumn<bool>("diskStillFull");
    QTest::addColumn<QList<MessageAnswer>>("answers");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("byKey"); // Ctrl+Q instead of the close box
    for (const bool byKey : {false, true}) {
        const char* how = byKey ? "Ctrl+Q" : "close box";
        QTest::addRow("%s, saved at the last try", how) << false << QList<MessageAnswer>{} << true << byKey;
        QTest::addRow("%s, still failing, and the user keeps Duskplan open", how)
            << true << QList<MessageAnswer>{MessageAnswer::No} << false << byKey;
        QTest::addRow("%s, still failing, and the user quits", how)
            << true << QList<MessageAnswer>{MessageAnswer::Yes} << true << byKey;
    }
}

// A change that could not be saved (a full disk) is not lost by closing the guide: the save is tried
// once more, and when it fails again the user is asked, No being the default.
void TestPreview::closingWithAFileBehindAsksFirst()
{
    QFETCH(bool, diskStillFull);
    QFETCH(QList<MessageAnswer>, answers);
    QFETCH(bool, ends);
    QFETCH(bool, byKey);
    GuideFixture fixture;
    SetUpGuide(fixture);
    auto* preview = new frmPreview;
    ShowAndSettle(*preview);
    {
        const FileSizeLimit full(64);
        QVERIFY(!SaveProgrammes());
    }
    QVERIFY(!QFile::exists(fixture.Path("progs.txt")));
    fixture.services.messages.clear();
    fixture.services.answers = answers;

    std::optional<FileSizeLimit> full;
    if (diskStillFull)
        full.emplace(64);
    if (byKey) {
        QTest::keyClick(preview, Qt::Key_Q, Qt::ControlModifier);
    } else {
        QCloseEvent closeBox;
        QCoreApplication::sendEvent(preview->windowHandle(), &closeBox);
    }
    full.reset();

    QCOMPARE(ShuttingDown, ends);
    QCOMPARE(fixture.services.endProgramCalls, ends ? 1 : 0);
    QCOMPARE(fixture.services.unscriptedQuestions, 0);
    if (!diskStillFull) {
        QCOMPARE(fixture.services.Texts(), QStringList{});
        QVERIFY(fixture.ReadFile("progs.txt").contains("\"Film\"!"));
        return;
    }
    QCOMPARE(fixture.services.messages.size(), 1);
    const MessageSpec& question = fixture.services.messages.first();
    QCOMPARE(question.text,
             QStringLiteral("Duskplan could not save your changes to the file:\r\n\"%1\": File too "
                            "large\r\n\r\nIf you quit now, those changes are lost. Quit anyway?")
                 .arg(fixture.Path("progs.txt")));
    QCOMPARE(question.buttons, MessageButtons::YesNo);
    QVERIFY(question.defaultNo);
    QCOMPARE(question.icon, MessageIcon::Warning);
    if (!ends) {
        QVERIFY(preview->isVisible());
        QVERIFY(frmPreview::Loaded());
        delete preview;
    }
}

void TestPreview::unloadFromCodeDoesNotEndTheProgram()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    frmPreview preview;
    ShowAndSettle(preview);

    QVERIFY(preview.close());
    QVERIFY(!ShuttingDown);
    QCOMPARE(fixture.services.endProgramCalls, 0);
}

void TestPreview::pageIsSharpOnTheScreen()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    frmPreview preview;
    ShowAndSettle(preview);

    // One image pixel for every pixel of the screen, whatever its pixel ratio.
    const QImage page = preview.picPreview->Image();
    const double ratio = preview.devicePixelRatioF();
    QCOMPARE(page.devicePixelRatio(), ratio);
    QCOMPARE(page.size(), preview.picPreview->size() * ratio);
    QCOMPARE(preview.picPreview->size(), QSize(1123, 794));
}

// Ctrl+plus and Ctrl+minus, and Ctrl with the wheel, step through the zooms; Ctrl+0 gives the page its
// own size again. The page is drawn anew at the new size, and the bars run over it.
void TestPreview::zoom_data()
{
    QTest::addColumn<QList<int>>("keys");   // with Ctrl, one after another
    QTest::addColumn<QList<int>>("wheel");  // then Ctrl with the wheel, eighths of a degree
    QTest::addColumn<QString>("wheelOver"); // the widget the pointer is over
    QTest::addColumn<double>("zoom");

    const QString page = QStringLiteral("picPreview");
    QTest::newRow("Ctrl+plus") << QList<int>{Qt::Key_Plus} << QList<int>{} << page << 1.25;
    QTest::newRow("Ctrl+plus twice") << QList<int>{Qt::Key_Plus, Qt::Key_Plus} << QList<int>{} << page << 1.5;
    QTest::newRow("Ctrl+= (plus without Shift)") << QList<int>{Qt::Key_Equal} << QList<int>{} << page << 1.25;
    QTest::newRow("Ctrl+minus after Ctrl+plus twice")
        << QList<int>{Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Minus} << QList<int>{} << page << 1.25;
    // The window is never larger than the page: a smaller page would only leave grey around it.
    QTest::newRow("no smaller than its own size") << QList<int>{Qt::Key_Minus} << QList<int>{} << page << 1.0;
    QTest::newRow("no larger than three times") << QList<int>(6, Qt::Key_Plus) << QList<int>{} << page << 3.0;
    QTest::newRow("Ctrl+0 after zooming in")
        << QList<int>{Qt::Key_Plus, Qt::Key_Plus, Qt::Key_0} << QList<int>{} << page << 1.0;
    QTest::newRow("wheel away from the user") << QList<int>{} << QList<int>{120} << page << 1.25;
    QTest::newRow("wheel away twice, then towards the user")
        << QList<int>{} << QList<int>{120, 120, -120} << page << 1.25;
    QTest::newRow("two half notches") << QList<int>{} << QList<int>{60, 60} << page << 1.25;
    QTest::newRow("half a notch") << QList<int>{} << QList<int>{60} << page << 1.0;
    QTest::newRow("over a bar") << QList<int>{} << QList<int>{120, 120} << QStringLiteral("VScroll") << 1.5;
    QTest::newRow("over a button") << QList<int>{} << QList<int>{240} << QStringLiteral("btnEdit") << 1.5;
}

void TestPreview::zoom()
{
    QFETCH(QList<int>, keys);
    QFETCH(QList<int>, wheel);
    QFETCH(QString, wheelOver);
    QFETCH(double, zoom);
    GuideFixture fixture;
    SetUpGuide(fixture);
    frmPreview preview;
    preview.SelectStartOption(1);
    ShowScrolled(preview, 30, 50);
    QApplication::setActiveWindow(&preview);
    const QSize pageSize = preview.picPreview->size();
    // No scrolling happens with Ctrl held.
    const int vertical = preview.VScroll->value();

    for (const int key : keys)
        QTest::keyClick(&preview, Qt::Key(key), Qt::ControlModifier);
    QWidget* target = preview.findChild<QWidget*>(wheelOver);
    QVERIFY(target);
    for (const int delta : wheel)
        TurnWheel(target, QPoint(0, delta), Qt::ControlModifier);

    QCOMPARE(preview.Zoom(), zoom);
    QCOMPARE(preview.picPreview->size(),
             QSize(qRound(297 * 96 * zoom / 25.4), qRound(210 * 96 * zoom / 25.4)));
    const QImage image = preview.picPreview->Image();
    QCOMPARE(image.size(), preview.picPreview->size() * preview.devicePixelRatioF());
    // The guide is drawn on the page of the new size: the corner of its frame, 20 mm in, is black.
    const int corner = qRound(20 / 25.4 * 96 * zoom * preview.devicePixelRatioF());
    QCOMPARE(image.pixelColor(corner, corner), QColor(Qt::black));
    QVERIFY(DrawCount(preview) > 0);
    // The bars cover the page as shown; the page stands where they say.
    const double wrapperHeight = preview.PixelsToMillimetresY(preview.picWrapper->height());
    QCOMPARE(preview.VScroll->isEnabled(), 210 * zoom > wrapperHeight);
    if (preview.VScroll->isEnabled())
        QCOMPARE(preview.VScroll->maximum(), qRound(210 * zoom - wrapperHeight));
    if (zoom == 1 && keys.isEmpty())
        QCOMPARE(preview.VScroll->value(), vertical);
    if (preview.VScroll->isEnabled() && preview.HScroll->isEnabled())
        VerifyPageAtTheBars(preview);
    QCOMPARE(pageSize, QSize(1123, 794));
}

// Zoomed in or out, the printer draws the very same page, with the same pens; and back at its own size
// the preview is the page it was.
void TestPreview::zoomChangesNothingPrinted()
{
    GuideFixture fixture;
    SetUpGuide(fixture);
    frmPreview preview;
    preview.SelectStartOption(1);
    ShowAndSettle(preview);
    const QImage page = preview.picPreview->Image();
    RecordingSurface before(true, 600);
    DrawGuidePage(before);

    for (const double zoom : {3.0, 1.25}) {
        preview.SetZoom(zoom);
        QCOMPARE(preview.Zoom(), zoom);
        RecordingSurface printer(true, 600);
        DrawGuidePage(printer);
        QCOMPARE(printer.outputs, before.outputs);
    }
    preview.SetZoom(1);
    QCOMPARE(preview.picPreview->Image(), page);
}

void TestPreview::startupOpensTheGuideForToday()
{
    GuideFixture fixture;
    fixture.CopyCase(QStringLiteral("preview_window"));
    fixture.services.now = QDateTime(QDate(2007, 11, 23), QTime(20, 0));
    QVERIFY(Main(QString()));

    frmPreview* preview = frmPreview::Loaded();
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    QCOMPARE(StartMode, qint16(1));
    QVERIFY(preview->optStart.at(1)->isChecked());
    QVERIFY(preview->optStart.at(0)->isEnabled());
    QCOMPARE(PageWidth, 297.0f);
    // Only the message about the channel file that start-up created; no error report.
    QCOMPARE(fixture.services.messages.size(), 1);
    QCOMPARE(fixture.services.messages.first().icon, MessageIcon::Information);
    // The guide was drawn: the first evening's programme box is grey (23 November, 7pm to 8pm).
    const QImage page = preview->picPreview->Image();
    const double pixelsPerMM = 96 / 25.4 * page.devicePixelRatio();
    QCOMPARE(page.pixelColor(int(47 * pixelsPerMM), int(49 * pixelsPerMM)), QColor(245, 245, 245));
    QCOMPARE(page.pixelColor(int(150 * pixelsPerMM), int(45 * pixelsPerMM)), QColor(Qt::white));
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
