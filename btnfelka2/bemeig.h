// The design and material properties of the members as output-list tables:
// covers, base reinforcement, arrangement and maximum ratio of every member
// (and of the circular ones), the material values per code family, and the
// options of every reinforced-concrete verification. Each table is reset
// and closed by a call with a null record; its heading comes with its first
// row of a record in use. The layout follows the application number.
//
//   Set_Bemop_Erlaeuterungen, Get_Bemop_Erlaeuterungen   explanation lines
//   Print_Bemessungseigenschaften_Staebe(_Hoehe)         member table
//   Print_Bemessungseigenschaften_Rundstaebe             circular members
//   Count_Nachweise_DIN1045_1, _EC2, _Typ6x, _Typ9x      families in use
//   Print_Materialeigenschaften_DIN_/EC2_Beton, _Stahl, _Beton_Voll
//   Print_Nachweisoptionen_Staebe                        verification options
//   Get_Max_Betonguete_Index and the constant hooks
#pragma once

#include <cstdio>

struct Stbemop;

// Explanation lines under the titles (1 at start).
void Set_Bemop_Erlaeuterungen(int on);
int Get_Bemop_Erlaeuterungen();

// One row per call; a null record closes the open table (a nonzero member
// number also forgets that the explanation graphic was written). A negative
// section kind of the record takes the argument. dim1/dim2: effective width
// at start and end (layouts 103, 104) or width and thickness (94).
int Print_Bemessungseigenschaften_Staebe(FILE* f, int nr, int kind, int grafik, Stbemop* o,
                                         double dim1, double dim2);
// The same with the height (m) of column members; a table of its own.
int Print_Bemessungseigenschaften_Staebe_Hoehe(FILE* f, int nr, int kind, int grafik, Stbemop* o,
                                               double dim1, double dim2, double hoehe);
// Circular (4) and annular (5) members.
int Print_Bemessungseigenschaften_Rundstaebe(FILE* f, int nr, int kind, int grafik, Stbemop* o);

// Active verifications of the DIN 1045-1, EC 2, 6x and 9x families; 1 for
// applications without the verification management's families.
int Count_Nachweise_DIN1045_1();
int Count_Nachweise_EC2();
int Count_Nachweise_Typ6x();
int Count_Nachweise_Typ9x();

// Material tables per family: concrete, steel, and both in one row. Nothing
// at all (the end call included) when the family is not offered (bits 4
// and 16 of the norm-family word) or no verification of it is active. The
// fourth argument is ignored.
void Print_Materialeigenschaften_DIN_Beton(FILE* f, int nr, int kind, int unused, Stbemop* o);
void Print_Materialeigenschaften_DIN_Stahl(FILE* f, int nr, int kind, int unused, Stbemop* o);
void Print_Materialeigenschaften_EC2_Beton(FILE* f, int nr, int kind, int unused, Stbemop* o);
void Print_Materialeigenschaften_EC2_Stahl(FILE* f, int nr, int kind, int unused, Stbemop* o);
void Print_Materialeigenschaften_DIN_Beton_Voll(FILE* f, int nr, int kind, int unused, Stbemop* o);
void Print_Materialeigenschaften_EC2_Beton_Voll(FILE* f, int nr, int kind, int unused, Stbemop* o);

// The options of one verification (type code typ, number nummer) for member
// nr: a member number below 1 closes the open table (reset and end call);
// else the heading with the first row, then the member's row, or
// "--- deaktiviert ---" when the record is missing, not in use or its check
// is switched off. m: the verification's option record, whose first int is
// its calculation mode (may be null: mode 0).
void Print_Nachweisoptionen_Staebe(FILE* f, int nummer, int nr, Stbemop* o, int typ, const void* m);

// Highest admissible concrete grade index, -1: no limit.
int Get_Max_Betonguete_Index();
int Bemeig_Hook_Minus_Eins();
int Bemeig_Hook_Eins_A();
int Bemeig_Hook_Eins_B();
void Bemeig_Hook_Leer();
