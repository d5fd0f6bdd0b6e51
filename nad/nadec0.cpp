/*
 * Keeps the EN 1990 factors of an annex as one run of doubles behind the block version, so
 * comparing and copying work on a flat array while reading and writing follow the named tables.
 * Init_EC0_Params fills a set with defaults, and Read_EC0_Params then overlays what a block holds,
 * so a set has to be initialised before it is read. Write_EC0_Params fixes the order of the
 * current block: building pairs, building triples, version number, bridge tables, alpha and
 * finally ψ2,E. The reader takes the same order and branches on the version number for older
 * blocks.
 */
#include "nad/nadec0.h"

#include <cmath>
#include <cstddef>

#include "nad/nadfile.h"
#include "nad/nadscan.h"

using nad_internal::Nad_Scan;

// The arrays hold 56 + 48 + 120 + 42 + 21 + 93 + 3 = 383 doubles. Factors() walks them as one
// array, so a field added, resized or moved between building_gamma and alpha must be matched here
// and in kFactors.
static_assert(offsetof(EC0_Params, alpha) + sizeof(EC0_Params::alpha) -
                      offsetof(EC0_Params, building_gamma) ==
                  383 * sizeof(double),
              "the set's factors lie back to back");

namespace {

constexpr int kFactors = 383;
// Written into each block. Read_EC0_Params compares the number it reads with 3 (footbridge kind
// present) and 4 (ψ2,E at the end), so a change of layout needs a higher number and a branch
// there.
constexpr int kBlockVersion = 5;

// Start of the flat view: index 0 is the first building pair, 56 is building_psi[0][0] and 104 is
// the first bridge pair. The version lies before it and is not part of the view.
const double* Factors(const EC0_Params* set) { return &set->building_gamma[0][0][0]; }
double* Factors(EC0_Params* set) { return &set->building_gamma[0][0][0]; }

void Set_Pair(double* pair, double sup, double inf) {
  pair[kSup] = sup;
  pair[kInf] = inf;
}

void Set_Triple(double* t, double psi0, double psi1, double psi2) {
  t[0] = psi0;
  t[1] = psi1;
  t[2] = psi2;
}

void Print_Pairs(FILE* f, const double (*pairs)[2], int n) {
  for (int i = 0; i < n; ++i) std::fprintf(f, " %.2f %.2f\n", pairs[i][kSup], pairs[i][kInf]);
}

// N is 4 for building_psi and 3 for the bridge tables. Three columns are printed in either case;
// Write_EC0_Params puts the fourth one at the end of the block.
template <int N>
void Print_Triples(FILE* f, const double (*rows)[N], int n) {
  for (int i = 0; i < n; ++i) std::fprintf(f, " %.2f %.2f %.2f\n", rows[i][0], rows[i][1], rows[i][2]);
}

void Read_Pairs(Nad_Scan& in, double (*pairs)[2], int n) {
  for (int i = 0; i < n; ++i) in.D(pairs[i], 2);
}

// Reads three values per row even when N is 4, so ψ2,E keeps its previous value until the end of
// the block supplies it.
template <int N>
void Read_Triples(Nad_Scan& in, double (*rows)[N], int n) {
  for (int i = 0; i < n; ++i) in.D(rows[i], 3);
}

}  // namespace

