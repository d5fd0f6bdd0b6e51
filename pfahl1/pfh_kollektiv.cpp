/*
 * Rewrites the factors f1 and f2 of generated load cases inside a load collective, so that
 * eccentricity, skin friction and imperfection follow from the other loads in it. Most operations
 * first sum the weighted loads of the collective, then walk its entries again and overwrite those
 * whose load case matches a generated one. The eccentricity may also solve the collective to find
 * its direction. State comes from the current pile, its parameters and the set of generated cases,
 * so these must be set up before a call.
 */
#include "pfahl1/pfh_kollektiv.h"

#include <cmath>

#include "bexacalc/clcbexa.h"
#include "bexalib/system0.h"
#include "itools/rounding.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_lastfaelle.h"
#include "pfahl1/pfh_lauf.h"
#include "pfahl1/pfh_lfstr.h"
#include "pfahl1/pfh_wsl.h"
#include "tarvextr/actions/loadnchw.h"

namespace {

// The load case of a load-case entry; null for other entries.
Lastfall* Case_Of(const Lastkollektiv_Entry* entry) {
  // The kind must be tested before the cast, because target is untyped and points to something
  // else for other kinds.
  return entry && entry->kind == kLastkollektiv_Lastfall ? static_cast<Lastfall*>(entry->target) : nullptr;
}

// Both factors are tested after rounding to three decimals, so 0.0004 counts as zero, and two
// negative factors fail although their product is positive.
bool Factors_Positive(const Lastkollektiv_Entry* e) {
  return Round_Value(e->f1, 3) > 0.0 && Round_Value(e->f2, 3) > 0.0;
}

double Sign(double v) { return v >= 0.0 ? 1.0 : -1.0; }

// Σ λ_1·λ_2·F_z over the entries the predicate accepts.
template <typename Accept>
double Axial_Sum(const Lastkollektiv* collective, Accept accept) {
  double N = 0.0;
  for (int i = 0; i < Count_Lastkollektiv_Entries(collective); ++i) {
    const Lastkollektiv_Entry* e = Get_Lastkollektiv_Entry(collective, i);
    const Lastfall* lf = Case_Of(e);
    if (!lf || !accept(e, lf)) continue;
    // A load case without pile loads adds nothing. Compression is positive, tension negative.
    if (const PfhLastfall* ext = Get_PfhLastfall(lf)) N += e->f1 * e->f2 * ext->force[2];
  }
  return N;
}

bool Counts_For_Eccentricity(const Lastkollektiv_Entry* e, const Lastfall* lf) {
  return Factors_Positive(e) && !Is_Imperfektion_Lastfall(lf);
}

// Direction from a solution: the head displacement across the axis.
void Direction_From_Solution(Lastkollektiv* collective, void* context, double* d_x, double* d_y) {
  // The solve sees the factors the collective holds on entry, since the caller writes the
  // eccentricity entries only afterwards.
  Pfh_Solve_Lastkollektiv(collective, nullptr);
  Pfh_Store_Lastkollektiv(collective, context);
  Pfh_Lk_Punkte p{};
  Pfh_Get_Lk_Punkte(collective, &p);
  double c_1 = -1e100, c_2 = -1e100;
  if (p.count > 0) {
    auto comp = [&](int k, int c) { return p.values[k * p.stride + c]; };
    c_1 = comp(0, kPfhKompVerschiebungX);
    c_2 = comp(0, kPfhKompVerschiebungY);
    // When the first point hardly moves, the point with the largest lateral displacement gives the
    // direction instead.
    if (Round_Value(std::hypot(c_1, c_2), 4) == 0.0) {
      double largest = -1.0;
      for (int k = 0; k < p.count; ++k) {
        const double r = std::hypot(comp(k, kPfhKompVerschiebungX), comp(k, kPfhKompVerschiebungY));
        if (r > largest) {
          largest = r;
          c_1 = comp(k, kPfhKompVerschiebungX);
          c_2 = comp(k, kPfhKompVerschiebungY);
        }
      }
    }
  }
  const double r1 = Round_Value(c_1, 3), r2 = Round_Value(c_2, 3);
  // Components below the third decimal count as zero, which avoids a direction made of numerical
  // noise; if both vanish, +x is taken. The x component changes sign and the y component does not:
  // a displacement of (3, 4) gives (-0.6, 0.8).
  if (r1 == 0.0 && r2 == 0.0) {
    *d_x = 1.0, *d_y = 0.0;
  } else if (r1 == 0.0) {
    *d_x = 0.0, *d_y = Sign(c_2);
  } else if (r2 == 0.0) {
    *d_x = c_1 >= 0.0 ? -1.0 : 1.0, *d_y = 0.0;
  } else {
    const double n = std::hypot(c_1, c_2);
    *d_x = -c_1 / n, *d_y = c_2 / n;
  }
}

}  // namespace

