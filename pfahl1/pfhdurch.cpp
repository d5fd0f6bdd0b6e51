/*
 * Works out the diameters, base area and perimeter of a pile and writes their formula and notation
 * lines. Base_Diameter builds on Shaft_Diameter and the base area on Base_Diameter, so a choice
 * made for the shaft carries through to the base. On the way the helpers store the chosen symbols
 * in g_pfhdurch_state, which callers read after the call. The perimeter has its own order of cases
 * and leaves the symbols alone. The rest finds the layer of the pile foot, thins the labelled
 * points of a curve and inverts a safety ratio.
 */
#include "pfahl1/pfhdurch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "itools/ioliwrt.h"
#include "itools/olinotat.h"
#include "itools/ombu.h"
#include "itools/rounding.h"
#include "material/polysect.h"
#include "pfahl1/pfhquer.h"
#include "platform/vukstate.h"

namespace {

constexpr double kPfhdurchQuarterPi = 0.7853981633974483;
constexpr double kPfhdurchPi = 3.141592653589793;
constexpr double kSquareToCircle = 1.13;  // equivalent diameter of a square shaft
constexpr const char* kSymbolEq = "D╬\\eq╬r";
constexpr int kMaxLabelledPoints = 5;
// Finite, so that two vertical slopes can be subtracted: 1e100 - 1e100 is 0, where two infinities
// would give NaN.
constexpr double kSlopeInfinite = 1e100;

struct DurchState {
  char shaft[8] = "D";
  char base[8] = "D";
  void Reset() { *this = DurchState{}; }
};
DurchState g_pfhdurch_state;
const int kPfhdurchRegistered = Register_State_Reset([] { g_pfhdurch_state.Reset(); });

void Set_Symbol(char* target, const char* symbol) {
  // strncpy writes no terminator when the symbol fills all 7 bytes, so the eighth is set by hand.
  std::strncpy(target, symbol, 7);
  target[7] = '\0';
}

void Notation(FILE* file, const char* symbol, const char* meaning) {
  if (file) Oli_Add_Notation(symbol, meaning);
}

// Shaft diameter with its output; the base symbol is not touched.
double Shaft_Diameter(FILE* file, int flag, const PfahlDaten* p, bool write) {
  FILE* out = write ? file : nullptr;
  Set_Symbol(g_pfhdurch_state.shaft, flag ? "D╬\\s╬r" : "D");
  // A steel profile takes precedence over the pile kind; shaft_diameter is not read for it.
  if (p->steel_profile) {
    Set_Symbol(g_pfhdurch_state.shaft, kSymbolEq);
    const double d = Get_Pfahl_Deq(out, &p->steel_section);
    Notation(out, kSymbolEq, "äquivalenter Pfahldurchmesser");
    return d;
  }
  switch (p->pile_kind) {
    case kBohrpfahl:
    case kMikropfahl:
      Notation(out, g_pfhdurch_state.shaft, "Pfahlschaftdurchmesser");
      return p->shaft_diameter;
    case kRammpfahl: {
      if (p->section_shape == 0) {
        Notation(out, g_pfhdurch_state.shaft, "Pfahlschaftdurchmesser");
        return p->shaft_diameter;
      }
      const double a = p->shaft_diameter;
      // Here shaft_diameter is the side of the square. The factor nearly keeps the area: 0.35 m
      // gives 0.3955 m, and π/4 · 0.3955² = 0.1229 m² against 0.35² = 0.1225 m².
      const double deq = kSquareToCircle * a;
      Oli_Print_Text(out, "D╬\\eq╬r = 1.13╬/.╬r%.3f = %.3f m", a, deq);
      Notation(out, kSymbolEq, "äquivalenter Pfahldurchmesser");
      if (p->section_shape == 1) Set_Symbol(g_pfhdurch_state.shaft, kSymbolEq);
      return deq;
    }
    default:
      return 0.0;
  }
}

double Base_Diameter(FILE* file, int flag, const PfahlDaten* p, bool write) {
  // For a bored pile with an enlarged base the shaft is worked out without output, so that the
  // base diameter is the one noted. The call is still needed because it sets the shaft symbol.
  const double shaft = Shaft_Diameter(file, flag, p, write && !(p->pile_kind == kBohrpfahl && !p->steel_profile &&
                                                                  p->enlarged_base));
  Set_Symbol(g_pfhdurch_state.base, g_pfhdurch_state.shaft);
  if (p->steel_profile || p->pile_kind != kBohrpfahl || !p->enlarged_base) return shaft;
  Set_Symbol(g_pfhdurch_state.base, flag ? "D╬\\b╬r" : "D╬\\F╬r");
  Notation(write ? file : nullptr, g_pfhdurch_state.base, "Pfahlfußdurchmesser");
  return p->base_diameter;
}

// Slope of the segment from point i to j; a vertical segment has the
// slope ±1e100 by its direction (0 for two equal points).
double Slope(const double* x, const double* y, int i, int j) {
  const double dx = x[j] - x[i];
  const double dy = y[j] - y[i];
  if (Round_Value(std::fabs(dx), 10) == 0.0) return Round_Value(dy, 10) == 0.0 ? 0.0 : std::copysign(kSlopeInfinite, dy);
  return dy / dx;
}

// Indices by descending score; scores within 1e-5 keep the order of the
// ascending sort.
std::vector<int> Descending(const std::vector<double>& score) {
  const int n = static_cast<int>(score.size());
  std::vector<int> asc(n);
  Sort_Index_By_Value(score.data(), asc.data(), n);
  std::vector<int> out;
  out.reserve(n);
  int end = n;
  // Walks the ascending order from its end in groups. A group holds the scores within 1e-5 of its
  // largest one, so near ties cannot chain further down. Scores 1, 5, 5 sorted as points 0, 2, 3
  // come out as 2, 3, 0.
  while (end > 0) {
    int begin = end - 1;
    while (begin > 0 && std::fabs(score[asc[begin - 1]] - score[asc[end - 1]]) <= 1e-5) --begin;
    for (int i = begin; i < end; ++i) out.push_back(asc[i]);
    end = begin;
  }
  return out;
}

}  // namespace

