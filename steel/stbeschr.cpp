/*
 * Builds descriptions of steel cross-sections from profile names, plates or fixed sample
 * dimensions, and derives fillets, web slope, perimeter, net area, torsion values and grade codes.
 * A description is first cleared by Init_Querschnittsbeschreibung, then filled by hand or by the
 * profile lookup, and finally passed to Check_Querschnittsbeschreibung, which sets the area read
 * by Calc_Nettoflaeche. The shape code steers nearly all geometry, so a new code needs a look at
 * each switch here. Database availability and the user grade codes come from the process-wide
 * State(), which tests can reset.
 */
#include "steel/stbeschr.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "material/ctools.h"
#include "platform/vukstate.h"
#include "steel/st_internal.h"
#include "steel/stglue.h"
#include "steel/stmaterial.h"
#include "steel/sttext.h"
#include "steel/stwerte.h"
#include "tarvextr/profiles/qdescr.h"

namespace steel_internal {

// The local static is built on first use, so start-up code elsewhere can call this before this
// unit's own statics exist.
SteelState& State() {
  static SteelState state;
  return state;
}

namespace {
// The constant exists only for its side effect of registering the reset at program start.
const int kSteelStateRegistered = Register_State_Reset([] { State().Reset(); });
}  // namespace

}  // namespace steel_internal

namespace {

constexpr double kStbeschrPi = 3.141592653589793;

// Indexed by shape code, so order and length must follow the codes up to kQfMax.
const char* const kFormNamen[18] = {
    "Default",    "Flachstahl", "Rundstahl", "L-Profil", "I-Profil", "H-Profil",
    "C-Profil",   "DIL-Profil", "Rechteck",  "Rohr",     "S-Profil", "T-Profil",
    "U-Profil",   "W-Profil",   "Z-Profil",  "½I-Profil", "Hohlkasten", "Trapez",
};

bool Near(double a, double b) { return std::fabs(a - b) <= 0.01; }

void Blank_Name(char* name) {
  std::memset(name, ' ', 39);
  name[39] = '\0';
}

// The shape of a profile family (descriptor type) and the name's first letter.
int Shape_Of_Family(int family, char first) {
  switch (family) {
    case 0:
      return first == 'H' ? 5 : first == 'D' ? 7 : first == 'S' ? 10 : first == 'W' ? 13 : 4;
    case 1: return 8;
    case 2: return first == 'C' ? 6 : 12;
    case 3: return first == 'T' ? 11 : 15;
    case 4: return 3;
    case 5: return 14;
    case 6: return 9;
    default: return -1;
  }
}

char First_Letter(const char* name) {
  while (*name == ' ') ++name;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(*name)));
}

int Sample_Check(Querschnittsbeschreibung* d) {
  if (d->kind == 2 || d->shape == 0) return 0;
  return Check_Querschnittsbeschreibung(d, nullptr, 0, "");
}

int Sample_Profil(Querschnittsbeschreibung* d, uint32_t shape, const char* name) {
  if (!d) return 0;
  Init_Querschnittsbeschreibung(d);
  Init_Stahlparameter(&d->material);
  d->kind = 1;
  d->shape = shape;
  Profil_Verweis ref;
  // The status call prepares ref, so it has to come before the name is set and the profile is
  // read.
  d->database = Get_Profil_Datenbank_Status(&ref);
  std::snprintf(d->name, sizeof d->name, "%s", name);
  Set_Profil_Verweis_Name(&ref, d->name);
  Set_Querschnitt_From_Profil(&ref, d);
  return Sample_Check(d);
}

}  // namespace

int Is_I_Querschnitt(uint32_t s) { return s == 4 || s == 5 || s == 7 || s == 10 || s == 13; }

const char* Get_Querschnittsform_Name(uint32_t shape) { return shape <= kQfMax ? kFormNamen[shape] : ""; }

int Init_Querschnittsbeschreibung(Querschnittsbeschreibung* d) {
  if (!d) return 0;
  std::memset(d, 0, sizeof *d);
  Clear_Stahlparameter(&d->material);
  d->database = steel_internal::State().db_available;
  Blank_Name(d->name);
  return 1;
}

