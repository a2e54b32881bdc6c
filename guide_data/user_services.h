#pragma once
// The user, as the rest of the program sees them: message boxes and questions, and the clock.
// The windows install an implementation that shows real dialogs; tests install one that answers
// from a script and records every box.

#include "guide_data/app_info.h"

#include <QDateTime>
#include <QString>

enum class MessageIcon { None, Warning, Information, Question, Error };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct MessageSpec
{
    QString text; // \r\n breaks a line, \t moves to the next tab stop
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    bool defaultNo = false; // the No button has the focus instead of the first one
    QString title;

    bool operator==(const MessageSpec&) const = default;
};

class UserServices
{
  public:
    virtual ~UserServices() = default;
    // Modal; returns the button pressed.
    virtual MessageAnswer Message(const MessageSpec& message) = 0;
    virtual QDateTime Now() = 0;
    // Lets the event loop finish and the process end.
    virtual void EndProgram() = 0;
    // Asks for the name of a file to save to, offering suggestedPath; filter names the kinds of file
    // offered, such as "PDF files (*.pdf)". Empty when the user cancels.
    virtual QString SaveFileName(const QString& caption, const QString& suggestedPath,
                                 const QString& filter) = 0;
};

UserServices& Services();
// The services stay with their owner; pass nullptr before they go.
void SetServices(UserServices* services);

// The button a box answers with when nobody is there to press one: OK, or its default button.
MessageAnswer DefaultAnswer(const MessageSpec& message);

MessageAnswer ShowMessage(const QString& text, MessageIcon icon, MessageButtons buttons = MessageButtons::Ok,
                          bool defaultNo = false, const QString& title = AppTitle);
