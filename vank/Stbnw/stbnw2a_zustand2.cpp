// The state II calculation section of a member at a point and its
// stiffness for the beam engine.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "bexacalc/beammember.h"
#include "itools/rounding.h"
#include "platform/vukstate.h"
#include "stbem/nachweistyp.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/bewiter.h"
#include "vank/stbnwpkt.h"
#include "vank/vankbeam.h"

namespace {

// Names the call for which the module's outline and reinforcement were last prepared. An invalid
// key matches no call, whatever its other values are.
struct Zustand2_Key {
  bool valid = false;
  int run = 0, pass = 0, section = 0, verification = 0;
  double factor = 0.0;
};

struct Zustand2_Modul {
  Zustand2_Dienste dienste;
  const Zustand2_Kollektiv* collective = nullptr;
  Zustand2_Key key;
  // Stays true until the first preparation has reset outline and reinforcement. Later preparations
  // are handed the contents left by the one before.
  bool first = true;
  VerificationOutline outline{};
  VerificationReinforcement reinforcement{};
};
Zustand2_Modul& Zustand2() {
  static Zustand2_Modul m;
  return m;
}
// A fresh module loses its key, collective and services together, so after a state reset the
// services must be filled in again before a section can be built.
const int kZustand2Reset = Register_State_Reset([] { Zustand2() = Zustand2_Modul{}; });

// Consultations of the kept sections' keys, counted over both keepers.
struct Zustand2_Befragung {
  long serial = 0;
  long section_z2 = 0;  // the serial when this module's key was last consulted
};
Zustand2_Befragung& Befragung() {
  static Zustand2_Befragung b;
  return b;
}
const int kZustand2BefragungReset = Register_State_Reset([] { Befragung() = Zustand2_Befragung{}; });

void Zustand2_Warnung(const char* text) {
  const Stbnw_Setup& s = Stbnw_Setup_State();
  if (s.message) s.message(0, 1, text);
}

// Without section data only the message goes out, and no entry is added.
void Zustand2_Fehler(AbschnittData* data, const char* warning, const char* entry) {
  Zustand2_Warnung(warning);
  if (data) Add_Abschnitt_Meldung(data, entry, 1);
}

}  // namespace

// Keeps the pointer and no copy, so the collective must outlive its use. The builder and the
// stiffness calculation below work from their own parameter, not from this one.
void Set_Zustand2_Kollektiv(const Zustand2_Kollektiv* collective) { Zustand2().collective = collective; }
const Zustand2_Kollektiv* Current_Zustand2_Kollektiv() { return Zustand2().collective; }
Zustand2_Dienste& Zustand2_Dienste_State() { return Zustand2().dienste; }

