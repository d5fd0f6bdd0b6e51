// The verification section of a reinforced-concrete verification point: the
// member's cross-section at the point's relative position turned into an
// outline record and a reinforcement record of line groups (per metre) and
// bar groups, with the group table that splits results back onto the
// member's reinforcement groups.
//
//   VerificationOutline, VerificationReinforcement   the two records
//   Reset_VerificationOutline, Reset_VerificationReinforcement,
//   Copy_VerificationOutline
//   Convert_Nachweisquerschnitt      member section at x -> the records
//   Nw_Gruppentabelle, Reset_Nw_Gruppentabelle       the group table
//
// and, from the two records, the design section of the point that the
// design drivers read (section class, areas, edge distances, reinforcement
// entries and the material block of the design-options page):
//
//   Check_Nachweis_Abschnitt          can the kind run on the section
//   Prepare_Nachweisquerschnitt_Direkt  check, convert, scale
//   Scale_VerificationReinforcement, Sum_Linienbewehrung_Laenge
//   DesignSection, Design_Section     the record and its one instance
//   Clear_DesignSection, Set_DesignSection_Material, Build_DesignSection
//   Publish_DesignSection             header words and value row of a point
//   Get_Stb_Normtyp                   normalised kind of a type code
//   Calc_Eckspannungen                corner stresses of the gross section
//   Stbnw_Setup                       the run's factor and entry counter,
//                                     the message and SOLMEK hooks
//
// and the state II (cracked) calculation section of a member at a point
// with its stiffness for the beam engine:
//
//   Zustand2_Kollektiv, Set_Zustand2_Kollektiv   the current collective
//   Zustand2_Dienste, Zustand2_Dienste_State     the section analysis
//   Build_Querschnitt_Z2, Calc_Steifigkeit_Z2
#pragma once

#include <cstdint>
#include <cstdio>

#include "stbem/stbfr_15.h"

struct AbschnittQuerschnitt;
struct AbschnittData;
struct BeamMember;
struct MemberProps;
struct MemberStiffness;
struct EC2_Params;
struct Querschnitt;
struct Stbemop;

inline constexpr int kNwMostOutlinePoints = 32;
inline constexpr int kNwMostOpenings = 3;
inline constexpr int kNwMostLineGroups = 16;
inline constexpr int kNwMostLines = 32;
inline constexpr int kNwMostBarGroups = 64;
inline constexpr int kNwMostBars = 64;

// Section kind codes of the outline.
inline constexpr int kNwRechteck = 0;
inline constexpr int kNwKreis = 2;
inline constexpr int kNwKreisring = 3;
inline constexpr int kNwPolygon = 99;

struct VerificationOutline {
  int kind;
  int count;
  double y[kNwMostOutlinePoints], z[kNwMostOutlinePoints];  // m
  double side1, side2;  // rectangle: the sides; circle, ring: inner and outer diameter
  int opening_count;
  int opening_points[kNwMostOpenings];
  // The openings' points one opening after the other.
  double opening_y[kNwMostOpenings * kNwMostOutlinePoints];
  double opening_z[kNwMostOpenings * kNwMostOutlinePoints];
  double equivalent[3];  // the substitute rectangle for shear
  int layout_code;       // 1 perimeter, 9 free, else 0
  int arrangement;       // free layout: the positions of all groups
};

struct NwLinienGruppe {
  int count;  // lines
  double ys[kNwMostLines], zs[kNwMostLines], ye[kNwMostLines], ze[kNwMostLines];
  double diameter;
  double area_per;  // per metre of line
  double area;
  double second_area;
  int variable;
};

struct NwStabGruppe {
  int count;  // bars
  double y[kNwMostBars], z[kNwMostBars];
  double diameter;
  double area_per;  // per bar
  double area;
  double second_area;
  int variable;
};

struct VerificationReinforcement {
  int line_count;
  NwLinienGruppe lines[kNwMostLineGroups];
  int bar_count;
  NwStabGruppe bars[kNwMostBarGroups];
  double total_variable;  // m²
  double edge[4];         // axis distances at the four faces, m
};

