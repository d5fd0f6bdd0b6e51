// The sheet "Parameter der nationalen Anwendungsdokumente": the parameters
// of the active annex, one Eurocode part at a time (EN 1990 load factors,
// EN 1992, EN 1993, EN 1995) in one scrollable area, shown but not edited
// (the values come from the annex file, which the annex editor writes), and
// the button that opens the selection of the annex.
//
//   Edit_NAD_Parameter_Sheet   the sheet (installed as Edit_NAD_Parameters)
//   Fill_NAD_Parameter_Page    one part's page into an area
#pragma once

// The pages in their order.
enum NAD_Parameter_Page { kNadPageEC0 = 0, kNadPageEC2 = 1, kNadPageEC3 = 2, kNadPageEC5 = 3 };

// Runs the sheet; the answer of the selection sheet when the user opened
// it (the last time), else 0.
int Edit_NAD_Parameter_Sheet();
// Fills the area with the active annex's set of the page, not editable;
// the result of the page's fill (0 for a page outside the four).
int Fill_NAD_Parameter_Page(int area, int page);
