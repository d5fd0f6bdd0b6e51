/*
 * Holds two series of I-shaped beams as constant rows and turns each into a header plus profile
 * array in static storage. Serie_Wall and Serie_Joist build their series on first use with a =
 * 1000, unless an Init or Ensure call came earlier with another factor. Later queries take the
 * header and a row index, and hand out pointers into that storage, which a new Init overwrites in
 * place. Nothing here locks, so the first use and any Init must not run concurrently with other
 * access.
 */
#include "Wendrat/holzserie.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// b, h, p1 .. p4, h_f, h_w, p5, p6, p7 / a, p8, p9
struct Profilzeile {
  // Rows are filled by position, so the order of these fields must match the columns. p7 is kept
  // without the factor a, which is applied when the series is built.
  double b, h, p1, p2, p3, p4, h_f, h_w, p5, p6, p7, p8, p9;
};

// The row position is the public profile index, so inserting or sorting rows changes what a stored
// index means. Each row here and below satisfies h = 2 * h_f + h_w, for example 160 = 2 * 39 + 82.
constexpr Profilzeile kWallZeilen[] = {
    {45, 160, 3.37, 8.5, 148, 1.41, 39, 82, 61, 1357, 10884, 58, 2.6},
    {45, 200, 4.46, 10.4, 260, 1.92, 39, 122, 81, 2410, 10785, 75, 2.9},
    {45, 240, 5.58, 12.21, 406, 2.42, 39, 162, 101, 3802, 10681, 92, 3.2},
    {45, 300, 7.32, 14.03, 691, 3.18, 39, 222, 131, 6569, 10525, 116, 3.6},
    {60, 160, 4.49, 8.99, 196, 1.41, 39, 82, 61, 1800, 10913, 59, 3.3},
    {60, 200, 5.92, 10.97, 345, 1.92, 39, 122, 81, 3183, 10837, 77, 3.6},
    {60, 240, 7.39, 12.85, 538, 2.42, 39, 162, 101, 4999, 10758, 94, 3.9},
    {60, 300, 9.66, 14.76, 912, 3.18, 39, 222, 131, 8577, 10636, 119, 4.3},
};

// Rows run by width, then height. Find_Serie_Profil relies on this when it falls back to height
// alone: the first hit is the narrowest beam.
constexpr Profilzeile kJoistZeilen[] = {
    {45, 200, 7.81, 13, 343, 2.55, 39, 122, 81, 2440, 14044, 74, 3.2},
    {45, 220, 8.79, 14.14, 433, 2.89, 39, 142, 91, 3110, 13935, 82, 3.4},
    {45, 240, 9.78, 15.26, 536, 3.23, 39, 162, 101, 3873, 13827, 90, 3.5},
    {45, 300, 12.82, 17.6, 912, 4.23, 39, 222, 131, 6752, 13506, 113, 4.1},
    {45, 360, 15.96, 18.6, 1397, 5.24, 39, 282, 161, 10581, 13200, 135, 4.6},
    {45, 400, 17.75, 19.2, 1783, 5.91, 39, 322, 181, 13706, 13006, 150, 4.9},
    {60, 200, 10.36, 13.71, 455, 2.55, 39, 122, 81, 3213, 14153, 75, 3.9},
    {60, 220, 11.65, 14.9, 575, 2.89, 39, 142, 91, 4083, 14070, 84, 4.1},
    {60, 240, 12.94, 16.07, 709, 3.23, 39, 162, 101, 5070, 13986, 92, 4.2},
    {60, 280, 15.58, 18.09, 1023, 3.9, 39, 202, 121, 7404, 13817, 108, 4.6},
    {60, 300, 16.91, 18.46, 1203, 4.23, 39, 222, 131, 8759, 13734, 116, 4.8},
    {60, 360, 20.98, 19.44, 1836, 5.24, 39, 282, 161, 13610, 13489, 140, 5.3},
    {60, 400, 23.61, 20.01, 2337, 5.91, 39, 322, 181, 17533, 13332, 155, 5.6},
    {90, 220, 17.37, 16.08, 857, 2.89, 39, 142, 91, 6029, 14209, 86, 5.5},
    {90, 240, 19.28, 17.31, 1056, 3.23, 39, 162, 101, 7463, 14151, 95, 5.6},
    {90, 300, 25.09, 19.81, 1785, 4.23, 39, 222, 131, 12774, 13975, 121, 6.2},
    {90, 360, 31.02, 20.78, 2714, 5.24, 39, 282, 161, 19668, 13801, 146, 6.7},
    {90, 400, 35.04, 21.35, 3447, 5.91, 39, 322, 181, 25186, 13687, 162, 7},
};

