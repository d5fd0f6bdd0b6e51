/*
 * Answers material questions from constant tables: kind and grade select a row, whose strengths
 * and moduli leave multiplied by 1000. Tabelle_Von picks the table by kind and active code and
 * Zeile_Von adds the bounds check; the density, stiffness and strength lookups try that row first
 * and turn to the plate branches when there is none. The modification factor takes another path,
 * from Kmod_Zeile_Von to a row of kKmod. No results are kept between calls, so the same arguments
 * can give other values once the active code or its parameter set changes.
 */
#include "Wendrat/holzmaterial.h"

#include <algorithm>
#include <cmath>

#include "Wendrat/holzfaktoren.h"
#include "Wendrat/holzmaterial_intern.h"
#include "Wendrat/holzmodus.h"
#include "nad/nadec5.h"

namespace {

// One grade: moduli and strengths in N/mm², density in kg/m³.
struct Holzkennwerte {
  // Field order is the column order of all the tables below, which are filled by position; a new
  // field in the middle would shift every number after it.
  const char* name;
  double e_0_mean, e_90_mean, g_mean, rho_k, f_m_k, f_t_0_k, f_t_90_k, f_c_0_k, f_c_90_k, f_v_k;
};

// The position of a row is the grade index that callers pass, so a row inserted or moved changes
// the meaning of every later index. Both softwood tables list the same twelve names in the same
// order, so index 5 is C24 in either code, with f_v_k 4 here and 2 in the DIN table.
constexpr Holzkennwerte kNadelholzEC[] = {
    {"C14", 7000, 230, 440, 290, 14, 7.2, 0.4, 16, 2, 3},
    {"C16 (S7)", 8000, 270, 500, 310, 16, 8.5, 0.4, 17, 2.2, 3.2},
    {"C18", 9000, 300, 560, 320, 18, 10, 0.4, 18, 2.2, 3.4},
    {"C20", 9500, 320, 590, 330, 20, 11.5, 0.4, 19, 2.3, 3.6},
    {"C22", 10000, 330, 630, 340, 22, 13, 0.4, 20, 2.4, 3.8},
    {"C24 (S10)", 11000, 370, 690, 350, 24, 14.5, 0.4, 21, 2.5, 4},
    {"C27", 11500, 380, 720, 360, 27, 16.5, 0.4, 22, 2.5, 4},
    {"C30 (S13)", 12000, 400, 750, 380, 30, 19, 0.4, 24, 2.7, 4},
    {"C35", 13000, 430, 810, 390, 35, 22.5, 0.4, 25, 2.7, 4},
    {"C40", 14000, 470, 880, 400, 40, 26, 0.4, 27, 2.8, 4},
    {"C45", 15000, 500, 940, 410, 45, 30, 0.4, 29, 2.9, 4},
    {"C50", 16000, 530, 1000, 430, 50, 33.5, 0.4, 30, 3, 4},
};

constexpr Holzkennwerte kNadelholzDIN[] = {
    {"C14", 7000, 230, 440, 290, 14, 8, 0.4, 16, 2, 2},
    {"C16 (S7)", 8000, 270, 500, 310, 16, 10, 0.4, 17, 2.2, 2},
    {"C18", 9000, 300, 560, 320, 18, 11, 0.4, 18, 2.2, 2},
    {"C20", 9500, 320, 590, 330, 20, 12, 0.4, 19, 2.3, 2},
    {"C22", 10000, 330, 630, 340, 22, 13, 0.4, 20, 2.4, 2},
    {"C24 (S10)", 11000, 370, 690, 350, 24, 14, 0.4, 21, 2.5, 2},
    {"C27", 11500, 380, 720, 370, 27, 16, 0.4, 22, 2.6, 2},
    {"C30 (S13)", 12000, 400, 750, 380, 30, 18, 0.4, 23, 2.7, 2},
    {"C35", 13000, 430, 810, 400, 35, 21, 0.4, 25, 2.8, 2},
    {"C40", 14000, 470, 880, 420, 40, 24, 0.4, 26, 2.9, 2},
    {"C45", 15000, 500, 940, 440, 45, 27, 0.4, 27, 3.1, 2},
    {"C50", 16000, 530, 1000, 460, 50, 30, 0.4, 29, 3.2, 2},
};

constexpr Holzkennwerte kLaubholzEC[] = {
    {"D18", 9500, 630, 590, 475, 18, 11, 0.6, 18, 7.5, 3.4},
    {"D24", 10000, 670, 620, 485, 24, 14, 0.6, 21, 7.8, 4},
    {"D30", 11000, 730, 690, 530, 30, 18, 0.6, 23, 8, 4},
    {"D35", 12000, 800, 750, 540, 35, 21, 0.6, 25, 8.1, 4},
    {"D40", 13000, 860, 810, 550, 40, 24, 0.6, 26, 8.3, 4},
    {"D50", 14000, 930, 880, 620, 50, 30, 0.6, 29, 9.3, 4},
    {"D60", 17000, 1130, 1060, 700, 60, 36, 0.6, 32, 10.5, 4.5},
    {"D70", 20000, 1330, 1250, 900, 70, 42, 0.6, 34, 13.5, 5},
};

// Unlike softwood, the two hardwood tables do not share their indices: this one starts at D30, the
// EC5 one at D18. Index 5 is D70 here and D50 there, and index 6 exists only in the EC5 table.
constexpr Holzkennwerte kLaubholzDIN[] = {
    {"D30", 10000, 640, 600, 530, 30, 18, 0.5, 23, 8, 3},
    {"D35", 10000, 690, 650, 560, 35, 21, 0.5, 25, 8.4, 3.4},
    {"D40", 11000, 750, 700, 590, 40, 24, 0.5, 26, 8.8, 3.8},
    {"D50", 14000, 930, 880, 650, 50, 30, 0.5, 29, 9.7, 4.6},
    {"D60", 17000, 1130, 1060, 700, 60, 36, 0.5, 32, 10.5, 5.3},
    {"D70", 20000, 1330, 1250, 900, 70, 42, 0.5, 34, 13.5, 6},
};

// The seven h grades come first and the seven c grades follow in the same order, so the c partner
// of a grade lies 7 rows further on: GL24h is 2 and GL24c is 9.
constexpr Holzkennwerte kBrettschichtEN14080[] = {
    {"GL20h", 8400, 300, 650, 340, 20, 16, 0.5, 20, 2.5, 3.5},
    {"GL22h", 10500, 300, 650, 370, 22, 17.6, 0.5, 22.5, 2.5, 3.5},
    {"GL24h", 11500, 300, 650, 385, 24, 19.2, 0.5, 24, 2.5, 3.5},
    {"GL26h", 12100, 300, 650, 405, 26, 20.8, 0.5, 26, 2.5, 3.5},
    {"GL28h", 12600, 300, 650, 425, 28, 22.3, 0.5, 28, 2.5, 3.5},
    {"GL30h", 13600, 300, 650, 430, 30, 24, 0.5, 30, 2.5, 3.5},
    {"GL32h", 14200, 300, 650, 440, 32, 25.6, 0.5, 32, 2.5, 3.5},
    {"GL20c", 10400, 300, 650, 355, 20, 15, 0.5, 18.5, 2.5, 3.5},
    {"GL22c", 10400, 300, 650, 355, 22, 16, 0.5, 20, 2.5, 3.5},
    {"GL24c", 11000, 300, 650, 365, 24, 17, 0.5, 21.5, 2.5, 3.5},
    {"GL26c", 12000, 300, 650, 385, 26, 19, 0.5, 23.5, 2.5, 3.5},
    {"GL28c", 12500, 300, 650, 390, 28, 19.5, 0.5, 24, 2.5, 3.5},
    {"GL30c", 13000, 300, 650, 390, 30, 19.5, 0.5, 24.5, 2.5, 3.5},
    {"GL32c", 13500, 300, 650, 400, 32, 19.5, 0.5, 24.5, 2.5, 3.5},
};

// Here h and c grades alternate. kBrettschichtEN1194_fv below is indexed with the same grade, so
// both must keep the same order and length.
constexpr Holzkennwerte kBrettschichtDIN[] = {
    {"GL24h (BS11)", 11600, 390, 720, 380, 24, 16.5, 0.5, 24, 2.7, 2.5},
    {"GL24c (BS11)", 11600, 320, 590, 350, 24, 14, 0.5, 21, 2.4, 2.5},
    {"GL28h (BS14)", 12600, 420, 780, 410, 28, 19.5, 0.5, 26.5, 3, 2.5},
    {"GL28c (BS14)", 12600, 390, 720, 380, 28, 16.5, 0.5, 24, 2.7, 2.5},
    {"GL32h (BS16)", 13700, 460, 850, 430, 32, 22.5, 0.5, 29, 3.3, 2.5},
    {"GL32c (BS16)", 13700, 420, 780, 410, 32, 19.5, 0.5, 26.5, 3, 2.5},
    {"GL36h (BS18)", 14700, 490, 910, 450, 36, 26, 0.5, 31, 3.6, 2.5},
    {"GL36c (BS18)", 14700, 460, 850, 430, 36, 22.5, 0.5, 29, 3.3, 2.5},
};

// Shear strengths of the EN 1194 glulam rows (kind 3 in EC5 mode).
constexpr double kBrettschichtEN1194_fv[] = {2.7, 2.2, 3.2, 2.7, 3.8, 3.2, 4.3, 3.8};

constexpr Holzkennwerte kBaubuche[] = {
    {"GL75 flachkant", 168000, 470, 850, 730, 75, 60, 0.6, 49.5, 12.3, 4.5},
    {"GL75 hochkant", 168000, 470, 760, 730, 75, 60, 1.5, 49.5, 11.7, 4.5},
};

// A view of one of the constant tables above. It owns nothing, and the rows it points to live as
// long as the program.
struct Tabelle {
  const Holzkennwerte* zeilen;
  int anzahl;
};

// N is deduced from the array, so the bound checked in Zeile_Von follows when a row is added. The
// bounds written as numbers in Get_kcr_Holzart do not.
template <int N>
constexpr Tabelle Als_Tabelle(const Holzkennwerte (&t)[N]) {
  return {t, N};
}

// The table that answers for the kind in the active code; {NULL, 0} for
// kinds without one.
Tabelle Tabelle_Von(int kind) {
  // The mode is read afresh on each call. A row pointer fetched before a mode switch stays valid
  // but still shows the values of the former code.
  const bool ec5 = Holz_EC5_Modus();
  switch (kind) {
    case 0:
    case 13:
      return ec5 ? Als_Tabelle(kNadelholzEC) : Als_Tabelle(kNadelholzDIN);
    case 1:
      return ec5 ? Als_Tabelle(kLaubholzEC) : Als_Tabelle(kLaubholzDIN);
    // Kinds 2 and 3 keep their own table in both modes; what differs in EC5 mode, the shear
    // strength, is replaced later in Get_Holz_Kennwerte.
    case 2:
      return Als_Tabelle(kBrettschichtEN14080);
    case 3:
      return Als_Tabelle(kBrettschichtDIN);
    case 17:
      return Als_Tabelle(kBaubuche);
    default:
      return {nullptr, 0};
  }
}

// An unknown kind needs no test of its own: its table has length 0, so every grade fails the bound
// and the result is null. The user marker -999 fails as a negative grade.
const Holzkennwerte* Zeile_Von(int kind, int grade) {
  Tabelle t = Tabelle_Von(kind);
  return grade >= 0 && grade < t.anzahl ? &t.zeilen[grade] : nullptr;
}

// The lookups write their optional outputs through this function, which is what lets callers pass
// null for values they do not want.
void Holzmaterial_Setze(double* ziel, double wert) {
  if (ziel) *ziel = wert;
}

// Densities of the plate materials and veneer products; 0 when the kind or
// grade is not one of them.
int Plattenrohdichte(int kind, int grade, double t, double* rho) {
  // The limit is inclusive here, so in(2) accepts grades 0 to 2. The lambda of the same name in
  // Get_kcr_Holzart takes a count and excludes it.
  auto in = [grade](int max) { return grade >= 0 && grade <= max; };
  double wert;
  switch (kind) {
    case 4:
      if (!in(2)) return 0;
      wert = 550;
      break;
    case 5:
      if (!in(2)) return 0;
      wert = grade == 0 ? 680 : 800;
      break;
    case 6:
      if (!in(5)) return 0;
      wert = grade <= 1 ? 350 : grade == 2 ? 400 : 600;
      break;
    case 7:
      if (!in(3)) return 0;
      // Each step includes its upper thickness: 13 mm still gives 650, 15 mm gives 600. At 6 mm or
      // less and above 50 mm the density is 0, yet the call still counts as answered and returns
      // 1.
      wert = t > 6 && t <= 13    ? 650
             : t > 13 && t <= 20 ? 600
             : t > 20 && t <= 32 ? 550
             : t > 32 && t <= 50 ? 500
                                 : 0;
      break;
    case 8:
      if (!in(1)) return 0;
      // For grade 0 only the band above 3.5 and up to 5.5 mm has the higher value: 3.5 mm gives
      // 800, 4 mm gives 850 and 6 mm gives 800 again.
      if (grade == 0)
        wert = t > 3.5 && t <= 5.5 ? 850 : 800;
      else
        wert = t <= 10 ? 650 : 600;
      break;
    case 9:
      if (!in(4)) return 0;
      wert = 1150;
      break;
    case 10:
      if (!in(0)) return 0;
      wert = 480;
      break;
    case 11:
      if (!in(1)) return 0;
      wert = 480;
      break;
    case 18:
      if (!in(2)) return 0;
      wert = 730;
      break;
    case 19:
    case -11:
      if (!in(2)) return 0;
      wert = 480;
      break;
    // From here down to the default the grade is not checked, so these kinds answer for any grade
    // index, even a negative one.
    case -12:
    case -13:
      wert = 480;
      break;
    case 12:
      wert = 78500;
      break;
    case 16:
      wert = 27000;
      break;
    default:
      return 0;
  }
  // Reached only with a known kind and an accepted grade, so a failed lookup leaves rho as the
  // caller set it.
  Holzmaterial_Setze(rho, wert);
  return 1;
}

}  // namespace

