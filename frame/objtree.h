// The object tree: every object of the component in one hierarchy (the
// sections and their supports, the actions with their load-case folders,
// load cases and loads, the imperfections, and what the program module adds
// below the root). Each node carries its kind and the object it stands for;
// ticking nodes selects the objects, activating a node opens the object's
// editor. Actions and load cases stand in the tree by their editor records
// (the records' data). The main window shows no tree; the frame keeps a current tree
// built and the sheet "Objekte bearbeiten" builds its own.
//
//   Tree_Item, Tree_Kind, New_Tree_Item, Free_Tree_Item
//   Tree_Module_Ops, Set_Tree_Module_Ops
//   Set_Section_End_Names, Section_End_Name
//   Build_Object_Tree, Build_Edit_Tree, Current_Object_Tree, Free_Object_Tree
//   Tree_Event_Handler, Tree_Same_Item, Sync_Tree_Selection,
//   Select_Tree_From_Activities, Detach_Tree_Item
//   Abschnitt_Tree_Label, Auflager_Tree_Label, Einwirkung_Tree_Label,
//   Lastfallordner_Tree_Label, Lastfall_Tree_Label, Imperfektion_Tree_Label,
//   Lastobjekt_Tree_Label, Name_Tree_Label, Einwirkung_Tree_Label_Numbered,
//   Lastfall_Tree_Label_Numbered
//   Add_Nachweise_Items, Nachweis_Tree_Label, Extremierung_Tree_Label,
//   Lastkollektiv_Tree_Label, Gruppe_Tree_Label, Extremierung_Entry_Label,
//   Lastkollektiv_Entry_Label
//   Ensure_Tree_Looks, Register_Tree_Looks, Set_Tree_Picture,
//   Set_Tree_Kind_Pictures, Tree_Picture, Tree_Kind_Pictures
#pragma once

#include "platform/treeview.h"

struct Abschnitt;
struct Einwirkung;
struct Lastfallordner;
struct Lastfall;
struct Lastobjekt;
struct Nachweis;
struct Extremierung;
struct Extremierung_Entry;
struct Lastkollektiv;
struct Lastkollektiv_Entry;
struct LastkollektivGruppe;

// Node kinds (the item's pictures).
enum Tree_Kind {
  kTreeNone = -1,
  kTreeRoot = 0,
  kTreeSections = 1,
  kTreeSection = 2,
  kTreeSupports = 3,
  kTreeSupport = 4,
  kTreeActions = 5,
  kTreeAction = 6,
  kTreeFolder = 7,
  kTreeLoadCase = 8,
  kTreeSingleLoad = 9,
  kTreeLineLoad = 10,
  kTreeVerifications = 11,
  kTreeVerification = 12,
  kTreeExtremeSet = 13,
  kTreeCollective = 14,
  kTreeCollectiveGroup = 15,
  kTreeExtremeEntry = 16,
  kTreeCollectiveEntry = 17,
  kTreeImperfectionCase = 18,
  kTreeImperfectionFigure = 19,
};

// Style word of the frame's own tree descriptor.
inline constexpr int kMainTreeStyle = 0x66C60;

inline constexpr unsigned kTreeOwnBit = 0x8000;
inline constexpr unsigned kTreeExpanded = 0x8002;
inline constexpr unsigned kTreeCollapsed = 0x8000;
inline constexpr unsigned kTreeSwitchedOff = 0x8020;
inline constexpr unsigned kTreeLeaf = 0x8010;
inline constexpr unsigned kTreePlaceholder = 0x8018;

// The record of every node; the tree keeps it, the frame frees it.
struct Tree_Item {
  TreeViewItem head;
  void* object = nullptr;  // null for the root, placeholders and detached nodes
};
// An item with a copy of the text ("" for null), bit 15 of the state set,
// the kind as both pictures and the object as its id.
Tree_Item* New_Tree_Item(const char* text, unsigned state, int kind, void* object);
void Free_Tree_Item(Tree_Item* item);
// The node's kind (kTreeNone for an item without kind).
int Tree_Item_Kind(const TreeViewItem* item);

// What the program module adds to the tree: add nodes below the root (0
// failure), edit a node of a kind the frame does not open (non-zero: changed),
// delete a selected node of kind 20 or more (non-zero: detach it).
struct Tree_Module_Ops {
  void (*init)();
  int (*add_nodes)(TreeView* tree, TreeViewElement* root);
  int (*edit)(TreeView* tree, Tree_Item* item, int kind, void* object);
  int (*remove)(TreeView* tree, Tree_Item* item, int kind, void* object);
};
void Set_Tree_Module_Ops(const Tree_Module_Ops* ops);

