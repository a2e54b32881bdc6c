// The programme list: the tree built from the tables, the day it opens on, the buttons that follow
// the node clicked, deleting, its size limits, and the way from the guide and back.

#include "support/file_limit.h"
#include "support/scripted_services.h"
#include "support/window_driving.h"

#include "app/catch_all.h"
#include "app/start_up.h"
#include "app/window_wiring.h"
#include "guide/guide_text.h"
#include "guide/tables.h"
#include "guide_files/data_saves.h"
#include "guide_files/programme_file.h"
#include "guide_output/frm_preview.h"
#include "guide_output/page_picture.h"
#include "programme_ui/frm_prog_edit.h"
#include "programme_ui/frm_prog_list.h"
#include "programme_ui/programme_m.h"
#include "shell/application.h"
#include "shell/help.h"
#include "shell/window_look.h"

#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Day numbers as the date field of ProgrammeRecord holds them. Dec2 is Nov23 + 9, and the tests
// use Nov23 + 1 as a day with no programmes. The tree turns each one into a key of the form
// day_yyyyMMdd.
constexpr qint32 Nov23 = 39409;    // Friday 23 November 2007
constexpr qint32 Dec2 = 39418;     // Sunday 2 December 2007
constexpr qint32 Nov1Next = 39753; // Saturday 1 November 2008

// These are the lines every saved programme file starts with. CrLfLines joins them with CR LF in
// the comparisons, and a file with no programmes is exactly these lines and nothing else.
const QStringList FileHeader{"; programme data file",
                             ";",
                             "; automatically created by Duskplan v0.06",
                             "; https://www.quillond.net/software/duskplan/",
                             ";",
                             ""};

// A programme's fourth field is the channel's position in this table (1 or 2), not the 1 or 14
// stored first. The expected tree lines bear this out: channel 2 shows the second channel's name,
// and 0 matches no channel.
void TwoChannels()
{
    Channels << ChannelRecord{1, "BBC 1", "BBC1"} << ChannelRecord{14, "Anime Central", "ANIM"};
}

// Two years with a November each, two programmes with the same date and start, one past midnight,
// one on a channel that is not in the channel table.
void FiveProgrammes()
{
    // The fields are date, start minute, end minute, channel position, name and important flag.
    // 1260 to 1320 shows as 21:00-22:00, and 1530 shows as 01:30 on its own date's day node, since
    // 1530 / 60 = 25.5. The slots in the order added are News 1, Late 2, Tie 3, Early 4 and
    // December 5.
    TwoChannels();
    Programmes << ProgrammeRecord{Nov23, 1260, 1320, 1, "News", false}
               << ProgrammeRecord{Nov1Next, 1530, 1560, 2, "Late", true}
               << ProgrammeRecord{Nov23, 1260, 1290, 0, "Tie", false}
               << ProgrammeRecord{Nov23, 1200, 1230, 1, "Early", false}
               << ProgrammeRecord{Dec2, 1140, 1200, 2, "December", false};
}

// Every helper and test reaches the list window through frmProgList::Load. They read its tree and
// buttons after acting on it, so they depend on each call giving back the same window.
frmProgList& List()
{
    return frmProgList::Load();
}

// The tests expect an empty key here when the tree has no current item.
QString CurrentKey()
{
    return frmProgList::NodeKey(List().plist->currentItem());
}

// A key with no node counts as closed, the same as a node that is not expanded.
bool Expanded(const QString& key)
{
    QTreeWidgetItem* node = FindNode(List().plist, key);
    return node && node->isExpanded();
}

// This is the question expected before deleting a single programme: Yes/No, with the programme's
// name in double quotes. It is compared field by field with what the scripted services record.
MessageSpec DeleteQuestion(const QString& name)
{
    return MessageSpec{QStringLiteral("Are you sure you want to delete \"%1\"?").arg(name),
                       MessageIcon::Question, MessageButtons::YesNo, true, "Duskplan"};
}

// 1440 twips an inch over 96 pixels an inch gives 15 twips a pixel, so layout checks allow one
// pixel of rounding either way.
bool NearTwips(double actual, double expected)
{
    return qAbs(actual - expected) <= 15; // a pixel at 96 dpi
}

// This is a macro so that QVERIFY2 reports the line of the failing check and returns from the test
// that uses it.
#define COMPARE_TWIPS(actual, expected)                                                                      \
    QVERIFY2(NearTwips(actual, expected),                                                                    \
             qPrintable(QStringLiteral("%1 twips, expected %2").arg(actual).arg(expected)))

// This is the same form as DeleteQuestion but with the whole text given, for the one question
// asked about every programme of a year, month or day.
MessageSpec BulkQuestion(const QString& text)
{
    return MessageSpec{text, MessageIcon::Question, MessageButtons::YesNo, true, "Duskplan"};
}

