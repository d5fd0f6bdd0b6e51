/*
 * Checks a steel cross-section under normal force, bending, shear and torsion, and writes the
 * German report while it calculates. EC3_Querschnitt_Nachweis first drops tiny forces and then
 * picks the route: compact flat bars and round bars are solved here by closed formulas, while the
 * other accepted sections become a descriptor for Steel_Section_Check. That function runs the
 * verification driver, scales and caps the utilisations from its record, and prints one of several
 * report forms chosen by result and mask bits. Tab stops and indent belong to the shared report
 * writer, so a path that sets them has to reset them before it returns. Forces come in as kN and
 * kNm; the driver's stresses are in kN/cm² and are multiplied by 10 for the report.
 */
#include "steel/stec3.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "itools/olipara.h"
#include "itools/olipict.h"
#include "steel/stglue.h"
#include "steel/stklasse.h"
#include "steel/sttext.h"
#include "tarvextr/profiles/stguete.h"
#include "tarvextr/steelcheck/stnachw.h"
#include "tarvextr/steelcheck/tsv.h"
#include "tarvextr/steelcheck/tsv_profil.h"

namespace {

constexpr double kStec3Pi = 3.141592653589793;

// Forgives rounding just above the limit: 1.0005 becomes 1.0 and passes Verdict, while 1.002 stays
// and fails. Values have to go through here before Sign and Verdict, or the printed sign and the
// text could disagree with the total.
double Cap(double u) { return u > 1 && u < 1.001 ? 1.0 : u; }

const char* Verdict(double u) { return u > 1 ? Get_Tragfaehigkeit_Nicht() : Get_Nachweis_Erbracht(); }

const char* Sign(double a, double b) { return Oli_Compare_Text(static_cast<float>(a), static_cast<float>(b)); }

// Sets one tab stop of kind 2 at pos (cm).
void One_Tab(double pos) {
  const int kinds[1] = {2};
  const double positions[1] = {pos};
  Oli_Para_Set_Tabs(2, kinds, positions, 1);
}

// The forces line of a heading: N, My, Vz, Mz, Vy, Tt (then Tw, B when
// given) above 0.001, joined by ", ".
void Forces_Line(FILE* s, double N, double My, double Mz, double Vy, double Vz, double Tt, double Tw, double B,
                 bool round, bool warping, int per_line) {
  // A round bar has one resultant moment and one resultant shear force, so its M and V are printed
  // without an axis index.
  const char* y = round ? "" : "y";
  const char* z = round ? "" : "z";
  int written = 0;
  bool n = false, my = false, vz = false;
  // Chooses the text before the next item from the number already written. With per_line 4 the
  // fifth item starts a new line. With per_line 0 the only break comes before the fifth item, and
  // only if N, My and Vz were all printed; this is why those three are written first and their
  // results kept.
  auto sep = [&]() -> const char* {
    if (per_line == 0 && n && my && vz && written == 4) return "\n  ";
    if (per_line > 0 && written > 0 && written % per_line == 0) return "\n";
    return written ? ", " : "";
  };
  // Returns whether the value was printed. A format used with an index needs two %s before the
  // number, one used without an index needs a single %s; a mismatch would make printf read the
  // wrong arguments.
  auto item = [&](double v, const char* fmt, const char* index) {
    if (std::fabs(v) <= 0.001) return false;
    if (index)
      Oli_Para_Printf(s, fmt, sep(), index, v);
    else
      Oli_Para_Printf(s, fmt, sep(), v);
    ++written;
    return true;
  };
  n = item(N, "%sN = %.2lf kN", nullptr);
  my = item(My, "%sM╬\\%s╬r = %.2lf kNm", y);
  vz = item(Vz, "%sV╬\\%s╬r = %.2lf kN", z);
  item(Mz, "%sM╬\\%s╬r = %.2lf kNm", z);
  item(Vy, "%sV╬\\%s╬r = %.2lf kN", y);
  item(Tt, "%sT╬\\t╬r = %.2lf kNm", nullptr);
  if (warping) {
    item(Tw, "%sT╬\\ð╬r = %.2lf kNm", nullptr);
    item(B, "%sB = %.2lf kNm²", nullptr);
  }
  Oli_Para_Printf(s, "\n");
}

// Puts v into both 16-bit halves of one number: 2 gives 2·65536 + 2 = 131074, plus 0.1 so that
// truncation cannot fall to the integer below. For 4096 the sum 268439552 still fits a float
// exactly, though the 0.1 is lost there.
float Option_Form(int v) { return static_cast<float>(v * 65536.0 + v + 0.1); }

}  // namespace