// The names of a section's start and end in its label ("a", "e" at first).
void Set_Section_End_Names(const char* start, const char* end);
// The start name for 0, the end name for 1, "?" otherwise.
const char* Section_End_Name(int i);

// Builds the frame's tree anew, carries the ticks and expansions of the
// current one over and makes it current. 1 when a current tree exists.
int Build_Object_Tree();
// A tree built by the same rules for the caller (who deletes it with
// Free_Edit_Tree); null on failure.
TreeView* Build_Edit_Tree();
void Free_Edit_Tree(TreeView* tree);
TreeView* Current_Object_Tree();
// The event function of the trees: activation opens the node's editor.
int Tree_Event_Handler(TreeView* tree, TreeViewItem* item, int event, void* element);
// Same kind and object (the library's test for items without object).
int Tree_Same_Item(TreeViewItem* target, TreeViewItem* source);
// Selects and deselects the objects as their nodes are ticked; the number
// of objects whose selection changed.
int Sync_Tree_Selection(TreeView* tree);
// Ticks exactly the nodes of the selected objects. 0.
int Select_Tree_From_Activities(TreeView* tree);
// Clears the current tree's node of the object (its tick and its object);
// 1 when found.
int Detach_Tree_Item(void* object);

// Labels: at most size bytes with the terminator; 1 when written.
int Abschnitt_Tree_Label(char* buffer, int size, const Abschnitt* record);
int Auflager_Tree_Label(char* buffer, int size, const Abschnitt* record);
int Einwirkung_Tree_Label(char* buffer, int size, const Einwirkung* action);
int Lastfallordner_Tree_Label(char* buffer, int size, const Lastfallordner* folder);
int Lastfall_Tree_Label(char* buffer, int size, const Lastfall* load_case);
int Imperfektion_Tree_Label(char* buffer, int size, const Lastfall* load_case);
int Lastobjekt_Tree_Label(char* buffer, int size, const Lastobjekt* load);
int Name_Tree_Label(char* buffer, int size, const char* name);
int Einwirkung_Tree_Label_Numbered(char* buffer, int size, const Einwirkung* action);
int Lastfall_Tree_Label_Numbered(char* buffer, int size, const Lastfall* load_case);

// The verification subtree below parent (the pile module's add-nodes hook):
// "Nachweise", each verification with its extreme sets, load collectives
// (both with their entries) and collective groups. Nothing while the
// verification chapter is off or there is no tree. 0 when adding failed.
int Add_Nachweise_Items(TreeView* tree, TreeViewElement* parent);
int Nachweis_Tree_Label(char* buffer, int size, const Nachweis* verification);
int Extremierung_Tree_Label(char* buffer, int size, const Extremierung* set);
int Lastkollektiv_Tree_Label(char* buffer, int size, const Lastkollektiv* collective);
int Gruppe_Tree_Label(char* buffer, int size, LastkollektivGruppe* group);
// "index: reference" and, where a factor differs from 1, the factors (Ê
// combination factors, └ partial factors).
int Extremierung_Entry_Label(char* buffer, int size, int index, const Extremierung_Entry* entry);
int Lastkollektiv_Entry_Label(char* buffer, int size, int index, const Lastkollektiv_Entry* entry);

// The looks, once per process: the 18 own pictures in slots 0-17 (their
// colours taken from the palette then), the picture of every kind, the
// module's init hook, and the tables registered for the frame's own
// descriptor. The palette entries are taken when a tree is first shown,
// not at set-up: the document's colour numbers follow the palette's order.
void Ensure_Tree_Looks();
// The looks for a tree shown with the descriptor: the tables, and the tree
// colours (background (255, 251, 240), current row (255, 236, 187)).
void Register_Tree_Looks(TreeViewDescriptor* descriptor);
// Picture slot index (0..199; others ignored) and its picture, the caller's.
void Set_Tree_Picture(int index, const TreeViewImage* picture);
const TreeViewImage* Tree_Picture(int index);
// The four pictures of a kind (0..49; others ignored): the given count of
// indices, the last repeated; an index outside the slots gives -1; none
// given leaves the row -1.
void Set_Tree_Kind_Pictures(int kind, const int* indices, int count);
const int* Tree_Kind_Pictures(int kind);