// Slots run from 1 to ProgrammeCount, so index 0 is never read. Names come out in slot order,
// which shows how a deletion moves later programmes down.
QStringList ProgrammeNames()
{
    QStringList names;
    for (int slot = 1; slot <= ProgrammeCount(); ++slot)
        names << Programmes.at(slot).Name;
    return names;
}

// A click on the node's expand button, which opens or closes its branch.
void ClickBranchButton(QTreeWidget* tree, QTreeWidgetItem* node)
{
    // Scrolling first keeps the row inside the viewport, so the click position below is on screen.
    tree->scrollToItem(node);
    // The expand button sits in the indentation left of the item's own rectangle. The click lands
    // half an indentation left of it, level with the row's middle.
    const QRect row = tree->visualItemRect(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      QPoint(row.left() - tree->indentation() / 2, row.center().y()));
}

double TwipsX(int pixels)
{
    // This turns a widget position in pixels into twips by the list window's logical dpi. At 96
    // dpi, 100 pixels give 1500 twips.
    return pixels * 1440.0 / List().logicalDpiX();
}

double TwipsY(int pixels)
{
    return pixels * 1440.0 / List().logicalDpiY();
}
} // namespace

// Each test constructs its own GuideFixture and fills the channel and programme tables itself.
// Answers queued on f.services.answers are taken by the questions the window asks, and
// f.services.messages records each message shown.
class TestProgrammeList : public QObject
{
    Q_OBJECT

  private slots:
    // This checks the whole shape of the tree. Years and months come in date order and days are
    // named by weekday and ordinal. A day's programmes are listed by start time, and the two 21:00
    // programmes come as prog_1 then prog_3.
    void treeHoldsEveryProgrammeByYearMonthAndDay()
    {
        GuideFixture f;
        FiveProgrammes();
        FillProgrammeTree(0);
        const QStringList expected{
            " > year_2007 : 2007",
            "year_2007 > month_200711 : November",
            "month_200711 > day_20071123 : Friday 23rd",
            "day_20071123 > prog_4 : 20:00-20:30 : \"Early\" on BBC 1",
            "day_20071123 > prog_1 : 21:00-22:00 : \"News\" on BBC 1",
            "day_20071123 > prog_3 : 21:00-21:30 : \"Tie\" on {ch??}",
            "year_2007 > month_200712 : December",
            "month_200712 > day_20071202 : Sunday 2nd",
            "day_20071202 > prog_5 : 19:00-20:00 : \"December\" on Anime Central",
            " > year_2008 : 2008",
            "year_2008 > month_200811 : November",
            "month_200811 > day_20081101 : Saturday 1st",
            "day_20081101 > prog_2 : 01:30-02:00 : \"Late\" on Anime Central (important)",
        };
        QCOMPARE(TreeLines(List().plist), expected);
        // A rebuild starts from nothing: no node is listed twice.
        FillProgrammeTree(0);
        QCOMPARE(TreeLines(List().plist), expected);
        // 486 twips is about 32 pixels at 96 dpi; the tree's indentation is set from that twip
        // value.
        QCOMPARE(List().plist->indentation(), TwipsToPixelsX(List().plist, 486));
    }

    // Run once in an English and once in a German locale.
    void dayNodesFollowTheLocale_data()
    {
        // The rows are days of one month chosen for their English ordinal endings: 1st, 2nd, 3rd
        // and 4th, then 11th to 13th, which take th, then 21st to 23rd, which go back to st, nd
        // and rd, and 31st. German shows the bare number.
        QTest::addColumn<qint32>("date");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::newRow("1") << 39417 << "Saturday 1st"
                           << "Samstag 1";
        QTest::newRow("2") << 39418 << "Sunday 2nd"
                           << "Sonntag 2";
        QTest::newRow("3") << 39419 << "Monday 3rd"
                           << "Montag 3";
        QTest::newRow("4") << 39420 << "Tuesday 4th"
                           << "Dienstag 4";
        QTest::newRow("11") << 39427 << "Tuesday 11th"
                            << "Dienstag 11";
        QTest::newRow("12") << 39428 << "Wednesday 12th"
                            << "Mittwoch 12";
        QTest::newRow("13") << 39429 << "Thursday 13th"
                            << "Donnerstag 13";
        QTest::newRow("21") << 39437 << "Friday 21st"
                            << "Freitag 21";
        QTest::newRow("22") << 39438 << "Saturday 22nd"
                            << "Samstag 22";
        QTest::newRow("23") << 39439 << "Sunday 23rd"
                            << "Sonntag 23";
        QTest::newRow("31") << 39447 << "Monday 31st"
                            << "Montag 31";
    }

