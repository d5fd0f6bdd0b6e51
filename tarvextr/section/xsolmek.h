// The general cross-section model (SOLMEK): any section of a pile, column or
// foundation described as nodes, edges, stress-strain laws and groups, the
// material regions that the strain-plane analysis integrates over (bars,
// areas bounded by edges, full circles, thin walls along edges).
//
// A Querschnitt owns four lists (nodes, edges, laws, groups), every element
// in them, the members of its groups and its hull cache; reference counts are
// kept for the links between elements but never decide a freeing. Elements
// get an internal number unique over all four lists when they are added.
// Coordinates are y and z in the caller's length unit (z usually downwards),
// angles in radians. Laws give stresses in kN/m² for strains in per mille.
// The section also caches derived data (node coordinates in its reference
// system, strain limits, evaluated laws, convex hull); its flag word tells
// which of them are valid, and Update_Querschnitt brings them up to date.
//
// Every operation accepts null pointers and answers 0, -1 or null.
//
// Elements:   Init_Elementkopf, Copy_Elementkopf, Set/Get_Element_Intern,
//             Get_Element_Nummer, Get_Element_Referenzen, Get_Element_Typ,
//             Add/Release_Element_Referenz
// Create:     New_Querschnitt, Delete_Querschnitt, New_Querschnittsknoten,
//             New_Querschnittskante, New_Punktgruppe, New_Flaechengruppe,
//             New_Liniengruppe, New_Kreisgruppe, Delete_Querschnittsknoten,
//             Delete_Querschnittskante, Delete_Querschnittsgruppe
// Lists:      Add_/Remove_/Count_/Find_/Get_ (…_Nummer, …_Intern) for the
//             nodes, edges, laws and groups of a section
// Members:    Add_Punkt_to_Punktgruppe, Add_Kante_to_Flaechengruppe,
//             Add_Linie_to_Liniengruppe, Count_/Get_ of each, Set_Punktgruppe_Flaeche,
//             Set_Kreisgruppe_Radius, Set_Gruppe_Spannungsdehnungslinie,
//             Set_Querschnittsknoten_Koordinaten, Set_Querschnittskante_Stich
// Settings:   Set/Get_Querschnitt_Auswertungsart, Set/Get_Gruppe_Auswertungsart,
//             Set_Gruppe_Dehnungsfeld, Get_Querschnitt_Zusatzdaten,
//             Set_Querschnitt_Huellenverfahren, default flag word
// System:     Set_Querschnitt_Bezugssystem(_Record), Copy_Bezugssystem,
//             Transform_Dehnungsebene, Transform_Querschnittsknoten
// Cache:      Reset_Querschnitt_Status, Update_Querschnitt,
//             Check_Querschnitt_Gruppenfelder
// Laws:       New_/Delete_/Copy_Spannungsdehnungslinie(_Daten),
//             Set_Spannungsdehnungslinie_Werte/_Bezug, Find_Spannungsdehnungslinie,
//             Init_Stahl_Spannungsdehnungslinie, Calc_Spannungsdehnungslinie(_Safe),
//             Get_Spannungsdehnungslinie_Grenzen, Calc_Querschnitt_Grenzdehnungen,
//             Calc_Querschnitt_Linien(_Bereich), Get_/Copy_Gruppe_Linienwerte
#pragma once

#include <cstdint>

#include "vuklib/ptrarr.h"

// The largest single-precision number: an unbounded limit or a value not set.
inline constexpr double kSolmekUnbegrenzt = 3.4028234663852886e38;

// ---- Element kinds and the common header ----

struct SOLMEK_Elementtyp {
  const char* name;  // long name, e.g. "Querschnittsknoten"
  const char* tag;   // one-letter file tag
  int32_t art;       // 0 law, 1 node, 2 edge, 3 group, 4 section
};
extern const SOLMEK_Elementtyp kSolmekLinie;    // "Spannungsdehnungslinie", "M", 0
extern const SOLMEK_Elementtyp kSolmekKnoten;   // "Querschnittsknoten", "N", 1
extern const SOLMEK_Elementtyp kSolmekKante;    // "Querschnittskante", "E", 2
extern const SOLMEK_Elementtyp kSolmekGruppe;   // "Querschnittsgruppe", "G", 3
extern const SOLMEK_Elementtyp kSolmekQuerschnitt;  // "Querschnitt", "Q", 4

