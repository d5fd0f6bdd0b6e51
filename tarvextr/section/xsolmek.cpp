/*
 * Builds, links, edits and frees the elements of a cross-section and decides which derived data
 * must be computed again. An element is created on its own, counts the elements that refer to it,
 * and is then added to a section's list, which numbers it and takes over its freeing.
 * Update_Querschnitt reads the status bits in the section's flag word and reruns the stale steps,
 * coordinates before limits, laws and the strain field check. Elements hold no pointer to their
 * section, so after editing nodes, groups or lists the caller clears the matching bits before
 * updating.
 */
#include "tarvextr/section/xsolmek.h"

#include <cmath>
#include <cstring>

#include "platform/vukstate.h"
#include "tarvextr/section/xsolmek_integral.h"
#include "tarvextr/section/xsolmek_internal.h"

// Element headers store the address of one of these constants rather than a copy. The extern
// declarations in the header give them external linkage, which a const object at namespace scope
// would otherwise lack.
const SOLMEK_Elementtyp kSolmekLinie = {"Spannungsdehnungslinie", "M", 0};
const SOLMEK_Elementtyp kSolmekKnoten = {"Querschnittsknoten", "N", 1};
const SOLMEK_Elementtyp kSolmekKante = {"Querschnittskante", "E", 2};
const SOLMEK_Elementtyp kSolmekGruppe = {"Querschnittsgruppe", "G", 3};
const SOLMEK_Elementtyp kSolmekQuerschnitt = {"Querschnitt", "Q", 4};