// Prepares outline and reinforcement for the section unless the kept ones still fit, then has the
// build service make the calculation section from them. Every failure returns null after a
// message. A missing collective counts as numbers 0 and factor 1.0.
Querschnitt* Build_Querschnitt_Z2(BeamMember* member, double position, const double*,
                                  const Zustand2_Kollektiv* collective, int, int mode) {
  Zustand2_Modul& m = Zustand2();
  const int section = Get_Member_Abschnittsnummer(member);
  const int lk = collective ? collective->number : 0;
  const int type_word = collective ? collective->type_word : 0;
  const int verification = collective ? collective->verification : 0;
  int kind = collective ? collective->kind : 0;
  AbschnittData* data = member ? static_cast<AbschnittData*>(member->data) : nullptr;
  char text[256];
  auto fail = [&]() -> Querschnitt* {
    std::snprintf(text, sizeof text,
                  "NW %d, LK %d: Abschnitt %d s/l = %.3f: Fehler beim Aufbau des Berechnungsquerschnitts (Zustand 2).",
                  verification, lk, section, position);
    Zustand2_Fehler(data, text, "Fehler beim Aufbau des Berechnungsquerschnitts");
    return nullptr;
  };
  if (!data) return fail();
  const double factor = collective ? collective->reinforcement_factor : 1.0;
  const Bewehrungsiteration_State& it = Bewiter_State();
  const int reuse = Stb_Punkt_Umgebung_State().reuse;
  // Counted before the comparison and also when reuse is off. Rekey_Querschnitt_Z2 needs this
  // serial to tell whether the key was looked at after a given moment.
  Befragung().section_z2 = Note_Zustand2_Key_Consulted();
  // The position is not part of the key, so a tapered section is prepared again on each call. The
  // factors count as equal when their difference rounds to zero.
  const bool skip = reuse && m.key.valid && m.key.run == it.run_counter && m.key.pass == it.pass &&
                    m.key.section == section && m.key.verification == verification &&
                    Round_Value(std::fabs(m.key.factor - factor), 4) == 0.0 && !data->querschnitt.tapered;
  if (!skip) {
    // Cleared first and filled only under reuse, so a preparation made without reuse can never be
    // taken for a match later.
    m.key = Zustand2_Key{};
    if (reuse) m.key = Zustand2_Key{true, it.run_counter, it.pass, section, verification, factor};
    int family60 = 0, ec2 = 0, spare = 0, family90 = 0;
    // The kind is passed by address and read again below for Nachweistyp_Art, so this call has to
    // come before the preparation. The other four results are not used here.
    Decode_Nachweistyp(&kind, &family60, &ec2, &spare, &family90);
    if (m.first) {
      Reset_VerificationOutline(&m.outline);
      Reset_VerificationReinforcement(&m.reinforcement);
      m.first = false;
    }
    if (Prepare_Nachweisquerschnitt_Direkt(data, position, section, &m.outline, &m.reinforcement, verification,
                                           Nachweistyp_Art(kind))) {
      // The key was already filled in above. Left valid, it would let the next equal call skip the
      // preparation and build from a failed one.
      m.key.valid = false;
      return fail();
    }
  }
  const Zustand2_Dienste& d = m.dienste;
  // The system factor counts only with bit 19 set and a collective present; otherwise the scale is
  // 1.0.
  const double scale = (d.option_word & (1 << 19)) && collective ? collective->system_factor : 1.0;
  Querschnitt* q = d.build ? d.build(collective ? collective->type_data : nullptr, &m.outline, &m.reinforcement,
                                     data->bemop, mode, type_word, scale)
                           : nullptr;
  if (q) return q;
  // A user's abort gets its own notice first, but still ends in the ordinary failure with its
  // message and entry.
  if (d.abort_requested && d.abort_requested() && d.show)
    d.show("**** Abbruch der Berechnung durch den Anwender ****");
  return fail();
}

long Note_Zustand2_Key_Consulted() { return ++Befragung().serial; }
long Zustand2_Key_Serial() { return Befragung().serial; }

// Gives the kept preparation a new factor without redoing it, provided the key was consulted after
// the serial `since`. With since = 5, a key last consulted at 7 is changed and one at 5 is left
// alone.
void Rekey_Querschnitt_Z2(double factor, long since) {
  Zustand2_Modul& m = Zustand2();
  if (Befragung().section_z2 > since && m.key.valid) m.key.factor = factor;
}

