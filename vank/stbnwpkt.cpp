/*
 * Takes one result point of a beam through one reinforced-concrete verification. The point is
 * traced to its beam section, outline and reinforcement are set up from the member data, and the
 * request then either goes to the nonlinear solver on the caller's list or runs the design on a
 * renumbered working copy whose rows are translated back. What the point needs is booked in the
 * section's state and in a table of result points, where later checks pick it up. Driver and
 * result callbacks keep separate set-up keys but fill the same Design_Section(). Begin_Stb_Lauf
 * must precede a run, since it drops both keys and the point table.
 */
#include "vank/stbnwpkt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bexacalc/beammember.h"
#include "bexalib/respoint.h"
#include "bexalib/system0.h"
#include "btnfelka2/stbemop.h"
#include "itools/rounding.h"
#include "platform/vukstate.h"
#include "stbem/nachweistyp.h"
#include "stbem/stbbemess.h"
#include "tarvextr/actions/libhooks.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/bewiter.h"
#include "vank/itereinst.h"
#include "vank/querschnitt.h"
#include "vank/stbnwerg.h"
#include "vank/vankbeam.h"

namespace {

constexpr int kStbnwpktZeile = 230;
// Room per copied state. Copy_Schnittgroessen fills the first 12 doubles and the rest stay 0.
constexpr int kStbnwpktKraefte = 42;
// Length reported to the design for a result row. The copy callbacks read the row up to index 32,
// so it cannot shrink below 33.
constexpr int kStbnwpktWerte = 36;

// The set-up key of the reused verification section.
struct Stbnwpkt_Key {
  // Host counters taken from the environment. A change in either makes the keys unequal and forces
  // a new set-up even for the same section and verification.
  int counters[2];
  int section, verification;
  bool operator==(const Stbnwpkt_Key&) const = default;
};

struct Stbnwpkt_State {
  Stb_Punkt_Umgebung umgebung;
  Stb_Punkt_Modul modul;
  // Outline and reinforcement get their full reset once, before the first set-up. Later set-ups go
  // straight into the same objects.
  bool first = true;
  bool key_valid = false;
  Stbnwpkt_Key key{};
  int can_run = 0;  // of the last design section built
  VerificationOutline outline{};
  VerificationReinforcement reinforcement{};
  std::vector<Stb_Ergebnispunkt> points;
  bool points_built = false;
  // The set-up of the result callbacks, apart from the driver's.
  bool prepare_first = true;
  // Separate from key_valid, so that a callback preparing some point leaves the driver's outline
  // and its adjusted reinforcement as they were.
  bool prepare_key_valid = false;
  Stbnwpkt_Key prepare_key{};
  VerificationOutline prepare_outline{};
  VerificationReinforcement prepare_reinforcement{};
};

// Constructed on the first call, so a caller running during static initialisation already finds a
// complete state.
Stbnwpkt_State& Stbnwpkt() {
  static Stbnwpkt_State s;
  return s;
}
// Replaces the whole state, including the host's callbacks in umgebung, which must be installed
// again afterwards. Pointers obtained from Get_Result_Point end here too.
void Reset_Stbnwpkt() { Stbnwpkt() = Stbnwpkt_State{}; }
const int kStbnwpktRegistered = Register_State_Reset(&Reset_Stbnwpkt);

bool Stbnwpkt_In(int code, std::initializer_list<int> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

void Stbnwpkt_Warnung(const char* text) {
  const Stbnw_Setup& s = Stbnw_Setup_State();
  if (s.message) s.message(0, 1, text);
}

// Crack, fatigue and stress: collectives and the states 7, 11, 12; the
// other kinds: 7 .. 12 and collectives (library codes).
bool Stbnwpkt_Passt(int kind, int code) {
  // The codes are those of the library list, before the working copy shifts them. Code 8 passes
  // for a design kind but not for kinds 2 to 4, and codes 0 to 6 pass for neither.
  if (kind >= 2 && kind <= 4) return code == -1 || code == 7 || code == 11 || code == 12;
  return code == -1 || (code >= 7 && code <= 12);
}

// Side sums of four group values by the group table: total, point-group share,
// line-group share times the line factor.
void Stbnwpkt_Seiten(const double* q, double* target, int at, int n) {
  // With q = 4, 2, 6, 0, the last two entries flagged line_a and a line factor of 0.5, P is 6 and
  // L is 6, so the target receives 12, 6 and 3. The total keeps the unscaled line sum. The factor
  // is nonzero only while the driver works on a point with line reinforcement; outside it the line
  // share comes out as 0.
  const NwGruppentabelle& t = *Nw_Gruppentabelle();
  double P = 0.0, L = 0.0;
  for (int i = 0; i < std::clamp(t.count, 0, kNwGruppentabelle); ++i) (t.entries[i].line_a ? L : P) += q[i];
  const double values[3] = {P + L, P, L * Stbnwpkt().modul.line_factor};
  for (int j = 0; j < 3; ++j)
    if (at + j < n) target[at + j] = values[j];
}

// Minima (or maxima) of four group values per side B into (smaller or
// larger, side without B, side B).
void Stbnwpkt_Seiten_Extrem(const double* q, double* target, int at, int n, bool largest) {
  // The have flags let the first value of a side in whatever its size; compared with the initial
  // 0, a positive minimum would never be taken. A side without groups reports 0 but stays out of
  // the combined extreme. Minima of 3, 1, 5, 2 with line_b on the last two give 1, 1, 2.
  const NwGruppentabelle& t = *Nw_Gruppentabelle();
  bool have[2] = {false, false};
  double v[2] = {0.0, 0.0};
  for (int i = 0; i < std::clamp(t.count, 0, kNwGruppentabelle); ++i) {
    const int side = t.entries[i].line_b ? 1 : 0;
    if (!have[side] || (largest ? q[i] > v[side] : q[i] < v[side])) v[side] = q[i];
    have[side] = true;
  }
  double first = have[0] ? v[0] : v[1];
  if (have[0] && have[1]) first = largest ? std::max(v[0], v[1]) : std::min(v[0], v[1]);
  const double values[3] = {first, v[0], v[1]};
  for (int j = 0; j < 3; ++j)
    if (at + j < n) target[at + j] = values[j];
}

// Rows may be shorter than the full layout, and values beyond n are dropped. There is no lower
// check, so the index must not be negative.
void Stbnwpkt_Setzen(double* target, int n, int at, double value) {
  if (at < n) target[at] = value;
}

// f (m²) in equal parts on the variable groups of r.
void Stbnwpkt_Verteilen(double f, VerificationReinforcement& r) {
  // Fixed groups neither count nor change. 0.0012 m² on two variable bar groups and one variable
  // line group gives 0.0004 m² each; a bar group of 4 then has 0.0001 m² per bar.
  const int bars = std::clamp(r.bar_count, 0, kNwMostBarGroups);
  const int lines = std::clamp(r.line_count, 0, kNwMostLineGroups);
  int n = 0;
  for (int i = 0; i < bars; ++i) n += r.bars[i].variable ? 1 : 0;
  for (int i = 0; i < lines; ++i) n += r.lines[i].variable ? 1 : 0;
  if (n == 0) return;
  for (int i = 0; i < bars; ++i) {
    NwStabGruppe& b = r.bars[i];
    if (!b.variable) continue;
    b.area = f / n;
    b.area_per = b.count > 0 ? b.area / b.count : 0.0;
  }
  for (int i = 0; i < lines; ++i) {
    NwLinienGruppe& l = r.lines[i];
    if (!l.variable) continue;
    l.area = f / n;
    l.area_per = l.count > 0 ? l.area / l.count : 0.0;
  }
}

// The verification reinforcement's variable groups raised to the member's
// (second areas of its groups, or what the section needed so far).
void Stbnwpkt_Anpassen(const AbschnittData& data, int code, VerificationReinforcement& r) {
  // Sums the member's second areas into f (variable groups) and g (fixed groups), and lets the
  // requirement already booked for the section raise f.
  const AbschnittQuerschnitt& q = data.querschnitt;
  const int groups = std::clamp(q.group_count, 0, kMostGroups);
  double f = 0.0, g = 0.0;
  for (int i = 0; i < groups; ++i) (q.groups[i].variable ? f : g) += q.groups[i].second_area;
  // In m², booked by the design kinds at the end of Calc_Stb_Nachweispunkt. A check therefore sees
  // the design's requirement only if the design ran before it.
  const double R = data.zustand.as1b_erf;
  if (code == 31 || code == 41) {
    if (groups == 0) return;
  } else if (code == 37 || code == 47) {
    // The fixed groups carry their part of R first. With 8 cm² variable, 2 cm² fixed and R = 15
    // cm², f becomes max(8, 15 - 2) = 13 cm². A reinforcement whose variable total already exceeds
    // R is left as it is.
    f = std::max(f, R - g);
    if (r.total_variable > R) return;
  } else {
    f = std::max(f, R - g);
  }
  if (!(f > 0.0)) return;
  if (!(Round_Value(r.total_variable, 7) > 0.0)) {
    // Nothing provided, all designed: the checks of a given reinforcement
    // test the section with its design, in equal parts on the variable
    // groups, as they would with any provided reinforcement.
    const int kind = Nachweistyp_Art(code);
    if (kind >= 2 && kind <= 4) Stbnwpkt_Verteilen(f, r);
    return;
  }
  // Each variable group keeps its proportion. With f = 13 cm² and groups of 4 and 6 cm² the factor
  // is 13 / 10, giving 5.2 and 7.8 cm². An f below the total scales the groups down by the same
  // formula.
  const double total = r.total_variable;
  for (int i = 0; i < std::clamp(r.bar_count, 0, kNwMostBarGroups); ++i) {
    NwStabGruppe& b = r.bars[i];
    if (!b.variable || !(Round_Value(b.area, 7) > 0.0)) continue;
    b.area = f * b.area / total;
    b.area_per = b.count > 0 ? b.area / b.count : 0.0;
  }
  for (int i = 0; i < std::clamp(r.line_count, 0, kNwMostLineGroups); ++i) {
    NwLinienGruppe& l = r.lines[i];
    if (!l.variable || !(Round_Value(l.area, 7) > 0.0)) continue;
    l.area = f * l.area / total;
    l.area_per = l.count > 0 ? l.area / l.count : 0.0;
  }
}

int Stbnwpkt_Density_Refused(AbschnittData& data, int code, const Stb_Nachweis& nw, int number, int section) {
  // Returns 1 when the verification must not run, after noting the reason at the section and
  // warning. Without a material record the density test is skipped.
  const Stbemop* o = data.bemop;
  char text[256];
  if (o) {
    const double density = (code == 71 || code == 72) ? o->din_rohdichte : o->ec2_rohdichte;
    // Both limits are themselves refused: 2000 fails, 2000.1 passes, 2600 fails.
    if (density <= 2000.0 || density >= 2600.0) {
      Add_Abschnitt_Meldung(&data, "Leicht-/Schwerbeton nicht möglich", 0);
      std::snprintf(text, sizeof text,
                    "Nachweis %d, Abschnitt %d: Leicht-/Schwerbeton nicht möglich -> Nachweis wird nicht geführt.",
                    number, section);
      Stbnwpkt_Warnung(text);
      return 1;
    }
  }
  const AbschnittQuerschnitt& q = data.querschnitt;
  if (nw.settings[0] == 2 && (q.kind == kQuerschnittPolygon || q.layout == 9)) {
    Add_Abschnitt_Meldung(&data, "Querschnitt/Bewehrungsbild nicht möglich", 0);
    std::snprintf(text, sizeof text,
                  "Nachweis %d, Abschnitt %d: Querschnitt/Bewehrungsbild nicht möglich -> Nachweis wird nicht "
                  "geführt.",
                  number, section);
    Stbnwpkt_Warnung(text);
    return 1;
  }
  return 0;
}

using Stbnwpkt_Copy = int (*)(const double*, double*, int);

// The design's rows are laid out differently by verification code, so this choice has to match the
// code that filled the row. Codes not named here get the common part, values 0 to 10.
Stbnwpkt_Copy Stbnwpkt_Copy_Of(int code) {
  if (Stbnwpkt_In(code, {11, 34, 44, 211})) return &Copy_Stb_Ergebnis_Spannung;
  if (Stbnwpkt_In(code, {31, 39, 41, 49, 71, 81})) return &Copy_Stb_Ergebnis_Bemessung;
  if (Stbnwpkt_In(code, {32, 42})) return &Copy_Stb_Ergebnis_Riss;
  if (Stbnwpkt_In(code, {33, 43})) return &Copy_Stb_Ergebnis_Ermuedung;
  return &Copy_Stb_Ergebnis;
}

// The working copy of a point's states for the design.
struct Stbnwpkt_Kopie {
  std::vector<int> from;  // the library state of each copied state
  std::vector<StateFlags> flags;
  // The entries of states point into flags, forces and results. Once filled, these vectors must
  // not be resized, and a copy of the struct would still point into the original's buffers.
  std::vector<double> forces, results;
  std::vector<ResultState> states;
  ResultStateList list{};
};

void Stbnwpkt_Kopieren(const ResultStateList& source, Stbnwpkt_Kopie& c) {
  // Selects first and sizes the vectors afterwards, so the addresses taken in the second loop stay
  // valid. Library codes -1, 6, 7, 13 leave from = 0, 2.
  for (int i = 0; i < source.count; ++i) {
    const int code = source.states[i].code;
    if (code == 6 || code > 12) continue;
    c.from.push_back(i);
  }
  const size_t n = c.from.size();
  c.flags.resize(n);
  c.forces.assign(n * kStbnwpktKraefte, 0.0);
  c.results.assign(n * kStbErgebnisWerte, 0.0);
  c.states.resize(n);
  for (size_t j = 0; j < n; ++j) {
    const ResultState& s = source.states[c.from[j]];
    // A state without flags enters as inactive with no result bits, so the design has a flags
    // object to work with in either case.
    c.flags[j] = s.flags ? *s.flags : StateFlags{0, 0};
    double* room = &c.forces[j * kStbnwpktKraefte];
    if (s.forces) Copy_Schnittgroessen(s.forces, room);
    ResultState& t = c.states[j];
    t = s;
    // Closes the gap left by code 6: 7 to 12 become 6 to 11. Because 6 itself was skipped above,
    // no two codes collide. Dispatch_Stb_Bemessung undoes the shift for the host's state headers.
    t.code = s.code >= 7 ? s.code - 1 : s.code;
    t.flags = &c.flags[j];
    t.forces = room + 6;  // N, Vy, Vz, T, My, Mz
    t.result = &c.results[j * kStbErgebnisWerte];
    t.n_result = kStbnwpktWerte;
  }
  c.list = {static_cast<int>(n), c.states.data()};
}

// Sum of the verification reinforcement's bar (s) and line (g) areas, cm².
void Stbnwpkt_Vorhanden(const VerificationReinforcement& r, double* s, double* g) {
  *s = *g = 0.0;
  for (int i = 0; i < std::clamp(r.bar_count, 0, kNwMostBarGroups); ++i) *s += r.bars[i].area;
  for (int i = 0; i < std::clamp(r.line_count, 0, kNwMostLineGroups); ++i) *g += r.lines[i].area;
  *s *= 10000.0;
  *g *= 10000.0;
}

// What the nonlinear verification found at a point, booked per collective:
// the point's requirements for the iteration, line values per metre, and
// the collectives under which the system did not hold.
void Stbnwpkt_Nichtlinear_Buchen(AbschnittData& data, int number, int section, Stb_Ergebnispunkt* rp,
                                 ResultStateList& list) {
  // Runs after the nonlinear solver, on the caller's own list. Each active collective is matched
  // through its origin with its iteration entry, which tells whether the system held.
  const std::vector<LK2INFO>& entries = Bewiter_State().entries;
  const double line_factor = Stbnwpkt().modul.line_factor;
  char text[256];
  for (int i = 0; i < list.count; ++i) {
    ResultState& st = list.states[i];
    if (st.code != -1 || !st.origin || !st.flags || !st.flags->active || !st.result) continue;
    const int n = st.n_result;
    auto value = [&](int k) { return k < n ? st.result[k] : 0.0; };
    const int at = Find_LK2INFO_Index(static_cast<const Lastkollektiv*>(st.origin));
    const LK2INFO* e = at >= 0 && at < static_cast<int>(entries.size()) ? &entries[static_cast<size_t>(at)] : nullptr;
    // A collective that ran out of iteration steps leaves the point table untouched, but its row
    // is still scaled and judged below.
    if (rp && e && !e->steps_exceeded) {
      const double safety = value(11);
      // Stored as a reciprocal, so the largest value governs: a safety of 1.25 books 0.8. A safety
      // that rounds to 0 or less books 9999.99 instead of being divided by.
      rp->inv_safety = std::max(rp->inv_safety, Round_Value(safety, 2) > 0.0 ? 1.0 / safety : 9999.99);
      rp->as_req = std::max(rp->as_req, value(18) * 0.0001);
      rp->rp_min_1 = std::min(rp->rp_min_1, value(16));
      rp->rp_min_2 = std::min(rp->rp_min_2, value(17));
    }
    // These are sums over line reinforcement, turned into values per metre here: 12 cm² on 3 m
    // become 4 cm²/m. Zero and negative values pass unscaled, so a marker of -1.0 survives. The
    // instability markers are set after this step for the same reason.
    for (int k : {2, 6, 9, 20})
      if (value(k) > 0.0) Stbnwpkt_Setzen(st.result, n, k, value(k) * line_factor);
    Stbnwpkt().modul.needs_more = 1;
    if (e && (e->unstable || e->error)) {
      for (int k : {1, 2, 4, 5, 6, 10, 18, 19, 20}) Stbnwpkt_Setzen(st.result, n, k, -1.0);
      Add_Abschnitt_Meldung(&data, "System instabil", 1);
      std::snprintf(text, sizeof text, "Nachweis %d, Lastkollketiv %d: System instabil!", number, i);
      Stbnwpkt_Warnung(text);
      Stbnwpkt().modul.unstable = 1;
    } else if (Round_Value(value(4), 2) != 0.0) {
      Add_Abschnitt_Meldung(&data, "Bewehrung reicht nicht aus", 1);
      const IterationSettings* it = Current_Iteration_Settings();
      if (it && it->calc_mode == 0) {
        std::snprintf(text, sizeof text, "Nachweis %d, Abschnitt %d: Bewehrung reicht nicht aus.", number, section);
        Stbnwpkt_Warnung(text);
      }
    }
  }
}

// At every return: the line factor back to 0, the host's trace of the
// point, the window's point row ended.
struct Stbnwpkt_Ende {
  int point, count;
  // As a destructor it also covers the early returns. The driver declares it before its first
  // return, so the host gets its point_done even for a point that was refused or has no section.
  ~Stbnwpkt_Ende() {
    Stbnwpkt().modul.line_factor = 0.0;
    Call_Object_Trace(point);
    if (Stbnwpkt().umgebung.point_done) Stbnwpkt().umgebung.point_done(point, count);
  }
};

// The beam section of point k and the point's relative position in it.
Abschnitt* Stbnwpkt_Abschnitt(int k, double* local) {
  // A host callback takes precedence over the library's lookup. Either may yield null, which the
  // callers test.
  const Stb_Punkt_Umgebung& u = Stbnwpkt().umgebung;
  return u.section_of_point ? u.section_of_point(k, local) : Find_Abschnitt_At_ResultPoint(k, nullptr, local, nullptr);
}

}  // namespace

Stb_Punkt_Umgebung& Stb_Punkt_Umgebung_State() {
  (void)kStbnwpktRegistered;
  return Stbnwpkt().umgebung;
}

Stb_Punkt_Modul& Stb_Punkt_Modul_State() { return Stbnwpkt().modul; }

int Get_Punktzahl() {
  const Stb_Punkt_Umgebung& u = Stbnwpkt().umgebung;
  const int n = u.point_count ? u.point_count() : 0;
  return n > 0 ? n : 0;
}

// Section number and position are written only on success; on null the caller's variables keep
// their values.
AbschnittData* Find_Nachweispunkt_Abschnitt(int k, int* section, double* x) {
  double local = 0.0;
  Abschnitt* a = Stbnwpkt_Abschnitt(k, &local);
  AbschnittData* data = a && a->member ? a->member->data : nullptr;
  if (!data) return nullptr;
  if (section) *section = a->number;
  if (x) *x = local;
  return data;
}

// Returns 1 when the point has no section data. The callers treat a nonzero result as nothing
// built.
int Prepare_Nachweisquerschnitt(int k, VerificationOutline* outline, VerificationReinforcement* reinforcement,
                                int verification, int kind) {
  int section = 0;
  double x = 0.0;
  AbschnittData* data = Find_Nachweispunkt_Abschnitt(k, &section, &x);
  return data ? Prepare_Nachweisquerschnitt_Direkt(data, x, section, outline, reinforcement, verification, kind) : 1;
}

// Returns 0 once Design_Section() fits the point, 1 when it could not be built. This is the
// opposite sense to Publish_Stb_Punkt, which returns 1 on success.
int Prepare_Stb_Punkt(int k, int key, int code) {
  Stbnwpkt_State& s = Stbnwpkt();
  const Stb_Punkt_Umgebung& u = s.umgebung;
  int decoded = code, family60 = 0, ec2 = 0, spare = 0, family90 = 0;
  Decode_Nachweistyp(&decoded, &family60, &ec2, &spare, &family90);
  int section = 0;
  double x = 0.0;
  AbschnittData* data = Find_Nachweispunkt_Abschnitt(k, &section, &x);
  if (!data) return 1;
  const Stbnwpkt_Key now{{u.counters[0], u.counters[1]}, section, key};
  // A tapered section changes along the member, so each of its points needs its own build. Point 0
  // is always rebuilt. Otherwise point 2 reuses what point 1 built under the same counters,
  // section and verification key.
  if (u.reuse && s.prepare_key_valid && now == s.prepare_key && k > 0 && !data->querschnitt.tapered) return 0;
  s.prepare_key = now;
  // Cleared before the build and set again after it, so a failed build leaves nothing to reuse.
  s.prepare_key_valid = false;
  if (s.prepare_first) {
    Reset_VerificationOutline(&s.prepare_outline);
    Reset_VerificationReinforcement(&s.prepare_reinforcement);
    s.prepare_first = false;
  }
  const int kind = Nachweistyp_Art(code);
  if (Prepare_Nachweisquerschnitt_Direkt(data, x, section, &s.prepare_outline, &s.prepare_reinforcement, key, kind))
    return 1;
  const IterationSettings* it = Current_Iteration_Settings();
  // The design section is built for the normalised kind, as the point
  // driver builds it: a raw type code would class a circle as general.
  Build_DesignSection(&s.prepare_outline, &s.prepare_reinforcement, ec2 ? 4 : 1, kind, data->bemop,
                      it ? it->calc_mode : 0, it ? it->rho_max : 0.0, u.point_value_flag, &Design_Section());
  s.prepare_key_valid = true;
  return 0;
}

int Publish_Stb_Punkt(int k, int key, int code, SectionHeader* header, float* row, int row_length) {
  if (!header || !row || row_length <= 0 || Prepare_Stb_Punkt(k, key, code) != 0) return 0;
  if (Design_Section().marker != 6) return 0;
  Publish_DesignSection(header, row, row_length, Design_Section(), Stbnwpkt().umgebung.point_value_flag);
  return 1;
}

// Clears the run's flags, which lets the compression warning appear once more, and forces new
// set-ups. The old table entries stay readable until Build_Result_Point_Table replaces them.
void Begin_Stb_Lauf() {
  Stbnwpkt_State& s = Stbnwpkt();
  s.modul.unstable = s.modul.needs_more = s.modul.warned_compression = 0;
  s.points_built = false;
  s.key_valid = false;
  s.prepare_key_valid = false;
}

int Build_Result_Point_Table() {
  Stbnwpkt_State& s = Stbnwpkt();
  if (!s.points_built) {
    const int n = Get_Punktzahl();
    // Fields that collect minima start at 1e100 so that the first real value wins; those
    // collecting maxima start at 0.
    s.points.assign(static_cast<size_t>(n), Stb_Ergebnispunkt{0, 0, 0, 0, 1e100, 1e100, {}, nullptr, 0.0, 1e100});
    for (int k = 0; k < n; ++k) {
      double local = 0.0;
      Abschnitt* a = Stbnwpkt_Abschnitt(k, &local);
      Stb_Ergebnispunkt& p = s.points[static_cast<size_t>(k)];
      p.section = a;
      // local is the relative position in the section: a start of 2.0, a length of 4.0 and local
      // 0.5 give x = 4.0.
      if (a) p.x = a->start_x + local * a->length;
    }
    // Set even when there were no points. The function then returns 0 on further calls without
    // asking the host again until the table is invalidated.
    s.points_built = true;
  }
  return s.points.empty() ? 0 : 1;
}

int Result_Point_Table_Valid() { return Stbnwpkt().points_built ? 1 : 0; }
void Invalidate_Result_Point_Table() { Stbnwpkt().points_built = false; }
int Count_Result_Points() { return static_cast<int>(Stbnwpkt().points.size()); }

// The pointer is good until the table is rebuilt or the state reset; do not keep it across runs.
Stb_Ergebnispunkt* Get_Result_Point(int k) {
  Stbnwpkt_State& s = Stbnwpkt();
  if (k < 0 || k >= static_cast<int>(s.points.size())) return nullptr;
  return &s.points[static_cast<size_t>(k)];
}

// Codes listed here bypass the working copy and the design section: the driver hands them to the
// nonlinear solver with the library's own state numbering.
int Is_Stb_Nichtlinear(const Stb_Nachweis* nw) {
  return nw && Stbnwpkt_In(nw->code, {7, 8, 37, 38, 47, 48, 67, 68, 72, 82}) ? 1 : 0;
}

// Expects Design_Section() and the published row to be those of this point, and the point table to
// exist, because the reinforcement split below draws on it. The block copies plain values but
// points into the design section for solmek, so nothing may rebuild that section during the run.
int Dispatch_Stb_Bemessung(Stb_Nachweis* nw, int point, ResultStateList* list) {
  Stbnwpkt_State& s = Stbnwpkt();
  FILE* protocol = s.umgebung.protocol ? s.umgebung.protocol(point) : nullptr;
  const DesignSection& d = Design_Section();
  Stb_Pfahlblock block{};
  block.nad = d.nad;
  block.asb0 = d.asb0;
  block.fire_check = d.fire_check;
  std::copy(d.fire_int, d.fire_int + 21, block.fire_int);
  std::copy(d.fire_real, d.fire_real + 21, block.fire_real);
  block.layout_code = d.layout_code;
  block.min_tensile = d.min_tensile;
  block.line_layout = d.line_layout;
  // A general section: its SOLMEK section and groups for the biaxial driver.
  block.solmek = &Design_Section().solmek;
  block.openings = 0;  // the section builder keeps openings inside its one concrete area
  block.bar_groups = d.bar_entries;
  block.line_groups = d.line_entries;
  block.n_groups = d.entry_count;
  for (int i = 0; i < std::min(d.entry_count, 64); ++i) {
    block.group_kind[i] = d.entries[i].active;
    block.group_max[i] = d.entries[i].upper;
    block.group_factor[i] = d.entries[i].relative;
  }
  block.shear_b = d.equivalent[0];
  block.shear_h = d.equivalent[1];
  for (int i = 0; i < 4; ++i) block.shear_a[i] = d.edge2[i];
  Stb_Punkt p{&s.modul.header, s.modul.row, kStbnwpktZeile, &block, protocol, "  "};
  // The design section holds cm², the design wants m²: 2827.4 becomes 0.28274.
  p.ac = d.area * 1e-4;
  // The checks test what the point has: the bending design's result split
  // over the groups, at least the provided reinforcement.
  double vorhanden[6] = {};
  // Entries 0 to 3 are the groups, 4 the torsion longitudinal reinforcement, 5 the stirrups. The
  // array is local, so p.vorhanden is valid only during the call below.
  Split_Punkt_Bewehrung(point, vorhanden, 6);
  p.vorhanden = vorhanden;
  p.index = point;
  // The point's section and its position along the member in m, as the
  // fire design lists name them.
  double local = 0.0;
  if (const Abschnitt* a = Stbnwpkt_Abschnitt(point, &local)) {
    p.section = a->number;
    p.x = a->start_x + local * a->length;
  }
  if (s.umgebung.state_header && protocol)
    p.state_header = [](const Stb_Punkt* q, const ResultState* st) {
      // The working copy numbers the library's components 7.. one lower.
      const int component = st->code < 0 ? -1 : st->code >= 6 ? st->code + 1 : st->code;
      Stbnwpkt().umgebung.state_header(q->index, component, st->sub, st->origin);
    };
  return Run_Stb_Bemessung(nw, &p, list);
}

// The return value does not tell success from refusal: a finished design, a missing section and an
// aborted run all give 1, and the nonlinear kinds pass on their solver's result. What happened is
// read from the list, the section messages and the booked state.
int Calc_Stb_Nachweispunkt(Stb_Nachweis* nw, int point, ResultStateList* list) {
  Stbnwpkt_State& s = Stbnwpkt();
  const Stb_Punkt_Umgebung& u = s.umgebung;
  const int points = Get_Punktzahl();
  Stbnwpkt_Ende ende{point, points};
  if (!nw) return 1;
  char text[512];
  if (u.progress) u.progress(point, points);
  const int code = nw->code;
  const int kind = Nachweistyp_Art(code);
  const int number = std::max(nw->number, 0);
  if (s.first) {
    Reset_VerificationOutline(&s.outline);
    Reset_VerificationReinforcement(&s.reinforcement);
    s.first = false;
  }
  double x = 0.0;
  int section = 0;
  AbschnittData* data = Find_Nachweispunkt_Abschnitt(point, &section, &x);
  if (!data) return 1;  // no section point
  const Stbnwpkt_Key key{{u.counters[0], u.counters[1]}, section, number};
  // Points 0 and 1 are always set up afresh, as is each point of a tapered section. Later points
  // of the same section and verification keep outline, reinforcement, design section and can_run.
  const bool reused =
      u.reuse && s.key_valid && key == s.key && point > 1 && !data->querschnitt.tapered;
  if (!reused) {
    s.key = key;
    s.key_valid = true;
    if (Prepare_Nachweisquerschnitt(point, &s.outline, &s.reinforcement, number, kind)) {
      s.key_valid = false;  // nothing built to reuse
      return 1;
    }
    // Done only with a fresh set-up, so a reused reinforcement is not scaled a second time.
    Stbnwpkt_Anpassen(*data, code, s.reinforcement);
  }
  if (Stbnwpkt_In(code, {71, 72, 81, 82}) && Stbnwpkt_Density_Refused(*data, code, *nw, number, section)) return 1;
  const double length = Sum_Linienbewehrung_Laenge(&s.reinforcement);
  // Must stand before results are translated, as the side sums multiply by it. A line length of
  // 2.5 gives 0.4; without lines the factor is 0, which avoids the division and makes the line
  // share 0.
  s.modul.line_factor = length > 0.0 ? 1.0 / length : 0.0;
  Build_Result_Point_Table();
  Stb_Ergebnispunkt* rp = Get_Result_Point(point);
  Bewehrungszustand& z = data->zustand;
  if (Is_Stb_Nichtlinear(nw)) {
    // Writes into the caller's verification. The nonlinear codes above 48 keep their own setting.
    if (code <= 48) nw->settings[0] = 1;
    double bars = 0.0, lines = 0.0;
    Stbnwpkt_Vorhanden(s.reinforcement, &bars, &lines);
    if (list)
      for (int i = 0; i < list->count; ++i) {
        ResultState& st = list->states[i];
        if (!st.flags || !st.flags->active || !st.result || !Stbnwpkt_Passt(kind, st.code)) continue;
        // The provided areas go in before the solver runs, in cm². Value 9 is still the whole line
        // sum here and is brought to a value per metre by the booking afterwards.
        Stbnwpkt_Setzen(st.result, st.n_result, 8, bars);
        Stbnwpkt_Setzen(st.result, st.n_result, 9, lines);
        Stbnwpkt_Setzen(st.result, st.n_result, 7, bars + lines);
      }
    const int result = Calc_Stb_Nachweis_Nichtlinear(nw, point, list);
    if (list) Stbnwpkt_Nichtlinear_Buchen(*data, number, section, rp, *list);
    return result;
  }
  if (!list) return 1;
  // Design, crack, fatigue, stress and fire design on a working copy.
  Stbnwpkt_Kopie copy;
  Stbnwpkt_Kopieren(*list, copy);
  if (!reused) {
    int decoded = code, family60 = 0, ec2 = 0, spare = 0, family90 = 0;
    Decode_Nachweistyp(&decoded, &family60, &ec2, &spare, &family90);
    const int norm_mode = ec2 ? 4 : 1;
    const IterationSettings* it = Current_Iteration_Settings();
    s.can_run = Build_DesignSection(&s.outline, &s.reinforcement, norm_mode, kind, data->bemop,
                                    it ? it->calc_mode : 0, it ? it->rho_max : 0.0, u.point_value_flag,
                                    &Design_Section());
    Publish_DesignSection(&s.modul.header, s.modul.row, kStbnwpktZeile, Design_Section(), u.point_value_flag);
  }
  // When the section cannot be designed the working rows stay zero. They are copied back all the
  // same, and the flags keep the bits they came in with.
  if (s.can_run) {
    const int r = Dispatch_Stb_Bemessung(nw, point, &copy.list);
    // A negative result is the user's abort. It leaves before the copy back, so the caller's list
    // keeps its earlier values and nothing is booked.
    if (r == -1 || r < 0) {
      if (u.show) u.show("**** Abbruch der Berechnung durch den Anwender ****");
      if (u.fatal) u.fatal();
      return 1;
    }
  }
  // The result texts depend on this number: with 1 the longitudinal line shows point, line and
  // total reinforcement, with 4 just line and total.
  switch (s.outline.kind) {
    case kNwRechteck: s.modul.section_kind = 1; break;
    case kNwKreis:
    case kNwKreisring: s.modul.section_kind = 4; break;
    case kNwPolygon: s.modul.section_kind = 5; break;
    default: s.modul.section_kind = -1; break;
  }
  const Stbnwpkt_Copy back = Stbnwpkt_Copy_Of(code);
  for (size_t j = 0; j < copy.from.size(); ++j) {
    // from leads back to the library's entry, whose code and forces stay untouched. States left
    // out of the copy keep their old results.
    ResultState& st = list->states[copy.from[j]];
    if (st.flags) st.flags->bits = copy.flags[j].bits;
    if (st.result) back(copy.states[j].result, st.result, st.n_result);
  }
  const bool design = Stbnwpkt_In(code, {31, 39, 41, 49, 71, 81});
  const AbschnittQuerschnitt& q = data->querschnitt;
  for (int i = 0; i < list->count; ++i) {
    ResultState& st = list->states[i];
    if (!st.flags || !st.flags->active || !st.result || !Stbnwpkt_Passt(kind, st.code)) continue;
    const double* v = st.result;
    const int n = st.n_result;
    auto value = [&](int k) { return k < n ? v[k] : 0.0; };
    if (st.flags->bits == 0) {
      std::snprintf(text, sizeof text, "Nachweis %d: Abschnitt %d: Nachweis deaktiviert.", number, section);
      Stbnwpkt_Warnung(text);
      Add_Abschnitt_Meldung(data, "Nachweis am Abschnitt deaktiviert", 0);
    }
    if (design) {
      // Value 11 is the total of the design's third group block, in cm²; 25 becomes 0.0025 m². The
      // section maximum as1b_erf is what Stbnwpkt_Anpassen reads when a later check sets up its
      // reinforcement.
      const double as = value(11) * 0.0001;
      if (rp) rp->as1b = std::max(rp->as1b, as);
      z.as1b_erf = std::max(z.as1b_erf, as);
    } else {
      // The checks book what is missing instead, the total in value 4, as a maximum over states
      // for both the point and the section.
      const double das = value(4) * 0.0001;
      if (rp) rp->das1 = std::max(rp->das1, das);
      z.das1_erf = std::max(z.das1_erf, das);
    }
    if (Stbnwpkt_In(code, {32, 42, 71, 81}) && q.kind == kQuerschnittRechteck && q.layout == 1 &&
        q.strengthened_corners && q.group_count > 1)
      Stbnwpkt_Setzen(st.result, n, 1, 10000.0 * q.groups[1].second_area);
    s.modul.needs_more = 1;
    // While the host is itself designing the reinforcement a shortfall is an expected intermediate
    // result and gets no section message.
    if (!u.designs_reinforcement && Round_Value(value(4), 2) != 0.0)
      Add_Abschnitt_Meldung(data, "Bewehrung reicht nicht aus", 1);
    // The 0.1 lets small negative noise pass: -0.05 gives 0.05 and is accepted, while the marker
    // -1.0 gives -0.9 and is reported.
    if (Round_Value(value(0) + 0.1, 2) < 0.0) {
      Add_Abschnitt_Meldung(data, "Allgemeiner Fehler", 1);
      // The literal is split because a hex escape takes in all hex digits that follow, and the
      // letter b is one.
      std::snprintf(text, sizeof text, "Nachweis %d, Abschnitt %d: %s", number, section, "\xCE" "bAllgemeiner Fehler");
      Stbnwpkt_Warnung(text);
    }
  }
  return 1;
}

// ---- Copy callbacks ----

int Copy_Schnittgroessen(const double* source, double* target) {
  // Source component 6 is left out, so 13 source values become 12 and source[7] lands at
  // target[6], matching the shifted state codes. Null on either side copies nothing.
  if (!source || !target) return 1;
  for (int k = 0; k < 6; ++k) target[k] = source[k];
  for (int k = 7; k <= 12; ++k) target[k - 1] = source[k];
  return 1;
}

// The source row holds blocks of four group values at 0, 5 and 9 with single values at 4 and 13.
// Each block shrinks to a triple of total, point share and line share at 0, 4 and 7; the single
// values go to 3 and 10.
int Copy_Stb_Ergebnis(const double* src, double* t, int n) {
  if (!src || !t) return 1;
  Stbnwpkt_Seiten(src + 0, t, 0, n);
  Stbnwpkt_Seiten(src + 5, t, 4, n);
  Stbnwpkt_Seiten(src + 9, t, 7, n);
  Stbnwpkt_Setzen(t, n, 10, src[13]);
  Stbnwpkt_Setzen(t, n, 3, src[4]);
  return 1;
}

int Copy_Stb_Ergebnis_Bemessung(const double* src, double* t, int n) {
  if (!src || !t) return 1;
  Copy_Stb_Ergebnis(src, t, n);
  Stbnwpkt_Seiten(src + 21, t, 11, n);
  // Each pair is target index, then source index. The design shear in value 20, for instance,
  // comes from source 29. The sources avoid 21 to 24, the block summed just above.
  static const int kPairs[][2] = {{17, 16}, {18, 15}, {19, 17}, {20, 29}, {21, 19}, {22, 20},
                                  {23, 18}, {24, 31}, {25, 14}, {26, 30}, {27, 32}};
  for (const auto& p : kPairs) Stbnwpkt_Setzen(t, n, p[0], src[p[1]]);
  return 1;
}

int Copy_Stb_Ergebnis_Riss(const double* src, double* t, int n) {
  if (!src || !t) return 1;
  Copy_Stb_Ergebnis(src, t, n);
  // Two neighbouring blocks are treated differently: source 14 to 17 is summed into 11 to 13,
  // source 18 to 21 gives its minima in 14 to 16.
  Stbnwpkt_Seiten(src + 14, t, 11, n);
  Stbnwpkt_Seiten_Extrem(src + 18, t, 14, n, false);
  return 1;
}

// Only raises the two sides, so repeated calls accumulate. target[0] is the larger side, not their
// sum as in Stbnwpkt_Seiten. Groups 3, 5, 2, 4 with line_b on the last two turn a target of 0, 6,
// 1 into 6, 6, 4. Without groups target[0] is left alone and negative sides rise to 0.
void Merge_Gruppen_Maximum(const double* groups, double* target) {
  if (!groups || !target) return;
  const NwGruppentabelle& t = *Nw_Gruppentabelle();
  const int count = std::clamp(t.count, 0, kNwGruppentabelle);
  if (count == 0) {
    target[1] = std::max(target[1], 0.0);
    target[2] = std::max(target[2], 0.0);
    return;
  }
  double side[2] = {0.0, 0.0};
  for (int i = 0; i < count; ++i) {
    double& m = side[t.entries[i].line_b ? 1 : 0];
    m = std::max(m, groups[i]);
  }
  target[1] = std::max(target[1], side[0]);
  target[2] = std::max(target[2], side[1]);
  target[0] = std::max(target[1], target[2]);
}

int Copy_Stb_Ergebnis_Ermuedung(const double* src, double* t, int n) {
  if (!src || !t) return 1;
  Copy_Stb_Ergebnis(src, t, n);
  for (int at : {11, 19}) {
    // Starts from zeros for each block, so negative group values appear as 0 in the row.
    double triple[3] = {};
    Merge_Gruppen_Maximum(src + (at == 11 ? 14 : 24), triple);
    for (int j = 0; j < 3; ++j) Stbnwpkt_Setzen(t, n, at + j, triple[j]);
  }
  Stbnwpkt_Seiten_Extrem(src + 19, t, 15, n, false);
  Stbnwpkt_Setzen(t, n, 14, src[18]);
  Stbnwpkt_Setzen(t, n, 18, src[23]);
  // Source 28 to 32 go to 22 to 26; value 24, the fatigue stirrups in the point's result text, is
  // source 30.
  for (int k = 0; k < 5; ++k) Stbnwpkt_Setzen(t, n, 22 + k, src[28 + k]);
  return 1;
}

int Copy_Stb_Ergebnis_Spannung(const double* src, double* t, int n) {
  if (!src || !t) return 1;
  Copy_Stb_Ergebnis(src, t, n);
  // The same four source values are read twice, for the minima in 11 to 13 and the maxima in 15 to
  // 17. Value 14 between them is a single value, and 18 is cleared so that nothing old remains
  // there.
  Stbnwpkt_Seiten_Extrem(src + 14, t, 11, n, false);
  Stbnwpkt_Seiten_Extrem(src + 14, t, 15, n, true);
  Stbnwpkt_Setzen(t, n, 14, src[18]);
  Stbnwpkt_Setzen(t, n, 18, 0.0);
  return 1;
}
