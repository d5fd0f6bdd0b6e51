// The springs that act inside one member's piece of beam: point springs at
// one point, beddings (distributed springs whose values run linearly between
// two points) and coupling springs that join the two sides of one point.
// Each item is placed by a relative position in the piece (0 start, 1 end)
// and acts on one degree of freedom: item type k (1..7) on engine component
// k - 1 (axial, two transverse, twist, two bending rotations, warping); any
// other type carries no stiffness. A negative spring value is rigid.
//
// Every member record owns one attachment (BeamBond) with three lists of
// items; the attachment owns its items and each item's extra data. The pile
// module fills the beddings of the pile, the member editor edits the lists,
// the model hand-over gives them to the solver and the element computations
// ask for an item's values in engine components.
//
// The input-document lines follow the member's design data; item lines carry
// the bit 0x10000 in their type word so that older documents (point groups
// of seven fields) still read.
//
// Attachment:  New_BeamBond, Attach_BeamBond, Detach_BeamBond, Free_BeamBond,
//              Copy_BeamBond_To_Member
// Items:       Add_BeamBond_Punktfeder, Add_BeamBond_Bettung,
//              Add_BeamBond_Kopplungsfeder, New_/Copy_/Free_..._Item/_List,
//              Get_BeamBond_..._Count, Get_BeamBond_Punktfeder/_Bettung/
//              _Kopplungsfeder (range-checked)
// File lines:  Read_BeamBond, Write_BeamBond
// Positions:   Split_BeamBond, Extract_BeamBond
// Lookups:     Get_Punktfeder_Values, Get_Kopplungsfeder_Values,
//              Get_Bettung_Values_At(_Two), Dof_Vector_From_Type,
//              BeamBond_Item_Angle, Same_Direction_Mod_Pi
// Couplings:   Remove_Marked_Couplings
#pragma once

#include <cstdio>

struct BeamMember;
struct PtrArr;

// Marker bit of the type word of item lines (and of the header's kind when
// coupling springs follow), and of coupling items added by a completion.
inline constexpr int kBondLineMark = 0x10000;
// Components of the stiffness vectors of the lookups.
inline constexpr int kBondComponents = 11;

// One point of an item: nine values shared by all item kinds.
struct Bond_Point_Group {
  double value;      // spring constant; negative: rigid
  double position;   // relative position (an end group: distance from the end)
  double x;          // offset along the member axis (cm)
  double y, z;       // offsets from the reference points of the kinds (cm)
  double angle;      // turn of the spring's direction about the member axis
  double angle2, angle3;  // turns about the section's y and z axes
  int kind_y, kind_z;     // reference kinds as in beammember.h
};

struct Punktfeder_Item {
  int type;
  Bond_Point_Group group;
  void* extra;   // owned
};

// start.position is the distance of the start from the piece's start,
// end.position the distance of the end from the piece's end. An item whose
// start position exceeds one minus its end distance is stored end first.
struct Bettung_Item {
  int type;
  Bond_Point_Group start;
  Bond_Point_Group end;
  void* extra;   // owned
};

struct Kopplungsfeder_Item {
  int type;
  int side;      // 1: belongs to the interval starting here, 0: the one ending here
  Bond_Point_Group group;
  void* extra;   // owned
};

struct BeamBond {
  int kind;                 // 0 empty (nothing filed); the pile module uses 1
  PtrArr* point_springs;    // Punktfeder_Item*, may be null
  PtrArr* beddings;         // Bettung_Item*, may be null
  PtrArr* couplings;        // Kopplungsfeder_Item*, may be null
  BeamMember* owner;        // not owned
};

// ---------------------------------------------------------------- attachment

// A new attachment without lists; null when memory runs out.
BeamBond* New_BeamBond(BeamMember* owner, int kind);
// Frees the member's old attachment and gives it this one. 1, 0 for a null member.
int Attach_BeamBond(BeamBond* bond, BeamMember* member);
// Takes the attachment from the member (both links cleared) and returns it.
BeamBond* Detach_BeamBond(BeamMember* member);
// Frees every item with its extra data, the lists, the owner's link and the
// attachment. Null is ignored.
void Free_BeamBond(BeamBond* bond);
// Replaces the destination's attachment by a copy of the source's (without
// extra data); a null source only frees it. 1, 0 for a null destination.
int Copy_BeamBond_To_Member(BeamMember* destination, const BeamMember* source);

// ---------------------------------------------------------------- items

// Append an item built from the groups (null: zero) to the member's
// attachment. 1, or 0 when the member has no attachment or memory runs out
// (the new item is freed, the extra data stay the caller's).
int Add_BeamBond_Punktfeder(BeamMember* member, int type, const Bond_Point_Group* group,
                            void* extra);
int Add_BeamBond_Bettung(BeamMember* member, int type, const Bond_Point_Group* start,
                         const Bond_Point_Group* end, void* extra);
int Add_BeamBond_Kopplungsfeder(BeamMember* member, int type, int side,
                                const Bond_Point_Group* group, void* extra);

