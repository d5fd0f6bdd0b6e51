// The beam system's types of actions and load cases for the actions
// container: their type data is an editor record (Einwirkung_Data,
// Lastfall_Data) that ties the action or load case to the system view (its
// caption's mouse area and pick item) and to the calculation module's
// extension data (the pile's load-case record). Around them: the commands
// that create, edit and delete actions and load cases through the actions
// editor, the preparation of load cases for a calculation (a nested action
// of per-section load cases), the hand-over of every load to the
// calculation run and the short tag that names a load case in the drawing.
//
// The frame installs the types at start (Install_Load_Types) with the
// extension tables of the calculation module (Set_Lastfall_Ext_Ops).
//
// Records:    Einwirkung_Data, Lastfall_Data, Get_Einwirkung_Data,
//             Get_Lastfall_Data, New_Einwirkung_Data, New_Lastfall_Data,
//             Einwirkung_Data_Count, Lastfall_Data_Count
// Types:      Einwirkung_Type_Ops, Lastfall_Type_Ops, Load_Type_Provider,
//             Install_Load_Types, Set_/Get_Einwirkung_Ext_Ops,
//             Set_/Get_Lastfall_Ext_Ops, Build_Section_Lastfaelle,
//             Copy_Lastobjekt_To_Lastfall
// Commands:   New_Einwirkung_Record, New_Lastfall_Record, Edit_Einwirkung_Record,
//             Edit_Einwirkung_Record_Redraw, Edit_Lastfall_Record,
//             Delete_Einwirkung_Record, Delete_Lastfall_Record,
//             Clear_Einwirkungen, Release_Einwirkung_Pick_Areas
// Calculation: Prepare_Lastfall_For_Calc, Prepare_All_Lastfaelle, Normalize_Linienlast,
//             Normalize_Linienlasten, Calc_Load_Feeders, Set_Calc_Load_Feeders,
//             Calc_Feed_Filter, Feed_Lastobjekt_To_Calc
// Tags:       Lastfall_Tag, Draw_Lastfall_Tag, Lastfall_Tag_Box
#pragma once

#include <cstdio>

struct Einwirkung;
struct Einwirkungen;
struct Einw_Type_Ops;
struct Einw_Type_Provider;
struct Einzellast;
struct Lastfall;
struct Lastobjekt;
struct Linienlast;
struct Pick_Item;

struct Einwirkung_Data {
  Einwirkung* action;       // null while the editor has not made one
  void* extension;          // made by the action extension, if any
  void* caption_area;
  Pick_Item* caption_pick;
  const Einw_Type_Ops* extension_ops;  // the table that made the extension
};

struct Lastfall_Data {
  Lastfall* load_case;
  void* extension;          // made by the load-case extension (the pile's record)
  int word;                 // -1
  void* caption_area;
  Pick_Item* caption_pick;
  const Einw_Type_Ops* extension_ops;  // the table that made the extension
};

// --- Records ----------------------------------------------------------------------

// The type data of an action / load case of these types; NULL for NULL or
// another type.
Einwirkung_Data* Get_Einwirkung_Data(const Einwirkung* action);
Lastfall_Data* Get_Lastfall_Data(const Lastfall* load_case);
// Empty counted records for the exchange reader.
Einwirkung_Data* New_Einwirkung_Data();
Lastfall_Data* New_Lastfall_Data();
// Records that exist.
int Einwirkung_Data_Count();
int Lastfall_Data_Count();

// --- Types ---------------------------------------------------------------------------

// Rows of type 0: create, free, read, write; the action row's sixth slot
// copies a load into a load case, the load-case row's builds the per-section
// load cases.
extern const Einw_Type_Ops Einwirkung_Type_Ops;
extern const Einw_Type_Ops Lastfall_Type_Ops;
// The four getters: these two rows, the folder row of type 0 without data,
// load types 1 (single loads) and 2 (line loads).
const Einw_Type_Provider* Load_Type_Provider();
// Makes Load_Type_Provider the active provider and the defaults.
void Install_Load_Types();
// The extension tables of the calculation module (NULL: none); the load
// case's table must outlive the load cases made while it is installed.
void Set_Einwirkung_Ext_Ops(const Einw_Type_Ops* ops);
const Einw_Type_Ops* Get_Einwirkung_Ext_Ops();
void Set_Lastfall_Ext_Ops(const Einw_Type_Ops* ops);
const Einw_Type_Ops* Get_Lastfall_Ext_Ops();