void Init_EC0_Params(EC0_Params* set) {
  if (!set) return;
  *set = EC0_Params{};  // every factor not set below is 0

  // EN 1990 Table A1.2(B): γG 1.35 / 1.0, γQ 1.5 / 0; the other situations 1.0.
  static const double kPersistent[kEc0BuildingKinds][2] = {
      {1.35, 1.0}, {1.5, 0.0}, {1.35, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 0.0}, {0.0, 0.0}};
  // Used for the accidental, seismic and serviceability situations alike. The last two kinds are 0
  // here because each of them counts in one situation only, which is set after the loop.
  static const double kOther[kEc0BuildingKinds][2] = {
      {1.0, 1.0}, {1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 0.0}, {0.0, 0.0}};
  for (int s = 0; s < kEc0Situations; ++s)
    for (int k = 0; k < kEc0BuildingKinds; ++k) {
      const double* p = s == kEc0Persistent ? kPersistent[k] : kOther[k];
      Set_Pair(set->building_gamma[s][k], p[kSup], p[kInf]);
    }
  // These two pairs must follow the loop, which has just written 0 to them. The accidental kind
  // stays 0 in the seismic situation and the earthquake kind in the accidental one.
  Set_Pair(set->building_gamma[kEc0Accidental][kEc0KindAccidental], 1.0, 1.0);
  Set_Pair(set->building_gamma[kEc0Seismic][kEc0KindEarthquake], 1.0, 1.0);

  // EN 1990 Table A1.1, ψ2,E as ψ2 but for snow (0.5).
  static const double kPsi[kEc0Categories][4] = {
      {0.7, 0.5, 0.3, 0.3}, {0.7, 0.7, 0.6, 0.6}, {1.0, 0.9, 0.8, 0.8}, {0.7, 0.7, 0.6, 0.6},
      {0.7, 0.5, 0.3, 0.3}, {0.0, 0.0, 0.0, 0.0}, {0.5, 0.2, 0.0, 0.5}, {0.7, 0.5, 0.2, 0.5},
      {0.6, 0.2, 0.0, 0.0}, {0.6, 0.5, 0.0, 0.0}, {1.0, 1.0, 1.0, 1.0}, {0.8, 0.7, 0.5, 0.5}};
  for (int c = 0; c < kEc0Categories; ++c)
    for (int j = 0; j < 4; ++j) set->building_psi[c][j] = kPsi[c][j];

  static const double kBridgePersistent[kEc0BridgeKinds][2] = {
      {1.35, 1.0}, {1.0, 1.0}, {1.0, 1.0}, {1.2, 1.0},  {1.2, 0.0}, {1.35, 0.0}, {1.5, 0.0}, {1.5, 0.0},
      {1.45, 0.0}, {1.2, 0.0}, {1.5, 0.0}, {1.5, 0.0}, {1.5, 0.0}, {0.0, 0.0},  {0.0, 0.0}};
  static const double kBridgeOther[kEc0BridgeKinds][2] = {
      {1.0, 1.0}, {1.0, 1.0}, {1.0, 1.0}, {1.0, 1.0}, {1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0},
      {1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}};
  for (int s = 0; s < kEc0Situations; ++s)
    for (int k = 0; k < kEc0BridgeKinds; ++k) {
      const double* p = s == kEc0Persistent ? kBridgePersistent[k] : kBridgeOther[k];
      Set_Pair(set->bridge_gamma[s][k], p[kSup], p[kInf]);
    }

  static const double kRoad[kEc0RoadRows][3] = {
      {0.75, 0.75, 0.0}, {0.4, 0.4, 0.0}, {0.4, 0.4, 0.0}, {0.0, 0.75, 0.0}, {0.0, 0.0, 0.0},
      {0.0, 0.4, 0.0},   {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.6, 0.2, 0.0},  {0.8, 0.0, 0.0},
      {1.0, 0.0, 0.0},   {0.6, 0.6, 0.5}, {0.8, 0.0, 0.0}, {1.0, 0.0, 1.0}};
  for (int r = 0; r < kEc0RoadRows; ++r) Set_Triple(set->road_psi[r], kRoad[r][0], kRoad[r][1], kRoad[r][2]);
  static const double kFoot[kEc0FootRows][3] = {{0.4, 0.4, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0},
                                                {0.3, 0.2, 0.0}, {0.6, 0.6, 0.5}, {0.8, 0.0, 0.0},
                                                {1.0, 0.0, 1.0}};
  for (int r = 0; r < kEc0FootRows; ++r) Set_Triple(set->foot_psi[r], kFoot[r][0], kFoot[r][1], kFoot[r][2]);

  double(*rail)[3] = set->rail_psi;
  // A negative ψ1 is a marker, not a factor: -0.1 in rows 0 and 1, -0.2 in row 8. Both survive the
  // two decimals of the file format.
  Set_Triple(rail[0], 0.8, -0.1, 0.0);
  Set_Triple(rail[1], 0.8, -0.1, 0.0);
  Set_Triple(rail[2], 0.0, 1.0, 0.0);
  Set_Triple(rail[3], 1.0, 0.0, 0.0);
  Set_Triple(rail[4], 1.0, 1.0, 0.0);
  Set_Triple(rail[5], 1.0, 0.8, 0.0);
  Set_Triple(rail[6], 0.8, 0.5, 0.0);
  Set_Triple(rail[7], 1.0, 1.0, 0.0);
  Set_Triple(rail[8], 0.8, -0.2, 0.0);
  Set_Triple(rail[9], 0.8, 0.5, 0.0);
  for (int r = 10; r <= 16; ++r) Set_Triple(rail[r], 0.8, 0.8, 0.0);
  for (int r = 17; r <= 22; ++r) Set_Triple(rail[r], 0.8, 0.7, 0.0);
  Set_Triple(rail[23], 0.8, 0.6, 0.0);
  Set_Triple(rail[24], 0.8, 0.5, 0.0);
  Set_Triple(rail[25], 0.8, 0.5, 0.0);
  Set_Triple(rail[26], 0.75, 0.5, 0.0);
  Set_Triple(rail[27], 1.0, 0.0, 0.0);
  Set_Triple(rail[28], 0.6, 0.6, 0.5);
  Set_Triple(rail[29], 0.8, 0.0, 0.0);
  Set_Triple(rail[30], 1.0, 0.0, 1.0);

  set->alpha[0] = 0.8;
  set->alpha[1] = 0.7;
  set->alpha[2] = 0.6;
}

