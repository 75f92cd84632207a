#pragma once

#include <string_view>

namespace velmoria::toolkit {

// What every tool does first: a write past the limit on file sizes (ulimit -f) then fails
// with EFBIG and is reported, rather than the signal ending the program halfway through its
// output.
void StartTool();

// Says on standard error, in one line, what is wrong with the arguments, and gives the status
// of a bad argument.
int BadArguments(std::string_view program, std::string_view message);

// Prints `usage` on standard output in one checked write; the status: 0, or 1 with the reason
// said when it could not be written.
int PrintUsage(std::string_view program, std::string_view usage);

// "PROGRAM: TEXT" as one line on standard error, in one write; a failure there cannot be said
// anywhere, so it is not.
void SayLine(std::string_view program, std::string_view text);

}  // namespace velmoria::toolkit
