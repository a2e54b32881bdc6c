#pragma once
// Stands in for the user: answers questions from a script and records every box it was shown.

#include "guide/user_services.h"

#include <QList>
#include <QTemporaryDir>

class ScriptedServices : public UserServices
{
  public:
    MessageAnswer Message(const MessageSpec& message) override;
    QDateTime Now() override { return now; }
    void EndProgram() override { ++endProgramCalls; }
    QString SaveFileName(const QString& caption, const QString& suggestedPath,
                         const QString& filter) override;
    // Records what the user was told, then waits as a run without anyone to tell does, unless the
    // script stops waiting at once.
    WaitEnd WaitWhile(const QString& text, const std::function<bool()>& tryAgain,
                      std::chrono::milliseconds limit) override;

    // Answers for Yes/No boxes, taken in order. A question with no scripted answer gets its default
    // button and is counted in unscriptedQuestions.
    QList<MessageAnswer> answers;
    QList<MessageSpec> messages;
    int unscriptedQuestions = 0;
    QDateTime now = QDateTime(QDate(2007, 11, 23), QTime(10, 0));
    int endProgramCalls = 0;
    // Answers for file dialogs, taken in order; with none left the dialog is cancelled.
    QStringList saveFileNames;
    struct FileDialog
    {
        QString caption;
        QString suggestedPath;
        QString filter;
        bool operator==(const FileDialog&) const = default;
    };
    QList<FileDialog> fileDialogs;
    // The texts of the waits for another program, in order; with stopWaiting, the user stops each wait.
    QStringList waits;
    bool stopWaiting = false;

    QStringList Texts() const;
};

// A fresh run: an empty application folder, empty tables, scripted services, no windows, no help
// window, not shutting down. Everything the run kept is reset again when the fixture goes, and the
// windows still loaded then are deleted: declare the fixture before any window the case makes.
class GuideFixture
{
  public:
    GuideFixture();
    ~GuideFixture();
    GuideFixture(const GuideFixture&) = delete;
    GuideFixture& operator=(const GuideFixture&) = delete;

    // Everything the run kept is reset, as when the program starts again on the same folder; the
    // services keep what they recorded.
    void StartAgain();

    QString Path(const QString& name) const;
    void WriteFile(const QString& name, const QByteArray& bytes) const;
    QByteArray ReadFile(const QString& name) const;
    // Copies every file of tests/data/<testCase>/ into the application folder.
    void CopyCase(const QString& testCase) const;
    static QByteArray CaseFile(const QString& testCase, const QString& name);

    ScriptedServices services;
    QTemporaryDir folder;
};

// Windows-1252 bytes with CR LF line ends from lines written plainly.
QByteArray CrLfLines(const QStringList& lines);
