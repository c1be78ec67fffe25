// The OpenGL 3.3 core back end: one shader (texture x colour, linear fog in eye distance) in two
// programs, with and without the alpha test, one streamed vertex buffer, a VAO per model (in either
// vertex layout), face models drawn by their own two programs from a buffer texture of records and a
// texture array of tiles, colour targets, and the engine frame with its held copy.
//
// A draw without the alpha test runs a program that has no discard at all: with a discard anywhere
// in the shader, even behind a uniform, the software renderer shades every pixel before its depth
// test, which makes such a draw about twice as dear.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/gfx_backend.h"
#include "engine/gfx_driver_scope.h"

namespace eng {

namespace {

// Turns the engine's draw calls into OpenGL calls on an off-screen frame, which present() then
// scales into the window. make_gl_backend() checks the context and runs init(), which builds the
// programs, vertex arrays, samplers and frames that later calls rely on. General draws pass
// through apply(), face draws through apply_fixed() and their own program set-up. The bound
// framebuffer, program, texture and depth mask are mirrored in fields to skip or restore GL state,
// so code that changes one of them must also keep its field right. The context has to be current
// for every call.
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

// What both fragment shaders share: the alpha test (compiled in only for the alpha-tested
// variants) and linear fog in eye distance.
const char* kFragmentCommon = R"(
uniform float u_alpha_ref;  // 0..255 (the alpha-tested variants only)
uniform int u_fog;
uniform vec3 u_fog_colour;
uniform float u_fog_start;
uniform float u_fog_end;
out vec4 o_colour;
void alpha_test(float a) {
#ifdef ALPHA_TEST
  if (floor(a * 255.0 + 0.5) < u_alpha_ref) discard;
#endif
}
vec4 fogged(vec4 c, vec3 eye) {
  if (u_fog == 0) return c;
  float f = clamp((u_fog_end - length(eye)) / (u_fog_end - u_fog_start), 0.0, 1.0);
  return vec4(mix(u_fog_colour, c.rgb, f), c.a);
}
)";

// The alpha test looks at the texture's alpha alone, before the vertex or uniform colour is
// multiplied in, so fading a draw through its colour does not make it vanish. An alpha byte of 128
// comes back from the rounding as 128 and passes a reference of 128, since only smaller values are
// discarded.
const char* kFragmentShader = R"(
in vec2 v_uv;
in vec4 v_col;
in vec3 v_eye;  // distance is taken per fragment: it is not linear across a triangle
uniform sampler2D u_tex;
void main() {
  vec4 t = texture(u_tex, v_uv);
  alpha_test(t.a);
  vec4 c = t * v_col;
  o_colour = fogged(c, v_eye);
}
)";

// Face models: the vertex shader expands each 8-byte record (read from a buffer texture by
// gl_VertexID / 4 under the shared quad index buffer) into its quad corner, from the corner table
// of the model's layout. The tile is a layer of the atlas's array texture. The alpha-tested variant
// is a program of its own, so that the plain one holds no discard (early depth rejection).

const char* kFaceVertexShader = R"(
uniform usamplerBuffer u_faces;
uniform vec4 u_corners[32];  // corner set * 4 + corner: offset in steps (xyz), place in the tile (w unused)
uniform vec2 u_corner_uv[32];
uniform float u_step;
uniform int u_tiles;
uniform mat4 u_mvp;
uniform mat4 u_mv;
out vec2 v_uv;
flat out int v_layer;
flat out float v_grey;
out vec3 v_eye;
void main() {
  uvec2 r = texelFetch(u_faces, gl_VertexID >> 2).xy;
  int c = int((r.x >> 24) & 7u) * 4 + (gl_VertexID & 3);
  vec3 at = vec3(float(r.x & 255u), float((r.x >> 8) & 255u), float((r.x >> 16) & 255u));
  vec3 p = (at + u_corners[c].xyz) * u_step;
  gl_Position = u_mvp * vec4(p, 1.0);
  v_uv = u_corner_uv[c];
  v_layer = min(int((r.y >> 8) & 255u), u_tiles - 1) * u_tiles + min(int(r.y & 255u), u_tiles - 1);
  v_grey = float((r.y >> 16) & 255u) / 255.0;
  v_eye = (u_mv * vec4(p, 1.0)).xyz;
}
)";

