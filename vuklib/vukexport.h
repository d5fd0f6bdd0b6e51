// The export file of the desktop (the component's ".EX2"): how a component
// hands its results to the desktop and to other components. Four sections,
// each begun by a section line: "#VXP_HEADER" with the header object that
// names the exporting component, "#VXP_EINWNCHW" with the actions and the
// verification tree, "#VXP_OBJECTS" with the result locations (type 3 a cut
// on a member, type 4 a node or point), each of these three closed by the
// end-of-block object, and "#VXP_PARAM" with the parameter records.
//
// An export object is written as a line break, its parameter line
// (vukparam.h), its kind word ("%d": the kind of its data, 0 without data,
// plus 0x10000000 with a comment), its block, the comment as a text block
// with a line "#VXP_OBJECT_EOC", and its data followed by a line
// "#VXP_OBJECT_EOD" when it has data of a kind other than 0.
//
//   VUKExportDataOps, VUKExportData, VUKExport_Default_Data_Ops,
//   Create_VUKExportData, Free_VUKExportData, Write_VUKExportData
//   VUKExportObject, New_VUKExportObject, Free_VUKExportObject,
//   Write_VUKExportObject, Set_/Get_VUKExportObject_Comment
//   New_VUKExportObject_Header, Write_VUKExportObject_Header,
//   Write_End_Of_VUKExportBlock
//   VUKExport_Section_Name, Write_VUKExport_Section, Find_VUKExport_Section
//   Read_VUKExportData, Read_VUKExportObject, Read_VUKExportObject_Header
//   VUKExportParam, New_/Init_/Delete_VUKExportParam, Init_VUKExportParam_Data,
//   Resize_VUKExportParam, Free_VUKExportParam_Block,
//   Get_VUKExportParam_Key/_Int/_Double/_String,
//   Write_VUKExportParam(_Tag/_Key), Read_VUKExportParam(_Key),
//   Find_VUKExportParam_Tag, Match_VUKExportParam_Key
//   Match_VUKExportObject, Compare_VUKExportObjects, Compare_VUKExportParams
//
// A parameter record is a line break, the line "<VXP", its seven key
// integers joined by "|" (object id, object type, item id, reference kind,
// two discriminators, result kind; -1 unset) and its block.
#pragma once

#include <cstdio>

#include "vuklib/vukparam.h"

struct VUKExportObject;

// Operations of the data attached to an object; kind 0 writes neither data
// nor its end line.
struct VUKExportDataOps {
  int kind;
  void* (*create)(VUKExportObject* object);
  void (*free)(void* data, const VUKExportDataOps* ops);
  void* (*read)(FILE* file, VUKExportObject* object);  // NULL: not readable here
  int (*write)(FILE* file, void* data, const VUKExportDataOps* ops);
};

// The default data (kind 1): a flags word, bit 0 set when the block follows.
struct VUKExportData {
  int flags;
  VUKParamBlock block;
};

const VUKExportDataOps* VUKExport_Default_Data_Ops();
// New default data (flags 0, empty block), or NULL when memory runs out.
VUKExportData* Create_VUKExportData();
void Free_VUKExportData(VUKExportData* data);
// "%d\n" with the flags, then the block when bit 0 is set; 1, or 0 on an
// output error.
int Write_VUKExportData(FILE* file, const VUKExportData* data);
// Reads the flags (" %d") and, with bit 0, the block as the file sizes it.
// NULL (nothing left) when either fails.
VUKExportData* Read_VUKExportData(FILE* file);

struct VUKExportObject {
  VUKParam param;  // type 1 end of block, 2 header, 3 cut, 4 node or point
  VUKParamBlock block;
  const VUKExportDataOps* ops;  // NULL: no data
  void* data;                   // owned through ops
  char* comment;                // owned, may be NULL
};

// data_flag 1: the default data operations with data (NULL: new default
// data); otherwise no operations and data kept as given. NULL (nothing left)
// when memory runs out or the name cannot be copied.
VUKExportObject* New_VUKExportObject(int type, int number, int id, const char* name, int data_flag, void* data);
// Frees the data through its operations, the record, block and comment.
void Free_VUKExportObject(VUKExportObject* object);
// The object's text form; 1, or 0 for a NULL argument or an output error.
int Write_VUKExportObject(FILE* file, const VUKExportObject* object);
// A copy of text (also an empty one) replaces the comment; NULL removes it.
// 0 only when the copy cannot be made.
int Set_VUKExportObject_Comment(VUKExportObject* object, const char* text);
const char* Get_VUKExportObject_Comment(const VUKExportObject* object);

