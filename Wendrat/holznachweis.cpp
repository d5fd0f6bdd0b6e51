/*
 * Prints the timber design texts, from material and cross-section through permissible stresses to
 * load-bearing, fire and deformation verifications, and computes how a notch and charring shrink a
 * section. The printers take their target from Holz_Nachweis_Datei and write nothing when it is
 * null; those given a punkt then load descriptor and parameter block through the application hook.
 * The block's neue_normen decides between the permissible-stress paragraph and the DIN 1052:2008
 * or EN 1995 texts, so at most one of the two appears. Dimensions are copied before a notch or
 * fire reduces them, and only the output file override lasts between calls.
 */
#include "Wendrat/holznachweis.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Wendrat/holzklasse.h"
#include "tarvextr/actions/apphooks.h"
#include "tarvextr/results/nwdp.h"
#include "tarvextr/results/nwsect.h"
#include "tarvextr/section/stdquer.h"
#include "platform/vukstate.h"

namespace {

// Follows the leading blank of the format strings, so a text line starts with three blanks.
constexpr char kHnwPrefix[] = "  ";

// gesetzt tells an override with a null member from no override at all: with only texte set, the
// protocol target is null and does not fall back to the default.
struct Hnw_Dateien {
  FILE* texte = nullptr;
  FILE* protokoll = nullptr;
  bool gesetzt = false;
} g_holznachweis_dateien;
const int kHolznachweisRegistered =
    Register_State_Reset([] { g_holznachweis_dateien = Hnw_Dateien{}; });

// Indexed by klasse88 in the same order as the rows of kTabelle in Get_Zulaessige_Spannungen, so
// both must change together. The last name, index 15, has no row there.
constexpr const char* kHnwKlassen88[] = {
    "NH S7",    "NH S10",   "NH S13",   "NH MS7",   "NH MS10",  "NH MS13",
    "NH MS17",  "BSH BS11", "BSH BS14", "BSH BS16", "BSH BS18", "LH Gr. A",
    "LH Gr. B", "LH Gr. C", "Kerto",    "frei"};
constexpr const char* kHnwFeuchte[] = {"trocken", "allseitig bewittert", "dauernd durchfeuchtet"};

const char* Hnw_Klasse88(int i) { return i >= 0 && i < 16 ? kHnwKlassen88[i] : "?????"; }
const char* Hnw_Feuchte(int i) { return i >= 0 && i < 3 ? kHnwFeuchte[i] : "?????"; }

// The ten standard values: A, W_T, W1+, W1−, W2+, W2−, shear area ...
void Hnw_Werte(int form, const float* dims, double out[10]) {
  // Zeroed first, so a value the calculation does not write counts as absent in the later tests
  // for greater than 0.
  std::fill(out, out + 10, 0.0);
  Calc_Standard_Querschnittswerte(form, dims, out, 10);
}

// The parameter block holds codes as floats; the cast cuts off the fraction, so 2.9 becomes 2.
int Hnw_Int(float x) { return static_cast<int>(x); }

// A notch counts only under the new codes, with a positive depth and a side from 1 to 4. Hnw_Kerbe
// relies on that range when it indexes its side names.
bool Hnw_Hat_Kerbe(const Holz_Parameterblock* b) {
  const int pos = Hnw_Int(b->kerbe_pos);
  return b->neue_normen != 0 && b->kerbe_e > 0 && pos >= 1 && pos <= 4;
}

// The shape line (without section values).
void Hnw_Formzeile(FILE* f, int form, const float* d) {
  const char* p = kHnwPrefix;
  switch (form) {
    case kHolzRechteck:
      std::fprintf(f, " %sRechteck:  b = %.1f cm,  d = %.1f cm\n", p, d[0], d[1]);
      break;
    case kHolzPlattenbalken:
      // The total depth is web plus flange: d[1] = 30 and d[3] = 10 print d = 40.0 cm.
      std::fprintf(f, " %sPlattenbalken:  b = %.1f cm,  d = %.1f cm,  b╬\\o╬r = %.1f cm,  d╬\\o╬r = %.1f cm\n",
                   p, d[2], d[1] + d[3], d[0], d[3]);
      break;
    case kHolzDoppelT:
      // The total depth adds upper flange, web and lower flange: d[0] = 10, d[2] = 40 and d[4] =
      // 10 print d = 60.0 cm.
      std::fprintf(f,
                   " %sDoppel-T:  b = %.1f cm,  d = %.1f cm,  b╬\\o╬r = %.1f cm,  d╬\\o╬r = %.1f cm,  "
                   "b╬\\u╬r = %.1f cm,  d╬\\u╬r = %.1f cm\n",
                   p, d[3], d[0] + d[2] + d[4], d[1], d[0], d[5], d[4]);
      break;
    case kHolzKreis:
      std::fprintf(f, " %sKreis:     d = %.1f cm\n", p, d[0]);
      break;
    case kHolzImport:
      std::fprintf(f, " %sBenutzerdefinierter Querschnitt aus KX-LIRO\n", p);
      break;
    default:
      // Negative codes all stand for a general section; an unknown code from 0 upwards prints
      // question marks.
      if (form < 0)
        std::fprintf(f, " %sAllgemeiner Querschnitt\n", p);
      else
        std::fprintf(f, " %s?????\n", p);
      break;
  }
}

// Works on a copy, so that notch and charring can shrink the dimensions while the parameter block
// keeps the full ones.
void Hnw_Dims(const Holz_Parameterblock* b, float d[6]) {
  for (int i = 0; i < 6; ++i) d[i] = b->d[i];
}

// The notch line; the net dimensions go to d. Nothing without a notch.
void Hnw_Kerbe(FILE* f, const Holz_Deskriptor* desc, const Holz_Parameterblock* b, float d[6]) {
  // Only rectangles are reduced; for other shapes d stays as it came in.
  if (desc->form != kHolzRechteck || !Hnw_Hat_Kerbe(b)) return;
  const char* p = kHnwPrefix;
  const int pos = Hnw_Int(b->kerbe_pos);
  const double e = b->kerbe_e;
  static constexpr const char* kSeite[5] = {"", " (oben)", " (links)", " (unten)", " (rechts)"};
  std::fprintf(f, " %sEinkerbung:  e = %.1f cm%s", p, e, kSeite[pos]);
  std::fprintf(f, ",  Exzentrizität der Normalkraft:");
  // Removing a strip of depth e moves the centre of the remaining section by e/2 away from the
  // notch. A 4 cm notch on the left gives +2.00 cm along η, one on the right -2.00 cm. The signs
  // must agree with those in Calc_Holz_Kerbe_Brand.
  if (pos == 2 || pos == 4)
    std::fprintf(f, "  e╬\\%s╬r = %.2f cm", kHolzEta, pos == 2 ? e / 2 : -e / 2);
  else
    std::fprintf(f, "%s e╬\\%s╬r = %.2f cm", " ", kHolzZeta, pos == 1 ? -e / 2 : e / 2);
  std::fprintf(f, "\n");
  // Top and bottom notches reduce the depth d[1], left and right ones the width d[0]. Callers
  // print shape and section values from d afterwards, so these are net values.
  if (pos == 1 || pos == 3)
    d[1] = static_cast<float>(d[1] - e);
  else
    d[0] = static_cast<float>(d[0] - e);
}

}  // namespace

