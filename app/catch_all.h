#pragma once
// The catch-all: an error that escapes a step of the running program (a load at start-up, a drawing
// of the guide, a reading of changed files) is reported, and the program goes on.

#include <QString>
#include <functional>

// Runs one step; an error that escapes it is reported and the caller goes on.
void RunUnderCatchAll(const std::function<void()>& step);

// The "Decentralised Error Catch" box.
void ReportUncaughtError(const QString& description, int number, int systemCode, const QString& source);
