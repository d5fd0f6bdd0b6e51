// The member model's design data of a beam section and its operations
// table MemberOps, through which the beam engine, the input document and
// the section editor reach them. A member's AbschnittData holds its
// cross-section with the reinforcement groups, its reinforced-concrete
// design options (Stbemop), the editor's view offsets, the working state of
// the reinforcement check, the message lists per verification and the
// timber section values and design options.
//
// The data block in the chapter "Abschnitte" is typed data of version 1.95
// (vankblock.cpp); the design options nest in it as their own block.
//
// Table:      Vank_MemberOps (type id 1)
// Operations: Create_AbschnittData, Copy_AbschnittData, Free_AbschnittData,
//             Read_AbschnittData, Write_AbschnittData, Update_AbschnittData,
//             Scale_AbschnittData, Interpolate_AbschnittData,
//             Get_Abschnitt_Stiffness, Get_Abschnitt_Properties_At,
//             Has_AbschnittData, Edit_AbschnittData, Calc_Abschnitt_Design,
//             Is_Abschnitt_Stahl
// Material:   Set_Vank_Concrete_Modulus, Set_Vank_Concrete_Source,
//             Get_Abschnitt_E_Modul, Get_Beton_E_Modul_Aus_Optionen,
//             Set_Vank_Member_Material, Vank_Holz_Werte, Get_Holz_E_Modul,
//             Set_Vank_Steel_Section, Reset_Vank_Material
// Records:    Init_AbschnittData, Release_AbschnittData, Assign_AbschnittData,
//             Init_Bewehrungszustand, Apply_Bewehrungsschritt,
//             Copy_Bewehrungszustand, Init_/Set_/Copy_Punktmeldungen,
//             Free_Punktmeldungen_Texte, Add_Unique_Message,
//             Add_Section_Verification_Message, Add_Feuerwiderstandsklasse,
//             Section_Slot_Messages (meldslot.h)
//             Default_Holzquerschnittswerte, Default_Holzbemessungsoptionen
// Lookups:    Get_Abschnitt_Data, Get_AbschnittData_By_Nummer,
//             Count_Abschnitte, Sum_Abschnitt_Laengen,
//             Get_Member_Abschnittsnummer
// Block:      Write_/Read_Querschnittsblock, Write_/Read_Bewehrungsgruppe,
//             Write_/Read_Holzquerschnittswerte,
//             Write_/Read_Holzbemessungsoptionen, Read_Double_Liste
#pragma once

#include <cstdint>
#include <cstdio>

#include "bexacalc/beammember.h"
#include "vank/querschnitt.h"

struct Abschnitt;
struct Stbemop;

// What the reinforcement iteration works through on a section (areas in
// m²); -2 marks a value not yet determined.
struct Bewehrungszustand {
  double as_vor;           // As,vor: provided area of all groups
  double as_var;           // As,var: of the variable groups
  double as_const;         // As,konst: of the constant groups
  double as_maxmue;        // As,max: admissible area (update)
  int q_versagen;          // first-order requirement above As,vor
  int as_short;            // nonlinear requirement above As,vor
  int as_extra;            // positive additional first-order requirement
  int lin_error;           // the linear verifications failed
  int needs_increase;      // takes part in the increase of the pass
  double as1b_erf, das1_erf, as_req_mean, as_req_max, as2b_erf;
  double inv_safety_mean, inv_safety_max, as2k_erf, as_target;
  double das_res_erf, das_min, das_max;
  double das_gew;          // dAs,gew: chosen increment
};

inline constexpr int kMeldungLaenge = 100;

// The messages of one verification at a section.
struct Punktmeldungen {
  int key1, key2;
  char title[kMeldungLaenge];
  int shown;
  int valid;
  int count;
  char (*messages)[kMeldungLaenge];  // count slots, owned
  int limit;
};

inline constexpr int kHolzQuerschnittInts = 4;
inline constexpr int kHolzQuerschnittDoubles = 23;
inline constexpr int kHolzQuerschnittStored = 18;  // the last five are not stored
inline constexpr int kHolzOptionenInts = 31;
inline constexpr int kHolzOptionenDoubles = 83;

// Section values of a timber member: ints[3] the shape (4 round), values 0
// and 1 s1 and s2 at the start, 9 and 10 at the end (cm).
struct HolzQuerschnittswerte {
  int32_t ints[kHolzQuerschnittInts];
  double values[kHolzQuerschnittDoubles];
};

// Design options of a timber member: ints[27] the material class, ints[28]
// the grade within it.
struct HolzBemessungsoptionen {
  int32_t ints[kHolzOptionenInts];
  double values[kHolzOptionenDoubles];
};

