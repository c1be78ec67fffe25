/*
 * Lays out, draws and runs a modal box with one or two buttons. dialog_run computes the layout
 * once, then drains the waiting events and redraws until a click, key or window close gives the
 * answer. Drawing and hit testing share that one layout, so what is shown and what can be clicked
 * agree.
 */
#include "engine/dialog.h"

#include <algorithm>

#include "engine/font.h"
#include "engine/gfx_renderer.h"
#include "engine/keycodes.h"

namespace eng {

namespace {
constexpr double kPad = 24;
constexpr double kButtonW = 140, kButtonH = 48, kButtonGap = 24;
const char* const kLabels[2][2] = {{"OK", ""}, {"Yes", "No"}};
}  // namespace

DialogLayout dialog_layout(DialogKind kind, const std::string& text, int gui_w, int gui_h) {
  DialogLayout l;
  l.buttons = kind == DialogKind::Question ? 2 : 1;
  const double tw = text_width(text), th = text_height(text);
  const double buttons_w = l.buttons * kButtonW + (l.buttons - 1) * kButtonGap;
  // The box fits the wider of text and buttons, with 10 units left free on either side of the
  // screen. A question with text 200 wide and 20 high on a 1280 by 720 GUI gets a 352 by 140 box
  // at (464, 290), with buttons starting at x 488 and 652.
  const double w = std::min<double>(gui_w - 20, std::max(tw, buttons_w) + 2 * kPad);
  const double h = std::min<double>(gui_h - 20, th + kButtonH + 3 * kPad);
  l.box_x1 = (gui_w - w) / 2;
  l.box_y1 = (gui_h - h) / 2;
  l.box_x2 = l.box_x1 + w;
  l.box_y2 = l.box_y1 + h;
  l.text_x = gui_w / 2.0;
  l.text_y = l.box_y1 + kPad;
  double bx = (gui_w - buttons_w) / 2;
  for (int i = 0; i < l.buttons; ++i) {
    l.btn_x1[i] = bx;
    l.btn_x2[i] = bx + kButtonW;
    l.btn_y2[i] = l.box_y2 - kPad;
    l.btn_y1[i] = l.btn_y2[i] - kButtonH;
    bx += kButtonW + kButtonGap;
  }
  return l;
}

int dialog_button_at(const DialogLayout& l, double x, double y) {
  // Right and bottom edges are exclusive, and the gap between two buttons gives -1.
  for (int i = 0; i < l.buttons; ++i)
    if (x >= l.btn_x1[i] && x < l.btn_x2[i] && y >= l.btn_y1[i] && y < l.btn_y2[i]) return i;
  return -1;
}

void dialog_draw(DialogKind kind, const std::string& text, const DialogLayout& l, int hover) {
  Gfx& g = gfx();
  // A copy of the state, used at the end to undo the setters called here. A new setter in this
  // function needs its own restore below.
  const RenderState saved = g.state();
  g.set_blend(Blend::Normal);
  g.set_colour(kBlack);
  g.set_alpha(0.45);
  g.draw_rect(0, 0, g.gui_width(), g.gui_height());
  g.set_colour(rgb(40, 44, 52));
  g.set_alpha(0.96);
  g.draw_roundrect(l.box_x1, l.box_y1, l.box_x2, l.box_y2, 10);
  g.set_colour(rgb(200, 200, 210));
  g.set_alpha(1);
  g.draw_rect(l.box_x1, l.box_y1, l.box_x2, l.box_y2, true);
  g.set_halign(HAlign::Centre);
  g.set_valign(VAlign::Top);
  g.set_colour(kWhite);
  g.draw_text(l.text_x, l.text_y, text);
  const int row = kind == DialogKind::Question ? 1 : 0;
  for (int i = 0; i < l.buttons; ++i) {
    g.set_colour(i == hover ? rgb(90, 130, 200) : rgb(70, 76, 90));
    g.draw_roundrect(l.btn_x1[i], l.btn_y1[i], l.btn_x2[i], l.btn_y2[i], 8);
    g.set_colour(kWhite);
    g.set_valign(VAlign::Middle);
    g.draw_text((l.btn_x1[i] + l.btn_x2[i]) / 2, (l.btn_y1[i] + l.btn_y2[i]) / 2, kLabels[row][i]);
  }
  // Put back what the game had set: GUI state persists across draws.
  g.set_colour(saved.colour);
  g.set_alpha(saved.alpha);
  g.set_blend(saved.blend);
  g.set_halign(static_cast<HAlign>(saved.halign));
  g.set_valign(static_cast<VAlign>(saved.valign));
}

bool dialog_run(DialogKind kind, const std::string& text, int gui_w, int gui_h,
                const std::function<DialogEvent()>& pump, const std::function<void()>& begin_frame,
                const std::function<void()>& present) {
  const DialogLayout l = dialog_layout(kind, text, gui_w, gui_h);
  int hover = -1, pressed = -1;
  for (;;) {
    for (DialogEvent e = pump(); e.type != DialogEvent::Type::None; e = pump()) {
      switch (e.type) {
        case DialogEvent::Type::Close: return false;
        case DialogEvent::Type::PointerMove: hover = dialog_button_at(l, e.x, e.y); break;
        case DialogEvent::Type::PointerDown: pressed = dialog_button_at(l, e.x, e.y); break;
        case DialogEvent::Type::PointerUp: {
          const int b = dialog_button_at(l, e.x, e.y);
          // A click counts when press and release hit the same button. Without the b >= 0 test,
          // pressing and releasing outside the buttons would compare -1 with -1 and answer No.
          if (b >= 0 && b == pressed) return b == 0;
          pressed = -1;
          break;
        }
        case DialogEvent::Type::Key:
          if (e.key == key::Enter || e.key == key::Space) return true;
          // Backing out confirms a message, which has nothing to refuse, but answers No to a
          // question.
          if (e.key == key::Escape || e.key == key::Backspace) return kind == DialogKind::Message;
          if (kind == DialogKind::Question && e.key == key::letter('Y')) return true;
          if (kind == DialogKind::Question && e.key == key::letter('N')) return false;
          break;
        case DialogEvent::Type::None: break;
      }
    }
    // begin_frame has to restore the picture under the dialog. The 0.45 black veil would otherwise
    // pile up, leaving 55% of the brightness after one pass and about 30% after two.
    begin_frame();
    dialog_draw(kind, text, l, hover);
    present();
  }
}

}  // namespace eng
