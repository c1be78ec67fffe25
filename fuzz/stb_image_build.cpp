// stb_image's decoder, built with the fuzz target's coverage and sanitizers; the executable's copy takes
// the place of the system library's.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