namespace {

struct Model_State {
  uint32_t default_flags = 0;
  // Assigning a fresh object restores every member to its initialiser, so a field added later is
  // reset without touching this function.
  void Reset() { *this = Model_State{}; }
};
Model_State g_model;
// Initialising this constant is what registers the reset during static initialisation. The lambda
// captures nothing and works on the global directly.
const int kXsolmekRegistered = Register_State_Reset([] { g_model.Reset(); });

// Valid only for records whose first member is the header. The entries of point and line groups
// have none and must not be passed here or to the element functions below.
SOLMEK_Elementkopf* Kopf(void* element) { return static_cast<SOLMEK_Elementkopf*>(element); }
const SOLMEK_Elementkopf* Kopf(const void* element) {
  return static_cast<const SOLMEK_Elementkopf*>(element);
}

// Groups start with factor 1.0, whereas a new section's own setting is all zero from its zeroed
// allocation.
constexpr Auswertungsart kGruppenDefault = {0, 0, 1.0};

// Internal numbering, then the element stored at the end of the list.
int Add_Element(Querschnitt* q, PtrArr* list, void* element) {
  // Nothing is numbered before all three pointers are known to be present.
  if (!q || !list || !element) return 0;
  SOLMEK_Elementkopf* k = Kopf(element);
  // A number that is already positive is kept and only lifts the counter, so later elements cannot
  // collide with it. With max_intern 7, an element with intern 0 gets 8; one arriving with 12
  // keeps 12 and the next new one gets 13. A kept number is not compared with those already in the
  // lists, so the caller must bring a unique one.
  if (k->intern <= 0) {
    k->intern = ++q->max_intern;
  } else if (k->intern > q->max_intern) {
    q->max_intern = k->intern;
  }
  // Writing at the index equal to the count appends. Reading the slot back is the success test,
  // because the list may have failed to grow.
  const int index = PtrArr_Count(list);
  PtrArr_Set(list, index, element);
  return PtrArr_Get(list, index) == element ? 1 : 0;
}

// Compares addresses, not numbers or contents, so an equal copy of an element is not found. List
// slots may be null, which is why a null search is refused beforehand instead of matching such a
// slot.
int Find_Element(const PtrArr* list, const void* element) {
  if (!list || !element) return -1;
  for (int i = 0; i < list->count; ++i) {
    if (list->items[i] == element) return i;
  }
  return -1;
}

// Caller numbers are not checked for duplicates when elements are added; the first match in list
// order wins. Null slots are skipped.
void* Element_By_Nummer(const PtrArr* list, int nummer) {
  if (!list) return nullptr;
  for (int i = 0; i < list->count; ++i) {
    if (list->items[i] && Kopf(list->items[i])->nummer == nummer) return list->items[i];
  }
  return nullptr;
}

void* Element_By_Intern(const PtrArr* list, int intern) {
  if (!list) return nullptr;
  for (int i = 0; i < list->count; ++i) {
    if (list->items[i] && Kopf(list->items[i])->intern == intern) return list->items[i];
  }
  return nullptr;
}

// Common constructor of the four group kinds. The zeroed allocation supplies the empty strain
// field, the null centre and radius 0.
Querschnittsgruppe* New_Gruppe(int nummer, Spannungsdehnungslinie* linie, int art) {
  if (!linie) return nullptr;
  auto* g = static_cast<Querschnittsgruppe*>(SOLMEK_CALLOC(1, sizeof(Querschnittsgruppe)));
  if (!g) return nullptr;
  Init_Elementkopf(&g->kopf, &kSolmekGruppe, nummer, 0);
  g->art = art;
  g->linie = linie;
  Add_Element_Referenz(linie);
  g->auswertung = kGruppenDefault;
  // A circle is described by centre and radius alone and so has no member list. For the other
  // kinds the law is already counted here, so a failed list goes through the regular delete, which
  // takes that count back.
  if (art != kKreisgruppe) {
    g->elemente = PtrArr_Create(0);
    if (!g->elemente) {
      Delete_Querschnittsgruppe(g);
      return nullptr;
    }
  }
  return g;
}

bool Same_System(const Bezugssystem& a, const Bezugssystem& b) {
  return std::memcmp(&a, &b, sizeof(Bezugssystem)) == 0;
}

// Needs a non-null section but copes with missing lists, as left by a failed New_Querschnitt. The
// order matters: deleting a group lowers counts in its law, nodes and edges, and deleting an edge
// lowers counts in its nodes, so whatever is referred to must be freed after what refers to it.
void Free_Querschnitt(Querschnitt* q) {
  if (q->gruppen) {
    for (int i = 0; i < q->gruppen->count; ++i) {
      Delete_Querschnittsgruppe(static_cast<Querschnittsgruppe*>(q->gruppen->items[i]));
    }
  }
  PtrArr_Destroy(q->gruppen);
  if (q->linien) {
    // References between laws first: a law may refer to one freed before it.
    for (int i = 0; i < q->linien->count; ++i) {
      auto* l = static_cast<Spannungsdehnungslinie*>(q->linien->items[i]);
      // Passing the old reference value back changes only the link and its count.
      if (l) Set_Spannungsdehnungslinie_Bezug(l, nullptr, l->bezugswert);
    }
    for (int i = 0; i < q->linien->count; ++i) {
      Delete_Spannungsdehnungslinie(static_cast<Spannungsdehnungslinie*>(q->linien->items[i]));
    }
  }
  PtrArr_Destroy(q->linien);
  if (q->kanten) {
    for (int i = 0; i < q->kanten->count; ++i) {
      Delete_Querschnittskante(static_cast<Querschnittskante*>(q->kanten->items[i]));
    }
  }
  PtrArr_Destroy(q->kanten);
  if (q->knoten) {
    for (int i = 0; i < q->knoten->count; ++i) {
      Delete_Querschnittsknoten(static_cast<Querschnittsknoten*>(q->knoten->items[i]));
    }
  }
  PtrArr_Destroy(q->knoten);
  SOLMEK_FREE(q->huelle);
  SOLMEK_FREE(q);
}

}  // namespace

// ---- Default flag word ----

uint32_t Get_Querschnitt_Default_Flags() { return g_model.default_flags; }
void Set_Querschnitt_Default_Flags(uint32_t flags) { g_model.default_flags = flags; }
// Only the two option bits are replaced. From a default word of 0x5000, the arguments (1, 0) first
// leave 0x1000 and then give 0x9000.
void Set_Querschnitt_Default_Optionen(int huellenverfahren, int vordehnung) {
  uint32_t f = g_model.default_flags & ~(kQsOptHuelle | kQsOptVordehnung);
  if (huellenverfahren) f |= kQsOptHuelle;
  if (vordehnung) f |= kQsOptVordehnung;
  g_model.default_flags = f;
}

