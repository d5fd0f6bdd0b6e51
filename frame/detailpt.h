// Detail verification points: extra places of the beam chain where the
// result lists print results and the verification library checks: nodes,
// and points on members at a distance from one of the member's end nodes.
// Each carries an output scope. The points are stored in the chapter
// "Nachweise" of the input document (block "#SPECIALPOINTS"), handed to the
// solver as extra result points and to the verification input file (blocks
// "SPECIALPOINTS", "4DETAILPOINTS", "2DETAILPOINTS").
//
// Element k of the chain is node k; member k runs from node k to node k + 1.
// The last element is the end node and carries no member.
//
//   Detail_Node_Point, Detail_Member_Point, Detail_Points (the two tables)
//   Find_Member_Section, Find_Node_Section, Section_Length, Section_Start
//   Count_Detail_Points_On_Sections, Get_Member_Detail_Point,
//   Count_Node_Detail_Points, Get_Node_Detail_Point,
//   Add_Member_Detail_Point, Free_Detail_Points,
//   Define_Detail_Result_Points, Detail_Result_Point_Positions
//   Write_Detail_Points_Block, Write_Detail_Points_Chapter_Part,
//   Read_Detail_Points_Block, Read_Detail_Points_Block_Count
//   Write_Detail_Points_Run_Blocks, Write_Detail_Points_Run_File_Part
//   Check_Detail_Points
#pragma once

#include <cstdio>
#include <vector>

#include "frame/oliprops.h"

struct Abschnitt;

// Scope kinds.
inline constexpr int kScopeMaximal = 0;
inline constexpr int kScopeStandard = 1;
inline constexpr int kScopeIndividual = 2;

// Largest count of either table a document may give.
inline constexpr int kMaxDetailPoints = 10000;

struct Detail_Node_Point {
  int node = 0;
  int kind = kScopeStandard;
  Oli_Props settings{};
};

struct Detail_Member_Point {
  int member = 0;
  int from_end = 0;  // s measured from the end node
  int kind = kScopeStandard;
  double s = 0.0;    // m
  Oli_Props settings{};
};

struct Detail_Points {
  std::vector<Detail_Node_Point> nodes;
  std::vector<Detail_Member_Point> members;
};

// The two tables of the process.
Detail_Points& Detail_Point_Tables();

// Element with that member number (not looking at the last element) / node
// number; NULL when none.
Abschnitt* Find_Member_Section(int member);
Abschnitt* Find_Node_Section(int node);
// Length and start x of an element; 0 for NULL.
double Section_Length(const Abschnitt* element);
double Section_Start(const Abschnitt* element);

// The scope a point prints with: the maximal record, the standard of its
// kind, or its own settings.
const Oli_Props* Effective_Node_Scope(const Detail_Node_Point& p);
const Oli_Props* Effective_Member_Scope(const Detail_Member_Point& p);

// Member points whose member exists.
int Count_Detail_Points_On_Sections();
// The i-th of them (0-based): element, global x, its own 18 settings and 18
// (each output may be NULL). 1, 0 when there is no such point.
int Get_Member_Detail_Point(int i, Abschnitt** element, double* x, int** settings, int* count);
int Count_Node_Detail_Points();
int Get_Node_Detail_Point(int i, Abschnitt** element, int** settings, int* count);

// Appends a member point of kind "individuell" with the pile-point scope;
// nothing for member <= 0.
void Add_Member_Detail_Point(int member, int from_end, double s);
void Free_Detail_Points();
// Hands the global x of every member point whose member exists to the
// solver as an extra result point. 1.
int Define_Detail_Result_Points();
// The same points' global x into x (at most capacity); their count.
int Detail_Result_Point_Positions(double* x, int capacity);

// The document block. Writer: 1 unless the file is in error.
void Write_Detail_Points_Block(FILE* f);
int Write_Detail_Points_Chapter_Part(FILE* f);
// Frees the tables, then reads the block found from the file's start (none:
// no points). 1, or 0 for a file error, a block newer than version 2
// (refused with the typed-data message), a count below 0 or above 10 000,
// or a record cut or damaged (a letter in a number): the tables are then
// empty and the field is noted for the read error (Note_Read_Field).
int Read_Detail_Points_Block(FILE* f);
// The same reading; 0 when the keyword is missing or it fails, else the
// count of the last scan.
int Read_Detail_Points_Block_Count(FILE* f);

// The three blocks at the end of the verification input file; only points
// whose node or member exists.
void Write_Detail_Points_Run_Blocks(FILE* f);
int Write_Detail_Points_Run_File_Part(FILE* f);

// Lists the faulty points (missing node or member, s below 0 or beyond the
// member's length) as texts in the view area from *y on, advancing *y; the
// number of faults (0 after the line "Detailnachweispunkte" with a tick).
int Check_Detail_Points(int view_area, int* y);
