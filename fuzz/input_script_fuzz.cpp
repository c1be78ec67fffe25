// Input scripts: whatever the text holds, every line is either an event, a skipped line or one error
// naming that line, the events come out in frame order, each event written back in the recorder's
// form reads back as the same event, and the whole script plays into the input without a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/input.h"
#include "engine/input_script.h"
#include "engine/services.h"

namespace {

bool same(const eng::ScriptEvent& a, const eng::ScriptEvent& b) {
  using T = eng::ScriptEvent::Type;
  if (a.type != b.type || a.frame != b.frame) return false;
  switch (a.type) {
    case T::Key: return a.code == b.code && a.down == b.down;
    case T::Pointer: return a.action == b.action && a.dev == b.dev && a.x == b.x && a.y == b.y;
    case T::Wheel: return a.wheel == b.wheel;
    case T::Answer: return a.answer == b.answer;
  }
  return false;
}

// The event in the recorder's words.
void record(const eng::ScriptEvent& e, eng::InputRecorder& rec) {
  using T = eng::ScriptEvent::Type;
  rec.set_frame(e.frame);
  switch (e.type) {
    case T::Key: rec.on_key(e.code, e.down); break;
    case T::Pointer: rec.on_pointer(e.action, e.dev, e.x, e.y); break;
    case T::Wheel: rec.on_wheel(e.wheel); break;
    case T::Answer: rec.record_answer(e.answer); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::InputScript script;
  script.load_string(text);

  int lines = 1;
  for (char c : text) lines += c == '\n';
  int last_error_line = 0;
  for (const auto& e : script.errors()) {
    if (e.line <= last_error_line || e.line > lines) std::abort();
    last_error_line = e.line;
  }
  if (script.events().size() + script.errors().size() > std::size_t(lines)) std::abort();
  for (std::size_t i = 0; i < script.events().size(); ++i) {
    const eng::ScriptEvent& e = script.events()[i];
    if (e.line < 1 || e.line > lines || e.frame < 0) std::abort();
    if (i > 0 && script.events()[i - 1].frame > e.frame) std::abort();
  }
  // One report line per error, of a bounded length however long the bad token.
  std::size_t report_lines = 0, start = 0;
  const std::string report = script.error_report();
  for (std::size_t nl; (nl = report.find('\n', start)) != std::string::npos; start = nl + 1, ++report_lines)
    if (nl - start > 200) std::abort();
  if (report_lines != script.errors().size() || start != report.size()) std::abort();

  eng::InputRecorder rec;
  for (const auto& e : script.events()) record(e, rec);
  eng::InputScript again;
  again.load_string(rec.text());
  if (!again.errors().empty() || again.events().size() != script.events().size()) std::abort();
  for (std::size_t i = 0; i < script.events().size(); ++i)
    if (!same(script.events()[i], again.events()[i])) std::abort();

  eng::Input in;
  eng::Services sv;
  script.apply_frame(script.last_frame(), in, sv);
  in.begin_frame();
  if (!script.finished()) std::abort();
  return 0;
}
