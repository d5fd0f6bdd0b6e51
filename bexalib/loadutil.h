// The loads of the beam system: single loads (load type 1, Einzellast: a
// force and moment, an imposed support deformation or a jump at one point)
// and line loads (load type 2, Linienlast: distributed loads, line moments,
// self weight, temperature, pre-deformations and pre-rotations over a range
// of the axis). They are the payloads of the load objects of the actions
// container (tarvextr/actions/loadcase.h). A load's values sit in its auxiliary
// record; its picture number says what the load is.
//
// The library works in the pile convention (Load_Convention 2): Z is the pile
// axis, X and Y the cross directions. Pictures of the beam convention are
// accepted and behave as their pile-convention equals; the stored picture is
// never changed.
//
// Before the engine takes a load, the converters turn it into a calculation
// load: a code, axis positions, an offset and eleven components in the
// engine's axes (0 along the axis, 1 y, 2 z, 3..5 the moments about them).
// Pile X is engine z, pile Y is y, pile Z is -x.
//
// Records:    Einzellast, Linienlast, SingleLoad_Aux, LineLoad_Aux
// Convention: Get_/Set_Load_Convention, Map_Einzellast_Picture,
//             Map_Linienlast_Picture
// Aux:        Create_/Reset_/Copy_/Free_SingleLoad_Aux, the same for
//             LineLoad_Aux, Copy_LineLoad_Aux_Part
// Types:      Einzellast_Type_Ops, Linienlast_Type_Ops and their slots
//             (Create_/Free_..._Payload, Read_/Write_Einzellast, _Linienlast);
//             the short-line tables Einzellast_Short_Type_Ops,
//             Linienlast_Short_Type_Ops (Read_/Write_..._Short)
// Calculation: Gravity_Direction, Linienlast_To_Calc_Load,
//             Einzellast_To_Calc_Load, the _Shifted variants of both,
//             Einzellast_Desc, Add_Einzellast_From_Desc
#pragma once

#include <cstdio>

struct Activity;
struct Einwirkung;
struct Einw_Type_Ops;
struct Lastfall;
struct Lastobjekt;
struct Pick_Item;
struct SingleLoad_Aux;
struct LineLoad_Aux;

// Load type numbers of the load objects.
inline constexpr int kLoadTypeEinzellast = 1;
inline constexpr int kLoadTypeLinienlast = 2;

struct Einzellast {
  int kind;             // low byte form, bits 8.. category (drawing copies)
  int slot;             // 0..255 in the action's drawing band
  int flags;            // bits above the slot in the file's combined word
  int section;          // chain record from whose point the load is placed
  double local_x;       // m from that point
  double value1, value2;
  double global_x;      // m, derived
  SingleLoad_Aux* aux;  // owned by input records, shared by copies
  int layout[5];        // symbol pixels of the drawing layout
  int reserved;         // -1
  int row;              // copies: 1-based row of the action drawing
  int view_bits;        // copies: views that show it
  Lastobjekt* object;
  Lastfall* load_case;
  Einwirkung* action;
  Activity* activity;   // set while selected
  void* symbol_area;
  Pick_Item* symbol_pick;
  void* label_area;
  Pick_Item* label_pick;
  Einzellast* source;   // copies: the input record
};

struct SingleLoad_Aux {
  int picture;          // 0..22
  int side;             // 1: left / below
  double load[6];       // value 1 force or displacement, 4 moment or rotation;
                        // pictures 20..22: X, Y, Z and about X, Y, Z
  double geometry[6];   // 1, 2 offsets (m), 5 angle (degrees)
  Einzellast* owner;
};

struct Linienlast {
  int kind;             // form byte: 4 trapezoid (a rise, b fall), >4 a and b
                        // are distances from the points, <4 point to point
  int slot;
  int flags;
  int start;            // chain record where the range begins
  int end;              // chain record where it ends
  double a, b;          // m
  double q1, q2;        // the record's ordinates
  double start_x;       // m, derived
  double length;        // m, derived
  LineLoad_Aux* aux;
  int layout[8];
  int reserved;
  int row;
  int view_bits;
  Lastobjekt* object;
  Lastfall* load_case;
  Einwirkung* action;
  Activity* activity;
  void* label_area;
  Pick_Item* label_pick;
  void* symbol_area;
  Pick_Item* symbol_pick;
  Linienlast* source;
};

// Positions 1..12 of a value group are indices 0..11.
struct LineLoad_Aux {
  int picture;          // 0..82
  double start[12];
  double end[12];
  Linienlast* owner;
};

// Line-load forms.
inline constexpr int kFormTrapez = 4;
inline constexpr int kFormPartial = 5;
inline constexpr int kFormPiece = 6;

// --- Convention ---------------------------------------------------------------

// 1 beam convention (at start), 2 pile convention (set by the frame).
int Get_Load_Convention();
void Set_Load_Convention(int convention);
// 7..12 -> 1..6, 16..18 -> 13..15, others unchanged.
int Map_Einzellast_Picture(int picture);
// 23..44 -> picture - 22, 45..63 -> picture + 19, others unchanged.
int Map_Linienlast_Picture(int picture);

// --- Auxiliary records --------------------------------------------------------

