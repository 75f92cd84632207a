/*
 * Holds the Russian wording shown to the player, as constants fixed at compile time, and two tests
 * that recognise the notes ending a game. The game passes these views to its view as they are, or
 * with a counter's digits added. The verdict texts also serve as signals: a view learns the
 * outcome by comparing the note it receives with them.
 */
#pragma once

#include <string_view>

namespace velmoria::texts {

inline constexpr std::string_view kTitle = "Пасьянс \"Velmoria\"";

// The three counter prefixes end in a blank because the number follows at once. A prefix and up to
// 11 characters of number share TStatusText's 48-byte buffer, so none may exceed 37 bytes of
// UTF-8, where a Cyrillic letter takes two.
inline constexpr std::string_view kDealsLeftPrefix = "Осталось раздач: ";
inline constexpr std::string_view kDeckCountPrefix = "Карт в колоде: ";
inline constexpr std::string_view kWasteCountPrefix = "Карт в складе: ";
inline constexpr std::string_view kStrictDealMode = "Строгая раздача";
inline constexpr std::string_view kRandomDealMode = "Раздача вразнобой";

// Shown in a box before the waste is turned over. It is no verdict, as the game goes on.
inline constexpr std::string_view kOnePassLeft =
    "Возможных ходов больше нет ! Осталось одна раздача...";
// This text and the next must stay different, or a loss would count as a win.
inline constexpr std::string_view kWon =
    "Поздравляем ! Пасьянс успешно сошелся ! \n\tКавалеры приглашают дам...";
inline constexpr std::string_view kLost =
    "К сожалению, возможных ходов больше нет ! \nПасьянс не сошелся !  Попробуйте ещё раз !";

// Whether a note is the verdict that ends a game, and whether that verdict is a win: a view
// that counts games asks these instead of comparing the texts itself.
constexpr bool IsVerdict(std::string_view note) {
  // Compares contents, not addresses, so a copy of the note is recognised too.
  return note == kWon || note == kLost;
}
constexpr bool IsWin(std::string_view note) {
  // False for a loss and for any other note alike, so a loss is a verdict that is not a win.
  return note == kWon;
}

inline constexpr std::string_view kRulesCaption = "Правила игры пасьянса ''Velmoria'' ";
// The pieces join into one string with nothing between them, so each needs its own blank at the
// break.
inline constexpr std::string_view kRules =
    "НАЧАЛЬНЫЙ РАСКЛАД\nПасьянс ''Вельмория'' (так-же известный, как Тавельмин)  возможно назван "
    "так потому, что в случае выигрыша короли и дамы находятся друг напротив друга, так, как "
    "будто они танцуют. В игре участвуют две колоды по 52-е карты. Колоды тасуются, изымаются "
    "все пятерки и шестёрки, которые раскладываются открыто в два ряда - по 8 карт  друг под "
    "другом в каждом ряду.\nПри строгой раздаче пятерки и шестерки раздаются по мастям - крести "
    "под крестями, буби под бубями и т.д., а при раздаче вразнобой масти пятерок и шестерок друг "
    "под другом не соблюдаются. Из колоды сдается одна карта, которая открывается рядом с "
    "колодой.\n\nЦЕЛЬ ИГРЫ: \nРазложить карты в два ряда по мастям. Верхний ряд раскладывается "
    "по убывающей от пятерок к королям, нижний  ряд раскладывается по возрастающей от шестерок "
    "до дам. В случае, если  карты в колоде закончились, колода  пересдается только один раз. "
    "Карты, уже выложенные,  не изымаются. Допускается отмена одного хода. Игра окончена, когда "
    "короли и дамы заняли места друг напротив друга. ";

inline constexpr std::string_view kAuthor =
    "Автор: команда Velmoria, Новосибирск, 2026. Почта: velmoria@example.org\n";

}  // namespace velmoria::texts
