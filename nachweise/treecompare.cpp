/*
 * Generates load collectives for a scratch verification by stepping through the combinations of
 * load-case states, alternative members and imperfections, keeping those that pass the filters and
 * are new. Do_Generate_Lkoms picks a procedure by rule; each procedure prepares the scratch
 * verification, steps with Lkom_Next_Fall, filters and hands the rest to Treecompare_Accept, which
 * builds the collective and has a red-black tree refuse duplicates. The current case lives in the
 * global tables, so only one enumeration can run at a time. The tree lasts for one run, while the
 * accepted collectives stay until the next run is prepared.
 */
#include "nachweise/treecompare.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>

#include "nachweise/nwgenvor.h"
#include "nachweise/nwtab.h"
#include "nachweise/nwtree.h"
#include "nachweise/xnchw.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "vuklib/deskservices.h"

namespace {

// Holds the settings, the position within the alternative groups, the scratch verification with
// its results and the progress display.
Lkom_Gen g_lkom_gen;

// Members of each alternative group in numbering order: its load cases,
// then its folders (art 2 load case, art 4 folder).
std::vector<Lkom_Glied> g_treecompare_alt[kLkomMaxAlternativen + 1];

// The loop ends because freeing the head collective also takes it out of the list.
void Treecompare_Free_Auto() {
  Xnchw_Nachweis& a = g_lkom_gen.auto_nachweis;
  while (a.lkom_head) Xnchw_Free_Lastkollektiv(a.lkom_head);
  a.n_lastkollektive = 0;
}

// Collectives and tree are freed first, while the structure still holds the pointers to them. It
// is then destroyed and built again in place, so references to it stay usable. Freeing the tree
// after the collectives works because that never reads the keys.
void Treecompare_Reset() {
  Treecompare_Free_Auto();
  Lkom_RBTree_Free(g_lkom_gen.baum);
  g_lkom_gen.baum = nullptr;
  g_lkom_gen.~Lkom_Gen();
  new (&g_lkom_gen) Lkom_Gen();
  for (auto& members : g_treecompare_alt) members.clear();
}
const int kTreecompareRegistered = Register_State_Reset(Treecompare_Reset);

// Capped because the member lists and counters have fixed room for kLkomMaxAlternativen groups;
// load cases of higher groups are treated as belonging to none.
int Treecompare_Alternativen() {
  const int n = Xnchw_Tabs().n_alternativen;
  return n < kLkomMaxAlternativen ? n : kLkomMaxAlternativen;
}

// Imperfections take part in the enumeration, the filters and the collectives only when this
// holds.
bool Treecompare_Nonlinear() { return g_lkom_gen.rechenart == 2; }

// Switches member k (0-based) of group g on or off.
void Treecompare_Switch(int g, int k, bool on) {
  const Lkom_Glied& m = g_treecompare_alt[g][k];
  Xnchw_Tabellen& t = Xnchw_Tabs();
  if (m.art == 2)
    t.lastfaelle[m.index].zustand = on ? 1 : 0;
  else
    t.ordner[m.index].aktiv = on ? 1 : 0;
}

// Unchosen folders of alternative groups suppress the load cases below them.
void Treecompare_Suppress() {
  Xnchw_Tabellen& t = Xnchw_Tabs();
  for (int i = 0; i < t.n_lastfaelle; ++i) {
    Xnchw_Tab_Lastfall& lf = t.lastfaelle[i];
    // Climbs from the load case's folder to the root. The first unchosen alternative folder
    // negates the state, and the break keeps a second one further up from turning it positive
    // again. A negative state is skipped by the counter and by the collective; a state of 0 stays
    // 0.
    for (const Xnchw_Tab_Ordner* o = lf.ordner; o; o = o->eltern) {
      if (o->alternative != 0 && o->aktiv == 0) {
        lf.zustand = -lf.zustand;
        break;
      }
    }
  }
}

// The groups at their first members, the other load cases acting favourably.
void Treecompare_Setup_Groups() {
  Xnchw_Tabellen& t = Xnchw_Tabs();
  const int n_alt = Treecompare_Alternativen();
  for (int g = 0; g <= kLkomMaxAlternativen; ++g) {
    g_treecompare_alt[g].clear();
    g_lkom_gen.n_glieder[g] = 0;
    g_lkom_gen.gewaehlt[g] = 0;
  }
  for (int i = 0; i < t.n_lastfaelle; ++i) {
    Xnchw_Tab_Lastfall& lf = t.lastfaelle[i];
    const int g = lf.alternative;
    if (g >= 1 && g <= n_alt) {
      // Load cases are entered before folders, so a group's first load case is its starting choice
      // and a folder starts only in a group without load cases. For load cases 4 and 5 in one
      // group, 4 gets state 1 and 5 gets 0.
      g_treecompare_alt[g].push_back({2, i});
      g_lkom_gen.gewaehlt[g] = 1;
      lf.zustand = g_treecompare_alt[g].size() == 1 ? 1 : 0;
    } else {
      lf.zustand = 1;
    }
  }
  for (int i = 0; i < t.n_ordner; ++i) {
    Xnchw_Tab_Ordner& o = t.ordner[i];
    const int g = o.alternative;
    if (g >= 1 && g <= n_alt) {
      g_treecompare_alt[g].push_back({4, i});
      g_lkom_gen.gewaehlt[g] = 1;
      o.aktiv = g_treecompare_alt[g].size() == 1 ? 1 : 0;
    } else {
      o.aktiv = 1;
    }
  }
  for (int g = 1; g <= n_alt; ++g) g_lkom_gen.n_glieder[g] = static_cast<int>(g_treecompare_alt[g].size());
  // Must come last, when the choice among the folders is settled.
  Treecompare_Suppress();
}

// --- Filters ------------------------------------------------------------------

bool Treecompare_Imperfection_Ok() {
  // Without imperfections in play there is nothing to demand.
  if (!Treecompare_Nonlinear()) return true;
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  const Lkom_Faktoren& f = Lkom_Faktor_Tabellen();
  // Only imperfections with a valid factor row count, as Create_Auto_Lkom leaves the others out.
  // With none applied the case needs auch_ohne_imperfektion, with two or more it needs
  // mehrere_imperfektionen.
  int applied = 0;
  for (int i = 0; i < t.n_imperfektionen; ++i)
    if (t.imperfektionen[i].zustand == 2 && i < static_cast<int>(f.imperfektionen.size()) &&
        f.imperfektionen[i].gueltig)
      ++applied;
  const Lkom_Gen_Einstellungen& e = g_lkom_gen.einst;
  if (applied == 0 && !e.auch_ohne_imperfektion) return false;
  if (applied > 1 && !e.mehrere_imperfektionen) return false;
  return true;
}

// action_a >= 0: the secondary pass of DIN 18800 for that action row.
bool Treecompare_Grouping_Ok(int action_a) {
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  // The members of a grouping that take part must all have the same state. Load cases in states 1
  // and 2 reject the case; state 2 beside a switched-off member passes.
  for (const Lkom_Gruppierung& gr : g_lkom_gen.gruppierung) {
    bool have = false;
    int value = 0;
    for (const Lkom_Glied& m : gr.glieder) {
      int z;
      if (m.art == 2) {
        const Xnchw_Tab_Lastfall& lf = t.lastfaelle[m.index];
        if (lf.zustand <= 0) continue;
        if (action_a >= 0) {
          const Xnchw_Tab_Einwirkung* a = lf.einwirkung;
          // In the secondary pass only load cases of the action in question and permanent ones
          // (art 1) are compared; one without an action is passed over.
          if (!a || (a - t.einwirkungen != action_a && a->art != 1)) continue;
        }
        z = lf.zustand;
      } else {
        if (!Treecompare_Nonlinear()) continue;
        z = t.imperfektionen[m.index].zustand;
      }
      if (have && z != value) return false;
      have = true;
      value = z;
    }
  }
  return true;
}

// A role of 1 or 2 pins the state to that value and any other role leaves it free. Load cases that
// are off or suppressed cannot violate their role.
bool Treecompare_Role_Ok() {
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  for (int i = 0; i < t.n_lastfaelle; ++i) {
    const Xnchw_Tab_Lastfall& lf = t.lastfaelle[i];
    if (lf.zustand > 0 && (lf.rolle == 1 || lf.rolle == 2) && lf.rolle != lf.zustand) return false;
  }
  if (Treecompare_Nonlinear()) {
    for (int i = 0; i < t.n_imperfektionen; ++i) {
      const Xnchw_Tab_Imperfektion& im = t.imperfektionen[i];
      if ((im.rolle == 1 || im.rolle == 2) && im.rolle != im.zustand) return false;
    }
  }
  return true;
}

// With the setting on, the leading action must have at least one load case in state 2; otherwise
// the case would be produced under a leading action that does not act unfavourably.
bool Treecompare_Leading_Ok(int leading) {
  if (!g_lkom_gen.einst.fuehrend_unguenstig) return true;
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  for (int i = 0; i < t.n_lastfaelle; ++i) {
    const Xnchw_Tab_Lastfall& lf = t.lastfaelle[i];
    if (lf.zustand == 2 && lf.einwirkung && lf.einwirkung - t.einwirkungen == leading) return true;
  }
  return false;
}

// Rejects a case in which a non-permanent action other than action_a acts unfavourably, then
// applies the groupings restricted to that action.
bool Treecompare_Secondary_Ok(int action_a) {
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  for (int i = 0; i < t.n_lastfaelle; ++i) {
    const Xnchw_Tab_Lastfall& lf = t.lastfaelle[i];
    if (lf.zustand == 2 && lf.einwirkung && lf.einwirkung - t.einwirkungen != action_a && lf.einwirkung->art > 1)
      return false;
  }
  return Treecompare_Grouping_Ok(action_a);
}

// Seconds of the steady clock, so a change of the system time does not disturb the intervals.
double Treecompare_Clock() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Tells the count when its period has passed; at the end only when told
// before, so a short generation stays silent.
void Treecompare_Tell(int n, bool end) {
  Lkom_Gen& g = g_lkom_gen;
  if (!g.zaehler) return;
  if (end) {
    if (g.gezaehlt) g.zaehler(g.millionen, n);
    return;
  }
  const double now = Treecompare_Clock();
  if (now - g.gezaehlt_um < g.zaehler_takt) return;
  g.gezaehlt_um = now;
  g.gezaehlt = 1;
  g.zaehler(g.millionen, n);
}

// Builds and judges the collective of the case; false ends the generation.
bool Treecompare_Accept(int pass, int* n) {
  // The number is provisional: if the collective is refused, *n stays and the next attempt uses
  // the same number.
  if (!Create_Auto_Lkom(*n + 1, pass)) return false;
  if (Accept_Auto_Lkom()) ++*n;
  Treecompare_Tell(*n, false);
  int suche = 0;
  Get_Lkom_Limits(nullptr, &suche, nullptr, nullptr);
  // Ends the run only once the limit is exceeded. With a limit of 100, the 101st collective is
  // still kept and then stops the generation.
  return *n <= suche;
}

int Treecompare_Limit() {
  int suche = 0;
  Get_Lkom_Limits(nullptr, &suche, nullptr, nullptr);
  return suche;
}

// Bar and count show only in the management, whose sheet is there to
// hold them.
bool Treecompare_Shown() { return Xnchw_Tree().aktiv != 0; }

// Overdraws the count line in the background; it is no longer on the
// screen afterwards.
void Treecompare_Erase_Status() {
  Lkom_Gen& g = g_lkom_gen;
  if (!g.status_text[0]) return;
  Pop_RFont(4096);
  pxFgc(GetVUKColor(-1));
  pxText(g.status_x, g.status_y, g.status_text, -1);
  Push_RFont();
  g.status_text[0] = '\0';
}

// The count line at the sheet's status place, in place of the last one.
void Treecompare_Show_Status(int millions, int n) {
  Lkom_Gen& g = g_lkom_gen;
  if (!Treecompare_Shown() || g.status_x < 1) return;
  Treecompare_Erase_Status();
  Lkom_Gen_Status_Text(g.status_text, sizeof g.status_text, millions, n);
  Pop_RFont(4096);
  pxFgc(BLACK_CI);
  pxText(g.status_x, g.status_y, g.status_text, -1);
  Push_RFont();
  pxFlsh();
}

// Reads a key only when one is waiting, so the enumeration never blocks. A key other than Esc is
// consumed without effect, and a generation for a calculation cannot be broken off here.
bool Treecompare_Esc() {
  if (g_lkom_gen.fuer_berechnung) return false;
  if (hitkey() < 0) return false;
  if (getkey() != 27) return false;
  g_lkom_gen.abgebrochen = 1;
  return true;
}

void Treecompare_Charakteristisch() {
  Select_Generation_Nachweis();
  int n = 0;
  if (Lkom_Next_Fall(1)) {
    do {
      // A continue in a do-while goes to its condition, so a rejected case still moves on to the
      // next one.
      if (!Treecompare_Imperfection_Ok() || !Treecompare_Grouping_Ok(-1) || !Treecompare_Role_Ok()) continue;
      if (!Treecompare_Accept(0, &n)) break;
    } while (Lkom_Next_Fall(0));
  }
  g_lkom_gen.n_generated = n;
}

// Two passes fill one result: the main combinations with pass 0, then for each selected action the
// cases where it alone, apart from permanent ones, may act unfavourably, with pass 1. Count and
// tree run through both, so the second pass cannot repeat a collective of the first. Reaching the
// limit in the first skips the second.
void Treecompare_Din18800() {
  Select_Generation_Nachweis();
  int n = 0;
  bool at_limit = false;
  if (g_lkom_gen.einst.hauptkombinationen && Lkom_Next_Fall(1)) {
    do {
      if (!Treecompare_Imperfection_Ok() || !Treecompare_Grouping_Ok(-1) || !Treecompare_Role_Ok()) continue;
      if (!Treecompare_Accept(0, &n)) {
        at_limit = true;
        break;
      }
    } while (Lkom_Next_Fall(0));
  }
  Xnchw_Tabellen& t = Xnchw_Tabs();
  for (int a = 0; a < t.n_einwirkungen && !at_limit; ++a) {
    if (!t.einwirkungen[a].auswahl) continue;
    if (!Lkom_Next_Fall(1)) continue;
    do {
      if (!Treecompare_Imperfection_Ok() || !Treecompare_Role_Ok() || !Treecompare_Secondary_Ok(a)) continue;
      if (!Treecompare_Accept(1, &n)) {
        at_limit = true;
        break;
      }
    } while (Lkom_Next_Fall(0));
  }
  g_lkom_gen.n_generated = n;
}

// Deletes the children before their node and leaves the keys alone, as the collectives belong to
// the scratch verification.
void Free_Lkom_Tree_Nodes(LKOM_RBTree* tree, LKOM_RBTree_Node* x) {
  if (x == tree->nil) return;
  Free_Lkom_Tree_Nodes(tree, x->left);
  Free_Lkom_Tree_Nodes(tree, x->right);
  delete x;
}

void Treecompare_Check(bool ok, const char* text) {
  if (!ok) PrintMessage("Assertion Failed: %s\n", text);
}

// Needs a real right child. The parent can be used untested because even the topmost node has one:
// it hangs as the left child of the sentinel tree->root.
void Treecompare_Left_Rotate(LKOM_RBTree* tree, LKOM_RBTree_Node* x) {
  LKOM_RBTree_Node* nil = tree->nil;
  LKOM_RBTree_Node* y = x->right;
  x->right = y->left;
  if (y->left != nil) y->left->parent = x;
  y->parent = x->parent;
  if (x == x->parent->left)
    x->parent->left = y;
  else
    x->parent->right = y;
  y->left = x;
  x->parent = y;
  Treecompare_Check(!nil->red, "nil_node not red in LeftRotate");
}

void Treecompare_Right_Rotate(LKOM_RBTree* tree, LKOM_RBTree_Node* y) {
  LKOM_RBTree_Node* nil = tree->nil;
  LKOM_RBTree_Node* x = y->left;
  y->left = x->right;
  if (x->right != nil) x->right->parent = y;
  x->parent = y->parent;
  if (y == y->parent->left)
    y->parent->left = x;
  else
    y->parent->right = x;
  x->right = y;
  y->parent = x;
  Treecompare_Check(!nil->red, "nil_node not red in RightRotate");
}

// Hangs z under the last node of its search path; false for an equal key.
bool Treecompare_Insert_Help(LKOM_RBTree* tree, LKOM_RBTree_Node* z) {
  LKOM_RBTree_Node* nil = tree->nil;
  z->left = z->right = nil;
  LKOM_RBTree_Node* y = tree->root;
  LKOM_RBTree_Node* x = tree->root->left;
  while (x != nil) {
    y = x;
    const int c = tree->compare(x->key, z->key);
    if (c >= 1) {
      x = x->left;
    } else {
      if (c == 0 && !tree->gleiche_erlaubt) return false;
      x = x->right;
    }
  }
  z->parent = y;
  if (y == tree->root || tree->compare(y->key, z->key) >= 1)
    y->left = z;
  else
    y->right = z;
  Treecompare_Check(!nil->red, "nil_node not red in TreeInsertHelp");
  return true;
}

}  // namespace

