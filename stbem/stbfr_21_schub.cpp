// The biaxial driver's shear and torsion pass after a bending run.
#include "stbem/stbfr_21_internal.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "itools/olipict.h"
#include "material/stbmat.h"
#include "material/stbnamen.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "stbem/bemoli.h"
#include "stbem/stbbemess.h"
#include "stbnch/calc_21.h"

namespace stbfr21_internal {

namespace {

// Engine status bits of the shear pass: shear not designable or beyond its
// capacity, torsion not designable (either direction), interaction
// exceeded; any of them.
constexpr int32_t kStbfr21SchubFehler = 0x200;
constexpr int32_t kStbfr21TorsionFehler = 0x400;
constexpr int32_t kStbfr21Interaktion = 0x4000;
constexpr int32_t kStbfr21SchubFehlerAlle = kStbfr21SchubFehler | kStbfr21TorsionFehler | kStbfr21Interaktion;

// The largest of both directions, −1 when one was not determinable.
// The ratio with the torsion bars (−1 when they cannot be found) and the
// state's failure: the ratio above the maximum, or a shear or torsion error.
bool Stbfr21_Schub_Quote(const Stbfr21_Lauf& k, ResultState& st, double ast, bool error) {
  double* r = st.result;
  r[4] = ast < -0.1 ? -1.0 : r[4] + std::max(ast, 0.0) / k.A * 0.01;
  if (r[4] > k.rho_max - 0.001) {
    st.flags->bits |= kStbRhoMax;
    return true;
  }
  if (error) {
    st.flags->bits |= kStbSchubFehler;
    return true;
  }
  return false;
}

double Stbfr21_Beide(double a, double b) { return (a < -0.1 || b < -0.1) ? -1.0 : std::max(a, b); }

// The summary line of a designed state whose shear and torsion hold: the
// stirrups, the torsion reinforcement and the ratio that now includes it.
void Stbfr21_Schub_Summe(const Stbfr21_Lauf& k, const double* r, bool fehler) {
  if (!k.out || k.d->art != 0 || fehler) return;
  FILE* out = k.out;
  if (k.unbewehrt) {
    std::fprintf(out, "%s %s  Nachweis erfüllt !\n", k.ind, "ê");
    return;
  }
  std::fprintf(out, "%s %s  a╬\\sbQ╬r = %.2f cm╬/2╬r/m", k.ind, "ê", r[16]);
  std::fprintf(out, ",  a╬\\sbT╬r = %.2f cm╬/2╬r/m,  A╬\\sT╬r = %.2f cm╬/2╬r", r[17], r[15]);
  if (r[4] < -0.1)
    std::fputs("\n", out);
  else
    std::fprintf(out, ",  %s╬\\s╬r = %.2f%%\n", k.neu ? "╦" : "ã", r[4]);
}

// The old standard's shear and torsion results of one state: stresses per
// direction (first Vy, the engine's second; second Vz), the direction with
// the larger τ0 in the slots, and their lines.
bool Stbfr21_Schub_Alt(Stbfr21_Lauf& k, ResultState& st, const Calc21_Ergebnis& e, const double* F) {
  FILE* out = k.out;
  const char* ind = k.ind;
  double* r = st.result;
  const Calc21_Schub* dir[2] = {&e.schub[1], &e.schub[0]};
  const char* idx[2] = {"┴", "Ë"};
  double tau0[2], zweite[2], zone[2];
  for (int i = 0; i < 2; ++i) {
    tau0[i] = dir[i]->v_rd_ct, zweite[i] = dir[i]->tau, zone[i] = dir[i]->bereich;
    // The principal-stress zone has no shear zone and no second stress.
    if (e.status & 0x800) zone[i] = 0.0, zweite[i] = 0.0;
  }
  double asw = Stbfr21_Beide(dir[0]->asw, dir[1]->asw);
  double t0[2] = {tau0[0], tau0[1]};
  if (e.status & 0x200) t0[0] = t0[1] = asw = -1.0;
  const int g = t0[1] > t0[0] ? 1 : 0;
  r[20] = zweite[g], r[18] = zone[g], r[19] = t0[g];
  r[30] = 45.0;
  r[16] = asw;
  r[33] = k.asb0;
  r[34] = 0.0;
  if (asw > -0.1 && asw < k.asb0) r[16] = k.asb0;
  double asw_t = Stbfr21_Beide(dir[0]->asw_t, dir[1]->asw_t), ast = Stbfr21_Beide(dir[0]->asl_t, dir[1]->asl_t);
  if (e.status & 0x400) asw_t = ast = -1.0;
  const double tau_t = std::max(dir[0]->tau_t, dir[1]->tau_t);
  r[14] = tau_t;
  r[29] = std::max({0.0, dir[0]->ausnutzung, dir[1]->ausnutzung});
  r[17] = asw_t;
  r[15] = ast;
  const bool failed = Stbfr21_Schub_Quote(k, st, ast, (e.status & 0x4600) != 0);
  Stbfr21_Kopf(k, st);
  if (!out) return failed;
  const char* tau = "Í";
  const char* sig = "╠";
  if (k.member != 6) std::fprintf(out, "%sZweiachsige Schubbemessung:\n", ind);
  std::fprintf(out, "%sBemessungsschnittgrößen:  %c╬\\%s%s╬r = %.2f kN,  %c╬\\%s%s╬r = %.2f kN,  T╬\\%s╬r = %.2f kNm\n", ind,
               'Q', idx[0], "", F[1], 'Q', idx[1], "", F[2], "", F[3]);
  std::fprintf(out,
               "%s                          (N╬\\%s╬r = %.2f kN,  M╬\\%s%s╬r = %.2f kNm,  M╬\\%s%s╬r = %.2f kNm)\n",
               ind, "", F[0], idx[0], "", F[4], idx[1], "", F[5]);
  const double gamma = e.gamma > 0.001 ? e.gamma : 1.75;
  const char* grenze = "";
  char grenze_text[32];
  std::snprintf(grenze_text, sizeof grenze_text, k.s[1] ? "0.25%s╬\\WN╬r" : "2%s╬\\03╬r", k.s[1] ? "╗" : tau);
  grenze = grenze_text;
  // Each exceeded limit has its line; the results only without any.
  if (e.status & 0x200) {
    std::fprintf(out, "%sQuerkraftbemessung:  Grenzspannungen überschritten ", ind);
    if (e.status & 0x800) {
      std::fprintf(out, "(%s╬/II╬r╬\\2%s╬r = %.3f MN/m╬/2╬r, %s╬/II╬r╬\\2%s╬r = %.3f MN/m╬/2╬r) !\n", sig, idx[0],
                   dir[0]->sigma_ii, sig, idx[1], dir[1]->sigma_ii);
      std::fprintf(out, "%sQuerschnitt überdrückt !\n", ind);
    } else {
      std::fprintf(out, "(%s╬\\0%s╬r = %.3f MN/m╬/2╬r, %s╬\\0%s╬r = %.3f MN/m╬/2╬r) !\n", tau, idx[0], tau0[0], tau,
                   idx[1], tau0[1]);
      if (e.status & 0x1000) std::fprintf(out, "%sQuerschnitt überzogen !\n", ind);
    }
  }
  if (e.status & 0x400)
    std::fprintf(out, "%sTorsionsbemessung:  Grenzspannungen überschritten (%s╬\\T╬r = %.3f MN/m╬/2╬r) !\n", ind, tau,
                 tau_t);
  if (e.status & 0x4000)
    std::fprintf(out, "%sQuerkraft- und Torsionsbemessung:  Grenzspannungen überschritten (U╬\\V+T╬r = %.3lf) !\n", ind,
                 std::max(dir[0]->ausnutzung, dir[1]->ausnutzung));
  if (!(e.status & 0x4600)) {
    const char* lead[2] = {"%sQuerkraftbemessung in %s-Richtung%s:  ", "%s                      %s-Richtung%s:  "};
    if (tau0[0] > 0.0 || tau0[1] > 0.0 || zweite[0] > 0.0 || zweite[1] > 0.0) {
      if (e.status & 0x800) {
        for (int i = 0; i < 2; ++i) {
          std::fprintf(out, lead[i], ind, idx[i], "");
          std::fprintf(out, "%s╬/I╬r╬\\1╬r = %.3f MN/m╬/2╬r,  (%s╬/II╬r╬\\2╬r = %.3f MN/m╬/2╬r < %s)\n", sig,
                       dir[i]->tau, sig, dir[i]->sigma_ii, grenze);
        }
        std::fprintf(out, "%s %s  %s = %s╬/I╬r╬\\1╬r = %.3f MN/m╬/2╬r,  a╬\\sbQ╬r = %.2f cm╬/2╬r/m", ind, "ê", tau, sig,
                     dir[g]->tau, r[16]);
        std::fprintf(out, ",  %s╬\\s╬r = %.2f\n", "└", gamma);
        std::fprintf(out, "%sQuerschnitt überdrückt !\n", ind);
      } else {
        for (int i = 0; i < 2; ++i) {
          std::fprintf(out, lead[i], ind, idx[i], "");
          std::fprintf(out, "%s╬\\0╬r = %.3f MN/m╬/2╬r,  SB = %d,  %s = %.3f MN/m╬/2╬r\n", tau, tau0[i],
                       static_cast<int>(zone[i]), tau, zweite[i]);
        }
        std::fprintf(out, "%s %s  %s╬\\0╬r = %.3f MN/m╬/2╬r,  SB = %d,  %s = %.3f MN/m╬/2╬r,  a╬\\sbQ╬r = %.2f cm╬/2╬r/m",
                     ind, "ê", tau, tau0[g], static_cast<int>(zone[g]), tau, zweite[g], r[16]);
        std::fprintf(out, ",  %s╬\\s╬r = %.2f\n", "└", gamma);
        if (e.status & 0x1000) std::fprintf(out, "%sQuerschnitt überzogen !\n", ind);
      }
      for (int i = 0; k.last >= 0 && 2 * k.last + 1 < static_cast<int>(k.angehoben.size()) && i < 2; ++i) {
        const double m = k.angehoben[2 * k.last + i];
        if (m != 0.0)
          std::fprintf(out, "%sMomentennulldurchgang - Fehlstelle in %s-Richtung: das Biegemoment wurde vergrößert auf "
                       "%.2lf kNm !\n", ind, idx[i], m);
      }
    } else if (e.status & 0x800) {
      for (int i = 0; i < 2; ++i) {
        std::fprintf(out, lead[i], ind, idx[i], "");
        std::fprintf(out, "%s╬/II╬r╬\\2╬r = %.3f MN/m╬/2╬r < %s\n", sig, dir[i]->sigma_ii, grenze);
      }
      std::fprintf(out, "%sQuerschnitt überdrückt !\n", ind);
    }
    if (tau_t > 0.0) {
      std::fprintf(out, "%sTorsionsbemessung%s:  %s╬\\T╬r = %.3f MN/m╬/2╬r,  a╬\\sbT╬r = %.2f cm╬/2╬r/m,  A╬\\sT╬r = %.2f cm╬/2╬r\n",
                   ind, "", tau, tau_t, asw_t, ast);
      // The limit of τ0 in the interaction: τ02 below 30 cm depth, else τ03.
      const double tiefe[2] = {k.d->form == kC21Polygon ? k.d->schub_b : k.d->bw,
                               k.d->form == kC21Polygon ? k.d->schub_h : k.d->h};
      const char* lead_u[2] = {"%sBemessung für Querkraft und Torsion in %s-Richtung:  ",
                               "%s                                       %s-Richtung:  "};
      for (int i = 0; i < 2; ++i) {
        const double u = std::max(0.0, dir[i]->ausnutzung);
        std::fprintf(out, lead_u[i], ind, idx[i]);
        std::fprintf(out, "%s╬\\T╬r/%s╬\\02╬r+%s╬\\0╬r/%s╬\\0%s╬r = %.2f %s 1.3\n", tau, tau, tau, tau,
                     tiefe[i] < 30.0 ? "2" : "3", u, Oli_Compare_Text(static_cast<float>(u), 1.3f));
      }
    }
  }
  Stbfr21_Schub_Summe(k, r, e.status & 0x4600);
  return failed;
}

// The shear results of one state (entry e); its lines. The first
// direction is Vy (the engine's second), the second Vz.
bool Stbfr21_Schub_Zustand(Stbfr21_Lauf& k, ResultState& st, const Calc21_Ergebnis& e, double* groesste,
                           double* winkel, bool erster) {
  double* r = st.result;
  st.flags->bits |= kStbSchub;
  double F[6];
  Stbfr21_Kraefte(k, st, F);
  if (!k.neu) return Stbfr21_Schub_Alt(k, st, e, F);
  const Calc21_Schub& sy = e.schub[1];
  const Calc21_Schub& sz = e.schub[0];
  double asw = Stbfr21_Beide(sy.asw, sz.asw);
  if (e.status & kStbfr21SchubFehler) asw = -1.0;
  const double vy = std::fabs(F[1]), vz = std::fabs(F[2]);
  const double qy = sy.v_rd_max > 0.001 ? vy / sy.v_rd_max : 0.0;
  const double qz = sz.v_rd_max > 0.001 ? vz / sz.v_rd_max : 0.0;
  if (std::fabs(qy - qz) <= 0.001) {
    r[19] = std::max(sy.v_rd_ct, sz.v_rd_ct);
    r[29] = std::max(vy, vz);
    r[18] = std::max(sy.bereich, sz.bereich);
    r[30] = std::min(sy.theta, sz.theta);
    r[20] = std::max(sy.v_rd_max, sz.v_rd_max);
  } else {
    const Calc21_Schub& s = qy > qz ? sy : sz;
    r[19] = s.v_rd_ct;
    r[29] = qy > qz ? vy : vz;
    r[18] = s.bereich;
    r[30] = s.theta;
    r[20] = s.v_rd_max;
  }
  r[16] = asw;
  r[33] = k.asb0;
  r[34] = 0.0;
  if (asw > -0.1) {
    r[16] = std::max(asw, k.asb0);
    r[34] = std::max(r[16] - k.asb0, 0.0);
  }
  if (erster || r[16] > *groesste) *groesste = r[16], *winkel = r[30];
  // Torsion.
  double asw_t = Stbfr21_Beide(sy.asw_t, sz.asw_t), ast = Stbfr21_Beide(sy.asl_t, sz.asl_t);
  if (e.status & kStbfr21TorsionFehler) asw_t = ast = -1.0;
  r[31] = std::fabs(F[3]) < 0.002 ? 0.0 : std::fabs(F[3]);
  r[14] = sy.t_rd_max > 0.0 ? sy.t_rd_max : std::max(sz.t_rd_max, 0.0);
  r[32] = std::max({0.0, sy.ausnutzung, sz.ausnutzung});
  r[17] = asw_t;
  r[15] = ast;
  const bool failed = Stbfr21_Schub_Quote(k, st, ast, (e.status & kStbfr21SchubFehlerAlle) != 0);
  Stbfr21_Kopf(k, st);
  if (k.out) Stbfr21_Schub_Texte(k, e, F, r);
  return failed;
}

}  // namespace

// The lines of a state under the new norms. The engine designs each
// direction on its own, so the lines are always those of the two
// directions; its bit 0x4000000 only tells that the shear was designed.
void Stbfr21_Schub_Texte(const Stbfr21_Lauf& k, const Calc21_Ergebnis& e, const double* F, const double* r) {
  FILE* out = k.out;
  const char* ind = k.ind;
  const Calc21_Schub* dir[2] = {&e.schub[1], &e.schub[0]};
  const char* idx[2] = {"┴", "Ë"};
  const bool pruefung = k.d->art == 1;
  const char* sfx = "Ed";
  if (k.member != 6) std::fprintf(out, "%sZweiachsige Schubbemessung:\n", ind);
  std::fprintf(out, "%sBemessungsschnittgrößen:  %c╬\\%s%s╬r = %.2f kN,  %c╬\\%s%s╬r = %.2f kN,  T╬\\%s╬r = %.2f kNm\n", ind,
               'V', idx[0], sfx, F[1], 'V', idx[1], sfx, F[2], sfx, F[3]);
  std::fprintf(out,
               "%s                          (N╬\\%s╬r = %.2f kN,  M╬\\%s%s╬r = %.2f kNm,  M╬\\%s%s╬r = %.2f kNm)\n",
               ind, sfx, F[0], idx[0], sfx, F[4], idx[1], sfx, F[5]);
  if (e.status & kStbfr21SchubFehler) {
    auto kleinster = [](double a, double b) {
      a = a > 0.0 ? a : 10000.0, b = b > 0.0 ? b : 10000.0;
      return std::min(a, b);
    };
    if (k.unbewehrt)
      std::fprintf(out, "%sQuerkraftbemessung:  maximale Tragfähigkeit überschritten (V╬\\Rdct╬r = %.2f kN) !\n", ind,
                   kleinster(dir[0]->v_rd_ct, dir[1]->v_rd_ct));
    else
      std::fprintf(out, "%sQuerkraftbemessung:  maximale Tragfähigkeit überschritten (V╬\\Rdmax╬r = %.2f kN) !\n", ind,
                   kleinster(dir[0]->v_rd_max, dir[1]->v_rd_max));
  } else if (dir[0]->v_ed_tv > 0.0 || dir[1]->v_ed_tv > 0.0) {
    if (pruefung) {
      const char* lead[2] = {"%sQuerkraftnachweis in %s-Richtung:  ", "%s                     %s-Richtung:  "};
      for (int i = 0; i < 2; ++i) {
        std::fprintf(out, lead[i], ind, idx[i]);
        std::fprintf(out, "V╬\\Rdct╬r = %.2f kN,  z = %.1f cm,  x = %.1f cm\n", dir[i]->v_rd_ct, dir[i]->z, dir[i]->x);
      }
    } else {
      const char* lead[2] = {"%sQuerkraftbemessung in %s-Richtung:  ", "%s                      %s-Richtung:  "};
      for (int i = 0; i < 2; ++i) {
        std::fprintf(out, lead[i], ind, idx[i]);
        std::fprintf(out, "V╬\\Rdct╬r = %.2f kN,  %s = %.1f°,  V╬\\Rdmax╬r = %.2f kN\n", dir[i]->v_rd_ct, "╩",
                     dir[i]->theta, dir[i]->v_rd_max);
      }
      if (!k.unbewehrt) {
        std::fprintf(out, "%s %s  a╬\\sbQ╬r = %.2f cm╬/2╬r/m", ind, "ê", r[16]);
        // The remarks: in tension, minimum stirrups, v_min; 0x20000 opens the
        // bracket too.
        if (e.status & 0x21800) {
          std::fputs("(", out);
          if (e.status & 0x1000) std::fputs(" Querschnitt überzogen", out);
          if (e.status & 0x800) std::fputs(" Mindestbew.", out);
          if (e.status & 0x40000000) std::fputs(" min V╬\\Rdct╬r", out);
          std::fputs(" )", out);
        }
        std::fputs("\n", out);
      }
    }
    if ((pruefung || k.unbewehrt) && (e.status & 0x8000000))
      std::fprintf(out, "%s%s unbewehrt (Querschn.reduz.) )\n", ind, pruefung ? " (" : "(");
  }
  if (e.status & kStbfr21TorsionFehler) {
    if (e.status & 0x10000000)
      std::fprintf(out, "%sTorsionsbemessung:  Bewehrung erforderlich !\n", ind);
    else
      std::fprintf(out, "%sTorsionsbemessung:  maximale Tragfähigkeit überschritten (T╬\\Rdmax╬r = %.2f kN) !\n", ind,
                   r[14]);
  } else if (r[14] > 0.0) {
    // A direction without shear from shear and torsion shows no T_Rd,max.
    const char* lead[2] = {"%sTorsionsbemessung in %s-Richtung:  ", "%s                     %s-Richtung:  "};
    for (int i = 0; i < 2; ++i) {
      std::fprintf(out, lead[i], ind, idx[i]);
      std::fprintf(out, "V╬\\EdT+V╬r = %.2f kN,  %s = %.1f°,  T╬\\Rdmax╬r = %.2f kN\n", dir[i]->v_ed_tv, "╩",
                   dir[i]->theta, dir[i]->v_ed_tv > 0.0 ? dir[i]->t_rd_max : 0.0);
    }
    std::fprintf(out, "%s %s  a╬\\sbT╬r = %.2f cm╬/2╬r/m,  A╬\\sT╬r = %.2f cm╬/2╬r\n", ind, "ê", r[17], r[15]);
    if (e.status & kStbfr21Interaktion) {
      std::fprintf(out, "%sBemessung für Querkraft und Torsion:  maximale Tragfähigkeit überschritten (U╬\\V+T╬r = %.3f) !\n",
                   ind, std::max(dir[0]->ausnutzung, dir[1]->ausnutzung));
    } else {
      // EN 1992 and ÖNORM add the two utilisations, DIN 1045-1 and DIN-Fb 102 their squares.
      const char* x = (k.ec2 || k.f90 || k.d->mat.oenorm) ? "" : "2";
      const char* lead_u[2] = {"%sBemessung für Querkraft und Torsion in %s-Richtung:  ",
                               "%s                                       %s-Richtung:  "};
      for (int i = 0; i < 2; ++i) {
        std::fprintf(out, lead_u[i], ind, idx[i]);
        std::fprintf(out, "(T╬\\Ed╬r/T╬\\Rdmax╬r)╬/%s╬r+(V╬\\Ed╬r/V╬\\Rdmax╬r)╬/%s╬r = %.2f\n", x, x,
                     std::max(0.0, dir[i]->ausnutzung));
      }
    }
  }
  Stbfr21_Schub_Summe(k, r, e.status & kStbfr21SchubFehlerAlle);
}

// The shear and torsion pass after a bending run. Returns whether a state failed.
bool Stbfr21_Schubpass(Stbfr21_Lauf& k) {
  Calc21_Daten& d = *k.d;
  FILE* out = k.out;
  const char* ind = k.ind;
  if (out) {
    std::fputs("\n", out);
    Print_Protokoll_Titel(out, k.verbund ? "Schub- und Verbundbemessung:" : "Schubbemessung:");
  }
  if (k.biegung_fehler) {
    if (out) std::fprintf(out, "%s  Fehler bei der Biegebemessung ... keine Schubbemessung\n\n", ind);
    for (int i : k.index) k.list->states[i].flags->bits |= kStbSchub;
    return false;
  }
  if (out && k.neu) {
    std::fprintf(out, "%sEingangsbewehrung in cm╬/2╬r:  ", ind);
    for (int g = 0; g < k.n_gruppen; ++g)
      std::fprintf(out, "%sA╬\\s0%d╬r = %.2f", g ? ",  " : "", g + 1, d.gruppen[g].as_min);
    std::fputs("\n", out);
  }
  d.n_lastfaelle = k.n_lasten;
  d.schub = k.schub;
  // Old standard: a section without a neutral axis in it (all in tension or
  // all in compression) has its moments raised to the shear force times an
  // eccentricity of 0.005 · min(b, h), so the shear rule sees a lever arm.
  std::vector<double> vorher;
  k.angehoben.assign(2 * static_cast<size_t>(k.n_lasten), 0.0);
  if (!k.neu) {
    const double b = d.form == kC21Polygon ? d.schub_b : d.bw, h = d.form == kC21Polygon ? d.schub_h : d.h;
    const double ex = 0.005 * std::min(b, h) * 0.01;  // m
    for (int j = 0; j < k.n_lasten; ++j) {
      const Calc21_Ergebnis& e = d.ergebnisse[j];
      Calc21_Lastfall& l = d.lastfaelle[j];
      vorher.push_back(l.w[2]), vorher.push_back(l.w[3]);
      if (!(e.eps_beton_min > 0.001 || e.eps_stahl_max < -0.001)) continue;
      // My with Vz (the engine's first direction), Mz with Vy.
      const double my = ex * std::fabs(l.w[9]), mz = ex * std::fabs(l.w[10]);
      if (my > std::fabs(l.w[2]) + 0.001) l.w[2] = l.w[2] < 0.0 ? -my : my, k.angehoben[2 * j] = l.w[2];
      if (mz > std::fabs(l.w[3]) + 0.001) l.w[3] = l.w[3] < 0.0 ? -mz : mz, k.angehoben[2 * j + 1] = l.w[3];
    }
  }
  Calc21_Nachweis(&d, nullptr, nullptr);
  for (size_t j = 0; 2 * j + 1 < vorher.size(); ++j)
    d.lastfaelle[j].w[2] = vorher[2 * j], d.lastfaelle[j].w[3] = vorher[2 * j + 1];
  bool failed = false;
  auto loop = [&](double* groesste, double* winkel) {
    bool erster = true;
    for (size_t j = 0; j < k.index.size(); ++j) {
      ResultState& st = k.list->states[k.index[j]];
      if ((st.flags->bits & 0x3u) == 0x3u) continue;
      k.last = static_cast<int>(j);
      failed = Stbfr21_Schub_Zustand(k, st, d.ergebnisse[j], groesste, winkel, erster) || failed;
      erster = false;
    }
    return !erster;
  };
  double groesste = 0.0, winkel = -1.0;
  if (!loop(&groesste, &winkel)) {
    if (out && k.member != 6) std::fprintf(out, "%skeine weiteren Ergebnisse\n", ind);
    return failed;
  }
  // Control run with the strut angle of the largest stirrups: a state that
  // then needs more is booked again (its 0x2 cleared first). The angle stays
  // for the following design situations.
  if (winkel > 0.001) {
    d.schub_theta = winkel;
    d.n_lastfaelle = k.n_lasten;
    Calc21_Nachweis(&d, nullptr, nullptr);
    bool more = false;
    for (int j = 0; j < k.n_lasten; ++j)
      more = more || Stbfr21_Beide(d.ergebnisse[j].schub[0].asw, d.ergebnisse[j].schub[1].asw) > groesste + 0.001;
    if (more) {
      if (out) std::fprintf(out, "%sKontrolle: Berechnung mit vorgegebenen Druckstebenwinkel %s = %.1lf°\n", ind, "╩", winkel);
      for (int i : k.index) k.list->states[i].flags->bits &= ~kStbSchub;
      double g2 = 0.0, w2 = -1.0;
      loop(&g2, &w2);
    }
  }
  return failed;
}

}  // namespace stbfr21_internal