// Once an override is set, its text file is used even if it is null, which silences the printers
// instead of sending them to the current NWDP file.
FILE* Holz_Nachweis_Datei() {
  (void)kHolznachweisRegistered;
  return g_holznachweis_dateien.gesetzt ? g_holznachweis_dateien.texte : Current_NWDP_File();
}

FILE* Holz_Protokoll_Datei() {
  return g_holznachweis_dateien.gesetzt ? g_holznachweis_dateien.protokoll : NW_Protocol_Target();
}

// One non-null file is enough to switch both targets to the override. Passing null twice restores
// the defaults.
void Set_Holz_Ausgabedateien(FILE* texte, FILE* protokoll) {
  g_holznachweis_dateien.texte = texte;
  g_holznachweis_dateien.protokoll = protokoll;
  g_holznachweis_dateien.gesetzt = texte || protokoll;
}

int Holz_Hole_Abschnitt(int punkt, Holz_Deskriptor* d, Holz_Parameterblock* b) {
  *d = Holz_Deskriptor{};
  // Cleared before the hook runs, so fields it leaves alone read as 0, which the printers take as
  // switched off. The memset requires Holz_Parameterblock to stay a plain data type without
  // constructors or virtual functions.
  std::memset(b, 0, sizeof(*b));
  return Call_App_Hook(punkt, d, b, nullptr) ? 1 : 0;
}

bool Get_Zulaessige_Spannungen(int klasse, int feuchte, Holz_Zulaessig* out) {
  // One row per klasse88 from 0 to 14. Entries of 0.001 stay positive but come out as 0.0 in the
  // one-decimal texts.
  static constexpr Holz_Zulaessig kTabelle[15] = {
      {6, 0.001, 7, 0.9, 0.001, 2},   {8.5, 7, 10, 0.9, 1.0, 2},    {11, 9, 13, 0.9, 1.0, 2},
      {6, 4, 7, 0.9, 0.001, 2},       {8.5, 7, 10, 0.9, 1.0, 2},    {11, 10, 15, 1.0, 1.0, 2},
      {12, 12, 17, 1.0, 1.0, 2},      {8.5, 8.5, 11, 1.2, 1.6, 2},  {11, 10.5, 14, 1.2, 1.6, 2},
      {11.5, 11, 16, 1.3, 1.6, 2},    {13, 13, 18, 1.3, 1.6, 2},    {10, 10, 11, 1.0, 1.6, 1},
      {13, 10, 17, 1.4, 1.6, 1},      {20, 15, 25, 2.0, 2.0, 1},    {20, 15, 25, 2.0, 2.0, 1},
  };
  const bool gueltig = klasse >= 0 && klasse <= 14;
  // A class without a row gets tiny stresses and m = 1. The result is still written to out; only
  // the return value tells the caller that the class was invalid.
  Holz_Zulaessig z = gueltig ? kTabelle[klasse] : Holz_Zulaessig{0.001, 0.001, 0.001, 0.001, 0.001, 1};
  // Wet conditions reduce all five stresses; LH C keeps them.
  const double teiler = feuchte == 1 ? 1.2 : feuchte == 2 ? 1.5 : 1.0;
  if (klasse != 13) {
    // With feuchte 1 a stress of 6 becomes 6 / 1.2 = 5, with feuchte 2 it becomes 4. The value m
    // is not a stress and stays as it is.
    z.sigma_d /= teiler;
    z.sigma_z /= teiler;
    z.sigma_b /= teiler;
    z.tau_q /= teiler;
    z.tau_t /= teiler;
  }
  // out may be null when only the validity of the class is wanted.
  if (out) *out = z;
  return gueltig;
}

