// The program hints page of a step dialog: it says how many of the four
// program hints the user has switched off, offers a button that switches
// all of them on again, and explains in a framed box what program hints
// are.
//
//   Program_Hints_Page        paints the page
//   Program_Hints_Page_Of     the same page for any number of switches
//   Program_Hints_Request     the button's target (for tests and callers)
#pragma once

// Paints the page into the view area (width in pixels). The four switches
// are 1 while a hint is shown; a click on the button sets all four to 1 at
// the next paint.
void Program_Hints_Page(int area, int* switches, int width);
// The same page over count switches: *request is the button's target (a 1
// switches every hint on and is cleared here); zero_word is the count word
// shown when no hint is off.
void Program_Hints_Page_Of(int area, int* switches, int count, int* request, const char* zero_word,
                           int width);
// The process-wide reactivation request the button writes 1 into.
int* Program_Hints_Request();
