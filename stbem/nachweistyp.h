// Type codes of the reinforced-concrete verifications: the tens digit names
// the code family (1-9 DIN 1045, 31-39 DIN 1045-1, 41-49 EC 2, 61-69
// DIN-Fachbericht 102, 91-99 DIN EN 1992-2; 71/72 and 81/82 fire), the unit
// digit the kind of check (1 design, 2 crack, 3 fatigue, 4 stress, 5, 7
// buckling in state II, 8 deflection in state II, 9 design by second-order
// theory; fire: 11 design, 17 buckling).
//
//   Decode_Nachweistyp, Nachweistyp_Art    kind and family of a code
//   Get_Nachweistyp_Norm                   norm index and grade-list kind
//   Nachweistyp_Tabelle_EC2, Nachweistyp_Tabelle_DIN1045_1
//                                          the types the set-up wizard offers
//   Set_Nachweis_Standardoptionen (also Init_Nachweistyp_Optionen),
//   Set_Nachweis_Standardoptionen_2        default option words of a type
//   Get_Ausgabe_Schalter                   the edition switch an option asks for
#pragma once

#include <cstdint>

// The kind of the code (the code itself for DIN 1045, 0 for a code not
// listed, also 36, 46, 65, 95 and the internal-force types 998, 999) into
// *code; the family flags cleared, then the code's one set. 1 for the new
// codes, 0 for DIN 1045 and unlisted codes. *spare is always 0. Any flag
// pointer may be null.
int Decode_Nachweistyp(int* code, int* family60, int* ec2, int* spare, int* family90);
// The decoded kind alone.
int Nachweistyp_Art(int code);

// Norm index (0 DIN 1045, 1 DIN 1045-1, 2 DIN-Fb 102, 4 EN 1992-1-1, 21
// DIN EN 1992-2) and the kind of grade list (0, 1 or 4) of a code; either
// output may be null. Returns the norm index.
int Get_Nachweistyp_Norm(int code, int* grade_kind);

// A row of the wizard's type tables.
struct Nachweistyp_Zeile {
  int32_t type_word;  // 7, or 0x10000007 for the second-order rows
  int32_t code;
  const char* name;
  int32_t w4, w5, w6, w7;
};
inline constexpr int kNachweistypZeilen = 10;
extern const Nachweistyp_Zeile Nachweistyp_Tabelle_EC2[kNachweistypZeilen];
extern const Nachweistyp_Zeile Nachweistyp_Tabelle_DIN1045_1[kNachweistypZeilen];

// Clears the ten option words of a verification and writes the defaults of
// its type code; 1, or 0 without words.
inline constexpr int kNachweisOptionWorte = 10;
int Set_Nachweis_Standardoptionen(int code, int* words);
int Init_Nachweistyp_Optionen(int code, int* words);
// The second set of defaults (no caller).
int Set_Nachweis_Standardoptionen_2(int code, int* words);

// The edition switch of the standards (0 the current editions) that an
// edition option of the option words asks for: 0 and 1 the earlier
// editions (1), 2 the current ones (0), a larger value itself; DIN-Fb 102
// (family60 set) always 0.
int Get_Ausgabe_Schalter(int option, int family60);