Lkom_Gen& Lkom_Generierung() { return g_lkom_gen; }
int N_Generated_Lkoms() { return g_lkom_gen.n_generated; }

void Lkom_Gen_Status_Text(char* out, size_t size, int millions, int n) {
  std::snprintf(out, size, "%d Millionen Fälle untersucht / %d Kollektive gefunden / abbrechen mit [Esc]",
                millions, n);
}

// The array order is the parameter order, and Get_Lkom_Defaults reads by the same indices. The
// settings in einst are not touched.
void Set_Lkom_Defaults(int ohne, int mehrere, int plusminus, int fuehrend, int haupt) {
  int* d = g_lkom_gen.defaults;
  d[0] = ohne;
  d[1] = mehrere;
  d[2] = plusminus;
  d[3] = fuehrend;
  d[4] = haupt;
}

// A caller may pass null for values it does not need.
void Get_Lkom_Defaults(int* ohne, int* mehrere, int* plusminus, int* fuehrend, int* haupt) {
  const int* d = g_lkom_gen.defaults;
  if (ohne) *ohne = d[0];
  if (mehrere) *mehrere = d[1];
  if (plusminus) *plusminus = d[2];
  if (fuehrend) *fuehrend = d[3];
  if (haupt) *haupt = d[4];
}