// Grey scales the colour and leaves alpha as the tile has it. The layer and grey are flat because
// all four corners of a quad come from one record.
const char* kFaceFragmentShader = R"(
in vec2 v_uv;
flat in int v_layer;
flat in float v_grey;
in vec3 v_eye;
uniform sampler2DArray u_atlas;
void main() {
  vec4 t = texture(u_atlas, vec3(v_uv, float(v_layer)));
  alpha_test(t.a);
  vec4 c = vec4(t.rgb * v_grey, t.a);
  o_colour = fogged(c, v_eye);
}
)";

// Returns 0 on failure, with the shader already deleted and the driver's log, cut to fit the
// buffer, in `err` when that is not null.
GLuint compile(GLenum kind, const char* src, std::string* err) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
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

// A linked program of the two shaders; 0 with `err` filled when either fails.
GLuint link_program(const char* vs_src, const char* fs_src, std::string* err) {
  GLuint vs = compile(GL_VERTEX_SHADER, vs_src, err);
  if (!vs) return 0;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fs_src, err);
  if (!fs) {
    // The vertex shader did compile, so it has to be released here.
    glDeleteShader(vs);
    return 0;
  }
  GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  glLinkProgram(prog);
  // An attached shader is only marked by this and goes away with the program, so callers have just
  // the program to delete.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (!ok) {
    if (err) *err = "shader link failed";
    glDeleteProgram(prog);
    return 0;
  }
  return prog;
}

// The alpha-tested variant of a shader pair defines ALPHA_TEST; the plain one holds no discard.
const char* kAlphaTestOn = "#define ALPHA_TEST\n";

// A program from a pair of shader bodies, with `defines` put after the version line of each.
GLuint link_program_with(const char* vs_body, const char* fs_body, const char* defines, std::string* err) {
  // GLSL wants the version line first, so the defines follow it. The common fragment part then
  // comes before the body, which calls its alpha_test() and fogged().
  const std::string head = std::string("#version 330 core\n") + defines;
  return link_program((head + vs_body).c_str(), (head + kFragmentCommon + fs_body).c_str(), err);
}

GLuint link_face_program(const char* defines, std::string* err) {
  return link_program_with(kFaceVertexShader, kFaceFragmentShader, defines, err);
}

// One linked general program and where its uniforms live.
struct Program {
  GLuint id = 0;
  // A location of -1 is what GL reports for a uniform the linked program does not use, and setting
  // a uniform at -1 is silently ignored.
  GLint u_mvp = -1, u_mv = -1, u_colour = -1, u_alpha_ref = -1, u_fog = -1, u_fog_colour = -1, u_fog_start = -1,
        u_fog_end = -1;

  bool init(bool alpha_test, std::string* err) {
    id = link_program_with(kVertexShader, kFragmentShader, alpha_test ? kAlphaTestOn : "", err);
    if (!id) return false;
    // glUniform calls write to the program in use, so it is bound before the sampler unit is set
    // below. The program is left bound on return.
    glUseProgram(id);
    u_mvp = glGetUniformLocation(id, "u_mvp");
    u_mv = glGetUniformLocation(id, "u_mv");
    u_colour = glGetUniformLocation(id, "u_colour");
    u_alpha_ref = glGetUniformLocation(id, "u_alpha_ref");
    u_fog = glGetUniformLocation(id, "u_fog");
    u_fog_colour = glGetUniformLocation(id, "u_fog_colour");
    u_fog_start = glGetUniformLocation(id, "u_fog_start");
    u_fog_end = glGetUniformLocation(id, "u_fog_end");
    // The unit is stored in the program, so setting it once is enough.
    glUniform1i(glGetUniformLocation(id, "u_tex"), 0);
    return true;
  }
};

// A face program and where its uniforms live.
struct FaceProgram {
  GLuint prog = 0;
  GLint mvp = -1, mv = -1, alpha_ref = -1, fog = -1, fog_colour = -1, fog_start = -1, fog_end = -1, corners = -1,
        corner_uv = -1, step = -1, tiles = -1;
  // Starts at 0, meaning no table has been sent yet, so a real layout needs a non-zero id.
  uint32_t layout_id = 0;  // the layout whose table its uniforms hold

