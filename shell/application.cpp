#include "shell/application.h"

#include "guide_data/user_services.h"
#include "shell/help.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <cmath>

bool ShuttingDown = false;

namespace {
QList<QPointer<QWidget>>& WindowList()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

template <typename Step> void IgnoringErrors(Step step)
{
    try {
        step();
    } catch (...) {
        // Shutting down reports nothing: a step that fails is abandoned and the next one runs.
    }
}
} // namespace

void RegisterLoadedWindow(QWidget* window)
{
    WindowList().append(window);
}

QList<QWidget*> LoadedWindows()
{
    QList<QWidget*> windows;
    for (const QPointer<QWidget>& window : std::as_const(WindowList())) {
        if (window)
            windows.append(window.data());
    }
    return windows;
}

void ShutDown()
{
    if (ShuttingDown)
        return;
    ShuttingDown = true;
    IgnoringErrors([] { CloseAllHelp(); });
    IgnoringErrors([] {
        const QList<QWidget*> windows = LoadedWindows();
        for (qsizetype i = windows.size() - 1; i >= 0; --i) {
            windows.at(i)->hide();
            // Unloaded once control is back in the event loop: ShutDown usually runs inside the
            // close event of one of these windows.
            windows.at(i)->deleteLater();
        }
        WindowList().clear();
    });
    // No file stays open between operations, so there is none left to close here.
    IgnoringErrors([] { Services().EndProgram(); });
}

QSize ScreenSizeTwips()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QSize pixels = screen->size();
    return QSize(int(std::nearbyint(pixels.width() * 1440.0 / screen->logicalDotsPerInchX())),
                 int(std::nearbyint(pixels.height() * 1440.0 / screen->logicalDotsPerInchY())));
}