namespace {

// One plate of the partial internal forces method in the report: its
// shear force, torsion, shear stress, flange bending (flanges only) and
// limit normal forces, each line continued under the tab.
struct Stec3_Platte {
  const char* head;
  const char* index;
  // V in kN, Tp and M_sa in kNm, limit forces in kN; U_tau and U_ms are ratios, and a value of 0
  // or less suppresses the stress derived from them. For a flange, rho near 0 together with U_tau
  // above 0 means that shear has left nothing for further load.
  double V, Tp, U_tau, M_sa, U_ms, N_max, N_min, rho;
  bool flange;
};

void Stec3_Tsv_Platte(FILE* s, const char* lp, const Stec3_Platte& b, double tau_R, double fy) {
  // Turns the utilisation back into a stress, from kN/cm² to N/mm²: U_tau 0.5 with tau_R 13.57
  // gives 67.85 N/mm².
  const double tau = b.U_tau > 0 ? b.U_tau * tau_R * 10 : 0.0;
  const double sigma = b.U_ms > 0 ? b.U_ms * fy * 10 : 0.0;
  bool any = false;
  // A plate whose values are all negligible gets no heading at all, so an unloaded plate leaves no
  // empty line in the report.
  for (double v : {b.V, b.Tp, tau, b.M_sa, b.N_max, b.N_min})
    if (std::fabs(v) > 0.001) any = true;
  if (!any) return;
  Oli_Para_Printf(s, "%s%s: ╬t", lp, b.head);
  bool first = true;
  // Called before each block of text: the first block continues the heading line, later ones start
  // a new line with the prefix and a tab so that they align below it.
  auto line = [&]() {
    if (!first) Oli_Para_Printf(s, "\n%s ╬t", lp);
    first = false;
  };
  if (std::fabs(b.V) > 0.001 || std::fabs(b.Tp) > 0.001) {
    line();
    if (std::fabs(b.V) > 0.001) Oli_Para_Printf(s, "Querkraft V╬\\%s╬r = %.2lf kN", b.index, b.V);
    if (std::fabs(b.Tp) > 0.001)
      Oli_Para_Printf(s, "%sTorsion T╬\\p%s╬r = %.2lf kNm", std::fabs(b.V) > 0.001 ? ",  " : "", b.index, b.Tp);
  }
  if (tau > 0.001) {
    line();
    Oli_Para_Printf(s, "Schubspg. Í╬\\%s╬r = %.2lf N/mm²  ê  U╬\\Í,%s╬r = %.3lf", b.index, tau, b.index, b.U_tau);
  }
  if (b.flange) {
    // The exhausted flange gets this message in place of its bending line; limit normal forces
    // that are not 0 still follow below.
    if (b.rho <= 0.001 && b.U_tau > 0) {
      line();
      Oli_Para_Printf(s, "keine weitere Lastaufnahme möglich %s", Get_Marke_Rot());
    } else if (std::fabs(b.M_sa) > 0.001) {
      line();
      Oli_Para_Printf(s, "Gurtbiegung M╬\\╠,%s╬r = %.2lf kNm,  Biegespannung ╠╬\\%s╬r = %.2lf N/mm²  ê  U╬\\╠,%s╬r = %.3lf",
                      b.index, b.M_sa, b.index, sigma, b.index, b.U_ms);
    }
  }
  if (std::fabs(b.N_max) > 0.001 || std::fabs(b.N_min) > 0.001) {
    line();
    Oli_Para_Printf(s, "Grenznormalkräfte N╬\\max,%s╬r = %.2lf kN, N╬\\min,%s╬r = %.2lf kN", b.index, b.N_max, b.index,
                    b.N_min);
  }
  Oli_Para_Printf(s, "\n");
}

// The partial internal forces of flanges and web and the main bending, as
// the method left them in the driver's record (kN, kNcm, kN/cm²).
void Stec3_Tsv_Bericht(FILE* s, const char* lp, const Stahl_Nachweis_Record& rec, double f_yd, double t_rd) {
  TSV_Ergebnis r;
  // The record holds the result as raw storage. The assertion stops the build if the struct
  // outgrows that storage, which would make the copy read past its end.
  static_assert(sizeof r <= sizeof rec.tsv);
  std::memcpy(&r, rec.tsv, sizeof r);
  One_Tab(10.0);
  Oli_Para_Printf(s, "%szul. Normal-/Schubspannung: ╠╬\\x,Rd╬r = %.1lf N/mm²,  Í╬\\Rd╬r = %.1lf N/mm²\n", lp, f_yd, t_rd);
  // The factor 0.01 turns kNcm into kNm. The web has no flange bending, so it passes moment 0 and
  // utilisation -1, which keeps its bending stress at 0.
  const Stec3_Platte plates[3] = {
      {"Obergurt", "O", r.Vo, r.Mxp_o * 0.01, r.U_tau_o, r.MSa_o * 0.01, r.U_MS_o, r.No_max, r.No_min, r.rho_o, true},
      {"Untergurt", "U", r.Vu, r.Mxp_u * 0.01, r.U_tau_u, r.MSa_u * 0.01, r.U_MS_u, r.Nu_max, r.Nu_min, r.rho_u, true},
      {"Steg", "S", r.Vs, r.Mxp_s * 0.01, r.U_tau_s, 0, -1, r.Ns_max, r.Ns_min, r.rho_s, false},
  };
  for (const Stec3_Platte& b : plates) Stec3_Tsv_Platte(s, lp, b, r.tauR, r.fy);
  Oli_Para_Printf(s, "%sHauptbieg.: ╬tNormalkraft N = %.2lf kN,  Grenznormalkräfte N╬\\max╬r = %.2lf kN, "
                     "N╬\\min╬r = %.2lf kN", lp, r.N, r.Nmax, r.Nmin);
  // A negative utilisation is left out, here for N and below for My; 0 is still printed.
  if (r.U_N >= 0) Oli_Para_Printf(s, "  ê  U╬\\N╬r = %.3lf", r.U_N);
  Oli_Para_Printf(s, "\n ╬tMoment M╬\\y╬r = %.2lf kNm,  Grenzmomente M╬\\y,max╬r = %.2lf kNm, M╬\\y,min╬r = %.2lf kNm",
                  r.My_s * 0.01, r.My_s_max * 0.01, r.My_s_min * 0.01);
  if (r.U_My >= 0) Oli_Para_Printf(s, "  ê  U╬\\My╬r = %.3lf", r.U_My);
  const double u = Cap(r.U);
  Oli_Para_Printf(s, "\n%sGesamt (ggf. aus Laststeigerung): max U = %.3lf  %s  1  %s\n", lp, u, Sign(u, 1), Verdict(u));
  Oli_Para_Clear_Tabs();
}

// A doubled section (two profiles side by side): its third dimension twice
// gives the first or the second.
bool Stec3_Doppelt(const Querschnitt_Descriptor* d) {
  // The tolerance is 0.001 in the descriptor's own unit: start[0] = 30 with start[2] = 15 counts
  // as doubled. A null descriptor or another kind gives false.
  return d && d->kind == 0 &&
         (std::fabs(2 * d->start[2] - d->start[0]) <= 0.001 || std::fabs(2 * d->start[2] - d->start[1]) <= 0.001);
}

}  // namespace

