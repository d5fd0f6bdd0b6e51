// The drawing of a section's cross-section in the output list. So far a
// least form: the outline at a relative position between its start and end
// shape with its openings, the bars of the reinforcement groups and, when
// asked, the y and z axes; no node numbers and no dimension lines yet.
//
//   Oli_Draw_Querschnitt
#pragma once

#include <cstdio>

struct AbschnittData;

// Writes the drawing at scale (cm of paper per m) into the output list;
// nothing for a null file or data or a section without outline.
void Oli_Draw_Querschnitt(FILE* file, double scale, const AbschnittData* data, double t, double rotation,
                          int axes);
