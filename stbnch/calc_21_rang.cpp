// The safety of the current section under one load combination and the
// design ranks of the reinforcement groups.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "stbnch/calc_21.h"

namespace {

// Solves the section's state under factored forces to judge its safety, and ranks reinforcement
// groups for design. When no gamma is given, the safety check repeats the solution until gamma
// agrees with the strain it produces. The ranking follows the sign of one moment or compares
// elastic stresses, and changes the caller's state and ranks in place. Status bits are only added
// here, so the result record has to be cleared before its first use.
constexpr double kRangNull = 1.2e-7;

// Mean elastic stress over the bars or line ends of a group.
double Rang_Spannung(const Querschnittsgruppe* g, double N, double My, double Mz, double A,
                     double Iy, double Iz, double zs, double ys) {
  // Positive My raises the stress towards larger z, positive Mz towards smaller y; a term whose
  // area or inertia is not positive drops out.
  auto sigma = [&](const Querschnittsknoten* k) {
    double s = A > 0 ? N / A : 0.0;
    if (Iy > 0) s += My * (k->z - zs) / Iy;
    if (Iz > 0) s -= Mz * (k->y - ys) / Iz;
    return s;
  };
  double summe_p = 0, summe_l = 0;
  int n_p = 0, n_l = 0;
  if (g && g->art == kPunktgruppe) {
    for (int i = 0; i < Count_Punktgruppe_Punkte(g); ++i) {
      const Punktgruppe_Eintrag* e = Get_Punktgruppe_Punkt(g, i);
      if (e && e->knoten) summe_p += sigma(e->knoten), ++n_p;
    }
  } else if (g && g->art == kLiniengruppe) {
    for (int i = 0; i < Count_Liniengruppe_Linien(g); ++i) {
      const Liniengruppe_Eintrag* e = Get_Liniengruppe_Linie(g, i);
      if (!e || !e->kante) continue;
      // Each line adds both ends, so a node shared by two lines counts twice in the mean.
      summe_l += sigma(e->kante->anf) + sigma(e->kante->end);
      n_l += 2;
    }
  }
  const double mp = n_p ? summe_p / n_p : 0.0, ml = n_l ? summe_l / n_l : 0.0;
  return n_p && n_l ? (mp + ml) / 2 : n_p ? mp : ml;
}

}  // namespace

void Calc21_Init_Ergebnis(Calc21_Ergebnis* e) {
  if (e) std::memset(e, 0, sizeof *e);
}

// Falls linearly from 2.1 at strain 0 to 1.75 at 3; a strain of 1.5 gives 1.925.
double Calc21_Gamma_Variabel(double es) {
  if (es < 0) return 2.1;
  if (es > 3) return 1.75;
  return 2.1 - 0.11666666666666665 * es;
}

int Calc21_Sicherheit_Lastfall(const Calc21_Lastfall* lf, double gamma, double faktor2,
                               Calc21_Ergebnis* e, Querschnitt_Zustand* z) {
  // A gamma up to 0.001 means variable: the search starts at 1.75.
  const bool fest = gamma > 0.001;
  double g = fest ? gamma : 1.75;
  if (fest) e->gamma = gamma;
  const double* w = lf->w;
  for (int runde = 0; runde < 10; ++runde) {
    double E[6] = {g * w[1] + faktor2 * w[5], g * w[2] + faktor2 * w[6], g * w[3] + faktor2 * w[7],
                   0, 0, 0};
    if (std::fabs(E[0]) < kRangNull && std::fabs(E[1]) < kRangNull && std::fabs(E[2]) < kRangNull) {
      *z = Querschnitt_Zustand{};
      return 0;
    }
    if (!Calc_Querschnitt_Zustand(3, E, z)) return 3;
    if (z->sicherheit <= kRangNull) {
      // Second try with the axial force alone reduced by 0.5 %; the moments stay as they are.
      E[0] *= 0.995;
      if (!Calc_Querschnitt_Zustand(3, E, z)) return 3;
      if (z->sicherheit <= 0.0) {
        e->status |= kC21Unbestimmbar;
        return 1;
      }
    }
    if (!fest) {
      const double neu = Calc21_Gamma_Variabel(z->extreme[3]);
      // From 1.75, a strain of 1.5 gives 1.925, a step of 0.175, so the state is solved again with
      // 1.925.
      if (std::fabs(neu - g) >= 0.009) {
        g = neu;
        continue;
      }
      e->gamma = neu;
    }
    if (z->sicherheit < 0.995) {
      e->status |= kC21Traglast;
      return 2;
    }
    return 0;
  }
  e->status |= kC21Iteration;
  return 1;
}

