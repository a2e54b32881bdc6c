#include "shell/application.h"

#include "guide/run_state.h"
#include "guide/user_services.h"
#include "shell/help.h"

#include <QCoreApplication>
#include <QEvent>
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

// A fresh run has no windows and is not shutting down. The windows ShutDown left to be unloaded by
// the event loop are unloaded here and now, as are those still loaded.
void ResetApplicationState()
{
    const QList<QPointer<QWidget>> windows = WindowList();
    WindowList().clear();
    for (qsizetype i = windows.size() - 1; i >= 0; --i)
        delete windows.at(i).data();
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ShuttingDown = false;
}
[[maybe_unused]] const bool g_resetRegistered = AddRunStateReset(ResetApplicationState);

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