// --- Enumeration -------------------------------------------------------------------

int Lkom_Next_Fall(int first) {
  // Works like an odometer: load-case states turn fastest, then the alternative groups, then the
  // signs and the choice of the imperfections. A nonzero first sets the start position; afterwards
  // 1 means the tables hold a new case and 0 that all have been visited. Two free load cases and a
  // group of two alternatives give 2 * 2^3 = 16 cases in a linear calculation.
  Xnchw_Tabellen& t = Xnchw_Tabs();
  if (first) {
    for (int i = 0; i < t.n_imperfektionen; ++i) {
      t.imperfektionen[i].zustand = 1;
      t.imperfektionen[i].vorzeichen = 1;
    }
    Treecompare_Setup_Groups();
    return 1;
  }
  // Load-case states: a binary counter over the acting rows.
  for (int i = 0; i < t.n_lastfaelle; ++i) {
    int& z = t.lastfaelle[i].zustand;
    // The first row in state 1 goes to 2 and the rows before it fall back to 1. Two rows run
    // through (1,1), (2,1), (1,2), (2,2). States 0 and below do not take part.
    if (z == 1) {
      z = 2;
      for (int j = 0; j < i; ++j)
        if (t.lastfaelle[j].zustand == 2) t.lastfaelle[j].zustand = 1;
      return 1;
    }
  }
  // Suppressed rows become 1 again here, so that Treecompare_Suppress can judge them anew for the
  // next choice without negating twice.
  for (int i = 0; i < t.n_lastfaelle; ++i)
    if (t.lastfaelle[i].zustand != 0) t.lastfaelle[i].zustand = 1;
  // Alternative groups: a mixed-radix counter, group 1 fastest.
  const int n_alt = Treecompare_Alternativen();
  for (int g = 1; g <= n_alt; ++g) {
    const int count = g_lkom_gen.n_glieder[g];
    if (count == 0) continue;
    // gewaehlt counts from 1 and Treecompare_Switch from 0, so c - 1 is the present member and c
    // the next.
    const int c = g_lkom_gen.gewaehlt[g];
    if (c < count) {
      Treecompare_Switch(g, c - 1, false);
      Treecompare_Switch(g, c, true);
      g_lkom_gen.gewaehlt[g] = c + 1;
      Treecompare_Suppress();
      return 1;
    }
    // The group has run through: it returns to its first member and the carry goes to the next
    // group.
    for (int k = 0; k < count; ++k) Treecompare_Switch(g, k, k == 0);
    g_lkom_gen.gewaehlt[g] = 1;
  }
  Treecompare_Suppress();
  if (!Treecompare_Nonlinear()) return 0;
  bool select = true;
  // Signs form a binary counter over the applied imperfections, from + to -. Two applied ones run
  // through (+,+), (-,+), (+,-), (-,-) before another selection is made.
  if (g_lkom_gen.einst.imperfektion_plusminus) {
    for (int i = 0; i < t.n_imperfektionen; ++i) {
      Xnchw_Tab_Imperfektion& im = t.imperfektionen[i];
      if (im.zustand == 2 && im.vorzeichen == 1) {
        im.vorzeichen = -1;
        for (int j = 0; j < i; ++j)
          if (t.imperfektionen[j].zustand == 2) t.imperfektionen[j].vorzeichen = 1;
        select = false;
        break;
      }
    }
    if (select)
      for (int i = 0; i < t.n_imperfektionen; ++i) t.imperfektionen[i].vorzeichen = 1;
  }
  if (select) {
    // The selection is a binary counter too: the first unapplied imperfection is applied and the
    // ones before it are released. When all are applied the enumeration is over. Two imperfections
    // give 4 selections, or 9 cases with both signs.
    int i = 0;
    while (i < t.n_imperfektionen && t.imperfektionen[i].zustand == 2) ++i;
    if (i == t.n_imperfektionen) return 0;
    t.imperfektionen[i].zustand = 2;
    t.imperfektionen[i].vorzeichen = 1;
    for (int j = 0; j < i; ++j) t.imperfektionen[j].zustand = 1;
  }
  // Each imperfection case starts the load cases and groups from the beginning.
  Treecompare_Setup_Groups();
  return 1;
}

