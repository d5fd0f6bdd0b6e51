// The description of a reinforced-concrete verification point's section in
// the verification list: the shape with its dimensions, the axis distances
// of the reinforcement (a circle's by its arrangement), and the maximum
// reinforcement ratio the user gave.
//
//   Stb_Ersatzquerschnitt          the pile's substitute rectangle for shear
//   Write_Querschnittsbeschreibung the text
#pragma once

#include <cstdio>

#include "stbem/stbfr_15.h"

// The substitute rectangle of a general pile section (cm): width, height,
// wall thickness, and its axis distances top, bottom, left, right.
struct Stb_Ersatzquerschnitt {
  double b, h, t;
  double edge[4];
};

// Writes the description of the point's section (header and value row),
// each line opened by a blank and the indent. Mode 1 is the result lists'
// text; modes 0 and 2 first write the DIN 1045 (1988) material line (grades
// from row values 25 and 26) and treat the member as kind 0, mode 0 with
// the old subscripted axis distances and the angles of inclined layers and
// edges. The substitute rectangle is used for a general section of the pile
// (member kind 6, shape 5). Returns the last write's result, 0 without a
// header or row.
int Write_Querschnittsbeschreibung(FILE* file, const char* indent, const SectionHeader* header, const float* row,
                                   const Stb_Ersatzquerschnitt* ersatz, int mode = 1);