    void dayNodesFollowTheLocale()
    {
        QFETCH(qint32, date);
        QFETCH(QString, english);
        QFETCH(QString, german);
        GuideFixture f;
        TwoChannels();
        Programmes << ProgrammeRecord{date, 1200, 1260, 1, "News", false};
        FillProgrammeTree(0);
        // The test sets no locale. It reads the system language, so which column is checked
        // depends on how the run is started.
        const bool inGerman = QLocale::system().language() == QLocale::German;
        // The day key is rebuilt from the day of the month alone, with year and month fixed as for
        // every row. The row for 11 gives the key day_20071211.
        const QString day = QDate(2007, 12, DateFromDayNumber(date).day()).toString("yyyyMMdd");
        QTreeWidgetItem* node = FindNode(List().plist, "day_" + day);
        QVERIFY(node);
        QCOMPARE(node->text(0), inGerman ? german : english);
        QCOMPARE(FindNode(List().plist, "month_200712")->text(0), inGerman ? "Dezember" : "December");
    }

    void opensOnTheDayToSelect_data()
    {
        QTest::addColumn<qint32>("date");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("lastProgramme");
        // A date of 0 asks for today, taken from f.services.now, while a stored date asks for that
        // day. A day with no programmes leaves nothing selected and no month or day opened.
        QTest::newRow("today") << 0 << QDate(2007, 11, 23) << "day_20071123"
                               << "month_200711"
                               << "prog_3";
        QTest::newRow("stored programme's day") << Nov1Next << QDate(2007, 11, 23) << "day_20081101"
                                                << "month_200811"
                                                << "prog_2";
        QTest::newRow("nothing on today") << 0 << QDate(2007, 11, 24) << ""
                                          << ""
                                          << "";
        QTest::newRow("nothing on that day") << Nov23 + 1 << QDate(2007, 11, 23) << ""
                                             << ""
                                             << "";
    }

    void opensOnTheDayToSelect()
    {
        QFETCH(qint32, date);
        QFETCH(QDate, today);
        QFETCH(QString, selected);
        QFETCH(QString, month);
        QFETCH(QString, lastProgramme);
        GuideFixture f;
        f.services.now = QDateTime(today, QTime(23, 30));
        FiveProgrammes();
        FillProgrammeTree(date);

        // FillProgrammeTree leaves the window shown and the tree holding the focus, as well as
        // building it.
        QVERIFY(List().isVisible());
        QCOMPARE(List().focusWidget(), List().plist);
        QCOMPARE(CurrentKey(), selected);
        QCOMPARE(List().plist->selectedItems().size(), selected.isEmpty() ? 0 : 1);
        // Every year is open on its months; only the selected day and its month are open below that.
        QVERIFY(Expanded("year_2007") && Expanded("year_2008"));
        for (const QString key : {"month_200711", "month_200712", "month_200811"})
            QCOMPARE(Expanded(key), key == month);
        for (const QString key : {"day_20071123", "day_20071202", "day_20081101"})
            QCOMPARE(Expanded(key), key == selected);
        // lastProgramme is the opened day's last programme by start time. It must be scrolled into
        // view, not just the day node above it.
        if (!lastProgramme.isEmpty())
            QVERIFY(NodeInView(List().plist, FindNode(List().plist, lastProgramme)));
        // A fresh build clears NodeID, so Edit stays off even when a day is selected.
        QVERIFY(List().NodeID.isEmpty());
        QVERIFY(!List().btnEdit->isEnabled());
        // The opened day is seen selected, and "Delete selected" deletes it as the Delete key would.
        QCOMPARE(List().btnDelete->isEnabled(), !selected.isEmpty());
    }

    void selectedDayIsScrolledIntoViewInALongList()
    {
        GuideFixture f;
        TwoChannels();
        // A programme on each of two hundred days, and today's among the first.
        for (int day = 0; day < 200; ++day)
            Programmes << ProgrammeRecord{Nov23 - 5 + day, 1200, 1260, 1, "News", false};
        FillProgrammeTree(0);
        QCOMPARE(CurrentKey(), QString("day_20071123"));
        QVERIFY(NodeInView(List().plist, List().plist->currentItem()));
        QVERIFY(NodeInView(List().plist, FindNode(List().plist, "prog_6")));
    }

    void buttonsFollowTheNodeClicked()
    {
        GuideFixture f;
        FiveProgrammes();
        FillProgrammeTree(0);
        QTreeWidget* tree = List().plist;

        const QStringList notProgrammes{"year_2007", "month_200712", "day_20071202"};
        // Each round first clicks prog_5 so both buttons start on. It then checks that a click on
        // a node that is not a programme turns Edit off and sets NodeID to that node's key.
        for (const QString& key : notProgrammes) {
            ClickNode(tree, FindNode(tree, "prog_5"));
            QCOMPARE(List().NodeID, QString("prog_5"));
            QVERIFY(List().btnEdit->isEnabled() && List().btnDelete->isEnabled());
            ClickNode(tree, FindNode(tree, key));
            QCOMPARE(List().NodeID, key);
            QVERIFY(!List().btnEdit->isEnabled());
            // A whole day may be deleted with the button; a month or a year only with the Delete key.
            QCOMPARE(List().btnDelete->isEnabled(), key.startsWith("day_"));
        }
        // The arrow keys move the selection, and the buttons follow the node the user sees selected.
        ClickNode(tree, FindNode(tree, "day_20071202"));
        // Down from day_20071202 reaches its only programme, prog_5. NodeID follows keyboard moves
        // as well as clicks.
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(List().NodeID, QString("prog_5"));
        QVERIFY(List().btnDelete->isEnabled());

        // The rebuild clears NodeID but selects today's day again, which keeps Delete on.
        FillProgrammeTree(0);
        QVERIFY(List().NodeID.isEmpty());
        QVERIFY(!List().btnEdit->isEnabled());
        QCOMPARE(CurrentKey(), QString("day_20071123"));
        QVERIFY(List().btnDelete->isEnabled());
    }