// The target keeps the database flag of the present state instead of the one stored in src. A null
// src leaves an empty description. The test for src == dst must come first, as the initialisation
// would wipe the source.
void Copy_Querschnittsbeschreibung(const Querschnittsbeschreibung* src, Querschnittsbeschreibung* dst) {
  if (!dst) return;
  if (src == dst) return;
  Init_Querschnittsbeschreibung(dst);
  if (!src) return;
  const int database = dst->database;
  std::memcpy(dst, src, sizeof *dst);
  dst->database = database;
  Copy_Stahlparameter(&src->material, &dst->material);
}

// Dimensions match within 0.01, but names are compared over the whole buffer, so padding counts.
// Rolled sections compare their radii, welded ones their seams and through-weld flags. For kinds
// other than 0 and 1 the material alone decides.
int Compare_Querschnittsbeschreibung(const Querschnittsbeschreibung* a, const Querschnittsbeschreibung* b) {
  if (!a || !b) return 0;
  if (a->kind != b->kind) return 0;
  if (a->kind == 0 || a->kind == 1) {
    if (a->shape != b->shape || std::memcmp(a->name, b->name, sizeof a->name) != 0) return 0;
    const double da[8] = {a->h, a->tw, a->bo, a->to, a->bu, a->tu, a->ueo, a->ueu};
    const double db[8] = {b->h, b->tw, b->bo, b->to, b->bu, b->tu, b->ueo, b->ueu};
    for (int i = 0; i < 8; ++i)
      if (!Near(da[i], db[i])) return 0;
    if (a->rolled != b->rolled) return 0;
    if (a->rolled) {
      if (!Near(a->r, b->r) || !Near(a->r2, b->r2)) return 0;
    } else if (!Near(a->ao, b->ao) || !Near(a->au, b->au) || a->through_o != b->through_o ||
               a->through_u != b->through_u) {
      return 0;
    }
  }
  return Compare_Stahlparameter(&a->material, &b->material);
}

// Gives the fillet sizes that the shape really has: first the raw values from radii or welds, then
// the switch clears those that do not apply. Null and kind 2 give zeros; each output pointer may
// be null.
int Get_Querschnitt_Ausrundungen(const Querschnittsbeschreibung* d, double* top, double* bottom, double* second) {
  double t = 0, b = 0, s = 0;
  if (d && d->kind != 2) {
    if (d->rolled) {
      t = b = d->r, s = d->r2;
    } else {
      // The leg of a fillet weld is its throat times √2, so a throat of 5 gives 7.07; a
      // through-welded joint has no fillet.
      t = d->through_o ? 0.0 : d->ao * std::sqrt(2.0);
      b = d->through_u ? 0.0 : d->au * std::sqrt(2.0);
    }
    switch (d->shape) {
      case 1: case 2: case 9:
        t = b = s = 0;
        break;
      case 3: case 6: case 12:
        b = 0;
        if (!d->rolled) t = 0;
        break;
      case 8:
        if (!d->rolled) t = b = 0;
        break;
      case 11: case 15:
        b = 0;
        break;
      case 16: case 17:
        t = b = 0;
        break;
      default:
        if (Is_I_Querschnitt(d->shape)) {
          // Fillets on both sides of the web must fit the flange: tw = 10 and t = 20 need 50, so a
          // flange of 40 drops them.
          if (d->tw + 2 * t > d->bo) t = 0;
          if (d->tw + 2 * b > d->bu) b = 0;
        }
        break;
    }
  }
  if (top) *top = t;
  if (bottom) *bottom = b;
  if (second) *second = s;
  return 1;
}

// Angle of the side walls from the vertical in radians, positive when the bottom is wider. Shape
// 16 measures over the clear height between the flanges, shape 17 over the full height.
double Get_Querschnitt_Neigung(const Querschnittsbeschreibung* d) {
  if (!d || std::fabs(d->bu - d->bo) <= 0.001) return 0.0;
  if (d->shape == 16) return std::atan2((d->bu - d->bo) / 2, d->h - d->to - d->tu);
  if (d->shape == 17) return std::atan2((d->bu - d->bo) / 2, d->h);
  return 0.0;
}

