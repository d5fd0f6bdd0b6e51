// The exchange blocks of actions and verifications, in the library's own
// form: EINWIRK-2003 written from and merged into the current actions
// container, NACHWEISE-2003 written from and read into the current
// verification tree. The editors and the verification management read and
// write the same layouts (einwedit/einwmodel, nachweise/nwverw).
//
// EINWIRK-2003 (version 7; 3 to 7 are read): the counts line, one line per
// action, folder, load case and imperfection (each list ending " -1"), the
// ten group names and the texts. Actions and load cases are matched by id,
// so that a block read back into the container it came from keeps every
// record with its load objects; folders are made anew with id and number
// their 1-based position.
//
// NACHWEISE-2003 (version 5; 3 to 5 are read): per verification its line,
// its parameters, its extreme sets, load collectives and rule groups, its
// text; then "Snow:" and the general parameters. Entries name actions and
// load cases by number, an imperfection by minus its number index.
//
//   Write_/Read_Einwirkungen_2003(_File), Write_/Read_Nachweise_Block,
//   Write_Nachweise_Block_File
//   New_Imperf_Params(_N), Free_Imperf_Params, Set_Imperf_Params
//   Einw_Exchange_Hooks, Set_/Get_Einw_Exchange_Hooks, Call_Relink_Lastobjekt_Hook
//   Set_/Get_Purge_Flags
//   Set_/Get_Nachweis_Options                    the editors' options word
#pragma once

#include <cstdio>

struct Einwirkung;
struct Lastfall;
struct Lastfallordner;
struct Lastobjekt;
struct Nachweis;
struct VUKParamBlock;

// The host's hooks of the readers; a NULL slot takes the library's default.
struct Einw_Exchange_Hooks {
  Einwirkung* (*Create_Einwirkung_Hook)(int type, int action_class, int subclass, int number, int id, const char* name);
  Lastfallordner* (*Create_Lastfallordner_Hook)(int type, int subtype, int number, int id, const char* name,
                                                Einwirkung* action, Lastfallordner* parent);
  Lastfall* (*Create_Lastfall_Hook)(int category, int number, int id, const char* name, Einwirkung* action,
                                    Lastfallordner* folder);
  Lastfall* (*Relink_Lastobjekt_Hook)(Lastobjekt* load);  // a load whose load case changed its action
  // Flags of a verification just read; bit 0: its collectives and groups are
  // numbered from 1 instead of 1000001.
  int (*Nachweis_Created_Hook)(Nachweis* verification);
};
void Set_Einw_Exchange_Hooks(const Einw_Exchange_Hooks& hooks);
const Einw_Exchange_Hooks& Get_Einw_Exchange_Hooks();
void Call_Relink_Lastobjekt_Hook(Lastobjekt* load);
// The flags Read_Einwirkungen_2003 passes to Purge_Einwirkungen at its end.
void Set_Purge_Flags(int flags);
int Get_Purge_Flags();
// The options word of the verification editors: bit 2 the site above
// 1000 m (carried by NACHWEISE-2003 when the tree has no parameter record),
// bit 3 detail points, bit 4 EC2 annex button, bit 5 annex button, bit 6
// "Kontrollpunkte".
void Set_Nachweis_Options(int options);
int Get_Nachweis_Options();

// Writes the current container; assigns missing ids, default classes and
// subclasses and the imperfection integers while writing. 1 unless a write
// failed.
int Write_Einwirkungen_2003(FILE* file);
// Merges the block into the current container. The whole block is read
// before anything changes: 0 (container unchanged) when it is missing, its
// version is not 3 to 7, a line cannot be read, a list does not end with
// " -1" or a folder names a missing action.
int Read_Einwirkungen_2003(FILE* file);
// Writes the current verification tree; 1 unless a write failed.
int Write_Nachweise_Block(FILE* file);
// Replaces the current tree by the one read; 0 (the previous tree current
// again) for a missing block, a version outside 3 to 5, an unreadable line
// or a reference that is not found.
int Read_Nachweise_Block(FILE* file);
// 0 for a NULL file, else the above.
int Write_Einwirkungen_2003_File(FILE* file);
int Read_Einwirkungen_2003_File(FILE* file);
int Write_Nachweise_Block_File(FILE* file);

// An imperfection block {pair count, 1, 1, 5, 2, 0...} {0.1, 2.5, 0...}; 1, or
// 0 when memory runs out.
int New_Imperf_Params(VUKParamBlock* block);
int New_Imperf_Params_N(VUKParamBlock* block, int pairs);
void Free_Imperf_Params(VUKParamBlock* block);
// Parameter kind 2 with a copy of the block.
int Set_Imperf_Params(Lastfall* load_case, const VUKParamBlock* block);
