// The frame's side of what the beam system and its loads ask of it: the
// model state word, the redraw requests, and the sheets of sections,
// supports and loads that edits open. Install_Frame_Load_Link hands them to
// the beam library (bexalib/framelink.h) at start.
//
// The sheets are those of the member editor and the support and load sheets;
// until those are built a sheet answers 0 ("nothing changed").
//
//   Install_Frame_Load_Link, Model_State_Word, Redraw_Request_Parts,
//   Request_Redraw, Edit_Abschnitt_Hook, Edit_Auflager_Sheet,
//   Edit_Linienlast_Dialog, Edit_Einzellast_Dialog, Detach_Tree_Item
#pragma once

struct Abschnitt;
struct Einzellast;
struct Linienlast;

// Sets the load convention 2 and installs the routines below.
void Install_Frame_Load_Link();

// The frame's stale flags (Frame().stale): bit 1 results stale, bit 2
// system changed; the main sheet rebuilds and recalculates from them before
// it waits for input.
int* Model_State_Word();
// The parts requested since the main sheet last drew: bit 1 system pane,
// bit 2 result pane, bit 4 object tree.
int* Redraw_Request_Parts();
// 0 the system pane, 2 both panes, -1 both panes and the object tree.
void Request_Redraw(int part);

// The section sheet: "Abschnitt %d" for one section, "%d Abschnitte
// vereinheitlichen" for several. 1 confirmed, -1 delete, else nothing.
int Edit_Abschnitt_Hook(int count, Abschnitt* record);
// The support sheet "Auflager %c" or "%d Auflager vereinheitlichen".
int Edit_Auflager_Sheet(int unify, Abschnitt* record);
int Edit_Linienlast_Dialog(Linienlast* record, int mode);
int Edit_Einzellast_Dialog(Einzellast* record, int mode);
// Clears the object tree's item that shows the object; 1 when found.
int Detach_Tree_Item(void* object);
