#include "stbem/stbfr_15.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <unistd.h>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "itools/compfile.h"
#include "itools/olipict.h"
#include "material/stbcalc.h"
#include "material/stbmat.h"
#include "material/stbnamen.h"
#include "material/stbwerte.h"
#include "nad/nadec2.h"
#include "nad/nadfile.h"
#include "nad/nadrecord.h"
#include "nad/normflag.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "stbem/bemoli.h"
#include "stbem/bemwerte.h"
#include "stbem/brandtext.h"
#include "stbem/gradmap.h"
#include "stbem/nachweistyp.h"
#include "stbem/stbbemess.h"
#include "stbnch/calc_15.h"

namespace {

// The engine record and the run-wide flags.
struct Stbfr15_Modul {
  Calc15_Daten* daten = nullptr;  // owned, with its material record
  int meldung_gezeigt = 0;        // the settings message of this run
  int nad_gelesen = 0;            // the component's annex file was looked for
  std::unique_ptr<EC2_Params> nad;  // private copy of an annex set
};

Stbfr15_Modul& Stbfr15_State() {
  static Stbfr15_Modul m;
  return m;
}

void Stbfr15_Free_Daten(Calc15_Daten* d) {
  if (!d) return;
  for (Calc15_Zeilenliste* l :
       {&d->bemessung, &d->riss_zeilen, &d->ermuedung_zeilen, &d->spannung_zeilen, &d->dicht_zeilen, &d->brand_zeilen})
    Calc15_Free_Zeilenliste(l);
  Calc15_Free_Zeiger(reinterpret_cast<void**>(&d->zeilenergebnisse));
  Calc15_Free_Brand(d);
  Free_Stbmat(&d->stbmat);
  delete d;
}

const int kStbfr15Registered = Register_State_Reset(&Reset_Stbfr15);

// A lower and an upper value by quarters (0 bottom-left, 1 bottom-right,
// 2 top-right, 3 top-left): a circle keeps outer and inner in 0 and 1; a
// rectangle halves each face, the lower one being the bottom in the first
// pass and the right one in the second.
void Stbfr15_Viertel(bool kreis, int pass, double unten, double oben, double q[4]) {
  if (kreis) {
    q[0] = unten, q[1] = oben, q[2] = q[3] = 0.0;
    return;
  }
  const double u = unten / 2.0, o = oben / 2.0;
  if (pass == 0)
    q[0] = u, q[1] = u, q[2] = o, q[3] = o;
  else
    q[0] = o, q[1] = u, q[2] = u, q[3] = o;
}
// The faces of the pass from the quarters.
void Stbfr15_Seiten(int pass, const double q[4], double* unten, double* oben) {
  *unten = pass == 0 ? q[0] + q[1] : q[1] + q[2];
  *oben = pass == 0 ? q[2] + q[3] : q[0] + q[3];
}

// The heading of a state's lines: its collective or extreme set.
void Stbfr15_Kopf(const Stb_Punkt* p, const ResultState& st) {
  if (p && p->protocol && p->state_header) p->state_header(p, &st);
}

// Beam-like members and the pile's section say how they are designed: uniaxially, in the pass's direction.
bool Stbfr15_Einachsig(int member_kind) { return member_kind == 2 || member_kind == 4 || member_kind == 6; }
const char* Stbfr15_Richtung(int member_kind, int pass) {
  if (!Stbfr15_Einachsig(member_kind)) return "";
  return pass == 0 ? " (┴-Richtung)" : " (Ë-Richtung)";
}

// The axes of a pass: the moment's and the shear force's index (none for
// the members with the shear correction).
const char* Stbfr15_Achse(int member_kind, int pass, bool moment) {
  if (member_kind == 3 || member_kind == 7) return "";
  return (pass == 0) == moment ? "┴" : "Ë";
}

// What the shear pass of a design situation works with.
struct Stbfr15_Schub {
  Calc15_Daten* d;
  ResultStateList* list;
  const std::vector<int>* index;  // the states of the situation, in load order
  int kind, member_kind, option;
  double as_outer, as_inner, Ri, ac_cm2, rho_max, asw_basic;
  FILE* out;
  const char* ind;
  const Stb_Punkt* point;
  bool kreis = true;
  int pass = 0;
  const double* in_q = nullptr;  // other sections: the input by quarters
  bool verbund = false;          // the construction joint is designed too
  bool unbewehrt = false;        // plain concrete: no stirrups, V up to VRd,ct
  // DIN 1045 (7.88): its lines, the depth of the zero-crossing moment (a
  // circle's radius, else the smaller side) and the section's depth [cm],
  // and the limit of the principal compression (s1: 0.25 βWN).
  bool alt = false;
  double tiefe = 0.0, hoehe = 0.0;
  int limit_bwn = 0;
};

double& Stbfr15_Schubwert(Calc15_Zeilenergebnis& e, int v) {
  if (v <= 18) return e.schub_a[v - 1];
  if (v == 19) return e.a_d;
  return e.schub_b[v - 20];
}

// The last line of a state's shear design: stirrups, torsion
// reinforcement and the ratio; the total with the basic stirrups.
void Stbfr15_Schub_Summe(const Stbfr15_Schub& k, const double* r, double asw_required, uint32_t flags) {
  FILE* out = k.out;
  if (!out || k.member_kind == 3 || k.member_kind == 7 || (flags & 0x23000)) return;
  if (k.unbewehrt) {
    std::fprintf(out, "%s %s  Nachweis erfüllt !\n", k.ind, "ê");
    return;
  }
  std::fprintf(out, "%s %s  a╬\\sbQ╬r = %.2f cm╬/2╬r/m", k.ind, "ê", asw_required);
  std::fprintf(out, ",  a╬\\sbT╬r = %.2f cm╬/2╬r/m,  A╬\\sT╬r = %.2f cm╬/2╬r", r[17], r[15]);
  if (r[4] != -1.0)
    std::fprintf(out, ",  %s╬\\s╬r = %.2f%%\n", k.alt ? "ã" : "╦", r[4]);
  else
    std::fputs("\n", out);
  if (k.asw_basic > 0.01) std::fprintf(out, "%seinschl. Grundbewehrung:  a╬\\sbQ╬r = %.2f cm╬/2╬r/m\n", k.ind, r[16]);
}

// The ratio with the torsion bars (−1 when they cannot be found) and the
// state's failure: the ratio above the maximum, or a shear or torsion limit.
bool Stbfr15_Schub_Quote(const Stbfr15_Schub& k, ResultState& st, double ast, uint32_t flags) {
  double* r = st.result;
  if (ast < -0.1)
    r[4] = -1.0;
  else
    r[4] += ast / (k.ac_cm2 * 1e-4) * 0.01;
  if (r[4] > k.rho_max - 0.001) {
    st.flags->bits |= kStbRhoMax;
    return true;
  }
  if (flags & 0x23000) {
    st.flags->bits |= kStbSchubFehler;
    return true;
  }
  return false;
}

// A state's heading and its design forces over its shear lines (the shear
// force's letter and the forces' index differ between the codes).
void Stbfr15_Schub_Kopf(const Stbfr15_Schub& k, const ResultState& st, const Calc15_Zeile& load, char letter,
                        const char* ed) {
  FILE* out = k.out;
  const char* ind = k.ind;
  const int mk = k.member_kind;
  Stbfr15_Kopf(k.point, st);
  const char* am = k.kreis ? "" : Stbfr15_Achse(mk, k.pass, true);
  const char* av = k.kreis ? "" : Stbfr15_Achse(mk, k.pass, false);
  if (Stbfr15_Einachsig(mk)) {
    if (k.kreis)
      std::fprintf(out, "%sEinachsige Schubbemessung:\n", ind);
    else
      std::fprintf(out, "%sEinachsige Schubbemessung bei Biegung um %s:\n", ind, k.pass == 0 ? "┴" : "Ë");
  }
  std::fprintf(out, "%sBemessungsschnittgrößen:  %c╬\\%s%s╬r = %.2f kN", ind, letter, av, ed, load.V);
  if (mk != 1 && mk != 3 && mk != 7) std::fprintf(out, ",  T╬\\%s╬r = %.2f kNm", ed, load.Mt);
  std::fputs("  (", out);
  if (mk != 0) std::fprintf(out, "N╬\\%s╬r = %.2f kN", ed, load.N);
  std::fputs(",  ", out);
  if (mk != 1) std::fprintf(out, "M╬\\%s%s╬r = %.2f kNm", am, ed, load.M);
  std::fputs(")\n", out);
}

// DIN 1045 (7.88): the shear stresses, shear range and stirrups of one
// state, its torsion and its lines (raised: the moment was raised for a
// zero crossing). Returns whether the state failed.
bool Stbfr15_Schub_Zustand_Alt(const Stbfr15_Schub& k, ResultState& st, Calc15_Zeilenergebnis& e,
                               const Calc15_Zeile& load, bool raised) {
  double* r = st.result;
  const uint32_t fl = e.flags;
  st.flags->bits |= k.verbund ? kStbSchub | 0x2000u : kStbSchub;
  const double tau0 = Stbfr15_Schubwert(e, 2), tau = Stbfr15_Schubwert(e, 13), sigma2 = Stbfr15_Schubwert(e, 5);
  const double asw = (fl & 0x1000) ? -1.0 : Stbfr15_Schubwert(e, 7);
  r[18] = (fl & 0x4000) ? 0 : e.schub_int[0];
  r[19] = (fl & 0x1000) ? -1.0 : tau;
  r[20] = (fl & 0x4000) ? 0.0 : tau0;
  r[16] = asw >= -0.1 && asw < k.asw_basic ? k.asw_basic : asw;
  r[30] = 45.0;
  // Torsion.
  double ast = Stbfr15_Schubwert(e, 34), asw_t = Stbfr15_Schubwert(e, 31);
  if (fl & 0x2000) ast = asw_t = -1.0;
  const double tau_t = Stbfr15_Schubwert(e, 24), u = Stbfr15_Schubwert(e, 28);
  r[14] = tau_t;
  r[17] = asw_t;
  r[15] = ast;
  r[29] = u;
  const bool failed = Stbfr15_Schub_Quote(k, st, ast, fl);
  FILE* out = k.out;
  if (!out) return failed;
  const char* ind = k.ind;
  Stbfr15_Schub_Kopf(k, st, load, 'Q', "");
  if (raised)
    std::fprintf(out, "%sMomentennulldurchgang - Fehlstelle: das Biegemoment wurde vergrößert auf %.2lf kNm !\n", ind,
                 load.M);
  const char* limit = k.limit_bwn ? "0.25╗╬\\WN╬r" : "2Í╬\\03╬r";
  if (fl & 0x1000) {
    std::fprintf(out, "%sQuerkraftbemessung:  Grenzspannungen überschritten ", ind);
    if (fl & 0x4000) {
      std::fprintf(out, "(%s╬/II╬r╬\\2╬r = %.3f MN/m╬/2╬r) !\n", "╠", sigma2);
      std::fprintf(out, "%sQuerschnitt überdrückt !\n", ind);
    } else {
      std::fprintf(out, "(%s╬\\0╬r = %.3f MN/m╬/2╬r) !\n", "Í", tau0);
      if (fl & 0x8000) std::fprintf(out, "%sQuerschnitt überzogen !\n", ind);
    }
  }
  if (fl & 0x2000)
    std::fprintf(out, "%sTorsionsbemessung:  Grenzspannungen überschritten (%s╬\\T╬r = %.3f MN/m╬/2╬r) !\n", ind, "Í",
                 tau_t);
  if (fl & 0x20000) std::fprintf(out, "%sQuerkraft- und Torsionsbemessung:  Grenzspannungen überschritten !\n", ind);
  if (fl & 0x23000) return failed;
  if (tau0 > 0.001) {
    std::fprintf(out, "%sQuerkraftbemessung%s:  ", ind, "");
    if (fl & 0x4000) {
      std::fprintf(out,
                   "%s = %s╬/I╬r╬\\1╬r = %.3f MN/m╬/2╬r,  a╬\\sbQ╬r = %.2f cm╬/2╬r/m  (%s╬/II╬r╬\\2╬r = %.3f "
                   "MN/m╬/2╬r < %s)",
                   "Í", "╠", tau, asw, "╠", sigma2, limit);
      std::fprintf(out, ",  %s╬\\s╬r = %.2f\n", "└", load.gamma_v);
      std::fprintf(out, "%sQuerschnitt überdrückt !\n", ind);
    } else {
      std::fprintf(out, "%s╬\\0╬r = %.3f MN/m╬/2╬r,  SB = %d,  %s = %.3f MN/m╬/2╬r,  a╬\\sbQ╬r = %.2f cm╬/2╬r/m", "Í",
                   tau0, e.schub_int[0], "Í", tau, asw);
      std::fprintf(out, ",  %s╬\\s╬r = %.2f\n", "└", load.gamma_v);
      if (fl & 0x8000) std::fprintf(out, "%sQuerschnitt überzogen !\n", ind);
    }
  } else if (fl & 0x4000) {
    std::fprintf(out, "%sQuerkraftbemessung%s:  ", ind, "");
    std::fprintf(out, "%s╬/II╬r╬\\2╬r = %.3f MN/m╬/2╬r < %s\n", "╠", sigma2, limit);
    std::fprintf(out, "%sQuerschnitt überdrückt !\n", ind);
  }
  if (tau_t > 0.0) {
    std::fprintf(out, "%sTorsionsbemessung%s:  %s╬\\T╬r = %.3f MN/m╬/2╬r,  a╬\\sbT╬r = %.2f cm╬/2╬r/m,  A╬\\sT╬r = %.2f "
                      "cm╬/2╬r\n",
                 ind, "", "Í", tau_t, asw_t, ast);
    // Shear and torsion together, against 1.3 (sections below 30 cm by τ02 alone).
    if (tau0 > 0.001) {
      const char* cmp = Oli_Compare_Text(static_cast<float>(u), 1.3f);
      if (k.hoehe < 30.0)
        std::fprintf(out, "%sBemessung für Querkraft und Torsion:  (%s╬\\T╬r+%s╬\\0╬r)/%s╬\\02╬r = %.2f %s 1.3\n", ind,
                     "Í", "Í", "Í", u, cmp);
      else
        std::fprintf(out,
                     "%sBemessung für Querkraft und Torsion:  %s╬\\T╬r/%s╬\\02╬r+%s╬\\0╬r/%s╬\\03╬r = %.2f %s 1.3\n",
                     ind, "Í", "Í", "Í", "Í", u, cmp);
    }
  }
  Stbfr15_Schub_Summe(k, r, asw, fl);
  return failed;
}

// The results of one state: shear, the longitudinal raise for shear,
// torsion; its lines. Returns whether the state failed.
bool Stbfr15_Schub_Zustand(const Stbfr15_Schub& k, ResultState& st, Calc15_Zeilenergebnis& e,
                           const Calc15_Zeile& load, double* widest_asw, double* widest_theta) {
  double* r = st.result;
  FILE* out = k.out;
  const char* ind = k.ind;
  st.flags->bits |= kStbSchub | (k.verbund ? 0x2000u : 0u);
  double asw_raw = (e.flags & 0x1000) ? -1.0 : Stbfr15_Schubwert(e, 7);
  double v_ed = Stbfr15_Schubwert(e, 4), theta = Stbfr15_Schubwert(e, 11), z = Stbfr15_Schubwert(e, 3);
  double vrd_ct = Stbfr15_Schubwert(e, 2), vrd_max = Stbfr15_Schubwert(e, 10);
  int klasse = e.schub_int[0];
  // The joint governs when its reinforcement exceeds the stirrups or cannot
  // be found: its forces (per length times its lever), class, angle, lever.
  const double a_fuge = k.verbund ? Stbfr15_Schubwert(e, 22) : 0.0;
  const bool fuge = k.verbund && (a_fuge < -0.1 || a_fuge > asw_raw);
  if (fuge) {
    const double zf = e.z_fuge * 0.01;
    klasse = e.schub_int[3];
    v_ed = Stbfr15_Schubwert(e, 41) * zf, vrd_ct = Stbfr15_Schubwert(e, 42) * zf;
    vrd_max = Stbfr15_Schubwert(e, 43) * zf;
    asw_raw = (e.flags2 & 0x4) ? -1.0 : a_fuge;
    theta = e.theta_fuge, z = e.z_fuge;
    if ((e.flags2 & 0x4) || a_fuge < -0.1) e.flags |= 0x1000;
  }
  r[19] = vrd_ct;
  r[29] = v_ed;
  r[18] = klasse;
  r[20] = vrd_max;
  r[30] = theta;
  r[16] = asw_raw >= -0.1 ? std::max(asw_raw, k.asw_basic) : asw_raw;
  r[33] = k.asw_basic;
  r[34] = std::max(r[16] - k.asw_basic, 0.0);
  if (k.verbund) r[35] = a_fuge;
  if (r[16] > *widest_asw) *widest_asw = r[16], *widest_theta = theta;
  // Longitudinal reinforcement raised for the shear: outer (and inner),
  // or half of each face into its quarters.
  if ((e.flags & 0x800000) && !k.kreis) {
    double add[4];
    Stbfr15_Viertel(false, k.pass, e.as_1, e.as_2, add);
    double sum = 0.0;
    for (int q = 0; q < 4; ++q) {
      r[21 + q] = std::max(r[21 + q], add[q]);
      r[5 + q] = std::max(r[21 + q] - k.in_q[q], 0.0);
      r[q] = k.in_q[q] + r[5 + q];
      sum += r[q];
    }
    r[4] = sum / k.ac_cm2 * 100.0;
  } else if (e.flags & 0x800000) {
    r[21] = std::max(r[21], e.as_1);
    if (k.Ri > 0.001) r[22] = std::max(r[22], e.as_2);
    r[5] = std::max(r[21] - k.as_outer, 0.0);
    r[6] = k.Ri > 0.001 ? std::max(r[22] - k.as_inner, 0.0) : 0.0;
    r[0] = k.as_outer + r[5];
    r[1] = k.as_inner + r[6];
    r[4] = (r[0] + r[1]) / k.ac_cm2 * 100.0;
  }
  // Torsion.
  double ast = Stbfr15_Schubwert(e, 34), asw_t = Stbfr15_Schubwert(e, 31);
  if (e.flags & 0x2000) ast = asw_t = -1.0;
  r[31] = std::fabs(load.Mt) < 0.002 ? 0.0 : std::fabs(load.Mt);
  r[14] = Stbfr15_Schubwert(e, 20);
  r[17] = asw_t;
  r[15] = ast;
  r[32] = Stbfr15_Schubwert(e, 28);
  const bool failed = Stbfr15_Schub_Quote(k, st, ast, e.flags);
  if (!out) return failed;
  Stbfr15_Schub_Kopf(k, st, load, 'V', "Ed");
  if (e.flags & 0x1000) {
    std::fprintf(out, "%sQuerkraftbemessung:  ", ind);
    if (fuge) {
      std::fprintf(out, "Fuge: V╬\\Ed╬r = %.2f kN,  z = %.1f cm,  ", v_ed, z);
      if (e.flags2 & 0x4)
        std::fprintf(out, "zul cot %s < 1  %s  Verfahren nicht zulässig !\n", "╩", "ê");
      else
        std::fprintf(out, "max. Tragf. überschritten (V╬\\Rdmax╬r = %.2f kN) !\n", r[20]);
    } else if (k.unbewehrt) {
      std::fprintf(out, "maximale Tragfähigkeit überschritten (V╬\\Rdct╬r = %.2f kN) !\n", r[19]);
    } else {
      std::fprintf(out, "maximale Tragfähigkeit überschritten (V╬\\Rdmax╬r = %.2f kN) !\n", r[20]);
    }
  } else if (v_ed > 0.0 || asw_raw > 0.001) {
    char insert[64];
    if (fuge || k.unbewehrt)
      insert[0] = '\0';
    else if ((e.flags & 0x18000000) || Stbfr15_Schubwert(e, 13) > 0.0)
      std::snprintf(insert, sizeof insert, " (%s╬\\l╬r = %.2lf%s)", "╦", Stbfr15_Schubwert(e, 13) * 10.0, "ë");
    else
      std::snprintf(insert, sizeof insert, " (%s╬\\l╬r = 0 !)", "╦");
    std::fprintf(out, "%sQuerkraftbemessung:  %sV╬\\Rdct╬r = %.2f kN%s,  %s = %.1f°,  z = %.1f cm,  V╬\\Rdmax╬r = %.2f kN\n",
                 ind, fuge ? "Fuge: " : "", r[19], insert, "╩", theta, z, r[20]);
    if (!k.unbewehrt) {
      std::fprintf(out, "%s                     ", ind);
      if (k.verbund) std::fprintf(out, "a╬\\sqf╬r = %.2f cm╬/2╬r/m,  ", a_fuge);
      std::fprintf(out, "a╬\\sbQ╬r = %.2f cm╬/2╬r/m  ", r[16]);
      if (e.flags & 0x100c000) {
        std::fputs("(", out);
        if (e.flags & 0x8000) std::fputs(" Querschnitt überzogen", out);
        if (e.flags & 0x4000) std::fputs(" Mindestbewehrung", out);
        if (e.flags2 & 0x40) std::fputs(" min V╬\\Rdct╬r", out);
        std::fputs(" )", out);
      }
      if (fuge && (e.flags & 0x80000000u)) std::fputs("( nur Verbundbew. )", out);
      std::fputs("\n", out);
    } else if (e.flags2 & 0x8) {
      std::fprintf(out, "%s( unbewehrt (Querschn.reduz.) )\n", ind);
    }
    if (e.flags & 0x800000)
      std::fprintf(out, "%s%sZuglängsbewehrung erhöht (A╬\\sl╬r = %.2f cm╬/2╬r) !\n", ind,
                   fuge ? "Querkraftbemessung: " : "", std::max(e.as_1, e.as_2));
  }
  if (e.flags & 0x2000) {
    if (e.flags2 & 0x10)
      std::fprintf(out, "%sTorsionsbemessung:  Bewehrung erforderlich !\n", ind);
    else
      std::fprintf(out, "%sTorsionsbemessung:  maximale Tragfähigkeit überschritten (T╬\\Rdmax╬r = %.2f kN) !\n", ind,
                   r[14]);
  } else if (r[14] > 0.0) {
    std::fprintf(out, "%sTorsionsbemessung:  V╬\\EdT+V╬r = %.2f kN,  %s = %.1f°,  T╬\\Rdmax╬r = %.2f kN", ind,
                 Stbfr15_Schubwert(e, 24), "╩", theta, r[14]);
    std::fprintf(out, ",  a╬\\sbT╬r = %.2f cm╬/2╬r/m,  A╬\\sT╬r = %.2f cm╬/2╬r\n", r[17], r[15]);
    if (e.flags & 0x20000)
      std::fprintf(out, "%sBemessung für Querkraft und Torsion:  maximale Tragfähigkeit überschritten (U╬\\V+T╬r = %.3f) !\n",
                   ind, r[32]);
    else
      std::fprintf(out,
                   "%sBemessung für Querkraft und Torsion:  (T╬\\Ed╬r/T╬\\Rdmax╬r)╬/%s╬r+(V╬\\Ed╬r/V╬\\Rdmax╬r)╬/%s╬r = %.2f\n",
                   ind, "2", "2", r[32]);
  }
  Stbfr15_Schub_Summe(k, r, asw_raw, e.flags);
  return failed;
}

// The shear and torsion design of the states of one design situation after
// their bending design. Returns whether a state failed.
bool Stbfr15_Schubpass(const Stbfr15_Schub& k, bool bending_failed) {
  Calc15_Daten& d = *k.d;
  FILE* out = k.out;
  const char* ind = k.ind;
  if (out) {
    std::fputs("\n", out);
    std::string title = std::string(k.verbund ? "Schub- und Verbundbemessung" : "Schubbemessung") +
                        Stbfr15_Richtung(k.member_kind, k.pass) + ":";
    Print_Protokoll_Titel(out, title.c_str());
  }
  const std::vector<int>& index = *k.index;
  if (bending_failed) {
    if (out) std::fprintf(out, "%s  Fehler bei der Biegebemessung ... keine Schubbemessung\n\n", ind);
    for (int i : index) k.list->states[i].flags->bits |= kStbSchub;
    return false;
  }
  if (out && !k.alt && !k.kreis) {
    std::fprintf(out, "%sEingangsbewehrung:  A╬\\s0o╬r = %.2f cm╬/2╬r,  A╬\\s0u╬r = %.2f cm╬/2╬r\n", ind,
                 k.as_inner, k.as_outer);
  } else if (out && !k.alt) {
    std::fprintf(out, "%sEingangsbewehrung:  A╬\\s0a╬r = %.2f cm╬/2╬r", ind, k.as_outer);
    if (k.Ri > 0.001)
      std::fprintf(out, ",  A╬\\s0i╬r = %.2f cm╬/2╬r\n", k.as_inner);
    else
      std::fputs("\n", out);
  }
  const int n = static_cast<int>(index.size());
  d.bemessung.anz_zeilen = n;  // without the engine's minimum loads
  // DIN 1045 (7.88): where the bending left no zero crossing of the strains
  // (the whole section stretched or compressed) the moment is at least
  // that of the shear force over half the depth.
  std::vector<char> raised(static_cast<size_t>(n), 0);
  if (k.alt)
    for (int j = 0; j < n; ++j) {
      const Calc15_Zeilenergebnis& e = d.zeilenergebnisse[j];
      Calc15_Zeile& z = d.bemessung.zeilen[j];
      if (e.eps_rand_min <= 0.001 && e.eps_s_max >= -0.001) continue;
      const double M = 0.005 * k.tiefe * std::fabs(z.V);
      if (M > std::fabs(z.M) + 0.001) {
        z.M = z.M < 0.0 ? -M : M;
        raised[static_cast<size_t>(j)] = 1;
      }
    }
  d.schub = k.option;
  Calc15_Run_Nachweis(&d, nullptr);  // failures show in the result flags only
  bool failed = false;
  double widest_asw = -1.0, widest_theta = 0.0;
  int printed = 0;
  for (int j = 0; j < n; ++j) {
    ResultState& st = k.list->states[index[j]];
    if ((st.flags->bits & 0x3u) == 0x3u) continue;
    if (k.alt)
      failed = Stbfr15_Schub_Zustand_Alt(k, st, d.zeilenergebnisse[j], d.bemessung.zeilen[j],
                                         raised[static_cast<size_t>(j)] != 0) ||
               failed;
    else
      failed = Stbfr15_Schub_Zustand(k, st, d.zeilenergebnisse[j], d.bemessung.zeilen[j], &widest_asw, &widest_theta) ||
               failed;
    ++printed;
  }
  if (printed == 0) {
    if (out) std::fprintf(out, "%skeine weiteren Ergebnisse\n", ind);
    return failed;
  }
  // Control run with the strut angle of the largest stirrups: a load that
  // then needs more stirrups is designed again. Its states carry 0x2 from
  // the free run and must lose it, or their larger stirrups are never booked.
  if (widest_theta > 0.001) {
    d.schub_wert = widest_theta;
    d.bemessung.anz_zeilen = n;
    Calc15_Run_Nachweis(&d, nullptr);
    bool more = false;
    for (int j = 0; j < n; ++j) more = more || Stbfr15_Schubwert(d.zeilenergebnisse[j], 7) > widest_asw + 0.001;
    if (more) {
      if (out)
        std::fprintf(out, "%sKontrolle: Berechnung mit vorgegebenen Druckstebenwinkel %s = %.1lf°\n", ind, "╩",
                     widest_theta);
      for (int i : index) k.list->states[i].flags->bits &= ~kStbSchub;
      double a = -1.0, t = 0.0;
      for (int j = 0; j < n; ++j) {
        ResultState& st = k.list->states[index[j]];
        if ((st.flags->bits & 0x3u) == 0x3u) continue;
        failed = Stbfr15_Schub_Zustand(k, st, d.zeilenergebnisse[j], d.bemessung.zeilen[j], &a, &t) || failed;
      }
    }
  }
  return failed;
}

// What the serviceability pass (crack or stress check) of a circle or ring
// works with: the reinforcement under test per layer (outer, inner).
struct Stbfr15_Gebrauch {
  Calc15_Daten* d;
  ResultStateList* list;
  int kind, member_kind, norm, family60;
  const int* s;
  const float* row;
  double Ri, ac_cm2, rho_max;
  double input[2];  // the point's reinforcement
  double test[2];   // under test: the input or the control design's
  bool designed;    // the control design raised the input
  double f;         // factor on N and M (0: the crack check without forces)
  FILE* out;
  const char* ind;
  const Stb_Punkt* point;
  // The fatigue check: its partial factors, the stirrups the point has and
  // whether their fatigue is checked.
  double gamma_s_fat = 1.0, gamma_c_fat = 1.0;
  double asw_basic = 0.0;
  int shear_fatigue = 0;
  // Other sections (a column's rectangle, T or I section): the input and
  // what is tested by quarters, input[]/test[] then their lower and upper
  // faces; the shear correction of the fatigue loads (V added for M, N).
  bool kreis = true;
  double in_q[4] = {}, test_q[4] = {};
  std::function<double(double, double)> korrektur{};
  // DIN 1045 (7.88): working loads; the steel's fatigue is always checked,
  // the concrete's never.
  bool alt = false;
  bool Stahl() const { return alt || s[1] != 0; }
  bool Beton() const { return !alt && s[2] != 0; }
};

double Stbfr15_Code(const Stbfr15_Gebrauch& g, int code) { return Get_Bemessungswert(g.row, g.norm, code); }
int Stbfr15_Code_Int(const Stbfr15_Gebrauch& g, int code) { return static_cast<int>(Stbfr15_Code(g, code)); }

// The check's settings of the record; the engine adjusts some of them in a
// run, so they are written before every run.
void Stbfr15_Pruefungen(const Stbfr15_Gebrauch& g) {
  Calc15_Daten& d = *g.d;
  const int* s = g.s;
  d.riss = d.ermuedung = d.spannung = d.dicht = d.brand = 0;
  if (g.kind == 2) {
    d.riss = 1;
    d.riss_verfahren = s[0];
    const int c = Stbfr15_Code_Int(g, 100);
    d.riss_zwang_aussen = !g.alt && c > 3;
    int method = g.alt ? c - 1 : s[2] ? (c < 4 ? c - 1 : c - 11) : 2;
    if (method == 0 || method == 1) method = 1 - method;
    d.riss_mindestbew = method;
    d.riss_lastdauer = Stbfr15_Code_Int(g, 138);
    d.riss_klasse = Stbfr15_Code_Int(g, 39);
    d.riss_verbund = Stbfr15_Code_Int(g, 40);
    // The steel-stress limit of the crack check; DIN 1045 (7.88) by its
    // option (columns with the shear correction always).
    if (g.alt)
      d.riss_begrenzung = g.member_kind == 7 ? 1 : Stbfr15_Code_Int(g, 117);
    else
      d.riss_begrenzung = g.family60 ? (g.member_kind == 4 ? 1 : s[3]) : (s[3] ? Stbfr15_Code_Int(g, 117) : 0);
    d.riss_erhoehung = 1;
    d.riss_min_fct = 0;  // the design section carries no such value for the pile
    d.riss_option = Stbfr15_Code_Int(g, 150);
    d.ds1 = Stbfr15_Code(g, g.kreis ? 60 : 62);  // circles: one limit diameter
    d.ds2 = Stbfr15_Code(g, 60);
    d.ds3 = d.ds4 = 0.0;
    const double k_zt = Stbfr15_Code(g, 103);
    d.riss_fct_faktor = k_zt < 0.001 ? 1.0 : k_zt;
    d.riss_faktor_b = std::max(Stbfr15_Code(g, 178), d.riss_fct_faktor);
    d.wk = d.wk_vorgabe = Stbfr15_Code(g, 59);
    d.riss_kraft = 0.0;
    Risslast_Faktor = 1.0;  // the loads carry their factor themselves
  } else if (g.kind == 4) {
    d.spannung = 1;
    d.spannung_stahl = s[1];
    d.spannung_beton = s[0];
    d.spannung_kombi1 = d.spannung_kombi2 = 0;
    d.grenze_beton_absolut = d.grenze_stahl_absolut = 1;
    d.spannung_erhoehung = 1;
    d.k_beton = d.k_stahl = 0.0;
    d.sigma_c_grenze = s[0] ? std::fabs(Stbfr15_Code(g, 57)) : 0.0;
    d.sigma_s_grenze = s[1] ? std::fabs(Stbfr15_Code(g, 58)) : 0.0;
  } else if (g.kind == 3) {
    d.ermuedung = 1;
    d.ermuedung_variante = 0;
    d.ermuedung_stahl = g.Stahl();
    d.ermuedung_beton = g.Beton();
    d.ermuedung_alter = Stbfr15_Code_Int(g, 101);
    d.ermuedung_querkraft = g.shear_fatigue;
    d.ermuedung_erhoehung = 1;
    d.gamma_s_fat = g.gamma_s_fat;
    d.gamma_c_fat = g.gamma_c_fat;
    // DIN 1045 (7.88) reads its permitted range from the first value.
    d.schwingbreite_alt = g.alt ? Stbfr15_Code(g, 56) : 0.0;
    d.schwingbreite1 = g.alt ? 0.0 : Stbfr15_Code(g, 56);
    d.schwingbreite2 = 0.0;
    d.schwingbreite_q1 = g.shear_fatigue ? Stbfr15_Code(g, 210) : 0.0;
    d.schwingbreite_q2 = 0.0;
  }
}

// The check's state bit: crack 0x4, stress 0x20.
uint32_t Stbfr15_Pruefbit(int kind) { return kind == 2 ? 0x4u : 0x20u; }

// The engine's value of the larger magnitude.
double Stbfr15_Groesser(double a, double b) { return std::fabs(a) >= std::fabs(b) ? a : b; }

// A state's design forces: N and the resultant bending moment, scaled.
double Stbfr15_N(double factor, const double* f) { return Stb_Kraft(factor * f[0]); }
double Stbfr15_M(double factor, const double* f, bool kreis = true) {
  if (!kreis) return Stb_Kraft(factor * f[4]);
  return Stb_Kraft(std::hypot(Stb_Kraft(factor * f[4]), Stb_Kraft(factor * f[5])));
}

// One engine row per listed state (rows already allocated).
void Stbfr15_Zeilen(Calc15_Daten& d, const ResultStateList& list, const std::vector<int>& index, double factor,
                    bool kreis) {
  for (size_t j = 0; j < index.size(); ++j) {
    const double* f = list.states[index[j]].forces;
    Calc15_Zeile& z = d.bemessung.zeilen[j];
    z = Calc15_Zeile{};
    z.gamma = 1.0;
    z.N = Stbfr15_N(factor, f);
    z.M = Stbfr15_M(factor, f, kreis);
  }
}

void Stbfr15_Kraefte_Zeile(const Stbfr15_Gebrauch& g, const ResultState& st) {
  if (!g.out) return;
  Stbfr15_Kopf(g.point, st);
  const double* f = st.forces;
  std::fprintf(g.out, "%sNachweisschnittgrößen:  ", g.ind);
  const char* ed = g.alt ? "" : "Ed";
  if (g.member_kind != 0) std::fprintf(g.out, "N╬\\%s╬r = %.2f kN", ed, Stbfr15_N(g.f, f));
  std::fputs(",  ", g.out);
  if (g.member_kind != 1)
    std::fprintf(g.out, "M╬\\%s%s╬r = %.2f kNm", g.kreis ? "" : Stbfr15_Achse(g.member_kind, 0, true), ed,
                 Stbfr15_M(g.f, f, g.kreis));
  std::fputs("\n", g.out);
}

// The results of one state of an origin (row j of the run). Returns whether it failed.
bool Stbfr15_Gebrauch_Zustand(const Stbfr15_Gebrauch& g, ResultState& st, int j, int rc) {
  const Calc15_Daten& d = *g.d;
  double* r = st.result;
  const bool ring = g.Ri > 0.001;
  const bool crack = g.kind == 2;
  double t[4] = {g.test[0], ring ? g.test[1] : 0.0, 0.0, 0.0};
  if (!g.kreis)
    for (int q = 0; q < 4; ++q) t[q] = g.test_q[q];
  for (int q = 0; q < 4; ++q) r[q] = r[9 + q] = t[q];
  const double* inc = crack ? d.as_riss : d.as_spannung;
  const int* gov = crack ? d.riss_massgebend : d.spann_massgebend;
  const bool method_min = crack && d.riss_mindestbew < 2;
  // The limit diameters of the steel-stress check are a new-code result.
  const bool stress_check = crack && d.riss_begrenzung;
  const bool diameters = stress_check && !g.alt;
  bool failed = rc != 0 || inc[0] < -0.1;
  bool concrete_failed = false;
  const double sigma_c = d.spann_sigma_c[0] * 0.001;
  if (!crack && d.spannung_beton && -sigma_c > d.sigma_c_grenze + 0.01) concrete_failed = true;
  uint32_t& bits = st.flags->bits;
  Stb_Gebrauch_Bits(bits, crack, crack ? method_min : d.spannung_stahl != 0,
                    crack ? stress_check : d.spannung_beton != 0);
  if (failed || concrete_failed) {
    const double upper = g.kreis ? 0.0 : -1.0;
    if (crack) {
      if (method_min) r[14] = r[15] = -1.0, r[16] = r[17] = upper;
      if (diameters) r[18] = r[19] = -1.0, r[20] = r[21] = upper;
      bits |= 0x1c000080u;
    } else {
      if (d.spannung_stahl && failed) r[14] = r[15] = r[16] = r[17] = 0.0;
      if (d.spannung_beton && (rc != 0 || concrete_failed)) r[18] = 0.0;
      bits |= 0x1e000080u;
    }
    r[5] = r[6] = r[7] = r[8] = 0.0;
    r[4] = (r[0] + r[1] + r[2] + r[3]) / g.ac_cm2 * 100.0;
    return true;
  }
  bool result_failed = false;
  double add[4];
  Stbfr15_Viertel(g.kreis, 0, std::max(inc[0], 0.0), ring || !g.kreis ? std::max(inc[1], 0.0) : 0.0, add);
  for (int q = 0; q < 4; ++q) r[5 + q] = add[q], r[q] = t[q] + add[q];
  r[4] = (r[0] + r[1] + r[2] + r[3]) / g.ac_cm2 * 100.0;
  if (crack && !g.kreis) {
    // By faces: lower into 14/15 and 18/19, upper into 16/17 and 20/21.
    if (method_min)
      for (int f = 0; f < 2; ++f) r[14 + 2 * f] = r[15 + 2 * f] = d.riss_as_min[f] < -0.1 ? -1.0 : d.riss_as_min[f] / 2.0;
    if (diameters)
      for (int f = 0; f < 2; ++f)
        r[18 + 2 * f] = r[19 + 2 * f] = d.riss_sigma_s[f] > 0.001 ? d.riss_ds_grenz[f] : Stbfr15_Code(g, f == 0 ? 62 : 60);
  } else if (crack) {
    if (method_min) {
      r[14] = d.riss_as_min[0] < -0.1 ? -1.0 : d.riss_as_min[0];
      r[15] = !ring ? 0.0 : d.riss_as_min[1] < -0.1 ? -1.0 : d.riss_as_min[1];
      r[16] = r[17] = 0.0;
    }
    if (diameters) {
      const double given = Stbfr15_Code(g, 60);
      r[18] = d.riss_sigma_s[0] > 0.001 ? d.riss_ds_grenz[0] : given;
      r[19] = !ring ? 0.0 : d.riss_sigma_s[1] > 0.001 ? d.riss_ds_grenz[1] : given;
      r[20] = r[21] = 0.0;
    }
  } else {
    if (d.spannung_stahl && !g.kreis) {
      for (int f = 0; f < 2; ++f)
        r[14 + 2 * f] = r[15 + 2 * f] = Stbfr15_Groesser(d.spann_sigma_s_max[f], d.spann_sigma_s_min[f]) * 0.001;
    } else if (d.spannung_stahl) {
      r[14] = Stbfr15_Groesser(d.spann_sigma_s_max[0], d.spann_sigma_s_min[0]) * 0.001;
      r[15] = ring ? Stbfr15_Groesser(d.spann_sigma_s_max[1], d.spann_sigma_s_min[1]) * 0.001 : 0.0;
      r[16] = r[17] = 0.0;
    }
    if (d.spannung_beton) r[18] = sigma_c;
  }
  if (r[4] > g.rho_max - 0.001) {
    bits |= 0x19000080u;
    result_failed = true;
  }
  // A state that is not one of the governing loads shows what was tested.
  if (!result_failed && j != gov[0] && j != gov[1]) {
    for (int q = 0; q < 4; ++q) r[q] = t[q];
    r[5] = r[6] = r[7] = r[8] = 0.0;
    r[4] = 0.0;
  }
  // After a control design the input stays visible and the rest is the increase.
  if (g.designed) {
    r[9] = g.input[0], r[10] = ring ? g.input[1] : 0.0, r[11] = r[12] = 0.0;
    if (!g.kreis)
      for (int q = 0; q < 4; ++q) r[9 + q] = g.in_q[q];
    for (int q = 0; q < 4; ++q) r[5 + q] = std::max(r[q] - r[9 + q], 0.0);
  }
  return result_failed;
}

// The crack or stress results of a rectangle, T or I section by its upper
// (o) and lower (u) face, after the input lines.
void Stbfr15_Gebrauch_Text_Seiten(const Stbfr15_Gebrauch& g, const ResultState& st, int rc, bool failed,
                                  bool increased) {
  FILE* out = g.out;
  const Calc15_Daten& d = *g.d;
  const char* ind = g.ind;
  const double* r = st.result;
  const bool crack = g.kind == 2;
  const double* inc = crack ? d.as_riss : d.as_spannung;
  (void)rc;
  if (crack) {
    if (d.riss_mindestbew < 2) {
      Print_Protokoll_Titel(out, "Mindestbewehrung:");
      if (d.riss_as_min[0] < -0.1 || d.riss_as_min[1] < -0.1)
        std::fprintf(out, "%smin A╬\\sro╬r, min A╬\\sru╬r nicht ermittelbar !\n", ind);
      else
        std::fprintf(out, "%smin A╬\\sro╬r = %.2f cm╬/2╬r/m,  min A╬\\sru╬r = %.2f cm╬/2╬r/m\n", ind, d.riss_as_min[1],
                     d.riss_as_min[0]);
    }
    if (d.riss_begrenzung && !failed) {
      const char* pre = increased ? "infolge A╬\\sr╬r:  " : "";
      Print_Protokoll_Titel(out, "Maximale Stahlspannungen:");
      std::fprintf(out, "%s%s%s╬\\ro╬r = %.2f MN/m╬/2╬r,  %s╬\\ru╬r = %.2f MN/m╬/2╬r\n", ind, pre, "╠",
                   d.riss_sigma_s[1], "╠", d.riss_sigma_s[0]);
      double lim[2], given[2];
      for (int f = 0; f < 2; ++f) {
        given[f] = Stbfr15_Code(g, f == 0 ? 62 : 60);
        lim[f] = d.riss_sigma_s[f] > 0.001 ? d.riss_ds_grenz[f] : given[f];
      }
      Print_Protokoll_Titel(out, "Grenzdurchmesser:");
      std::fprintf(out, "%s%slim d╬\\sro╬r = %.1f mm %s %.0f mm,  lim d╬\\sru╬r = %.1f mm %s %.0f mm\n", ind, "", lim[1],
                   Oli_Compare_Text_Ge(static_cast<float>(lim[1]), static_cast<float>(given[1])), given[1], lim[0],
                   Oli_Compare_Text_Ge(static_cast<float>(lim[0]), static_cast<float>(given[0])), given[0]);
    }
  } else {
    Print_Protokoll_Titel(out, "Maximale Stahlzugspannungen, minimale Betondruckspannungen:");
    std::fprintf(out,
                 "%saus Eingangsbew.:    %s╬\\s0o╬r = %.2f MN/m╬/2╬r,  %s╬\\s0u╬r = %.2f MN/m╬/2╬r,  %s╬\\c0╬r = %.2f "
                 "MN/m╬/2╬r\n",
                 ind, "╠", d.spann_sigma_s0_max[1] * 0.001, "╠", d.spann_sigma_s0_max[0] * 0.001, "╠",
                 d.spann_sigma_c0[0] * 0.001);
    if (!failed && increased) {
      const double so = d.spann_sigma_s_max[1] * 0.001, su = d.spann_sigma_s_max[0] * 0.001;
      const double sc = -d.spann_sigma_c[0] * 0.001;
      auto cmp = [](double v, double limit) { return Oli_Compare_Text(static_cast<float>(v), static_cast<float>(limit)); };
      std::fprintf(out,
                   "%saus erf. Bewehrung:  %s╬\\so╬r = %.2f %s %.1f MN/m╬/2╬r,  %s╬\\su╬r = %.2f %s %.1f MN/m╬/2╬r,  "
                   "%s╬\\c╬r = %.2f %s %.1f MN/m╬/2╬r\n",
                   ind, "╠", so, cmp(so, d.sigma_s_grenze), d.sigma_s_grenze, "╠", su, cmp(su, d.sigma_s_grenze),
                   d.sigma_s_grenze, "╠", sc, cmp(sc, d.sigma_c_grenze), d.sigma_c_grenze);
    }
  }
  if (failed) {
    Print_Protokoll_Titel(out, "Fehler !");
    return;
  }
  const char* tag = crack ? "r" : "";
  if (increased) {
    Print_Protokoll_Titel(out, "Bewehrungszuwachs:");
    std::fprintf(out, "%s%sA╬\\s%so╬r = %.2f cm╬/2╬r,  %sA╬\\s%su╬r = %.2f cm╬/2╬r\n", ind, "ú", tag,
                 std::max(inc[1], 0.0), "ú", tag, std::max(inc[0], 0.0));
  }
  Print_Protokoll_Titel(out, "Bewehrung:");
  std::fprintf(out, "%sA╬\\s%so╬r = %.2f cm╬/2╬r,  A╬\\s%su╬r = %.2f cm╬/2╬r", ind, tag,
               g.test[1] + std::max(inc[1], 0.0), tag, g.test[0] + std::max(inc[0], 0.0));
  if (r[4] > g.rho_max - 0.001) std::fprintf(out, ",  ã = %.2lf%% > max ã", r[4]);
  std::fputs("\n", out);
}

// The text block of an origin after its states.
void Stbfr15_Gebrauch_Text(const Stbfr15_Gebrauch& g, const ResultState& st, int rc) {
  FILE* out = g.out;
  if (!out) return;
  const Calc15_Daten& d = *g.d;
  const char* ind = g.ind;
  const bool ring = g.Ri > 0.001;
  const double* r = st.result;
  Print_Protokoll_Titel(out, Stbfr15_Einachsig(g.member_kind) ? "Einachsiger Gebrauchsfähigkeitsnachweis:"
                                                              : "Gebrauchsfähigkeitsnachweis:");
  Print_Protokoll_Titel(out, "Eingangsbewehrung:");
  if (!g.kreis) {
    std::fprintf(out, "%sA╬\\s0o╬r = %.2f cm╬/2╬r,  A╬\\s0u╬r = %.2f cm╬/2╬r", ind, g.test[1], g.test[0]);
  } else {
    std::fprintf(out, "%sA╬\\s0a╬r = %.2f cm╬/2╬r", ind, g.test[0]);
    if (ring) std::fprintf(out, ",  A╬\\s0i╬r = %.2f cm╬/2╬r", g.test[1]);
  }
  if (g.designed) std::fputs(" (aus Kontrollbemessung !)", out);
  std::fputs("\n", out);
  const bool crack = g.kind == 2;
  const double* inc = crack ? d.as_riss : d.as_spannung;
  const bool failed = rc != 0 || inc[0] < -0.1;
  const bool increased = !failed && (inc[0] > 0.001 || ((ring || !g.kreis) && inc[1] > 0.001));
  if (!g.kreis) {
    Stbfr15_Gebrauch_Text_Seiten(g, st, rc, failed, increased);
    return;
  }
  if (crack) {
    if (d.riss_mindestbew < 2) {
      Print_Protokoll_Titel(out, "Mindestbewehrung:");
      if (d.riss_as_min[0] < -0.1)
        std::fprintf(out, "%smin A╬\\sra╬r nicht ermittelbar !\n", ind);
      else
        std::fprintf(out, "%smin A╬\\sra╬r = %.2f cm╬/2╬r/m\n", ind, d.riss_as_min[0]);
    }
    if (d.riss_begrenzung && !failed) {
      const char* pre = increased ? "infolge A╬\\sr╬r:  " : "";
      Print_Protokoll_Titel(out, "Maximale Stahlspannungen:");
      std::fprintf(out, "%s%s%s╬\\ra╬r = %.2f MN/m╬/2╬r\n", ind, pre, "╠", d.riss_sigma_s[0]);
      const double given = Stbfr15_Code(g, 60);
      const double lim = d.riss_sigma_s[0] > 0.001 ? d.riss_ds_grenz[0] : given;
      Print_Protokoll_Titel(out, "Grenzdurchmesser:");
      std::fprintf(out, "%s%slim d╬\\sra╬r = %.1f mm %s %.0f mm\n", ind, "", lim,
                   Oli_Compare_Text_Ge(static_cast<float>(lim), static_cast<float>(given)), given);
    }
  } else {
    Print_Protokoll_Titel(out, "Maximale Stahlzugspannungen, minimale Betondruckspannungen:");
    std::fprintf(out, "%saus Eingangsbew.:    %s╬\\s0a╬r = %.2f MN/m╬/2╬r,  %s╬\\c0╬r = %.2f MN/m╬/2╬r\n", ind, "╠",
                 d.spann_sigma_s0_max[0] * 0.001, "╠", d.spann_sigma_c0[0] * 0.001);
    if (!failed && increased) {
      std::fprintf(out, "%saus erf. Bewehrung:", ind);
      if (d.spannung_stahl)
        std::fprintf(out, "  %s╬\\sa╬r = %.2f %s %.1f MN/m╬/2╬r", "╠", d.spann_sigma_s_max[0] * 0.001,
                     Oli_Compare_Text(static_cast<float>(d.spann_sigma_s_max[0] * 0.001),
                                      static_cast<float>(d.sigma_s_grenze)),
                     d.sigma_s_grenze);
      if (d.spannung_stahl && d.spannung_beton) std::fputs(",", out);
      if (d.spannung_beton)
        std::fprintf(out, "  %s╬\\ca╬r = %.2f %s %.1f MN/m╬/2╬r", "╠", -d.spann_sigma_c[0] * 0.001,
                     Oli_Compare_Text(static_cast<float>(-d.spann_sigma_c[0] * 0.001),
                                      static_cast<float>(d.sigma_c_grenze)),
                     d.sigma_c_grenze);
      std::fputs("\n", out);
    }
  }
  if (failed) {
    Print_Protokoll_Titel(out, "Fehler !");
    return;
  }
  const char* tag = crack ? "r" : "";
  if (increased) {
    Print_Protokoll_Titel(out, "Bewehrungszuwachs:");
    if (ring)
      std::fprintf(out, "%s%sA╬\\s%sa╬r = %.2f cm╬/2╬r,  %sA╬\\s%si╬r = %.2f cm╬/2╬r\n", ind, "ú", tag, inc[0], "ú",
                   tag, inc[1]);
    else
      std::fprintf(out, "%s%sA╬\\s%sa╬r = %.2f cm╬/2╬r\n", ind, "ú", tag, inc[0]);
  }
  Print_Protokoll_Titel(out, "Bewehrung:");
  std::fprintf(out, "%sA╬\\s%sa╬r = %.2f cm╬/2╬r", ind, tag, g.test[0] + std::max(inc[0], 0.0));
  if (ring) std::fprintf(out, ",  A╬\\s%si╬r = %.2f cm╬/2╬r", tag, g.test[1] + std::max(inc[1], 0.0));
  if (r[4] > g.rho_max - 0.001) std::fprintf(out, ",  ã = %.2lf%% > max ã", r[4]);
  std::fputs("\n", out);
}

// The crack or stress check of a circle or ring, one engine run per origin
// of the states. Returns 0, 1 when a state failed, or the engine's user abort.
int Stbfr15_Gebrauchspass(Stbfr15_Gebrauch& g) {
  Calc15_Daten& d = *g.d;
  ResultStateList* list = g.list;
  const uint32_t bit = Stbfr15_Pruefbit(g.kind);
  auto offen = [&](const ResultState& st) {
    return st.flags && st.flags->active && st.forces && st.result && !(st.flags->bits & bit) &&
           Is_Stb_Zustand_Relevant(&st, g.kind, g.member_kind);
  };
  int result = 0;
  for (;;) {
    int first = -1;
    for (int i = 0; i < list->count && first < 0; ++i)
      if (offen(list->states[i])) first = i;
    if (first < 0) break;
    const void* origin = list->states[first].origin;
    std::vector<int> index;
    for (int i = first; i < list->count; ++i)
      if (offen(list->states[i]) && list->states[i].origin == origin) index.push_back(i);
    const int n = static_cast<int>(index.size());
    if (Calc15_Alloc_Zeilen(&d.bemessung.zeilen, n) > 0 || Calc15_Alloc_Zeilenergebnisse(&d.zeilenergebnisse, n) > 0)
      return Set_Stb_Fehlerstatus(6, list, g.kind, g.member_kind);
    d.bemessung.anz_zeilen = n;
    Stbfr15_Zeilen(d, *list, index, g.f, g.kreis);
    d.modus = 4;
    d.schub = 0;
    d.as_eingabe = 0;
    d.as_u = g.test[0];
    d.as_o = g.Ri > 0.001 || !g.kreis ? g.test[1] : 0.0;
    Stbfr15_Pruefungen(g);
    const int rc = Calc15_Run_Nachweis(&d, nullptr);
    if (rc < 0) return rc;
    bool failed = false;
    for (int j = 0; j < n; ++j) {
      ResultState& st = list->states[index[j]];
      failed = Stbfr15_Gebrauch_Zustand(g, st, j, rc) || failed;
      Stbfr15_Kraefte_Zeile(g, st);
    }
    Stbfr15_Gebrauch_Text(g, list->states[index[0]], rc);
    if (failed) result = 1;
  }
  if (g.out) std::fputs("\n", g.out);
  return result;
}

// The fatigue check of a circle or ring: what one engine run found per
// layer (outer, inner) and for the concrete and the stirrups.
struct Stbfr15_Ermuedungslauf {
  bool ran = false;
  int rc = 0;
  double inc[2] = {0.0, 0.0};                  // increase of the bars [cm²]
  double smax[2] = {}, smin[2] = {};           // steel stresses under the result [kN/m²]
  double s0max[2] = {}, s0min[2] = {};         // under the input
  double beton = 0.0, cd_min = 0.0, cd_max = 0.0, beton_grenze = 1.0;
  double asw = 0.0, sw_max = 0.0, sw_min = 0.0;  // the stirrups [cm²/m, MN/m²]
};

// One load of the fatigue check: N, the moment about one axis and the
// shear force across it.
struct Stbfr15_Schwinglast {
  double N, M, V;
};

// Runs the fatigue check on the loads (two at least) with the
// reinforcement under test. 0, 1 out of memory, negative: the engine's
// user abort.
int Stbfr15_Ermuedung_Lauf(Stbfr15_Gebrauch& g, const std::vector<Stbfr15_Schwinglast>& loads,
                           Stbfr15_Ermuedungslauf* out) {
  Calc15_Daten& d = *g.d;
  *out = Stbfr15_Ermuedungslauf{};
  out->asw = g.asw_basic;
  const int n = static_cast<int>(loads.size());
  if (n < 2) return 0;
  if (Calc15_Alloc_Zeilen(&d.bemessung.zeilen, n) > 0 || Calc15_Alloc_Zeilenergebnisse(&d.zeilenergebnisse, n) > 0)
    return 1;
  d.bemessung.anz_zeilen = n;
  for (int j = 0; j < n; ++j) {
    Calc15_Zeile& z = d.bemessung.zeilen[j];
    z = Calc15_Zeile{};
    z.gamma = z.gamma_v = 1.0;
    z.N = loads[j].N, z.M = loads[j].M, z.V = loads[j].V;
  }
  d.modus = 4;
  d.schub = 0;
  d.as_eingabe = 0;
  d.as_u = g.test[0];
  d.as_o = g.Ri > 0.001 || !g.kreis ? g.test[1] : 0.0;
  Stbfr15_Pruefungen(g);
  d.asw_erf_kopie = g.asw_basic;
  for (int q = 0; q < 2; ++q) d.ermued_schub[q] = 0.0;
  out->ran = true;
  out->rc = Calc15_Run_Nachweis(&d, nullptr);
  if (out->rc < 0) return out->rc;
  for (int q = 0; q < 2; ++q) {
    out->inc[q] = d.as_ermuedung[q];
    out->smax[q] = d.ermued_sigma_s_max[q], out->smin[q] = d.ermued_sigma_s_min[q];
    out->s0max[q] = d.ermued_sigma_s0_max[q], out->s0min[q] = d.ermued_sigma_s0_min[q];
  }
  out->beton = d.ermued_beton[0];
  out->cd_min = d.sigma_cd_min[0], out->cd_max = d.sigma_cd_max[0];
  if (d.ermued_beton_w4[0] > 0.001) out->beton_grenze = d.ermued_beton_w4[0] * 0.001;
  if (g.shear_fatigue) {
    out->asw = d.ermued_schub[0];
    out->sw_max = d.ermued_schub_w1[0], out->sw_min = d.ermued_schub_w2[0];
  }
  return 0;
}

// Of the runs about the two axes the more unfavourable, per layer, for the
// concrete and for the stirrups; a failure of either wins.
Stbfr15_Ermuedungslauf Stbfr15_Ungunst(const Stbfr15_Ermuedungslauf& a, const Stbfr15_Ermuedungslauf& b) {
  if (!b.ran) return a;
  if (!a.ran) return b;
  Stbfr15_Ermuedungslauf r = a;
  r.rc = a.rc != 0 ? a.rc : b.rc;
  for (int q = 0; q < 2; ++q) {
    bool take_b;
    if (a.inc[q] < -0.1)
      take_b = false;
    else if (b.inc[q] < -0.1)
      take_b = true;
    else if (std::fabs(b.inc[q] - a.inc[q]) < 0.001)
      take_b = b.smax[q] - b.smin[q] > a.smax[q] - a.smin[q];
    else
      take_b = b.inc[q] > a.inc[q];
    if (!take_b) continue;
    r.inc[q] = b.inc[q];
    r.smax[q] = b.smax[q], r.smin[q] = b.smin[q], r.s0max[q] = b.s0max[q], r.s0min[q] = b.s0min[q];
  }
  if (a.beton > -0.1 && (b.beton < -0.1 || b.beton > a.beton))
    r.beton = b.beton, r.cd_min = b.cd_min, r.cd_max = b.cd_max, r.beton_grenze = b.beton_grenze;
  if (a.asw > -0.1 && (b.asw < -0.1 || b.asw > a.asw)) r.asw = b.asw;
  if (std::fabs(b.sw_max - b.sw_min) > std::fabs(r.sw_max - r.sw_min)) r.sw_max = b.sw_max, r.sw_min = b.sw_min;
  return r;
}

// A stress in the fatigue texts: negative ones in brackets.
struct Stbfr15_Klammer {
  const char* auf;
  double v;
  const char* zu;
};
Stbfr15_Klammer Stbfr15_Spannung(double kn_m2) {
  const double v = kn_m2 * 0.001;
  return v < 0.0 ? Stbfr15_Klammer{"(", v, ")"} : Stbfr15_Klammer{"", v, ""};
}

// The text block of the fatigue check after its states.
void Stbfr15_Ermuedung_Text(const Stbfr15_Gebrauch& g, const Stbfr15_Ermuedungslauf& e, bool failed) {
  FILE* out = g.out;
  if (!out) return;
  const Calc15_Daten& d = *g.d;
  const char* ind = g.ind;
  const bool ring = g.Ri > 0.001;
  // DIN 1045 (7.88) checks the fatigue of working loads: a serviceability check.
  if (g.alt) {
    Print_Protokoll_Titel(out, Stbfr15_Einachsig(g.member_kind) ? "Einachsiger Gebrauchsfähigkeitsnachweis:"
                                                                : "Gebrauchsfähigkeitsnachweis:");
  } else {
    Print_Protokoll_Titel(out, Stbfr15_Einachsig(g.member_kind) ? "Einachsiger Tragfähigkeitsnachweis:"
                                                                : "Tragfähigkeitsnachweis:");
    std::fprintf(out, "%sMaterialsicherheitsbeiwerte:  %s╬\\c,fat╬r = %.2f,  %s╬\\s,fat╬r = %.2f\n", ind, "└",
                 g.gamma_c_fat, "└", g.gamma_s_fat);
  }
  Print_Protokoll_Titel(out, "Eingangsbewehrung:");
  if (!g.kreis) {
    std::fprintf(out, "%sA╬\\s0o╬r = %.2f cm╬/2╬r,  A╬\\s0u╬r = %.2f cm╬/2╬r", ind, g.test[1], g.test[0]);
  } else {
    std::fprintf(out, "%sA╬\\s0a╬r = %.2f cm╬/2╬r", ind, g.test[0]);
    if (ring) std::fprintf(out, ",  A╬\\s0i╬r = %.2f cm╬/2╬r", g.test[1]);
  }
  if (g.designed) std::fputs(" (aus Kontrollbemessung !)", out);
  if (g.asw_basic > 0.01) std::fprintf(out, ",  a╬\\sb0╬r = %.2f cm╬/2╬r/m", g.asw_basic);
  std::fputs("\n", out);
  if (g.Stahl()) {
    const double limit = Stbfr15_Code(g, 56) / g.gamma_s_fat;
    if (!g.alt) {
      Print_Protokoll_Titel(out, "Ermüdungsnachweis für Stahl:");
      std::fprintf(out, "%sMaterialgrenzwert:  %s%s╬\\s,fat╬r = %.2lf MN/m╬/2╬r\n", ind, "ú", "╠", limit);
    }
    Print_Protokoll_Titel(out, "Maximale Stahlspannungsdifferenz:");
    // The layers in their order: outer and inner, or the upper and the lower face.
    const char* layer[2] = {"a", "i"};
    int lagen = ring ? 2 : 1, lage[2] = {0, 1};
    if (!g.kreis) layer[0] = "u", layer[1] = "o", lagen = 2, lage[0] = 1, lage[1] = 0;
    std::fprintf(out, "%saus Eingangsbew.:    ", ind);
    for (int i = 0; i < lagen; ++i) {
      const int q = lage[i];
      const Stbfr15_Klammer o = Stbfr15_Spannung(e.s0max[q]), u = Stbfr15_Spannung(e.s0min[q]);
      std::fprintf(out, "%s%s%s╬\\0%s╬r = %s%.2f%s - %s%.2f%s = %.2f MN/m╬/2╬r", i ? ",  " : "", "ú", "╠", layer[q],
                   o.auf, o.v, o.zu, u.auf, u.v, u.zu, o.v - u.v);
    }
    std::fputs("\n", out);
    const bool increased = e.inc[0] > 0.001 || ((ring || !g.kreis) && e.inc[1] > 0.001);
    if (failed) {
      Print_Protokoll_Titel(out, "Fehler !");
    } else if (increased) {
      std::fprintf(out, "%saus erf. Bewehrung:  ", ind);
      for (int i = 0; i < lagen; ++i) {
        const int q = lage[i];
        const Stbfr15_Klammer o = Stbfr15_Spannung(e.smax[q]), u = Stbfr15_Spannung(e.smin[q]);
        const double range = o.v - u.v;
        std::fprintf(out, "%s%s%s╬\\%s╬r = %s%.2f%s - %s%.2f%s = ", i ? ",  " : "", "ú", "╠", layer[q], o.auf, o.v,
                     o.zu, u.auf, u.v, u.zu);
        if (ring || !g.kreis)
          std::fprintf(out, "%.2f MN/m╬/2╬r", range);
        else
          std::fprintf(out, "%.2f %s %.2f MN/m╬/2╬r", range,
                       Oli_Compare_Text(static_cast<float>(range), static_cast<float>(limit)), limit);
      }
      std::fputs("\n", out);
      Print_Protokoll_Titel(out, "Bewehrungszuwachs:");
      if (!g.kreis) {
        std::fprintf(out, "%s%sA╬\\sso╬r = %.2f cm╬/2╬r,  %sA╬\\ssu╬r = %.2f cm╬/2╬r", ind, "ú",
                     std::max(e.inc[1], 0.0), "ú", std::max(e.inc[0], 0.0));
      } else {
        std::fprintf(out, "%s%sA╬\\ssa╬r = %.2f cm╬/2╬r", ind, "ú", std::max(e.inc[0], 0.0));
        if (ring) std::fprintf(out, ",  %sA╬\\ssi╬r = %.2f cm╬/2╬r", "ú", std::max(e.inc[1], 0.0));
      }
      std::fputs("\n", out);
      Print_Protokoll_Titel(out, "Bewehrung:");
      const double total[2] = {g.test[0] + std::max(e.inc[0], 0.0),
                               ring || !g.kreis ? g.test[1] + std::max(e.inc[1], 0.0) : 0.0};
      if (!g.kreis)
        std::fprintf(out, "%sA╬\\sso╬r = %.2f cm╬/2╬r,  A╬\\ssu╬r = %.2f cm╬/2╬r", ind, total[1], total[0]);
      else if (ring)
        std::fprintf(out, "%sA╬\\ssa╬r = = %.2f cm╬/2╬r,  A╬\\ssi╬r = %.2f cm╬/2╬r", ind, total[0], total[1]);
      else
        std::fprintf(out, "%sA╬\\ssa╬r = %.2f cm╬/2╬r", ind, total[0]);
      const double ratio = (total[0] + total[1]) / g.ac_cm2 * 100.0;
      if (ratio > g.rho_max - 0.001) std::fprintf(out, ",  ã = %.2lf%% > max ã", ratio);
      std::fputs("\n", out);
    }
  }
  if (g.shear_fatigue) {
    const double limit = Stbfr15_Code(g, 210) / g.gamma_s_fat;
    Print_Protokoll_Titel(out, "Ermüdungsnachweis für die Querkraftbewehrung:");
    std::fprintf(out, "%sMaterialgrenzwert:  %s%s╬\\sv,fat╬r = %.2lf MN/m╬/2╬r\n", ind, "ú", "╠", limit);
    if (g.asw_basic > 0.01) {
      Print_Protokoll_Titel(out, "Maximale Spannungsdifferenz in MN/m╬/2╬r:");
      std::fprintf(out, "%saus %s:  ", ind, e.asw > g.asw_basic ? "erf. Bewehrung" : "Eingangsbew.");
      const Stbfr15_Klammer o = Stbfr15_Spannung(e.sw_max * 1000.0), u = Stbfr15_Spannung(e.sw_min * 1000.0);
      const double range = o.v - u.v;
      std::fprintf(out, "%s%s╬\\v╬r = %s%.2f%s - %s%.2f%s = %.2f %s %.2f\n", "ú", "╠", o.auf, o.v, o.zu, u.auf, u.v, u.zu,
                   range, Oli_Compare_Text(static_cast<float>(range), static_cast<float>(limit)), limit);
    } else {
      std::fprintf(out, "%sEingangsbewehrung nicht vorhanden\n", ind);
    }
    if (e.asw < -0.1) {
      Print_Protokoll_Titel(out, "Fehler !");
    } else if (e.asw > g.asw_basic + 0.001) {
      Print_Protokoll_Titel(out, "Bewehrungszuwachs in cm╬/2╬r/m:");
      std::fprintf(out, "%s%sa╬\\sQ╬r = %.2f\n", ind, "ú", e.asw - g.asw_basic);
    }
    Print_Protokoll_Titel(out, "Bewehrung in cm╬/2╬r/m:");
    std::fprintf(out, "%sa╬\\sQ╬r = %.2f\n", ind, e.asw);
  }
  if (g.Beton()) {
    Print_Protokoll_Titel(out, "Ermüdungsnachweis für Beton:");
    std::fprintf(out, "%sMaterialgrenzwert: f╬\\cd,fat╬r = %.2lf MN/m╬/2╬r\n", ind, d.f_cd_fat);
    Print_Protokoll_Titel(out, "Obere bzw. untere Betondruckspannung:");
    if (std::fabs(e.cd_max - e.cd_min) > 0.001) {
      std::fprintf(out, "%s%s╬\\cd,min%s╬r = %.2f N/mm╬/2╬r,  %s╬\\cd,max%s╬r = %.2f N/mm╬/2╬r", ind, "╠", ",equ",
                   e.cd_min, "╠", ",equ", e.cd_max);
      // Within 0.01 of its limit the utilisation shows as the limit.
      double u = e.beton;
      if (std::fabs(u - e.beton_grenze) < 0.01) u = e.beton_grenze;
      std::fprintf(out, "  %s  U╬\\c╬r = %.2f %s %.2f%s", "ê", u,
                   Oli_Compare_Text(static_cast<float>(u), static_cast<float>(e.beton_grenze)), e.beton_grenze, "");
      std::fputs(e.beton > e.beton_grenze ? " ╬b!!╬r\n" : "\n", out);
    } else {
      std::fprintf(out, "%s%s%s╬\\cd%s╬r = 0.0╬r\n", ind, "ú", "╠", ",equ");
    }
  }
}

// The fatigue check (kind 3) of a circle or ring: the states not yet
// checked, one engine run with N, My (and Vz) and one with N, Mz (and Vy),
// each with two loads at least; per layer the more unfavourable result.
// 0, 1 when a state failed, 6 memory, or the engine's user abort.
int Stbfr15_Ermuedungspass(Stbfr15_Gebrauch& g) {
  ResultStateList* list = g.list;
  std::vector<int> index;
  std::vector<Stbfr15_Schwinglast> axis[2];
  for (int i = 0; i < list->count; ++i) {
    const ResultState& st = list->states[i];
    if (!st.flags || !st.flags->active || !st.forces || !st.result || (st.flags->bits & 0x8u) ||
        !Is_Stb_Zustand_Relevant(&st, g.kind, g.member_kind))
      continue;
    index.push_back(i);
    const double* f = st.forces;
    const double N = Stb_Kraft(f[0]), My = Stb_Kraft(f[4]), Mz = Stb_Kraft(f[5]);
    double Vz = g.shear_fatigue ? Stb_Kraft(f[2]) : 0.0;
    const double Vy = g.shear_fatigue ? Stb_Kraft(f[1]) : 0.0;
    if (g.shear_fatigue && g.korrektur) Vz = Stb_Kraft(Vz + g.korrektur(My, N));
    if (N != 0.0 || My != 0.0 || Vz != 0.0) axis[0].push_back({N, My, Vz});
    // Beam-like members and the pile are checked about their second axis too.
    if (Stbfr15_Einachsig(g.member_kind) && (N != 0.0 || Mz != 0.0 || Vy != 0.0)) axis[1].push_back({N, Mz, Vy});
  }
  if (index.empty()) return 0;
  Stbfr15_Ermuedungslauf run[2];
  for (int a = 0; a < 2; ++a) {
    const int rc = Stbfr15_Ermuedung_Lauf(g, axis[a], &run[a]);
    if (rc < 0) return rc;
    if (rc > 0) return Set_Stb_Fehlerstatus(6, list, g.kind, g.member_kind);
  }
  const Stbfr15_Ermuedungslauf e = Stbfr15_Ungunst(run[0], run[1]);
  const bool ring = g.Ri > 0.001;
  const bool run_failed = e.rc != 0 || e.inc[0] < -0.1;
  int result = 0;
  for (int i : index) {
    ResultState& st = list->states[i];
    double* r = st.result;
    const double t[2] = {g.test[0], ring ? g.test[1] : 0.0};
    for (int q = 0; q < 4; ++q) r[q] = r[9 + q] = g.kreis ? (q < 2 ? t[q] : 0.0) : g.test_q[q], r[5 + q] = 0.0;
    r[4] = (r[0] + r[1] + r[2] + r[3]) / g.ac_cm2 * 100.0;
    uint32_t& bits = st.flags->bits;
    bits |= 0x8u;
    bool failed = run_failed || (g.Beton() && e.beton > 1.001);
    if (g.Stahl()) {
      bits |= 0x200u;
      if (e.inc[0] >= -0.1 && !g.kreis) {
        // By faces: the increases halved into the quarters, the lower
        // face's stresses into the first two slots of each group.
        double add[4];
        Stbfr15_Viertel(false, 0, std::max(e.inc[0], 0.0), std::max(e.inc[1], 0.0), add);
        for (int q = 0; q < 4; ++q) {
          const int f = q / 2;
          r[5 + q] = add[q];
          r[q] = g.test_q[q] + add[q];
          r[14 + q] = (e.smax[f] - e.smin[f]) * 0.001;
          r[19 + q] = e.smin[f] * 0.001;
          r[24 + q] = e.smax[f] * 0.001;
        }
        r[4] = (r[0] + r[1] + r[2] + r[3]) / g.ac_cm2 * 100.0;
      } else if (e.inc[0] >= -0.1) {
        for (int q = 0; q < 2; ++q) {
          const bool layer = q == 0 || ring;
          r[5 + q] = layer ? std::max(e.inc[q], 0.0) : 0.0;
          r[q] = t[q] + r[5 + q];
          r[14 + q] = layer ? (e.smax[q] - e.smin[q]) * 0.001 : 0.0;
          r[19 + q] = layer ? e.smin[q] * 0.001 : 0.0;
          r[24 + q] = layer ? e.smax[q] * 0.001 : 0.0;
          r[16 + q] = r[21 + q] = r[26 + q] = 0.0;
        }
        r[4] = (r[0] + r[1]) / g.ac_cm2 * 100.0;
      }
    }
    if (g.shear_fatigue) {
      bits |= 0x2u;
      r[29] = std::fabs(e.sw_max - e.sw_min);
      r[30] = e.asw < -0.1 ? -1.0 : e.asw;
      r[31] = e.asw < -0.1 ? -1.0 : std::max(e.asw - g.asw_basic, 0.0);
      r[32] = g.asw_basic;
    }
    if (g.Beton()) {
      bits |= 0x400u;
      r[18] = e.beton;
      r[23] = e.cd_max;
      r[28] = e.cd_min;
    }
    if (failed) {
      bits |= 0x1a000080u;
    } else if (r[4] > g.rho_max - 0.001) {
      bits |= 0x19000080u;
      failed = true;
    }
    if (failed) result = 1;
    // After a control design the input stays visible and the rest is the increase.
    if (g.designed) {
      r[9] = g.input[0], r[10] = ring ? g.input[1] : 0.0, r[11] = r[12] = 0.0;
      if (!g.kreis)
        for (int q = 0; q < 4; ++q) r[9 + q] = g.in_q[q];
      if (!failed)
        for (int q = 0; q < 4; ++q) r[5 + q] = std::max(r[q] - r[9 + q], 0.0);
    }
    if (!g.out) continue;
    Stbfr15_Kopf(g.point, st);
    // One line per axis with forces: the moment about it, the shear force across it.
    const double* f = st.forces;
    const double M[2] = {Stb_Kraft(f[4]), Stb_Kraft(f[5])}, V[2] = {Stb_Kraft(f[2]), Stb_Kraft(f[1])};
    const char* axes[2] = {"┴", "Ë"};
    int rows = 0;
    for (int a = 0; a < (Stbfr15_Einachsig(g.member_kind) ? 2 : 1); ++a) {
      if (Stb_Kraft(f[0]) == 0.0 && M[a] == 0.0 && V[a] == 0.0) continue;
      std::fprintf(g.out, "%s%s", g.ind, rows++ ? "                        " : "Nachweisschnittgrößen:  ");
      const char* ed = g.alt ? "" : "Ed";
      std::fprintf(g.out, "N╬\\%s╬r = %.2f kN,  M╬\\%s%s╬r = %.2f kNm  (%c╬\\%s%s╬r = %.2f kN)\n", ed, Stb_Kraft(f[0]),
                   axes[a], ed, M[a], g.alt ? 'Q' : 'V', axes[1 - a], ed, V[a]);
    }
  }
  Stbfr15_Ermuedung_Text(g, e, run_failed);
  if (g.out) std::fputs("\n", g.out);
  return result;
}

}  // namespace