// --- Procedures ---------------------------------------------------------------------

void Generate_Lkoms_Fuehrend() {
  Select_Generation_Nachweis();
  Xnchw_Tabellen& t = Xnchw_Tabs();
  int n = 0;
  long long cases = 0;
  int millions = 0;
  // If no variable action is selected, every action row takes its turn as the leading one;
  // otherwise only the selected variable ones do.
  bool any_leading = false;
  for (int a = 0; a < t.n_einwirkungen; ++a)
    if (t.einwirkungen[a].art != 1 && t.einwirkungen[a].auswahl) any_leading = true;
  bool stop = false;
  for (int l = 0; l < t.n_einwirkungen && !stop; ++l) {
    if (any_leading && !(t.einwirkungen[l].art != 1 && t.einwirkungen[l].auswahl)) continue;
    // Every leading action goes through the whole enumeration again; the shared tree drops
    // collectives already found under an earlier one.
    if (!Lkom_Next_Fall(1)) continue;
    do {
      if (++cases % 1000000 == 0) {
        ++millions;
        g_lkom_gen.millionen = millions;
        Treecompare_Show_Status(millions, n);
        if (millions > 2000000000) {
          stop = true;
          break;
        }
      }
      // Treecompare_Accept reports too, but only for cases that pass the filters. This call, once
      // in 65536 cases, keeps the count alive through long stretches of rejected ones.
      if ((cases & 0xffff) == 0) Treecompare_Tell(n, false);
      if (Treecompare_Esc()) {
        stop = true;
        break;
      }
      if (!Treecompare_Imperfection_Ok() || !Treecompare_Grouping_Ok(-1) || !Treecompare_Role_Ok() ||
          !Treecompare_Leading_Ok(l))
        continue;
      // The row of the leading action goes along as hk and decides which load cases get the
      // leading factor.
      if (!Treecompare_Accept(l, &n)) {
        stop = true;
        break;
      }
    } while (Lkom_Next_Fall(0));
    if (n > Treecompare_Limit()) stop = true;
  }
  Treecompare_Erase_Status();
  g_lkom_gen.n_generated = n;
}

