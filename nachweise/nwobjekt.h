// Objects a verification can be restricted to, per object kind index: the
// tables the host program fills, the check of a stored selection against
// them and the selection sheet "Auswahl der ...". Nothing in this program
// registers objects yet, so the tables stay empty and the sheet only says
// so.
//
//   Init_Objekte, Add_Objekt, Is_Objekt_Vorhanden   the tables
//   Pruefe_Objektliste                              a selection checked
//   Edit_Objekt_Auswahl                             the selection sheet
//   Draw_Objekte, Draw_Objekte_Callback             its area
#pragma once

// A selection list is an owned array (new[]): the count n, then n numbers;
// NULL is none.

// Frees the table of the kind index (0..8) and makes room for n objects.
void Init_Objekte(int kind, int n);
// Appends an object (label "number: name", the name without blanks at both
// ends, cut to 30) to the table of the kind index; nothing when it has no
// table or is full.
void Add_Objekt(int kind, int nummer, const char* name);
// 1 when the kind index (0..8) has an object with that number.
int Is_Objekt_Vorhanden(int nummer, int kind);
// Keeps the numbers of the list that are objects of the kind, in the order
// of the kind's objects; frees the list. NULL when none is left.
int* Pruefe_Objektliste(int* liste, int kind);
// The sheet "Auswahl der <name>" over the objects of the kind index. OK:
// frees the list and returns the chosen numbers in table order (NULL when
// none is chosen); cancel: returns the list unchanged. Without objects of
// the kind a message names it and NULL is returned (the list left alone).
int* Edit_Objekt_Auswahl(int kind, const char* name, int* liste);
// The entries of the shown kind from (x, y), 20 to a column; those hit by
// the click rectangle (all -1: none) are toggled.
void Draw_Objekte(int x, int y, int left, int top, int right, int bottom);
// The draw callback of the sheet's scrollable area.
void Draw_Objekte_Callback(int unused, int scroll_x, int scroll_y, int left, int top, int right, int bottom,
                           void* data);
