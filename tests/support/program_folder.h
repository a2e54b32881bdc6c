#pragma once
// A copy of the program in a folder of its own, which is its application folder, run as a job without a
// desktop would run it.

#include "support/scripted_services.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

struct Finished
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// A folder with a copy of the program in it: the program's folder is its application folder.
class ProgramFolder
{
  public:
    ProgramFolder()
    {
        const QString program = Path(QStringLiteral("duskplan"));
        if (!QFile::copy(QStringLiteral(DUSKPLAN_PROGRAM), program) ||
            !QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            qFatal("cannot copy the program into its folder");
    }

    QString Path(const QString& name) const { return m_folder.filePath(name); }
    QStringList Names() const
    {
        return QDir(m_folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    bool Exists(const QString& name) const { return QFile::exists(Path(name)); }
    QByteArray Read(const QString& name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void CopyCase(const QString& testCase) const
    {
        for (const QString& name : {QStringLiteral("channels.txt"), QStringLiteral("progs.txt")}) {
            QFile file(Path(name));
            const QByteArray bytes = GuideFixture::CaseFile(testCase, name);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                qFatal("cannot write %s", qPrintable(name));
        }
    }

    // The environment of a job without a desktop: no display, no platform asked for.
    QProcessEnvironment JobEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        return environment;
    }

    // Starts the program in its folder, as from a job without a desktop.
    void Start(QProcess& process, const QStringList& arguments,
               const std::function<void()>& inChild = {}) const
    {
        StartIn(process, JobEnvironment(), arguments, inChild);
    }

    void StartIn(QProcess& process, const QProcessEnvironment& environment, const QStringList& arguments,
                 const std::function<void()>& inChild = {}) const
    {
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_folder.path());
        if (inChild)
            process.setChildProcessModifier(inChild);
        process.start(Path(QStringLiteral("duskplan")), arguments);
    }

    // Runs the program to its end.
    Finished Run(const QStringList& arguments, const std::function<void()>& inChild = {}) const
    {
        return RunIn(JobEnvironment(), arguments, inChild);
    }

    Finished RunIn(const QProcessEnvironment& environment, const QStringList& arguments,
                   const std::function<void()>& inChild = {}) const
    {
        QProcess process;
        StartIn(process, environment, arguments, inChild);
        Finished finished;
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return finished;
        finished.exitCode = process.exitCode();
        finished.out = process.readAllStandardOutput();
        finished.err = process.readAllStandardError();
        return finished;
    }

  private:
    QTemporaryDir m_folder;
    QTemporaryDir m_runtime;
};
