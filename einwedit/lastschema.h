// The load-structuring assistant "Assistent zur Laststrukturierung": on an
// editor model without actions the user picks a load scheme (a kind of
// structure with the code its loads are combined by), enters a few counts,
// and the scheme's generator builds a first structure of actions, folders,
// load cases and imperfections. Ten scheme slots, 0..7 bound on the first
// run; which are offered is a setting (Set_Lastschema_Offers).
//
// Generators follow one set of conventions: running numbers from 1, fixed
// names padded to 24 (31 for folders, 41 for group names), counts are
// doubles (a series runs to the count rounded up, none for 0 or less),
// categories forming an alternative group take the next of the groups A..J.
// They stop at a record that can't be made; what was made stays.
//
//   Run_Laststruktur_Assistent                 the two pages
//   Set_Lastschema_Offers, Get_Lastschema_Offers (declared in einwset.h)
//   Lastschema, Lastschema_Table, Lastschema_Selection
//   Page_/Generate_Lastschema_DIN1055, _DIN18800     buildings
//   Page_/Generate_Strassenbruecke_EC1, _Eisenbahnbruecke_EC1,
//     _Strassenbruecke_DIN1072, _Gehwegbruecke_DIN1072, _Gehwegbruecke_EC1,
//     _Eisenbahnbruecke_DIN1072                       bridges
//   Lastschema_DIN1055_Inputs, _DIN18800_Inputs, Bruecke_Inputs   the inputs
#pragma once

#include <cstdint>

#include "einwedit/einwmodel.h"

struct Lastschema {
  int offered = 0;
  char name[52] = "";
  void (*page)(int area, int mode) = nullptr;
  void (*generate)() = nullptr;
};

// The ten slots (bound on the first run of the assistant or of this call).
Lastschema* Lastschema_Table();
// The selection index (the position among the shown schemes, -1 none).
int Lastschema_Selection();

void Run_Laststruktur_Assistent();

// --- Building schemes -------------------------------------------------------

struct Lastschema_DIN1055_Inputs {
  double permanent = 0;
  double imposed[3] = {0, 0, 0};
  double lanes30 = 0;
  double count30[9] = {};
  int32_t alt30[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  double lanes160 = 0;
  double count160[9] = {};
  int32_t alt160[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  double roof = 0, snow = 0, wind = 0;
  int32_t alt_roof = 1, alt_snow = 1, alt_wind = 1;
  double temperature = 0, settlement = 0, other = 0, liquid = 0;
  double restraint_temperature = 0, restraint_settlement = 0, restraint_other = 0;
  double prestress = 0, special = 0, earthquake = 0;
  double imperfections = 0;
  int built_lanes30 = 0, built_lanes160 = 0;
};

struct Lastschema_DIN18800_Inputs {
  double permanent = 0;
  double traffic = 0;
  double runways = 0;
  double positions[9] = {10, 10, 10, 10, 10, 10, 10, 10, 10};
  double roof = 0, snow = 0, wind = 0;
  int32_t alt_roof = 1, alt_snow = 1, alt_wind = 1;
  double temperature = 0, settlement = 0, special = 0;
  double imperfections = 0;
  int built_runways = 0;
};

Lastschema_DIN1055_Inputs* DIN1055_Inputs();
Lastschema_DIN18800_Inputs* DIN18800_Inputs();
void Page_Lastschema_DIN1055(int area, int mode);
void Generate_Lastschema_DIN1055();
void Page_Lastschema_DIN18800(int area, int mode);
void Generate_Lastschema_DIN18800();

// --- Bridge schemes ---------------------------------------------------------

// The load-kind switches in the order of the page.
enum Bruecke_Switch {
  kBrG1,
  kBrG2,
  kBrG3,
  kBrEarth,
  kBrImmediateBond,
  kBrSubsequentBond,
  kBrNoBond,
  kBrExternal,
  kBrProbable,
  kBrPossible,
  kBrBearing,
  kBrTemperature,
  kBrWind,
  kBrFootway,
  kBrSwitches
};

enum Bruecke_Scheme {
  kStrasseEC1,
  kEisenbahnEC1,
  kStrasseDIN1072,
  kGehwegDIN1072,
  kGehwegEC1,
  kEisenbahnDIN1072,
  kBrueckeSchemes
};

struct Bruecke_Inputs {
  double girders = 1, axes = 3, spans = 2, lanes = 2;
  double positions[3][9] = {};  // tandem/SLW/UIC71, LM3/SW0, SW2 per lane
  int32_t switches[kBrSwitches] = {};
  double prestress = 1, earthquake = 0, special = 0;
  int built_lanes = 2, built_bond = 1;
};

Bruecke_Inputs* Bruecke_Inputs_Of(int scheme);
void Page_Strassenbruecke_EC1(int area, int mode);
void Page_Eisenbahnbruecke_EC1(int area, int mode);
void Page_Strassenbruecke_DIN1072(int area, int mode);
void Page_Gehwegbruecke_DIN1072(int area, int mode);
void Page_Gehwegbruecke_EC1(int area, int mode);
void Page_Eisenbahnbruecke_DIN1072(int area, int mode);
void Generate_Strassenbruecke_EC1();
void Generate_Eisenbahnbruecke_EC1();
void Generate_Strassenbruecke_DIN1072();
void Generate_Gehwegbruecke_DIN1072();
void Generate_Gehwegbruecke_EC1();
void Generate_Eisenbahnbruecke_DIN1072();

// --- Shared by the generators -------------------------------------------------

namespace lastschema_internal {

// One generation run: the running numbers and the group counter.
struct Gen {
  int actions = 0, load_cases = 0, imperfections = 0, group = 0;
  bool failed = false;
  Gen();  // resets the action id and continues the load-case ids
};
Einwirk_Model_Einwirkung* Action(Gen& g, const char* name, int action_class, int subclass);
Einwirk_Model_Ordner* Folder(Gen& g, Einwirk_Model_Einwirkung* action, Einwirk_Model_Ordner* parent,
                                    const char* name, int kind, int subtype);
Einwirk_Model_Lastfall* Load_Case(Gen& g, Einwirk_Model_Einwirkung* action,
                                         Einwirk_Model_Ordner* folder, const char* name, int kind = 1,
                                         int group = 1);
// Opens the next alternative group under the name; returns its number 1..10.
int Group(Gen& g, const char* name);
void Imperfections(Gen& g, double count);
// Members of a series 1..count.
int Series(double count);

}  // namespace lastschema_internal
