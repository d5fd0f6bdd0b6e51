// The system sketch of the output list: the beam chain upright with the
// head at the top in two views side by side (view A: Y and Z, view B: X and
// Z), each section a filled band as wide as the section (with simplified
// section extents: as the first section's profile), at every node the
// support and spring symbols of both views, the depth below the head and
// the node letter, and per section its number and a dimension line. The
// support and spring symbols are named symbols of the viewer's mask and
// macro libraries.
//
//   Write_Systemskizze, Get_Systemskizze_Extent
#pragma once

#include <cstdio>

// compact: without caption, numbers and letters; height in cm, 0 or less
// chooses it from the sections.
void Write_Systemskizze(FILE* file, int compact, double height);
// Width with the margins, height (cm) and scale (cm per m) of the last
// sketch; null pointers are skipped.
void Get_Systemskizze_Extent(double* width, double* height, double* scale);
