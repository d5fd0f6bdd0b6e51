// The EN 1992 (concrete) parameter set of the active national annex, as far
// as the dialog toolkit reads it: the record's leading fields up to the
// partial safety factors of concrete and reinforcing steel per design
// situation. Callers that treat the set as an array of doubles find γc at
// entries 49 to 52 and γs at 53 to 56.
//
// The annex files are not read yet: the active annex "Deutschland" has the
// values of the German annex, every other annex the recommended values
// (what an annex whose file cannot be loaded keeps).
//
//   EC2_Params          the parameter set (leading fields)
//   Init_EC2_Params     the recommended values
//   Get_NAD_EC2         the set of the active annex
#pragma once

// Design situations of the factor arrays, in the set's order.
inline constexpr int kEc2Persistent = 0;
inline constexpr int kEc2Fatigue = 1;
inline constexpr int kEc2Seismic = 2;
inline constexpr int kEc2Accidental = 3;

struct EC2_Params {
  int variant = 0;
  int version = 1;
  char exposure_names[12][5] = {};
  char joint_names[4][11] = {};
  char situation_names[4][21] = {};
  double c_min_dur[12] = {};     // cm per exposure class
  double dc_dur_gamma[12] = {};  // cm per exposure class
  double gamma_c[4] = {};        // persistent, fatigue, seismic, accidental
  double gamma_s[4] = {};
};

// Sets the fields to the recommended values (variant 0, version 1).
void Init_EC2_Params(EC2_Params* set);
// The set of the active annex. The pointer stays valid for the process;
// every call fills it anew for the annex active then.
EC2_Params* Get_NAD_EC2();