// Lengths of the lists; 0 when member, attachment or list is missing.
int Get_BeamBond_Punktfeder_Count(const BeamMember* member);
int Get_BeamBond_Bettung_Count(const BeamMember* member);
int Get_BeamBond_Kopplungsfeder_Count(const BeamMember* member);
// Item i; null when member, attachment or list is missing or i is outside
// 0 .. count - 1.
Punktfeder_Item* Get_BeamBond_Punktfeder(const BeamMember* member, int i);
Bettung_Item* Get_BeamBond_Bettung(const BeamMember* member, int i);
Kopplungsfeder_Item* Get_BeamBond_Kopplungsfeder(const BeamMember* member, int i);

// Whole-record copies; a null source gives the blank item of the kind (all
// zero; a blank coupling item has kinds 3 and 3). Nothing for a null destination.
void Copy_Punktfeder_Item(Punktfeder_Item* destination, const Punktfeder_Item* source);
void Copy_Bettung_Item(Bettung_Item* destination, const Bettung_Item* source);
void Copy_Kopplungsfeder_Item(Kopplungsfeder_Item* destination, const Kopplungsfeder_Item* source);
// New blank items; null when memory runs out.
Punktfeder_Item* New_Punktfeder_Item();
Bettung_Item* New_Bettung_Item();
Kopplungsfeder_Item* New_Kopplungsfeder_Item();
// Free every item of the list with its extra data, then the list. Null is ignored.
void Free_Punktfeder_List(PtrArr* list);
void Free_Bettung_List(PtrArr* list);
void Free_Kopplungsfeder_List(PtrArr* list);

// ---------------------------------------------------------------- file lines

// Reads an attachment (new and old item forms); owner set. Null at any
// failed conversion, a negative count or when memory runs out (nothing kept).
BeamBond* Read_BeamBond(FILE* f, BeamMember* owner);
// Writes the attachment's lines; 1, or 0 at the first failing print, a
// missing item or a null argument.
int Write_BeamBond(FILE* f, const BeamBond* bond);

// ---------------------------------------------------------------- positions

// Distributes the attachment of source over first (0..x) and second (x..1),
// rescaling positions; beddings across x are cut with the linear values at
// x. Source keeps no attachment unless it is first or second. 1 (also when
// source has none); 0 for a null member.
int Split_BeamBond(BeamMember* source, BeamMember* first, BeamMember* second, double x);
// A new attachment (no owner) with copies of the items in the range a..b,
// rescaled to 0..1; beddings reaching past the range are cut. Null for a
// null attachment or when memory runs out.
BeamBond* Extract_BeamBond(BeamMember* owner, const BeamBond* bond, double a, double b);

// ---------------------------------------------------------------- lookups

// The spring in engine terms: position (x, Y, Z) in the section's own axes
// (cm), direction (angle, angle 2, angle 3) and an 11-value stiffness with
// the value at entry type - 1 (rigid: 1e12). Every output may be null.
// 1; 0 for a null member or item, or when the section point cannot be
// formed (position then (x, 0, 0)).
int Get_Punktfeder_Values(const BeamMember* member, const Punktfeder_Item* item, double* position,
                          double* direction, double* stiffness);
int Get_Kopplungsfeder_Values(const BeamMember* member, const Kopplungsfeder_Item* item,
                              double* position, double* direction, double* stiffness);
// The same at fraction t of a bedding (0 its start, 1 its end): the linear
// mix of the values of its two points.
int Get_Bettung_Values_At(const BeamMember* member, const Bettung_Item* item, double t,
                          double* position, double* direction, double* stiffness);
// The same at two fractions t[0], t[1] (the two ends of an element), the
// values of the two points formed once.
int Get_Bettung_Values_At_Two(const BeamMember* member, const Bettung_Item* item, const double* t,
                              double (*position)[3], double (*direction)[3],
                              double (*stiffness)[kBondComponents]);
// The values of a bedding's two points, from which the two lookups above
// mix the values at a fraction; ok 0 when a point cannot be placed.
struct Bettung_End_Values {
  double p0[3], p1[3], d0[3], d1[3], k0[kBondComponents], k1[kBondComponents];
  int ok;
};
void Get_Bettung_End_Values(const BeamMember* member, const Bettung_Item* item, Bettung_End_Values* out);
// The values at fraction t from them (as Get_Bettung_Values_At).
void Bettung_Values_From_Ends(const Bettung_End_Values* ends, double t, double* position, double* direction,
                              double* stiffness);
// The type rules of the lookups for a value and a direction: stiffness
// cleared and entry type - 1 set for types 1..7; the direction's angle 0 for
// types 1 and 4, all three 0 for type 7. Outputs may be null.
void Dof_Vector_From_Type(int type, double value, const double* direction_in,
                          double* direction_out, double* stiffness);
// The drawing angle of a spring symbol: angle + member angle for types 2 and
// 5, plus pi/2 for types 3 and 6, else 0.
double BeamBond_Item_Angle(int type, double angle, double member_angle);
// 1 when the two angles differ by a whole multiple of pi (within 1e-4).
int Same_Direction_Mod_Pi(double a, double b);

// ---------------------------------------------------------------- couplings

// Removes and frees the coupling items whose side word carries kBondLineMark.
void Remove_Marked_Couplings(BeamBond* bond);
