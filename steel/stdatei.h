// The steel section library's records as whitespace-separated text blocks
// in the data files of its programs: material, plate, partial factors and
// section description, each led by its version. Readers take their own and
// older versions and refuse newer ones with a box; names are written as one
// word ('~' for blanks).
//
//   Check_Datei_Version
//   Write_/Read_Stahlparameter, Write_/Read_Blech,
//   Write_/Read_Teilsicherheitsbeiwerte_Stahl, Write_/Read_Querschnittsbeschreibung
#pragma once

#include <cstdio>

#include "steel/stbeschr.h"
#include "steel/stgamma.h"

inline constexpr int kStahlparameterVersion = 2;
inline constexpr int kBlechVersion = 0;
inline constexpr int kTeilsicherheitVersion = 2;
inline constexpr int kQuerschnittVersion = 8;

// 1 when file_version ≤ own; else 0 with a box (mode 0 input file, 1 import
// file, 2 none).
int Check_Datei_Version(int file_version, int own_version, int mode);
// Writers: 0, or 1 for a null argument or a failed write.
int Write_Stahlparameter(FILE* f, const Stahlparameter* m);
int Write_Blech(FILE* f, const Blech* p);
int Write_Teilsicherheitsbeiwerte_Stahl(FILE* f, const Teilsicherheitsbeiwerte_Stahl* g);
int Write_Querschnittsbeschreibung(FILE* f, const Querschnittsbeschreibung* d);
// Readers: 0, or 1 for a null argument, a newer version or a missing item.
int Read_Stahlparameter(FILE* f, Stahlparameter* m);
int Read_Blech(FILE* f, Blech* p);
int Read_Teilsicherheitsbeiwerte_Stahl(FILE* f, Teilsicherheitsbeiwerte_Stahl* g);
int Read_Querschnittsbeschreibung(FILE* f, Querschnittsbeschreibung* d);
