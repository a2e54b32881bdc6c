/*
 * Records the guide's drawing as a list of calls and sends it to the printer only when the
 * document ends. Settings go at once to a measuring surface on the same device and are also
 * recorded, so widths, heights, fonts and the position answer as they will on paper. Outputs are
 * only recorded, and the first one marks the document begun. EndDocument plays every recorded
 * call, in order, on a fresh PainterSurface and then ends that surface, while AbandonDocument
 * drops the record, so the device gets a whole page or nothing.
 */
#include "guide_output/printer_page.h"

#include <QCoreApplication>

#include "guide/guide_error.h"

PrinterPage::PrinterPage(QPaintDevice* device, double dotsPerInch, int resolutionX)
    : m_device(device), m_dotsPerInch(dotsPerInch), m_resolutionX(resolutionX), m_measure(device, dotsPerInch)
{
    // The measuring surface gets the same resolution that EndDocument gives the page, so what is
    // measured now matches what the replay draws.
    m_measure.SetPrinter(resolutionX);
}

void PrinterPage::Setting(const Call& call)
{
    call(m_measure);
    m_calls.push_back(call);
}

void PrinterPage::Output(Call call)
{
    m_begun = true;
    m_calls.push_back(std::move(call));
}

void PrinterPage::EndDocument()
{
    // Settings alone draw nothing: without an output no surface is made and the device is never
    // touched, though the recorded settings are kept.
    if (!m_begun)
        return;
    PainterSurface page(m_device, m_dotsPerInch);
    page.SetPrinter(m_resolutionX);
    // The first output played begins the device's own document.
    for (const Call& call : m_calls)
        call(page);
    // The record is cleared before End, so a page that fails to finish is not played again by a
    // later EndDocument.
    AbandonDocument();
    if (!page.End())
        throw GuideError(QCoreApplication::translate("PrinterPage", "The printer could not finish the page"),
                         PrinterErrorNumber, QStringLiteral("PrintM"));
}

void PrinterPage::AbandonDocument()
{
    m_calls.clear();
    m_begun = false;
}

void PrinterPage::Cls()
{
    // Cls is an output, and the measuring surface never receives outputs, so its position is reset
    // here by hand.
    m_measure.SetCurrentX(0);
    m_measure.SetCurrentY(0);
    Output([](DrawingSurface& surface) { surface.Cls(); });
}

void PrinterPage::SetScaleMode(ScaleMode mode)
{
    Setting([mode](DrawingSurface& surface) { surface.SetScaleMode(mode); });
}

void PrinterPage::Line(QPointF from, QPointF to, const QColor& colour)
{
    Output([=](DrawingSurface& surface) { surface.Line(from, to, colour); });
}

void PrinterPage::LineBox(QPointF corner1, QPointF corner2, const QColor& colour)
{
    Output([=](DrawingSurface& surface) { surface.LineBox(corner1, corner2, colour); });
}

void PrinterPage::LineFilledBox(QPointF corner1, QPointF corner2, const QColor& colour)
{
    Output([=](DrawingSurface& surface) { surface.LineFilledBox(corner1, corner2, colour); });
}

void PrinterPage::SetDrawWidth(double pixels)
{
    Setting([pixels](DrawingSurface& surface) { surface.SetDrawWidth(pixels); });
}

void PrinterPage::SetDrawStyle(DrawStyle style)
{
    Setting([style](DrawingSurface& surface) { surface.SetDrawStyle(style); });
}

void PrinterPage::SetFillStyle(FillStyle style)
{
    Setting([style](DrawingSurface& surface) { surface.SetFillStyle(style); });
}

void PrinterPage::SetFontTransparent(bool transparent)
{
    Setting([transparent](DrawingSurface& surface) { surface.SetFontTransparent(transparent); });
}

void PrinterPage::SetFontName(const QString& name)
{
    Setting([name](DrawingSurface& surface) { surface.SetFontName(name); });
}

void PrinterPage::SetFontSize(double points)
{
    Setting([points](DrawingSurface& surface) { surface.SetFontSize(points); });
}

void PrinterPage::SetFontBold(bool bold)
{
    Setting([bold](DrawingSurface& surface) { surface.SetFontBold(bold); });
}

void PrinterPage::SetFontItalic(bool italic)
{
    Setting([italic](DrawingSurface& surface) { surface.SetFontItalic(italic); });
}

void PrinterPage::SetCurrentX(double x)
{
    // A position set by the guide is a setting, so the measuring surface follows it at once.
    Setting([x](DrawingSurface& surface) { surface.SetCurrentX(x); });
}

void PrinterPage::SetCurrentY(double y)
{
    Setting([y](DrawingSurface& surface) { surface.SetCurrentY(y); });
}

void PrinterPage::PrintText(const QString& text, TextEnd end)
{
    // The position moves as the page's own surface will move it when the text is drawn.
    if (end == TextEnd::NewLine) {
        // Example: at y 100, with text 20 high, a new line leaves x at 0 and y at 120. Staying on
        // the line moves x by the text's width instead.
        m_measure.SetCurrentX(0);
        m_measure.SetCurrentY(m_measure.CurrentY() + m_measure.TextHeight(text));
    } else {
        m_measure.SetCurrentX(m_measure.CurrentX() + m_measure.TextWidth(text));
    }
    Output([text, end](DrawingSurface& surface) { surface.PrintText(text, end); });
}

void PrinterPage::SetTransparentBackground()
{
    Setting([](DrawingSurface& surface) { surface.SetTransparentBackground(); });
}
