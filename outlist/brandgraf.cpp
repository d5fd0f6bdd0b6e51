#include "outlist/brandgraf.h"

#include "tarvextr/actions/loadnchw.h"
#include "vank/Stbnw/stbnw2a_brand.h"

int Print_Fire_Graphics(FILE* file, void* verification) {
  const auto* v = static_cast<const Nachweis*>(verification);
  const Nw_Temperaturgitter_Kopie& grid = Nw_Temperaturgitter();
  if (!file || !v || grid.count < 1 || !grid.points || grid.number != v->head.number) return 0;
  // The profile's writer closes the text block it stands in and opens the
  // next one; between the list's blocks both are its own.
  std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", file);
  const int written = Print_Temperaturprofil_Entry(file, "", grid.count, grid.points, grid.rotation, 0, nullptr);
  std::fputs("#END_OF_TEXT\n", file);
  return written;
}
