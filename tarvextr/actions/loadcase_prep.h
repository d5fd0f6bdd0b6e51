// Preparing the actions container for a calculation, purging it after edits
// and imports, and copying it under other types.
//
// Before the beam engine gets the loads, every load case whose loads are
// divided section by section gets a nested action of per-section load cases
// (its type's prepare operation), and the sum action "Summe ständige
// Lasten" collects the loads of the permanent actions: those of additive
// load cases in its load case "S" (category 98), each alternative one in a
// copy of its own (category 30..55, or 56 in an alternative folder), so
// that the permanent loads reach the engine as one load case and the
// alternatives stay alternative.
//
//   Build_Sum_Einwirkung, Free_Sum_Einwirkung, Prepare_Lastfall
//   Purge_Einwirkungen, Purge_Einwirkung, Purge_Lastfall, Lastobjekt_Has_Record
//   Einw_Type_Converters, Einw_Null_Converters, Copy_Einwirkungen
#pragma once

#include "tarvextr/actions/loadcase.h"

// Name of the sum action.
inline constexpr const char* kSumEinwirkungName = "Summe ständige Lasten";

// Builds the sum action anew: 1 when it stands; 0 (no sum action) when the
// action type has no add-copy operation, a copy fails, or the container has
// no load case at all.
int Build_Sum_Einwirkung(Einwirkungen* container);
// Frees the sum action, if any.
void Free_Sum_Einwirkung(Einwirkungen* container);
// Frees the nested action; a load case whose folder kind (or, without
// folder, category) is 0 is then prepared by its type and that answer
// returned; else 1. 0 for NULL.
int Prepare_Lastfall(Lastfall* load_case);

// Purge flags.
inline constexpr int kPurgeEinwirkungen = 1;  // drop actions left without load cases
inline constexpr int kPurgeLastfaelle = 2;    // drop load cases left without loads

// Drops missing entries and load objects without record, load cases and
// actions as the flags say, relinks the owners and sorts by number. The
// number of items left; -1 for NULL.
int Purge_Einwirkungen(Einwirkungen* container, int flags);
int Purge_Einwirkung(Einwirkung* action, int flags);
int Purge_Lastfall(Lastfall* load_case);
// Callback of For_Each_Lastobjekt: 1 when the load object has a record, -1
// (remove) when not.
int Lastobjekt_Has_Record(Lastobjekt* load, int* position, void* user);

// Turns a record's type data into the copy's: (source data, source type,
// copy's type) -> data, or NULL for data made by the copy's create.
using Einw_Type_Converter = void* (*)(void* data, const Einw_Type_Ops* from, const Einw_Type_Ops* to);
struct Einw_Type_Converters {
  Einw_Type_Converter einwirkung;
  Einw_Type_Converter ordner;
  Einw_Type_Converter lastfall;
  Einw_Type_Converter lastobjekt;
};
// Four converters that answer NULL.
const Einw_Type_Converters* Einw_Null_Converters();

// Flags of Copy_Einwirkungen.
inline constexpr int kCopyNoEinwirkungen = 0x1;
inline constexpr int kCopyNoOrdner = 0x2;
inline constexpr int kCopyNoLastfaelle = 0x4;
inline constexpr int kCopyNoLastobjekte = 0x8;
inline constexpr int kCopyOwnLastobjekteToo = 0x10;  // with 0x20
inline constexpr int kCopyNestedLastobjekte = 0x20;  // the nested action's loads into the load case
inline constexpr int kCopyPermanentToo = 0x40;       // with 0x80
inline constexpr int kCopySum = 0x80;                // the sum action, then not the permanent ones
inline constexpr int kCopyNoImperfektionen = 0x100;

// A new container of copies (without comment texts) made while provider is
// active (NULL: the active one), type data by the converters (NULL: none);
// NULL on any failure, with everything built freed.
Einwirkungen* Copy_Einwirkungen(const Einwirkungen* container, const Einw_Type_Provider* provider,
                                const Einw_Type_Converters* converters, int flags);
