/*
 * Works out, for a steel pile's section, the values a pile calculation needs: equivalent diameter,
 * foot area, perimeter, steel area, the model factors for foot and shaft, width and names. The
 * functions taking a section first rebuild one shared section description from the pile's record,
 * read its main values in cm and convert them to m before the formulas run. Functions given a list
 * file also write the formula with its numbers beside the result they return. The factors first
 * pass a range test on the section's size and are 0 outside it. The description, the returned
 * texts and the axis flag live in one static state that a registered reset clears.
 */
#include "pfahl1/pfhquer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "itools/geo2d.h"
#include "itools/ioliwrt.h"
#include "itools/olinotat.h"
#include "itools/rounding.h"
#include "pfahl1/pfh_nwclc.h"
#include "platform/vukstate.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/profiles/stguete.h"

namespace {

constexpr double kPfhquerQuarterPi = 0.785398163397448279;
constexpr double kPfhquerPi = 3.141592653589793;
constexpr const char* kMissing = "?????";
constexpr const char* kEaPfaehle2012 = "Empf. des Arbeitskreises 'Pfähle', Ernst und Sohn, 2.Aufl., 2012";
// The edition of the empirical values whose constant factors apply (EA-Pfähle 2007).
constexpr int kEdition2007 = 1;

// Returned pointers lead into this record, so a description or text holds only until the next call
// that writes the same member. Reset also sets the axis flag back to not swapped.
struct QuerState {
  Querschnitt_Descriptor descriptor = {};
  char name[37] = {};
  char grade[21] = {};
  int axes_swapped = 0;
  void Reset() { *this = QuerState{}; }
};
QuerState g_pfhquer_state;
const int kPfhquerRegistered = Register_State_Reset([] { g_pfhquer_state.Reset(); });

// Rounds before comparing, so a value too small to show at the given decimals counts as zero: with
// 2 decimals 0.004 is zero and 0.006 is not.
bool Zero(double v, int decimals) { return Round_Value(v, decimals) == 0.0; }
double R3(double v) { return Round_Value(v, 3); }

// Section values in m of the built description.
struct Werte_m {
  int kind;
  bool closed;
  double h, b, t_f, t_w;
};

// The section must not be null, since its kind and foot flag are read directly. Lengths go from cm
// to m: a 300 mm flange is stored as 30 cm and arrives here as 0.3. The call overwrites the shared
// description.
Werte_m Werte_In_m(const PfhStahlProfil* s) {
  const Pfh_Querschnittswerte w = Get_Pfh_Querschnittswerte(s);
  return {s->shape_kind, s->closed_foot != 0, w.h * 0.01, w.b * 0.01, w.t_f * 0.01, w.t_w * 0.01};
}

// A rectangular hollow section counts as open even when its foot is marked closed; the foot flag
// decides only for tubes.
bool Is_Open_Hollow(const Werte_m& w) {
  return w.kind == kPfhProfilMSH || (w.kind == kPfhProfilRohr && !w.closed);
}

// The range test of the empirical values; model_factors adds h <= 0.5 for
// I-profiles.
int In_Range(const PfhStahlProfil* s, bool model_factors) {
  const Werte_m w = Werte_In_m(s);
  // Sizes are compared after rounding to the millimetre, so that a 300 mm side is not lost at the
  // 0.3 limit through the conversions from mm to cm to m.
  const double h = R3(w.h), b = R3(w.b), m = R3(std::max(w.h, w.b));
  switch (w.kind) {
    case kPfhProfilI:
      return h >= 0.29 && h <= 1.0 && b >= 0.3 && b <= 0.5 && (!model_factors || h <= 0.5);
    case kPfhProfilRohr:
      if (w.closed) return h <= 0.8;
      return m >= 0.3 && m <= 1.6;
    case kPfhProfilMSH:
      return m >= 0.3 && m <= 1.6;
    default:
      // Other kinds pass the test, so callers must still check the kind themselves before they use
      // a formula.
      return 1;
  }
}

}  // namespace

