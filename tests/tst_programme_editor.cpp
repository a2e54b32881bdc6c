// The programme editor: its checks in their order with their boxes and focus, storing a new or an
// edited programme, its keys and mouse, the new-channel dialog it may run, and the whole road of
// adding a programme from the guide and back.

#include "support/editor_driving.h"
#include "support/file_limit.h"
#include "support/scripted_services.h"
#include "support/window_driving.h"

#include "app/catch_all.h"
#include "app/start_up.h"
#include "app/window_wiring.h"
#include "guide/evening_time.h"
#include "guide/guide_text.h"
#include "guide/tables.h"
#include "guide_files/channel_file.h"
#include "guide_files/data_file.h"
#include "guide_files/data_saves.h"
#include "guide_files/programme_file.h"
#include "guide_output/frm_preview.h"
#include "guide_output/page_picture.h"
#include "programme_ui/frm_add_chnl.h"
#include "programme_ui/frm_prog_edit.h"
#include "programme_ui/frm_prog_list.h"
#include "programme_ui/programme_m.h"
#include "shell/application.h"
#include "shell/help.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

// Registering MessageSpec with the meta-type system lets QTest::addColumn and QFETCH carry it, and
// lists of it, through the data rows; without it the message columns would not compile.
Q_DECLARE_METATYPE(MessageSpec)
Q_DECLARE_METATYPE(ProgrammeRecord)

namespace {
// Dates are whole day numbers, so Nov23 + 1 is 24 November and Nov23 - 1 is 22 November, as the
// calendar checks in editShowsTheProgrammeAndStoresItBack and dayTypedIntoTheCalendarIsStored
// confirm.
constexpr qint32 Nov23 = 39409; // Friday 23 November 2007, "today" in these tests

// Builds the expected form of a plain warning: warning icon, an OK button only, no No default, and
// the application's title. The recorded messages are compared field by field, so a wrong icon or
// button set fails a row just as wrong text does.
MessageSpec Warning(const QString& text)
{
    return MessageSpec{text, MessageIcon::Warning, MessageButtons::Ok, false, "Duskplan"};
}

// Every question offers Yes and No; defaultNo makes No the default button. Only PastQuestion
// passes true, while the length and overlap questions keep Yes as the default.
MessageSpec Question(const QString& text, bool defaultNo)
{
    return MessageSpec{text, MessageIcon::Question, MessageButtons::YesNo, defaultNo, "Duskplan"};
}

// The question asked when a name has more characters than the programme's length allows; the name
// appears unchanged inside double quotes, so trimming or cleaning has to happen before this text
// is built.
MessageSpec TooLongQuestion(const QString& name)
{
    return Question(
        QStringLiteral("The programme name \"%1\" may be too long.\r\nWould you like to change it to be "
                       "something shorter?")
            .arg(name),
        false);
}

// others: how each overlapped programme is named, in table order.
MessageSpec OverlapQuestion(const QString& name, const QStringList& others)
{
    // Picks the singular or plural wording from the count and joins the entries with CRLF plus a
    // tab, so each overlapped programme sits on its own indented line; with two entries the text
    // reads "...overlaps other programmes on the same
    // evening:\r\n\t<first>\r\n\t<second>\r\n\r\nStore it anyway?".
    return Question(QStringLiteral("\"%1\" overlaps %2 on the same evening:\r\n\t%3\r\n\r\nStore it anyway?")
                        .arg(name,
                             others.size() == 1 ? QStringLiteral("another programme")
                                                : QStringLiteral("other programmes"),
                             others.join(QStringLiteral("\r\n\t"))),
                    false);
}

// The one question whose default is No, which is why rows answering it always script an explicit Y
// or N.
const MessageSpec PastQuestion =
    Question("You are setting the date of a programme in the past. Is this intentional?", true);

// A programme's channel refers to a position in this table, not to the number in the record's
// first field: the " anim " row stores channel 2, while that channel's first field is 14.
void TwoChannels()
{
    Channels << ChannelRecord{1, "BBC 1", "BBC1"} << ChannelRecord{14, "Anime Central", "ANIM"};
}

// Wraps FillEditor so that every line edit starts with its caret at 0; acceptChecksInOrder can
// then tell a box the End key reached (caret at its text length) from one left alone.
void Fill(const QString& name, const QString& start, const QString& end, qint32 date, const QString& channel)
{
    FillEditor(name, start, end, date, channel);
    // The caret at the start of every box, so that the End key shows where it was sent.
    frmProgEdit& editor = Editor();
    // Only the three line edits are reset, because cursorPosition is checked only on line edits;
    // the calendar and the channel box stay as FillEditor left them.
    for (QLineEdit* box : {editor.txtName, editor.txtStart, editor.txtEnd})
        box->setCursorPosition(0);
}

// Counts the control as focused when the focus is the control itself, a child of it (the
// calendar's grid of days, the channel box's line edit) or a widget whose focus proxy is the
// control. It asks the editor for its focus widget, so the answer does not depend on which window
// is active.
bool HasFocus(QWidget* control)
{
    QWidget* focus = Editor().focusWidget();
    return focus == control || control->isAncestorOf(focus) || (focus && focus->focusProxy() == control);
}

// Lets the editor's unloading happen, as it would once control is back in the event loop.
void SettleUnloads()
{
    // Objects released with deleteLater are destroyed only by an explicit DeferredDelete dispatch
    // or by a running event loop; this call runs them now, so frmProgEdit::Loaded() can turn null
    // before the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Then handles the other pending events, such as the programme list being shown again once the
    // editor has gone.
    QCoreApplication::processEvents();
}

// Gathers every loaded window that is a new-channel dialog; qobject_cast drops windows of any
// other class.
QList<frmAddChnl*> ChannelDialogs()
{
    QList<frmAddChnl*> dialogs;
    for (QWidget* window : LoadedWindows()) {
        if (auto* dialog = qobject_cast<frmAddChnl*>(window))
            dialogs << dialog;
    }
    return dialogs;
}

// Runs `action` while `user` answers the new-channel dialog, if one opens; a dialog the user leaves
// open is closed by the program, so a failed check cannot leave the test waiting. True when it opened.
bool WithChannelDialog(const std::function<void()>& action, const std::function<void(frmAddChnl&)>& user)
{
    // Set only from inside the timer slot, and returned as the helper's result.
    bool shown = false;
    QTimer timer;
    // A zero interval fires on every pass of whichever event loop is running, including one a
    // dialog opened by action runs; that is how user gets to act while action has not yet
    // returned.
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const QList<frmAddChnl*> dialogs = ChannelDialogs();
        // Waits until exactly one dialog exists and is on screen; an earlier pass may come before
        // it is shown, so the slot simply returns and tries again on the next pass.
        if (dialogs.size() != 1 || !dialogs.first()->isVisible())
            return;
        // Stops before calling user, whose clicks may spin the event loop again and would
        // otherwise re-enter this slot.
        timer.stop();
        // A QPointer because user's click may close and delete the dialog; the pointer turns null
        // then, and the close below is skipped.
        const QPointer<frmAddChnl> dialog = dialogs.first();
        shown = true;
        user(*dialog);
        // Closing a dialog the user left open ends its loop, so action returns and a failed check
        // cannot hang the test.
        if (dialog && dialog->isVisible())
            dialog->close();
    });
    // Starts before action. If action opens no dialog and runs no event loop, the timer never
    // fires, shown stays false, and the timer dies with this frame, so it cannot fire into a later
    // step.
    timer.start();
    action();
    return shown;
}
} // namespace

// Each slot builds its own GuideFixture and fills the global Channels and Programmes tables; the
// first programme is Programmes.at(1), and Programmes.mid(1) compared with a list of programmes
// shows that position 0 holds none.
class TestProgrammeEditor : public QObject
{
    Q_OBJECT

