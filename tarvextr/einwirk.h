// The host's types of the actions container, as the program installs them
// at start: the default type provider and the load-case record that carries
// the pile's extension. A stand-in until the load library brings the host's
// editor records and the single- and line-load types; until then the
// provider answers
//   actions:    one table, type id 0, without operations (no type data);
//   folders:    one table, type id 0, without operations;
//   load cases: one table, type id 0, whose data is a Lastfall_Host_Data
//               carrying the extension of the table installed with
//               Set_Lastfall_Ext_Ops (created, read, written and freed with
//               the load case; nothing is written without one);
//   loads:      none (every load object stays empty).
//
// Provider:   Host_Einw_Type_Provider, Host_Lastfall_Type
// Load case:  Lastfall_Host_Data, Set_Lastfall_Ext_Ops, Get_Lastfall_Ext_Ops,
//             Get_Lastfall_Host_Data, Read_Lastfall_Host_Data,
//             Write_Lastfall_Host_Data
#pragma once

#include <cstdio>

#include "tarvextr/lfbeiw.h"
#include "tarvextr/loadcase.h"

// Host record of a load case: the load case, the extension data (made by
// the extension table it remembers) and three words of the host type
// (-1, 0, 0).
struct Lastfall_Host_Data {
  Lastfall* load_case;
  void* extension;
  int word0, word1, word2;
  const Einw_Type_Ops* extension_ops;
};

// The four getters the actions container starts with.
const Einw_Type_Provider* Host_Einw_Type_Provider();
// The host's load-case table (type id 0).
const Einw_Type_Ops* Host_Lastfall_Type();

// The load-case extension table (NULL: none); it must outlive the load cases
// made while it is installed.
void Set_Lastfall_Ext_Ops(const Einw_Type_Ops* ops);
const Einw_Type_Ops* Get_Lastfall_Ext_Ops();
// The host record of a load case; NULL for NULL or a load case of another
// type.
Lastfall_Host_Data* Get_Lastfall_Host_Data(const Lastfall* load_case);
// Replaces the extension data by the installed table's read (the old data
// freed first). 0, or 1 when there is no host record or the read gave none.
int Read_Lastfall_Host_Data(FILE* file, Lastfall* load_case);
// Writes the extension data through its table. 0, or 1 when the write
// failed; 0 without table or data.
int Write_Lastfall_Host_Data(FILE* file, const Lastfall* load_case);
