// The module services of the verification management: the state block
// "NACHWEISE-STATE" that carries its switches to the external verification
// editor, the load-collective limit warning, the factor file of the
// calculation run, the renumbering of selected objects and the release of
// all management data.
//
//   Xnchw_State, Get_/Set_/Write_/Read_Nachweise_State   the state block
//   Check_Lkom_Limit                                     too many collectives
//   Write_Bop_Faktoren                                   "_BOP.EIN" of a run
//   Renumber_Nachweis_Objekte, Free_Nachweis_Verwaltung
#pragma once

#include <cstdio>

struct Xnchw_State {
  int flags;
  int limits[4];  // save, search, middle, immediate
  int comment_editor;
  int defaults[5];  // in the order of Get_Lkom_Defaults
  int auto_generation;
  char def_file[260];
  char val_file[260];
  int extreme_rules;
  char help_key[50];
  int limit;
  char program_name[50];
};

// The record from the module's switches; 0 for NULL, else 1.
int Get_Nachweise_State(Xnchw_State* state);
// The module's switches from the record (limits ordered, texts cut to their
// fields); 0 for NULL, else 1.
int Set_Nachweise_State(const Xnchw_State* state);
// "\nNACHWEISE-STATE 0\n" and the eleven lines; 1 unless the file reports
// an error, 0 for a NULL file or record.
int Write_Nachweise_State(FILE* file, const Xnchw_State* state);
// Finds the block and reads it; 0 when the keyword or a value is missing
// (the record may then be partly filled).
int Read_Nachweise_State(FILE* file, Xnchw_State* state);

// Warns when the collectives of all verifications (generation rules with
// what they found, plus one) exceed the program's limit.
void Check_Lkom_Limit();

// With the flag 0x4: writes the material partial factors of the general
// settings into the identifier followed by "_BOP.EIN", the name the run
// reads. 1 written, -1 not asked for (nothing touched), 0 when the file
// could not be written (no older file is left behind).
int Write_Bop_Faktoren(const char* identifier);

// In the selected-object lists of the kind (negative: every kind): restore
// 0 turns `old` into -`neu`; restore nonzero makes every entry positive.
void Renumber_Nachweis_Objekte(int old, int neu, int restore, int objektart);

// Frees every verification and the type definitions; they are loaded again
// on the next use.
void Free_Nachweis_Verwaltung();