  private slots:
    // Each row is one new programme typed into the editor, with the scripted answers, the exact
    // list of messages expected, and either the record stored or where the focus lands after a
    // refusal. The length rows show the allowance: 8 characters fit 30 minutes, 12 fit 45 and 16
    // fit 60, that is 8 characters per half hour; one more character asks.
    void acceptChecksInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<qint32>("date");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("answers"); // Y and N, in order
        // Must equal the recorded messages exactly and in order, so an extra or missing message
        // fails the row.
        QTest::addColumn<QList<MessageSpec>>("messages");
        QTest::addColumn<QString>("focus");          // the control that has the focus after a refusal
        QTest::addColumn<bool>("endKey");            // and whether the End key was sent to it
        QTest::addColumn<ProgrammeRecord>("stored"); // an empty name when nothing is stored

        // A default record; its empty Name is what marks a row as storing nothing.
        const ProgrammeRecord none;
        const QList<MessageSpec> quiet;
        // Defaults to channel position 1 and today, with Important off; start and end are minutes
        // after midnight of the evening's date, so 21:00 is 1260 and 21:30 is 1290.
        auto stored = [](const QString& name, qint32 start, qint32 end, qint16 channel = 1,
                         qint32 date = Nov23) {
            return ProgrammeRecord{date, start, end, channel, name, false};
        };

        // A name of blanks only counts as empty, so the name is trimmed before this check.
        QTest::newRow("empty name") << "   "
                                    << "21:00"
                                    << "21:30" << Nov23 << "BBC 1"
                                    << "" << QList<MessageSpec>{Warning("Oops! No programme name.")}
                                    << "txtName" << false << none;
        // Refused with the accepted forms spelled out; focus returns to the start box with the End
        // key sent.
        QTest::newRow("start unreadable")
            << "News"
            << "x9"
            << "21:30" << Nov23 << "BBC 1"
            << ""
            << QList<MessageSpec>{Warning(
                   "The start time is incorrectly specified. \r\nIt should be "
                   "<hour><sep><minute>, such as 9.30 or 21h30 for half past nine (pm).")}
            << "txtStart" << true << none;
        // Unlike the other warnings this message has no icon, so its spec is written out in full
        // rather than built by Warning.
        QTest::newRow("end not given")
            << "News"
            << "21:00"
            << "  " << Nov23 << "BBC 1"
            << ""
            << QList<MessageSpec>{MessageSpec{"The end time has not been given.", MessageIcon::None,
                                              MessageButtons::Ok, false, "Duskplan"}}
            << "txtEnd" << true << none;
        // 8 characters in 30 minutes is exactly the allowance, so nothing is asked and 21:00 to
        // 21:30 is stored as 1260 to 1290.
        QTest::newRow("8 characters in half an hour")
            << "Eight888"
            << "21:00"
            << "21:30" << Nov23 << "BBC 1"
            << "" << quiet << "" << false << stored("Eight888", 1260, 1290);
        // Yes means the user wants to change the name, so nothing is stored and the name box gets
        // the focus with its caret at the end.
        QTest::newRow("9 characters in half an hour, Yes")
            << "Nine99999"
            << "21:00"
            << "21:30" << Nov23 << "BBC 1"
            << "Y" << QList<MessageSpec>{TooLongQuestion("Nine99999")} << "txtName" << true << none;
        // No keeps the long name and stores it, with no further message.
        QTest::newRow("9 characters in half an hour, No")
            << "Nine99999"
            << "21:00"
            << "21:30" << Nov23 << "BBC 1"
            << "N" << QList<MessageSpec>{TooLongQuestion("Nine99999")} << "" << false
            << stored("Nine99999", 1260, 1290);
        // 60 minutes allows 16 characters: stored without a question.
        QTest::newRow("16 characters in an hour")
            << "Sixteen 16 chars"
            << "21:00"
            << "22:00" << Nov23 << "BBC 1"
            << "" << quiet << "" << false << stored("Sixteen 16 chars", 1260, 1320);
        // One character over the 60-minute allowance asks, and Yes sends the user back to the
        // name.
        QTest::newRow("17 characters in an hour")
            << "Seventeen 17 char"
            << "21:00"
            << "22:00" << Nov23 << "BBC 1"
            << "Y" << QList<MessageSpec>{TooLongQuestion("Seventeen 17 char")} << "txtName" << true << none;
        // 45 minutes allows 12 characters.
        QTest::newRow("12 characters in 45 minutes")
            << "Twelve 12 ch"
            << "21:00"
            << "21:45" << Nov23 << "BBC 1"
            << "" << quiet << "" << false << stored("Twelve 12 ch", 1260, 1305);
        // 13 characters in 45 minutes asks.
        QTest::newRow("13 characters in 45 minutes")
            << "Thirteen 13 c"
            << "21:00"
            << "21:45" << Nov23 << "BBC 1"
            << "Y" << QList<MessageSpec>{TooLongQuestion("Thirteen 13 c")} << "txtName" << true << none;
        // The surrounding blanks are cut before the name is measured and before it is stored: 12
        // typed characters count as 8 and are stored as "Eight888".
        QTest::newRow("name counted without its blanks")
            << "  Eight888  "
            << "21:00"
            << "21:30" << Nov23 << "BBC 1"
            << "" << quiet << "" << false << stored("Eight888", 1260, 1290);
        // The past-date question is not asked for today.
        QTest::newRow("today asks nothing") << "News"
                                            << "21:00"
                                            << "21:30" << Nov23 << "BBC 1"
                                            << "" << quiet << "" << false << stored("News", 1260, 1290);
        // No to the past-date question refuses and puts the focus on the calendar, with no End key
        // since it is not a line edit.
        QTest::newRow("yesterday, No")
            << "News"
            << "21:00"
            << "21:30" << Nov23 - 1 << "BBC 1"
            << "N" << QList<MessageSpec>{PastQuestion} << "calWhen" << false << none;
        // Yes stores the programme on the past date given.
        QTest::newRow("yesterday, Yes") << "News"
                                        << "21:00"
                                        << "21:30" << Nov23 - 1 << "BBC 1"
                                        << "Y" << QList<MessageSpec>{PastQuestion} << "" << false
                                        << stored("News", 1260, 1290, 1, Nov23 - 1);
        // The channel text is matched against the channel IDs with case and surrounding blanks
        // ignored, so " anim " selects channel position 2.
        QTest::newRow("channel ID in lower case")
            << "News"
            << "21:00"
            << "21:30" << Nov23 << " anim "
            << "" << quiet << "" << false << stored("News", 1260, 1290, 2);
        // 18:30 is before 7pm, so the start is stored as 1140 (19:00) with only a warning; the end
        // of acceptChecksInOrder checks that the start box still shows "18:30".
        QTest::newRow("clipped start")
            << "News"
            << "18:30"
            << "21:00" << Nov23 << "BBC 1"
            << ""
            << QList<MessageSpec>{Warning(
                   "This programme starts too early, the grid only shows programming after "
                   "7pm. Therefore this programme will be clipped to begin at 7pm. This "
                   "does not affect the final printout.")}
            << "" << false << stored("News", 1140, 1260);

