// Duskplan in German, as a German desktop session (de_DE.UTF-8) starts it: the windows, the messages,
// the page and the command line speak German, while the data files stay the same in every language.
#include "support/editor_driving.h"
#include "support/recording_surface.h"
#include "support/scripted_services.h"
#include "support/window_driving.h"

#include "app/catch_all.h"
#include "app/start_up.h"
#include "app/weekly_job.h"
#include "app/window_wiring.h"
#include "guide/guide_text.h"
#include "guide/tables.h"
#include "guide_files/channel_file.h"
#include "guide_files/data_saves.h"
#include "guide_files/programme_file.h"
#include "guide_output/date_grid_m.h"
#include "guide_output/frm_preview.h"
#include "guide_output/guide_page.h"
#include "programme_ui/frm_add_chnl.h"
#include "programme_ui/frm_prog_edit.h"
#include "programme_ui/frm_prog_list.h"
#include "programme_ui/programme_m.h"
#include "shell/help.h"
#include "shell/translations.h"

#include <QAbstractButton>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

Q_DECLARE_METATYPE(MessageSpec)

namespace {
constexpr qint32 Nov23 = 39409; // Friday 23 November 2007, "today" in these tests

// The page of the first evening 23 November 2007, as the English guide's tests draw it.
void SetUpPage(GuideFixture& fixture)
{
    PageWidth = 297;
    PageHeight = 210;
    StartMode = 1;
    fixture.services.now = QDateTime(QDate(2007, 11, 23), QTime(20, 0));
}

std::unique_ptr<QWidget> OpenWindow(const QString& window)
{
    if (window == QLatin1String("frmPreview"))
        return std::make_unique<frmPreview>();
    if (window == QLatin1String("frmProgList"))
        return std::make_unique<frmProgList>();
    return std::make_unique<frmAddChnl>();
}

// The text a user reads on a control: a button's or label's text, a window's title, a tool tip.
QString ShownText(const QObject* control, const char* property)
{
    return control ? control->property(property).toString() : QStringLiteral("(no such control)");
}
} // namespace

class TestGerman : public QObject
{
    Q_OBJECT

  private slots:
    // The locale is the run's own: German, and C for the files' cases once more.
    void initTestCase() { InstallTranslations(); }

    void windowsSpeakGerman_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control"); // empty for the window itself
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("text");

