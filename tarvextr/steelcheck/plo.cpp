/*
 * Builds the thin-walled section with wall lines weakened by their shear and solves it for the
 * largest factor on the normal forces. The shear result must come from the same model, because its
 * items are matched to section groups by line number. A build counter, shared with builders
 * elsewhere and cleared with the process state, records how often the section is made.
 */
#include "tarvextr/steelcheck/plo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/vukstate.h"
#include "tarvextr/thinwall/dwqb_solmek.h"
#include "tarvextr/section/xsolmek_integral.h"

namespace {

long g_plo_section_builds = 0;
const int kPloRegistered = Register_State_Reset([] { g_plo_section_builds = 0; });

}  // namespace

long Get_PLO_Section_Builds() { return g_plo_section_builds; }
void Count_PLO_Section_Build() { ++g_plo_section_builds; }

Querschnitt* Get_DWQB_PLO_TSG_Querschnitt(const double material[5], const TSG_Result* tsg, double lambda) {
  if (!material) return nullptr;
  Querschnitt* q = Build_DWQB_Solmek_Section(material);
  if (!q) return nullptr;
  const double E = material[1] * 10, fy = material[0] * 10;  // MN/m²
  const double eu = material[2] > 0 ? material[2] : 150.0;
  // The hardening modulus spreads the extra stress over the ultimate strain in ‰: ratio 0.1, fy
  // 235 and 150 ‰ give about 157 MN/m².
  const double Eh = material[3] * fy * 1000 / eu;
  for (int i = 0; tsg && i < tsg->count; ++i) {
    const TSG_Line& line = tsg->items[i];
    Querschnittsgruppe* g = Find_Solmek_Group(q, line.number);
    if (!g) {
      std::fprintf(stderr, "*** Get_DWQB_PLO_TSG_Querschnitt: Linie %d nicht gefunden !!!\n", line.number);
      continue;
    }
    // For lambda 1.3 and u 0.5, o is 0.65 and 235 MN/m² drops to about 179. The upper clamp keeps
    // about a thousandth of the yield stress, so the law does not collapse to zero.
    const double o = std::clamp(lambda * line.u, 0.0, 0.9999995);
    double werte[10];
    if (!Init_Stahl_Spannungsdehnungslinie(E, fy * std::sqrt(1 - o * o), eu, Eh, werte)) return q;
    if (!Set_Spannungsdehnungslinie_Werte(q, g->linie, werte)) return q;
  }
  Auswertungsart a{};
  Get_Querschnitt_Auswertungsart(q, &a);
  if (material[4] > 0)
    a.optionen |= 0x1;
  else
    a.optionen &= ~0x1;
  a.faktor = material[4];
  Set_Querschnitt_Auswertungsart(q, &a);
  return q;
}

int Calc_PLO_Normal_Load_Factor(const double forces[8], const double material[5], const Iterationsparameter* par,
                                double lambda, int warping, const TSG_Result* tsg, double limit,
                                Grenzlastergebnis* result, int mode, int* flags) {
  if (!forces || !result) return 0;
  Querschnitt* q = Get_DWQB_PLO_TSG_Querschnitt(material, tsg, lambda);
  ++g_plo_section_builds;
  if (flags) *flags = 0;
  if (!q) return 0;
  // The section is in metres: kNcm → kNm, kNcm² → kNm².
  const Schnittgroessen F{forces[0], forces[4] * 0.01, forces[5] * 0.01, warping ? forces[7] * 0.0001 : 0.0};
  // Without normal forces there is nothing to scale, so 1e6 stands for an unlimited factor and the
  // solver is not called.
  if (F.N * F.N + F.T * F.T + F.My * F.My + F.Mz * F.Mz < 1e-12) {
    *result = Grenzlastergebnis{};
    result->R = F;
    result->lambda = 1e6;
    result->utilisation = 1.0;
    if (flags) *flags = kPloNormalFactor | kPloNoNormalStress | kPloRan;
    return 1;
  }
  // The warping terms take part only in mode 4.
  const int options = Get_Querschnitt_Rechenoptionen();
  Set_Querschnitt_Rechenoptionen((mode & 4) ? (options | kDehnungsfeldAktiv) : (options & ~kDehnungsfeldAktiv));
  const int ok = Calc_Grenzlastfaktor(q, &F, 1.0, par, result, 0, limit);
  // Restored before the failure check, so a failed solve does not leave changed options behind.
  Set_Querschnitt_Rechenoptionen(options);
  if (!ok) return 0;
  if (flags) *flags = kPloNormalFactor | kPloRan;
  return 1;
}