// A null section, or a parametric one of another kind, gives the freshly initialised description.
// The result is the shared record: a second call changes what an earlier pointer shows, so copy
// the values when comparing two sections.
const Querschnitt_Descriptor* Get_Pfahl_Querschnittswerte(const PfhStahlProfil* s) {
  (void)kPfhquerRegistered;
  Querschnitt_Descriptor* d = &g_pfhquer_state.descriptor;
  Set_Profil_Mode_Pfahl();
  Invalidate_DWQB_Profile_Cache();
  Init_Querschnitt_Descriptor(d);
  if (!s) return d;
  if (s->typed) {
    Set_Descriptor_Profil(d, s->grade_code, 100, s->profile_name);
    return d;
  }
  const double* dim = s->dimensions;
  Querschnitt_Abmessungen p;
  Default_Querschnitt_Abmessungen(&p);
  switch (s->shape_kind) {
    case kPfhProfilI:
    case kPfhProfilMSH:
      // The input is in mm and the description in cm. The order of the thicknesses changes as
      // well: web (dimension 6) comes before flange (dimension 5).
      p.values[0] = dim[0] * 0.1, p.values[1] = dim[1] * 0.1, p.values[2] = dim[6] * 0.1, p.values[3] = dim[5] * 0.1;
      break;
    case kPfhProfilRohr:
      // A tube has one diameter and one wall, so each fills two places: 508 x 10 mm gives 50.8,
      // 50.8, 1.0, 1.0.
      p.values[0] = dim[0] * 0.1, p.values[1] = dim[0] * 0.1, p.values[2] = dim[5] * 0.1, p.values[3] = dim[5] * 0.1;
      break;
    default:
      return d;
  }
  Set_Descriptor_Parametric(d, s->grade_code, 100, s->shape_kind, 0, &p, &p);
  return d;
}

// Lengths are in cm and the area in cm². The values start at zero, so a null section or another
// kind gives zeros instead of leftovers.
Pfh_Querschnittswerte Get_Pfh_Querschnittswerte(const PfhStahlProfil* s) {
  const Querschnitt_Descriptor* d = Get_Pfahl_Querschnittswerte(s);
  Querschnitt_Hauptwerte v{};
  // Only the pile's shapes have values; an empty description has none, and
  // neither has a rolled profile the table does not know (its description
  // keeps a default size nobody chose).
  if (s && (s->typed || s->shape_kind == kPfhProfilI || s->shape_kind == kPfhProfilMSH ||
            s->shape_kind == kPfhProfilRohr))
    Get_Descriptor_Hauptwerte(d, &v);
  return {v.h, v.b, v.t_f, v.t_w, v.A};
}

// Diameter of the circle with about the area of the enclosing rectangle, as 1.13 is close to 2/√π.
// For 0.4 x 0.3 m: 1.13 · 0.4 · √0.75 = 0.391 m. A tube uses its outer diameter, and other kinds
// give 0 without printing.
double Get_Pfahl_Deq(FILE* file, const PfhStahlProfil* s) {
  const Werte_m w = Werte_In_m(s);
  if (w.kind == kPfhProfilI || w.kind == kPfhProfilMSH) {
    const double e = std::min(w.h, w.b);
    const double c = std::max(w.h, w.b);
    // A profile without size has no equivalent diameter (and c is a divisor).
    const double deq = Zero(c, 4) ? 0.0 : 1.13 * c * std::sqrt(e / c);
    if (!Zero(std::fabs(c - e), 4))
      Oli_Print_Text(file, "D╬\\eq╬r = 1.13╬/.╬r%.3f╬/.╬r(%.3f/%.3f)╬/0.5╬r = %.3f m", c, e, c, deq);
    else
      Oli_Print_Text(file, "D╬\\eq╬r = 1.13╬/.╬r%.3f = %.3f m", c, deq);
    return deq;
  }
  if (w.kind == kPfhProfilRohr) {
    Oli_Print_Text(file, "D╬\\eq╬r = %.3f m", w.h);
    return w.h;
  }
  return 0.0;
}

