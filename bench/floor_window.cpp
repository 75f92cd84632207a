// The floor of any Qt program, for the start-up figures: a Qt 6 window of the game's size with
// a menu bar and a status bar, its client area the game's green, centred as the game centres
// its window, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>
#include <QStatusBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Velmoria floor"));
  for (const char* title : {"Игра", "Настройки", "Отмена", "Справка"}) {
    window.menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("..."));
  }
  auto* table = new QWidget;
  QPalette palette = table->palette();
  palette.setColor(QPalette::Window, QColor(0, 128, 0));
  table->setPalette(palette);
  table->setAutoFillBackground(true);
  window.setCentralWidget(table);
  for (int panel = 0; panel < 4; ++panel)
    window.statusBar()->addWidget(new QLabel(QStringLiteral("0")), 1);
  window.setFixedSize(777, 555);
  const QRect screen = window.screen()->availableGeometry();
  window.move(screen.center() - window.rect().center());
  window.show();
  return QApplication::exec();
}
