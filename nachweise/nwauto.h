// Automatic extreme rules of Eurocode ultimate-limit-state verifications
// (one rule per design situation the general settings ask for and the
// actions make relevant) and bringing every verification up to date after
// the settings, the actions or the national annex changed.
//
//   Uses_Auto_Extremierungen        does a verification take automatic rules
//   Regenerate_Auto_Extremierungen  its standard rules replaced by new ones
//   Update_All_Nachweise(_Entry)    every verification brought up to date
//   Refresh_Current_Extremierung    redraws the shown extreme rule's panel
#pragma once

#include "nachweise/nwmodel.h"

// 1 when the Eurocode bit 0x20 is set, the verification's type is a linear
// Eurocode ultimate-limit-state type (not fatigue or fire) and the general
// settings ask for automatic rules; else 0.
int Uses_Auto_Extremierungen(const Xnchw_Nachweis* v);
// Removes the verification's standard rules and puts the automatic rules
// first ("suv Bs", "ag Bs", "NdT", "Erdbeben" as asked and relevant), the
// user-defined rules after them; all renumbered from 1.
void Regenerate_Auto_Extremierungen(Xnchw_Nachweis* v);
// Automatic or standard tables anew, generation rules regenerated, selected
// object lists checked. Nonzero when a standard table changed or a rule was
// regenerated; 0 also without load cases (then nothing is done).
int Update_All_Nachweise();
int Update_All_Nachweise_Entry();
// Redraws the panel of the current extreme rule when one is shown; 1 then,
// else 0.
int Refresh_Current_Extremierung();
