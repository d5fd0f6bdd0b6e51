/*
 * Writes the German text blocks that describe a steel verification into a stream held in one
 * module state, which the caller sets before and clears after printing. The print functions taking
 * a point fetch its three records through the application hook and obtain a mask or material code
 * from the options. Where a section has to be built, the DWQB builder runs first and its result is
 * then read back through DWQB(), so reading before building would give another section's values.
 * Headings are often left open for a helper to finish the line. The symbol codes and ╬ sequences
 * in the strings are part of the output format.
 */
#include "tarvextr/steelcheck/stbericht.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "platform/vukstate.h"
#include "tarvextr/profiles/alguete.h"
#include "tarvextr/actions/apphooks.h"
#include "tarvextr/profiles/dwqb_builder.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/steelcheck/plastik.h"
#include "tarvextr/profiles/stguete.h"

namespace {

constexpr double kStberichtPi = 3.14159265358979323846;
constexpr const char* kStberichtIndent = "  ";

struct Stbericht_State {
  // Borrowed, not owned: nothing here opens or closes it, so the caller must keep it open until it
  // has been replaced or cleared.
  FILE* ausgabe = nullptr;
  // Assigning a fresh object also covers members added later. The stream is merely forgotten, not
  // closed.
  void Reset() { *this = Stbericht_State{}; }
};
Stbericht_State g_stbericht;
// The constant exists for its initialiser, which registers the reset during static initialisation.
// The setter below mentions it so that it counts as used.
const int kStberichtRegistered = Register_State_Reset([] { g_stbericht.Reset(); });

// The separate declaration carries the format attribute, which lets the compiler check each call's
// arguments against its format string.
int Stbericht_Print(FILE* f, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Passes on the result of vfprintf: the number of characters written, or a negative value on
// failure.
int Stbericht_Print(FILE* f, const char* fmt, ...) {
  // This one test makes every print function silent without a stream, so callers need not check
  // for null before each write.
  if (!f) return 0;
  va_list ap;
  va_start(ap, fmt);
  const int r = std::vfprintf(f, fmt, ap);
  va_end(ap);
  return r;
}

// Pointers to one point's records as the hook hands them out; the struct does not own them.
struct Stbericht_Trio {
  Querschnitt_Kopf* kopf = nullptr;
  Querschnitt_Werte* werte = nullptr;
  Querschnitt_Name* name = nullptr;
};

// True when all three pointers were set. The hook's own return value is not looked at: the members
// start as null, so a pointer it leaves alone makes the result false and the callers return 0
// before writing.
bool Stbericht_Get_Trio(int point, Stbericht_Trio* t) {
  void* name = nullptr;
  // The hook takes the name record as a plain void pointer, hence the local variable and the cast
  // afterwards.
  Call_App_Hook(point, &t->kopf, &t->werte, &name);
  t->name = static_cast<Querschnitt_Name*>(name);
  return t->kopf && t->werte && t->name;
}

// Missing options count as Eurocode 3, in agreement with Stbericht_Kind. An unknown standard gives
// null, and the callers then print question marks in the brackets.
const char* Stbericht_Norm(const Stahl_Nachweis_Optionen* o) {
  if (!o) return " (EN 1993)";
  // The low 16 bits select the standard; higher bits of the same word carry flags such as 0x20000
  // and 0x40000, so comparing the whole word would fail as soon as one is set.
  switch (o->word[0] & 0xFFFF) {
    case kNormDin18800: return " (DIN 18800)";
    case kNormEc3: return " (EN 1993)";
    case kNormEc9: return " (EN 1999)";
    default: return nullptr;
  }
}

int Stbericht_Kind(const Stahl_Nachweis_Optionen* o) { return o ? (o->word[0] & 0xFFFF) : kNormEc3; }

// The grade code of the header: the Eurocode table for kind 1 and without options.
int Stbericht_Code(const Stahl_Nachweis_Optionen* o, const Querschnitt_Kopf* k) {
  const int kind = Stbericht_Kind(o);
  // Aluminium uses the material number as it stands, without the mask and table bit applied below.
  if (kind == kNormEc9) return k->material;
  // Bit 0x10000 selects the Eurocode table: material 5 becomes 0x10005 for Eurocode 3 and stays 5
  // for DIN 18800. Masking first removes any upper bits the record already holds.
  return (k->material & 0xFFFF) | (kind == kNormEc3 ? 0x10000 : 0);
}

// The index is the shape code; 0 and codes outside 0 to 14 give question marks instead of reading
// past the table.
const char* Stbericht_Type_Name(int shape) {
  static constexpr const char* kNames[15] = {"?????",           "I-Querschnitt", "T-Querschnitt",
                                             "U-Querschnitt",   "M-Querschnitt", "L-Querschnitt",
                                             "Z-Querschnitt",   "Rohr",          "doppeltsymm. Kasten",
                                             "Pi-Querschnitt",  "einfachsymm. Kasten", "Flacheisen",
                                             "Rundstahl",       "allg. I-Querschnitt", "gedrehter I-Querschnitt"};
  return shape >= 0 && shape <= 14 ? kNames[shape] : "?????";
}

// Converts the internal shape code to the type number shown to the user. Spatial numbering just
// rotates 11, 12 and 13, so a round bar (12) appears as S13, while plane numbering goes through
// the table and gives 10.
int Stbericht_Type_Number(int shape, int spatial) {
  if (spatial) {
    if (shape == 11) return 12;
    if (shape == 12) return 13;
    if (shape == 13) return 11;
    return shape;
  }
  // The plane numbers are not unique: shapes 2 and 4 both give 2, and 3 and 13 both give 3. The
  // number cannot be turned back into a shape, which is why the type name is printed beside it.
  static constexpr int kPlane[15] = {0, 1, 2, 3, 2, 5, 6, 8, 6, 4, 5, 9, 10, 3, 7};
  return shape >= 0 && shape <= 14 ? kPlane[shape] : shape;
}

// The built section is left where DWQB() finds it, so this has to run before its values are read.
// The callers treat a result above 0 as a failure code.
int Stbericht_Build(const Querschnitt_Kopf* k, const Querschnitt_Name* n, const Querschnitt_Werte* w, int spatial) {
  return Build_DWQB_Querschnitt(k, n, w, Get_DWQB_Mode_For_Check(k->shape_code, spatial), nullptr, nullptr);
}

// ", Ausnutzung aus σ, τ, σ_v" and the local plastification of the mask.
int Stbericht_Elastic_Items(FILE* f, int32_t mask) {
  int r = 0;
  // The introduction is written once for the whole bit group; the separator starts empty and
  // becomes a comma after the first item, so the list neither begins nor ends with one.
  if (mask & 0x31C) {
    r = Stbericht_Print(f, ",  Ausnutzung aus ");
    const char* sep = "";
    // The comma operator ties the change of separator to the same if. As two statements without
    // braces, the separator would change even when nothing was printed.
    if (mask & kMaskSigma) r = Stbericht_Print(f, "%s%s", sep, "╠"), sep = ", ";
    if (mask & kMaskTau) r = Stbericht_Print(f, "%s%s", sep, "Í"), sep = ", ";
    if (mask & kMaskSigmaV) r = Stbericht_Print(f, "%s%s╬\\v╬r", sep, "╠");
  }
  if (mask & (kMaskEl747 | kMaskEl749 | kMaskEl750)) {
    r = Stbericht_Print(f, "\n %sÖrtlich begrenzte Plastizierung nach ", kStberichtIndent);
    const char* sep = "";
    if (mask & kMaskEl747) r = Stbericht_Print(f, "%sEl. 747", sep), sep = ", ";
    if (mask & kMaskEl749) r = Stbericht_Print(f, "%sEl. 749", sep), sep = ", ";
    if (mask & kMaskEl750) r = Stbericht_Print(f, "%sEl. 750", sep);
  }
  // The line break comes with any mask, because the callers leave their heading line open. The
  // result is -1 if this last write fails, otherwise the length of the last item, which is 0 when
  // no item applied.
  return Stbericht_Print(f, "\n") < 0 ? -1 : r;
}

}  // namespace

// Hands back the previous stream so that a caller can restore it after a nested use. Neither the
// old nor the new stream is closed or flushed here.
FILE* Set_Nachweis_Ausgabe(FILE* stream) {
  (void)kStberichtRegistered;
  FILE* old = g_stbericht.ausgabe;
  g_stbericht.ausgabe = stream;
  return old;
}

FILE* Nachweis_Ausgabe() { return g_stbericht.ausgabe; }

// Builds the section first and then describes it in one of four ways: general section, imported
// section, table profile or parametric type. General sections and table profiles end early; the
// other two go on to the computed section values. The build happens even without a stream, so
// DWQB() is changed either way.
int Print_Stahl_Querschnitt(const Stahl_Nachweis_Optionen* options, const Querschnitt_Kopf* kopf,
                            const Querschnitt_Werte* werte, const Querschnitt_Name* name, int spatial) {
  FILE* f = Nachweis_Ausgabe();
  if (!kopf || !werte || !name) return 0;
  const int built = Stbericht_Build(kopf, name, werte, spatial);
  // Leaving before the first write keeps a section that cannot be built from leaving a
  // half-finished line in the output.
  if (built > 0) return built;
  const char* in = kStberichtIndent;
  Stbericht_Print(f, " %s", in);
  const int a = kopf->shape_code;
  // A general section has no shape to describe, just its stored area and moduli, kept in metres: A
  // = 0.01 m² prints as 100.0 cm². The moduli lose their sign, so W_o = -0.001 m³ prints as 1000.0
  // cm³.
  if (a < 0)
    return Stbericht_Print(f,
                           "Allgemeiner Querschnitt:  A = %.1f cm╬/2╬r,  W╬\\o╬r = %.1f cm╬/3╬r,  "
                           "W╬\\u╬r = %.1f cm╬/3╬r\n",
                           werte->A * 1e4, std::fabs(werte->W_o) * 1e6, std::fabs(werte->W_u) * 1e6);
  // The name comes from the section just built, not from the name record. This branch does not
  // return, so the section values follow.
  if (a == kShapeImport) {
    Stbericht_Print(f, "Benutzerdefinierter Querschnitt aus KX-LIRO: %s\n", DWQB().name);
  } else if (kopf->profile_index > 0) {
    // One byte more than is copied, so the text stays terminated even if all 36 characters are in
    // use. The name starts at offset 4 of the record.
    char buf[37] = {};
    std::memcpy(buf, name->text + 4, 36);
    // Cuts trailing blanks and zero bytes from the end; blanks inside the name survive. A name of
    // blanks alone becomes empty, because the loop stops at index 0.
    for (int i = 35; i >= 0 && (buf[i] == ' ' || buf[i] == 0); --i) buf[i] = 0;
    // A minus sign in the first character marks a profile turned by 90°: spatial output says so,
    // plane output names z as the bending axis instead of y.
    const bool turned = name->text[0] == '-';
    Stbericht_Print(f, "Profil %s", buf);
    if (spatial) {
      if (turned) Stbericht_Print(f, " (90° gedreht)");
    } else {
      Stbericht_Print(f, ", Biegung um die %s-Achse", turned ? "z" : "y");
    }
    // A table profile is identified by its name, so neither dimensions nor section values are
    // printed for it.
    return Stbericht_Print(f, "\n");
  } else {
    Stbericht_Print(f, spatial ? "Querschnitts-Typ S%d" : "Querschnitts-Typ %d", Stbericht_Type_Number(a, spatial));
    Stbericht_Print(f, ":  %s\n %sQuerschnittsgeometrie:  ", Stbericht_Type_Name(a), in);
    // The meaning of each slot depends on the shape, so every case picks its own order. Unlike the
    // area and moduli of a general section, these are already in cm and need no factor.
    const float* d = werte->dim;
    switch (a) {
      case 1: case 2: case 3: case 4: case 5: case 6: case 14:
        // The slots run height, width, web, flange, but the text names the web second: 30, 15,
        // 0.71, 1.07 prints as h = 30.0, s = 0.7, b = 15.0, t = 1.1.
        Stbericht_Print(f, "h = %.1f cm,  s = %.1f cm,  b = %.1f cm,  t = %.1f cm", d[0], d[2], d[1], d[3]);
        break;
      case 7:
        // Slot 0 is the outer diameter and slot 2 the wall: 50.8 and 1.0 give radii of 25.4 and
        // 24.4 cm.
        Stbericht_Print(f, "r╬\\a╬r = %.1f cm,  r╬\\i╬r = %.1f cm", d[0] / 2, d[0] / 2 - d[2]);
        break;
      // The welded boxes: h, the thickness of each web (the slot holds both),
      // the flanges with their overhangs.
      case 8:
        Stbericht_Print(f, "h = %.1f cm,  s = %.1f cm,  b = %.1f cm,  b╬\\ü╬r = %.1f cm,  t = %.1f cm", d[7], d[6] / 2,
                        d[4], d[2], d[5]);
        break;
      case 9:
      case 10:
        Stbericht_Print(f,
                        "h = %.1f cm,  s = %.1f cm,  b╬\\o╬r = %.1f cm,  b╬\\oü╬r = %.1f cm,  t╬\\o╬r = %.1f cm", d[7],
                        d[6] / 2, d[4], d[2], d[5]);
        // The first line is common to both shapes, but slot 3 changes its meaning here: for shape
        // 9 it is the overhang of the lower flange, for shape 10 a thickness. Shape 10 does not
        // print slot 0.
        if (a == 9)
          Stbericht_Print(f, "\n %s    b╬\\u╬r = %.1f cm,  b╬\\uü╬r = %.1f cm,  t╬\\u╬r = %.1f cm", in, d[0], d[3],
                          d[1]);
        else
          Stbericht_Print(f, "\n %s    t╬\\uü╬r = %.1f cm,  t╬\\u╬r = %.1f cm", in, d[3], d[1]);
        break;
      case 11: Stbericht_Print(f, "h = %.1f cm,  b = %.1f cm", d[0], d[1]); break;
      case 12: Stbericht_Print(f, "d = %.1f cm", d[0]); break;
      case 13:
        // The order differs from the simple shapes above: the web is in slot 3, and slots 1 and 2
        // are the upper and lower flange thicknesses.
        Stbericht_Print(f,
                        "h = %.1f cm,  s = %.1f cm,  b╬\\o╬r = %.1f cm,  t╬\\o╬r = %.1f cm,  b╬\\u╬r = "
                        "%.2f cm,  t╬\\u╬r = %.1f cm",
                        d[0], d[3], d[4], d[1], d[5], d[2]);
        break;
      // Reached by code 0 and by codes above 14; height and width are read from the slots the
      // boxes use.
      default: Stbericht_Print(f, "h = %.1f cm,  b = %.1f cm", d[7], d[4]); break;
    }
    Stbericht_Print(f, "\n");
  }
  // A reference to the section built at the top of this function; another build in between would
  // change the numbers. The values are printed without conversion, so they must already be in cm
  // units.
  const DWQB_Values& v = DWQB().values;
  Stbericht_Print(f, " %sQuerschnittswerte:  ", in);
  if (!spatial) return Stbericht_Print(f, "A = %.1f cm╬/2╬r,  I╬\\m╬r = %.1f cm╬/4╬r\n", v.A, v.Iy);
  Stbericht_Print(f,
                  "A = %.1f cm╬/2╬r,  I╬\\m╬r = %.1f cm╬/4╬r,  I╬\\n╬r = %.1f cm╬/4╬r,  "
                  "I╬\\mn╬r = %.1f cm╬/4╬r\n",
                  v.A, v.Iy, v.Iz, v.Iyz);
  // The angle is in radians, so the limit is about 0.06°. Below it the principal axes practically
  // coincide with the section axes and the line would repeat the values above.
  if (std::fabs(v.alpha) > 0.001)
    Stbericht_Print(f,
                    " %sQuerschnittswerte (Hauptachsen):  I╬\\%s╬r = %.1f cm╬/4╬r,  I╬\\%s╬r = %.1f "
                    "cm╬/4╬r,  %s = %.2f °\n",
                    in, "1", v.I1, "2", v.I2, "║", v.alpha * 180 / kStberichtPi);
  return Stbericht_Print(f,
                         " %sQuerschnittswerte (Torsion):  I╬\\T╬r = %.2f cm╬/4╬r,  I╬\\w╬r = %.2f "
                         "cm╬/6╬r\n",
                         in, v.It, v.Iw);
}

// Describes the material and then the section. The section is built here already, because its
// greatest thickness belongs in the material line and decides the yield strength;
// Print_Stahl_Querschnitt builds it again for its own text.
int Print_Stahl_Material(const Stahl_Nachweis_Optionen* options, int point, int spatial) {
  FILE* f = Nachweis_Ausgabe();
  Stbericht_Trio t;
  if (!Stbericht_Get_Trio(point, &t)) return 0;
  const int32_t mask = Get_Stahl_Nachweis_Mask(options, t.kopf, t.name, t.werte, spatial);
  const int code = Stbericht_Code(options, t.kopf);
  const int kind = Stbericht_Kind(options);
  // In mm, while the builder gives cm: 1.9 becomes 19. It stays 0 for a general section or a
  // failed build, and the strength is then looked up for thickness 0.
  double t_mm = 0;
  if (t.kopf->shape_code >= 0 && Stbericht_Build(t.kopf, t.name, t.werte, spatial) <= 0) t_mm = 10 * DWQB().values.t_max;
  // The default without options, 235 MN/m², also stands when no grade is looked up. With options,
  // thickness matters to the steel lookup alone.
  double fyk = 235;
  if (options) fyk = kind == kNormEc9 ? Get_Aluguete_F0(code) : Get_Stahlguete_Fy(code, t_mm);
  const char* in = kStberichtIndent;
  Stbericht_Print(f, " %sMaterial", in);
  if (const char* norm = Stbericht_Norm(options)) Stbericht_Print(f, "%s", norm);
  else Stbericht_Print(f, " (%s)", "?????");
  const char* grade = !options ? "?????" : kind == kNormEc9 ? Get_Aluguete_Name(code) : Get_Stahlguete_Name(code);
  if (!options) grade = Get_Stahlguete_Name(code);
  Stbericht_Print(f, ":  %s %s,  t╬\\max╬r = %.0f mm", kind == kNormEc9 ? "Aluminium" : "Stahl", grade, t_mm);
  // In a fire the reduced strength is printed with its factors, for instance 235 * 0.5000 =
  // 117.50, so the reader can follow the reduction.
  if (mask & kMaskBrand)
    Stbericht_Print(f,
                    "\n %sBrandfall:  T╬\\fi╬r = %.2f °C,  f╬\\y,k,fi╬r = f╬\\y,k╬r * "
                    "k╬\\y,fi╬r = %.0f * %.4f MN/m╬/2╬r = %.2f MN/m╬/2╬r\n",
                    in, t.werte->T_fi, fyk, t.werte->k_y_fi, fyk * t.werte->k_y_fi);
  else
    Stbericht_Print(f, ",  f╬\\y,k╬r = %.0f MN/m╬/2╬r\n", fyk);
  int r = Print_Stahl_Querschnitt(options, t.kopf, t.werte, t.name, spatial);
  if (r > 0 && t.kopf->shape_code >= 0) return r;
  // Slots 0 to 3 change their meaning with the interaction number, which is why each case has its
  // own factors: 1e4 for areas, 100 for lengths and 1e6 for the modulus, from metres to cm. Slot 4
  // is the stress for every number and is printed after the switch.
  const double* iv = t.werte->interaktion;
  if (mask & kMaskInteraktion) {
    const int n = t.kopf->interaction;
    Stbericht_Print(f, " %sInteraktionsbedingung %d:", in, n);
    switch (n) {
      case 1:
        Stbericht_Print(f, "  Biegung um y-Achse - doppeltsymmetrische I-Profile\n %sInteraktionswerte:  ", in);
        Stbericht_Print(f, "A = %.1f cm╬/2╬r,  h╬\\S╬r = %.1f cm,  s = %.1f cm,  W╬\\pl╬r = %.1f cm╬/3╬r",
                        iv[0] * 1e4, iv[1] * 100, iv[2] * 100, iv[3] * 1e6);
        break;
      case 2:
        Stbericht_Print(f, "  Biegung um y-Achse - einfachsymmetrisch\n %sInteraktionswerte:  ", in);
        Stbericht_Print(f,
                        "A╬\\1╬r = %.1f cm╬/2╬r,  A╬\\2╬r = %.1f cm╬/2╬r,  A╬\\3╬r = %.1f "
                        "cm╬/2╬r,  h╬\\S╬r = %.1f cm",
                        iv[0] * 1e4, iv[1] * 1e4, iv[2] * 1e4, iv[3] * 100);
        break;
      case 3:
        Stbericht_Print(f, "  Biegung um y-Achse - doppeltsymmetrisch\n %sInteraktionswerte:  ", in);
        Stbericht_Print(f, "A = %.1f cm╬/2╬r,  A╬\\S╬r = %.1f cm╬/2╬r,  h╬\\S╬r = %.1f cm",
                        iv[0] * 1e4, iv[1] * 1e4, iv[2] * 100);
        break;
      case 4:
        Stbericht_Print(f, "  Biegung um z-Achse - doppeltsymmetrisch\n %sInteraktionswerte:  ", in);
        Stbericht_Print(f, "A╬\\G╬r = %.1f cm╬/2╬r,  A╬\\S╬r = %.1f cm╬/2╬r,  b = %.1f cm",
                        iv[0] * 1e4, iv[1] * 1e4, iv[2] * 100);
        break;
      case 5:
        Stbericht_Print(f, "  Biegung um y- und z-Achse - Kreisring\n %sInteraktionswerte:  ", in);
        Stbericht_Print(f, "d╬\\M╬r = %.1f cm,  t = %.1f cm", iv[0] * 100, iv[1] * 100);
        break;
      default:
        Stbericht_Print(f, "\n %sInteraktionswerte:  ", in);
        break;
    }
    // The stress is stored in kN/m²: 235000 prints as 235.0 MN/m².
    r = Stbericht_Print(f, ",  %s╬\\S╬r = %.1f MN/m╬/2╬r\n", "╗", iv[4] * 0.001);
  } else if (mask & kMaskTsvBleche) {
    const float* z = t.werte->zusatz;
    // The low four bits tell how the plate slots are to be read: 2 or 3 plates, 14 round, 15 flat,
    // 1 tube. For another value just the shape factors are printed.
    const int cls = t.werte->flags & 0xF;
    if (cls == 2 || cls == 3) {
      Stbericht_Print(f,
                      " %s%d-Blech Querschnitt, Bezugspunkt ist Mittelpunkt Steg, Hauptachsendrehwinkel %s = %.2f °:\n",
                      in, cls, "║", DWQB().values.alpha * 180 / kStberichtPi);
      // A flange without width or thickness is absent and gets no line. Subtracting slots 4 and 5
      // refers its position to the middle of the web, the reference point named in the heading.
      if (z[8] > 0 && z[9] > 0)
        Stbericht_Print(f,
                        " %s b╬\\o╬r = %.2f cm,  t╬\\o╬r = %.2f cm,  y╬\\o╬r = %.2f cm,  z╬\\o╬r = "
                        "%.2f cm\n",
                        in, z[8], z[9], z[2] - z[4], z[3] - z[5]);
      Stbericht_Print(f, " %s h╬\\s╬r = %.2f cm,  t╬\\s╬r = %.2f cm\n", in, z[10], z[11]);
      if (z[12] > 0 && z[13] > 0)
        Stbericht_Print(f,
                        " %s b╬\\u╬r = %.2f cm,  t╬\\u╬r = %.2f cm,  y╬\\u╬r = %.2f cm,  z╬\\u╬r = "
                        "%.2f cm\n",
                        in, z[12], z[13], z[6] - z[4], z[7] - z[5]);
    } else if (cls == 14) {
      const double d = z[10], tt = z[11];
      // A bar counts as solid when its inner diameter is below a hundred-thousandth of the outer
      // one, so rounding in the float slots does not turn it into a ring. With d = 20, t = 10
      // leaves 0 and is solid; t = 1 leaves 18 and is a ring.
      if (d * 1e-5 > d - 2 * tt) Stbericht_Print(f, " %sRundstahl-Querschnitt:  d = %.2f cm\n", in, d);
      else
        Stbericht_Print(f, " %sKreisring-Querschnitt:  d╬\\a╬r = %.2f cm,  d╬\\i╬r = %.2f cm\n", in, d,
                        d - 2 * tt);
    } else if (cls == 15) {
      Stbericht_Print(f, " %sFlachstahl-Querschnitt:  h = %.2f cm,  b = %.2f cm\n", in, z[10], z[11]);
    } else if (cls == 1) {
      Stbericht_Print(f, " %sRohr-Querschnitt:  d = %.2f cm,  t = %.2f cm\n", in, z[10], z[11]);
    }
    // Plane output needs the factor for one bending axis; spatial output also names the second,
    // from slot 15.
    if (spatial)
      r = Stbericht_Print(f, " %sPlastische Formbeiwerte:  %s╬\\pl,%s╬r = %.3f,  %s╬\\pl,%s╬r = %.3f\n", in,
                          "║", "┴", z[14], "║", "Ë", z[15]);
    else
      r = Stbericht_Print(f, " %sPlastischer Formbeiwert:  %s╬\\pl╬r = %.3f\n", in, "║", z[14]);
  }
  return r;
}

namespace {

// The limitation of the limit bending moments (El. 755) as the plastic
// steps apply it: 0.8·α_pl per axis when α_pl exceeds 1.25, none with
// redistribution.
int Stbericht_Moment_Limits(FILE* f, int32_t mask, int kind, double alpha_y, double alpha_z) {
  const char* in = kStberichtIndent;
  if (mask & kMaskUmlagerung)
    return Stbericht_Print(f, kind == kNormDin18800 ? " %s Keine Begrenzung der Grenzbiegemomente nach Element 755.\n"
                                                    : " %s Keine Begrenzung der Grenzbiegemomente.\n",
                           in);
  // Since 0.8 * 1.25 = 1, the factor has no jump at the limit: 1.25 gives 1.0 and 1.3 gives 1.04.
  const double fy = alpha_y > 1.25 ? 0.8 * alpha_y : 1.0, fz = alpha_z > 1.25 ? 0.8 * alpha_z : 1.0;
  Stbericht_Print(f, " %s Faktoren der Biegemomente wegen der Begrenzung nach El. 755:", in);
  return Stbericht_Print(f, "  %s╬\\M%s╬r = %.3f,  %s╬\\M%s╬r = %.3f\n", "║", "┴", fy, "║", "Ë", fz);
}

// The plastic limit forces of the plate section's parts (kN, m) for the
// design strengths f_y,d and τ_R,d (MN/m²).
int Stbericht_Plate_Limits(FILE* f, const Querschnitt_Werte& w, double fyd, double tau) {
  const char* in = kStberichtIndent;
  const float* z = w.zusatz;
  // From MN/m² to kN/m², so that forces come out in kN with lengths in m: 235 becomes 235000.
  const double fk = fyd * 1e3, tk = tau * 1e3;
  const int cls = w.flags & 0xF;
  if (cls == 2 || cls == 3) {
    // One plate in m: width, thickness and its offset along the width. The flag marks the flanges,
    // for which the offset ratio is printed.
    struct Part {
      double b, t, e;
      const char* tag;
      bool offset;
    };
    // Upper flange, web and lower flange in printing order. The web is the middle entry, without
    // an offset; the factor 0.01 turns cm into m.
    const Part parts[3] = {{z[8] * 0.01, z[9] * 0.01, (z[2] - z[0]) * 0.01, "o", true},
                           {z[10] * 0.01, z[11] * 0.01, 0, "s", false},
                           {z[12] * 0.01, z[13] * 0.01, (z[6] - z[0]) * 0.01, "u", true}};
    // The sum over b·t³ must be complete before the printing loop, since each part's torsion share
    // is its own b·t³ divided by the total.
    double sum_bt3 = 0;
    for (const Part& p : parts)
      if (p.b > 0 && p.t > 0) sum_bt3 += p.b * p.t * p.t * p.t;
    int r = Stbericht_Print(f, " %s plastische Grenzschnittgrößen der Querschnittsteile in KN,m:\n", in);
    for (const Part& p : parts) {
      // The same test as in the sum, so a part that gets here has contributed to it and the
      // division cannot meet 0.
      if (!(p.b > 0 && p.t > 0)) continue;
      const double N = fk * p.b * p.t;
      Stbericht_Print(f,
                      " %s  V╬\\pl,%s╬r = %.1f,  M╬\\pl,xp,%s╬r = %.2f,  N╬\\pl,%s╬r = %.1f,  M╬\\pl,%s╬r = %.2f,  "
                      "I╬\\T,%s╬r/I╬\\T╬r = %.2f",
                      in, p.tag, tk * p.b * p.t, p.tag, tk * p.t * p.t * (2 * p.b - p.t) / 4, p.tag, N, p.tag,
                      N * p.b / 4, p.tag, p.b * p.t * p.t * p.t / sum_bt3);
      // The ratio compares the offset with half the width: 5 cm on a flange 20 cm wide gives 0.50,
      // and a web at the flange edge gives 1. For the web itself the line just ends.
      r = p.offset ? Stbericht_Print(f, ",  %s╬\\%s╬r = %.2f\n", "¢", p.tag, 2 * p.e / p.b)
                   : Stbericht_Print(f, "\n");
    }
    return r;
  }
  if (cls == 15) {
    // Flat bar h × b: plate formulas with the thinner side as thickness.
    const double h = z[10] * 0.01, b = z[11] * 0.01;
    // Swapping h and b leaves the torsion moment unchanged, while the two bending moments follow
    // their own side. A bar 10 × 2 cm at 235 MN/m² has N = 470 kN, M_y = 470 · 0.1/4 = 11.75 and
    // M_z = 470 · 0.02/4 = 2.35 kNm.
    const double tt = std::min(h, b), bb = std::max(h, b), N = fk * h * b;
    return Stbericht_Print(f,
                           " %s V╬\\pl╬r = %.1f kN,  M╬\\pl,xp╬r = %.2f kNm,  N╬\\pl╬r = %.1f kN,  M╬\\y,pl╬r = %.2f "
                           "kNm,  M╬\\z,pl╬r = %.2f kNm\n",
                           in, tk * h * b, tk * tt * tt * (2 * bb - tt) / 4, N, N * h / 4, N * b / 4);
  }
  if (cls == 1 || cls == 14) {
    // Factor 0.005 halves the diameter and turns cm into m: 20 becomes 0.10. A wall thicker than
    // the radius would make the inner radius negative, so it is held at 0 and the section is
    // treated as solid.
    const double ra = z[10] * 0.005, ri = std::max(0.0, ra - z[11] * 0.01);
    const double a2 = ra * ra - ri * ri, a3 = ra * ra * ra - ri * ri * ri;
    // The long constants are 2π/3 for torsion, from integrating r over the ring area, and 4/3 for
    // bending; both multiply the difference of the cubed radii.
    return Stbericht_Print(f,
                           " %s V╬\\pl╬r = %.1f kN,  M╬\\pl,xp╬r = %.2f kNm,  N╬\\pl╬r = %.1f kN,  M╬\\pl╬r = %.2f kNm\n",
                           in, 2 * a2 * tk, 2.0943951023931953 * a3 * tk, kStberichtPi * a2 * fk,
                           1.3333333333333333 * a3 * fk);
  }
  return 0;
}

}  // namespace

// Derives its options from the block's kind and then writes up to two parts: the section check,
// unless bit 0x20000 is set, and the buckling lengths, unless bit 0x40000 is set. The result is
// that of a late write, or 0 when neither part prints.
int Print_Stahl_Nachweisverfahren(int point, const NachweisDaten* block, void*, void*, void*, int spatial) {
  FILE* f = Nachweis_Ausgabe();
  Stbericht_Trio t;
  if (!Stbericht_Get_Trio(point, &t)) return 0;
  Stahl_Nachweis_Optionen o{{Get_Stahl_Nachweis_Optionen_Typ(block), 0}};
  // This has to be set before the mask is determined, because the mask is computed from both
  // option words.
  if (block && block->kind == 214) o.word[1] = 0x10000;
  const int kind = o.word[0] & 0xFFFF;
  const int32_t mask = Get_Stahl_Nachweis_Mask(&o, t.kopf, t.name, t.werte, spatial);
  double gamma = block && block->n > 0 && block->values ? block->values[0] : 1.0;
  // Kind 214 takes its safety factor from the third value if that is positive: values 1.0, 0, 1.1
  // give 1.10. Otherwise the first value, or 1.0 without values, remains.
  if (block && block->kind == 214 && block->n > 2 && block->values[2] > 0) gamma = block->values[2];
  // A factor of 1 outside a fire lets the same formula serve both situations below.
  const double k_fi = (mask & kMaskBrand) ? t.werte->k_y_fi : 1.0;
  const int code = Make_Werkstoff_Code(kind, t.kopf->material);
  // Has to come before the thickness is read from DWQB(). A general section has no shape to build
  // and keeps thickness 0.
  if (t.kopf->shape_code >= 0) Stbericht_Build(t.kopf, t.name, t.werte, spatial);
  const double t_mm = t.kopf->shape_code >= 0 ? 10 * DWQB().values.t_max : 0;
  const double fy = kind == kNormEc9 ? Get_Aluguete_F0(code) : Get_Stahlguete_Fy(code, t_mm);
  const char* in = kStberichtIndent;
  int r = 0;
  if (mask & kMaskBrand)
    r = Stbericht_Print(f,
                        " %sBrandfall:  T╬\\fi╬r = %.2f °C,  f╬\\y,k,fi╬r = f╬\\y,k╬r * "
                        "k╬\\y,fi╬r = %.0f * %.4f MN/m╬/2╬r = %.2f MN/m╬/2╬r\n",
                        in, t.werte->T_fi, fy, k_fi, fy * k_fi);
  if (!(o.word[0] & 0x20000)) {
    // With f_y = 235, k = 0.5 and γ_M = 1.1 this is 106.82 MN/m². A factor that is not positive
    // gives 0 instead of a division by zero.
    const double fyd = gamma > 0 ? k_fi * fy / gamma : 0;
    // Completes the heading line of the plastic methods, which therefore print no line break
    // themselves. The shear strength is f_y,d/√3: 235 gives 135.68.
    auto resistance = [&] {
      Stbericht_Print(f,
                      ":\n %s %s╬\\M╬r = %.2f,  f╬\\y,d╬r = %.2f MN/m╬/2╬r,  %s╬\\R,d╬r = %.2f "
                      "MN/m╬/2╬r\n",
                      in, "└", gamma, fyd, "Í", fyd * 0.5773502691896258);
    };
    // The first matching bit decides, so interaction has precedence over the strain iteration,
    // then come the line and plate methods. The elastic check is what remains when none of them
    // applies.
    if (mask & kMaskInteraktion) {
      Stbericht_Print(f,
                      kind == kNormEc3 || kind == kNormEc9 ? " %sPlastischer Nachweis (EN 1993-1-1 6.2.1(6)):  Interaktion %d"
                                                         : " %sPlastischer Nachweis (El. 757):  Interaktion %d",
                      in, t.kopf->interaction);
      // Stored in kN/m² before the safety factor: 235000 with γ_M = 1.1 prints as 213.6 MN/m².
      r = Stbericht_Print(f, ",  %s╬\\M╬r = %.2f,  %s╬\\S,d╬r = %.1f MN/m╬/2╬r\n", "└", gamma, "╗",
                          gamma > 0 ? t.werte->interaktion[4] / gamma * 0.001 : 0.0);
    } else if (mask & kMaskDehnung) {
      Stbericht_Print(f, " %sPlastischer Querschnittsnachweis: Dehnungsiteration", in);
      if (t.werte->flags & 0x2) Stbericht_Print(f, ", ohne Iteration der Schubausnutzung");
      else Stbericht_Print(f, ", Iteration der Schubausnutzung (tol = %.3g)", static_cast<double>(t.werte->zusatz[2]));
      resistance();
      r = Stbericht_Moment_Limits(f, mask, kind, t.werte->zusatz[0], t.werte->zusatz[1]);
    } else if (mask & kMaskTsvLinien) {
      Stbericht_Print(f, " %sPlastischer Querschnittsnachweis: erweitertes Teilschnittgrößenverfahren", in);
      resistance();
      Stbericht_Moment_Limits(f, mask, kind, t.werte->zusatz[0], t.werte->zusatz[1]);
      Print_TSV_Linien_Info(f, 0, in);
    } else if (mask & kMaskTsvBleche) {
      Stbericht_Print(f, " %sPlastischer Querschnittsnachweis: Teilschnittgrößenverfahren%s", in,
                      (mask & kMaskUmlagerung) ? " mit Umlagerung" : " ohne Umlagerung");
      resistance();
      // The plate method keeps its shape factors in slots 14 and 15, because the lower slots hold
      // the plate geometry; the strain and line methods above keep them in slots 0 and 1.
      Stbericht_Moment_Limits(f, mask, kind, t.werte->zusatz[14], t.werte->zusatz[15]);
      r = Stbericht_Plate_Limits(f, *t.werte, fyd, fyd * 0.5773502691896258);
    } else {
      if (kind == kNormEc3)
        Stbericht_Print(f, " %sElastischer Nachweis (EN 1993-1-1 6.2.1(5)):  %s╬\\M╬r = %.2f", in, "└", gamma);
      else if (kind == kNormEc9)
        Stbericht_Print(f, " %sElastischer Nachweis (EN 1999-1-1 6.2.1(5)):  %s╬\\M╬r = %.2f,  C = %.2f", in,
                        "└", gamma, Get_Alu_Interaktion_C());
      else
        Stbericht_Print(f, " %sElastischer Nachweis (El. 747):  %s╬\\M╬r = %.2f", in, "└", gamma);
      // Adds the checked stresses to the open heading and ends the line.
      Stbericht_Elastic_Items(f, mask);
    }
    // Only the name of the ratio depends on this: c/t for the Eurocodes, or for DIN when the
    // naming setting asks for it. The mask decides whether the limits are checked at all.
    const bool ec = kind == kNormEc3 || kind == kNormEc9 || (Get_Stahl_Bezeichnungen_EC() & 1);
    r = Stbericht_Print(f, " %s%sGrenzwerte grenz (%s)\n", in, (mask & kMaskGrenzCt) ? "" : "keine ", ec ? "c/t" : "b/t");
  }
  if (!(o.word[0] & 0x40000)) {
    const Querschnitt_Werte& w = *t.werte;
    if (mask & kMaskKnickenY) {
      if (spatial) Stbericht_Print(f, " %sKnicken um die %s-Achse", in, "┴");
      else Stbericht_Print(f, " %sKnicken in der Ebene", in);
      // The length is stored in m and shown in cm: factor 0.70 and 5 m print as 0.70 * 500 cm =
      // 350 cm.
      r = Stbericht_Print(f, ":  L╬\\cr╬r = %s * L = %.2f * %.0f cm = %.0f cm\n", "╗", w.beta1, w.L1 * 100,
                          w.beta1 * w.L1 * 100);
    }
    if (mask & kMaskKnickenZ) {
      if (spatial) Stbericht_Print(f, " %sKnicken um die %s-Achse", in, "Ë");
      else Stbericht_Print(f, " %sKnicken aus der Ebene heraus", in);
      r = Stbericht_Print(f, ":  L╬\\cr╬r = %s * L = %.2f * %.0f cm = %.0f cm\n", "╗", w.beta2, w.L2 * 100,
                          w.beta2 * w.L2 * 100);
    }
  }
  return r;
}

// One-line form that builds no section: the diameter comes straight from slot 0, and the steel
// strength is looked up for thickness 0. Without options the grade is shown as question marks and
// the strength as 235.
int Print_Stahl_Material_Kurz(const Stahl_Nachweis_Optionen* options, int point) {
  FILE* f = Nachweis_Ausgabe();
  Stbericht_Trio t;
  if (!Stbericht_Get_Trio(point, &t)) return 0;
  const int kind = Stbericht_Kind(options);
  const int code = Stbericht_Code(options, t.kopf);
  const double fyk = !options ? 235 : kind == kNormEc9 ? Get_Aluguete_F0(code) : Get_Stahlguete_Fy(code, 0);
  const char* grade = !options ? "?????" : kind == kNormEc9 ? Get_Aluguete_Name(code) : Get_Stahlguete_Name(code);
  Stbericht_Print(f, " %sMaterial", kStberichtIndent);
  if (const char* norm = Stbericht_Norm(options)) Stbericht_Print(f, "%s", norm);
  else Stbericht_Print(f, " (%s)", "?????");
  // Slot 0 is in cm, hence the factor 10: a bar of 4 cm prints as 40.0 mm.
  return Stbericht_Print(f, ":  %s %s,  d = %.1f mm,  f╬\\y,k╬r = %.0f MN/m╬/2╬r\n",
                         kind == kNormEc9 ? "Aluminium" : "Stahl", grade, 10.0 * t.werte->dim[0], fyk);
}

// Short form of the elastic check for plane use. It determines the mask with the second option
// word left at 0 and takes the safety factor from the first value for every kind, also for 214.
int Print_Stahl_Elastisch_Kurz(int point, const NachweisDaten* block) {
  FILE* f = Nachweis_Ausgabe();
  Stbericht_Trio t;
  if (!Stbericht_Get_Trio(point, &t)) return 0;
  Stahl_Nachweis_Optionen o{{Get_Stahl_Nachweis_Optionen_Typ(block), 0}};
  const int32_t mask = Get_Stahl_Nachweis_Mask(&o, t.kopf, t.name, t.werte, 0);
  const double gamma = block && block->n > 0 && block->values ? block->values[0] : 1.0;
  const int kind = block ? block->kind : 0;
  // Kinds 211 to 214 get the Eurocode wording; other kinds, and a missing block, get the DIN
  // wording.
  if (kind >= 211 && kind <= 214)
    Stbericht_Print(f, " %sElastischer Nachweis (EN 1993-1-1 6.2.1(5)):  %s╬\\M╬r = %.2f", kStberichtIndent, "└",
                    gamma);
  else
    Stbericht_Print(f, " %sElastischer Nachweis (El. 747):  %s╬\\M╬r = %.2f", kStberichtIndent, "└", gamma);
  return Stbericht_Elastic_Items(f, mask);
}