int Get_Holz_Klassenanzahl(int kind) { return Tabelle_Von(kind).anzahl; }

// The returned text is a constant from the table, so the caller neither frees nor changes it.
const char* Get_Holz_Tabellenname(int kind, int grade) {
  const Holzkennwerte* z = Zeile_Von(kind, grade);
  return z ? z->name : nullptr;
}

int Get_Holz_Rohdichte(int kind, int grade, double t, double* rho_k,
                       const Holz_Benutzermaterial* benutzer) {
  // This test has to come before the table lookup. Grade -999 may accompany an ordinary kind such
  // as 0, and Zeile_Von would simply reject it as out of bounds instead of turning to the user
  // record.
  if (kind == 14 || kind == kHolzBenutzerKlasse || grade == kHolzBenutzerKlasse) {
    if (!benutzer) return 0;
    Holzmaterial_Setze(rho_k, benutzer->rho_k);
    return 1;
  }
  // Kind 13 shares the softwood rows in Tabelle_Von. Without this early return it would be given
  // the density of the softwood grade with the same index.
  if (kind == 13) return 0;
  if (const Holzkennwerte* z = Zeile_Von(kind, grade)) {
    Holzmaterial_Setze(rho_k, z->rho_k);
    return 1;
  }
  // The thickness t matters only on this path; densities from the tables do not depend on it.
  return Plattenrohdichte(kind, grade, t, rho_k);
}

