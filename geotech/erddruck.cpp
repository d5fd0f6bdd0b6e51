/*
 * Manages the data of an earth pressure problem and evaluates pressure distributions. A problem
 * owns lists of loads, terrain and layers, which are set up, copied, freed, written to a versioned
 * file and read back. A host can attach its own data to the records through callbacks in
 * Erddruck_Hooks, which these operations call where they are set. The problem keeps the pointer to
 * that table, so the table must outlive it, and a problem must be initialised before it is copied
 * to, read into or freed. The last part works on lists of ordinates running from top to bottom,
 * looking up the pressure at a depth or summing the segments to resultants.
 */
#include "geotech/erddruck.h"

#include <cmath>
#include <cstring>

#include "itools/ombu.h"
#include "itools/rounding.h"
#include "itools/typdata.h"

namespace {

// Stamped on written files and given to the reader. The since arguments in Read_Erddruck_Problem
// use the same numbering: Norm has since 1.27, so a file of version 1.26 gets its default. A new
// field needs a raised version here and that number as its since value.
constexpr double kErddruckDatenversion = 1.27;
// Counts in a problem file beyond this are taken as a damaged file.
constexpr int kErddruckMaxAnzahl = 10000;

// Runs after the caller has set the defaults, so a hook sees a filled record. Once a hook is set,
// Erweiterung is entirely its responsibility.
template <typename T>
void Erddruck_Init_Hook(T* record, void (*hook)(void*)) {
  if (hook)
    hook(record);
  else
    record->Erweiterung = 0;
}

// The caller has already assigned the whole struct, so destination->Erweiterung still holds the
// source's value here. A hook has to replace it with one of the destination's own; without a hook
// it is cleared, so that two records do not refer to one extension.
template <typename T>
void Erddruck_Copy_Hook(T* destination, const T* source, void (*hook)(void*, const void*)) {
  if (hook)
    hook(destination, source);
  else
    destination->Erweiterung = 0;
}

const Erddruck_Hook_Gruppe* Erddruck_Gruppe(const Erddruck_Hooks* hooks, Erddruck_Hook_Gruppe Erddruck_Hooks::*member) {
  return hooks ? &(hooks->*member) : nullptr;
}

template <typename T>
T* Erddruck_Alloc(int n) {
  // An empty list is a null pointer. The callers loop up to a count that is zero in the same case,
  // so the null pointer is not indexed.
  if (n <= 0) return nullptr;
  return static_cast<T*>(Tool_Realloc(nullptr, static_cast<long>(n) * static_cast<long>(sizeof(T)), 1));
}

// Overwrites the list pointers without freeing them, so lists still owned must be released first.
// The problem's Init hook is kept apart because Init_Erddruck_Problem calls it after the lists
// exist, while the reader calls it before.
void Erddruck_Problem_Defaults(Erddruck_Problem* p, const Erddruck_Hooks* hooks) {
  *p = Erddruck_Problem{};
  p->Vorbelastung_Wichte = 19.0;
  p->Grundwasser = 100.0;
  p->Anteil_Erddruck = 1.0;
  p->K0_Begrenzung = 1;
  p->Kohaesion_Faktor_passiv = 1.0;
  p->Kohaesion_Faktor_aktiv = 1.0;
  p->K_Mindest = -1.0;
  p->Faktor_Mindest = 1.0;
  p->Grenzwinkel_gekruemmt = 30.0;
  p->Raeumlich_Verfahren = 2;
  p->Je_Meter = 1;
  p->Hooks = hooks;
}

void Erddruck_Problem_Hook(Erddruck_Problem* p) {
  const Erddruck_Hook_Gruppe* g = Erddruck_Gruppe(p->Hooks, &Erddruck_Hooks::Problem);
  Erddruck_Init_Hook(p, g ? g->Init : nullptr);
}

// Counts are clamped to match Erddruck_Alloc: terrain = -3 gives count 0 and a null list. p->Hooks
// must already be set, because the entries take their Init hooks from it.
void Erddruck_Allocate_Lists(Erddruck_Problem* p, int loads, int terrain, int layers) {
  p->Anzahl_Lasten = loads > 0 ? loads : 0;
  p->Lasten = Erddruck_Alloc<Erddruck_Last>(loads);
  for (int i = 0; i < p->Anzahl_Lasten; ++i) Init_Erddruck_Last(&p->Lasten[i], p->Hooks);
  p->Anzahl_Gelaende = terrain > 0 ? terrain : 0;
  p->Gelaende = Erddruck_Alloc<Erddruck_Gelaende>(terrain);
  for (int i = 0; i < p->Anzahl_Gelaende; ++i) Init_Erddruck_Gelaende(&p->Gelaende[i], p->Hooks);
  p->Anzahl_Schichten = layers > 0 ? layers : 0;
  p->Schichten = Erddruck_Alloc<Erddruck_Schicht>(layers);
  for (int i = 0; i < p->Anzahl_Schichten; ++i) Init_Erddruck_Schicht(&p->Schichten[i], p->Hooks);
}

}  // namespace

