// The pile and its calculation parameters.
//
// The pile program keeps the whole description of the pile in two records:
// PfahlDaten, the pile itself (geometry, head and foot conditions, section,
// bedding, imperfection, eccentricity, skin friction and settlement options,
// steel profile and steel design options), and PfhParam, the calculation and
// output parameters (design codes, plane or spatial calculation, earth
// pressure, bedding adaptation, safety factor sets, drawing and print-list
// settings). One current instance of each exists while the program runs; a
// calculation works on copies. Both are stored in the chapter "globale
// Daten" of the input document as typed versioned blocks: "PFH_PARAM" (with
// "Parameter - Prolog") and "PFAHL" (with "PFH_STAHL_PROFIL" and
// "BEMOP_STAHL_PFAHL"), followed by the soil profile and the options of the
// internal-forces import. Beside them live the 21 program-hint flags, the
// three options of the design-situation assignment and the eight tables of
// design head loads that the verification step fills.
//
// Units: m, kN, kNm, kN/m³; angles in degrees; z points downwards.
//
// Records:   PfahlDaten, PfhStahlProfil, PfhBemopStahl, PfhParam,
//            Kopflast_Zeile, Kopflast_Record
// Current:   Current_Pfahl, Current_PfhParam, Current_Pfahl_Boden,
//            Pfh_Hinweis_Flags, Pfh_Situation_Optionen, Bemessungslasten_Tabelle
// Pile:      Init_Pfahl, Copy_Pfahl, Free_Pfahl_Data,
//            Init_Pfh_Stahlprofil, Copy_Pfh_Stahlprofil,
//            Init_Bemop_Stahl_Pfahl, Copy_Bemop_Stahl_Pfahl
// Params:    Init_PfhParam, Copy_PfhParam, Free_PfhParam_Data,
//            Get_Pfh_Concrete_Code
// Colours:   Is_Pfahl_Farbe, Pfahl_Farbe, Pfahl_Farbe_Rgb, Pfahl_Farbe_Index
// Tables:    Has_Zugbelastung, Init_Bemessungslasten_Eintraege,
//            Reset_Bemessungslasten_Tabellen, Free_Bemessungslasten_Tabellen,
//            Free_Bemessungslasten_Tabelle
// Document:  Init_Pfahl_Startwerte, Read_Pfahl_Globaldaten,
//            Write_Pfahl_Globaldaten, Read_PfhParam, Write_PfhParam,
//            Read_Pfahl_Fields, Write_Pfahl_Fields, Read_Pfahl_Block,
//            Write_Pfahl_Block, Read_Pfh_Stahlprofil, Write_Pfh_Stahlprofil,
//            Read_Bemop_Stahl_Pfahl, Write_Bemop_Stahl_Pfahl
#pragma once

#include <cstdio>

#include "geotech/boden.h"
#include "geotech/din1054.h"
#include "geotech/din1054_1976.h"
#include "geotech/din1054_2005.h"
#include "vank/tsbeiw.h"

// Data and structure version of the pile's blocks.
inline constexpr double kPfahlDatenVersion = 8.02;

// Pile kinds (`pile_kind`).
inline constexpr int kBohrpfahl = 0;
inline constexpr int kRammpfahl = 1;
inline constexpr int kMikropfahl = 2;

// Number of the program-hint flags stored with the parameters.
inline constexpr int kPfhHinweise = 21;
// Number of the design head-load tables.
inline constexpr int kBemessungslastenTabellen = 8;
// Number of the steel-profile dimensions.
inline constexpr int kPfhStahlDimensionen = 36;

// The steel grades a pile may have (Stahlguete_Code): the geometry dialog's
// list, kPfhStahlgueten codes from kPfhErsteStahlguete on.
inline constexpr int kPfhErsteStahlguete = 5;
inline constexpr int kPfhStahlgueten = 9;

// Steel section of a steel pile (block "PFH_STAHL_PROFIL").
struct PfhStahlProfil {
  int shape_kind;  // 0 I-profile, 1 MSH (rectangular hollow), 6 tube, -1 imported
  int typed;       // 1 rolled profile by name, 0 parametric from dimensions
  char profile_name[36];
  int grade_code;  // Stahlguete_Code
  double dimensions[kPfhStahlDimensionen];  // mm: [0] h or D, [1] b, [5], [6] thicknesses
  int closed_foot;
  int turned;
};

// Steel design options of a steel pile (block "BEMOP_STAHL_PFAHL").
struct PfhBemopStahl {
  int options[10];
};

