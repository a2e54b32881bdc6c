// The wait for another run in the window: a small window that says whom Duskplan waits for, keeps the
// other windows from taking input, and lets the user stop waiting.

#include "shell/qt_user_services.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

namespace {
const QString Text =
    QStringLiteral("Waiting for process 4711 (duskplan --import-xmltv week.xml) to finish with "
                   "the files in \"/home/me/Duskplan\" (at most 120 seconds).");

QProgressDialog* WaitWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}
} // namespace

class TestQtUserServices : public QObject
{
    Q_OBJECT

  private slots:
    void waitWindowSaysWhomItWaitsFor();
    void userStopsWaiting();
    void waitEndsAtItsLimit();
    void longMessageKeepsItsButtonsOnTheScreen();
};

void TestQtUserServices::waitWindowSaysWhomItWaitsFor()
{
    QtUserServices services;
    QWidget guide; // the window the user was working in
    guide.show();
    int tries = 0;
    QString title;
    QString label;
    QString button;
    Qt::WindowModality modality = Qt::NonModal;
    const WaitEnd end = services.WaitWhile(
        Text,
        [&] {
            if (++tries == 5) {
                if (QProgressDialog* dialog = WaitWindow()) {
                    title = dialog->windowTitle();
                    label = dialog->findChild<QLabel*>()->text();
                    button = dialog->findChild<QPushButton*>()->text();
                    modality = dialog->windowModality();
                }
            }
            return tries == 6;
        },
        std::chrono::seconds(30));
    QCOMPARE(end, WaitEnd::Done);
    QCOMPARE(title, QStringLiteral("Duskplan"));
    QCOMPARE(label, Text);
    QCOMPARE(button, QStringLiteral("&Stop waiting"));
    QCOMPARE(modality, Qt::ApplicationModal);
    QVERIFY(!WaitWindow()); // gone once the wait is over
}

void TestQtUserServices::userStopsWaiting()
{
    QtUserServices services;
    int tries = 0;
    const WaitEnd end = services.WaitWhile(
        Text,
        [&] {
            if (++tries == 3)
                QTest::mouseClick(WaitWindow()->findChild<QPushButton*>(), Qt::LeftButton);
            return false;
        },
        std::chrono::seconds(30));
    QCOMPARE(end, WaitEnd::Stopped);
}

void TestQtUserServices::waitEndsAtItsLimit()
{
    QtUserServices services;
    int tries = 0;
    const WaitEnd end = services.WaitWhile(
        Text,
        [&] {
            ++tries;
            return false;
        },
        std::chrono::milliseconds(300));
    QCOMPARE(end, WaitEnd::TimedOut);
    QVERIFY(tries >= 2);
}

// A list of a hundred hidden programmes: the box shows its first lines and keeps its OK button on a
// screen of 1024 pixels; every line is under "Show Details...".
void TestQtUserServices::longMessageKeepsItsButtonsOnTheScreen()
{
    QString text =
        QStringLiteral("Some evenings hold more programmes at the same time than the guide can show:");
    for (int i = 1; i <= 100; ++i)
        text += QStringLiteral("\r\n\tTue 15 Dec: \"Show %1\" on ITV1, 21:00-22:00").arg(i);
    const std::unique_ptr<QMessageBox> box =
        BuildMessageBox({text, MessageIcon::Warning, MessageButtons::Ok, false, "Duskplan"}, nullptr);
    QVERIFY(box->sizeHint().height() < 900);
    QVERIFY(box->text().contains("Show 24"));
    QVERIFY(!box->text().contains("Show 25&quot;"));
    QVERIFY(box->text().contains("76 more lines: &quot;Show Details...&quot; shows them all."));
    QCOMPARE(box->detailedText(), QString(text).replace("\r\n", "\n"));

    // A message of a few lines is shown whole.
    const std::unique_ptr<QMessageBox> shortBox = BuildMessageBox(
        {"One line.\r\n\r\nAnother.", MessageIcon::Warning, MessageButtons::Ok, false, "Duskplan"}, nullptr);
    QVERIFY(shortBox->detailedText().isEmpty());
    QCOMPARE(shortBox->text(), MessageTextToHtml("One line.\r\n\r\nAnother."));
}

QTEST_MAIN(TestQtUserServices)
#include "tst_qt_user_services.moc"
