// The option pages' side of the design options: the process-wide settings
// that the program's start-up gives the pages (options level, creep and
// exposure switches, which codes are offered), the layout values of the
// pages, the working copy Bemop_Seitenwerte that the pages edit between a
// Load_Bemop_Seiten and a Store_Bemop_Seiten of one record, the named
// option sets "STBEM_DATA", and the transfer of values between the
// DIN 1045-1 and the EC 2 set of the working copy.
//
//   Set_Bemop_Normstufe, Set_Bemop_Global_Flag, Set_Bemop_Expositionsklassen,
//   Set_Bemop_Optionsmaske, Set_Bemop_Ermuedung_Angeboten, Set_Bemop_Buegelspalte,
//   Set_Bemop_Kontext                               settings (and getters)
//   Set_Bemop_Seitenbreite, Set_Bemop_Ursprung, Set_Stbemop_Sheet_Titel,
//   Bemop_Layout                                    layout values
//   Set_Bemop_Seitenhoehe                           older name of the width setter
#pragma once

#include <cstdint>
#include <cstdio>

struct Stbemop;

// Options level: 1 only DIN 1045 (7.88), 2 also DIN 1045-1, DIN-Fb 102 and
// EC 2 (initially 0). Each setter stores and returns its argument.
int Set_Bemop_Normstufe(int stufe);
int Get_Bemop_Normstufe();
// Creep and shrinkage may be considered (the document's global data;
// initially 1).
int Set_Bemop_Global_Flag(int flag);
int Get_Bemop_Global_Flag();
// Exposure classes are offered (initially 0).
int Set_Bemop_Expositionsklassen(int flag);
int Get_Bemop_Expositionsklassen();
// Codes offered: 2 DIN 1045 (7.88), 4 DIN 1045-1, 16 EC 2 (initially 23).
int Set_Bemop_Optionsmaske(int maske);
int Get_Bemop_Optionsmaske();
// The fatigue check is offered on the DIN 1045-1 and EC 2 pages (initially
// 1); a program whose members get no fatigue verification switches it off.
int Set_Bemop_Ermuedung_Angeboten(int on);
int Get_Bemop_Ermuedung_Angeboten();
// The stirrup base-reinforcement column of the member tables (initially 0).
int Set_Bemop_Buegelspalte(int on);
int Get_Bemop_Buegelspalte();
// A context pointer the pages test; nothing in this program sets it.
void* Set_Bemop_Kontext(void* kontext);
void* Get_Bemop_Kontext();

// Layout of the option pages in their view area, px.
struct Bemop_Layout_Werte {
  int x0 = 12;           // left margin
  int y0 = 20;           // first row
  int breite = 450;      // page width W
  int hinweis = 225;     // hint column H (from x0)
  int hinweis_box = 220; // left edge of hint boxes (from x0)
  char sheet_titel[80] = "Stabbezogene Bemessungsoptionen";
};
const Bemop_Layout_Werte& Bemop_Layout();
// W := w when w is above 450; the hint column always w / 2 (boxes 5 px
// left of it).
void Set_Bemop_Seitenbreite(int w);
void Set_Bemop_Seitenhoehe(int w);
void Set_Bemop_Ursprung(int x, int y);
// Takes titles of fewer than 80 characters; longer ones are ignored.
void Set_Stbemop_Sheet_Titel(const char* titel);

