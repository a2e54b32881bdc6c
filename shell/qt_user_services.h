#pragma once
// The user services with real dialogs and the system clock.

#include "guide_data/user_services.h"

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
};

// The box for a message, ready to show.
std::unique_ptr<QMessageBox> BuildMessageBox(const MessageSpec& message, QWidget* parent);
// Message texts break lines with \r\n and line up columns with \t: as rich text, runs of lines with
// tabs become a table whose cells the tabs separate.
QString MessageTextToHtml(const QString& text);
