// Exchange with the desktop's section-force selection tool (Tresnopa in
// EXEC): the tool is started for a component's exchange file, the program
// waits while its window is open and reads the result file "Tresnopa.res"
// in TEMP into records that callers read by index. The single import gives
// one list of result sets; the multi import (at most 10 cuts) results at
// several cuts, each described by an export object.
//
// A result file left by an earlier run is deleted before the tool starts,
// so a tool that writes none (a crash, a cancel) gives no records.
//
//   BeamCutResult, Is_BeamCutTool_Installed
//   Import_BeamCutResults, Import_BeamCutMultiResults0,
//   Select_And_Import_BeamCutResults, Select_And_Import_BeamCutMultiResults
//   Get_BeamCutResult_Values/_Flags/_Real/_Text1/_Text2/_Info1.._Info5,
//   Get_BeamCutResult_Count, Get_BeamCutResult_Value_Count,
//   Get_BeamCutMulti_Cut, Get_BeamCutMulti_Count, Get_BeamCut_Component_File
//   Free_BeamCutResults, Clear_BeamCutResults
//   Read_BeamCut_Result_File, Read_BeamCut_Multi_Result_File (the readers)
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "vuklib/desktools.h"  // ComponentSelection

struct VUKExportObject;

inline constexpr int kBeamCutMaxCuts = 10;
// Bit of the flags for the accidental and for the earthquake situation.
inline constexpr int kBeamCutAccidental = 0x100000;
inline constexpr int kBeamCutEarthquake = 0x200000;

// One record of the result file. Texts given as «» are absent.
struct BeamCutResult {
  int flags = 0;
  float real = 0.0f;
  std::vector<float> values;
  // text 1, text 2, info 1 .. info 5
  std::string texts[7];
  bool present[7] = {};
};

// 1 when "<EXEC>\Tresnopa.exe" exists and may be executed, else 0.
int Is_BeamCutTool_Installed();

// Single import for the component; a, b, c, d go to the tool as they are.
// The number of records read, 0 when nothing could be read.
int Import_BeamCutResults(const ComponentSelection* component, int a, int b, int c, int d);
// Multi import for n cuts (at most 10), each described by a text passed to
// the tool. The total number of records, 0 otherwise.
int Import_BeamCutMultiResults0(const ComponentSelection* component, int a, int b, int c, int d, int n,
                                const char* const* cut_texts);
// The same for the current component ("Gleiches Bauteil ... wie zuvor?") or
// one chosen in the component selection.
int Select_And_Import_BeamCutResults(int a, int b, int c, int d);
int Select_And_Import_BeamCutMultiResults(int a, int b, int c, int d, int n, const char* const* cut_texts);

// Copies record index's values (Get_BeamCutResult_Value_Count floats); 1,
// or 0 when not valid or outside the records.
int Get_BeamCutResult_Values(int index, float* out);
int Get_BeamCutResult_Flags(int index);
float Get_BeamCutResult_Real(int index);
// The record's texts, null when absent, not valid or outside the records.
const char* Get_BeamCutResult_Text1(int index);
const char* Get_BeamCutResult_Text2(int index);
const char* Get_BeamCutResult_Info1(int index);
const char* Get_BeamCutResult_Info2(int index);
const char* Get_BeamCutResult_Info3(int index);
const char* Get_BeamCutResult_Info4(int index);
const char* Get_BeamCutResult_Info5(int index);
// Records and values per record of the valid result; 0 when not valid.
int Get_BeamCutResult_Count();
int Get_BeamCutResult_Value_Count();
// The export object and the record count of cut index; null and 0 when not
// valid or outside the cuts.
const VUKExportObject* Get_BeamCutMulti_Cut(int index);
int Get_BeamCutMulti_Count(int index);
// The file base of the current component, null without one.
const char* Get_BeamCut_Component_File();
// Frees the records (not the cut objects).
void Free_BeamCutResults();
// Frees records and cut objects; counts and the valid flag become 0.
void Clear_BeamCutResults();

// The readers of the result files (the records replace the current ones);
// the record count when valid, else 0.
int Read_BeamCut_Result_File(FILE* f);
int Read_BeamCut_Multi_Result_File(FILE* f, int n);
