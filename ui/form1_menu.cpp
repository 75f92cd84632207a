#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "ui/form1.h"
#include "ui/menu_keys.h"

namespace velmoria {

namespace {

// The menu's own item and every item inside it, the submenus' included.
void EnableMenu(QMenu& menu, bool on) {
  menu.menuAction()->setEnabled(on);
  for (QAction* item : menu.actions()) {
    if (item->menu() != nullptr) {
      EnableMenu(*item->menu(), on);
    } else {
      item->setEnabled(on);
    }
  }
}

}  // namespace

// No item has a shortcut or an accelerator mark, and the two deal-mode items carry plain
// check marks, not radio ones: the game sets and clears both marks itself.
void TForm1::BuildMenu() {
  // Kept inside the window even where the desktop offers a global menu, so that the table
  // and the window's outer size stay where they are. Said before the bar is made, Qt does not
  // even look for a global menu, which starts its D-Bus thread on the session bus.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QMenuBar* bar = menuBar();
  bar->setNativeMenuBar(false);
  InstallMenuKeys(*bar);

  N1 = bar->addMenu(QStringLiteral("Игра"));
  mnuNewGame = N1->addAction(QStringLiteral("Новая игра"));
  mnuExit = N1->addAction(QStringLiteral("Выход"));

  mnu_Settings = bar->addMenu(QStringLiteral("Настройки"));
  mnuRazdacha = mnu_Settings->addMenu(QStringLiteral("Раздача"));
  mnuStrogo = mnuRazdacha->addAction(QStringLiteral("Строго"));
  mnuRazno = mnuRazdacha->addAction(QStringLiteral("Вразнобой"));
  mnuStrogo->setCheckable(true);
  mnuRazno->setCheckable(true);

  mnuUndo = bar->addAction(QStringLiteral("Отмена"));

  mnuHelp = bar->addMenu(QStringLiteral("Справка"));
  mnuRules = mnuHelp->addAction(QStringLiteral("Правила"));
  nmuAuthor = mnuHelp->addAction(QStringLiteral("Об авторе"));

  connect(mnuNewGame, &QAction::triggered, this, &TForm1::mnuNewGameClick);
  connect(mnuExit, &QAction::triggered, this, &TForm1::mnuExitClick);
  connect(mnuStrogo, &QAction::triggered, this, &TForm1::mnuStrogoClick);
  connect(mnuRazno, &QAction::triggered, this, &TForm1::mnuRaznoClick);
  connect(mnuUndo, &QAction::triggered, this, &TForm1::mnuUndoClick);
  connect(mnuRules, &QAction::triggered, this, &TForm1::mnuRulesClick);
  connect(nmuAuthor, &QAction::triggered, this, &TForm1::nmuAuthorClick);
}

// Disabling the menu's own item greys it on the bar and keeps its submenu shut. The items
// inside follow it, so that a screen reader, which reaches them without opening the menu,
// reads them as greyed too; their presses did nothing anyway.
void TForm1::SetSettingsEnabled(bool on) {
  EnableMenu(*mnu_Settings, on);
}

// Four plain, left-aligned, sunken panels of 150 pixels side by side; the last one reaches
// to the bar's right end. They sit in one strip of their own so that no spacing comes
// between them.
void TForm1::BuildStatusBar() {
  StatusBar = statusBar();
  StatusBar->setSizeGripEnabled(false);
  auto* strip = new QWidget(StatusBar);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (int i = 0; i < kPanelCount; ++i) {
    auto* panel = new QLabel(strip);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setTextFormat(Qt::PlainText);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const bool last = i == kPanelCount - 1;
    if (last) {
      panel->setMinimumWidth(kPanelWidth);
    } else {
      panel->setFixedWidth(kPanelWidth);
    }
    row->addWidget(panel, last ? 1 : 0);
    Panels[i] = panel;
  }
  StatusBar->addWidget(strip, 1);
}

}  // namespace velmoria