// Returns alpha · a³ · b and sets Wt to beta · a² · b, with a as the shorter side and both factors
// interpolated over b / a. For 10 × 20 the ratio is 2, giving 0.229 · 1000 · 20 = 4580 and Wt =
// 0.246 · 100 · 20 = 492.
double Calc_Torsion_Rechteck_Stahl(double a, double b, double* Wt) {
  if (Wt) *Wt = 0.0;
  if (a > b) std::swap(a, b);
  if (a < 0.001) return 0.0;
  static constexpr double kN[8] = {1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 6.0, 10.0};
  static constexpr double kAlpha[8] = {0.14, 0.171, 0.196, 0.229, 0.263, 0.281, 0.299, 0.313};
  static constexpr double kBeta[8] = {0.208, 0.221, 0.231, 0.246, 0.267, 0.282, 0.299, 0.313};
  const double n = b / a;
  double alpha, beta;
  if (n > 10.001) {
    alpha = beta = 0.333;
  } else if (n >= 10.0) {
    alpha = beta = 0.313;
  } else {
    int i = 0;
    while (i < 6 && n > kN[i + 1]) ++i;
    Interpolate_Linear(kN[i], kAlpha[i], kN[i + 1], kAlpha[i + 1], n, &alpha);
    Interpolate_Linear(kN[i], kBeta[i], kN[i + 1], kBeta[i + 1], n, &beta);
  }
  if (Wt) *Wt = beta * a * a * b;
  return alpha * a * a * a * b;
}

// Codes 4, 9, 11 and 12 stand for groups of related shapes; any other code matches only itself.
int Is_Querschnittsfamilie(uint32_t family, uint32_t shape) {
  switch (family) {
    case 4: return Is_I_Querschnitt(shape);
    case 11: return shape == 11 || shape == 15;
    case 12: return shape == 6 || shape == 12;
    case 9: return shape == 8 || shape == 9;
    default: return shape == family;
  }
}

double Get_Querschnitt_Blechdicke(const Querschnittsbeschreibung* d) {
  if (!d || d->kind == 2 || d->shape == 0 || d->shape > kQfMax) return 0.0;
  switch (d->shape) {
    // Either dimension of a flat may be the thickness, so the smaller one counts.
    case 1: return std::min(d->h, d->tw);
    case 2: return d->h;
    case 9: return d->tw;
    case 16: return std::max({d->tw, d->to, d->tu});
    default:
      if (Is_I_Querschnitt(d->shape)) return std::max({d->tw, d->to, d->tu});
      return std::max(d->tw, d->to);
  }
}

// Bit 0x8000 marks a user grade and 0x10000 marks kind 0, so user grade 5 of kind 0 becomes
// 0x18005. An unregistered user grade is −1 and stays −1, because setting bits in it changes
// nothing.
int Get_Querschnitt_Stahlguete_Code(const Stahlparameter* m) {
  if (!m) return -1;
  const steel_internal::SteelState& s = steel_internal::State();
  if (m->kind == 1) {
    if (m->user) return s.user_grade_kind1 | 0x8000;
    return Map_EC_Stahlguete_Code(m->index);
  }
  if (m->kind == 0) {
    if (m->user || m->index == kEcEdelstahl) return s.user_grade_kind0 | 0x8000 | 0x10000;
    return Map_EC_Stahlguete_Code(m->index) | 0x10000;
  }
  return -1;
}

// Moves the series letter behind the number, so HEA280 or hea280 becomes HE280A. The name must
// start with HEA, HEB or HEM and must not end in a letter; other names, such as HE280A itself,
// stay exactly as entered.
void Normalize_Profilname(char* name) {
  if (!name) return;
  std::string copy(name);
  for (char& c : copy) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const size_t first = copy.find_first_not_of(' ');
  if (first == std::string::npos) return;
  copy = copy.substr(first, copy.find_last_not_of(' ') - first + 1);
  if (copy.size() < 4 || copy.compare(0, 2, "HE") != 0) return;
  if (copy[2] != 'A' && copy[2] != 'B' && copy[2] != 'M') return;
  if (static_cast<unsigned char>(copy.back()) >= 'A') return;
  std::string digits, letters;
  for (size_t i = 2; i < copy.size(); ++i) {
    if (static_cast<unsigned char>(copy[i]) >= 'A')
      letters += copy[i];
    else
      digits += copy[i];
  }
  const std::string result = "HE" + digits + letters;
  if (result.size() == copy.size()) std::memcpy(name, result.data(), result.size());
}

