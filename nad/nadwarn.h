// The warning sheet shown when the annex a component names cannot be found:
// it names the annex asked for and the annex switched to, and offers the
// selection of another annex.
//
//   Show_NAD_Warning_Sheet
#pragma once

// Shows the sheet "Warnung" until the user confirms it or asks for the
// selection; returns the selection's result, 0 when the user confirmed.
int Show_NAD_Warning_Sheet(const char* requested, const char* active);