struct AbschnittData {
  AbschnittQuerschnitt querschnitt;
  Stbemop* bemop;                 // owned, never null in a valid record
  int32_t view_offset[2];         // the section editor's scroll offsets
  Bewehrungszustand zustand;
  int message_count;              // entries of both arrays
  Punktmeldungen* messages;       // current entries, owned
  Punktmeldungen* saved_messages; // saved entries, owned
  HolzQuerschnittswerte holz_werte;
  HolzBemessungsoptionen holz_optionen;
};

// The one operations table of the member model.
extern const MemberOps Vank_MemberOps;

// Data version of the block in the input document.
inline constexpr double kAbschnittDataVersion = 1.95;
// Default concrete modulus (kN/m²) and G = E / 2.4.
inline constexpr double kDefaultConcreteModulus = 26662600.0;

// The concrete modulus (kN/m²) of the reinforced-concrete members, as the
// members' owner sets it from its calculation parameters (the pile: its
// switches "Innere Standsicherheit" and "Entsprechend Betongüte für
// Nachweise" both on give from_options, its design code 4 the EC 2 page):
// the Ecm of each member's design options, else the fixed modulus.
// Reset_Vank_Material gives back the fixed default modulus.
void Set_Vank_Concrete_Modulus(double e_modulus);
void Set_Vank_Concrete_Source(int from_options, int design_code);
// The E of the stiffness operation for a concrete member (kN/m²).
double Get_Abschnitt_E_Modul(const AbschnittData* data);
// Ecm of the member's design options (kN/m²): the EC 2 page for the owner's
// design code 4, else the DIN 1045-1 page; 0 without data or options.
double Get_Beton_E_Modul_Aus_Optionen(const AbschnittData* data);
void Reset_Vank_Material();

// The members' material as the component sets it: 2 timber, any other
// value reinforced concrete (the default).
void Set_Vank_Member_Material(int material);
// The working values that a timber member's calculation sets for its
// stiffness: the second-order approach after Theiler (with the component's
// timber second-order option) at the compressive stress sigma against the
// critical stress sigma_ki, and in fire the stiffness factor f and the
// charring depth k (cm). Reset_Vank_Material gives back the defaults.
struct Vank_Holz_Arbeitswerte {
  int theiler = 0;
  double sigma = 0.0;
  double sigma_ki = 1e100;
  double f = 1.0;
  double k = 0.0;
};
Vank_Holz_Arbeitswerte& Vank_Holz_Werte();
// E0,mean of the timber member's class and grade times f (kN/m²), reduced
// after Theiler while that approach is on; 0 without data.
double Get_Holz_E_Modul(const AbschnittData* data);

// A steel pile's section: its owner answers for the member data it marks
// as its own (1) and then, with an output, fills the section values at the
// placement (null: none). Such a member takes steel's stiffness (E 2.1e8,
// G = E / 2.6 kN/m², αT 1.2e-5) instead of the concrete's. Null: none.
using Vank_Steel_Section = int (*)(const AbschnittData* data, const double* placement, MemberProps* out);
void Set_Vank_Steel_Section(Vank_Steel_Section provider);

// Sets the member's table, gives it fresh default data; 1, 0 without member
// or when memory runs out (the member then keeps no data).
int Create_AbschnittData(BeamMember* member);
// Copies the source's data into the destination's; 0 when a member is
// missing, else 1.
int Copy_AbschnittData(BeamMember* destination, const BeamMember* source);
// Releases the data and clears the pointer; nothing without member or data.
void Free_AbschnittData(BeamMember* member);
// Reads the data block into new data (the table set first); non-zero on
// success, 0 with the member keeping no data.
int Read_AbschnittData(FILE* f, BeamMember* member);
// Writes the data block; non-zero on success.
int Write_AbschnittData(FILE* f, const BeamMember* member);
// As,max = smaller area of start and end x the iteration's maximum ratio;
// 1, 0 without member.
int Update_AbschnittData(BeamMember* member);
// Narrows a tapered member to the part between the relative positions a and
// b (dimensions, outline and group positions); 1, 0 without member.
int Scale_AbschnittData(BeamMember* member, double a, double b);
// The destination's data become the source's section at x, constant along
// the member; 0 without a member, 1 (nothing changed) when either member has
// no data.
int Interpolate_AbschnittData(BeamMember* destination, const BeamMember* source, double x);
// Writes the defaults, then the member's stiffness: a steel pile's steel, a
// timber member's modulus (Get_Holz_E_Modul) with Gmean and the divisor
// γM (/ the creep factor), a concrete member's Get_Abschnitt_E_Modul with
// G = E / 2.4; 1 when filled from the data, 0 without output (nothing
// written) or without member or data.
int Get_Abschnitt_Stiffness(const BeamMember* member, MemberStiffness* out);
// The section values at x (cm), the reference system moved by the offset
// (dy, dz, angle) when given; 1 when the member carries data, else 0.
int Get_Abschnitt_Properties_At(const BeamMember* member, double x, const double* offset,
                                MemberProps* out);