void Do_Generate_Lkoms() {
  Lkom_Gen& g = g_lkom_gen;
  const int ohne = g.einst.auch_ohne_imperfektion;
  g.abgebrochen = 0;
  g.listenmodus = 0;
  Lkom_RBTree_Free(g.baum);
  g.baum = Lkom_RBTree_New();
  // Without memory for a tree, duplicates are found by comparing against the list of accepted
  // collectives.
  if (!g.baum) g.listenmodus = 1;
  Xnchw_Tabellen& t = Xnchw_Tabs();
  // With no imperfections in the table, a nonlinear run would otherwise lose every case to
  // Treecompare_Imperfection_Ok. The user's setting is put back after the run.
  if (t.n_imperfektionen == 0) g.einst.auch_ohne_imperfektion = 1;
  g.millionen = 0;
  g.gezaehlt = 0;
  g.gezaehlt_um = Treecompare_Clock();
  int& bar = g.balken;
  bar = -1;
  if (Treecompare_Shown())
    bar = g.status_x < 1 ? Open_Progress_Bar(NPIXEL_X / 2 - 100, NPIXEL_Y / 2 - 4, 200, 1)
                         : Open_Progress_Bar(g.status_x, g.status_y, 477, 0);
  if (g.einst.gen_regel == 2)
    Treecompare_Din18800();
  else if (g.einst.gen_regel == 3)
    Treecompare_Charakteristisch();
  else
    Generate_Lkoms_Fuehrend();
  Treecompare_Tell(g.n_generated, true);
  g.einst.auch_ohne_imperfektion = ohne;
  // The selection of actions holds for one run only; a caller that wants to keep it uses
  // Generate_Lkoms_Keep_Auswahl.
  for (int a = 0; a < t.n_einwirkungen; ++a) t.einwirkungen[a].auswahl = 1;
  if (bar >= 0) Close_Progress_Bar(bar);
  bar = -1;
  if (g.baum) {
    if (g.baum->n_nodes != g.n_generated)
      std::printf("Do_Generate_Lkoms: LKOM_RBTree->n_nodes [%d] != N_GENERATED_LKOMS_EXIST [%d]\n", g.baum->n_nodes,
                  g.n_generated);
    Lkom_RBTree_Free(g.baum);
    g.baum = nullptr;
  }
}

