// Concrete and reinforcing-steel grades of a reinforced-concrete check and
// the partial safety factors of the materials.
//
// A check needs a concrete grade, a reinforcing steel for bending and one
// for shear: the Grade_Selection keeps their codes with the old-code
// records and the grade records (material/guete.h). Concrete codes: 0..4
// the old grades B15 … B55, 5..19 the classes C12/15 … C100/115, 20 a
// user-defined concrete. Steel codes: 0..2 the old steels, 3 and 4 the
// B500A / B500B steels, 5 a user-defined steel. A stored block writes 999
// for a user-defined grade. Newer grades can be converted to the old code
// edition, with a message naming the component.
//
// The material factors γc and γs are given per design situation; the
// default sets are all 1.0 (kind 0), DIN 1045-1 (kind 1) and the German
// national annex of EN 1992 (other kinds). The output-list tables print
// grades, their values and the factors.
//
// Naming kind (int argument): 0 old grades only; 1 the newer steels are
// named "BSt 500 (A)"/"BSt 500 (B)"; other values "B500A"/"B500B".
//
//   Situation_Name, Situation_Short_Name           design situations
//   Grade_Selection_Init, _Copy, _Read, _Write     the selection record
//   Concrete_Grade_To_Old, Steel_Grade_To_Old      conversion to old grades
//   Steel_Grade_Init_B500                          B500A / B500B
//   Material_Factor_Defaults, Material_Factors_Default_Germany,
//   Material_Factors_Default_Record, Material_Factors_Copy,
//   Material_Factors_Read, Material_Factors_Write  safety factors
//   Concrete_Grade_Table, Steel_Grade_Table, Material_Factor_Table,
//   Material_Set_Table, Material_Set_Short_Table,
//   Grade_Selection_Table                          output-list tables
#pragma once

#include <cstdio>

#include "material/guete.h"

// Grade codes.
inline constexpr int kConcreteCodeFree = 20;
inline constexpr int kSteelCodeFree = 5;
inline constexpr int kStoredFreeCode = 999;

// Design situations, in the order of the factor arrays.
inline constexpr int kSituationPersistent = 0;
inline constexpr int kSituationAccidental = 1;
inline constexpr int kSituationEarthquake = 2;
inline constexpr int kSituationFatigue = 3;
inline constexpr int kSituationFire = 4;
inline constexpr int kSituationCount = 5;

// The grades of a reinforced-concrete check.
struct Grade_Selection {
  int concrete_code = 0;
  int bending_steel_code = 0;
  int shear_steel_code = 0;
  int caller_value = 0;  // the caller's own; not copied
  Betonguete_Alt_Satz old_concrete;
  Betonstahl_Alt_Satz old_bending_steel;
  Betonstahl_Alt_Satz old_shear_steel;
  Betonguete_Satz concrete;
  Betonstahl_Satz bending_steel;
  Betonstahl_Satz shear_steel;
  int cleared[5] = {};  // 0 after every initialisation and read; not copied
};

// γc and γs per design situation (persistent and transient, accidental,
// earthquake, fatigue, fire).
struct Material_Factors {
  double gamma_c[kSituationCount] = {};
  double gamma_s[kSituationCount] = {};
};

// A concrete, a steel and their factors, for the output tables.
struct Material_Set {
  Betonguete_Satz concrete;
  Betonstahl_Satz steel;
  double gamma_c = 0.0;
  double gamma_s = 0.0;
};

// The library's default factor record.
struct Material_Factors_Default {
  int kind = 0;
  char annex_name[32] = {};
  Material_Factors factors;
  int filled = 0;
};

// "ständig und vorübergehend", "außergewöhnlich", "Erdbeben", "Ermüdung",
// "Brand", else "???"; in a buffer the next call overwrites.
const char* Situation_Name(int kind);
// "ständig", "außerg.", "Erdbeb.", "Ermüd.", "Brand", else "???".
const char* Situation_Short_Name(int kind);

// Initial grades: kind 0 B25 and BSt 500 S, else C25/30 and B500A (named by
// the kind); the concrete record C25/30 in either case. Returns 0.
int Grade_Selection_Init(Grade_Selection* selection, int naming_kind);
// Copies everything but the caller's value and the cleared ints.
void Grade_Selection_Copy(Grade_Selection* destination, const Grade_Selection* source);
// Reads the block of Grade_Selection_Write on the typed-data reader. Kind 0
// reads the codes only and limits them to the old grades; other kinds read
// the values and fill the records. 0, or 1 on a read error.
int Grade_Selection_Read(Grade_Selection* selection, int naming_kind);
// Writes the block on the typed-data writer; with values the user-defined
// records and the density of a table grade follow each code. 0, or 1 on a
// write error.
int Grade_Selection_Write(const Grade_Selection* selection, int with_values);
// The block's leading number as last read.
double Grade_Selection_Block_Value();

// The old concrete code of a code (0..4 unchanged; C12/15 … C40/50 by
// strength, any other code B25). With a component name the change is
// reported through Tool_Message.
int Concrete_Grade_To_Old(int code, const char* component);
// The old steel code (0..2 unchanged, any other BSt 500 S), reported alike.
int Steel_Grade_To_Old(int code, const char* component);
// Init_Betonstahl, then the name "B500A" (0) or "B500B" (1); other
// values do nothing.
void Steel_Grade_Init_B500(Betonstahl_Satz* steel, int index);

// Fills the default set of the kind: 0 all 1.0, 1 DIN 1045-1, other kinds
// the German national annex (activated for the moment, the active annex
// comes back). The fire factors stay 1.0. Returns 0.
int Material_Factor_Defaults(int kind, int unused, Material_Factors* factors);
// Fills the default record: kind 2, annex "Deutschland", its factors.
void Material_Factors_Default_Germany();
// The default record (filled 0 until Material_Factors_Default_Germany).
const Material_Factors_Default* Material_Factors_Default_Record();
void Material_Factors_Copy(Material_Factors* destination, const Material_Factors* source);
// The factor structure (version 1) without the fire factors; 0, or 1 on an
// error.
int Material_Factors_Read(Material_Factors* factors);
int Material_Factors_Write(const Material_Factors* factors);

// Output-list tables.
void Concrete_Grade_Table(FILE* file, Betonguete_Satz concrete);
// kind 1 adds "(Biegebewehrung) ", 2 "(Schubbewehrung) " before the name.
void Steel_Grade_Table(FILE* file, Betonstahl_Satz steel, int kind);
// Heading "Materialsicherheitsbeiwerte" at the level and a table of the
// situations (filter: five ints, a situation shown when its int is not 0;
// null shows all); values that differ from the default set of the kind at
// two decimals are emphasised.
void Material_Factor_Table(FILE* file, int level, const Material_Factors* factors, int default_kind,
                           int passed_on, const int* filter);
// Concrete and steel side by side and the factors line.
void Material_Set_Table(FILE* file, Material_Set set);
// The three-line table of names and factors.
void Material_Set_Short_Table(FILE* file, Material_Set set);
// The grades of a selection: the old names, the names, or the full tables.
void Grade_Selection_Table(FILE* file, Grade_Selection selection, int detailed, const char* title);
