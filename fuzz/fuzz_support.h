#pragma once
// What the fuzz targets share: an application folder, services that record every box and answer it
// with its default, and the rules that the loaded tables must obey.

#include "guide/user_services.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>

class RecordingServices : public UserServices
{
  public:
    MessageAnswer Message(const MessageSpec& message) override;
    QDateTime Now() override;
    void EndProgram() override {}
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }

    QList<MessageSpec> messages;
};

// A fresh run: an empty application folder, empty tables, no boxes yet.
RecordingServices& FreshRun();
void WriteDataFile(const QString& name, const QByteArray& bytes);

// Loads the channel file, then the programme file, each as start-up does: an error ends its load.
void LoadBoth();

// Stops the fuzzer with the reason when the tables break a rule: slot 0 is the placeholder, no table
// is over its limit, every programme lies within 7pm to 4am, lasts 15 minutes or more, points at a
// slot of the channel table and has a name that fits its box.
void CheckTables();

// Saves both files, loads them afresh and stops the fuzzer unless the tables come back the same and
// no box is shown.
void CheckSaveAndReload();

[[noreturn]] void Fail(const QString& why);
