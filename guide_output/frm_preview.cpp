#include "guide_output/frm_preview.h"

#include "guide/app_info.h"
#include "guide/guide_text.h"
#include "guide/run_state.h"
#include "guide/tables.h"
#include "guide_files/data_saves.h"
#include "guide_files/guide_records.h"
#include "guide_output/date_grid_m.h"
#include "guide_output/guide_page.h"
#include "guide_output/page_picture.h"
#include "guide_output/print_m.h"
#include "shell/application.h"
#include "shell/help.h"
#include "shell/window_look.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <array>

namespace {
constexpr double TwipsPerInch = 1440;
constexpr double MillimetresPerInch = 25.4;
// The scroll bars keep their own thickness; the layout reserves a little more for them.
constexpr double ScrollBarTwips = 255;
constexpr double ScrollBarReserveMM = 5;
constexpr double HelpMarginMM = 0.4;
// The least room beside a button's caption, on either side: a caption that touches its frame reads as cut
// off.
constexpr double ButtonCaptionMarginTwips = 90;
// The least room between a caption and the next control, so that a word does not run into its circle.
constexpr double CaptionGapTwips = 60;
// The smallest window, and what the largest may exceed the page by: room for the frame, the title
// bar and the scroll bars.
constexpr double MinimumWidthTwips = 5500;
constexpr double MinimumHeightTwips = 3000;
constexpr int ExtraWidthTwips = 420;
constexpr int ExtraHeightTwips = 740;
// One notch of a mouse wheel, in eighths of a degree.
constexpr int WheelNotch = QWheelEvent::DefaultDeltasPerStep;
// The zooms of the page, in steps the eye notices; three times is where 5 point reads as 15 on a
// screen of ordinary resolution, and the page's image is still a modest 30 MB. The window is never
// larger than the page, so a smaller page would only leave grey around it.
constexpr std::array<double, 5> ZoomLevels{1, 1.25, 1.5, 2, 3};

QPointer<frmPreview> g_preview;
std::function<void()> g_editAction;
[[maybe_unused]] const bool g_resetRegistered = AddRunStateReset([] { g_editAction = {}; });

QFont ControlFont(double points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

int Whole(double value)
{
    return int(RoundHalfEven(value));
}

// The value of a scroll bar, whole millimetres.
int ScrollValue(double value)
{
    return int(std::clamp(RoundHalfEven(value), -32768.0, 32767.0));
}
} // namespace

frmPreview::frmPreview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPreview"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    g_preview = this;
    CreateControls();
    RegisterLoadedWindow(this);
    SetHelpOwner(this);
    AddHelpKey(this);
    // The keys a desktop user tries first: Ctrl+P prints as the button does, and Ctrl+Q ends the
    // program as the close box does, after the same last try of a file a failed save left behind.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this), &QShortcut::activated, this,
            &frmPreview::btnPrint_Click);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this), &QShortcut::activated, this, [] {
        if (MayEndWithFilesBehind())
            ShutDown();
    });
    // The zoom keys of every viewer: Ctrl+plus (with or without Shift), Ctrl+minus and Ctrl+0.
    const auto zoomKey = [this](QKeyCombination key, auto action) {
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, action);
    };
    zoomKey(Qt::CTRL | Qt::Key_Plus, [this] { ZoomIn(ViewportMiddle()); });
    zoomKey(Qt::CTRL | Qt::Key_Equal, [this] { ZoomIn(ViewportMiddle()); });
    zoomKey(Qt::CTRL | Qt::Key_Minus, [this] { ZoomOut(ViewportMiddle()); });
    zoomKey(Qt::CTRL | Qt::Key_0, [this] { SetZoom(1); });
    SetPreviewResolutionSource([this] { return HorizontalResolution(); });
    Form_Load();
}

frmPreview::~frmPreview()
{
    if (g_preview == this)
        SetPreviewResolutionSource({});
}

frmPreview& frmPreview::Load()
{
    if (!g_preview)
        new frmPreview;
    return *g_preview;
}

frmPreview* frmPreview::Loaded()
{
    return g_preview;
}

int frmPreview::HorizontalResolution() const
{
    return logicalDpiX();
}