constexpr int kWallAnzahl = sizeof(kWallZeilen) / sizeof(kWallZeilen[0]);
constexpr int kJoistAnzahl = sizeof(kJoistZeilen) / sizeof(kJoistZeilen[0]);

// Both series use this type, with arrays sized for the joist table. The wall table's 8 rows fit
// into the 18; a wall table longer than the joist table would overrun them. kopf.profile points
// into the same object, so a copy would still refer to the original's profiles.
struct Serienzustand {
  Traegerserie kopf{};
  Traegerprofil profile[kJoistAnzahl]{};
  bool gebaut = false;
  Holz_Listenzeile liste[kJoistAnzahl]{};
  bool liste_gebaut = false;
};

Serienzustand g_holzserie_wall;
Serienzustand g_holzserie_joist;

// Fills header and profiles from scratch on every call. Moduli are multiplied by a, while the
// strength-like values such as gurt_1 and the densities are stored as given.
void Holzserie_Baue(Serienzustand* s, const char* name, const char* praefix,
                    const Profilzeile* zeilen, int anzahl, int a, double g1, double e1,
                    double e2) {
  Traegerserie& k = s->kopf;
  k = Traegerserie{};
  k.name = name;
  k.anzahl = anzahl;
  k.a = a;
  k.gurt_1 = g1;
  // g1 also selects the series: exactly 26 gives 16 and 22, any other value gives 36 for both. The
  // exact comparison works because the callers pass whole-number literals.
  k.gurt_2 = g1 == 26 ? 16 : 36;
  k.gurt_3 = g1 == 26 ? 22 : 36;
  k.gurt_e_1 = e1 * a;
  k.gurt_e_2 = e2 * a;
  k.rho_gurt = 480;
  k.t_w = 6;
  k.steg_1 = 31;
  k.steg_2 = 20;
  k.steg_3 = 21;
  k.steg_4 = 14;
  k.steg_e_1 = 5300.0 * a;
  k.steg_e_2 = 2100.0 * a;
  k.rho_steg = 900;
  k.letzter_wert = 2.4;
  k.profile = s->profile;
  for (int i = 0; i < anzahl; ++i) {
    const Profilzeile& z = zeilen[i];
    Traegerprofil& p = s->profile[i];
    p = Traegerprofil{};
    // Produces names such as "SW LVL,HB 45/160". They do not depend on a, so a rebuild with
    // another factor writes the same text again.
    std::snprintf(p.name, sizeof(p.name), "%s%.0f/%.0f", praefix, z.b, z.h);
    p.index = i;
    p.b = z.b;
    p.h = z.h;
    p.p1 = z.p1;
    p.p2 = z.p2;
    p.p3 = z.p3;
    p.p4 = z.p4;
    p.h_f = z.h_f;
    p.h_w = z.h_w;
    p.p5 = z.p5;
    p.p6 = z.p6;
    // For the first wall row and a = 1000 this gives 10884 * 1000 = 10884000.
    p.p7 = z.p7 * a;
    p.p8 = z.p8;
    p.p9 = z.p9;
  }
  s->gebaut = true;
}

const Holz_Listenzeile* Holzserie_Liste(Serienzustand* s, const Traegerserie* serie, int* width,
                                       int* count, int display) {
  // The texts are set once and survive a rebuild of the series, since names and row count stay the
  // same.
  if (!s->liste_gebaut) {
    for (int i = 0; i < serie->anzahl; ++i) s->liste[i].text = serie->profile[i].name;
    s->liste_gebaut = true;
  }
  // The colour is rewritten on every call. The list is shared per series, so the latest display
  // value applies to earlier callers' pointers too.
  for (int i = 0; i < serie->anzahl; ++i) s->liste[i].colour = display;
  if (width) *width = 13;
  if (count) *count = serie->anzahl;
  return s->liste;
}

const Traegerprofil* Holzserie_Profil(const Traegerserie* serie, int profil) {
  // Central check for the query functions: a null series, missing profiles or an index outside 0
  // to anzahl - 1 gives null, which each caller turns into its own empty result.
  if (!serie || !serie->profile || profil < 0 || profil >= serie->anzahl) return nullptr;
  return &serie->profile[profil];
}

}  // namespace

// Rebuilds even if the series exists, and is the way to change a later on.
void Init_Serie_Wall(int a) {
  Holzserie_Baue(&g_holzserie_wall, "Steico Wall", "SW LVL,HB ", kWallZeilen, kWallAnzahl, a, 26,
                 11000, 10000);
}

