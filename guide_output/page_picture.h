#pragma once
// The preview's page: a picture that keeps what is drawn on it as an image and repaints itself from
// that image, so that scrolling, resizing and repainting never draw the guide again.

#include "guide_output/painter_surface.h"

#include <QImage>
#include <QWidget>
#include <memory>

class PagePicture : public QWidget
{
    Q_OBJECT

  public:
    explicit PagePicture(QWidget* parent = nullptr);
    ~PagePicture() override;

    // Makes the page a white sheet of the given size in millimetres, at dotsPerInch pixels to the inch
    // (the screen's logical resolution), shown zoom times as large. The image has the screen's pixel
    // ratio times the zoom, so that the page is sharp on a high-resolution screen and when zoomed,
    // while the guide is drawn on it in the very places and sizes of the unzoomed page.
    void SetPageSize(QSizeF millimetres, double dotsPerInch, double zoom = 1);

    // The page as a drawing surface. Handing it out means it is about to be drawn on, so the picture
    // shows the new drawing at its next repaint.
    PainterSurface& Surface();
    // The page as drawn so far.
    QImage Image();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage m_image;
    double m_zoom = 1;
    std::unique_ptr<PainterSurface> m_surface;
};