struct SOLMEK_Elementkopf {
  const SOLMEK_Elementtyp* typ;
  int32_t nummer;      // the caller's number
  int32_t intern;      // unique within a section, 0 until added
  int32_t referenzen;  // how many elements refer to this one
};

// ---- Records ----

// Evaluation setting {option word, reserved, factor}; options in the laws.
struct Auswertungsart {
  int32_t optionen;
  int32_t reserviert;
  double faktor;
};

// Additional strain c0 + cy·y + cz·z of a group's material; counts only when
// flags has 0x10000, a value is non-zero and the analysis option 0x10000 is on.
struct Gruppen_Dehnungsfeld {
  double c0, cy, cz;
  int32_t flags;
  int32_t reserviert;
};
inline constexpr int32_t kDehnungsfeldAktiv = 0x10000;

// Strain plane, polar form: strain ε + κ·(y·cos θ + z·sin θ), κ ≥ 0; ψ is the
// factor of the groups' strain fields.
struct Dehnungsebene {
  double theta, eps, kappa, psi;
};

// Reference system of a section: origin and angle.
struct Bezugssystem {
  double y0, z0, alpha;
};

struct Querschnittsknoten {
  SOLMEK_Elementkopf kopf;
  double y, z;    // input coordinates
  double yt, zt;  // in the section's reference system
};

struct Querschnittskante {
  SOLMEK_Elementkopf kopf;
  int32_t typ;  // 0 straight, 1 circular arc (exactly when stich != 0)
  Querschnittsknoten* anf;
  Querschnittsknoten* end;
  double stich;  // rise of the arc; ignored by the integration
};

// One segment of an evaluated law: σ = d4 + d5·F((ε − d0)·d6) up to d1.
struct Linienabschnitt {
  double d0;  // origin strain
  double d1;  // upper bound strain
  double d2;  // stress jump at the upper bound
  double d3;  // slope jump at the upper bound
  double d4;  // constant
  double d5;  // amplitude
  double d6;  // scale
  double d7;  // exponent
  int32_t form;  // -1 empty, 0 constant, 1 linear, 2 parabola, 3 power, 4..6 curves
  int32_t reserviert;
};
inline constexpr int kLinienabschnitteMax = 10;

// Law values by index.
enum Linienwert {
  kBetaD = 0, kBetaZ, kEpsD, kEpsZ, kEpsU, kEpsV, kExponent, kSteigung, kGradient, kGradientWinkel
};

struct Spannungsdehnungslinie {
  SOLMEK_Elementkopf kopf;
  uint32_t typ;  // bits 0-14 kind (1 one-sided, 2 two-sided), 0x8000 predefined, top byte family
  char* name;
  double werte[10];
  Spannungsdehnungslinie* bezug;  // counted reference law (carried, not evaluated)
  int32_t reserviert1;
  double bezugswert;  // -1 when none was set
  int32_t bezug_intern;
  int32_t reserviert2;
  double reserviert3[4];
  // Evaluated pre-strain plane {angle (value 10), epsV, gradient (value 9), 0}.
  Dehnungsebene vordehnung;
  int32_t anzahl;  // evaluated segments, 0..10
  int32_t reserviert4;
  Linienabschnitt abschnitte[kLinienabschnitteMax];
};
inline constexpr uint32_t kLinieVordefiniert = 0x8000;
inline constexpr uint32_t kLinieMitBezug = 0x800000;  // text form only

// Bar {node, area} of a point group; thin strip {edge, thickness} of a line group.
struct Punktgruppe_Eintrag {
  Querschnittsknoten* knoten;
  double flaeche;
};
struct Liniengruppe_Eintrag {
  Querschnittskante* kante;
  double dicke;
};

enum Gruppenart { kPunktgruppe = 0, kFlaechengruppe = 1, kKreisgruppe = 2, kLiniengruppe = 3 };

