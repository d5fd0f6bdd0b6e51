// The selection lists of the timber library that dialogs show: set up once
// by Init_Holz_Listen, which also fills both screw catalogues (vmkatalog.h).
// So far the lists whose texts are written at run time: two diameter lists
// and one length list, each of 50 entries with a text buffer of 50 bytes.
//
//   Init_Holz_Listen          sets everything up once
//   Holz_Durchmesserliste     the first (0) or second (1) diameter list
//   Holz_Laengenliste         the length list
#pragma once

#include "Wendrat/vmkatalog.h"

inline constexpr int kHolzListenZeilen = 50;
inline constexpr int kHolzListenText = 50;

// A list whose entries show the texts of its own buffers.
struct Holz_Textliste {
  Holz_Listenzeile zeilen[kHolzListenZeilen];
  char texte[kHolzListenZeilen][kHolzListenText];
};

// Sets the lists up; later calls return at once. Returns 1.
int Init_Holz_Listen();

// The list (set up on demand); NULL for an index other than 0 and 1.
Holz_Textliste* Holz_Durchmesserliste(int index);
Holz_Textliste* Holz_Laengenliste();