// Has two layouts. Without hauptachsen it prints the upper and lower section modulus of the first
// axis as absolute values; with it, shear area, torsion modulus and the signed moduli of both
// axes.
void Print_Holz_Kennwerte(int form, const float* dims, int hauptachsen) {
  FILE* f = Holz_Nachweis_Datei();
  if (!f) return;
  const char* p = kHnwPrefix;
  double v[10];
  Hnw_Werte(form, dims, v);
  std::fprintf(f, " %sKennwerte: ", p);
  std::fprintf(f, "A = %.1f cm╬/2╬r", v[0]);
  if (!hauptachsen) {
    std::fprintf(f, ",  W╬\\o╬r = %.1f cm╬/3╬r,  W╬\\u╬r = %.1f cm╬/3╬r", std::fabs(v[3]),
                 std::fabs(v[2]));
    // Shapes without a positive shear area leave the item out.
    if (v[6] > 0) std::fprintf(f, ",  A╬\\Q╬r = %.1f cm╬/2╬r", v[6]);
  } else {
    std::fprintf(f, ",  ");
    // This layout takes two thirds of the area for every shape and does not use v[6]: A = 400
    // gives 266.7 cm².
    const double a_q = 2.0 / 3.0 * v[0];
    const double w_t = std::fabs(v[1]);
    if (a_q > 0) std::fprintf(f, "A╬\\Q╬r = %.1f cm╬/2╬r%s", a_q, w_t > 0 ? ",  " : "");
    if (w_t > 0) std::fprintf(f, "W╬\\T╬r = %.1f cm╬/3╬r", w_t);
    // The moduli move to an indented second line only if a shear area or torsion modulus was
    // printed; otherwise they follow the area directly.
    if (a_q > 0 || w_t > 0) std::fprintf(f, "\n %s           ", p);
    std::fprintf(f,
                 "W╬\\%s-╬r/W╬\\%s+╬r = %.1f/%.1f cm╬/3╬r,  W╬\\%s-╬r/W╬\\%s+╬r = %.1f/%.1f cm╬/3╬r",
                 kHolzEta, kHolzEta, v[3], v[2], kHolzZeta, kHolzZeta, v[5], v[4]);
  }
  std::fprintf(f, "\n");
}

// Prints the full section from the block; a notch is neither mentioned nor deducted.
// Print_Holz_Querschnitt_Kerbe is the variant that deducts it.
void Print_Holz_Querschnitt(const Holz_Deskriptor* d, const Holz_Parameterblock* b,
                            int hauptachsen) {
  FILE* f = Holz_Nachweis_Datei();
  if (!f || !d || !b) return;
  float dims[6];
  Hnw_Dims(b, dims);
  Hnw_Formzeile(f, d->form, dims);
  Print_Holz_Kennwerte(d->form, dims, hauptachsen);
}

void Print_Holz_Querschnitt_Kerbe(const Holz_Deskriptor* d, const Holz_Parameterblock* b,
                                  int hauptachsen) {
  FILE* f = Holz_Nachweis_Datei();
  if (!f || !d || !b) return;
  float dims[6];
  Hnw_Dims(b, dims);
  // Must come before the shape line and the section values, because it reduces dims to the net
  // section that both of them print.
  Hnw_Kerbe(f, d, b, dims);
  Hnw_Formzeile(f, d->form, dims);
  Print_Holz_Kennwerte(d->form, dims, hauptachsen);
}

// Prints the klasse88 name and the full section whatever neue_normen says, unlike
// Print_Holz_Material_Querschnitt, which chooses by it.
void Print_Holz_Material_Querschnitt_1988(int punkt, int hauptachsen) {
  Holz_Deskriptor d;
  Holz_Parameterblock b;
  FILE* f = Holz_Nachweis_Datei();
  if (!f || !Holz_Hole_Abschnitt(punkt, &d, &b)) return;
  std::fprintf(f, " %sMaterial:  Holz %s %s\n", kHnwPrefix, Hnw_Klasse88(d.klasse88),
               Hnw_Feuchte(d.feuchte));
  Print_Holz_Querschnitt(&d, &b, hauptachsen);
}

void Print_Holz_Material_Querschnitt(int punkt, int hauptachsen) {
  Holz_Deskriptor d;
  Holz_Parameterblock b;
  FILE* f = Holz_Nachweis_Datei();
  if (!f || !Holz_Hole_Abschnitt(punkt, &d, &b)) return;
  const char* p = kHnwPrefix;
  if (b.neue_normen != 0) {
    // The block carries one strength class for each of the two new codes. Equal ids share a single
    // line; different ones get a line each, labelled with the code.
    const Holzklasse_Id c1 = Hnw_Int(b.klasse_2008), c2 = Hnw_Int(b.klasse_en);
    if (c1 == c2) {
      std::fprintf(f, " %sMaterial:  Holz %s %s\n", p, Get_Klassengruppe_Name(Get_Klassengruppe(c1)),
                   Get_Holzklasse_Name(c1));
    } else {
      std::fprintf(f, " %sMaterial (DIN 1052-2008):  Holz %s %s\n", p,
                   Get_Klassengruppe_Name(Get_Klassengruppe(c1)), Get_Holzklasse_Name(c1));
      std::fprintf(f, " %sMaterial (DIN EN 1995):  Holz %s %s\n", p,
                   Get_Klassengruppe_Name(Get_Klassengruppe(c2)), Get_Holzklasse_Name(c2));
    }
  } else {
    std::fprintf(f, " %sMaterial:  Holz %s %s\n", p, Hnw_Klasse88(d.klasse88), Hnw_Feuchte(d.feuchte));
  }
  // With neue_normen 0, Hnw_Hat_Kerbe refuses the notch, so this prints the full section as in the
  // 1988 variant.
  Print_Holz_Querschnitt_Kerbe(&d, &b, hauptachsen);
}

