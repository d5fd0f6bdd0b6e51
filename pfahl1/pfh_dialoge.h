// The pile's input dialogs as the input bar of the main window opens them:
// general settings, soil, geometry, loads and verification options. Each is
// a step dialog on the current pile records; cancel gives the records back.
//
//   Edit_Allgemeine_Einstellungen, Edit_Bodenkennwerte, Edit_Pfahlgeometrie,
//   Edit_Pfahlbelastung, Edit_Nachweisoptionen
//   Pfahl_Diskretisieren, Pfahl_Update_Querschnitt   the pile's beam after an edit
//   Pfh_Dialog_Hook_Set, Pfh_Dialog_Hooks            what the frame lends the dialogs
#pragma once

struct BodenProfil;
struct PfahlDaten;

// Each returns non-zero when the dialog changed the pile's input (the
// system and the results are then stale), 0 when nothing changed.
int Edit_Allgemeine_Einstellungen();
int Edit_Bodenkennwerte();
int Edit_Pfahlgeometrie();
int Edit_Pfahlbelastung();
int Edit_Nachweisoptionen();

// The pile's beam section gets the length head-foot and its bedding springs
// from the soil (nothing without a section).
void Pfahl_Diskretisieren(const PfahlDaten* pile, const BodenProfil* soil);

// Services of the frame and the output list, which sit above this folder;
// the frame installs them at start. Without them nothing happens.
struct Pfh_Dialog_Hook_Set {
  void (*free_detail_points)() = nullptr;     // releases the output scope's detail points
  void (*fill_pattern_overview)() = nullptr;  // shows all fill patterns in the list viewer
};
Pfh_Dialog_Hook_Set& Pfh_Dialog_Hooks();