void Init_Erddruck_Problem(Erddruck_Problem* problem, int loads, int terrain, int layers,
                           const Erddruck_Hooks* hooks) {
  // The defaults come first because they store the hooks that the list entries need. The problem's
  // own hook comes last and finds the lists in place.
  Erddruck_Problem_Defaults(problem, hooks);
  Erddruck_Allocate_Lists(problem, loads, terrain, layers);
  Erddruck_Problem_Hook(problem);
}

void Copy_Erddruck_Problem(Erddruck_Problem* d, const Erddruck_Problem* s) {
  // A copy onto itself would free its own lists first.
  if (!d || !s || d == s) return;
  // Releases d's old lists with d's own hooks; the next call replaces those hooks with the
  // source's.
  Free_Erddruck_Problem_Listen(d, d->Anzahl_Schichten);
  Init_Erddruck_Problem(d, s->Anzahl_Lasten, s->Anzahl_Gelaende, s->Anzahl_Schichten, s->Hooks);
  // The struct assignment below overwrites the new list pointers with the source's. Without saving
  // and restoring them both problems would own the same lists, and freeing the second would touch
  // released memory.
  Erddruck_Last* loads = d->Lasten;
  Erddruck_Gelaende* terrain = d->Gelaende;
  Erddruck_Schicht* layers = d->Schichten;
  *d = *s;
  d->Lasten = loads;
  d->Gelaende = terrain;
  d->Schichten = layers;
  const Erddruck_Hooks* h = s->Hooks;
  for (int i = 0; i < d->Anzahl_Lasten; ++i) {
    d->Lasten[i] = s->Lasten[i];
    Erddruck_Copy_Hook(&d->Lasten[i], &s->Lasten[i], h ? h->Last.Copy : nullptr);
  }
  for (int i = 0; i < d->Anzahl_Gelaende; ++i) {
    d->Gelaende[i] = s->Gelaende[i];
    Erddruck_Copy_Hook(&d->Gelaende[i], &s->Gelaende[i], h ? h->Gelaende.Copy : nullptr);
  }
  for (int i = 0; i < d->Anzahl_Schichten; ++i) Copy_Erddruck_Schicht(&d->Schichten[i], &s->Schichten[i], h);
  // Called last, so the hook finds all three lists of d already copied.
  Erddruck_Copy_Hook(d, s, h ? h->Problem.Copy : nullptr);
}

// The number of layers to release is passed in, while loads and terrain use the counts in the
// problem. The counts are not reset here, which is why the loops test the list pointers as well.
// Entry hooks must run before the lists are freed; the problem's hook runs after that and can no
// longer use the entries.
void Free_Erddruck_Problem_Listen(Erddruck_Problem* p, int layers) {
  if (!p) return;
  const Erddruck_Hooks* h = p->Hooks;
  for (int i = 0; p->Lasten && i < p->Anzahl_Lasten; ++i)
    if (h && h->Last.Freigabe) h->Last.Freigabe(&p->Lasten[i]);
  for (int i = 0; p->Gelaende && i < p->Anzahl_Gelaende; ++i)
    if (h && h->Gelaende.Freigabe) h->Gelaende.Freigabe(&p->Gelaende[i]);
  for (int i = 0; p->Schichten && i < layers; ++i) Free_Erddruck_Schicht(&p->Schichten[i], h);
  Tool_Free(&p->Lasten);
  Tool_Free(&p->Gelaende);
  Tool_Free(&p->Schichten);
  if (h && h->Problem.Freigabe)
    h->Problem.Freigabe(p);
  else
    p->Erweiterung = 0;
}

void Free_Erddruck_Problem(Erddruck_Problem* problem) {
  if (problem) Free_Erddruck_Problem_Listen(problem, problem->Anzahl_Schichten);
}

void Init_Erddruck_Last(Erddruck_Last* l, const Erddruck_Hooks* hooks) {
  *l = Erddruck_Last{};
  l->Abstand_Anfang = l->Abstand_Ende = l->Breite_Lastflaeche = -1.0;
  l->Ausbreitwinkel = 45.0;
  l->Ohne_Trapez = 1;
  // The reader uses the same -1 for files older than version 1.12, which do not hold this field.
  l->Index = -1;
  Erddruck_Init_Hook(l, hooks ? hooks->Last.Init : nullptr);
}

