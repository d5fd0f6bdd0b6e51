// What the beam system and its loads ask of the program frame: marking the
// model changed, redraw requests, the sheets the frame opens for sections,
// supports and loads, the object tree and the main sheet's edit button. The
// frame installs its routines at start (Set_Frame_Link); tests install their
// own. Without an installed routine a request does nothing and a sheet
// answers 0 ("nothing changed").
//
// The self-weight setting is the frame's too; it lives here so that the pile
// module can set it and the calculation run can read it.
//
//   Frame_Link, Set_Frame_Link, Get_Frame_Link
//   Mark_Model_Changed, Frame_Request_Redraw, Frame_Update_Edit_Button,
//   Frame_Detach_Tree_Item, Frame_Edit_Abschnitt, Frame_Edit_Auflager,
//   Frame_Edit_Linienlast, Frame_Edit_Einzellast, Frame_Global_Options
//   Get_Self_Weight_Setting, Set_Self_Weight_Setting
#pragma once

struct Abschnitt;
struct Einzellast;
struct Linienlast;

// Bits of the frame's model state word.
inline constexpr int kModelResultsStale = 1;
inline constexpr int kModelSystemChanged = 2;

// Parts of Request_Redraw.
inline constexpr int kRedrawSystem = 0;
inline constexpr int kRedrawPanes = 2;
inline constexpr int kRedrawAll = -1;  // both panes and the object tree

struct Frame_Link {
  void (*set_model_state)(int bits);            // ORs bits into the state word
  void (*request_redraw)(int part);
  void (*update_edit_button)();
  int (*detach_tree_item)(void* object);        // 1 when an item showed it
  // Sheets: 1 confirmed, 0 nothing, -1 delete.
  int (*edit_abschnitt)(int count, Abschnitt* record);
  int (*edit_auflager)(int unify, Abschnitt* record);
  int (*edit_linienlast)(Linienlast* record, int mode);
  int (*edit_einzellast)(Einzellast* record, int mode);
  int (*global_options)();                      // non-zero when changed
  // The self-weight setting of the frame's global data (mode, vector).
  int (*get_self_weight)(double direction[3]);
  void (*set_self_weight)(int mode, const double direction[3]);
};

// Installs the frame's routines (copied; null: none).
void Set_Frame_Link(const Frame_Link* link);
const Frame_Link* Get_Frame_Link();

// Sets the state bits "results stale" and "system changed" and requests a
// redraw of everything.
void Mark_Model_Changed();
void Frame_Request_Redraw(int part);
void Frame_Update_Edit_Button();
int Frame_Detach_Tree_Item(void* object);
int Frame_Edit_Abschnitt(int count, Abschnitt* record);
int Frame_Edit_Auflager(int unify, Abschnitt* record);
int Frame_Edit_Linienlast(Linienlast* record, int mode);
int Frame_Edit_Einzellast(Einzellast* record, int mode);
int Frame_Global_Options();

// The self-weight setting: mode (0 along X, 1 Y, 2 Z, 3 the vector) and
// vector; the pile module sets mode 3 with the direction of its axis, the
// calculation run copies it into the load library. Through the link the
// frame's global data (saved with the document); without one a record here,
// mode 2 with direction (0, 0, 1) at start.
int Get_Self_Weight_Setting(double direction[3]);
void Set_Self_Weight_Setting(int mode, const double direction[3]);
