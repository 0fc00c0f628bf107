#pragma once
// What a cursor handle stands for, as the backend shows it: one of the desktop's own cursors, or a
// colour image with its hot spot. The layer keeps every cursor it hands out alive for the whole run
// (cursors come from the system set and the executable's resources), so a backend may cache what it
// builds from one by its address.

#include <cstdint>
#include <vector>

namespace plat {

struct CursorImage {
  enum class System { None, Arrow, Wait, SizeAll, SizeWE, SizeNS, SizeNESW, SizeNWSE };

  System system = System::None;  // None: the colour image below
  int width = 0;
  int height = 0;
  int hotspot_x = 0;
  int hotspot_y = 0;
  std::vector<std::uint32_t> pixels;  // top-down rows, B G R A in memory (A = 0 transparent)
};

}  // namespace plat
