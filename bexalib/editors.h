// The beam system's way to the editors of actions and verifications: opening
// the external editors positioned at an object (a change asks the frame to
// rebuild the object tree), deleting objects of the verification tree by
// their kind in the object tree, and the records the exchange reader makes
// for the program's own actions, folders and load cases.
//
//   Open_Einwirkungen_Editor, Open_Einwirkung_Editor, Open_Lastfall_Editor,
//   Open_Nachweis_Editor_At, Delete_Nachweis_Object
//   Link_Load_To_Action, Exchange_Create_Lastfall, Exchange_Create_Einwirkung,
//   Exchange_Create_Lastfallordner
//   Read_Nachweise_With_Hooks, Reread_Nachweise_With_Hooks (the chapter's
//   writer is Write_Nachweise_Chapter)
//   Install_Einw_Library_Hooks
#pragma once

#include <cstdio>

struct Einwirkung;
struct Einwirkung_Data;
struct Lastfall;
struct Lastfall_Data;
struct Lastfallordner;
struct Lastobjekt;

// Kinds of verification-tree objects in the object tree.
inline constexpr int kTreeNachweise = 11;
inline constexpr int kTreeNachweis = 12;
inline constexpr int kTreeExtremierung = 13;
inline constexpr int kTreeLastkollektiv = 14;
inline constexpr int kTreeGruppe = 15;
inline constexpr int kTreeExtremierungEntry = 16;
inline constexpr int kTreeLastkollektivEntry = 17;

// Non-zero when the editor changed the actions (the tree is then rebuilt).
int Open_Einwirkungen_Editor();
int Open_Einwirkung_Editor(Einwirkung_Data* record);
int Open_Lastfall_Editor(Lastfall_Data* record);
// The verification editor at the object of the kind; 0 for a NULL object or
// another kind.
int Open_Nachweis_Editor_At(int kind, void* object);
// Removes the object of kind 13..17 from its owner and frees it; 1, or 0 for
// NULL or another kind.
int Delete_Nachweis_Object(int kind, void* object);

// Stores the load case's action in the load's record; the load case, NULL
// when the load object lacks its load case, type or record.
Lastfall* Link_Load_To_Action(Lastobjekt* load);
// A load case / action with its editor record (and extension); NULL when it
// cannot be made (nothing left behind).
Lastfall* Exchange_Create_Lastfall(int category, int number, int id, const char* name, Einwirkung* action,
                                   Lastfallordner* folder);
Einwirkung* Exchange_Create_Einwirkung(int type, int action_class, int subclass, int number, int id,
                                       const char* name);
Lastfallordner* Exchange_Create_Lastfallordner(int type, int subtype, int number, int id, const char* name,
                                               Einwirkung* action, Lastfallordner* parent);

// The chapter "Nachweise", with the hooks installed as last time: replaces
// the current tree by the one read; 1, or 0 on failure (no tree then).
int Read_Nachweise_With_Hooks(FILE* file);
// The chapter read into the current tree, with the hooks installed as last
// time (a program without a tree reads a new one); 1, or 0 on failure.
int Reread_Nachweise_With_Hooks(FILE* file);

// Gives the exchange readers the program's creators above (so that what an
// editor adds gets its editor records), the relink of loads, the numbering
// of the run's verification kinds, the editor rows when the program has
// detail settings, and the purge flags. Before the chapter "Nachweise" is
// read or written, and when the settings changed.
void Install_Einw_Library_Hooks(int detail_settings, int purge_flags);
