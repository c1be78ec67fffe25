#pragma once
// Command-line options of the game binary.
//
// The engine registers its own options (see RunOptions); the game adds its own with add_option()
// before parse() runs. Unknown or malformed options make parse() return false with a message.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct ScreenshotRequest {
  long frame = 0;
  std::string path;
};

// Options every run understands.
struct RunOptions {
  bool headless = false;
  long frames = -1;  // < 0: run until quit
  std::optional<unsigned long long> seed;
  std::string save_dir;
  std::string data_dir;
  std::string input_file;
  std::string record_file;  // live input written as a script
  std::vector<ScreenshotRequest> screenshots;
  std::string lang;  // "" = from the environment
  std::string date;  // "YYYY-MM-DD" or ""
  std::string room;  // "" = first room
  bool stats = false;
  bool developer = false;
  bool help = false;
};

class OptionParser {
 public:
  // Handler receives the argument (empty for flags) and returns false if it is malformed.
  using Handler = std::function<bool(const std::string& arg)>;

  OptionParser();
  // Handlers refer to this parser's own RunOptions, so it is neither copied nor moved.
  OptionParser(const OptionParser&) = delete;
  OptionParser& operator=(const OptionParser&) = delete;
  // `arg_form` is shown in the help, e.g. "N" or "FRAME:PATH.png"; empty for a flag. A value the handler
  // refuses is reported as "bad value 'V' for NAME (expected EXPECTED)", where `expected` (the
  // arg_form when empty) says what is allowed, ranges included.
  void add_option(const std::string& name, const std::string& arg_form, const std::string& help, Handler handler,
                  const std::string& expected = "");

  // Parses argv[1..]. On failure `error()` holds a one-line message.
  bool parse(int argc, const char* const* argv);
  bool parse(const std::vector<std::string>& args);

  const RunOptions& run() const { return run_; }
  RunOptions& run() { return run_; }
  const std::string& error() const { return error_; }
  std::string help_text(const std::string& program) const;

 private:
  struct Option {
    std::string name, arg_form, help;
    Handler handler;
    std::string expected;
  };
  const Option* find(const std::string& name) const;

  std::vector<Option> options_;
  RunOptions run_;
  std::string error_;
};

// Parsing helpers shared by option handlers.
bool parse_long(const std::string& s, long& out);
bool parse_date(const std::string& s, int& year, int& month, int& day);

// A piece of the user's text for a one-line message: in single quotes, cut after kQuotedMax characters
// (marked "..."), with control bytes shown as '?'.
inline constexpr std::size_t kQuotedMax = 80;
std::string message_quote(std::string_view text);

}  // namespace eng
