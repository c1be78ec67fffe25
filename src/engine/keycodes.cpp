/*
 * Translates keys between three forms: SDL scancodes, the numeric codes of namespace key, and the
 * names used in scripts. Two arrays are built on first use and then only read: one indexed by
 * scancode giving a code, one indexed by code giving its preferred name. Scancode lookup is a
 * plain index into the first. Name lookup searches the second and then falls back to the alias
 * table, while key_name() indexes it directly. The "#N" form covers codes without a name, so
 * key_name() output reads back to the same code.
 */
#include "engine/keycodes.h"

#include <SDL2/SDL_scancode.h>

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace eng {

namespace {

struct ScanPair {
  int scancode;
  int code;
};

// Keys outside the letter, digit and function-key runs, which are mapped by position below.
constexpr ScanPair kScanTable[] = {
    {SDL_SCANCODE_BACKSPACE, key::Backspace}, {SDL_SCANCODE_TAB, key::Tab},
    {SDL_SCANCODE_RETURN, key::Enter},        {SDL_SCANCODE_KP_ENTER, key::Enter},
    {SDL_SCANCODE_LSHIFT, key::Shift},        {SDL_SCANCODE_RSHIFT, key::Shift},
    {SDL_SCANCODE_LCTRL, key::Ctrl},          {SDL_SCANCODE_RCTRL, key::Ctrl},
    {SDL_SCANCODE_LALT, key::Alt},            {SDL_SCANCODE_RALT, key::Alt},
    {SDL_SCANCODE_PAUSE, key::Pause},         {SDL_SCANCODE_CAPSLOCK, key::CapsLock},
    {SDL_SCANCODE_ESCAPE, key::Escape},       {SDL_SCANCODE_SPACE, key::Space},
    {SDL_SCANCODE_PAGEUP, key::PageUp},       {SDL_SCANCODE_PAGEDOWN, key::PageDown},
    {SDL_SCANCODE_END, key::End},             {SDL_SCANCODE_HOME, key::Home},
    {SDL_SCANCODE_LEFT, key::Left},           {SDL_SCANCODE_UP, key::Up},
    {SDL_SCANCODE_RIGHT, key::Right},         {SDL_SCANCODE_DOWN, key::Down},
    {SDL_SCANCODE_INSERT, key::Insert},       {SDL_SCANCODE_DELETE, key::Delete},
    {SDL_SCANCODE_KP_MULTIPLY, key::Multiply}, {SDL_SCANCODE_KP_PLUS, key::Add},
    {SDL_SCANCODE_KP_MINUS, key::Subtract},   {SDL_SCANCODE_KP_PERIOD, key::Decimal},
    {SDL_SCANCODE_KP_DIVIDE, key::Divide},    {SDL_SCANCODE_SEMICOLON, key::Semicolon},
    {SDL_SCANCODE_EQUALS, key::Equals},       {SDL_SCANCODE_COMMA, key::Comma},
    {SDL_SCANCODE_MINUS, key::Minus},         {SDL_SCANCODE_PERIOD, key::Period},
    {SDL_SCANCODE_SLASH, key::Slash},         {SDL_SCANCODE_GRAVE, key::Backquote},
    {SDL_SCANCODE_LEFTBRACKET, key::LeftBracket}, {SDL_SCANCODE_BACKSLASH, key::Backslash},
    {SDL_SCANCODE_RIGHTBRACKET, key::RightBracket}, {SDL_SCANCODE_APOSTROPHE, key::Quote},
    {SDL_SCANCODE_AC_BACK, key::Backspace},  // a phone's back button
};

// Starts from an array of zeros, so a scancode that nothing below fills in maps to 0, the "no
// code" answer of key_from_scancode(). The runs rely on SDL numbering these keys consecutively:
// SDL_SCANCODE_A + 22 is W and gets 65 + 22 = 87.
std::array<int, SDL_NUM_SCANCODES> build_scan_map() {
  std::array<int, SDL_NUM_SCANCODES> m{};
  for (int i = 0; i < 26; ++i) m[SDL_SCANCODE_A + i] = key::A + i;
  // SDL orders the top-row digits 1..9 then 0.
  for (int i = 0; i < 9; ++i) m[SDL_SCANCODE_1 + i] = key::digit(i + 1);
  m[SDL_SCANCODE_0] = key::digit(0);
  // The keypad has the same 1..9 then 0 order, hence the + 1: i = 0 is keypad 1 and gets 97, and
  // keypad 0 is set apart to 96.
  for (int i = 0; i < 9; ++i) m[SDL_SCANCODE_KP_1 + i] = key::Numpad0 + i + 1;
  m[SDL_SCANCODE_KP_0] = key::Numpad0;
  for (int i = 0; i < 12; ++i) m[SDL_SCANCODE_F1 + i] = key::f(i + 1);
  for (const auto& p : kScanTable) m[p.scancode] = p.code;
  return m;
}

struct NamePair {
  const char* name;
  int code;
};

// The first name listed for a code is the one key_name() writes.
constexpr NamePair kNameTable[] = {
    {"Backspace", key::Backspace}, {"Back", key::Backspace}, {"Tab", key::Tab},
    {"Enter", key::Enter},         {"Return", key::Enter},   {"Shift", key::Shift},
    {"Ctrl", key::Ctrl},           {"Control", key::Ctrl},   {"Alt", key::Alt},
    {"Pause", key::Pause},         {"CapsLock", key::CapsLock}, {"Escape", key::Escape},
    {"Esc", key::Escape},          {"Space", key::Space},    {"PageUp", key::PageUp},
    {"PageDown", key::PageDown},   {"End", key::End},        {"Home", key::Home},
    {"Left", key::Left},           {"Up", key::Up},          {"Right", key::Right},
    {"Down", key::Down},           {"Insert", key::Insert},  {"Delete", key::Delete},
    {"Multiply", key::Multiply},   {"Add", key::Add},        {"Subtract", key::Subtract},
    {"Decimal", key::Decimal},     {"Divide", key::Divide},  {"Semicolon", key::Semicolon},
    {"Equals", key::Equals},       {"Comma", key::Comma},    {"Minus", key::Minus},
    {"Period", key::Period},       {"Slash", key::Slash},    {"Backquote", key::Backquote},
    {"LeftBracket", key::LeftBracket}, {"Backslash", key::Backslash},
    {"RightBracket", key::RightBracket}, {"Quote", key::Quote},
};

// Codes that get no name here keep an empty string, which key_name() takes as the sign to write
// "#N".
std::array<std::string, key::Count> build_names() {
  std::array<std::string, key::Count> names;
  for (int i = 0; i < 26; ++i) names[key::A + i] = std::string(1, static_cast<char>('A' + i));
  for (int i = 0; i < 10; ++i) names[key::digit(i)] = std::string(1, static_cast<char>('0' + i));
  for (int i = 0; i < 10; ++i) names[key::Numpad0 + i] = std::string("Numpad").append(std::to_string(i));
  for (int i = 1; i <= 12; ++i) names[key::f(i)] = std::string("F").append(std::to_string(i));
  // Only an empty slot is filled, so the order of the table matters: "Backspace" takes slot 8, and
  // "Back" then finds it occupied and remains an alias for reading only.
  for (const auto& p : kNameTable)
    if (names[p.code].empty()) names[p.code] = p.name;
  return names;
}

const std::array<std::string, key::Count>& names() {
  static const auto n = build_names();
  return n;
}

// Compares without regard to case. The casts to unsigned char are needed because std::tolower is
// undefined for negative values other than EOF, which a plain char above 127 may become.
bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

int key_from_scancode(int scancode) {
  static const auto map = build_scan_map();
  // The scancode is used as an index, so values outside the array are turned away first.
  if (scancode < 0 || scancode >= static_cast<int>(map.size())) return 0;
  return map[scancode];
}

int key_from_name(std::string_view name) {
  if (name.size() > 1 && name[0] == '#') {
    int code = -1;
    const auto* end = name.data() + name.size();
    const auto res = std::from_chars(name.data() + 1, end, code);
    // The whole rest of the token must be a number in 1..255: "#74" gives 74, while "#74x" stops
    // early, "#0" and "#256" are out of range, and a number too big for int sets ec.
    if (res.ec != std::errc() || res.ptr != end || code <= 0 || code >= key::Count) return -1;
    return code;
  }
  const auto& n = names();
  // Starts at 1 because code 0 stands for no key.
  for (int c = 1; c < key::Count; ++c)
    if (!n[c].empty() && same_name(n[c], name)) return c;
  // Reached when no preferred name matched; this finds the second spellings, such as "Esc" or
  // "Return".
  for (const auto& p : kNameTable)
    if (same_name(p.name, name)) return p.code;
  return -1;
}

std::string key_name(int code) {
  if (code <= 0 || code >= key::Count) return {};
  const auto& n = names()[code];
  // For example 74 gives "J", and 200, which has no name, gives "#200".
  return n.empty() ? std::string("#").append(std::to_string(code)) : n;
}

}  // namespace eng
