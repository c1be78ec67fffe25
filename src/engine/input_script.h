#pragma once
// Scripted input: a text file of events, one a line, fed into the input state frame by frame, and
// a recorder that writes the same format from a live session.
//
//   FRAME key down|up NAME          key by name (see key_from_name), e.g. "12 key down W"
//   FRAME touch down|move|up DEV X Y pointer device 0..4 at GUI pixel X, Y
//   FRAME mouse move X Y            the mouse (device 0) moves
//   FRAME mouse down|up X Y         the left button at X, Y (device 0)
//   FRAME wheel up|down
//   FRAME answer yes|no|ok          answer for the next message box or question
//
// Blank lines and lines starting with '#' are skipped. A malformed line is reported with its line
// number and skipped. Events of frame N are applied before frame N's input snapshot is taken; an
// answer must be given at or before the frame in which its dialog opens.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.h"
#include "engine/services.h"

namespace eng {

struct ScriptEvent {
  enum class Type { Key, Pointer, Wheel, Answer };
  long frame = 0;
  int line = 0;
  Type type = Type::Key;
  int code = 0;       // Key
  bool down = false;  // Key
  PointerAction action = PointerAction::Move;  // Pointer
  int dev = 0;                                 // Pointer
  double x = 0, y = 0;                         // Pointer
  int wheel = 0;                               // Wheel: +1 up, -1 down
  Answer answer = Answer::Ok;                  // Answer
};

struct ScriptError {
  int line = 0;  // 1-based; 0 for the file as a whole
  std::string message;
};

class InputScript {
 public:
  // Reads and parses a file; false when it cannot be read (recorded as an error on line 0).
  bool load_file(const std::string& path);
  // Parses text, replacing any earlier script.
  void load_string(std::string_view text);

  const std::vector<ScriptEvent>& events() const { return events_; }
  const std::vector<ScriptError>& errors() const { return errors_; }
  // One line per error: "FILE:N: message" for a script read from a file, "line N: message" for text.
  // A token echoed in a message is cut (see message_quote()), so every line stays short.
  std::string error_report() const;

  // Applies every not yet applied event of frames up to `frame` to the shared input and services.
  void events_for_frame(long frame);
  void apply_frame(long frame, Input& in, Services& sv);

  // Frame of the last event (-1 for an empty script) and whether everything has been applied.
  long last_frame() const { return events_.empty() ? -1 : events_.back().frame; }
  bool finished() const { return next_ >= events_.size(); }
  void rewind() { next_ = 0; }

 private:
  std::vector<ScriptEvent> events_;  // sorted by frame, file order within a frame
  std::vector<ScriptError> errors_;
  std::string source_;  // the file read; "" for text
  std::size_t next_ = 0;
};

// Parses one line; false with `error` set when malformed. A blank or comment line returns true
// with `skip` set.
bool parse_script_line(std::string_view line, ScriptEvent& out, bool& skip, std::string& error);

// Writes live events in the script format, one whole line per write, flushed. Attach it to the
// input with Input::set_listener(); the runner tells it the frame number before feeding each
// frame's events and reports dialog answers given by the player.
class InputRecorder : public InputListener {
 public:
  InputRecorder() = default;
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Starts a fresh recording file; false when it cannot be created. Without a file the lines are
  // kept in memory (text()).
  bool open(const std::string& path);
  void close();

  void set_frame(long frame) { frame_ = frame; }
  void record_answer(Answer a);

  void on_key(int code, bool down) override;
  void on_pointer(PointerAction action, int dev, double x, double y) override;
  void on_wheel(int dy) override;

  const std::string& text() const { return text_; }

 private:
  void write(const std::string& body);

  long frame_ = 0;
  std::FILE* file_ = nullptr;
  std::string text_;
};

}  // namespace eng
