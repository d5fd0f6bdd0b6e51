// Program hints: the 18 switches of the hints a user may switch off ("Diesen
// Hinweis nicht nochmal anzeigen") until he reactivates them in the global
// options, the colours of hint and error windows, and the switches' block
// of typed data. The switches live for the process.
//
//   Program_Hints_Record, Program_Hints, Init_Program_Hints
//   Read_Program_Hints, Write_Program_Hints, Hints_Tab_Page
//   Check_Duplicate_Numbers, Check_Duplicate_Nachweis_Numbers
#pragma once

#include <cstdio>

inline constexpr int kProgramHintCount = 18;
inline constexpr double kProgramHintsVersion = 2.5;

struct Program_Hints_Record {
  int switches[kProgramHintCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  int hint_colour = 0;   // background of hint windows
  int error_colour = 0;  // background of error windows
  int reactivate = 0;    // set by the button of the tab "Hinweise"
};

Program_Hints_Record& Program_Hints();
// Both colours, and every switch 1. The colours take palette entries, so
// this runs when a hint window is first shown, not at set-up (the palette's
// order reaches the document's colour settings).
void Init_Program_Hints();
// The block of switches; a field older than the block reads 1. 0, or 1
// when reading failed or the block is newer than this program (the switches
// are then left as they were).
int Read_Program_Hints(FILE* f);
// The block of version 2.5 with the 18 switches on one line. 0, or 1 when
// writing failed.
int Write_Program_Hints(FILE* f);

// Fills the view area of the tab "Hinweise" (width in pixels): how many of
// the 18 hints are off, and the button that switches them all on again (a
// click takes effect when the page is filled again).
void Hints_Tab_Page(int area, int width);

// Every verification: the first number that two extreme sets, two load
// collectives or two collective groups share (searched in that order) gets
// an error window "Doppelte Nummer im Nachweis" (none for a number of 0 or
// less). 1 when a duplicate was found.
int Check_Duplicate_Numbers();
// Two verifications with one number: the error window "Nachweisnummer
// mehrfach vergeben" with the number of the last verification whose number
// recurs after it (none for 0 or less). 1 when a duplicate was found.
int Check_Duplicate_Nachweis_Numbers();
