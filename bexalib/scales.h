// Display scales: five factors with which the user enlarges or shrinks what
// the system pane and the result views draw: the section depths (0), the
// symbols of single loads (1) and of line loads (2), the force diagrams (3)
// and the limit lines of the results (4). One record in the program, stored
// in the chapter "Einstellungen" of the input document behind the frame's
// line of six integers, read by the drawing code through Get_Display_Scale.
//
// The sheet "Skalierungen" edits them, opened from the frame's screen
// options; confirmed, it asks the frame through its redraw hook to draw both
// panes anew.
//
//   Get_Display_Scale, Get_Scale_Of_Record, Current_Display_Scales
//   Clamp_Display_Scale, Store_Display_Scales
//   Read_Display_Scales, Write_Display_Scales
//   Edit_Display_Scales, Set_Display_Scales_Redraw_Hook
#pragma once

#include <cstdio>

inline constexpr int kDisplayScaleCount = 5;

struct Display_Scales {
  int mode;                            // stored and read back; nothing interprets it
  double scale[kDisplayScaleCount];    // 1.0 each by default
};

// The program's record.
Display_Scales* Current_Display_Scales();
// Scale 0..4 of the program's record; 1.0 for any other index.
double Get_Display_Scale(int index);
// The same for a given record; 1.0 for null or an index outside 0..4.
double Get_Scale_Of_Record(const Display_Scales* record, int index);
// The value clamped into the range of scale index (0.0..1.0, 0.2..2.0 for 1
// to 3, 0.5..1.5 for 4); other indices give the value unchanged.
double Clamp_Display_Scale(int index, double value);
// Clamps the five values into their ranges and stores them in the record.
// 1, 0 for a null argument.
int Store_Display_Scales(Display_Scales* record, const double* values);

// Reads " %d%d" (count n, mode word) and n scales, each clamped. 1, or 0
// when fewer than two numbers are read, n is above 5 or a value cannot be
// read (the values read before stay).
int Read_Display_Scales(FILE* f, Display_Scales* record);
// Writes "5 mode\n" and the five scales as " %lf" and a line end; 1, or 0
// when a write fails or for a null argument.
int Write_Display_Scales(FILE* f, const Display_Scales* record);

// Runs the sheet "Skalierungen" on the record: a slide control per scale,
// kept inside its range, in steps of 0.1. 1 when confirmed (the values
// clamped and stored, the redraw hook called with 2: both panes); 0 when
// cancelled (nothing changed) or for a null record.
int Edit_Display_Scales(Display_Scales* record);
// The frame's Request_Redraw, which the confirmed sheet calls (null: none).
void Set_Display_Scales_Redraw_Hook(void (*request_redraw)(int part));