        QTest::newRow("guide: Edit") << "frmPreview"
                                     << "btnEdit" << QByteArray("text") << "&Ändern";
        QTest::newRow("guide: Print") << "frmPreview"
                                      << "btnPrint" << QByteArray("text") << "&Drucken";
        QTest::newRow("guide: First") << "frmPreview"
                                      << "optStart0" << QByteArray("text") << "Anfang";
        QTest::newRow("guide: Today") << "frmPreview"
                                      << "optStart1" << QByteArray("text") << "Heute";
        QTest::newRow("guide: Tomorrow") << "frmPreview"
                                         << "optStart2" << QByteArray("text") << "Morgen";
        QTest::newRow("guide: help") << "frmPreview"
                                     << "btnHelp" << QByteArray("toolTip") << "Hilfe";
        QTest::newRow("list: title") << "frmProgList"
                                     << "" << QByteArray("windowTitle") << "Sendungen";
        QTest::newRow("list: new") << "frmProgList"
                                   << "btnNew" << QByteArray("text") << "&Neu anlegen";
        QTest::newRow("list: delete") << "frmProgList"
                                      << "btnDelete" << QByteArray("text") << "&Löschen";
        QTest::newRow("list: close") << "frmProgList"
                                     << "btnClose" << QByteArray("text") << "&Schließen";
        QTest::newRow("channel: title") << "frmAddChnl"
                                        << "" << QByteArray("windowTitle") << "Neuer Sender";
        QTest::newRow("channel: ID") << "frmAddChnl"
                                     << "lblID" << QByteArray("text") << "Senderkennung";
    }

    void windowsSpeakGerman()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QByteArray, property);
        QFETCH(QString, text);
        GuideFixture f;
        SetUpPage(f);
        const std::unique_ptr<QWidget> shown = OpenWindow(window);
        const QObject* found = control.isEmpty() ? shown.get() : shown->findChild<QObject*>(control);
        QCOMPARE(ShownText(found, property.constData()), text);
    }

    // The longer German captions along the top of the guide stand whole: a button's with room on both
    // sides, and none runs into the control beside it.
    void previewCaptionsAreWhole()
    {
        GuideFixture f;
        SetUpPage(f);
        frmPreview preview;
        int captionsEnd = 0;
        for (const char* name : {"btnEdit", "btnPrint", "optStart0", "optStart1", "optStart2"}) {
            const auto* control = preview.findChild<QAbstractButton*>(QLatin1String(name));
            QVERIFY(control);
            const int caption =
                control->fontMetrics().horizontalAdvance(QString(control->text()).remove(QLatin1Char('&')));
            const bool button = qobject_cast<const QPushButton*>(control) != nullptr;
            // An option's caption follows its circle.
            const int captionStart = button ? (control->width() - caption) / 2 : control->height();
            QVERIFY2(control->x() >= captionsEnd, name);
            QVERIFY2(captionStart + caption <= control->width() - (button ? 4 : 0), name);
            if (button)
                QVERIFY2(captionStart >= 4, name);
            captionsEnd = control->x() + captionStart + caption;
        }
    }

    // The editor as a new programme opens it, and its accept with the messages it gives.
    void editorSpeaksGerman_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("start");
        QTest::addColumn<qint32>("date");
        QTest::addColumn<MessageSpec>("message");

        const QString title = QStringLiteral("Duskplan");
        QTest::newRow("no name") << ""
                                 << "21:00" << Nov23
                                 << MessageSpec{"Hoppla! Kein Sendungsname.", MessageIcon::Warning,
                                                MessageButtons::Ok, false, title};
        QTest::newRow("no start") << "News"
                                  << "" << Nov23
                                  << MessageSpec{"Die Anfangszeit wurde nicht angegeben.", MessageIcon::None,
                                                 MessageButtons::Ok, false, title};
        QTest::newRow("hours past 23")
            << "News"
            << "25:00" << Nov23
            << MessageSpec{"Die Stunde der Anfangszeit ist ungültig – sie muss zwischen 0 und 23 liegen!",
                           MessageIcon::Warning, MessageButtons::Ok, false, title};
        QTest::newRow("in the past") << "News"
                                     << "21:00" << Nov23 - 1
                                     << MessageSpec{"Sie legen das Datum einer Sendung in die Vergangenheit. "
                                                    "Ist das beabsichtigt?",
                                                    MessageIcon::Question, MessageButtons::YesNo, true,
                                                    title};
    }

    void editorSpeaksGerman()
    {
        QFETCH(QString, name);
        QFETCH(QString, start);
        QFETCH(qint32, date);
        QFETCH(MessageSpec, message);
        GuideFixture f;
        Channels << ChannelRecord{1, "Das Erste", "ARD1"};
        NewProgramme();
        frmProgEdit* editor = frmProgEdit::Loaded();
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QStringLiteral("Neue Sendung hinzufügen"));
        QCOMPARE(editor->btnAccept->text(), QStringLiteral("&Hinzufügen"));
        FillEditor(name, start, QStringLiteral("22:00"), date, QStringLiteral("Das Erste"));
        f.services.answers << MessageAnswer::No;

        QVERIFY(!AcceptProgramme());
        QCOMPARE(f.services.messages, QList<MessageSpec>{message});
    }

    // A programme opened for editing is stored with "Speichern"; the overlap it meets is named with
    // its times joined by an en dash.
    void editorNamesAnOverlapInGerman()
    {
        GuideFixture f;
        Channels << ChannelRecord{1, "Das Erste", "ARD1"};
        Programmes << ProgrammeRecord{Nov23, 1255, 1315, 1, "Quiz", false}
                   << ProgrammeRecord{Nov23, 1320, 1380, 1, "Krimi", false};
        EditProgramme(2);
        frmProgEdit* editor = frmProgEdit::Loaded();
        QVERIFY(editor);
        QCOMPARE(editor->btnAccept->text(), QStringLiteral("&Speichern"));
        FillEditor(QStringLiteral("Krimi"), QStringLiteral("21:00"), QStringLiteral("22:00"), Nov23,
                   QStringLiteral("Das Erste"));
        f.services.answers << MessageAnswer::No;

        QVERIFY(!AcceptProgramme());
        QCOMPARE(f.services.Texts(),
                 QStringList{"„Krimi“ überschneidet sich am selben Abend mit einer anderen Sendung:\r\n"
                             "\t„Quiz“ auf Das Erste, 20:55–21:55\r\n\r\nTrotzdem speichern?"});
    }

    // A row of the programme list reads as German punctuation has it, and is never cut short: at the
    // list's size as it opens a row of usual length is whole, "(wichtig)" included, and a longer one
    // is whole behind the scroll bar.
    void programmeListRowsInGerman_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<bool>("important");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("wholeInView");
        QTest::newRow("ordinary") << "Das Erste" << false << "20:15–20:30: „Tagesschau“ auf Das Erste"
                                  << true;
        QTest::newRow("important") << "Das Erste" << true
                                   << "20:15–20:30: „Tagesschau“ auf Das Erste (wichtig)" << true;
        QTest::newRow("important, long channel name")
            << "Bayerisches Fernsehen Süd" << true
            << "20:15–20:30: „Tagesschau“ auf Bayerisches Fernsehen Süd (wichtig)" << false;
    }

    void programmeListRowsInGerman()
    {
        QFETCH(QString, channel);
        QFETCH(bool, important);
        QFETCH(QString, row);
        QFETCH(bool, wholeInView);
        GuideFixture f;
        f.services.now = QDateTime(QDate(2007, 11, 23), QTime(20, 0));
        Channels << ChannelRecord{1, channel, "ARD1"};
        Programmes << ProgrammeRecord{Nov23, 1215, 1230, 1, "Tagesschau", important};
        FillProgrammeTree(0);
        QTreeWidget* tree = frmProgList::Loaded()->plist;
        QTreeWidgetItem* node = FindNode(tree, QStringLiteral("prog_1"));
        QVERIFY(node);
        QCOMPARE(node->text(0), row);
        QVERIFY(NodeInView(tree, node));
        // The column is as wide as its longest row, so a row that the list cannot show whole is reached
        // with the scroll bar instead of ending in an ellipsis.
        QCOMPARE(tree->horizontalScrollBar()->maximum() > 0, !wholeInView);
    }

    // The question names a day with its month and year, which its node leaves to the branches above.
    void deletingABranchAsksInGerman_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("question");
        QTest::newRow("day") << "day_20071123"
                             << "3 Sendungen von Freitag, 23. November 2007, löschen?";
        QTest::newRow("month") << "month_200711"
                               << "4 Sendungen von November 2007 löschen?";
        QTest::newRow("year") << "year_2007"
                              << "4 Sendungen von 2007 löschen?";
    }

    void deletingABranchAsksInGerman()
    {
        QFETCH(QString, node);
        QFETCH(QString, question);
        GuideFixture f;
        f.services.now = QDateTime(QDate(2007, 11, 23), QTime(20, 0));
        Channels << ChannelRecord{1, "Das Erste", "ARD1"};
        for (const qint32 minute : {1200, 1215, 1260})
            Programmes << ProgrammeRecord{Nov23, minute, minute + 15, 1, "Tagesschau", false};
        Programmes << ProgrammeRecord{Nov23 + 1, 1200, 1215, 1, "Tagesschau", false};
        FillProgrammeTree(0);
        QTreeWidget* tree = frmProgList::Loaded()->plist;
        ClickNode(tree, FindNode(tree, node));
        f.services.answers << MessageAnswer::No;
        QTest::keyClick(tree, Qt::Key_Delete);
        QCOMPARE(f.services.Texts(), QStringList{question});
        QCOMPARE(ProgrammeCount(), 4);
    }

    // The version box names the data folder as the help and --help do, and the date as German writes it.
    void versionBoxInGerman()
    {
        GuideFixture f;
        f.WriteFile(QStringLiteral("channels.txt"), GuideFixture::CaseFile("channels_saved", "channels.txt"));
        f.WriteFile(QStringLiteral("progs.txt"), GuideFixture::CaseFile("programmes_saved", "progs.txt"));
        QVERIFY(!Main(QStringLiteral("/h")));
        QCOMPARE(f.services.Texts(),
                 QStringList{QStringLiteral("Dies ist Duskplan Version 0.06 vom 23.11.2007."
                                            "\r\n\r\nDer Datenordner ist „%1“\r\n")
                                 .arg(QDir::toNativeSeparators(AppFolder()))});
    }

    // Qt's own texts (the standard buttons of every box) come from Qt's German translation.
    void qtsOwnButtonsSpeakGerman()
    {
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&Nein"));
    }

    // The help opens in German where the German file is installed beside the English one, and in
    // English where it is not.
    void helpInTheUsersLanguage_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("German beside English") << QStringList{"Duskplan.html", "Duskplan_de.html"} << "Hilfe";
        QTest::newRow("English alone") << QStringList{"Duskplan.html"} << "Help";
        QTest::newRow("none") << QStringList{} << "Die Hilfe ist nicht verfügbar";
    }

    void helpInTheUsersLanguage()
    {
        QFETCH(QStringList, installed);
        QFETCH(QString, shown);
        GuideFixture f;
        for (const QString& name : installed) {
            const QByteArray heading = name.contains(QLatin1String("_de")) ? "Hilfe" : "Help";
            f.WriteFile(name, "<html><body><h1>" + heading + "</h1></body></html>");
        }
        QWidget owner;
        SetHelpOwner(&owner);
        ShowHelp();
        const auto* browser = owner.findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
        QVERIFY(browser);
        QCOMPARE(browser->toPlainText().section(QLatin1Char('\n'), 0, 0).trimmed(), shown);
        QCOMPARE(owner.findChild<QWidget*>(QStringLiteral("helpWindow"))->windowTitle(),
                 QStringLiteral("Duskplan-Hilfe"));
        CloseAllHelp();
    }

    // The header in German and on the 24-hour clock, the day's label in the German order.
    void pageLabels()
    {
        GuideFixture f;
        SetUpPage(f);
        RecordingSurface surface;
        DrawGuidePage(surface);
        const QStringList texts = surface.Texts();
        QCOMPARE(texts.mid(0, 12), (QStringList{"Datum", "19 Uhr", "20 Uhr", "21 Uhr", "22 Uhr", "23 Uhr",
                                                "0 Uhr", "1 Uhr", "2 Uhr", "3 Uhr", "Fr.", "23. Nov."}));
    }

    // A file the program wrote under another locale reads into the same table here, and is written
    // back byte for byte: keywords, dates and numbers are the same in every language. The same cases
    // run under the C locale as well.
    void filesAreTheSameInEveryLocale_data()
    {
        QTest::addColumn<QString>("testCase");
        QTest::addColumn<QString>("file");
        QTest::newRow("channels") << "channels_saved"
                                  << "channels.txt";
        QTest::newRow("programmes") << "programmes_saved"
                                    << "progs.txt";
        QTest::newRow("programmes in UTF-8") << "utf8_programmes"
                                             << "progs_saved.txt";
    }

    void filesAreTheSameInEveryLocale()
    {
        QFETCH(QString, testCase);
        QFETCH(QString, file);
        GuideFixture f;
        const QByteArray written = GuideFixture::CaseFile(testCase, file);
        const bool programmes = file != QLatin1String("channels.txt");
        f.WriteFile(QStringLiteral("channels.txt"),
                    programmes ? GuideFixture::CaseFile("channels_saved", "channels.txt") : written);
        if (programmes)
            f.WriteFile(QStringLiteral("progs.txt"), written);
        LoadChannels();
        if (programmes)
            LoadProgrammes();
        QCOMPARE(f.services.Texts(), QStringList());
        QVERIFY(programmes ? ProgrammeCount() > 0 : ChannelCount() > 0);
        QVERIFY(programmes ? SaveProgrammes() : SaveChannels());
        QCOMPARE(f.ReadFile(programmes ? QStringLiteral("progs.txt") : QStringLiteral("channels.txt")),
                 written);
    }

    // The command line's own texts, as a German user's terminal shows them.
    void commandLineSpeaksGerman_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output"); // what standard output and standard error begin with

        QTest::newRow("--help") << QStringList{"--help"} << 0
                                << "Aufruf: duskplan                 öffnet das Vorschaufenster\n";
        QTest::newRow("unknown option")
            << QStringList{"--pfd", "x.pdf"} << 2 << "duskplan: unbekannte Option „--pfd“\nAufruf: duskplan";
        QTest::newRow("--version") << QStringList{"--version"} << 0
                                   << "Duskplan Version 0.06 vom 23.11.2007\n";
        QTest::newRow("no display")
            << QStringList{} << 1
            << "duskplan: Das Fenster braucht eine Anzeige, und es gibt keine "
               "(DISPLAY ist nicht gesetzt).\n"
               "Starten Sie Duskplan aus einer Desktop-Sitzung; „duskplan --pdf DATEI“ "
               "schreibt die Übersicht ohne Anzeige.\n";
    }

    void commandLineSpeaksGerman()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        GuideFixture f;
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), f.folder.path());
        // As a text console has it: the command line's answers need no display, and the window says so.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QLatin1String(name));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(DUSKPLAN_PROGRAM), arguments);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), exitCode);
        const QString printed =
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
        QVERIFY2(printed.startsWith(output), qPrintable(printed));
    }

    // The weekly job's settings file is written for a German user with German comments and a German
    // weekday, and reads back as the English one does.
    void weeklySettingsToFillInAreGerman()
    {
        const QByteArray text = WeeklySettingsTemplate();
        QVERIFY2(text.contains("when = Freitag 18:00\n"), text.constData());
        QStringList errors;
        const std::optional<WeeklySettings> settings =
            ReadWeeklySettings(text, QStringLiteral("/daten"), QStringLiteral("/home/ich"), errors);
        QCOMPARE(errors, QStringList());
        QVERIFY(settings);
        QCOMPARE(settings->weekday, 5);
        QCOMPARE(settings->time, QTime(18, 0));
        QCOMPARE(settings->pdf, QStringLiteral("/daten/uebersicht.pdf"));
        QCOMPARE(settings->calendar, QStringLiteral("/daten/uebersicht.ics"));
        QCOMPARE(settings->start, QStringLiteral("today"));
        QVERIFY(!settings->print);
    }
};

QTEST_MAIN(TestGerman)
#include "tst_german.moc"