struct PfahlDaten {
  int number;
  char name[100];
  int aux_number;
  int inclined;
  double head[3];
  double foot[3];
  double specific_weight;
  double specific_weight_steel;
  int auto_length;
  int head_support[4];  // shear x, shear y, moment about x, about y: -1 fixed, 0 free, 1 spring
  double head_spring[4];
  int foot_fixed;
  int base_friction_mode;
  double base_friction_angle;
  int pile_kind;  // kBohrpfahl, kRammpfahl, kMikropfahl
  int steel_profile;
  int pile_subtype;  // driven: 1 Simplex, 2 precast, 3 steel profile, 4 Franki
  int pile_subtype_option;
  int transverse_loading;
  int torsion;
  int eccentricity_mode;
  double eccentricity;
  int bedding_from_soil;
  int bedding_table;
  double bedding_exponent;
  double bedding_foot;
  int bedding_count;
  double* bedding_values;  // bedding_count, owned
  double* bedding_depths;  // bedding_count, owned
  int shadow_x, shadow_y;
  double shadow_reduction_x, shadow_reduction_y;
  int section_shape;  // 0 circle, 1 square
  double shaft_diameter;  // diameter or edge length
  int reinforcement_layout;
  int enlarged_base;
  double base_length;
  double base_diameter;
  int casing;
  double casing_top_z, casing_bottom_z;
  double angle_x, angle_y;
  double casing_reduction;
  int min_reinforcement;
  double min_reinforcement_given;
  int imperfection_mode;
  double effective_length_factor;
  double head_deflection;
  PfhStahlProfil steel_section;
  PfhBemopStahl steel_design;
  int skin_reaction;
  int negative_skin_friction;
  int pile_group;
  double spacing_x, spacing_y;
  int neg_friction_limit_mode;
  double neg_friction_limit;
  int limit_depth_auto;
  double limit_depth;
  int resistance_mode;  // 0 empirical, 1 given per layer, 2 given line
  int resistance_options[3];  // load tests, edition of the tables, skin friction in weak layers
  double interpolation_factor;
  double tension_reduction;
  int model_factors;
  double eta_b, eta_s;
  int base_values_mode;
  double given_values[5];
  int given_count;
  double* given_a;  // given_count, owned
  double* given_b;  // given_count, owned
  int reserve_flag;
  double reserve_values[4];  // [2] allowed settlement, [3] allowed heave (m)
  double permissible_head_displacement;
  double reserve_value;  // allowed head rotation (degrees)
};

struct PfhParam {
  int internal_stability;
  int external_stability;
  int concrete_code;
  int steel_code;
  int din1054_edition;  // 0 1976, 1 2005, 2 2010
  int e_modulus_mode;
  int e_modulus_grade;
  double e_modulus;
  int spatial;
  int layer_constant;
  int earth_pressure_basis;
  double min_friction_angle;
  double wall_friction_ratio;
  int cohesion_mode;
  double cohesion_reduction;
  int bedding_adaptation;
  int earth_support_check;
  int buckling_check;
  int buckling_steps;
  double buckling_step_area;
  double buckling_tolerance;
  Teilsicherheitsbeiwerte rc_factors;
  Teilsicherheiten_DIN1054_2010 factors_2010;
  Teilsicherheiten_DIN1054_2005 factors_2005;
  Sicherheiten_DIN1054_1976 factors_1976;
  int display_option;
  double display_value;
  int range_mode;
  double range[6];
  int layer_display_mode;
  int colour_count;
  int* colours;       // colour_count, owned
  int* colour_order;  // colour_count, owned
  double page_width;
  int preliminary_remark;
  char* preliminary_text;  // owned, may be null
  int print_nad_parameters;
  int print_nad_if_foreign;
  int print_system_graphic;
  int graphic_size_mode;
  int graphic_scale;
  double graphic_height;
  double graphic_width;
  int graphic_option;
  double graphic_value;
  int print_fill_patterns;
  int print_rs_line;
  double rs_height, rs_width;
  int print_section_numbers;
  int print_collective_factors;
  int compact_factors;
  int print_design_loads;
  int print_misc;
  int print_extreme_graphics;
  int graphics_height_auto;
  double graphics_height_factor;
  double graphics_height;
  int print_extreme_tables;
  int print_bedding_extremes;
  int print_support_reactions[4];  // head characteristic, head design, foot characteristic, foot design
  int print_explanations;
  int print_summary;
  int detail_count;
  double (*detail_points)[2];  // detail_count pairs {distance, z}, owned
};

// One row of a design head-load table.
struct Kopflast_Zeile {
  char name[104];
  double* factors;    // one per load case, owned
  double* factors_2;  // one per load case, owned
  double loads[6];    // force x, force y, axial force, moment x, moment y, torsion
  // Geotechnical tables: 0 BS-P / LF 1, 1 BS-T / LF 2, 2 BS-A / LF 3,
  // 3 BS-E / LF 3 (earthquake); other tables: 0 persistent and transient,
  // 1 accidental, 2 earthquake.
  int situation;
};

// One design head-load table.
struct Kopflast_Record {
  char name[100];
  int geotechnical;
  int count;
  Kopflast_Zeile* rows;  // count, owned
};

// The options of the design-situation assignment of load cases.
struct Pfh_Situation_Optionen {
  int situation_auto;     // 1: situations of ordinary load cases assigned automatically
  int situation_default;  // 1: BS-T/LF 2, otherwise BS-P/LF 1
  int situation_option;
};

