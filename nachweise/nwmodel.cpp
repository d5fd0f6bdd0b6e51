/*
 * Holds the one instance of the module state and creates, links, orders, counts and releases the
 * records in it. Verifications form a doubly linked list of the module, and each owns three
 * further lists of the same form. Constructors link a record at once; releasing a child unlinks it
 * through its back pointer, whereas freeing a verification leaves the module's list to the caller.
 * The option conversions go through the type definitions, which they have loaded first. A
 * registered state reset frees the whole model.
 */
#include "nachweise/nwmodel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "nachweise/nwdef.h"
#include "nachweise/xnchw.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace {

Xnchw_Modul g_xnchw_modul;

void Nwmodel_Free_Typen(Xnchw_Modul& m);
void Nwmodel_Free_Struktur(Xnchw_Strukturknoten* node);

const int kNwmodelRegistered = Register_State_Reset([] { Xnchw_Free_Modul(); });

void Nwmodel_Alloc_Failed(const char* text) {
  Init_Message();
  Set_Message_Title("Speicherallokierungsfehler");
  Fill_Message("%s", text);
  Draw_Message();
}

template <class T>
T* Nwmodel_Alloc(const char* text) {
  // Value-initialised, so numbers and pointers of a new record start at 0 or NULL. With nothrow,
  // lack of memory ends in the message and a NULL result, which the constructors pass on.
  T* record = new (std::nothrow) T{};
  if (!record) Nwmodel_Alloc_Failed(text);
  return record;
}

// Unlinks an element of a doubly linked list with head and tail.
template <class T>
void Nwmodel_Unlink(T* e, T*& head, T*& tail) {
  // Head and tail move only when they are e itself, so unlinking an element that is in no list and
  // has no neighbours changes nothing.
  if (e->prev) e->prev->next = e->next;
  else if (head == e) head = e->next;
  if (e->next) e->next->prev = e->prev;
  else if (tail == e) tail = e->prev;
  e->prev = e->next = nullptr;
}

template <class T>
void Nwmodel_Append(T* e, T*& head, T*& tail) {
  e->prev = tail;
  e->next = nullptr;
  if (tail) tail->next = e;
  else head = e;
  tail = e;
}

template <class T>
void Nwmodel_Insert_Before(T* e, T* before, T*& head, T*& tail) {
  // NULL stands for the end of the list; the swap passes it when b was the last element.
  if (!before) {
    Nwmodel_Append(e, head, tail);
    return;
  }
  e->next = before;
  e->prev = before->prev;
  if (before->prev) before->prev->next = e;
  else head = e;
  before->prev = e;
}

// Exchanges the positions of a and b (a before b in the list).
template <class T>
void Nwmodel_Swap(T* a, T* b, T*& head, T*& tail) {
  // Successors are read before anything is unlinked, because unlinking clears them.
  T* after_b = b->next;
  // Neighbours need a single move, a to behind b. The general path below would take b as the
  // successor of a and insert before an element already out of the list.
  if (a->next == b) {
    Nwmodel_Unlink(a, head, tail);
    Nwmodel_Insert_Before(a, after_b, head, tail);
    return;
  }
  T* after_a = a->next;
  Nwmodel_Unlink(a, head, tail);
  Nwmodel_Unlink(b, head, tail);
  Nwmodel_Insert_Before(b, after_a, head, tail);
  Nwmodel_Insert_Before(a, after_b, head, tail);
}

// The sort of the management: the first element that has a later one with a
// smaller number changes places with it; again from the head until no such
// pair is left.
template <class T>
void Nwmodel_Sort(T*& head, T*& tail) {
  // Numbers 3, 2, 1 become 2, 3, 1, then 1, 3, 2, then 1, 2, 3. A swap changes the neighbours of a
  // and b, so both loops stop and the search restarts at the head. Equal numbers cause no swap,
  // but can still change their order when one of them is swapped with a smaller number behind the
  // other.
  for (;;) {
    bool swapped = false;
    for (T* a = head; a && !swapped; a = a->next)
      for (T* b = a->next; b; b = b->next)
        if (b->nummer < a->nummer) {
          Nwmodel_Swap(a, b, head, tail);
          swapped = true;
          break;
        }
    if (!swapped) return;
  }
}