void Reset_Stbfr15() {
  Stbfr15_Modul& m = Stbfr15_State();
  Stbfr15_Free_Daten(m.daten);
  m.daten = nullptr;
  m.meldung_gezeigt = 0;
  m.nad_gelesen = 0;
  m.nad.reset();
}

namespace {

// The utilisation of a designed state and, with the fire tables, its fire
// class: slots 13, 30 and 32, the governing state in the verification's
// design list file, and the state's fire lines.
struct Stbfr15_Brand {
  const Calc15_Daten* d;
  const Stbmat* m;
  const Stb_Punkt* point;
  double R, Ri, a_max;
  bool ec2_symbol;
  FILE* out;
  const char* ind;
};

Stb_Brandtabelle Stbfr15_Tabelle(const Stbfr15_Brand& b, const Calc15_Zeilenergebnis& e, double U) {
  const Calc15_Daten& d = *b.d;
  Stb_Brandtabelle t;
  t.code = d.brandtabelle_code;
  t.circular = 1;
  t.d = t.dmax = 2.0 * b.R;
  t.a = b.a_max;
  t.length = d.brandtabelle_w2;
  t.bars = b.point->pile ? b.point->pile->layout_code : 12;
  t.as = std::max(e.as_1, 0.0) + std::max(e.as_2, 0.0);
  t.ac = d.Ac * 1e4;
  t.fyd = b.m->n_bewehrung > 0 && b.m->bewehrung ? b.m->bewehrung[0].fyd : 0.0;
  t.fcd = b.m->n_beton > 0 && b.m->beton ? b.m->beton[0].fcd : 0.0;
  t.alpha_cc = b.m->nad_ec2 && b.m->nad_ec2->alpha_cc > 0.0 ? b.m->nad_ec2->alpha_cc : 1.0;
  t.level = U / 0.7;
  t.permitted = d.brandtabelle_w3;
  t.required = d.brandtabelle_seite;
  t.ec2 = b.ec2_symbol ? 1 : 0;
  return t;
}

void Stbfr15_Brandzustand(const Stbfr15_Brand& b, ResultState& st, const Calc15_Zeilenergebnis& e) {
  const Calc15_Daten& d = *b.d;
  if (!d.brandtabelle || d.brandtabelle_art >= 2) return;
  double* r = st.result;
  const double U = e.ausnutzung_brand;
  st.flags->bits |= kStbAusnutzung;
  r[13] = U;
  if (d.brandtabelle_art != 1) return;
  const double permitted = d.brandtabelle_w3;
  const Stb_Brandtabelle t = Stbfr15_Tabelle(b, e, U);
  bool ok = false;
  int c = -1;
  // A utilisation the engine could not determine (negative) reaches no
  // class: at a negative level the column formula would certify any.
  if (U >= 0.0 && permitted + 0.001 > U) {
    c = Calc_Stb_Brandtabelle_Klasse(t, nullptr, nullptr, nullptr);
    ok = t.code == 57 ? c >= t.required && c >= 0 : c >= 0;
  }
  if (ok && permitted > 0.0) {
    r[30] = c + 0.1, r[32] = U, r[13] = U / permitted;
  } else {
    ok = false;
    r[30] = -1.0, r[32] = r[13];
  }
  BemOliStream& list = Get_Bem_Oli_Stream();
  if (!list.file) return;
  const double last_class = list.governing[0], last_u = list.governing[1];
  const bool write = ok ? (last_class >= 0.0 && r[32] > last_u) : (last_class >= 0.0 || r[32] > last_u);
  if (!write) return;
  FILE* f = list.file;
  std::fseek(f, list.table_start, SEEK_SET);
  std::fprintf(f, "%s\316HAbschnitt %d bei x = %.2f m:\n", b.ind, b.point->section, b.point->x);
  std::fprintf(f, "%sBewehrung: A\316\\s,fi,a\316r = %.2lf cm²\n", b.ind, t.as);
  Write_Stb_Brandtabelle_Text(f, b.ind, t, true);
  if (e.flags2 & 0x1) std::fprintf(f, "%sBewehrungserhöhung erforderlich (s. A\316\\s,fi\316r) !\n", b.ind);
  // A shorter block must not leave the tail of the one it replaces.
  std::fflush(f);
  if (ftruncate(fileno(f), std::ftell(f)) != 0) std::fseek(f, 0, SEEK_END);
  list.governing[0] = r[30], list.governing[1] = r[32];
}

// The fire and utilisation lines of a state after its reinforcement line.
void Stbfr15_Brandtext(const Stbfr15_Brand& b, const ResultState& st, const Calc15_Zeilenergebnis& e) {
  const Calc15_Daten& d = *b.d;
  FILE* out = b.out;
  if (!out || !d.brandtabelle || d.brandtabelle_art >= 2) return;
  const bool tables = d.brandtabelle_art == 1;
  if (!tables) {
    const double U = st.result[13];
    if (U < 0.001)
      std::fprintf(out, "%sAusnutzung nicht ermittelbar !\n", b.ind);
    else
      std::fprintf(out, "%sAusnutzung:  U = %.2f  %s  1.0\n", b.ind, U,
                   Oli_Compare_Text(static_cast<float>(U), 1.0f));
    return;
  }
  Write_Stb_Brandtabelle_Text(out, b.ind, Stbfr15_Tabelle(b, e, e.ausnutzung_brand), false);
  if (e.flags2 & 0x1) std::fprintf(out, "%sBewehrungserhöhung erforderlich !\n", b.ind);
}

// What the lines of a designed state of the bending pass need.
struct Stbfr15_Biegetext {
  const Stbmat* m;
  int member_kind, situation;
  bool fire, tables, unreinforced, ring;
  double rho_max, min_factor;
  FILE* out;
  const char* ind;
  bool kreis = true;
  int pass = 0;
  // DIN 1045 (7.88), and the engine record of a helix-confined circle
  // (null: not confined).
  bool alt = false;
  const Calc15_Daten* helix = nullptr;
};

// The forces' index and the shear force's letter: design values of the
// new codes, working loads of DIN 1045 (7.88).
const char* Stbfr15_Index(bool alt) { return alt ? "" : "Ed"; }
char Stbfr15_Q(bool alt) { return alt ? 'Q' : 'V'; }

// The helix of a confined circle against what it may add to the column.
void Stbfr15_Umschnuerung_Text(const Stbfr15_Biegetext& t, const Calc15_Zeilenergebnis& e) {
  const Calc15_Daten& d = *t.helix;
  if (!d.umschnuert) {
    std::fprintf(t.out, "%sumschnürtes Druckglied:  Wendelbewehrung kann nicht berücksichtigt werden !\n", t.ind);
    return;
  }
  const double helix = d.umschnuerung_w1;
  const double limit = d.umschnuerung_w3 * 1e-4 * e.as_1 + d.umschnuerung_w2;
  std::fprintf(t.out,
               "%sumschnürtes Druckglied:  A╬\\w╬r%s╬\\sw╬r = %.1f kN %s %.1f kN = %s "
               "[(2.3A╬\\b╬r-1.4A╬\\k╬r)%s╬\\R╬r + A╬\\s╬r%s╬\\S,2%s╬r]\n",
               t.ind, "╗", helix, Oli_Compare_Text(static_cast<float>(helix), static_cast<float>(limit)), limit,
               "\275", "╗", "╗", "ë");
  std::fprintf(t.out, "%s  %s  Sicherheit%sgewährleistet !\n", t.ind, "ê", helix > limit ? " ╬bnicht╬r " : " ");
}

// The lines of one state of the bending pass (a circle or ring).
void Stbfr15_Biegung_Text(const Stbfr15_Biegetext& t, const ResultState& st, const Calc15_Zeilenergebnis& e,
                          const Calc15_Zeile& load) {
  FILE* out = t.out;
  if (!out) return;
  const char* ind = t.ind;
  const double* r = st.result;
  const char* ed = Stbfr15_Index(t.alt);
  const char q = Stbfr15_Q(t.alt);
  const char* am = t.kreis ? "" : Stbfr15_Achse(t.member_kind, t.pass, true);
  const char* av = t.kreis ? "" : Stbfr15_Achse(t.member_kind, t.pass, false);
  if (Stbfr15_Einachsig(t.member_kind)) {
    if (t.kreis)
      std::fprintf(out, "%sEinachsige Biegebemessung:\n", ind);
    else
      std::fprintf(out, "%sEinachsige Biegung um %s:\n", ind, t.pass == 0 ? "┴" : "Ë");
  }
  std::fprintf(out, "%sBemessungsschnittgrößen:  ", ind);
  if (t.member_kind != 0) std::fprintf(out, "N╬\\%s╬r = %.2f kN", ed, load.N);
  if (t.member_kind == 1) {
    std::fprintf(out, "(%c╬\\%s%s╬r = %.2f kN", q, av, ed, load.V);
  } else {
    std::fputs(",  ", out);
    std::fprintf(out, "M╬\\%s%s╬r = %.2f kNm  ", am, ed, load.M);
    std::fprintf(out, "(%c╬\\%s%s╬r = %.2f kN", q, av, ed, load.V);
  }
  if (t.member_kind != 3 && t.member_kind != 7) std::fprintf(out, ",  T╬\\%s╬r = %.2f kNm", ed, load.Mt);
  std::fputs(")\n", out);
  if (t.unreinforced) std::fprintf(out, "%sNachweis für unbewehrten Beton\n", ind);
  if (!t.fire && !t.alt) {
    std::fprintf(out,
                 "%sMaterialsicherheitsbeiwerte:  %s╬\\c╬r = %.2f,  %s╬\\s╬r = %.2f  "
                 "(%sBemessungssituation)\n",
                 ind, "└", t.m->gamma_c, "└", t.m->gamma_s, kStbSituation[t.situation]);
    std::fprintf(out,
                 "%sBemessungsfestigkeiten:  Beton f╬\\cd╬r = %.1f MN/m╬/2╬r,  Betonstahl "
                 "f╬\\yd╬r = %.1f MN/m╬/2╬r  f╬\\td╬r = %.1f MN/m╬/2╬r\n",
                 ind, t.m->beton[0].fcd, t.m->bewehrung[0].fyd, t.m->bewehrung[0].ftd);
  }
  if (e.flags & kC15Unbrauchbar) {
    if (e.flags & kC15Versagt) std::fprintf(out, "%sAbbruch:  Bewehrung nicht ermittelbar !\n", ind);
    if (e.flags & kC15Iteration) std::fprintf(out, "%sAbbruch:  Iterationsgrenze erreicht !\n", ind);
    if (e.flags & kC15RhoMax)
      std::fprintf(out, "%sAbbruch:  Gesamtbewehrungsgrad (max %s╬\\0╬r = %.1lf%%) überschritten !\n", ind, "╦",
                   t.rho_max);
    return;
  }
  if (!t.unreinforced) {
    // The fire tables' or the hot design's reinforcement, else the bending design's.
    const char* what = t.tables ? "%stabellarischer Brandschutznachweis:  A╬\\s,fi,a╬r = %.2f cm╬/2╬r"
                       : t.fire ? "%sHeißbemessung:  A╬\\s\260a╬r = %.2f cm╬/2╬r"
                                : "%sBiegebemessung:  A╬\\sba╬r = %.2f cm╬/2╬r";
    const char* inner = t.tables ? "  (A╬\\s,fi,i╬r = %.2f cm╬/2╬r)"
                        : t.fire ? "  (A╬\\s\260i╬r = %.2f cm╬/2╬r)"
                                 : "  (A╬\\sbi╬r = %.2f cm╬/2╬r)";
    if (t.kreis || t.fire) {
      std::fprintf(out, what, ind, r[21]);
      if (t.ring) std::fprintf(out, inner, r[22]);
    } else {
      // Upper face first: top and bottom, or left and right.
      std::fprintf(out, t.pass == 0 ? "%sBiegebemessung:  A╬\\sbo╬r = %.2f cm╬/2╬r,  A╬\\sbu╬r = %.2f cm╬/2╬r"
                                    : "%sBiegebemessung:  A╬\\sbl╬r = %.2f cm╬/2╬r,  A╬\\sbr╬r = %.2f cm╬/2╬r",
                   ind, std::max(e.as_2, 0.0), std::max(e.as_1, 0.0));
    }
    // DIN 1045 (7.88): the safety the design reached.
    if (t.alt)
      std::fprintf(out, ",  %s╬\\b╬r = %.2f\n", "└", e.gamma_ist);
    else
      std::fputs("\n", out);
    if (!t.kreis && (e.flags & kC15DruckGroesser))
      std::fprintf(out, "%sAchtung:  Druckbewehrung überprüfen%s !\n", ind, t.alt ? " 17.2.3(2)" : "");
  }
  if (t.tables && (e.flags2 & 0x1))
    std::fprintf(out, "%sBrandschutz maßgebend !\n", ind);
  else if (t.min_factor > 0.001 && (e.flags & (kC15DruckMindest | kC15Mindest)) && t.alt)
    std::fprintf(out, "%sBewehrung bezogen auf den statisch erforderlichen Querschnitt (min %s╬\\0╬r = 0.8%%) !\n",
                 ind, "ã");
  else if (t.min_factor > 0.001 && (e.flags & (kC15DruckMindest | kC15Mindest)))
    std::fprintf(out, "%sMindestbewehrung (%s) maßgebend !\n", ind,
                 (e.flags & kC15DruckMindest) ? "Stütze" : "Balken");
  if (!t.fire) {
    if (t.alt)
      std::fprintf(out, "%sDehnungen:  %s╬\\b1u╬r = %.2f%s,  %s╬\\s2u╬r = %.2f%s,  %s╬\\b2u╬r = %.2f%s\n", ind, "¥",
                   e.eps_rand_min, "ë", "¥", e.eps_s_max, "ë", "¥", e.eps_rand_max, "ë");
    else
      std::fprintf(out, "%sDehnungen:  %s╬\\c2u╬r = %.2f%s,  %s╬\\s1u╬r = %.2f%s,  %s╬\\c1u╬r = %.2f%s\n", ind, "¥",
                   e.eps_rand_min, "ë", "¥", e.eps_s_max, "ë", "¥", e.eps_rand_max, "ë");
    if (e.flags & 0x100)
      std::fprintf(out, "%sAchtung:  Dehnungszustand nicht ermittelbar (keine Schubbemessung) !\n", ind);
  }
  if (t.unreinforced) {
    std::fprintf(out, "%s %s  Nachweis erfüllt\n", ind, "ê");
    return;
  }
  if (t.helix) Stbfr15_Umschnuerung_Text(t, e);
  // Other sections: the faces' totals, always.
  if (!t.kreis) {
    const double oben = t.pass == 0 ? r[2] + r[3] : r[0] + r[3], unten = t.pass == 0 ? r[0] + r[1] : r[1] + r[2];
    std::fprintf(out, t.pass == 0 ? "%seinschl. Grundbewehrung:  A╬\\so╬r = %.2f cm╬/2╬r,  A╬\\su╬r = %.2f cm╬/2╬r"
                                  : "%seinschl. Grundbewehrung:  A╬\\sl╬r = %.2f cm╬/2╬r,  A╬\\sr╬r = %.2f cm╬/2╬r",
                 ind, oben, unten);
    if (r[4] >= -0.1)
      std::fprintf(out, ",  %s╬\\s╬r = %.2f%%\n", "╦", r[4]);
    else
      std::fputs("\n", out);
    return;
  }
  // The input reinforcement above the designed one.
  if (r[0] > r[21] + 0.001 || (t.ring && r[1] > r[22] + 0.001)) {
    std::fprintf(out, "%seinschl. Grundbewehrung:  A╬\\sa╬r = %.2f cm╬/2╬r", ind, r[0]);
    if (t.ring) std::fprintf(out, "  (A╬\\si╬r = %.2f cm╬/2╬r)", r[1]);
    if (r[4] >= -0.1)
      std::fprintf(out, ",  %s╬\\s╬r = %.2f%%\n", "╦", r[4]);
    else
      std::fputs("\n", out);
  }
}

// What the state II design of a nonlinear verification's state works with.
struct Stbfr15_Z2 {
  Calc15_Daten* d;
  Stbmat* m;
  Stb_Zustand2* z;
  std::function<void()> materials;  // the record's materials afresh
  int kind, norm;
  bool neu;    // the new codes (partial factors)
  bool ec2;    // EN 1992: buckling with the stiffness factor γcE
  bool annex;  // EN 1992 or its bridge family: the annex's serviceability factors
  int law;
  bool ohne_kriechen;  // s2: the strain states without creep and shrinkage
  bool design;         // s0 with the design on: design, else (buckling) check
  bool ring;
  double gamma_b, gamma_q;
  double tiefe;  // m
  bool kriechen;       // the point's creep and shrinkage apply
  double phi, eps_cs;  // creep coefficient, shrinkage strain [‰]
  const double* factors;
  double fck;
};

// One state of a nonlinear verification: designed (s0) or, for buckling,
// checked with its reinforcement, then its strain state under the same
// forces. Its failures are lines on standard output and give 1 with the
// state's values marked; they never abort the run.
int Stbfr15_Zustand2(const Stbfr15_Z2& k, ResultStateList* list, int member_kind, FILE* abort_stream) {
  Calc15_Daten& d = *k.d;
  Stbmat& m = *k.m;
  Stb_Zustand2& z = *k.z;
  Stbmat_Beton& beton = m.beton[0];
  auto fehler = [&](const char* text) {
    if (text) std::puts(text);
    z.oben = z.unten = -1.0;
    z.eps_oben = z.eps_unten = 0.0;
    z.tiefe = 1.0;
    return 1;
  };
  // The situation's partial factors (old code: none); deflections with
  // the annex's serviceability factors.
  k.materials();
  if (!k.neu) {
    m.gamma_c = m.gamma_s = 1.0;
  } else if (k.kind == 8) {
    m.gamma_c = k.annex && m.nad_ec2 && m.nad_ec2->gamma_c_sls > 0.001 ? m.nad_ec2->gamma_c_sls : 1.0;
    m.gamma_s = k.annex && m.nad_ec2 && m.nad_ec2->gamma_s_sls > 0.001 ? m.nad_ec2->gamma_s_sls : 1.0;
  } else {
    const int sit = (z.situation & 0x100000u) ? 1 : (z.situation & 0x200000u) ? 2 : 0;
    const int slot = 2 + 2 * (sit == 2 ? 3 : sit);
    double gc = k.factors[slot], gs = k.factors[slot + 1];
    Get_Teilsicherheitsbeiwerte(k.norm, k.fck, 2, &gc, &gs, m.nad_ec2);
    m.gamma_c = gc, m.gamma_s = gs;
  }
  if (k.kriechen) beton.phi = k.phi, beton.eps_cs = k.eps_cs;
  if (Calc_Stbmat_Werte(&m, 0) && (m.n_beton < 1 || m.n_bewehrung < 1)) {
    Stb_Abbruch(abort_stream, " Abbruch: Fehler bei den Materialdaten !\n");
    fehler(nullptr);
    return Set_Stb_Fehlerstatus(2, list, k.kind, member_kind);
  }
  if (Calc15_Alloc_Zeilen(&d.bemessung.zeilen, 1) > 0 || Calc15_Alloc_Zeilenergebnisse(&d.zeilenergebnisse, 1) > 0) {
    Stb_Abbruch(abort_stream, " Abbruch: Speicherfehler bei den Bemessungslasten oder Ergebnisdaten !\n");
    fehler(nullptr);
    return Set_Stb_Fehlerstatus(6, list, k.kind, member_kind);
  }
  double as_u = z.unten, as_o = z.oben;
  const double N = Stb_Kraft(z.N), M = Stb_Kraft(z.M);
  z.tiefe = k.tiefe;
  if (N == 0.0 && M == 0.0) {
    // No forces: the reinforcement it has, no strains.
    z.eps_oben = z.eps_unten = 0.0;
    return 0;
  }
  d.schub = 0;
  // An accidental state tells the engine so.
  d.brandtabelle_w1 = (k.neu && (z.situation & 0x100000u)) ? 1.0 : 0.0;
  Calc15_Zeile last{};
  last.gamma = k.gamma_b;
  last.gamma_v = k.gamma_q;
  last.N = N;
  last.M = M;
  auto lauf = [&](int modus, double faktor) {
    d.bemessung.anz_zeilen = 1;
    // The factor on the forces: the engine's design under the new codes
    // takes a row's own factor as 1.
    d.bemessung.zeilen[0] = last;
    d.bemessung.zeilen[0].N *= faktor;
    d.bemessung.zeilen[0].M *= faktor;
    Calc15_Clear_Zeilenergebnis(&d.zeilenergebnisse[0]);
    d.modus = modus;
    d.as_u = as_u, d.as_o = as_o;
    return Calc15_Run_Nachweis(&d, nullptr);
  };
  // The state II law: the full concrete strength, the law of s1, the
  // situation's factors built into the law (the engine then divides by 1);
  // buckling by EN 1992 with the stiffness factor γcE.
  auto gesetz = [&]() {
    beton.alpha_vorgabe = beton.alpha_cc = 1.0;
    m.sdl_typ = k.law;
    if (k.ohne_kriechen) beton.phi = beton.eps_cs = 0.0;
    if (!k.neu) return;
    const double gc = m.gamma_c;
    Push_Stbmat_Werte(&m, m.gamma_c, m.gamma_s, 0);
    m.gamma_c = m.gamma_s = 1.0;
    if (k.kind == 7 && k.ec2 && m.nad_ec2 && m.nad_ec2->gamma_ce > 0.0) {
      beton.fcd *= gc / m.nad_ec2->gamma_ce;
      beton.n_exponent = Calc_Plastizitaetszahl_k(4, beton.fcd, beton.ecm, beton.eps_c2);
    }
  };
  auto zurueck = [&]() {
    if (k.neu) Pop_Stbmat_Werte(&m);
  };
  if (k.design) {
    // Checked first with what the state has; designed when that is not
    // enough. Deflections under 1.05 times the forces.
    gesetz();
    const double f = k.kind == 8 ? 1.05 : 1.0;
    int rc = lauf(1, f);
    bool bemessen = false;
    if (rc >= 0) {
      const Calc15_Zeilenergebnis& e = d.zeilenergebnisse[0];
      if (rc > 0 || (e.flags & kC15Versagt) || e.sicherheit < 1.001) {
        rc = lauf(0, f);
        bemessen = true;
      }
    }
    zurueck();
    if (rc < 0) return rc;
    const Calc15_Zeilenergebnis& e = d.zeilenergebnisse[0];
    if (rc > 0 || (e.flags & kC15Unbrauchbar)) return fehler("Z2: Fehler bei der Biegebemessung");
    if (bemessen) {
      as_u = std::max(as_u, e.as_1);
      if (d.typ != kC15Kreis || k.ring) as_o = std::max(as_o, e.as_2);
    }
  } else if (k.kind == 7) {
    // Buckling without design: the safety of the reinforcement it has.
    beton.phi = beton.eps_cs = 0.0;
    const int rc = lauf(1, 1.0);
    if (rc < 0) return rc;
    const Calc15_Zeilenergebnis& e = d.zeilenergebnisse[0];
    // A safety found but too small says so; anything else is a failure.
    if (e.sicherheit > 0.001 && e.sicherheit < 0.995)
      return fehler("Z2: Kontrolle: minimale Sicherheit nicht erreicht");
    if (rc > 0 || (e.flags & kC15Unbrauchbar)) return fehler("Z2: Fehler bei der Kontrolle (Sicherheitsnachweis)");
    if (k.kriechen) beton.phi = k.phi, beton.eps_cs = k.eps_cs;
  }
  // The strain state under the forces with the reinforcement found.
  gesetz();
  const int rc = lauf(2, 1.0);
  zurueck();
  if (rc < 0) return rc;
  if (rc > 0 || (d.zeilenergebnisse[0].flags & kC15Versagt)) return fehler("Z2: Fehler beim Dehnungszustand");
  z.unten = as_u, z.oben = as_o;
  z.eps_oben = d.eps_rand_oben, z.eps_unten = d.eps_rand_unten;
  return 0;
}

}  // namespace