int Get_Holz_Steifigkeit(int kind, int grade, int direction, double t, double* e_mean,
                         double* g_mean, double* e_05, double* g_05) {
  const Holzkennwerte* z = Zeile_Von(kind, grade);
  // The plate branch answers -1 for a foreign kind and 0 for a bad grade. Comparing with 1 turns
  // both into the plain 0 that callers expect, where -1 would read as true.
  if (!z) return Holzplatten_Steifigkeit(kind, grade, direction, t, e_mean, g_mean, e_05, g_05) == 1;
  // The factor 1000 from N/mm² to kN/m² is already part of both constants, so the 5% values below
  // are not multiplied again. For C24, E_05 is 11000 * 666.67, about 7.33 million kN/m².
  constexpr double kZweiDrittel = 1000.0 * 2.0 / 3.0;
  constexpr double kFuenfSechstel = 1000.0 * 5.0 / 6.0;
  // The two moduli group the kinds differently: hardwood and beech LVL take 5/6 for E but 2/3 for
  // G, while glulam takes 5/6 for both and softwood 2/3 for both.
  const double c_e = kind == 0 || kind == 13 ? kZweiDrittel : kFuenfSechstel;
  const double c_g = kind == 2 || kind == 3 ? kFuenfSechstel : kZweiDrittel;
  Holzmaterial_Setze(e_mean, z->e_0_mean * 1000);
  Holzmaterial_Setze(g_mean, z->g_mean * 1000);
  Holzmaterial_Setze(e_05, z->e_0_mean * c_e);
  Holzmaterial_Setze(g_05, z->g_mean * c_g);
  return 1;
}

