/*
 * Reads and writes a line-based text format for input events, each line starting with a frame
 * number. Loading parses every line through a table of small parsers and sorts the events by
 * frame; playback then feeds those that are due into Input, or queues answers with Services. The
 * recorder works the other way, turning listener callbacks into lines the parser accepts. Playback
 * keeps one cursor that only moves forward until the next load, so frames must be asked for in
 * rising order.
 */
#include "engine/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/keycodes.h"
#include "engine/options.h"

namespace eng {

namespace {

using Tokens = std::vector<std::string_view>;

// The tokens are views into line and none is empty, so callers may use front() on them. Carriage
// return counts as a blank, which lets files with "\r\n" endings parse.
Tokens split(std::string_view line) {
  Tokens t;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) t.push_back(line.substr(start, i - start));
  }
  return t;
}

// Accepts the token only if all of it was used: "12x" stops at the x and fails. A number too large
// for long fails through ec.
bool to_long(std::string_view s, long& out) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool to_real(std::string_view s, double& out) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars also accepts "inf" and "nan", which are no use as positions, hence the isfinite
  // test.
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

template <class T>
struct Word {
  std::string_view name;
  T value;
};

// Linear search by exact, case-sensitive name. When nothing matches, out keeps its old value.
template <class T, std::size_t N>
bool lookup(const Word<T> (&table)[N], std::string_view name, T& out) {
  for (const auto& w : table)
    if (w.name == name) {
      out = w.value;
      return true;
    }
  return false;
}

constexpr Word<PointerAction> kActions[] = {
    {"down", PointerAction::Down}, {"move", PointerAction::Move}, {"up", PointerAction::Up}};
constexpr Word<bool> kKeyActions[] = {{"down", true}, {"up", false}};
constexpr Word<int> kWheel[] = {{"up", 1}, {"down", -1}};
constexpr Word<Answer> kAnswers[] = {{"yes", Answer::Yes}, {"no", Answer::No}, {"ok", Answer::Ok}};

// Reads two tokens without a range check, so the caller must have tested the token count first.
bool read_xy(const Tokens& t, std::size_t at, ScriptEvent& ev, std::string& error) {
  if (!to_real(t[at], ev.x) || !to_real(t[at + 1], ev.y)) {
    error = "bad position";
    return false;
  }
  return true;
}

bool parse_key(const Tokens& t, ScriptEvent& ev, std::string& error) {
  // The comma expression stores the message and then returns false; the parsers below report
  // errors in the same way.
  if (t.size() != 4) return error = "expected: FRAME key down|up NAME", false;
  if (!lookup(kKeyActions, t[2], ev.down)) return error = "expected down or up", false;
  ev.type = ScriptEvent::Type::Key;
  ev.code = key_from_name(t[3]);
  if (ev.code < 0) return error = "unknown key " + message_quote(t[3]), false;
  return true;
}

bool parse_touch(const Tokens& t, ScriptEvent& ev, std::string& error) {
  if (t.size() != 6) return error = "expected: FRAME touch down|move|up DEV X Y", false;
  if (!lookup(kActions, t[2], ev.action)) return error = "expected down, move or up", false;
  long dev = -1;
  // The range is checked while the number is still a long, so the cast to int below cannot change
  // it.
  if (!to_long(t[3], dev) || dev < 0 || dev >= Input::kDevices) return error = "device must be 0..4", false;
  ev.type = ScriptEvent::Type::Pointer;
  ev.dev = static_cast<int>(dev);
  return read_xy(t, 4, ev, error);
}

bool parse_mouse(const Tokens& t, ScriptEvent& ev, std::string& error) {
  if (t.size() != 5) return error = "expected: FRAME mouse move|down|up X Y", false;
  if (!lookup(kActions, t[2], ev.action)) return error = "expected move, down or up", false;
  ev.type = ScriptEvent::Type::Pointer;
  // The mouse is device 0 of the same pointer events, so "mouse down 5 6" and "touch down 0 5 6"
  // produce the same event.
  ev.dev = 0;
  return read_xy(t, 3, ev, error);
}

bool parse_wheel(const Tokens& t, ScriptEvent& ev, std::string& error) {
  if (t.size() != 3) return error = "expected: FRAME wheel up|down", false;
  if (!lookup(kWheel, t[2], ev.wheel)) return error = "expected up or down", false;
  ev.type = ScriptEvent::Type::Wheel;
  return true;
}

bool parse_answer(const Tokens& t, ScriptEvent& ev, std::string& error) {
  if (t.size() != 3) return error = "expected: FRAME answer yes|no|ok", false;
  if (!lookup(kAnswers, t[2], ev.answer)) return error = "expected yes, no or ok", false;
  ev.type = ScriptEvent::Type::Answer;
  return true;
}

using Parser = bool (*)(const Tokens&, ScriptEvent&, std::string&);
// Stands below the parsers because it holds their addresses. A new kind of event needs a row here,
// and a new event type also a case in apply_frame().
constexpr Word<Parser> kKinds[] = {
    {"key", parse_key}, {"touch", parse_touch}, {"mouse", parse_mouse}, {"wheel", parse_wheel}, {"answer", parse_answer}};

