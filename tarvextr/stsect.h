// Steel section record and steel grade of the steel checks: the least of
// them that the pile's section drawing uses.
//
// A section record describes a steel section by its shape code (4 I-shaped,
// 8 rectangular hollow, 9 round tube) and its plate dimensions in mm; the
// check computes its area. A grade record carries the grade index and the
// plate thickness its values hold for. Rolled profiles come from the
// profile database, which is not part of the program yet: it reports itself
// unavailable.
//
//   Steel_Section_Record, Steel_Grade
//   Init_Steel_Section_Record, Check_Querschnittsbeschreibung
//   Steel_Profile_DB_Available, Steel_Profile_Lookup_Name, Steel_Profile_To_Record
//   Init_Steel_Grade, Set_Steel_Grade_Thickness
#pragma once

inline constexpr int kSteelShapeI = 4;
inline constexpr int kSteelShapeBox = 8;
inline constexpr int kSteelShapeTube = 9;

struct Steel_Section_Record {
  int typed;
  int shape_code;  // kSteelShape*, 0 none
  char name[41];
  // mm. I and box: h, t_w, upper b, upper t_f, lower b, lower t_f; tube: D, t.
  double dims[6];
  int grade_index;
  double thickness;  // governing plate thickness, mm
  double area;       // mm², set by Check_Querschnittsbeschreibung
};

struct Steel_Grade {
  int index;  // -1 none
  double thickness;
};

// Clears the record (shape code 0, grade index -1).
void Init_Steel_Section_Record(Steel_Section_Record* record);
// Checks the dimensions of the shape and computes the area. 1 for a usable
// section, else 0 (area 0).
int Check_Querschnittsbeschreibung(Steel_Section_Record* record, int mode, int flags, const char* title);

// 1 when the profile database can be used (sets it up on first use), else 0:
// not available yet.
int Steel_Profile_DB_Available(void* entry);
// The database entry of a profile name; null while the database is missing.
void* Steel_Profile_Lookup_Name(void* entry, const char* name);
// Fills the record of a rolled profile; 0 while the database is missing.
int Steel_Profile_To_Record(void* entry, char* name, Steel_Section_Record* record);

void Init_Steel_Grade(Steel_Grade* grade);
// Sets the grade's values for a plate thickness in mm.
void Set_Steel_Grade_Thickness(Steel_Grade* grade, double thickness, int mode, int flags, const char* title);