void Init_Erddruck_Gelaende(Erddruck_Gelaende* g, const Erddruck_Hooks* hooks) {
  *g = Erddruck_Gelaende{};
  g->Projektionswinkel = 25.0;
  Erddruck_Init_Hook(g, hooks ? hooks->Gelaende.Init : nullptr);
}

void Init_Erddruck_Schicht(Erddruck_Schicht* s, const Erddruck_Hooks* hooks) {
  *s = Erddruck_Schicht{};
  s->Reibungswinkel = 30.0;
  s->Wichte = 20.0;
  s->Wichte_unter_Auftrieb = 10.0;
  s->Wandreibungswinkel = -1.0;
  s->Faktor_delta_aktiv = s->Faktor_delta_passiv = 2.0 / 3.0;
  s->delta_passiv_max = 99.0;
  s->K_vorgegeben = -1.0;
  // A new layer starts with 0.5, whereas the reader enters -1 for files older than version 1.19. A
  // layer from an old file therefore differs from a new one here.
  s->K_vorgegeben_Ruhe = 0.5;
  s->Kc_vorgegeben = -1.0;
  s->Unterteilungen = 1;
  Erddruck_Init_Hook(s, hooks ? hooks->Schicht.Init : nullptr);
}

void Copy_Erddruck_Schicht(Erddruck_Schicht* d, const Erddruck_Schicht* s, const Erddruck_Hooks* hooks) {
  if (d == s) return;
  *d = *s;
  Erddruck_Copy_Hook(d, s, hooks ? hooks->Schicht.Copy : nullptr);
}

// A layer does not store its hooks, so the caller has to pass the table the layer was initialised
// with. Only the extension is released, not the layer's own memory.
void Free_Erddruck_Schicht(Erddruck_Schicht* s, const Erddruck_Hooks* hooks) {
  if (hooks && hooks->Schicht.Freigabe)
    hooks->Schicht.Freigabe(s);
  else
    s->Erweiterung = 0;
}

void Init_Erddruck_Wand(Erddruck_Wand* w, const Erddruck_Hooks* hooks) {
  *w = Erddruck_Wand{};
  w->Unterkante = 10.0;
  w->Bezugswert = w->Umrechnungsbreite = w->Breite = w->Abstand = -1.0;
  Erddruck_Init_Hook(w, hooks ? hooks->Wand.Init : nullptr);
}

void Copy_Erddruck_Wand(Erddruck_Wand* d, const Erddruck_Wand* s, const Erddruck_Hooks* hooks) {
  if (d == s) return;
  *d = *s;
  Erddruck_Copy_Hook(d, s, hooks ? hooks->Wand.Copy : nullptr);
}

void Free_Erddruck_Wand(Erddruck_Wand* w, const Erddruck_Hooks* hooks) {
  if (hooks && hooks->Wand.Freigabe) hooks->Wand.Freigabe(w);
}

void Clear_Erddruck_Hooks(Erddruck_Hooks* hooks) {
  if (hooks) *hooks = Erddruck_Hooks{};
}

// Resets the entries without freeing their source strings, so the list must be newly allocated or
// already released. A null list or n <= 0 does nothing.
void Init_Erddruck_Ordinaten(int n, Erddruck_Ordinate* list) {
  for (int i = 0; list && i < n; ++i) {
    Erddruck_Ordinate& o = list[i];
    o = Erddruck_Ordinate{};
    o.Schicht = -1;
    o.Bezugsbreite = -1.0;
    o.K_min = -1.0;
    o.Faktor_Wichte = 1.0;
    o.bg_oben = o.bg_unten = o.bc_oben = o.bc_unten = 1.0;
  }
}

void Copy_Erddruck_Ordinate(Erddruck_Ordinate* d, const Erddruck_Ordinate* s) {
  if (d == s) return;
  // Each ordinate owns its ten source strings. The old pointers of d are set aside because the
  // assignment would overwrite them and lose the memory; afterwards they are freed and the
  // source's strings duplicated. So d must be initialised, and d and s must not share strings, or
  // the source's would be freed before they are duplicated.
  char* stelle[5];
  char* werk[5];
  std::memcpy(stelle, d->Quelle_Stelle, sizeof stelle);
  std::memcpy(werk, d->Quelle_Werk, sizeof werk);
  *d = *s;
  for (int k = 0; k < 5; ++k) {
    Tool_Free(&stelle[k]);
    Tool_Free(&werk[k]);
    d->Quelle_Stelle[k] = s->Quelle_Stelle[k] ? Tool_Strdup(s->Quelle_Stelle[k]) : nullptr;
    d->Quelle_Werk[k] = s->Quelle_Werk[k] ? Tool_Strdup(s->Quelle_Werk[k]) : nullptr;
  }
}

