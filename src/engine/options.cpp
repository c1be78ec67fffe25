/*
 * Turns command-line words into values through a table of named options, each with a handler. The
 * constructor fills the table with the built-in options, add_option extends it, and parse looks
 * each word up and runs its handler. The built-in handlers write straight into run_ through
 * captured references, so their results are read from run() after parse returns. A failing parse
 * stops at the first bad word, leaves a message in error_ and keeps whatever earlier handlers have
 * stored.
 */
#include "engine/options.h"

#include <charconv>
#include <cstdio>

namespace eng {

// The whole text must be a number: from_chars skips no blanks and takes no plus sign, so "12" and
// "-3" pass while " 12", "+12" and "12x" fail. For "12x" `out` already holds 12 when false is
// returned, so callers must not read it after a failure.
bool parse_long(const std::string& s, long& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = s.data() + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

bool parse_date(const std::string& s, int& year, int& month, int& day) {
  // The length is tested first, which makes the indexes 4 and 7 valid. The results are written
  // only after the last check, so a refused date leaves the caller's values alone.
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  long y, m, d;
  if (!parse_long(s.substr(0, 4), y) || !parse_long(s.substr(5, 2), m) || !parse_long(s.substr(8, 2), d)) return false;
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1970 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1]) return false;
  // The table allows 29 days in February, and this test takes the last one back: 2100-02-29 is
  // refused (divisible by 100 but not by 400), 2000-02-29 passes.
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (m == 2 && d == 29 && !leap) return false;
  year = int(y);
  month = int(m);
  day = int(d);
  return true;
}

std::string message_quote(std::string_view text) {
  std::string out = "'";
  // The cast matters where char is signed: bytes of 0x80 and up, as in UTF-8 text, would compare
  // as negative and turn into '?'.
  for (const char c : text.substr(0, kQuotedMax)) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
  return out + (text.size() > kQuotedMax ? "...'" : "'");
}

OptionParser::OptionParser() {
  RunOptions& r = run_;
  // `target` names a member of run_, so the captured reference stays valid for as long as the
  // parser lives, not just during this call.
  auto flag = [](bool& target) { return [&target](const std::string&) { target = true; return true; }; };
  auto text = [](std::string& target) {
    return [&target](const std::string& a) { target = a; return !a.empty(); };
  };
  add_option("--headless", "", "run without a window (offscreen GL, null audio)", flag(r.headless));
  add_option("--frames", "N", "quit after N frames", [&r](const std::string& a) {
    return parse_long(a, r.frames) && r.frames >= 0;
  });
  add_option("--seed", "N", "seed the random generator", [&r](const std::string& a) {
    long v;
    // Negative numbers are refused before the cast, which would wrap -1 to the largest unsigned
    // value.
    if (!parse_long(a, v) || v < 0) return false;
    r.seed = static_cast<unsigned long long>(v);
    return true;
  });
  add_option("--save-dir", "DIR", "directory for profile, slots and journals", text(r.save_dir));
  add_option("--data-dir", "DIR", "directory of the shipped data", text(r.data_dir));
  add_option("--input", "FILE", "scripted input, one event a line", text(r.input_file));
  add_option("--record", "FILE", "write the live input as a script for --input", text(r.record_file));
  add_option("--screenshot", "FRAME:PATH.png", "write the frame to a PNG (repeatable)", [&r](const std::string& a) {
    // Only the first colon splits, so "10:a:b.png" means frame 10 and path "a:b.png".
    auto colon = a.find(':');
    if (colon == std::string::npos) return false;
    ScreenshotRequest req;
    if (!parse_long(a.substr(0, colon), req.frame) || req.frame < 0) return false;
    req.path = a.substr(colon + 1);
    // At least one character must precede ".png"; the size test also keeps size() - 4 from
    // wrapping below zero.
    if (req.path.size() < 5 || req.path.substr(req.path.size() - 4) != ".png") return false;
    r.screenshots.push_back(req);
    return true;
  });
  add_option("--lang", "en|ru", "device language", [&r](const std::string& a) {
    if (a != "en" && a != "ru") return false;
    r.lang = a;
    return true;
  });
  add_option("--date", "YYYY-MM-DD", "pretend today is this date", [&r](const std::string& a) {
    int y, m, d;
    if (!parse_date(a, y, m, d)) return false;
    r.date = a;
    return true;
  });
  add_option("--room", "NAME", "start in this room", text(r.room));
  add_option("--stats", "", "print frame time statistics at exit", flag(r.stats));
  add_option("--developer", "", "developer keys, caption line and level log", flag(r.developer));
  add_option("--help", "", "show this help", flag(r.help));
}

void OptionParser::add_option(const std::string& name, const std::string& arg_form, const std::string& help,
                              Handler handler, const std::string& expected) {
  Option option{name, arg_form, help, std::move(handler), expected.empty() ? arg_form : expected};
  // A name already in the table is replaced where it stands, so a later registration overrides a
  // built-in option and keeps its place in the help.
  for (auto& o : options_) {
    if (o.name == name) {
      o = std::move(option);
      return;
    }
  }
  options_.push_back(std::move(option));
}

const OptionParser::Option* OptionParser::find(const std::string& name) const {
  for (auto& o : options_)
    if (o.name == name) return &o;
  return nullptr;
}

bool OptionParser::parse(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parse(args);
}

bool OptionParser::parse(const std::vector<std::string>& args) {
  error_.clear();
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool inline_value = false;
    if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inline_value = true;
    }
    // This points into options_, so a handler must not call add_option: growing the vector would
    // leave `opt` dangling.
    const Option* opt = find(name);
    if (!opt) {
      error_ = "unknown option " + message_quote(args[i]) + " (try --help)";
      return false;
    }
    if (opt->arg_form.empty()) {
      if (inline_value) {
        error_ = "option " + name + " takes no value";
        return false;
      }
    } else if (!inline_value) {
      // The next word is taken whatever it looks like, so "--frames -1" reaches the handler and
      // fails there on its range.
      if (i + 1 >= args.size()) {
        error_ = "option " + name + " needs a value " + opt->arg_form;
        return false;
      }
      value = args[++i];
    }
    if (!opt->handler(value)) {
      error_ = "bad value " + message_quote(value) + " for " + name + " (expected " + opt->expected + ")";
      return false;
    }
  }
  return true;
}

std::string OptionParser::help_text(const std::string& program) const {
  std::string out = "usage: " + program + " [options]\n";
  for (auto& o : options_) {
    std::string left = "  " + o.name + (o.arg_form.empty() ? "" : " " + o.arg_form);
    if (left.size() < 32) left.resize(32, ' ');
    out += left + " " + o.help + "\n";
  }
  return out;
}

}  // namespace eng
