// Start-up, the version switch, the catch-all report, help and shut-down.

#include "app/catch_all.h"
#include "app/start_up.h"
#include "app/window_wiring.h"
#include "guide/guide_error.h"
#include "guide/run_state.h"
#include "guide/tables.h"
#include "guide_files/channel_file.h"
#include "guide_files/file_state.h"
#include "guide_output/date_grid_m.h"
#include "guide_output/frm_preview.h"
#include "guide_output/guide_page.h"
#include "guide_output/page_picture.h"
#include "programme_ui/frm_add_chnl.h"
#include "programme_ui/frm_prog_edit.h"
#include "programme_ui/frm_prog_list.h"
#include "programme_ui/programme_m.h"
#include "shell/application.h"
#include "shell/help.h"
#include "shell/qt_user_services.h"
#include "support/scripted_services.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QtTest>

namespace {
// Title that every catch-all report carries. The tests compare it to tell a caught-error box from
// the other message boxes.
const QString CatchAllTitle = QStringLiteral("Duskplan - Decentralised Error Catch");

// Builds the exact version-box text for the given resource folder. The folder goes in through arg,
// so the expected box names the fixture's own folder.
QString VersionBoxText(const QString& folder)
{
    return QStringLiteral(
               "This is Duskplan version 0.06, dated 2007/11/23.\r\n\r\nThe resource folder is \"%1\"\r\n")
        .arg(folder);
}
} // namespace

class TestInitialise : public QObject
{
    Q_OBJECT