namespace {

// The permissible-stress paragraph; ohne as Print_Holz_Bemessung_Auswahl,
// omega_zeile: the ω line may follow (kinds 21 to 23).
void Hnw_Zulaessig_Absatz(int punkt, const Holz_Nachweis* nw, int detail, int ohne,
                          bool omega_zeile) {
  Holz_Deskriptor d;
  Holz_Parameterblock b;
  FILE* f = Holz_Nachweis_Datei();
  if (!f || !nw || !Holz_Hole_Abschnitt(punkt, &d, &b)) return;
  // Counterpart of the test in Print_Holz_Nachweis, which returns when neue_normen is 0: a section
  // gets permissible stresses or the new verification texts, not both.
  if (b.neue_normen != 0) return;
  const char* p = kHnwPrefix;
  float dims[6];
  Hnw_Dims(&b, dims);
  double v[10];
  Hnw_Werte(d.form, dims, v);
  // The bits of ohne suppress single parts: 1 axial force and bending, 2 shear, 4 torsion, 8 the ω
  // line. ohne = 6 therefore leaves axial force, bending and ω.
  const bool zdb = b.bem_zdb != 0 && !(ohne & 1);
  const bool schub = b.bem_schub != 0 && v[6] > 0 && !(ohne & 2);
  // Torsion has no switch of its own: it follows the shear switch, and also needs detail and a
  // positive torsion modulus.
  const bool torsion = detail && v[1] > 0 && b.bem_schub != 0 && !(ohne & 4);
  Holz_Zulaessig z;
  // The return value is not needed, since z is filled even for a class without a row.
  Get_Zulaessige_Spannungen(d.klasse88, d.feuchte, &z);
  // Scales every permissible stress printed below: 10 with a factor of 1.25 appears as 12.5. The
  // same factor is shown as γ with index M.
  const double s = nw->spannungsfaktor;
  std::fprintf(f, " %sBemessung für ", p);
  // Each item adds its separator only if a later one follows, so the order of the three tests here
  // and in the stress line below must stay the same.
  if (zdb) std::fprintf(f, "Zug/Druck/Biegung%s", schub || torsion ? "/" : "");
  if (schub) std::fprintf(f, "Querkraft%s", torsion ? "/" : "");
  if (torsion) std::fprintf(f, "Torsion (m=%.0f)", z.m);
  std::fprintf(f, ":  %s╬\\M╬r = %.2f\n", kHolzGamma, s);
  // The printed factor is at least 1: a stored omega of 0 appears as 1.00.
  if (omega_zeile && !(ohne & 8) && b.omega_schalter != 0)
    std::fprintf(f, " %sFaktor für die Drucknormalkräfte nach dem %s-Verfahren:  %s = %.2f\n", p,
                 kHolzOmega, kHolzOmega, std::max(1.0, static_cast<double>(b.omega)));
  std::fprintf(f, " %sZulässige Spannungen:  ", p);
  if (zdb)
    std::fprintf(f, "zul %s╬\\Z╬r = %.1f, zul %s╬\\D╬r = %.1f, zul %s╬\\B╬r = %.1f%s", kHolzSigma,
                 z.sigma_z * s, kHolzSigma, z.sigma_d * s, kHolzSigma, z.sigma_b * s,
                 schub || torsion ? ", " : "");
  if (schub) std::fprintf(f, "zul %s╬\\Q╬r = %.1f%s", kHolzTau, z.tau_q * s, torsion ? ", " : "");
  if (torsion) std::fprintf(f, "zul %s╬\\T╬r = %.1f", kHolzTau, z.tau_t * s);
  std::fprintf(f, " MN/m╬/2╬r\n");
}

}  // namespace

void Print_Holz_Bemessung(int punkt, const Holz_Nachweis* nw, void* /*kontext*/, int detail) {
  if (!nw) return;
  // Kinds 121 to 125 use the DIN 1052:2008 block and 221 to 225 the EN 1995 block; 21 to 25 lead
  // to the permissible stresses. Other kinds, 223 among them, print nothing.
  switch (nw->art) {
    case 121: case 122: case 123: case 221: case 222: case 124: case 224: case 125: case 225: {
      int flags = 0;
      if (nw->art == 221 || nw->art == 222 || nw->art == 224 || nw->art == 225) flags |= kHolzEN;
      if (nw->art == 124 || nw->art == 224) {
        flags |= kHolzBrand;
        // For the fire kinds text_art 2 chooses the reduced cross-section; any other value means
        // reduced properties.
        if (nw->text_art == 2) flags |= kHolzReduzierterQuerschnitt;
      }
      if (nw->art == 125 || nw->art == 225) {
        // Kinds 125 and 225 never mention buckling about η; buckling about ζ is dropped only when
        // detail is set.
        flags |= kHolzOhneKnickEta;
        if (detail) flags |= kHolzOhneKnickZeta;
      }
      Print_Holz_Nachweis(punkt, nw, detail, flags);
      break;
    }
    // Kinds 21 to 23 may show the ω line, 24 and 25 do not.
    case 21: case 22: case 23:
      Hnw_Zulaessig_Absatz(punkt, nw, detail, 0, true);
      break;
    case 24: case 25:
      Hnw_Zulaessig_Absatz(punkt, nw, detail, 0, false);
      break;
    default:
      break;
  }
}

// Same paragraph with nothing excluded, but without the ω line.
void Print_Holz_Bemessung_Basis(int punkt, const Holz_Nachweis* nw, int detail) {
  Hnw_Zulaessig_Absatz(punkt, nw, detail, 0, false);
}

// Here the caller excludes parts through ohne; the ω line appears unless bit 8 is set or the block
// has it switched off.
void Print_Holz_Bemessung_Auswahl(int punkt, const Holz_Nachweis* nw, int detail, int ohne) {
  Hnw_Zulaessig_Absatz(punkt, nw, detail, ohne, true);
}

// --- Verification texts of DIN 1052:2008 and DIN EN 1995 ------------------------------

