// The active national annex by name.
//
// The program works with one national annex at a time: the one selected for
// the component, "Deutschland" when none was selected. Callers that need the
// values of another annex for a moment keep the active name, activate the
// other one and activate the kept name again.
//
// So far only the name: the annex list, the annex files with their parameter
// sets and the warning sheet for an unknown name come with the rest of the
// national-annex library.
//
//   Set_Active_NAD       selects an annex by name
//   Get_Active_NAD_Name  the active name
#pragma once

// Makes name the active annex; NULL and "lokale Definitionen" (the name
// older documents stored) select "Deutschland". Returns 0.
int Set_Active_NAD(const char* name);

// The active annex's name ("Deutschland" at start). The text stays valid
// until the next Set_Active_NAD: keep a copy when switching for a moment.
const char* Get_Active_NAD_Name();
