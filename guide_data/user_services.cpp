/*
 * Keeps the one installed UserServices behind a global pointer and sends every message box through
 * it, so the windows and the tests each decide what the user sees.
 */
#include "guide_data/user_services.h"

#include <cstdio>
#include <cstdlib>

namespace {
UserServices* g_services = nullptr;
}

UserServices& Services()
{
    // Using the services before SetServices installs any ends the process with a note on stderr
    // instead of dereferencing null.
    if (!g_services) {
        std::fputs("Duskplan: no user services installed\n", stderr);
        std::abort();
    }
    return *g_services;
}

void SetServices(UserServices* services)
{
    g_services = services;
}

MessageAnswer DefaultAnswer(const MessageSpec& message)
{
    if (message.buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    return message.defaultNo ? MessageAnswer::No : MessageAnswer::Yes;
}

MessageAnswer ShowMessage(const QString& text, MessageIcon icon, MessageButtons buttons, bool defaultNo,
                          const QString& title)
{
    return Services().Message(MessageSpec{text, icon, buttons, defaultNo, title});
}
