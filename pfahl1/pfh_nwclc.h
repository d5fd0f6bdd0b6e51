// The pile's side of a calculation: the pre-check before the calculation
// window opens (refusal in rock without empirical values, snapshots of the
// three input records, the pile data made consistent for its type, the soil
// extended below the foot, the reinforcement iteration set up, hints, the
// generated load cases, the automatic length, the discretisation and the
// earth resistance along the pile), and the clean-up after the run (the
// snapshots back, the generated data removed, the offer of a detail point
// where a design failed).
//
//   Prepare_Pile_Calculation, Offer_Detail_Point, Restore_Pile_Input,
//   Pfh_Keep_Run_Input, Pfh_Run_Input
//   Pfh_Laenge_Angepasst, Pfh_Design_Error_X, Pfh_Repeat_Calc, Pfh_Auto_Pfahllaenge
//   Pfh_Lastfall_Generierung_Hooks   what the load-case generation installs
//   Set_Pfh_Section_Values_At   the section values of a steel pile's profile
//   Pfh_Snapshot_Pfahl/_Param/_Boden
#pragma once

#include <string>

#include "geotech/boden.h"
#include "pfahl1/pfahl.h"

struct MemberProps;
struct Querschnitt_Descriptor;

// The pile's generated load cases, collectives and verification sets: the
// generation installs its operations (each may be null).
struct Pfh_Lastfall_Generierung_Hooks {
  void (*generate)() = nullptr;          // load cases, collectives, sets
  void (*negative_skin)() = nullptr;     // the two negative-skin-friction load cases
  void (*restore_values)() = nullptr;    // load cases get their saved values back
  void (*remove)() = nullptr;            // generated data out of actions and tree
};
Pfh_Lastfall_Generierung_Hooks* Pfh_Generierung_Hooks();

// The section values of a steel pile's profile at a relative position with
// a placement {dy, dz, angle}: 1 when analysed. The frame installs the
// output list's; without one the pile analyses the profile itself.
using Pfh_Section_Values_At = int (*)(const Querschnitt_Descriptor* descriptor, double x, const double* placement,
                                      MemberProps* out);
void Set_Pfh_Section_Values_At(Pfh_Section_Values_At values);
// Section value "A" of the profile in cm² from the installed section
// values; false without them or when the profile cannot be analysed.
bool Pfh_Profil_Flaeche_cm2(const Querschnitt_Descriptor* descriptor, double* area);

// 1: the run may start; 0: refused (a message said why). Before it changes
// anything it writes the input through the change test's writer into the
// calculation copy ("-pfh.clcbak", Write_Calc_Backup; unless the caller
// wrote it, Pfh_Keep_Run_Input), which the clean-up removes.
int Prepare_Pile_Calculation();
// After the run: snapshots back, generated data removed; when a design
// failed away from the detail point, asks to set one there and repeat.
void Offer_Detail_Point();
// Outside a run: keep writes the calculation copy now, for a caller whose
// own steps before the run change the input (the section made from the
// pile); false drops one the run did not take.
void Pfh_Keep_Run_Input(bool keep);
// While a calculation runs (between the two above): the input as the run
// started from it, in the document's form (the calculation copy); false
// outside a run or when the copy could not be written or read.
bool Pfh_Run_Input(std::string* text);
// While a calculation runs (between the two above): puts the input back as
// the user confirmed it (the snapshots, the load cases' values) and removes
// the generated data, as Offer_Detail_Point does first; what is kept or
// compared then is the user's input, not the run's working state. 1 when it
// did, 0 outside a run.
int Restore_Pile_Input();

// 1 when the last pre-check lengthened the pile.
int Pfh_Laenge_Angepasst();
// The automatic length on its own (nothing in the program calls it): with
// the axial resistance in use, Adapt_Pfahllaenge of the current pile with
// the installed check (the snapshot of a running calculation keeps the new
// foot too); its result, else 0.
int Pfh_Auto_Pfahllaenge();
// Axis position (m from the head) of the last failed design, -1 none.
double& Pfh_Design_Error_X();
// 1 when the user asked for a repeated calculation (the detail point is
// then the first of the parameters' detail points).
int Pfh_Repeat_Calc();

// The snapshots of the last pre-check (null outside a run).
const PfahlDaten* Pfh_Snapshot_Pfahl();
const PfhParam* Pfh_Snapshot_Param();
const BodenProfil* Pfh_Snapshot_Boden();