int Calc_Holz_Kerbe_Brand(int anwenden, int kerbe_pos, double kerbe_e, int code, int methode,
                          double t, double oben, double links, double unten, double rechts,
                          double* d_1, double* d_2, double* e_1, double* e_2, int* seiten) {
  // a and b collect the changes of width and depth, zero or negative, in cm; x and y collect the
  // shift of the section centre along η and ζ. Notch and fire add to the same sums.
  double a = 0, b = 0, x = 0, y = 0;
  // One bit per charred side: 1 top, 2 left, 4 bottom, 8 right. A notch sets no bit.
  int bits = 0;
  bool etwas = false;
  if (anwenden) {
    if (kerbe_e > 0 && kerbe_pos >= 1 && kerbe_pos <= 4) {
      etwas = true;
      // The material goes on the notched side, so the centre moves half the notch depth the other
      // way. A 4 cm notch at the top gives b = -4 and y = -2.
      switch (kerbe_pos) {
        case 1: b -= kerbe_e; y -= kerbe_e / 2; break;
        case 2: a -= kerbe_e; x += kerbe_e / 2; break;
        case 3: b -= kerbe_e; y += kerbe_e / 2; break;
        default: a -= kerbe_e; x -= kerbe_e / 2; break;
      }
    }
    // The reduced cross-section adds d0 = 7 mm to every charring depth.
    const double k0d0 = methode == 2 ? 0.7 : 0;
    // The addition applies only to sides that char at all; a depth of 0 stays 0, so an unexposed
    // side is not reduced. With method 2 a depth of 2.8 cm becomes 3.5 cm.
    auto tiefe = [k0d0](double w) { return w > 0 ? w + k0d0 : w; };
    if (code == 1000) {
      const double o = tiefe(oben), l = tiefe(links), u = tiefe(unten), r = tiefe(rechts);
      // Opposite sides partly cancel in the shift but add up in the reduction: with method 1, 3 cm
      // at the top and 5 cm at the bottom give b = -8 and y = -1.5 + 2.5 = +1.
      if (o > 0) b -= o, y -= o / 2, bits |= 1, etwas = true;
      if (l > 0) a -= l, x += l / 2, bits |= 2, etwas = true;
      if (u > 0) b -= u, y += u / 2, bits |= 4, etwas = true;
      if (r > 0) a -= r, x -= r / 2, bits |= 8, etwas = true;
    } else if (t > 0) {
      const double tt = tiefe(t);
      // Code 0 chars all four sides; codes 1 to 4 name the protected side: top, left, bottom,
      // right. Its bit is missing from 15, and the centre moves towards it. For code 1 and tt =
      // 3.5 the width loses 7, the depth 3.5, and y becomes +1.75.
      switch (code) {
        case 0: a -= 2 * tt; b -= 2 * tt; bits = 15; etwas = true; break;
        case 1: a -= 2 * tt; b -= tt; y += tt / 2; bits = 14; etwas = true; break;
        case 2: a -= tt; b -= 2 * tt; x -= tt / 2; bits = 13; etwas = true; break;
        case 3: a -= 2 * tt; b -= tt; y -= tt / 2; bits = 11; etwas = true; break;
        case 4: a -= tt; b -= 2 * tt; x += tt / 2; bits = 7; etwas = true; break;
        default: break;
      }
    }
  }
  // Every output pointer may be null. Without anwenden the outputs are set to 0 and the function
  // returns 0.
  if (d_1) *d_1 = a;
  if (d_2) *d_2 = b;
  if (e_1) *e_1 = x;
  if (e_2) *e_2 = y;
  if (seiten) *seiten = bits;
  return etwas ? 1 : 0;
}

// The code -1 matches no case of the fire switch, so a notch is still deducted but no side chars.
int Calc_Holz_Kerbe_Brand_2(int anwenden, int kerbe_pos, double kerbe_e, int code, int methode,
                            double t, double* d_1, double* d_2, double* e_1, double* e_2) {
  // Without per-side depths code 1000 chars nothing.
  return Calc_Holz_Kerbe_Brand(anwenden, kerbe_pos, kerbe_e, code == 1000 ? -1 : code, methode, t,
                               0, 0, 0, 0, d_1, d_2, e_1, e_2, nullptr);
}