void Generate_Lkoms_Keep_Auswahl() {
  // Every row keeps its flag, however many actions there are.
  Xnchw_Tabellen& t = Xnchw_Tabs();
  // The flags are copied beforehand because Do_Generate_Lkoms sets them all to 1 at its end.
  std::vector<int> saved(t.n_einwirkungen);
  for (int a = 0; a < t.n_einwirkungen; ++a) saved[a] = t.einwirkungen[a].auswahl;
  Do_Generate_Lkoms();
  for (int a = 0; a < t.n_einwirkungen && a < static_cast<int>(saved.size()); ++a) t.einwirkungen[a].auswahl = saved[a];
}

// --- The scratch verification and its collectives -------------------------------------

Xnchw_Nachweis* Lkom_Auto_Nachweis() { return &g_lkom_gen.auto_nachweis; }

// Has to run before the first Lkom_Next_Fall, since it sets rechenart, which decides whether
// imperfections take part. It also discards the collectives of the previous run. The position
// gen_nachweis counts from 0 and falls back to the first verification when it lies past the end;
// with an empty model the type is null and rechenart 1.
void Select_Generation_Nachweis() {
  Lkom_Gen& g = g_lkom_gen;
  Xnchw_Nachweis* v = Xnchw().head;
  for (int i = 0; v && i < g.einst.gen_nachweis; ++i) v = v->next;
  if (!v) v = Xnchw().head;
  Xnchw_Nachweis& a = g.auto_nachweis;
  if (!g.auto_bereit) {
    a = Xnchw_Nachweis{};
    std::snprintf(a.name, sizeof a.name, "%s", "<automatisch generiert>");
    a.nummer = 0;
    a.flags = 1;
    g.auto_bereit = 1;
  } else {
    Treecompare_Free_Auto();
  }
  a.typ = v ? v->typ : nullptr;
  g.rechenart = a.typ ? a.typ->rechenart : 1;
}

