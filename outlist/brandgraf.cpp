#include "outlist/brandgraf.h"

#include "tarvextr/loadnchw.h"
#include "vank/Stbnw/stbnw2a_brand.h"

int Print_Fire_Graphics(FILE* file, void* verification) {
  const auto* v = static_cast<const Nachweis*>(verification);
  const Nw_Temperaturgitter_Kopie& grid = Nw_Temperaturgitter();
  if (!file || !v || grid.count < 1 || !grid.points || grid.number != v->head.number) return 0;
  return Print_Temperaturprofil_Entry(file, "", grid.count, grid.points, grid.rotation, 0, nullptr);
}
