// The closed regions of a profile's cross-section (outer boundary and
// holes), assembled from the walls' contours of its outline, written as
// regions into an output list or as the faces of a body extruded along a
// member.
//
// Contours: a store of point lists (y, z, w), numbered from 0, each with its
// value (the signed area: positive counter-clockwise in y, z, the outer
// boundary of a region; negative a hole).
// Regions: numbered from 0; each holds its items, the outer contour first,
// then its holes.
//
//   Init_Contours, Next_Contour, Add_Contour_Point, Get_Contour_Count,
//   Point_In_Contour
//   Build_Profil_Regions, Get_Region_Count, Get_Region_Extent,
//   Get_Region_Size, Get_Region_Item, Get_Region_Point, Free_Profil_Regions
//   Write_Regions_OLI, Write_Profil_Body
#pragma once

#include <cstdio>

#include "tarvextr/profiles/dwqb_dbout.h"

// Empties the contour store (room for count contours) and starts the total
// of the regions' values at value.
void Init_Contours(int count, double value);
// Starts a new contour; its number.
int Next_Contour();
// Adds a point to the current contour (a first one is started when none is).
void Add_Contour_Point(double y, double z, double w);
int Get_Contour_Count();
// 1 when (y, z) lies inside the contour, 0 outside, on one of its corners
// (within a thousandth) or for a contour that does not exist. Coordinates
// are compared in whole thousandths.
int Point_In_Contour(int contour, double y, double z);

// Empties the stores and assembles the outline's regions: the walls'
// contours (sampled as for drawing; mode as Sample_Outline_Walls) lose the
// seams two walls share, and what is left is traced into closed contours;
// where several contours touch at a point the next one is taken by the
// angle of its direction there. Holes go to every region that contains
// their first point. 1 when at least one region came out, else 0.
int Build_Profil_Regions(Profil_Outline* outline, int mode);
int Get_Region_Count();
// The extent of all regions; 0 (outputs 0) when there are none.
int Get_Region_Extent(double* y_min, double* y_max, double* z_min, double* z_max);
// The number of items of the region (outer contour and holes); 0 when it
// does not exist.
int Get_Region_Size(int region);
// The contour number of the region's item n; -1 when it does not exist.
int Get_Region_Item(int region, int n);
// Point k of item n of the region; 0 (outputs 0) when it does not exist.
int Get_Region_Point(int region, int n, int k, double* y, double* z, double* w);
// The sum of the values of the regions (area of the section's material).
double Get_Region_Total();
void Free_Profil_Regions();

// The regions as filled graphic commands (outer contours coloured, holes
// white, all edged in black) in the model's coordinates.
void Write_Regions_OLI(FILE* file);
// The regions as the faces of a body extruded along a member of that
// length (m): per region a block "4 <number> 1", the extrusion vector, and
// per contour a header "<item> <points> 0" with one line per point: 999 for
// a marked point, else 0, then the point at the start and at the end of the
// member (x, y, z in m; the section's cm times 0.01).
void Write_Profil_Body(FILE* file, double length);
