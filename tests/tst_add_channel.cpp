// Finding a channel by its name or ID, and the new-channel dialog that runs when there is none:
// its filled-in boxes, key filters, checks, close box, and the channel it adds and saves.

#include "guide/tables.h"
#include "guide_files/channel_file.h"
#include "guide_files/data_saves.h"
#include "guide_files/programme_file.h"
#include "programme_ui/frm_add_chnl.h"
#include "programme_ui/programme_m.h"
#include "shell/application.h"
#include "support/file_limit.h"
#include "support/scripted_services.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>
#include <functional>

namespace {
// The warning the program shows when the user gives up on the dialog with its close box.
const QString GiveUpText =
    "You must either choose an existing channel, or add a definition for a new channel.";

MessageSpec Warning(const QString& text)
{
    // QCOMPARE on message lists compares every field, so these values must be the same ones the
    // program passes for a refused or abandoned entry: a warning icon, a single Ok button and the
    // "Duskplan" caption.
    return MessageSpec{text, MessageIcon::Warning, MessageButtons::Ok, false, "Duskplan"};
}

// The ten channels of the program's default text, as start-up loads them, saved once so that the
// file holds exactly what the table holds.
void LoadDefaultChannels(GuideFixture& f)
{
    f.WriteFile("channels.txt", DefaultChannelText());
    // Loads the ten channels back from the text that was just written.
    LoadChannels();
    // After this save, the file matches the table byte for byte. Later comparisons against the
    // file's earlier bytes then see only what the case itself changed.
    QVERIFY(SaveChannels());
}

QList<frmAddChnl*> LoadedDialogs()
{
    QList<frmAddChnl*> dialogs;
    // Keeps only the add-channel dialogs out of all loaded windows. Resolve acts only when there
    // is exactly one.
    for (QWidget* window : LoadedWindows()) {
        if (auto* dialog = qobject_cast<frmAddChnl*>(window))
            dialogs << dialog;
    }
    return dialogs;
}

struct DialogRun
{
    // The slot that ResolveChannel returned; the cases expect -1 whenever no channel came out of
    // the call.
    qint16 result = 0;
    // Set only when the timer found a single visible dialog; stays false when ResolveChannel found
    // a channel without opening one.
    bool shown = false;
    bool modal = false;
};

// ResolveChannel(text) with `user` acting on the dialog while it is open, as the user would. A dialog
// the user leaves open is then closed by the program, which adds nothing, so a failed check inside
// `user` cannot leave the test waiting.
DialogRun Resolve(const QString& text, const std::function<void(frmAddChnl&)>& user = {})
{
    DialogRun run;
    // A zero-interval timer fires from the event loop that the open dialog runs, so the lambda
    // acts while ResolveChannel is still inside the call. If ResolveChannel returns without a
    // dialog, the local timer is destroyed before it can fire.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const QList<frmAddChnl*> dialogs = LoadedDialogs();
        // The timer is single-shot, so a missing, hidden or second dialog is not looked for again.
        if (dialogs.size() != 1 || !dialogs.first()->isVisible())
            return;
        // A QPointer, because `user` may delete the dialog. It then reads as null and the close
        // below is skipped.
        const QPointer<frmAddChnl> dialog = dialogs.first();
        run.shown = true;
        // The dialog counts as modal only if it is the application's active modal widget at that
        // moment.
        run.modal = QApplication::activeModalWidget() == dialog;
        if (user)
            user(*dialog);
        // A dialog still open after `user` returns is closed by the program, which adds no
        // channel.
        if (dialog && dialog->isVisible())
            dialog->close();
    });
    timer.start(0);
    // Blocks until the dialog, if one opens, has closed.
    run.result = ResolveChannel(text);
    return run;
}

// The user's close box: the window system asks the window to close, which the program tells apart
// from a close of its own by the event being spontaneous.
void PressCloseBox(QWidget& window)
{
    // QVERIFY returns on failure, so no close event is sent to a window that has no native handle
    // yet. The event goes to the QWindow, as one from the window system would.
    QVERIFY(window.windowHandle());
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QCoreApplication::sendEvent(window.windowHandle(), &close);
}

// Types the text key by key, letters with accents included; Qt's key codes for Latin-1 characters
// are their capitals' codes.
void Type(QWidget* box, const QString& text)
{
    // Iterating over QChar walks UTF-16 units, so each unit is sent as one key click carrying its
    // own text.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

void Fill(frmAddChnl& dialog, const QString& name, const QString& id, const QString& number)
{
    // setText goes around the key filters, as pasted text does, so the checks on "&Add" can see
    // characters that typing would drop.
    dialog.txtName->setText(name);
    dialog.txtID->setText(id);
    dialog.txtNumber->setText(number);
}
} // namespace

class TestAddChannel : public QObject
{
    Q_OBJECT