namespace {

// One design point of the uniaxial driver: the verification, the point and
// its states, the kind and norm decoded, the engine record with its
// materials, the section and the reinforcement the point has.
struct Stbfr15_Lauf {
  Stb_Nachweis* nw;
  const Stb_Punkt* point;
  ResultStateList* list;
  int pass;
  FILE* abort_stream;
  int kind = 0, family60 = 0, ec2 = 0, family90 = 0;
  bool fire = false, alt = false, helix = false, z2 = false, tables = false;
  double gamma_b = 1.0, gamma_q = 1.0;
  int list_kind = 0, norm = 0;
  const SectionHeader* h = nullptr;
  const float* row = nullptr;
  int mk = 0;
  bool kreis = false, balken = false;
  const Stb_Pfahlblock* pile = nullptr;
  int* s = nullptr;
  int shear_design = 0;
  Calc15_Daten* d = nullptr;
  Stbmat* m = nullptr;
  int grade = 0, law = 0;
  // The record's materials afresh (reset per situation and check, so the
  // user-defined grades are set again each time).
  std::function<void()> materials{};
  double R = 0.0, Ri = 0.0, a_outer = 0.0, a_inner = 0.0;
  int anordnung = 0;
  bool confined = false;
  // The shear force a member of variable depth adds (kinds 3 and 7).
  bool korrektur = false;
  std::function<double(double, double)> querkraft_korrektur{};
  double asw_basic = 0.0;
  double as_outer = 0.0, as_inner = 0.0;
  double in_q[4] = {0.0, 0.0, 0.0, 0.0};
  double ac_cm2 = 0.0, rho_max = 0.0;
  FILE* out = nullptr;
  const char* ind = "";
};

// Section (cm): a circle's radii and axis distances as its value row gives
// them; a rectangle in the pass's direction (the second pass swaps height
// and width and takes the left and right faces), T and I sections.
void Stbfr15_Querschnitt(Stbfr15_Lauf& l) {
  Calc15_Daten& d = *l.d;
  const float* row = l.row;
  const int pass = l.pass;
  const double R = l.R, Ri = l.Ri;
  int& anordnung = l.anordnung;
  if (l.kreis) {
    d.typ = kC15Kreis;
    d.h = R;
    d.hf_o = Ri;
    d.b = 0.0;
    d.d_u = l.a_outer;
    d.d_o = Ri > 0.001 ? l.a_inner : 0.0;
    d.Ac = std::numbers::pi * (R * R - Ri * Ri) * 1e-4;
  } else {
    d.d_o = row[pass == 0 ? 41 : 43];
    d.d_u = row[pass == 0 ? 42 : 44];
    if (l.h->shape == 1) {
      d.typ = kC15Rechteck;
      d.h = row[pass == 0 ? 1 : 0];
      d.b = row[pass == 0 ? 0 : 1];
      d.Ac = d.h * d.b * 1e-4;
      if (pass == 0 && anordnung == 2) anordnung = 1;
      if (pass == 1 && anordnung == 1) anordnung = 2;
    } else if (l.h->shape == 2) {
      d.typ = kC15T;
      d.h = row[1], d.hf_o = row[3], d.b = row[2], d.b_o = row[0];
      d.Ac = (row[2] * (row[1] - row[3]) + row[3] * row[0]) * 1e-4;
    } else {
      d.typ = kC15I;
      d.hf_o = row[0], d.hf_u = row[4], d.h = row[0] + row[2] + row[4];
      d.b = row[3], d.b_o = row[1], d.b_u = row[5];
      d.Ac = (row[0] * row[1] + row[4] * row[5] + row[3] * (d.h - row[0] - row[4])) * 1e-4;
    }
  }
}

// 14. Dimension checks: 0 when the section can be designed, else the
// driver's failure status.
int Stbfr15_Abmessungen_Pruefen(const Stbfr15_Lauf& l) {
  const Calc15_Daten& d = *l.d;
  const double R = l.R, Ri = l.Ri, a_outer = l.a_outer, a_inner = l.a_inner;
  const bool kreis = l.kreis;
  if (kreis ? R < 0.001 || (l.confined && l.row[9] >= R - 0.001) : d.h < 0.001 || d.b < 0.001) {
    Stb_Abbruch(l.abort_stream, " Abbruch: Querschnittsabmessungen überprüfen !\n");
    return Set_Stb_Fehlerstatus(2, l.list, l.kind, l.h->member_kind);
  }
  if (kreis ? a_outer < 0.001 || (Ri > 0.001 && a_inner < 0.001) : d.d_o < 0.001 || d.d_u < 0.001) {
    Stb_Abbruch(l.abort_stream, " Abbruch: Achsabstände überprüfen !\n");
    return Set_Stb_Fehlerstatus(2, l.list, l.kind, l.h->member_kind);
  }
  if (kreis ? (Ri > 0.001 ? a_outer + a_inner : a_outer) > R - Ri - 0.001 : d.d_o + d.d_u > d.h - 0.001) {
    Stb_Abbruch(l.abort_stream, " Abbruch: Achsabstände in Bezug auf die Querschnittsabmessungen überprüfen !\n");
    return Set_Stb_Fehlerstatus(2, l.list, l.kind, l.h->member_kind);
  }
  return 0;
}

// Shear fields of the record: stirrup grade, stirrup angle, strut value,
// the basic stirrups of the pile.
void Stbfr15_Schubfelder(Stbfr15_Lauf& l) {
  Calc15_Daten& d = *l.d;
  const float* row = l.row;
  const int norm = l.norm, mk = l.mk, kind = l.kind;
  const int* s = l.s;
  const bool kreis = l.kreis;
  d.schub = 0;
  d.schub_art = Map_Stahlguete_Index(static_cast<int>(Get_Bemessungswert(row, norm, 37)), l.list_kind);
  d.schub_winkel = Get_Bemessungswert(row, norm, 115);
  d.schub_wert = Get_Bemessungswert(row, norm, 104);
  d.schub_faktor = 1.0;
  l.asw_basic = mk == 6 ? (l.point->pile ? l.point->pile->asb0 : 0.0) : row[180];
  d.asw_eingabe = 0;
  d.asw = l.asw_basic;
  // The v_min bound of the shear resistance unless s4 turns it off; a
  // circle's factor on the stirrups.
  // (the pile and beam kind 4: s4, beams: s5, columns: s4, kinds 1, 3, 7: s3).
  const int vmin_off = mk == 2 ? s[5] : mk == 0 || mk == 4 || mk == 6 ? s[4] : s[3];
  d.schub_vmin = kind == 1 && !l.fire && vmin_off ? 0 : 1;
  d.schub_kreis_faktor = kreis ? Get_Bemessungswert(row, norm, 206) : 1.0;
  // A column strip of variable depth (member kind 3) with a rectangle is
  // designed for shear as a slab when the options' stirrup word asks for it.
  d.schub_platte = !kreis && l.h->shape == 1 && mk == 3 &&
                           static_cast<int>(Get_Bemessungswert(row, norm, 20)) - 1 > 0
                       ? 2
                       : 0;
  // The construction joint of the other shapes (a circle has none): the
  // share of the shear force it carries, the normal force across it, its
  // width (at most the web's), its own width value and strut angle.
  d.schub_winkel_modus = kreis ? 0 : static_cast<int>(Get_Bemessungswert(row, norm, 113));
  d.schub_fall = 1;
  d.schub_steg = 0;
  d.schub_w1 = 1.0;
  d.schub_w2 = static_cast<int>(Get_Bemessungswert(row, norm, 136)) ? 0.01 : 0.0;
  const double fugenbreite = Get_Bemessungswert(row, norm, 199);
  d.schub_stegbreite = fugenbreite < 0.001 || fugenbreite > d.b ? d.b : fugenbreite;
  d.schub_real3 = Get_Bemessungswert(row, norm, 203);
  d.schub_w3 = d.schub_wert;
  d.schub_variante = static_cast<int>(Get_Bemessungswert(row, norm, 114));
  // The options' simplified strut angle.
  d.schub_option_b = static_cast<int>(Get_Bemessungswert(row, norm, 134));
  // The lever arm of the shear design as the method text prints it: s2
  // "z = 0.9 d ≤ d - 2 c_v,D" with c_v,D of code 209.
  if (kind == 1 && !l.fire) {
    d.schub_option_a = s[2];
    d.bem_zusatzwert = Get_Bemessungswert(row, norm, 209);
  }
  if (l.alt) {
    // DIN 1045 (7.88): slab strip or beam (one more with staggered bars),
    // stirrup steel, full shear coverage, the limit of the shear range;
    // stirrups at right angles, no strut angle.
    const int method = static_cast<int>(row[17]);
    d.schub_platte = static_cast<int>(row[28]) ? method : method - 1;
    d.schub_art = static_cast<int>(row[27]);
    d.schub_int1 = static_cast<int>(row[29]);
    d.schub_int2 = static_cast<int>(row[30]) - 1;
    d.schub_int3 = s[1];
    d.schub_option_a = s[2];
    d.schub_int4 = s[3];
    d.schub_vmin = 1;
    d.schub_winkel = 90.0;
    d.schub_wert = d.schub_w3 = 0.0;
    // Precast with in-situ concrete: the joint (not for circles); no width
    // limit.
    d.schub_winkel_modus = kreis ? 0 : static_cast<int>(row[31]);
    d.schub_stegbreite = 0.0;
  }
}

// 15. Input reinforcement: outer and inner; the checks take what the point
// has (the bending design's result, at least the provided one). Other
// sections by quarters (bottom-left, bottom-right, top-right, top-left): a
// column's bottom and top face halved, a beam's four values; the second
// pass designs from nothing. The faces of the pass are its lower and upper
// layer, as the circle's outer and inner. The states start from it.
void Stbfr15_Eingangsbewehrung(Stbfr15_Lauf& l) {
  const float* row = l.row;
  const Stb_Punkt* point = l.point;
  const int kind = l.kind, pass = l.pass;
  double& as_outer = l.as_outer;
  double& as_inner = l.as_inner;
  double* in_q = l.in_q;
  as_outer = row[46], as_inner = row[48];
  if (l.z2) {
    as_outer = point->zustand2->unten, as_inner = point->zustand2->oben;
    Stbfr15_Viertel(false, 0, as_outer, as_inner, in_q);
  } else if (kind != 1 && point->vorhanden) {
    const double* v = point->vorhanden;
    as_outer = l.Ri > 0.001 ? v[0] : v[0] + v[1];
    as_inner = l.Ri > 0.001 ? v[1] : 0.0;
    for (int q = 0; q < 4; ++q) in_q[q] = v[q];
  } else if (!l.balken) {
    Stbfr15_Viertel(false, 0, row[48], row[46], in_q);
  } else {
    in_q[0] = row[47], in_q[1] = row[48], in_q[2] = row[46], in_q[3] = row[45];
  }
  if (l.kreis) {
    in_q[0] = as_outer, in_q[1] = as_inner, in_q[2] = in_q[3] = 0.0;
  } else {
    if (kind == 1 && pass == 1) in_q[0] = in_q[1] = in_q[2] = in_q[3] = 0.0;
    Stbfr15_Seiten(pass, in_q, &as_outer, &as_inner);
  }
  l.ac_cm2 = l.d->Ac * 1e4;
  ResultStateList* list = l.list;
  for (int i = 0; i < list->count; ++i) {
    ResultState& st = list->states[i];
    if (!st.flags || !st.flags->active || !st.result || !Is_Stb_Zustand_Relevant(&st, kind, l.h->member_kind))
      continue;
    if (pass == 1 && (st.flags->bits & kStbBiegung)) continue;  // designed about the first axis
    double* r = st.result;
    for (int q = 0; q < 4; ++q) r[q] = r[9 + q] = in_q[q];
    if (kind == 1) r[15] = 0.0;
    r[4] = (in_q[0] + in_q[1] + in_q[2] + in_q[3]) / l.ac_cm2 * 100.0;
  }
}

// 16. and 17. Limits, the design mode, the cold design's utilisation or the
// fire tables; 0, or the driver's failure status.
int Stbfr15_Grenzen(Stbfr15_Lauf& l) {
  Calc15_Daten& d = *l.d;
  const float* row = l.row;
  const int kind = l.kind, mk = l.mk;
  const int* s = l.s;
  const bool alt = l.alt, fire = l.fire;
  const Stb_Pfahlblock* pile = l.pile;
  // (DIN 1045 (7.88) has no unreinforced design; its code 38 is the kind of
  // minimum reinforcement.)
  const double unbewehrt = alt ? 0.0 : Get_Bemessungswert(row, l.norm, 38);
  d.mindestbew = 0.0;
  if (unbewehrt > 0.0 && s[1] && !fire) d.mindestbew = std::trunc(unbewehrt);
  // The minimum rule: columns 1, the pile 2, else by the factor.
  d.druck_mindestbew = mk == 0 ? 1 : mk == 6 ? 2 : d.mindestbew == 2.0 ? 1 : d.mindestbew == 3.0 ? 2 : 0;
  d.maxbew_prozent = 1;
  d.maxbew = row[105] > 0.1f ? row[105] : 8.0;
  // DIN 1045 (7.88): 0.8 % of the statically required section when the
  // options ask for it (kind 2); at most 9 %, 5 % for B15.
  d.mindestbew_alt = 1;
  if (alt) {
    d.mindestbew = (kind == 1 || l.z2) && static_cast<int>(row[32]) == 2 ? 0.8 : 0.0;
    d.druck_mindestbew = 0;
    d.maxbew = row[105] > 0.1f ? row[105] : l.grade > 0 ? 9.0 : 5.0;
  }
  l.rho_max = d.maxbew;
  d.as_eingabe = 0;
  d.as_u = l.as_outer;
  d.as_o = l.as_inner;
  // Symmetric reinforcement for arrangement 0, else by faces (a circle by layers).
  d.bem_modus = unbewehrt < -0.1 ? 4 : l.kreis ? 0 : l.anordnung == 0 ? 3 : 1;
  // The utilisation of the cold design (the pile block's fire check), or
  // the fire tables. The hot-design word stays cleared: the engine runs no
  // hot design here.
  d.brand = 0;
  d.brandtabelle = kind == 1 && !fire && !alt && mk == 6 && pile ? pile->fire_check : 0;
  d.brandtabelle_art = 0;
  d.brandtabelle_w1 = d.brandtabelle_w2 = d.brandtabelle_w3 = 0.0;
  if (l.tables) {
    d.brandtabelle = pile->fire_int[1] != 0;
    d.brandtabelle_art = 1;
    d.brandtabelle_seite = pile->fire_int[19];
    d.brandtabelle_w1 = 1.0;
    d.brandtabelle_w2 = pile->fire_real[18];
    d.brandtabelle_code = (l.ec2 || l.family90) ? (s[0] == 3 ? 57 : 521) : 31;
  }
  if (fire && d.bem_modus == 4) {
    Stb_Abbruch(l.abort_stream, " Abbruch: unbewehrter Querschnitt kann nicht brandbemessen werden !\n");
    return Set_Stb_Fehlerstatus(2, l.list, kind, l.h->member_kind);
  }
  if (d.bem_modus == 4 && l.as_outer + l.as_inner > 0.001) {
    Stb_Abbruch(l.abort_stream, " Abbruch: unbewehrter Querschnitt mit Bewehrung ?\n");
    return Set_Stb_Fehlerstatus(2, l.list, kind, l.h->member_kind);
  }
  return 0;
}

// 18. The check lists: the engine wants them present with their entries
// (the fatigue check two), each with the factor 1; 0, or the driver's
// failure status.
int Stbfr15_Prueflisten(const Stbfr15_Lauf& l) {
  Calc15_Daten& d = *l.d;
  const struct {
    Calc15_Zeilenliste* list;
    int n;
    const char* text;
  } lists[5] = {{&d.riss_zeilen, 1, " Abbruch: Speicherfehler bei den Risslasten !\n"},
                {&d.ermuedung_zeilen, 2, " Abbruch: Speicherfehler bei den Schwinglasten !\n"},
                {&d.spannung_zeilen, 1, " Abbruch: Speicherfehler bei den Spannungslasten !\n"},
                {&d.dicht_zeilen, 1, " Abbruch: Speicherfehler bei den Dichtungslasten !\n"},
                {&d.brand_zeilen, 1, " Abbruch: Speicherfehler bei den Brandlasten !\n"}};
  for (const auto& e : lists) {
    if (Calc15_Alloc_Zeilen(&e.list->zeilen, e.n) > 0) {
      Stb_Abbruch(l.abort_stream, e.text);
      return Set_Stb_Fehlerstatus(6, l.list, l.kind, l.h->member_kind);
    }
    e.list->anz_zeilen = e.n;
    for (int j = 0; j < e.n; ++j) e.list->zeilen[j].gamma = 1.0;
  }
  return 0;
}

// State II (kinds 7 and 8): the point's one state through the nonlinear
// verification.
int Stbfr15_Zustand2_Lauf(Stbfr15_Lauf& l) {
  Calc15_Daten& d = *l.d;
  const float* row = l.row;
  const int norm = l.norm;
  const int* s = l.s;
  const bool alt = l.alt, kreis = l.kreis;
  const bool design = s[0] != 0 && row[16] != 0.0f;
  const Stbfr15_Z2 k{&d,
                     l.m,
                     l.point->zustand2,
                     l.materials,
                     l.kind,
                     norm,
                     !alt,
                     l.ec2 != 0,
                     (l.ec2 || l.family90) != 0,
                     l.law,
                     !alt && s[2] != 0,
                     design,
                     kreis && l.Ri > 0.001,
                     l.gamma_b,
                     l.gamma_q,
                     kreis ? 2.0 * l.R * 0.01 : d.h * 0.01,
                     !alt && Get_Bemessungswert(row, norm, 148) != 0.0,
                     Get_Bemessungswert(row, norm, 212),
                     Get_Bemessungswert(row, norm, 213),
                     l.nw->factors,
                     Get_Bemessungswert(row, norm, 86)};
  return Stbfr15_Zustand2(k, l.list, l.h->member_kind, l.abort_stream);
}

// The materials with the serviceability factors of the annex (1.0 without).
void Stbfr15_Gebrauchsfaktoren(Stbmat& m, bool annex) {
  m.gamma_c = annex && m.nad_ec2->gamma_c_sls > 0.001 ? m.nad_ec2->gamma_c_sls : 1.0;
  m.gamma_s = annex && m.nad_ec2->gamma_s_sls > 0.001 ? m.nad_ec2->gamma_s_sls : 1.0;
}

// Serviceability (kinds 2 to 4): one situation with the serviceability
// factors, an optional control design for bending first, then the check.
int Stbfr15_Gebrauchsnachweis(Stbfr15_Lauf& l) {
  Calc15_Daten& d = *l.d;
  Stbmat& m = *l.m;
  ResultStateList* list = l.list;
  const int kind = l.kind, mk = l.mk;
  const int* s = l.s;
  const bool alt = l.alt, kreis = l.kreis;
  const Stb_Nachweis* nw = l.nw;
  const Stb_Punkt* point = l.point;
  const SectionHeader* h = l.h;
  l.materials();
  const bool annex = (l.ec2 || l.family90) && m.nad_ec2;
  Stbfr15_Gebrauchsfaktoren(m, annex);
  if (Calc_Stbmat_Werte(&m, 0) && (m.n_beton < 1 || m.n_bewehrung < 1)) {
    Stb_Abbruch(l.abort_stream, " Abbruch: Fehler bei den Materialdaten !\n");
    return Set_Stb_Fehlerstatus(2, list, kind, h->member_kind);
  }
  // 16. Columns and beams keep the compression zone within the code's x/d.
  d.xd_vorgabe = mk <= 2 && !alt ? Calc_xd_Grenze(&m, 0.0) : 0.0;
  Stbfr15_Gebrauch g{&d, list, kind, h->member_kind, l.norm, l.family60, s, l.row, l.Ri, l.ac_cm2, l.rho_max,
                     {l.as_outer, l.as_inner}, {l.as_outer, l.as_inner}, false, 1.0, l.out, l.ind, point};
  g.kreis = kreis;
  for (int q = 0; q < 4; ++q) g.in_q[q] = g.test_q[q] = l.in_q[q];
  if (l.korrektur) g.korrektur = l.querkraft_korrektur;
  g.alt = alt;
  if (kind == 3) {
    g.gamma_s_fat = nw->factors[7] > 0.001 ? nw->factors[7] : m.gamma_s > 0.001 ? m.gamma_s : 1.0;
    g.gamma_c_fat = nw->factors[6] > 0.001 ? nw->factors[6] : m.gamma_c > 0.001 ? m.gamma_c : 1.0;
    // The stirrups the point has; the pile's own fatigue switch for them
    // needs the steel check.
    g.asw_basic = point->vorhanden ? point->vorhanden[5] : l.asw_basic;
    g.shear_fatigue = !alt && s[1] && s[4] ? 1 : 0;
  }
  // The crack check without its steel-stress part works without forces.
  if (kind == 2 && !s[3] && !alt) g.f = 0.0;
  // Loads: a stress check of a state without N and M has nothing to check.
  std::vector<int> index;
  for (int i = 0; i < list->count; ++i) {
    ResultState& st = list->states[i];
    if (!st.flags || !st.flags->active || !st.forces || !st.result || !Is_Stb_Zustand_Relevant(&st, kind, h->member_kind))
      continue;
    const double* f = st.forces;
    if (kind == 4 && Stb_Kraft(f[0]) == 0.0 && Stb_Kraft(f[4]) == 0.0 && Stb_Kraft(f[5]) == 0.0) {
      Set_Stb_Erledigt(&st, 4, 0, 0);
      continue;
    }
    index.push_back(i);
  }
  if (index.empty()) return 0;
  // A fatigue check needs two states.
  if (kind == 3 && index.size() == 1) {
    list->states[index[0]].flags->bits |= 0x8u;
    return 0;
  }
  // A control design for bending first (kind 2 with s1, kind 3 with s0,
  // kind 4 with s2): its larger reinforcement is what the check then tests.
  if (kind == 2 ? s[1] : kind == 3 ? s[0] : s[2]) {
    const int n = static_cast<int>(index.size());
    if (Calc15_Alloc_Zeilen(&d.bemessung.zeilen, n) > 0 ||
        Calc15_Alloc_Zeilenergebnisse(&d.zeilenergebnisse, n) > 0) {
      Stb_Abbruch(l.abort_stream, " Abbruch: Speicherfehler bei den Ergebnisdaten !\n");
      return Set_Stb_Fehlerstatus(6, list, kind, h->member_kind);
    }
    d.bemessung.anz_zeilen = n;
    Stbfr15_Zeilen(d, *list, index, g.f, kreis);
    for (int j = 0; j < n; ++j) d.bemessung.zeilen[j].gamma = l.gamma_b;
    d.modus = 0;
    d.schub = 0;
    d.riss = d.spannung = 0;
    d.as_u = l.as_outer, d.as_o = l.as_inner;
    const int rc = Calc15_Run_Nachweis(&d, nullptr);
    if (rc < 0) return rc;
    double need[2] = {0.0, 0.0};
    bool failed = rc > 0;
    for (int j = 0; j < n; ++j) {
      const Calc15_Zeilenergebnis& e = d.zeilenergebnisse[j];
      if (e.flags & kC15Unbrauchbar) failed = true;
      need[0] = std::max(need[0], e.as_1);
      need[1] = std::max(need[1], e.as_2);
    }
    if (failed) {
      Stb_Abbruch(l.abort_stream, kind == 2   ? " Abbruch: Fehler beim Rissnachweis !\n"
                                  : kind == 3 ? " Abbruch: Fehler beim Ermüdungsnachweis !\n"
                                              : " Abbruch: Fehler beim Spannungsnachweis !\n");
      return Set_Stb_Fehlerstatus(kind == 2 ? 4 : kind == 3 ? 5 : 3, list, kind, h->member_kind);
    }
    for (int q = 0; q < 2; ++q) {
      if (need[q] > g.input[q]) g.test[q] = need[q] + 0.002;
      if (need[q] > g.input[q] + 0.002) g.designed = true;
      // A face of a rectangle: half of the need and 0.002 in each quarter.
      if (!kreis && need[q] > g.input[q])
        for (int k = 2 * q; k < 2 * q + 2; ++k) g.test_q[k] = need[q] / 2.0 + 0.002;
    }
    l.materials();
    Stbfr15_Gebrauchsfaktoren(m, annex);
    Calc_Stbmat_Werte(&m, 0);
  }
  for (double& t : g.test)
    if (t >= 0.0 && t < 0.002) t = 0.002;
  if (kreis && l.Ri <= 0.001) g.test[1] = 0.0;
  if (!kreis) {
    for (double& t : g.test_q)
      if (t >= 0.0 && t < 0.002) t = 0.002;
    Stbfr15_Seiten(0, g.test_q, &g.test[0], &g.test[1]);
  }
  return kind == 3 ? Stbfr15_Ermuedungspass(g) : Stbfr15_Gebrauchspass(g);
}

// The partial factors of situation sit (the hot design: the annex's
// serviceability factors) into the materials; false when the material
// values fail.
bool Stbfr15_Situationsfaktoren(Stbfr15_Lauf& l, int sit) {
  Calc15_Daten& d = *l.d;
  Stbmat& m = *l.m;
  l.materials();
  const int slot = 2 + 2 * (sit == 2 ? 3 : sit);
  double gc = l.nw->factors[slot], gs = l.nw->factors[slot + 1];
  const double fck = Get_Bemessungswert(l.row, l.norm, 86);
  Get_Teilsicherheitsbeiwerte(l.norm, fck, 2, &gc, &gs, m.nad_ec2);
  // Plain concrete by DIN 1045-1 and DIN-Fb 102 has its own γc, raised once
  // here; the engine takes the given factor as it is.
  if (d.bem_modus == 4 && !(l.ec2 || l.family90)) gc = Calc_Gamma_c_Hochfest(sit, fck, gc);
  m.gamma_c = gc, m.gamma_s = gs;
  if (l.fire && !l.tables) {
    // The hot design takes the serviceability factors of the annex.
    const bool annex = (l.ec2 || l.family90) && m.nad_ec2;
    Stbfr15_Gebrauchsfaktoren(m, annex);
  }
  if (Calc_Stbmat_Werte(&m, 0) && (m.n_beton < 1 || m.n_bewehrung < 1)) return false;
  // 16. Columns and beams keep the compression zone within the code's x/d.
  d.xd_vorgabe = l.mk <= 2 && !l.alt ? Calc_xd_Grenze(&m, 0.0) : 0.0;
  return true;
}

// The loads of situation sit as design rows, with the states they come
// from; states with nothing to design are done at once.
void Stbfr15_Situationslasten(const Stbfr15_Lauf& l, int sit, std::vector<int>& index,
                              std::vector<Calc15_Zeile>& lasten) {
  const Calc15_Daten& d = *l.d;
  ResultStateList* list = l.list;
  const int kind = l.kind, pass = l.pass, anordnung = l.anordnung;
  const bool fire = l.fire, alt = l.alt, tables = l.tables, kreis = l.kreis;
  const int shear_design = l.shear_design;
  for (int i = 0; i < list->count; ++i) {
    ResultState& st = list->states[i];
    if (!st.flags || !st.flags->active || !st.forces || !Is_Stb_Zustand_Relevant(&st, kind, l.h->member_kind))
      continue;
    if (!fire && !alt && Stb_Situation_Of(st) != sit) continue;
    if (st.flags->bits & kStbBiegung) continue;
    const double* f = st.forces;
    bool any = false;
    for (int k = 0; k < 6; ++k) any = any || Stb_Kraft(f[k]) != 0.0;
    const bool bending = Stb_Kraft(f[0]) != 0.0 || Stb_Kraft(f[4]) != 0.0 || Stb_Kraft(f[5]) != 0.0;
    if (fire ? (!tables && !bending) : (!any && !shear_design)) {
      // Nothing to design; the utilisation of nothing is asked all the same.
      Set_Stb_Erledigt(&st, 1, 0, !fire && d.brandtabelle ? 1 : 0);
      continue;
    }
    Calc15_Zeile z{};
    // The global safety factors of DIN 1045 (7.88); 1.0 for the new codes.
    z.gamma = l.gamma_b;
    z.gamma_v = l.gamma_q;
    z.N = Stb_Kraft(f[0]);
    z.Mt = Stb_Kraft(f[3]);
    const double Vy = Stb_Kraft(f[1]), Vz = Stb_Kraft(f[2]), My = Stb_Kraft(f[4]), Mz = Stb_Kraft(f[5]);
    if (kreis) {
      z.M = Stb_Kraft(std::hypot(My, Mz));
      z.V = Stb_Kraft(std::hypot(Vy, Vz));
      if (shear_design && z.V == 0.0) z.V = 0.002;
    } else if (!l.balken) {
      z.M = My;
      z.V = Stb_Kraft(Vz + l.querkraft_korrektur(My, z.N));
      if (shear_design && z.V == 0.0) z.V = 0.002;
    } else {
      // A beam's pass takes the states bent about its axis, the other
      // moment (and shear force) at most a tenth, relative to the
      // section's dimension; the others are the biaxial driver's.
      const double hh = pass == 0 ? d.h : d.b, bb = pass == 0 ? d.b : d.h;
      const double M1 = pass == 0 ? My : Mz, M2 = pass == 0 ? Mz : My;
      const double V1 = pass == 0 ? Vz : Vy, V2 = pass == 0 ? Vy : Vz;
      const double d1 = pass == 0 ? hh : bb, d2 = pass == 0 ? bb : hh;
      if (pass == 0 ? anordnung != 1 && anordnung != 3 : anordnung != 2 && anordnung != 3) continue;
      if (std::fabs(M2) / d2 > 0.1 * std::fabs(M1) / d1) continue;
      if (shear_design && std::fabs(V2) / d2 > 0.1 * std::fabs(V1) / d1) continue;
      z.M = M1;
      z.V = pass == 0 || V1 == 0.0 ? V1 : -V1;  // no "-0.00" in the lines
      if (shear_design && z.V == 0.0) z.V = 0.002;
    }
    lasten.push_back(z);
    index.push_back(i);
  }
}

// After the engine's run of n rows: the fire tables' raise of the
// reinforcement (the engine's totals), and the real loads' reinforcement
// raised to that of the loads the engine appends for the minimum
// reinforcement, unless the column minimum already applies.
void Stbfr15_Mindestzeilen(const Stbfr15_Lauf& l, int n, int rc) {
  Calc15_Daten& d = *l.d;
  if (l.tables && rc == 0 && d.brandtabelle_art == 1)
    for (int j = 0; j < n; ++j) {
      Calc15_Zeilenergebnis& e = d.zeilenergebnisse[j];
      if (e.as_1 >= -0.001) e.as_1 = std::max(e.as_1, d.as_gesamt[0]);
      if (e.as_2 >= -0.001) e.as_2 = std::max(e.as_2, d.as_gesamt[1]);
    }
  if (rc == 0 && d.mindestbew > 0.001 && d.bemessung.anz_zeilen > n) {
    double least[2] = {0.0, 0.0};
    for (int j = n; j < d.bemessung.anz_zeilen; ++j) {
      least[0] = std::max(least[0], d.zeilenergebnisse[j].as_1);
      least[1] = std::max(least[1], d.zeilenergebnisse[j].as_2);
    }
    for (int j = 0; j < n; ++j) {
      Calc15_Zeilenergebnis& e = d.zeilenergebnisse[j];
      if (e.flags & (kC15DruckMindest | kC15Unbrauchbar)) continue;
      for (int q = 0; q < 2; ++q) {
        double& a = q == 0 ? e.as_1 : e.as_2;
        if (a > 0.0 && a < least[q]) a = least[q], e.flags |= kC15Mindest;
      }
    }
  }
}

// The results of the run into the states of situation sit, with their
// protocol text; true when a state failed.
bool Stbfr15_Biegeergebnisse(Stbfr15_Lauf& l, int sit, const std::vector<int>& index, int rc,
                             bool* bending_failed) {
  Calc15_Daten& d = *l.d;
  Stbmat& m = *l.m;
  ResultStateList* list = l.list;
  const Stb_Punkt* point = l.point;
  const int n = static_cast<int>(index.size()), mk = l.mk, pass = l.pass;
  const bool kreis = l.kreis, fire = l.fire;
  const double Ri = l.Ri, ac_cm2 = l.ac_cm2, rho_max = l.rho_max;
  const double* in_q = l.in_q;
  FILE* out = l.out;
  bool failed = false;
  if (out) {
    std::fputs("\n", out);
    const std::string title = std::string("Biegebemessung") + Stbfr15_Richtung(l.h->member_kind, pass) + ":";
    Print_Protokoll_Titel(out, title.c_str());
  }
  const Stbfr15_Biegetext text{&m,         l.h->member_kind, fire ? 0 : sit, fire, l.tables, d.bem_modus == 4,
                               Ri > 0.001, rho_max,          d.mindestbew,   out,  l.ind,    kreis,
                               pass,       l.alt,            l.confined ? &d : nullptr};
  const Stbfr15_Brand brand{&d, &m, point, l.R, Ri, std::max(l.a_outer, l.a_inner),
                            (l.ec2 || l.family90 || l.family60) != 0, out, l.ind};
  for (int j = 0; j < n; ++j) {
    ResultState& st = list->states[index[j]];
    double* r = st.result;
    Calc15_Zeilenergebnis& e = d.zeilenergebnisse[j];
    // A failed run of the pile's section: nothing determinable (other
    // members' rows tell by their flags).
    if (rc > 0 && (mk == 6 || fire)) e.flags |= kC15Versagt, e.as_1 = e.as_2 = -1.0;
    if (e.flags & kC15Unbrauchbar) {
      st.flags->bits |= (e.flags & kC15RhoMax) ? kStbRhoMax : kStbBiegungFehler;
      if (e.flags & kC15Iteration) st.flags->bits |= kStbBiegungFehler;
      for (int k = 0; k < 9; ++k) r[k] = -1.0;
      r[21] = r[22] = -1.0;
      if (!kreis) r[23] = r[24] = -1.0;
      Set_Stb_Erledigt(&st, 1, 0, 0);
      Stbfr15_Brandzustand(brand, st, e);
      Stbfr15_Kopf(point, st);
      Stbfr15_Biegung_Text(text, st, e, d.bemessung.zeilen[j]);
      failed = true;
      *bending_failed = true;
      continue;
    }
    if (kreis) {
      const double need_outer = std::max(e.as_1, 0.0), need_inner = Ri > 0.001 ? std::max(e.as_2, 0.0) : 0.0;
      r[21] = e.as_1, r[22] = Ri > 0.001 ? e.as_2 : 0.0;
      r[23] = r[24] = 0.0;
      r[5] = std::max(need_outer - l.as_outer, 0.0);
      r[6] = std::max(need_inner - l.as_inner, 0.0);
      r[7] = r[8] = 0.0;
      r[0] = l.as_outer + r[5];
      r[1] = l.as_inner + r[6];
      r[2] = r[3] = 0.0;
      r[4] = (r[0] + r[1]) / ac_cm2 * 100.0;
    } else {
      // The faces' need by quarters; the compression reinforcement on the
      // side the moment compresses (the upper face for a positive one).
      double need[4], druck[4] = {0.0, 0.0, 0.0, 0.0};
      Stbfr15_Viertel(false, pass, e.as_1, e.as_2, need);
      if (e.flags & kC15DruckGroesser) {
        const bool oben = d.bemessung.zeilen[j].M >= 0.0;
        Stbfr15_Viertel(false, pass, oben ? 0.0 : e.as_1, oben ? e.as_2 : 0.0, druck);
      }
      double sum = 0.0;
      for (int q = 0; q < 4; ++q) {
        r[21 + q] = need[q];
        r[25 + q] = druck[q];
        r[5 + q] = std::max(std::max(need[q], 0.0) - in_q[q], 0.0);
        r[q] = in_q[q] + r[5 + q];
        sum += r[q];
      }
      r[4] = sum / ac_cm2 * 100.0;
      d.as_u = std::max(d.as_u, e.as_1);
      d.as_o = std::max(d.as_o, e.as_2);
    }
    if (r[4] > rho_max - 0.001) {
      st.flags->bits |= kStbRhoMax;
      failed = true;
      *bending_failed = true;
    } else if (!kreis && (e.flags & kC15DruckGroesser)) {
      st.flags->bits |= kStbDruckbewehrung;
    }
    Stbfr15_Brandzustand(brand, st, e);
    Stbfr15_Kopf(point, st);
    Stbfr15_Biegung_Text(text, st, e, d.bemessung.zeilen[j]);
    Stbfr15_Brandtext(brand, st, e);
    Set_Stb_Erledigt(&st, 1, 0, 0);
  }
  return failed;
}

// 20. One design situation: its factors, its loads, the engine's run, the
// results and the shear design. A state that failed sets *result to 1; a
// value when the driver ends with it (a failure status, or negative when
// the user aborted).
std::optional<int> Stbfr15_Situation(Stbfr15_Lauf& l, int sit, int* result) {
  Calc15_Daten& d = *l.d;
  ResultStateList* list = l.list;
  const int kind = l.kind;
  if (!Stbfr15_Situationsfaktoren(l, sit)) {
    Stb_Abbruch(l.abort_stream, " Abbruch: Fehler bei den Materialdaten !\n");
    return Set_Stb_Fehlerstatus(2, list, kind, l.h->member_kind);
  }
  // Loads of the situation.
  std::vector<int> index;
  std::vector<Calc15_Zeile> lasten;
  Stbfr15_Situationslasten(l, sit, index, lasten);
  const int n = static_cast<int>(index.size());
  if (n == 0) return std::nullopt;
  if (Calc15_Alloc_Zeilen(&d.bemessung.zeilen, n) > 0 || Calc15_Alloc_Zeilenergebnisse(&d.zeilenergebnisse, n) > 0) {
    Stb_Abbruch(l.abort_stream, " Abbruch: Speicherfehler bei den Ergebnisdaten !\n");
    return Set_Stb_Fehlerstatus(6, list, kind, l.h->member_kind);
  }
  d.bemessung.anz_zeilen = n;
  for (int j = 0; j < n; ++j) d.bemessung.zeilen[j] = lasten[j];
  d.modus = 0;
  d.schub = 0;
  d.as_u = l.as_outer, d.as_o = l.as_inner;
  const int rc = Calc15_Run_Nachweis(&d, nullptr);
  if (rc < 0) return rc;
  Stbfr15_Mindestzeilen(l, n, rc);
  bool bending_failed = false;
  if (Stbfr15_Biegeergebnisse(l, sit, index, rc, &bending_failed)) *result = 1;
  if (l.shear_design) {
    const bool kreis = l.kreis;
    Stbfr15_Schub k{&d,       list,      &index,      kind,  l.h->member_kind, l.shear_design, l.as_outer, l.as_inner,
                    l.Ri,     l.ac_cm2,  l.rho_max,   l.asw_basic, l.out,      l.ind,          l.point,    kreis,
                    l.pass,   l.in_q,    d.schub_winkel_modus != 0, d.bem_modus == 4,           l.alt,
                    kreis ? l.R : std::min(d.h, d.b), kreis ? 2.0 * l.R : d.h, l.s[1]};
    if (Stbfr15_Schubpass(k, bending_failed)) *result = 1;
  }
  return std::nullopt;
}

}  // namespace

