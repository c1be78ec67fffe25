#include "engine/window.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "engine/gfx_driver_scope.h"
#include "engine/gfx_renderer.h"

namespace eng {

namespace {

struct WindowState {
  SDL_Window* win = nullptr;
  SDL_GLContext ctx = nullptr;
  bool headless = false;
  bool fullscreen = false;
  std::string caption = "Blockvale";
};

WindowState& ws() {
  static WindowState s;
  return s;
}

}  // namespace

bool window_open(int w, int h, bool headless) {
  WindowState& s = ws();
  if (s.win) return true;
  DriverScope driver;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | (headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE));
  s.win = SDL_CreateWindow(s.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!s.win) {
    std::fprintf(stderr, "window: cannot create a window: %s\n", SDL_GetError());
    return false;
  }
  s.ctx = SDL_GL_CreateContext(s.win);
  if (!s.ctx) {
    std::fprintf(stderr, "window: cannot create an OpenGL 3.3 core context: %s\n", SDL_GetError());
    SDL_DestroyWindow(s.win);
    s.win = nullptr;
    return false;
  }
  SDL_GL_MakeCurrent(s.win, s.ctx);
  // Pacing is the runner's job; a headless run never waits for a display.
  SDL_GL_SetSwapInterval(headless ? 0 : 1);
  s.headless = headless;
  s.fullscreen = false;
  return true;
}

void window_close() {
  WindowState& s = ws();
  if (!s.win) return;
  // GL objects must go while the context still exists.
  if (!gfx().is_null()) gfx_use_null(gfx().gui_width(), gfx().gui_height());
  if (s.ctx) SDL_GL_DeleteContext(s.ctx);
  SDL_DestroyWindow(s.win);
  s.win = nullptr;
  s.ctx = nullptr;
}

bool window_is_open() { return ws().win != nullptr; }

void window_toggle_fullscreen() {
  WindowState& s = ws();
  if (!s.win || s.headless) return;
  s.fullscreen = !s.fullscreen;
  SDL_SetWindowFullscreen(s.win, s.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool window_fullscreen() { return ws().fullscreen; }

int window_width() {
  int w = 0, h = 0;
  if (ws().win) SDL_GL_GetDrawableSize(ws().win, &w, &h);
  return w;
}

int window_height() {
  int w = 0, h = 0;
  if (ws().win) SDL_GL_GetDrawableSize(ws().win, &w, &h);
  return h;
}

void window_set_caption(const std::string& text) {
  WindowState& s = ws();
  if (s.caption == text) return;
  s.caption = text;
  if (s.win) SDL_SetWindowTitle(s.win, text.c_str());
}

const std::string& window_caption() { return ws().caption; }

void window_present() {
  WindowState& s = ws();
  if (!s.win) return;
  gfx().present(window_width(), window_height());
  SDL_GL_SwapWindow(s.win);
}

GuiPoint gui_from_window(int wx, int wy) {
  WindowState& s = ws();
  int gw = gfx().gui_width(), gh = gfx().gui_height();
  if (!s.win) return GuiPoint{double(wx), double(wy)};
  // Events come in window coordinates, which differ from drawable pixels on dense displays.
  int ww = 0, wh = 0;
  SDL_GetWindowSize(s.win, &ww, &wh);
  Letterbox lb = letterbox_fit(gw, gh, ww, wh);
  if (lb.scale <= 0) return GuiPoint{double(wx), double(wy)};
  return GuiPoint{(wx - lb.x) / lb.scale, (wy - lb.y) / lb.scale};
}

SDL_Window* window_sdl() { return ws().win; }

}  // namespace eng
