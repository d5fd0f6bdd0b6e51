// The EN 1990 parameter set of a national annex: the partial factors for
// actions and the combination factors ψ the annex fixes for buildings and
// for bridges (road bridges, footbridges, railway bridges). The active annex
// holds one set (Get_NAD_EC0); its annex file stores it as the body of the
// "#EC0" section, older definition files store the building part behind a
// line " Lastfaktoren". Factors are pairs (γ,sup unfavourable, γ,inf
// favourable) and tuples (ψ0, ψ1, ψ2[, ψ2,E for the seismic situation]).
//
//   EC0_Params          the set (383 factors behind the block version)
//   Init_EC0_Params     the defaults of EN 1990 Annex A1 and A2
//   Write_EC0_Params    the section body (two decimals per factor)
//   Read_EC0_Params     a section body of any version, or an old record
//   Compare_EC0_Params  0 when every factor agrees within 0.0001
//   Copy_EC0_Params     the factors, not the version
#pragma once

#include <cstdio>

// Design situations of the factor pairs, building and bridge alike.
inline constexpr int kEc0Persistent = 0;      // persistent and transient
inline constexpr int kEc0Accidental = 1;
inline constexpr int kEc0Seismic = 2;
inline constexpr int kEc0Serviceability = 3;  // serviceability and fatigue
inline constexpr int kEc0Situations = 4;

// Building action kinds: permanent, variable, fluid pressure and machine
// loads, restraint, prestress, accidental actions, earthquake.
inline constexpr int kEc0BuildingKinds = 7;
inline constexpr int kEc0KindAccidental = 5;
inline constexpr int kEc0KindEarthquake = 6;
// Building categories: A-B, C-D, E, F, G, H, snow up to and over 1000 m
// above sea level, wind, temperature, settlements, other actions.
inline constexpr int kEc0Categories = 12;
inline constexpr int kEc0SnowLow = 6;
inline constexpr int kEc0SnowHigh = 7;
inline constexpr int kEc0BridgeKinds = 15;
inline constexpr int kEc0RoadRows = 14;
inline constexpr int kEc0FootRows = 7;
inline constexpr int kEc0RailRows = 31;

// Index of γ,sup and γ,inf in a pair; of ψ0, ψ1, ψ2, ψ2,E in a tuple.
inline constexpr int kSup = 0;
inline constexpr int kInf = 1;

struct EC0_Params {
  int version = 0;  // block version of the last read, 0 after Init_EC0_Params
  double building_gamma[kEc0Situations][kEc0BuildingKinds][2];
  double building_psi[kEc0Categories][4];  // ψ0, ψ1, ψ2, ψ2,E
  double bridge_gamma[kEc0Situations][kEc0BridgeKinds][2];
  double road_psi[kEc0RoadRows][3];
  double foot_psi[kEc0FootRows][3];
  // Rows 0, 1 (LM 71, SW/0) and 8 (earth pressure) carry a marker in ψ1:
  // their ψ1 is the factor α of the loaded tracks.
  double rail_psi[kEc0RailRows][3];
  double alpha[3];  // 1 track, 2 tracks, 3 or more tracks loaded
};

// Sets the version to 0 and every factor to its default.
void Init_EC0_Params(EC0_Params* set);
// Writes the section body (version 5) at the current position; the caller
// writes the section keyword before it.
void Write_EC0_Params(FILE* f, const EC0_Params* set);
// Reads a body into a set the caller initialised. annex_file != 0: the body
// starts here (the "#EC0" section of an annex file); 0: an old definition
// record, whose " Lastfaktoren" line is searched first up to the next
// "#NAD" line (not found: set and position unchanged). Values the block
// lacks or that cannot be read keep their previous values.
void Read_EC0_Params(FILE* f, EC0_Params* set, int annex_file);
// 0 when each factor of a differs from b's by at most 0.0001, else 1.
int Compare_EC0_Params(const EC0_Params* a, const EC0_Params* b);
// Copies the factors; the destination keeps its version. NULL: nothing.
void Copy_EC0_Params(EC0_Params* to, const EC0_Params* from);
int EC0_Params_Reserved();