int Calc_Bemessung_Einachsig(Stb_Nachweis* nw, const Stb_Punkt* point, ResultStateList* list, int pass,
                             FILE* abort_stream) {
  (void)kStbfr15Registered;
  if (!nw || !point || !list) return 0;
  Stbfr15_Lauf l{nw, point, list, pass, abort_stream};
  // 1. Kind and norm.
  int& kind = l.kind;
  kind = nw->code;
  int spare = 0;
  const int new_norm = Decode_Nachweistyp(&kind, &l.family60, &l.ec2, &spare, &l.family90);
  const int family60 = l.family60, ec2 = l.ec2, family90 = l.family90;
  // 2. The fire design is a bending design with the fire flag.
  const bool fire = l.fire = kind == 11;
  if (fire) kind = 1;
  // DIN 1045 (7.88) works with working loads and global safety factors
  // (bending, shear); kind 9 is a bending design of factored forces,
  // without the confinement of a helix.
  const bool alt = l.alt = !new_norm;
  l.helix = alt;
  if (alt && kind == 9) {
    kind = 1;
    l.helix = false;
  } else if (alt) {
    l.gamma_b = nw->factors[0];
    l.gamma_q = nw->factors[1];
  }
  if (l.gamma_q < 0.001) l.gamma_q = 1.75;
  // State II (7 buckling, 8 deflection): one state a nonlinear
  // verification hands in with the point.
  const bool z2 = l.z2 = kind == 7 || kind == 8;
  if (z2 ? !point->zustand2 : kind < 1 || kind > 4) return 0;
  const int norm = l.norm = Get_Nachweistyp_Norm(nw->code, &l.list_kind);
  // 3. The point.
  const SectionHeader* h = l.h = point->header;
  const float* row = l.row = point->row;
  if (!h || !row || point->row_length < kBemessungswerteZeile) return 0;
  // 4. Member kind and pass: kinds 0 to 4, 6 and 7; column-like members in
  // pass 0 only; the pile's section a circle or ring.
  const int mk = l.mk = h->member_kind;
  if (mk < 0 || mk == 5 || mk > 7) return 0;
  if (pass == 1 && (mk == 0 || mk == 1 || mk == 3 || mk == 7)) return 0;
  if (h->class_word != 3 || h->shape < 1 || h->shape > 4) return 0;
  if (mk == 6 && h->shape != 4) return 0;
  const bool kreis = l.kreis = h->shape == 4;
  const bool balken = l.balken = mk == 2 || mk == 4;
  // Only a beam's rectangle has a second pass (bending about its other axis).
  if (pass != 0 && h->shape != 1) return 0;
  // The serviceability of a beam's rectangle, T or I section is the biaxial driver's.
  if (balken && !kreis && kind >= 2 && kind <= 4) return 0;
  // 5. Design enabled, and the check asked for by the design options; state
  // II only for the members with the shear correction (kind 3), whose
  // nonlinear verification asks it whatever the design switch says.
  if (z2 ? mk != 3 : row[16] == 0.0f) return 0;
  if (kind == 2 && static_cast<int>(Get_Bemessungswert(row, norm, 21)) == 0) return 0;
  if (kind == 3 && static_cast<int>(Get_Bemessungswert(row, norm, 22)) == 0) return 0;
  if (kind == 4 && static_cast<int>(Get_Bemessungswert(row, norm, 23)) == 0) return 0;
  // Fire design: the pile's section with its fire design switched on.
  const Stb_Pfahlblock* pile = l.pile = point->pile;
  if (fire && !(mk == 6 && pile && pile->fire_int[1])) return 0;
  // Fire tables (s0 2 or 3) or the hot design.
  l.tables = fire && (nw->settings[0] == 2 || nw->settings[0] == 3);
  // 6. Optional settings (a bending design's).
  int* s = l.s = nw->settings;
  int reset = 0;
  for (int i = 0; i < 7 && kind == 1 && !fire && !alt; ++i) {
    const unsigned limit = (i == 1 || i == 3) ? 1u : 2u;
    if (static_cast<unsigned>(s[i]) > limit) {
      s[i] = 0;
      ++reset;
    }
  }
  // State II: s0 (design) 0-1, s1 (the concrete law) 0-2, by default 1.
  if (z2 && !alt) {
    if (static_cast<unsigned>(s[0]) > 1u) s[0] = 0, ++reset;
    if (static_cast<unsigned>(s[1]) > 2u) s[1] = 1, ++reset;
  }
  Stbfr15_Modul& mod = Stbfr15_State();
  if (reset && !mod.meldung_gezeigt) {
    PrintMessage("Nachweis %s %s\nBitte überprüfen Sie die 'optionalen Einstellungen'!",
                 kind == 1 ? "Biegebemessung" : kind == 7 ? "Knicksicherheit Z.2" : "Verformungen Z.2",
                 family60 ? "DIN-Fb 102" : "DIN 1045-1");
    mod.meldung_gezeigt = 1;
  }
  // 7. Switches of a pile's bending design: the shear design with option s0
  // when the design options ask for it.
  // (code 20 holds 0.1 when off, the minimum-stirrup word + 1.1 when on).
  l.shear_design = (kind == 1 && !fire && s[0] != 0 && static_cast<int>(Get_Bemessungswert(row, norm, 20)) != 0) ? s[0] : 0;
  // 9. Engine record.
  if (!mod.daten) {
    mod.daten = new Calc15_Daten{};
    Calc15_Init_Daten(mod.daten);
    if (New_Stbmat(&mod.daten->stbmat, 1, 2)) {
      Stb_Abbruch(abort_stream, " Abbruch: Materialdaten - Speicherfehler\n");
      Stbfr15_Free_Daten(mod.daten);
      mod.daten = nullptr;
      return Set_Stb_Fehlerstatus(6, list, kind, h->member_kind);
    }
  } else {
    Calc15_Reset_Daten(mod.daten);
  }
  Set_Stb_Ergebnis_Layout(1);
  Calc15_Daten& d = *mod.daten;
  Stbmat& m = d.stbmat;
  l.d = &d;
  l.m = &m;
  Reset_Stbmat(&m);
  // 10. Annex: the pile's set, or once per run the component's annex file,
  // into the private copy; its factors into the verification's.
  if (ec2 || family90) {
    Stb_Annex_Holen(mk, point->pile, mod.nad_gelesen, mod.nad);
    if (mk != 6 && !mod.nad) Stb_Annex_Fehlt(point->protocol, point->indent);
  }
  if ((ec2 || family90) && mod.nad) {
    const EC2_Params& p = *mod.nad;
    nw->factors[2] = p.gamma_c[kEc2Persistent], nw->factors[3] = p.gamma_s[kEc2Persistent];
    nw->factors[4] = p.gamma_c[kEc2Accidental], nw->factors[5] = p.gamma_s[kEc2Accidental];
    nw->factors[6] = p.gamma_c[kEc2Fatigue], nw->factors[7] = p.gamma_s[kEc2Fatigue];
    nw->factors[8] = p.gamma_c[kEc2Seismic], nw->factors[9] = p.gamma_s[kEc2Seismic];
    if (m.nad_ec2) *m.nad_ec2 = p;
  }
  // 11. Materials.
  // DIN 1045 (7.88): the grades are the rows B15 … B55 and BSt 220/340 … BSt 500 themselves.
  int leicht = 0;
  const int grade = l.grade = alt ? static_cast<int>(row[25])
                                  : Map_Betonguete_Index(static_cast<int>(Get_Bemessungswert(row, norm, 35)),
                                                         l.list_kind, &leicht);
  if (!alt && grade == kBetonFrei) leicht = Get_Bemessungswert(row, norm, 55) < 2200.0;
  const int steel = alt ? static_cast<int>(row[26])
                        : Map_Stahlguete_Index(static_cast<int>(Get_Bemessungswert(row, norm, 36)), l.list_kind);
  Stbmat_Beton& beton = m.beton[0];
  // The material record of a run: reset per situation and check, so the
  // user-defined grades are set again each time.
  const int law = l.law = alt ? 0 : kind == 2 ? s[4] : kind == 3 || kind == 4 ? s[3] : z2 ? s[1] : 0;
  l.materials = [&m, &beton, alt, family60, ec2, family90, law, grade, leicht, steel, row, norm]() {
    Reset_Stbmat(&m);
    m.neue_norm = alt ? 0 : 1, m.din_fb_102 = family60, m.ec2 = ec2, m.ec2_bruecke = family90;
    m.sdl_typ = law;
    beton.guete = grade, beton.leichtbeton = leicht;
    beton.rho = leicht ? Get_Bemessungswert(row, norm, 55) : 2200.0;
    for (int i = 0; i < 2; ++i) m.bewehrung[i].art = steel;
    if (grade >= kBetonFrei)
      Set_Stbmat_Werte(&m, 0, 0, Get_Bemessungswert(row, norm, 86), Get_Bemessungswert(row, norm, 87),
                       Get_Bemessungswert(row, norm, 88), Get_Bemessungswert(row, norm, 89),
                       Get_Bemessungswert(row, norm, 90), Get_Bemessungswert(row, norm, 106),
                       Get_Bemessungswert(row, norm, 216));
    if (steel >= kStahlFrei)
      for (int i = 0; i < 2; ++i)
        Set_Stbmat_Werte(&m, 1, i, Get_Bemessungswert(row, norm, 91), Get_Bemessungswert(row, norm, 92), 0.0,
                         Get_Bemessungswert(row, norm, 93), Get_Bemessungswert(row, norm, 94), 0.0, 0.0);
    // DIN 1045 (7.88) has no partial factors (γ 1.0).
    m.situation = alt ? 0 : 2;
  };
  // The edition of the standard the verification asks for (DIN-Fb 102:
  // always the current one).
  int edition = 2;
  if (fire)
    edition = 0;
  else if (kind == 1)
    edition = mk == 2 ? s[6] : mk == 0 || mk == 4 || mk == 6 ? s[5] : s[4];
  else if (kind == 2)
    edition = s[5];
  else if (kind == 3)
    edition = mk <= 2 || mk == 6 ? s[5] : s[4];
  // DIN 1045 (7.88) keeps the edition the run has.
  if (!alt) Set_Norm_Edition_Flag(family60 ? 0 : edition);
  l.materials();
  l.R = kreis ? row[0] : 0.0, l.Ri = kreis ? row[1] : 0.0;
  l.a_outer = kreis ? row[7] : 0.0, l.a_inner = kreis ? row[9] : 0.0;
  l.anordnung = static_cast<int>(row[24]);
  Stbfr15_Querschnitt(l);
  // 12. A solid circle designed by DIN 1045 (7.88) may be confined by a
  // helix (its kind + 1 in the row, 1 none): buckling length [m], core
  // radius [cm], helix bar diameter [mm] and pitch [cm].
  d.umschnuert = 0;
  if (kreis && l.helix && kind == 1 && l.Ri <= 0.001 && static_cast<int>(row[15]) > 1) {
    d.umschnuert = static_cast<int>(row[15]) - 1;
    d.hf_u = row[14];
    d.b = row[9];
    d.b_o = row[11];
    d.b_u = row[13];
  }
  l.confined = d.umschnuert != 0;
  // 14. Dimension checks.
  if (const int fehler = Stbfr15_Abmessungen_Pruefen(l)) return fehler;
  // 13. The shear force a member of variable depth adds (kinds 3 and 7):
  // coefficients k1..k4 and the reference depth z of its row.
  const double qk[4] = {row[108], row[109], row[110], row[111]}, qz = row[112];
  const bool korrektur = l.korrektur = (mk == 3 || mk == 7) && !kreis && qz > 0.002 &&
                                       (std::fabs(qk[0]) > 0.001 || std::fabs(qk[1]) > 0.001 ||
                                        std::fabs(qk[2]) > 0.001 || std::fabs(qk[3]) > 0.001);
  l.querkraft_korrektur = [&d, korrektur, qz, qk0 = qk[0], qk1 = qk[1], qk2 = qk[2], qk3 = qk[3]](double M, double N) {
    return korrektur ? Calc_Querkraftkorrektur(d.h, d.d_o, d.d_u, qz, M, N, qk0, qk1, qk2, qk3) : 0.0;
  };
  Stbfr15_Schubfelder(l);
  Stbfr15_Eingangsbewehrung(l);
  if (const int fehler = Stbfr15_Grenzen(l)) return fehler;
  if (const int fehler = Stbfr15_Prueflisten(l)) return fehler;
  if (z2) return Stbfr15_Zustand2_Lauf(l);
  l.out = point->protocol;
  l.ind = point->indent ? point->indent : "";
  if (kind >= 2 && kind <= 4) return Stbfr15_Gebrauchsnachweis(l);
  int result = 0;
  // 20. Per design situation.
  // The fire design and DIN 1045 (7.88) have one situation.
  for (int sit = 0; sit < (fire || alt ? 1 : 3); ++sit) {
    if (const std::optional<int> ende = Stbfr15_Situation(l, sit, &result)) return *ende;
  }
  return result;
}