void Calc21_Bewehrungsrang(int form, int layout, Querschnittsgruppe* const* gruppen,
                           int erster_punkt, int erste_linie, double N, double My, double Mz,
                           int* zustand, int anzahl, int32_t* raenge, double A, double Iy,
                           double Iz, double zs, double ys, double* groesster) {
  (void)erste_linie;  // the line groups follow the bar groups in the table
  if (groesster) *groesster = 0;
  int s = *zustand;
  if (s < 0) return;
  if (form == kC21T || form == kC21I) {
    if (s > 1) s = *zustand = 0;
  } else if (form == kC21Rechteck) {
    if (s > 3) s = *zustand = 0;
  } else if (s > 3) {
    return;
  }
  auto setze = [&](int pos, int32_t rang) {  // pos 1 … 4
    // Groups whose rank is zero or negative on entry take no part and keep that value.
    if (pos <= anzahl && raenge[pos - 1] > 0) raenge[pos - 1] = rang;
  };
  if (s == 0) {
    for (int i = 0; i < anzahl; ++i)
      if (raenge[i] > 0) raenge[i] = 1;
    return;
  }
  if (s == 2) {
    const bool pos = Mz >= 0;
    setze(2, pos ? 1 : 2), setze(3, pos ? 1 : 2);
    setze(1, pos ? 2 : 1), setze(4, pos ? 2 : 1);
    return;
  }
  if (s == 1) {
    const bool pos = My >= 0;
    if ((form == kC21T || form == kC21I) && layout == 0) {
      setze(1, pos ? 1 : 2), setze(2, pos ? 2 : 1);
      setze(3, 3), setze(4, 3);
    } else {
      setze(1, pos ? 1 : 2), setze(2, pos ? 1 : 2);
      setze(3, pos ? 2 : 1), setze(4, pos ? 2 : 1);
    }
    return;
  }
  // By the elastic stresses: the most stretched group first.
  double sigma[kC21Gruppen] = {};
  double groesst = 0;
  const int n = std::min(anzahl, kC21Gruppen);
  for (int i = 0; i < n; ++i) {
    sigma[i] = Rang_Spannung(gruppen ? gruppen[erster_punkt + i] : nullptr, N, My, Mz, A, Iy, Iz,
                             zs, ys);
    // Seeded with the first group, so the result can be negative when every group is compressed.
    if (i == 0 || sigma[i] > groesst) groesst = sigma[i];
  }
  if (groesster) *groesster = groesst;
  double betrag = 0;
  for (int i = 0; i < n; ++i) betrag = std::max(betrag, std::fabs(sigma[i]));
  // With all stresses below 500 in magnitude the order means little: all groups rank equally and
  // the state falls back to 0.
  if (0.001 * betrag < 0.5) {
    for (int i = 0; i < n; ++i)
      if (raenge[i] > 0) raenge[i] = 1;
    *zustand = 0;
    return;
  }
  for (int i = 0; i < n; ++i) {
    if (raenge[i] <= 0) continue;
    int groesser = 0;
    // Equal stresses share a rank: 900, 700, 700, 600 give 1, 2, 2, 4. Groups not taking part
    // still count here, so ranks can have gaps.
    for (int j = 0; j < n; ++j)
      if (j != i && sigma[j] > sigma[i]) ++groesser;
    raenge[i] = 1 + groesser;
  }
}
