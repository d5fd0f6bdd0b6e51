// One section's way to the cross-section program and back: the exchange
// file "XPRT.TMP" beside the component (named by the whole component
// identifier, so that two components of one directory never share it). The
// program writes a section into it (from an entry's text, or from nodes and
// lines handed by callbacks), starts the cross-section program on it and
// reads what comes back, a conversion text, into an entry.
//
//   Set_QImport_Exchange_Name, Set_QImport_Caller_Tag, QImport_Exchange_Name
//   Read_QImport_XPRT_File, Edit_QImport_Section
//   Write_QImport_XPRT_Lines, Write_QImport_XPRT_Walls
//   QImport_Wall_Record, Import_QImport_Wall_Record
//   Get_Wall_Record_Node, Get_Wall_Record_Line, Get_Wall_Record_Values
//   Rename_QImport_Entry
#pragma once

#include <string>

struct QImport_Entry;

// Replace the suffix "XPRT.TMP" and the caller tag "KX-DENO" handed to the
// cross-section program (null ignored; at most 100 characters count).
void Set_QImport_Exchange_Name(const char* name);
void Set_QImport_Caller_Tag(const char* tag);
// The exchange file: the component identifier followed by the suffix; empty
// when that would be longer than a file name may be.
std::string QImport_Exchange_Name();

// Replaces the entry's content (kind, name, text) by the exchange file. A
// missing file, or one without an OBJECT line with three numbers (the kind above 0) and a
// 24-character name, leaves the entry empty (kind 0, no name, no text).
void Read_QImport_XPRT_File(QImport_Entry* entry);

// Hands the entry (when its kind shares a bit with mode) to the cross-section
// program and waits for it. The entry read back (a new one when none was
// given), the entry unchanged when no file came back, null when the program
// is not installed (after its box).
QImport_Entry* Edit_QImport_Section(int mode, QImport_Entry* entry);

struct QImport_XPRT_Node {
  int number = 0;
  double y = 0, z = 0;
};
struct QImport_XPRT_Line {
  int number = 0, start = 0, end = 0;
  double t = 0;
};
// A wall line: two thickness values, a third value, two angles in degrees
// and four further values of the modeller.
struct QImport_XPRT_Wall {
  int number = 0, start = 0, end = 0, code = 0;
  double t1 = 0, t2 = 0, t3 = 0, angle1 = 0, angle2 = 0;
  double further[4] = {};
};
// Calculation values: a count and up to ten numbers.
struct QImport_XPRT_Values {
  int count = 0;
  double values[10] = {};
};

// Callbacks fill the record of one index and return 0 to fail.
using QImport_Node_Callback = int (*)(void* user, int index, QImport_XPRT_Node* node);
using QImport_Line_Callback = int (*)(void* user, int index, QImport_XPRT_Line* line);
using QImport_Wall_Callback = int (*)(void* user, int index, QImport_XPRT_Wall* wall);
using QImport_Values_Callback = int (*)(void* user, int index, QImport_XPRT_Values* values);

struct QImport_XPRT_Lines {
  const char* name = nullptr;
  int number = 0;
  int nodes = 0, lines = 0;
  QImport_Node_Callback node = nullptr;
  QImport_Line_Callback line = nullptr;
  void* user = nullptr;
};
struct QImport_XPRT_Walls {
  const char* name = nullptr;
  int number = 0;
  int nodes = 0, lines = 0;
  QImport_Node_Callback node = nullptr;
  QImport_Wall_Callback wall = nullptr;
  void* user = nullptr;
  QImport_Values_Callback values = nullptr;  // optional
};

// Write the section into the exchange file and append a new entry read back
// from it; null (file closed) for a missing descriptor, a count below 1, a
// missing callback, or a callback or write that failed.
QImport_Entry* Write_QImport_XPRT_Lines(const QImport_XPRT_Lines* section);
QImport_Entry* Write_QImport_XPRT_Walls(const QImport_XPRT_Walls* section);

// A wall section held in memory.
struct QImport_Wall_Record {
  const char* name = nullptr;
  int number = 0;
  int node_count = 0, line_count = 0;
  const QImport_XPRT_Node* nodes = nullptr;
  const QImport_XPRT_Wall* walls = nullptr;
  int value_count = 0;  // 0 or less: no calculation values
  double values[10] = {};
};
// Write_QImport_XPRT_Walls over the record with the callbacks below (the
// values callback only for a positive value count).
QImport_Entry* Import_QImport_Wall_Record(const QImport_Wall_Record* record);
// user is the record; 0 for an index outside it. Values: index 0 only, at
// most ten values.
int Get_Wall_Record_Node(void* user, int index, QImport_XPRT_Node* node);
int Get_Wall_Record_Line(void* user, int index, QImport_XPRT_Wall* wall);
int Get_Wall_Record_Values(void* user, int index, QImport_XPRT_Values* values);

// The entry takes the name (cut or padded to 24 characters); in its text the
// quoted name after the OBJECT line is overwritten in place, keeping its
// length: the name as given, blanks for the rest. 1 when the text was
// changed, else 0.
int Rename_QImport_Entry(QImport_Entry* entry, const char* name);