struct Querschnittsgruppe {
  SOLMEK_Elementkopf kopf;
  int32_t art;
  Spannungsdehnungslinie* linie;
  PtrArr* elemente;           // kinds 0, 1, 3: entries, edges, entries
  Querschnittsknoten* mitte;  // kind 2
  double radius;              // kind 2; negative: a hole
  Auswertungsart auswertung;
  Gruppen_Dehnungsfeld feld;
};

struct Huellen_Cache;  // the convex hull of the limit strains (xsolmek_huelle.h)

// Section flag word.
inline constexpr uint32_t kQsKoordinaten = 0x1;      // y', z' valid
inline constexpr uint32_t kQsGrenzdehnungen = 0x2;   // strain limits valid
inline constexpr uint32_t kQsLinien = 0x4;           // laws evaluated
inline constexpr uint32_t kQsHuelle = 0x800;         // hull cached
inline constexpr uint32_t kQsUnzerstoerbar = 0x1000; // never destroyed by Delete_Querschnitt
inline constexpr uint32_t kQsVordehnung = 0x2000;    // a law has a pre-strain
inline constexpr uint32_t kQsOptVordehnung = 0x4000; // pre-strains enter hull and limits
inline constexpr uint32_t kQsOptHuelle = 0x8000;     // ultimate planes from the hull
inline constexpr uint32_t kQsFelderGeprueft = 0x10000;
inline constexpr uint32_t kQsFelderAktiv = 0x20000;
inline constexpr uint32_t kQsStatusBits = 0x10007;

struct Querschnitt {
  SOLMEK_Elementkopf kopf;
  int32_t max_intern;  // counter of internal numbers
  PtrArr* knoten;
  PtrArr* kanten;
  PtrArr* linien;
  PtrArr* gruppen;
  Bezugssystem bezug;
  Bezugssystem bezug_transformiert;  // system of the last node transformation
  double analysewert;
  // Least ultimate compressive strain and largest peak strain of the
  // one-sided laws, least and largest limit strain of the two-sided laws.
  double grenzdehnungen[4];
  double analysewerte[4];
  Auswertungsart auswertung;
  uint32_t flags;
  int32_t zusatz_bytes;
  Huellen_Cache* huelle;
  // the caller's extra bytes follow the record
};

// ---- Program-wide default flag word of new sections ----

// The word a new section takes whole; starts as 0.
uint32_t Get_Querschnitt_Default_Flags();
void Set_Querschnitt_Default_Flags(uint32_t flags);
// What the global options sheet does: sets or clears 0x8000 (hull method,
// "new limit strains") and 0x4000 (pre-strains, "without bond"), keeping the
// other bits.
void Set_Querschnitt_Default_Optionen(int huellenverfahren, int vordehnung);

// ---- Element header ----

void Init_Elementkopf(SOLMEK_Elementkopf* kopf, const SOLMEK_Elementtyp* typ, int nummer,
                      int referenzen);
void Copy_Elementkopf(SOLMEK_Elementkopf* ziel, const SOLMEK_Elementkopf* quelle);
// The element functions take any element (its header comes first).
void Set_Element_Intern(void* element, int nummer);
int Get_Element_Intern(const void* element);
int Get_Element_Nummer(const void* element);
int Get_Element_Referenzen(const void* element);
const SOLMEK_Elementtyp* Get_Element_Typ(const void* element);
void Add_Element_Referenz(void* element);
void Release_Element_Referenz(void* element);

// ---- Creation and destruction ----

// An empty section with room for extra bytes; flag word = the default word.
// Null when memory runs out.
Querschnitt* New_Querschnitt(int nummer, int zusatz_bytes);
// Frees the section with everything it owns, unless its flag 0x1000 is set.
void Delete_Querschnitt(Querschnitt* q);
Querschnittsknoten* New_Querschnittsknoten(int nummer, double y, double z);
// Null for a missing node; counts both nodes; type 1 exactly when rise != 0.
Querschnittskante* New_Querschnittskante(int nummer, Querschnittsknoten* anf,
                                         Querschnittsknoten* end, double stich);
