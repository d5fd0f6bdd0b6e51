// The design list files of the verifications that design for fire by the
// tabulated method: one small output list per verification, "bem%d.oli"
// after the component identifier, in one of ten slots; the chapter of the
// verification includes it later. One file is open at a time; the design
// writers write their table rows into it.
//
//   BemOliStream, Get_Bem_Oli_Stream
//   Get_Bem_Oli_Name, Open_Bem_Oli, Close_Bem_Oli, Delete_Bem_Olis
#pragma once

#include <cstdio>

// The open file with where its table body begins and the governing pair the
// writers keep.
struct BemOliStream {
  FILE* file = nullptr;
  long table_start = 0;
  double governing[2] = {0.0, 0.0};
};
BemOliStream& Get_Bem_Oli_Stream();

// The component path of the verification's file (in a buffer kept until
// the next call); with claim a free slot is taken when the number has none.
// Null when the number has no slot (and claim is 0) or no slot is free.
const char* Get_Bem_Oli_Name(int verification, int claim);
// Opens the verification's file afresh with its table head ("#SHOWTABLE",
// " 1 0 0" and " <title>", or " 0 0 0" without title, then " 0 0 -1 -1").
// The table start; the verification's number when no slot is free (no
// file); 0 when the file cannot be opened.
long Open_Bem_Oli(int verification, const char* title);
// Ends the open file with "#END_OF_TEXT"; the table start goes to 0 anyway.
void Close_Bem_Oli();
// Removes the ten files and frees the slots.
void Delete_Bem_Olis();