double Get_Pfahl_Schaftdurchmesser(FILE* file, int flag, const PfahlDaten* pile) {
  (void)kPfhdurchRegistered;
  return pile ? Shaft_Diameter(file, flag, pile, true) : 0.0;
}

double Get_Pfahl_Durchmesser(FILE* file, int flag, const PfahlDaten* pile) {
  return pile ? Base_Diameter(file, flag, pile, true) : 0.0;
}

double Get_Pfahlfussflaeche(FILE* file, int flag, const PfahlDaten* pile) {
  if (!pile) return 0.0;
  double ab = 0.0;
  if (pile->steel_profile) {
    ab = Get_Pfahl_Ab(file, &pile->steel_section);
  } else {
    // Runs without output but still updates both symbols.
    const double d = Base_Diameter(file, flag, pile, false);
    ab = kPfhdurchQuarterPi * d * d;
    Oli_Print_Text(file, "A╬\\b╬r = %.3f m╬/2╬r", ab);
  }
  Notation(file, "A╬\\b╬r", "Pfahlfußfläche");
  return ab;
}

double Get_Schaftumfang(FILE* file, const PfahlDaten* pile) {
  if (!pile) return 0.0;
  double u;
  // The order of the cases matters: a micro pile counts as round even with a steel profile.
  if (pile->pile_kind == kMikropfahl) {
    u = kPfhdurchPi * pile->shaft_diameter;
  } else if (pile->steel_profile) {
    return Get_Pfahl_Umfang(file, &pile->steel_section);
  } else if (pile->pile_kind != kBohrpfahl && pile->section_shape != 0) {
    // Uses the true side, not the equivalent diameter: 4 · 0.35 = 1.40 m, while π · 0.3955 would
    // give 1.24 m.
    u = 4.0 * pile->shaft_diameter;
  } else {
    u = kPfhdurchPi * pile->shaft_diameter;
  }
  Oli_Print_Text(file, "Schaftumfang U╬\\s╬r = %.2f m╬r", u);
  return u;
}

// Points into the shared state, so a later diameter or area call changes the text behind the
// pointer.
const char* Pfahl_Schaft_Symbol() { return g_pfhdurch_state.shaft; }
const char* Pfahl_Fuss_Symbol() { return g_pfhdurch_state.base; }

double Get_Pfahl_Nullwert() { return 0.0; }

bool Use_Axial_Widerstand(const PfhParam* param, const PfahlDaten* pile) {
  return (param && param->external_stability) || (pile && pile->negative_skin_friction);
}

int Get_Fussschicht_Index(const BodenProfil* profile, const PfahlDaten* pile) {
  if (!profile || !pile || profile->Anzahl <= 0 || !profile->Schichten) return -1;
  double above = 0.0;
  for (int i = 0; i < profile->Anzahl; ++i) {
    const double t = profile->Schichten[i].Schichtdicke;
    // With z0 = 1 and a first layer of 3 m, a foot at 3.99 gives -0.01 and stays in layer 0, while
    // 4.0 gives 0 and moves on. Through the rounding 3.999999 counts as 4.0 too.
    if (Round_Value(pile->foot[2] - profile->z0 - above - t, 5) < 0.0) return i;
    above += t;
  }
  return profile->Anzahl - 1;
}

void Mark_Kurvenpunkte(int n, const double* x, const double* y, double d_min, int** marks) {
  if (n <= 0 || !x || !y || !marks) return;
  *marks = static_cast<int*>(Tool_Realloc(*marks, static_cast<long>(sizeof(int)) * n, 1));
  int* m = *marks;
  std::vector<double> score(n, 0.0);
  m[0] = m[n - 1] = 1;
  double largest = 0.0;
  for (int k = 1; k <= n - 2; ++k) {
    const double d = Slope(x, y, k - 1, k);
    const double e = std::fabs(Slope(x, y, k, k + 1) - d);
    score[k] = e;
    m[k] = e > 0.05 * d ? 1 : 0;
    largest = std::max(largest, e);
  }
  // Ranks the ends ahead of the inner points: if the largest change of slope is 10, they score 11.
  const double end_score = n >= 3 ? largest + 1.0 : 0.0;
  score[0] = score[n - 1] = end_score;
  // The order is computed once before the loop, so zeroing scores inside does not disturb it;
  // cleared points are skipped by their mark.
  for (int k : Descending(score)) {
    if (!m[k]) continue;
    // Stops at the first point at least d_min away, which relies on x running in one direction. An
    // end can be cleared as well when the other end is closer than d_min.
    for (int j = k - 1; j >= 0 && std::fabs(x[k] - x[j]) < d_min; --j) m[j] = 0, score[j] = 0.0;
    for (int j = k + 1; j < n && std::fabs(x[j] - x[k]) < d_min; ++j) m[j] = 0, score[j] = 0.0;
  }
  int kept = 0;
  for (int k : Descending(score)) {
    if (!m[k]) continue;
    if (kept < kMaxLabelledPoints)
      ++kept;
    else
      m[k] = 0;
  }
}

double Get_Ausnutzung(double x) {
  // Keeps zero and negative ratios away from the division. The cap below handles small positive
  // ones: 0.005 rounds to 0.01 and passes, and 1/0.005 = 200 is cut to 99.9.
  if (Round_Value(x, 2) <= 0.0) return 99.9;
  return std::min(1.0 / x, 99.9);
}
