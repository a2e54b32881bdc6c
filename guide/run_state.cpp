#include "guide/run_state.h"

#include "guide/app_info.h"
#include "guide/tables.h"
#include "guide/user_services.h"

#include <QList>

namespace {
// Built on first use: the layers register while the program's constants are initialised, in an
// order the language leaves open.
QList<std::function<void()>>& Resets()
{
    static QList<std::function<void()>> resets;
    return resets;
}
} // namespace

bool AddRunStateReset(std::function<void()> reset)
{
    Resets().append(std::move(reset));
    return true;
}

void ResetRunState()
{
    for (const std::function<void()>& reset : std::as_const(Resets()))
        reset();
    ResetGuideState();
    ForgetHeldMessages();
    SetServices(nullptr);
    SetAppFolder(QString());
    SetCommandLineText(QString());
}
