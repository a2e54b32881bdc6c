#pragma once
// The user, as the rest of the program sees them: message boxes and questions, and the clock.
// The windows install an implementation that shows real dialogs; tests install one that answers
// from a script and records every box.

#include "guide/app_info.h"

#include <QDateTime>
#include <QString>
#include <chrono>
#include <functional>

enum class MessageIcon { None, Warning, Information, Question, Error };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };
// How a wait for another program ended.
enum class WaitEnd { Done, TimedOut, Stopped };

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
    // Waits while another program holds what this run needs, with text telling the user whom it waits
    // for: tries again now and then until tryAgain returns true (Done), the limit has passed
    // (TimedOut) or the user stops waiting (Stopped). This one waits without a word, for a run that
    // has nobody to tell.
    virtual WaitEnd WaitWhile(const QString& text, const std::function<bool()>& tryAgain,
                              std::chrono::milliseconds limit);
};

// How often a wait tries again.
constexpr std::chrono::milliseconds WaitInterval(20);
// Tries again every WaitInterval until tryAgain returns true or the limit has passed.
WaitEnd PollUntil(const std::function<bool()>& tryAgain, std::chrono::milliseconds limit);

UserServices& Services();
// The services stay with their owner; pass nullptr before they go.
void SetServices(UserServices* services);

// The button a box answers with when nobody is there to press one: OK, or its default button.
MessageAnswer DefaultAnswer(const MessageSpec& message);

MessageAnswer ShowMessage(const QString& text, MessageIcon icon, MessageButtons buttons = MessageButtons::Ok,
                          bool defaultNo = false, const QString& title = AppTitle);

// While messages are held, boxes are not shown: each is kept, in order, and a question takes its default
// answer. ShowHeldMessages shows them. The folder's lock holds them while a run has it, so that no other
// run waits while a person reads a box. Holds nest.
void HoldMessages();
void ShowHeldMessages();
// For a new run: no hold, nothing held.
void ForgetHeldMessages();

// What a box shown while a file is read says became of a programme, for the count of the boxes that
// were not shown.
enum class LoadOutcome { Other, Dropped, Shortened };

// A box shown while a file is read.
MessageAnswer ShowLoadMessage(LoadOutcome outcome, const QString& text, MessageIcon icon,
                              MessageButtons buttons = MessageButtons::Ok);

// While one exists, the boxes of one load are counted. A file of a million bad lines would otherwise
// show a million boxes, one after another: after the first 100, the user is asked once whether to see
// the rest. After No, no more are shown (a question takes its default answer), and Finish() shows one
// box that says how many were not shown and what they were about.
class MessageFlood
{
  public:
    explicit MessageFlood(const QString& path);
    ~MessageFlood();
    MessageFlood(const MessageFlood&) = delete;
    MessageFlood& operator=(const MessageFlood&) = delete;

    // The closing box, when any box was held back.
    void Finish();
    MessageAnswer Pass(const MessageSpec& message, LoadOutcome outcome);

  private:
    enum class Choice { NotAsked, ShowAll, HoldBack };

    QString m_path;
    MessageFlood* m_outer;
    Choice m_choice = Choice::NotAsked;
    int m_shown = 0;
    int m_held = 0;
    int m_dropped = 0;
    int m_shortened = 0;
    int m_questions = 0;
};
