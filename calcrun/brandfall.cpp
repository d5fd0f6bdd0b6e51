#include "calcrun/brandfall.h"

#include <cmath>

#include "platform/vukfmt.h"

namespace {
constexpr int kMaxPositions = 26;

bool Clamped(double value) { return std::round(value * 1e4) == -1e4; }
}  // namespace

int Build_Brandfall_Varianten(const std::vector<Brandfall_Lager>& supports, int last_unchanged,
                              Brandfall_Varianten* out) {
  *out = Brandfall_Varianten{};
  out->saved = supports;
  for (int i = 1; i < static_cast<int>(supports.size()) && static_cast<int>(out->positions.size()) < kMaxPositions;
       ++i) {
    const Brandfall_Lager& s = supports[i];
    if (s.has_record && s.values[0] != 0 && s.values[1] != 0) out->positions.push_back(i);
  }
  const int n = static_cast<int>(out->positions.size());
  if (n < 2) return 0;
  for (int j = 0; j < n; ++j) {
    std::vector<Brandfall_Lager> variant = supports;
    if (!(last_unchanged && j == n - 1)) {
      Brandfall_Lager& clamped = variant[out->positions[j]];
      clamped.values[3] = clamped.values[4] = -1;
    }
    out->variants.push_back(std::move(variant));
  }
  return n;
}

int Brandfall_Nummernfaktor(int total_count) {
  if (total_count <= 0) return 0;
  int factor = 1;
  while (factor <= total_count) factor *= 10;
  return factor;
}

int Encode_Brandfall_Number(int index, int old_number, int factor, int variant) {
  return (index + old_number * factor) * 100 + variant;
}

void Decode_Brandfall_Numbers(std::vector<int>& numbers, int factor, int group_index) {
  if (factor <= 0) return;
  int previous = -1;
  for (int& number : numbers) {
    const int q = static_cast<int>(std::floor(number * 0.01));
    const int r = q % factor;
    number = q / factor;
    if (r == group_index)
      number = -2;
    else if (r == previous)
      number = -1;
    previous = r;
  }
}

int Print_Brandfall_System(FILE* file, const Brandfall_Varianten* v, int j) {
  if (!file || !v || j < 0 || j >= static_cast<int>(v->variants.size())) return 0;
  std::fputs("Für die Berechnung im Brandfall wird ein wie folgt verändertes statisches System angenommen:\n", file);
  // The upper support is the clamped one (position j + 1), the lower the one before it.
  const int upper = v->positions[j], lower = j > 0 ? v->positions[j - 1] : -1;
  const struct {
    int index;
    const char* side;
  } ends[] = {{upper, "oben"}, {lower, "unten"}};
  for (const auto& e : ends) {
    if (e.index < 0) continue;
    const Brandfall_Lager& changed = v->variants[j][e.index];
    const Brandfall_Lager& own = v->saved[e.index];
    if (!Clamped(changed.values[3]) || own.values[3] < 0) continue;
    const std::string text = Vuk_Format("╬/o╬r %s eine zusätzliche Momenteneinspannung um die", e.side);
    Vuk_Fprintf(file, "%s %c- und %c-Achse\n", text.c_str(), 'Y', 'Z');
  }
  return 1;
}
