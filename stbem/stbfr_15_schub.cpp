// The shear and torsion design of the uniaxial driver after its bending design.
#include "stbem/stbfr_15_internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "itools/olipict.h"
#include "material/stbmat.h"
#include "platform/vukmsg.h"
#include "stbem/bemoli.h"
#include "stbem/stbbemess.h"
#include "stbnch/calc_15.h"

namespace stbfr15_internal {

namespace {

// Maps one running number for the engine's shear and torsion values onto three places: 1 to 18 lie
// in schub_a, 19 is a_d, and from 20 on they lie in schub_b. So 18 reads schub_a[17] and 34 reads
// schub_b[14]. The number is not checked, so callers must pass 1 or more and stay within schub_b.
double& Stbfr15_Schubwert(Calc15_Zeilenergebnis& e, int v) {
  if (v <= 18) return e.schub_a[v - 1];
  if (v == 19) return e.a_d;
  return e.schub_b[v - 20];
}

// The last line of a state's shear design: stirrups, torsion
// reinforcement and the ratio; the total with the basic stirrups. Not in
// the control calculation.
void Stbfr15_Schub_Summe(const Stbfr15_Schub& k, const double* r, double asw_required, uint32_t flags,
                         bool control) {
  FILE* out = k.out;
  // The mask 0x23000 joins 0x1000 (shear), 0x2000 (torsion) and 0x20000 (both together). A state
  // with one of these has already printed its failure line and gets no totals.
  if (!out || control || k.member_kind == 3 || k.member_kind == 7 || (flags & 0x23000)) return;
  // Failed states have left above, so plain concrete needs just the statement that the check is
  // met; there is no reinforcement to list.
  if (k.unbewehrt) {
    std::fprintf(out, "%s %s  Nachweis erfüllt !\n", k.ind, "ê");
    return;
  }
  std::fprintf(out, "%s %s  a╬\\sbQ╬r = %.2f cm╬/2╬r/m", k.ind, "ê", asw_required);
  std::fprintf(out, ",  a╬\\sbT╬r = %.2f cm╬/2╬r/m,  A╬\\sT╬r = %.2f cm╬/2╬r", r[17], r[15]);
  // The exact comparison works because Stbfr15_Schub_Quote assigns the literal -1.0 as its marker
  // and does not compute it. Quote must therefore run before this line is written.
  if (r[4] != -1.0)
    std::fprintf(out, ",  %s╬\\s╬r = %.2f%%\n", k.alt ? "ã" : "╦", r[4]);
  else
    std::fputs("\n", out);
  // r[16] already has the basic stirrups as its lower bound, while the line above shows the amount
  // required by the design alone.
  if (k.asw_basic > 0.01) std::fprintf(out, "%seinschl. Grundbewehrung:  a╬\\sbQ╬r = %.2f cm╬/2╬r/m\n", k.ind, r[16]);
}

// The ratio with the torsion bars (−1 when they cannot be found) and the
// state's failure: the ratio above the maximum, or a shear or torsion limit.
bool Stbfr15_Schub_Quote(const Stbfr15_Schub& k, ResultState& st, double ast, uint32_t flags) {
  double* r = st.result;
  // A negative area is the marker for bars that cannot be found, and the ratio takes over that
  // marker. Otherwise the torsion bars join the longitudinal ratio in percent: 10 cm² on a section
  // of 5000 cm² give 10 / 0.5 * 0.01 = 0.2.
  if (ast < -0.1)
    r[4] = -1.0;
  else
    r[4] += ast / (k.ac_cm2 * 1e-4) * 0.01;
  // The margin of 0.001 makes a ratio equal to the maximum count as exceeded. This test comes
  // first, so a state failing here gets kStbRhoMax and not kStbSchubFehler, even if a shear limit
  // is broken too.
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
  // A circle has no distinguished axes, so its forces are printed without an axis index.
  const char* am = k.kreis ? "" : Stbfr15_Achse(mk, k.pass, true);
  const char* av = k.kreis ? "" : Stbfr15_Achse(mk, k.pass, false);
  if (Stbfr15_Einachsig(mk)) {
    if (k.kreis)
      std::fprintf(out, "%sEinachsige Schubbemessung:\n", ind);
    else
      std::fprintf(out, "%sEinachsige Schubbemessung bei Biegung um %s:\n", ind, k.pass == 0 ? "┴" : "Ë");
  }
  std::fprintf(out, "%sBemessungsschnittgrößen:  %c╬\\%s%s╬r = %.2f kN", ind, letter, av, ed, load.V);
  // The member kind decides which forces are named: kinds 1, 3 and 7 show no torsion, kind 0 no
  // axial force and kind 1 no moment.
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
  // This 0x2000 belongs to the state's own bits and marks the joint design. It is a different word
  // from the engine's flags in fl, where 0x2000 means failed torsion.
  st.flags->bits |= k.verbund ? kStbSchub | 0x2000u : kStbSchub;
  const double tau0 = Stbfr15_Schubwert(e, 2), tau = Stbfr15_Schubwert(e, 13), sigma2 = Stbfr15_Schubwert(e, 5);
  // With the shear limit exceeded no stirrups can be given; -1 stands for that in the results,
  // here and for the torsion values below.
  const double asw = (fl & 0x1000) ? -1.0 : Stbfr15_Schubwert(e, 7);
  // On a fully compressed section (0x4000) the design goes by principal stresses, so there is no
  // shear range and no τ0 to store. The value in r[19] is then the principal tension, as the text
  // below prints it.
  r[18] = (fl & 0x4000) ? 0 : e.schub_int[0];
  r[19] = (fl & 0x1000) ? -1.0 : tau;
  r[20] = (fl & 0x4000) ? 0.0 : tau0;
  // The basic stirrups are a lower bound, but the marker -1 must survive: with 3.0 basic, a need
  // of 2.0 is stored as 3.0, a need of 4.5 stays 4.5 and -1 stays -1. The local asw keeps the bare
  // need for the printed lines.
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
  // The state is judged and its flags are set before the test for an output file, so a silent run
  // books the same results as a printed one.
  const bool failed = Stbfr15_Schub_Quote(k, st, ast, fl);
  FILE* out = k.out;
  if (!out) return failed;
  const char* ind = k.ind;
  Stbfr15_Schub_Kopf(k, st, load, 'Q', "");
  if (raised)
    std::fprintf(out, "%sMomentennulldurchgang - Fehlstelle: das Biegemoment wurde vergrößert auf %.2lf kNm !\n", ind,
                 load.M);
  const char* limit = k.limit_bwn ? "0.25╗╬\\WN╬r" : "2Í╬\\03╬r";
  // The stress that broke the limit depends on the section's state: the principal compression when
  // it is fully compressed, otherwise τ0.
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
  // A failed state ends with its failure lines; the design lines below can rely on valid stirrups
  // and bars.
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
    // Even without a noticeable τ0, a compressed section still has to show its principal
    // compression against the limit.
    std::fprintf(out, "%sQuerkraftbemessung%s:  ", ind, "");
    std::fprintf(out, "%s╬/II╬r╬\\2╬r = %.3f MN/m╬/2╬r < %s\n", "╠", sigma2, limit);
    std::fprintf(out, "%sQuerschnitt überdrückt !\n", ind);
  }
  if (tau_t > 0.0) {
    std::fprintf(out, "%sTorsionsbemessung%s:  %s╬\\T╬r = %.3f MN/m╬/2╬r,  a╬\\sbT╬r = %.2f cm╬/2╬r/m,  A╬\\sT╬r = %.2f "
                      "cm╬/2╬r\n",
                 ind, "", "Í", tau_t, asw_t, ast);
    // Shear and torsion together, against 1.3 (sections below 30 cm by τ02
    // alone); with or without a shear stress.
    const char* cmp = Oli_Compare_Text(static_cast<float>(u), 1.3f);
    if (k.hoehe < 30.0)
      std::fprintf(out, "%sBemessung für Querkraft und Torsion:  (%s╬\\T╬r+%s╬\\0╬r)/%s╬\\02╬r = %.2f %s 1.3\n", ind,
                   "Í", "Í", "Í", u, cmp);
    else
      std::fprintf(out,
                   "%sBemessung für Querkraft und Torsion:  %s╬\\T╬r/%s╬\\02╬r+%s╬\\0╬r/%s╬\\03╬r = %.2f %s 1.3\n",
                   ind, "Í", "Í", "Í", "Í", u, cmp);
  }
  Stbfr15_Schub_Summe(k, r, asw, fl, false);
  return failed;
}

// The results of one state: shear, the longitudinal raise for shear,
// torsion; its lines. Returns whether the state failed.
bool Stbfr15_Schub_Zustand(const Stbfr15_Schub& k, ResultState& st, Calc15_Zeilenergebnis& e,
                           const Calc15_Zeile& load, double* widest_asw, double* widest_theta, bool control) {
  double* r = st.result;
  FILE* out = k.out;
  const char* ind = k.ind;
  st.flags->bits |= kStbSchub | (k.verbund ? 0x2000u : 0u);
  // The bare need from the engine, or -1 when the shear limit is exceeded. The joint may replace
  // it below, so r[16] is filled only after that choice.
  double asw_raw = (e.flags & 0x1000) ? -1.0 : Stbfr15_Schubwert(e, 7);
  double v_ed = Stbfr15_Schubwert(e, 4), theta = Stbfr15_Schubwert(e, 11), z = Stbfr15_Schubwert(e, 3);
  double vrd_ct = Stbfr15_Schubwert(e, 2), vrd_max = Stbfr15_Schubwert(e, 10);
  int klasse = e.schub_int[0];
  // The joint governs when its reinforcement exceeds the stirrups or cannot
  // be found: its forces (per length times its lever), class, angle, lever.
  const double a_fuge = k.verbund ? Stbfr15_Schubwert(e, 22) : 0.0;
  const bool fuge = k.verbund && (a_fuge < -0.1 || a_fuge > asw_raw);
  if (fuge) {
    // The lever arm comes in cm and the joint's forces per metre, so 400 kN/m with z = 45 cm
    // become 400 * 0.45 = 180 kN, comparable with the section's shear force.
    const double zf = e.z_fuge * 0.01;
    klasse = e.schub_int[3];
    v_ed = Stbfr15_Schubwert(e, 41) * zf, vrd_ct = Stbfr15_Schubwert(e, 42) * zf;
    vrd_max = Stbfr15_Schubwert(e, 43) * zf;
    asw_raw = (e.flags2 & 0x4) ? -1.0 : a_fuge;
    theta = e.theta_fuge, z = e.z_fuge;
    // A failed joint is written into the engine's record as an ordinary shear failure.
    // Stbfr15_Schub_Quote, the text branches and the closing line all test 0x1000 and need no
    // special case for the joint.
    if ((e.flags2 & 0x4) || a_fuge < -0.1) e.flags |= 0x1000;
  }
  r[19] = vrd_ct;
  r[29] = v_ed;
  r[18] = klasse;
  r[20] = vrd_max;
  r[30] = theta;
  r[16] = asw_raw >= -0.1 ? std::max(asw_raw, k.asw_basic) : asw_raw;
  r[33] = k.asw_basic;
  // The part beyond the basic stirrups: 5.0 needed with 3.0 basic leave 2.0. The lower bound of 0
  // also keeps the marker -1 from giving a negative amount.
  r[34] = std::max(r[16] - k.asw_basic, 0.0);
  if (k.verbund) r[35] = a_fuge;
  // Remembers the strut angle belonging to the largest stirrups for the control run. The caller
  // starts at -1, so a state holding the marker -1 changes nothing, and of equal amounts the first
  // one keeps its angle.
  if (r[16] > *widest_asw) *widest_asw = r[16], *widest_theta = theta;
  // Longitudinal reinforcement raised for the shear: outer (and inner),
  // or half of each face into its quarters.
  if ((e.flags & 0x800000) && !k.kreis) {
    double add[4];
    Stbfr15_Viertel(false, k.pass, e.as_1, e.as_2, add);
    double sum = 0.0;
    for (int q = 0; q < 4; ++q) {
      // The larger of the bending and shear needs counts, so shear can only raise the
      // reinforcement. With 5 cm² given in a quarter, 4 needed for bending and 7 for shear, r[21 +
      // q] becomes 7, the addition 2 and the total 7; a need below the input leaves the total at
      // the input.
      r[21 + q] = std::max(r[21 + q], add[q]);
      r[5 + q] = std::max(r[21 + q] - k.in_q[q], 0.0);
      r[q] = k.in_q[q] + r[5 + q];
      sum += r[q];
    }
    // The ratio is rebuilt from the new totals. This has to precede Stbfr15_Schub_Quote, which
    // adds the torsion bars to it; the other order would lose them.
    r[4] = sum / k.ac_cm2 * 100.0;
  } else if (e.flags & 0x800000) {
    // The same rule for the circle's outer layer; the inner layer takes part only if there is an
    // inner radius, and otherwise gets no addition.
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
  // Torsional moments below 0.002 kNm count as none, and the sign is dropped.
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
    // The joint and plain concrete have no longitudinal ratio to show beside VRd,ct, so the insert
    // stays empty. Otherwise a ratio of zero is pointed out with an exclamation mark, unless one
    // of the bits in 0x18000000 is set.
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
      // The bracket opens for 0x1000000, 0x8000 or 0x4000. Here 0x4000 stands for minimum
      // reinforcement, whereas in the DIN 1045 routine the same bit means a fully compressed
      // section.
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
    // Shear and torsion may each pass alone and still fail together. The engine has already formed
    // r[32]; interaction_linear changes just the printed exponent. Ratios of 0.5 and 0.6 give 0.25
    // + 0.36 = 0.61 as squares, but 1.10 when added directly.
    if (e.flags & 0x20000)
      std::fprintf(out, "%sBemessung für Querkraft und Torsion:  maximale Tragfähigkeit überschritten (U╬\\V+T╬r = %.3f) !\n",
                   ind, r[32]);
    else
      std::fprintf(out,
                   "%sBemessung für Querkraft und Torsion:  (T╬\\Ed╬r/T╬\\Rdmax╬r)╬/%s╬r+(V╬\\Ed╬r/V╬\\Rdmax╬r)╬/%s╬r = %.2f\n",
                   ind, k.interaction_linear ? "" : "2", k.interaction_linear ? "" : "2", r[32]);
  }
  Stbfr15_Schub_Summe(k, r, asw_raw, e.flags, control);
  return failed;
}

}  // namespace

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
  // Shear needs a valid bending design. The states are still marked as treated by the shear pass,
  // and false is returned because no shear check failed here.
  if (bending_failed) {
    if (out) std::fprintf(out, "%s  Fehler bei der Biegebemessung ... keine Schubbemessung\n\n", ind);
    for (int i : index) k.list->states[i].flags->bits |= kStbSchub;
    return false;
  }
  if (out && !k.alt && !k.kreis) {
    // For sections other than circles the two amounts mean faces: as_inner is the upper and
    // as_outer the lower one.
    std::fprintf(out, "%sEingangsbewehrung:  A╬\\s0o╬r = %.2f cm╬/2╬r,  A╬\\s0u╬r = %.2f cm╬/2╬r\n", ind,
                 k.as_inner, k.as_outer);
  } else if (out && !k.alt) {
    std::fprintf(out, "%sEingangsbewehrung:  A╬\\s0a╬r = %.2f cm╬/2╬r", ind, k.as_outer);
    if (k.Ri > 0.001)
      std::fprintf(out, ",  A╬\\s0i╬r = %.2f cm╬/2╬r\n", k.as_inner);
    else
      std::fputs("\n", out);
  }
  // Row j of the engine's loads and results belongs to state index[j]. Every loop below relies on
  // this pairing, so neither the list nor the rows may be reordered between the runs.
  const int n = static_cast<int>(index.size());
  d.bemessung.anz_zeilen = n;  // without the engine's minimum loads
  // DIN 1045 (7.88): where the bending left no zero crossing of the strains
  // (the whole section stretched or compressed) the moment is at least
  // that of the shear force over half the depth.
  std::vector<char> raised(static_cast<size_t>(n), 0);
  if (k.alt)
    for (int j = 0; j < n; ++j) {
      // These are still the strains of the bending run; the shear run below works on the same
      // record, so the moments must be raised before it starts.
      const Calc15_Zeilenergebnis& e = d.zeilenergebnisse[j];
      Calc15_Zeile& z = d.bemessung.zeilen[j];
      // A zero crossing exists when the smallest edge strain is not clearly positive and the
      // largest steel strain not clearly negative; such rows keep their moment.
      if (e.eps_rand_min <= 0.001 && e.eps_s_max >= -0.001) continue;
      // The factor 0.005 halves the depth and turns cm into m: 60 cm and 200 kN give 0.005 * 60 *
      // 200 = 60 kNm.
      const double M = 0.005 * k.tiefe * std::fabs(z.V);
      if (M > std::fabs(z.M) + 0.001) {
        // The raised moment keeps its sign, so the same side stays in tension; a moment of zero
        // becomes positive.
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
    // Both low bits set means the state already has its shear design, for example from an earlier
    // pass, and its results must not be overwritten.
    if ((st.flags->bits & 0x3u) == 0x3u) continue;
    // The call stands before "|| failed" on purpose: the other way round, the first failure would
    // short-circuit the rest and later states would get no results.
    if (k.alt)
      failed = Stbfr15_Schub_Zustand_Alt(k, st, d.zeilenergebnisse[j], d.bemessung.zeilen[j],
                                         raised[static_cast<size_t>(j)] != 0) ||
               failed;
    else
      failed = Stbfr15_Schub_Zustand(k, st, d.zeilenergebnisse[j], d.bemessung.zeilen[j], &widest_asw, &widest_theta,
                                     false) ||
               failed;
    ++printed;
  }
  // Counts the states treated, with or without an output file. If all were done before, there is
  // no angle to control either.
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
    // widest_asw includes the basic stirrups, so a growth that stays within them triggers nothing.
    // With 4.20 as the largest amount, a row needing 4.25 now starts the second booking.
    for (int j = 0; j < n; ++j) more = more || Stbfr15_Schubwert(d.zeilenergebnisse[j], 7) > widest_asw + 0.001;
    if (more) {
      if (out)
        std::fprintf(out, "%sKontrolle: Berechnung mit vorgegebenen Druckstebenwinkel %s = %.1lf°\n", ind, "╩",
                     widest_theta);
      for (int i : index) k.list->states[i].flags->bits &= ~kStbSchub;
      // Separate maxima for this round: their values are dropped, so the control is made once and
      // does not repeat itself with yet another angle.
      double a = -1.0, t = 0.0;
      for (int j = 0; j < n; ++j) {
        ResultState& st = k.list->states[index[j]];
        if ((st.flags->bits & 0x3u) == 0x3u) continue;
        failed = Stbfr15_Schub_Zustand(k, st, d.zeilenergebnisse[j], d.bemessung.zeilen[j], &a, &t, true) || failed;
      }
    }
  }
  return failed;
}

}  // namespace stbfr15_internal