// Takes the full outline, not the steel: height times width, or the whole circle for a tube even
// when its foot is open. Below 0.005 m² the line calls the profile invalid, yet the small value is
// still returned.
double Get_Pfahl_Ab(FILE* file, const PfhStahlProfil* s) {
  const Werte_m w = Werte_In_m(s);
  double ab = 0.0;
  if (w.kind == kPfhProfilI || w.kind == kPfhProfilMSH)
    ab = w.h * w.b;
  else if (w.kind == kPfhProfilRohr)
    ab = kPfhquerQuarterPi * w.h * w.h;
  if (Zero(std::fabs(ab), 2)) {
    Oli_Print_Text(file, "A╬\\b╬r = %.3f m² (kein gültiges Profil!)", ab);
  } else if (w.kind == kPfhProfilRohr) {
    // The list's symbol font shows the byte of "Ò" as π ("┌" is its φ).
    Oli_Print_Text(file, "A╬\\b╬r = (%.3f/2)²╬/.╬rÒ = %.3f m²", w.h, ab);
  } else {
    Oli_Print_Text(file, "A╬\\b╬r = %.3f╬/.╬r%.3f = %.3f m²", w.h, w.b, ab);
  }
  return ab;
}

double Get_Pfahl_Umfang(FILE* file, const PfhStahlProfil* s) {
  const Werte_m w = Werte_In_m(s);
  double u = 0.0;
  if (w.kind == kPfhProfilMSH)
    u = 2.0 * (w.h + w.b);
  else if (w.kind == kPfhProfilI)
    u = 2.0 * w.h + 4.0 * w.b - 2.0 * w.t_w;
  else if (w.kind == kPfhProfilRohr)
    u = kPfhquerPi * w.h;
  if (Zero(std::fabs(u), 2))
    Oli_Print_Text(file, "Umfang U = %.3f m (kein gültiges Profil!)", u);
  else if (w.kind == kPfhProfilMSH)
    Oli_Print_Text(file, "Umfang U = 2╬/.╬r(%.3f+%.3f) = %.3f m", w.h, w.b, u);
  else if (w.kind == kPfhProfilI)
    Oli_Print_Text(file, "Umfang U = 2╬/.╬r%.3f + 4╬/.╬r%.3f - 2╬/.╬r%.3f = %.3f m", w.h, w.b, w.t_w, u);
  else
    Oli_Print_Text(file, "Umfang U = %.3f╬/.╬rÒ = %.3f m", w.h, u);
  return u;
}

// The section value "A" of the installed section values; without them (a
// pile module on its own) the profile's own main value.
double Get_Pfahl_Stahlflaeche(const PfhStahlProfil* s) {
  // This area is both the test for a usable section and the fallback. Both sources are in cm²,
  // hence the factor 0.0001 to m².
  const double own = Get_Pfh_Querschnittswerte(s).A;
  double area = 0.0;
  if (own > 0.0 && Pfh_Profil_Flaeche_cm2(Get_Pfahl_Querschnittswerte(s), &area)) return area * 0.0001;
  return own * 0.0001;
}

// Wider than the test for the model factors: an I-profile 0.6 m high and 0.3 m wide passes here
// but gets no factor.
int Stahlpfahl_Erfahrungswerte_Anwendbar(const PfhStahlProfil* s) { return In_Range(s, false); }

int Stahlpfahl_Modellfaktoren_Anwendbar(const PfhStahlProfil* s) { return In_Range(s, true); }

