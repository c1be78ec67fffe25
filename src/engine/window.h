#pragma once
// The game window and its OpenGL 3.3 core context (SDL). The caller runs SDL_Init(SDL_INIT_VIDEO) first;
// for headless runs it sets the offscreen video driver hint before that.
#include <string>

struct SDL_Window;

namespace eng {

struct GuiPoint {
  double x = 0, y = 0;
};

// A window (hidden when headless) with a GL 3.3 core context and a 24-bit depth buffer.
bool window_open(int w, int h, bool headless);
// Drops the GL renderer first, then the context and the window.
void window_close();
bool window_is_open();
void window_toggle_fullscreen();
bool window_fullscreen();
// Drawable size in pixels.
int window_width();
int window_height();
void window_set_caption(const std::string& text);
const std::string& window_caption();
// Scales the engine frame into the window (letterboxed) and swaps.
void window_present();
// Window coordinates (as events give them) to GUI pixels.
GuiPoint gui_from_window(int wx, int wy);
SDL_Window* window_sdl();

}  // namespace eng
