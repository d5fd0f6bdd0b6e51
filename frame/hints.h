// Program hints: the 18 switches of the hints a user may switch off ("Diesen
// Hinweis nicht nochmal anzeigen") until he reactivates them in the global
// options, the colours of hint and error windows, and the switches' block
// of typed data. The switches live for the process.
//
//   Program_Hints_Record, Program_Hints, Init_Program_Hints
//   Read_Program_Hints, Write_Program_Hints, Hints_Tab_Page
//   Check_Duplicate_Numbers, Check_Duplicate_Nachweis_Numbers
//   Is_Cantilever_System, Check_Vertical_Supports, Check_Torsion_Support,
//   Check_Missing_Imperfections, Check_Imperfection_Figures,
//   Check_Buckling_Situations, Check_Second_Order_Verifications,
//   Check_Fire_Design_Tables, Check_Hot_Design_Method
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

// 1 when no record of the section chain after the first carries a support
// restraint (the pile stands as a cantilever).
int Is_Cantilever_System();

// The checks below look at the current chain, actions and verification tree
// and show a hint window when their switch is on; a tick in the window
// switches the hint off. None fails: without data they show nothing.

// More than one support restraining the displacement in Z.
void Check_Vertical_Supports();
// No support restraining the rotation about Z.
void Check_Torsion_Support();
// Active buckling or fire-buckling verifications without any imperfection
// in their load collectives and generated collectives.
void Check_Missing_Imperfections();
// Imperfections without figures (each its own window), then the largest
// number of figures of one imperfection when it is 2 or more.
void Check_Imperfection_Figures();
// Active buckling verifications: a missing design situation "ständig und
// veränderlich", accidental and earthquake load cases no collective takes
// up, and fewer groups than design situations.
void Check_Buckling_Situations();
// Active second-order verifications (kinds 988, 998) that the run computes:
// a window under the verification's name that they take no cracking of the
// concrete into account.
void Check_Second_Order_Verifications();
// Active fire-design verifications (kinds 71, 81) with settings: a mode
// below the tables' (2) is told in a window that is always shown and set to
// 2; then tables on a cantilever (kind 71), and (kind 81) the section with
// the largest effective length in fire beyond what the tables (2: circle
// 2.5 m, rectangle 3.0 m) or equation (5.7) (3: 6.0 m) allow.
void Check_Fire_Design_Tables();
// Active fire-buckling verifications (kinds 72, 82) by their method of the
// hot design: the isotherm method (1) is not admitted in Germany; the two
// methods made for cantilevers (2, 3) on a pile supported further down.
void Check_Hot_Design_Method();