namespace {

// Prints nothing for a centred force and never ends the line; that is left to the caller. The flag
// chooses between continuing the current line and starting a new one.
void Hnw_Exzentrizitaet(FILE* f, double e_1, double e_2, bool mit_doppelpunkt_komma) {
  if (e_1 == 0 && e_2 == 0) return;
  if (mit_doppelpunkt_komma)
    std::fprintf(f, ",  Exzentrizität der Normalkraft:");
  else
    std::fprintf(f, " %sExzentrizität der Normalkraft:", kHnwPrefix);
  if (e_1 != 0) std::fprintf(f, "  e╬\\%s╬r = %.2f cm", kHolzEta, e_1);
  if (e_2 != 0) std::fprintf(f, "%s e╬\\%s╬r = %.2f cm", e_1 != 0 ? "," : " ", kHolzZeta, e_2);
}

// Equal factors for both axes are merged into one item without an axis index.
void Hnw_kh_Items(FILE* f, const Holz_Normblock& n) {
  if (n.kh_eta != n.kh_zeta)
    std::fprintf(f, "k╬\\h,%s╬r = %.3f, k╬\\h,%s╬r = %.3f", kHolzEta, n.kh_eta, kHolzZeta, n.kh_zeta);
  else
    std::fprintf(f, "k╬\\h╬r = %.3f", n.kh_eta);
  std::fprintf(f, ",  k╬\\h,t╬r = %.3f", n.kh_t);
}

// tief is the index letter of the strength level: "k" for the normal texts, "d" for the EN fire
// text.
void Hnw_Biegefestigkeiten(FILE* f, const char* tief, double fm_eta, double fm_zeta) {
  if (fm_eta != fm_zeta)
    std::fprintf(f, "  f╬\\m,%s,%s╬r = %.2f, f╬\\m,%s,%s╬r = %.2f", kHolzEta, tief, fm_eta, kHolzZeta,
                 tief, fm_zeta);
  else
    std::fprintf(f, "  f╬\\m,%s,%s╬r = f╬\\m,%s,%s╬r = %.2f", kHolzEta, tief, kHolzZeta, tief, fm_eta);
}

void Hnw_Verformungen(FILE* f, int art, const Holz_Normblock& n) {
  const char* p = kHnwPrefix;
  if (art == 122)
    std::fprintf(f, " %sNachweis der Verformungen (seltene BS):", p);
  else if (art == 123)
    std::fprintf(f, " %sNachweis der Verformungen (quasiständige BS):", p);
  else
    std::fprintf(f, " %sNachweis der Verformungen:", p);
  // Each kind has its own switch in the norm block. If it is 0, the heading line is completed with
  // the remark that the check is not carried out, and no limits follow.
  const float schalter = art == 122 ? n.verf_selten : art == 123 ? n.verf_quasi : n.verf;
  if (schalter == 0) {
    std::fprintf(f, art == 123 ? " wird nicht geführt\n" : "  wird nicht geführt\n");
    return;
  }
  std::fprintf(f, "  %s╬\\M,EMod╬r = %.2f\n", kHolzGamma, n.gamma_emod);
  std::fprintf(f, " %sVergleichslängen:", p);
  if (n.lv_m == n.lv_n)
    std::fprintf(f, "  L╬\\v,%s╬r = L╬\\v,%s╬r = %.3f m\n", "m", "n", n.lv_m);
  else
    std::fprintf(f, "  L╬\\v,%s╬r = %.3f m,  L╬\\v,%s╬r = %.3f m\n", "m", n.lv_m, "n", n.lv_n);
  // Precambers in mm from the value in cm.
  const int code = Hnw_Int(n.ueberh_code);
  const double v = n.ueberh_v;
  // Codes 2 and 4 mean a precamber along m, 1 and 3 along n, the lower code of each pair with a
  // negative sign. Code 2 with 0.5 cm gives w0m = -5 mm and w0n = 0.
  const double w0m = code == 2 ? -10 * v : code == 4 ? 10 * v : 0;
  const double w0n = code == 1 ? -10 * v : code == 3 ? 10 * v : 0;
  // Reference length in m over its divisor, in mm: 3 m with divisor 300 gives 10.0 mm. A divisor
  // of 0 yields 0.0 instead of a division by zero.
  auto grenze = [](double lv, double teiler) { return teiler != 0 ? lv * 1000 / teiler : 0.0; };
  const char* richtungen[2] = {"m", "n"};
  const float lv[2] = {n.lv_m, n.lv_n};
  // Entries 0, 1 and 2 are the divisors of parts A, B and C; kind 123 has a single limit and reads
  // entry 2.
  const float* teiler[2] = {n.teil_m, n.teil_n};
  auto kopf = [&](const char* teil, const char* r) {
    std::fprintf(f, " %sGrenzwert%s in %s-Richtung:", p, teil, r);
  };
  // Kind 123 shows the precambers ahead of the limits, since its formula subtracts them; the EN
  // text puts them last and kind 122 leaves them out.
  if (art == 123)
    std::fprintf(f, " %sÜberhöhungen:  w╬\\0,%s╬r = %.2f mm,  w╬\\0,%s╬r = %.2f mm\n", p, "m", w0m,
                 "n", w0n);
  if (art == 122) {
    for (int r = 0; r < 2; ++r) {
      const char* x = richtungen[r];
      kopf(" Teil A", x);
      std::fprintf(f,
                   "  u╬\\%s╬r/%s╬\\M,EMod╬r = w╬\\Q,inst,%s╬r %s w╬\\A,%s,req╬r = L╬\\v,%s╬r/%.0f = %.1f mm\n",
                   x, kHolzGamma, x, kHolzLe, x, x, teiler[r][0], grenze(lv[r], teiler[r][0]));
    }
    for (int r = 0; r < 2; ++r) {
      const char* x = richtungen[r];
      kopf(" Teil B", x);
      std::fprintf(f,
                   "  u╬\\%s╬r/%s╬\\M,EMod╬r = w╬\\fin,%s╬r-w╬\\G,inst,%s╬r %s w╬\\B,%s,req╬r = "
                   "L╬\\v,%s╬r/%.0f = %.1f mm\n",
                   x, kHolzGamma, x, x, kHolzLe, x, x, teiler[r][1], grenze(lv[r], teiler[r][1]));
    }
  } else if (art == 123) {
    for (int r = 0; r < 2; ++r) {
      const char* x = richtungen[r];
      kopf("", x);
      std::fprintf(f,
                   "  u╬\\%s╬r/%s╬\\M,EMod╬r = w╬\\fin,%s╬r-w╬\\0,%s╬r %s w╬\\%s,req╬r = L╬\\v,%s╬r/%.0f = "
                   "%.1f mm\n",
                   x, kHolzGamma, x, x, kHolzLe, x, x, teiler[r][2], grenze(lv[r], teiler[r][2]));
    }
  } else {
    static constexpr const char* kTeile[3] = {" Teil A", " Teil B", " Teil C"};
    // All three formats are filled by one call below, so they must take the same arguments in the
    // same order: five of them text before the length index, then divisor and limit.
    static constexpr const char* kFormen[3] = {
        "  u╬\\%s╬r/%s╬\\M,EMod╬r = w╬\\%s,inst╬r %s w╬\\%s,inst,req╬r = L╬\\v,%s╬r/%.0f = %.1f mm\n",
        "  u╬\\%s╬r/%s╬\\M,EMod╬r = w╬\\%s,fin╬r %s w╬\\%s,fin,req╬r = L╬\\v,%s╬r/%.0f = %.1f mm\n",
        "  u╬\\%s╬r/%s╬\\M,EMod╬r = w╬\\%s,net,fin╬r %s w╬\\%s,net,fin,req╬r = L╬\\v,%s╬r/%.0f = %.1f "
        "mm\n"};
    for (int t = 0; t < 3; ++t)
      for (int r = 0; r < 2; ++r) {
        const char* x = richtungen[r];
        kopf(kTeile[t], x);
        std::fprintf(f, kFormen[t], x, kHolzGamma, x, kHolzLe, x, x, teiler[r][t],
                     grenze(lv[r], teiler[r][t]));
      }
    std::fprintf(f, " %sÜberhöhungen:  w╬\\%s,0╬r = %.2f mm,  w╬\\%s,0╬r = %.2f mm\n", p, "m", w0m,
                 "n", w0n);
  }
}

}  // namespace