  bool init(const char* defines, std::string* err) {
    prog = link_face_program(defines, err);
    if (!prog) return false;
    glUseProgram(prog);
    auto at = [&](const char* name) { return glGetUniformLocation(prog, name); };
    mvp = at("u_mvp");
    mv = at("u_mv");
    alpha_ref = at("u_alpha_ref");
    fog = at("u_fog");
    fog_colour = at("u_fog_colour");
    fog_start = at("u_fog_start");
    fog_end = at("u_fog_end");
    corners = at("u_corners");
    corner_uv = at("u_corner_uv");
    step = at("u_step");
    tiles = at("u_tiles");
    // Face draws keep to units 1 and 2, which leaves unit 0 and its cached binding to the general
    // draws.
    glUniform1i(at("u_atlas"), 1);
    glUniform1i(at("u_faces"), 2);
    return true;
  }

  // Sends the layout's corner table to this program, which must be in use. Uniforms stay with
  // their program, so the upload is skipped while the id is unchanged; a table with new contents
  // therefore needs a new id. The plain and cut-out programs each keep track of their own.
  void use_layout(uint32_t id, const FaceLayout& l) {
    if (layout_id == id) return;
    layout_id = id;
    GLfloat pos[kFaceCornerSets * 4][4] = {}, uv[kFaceCornerSets * 4][2] = {};
    for (int s = 0; s < kFaceCornerSets; ++s)
      for (int c = 0; c < 4; ++c) {
        const QuadCorner& q = l.sets[s][c];
        // Flattened as the shader indexes it: set 3, corner 2 lands in entry 3 * 4 + 2 = 14.
        GLfloat* p = pos[s * 4 + c];
        p[0] = q.x;
        p[1] = q.y;
        p[2] = q.z;
        uv[s * 4 + c][0] = q.u;
        uv[s * 4 + c][1] = q.v;
      }
    glUniform4fv(corners, kFaceCornerSets * 4, &pos[0][0]);
    glUniform2fv(corner_uv, kFaceCornerSets * 4, &uv[0][0]);
    glUniform1f(step, l.step);
    // At least 1, because the shader clamps tile numbers to u_tiles - 1, which must not go
    // negative.
    glUniform1i(tiles, std::max(l.tiles, 1));
  }
};

// Records the GfxVertex layout in the bound vertex array, reading from the buffer bound to
// GL_ARRAY_BUFFER at this moment. The caller binds both first.
void vertex_layout() {
  const GLsizei stride = sizeof(GfxVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GfxVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GfxVertex, u)));
  glEnableVertexAttribArray(2);
  // Normalised, so a colour byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GfxVertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 3, GL_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GfxVertex, nx)));
  glEnableVertexAttribArray(4);
  // Not normalised: a flag of 1 must arrive as 1.0 to pass the shader's `a_own > 0.5` and select
  // the vertex colour. Normalised it would be 1/255 and the uniform colour would win.
  glVertexAttribPointer(4, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GfxVertex, own)));
}

// The 16-byte layout: whole-unit shorts read as floats, texture steps and colour bytes normalised, no normal.
void packed_layout() {
  const GLsizei stride = sizeof(PackedVertex);
  glEnableVertexAttribArray(0);
  // A stored 64 reads as 64.0, so any scale must come from the matrices.
  glVertexAttribPointer(0, 3, GL_SHORT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, x)));
  glEnableVertexAttribArray(1);
  // 65535 reads as 1.0, which limits these coordinates to 0..1.
  glVertexAttribPointer(1, 2, GL_UNSIGNED_SHORT, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, r)));
  // A vertex array turned over from the full layout still has its normal enabled, with a stride
  // and offset that do not fit this vertex.
  glDisableVertexAttribArray(3);
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, own)));
}

// A framebuffer with its colour texture and optional depth buffer; a name of 0 means that part was
// not made. It is a plain value that frees nothing by itself, so one holder must pass it to
// free_fb().
struct Fb {
  GLuint fbo = 0, tex = 0, depth = 0;
  int w = 0, h = 0;
};