// ---- Element header ----

void Init_Elementkopf(SOLMEK_Elementkopf* kopf, const SOLMEK_Elementtyp* typ, int nummer,
                      int referenzen) {
  if (!kopf) return;
  kopf->typ = typ;
  kopf->nummer = nummer;
  kopf->intern = 0;
  kopf->referenzen = referenzen;
}

// Copies intern and referenzen as well. Since Add_Element keeps a positive internal number, a copy
// added to a section goes in under its source's number unless that is set to 0 first.
void Copy_Elementkopf(SOLMEK_Elementkopf* ziel, const SOLMEK_Elementkopf* quelle) {
  if (ziel && quelle) *ziel = *quelle;
}

// Meant to be used before adding: Add_Element then keeps the number and raises the section's
// counter. Called on an element already in a section, it leaves that counter as it is.
void Set_Element_Intern(void* element, int nummer) {
  if (element) Kopf(element)->intern = nummer;
}
int Get_Element_Intern(const void* element) { return element ? Kopf(element)->intern : 0; }
int Get_Element_Nummer(const void* element) { return element ? Kopf(element)->nummer : 0; }
int Get_Element_Referenzen(const void* element) {
  return element ? Kopf(element)->referenzen : 0;
}
const SOLMEK_Elementtyp* Get_Element_Typ(const void* element) {
  return element ? Kopf(element)->typ : nullptr;
}
void Add_Element_Referenz(void* element) {
  if (element) ++Kopf(element)->referenzen;
}
// Only lowers the count; reaching 0 frees nothing, because the section's lists decide lifetime.
void Release_Element_Referenz(void* element) {
  if (element) --Kopf(element)->referenzen;
}

// ---- Creation and destruction ----

Querschnitt* New_Querschnitt(int nummer, int zusatz_bytes) {
  if (zusatz_bytes < 0) zusatz_bytes = 0;
  // Record and extra bytes form one zeroed block, so a single free releases both, and the list
  // pointers are null until created, which Free_Querschnitt relies on.
  auto* q = static_cast<Querschnitt*>(
      SOLMEK_CALLOC(1, sizeof(Querschnitt) + static_cast<size_t>(zusatz_bytes)));
  if (!q) return nullptr;
  Init_Elementkopf(&q->kopf, &kSolmekQuerschnitt, nummer, 0);
  q->flags = g_model.default_flags;
  q->zusatz_bytes = zusatz_bytes;
  q->knoten = PtrArr_Create(0);
  q->kanten = PtrArr_Create(0);
  q->linien = PtrArr_Create(0);
  q->gruppen = PtrArr_Create(0);
  if (!q->knoten || !q->kanten || !q->linien || !q->gruppen) {
    if (!(q->flags & kQsUnzerstoerbar)) Free_Querschnitt(q);
    return nullptr;
  }
  return q;
}

void Delete_Querschnitt(Querschnitt* q) {
  if (!q || (q->flags & kQsUnzerstoerbar)) return;
  Free_Querschnitt(q);
}

Querschnittsknoten* New_Querschnittsknoten(int nummer, double y, double z) {
  auto* k = static_cast<Querschnittsknoten*>(SOLMEK_CALLOC(1, sizeof(Querschnittsknoten)));
  if (!k) return nullptr;
  Init_Elementkopf(&k->kopf, &kSolmekKnoten, nummer, 0);
  // The transformed coordinates start equal to the input, which is right for a reference system of
  // origin 0 and angle 0, the state of a new section.
  k->y = k->yt = y;
  k->z = k->zt = z;
  return k;
}

Querschnittskante* New_Querschnittskante(int nummer, Querschnittsknoten* anf,
                                         Querschnittsknoten* end, double stich) {
  if (!anf || !end) return nullptr;
  auto* e = static_cast<Querschnittskante*>(SOLMEK_CALLOC(1, sizeof(Querschnittskante)));
  if (!e) return nullptr;
  Init_Elementkopf(&e->kopf, &kSolmekKante, nummer, 0);
  e->anf = anf;
  e->end = end;
  Add_Element_Referenz(anf);
  Add_Element_Referenz(end);
  // Goes through the setter so that type and rise are derived in one place.
  Set_Querschnittskante_Stich(e, stich);
  return e;
}