// Builds the load case's nested action anew: one load case "#i" (category
// 99, the load case's number) per chain section, the load case's loads
// spread over them. 1, or 0 when an action or load case cannot be made.
int Build_Section_Lastfaelle(Lastfall* load_case);
// Copies the load object's load into the load case; 0 without load case.
int Copy_Lastobjekt_To_Lastfall(Lastobjekt* load, Lastfall* load_case);

// --- Commands ---------------------------------------------------------------------------

// A new action (with a first load case) or load case made by the actions
// editor and added to the current actions; NULL when the editor made none.
Einwirkung_Data* New_Einwirkung_Record();
Lastfall_Data* New_Lastfall_Record(Einwirkung* action);
// Open the actions editor at the record; 1 when it changed something (the
// model is then marked changed), else 0.
int Edit_Einwirkung_Record(Einwirkung_Data* record);
int Edit_Einwirkung_Record_Redraw(Einwirkung_Data* record);
int Edit_Lastfall_Record(Lastfall_Data* record);
// Delete the action / load case (with everything it holds and its references
// in the verification tree) from the current actions; a record without one
// is freed alone.
void Delete_Einwirkung_Record(Einwirkung_Data* record);
void Delete_Lastfall_Record(Lastfall_Data* record);
// Removes every load object, load case and action of the container.
void Clear_Einwirkungen(Einwirkungen* container);
// Queues the caption mouse areas of all actions and load cases for release
// (only forgets them while the main window is laid out) and frees their
// pick items.
void Release_Einwirkung_Pick_Areas(int relayout);

// --- Calculation -----------------------------------------------------------------------

// Prepares one load case for a calculation (its nested action dropped, a
// load case to be divided built again section by section); always 1, so an
// iteration over the load cases goes on.
int Prepare_Lastfall_For_Calc(Lastfall* load_case);
// Prepares every load case of the current actions (nested actions rebuilt).
void Prepare_All_Lastfaelle();
// A trapezoid (form 4) whose rise and fall overlap meets them in the middle;
// a and b positive. 1 (keep) for every load object.
int Normalize_Linienlast(Lastobjekt* load, int* position, void* user);
// Normalize_Linienlast over the current actions, when the chain has a length.
void Normalize_Linienlasten();

// The calculation run's feeding routines, each with the solver's object of
// the load case (the load's load case).
struct Calc_Load_Feeders {
  int (*line)(const Linienlast* record, void* solver_case);
  int (*single)(const Einzellast* record, void* solver_case);
};
void Set_Calc_Load_Feeders(const Calc_Load_Feeders* feeders);
// The load case whose loads are fed (NULL: all).
struct Calc_Feed_Filter {
  Lastfall* load_case;
};
// For_Each_Lastobjekt callback: hands line loads and single loads to the
// feeders when the filter (NULL: all) lets them through. 1.
int Feed_Lastobjekt_To_Calc(Lastobjekt* load, int* position, void* filter);

// --- Tags ------------------------------------------------------------------------------------

// The short name of the load object's load case ("I3", "A2", "B4", "#1",
// "7", the sum's name); "?" without load object or load case.
void Lastfall_Tag(const Lastobjekt* load, char* buffer, int size);
// The tag at the drawing point with the alignment code, in font 2, black on
// the panes' background; nothing without load object or load case.
void Draw_Lastfall_Tag(int x, int y, const Lastobjekt* load, int code);
// The drawing rectangle the tag takes at the point with the code, 4 pixels
// more on every side; the point itself without load object or load case.
void Lastfall_Tag_Box(int x, int y, const Lastobjekt* load, int code, int* left, int* right, int* top,
                      int* bottom);