// Verifications point to these records through typ, so no typ set earlier may be read afterwards.
void Nwmodel_Free_Typen(Xnchw_Modul& m) {
  for (Xnchw_Nachweistyp* t = m.typen_head; t;) {
    Xnchw_Nachweistyp* next = t->next;
    delete t;
    t = next;
  }
  m.typen_head = m.typen_tail = nullptr;
  m.typen_anzahl = 0;
  m.typen_geladen = 0;
}

// Siblings are followed by the loop and children by recursion, so the stack grows with the depth
// of the tree, not its width.
void Nwmodel_Free_Struktur(Xnchw_Strukturknoten* node) {
  while (node) {
    Xnchw_Strukturknoten* next = node->next;
    Nwmodel_Free_Struktur(node->child);
    delete node;
    node = next;
  }
}

}  // namespace

Xnchw_Modul& Xnchw() {
  (void)kNwmodelRegistered;
  return g_xnchw_modul;
}

Xnchw_Einstellungen& Xnchw_Settings() { return Xnchw().einstellungen; }

// --- Construction ---------------------------------------------------------------

Xnchw_Nachweis* Xnchw_New_Nachweis() {
  auto* v = Nwmodel_Alloc<Xnchw_Nachweis>("Nachweis kann nicht erzeugt werden!");
  if (!v) return nullptr;
  Xnchw_Modul& m = Xnchw();
  Nwmodel_Append(v, m.head, m.tail);
  return v;
}

Xnchw_Extremierung* Xnchw_New_Extremierung(Xnchw_Nachweis* nachweis) {
  if (!nachweis) return nullptr;
  auto* e = Nwmodel_Alloc<Xnchw_Extremierung>("Extremierung kann nicht erzeugt werden!");
  if (!e) return nullptr;
  // Free_Extr finds the list and the count through this pointer. The constructor does not raise
  // n_extremierungen although release lowers it, so the creating code has to keep the count in
  // step; the same holds for load collectives and generation rules.
  e->nachweis = nachweis;
  Nwmodel_Append(e, nachweis->extr_head, nachweis->extr_tail);
  return e;
}

Xnchw_Extremierung* Xnchw_New_Extremierung_Vorn(Xnchw_Nachweis* nachweis) {
  if (!nachweis) return nullptr;
  auto* e = Nwmodel_Alloc<Xnchw_Extremierung>("Extremierung kann nicht erzeugt werden!");
  if (!e) return nullptr;
  e->nachweis = nachweis;
  // prev stays NULL from the allocation, as a head needs; in an empty list the new rule becomes
  // the tail as well.
  e->next = nachweis->extr_head;
  if (nachweis->extr_head) nachweis->extr_head->prev = e;
  else nachweis->extr_tail = e;
  nachweis->extr_head = e;
  return e;
}

Xnchw_Lastkollektiv* Xnchw_New_Lastkollektiv(Xnchw_Nachweis* nachweis) {
  if (!nachweis) return nullptr;
  auto* lk = Nwmodel_Alloc<Xnchw_Lastkollektiv>("Lastkollektiv kann nicht erzeugt werden!");
  if (!lk) return nullptr;
  lk->nachweis = nachweis;
  Nwmodel_Append(lk, nachweis->lkom_head, nachweis->lkom_tail);
  return lk;
}

Xnchw_Generierungsvorschrift* Xnchw_New_Generierungsvorschrift(Xnchw_Nachweis* nachweis) {
  if (!nachweis) return nullptr;
  auto* g = Nwmodel_Alloc<Xnchw_Generierungsvorschrift>(
      "Lastkollektiv-Generierungsvorschrift kann nicht erzeugt werden!");
  if (!g) return nullptr;
  g->nachweis = nachweis;
  // These two start at 1, unlike the other settings, which stay 0 from the allocation.
  g->faktor_definition = 1;
  g->basis_oder_situation = 1;
  Nwmodel_Append(g, nachweis->gen_head, nachweis->gen_tail);
  return g;
}

// --- Release ---------------------------------------------------------------------

void Free_Extr(Xnchw_Extremierung* rule) {
  if (!rule) return;
  delete[] rule->eintraege;
  rule->eintraege = nullptr;
  // Without an owner there is no list to leave and no count to lower; the rule itself is freed all
  // the same.
  if (Xnchw_Nachweis* v = rule->nachweis) {
    Nwmodel_Unlink(rule, v->extr_head, v->extr_tail);
    --v->n_extremierungen;
  } else {
    std::printf("Free_Extr: keine Nachweiszuordnung\n");
  }
  delete rule;
}

