#pragma once
// Numeric key codes (the classic virtual-key numbering) and their mapping from SDL scancodes and
// from the names used in input scripts.
#include <string>
#include <string_view>

namespace eng {

namespace key {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Shift = 16;
inline constexpr int Ctrl = 17;
inline constexpr int Alt = 18;
inline constexpr int Pause = 19;
inline constexpr int CapsLock = 20;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int D0 = 48;  // digits 0..9 are 48..57
inline constexpr int A = 65;   // letters A..Z are 65..90
inline constexpr int Numpad0 = 96;  // numpad digits 96..105
inline constexpr int Multiply = 106;
inline constexpr int Add = 107;
inline constexpr int Subtract = 109;
inline constexpr int Decimal = 110;
inline constexpr int Divide = 111;
inline constexpr int F1 = 112;  // F1..F12 are 112..123
inline constexpr int F9 = 120;
inline constexpr int F10 = 121;
inline constexpr int F11 = 122;
inline constexpr int F12 = 123;
inline constexpr int Semicolon = 186;
inline constexpr int Equals = 187;
inline constexpr int Comma = 188;
inline constexpr int Minus = 189;
inline constexpr int Period = 190;
inline constexpr int Slash = 191;
inline constexpr int Backquote = 192;
inline constexpr int LeftBracket = 219;
inline constexpr int Backslash = 220;
inline constexpr int RightBracket = 221;
inline constexpr int Quote = 222;

// Codes live in [0, Count).
inline constexpr int Count = 256;

constexpr int digit(int d) { return D0 + d; }
constexpr int letter(char c) { return A + (c - 'A'); }
constexpr int f(int n) { return F1 + n - 1; }
}  // namespace key

// Code of a physical key position (an SDL_Scancode value); 0 when the key has no code.
// Both Shift keys give Shift and both Ctrl keys give Ctrl.
int key_from_scancode(int scancode);

// Code of a script key name ("W", "Space", "Enter", "F11", "Left", "1", "#74"...), case-insensitive;
// -1 when the name is unknown.
int key_from_name(std::string_view name);

// Name that key_from_name() reads back to `code`: the usual name where there is one, else "#N".
// Empty for codes outside [1, key::Count).
std::string key_name(int code);

}  // namespace eng
