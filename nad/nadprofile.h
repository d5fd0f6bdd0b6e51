// The application profiles that decide which rules of an annex the sheets
// and output lists show. So far no profile is read: every rule is shown.
//
//   Read_Application_Profiles
#pragma once

// Reads the profiles on the first call (nothing yet).
void Read_Application_Profiles();
