#pragma once
// The printer page of the print job. It measures on the printer while the guide is drawn, but keeps
// what is drawn until the job ends the document; only then does the printer receive the page. An
// error half-way through the drawing therefore abandons the whole page: the printer never gets part
// of one. (A QPrinter cannot take a page back once its painter has begun: abort() is not honoured by
// the CUPS printers, and ending the painter sends whatever was drawn.)

#include "guide_output/drawing_surface.h"
#include "guide_output/painter_surface.h"

#include <functional>
#include <vector>

class QPaintDevice;

// The classic run-time error number of a printer that fails.
constexpr int PrinterErrorNumber = 482;

class PrinterPage : public DrawingSurface
{
  public:
    // The page of device, whose coordinates have dotsPerInch device pixels to the inch. resolutionX is
    // the horizontal resolution the printer reports (0 when it cannot tell).
    PrinterPage(QPaintDevice* device, double dotsPerInch, int resolutionX);

    // The document begins with the first output. A page holds one document: once it is ended or
    // abandoned, the page is done with.
    bool DocumentBegun() const { return m_begun; }
    // Sends the page drawn since the document began to the device and closes the document. Raises a
    // GuideError when the device cannot take the page; the caller then abandons it.
    void EndDocument();
    // Discards the page drawn since the document began; nothing of it reaches the device.
    void AbandonDocument();

    bool IsPrinter() const override { return true; }
    void Cls() override;
    void SetScaleMode(ScaleMode mode) override;

    void Line(QPointF from, QPointF to, const QColor& colour) override;
    void LineBox(QPointF corner1, QPointF corner2, const QColor& colour) override;
    void LineFilledBox(QPointF corner1, QPointF corner2, const QColor& colour) override;

    void SetDrawWidth(double pixels) override;
    int DrawWidth() const override { return m_measure.DrawWidth(); }
    void SetDrawStyle(DrawStyle style) override;
    void SetFillStyle(FillStyle style) override;
    void SetFontTransparent(bool transparent) override;

    void SetFontName(const QString& name) override;
    QString FontName() const override { return m_measure.FontName(); }
    void SetFontSize(double points) override;
    double FontSize() const override { return m_measure.FontSize(); }
    void SetFontBold(bool bold) override;
    bool FontBold() const override { return m_measure.FontBold(); }
    void SetFontItalic(bool italic) override;
    bool FontItalic() const override { return m_measure.FontItalic(); }

    double CurrentX() const override { return m_measure.CurrentX(); }
    double CurrentY() const override { return m_measure.CurrentY(); }
    void SetCurrentX(double x) override;
    void SetCurrentY(double y) override;

    double TextWidth(const QString& text) override { return m_measure.TextWidth(text); }
    double TextHeight(const QString& text) override { return m_measure.TextHeight(text); }
    void PrintText(const QString& text, TextEnd end = TextEnd::StayOnLine) override;

    int DeviceResolutionX() const override { return m_measure.DeviceResolutionX(); }
    void SetTransparentBackground() override;

  private:
    using Call = std::function<void(DrawingSurface&)>;
    // A setting: the measuring surface takes it at once, the page when it is drawn.
    void Setting(const Call& call);
    // An output: only the page takes it, when it is drawn.
    void Output(Call call);

    QPaintDevice* m_device;
    double m_dotsPerInch;
    int m_resolutionX;
    // Answers every question about fonts, sizes and the position; it never draws, so its painter never
    // begins.
    PainterSurface m_measure;
    // Every setting and output since the page was made, in order: played on a fresh surface, it draws
    // the page exactly as the renderer drew it.
    std::vector<Call> m_calls;
    bool m_begun = false;
};