void Free_Erddruck_Ordinate(Erddruck_Ordinate* segment) {
  if (!segment) return;
  for (int k = 0; k < 5; ++k) {
    Tool_Free(&segment->Quelle_Stelle[k]);
    Tool_Free(&segment->Quelle_Werk[k]);
  }
}

void Free_Erddruck_Ordinaten(int n, Erddruck_Ordinate** list) {
  if (!list || !*list) return;
  // The strings go first because their pointers lie inside the array freed next. n has to be the
  // full length of the list, otherwise the strings of the remaining entries are lost.
  for (int i = 0; i < n; ++i) Free_Erddruck_Ordinate(&(*list)[i]);
  Tool_Free(list);
}

// --- The problem file ---------------------------------------------------------

namespace {

// Write_Typed_Field takes an address and a type letter, which must agree. These wrappers tie 'i'
// to int and 'd' to double and allow a plain value as argument.
int Erddruck_W_I(int v) { return Write_Typed_Field(&v, 'i'); }
int Erddruck_W_D(double v) { return Write_Typed_Field(&v, 'd'); }

// Reads a count that must lie within [0, 10 000].
int Erddruck_R_Count(int* n) {
  // Reads into a local so that the caller's count changes only on success. 10000 is accepted; -1
  // and 10001 are refused before memory is requested for them.
  int v = 0;
  if (Read_Typed_Field(&v, 'i', 0.0, 0.0) != 0) return 1;
  if (v < 0 || v > kErddruckMaxAnzahl) return 1;
  *n = v;
  return 0;
}

}  // namespace