void Write_EC0_Params(FILE* f, const EC0_Params* set) {
  if (!f || !set) return;
  for (int s = 0; s < kEc0Situations; ++s) Print_Pairs(f, set->building_gamma[s], kEc0BuildingKinds);
  Print_Triples(f, set->building_psi, kEc0Categories);
  // The version stands behind the building part, not at the start, because the oldest blocks end
  // at this point and the reader recognises them by the number being absent.
  std::fprintf(f, " %d\n", kBlockVersion);
  for (int s = 0; s < kEc0Situations; ++s) Print_Pairs(f, set->bridge_gamma[s], kEc0BridgeKinds);
  Print_Triples(f, set->road_psi, kEc0RoadRows);
  Print_Triples(f, set->foot_psi, kEc0FootRows);
  Print_Triples(f, set->rail_psi, kEc0RailRows);
  std::fprintf(f, " %.2f %.2f %.2f\n", set->alpha[0], set->alpha[1], set->alpha[2]);
  // ψ2,E goes behind everything a version 4 block holds, which leaves the earlier positions
  // unchanged. No line end follows, so the next text written has to bring its own.
  for (int c = 0; c < kEc0Categories; ++c) std::fprintf(f, " %.2f", set->building_psi[c][3]);
}

void Read_EC0_Params(FILE* f, EC0_Params* set, int annex_file) {
  if (!f || !set) return;
  // An annex file has no " Lastfaktoren" line, so the 1 stands and all four situations are read.
  // In an old record the search supplies the number, and with 0 only the persistent pairs are
  // present.
  int header_version = 1;
  if (!annex_file && Seek_NAD_Header(f, " Lastfaktoren", "#NAD", &header_version) != 1) return;
  Nad_Scan in(f);
  Read_Pairs(in, set->building_gamma[kEc0Persistent], kEc0BuildingKinds);
  if (header_version > 0)
    for (int s = 1; s < kEc0Situations; ++s) Read_Pairs(in, set->building_gamma[s], kEc0BuildingKinds);
  Read_Triples(in, set->building_psi, kEc0Categories);
  // Preset for blocks that stop after the building triples: the failed read of the number leaves
  // the 2, and the bridge factors keep what the caller initialised.
  set->version = 2;
  // Blocks without a version number end here.
  if (!in.I(&set->version)) return;
  if (set->version > 3) {
    for (int s = 0; s < kEc0Situations; ++s) Read_Pairs(in, set->bridge_gamma[s], kEc0BridgeKinds);
  } else {
    // Before the footbridge kind: kinds 0 to 6 and 8 to 14; footbridges
    // take the factors of road traffic.
    for (int s = 0; s < kEc0Situations; ++s) {
      // Such a block has 14 pairs per situation. The first seven go to kinds 0 to 6, the next
      // seven to kinds 8 to 14, and kind 7 is left for the copy below.
      Read_Pairs(in, set->bridge_gamma[s], 7);
      Read_Pairs(in, set->bridge_gamma[s] + 8, 7);
    }
    for (int s = 0; s < kEc0Situations; ++s) {
      set->bridge_gamma[s][7][kSup] = set->bridge_gamma[s][6][kSup];
      set->bridge_gamma[s][7][kInf] = set->bridge_gamma[s][6][kInf];
    }
  }
  Read_Triples(in, set->road_psi, kEc0RoadRows);
  Read_Triples(in, set->foot_psi, kEc0FootRows);
  Read_Triples(in, set->rail_psi, kEc0RailRows);
  in.D(set->alpha, 3);
  if (set->version > 4)
    for (int c = 0; c < kEc0Categories; ++c) in.D(&set->building_psi[c][3]);
}

// The version takes no part, so a set read from a version 5 block can equal freshly initialised
// defaults. A null set counts as different.
int Compare_EC0_Params(const EC0_Params* a, const EC0_Params* b) {
  if (!a || !b) return 1;
  const double* x = Factors(a);
  const double* y = Factors(b);
  for (int i = 0; i < kFactors; ++i)
    if (std::fabs(x[i] - y[i]) > 0.0001) return 1;
  return 0;
}

void Copy_EC0_Params(EC0_Params* to, const EC0_Params* from) {
  if (!to || !from) return;
  const double* x = Factors(from);
  double* y = Factors(to);
  for (int i = 0; i < kFactors; ++i) y[i] = x[i];
}

int EC0_Params_Reserved() { return 0; }
