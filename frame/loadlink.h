// The frame's side of what the beam system and its loads ask of it: the
// model state word, the redraw requests, and the sheets of sections,
// supports and loads that edits open. Install_Frame_Load_Link hands them to
// the beam library (bexalib/framelink.h) at start.
//
// The sheets are those of the member editor and the beam library's support,
// line-load, imperfection and point-load sheets. The support sheet is
// reached through Set_Point_Support_Sheet (tests put their own in its place).
//
//   Install_Frame_Load_Link, Model_State_Word, Redraw_Request_Parts,
//   Edit_Section, Edit_Support,
//   Punktlager_Options, Set_Point_Support_Sheet,
//   Edit_Line_Load, Edit_Single_Load
#pragma once

#include "bexalib/punktlager.h"

struct Abschnitt;
struct BondCond;
struct Einzellast;
struct Linienlast;

// Sets the load convention 2 and installs the routines below.
void Install_Frame_Load_Link();

// The frame's stale flags (Frame().stale): bit 1 results stale, bit 2
// system changed; the main sheet rebuilds and recalculates from them before
// it waits for input.
int* Model_State_Word();
// The redraw request bits of the main window (Request_Redraw, mainwin.h).
int* Redraw_Request_Parts();

// The section sheet: "Abschnitt %d" for one section, "%d Abschnitte
// vereinheitlichen" for several. 1 confirmed, -1 delete, else nothing.
int Edit_Section(int count, Abschnitt* record);
// The point-support sheet: edits the support in place; 1 confirmed, 0
// cancelled, -1 delete.
using Point_Support_Sheet = int (*)(const char* title, BondCond* support, const Punktlager_Options* options);
// Installs the sheet (null: none; every call then answers 0). The frame's
// load link installs Edit_Punktlager.
void Set_Point_Support_Sheet(Point_Support_Sheet sheet);

// The support sheet of the record's support, titled "Auflager A", "Auflager
// B", ... by the record's number (past "Z" "AA", "AB", ...), or with the
// unify flag "%d Auflager vereinheitlichen" with the number of selected
// supports. The sheet's result; 0 for a record without member.
int Edit_Support(int unify, Abschnitt* record);
int Edit_Line_Load(Linienlast* record, int mode);
int Edit_Single_Load(Einzellast* record, int mode);
