// The management sheet of actions "Verwaltung der Einwirkungen": the editor
// model shown as a tree on the left, the selected object's panel on the
// right, and a row of command buttons to create, delete, renumber, check,
// describe and store objects. The sheet works on the editor model only; the
// exchange (round trip) fills the model before and writes it back after a
// confirmed end.
//
// Model operations shared with the assistant and the store:
//   New_Model_Einwirkung/_Ordner/_Lastfall/_Imperfektion  fresh records
//   Sort_Model_Einwirkungen, Sort_Model_Lastfaelle         stable by number
//   Get_Model_Einwirkung_At, Get_Model_*_Comment, Get_Model_Lastfall_Einwirkung_Id,
//   Get_Model_Einwirkung_Props                             look-ups
// The tree (einwtree.cpp):
//   Build_Einwirk_Tree, Clear_Model_Tree, Add_Ordner_To_Tree, Einwirk_Tree_Event
//   Remember_/Remembered_Einwirkung_Id, _Lastfall_Id, _Imperfektion_Id
//   Renumber_Einwirk_Objects (sheet), Renumber_Einwirk_Model (the numbering)
//   Delete_Current_Einwirk_Object, Ask_Delete_Lastfall, Delete_Ordner_Contents,
//   Set_Ordner_Einwirkung_Below, Einwirkung_Name_List
// The panels (einwpanel.cpp):
//   Build_Einwirkung_Panel, Show_/Hide_Einwirkung_Panel, Update_Category_Labels,
//   Einwirkung_Category_Text, Display_Options_Sheet, Build_Ordner_Panel,
//   Build_Lastfall_Panel, Show_Ordner_Panel, Show_Lastfall_Panel,
//   Show_Imperfektion_Panel, Hide_Lastfall_Panel, Hide_Imperfektion_Panel,
//   Show_Unassigned_Panel, Show_Empty_Panel, Alt_Group_Names_Sheet,
//   Get_/Set_Alt_Group_Text, Brueckenbau_Kind_Text, Ordner_Kind_Text
// The sheet (einwsheet.cpp):
//   Edit_Einwirkungen_Sheet_Real (what Edit_Einwirkungen_Sheet runs),
//   Edit_Einwirkungen_Sheet_Plain, Init_Tree_Palettes
#pragma once

#include <string>
#include <vector>

#include "einwedit/einwmodel.h"
#include "vuklib/viewarea_items.h"

struct PS_Raster;

struct TreeView;
struct TreeViewImage;
struct TreeViewItem;

// --- Records ----------------------------------------------------------------

// Appends a fresh record to its list (number 0, no links, creation values)
// and returns it; NULL after the box "Speicherallokierungsfehler".
Einwirk_Model_Einwirkung* New_Model_Einwirkung();
Einwirk_Model_Ordner* New_Model_Ordner();
Einwirk_Model_Lastfall* New_Model_Lastfall();
Einwirk_Model_Imperfektion* New_Model_Imperfektion();
// Sort by number, ascending; equal numbers keep their order.
void Sort_Model_Einwirkungen();
void Sort_Model_Lastfaelle();
void Sort_Model_Imperfektionen();
// The action at a 0-based position; NULL past the end.
Einwirk_Model_Einwirkung* Get_Model_Einwirkung_At(int index);
// Comments by id (NULL when none or no such object).
const char* Get_Model_Einwirkung_Comment(int id);
const char* Get_Model_Lastfall_Comment(int id);
const char* Get_Model_Imperfektion_Comment(int id);
// The id of the load case's action; the argument back when there is none.
int Get_Model_Lastfall_Einwirkung_Id(int id);
// Number, class and subclass of the action with the id; 0 when none has it.
int Get_Model_Einwirkung_Props(int id, int* number, int* action_class, int* subclass);

// --- The tree ---------------------------------------------------------------