// Which part of the reinforcement an entry describes; line groups' values
// are per metre.
struct NwGruppenEintrag {
  int line_a, line_b;  // 1 for a line group
  int index;           // -1 after a reset
  double share;
};
inline constexpr int kNwGruppentabelle = 4;
struct NwGruppentabelle {
  int count;
  NwGruppenEintrag entries[kNwGruppentabelle];
};

// A 0.5 m square, sides 0.5, no openings, equivalent 0.5, 0.5, 0.
void Reset_VerificationOutline(VerificationOutline* outline);
// No groups (their diameters 0.02 m), edge distances 0.05 m.
void Reset_VerificationReinforcement(VerificationReinforcement* reinforcement);
// The target becomes a copy of the source (nothing without both).
void Copy_VerificationOutline(VerificationOutline* target, const VerificationOutline* source);

// The stresses [MN/m²] for N [kN], My, Mz [kNm] at the four corners of the
// bounding box of the uncracked gross section: shape 1 rectangle, 2 T, 3 I
// and 4 circle or ring by their dimensions (cm, the order of the point's
// value row), 5 the SOLMEK section. 1, or 0 when a section value is
// degenerate.
int Calc_Eckspannungen(double N, double My, double Mz, int shape, const float* dimensions, Querschnitt* section,
                       double sigma[4]);

// The process-wide group table of the last conversion.
NwGruppentabelle* Nw_Gruppentabelle();
void Reset_Nw_Gruppentabelle();

// The texts with which a section whose reinforcement cannot be converted is
// refused (verification number, section number).
inline constexpr const char* kBewehrungsbildWarnung =
    "Nachweis %d: Abschnitt %d: Bewehrungsbild nicht möglich -> Nachweis wird nicht geführt.";
inline constexpr const char* kBewehrungsbildMeldung = "Bewehrungsbild nicht möglich";

// Rebuilds the member section's geometry and converts it at relative
// position x in the mode (0 one group per member group, 1 corners or sides
// of a rectangle, 2 groups merged by kind and variable flag, 3 every line
// and bar a group). 0, or 1 when mode 3 would need more than 16 line groups
// or 64 bar groups: the section is refused with the texts above.
int Convert_Nachweisquerschnitt(AbschnittQuerschnitt* q, double x, int mode, VerificationOutline* outline,
                                VerificationReinforcement* reinforcement);

// ---- Design section ----

inline constexpr int kDesignEntries = 100;

// Section classes of the design drivers.
inline constexpr int kDesignRechteck = 1;
inline constexpr int kDesignKreis = 4;
inline constexpr int kDesignAllgemein = 5;

struct DesignEntry {
  int active;
  double area;      // cm²: a bar group's total, a line group's per metre
  double upper;     // 10000 for a variable group, else the area
  double relative;  // area / largest area (1 when that is 0)
  double diameter;  // mm
};

struct DesignSteel {
  int grade;
  double fyk, ftk, eps_su, es;
};

struct DesignSection {
  int marker;  // 6 while valid
  EC2_Params* nad;
  int section_class;
  double area;             // cm²
  double side1, side2;     // cm: sides, or outer and inner diameter
  double edge[4];          // cm: faces 3, 4, 1, 2
  Querschnitt* solmek;     // owned
  int openings_or_ring;
  double equivalent[3];    // cm
  double edge2[4];
  // Material block of the page.
  int concrete_grade;
  double fck, alpha, eps_c2, eps_c2u, n, ecm, fctm, density;
  DesignSteel steel[kDesignEntries];
  int arrangement;
  int norm;  // 1 DIN 1045-1, 4 EC 2
  int entry_count, bar_entries, line_entries;
  DesignEntry entries[kDesignEntries];
  int line_layout;         // 1, or 2: a rectangle given by four line groups
  double asb0;             // cm²/m
  int design_switch;
  double rho_limit;        // %
  int fire_check, shear_design;
  // Fire options 1 to 20 by number (slot 0 unused), integers and reals
  // apart: 1 fire design, 2 given temperatures (no profile), 3 upper
  // conductivity, 4 fire duration (min), 5 exposed faces, 6 moisture (%),
  // 7 aggregate, 8 zones, 9 mesh fineness, 10 given concrete temperature,
  // 11 given steel temperature, 12 given face reduction (cm), 13 profile
  // method, 14 profile face reduction (cm), 15 cold-worked steel, 16 the
  // extra flag, 17 critical temperature, 18 l0,fi or lcol (m), 19 required
  // class index, 20 density (kg/m³).
  int fire_int[21];
  double fire_real[21];
  int layout_code;
  int min_tensile;
  int calculation;
  Stbemop* options;
  int outline_kind;  // of the verification section, for the value row
};

