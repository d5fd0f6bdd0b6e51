// The drawings of a member's cross-section at a relative position t along
// the section (clamped to 0 .. 1): on the screen with the current drawing
// transform (the section editor's previews and the system view's draw
// operation of MemberOps, which adds the centroid and the axis marks), and
// in the output list with fills, bars, node numbers of an imported polygon,
// axis arrows and dimension lines.
//
//   Draw_Querschnitt_At       screen, current drawing transform
//   Draw_Abschnitt_Section    MemberOps draw operation
//   Plot_Querschnitt_OLI      output-list drawing
#pragma once

#include <cstdio>

struct AbschnittData;
struct AbschnittQuerschnitt;
struct BeamMember;

// The screen transforms the system view hands to the draw operation: a
// section point (m) to a pixel, and a pixel back to the section point.
using Section_To_Screen = void (*)(double y, double z, int* sx, int* sy);
using Section_From_Screen = void (*)(int sx, int sy, double* y, double* z);

// Outline, openings and reinforcement of the section at t in the section's
// own units through the current drawing transform. Nothing for null.
void Draw_Querschnitt_At(const AbschnittQuerschnitt* q, double t);
void Draw_Querschnitt_At(const AbschnittData* data, double t);
// The draw operation: the section at t with its centroid mark "S" and the y
// and z axis marks (arms of 0.3 size pixels); transform1 is a
// Section_To_Screen, transform2 a Section_From_Screen. Nothing without
// member, data or transforms.
void Draw_Abschnitt_Section(const BeamMember* member, double t, double size, const void* transform1,
                            const void* transform2);
// Writes the section at t as an output-list drawing at scale s (page cm per
// section unit), turned by rotation; with axes the labelled y and z arrows
// at the origin. Nothing for a null file or data, a scale not above 0 or a
// section without outline.
void Plot_Querschnitt_OLI(FILE* file, double s, const AbschnittData* data, double t, double rotation, int axes);