Pfh_Exzentrizitaet_Eintrag* Init_Exzentrizitaet_Eintrag(Pfh_Exzentrizitaet_Eintrag* entry) {
  if (entry) *entry = {-1, -1, 0.0, 0.0};
  return entry;
}

// Chooses a unit direction (d_x, d_y) for the eccentricity, either from the head loads or from a
// solution, and scales it with N·e. In the plane case H_y and M_x stay zero, so the loads alone
// can only give a direction along x.
void Set_Exzentrizitaet_Faktoren(Lastkollektiv* collective, void* context, double* e_x, double* e_y) {
  const PfahlDaten* pile = Current_Pfahl();
  const bool spatial = Current_PfhParam()->spatial != 0;
  const double e = Get_Pfahl_Exzentrizitaet(pile);
  double H_x = 0.0, H_y = 0.0, N = 0.0, M_x = 0.0, M_y = 0.0;
  for (int i = 0; i < Count_Lastkollektiv_Entries(collective); ++i) {
    const Lastkollektiv_Entry* entry = Get_Lastkollektiv_Entry(collective, i);
    const Lastfall* lf = Case_Of(entry);
    if (!lf || !Counts_For_Eccentricity(entry, lf)) continue;
    const PfhLastfall* ext = Get_PfhLastfall(lf);
    if (!ext) continue;
    const double w = entry->f1 * entry->f2;
    H_x += w * ext->force[0];
    N += w * ext->force[2];
    M_y += w * ext->moment[1];
    if (spatial) {
      H_y += w * ext->force[1];
      M_x += w * ext->moment[0];
    }
  }
  const double o = Round_Value(H_y + M_x, 4), l = Round_Value(M_y - H_x, 4);
  const double hx = Round_Value(H_x, 4), hy = Round_Value(H_y, 4);
  const double mx = Round_Value(M_x, 4), my = Round_Value(M_y, 4);

  // Moment and horizontal load count as opposed when M_x and H_y differ in sign, or when M_y and
  // H_x share one. Any opposed pair ends in kSolution, whichever branch it takes. H_x = 10 with
  // M_y = 5 is solved, while M_y = -5 without y loads gives l = -15 and directly d_x = -1.
  bool opposed = mx != 0.0 && hy != 0.0 && Sign(mx) != Sign(hy);
  enum { kRatio, kFinal, kSolution } step;
  if (my != 0.0 && hx != 0.0 && ((my < 0.0 && hx <= 0.0) || (my >= 0.0 && hx > 0.0))) {
    step = o == 0.0 ? kSolution : kRatio;
    opposed = true;
  } else {
    step = o == 0.0 ? kFinal : kRatio;
  }
  if (step == kRatio) {
    // Compares the horizontal load's share in both directions. H_y = 1, M_x = 1, H_x = 0, M_y = 2
    // give o = l = 2 and a difference of 0.5, above 0.05·2.83 = 0.14, so the collective is solved.
    const bool unclear = l != 0.0 && std::fabs(std::fabs(H_y / o) - std::fabs(H_x / l)) > 0.05 * std::hypot(l, o);
    step = unclear ? kSolution : kFinal;
  }
  if (step == kFinal) step = opposed ? kSolution : kFinal;

  double d_x = 1.0, d_y = 0.0;
  if (step == kSolution) {
    Direction_From_Solution(collective, context, &d_x, &d_y);
  } else {
    const double o5 = Round_Value(o, 5), l5 = Round_Value(l, 5);
    if (o5 == 0.0 && l5 == 0.0) {
      d_x = 1.0, d_y = 0.0;
    } else if (o5 == 0.0) {
      d_x = Sign(l), d_y = 0.0;
    } else if (l5 == 0.0) {
      d_x = 0.0, d_y = Sign(o);
    } else {
      const double n = std::hypot(l, o);
      d_x = l / n, d_y = o / n;
    }
  }

  // The sign of N enters both factors and cancels in their product. With N = -100, e = 0.05 and
  // d_x = 1, f1 = -1 and f2 = -5 give +5, and e_x becomes -0.05, so N·e_x is the same 5.
  const double s = N >= 0.0 ? 1.0 : -1.0;
  const Pfh_Generiert* gen = Get_Pfh_Generiert();
  bool has_x = false, has_y = false;
  for (int i = 0; i < Count_Lastkollektiv_Entries(collective); ++i) {
    Lastkollektiv_Entry* entry = Get_Lastkollektiv_Entry(collective, i);
    const Lastfall* lf = Case_Of(entry);
    if (!lf) continue;
    if (lf == gen->exzentr_x) {
      entry->f1 = s * d_x, entry->f2 = N * e, has_x = true;
    } else if (lf == gen->exzentr_y) {
      entry->f1 = s * d_y, entry->f2 = N * e, has_y = true;
    }
  }
  // Without a matching entry the reported eccentricity is zero, because no load was applied for
  // it. Either output pointer may be null.
  if (e_x) *e_x = has_x ? s * d_x * e : 0.0;
  if (e_y) *e_y = has_y ? s * d_y * e : 0.0;
}

