/*
 * Routes every message box to the installed UserServices through two layers that can keep boxes
 * back. A nesting hold queues boxes in order and answers each at once with its default. A
 * MessageFlood, while one exists, counts the boxes of one load and after BoxesBeforeAsking of them
 * asks once whether to show the rest. ShowMessage and ShowLoadMessage go through the innermost
 * flood when there is one, and everything ends in Deliver, so a held box still gets its
 * DefaultAnswer. Floods form a stack through m_outer, so they must end in reverse order of
 * creation.
 */
#include "guide/user_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QList>
#include <QThread>
#include <cstdio>
#include <cstdlib>

namespace {
UserServices* g_services = nullptr;
MessageFlood* g_flood = nullptr;

// Nesting depth of HoldMessages; while it is above zero, Deliver queues boxes in g_held instead of
// showing them.
int g_holds = 0;
QList<MessageSpec> g_held;

// Enough to see what is wrong with a file, few enough to click through.
constexpr int BoxesBeforeAsking = 100;

// A queued box returns its default answer now, so the caller never sees the button pressed when it
// is shown later.
MessageAnswer Deliver(const MessageSpec& message)
{
    if (g_holds == 0)
        return Services().Message(message);
    g_held.append(message);
    return DefaultAnswer(message);
}
} // namespace

WaitEnd UserServices::WaitWhile(const QString&, const std::function<bool()>& tryAgain,
                                std::chrono::milliseconds limit)
{
    return PollUntil(tryAgain, limit);
}

WaitEnd PollUntil(const std::function<bool()>& tryAgain, std::chrono::milliseconds limit)
{
    QElapsedTimer waited;
    waited.start();
    while (!tryAgain()) {
        // With a limit of zero, tryAgain runs once and a false result ends the wait as TimedOut
        // without sleeping.
        if (waited.elapsed() >= limit.count())
            return WaitEnd::TimedOut;
        QThread::msleep(WaitInterval.count());
    }
    return WaitEnd::Done;
}

void HoldMessages()
{
    ++g_holds;
}

void ForgetHeldMessages()
{
    g_holds = 0;
    g_held.clear();
}

void ShowHeldMessages()
{
    // Only the last of nested holds shows the queue: with two holds, the first call drops the
    // count to 1 and returns. Called with no hold, it shows whatever is queued.
    if (g_holds > 0 && --g_holds > 0)
        return;
    // A box shown here may save, and so hold messages again: each is taken off the list first.
    while (!g_held.isEmpty() && g_holds == 0)
        Services().Message(g_held.takeFirst());
}

UserServices& Services()
{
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
    const MessageSpec message{text, icon, buttons, defaultNo, title};
    return g_flood ? g_flood->Pass(message, LoadOutcome::Other) : Deliver(message);
}

MessageAnswer ShowLoadMessage(LoadOutcome outcome, const QString& text, MessageIcon icon,
                              MessageButtons buttons)
{
    const MessageSpec message{text, icon, buttons, false, AppTitle};
    return g_flood ? g_flood->Pass(message, outcome) : Deliver(message);
}

// Makes this flood the current one and remembers the outer one for the destructor to restore, so a
// nested load is counted on its own.
MessageFlood::MessageFlood(const QString& path) : m_path(path), m_outer(g_flood)
{
    g_flood = this;
}

MessageFlood::~MessageFlood()
{
    g_flood = m_outer;
}

MessageAnswer MessageFlood::Pass(const MessageSpec& message, LoadOutcome outcome)
{
    // m_shown stops at 100 for as long as nothing is asked, so the question comes just before the
    // 101st box, and only once, since m_choice then leaves NotAsked.
    if (m_shown == BoxesBeforeAsking && m_choice == Choice::NotAsked) {
        const MessageAnswer answer = Deliver(MessageSpec{
            QCoreApplication::translate(
                "UserServices", "%1 has shown %2 messages while reading \"%3\", and there are more.\r\n\r\n"
                                "Show the rest of them?")
                .arg(AppTitle)
                .arg(BoxesBeforeAsking)
                .arg(QDir::toNativeSeparators(m_path)),
            MessageIcon::Question, MessageButtons::YesNo, true, AppTitle});
        // The question defaults to No, so under a hold its answer is HoldBack.
        m_choice = answer == MessageAnswer::Yes ? Choice::ShowAll : Choice::HoldBack;
    }
    if (m_choice != Choice::HoldBack) {
        ++m_shown;
        return Deliver(message);
    }
    // Each held-back box lands in one count: a question is counted as a question whatever its
    // outcome.
    ++m_held;
    if (message.buttons == MessageButtons::YesNo)
        ++m_questions;
    else if (outcome == LoadOutcome::Dropped)
        ++m_dropped;
    else if (outcome == LoadOutcome::Shortened)
        ++m_shortened;
    return DefaultAnswer(message);
}

void MessageFlood::Finish()
{
    if (m_held == 0)
        return;
    QString text = QCoreApplication::translate(
                       "UserServices", "%1 did not show the rest of its messages while reading \"%2\". Not "
                                       "shown:\r\n")
                       .arg(AppTitle, QDir::toNativeSeparators(m_path));
    // Whatever is in none of the three counts, e.g. 10 held, 3 dropped, 2 shortened, 1 question
    // leaves 4 others.
    const int others = m_held - m_dropped - m_shortened - m_questions;
    const std::pair<int, const char*> lines[] = {
        {m_dropped, QT_TRANSLATE_NOOP("UserServices", "Programmes left out of the guide")},
        {m_shortened, QT_TRANSLATE_NOOP("UserServices", "Names shortened")},
        {m_questions, QT_TRANSLATE_NOOP("UserServices", "Questions, each answered with its default answer")},
        {others, QT_TRANSLATE_NOOP("UserServices", "Other messages")},
    };
    for (const auto& [count, what] : lines) {
        if (count > 0)
            text += QStringLiteral("\r\n\t%1:\t%2")
                        .arg(QCoreApplication::translate("UserServices", what))
                        .arg(count);
    }
    const MessageSpec summary{text, MessageIcon::Information, MessageButtons::Ok, false, AppTitle};
    // Cleared before the summary goes out, so a second Finish shows nothing.
    m_held = 0;
    Deliver(summary);
}