        // What the next start-up would drop is refused rather than stored.
        QTest::newRow("end before start")
            << "News"
            << "22:00"
            << "21:00" << Nov23 << "BBC 1"
            << ""
            << QList<MessageSpec>{Warning("The programme \"News\" ends at 21:00, before it starts at 22:00; "
                                          "so it cannot be added to the guide.")}
            << "txtEnd" << true << none;
        // A start of 1:00 is read as past midnight, 25:00 or 1500, so an end of 23:00 (1380) comes
        // before it; the message shows both times as clock text.
        QTest::newRow("end before start past midnight")
            << "News"
            << "1:00"
            << "23:00" << Nov23 << "BBC 1"
            << ""
            << QList<MessageSpec>{Warning("The programme \"News\" ends at 23:00, before it starts at 01:00; "
                                          "so it cannot be added to the guide.")}
            << "txtEnd" << true << none;
        // A zero length is refused as too short, with the focus on the end box.
        QTest::newRow("end equal to start")
            << "News"
            << "22:00"
            << "22:00" << Nov23 << "BBC 1"
            << ""
            << QList<MessageSpec>{Warning(
                   "The programme \"News\" is only 0 minutes long, and is therefore too "
                   "short to display properly. It cannot be added to the guide.")}
            << "txtEnd" << true << none;
        // Ten minutes is refused as too short; the next row accepts fifteen.
        QTest::newRow("ten minutes")
            << "News"
            << "21:00"
            << "21:10" << Nov23 << "BBC 1"
            << ""
            << QList<MessageSpec>{Warning(
                   "The programme \"News\" is only 10 minutes long, and is therefore too "
                   "short to display properly. It cannot be added to the guide.")}
            << "txtEnd" << true << none;
        // Fifteen minutes is accepted: stored as 1260 to 1275.
        QTest::newRow("fifteen minutes") << "News"
                                         << "21:00"
                                         << "21:15" << Nov23 << "BBC 1"
                                         << "" << quiet << "" << false << stored("News", 1260, 1275);
        // 4:30 is read as past midnight, 1710, which lies beyond the 4am limit of 1680, so the
        // start is refused and the start box gets the focus.
        QTest::newRow("starts after 4am")
            << "News"
            << "4:30"
            << "4:45" << Nov23 << "BBC 1"
            << ""
            << QList<MessageSpec>{Warning("The programme \"News\" is on too late (the guide can only show "
                                          "programmes until 4am); so it cannot be added to the guide.")}
            << "txtStart" << true << none;
        // The start is what is wrong, whatever the end.
        QTest::newRow("starts after 4am, ends before it")
            << "News"
            << "4:45"
            << "4:30" << Nov23 << "BBC 1"
            << ""
            << QList<MessageSpec>{Warning("The programme \"News\" is on too late (the guide can only show "
                                          "programmes until 4am); so it cannot be added to the guide.")}
            << "txtStart" << true << none;
        // 3:50 to 4:30 is 1670 to 1710; clipped to 4am (1680) it lasts 10 minutes and is refused
        // as too short, so the length check runs on the clipped times.
        QTest::newRow("ten minutes once clipped to 4am")
            << "News"
            << "3:50"
            << "4:30" << Nov23 << "BBC 1"
            << ""
            << QList<MessageSpec>{Warning(
                   "The programme \"News\" is only 10 minutes long, and is therefore too "
                   "short to display properly. It cannot be added to the guide.")}
            << "txtEnd" << true << none;

