/*
 * Holds the settings in one function-local static, registers their reset with the common state
 * reset and writes the factor file from them.
 */
#include "nachweise/bopfile.h"

#include <cstdio>

#include "itools/compfile.h"
#include "platform/vukstate.h"

namespace {

Nw_Bop_Einstellungen& Settings() {
  static Nw_Bop_Einstellungen s;
  return s;
}
const int kReset = Register_State_Reset(&Reset_Bop_Einstellungen);

}  // namespace

Nw_Bop_Einstellungen& Bop_Einstellungen() { return Settings(); }
void Reset_Bop_Einstellungen() { Settings() = Nw_Bop_Einstellungen{}; }

int Write_Bop_File() {
  const Nw_Bop_Einstellungen& s = Settings();
  if (!(s.word & 0x10)) return 0;
  FILE* f = Open_Component_File("_BOP.EIN", "w");
  if (!f) return 0;
  std::fprintf(f, "V%d\n", 2);
  for (double v : s.factors) std::fprintf(f, " %.2f ", v);
  std::fputc('\n', f);
  // The error flag must be read before fclose ends the stream; a failed close also gives 0.
  const bool ok = std::ferror(f) == 0;
  return std::fclose(f) == 0 && ok ? 1 : 0;
}
