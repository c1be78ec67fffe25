// Ini files: whatever the text holds, reads give a value or their default, and a number written into
// it reads back exactly, with the rest of the text still parsing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/ini.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::Ini ini;
  ini.open_text(text);
  static const char* const kKeys[] = {"ViewDistance", "Senc", "cell", "cSpr0", "Time2", "winiLoc0", ""};
  static const char* const kSections[] = {"Data", "cInv", "wIni0", ""};
  for (const char* s : kSections)
    for (const char* k : kKeys) {
      const double v = ini.read_real(s, k, 7.5);
      if (std::isnan(v)) std::abort();
      (void)ini.read_string(s, k, "slot");
      (void)ini.key_exists(s, k);
    }

  // A value chosen from the input, written and read back.
  double value = 0.1;
  if (size >= sizeof(double)) std::memcpy(&value, data, sizeof(double));
  if (!std::isfinite(value)) value = -3;
  ini.write_real("Data", "ViewDistance", value);
  ini.write_string("Data", "Time2", text.substr(0, 40));
  eng::Ini again;
  again.open_text(ini.text());
  if (again.read_real("Data", "ViewDistance", value + 1) != value) std::abort();
  return 0;
}