// Groups of kind 0, 1, 3 (null for a null law); the law is counted; setting
// {0, 0, 1.0}, zero strain field.
Querschnittsgruppe* New_Punktgruppe(int nummer, Spannungsdehnungslinie* linie);
Querschnittsgruppe* New_Flaechengruppe(int nummer, Spannungsdehnungslinie* linie);
Querschnittsgruppe* New_Liniengruppe(int nummer, Spannungsdehnungslinie* linie);
// A full circle (kind 2); null when law or centre is missing.
Querschnittsgruppe* New_Kreisgruppe(int nummer, Spannungsdehnungslinie* linie,
                                    Querschnittsknoten* mitte, double radius);
// For elements that are not (or no longer) in a section.
void Delete_Querschnittsknoten(Querschnittsknoten* k);
void Delete_Querschnittskante(Querschnittskante* e);
void Delete_Querschnittsgruppe(Querschnittsgruppe* g);

// ---- The four lists ----
// add: internal numbering, then 1 when the element stands at the end, else 0.
// remove: the element at index taken out (no count changes), null outside.
// find: index of that very pointer, or -1. get: null outside the list.
// by number / intern: first element with that field, or null.

int Add_Querschnittsknoten(Querschnitt* q, Querschnittsknoten* k);
Querschnittsknoten* Remove_Querschnittsknoten(Querschnitt* q, int index);
int Count_Querschnittsknoten(const Querschnitt* q);
int Find_Querschnittsknoten(const Querschnitt* q, const Querschnittsknoten* k);
Querschnittsknoten* Get_Querschnittsknoten(const Querschnitt* q, int index);
Querschnittsknoten* Get_Querschnittsknoten_Nummer(const Querschnitt* q, int nummer);
Querschnittsknoten* Get_Querschnittsknoten_Intern(const Querschnitt* q, int intern);

int Add_Querschnittskante(Querschnitt* q, Querschnittskante* e);
Querschnittskante* Remove_Querschnittskante(Querschnitt* q, int index);
int Count_Querschnittskanten(const Querschnitt* q);
int Find_Querschnittskante(const Querschnitt* q, const Querschnittskante* e);
Querschnittskante* Get_Querschnittskante(const Querschnitt* q, int index);
Querschnittskante* Get_Querschnittskante_Nummer(const Querschnitt* q, int nummer);
Querschnittskante* Get_Querschnittskante_Intern(const Querschnitt* q, int intern);

int Add_Spannungsdehnungslinie(Querschnitt* q, Spannungsdehnungslinie* l);
Spannungsdehnungslinie* Remove_Spannungsdehnungslinie(Querschnitt* q, int index);
int Count_Spannungsdehnungslinien(const Querschnitt* q);
int Find_Spannungsdehnungslinie_Index(const Querschnitt* q, const Spannungsdehnungslinie* l);
Spannungsdehnungslinie* Get_Spannungsdehnungslinie(const Querschnitt* q, int index);
Spannungsdehnungslinie* Get_Spannungsdehnungslinie_Nummer(const Querschnitt* q, int nummer);
Spannungsdehnungslinie* Get_Spannungsdehnungslinie_Intern(const Querschnitt* q, int intern);

int Add_Querschnittsgruppe(Querschnitt* q, Querschnittsgruppe* g);
Querschnittsgruppe* Remove_Querschnittsgruppe(Querschnitt* q, int index);
int Count_Querschnittsgruppen(const Querschnitt* q);
int Find_Querschnittsgruppe(const Querschnitt* q, const Querschnittsgruppe* g);
Querschnittsgruppe* Get_Querschnittsgruppe(const Querschnitt* q, int index);
Querschnittsgruppe* Get_Querschnittsgruppe_Nummer(const Querschnitt* q, int nummer);
Querschnittsgruppe* Get_Querschnittsgruppe_Intern(const Querschnitt* q, int intern);

// ---- Group members ----

// Kind 0 only: a new bar {node, area}, the node counted; null otherwise.
Punktgruppe_Eintrag* Add_Punkt_to_Punktgruppe(Querschnittsgruppe* g, Querschnittsknoten* k,
                                              double flaeche);
