// The OpenGL 3.3 core back end: one shader (texture x colour, linear fog in eye distance) in two
// programs, with and without the alpha test, one streamed vertex buffer, a VAO per model (in either
// vertex layout), colour targets, and the engine frame with its held copy.
//
// A draw without the alpha test runs the program that has no discard at all: with a discard anywhere
// in the shader, even behind a uniform, the software renderer shades every pixel before its depth
// test, which makes such a draw about twice as dear.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <unordered_map>
#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "engine/gfx_backend.h"
#include "engine/gfx_driver_scope.h"

namespace eng {

namespace {

const char* kShaderVersion = "#version 330 core\n";
const char* kAlphaTestOn = "#define ALPHA_TEST 1\n";

const char* kVertexShader = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_col;
layout(location = 4) in float a_own;
uniform mat4 u_mvp;
uniform mat4 u_mv;
uniform vec4 u_colour;
out vec2 v_uv;
out vec4 v_col;
out vec3 v_eye;
void main() {
  gl_Position = u_mvp * vec4(a_pos, 1.0);
  v_uv = a_uv;
  v_col = a_own > 0.5 ? a_col : u_colour;
  v_eye = (u_mv * vec4(a_pos, 1.0)).xyz;
}
)";

const char* kFragmentShader = R"(
in vec2 v_uv;
in vec4 v_col;
in vec3 v_eye;  // distance is taken per fragment: it is not linear across a triangle
uniform sampler2D u_tex;
uniform float u_alpha_ref;   // 0..255 (the alpha-test program only)
uniform int u_fog;
uniform vec3 u_fog_colour;
uniform float u_fog_start;
uniform float u_fog_end;
out vec4 o_colour;
void main() {
  vec4 t = texture(u_tex, v_uv);
#ifdef ALPHA_TEST
  if (floor(t.a * 255.0 + 0.5) < u_alpha_ref) discard;
#endif
  vec4 c = t * v_col;
  if (u_fog != 0) {
    float f = clamp((u_fog_end - length(v_eye)) / (u_fog_end - u_fog_start), 0.0, 1.0);
    c.rgb = mix(u_fog_colour, c.rgb, f);
  }
  o_colour = c;
}
)";

GLuint compile(GLenum kind, const char* src, bool alpha_test, std::string* err) {
  GLuint s = glCreateShader(kind);
  const char* parts[] = {kShaderVersion, alpha_test ? kAlphaTestOn : "", src};
  glShaderSource(s, 3, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (err) *err = std::string("shader compile failed: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

void vertex_layout() {
  const GLsizei stride = sizeof(GfxVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GfxVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GfxVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GfxVertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 3, GL_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GfxVertex, nx)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GfxVertex, own)));
}

// The 16-byte layout: whole-unit shorts read as floats, texture steps and colour bytes normalised, no normal.
void packed_layout() {
  const GLsizei stride = sizeof(PackedVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_SHORT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_UNSIGNED_SHORT, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, r)));
  glDisableVertexAttribArray(3);
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, own)));
}

// One linked program and where its uniforms live.
struct Program {
  GLuint id = 0;
  GLint u_mvp = -1, u_mv = -1, u_colour = -1, u_alpha_ref = -1, u_fog = -1, u_fog_colour = -1, u_fog_start = -1,
        u_fog_end = -1;
};

bool link_program(Program& p, bool alpha_test, std::string* err) {
  GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, alpha_test, err);
  if (!vs) return false;
  GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader, alpha_test, err);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  p.id = glCreateProgram();
  glAttachShader(p.id, vs);
  glAttachShader(p.id, fs);
  glLinkProgram(p.id);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    if (err) *err = "shader link failed";
    return false;
  }
  glUseProgram(p.id);
  p.u_mvp = glGetUniformLocation(p.id, "u_mvp");
  p.u_mv = glGetUniformLocation(p.id, "u_mv");
  p.u_colour = glGetUniformLocation(p.id, "u_colour");
  p.u_alpha_ref = glGetUniformLocation(p.id, "u_alpha_ref");
  p.u_fog = glGetUniformLocation(p.id, "u_fog");
  p.u_fog_colour = glGetUniformLocation(p.id, "u_fog_colour");
  p.u_fog_start = glGetUniformLocation(p.id, "u_fog_start");
  p.u_fog_end = glGetUniformLocation(p.id, "u_fog_end");
  glUniform1i(glGetUniformLocation(p.id, "u_tex"), 0);
  return true;
}

