#include "vuklib/vanki.h"

#include "itools/typdata.h"
#include "platform/vukstate.h"

namespace {
VANKI_SYS g_vanki_sys;
const int kVankiRegistered = Register_State_Reset([] { Init_VANKI_SYS(&g_vanki_sys); });
}  // namespace

void Init_VANKI_SYS(VANKI_SYS* sys) {
  if (sys) *sys = VANKI_SYS{};
}

VANKI_SYS& Get_VANKI_SYS() {
  (void)kVankiRegistered;
  return g_vanki_sys;
}

void Init_Holz_Querschnitt(Vanki_Holz_Querschnitt* r) {
  if (r) *r = Vanki_Holz_Querschnitt{0, 0.2, 0.2, 0, 0, 5};
}

int Write_Holz_Querschnitt(const Vanki_Holz_Querschnitt* r) {
  if (!r) return 1;
  if (Write_Record_Comment("VANKI_Q_HOLZ") || Write_Structure_Version(kHolzQuerschnittVersion) ||
      Write_Typed_Field(&r->kind, 'i') || Write_Typed_Field(&r->width, 'd') ||
      Write_Typed_Field(&r->height, 'd') || End_Write_Line() || Write_Typed_Field(&r->word1, 'i') ||
      Write_Typed_Field(&r->word2, 'i') || Write_Typed_Field(&r->word3, 'i') || End_Write_Line())
    return 1;
  return 0;
}

int Read_Holz_Querschnitt(Vanki_Holz_Querschnitt* r) {
  if (!r) return 1;
  int result = 1;
  if (Begin_Read_Structure(kHolzQuerschnittVersion) == 0 &&
      Read_Typed_Field(&r->kind, 'i', 1.6, 0) == 0 && Read_Typed_Field(&r->width, 'd', 1.6, 0.2) == 0 &&
      Read_Typed_Field(&r->height, 'd', 1.6, 0.2) == 0 && Read_Typed_Field(&r->word1, 'i', 1.61, 0) == 0 &&
      Read_Typed_Field(&r->word2, 'i', 1.96, 0) == 0 && Read_Typed_Field(&r->word3, 'i', 1.61, 5) == 0)
    result = 0;
  End_Read_Structure();
  return result;
}