void Xnchw_Free_Lastkollektiv(Xnchw_Lastkollektiv* lk) {
  if (!lk) return;
  delete[] lk->eintraege;
  lk->eintraege = nullptr;
  if (Xnchw_Nachweis* v = lk->nachweis) {
    Nwmodel_Unlink(lk, v->lkom_head, v->lkom_tail);
    --v->n_lastkollektive;
  }
  delete lk;
}

void Xnchw_Free_Generierungsvorschrift(Xnchw_Generierungsvorschrift* rule) {
  if (!rule) return;
  // All four arrays belong to the rule and must come from new[]; delete[] accepts NULL, so tables
  // that were not filled need no test.
  delete[] rule->eintraege;
  delete[] rule->lf_faktoren;
  delete[] rule->einw_faktoren;
  delete[] rule->imp_faktoren;
  rule->eintraege = nullptr;
  if (Xnchw_Nachweis* v = rule->nachweis) {
    Nwmodel_Unlink(rule, v->gen_head, v->gen_tail);
    --v->n_generierungen;
  }
  delete rule;
}

// The loops end because each release moves the head on, which relies on every child's nachweis
// pointing to v, as the constructors set it. The current-element pointers of the module are not
// touched here.
void Xnchw_Free_Nachweis(Xnchw_Nachweis* v) {
  if (!v) return;
  while (v->extr_head) Free_Extr(v->extr_head);
  while (v->lkom_head) Xnchw_Free_Lastkollektiv(v->lkom_head);
  while (v->gen_head) Xnchw_Free_Generierungsvorschrift(v->gen_head);
  for (int*& list : v->objekt_liste) {
    delete[] list;
    list = nullptr;
  }
  // Released with free, so the text must come from malloc or a relative of it, not from new[].
  std::free(v->anmerkung);
  delete v;
}

void Xnchw_Unlink_Nachweis(Xnchw_Nachweis* v) {
  if (!v) return;
  Xnchw_Modul& m = Xnchw();
  Nwmodel_Unlink(v, m.head, m.tail);
}

void Free_All_Nachweise() {
  Xnchw_Modul& m = Xnchw();
  for (Xnchw_Nachweis* v = m.head; v;) {
    // Read before the release, since the verification does not unlink itself.
    Xnchw_Nachweis* next = v->next;
    Xnchw_Free_Nachweis(v);
    v = next;
  }
  m.head = m.tail = nullptr;
  m.akt_nachweis = nullptr;
  m.akt_extremierung = nullptr;
  m.akt_lastkollektiv = nullptr;
  m.akt_generierung = nullptr;
}

void Xnchw_Free_Typen() { Nwmodel_Free_Typen(g_xnchw_modul); }

void Xnchw_Free_Modul() {
  Free_All_Nachweise();
  Xnchw_Modul& m = g_xnchw_modul;
  Nwmodel_Free_Typen(m);
  Nwmodel_Free_Struktur(m.struktur);
  for (Xnchw_Objekt*& rows : m.objekte) delete[] rows;
  // Has to come last, because it overwrites the pointers through which the releases above find
  // their records. It also returns settings and switches to their defaults, such as -1 for the
  // selected indices.
  m = Xnchw_Modul{};
}

// --- Counts and lookups ------------------------------------------------------------

int Xnchw_Count_Nachweise() {
  int n = 0;
  for (const Xnchw_Nachweis* v = Xnchw().head; v; v = v->next) ++n;
  return n;
}

int Xnchw_Count_Aktive() {
  int n = 0;
  for (const Xnchw_Nachweis* v = Xnchw().head; v; v = v->next)
    if (v->flags & 1) ++n;
  return n;
}

int Xnchw_Index_Of_Nachweis(const Xnchw_Nachweis* nachweis) {
  int i = 0;
  for (const Xnchw_Nachweis* v = Xnchw().head; v; v = v->next, ++i)
    if (v == nachweis) return i;
  return 0;
}

int Xnchw_Max_Generierung_Nummer(const Xnchw_Nachweis* nachweis) {
  // Starting at 0 gives 0 for an empty list, so one more than the result is a number not yet used
  // there.
  int n = 0;
  if (!nachweis) return 0;
  for (const Xnchw_Generierungsvorschrift* g = nachweis->gen_head; g; g = g->next)
    if (g->nummer > n) n = g->nummer;
  return n;
}

