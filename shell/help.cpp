#include "shell/help.h"

#include "guide/app_info.h"
#include "guide/run_state.h"
#include "shell/translations.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace {
QPointer<QWidget> g_owner;
QPointer<QWidget> g_helpWindow;
QString g_helpFolder;
// The help window's size when the screen has room for it.
constexpr QSize HelpWindowSize(720, 640);

[[maybe_unused]] const bool g_resetRegistered = AddRunStateReset([] {
    CloseAllHelp();
    g_owner = nullptr;
    g_helpFolder.clear();
});

QString HelpFileName()
{
    return AppTitle + QStringLiteral(".html");
}

// The window manager frames a window some time after it is shown, and only then does Qt know the
// frame's size; a window it has framed already (the help's owner) has the same frame meanwhile.
// Without it the title bar would push the help window below the middle by its height.
QSize FrameSize(const QWidget* window)
{
    const QSize own = window->frameGeometry().size() - window->size();
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!own.isNull() || !owner)
        return own;
    return owner->frameGeometry().size() - owner->size();
}

// The help window fits the screen it opens on, frame and all, and stands in its middle. The frame is
// known once the window is shown, so this runs again then.
void PlaceOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window->resize(HelpWindowSize);
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize frame = FrameSize(window);
    const QSize outer = (HelpWindowSize + frame).boundedTo(area.size() * 9 / 10);
    window->resize(outer - frame);
    // move() places the frame's corner.
    window->move(area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2);
}

// A modal dialog blocks every window that is not its own, so help opened from one belongs to it.
QWidget* HelpOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return g_owner;
}

QWidget* CreateHelpWindow()
{
    auto* window = new QWidget(HelpOwner(), Qt::Window);
    window->setObjectName(QStringLiteral("helpWindow"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QCoreApplication::translate("Help", "%1 Help").arg(AppTitle));
    PlaceOnScreen(window);
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        QObject::connect(new QShortcut(key, window), &QShortcut::activated, window, &QWidget::close);
    auto* browser = new QTextBrowser(window);
    browser->setObjectName(QStringLiteral("helpBrowser"));
    browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);

    const QString path = QDir(HelpFolder()).filePath(LocalisedHelpFileName(HelpFolder(), HelpFileName()));
    if (QFile::exists(path)) {
        browser->setSource(QUrl::fromLocalFile(path));
    } else {
        browser->setHtml(QCoreApplication::translate(
                             "Help", "<h2>Help is not available</h2><p>The help file <b>%1</b> was not found "
                                     "in the folder <b>%2</b>.</p><p>Install %3 again to put it back.</p>")
                             .arg(HelpFileName().toHtmlEscaped(), HelpFolder().toHtmlEscaped(), AppTitle));
    }
    return window;
}
} // namespace

void SetHelpOwner(QWidget* owner)
{
    g_owner = owner;
}

void SetHelpFolder(const QString& folder)
{
    g_helpFolder = folder;
}

QString HelpFolder()
{
    return g_helpFolder.isEmpty() ? AppFolder() : g_helpFolder;
}

void AddHelpKey(QWidget* window)
{
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    QObject::connect(key, &QShortcut::activated, window, ShowHelp);
}

void ShowHelp()
{
    // A help window behind a modal dialog could not be read until the dialog closes.
    if (g_helpWindow && g_helpWindow->parentWidget() != HelpOwner())
        CloseAllHelp();
    const bool opening = !g_helpWindow;
    if (opening)
        g_helpWindow = CreateHelpWindow();
    g_helpWindow->show();
    if (opening)
        PlaceOnScreen(g_helpWindow);
    g_helpWindow->raise();
    g_helpWindow->activateWindow();
}

void CloseAllHelp()
{
    if (g_helpWindow)
        delete g_helpWindow.data();
}

int OpenHelpWindowCount()
{
    return g_helpWindow ? 1 : 0;
}