int Get_Holz_Kennwerte(int kind, int grade, int service_class, int direction, double b, double h,
                       double* f_m, double* f_t, double* f_c, double* f_v, double* f_c90,
                       double* k_h) {
  // For the plate kinds b is handed on as the plate thickness, while h and k_h are not passed, so
  // k_h stays unwritten there.
  const Holzkennwerte* z = Zeile_Von(kind, grade);
  if (!z)
    return Holzplatten_Kennwerte(kind, grade, service_class, direction, b, f_m, f_t, f_c, f_v,
                                 f_c90) == 1;
  const bool laengs = direction == 6 || direction == 8;
  const bool quer = direction == 7 || direction == 9;
  const EC5_Params* nad = Aktiver_EC5_Parametersatz();
  if (kind == 17) {
    // Beech LVL: depth factors without caps, higher compression in service class 1.
    if (!(h > 0)) return 0;  // the factors divide by the depth
    // Tension and the factor across the grain go by the larger dimension, bending and shear by h
    // alone. With h = 800 the ratio 600 / h is 0.75, so f_m falls to about 72 870 kN/m²; depths
    // below 600 raise it.
    const double hoehe = std::max(b, h);
    const bool nkl1 = service_class == 1;
    Holzmaterial_Setze(f_m, 75 * std::pow(600 / h, 0.1) * 1000);
    Holzmaterial_Setze(f_v, 4.5 * std::pow(600 / h, 0.13) * 1000);
    Holzmaterial_Setze(k_h, std::pow(600 / h, 0.13));
    Holzmaterial_Setze(f_c90, (nkl1 ? 14.8 : 12.3) * 1000);
    const double f_c0 = nkl1 ? 59.4 : 49.5;
    if (laengs) {
      Holzmaterial_Setze(f_t, 60 * std::pow(600 / hoehe, 0.1) * 1000);
      Holzmaterial_Setze(f_c, f_c0 * 1000);
    } else if (quer) {
      // The two branches meet at 320 mm, where 0.0009 * 320 = 0.288 and 0.892 + 0.288 = 1.18;
      // beyond that the factor stays constant. At 200 mm it is 1.072.
      const double k = 0.0009 * hoehe < 0.288 ? 0.892 + 0.0009 * hoehe : 1.18;
      Holzmaterial_Setze(f_t, z->f_t_90_k * std::pow(600 / hoehe, 0.1) * 1000);
      Holzmaterial_Setze(f_c, k * f_c0 * 1000);
    }
    return 1;
  }
  double fm = z->f_m_k;
  double fv = z->f_v_k;
  // The index needs no check, since Zeile_Von has already accepted the grade against a table of
  // the same eight rows.
  if (kind == 3 && nad) fv = kBrettschichtEN1194_fv[grade];
  // Must follow the line above, because variant 2 overrides the value just taken for kind 3 as
  // well as the table value of kind 2.
  if ((kind == 2 || kind == 3) && nad && nad->variant == 2) fv = 3.5;
  double ft = laengs ? z->f_t_0_k : z->f_t_90_k;
  const double fc = laengs ? z->f_c_0_k : z->f_c_90_k;
  // Asking for k_h also changes f_m and f_t: without the output both stay unscaled, so a caller
  // that applies the factor itself must pass null here.
  if (k_h) {
    const double hoehe = std::max(b, h);
    double kh = 0;
    // The limit is inclusive for solid timber, so 150 mm writes a factor of exactly 1, while
    // glulam of 600 mm writes nothing. The cap 1.3 takes effect below about 40 mm.
    if ((kind == 0 || kind == 1 || kind == 13) && nad && hoehe <= 150) {
      kh = std::min(std::pow(150 / hoehe, 0.2), 1.3);
    } else if ((kind == 2 || kind == 3) && hoehe < 600) {
      // The cap 1.1 is reached at about 231 mm with exponent 0.1 and already at about 304 mm with
      // 0.14. At 300 mm this gives 1.072 with a parameter set and 1.1 without.
      kh = std::min(std::pow(600 / hoehe, nad ? 0.1 : 0.14), 1.1);
    }
    // A kh still at 0 means that no size rule applied; *k_h then keeps the caller's value instead
    // of being set to 1.
    if (kh > 0) {
      *k_h = kh;
      fm *= kh;
      ft *= kh;
    }
  }
  Holzmaterial_Setze(f_m, fm * 1000);
  Holzmaterial_Setze(f_v, fv * 1000);
  Holzmaterial_Setze(f_c90, z->f_c_90_k * 1000);
  // For other directions ft and fc hold the values across the grain by default, so this test is
  // what keeps them from being written as if they had been asked for.
  if (laengs || quer) {
    Holzmaterial_Setze(f_t, ft * 1000);
    Holzmaterial_Setze(f_c, fc * 1000);
  }
  return 1;
}

