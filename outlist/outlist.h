// The entry of the component's output list: what the frame writes into
// "-.OLI" after a save that calculated, into "VIEW.OLI" when the list is
// viewed or printed, and the desktop's copy "_VUK.OLI". The list opens with
// the system description and the load pictures; with valid results it then
// includes the run's lists: the 3D result file "_ERG.OLI", the section-wise
// summary, the pile's result list "_pfh.oli" (bookmark 15) and the
// verification list "NWLS.OLI" (bookmark 14); with stale results the pile's
// input protocol follows instead. The frame tells the list whether the
// results are stale through its state word.
//
//   Set_Recalc_Flags, Set_Result_Graphics_Writer, Write_Output_List, Write_Output_List_View,
//   Write_Desktop_Output_List, Register_Output_Value_Cells, Output_Value_Cell_Pointers,
//   Count_File_Lines, Include_Bem_File, Result_Colours, Set_/Get_Result_Colours
#pragma once

#include <cstdio>

// Colours of the lists' drawings (palette indices), set at program set-up
// once the plot writer draws in colour: section bands are filled with the
// outline or the profile colour, loads are drawn in red, each coloured item
// returns to black. All 0 until set.
struct Result_Colours {
  int outline_fill;
  int profile_fill;
  int dark_blue;
  int red;
  int black;
};
void Set_Result_Colours(const Result_Colours& colours);
const Result_Colours& Get_Result_Colours();

// The frame's state word: bit 1 set while the results are stale. Without a
// word (null, the start) the results count as stale.
void Set_Recalc_Flags(const int* word);

// The writer of the verification results' diagrams, which follow the
// verification list (the run installs it; null: none).
void Set_Result_Graphics_Writer(int (*writer)(FILE* file));

// Writes the output list into the open file. 1 for a null file (nothing
// written), else 0. The position slots are freed in both cases.
int Write_Output_List(FILE* file);
// The same for the frame's view commands.
int Write_Output_List_View(FILE* file);

// Writes the desktop's copy "_VUK.OLI" of the list; the included lists are
// copied beside it ("5VUK.OLI", "11VUK.OLI", "3VUK.OLI") and included only
// when their copy succeeded. The component's old copies are removed first.
// 0 in all cases.
int Write_Desktop_Output_List();

// Stores the addresses of the list's four value cells in the shared table
// of pointer cells (program set-up). 0.
int Register_Output_Value_Cells();
double** Output_Value_Cell_Pointers();

// The number of reads of a line buffer of 199 characters (a line over 198
// characters counts more than once); 0 when the file cannot be opened.
int Count_File_Lines(const char* path);
// Includes the design list of the include slot when it has 7 lines or more.
// Returns 1 when the include line was written, else 0.
int Include_Bem_File(FILE* file, int slot_key);
