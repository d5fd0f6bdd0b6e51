// Support variants of a fire verification (thin: the pile program never
// switches the fire design on). For a member with intermediate supports
// every load collective is computed once per variant; in variant j the
// support at the (j + 1)-th position also clamps the member against
// rotation. Collectives are renumbered so that each copy carries its
// variant, and decoded back afterwards.
//
//   Brandfall_Lager, Brandfall_Varianten, Build_Brandfall_Varianten
//   Brandfall_Nummernfaktor, Encode_Brandfall_Number, Decode_Brandfall_Numbers
//   Print_Brandfall_System
//   Begin_Brandfall_Varianten, Set_Brandfall_Variante, End_Brandfall_Varianten
//                            the variants around a pass over the collectives
//   Save_All_Lager, Restore_All_Lager, Save_Brandfall_Lager,
//   Restore_Brandfall_Lager  support snapshots of the chain
//   Free_Brandfall_Varianten, Count_Brandfall_Varianten, Is_Brandfall_Aktiv
//   Set_Brandfall_Gesperrt, Set_Brandfall_Letzte_Unveraendert,
//   Set_Brandfall_Erste_Variante   the switches of the reinforcement iteration
//   Brandfall_Nachweistyp, Set_Brandfall_Norm_Source, Set_Brandfall_Refresh_Hooks
#pragma once

#include <cstdio>
#include <vector>

struct Lastkollektiv;

// A chain element's support condition: whether it has one, and its seven
// values (< 0 rigid, 0 free, > 0 spring): X, Y, Z, rotations about X, Y, Z,
// warping.
struct Brandfall_Lager {
  int has_record = 0;
  double values[7] = {};
};

struct Brandfall_Varianten {
  std::vector<Brandfall_Lager> saved;   // the supports as they were
  std::vector<int> positions;           // chain indices of the qualifying supports (at most 26)
  std::vector<std::vector<Brandfall_Lager>> variants;  // empty with fewer than 2 positions
};

// The positions: elements after the first with a support whose two
// horizontal values are non-zero; the variant tables when there are at
// least two. The number of variants (0 when none are built).
int Build_Brandfall_Varianten(const std::vector<Brandfall_Lager>& supports, int last_unchanged,
                              Brandfall_Varianten* out);

// The number factor: the power of ten above the total number of
// collectives of all fire verifications, so that every running index
// decodes (0 without collectives).
int Brandfall_Nummernfaktor(int total_count);
// (base + l + old x factor) x 100 + variant.
int Encode_Brandfall_Number(int index, int old_number, int factor, int variant);
// Decodes a verification's collective numbers in place: the old number,
// -1 for a variant copy of the collective before it, -2 for a copy of a
// group-generated collective (its index equals group_index).
void Decode_Brandfall_Numbers(std::vector<int>& numbers, int factor, int group_index);

// The changed system of variant j. 1, 0 without file or variant.
int Print_Brandfall_System(FILE* file, const Brandfall_Varianten* v, int j);

// --- The variants around a pass -----------------------------------------------
// Nothing in the pile program begins them (its frame never switches the fire
// design on); a program that does begins them before its reinforcement
// iteration, installs each collective's variant during the pass and ends
// them afterwards.

// The fire kind: 224 in calculation mode 2 (Set_Lk_Stab_Vorlauf), else 72
// for design standard 1 and 82 for 4; -1 for another standard.
int Brandfall_Nachweistyp();
// The frame's design-standard selection (null: none, standard 0).
void Set_Brandfall_Norm_Source(int (*source)());
// The views the frame refreshes when the variants change the tree and the
// result nodes (null: none).
void Set_Brandfall_Refresh_Hooks(void (*tree_view)(), void (*result_windows)());

// The fire option of section i's design options (design standard 4: the
// EC 2 field, else the DIN 1045-1 field); -1 without section or design
// options. Setting it answers 1 when there was a field to set.
int Brandfall_Feueroption(int section);
int Set_Brandfall_Feueroption(int section, int value);

// Switches: disabled (Begin only copies the tree, Set installs nothing),
// the last variant left unchanged, the first variant's support not
// recorded.
void Set_Brandfall_Gesperrt(int on);
void Set_Brandfall_Letzte_Unveraendert(int value);
void Set_Brandfall_Erste_Variante(int value);

// Every chain element's support into the array; the count.
int Save_All_Lager(std::vector<Brandfall_Lager>* out);
// The first count supports back into the chain's elements (and the engine).
void Restore_All_Lager(int count, const std::vector<Brandfall_Lager>& supports);
// The same with the variants' own snapshot; restoring ends an installed
// variant.
int Save_Brandfall_Lager();
void Restore_Brandfall_Lager();
void Free_Brandfall_Varianten();
// The number of variants built (0 with fewer than two).
int Count_Brandfall_Varianten();
// 1 while a variant's supports are installed.
int Is_Brandfall_Aktiv();

// Replaces the current verification tree by a copy for the current actions
// (the tree it replaces is kept); unless disabled, with fire verifications
// and at least two qualifying supports: saves the sections' fire options
// and the supports, builds the variants and renumbers the fire
// verifications' collectives, adding a copy per further variant. 0.
int Begin_Brandfall_Varianten();
// During the pass: the variant a fire verification's collective names
// (its number mod 100; 0 in a group) installed, and the sections of that
// variant given their fire option (outside mode 2). 0; 1 without variants.
int Set_Brandfall_Variante(const Lastkollektiv* collective);
// Puts the supports back, decodes the collective numbers, drops the
// collective nodes of the copies, makes the kept tree current again and
// relinks the result nodes to it; the sections get their fire options back.
// 1; 0 when no variants were begun.
int End_Brandfall_Varianten();
