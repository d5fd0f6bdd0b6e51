// What a calculation run prepares before it feeds the beam engine, and the
// material factors and result-node numbers the verification drivers use:
// the material partial factors of the run read back from "_BOP.EIN", the
// factor record of a verification kind, the single checks of a
// reinforced-concrete kind, the normalised verification kind and the number
// of a verification's result node.
//
//   Read_Bop_Faktoren, Bop_Faktoren, Reset_Calc_Prep
//   Get_Nachweis_Material_Factors, Get_Stahl_Material_Factors, Get_Nachweis_Checks,
//   Fill_Nachweis_Material_Record
//   Normalize_Nachweistyp, Result_Node_Number, Is_Nachweis_In_Run
#pragma once

struct EC2_Params;
struct NachweisDaten;

// Writes the settings' factor file (a box when it cannot be written), then
// reads the component's "_BOP.EIN":
// a first word of at most 10 characters, then up to 8 numbers, stopping at
// the first word that is not wholly a number in 1.0 to 3.0 (a calculation
// warning names it; that factor and the rest stay). A missing file keeps the factors (the
// built-in 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15 before any file).
void Read_Bop_Faktoren();
const double* Bop_Faktoren();
void Reset_Calc_Prep();

// The ten factors of a verification kind (1.0 for the plain kinds, the
// run's factors for the DIN kinds, the EN 1992 annex factors for the EN
// kinds, zeros for others); the EN 1992 set of the active annex, null for a
// kind not listed (and for the EN kinds without an active set).
const EC2_Params* Get_Nachweis_Material_Factors(int kind, double factors[10]);
// The steel and internal-force kinds; 0.
int Get_Stahl_Material_Factors(int kind, double factors[10]);
// A verification's material-factor record (its numeric data, at most ten)
// filled at its start by its kind: the reinforced-concrete kinds with their
// factors, the steel kinds with the steel factors, the timber kinds 121,
// 125, 221, 225 with the first factor 1.3, every other kind with the first
// factor 1.0. A record without entries stays as it is.
void Fill_Nachweis_Material_Record(NachweisDaten* data);
// The single checks of a reinforced-concrete kind.
void Get_Nachweis_Checks(int kind, int checks[10]);

// The kinds the library knows unchanged, 221/224/225 as 121/124/125, any
// other 999.
int Normalize_Nachweistyp(int kind);
// 10000 x normalised kind + 100 x group + ending (05 for type 0, 07 for 1
// and 4, 11 for 2, 15 for 3); 0 for a type above 4 or below 0.
int Result_Node_Number(int type, int kind);

// Whether a verification takes part in a library run with these flags (bit
// 0x1 the linear pass, 0x2 the verification step): an inactive one never;
// without either bit its active state; in the pile program (variants 6 and
// 7) exactly when 0x1 is clear; in others, for the kinds whose results are
// formed per load case, exactly when 0x1 is set, else when it is clear.
int Is_Nachweis_In_Run(int active, int kind, int flags, int variant);
