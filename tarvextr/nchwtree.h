// Verification tree: the least of it that the tool library's counts by
// verification kind read. A tree holds verifications; each has its kind
// (the type code, `Nachweistyp`), an activity bit, its own load collectives
// and its collective groups, each group standing for a number of load
// collectives it generates. The tree owns its verifications. One tree is the
// current one: the tree the program edits and calculates.
//
// The rest of the verification model (extreme sets, names, reading and
// writing, the editor) comes with the verification library.
//
//   Nachweise, Nachweis, LastkollektivGruppe   the tree and its records
//   New_Nachweise, Free_Nachweise              an empty tree; freeing one
//   For_Each_Nachweis                          visits the verifications
//   Is_Nachweis_Active                         activity bit 0x1000 clear
//   Count_Lastkollektive, Count_LastkollektivGruppen, Get_LastkollektivGruppe,
//   Count_Gruppe_Lastkollektive                counts of a verification
//   Current_Nachweise, Set_Current_Nachweise   the current tree
#pragma once

#include <cstddef>
#include <new>
#include <vector>

#include "tarvextr/loadnchw.h"
#include "tarvextr/tarvctx.h"

// Flag of a verification that is switched off.
inline constexpr int kNachweis_Inactive = 0x1000;

// A collective group: the number of load collectives it generates.
struct LastkollektivGruppe {
  int number = 0;
  int generated = 0;
};

struct Nachweis {
  int number = 0;
  int nachweistyp = 0;  // kind code
  int flags = 0;
  std::vector<Lastkollektiv> lastkollektive;
  std::vector<LastkollektivGruppe> gruppen;
};

struct Nachweise {
  std::vector<Nachweis*> nachweise;  // owned
};

// A new empty tree; null when memory runs out.
inline Nachweise* New_Nachweise() { return new (std::nothrow) Nachweise; }

// Frees the tree with its verifications; null is allowed.
inline void Free_Nachweise(Nachweise* tree) {
  if (!tree) return;
  for (Nachweis* n : tree->nachweise) delete n;
  delete tree;
}

// Calls visit(verification, tree, context) for every verification in order:
// a result of 1 goes on, 0 stops, -1 removes and frees the verification and
// goes on. Nothing for a null tree or visitor.
inline void For_Each_Nachweis(Nachweise* tree, int (*visit)(Nachweis*, Nachweise*, void*),
                              void* context) {
  if (!tree || !visit) return;
  for (size_t i = 0; i < tree->nachweise.size();) {
    Nachweis* n = tree->nachweise[i];
    const int r = visit(n, tree, context);
    if (r == -1) {
      tree->nachweise.erase(tree->nachweise.begin() + static_cast<long>(i));
      delete n;
      continue;
    }
    if (r == 0) return;
    ++i;
  }
}

// True unless the verification is switched off; false for null.
inline bool Is_Nachweis_Active(const Nachweis* n) { return n && !(n->flags & kNachweis_Inactive); }

// Number of the verification's own load collectives; 0 for null.
inline int Count_Lastkollektive(const Nachweis* n) {
  return n ? static_cast<int>(n->lastkollektive.size()) : 0;
}
// Number of its collective groups; 0 for null.
inline int Count_LastkollektivGruppen(const Nachweis* n) {
  return n ? static_cast<int>(n->gruppen.size()) : 0;
}
// Group i, null outside 0..count-1.
inline LastkollektivGruppe* Get_LastkollektivGruppe(Nachweis* n, int i) {
  if (i < 0 || i >= Count_LastkollektivGruppen(n)) return nullptr;
  return &n->gruppen[static_cast<size_t>(i)];
}
// Number of load collectives the group generates; 0 for null.
inline int Count_Gruppe_Lastkollektive(const LastkollektivGruppe* g) {
  return g ? g->generated : 0;
}