double Get_Holz_fc90(int kind, int grade, int service_class, int selector) {
  const Holzkennwerte* z = Zeile_Von(kind, grade);
  if (!z) {
    const double platte = Holzplatten_fc90(kind, grade, service_class, selector);
    // The plate branch marks a foreign kind with -1, which must not reach callers as a negative
    // strength.
    return platte < 0 ? 0 : platte;
  }
  if (kind == 17) return service_class == 1 ? 14800 : 12300;
  return z->f_c_90_k * 1000;
}

int Get_Holz_E90(int kind, int grade, double* e_90) {
  // A null output succeeds before kind and grade are looked at, so a return of 1 proves nothing
  // about them in that case.
  if (!e_90) return 1;
  if (kind != 0 && kind != 1 && kind != 2 && kind != 3 && kind != 13 && kind != 17) return 0;
  const Holzkennwerte* z = Zeile_Von(kind, grade);
  if (!z) return 0;
  *e_90 = z->e_90_mean * 1000;
  return 1;
}

// Works from the kind alone, so no grade can make it fail, and returns the N/mm² value without the
// factor 1000 that the other strength lookups apply.
double Get_Holz_ft90(int kind, int hochkant) {
  switch (kind) {
    case 0: return 0.4;
    case 1: return Holz_EC5_Modus() ? 0.6 : 0.5;
    case 2: case 3: return 0.5;
    case 17: return hochkant ? 1.5 : 0.6;
    case 19: case -11: return hochkant ? 4.0 : 3.6;
    default: return 0;
  }
}