// Returns 0 on success and 1 on failure, the reverse of the Init functions here. The material is
// saved first because the initialisation clears it.
int Set_Querschnitt_Profil(Querschnittsbeschreibung* d, const char* name) {
  if (!d) return 1;
  Stahlparameter material;
  Copy_Stahlparameter(&d->material, &material);
  Init_Querschnittsbeschreibung(d);
  d->kind = 1;
  Profil_Verweis ref;
  d->database = Get_Profil_Datenbank_Status(&ref);
  std::snprintf(d->name, sizeof d->name, "%s", name ? name : "");
  Normalize_Profilname(d->name);
  Set_Profil_Verweis_Name(&ref, d->name);
  Set_Querschnitt_From_Profil(&ref, d);
  char trimmed[40];
  std::snprintf(trimmed, sizeof trimmed, "%s", d->name);
  Trim_Text(trimmed);
  const int shape = Shape_Of_Family(Get_Profil_Descriptor_Type(trimmed), First_Letter(trimmed));
  if (shape < 0) return 1;
  d->shape = static_cast<uint32_t>(shape);
  Copy_Stahlparameter(&material, &d->material);
  // Without the database, shape 6 may arrive with its radii exchanged; r has to be the larger one.
  if (!d->database && d->shape == 6 && d->r2 > d->r) std::swap(d->r, d->r2);
  Check_Querschnittsbeschreibung(d, nullptr, 0, "");
  return 0;
}

// With *shape 0 the name's default shape is filled in; otherwise the given shape is tested against
// the name's family.
int Is_Profil_Querschnittsform(const char* name, uint32_t* shape) {
  if (!name || !shape) return 0;
  char trimmed[40];
  std::snprintf(trimmed, sizeof trimmed, "%s", name);
  Trim_Text(trimmed);
  const int family = Get_Profil_Descriptor_Type(trimmed);
  const int dflt = Shape_Of_Family(family, First_Letter(trimmed));
  if (dflt < 0) return 0;
  if (*shape == 0) {
    *shape = static_cast<uint32_t>(dflt);
    return 1;
  }
  // Tries each letter that Shape_Of_Family tells apart, with X for its fallback; a new letter
  // there must be added here.
  for (char c : {'H', 'D', 'S', 'W', 'C', 'T', 'X'})
    if (Shape_Of_Family(family, c) == static_cast<int>(*shape)) return 1;
  return 0;
}

int Init_Querschnitt_Blech(const Blech* plate, Querschnittsbeschreibung* d) {
  if (!plate || !d) return 0;
  Init_Querschnittsbeschreibung(d);
  d->kind = 0;
  d->shape = kQfFlach;
  d->h = plate->b;
  d->tw = plate->t;
  Copy_Stahlparameter(&plate->material, &d->material);
  return d->kind == 2 ? 0 : Check_Querschnittsbeschreibung(d, nullptr, 0, "");
}

// For an angle connected by its shorter leg, the longer leg counts only up to the shorter one's
// length, and the area is recomputed on a copy. Side 1 with h = 150 and bo = 100 uses 100 × 100.
// Then n holes of d0 · t are deducted: 2 · 18 · 10 = 360.
double Calc_Nettoflaeche(const Querschnittsbeschreibung* d, int side, double n, double d0, double t) {
  if (!d) return 0.0;
  double A = d->A;
  if (d->shape == kQfL) {
    Querschnittsbeschreibung c;
    Copy_Querschnittsbeschreibung(d, &c);
    if (side == 0 && c.h < c.bo - 0.1) c.bo = c.h, c.to = c.tw;
    if (side == 1 && c.bo < c.h - 0.1) c.h = c.bo, c.tw = c.to;
    Check_Querschnittsbeschreibung(&c, nullptr, 0, "");
    A = c.A;
  }
  return A - n * (d0 * t);
}