// Shortest text that reads back to the same number.
std::string real_text(double v) {
  // The shortest form of a double takes at most 24 characters, so the conversion cannot run out of
  // room and r.ec is not tested.
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Indexed by the numeric value of PointerAction, so the order must stay Down, Move, Up.
constexpr const char* kActionNames[] = {"down", "move", "up"};

}  // namespace

// Returns true for blank and comment lines as well, with skip set; out is written only when an
// event was parsed. A '#' counts only at the start: "5 wheel up # x" has five tokens and fails.
bool parse_script_line(std::string_view line, ScriptEvent& out, bool& skip, std::string& error) {
  const Tokens t = split(line);
  skip = t.empty() || t[0].front() == '#';
  if (skip) return true;
  if (t.size() < 2) return error = "missing event", false;
  ScriptEvent ev;
  if (!to_long(t[0], ev.frame) || ev.frame < 0) return error = "bad frame number", false;
  Parser parse = nullptr;
  if (!lookup(kKinds, t[1], parse)) return error = "unknown event " + message_quote(t[1]), false;
  if (!parse(t, ev, error)) return false;
  out = ev;
  return true;
}

bool InputScript::load_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream ss;
  if (f) ss << f.rdbuf();
  // An unreadable file passes empty text, which still clears the events of an earlier load. The
  // source name is set afterwards because load_string() clears it.
  load_string(ss.str());
  source_ = path;
  if (!f) errors_ = {{0, "cannot read " + path}};
  return bool(f);
}

void InputScript::load_string(std::string_view text) {
  events_.clear();
  errors_.clear();
  next_ = 0;
  source_.clear();
  int number = 0;
  std::size_t pos = 0;
  // With <= the piece after a final newline is visited too; it is empty and gets skipped. The last
  // step sets pos to size + 1, which ends the loop.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    ScriptEvent ev;
    bool skip = false;
    std::string error;
    if (!parse_script_line(text.substr(pos, end - pos), ev, skip, error)) {
      // A bad line is noted and parsing goes on, so one load reports all of them.
      errors_.push_back({number, error});
    } else if (!skip) {
      ev.line = number;
      events_.push_back(ev);
    }
    pos = end + 1;
  }
  // The sort must be stable: a down and an up on the same frame have to keep their order in the
  // text.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
}

std::string InputScript::error_report() const {
  std::string out;
  for (const auto& e : errors_) {
    const std::string line = std::to_string(e.line);
    out += (source_.empty() ? "line " + line : e.line ? source_ + ":" + line : source_) + ": " + e.message + "\n";
  }
  return out;
}

void InputScript::events_for_frame(long frame) { apply_frame(frame, input(), services()); }

void InputScript::apply_frame(long frame, Input& in, Services& sv) {
  // Also delivers events of frames that were passed over: after frame 7, a call for frame 10 feeds
  // those of 8, 9 and 10 together.
  for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
    const ScriptEvent& e = events_[next_];
    switch (e.type) {
      case ScriptEvent::Type::Key:
        in.feed_key(e.code, e.down);
        break;
      case ScriptEvent::Type::Pointer:
        if (e.action == PointerAction::Down) in.feed_pointer_down(e.dev, e.x, e.y);
        if (e.action == PointerAction::Move) in.feed_pointer_move(e.dev, e.x, e.y);
        if (e.action == PointerAction::Up) in.feed_pointer_up(e.dev, e.x, e.y);
        break;
      case ScriptEvent::Type::Wheel:
        in.feed_wheel(e.wheel);
        break;
      case ScriptEvent::Type::Answer:
        sv.queue_answer(e.answer);
        break;
    }
  }
}

InputRecorder::~InputRecorder() { close(); }

// Ends any earlier recording first. If the file cannot be opened, file_ stays null and write()
// gathers the lines in text_.
bool InputRecorder::open(const std::string& path) {
  close();
  file_ = std::fopen(path.c_str(), "w");
  return file_ != nullptr;
}

void InputRecorder::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void InputRecorder::write(const std::string& body) {
  const std::string line = std::to_string(frame_) + " " + body + "\n";
  if (file_) {
    std::fputs(line.c_str(), file_);
    // Flushing after each line keeps what was recorded so far if the program ends abruptly.
    std::fflush(file_);
  } else {
    text_ += line;
  }
}

void InputRecorder::record_answer(Answer a) { write(std::string("answer ") + answer_name(a)); }

void InputRecorder::on_key(int code, bool down) {
  const std::string name = key_name(code);
  // Codes without a name are left out, since a key line without one would not parse.
  if (!name.empty()) write("key " + std::string(down ? "down " : "up ") + name);
}

// At frame 7, a press of device 2 at (10, 20.5) becomes "7 touch down 2 10 20.5". Device 0 is
// written as the mouse even when a finger is using it.
void InputRecorder::on_pointer(PointerAction action, int dev, double x, double y) {
  const std::string act = kActionNames[static_cast<int>(action)];
  const std::string xy = real_text(x) + " " + real_text(y);
  if (dev == 0)
    write("mouse " + act + " " + xy);
  else
    write("touch " + act + " " + std::to_string(dev) + " " + xy);
}

// Only the direction is kept. Input does not report a dy of 0, which would be written as down
// here.
void InputRecorder::on_wheel(int dy) { write(dy > 0 ? "wheel up" : "wheel down"); }

}  // namespace eng
