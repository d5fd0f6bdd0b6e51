/*
 * Keeps one program-wide record of a pile run's utilisations behind an accessor and registers its
 * reset, so that a general state reset also clears the record.
 */
#include "pfahl1/pfh_ausnutzung.h"

#include "platform/vukstate.h"

namespace {

PfhAusnutzung& Record() {
  static PfhAusnutzung r;
  return r;
}
const int kPfhAusnutzungReset = Register_State_Reset(&Reset_Pfh_Ausnutzung);

}  // namespace

PfhAusnutzung& Pfh_Ausnutzung() { return Record(); }

void Reset_Pfh_Ausnutzung() {
  PfhAusnutzung& r = Record();
  r = PfhAusnutzung{-1, -1, -1, -1, -1, -1, -1, -1, 0.0, -1, -1, -1};
}

bool Is_Stahlbetonpfahl(const PfahlDaten* pile) {
  return pile && pile->pile_kind != kMikropfahl && !pile->steel_profile;
}