int Write_Erddruck_Problem(FILE* file, const Erddruck_Problem* p, const Erddruck_Wand* w) {
  if (!file || !p || !w) return 1;
  if (Begin_Write_Data(file, kErddruckDatenversion)) return 1;
  const Erddruck_Hooks* h = p->Hooks;
  // Collects the status of all writes. After a failure the list loops stop and the hooks are
  // skipped, while the plain field writes outside the loops are still tried; the result is reduced
  // to 0 or 1 at the end.
  int e = Erddruck_W_I(p->Norm) | End_Write_Line();
  e |= Erddruck_W_I(p->Anzahl_Lasten);
  for (int i = 0; i < p->Anzahl_Lasten && !e; ++i) {
    const Erddruck_Last& l = p->Lasten[i];
    e |= Erddruck_W_D(l.Abstand_Anfang) | Erddruck_W_D(l.Abstand_Ende) | Erddruck_W_D(l.Breite_Lastflaeche) |
         Erddruck_W_D(l.Ausbreitwinkel) | Erddruck_W_I(l.Art) | Erddruck_W_D(l.Tiefe) |
         Erddruck_W_D(l.Hoehe_Anfang) | Erddruck_W_D(l.Hoehe_Ende) | Erddruck_W_D(l.Neigung) |
         Erddruck_W_D(l.Last_p) | Erddruck_W_D(l.Last_H) | Erddruck_W_I(l.Last_Verfahren) |
         Erddruck_W_I(l.Verteilung) | Erddruck_W_I(l.Ohne_Trapez) | Erddruck_W_D(l.Faktor_oben) |
         Erddruck_W_D(l.Faktor_unten) | Erddruck_W_I(l.Index) | End_Write_Line();
    // Whatever the hook writes follows the entry it belongs to. A file written with such a hook
    // therefore needs a matching Nach_Lesen when it is read, or the next entry would start in the
    // middle of the host's data.
    if (h && h->Last.Nach_Schreiben) {
      h->Last.Nach_Schreiben(&p->Lasten[i]);
      e |= End_Write_Line();
    }
  }
  e |= End_Write_Line();
  e |= Erddruck_W_I(p->Mit_Vorbelastung) | Erddruck_W_D(p->Vorbelastung_Hoehe) |
       Erddruck_W_D(p->Vorbelastung_Wichte) | Erddruck_W_I(p->Anzahl_Gelaende);
  for (int i = 0; i < p->Anzahl_Gelaende && !e; ++i) {
    const Erddruck_Gelaende& g = p->Gelaende[i];
    e |= Erddruck_W_D(g.Vorlauf) | Erddruck_W_D(g.Boeschung_Laenge) | Erddruck_W_D(g.Boeschung_Hoehe) |
         Erddruck_W_D(g.Projektionswinkel) | Erddruck_W_D(g.Wichte_Gelaende) | End_Write_Line();
    if (h && h->Gelaende.Nach_Schreiben) {
      h->Gelaende.Nach_Schreiben(&p->Gelaende[i]);
      e |= End_Write_Line();
    }
  }
  e |= End_Write_Line();
  e |= Erddruck_W_I(p->Anzahl_Schichten);
  for (int i = 0; i < p->Anzahl_Schichten && !e; ++i) {
    const Erddruck_Schicht& s = p->Schichten[i];
    e |= Erddruck_W_D(s.Dicke) | Erddruck_W_D(s.Reibungswinkel) | Erddruck_W_D(s.Wichte) |
         Erddruck_W_D(s.Wichte_unter_Auftrieb) | Erddruck_W_D(s.Kohaesion) | Erddruck_W_D(s.Wandreibungswinkel) |
         Erddruck_W_D(s.Faktor_delta_aktiv) | Erddruck_W_D(s.Faktor_delta_passiv) |
         Erddruck_W_D(s.delta_passiv_max) | Erddruck_W_D(s.delta_passiv_Abstand) |
         Erddruck_W_I(s.delta_Regel_4085) | Erddruck_W_D(s.Wandneigung) | Erddruck_W_D(s.K_vorgegeben) |
         Erddruck_W_D(s.K_vorgegeben_Ruhe) | Erddruck_W_D(s.Kc_vorgegeben) | Erddruck_W_I(s.Unterteilungen) |
         End_Write_Line();
    if (h && h->Schicht.Nach_Schreiben) {
      h->Schicht.Nach_Schreiben(&p->Schichten[i]);
      e |= End_Write_Line();
    }
  }
  e |= End_Write_Line();
  e |= Erddruck_W_D(p->Oberkante) | Erddruck_W_D(p->Wandneigung_Kopf) | End_Write_Line();
  e |= Erddruck_W_D(p->Grundwasser) | Erddruck_W_I(p->Einfacher_Gleitwinkel) | Erddruck_W_D(p->Anteil_Erddruck) |
       Erddruck_W_I(p->K0_Begrenzung) | Erddruck_W_D(p->Kohaesion_Faktor_passiv) |
       Erddruck_W_D(p->Kohaesion_Faktor_aktiv) | Erddruck_W_D(p->K_Mindest) | Erddruck_W_D(p->e_Mindest) |
       Erddruck_W_D(p->z_Mindest_Grenze) | Erddruck_W_D(p->Faktor_Mindest) |
       Erddruck_W_D(p->Grenzwinkel_gekruemmt) | Erddruck_W_I(p->Gleitflaechen_Verfahren) |
       Erddruck_W_I(p->Kohaesion_Verfahren) | Erddruck_W_I(p->Raeumlich_Verfahren) | Erddruck_W_I(p->Je_Meter) |
       End_Write_Line();
  // The hook type takes a mutable pointer although this function promises a const problem, so a
  // hook called while writing must leave the record unchanged.
  if (!e && h && h->Problem.Nach_Schreiben) h->Problem.Nach_Schreiben(const_cast<Erddruck_Problem*>(p));
  e |= Erddruck_W_D(w->Oberkante) | Erddruck_W_D(w->Unterkante) | Erddruck_W_D(w->Bezugstiefe) |
       Erddruck_W_D(w->Bezugswert) | Erddruck_W_D(w->Umrechnungsbreite) | Erddruck_W_D(w->Breite) |
       Erddruck_W_D(w->Abstand) | End_Write_Line();
  if (!e && h && h->Wand.Nach_Schreiben) h->Wand.Nach_Schreiben(const_cast<Erddruck_Wand*>(w));
  return e ? 1 : 0;
}

namespace {

// Reads one field; a failure sets *failed (the entry ends there).
struct Erddruck_Leser {
  int failed = 0;
  void D(double* v, double since, double def) {
    if (!failed && Read_Typed_Field(v, 'd', since, def) != 0) failed = 1;
  }
  void I(int* v, double since, double def) {
    if (!failed && Read_Typed_Field(v, 'i', since, def) != 0) failed = 1;
  }
};

// Reads a counted list: each entry starts from its defaults, its fields
// are read by felder (a failed field ends only its entry), and an entry read
// whole goes to the host's hook of the group. 1 when the count cannot be
// read.
template <class T, class Felder>
int Erddruck_R_Liste(T** liste, int* anzahl, const Erddruck_Hooks* hooks,
                     Erddruck_Hook_Gruppe Erddruck_Hooks::*gruppe,
                     void (*init)(T*, const Erddruck_Hooks*), Felder felder) {
  int n = 0;
  if (Erddruck_R_Count(&n)) return 1;
  *liste = Erddruck_Alloc<T>(n);
  *anzahl = n;
  // Pointer and count are stored before this loop, so the list can be released whatever happens to
  // the entries.
  for (int i = 0; i < n; ++i) {
    T& x = (*liste)[i];
    init(&x, hooks);
    // A new reader for each entry keeps a failure local. If the second load fails at its fourth
    // field, it keeps the defaults from there on and gets no after-read hook, but the third load
    // is still tried.
    Erddruck_Leser e;
    felder(e, x);
    if (!e.failed && hooks && (hooks->*gruppe).Nach_Lesen) (hooks->*gruppe).Nach_Lesen(&x);
  }
  return 0;
}

}  // namespace

