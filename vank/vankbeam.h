// The member model's design data of a beam section and its operations table
// MemberOps, through which the beam engine, the input document and the
// section editor reach them. So far a stand-in: every member is the default
// reinforced-concrete rectangle (0.5 m along y, 0.3 m along z) with the
// default concrete moduli, constant along the member; the real member model
// replaces this file's contents in place, keeping the names.
//
// The data block in the chapter "Abschnitte" is typed data of version 1.95:
// the data version line, then the two dimensions (m) as double fields.
//
// Table:      Vank_MemberOps (type id 1)
// Operations: Create_AbschnittData, Copy_AbschnittData, Free_AbschnittData,
//             Read_AbschnittData, Write_AbschnittData, Update_AbschnittData,
//             Scale_AbschnittData, Interpolate_AbschnittData,
//             Get_Abschnitt_Stiffness, Get_Abschnitt_Properties_At,
//             Has_AbschnittData, Edit_AbschnittData
// Lookup:     Get_Abschnitt_Data
#pragma once

#include <cstdio>

#include "bexacalc/beammember.h"
#include "vank/querschnitt.h"

struct Abschnitt;

struct AbschnittData {
  AbschnittQuerschnitt querschnitt;
  double grund_bewehrung;  // basic longitudinal reinforcement, m²
};

// The one operations table of the member model.
extern const MemberOps Vank_MemberOps;

// Data version of the block in the input document.
inline constexpr double kAbschnittDataVersion = 1.95;
// Default concrete modulus (kN/m²) and G = E / 2.4.
inline constexpr double kDefaultConcreteModulus = 26662600.0;

// The concrete modulus (kN/m²) of every reinforced-concrete member; the
// member's owner sets it from its calculation parameters (the pile: its
// fixed modulus). Reset_Vank_Material gives back the default.
void Set_Vank_Concrete_Modulus(double e_modulus);
double Get_Abschnitt_E_Modul(const AbschnittData* data);
void Reset_Vank_Material();

// Sets the member's table, gives it fresh default data; 1, 0 without member
// or when memory runs out.
int Create_AbschnittData(BeamMember* member);
// Copies the source's data into the destination's; 0 when a member is
// missing, else 1.
int Copy_AbschnittData(BeamMember* destination, const BeamMember* source);
// Releases the data and clears the pointer; nothing without member or data.
void Free_AbschnittData(BeamMember* member);
// Reads the data block into new data (the table set first); non-zero on
// success, 0 with the member keeping no data.
int Read_AbschnittData(FILE* f, BeamMember* member);
// Writes the data block; non-zero on success.
int Write_AbschnittData(FILE* f, const BeamMember* member);
// Recomputes derived data; 1, 0 without member.
int Update_AbschnittData(BeamMember* member);
// Narrows the data to the relative range a..b (a constant section stays); 1,
// 0 without member.
int Scale_AbschnittData(BeamMember* member, double a, double b);
// The destination's data become the source's section at x; non-zero on success.
int Interpolate_AbschnittData(BeamMember* destination, const BeamMember* source, double x);
// Writes the defaults, then the member's stiffness; 1 when filled from the
// data, 0 without output (nothing written) or without member or data.
int Get_Abschnitt_Stiffness(const BeamMember* member, MemberStiffness* out);
// The section values at x (cm), the reference system moved by the offset
// (dy, dz, angle) when given; 1 when the member carries data, else 0.
int Get_Abschnitt_Properties_At(const BeamMember* member, double x, const double* offset,
                                MemberProps* out);
// 1 when text and member are given and the member carries data.
int Has_AbschnittData(void* text, const BeamMember* member);
// The section editor; not available yet: 0 (nothing changed).
int Edit_AbschnittData(const char* title, BeamMember* member, void* request);

// The design data of the section's member, or null.
AbschnittData* Get_Abschnitt_Data(const Abschnitt* section);