double Calc_Querkraftkorrektur(double h, double d1, double d2, double z, double M, double N, double k1, double k2,
                               double k3, double k4) {
  // A negative moment stretches the top face: its lever from the top axis,
  // N moved from the reference line to it; a positive one the bottom face.
  const bool oben = M < 0.0;
  const double u = oben ? d1 : d2;
  const double v = (oben ? z - u : h - z - u) * 0.01;
  if (std::fabs(N) > 0.001 && v > 0.001) M += oben ? N * v : -N * v;
  const double l = (h - u) * 0.01;
  const double R = l > 0.001 ? -M / l * (oben ? k4 + k1 : k3 + k2) : 0.0;
  if (N < 0.001) return R - N * (oben ? k3 : k4);
  if (N > 0.001) return R - N * (oben ? k1 : k2);
  return R;
}

void Stb_Annex_Fehlt(FILE* protocol, const char* indent) {
  if (protocol)
    std::fprintf(protocol,
                 "%sWarnung: Die Datei \"_EC2.NAD\" der Komponente fehlt, es gelten die Regeln mit den empfohlenen "
                 "Werten !\n",
                 indent ? indent : "");
}

void Stb_Annex_Holen(int member, const Stb_Pfahlblock* pile, int& gelesen, std::unique_ptr<EC2_Params>& nad) {
  if (member == 6) {
    if (pile && pile->nad) {
      if (!nad) nad = std::make_unique<EC2_Params>();
      *nad = *pile->nad;
    }
  } else if (!gelesen) {
    gelesen = 1;
    if (FILE* f = std::fopen(Component_File_Name("_EC2.NAD"), "r")) {
      auto rec = std::make_unique<NadRecord>();
      if (Read_NAD_File(f, rec.get())) nad = std::make_unique<EC2_Params>(rec->ec2);
      std::fclose(f);
    }
  }
}
