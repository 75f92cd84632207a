#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

#include "ui/options.h"

namespace velmoria {

// The exception box's text: the message with a full stop added, unless it is empty or already
// ends in a character that sorts at or before the stop (a stop, a comma, a blank, '!' ...).
QString ExceptionText(const QString& message);

// The exception box: the text above, the error icon, the application title and one OK.
void ShowException(const QString& message);

// The application object. An exception that leaves an event handler is shown in the exception
// box and play goes on from the state the handler left.
class TVelmoriaApplication final : public QApplication {
 public:
  TVelmoriaApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

// Runs `body`; an exception that leaves it is shown in the exception box. Returns 0, the exit
// status of the program whatever happened.
int RunGuarded(const std::function<void()>& body);

// The program once the application object exists: builds and deals the window, shows it and
// runs the message loop until the window is closed.
int RunVelmoria(const TPlayOptions& options = {});

}  // namespace velmoria