// Prepares section and options, calls the driver and fills the outputs before any report branch
// can return early. If the driver's result lacks bit 0x100, it returns 0 and leaves the outputs
// untouched, so a caller must test the return value before reading them. Null options count as
// elastic mode with flags 0.
int Steel_Section_Check(const Querschnitt_Descriptor* desc, const int options[10], int with_utilisation,
                        double gamma_M0, double N, double My, double Mz, double Vy, double Vz, double Tt, double Tw,
                        double B, double* U, double* U_sigma, double* U_ct, double* sigma_max, double* sigma_min,
                        double* tau, double* sigma_v, double* M_pl, FILE* s, int level) {
  const int mode = options ? options[0] : 0;
  Querschnitt_Kopf kopf{};
  Querschnitt_Werte werte{};
  Querschnitt_Name name{};
  if (desc && Convert_Descriptor_To_Section(desc, 0.5, &kopf, &werte, &name)) {
    // Method 2 is elastic, 3 plastic. Method 3 is kept only if Calc_TSV_Querschnitt accepts the
    // section by returning 3; otherwise the code it returns becomes the method.
    int m = mode < 1 ? 2 : 3;
    if (m == 3) {
      const int code = Calc_TSV_Querschnitt(1, &kopf, &werte, &name);
      if (code != 3) m = code;
    }
    werte.optionen[0] = Option_Form(m);
    werte.optionen[1] = Option_Form(options ? options[9] : 0);
    // Packs the two caller flags as bits 1 and 2, with bit 4 set regardless: both flags give 7,
    // none gives 4.
    werte.optionen[2] = Option_Form((options && options[1] ? 1 : 0) | (options && options[2] ? 2 : 0) | 4);
    werte.optionen[3] = Option_Form(4096);
  }
  const char* lp = Get_Stahl_Zeilenanfang();
  const bool header = s && level >= 1;
  if (header) {
    One_Tab(1.5);
    // The first letter completes the word: "plastischer" or "elastischer".
    Oli_Para_Printf(s, "%s%slastischer Spannungsnachweis für  ", lp, mode >= 1 ? "p" : "e");
    Forces_Line(s, N, My, Mz, Vy, Vz, Tt, Tw, B, false, true, 4);
  }
  const Stahl_Nachweis_Optionen o{{kNormEc3, 0}};
  Stahl_Nachweis_Record rec{};
  double so = 0, su = 0, t = 0, sv = 0, sgov = 0, Mgr = 0, Uci = 0, Uco = 0, Ut = 0;
  // The driver takes the shear forces and torsion before the moments, unlike this function's own
  // parameters. All are doubles, so a swapped pair would compile without complaint.
  const int32_t result = Calc_Stahl_Nachweis_Record(&o, N, Vy, Vz, Tt, My, Mz, Tw, B, &kopf, &name, &werte, gamma_M0,
                                                    &so, &su, &t, &sv, &sgov, &Mgr, &Uci, &Uco, &Ut, 0, 0, nullptr,
                                                    nullptr, &rec);
  if (!(result & 0x100)) {
    if (header) Oli_Para_Printf(s, "%sNachweis wurde nicht geführt\n", lp);
    Oli_Para_Clear_Tabs();
    return 0;
  }
  // A doubled section carries each force on two profiles.
  // Only the plastic moment: the driver's limit-moment bit without its
  // utilisation bit (a plastic method that also gave a utilisation sets both).
  const bool only_moment = (result & 0x4800) == 0x4000;
  if (!only_moment && Stec3_Doppelt(desc)) {
    // Only the normal, shear and c/t ratios are halved, so a c/t utilisation of 0.6 becomes 0.3.
    // This has to come before the maximum for u_ct is taken; the total from rec.U keeps its value.
    rec.r_sigma /= 2, rec.r_tau /= 2;
    rec.U_ct /= 2, Uci /= 2, Uco /= 2;
  }
  // The total falls back to Ut when the record holds no positive U. The c/t value is the worst of
  // the record's own and the two separate ones for internal and outstand parts.
  double u_total = Cap(rec.U > 0 ? rec.U : Ut), u_sigma = Cap(rec.U_el), u_ct = Cap(std::max({static_cast<double>(rec.U_ct), Uci, Uco}));
  double mpl = Mgr;
  if (!with_utilisation) u_total = u_sigma = u_ct = mpl = 0;
  if (U) *U = u_total;
  if (U_sigma) *U_sigma = u_sigma;
  if (U_ct) *U_ct = u_ct;
  // so and su can come in either order, so they are sorted here into the larger and the smaller
  // signed stress.
  if (sigma_max) *sigma_max = std::max(so, su);
  if (sigma_min) *sigma_min = std::min(so, su);
  if (tau) *tau = t;
  if (sigma_v) *sigma_v = sv;
  if (M_pl) *M_pl = mpl;
  if (s) {
    if (result & 0x8000) {
      Oli_Para_Printf(s, "%sDer Querschnitt kann nicht nachgewiesen werden %s\n", lp, Get_Marke_Rot());
      Oli_Para_Clear_Tabs();
      return result;
    }
    // None of these mask bits set means that the plastic check gave nothing to report. The bits
    // 0x31c then decide how it goes on: with one of them the message gets the red mark and the
    // report continues, without them it ends here.
    if (mode >= 1 && !(rec.mask & 0x1500001)) {
      Oli_Para_Printf(s, "%sDer Querschnitt kann plastisch nicht nachgewiesen werden", lp);
      if (rec.mask & 0x31c) Oli_Para_Printf(s, " %s", Get_Marke_Rot());
      Oli_Para_Printf(s, "\n");
      if (!(rec.mask & 0x31c)) {
        Oli_Para_Clear_Tabs();
        return result;
      }
    }
    const double f_yd = rec.f_yd * 10, t_rd = rec.tau_Rd * 10, v_rd = rec.sigma_v_Rd * 10;
    // Normal and shear stress appear in the limits and in the result rows only if their ratio
    // counts; the equivalent stress is printed in any case.
    const bool r_s = rec.r_sigma > 0.001, r_t = rec.r_tau > 0.001;
    auto permissible = [&]() {
      Oli_Para_Printf(s, "zul. %s%sVergleichsspannung: ", r_s ? "Normal-, " : "", r_t ? "Schub-, " : "");
      if (r_s) Oli_Para_Printf(s, "╠╬\\x,Rd╬r = %.1lf N/mm²,  ", f_yd);
      if (r_t) Oli_Para_Printf(s, "Í╬\\Rd╬r = %.1lf N/mm²,  ", t_rd);
      Oli_Para_Printf(s, "╠╬\\v,Rd╬r = %.1lf N/mm²\n", v_rd);
    };
    if (!with_utilisation) {
      Oli_Para_Printf(s, "%s", lp);
      if (only_moment) {
        if (level >= 1) Oli_Para_Printf(s, "plastisches Grenzmoment: ");
        Oli_Para_Printf(s, "M╬\\pl,N,Q╬r = %.2lf kNm\n", Mgr);
      } else if (level >= 1) {
        permissible();
      }
    } else if (level >= 1 && !only_moment) {
      const double smax = std::max(std::fabs(so), std::fabs(su));
      if (level != 1)
        Oli_Para_Printf(s, "%selastische Spannungen: max |╠╬\\x╬r| = %.2lf N/mm²,  max Í = %.2lf N/mm²,  "
                           "max ╠╬\\v╬r = %.2lf N/mm²\n", lp, smax, t, sv);
      Oli_Para_Clear_Tabs();
      // The indent is remembered here and restored at the end of this block. Both changes below
      // start from this value, so the 0.3 is not added twice after the partial internal forces
      // report.
      const double indent = Oli_Para_Get_Indent();
      const bool tsv = (rec.mask & 0x100000) != 0;
      if (tsv) {
        Oli_Para_Set_Indent(indent + 0.3);
        Stec3_Tsv_Bericht(s, lp, rec, f_yd, t_rd);
      } else if (desc && desc->kind != 0 && desc->kind != 10 && level != 1) {
        // The extreme points: σ max, σ min, |τ| max, σv max (cm and kN/cm² from the driver).
        struct Line {
          const char* head;
          int index;
        } lines[] = {{"max ╠╬\\x╬r", 1}, {"min ╠╬\\x╬r", 0}, {"max Í", 5}, {"max ╠╬\\v╬r", 6}};
        One_Tab(4.0);
        for (const Line& l : lines) {
          const Stahl_Nachweis_Punkt& p = rec.punkte[l.index];
          // Picks the quantity this row is the extreme of; if it is practically 0 the row is
          // skipped, even when the other stresses at that point are not.
          const double value = l.index == 5 ? p.tau : l.index == 6 ? p.sigma_v : p.sigma;
          if (std::fabs(value * 10) <= 0.001) continue;
          Oli_Para_Printf(s, "%s%s ╬tbei y = %.1lf mm, z = %.1lf mm: ╬t╠╬\\x╬r = %.2lf N/mm², Í = %.2lf N/mm², "
                             "╠╬\\v╬r = %.2lf N/mm²\n", lp, l.head, p.y * 10.0, p.z * 10.0, p.sigma * 10.0,
                          p.tau * 10.0, p.sigma_v * 10.0);
        }
        Oli_Para_Clear_Tabs();
      }
      Oli_Para_Set_Indent(indent + 0.3);
      if (!tsv) {
      Oli_Para_Printf(s, "%s", lp);
      permissible();
      One_Tab(8.0);
      Oli_Para_Printf(s, "%sNachweis: ", lp);
      // The ratio of the equivalent stress comes from r_v, or from the elastic utilisation when
      // the record gives no positive r_v.
      const double us = Cap(rec.r_sigma), ut = Cap(rec.r_tau), uv = Cap(rec.r_v > 0 ? rec.r_v : u_sigma);
      // This row and the shear row end with the prefix of the row after them. That works because
      // the equivalent stress row below is printed without a condition.
      if (r_s)
        Oli_Para_Printf(s, "╬tmax |╠╬\\x╬r| = %.2lf N/mm²  %s  ╠╬\\x,Rd╬r = %.2lf N/mm²  ê  U╬\\╠x╬r = %.3lf  %s  1  %s\n%s",
                        smax, Sign(smax, f_yd), f_yd, us, Sign(us, 1), Verdict(us), lp);
      if (r_t)
        Oli_Para_Printf(s, "╬tmax Í = %.2lf N/mm²  %s  Í╬\\Rd╬r = %.2lf N/mm²  ê  U╬\\Í╬r = %.3lf  %s  1  %s\n%s", t,
                        Sign(t, t_rd), t_rd, ut, Sign(ut, 1), Verdict(ut), lp);
      Oli_Para_Printf(s, "╬t╠╬\\v╬r = %.2lf N/mm²  %s  ╠╬\\v,Rd╬r = %.2lf N/mm²  ê  U╬\\╠%s╬r = %.3lf  %s  1  %s\n", sv,
                      Sign(sv, v_rd), v_rd, "v", uv, Sign(uv, 1), Verdict(uv));
      Oli_Para_Printf(s, "%s╬tGesamt: U╬\\╠╬r = %.3lf  %s  1  %s\n", lp, u_total, Sign(u_total, 1), Verdict(u_total));
      }
      Oli_Para_Clear_Tabs();
      if (u_ct > 0.001) {
        One_Tab(5.0);
        Oli_Para_Printf(s, "%sc/t-Verhältnis: ", lp);
        struct Ct {
          const char* head;
          double u;
        } cts[] = {{"einseitig gestützt: ", Cap(Uco)}, {"beidseitig gestützt: ", Cap(Uci)}, {"gesamt: ", u_ct}};
        bool first = true;
        // The first row printed continues the heading line, so only later rows need the prefix; a
        // part with negligible utilisation is skipped.
        for (const Ct& c : cts) {
          if (c.u <= 0.001) continue;
          Oli_Para_Printf(s, "%s╬t%sAusnutzung U╬\\c/t╬r = %.3lf  %s  1  %s╬r\n", first ? "" : lp, c.head, c.u,
                          Sign(c.u, 1), c.u <= 1 ? Get_Marke_Ok() : Get_Marke_Fehler());
          first = false;
        }
      }
      Oli_Para_Set_Indent(indent);
    }
  }
  Oli_Para_Clear_Tabs();
  return result;
}