int Read_Erddruck_Problem(FILE* file, Erddruck_Problem* p, Erddruck_Wand* w, const Erddruck_Hooks* hooks) {
  if (!file || !p || !w) return 1;
  if (Begin_Read_Data(file, kErddruckDatenversion) != 0) return 1;
  // Runs only after the file header has been accepted, so a refused file leaves the old problem
  // intact. It must come before the defaults, which replace the old hooks and list pointers needed
  // for the release.
  Free_Erddruck_Problem_Listen(p, p->Anzahl_Schichten);
  Erddruck_Problem_Defaults(p, hooks);
  Erddruck_Problem_Hook(p);
  Erddruck_Leser r;
  r.I(&p->Norm, 1.27, 0.0);
  auto last = [](Erddruck_Leser& e, Erddruck_Last& l) {
    e.D(&l.Abstand_Anfang, 0, 0);
    e.D(&l.Abstand_Ende, 0, 0);
    e.D(&l.Breite_Lastflaeche, 0, 0);
    e.D(&l.Ausbreitwinkel, 0, 0);
    e.I(&l.Art, 0, 0);
    e.D(&l.Tiefe, 0, 0);
    e.D(&l.Hoehe_Anfang, 0, 0);
    e.D(&l.Hoehe_Ende, 0, 0);
    e.D(&l.Neigung, 0, 0);
    e.D(&l.Last_p, 0, 0);
    e.D(&l.Last_H, 0, 0);
    // Shows how since works: a file of version 1.17 has no Last_Verfahren (1.18) or Faktor_oben
    // (1.22), so both become 0, while Index (1.12) is read from it.
    e.I(&l.Last_Verfahren, 1.18, 0);
    e.I(&l.Verteilung, 0, 0);
    e.I(&l.Ohne_Trapez, 0, 0);
    e.D(&l.Faktor_oben, 1.22, 0);
    e.D(&l.Faktor_unten, 1.22, 0);
    e.I(&l.Index, 1.12, -1);
  };
  // r.failed is tested before the list so that no count is taken from a file position that a
  // failed field has left undefined.
  if (r.failed || Erddruck_R_Liste(&p->Lasten, &p->Anzahl_Lasten, hooks, &Erddruck_Hooks::Last,
                                   Init_Erddruck_Last, last))
    return 1;
  r.I(&p->Mit_Vorbelastung, 1.23, 0);
  r.D(&p->Vorbelastung_Hoehe, 1.23, 0);
  r.D(&p->Vorbelastung_Wichte, 1.23, 19.0);
  auto gelaende = [](Erddruck_Leser& e, Erddruck_Gelaende& g) {
    e.D(&g.Vorlauf, 0, 0);
    e.D(&g.Boeschung_Laenge, 0, 0);
    e.D(&g.Boeschung_Hoehe, 0, 0);
    e.D(&g.Projektionswinkel, 0, 0);
    e.D(&g.Wichte_Gelaende, 0, 0);
  };
  if (r.failed || Erddruck_R_Liste(&p->Gelaende, &p->Anzahl_Gelaende, hooks, &Erddruck_Hooks::Gelaende,
                                   Init_Erddruck_Gelaende, gelaende))
    return 1;
  auto schicht = [](Erddruck_Leser& e, Erddruck_Schicht& s) {
    e.D(&s.Dicke, 0, 0);
    e.D(&s.Reibungswinkel, 0, 0);
    e.D(&s.Wichte, 0, 0);
    e.D(&s.Wichte_unter_Auftrieb, 0, 0);
    e.D(&s.Kohaesion, 0, 0);
    e.D(&s.Wandreibungswinkel, 0, 0);
    e.D(&s.Faktor_delta_aktiv, 0, 0);
    e.D(&s.Faktor_delta_passiv, 0, 0);
    e.D(&s.delta_passiv_max, 1.25, 99.0);
    e.D(&s.delta_passiv_Abstand, 1.25, 0);
    e.I(&s.delta_Regel_4085, 1.16, 0);
    e.D(&s.Wandneigung, 0, 0);
    e.D(&s.K_vorgegeben, 0, 0);
    e.D(&s.K_vorgegeben_Ruhe, 1.19, -1);
    e.D(&s.Kc_vorgegeben, 0, 0);
    e.I(&s.Unterteilungen, 1.17, 1);
  };
  // No field is read through r between the terrain list and this point, so its flag was already
  // tested above.
  if (Erddruck_R_Liste(&p->Schichten, &p->Anzahl_Schichten, hooks, &Erddruck_Hooks::Schicht,
                       Init_Erddruck_Schicht, schicht))
    return 1;
  r.D(&p->Oberkante, 0, 0);
  r.D(&p->Wandneigung_Kopf, 0, 0);
  r.D(&p->Grundwasser, 0, 0);
  r.I(&p->Einfacher_Gleitwinkel, 0, 0);
  r.D(&p->Anteil_Erddruck, 0, 0);
  r.I(&p->K0_Begrenzung, 1.26, 1);
  r.D(&p->Kohaesion_Faktor_passiv, 1.15, 1.0);
  r.D(&p->Kohaesion_Faktor_aktiv, 1.15, 1.0);
  r.D(&p->K_Mindest, 0, 0);
  r.D(&p->e_Mindest, 0, 0);
  r.D(&p->z_Mindest_Grenze, 0, 0);
  r.D(&p->Faktor_Mindest, 1.11, 1.0);
  r.D(&p->Grenzwinkel_gekruemmt, 0, 0);
  r.I(&p->Gleitflaechen_Verfahren, 0, 0);
  r.I(&p->Kohaesion_Verfahren, 1.14, 0);
  r.I(&p->Raeumlich_Verfahren, 1.13, 2);
  r.I(&p->Je_Meter, 1.17, 1);
  // A failure up to here returns without the problem's after-read hook, but with lists already
  // loaded. The caller still has to free the problem.
  if (r.failed) return 1;
  if (hooks && hooks->Problem.Nach_Lesen)
    hooks->Problem.Nach_Lesen(p);
  else
    p->Erweiterung = 0;
  // Every field of the range is read or takes its default; the range is
  // the caller's and keeps its extension until the after-read hook.
  r.D(&w->Oberkante, 1.1, 0);
  r.D(&w->Unterkante, 0, 0);
  r.D(&w->Bezugstiefe, 1.21, 0);
  r.D(&w->Bezugswert, 1.21, -1);
  r.D(&w->Umrechnungsbreite, 1.24, -1);
  r.D(&w->Breite, 1.13, -1);
  r.D(&w->Abstand, 1.17, -1);
  if (r.failed) return 1;
  if (hooks && hooks->Wand.Nach_Lesen)
    hooks->Wand.Nach_Lesen(w);
  else
    w->Erweiterung = 0;
  return 0;
}

