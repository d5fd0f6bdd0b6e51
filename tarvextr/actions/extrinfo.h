// Origins of extreme values. An origin record (ExtrInfo) belongs to one
// result block and tells, for every extreme value of an envelope (a MIN and
// a MAX slot per point and component) and every row of a single-state block
// (extra slots per point), where the value came from: the verification,
// extreme set, collective group and load collective, and the load cases,
// imperfections and actions with their factors. Labels print it short:
// "Nw5:Lk7:1.35*(Lf3+Lf4)+1.5*Lf5".
//
// The entries of all slots live in one pool per record, linked by index; a
// released list goes to the front of the free list in one step, and the
// pool grows by 2 * points + 100 entries at a time, within an allocation
// that at least doubles when it must move. Entries name records of
// the actions container and the verification tree, so a record must not
// outlive the run in which those are current.
//
//   ExtrInfo, ExtrSlot, ExtrOrigin, ExtrTreeOrigin   record, slot, entry, tree position
//   Create_/Init_/Clear_/Free_/Reset_ExtrInfo         making and emptying
//   Get_ExtrInfo_Slot, Get_ExtrInfo_Extra_Slot        the slots of a point
//   Add_/Insert_/Set_ExtrInfo_Origin, Clear_ExtrInfo_Slot,
//   Copy_/Append_ExtrInfo_Slot, Add_Tree_Origin, Add_Lastkollektiv_Origins
//   Write_ExtrInfo, Read_ExtrInfo, Extr_Refs           the binary scratch form
//   Format_ExtrInfo_Label, Format_ExtrInfo_Label_Text  the label
#pragma once

#include <cstdint>
#include <cstdio>

struct ExtrInfo;
struct Nachweise;
struct Nachweis;
struct Extremierung;
struct Lastkollektiv;
struct LastkollektivGruppe;
struct Einwirkungen;

// Kinds of stored entries.
inline constexpr uint32_t kOrigin_Nachweis = 0x8000;        // header "Nw%d:"
inline constexpr uint32_t kOrigin_Extremierung = 0x10000;   // header "Ex%d:"
inline constexpr uint32_t kOrigin_Gruppe = 0x40000;         // header "Gr%d:"
inline constexpr uint32_t kOrigin_Lk_Header = 0x20000;      // header "Lk%d:"
inline constexpr uint32_t kOrigin_Lastfall = 0x2000;        // term "Lf%d" / "Ip%d"
inline constexpr uint32_t kOrigin_Einwirkung = 0x4000;      // term "Ew%d"
inline constexpr uint32_t kOrigin_Lastkollektiv = 0x1000;   // term "Lk%d"
// Control bits of a template; never stored.
inline constexpr uint32_t kOrigin_Slot_Ref = 0x10000000;    // object: an ExtrSlot
inline constexpr uint32_t kOrigin_Tree = 0x20000000;        // object: an ExtrTreeOrigin
inline constexpr uint32_t kOrigin_Tree_Entries = 0x40000000;  // with the collective's entries
inline constexpr uint32_t kOrigin_Tree_No_Lk = 0x08000000;  // no group and collective headers
inline constexpr uint32_t kOrigin_Control =
    kOrigin_Slot_Ref | kOrigin_Tree | kOrigin_Tree_Entries | kOrigin_Tree_No_Lk;

// Label flags.
inline constexpr int kLabel_No_Nachweis = 0x01;
inline constexpr int kLabel_No_Extremierung = 0x02;
inline constexpr int kLabel_No_Lastkollektiv = 0x04;
inline constexpr int kLabel_Component = 0x08;
inline constexpr int kLabel_No_Gruppe = 0x10;

// One origin entry; a template passed by a caller has the same layout (its
// next is not used).
struct ExtrOrigin {
  uint32_t flags;      // kind and the caller's bits below 0x1000
  float factor;        // partial safety factor, or an index for headers
  float second;        // combination factor, 1/0 for MAX/MIN, or -1
  const void* object;  // the record named
  int32_t next;        // pool index of the next entry, -1 at the end
};

struct ExtrSlot {
  int32_t count;
  int32_t first;   // pool index, -1 when empty
  int32_t last;
  ExtrInfo* owner;  // whose pool holds the entries
};

// A position in the verification tree (object of a kOrigin_Tree template).
struct ExtrTreeOrigin {
  const ExtrSlot* slot;  // its entries are appended last (none: nothing)
  int32_t number1;       // numbers of the extreme-set and group headers
  int32_t number2;
  const Lastkollektiv* collective;
  const Extremierung* set;
  const LastkollektivGruppe* group;
  const Nachweis* verification;
};

struct ExtrInfo {
  int32_t points;
  int32_t components;  // a: a MIN and a MAX slot each
  int32_t extra;       // b: extra slots per point
  int32_t per_point;   // b + 2a
  int32_t longest;     // the longest list since creation or reset
  int32_t pool_size;   // entries in use or on the free list
  ExtrSlot* slots;     // points * per_point + 1; the last heads the free list
  ExtrOrigin* pool;
  int32_t pool_capacity;  // entries allocated, pool_size or more
};

