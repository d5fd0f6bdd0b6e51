// The process-wide state of the actions and verification library, in one
// place: the current actions container and verification tree the program
// edits and calculates, the saved pair a calculation run sets aside, and
// the type providers and hooks of both. Tests put it all back with
// Reset_All_State (platform/vukstate.h); that frees the containers and
// trees held here.
//
//   Current_Einwirkungen, Set_Current_Einwirkungen   the current container
//   Saved_Einwirkungen, Set_Saved_Einwirkungen       the one set aside
//   Current_Nachweise, Set_Current_Nachweise         the current tree
//   Saved_Nachweise, Set_Saved_Nachweise             the one set aside
#pragma once

struct Einwirkungen;
struct Nachweise;

// The current actions container; an empty one is made when none is set (the
// program starts with no actions). NULL only when memory runs out.
Einwirkungen* Current_Einwirkungen();
// Replaces the current container and returns the previous one, which the
// caller then owns (frees or keeps).
Einwirkungen* Set_Current_Einwirkungen(Einwirkungen* container);
// The container set aside during a calculation run (NULL when none).
Einwirkungen* Saved_Einwirkungen();
Einwirkungen* Set_Saved_Einwirkungen(Einwirkungen* container);

// The current verification tree; NULL when there is none.
Nachweise* Current_Nachweise();
// Replaces the current tree and returns the previous one (the caller's).
Nachweise* Set_Current_Nachweise(Nachweise* tree);
Nachweise* Saved_Nachweise();
Nachweise* Set_Saved_Nachweise(Nachweise* tree);