double Calc_Querschnitt_Umfang(const Querschnittsbeschreibung* d) {
  if (!d || d->kind == 2) return 0.0;
  double top, bottom, second;
  Get_Querschnitt_Ausrundungen(d, &top, &bottom, &second);
  const double k = kSpandrelK;
  const bool r = d->rolled != 0;
  const double h = d->h, tw = d->tw, bo = d->bo, to = d->to, bu = d->bu;
  switch (d->shape) {
    case 1: return 4 * h * tw;
    case 2: case 9: return kStbeschrPi * h;
    case 3: return 2 * h - to + 2 * bo - tw - (r ? k * top + 2 * k * second : 0.0);
    case 6: case 12: return 2 * (h - to) + 4 * bo - 2 * tw - (r ? 2 * k * top + 2 * k * second : 0.0);
    case 8: return 2 * (h + bo) - (r ? 4 * k * top : 0.0);
    case 11: case 15: return 2 * (bo - tw) + h + to - (r ? 2 * k * top + 2 * k * second : 0.0);
    case 14: return 2 * (h + bo) - (r ? 2 * k * top + 2 * k * second : 0.0);
    case 16: return 2 * h + 2 * d->ueo + 2 * d->ueu + bo + bu;
    case 17: {
      // The inclined side is h / cos long: bo = 100, bu = 160 and h = 40 give sides of 50 and a
      // perimeter of 360.
      const double c = std::fabs(bu - bo) <= 0.001 ? 1.0 : std::cos(std::atan2((bu - bo) / 2, h));
      return bo + bu + 2 * h / c;
    }
    default:
      if (Is_I_Querschnitt(d->shape))
        return 2 * (bo + bu + h - tw) - (r ? 2 * k * (top + bottom) + 4 * k * second : 0.0);
      return 0.0;
  }
}

// The mean width applies only when c exceeds b: a = 10, b = 4 and c = 6 give 50, while c = 2 gives
// 40.
double Calc_Trapezflaeche(double a, double b, double c) { return c > b + 0.001 ? a * (b + c) / 2 : a * b; }

// Works on kind 0 only, so sections taken from a named profile keep their dimensions. Shapes 3 and
// 17 get the web thickness throughout.
void Set_Gleiche_Flansche(Querschnittsbeschreibung* d) {
  if (!d || d->kind != 0) return;
  if (Is_I_Querschnitt(d->shape) || d->shape == 16) {
    d->bu = d->bo, d->tu = d->to;
    if (!d->rolled) d->au = d->ao;
  } else if (d->shape == 3 || d->shape == 17) {
    d->to = d->tw, d->tu = d->tw;
  }
}

int Init_Beispiel_Flachstahl(Querschnittsbeschreibung* d) {
  if (!d) return 0;
  Init_Querschnittsbeschreibung(d);
  Init_Stahlparameter(&d->material);
  d->kind = 0;
  d->shape = kQfFlach;
  d->h = 100;
  d->tw = 10;
  return Sample_Check(d);
}

int Init_Beispiel_T100(Querschnittsbeschreibung* d) { return Sample_Profil(d, kQfT, "T100"); }
int Init_Beispiel_HE280A(Querschnittsbeschreibung* d) { return Sample_Profil(d, kQfH, "HE280A"); }

int Init_Beispiel_L150X100X10(Querschnittsbeschreibung* d) {
  // The database spelling has blanks; the compact one serves the lookup without a database.
  return Sample_Profil(d, kQfL, steel_internal::State().db_available ? "L 150 X 100 X 10" : "L150X100X10");
}
int Init_Beispiel_L120X10(Querschnittsbeschreibung* d) {
  return Sample_Profil(d, kQfL, steel_internal::State().db_available ? "L 120 X 10" : "L120X10");
}
int Init_Beispiel_L100X10(Querschnittsbeschreibung* d) {
  return Sample_Profil(d, kQfL, steel_internal::State().db_available ? "L 100 X 10" : "L100X10");
}
