// What start-up is measured against: a bare Qt Widgets main window with one button, the least a
// Qt program with a window does before the window is on the screen (bench/start_ratios.sh).

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.setCentralWidget(new QPushButton(QStringLiteral("Button"), &window));
    window.show();
    return app.exec();
}