int frmPreview::TwipsToPixelsX(double twips) const
{
    return ::TwipsToPixelsX(this, twips);
}

int frmPreview::TwipsToPixelsY(double twips) const
{
    return ::TwipsToPixelsY(this, twips);
}

int frmPreview::MillimetresToPixelsX(double millimetres) const
{
    return Whole(millimetres * logicalDpiX() / MillimetresPerInch);
}

int frmPreview::MillimetresToPixelsY(double millimetres) const
{
    return Whole(millimetres * logicalDpiY() / MillimetresPerInch);
}

double frmPreview::PixelsToMillimetresX(int pixels) const
{
    return pixels * MillimetresPerInch / logicalDpiX();
}

double frmPreview::PixelsToMillimetresY(int pixels) const
{
    return pixels * MillimetresPerInch / logicalDpiY();
}

double frmPreview::LeftTwips() const
{
    return frameGeometry().x() * TwipsPerInch / logicalDpiX();
}

double frmPreview::TopTwips() const
{
    return frameGeometry().y() * TwipsPerInch / logicalDpiY();
}

double frmPreview::WidthTwips() const
{
    return ::WidthTwips(this);
}

double frmPreview::HeightTwips() const
{
    return ::HeightTwips(this);
}

void frmPreview::SetTopTwips(double twips)
{
    move(frameGeometry().x(), TwipsToPixelsY(twips));
}

// The sizes in twips include the frame; Qt sizes a window without it.
void frmPreview::SetWidthTwips(double twips)
{
    const int frame = frameGeometry().width() - width();
    resize(TwipsToPixelsX(twips) - frame, height());
}

void frmPreview::SetHeightTwips(double twips)
{
    const int frame = frameGeometry().height() - height();
    resize(width(), TwipsToPixelsY(twips) - frame);
}