// The working copy of the option pages. A page variable that mirrors a
// field of the record bears its name; the fields of stbemop_felder.inc
// marked J are reals here. The page-only variables follow.
struct Bemop_Seitenwerte {
#define I(name, def, groups) int32_t name = 0;
#define J(name, def, groups) double name = 0;
#define D(name, def, groups) double name = 0;
#include "btnfelka2/stbemop_felder.inc"
#undef I
#undef J
#undef D
  int32_t d88_volle_schubdeckung_ein = 0;
  int32_t d88_volle_schubdeckung_bereich = 0;  // 1 shear range 2, 2 all ranges
  int32_t d88_mindestbewehrung_zwang_ein = 0;
  int32_t d88_mindestbewehrung_zwang_wahl = 0;  // 1 central, 2 bending restraint
  int32_t d88_rissverfahren_wahl = 0;           // 0 DIN, 2 Schießl, 3 Noakowski
  int32_t din_mindestbewehrung_zwang_aktiv = 0, ec2_mindestbewehrung_zwang_aktiv = 0;
  int32_t din_expositionsklassen = 0, ec2_expositionsklassen = 0;
  int32_t din_druckstrebe_minimiert = 0, ec2_druckstrebe_minimiert = 0;
  int32_t din_ohne_min_vrdct = 0, ec2_ohne_min_vrdct = 0;
  int32_t din_profil_ermitteln = 0, ec2_profil_ermitteln = 0;
  int32_t din_randzone_vorgabe_aktiv = 0, ec2_randzone_vorgabe_aktiv = 0;
  int32_t din_beflammt_links = 0, din_beflammt_rechts = 0, din_beflammt_oben = 0,
          din_beflammt_unten = 0;
  int32_t ec2_beflammt_links = 0, ec2_beflammt_rechts = 0, ec2_beflammt_oben = 0,
          ec2_beflammt_unten = 0;
  int32_t din_grundbewehrung_aus_stab = 0, ec2_grundbewehrung_aus_stab = 0;
  int32_t din_kriechzahl_berechnen = 0, din_schwinddehnung_berechnen = 0;
  int32_t ec2_kriechzahl_berechnen = 0, ec2_schwinddehnung_berechnen = 0;
  int32_t din_kriechzahl_berechnen_gespeichert = 0, din_schwinddehnung_berechnen_gespeichert = 0;
  int32_t ec2_kriechzahl_berechnen_gespeichert = 0, ec2_schwinddehnung_berechnen_gespeichert = 0;
  int32_t materialdaten_betonguete = 0;
  int32_t materialdaten_vorhanden = 0;
  double materialdaten_rohdichte = 0;
  double plattenbreite_ende = 0;
  int32_t plattenbreite_veraenderlich = 0;
  // Field by field: a dialog keeps its record when the pages are as loaded.
  bool operator==(const Bemop_Seitenwerte&) const = default;
};

// The working copy (zero at start).
Bemop_Seitenwerte& Bemop_Seiten();
// The density the component's material data give (the pages show it).
double* Bemop_Materialdaten_Rohdichte();

// Copies the record (adjusted first) into the working copy for a member of
// the kind (3 rectangular or general, 4 circular, 5 annular; 1, 2, 7 and 99
// in some component programs). Returns 0.
int Load_Bemop_Seiten(Stbemop* record, int art);
// Copies the working copy back into the record, the groups of its mask
// (else of the codes offered), then adjusts the record.
void Store_Bemop_Seiten(Stbemop* record, int art);
// Kind of member of the last load.
int Bemop_Seiten_Art();

// Change callbacks of number fields (the view areas' form): negative to 0,
// positive to 0, into 0..1, into 0.1..1.
void Clip_Negative_To_Zero(double* wert);
void Clip_Positive_To_Zero(double* wert);
void Clip_To_Unit_Range(double* wert);
void Clip_To_Tenth_Or_One(double* wert);

// The named option sets "STBEM_DATA" ("Bemessungsangaben für Stäbe"); data
// points to the member kind. Returns the dialog's result.
int Register_Stbem_Data(void* data);
// Save: the working copy as a block (key 0) of a new record. Load: a block
// into the working copy (nothing when it cannot be read).
void Save_Stbem_Data(FILE* file, void* data);
void Load_Stbem_Data(FILE* file, void* data);

// Carries the density, the grades and the material values of the working
// copy from one code set to the other (1 DIN 1045-1, 4 EC 2): 1; 1 with
// nothing done for equal codes; 0 for another pair.
int Transfer_Bemop_Baustoffe(int von, int nach);
// Carries the other options of one set to the other (1 DIN 1045-1, 4 EC 2)
// for a member of the kind: 1 (also for equal codes, nothing done); 0 when
// a code is 0 or memory runs out.
int Transfer_Bemop_Norm(int von, int nach, int querschnittsart);
// Older name: both transfers, for the kind of the last load.
int Align_Bemop_Seiten(int von, int nach);
