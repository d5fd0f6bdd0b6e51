// The pile's input dialogs as the input bar of the main window opens them:
// general settings, soil, geometry, loads and verification options. Each is
// a step dialog on the current pile records; cancel gives the records back.
//
//   Edit_Allgemeine_Einstellungen, Edit_Bodenkennwerte, Edit_Pfahlgeometrie,
//   Edit_Pfahlbelastung, Edit_Nachweisoptionen
#pragma once

// Each returns non-zero when the dialog changed the pile's input (the
// system and the results are then stale), 0 when nothing changed.
int Edit_Allgemeine_Einstellungen();
int Edit_Bodenkennwerte();
int Edit_Pfahlgeometrie();
int Edit_Pfahlbelastung();
int Edit_Nachweisoptionen();
