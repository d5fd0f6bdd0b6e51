// The earth-pressure report of the output list: a table with a row at the
// top and at the bottom of every segment of a distribution and a column per
// quantity switched on (depth, vertical stress, cohesion, coefficients with
// their literature references, equivalent widths, ordinates, inclinations,
// water pressure), the legend of the symbols, a footnote where the minimum
// earth pressure governs, and the block of the resultant forces.
//
// Columns follow the report kind (0 to 8); a switch word overrides them
// pair by pair (on-bit, off-bit):
//   row number 0/1, depth 2/3, soil weight 4/5, cohesion 6/7,
//   coefficients for soil weight 8/9, cohesion coefficient 10/11,
//   coefficients for surcharges 12/13, equivalent widths of soil weight
//   14/15, cohesion 16/17, surcharges 18/19, horizontal ordinate 20/21,
//   vertical 22/23, resultant 24/25, water pressure 26/27, resultant forces
//   block 28/29, wall-friction inclination 33/34, at-rest inclination 35/36,
//   slip-surface angle 37/38; bit 30 puts the plain columns into the legend,
//   bits 30 or 31 print the legend (after the table with bit 32).
//
//   Print_Erddruck_Bericht, Print_Erddruck_Bericht_Ex
#pragma once

#include <cstdint>
#include <cstdio>

#include "geotech/erddruck.h"
#include "itools/olitab.h"

// Side '0' at rest, 'a'/'A' active, 'p'/'P' passive; the range (may be
// null) decides the units; depth_offset is subtracted from the depths of the
// table; extra columns hold 2 x count values (top and bottom per segment).
// Nothing is written for count < 1.
void Print_Erddruck_Bericht(FILE* file, char side, const Erddruck_Problem* problem,
                            const Erddruck_Wand* range, int count, const Erddruck_Ordinate* segments,
                            double depth_offset, int extra_count, const Oli_Table_Column* extra,
                            int kind, uint64_t switches);
// The same; wall_friction != 0 switches the wall-friction inclination on,
// slip_angle != 0 the slip-surface angle.
void Print_Erddruck_Bericht_Ex(FILE* file, char side, const Erddruck_Problem* problem,
                               const Erddruck_Wand* range, int count, const Erddruck_Ordinate* segments,
                               double depth_offset, int extra_count, const Oli_Table_Column* extra,
                               int kind, uint64_t switches, int wall_friction, int slip_angle);
