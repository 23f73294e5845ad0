// Read before every engine source (the build passes it with -include): names the engine must
// not use, because the machine is reached only through the platform services. Files go through
// platform/files.h, time and sleeps through the clock service, random numbers through the
// engine's own generator, the window, sound and fonts through their services. A use of any name
// below is a compile error ("attempt to use poisoned ...").
#pragma once

// The standard headers that declare or use these names are read first, so that only the
// engine's own uses are caught.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// Files, processes and the environment outside the platform layer.
#pragma GCC poison fopen freopen tmpfile popen system getenv
// std::filesystem (the resolver knows the game folder's names and its limits).
#pragma GCC poison filesystem
// Time and random numbers outside the clock service and the engine's generator.
#pragma GCC poison time rand srand
// The libraries behind the platform services: one name that each of their headers declares.
#pragma GCC poison SDL_Init SDL_CreateWindow FT_Init_FreeType FcInit avformat_open_input
#pragma GCC poison new_fluid_synth mpg123_init png_create_read_struct jpeg_CreateDecompress
