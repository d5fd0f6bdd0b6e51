// Superposition of the verification tree's records into design values: an
// extreme set into the envelope of its entries over every leading-action
// variant, alternative category and folder; a load collective into one
// combined state; a collective group into the envelope over its load
// collectives; a verification into one envelope over all of these.
//
// The walks decide what is added and what are alternatives, which action
// leads and with which multiplier m each factor pair is scaled (m = f4 for
// the entries of the leading action, f3 for the others); the arithmetic is
// the envelope kernels' (extrmat.h), which take the pair as
// (m * f2, m * f1), the favourable factor first. Values come from the
// context's getters; a getter that answers 0 adds nothing. A context's flag
// tells whether anything was written; every walk resets it (and the origin
// record) before it writes.
//
//   Lastfall_Values_Fn, Einwirkung_Values_Fn, Lastkollektiv_Values_Fn   getters
//   Contribution_Context, Lastkollektiv_Context, Gruppe_Context         targets
//   Release_Context_Targets                                             frees what a walk allocated
//   Superpose_Extremierung(_Variants, _With_Lead, _Tree, _Folder, _Entry),
//   Superpose_Extremierung_Ex
//   Superpose_Lastkollektiv(_Entry), Superpose_LastkollektivGruppe,
//   Superpose_Nachweis
#pragma once

#include "tarvextr/actions/extrmat.h"

struct Einwirkung;
struct Lastfall;
struct Lastfallordner;
struct Extremierung;
struct Extremierung_Entry;
struct Lastkollektiv;
struct Lastkollektiv_Entry;
struct LastkollektivGruppe;
struct Nachweis;

// Value getters: fill the view (rows = points) from the value source;
// nonzero when filled.
using Lastfall_Values_Fn = int (*)(Lastfall* load_case, void* source, ResultMatrix* out);
using Einwirkung_Values_Fn = int (*)(Einwirkung* action, void* source, ExtremalMatrix* out);
using Lastkollektiv_Values_Fn = int (*)(Lastkollektiv* collective, void* source, ResultMatrix* out);

// The context of an extreme set. A target without data is allocated on
// first use as target.rows points of target.components components (stride
// 2n^2, MIN at 0, MAX at n^2) into `owned`; that resets the flag and the
// origin record.
struct Contribution_Context {
  int contributed;
  Lastfall_Values_Fn lastfall;      // NULL: none
  Einwirkung_Values_Fn einwirkung;  // NULL: none
  void* source;
  ExtremalMatrix target;
  ExtrInfo* origins;  // NULL: no origins
  double* owned;
};

// The context of a load collective: one combined state per point (a target
// without data: target.rows x target.columns, allocated on first use).
struct Lastkollektiv_Context {
  int contributed;
  Lastfall_Values_Fn lastfall;
  Lastkollektiv_Values_Fn lastkollektiv;  // the whole collective at once
  void* source;
  ResultMatrix target;
  ExtrInfo* origins;  // extra slot 0 of every point
  double* owned;
};

// The context of a collective group. With flags bit 0 the rows of every
// contributing collective are kept in `rows` (collective i in the columns
// i * n_lf ..; allocated on first use as target.rows points of
// n_lf * count values when it has no data).
struct Gruppe_Context {
  int contributed;
  int flags;
  Lastfall_Values_Fn lastfall;
  Einwirkung_Values_Fn einwirkung;
  Lastkollektiv_Values_Fn lastkollektiv;
  void* source;
  ResultMatrix rows;
  ExtremalMatrix target;
  ExtrInfo* origins;
  double* owned;
  double* owned_rows;
  // With flags bit 0 and `each` set, the rows are not kept: `each` gets every
  // collective in order with its rows (NULL for one that is missing or
  // contributes nothing) while the walk goes on; 0 from it stops the walk.
  int (*each)(int index, const ResultMatrix* rows, void* user) = nullptr;
  void* each_user = nullptr;
};

// Frees what the walks allocated for the context's targets and clears those
// views' data.
void Release_Context_Targets(Contribution_Context* context);
void Release_Context_Targets(Lastkollektiv_Context* context);
void Release_Context_Targets(Gruppe_Context* context);

// The set's envelope; for a set with sub-sets the envelope over its
// sub-sets. 1, or 0 for a NULL argument, a failed allocation or a failed
// nested walk (what was written so far stays).
int Superpose_Extremierung(Extremierung* set, Contribution_Context* context);
// The envelope over the set's leading-action variants: every variable
// action whose entries' f3 and f4 differ leads once; the variant without a
// leader is formed too when some variable entry has equal f3 and f4, when
// the set has bit 0x10000 or when no action can lead.
int Superpose_Extremierung_Variants(Extremierung* set, Contribution_Context* context);
// One variant (lead NULL: none), walked over the folder tree.
int Superpose_Extremierung_With_Lead(Extremierung* set, Contribution_Context* context, Einwirkung* lead);
// The part of one variant in a folder (NULL: without folder) and its
// sub-folders: those of a folder of kind 30 are alternatives.
int Superpose_Extremierung_Tree(Extremierung* set, Contribution_Context* context, Einwirkung* lead,
                                Lastfallordner* folder);
// The load cases of one folder: the additive ones added, those of one
// alternative category enveloped among themselves and then added.
int Superpose_Extremierung_Folder(Extremierung* set, Contribution_Context* context, Einwirkung* lead,
                                  Lastfallordner* folder);
// One entry for the category (-1: the load cases outside the alternative
// categories) and the folder.
int Superpose_Extremierung_Entry(Extremierung_Entry* entry, Contribution_Context* context, Einwirkung* lead,
                                 int category, Lastfallordner* folder);

// The collective's combined state: every load case with f1 * f2.
int Superpose_Lastkollektiv(Lastkollektiv* collective, Lastkollektiv_Context* context);
int Superpose_Lastkollektiv_Entry(Lastkollektiv_Entry* entry, Lastkollektiv_Context* context);
// The envelope over the group's load collectives.
int Superpose_LastkollektivGruppe(LastkollektivGruppe* group, Gruppe_Context* context);

// Flags of Superpose_Nachweis.
inline constexpr int kSuperpose_Extremierungen = 1;
inline constexpr int kSuperpose_Lastkollektive = 2;
inline constexpr int kSuperpose_Gruppen = 4;
// The envelope over the verification's extreme sets, load collectives and
// groups as the flags select.
int Superpose_Nachweis(Nachweis* verification, Contribution_Context* context, int flags);
// The set's envelope with the mode bits of Superpose_Nachweis: with bit 0
// (the beam engine gives 7) as Superpose_Extremierung; without it nothing
// is written (the flag reset), 1. 0 for a NULL argument or a failed walk.
int Superpose_Extremierung_Ex(Extremierung* set, Contribution_Context* context, int mode);