// The remembered selection: setters return the previous value.
int Remember_Einwirkung_Id(int id);
int Remember_Lastfall_Id(int id);
int Remember_Imperfektion_Id(int id);
int Remembered_Einwirkung_Id();
int Remembered_Lastfall_Id();
int Remembered_Imperfektion_Id();
// Builds the tree of the model (with new_tree a fresh tree view) and selects
// the remembered object; the result of showing it, 0 when none is selected.
int Build_Einwirk_Tree(int new_tree);
// Removes every object's node and the two branch nodes, forgets them.
void Clear_Model_Tree(int redraw);
// Adds a folder below parent, then its sub-folders and load cases.
void Add_Ordner_To_Tree(TreeView* tree, void* parent, Einwirk_Model_Ordner* folder);
// The sheet's tree event function.
int Einwirk_Tree_Event(TreeView* tree, TreeViewItem* item, int event, void* element);
// The tree view of the sheet (NULL while none exists).
TreeView* Einwirk_Tree_View();
// Numbers the ticked kinds 1, 2, 3 ...: actions and imperfections in list
// order, load cases in tree order action by action, then those without
// action in list order; sorts the load cases by number.
void Renumber_Einwirk_Model(int actions, int load_cases, int imperfections);
// The sheet "Objekte neu durchnumerieren".
void Renumber_Einwirk_Objects();
// The frame of a small sheet of the given size around its remembered
// centre (the screen's middle the first time), kept on the screen.
void Einw_Sheet_Frame(int* centre_x, int* centre_y, int width, int height, int* x1, int* y1, int* x2, int* y2);
// Runs the small sheet just built until it is confirmed (1), cancelled (2)
// or closed (0); its remembered centre moves by as far as the user dragged
// it, and the sheet is removed. Returns the id that ended it.
int Run_Einw_Small_Sheet(int* centre_x, int* centre_y);
// Deletes the current object (or the load cases without action when their
// node is selected) after asking.
void Delete_Current_Einwirk_Object();
int Ask_Delete_Lastfall();
// Frees the folder's sub-folders (recursively) and every load case in them
// or in the folder; the folder itself stays.
void Delete_Ordner_Contents(Einwirk_Model_Ordner* folder);
// Gives the folder's action to everything below it.
void Set_Ordner_Einwirkung_Below(Einwirk_Model_Ordner* folder);
// The entries of a string list of the model's actions: their names
// (without trailing blanks) in list order in black, and with with_none a
// last entry "(keine Zuordnung)" in red (200, 0, 0). The entries' texts
// live in the list.
struct Einwirkung_Namen {
  std::vector<std::string> texts;
  std::vector<View_Area_List_Entry> entries;
};
Einwirkung_Namen Einwirkung_Name_List(int with_none);

// --- Panels -----------------------------------------------------------------

void Build_Einwirkung_Panel(int x, int y);
void Show_Einwirkung_Panel(Einwirk_Model_Einwirkung* action);
void Hide_Einwirkung_Panel();
// The labels of the class and subclass radios under the display norm.
void Update_Category_Labels(int draw);
// The category text of class and subclass under the display norm (one
// buffer, overwritten by the next call; empty under norm 5).
const char* Einwirkung_Category_Text(int action_class, int subclass);
// The display norm's name in the list and in the overview ("" for none).
const char* Display_Norm_Name(int norm);
const char* Display_Norm_Overview_Name(int norm);
void Display_Options_Sheet();
void Build_Ordner_Panel(int x, int y);
void Build_Lastfall_Panel(int x, int y);
void Build_Imperfektion_Panel(int x, int y);
void Show_Ordner_Panel(Einwirk_Model_Ordner* folder);
void Show_Lastfall_Panel(Einwirk_Model_Lastfall* load_case);
void Show_Imperfektion_Panel(Einwirk_Model_Imperfektion* imperfection);
void Hide_Ordner_Panel();
void Hide_Lastfall_Panel();
void Hide_Imperfektion_Panel();
void Show_Unassigned_Panel();
void Show_Empty_Panel();
void Alt_Group_Names_Sheet();
// The name of group 0..9 behind "A: "; "" above 9.
const char* Get_Alt_Group_Text(int group);
// Copies at most 41 characters; 0 for a group above 9.
int Set_Alt_Group_Text(int group, const char* text);
// "Brückenbau: " and the subtype's text.
const char* Brueckenbau_Kind_Text(const Einwirk_Model_Ordner* folder);
// The kind text of a folder ("additiv" for NULL).
const char* Ordner_Kind_Text(const Einwirk_Model_Ordner* folder);
const char* Lastfall_Kind_Name(int kind);
const char* Ordner_Kind_Name(int kind);

