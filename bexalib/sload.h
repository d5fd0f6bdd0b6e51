// The editor side of single loads (Einzellast, bexalib/loadutil.h), built
// like that of line loads (bexalib/lload.h): making, copying and destroying
// records with the system view's bookkeeping, the commands that create,
// edit and unify single loads, the upkeep of their section index when the
// section chain changes, the placing of a single load into the per-section
// load case of its section, and the two pick types of single loads.
//
// Records:   Create_Einzellast_Object, Create_Einzellast_For_Lastobjekt,
//            Copy_Einzellast_Object, Destroy_Einzellast_Object,
//            Free_Einzellast_Object, Copy_Einzellast_To_Lastfall,
//            Einzellast_Count, Input_Einzellast
// Commands:  New_Einzellast, Edit_Einzellast_Object, Unify_Selected_Einzellasten
// Picking:   Register_Einzellast_Pick_Types, Einzellast_Label_Pick_Type,
//            Einzellast_Pick_Type, Einzellast_Label_Picked, Einzellast_Picked
// Sections:  Einzellasten_Section_Inserted, Einzellasten_Clamp_Sections,
//            Einzellasten_Section_Removed
// Per-section load cases: Distribute_Einzellast_To_Section_Lastfall
#pragma once

struct Abschnitt;
struct Einwirkung;
struct Einzellast;
struct Lastfall;
struct Lastobjekt;

Einzellast* Create_Einzellast_Object();
Einzellast* Create_Einzellast_For_Lastobjekt(Lastobjekt* object);
Einzellast* Copy_Einzellast_Object(const Einzellast* record);
void Destroy_Einzellast_Object(Einzellast* record);
void Free_Einzellast_Object(Einzellast* record);
int Copy_Einzellast_To_Lastfall(const Einzellast* source, Lastfall* load_case);
int Einzellast_Count();
Einzellast* Input_Einzellast(Einzellast* record);

// "Einzellast\nerzeugen": 0 when a load was created, 1 when not.
int New_Einzellast();
int Edit_Einzellast_Object(Einzellast* record, int mode);
void Unify_Selected_Einzellasten();

void Register_Einzellast_Pick_Types();
int Einzellast_Label_Pick_Type();
int Einzellast_Pick_Type();
int Einzellast_Label_Picked(void* record, int x, int y);
int Einzellast_Picked(void* record, int x, int y);

// Section index >= k of the new record grows by one.
void Einzellasten_Section_Inserted(Abschnitt* record);
// Index clamped to the chain; global x clamped, local x recomputed.
void Einzellasten_Clamp_Sections();
// Indices above the removed record's fall by one; a load on the removed
// record keeps its model position.
void Einzellasten_Section_Removed(Abschnitt* record);

// A copy of the load in the action's load case of the section that holds it.
int Distribute_Einzellast_To_Section_Lastfall(Einzellast* record, Einwirkung* action);
