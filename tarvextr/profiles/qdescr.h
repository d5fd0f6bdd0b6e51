// The cross-section descriptor of a member's steel section, and the section
// record trio the section builder and the steel checks consume.
//
// A descriptor names its section in one of three ways: a rolled profile of
// the profile table by name (a table profile: kind 0, not parametric), a
// parametric shape of kind 0..12 with its dimensions d0..d9 in cm (start and
// end, varying linearly along a tapered member), or an imported section
// (kind 999) holding one reference to its entry of the imported-section
// list. Every set operation first puts all fields back to the defaults.
// Convert_Descriptor_To_Section turns it, at a relative position along the
// member, into header, values and name of the trio.
//
//   Querschnitt_Descriptor, Querschnitt_Abmessungen
//   Querschnitt_Kopf, Querschnitt_Werte, Querschnitt_Name   the trio
//   Init_Querschnitt_Descriptor, Set_Descriptor_Profil, Set_Descriptor_Parametric,
//   Set_Descriptor_Import, Update_Descriptor_From_Profil, Refresh_Querschnitt_Descriptor
//   Put_Descriptor_Abmessungen, Get_Descriptor_Abmessungen, Default_Querschnitt_Abmessungen
//   Copy_Querschnitt_Descriptor, Release_Querschnitt_Descriptor, Copy_Descriptor_At,
//   Restrict_Descriptor_Taper
//   Convert_Descriptor_To_Section, Get_Profil_Descriptor_Type
//   Get_Descriptor_Hauptwerte          main dimensions and area of the start
//   Set_Profil_Mode_Pfahl, Get_Profil_Mode   the pile's settings of the section builder
#pragma once

#include <cstdint>

#include "tarvextr/profiles/qimport.h"

inline constexpr int kDescriptorImport = 999;
// Shape codes of the trio beyond the parametric ones.
inline constexpr int kShapeTableProfile = 0;
inline constexpr int kShapeImport = 99;

struct Querschnitt_Descriptor {
  int kind;  // parametric: shape 0..12; 999 imported; else 0 (table profile)
  int material;     // Stahlguete_Code
  int caller_code;  // carried along
  int parametric;
  int series;       // profile series of the selection lists
  int series_pos;   // position in that series (0x10000: a database profile)
  int tapered;
  int series_pos2;  // wall-thickness position of a round tube
  int profile_index;  // the profile table's answer for name
  int reserved_a;
  int turned;  // table profile turned by 90°
  int reserved_b;
  int reserved_c;
  double extra[10];  // carried along
  double start[10];  // dimensions d0..d9 at the start (cm)
  double end[10];    // at the end; equal to start unless tapered
  char name[36];
  QImport_Entry* import_entry;  // kind 999; one reference held
};

// The dialogs' record of parametric dimensions (cm): h, b, s, t, b_o, b_u,
// c_o, c_u, t_o, t_u.
struct Querschnitt_Abmessungen {
  double values[10];
};

// Header of the trio: the caller's words around profile index and shape code.
struct Querschnitt_Kopf {
  int state;          // the caller's; the calculation run sets -1, then 2
  int material;
  int caller_word;
  int profile_index;  // table profiles, else 0
  int tapered;        // the caller's
  int shape_code;     // -1 until a conversion succeeds
  int cleared;        // set to 0 by the conversion
  int record_kind;    // the caller's (6 for a pile section)
  int word_a, word_b;
  int interaction;    // number 1..5 of the plastic interaction, 0 none
};

// Values record of the trio. The dimension slots are the part the
// conversion and the builders use (for a section given by its values, the
// first four hold A in m², I in m⁴ and the two moduli in m³); the steel
// checks' fields follow them.
struct Querschnitt_Werte {
  float dim[8];
  // Low 4 bits the plate-section class, bits 4..23 the redistribution
  // choice, bit 24 the plastic methods admitted.
  int32_t flags;
  // The idealisation of the partial internal forces method (the record
  // TSV_Idealisierung of tsv_profil.h): yR, zR, yo, zo, ys, zs, yu, zu, bo,
  // to, hs, ts, bu, tu, alpha_pl,y, alpha_pl,z.
  float zusatz[16];
  // Check options, each two 16-bit words stored as low + 65536·high + 0.1:
  // method, limit ratios, stresses, extras.
  float optionen[4];
  // A general section (shape code below 0): A (m²), W_o, W_u (m³).
  double A, W_o, W_u;
  // The plastic interaction: A, three interaction values, W_pl·f_y, a sixth.
  double interaktion[6];
  // Fire: reduction factors of yield strength and modulus, temperature (°C).
  double k_y_fi, k_E_fi, T_fi;
  // Flexural buckling: length factors and member lengths (m) of both axes.
  double beta1, beta2, L1, L2;
};

