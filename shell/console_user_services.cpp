/*
 * Turns the boxes and waits of a run without windows into text on a C stream. Each box that the
 * verbosity lets through becomes one block that is written and flushed at once. Every box, written
 * or not, returns DefaultAnswer. Waits poll tryAgain through PollUntil, and under TroubleOnly the
 * wait line appears only once the first m_quietWait has passed without an end.
 */
#include "shell/console_user_services.h"

#include <QRegularExpression>

QString ConsoleMessageBlock(const MessageSpec& message)
{
    QString text = message.text;
    // Both \r\n and a lone \r become \n, so "a\r\nb" under title "T" ends up as "T\na\nb\n\n".
    text.replace(QRegularExpression(QStringLiteral("\r\n|\r")), QStringLiteral("\n"));
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    return message.title + QLatin1Char('\n') + text + QLatin1Char('\n');
}

MessageAnswer ConsoleUserServices::Message(const MessageSpec& message)
{
    // Under TroubleAndWaits and TroubleOnly a box that only informs is not written, yet it still
    // gets the same default answer as a written one.
    if (m_verbosity != Everything && message.icon == MessageIcon::Information)
        return DefaultAnswer(message);
    // One write, so that the block stays whole even when another program shares the stream.
    const QByteArray block = ConsoleMessageBlock(message).toLocal8Bit();
    std::fwrite(block.constData(), 1, size_t(block.size()), m_out);
    std::fflush(m_out);
    return DefaultAnswer(message);
}

void ConsoleUserServices::WriteWaitLine(const QString& text)
{
    const QByteArray line = (AppTitle + QStringLiteral(": ") + text + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(line.constData(), 1, size_t(line.size()), m_out);
    std::fflush(m_out);
}

WaitEnd ConsoleUserServices::WaitWhile(const QString& text, const std::function<bool()>& tryAgain,
                                       std::chrono::milliseconds limit)
{
    if (m_verbosity != TroubleOnly) {
        WriteWaitLine(text);
        return PollUntil(tryAgain, limit);
    }
    // A wait that cannot outlast the quiet period is never written.
    if (limit <= m_quietWait)
        return PollUntil(tryAgain, limit);
    const WaitEnd moment = PollUntil(tryAgain, m_quietWait);
    if (moment != WaitEnd::TimedOut)
        return moment;
    WriteWaitLine(text);
    // The whole wait still takes no more than limit: with limit 30 s and quietWait 10 s, the run
    // polls silently for 10 s, writes the line, then polls 20 s more.
    return PollUntil(tryAgain, limit - m_quietWait);
}

QDateTime ConsoleUserServices::Now()
{
    return QDateTime::currentDateTime();
}
