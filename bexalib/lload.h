// The editor side of line loads (Linienlast, bexalib/loadutil.h) and of the
// imperfection figures, which are line loads of imperfection load cases:
// making, copying and destroying records with the selection and pick-area
// bookkeeping of the system view, the commands that create, edit and unify
// line loads, the upkeep of their section indices when the section chain
// changes, the spreading of a line load over the per-section load cases of
// a calculation, and the two pick types of line loads (label and symbol).
//
// Records:   Create_Linienlast_Object, Create_Linienlast_For_Lastobjekt,
//            Copy_Linienlast_Object, Destroy_Linienlast_Object,
//            Free_Linienlast_Object, Copy_Linienlast_To_Lastfall,
//            Duplicate_Linienlast, Linienlast_Count,
//            Input_Linienlast
// Commands:  New_Linienlast, New_Imperfektion, Edit_Linienlast_Object,
//            Unify_Selected_Linienlasten, Unify_Selected_Imperfektionen
// Picking:   Register_Linienlast_Pick_Types, Linienlast_Label_Pick_Type,
//            Linienlast_Pick_Type, Linienlast_Label_Picked, Linienlast_Picked
// Sections:  Linienlasten_Section_Inserted, Linienlasten_Clamp_Sections,
//            Linienlasten_Section_Removed, Linienlast_Place
// Per-section load cases: Distribute_Linienlast_To_Section_Lastfaelle
#pragma once

struct Abschnitt;
struct Einwirkung;
struct Lastfall;
struct Lastobjekt;
struct Linienlast;

// A zeroed, counted input record with reserved word -1 and a reset auxiliary
// record (kind word 5). Out of memory ends the program.
Linienlast* Create_Linienlast_Object();
// The same linked to the load object, its load case and that one's action.
Linienlast* Create_Linienlast_For_Lastobjekt(Lastobjekt* object);
// A drawing copy of the record (sharing its auxiliary record, pointing back
// to it, unselected, not counted); for NULL a zeroed counted record without
// auxiliary record.
Linienlast* Copy_Linienlast_Object(const Linienlast* record);
// Input records: tree item detached, selection dropped, auxiliary record
// freed, count -1. Every record: mouse areas queued, pick items freed,
// record freed. NULL ignored.
void Destroy_Linienlast_Object(Linienlast* record);
// Removes a linked input record through its load object, else destroys it.
void Free_Linienlast_Object(Linienlast* record);
// A copy of the source's values in a new load object appended to the load
// case; 1 always (nothing without a load case or when it cannot be added).
int Copy_Linienlast_To_Lastfall(const Linienlast* source, Lastfall* load_case);
// A copy in the source's load case; 1, or 0 when it cannot be made.
int Duplicate_Linienlast(const Linienlast* source);
// Number of input records.
int Linienlast_Count();
// The input record of a drawing copy (the record itself for an input record).
Linienlast* Input_Linienlast(Linienlast* record);

// The creation commands "Linienlast\nerzeugen" and "Imperfektion\nerzeugen":
// 0 when a load was created, 1 when not.
int New_Linienlast();
int New_Imperfektion();
// Opens the sheet (mode 0 one load, -1 unify, 1 new) and applies its result:
// -1 deletes the load, 1 may move it to the load case chosen in the sheet.
// Returns the sheet's result.
int Edit_Linienlast_Object(Linienlast* record, int mode);
// Edits the first selected line load (imperfection figure) and gives its
// values to the other selected ones.
void Unify_Selected_Linienlasten();
void Unify_Selected_Imperfektionen();

// Registers the label and the symbol handler; called once at start.
void Register_Linienlast_Pick_Types();
int Linienlast_Label_Pick_Type();
int Linienlast_Pick_Type();
int Linienlast_Label_Picked(void* record, int x, int y);
int Linienlast_Picked(void* record, int x, int y);

// The chain record at index k was inserted: indices >= k grow by one.
void Linienlasten_Section_Inserted(Abschnitt* record);
// Indices clamped to the chain, start x and length recomputed.
void Linienlasten_Clamp_Sections();
// The chain record is about to be removed: indices above it fall by one; a
// load that then covers no section is removed.
void Linienlasten_Section_Removed(Abschnitt* record);
// Start x and length of the record from its indices, a and b, as its form
// says (partial forms measure a and b from the points).
void Linienlast_Place(Linienlast* record);

// The parts of the line load on the chain sections go into the action's
// load cases, load case i taking section i. 1 always.
int Distribute_Linienlast_To_Section_Lastfaelle(Linienlast* record, Einwirkung* action);
