// The reinforced-concrete design options of one member (the pile, a beam
// section): whether and how it is designed, the arrangement and minimum
// amounts of its reinforcement, and three option sets, one per design-code
// family: DIN 1045 (7.88) (fields d88_), DIN 1045-1 / DIN-Fb 102 (din_) and
// EC 2 (ec2_). Fields without a prefix hold for every code. The fields,
// their defaults and option groups are listed in stbemop_felder.inc.
//
// The record is stored in the input document and in the named option sets
// as a versioned text block (current version 58; every older version is
// read), and brought into the state the hosting component program allows
// (its application number, the options level) by Set_Stbemop_Normwerte
// before it is written, after it is read and around the option pages.
//
//   Stbemop                          the record
//   New_Stbemop, Delete_Stbemop, Reset_Stbemop     lifecycle
//   Copy_Stbemop_Selective, Copy_Stbemop, Duplicate_Stbemop   copies
//   Set_Stbemop_Bemessen             the design switch
//   Write_Stbemop_Block, Write_Stbemop, Read_Stbemop          the block
//   Export_Stbemop_Festformat        fixed-layout export
//   Set_Stbemop_Normwerte, Set_Stbemop_Normwerte_Erweitert   adjustment
//   Get_Materialdaten_Betonguete     grade from the component's material data
//   Get_Bemop_Listenvariante         grade-list variant of the host program
#pragma once

#include <cstdint>
#include <cstdio>

struct Stbemop {
#define I(name, def, groups) int32_t name;
#define J(name, def, groups) int32_t name;
#define D(name, def, groups) double name;
#include "btnfelka2/stbemop_felder.inc"
#undef I
#undef J
#undef D
};

// Option groups of a selective copy (bits of auswahlmaske).
inline constexpr int32_t kBemopAllgemein = 0x4;
inline constexpr int32_t kBemopAchsabstaende = 0x8;
inline constexpr int32_t kBemopGrundbewehrung = 0x10;

// Current version of the block.
inline constexpr int kStbemopVersion = 58;

// A new record holding the defaults; null when memory runs out.
Stbemop* New_Stbemop();
// Frees the record (nothing for null); returns null for the caller's pointer.
Stbemop* Delete_Stbemop(Stbemop* record);
// Puts every field of the record back to the defaults; null only makes sure
// the default record exists.
void Reset_Stbemop(Stbemop* record);
// Copies source into target: all of it when selektiv is 0 (which clears the
// source's mask) or the source's mask is 0, else only the groups of the
// source's mask. A full copy leaves the mask 0 in both records and the
// reserved fields of the target 0. Both records must exist.
void Copy_Stbemop_Selective(Stbemop* source, Stbemop* target, int selektiv);
// Copy_Stbemop_Selective when both records exist, else nothing.
void Copy_Stbemop(Stbemop* source, Stbemop* target, int selektiv);
// A full copy of source in target (made with New_Stbemop when null); for a
// null source the target is freed. Returns the target, null on failure.
Stbemop* Duplicate_Stbemop(Stbemop* source, Stbemop* target);
// Sets bemessen (nothing for null); returns the record.
Stbemop* Set_Stbemop_Bemessen(Stbemop* record, int value);

// Writes the block of the record with the key, after adjusting the record.
// The result of the last write (negative on failure).
int Write_Stbemop_Block(Stbemop* record, int key, FILE* file);
// Write_Stbemop_Block for a record; nothing (0) for null.
int Write_Stbemop(Stbemop* record, int key, FILE* file);
// A new record from the block at the file's position, adjusted; the key in
// *key. Null (nothing reported) for a block that ends early, holds a
// non-number where a number belongs, an integer beyond 32 bits or a version
// above 58. Leaves the file behind the last value read.
Stbemop* Read_Stbemop(int* key, FILE* file);
// The record as a fixed sequence of numbers for programs that read them,
// with the plate width of the member's start and end (reversed: the member
// runs the other way). The result of the last write.
int Export_Stbemop_Festformat(FILE* file, Stbemop* record, double breite_anfang,
                              double breite_ende, int umgekehrt);

// Adjusts the record to the hosting program and options level and
// recomputes the material values of the DIN 1045-1 and EC 2 sets from their
// grades (a free grade keeps the entered values). 0; null is left alone.
int Set_Stbemop_Normwerte(Stbemop* record);
// Stores the given values (the order is listed in stbemop_norm.cpp; the
// crack-width class among the integers gives din_wk_1) and adjusts as above.
inline constexpr int kNormwerteInts = 26;
inline constexpr int kNormwerteReals = 26;
int Set_Stbemop_Normwerte_Erweitert(Stbemop* record, const int32_t werte_int[kNormwerteInts],
                                    const double werte_real[kNormwerteReals]);

// Concrete-list position from the component's material data, with its
// density in *rohdichte; this program has none: -1, nothing written.
int Get_Materialdaten_Betonguete(const Stbemop* record, double* rohdichte);

namespace stbemop_internal {
// The block as the given (older) version held it, unadjusted; with wort52
// given, a version-52 block holds that word at its meaningless places.
// For test fixtures.
int Write_Block_Version(const Stbemop* record, int key, int version, FILE* file,
                        const char* wort52);
}  // namespace stbemop_internal

// The variant of the grade lists whose positions the host program's records
// store (4 for the bridge programs 114 and 115, 2 for 32 and 56, 7 for 94,
// else 1).
int Get_Bemop_Listenvariante();