// --- Reading and integrating a distribution -----------------------------------

namespace {

// Adds the force of a segment's ordinates a (top) and b (bottom) to the
// running force and moves its depth to the common centroid.
void Erddruck_Add_Force(double a, double b, double z_top, double z_bottom, double* force, double* depth) {
  const double h = z_bottom - z_top;
  const double s = a + b, f = h * s / 2.0;
  // The centroid of a trapezoid lies h(a + 2b) / (3(a + b)) below its top. With a = 10 and b = 20
  // between depths 2 and 5, the force is 45 and the centroid 2 + 150 / 90 = 3.667. If the
  // ordinates cancel, the division would fail, so mid-height is used.
  const double zc = std::fabs(s) >= 1e-5 ? z_top + h * (a + 2.0 * b) / (3.0 * s) : z_bottom - h / 2.0;
  // The depth has to be updated before the force, because the old force weights the old depth.
  // Adding a force of 10 at 1.333 to 45 at 3.667 gives 178.3 / 55 = 3.242. When the total is
  // nearly zero the previous depth is kept.
  if (std::fabs(*force + f) >= 1e-5) *depth = (*depth * *force + f * zc) / (*force + f);
  *force += f;
}

}  // namespace

void Get_Erddruck_An_Tiefe(int n, const Erddruck_Ordinate* list, double z, double* from_above,
                           double* from_below) {
  // Both values stay 0 outside the distribution. At its upper end only the value from below is
  // found, at its lower end only the one from above.
  double above = 0.0, below = 0.0;
  // The segments must run from top to bottom. With ordinates 0 to 10 between depths 0 and 2, then
  // 14 to 20 between 2 and 5, z = 2 takes 10 from the first segment and 14 from the second. In
  // reverse order the search would stop at 14 and miss the 10.
  for (int i = 0; list && i < n; ++i) {
    const Erddruck_Ordinate& o = list[i];
    // A segment ending at z gives the value from above and the search goes
    // on, also when it has no height (a layer left out above the range or
    // one of no thickness): the value from below is the next one's top.
    if (Round_Value(z - o.z_unten, 3) == 0.0) {
      above = o.eh_unten;
      continue;
    }
    if (Round_Value(z - o.z_oben, 3) == 0.0) {
      below = o.eh_oben;
      break;
    }
    if (z > o.z_oben && z < o.z_unten) {
      const double h = o.z_unten - o.z_oben;
      double v;
      if (h == 0.0)
        v = o.eh_oben == o.eh_unten ? o.eh_oben : (z < 0.0 ? -1e100 : 1e100);
      else
        v = o.eh_oben + (o.eh_unten - o.eh_oben) * (z - o.z_oben) / h;
      // Inside a segment there is no jump, so both sides get the interpolated value: ordinates 14
      // to 20 between depths 2 and 5 give 16 at z = 3.
      above = below = v;
      break;
    }
  }
  if (from_above) *from_above = above;
  if (from_below) *from_below = below;
}

