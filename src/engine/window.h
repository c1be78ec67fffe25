#pragma once
// The game window and its OpenGL 3.3 core context (SDL). The caller runs SDL_Init(SDL_INIT_VIDEO) first;
// for headless runs it sets the offscreen video driver hint before that.
//
// Public API
//   bool window_open(w, h, headless)   window (hidden when headless) + GL 3.3 core context with 24-bit depth
//   void window_close()                drops the GL renderer first, then the context and the window
//   bool window_is_open()
//   void window_toggle_fullscreen()    bool window_fullscreen()
//   int  window_width() / window_height()           drawable size in pixels
//   void window_set_caption(text)      const std::string& window_caption()
//   void window_present()              scales the engine frame into the window (letterboxed) and swaps
//   GuiPoint gui_from_window(wx, wy)   window coordinates (as events give them) -> GUI pixels
//   SDL_Window* window_sdl()
#include <string>

struct SDL_Window;

namespace eng {

struct GuiPoint {
  double x = 0, y = 0;
};

bool window_open(int w, int h, bool headless);
void window_close();
bool window_is_open();
void window_toggle_fullscreen();
bool window_fullscreen();
int window_width();
int window_height();
void window_set_caption(const std::string& text);
const std::string& window_caption();
void window_present();
GuiPoint gui_from_window(int wx, int wy);
SDL_Window* window_sdl();

}  // namespace eng
