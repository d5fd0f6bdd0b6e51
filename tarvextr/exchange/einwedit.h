// Editing actions and verifications through a temporary file: the current
// actions container and verification tree are written as exchange blocks
// into the component's "FLKA.TMP", an editor works on the file (the built-in
// sheets, or an editor program of the desktop when the call's flags ask for
// it) and the result is read back. The same round trip normalises the
// verification tree against the actions after every change of the actions,
// and hands the actions to the verification management.
//
// A round trip that cannot name, open, write or read its file, whose editor
// is cancelled, missing or ends with an error, or whose result cannot be
// read back answers 0 with the data as before (a message says why when the
// editor or the read-back failed); the temporary file is removed in every
// case.
//
//   Einwirk_Editor_Settings, Einwirk_Editor_Settings_State,
//   Set_Einwirk_Editor_Settings                   the editors' settings
//   Einwirk_Call, Nachweis_Call                    call records
//   Edit_Einwirkungen_Roundtrip, Run_Einwirkungen_Editor,
//   Run_Einwirkung_Editor, Run_Lastfall_Editor, Edit_Einwirkungen_From_Lists
//   Edit_Nachweise_Roundtrip, Run_Nachweise_Editor, Run_Nachweis_Editor,
//   Run_Extremierung_Editor, Run_Lastkollektiv_Editor, Run_Gruppe_Editor
//   Sync_Einwirkungen_Nachweise, Publish_Einwirkungen_Nachweise,
//   Hand_Over_For_Generierung, Normalise_Nachweise_Tree, Write_Nachweis_Definitions_Report
//   Load_Nachweis_Definitions_Once, Nachweis_Data_Available,
//   Nachweis_Kind_Available, Set_Nachweis_Kind_Available_Hook,
//   Set_Editor_Done_Hook
#pragma once

#include <cstdio>

struct Einwirkung;
struct Extremierung;
struct Lastfall;
struct Lastkollektiv;
struct LastkollektivGruppe;
struct Nachweis;
struct Nachweise;
struct Einwirkungen;

inline constexpr int kEditorExternal = 0x1000;

// Set once by the program at start (these are this program's values).
struct Einwirk_Editor_Settings {
  int einwirk_flags = 0x20;  // 0x1000: the editor program instead of the sheet
  int norms = 3;             // bit n: display norm n is offered
  int n_load_case_kinds = 2;
  int load_case_kinds[8] = {1, 2};
  int n_folder_kinds = 2;
  int folder_kinds[8] = {0, 1};
  int nachweis_flags = 0x80;  // 0x1000: the editor program instead of the sheet
};
const Einwirk_Editor_Settings* Einwirk_Editor_Settings_State();
void Set_Einwirk_Editor_Settings(const Einwirk_Editor_Settings& settings);

struct Einwirk_Call {
  int flags;
  int mode;  // display norms offered (flag 0x20), else the display norm
  Einwirkung* action;
  Lastfall* load_case;
  int n_load_case_kinds;
  const int* load_case_kinds;
  int n_folder_kinds;
  const int* folder_kinds;
};
struct Nachweis_Call {
  int flags;
  Nachweis* verification;
  Extremierung* set;
  Lastkollektiv* collective;
  LastkollektivGruppe* group;
  int (*kind_available)(int kind);
};

// The action editor's round trip; the call record (may be NULL) gets the
// selection after the edit. 1 after an edit was read back, else 0.
int Edit_Einwirkungen_Roundtrip(Einwirk_Call* call);
// A call record from the settings with nothing, the action, or the load
// case and its action; then the round trip.
int Run_Einwirkungen_Editor();
int Run_Einwirkung_Editor(Einwirkung* action);
int Run_Lastfall_Editor(Lastfall* load_case, Einwirkung* action);
// For a dialog with an action list and a load-case list (controls below 0:
// none): the round trip with the dialog's selection; afterwards the lists
// are refilled and the selection and its indexes returned. 0 when nothing
// happened.
int Edit_Einwirkungen_From_Lists(int action_list, int load_case_list, Einwirkung** action, Lastfall** load_case,
                                 int* action_index, int* load_case_index);

// The verification editor's round trip; the call record's verification
// becomes the one selected in the editor. 1 after a read-back, else 0.
int Edit_Nachweise_Roundtrip(Nachweis_Call* call);
int Run_Nachweise_Editor();
int Run_Nachweis_Editor(Nachweis* verification);
int Run_Extremierung_Editor(Extremierung* set);
int Run_Lastkollektiv_Editor(Lastkollektiv* collective);
int Run_Gruppe_Editor(LastkollektivGruppe* group);
// Positioned by the object tree's kinds: 11 the tree, 12 a verification, 13
// an extreme set, 14 a collective, 15 a group, 16 and 17 an entry of a set
// or collective (its owner's).
int Run_Nachweise_Editor(int kind, void* object);

// The verification tree brought in line with the actions through the
// verification management: 1, or 0 (tree as before, with a message when the
// read-back failed).
int Sync_Einwirkungen_Nachweise();
// Hands the current actions and verifications to the management; 1 / 0.
int Publish_Einwirkungen_Nachweise();
// The same through "LGRP.TMP", and the management brings its verifications
// up to date: what a rule group's generation does first (the host installs
// it with Set_Gruppe_Generierung_Hand_Over). 1, or 0 when a block cannot be
// written or read (the file removed either way).
int Hand_Over_For_Generierung();
// The described form of the current actions' load structure into the open
// output list (through the editor model, freed afterwards); 1 on success.
int Write_Belastungsstruktur_Of_Einwirkungen(FILE* file);
// The management's report of the current verifications (after handing it
// the current actions and verifications) into the open output list; 1, or
// 0 when the hand-over failed and nothing was written.
int Write_Nachweis_Definitions_Report(FILE* file);
// Loads the action editor's model and the verification management's model
// from the current actions and verifications (the output list reads them);
// the models stay loaded. 1, or 0 when a block cannot be written or read.
int Load_Management_Models();
// Loads only the action editor's model from the current actions; 1, or 0
// when the block cannot be written or read.
int Load_Einwirk_Model_From_Current();
// Before a calculation: when a verification has a rule group, hands the
// current actions and verifications to the management and lets every rule
// group generate afresh on its next count. Nothing while a writer answers
// in the management's place. 1, or 0 when the hand-over failed.
int Prepare_Generierte_Lastkollektive();
// The tree normalised against the container, as a new tree; the current
// ones stay current. NULL on failure.
Nachweise* Normalise_Nachweise_Tree(Nachweise* tree, Einwirkungen* container);

// Points the management at "<program>.def" on first use.
void Load_Nachweis_Definitions_Once();
// 0 without verification or data; else the kind hook's answer (1 without).
int Nachweis_Data_Available(const Nachweis* verification);
int Nachweis_Kind_Available(const Nachweis* verification);
void Set_Nachweis_Kind_Available_Hook(int (*hook)(int kind));
// Told 1 (actions), 2 (verifications) or 3 (normalising) when a round trip
// ends without a read-back.
void Set_Editor_Done_Hook(void (*hook)(int which));