void Sum_Erddruck_Ordinaten(double* e, double* v, double* x, double* z, int n,
                            const Erddruck_Ordinate* list) {
  double E = 0.0, Z = 0.0, V = 0.0, X = 0.0, c = 0.0;
  // Runs from the bottom up because c adds up the horizontal run of the segments already passed. X
  // is therefore measured from the lower end of the last segment, while Z is a depth like z_oben.
  for (int i = n - 1; list && i >= 0; --i) {
    const Erddruck_Ordinate& o = list[i];
    const double h = o.z_unten - o.z_oben;
    Erddruck_Add_Force(o.eh_oben, o.eh_unten, o.z_oben, o.z_unten, &E, &Z);
    // Wandneigung is in degrees; the constant is pi / 180.
    const double d = h * std::tan(o.Wandneigung * 0.017453292519943295);
    const double sv = o.ev_oben + o.ev_unten, fv = h * sv / 2.0;
    // The distance is counted from the segment's bottom, so here the top ordinate has the double
    // weight. With d = 3 and ordinates 10 above and 20 below, the centroid lies 3 * 40 / 90 =
    // 1.333 from the bottom.
    const double xc = std::fabs(sv) >= 1e-5 ? c + d * (2.0 * o.ev_oben + o.ev_unten) / (3.0 * sv)
                                            : c + d / 2.0;
    if (std::fabs(V + fv) >= 1e-5) X = (X * V + fv * xc) / (V + fv);
    V += fv;
    // Must follow the use of c above and is added even when the segment carries no force, since
    // the wall is displaced either way.
    c += d;
  }
  if (e) *e = E;
  if (v) *v = V;
  if (x) *x = X;
  if (z) *z = Z;
}

void Calc_Erddruck_Resultierende(double* e, double* v, double* x, double* z, int n,
                                 const Erddruck_Ordinate* list) {
  // With a null list or n = 0 the outputs stay as they were, whereas Sum_Erddruck_Ordinaten would
  // set them to 0.
  if (list && n != 0) Sum_Erddruck_Ordinaten(e, v, x, z, n, list);
}

double Calc_Erddruck_Eh(int n, const Erddruck_Ordinate* list) {
  // The start value is the result for an empty list, because the call below then writes nothing.
  double e = 0.0;
  Calc_Erddruck_Resultierende(&e, nullptr, nullptr, nullptr, n, list);
  return e;
}

double Calc_Erddruck_Ev(int n, const Erddruck_Ordinate* list) {
  double v = 0.0;
  Calc_Erddruck_Resultierende(nullptr, &v, nullptr, nullptr, n, list);
  return v;
}

void Sum_Wasserdruck_Ordinaten(double* w, double* z, int n, const Erddruck_Ordinate* list) {
  double W = 0.0, Z = 0.0;
  for (int i = n - 1; list && i >= 0; --i) {
    const Erddruck_Ordinate& o = list[i];
    // Uses the same summation as the earth pressure but with the water ordinates; wall inclination
    // plays no part, so there is no vertical force or horizontal position.
    Erddruck_Add_Force(o.ew_oben, o.ew_unten, o.z_oben, o.z_unten, &W, &Z);
  }
  if (w) *w = W;
  if (z) *z = Z;
}

void Calc_Wasserdruck_Resultierende(double* w, double* z, int n, const Erddruck_Ordinate* list) {
  if (list && n != 0) Sum_Wasserdruck_Ordinaten(w, z, n, list);
}
