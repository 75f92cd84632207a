#pragma once

#include <string_view>

namespace velmoria::reliability {

// Feeds arbitrary bytes to the table builder and stops the program with a message when
// anything is wrong: a text is either refused with std::invalid_argument or laid as a table
// whose counters follow its cards and whose deck still holds two of every card; and the game
// then takes a click on every place and a paint of any such table without a fault the
// sanitizers see.
void CheckTableText(std::string_view text);

}  // namespace velmoria::reliability
