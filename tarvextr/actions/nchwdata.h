// Verification data and keyed result blocks.
//
// The data of a verification under the default verification type
// (NachweisDaten): its kind code, n numeric and c integer parameters and a
// selection flag per verification object of the kind, in one buffer, with
// the kind's descriptor (Nachweis_Kind, supplied per kind by the
// application). A verification object is selected when bit 0 of its flag is
// set.
//
// NWEP.TMP: a scratch text file of blocks that the result writers store
// under keys, to copy them out again in another order. A block runs from a
// line "#{" + key to a line "#}" + key; the key is the first part as six
// digits ("******" when negative), "-", the second as two, "-", the third as
// four ("#{%s-%2.2d-%4.4d"). At most one block is open at a time, across
// all files.
//
//   Nachweis_Kind, NachweisDaten, New_/Free_NachweisDaten,
//   Get_Nachweis_Data, Get_Nachweis_Data_Kind, Get_Nachweis_Data_Descriptor,
//   Select_All_Nachweis_Objects, Find_Nachweis_Object_Index
//   Set_Nachweis_Management_Options
//   Open_/Get_/Close_/Delete_Nwep_File, Open_/Close_Nwep_Block(_Current),
//   Copy_Nwep_Block(_Current), Append_To_Nwep, Format_Nwep_Key
#pragma once

#include <cstdio>

struct Nachweis;
struct Value_Source;  // where the values of a load case come from
struct Node_Ops;      // node values of a kind
struct Nachweis_Ops;  // phase operations of a kind

// A variant of a kind: its own points and value source.
struct Nachweis_Kind_Variant {
  int n_pnt;
  Value_Source* source;
};

// What the application says of one verification kind.
struct Nachweis_Kind {
  int n_pnt;                  // result points
  const int* member_map;      // per point its member index, may be NULL
  int member_count;           // verification objects (members) of the kind
  const int* member_numbers;  // per member its number, ascending
  const int* first_point;     // per member its first point
  Value_Source* source;       // characteristic values, NULL: none
  Node_Ops* node_ops;         // NULL: none
  Nachweis_Ops* ops;          // NULL: none
  int variant_count;
  Nachweis_Kind_Variant* variants;
};

using Nachweis_Kind_Getter = const Nachweis_Kind* (*)(int kind);

struct NachweisDaten {
  int kind;                     // the verification kind, also the verification's type id
  int n;                        // numeric parameters
  double* values;               // the buffer: n doubles, c ints, the object flags
  int c;                        // integer parameters
  int* ints;                    // in the buffer
  int* objects;                 // in the buffer, one per member of the descriptor
  const Nachweis_Kind* param;   // the kind's descriptor, may be NULL
  void* extension;              // the default type's editor rows
};

// New data for the kind: n doubles, c ints (negative counts as 0) and one
// flag per member of the descriptor the getter gives, all 0. NULL when
// memory runs out.
NachweisDaten* New_NachweisDaten(int kind, int n, int c, Nachweis_Kind_Getter getter);
void Free_NachweisDaten(NachweisDaten* data);
// The verification's data, its kind code (0 without data) and descriptor.
NachweisDaten* Get_Nachweis_Data(const Nachweis* verification);
int Get_Nachweis_Data_Kind(const Nachweis* verification);
const Nachweis_Kind* Get_Nachweis_Data_Descriptor(const Nachweis* verification);
// Selects every object; 1, or 0 without descriptor or flags.
int Select_All_Nachweis_Objects(NachweisDaten* data);
// Binary search of an object number in the sorted numbers; its position, or
// -1 when absent or there is no array.
int Find_Nachweis_Object_Index(int number, const int* numbers, int count);

// Hands bits 0, 1, 2, 4 and 5 as five switches and bit 16 as a sixth one to
// the verification management.
void Set_Nachweis_Management_Options(int flags);

// --- NWEP.TMP ---------------------------------------------------------------

// Open: moves to its end and returns it. Else opens the component file
// "NWEP.TMP" with mode ("w+" for NULL) and clears the block state; NULL
// when it cannot be opened.
FILE* Open_Nwep_File(const char* mode);
FILE* Get_Nwep_File();
// Closes an open block in its file, closes NWEP.TMP and removes it; 1 when
// the removal failed, else 0 (also when it was not open).
int Close_Nwep_File();
// Closes NWEP.TMP when open and removes it; nonzero when the removal failed.
int Delete_Nwep_File();
// Opens the block with the key in file: the same key in the same file
// answers 1 and writes nothing; else the open block is closed in its own
// file (a failed write answers 0). A negative second part opens none and
// answers 0; else the open line is written (1 when written).
int Open_Nwep_Block(FILE* file, int first, int second, int third);
int Open_Nwep_Block_Current(int first, int second, int third);
// Writes the open block's close line into its file: 0 for a NULL file; 1
// when no block is open or when the line was written.
int Close_Nwep_Block(FILE* file);
int Close_Nwep_Block_Current();
// Copies the lines of every block with the key (without marker lines) from
// source to destination, in file order; 1 unless a write failed.
int Copy_Nwep_Block(FILE* source, FILE* destination, int first, int second, int third);
int Copy_Nwep_Block_Current(FILE* destination, int first, int second, int third);
// Appends every line of file (from its start) to NWEP.TMP, each behind the
// prefix (NULL: none); 1 unless NWEP.TMP reports an error, 0 when either
// file is missing.
int Append_To_Nwep(FILE* file, const char* prefix);
// The key text in a static buffer: form 0 the first part alone, 1 the open
// line, 2 the close line, any other the "#?" form.
const char* Format_Nwep_Key(int first, int second, int third, int form);