void frmPreview::CreateControls()
{
    // Created back to front: the page's wrapper and the scroll bars first, so that the buttons and
    // options float in front of the page.
    picWrapper = new QFrame(this);
    picWrapper->setObjectName(QStringLiteral("picWrapper"));
    picWrapper->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    picWrapper->setGeometry(0, TwipsToPixelsY(40), TwipsToPixelsX(5800), TwipsToPixelsY(4000));
    // The page is clipped by the inside of the wrapper's border.
    m_pageViewport = new QWidget(picWrapper);
    auto* wrapperLayout = new QVBoxLayout(picWrapper);
    wrapperLayout->setContentsMargins(0, 0, 0, 0);
    wrapperLayout->addWidget(m_pageViewport);
    picPreview = new PagePicture(m_pageViewport);
    picPreview->setObjectName(QStringLiteral("picPreview"));
    picPreview->setFocusPolicy(Qt::ClickFocus);
    picPreview->move(TwipsToPixelsX(120), TwipsToPixelsY(120));

    VScroll = new QScrollBar(Qt::Vertical, this);
    VScroll->setObjectName(QStringLiteral("VScroll"));
    VScroll->setGeometry(TwipsToPixelsX(5880), 0, TwipsToPixelsX(ScrollBarTwips), TwipsToPixelsY(3975));
    VScroll->setMinimum(0);
    HScroll = new QScrollBar(Qt::Horizontal, this);
    HScroll->setObjectName(QStringLiteral("HScroll"));
    HScroll->setGeometry(0, TwipsToPixelsY(4080), TwipsToPixelsX(5775), TwipsToPixelsY(ScrollBarTwips));
    HScroll->setMinimum(0);
    connect(HScroll, &QScrollBar::valueChanged, this, &frmPreview::HScroll_Change);
    connect(HScroll, &QScrollBar::sliderMoved, this, &frmPreview::HScroll_Scroll);
    connect(VScroll, &QScrollBar::valueChanged, this, &frmPreview::VScroll_Change);
    connect(VScroll, &QScrollBar::sliderMoved, this, &frmPreview::VScroll_Scroll);
    // The page takes the keys that scroll it, and the bars take the wheel as the page does.
    picPreview->installEventFilter(this);
    VScroll->installEventFilter(this);
    HScroll->installEventFilter(this);

    auto button = [this](const char* name, const QString& caption, int left) {
        auto* control = new QPushButton(caption, this);
        control->setObjectName(QLatin1String(name));
        control->setFont(ControlFont(9.75));
        control->setGeometry(TwipsToPixelsX(left), 0, TwipsToPixelsX(855), TwipsToPixelsY(375));
        return control;
    };
    btnEdit = button("btnEdit", tr("&Edit"), 0);
    btnPrint = button("btnPrint", tr("&Print"), 840);
    connect(btnEdit, &QPushButton::clicked, this, &frmPreview::btnEdit_Click);
    connect(btnPrint, &QPushButton::clicked, this, &frmPreview::btnPrint_Click);

    const std::array<QString, 3> captions{tr("First"), tr("Today"), tr("Tomorrow")};
    const std::array<int, 3> lefts{1800, 2520, 3360};
    const std::array<int, 3> widths{855, 855, 1335};
    for (int index = 0; index < 3; ++index) {
        auto* option = new QRadioButton(captions.at(index), this);
        option->setObjectName(QStringLiteral("optStart%1").arg(index));
        option->setFont(ControlFont(8.25));
        option->setAutoFillBackground(true);
        QPalette palette = option->palette();
        palette.setColor(QPalette::Window, Qt::white);
        option->setPalette(palette);
        option->setGeometry(TwipsToPixelsX(lefts.at(index)), TwipsToPixelsY(120),
                            TwipsToPixelsX(widths.at(index)), TwipsToPixelsY(195));
        connect(option, &QRadioButton::clicked, this, [this, index] { optStart_Click(index); });
        optStart.at(index) = option;
    }

    FitCaptions();

    btnHelp = new QToolButton(this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setIcon(HelpPicture());
    btnHelp->setIconSize(QSize(24, 24));
    btnHelp->setToolTip(tr("Help"));
    btnHelp->setGeometry(TwipsToPixelsX(5280), 0, TwipsToPixelsX(420), TwipsToPixelsY(400));
    connect(btnHelp, &QToolButton::clicked, this, &frmPreview::btnHelp_Click);
}

// The controls along the top are as designed where their captions fit, as the English ones do. A
// caption that needs more room (a translation's longer word) widens its control, and the controls to
// its right move along just as far as it needs, so that each caption stands whole, a button's with a
// margin on both sides.
void frmPreview::FitCaptions()
{
    const int margin = TwipsToPixelsX(ButtonCaptionMarginTwips);
    const int gap = TwipsToPixelsX(CaptionGapTwips);
    int captionsEnd = 0;
    for (QAbstractButton* control :
         {static_cast<QAbstractButton*>(btnEdit), static_cast<QAbstractButton*>(btnPrint),
          static_cast<QAbstractButton*>(optStart.at(0)), static_cast<QAbstractButton*>(optStart.at(1)),
          static_cast<QAbstractButton*>(optStart.at(2))}) {
        const QString caption = QString(control->text()).remove(QLatin1Char('&'));
        const int text = control->fontMetrics().horizontalAdvance(caption);
        const int needed =
            qobject_cast<QRadioButton*>(control)
                ? control->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, control) +
                      control->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, control) +
                      text
                : text + 2 * margin;
        if (control->x() < captionsEnd)
            control->move(captionsEnd, control->y());
        if (control->width() < needed)
            control->resize(needed, control->height());
        captionsEnd = control->x() + needed + gap;
    }
}

void frmPreview::Form_Load()
{
    setWindowIcon(GuideIcon());
    const QSize screen = ScreenSizeTwips();
    SetWidthTwips(screen.width() / 5.0 * 4);
    SetHeightTwips(screen.height() / 4.0 * 3);
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        const QRect available = primary->availableGeometry();
        move(available.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }

    setWindowTitle(CaptionText());

    picPreview->SetPageSize(QSizeF(PageWidth, PageHeight), logicalDpiX());
    picPreview->Surface().Cls();

    PreviewWidthMM = Whole(PixelsToMillimetresX(picPreview->width()));
    PreviewHeightMM = Whole(PixelsToMillimetresY(picPreview->height()));
    PreviewWidthTwips = Whole(PreviewWidthMM * TwipsPerInch / MillimetresPerInch);
    PreviewHeightTwips = Whole(PreviewHeightMM * TwipsPerInch / MillimetresPerInch);

    // "First" needs a programme to start from. Programmes added later do not bring it back.
    if (ProgrammeCount() == 0)
        optStart.at(0)->setEnabled(false);

    Form_DoRedraw();
}