void Xnchw_Count_Rechenarten(int* linear, int* nonlinear) {
  int l = 0, n = 0;
  for (const Xnchw_Nachweis* v = Xnchw().head; v; v = v->next) {
    // Kind 3 counts on both sides and a verification without type on neither: kinds 1, 3 and 3
    // give 3 linear and 2 nonlinear.
    const int art = v->typ ? v->typ->rechenart : 0;
    if (art == 1 || art == 3) ++l;
    if (art == 2 || art == 3) ++n;
  }
  if (linear) *linear = l;
  if (nonlinear) *nonlinear = n;
}

void Xnchw_Sort_Nachweise() {
  Xnchw_Modul& m = Xnchw();
  Nwmodel_Sort(m.head, m.tail);
}

void Xnchw_Sort_Extremierungen(Xnchw_Nachweis* v) {
  if (v) Nwmodel_Sort(v->extr_head, v->extr_tail);
}

void Xnchw_Sort_Lastkollektive(Xnchw_Nachweis* v) {
  if (v) Nwmodel_Sort(v->lkom_head, v->lkom_tail);
}

const Xnchw_Nachweistyp* Xnchw_Find_Typ(int kennung) {
  for (const Xnchw_Nachweistyp* t = Xnchw().typen_head; t; t = t->next)
    if (t->kennung == kennung) return t;
  return nullptr;
}

// --- Option values ---------------------------------------------------------------

int Xnchw_Optionen_To_Ids(int kennung, const int* werte, int n_werte, int* ids, int n) {
  // Cleared before the definitions are asked for, so a failed call still leaves zeros.
  if (ids)
    for (int i = 0; i < n; ++i) ids[i] = 0;
  if (!Xnchw_Ensure_Definitions()) return 0;
  const Xnchw_Nachweistyp* t = Xnchw_Find_Typ(kennung);
  if (!t || !ids || !werte) return 0;
  int last = 0;
  for (int i = 1; i <= n; ++i)
    for (int j = 0; j < t->n_optionen && j < n_werte; ++j) {
      // Text lines (art 3) are passed over, and the first match wins. With check boxes of ids 1
      // and 3 at positions 0 and 1 and n = 5, ids[0] and ids[2] are set and the result is 2.
      const Xnchw_Option& o = t->optionen[j];
      if (o.id == i && (o.art == 1 || o.art == 2)) {
        ids[i - 1] = werte[j];
        last = i - 1;
        break;
      }
    }
  return last;
}

int Xnchw_Ids_To_Optionen(int kennung, const int* ids, int n, int* werte, int m) {
  if (werte)
    for (int j = 0; j < m; ++j) werte[j] = 0;
  if (!Xnchw_Ensure_Definitions()) return 0;
  const Xnchw_Nachweistyp* t = Xnchw_Find_Typ(kennung);
  if (!t || !werte) return 0;
  if (ids)
    for (int i = 1; i <= n; ++i)
      for (int j = 0; j < t->n_optionen && j < m; ++j) {
        const Xnchw_Option& o = t->optionen[j];
        if (o.id == i && (o.art == 1 || o.art == 2)) {
          werte[j] = ids[i - 1];
          break;
        }
      }
  // Counts positions, not values set: 7 options with m = 5 give 5. The positions of text lines
  // keep their 0.
  return t->n_optionen < m ? t->n_optionen : m;
}

// --- Switches ----------------------------------------------------------------------

void Xnchw_Set_Anmerkung_Editor(void* editor) { Xnchw().anmerkung_editor = editor; }
void Xnchw_Set_Global_Hilfe(const char* key) {
  if (key) Set_Xnchw_Help_Key(key);
}
void Xnchw_Set_Report_Switches(int optionen, int regeln, int objekte) {
  Xnchw_Modul& m = Xnchw();
  m.report_optionen = optionen;
  m.report_regeln = regeln;
  m.report_objekte = objekte;
}
void Xnchw_Set_Report_Tabellen(int flag) { Xnchw().report_tabellen = flag; }
void Xnchw_Set_Report_Nummern(int flag, const char* praefix) {
  Xnchw_Modul& m = Xnchw();
  m.report_nummern = flag;
  // A longer prefix is cut to 63 characters, and NULL empties it; the "%s" keeps percent signs in
  // the prefix from being read as a format.
  std::snprintf(m.report_praefix, sizeof m.report_praefix, "%s", praefix ? praefix : "");
}
