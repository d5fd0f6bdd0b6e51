// The text form of a general cross-section: written and read element by
// element on a stream the caller opens, with every link (edge ends, group
// members and laws, law references) by internal number, so that a section
// read back has the same structure and numbering. Numbers carry six
// significant digits; predefined laws are stored by name only. The dump is a
// readable one-way listing.
//
// Layout: "Q user intern", then nodes, edges, laws and groups, each list as
// its count followed by its records (header line "N|E|M|G user intern" and
// the data line(s)). Tags are one letter (at most 15 bytes are accepted) and
// law names at most 255 bytes between « and »; longer tokens fail the read.
//
//   Write_Querschnitt, Read_Querschnitt, Dump_Querschnitt
//   Write_/Read_/Dump_ Querschnittsknoten, Querschnittskante,
//   Spannungsdehnungslinie, Querschnittsgruppe; Read_/Write_/Dump_Elementkopf
#pragma once

#include <cstdio>

#include "tarvextr/section/xsolmek.h"

// 1, or 0 when a write fails, a list holds a null entry or an argument is null.
int Write_Querschnitt(FILE* f, const Querschnitt* q);
// A new section (no extra bytes), or null on any error; nothing partly read
// is left behind.
Querschnitt* Read_Querschnitt(FILE* f);
void Dump_Querschnitt(FILE* f, const Querschnitt* q);

// " %s %d %d" with the descriptor's tag: 1 and the header filled (reference
// count 0), else 0 and the header unchanged.
int Read_Elementkopf(FILE* f, const SOLMEK_Elementtyp* typ, SOLMEK_Elementkopf* kopf);
int Write_Elementkopf(FILE* f, const void* element);
void Dump_Elementkopf(FILE* f, const void* element);

int Write_Querschnittsknoten(FILE* f, const Querschnittsknoten* k);
int Write_Querschnittskante(FILE* f, const Querschnittskante* e);
int Write_Spannungsdehnungslinie(FILE* f, const Spannungsdehnungslinie* l);
int Write_Querschnittsgruppe(FILE* f, const Querschnittsgruppe* g);
// Read one record; the element is inserted when a section is given (edges and
// groups need it to resolve their links). Null on any error.
Querschnittsknoten* Read_Querschnittsknoten(FILE* f, Querschnitt* q);
Querschnittskante* Read_Querschnittskante(FILE* f, Querschnitt* q);
Spannungsdehnungslinie* Read_Spannungsdehnungslinie(FILE* f, Querschnitt* q);
Querschnittsgruppe* Read_Querschnittsgruppe(FILE* f, Querschnitt* q);
void Dump_Querschnittsknoten(FILE* f, const Querschnittsknoten* k);
void Dump_Querschnittskante(FILE* f, const Querschnittskante* e);
void Dump_Spannungsdehnungslinie(FILE* f, const Spannungsdehnungslinie* l);
void Dump_Querschnittsgruppe(FILE* f, const Querschnittsgruppe* g);