void Print_Holz_Brand_EN(int stabil, int form, int methode, int hauptachsen, int kerbe_pos,
                         double kerbe_e, const Holz_Parameterblock* b) {
  FILE* f = Holz_Nachweis_Datei();
  // The method is the 1-based index into brand_methode, so any other value must stop here.
  if (!f || !b || (methode != 1 && methode != 2)) return;
  const char* p = kHnwPrefix;
  const Holz_Normblock& n = b->norm[1];
  // Sizes, eccentricities, factors and strengths come ready from the block for the chosen method;
  // no charring is computed here.
  const Holz_Brandmethode& m = n.brand_methode[methode - 1];
  float dims[6] = {};
  int kennform = form;
  if (form == kHolzRechteck) {
    if (kerbe_e > 0 && kerbe_pos >= 1 && kerbe_pos <= 4)
      std::fprintf(f, " %sKerben werden beim Brandnachweis nicht berücksichtigt.\n", p);
    std::fprintf(f, " %sRechteck:  b = %.1f cm,  d = %.1f cm\n", p, m.breite, m.tiefe);
    dims[0] = m.breite;
    dims[1] = m.tiefe;
  } else if (form == kHolzKreis) {
    std::fprintf(f, " %sKreis:  d = %.1f cm\n", p, m.tiefe);
    dims[0] = m.tiefe;
  } else {
    std::fprintf(f, " %sUnzulässiger Querschnittstyp %d !!!\n", p, form);
    // With kennform 0 the section values are skipped, while the factors and strengths below are
    // still printed.
    kennform = 0;
  }
  if (m.e_1 != 0 || m.e_2 != 0) {
    Hnw_Exzentrizitaet(f, m.e_1, m.e_2, false);
    std::fprintf(f, "\n");
  }
  if (kennform) Print_Holz_Kennwerte(kennform, dims, hauptachsen);
  if (stabil) {
    std::fprintf(f, " %sBeiwerte für Stabilität: ", p);
    // Empty before the first item and a comma afterwards, so any combination of the stabil bits
    // reads properly. Bit 1 is buckling about η, 2 about ζ, 4 lateral buckling with both kcrit
    // values.
    const char* sep = "";
    if (stabil & 1) std::fprintf(f, "%s k╬\\c,%s╬r = %.3f", sep, kHolzEta, m.kc_eta), sep = ",";
    if (stabil & 2) std::fprintf(f, "%s k╬\\c,%s╬r = %.3f", sep, kHolzZeta, m.kc_zeta), sep = ",";
    if (stabil & 4) {
      std::fprintf(f, "%s k╬\\crit,%s╬r = %.3f", sep, kHolzEta, m.kcrit_eta);
      std::fprintf(f, ", k╬\\crit,%s╬r = %.3f", kHolzZeta, m.kcrit_zeta);
    }
    std::fprintf(f, "\n");
  }
  std::fprintf(f, " %sReduktionsfaktoren für Normalspannungsnachweis:  k╬\\m╬r = %.3f,  ", p, n.k_m);
  Hnw_kh_Items(f, n);
  std::fprintf(f, "\n");
  std::fprintf(f, " %sFestigkeitskennwerte in MN/m╬/2╬r:", p);
  Hnw_Biegefestigkeiten(f, "d", m.fm_eta_d, m.fm_zeta_d);
  std::fprintf(f, ", f╬\\t,0,d╬r = %.2f", m.ft0_d);
  std::fprintf(f, ", f╬\\c,0,d╬r = %.2f", m.fc0_d);
  std::fprintf(f, "\n %sEine Schubbeanspruchung darf vernachlässigt werden. ", p);
  std::fprintf(f, "\n");
}

