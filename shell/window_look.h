#pragma once
// What the windows share: their icon, the help button's picture, and lengths in twips.

#include <QIcon>
#include <QPixmap>

class QWidget;

// A page with a grid and two grey programme boxes: the guide in miniature, as the windows and the
// desktop's menu show it.
QIcon GuideIcon();
QPixmap GuidePicture(int size);
// The sizes in pixels at which the picture is drawn for the windows and installed for the desktop.
inline constexpr int GuideIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
// The help button's picture, 24 x 24 pixels.
QIcon HelpPicture();

// Text is drawn from one font per face at this pixel size, scaled to the size wanted, and measured from
// raw copies of it at each size: each font of another size costs a fontconfig match (about 2.3 M
// instructions), and a face asked once serves the guide's every size and the help button's mark alike.
// At 2048 pixels to the em a TrueType face's own units are whole pixels, so its kerning is read exactly.
inline constexpr int FacePixels = 2048;

// Window places and sizes are given in twips, 1440 to the inch, at the window's own resolution.
int TwipsToPixelsX(const QWidget* window, double twips);
int TwipsToPixelsY(const QWidget* window, double twips);
// The window's outer size in twips, frame and title bar included.
double WidthTwips(const QWidget* window);
double HeightTwips(const QWidget* window);
// Sets the outer size; Qt sizes a window without its frame.
void SetSizeTwips(QWidget* window, double width, double height);
// Centres the window, frame included, on the primary screen.
void CentreOnScreen(QWidget* window);