// A new record with every slot empty and no pool; NULL when memory runs out.
// Negative counts are taken as 0.
ExtrInfo* Create_ExtrInfo(int points, int components, int extra);
// The same for a record held inside another; 0 when memory runs out.
int Init_ExtrInfo(int points, int components, int extra, ExtrInfo* info);
// Frees slots and pool of a record held inside another.
void Clear_ExtrInfo(ExtrInfo* info);
// Frees slots, pool and record; NULL is accepted.
void Free_ExtrInfo(ExtrInfo* info);
// Empties every slot and chains the whole pool into the free list in index
// order; 1, or 0 when the record has no slots.
int Reset_ExtrInfo(ExtrInfo* info);

// The MAX slot (which 1) or MIN slot (any other) of component k at point i;
// NULL out of range.
ExtrSlot* Get_ExtrInfo_Slot(ExtrInfo* info, int i, int k, int which);
// Extra slot k of point i; NULL out of range.
ExtrSlot* Get_ExtrInfo_Extra_Slot(ExtrInfo* info, int i, int k);

// Appends the template, expanded by its control bits; 1, or 0 on failure
// (what was appended so far stays).
int Add_ExtrInfo_Origin(const ExtrOrigin* origin, ExtrSlot* slot);
// Puts the template's entries in front of the slot's list; 1 or 0.
int Insert_ExtrInfo_Origin(const ExtrOrigin* origin, ExtrSlot* slot);
// Releases the slot's entries, then adds the template when given; 1 only
// when an origin was added.
int Set_ExtrInfo_Origin(const ExtrOrigin* origin, ExtrSlot* slot);
void Clear_ExtrInfo_Slot(ExtrSlot* slot);
// Releases the target's entries, then appends a copy of every source entry
// with its factor times x (the target's pool; source and target may belong
// to different records). 0 when either slot is missing or an append fails.
int Copy_ExtrInfo_Slot(const ExtrSlot* source, ExtrSlot* target, double x);
// The same without releasing the target's entries.
int Append_ExtrInfo_Slot(const ExtrSlot* source, ExtrSlot* target, double x);
// Appends the headers of a tree position (control flags as a template's);
// with a group and no collective only up to the group header. 1 or 0.
int Add_Tree_Origin(const Nachweis* verification, const Extremierung* set, const Lastkollektiv* collective,
                    const LastkollektivGruppe* group, int number1, int number2, uint32_t flags, ExtrSlot* slot);
// Appends the collective's entries (load cases 0x2000, actions 0x4000) with
// factor times x and their second factor; 1 or 0.
int Add_Lastkollektiv_Origins(const Lastkollektiv* collective, ExtrSlot* slot, double x);

// Object references of the scratch form: every record of a tree and a
// container, numbered in a fixed order. The form stores number and id of
// each record an entry names; reading resolves them again and refuses what
// does not match.
struct Extr_Refs;
// NULL when memory runs out. The tree's groups are asked for their
// collectives only when those exist already (nothing is generated).
Extr_Refs* Make_Extr_Refs(const Nachweise* tree, const Einwirkungen* actions);
// The references of one verification: its own records and the actions and
// load cases its entries name (with their nested ones).
Extr_Refs* Make_Nachweis_Refs(const Nachweis* verification);
void Free_Extr_Refs(Extr_Refs* refs);

// The binary scratch form (little-endian 32-bit words): slot count, the
// slots (count, first, last, 0), pool size, the entries (flags, factor,
// second, object number, object id, next). 1, or 0 on a write error or an
// object outside the references.
int Write_ExtrInfo(FILE* file, const ExtrInfo* info, const Extr_Refs* refs);
// Reads into a record of the same shape: 0 (the record reset) when the slot
// count differs, a list is broken, an object does not resolve to a record
// with the stored id, or the file ends early.
int Read_ExtrInfo(FILE* file, ExtrInfo* info, const Extr_Refs* refs);
// Both against the current verification tree and actions container.
int Write_ExtrInfo(FILE* file, const ExtrInfo* info);
int Read_ExtrInfo(FILE* file, ExtrInfo* info);

// Writes the slot's label: the lead text, then the label broken into lines
// of the first width and then of the continuation width (each further line
// begins with "\n" and the continuation text; lines cut at a "+" are padded
// with the fill character when it is not 0). A width of 0 or less ends the
// label there. An empty label writes nothing. 1, or 0 on a write error or a
// broken list. names: the component names for label flag 0x08 (NULL: none).
int Format_ExtrInfo_Label(FILE* file, const ExtrSlot* slot, int flags, const char* lead, int first_width,
                          const char* continuation, int continuation_width, char fill,
                          const char* const* names);
// The label into the buffer (at most size - 1 characters, cut with "...");
// its length, 0 for an empty slot, -1 without buffer, size < 1, without slot
// or for a broken list.
int Format_ExtrInfo_Label_Text(char* buffer, int size, const ExtrSlot* slot, int flags,
                               const char* const* names);
