// Further operations on the cross-section descriptor: its text form, the
// change of its kind with the built-in profile series behind its series
// fields, the lists of round tubes and their wall thicknesses for the
// selection lists of a sheet, a tube's profile name, and the two sides of a
// flat bar.
//
// Text form: "%d %d %d\n" kind, material, caller code; ten " %d" (parametric,
// series, series_pos, tapered, series_pos2, profile_index, reserved_a, turned,
// reserved_b, reserved_c) and "\n"; extra, start and end each as ten " %lf"
// and "\n"; the name «quoted» and "\n"; "%d\n" the import entry's position
// in the imported-section list (0 without).
//
// Tube lists: 55 outer diameters (mm) each with a range of positions in a
// list of 38 wall thicknesses (mm); the profile table names a tube
// "R<D>X<t>" and holds the tubes after each other.
//
//   Write_Querschnitt_Descriptor, Read_Querschnitt_Descriptor
//   Change_Descriptor_Kind
//   Find_Tube_Profil, Parse_Tube_Name, Clamp_Tube_Positions
//   Fill_Tube_Diameter_List, Fill_Tube_Thickness_List
//   Get_Flat_Bar_Sides
//   Reload_QImport_Sections, Store_QImport_Sections, Edit_Descriptor_Import
#pragma once

#include <cstdio>

#include "tarvextr/profiles/qdescr.h"

inline constexpr int kTubeDiameters = 55;
inline constexpr int kTubeThicknesses = 38;
// series_pos of a profile taken from the profile manager's database.
inline constexpr int kSeriesPosDatabase = 0x10000;

// Writes the text form. 0 when file or desc is null or a write fails, else 1.
int Write_Querschnitt_Descriptor(FILE* file, const Querschnitt_Descriptor* desc);
// Reads the text form into desc (the import entry with one reference more).
// 0 at the first value that cannot be read (desc then filled so far), for
// an empty name or one holding a NUL byte, and for kind 999 with a position
// naming no entry; else 1.
int Read_Querschnitt_Descriptor(FILE* file, Querschnitt_Descriptor* desc);
// Re-expresses the descriptor in the new kind: 999 changes only the kind; a
// table profile becomes the profile of its series position in the series
// that suits kinds 0..5; kind 6 takes the tube of its two positions; other
// kinds become parametric with the present dimensions. 0 for null, else 1.
int Change_Descriptor_Kind(int new_kind, Querschnitt_Descriptor* desc);

// The profile table's name of the tube at the diameter and thickness
// positions into name_out (16 characters or more), " ??? " when the
// positions name no tube or the table has none. 1 when found, else 0.
int Find_Tube_Profil(int diameter_pos, int thickness_pos, char* name_out);
// Diameter, range and thickness positions of a tube name "R<D>X<t>" (all -1
// first). 1 when the thickness was found, else 0.
int Parse_Tube_Name(const char* name, int* diameter_pos, int* range_pos, int* thickness_pos);
// Holds the diameter position in the list and the thickness position in the
// diameter's range; range_pos gets its offset from the range's start.
void Clamp_Tube_Positions(int* diameter_pos, int* thickness_pos, int* range_pos);
// Appends the diameters, or the thicknesses of one diameter, to the sheet's
// string list.
void Fill_Tube_Diameter_List(int sheet, int control);
void Fill_Tube_Thickness_List(int diameter_pos, int sheet, int control);

// The two sides (cm) of a flat bar at relative position x: from the table
// (exchanged when turned) for a table profile confirmed by the table, from
// the dimensions for a parametric kind 10. 1 then, else 0 with zeros.
int Get_Flat_Bar_Sides(const Querschnitt_Descriptor* desc, double x, double* first, double* second);

// The imported sections with the cross-section exchange file "LIRO.EIN":
// read anew from the component's store, or stored after the entries
// without references were dropped; the exchange file is rewritten from the
// list either way. 1.
int Reload_QImport_Sections();
int Store_QImport_Sections();
// Hands the imported section of a kind-999 descriptor (or none yet) to the
// cross-section program and takes what comes back: an entry equal to
// another one is merged into it, and the descriptor's reference moves to
// the entry that stays. Then drops the entries without references and
// rewrites the exchange file. 0 for another kind or null, else 1 (also when
// nothing came back).
int Edit_Descriptor_Import(Querschnitt_Descriptor* desc);