double Get_Baubuche_Druckfaktor(int service_class, double x) {
  // The cap is applied before the rise of service class 1, so that class can reach 1.2. The sum
  // reaches 1.0 at x = 120; x = 100 gives 0.982, or 1.1784 in class 1.
  const double k = std::min(0.892 + 0.0009 * x, 1.0);
  return service_class == 1 ? k * 1.2 : k;
}

namespace {

// k_mod rows for the load-duration classes 0 to 7.
enum Kmod_Zeile { kS12, kS3, kA1, kA2, kB1, kB2, kC1, kC2, kW2, kKeine };
// The rows must stand in the order of Kmod_Zeile. Its last name, kKeine, serves both as the number
// of rows and as the answer for no row, so it must stay last and must never be used as an index.
// Column 5 is the mean of columns 3 and 4 in each row, as in S12 with (0.9 + 1.1) / 2 = 1.0.
constexpr double kKmod[kKeine][8] = {
    {0.6, 0.7, 0.8, 0.9, 1.1, 1.0, 1.1, 1.1},       // S12 solid timber classes 1, 2
    {0.5, 0.55, 0.65, 0.7, 0.9, 0.8, 0.9, 0.9},     // S3 class 3
    {0.3, 0.45, 0.65, 0.85, 1.1, 0.975, 1.1, 1.1},  // A1
    {0.2, 0.3, 0.45, 0.6, 0.8, 0.7, 0.8, 0.8},      // A2
    {0.4, 0.5, 0.7, 0.9, 1.1, 1.0, 1.1, 1.1},       // B1
    {0.3, 0.4, 0.55, 0.7, 0.9, 0.8, 0.9, 0.9},      // B2
    {0.2, 0.4, 0.6, 0.8, 1.1, 0.95, 1.1, 1.1},      // C1
    {0.15, 0.3, 0.45, 0.6, 0.8, 0.7, 0.8, 0.8},     // C2
    {0.2, 0.3, 0.45, 0.6, 0.9, 0.75, 1.1, 1.1},     // W2 webs of the series, class 2
};

// The row of a kind in service class 1 to 3; kKeine where it has none.
Kmod_Zeile Kmod_Zeile_Von(int kind, int grade, int nkl, int kled) {
  const bool ec5 = Holz_EC5_Modus();
  switch (kind) {
    case -10:
    case 0:
    case 1:
    case 2:
    case 3:
    case 6:
    case 10:
    case 11:
    case 17:
      return nkl == 3 ? kS3 : kS12;
    case -11:
    case 18:
    case 19:
      return nkl == 3 ? kKeine : kS12;
    case 4:
      if (nkl == 3 || grade < 0 || grade > 2) return kKeine;
      // Grade 0 has values only in service class 1; grades 1 and 2 are also covered in class 2.
      if (grade == 0) return nkl == 1 ? kA1 : kKeine;
      return nkl == 1 ? kB1 : kB2;
    case 5:
    case 9:
      return nkl == 3 ? kKeine : nkl == 1 ? kC1 : kC2;
    case 7:
      if (nkl == 3) return kKeine;
      // Without EC5 mode the grade is ignored, and in class 2 the load-duration classes 6 and 7
      // have no value although row A2 holds numbers there.
      if (!ec5) return nkl == 1 ? kA1 : kled >= 6 ? kKeine : kA2;
      // With EC5 mode the grades split into two pairs: grade 2 in class 2 with load-duration class
      // 2 reads row B2 and gives 0.55, where grade 0 reads A2 and gives 0.45.
      if (grade == 0 || grade == 1) return nkl == 1 ? kA1 : kA2;
      if (grade == 2 || grade == 3) return nkl == 1 ? kB1 : kB2;
      return kKeine;
    case 8:
      if (nkl == 3) return kKeine;
      if (grade == 0) return nkl == 1 ? kA1 : !ec5 && kled >= 6 ? kKeine : kA2;
      if (grade == 1) return nkl == 1 ? kC1 : kC2;
      return kKeine;
    default:
      return kKeine;
  }
}

}  // namespace

