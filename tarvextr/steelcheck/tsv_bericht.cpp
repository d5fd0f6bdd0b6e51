/*
 * Turns a filled result record into German text lines, with the status bits choosing one of three
 * layouts: tube, solid rectangle or separate plates. The tube and plate layouts follow the order
 * of the checks and stop at the first passed bit that is missing, because the later fields belong
 * to checks that come after it. Apart from converting moments nothing is calculated, so the record
 * has to be evaluated beforehand. The load-increase line hangs on its own bit, not on the layout's
 * progress. The caller's file is neither opened nor closed here.
 */
#include "tarvextr/steelcheck/tsv_bericht.h"

#include <cstdarg>

namespace {

// Single-byte symbols of the output list.
constexpr const char* kTsvBerichtTau = "Í";
// As a code page 850 literal this is the single byte 0xCC, which the output list shows as σ; a σ
// typed here would not give that byte.
constexpr const char* kTsvBerichtSigma = "╠";
constexpr const char* kTsvBerichtEta = "┴";
constexpr const char* kTsvBerichtLe = "¾";
constexpr const char* kTsvBerichtArrow = "ê";

// The attribute lets the compiler check the arguments against the format; it needs this separate
// declaration because GCC rejects it on a definition.
void Tsv_Bericht_Print(FILE* f, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void Tsv_Bericht_Print(FILE* f, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(f, fmt, ap);
  va_end(ap);
}

// Moments are kept in kNcm and printed in kNm.
double Tsv_Bericht_kNm(double kNcm) { return kNcm * 0.01; }

// Shared by tube and rectangle, whose shear force and torsion are held in the web fields Vs and
// Mxp_s.
void Tsv_Bericht_Shear_Line(FILE* f, const char* p, const TSV_Ergebnis& r) {
  Tsv_Bericht_Print(f, "%sAusnutzung aus Schub:  V = %.2f kN,  M╬\\xp╬r = %.2f kNm  %s  U╬\\%s╬r = %.3f\n", p,
                    r.Vs, Tsv_Bericht_kNm(r.Mxp_s), kTsvBerichtArrow, kTsvBerichtTau, r.U_tau);
}

void Tsv_Bericht_Tube(FILE* f, const char* p, const TSV_Ergebnis& r) {
  Tsv_Bericht_Shear_Line(f, p, r);
  if (!(r.status & kTsvShearPassed)) return;
  Tsv_Bericht_Print(f, "%sReduktionsfaktor der Streckgrenze:  %s╬\\y,%s╬r = %.3f\n", p, kTsvBerichtEta,
                    kTsvBerichtTau, r.rho_s);
  // A tube has no flange line, yet its record needs this bit too before the normal force and
  // moment are printed.
  if (!(r.status & kTsvFlangesPassed)) return;
  Tsv_Bericht_Print(f, "%sAusnutzung Normalkraft:  %.2f kN %s N %s %.2f kN,  N = %.2f kN  %s  U╬\\N╬r = %.3f\n", p,
                    r.Nmin, kTsvBerichtLe, kTsvBerichtLe, r.Nmax, r.N, kTsvBerichtArrow, r.U_N);
  if (!(r.status & kTsvNormalPassed)) return;
  Tsv_Bericht_Print(f,
                    "%sAusnutzung Moment:  %.2f kNm %s M %s %.2f kNm,  M = %.2f kNm  %s  U╬\\My╬r = %.3f\n", p,
                    Tsv_Bericht_kNm(r.Mmin), kTsvBerichtLe, kTsvBerichtLe, Tsv_Bericht_kNm(r.Mmax),
                    Tsv_Bericht_kNm(r.My_c), kTsvBerichtArrow, r.U_My);
  // Needs both bits, while the closing line in Print_TSV_Ergebnis needs only the utilisation bit;
  // a completed tube therefore shows the same U twice.
  if ((r.status & kTsvMomentChecked) && (r.status & kTsvUtilisation))
    Tsv_Bericht_Print(f, "%sAusnutzung aus Teilschnittgrößenverfahren:  U╬\\%s╬r = %.3f\n", p, kTsvBerichtSigma,
                      r.U);
}

// No passed bits are read, so all four lines appear even when a utilisation exceeds 1; one left
// uncomputed prints as -1.000.
void Tsv_Bericht_Rectangle(FILE* f, const char* p, const TSV_Ergebnis& r) {
  Tsv_Bericht_Shear_Line(f, p, r);
  Tsv_Bericht_Print(f, "%sAusnutzung aus y-Biegung:  N = %.2f kN,  M╬\\y╬r = %.2f kNm  %s  U╬\\My╬r = %.3f\n",
                    p, r.N, Tsv_Bericht_kNm(r.My_c), kTsvBerichtArrow, r.U_My);
  // MSa_u holds Mz about the reference point for the rectangle.
  Tsv_Bericht_Print(f,
                    "%sAusnutzung aus y/z-Biegung:  M╬\\z╬r = %.2f kNm,  U╬\\My╬r = %.3f  %s  "
                    "U╬\\Myz╬r = %.3f\n",
                    p, Tsv_Bericht_kNm(r.MSa_u), r.U_My, kTsvBerichtArrow, r.U_MS);
  Tsv_Bericht_Print(f, "%sAusnutzung aus Schub und Biegung:  U╬\\%s╬r = %.3f\n", p, kTsvBerichtSigma, r.U);
}

// Items of one line: the first without a comma before it.
struct Tsv_Bericht_Items {
  bool written = false;
  // Changes state, so call it exactly once per item printed, and start each output line with a
  // fresh object. With lower flange and web only, the calls return "" and then ",".
  const char* Separator() {
    const char* s = written ? "," : "";
    written = true;
    return s;
  }
};

void Tsv_Bericht_Plates(FILE* f, const char* p, const TSV_Ergebnis& r) {
  const bool upper = r.status & kTsvUpperFlange;
  const bool lower = r.status & kTsvLowerFlange;
  const bool web = r.status & kTsvWeb;
  if (upper)
    Tsv_Bericht_Print(f,
                      "%sTeilschnittgrößen Gurt oben:  V╬\\o╬r = %.2f kN,  M╬\\xp,o╬r = %.2f kNm,  "
                      "M╬\\Sa,o╬r = %.2f kNm\n",
                      p, r.Vo, Tsv_Bericht_kNm(r.Mxp_o), Tsv_Bericht_kNm(r.MSa_o));
  if (lower)
    Tsv_Bericht_Print(f,
                      "%sTeilschnittgrößen Gurt unten:  V╬\\u╬r = %.2f kN,  M╬\\xp,u╬r = %.2f kNm,  "
                      "M╬\\Sa,u╬r = %.2f kNm\n",
                      p, r.Vu, Tsv_Bericht_kNm(r.Mxp_u), Tsv_Bericht_kNm(r.MSa_u));
  if (web)
    Tsv_Bericht_Print(f, "%sTeilschnittgrößen Steg:  V╬\\s╬r = %.2f kN,  M╬\\xp,s╬r = %.2f kNm\n", p, r.Vs,
                      Tsv_Bericht_kNm(r.Mxp_s));
  Tsv_Bericht_Print(f, "%sTeilschnittgrößen Hauptbiegung (Schwerpunkt):  N = %.2f kN,  M╬\\y,s╬r = %.2f kNm\n", p,
                    r.N, Tsv_Bericht_kNm(r.My_s));

  Tsv_Bericht_Print(f, "%sAusnutzung aus Schub:", p);
  Tsv_Bericht_Items shear;
  if (upper) Tsv_Bericht_Print(f, "%s  U╬\\%s,o╬r = %.3f", shear.Separator(), kTsvBerichtTau, r.U_tau_o);
  if (lower) Tsv_Bericht_Print(f, "%s  U╬\\%s,u╬r = %.3f", shear.Separator(), kTsvBerichtTau, r.U_tau_u);
  if (web) Tsv_Bericht_Print(f, "%s  U╬\\%s,s╬r = %.3f", shear.Separator(), kTsvBerichtTau, r.U_tau_s);
  // The total and the newline come before the return below, so a section stopped at shear, say
  // with U = 1.250, still shows the failing value on a finished line.
  Tsv_Bericht_Print(f, "  %s  U╬\\%s╬r = %.3f\n", kTsvBerichtArrow, kTsvBerichtTau, r.U_tau);
  if (!(r.status & kTsvShearPassed)) return;

  Tsv_Bericht_Print(f, "%sReduktionsfaktoren der Streckgrenzen: ", p);
  Tsv_Bericht_Items rho;
  if (upper)
    Tsv_Bericht_Print(f, "%s  %s╬\\y,%s,o╬r = %.3f", rho.Separator(), kTsvBerichtEta, kTsvBerichtTau, r.rho_o);
  if (lower)
    Tsv_Bericht_Print(f, "%s  %s╬\\y,%s,u╬r = %.3f", rho.Separator(), kTsvBerichtEta, kTsvBerichtTau, r.rho_u);
  if (web)
    Tsv_Bericht_Print(f, "%s  %s╬\\y,%s,s╬r = %.3f", rho.Separator(), kTsvBerichtEta, kTsvBerichtTau, r.rho_s);
  Tsv_Bericht_Print(f, "\n");

  Tsv_Bericht_Print(f, "%sAusnutzung aus Gurtbiegung M╬\\Sa╬r: ", p);
  Tsv_Bericht_Items bending;
  if (upper) Tsv_Bericht_Print(f, "%s  U╬\\MS,o╬r = %.3f", bending.Separator(), r.U_MS_o);
  if (lower) Tsv_Bericht_Print(f, "%s  U╬\\MS,u╬r = %.3f", bending.Separator(), r.U_MS_u);
  // Written even without flanges, in which case the line holds only the total.
  Tsv_Bericht_Print(f, "  %s  U╬\\MS╬r = %.3f\n", kTsvBerichtArrow, r.U_MS);
  if (!(r.status & kTsvFlangesPassed)) return;

  if (upper)
    Tsv_Bericht_Print(f, "%sGrenznormalkräfte Gurt oben:  %.2f kN %s N╬\\o╬r %s %.2f kN\n", p, r.No_min,
                      kTsvBerichtLe, kTsvBerichtLe, r.No_max);
  if (lower)
    Tsv_Bericht_Print(f, "%sGrenznormalkräfte Gurt unten:  %.2f kN %s N╬\\u╬r %s %.2f kN\n", p, r.Nu_min,
                      kTsvBerichtLe, kTsvBerichtLe, r.Nu_max);
  if (web)
    Tsv_Bericht_Print(f, "%sGrenznormalkräfte Steg:  %.2f kN %s N╬\\s╬r %s %.2f kN\n", p, r.Ns_min, kTsvBerichtLe,
                      kTsvBerichtLe, r.Ns_max);
  // Unlike the tube's line this one leaves out the acting N, already printed with the main bending
  // forces above.
  Tsv_Bericht_Print(f, "%sAusnutzung Normalkraft:  %.2f kN %s N %s %.2f kN  %s  U╬\\N╬r = %.3f\n", p, r.Nmin,
                    kTsvBerichtLe, kTsvBerichtLe, r.Nmax, kTsvBerichtArrow, r.U_N);
  if (!(r.status & kTsvNormalPassed)) return;
  // The limits refer to the centroid, like the My_s printed above, and not to the reference point
  // as Mmin and Mmax do. For My_s = 10000 kNcm and limits of ±15763 kNcm the line shows ±157.63
  // kNm and 0.634.
  Tsv_Bericht_Print(f,
                    "%sAusnutzung y-Moment (Schwerpunkt):  %.2f kNm %s M╬\\y,s╬r %s %.2f kNm  %s  "
                    "U╬\\My╬r = %.3f\n",
                    p, Tsv_Bericht_kNm(r.My_s_min), kTsvBerichtLe, kTsvBerichtLe, Tsv_Bericht_kNm(r.My_s_max),
                    kTsvBerichtArrow, r.U_My);
}

}  // namespace

int Print_TSV_Ergebnis(FILE* file, int, const char* prefix, const TSV_Ergebnis* result) {
  if (!file || !result) return 0;
  const char* p = prefix ? prefix : "";
  const TSV_Ergebnis& r = *result;
  if (r.status & kTsvApplied) {
    if (r.status & kTsvTube)
      Tsv_Bericht_Tube(file, p, r);
    else if (r.status & kTsvRectangle)
      Tsv_Bericht_Rectangle(file, p, r);
    else
      Tsv_Bericht_Plates(file, p, r);
  }
  // Stands outside the applied block, so a record with the utilisation bit alone still gets this
  // line. The rectangle is excluded because its own last line already gives U.
  if ((r.status & kTsvUtilisation) && !(r.status & kTsvRectangle))
    Tsv_Bericht_Print(file, "%sAusnutzung aus Laststeigerung der Teilschnittgrößen:  U╬\\%s,pl╬r = %.3f\n", p,
                      kTsvBerichtSigma, r.U);
  return 1;
}
