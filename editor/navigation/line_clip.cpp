#include "editor/navigation/line_clip.h"

#include <algorithm>

#include "editor/core/display.h"
#include "editor/core/editor.h"
#include "editor/navigation/jumps.h"
#include "editor/tex/insert_text.h"

namespace {

constexpr size_t kOnePiece = 60;
constexpr int kClipBackground = 3;  // cyan

// Writes the clip over its columns of the current row in high intensity
// on cyan.
void show_clip(Editor& ed) {
  Screen& s = ed.screen;
  put_cursor(ed, ed.clip.clip_from);
  s.text_background(kClipBackground);
  s.high_video();
  s.write(ed.clip.clip_text.view());
  s.low_video();
  set_text_colours(ed);
}

}  // namespace

size_t clip_first_piece(std::string_view clip) {
  for (size_t i = 40; i <= 59 && i <= clip.size(); ++i)
    if (clip[i - 1] == ' ' || clip[i - 1] == '\\') return i - 1;
  return 59;
}

// An empty line has no character to take.
void extend_line_clip(Editor& ed) {
  const Line& line = current_line(ed);
  const int length = int(line.size());
  if (length == 0) return;
  const int col = std::min(cursor_column(ed), length);
  if (ed.clip.clip_line != ed.view.cur_line) {
    ed.clip.clip_from = 0;
    ed.clip.clip_text.clear();
  }
  ed.clip.clip_line = ed.view.cur_line;
  // A clip begun further right on a line that has since grown shorter
  // starts again at the cursor.
  if (ed.clip.clip_from == 0 || ed.clip.clip_from > length) ed.clip.clip_from = col;
  ed.clip.clip_to = col;
  const int count = std::max(0, ed.clip.clip_to - ed.clip.clip_from + 1);
  ed.clip.clip_text = line.view().substr(size_t(ed.clip.clip_from - 1), size_t(count));
  set_text_colours(ed);
  rewrite_current_line(ed);
  show_clip(ed);
  put_cursor(ed, col + 1);
  update_status(ed);
}

// Pressed again at once, Alt+K carries the line it took back to the other
// end of the return jump and types it in there; when the jump cannot be
// made nothing is typed, rather than doubling the line where it stands.
void take_whole_line(Editor& ed) {
  const Line& line = current_line(ed);
  const bool again = ed.clip.whole_line_taken_at != 0 && ed.clip.whole_line_taken_at + 1 == ed.session.keys_read &&
                     ed.clip.clip_text == line && cursor_column(ed) == after_end(ed);
  if (again) {
    ed.clip.whole_line_taken_at = 0;
    if (return_jump(ed)) insert_line_clip(ed);
    return;
  }
  ed.clip.clip_text = line.view();
  ed.clip.clip_from = 1;
  ed.clip.clip_to = int(line.size());
  ed.clip.clip_line = ed.view.cur_line;
  show_clip(ed);
  put_cursor(ed, after_end(ed));
  update_status(ed);
  ed.clip.whole_line_taken_at = ed.session.keys_read;
}

void insert_line_clip(Editor& ed) {
  const std::string clip = ed.clip.clip_text.str();
  if (clip.size() <= kOnePiece) {
    insert_text(ed, clip);
    return;
  }
  const size_t first = clip_first_piece(clip);
  insert_text(ed, std::string_view(clip).substr(0, first));
  insert_text(ed, std::string_view(clip).substr(first));
}
