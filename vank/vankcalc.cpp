// The member calculation operation of the nonlinear analysis: the state II
// stiffness of a reinforced-concrete member at a point for the current
// load collective, with its calculation section kept while the point's
// set-up stays the same.
#include <cmath>
#include <cstdio>

#include "bexacalc/beammember.h"
#include "itools/rounding.h"
#include "platform/vukstate.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/bewiter.h"
#include "vank/stbnwpkt.h"
#include "vank/vankbeam.h"

namespace {

struct Vankcalc_Kept {
  Querschnitt* section = nullptr;
  bool valid = false;
  int run = -1, pass = -1, number = -1, verification = -1;
  double factor = -1.0;
  // The section's laws follow the collective's design situation (accidental
  // and earthquake material factors), so a kept section serves only the same.
  int type_word = -1;
};
Vankcalc_Kept& Vankcalc() {
  static Vankcalc_Kept k;
  return k;
}

void Vankcalc_Delete(Querschnitt* q) {
  const Stbnw_Setup& s = Stbnw_Setup_State();
  if (q && s.delete_solmek) s.delete_solmek(q);
}

void Reset_Vankcalc() {
  Vankcalc_Delete(Vankcalc().section);
  Vankcalc() = Vankcalc_Kept{};
}
const int kVankcalcReset = Register_State_Reset(&Reset_Vankcalc);

long& Vankcalc_Consulted() {
  static long serial = 0;
  return serial;
}
const int kVankcalcConsultedReset = Register_State_Reset([] { Vankcalc_Consulted() = 0; });

}  // namespace

void Rekey_Abschnitt_Design(double factor, long since) {
  Vankcalc_Kept& k = Vankcalc();
  if (Stb_Punkt_Umgebung_State().reuse && Vankcalc_Consulted() > since && k.valid) k.factor = factor;
  Rekey_Querschnitt_Z2(factor, since);
}

int Calc_Abschnitt_Design(BeamMember* member, double x, const double* placement, int sub_number,
                          const double* strain, const double* forces, int option, MemberStiffness* stiffness,
                          MemberProps* props, double* initial, double* forces_copy) {
  // Without a state II analysis installed every member keeps its linear
  // stiffness; the engine asks at every point, so this is answered first.
  const Zustand2_Dienste& d = Zustand2_Dienste_State();
  if (!d.build) return 0;
  const int number = Get_Member_Abschnittsnummer(member);
  const Zustand2_Kollektiv* lk = Current_Zustand2_Kollektiv();
  const int lk_number = lk ? lk->number : 0;
  const int verification = lk ? lk->verification : 0;
  const int type_word = lk ? lk->type_word : 0;
  if (props) Get_Abschnitt_Properties_At(member, x, placement, props);
  if (initial)
    for (int i = 0; i < 7; ++i) initial[i] = 0.0;
  if (forces_copy && forces)
    for (int i = 0; i < 7; ++i) forces_copy[i] = forces[i];
  AbschnittData* data = member ? static_cast<AbschnittData*>(member->data) : nullptr;
  if (!data || !strain || !forces || !stiffness || !props) return 0;
  // A steel pile keeps its linear stiffness.
  if (Is_Abschnitt_Stahl(data)) return 0;
  // Bits 17 and 18 of the option word: stabilised law, no pre-strains.
  const int mode = 1 | ((d.option_word >> 16) & 6);
  Get_Abschnitt_Stiffness(member, stiffness);

  Vankcalc_Kept& k = Vankcalc();
  const Bewehrungsiteration_State& it = Bewiter_State();
  const double factor = lk ? lk->reinforcement_factor : 1.0;
  const int reuse = Stb_Punkt_Umgebung_State().reuse;
  Vankcalc_Consulted() = Note_Zustand2_Key_Consulted();
  Querschnitt* section = nullptr;
  if (reuse && k.valid && k.section && k.run == it.run_counter && k.pass == it.pass && k.number == number &&
      k.verification == verification && k.type_word == type_word &&
      Round_Value(std::fabs(k.factor - factor), 4) == 0.0 && !data->querschnitt.tapered) {
    section = k.section;
  } else {
    if (reuse) {
      Vankcalc_Delete(k.section);
      k = Vankcalc_Kept{nullptr, true, it.run_counter, it.pass, number, verification, factor, type_word};
    }
    section = Build_Querschnitt_Z2(member, x, placement, lk, sub_number, mode);
    if (reuse) k.section = section;
  }
  int result = 0;
  if (section) {
    const double ky = strain[1], kz = strain[2];
    const double kappa = std::sqrt(ky * ky + kz * kz);
    const double z2_strain[3] = {kappa != 0.0 ? std::atan2(kz, ky) : 0.0, strain[0] * 1000.0, kappa * 1000.0};
    const double z2_forces[3] = {sub_number == 0 ? forces[0] - 0.01 : forces[0], forces[4], forces[5]};
    result = Calc_Steifigkeit_Z2(member, x, placement, lk, sub_number, section, z2_strain, z2_forces, option,
                                 stiffness, props, initial, forces_copy)
                 ? 1
                 : 0;
  }
  if (!result) {
    Add_Abschnitt_Meldung(data, "Fehler beim Ermitteln der nichtlinearen Steifigkeiten.", 1);
    char text[256];
    std::snprintf(text, sizeof text,
                  "Nachweis %d, Lastkollektiv %d: Abschnitt %d s/l = %.3f: Fehler beim Ermitteln der nichtlinearen "
                  "Steifigkeiten.",
                  verification, lk_number, number, x);
    const Stbnw_Setup& s = Stbnw_Setup_State();
    if (s.message) s.message(0, 1, text);
  }
  if (!reuse) Vankcalc_Delete(section);
  return result;
}