// Factor for the foot resistance. s_rel is the settlement divided by D_eq; it matters only for
// I-profiles, whose factor runs linearly from s_rel 0.035 to 0.1.
double Get_Eta_B(FILE* file, const PfhStahlProfil* s, int edition, double s_rel) {
  const Werte_m w = Werte_In_m(s);
  if (!Stahlpfahl_Modellfaktoren_Anwendbar(s)) return 0.0;
  if (Is_Open_Hollow(w)) {
    const double m = std::max(w.h, w.b);
    if (edition == kEdition2007) {
      if (R3(m) > 0.8) return 0.0;
      Oli_Print_Text(file, "┴╬\\b╬r = %.2f", 0.65);
      return 0.65;
    }
    // Falls with the larger outer side: at 0.8 m it is 0.95 · e^-0.96 = 0.36.
    const double eta = 0.95 * std::exp(-1.2 * m);
    Oli_Print_Text(file, "┴╬\\b╬r = 0.95╬/.╬re╬/-1.2▀%.3f╬r = %.2f", m, eta);
    return eta;
  }
  if (w.kind == kPfhProfilRohr) {  // closed at the foot, D <= 0.8 by the range
    Oli_Print_Text(file, "┴╬\\b╬r = %.2f", 0.8);
    return 0.8;
  }
  if (w.kind != kPfhProfilI) return 0.0;
  // I-profile; b >= 0.3 m by the range.
  const double ratio = w.h / w.b;
  double eta1, eta2, eta;
  // The range test allows h/b up to 0.5/0.3 = 1.67, so the ratio can exceed 1.5. The 2007 edition
  // then goes on with the ratio itself, while others hold the values of 1.5: 0.61 - 0.45 = 0.16
  // and 0.78 - 0.45 = 0.33.
  bool clamped = edition != kEdition2007 && ratio > 1.5;
  if (clamped) {
    eta1 = 0.16;
    eta2 = 0.33;
    eta = std::min(0.16 + 2.615384615384616 * (s_rel - 0.035), 0.33);
  } else {
    eta1 = 0.61 - 0.3 * ratio;
    eta2 = 0.78 - 0.3 * ratio;
    // The factor 15.38 is 1/(0.1 - 0.035). For h = b the ends are 0.31 and 0.48, and s_rel =
    // 0.0675 lies halfway at 0.395. Beyond 0.1 the upper end holds.
    eta = std::min(eta1 + (s_rel - 0.035) * 15.384615384615383 * (eta2 - eta1), eta2);
  }
  if (file) {
    // At either end of the range one line already gives the result, so the other end and the
    // interpolated line are left out.
    const double sr = R3(s_rel);
    const bool first = sr != 0.1;
    const bool second = sr != 0.035;
    if (first) {
      if (clamped)
        Oli_Print_Text(file, "┴╬\\b╬r(s=0.035╬/.╬rD╬\\eq╬r) = 0.61-0.3╬/.╬r%.3f = %.2f", 1.5, eta1);
      else
        Oli_Print_Text(file, "┴╬\\b╬r(s=0.035╬/.╬rD╬\\eq╬r) = 0.61-0.3╬/.╬r%.3f/%.3f = %.2f", w.h, w.b, eta1);
    }
    if (second) {
      // With h/b above 1.5 the factor at s = 0.1·D_eq is the one of h/b = 1.5.
      if (clamped)
        Oli_Print_Text(file, "┴╬\\b╬r(s=0.100╬/.╬rD╬\\eq╬r) = 0.78-0.3╬/.╬r%.3f = %.2f", 1.5, eta2);
      else
        Oli_Print_Text(file, "┴╬\\b╬r(s=0.100╬/.╬rD╬\\eq╬r) = 0.78-0.3╬/.╬r%.3f/%.3f = %.2f", w.h, w.b, eta2);
    }
    if (first && second) Oli_Print_Text(file, "ê ┴╬\\b╬r(s=%.3f╬/.╬rD╬\\eq╬r) = %.2f", s_rel, eta);
  }
  return eta;
}

// Factor for the shaft resistance. Unlike the foot factor, an I-profile with h/b above 1.5 gets 0
// here outside the 2007 edition instead of the value at 1.5.
double Get_Eta_S(FILE* file, const PfhStahlProfil* s, int edition) {
  const Werte_m w = Werte_In_m(s);
  double eta = 0.0;
  bool formula = false;
  if (Stahlpfahl_Modellfaktoren_Anwendbar(s)) {
    if (Is_Open_Hollow(w)) {
      const double m = std::max(w.h, w.b);
      if (edition == kEdition2007) {
        eta = R3(m) <= 0.8 ? 0.8 : 0.0;
      } else {
        eta = 1.1 * std::exp(-0.63 * m);
        // Marks that the line with the formula is already written, so that the plain result is not
        // printed a second time below.
        formula = true;
        if (!Zero(eta, 2)) Oli_Print_Text(file, "┴╬\\s╬r = 1.1▀e╬/-0.63▀%.3f╬r = %.2f", m, eta);
      }
    } else if (w.kind == kPfhProfilI) {
      eta = edition == kEdition2007 ? 0.8 : (w.h / w.b <= 1.5 ? 0.6 : 0.0);
    } else if (w.kind == kPfhProfilRohr) {
      eta = edition == kEdition2007 ? 0.8 : 0.6;
    }
  }
  if (Zero(eta, 2)) {
    // The reference is added while the arguments are evaluated, so without this test a call with
    // no list file would still enter it.
    if (file)
      Oli_Print_Text(file, "┴╬\\s╬r = %.2f (kein gültiges Profil nach [%d] Tabelle 5.5!)", eta,
                     Oli_Add_Reference(kEaPfaehle2012));
  } else if (!formula) {
    Oli_Print_Text(file, "┴╬\\s╬r = %.2f", eta);
  }
  return eta;
}

