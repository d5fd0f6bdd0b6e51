// What the editor objects of line loads and single loads (lload, sload)
// share; not for other folders.
#pragma once

struct Abschnitt;
struct Einwirkung;
struct Einw_Type_Ops;
struct Lastfall;
struct Lastobjekt;

namespace load_internal {

// Position of the record in the chain: 0 for the head or an empty chain,
// the number of records when it is not in the chain.
int Chain_Position(Abschnitt* record);
// The record wrapped in a new load object of the type appended to the load
// case; NULL when that fails (the record then destroyed or freed with its
// load object).
Lastobjekt* Append_Load(void* record, const Einw_Type_Ops* ops, Lastfall* load_case, void (*destroy)(void*));
// After a confirmed sheet: the load object moves to the load case the sheet
// chose (*load_case); when it cannot, *load_case goes back to the old one.
void Move_Edited_Load(Lastobjekt* object, Lastfall** load_case, Einwirkung** action);
// A double click on a load's load-case label opens the actions editor at the
// load case; 1.
int Label_Double_Clicked(Lastfall* load_case);

}  // namespace load_internal