// Allocates, stores and resets the record's auxiliary record; NULL for NULL or
// when memory runs out (the record's pointer then stays).
SingleLoad_Aux* Create_SingleLoad_Aux(Einzellast* record);
// Picture 0, side 0, all values 0, owner the record. Returns the record.
Einzellast* Reset_SingleLoad_Aux(Einzellast* record);
// Copies every field (owner the target), or resets the target's when the
// source has none. Returns the target.
Einzellast* Copy_SingleLoad_Aux(const Einzellast* source, Einzellast* target);
void Free_SingleLoad_Aux(Einzellast* record);
// The same for line loads; creating and resetting set the kind word to 5.
LineLoad_Aux* Create_LineLoad_Aux(Linienlast* record);
Linienlast* Reset_LineLoad_Aux(Linienlast* record);
Linienlast* Copy_LineLoad_Aux(const Linienlast* source, Linienlast* target);
void Free_LineLoad_Aux(Linienlast* record);
// Copies the source's values onto the part t1..t2 of it (relative, 0..1):
// all twelve start values interpolated at t1 (when t1 != 0), end values at
// t2 (when t2 != 1).
void Copy_LineLoad_Aux_Part(const Linienlast* source, Linienlast* target, double t1, double t2);

// --- Load types of the actions container -------------------------------------

extern const Einw_Type_Ops Einzellast_Type_Ops;
extern const Einw_Type_Ops Linienlast_Type_Ops;

// A new record linked to the load object, its load case and action.
void* Create_Einzellast_Payload(void* load_object);
void* Create_Linienlast_Payload(void* load_object);
// Frees the auxiliary record and destroys the record; NULL ignored.
void Free_Einzellast_Payload(void* record, const Einw_Type_Ops* ops);
void Free_Linienlast_Payload(void* record, const Einw_Type_Ops* ops);
// One record from the chapter text; NULL (nothing left behind) when a number
// is missing.
void* Read_Einzellast(FILE* file, void* load_object);
void* Read_Linienlast(FILE* file, void* load_object);
// The record's lines; 1, or 0 for NULL or a failed write. A load of picture 0
// has its first line only.
int Write_Einzellast(FILE* file, void* record, const Einw_Type_Ops* ops);
int Write_Linienlast(FILE* file, void* record, const Einw_Type_Ops* ops);

// The short-line load types, kept beside the installed ones and installed
// by nothing: one line per load without picture or values (single load
// "section local_x value1 value2 global_x kind combined", line load "kind
// start end a b q1 q2 start_x length combined"). A missing kind or combined
// word reads as 0; a missing number of the rest fails the read (NULL,
// nothing left behind). Freeing destroys the record with its values.
extern const Einw_Type_Ops Einzellast_Short_Type_Ops;
extern const Einw_Type_Ops Linienlast_Short_Type_Ops;
void* Read_Einzellast_Short(FILE* file, void* load_object);
void* Read_Linienlast_Short(FILE* file, void* load_object);
int Write_Einzellast_Short(FILE* file, void* record, const Einw_Type_Ops* ops);
int Write_Linienlast_Short(FILE* file, void* record, const Einw_Type_Ops* ops);

// --- Calculation loads --------------------------------------------------------

// Calculation codes.
inline constexpr int kCalcLoadForce = 0;        // line: distributed load or line moment
inline constexpr int kCalcLoadSelfWeight = 1;   // line; single: imposed support deformation
inline constexpr int kCalcLoadTemperature = 2;  // line
inline constexpr int kCalcLoadPredeformation = 4;  // line; single: deformation jump
inline constexpr int kCalcLoadStuev = 1;
inline constexpr int kCalcLoadJump = 4;
inline constexpr int kCalcComponents = 11;

// The load library's self-weight direction: mode 65536 straight along the
// pile axis, else the direction (pile X, Y, Z). Copied from the frame's
// setting by the calculation run.
struct Gravity {
  int mode;
  double g[3];
};
inline constexpr int kGravityAlongAxis = 65536;
Gravity* Gravity_Direction();

// Part `part` (0, 1, ...) of the line load as a calculation load; 1 when one
// was made, 0 when there is none (unknown picture, all zero, no such part).
// Every picture has one part, the trapezoid record (form 4) three.
int Linienlast_To_Calc_Load(const Linienlast* record, int* code, double* xa, double* start_offset,
                            double* start_values, double* xe, double* end_offset, double* end_values,
                            int part);
// The single load as a calculation load; 1, or 0 for an unknown picture or
// all-zero values (pictures 20..22 convert even when zero).
int Einzellast_To_Calc_Load(const Einzellast* record, int* code, double* x, int* side, double* offset,
                            double* values);
// The same loads moved onto the axis: the offsets become lever arms of the
// components (forces give moments; an imposed deformation or a jump of an
// offset point gives the axis point's), so no offset is returned. Line
// pre-deformations (code 4) have no such form: both outputs stay 0.
int Linienlast_To_Calc_Load_Shifted(const Linienlast* record, int* code, double* xa, double* start_values,
                                    double* xe, double* end_values, int part);
int Einzellast_To_Calc_Load_Shifted(const Einzellast* record, int* code, double* x, int* side, double* values);

// A single load that a program places: code 0 force, 1 support deformation,
// 4 jump; side 2 = left / below.
struct Einzellast_Desc {
  int code;
  int side;
  int section;
  double local_x;
  double offset1, offset2;
  double angle;
  double values[6];
};
// A new single load (picture 20..22) appended to the load case; without a
// description an empty picture-20 load at the chain's start. NULL when it
// cannot be made or appended (the load case unchanged).
Lastobjekt* Add_Einzellast_From_Desc(const Einzellast_Desc* desc, Lastfall* load_case);