struct Fb {
  GLuint fbo = 0, tex = 0, depth = 0;
  int w = 0, h = 0;
};

void make_fb(Fb& fb, int w, int h, bool with_depth) {
  fb.w = w;
  fb.h = h;
  glGenTextures(1, &fb.tex);
  glBindTexture(GL_TEXTURE_2D, fb.tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glGenFramebuffers(1, &fb.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fb.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fb.tex, 0);
  if (with_depth) {
    glGenRenderbuffers(1, &fb.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, fb.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, fb.depth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    std::fprintf(stderr, "gfx: framebuffer %dx%d is incomplete\n", w, h);
}

void free_fb(Fb& fb) {
  if (fb.fbo) glDeleteFramebuffers(1, &fb.fbo);
  if (fb.tex) glDeleteTextures(1, &fb.tex);
  if (fb.depth) glDeleteRenderbuffers(1, &fb.depth);
  fb = Fb{};
}

Image read_fb(const Fb& fb, bool opaque) {
  Image img(fb.w, fb.h);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fb.fbo);
  {
    DriverScope driver;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, fb.w, fb.h, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  }
  img.flip_vertical();  // GL rows start at the bottom
  if (opaque)
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

class GlBackend final : public GfxBackend {
  struct Mdl {
    GLuint vao = 0, vbo = 0;
    bool packed = false;  // which layout its vertex array reads
  };

 public:
  bool init(int w, int h, std::string* err) {
    DriverScope driver;
    if (!link_program(alpha_prog_, true, err) || !link_program(plain_prog_, false, err)) return false;
    used_prog_ = &plain_prog_;

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    vertex_layout();

    glGenSamplers(4, samplers_);
    for (int i = 0; i < 4; ++i) {
      bool repeat = i & 2, linear = i & 1;
      GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE, filt = linear ? GL_LINEAR : GL_NEAREST;
      glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, wrap);
      glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, wrap);
      glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, filt);
      glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, filt);
    }
    glEnable(GL_BLEND);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // the mirrored view turns outward-facing triangles clockwise
    glCullFace(GL_BACK);
    resize_frame(w, h);
    bind_frame();
    GLenum e = glGetError();
    if (e != GL_NO_ERROR) {
      if (err) *err = "GL error during set-up: " + std::to_string(e);
      return false;
    }
    return true;
  }

  ~GlBackend() override {
    if (!SDL_GL_GetCurrentContext()) return;  // the context is gone and took everything with it
    for (auto& [id, m] : models_) {
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vbo);
    }
    for (auto& [id, t] : targets_) free_fb(t);
    for (auto& [id, t] : textures_) glDeleteTextures(1, &id);
    free_fb(frame_);
    free_fb(held_);
    glDeleteSamplers(4, samplers_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(plain_prog_.id);
    glDeleteProgram(alpha_prog_.id);
  }

  bool is_gl() const override { return true; }

  void resize_frame(int w, int h) override {
    DriverScope driver;
    if (frame_.w == w && frame_.h == h) return;
    free_fb(frame_);
    free_fb(held_);
    make_fb(frame_, w, h, true);
    make_fb(held_, w, h, true);
    bound_ = ~0u;
    bind_frame();
    clear(true, true, 0, 1);
  }

  void bind_fbo(GLuint fbo, int w, int h) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    bound_ = fbo;
    bound_w_ = w;
    bound_h_ = h;
  }
  void rebind() { bind_fbo(bound_, bound_w_, bound_h_); }

  void bind_frame() override { bind_fbo(frame_.fbo, frame_.w, frame_.h); }

  void clear(bool colour, bool depth, Colour c, float alpha) override {
    DriverScope driver;
    GLbitfield mask = 0;
    if (colour) {
      glClearColor(((c >> 16) & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, (c & 255) / 255.0f, alpha);
      mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
      glDepthMask(GL_TRUE);
      depth_write_ = true;
      mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask) glClear(mask);
  }

  void blit(const Fb& from, GLuint to, int tw, int th, GLenum filter) {
    DriverScope driver;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, from.w, from.h, 0, 0, tw, th, GL_COLOR_BUFFER_BIT, filter);
    rebind();
  }

  void hold_frame() override { blit(frame_, held_.fbo, held_.w, held_.h, GL_NEAREST); }
  void restore_held() override { blit(held_, frame_.fbo, frame_.w, frame_.h, GL_NEAREST); }
  void swap_held() override {
    std::swap(frame_, held_);
    if (bound_ == held_.fbo) bind_frame();
  }

  Image read_frame() override {
    Image img = read_fb(frame_, true);
    rebind();
    GLenum e = glGetError();
    if (e != GL_NO_ERROR) std::fprintf(stderr, "gfx: GL error %u\n", e);
    return img;
  }

  void present(int win_w, int win_h) override {
    DriverScope driver;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, win_w, win_h);
    Letterbox lb = letterbox_fit(frame_.w, frame_.h, win_w, win_h);
    // Black bars only where the picture leaves some of the window uncovered.
    if (lb.x > 0 || lb.y > 0 || lb.w < win_w || lb.h < win_h) {
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    // GL rows count from the bottom; the letterbox is symmetric, so only y needs turning round.
    int y0 = win_h - lb.y - lb.h;
    glBlitFramebuffer(0, 0, frame_.w, frame_.h, lb.x, y0, lb.x + lb.w, y0 + lb.h, GL_COLOR_BUFFER_BIT,
                      (lb.w == frame_.w && lb.h == frame_.h) ? GL_NEAREST : GL_LINEAR);
    rebind();
  }

  uint32_t texture_create(const Image& img) override {
    GLuint t = 0;
    {
      DriverScope driver;
      glGenTextures(1, &t);
      glBindTexture(GL_TEXTURE_2D, t);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      static const uint8_t kMagenta[4] = {255, 0, 255, 255};
      if (img.empty())
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kMagenta);
      else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.w, img.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    textures_[t] = true;
    bound_tex_ = t;
    return t;
  }

  void texture_destroy(uint32_t tex) override {
    GLuint t = tex;
    if (textures_.erase(t)) glDeleteTextures(1, &t);
    if (bound_tex_ == t) bound_tex_ = 0;
  }

  void apply(const DrawCall& dc) {
    if (dc.depth) {
      glEnable(GL_DEPTH_TEST);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    const bool write = dc.depth && dc.depth_write;
    if (write != depth_write_) {
      glDepthMask(write ? GL_TRUE : GL_FALSE);
      depth_write_ = write;
    }
    if (dc.cull)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
    if (dc.blend == Blend::Additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (bound_tex_ != dc.tex) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, dc.tex);
      bound_tex_ = dc.tex;
    }
    glBindSampler(0, samplers_[(dc.repeat ? 2 : 0) + (dc.linear ? 1 : 0)]);
    const Program& p = dc.alpha_test ? alpha_prog_ : plain_prog_;
    if (used_prog_ != &p) {
      glUseProgram(p.id);
      used_prog_ = &p;
    }
    glUniformMatrix4fv(p.u_mvp, 1, GL_FALSE, glm::value_ptr(dc.mvp));
    glUniformMatrix4fv(p.u_mv, 1, GL_FALSE, glm::value_ptr(dc.mv));
    glUniform4fv(p.u_colour, 1, glm::value_ptr(dc.colour));
    if (dc.alpha_test) glUniform1f(p.u_alpha_ref, dc.alpha_ref);
    glUniform1i(p.u_fog, dc.fog ? 1 : 0);
    if (dc.fog) {
      glUniform3fv(p.u_fog_colour, 1, glm::value_ptr(dc.fog_colour));
      glUniform1f(p.u_fog_start, dc.fog_start);
      glUniform1f(p.u_fog_end, dc.fog_end);
    }
  }

  void draw_stream(const DrawCall& dc, const GfxVertex* v, size_t nv, const uint32_t* idx, size_t ni) override {
    DriverScope driver;
    apply(dc);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(nv * sizeof(GfxVertex)), v, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ni * sizeof(uint32_t)), idx, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(ni), GL_UNSIGNED_INT, nullptr);
  }

  uint32_t model_create() override {
    Mdl m;
    {
      DriverScope driver;
      glGenVertexArrays(1, &m.vao);
      glBindVertexArray(m.vao);
      glGenBuffers(1, &m.vbo);
      glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
      vertex_layout();
    }
    uint32_t id = next_model_++;
    models_[id] = m;
    return id;
  }

  void model_upload(uint32_t model, const GfxVertex* v, size_t n) override {
    DriverScope driver;
    auto it = models_.find(model);
    if (it == models_.end()) return;
    use_layout(it->second, false);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(GfxVertex)), n ? v : nullptr, GL_STATIC_DRAW);
  }

  void model_upload_packed(uint32_t model, const PackedVertex* v, size_t n) override {
    DriverScope driver;
    auto it = models_.find(model);
    if (it == models_.end()) return;
    use_layout(it->second, true);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(PackedVertex)), n ? v : nullptr,
                 GL_STATIC_DRAW);
  }

  // Binds the model's buffer, first turning its vertex array to the other layout when it changes.
  void use_layout(Mdl& m, bool packed) {
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    if (m.packed == packed) return;
    glBindVertexArray(m.vao);
    if (packed)
      packed_layout();
    else
      vertex_layout();
    m.packed = packed;
  }

  void model_draw(uint32_t model, const DrawCall& dc, size_t n) override {
    DriverScope driver;
    auto it = models_.find(model);
    if (it == models_.end() || n == 0) return;
    apply(dc);
    glBindVertexArray(it->second.vao);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(n));
  }

  void model_destroy(uint32_t model) override {
    auto it = models_.find(model);
    if (it == models_.end()) return;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    models_.erase(it);
  }

  uint32_t target_create(int w, int h) override {
    Fb fb;
    {
      DriverScope driver;
      make_fb(fb, w, h, false);
    }
    bound_tex_ = fb.tex;
    uint32_t id = next_target_++;
    targets_[id] = fb;
    rebind();
    return id;
  }

  void target_bind(uint32_t target) override {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    bind_fbo(it->second.fbo, it->second.w, it->second.h);
  }

  void target_copy_frame(uint32_t target) override {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    blit(frame_, it->second.fbo, it->second.w, it->second.h, GL_LINEAR);
  }

  Image target_read(uint32_t target) override {
    auto it = targets_.find(target);
    if (it == targets_.end()) return {};
    Image img = read_fb(it->second, false);
    rebind();
    return img;
  }

  void target_destroy(uint32_t target) override {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    if (bound_ == it->second.fbo) bind_frame();
    free_fb(it->second);
    targets_.erase(it);
  }

 private:
  Program plain_prog_, alpha_prog_;
  const Program* used_prog_ = nullptr;
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
  GLuint samplers_[4] = {};
  Fb frame_, held_;
  GLuint bound_ = 0;
  int bound_w_ = 0, bound_h_ = 0;
  GLuint bound_tex_ = 0;
  bool depth_write_ = true;
  std::unordered_map<GLuint, bool> textures_;
  std::unordered_map<uint32_t, Mdl> models_;
  std::unordered_map<uint32_t, Fb> targets_;
  uint32_t next_model_ = 1, next_target_ = 1;
};

}  // namespace

std::unique_ptr<GfxBackend> make_gl_backend(int w, int h, std::string* error) {
  if (!SDL_GL_GetCurrentContext()) {
    if (error) *error = "no current OpenGL context";
    return nullptr;
  }
  if (epoxy_gl_version() < 33 || !epoxy_is_desktop_gl()) {
    if (error) *error = "OpenGL 3.3 core is not available";
    return nullptr;
  }
  auto b = std::make_unique<GlBackend>();
  if (!b->init(w, h, error)) return nullptr;
  return b;
}

}  // namespace eng