int Count_Punktgruppe_Punkte(const Querschnittsgruppe* g);
Punktgruppe_Eintrag* Get_Punktgruppe_Punkt(const Querschnittsgruppe* g, int index);
void Set_Punktgruppe_Flaeche(Punktgruppe_Eintrag* e, double flaeche);
// Kind 1 only: appends a bounding edge, counted; 1, else 0.
int Add_Kante_to_Flaechengruppe(Querschnittsgruppe* g, Querschnittskante* e);
int Count_Flaechengruppe_Kanten(const Querschnittsgruppe* g);
Querschnittskante* Get_Flaechengruppe_Kante(const Querschnittsgruppe* g, int index);
// Kind 3 only: a new strip {edge, thickness}, the edge counted; null otherwise.
Liniengruppe_Eintrag* Add_Linie_to_Liniengruppe(Querschnittsgruppe* g, Querschnittskante* e,
                                                double dicke);
int Count_Liniengruppe_Linien(const Querschnittsgruppe* g);
Liniengruppe_Eintrag* Get_Liniengruppe_Linie(const Querschnittsgruppe* g, int index);
// Kind 2 only: 1, else 0.
int Set_Kreisgruppe_Radius(Querschnittsgruppe* g, double radius);
// Releases the old law and counts the new one when they differ; 1.
int Set_Gruppe_Spannungsdehnungslinie(Querschnittsgruppe* g, Spannungsdehnungslinie* l);
// y and z only; y', z' follow at the next transformation.
void Set_Querschnittsknoten_Koordinaten(Querschnittsknoten* k, double y, double z);
void Set_Querschnittskante_Stich(Querschnittskante* e, double stich);

// ---- Settings and fields ----

// Stores a different setting (null: {0, 0, 0.0}) and clears flag 0x4; 1.
int Set_Querschnitt_Auswertungsart(Querschnitt* q, const Auswertungsart* a);
int Get_Querschnitt_Auswertungsart(const Querschnitt* q, Auswertungsart* out);
// The group's previous setting into out and the new one stored; with a null
// group or setting out gets {0, 0, 1.0} and nothing is stored.
void Set_Gruppe_Auswertungsart(Auswertungsart* out, Querschnittsgruppe* g,
                               const Auswertungsart* a);
// The group's setting, {0, 0, 1.0} for a null group.
void Get_Gruppe_Auswertungsart(Auswertungsart* out, const Querschnittsgruppe* g);
// Copies a field that is active (the analysis option 0x10000 on, its own flag
// 0x10000, a value non-zero), zeroes the group's field otherwise; 1.
int Set_Gruppe_Dehnungsfeld(Querschnittsgruppe* g, const Gruppen_Dehnungsfeld* f);
// The caller's extra bytes, null when there are none.
void* Get_Querschnitt_Zusatzdaten(Querschnitt* q);
// Sets or clears 0x8000, always clears 0x800; the previous state 0 or 1.
int Set_Querschnitt_Huellenverfahren(Querschnitt* q, int an);

// ---- Reference system ----

// Stores (y0, z0, alpha), or its inverse when mode has bit 1; 1.
int Set_Querschnitt_Bezugssystem(Querschnitt* q, double y0, double z0, double alpha, int mode);
int Set_Querschnitt_Bezugssystem_Record(Querschnitt* q, const Bezugssystem* s, int mode);
// Copies source into target and, with mode bit 1, inverts the target; 1.
int Copy_Bezugssystem(const Bezugssystem* quelle, Bezugssystem* ziel, int mode);
// A Cartesian plane {value, slope y, slope z, two words} in the system
// (y0, z0, alpha); the trailing words are copied. Null source: zero target, 0.
int Transform_Dehnungsebene(const Gruppen_Dehnungsfeld* quelle, double y0, double z0,
                            double alpha, Gruppen_Dehnungsfeld* ziel);
// y', z' of every node; sets 0x1 and remembers the system; 1.
int Transform_Querschnittsknoten(Querschnitt* q);

// ---- Cached data ----

// Clears mask & 0x10007; 1.
int Reset_Querschnitt_Status(Querschnitt* q, uint32_t mask);
// Coordinates, strain limits, law evaluation and field check as needed;
// 1 when every step run succeeded. mask (may be null) clears bits first.
int Update_Querschnitt(Querschnitt* q, const uint32_t* mask);
// Sets 0x20000 when a group field is active (tested whatever the options),
// then 0x10000; 1.
int Check_Querschnitt_Gruppenfelder(Querschnitt* q);

