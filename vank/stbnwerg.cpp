/*
 * Turns the reinforcement values of a point's states into a summary row, a store of maxima and
 * printed result lines. A value of -1 means not determinable: Eval_Stb_Zustandsflags writes it
 * into a state's row, Merge_Stb_Zustand carries it into the summary, where a later positive value
 * does not remove it, and the print functions report it as text. Evaluation therefore has to
 * precede merging. Linear verifications raise the result point's store and nonlinear ones start
 * from it, so the linear ones have to be merged first. The design section and the module's point
 * state are shared globals.
 */
#include "vank/stbnwerg.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "itools/rounding.h"
#include "stbem/stbfr_15.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/querschnitt.h"
#include "vank/stbnwpkt.h"
#include "vank/vankbeam.h"

namespace {

bool Stbnwerg_In(int code, std::initializer_list<int> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// For these codes Merge_Stb_Zustand starts the summary from the result point's store instead of
// from the first row, and writes nothing back to the store.
bool Stbnwerg_Nichtlinear(int code) { return Stbnwerg_In(code, {7, 8, 37, 38, 47, 48, 67, 68, 72, 82}); }

// Value k of a row of n values; writes only values that exist.
struct Stbnwerg_Zeile {
  double* v;
  int n;
  double Get(int k) const { return k < n ? v[k] : 0.0; }
  void Set(int k, double x) {
    if (k < n) v[k] = x;
  }
  void Set(std::initializer_list<int> ks, double x) {
    for (int k : ks) Set(k, x);
  }
  void Range(int from, int to, double x) {
    for (int k = from; k <= to; ++k) Set(k, x);
  }
};

// x replaces R[r] when R[r] is not negative and smaller, or when x is
// negative: a value not determinable, once in, stays. True when replaced.
bool Stbnwerg_Merge(double* R, int r, double x) {
  // With 5 stored, 7 gives 7 and -1 gives -1; once -1 is stored, 7 leaves it. An equal value
  // replaces nothing, so the earlier row keeps its origin.
  if (!((R[r] >= 0.0 && R[r] < x) || x < 0.0)) return false;
  R[r] = x;
  return true;
}

// Areas of the design section are used only after this check; otherwise the callers work with
// zeros.
bool Stbnwerg_Gueltig(const DesignSection& d) { return d.marker == 6 && d.entry_count > 0; }

bool Stbnwerg_Rund(const DesignSection& d) { return d.section_class == kDesignKreis; }

// How many of the first four entries count: a circle one, a ring two.
int Stbnwerg_Eintraege(const DesignSection& d) {
  // Half of side2 from 0.001 up makes the circle a ring, whose second entry then counts. Other
  // sections stop at four entries, the size of the output arrays.
  if (Stbnwerg_Rund(d)) return d.side2 / 2.0 >= 0.001 ? 2 : 1;
  return std::min(d.entry_count, 4);
}

// Setting added keeps Eval_Stb_Zustandsflags from appending the general error, and its two flags,
// after a message of its own.
void Stbnwerg_Meldung(int point, const char* text, bool* added) {
  int section = 0;
  AbschnittData* data = Find_Nachweispunkt_Abschnitt(point, &section, nullptr);
  Add_Abschnitt_Meldung(data, text, 1);
  if (added) *added = true;
}

const char* const kStbnwergFehler = "Allgemeiner Fehler";

}  // namespace

int Get_Querschnitt_Bewehrungssumme(double out[4]) {
  std::fill(out, out + 4, 0.0);
  const DesignSection& d = Design_Section();
  if (!Stbnwerg_Gueltig(d)) return 0;
  const NwGruppentabelle& t = *Nw_Gruppentabelle();
  double point = 0.0, line = 0.0;
  for (int i = 0; i < Stbnwerg_Eintraege(d); ++i) {
    // Entries beyond the group table count as point reinforcement. The clamp keeps a wrong table
    // count from reading outside the table.
    const bool is_line = i < std::clamp(t.count, 0, kNwGruppentabelle) && t.entries[i].line_a;
    (is_line ? line : point) += d.entries[i].area;
  }
  out[0] = d.area * 1e-4;
  out[1] = point + line;
  out[2] = point;
  out[3] = line * Stb_Punkt_Modul_State().line_factor;
  return 1;
}

int Get_DesignSection_Werte(double* out, int k) {
  // At most seven values are written, and none for a negative k. With a null out the call only
  // tells whether the design section is valid.
  const int count = k > 7 ? 7 : std::max(k, 0);
  double v[7] = {};
  const DesignSection& d = Design_Section();
  const bool valid = Stbnwerg_Gueltig(d);
  if (valid) {
    v[0] = d.area * 1e-4;
    const int entries = Stbnwerg_Eintraege(d);
    for (int i = 0; i < 4; ++i) v[1 + i] = i < entries ? d.entries[i].area : 0.0;
    v[6] = d.asb0;
  }
  if (out) std::copy(v, v + count, out);
  return valid ? 1 : 0;
}

int Split_Punkt_Bewehrung(int point, double* out, int k) {
  double v[6] = {};
  const DesignSection& d = Design_Section();
  const Stb_Ergebnispunkt* rp = Get_Result_Point(point);
  if (Stbnwerg_Gueltig(d)) {
    // The stored total required reinforcement; without a result point it is 0, and the groups then
    // show just their areas in the section.
    const double required = rp ? rp->store[3] : 0.0;
    const NwGruppentabelle& t = *Nw_Gruppentabelle();
    double carry = 0.0;
    for (int i = 0; i < std::clamp(t.count, 0, kNwGruppentabelle); ++i) {
      const NwGruppenEintrag& e = t.entries[i];
      if (e.index < 0) {
        // A table entry with a negative index gets nothing itself; its share goes to the next
        // entry with a valid index. For 20 cm² and shares 0.25 (index -1) and 0.75, the first
        // value is 0 and the second 20 * (0.75 + 0.25) = 20.
        carry += e.share;
        continue;
      }
      v[i] = required * (e.share + carry);
      carry = 0.0;
    }
    // A group never shows less than the design section already holds, so the values can add up to
    // more than the required total.
    for (int i = 0; i < Stbnwerg_Eintraege(d); ++i) v[i] = std::max(v[i], d.entries[i].area);
    if (rp) v[4] = rp->store[8], v[5] = rp->store[7];
  }
  if (out) {
    // Only the first k values are written, so a caller with a short array has to pass its true
    // length.
    for (int i = 0; i < std::min(k, 4); ++i) out[i] = v[i];
    if (k >= 5) out[4] = v[4];
    if (k >= 6) out[5] = v[5];
  }
  return 1;
}

// v needs ten values: 0 to 2 are the required total, point and line reinforcement, 4 to 6 receive
// what is missing and 7 to 9 what the chosen groups provide. Index 3 stays untouched.
int Compare_Vorhandene_Bewehrung(const AbschnittData* data, double* v, double factor) {
  if (!data || !v) return 1;
  const AbschnittQuerschnitt& q = data->querschnitt;
  double Pp = 0.0, Pl = 0.0;
  for (int i = 0; i < std::clamp(q.group_count, 0, kMostGroups); ++i) (q.groups[i].kind ? Pl : Pp) += q.groups[i].area;
  // The group areas are converted from m² to cm², the unit of the required values.
  Pp *= 1e4, Pl *= 1e4;
  v[7] = Pp + Pl, v[8] = Pp, v[9] = factor * Pl;
  const double given[3] = {Pp + Pl, Pp, factor * Pl};
  for (int j = 0; j < 3; ++j) {
    const double need = v[j];
    // A requirement of 20.00 against 16.08 provided leaves 3.92 missing; a surplus gives 0. A
    // requirement that is not determinable gives -1 instead of passing as satisfied.
    double missing = std::max(need - given[j], 0.0);
    if (need < -0.1) missing = -1.0;
    else if (missing < 0.001) missing = 0.0;
    v[4 + j] = missing;
  }
  // The missing total is rounded first, so a negligible remainder does not raise the flag, while
  // -1 does. The flag is only set here, never cleared, and so holds for all points compared since
  // its last reset.
  if (Round_Value(v[4], 2) != 0.0) Stb_Punkt_Modul_State().needs_more = 1;
  return 1;
}

int Merge_Stb_Zustand(int merge, const Stb_Nachweis* nw, int point, const double* E, int n, double* R,
                      unsigned* origins) {
  // The indices whose value comes from this row take its origin.
  unsigned scratch = 0;
  unsigned& taken = origins ? *origins : scratch;
  // Cleared on each call: bit r tells that R[r] came from this row, so the caller has to note the
  // origin before merging the next one.
  taken = 0;
  if (!nw || !E || !R) return 1;
  const int code = nw->code;
  const auto e = [&](int k) { return k < n ? E[k] : 0.0; };
  Prepare_Stb_Punkt(point, nw->number, code);
  int status = 1;
  // Without a result point the summary is still formed, but nothing is read from or added to the
  // store.
  Stb_Ergebnispunkt* rp = Build_Result_Point_Table() ? Get_Result_Point(point) : nullptr;
  double provided[4];
  const bool have = Get_Querschnitt_Bewehrungssumme(provided) != 0;
  const bool nonlinear = Stbnwerg_Nichtlinear(code);
  const bool design = code == 31 || code == 41;
  bool merging = merge != 0;
  if (!merge) {
    for (int k = 0; k < 3; ++k) R[k] = have ? provided[1 + k] : 0.0;
    if (nonlinear) {
      if (rp) {
        R[3] = rp->store[0], R[4] = rp->store[1], R[5] = rp->store[2], R[6] = rp->store[6];
        R[7] = rp->store[7], R[8] = rp->store[8], R[9] = rp->store[9];
        // Status 3 reports that the store already holds stirrups from an earlier design.
        if (rp->store[7] != 0.0) status = 3;
      }
      // The first nonlinear row is merged into the stored values rather than copied over them. R10
      // is not set on this path, so it has to come in initialised.
      merging = true;
    } else {
      // The ratio (R6) keeps no origin.
      for (int k = 0; k < 4; ++k) R[3 + k] = e(k);
      taken |= 1u << 3 | 1u << 4 | 1u << 5;
      if (design) {
        for (int k = 0; k < 3; ++k) R[7 + k] = e(17 + k);
        R[10] = e(10);
        taken |= 1u << 7 | 1u << 8 | 1u << 9 | 1u << 10;
      } else if (code == 33 || code == 43) {
        R[7] = e(24);
        taken |= 1u << 7;
      } else if (Stbnwerg_In(code, {37, 38, 47, 48, 67, 68, 71, 72, 81, 82})) {
        R[10] = e(10);
        taken |= 1u << 10;
      }
    }
  }
  if (merging) {
    // A state II point starts from its store: only what a row replaces is
    // that row's. The design's last single value (R10 of 31, 41) keeps the
    // origin of the point's first row.
    const auto merge_with_origin = [&](int r, double x) {
      if (Stbnwerg_Merge(R, r, x)) taken |= 1u << r;
    };
    for (int k = 0; k < 3; ++k) merge_with_origin(3 + k, e(k));
    Stbnwerg_Merge(R, 6, e(3));
    if (design) {
      for (int k = 0; k < 3; ++k) merge_with_origin(7 + k, e(17 + k));
      Stbnwerg_Merge(R, 10, e(10));
    } else if (Stbnwerg_In(code, {37, 38, 47, 48, 67, 68, 71, 72, 81, 82})) {
      merge_with_origin(10, e(10));
    } else if (code == 33 || code == 43) {
      merge_with_origin(7, e(24));
    }
  }
  if (nonlinear || !rp) return status;
  // Laid out as the nonlinear start reads it: 0 to 2 required reinforcement, 3 to 5 at least the
  // provided one, 6 the ratio, 7 to 9 the shear reinforcement.
  double store[10] = {e(0), e(1), e(2), 0.0, 0.0, 0.0, e(3), 0.0, 0.0, 0.0};
  if (Stbnwerg_In(code, {31, 41, 71, 81})) {
    for (int k = 0; k < 3; ++k) store[3 + k] = have ? std::max(e(11 + k), provided[1 + k]) : e(11 + k);
  }
  if (design)
    for (int k = 0; k < 3; ++k) store[7 + k] = e(17 + k);
  // The store only grows, and -1 is cut to 0, so a state that could not be designed leaves no mark
  // in it. A stored 12 stays 12 after a row with 10 or -1.
  for (int k = 0; k < 10; ++k) rp->store[k] = std::max(rp->store[k], std::max(store[k], 0.0));
  return status;
}

// The low bits of F say which checks ran and what failed, the top byte H gives the cause. The
// function overwrites values of the row E with -1 or 0 and leaves messages at the point's section.
int Eval_Stb_Zustandsflags(const Stb_Nachweis* nw, int point, uint32_t F, double* E, int n) {
  if (!nw || !E) return 0;
  const int code = nw->code;
  const uint32_t H = F >> 24;
  const bool new_norm = code > 30;
  Stbnwerg_Zeile v{E, n};
  Stb_Punkt_Modul& m = Stb_Punkt_Modul_State();
  const Stb_Punkt_Umgebung& u = Stb_Punkt_Umgebung_State();
  int section = 0;
  AbschnittData* data = Find_Nachweispunkt_Abschnitt(point, &section, nullptr);
  // Fire: the reached resistance against the required one.
  if (Stbnwerg_In(code, {71, 72, 81, 82}) && nw->settings[0] > 1) {
    // The cast drops the decimal: 3.1 becomes class index 3, and -1.1 becomes -1, a missed class.
    const int reached = static_cast<int>(v.Get(code == 71 || code == 81 ? 26 : 21));
    if (reached < 0) {
      Add_Abschnitt_Meldung(data, "Erf. Feuerwiderstand nicht erreicht", 1);
      char text[128];
      std::snprintf(text, sizeof text, "Erf. Feuerwiderstandsklasse in Abschnitt %d nicht eingehalten!", section);
      if (Stbnw_Setup_State().message) Stbnw_Setup_State().message(0, 3, text);
    } else if (data && data->messages) {
      const int entry = Stbnw_Setup_State().entry;
      // The section keeps the lowest class reached by its points; the bounds check covers an entry
      // without a message slot.
      if (entry >= 0 && entry < data->message_count)
        data->messages[entry].limit = std::min(data->messages[entry].limit, reached);
    }
  }
  bool added = false, keep_small = false, case_b = false, case_e = false;
  // Marks the longitudinal reinforcement as not determinable, and for the codes with shear design
  // the shear values too when bit 0x2 is set.
  auto first_case = [&] {
    v.Set({0, 3, 1, 2, 4, 5, 6}, -1.0);
    if (Stbnwerg_In(code, {1, 31, 41, 51, 71, 81})) {
      v.Set({10, 11, 12, 13}, -1.0);
      if (F & 0x2) {
        v.Set(20, -1.0);
        if (new_norm)
          v.Set({17, 18, 19, 21, 22, 23, 24, 25, 26, 27}, -1.0);
        else
          v.Set({17, 18, 19, 21, 22, 23, 24, 25}, -1.0);
      }
    }
  };
  if (F & 0x80) {
    // This test comes first, so H = 8 alone ends here and the next branch needs a further cause
    // bit, as in H = 9.
    if ((H & 7) == 0) {
      first_case();
      keep_small = true;
    } else if (H & 8) {
      case_b = true;
      v.Range(0, 3, -1.0);
      if (F & 0x20) {
        if ((H & 1) || ((H & 2) && (H & 4))) v.Range(4, 6, -1.0);
        if (F & 0x200) v.Range(11, 13, 0.0), v.Range(15, 17, 0.0);
        if (F & 0x400) v.Set({14, 18}, 0.0);
      } else if (F & 0x4) {
        if ((H & 1) || (H & 4)) {
          v.Range(4, 6, -1.0);
          if (F & 0x200) v.Range(11, 13, -1.0);
          if (new_norm && (F & 0x400)) v.Range(14, 16, 0.0);
          Stbnwerg_Meldung(point, (H & 1) ? "Max.Bewehrungsgrad überschritten" : kStbnwergFehler, &added);
        }
      } else if ((F & 0x8) && ((H & 1) || (H & 2))) {
        v.Range(4, 6, -1.0);
        if (!new_norm) {
          v.Range(11, 13, -1.0);
          if (F & 0x400) {
            Stbnwerg_Meldung(point, "Beton versagt.", &added);
            if (F & 0x200) v.Set({18, 22}, 0.0);
          }
        } else if (!(F & 0x200)) {
          if (F & 0x400) Stbnwerg_Meldung(point, "Beton versagt.", &added);
        } else {
          v.Range(11, 13, -1.0);
          v.Range(15, 17, 0.0);
          v.Range(19, 21, 0.0);
          if ((F & 0x2) && (F & 0x8)) v.Range(23, 25, -1.0);
          if (F & 0x400) {
            Stbnwerg_Meldung(point, "Beton versagt.", &added);
            v.Set({18, 22}, 0.0);
          }
        }
      }
    } else if (H & 1) {
      v.Set({3, 0, 1, 2, 4, 5, 6}, -1.0);
      keep_small = true;
    } else if (H & 2) {
      first_case();
      Stbnwerg_Meldung(point, kStbnwergFehler, &added);
    } else if (H & 4) {
      case_e = true;
      v.Set({3, 17, 18, 19}, -1.0);
      if (!new_norm) v.Set({20, 21, 24, 25}, -1.0);
      Stbnwerg_Meldung(point, "Schubbemessung nicht möglich", &added);
    }
    // Applied after the cause branches, so it overrides their choice for the longitudinal values.
    // Such a state also skips the section's error flags at the end.
    if (F & 0x10) {
      v.Range(0, 6, -1.0);
      v.Set({18, 19, 20}, -1.0);
      keep_small = true;
    }
  }
  if (!keep_small)
    for (int k = 4; k <= 6; ++k)
      if (std::fabs(v.Get(k)) < 0.001) v.Set(k, 0.0);
  // Compression reinforcement: one warning per run.
  if ((F & 0x40) && (!(F & 0x80) || case_b || case_e) && !m.warned_compression) {
    const char* kind = Stbnwerg_In(code, {1, 31, 41, 51, 61})   ? "Biegebemessung"
                       : Stbnwerg_In(code, {9, 39, 49, 59, 69}) ? "Biegebemessung_(Th.2.Ord.)"
                                                                : "???";
    // Without the load case callback the warning shows number 0 and value 0.00.
    double value = 0.0;
    const int number = u.lastfall_result ? u.lastfall_result(point, &value) : 0;
    char text[128];
    std::snprintf(text, sizeof text, "%s %d %.2f", kind, number, value);
    if (Stbnw_Setup_State().message) Stbnw_Setup_State().message(new_norm ? 6122 : 6123, 1, text);
    // Set even if no message callback is installed, so the warning is not repeated for later
    // points.
    m.warned_compression = 1;
  }
  if ((F & 0x80) && !(F & 0x10) && data) {
    data->zustand.lin_error = 1;
    if (u.design_error) u.design_error(point);
    // Only an error that no branch has explained gets the general text and marks the section as
    // failed and in need of an increase; lin_error is set either way.
    if (!added) {
      data->zustand.q_versagen = 1;
      data->zustand.needs_increase = 1;
      Add_Abschnitt_Meldung(data, kStbnwergFehler, 1);
    }
  }
  return 0;
}

// Both blocks are n by n: row r is the complete state in which value r is extreme, so b[r * n + r]
// is the extreme itself.
int Finish_Stb_Extremwerte(const Stb_Nachweis* nw, int, uint32_t F, int n, double* minima, double* maxima,
                           double area) {
  if (!nw || !minima || !maxima || n <= 0) return 0;
  const int code = nw->code;
  double* blocks[2] = {minima, maxima};
  if (!(F & 0x80) && area > 0.0 && n > 3) {
    const bool with_ast = Stbnwerg_In(code, {1, 31, 41, 51}) && n > 18;
    for (double* b : blocks) {
      const double sum = b[0 * n + 0] + (with_ast ? b[18 * n + 18] : 0.0);
      // Recomputed from the extreme areas, as percent: 20 cm² in 0.25 m² gives 20 * 0.01 / 0.25 =
      // 0.8. On an error (0x80) it is left alone, since the areas may be -1.
      b[3 * n + 3] = sum * 0.01 / area;
    }
  }
  if ((F & 0x2) && code > 30 && n >= 28) {
    // The largest stirrups (torsion stirrups) show the force of largest
    // magnitude of the set, from the state in which it is extreme, with that
    // state's resistances, whichever state needs the stirrups: a state of the
    // minimum stirrups without force would show a shear the set does not
    // have. The smallest show the smallest force among the states with the
    // same stirrups.
    const auto spread_largest = [&](int target, int value, std::initializer_list<int> companions) {
      const double* high = maxima + value * n;
      const double* low = minima + value * n;
      // The sign survives: -120 in the minima against 80 in the maxima shows -120. Equal
      // magnitudes take the maximum.
      const double* best = std::fabs(low[value]) > std::fabs(high[value]) ? low : high;
      double* row = maxima + target * n;
      row[value] = best[value];
      for (int c : companions) row[c] = best[c];
    };
    const auto spread_smallest = [&](int target, int key, int value, std::initializer_list<int> companions) {
      double* b = minima;
      const double k = b[target * n + key];
      int best = -1;
      // The rows searched include the target itself, so a match normally exists; the last row, 27,
      // is why n has to be at least 28.
      for (int r = 11; r <= 27; ++r)
        if (std::fabs(b[r * n + key] - k) < 0.001 && (best < 0 || b[r * n + value] < b[best * n + value])) best = r;
      if (best < 0 || best == target) return;
      b[target * n + value] = b[best * n + value];
      for (int c : companions) b[target * n + c] = b[best * n + c];
    };
    spread_smallest(17, 17, 20, {21, 22});
    spread_smallest(19, 19, 24, {25});
    spread_largest(17, 20, {21, 22});
    spread_largest(19, 24, {25});
  }
  return 0;
}

namespace {

void Stbnwerg_Laengs(FILE* f, const char* p, double point, double line, double total) {
  // Section kind 4 prints no point reinforcement.
  if (Stb_Punkt_Modul_State().section_kind == 4)
    std::fprintf(f, "%sLängsbewehrung:   a╬\\sll╬r = %.2f cm╬/2╬r/m,  A╬\\sl╬r = %.2f cm╬/2╬r\n", p, line, total);
  else
    std::fprintf(f,
                 "%sLängsbewehrung:   A╬\\slp╬r = %.2f cm╬/2╬r,  a╬\\sll╬r = %.2f cm╬/2╬r/m,  A╬\\sl╬r = %.2f "
                 "cm╬/2╬r\n",
                 p, point, line, total);
}

void Stbnwerg_Schub(FILE* f, const char* p, int code, uint32_t bits, double asb, double asbt, double ast,
                    double asw) {
  if (Stbnwerg_In(code, {1, 31, 41, 51}) && (bits & 0x2)) {
    // One undeterminable value replaces the whole line. The limit -0.1 separates the marker -1
    // from small negative rounding noise.
    if (asb > -0.1 && asbt > -0.1 && ast > -0.1)
      std::fprintf(f,
                   "%sSchubbewehrung:   a╬\\sb╬r = %.2f cm╬/2╬r/m,  a╬\\sbT╬r = %.2f cm╬/2╬r/m,  A╬\\sT╬r = %.2f "
                   "cm╬/2╬r\n",
                   p, asb, asbt, ast);
    else
      std::fprintf(f, "%sSchubbewehrung nicht ermittelbar !\n", p);
  } else if ((code == 33 || code == 43) && (bits & 0x2) && (bits & 0x8)) {
    if (asw > -0.1)
      std::fprintf(f, "%sSchubbewehrung:   a╬\\sw╬r = %.2f cm╬/2╬r/m\n", p, asw);
    else
      std::fprintf(f, "%sSchubbewehrung nicht ermittelbar !\n", p);
  }
}

void Stbnwerg_Rest(FILE* f, const char* p, int code, double ratio, double utilisation) {
  if (ratio > -0.1) std::fprintf(f, "%sBewehrungsgrad:   %s╬\\s╬r = %.2f%%\n", p, "\xC6", ratio);
  // Narrower than the nonlinear codes: 67 and 68 print no utilisation, nor does a value up to 0.1.
  if (Stbnwerg_In(code, {7, 8, 37, 38, 47, 48, 72, 82}) && utilisation > 0.1)
    std::fprintf(f, "%sAusnutzungsgrad:  U = %.2f\n", p, utilisation);
}

}  // namespace

void Print_Stb_Punktergebnis(FILE* f, const char* prefix, const Stb_Nachweis* nw, uint32_t bits, int a,
                             const double* values) {
  if (!f || !nw || !values || a <= 0) return;
  const char* p = prefix ? prefix : "";
  // The stride a allows reading a column or a diagonal: with rows of 28 values, a = 29 puts value
  // 3 at 87 = 3 * 28 + 3, its own extreme.
  const auto v = [&](int k) { return values[static_cast<size_t>(k) * static_cast<size_t>(a)]; };
  if (v(0) <= -0.1) {
    std::fprintf(f, "%sBewehrung nicht ermittelbar%s", p,
                 ((bits >> 24) & 0x1) ? " (max. Bewehrungsgrad erreicht) !\n" : " !\n");
    return;
  }
  const int code = nw->code;
  Stbnwerg_Laengs(f, p, v(1), v(2), v(0));
  // The indices from 17 up are read only for codes that print them, so shorter rows of other codes
  // are not overrun.
  const bool long_row = code == 33 || code == 43 || Stbnwerg_In(code, {1, 31, 41, 51});
  Stbnwerg_Schub(f, p, code, bits, long_row ? v(17) : 0.0, long_row ? v(19) : 0.0, long_row ? v(18) : 0.0,
                 (code == 33 || code == 43) ? v(24) : 0.0);
  Stbnwerg_Rest(f, p, code, v(3), Stbnwerg_Nichtlinear(code) ? v(10) : 0.0);
}

// Takes the summary R of Merge_Stb_Zustand, where the required reinforcement starts at index 3 and
// the provided one fills 0 to 2. Indices up to 10 are read for every code.
void Print_Stb_Gesamtergebnis(FILE* f, const char* prefix, const Stb_Nachweis* nw, uint32_t bits,
                              const double* row) {
  if (!f || !nw || !row) return;
  const char* p = prefix ? prefix : "";
  if (row[3] <= -0.1) {
    if (Stb_Punkt_Modul_State().unstable)
      std::fprintf(f, "%sSystem instabil, Gesamtbewehrung nicht ermittelbar !\n", p);
    else
      std::fprintf(f, "%sGesamtbewehrung nicht ermittelbar !\n", p);
    return;
  }
  const int code = nw->code;
  Stbnwerg_Laengs(f, p, row[4], row[5], row[3]);
  // R7 is passed twice because its meaning depends on the code: for 33 and 43 it came from value
  // 24, for the design codes from value 17. R8 and R9 change places to match the parameter order.
  Stbnwerg_Schub(f, p, code, bits, row[7], row[9], row[8], row[7]);
  Stbnwerg_Rest(f, p, code, row[6], row[10]);
}

// An index outside 0 to 15 gives a null pointer, not an empty string, so the caller has to check
// before printing.
const char* Get_Stb_Komponentenname(int k) {
  static const char* const kNamen[16] = {"u╬\\x╬r", "u╬\\y╬r", "u╬\\z╬r", "┌╬\\x╬r", "┌╬\\y╬r", "┌╬\\z╬r",
                                         "Êx",       "N",        "Q╬\\┴╬r", "Q╬\\Ë╬r", "T",        "M╬\\┴╬r",
                                         "M╬\\Ë╬r", "M╬\\ð╬r", "T╬\\p╬r", "T╬\\s╬r"};
  return k >= 0 && k < 16 ? kNamen[k] : nullptr;
}