Querschnittsgruppe* New_Punktgruppe(int nummer, Spannungsdehnungslinie* linie) {
  return New_Gruppe(nummer, linie, kPunktgruppe);
}
Querschnittsgruppe* New_Flaechengruppe(int nummer, Spannungsdehnungslinie* linie) {
  return New_Gruppe(nummer, linie, kFlaechengruppe);
}
Querschnittsgruppe* New_Liniengruppe(int nummer, Spannungsdehnungslinie* linie) {
  return New_Gruppe(nummer, linie, kLiniengruppe);
}
Querschnittsgruppe* New_Kreisgruppe(int nummer, Spannungsdehnungslinie* linie,
                                    Querschnittsknoten* mitte, double radius) {
  // The centre is checked before New_Gruppe runs, so a missing one leaves neither an allocated
  // group nor a raised law count behind.
  if (!linie || !mitte) return nullptr;
  Querschnittsgruppe* g = New_Gruppe(nummer, linie, kKreisgruppe);
  if (!g) return nullptr;
  g->mitte = mitte;
  Add_Element_Referenz(mitte);
  g->radius = radius;
  return g;
}

// Does not look at the reference count. Edges and groups using the node must be deleted first,
// since their deletion still writes to the node's header.
void Delete_Querschnittsknoten(Querschnittsknoten* k) { SOLMEK_FREE(k); }

void Delete_Querschnittskante(Querschnittskante* e) {
  if (!e) return;
  Release_Element_Referenz(e->anf);
  Release_Element_Referenz(e->end);
  SOLMEK_FREE(e);
}

// Every law, node and edge the group refers to must still exist, because their counts are lowered
// here. The group must already be out of its section's list, or the section would free it a second
// time.
void Delete_Querschnittsgruppe(Querschnittsgruppe* g) {
  if (!g) return;
  if (g->elemente) {
    for (int i = 0; i < g->elemente->count; ++i) {
      void* item = g->elemente->items[i];
      if (!item) continue;
      // Point and line groups own small entry records that point to a node or edge, so the entry
      // is freed after its target is released. An area group's list holds the edges themselves,
      // which belong to the section and are only released.
      switch (g->art) {
        case kPunktgruppe:
          Release_Element_Referenz(static_cast<Punktgruppe_Eintrag*>(item)->knoten);
          SOLMEK_FREE(item);
          break;
        case kLiniengruppe:
          Release_Element_Referenz(static_cast<Liniengruppe_Eintrag*>(item)->kante);
          SOLMEK_FREE(item);
          break;
        case kFlaechengruppe:
          Release_Element_Referenz(item);
          break;
        default:
          break;
      }
    }
  }
  PtrArr_Destroy(g->elemente);
  if (g->art == kKreisgruppe) Release_Element_Referenz(g->mitte);
  Release_Element_Referenz(g->linie);
  SOLMEK_FREE(g);
}

// ---- Lists ----

#define SOLMEK_LIST_OPS(Type, list, AddF, RemoveF, CountF, FindF, GetF, NummerF, InternF) \
  int AddF(Querschnitt* q, Type* e) { return q ? Add_Element(q, q->list, e) : 0; }         \
  Type* RemoveF(Querschnitt* q, int index) {                                              \
    return q ? static_cast<Type*>(PtrArr_Remove(q->list, index)) : nullptr;               \
  }                                                                                       \
  int CountF(const Querschnitt* q) { return q ? PtrArr_Count(q->list) : 0; }              \
  int FindF(const Querschnitt* q, const Type* e) { return q ? Find_Element(q->list, e) : -1; } \
  Type* GetF(const Querschnitt* q, int index) {                                           \
    return q ? static_cast<Type*>(PtrArr_Get(q->list, index)) : nullptr;                  \
  }                                                                                       \
  Type* NummerF(const Querschnitt* q, int nummer) {                                       \
    return q ? static_cast<Type*>(Element_By_Nummer(q->list, nummer)) : nullptr;          \
  }                                                                                       \
  Type* InternF(const Querschnitt* q, int intern) {                                       \
    return q ? static_cast<Type*>(Element_By_Intern(q->list, intern)) : nullptr;          \
  }

