#pragma once
// The user services with real dialogs and the system clock.

#include "guide/user_services.h"

#include <QString>
#include <memory>

class QMessageBox;
class QWidget;

class QtUserServices : public UserServices
{
  public:
    MessageAnswer Message(const MessageSpec& message) override;
    QDateTime Now() override;
    void EndProgram() override;
    QString SaveFileName(const QString& caption, const QString& suggestedPath,
                         const QString& filter) override;
    // A small window that says whom the run waits for, with a button to stop waiting; the other
    // windows take no input meanwhile, and keep being drawn.
    WaitEnd WaitWhile(const QString& text, const std::function<bool()>& tryAgain,
                      std::chrono::milliseconds limit) override;
};

// The box for a message, ready to show.
std::unique_ptr<QMessageBox> BuildMessageBox(const MessageSpec& message, QWidget* parent);
// Message texts break lines with \r\n and line up columns with \t: as rich text, runs of lines with
// tabs become a table whose cells the tabs separate.
QString MessageTextToHtml(const QString& text);