Xnchw_Lastkollektiv* Create_Auto_Lkom(int nummer, int hk) {
  Lkom_Gen& g = g_lkom_gen;
  Xnchw_Nachweis* owner = &g.auto_nachweis;
  Xnchw_Lastkollektiv* lk = Xnchw_New_Lastkollektiv(owner);
  if (!lk) return nullptr;
  std::snprintf(lk->name, sizeof lk->name, "Lastkollektiv Auto #%d", nummer);
  const size_t len = std::strlen(lk->name);
  // Pads the name with blanks to 30 characters: "Lastkollektiv Auto #12" has 22 and gets 8. Even a
  // ten-digit number just fits, so the length does not go below zero.
  std::memset(lk->name + len, ' ', 30 - len);
  lk->name[30] = '\0';
  static const int kRegel[4] = {1, 2, 4, 8};
  static const int kKombi[3] = {1, 2, 4};
  const Lkom_Gen_Einstellungen& e = g.einst;
  const Xnchw_Nachweistyp* typ = owner->typ;
  lk->nummer = nummer;
  // The settings are list positions while the collective stores single bits, so position 2 becomes
  // 4; a position outside the table becomes 0.
  lk->regel = e.gen_regel >= 0 && e.gen_regel < 4 ? kRegel[e.gen_regel] : 0;
  lk->regel_std = typ ? typ->regel_std : 0;
  lk->hk = hk;
  lk->hk_std = 0;
  lk->klasse = e.gen_klasse == 0 ? 1 : e.gen_klasse == 1 ? 2 : 0;
  lk->klasse_std = typ ? typ->klasse_std : 0;
  lk->kombination = e.gen_kombityp >= 0 && e.gen_kombityp < 3 ? kKombi[e.gen_kombityp] : 0;
  lk->kombination_std = typ ? typ->kombination_std : 0;
  lk->kombityp = e.gen_kombityp;
  lk->kombityp_std = 0;
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  const Lkom_Faktoren& f = Lkom_Faktor_Tabellen();
  int reserve = 0;
  // An upper limit for the rows, as those with a zero product or an invalid imperfection factor
  // drop out below.
  for (int i = 0; i < t.n_lastfaelle; ++i) reserve += t.lastfaelle[i].zustand == 1 || t.lastfaelle[i].zustand == 2;
  if (Treecompare_Nonlinear())
    for (int i = 0; i < t.n_imperfektionen; ++i) reserve += t.imperfektionen[i].zustand == 2;
  ++owner->n_lastkollektive;
  if (reserve == 0) return lk;
  lk->eintraege = new (std::nothrow) Xnchw_Lkom_Eintrag[reserve]{};
  if (!lk->eintraege) return lk;
  int k = 0;
  for (int i = 0; i < t.n_lastfaelle; ++i) {
    const Xnchw_Tab_Lastfall& lf = t.lastfaelle[i];
    if (lf.zustand != 1 && lf.zustand != 2) continue;
    double dom = 0, sub = 0, sup = 0, inf = 0;
    Get_Lastfall_Faktoren(i, &dom, &sub, &sup, &inf);
    double psi = 1.0;
    // For rules 0 and 1, hk is the row of the leading action, whose load cases get dom and the
    // others sub. For rule 2 it is the pass, and dom or sub applies to all load cases alike. Other
    // rules keep 1.0.
    if (e.gen_regel == 0 || e.gen_regel == 1)
      psi = lf.einwirkung && lf.einwirkung - t.einwirkungen == hk ? dom : sub;
    else if (e.gen_regel == 2)
      psi = hk != 0 ? dom : sub;
    // State 2 takes the upper factor, state 1 the lower. With psi 0.7 and sup 1.5 the product is
    // 1.05; with inf 0 it is 0 and the load case is left out.
    const double gamma = lf.zustand == 2 ? sup : inf;
    const double product = psi * gamma;
    if (product == 0.0) continue;
    lk->eintraege[k++] = {lf.nummer, 0, psi, gamma, product};
  }
  if (Treecompare_Nonlinear()) {
    for (int i = 0; i < t.n_imperfektionen; ++i) {
      const Xnchw_Tab_Imperfektion& im = t.imperfektionen[i];
      if (im.zustand != 2 || i >= static_cast<int>(f.imperfektionen.size()) || !f.imperfektionen[i].gueltig) continue;
      const double factor = im.vorzeichen * f.imperfektionen[i].gamma_sup;
      // Imperfections are entered with a negative number, which is how the collective check tells
      // them from load cases, and with the sign of the current case in the factor.
      lk->eintraege[k++] = {-im.nummer, 0, 1.0, factor, factor};
    }
  }
  lk->n_eintraege = k;
  if (k == 0) {
    delete[] lk->eintraege;
    lk->eintraege = nullptr;
  }
  return lk;
}

// Orders by number of rows, then by the load-case numbers, then by the factors, where differences
// up to 0.001 count as equal. Rows are compared by position, which works because Create_Auto_Lkom
// writes them in table order. Name, number and hk do not enter, so the same loads under two
// leading actions are duplicates.
int Compare_Lkom_Key(const Xnchw_Lastkollektiv* a, const Xnchw_Lastkollektiv* b) {
  if (a->n_eintraege != b->n_eintraege) return a->n_eintraege - b->n_eintraege;
  if (a->n_eintraege == 0) return 0;
  for (int i = 0; i < a->n_eintraege; ++i)
    if (a->eintraege[i].lastfall != b->eintraege[i].lastfall) return a->eintraege[i].lastfall - b->eintraege[i].lastfall;
  for (int i = 0; i < a->n_eintraege; ++i) {
    const double d = a->eintraege[i].faktor - b->eintraege[i].faktor;
    if (d < -0.001) return -1;
    if (d > 0.001) return 1;
  }
  return 0;
}