// ---- Stress-strain laws ----

// A new law (count 0, copied name, no reference law, reference value -1, no
// segments); null for null values or when memory runs out.
Spannungsdehnungslinie* New_Spannungsdehnungslinie(int nummer, uint32_t typ, const char* name,
                                                   const double werte[10]);
// Frees the name, releases the reference law, frees the record.
void Delete_Spannungsdehnungslinie(Spannungsdehnungslinie* l);
// A whole copy, header included, own name; the reference law gets a count.
Spannungsdehnungslinie* Copy_Spannungsdehnungslinie(const Spannungsdehnungslinie* l);
// Type, name, values and reference block of source into target; 1.
int Copy_Spannungsdehnungslinie_Daten(Spannungsdehnungslinie* ziel,
                                      const Spannungsdehnungslinie* quelle);
// New values; clears the section's flag 0x4 when a section is given; 1.
int Set_Spannungsdehnungslinie_Werte(Querschnitt* q, Spannungsdehnungslinie* l,
                                     const double werte[10]);
// Replaces the reference law (counted) and the reference value; 1.
int Set_Spannungsdehnungslinie_Bezug(Spannungsdehnungslinie* l, Spannungsdehnungslinie* bezug,
                                     double wert);
// The predefined law of exactly that name ("B25", "BSt 500 S", "C30/37", …),
// or null. Predefined laws are constant: copy them before use.
const Spannungsdehnungslinie* Find_Spannungsdehnungslinie(const char* name);
// Number of predefined laws and the law at index (null outside).
int Count_Vordefinierte_Linien();
const Spannungsdehnungslinie* Get_Vordefinierte_Linie(int index);
// Values of a bilinear steel law from E and ft in MN/m², limit strain (≤ 0:
// 150 ‰) and hardening slope; 1, 0 for a null output.
int Init_Stahl_Spannungsdehnungslinie(double e_modul, double ft, double grenzdehnung,
                                      double verfestigung, double werte[10]);
// Evaluates the law into its segment table with the setting (null: zero).
// 1; 0 for shape families 5 and 6 without elastic range (P = 0) and for
// family 6 with epsZ = epsu, which get no segments.
int Calc_Spannungsdehnungslinie(Spannungsdehnungslinie* l, const Auswertungsart* a);
int Calc_Spannungsdehnungslinie_Safe(Spannungsdehnungslinie* l, const Auswertungsart* a);
// -|epsu| and the tensile limit (unbounded for one-sided laws): 1 one-sided,
// 2 two-sided, 0 for null arguments.
int Get_Spannungsdehnungslinie_Grenzen(const Spannungsdehnungslinie* l, double* druck,
                                       double* zug);
// 1 for a law stressed on one side only (concrete-like), else 0.
int Is_Einseitige_Linie(const Spannungsdehnungslinie* l);
// The section's four strain limits; sets 0x2; 1.
int Calc_Querschnitt_Grenzdehnungen(Querschnitt* q);
// Evaluates every law with the section's setting; sets 0x4 (0x2000 for a
// pre-strain); 1 when every law evaluated.
int Calc_Querschnitt_Linien(Querschnitt* q);
// The same, then mode 1 keeps only the tension branch, mode 2 only the
// compression branch (a segment spanning strain 0 is first split there); 1.
int Calc_Querschnitt_Linien_Bereich(Querschnitt* q, int mode);
// The group's law values into out; new values (may be null) are written into
// that law without invalidating its evaluation. Null group: "B35".
void Get_Gruppe_Linienwerte(double out[10], Querschnittsgruppe* g, const double* neu);
// Copy of the group's law values ("B35" for a null group); returns out.
double* Copy_Gruppe_Linienwerte(double out[10], const Querschnittsgruppe* g);

// Stress and tangent of one segment at strain e (shapes of the kernels).
double Linienabschnitt_Spannung(const Linienabschnitt* s, double e, double* tangente);