// Each expansion defines the seven list functions for one element type. Removing hands the element
// back to the caller, who must delete it or add it again; it keeps its internal number, so adding
// it back does not renumber it. Neither adding nor removing touches the status bits.
SOLMEK_LIST_OPS(Querschnittsknoten, knoten, Add_Querschnittsknoten, Remove_Querschnittsknoten,
                Count_Querschnittsknoten, Find_Querschnittsknoten, Get_Querschnittsknoten,
                Get_Querschnittsknoten_Nummer, Get_Querschnittsknoten_Intern)
SOLMEK_LIST_OPS(Querschnittskante, kanten, Add_Querschnittskante, Remove_Querschnittskante,
                Count_Querschnittskanten, Find_Querschnittskante, Get_Querschnittskante,
                Get_Querschnittskante_Nummer, Get_Querschnittskante_Intern)
SOLMEK_LIST_OPS(Spannungsdehnungslinie, linien, Add_Spannungsdehnungslinie,
                Remove_Spannungsdehnungslinie, Count_Spannungsdehnungslinien,
                Find_Spannungsdehnungslinie_Index, Get_Spannungsdehnungslinie,
                Get_Spannungsdehnungslinie_Nummer, Get_Spannungsdehnungslinie_Intern)
SOLMEK_LIST_OPS(Querschnittsgruppe, gruppen, Add_Querschnittsgruppe, Remove_Querschnittsgruppe,
                Count_Querschnittsgruppen, Find_Querschnittsgruppe, Get_Querschnittsgruppe,
                Get_Querschnittsgruppe_Nummer, Get_Querschnittsgruppe_Intern)
#undef SOLMEK_LIST_OPS

// ---- Group members ----

Punktgruppe_Eintrag* Add_Punkt_to_Punktgruppe(Querschnittsgruppe* g, Querschnittsknoten* k,
                                              double flaeche) {
  if (!g || !k || g->art != kPunktgruppe) return nullptr;
  auto* e = static_cast<Punktgruppe_Eintrag*>(SOLMEK_CALLOC(1, sizeof(Punktgruppe_Eintrag)));
  if (!e) return nullptr;
  // The entry is appended while still blank and filled only once it is in the list. On failure it
  // is freed and the node's count has not moved.
  const int index = PtrArr_Count(g->elemente);
  PtrArr_Set(g->elemente, index, e);
  if (PtrArr_Get(g->elemente, index) != e) {
    SOLMEK_FREE(e);
    return nullptr;
  }
  e->knoten = k;
  e->flaeche = flaeche;
  Add_Element_Referenz(k);
  return e;
}
int Count_Punktgruppe_Punkte(const Querschnittsgruppe* g) {
  return g && g->art == kPunktgruppe ? PtrArr_Count(g->elemente) : 0;
}
Punktgruppe_Eintrag* Get_Punktgruppe_Punkt(const Querschnittsgruppe* g, int index) {
  // The kind check protects the cast: in an area group the same slot would hold an edge, not an
  // entry.
  if (!g || g->art != kPunktgruppe) return nullptr;
  return static_cast<Punktgruppe_Eintrag*>(PtrArr_Get(g->elemente, index));
}
void Set_Punktgruppe_Flaeche(Punktgruppe_Eintrag* e, double flaeche) {
  if (e) e->flaeche = flaeche;
}

int Add_Kante_to_Flaechengruppe(Querschnittsgruppe* g, Querschnittskante* e) {
  if (!g || !e || g->art != kFlaechengruppe) return 0;
  // The edge itself goes into the list without an entry record, and it is counted only after the
  // append has succeeded.
  const int index = PtrArr_Count(g->elemente);
  PtrArr_Set(g->elemente, index, e);
  if (PtrArr_Get(g->elemente, index) != e) return 0;
  Add_Element_Referenz(e);
  return 1;
}
int Count_Flaechengruppe_Kanten(const Querschnittsgruppe* g) {
  return g && g->art == kFlaechengruppe ? PtrArr_Count(g->elemente) : 0;
}
Querschnittskante* Get_Flaechengruppe_Kante(const Querschnittsgruppe* g, int index) {
  if (!g || g->art != kFlaechengruppe) return nullptr;
  return static_cast<Querschnittskante*>(PtrArr_Get(g->elemente, index));
}

