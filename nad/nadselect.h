// The selection of the national annex ("Nationale Anwendungsdokumente").
// So far without its sheet: the list is rebuilt and the active annex
// activated again, as the sheet does when it closes.
//
//   Edit_NAD_Selection
#pragma once

// Rebuilds the list of annexes and activates the active annex again. 1 when
// its file was loaded, 0 when the record kept the recommended values.
int Edit_NAD_Selection();
