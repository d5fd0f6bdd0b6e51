/*
 * Writes the result of a partial internal forces check as German text lines, each led by the
 * caller's prefix. Print_TSV_Ergebnis reads the status bits, picks the tube, rectangle or plate
 * report, and may add a closing line with the load-increase utilisation. The tube and plate
 * reports follow the stages of the check (shear, flanges, normal force, moment) and stop at the
 * first stage whose passed bit is missing. Nothing is calculated here except the change from kNcm
 * to kNm at printing.
 */
#include "tarvextr/tsv_bericht.h"

#include <cstdarg>

namespace {

// Single-byte symbols of the output list.
constexpr const char* kTsvBerichtTau = "\326";
constexpr const char* kTsvBerichtSigma = "\314";
constexpr const char* kTsvBerichtEta = "\301";
constexpr const char* kTsvBerichtLe = "\363";
constexpr const char* kTsvBerichtArrow = "\210";

// The attribute has the compiler check the arguments against the format: fmt is parameter 2, the
// values start at 3.
void Tsv_Bericht_Print(FILE* f, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void Tsv_Bericht_Print(FILE* f, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(f, fmt, ap);
  va_end(ap);
}

// Moments are kept in kNcm and printed in kNm.
double Tsv_Bericht_kNm(double kNcm) { return kNcm * 0.01; }

void Tsv_Bericht_Shear_Line(FILE* f, const char* p, const TSV_Ergebnis& r) {
  Tsv_Bericht_Print(f, "%sAusnutzung aus Schub:  V = %.2f kN,  M\316\\xp\316r = %.2f kNm  %s  U\316\\%s\316r = %.3f\n", p,
                    r.Vs, Tsv_Bericht_kNm(r.Mxp_s), kTsvBerichtArrow, kTsvBerichtTau, r.U_tau);
}

// Each utilisation is printed before the bit of its stage is tested, so a failed stage still shows
// its value and just the later lines are missing. With shear passed but the flange bit unset, the
// report ends after the reduction factor.
void Tsv_Bericht_Tube(FILE* f, const char* p, const TSV_Ergebnis& r) {
  Tsv_Bericht_Shear_Line(f, p, r);
  if (!(r.status & kTsvShearPassed)) return;
  Tsv_Bericht_Print(f, "%sReduktionsfaktor der Streckgrenze:  %s\316\\y,%s\316r = %.3f\n", p, kTsvBerichtEta,
                    kTsvBerichtTau, r.rho_s);
  // A tube prints no flange values, yet this bit still decides whether the normal force line
  // follows.
  if (!(r.status & kTsvFlangesPassed)) return;
  Tsv_Bericht_Print(f, "%sAusnutzung Normalkraft:  %.2f kN %s N %s %.2f kN,  N = %.2f kN  %s  U\316\\N\316r = %.3f\n", p,
                    r.Nmin, kTsvBerichtLe, kTsvBerichtLe, r.Nmax, r.N, kTsvBerichtArrow, r.U_N);
  if (!(r.status & kTsvNormalPassed)) return;
  Tsv_Bericht_Print(f,
                    "%sAusnutzung Moment:  %.2f kNm %s M %s %.2f kNm,  M = %.2f kNm  %s  U\316\\My\316r = %.3f\n", p,
                    Tsv_Bericht_kNm(r.Mmin), kTsvBerichtLe, kTsvBerichtLe, Tsv_Bericht_kNm(r.Mmax),
                    Tsv_Bericht_kNm(r.My_c), kTsvBerichtArrow, r.U_My);
  if ((r.status & kTsvMomentChecked) && (r.status & kTsvUtilisation))
    Tsv_Bericht_Print(f, "%sAusnutzung aus Teilschnittgrößenverfahren:  U\316\\%s\316r = %.3f\n", p, kTsvBerichtSigma,
                      r.U);
}

// Has no stage tests: all four lines appear whatever the passed bits say. U_My is shown twice, as
// the result for y bending and as an input to the biaxial line.
void Tsv_Bericht_Rectangle(FILE* f, const char* p, const TSV_Ergebnis& r) {
  Tsv_Bericht_Shear_Line(f, p, r);
  Tsv_Bericht_Print(f, "%sAusnutzung aus y-Biegung:  N = %.2f kN,  M\316\\y\316r = %.2f kNm  %s  U\316\\My\316r = %.3f\n",
                    p, r.N, Tsv_Bericht_kNm(r.My_c), kTsvBerichtArrow, r.U_My);
  // MSa_u holds Mz about the reference point for the rectangle.
  Tsv_Bericht_Print(f,
                    "%sAusnutzung aus y/z-Biegung:  M\316\\z\316r = %.2f kNm,  U\316\\My\316r = %.3f  %s  "
                    "U\316\\Myz\316r = %.3f\n",
                    p, Tsv_Bericht_kNm(r.MSa_u), r.U_My, kTsvBerichtArrow, r.U_MS);
  Tsv_Bericht_Print(f, "%sAusnutzung aus Schub und Biegung:  U\316\\%s\316r = %.3f\n", p, kTsvBerichtSigma, r.U);
}

// Items of one line: the first without a comma before it.
struct Tsv_Bericht_Items {
  bool written = false;
  // Gives an empty string on the first call and a comma afterwards. With upper flange and web but
  // no lower flange, the web's item gets the one comma. The flag is not reset, so each printed
  // line needs its own object.
  const char* Separator() {
    const char* s = written ? "," : "";
    written = true;
    return s;
  }
};

// The three plate bits choose which items appear, so a section with one flange prints no values
// for the other. The totals after the arrows and the main bending line do not depend on them.
void Tsv_Bericht_Plates(FILE* f, const char* p, const TSV_Ergebnis& r) {
  const bool upper = r.status & kTsvUpperFlange;
  const bool lower = r.status & kTsvLowerFlange;
  const bool web = r.status & kTsvWeb;
  if (upper)
    Tsv_Bericht_Print(f,
                      "%sTeilschnittgrößen Gurt oben:  V\316\\o\316r = %.2f kN,  M\316\\xp,o\316r = %.2f kNm,  "
                      "M\316\\Sa,o\316r = %.2f kNm\n",
                      p, r.Vo, Tsv_Bericht_kNm(r.Mxp_o), Tsv_Bericht_kNm(r.MSa_o));
  if (lower)
    Tsv_Bericht_Print(f,
                      "%sTeilschnittgrößen Gurt unten:  V\316\\u\316r = %.2f kN,  M\316\\xp,u\316r = %.2f kNm,  "
                      "M\316\\Sa,u\316r = %.2f kNm\n",
                      p, r.Vu, Tsv_Bericht_kNm(r.Mxp_u), Tsv_Bericht_kNm(r.MSa_u));
  if (web)
    Tsv_Bericht_Print(f, "%sTeilschnittgrößen Steg:  V\316\\s\316r = %.2f kN,  M\316\\xp,s\316r = %.2f kNm\n", p, r.Vs,
                      Tsv_Bericht_kNm(r.Mxp_s));
  Tsv_Bericht_Print(f, "%sTeilschnittgrößen Hauptbiegung (Schwerpunkt):  N = %.2f kN,  M\316\\y,s\316r = %.2f kNm\n", p,
                    r.N, Tsv_Bericht_kNm(r.My_s));

  Tsv_Bericht_Print(f, "%sAusnutzung aus Schub:", p);
  Tsv_Bericht_Items shear;
  if (upper) Tsv_Bericht_Print(f, "%s  U\316\\%s,o\316r = %.3f", shear.Separator(), kTsvBerichtTau, r.U_tau_o);
  if (lower) Tsv_Bericht_Print(f, "%s  U\316\\%s,u\316r = %.3f", shear.Separator(), kTsvBerichtTau, r.U_tau_u);
  if (web) Tsv_Bericht_Print(f, "%s  U\316\\%s,s\316r = %.3f", shear.Separator(), kTsvBerichtTau, r.U_tau_s);
  Tsv_Bericht_Print(f, "  %s  U\316\\%s\316r = %.3f\n", kTsvBerichtArrow, kTsvBerichtTau, r.U_tau);
  // Reduction factors and everything after them are left out when shear fails; the shear
  // utilisations are already printed.
  if (!(r.status & kTsvShearPassed)) return;

  Tsv_Bericht_Print(f, "%sReduktionsfaktoren der Streckgrenzen: ", p);
  Tsv_Bericht_Items rho;
  if (upper)
    Tsv_Bericht_Print(f, "%s  %s\316\\y,%s,o\316r = %.3f", rho.Separator(), kTsvBerichtEta, kTsvBerichtTau, r.rho_o);
  if (lower)
    Tsv_Bericht_Print(f, "%s  %s\316\\y,%s,u\316r = %.3f", rho.Separator(), kTsvBerichtEta, kTsvBerichtTau, r.rho_u);
  if (web)
    Tsv_Bericht_Print(f, "%s  %s\316\\y,%s,s\316r = %.3f", rho.Separator(), kTsvBerichtEta, kTsvBerichtTau, r.rho_s);
  // Ends the line that the calls above put together piece by piece.
  Tsv_Bericht_Print(f, "\n");

  Tsv_Bericht_Print(f, "%sAusnutzung aus Gurtbiegung M\316\\Sa\316r: ", p);
  Tsv_Bericht_Items bending;
  if (upper) Tsv_Bericht_Print(f, "%s  U\316\\MS,o\316r = %.3f", bending.Separator(), r.U_MS_o);
  if (lower) Tsv_Bericht_Print(f, "%s  U\316\\MS,u\316r = %.3f", bending.Separator(), r.U_MS_u);
  Tsv_Bericht_Print(f, "  %s  U\316\\MS\316r = %.3f\n", kTsvBerichtArrow, r.U_MS);
  // Tested after the bending utilisations are out, so a failing flange can be seen in the report;
  // the limit normal forces below need this stage passed.
  if (!(r.status & kTsvFlangesPassed)) return;

  if (upper)
    Tsv_Bericht_Print(f, "%sGrenznormalkräfte Gurt oben:  %.2f kN %s N\316\\o\316r %s %.2f kN\n", p, r.No_min,
                      kTsvBerichtLe, kTsvBerichtLe, r.No_max);
  if (lower)
    Tsv_Bericht_Print(f, "%sGrenznormalkräfte Gurt unten:  %.2f kN %s N\316\\u\316r %s %.2f kN\n", p, r.Nu_min,
                      kTsvBerichtLe, kTsvBerichtLe, r.Nu_max);
  if (web)
    Tsv_Bericht_Print(f, "%sGrenznormalkräfte Steg:  %.2f kN %s N\316\\s\316r %s %.2f kN\n", p, r.Ns_min, kTsvBerichtLe,
                      kTsvBerichtLe, r.Ns_max);
  Tsv_Bericht_Print(f, "%sAusnutzung Normalkraft:  %.2f kN %s N %s %.2f kN  %s  U\316\\N\316r = %.3f\n", p, r.Nmin,
                    kTsvBerichtLe, kTsvBerichtLe, r.Nmax, kTsvBerichtArrow, r.U_N);
  if (!(r.status & kTsvNormalPassed)) return;
  Tsv_Bericht_Print(f,
                    "%sAusnutzung y-Moment (Schwerpunkt):  %.2f kNm %s M\316\\y,s\316r %s %.2f kNm  %s  "
                    "U\316\\My\316r = %.3f\n",
                    p, Tsv_Bericht_kNm(r.My_s_min), kTsvBerichtLe, kTsvBerichtLe, Tsv_Bericht_kNm(r.My_s_max),
                    kTsvBerichtArrow, r.U_My);
}

}  // namespace

// Returns 0 for a missing file or result, otherwise 1, even if the status bits let no line
// through. The unnamed number is ignored, and a null prefix prints as nothing.
int Print_TSV_Ergebnis(FILE* file, int, const char* prefix, const TSV_Ergebnis* result) {
  if (!file || !result) return 0;
  const char* p = prefix ? prefix : "";
  const TSV_Ergebnis& r = *result;
  if (r.status & kTsvApplied) {
    // The order matters if both bits are set: the tube report wins. A section with neither bit is
    // reported by plates.
    if (r.status & kTsvTube)
      Tsv_Bericht_Tube(file, p, r);
    else if (r.status & kTsvRectangle)
      Tsv_Bericht_Rectangle(file, p, r);
    else
      Tsv_Bericht_Plates(file, p, r);
  }
  // Does not depend on kTsvApplied, so this can be the sole line printed. The rectangle is left
  // out; its own report ends with the same U.
  if ((r.status & kTsvUtilisation) && !(r.status & kTsvRectangle))
    Tsv_Bericht_Print(file, "%sAusnutzung aus Laststeigerung der Teilschnittgrößen:  U\316\\%s,pl\316r = %.3f\n", p,
                      kTsvBerichtSigma, r.U);
  return 1;
}