Liniengruppe_Eintrag* Add_Linie_to_Liniengruppe(Querschnittsgruppe* g, Querschnittskante* e,
                                                double dicke) {
  if (!g || !e || g->art != kLiniengruppe) return nullptr;
  auto* l = static_cast<Liniengruppe_Eintrag*>(SOLMEK_CALLOC(1, sizeof(Liniengruppe_Eintrag)));
  if (!l) return nullptr;
  const int index = PtrArr_Count(g->elemente);
  PtrArr_Set(g->elemente, index, l);
  if (PtrArr_Get(g->elemente, index) != l) {
    SOLMEK_FREE(l);
    return nullptr;
  }
  l->kante = e;
  l->dicke = dicke;
  Add_Element_Referenz(e);
  return l;
}
int Count_Liniengruppe_Linien(const Querschnittsgruppe* g) {
  return g && g->art == kLiniengruppe ? PtrArr_Count(g->elemente) : 0;
}
Liniengruppe_Eintrag* Get_Liniengruppe_Linie(const Querschnittsgruppe* g, int index) {
  if (!g || g->art != kLiniengruppe) return nullptr;
  return static_cast<Liniengruppe_Eintrag*>(PtrArr_Get(g->elemente, index));
}

int Set_Kreisgruppe_Radius(Querschnittsgruppe* g, double radius) {
  if (!g || g->art != kKreisgruppe) return 0;
  g->radius = radius;
  return 1;
}

int Set_Gruppe_Spannungsdehnungslinie(Querschnittsgruppe* g, Spannungsdehnungslinie* l) {
  if (!g) return 0;
  // Setting the same law again leaves its count alone. A null law is accepted and leaves the group
  // without one.
  if (g->linie != l) {
    Release_Element_Referenz(g->linie);
    g->linie = l;
    Add_Element_Referenz(l);
  }
  return 1;
}

// The node cannot reach its section, so the caller must clear kQsKoordinaten there, or
// Update_Querschnitt keeps the old transformed values.
void Set_Querschnittsknoten_Koordinaten(Querschnittsknoten* k, double y, double z) {
  if (!k) return;
  k->y = y;
  k->z = z;
}

void Set_Querschnittskante_Stich(Querschnittskante* e, double stich) {
  if (!e) return;
  e->stich = stich;
  // Keeps type and rise consistent: 0.0 and -0.0 give a straight edge, any other value an arc.
  e->typ = stich != 0.0 ? 1 : 0;
}

// ---- Settings ----

int Set_Querschnitt_Auswertungsart(Querschnitt* q, const Auswertungsart* a) {
  if (!q) return 0;
  const Auswertungsart neu = a ? *a : Auswertungsart{0, 0, 0.0};
  // The factor is compared bytewise, so storing the same NaN twice is no change. An unchanged
  // setting keeps the evaluated laws; a changed one clears kQsLinien, which makes the next update
  // evaluate them again and drop the cached hull.
  if (neu.optionen != q->auswertung.optionen || neu.reserviert != q->auswertung.reserviert ||
      std::memcmp(&neu.faktor, &q->auswertung.faktor, sizeof(double)) != 0) {
    q->auswertung = neu;
    q->flags &= ~kQsLinien;
  }
  return 1;
}

int Get_Querschnitt_Auswertungsart(const Querschnitt* q, Auswertungsart* out) {
  if (!q || !out) return 0;
  *out = q->auswertung;
  return 1;
}

void Set_Gruppe_Auswertungsart(Auswertungsart* out, Querschnittsgruppe* g,
                               const Auswertungsart* a) {
  if (g && a) {
    // The old setting is saved first and written last, so out and a may be the same record, which
    // then swaps its contents with the group's.
    const Auswertungsart alt = g->auswertung;
    g->auswertung = *a;
    if (out) *out = alt;
    return;
  }
  if (out) *out = kGruppenDefault;
}

