// What the parameter records of an export file hold: the result components
// by result kind (key 6: 0 and 2 a member, 1 and 3 a support; 2 and 3 carry
// further values), the position and axes of the location objects (type 3 a
// cut on a member, type 4 a node or point), the data of a cut, and the
// labels under which locations, owners and items are shown.
//
//   VUKExport_Component_Table, VUKExportParam_Component_Table,
//   Find_Component_Index, Find_Component_Entry, Get_VUKExportParam_Components,
//   Get_VUKExportParam_Kmod, Get_VUKExportParam_Int0,
//   VUKExportParam_Text0, VUKExportParam_Text1
//   Get_VUKExportObject_Axes, VUKExportCutData, Get_/Set_VUKExportObject_CutData,
//   Get_VUKExportObject_Data_Int/_Double/_String, Get_VUKExportObject_Int2
//   VUKExportParam_Location_Label, VUKExportParam_Location_Text,
//   VUKExportParam_Owner_Label, VUKExportParam_Item_Label
#pragma once

#include "vuklib/vukexport.h"

// Entries of a component table.
inline constexpr int kVUKExportComponents = 13;

// The table of a result kind (0 and 2 members, 1 and 3 supports), else NULL.
const VUKExportComponent* VUKExport_Component_Table(int result_kind);
// The record's table as resolved when read, else the one of its result kind.
const VUKExportComponent* VUKExportParam_Component_Table(const VUKExportParam* record);
// Index of the entry with that component id, or -1.
int Find_Component_Index(const VUKExportComponent* table, int id);
const VUKExportComponent* Find_Component_Entry(const VUKExportComponent* table, int id);
// Fills count doubles: without ids the block's doubles 0 to count - 1, with
// ids the double of each id's index in the table (0.0 for an id not in it).
// 1; 0 with out zeroed for a NULL record, or for ids on a kind without table.
int Get_VUKExportParam_Components(const VUKExportParam* record, const int* ids, int count, double* out);
// Kinds 2 and 3: the double 12 ("kmod") / the int 0; else 0.
double Get_VUKExportParam_Kmod(const VUKExportParam* record);
int Get_VUKExportParam_Int0(const VUKExportParam* record);
// Kinds 2 and 3: the string 0; the string 1 only with key 4 not negative.
// Else NULL.
const char* VUKExportParam_Text0(const VUKExportParam* record);
const char* VUKExportParam_Text1(const VUKExportParam* record);

// Origin x, y, z and the axis matrix by rows into out[12]. Type 3: origin
// from doubles 1 to 3; mode 2 the unit matrix turned about the first axis
// by the angle (double 13), other modes the matrix of doubles 4 to 12, mode
// 1 with its second and third columns turned by the angle. Type 4: doubles
// 0 to 11. Others: origin 0 and the unit matrix. transpose 1 transposes.
// 0 for a NULL out (nothing written) or object (defaults written), else 1.
int Get_VUKExportObject_Axes(const VUKExportObject* object, double* out, int mode, int transpose);

// The data of a cut, kept in the data block of a type-3 object.
struct VUKExportCutData {
  int ints[5];
  double doubles[8];
  const char* name;  // the data block's string, or NULL
};
// Clears cut; for a type-3 object whose data has flag bit 0 fills it. 0 when
// the object or its data are missing, else 1.
int Get_VUKExportObject_CutData(const VUKExportObject* object, VUKExportCutData* cut);
// Stores cut (NULL: zeros and no name, flag bit 0 cleared) into the data of
// a type-3 object; 0 for any other object or when the store fails.
int Set_VUKExportObject_CutData(VUKExportObject* object, const VUKExportCutData* cut);
// The value of the object's own block when it has the type and carries
// data; else 0, 0.0 or the shared empty string.
int Get_VUKExportObject_Data_Int(const VUKExportObject* object, int type, int index);
double Get_VUKExportObject_Data_Double(const VUKExportObject* object, int type, int index);
const char* Get_VUKExportObject_Data_String(const VUKExportObject* object, int type, int index);
// The block's int 2 of objects of type 3 or 4, else 0.
int Get_VUKExportObject_Int2(const VUKExportObject* object);

// Labels, written into buffer of size (cut to it), or with a NULL buffer
// into one static buffer of 100 characters that the next label call
// overwrites; "????" when none can be made. flags: bit 0 no number, bit 1
// no name, bit 2 (item label) the record's string 1 in brackets.
const char* VUKExportParam_Location_Label(const VUKExportParam* record, char* buffer, int size);
// The same, never the object's name.
const char* VUKExportParam_Location_Text(const VUKExportParam* record, char* buffer, int size);
const char* VUKExportParam_Owner_Label(const VUKExportParam* record, char* buffer, int size, int flags);
const char* VUKExportParam_Item_Label(const VUKExportParam* record, char* buffer, int size, int flags);
