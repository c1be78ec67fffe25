#pragma once
// The engine's own modal message box and yes/no question, drawn over the last frame.
//
// The dialog runs a nested loop that pumps window events and redraws only itself, so the caller
// gets its answer synchronously. The layout is a pure function so tests can check it without GL.
#include <functional>
#include <string>

#include "engine/services.h"

namespace eng {

struct DialogLayout {
  double box_x1 = 0, box_y1 = 0, box_x2 = 0, box_y2 = 0;
  // Buttons: a message box has one (OK, index 0); a question has Yes (0) and No (1).
  int buttons = 1;
  double btn_x1[2] = {0, 0}, btn_y1[2] = {0, 0}, btn_x2[2] = {0, 0}, btn_y2[2] = {0, 0};
  double text_x = 0, text_y = 0;
};

DialogLayout dialog_layout(DialogKind kind, const std::string& text, int gui_w, int gui_h);

// Which button (0 or 1) lies under a GUI point, or -1.
int dialog_button_at(const DialogLayout& layout, double x, double y);

// Draws the dialog over whatever the frame already holds (GUI pass state).
void dialog_draw(DialogKind kind, const std::string& text, const DialogLayout& layout, int hover);

// Events the nested loop understands, fed by the runner's window code.
struct DialogEvent {
  enum class Type { None, PointerDown, PointerUp, PointerMove, Key, Close } type = Type::None;
  double x = 0, y = 0;
  int key = 0;
};

// Runs the modal loop: `pump` fetches the next event (Type::None when there is none this frame),
// `present` shows the redrawn frame. Returns true for Yes/OK, false for No or a closed window.
bool dialog_run(DialogKind kind, const std::string& text, int gui_w, int gui_h,
                const std::function<DialogEvent()>& pump, const std::function<void()>& begin_frame,
                const std::function<void()>& present);

}  // namespace eng
