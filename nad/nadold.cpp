/*
 * Keeps the annex definitions and a pointer to the current one in g_old. Build_NadDefinition_List
 * fills the list from the definition file; Read_Local_NadDefinition appends a document's block and
 * drops it again when an earlier entry matches. Each entry starts from the defaults, so one
 * without a "Lastfaktoren" block keeps the default load factors. New_NadDefinition makes its entry
 * current, so code that appends has to set the pointer again when another entry is meant.
 */
#include "nad/nadold.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "itools/textfile.h"
#include "nad/nadec0.h"
#include "nad/nadscan.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

using nad_internal::Nad_Scan;

namespace {

constexpr int kFileNameMax = 25;

struct Nad_Old_State {
  std::vector<std::unique_ptr<NadDefinition>> list;
  NadDefinition* current = nullptr;
  bool built = false;
  void Reset() { *this = Nad_Old_State{}; }
} g_old;

const int kNadoldRegistered = Register_State_Reset([] { g_old.Reset(); });

void Default_Load_Factors(double* factors) {
  EC0_Params defaults;
  Init_EC0_Params(&defaults);
  // Copies building_gamma as one run of 4 situations x 7 kinds x 2 values, so [s][k][j] lands at
  // 14 * s + 2 * k + j.
  std::memcpy(factors, &defaults.building_gamma[0][0][0], 56 * sizeof(double));
  // The last triple value, c = 11 and j = 2, lands at 56 + 33 + 2 = 91, the end of the array. The
  // fourth ψ of a category is not stored.
  for (int c = 0; c < kEc0Categories; ++c)
    for (int j = 0; j < 3; ++j) factors[56 + 3 * c + j] = defaults.building_psi[c][j];
}

void Default_Sets(NadDefinition* d) {
  Init_EC2_Params(&d->ec2);
  Init_EC3_Params(&d->ec3);
  Init_EC5_Params(&d->ec5);
}

// The EN 1992, 1993 and 1995 bodies of a record, then its load factors when
// the next word is "Lastfaktoren" (any other word stays unread).
void Read_Bodies(FILE* f, NadDefinition* d) {
  Default_Sets(d);
  Read_EC2_Params(f, &d->ec2);
  Read_EC3_Params(f, &d->ec3, 0);
  Read_EC5_Params(f, &d->ec5, 0);
  // The word behind the sets may be the next record's "#NAD", which Build_NadDefinition_List must
  // still find, so the position is kept for going back.
  const long at = std::ftell(f);
  char word[64] = {};
  if (std::fscanf(f, "%63s", word) == 1 && std::strcmp(word, "Lastfaktoren") == 0) {
    Read_Lastfaktoren_Block(f, d->load_factors);
    return;
  }
  std::clearerr(f);
  std::fseek(f, at, SEEK_SET);
}

bool Same_Load_Factors(const NadDefinition& a, const NadDefinition& b) {
  for (int i = 0; i < kOldLoadFactors; ++i)
    if (std::fabs(a.load_factors[i] - b.load_factors[i]) > 0.0001) return false;
  return true;
}

// Whether the local definitions d stand for the entry e.
bool Matches(const NadDefinition& e, const NadDefinition& d) {
  if (Compare_EC2_Params(&e.ec2, &d.ec2) == 0 && Compare_EC3_Params(&e.ec3, &d.ec3) == 0 &&
      Compare_EC5_Params(&e.ec5, &d.ec5) == 0 && Same_Load_Factors(e, d))
    return true;
  // Two sets under the German annex's rules count as the same annex.
  return (e.ec2.variant != 0 && d.ec2.variant != 0) || (e.ec3.variant != 0 && d.ec3.variant != 0) ||
         (e.ec5.variant != 0 && d.ec5.variant != 0);
}

}  // namespace

NadDefinition* New_NadDefinition() {
  (void)kNadoldRegistered;
  auto d = std::make_unique<NadDefinition>();
  std::snprintf(d->name, sizeof d->name, "EC-Standardparameter");
  Default_Sets(d.get());
  Default_Load_Factors(d->load_factors);
  // The list owns entries through pointers, so an entry keeps its address while the list grows.
  g_old.list.push_back(std::move(d));
  g_old.current = g_old.list.back().get();
  return g_old.current;
}

NadDefinition* Build_NadDefinition_List() {
  New_NadDefinition()->origin = 0;
  const char* zavi = VUKGetEnv("ZAVI");
  FILE* f = zavi ? Vuk_Fopen(Vuk_Format("%s\\NADs-EC2.DEF", zavi).c_str(), "r") : nullptr;
  if (f) {
    char line[200];
    while (Read_Text_Line(line, sizeof line, f)) {
      if (std::strncmp(line, "#NAD", 4) != 0) continue;
      NadDefinition* d = New_NadDefinition();
      if (std::fscanf(f, " %d", &d->flag) != 1) d->flag = 0;
      char name[kQuotedNameSize] = {};
      Read_Quoted_Name(f, name);
      std::snprintf(d->name, sizeof d->name, "%.*s", kFileNameMax, name);
      Read_Bodies(f, d);
    }
    std::fclose(f);
  }
  NadDefinition* germany = nullptr;
  for (const auto& d : g_old.list)
    if (d->flag == 18) {
      germany = d.get();
      break;
    }
  // Each New_NadDefinition call has moved the current pointer to the newest record, so it is set
  // anew here.
  g_old.current = germany ? germany : g_old.list.front().get();
  g_old.built = true;
  return germany;
}

bool NadDefinition_List_Built() { return g_old.built; }

const NadDefinition* Current_NadDefinition() { return g_old.current; }

int NadDefinition_Count() { return static_cast<int>(g_old.list.size()); }

const NadDefinition* NadDefinition_At(int i) {
  return i >= 0 && i < NadDefinition_Count() ? g_old.list[static_cast<size_t>(i)].get() : nullptr;
}

void Read_Lastfaktoren_Block(FILE* f, double* load_factors) {
  if (!f || !load_factors) return;
  Nad_Scan in(f);
  int version = 0;
  if (!in.I(&version)) return;
  // Version 0 holds 7 persistent pairs only; indices 14 to 55 keep what the caller put there.
  in.D(load_factors, version > 0 ? 56 : 14);
  in.D(load_factors + 56, 36);
}

int Read_Local_NadDefinition(FILE* f) {
  NadDefinition* local = New_NadDefinition();
  local->flag = 17;
  local->origin = 2;
  std::snprintf(local->name, sizeof local->name, "lokale Definitionen");
  if (f) Read_Bodies(f, local);
  if (g_old.list.size() == 1) return 1;
  // Stops before the last entry, which is the local one and would match itself.
  for (size_t i = 0; i + 1 < g_old.list.size(); ++i) {
    if (!Matches(*g_old.list[i], *local)) continue;
    g_old.current = g_old.list[i].get();
    // This destroys the local entry, so current had to leave it first.
    g_old.list.pop_back();
    return 1;
  }
  return 1;
}