    void deleteAsksRemovesSavesAndRebuilds_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("programmes");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("last slot") << "prog_3"
                                   << "Tie"
                                   << QStringList{"  programme BBC1, 20h00-20h30, \"Early\"",
                                                  "  programme BBC1, 21h00-22h00, \"News\""}
                                   << QStringList{"prog_2", "prog_1"};
        QTest::newRow("earlier slot") << "prog_1"
                                      << "News"
                                      << QStringList{"  programme BBC1, 20h00-20h30, \"Early\"",
                                                     "  programme {ch??}, 21h00-21h30, \"Tie\""}
                                      << QStringList{"prog_1", "prog_2"};
    }

    void deleteAsksRemovesSavesAndRebuilds()
    {
        QFETCH(QString, node);
        QFETCH(QString, name);
        QFETCH(QStringList, programmes);
        QFETCH(QStringList, keys);
        GuideFixture f;
        TwoChannels();
        Programmes << ProgrammeRecord{Nov23, 1260, 1320, 1, "News", false}
                   << ProgrammeRecord{Nov23, 1200, 1230, 1, "Early", false}
                   << ProgrammeRecord{Nov23, 1260, 1290, 0, "Tie", false};
        FillProgrammeTree(0);
        ClickNode(List().plist, FindNode(List().plist, node));
        // The answer is queued before the click because the question is asked during the click.
        f.services.answers << MessageAnswer::Yes;
        QTest::mouseClick(List().btnDelete, Qt::LeftButton);

        QCOMPARE(f.services.messages, QList<MessageSpec>{DeleteQuestion(name)});
        QCOMPARE(ProgrammeCount(), qint16(2));
        // The file is written at once after the deletion: the header, then one DATE block for the
        // day, with its programmes in start-time order rather than slot order.
        QCOMPARE(f.ReadFile("progs.txt"),
                 CrLfLines(FileHeader + QStringList{"DATE 2007/11/23", "{"} + programmes + QStringList{"}"}));
        QCOMPARE(ProgrammeKeys(List().plist), keys);
        QVERIFY(List().isVisible());
        QVERIFY(List().NodeID.isEmpty());
        // The rebuild opens the day again, which "Delete selected" would delete whole.
        QVERIFY(!List().btnEdit->isEnabled());
        QCOMPARE(CurrentKey(), QString("day_20071123"));
        QVERIFY(List().btnDelete->isEnabled());
        // Each key names its programme's slot as the table now stands.
        for (const QString& key : keys)
            QVERIFY(FindNode(List().plist, key)->text(0).contains(Programmes.at(key.mid(5).toInt()).Name));
    }

    void answeringNoDeletesNothing()
    {
        GuideFixture f;
        FiveProgrammes();
        const QList<ProgrammeRecord> before = Programmes;
        FillProgrammeTree(0);
        const QStringList tree = TreeLines(List().plist);
        ClickNode(List().plist, FindNode(List().plist, "prog_1"));
        f.services.answers << MessageAnswer::No;
        QTest::mouseClick(List().btnDelete, Qt::LeftButton);

        // Answering No still shows the question, once.
        QCOMPARE(f.services.messages, QList<MessageSpec>{DeleteQuestion("News")});
        QCOMPARE(Programmes, before);
        // These tables were never saved in this test, so a missing file shows that No wrote
        // nothing.
        QVERIFY(!QFile::exists(f.Path("progs.txt")));
        QCOMPARE(TreeLines(List().plist), tree);
        // The clicked programme stays the one the buttons act on.
        QCOMPARE(List().NodeID, QString("prog_1"));
        QVERIFY(List().btnDelete->isEnabled());
    }

    void deletingTheLastProgrammeEmptiesTheList()
    {
        GuideFixture f;
        TwoChannels();
        Programmes << ProgrammeRecord{Nov23, 1260, 1320, 1, "News", false};
        FillProgrammeTree(0);
        ClickNode(List().plist, FindNode(List().plist, "prog_1"));
        f.services.answers << MessageAnswer::Yes;
        QTest::mouseClick(List().btnDelete, Qt::LeftButton);

        QCOMPARE(ProgrammeCount(), qint16(0));
        // With no programmes left, the saved file is the header alone, with no DATE block.
        QCOMPARE(f.ReadFile("progs.txt"), CrLfLines(FileHeader));
        // The rebuild leaves no nodes, so nothing can be selected and both buttons go off.
        QCOMPARE(List().plist->topLevelItemCount(), 0);
        QVERIFY(List().NodeID.isEmpty());
        QVERIFY(!List().btnEdit->isEnabled() && !List().btnDelete->isEnabled());
    }

    // With nothing in the table the tree is never rebuilt; a key left from before names no programme,
    // and the buttons then do nothing rather than pass a slot outside the table.
    void keyOfNoProgrammeDoesNothing()
    {
        GuideFixture f;
        TwoChannels();
        List().show();
        QVERIFY(!List().btnEdit->isEnabled() && !List().btnDelete->isEnabled());
        // A key set by hand and buttons enabled by hand reach the handlers with slot 1 while the
        // table holds no programme.
        List().NodeID = "prog_1";
        List().btnDelete->setEnabled(true);
        List().btnEdit->setEnabled(true);
        QTest::mouseClick(List().btnDelete, Qt::LeftButton);
        QTest::mouseClick(List().btnEdit, Qt::LeftButton);
        QVERIFY(f.services.messages.isEmpty());
        QVERIFY(List().isVisible());
        // No editor window was loaded; the list is still the only loaded window.
        QCOMPARE(LoadedWindows().size(), 1);
    }

    void failedSaveKeepsTheDeletionAndRebuilds()
    {
        GuideFixture f;
        FiveProgrammes();
        // Saving first gives a file whose bytes can be compared after the failed save.
        QVERIFY(SaveProgrammes());
        const QByteArray before = f.ReadFile("progs.txt");
        FillProgrammeTree(0);
        ClickNode(List().plist, FindNode(List().plist, "prog_5"));
        f.services.answers << MessageAnswer::Yes;
        {
            // While limit lives, saving progs.txt fails and a warning follows the question. It is
            // released before the file is read back.
            const FileSizeLimit limit(100);
            QTest::mouseClick(List().btnDelete, Qt::LeftButton);
        }
        QCOMPARE(f.services.messages.size(), 2);
        const MessageSpec& failure = f.services.messages.at(1);
        QCOMPARE(failure.icon, MessageIcon::Warning);
        QVERIFY2(failure.text.startsWith(
                     QStringLiteral("Duskplan could not save the file \"%1\":\r\n").arg(f.Path("progs.txt"))),
                 qPrintable(failure.text));
        // The file keeps its old bytes, yet the table and the tree lose prog_5 and its now empty
        // day. A failed save does not undo the deletion.
        QCOMPARE(f.ReadFile("progs.txt"), before);
        QCOMPARE(ProgrammeCount(), qint16(4));
        QVERIFY(!FindNode(List().plist, "prog_5"));
        QVERIFY(!FindNode(List().plist, "day_20071202"));
    }

    void enterOpensTheProgrammeInTheEditor()
    {
        GuideFixture f;
        FiveProgrammes();
        FillProgrammeTree(0);
        QTreeWidget* tree = List().plist;
        // On a day Enter opens nothing.
        ClickNode(tree, FindNode(tree, "day_20071123"));
        QTest::keyClick(tree, Qt::Key_Return);
        // Enter on a day node opens no editor and leaves the list shown.
        QVERIFY(!frmProgEdit::Loaded());
        QVERIFY(List().isVisible());
        // The arrow keys move to the day's first programme, and Enter opens it.
        QTest::keyClick(tree, Qt::Key_Down);
        QTest::keyClick(tree, Qt::Key_Return);
        QVERIFY(frmProgEdit::Loaded());
        // Early, slot 4, is the day's first programme by start time, so the editor opens on
        // programme 4.
        QCOMPARE(frmProgEdit::Loaded()->windowTitle(), QString("Edit programme 4"));
        // Opening the editor hides the list.
        QVERIFY(!List().isVisible());
        QVERIFY(f.services.messages.isEmpty());
    }

    void deleteKeyOnAProgrammeAsksAsTheButtonDoes_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }

    void deleteKeyOnAProgrammeAsksAsTheButtonDoes()
    {
        QFETCH(bool, yes);
        GuideFixture f;
        FiveProgrammes();
        FillProgrammeTree(0);
        ClickNode(List().plist, FindNode(List().plist, "prog_3"));
        f.services.answers << (yes ? MessageAnswer::Yes : MessageAnswer::No);
        QTest::keyClick(List().plist, Qt::Key_Delete);
        QCOMPARE(f.services.messages, QList<MessageSpec>{DeleteQuestion("Tie")});
        // Deleting slot 3 moves Early and December down one slot, so only Tie is missing from the
        // names.
        QCOMPARE(ProgrammeNames(), yes ? (QStringList{"News", "Late", "Early", "December"})
                                       : (QStringList{"News", "Late", "Tie", "Early", "December"}));
        // The file is written only when the answer is Yes.
        QCOMPARE(QFile::exists(f.Path("progs.txt")), yes);
        QVERIFY(List().isVisible());
    }

    // Delete on a year, month or day asks once for all its programmes and rewrites the file once.
    // "Delete selected" on a day does the same.
    void deleteKeyOnAYearMonthOrDay_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<bool>("button");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("kept");
        // Counts come from FiveProgrammes: 2007 holds four programmes, and its November holds the
        // three on one day. A node that holds one programme gets the single-programme question
        // with that programme's name instead of a count.
        QTest::newRow("year") << "year_2007" << false << "Delete the 4 programmes of 2007?"
                              << QStringList{"Late"};
        QTest::newRow("month") << "month_200711" << false << "Delete the 3 programmes of November 2007?"
                               << QStringList{"Late", "December"};
        QTest::newRow("day") << "day_20071123" << false << "Delete the 3 programmes of Friday 23rd?"
                             << QStringList{"Late", "December"};
        QTest::newRow("day by the button")
            << "day_20071123" << true << "Delete the 3 programmes of Friday 23rd?"
            << QStringList{"Late", "December"};
        QTest::newRow("day of one programme")
            << "day_20071202" << false << "Are you sure you want to delete \"December\"?"
            << QStringList{"News", "Late", "Tie", "Early"};
        QTest::newRow("day of one programme by the button")
            << "day_20071202" << true << "Are you sure you want to delete \"December\"?"
            << QStringList{"News", "Late", "Tie", "Early"};
        QTest::newRow("year of one programme")
            << "year_2008" << false << "Are you sure you want to delete \"Late\"?"
            << QStringList{"News", "Tie", "Early", "December"};
    }

    void deleteKeyOnAYearMonthOrDay()
    {
        QFETCH(QString, node);
        QFETCH(bool, button);
        QFETCH(QString, question);
        QFETCH(QStringList, kept);
        GuideFixture f;
        FiveProgrammes();
        FillProgrammeTree(0);
        QTreeWidget* tree = List().plist;
        ClickNode(tree, FindNode(tree, node));
        // Only day nodes turn the button on; years and months are reached by the key alone.
        QCOMPARE(List().btnDelete->isEnabled(), node.startsWith("day_"));
        f.services.answers << MessageAnswer::Yes;
        if (button)
            QTest::mouseClick(List().btnDelete, Qt::LeftButton);
        else
            QTest::keyClick(tree, Qt::Key_Delete);

        // The whole branch is asked about in one question.
        QCOMPARE(f.services.messages, QList<MessageSpec>{BulkQuestion(question)});
        QCOMPARE(ProgrammeNames(), kept);
        const QByteArray file = f.ReadFile("progs.txt");
        for (const QString& name : QStringList{"News", "Late", "Tie", "Early", "December"})
            QCOMPARE(file.contains("\"" + name.toLatin1() + "\""), kept.contains(name));
        // The rebuilt tree has one programme node per kept programme.
        QCOMPARE(ProgrammeKeys(tree).size(), kept.size());
        QVERIFY(List().NodeID.isEmpty());
        QVERIFY(!List().btnEdit->isEnabled());
        // The rebuild opens today's day, where "News" is, when it still has programmes.
        QCOMPARE(List().btnDelete->isEnabled(), kept.contains("News"));
    }

    // The keys act on the node the user sees selected: after a rebuild that is the opened day, though
    // no node has been clicked yet.
    void deleteKeyAfterARebuildAsksAboutTheSelectedDay()
    {
        GuideFixture f;
        FiveProgrammes();
        const QList<ProgrammeRecord> before = Programmes;
        FillProgrammeTree(0);
        f.services.answers << MessageAnswer::No;
        // No node has been clicked: the key acts on the day the build selected.
        QTest::keyClick(List().plist, Qt::Key_Delete);
        QCOMPARE(f.services.messages,
                 QList<MessageSpec>{BulkQuestion("Delete the 3 programmes of Friday 23rd?")});
        QCOMPARE(Programmes, before);
        QVERIFY(!QFile::exists(f.Path("progs.txt")));
        // Shift+Delete is not the Delete key.
        QTest::keyClick(List().plist, Qt::Key_Delete, Qt::ShiftModifier);
        // The count is still one message, so Shift+Delete asked nothing.
        QCOMPARE(f.services.messages.size(), 1);
    }

    void bulkDeletionSavesOnce()
    {
        GuideFixture f;
        FiveProgrammes();
        QVERIFY(SaveProgrammes());
        const QByteArray before = f.ReadFile("progs.txt");
        FillProgrammeTree(0);
        f.services.answers << MessageAnswer::Yes;
        {
            const FileSizeLimit limit(100);
            // Delete acts on the selected day and its three programmes while saving fails.
            QTest::keyClick(List().plist, Qt::Key_Delete);
        }
        // The question and one failure to save, not one per programme.
        QCOMPARE(f.services.messages.size(), 2);
        QVERIFY(f.services.messages.at(1).text.startsWith("Duskplan could not save the file"));
        // The file keeps its old bytes, though the table lost the three programmes.
        QCOMPARE(f.ReadFile("progs.txt"), before);
        QCOMPARE(ProgrammeNames(), (QStringList{"Late", "December"}));
    }

    void deletingEveryProgrammeEmptiesTheList()
    {
        GuideFixture f;
        FiveProgrammes();
        FillProgrammeTree(0);
        // Yes is queued for each year. After 2007 goes, 2008 holds one programme, and its question
        // names it.
        for (const QString& year : {QString("year_2007"), QString("year_2008")}) {
            ClickNode(List().plist, FindNode(List().plist, year));
            f.services.answers << MessageAnswer::Yes;
            QTest::keyClick(List().plist, Qt::Key_Delete);
        }
        // Both deletions together leave the table empty and the saved file as the header alone.
        QCOMPARE(ProgrammeCount(), qint16(0));
        QCOMPARE(f.ReadFile("progs.txt"), CrLfLines(FileHeader));
        QCOMPARE(List().plist->topLevelItemCount(), 0);
        QVERIFY(!List().btnEdit->isEnabled() && !List().btnDelete->isEnabled());
    }

    // A programme the user no longer sees selected is not one the buttons act on.
    void hiddenSelectionTurnsTheButtonsOff_data()
    {
        QTest::addColumn<QString>("closed"); // the branch closed with its expand button; empty: Ctrl+click
        QTest::newRow("its day closed") << "day_20071123";
        QTest::newRow("its month closed") << "month_200711";
        QTest::newRow("its year closed") << "year_2007";
        QTest::newRow("deselected with Ctrl+click") << "";
    }

    void hiddenSelectionTurnsTheButtonsOff()
    {
        QFETCH(QString, closed);
        GuideFixture f;
        FiveProgrammes();
        FillProgrammeTree(0);
        QTreeWidget* tree = List().plist;
        // News is slot 1 and lies under day_20071123, month_200711 and year_2007, the three
        // branches the rows close.
        QTreeWidgetItem* news = FindNode(tree, "prog_1");
        ClickNode(tree, news);
        QVERIFY(List().btnEdit->isEnabled() && List().btnDelete->isEnabled());

        if (closed.isEmpty()) {
            // This uses the Control modifier; the next line checks that the News row is no longer
            // selected.
            ClickNode(tree, news, Qt::ControlModifier);
            QVERIFY(!news->isSelected());
        } else {
            ClickBranchButton(tree, FindNode(tree, closed));
            QVERIFY(!FindNode(tree, closed)->isExpanded());
            // The selection moves up to the branch that was closed, which the user sees.
            QCOMPARE(CurrentKey(), closed);
            QCOMPARE(List().NodeID, closed);
        }
        QVERIFY(!List().btnEdit->isEnabled());
        // A closed day is itself seen selected, and the button would delete the whole day.
        QCOMPARE(List().btnDelete->isEnabled(), closed.startsWith("day_"));
        // Neither the key acts on the hidden programme.
        QTest::keyClick(tree, Qt::Key_Return);
        QVERIFY(!frmProgEdit::Loaded());
        // No is queued in case a question is asked. The loop then checks that no message named
        // News, and the count shows nothing was deleted.
        f.services.answers << MessageAnswer::No;
        QTest::keyClick(tree, Qt::Key_Delete);
        for (const MessageSpec& message : std::as_const(f.services.messages))
            QVERIFY2(!message.text.contains("\"News\""), qPrintable(message.text));
        QCOMPARE(ProgrammeCount(), qint16(5));
    }

    void resizeLaysOutFromTheWindowSize_data()
    {
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("size");
        // Sizes are in twips. 7200 by 4440 is the smallest the window allows, about 480 by 296
        // pixels at 96 dpi, and a smaller request is raised to it.
        QTest::newRow("smallest") << QSize(7200, 4440) << QSize(7200, 4440);
        QTest::newRow("below the smallest") << QSize(5000, 3000) << QSize(7200, 4440);
        QTest::newRow("larger") << QSize(10800, 7200) << QSize(10800, 7200);
    }

    void resizeLaysOutFromTheWindowSize()
    {
        QFETCH(QSize, asked);
        QFETCH(QSize, size);
        GuideFixture f;
        frmProgList& list = List();
        list.show();
        // The window must be exposed before resizing, so the size set below applies to a shown
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        SetSizeTwips(&list, asked.width(), asked.height());
        // processEvents lets the resize reach the window's layout before positions are read.
        QCoreApplication::processEvents();

        COMPARE_TWIPS(WidthTwips(&list), size.width());
        COMPARE_TWIPS(HeightTwips(&list), size.height());
        // All buttons share one row 950 twips above the bottom; at the smallest size that is 4440
        // - 950 = 3490.
        const int closeTop = size.height() - 950;
        // Close and Help are placed from the right edge. At 7200 wide, Close is at 5625 and Help
        // at 4995, while New, Edit and Delete keep fixed left positions.
        COMPARE_TWIPS(TwipsX(list.btnClose->x()), size.width() - 1575);
        COMPARE_TWIPS(TwipsY(list.btnClose->y()), closeTop);
        COMPARE_TWIPS(TwipsX(list.btnHelp->x()), size.width() - 2205);
        for (QWidget* button : {static_cast<QWidget*>(list.btnNew), static_cast<QWidget*>(list.btnEdit),
                                static_cast<QWidget*>(list.btnDelete), static_cast<QWidget*>(list.btnHelp)})
            COMPARE_TWIPS(TwipsY(button->y()), closeTop);
        COMPARE_TWIPS(TwipsX(list.btnNew->x()), 120);
        COMPARE_TWIPS(TwipsX(list.btnEdit->x()), 1800);
        COMPARE_TWIPS(TwipsX(list.btnDelete->x()), 3360);
        // The tree is the width less 360 twips and ends 220 twips above the button row; at the
        // smallest size that is 6840 by 3270.
        COMPARE_TWIPS(TwipsX(list.plist->width()), size.width() - 360);
        COMPARE_TWIPS(TwipsY(list.plist->height()), closeTop - 220);
    }

    void loadCentresTheWindow()
    {
        GuideFixture f;
        frmProgList& list = List();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Within one pixel, since halving an odd difference between frame and screen rounds.
        QVERIFY(qAbs(list.frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(list.frameGeometry().center().y() - screen.center().y()) <= 1);
        QCOMPARE(list.windowTitle(), QString("Programmes"));
    }

    void helpOpensTheHelpWindow()
    {
        GuideFixture f;
        QTest::mouseClick(List().btnHelp, Qt::LeftButton);
        QCOMPARE(OpenHelpWindowCount(), 1);
    }

    // From the guide's "&Edit" through a deletion to "&Close" or the close box, in the windows that
    // start-up opens and wires together.
    void roundTripFromTheGuide_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Close") << false;
        QTest::newRow("close box") << true;
    }

    void roundTripFromTheGuide()
    {
        QFETCH(bool, closeBox);
        GuideFixture f;
        // The preview_window case supplies the tables this run loads; its first programme, named
        // in the delete question below, is "News at Seven".
        f.CopyCase("preview_window");
        // Now is set on Nov23, so the list opens on day_20071123.
        f.services.now = QDateTime(QDate(2007, 11, 23), QTime(20, 0));
        // Main runs start-up with an empty argument and opens the preview window.
        QVERIFY(Main(QString()));
        frmPreview* preview = frmPreview::Loaded();
        QVERIFY(preview && preview->isVisible());
        const QImage page = preview->picPreview->Image();
        // 96 pixels an inch over 25.4 mm an inch, times the image's pixel ratio, gives about 3.78
        // pixels per mm at ratio 1. The box point then lands near (177, 185).
        const double pixelsPerMM = 96 / 25.4 * page.devicePixelRatio();
        const QPoint newsBox(int(47 * pixelsPerMM), int(49 * pixelsPerMM)); // 23 November, 7pm to 8pm
        // Before the deletion the programme's box is painted light grey.
        QCOMPARE(page.pixelColor(newsBox), QColor(245, 245, 245));

        // Edit in the preview hides it and shows the list, opened on the selected day.
        QTest::mouseClick(preview->btnEdit, Qt::LeftButton);
        QVERIFY(!preview->isVisible());
        frmProgList* list = frmProgList::Loaded();
        QVERIFY(list && list->isVisible());
        QCOMPARE(CurrentKey(), QString("day_20071123"));

        ClickNode(list->plist, FindNode(list->plist, "prog_1"));
        f.services.answers << MessageAnswer::Yes;
        QTest::mouseClick(list->btnDelete, Qt::LeftButton);
        // Only the latest message is compared, the question about the programme being deleted.
        QCOMPARE(f.services.messages.last(), DeleteQuestion("News at Seven"));

        if (closeBox)
            PressCloseBox(*list);
        else
            QTest::mouseClick(list->btnClose, Qt::LeftButton);
        QVERIFY(!list->isVisible());
        QCOMPARE(frmProgList::Loaded(), list); // hidden, never unloaded
        // Closing the list, by button or close box, shows the preview again.
        QVERIFY(preview->isVisible());
        // The preview was redrawn from the changed table: the deleted programme's box is now plain
        // white.
        QCOMPARE(preview->picPreview->Image().pixelColor(newsBox), QColor(Qt::white));
        // Closing the list does not set ShuttingDown.
        QVERIFY(!ShuttingDown);
    }
};

// QTEST_MAIN builds the application object and runs every private slot above in order, each data
// slot feeding the test of the same name.
QTEST_MAIN(TestProgrammeList)
#include "tst_programme_list.moc"
