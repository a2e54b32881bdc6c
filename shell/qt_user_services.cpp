#include "shell/qt_user_services.h"

#include "shell/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTimer>

namespace {
QMessageBox::Icon BoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The window a box or a file dialog belongs to: the one the user works in, or else the last visible
// window of the program. A box of its own would stand apart from the program's windows and could be
// hidden behind them.
QWidget* OwnerWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    const QList<QWidget*> windows = LoadedWindows();
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        if (windows.at(i)->isVisible())
            return windows.at(i);
    }
    return nullptr;
}

// Enough for every message the program has but for its long lists, few enough for a small screen.
constexpr qsizetype MostLinesInABox = 30;
constexpr qsizetype LinesBeforeDetails = 25;

QString TableRow(const QStringList& cells, int columns)
{
    QString row = QStringLiteral("<tr>");
    for (int i = 0; i < columns; ++i) {
        const QString cell = i < cells.size() ? cells.at(i).toHtmlEscaped() : QString();
        // An empty leading cell is the indent of a tab at the start of the line.
        row += cell.isEmpty() ? QStringLiteral("<td width=\"24\"></td>")
                              : QStringLiteral("<td style=\"padding-right:12px\">%1</td>").arg(cell);
    }
    return row + QStringLiteral("</tr>");
}
} // namespace

QString MessageTextToHtml(const QString& text)
{
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    QString html;
    for (int i = 0; i < lines.size();) {
        if (!lines.at(i).contains(QLatin1Char('\t'))) {
            // One block per line, so that an empty line keeps its height next to a table too.
            const QString line = lines.at(i++);
            html += QStringLiteral("<div>%1</div>")
                        .arg(line.isEmpty() ? QStringLiteral("&nbsp;") : line.toHtmlEscaped());
            continue;
        }
        int end = i;
        int columns = 0;
        while (end < lines.size() && lines.at(end).contains(QLatin1Char('\t')))
            columns = std::max(columns, int(lines.at(end++).count(QLatin1Char('\t'))) + 1);
        html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\">");
        for (; i < end; ++i)
            html += TableRow(lines.at(i).split(QLatin1Char('\t')), columns);
        html += QStringLiteral("</table>");
    }
    return html;
}

std::unique_ptr<QMessageBox> BuildMessageBox(const MessageSpec& message, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(message.title);
    box->setIcon(BoxIcon(message.icon));
    box->setTextFormat(Qt::RichText);
    // A box taller than the screen would hide its own buttons: a long message shows its first lines, and
    // all of them under "Show Details...", where they scroll.
    QStringList lines = message.text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (lines.size() > MostLinesInABox) {
        box->setDetailedText(lines.join(QLatin1Char('\n')));
        const qsizetype rest = lines.size() - LinesBeforeDetails;
        lines.resize(LinesBeforeDetails);
        lines << QString()
              << QCoreApplication::translate("QtUserServices",
                                             "%1 more lines: \"Show Details...\" shows them all.")
                     .arg(rest);
    }
    box->setText(MessageTextToHtml(lines.join(QStringLiteral("\r\n"))));
    if (message.buttons == MessageButtons::YesNo) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(message.defaultNo ? QMessageBox::No : QMessageBox::Yes);
        // Esc and the close box give the question's own default answer: the one Enter gives, and the
        // one a question asked without windows takes.
        box->setEscapeButton(message.defaultNo ? QMessageBox::No : QMessageBox::Yes);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
    }
    return box;
}

MessageAnswer QtUserServices::Message(const MessageSpec& message)
{
    const std::unique_ptr<QMessageBox> box = BuildMessageBox(message, OwnerWindow());
    switch (box->exec()) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    default:
        return MessageAnswer::Ok;
    }
}

QDateTime QtUserServices::Now()
{
    return QDateTime::currentDateTime();
}

void QtUserServices::EndProgram()
{
    QCoreApplication::exit(0);
}

QString QtUserServices::SaveFileName(const QString& caption, const QString& suggestedPath,
                                     const QString& filter)
{
    const QFileInfo suggested(suggestedPath);
    QFileDialog dialog(OwnerWindow(), caption, suggested.absolutePath(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without its extension still gets the one of the file offered.
    dialog.setDefaultSuffix(suggested.suffix());
    dialog.selectFile(suggested.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

WaitEnd QtUserServices::WaitWhile(const QString& text, const std::function<bool()>& tryAgain,
                                  std::chrono::milliseconds limit)
{
    QProgressDialog dialog(OwnerWindow());
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    dialog.setLabel(label);
    dialog.setCancelButtonText(QCoreApplication::translate("QtUserServices", "&Stop waiting"));
    dialog.setRange(0, 0); // no end to show: the other program's work is not ours to measure
    dialog.setWindowTitle(AppTitle);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    QEventLoop loop;
    WaitEnd end = WaitEnd::TimedOut;
    QElapsedTimer waited;
    waited.start();
    QTimer retry;
    retry.setInterval(WaitInterval);
    QObject::connect(&retry, &QTimer::timeout, &loop, [&] {
        if (tryAgain())
            end = WaitEnd::Done;
        else if (waited.elapsed() < limit.count())
            return;
        loop.quit();
    });
    QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] {
        end = WaitEnd::Stopped;
        loop.quit();
    });
    dialog.show();
    retry.start();
    loop.exec();
    return end;
}
