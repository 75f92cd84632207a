/*
 * Shared start-up, messages and exit statuses for command-line tools: text goes unbuffered through
 * WriteAll, and a failed write changes the status only for the help.
 */
#include "toolkit/tool_main.h"

#include <unistd.h>

#include <csignal>
#include <string>

#include "cli/bad_argument.h"
#include "cli/exit_status.h"
#include "toolkit/descriptor_io.h"

namespace velmoria::toolkit {

void StartTool() {
  // Ignoring holds for the whole process, so one call before the first write is enough.
  std::signal(SIGXFSZ, SIG_IGN);
}

int BadArguments(std::string_view program, std::string_view message) {
  (void)WriteAll(STDERR_FILENO, cli::BadArgumentLine(program, message));
  return cli::kExitBadArguments;
}

int PrintUsage(std::string_view program, std::string_view usage) {
  if (const std::error_code error = WriteAll(STDOUT_FILENO, usage)) {
    SayLine(program, "cannot write the help: " + error.message());
    return cli::kExitFailure;
  }
  return cli::kExitOk;
}

void SayLine(std::string_view program, std::string_view text) {
  // Joined first, so that another process's output cannot land between the pieces.
  std::string line(program);
  line += ": ";
  line += text;
  line += '\n';
  (void)WriteAll(STDERR_FILENO, line);
}

}  // namespace velmoria::toolkit
