// The page on which the engineer enters the dimensions of a parametric
// steel-pile section (I-profile, rectangular hollow section or tube).
//
// A step dialog "Querschnittswerte" with one page "Typquerschnitte" shows the
// section's picture with a number field at each dimension it names: the
// height and width (at least 10 mm, "Die Querschnittsabmessungen") and the
// plate thicknesses (at least 4.3 mm, "Die Blechdicken des Querschnitts"). A
// value below its limit is reported and set to the limit when the page is
// built next. The page edits a copy: the caller's dimensions change only
// when the user confirms.
//
//   Run_Typquerschnitt_Page    the dialog
#pragma once

// Edits dimensions [0], [1], [5] and [6] (mm; the tube only [0] and [5]) of
// a section of shape kind 0 (I), 1 (MSH) or 6 (tube); dimensions holds
// kPfhStahlDimensionen values. Returns the step dialog's result: 1 when
// confirmed (the dimensions are updated), 0 when cancelled, and 0 at once for
// another shape kind or a null array.
int Run_Typquerschnitt_Page(int kind, double* dimensions);