int Get_Holz_kmod(int kind, int grade, int service_class, int kled, double* kmod,
                  const Holz_Benutzermaterial* benutzer) {
  // Guards the column index of kKmod and of the user record for every path below.
  if (kled < 0 || kled > 7) return 0;
  if (kind == 14 || kind == kHolzBenutzerKlasse || grade == kHolzBenutzerKlasse) {
    // The record has a row of its own for service class 0, so user materials are read from it and
    // do not take the fixed 1.0 used further down.
    if (service_class < 0 || service_class > 3) return 0;
    if (!benutzer) {
      Holzmaterial_Setze(kmod, 0.2);
      return 1;
    }
    // With 0.4 in class 3 and 0.5 in class 4 of the record, class 5 yields 0.45 and class 7 yields
    // 0.5.
    const double* werte = benutzer->kmod[service_class];
    // The record holds the classes 0 to 4; 6 and 7 take the very-short value.
    Holzmaterial_Setze(kmod, kled == 5 ? (werte[3] + werte[4]) / 2 : werte[std::min(kled, 4)]);
    return 1;
  }
  if (kind == -13 || kind == -12) {
    // The webs of the series govern.
    Holzmaterial_Setze(kmod, Get_Serie_kmod_Steg(service_class, kled));
    return 1;
  }
  // Kind and grade are not checked here, so 1.0 is returned even for a grade that has no row.
  if (service_class == 0) {
    Holzmaterial_Setze(kmod, 1.0);
    return 1;
  }
  if (service_class < 0 || service_class > 3) return 0;
  const Kmod_Zeile zeile = Kmod_Zeile_Von(kind, grade, service_class, kled);
  if (zeile == kKeine) return 0;
  Holzmaterial_Setze(kmod, kKmod[zeile][kled]);
  return 1;
}

// A result of 0.0 means that there is no value, so it must be checked before it is used as a
// divisor.
double Get_Serie_kmod_Gurt(int service_class, int kled) {
  if ((service_class != 1 && service_class != 2) || kled < 0 || kled > 7) return 0.0;
  return kKmod[kS12][kled];
}

