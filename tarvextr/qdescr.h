// Section descriptor of a member's steel cross-section: the least of it
// that the pile's section uses.
//
// A descriptor names a section as a rolled profile of the profile table by
// its name, a parametric shape with its dimensions (cm), or an imported
// section. The pile builds it with Set_Profil_Mode_Pfahl,
// Invalidate_DWQB_Profile_Cache, Init_Querschnitt_Descriptor and
// Set_Descriptor_Profil or Set_Descriptor_Parametric, then reads its main
// dimensions and area. The section values are exact for the parametric I
// (kind 0), rectangular hollow (kind 1) and round tube (kind 6) made of
// plates; rolled profiles need the profile database, which is not part of
// the program yet, and give no values.
//
//   Querschnitt_Descriptor, Querschnitt_Abmessungen, Querschnitt_Hauptwerte
//   Init_Querschnitt_Descriptor, Set_Descriptor_Profil,
//   Set_Descriptor_Parametric, Put_Descriptor_Abmessungen,
//   Default_Querschnitt_Abmessungen
//   Set_Profil_Mode_Pfahl, Get_Profil_Mode, Invalidate_DWQB_Profile_Cache
//   Get_Descriptor_Hauptwerte
#pragma once

#include "tarvextr/dwqb.h"  // Invalidate_DWQB_Profile_Cache
#include "tarvextr/qimport.h"

inline constexpr int kDescriptorImport = 999;

struct Querschnitt_Descriptor {
  int kind;  // parametric shape 0..12, 999 imported, else 0 (table profile)
  int material;
  int caller_code;
  int parametric;
  int series;
  int series_pos;
  int tapered;
  int series_pos2;
  int profile_index;
  int reserved_a;
  int turned;
  int reserved_b;
  int reserved_c;
  double extra[10];
  double start[10];  // dimensions d0..d9 (cm)
  double end[10];
  char name[36];
  QImport_Entry* import_entry;
};

// The dialog record of parametric dimensions: h, b, s, t, b_o, b_u, c_o,
// c_u, t_o, t_u (cm).
struct Querschnitt_Abmessungen {
  double values[10];
};

// Main values of a descriptor (cm, cm²).
struct Querschnitt_Hauptwerte {
  double h;    // height, outer diameter of a tube
  double b;    // width
  double t_f;  // flange thickness, wall thickness of a tube
  double t_w;  // web thickness
  double A;    // area
};

// The defaults (kind 0, material 5, "IPE300" ...). 0 for null, else 1.
int Init_Querschnitt_Descriptor(Querschnitt_Descriptor* desc);
// A table profile by name (at most 35 characters). 0 for null desc, else 1.
int Set_Descriptor_Profil(Querschnitt_Descriptor* desc, int material, int caller_code, const char* name);
// A parametric shape; with start and end given their dimensions are stored.
// 0 for null desc, else 1.
int Set_Descriptor_Parametric(Querschnitt_Descriptor* desc, int material, int caller_code, int kind, int tapered,
                              const Querschnitt_Abmessungen* start, const Querschnitt_Abmessungen* end);
// Stores dialog records into the dimensions by the descriptor's kind.
void Put_Descriptor_Abmessungen(Querschnitt_Descriptor* desc, const Querschnitt_Abmessungen* start,
                                const Querschnitt_Abmessungen* end);
// The default dialog record (h 20, b 10, s 1, t 1, b_o 10, b_u 10, c_o 2,
// c_u 2, t_o 1, t_u 1).
void Default_Querschnitt_Abmessungen(Querschnitt_Abmessungen* out);

// The pile's settings of the profile library (builder word 122910,
// database flag 1); Get_Profil_Mode gives the builder word (0 before).
void Set_Profil_Mode_Pfahl();
int Get_Profil_Mode();

// Fills the main values of the start of a parametric I, rectangular hollow
// or tube descriptor and returns 1; any other descriptor (table profiles
// until the profile database exists) gives zeros and 0.
int Get_Descriptor_Hauptwerte(const Querschnitt_Descriptor* desc, Querschnitt_Hauptwerte* out);