// The design section of the current point.
DesignSection& Design_Section();

// Marker 6, norm code 1, everything else 0; the SOLMEK section is released.
void Clear_DesignSection(DesignSection* d);

// Counts by class, class, calculation word, options reference, design
// switch, ratio limit (x 100) and the page's values: page 1 DIN 1045-1,
// page 2 EC 2; another page changes nothing after the counts.
void Set_DesignSection_Material(const Stbemop* options, DesignSection* d, int page, int section_class,
                                int calculation_flag, double rho_limit, int extra_flag);

// Fire options 1 to 20 (all but 16) of page 1 (DIN 1045-1) or 2 (EC 2)
// into the two arrays of 21; another page writes nothing.
void Get_Brand_Optionen(const Stbemop* options, int page, int* fire_int, double* fire_real);

// Fills the design section from the verification section: norm mode 4 for
// the EC 2 family, else 1. 1 when the design can run on it, else 0.
int Build_DesignSection(const VerificationOutline* outline, const VerificationReinforcement* r,
                        int norm_mode, int kind, const Stbemop* options, int calc_mode,
                        double rho_limit, int point_flag, DesignSection* d);

// Writes header and value row (row_length floats, cleared first) of the
// design section; nothing without both, without options or with a row
// length of 0 or below; only the clearing below 219.
void Publish_DesignSection(SectionHeader* header, float* row, int row_length, const DesignSection& d,
                           int status);

// The normalised kind of a type code.
int Get_Stb_Normtyp(int code);

// 0 with the conversion mode when the normalised kind can run on the
// section, 1 when not (warnings only for a verification number above 0).
int Check_Nachweis_Abschnitt(const AbschnittData* data, int kind, int verification, int section,
                             int* mode);

// Check, conversion at x and scaling by the run's factor; 0 when the
// verification section was built, else 1.
int Prepare_Nachweisquerschnitt_Direkt(AbschnittData* data, double x, int section,
                                       VerificationOutline* outline, VerificationReinforcement* r,
                                       int verification, int kind);

// Areas of the variable groups times the factor.
void Scale_VerificationReinforcement(double factor, VerificationReinforcement* r);
// Whether a variable group holds an area, i.e. the factor changes the section.
bool Has_Variable_Reinforcement(const VerificationReinforcement* r);
// Whether any verification section prepared since the state reset held
// variable reinforcement: while not, the run's reinforcement factor has
// changed no section (the kept ones included).
bool Bewehrungsfaktor_Wirksam();
// Length of all lines of all line groups (m).
double Sum_Linienbewehrung_Laenge(const VerificationReinforcement* r);

// The run's part of the set-up: the current reinforcement factor (1.0 at
// start), the verification entry counter (the index of the section
// messages' entry), where warnings go (the run's calculation messages) and
// how a design section gets its SOLMEK section.
struct Stbnw_Setup {
  double factor = 1.0;
  int entry = 0;
  void (*message)(int number, int kind, const char* text) = nullptr;
  Querschnitt* (*build_solmek)(const VerificationOutline*, const VerificationReinforcement*) = nullptr;
  void (*delete_solmek)(Querschnitt*) = nullptr;
};
Stbnw_Setup& Stbnw_Setup_State();

