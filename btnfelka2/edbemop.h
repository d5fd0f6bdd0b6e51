// The grade lists of the design options: the concrete and reinforcing-steel
// grades as coloured selection lists, whose positions the design-options
// record and the option pages store. A list depends on its list variant
// (old DIN grades, EN classes, lightweight and Austrian grades, the free
// definition " frei", separators), the steel lists also on the Austrian
// grade lists of the component and on the lattice-girder flag. The shear
// steel list ends with "wie Längsbew." (the grade of the longitudinal bars).
//
// The lists live in three process-wide buffers (50, 20, 20 slots); a list or
// text obtained here stays valid until the next build of the same list.
// Positions beyond a buffer read as an empty slot (" ???", no values).
//
//   Guete_Listeneintrag                            one entry (colour, text)
//   Init_Bemop_Farben                              the six list colours
//   Build_Betonguete_Liste, Build_Stahlguete_Liste, Build_Schubstahl_Liste
//   Get_Betonliste_Frei_Index, Get_Stahlliste_Frei_Index,
//   Get_Schubstahlliste_Laengs_Index               special positions
//   Get_Betonguete_Text, Get_Stahlguete_Text, Get_Schubstahl_Text
//   Skip_Betonliste_Trenner, Skip_Stahlliste_Trenner   off a separator
//   Get_Betonkennwerte_Aus_Liste, Get_Betonguete_fck, Get_Stahlguete_fyk
//   Get_Nachweisnorm                               code family of the verifications
//   Fill_Betonguete_Stringlist, Limit_Betonguete_Index,
//   Get_Betonkennwerte_Nachweisnorm, Get_Betonguete_Text_Nachweisnorm
//   Center_Text, Strip_Blanks                      texts of the output tables
//   Get_Betonguete_Frei_Index, Get_Stahlguete_Frei_Index   older names
#pragma once

#include "vuklib/viewarea_items.h"

using Guete_Listeneintrag = View_Area_List_Entry;

inline constexpr int kBetonListeSlots = 50;
inline constexpr int kStahlListeSlots = 20;

// Sets the six list colours (nearest palette colours).
void Init_Bemop_Farben();

// Fills the buffer with the list of the variant (a variant outside 0..10
// builds variant 4), records its special position; the entry count in
// *count. Returns the buffer.
const Guete_Listeneintrag* Build_Betonguete_Liste(int variant, int* count);
const Guete_Listeneintrag* Build_Stahlguete_Liste(int variant, int* count, int gitter);
const Guete_Listeneintrag* Build_Schubstahl_Liste(int variant, int* count, int gitter);

// Position of " frei" (of "wie Längsbew.") in the list of the variant; -1
// when it has none or the variant lies outside 0..10.
int Get_Betonliste_Frei_Index(int variant);
int Get_Stahlliste_Frei_Index(int variant, int gitter);
int Get_Schubstahlliste_Laengs_Index(int variant, int gitter);

// Two blanks and the entry at the position; "" for a negative position.
// The text stays until the next call of the same getter.
const char* Get_Betonguete_Text(int position, int variant);
const char* Get_Stahlguete_Text(int position, int variant, int gitter);
const char* Get_Schubstahl_Text(int position, int variant, int gitter);

// The position moved to the entry above when it lies on a separator.
int Skip_Betonliste_Trenner(int position, int variant);
int Skip_Stahlliste_Trenner(int position, int variant);

// Material values of the concrete at the position under the design code
// (0 DIN 1045, 1 DIN 1045-1, 2 and 21 the bridge codes, 4 EC 2): *art -1,
// then 0 normal, 1 lightweight concrete, 2 the free grade; Ecm, Poisson
// ratio and the factor only where a table grade stands.
void Get_Betonkennwerte_Aus_Liste(int norm, int position, double rohdichte, int* art,
                                  double* ecm, double* querdehnzahl, double* faktor);
// -fck of the table grade at the position, else -wert.
double Get_Betonguete_fck(int position, double wert, int variant);
// fyk of the table grade at the position, else wert.
double Get_Stahlguete_fyk(int position, double wert, int variant);

// Code family of the component's verifications: 4 EC 2, 21 EC 2-2,
// 1 DIN 1045-1, 2 DIN-Fb 102, 0 DIN 1045, -1 none. With warnen set, shows
// once per process that several families share one modulus.
int Get_Nachweisnorm(int warnen);
// Replaces the sheet string list by the concrete list (variant 1: the
// variant of the verifications).
void Fill_Betonguete_Stringlist(int stringlist, int variant);
// The position limited to the list of the verifications' variant.
int Limit_Betonguete_Index(int position);
void Get_Betonkennwerte_Nachweisnorm(int position, double rohdichte, int* art, double* ecm,
                                     double* querdehnzahl, double* faktor);
const char* Get_Betonguete_Text_Nachweisnorm(int position);

// A new block of n blanks with the text centred in it (the extra blank of
// an odd surplus in front); the caller frees it (Mem_Free). Null when
// memory runs out or n is negative.
char* Center_Text(const char* text, int n);
// A new block with the text without its blanks; null when memory runs out.
char* Strip_Blanks(const char* text);

// Older names of the special positions.
int Get_Betonguete_Frei_Index(int variant);
int Get_Stahlguete_Frei_Index(int variant, const void* unused = nullptr);
