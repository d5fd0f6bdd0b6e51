// Section values at a position of a member whose cross-section is a
// thin-walled section description (a table profile, a parametric shape or
// an imported section, maybe tapered): the thin-walled analysis at x turned
// into the member operations' record of 31 section values, and the value
// of a wall field (the warping ordinates the model keeps per wall) at a
// point of the section.
//
//   Get_Section_Values_At, Get_Section_Field_Value_At, Default_Section_Values
#pragma once

#include "bexacalc/beammember.h"
#include "tarvextr/profiles/qdescr.h"

// The record that stands in for a section that cannot be built: 20 x 40
// outline, area 100, principal moments 2000 and 1000, I_t 2.2, I_w 100000.
const MemberProps& Default_Section_Values();

// Fills out from the analysis at relative position x (placement handed to
// the builder, may be null): 1; 0 at once without out; the default record
// and 0 without a descriptor or when the section cannot be built.
int Get_Section_Values_At(const Querschnitt_Descriptor* descriptor, double x, const double* placement,
                          MemberProps* out);
// The wall field's value at (y, z): out = (y, z, value); 1 on success, 0
// without out or descriptor, when the model cannot be built or a wall's end
// values are missing. Inside a wall (0.75 t around its axis) the value is
// interpolated along the nearest wall; outside every wall it is a mean of
// the walls weighted by thickness, length and closeness.
int Get_Section_Field_Value_At(const Querschnitt_Descriptor* descriptor, double x, const double* placement, double y,
                               double z, double out[3]);