// 1 when text and member are given and the member carries data.
int Has_AbschnittData(void* text, const BeamMember* member);
// The section editor (request: an AbschnittEditRequest, editbeam.h); 1 when
// confirmed, 0 when cancelled or without member.
int Edit_AbschnittData(const char* title, BeamMember* member, void* request);
// The calculation slot of the nonlinear analysis: the state II stiffness
// and initial forces of a reinforced-concrete member at x for the current
// load collective (Calc_Steifigkeit_Z2); its calculation section is kept
// for the next call while the point's key stays. 1, or 0 when there is
// nothing to compute (no design data, a steel section, no state II
// analysis installed) or after a reported failure.
int Calc_Abschnitt_Design(BeamMember* member, double x, const double* placement, int sub_number,
                          const double* strain, const double* forces, int option, MemberStiffness* stiffness,
                          MemberProps* props, double* initial, double* forces_copy);
// The kept calculation sections consulted since the serial
// (Zustand2_Key_Serial) take the factor as their key, as a repeat of those
// consultations at that factor would leave them; only for a reinforcement
// factor that changes no section (Bewehrungsfaktor_Wirksam).
void Rekey_Abschnitt_Design(double factor, long since);
// Whether the member data are a steel profile's (the pile marks its own).
bool Is_Abschnitt_Stahl(const AbschnittData* data);

// Defaults on a record the caller owns (create's initialisation); 1, or 0
// when the design options cannot be had.
int Init_AbschnittData(AbschnittData* data);
// Releases what the record owns; the record itself stays.
void Release_AbschnittData(AbschnittData* data);
// Full copy into an existing record; As,max keeps the destination's value.
void Assign_AbschnittData(AbschnittData* destination, const AbschnittData* source);

void Init_Bewehrungszustand(Bewehrungszustand* z, double as_variabel, double as_konstant);
// Adds dAs,gew to As,vor and As,var, then resets flags and markers.
void Apply_Bewehrungsschritt(Bewehrungszustand* z);
void Copy_Bewehrungszustand(Bewehrungszustand* destination, const Bewehrungszustand* source);

void Init_Punktmeldungen(Punktmeldungen* p);
void Set_Punktmeldungen(Punktmeldungen* p, int key1, int key2, const char* title);
// All fields; the destination's old slots are released first.
void Copy_Punktmeldungen(Punktmeldungen* destination, const Punktmeldungen* source);
void Free_Punktmeldungen_Texte(Punktmeldungen* p);
// Appends the text once; the bold general error never follows a specific
// message, and a specific message replaces it.
void Add_Unique_Message(Punktmeldungen* p, const char* text);

// The message slot of a verification at the section, for a run: the
// slots (current and saved) grow to hold it, new ones empty; the slot takes
// the verification's number and name as its title and loses the messages of
// an earlier run. 1; 0 without data or a negative slot.
int Add_Section_Verification_Message(AbschnittData* data, int number, const char* name, int slot);
// A fire design's reached class (its index 0 .. 10 in the slot's limit;
// 99999999 none) as "Erreichte Feuerwiderstandsklasse <class>" in the slot,
// unless the slot holds a message already. 1 when added.
int Add_Feuerwiderstandsklasse(AbschnittData* data, int slot);

// The source's values, or the defaults without one.
void Default_Holzquerschnittswerte(HolzQuerschnittswerte* destination,
                                   const HolzQuerschnittswerte* source);
void Default_Holzbemessungsoptionen(HolzBemessungsoptionen* destination,
                                    const HolzBemessungsoptionen* source);

// The design data of the section's member, or null.
AbschnittData* Get_Abschnitt_Data(const Abschnitt* section);
// The data of the first section with the number, or null.
AbschnittData* Get_AbschnittData_By_Nummer(int number);
// Elements of the section chain without its last one; -1 for an empty chain.
int Count_Abschnitte();
// Sum of the lengths of all chain elements (m).
double Sum_Abschnitt_Laengen();
// The number of the member's section; -1 without member or owner.
int Get_Member_Abschnittsnummer(const BeamMember* member);

// --- Block parts (vankblock.cpp); 0 on success, 1 on a read or write error.
int Write_Querschnittsblock(const AbschnittQuerschnitt* q);
int Read_Querschnittsblock(AbschnittQuerschnitt* q);
int Write_Bewehrungsgruppe(const Bewehrungsgruppe* g);
int Read_Bewehrungsgruppe(Bewehrungsgruppe* g);
int Write_Holzquerschnittswerte(const HolzQuerschnittswerte* w);
int Read_Holzquerschnittswerte(HolzQuerschnittswerte* w);
int Write_Holzbemessungsoptionen(const HolzBemessungsoptionen* o);
int Read_Holzbemessungsoptionen(HolzBemessungsoptionen* o);
// A counted list of doubles into values[capacity]: min(count, capacity)
// values read, a surplus read and dropped, the rest 0; a negative count
// reads nothing and sets all to 0.
int Read_Double_Liste(double* values, int capacity);