// The header of the exporting component from the desktop's current object:
// type 2, number 1, id 0, "VUKExportObject_Header", ints {1, application
// number, object id}, the six texts file name, basic name, suffix name,
// program name, program string and version string. NULL when memory runs
// out.
VUKExportObject* New_VUKExportObject_Header();
// Writes header, or with NULL a fresh one made and freed here.
int Write_VUKExportObject_Header(FILE* file, const VUKExportObject* header);
// Reads one object: its parameter record, the kind word, the block, the
// comment (with bit 0x10000000; a comment of length 0 reads as none) up to
// its "#VXP_OBJECT_EOC" line, and for kind 1 the default data up to the
// "#VXP_OBJECT_EOD" line. Any other kind but 0 has its data passed over up
// to that line, and the object reads without data. NULL (nothing left) when
// the record, the kind word or the block cannot be read.
VUKExportObject* Read_VUKExportObject(FILE* file);
// Reads an object and keeps it only when it is of type 2, its block then
// sized to 3 ints, 0 doubles and 6 strings. NULL otherwise.
VUKExportObject* Read_VUKExportObject_Header(FILE* file);
// The end-of-block object (type 1, the section as its number, id -1,
// "End_Of_VUKExportBlock"); 0 for a NULL file or an output error.
int Write_End_Of_VUKExportBlock(FILE* file, int section);

// "#VXP_HEADER" (1), "#VXP_EINWNCHW" (2), "#VXP_OBJECTS" (3), "#VXP_PARAM"
// (4), "#VXP_??????" for any other index.
const char* VUKExport_Section_Name(int index);
// A line break, the section name, a line break; 1, or 0 for a NULL file or
// an output error.
int Write_VUKExport_Section(FILE* file, int index);
// Reads lines (from the start of the file with from_start) up to and
// including the first that begins with the section's name; 1 when found.
int Find_VUKExport_Section(FILE* file, int index, int from_start);

// --- Parameter records ---------------------------------------------------------

inline constexpr int kVUKExportKeySize = 7;

// One entry of a component table: its name and unit (code page 850) and
// its component id.
struct VUKExportComponent {
  const char* name;
  const char* unit;
  int id;
};

struct VUKExportParam {
  // 0 object id, 1 object type, 2 item id, 3 reference kind, 4 and 5 further
  // discriminators, 6 result kind; -1 unset.
  int key[kVUKExportKeySize];
  VUKParamBlock block;
  // Links set when an export file is read; none is owned. The owner and the
  // item are the headers of the action, load case, verification or set
  // that key 2 and 3 name; item_link is what the item stands for: the group
  // of a load collective (kinds 5 and 6), the parent of a sub extreme set
  // (kind 10).
  const VUKExportObject* object;
  const VUKParam* owner;
  const VUKParam* item;
  const VUKParam* item_link;
  const VUKExportComponent* components;  // 13 entries, or NULL
};

// A record with the key all -1, an empty block and no links; NULL when
// memory runs out.
VUKExportParam* New_VUKExportParam();
// Resets key, block (not freed) and links.
void Init_VUKExportParam(VUKExportParam* record);
// Resets key and block (not freed) only.
void Init_VUKExportParam_Data(VUKExportParam* record);
int Resize_VUKExportParam(VUKExportParam* record, int ints, int doubles, int strings);
void Free_VUKExportParam_Block(VUKExportParam* record);
// Frees the block and the record.
void Delete_VUKExportParam(VUKExportParam* record);
// Key integer 0 to 6, else 0.
int Get_VUKExportParam_Key(const VUKExportParam* record, int index);
int Get_VUKExportParam_Int(const VUKExportParam* record, int index);
double Get_VUKExportParam_Double(const VUKExportParam* record, int index);
const char* Get_VUKExportParam_String(const VUKExportParam* record, int index);
// A line break and "<VXP"; 1, or 0 on an output error.
int Write_VUKExportParam_Tag(FILE* file);
// The seven integers joined by "|" and a line break.
int Write_VUKExportParam_Key(FILE* file, const int* key);
// Tag, key and block; 1 on success.
int Write_VUKExportParam(FILE* file, const VUKExportParam* record);
// Reads a key line: integers each followed by "|" or the line end; fewer
// than seven leave the rest -1, more than seven are skipped with the rest
// of the line. 0 for any other character or a missing integer.
int Read_VUKExportParam_Key(FILE* file, int* key);
// Reads lines (from the start with from_start) up to and including one that
// begins with "<VXP"; 1 when found.
int Find_VUKExportParam_Tag(FILE* file, int from_start);
// 1 when every position of filter is -1 or equals the key's; a NULL filter
// matches every key, a NULL key none.
int Match_VUKExportParam_Key(const int* key, const int* filter);
// Reads the next record whose key matches filter into record (its block
// freed first): 1, or 0 at the end of the records or on a malformed key or
// block.
int Read_VUKExportParam(FILE* file, const int* filter, VUKExportParam* record);

// 1 when the object's id equals key 0 and its type key 1.
int Match_VUKExportObject(const VUKExportObject* object, const int* key);
// Sorting order of objects: by type, number, id; NULL entries last.
int Compare_VUKExportObjects(const VUKExportObject* a, const VUKExportObject* b);
// Sorting order of resolved records: by object type and number, the owner
// (actions before verifications, each by number), the item's group or top
// extreme set, the item's kind rank and number, then keys 4 and 5. NULL
// entries and records without owner or item last.
int Compare_VUKExportParams(const VUKExportParam* a, const VUKExportParam* b);
