#include "shell/help.h"

#include "guide_data/app_info.h"
#include "guide_data/run_state.h"

#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace {
QPointer<QWidget> g_owner;
QPointer<QWidget> g_helpWindow;

[[maybe_unused]] const bool g_resetRegistered = AddRunStateReset([] {
    CloseAllHelp();
    g_owner = nullptr;
});

QString HelpFileName()
{
    return AppTitle + QStringLiteral(".html");
}

QWidget* CreateHelpWindow()
{
    auto* window = new QWidget(g_owner, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("%1 Help").arg(AppTitle));
    window->resize(720, 640);
    auto* browser = new QTextBrowser(window);
    browser->setObjectName(QStringLiteral("helpBrowser"));
    browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);

    const QString path = AppFilePath(HelpFileName());
    if (QFile::exists(path)) {
        browser->setSource(QUrl::fromLocalFile(path));
    } else {
        browser->setHtml(
            QStringLiteral("<h2>Help is not available</h2><p>The help file <b>%1</b> was not found "
                           "in the folder <b>%2</b>.</p><p>Install %3 again to put it back.</p>")
                .arg(HelpFileName().toHtmlEscaped(), AppFolder().toHtmlEscaped(), AppTitle));
    }
    return window;
}
} // namespace

void SetHelpOwner(QWidget* owner)
{
    g_owner = owner;
}

void ShowHelp()
{
    if (!g_helpWindow)
        g_helpWindow = CreateHelpWindow();
    g_helpWindow->show();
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
