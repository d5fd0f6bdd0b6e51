// The entry of the component's output list: what the frame writes into
// "-.OLI" after a save that calculated, into "VIEW.OLI" when the list is
// viewed or printed, and the desktop's copy "_VUK.OLI". With valid results
// the list includes the run's lists: the pile's result list "_pfh.oli"
// (bookmark 15) and the verification list "NWLS.OLI" (bookmark 14); with
// stale results it includes nothing. The frame tells the list whether the
// results are stale through its state word.
//
//   Set_Recalc_Flags, Set_Result_Graphics_Writer, Write_Output_List, Write_Output_List_View,
//   Write_Desktop_Output_List, Result_Colours, Set_/Get_Result_Colours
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
// copied beside it ("11VUK.OLI", "3VUK.OLI") and included only when their
// copy succeeded. Old "*VUK.OLI" files are removed first. 0 in all cases.
int Write_Desktop_Output_List();
