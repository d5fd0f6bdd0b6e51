// The pile program's hooks for the member records of the section chain:
// what the shared beam library asks of the host when it makes, copies,
// divides and frees the member record and the support condition of a
// section-chain record, and the start-up step that registers them together
// with the member model's operations table.
//
// Start-up:  Install_Member_Hooks (the member part of Setup_Component_Module)
// Members:   New_Section_Member, New_Section_Design, Update_Section_Extents,
//            Copy_Section_Design, Split_Section_Design, Free_Section_Member
// Supports:  Init_Section_Support, Copy_Section_Support, Free_Section_Support
// Design:    Set_Pile_Design_Options
#pragma once

struct Abschnitt;
struct BeamMember;
struct Stbemop;

// Registers the member model's table as the default member operations and
// installs the hooks below in the section chain. Once per process, before
// any section is made.
void Install_Member_Hooks();

// A zero-filled member record for a new section; out of memory ends the program.
BeamMember* New_Section_Member(Abschnitt* record);
// The member's defaults (default table, an empty attachment of kind 1) and
// its derived values.
void New_Section_Design(Abschnitt* record);
// Recomputes the member's derived values: the update slot, the effective
// eccentricities and the outline boxes at start and end (m, four values
// each: y min, y max, z min, z max about the system axis, turned by the
// member's angle); in the program mode 2 the boxes of the section's two
// dimensions about the axis instead (a round section its diameter both
// ways). 1, 0 for a record without member or a failed step.
int Update_Section_Extents(Abschnitt* record);
// Copies every part of from's member into to's and updates it.
void Copy_Section_Design(const Abschnitt* from, Abschnitt* to);
// Divides the member between the record and the new record behind it at
// length / (length + new length) and gives the new point the default support.
void Split_Section_Design(Abschnitt* record, Abschnitt* next);
// Releases support condition, member data, attachment and member block.
void Free_Section_Member(Abschnitt* record);

// The default support condition (type 1) with the record as owner.
void Init_Section_Support(Abschnitt* record);
// Copies from's support condition into to's, to staying its owner.
void Copy_Section_Support(const Abschnitt* from, Abschnitt* to);
// Releases the support condition's extra data.
void Free_Section_Support(Abschnitt* record);

// Sets a section's design options to the pile's fixed choices for both
// codes (designed; reinforcement arrangement 1 when the pile's switch is 0;
// no bond, lever-arm or VRd,ct options; crack method 4; EC 2 takes the
// restraint minimum of DIN 1045-1; k_zt 0.5 with restraint minimum and
// crack-width limit, else 1.0). 1, 0 for null.
int Set_Pile_Design_Options(Stbemop* options, int pile_switch);