double Get_Serie_kmod_Gurt_2(int service_class, int kled) {
  return Get_Serie_kmod_Gurt(service_class, kled);
}

double Get_Serie_kmod_Steg(int service_class, int kled) {
  if (kled < 0 || kled > 7) return 0.0;
  if (service_class == 1) return kKmod[kA1][kled];
  if (service_class == 2) return kKmod[kW2][kled];
  return 0.0;
}

int Get_Holz_kdef(int kind, int grade, int service_class, double* kdef) {
  if (!kdef) return 1;
  *kdef = 0;
  if (service_class < 1 || service_class > 3) return 1;
  const int i = service_class - 1;
  static constexpr double kVollholz[3] = {0.6, 0.8, 2.0};
  // A 0 in the third place means that the material has no value in service class 3.
  static constexpr double kOsb[3] = {1.5, 2.25, 0};
  static constexpr double kGips[3] = {3.0, 4.0, 0};
  static constexpr double kSperrholz[3] = {0.8, 1.0, 2.5};
  static constexpr double kSpanA[3] = {2.25, 3.0, 0};
  const double* zeile = nullptr;
  switch (kind) {
    case -13: case -12: case -11: case 0: case 1: case 2: case 3: case 10: case 11: case 17:
    case 18: case 19:
      zeile = kVollholz;
      break;
    case 4: zeile = kOsb; break;
    case 5: zeile = kGips; break;
    case 6: zeile = kSperrholz; break;
    // Particleboard uses the OSB row only for grades above 1 in EC5 mode, and fibreboard of a
    // grade above 0 shares the gypsum row.
    case 7: zeile = !Holz_EC5_Modus() || grade <= 1 ? kSpanA : kOsb; break;
    case 8: zeile = grade <= 0 ? kSpanA : kGips; break;
    default: return 1;
  }
  *kdef = zeile[i];
  return 1;
}

double Get_LVL_kl(double l) {
  // A length that is zero, negative or not a number takes the cap and avoids the division.
  // Otherwise 3000 mm gives 1.0, 6000 mm about 0.959, and lengths below about 613 mm reach the
  // cap.
  if (!(l > 0)) return 1.1;
  return std::min(std::pow(3000 / l, 0.06), 1.1);
}

double Get_kcr_Holzart(int kind, int grade, double /*t*/, double h) {
  const EC5_Params* nad = Aktiver_EC5_Parametersatz();
  if (!nad) return 1.0;
  // These bounds repeat the row counts of the EC5 tables, which are indexed directly here; a table
  // that loses a row would be read past its end unless its number is changed too.
  auto in = [grade](int n) { return grade >= 0 && grade < n; };
  double f_v = 0;
  switch (kind) {
    case 0: case 13:
      if (in(12)) f_v = kNadelholzEC[grade].f_v_k;
      break;
    case 1:
      if (in(8)) f_v = kLaubholzEC[grade].f_v_k;
      break;
    case 2:
      if (in(14)) f_v = nad->variant == 2 ? 3.5 : kBrettschichtEN14080[grade].f_v_k;
      break;
    case 3:
      if (in(8)) f_v = nad->variant == 2 ? 3.5 : kBrettschichtEN1194_fv[grade];
      break;
    case 17:
      if (in(2) && h > 0) f_v = 4.5 * std::pow(600 / h, 0.13);
      break;
    case 19: case -11:
      if (in(3)) f_v = 4.6;
      break;
    default:
      break;
  }
  // Variant 2 without a shear strength (grade out of bounds, kind -10):
  // the set's solid-timber factor instead of infinity.
  if (nad->variant == 2) {
    // With f_v = 4 for C24 the softwood factor is 2.0 / 4 = 0.5; glulam with 3.5 gives 2.5 / 3.5,
    // about 0.714.
    switch (kind) {
      case 1: return nad->kcr_solid;
      case 0: case -10: return f_v > 0 ? 2.0 / f_v : nad->kcr_solid;
      case 2: case 3: case 17: return f_v > 0 ? 2.5 / f_v : nad->kcr_solid;
      default: return nad->kcr_other;
    }
  }
  switch (kind) {
    case 0: case 1: case -10: case 2: case 3: case 17: return nad->kcr_solid;
    default: return nad->kcr_other;
  }
}
