// Column-aligned lines of the paragraph stream and the inline row marks of
// table rows.
//
// A column set puts tab stops at the column positions; each call writes one
// cell, and the line ends after the last column. Row marks are the frame and
// shading commands that stand at the end of a table row of a #SHOWTABLE
// block: rules inside or under the row and shaded or framed cells. Values
// of the marks that are fractions of the row height are kept within 0 to 1.
//
//   Oli_Set_/Get_ Column_Font          paragraph font of the cells (7)
//   Oli_Set_Columns, Oli_Set_Columns_2, Oli_Set_Columns_3
//   Oli_Print_Column_Cell              one cell
//   Oli_End_Columns                    ends the paragraph and the set
//   Oli_Mark_Rule, Oli_Mark_Full_Rule, Oli_Mark_Double_Rule
//   Oli_Mark_Box, Oli_Mark_Full_Box
#pragma once

#include <cstdio>

void Oli_Set_Column_Font(int font);
int Oli_Get_Column_Font();
// Opens a set of n columns at positions (cm, at most 100); a first position
// of 0 needs no tab. n <= 0 switches the column mode off. Opening a set while
// one is open ends the open paragraph at the next cell, which then starts
// the new set.
void Oli_Set_Columns(int n, const double positions[]);
void Oli_Set_Columns_2(double a, double b);
void Oli_Set_Columns_3(double a, double b, double c);
// Writes one cell (printf, 255 characters); a line feed follows the last
// column. Returns the index of the next cell, 0 when no set is open.
int Oli_Print_Column_Cell(FILE* file, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Ends the paragraph and closes the set. Returns Oli_Para_End's result.
int Oli_End_Columns(FILE* file);

// Row marks; each returns 0, or -1 for a NULL file or a failed write.
// " ╬{╬L 0 a b c d } " with c and d within 0 to 1.
int Oli_Mark_Rule(FILE* file, double a, double b, double c, double d);
// " ╬{╬L 0 -1 -1 x x }" with x within 0 to 1.
int Oli_Mark_Full_Rule(FILE* file, double x);
// Two full-width rules " ╬{╬L 0 -1 -1 v v } " at v = x - 0.1 and x + 0.1,
// x taken within 0 to 1 first.
int Oli_Mark_Double_Rule(FILE* file, double x);
// " ╬{╬R code x1 x2 ylow yhigh } ": a code above 64 becomes 0, flag adds
// 3840; y1 and y2 within 0 to 1, the smaller first.
int Oli_Mark_Box(FILE* file, int flag, int code, double x1, double x2, double y1, double y2);
// " ╬{╬R code -1 -1 -1 -1} " with the code as above.
int Oli_Mark_Full_Box(FILE* file, int flag, int code);