// --- Current instances ------------------------------------------------------

PfahlDaten* Current_Pfahl();
PfhParam* Current_PfhParam();
// The soil profile stored with the pile (the program's current profile).
BodenProfil* Current_Pfahl_Boden();
// The 21 hint flags (1 = the hint is shown).
int* Pfh_Hinweis_Flags();
Pfh_Situation_Optionen* Current_Situation_Optionen();
// Design head-load table 0..7; null outside.
Kopflast_Record* Bemessungslasten_Tabelle(int index);

// --- Pile record ------------------------------------------------------------

// Fills every field with its initial value (arrays none); does not release
// arrays the record held. Returns 0.
int Init_Pfahl(int number, PfahlDaten* pile);
// Deep copy; the destination's arrays are its own (resized, or released for
// a count of 0).
void Copy_Pfahl(PfahlDaten* dst, const PfahlDaten* src);
// Releases the bedding and given-resistance arrays and sets them to none.
void Free_Pfahl_Data(PfahlDaten* pile);
void Init_Pfh_Stahlprofil(PfhStahlProfil* section);
void Copy_Pfh_Stahlprofil(PfhStahlProfil* dst, const PfhStahlProfil* src);
void Init_Bemop_Stahl_Pfahl(PfhBemopStahl* options);
void Copy_Bemop_Stahl_Pfahl(PfhBemopStahl* dst, const PfhBemopStahl* src);

// --- Calculation parameters -------------------------------------------------

// Fills every field with its initial value, allocates the five colours and
// initialises the four factor records; does not release what it held.
// Returns 0.
// A layer colour of the parameters (`colours`) is the colour itself, red |
// green << 8 | blue << 16 above kPfhFarbe, as the document stores it: a
// screen index would mean another colour in the next run. Pfahl_Farbe packs
// (each part clamped to 0..255), Pfahl_Farbe_Rgb unpacks (a screen index of
// older data through the palette), Pfahl_Farbe_Index gives the screen colour
// to draw with.
inline constexpr int kPfhFarbe = 1 << 24;
bool Is_Pfahl_Farbe(int farbe);
int Pfahl_Farbe(int red, int green, int blue);
void Pfahl_Farbe_Rgb(int farbe, int* red, int* green, int* blue);
int Pfahl_Farbe_Index(int farbe);

int Init_PfhParam(PfhParam* param);
// Deep copy; colours, preliminary text and detail points become the
// destination's own.
void Copy_PfhParam(PfhParam* dst, const PfhParam* src);
// Releases the colour arrays, the preliminary text and the detail points.
void Free_PfhParam_Data(PfhParam* param);
// concrete_code of the current parameters.
int Get_Pfh_Concrete_Code();

// --- Design head-load tables ------------------------------------------------

// 1 when the governing table ("GZ 2", else "GZ 1B", else "Biege- und
// Schubbemessung") holds a row with a negative axial force, else 0.
int Has_Zugbelastung();
// Sets count rows to "neues Lastkollektiv", no arrays, zero values.
void Init_Bemessungslasten_Eintraege(int count, Kopflast_Zeile* entries);
// Names and flags of the eight tables, no rows (nothing is released).
void Reset_Bemessungslasten_Tabellen();
// Releases the rows of all eight tables (count 0).
void Free_Bemessungslasten_Tabellen();
void Free_Bemessungslasten_Tabelle(Kopflast_Record* table);

// --- Input document ---------------------------------------------------------

// Defaults of the program start (hint flags, parameters, pile number -1,
// soil profile, tables, situation options, edition flag).
void Init_Pfahl_Startwerte();
// The pile part of the chapter "globale Daten": 0, or 1 on the first
// failure (also for data newer than 8.02 and for counts out of range).
int Read_Pfahl_Globaldaten(FILE* file);
int Write_Pfahl_Globaldaten(FILE* file);
// The block "PFH_PARAM" on the current typed-data stream; 0 or 1.
int Read_PfhParam(PfhParam* param);
int Write_PfhParam(const PfhParam* param);
// The body of "PFAHL" after number (reader) or after inclined (writer),
// nested blocks included; 0 or 1. The reader takes the parameters read
// before it, whose view and checks follow the pile's kind of loading.
int Read_Pfahl_Fields(PfahlDaten* pile, PfhParam* param);
int Write_Pfahl_Fields(const PfahlDaten* pile);
// The whole block "PFAHL"; 0 or 1.
int Read_Pfahl_Block(PfahlDaten* pile, PfhParam* param);
int Write_Pfahl_Block(const PfahlDaten* pile);
// The nested blocks; 0 or 1.
int Read_Pfh_Stahlprofil(PfhStahlProfil* section);
int Write_Pfh_Stahlprofil(const PfhStahlProfil* section);
int Read_Bemop_Stahl_Pfahl(PfhBemopStahl* options);
int Write_Bemop_Stahl_Pfahl(const PfhBemopStahl* options);
