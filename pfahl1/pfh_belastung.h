// The chapter "Belastung" of the pile's input protocol: the structure of the
// actions, the design situations of the load cases for the external
// stability, the characteristic head loads with a picture of the sign
// convention, and the eccentricity applied to the head load; and two tests
// over the head loads that the checks and views use.
//
//   Write_Belastung_Protokoll, Has_Transverse_Head_Load, Has_Torsion_Head_Load
#pragma once

#include <cstdio>

struct PfahlDaten;

// Writes the chapter with its heading at level (sub-headings one deeper);
// the result of the last output call.
int Write_Belastung_Protokoll(FILE* file, int level);
// 1 when a load case (no imperfection) has a transverse head load (|H_x|,
// |M_y|, in a spatial calculation also |H_y|, |M_x| at 0.01), else 0.
int Has_Transverse_Head_Load();
// 1 when the pile takes torsion and a load case (no imperfection) has a
// head torsion moment at 0.01, else 0.
int Has_Torsion_Head_Load(const PfahlDaten* pile);
