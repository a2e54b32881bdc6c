#include "support/scripted_services.h"

#include "guide/app_info.h"
#include "guide/run_state.h"
#include "guide_files/data_file.h"

#include <QDir>
#include <QFile>

MessageAnswer ScriptedServices::Message(const MessageSpec& message)
{
    messages.append(message);
    // A box with only Ok takes no scripted answer, so the answers queue holds answers for
    // questions alone.
    if (message.buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    if (answers.isEmpty()) {
        ++unscriptedQuestions;
        // With the script used up, the question falls back to its default answer and is counted,
        // so a case can notice a question it never scripted.
        return DefaultAnswer(message);
    }
    return answers.takeFirst();
}

QString ScriptedServices::SaveFileName(const QString& caption, const QString& suggestedPath,
                                       const QString& filter)
{
    fileDialogs.append(FileDialog{caption, suggestedPath, filter});
    return saveFileNames.isEmpty() ? QString() : saveFileNames.takeFirst();
}

WaitEnd ScriptedServices::WaitWhile(const QString& text, const std::function<bool()>& tryAgain,
                                    std::chrono::milliseconds limit)
{
    waits.append(text);
    // With stopWaiting set, the wait ends as stopped without calling tryAgain even once.
    return stopWaiting ? WaitEnd::Stopped : PollUntil(tryAgain, limit);
}

QStringList ScriptedServices::Texts() const
{
    QStringList texts;
    for (const MessageSpec& box : messages)
        texts << box.text;
    return texts;
}

GuideFixture::GuideFixture()
{
    StartAgain();
}

void GuideFixture::StartAgain()
{
    // The reset comes first and the folder and services are set after it, so the fresh run sees
    // this fixture's folder and services.
    ResetRunState();
    SetAppFolder(folder.path());
    SetServices(&services);
}

// Windows a case leaves loaded are unloaded here, while the services they may still call are there.
GuideFixture::~GuideFixture()
{
    ResetRunState();
}

QString GuideFixture::Path(const QString& name) const
{
    return folder.filePath(name);
}

void GuideFixture::WriteFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(Path(name));
    // A short write fails the same way as a failed open, and qFatal ends the whole test run.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture file %s", qPrintable(name));
}

QByteArray GuideFixture::ReadFile(const QString& name) const
{
    QFile file(Path(name));
    // A file that is missing reads as empty bytes, so the result cannot tell a missing file from
    // an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray GuideFixture::CaseFile(const QString& testCase, const QString& name)
{
    QFile file(QStringLiteral(DUSKPLAN_TEST_DATA "/%1/%2").arg(testCase, name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test data %s/%s", qPrintable(testCase), qPrintable(name));
    return file.readAll();
}

void GuideFixture::CopyCase(const QString& testCase) const
{
    const QDir source(QStringLiteral(DUSKPLAN_TEST_DATA "/%1").arg(testCase));
    // Only plain files are copied, under the same names; subfolders are left out.
    for (const QString& name : source.entryList(QDir::Files))
        WriteFile(name, CaseFile(testCase, name));
}

QByteArray CrLfLines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += EncodeCodePage(line) + "\r\n";
    return bytes;
}