// With mode 0 neither the factors nor e_x and e_y are written, so the outputs keep the caller's
// values.
void Set_Exzentrizitaet_Kollektiv(Lastkollektiv* collective, void* context, double* e_x, double* e_y) {
  if (Current_Pfahl()->eccentricity_mode != 0) Set_Exzentrizitaet_Faktoren(collective, context, e_x, e_y);
}

// Rounding to two decimals keeps a tiny negative sum such as -0.004 from counting as tension.
int Is_Zug_Lastkollektiv(const Lastkollektiv* collective) {
  return Round_Value(Axial_Sum(collective, Counts_For_Eccentricity), 2) < 0.0 ? 1 : 0;
}

void Adjust_Enk_Lastfall(Lastkollektiv* collective) {
  const Pfh_Generiert* gen = Get_Pfh_Generiert();
  // The null test keeps entries that are not load cases from matching a generated case that is
  // null.
  auto is_enk = [gen](const Lastfall* lf) { return lf && (lf == gen->enk1 || lf == gen->enk2); };
  const double N = Axial_Sum(collective, [&](const Lastkollektiv_Entry*, const Lastfall* lf) { return !is_enk(lf); });
  if (N >= 0.0) return;
  Lastkollektiv_Entry* last = nullptr;
  for (int i = 0; i < Count_Lastkollektiv_Entries(collective); ++i) {
    Lastkollektiv_Entry* entry = Get_Lastkollektiv_Entry(collective, i);
    if (is_enk(Case_Of(entry))) last = entry;
  }
  if (last) last->f1 = last->f2 = 0.0;
}

void Set_Mantelreibung_Faktor(Lastkollektiv* collective) {
  const Lastfall* qs = Get_Pfh_Generiert()->mantelreibung;
  // The skin friction case is left out of N, so its own earlier factor cannot feed back into the
  // new one.
  const double N = Axial_Sum(collective, [qs](const Lastkollektiv_Entry*, const Lastfall* lf) { return lf != qs; });
  const Abschnitt* section = Get_Pfahl_Abschnitt();
  const double L = section ? section->length : 0.0;
  for (int i = 0; i < Count_Lastkollektiv_Entries(collective); ++i) {
    Lastkollektiv_Entry* entry = Get_Lastkollektiv_Entry(collective, i);
    if (!qs || Case_Of(entry) != qs) continue;
    entry->f2 = 1.0;
    entry->f1 = 0.0;
    // The axial force is spread over the section length; a missing section gives L = 0 and leaves
    // the factor at zero instead of dividing by it.
    if (Current_Pfahl()->skin_reaction && L > 0.0) entry->f1 = Get_Mantelreibung_Axiallast(N) / L;
  }
}

// Splits the head deflection, scaled by s, over the two generated imperfection cases along (c_1,
// c_2). The direction (-3, 4) gives -0.6 and 0.8, whereas a direction along one axis uses the
// positive unit vector, as does a zero direction with +x.
void Set_Imperfektion_Faktoren(double c_1, double c_2, Lastkollektiv* collective, double s) {
  const double V = 100.0 * Current_Pfahl()->head_deflection * s;
  const double r1 = Round_Value(c_1, 8), r2 = Round_Value(c_2, 8);
  double d_x = 1.0, d_y = 0.0;
  if (r1 == 0.0 && r2 != 0.0) {
    d_x = 0.0, d_y = 1.0;
  } else if (r1 != 0.0 && r2 != 0.0) {
    const double n = std::hypot(c_1, c_2);
    d_x = c_1 / n, d_y = c_2 / n;
  }
  const Pfh_Generiert* gen = Get_Pfh_Generiert();
  for (int i = 0; i < Count_Lastkollektiv_Entries(collective); ++i) {
    Lastkollektiv_Entry* entry = Get_Lastkollektiv_Entry(collective, i);
    const Lastfall* lf = Case_Of(entry);
    if (!lf || !Is_Imperfektion_Lastfall(lf)) continue;
    if (lf == gen->imperfektion_x) {
      entry->f2 = 1.0, entry->f1 = d_x * V;
    } else if (lf == gen->imperfektion_y) {
      entry->f2 = 1.0, entry->f1 = d_y * V;
    } else {
      // Other imperfection cases are switched off, so that the deflection is not applied twice.
      entry->f1 = entry->f2 = 0.0;
    }
  }
}
