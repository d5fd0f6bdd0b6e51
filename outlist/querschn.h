// The cross-sections of the beam sections in the output list. Chapter mode
// (no section): the caption "Querschnitte", an overview of all sections,
// then per section its drawing, the nodes of a polygon outline and the
// tables of the longitudinal reinforcement. Summary mode (one section): its
// drawing and a short reinforcement table. Every drawing uses one scale, so
// that the largest section is 3 cm (1.75 cm in the summary) wide or high.
//
// Placement: the end drawing of a tapered section and the tables beside the
// drawings follow below the element before them, at the margins of the
// side-by-side layout.
//
//   Write_Querschnitte, Querschnitt_Drawing_Scale
#pragma once

#include <cstdio>

struct Abschnitt;

void Write_Querschnitte(FILE* file, const Abschnitt* section);

// The drawing scale (cm of paper per m): 3 cm (summary: 1.75 cm) over the
// largest extent of all outlines; without any outline node over the largest
// width or depth, and 1 when those are 0 too.
double Querschnitt_Drawing_Scale(bool summary);