void frmPreview::Form_Resize()
{
    if (isMinimized() || InResize)
        return;
    InResize = true;

    if (WidthTwips() < MinimumWidthTwips)
        SetWidthTwips(MinimumWidthTwips);
    if (HeightTwips() < MinimumHeightTwips)
        SetHeightTwips(MinimumHeightTwips);

    // A window larger than the page shows only grey around it: a maximized window becomes a normal one
    // of the page's size, keeping the maximized height where that is smaller.
    int maximizedHeight = 0;
    if (PreviewWidthMM > 0 && WidthTwips() > PreviewWidthTwips + ExtraWidthTwips) {
        maximizedHeight = Whole(HeightTwips());
        setWindowState(windowState() & ~Qt::WindowMaximized);
        SetWidthTwips(PreviewWidthTwips + ExtraWidthTwips);
    }
    if (PreviewHeightMM > 0) {
        if (maximizedHeight > 0)
            SetHeightTwips(maximizedHeight);
        if (HeightTwips() > PreviewHeightTwips + ExtraHeightTwips) {
            setWindowState(windowState() & ~Qt::WindowMaximized);
            SetHeightTwips(PreviewHeightTwips + ExtraHeightTwips);
        }
    }

    if (TopTwips() + HeightTwips() > ScreenSizeTwips().height())
        SetTopTwips(0);

    PlaceHelpButton();
    InResize = false;
    Form_DoRedraw();
}

// Places the help button by the scroll bar's place in the layout before this one.
void frmPreview::PlaceHelpButton()
{
    btnHelp->move(VScroll->x() - (btnHelp->width() + MillimetresToPixelsX(HelpMarginMM)),
                  MillimetresToPixelsY(HelpMarginMM));
}

void frmPreview::Form_DoRedraw()
{
    const double sw = PixelsToMillimetresX(width());
    const double sh = PixelsToMillimetresY(height());
    const double wrapperTop = 0;
    const double wrapperHeight = sh - ScrollBarReserveMM - wrapperTop;

    picWrapper->setGeometry(0, MillimetresToPixelsY(wrapperTop),
                            MillimetresToPixelsX(sw - ScrollBarReserveMM),
                            MillimetresToPixelsY(wrapperHeight));
    picPreview->move(0, 0);
    HScroll->setGeometry(0, MillimetresToPixelsY(sh - ScrollBarReserveMM),
                         MillimetresToPixelsX(sw - ScrollBarReserveMM), TwipsToPixelsY(ScrollBarTwips));
    VScroll->setGeometry(MillimetresToPixelsX(sw - ScrollBarReserveMM), MillimetresToPixelsY(wrapperTop),
                         TwipsToPixelsX(ScrollBarTwips), MillimetresToPixelsY(wrapperHeight));

    // The bars run over the page as shown, zoomed.
    const double shownWidth = PreviewWidthMM * m_zoom;
    const double shownHeight = PreviewHeightMM * m_zoom;
    VScroll->setEnabled(shownHeight > wrapperHeight);
    HScroll->setEnabled(shownWidth > sw - ScrollBarReserveMM);
    // A disabled bar keeps its range and value.
    if (VScroll->isEnabled()) {
        VScroll->setMaximum(ScrollValue(shownHeight - wrapperHeight));
        VScroll->setSingleStep(Whole(sh / 4));
        VScroll->setPageStep(Whole(sh));
    }
    if (HScroll->isEnabled()) {
        HScroll->setMaximum(ScrollValue(shownWidth - (sw - ScrollBarReserveMM)));
        HScroll->setSingleStep(Whole(sw / 4));
        HScroll->setPageStep(Whole(sw));
    }
}

namespace {
// A bar keeps its value while it is disabled, but the page then fits that way and must not stay
// scrolled away out of reach.
int ScrollOffset(const QScrollBar* bar)
{
    return bar->isEnabled() ? bar->value() : 0;
}
} // namespace

