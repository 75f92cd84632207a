/*
 * Turns each view operation into one line of text on the stream given at construction: a word,
 * then any arguments. Texts pass through Quoted, so a line break inside one cannot split its trace
 * line. Nothing here waits for a person, and the only state kept is the terminate flag, which the
 * replay loop tests before it reads each script line.
 */
#include "script/recording_view.h"

namespace velmoria::replay {

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    switch (c) {
      case '\\':
        quoted += "\\\\";
        break;
      case '"':
        quoted += "\\\"";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        quoted += c;
    }
  }
  quoted += '"';
  return quoted;
}

void TRecordingView::ShowNote(std::string_view text) {
  Out << "note " << Quoted(text) << '\n';
}

void TRecordingView::SetPanelText(int panel, std::string_view text) {
  Out << "panel " << panel << ' ' << Quoted(text) << '\n';
}

void TRecordingView::SetUndoEnabled(bool on) {
  Out << "undo " << (on ? 1 : 0) << '\n';
}

void TRecordingView::SetSettingsEnabled(bool on) {
  Out << "settings " << (on ? 1 : 0) << '\n';
}

// The caption comes first in the trace, though it is the second argument.
void TRecordingView::ShowBox(std::string_view text, std::string_view caption) {
  Out << "box " << Quoted(caption) << ' ' << Quoted(text) << '\n';
}

void TRecordingView::DrawTable(const TTablePictures& pictures) {
  Out << "draw";
  for (std::int32_t picture : pictures) Out << ' ' << picture;
  Out << '\n';
}

void TRecordingView::SetDealChecks(bool strict, bool random) {
  Out << "checks " << (strict ? 1 : 0) << ' ' << (random ? 1 : 0) << '\n';
}

void TRecordingView::Terminate() {
  TerminateAsked = true;
  Out << "terminate\n";
}

}  // namespace velmoria::replay