void Init_Serie_Joist(int a) {
  Holzserie_Baue(&g_holzserie_joist, "Steico Joist", "SJ LVL,HB ", kJoistZeilen, kJoistAnzahl, a,
                 48, 13800, 11600);
}

// The argument counts only for the first build; afterwards a different a is silently ignored.
void Ensure_Serie_Wall(int a) {
  if (!g_holzserie_wall.gebaut) Init_Serie_Wall(a);
}

void Ensure_Serie_Joist(int a) {
  if (!g_holzserie_joist.gebaut) Init_Serie_Joist(a);
}

const Traegerserie* Serie_Wall() {
  Ensure_Serie_Wall(1000);
  return &g_holzserie_wall.kopf;
}

const Traegerserie* Serie_Joist() {
  Ensure_Serie_Joist(1000);
  return &g_holzserie_joist.kopf;
}

const Holz_Listenzeile* Get_Serie_Wall_Liste(int* width, int* count, int display) {
  // Serie_Wall() is evaluated before the list function runs, so the profile names exist when the
  // texts are taken.
  return Holzserie_Liste(&g_holzserie_wall, Serie_Wall(), width, count, display);
}

const Holz_Listenzeile* Get_Serie_Joist_Liste(int* width, int* count, int display) {
  return Holzserie_Liste(&g_holzserie_joist, Serie_Joist(), width, count, display);
}

// An invalid profile leaves all outputs unchanged, and each output may be null. Example for wall
// row 0: steg = 3 * 6 * 82 = 1476 and gurte = 78, so l1 = 50 gives (50 + 30 + 45) * 78 + 1476 =
// 11226.
void Get_Serie_Auflagerwerte(const Traegerserie* serie, int profil, double l1, double l2,
                             double* a1, double* a2, double* a3) {
  const Traegerprofil* p = Holzserie_Profil(serie, profil);
  if (!p) return;
  const double steg = 3 * serie->t_w * p->h_w;
  const double gurte = 2 * p->h_f;
  if (a1) *a1 = (std::fmax(l1, 30) + 30 + p->b) * gurte + steg;
  if (a2) *a2 = (std::fmax(l2, 30) + 30 + p->b) * gurte + steg;
  // Equals the lower bound of the other two, where a length under 30 counts as 30: (60 + 45) * 78
  // + 1476 = 9666 for wall row 0.
  if (a3) *a3 = (60 + p->b) * gurte + steg;
}

double Get_Serie_Gurtflaeche(const Traegerserie* serie, int profil) {
  const Traegerprofil* p = Holzserie_Profil(serie, profil);
  return p ? 2 * p->b * p->h_f : 0;
}

double Get_Serie_Eigengewicht(const Traegerserie* serie, int profil) {
  const Traegerprofil* p = Holzserie_Profil(serie, profil);
  if (!p) return 0;
  // Density times area, without unit conversion: wall row 0 gives 1684800 for both flanges plus
  // 442800 for the web, 2127600 in total.
  return 2 * serie->rho_gurt * p->b * p->h_f + serie->t_w * serie->rho_steg * p->h_w;
}

// Looks for height and width first, then for height alone, so the returned beam can have another
// width. In the joist series 280 by 45 yields index 9, the 60/280 beam. Differences must be below
// 1: 240.9 matches 240, 241 does not.
int Find_Serie_Profil(const Traegerserie* serie, double hoehe, double breite) {
  if (!serie || !serie->profile) return -1;
  for (int i = 0; i < serie->anzahl; ++i) {
    const Traegerprofil& p = serie->profile[i];
    if (std::fabs(p.h - hoehe) < 1 && std::fabs(p.b - breite) < 1) return i;
  }
  for (int i = 0; i < serie->anzahl; ++i)
    if (std::fabs(serie->profile[i].h - hoehe) < 1) return i;
  return -1;
}

// Kind picks the series and grade is the row index. The call may build the series, and an index
// out of range gives null just like an unknown kind.
const Traegerprofil* Get_Serie_Profil(int kind, int grade) {
  if (kind == -12) return Holzserie_Profil(Serie_Wall(), grade);
  if (kind == -13) return Holzserie_Profil(Serie_Joist(), grade);
  return nullptr;
}

double Get_Serie_Stegdicke(int kind) {
  if (kind == -12) return Serie_Wall()->t_w;
  if (kind == -13) return Serie_Joist()->t_w;
  return 0;
}