// Name of the trio: a 4-character prefix ("    ", "-   " for a turned
// profile) and the profile name padded to 35 characters, or "    #Q%06d"
// naming an imported section by its position.
struct Querschnitt_Name {
  char text[40];
};

// Main values of the start of a descriptor (cm, cm²).
struct Querschnitt_Hauptwerte {
  double h;    // height, outer diameter of a tube
  double b;    // width
  double t_f;  // flange thickness, wall thickness of a tube
  double t_w;  // web thickness
  double A;    // area
};

// Sets the defaults (kind 0, material 5, "IPE300", profile index 311 ...)
// without releasing an import entry. 0 for null, else 1.
int Init_Querschnitt_Descriptor(Querschnitt_Descriptor* desc);
// A table profile by name (at most 35 characters, looked up); a previous
// import reference is dropped. Without a name the defaults stand unlooked
// up. 0 for null desc, else 1.
int Set_Descriptor_Profil(Querschnitt_Descriptor* desc, int material, int caller_code, const char* name);
// A parametric shape; with start and end both given their dimensions are
// stored. 0 for null desc, else 1.
int Set_Descriptor_Parametric(Querschnitt_Descriptor* desc, int material, int caller_code, int kind, int tapered,
                              const Querschnitt_Abmessungen* start, const Querschnitt_Abmessungen* end);
// An imported section; with an entry it is stored with one reference more.
// 0 for null desc, else 1.
int Set_Descriptor_Import(Querschnitt_Descriptor* desc, int material, int caller_code, QImport_Entry* entry);
// Looks the name up again: profile index and, by kind, the dimensions
// (a table profile not found gets the default 20 x 10 cm). Returns 1.
int Update_Descriptor_From_Profil(Querschnitt_Descriptor* desc);
// 0 for null; 1 for parametric and imported descriptors; else the update.
int Refresh_Querschnitt_Descriptor(Querschnitt_Descriptor* desc);
// Stores dialog records into the dimensions by the descriptor's kind.
void Put_Descriptor_Abmessungen(Querschnitt_Descriptor* desc, const Querschnitt_Abmessungen* start,
                                const Querschnitt_Abmessungen* end);
// Fills dialog records from the dimensions (a table profile from its
// table values).
void Get_Descriptor_Abmessungen(const Querschnitt_Descriptor* desc, Querschnitt_Abmessungen* start,
                                Querschnitt_Abmessungen* end);
// The default dialog record (h 20, b 10, s 1, t 1, b_o 10, b_u 10, c_o 2,
// c_u 2, t_o 1, t_u 1).
void Default_Querschnitt_Abmessungen(Querschnitt_Abmessungen* out);
// Copies every field, adding a reference to the import entry. 0 when either
// is null, else 1.
int Copy_Querschnitt_Descriptor(Querschnitt_Descriptor* dst, const Querschnitt_Descriptor* src);
// Drops the reference of the import entry, if any.
void Release_Querschnitt_Descriptor(Querschnitt_Descriptor* desc);
// As the copy; a tapered copy gets the dimensions at x as start and end
// (keeping its tapered flag), an untapered one end = start. 0 when either is
// null, else 1.
int Copy_Descriptor_At(Querschnitt_Descriptor* dst, const Querschnitt_Descriptor* src, double x);
// Re-expresses a tapered descriptor for the part [x0, x1] of the member.
// 0 for null, else 1.
int Restrict_Descriptor_Taper(Querschnitt_Descriptor* desc, double x0, double x1);
// The trio at relative position x (0 start, 1 end). 1 on success; 0 for a
// null pointer, a kind outside the table or an imported section no longer
// in the list.
int Convert_Descriptor_To_Section(const Querschnitt_Descriptor* desc, double x, Querschnitt_Kopf* kopf,
                                  Querschnitt_Werte* werte, Querschnitt_Name* name);
// The descriptor kind of a profile name's shape class; -1 when the class
// has none.
int Get_Profil_Descriptor_Type(const char* name);

// Main values of the start: parametric I, rectangular hollow and round tube
// from their dimensions; a table profile found in the profile table from its
// dimensions and the table's area. 1 then, else 0 with zeros (a table
// profile that is not found has no section).
int Get_Descriptor_Hauptwerte(const Querschnitt_Descriptor* desc, Querschnitt_Hauptwerte* out);

// The pile's settings before every section build: the builder's option
// word 0x1E01E and the profile database's switch.
void Set_Profil_Mode_Pfahl();
// The builder's option word.
int Get_Profil_Mode();