// The load collective the nonlinear verification computes (null: none).
struct Zustand2_Kollektiv {
  int number = 0;
  int type_word = 0;        // 0x100000 accidental, 0x200000 earthquake
  int verification = 0;     // number of its verification
  int kind = 0;             // type code of its verification
  const void* type_data = nullptr;
  double reinforcement_factor = 1.0;
  double system_factor = 1.0;  // load-collective factor of the system iteration
};
void Set_Zustand2_Kollektiv(const Zustand2_Kollektiv* collective);
const Zustand2_Kollektiv* Current_Zustand2_Kollektiv();

// The section analysis of the state II section, which the run installs
// (the general cross-section model lies above this folder). Strain states
// are (φ rad, ε ‰, κ ‰/m); forces (N, M1, M2) kN, kNm.
struct Zustand2_Dienste {
  // The nonlinear section of the verification section with its laws (mode:
  // bit 0 analysis settings, 2 stabilised law, 4 no pre-strains).
  Querschnitt* (*build)(const void* type_data, const VerificationOutline* outline,
                        const VerificationReinforcement* reinforcement, const Stbemop* options, int mode,
                        int type_word, double factor) = nullptr;
  // The strain state under the forces (1 found); the safety under them.
  int (*strain)(Querschnitt* q, const double* forces, double* strain) = nullptr;
  int (*safety)(Querschnitt* q, const double* forces, double* safety) = nullptr;
  // Resultants T0..T3 and the 4 × 4 tangent matrix row by row (20 values).
  int (*resultants)(Querschnitt* q, const double* strain, double* result) = nullptr;
  int (*abort_requested)() = nullptr;
  void (*show)(const char* text) = nullptr;
  // The factor of the scalable reinforcement with which the section carries
  // the forces (range: lower and upper factor, area, required safety); 1
  // with the factor and the status word (0x1000: unusable).
  int (*factor)(Querschnitt* q, const double* forces, const double* range, double tolerance, int steps,
                double* factor, int* status) = nullptr;
  // The area (m²) of the groups of the kind mask (1 concrete, 2 scaled
  // steel, 4 other steel) at the subdivision; 1.
  int (*area)(Querschnitt* q, int mask, int subdivision, double* area) = nullptr;
  // A collective state's collective: its number and its running index over
  // the collectives LK2INFO counts; 0 when there is none.
  int (*collective)(const void* origin, int* number, int* index) = nullptr;
  // The section's outline, bars and point table into an output list; 1
  // written.
  int (*graphic)(std::FILE* f, Querschnitt* q) = nullptr;
  // The nonlinear option word: bit 0 tangent stiffness from the forces,
  // 16 safety check, 17 stabilised law, 18 no pre-strains, 19 pre-strains
  // scaled by the collective factor.
  int option_word = 1 | (1 << 19);
};
Zustand2_Dienste& Zustand2_Dienste_State();

// The state II section of the member at the relative position for the
// current collective (placement and sub-number unused); null after a
// warning. The caller deletes it (Stbnw_Setup's delete_solmek).
Querschnitt* Build_Querschnitt_Z2(BeamMember* member, double position, const double* placement,
                                  const Zustand2_Kollektiv* collective, int sub_number, int mode);
// Consultations of the kept state II sections' keys: the next serial, the
// current one.
long Note_Zustand2_Key_Consulted();
long Zustand2_Key_Serial();
// The kept section's key takes the factor, as a repeat of the consultations
// since the serial would leave it at that factor; only for a factor that
// changes no section (Bewehrungsfaktor_Wirksam).
void Rekey_Querschnitt_Z2(double factor, long since);
// Stiffness and initial forces of the section for the strain state and the
// forces: ideal section values referred to the member's modulus into props
// (cm², cm³, cm⁴), N, My, Mz of the linearisation into initial[0], [4],
// [5]. 1, or 0 after a warning.
int Calc_Steifigkeit_Z2(BeamMember* member, double position, const double* placement,
                        const Zustand2_Kollektiv* collective, int sub_number, Querschnitt* section,
                        const double* strain, const double* forces, int option, const MemberStiffness* stiffness,
                        MemberProps* props, double* initial, double* forces_copy);

// Adds the bold section message to the section's entry of the current
// verification and clears its shown word (shown 1: its valid word instead).
void Add_Abschnitt_Meldung(AbschnittData* data, const char* text, int valid_word);
