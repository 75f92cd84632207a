#include "ui/menu_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace velmoria {

namespace {

// The application's style, but a bar's item that has the keyboard is drawn as while its menu
// is open: some styles mark an item only then.
class TKeyboardItemStyle final : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const State keyboard = State_Selected | State_HasFocus;
    if (element == CE_MenuBarItem && item != nullptr && (item->state & keyboard) == keyboard) {
      QStyleOptionMenuItem marked(*item);
      marked.state |= State_Sunken;
      QProxyStyle::drawControl(element, &marked, painter, widget);
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

// F10 on the window, which a key nobody inside took reaches last, does what Alt alone does:
// Qt's bar then takes the focus, and gives it back when the keyboard leaves it.
class TF10Opens final : public QObject {
 public:
  explicit TF10Opens(QMenuBar& bar) : QObject(&bar), Bar(bar) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.key() != Qt::Key_F10 || key.modifiers() != Qt::NoModifier) return false;
    // Alt pressed and released alone, as the window system delivers it to the focused widget:
    // the shortcut question first, unanswered so that it goes up to the window the bar
    // watches, then the press and the release.
    QWidget* focus = QApplication::focusWidget();
    if (Bar.activeAction() == nullptr && focus != nullptr) {
      QKeyEvent question(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
      question.ignore();
      QCoreApplication::sendEvent(focus, &question);
      QKeyEvent down(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
      QCoreApplication::sendEvent(focus, &down);
      QKeyEvent up(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
      QCoreApplication::sendEvent(focus, &up);
    }
    return true;
  }

 private:
  QMenuBar& Bar;
};

}  // namespace

void InstallMenuKeys(QMenuBar& bar) {
  auto* style = new TKeyboardItemStyle;
  style->setParent(&bar);
  bar.setStyle(style);
  bar.window()->installEventFilter(new TF10Opens(bar));
}

}  // namespace velmoria