// Linearises the section's answer at one strain state: the tangent stiffness goes to `props`, and
// what the tangent leaves over goes to `initial`. Missing input returns 0 without a message.
// Failures in finding the strain or the safety are reported but do not stop the calculation; only
// missing resultants do.
int Calc_Steifigkeit_Z2(BeamMember* member, double position, const double* placement,
                        const Zustand2_Kollektiv* collective, int sub_number, Querschnitt* section,
                        const double* strain_in, const double* forces, int, const MemberStiffness* stiffness,
                        MemberProps* props, double* initial, double*) {
  AbschnittData* data = member ? static_cast<AbschnittData*>(member->data) : nullptr;
  if (!data || !section || !strain_in || !initial || !props || !stiffness || !forces) return 0;
  const Zustand2_Dienste& d = Zustand2().dienste;
  const int nw = collective ? collective->verification : 0;
  const int lk = collective ? collective->number : 0;
  const int index = Get_Member_Abschnittsnummer(member);
  double strain[3] = {strain_in[0], strain_in[1], strain_in[2]};
  char text[256];
  if (d.option_word & 1) {
    double f[3];
    for (int i = 0; i < 3; ++i) f[i] = std::fabs(forces[i]) < 0.001 ? 0.0 : forces[i];
    // The service works on a copy, so when it fails the calculation goes on with the strain passed
    // in.
    double found[3] = {strain[0], strain[1], strain[2]};
    if (d.strain && d.strain(section, f, found)) {
      std::copy(found, found + 3, strain);
    } else {
      std::snprintf(text, sizeof text,
                    "NW %d, LK %d/%d: Der Dehnungszustand konnte am Abschnitt %d s/l = %.3f nicht ermittelt werden.",
                    nw, lk, sub_number, index, position);
      Zustand2_Fehler(data, text, "Dehnungszustand nicht ermittelbar");
    }
  } else if (d.option_word & (1 << 16)) {
    double safety = 0.0;
    if (!d.safety || !d.safety(section, forces, &safety)) {
      std::snprintf(text, sizeof text,
                    "NW %d, LK %d/%d: Die Sicherheit konnte am Abschnitt %d s/l = %.3f nicht ermittelt werden.", nw,
                    lk, sub_number, index, position);
      Zustand2_Fehler(data, text, "Sicherheit konnte nicht ermittelt werden");
    } else if (Round_Value(safety - 1.0, 3) < 0.0) {
      std::snprintf(text, sizeof text,
                    "NW %d, LK %d/%d: Die Sicherheit am Abschnitt %d s/l = %.3f ist unterschritten: %.3f < 1.0.", nw,
                    lk, sub_number, index, position, safety);
      Zustand2_Fehler(data, text, "Sicherheit unterschritten");
    }
  }
  double r[20] = {};
  if (!d.resultants || !d.resultants(section, strain, r)) {
    std::snprintf(text, sizeof text,
                  "NW %d, LK %d/%d: Abschnitt %d s/l = %.3f: Fehler beim Ermitteln der nichtlinearen Steifigkeiten.",
                  nw, lk, sub_number, index, position);
    Zustand2_Fehler(data, text, "Fehler beim Ermitteln der nichtlinearen Steifigkeiten");
    return 0;
  }
  const double* T = r;
  // The first four values are resultants, then come rows of four, so K(2, 1) is r[13].
  auto K = [&](int i, int j) { return r[4 + 4 * i + j]; };
  // The tangent matrix made symmetric in the member's axes.
  const double S00 = K(0, 0), S01 = (K(1, 0) - K(0, 2)) / 2.0, S02 = (K(2, 0) + K(0, 1)) / 2.0;
  // Judging by the initial terms below, the first index is the strain part (eps, kc, ks) and the
  // second the resultant, with T[2] counted in the opposite sense. Hence the minus signs: K(1, 0)
  // = 6 and K(0, 2) = -4 give S01 = 5.
  const double S11 = -K(1, 2), S22 = K(2, 1), S12 = (K(1, 1) - K(2, 2)) / 2.0;
  // Stiffness per ‰ over the reference modulus: cm², cm³, cm⁴.
  const double v = stiffness->e_modulus != 0.0 ? 1000.0 / stiffness->e_modulus : 0.0;
  props->area = S00 * v * 1e4;
  props->sy = S01 * v * 1e6;
  props->sz = S02 * v * 1e6;
  props->iyy = S22 * v * 1e8;
  props->izz = S11 * v * 1e8;
  props->iyz = S12 * v * 1e8;
  props->y0 = props->z0 = props->alpha0 = 0.0;
  props->ys = props->area != 0.0 ? props->sy / props->area : 0.0;
  props->zs = props->area != 0.0 ? props->sz / props->area : 0.0;
  Calc_Querschnitt_Hauptachsen(props);
  if (placement) {
    Transform_Querschnitt_Bezugssystem(placement, props);
    props->s_omega = props->s_omega_y = props->s_omega_z = props->i_omega = props->iw = 0.0;
  }
  // The strain state is an angle, a strain and a curvature amount. {0, 0.5, 2} gives kc = 2 and ks
  // = 0.
  const double phi = strain[0], eps = strain[1], kc = strain[2] * std::cos(phi), ks = strain[2] * std::sin(phi);
  // Resultant minus tangent times strain, which is zero where the section answers in proportion.
  // With T[0] = 6, S00 = 10, eps = 0.5 and no curvature, 1 remains. The third line adds because
  // T[2] has the opposite sign. Only entries 0, 4 and 5 are written.
  initial[0] = T[0] - (S00 * eps + S01 * kc + S02 * ks);
  initial[4] = T[1] - (S02 * eps + S12 * kc + S22 * ks);
  initial[5] = T[2] + (S01 * eps + S11 * kc + S12 * ks);
  return 1;
}
