// Verification kinds over the verification tree, and the profile chosen
// through the profile manager: the screen and window helpers of the tool
// library that need the verification library's records.
//
//   Count_Kind_Collectives   load collectives of the verifications of a kind
//   Has_Kind_Collectives     whether there are any
//   Any_Active_Kind          whether the current tree has an active one
//   Pick_Profile             profile chosen by the user
#pragma once

struct Nachweise;

// Sum over the tree's verifications of that kind of the load collectives
// their groups generate and their own; 0 for a NULL tree or a negative kind.
int Count_Kind_Collectives(Nachweise* tree, int kind);
// 1 when Count_Kind_Collectives is above 0, else 0.
int Has_Kind_Collectives(Nachweise* tree, int kind);
// 1 when the current verification tree holds an active verification of the
// kind, else 0.
int Any_Active_Kind(int kind);

// Starts the profile manager with the name (at most 36 characters, blanks
// trimmed) as default and the filter (NULL for none); returns the chosen
// profile's name, or NULL.
const char* Pick_Profile(const char* name, const char* filter);