int Accept_Auto_Lkom() {
  Lkom_Gen& g = g_lkom_gen;
  // Judges the collective just created, which stands at the end of the list. When refused it is
  // freed here, so callers must not keep a pointer to it.
  Xnchw_Lastkollektiv* c = g.auto_nachweis.lkom_tail;
  if (!c) return 0;
  if (c->n_eintraege == 0) {
    Xnchw_Free_Lastkollektiv(c);
    return 0;
  }
  double progress = 0;
  int limit = 0;
  Get_Lkom_Limits(nullptr, &limit, nullptr, nullptr);
  if (!g.listenmodus && g.baum) {
    const int r = Lkom_RBTree_Insert(g.baum, c);
    if (r == 0) {
      Xnchw_Free_Lastkollektiv(c);
      return 0;
    }
    progress = g.baum->n_nodes;
  } else {
    int compared = 0;
    // Stops before c itself, which is already in the list and would match.
    for (const Xnchw_Lastkollektiv* e = g.auto_nachweis.lkom_head; e && e != c; e = e->next) {
      ++compared;
      if (Compare_Lkom_Key(e, c) == 0) {
        Xnchw_Free_Lastkollektiv(c);
        return 0;
      }
    }
    progress = compared;
  }
  // The bar shows the share of the search limit; the test for limit > 0 also keeps the division
  // valid.
  if (Treecompare_Shown() && g.balken >= 0 && limit > 0) Set_Progress_Bar(g.balken, progress / limit);
  return 1;
}

// --- The tree -----------------------------------------------------------------------

LKOM_RBTree* Lkom_RBTree_New() {
  auto* tree = new (std::nothrow) LKOM_RBTree{};
  if (!tree) return nullptr;
  tree->nil = new (std::nothrow) LKOM_RBTree_Node{};
  tree->root = new (std::nothrow) LKOM_RBTree_Node{};
  // Whichever node could be allocated is released; deleting a null pointer has no effect.
  if (!tree->nil || !tree->root) {
    delete tree->nil;
    delete tree->root;
    delete tree;
    return nullptr;
  }
  tree->gleiche_erlaubt = 0;
  tree->n_nodes = 0;
  tree->compare = Compare_Lkom_Key;
  LKOM_RBTree_Node* nil = tree->nil;
  // nil stands for every missing child and points to itself, so links can be followed without null
  // tests. tree->root is a sentinel without a key, and the actual top node is its left child. Both
  // must stay black.
  nil->left = nil->right = nil->parent = nil;
  nil->red = 0;
  tree->root->left = tree->root->right = tree->root->parent = nil;
  tree->root->red = 0;
  return tree;
}

void Lkom_RBTree_Free(LKOM_RBTree* tree) {
  if (!tree) return;
  Free_Lkom_Tree_Nodes(tree, tree->root->left);
  delete tree->root;
  delete tree->nil;
  delete tree;
}

// Returns 1 for an inserted key, 0 for a duplicate and -1 without memory. The key is only pointed
// to and must outlive its use in the tree.
int Lkom_RBTree_Insert(LKOM_RBTree* tree, Xnchw_Lastkollektiv* key) {
  auto* x = new (std::nothrow) LKOM_RBTree_Node{};
  if (!x) return -1;
  x->key = key;
  if (!Treecompare_Insert_Help(tree, x)) {
    delete x;
    return 0;
  }
  ++tree->n_nodes;
  x->red = 1;
  // Repairs a red node under a red parent. The loop stops at the top at the latest, because the
  // sentinel root is black; a red parent is never the top node, so the grandparent is a real node.
  while (x->parent->red) {
    LKOM_RBTree_Node* p = x->parent;
    LKOM_RBTree_Node* gp = p->parent;
    if (p == gp->left) {
      LKOM_RBTree_Node* y = gp->right;
      // A red uncle needs only recolouring: the blackness moves down from the grandparent, and the
      // conflict may reappear there, two levels up.
      if (y->red) {
        p->red = 0;
        y->red = 0;
        gp->red = 1;
        x = gp;
      } else {
        // An inner child is first rotated to the outside, so that the single rotation about the
        // grandparent then resolves the conflict.
        if (x == p->right) {
          x = p;
          Treecompare_Left_Rotate(tree, x);
        }
        x->parent->red = 0;
        x->parent->parent->red = 1;
        Treecompare_Right_Rotate(tree, x->parent->parent);
      }
    } else {
      LKOM_RBTree_Node* y = gp->left;
      if (y->red) {
        p->red = 0;
        y->red = 0;
        gp->red = 1;
        x = gp;
      } else {
        if (x == p->left) {
          x = p;
          Treecompare_Right_Rotate(tree, x);
        }
        x->parent->red = 0;
        x->parent->parent->red = 1;
        Treecompare_Left_Rotate(tree, x->parent->parent);
      }
    }
  }
  // Recolouring may have left the top node red; blackening it adds one black node to every path
  // alike.
  tree->root->left->red = 0;
  Treecompare_Check(!tree->nil->red, "nil_node not red in RBTreeInsert");
  Treecompare_Check(!tree->root->red, "root not red in RBTreeInsert");
  return 1;
}