// Cleans the forces, settles the route and returns early for what it can refuse or solve itself.
// Refusals and the zero-force exit leave the outputs as they were. Flat and round bars are refused
// in plastic mode, tubes only in mode 1.
int EC3_Querschnitt_Nachweis(const Querschnittsbeschreibung* d, double gamma_M0, int with_utilisation, int mode,
                             double N, double My, double Mz, double Vy, double Vz, double Tt, double Tw, double B,
                             double* U, double* U_sigma, double* U_ct, double* sigma_max, double* sigma_min,
                             double* tau, double* sigma_v, double* zero, FILE* s, int level) {
  if (!d) return 0;
  auto clip = [](double& v, double tol) {
    if (std::fabs(v) < tol) v = 0;
  };
  // Tolerances are in kN, kNm and kNm²: N = 0.005 kN becomes 0, while My = 0.0002 kNm stays.
  clip(N, 0.01), clip(My, 0.0001), clip(Mz, 0.0001), clip(Vy, 0.01), clip(Vz, 0.01), clip(Tt, 0.0001),
      clip(Tw, 0.0001), clip(B, 0.000001);
  const char* lp = Get_Stahl_Zeilenanfang();
  const FILE* out = level >= 1 ? s : nullptr;
  FILE* w = const_cast<FILE*>(out);
  // This limit is coarser for moments than the clipping above: a lone My of 0.0005 kNm survives
  // there but counts as no load here. Only a check with utilisation stops for it.
  bool all_zero = true;
  for (double f : {N, My, Mz, Vy, Vz, Tt, Tw, B})
    if (std::fabs(f) >= 0.001) all_zero = false;
  if (with_utilisation && all_zero) {
    if (w) Oli_Para_Printf(w, "%sSchnittgrößen = 0: Nachweis nicht erforderlich\n", lp);
    return 0;
  }
  const uint32_t shape = d->shape;
  int conversion = -1;
  // Sets Tw and B to 0 through the captured references for tubes, flat bars and round bars. It has
  // to run before a route uses the forces, as the driver would otherwise receive the warping
  // terms.
  auto warping = [&]() {
    if ((shape == kQfRohr || shape == kQfFlach || shape == kQfRund) && (std::fabs(Tw) > 0.0001 || std::fabs(B) > 0.000001)) {
      if (w)
        Oli_Para_Printf(w, "%s%s: Wölbkrafttorsion wird nach EC 3-1-1, 6.2.7(7) nicht berücksichtigt.\n", lp,
                        shape == kQfRohr ? "Hohlprofil" : shape == kQfFlach ? "Flachstahl" : "Rundstahl");
      Tw = 0, B = 0;
    }
  };
  if (mode > 0) {
    if (d->kind == 2) {
      if (mode == 1) {
        if (w) Oli_Para_Printf(w, "%sKX-LIRO-Profil: Nachweis nicht möglich %s\n", lp, Get_Marke_Rot());
        return 0;
      }
      conversion = 0;
    } else if (shape == kQfFlach || shape == kQfRund || (shape == kQfRohr && mode == 1)) {
      if (w) Oli_Para_Printf(w, "%splastischer Nachweis für dieses Profil nicht möglich %s\n", lp, Get_Marke_Rot());
      return 0;
    } else {
      warping();
      conversion = 0;
    }
  } else {
    warping();
    const double h = d->h, t = d->tw;
    // Compact means a side ratio of up to about 5 either way: 20 × 10 is compact, 100 × 10 is not.
    // The shape is tested first, so the ratios are not formed for a round bar, which can have tw =
    // 0.
    const bool compact = shape == kQfFlach && h / t < 5.001 && t / h < 5.001;
    if (d->kind == 2) {
      conversion = 1;
    } else if (compact || shape == kQfRund) {
      // Closed formulas.
      const double A = d->A, fy = d->material.fy;
      const double sRd = gamma_M0 > 0 ? fy / gamma_M0 : 0.0;
      const bool round = shape == kQfRund;
      const double sN = A > 0 ? 1000 * N / A : 0.0;
      double sM;
      double Vy_r = Vy, Vz_r = Vz, My_r = My, Mz_r = Mz, tau_v;
      if (round) {
        // The resultant moment on the round bar (M·d/(2I)), as its report shows.
        const double M = std::sqrt(My * My + Mz * Mz), V = std::sqrt(Vy * Vy + Vz * Vz);
        sM = d->Iy > 0 ? 1e6 * M * h / (2 * d->Iy) : 0.0;
        // Torsion modulus π·r³/2: a diameter of 40 gives 12566 mm³, so 0.1 kNm adds 7.96 N/mm².
        // The shear part is 4/3·V/A, the peak in a solid circle, with 1000 for kN to N.
        const double WT = std::pow(h / 2, 3) * kStec3Pi / 2;
        tau_v = (A > 0 ? 1333.3333333333333 * V / A : 0.0) + (WT > 0.001 ? 1e6 * std::fabs(Tt) / WT : 0.0);
        // These copies serve only the forces line of the report; the section class check below
        // still gets the original moments.
        My_r = M, Mz_r = 0, Vz_r = V, Vy_r = 0;
      } else {
        // Adds the edge stresses of both axes without sign, as one corner sees both. For 20 × 10
        // with My 0.1 and Mz 0.05 kNm that is 150 + 150 = 300 N/mm².
        sM = 1e6 * ((d->Iy > 0 ? std::fabs(My) * h / (2 * d->Iy) : 0.0) + (d->Iz > 0 ? std::fabs(Mz) * t / (2 * d->Iz) : 0.0));
        double WT = 0;
        Calc_Torsion_Rechteck_Stahl(t, h, &WT);
        // 1500 is 1.5·1000: the peak factor of a rectangle times kN to N, applied to the resultant
        // of both shear forces. The torsion peak is added on top.
        tau_v = (A > 0 ? 1500 * std::sqrt(Vy * Vy + Vz * Vz) / A : 0.0) + (WT > 0.001 ? 1e6 * std::fabs(Tt) / WT : 0.0);
      }
      // sM is not negative, so smax is the tension side. The larger magnitude governs: under
      // compression that is smin.
      const double smax = sN + sM, smin = sN - sM, sg = std::max(std::fabs(smax), std::fabs(smin));
      // Combines the largest normal and shear stress as if they met at one point: 100 and 50 N/mm²
      // give √(10000 + 7500) = 132.3 N/mm².
      const double sv = std::sqrt(sg * sg + 3 * tau_v * tau_v);
      double Us = sRd > 0 ? sv / sRd : 0.0;
      if (w) {
        Oli_Para_Printf(w, "%selastischer Spannungsnachweis für  ", lp);
        Forces_Line(w, N, My_r, Mz_r, Vy_r, Vz_r, Tt, 0, 0, round, false, 0);
      }
      double Uct = 0;
      // The class check is called with the signs reversed and in N and N·mm: N = -100 kN goes in
      // as +100000. It also gets the report stream, so the call stands after the heading and
      // before the stress lines.
      Calc_Querschnittsklasse(d, -1000 * N, -1e6 * My, -1e6 * Mz, gamma_M0, nullptr, nullptr, nullptr, 3, &Uct, w,
                              level, "");
      Us = Cap(Us), Uct = Cap(Uct);
      const double u = std::max(Us < 0 ? 0.0 : Us, Uct);
      if (sigma_max) *sigma_max = smax;
      if (sigma_min) *sigma_min = smin;
      if (tau) *tau = tau_v;
      if (sigma_v) *sigma_v = sv;
      if (U_sigma) *U_sigma = Us;
      if (U_ct) *U_ct = Uct;
      if (U) *U = u;
      if (zero) *zero = 0;
      if (w) {
        if (level >= 2) {
          Oli_Para_Printf(w, "%selastische Spannungen: max ╠╬\\x╬r = %.2lf N/mm²,  min ╠╬\\x╬r = %.2lf N/mm², "
                             "max Í = %.2lf N/mm²,  max ╠╬\\v╬r = %.2lf N/mm²\n", lp, smax, smin, tau_v, sv);
          Oli_Para_Printf(w, "%szul. Vergleichsspannung: ╠╬\\v,Rd╬r = %.1lf N/mm²\n", lp, sRd);
        }
        One_Tab(8.0);
        Oli_Para_Printf(w, "%sNachweis: ", lp);
        Oli_Para_Printf(w, "╬t╠╬\\v╬r = %.2lf N/mm²  %s  ╠╬\\v,Rd╬r = %.2lf N/mm²  ê  U%s = %.3lf  %s  1  %s\n", sv,
                        Sign(sv, sRd), sRd, level >= 2 ? "╬\\╠v╬r" : "", Us, Sign(Us, 1), Verdict(Us));
        if (Us > 0.001 || Uct > 0.001) {
          Oli_Para_Printf(w, "%sAusnutzungen: ", lp);
          if (Us > 0.001)
            Oli_Para_Printf(w, "Tragfähigkeit U╬\\╠╬r = %.3lf  %s  1  %s╬r", Us, Sign(Us, 1), Verdict(Us));
          if (Us > 0.001 && Uct > 0.001) Oli_Para_Printf(w, ",  ");
          if (Uct > 0.001)
            Oli_Para_Printf(w, "c/t-Verhältnis U╬\\c/t╬r = %.3lf  %s  1  %s╬r", Uct, Sign(Uct, 1),
                            Uct <= 1 ? Get_Marke_Ok() : Get_Marke_Fehler());
          Oli_Para_Printf(w, "\n");
        }
        Oli_Para_Clear_Tabs();
      }
      return kEc3Geschlossen;
    } else if (shape == kQfFlach) {
      // Slender flat bars with forces in one plane only get their own conversion: 2 when h is the
      // long side and Mz and Vy vanish, 3 when t is and My and Vz vanish. Loads in both planes
      // fall back to 1. Ratios below 5 were handled above, so the factor 4 merely tells which side
      // is the long one.
      if (std::fabs(Mz) < 0.01 && std::fabs(Vy) < 0.01 && h / 4 > t)
        conversion = 2;
      else if (std::fabs(My) < 0.01 && std::fabs(Vz) < 0.01 && h < t / 4)
        conversion = 3;
      else
        conversion = 1;
    } else {
      conversion = 1;
    }
  }
  const Querschnitt_Descriptor* desc = Build_Querschnitt_Descriptor(d, conversion);
  if (!desc) return 0;
  const int code = Get_Querschnitt_Stahlguete_Code(&d->material);
  // Refuses a description whose fy is more than 1 N/mm² away from its grade's value at this plate
  // thickness: 235 stored for S235 at 50 mm, where 215 applies. The closed formulas return earlier
  // and use the stored fy directly.
  if (std::fabs(Get_Stahlguete_Fy(code, Get_Querschnitt_Blechdicke(d)) - d->material.fy) > 1) return kEc3FyFalsch;
  // Steel_Section_Check reads entries 0, 1, 2 and 9 of these: the mode, two flags that stay off,
  // and the second method code 1.
  const int options[10] = {mode, 0, 0, 1, 0, 0, 0, 0, 1, 1};
  if (zero) *zero = 0;
  return Steel_Section_Check(desc, options, with_utilisation, gamma_M0, N, My, Mz, Vy, Vz, Tt, Tw, B, U, U_sigma, U_ct,
                             sigma_max, sigma_min, tau, sigma_v, nullptr, s, level);
}