        // Names the programme file cannot carry.
        QTest::newRow("double quote")
            << "Doctor \"Who\""
            << "21:00"
            << "23:00" << Nov23 << "BBC 1"
            << ""
            << QList<MessageSpec>{Warning("The programme name cannot contain a double quote (\"), since the "
                                          "programme file has no way to write it.")}
            << "txtName" << true << none;
        // The message names the character by its code point.
        QTest::newRow("tab") << "News\tat ten"
                             << "21:00"
                             << "23:00" << Nov23 << "BBC 1"
                             << ""
                             << QList<MessageSpec>{Warning(
                                    "The programme name cannot contain a tab (U+0009), since "
                                    "the programme file has no way to write it.")}
                             << "txtName" << true << none;
        // A C1 control character is refused as well, with its code point in the message.
        QTest::newRow("a control character of the upper half")
            << QString::fromUtf8("News\u0085") << "21:00"
            << "23:00" << Nov23 << "BBC 1"
            << ""
            << QList<MessageSpec>{Warning("The programme name cannot contain a control character (U+0085), "
                                          "since the programme file has no way to write it.")}
            << "txtName" << true << none;
        // Any other character is stored: the file becomes UTF-8 when its code page lacks one.
        QTest::newRow("Polish") << QString::fromUtf8("Łódź") << "21:00"
                                << "23:00" << Nov23 << "BBC 1"
                                << "" << quiet << "" << false
                                << stored(QString::fromUtf8("Łódź"), 1260, 1380);
        // Accepted, like every row here whose name has no quote, tab or control character.
        QTest::newRow("Greek") << QString::fromUtf8("Ωμέγα") << "21:00"
                               << "23:00" << Nov23 << "BBC 1"
                               << "" << quiet << "" << false
                               << stored(QString::fromUtf8("Ωμέγα"), 1260, 1380);
        // Characters as the user sees them: eight emoji fit half an hour, nine ask.
        QTest::newRow("eight emoji in half an hour")
            << QStringLiteral(
                   "\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC")
            << "21:00"
            << "21:30" << Nov23 << "BBC 1"
            << "" << quiet << "" << false
            << stored(QStringLiteral("\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC"
                                     "\U0001F3AC"),
                      1260, 1290);
        // Each emoji is two UTF-16 units, so eight of them are 16 units, yet they fit half an hour
        // in the previous row; length is counted in characters as seen, and nine ask.
        QTest::newRow("nine emoji in half an hour, Yes")
            << QStringLiteral(
                   "\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC"
                   "\U0001F3AC")
            << "21:00"
            << "21:30" << Nov23 << "BBC 1"
            << "Y"
            << QList<MessageSpec>{TooLongQuestion(
                   QStringLiteral("\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC"
                                  "\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC"))}
            << "txtName" << true << none;
        // Accented letters the code page can hold are stored like any other name.
        QTest::newRow("code page's own accents")
            << QString::fromUtf8("Amélie") << "21:00"
            << "23:00" << Nov23 << "BBC 1"
            << "" << quiet << "" << false << stored(QString::fromUtf8("Amélie"), 1260, 1380);
    }

    // Fetches one row, types it into a new-programme editor, scripts the answers and checks either
    // the stored record and file or the refusal's focus and caret.
    void acceptChecksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(qint32, date);
        QFETCH(QString, channel);
        QFETCH(QString, answers);
        QFETCH(QList<MessageSpec>, messages);
        QFETCH(QString, focus);
        QFETCH(bool, endKey);
        QFETCH(ProgrammeRecord, stored);
        GuideFixture f;
        TwoChannels();
        NewProgramme();
        Fill(name, start, end, date, channel);
        // Each Y or N becomes one scripted answer, taken in order by the questions the editor
        // asks.
        for (const QChar answer : answers)
            f.services.answers << (answer == QLatin1Char('Y') ? MessageAnswer::Yes : MessageAnswer::No);

        // AcceptProgramme returns true exactly when the row expects a record to be stored.
        QCOMPARE(AcceptProgramme(), !stored.Name.isEmpty());
        QCOMPARE(f.services.messages, messages);
        // No question may go beyond the scripted answers in these rows.
        QCOMPARE(f.services.unscriptedQuestions, 0);
        // Refusal branch: the table stays empty, the programme file is never written, and the
        // focus and caret show where the user is sent back.
        if (stored.Name.isEmpty()) {
            QCOMPARE(ProgrammeCount(), qint16(0));
            QVERIFY(!QFile::exists(f.Path("progs.txt")));
            QWidget* control = Editor().findChild<QWidget*>(focus);
            QVERIFY(control);
            QVERIFY2(HasFocus(control), qPrintable(focus));
            if (auto* box = qobject_cast<QLineEdit*>(control))
                QCOMPARE(box->cursorPosition(), endKey ? box->text().size() : 0);
            return;
        }
        // Stored branch: slot 1 holds the record, LastEditedDate follows its date, and the file
        // holds its line.
        QCOMPARE(ProgrammeCount(), qint16(1));
        QCOMPARE(Programmes.at(1), stored);
        QCOMPARE(LastEditedDate, stored.Date);
        const QByteArray bytes = f.ReadFile("progs.txt");
        // The file is decoded with the encoding detected from its bytes, since names outside the
        // code page make it UTF-8; the line must appear complete with its CRLF.
        QVERIFY(DecodeText(bytes, DetectEncoding(bytes)).contains(ProgrammeLine(stored) + "\r\n"));
        // The boxes keep what was typed, a clipped time included.
        QCOMPARE(Editor().txtStart->text(), start);
    }

    // A new programme opens with the "-1" Tag, empty boxes, the calendar on today, the channel
    // names in table order with none selected, and the focus on the name.
    void newProgrammeOpensEmptyOnToday()
    {
        GuideFixture f;
        TwoChannels();
        NewProgramme();
        frmProgEdit& editor = Editor();
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.windowTitle(), QString("Add new programme"));
        QCOMPARE(editor.btnAccept->text(), QString("&Add"));
        QCOMPARE(editor.Tag, QString("-1"));
        QVERIFY(editor.txtName->text().isEmpty() && editor.txtStart->text().isEmpty());
        QCOMPARE(editor.calWhen->selectedDate(), QDate(2007, 11, 23));
        QCOMPARE(editor.selChannel->count(), 2);
        QCOMPARE(editor.selChannel->itemText(1), QString("Anime Central"));
        QCOMPARE(editor.selChannel->currentIndex(), -1);
        QVERIFY(editor.selChannel->currentText().isEmpty());
        QVERIFY(!editor.chkImportant->isChecked());
        QVERIFY(HasFocus(editor.txtName));
    }

    // A name that an older import stored with control characters in it (C1 ones from a listing's
    // "&#x85;") opens with blanks in their place, and Update stores it so.
    void editCleansControlCharactersOfAStoredName()
    {
        GuideFixture f;
        TwoChannels();
        // Two C1 control characters, one inside the name and one at its end.
        Programmes << ProgrammeRecord{Nov23 + 1, 1290, 1350, 1, QStringLiteral("Ali\u0085en\u009d"), false};
        EditProgramme(1);
        frmProgEdit& editor = Editor();
        // The inner one shows as a blank and the last one leaves nothing behind.
        QCOMPARE(editor.txtName->text(), QString("Ali en"));
        QTest::mouseClick(editor.btnAccept, Qt::LeftButton);
        SettleUnloads();
        // The update shows no message at all and stores the cleaned name.
        QCOMPARE(f.services.Texts(), QStringList{});
        QCOMPARE(Programmes.at(1).Name, QString("Ali en"));
    }

    // Six other programmes on a later day push the edited one to slot 7, so the title and Tag
    // carry 7; accepting it unchanged stores the same record and reopens the list on that
    // programme's day node.
    void editShowsTheProgrammeAndStoresItBack()
    {
        GuideFixture f;
        TwoChannels();
        for (int slot = 1; slot <= 6; ++slot)
            Programmes << ProgrammeRecord{Nov23 + 2, 1200, 1260, 1, QStringLiteral("Other %1").arg(slot),
                                          false};
        // Start 1290 and end 1530 are 21:30 and 01:30, the end past midnight on the evening of
        // Nov23 + 1.
        const ProgrammeRecord seventh{Nov23 + 1, 1290, 1530, 2, "Planetes", true};
        Programmes << seventh;
        EditProgramme(7);
        frmProgEdit& editor = Editor();
        QCOMPARE(editor.windowTitle(), QString("Edit programme 7"));
        QCOMPARE(editor.btnAccept->text(), QString("&Update"));
        QCOMPARE(editor.Tag, QString("7"));
        QCOMPARE(editor.txtName->text(), QString("Planetes"));
        QCOMPARE(editor.txtStart->text(), QString("21:30"));
        QCOMPARE(editor.txtEnd->text(), QString("01:30"));
        QCOMPARE(editor.calWhen->selectedDate(), QDate(2007, 11, 24));
        QCOMPARE(editor.selChannel->currentText(), QString("Anime Central"));
        QVERIFY(editor.chkImportant->isChecked());
        // The caret sits after the last of the name's eight characters.
        QCOMPARE(editor.txtName->cursorPosition(), 8);

        QTest::mouseClick(editor.btnAccept, Qt::LeftButton);
        SettleUnloads();
        QVERIFY(f.services.messages.isEmpty());
        QVERIFY(!frmProgEdit::Loaded());
        QCOMPARE(ProgrammeCount(), qint16(7));
        QCOMPARE(Programmes.at(7), seventh);
        QVERIFY(frmProgList::Loaded()->isVisible());
        // Day nodes are keyed by the date as year, month and day digits.
        QCOMPARE(frmProgList::NodeKey(frmProgList::Loaded()->plist->currentItem()), QString("day_20071124"));
    }

    // Each minute must show as this text and read back, as an end time, to the same minute.
    void timesShownReadBackToTheSameMinute_data()
    {
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("shown");
        QTest::newRow("21:30") << 1290 << "21:30";
        QTest::newRow("01:30") << 1530 << "01:30";
        // Midnight, 1440, shows as 00:00, and 00:00 read as an end gives 1440 again rather than 0.
        QTest::newRow("midnight") << 1440 << "00:00";
        QTest::newRow("04:30") << 1710 << "04:30";
        QTest::newRow("7pm") << 1140 << "19:00";
    }

    // Converts in both directions and checks that the reading raises no message.
    void timesShownReadBackToTheSameMinute()
    {
        QFETCH(int, minute);
        QFETCH(QString, shown);
        GuideFixture f;
        QCOMPARE(EveningClockText(minute), shown);
        QCOMPARE(ParseEveningTime(shown, "end"), qint16(minute));
        QVERIFY(f.services.messages.isEmpty());
    }

    // Channel 0 gives an empty channel box; accepting opens the new-channel dialog with both of
    // its boxes empty, and when the helper closes it the editor refuses and the record keeps
    // channel 0.
    void placeholderChannelGivesAnEmptyBoxAndTheDialog()
    {
        GuideFixture f;
        TwoChannels();
        Programmes << ProgrammeRecord{Nov23, 1260, 1320, 0, "Lost", false};
        EditProgramme(1);
        QVERIFY(Editor().selChannel->currentText().isEmpty());
        QString dialogName = "unset";
        QString dialogID = "unset";
        // QVERIFY works here because the lambda returns void; a failure returns from the lambda,
        // and the assertion is then recorded for the test.
        const bool shown = WithChannelDialog([] { QVERIFY(!AcceptProgramme()); },
                                             [&](frmAddChnl& dialog) {
                                                 dialogName = dialog.txtName->text();
                                                 dialogID = dialog.txtID->text();
                                             });
        QVERIFY(shown);
        QVERIFY(dialogName.isEmpty() && dialogID.isEmpty());
        QCOMPARE(Programmes.at(1).Channel, qint16(0));
    }

    // Walks the new-channel dialog from the editor: an unknown channel text opens it, adding the
    // channel sends the user back to the channel box, and the next accept finds the channel by the
    // same text.
    void newChannelLoop()
    {
        GuideFixture f;
        // Starts from the default channel file, and the count is kept so the added channel's
        // position can be checked as channels + 1.
        f.WriteFile("channels.txt", DefaultChannelText());
        LoadChannels();
        const qint16 channels = ChannelCount();
        NewProgramme();
        Fill("Skins", "22:00", "23:00", Nov23, "E4");

        // The dialog adds the channel; the editor stays open on the channel box, nothing stored.
        bool shown =
            WithChannelDialog([] { QTest::mouseClick(Editor().btnAccept, Qt::LeftButton); },
                              [](frmAddChnl& dialog) { QTest::mouseClick(dialog.btnAdd, Qt::LeftButton); });
        QVERIFY(shown);
        SettleUnloads();
        QVERIFY(frmProgEdit::Loaded() && Editor().isVisible());
        QVERIFY(HasFocus(Editor().selChannel));
        QCOMPARE(ProgrammeCount(), qint16(0));
        QCOMPARE(ChannelCount(), qint16(channels + 1));
        QCOMPARE(Channels.last().ID, QString("E4XX"));
        QVERIFY(f.ReadFile("channels.txt").contains("\"E4XX\", \"E4\""));

        // Accepting again finds the channel by the same text and stores the programme.
        shown = WithChannelDialog([] { QTest::mouseClick(Editor().btnAccept, Qt::LeftButton); },
                                  [](frmAddChnl&) {});
        QVERIFY(!shown);
        SettleUnloads();
        QVERIFY(!frmProgEdit::Loaded());
        QCOMPARE(ProgrammeCount(), qint16(1));
        QCOMPARE(Programmes.at(1).Channel, qint16(channels + 1));

        // A channel added under another name and ID than the text typed: the dialog comes again.
        NewProgramme();
        Fill("Hollyoaks", "19:00", "20:00", Nov23, "Channel 4");
        // The user adds the channel under a name and ID that differ from the typed text, so the
        // text still matches no channel and the next accept opens the dialog again.
        shown = WithChannelDialog([] { QTest::mouseClick(Editor().btnAccept, Qt::LeftButton); },
                                  [](frmAddChnl& dialog) {
                                      dialog.txtName->setText("C4");
                                      dialog.txtID->setText("CH4X");
                                      QTest::mouseClick(dialog.btnAdd, Qt::LeftButton);
                                  });
        QVERIFY(shown);
        // Closing the dialog without adding leaves the programme unstored, so the count is still
        // 1.
        shown = WithChannelDialog([] { QTest::mouseClick(Editor().btnAccept, Qt::LeftButton); },
                                  [](frmAddChnl& dialog) { dialog.close(); });
        QVERIFY(shown);
        QCOMPARE(ProgrammeCount(), qint16(1));
    }

    // Both buttons are tried, since only the left one makes a click on release.
    void altPressStoresANewProgramme_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
    }

    // Pressing the accept button with Alt turns the edit into an addition at once: the Tag becomes
    // "-1" while the title still shows the old slot, and the store that follows adds a second
    // programme, leaving slot 1 as it was.
    void altPressStoresANewProgramme()
    {
        QFETCH(Qt::MouseButton, button);
        GuideFixture f;
        TwoChannels();
        const ProgrammeRecord first{Nov23, 1290, 1530, 2, "Planetes", false};
        Programmes << first;
        EditProgramme(1);
        Editor().txtName->setText("Planetes again");
        QTest::mousePress(Editor().btnAccept, button, Qt::AltModifier);
        QCOMPARE(Editor().Tag, QString("-1"));
        QCOMPARE(Editor().windowTitle(), QString("Edit programme 1"));
        // The release completes the click that stores the programme.
        if (button == Qt::LeftButton) {
            QTest::mouseRelease(Editor().btnAccept, button, Qt::AltModifier); // the click
        } else {
            // The keyboard never brings the slot back.
            QTest::keyClick(Editor().btnAccept, Qt::Key_Space);
        }
        SettleUnloads();
        QVERIFY(!frmProgEdit::Loaded());

        QCOMPARE(ProgrammeCount(), qint16(2));
        QCOMPARE(Programmes.at(1), first);
        QCOMPARE(Programmes.at(2).Name, QString("Planetes again"));
        QCOMPARE(ProgrammeKeys(frmProgList::Loaded()->plist), (QStringList{"prog_1", "prog_2"}));
    }

    // Return in the name box and Space on the accept button both update slot 1, so after two edits
    // there is still one programme, with the later name.
    void keyboardNeverChangesTheSlot()
    {
        GuideFixture f;
        TwoChannels();
        Programmes << ProgrammeRecord{Nov23, 1290, 1530, 2, "Planetes", false};
        EditProgramme(1);
        Editor().txtName->setText("Planetes 2");
        QTest::keyClick(Editor().txtName, Qt::Key_Return);
        SettleUnloads();
        EditProgramme(1);
        Editor().txtName->setText("Planetes 3");
        QTest::keyClick(Editor().btnAccept, Qt::Key_Space);
        SettleUnloads();
        QCOMPARE(ProgrammeCount(), qint16(1));
        QCOMPARE(Programmes.at(1).Name, QString("Planetes 3"));
    }

    // Shift+Enter and Ctrl+Enter are the keys for what the Alt-press does, wherever plain Enter would
    // click the accept button.
    void storeAsNewKeys_data()
    {
        // Each row names the control that gets the key and the modifiers held; the keypad row also
        // sets the keypad modifier, which sends Enter instead of Return.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Shift+Enter in the name") << "txtName" << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Enter in the end") << "txtEnd" << int(Qt::ControlModifier);
        QTest::newRow("Shift+Enter in the channel box") << "selChannel" << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Enter in the calendar") << "calWhen" << int(Qt::ControlModifier);
        QTest::newRow("Shift+Enter on the check box") << "chkImportant" << int(Qt::ShiftModifier);
        QTest::newRow("Shift+Enter on the accept button") << "btnAccept" << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Enter on the keypad")
            << "txtStart" << int(Qt::ControlModifier | Qt::KeypadModifier);
    }

    // The store-as-new keys add a copy rather than update: the copy overlaps slot 1, the overlap
    // question goes unanswered, its default Yes stores it, and slot 1 stays as it was.
    void storeAsNewKeys()
    {
        QFETCH(QString, control);
        QFETCH(int, modifiers);
        GuideFixture f;
        TwoChannels();
        const ProgrammeRecord first{Nov23, 1290, 1530, 2, "Planetes", false};
        Programmes << first;
        EditProgramme(1);
        Editor().txtName->setText("Planetes again");
        QWidget* target = Editor().findChild<QWidget*>(control);
        QVERIFY(target);
        // The key goes to the channel box's line edit, which holds the focus while the user types.
        if (auto* combo = qobject_cast<QComboBox*>(target))
            target = combo->lineEdit();
        target->setFocus();
        // The calendar passes its focus to an inner widget, and that widget is where the key must
        // be sent.
        if (qobject_cast<QCalendarWidget*>(target))
            target = Editor().focusWidget();
        const auto held = Qt::KeyboardModifiers(modifiers);
        // The keypad modifier chooses Enter, otherwise Return.
        QTest::keyClick(target, held & Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return, held);
        SettleUnloads();

        QVERIFY(!frmProgEdit::Loaded());
        // Stored as new, the entries overlap the programme they were read from; Yes is the default.
        QCOMPARE(f.services.messages,
                 (QList<MessageSpec>{
                     OverlapQuestion("Planetes again", {"\"Planetes\" on Anime Central, 21:30-01:30"})}));
        QCOMPARE(ProgrammeCount(), qint16(2));
        QCOMPARE(Programmes.at(1), first);
        QCOMPARE(Programmes.at(2), (ProgrammeRecord{Nov23, 1290, 1530, 2, "Planetes again", false}));
        QCOMPARE(ProgrammeKeys(frmProgList::Loaded()->plist), (QStringList{"prog_1", "prog_2"}));
    }

    // The key holds for one press: a check that sends the user back leaves the editor on its slot, so
    // the next plain Enter updates the programme as the button says.
    void storeAsNewKeyHoldsForOnePress()
    {
        GuideFixture f;
        TwoChannels();
        Programmes << ProgrammeRecord{Nov23, 1290, 1530, 2, "Planetes", false};
        EditProgramme(1);
        // 21:00 comes before the 21:30 start, so this accept is refused.
        Editor().txtEnd->setText("21:00");
        QTest::keyClick(Editor().txtName, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(f.services.messages.size(), 1);
        QVERIFY(frmProgEdit::Loaded() && Editor().isVisible());
        QCOMPARE(Editor().Tag, QString("1"));
        QCOMPARE(ProgrammeCount(), qint16(1));

        Editor().txtEnd->setText("23:00");
        Editor().txtName->setText("Planetes 2");
        QTest::keyClick(Editor().txtName, Qt::Key_Return);
        SettleUnloads();
        QCOMPARE(f.services.messages.size(), 1);
        QVERIFY(!frmProgEdit::Loaded());
        QCOMPARE(ProgrammeCount(), qint16(1));
        QCOMPARE(Programmes.at(1).Name, QString("Planetes 2"));
        // 23:00 is stored as 1380.
        QCOMPARE(Programmes.at(1).End, 1380);
    }

    // The accept button's tooltip names the store-as-new keys.
    void acceptButtonNamesItsKeys()
    {
        GuideFixture f;
        TwoChannels();
        NewProgramme();
        QVERIFY(Editor().btnAccept->toolTip().contains("Shift+Enter or Ctrl+Enter"));
    }

    // A programme whose line named a channel that is not in the channel table keeps that ID; the editor
    // shows it, so that accepting offers the new-channel dialog filled from it, and once the channel is
    // added the programme is stored on it.
    void keptChannelIDOffersItsChannel_data()
    {
        // The ID kept on the record, and the ID the dialog should offer for it, which is in upper
        // case.
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("id");
        QTest::newRow("as written") << "BBC2"
                                    << "BBC2";
        QTest::newRow("lower case") << "bbc2"
                                    << "BBC2";
    }

    // The kept text appears in the channel box without an index; Return opens the dialog filled
    // with it, and once the channel is added under another name the next Return finds it by ID,
    // stores position 3 and drops the kept ID from the record.
    void keptChannelIDOffersItsChannel()
    {
        QFETCH(QString, kept);
        QFETCH(QString, id);
        GuideFixture f;
        TwoChannels();
        Programmes << ProgrammeRecord{Nov23, 1260, 1320, 0, "Lost", false, kept};
        EditProgramme(1);
        QCOMPARE(Editor().selChannel->currentText(), kept);
        QCOMPARE(Editor().selChannel->currentIndex(), -1);

        QString dialogName;
        QString dialogID;
        bool shown = WithChannelDialog([] { QTest::keyClick(Editor().txtName, Qt::Key_Return); },
                                       [&](frmAddChnl& dialog) {
                                           dialogName = dialog.txtName->text();
                                           dialogID = dialog.txtID->text();
                                           dialog.txtName->setText("BBC Two");
                                           QTest::mouseClick(dialog.btnAdd, Qt::LeftButton);
                                       });
        QVERIFY(shown);
        QCOMPARE(dialogName, kept);
        QCOMPARE(dialogID, id);
        SettleUnloads();
        // The two channels of TwoChannels plus the one just added.
        QCOMPARE(ChannelCount(), qint16(3));
        QVERIFY(HasFocus(Editor().selChannel));
        // Adding the channel alone changes nothing in the programme table.
        QCOMPARE(Programmes.at(1).Channel, qint16(0));

        shown =
            WithChannelDialog([] { QTest::keyClick(Editor().txtName, Qt::Key_Return); }, [](frmAddChnl&) {});
        QVERIFY(!shown);
        SettleUnloads();
        QVERIFY(!frmProgEdit::Loaded());
        // The record now equals one with no kept ID, and the file names the channel by its ID.
        QCOMPARE(Programmes.at(1), (ProgrammeRecord{Nov23, 1260, 1320, 3, "Lost", false}));
        QVERIFY(f.ReadFile("progs.txt").contains("  programme BBC2, 21h00-22h00, \"Lost\"\r\n"));
    }

    // A Tag beyond the table is warned about and stored as a new programme, which then overlaps
    // the programme it was read from; that question goes unanswered and takes Yes.
    void tagOutOfRangeAddsANewProgramme()
    {
        GuideFixture f;
        TwoChannels();
        Programmes << ProgrammeRecord{Nov23, 1290, 1530, 2, "Planetes", false};
        EditProgramme(1);
        Editor().Tag = "99";
        QVERIFY(AcceptProgramme());
        // Added as new, the entries overlap the programme they were read from.
        QCOMPARE(f.services.messages,
                 (QList<MessageSpec>{
                     Warning("The stored reference for the programme you are editing is out of "
                             "range. This programme will be added as a NEW programme."),
                     OverlapQuestion("Planetes", {"\"Planetes\" on Anime Central, 21:30-01:30"})}));
        QCOMPARE(ProgrammeCount(), qint16(2));
    }

    // The table holds slot 1 on the second channel at 1410 to 1470, slot 2 on the first at 1320 to
    // 1350, and two more on the evenings after and before.
    void overlapIsAskedBeforeStoring_data()
    {
        QTest::addColumn<int>("slot"); // the programme edited; 0 for a new one
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<qint32>("date");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QList<MessageSpec>>("messages");
        QTest::addColumn<bool>("stored");

        const QList<MessageSpec> quiet;
        const MessageSpec alienOverPlanetes =
            OverlapQuestion("Alien", {"\"Planetes\" on Anime Central, 23:30-00:30"});
        // 23:15 to 01:00 is 1395 to 1500 and covers slot 1's 1410 to 1470; the programme at the
        // same minutes on the next evening does not count.
        QTest::newRow("overlaps one, Yes")
            << 0 << "Alien"
            << "23:15"
            << "01:00" << Nov23 << "Y" << QList<MessageSpec>{alienOverPlanetes} << true;
        QTest::newRow("overlaps one, No")
            << 0 << "Alien"
            << "23:15"
            << "01:00" << Nov23 << "N" << QList<MessageSpec>{alienOverPlanetes} << false;
        // Unanswered, the question takes Yes.
        QTest::newRow("overlaps one, Yes is the default")
            << 0 << "Alien"
            << "23:15"
            << "01:00" << Nov23 << "" << QList<MessageSpec>{alienOverPlanetes} << true;
        // 22:15 to 23:45 is 1335 to 1425, crossing both slot 2 and slot 1; they are listed in
        // table order, slot 1 first.
        QTest::newRow("overlaps two, in table order")
            << 0 << "Late"
            << "22:15"
            << "23:45" << Nov23 << "Y"
            << QList<MessageSpec>{OverlapQuestion(
                   "Late", {"\"Planetes\" on Anime Central, 23:30-00:30", "\"News\" on BBC 1, 22:00-22:30"})}
            << true;
        // 22:30 to 23:30 is 1350 to 1410: it starts as slot 2 ends and ends as slot 1 starts, and
        // times that only touch are not overlaps.
        QTest::newRow("ends as the other starts") << 0 << "Quiz"
                                                  << "22:30"
                                                  << "23:30" << Nov23 << "" << quiet << true;
        // Two days later nothing is on, so nothing is asked.
        QTest::newRow("another evening") << 0 << "Alien"
                                         << "23:15"
                                         << "01:00" << Nov23 + 2 << "" << quiet << true;
        // The programme being edited does not overlap its own old times.
        QTest::newRow("edited in its own place") << 1 << "Planetes"
                                                 << "23:00"
                                                 << "00:45" << Nov23 << "" << quiet << true;
        // Slot 2 moved to 22:00 to 23:45 overlaps slot 1, and No refuses it.
        QTest::newRow("edited into another's time")
            << 2 << "News"
            << "22:00"
            << "23:45" << Nov23 << "N"
            << QList<MessageSpec>{OverlapQuestion("News", {"\"Planetes\" on Anime Central, 23:30-00:30"})}
            << false;
        // Asked after the design's own questions.
        QTest::newRow("after the past date's question")
            << 0 << "Alien"
            << "23:15"
            << "01:00" << Nov23 - 1 << "YN"
            << QList<MessageSpec>{PastQuestion,
                                  OverlapQuestion("Alien", {"\"Yesterday\" on BBC 1, 23:00-23:30"})}
            << false;
    }

    // Stores or refuses as the row says, with every scripted answer used; a refusal leaves the
    // table and file untouched and the caret after the start.
    void overlapIsAskedBeforeStoring()
    {
        QFETCH(int, slot);
        QFETCH(QString, name);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(qint32, date);
        QFETCH(QString, answers);
        QFETCH(QList<MessageSpec>, messages);
        QFETCH(bool, stored);
        GuideFixture f;
        TwoChannels();
        const QList<ProgrammeRecord> before{{Nov23, 1410, 1470, 2, "Planetes", false},
                                            {Nov23, 1320, 1350, 1, "News", false},
                                            {Nov23 + 1, 1395, 1500, 1, "Tomorrow", false},
                                            {Nov23 - 1, 1380, 1410, 1, "Yesterday", false}};
        Programmes << before;
        if (slot == 0) {
            NewProgramme();
        } else {
            EditProgramme(qint16(slot));
        }
        // Slot 1 is typed with its own channel so that only its times change.
        Fill(name, start, end, date, slot == 1 ? "Anime Central" : "BBC 1");
        for (const QChar answer : answers)
            f.services.answers << (answer == QLatin1Char('Y') ? MessageAnswer::Yes : MessageAnswer::No);

        QCOMPARE(AcceptProgramme(), stored);
        QCOMPARE(f.services.messages, messages);
        // Every scripted answer was taken by a question.
        QCOMPARE(f.services.answers.size(), 0);
        if (!stored) {
            // Back in the editor with everything as typed and nothing stored; the caret after the start.
            QCOMPARE(Programmes.mid(1), before);
            QVERIFY(!QFile::exists(f.Path("progs.txt")));
            QVERIFY(HasFocus(Editor().txtStart));
            QCOMPARE(Editor().txtStart->cursorPosition(), start.size());
            QCOMPARE(Editor().txtName->text(), name);
            return;
        }
        // A new programme goes to the last slot, an edited one stays in its own.
        const int at = slot == 0 ? ProgrammeCount() : slot;
        QCOMPARE(ProgrammeCount(), qint16(before.size() + (slot == 0 ? 1 : 0)));
        QCOMPARE(Programmes.at(at).Name, name);
        // The stored start shows back as the text typed, so these starts are written in the form
        // EveningClockText uses.
        QCOMPARE(EveningClockText(Programmes.at(at).Start), start);
        QCOMPARE(Programmes.at(at).Date, date);
        QVERIFY(QFile::exists(f.Path("progs.txt")));
    }

    // Every kind of control in the editor that should accept on Return.
    void enterAccepts_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("name") << "txtName";
        QTest::newRow("start") << "txtStart";
        QTest::newRow("end") << "txtEnd";
        QTest::newRow("channel") << "selChannel";
        QTest::newRow("important") << "chkImportant";
        QTest::newRow("calendar") << "calWhen";
    }

    // Return in any control accepts: the programme is stored, the editor closes and the list is
    // shown. The channel is typed as a lower-case ID.
    void enterAccepts()
    {
        QFETCH(QString, control);
        GuideFixture f;
        TwoChannels();
        NewProgramme();
        Fill("News", "21:00", "21:30", Nov23, "bbc1");
        QWidget* target = Editor().findChild<QWidget*>(control);
        QVERIFY(target);
        if (auto* combo = qobject_cast<QComboBox*>(target))
            target = combo->lineEdit();
        target->setFocus();
        // The calendar hands its focus to its grid of days, which is where the key arrives.
        if (qobject_cast<QCalendarWidget*>(target))
            target = Editor().focusWidget();
        // The key must reach the control itself, not the accept button.
        QVERIFY(target != Editor().btnAccept);
        QTest::keyClick(target, Qt::Key_Return);
        SettleUnloads();
        QCOMPARE(ProgrammeCount(), qint16(1));
        QVERIFY(!frmProgEdit::Loaded());
        QVERIFY(frmProgList::Loaded() && frmProgList::Loaded()->isVisible());
    }

    // Digits typed into the calendar choose a day of the month shown; Enter then takes that day.
    void dayTypedIntoTheCalendarIsStored_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("count");
        QTest::newRow("Enter updates") << int(Qt::NoModifier) << 1;
        QTest::newRow("Shift+Enter adds") << int(Qt::ShiftModifier) << 2;
    }

    // Typing "25" picks 25 November, Nov23 + 2; plain Enter updates slot 1 to that day, while
    // Shift+Enter adds slot 2 on it and leaves slot 1 on Nov23.
    void dayTypedIntoTheCalendarIsStored()
    {
        QFETCH(int, modifiers);
        QFETCH(int, count);
        GuideFixture f;
        TwoChannels();
        Programmes << ProgrammeRecord{Nov23, 1260, 1320, 1, "News", false};
        EditProgramme(1);
        Editor().calWhen->setFocus();
        QWidget* days = Editor().focusWidget();
        QVERIFY(days && Editor().calWhen->isAncestorOf(days));
        QTest::keyClicks(days, "25");
        QTest::keyClick(days, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
        SettleUnloads();
        QVERIFY(!frmProgEdit::Loaded());
        QCOMPARE(ProgrammeCount(), qint16(count));
        QCOMPARE(Programmes.at(count).Date, Nov23 + 2);
        QCOMPARE(Programmes.at(1).Date, count == 1 ? Nov23 + 2 : Nov23);
    }

    // 0 is the Cancel button, 1 the Esc key, 2 the window's close box.
    void cancelEscAndCloseBoxStoreNothing_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }

    // The editor is opened from the list with a node selected; however it is dismissed, the list
    // comes back with the same tree and node, the table is unchanged and no file is written.
    void cancelEscAndCloseBoxStoreNothing()
    {
        QFETCH(int, way);
        GuideFixture f;
        TwoChannels();
        Programmes << ProgrammeRecord{Nov23, 1290, 1530, 2, "Planetes", false};
        FillProgrammeTree(0);
        frmProgList& list = frmProgList::Load();
        ClickNode(list.plist, FindNode(list.plist, "prog_1"));
        // Taken before editing so the tree can be shown to be identical afterwards.
        const QStringList tree = TreeLines(list.plist);
        QTest::mouseClick(list.btnEdit, Qt::LeftButton);
        QVERIFY(!list.isVisible());
        Fill("Changed", "21:00", "22:00", Nov23, "BBC 1");
        if (way == 0)
            QTest::mouseClick(Editor().btnCancel, Qt::LeftButton);
        else if (way == 1)
            QTest::keyClick(Editor().txtName, Qt::Key_Escape);
        else
            PressCloseBox(Editor());
        SettleUnloads();
        QVERIFY(!frmProgEdit::Loaded());
        QVERIFY(list.isVisible());
        QCOMPARE(TreeLines(list.plist), tree);
        QCOMPARE(list.NodeID, QString("prog_1"));
        QCOMPARE(Programmes.at(1).Name, QString("Planetes"));
        QVERIFY(!QFile::exists(f.Path("progs.txt")));
    }

    // Year, month and day nodes open nothing on a double-click; only a programme node opens the
    // editor, and the list is hidden then.
    void doubleClickOpensOnlyAProgramme()
    {
        GuideFixture f;
        TwoChannels();
        Programmes << ProgrammeRecord{Nov23, 1290, 1530, 2, "Planetes", false};
        FillProgrammeTree(0);
        frmProgList& list = frmProgList::Load();
        for (const QString key : {"year_2007", "month_200711", "day_20071123"}) {
            DoubleClickNode(list.plist, FindNode(list.plist, key));
            QVERIFY2(!frmProgEdit::Loaded(), qPrintable(key));
            QVERIFY(list.isVisible());
        }
        DoubleClickNode(list.plist, FindNode(list.plist, "prog_1"));
        QVERIFY(frmProgEdit::Loaded());
        QCOMPARE(Editor().windowTitle(), QString("Edit programme 1"));
        QVERIFY(!list.isVisible());
    }

    // With MaxTableSlot programmes a new one is refused while the editor stays open, but the last
    // slot can still be edited in place.
    void fullTableRefusesANewProgrammeOnly()
    {
        GuideFixture f;
        TwoChannels();
        // One more than MaxTableSlot because position 0 of the table holds no programme.
        Programmes.reserve(MaxTableSlot + 1);
        for (int slot = 1; slot <= MaxTableSlot; ++slot)
            Programmes << ProgrammeRecord{Nov23, 1260, 1320, 1, "News", false};
        NewProgramme();
        Fill("One more", "21:00", "22:00", Nov23, "BBC 1");
        QVERIFY(!AcceptProgramme());
        QCOMPARE(f.services.messages,
                 QList<MessageSpec>{Warning("The programme list is full: Duskplan can hold at most 32767 "
                                            "programmes.\r\n\r\nDelete some old programmes before you add "
                                            "another: in the programme list, the Delete key on a "
                                            "year, a month or a day deletes all its programmes at "
                                            "once.")});
        QCOMPARE(ProgrammeCount(), qint16(MaxTableSlot));
        QVERIFY(frmProgEdit::Loaded());

        EditProgramme(MaxTableSlot);
        Fill("Last one", "21:00", "22:00", Nov23, "BBC 1");
        f.services.messages.clear();
        QVERIFY(AcceptProgramme());
        // Changed in place, it overlaps the other 32766; the question lists five and counts the
        // rest, 32766 - 5 = 32761.
        QCOMPARE(Programmes.at(MaxTableSlot).Name, QString("Last one"));
        // Changed in place, it overlaps all the others: the question names a few and counts the rest.
        QCOMPARE(f.services.messages,
                 QList<MessageSpec>{OverlapQuestion(
                     "Last one", {"\"News\" on BBC 1, 21:00-22:00", "\"News\" on BBC 1, 21:00-22:00",
                                  "\"News\" on BBC 1, 21:00-22:00", "\"News\" on BBC 1, 21:00-22:00",
                                  "\"News\" on BBC 1, 21:00-22:00", "and 32761 more"})});
    }

    // A save that fails reports the path and leaves the programme in the table and the list, with
    // the editor closed; a later save writes it.
    void failedSaveKeepsTheProgrammeAndCloses()
    {
        GuideFixture f;
        TwoChannels();
        NewProgramme();
        Fill("News", "21:00", "22:00", Nov23, "BBC 1");
        {
            // The limit holds only while the click is handled, so the later SaveProgrammes is not
            // affected.
            const FileSizeLimit limit(50);
            QTest::mouseClick(Editor().btnAccept, Qt::LeftButton);
        }
        SettleUnloads();
        QCOMPARE(f.services.messages.size(), 1);
        QVERIFY2(f.services.messages.first().text.startsWith(
                     QStringLiteral("Duskplan could not save the file \"%1\":\r\n").arg(f.Path("progs.txt"))),
                 qPrintable(f.services.messages.first().text));
        QCOMPARE(ProgrammeCount(), qint16(1));
        QVERIFY(!frmProgEdit::Loaded());
        QVERIFY(FindNode(frmProgList::Loaded()->plist, "prog_1"));
        // The next save that works writes it.
        QVERIFY(SaveProgrammes());
        QVERIFY(f.ReadFile("progs.txt").contains("\"News\""));
    }

    // The road of a typical event, through the windows start-up opens: from the guide to the list,
    // into the editor and back, with the new programme on the page and in the file.
    void addingAProgrammeFromTheGuide()
    {
        GuideFixture f;
        // Runs from a copy of the prepared case, with the clock at 8pm on 23 November.
        f.CopyCase("preview_window");
        f.services.now = QDateTime(QDate(2007, 11, 23), QTime(20, 0));
        // Start-up with no argument must succeed and leave the preview window open.
        QVERIFY(Main(QString()));
        frmPreview* preview = frmPreview::Loaded();
        const QImage before = preview->picPreview->Image();
        // Converts millimetres on the page to pixels of the picture: 96 dots per inch over 25.4
        // mm, times the device pixel ratio; at a ratio of 1, 130 mm is about 491 pixels and 69 mm
        // about 260, after truncation by int.
        const double pixelsPerMM = 96 / 25.4 * before.devicePixelRatio();
        // 24 November (the second evening's row), 10pm: empty before.
        const QPoint newBox(int(130 * pixelsPerMM), int(69 * pixelsPerMM));
        QCOMPARE(before.pixelColor(newBox), QColor(Qt::white));

        QTest::mouseClick(preview->btnEdit, Qt::LeftButton);
        frmProgList* list = frmProgList::Loaded();
        QTest::mouseClick(list->btnNew, Qt::LeftButton);
        QVERIFY(!list->isVisible());
        frmProgEdit& editor = Editor();
        QTest::keyClicks(editor.txtName, "Spaced");
        QTest::keyClicks(editor.txtStart, "22:00");
        // The end is typed in two pieces, making "23h00", which is an accepted form with h as the
        // separator.
        QTest::keyClicks(editor.txtEnd, "23h");
        QTest::keyClicks(editor.txtEnd, "00");
        editor.calWhen->setFocus();
        // The Right arrow on the grid of days moves the selection one day on.
        QTest::keyClick(editor.calWhen->focusWidget(), Qt::Key_Right); // the next day
        QCOMPARE(editor.calWhen->selectedDate(), QDate(2007, 11, 24));
        editor.selChannel->setFocus();
        // Two Down presses move the selection to the third channel listed.
        QTest::keyClick(editor.selChannel, Qt::Key_Down);
        QTest::keyClick(editor.selChannel, Qt::Key_Down);
        QCOMPARE(editor.selChannel->currentText(), QString("BBC 2"));
        // Ticking Important is what puts the "!" after this programme's line in the file.
        QTest::mouseClick(editor.chkImportant, Qt::LeftButton);
        QTest::mouseClick(editor.btnAccept, Qt::LeftButton);
        SettleUnloads();

        QVERIFY(!frmProgEdit::Loaded());
        QVERIFY(list->isVisible());
        // Back in the list, the current node is the new programme's day.
        QCOMPARE(frmProgList::NodeKey(list->plist->currentItem()), QString("day_20071124"));
        QTest::mouseClick(list->btnClose, Qt::LeftButton);
        QVERIFY(preview->isVisible());
        // Once the list is closed, the preview is redrawn and the new box shows at that point in
        // light grey.
        QCOMPARE(preview->picPreview->Image().pixelColor(newBox), QColor(230, 230, 230));

        // The file groups programmes into DATE blocks in date order, the new one under 24
        // November; a line for a programme marked Important ends in "!".
        QCOMPARE(f.ReadFile("progs.txt"), CrLfLines({"; programme data file",
                                                     ";",
                                                     "; automatically created by Duskplan v0.06",
                                                     "; https://www.quillond.net/software/duskplan/",
                                                     ";",
                                                     "",
                                                     "DATE 2007/11/23",
                                                     "{",
                                                     "  programme BBC1, 19h00-20h00, \"News at Seven\"",
                                                     "  programme ANIM, 23h30-00h15, \"Planetes\"!",
                                                     "}",
                                                     "",
                                                     "DATE 2007/11/24",
                                                     "{",
                                                     "  programme BBC2, 22h00-23h00, \"Spaced\"!",
                                                     "}",
                                                     "",
                                                     "DATE 2007/11/25",
                                                     "{",
                                                     "  programme FLM4, 21h00-23h30, \"The Long Goodbye\"",
                                                     "}"}));
    }
};

// Runs every private slot in the order declared, each test with _data before it fed from its rows.
QTEST_MAIN(TestProgrammeEditor)
#include "tst_programme_editor.moc"
