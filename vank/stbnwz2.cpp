/*
 * Checks reinforced concrete cross sections at one result point of a beam, one load state after
 * another, and writes the numbers into the state's result array. Two sections, one for design and
 * one for checking, are built for the point and held in a module-wide store whose key decides
 * whether a later call may use them again. An active state's forces go into the safety search,
 * then, if the safety suffices, into strains and effective stiffness, and last into the fire step
 * or reinforcement search. The protocol reads the finished array, so it is written after these
 * steps.
 */
#include "vank/stbnwz2.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bexacalc/beammember.h"
#include "bexalib/system0.h"
#include "btnfelka2/stbemop.h"
#include "itools/rounding.h"
#include "material/stbcalc.h"
#include "nad/nadactive.h"
#include "nad/nadec2.h"
#include "platform/vukstate.h"
#include "stbem/nachweistyp.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/bewiter.h"
#include "vank/lk2auswahl.h"
#include "vank/stbnwbrand.h"
#include "vank/stbnwpkt.h"
#include "vank/vankbeam.h"

namespace {

// Identifies the set-up for which the stored sections were built. It holds the section number but
// neither the position along the member nor the load collective, so two points of one section can
// share the stored pair.
struct Stbnwz2_Key {
  bool valid = false;
  int run = 0, pass = 0, section = 0, verification = 0;
  double factor = 0.0;
};

// Owns both sections. Overwriting a pointer without Stbnwz2_Delete loses the section, so code that
// replaces or clears them calls Stbnwz2_Freigeben first.
struct Stbnwz2_Modul {
  Querschnitt* design = nullptr;
  Querschnitt* check = nullptr;
  Stbnwz2_Key key;
};
Stbnwz2_Modul& Stbnwz2() {
  // Being local to the function, the store is constructed on first use and so does not depend on
  // the order in which global objects are initialised.
  static Stbnwz2_Modul m;
  return m;
}

void Stbnwz2_Delete(Querschnitt*& q) {
  const Stbnw_Setup& s = Stbnw_Setup_State();
  if (q && s.delete_solmek) s.delete_solmek(q);
  // Clearing the caller's pointer through the reference makes a second release of the same slot do
  // nothing.
  q = nullptr;
}

void Stbnwz2_Freigeben() {
  Stbnwz2_Delete(Stbnwz2().design);
  Stbnwz2_Delete(Stbnwz2().check);
}

const int kStbnwz2Reset = Register_State_Reset([] {
  // The sections must go before the assignment below, which replaces both pointers with null and
  // would leave nothing to delete.
  Stbnwz2_Freigeben();
  Stbnwz2() = Stbnwz2_Modul{};
});

bool Stbnwz2_In(int code, std::initializer_list<int> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

void Stbnwz2_Meldung(int kind, const char* text) {
  const Stbnw_Setup& s = Stbnw_Setup_State();
  if (s.message) s.message(0, kind, text);
}

// A warning of the state with its bold entry text; the entry's valid word
// is cleared.
void Stbnwz2_Fehler(AbschnittData* data, int kind, const char* warning, const char* entry) {
  Stbnwz2_Meldung(kind, warning);
  Add_Abschnitt_Meldung(data, entry, 1);
}

// Writes to a missing array or past its end are dropped, so a state with a short result array
// simply lacks the later values. The lower bound is not tested: i must not be negative.
void Stbnwz2_Setzen(ResultState& st, int i, double value) {
  if (st.result && i < st.n_result) st.result[i] = value;
}
// Reads 0.0 for a slot the state does not have, matching the dropped writes of Stbnwz2_Setzen.
double Stbnwz2_Wert(const ResultState& st, int i) { return st.result && i < st.n_result ? st.result[i] : 0.0; }

// Values below 0.001 become exactly zero, which lets the caller test for an unloaded state with
// ==. For example 0.0004 gives 0.0, while -0.5 stays -0.5.
double Stbnwz2_Kraft(double v) { return std::fabs(v) < 0.001 ? 0.0 : v; }

// γc and γs of the protocol for the kinds 7, 37 (the verification's
// factors, DIN 1045-1) and 47 (the annex).
void Stbnwz2_Materialfaktoren(const Stb_Nachweis& nw, const Stbemop* o, int situation, double* gc, double* gs) {
  const EC2_Params* nad = nw.code == 47 ? Get_NAD_EC2() : nullptr;
  double fck = 0.0;
  if (nw.code == 47) {
    const int at = situation == 1 ? kEc2Accidental : situation == 2 ? kEc2Seismic : kEc2Persistent;
    *gc = nad ? nad->gamma_c[at] : 0.0;
    *gs = nad ? nad->gamma_s[at] : 0.0;
    fck = o ? o->ec2_fck : 0.0;
  } else {
    // The factors lie in pairs, concrete first and steel right behind it. Situation 2, for
    // instance, reads factors[8] and factors[9].
    const int at = situation == 1 ? 4 : situation == 2 ? 8 : 2;
    *gc = nw.factors[at], *gs = nw.factors[at + 1];
    fck = o ? o->din_fck : 0.0;
  }
  // If either factor is zero, negative or NaN, both fall back to 1.0. This also covers a missing
  // annex, which leaves 0.0 in both above.
  if (!(*gc > 0.0) || !(*gs > 0.0)) *gc = *gs = 1.0;
  Get_Teilsicherheitsbeiwerte(nw.code == 47 ? 4 : 1, fck, 2, gc, gs, nad);
}

// The factor search on one section with one retry at a coarser tolerance;
// false after the error of the search.
bool Stbnwz2_Faktor(Querschnitt* q, const double* forces, const double* range, double* f, const char* where,
                    AbschnittData* data) {
  const Zustand2_Dienste& d = Zustand2_Dienste_State();
  for (double tolerance : {1e-6, 1e-4}) {
    int status = 0;
    double found = 0.0;
    // A search counts as failed if the service is absent, returns false or sets bit 0x1000 in the
    // status. The first failure leads to a second try with 1e-4; after two failures *f keeps the
    // caller's value.
    if (d.factor && d.factor(q, forces, range, tolerance, 100, &found, &status) && !(status & 0x1000)) {
      *f = found;
      return true;
    }
  }
  char text[256];
  std::snprintf(text, sizeof text, "%s: Fehler bei der Querschnittsbemessung.", where);
  Stbnwz2_Fehler(data, 3, text, "Fehler bei der Querschnittsbemessung");
  return false;
}

// Required reinforcement of a first-order state: the factor of the scalable
// reinforcement that both sections need.
void Stbnwz2_Bemessung(ResultState& st, const double* forces, const char* where, AbschnittData* data) {
  Stbnwz2_Modul& m = Stbnwz2();
  const Zustand2_Dienste& d = Zustand2_Dienste_State();
  double as = 0.0, ac = 0.0;
  if (d.area) {
    d.area(m.design, 2, 0, &as);
    d.area(m.design, 1, 0, &ac);
  }
  // The area is scaled by 1e4 from m² to cm². Without scalable reinforcement there is nothing to
  // multiply, so the existing amounts in slots 7 to 9 are taken over as the result and the ratio
  // in slot 3 becomes zero.
  if (as * 1e4 <= 0.001) {
    for (int i = 0; i < 3; ++i) Stbnwz2_Setzen(st, i, Stbnwz2_Wert(st, 7 + i));
    Stbnwz2_Setzen(st, 3, 0.0);
    return;
  }
  double f = 0.0;
  if (std::fabs(forces[0]) > 0.001 || std::fabs(forces[1]) > 0.001 || std::fabs(forces[2]) > 0.001) {
    // Uses the concrete area from the first query. The range has to be filled before the next line
    // overwrites ac with the area that serves for the reinforcement ratio.
    const double range[4] = {0.0, 80.0 * ac, as, 1.0};
    if (d.area) d.area(m.design, 1, 1, &ac);
    double fa = 0.0, fb = 0.0;
    // -1.0 marks a failed design search, while a negative factor that was found is raised to 0.0.
    // The check section is still searched after a failure, but its factor is then ignored.
    f = Stbnwz2_Faktor(m.design, forces, range, &fa, where, data) ? std::max(fa, 0.0) : -1.0;
    if (Stbnwz2_Faktor(m.check, forces, range, &fb, where, data) && f >= 0.0) f = std::max(f, fb);
  }
  // Here a negative f can only mean failure. The -1.0 entries tell readers of the result array
  // that no reinforcement was determined, as opposed to 0.0 for none required.
  if (f < 0.0) {
    for (int i : {0, 1, 2, 3, 18, 19, 20}) Stbnwz2_Setzen(st, i, -1.0);
    return;
  }
  // Slots 18 to 20 receive the statically required amounts, slots 0 to 2 the larger of required
  // and existing. With 10 cm² in slot 7 and f = 1.5, slots 18 and 0 both become 15; with f = 0.5,
  // slot 18 becomes 5 and slot 0 stays at 10.
  Stbnwz2_Setzen(st, 19, Stbnwz2_Wert(st, 8) * f);
  Stbnwz2_Setzen(st, 20, Stbnwz2_Wert(st, 9) * f);
  Stbnwz2_Setzen(st, 18, Stbnwz2_Wert(st, 7) * f);
  Stbnwz2_Setzen(st, 1, std::max(Stbnwz2_Wert(st, 8), Stbnwz2_Wert(st, 19)));
  Stbnwz2_Setzen(st, 2, std::max(Stbnwz2_Wert(st, 9), Stbnwz2_Wert(st, 20)));
  Stbnwz2_Setzen(st, 0, std::max(Stbnwz2_Wert(st, 7), Stbnwz2_Wert(st, 18)));
  // Ratio in percent, with ac converted from m² to cm². For 15 cm² in 0.25 m² this is 15 * 100 /
  // 2500 = 0.6.
  Stbnwz2_Setzen(st, 3, ac > 0.0 ? Stbnwz2_Wert(st, 0) * 100.0 / (ac * 1e4) : 0.0);
}

// Offset of the internal forces in a state's force array. F[4] and F[5] are therefore entries 11
// and 12, and the array needs at least 13 entries.
constexpr int kZ2Kraefte = 7;

// Axis letters and symbols of the output list's symbol font.
constexpr const char* kZ2AchseY = "\xC1";
constexpr const char* kZ2AchseZ = "\xD3";

// Prints the lines of one state from its result array and calculates only the material factors
// anew. It relies on the slots having been filled before, since missing ones print as zero.
void Stbnwz2_Protokoll(FILE* f, const Stb_Nachweis& nw, int point, const ResultState& st, const Stbemop* o,
                       int situation, bool unstable) {
  const char* e = "  ";
  const double* F = st.forces ? st.forces + kZ2Kraefte : nullptr;
  std::fprintf(f,
               "%sBemessungsschnittgrößen:  N\316\\%s\316r = %.2f kN,  M\316\\%s%s\316r = %.2f kNm,  "
               "M\316\\%s%s\316r = %.2f kNm\n",
               e, "Ed", F ? F[0] : 0.0, kZ2AchseY, "Ed", F ? F[4] : 0.0, kZ2AchseZ, "Ed", F ? F[5] : 0.0);
  if (Stbnwz2_In(nw.code, {7, 37, 47})) {
    double gc = 1.0, gs = 1.0;
    Stbnwz2_Materialfaktoren(nw, o, situation, &gc, &gs);
    std::fprintf(f,
                 "%sMaterialsicherheitsbeiwerte:  \300\316\\c\316r = %.2f,  \300\316\\s\316r = %.2f  "
                 "(%sBemessungssituation)\n",
                 e, gc, gs, kStbSituation[situation]);
  }
  const double* v = st.result;
  auto V = [&](int i) { return v && i < st.n_result ? v[i] : 0.0; };
  std::fprintf(f,
               "%sAusnutzung (Querschnittstragfähigkeit):  U\316\\B\316r = %.3lf  (Sicherheit t = 1/U = %.3lf)\n", e,
               V(10), V(11));
  std::fprintf(f, "%sDehnung im Schwerpunkt:  \276\316\\0\316r = %.3lf \211,  ", e, V(12));
  std::fprintf(f, "Krümmung um die %s/%s-Achse:  \325\316\\%s\316r = %.3lf \211/m,   \325\316\\%s\316r = %.3lf \211/m\n",
               kZ2AchseY, kZ2AchseZ, kZ2AchseY, V(13), kZ2AchseZ, V(14));
  std::fprintf(f,
               "%seff. Fläche, Trägheitsmomente:  A\316\\eff\316r/A\316\\c\316r = %.3lf,  "
               "I\316\\%s,eff\316r/I\316\\%s,c\316r = %.3lf,  I\316\\%s,eff\316r/I\316\\%s,c\316r = %.3lf\n",
               e, V(15), kZ2AchseY, kZ2AchseY, V(16), kZ2AchseZ, kZ2AchseZ, V(17));
  // This condition must stay the same as the one in Calc_Stb_Nachweis_Nichtlinear that selects the
  // fire step, because it decides how the result array was filled and hence which printer fits it.
  const bool fire = (nw.code == 72 || nw.code == 82) && (nw.settings[1] == 4 || nw.settings[1] == 5);
  if (fire) {
    const int type_word = (st.accidental ? 0x100000 : 0) | (st.earthquake ? 0x200000 : 0);
    Print_Stb_Brand_Protokoll(f, e, &nw, point, type_word, st.result);
  } else {
    std::fprintf(f, "%serf. Bewehrung (Querschnittssicherheit):", e);
    std::fprintf(f,
                 "  A\316\\sblp\316r = %.2f cm\316/2\316r,  a\316\\sbll\316r = %.2f cm\316/2\316r/m,  "
                 "A\316\\sbl\316r = %.2f cm\316/2\316r\n",
                 V(19), V(20), V(18));
    // For an unstable collective the amounts including the basic reinforcement are withheld and a
    // notice takes their place; the purely required amounts above are still printed.
    if (!unstable) {
      std::fprintf(f,
                   "%sincl. Grundbewehrung:  A\316\\slp\316r = %.2f cm\316/2\316r,  a\316\\sll\316r = %.2f "
                   "cm\316/2\316r/m,  A\316\\sl\316r = %.2f cm\316/2\316r",
                   e, V(1), V(2), V(0));
      if (V(3) > 0.0) std::fprintf(f, ",  %s\316\\s\316r = %.2lf%%", "\xC6", V(3));
    } else {
      std::fprintf(f, "%sSystem instabil für dieses Lastkollektiv!", e);
    }
  }
  std::fputc('\n', f);
}

}  // namespace

// Ends the reuse of the stored sections. Clearing the key together with the pointers makes the
// next calculation build a new pair.
void Release_Stb_Z2_Sections() {
  (void)kStbnwz2Reset;
  Stbnwz2_Freigeben();
  Stbnwz2().key = Stbnwz2_Key{};
}

// Runs the check for the states of one result point. Returns 0 if the check is not carried out or
// the sections cannot be built, otherwise 1, including when there is nothing to do. Failures
// within a single state are reported as messages and do not change the return value.
int Calc_Stb_Nachweis_Nichtlinear(Stb_Nachweis* nw, int point, ResultStateList* list) {
  if (!nw || !list || list->count < 1 || !list->states) return 1;
  Stbnwz2_Modul& m = Stbnwz2();
  const Stb_Punkt_Umgebung& u = Stb_Punkt_Umgebung_State();
  const Zustand2_Dienste& d = Zustand2_Dienste_State();
  // The table has to exist before the point is looked up in it.
  Build_Result_Point_Table();
  Stb_Ergebnispunkt* rp = Get_Result_Point(point);
  int section_number = 0;
  double sl = 0.0;
  AbschnittData* data = Find_Nachweispunkt_Abschnitt(point, &section_number, &sl);
  Abschnitt* a = rp ? rp->section : nullptr;
  BeamMember* member = a ? a->member : nullptr;
  if (!data || !member) return 1;  // section points only
  const double x = rp->x;
  const int section = Get_Member_Abschnittsnummer(member);
  const int number = nw->number;
  const int code = nw->code;
  char text[512];
  if ((code == 72 || code == 82) && nw->settings[0] == 2) {
    // This changes the caller's object, so a later call with the same settings no longer enters
    // this branch.
    nw->settings[0] = 0;
    Add_Abschnitt_Meldung(data, "Nachweis nur nach Th.I.O. möglich", 0);
    std::snprintf(text, sizeof text,
                  "Nachweis %d, Abschnitt %d: Tabellarische Brandbemessung nur nach Th.I.O. möglich -> Nachweis wird "
                  "nicht geführt.",
                  number, section);
    Stbnwz2_Meldung(1, text);
    return 0;
  }
  const int reuse = u.reuse;
  const Bewehrungsiteration_State& it = Bewiter_State();
  const double factor = Stbnw_Setup_State().factor;
  // The verification section without pre-strains when the option says so.
  const int check_mode = (d.option_word & (1 << 18)) ? 5 : 1;
  // The point's block of the verification list, when it is listed.
  FILE* f = u.protocol ? u.protocol(point) : nullptr;
  bool graphic_written = false;
  for (int i = 0; i < list->count; ++i) {
    ResultState& st = list->states[i];
    int lk = 0, lk_index = -1;
    // The service fills lk and lk_index only for states with a negative code and an origin. Other
    // states keep 0 and -1 and are not subject to the selection of load collectives below.
    const bool collective = st.code < 0 && st.origin && d.collective && d.collective(st.origin, &lk, &lk_index);
    if (collective && !Is_LK_Selected(lk_index)) {
      if (Test_Messages()) {
        std::snprintf(text, sizeof text, "TEST MSG: Nachweis LK %d übersrpringen", i);
        const Bewiter_Dienste& b = Get_Bewiter_Dienste();
        if (b.message) b.message(1, 0, text);
      }
      continue;
    }
    if (!st.flags || !st.flags->active) continue;
    const int type_word = (st.accidental ? 0x100000 : 0) | (st.earthquake ? 0x200000 : 0);
    const int situation = Stb_Situation_Of(st);
    // Lives for one pass of the loop only, so no pointer to it may stay registered beyond that
    // pass.
    const Zustand2_Kollektiv kollektiv{lk, type_word, number, code, nw, factor, factor};
    // The two sections, kept while the point's set-up stays.
    const bool keep = reuse && m.key.valid && m.key.run == it.run_counter && m.key.pass == it.pass &&
                      m.key.section == section && m.key.verification == number &&
                      Round_Value(std::fabs(m.key.factor - factor), 4) == 0.0 && !data->querschnitt.tapered &&
                      m.design && m.check;
    // A tapered section is rebuilt for each calculated state, because its shape depends on the
    // position, which the key does not hold. Without reuse the key stays invalid, which also
    // forces a rebuild.
    if (!keep) {
      Stbnwz2_Freigeben();
      m.key = reuse ? Stbnwz2_Key{true, it.run_counter, it.pass, section, number, factor} : Stbnwz2_Key{};
      m.design = Build_Querschnitt_Z2(member, sl, nullptr, &kollektiv, -1, 0);
      m.check = Build_Querschnitt_Z2(member, sl, nullptr, &kollektiv, -1, check_mode);
    }
    if (!m.design || !m.check) {
      // Withdraws the key set just above, so that a later call does not take the incomplete pair
      // for a usable one. The remaining states of the point are not calculated.
      m.key.valid = false;
      Add_Abschnitt_Meldung(data, "Fehler beim Nachweis im Zustand 2", 1);
      std::snprintf(text, sizeof text, "Nachweis %d, Abschnitt %d, x = %.3f: Fehler beim Nachweis im Zustand 2.",
                    number, section, x);
      Stbnwz2_Meldung(1, text);
      if (!reuse) Stbnwz2_Freigeben();
      return 0;
    }
    char where[160];
    std::snprintf(where, sizeof where, "NW %d, LK %d, Abschnitt %d, x = %.3f", number, lk, section, x);
    // The library's states carry N, Vy, Vz, T, My, Mz from component 7.
    const double* F = st.forces ? st.forces + kZ2Kraefte : nullptr;
    const double forces[3] = {F ? Stbnwz2_Kraft(F[0]) : 0.0, F ? Stbnwz2_Kraft(F[4]) : 0.0,
                              F ? Stbnwz2_Kraft(F[5]) : 0.0};
    const bool none = forces[0] == 0.0 && forces[1] == 0.0 && forces[2] == 0.0;
    // Safety of the verification section.
    double safety = 1e16;
    bool ok = true;
    if (!none) {
      double found = 0.0;
      if (!d.safety || !d.safety(m.check, forces, &found)) {
        std::snprintf(text, sizeof text, "%s: Die Sicherheit (Dehnungen) konnte nicht ermittelt werden.", where);
        Stbnwz2_Fehler(data, 1, text, "Sicherheit (Dehnungen) konnte nicht ermittelt werden.");
        safety = -1.0;
        ok = false;
      } else if (found < 1e30) {
        safety = found;
        // Rounding to three places lets a safety of 0.9996 pass, while 0.9994 gives -0.001 and
        // fails. Only with ok set are strains and stiffness determined.
        ok = Round_Value(safety - 1.0, 3) >= 0.0;
      } else {
        // No finite safety was found. The value still counts as positive, so the utilisation is
        // about zero, but the strain search is skipped.
        safety = 1e30;
        ok = false;
      }
    }
    // The design section's capacity for the first-order buckling kinds and fire.
    if ((Stbnwz2_In(code, {7, 37, 47}) && nw->settings[0] == 1) || code == 72 || code == 82) {
      double found = 1e16;
      if (!none) {
        if (!d.safety || !d.safety(m.design, forces, &found)) {
          std::snprintf(text, sizeof text, "%s: Die Ausnutzung (Bemessung) konnte nicht ermittelt werden.", where);
          Stbnwz2_Fehler(data, 1, text, "Ausnutzung (Bemessung) konnte nicht ermittelt werden.");
          safety = -1.0;
        } else {
          safety = std::min(safety, found);
        }
      }
    }
    // The lower bound keeps out the -1.0 of a failed search, which has already been reported. A
    // safety of 0.8 is reported as 1.250 > 1.0.
    if (Round_Value(safety, 3) > 0.0 && Round_Value(safety - 1.0, 3) < 0.0) {
      std::snprintf(text, sizeof text, "%s: Die Ausnutzung ist überschritten: %.3f > 1.0.", where, 1.0 / safety);
      Stbnwz2_Fehler(data, 1, text, "Ausnutzung ist überschritten.");
    }
    const bool positive = Round_Value(safety, 3) > 0.0;
    Stbnwz2_Setzen(st, 10, positive ? 1.0 / safety : -1.0);
    Stbnwz2_Setzen(st, 11, positive ? std::min(safety, 999.0) : -1.0);
    if (rp) rp->safety_min = std::min(rp->safety_min, safety);
    bool unstable = false;
    // Carries the worst values of the collective across states and points in its shared entry. An
    // undetermined safety enters the maximum as 9999.99, so it outranks ordinary utilisations. The
    // instability flag is only read here.
    if (collective) {
      const int at = Find_LK2INFO_Index(static_cast<const Lastkollektiv*>(st.origin));
      std::vector<LK2INFO>& e = Bewiter_State().entries;
      if (at >= 0 && at < static_cast<int>(e.size())) {
        LK2INFO& info = e[static_cast<size_t>(at)];
        info.safety_min = std::min(info.safety_min, safety);
        info.inv_safety_max = std::max(info.inv_safety_max, positive ? 1.0 / safety : 9999.99);
        unstable = info.unstable != 0;
      }
    }
    // Marks the stiffness ratios as undetermined; they are replaced only if the whole calculation
    // below succeeds.
    for (int v : {15, 16, 17}) Stbnwz2_Setzen(st, v, -1.0);
    if (ok) {
      double strain[3] = {0.0, 0.0, 0.0};
      if (!d.strain || !d.strain(m.check, forces, strain)) {
        std::snprintf(text, sizeof text, "%s: Der Dehnungszustand konnte nicht ermittelt werden.", where);
        Stbnwz2_Fehler(data, 1, text, "Dehnungszustand nicht ermittelbar");
      } else {
        const double phi = strain[0], eps = strain[1], kappa = strain[2];
        Stbnwz2_Setzen(st, 12, eps);
        // Splits the curvature into its two axis components, with phi in radians. For kappa = 4
        // and phi = 0 the slots receive 0 and -4; for phi = π/2 they receive 4 and 0.
        Stbnwz2_Setzen(st, 13, kappa * std::sin(phi));
        Stbnwz2_Setzen(st, 14, -kappa * std::cos(phi));
        const MemberOps* ops = member->ops;
        if (ops && ops->properties && ops->calc) {
          // The current collective is remembered and put back after both member calls, so that an
          // enclosing calculation finds its own again.
          const Zustand2_Kollektiv* before = Current_Zustand2_Kollektiv();
          Set_Zustand2_Kollektiv(&kollektiv);
          MemberProps gross{}, cracked{};
          MemberStiffness stiffness{};
          // Converts from per mille to plain strain and curvature. Slots 13 and 14 are read back
          // here, so they must be written first.
          const double z2[7] = {eps / 1000.0, Stbnwz2_Wert(st, 13) / 1000.0, Stbnwz2_Wert(st, 14) / 1000.0, 0, 0, 0, 0};
          double f7[7] = {}, initial[7] = {}, copy[7] = {};
          // Takes the six force components unrounded, including the shear forces and torsion that
          // the section searches do not use. The seventh entry stays zero.
          if (F) std::copy(F, F + 6, f7);
          const bool props_ok = ops->properties(member, sl, nullptr, &gross) != 0;
          const bool calc_ok =
              props_ok && ops->calc(member, sl, nullptr, -1, z2, f7, 0xFFFF, &stiffness, &cracked, initial, copy) != 0;
          // Must run before the failure branch, whose continue would otherwise leave a pointer to
          // this pass's local object registered.
          Set_Zustand2_Kollektiv(before);
          if (!calc_ok) {
            std::snprintf(text, sizeof text, "%s: Die Stoffkonstanten konnten nicht ermittelt werden.", where);
            Stbnwz2_Fehler(data, 1, text, "Stoffkonstanten konnten nicht ermittelt werden");
            continue;
          }
          // Both property sets are turned relative to gross.alpha so that their moments of inertia
          // refer to the same axes. The angle for the cracked set is taken before the gross set is
          // itself transformed.
          const double turn2[3] = {0.0, 0.0, gross.alpha - cracked.alpha0};
          Transform_Querschnitt_Bezugssystem(turn2, &cracked);
          const double turn1[3] = {0.0, 0.0, gross.alpha - gross.alpha0};
          Transform_Querschnitt_Bezugssystem(turn1, &gross);
          cracked.y0 = cracked.ys, cracked.z0 = cracked.zs;
          Calc_Querschnitt_Bezugswerte(&cracked);
          // Effective over gross value, for example 0.12 / 0.30 = 0.4. A zero denominator yields
          // the -1.0 marker instead of a division by zero.
          Stbnwz2_Setzen(st, 15, gross.area != 0.0 ? cracked.area / gross.area : -1.0);
          Stbnwz2_Setzen(st, 16, gross.i1 != 0.0 ? cracked.iyy / gross.i1 : -1.0);
          Stbnwz2_Setzen(st, 17, gross.i2 != 0.0 ? cracked.izz / gross.i2 : -1.0);
        }
      }
    }
    const bool fire = (code == 72 || code == 82) && (nw->settings[1] == 4 || nw->settings[1] == 5);
    if (fire) {
      Calc_Stb_Brandschritt(nw, point, lk, type_word, m.design, st.result, "  ");
    } else if ((Stbnwz2_In(code, {7, 8, 37, 38, 47, 48}) && nw->settings[0] == 1) || code == 72 || code == 82) {
      Stbnwz2_Bemessung(st, forces, where, data);
    }
    // Also reached when the safety or strain search failed, so such a state is marked just like a
    // successful one.
    st.flags->bits = 0x11;
    if (f) {
      if (u.state_header) u.state_header(point, st.code < 0 ? -1 : st.code, st.sub, st.origin);
      if (!graphic_written) {
        // Once per point: the design section, between the first state's
        // heading and its lines.
        graphic_written = true;
        std::fputs("\n#END_OF_TEXT\n", f);
        if (d.graphic) d.graphic(f, m.design);
        std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", f);
      }
      Stbnwz2_Protokoll(f, *nw, point, st, data->bemop, situation, collective && unstable);
    }
  }
  // With reuse the pair outlives this call and serves the next one with a matching key; it then
  // stays allocated until a rebuild, Release_Stb_Z2_Sections or the state reset.
  if (!reuse) Release_Stb_Z2_Sections();
  return 1;
}
