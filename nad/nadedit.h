// The sheet of the national-annex parameters, as far as the verification
// library opens it. A stand-in until the national-annex sheets are built:
// it records that it was asked for and changes nothing.
//
//   Edit_NAD_Parameters, NAD_Parameter_Edits
#pragma once

// Opens the parameter sheet of the active national annex; nonzero when the
// user confirmed a change (the stand-in never does: 0).
int Edit_NAD_Parameters();
// How often the sheet was asked for since the start (or the last reset).
int NAD_Parameter_Edits();