  private slots:
    // A version box is expected whenever the command line has at least two characters and the
    // second is h, H or ?, whatever the first is. One-character lines, an empty line, and lines
    // with h first open the main window instead.
    void versionSwitchLooksAtTheSecondCharacterOnly_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<bool>("versionBox");
        QTest::newRow("/h") << "/h" << true;
        QTest::newRow("-H") << "-H" << true;
        QTest::newRow("/?") << "/?" << true;
        QTest::newRow("/help") << "/help" << true;
        QTest::newRow("x?") << "x?" << true;
        QTest::newRow("h alone") << "h" << false;
        QTest::newRow("? alone") << "?" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("h first") << "hx" << false;
    }
    // Main returns true when it goes on to open the main window and false when it stops at the
    // version box. The comparison ties that return value to each row.
    void versionSwitchLooksAtTheSecondCharacterOnly()
    {
        QFETCH(QString, commandLine);
        QFETCH(bool, versionBox);
        // Both files are written so that no missing-file warning comes ahead of the version box.
        // The scripted services record message boxes instead of showing them.
        GuideFixture f;
        f.WriteFile("channels.txt", DefaultChannelText());
        f.WriteFile("progs.txt", "");
        QCOMPARE(Main(commandLine), !versionBox);
        if (versionBox) {
            QCOMPARE(f.services.messages,
                     (QList<MessageSpec>{{VersionBoxText(f.folder.path()), MessageIcon::Information,
                                          MessageButtons::Ok, false, "Duskplan"}}));
            // After the version box, start-up stops without loading any window.
            QVERIFY(LoadedWindows().isEmpty());
        } else {
            QCOMPARE(f.services.messages.size(), 0);
            QCOMPARE(LoadedWindows().size(), 1);
            QCOMPARE(LoadedWindows().first()->windowTitle(), QStringLiteral("Duskplan  v0.06 (2007/11/23)"));
            QVERIFY(LoadedWindows().first()->isVisible());
        }
        // The landscape page size is set in both branches, so page set-up runs even when start-up
        // stops at the version box.
        QCOMPARE(PageWidth, 297.0f);
        QCOMPARE(PageHeight, 210.0f);
        QVERIFY(Landscape);
    }

    void freshFolderWithTheVersionSwitch()
    {
        // No files are written, so start-up finds an empty folder.
        GuideFixture f;
        QVERIFY(!Main("/h"));
        const QStringList texts = f.services.Texts();
        // The order is the channel warning, then the missing programme data, then the version box.
        // So the version switch is acted on only after both files have been looked for.
        QCOMPARE(texts.size(), 3);
        QVERIFY(texts.at(0).startsWith("No channel definitions were found"));
        QVERIFY(texts.at(1).startsWith("Cannot locate programme data!"));
        QCOMPARE(texts.at(2), VersionBoxText(f.folder.path()));
        // A default channel file is written into the empty folder, while the programme file is
        // left uncreated.
        QCOMPARE(f.ReadFile("channels.txt"), DefaultChannelText());
        QVERIFY(!QFile::exists(f.Path("progs.txt")));
    }

    void failedStepIsReportedAndStartUpGoesOn()
    {
        GuideFixture f;
        f.WriteFile("channels.txt", DefaultChannelText());
        // The fourth line gives its start as 2000 without the h. The record before it loads and
        // the one after it does not, so loading stops at the first bad line.
        f.WriteFile("progs.txt", CrLfLines({"DATE 2007/11/23", "{", "  programme ANIM, 20h00-21h00, \"Read\"",
                                            "  programme ANIM, 2000-2100, \"Bad\"",
                                            "  programme ANIM, 21h00-22h00, \"Never\""}));
        QVERIFY(Main(""));
        QCOMPARE(f.services.messages.size(), 1);
        const MessageSpec& box = f.services.messages.first();
        QCOMPARE(box.title, CatchAllTitle);
        QCOMPARE(box.icon, MessageIcon::Error);
        QCOMPARE(box.buttons, MessageButtons::Ok);
        // The report lists Error, Code, P-DLL and Source as tab-laid label and value lines after a
        // blank line. The Error item quotes the file's line number and the offending line itself.
        QCOMPARE(box.text,
                 QStringLiteral(
                     "An uncaught error occurred within Duskplan (this means the problem was not picked up "
                     "on earlier, perhaps when it should have been).\r\n\r\n\tError:\tLine 4 of progs.txt "
                     "cannot be read (the start time needs two digits, \"h\" and two digits): programme "
                     "ANIM, 2000-2100, \"Bad\"\r\n\tCode:\t5\r\n\tP-DLL:\t0\r\n\tSource:\t"
                     "Duskplan.LoadProgrammes\r\n\r\nDuskplan will try to continue, but your date grid may "
                     "be incomplete."));
        // Only the programme read before the bad line is kept. The ten default channels load
        // normally, and the window still opens.
        QCOMPARE(ProgrammeCount(), 1);
        QCOMPARE(ChannelCount(), 10);
        QCOMPARE(LoadedWindows().size(), 1); // the main window opened all the same
    }

    // Selecting "Today" at start-up draws the guide; the window opens with that page, drawn once.
    void startUpShowsTodaysGuideDrawnOnce()
    {
        GuideFixture f;
        f.WriteFile("channels.txt", DefaultChannelText());
        f.WriteFile("progs.txt",
                    CrLfLines({"DATE 2007/11/23", "{", "  programme ANIM, 20h00-21h00, \"Read\"", "}"}));
        QVERIFY(Main(""));
        // frmPreview::Loaded gives the loaded guide window, or null when none is loaded.
        frmPreview* preview = frmPreview::Loaded();
        QVERIFY(preview && preview->isVisible());
        QCOMPARE(StartMode, qint16(1));
        PainterSurface& page = preview->picPreview->Surface();
        const QImage shown = preview->picPreview->Image();
        // OutputCount is cumulative, so the count taken here covers everything start-up drew on
        // this surface.
        const int startOutputs = page.OutputCount();

        // Drawing again must leave the shown image unchanged, which means the page start-up showed
        // was already the complete guide.
        DrawGuidePage(page);
        QCOMPARE(preview->picPreview->Image(), shown);
        const int oneDrawing = page.OutputCount() - startOutputs;
        QVERIFY(oneDrawing > 0);
        // If one drawing makes 40 outputs, start-up must have made fewer than 80. A second drawing
        // during start-up would fail this check.
        QVERIFY2(
            startOutputs < 2 * oneDrawing,
            qPrintable(
                QStringLiteral("%1 outputs at start-up, %2 a drawing").arg(startOutputs).arg(oneDrawing)));
    }

    // Each RunUnderCatchAll call reports its own failure and returns, so later calls still run.
    // The fourth call, which does not throw, runs its body and adds no message.
    void everyFailingStepIsReported()
    {
        GuideFixture f;
        // The four GuideError arguments appear as Error "First", Code -7, Source "Somewhere" and
        // P-DLL 2 in the report checked below.
        RunUnderCatchAll([] { throw GuideError("First", -7, "Somewhere", 2); });
        // A standard exception carries only its text. The report fills in Code 51, P-DLL 0 and
        // Source "Duskplan" for it.
        RunUnderCatchAll([] { throw std::runtime_error("Second"); });
        RunUnderCatchAll(
            [] { throw GuideError("Line 3 of progs.txt cannot be read: \"50%1 off\"", 5, "Here"); });
        bool ran = false;
        RunUnderCatchAll([&] { ran = true; });
        QVERIFY(ran);
        QCOMPARE(f.services.messages.size(), 3);
        QVERIFY(f.services.messages.at(0).text.contains(
            "\tError:\tFirst\r\n\tCode:\t-7\r\n\tP-DLL:\t2\r\n\tSource:\tSomewhere\r\n"));
        QVERIFY(f.services.messages.at(1).text.contains(
            "\tError:\tSecond\r\n\tCode:\t51\r\n\tP-DLL:\t0\r\n\tSource:\tDuskplan\r\n"));
        // A placeholder in the user's text stays text and takes none of the other items.
        QVERIFY(f.services.messages.at(2).text.contains(
            "\tError:\tLine 3 of progs.txt cannot be read: \"50%1 "
            "off\"\r\n\tCode:\t5\r\n\tP-DLL:\t0\r\n\tSource:\tHere\r\n"));
    }

    void unreadableFolderIsReportedWithTheSystemReason()
    {
        GuideFixture f;
        // A directory named channels.txt passes an existence check but cannot be opened as a file.
        // The resulting failure is reported with Code 75.
        QDir(f.folder.path()).mkdir("channels.txt"); // exists, but cannot be read as a file
        QVERIFY(!Main("/h"));
        QCOMPARE(f.services.messages.size(), 3); // the report, the missing programme file, the version box
        // The catch-all report comes first, before the missing-programme message and the version
        // box.
        QCOMPARE(f.services.messages.first().title, CatchAllTitle);
        QVERIFY2(f.services.messages.first().text.contains("\tCode:\t75\r\n"),
                 qPrintable(f.services.messages.first().text));
    }

    // Esc, like the close box, answers a question with its own default button: Yes where the
    // question offers Yes first, No where No is its default.
    void escapeGivesTheQuestionsDefault_data()
    {
        // answer holds the StandardButton value as an int, so it can be compared with both the
        // clicked button and result().
        QTest::addColumn<bool>("defaultNo");
        QTest::addColumn<int>("answer");
        QTest::newRow("default Yes") << false << int(QMessageBox::Yes);
        QTest::newRow("default No") << true << int(QMessageBox::No);
    }
    void escapeGivesTheQuestionsDefault()
    {
        QFETCH(bool, defaultNo);
        QFETCH(int, answer);
        // BuildMessageBox turns a MessageSpec (text, icon, buttons, default-No flag, title) into a
        // QMessageBox with no parent, owned here by the unique_ptr.
        const std::unique_ptr<QMessageBox> question = BuildMessageBox(
            {"The programme name \"A long name\" may be too long.\r\nWould you like to change it to be "
             "something shorter?",
             MessageIcon::Question, MessageButtons::YesNo, defaultNo, "Duskplan"},
            nullptr);
        // The default is checked before the box is shown. Esc must then click that same button and
        // make it the dialog's result.
        QCOMPARE(question->defaultButton(), question->button(QMessageBox::StandardButton(answer)));
        question->show();
        QVERIFY(QTest::qWaitForWindowExposed(question.get()));
        QTest::keyClick(question.get(), Qt::Key_Escape);
        QCOMPARE(question->clickedButton(), question->button(QMessageBox::StandardButton(answer)));
        QCOMPARE(question->result(), answer);
    }

    void messageBoxesShowTheirTextsAsWritten()
    {
        const std::unique_ptr<QMessageBox> question =
            BuildMessageBox({"Really?", MessageIcon::Question, MessageButtons::YesNo, true, "Ask"}, nullptr);
        QCOMPARE(question->windowTitle(), QStringLiteral("Ask"));
        QCOMPARE(question->icon(), QMessageBox::Question);
        QCOMPARE(question->defaultButton(), question->button(QMessageBox::No));
        QVERIFY(question->button(QMessageBox::Yes));
        // YesNo gives Yes and No buttons only, never an Ok button.
        QVERIFY(!question->button(QMessageBox::Ok));

        const std::unique_ptr<QMessageBox> plain = BuildMessageBox(
            {"The start time has not been given.", MessageIcon::None, MessageButtons::Ok, false, "Duskplan"},
            nullptr);
        // MessageIcon::None maps to QMessageBox::NoIcon, and a lone Ok button becomes the default.
        QCOMPARE(plain->icon(), QMessageBox::NoIcon);
        QCOMPARE(plain->defaultButton(), plain->button(QMessageBox::Ok));

        // Line breaks and tab stops are laid out, never shown as stray characters.
        const QString html =
            MessageTextToHtml("First line.\r\n\r\n\tError:\t<bad>\r\n\tCode:\t5\r\nLast & least");
        QVERIFY(!html.contains('\r') && !html.contains('\t') && !html.contains('\n'));
        QCOMPARE(
            html,
            QStringLiteral(
                "<div>First line.</div><div>&nbsp;</div><table cellspacing=\"0\" cellpadding=\"0\"><tr><td "
                "width=\"24\"></td>"
                "<td style=\"padding-right:12px\">Error:</td><td style=\"padding-right:12px\">"
                "&lt;bad&gt;</td></tr><tr><td width=\"24\"></td><td style=\"padding-right:12px\">"
                "Code:</td><td style=\"padding-right:12px\">5</td></tr></table><div>Last &amp; least</div>"));
    }

    void helpOpensTheHelpFileOwnedByTheMainWindow()
    {
        GuideFixture f;
        QWidget owner;
        // SetHelpOwner sets the widget that help windows are made children of, so findChild on the
        // owner finds them.
        SetHelpOwner(&owner);
        ShowHelp();
        QCOMPARE(OpenHelpWindowCount(), 1);
        auto* browser = owner.findChild<QTextBrowser*>("helpBrowser");
        QVERIFY(browser);
        // Without Duskplan.html in the folder, the browser still opens and shows a not-found
        // message.
        QVERIFY(browser->toPlainText().contains("The help file Duskplan.html was not found"));
        // CloseAllHelp closes every help window, bringing the open count back to zero.
        CloseAllHelp();
        QCOMPARE(OpenHelpWindowCount(), 0);

        // Once the help file exists it is loaded, and the two presses still leave a single browser
        // under the owner.
        f.WriteFile("Duskplan.html", "<html><body><h1>How to use the guide</h1></body></html>");
        ShowHelp();
        ShowHelp(); // a second press brings the same window forward
        QCOMPARE(owner.findChildren<QTextBrowser*>().size(), 1);
        QCOMPARE(owner.findChild<QTextBrowser*>()->toPlainText().trimmed(),
                 QStringLiteral("How to use the guide"));
    }

    // Everything a run keeps goes back to how a fresh run finds it, whichever layer keeps it.
    void resetForgetsTheWholeRun()
    {
        GuideFixture f;
        f.WriteFile("channels.txt", DefaultChannelText());
        f.WriteFile("progs.txt",
                    CrLfLines({"DATE 2007/11/23", "{", "  programme ANIM, 20h00-21h00, \"News\"", "}"}));
        // The command line is stored so that reset can be checked to clear it. Its second
        // character is x, so no version box appears and the main window opens.
        SetCommandLineText("/x");
        QVERIFY(Main(CommandLineText()));
        QPointer<frmPreview> preview = frmPreview::Loaded();
        QVERIFY(preview);
        QPointer<QWidget> other = new QWidget;
        RegisterLoadedWindow(other);
        ShowHelp();
        QCOMPARE(OpenHelpWindowCount(), 1);
        // Each of these settings is moved away from its fresh value, so the reset below has
        // something to undo in each layer.
        preview->SelectStartOption(2);
        LastEditedDate = 39409;
        ChannelsLoadIncomplete = ProgrammesLoadIncomplete = true;
        SetPreviewResolutionSource([] { return 1000; });
        // ShutDown sets ShuttingDown but leaves the loaded tables and page size as they were. Only
        // ResetRunState clears those.
        ShutDown();
        QVERIFY(ShuttingDown);
        QCOMPARE(ChannelCount(), 10);
        QCOMPARE(ProgrammeCount(), 1);
        QCOMPARE(PageWidth, 297.0f);

        ResetRunState();
        // Both QPointers are null afterwards, so reset destroys the windows rather than only
        // forgetting them.
        QVERIFY(!preview && !other);
        QVERIFY(LoadedWindows().isEmpty());
        QCOMPARE(frmPreview::Loaded(), nullptr);
        QCOMPARE(OpenHelpWindowCount(), 0);
        QVERIFY(!ShuttingDown);
        QCOMPARE(ChannelCount(), 0);
        QCOMPARE(Channels.at(0).ID, QStringLiteral("{ch??}"));
        QCOMPARE(ProgrammeCount(), 0);
        QCOMPARE(StartMode, qint16(0));
        QCOMPARE(PageWidth, 0.0f);
        QCOMPARE(PageHeight, 0.0f);
        QCOMPARE(GridRight, 0.0f);
        QVERIFY(!Landscape);
        QCOMPARE(LastEditedDate, 0);
        QVERIFY(!ChannelsLoadIncomplete && !ProgrammesLoadIncomplete);
        QCOMPARE(AppFolder(), QString());
        QCOMPARE(CommandLineText(), QString());
        // The resolution source set by hand is dropped, and the resolution no longer reads 1000.
        QVERIFY(PreviewResolution() != 1000);

        // Without a main window: a help window of its own and a resolution set by hand go as well.
        f.StartAgain();
        // After StartAgain no help owner is set, so this help window stands on its own. Reset must
        // still close it.
        ShowHelp();
        SetPreviewResolutionSource([] { return 1000; });
        QCOMPARE(OpenHelpWindowCount(), 1);
        ResetRunState();
        QCOMPARE(OpenHelpWindowCount(), 0);
        QVERIFY(PreviewResolution() != 1000);

        // A new run on the same folder loads a new main window.
        f.StartAgain();
        // A null command line behaves as an empty one: the main window loads again and the
        // programme file is read afresh.
        QVERIFY(Main(QString()));
        QVERIFY(frmPreview::Loaded());
        QCOMPARE(ProgrammeCount(), 1);
    }

    // F1 opens the help from every window. A modal dialog blocks every other window, so help asked
    // for there belongs to the dialog; elsewhere it belongs to the main window.
    void f1OpensTheHelpInEveryWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("guide") << "frmPreview";
        QTest::newRow("programme list") << "frmProgList";
        QTest::newRow("editor") << "frmProgEdit";
        QTest::newRow("new-channel dialog") << "frmAddChnl";
    }
    void f1OpensTheHelpInEveryWindow()
    {
        QFETCH(QString, window);
        GuideFixture f;
        f.WriteFile("channels.txt", DefaultChannelText());
        f.WriteFile("progs.txt", "");
        QVERIFY(Main(QString()));
        frmPreview* preview = frmPreview::Loaded();
        // target defaults to the guide. The other rows load the programme list, call NewProgramme
        // to bring up the editor, or build the add-channel dialog as a child of the guide, owned
        // by the unique_ptr.
        QWidget* target = preview;
        std::unique_ptr<frmAddChnl> dialog;
        if (window == QLatin1String("frmProgList")) {
            target = &frmProgList::Load();
        } else if (window == QLatin1String("frmProgEdit")) {
            NewProgramme();
            target = frmProgEdit::Loaded();
        } else if (window == QLatin1String("frmAddChnl")) {
            dialog = std::make_unique<frmAddChnl>(preview);
            target = dialog.get();
        }
        QVERIFY(target);
        target->show();
        // The window must be active for the F1 key click to reach it.
        QApplication::setActiveWindow(target);
        QCOMPARE(OpenHelpWindowCount(), 0);

        QTest::keyClick(target, Qt::Key_F1);
        QCOMPARE(OpenHelpWindowCount(), 1);
        // When a modal widget is up, the help window is looked for under the target. Otherwise it
        // is looked for under the guide window.
        auto* help = QApplication::activeModalWidget() ? target->findChild<QWidget*>("helpWindow")
                                                       : preview->findChild<QWidget*>("helpWindow");
        QVERIFY(help && help->isVisible());
        CloseAllHelp();
    }

    // The help window fits the screen it opens on (also a screen lower than the window would like to
    // be: tst_initialise_small_screen) and stands in its middle; Esc or Ctrl+W closes it.
    void helpWindowFitsTheScreenAndClosesWithItsKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
    }
    void helpWindowFitsTheScreenAndClosesWithItsKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        GuideFixture f;
        QWidget owner;
        SetHelpOwner(&owner);
        ShowHelp();
        auto* help = owner.findChild<QWidget*>("helpWindow");
        QVERIFY(help);
        // availableGeometry leaves out areas the system reserves, and frameGeometry includes the
        // window's decorations. The whole frame must fit inside.
        const QRect area = help->screen()->availableGeometry();
        QVERIFY2(area.contains(help->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                      .arg(help->x())
                                                                      .arg(help->y())
                                                                      .arg(help->width())
                                                                      .arg(help->height())));
        // Allowing one pixel either way covers the rounding that occurs when the spare space is
        // odd.
        QVERIFY(qAbs(help->frameGeometry().center().x() - area.center().x()) <= 1);
        QVERIFY(qAbs(help->frameGeometry().center().y() - area.center().y()) <= 1);

        QApplication::setActiveWindow(help);
        // The key goes to the browser inside the help window, so the shortcut has to work while
        // that child has focus.
        QTest::keyClick(help->findChild<QTextBrowser*>("helpBrowser"), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        // Closing the help window only schedules its deletion. Posted deferred deletes are
        // delivered here before the count is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(OpenHelpWindowCount(), 0);
    }

    // Ctrl+P in the guide asks and prints as its "&Print" button does; Ctrl+Q closes the guide, and
    // so ends the program, as its close box does.
    void guideKeysPrintAndQuit()
    {
        GuideFixture f;
        f.WriteFile("channels.txt", DefaultChannelText());
        f.WriteFile("progs.txt", "");
        QVERIFY(Main(QString()));
        frmPreview* preview = frmPreview::Loaded();
        QApplication::setActiveWindow(preview);

        // The print button's questions land in the recorded messages. std::exchange takes them and
        // empties the list, so the Ctrl+P messages are compared against them alone.
        preview->btnPrint->click();
        const QList<MessageSpec> byButton = std::exchange(f.services.messages, {});
        QVERIFY(!byButton.isEmpty());
        QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(f.services.messages, byButton);

        QVERIFY(!ShuttingDown);
        // Ctrl+Q closes the guide, and closing the guide starts shut-down. The flag is set, the
        // program end is requested once, and no windows remain loaded.
        QTest::keyClick(preview, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(ShuttingDown);
        QCOMPARE(f.services.endProgramCalls, 1);
        QVERIFY(LoadedWindows().isEmpty());
    }

    void shutDownUnloadsEverythingOnce()
    {
        GuideFixture f;
        // The QPointers turn null once the windows are really destroyed, which lets the test see
        // that shut-down deleted them.
        QPointer<QWidget> first = new QWidget;
        QPointer<QWidget> second = new QWidget;
        RegisterLoadedWindow(first);
        RegisterLoadedWindow(second);
        first->show();
        second->show();
        SetHelpOwner(first);
        ShowHelp();
        QVERIFY(!ShuttingDown);
        // ShutDown closes help and empties the loaded-window list at once. The windows themselves
        // go only when deferred deletes are delivered.
        ShutDown();
        QVERIFY(ShuttingDown);
        QCOMPARE(OpenHelpWindowCount(), 0);
        QVERIFY(LoadedWindows().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first && !second);
        QCOMPARE(f.services.endProgramCalls, 1);

        auto* late = new QWidget;
        RegisterLoadedWindow(late);
        // With ShuttingDown already set, ShutDown returns straight away. The window registered
        // afterwards stays listed, and the program end is not requested again.
        ShutDown(); // already under way: nothing happens
        QCOMPARE(f.services.endProgramCalls, 1);
        QCOMPARE(LoadedWindows(), QList<QWidget*>{late});
    }
};

// QTEST_MAIN creates the full application object that the windows, screens and key clicks in these
// tests need.
QTEST_MAIN(TestInitialise)
#include "tst_initialise.moc"
