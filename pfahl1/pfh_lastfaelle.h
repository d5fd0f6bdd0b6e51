// The pile's generated load cases.
//
// The engineer enters head loads per load case and options for self weight,
// eccentric load application, skin friction, negative skin friction and
// imperfections; the beam engine only computes load objects of the actions
// container. Before every calculation these operations rebuild, in the
// current container, the load objects and load cases standing for those
// inputs. Their factors in each collective are set by the collective step
// (pfh_kollektiv). The generated load cases are kept here by reference:
//
//   "Exzentr. in X-Richtung"   head moment about y = 1
//   "Exzentr. in Y-Richtung"   head moment about x = 1
//   "G,Enk1___", "G,Enk2___"   axial head force from negative skin friction
//                              (ultimate, serviceability limit state)
//   "qs,k"                     skin friction per layer along the bedded part
//   "Imperfektion X-/Y-Richtung"  pre-deformation line loads
//
// Generated line loads carry a generator mark in their form word: 1 self
// weight, 3 skin friction, 0 imperfection.
//
//   Remove_Lastobjekte, Create_Kopflasten, Create_Eigengewicht,
//   Print_Eigengewicht, Get_Eigengewicht_Lastfall_Nummer,
//   Get_Staendiger_Lastfall, Create_Enk_Lastfaelle,
//   Create_Mantelreibung_Lastfall, Create_Exzentrizitaet_Lastfaelle,
//   Create_Imperfektion_Lastfaelle, Remove_Enk_Lastfaelle,
//   Remove_Mantelreibung_Lastfall, Remove_Exzentrizitaet_Lastfaelle,
//   Remove_Imperfektion_Aktion, Get_Pfahl_Exzentrizitaet,
//   Is_Generierter_Lastfall, Is_Generierter_Lastfall_Id, Pfh_Generiert
#pragma once

#include <cstdio>

struct BodenProfil;
struct Einwirkung;
struct Lastfall;
struct PfahlDaten;

// Generator marks of the generated line loads. A mark sits above the form
// byte of the load's kind word: the form is the partial one, so a load lies
// from a after its start point to b before its end point, whatever the mark.
inline constexpr int kGeneriertImperfektion = 0;
inline constexpr int kGeneriertEigengewicht = 1;
inline constexpr int kGeneriertMantelreibung = 3;
inline constexpr int Pfh_Generator_Mark(int kind) { return kind >> 8; }

// The references of the generated load cases (null when not made).
struct Pfh_Generiert {
  Lastfall* exzentr_x;
  Lastfall* exzentr_y;
  Lastfall* enk1;
  Lastfall* enk2;
  Lastfall* mantelreibung;
  Lastfall* imperfektion_x;
  Lastfall* imperfektion_y;
};
const Pfh_Generiert* Get_Pfh_Generiert();

// Removes every load object of every load case of the current container.
void Remove_Lastobjekte();
// One head load per load case from its characteristic head values (none for
// imperfections and all-zero values).
void Create_Kopflasten();
// The self-weight line load in the permanent load case (none for a weight of
// 0); removes the previous one first.
void Create_Eigengewicht();
// The number of the load case carrying the self weight; -1 without.
int Get_Eigengewicht_Lastfall_Nummer();
// Heading and line of the self weight in the input protocol; nothing without
// a self-weight load case.
void Print_Eigengewicht(FILE* file, int level);
// Finds or creates the permanent action and load case (telling the engineer
// once when they had to be created); 0 with both set, 1 when creation fails.
int Get_Staendiger_Lastfall(Einwirkung** action, Lastfall** load_case);
// "G,Enk1___" with axial force E_1 and "G,Enk2___" with E_2 (each only when
// above 0.005).
void Create_Enk_Lastfaelle(double E_1, double E_2);
// "qs,k": the skin friction per layer, scaled to a total of about the bedded
// length; nothing with skin_reaction off. Without a usable shaft resistance
// the load case stays empty.
void Create_Mantelreibung_Lastfall(const PfahlDaten* pile, const BodenProfil* soil);
// The two eccentricity load cases: 0 nothing made, 1 only x, 2 both.
int Create_Exzentrizitaet_Lastfaelle();
// The action "Imperfektionen" with its two load cases; their count (0 with
// the buckling check off).
int Create_Imperfektion_Lastfaelle();
// Take the generated load cases by name, and every action flagged as the
// imperfection action, out of the actions. The records are freed once
// neither the verification tree nor a result row names them any more (the
// run's collectives and result rows outlive the clean-up after the run).
void Remove_Enk_Lastfaelle();
void Remove_Mantelreibung_Lastfall();
void Remove_Exzentrizitaet_Lastfaelle();
void Remove_Imperfektion_Aktion();

// Eccentricity of the head load (m): the given one in mode 2, else by pile
// kind (driven 0.1, micro 0.075, bored 0.1·D within 0.1..0.15).
double Get_Pfahl_Exzentrizitaet(const PfahlDaten* pile);
// 1 when the load case is one of the generated ones, else 0.
int Is_Generierter_Lastfall(const Lastfall* load_case);
// The same for the load case whose id is key[0] (a protocol filter).
int Is_Generierter_Lastfall_Id(const int* key);