// Fills `fb` without freeing what it held before, and leaves the new framebuffer and texture
// bound, so callers have to restore or record those bindings.
void make_fb(Fb& fb, int w, int h, bool with_depth) {
  fb.w = w;
  fb.h = h;
  glGenTextures(1, &fb.tex);
  glBindTexture(GL_TEXTURE_2D, fb.tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // There is only level 0, and this tells GL not to expect more.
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
  // An incomplete framebuffer is reported and kept; the caller is not told.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    std::fprintf(stderr, "gfx: framebuffer %dx%d is incomplete\n", w, h);
}

// Resetting to an empty Fb makes a second call harmless.
void free_fb(Fb& fb) {
  if (fb.fbo) glDeleteFramebuffers(1, &fb.fbo);
  if (fb.tex) glDeleteTextures(1, &fb.tex);
  if (fb.depth) glDeleteRenderbuffers(1, &fb.depth);
  fb = Fb{};
}

// Reads the colour buffer into an image whose first row is the top. It changes the read
// framebuffer, so callers follow it with rebind().
Image read_fb(const Fb& fb, bool opaque) {
  // Allocated before the driver scope opens, so the leak checker still counts it as ours.
  Image img(fb.w, fb.h);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fb.fbo);
  {
    DriverScope driver;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, fb.w, fb.h, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  }
  img.flip_vertical();  // GL rows start at the bottom
  // The alpha left by clears and blending means nothing in a finished picture, so it is
  // overwritten when the caller asks for an opaque image.
  if (opaque)
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

// Texture handles are the GL names themselves, while model and target handles are counters looked
// up in maps. Calls with an unknown model or target handle do nothing, or return an empty image
// when reading.
class GlBackend final : public GfxBackend {
  // The buffer holds either vertices or face records, whichever was uploaded last. The entry in
  // models_ owns these names and model_destroy() or the destructor deletes them.
  struct Mdl {
    GLuint vao = 0, vbo = 0;
    bool packed = false;  // which layout its vertex array reads
    GLuint faces = 0;     // face models: the buffer texture over vbo
  };

 public:
  // Builds everything that lives as long as the back end. On failure it returns at once with only
  // part of it made, and the destructor copes because GL ignores deletion of name 0.
  bool init(int w, int h, std::string* err) {
    DriverScope driver;
    if (!alpha_prog_.init(true, err) || !plain_prog_.init(false, err)) return false;
    // The plain program was set up last and is still bound, so the cache starts out true.
    used_prog_ = &plain_prog_;

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The index buffer binding is stored in the vertex array, unlike the GL_ARRAY_BUFFER one, so
    // binding vao_ later brings ebo_ back with it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    vertex_layout();

    if (!face_plain_.init("", err) || !face_cutout_.init(kAlphaTestOn, err)) return false;
    // Setting up the face programs bound each of them in turn; this makes used_prog_ true again.
    glUseProgram(used_prog_->id);
    glGenVertexArrays(1, &face_vao_);
    glGenBuffers(1, &quad_ebo_);
    // This vertex array enables no attributes: the face shader works from gl_VertexID and the
    // buffer texture, and needs only the indices.
    glBindVertexArray(face_vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad_ebo_);
    // Leaving face_vao_ bound would let a later index buffer binding replace the shared quad
    // buffer in it.
    glBindVertexArray(vao_);
    // Opaque faces filter between mip levels (no anisotropic filtering: on the software renderer its
    // slow path costs about a quarter of a whole frame); cut-out faces take the nearest texel of the nearest level, so that what passes the
    // alpha test is the coverage each level was made to keep (blending texels or levels would pull
    // the alpha of thin leaves under the reference from afar).
    glGenSamplers(2, tiled_samplers_);
    for (int i = 0; i < 2; ++i) {
      const GLuint smp = tiled_samplers_[i];
      // Clamping stops filtering at a tile's edge from pulling in texels of the opposite edge.
      glSamplerParameteri(smp, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glSamplerParameteri(smp, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glSamplerParameteri(smp, GL_TEXTURE_MIN_FILTER, i == 0 ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
      glSamplerParameteri(smp, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }

    glGenSamplers(4, samplers_);
    for (int i = 0; i < 4; ++i) {
      // Bit 1 of the index is repeat and bit 0 is linear, so sampler 3 repeats and filters.
      // apply() builds its index the same way.
      bool repeat = i & 2, linear = i & 1;
      GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE, filt = linear ? GL_LINEAR : GL_NEAREST;
      glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, wrap);
      glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, wrap);
      glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, filt);
      glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, filt);
    }
    // Blending stays on for good and draws change only the factors; with normal blending a source
    // alpha of 1 simply replaces the colour.
    glEnable(GL_BLEND);
    // Equal depth passes, so a second layer on the same geometry can draw over the first.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // the mirrored view turns outward-facing triangles clockwise
    glCullFace(GL_BACK);
    resize_frame(w, h);
    bind_frame();
    // GL keeps errors until they are read, so one raised before init() and not yet collected also
    // fails the set-up here.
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
      if (m.faces) glDeleteTextures(1, &m.faces);
    }
    // Target textures are not in textures_, so each is deleted only once.
    for (auto& [id, t] : targets_) free_fb(t);
    for (auto& [id, t] : textures_) glDeleteTextures(1, &id);
    free_fb(frame_);
    free_fb(held_);
    glDeleteSamplers(4, samplers_);
    glDeleteSamplers(2, tiled_samplers_);
    glDeleteBuffers(1, &quad_ebo_);
    glDeleteVertexArrays(1, &face_vao_);
    glDeleteProgram(face_plain_.prog);
    glDeleteProgram(face_cutout_.prog);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(plain_prog_.id);
    glDeleteProgram(alpha_prog_.id);
  }

  bool is_gl() const override { return true; }

  // Does nothing when the size is unchanged, keeping the picture and the current binding.
  // Otherwise both frames are remade, the held picture is lost, and the frame becomes the bound
  // target whatever was bound before.
  void resize_frame(int w, int h) override {
    DriverScope driver;
    if (frame_.w == w && frame_.h == h) return;
    free_fb(frame_);
    free_fb(held_);
    make_fb(frame_, w, h, true);
    // The held copy has a depth buffer too, because swap_held() can make it the frame that is
    // drawn to.
    make_fb(held_, w, h, true);
    bound_ = ~0u;
    bind_frame();
    // New storage has undefined contents, so the frame starts as opaque black with the farthest
    // depth. The held frame is not cleared.
    clear(true, true, 0, 1);
  }

  // Binds for drawing and reading with a full-size viewport, and remembers all three values for
  // rebind().
  void bind_fbo(GLuint fbo, int w, int h) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    bound_ = fbo;
    bound_w_ = w;
    bound_h_ = h;
  }
  // Puts the drawing target back after a copy, a read or a framebuffer creation has moved the
  // binding; without it later draws would land in the wrong place.
  void rebind() { bind_fbo(bound_, bound_w_, bound_h_); }

  void bind_frame() override { bind_fbo(frame_.fbo, frame_.w, frame_.h); }

  void clear(bool colour, bool depth, Colour c, float alpha) override {
    DriverScope driver;
    GLbitfield mask = 0;
    if (colour) {
      // Colour is 0xRRGGBB: 0xFF8000 gives 1.0, about 0.502 and 0.
      glClearColor(((c >> 16) & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, (c & 255) / 255.0f, alpha);
      mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
      // glClear obeys the depth mask, so after a draw with depth writes off the depth buffer would
      // stay as it was. The cached value follows, or apply_fixed() could skip a change it needs.
      glDepthMask(GL_TRUE);
      depth_write_ = true;
      mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask) glClear(mask);
  }

  // Copies the whole colour buffer, scaled to tw by th. Depth is not copied, so the destination
  // keeps its own.
  void blit(const Fb& from, GLuint to, int tw, int th, GLenum filter) {
    DriverScope driver;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, from.w, from.h, 0, 0, tw, th, GL_COLOR_BUFFER_BIT, filter);
    rebind();
  }

  // Both frames have the same size, so nearest filtering copies the pixels exactly.
  void hold_frame() override { blit(frame_, held_.fbo, held_.w, held_.h, GL_NEAREST); }
  void restore_held() override { blit(held_, frame_.fbo, frame_.w, frame_.h, GL_NEAREST); }
  // Exchanges the two frames by name, depth buffers included, without copying pixels.
  void swap_held() override {
    std::swap(frame_, held_);
    // After the swap held_ is the old frame. If that was bound, drawing moves on to the new frame;
    // a bound colour target is left alone.
    if (bound_ == held_.fbo) bind_frame();
  }

  Image read_frame() override {
    Image img = read_fb(frame_, true);
    rebind();
    // A pending GL error is only printed; the image is returned all the same.
    GLenum e = glGetError();
    if (e != GL_NO_ERROR) std::fprintf(stderr, "gfx: GL error %u\n", e);
    return img;
  }

  void present(int win_w, int win_h) override {
    DriverScope driver;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo);
    // Framebuffer 0 is the window. Swapping its buffers is not done here.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, win_w, win_h);
    Letterbox lb = letterbox_fit(frame_.w, frame_.h, win_w, win_h);
    // Black bars only where the picture leaves some of the window uncovered.
    if (lb.x > 0 || lb.y > 0 || lb.w < win_w || lb.h < win_h) {
      // The whole window is cleared and the picture then covers its part, which leaves the bars
      // black.
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    // GL rows count from the bottom; the letterbox is symmetric, so only y needs turning round.
    int y0 = win_h - lb.y - lb.h;
    // An unscaled picture is copied exactly, and only a scaled one is smoothed.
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
      // An empty image becomes a single magenta texel, so the handle is still usable and the gap
      // shows on screen.
      if (img.empty())
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kMagenta);
      else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.w, img.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    textures_[t] = true;
    // The upload bound this texture to unit 0. That relies on unit 0 being active, which is why
    // methods using other units switch back to it before they return.
    bound_tex_ = t;
    return t;
  }

  void texture_destroy(uint32_t tex) override {
    GLuint t = tex;
    // Only names recorded at creation are deleted; others, such as a target's texture, are
    // ignored.
    if (textures_.erase(t)) glDeleteTextures(1, &t);
    // GL drops the binding of a deleted texture and may hand its name out again, so a stale cache
    // could skip a needed bind.
    if (bound_tex_ == t) bound_tex_ = 0;
  }

  uint32_t texture_create_tiled(const Image& img, int tiles, int cutout_ref) override {
    // Built outside the driver scope, since these images are our own allocations.
    const std::vector<Image> levels = tiled_mip_levels(img, tiles, cutout_ref);
    // One layer for each tile of a square atlas: 16 tiles a side make 256 layers.
    const int layers = std::max(tiles, 1) * std::max(tiles, 1);
    GLuint t = 0;
    {
      DriverScope driver;
      // Working on unit 1 keeps the texture bound to unit 0, and with it bound_tex_, as it was.
      glActiveTexture(GL_TEXTURE1);
      glGenTextures(1, &t);
      glBindTexture(GL_TEXTURE_2D_ARRAY, t);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      // The width serves as the height too: layers are square and lie one after another in the
      // level's pixels. With 16-texel tiles and 256 layers, GL reads 16 * 16 * 256 texels.
      for (size_t l = 0; l < levels.size(); ++l)
        glTexImage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLint>(l), GL_RGBA8, levels[l].w, levels[l].w, layers, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, levels[l].rgba.data());
      // Without the true last level the texture would count as incomplete under the mipmapping
      // samplers.
      glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()) - 1);
      glActiveTexture(GL_TEXTURE0);
    }
    textures_[t] = true;
    return t;
  }

  // Sets all state for a general draw, leaving only the vertex array and the draw itself to the
  // caller. Texture and program are bound only when they differ from the last ones, while the
  // uniforms are sent each time because each program keeps its own values.
  void apply(const DrawCall& dc) {
    apply_fixed(dc);
    if (bound_tex_ != dc.tex) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, dc.tex);
      bound_tex_ = dc.tex;
    }
    // The sampler overrides the filter and wrap stored in the texture, so one texture can be drawn
    // either way. Repeat without linear picks index 2.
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
    // With fog off the shader returns before reading these values, so old ones may stay.
    if (dc.fog) {
      glUniform3fv(p.u_fog_colour, 1, glm::value_ptr(dc.fog_colour));
      glUniform1f(p.u_fog_start, dc.fog_start);
      glUniform1f(p.u_fog_end, dc.fog_end);
    }
  }

  // Depth, culling and blending: the state every program shares.
  void apply_fixed(const DrawCall& dc) {
    if (dc.depth) {
      glEnable(GL_DEPTH_TEST);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    // GL writes no depth while the test is disabled, so the mask is on only when both are asked
    // for.
    const bool write = dc.depth && dc.depth_write;
    if (write != depth_write_) {
      glDepthMask(write ? GL_TRUE : GL_FALSE);
      depth_write_ = write;
    }
    if (dc.cull)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
    // Colour 0.5 at alpha 0.5 over 0.25 gives 0.5 when additive and 0.375 when normal. Additive
    // draws leave the target's alpha alone; normal ones build up coverage, so 0.5 over 0.5 becomes
    // 0.75.
    if (dc.blend == Blend::Additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }

  void draw_stream(const DrawCall& dc, const GfxVertex* v, size_t nv, const uint32_t* idx, size_t ni) override {
    DriverScope driver;
    apply(dc);
    // Bound before the index upload below, which goes to the index buffer of whichever vertex
    // array is current; with face_vao_ still bound it would overwrite the shared quad indices.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Each draw replaces the whole store, so the driver can supply fresh memory instead of waiting
    // for an earlier draw to finish reading.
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
      // The vertex array now points at this buffer object. Uploads replace the buffer's contents
      // and not the object, so the pointers stay good.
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
    // Replaces all the vertices. The count is not kept, so the caller passes it to model_draw()
    // and must not go beyond what was uploaded. With no vertices the store is simply emptied.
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
    // An upload needs only the buffer binding, so the vertex array is left untouched when the
    // layout already fits.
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

  // Joins the parts end to end in the model's buffer, so FaceDraw::first counts records across all
  // of them. The previous contents are replaced.
  void model_upload_faces(uint32_t model, std::span<const std::span<const FaceRecord>> parts) override {
    DriverScope driver;
    auto it = models_.find(model);
    if (it == models_.end()) return;
    Mdl& m = it->second;
    size_t total = 0;
    for (std::span<const FaceRecord> p : parts) total += p.size();
    glBindBuffer(GL_TEXTURE_BUFFER, m.vbo);
    // Reserves room for at least one record, so the buffer texture has storage even when there are
    // no faces.
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(total, 1) * sizeof(FaceRecord)), nullptr,
                 GL_STATIC_DRAW);
    // Parts of 3, 0 and 5 records start at records 0, 3 and 3, out of a total of 8.
    size_t at = 0;
    for (std::span<const FaceRecord> p : parts) {
      if (!p.empty())
        glBufferSubData(GL_TEXTURE_BUFFER, static_cast<GLintptr>(at * sizeof(FaceRecord)),
                        static_cast<GLsizeiptr>(p.size() * sizeof(FaceRecord)), p.data());
      at += p.size();
    }
    glActiveTexture(GL_TEXTURE2);
    if (!m.faces) glGenTextures(1, &m.faces);
    glBindTexture(GL_TEXTURE_BUFFER, m.faces);
    // The shader sees two 32-bit words. The first holds x, y and z in its low three bytes and the
    // corner set in bits 24 to 26; the second holds the tile's column, its row and the grey, a
    // byte each from the bottom.
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RG32UI, m.vbo);  // one record a texel
    glActiveTexture(GL_TEXTURE0);
  }

  // Grows the shared quad index buffer to `faces` quads: corners 0, 1, 2 and 1, 3, 2 of each.
  void quad_indices(size_t faces) {
    if (faces <= quad_faces_) return;
    // Doubling keeps rebuilds rare: a first request for 10000 quads goes from 4096 through 8192 to
    // 16384.
    size_t n = std::max<size_t>(quad_faces_ * 2, 4096);
    while (n < faces) n *= 2;
    std::vector<uint32_t> idx(n * 6);
    // Quad 2 gets 8, 9, 10, 9, 11, 10. Shifting each index right by 2 gives back the record
    // number, and its low two bits give the corner.
    static constexpr uint32_t kQuad[6] = {0, 1, 2, 1, 3, 2};
    for (size_t q = 0; q < n; ++q)
      for (int c = 0; c < 6; ++c) idx[q * 6 + static_cast<size_t>(c)] = static_cast<uint32_t>(q * 4) + kQuad[c];
    // The index buffer upload goes through this vertex array's binding, so it has to be current.
    glBindVertexArray(face_vao_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    quad_faces_ = n;
  }

  void model_draw_faces(uint32_t model, const DrawCall& dc, const FaceDraw& fd) override {
    DriverScope driver;
    auto it = models_.find(model);
    // Skips a model that has had no face upload, an empty range or a missing layout.
    if (it == models_.end() || !it->second.faces || fd.count == 0 || !fd.layout) return;
    apply_fixed(dc);
    FaceProgram& fp = dc.alpha_test ? face_cutout_ : face_plain_;
    glUseProgram(fp.prog);
    used_prog_ = nullptr;  // the next general draw binds its program again
    // Must follow glUseProgram, because it writes uniforms to the program in use.
    fp.use_layout(fd.layout_id, *fd.layout);
    glUniformMatrix4fv(fp.mvp, 1, GL_FALSE, glm::value_ptr(dc.mvp));
    glUniformMatrix4fv(fp.mv, 1, GL_FALSE, glm::value_ptr(dc.mv));
    // Sent for both programs; the plain one has no such uniform in use, so there the call has no
    // effect.
    glUniform1f(fp.alpha_ref, dc.alpha_ref);
    glUniform1i(fp.fog, dc.fog ? 1 : 0);
    if (dc.fog) {
      glUniform3fv(fp.fog_colour, 1, glm::value_ptr(dc.fog_colour));
      glUniform1f(fp.fog_start, dc.fog_start);
      glUniform1f(fp.fog_end, dc.fog_end);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, fd.tiled_tex);
    glBindSampler(1, tiled_samplers_[dc.alpha_test ? 1 : 0]);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_BUFFER, it->second.faces);
    glActiveTexture(GL_TEXTURE0);
    // The indices must reach the last face drawn, not just the count, because the draw starts at
    // `first`.
    quad_indices(fd.first + fd.count);
    glBindVertexArray(face_vao_);
    // The offset is in bytes: first = 10 starts at 10 * 6 * 4 = 240, where the indices begin at
    // 40, so the shader fetches record 10 without any base offset.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(fd.count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(fd.first * 6 * sizeof(uint32_t)));
  }

  void model_destroy(uint32_t model) override {
    auto it = models_.find(model);
    if (it == models_.end()) return;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    if (it->second.faces) glDeleteTextures(1, &it->second.faces);
    models_.erase(it);
  }

  uint32_t target_create(int w, int h) override {
    Fb fb;
    {
      DriverScope driver;
      // Targets have colour only. With no depth attachment the depth test lets everything through,
      // so drawing order decides what shows.
      make_fb(fb, w, h, false);
    }
    // make_fb() left the new texture bound to unit 0, so the cache is brought into line.
    bound_tex_ = fb.tex;
    uint32_t id = next_target_++;
    targets_[id] = fb;
    // Creating a target does not change where drawing goes.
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
    // Linear filtering smooths the copy when the target's size differs from the frame's.
    blit(frame_, it->second.fbo, it->second.w, it->second.h, GL_LINEAR);
  }

  Image target_read(uint32_t target) override {
    auto it = targets_.find(target);
    if (it == targets_.end()) return {};
    // Alpha is kept as drawn, unlike in read_frame().
    Image img = read_fb(it->second, false);
    rebind();
    return img;
  }

  void target_destroy(uint32_t target) override {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // Deleting a bound framebuffer makes GL fall back to the window, and bound_ would keep a dead
    // name for rebind(). The frame takes over first.
    if (bound_ == it->second.fbo) bind_frame();
    free_fb(it->second);
    targets_.erase(it);
  }

 private:
  Program plain_prog_, alpha_prog_;
  const Program* used_prog_ = nullptr;  // the general program bound for the last general draw
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
  GLuint samplers_[4] = {};
  FaceProgram face_plain_, face_cutout_;  // face models without and with the alpha test
  GLuint face_vao_ = 0, quad_ebo_ = 0, tiled_samplers_[2] = {};  // tiled atlas: opaque, cut-out
  size_t quad_faces_ = 0;  // quads the shared index buffer holds
  Fb frame_, held_;
  // The framebuffer and size that rebind() returns to.
  GLuint bound_ = 0;
  int bound_w_ = 0, bound_h_ = 0;
  // The texture last recorded on unit 0; 0 means none.
  GLuint bound_tex_ = 0;
  // True is also the depth mask a new context starts with.
  bool depth_write_ = true;
  // Only the keys matter: they are the names made by the two texture_create calls.
  std::unordered_map<GLuint, bool> textures_;
  std::unordered_map<uint32_t, Mdl> models_;
  std::unordered_map<uint32_t, Fb> targets_;
  uint32_t next_model_ = 1, next_target_ = 1;
};

}  // namespace

// Returns null with `error` filled, when it is given, if there is no usable context or set-up
// fails. A context must already be current on the calling thread.
std::unique_ptr<GfxBackend> make_gl_backend(int w, int h, std::string* error) {
  if (!SDL_GL_GetCurrentContext()) {
    if (error) *error = "no current OpenGL context";
    return nullptr;
  }
  // The version is major * 10 + minor, so 3.3 is 33. OpenGL ES is turned away whatever its number.
  if (epoxy_gl_version() < 33 || !epoxy_is_desktop_gl()) {
    if (error) *error = "OpenGL 3.3 core is not available";
    return nullptr;
  }
  auto b = std::make_unique<GlBackend>();
  // On failure the half-built object is destroyed on return and releases what it had made.
  if (!b->init(w, h, error)) return nullptr;
  return b;
}

}  // namespace eng
