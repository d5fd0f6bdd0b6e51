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
//   VUKExport_Section_Name, Write_VUKExport_Section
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
// The end-of-block object (type 1, the section as its number, id -1,
// "End_Of_VUKExportBlock"); 0 for a NULL file or an output error.
int Write_End_Of_VUKExportBlock(FILE* file, int section);

// "#VXP_HEADER" (1), "#VXP_EINWNCHW" (2), "#VXP_OBJECTS" (3), "#VXP_PARAM"
// (4), "#VXP_??????" for any other index.
const char* VUKExport_Section_Name(int index);
// A line break, the section name, a line break; 1, or 0 for a NULL file or
// an output error.
int Write_VUKExport_Section(FILE* file, int index);
