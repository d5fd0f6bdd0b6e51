// The verification type definitions: which kinds of verification the
// management offers, with their options, object kinds, combination settings
// and colours, come from the definitions file in the private data path
// (named by Nachweis_Def_Datei, "nachweis.def" unless the frame sets
// another). The file is loaded on first use; after it the partial-factor
// file is read (nwfaktor.h). Its chapters "#COLORS" (33 colours) and
// "#STRUCTURE" (a tree of groups and definitions for the add sheet) follow
// the records.
//
//   Load_Nachweis_Def          loads the file (1), 0 when it cannot be opened
//   Xnchw_Ensure_Definitions   loads it when not loaded yet
//   Read_Def_Farben_Struktur   the two chapters
//   Read_Strukturknoten        one item of "#STRUCTURE"
#pragma once

#include <cstdio>

#include "nachweise/nwmodel.h"

// Loads the definitions, the colours and the tree, marks them loaded and
// reads the partial-factor file. 1 when the file was opened (also when its
// content ends early); 0 after the box "Dateier÷ffungsfehler:" with the path
// when it cannot be opened (nothing is marked loaded: the next use tries
// again). Callers call it only while the definitions are not loaded.
int Load_Nachweis_Def();
// 1 when the definitions are loaded or could be loaded now, else 0.
int Xnchw_Ensure_Definitions();
// Reads "#COLORS" and "#STRUCTURE"; 1 on success, 0 when a chapter is
// missing or "#STRUCTURE" has a format error.
int Read_Def_Farben_Struktur(FILE* file);
// One node of "#STRUCTURE": kind 1 a group, 2 a definition; NULL on a
// missing or non-positive definition id.
Xnchw_Strukturknoten* Read_Strukturknoten(FILE* file, int kind);
