#pragma once
// The main window: the guide on a white page as it will be printed, scrolled under a clipping area,
// with the buttons "&Edit" and "&Print", the start options and the help button in front of it.

#include <QWidget>
#include <array>
#include <functional>

class PagePicture;
class QFrame;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QToolButton;

class frmPreview : public QWidget
{
    Q_OBJECT

  public:
    // Loads the window (Form_Load runs) without showing it. The program has one, through Load().
    explicit frmPreview(QWidget* parent = nullptr);
    ~frmPreview() override;

    // The preview window of the run: loaded at the first call, kept until ShutDown unloads it.
    static frmPreview& Load();
    // The loaded preview window, or nullptr before it is loaded and after it is unloaded.
    static frmPreview* Loaded();

    // What "&Edit" opens after hiding the preview: the programme list. Start-up sets it, so that the
    // guide's windows need not know the windows that manage programmes.
    static void SetEditAction(std::function<void()> action);

    // Selecting a start option from code runs its click, as a click by the user would.
    void SelectStartOption(int index);

    // Places the wrapper, the page and the scroll bars for the window's present size.
    void Form_DoRedraw();

    // How large the page is shown, 1 for its own size: a bigger page makes the small print of a crowded
    // evening legible on the screen. The printed page is the same at every zoom. The point of the page
    // at anchor, in the page's clipping area, stays where it is; by default the middle of that area.
    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom);
    void SetZoom(double zoom, QPoint anchor);
    // The next larger or smaller of the zooms the window offers (Ctrl+plus, Ctrl+minus, Ctrl+wheel).
    void ZoomIn(QPoint anchor);
    void ZoomOut(QPoint anchor);

    // The window's own horizontal resolution in dots per inch, against which the printer's pens are
    // scaled.
    int HorizontalResolution() const;

    // The window's place and size in twips (1440 to the inch), frame and title bar included.
    double LeftTwips() const;
    double TopTwips() const;
    double WidthTwips() const;
    double HeightTwips() const;
    void SetTopTwips(double twips);
    void SetWidthTwips(double twips);
    void SetHeightTwips(double twips);
    // A length of the window's coordinate scale, millimetres, in the screen's pixels and back.
    int MillimetresToPixelsX(double millimetres) const;
    int MillimetresToPixelsY(double millimetres) const;
    double PixelsToMillimetresX(int pixels) const;
    double PixelsToMillimetresY(int pixels) const;

    // The page as the window measured it after sizing it: 297 x 210 mm for A4 landscape, 16838 x
    // 11906 twips. Zero until Form_Load has sized the page.
    qint32 PreviewWidthMM = 0;
    qint32 PreviewHeightMM = 0;
    qint32 PreviewWidthTwips = 0;
    qint32 PreviewHeightTwips = 0;
    bool InResize = false;

    QFrame* picWrapper;
    PagePicture* picPreview;
    QScrollBar* VScroll;
    QScrollBar* HScroll;
    QPushButton* btnEdit;
    QPushButton* btnPrint;
    std::array<QRadioButton*, 3> optStart;
    QToolButton* btnHelp;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Form_Load();
    void Form_Resize();
    void Form_Paint();
    void Form_QueryUnload(QCloseEvent* event);
    void HScroll_Change();
    void HScroll_Scroll();
    void VScroll_Change();
    void VScroll_Scroll();
    void optStart_Click(int index);
    void RedrawGrid();
    void btnEdit_Click();
    void btnPrint_Click();
    void btnHelp_Click();

    void CreateControls();
    void FitCaptions();
    void PlaceHelpButton();
    bool picPreview_KeyPress(const QKeyEvent* event);
    void ScrollByWheel(QScrollBar* bar, int delta);
    int TwipsToPixelsX(double twips) const;
    int TwipsToPixelsY(double twips) const;
    QWidget* m_pageViewport;
    // Eighths of a degree the wheel has turned towards the next small step, for wheels and touchpads
    // that report less than a whole notch at a time.
    int m_wheelRemainder = 0;
    QScrollBar* m_wheelBar = nullptr;
    double m_zoom = 1;
    int m_zoomRemainder = 0;
    void ZoomByWheel(int delta, QPoint anchor);
    QPoint ViewportMiddle() const;
    QPoint ViewportPoint(const QWidget* widget, QPointF position) const;
};