// A typed profile keeps its own name, even an empty one. Kind -1 takes the imported name and falls
// back to the question marks, as unknown kinds do.
const char* Get_Profil_Bezeichnung(int typed, const char* name, int kind, const QImport_Entry* import_entry) {
  const char* text = kMissing;
  if (typed) {
    text = name ? name : "";
  } else if (kind == -1) {
    const char* imported = Get_QImport_Name(import_entry);
    text = imported && imported[0] ? imported : kMissing;
  } else if (kind == kPfhProfilMSH) {
    text = "MSH-Profil";
  } else if (kind == kPfhProfilI) {
    text = "I-Profil";
  } else if (kind == kPfhProfilRohr) {
    text = "R-Profil";
  }
  std::strncpy(g_pfhquer_state.name, text, 36);
  // strncpy writes no terminator when the text has 36 or more characters.
  g_pfhquer_state.name[36] = '\0';
  for (size_t n = std::strlen(g_pfhquer_state.name); n > 0 && g_pfhquer_state.name[n - 1] == ' '; --n) g_pfhquer_state.name[n - 1] = '\0';
  return g_pfhquer_state.name;
}

// Cuts the name at "(St", dropping the older designation in brackets; a blank before it stays in
// the result.
const char* Get_Stahlguete_Kurzname(int code) {
  std::strncpy(g_pfhquer_state.grade, Get_Stahlguete_Name(code), 20);
  g_pfhquer_state.grade[20] = '\0';
  if (char* st = std::strstr(g_pfhquer_state.grade, "(St")) *st = '\0';
  return g_pfhquer_state.grade;
}

bool Is_Hohlprofil_Kind(int kind) { return kind == kPfhProfilMSH || kind == kPfhProfilRohr; }

// Drilled, micro and non-steel driven piles use the shaft diameter. For a 400 x 300 mm steel
// I-profile, 'Y' or 'y' gives 0.4 and any other letter 0.3; swapped axes reverse this.
double Get_Pfahl_Breite(const PfahlDaten* pile, char direction) {
  if (!pile) return 0.0;
  const bool steel = pile->pile_kind == kRammpfahl && pile->steel_profile;
  if (pile->pile_kind == kBohrpfahl || pile->pile_kind == kMikropfahl || (pile->pile_kind == kRammpfahl && !steel))
    return pile->shaft_diameter;
  if (!steel) return 0.0;
  const Werte_m w = Werte_In_m(&pile->steel_section);
  if (w.kind == kPfhProfilRohr) return w.h;
  if (w.kind != kPfhProfilI && w.kind != kPfhProfilMSH) return 0.0;
  // The cast is needed because toupper is undefined for negative char values other than EOF.
  const bool y = std::toupper(static_cast<unsigned char>(direction)) == 'Y';
  if (g_pfhquer_state.axes_swapped) return y ? w.b : w.h;
  return y ? w.h : w.b;
}

// Each output may be null. A null pile leaves both untouched, so callers should set them
// beforehand.
void Get_Pfahl_Neigungswinkel(const PfahlDaten* pile, double* angle_xz, double* angle_yz) {
  if (!pile) return;
  if (angle_xz) *angle_xz = Segment_Angle(pile->head[2], pile->head[0], pile->foot[2], pile->foot[0]);
  if (angle_yz) *angle_yz = Segment_Angle(pile->head[2], pile->head[1], pile->foot[2], pile->foot[1]);
}

// Holds for all piles until it is set again or the state is reset.
void Set_Profil_Achsen_Getauscht(int swapped) { g_pfhquer_state.axes_swapped = swapped; }
int Profil_Achsen_Getauscht() { return g_pfhquer_state.axes_swapped; }
