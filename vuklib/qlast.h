// The loads of a column in the column exchange block: the self-weight
// settings, actions with load cases, each with point and line loads, and
// imperfections; with their standard contents (twelve actions), copies,
// counts, direction tests, resultants, clearing, removal of empty entries
// and the nested structure "QLAST START" ... "QLAST ENDE" of typed data.
//
// Heights along the column axis (x) in m from its lower end; forces in kN,
// moments in kNm, line loads in kN/m. Arrays are owned by the record that
// holds their count (Tool_Realloc); links to the owning action and load
// case are kept in memory only and set again by every operation that moves
// elements.
//
//   QLast, QEinw, QLastfall, QEinzellast, QLinienlast, QImperfektion
//   Init_/Free_/Copy_QLast, Read_QLast, Write_QLast
//   Init_/Free_/Copy_QEinw, Copy_QEinw_Lastfaelle
//   Init_/Free_/Copy_QLastfall, Copy_QLastfall_Loads
//   Init_/Free_/Copy_QEinzellast, Init_/Free_/Copy_QLinienlast,
//   Init_QImperfektion, Set_QLast_Default_Height, QLast_Default_Height
//   QLast_Count_Lastfaelle/_Einzellasten/_Linienlasten, QLastfall_Count_Loads
//   QLastfall/QEinw/QLast_Has_Direction, QLastfall/QEinw/QLast_Resultants
//   QLast_Clear_Direction, QLast_Remove_Empty, QLast_Relink
#pragma once

inline constexpr int kQLastTextSize = 100;  // 99 characters and the end
inline constexpr double kQLastVersion = 1.46;
// Counts read from a document above this fail the read.
inline constexpr int kQLastMaxCount = 10000;

struct QEinw;
struct QLastfall;

struct QEinzellast {
  int id;
  QEinw* action;
  QLastfall* loadCase;
  int type;  // 2 at the head ("Kopf"), else at height
  double height;
  double value1, value2;
  double N, Qy, Qz;
  double Mx, My, Mz;
};

struct QLinienlast {
  int id;
  QEinw* action;
  QLastfall* loadCase;
  int kind;       // 0 distributed, 1 self weight (kN/m3), 2 other
  int direction;  // 0 x, 1 y, 2 z
  int option;
  double range1, range2;
  double lowerHeight, upperHeight;  // negative: lower end, column length
  double value3, value4;
  double qLower, qUpper;
};

struct QLastfall {
  int id;
  char name[kQLastTextSize];
  QEinw* owner;
  int attribute;
  int pointLoadCount;
  QEinzellast* pointLoads;
  int lineLoadCount;
  QLinienlast* lineLoads;
};

struct QEinw {
  int id;
  int active;
  char name[kQLastTextSize];
  int kind;      // 0 permanent, 1 variable, 4 special, 5 earthquake
  int category;  // 0 .. 10
  int loadCaseCount;
  QLastfall* loadCases;
};

struct QImperfektion {
  int id;
  char name[kQLastTextSize];
  int direction;     // 0 in y, 1 in z
  double value[6];   // value1 .. value6; value3 .. value6 make it non-empty
};

struct QLast {
  int selfWeight;
  int selfWeightPerLength;  // 0 from unitWeight, 1 from weightPerLength
  double unitWeight;        // kN/m3
  double weightPerLength;   // kN/m
  int actionCount;
  QEinw* actions;
  int option;
  int imperfectionCount;
  QImperfektion* imperfections;
};

// The head and the standard twelve actions; any content is dropped
// without being freed (use on a fresh record).
void Init_QLast(QLast* q);
void Free_QLast(QLast* q);
void Copy_QLast(QLast* to, const QLast* from);
// The structure in the typed data being read / written; 0, or 1 on failure.
int Read_QLast(QLast* q);
int Write_QLast(const QLast* q);

void Init_QEinw(QEinw* a);
void Free_QEinw(QEinw* a);
void Copy_QEinw(QEinw* to, const QEinw* from, int with_load_cases);
void Copy_QEinw_Lastfaelle(QEinw* to, const QEinw* from);
void Init_QLastfall(QLastfall* lf, QEinw* owner, const char* name);
void Free_QLastfall(QLastfall* lf);
void Copy_QLastfall(QLastfall* to, const QLastfall* from, int with_loads);
void Copy_QLastfall_Loads(QLastfall* to, const QLastfall* from);
void Init_QEinzellast(QEinzellast* p, QEinw* action, QLastfall* lf);
void Init_QLinienlast(QLinienlast* l, QEinw* action, QLastfall* lf);
void Init_QImperfektion(QImperfektion* imp, const char* name);
void Copy_QEinzellast(QEinzellast* to, const QEinzellast* from);
void Copy_QLinienlast(QLinienlast* to, const QLinienlast* from);
void Free_QEinzellast(QEinzellast* p);
void Free_QLinienlast(QLinienlast* l);

// The default height of new loads: value rounded to a whole number.
void Set_QLast_Default_Height(double value);
int QLast_Default_Height();

int QLast_Count_Lastfaelle(const QLast* q);
int QLast_Count_Einzellasten(const QLast* q);
int QLast_Count_Linienlasten(const QLast* q);
int QLastfall_Count_Loads(const QLastfall* lf);

// 1 when a load acts in the direction 'x', 'y' or 'z'.
int QLastfall_Has_Direction(const QLastfall* lf, char direction);
int QEinw_Has_Direction(const QEinw* a, char direction);
int QLast_Has_Direction(const QLast* q, char direction);

// Resultant forces in x, y and z over the column length: sign 0 all, < 0
// the negative parts only, > 0 the positive parts only. Each result pointer
// may be null.
void QLastfall_Resultants(const QLastfall* lf, int sign, double length, double* x, double* y, double* z);
void QEinw_Resultants(const QEinw* a, int sign, double length, double* x, double* y, double* z);
void QLast_Resultants(const QLast* q, int sign, double length, double* x, double* y, double* z);

// Clears the forces in direction force ('x', 'y', 'z'), the moments about
// moment, the line loads in force's direction and the imperfections in it.
void QLast_Clear_Direction(QLast* q, char force, char moment);
// Removes load cases without a non-zero load and empty imperfections.
void QLast_Remove_Empty(QLast* q);
// Sets every link of the record again (after a caller resized its arrays).
void QLast_Relink(QLast* q);