void Get_Gruppe_Auswertungsart(Auswertungsart* out, const Querschnittsgruppe* g) {
  if (out) *out = g ? g->auswertung : kGruppenDefault;
}

int Set_Gruppe_Dehnungsfeld(Querschnittsgruppe* g, const Gruppen_Dehnungsfeld* f) {
  if (!g) return 0;
  // Active as the analysis counts it: with the option word's field bit too,
  // so callers switch the fields on before they set them.
  if (Check_Gruppe_Dehnungsfeld(f)) {
    // The section's kQsFelderGeprueft bit is not reachable from here; the caller clears it so that
    // the next update checks the fields again.
    g->feld = *f;
  } else {
    g->feld = Gruppen_Dehnungsfeld{};
  }
  return 1;
}

void* Get_Querschnitt_Zusatzdaten(Querschnitt* q) {
  if (!q || q->zusatz_bytes <= 0) return nullptr;
  // The extra bytes begin directly behind the record in the same allocation and become invalid
  // together with the section.
  return q + 1;
}

int Set_Querschnitt_Huellenverfahren(Querschnitt* q, int an) {
  if (!q) return 0;
  const int alt = (q->flags & kQsOptHuelle) ? 1 : 0;
  if (an) {
    q->flags |= kQsOptHuelle;
  } else {
    q->flags &= ~kQsOptHuelle;
  }
  // The hull is marked stale even when the option did not change. Its memory stays allocated until
  // the section is freed.
  q->flags &= ~kQsHuelle;
  return alt;
}

// ---- Reference system ----

int Copy_Bezugssystem(const Bezugssystem* quelle, Bezugssystem* ziel, int mode) {
  if (!quelle || !ziel) return 0;
  if (quelle != ziel) *ziel = *quelle;
  if (mode & 1) {
    // The originals are saved because y0 is overwritten before z0 is computed from it.
    const double y0 = ziel->y0, z0 = ziel->z0, a = ziel->alpha;
    // With the origin at zero only the angle changes sign; the general formula could turn 0.0 into
    // -0.0, which Same_System would see as a new system.
    if (y0 == 0.0 && z0 == 0.0) {
      ziel->alpha = -a;
    } else {
      // The inverse's origin is the image of point (0, 0) under the forward transformation. For
      // origin (2, 0) and angle π/2 the inverse is (0, 2) with angle -π/2: the forward step takes
      // (2, 0) to (0, 0), and the inverse takes (0, 0) back to (2, 0).
      ziel->y0 = -(z0 * std::sin(a) + y0 * std::cos(a));
      ziel->z0 = y0 * std::sin(a) - z0 * std::cos(a);
      ziel->alpha = -a;
    }
  }
  return 1;
}

int Set_Querschnitt_Bezugssystem(Querschnitt* q, double y0, double z0, double alpha, int mode) {
  const Bezugssystem s{y0, z0, alpha};
  return Set_Querschnitt_Bezugssystem_Record(q, &s, mode);
}

int Set_Querschnitt_Bezugssystem_Record(Querschnitt* q, const Bezugssystem* s, int mode) {
  if (!q || !s) return 0;
  // No status bit needs clearing here: Update_Querschnitt notices a changed system by comparing it
  // with the one last used.
  return Copy_Bezugssystem(s, &q->bezug, mode);
}

int Transform_Dehnungsebene(const Gruppen_Dehnungsfeld* quelle, double y0, double z0,
                            double alpha, Gruppen_Dehnungsfeld* ziel) {
  if (!ziel) return 0;
  if (!quelle) {
    *ziel = Gruppen_Dehnungsfeld{};
    return 0;
  }
  const double c = std::cos(alpha), s = std::sin(alpha);
  // The copy allows source and target to be the same record.
  const Gruppen_Dehnungsfeld in = *quelle;
  // The strain at a physical point stays the same; only its description changes. The field {1, 2,
  // 0} with origin (3, 0) gets the value 1 + 2·3 = 7 at the new origin, and with angle π/2 its
  // slopes (2, 0) become (0, -2).
  ziel->c0 = in.c0 + in.cy * y0 + in.cz * z0;
  ziel->cy = in.cy * c + in.cz * s;
  ziel->cz = in.cz * c - in.cy * s;
  ziel->flags = in.flags;
  ziel->reserviert = in.reserviert;
  return 1;
}

