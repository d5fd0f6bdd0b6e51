// The column exchange record: the block "VANKI START" ... "VANKI ENDE" of
// typed data (data version 2.06) through which the column programs hand on
// one column: system, concrete and timber section, loads (qlast.h), the
// options of the concrete and timber verifications, program and output-list
// options, a list of reals, the program's version text and the active
// national annex. The program keeps one global record that other parts
// read directly (column length, timber section, timber options); the
// timber section also travels alone in the member record of the section
// editor, and the return information is a block of its own.
//
// Counts read from a document are bounded (kQLastMaxCount): a count below 0
// or above it fails the read.
//
//   VankiData, VankiQBeton, VankiQHolz, VankiNwHolz, VankRetinfo
//   Init_/Copy_/Free_VankiData, Global_VankiData, Prepare_Global_VankiData,
//   Read_VankiData, Write_VankiData
//   Init_VankiQBeton, VankiQBeton_Area, VankiQBeton_Axis_Distance,
//   VankiQBeton_Clear_Distance
//   Init_/Copy_/Free_VankiQHolz, VankiQHolz_Area, Read_/Write_VankiQHolz
//   Init_/Copy_/Free_VankRetinfo, Read_/Write_VankRetinfo
#pragma once

#include <cstdio>

#include "vuklib/qlast.h"

inline constexpr double kVankiDataVersion = 2.06;
inline constexpr double kVankiQHolzVersion = 1.96;
inline constexpr double kVankRetinfoVersion = 1.4;
inline constexpr int kVankiTextSize = 261;
inline constexpr int kVankiVersionSize = 100;
inline constexpr int kVankiNwBeton = 14;
inline constexpr int kVankiOli = 19;

struct VankiQBeton {
  int shape;  // 0 rectangle, 1 circle
  double b, h;
  int value1, value2;
  int layout;  // 0 group 1; 1, 3, 4 group 2; 2 both
  double axisDistance;
  double cover;
  int stirrupIndex;
  struct Group {
    int first;
    int diameterIndex;
    int doubling;  // below 2: half the bar enters the edge distance
    int direct;    // not 0: the axis distance is given
    double value;
    int option;
  } group[2];
  double finalValue;
};

struct VankiQHolz {
  int shape;  // 0 rectangle, 1 circle
  double b, h;
  int materialKind;
  int option;
  int gradeIndex;
};

// Options of the timber verification; the named ones are read by the timber
// member rules, the others are carried.
struct VankiNwHolz {
  int serviceClass = 1;
  int option2 = 0;
  int creep = 1;  // stiffness of compression members reduced for creep
  int option4 = 1;
  int triple_i[3][2] = {{1, 1}, {1, 1}, {0, 1}};
  double triple_d[3] = {1.0, 1.0, 1.0};
  double option14 = 3.0;
  int option15 = 1, option16 = 1, option17 = 1, option18 = 0;
  int selectionCode = 0;  // old form of the switches; 5 when they are valid
  int switches[4] = {1, 1, 1, 1};
  int option24 = 1;
  double option25 = 2.4, option26 = 30.0;
  int option27 = 1, option28 = 1;
};

struct VankiData {
  // System part.
  int systemMode;
  int groupCode[2];
  double groupValues[2][3];
  double columnLength;
  VankiQBeton qBeton;
  VankiQHolz qHolz;
  QLast loads;
  // Concrete verification options in block order (integers held as reals)
  // and the foundation text (owned).
  double nwBeton[kVankiNwBeton];
  char* foundationText;
  VankiNwHolz nwHolz;
  // Program options.
  int material;  // 0 reinforced concrete, 1 timber
  int timberSecondOrder;
  int programOption3;
  char text1[kVankiTextSize], text2[kVankiTextSize];
  // Output-list options in block order (integers held as reals).
  char text3[kVankiTextSize];
  double oli[kVankiOli];
  int realCount;
  double* reals;  // owned
  char versionText[kVankiVersionSize];
};

struct VankRetinfo {
  int field1;
  double field2, field3, field4;
  char field5[kVankiVersionSize];
  double field6, field7, field8;
  int field9, field10;
  double field11, field12;
};

// All defaults; the loads with the standard actions at the default height 3.
void Init_VankiData(VankiData* v);
void Copy_VankiData(VankiData* to, const VankiData* from);
void Free_VankiData(VankiData* v);
// The program's record (filled with the defaults on first use).
VankiData& Global_VankiData();
// The defaults on the first call; then the application code: '#' material 0
// and unit weight 25, '$' material 1 and unit weight 7.
void Prepare_Global_VankiData();
// The block from f into the global record: 0 success or no data, 1 failure.
int Read_VankiData(FILE* f);
// The global record as the block: 0, or 1 on failure.
int Write_VankiData(FILE* f);

void Init_VankiQBeton(VankiQBeton* q);
double VankiQBeton_Area(const VankiQBeton* q);
double VankiQBeton_Axis_Distance(const VankiQBeton* q);
double VankiQBeton_Clear_Distance(const VankiQBeton* q);

void Init_VankiQHolz(VankiQHolz* q);
void Copy_VankiQHolz(VankiQHolz* to, const VankiQHolz* from);
void Free_VankiQHolz(VankiQHolz* q);
double VankiQHolz_Area(const VankiQHolz* q);
// The nested structure "VANKI_Q_HOLZ" in the typed data being read or
// written; data older than 1.95 holds the fields without structure lines.
int Read_VankiQHolz(VankiQHolz* q);
int Write_VankiQHolz(const VankiQHolz* q);

void Init_VankRetinfo(VankRetinfo* r);
void Copy_VankRetinfo(VankRetinfo* to, const VankRetinfo* from);
void Free_VankRetinfo(VankRetinfo* r);
int Read_VankRetinfo(FILE* f, VankRetinfo* r);
int Write_VankRetinfo(FILE* f, const VankRetinfo* r);