  private slots:
    // Names are matched regardless of case and before any ID. Among equal names the first slot
    // wins: "radio" gives slot 5, not 6.
    void findsChannelByNameThenID_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("slot");
        QTest::newRow("name in another case") << "news 24" << 1;
        QTest::newRow("name in capitals") << "NEWS 24" << 1;
        QTest::newRow("ID in lower case") << "nw24" << 1;
        QTest::newRow("ID exactly") << "ANIM" << 4;
        // Slot 2 has FLM4 as its ID, slot 3 as its name: the name wins although its slot is later.
        QTest::newRow("name before ID") << "flm4" << 3;
        QTest::newRow("first of equal names") << "radio" << 5;
    }
    void findsChannelByNameThenID()
    {
        QFETCH(QString, text);
        QFETCH(int, slot);
        GuideFixture f;
        // Appended after the fixture's reset, the first record is slot 1. Channels.at(slot) reads
        // a slot directly, and ChannelCount counts only these six.
        Channels << ChannelRecord{1, "News 24", "NW24"} << ChannelRecord{2, "Film", "FLM4"}
                 << ChannelRecord{3, "FLM4", "XFLM"} << ChannelRecord{4, "Anime Central", "ANIM"}
                 << ChannelRecord{5, "Radio", "RAD1"} << ChannelRecord{6, "RADIO", "RAD2"};
        const DialogRun run = Resolve(text);
        // The result is the slot of the channel that was found.
        QCOMPARE(run.result, qint16(slot));
        // A found channel never opens the dialog, and no box is shown.
        QVERIFY(!run.shown);
        QVERIFY(f.services.messages.isEmpty());
        QCOMPARE(ChannelCount(), 6);
    }

    void placeholderIsNeverFound()
    {
        GuideFixture f;
        // A hand-written file may name a channel like the placeholder; that channel is found.
        Channels << ChannelRecord{1, "{ch??}", "ODD1"};
        QCOMPARE(Resolve("{CH??}").result, qint16(1));
        Channels.removeLast();
        // With that channel removed, the placeholder text matches nothing, so the dialog opens.
        // Resolve then closes it, which gives -1.
        const DialogRun run = Resolve("{ch??}");
        QVERIFY(run.shown);
        QCOMPARE(run.result, qint16(-1));
    }

    void dialogLooksAsDesigned()
    {
        GuideFixture f;
        // The dialog is never shown here, yet the last check finds it among the loaded windows
        // once it has been built.
        frmAddChnl dialog;
        QCOMPARE(dialog.windowTitle(), QString("Add new channel"));
        QCOMPARE(dialog.lblName->text(), QString("Channel name"));
        QCOMPARE(dialog.lblID->text(), QString("Channel ID"));
        QCOMPARE(dialog.lblNumber->text(), QString("Channel number"));
        QCOMPARE(dialog.btnAdd->text(), QString("&Add"));
        QVERIFY(dialog.btnAdd->isDefault());
        for (QLabel* label : {dialog.lblName, dialog.lblID, dialog.lblNumber})
            QVERIFY(label->alignment() & Qt::AlignRight);
        QCOMPARE(dialog.txtNumber->maxLength(), 4);
        for (const char* name : {"lblName", "txtName", "lblID", "txtID", "lblNumber", "txtNumber", "btnAdd"})
            QVERIFY2(dialog.findChild<QWidget*>(name), name);

        // Equal minimum and maximum sizes keep the user from resizing the dialog.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);

        // Centred on the screen when it is loaded.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // One pixel of tolerance allows for rounding when the frame or the screen has an odd size.
        QVERIFY(qAbs(dialog.frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(dialog.frameGeometry().center().y() - screen.center().y()) <= 1);

        QVERIFY(LoadedWindows().contains(&dialog));
    }

    // The layout is 3255 x 1110 twips for a small dialog font, scaled up alike for a larger one.
    void layoutFitsTheFont_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::newRow("small font") << 7;
        QTest::newRow("common font") << 9;
        QTest::newRow("large font") << 16;
    }
    void layoutFitsTheFont()
    {
        QFETCH(int, pointSize);
        GuideFixture f;
        // The application font is changed only while the dialog is built, because the dialog takes
        // its layout from the font in force then. It is put back at once so the later cases start
        // with the usual font.
        const QFont saved = QApplication::font();
        QFont font = saved;
        font.setPointSize(pointSize);
        QApplication::setFont(font);
        frmAddChnl dialog;
        QApplication::setFont(saved);

        // There are 1440 twips to an inch. At 96 dpi, 3255 twips are 217 pixels, so the height
        // must then be about 217 * 1110 / 3255 = 74 pixels.
        const double pixelsPerTwip = dialog.logicalDpiX() / 1440.0;
        QVERIFY(dialog.width() >= qRound(3255 * pixelsPerTwip));
        // The height keeps the designed 1110 : 3255 ratio to the actual width, within a pixel.
        QVERIFY(qAbs(dialog.width() * 1110.0 / 3255.0 - dialog.height()) <= 1.0);
        const QList<QPair<QLabel*, QLineEdit*>> rows{{dialog.lblName, dialog.txtName},
                                                     {dialog.lblID, dialog.txtID},
                                                     {dialog.lblNumber, dialog.txtNumber}};
        for (const auto& [caption, box] : rows) {
            // The caption shows whole, level with its box, and the box is tall enough for its text.
            const int textWidth = caption->fontMetrics().horizontalAdvance(caption->text());
            // The captions are aligned right, so their text grows leftwards; this checks that the
            // text starts at or right of the dialog's left edge.
            QVERIFY2(caption->geometry().right() + 1 - textWidth >= 0, qPrintable(caption->text()));
            QVERIFY(caption->geometry().right() < box->geometry().left());
            // The caption and its box share the same vertical centre, with no tolerance.
            QCOMPARE(caption->geometry().center().y(), box->geometry().center().y());
            QVERIFY(box->height() >= box->minimumSizeHint().height());
            QVERIFY2(dialog.rect().contains(box->geometry()), qPrintable(box->objectName()));
        }
        QVERIFY(dialog.rect().contains(dialog.btnAdd->geometry()));
        QVERIFY(dialog.txtName->geometry().bottom() < dialog.txtID->geometry().top());
        QVERIFY(dialog.txtID->geometry().bottom() < dialog.txtNumber->geometry().top());
        QVERIFY(dialog.txtID->geometry().right() < dialog.btnAdd->geometry().left());
    }

    void unknownTextOpensFilledDialog_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("id");
        // The ID is filled in from the text: its first four characters, raised to capitals, with X
        // added to make four. "E4" becomes "E4" plus "XX". An empty text gives an empty ID, not
        // "XXXX".
        QTest::newRow("short text padded") << "E4"
                                           << "E4XX";
        QTest::newRow("first four characters") << "Film 4"
                                               << "FILM";
        QTest::newRow("lower case raised") << "abc"
                                           << "ABCX";
        QTest::newRow("blank kept") << "Big TV"
                                    << "BIG ";
        QTest::newRow("empty text, empty ID") << ""
                                              << "";
        QTest::newRow("sharp s keeps its place") << "Straße"
                                                 << "STRA";
        QTest::newRow("unfiltered characters") << "a\"b!"
                                               << "A\"B!";
        // Four characters as the user sees them, whatever their UTF-16 length.
        QTest::newRow("an emoji is one character") << "\U0001F4FAtv"
                                                   << "\U0001F4FATVX";
        QTest::newRow("four emoji") << "\U0001F4FA\U0001F4FA\U0001F4FA\U0001F4FA\U0001F4FA"
                                    << "\U0001F4FA\U0001F4FA\U0001F4FA\U0001F4FA";
    }

    // The ID box holds four characters, typed or pasted, and never half of one.
    void idBoxHoldsFourCharacters_data()
    {
        // Text inserted into the ID box is cut to four characters, not four UTF-16 units. "ABC"
        // with two emoji keeps the first emoji whole (five units) and drops the second.
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("letters") << "ABCDEF"
                                 << "ABCD";
        QTest::newRow("emoji") << "\U0001F4FA\U0001F4FA\U0001F4FA\U0001F4FA\U0001F4FA"
                               << "\U0001F4FA\U0001F4FA\U0001F4FA\U0001F4FA";
        QTest::newRow("an emoji as the fourth and fifth") << "ABC\U0001F4FA\U0001F4FA"
                                                          << "ABC\U0001F4FA";
    }
    void idBoxHoldsFourCharacters()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        GuideFixture f;
        LoadDefaultChannels(f);
        frmAddChnl dialog;
        // insert passes through the line edit as a paste does, unlike setText in Fill.
        dialog.txtID->insert(pasted);
        QCOMPARE(dialog.txtID->text(), kept);
        // A fifth typed character finds no room.
        dialog.txtID->setFocus();
        QTest::keyClick(dialog.txtID, Qt::Key_End);
        Type(dialog.txtID, "z");
        QCOMPARE(dialog.txtID->text(), kept);
        // Four characters pass the check on "&Add".
        dialog.txtName->setText(QStringLiteral("Pasted"));
        // Name "Pasted", the four-character ID and an empty number pass every check, so no box is
        // shown and the dialog is not marked as given up.
        QTest::mouseClick(dialog.btnAdd, Qt::LeftButton);
        QCOMPARE(f.services.Texts(), QStringList{});
        QCOMPARE(dialog.UserAbort, false);
    }
    void unknownTextOpensFilledDialog()
    {
        QFETCH(QString, text);
        QFETCH(QString, id);
        GuideFixture f;
        LoadDefaultChannels(f);
        QString name, shownId, number, title;
        // The fields are copied while the dialog is open, because it is unloaded by the time
        // Resolve returns.
        const DialogRun run = Resolve(text, [&](frmAddChnl& dialog) {
            name = dialog.txtName->text();
            shownId = dialog.txtID->text();
            number = dialog.txtNumber->text();
            title = dialog.windowTitle();
        });
        QVERIFY(run.shown);
        // The dialog runs modally, so ResolveChannel waits on it.
        QVERIFY(run.modal);
        QCOMPARE(run.result, qint16(-1));
        QCOMPARE(title, QString("Add new channel"));
        QCOMPARE(name, text);
        QCOMPARE(shownId, id);
        QCOMPARE(number, QString());
        // Closed by the program, not by the user: nothing added and nothing to tell.
        QCOMPARE(ChannelCount(), 10);
        QVERIFY(f.services.messages.isEmpty());
        QVERIFY(LoadedDialogs().isEmpty());
    }

    void addAppendsAndSavesTheChannel()
    {
        GuideFixture f;
        LoadDefaultChannels(f);
        // Typing goes onto the end of the filled-in name "E4". The stored name "E4 Extra" shows
        // that the trailing blanks are trimmed, while the filled-in ID "E4XX" is kept.
        const DialogRun run = Resolve("E4", [](frmAddChnl& dialog) {
            dialog.txtName->setFocus();
            QTest::keyClick(dialog.txtName, Qt::Key_End);
            Type(dialog.txtName, " Extra  ");
            Type(dialog.txtNumber, "42");
            QTest::keyClick(dialog.txtNumber, Qt::Key_Return); // Enter clicks "&Add"
        });
        QVERIFY(run.shown);
        QCOMPARE(run.result, qint16(-1)); // the editor stores nothing until the user accepts again
        QVERIFY(f.services.messages.isEmpty());
        QCOMPARE(ChannelCount(), 11);
        // Slot 11 comes right after the ten default channels.
        QCOMPARE(Channels.at(11).Name, QString("E4 Extra"));
        QCOMPARE(Channels.at(11).ID, QString("E4XX"));
        QCOMPARE(Channels.at(11).Number, qint16(42));
        // The saved file must match the expected case file byte for byte.
        QCOMPARE(f.ReadFile("channels.txt"), GuideFixture::CaseFile("channel_added", "channels.txt"));
        QVERIFY(LoadedDialogs().isEmpty());

        // Accepting again finds the new channel by its name or its ID, without the dialog.
        QCOMPARE(Resolve("e4 extra").result, qint16(11));
        QCOMPARE(Resolve("e4xx").result, qint16(11));
    }

    void clickingAddWithoutChangesKeepsTheFilledEntries()
    {
        GuideFixture f;
        LoadDefaultChannels(f);
        // Clicking "&Add" at once accepts the filled-in name and the ID with its blank. The empty
        // number is stored as 0.
        const DialogRun run =
            Resolve("Big TV", [](frmAddChnl& dialog) { QTest::mouseClick(dialog.btnAdd, Qt::LeftButton); });
        QCOMPARE(run.result, qint16(-1));
        QVERIFY(f.services.messages.isEmpty());
        QCOMPARE(ChannelCount(), 11);
        QCOMPARE(Channels.at(11).Name, QString("Big TV"));
        QCOMPARE(Channels.at(11).ID, QString("BIG "));
        QCOMPARE(Channels.at(11).Number, qint16(0));
        // In the file the number is right-aligned in four places, followed by the quoted ID and
        // name. The new channel is the last entry before the closing brace.
        QVERIFY(f.ReadFile("channels.txt").contains("   0 \"BIG \", \"Big TV\"\r\n}\r\n"));
    }

    void closeBoxGivesUp()
    {
        GuideFixture f;
        LoadDefaultChannels(f);
        const QByteArray before = f.ReadFile("channels.txt");
        bool stillLoaded = false;
        const DialogRun run = Resolve("E4", [&](frmAddChnl& dialog) {
            // A typed number shows that entries the user had begun are thrown away by the close
            // box.
            Type(dialog.txtNumber, "7");
            PressCloseBox(dialog);
            // Checked right after the close box, while still inside the dialog's run: the dialog
            // is hidden but not yet unloaded.
            stillLoaded = LoadedWindows().contains(&dialog) && !dialog.isVisible();
        });
        QVERIFY(run.shown);
        QVERIFY(stillLoaded); // hidden, not unloaded, until ResolveChannel has read it
        QCOMPARE(run.result, qint16(-1));
        // The close box brings exactly one box, the give-up warning.
        QCOMPARE(f.services.messages, QList<MessageSpec>{Warning(GiveUpText)});
        QCOMPARE(ChannelCount(), 10);
        QCOMPARE(f.ReadFile("channels.txt"), before);
        QVERIFY(LoadedDialogs().isEmpty());
    }

    void escapeDoesNothing()
    {
        GuideFixture f;
        LoadDefaultChannels(f);
        bool visibleAfterEscape = false;
        const DialogRun run = Resolve("E4", [&](frmAddChnl& dialog) {
            // Escape is sent both to the name box and to the dialog itself, and neither closes it.
            // Return then clicks "&Add" with the filled-in entries, so a channel is added.
            QTest::keyClick(dialog.txtName, Qt::Key_Escape);
            QTest::keyClick(&dialog, Qt::Key_Escape);
            visibleAfterEscape = dialog.isVisible();
            QTest::keyClick(dialog.txtName, Qt::Key_Return);
        });
        QVERIFY(visibleAfterEscape);
        QCOMPARE(run.result, qint16(-1));
        QVERIFY(f.services.messages.isEmpty());
        // The channel added by Return makes eleven.
        QCOMPARE(ChannelCount(), 11);
    }

    void otherClosesAddNothing_data()
    {
        QTest::addColumn<bool>("unload");
        QTest::newRow("closed by the program") << false;
        QTest::newRow("unloaded while open") << true;
    }
    void otherClosesAddNothing()
    {
        QFETCH(bool, unload);
        GuideFixture f;
        LoadDefaultChannels(f);
        const QByteArray before = f.ReadFile("channels.txt");
        const DialogRun run = Resolve("E4", [&](frmAddChnl& dialog) {
            Type(dialog.txtNumber, "42"); // entries that "&Add" would accept
            if (unload) {
                // Deletes the dialog while ResolveChannel is still waiting on it. Resolve's
                // QPointer then skips its own close.
                delete &dialog;
            } else {
                dialog.close();
            }
        });
        QVERIFY(run.shown);
        QCOMPARE(run.result, qint16(-1));
        QVERIFY(f.services.messages.isEmpty());
        QCOMPARE(ChannelCount(), 10);
        QCOMPARE(f.ReadFile("channels.txt"), before);
        QVERIFY(LoadedDialogs().isEmpty());
    }

    void failedSaveKeepsTheChannelAndTheFile()
    {
        GuideFixture f;
        LoadDefaultChannels(f);
        const QByteArray before = f.ReadFile("channels.txt");
        DialogRun run;
        {
            // The limit object lives only for the Resolve call, so the later checks and ReadFile
            // run without it.
            const FileSizeLimit limit(100);
            // Return in the name box clicks "&Add" with the filled-in "E4" entries, which starts
            // the save that fails.
            run = Resolve("E4", [](frmAddChnl& dialog) { QTest::keyClick(dialog.txtName, Qt::Key_Return); });
        }
        QCOMPARE(run.result, qint16(-1));
        QCOMPARE(f.services.messages.size(), 1);
        const MessageSpec& box = f.services.messages.first();
        QCOMPARE(box.icon, MessageIcon::Warning);
        // Only the start of the text is checked: the path in quotes, then CR LF. The reason that
        // follows is left out.
        QVERIFY2(
            box.text.startsWith(
                QStringLiteral("Duskplan could not save the file \"%1\":\r\n").arg(f.Path("channels.txt"))),
            qPrintable(box.text));
        // The table keeps the new channel even though the file stays as it was.
        QCOMPARE(ChannelCount(), 11);
        QCOMPARE(Channels.at(11).ID, QString("E4XX"));
        QCOMPARE(f.ReadFile("channels.txt"), before);
    }

    // The rows fix the order of the checks: the name must not be empty or blank, then the ID must
    // be four characters, then the name must be new, then the ID, then the number. Focus goes to
    // the box at fault, except for a repeated ID, which sends it to the name.
    void addRefusesEntries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString quoteInName =
            "A channel name cannot contain a double quote (\"), since the channel file has no "
            "way to write one.";
        const QString quoteInId =
            "A channel ID cannot contain a double quote (\"), since the channel file has no "
            "way to write one.";
        const QString badNameCharacter =
            "The channel name contains a character that the channel file cannot hold: "
            "a tab or other control character.";
        const QString badIdCharacter =
            "The channel ID contains a character that the channel file cannot hold: a "
            "tab or other control character.";

        QTest::newRow("empty name") << ""
                                    << "NEWC"
                                    << ""
                                    << "No channel name."
                                    << "txtName";
        QTest::newRow("name of blanks") << "   "
                                        << "NEWC"
                                        << ""
                                        << "No channel name."
                                        << "txtName";
        QTest::newRow("empty name before empty ID") << ""
                                                    << ""
                                                    << ""
                                                    << "No channel name."
                                                    << "txtName";
        QTest::newRow("ID of three") << "New"
                                     << "ABC"
                                     << ""
                                     << "Channel ID must be exactly four characters."
                                     << "txtID";
        QTest::newRow("empty ID") << "New"
                                  << ""
                                  << ""
                                  << "Channel ID must be exactly four characters."
                                  << "txtID";
        // The ID's length is refused before the name "BBC 1" is compared with the existing names.
        QTest::newRow("ID checked before the name is compared")
            << "BBC 1"
            << "AB"
            << ""
            << "Channel ID must be exactly four characters."
            << "txtID";
        QTest::newRow("name in another case") << "bbc three"
                                              << "NEWC"
                                              << ""
                                              << "There is already a channel with this name."
                                              << "txtName";
        QTest::newRow("name between blanks") << "  FilmFour "
                                             << "NEWC"
                                             << ""
                                             << "There is already a channel with this name."
                                             << "txtName";
        // IDs are compared regardless of case: "bbc2" matches the ID of the channel "BBC 2".
        QTest::newRow("ID in another case, focus on the name")
            << "New"
            << "bbc2"
            << ""
            << "This channel ID is not unique, it has already been defined for the channel "
               "\"BBC 2\"."
            << "txtName";
        // Number 11 is also in use (see the next row), but the repeated ID is reported first.
        QTest::newRow("ID before number")
            << "New"
            << "ANIM"
            << "11"
            << "This channel ID is not unique, it has already been defined for the "
               "channel \"Anime Central\"."
            << "txtName";
        QTest::newRow("number in use")
            << "New"
            << "NEWC"
            << "11"
            << "This channel number is not unique, the channel \"FilmFour\" already has "
               "this number."
            << "txtNumber";
        // "0014" is read as 14, Anime Central's number.
        QTest::newRow("number with leading zeros")
            << "New"
            << "NEWC"
            << "0014"
            << "This channel number is not unique, the channel \"Anime "
               "Central\" already has this number."
            << "txtNumber";
        // Pasted text is read up to its leading digits, so "3rd" counts as number 3.
        QTest::newRow("pasted number text read as its leading number")
            << "New"
            << "NEWC"
            << "3rd"
            << "This channel number is not unique, the channel \"Meridian North\" "
               "already has this number."
            << "txtNumber";
        QTest::newRow("quote in the name") << "Say \"Hi\""
                                           << "SAYH"
                                           << "" << quoteInName << "txtName";
        QTest::newRow("quote in the ID") << "Say Hi"
                                         << "SA\"H"
                                         << "" << quoteInId << "txtID";
        QTest::newRow("tab in the name") << "Say\tHi"
                                         << "SAYH"
                                         << "" << badNameCharacter << "txtName";
        // U+0085 is a C1 control character, and it is refused like a tab.
        QTest::newRow("name with a control character") << "Kanal\u0085 5"
                                                       << "KAN5"
                                                       << "" << badNameCharacter << "txtName";
        QTest::newRow("ID with a tab") << "Omega"
                                       << "OM\tG"
                                       << "" << badIdCharacter << "txtID";
        // "1e99" can only be pasted, since the number box drops letters as they are typed. It is
        // refused as out of the 16-bit range.
        QTest::newRow("pasted number beyond 16 bits")
            << "New"
            << "NEWC"
            << "1e99"
            << "The channel number must be a whole number from -32768 to 32767."
            << "txtNumber";
    }
    void addRefusesEntries()
    {
        QFETCH(QString, name);
        QFETCH(QString, id);
        QFETCH(QString, number);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        GuideFixture f;
        LoadDefaultChannels(f);
        frmAddChnl dialog;
        // The dialog is shown so that focus can move, and the check on focus has meaning.
        dialog.show();
        Fill(dialog, name, id, number);
        QCOMPARE(dialog.txtID->text(), id); // as pasted, unfiltered
        // Focus starts on the button, so whatever widget has focus after the click shows where the
        // refusal sent it.
        dialog.btnAdd->setFocus();
        QTest::mouseClick(dialog.btnAdd, Qt::LeftButton);
        QCOMPARE(f.services.messages, QList<MessageSpec>{Warning(message)});
        QVERIFY(dialog.focusWidget());
        QCOMPARE(dialog.focusWidget()->objectName(), focus);
        QVERIFY(dialog.isVisible());
        // The dialog stays open and is not accepted.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Checking adds nothing in any case.
        QCOMPARE(ChannelCount(), 10);
    }

    // A name goes into the channel file, an ID into both files; either file takes every script,
    // becoming UTF-8 when its code page lacks a character, and no file takes a control character.
    void everyScriptIsTakenInEitherEncoding_data()
    {
        QTest::addColumn<bool>("utf8Channels");
        QTest::addColumn<bool>("utf8Programmes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("message"); // empty: accepted
        const QString polish = QStringLiteral("\u0141\u00f3d\u017a");
        const QString polishID = QStringLiteral("\u0141DZ1");
        const QString badName =
            "The channel name contains a character that the channel file cannot hold: a tab "
            "or other control character.";
        const QString badID =
            "The channel ID contains a character that the channel file cannot hold: a tab or "
            "other control character.";
        QTest::newRow("code page files take a Polish name") << false << false << polish << "LODZ"
                                                            << "";
        QTest::newRow("a UTF-8 channel file takes the name") << true << false << polish << "LODZ"
                                                             << "";
        QTest::newRow("a code page programme file takes a Polish ID")
            << true << false << "Lodz" << polishID << "";
        QTest::newRow("code page files take a Greek ID")
            << false << false << "ERT" << QStringLiteral("\u0395\u03a1\u03a41") << "";
        QTest::newRow("UTF-8 files take the ID") << true << true << polish << polishID << "";
        QTest::newRow("a tab is refused in UTF-8") << true << true << "Tab\tTV"
                                                   << "TABS" << badName;
        QTest::newRow("a tab is refused in the code page") << false << false << "Tab\tTV"
                                                           << "TABS" << badName;
        QTest::newRow("a control character in the ID") << false << false << "Bell TV"
                                                       << "BEL\u0007" << badID;
    }
    void everyScriptIsTakenInEitherEncoding()
    {
        QFETCH(bool, utf8Channels);
        QFETCH(bool, utf8Programmes);
        QFETCH(QString, name);
        QFETCH(QString, id);
        QFETCH(QString, message);
        GuideFixture f;
        // The channel file comes either from the UTF-8 case file or from the program's default
        // text. A programme file is written only for the UTF-8 rows.
        f.WriteFile("channels.txt", utf8Channels ? GuideFixture::CaseFile("utf8_channels", "channels.txt")
                                                 : DefaultChannelText());
        if (utf8Programmes)
            f.WriteFile("progs.txt", GuideFixture::CaseFile("utf8_programmes", "progs.txt"));
        LoadChannels();
        LoadProgrammes();
        // Boxes from loading are cleared, so only those from "&Add" are compared.
        f.services.messages.clear();
        const int channels = ChannelCount();
        frmAddChnl dialog;
        dialog.show();
        Fill(dialog, name, id, "");
        QTest::mouseClick(dialog.btnAdd, Qt::LeftButton);
        if (message.isEmpty()) {
            QVERIFY(f.services.messages.isEmpty());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        } else {
            QCOMPARE(f.services.messages, QList<MessageSpec>{Warning(message)});
            QVERIFY(dialog.isVisible());
        }
        // The count stays the same whether the entry is refused or accepted, since the dialog
        // itself adds nothing.
        QCOMPARE(ChannelCount(), channels);
    }

    // Slot numbers are 16 bits wide: the checks must stop at the last slot of a full table.
    void fullTableIsCheckedToItsLastSlot_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("number of the last slot")
            << "9999"
            << "This channel number is not unique, the channel \"Channel 32767\" already has this number.";
        QTest::newRow("unused number") << "-5" << QString();
    }
    void fullTableIsCheckedToItsLastSlot()
    {
        QFETCH(QString, number);
        QFETCH(QString, message);
        GuideFixture f;
        // Only the last channel has a number.
        for (int slot = 1; slot <= MaxTableSlot; ++slot)
            Channels << ChannelRecord{qint16(slot == MaxTableSlot ? 9999 : 0),
                                      QStringLiteral("Channel %1").arg(slot),
                                      QStringLiteral("%1").arg(slot, 4, 16, QLatin1Char('0'))};
        frmAddChnl dialog;
        dialog.show();
        Fill(dialog, "New", "NEWC", number);
        QTest::mouseClick(dialog.btnAdd, Qt::LeftButton);
        // A repeated number brings exactly one box, and an unused one brings none.
        QCOMPARE(f.services.Texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        // A refused entry keeps the dialog open, and an accepted one hides it.
        QCOMPARE(dialog.isVisible(), !message.isEmpty());
    }

    void addAcceptsEntries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("number");
        // Number 0 may repeat, because the extra "Kids" channel also has 0. An ID may equal
        // another channel's name ("KIDS" against "Kids"), since IDs are compared only with IDs.
        QTest::newRow("no number") << "New"
                                   << "NEWC"
                                   << "";
        QTest::newRow("number 0 beside another 0") << "New"
                                                   << "NEWC"
                                                   << "0";
        QTest::newRow("unused number") << "New"
                                       << "NEWC"
                                       << "9999";
        QTest::newRow("blank in the ID") << "Big TV"
                                         << "BIG "
                                         << "";
        QTest::newRow("ID the name of another channel") << "New"
                                                        << "KIDS"
                                                        << "";
        QTest::newRow("accented name of the code page") << "Télé Ärger"
                                                        << "TELE"
                                                        << "12";
        QTest::newRow("negative pasted number") << "New"
                                                << "NEWC"
                                                << "-5";
    }
    void addAcceptsEntries()
    {
        QFETCH(QString, name);
        QFETCH(QString, id);
        QFETCH(QString, number);
        GuideFixture f;
        LoadDefaultChannels(f);
        // An extra channel with number 0 and the name "Kids", which the rows test against.
        Channels << ChannelRecord{0, "Kids", "KDZ1"};
        frmAddChnl dialog;
        dialog.show();
        Fill(dialog, name, id, number);
        QTest::mouseClick(dialog.btnAdd, Qt::LeftButton);
        QVERIFY(f.services.messages.isEmpty());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.UserAbort);
        QCOMPARE(ChannelCount(), 11); // adding is ResolveChannel's part, once the dialog is hidden
    }

    void typedKeysAreFiltered_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // In the ID box, typed letters are raised to capitals. Digits and the marks + - _ / ~ * .
        // , pass, and every other key is dropped. The number box takes digits only, both boxes
        // stop at four characters, and the name box is not filtered.
        QTest::newRow("ID: lower case raised") << "txtID"
                                               << "abc1"
                                               << "ABC1";
        QTest::newRow("ID: capitals and digits") << "txtID"
                                                 << "Z9Y8"
                                                 << "Z9Y8";
        QTest::newRow("ID: blank dropped") << "txtID"
                                           << "a b"
                                           << "AB";
        QTest::newRow("ID: accented letter dropped") << "txtID"
                                                     << "éa"
                                                     << "A";
        QTest::newRow("ID: exclamation mark dropped") << "txtID"
                                                      << "!x!"
                                                      << "X";
        QTest::newRow("ID: quote dropped") << "txtID"
                                           << "\"q"
                                           << "Q";
        QTest::newRow("ID: punctuation + - _ /") << "txtID"
                                                 << "+-_/"
                                                 << "+-_/";
        QTest::newRow("ID: punctuation ~ * . ,") << "txtID"
                                                 << "~*.,"
                                                 << "~*.,";
        QTest::newRow("ID: other punctuation dropped") << "txtID"
                                                       << "#:;=?@a"
                                                       << "A";
        QTest::newRow("ID: at most four") << "txtID"
                                          << "abcde"
                                          << "ABCD";
        QTest::newRow("number: digits") << "txtNumber"
                                        << "0123"
                                        << "0123";
        QTest::newRow("number: letters, signs, points dropped") << "txtNumber"
                                                                << "1a-2.+3"
                                                                << "123";
        QTest::newRow("number: blank dropped") << "txtNumber"
                                               << " 7 "
                                               << "7";
        QTest::newRow("number: at most four") << "txtNumber"
                                              << "12345"
                                              << "1234";
        QTest::newRow("name: not filtered") << "txtName"
                                            << "a b!é\""
                                            << "a b!é\"";
    }
    void typedKeysAreFiltered()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        GuideFixture f;
        frmAddChnl dialog;
        dialog.show();
        // The box is looked up by its object name, so one test covers all three boxes.
        auto* edit = dialog.findChild<QLineEdit*>(box);
        QVERIFY(edit);
        edit->setFocus();
        Type(edit, typed);
        QCOMPARE(edit->text(), expected);
        QVERIFY(f.services.messages.isEmpty());
    }

    void editingKeysPass_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("ID") << "txtID";
        QTest::newRow("number") << "txtNumber";
    }
    void editingKeysPass()
    {
        QFETCH(QString, box);
        GuideFixture f;
        frmAddChnl dialog;
        dialog.show();
        auto* edit = dialog.findChild<QLineEdit*>(box);
        QVERIFY(edit);
        // Backspace removes the "3" and Home moves to the start, so the "9" goes in front: "912".
        Type(edit, "123");
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Home);
        Type(edit, "9");
        QCOMPARE(edit->text(), QString("912"));
        // A typed character replaces the selection, as any typing does.
        edit->selectAll();
        Type(edit, "4");
        QCOMPARE(edit->text(), QString("4"));
    }

    void keypadCharactersTypedWithCtrlAreFiltered()
    {
        GuideFixture f;
        frmAddChnl dialog;
        dialog.show();
        // With Ctrl and keypad modifiers set, the keys still pass the same filter: minus and plus
        // are dropped in the number box and 5 is kept, while * and / are kept in the ID box.
        const Qt::KeyboardModifiers ctrlKeypad = Qt::ControlModifier | Qt::KeypadModifier;
        QTest::sendKeyEvent(QTest::Click, dialog.txtNumber, Qt::Key_Minus, QString("-"), ctrlKeypad);
        QTest::sendKeyEvent(QTest::Click, dialog.txtNumber, Qt::Key_Plus, QString("+"), ctrlKeypad);
        QTest::sendKeyEvent(QTest::Click, dialog.txtNumber, Qt::Key_5, QString("5"), ctrlKeypad);
        QCOMPARE(dialog.txtNumber->text(), QString("5"));
        QTest::sendKeyEvent(QTest::Click, dialog.txtID, Qt::Key_Asterisk, QString("*"), ctrlKeypad);
        QTest::sendKeyEvent(QTest::Click, dialog.txtID, Qt::Key_Slash, QString("/"), ctrlKeypad);
        QCOMPARE(dialog.txtID->text(), QString("*/"));
    }

    void charactersTypedWithAltAreFiltered()
    {
        GuideFixture f;
        frmAddChnl dialog;
        dialog.show();
        // With Alt held, "b" is still raised to "B" and "!" is still dropped. In the number box,
        // "x" is dropped.
        QTest::sendKeyEvent(QTest::Click, dialog.txtID, Qt::Key_B, QString("b"), Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Click, dialog.txtID, Qt::Key_Exclam, QString("!"), Qt::AltModifier);
        QCOMPARE(dialog.txtID->text(), QString("B"));
        QTest::sendKeyEvent(QTest::Click, dialog.txtNumber, Qt::Key_X, QString("x"), Qt::AltModifier);
        QCOMPARE(dialog.txtNumber->text(), QString());
    }

    void pastedTextIsNotFiltered_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        // Pasted text skips the key filter, but the ID box still holds only four characters: "ab
        // c!" keeps "ab c". "x-1" fits within four and stays whole.
        QTest::newRow("ID") << "txtID"
                            << "ab c!"
                            << "ab c";
        QTest::newRow("number") << "txtNumber"
                                << "x-1"
                                << "x-1";
    }
    void pastedTextIsNotFiltered()
    {
        QFETCH(QString, box);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        GuideFixture f;
        frmAddChnl dialog;
        dialog.show();
        auto* edit = dialog.findChild<QLineEdit*>(box);
        QVERIFY(edit);
        // Ctrl+V pastes from the system clipboard, which is set first.
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), expected);
    }

    void freshDialogForEachUse()
    {
        GuideFixture f;
        LoadDefaultChannels(f);
        // QPointers show afterwards which of the dialogs were deleted.
        QList<QPointer<frmAddChnl>> seen;
        // This starts out true, so the check proves the second dialog began with UserAbort false.
        bool userAbortAtStart = true;
        Resolve("E4", [&](frmAddChnl& dialog) {
            seen << &dialog;
            // The close box on the first dialog brings the only warning of this case.
            PressCloseBox(dialog);
        });
        Resolve("E4", [&](frmAddChnl& dialog) {
            seen << &dialog;
            // The second dialog is left for Resolve to close, which brings no further box.
            userAbortAtStart = dialog.UserAbort;
        });
        QCOMPARE(seen.size(), 2);
        // The first dialog was deleted after its use, so the second was a new one and did not
        // carry its UserAbort.
        QVERIFY(!seen.at(0)); // unloaded after its use
        QVERIFY(!userAbortAtStart);
        QCOMPARE(f.services.messages, QList<MessageSpec>{Warning(GiveUpText)});
    }
};

QTEST_MAIN(TestAddChannel)
#include "tst_add_channel.moc"
