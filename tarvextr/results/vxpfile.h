// An export file read back (the component's ".EX2", or the file another
// component handed over): the header, the actions and verifications of the
// exporting run, the location objects and the parameter records. Every
// record is linked to its object and to the action or verification item it
// belongs to; records that cannot be linked, or that the caller rejects,
// are dropped. Objects and records are then sorted (vuklib/vukexport.h).
//
// Reference kinds (key 3) and the item key 2 names: 1 and 2 a load case, 3
// an action, 4 an extreme set, 5 a load collective, 6 a collective of a
// group, 7 a group, 8 a verification, 9 the tree itself, 10 a sub extreme
// set; 0 (the system) is never found.
//
//   VUKExportFile, Init_/Read_/Clear_/Free_VUKExportFile
//   Find_VUKExportParam_Obj, Find_VUKExportObject, Find_VUKExportParam_Loadcomb
//   VUKExportFile_Add_/Remove_/Count_/Index_Of_/Get_/Insert_/Swap_Object(s)
//   VUKExportFile_Find_Object_By_Number/_Id/_Name, VUKExportFile_Sort_Objects
//   VUKExportFile_Add_/Remove_/Count_/Index_Of_/Get_/Insert_/Swap_Param(s)
#pragma once

#include "vuklib/ptrarr.h"
#include "vuklib/vukexport.h"

struct Einwirkungen;
struct Nachweise;

inline constexpr int kVUKExportPathMax = 260;

struct VUKExportFile {
  char path[kVUKExportPathMax + 1];
  VUKExportObject* header;     // owned
  Einwirkungen* actions;       // owned
  Nachweise* verifications;    // owned, linked to actions
  PtrArr objects;              // VUKExportObject, owned
  PtrArr params;               // VUKExportParam, owned
};

// Called with every resolved record; 0 drops it.
using VUKExportParam_Accept = int (*)(const VUKExportParam* record, void* user);

// Clears the record (nothing freed) with two empty lists; 1.
int Init_VUKExportFile(VUKExportFile* file);
// Reads the export file at path; only records whose key passes filter
// (NULL: all) and accept (NULL: all) are kept. 1, or 0 with the record
// empty: no path, no file, a missing section, no header, actions or tree
// that cannot be read, an objects section without its end-of-block object.
int Read_VUKExportFile(const char* path, const int* filter, VUKExportFile* file, VUKExportParam_Accept accept,
                       void* user);
// Frees every object and record and empties both lists.
void Clear_VUKExportFile(VUKExportFile* file);
// Frees everything the record holds and clears it.
void Free_VUKExportFile(VUKExportFile* file);

// The object that keys 0 (id) and 1 (type) name; prints
// "Find_VUKExportParam_Obj: (type=%d, ID=%d) nicht gefunden" when none.
VUKExportObject* Find_VUKExportParam_Obj(const VUKExportParam* record, const VUKExportFile* file);
// The object of that type and id, without a message.
VUKExportObject* Find_VUKExportObject(int type, int id, const VUKExportFile* file);
// Looks up the item keys 2 and 3 name and its owner (either output may be
// NULL); prints "Find_VUKExportParam_Loadcomb: (type=%d, ID=%d) nicht
// gefunden" when either is missing. 1 when both were found. Sets the
// record's links too (owner, item and what the item stands for).
int Find_VUKExportParam_Loadcomb(VUKExportParam* record, const VUKExportFile* file, const VUKParam** owner,
                                 const VUKParam** item);

// The lists (0, NULL or -1 for a NULL file record).
int VUKExportFile_Add_Object(VUKExportFile* file, VUKExportObject* object);
VUKExportObject* VUKExportFile_Remove_Object(VUKExportFile* file, int index);
int VUKExportFile_Count_Objects(const VUKExportFile* file);
int VUKExportFile_Index_Of_Object(const VUKExportFile* file, const VUKExportObject* object);
VUKExportObject* VUKExportFile_Get_Object(const VUKExportFile* file, int index);
int VUKExportFile_Insert_Object(VUKExportFile* file, int index, VUKExportObject* object);
int VUKExportFile_Swap_Objects(VUKExportFile* file, int i, int j);
VUKExportObject* VUKExportFile_Find_Object_By_Number(const VUKExportFile* file, int number);
VUKExportObject* VUKExportFile_Find_Object_By_Id(const VUKExportFile* file, int id);
VUKExportObject* VUKExportFile_Find_Object_By_Name(const VUKExportFile* file, const char* name);
void VUKExportFile_Sort_Objects(VUKExportFile* file);
int VUKExportFile_Add_Param(VUKExportFile* file, VUKExportParam* record);
VUKExportParam* VUKExportFile_Remove_Param(VUKExportFile* file, int index);
int VUKExportFile_Count_Params(const VUKExportFile* file);
int VUKExportFile_Index_Of_Param(const VUKExportFile* file, const VUKExportParam* record);
VUKExportParam* VUKExportFile_Get_Param(const VUKExportFile* file, int index);
int VUKExportFile_Insert_Param(VUKExportFile* file, int index, VUKExportParam* record);
int VUKExportFile_Swap_Params(VUKExportFile* file, int i, int j);
