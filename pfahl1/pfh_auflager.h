// The support reactions of the pile's result list: the characteristic
// reactions of the load cases and the design reactions of the governing
// verification's collectives, at the pile head and at the pile foot, as the
// print switches under "Auflagerreaktionen" choose. The values come from the
// run through Get_Pfh_Ergebnis_Zugriff (pfh_liste.h).
//
//   Pfh_Write_Auflagerreaktionen        the chapter
//   Pfh_Write_Lagerreaktionen_Char      characteristic table at head or foot
//   Pfh_Write_Lagerreaktionen_Bem       design table of a verification kind
//   Pfh_Write_Lagerreaktionen_Char_KopfFuss, Pfh_Write_Lagerreaktionen_Bem_KopfFuss
//   Pfh_Get_Punkt_Hoehen                the levels of a verification's points
#pragma once

#include <cstdio>
#include <vector>

// The chapter at heading level (tables one level deeper). A head free in
// every direction has no reactions: its tables are skipped (the print
// switches stay as the user set them).
void Pfh_Write_Auflagerreaktionen(FILE* file, int level);
// The characteristic table at the head (at_head != 0) or the foot; nothing
// without load-case support values. Imperfection load cases are left out.
void Pfh_Write_Lagerreaktionen_Char(FILE* file, int level, int at_head);
// The design table of the collectives of the verification kind; nothing
// without collective support values.
void Pfh_Write_Lagerreaktionen_Bem(FILE* file, int level, const char* chapter, int kind, int at_head);
// Both characteristic tables as asked (head, foot), and both design tables
// of the governing verification (nothing without one).
void Pfh_Write_Lagerreaktionen_Char_KopfFuss(FILE* file, int level, int head, int foot);
void Pfh_Write_Lagerreaktionen_Bem_KopfFuss(FILE* file, int level, int head, int foot);
// The level z on the pile axis of every result point of the verification
// kind's envelope node, in point order (nothing in the program calls it).
// 0, or 1 when the kind has no result node (the buffer is then empty).
int Pfh_Get_Punkt_Hoehen(int kind, std::vector<double>* buffer);
