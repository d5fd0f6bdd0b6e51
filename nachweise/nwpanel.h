// The element panels of the verification management sheet, right of the
// tree: one panel at a time for a verification, an extreme rule, a load
// collective or a generation rule, or the empty-state hint; how the edited
// collective table reaches the model, the options sheet of a verification
// and the deletion of the current element. The sheet defines the controls
// of all panels once (Xnchw_Panels_Define); the panels switch them.
//
//   Xnchw_Panel_State, Xnchw_Panel              controls, buffers, modes
//   Xnchw_Panels_Define, Xnchw_Lkom_Panel_Define  the controls
//   Xnchw_Show_/Hide_Nachweis, _Extremierung, _Lastkollektiv, _Generierung,
//   Xnchw_Show_Leer                             the panels
//   Xnchw_Lkom_Take_Table, Xnchw_Set_Lkom_Tabellenmodus
//   Xnchw_Objekt_Modus_Changed, Xnchw_Objekt_Auswahl, Xnchw_Optionen_Sheet,
//   Delete_Nachweis_Tree_Element
//   Xnchw_New_Lkom_Sheet, Xnchw_New_Extr_Sheet  add an element (nwneu.cpp)
#pragma once

#include "nachweise/nwmodel.h"

inline constexpr int kXnchwLkomZeilen = 16;

struct Xnchw_Panel_State {
  int ox = 0, oy = 0;  // origin of the panel positions
  int shown = -1;      // -1 none, 0..3 the element kinds, 4 the hint
  // Controls (handles; 0 not defined).
  int v_nummer = 0, v_name = 0, v_aktiv = 0, v_hilfe = 0, v_optionen = 0, v_liste[3] = {}, v_auswahl[3] = {};
  int e_nummer = 0, e_name = 0, e_standard = 0, e_benutzer = 0, e_mehr = 0, e_tabelle = 0;
  int l_nummer = 0, l_name = 0, l_knopf[9] = {}, l_tabelle = 0;  // buttons 33..41
  int g_nummer = 0, g_name = 0, g_auflisten = 0, g_bearbeiten = 0;
  int v_info = -1;  // view area of the verification's description
  // Edit buffers.
  double nummer = 0;
  char name[51] = "";
  int aktiviert = 0;
  int art = 1;
  int modus[3] = {};
  // Editing mode of the collective table: 0 read-only, 1 the two factors,
  // 2 the product (faktor_1 follows), 3 the product (faktor_2 follows).
  int tabellenmodus = 0;
  int kein_loeschen = 0;
  // The request's flags: 0x2 verification, 0x4 extreme rule, 0x8
  // collective, 0x800 generation rule may not be deleted; 0x80 the
  // verification panel offers no object lists.
  int request_flags = 0;
};

Xnchw_Panel_State& Xnchw_Panel();

// The controls of the four panels on the top sheet whose corner is (x, y);
// the panel positions are those of an origin 80 pixels to the right.
void Xnchw_Panels_Define(int x, int y);
// The controls of the collective panel (ids 31 to 42) at the panel origin.
void Xnchw_Lkom_Panel_Define(int ox, int oy);

void Xnchw_Show_Nachweis(Xnchw_Nachweis* v);
void Xnchw_Show_Extremierung(Xnchw_Extremierung* e);
void Xnchw_Show_Lastkollektiv(Xnchw_Lastkollektiv* lk);
void Xnchw_Show_Generierung(Xnchw_Generierungsvorschrift* g);
void Xnchw_Show_Leer();
void Xnchw_Hide_Nachweis();
void Xnchw_Hide_Extremierung();
void Xnchw_Hide_Lastkollektiv();
void Xnchw_Hide_Generierung();

// The edited collective table into the current collective (sheet id 42).
void Xnchw_Lkom_Take_Table();
// Another editing mode (0..3) of the collective table; the panel is shown
// anew.
void Xnchw_Set_Lkom_Tabellenmodus(int mode);
// The selection mode of the object kind behind list id 19, 20 or 21.
void Xnchw_Objekt_Modus_Changed(int list_id);
// The object selection of the object kind behind button id 22, 23 or 24;
// the list it returns becomes the kind's selection.
void Xnchw_Objekt_Auswahl(int button_id);
// "Nachweisoptionen" of the current verification; 1 when confirmed.
int Xnchw_Optionen_Sheet();
// The sheets "ein neues Lastkollektiv hinzufügen" and "eine neue
// Extremierung hinzufügen": number, name and the verification (one whose
// type takes the element in the current mode); on OK the element is added,
// the tree rebuilt and its panel shown. 1 when an element was added.
int Xnchw_New_Lkom_Sheet();
int Xnchw_New_Extr_Sheet();
// Deletes the current element after asking; 1 when deleted.
int Delete_Nachweis_Tree_Element();