int Transform_Querschnittsknoten(Querschnitt* q) {
  if (!q) return 0;
  const double c = std::cos(q->bezug.alpha), s = std::sin(q->bezug.alpha);
  const double y0 = q->bezug.y0, z0 = q->bezug.z0;
  const int n = PtrArr_Count(q->knoten);
  for (int i = 0; i < n; ++i) {
    auto* k = static_cast<Querschnittsknoten*>(q->knoten->items[i]);
    if (!k) continue;
    // Shifts first, then rotates. With origin (1, 2) and angle π/2, the node (4, 2) has the
    // offsets (3, 0) and lands at (0, -3). The input coordinates are not changed, so repeated runs
    // do not accumulate.
    const double dy = k->y - y0, dz = k->z - z0;
    k->yt = dy * c + dz * s;
    k->zt = dz * c - dy * s;
  }
  q->flags |= kQsKoordinaten;
  q->bezug_transformiert = q->bezug;
  return 1;
}

// ---- Cached data ----

int Reset_Querschnitt_Status(Querschnitt* q, uint32_t mask) {
  if (!q) return 0;
  // Only the four status bits can be cleared, so a mask of all ones leaves the option bits intact.
  // The hull bit is not among them; clearing kQsLinien makes the next update drop the hull.
  q->flags &= ~(mask & kQsStatusBits);
  return 1;
}

int Check_Querschnitt_Gruppenfelder(Querschnitt* q) {
  if (!q) return 0;
  q->flags &= ~kQsFelderAktiv;
  const int optionen = Get_Querschnitt_Rechenoptionen();
  // The field test also depends on the analysis options, which are not held per section, so they
  // are switched for the loop and put back after it. A return added in between would leave them
  // changed for every later analysis.
  Set_Querschnitt_Rechenoptionen(kDehnungsfeldAktiv);
  for (int i = 0; i < PtrArr_Count(q->gruppen); ++i) {
    auto* g = static_cast<Querschnittsgruppe*>(q->gruppen->items[i]);
    if (g && Check_Gruppe_Dehnungsfeld(&g->feld)) {
      q->flags |= kQsFelderAktiv;
      break;
    }
  }
  Set_Querschnitt_Rechenoptionen(optionen);
  q->flags |= kQsFelderGeprueft;
  return 1;
}

// The mask is applied first so that the steps below see the cleared bits. Coordinates are redone
// when their bit is clear or when the reference system differs from the one last transformed to.
int Update_Querschnitt(Querschnitt* q, const uint32_t* mask) {
  if (!q) return 0;
  int ok = 1;
  if (mask) q->flags &= ~(*mask & kQsStatusBits);
  if (!(q->flags & kQsKoordinaten) || !Same_System(q->bezug, q->bezug_transformiert)) {
    ok &= Transform_Querschnittsknoten(q);
  }
  // The single & runs the data steps even after a failed transformation. Results are combined
  // bitwise, so each step must return exactly 0 or 1; a 2 would give 1 & 2 = 0 and read as
  // failure.
  return solmek_internal::Update_Querschnitt_Daten(q) & ok;
}

// Refreshes everything except the node coordinates, so a direct caller must have those up to date.
// A failing step does not stop the later ones; it only turns the result to 0.
int solmek_internal::Update_Querschnitt_Daten(Querschnitt* q) {
  if (!q) return 0;
  int ok = 1;
  if (!(q->flags & kQsGrenzdehnungen)) ok &= Calc_Querschnitt_Grenzdehnungen(q);
  if (!(q->flags & kQsLinien)) {
    // The hull bit is cleared before the laws are evaluated, so no hull from the earlier
    // evaluation stays marked valid, even if a law fails.
    q->flags &= ~kQsHuelle;
    ok &= Calc_Querschnitt_Linien(q);
  }
  if (!(q->flags & kQsFelderGeprueft)) ok &= Check_Querschnitt_Gruppenfelder(q);
  return ok;
}