void frmPreview::Form_Paint()
{
    picPreview->move(-MillimetresToPixelsX(ScrollOffset(HScroll)),
                     -MillimetresToPixelsY(ScrollOffset(VScroll)));
    picPreview->setFocus();
    PlaceHelpButton();
}

void frmPreview::HScroll_Change()
{
    picPreview->move(-MillimetresToPixelsX(ScrollOffset(HScroll)), picPreview->y());
}

void frmPreview::HScroll_Scroll()
{
    HScroll_Change();
}

void frmPreview::VScroll_Change()
{
    picPreview->move(picPreview->x(), -MillimetresToPixelsY(ScrollOffset(VScroll)));
}

void frmPreview::VScroll_Scroll()
{
    VScroll_Change();
}

namespace {
// Moves a bar as a click on one of its arrows, or on its track, would. A disabled bar stays put: the
// page fits that way.
void StepBar(QScrollBar* bar, QAbstractSlider::SliderAction action)
{
    if (bar->isEnabled())
        bar->triggerAction(action);
}
} // namespace

// The arrow keys move the page by the bars' small change, Page Up and Page Down by the vertical bar's
// large change, as the bars' own arrows and track would.
bool frmPreview::picPreview_KeyPress(const QKeyEvent* event)
{
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
        StepBar(VScroll, QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Down:
        StepBar(VScroll, QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_Left:
        StepBar(HScroll, QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Right:
        StepBar(HScroll, QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_PageUp:
        StepBar(VScroll, QAbstractSlider::SliderPageStepSub);
        return true;
    case Qt::Key_PageDown:
        StepBar(VScroll, QAbstractSlider::SliderPageStepAdd);
        return true;
    default:
        return false;
    }
}

// Each notch of the wheel is one small change of the bar, as one click on its arrow. Turning the
// wheel away from the user moves towards the top or the left edge of the page.
void frmPreview::ScrollByWheel(QScrollBar* bar, int delta)
{
    // Eighths left over from another bar or from the other direction do not count.
    if (bar != m_wheelBar || (delta > 0) != (m_wheelRemainder > 0))
        m_wheelRemainder = 0;
    m_wheelBar = bar;
    m_wheelRemainder += delta;
    const int notches = m_wheelRemainder / WheelNotch;
    m_wheelRemainder -= notches * WheelNotch;
    for (int notch = 0; notch < qAbs(notches); ++notch)
        StepBar(bar,
                notches > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
}

// The wheel anywhere over the page, or over the buttons in front of it, scrolls the page: up and
// down, or sideways with Shift held or with a wheel that tilts.
void frmPreview::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier)
        ZoomByWheel(delta.y() != 0 ? delta.y() : delta.x(), ViewportPoint(this, event->position()));
    else if (delta.y() == 0)
        ScrollByWheel(HScroll, delta.x());
    else if (event->modifiers() & Qt::ShiftModifier)
        ScrollByWheel(HScroll, delta.y());
    else
        ScrollByWheel(VScroll, delta.y());
    event->accept();
}

bool frmPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picPreview && event->type() == QEvent::KeyPress)
        return picPreview_KeyPress(static_cast<QKeyEvent*>(event));
    // A bar on its own would move three small changes a notch; over a bar the wheel moves that bar
    // just as it moves the page anywhere else.
    if ((watched == VScroll || watched == HScroll) && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint delta = wheel->angleDelta();
        if (wheel->modifiers() & Qt::ControlModifier) {
            ZoomByWheel(delta.y() != 0 ? delta.y() : delta.x(), ViewportMiddle());
            return true;
        }
        ScrollByWheel(static_cast<QScrollBar*>(watched), delta.y() != 0 ? delta.y() : delta.x());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QPoint frmPreview::ViewportMiddle() const
{
    return m_pageViewport->rect().center();
}

QPoint frmPreview::ViewportPoint(const QWidget* widget, QPointF position) const
{
    return m_pageViewport->mapFrom(widget, position.toPoint());
}

// Each notch away from the user zooms in one step, towards the user out, about the pointer.
void frmPreview::ZoomByWheel(int delta, QPoint anchor)
{
    if ((delta > 0) != (m_zoomRemainder > 0))
        m_zoomRemainder = 0;
    m_zoomRemainder += delta;
    const int notches = m_zoomRemainder / WheelNotch;
    m_zoomRemainder -= notches * WheelNotch;
    for (int notch = 0; notch < qAbs(notches); ++notch) {
        if (notches > 0)
            ZoomIn(anchor);
        else
            ZoomOut(anchor);
    }
}

void frmPreview::ZoomIn(QPoint anchor)
{
    const auto larger = std::upper_bound(ZoomLevels.begin(), ZoomLevels.end(), m_zoom);
    if (larger != ZoomLevels.end())
        SetZoom(*larger, anchor);
}

void frmPreview::ZoomOut(QPoint anchor)
{
    const auto notSmaller = std::lower_bound(ZoomLevels.begin(), ZoomLevels.end(), m_zoom);
    if (notSmaller != ZoomLevels.begin())
        SetZoom(*std::prev(notSmaller), anchor);
}

void frmPreview::SetZoom(double zoom)
{
    SetZoom(zoom, ViewportMiddle());
}

// The page is drawn anew at the new size, so that its text is sharp, and in the same places: only
// the picture on the screen grows or shrinks, never what is printed.
void frmPreview::SetZoom(double zoom, QPoint anchor)
{
    if (zoom == m_zoom || zoom <= 0)
        return;
    const QPointF share((anchor.x() - picPreview->x()) / double(picPreview->width()),
                        (anchor.y() - picPreview->y()) / double(picPreview->height()));
    m_zoom = zoom;
    picPreview->SetPageSize(QSizeF(PageWidth, PageHeight), logicalDpiX(), zoom);
    RedrawGrid();
    Form_DoRedraw();
    HScroll->setValue(ScrollValue(PixelsToMillimetresX(Whole(share.x() * picPreview->width() - anchor.x()))));
    VScroll->setValue(
        ScrollValue(PixelsToMillimetresY(Whole(share.y() * picPreview->height() - anchor.y()))));
    picPreview->move(-MillimetresToPixelsX(ScrollOffset(HScroll)),
                     -MillimetresToPixelsY(ScrollOffset(VScroll)));
}

void frmPreview::SelectStartOption(int index)
{
    QRadioButton* option = optStart.at(index);
    if (option->isChecked())
        return;
    option->setChecked(true);
    optStart_Click(index);
}

void frmPreview::optStart_Click(int index)
{
    StartMode = qint16(index);
    RedrawGrid();
}

void frmPreview::RedrawGrid()
{
    picPreview->Surface().Cls();
    DrawGuidePage(picPreview->Surface(), PrintedPageNotice());
}

void frmPreview::SetEditAction(std::function<void()> action)
{
    g_editAction = std::move(action);
}

void frmPreview::btnEdit_Click()
{
    if (!g_editAction)
        return;
    hide();
    g_editAction();
}

void frmPreview::btnPrint_Click()
{
    // The line above the grid says whether the guide still shows what was printed last.
    if (ConfirmAndPrintGuide())
        RedrawGrid();
}

void frmPreview::btnHelp_Click()
{
    ShowHelp();
}

void frmPreview::Form_QueryUnload(QCloseEvent* event)
{
    // Only the user's own closing ends the program; an unload from code, ShutDown's among them, does not.
    // A file that could not be saved is tried once more, and the user may keep the program open.
    if (event->spontaneous()) {
        if (!MayEndWithFilesBehind()) {
            event->ignore();
            return;
        }
        ShutDown();
    }
    event->accept();
}

void frmPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmPreview::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

// The window counts as painted when its own background needs painting, not when only a control in
// front of it does: a button that repaints as the mouse passes must not take the focus away.
void frmPreview::paintEvent(QPaintEvent* event)
{
    QRegion ownArea = event->region();
    for (const QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isVisible() && !control->isWindow())
            ownArea -= control->geometry();
    }
    if (!ownArea.isEmpty())
        Form_Paint();
}

void frmPreview::closeEvent(QCloseEvent* event)
{
    Form_QueryUnload(event);
}