// --- The sheet --------------------------------------------------------------

inline constexpr int kEinwSheetWidth = 630;
inline constexpr int kEinwSheetHeight = 530;

// Runs the sheet (the request may be NULL): 1 after "Bearbeitung\nbeenden"
// or the close box, 0 after "Bearbeitung\nabbrechen" or Esc.
int Edit_Einwirkungen_Sheet_Real(Einwirk_Editor_Request* request);
int Edit_Einwirkungen_Sheet_Plain();
// Builds the ten palettes of the tree images once.
void Init_Tree_Palettes();

// --- For the sheet's own files ----------------------------------------------

namespace einwsheet_internal {

struct Sheet {
  bool running = false;
  int x0 = 0, y0 = 0;
  int centre_x = -1, centre_y = -1;
  int flags = 0;
  std::vector<int> norms, load_case_kinds, folder_kinds;
  int locked[3] = {-1, -1, -1};
  int delete_lock = 0;
  int next_subclass = 11;
  int next_load_case_kind = 1, next_load_case_group = 1;
  int next_folder_kind = 0;
  int eigenwert_hint_shown = 0;  // once per process
};
Sheet& State();
// Rebuilds the tree after a structural change and shows the object's panel
// (kind 0 action, 1 load case, 2 imperfection, 5 folder, else nothing).
void Rebuild_And_Show(int kind, void* object, int focus_name);
// The kind and object of a tree item of the sheet's tree; -1 for NULL.
int Tree_Item_Kind(TreeViewItem* item, void** object);
// Shows the panel of a tree item's object (the sheet's step 10).
void Show_Panel_Of_Item(TreeViewItem* item);
// Hides every panel of a current object (before showing another).
void Hide_Current_Panels();
// Sets the selection ids.
void Set_Selection(int action, int load_case, int imperfection);
// The name field of the panel just shown (for the focus of a new object).
int Panel_Name_Field(int kind);
// Dispatch of the panels' field ids.
void Einwirkung_Panel_Event(int id);
void Other_Panel_Event(int id);
// Texts drawn on the sheet at panel coordinates (x from the panel origin),
// in the sheet's text colour or (colour not 0) in that colour code.
void Panel_Text(int x, int y, const char* text, int colour = 0);
// The grey of the panel texts that do not apply to the object shown.
int Panel_Grey();
void Panel_Line(int y);
// At panel coordinates: the picture of a button with the face, its top left
// corner at (x, y); a black arrow from (x1, y1) to its head at (x2, y2)
// (horizontal or vertical).
void Panel_Button_Picture(int x, int y, const PS_Raster* face);
void Panel_Arrow(int x1, int y1, int x2, int y2);
// The tree's picture of the kind (the kinds of Rebuild_And_Show; 5 a
// folder, 8 the node of the load cases without action) centred at panel
// coordinates (x, y), as the tree draws it in its rows.
void Panel_Tree_Picture(int x, int y, int kind);
// That picture itself; null for a kind the tree has none for.
const TreeViewImage* Tree_Picture(int kind);
void Clear_Panel_Area();

}  // namespace einwsheet_internal