void Print_Holz_Nachweis(int punkt, const Holz_Nachweis* nw, int detail, int flags) {
  Holz_Deskriptor d;
  Holz_Parameterblock b;
  FILE* f = Holz_Nachweis_Datei();
  if (!f || !nw || !Holz_Hole_Abschnitt(punkt, &d, &b)) return;
  if (b.neue_normen == 0) return;
  const char* p = kHnwPrefix;
  const bool en = (flags & kHolzEN) != 0;
  // Block 0 belongs to DIN 1052:2008, block 1 to EN 1995; everything below reads from the one
  // chosen here.
  const Holz_Normblock& n = b.norm[en ? 1 : 0];
  const int art = nw->art;
  if (art == 122 || art == 123 || art == 222) {
    Hnw_Verformungen(f, art, n);
    return;
  }
  if (art != 121 && art != 124 && art != 125 && art != 221 && art != 224 && art != 225) return;
  const bool brand = (flags & kHolzBrand) != 0;
  // The flags can only take buckling away; they never show it when the block has it switched off.
  const bool knick_eta = !(flags & kHolzOhneKnickEta) && n.knick_eta != 0;
  const bool knick_zeta = !(flags & kHolzOhneKnickZeta) && n.knick_zeta != 0;
  const bool kippen = n.kippen != 0;
  std::fprintf(f, " %sNachweis der Tragfähigkeit", p);
  // The fire check needs both its own switch and the general one for load-bearing capacity.
  const bool gefuehrt = (art == 124 || art == 224) ? n.brand != 0 && n.gzt != 0 : n.gzt != 0;
  if (!gefuehrt) {
    if (brand) std::fprintf(f, " (Brandschutz)");
    std::fprintf(f, " wird nicht geführt\n");
    return;
  }
  // Completes the heading begun above. With buckling about η and lateral buckling it continues
  // with "mit Knicken um η und Kippen".
  if (knick_eta || knick_zeta || kippen) {
    std::fprintf(f, ": ");
    if (knick_eta || knick_zeta) {
      std::fprintf(f, " mit Knicken um ");
      if (knick_eta && knick_zeta)
        std::fprintf(f, "%s/%s", kHolzEta, kHolzZeta);
      else
        std::fprintf(f, "%s", knick_eta ? kHolzEta : kHolzZeta);
      if (kippen) std::fprintf(f, " %s Kippen", "und");
    } else {
      std::fprintf(f, " %s Kippen", "mit");
    }
  }
  std::fprintf(f, "\n");
  const bool reduziert = (flags & kHolzReduzierterQuerschnitt) != 0;
  if (brand) {
    std::fprintf(f, " %sBrandschutznachweis:  Methode mit %s\n", p,
                 reduziert ? "reduziertem Querschnitt" : "reduzierten Eigenschaften");
    // The layout number is stored as a float; adding 0.1 before the cut makes a value such as 0.99
    // count as 1. This layout hands the rest to Print_Holz_Brand_EN, so nothing below runs for it.
    if (en && static_cast<int>(n.brand_layout + 0.1) == 1) {
      const int stabil = (knick_eta ? 1 : 0) | (knick_zeta ? 2 : 0) | (kippen ? 4 : 0);
      Print_Holz_Brand_EN(stabil, d.form, reduziert ? 2 : 1, detail, Hnw_Int(b.kerbe_pos),
                          b.kerbe_e, &b);
      return;
    }
    float dims[6];
    Hnw_Dims(&b, dims);
    if (d.form == kHolzRechteck) {
      // First step of the reduction: dims is net of the notch before the charring is taken off.
      Hnw_Kerbe(f, &d, &b, dims);
      double d1, d2, e1, e2;
      const int code = Hnw_Int(n.brand_code);
      // The notch is passed as 0 because Hnw_Kerbe has already deducted it; passing it again would
      // count it twice. The side depths are 0 too, so code 1000 yields no reduction here.
      if (Calc_Holz_Kerbe_Brand(1, 0, 0, code, reduziert ? 2 : 1, n.brand_t, 0, 0, 0, 0, &d1, &d2,
                                &e1, &e2, nullptr)) {
        static constexpr const char* kCodes[5] = {" (vierseitig)", " (oben geschützt)",
                                                  " (links geschützt)", " (unten geschützt)",
                                                  " (rechts geschützt)"};
        // Shows the plain charring depth, while the dimensions include the addition of method 2:
        // with t = 2.8 and four sides exposed, a width of 20 cm becomes 20 - 2 * 3.5 = 13 cm.
        std::fprintf(f, " %sBrandbeanspruchung:  t = %.1f cm%s", p, n.brand_t,
                     code >= 0 && code <= 4 ? kCodes[code] : "");
        Hnw_Exzentrizitaet(f, e1, e2, true);
        std::fprintf(f, "\n");
        // d1 and d2 are zero or negative, so adding them shrinks the section.
        dims[0] = static_cast<float>(dims[0] + d1);
        dims[1] = static_cast<float>(dims[1] + d2);
      }
    }
    Hnw_Formzeile(f, d.form, dims);
    Print_Holz_Kennwerte(d.form, dims, detail);
  }
  if (knick_eta || knick_zeta || kippen) {
    std::fprintf(f, " %sBeiwerte für Stabilität: ", p);
    const char* sep = "";
    // The fire check has its own stability factors; the headings and symbols stay the same.
    const float kc_eta = brand ? n.kc_eta_fi : n.kc_eta;
    const float kc_zeta = brand ? n.kc_zeta_fi : n.kc_zeta;
    const float kk_eta = brand ? n.kcrit_eta_fi : n.kcrit_eta;
    const float kk_zeta = brand ? n.kcrit_zeta_fi : n.kcrit_zeta;
    if (knick_eta) std::fprintf(f, "%s k╬\\c,%s╬r = %.3f", sep, kHolzEta, kc_eta), sep = ",";
    if (knick_zeta) std::fprintf(f, "%s k╬\\c,%s╬r = %.3f", sep, kHolzZeta, kc_zeta), sep = ",";
    if (kippen) {
      // The same lateral buckling factor is called k crit in EN 1995 and k m in DIN 1052, where k
      // m must not be confused with the EN factor for normal stresses printed below.
      const char* form = en ? "%s k╬\\crit,%s╬r = %.3f" : "%s k╬\\m,%s╬r = %.3f";
      std::fprintf(f, form, sep, kHolzEta, kk_eta);
      std::fprintf(f, form, ",", kHolzZeta, kk_zeta);
    }
    std::fprintf(f, "\n");
  }
  if (!en) {
    std::fprintf(f, " %sReduktionsfaktor für Normalspannungsnachweis:  k╬\\red╬r = %.3f\n", p, n.k_red);
  } else {
    std::fprintf(f, " %sReduktionsfaktoren für Normalspannungsnachweis:  k╬\\m╬r = %.3f,  ", p, n.k_m);
    Hnw_kh_Items(f, n);
    std::fprintf(f, "\n %sReduktionsfaktoren für Schubspannungsnachweis:  ", p);
    if (n.kcr_eta != n.kcr_zeta)
      std::fprintf(f, "k╬\\cr,%s╬r = %.3f, k╬\\cr,%s╬r = %.3f", kHolzEta, n.kcr_eta, kHolzZeta,
                   n.kcr_zeta);
    else
      std::fprintf(f, "k╬\\cr╬r = %.3f", n.kcr_eta);
    std::fprintf(f, ",  k╬\\shape╬r = %.3f\n", n.k_shape);
  }
  std::fprintf(f, " %sFestigkeitskennwerte in MN/m╬/2╬r:", p);
  // Characteristic strengths, also for a fire check that reaches this point; only
  // Print_Holz_Brand_EN prints design values.
  Hnw_Biegefestigkeiten(f, "k", n.fm_eta_k, n.fm_zeta_k);
  std::fprintf(f, ", f╬\\t,0,k╬r = %.2f", n.ft0_k);
  std::fprintf(f, ", f╬\\c,0,k╬r = %.2f", n.fc0_k);
  std::fprintf(f, ", f╬\\v,k╬r = %.2f\n", n.fv_k);
}
