/*
 * Runs the property sheet in which verifications and their rules, collectives and generation rules
 * are created, edited, renumbered and deleted beside a tree of them all. Edit_Nachweise_Verwaltung
 * copies the caller's selection into the module state, builds tree, sheet and panels, then turns
 * each event id into a call of a helper or dialog until the user ends or cancels. The helpers work
 * on the current-element pointers of the module and on the panel state; a changed number or name
 * clears the tree, changes the lists and rebuilds it. On leaving, the selection is handed back
 * before those pointers are cleared.
 */
#include "nachweise/nwverwaltung.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "nachweise/nwdef.h"
#include "nachweise/nweinst.h"
#include "nachweise/nwextr.h"
#include "nachweise/nwgensheet.h"
#include "nachweise/nwgenvor.h"
#include "nachweise/nwlkomliste.h"
#include "nachweise/nwlkomtab.h"
#include "nachweise/nwneuer.h"
#include "nachweise/nwpanel.h"
#include "nachweise/nwregeldlg.h"
#include "nachweise/nwstate.h"
#include "nachweise/nwtab.h"
#include "nachweise/nwtree.h"
#include "nachweise/nwzustand.h"
#include "nachweise/treecompare.h"
#include "nachweise/xnchw.h"
#include "nad/nadfactors.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/propsheet_ids.h"
#include "platform/treeview.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "vuklib/buttonfaces.h"
#include "vuklib/comment.h"
#include "vuklib/viewarea.h"

namespace {

// Return values of the sheet. 47 to 50 are set aside for the extra buttons and everything from 51
// up belongs to the tree, so new ids must not fall into either range. The ids of the panel
// controls appear as plain numbers in the event loop.
constexpr int kVwNeuNachweis = 1, kVwNeuExtr = 2, kVwNeuLkom = 3, kVwEinstellungen = 4, kVwGenerieren = 5,
              kVwLoeschen = 6, kVwZustand = 7, kVwAbbruch = 8, kVwTaste = 9, kVwHilfe = 10, kVwEnde = 11,
              kVwVerschoben = 12, kVwAnmerkung = 14, kVwZusatz = 47, kVwBaum = 51;
constexpr int kVwTasteEntf = 339, kVwTasteHoch = 328, kVwTasteRunter = 336;

// A button added by other parts of the program; action may be null, in which case a click does
// nothing.
struct Vw_Zusatz {
  std::string picture;
  std::string text;
  void (*action)();
};

// The command buttons are 32 x 25 icons named by their texts.
constexpr unsigned char kVwLeer[4 * 25] = {};
// Keeps a button's raster together with the string its name points into, so both have to live
// equally long and stay at the same address.
struct Vw_Gesicht {
  PS_Raster raster;
  std::string text;
};

// State that outlasts a single opening of the sheet. A negative cx means that no position has been
// chosen yet; Reset also forgets the registered extra buttons.
struct Vw_State {
  std::vector<Vw_Zusatz> zusatz;
  std::vector<Vw_Gesicht> gesichter;
  int cx = -1, cy = -1;
  void Reset() { *this = Vw_State{}; }
};
Vw_State g_vw;
// Hooks the reset in during static initialisation, so it is in place without any call from the
// sheet.
const int kVwRegistered = Register_State_Reset([] { g_vw.Reset(); });

// Copies at most room bytes; a null pointer gives an empty string.
std::string Vw_Cut(const char* text, int room) {
  std::string s = text ? text : "";
  if (static_cast<int>(s.size()) > room) s.resize(room);
  return s;
}

void Vw_Box(const char* a, const char* b, const char* c, const char* d) {
  Init_Message();
  // The texts go through "%s" so that a percent sign in them is not read as a format.
  for (const char* line : {a, b, c, d}) Fill_Message("%s", line);
  Draw_Message();
}

// Replaces apostrophes by grave accents in place; the length stays the same, so the buffer needs
// no spare room.
void Vw_Grave(char* text) {
  for (char* p = text; *p; ++p)
    if (*p == '\'') *p = '`';
}

// The elements in the order of the tree: each verification, then its rules,
// collectives and generation rules.
struct Vw_Element {
  void* element;
  int kind;
  void* item;
};
// The kind values 1, 2 and 3 match those Vw_Neu_Aufbauen expects. A verification without a tree
// item is left out together with all its children.
std::vector<Vw_Element> Vw_Elemente() {
  std::vector<Vw_Element> out;
  for (Xnchw_Nachweis* v = Xnchw().head; v; v = v->next) {
    if (!v->tree_item) continue;
    out.push_back({v, 0, v->tree_item});
    for (Xnchw_Extremierung* e = v->extr_head; e; e = e->next) out.push_back({e, 1, e->tree_item});
    for (Xnchw_Lastkollektiv* lk = v->lkom_head; lk; lk = lk->next) out.push_back({lk, 2, lk->tree_item});
    for (Xnchw_Generierungsvorschrift* g = v->gen_head; g; g = g->next) out.push_back({g, 3, g->tree_item});
  }
  return out;
}

// An element without a tree item moves nothing in the tree, but the panel is still brought up to
// date with the selection.
void Vw_Zeigen(const Vw_Element& e) {
  Xnchw_Tree_State& t = Xnchw_Tree();
  if (t.tree && e.item) showTreeViewElement(t.tree, static_cast<TreeViewElement*>(e.item), 1);
  Xnchw_Tree_Show_Selected();
}

// Moves the selection by schritt places through the flat list of Vw_Elemente. There is no
// wrap-around: with five elements and the last one (index 4) current, a step of 1 gives 5 and
// nothing happens.
void Vw_Nachbar(int schritt) {
  const Xnchw_Modul& m = Xnchw();
  // Child elements are tested before the verification, so a current rule or collective wins when
  // its verification is set as well.
  const void* akt = m.akt_extremierung     ? static_cast<const void*>(m.akt_extremierung)
                    : m.akt_lastkollektiv ? static_cast<const void*>(m.akt_lastkollektiv)
                    : m.akt_generierung   ? static_cast<const void*>(m.akt_generierung)
                                          : static_cast<const void*>(m.akt_nachweis);
  const std::vector<Vw_Element> alle = Vw_Elemente();
  int i = -1;
  for (int k = 0; k < static_cast<int>(alle.size()); ++k)
    if (alle[k].element == akt) i = k;
  // If the current element is not in the list, the first one is shown whatever the direction.
  const int j = i < 0 ? 0 : i + schritt;
  if (j >= 0 && j < static_cast<int>(alle.size())) Vw_Zeigen(alle[j]);
}

// Rebuilds the tree after a number or name changed and shows the element.
void Vw_Neu_Aufbauen(int kind, int nummer_nachweis, int nummer) {
  Xnchw_Modul& m = Xnchw();
  // The selection is passed on by number, with -1 for none, and has to be set before the build. At
  // most one child kind is selected; kind 0 selects the verification itself.
  m.sel_nachweis = nummer_nachweis;
  m.sel_extremierung = kind == 1 ? nummer : -1;
  m.sel_lastkollektiv = kind == 2 ? nummer : -1;
  m.sel_generierung = kind == 3 ? nummer : -1;
  Xnchw_Tree_Build(0);
  Xnchw_Tree_Redraw();
  Xnchw_Tree_Show_Selected();
}

int Vw_Nummer(double wert) { return static_cast<int>(std::lround(wert < 1 ? 1 : wert)); }

// Sorts the generation rules by number, equal numbers in their order.
void Vw_Sort_Generierungen(Xnchw_Nachweis* v) {
  // Collects the list in a vector, sorts that and links the same objects anew, so pointers to the
  // rules stay valid. Numbers 3, 1, 3 become 1, 3, 3 with the two threes in their old order. An
  // empty list ends with head and tail null.
  std::vector<Xnchw_Generierungsvorschrift*> g;
  for (Xnchw_Generierungsvorschrift* r = v->gen_head; r; r = r->next) g.push_back(r);
  std::stable_sort(g.begin(), g.end(), [](auto* a, auto* b) { return a->nummer < b->nummer; });
  v->gen_head = g.empty() ? nullptr : g.front();
  v->gen_tail = g.empty() ? nullptr : g.back();
  for (size_t k = 0; k < g.size(); ++k) {
    g[k]->prev = k ? g[k - 1] : nullptr;
    g[k]->next = k + 1 < g.size() ? g[k + 1] : nullptr;
  }
}

// Handles the number fields of the four element kinds, told apart by control id. An unchanged
// number leaves the tree alone. Otherwise the order is fixed: clear the tree, store the number,
// sort the list, rebuild with the new number selected. Numbers already in use are not rejected
// here.
void Vw_Nummer_Geaendert(int id) {
  Xnchw_Modul& m = Xnchw();
  Xnchw_Panel_State& p = Xnchw_Panel();
  // Corrects the panel's own value too, so that the field and the stored number agree.
  if (p.nummer < 1) p.nummer = 1;
  const int n = Vw_Nummer(p.nummer);
  if (id == 13 && m.akt_nachweis && m.akt_nachweis->nummer != n) {
    Xnchw_Tree_Clear(0);
    m.akt_nachweis->nummer = n;
    Xnchw_Sort_Nachweise();
    Vw_Neu_Aufbauen(0, n, -1);
  } else if (id == 25 && m.akt_extremierung && m.akt_extremierung->nummer != n) {
    Xnchw_Extremierung* e = m.akt_extremierung;
    Xnchw_Tree_Clear(0);
    e->nummer = n;
    Xnchw_Sort_Extremierungen(e->nachweis);
    Vw_Neu_Aufbauen(1, e->nachweis->nummer, n);
  } else if (id == 31 && m.akt_lastkollektiv && m.akt_lastkollektiv->nummer != n) {
    Xnchw_Lastkollektiv* lk = m.akt_lastkollektiv;
    Xnchw_Tree_Clear(0);
    lk->nummer = n;
    Xnchw_Sort_Lastkollektive(lk->nachweis);
    Vw_Neu_Aufbauen(2, lk->nachweis->nummer, n);
  } else if (id == 43 && m.akt_generierung && m.akt_generierung->nummer != n) {
    Xnchw_Generierungsvorschrift* g = m.akt_generierung;
    Xnchw_Tree_Clear(0);
    g->nummer = n;
    Vw_Sort_Generierungen(g->nachweis);
    Vw_Neu_Aufbauen(3, g->nachweis->nummer, n);
  }
}

// Stores the edited name when it differs from the element's (room: its
// field size).
bool Vw_Name_Uebernehmen(char* ziel, int room) {
  // Works on a copy so that replacing the apostrophes does not alter the panel's buffer; the last
  // byte is forced to zero in case the text fills it.
  char neu[sizeof Xnchw_Panel().name];
  std::memcpy(neu, Xnchw_Panel().name, sizeof neu);
  neu[sizeof neu - 1] = '\0';
  Vw_Grave(neu);
  // Only the part that fits the field is compared, so an entry that differs solely beyond it
  // counts as unchanged and spares the rebuild.
  if (std::strncmp(ziel, neu, room - 1) == 0) return false;
  // Cuts to leave space for the terminator: with a room of 31, a 40-character entry keeps 30
  // characters and the zero goes to index 30.
  const int n = std::min(static_cast<int>(std::strlen(neu)), room - 1);
  std::memcpy(ziel, neu, n);
  ziel[n] = '\0';
  return true;
}

// Counterpart of Vw_Nummer_Geaendert for the name fields. Only the verifications are sorted again
// after a new name; the other kinds keep their list order and just have the tree rebuilt.
void Vw_Name_Geaendert(int id) {
  Xnchw_Modul& m = Xnchw();
  if (id == 15 && m.akt_nachweis) {
    if (!Vw_Name_Uebernehmen(m.akt_nachweis->name, sizeof m.akt_nachweis->name)) return;
    Xnchw_Tree_Clear(0);
    Xnchw_Sort_Nachweise();
    Vw_Neu_Aufbauen(0, m.akt_nachweis->nummer, -1);
  } else if (id == 26 && m.akt_extremierung) {
    Xnchw_Extremierung* e = m.akt_extremierung;
    if (!Vw_Name_Uebernehmen(e->name, sizeof e->name)) return;
    Xnchw_Tree_Clear(0);
    Vw_Neu_Aufbauen(1, e->nachweis->nummer, e->nummer);
  } else if (id == 32 && m.akt_lastkollektiv) {
    Xnchw_Lastkollektiv* lk = m.akt_lastkollektiv;
    if (!Vw_Name_Uebernehmen(lk->name, sizeof lk->name)) return;
    Xnchw_Tree_Clear(0);
    Vw_Neu_Aufbauen(2, lk->nachweis->nummer, lk->nummer);
  } else if (id == 44 && m.akt_generierung) {
    Xnchw_Generierungsvorschrift* g = m.akt_generierung;
    if (!Vw_Name_Uebernehmen(g->name, sizeof g->name)) return;
    Xnchw_Tree_Clear(0);
    Vw_Neu_Aufbauen(3, g->nachweis->nummer, g->nummer);
  }
}

// Adds a copy of the current collective to the same verification and selects it. The copy gets its
// own number and a generated name, while the settings and the table are taken over.
void Vw_Duplizieren() {
  Xnchw_Lastkollektiv* alt = Xnchw().akt_lastkollektiv;
  if (!alt || !alt->nachweis) return;
  Xnchw_Nachweis* v = alt->nachweis;
  // The new number is one above the highest, so gaps are not filled: 1, 4, 2 leads to 5. It is
  // worked out before the new collective exists, so that one cannot influence it.
  int hoechste = 0;
  for (const Xnchw_Lastkollektiv* lk = v->lkom_head; lk; lk = lk->next) hoechste = std::max(hoechste, lk->nummer);
  Xnchw_Lastkollektiv* lk = Xnchw_New_Lastkollektiv(v);
  if (!lk) return;
  lk->nummer = hoechste + 1;
  char name[31];
  std::snprintf(name, sizeof name, "Lastkollektiv %d", lk->nummer);
  // Pads the name with blanks to 30 characters.
  std::snprintf(lk->name, sizeof lk->name, "%-30s", name);
  lk->regel = alt->regel, lk->regel_std = alt->regel_std;
  lk->hk = alt->hk, lk->hk_std = alt->hk_std;
  lk->klasse = alt->klasse, lk->klasse_std = alt->klasse_std;
  lk->kombination = alt->kombination, lk->kombination_std = alt->kombination_std;
  lk->kombityp = alt->kombityp, lk->kombityp_std = alt->kombityp_std;
  if (alt->n_eintraege > 0 && alt->eintraege) {
    // The entries are copied into an array of their own, so that editing or deleting one
    // collective cannot touch the other. The count is set only after the array is filled; if the
    // allocation fails, it is not taken over.
    lk->eintraege = new (std::nothrow) Xnchw_Lkom_Eintrag[alt->n_eintraege];
    if (lk->eintraege) {
      std::copy(alt->eintraege, alt->eintraege + alt->n_eintraege, lk->eintraege);
      lk->n_eintraege = alt->n_eintraege;
    }
  }
  lk->tree_item = nullptr;
  ++v->n_lastkollektive;
  Xnchw_Tree_Clear(0);
  Vw_Neu_Aufbauen(2, v->nummer, lk->nummer);
}

// Switches the rule to its standard table (art 1). If the present table differs from the standard
// one, the user is asked first; a refusal keeps the table and marks the rule as user-defined (art
// 2). With equal tables there is no question.
void Vw_Extr_Standard() {
  Xnchw_Extremierung* e = Xnchw().akt_extremierung;
  if (!e || !e->nachweis) return;
  if (e->art != 1) e->art = 1;
  int n = 0, regel = 0, basis = 0, klasse = 0, kombination = 0;
  Xnchw_Extr_Eintrag* standard = Build_Standard_Extremierung(e->nachweis, &n, &regel, &basis, &klasse, &kombination);
  // A missing standard table is compared as an empty one, so the count never promises rows behind
  // a null pointer.
  if (!standard) n = 0;
  if (Compare_Faktorzeilen(standard, n, e->eintraege, e->n_eintraege) != 0) {
    Init_Message();
    Fill_Message("Soll der Tabelleninhalt auf");
    Fill_Message("\"Standard\"");
    Fill_Message("zurückgesetzt werden?");
    if (Answer_is_Yes(1)) {
      // The rule takes over the new array. Setting standard to null keeps the delete at the end
      // from freeing it again; in the other cases that delete disposes of the unused array.
      delete[] e->eintraege;
      e->eintraege = standard;
      e->n_eintraege = n;
      standard = nullptr;
      e->regel = e->regel_std = regel;
      e->basis = e->basis_std = basis;
      e->klasse = e->klasse_std = klasse;
      e->kombination = e->kombination_std = kombination;
      e->kombityp = e->kombityp_std = 0;
    } else {
      e->art = 2;
    }
  }
  delete[] standard;
  Xnchw_Show_Extremierung(e);
}

// Replaces the factors of the current rule by the contents of the panel's table.
void Vw_Extr_Tabelle() {
  Xnchw_Extremierung* e = Xnchw().akt_extremierung;
  const int t = Xnchw_Panel().e_tabelle;
  if (!e || !t) return;
  const int n = Inquire_Tabel_Length(t);
  delete[] e->eintraege;
  // Pointer and count are emptied at once, so that the early returns for an empty table or a
  // failed allocation leave a consistent rule without rows.
  e->eintraege = nullptr;
  e->n_eintraege = 0;
  if (n <= 0) return;
  e->eintraege = new (std::nothrow) Xnchw_Extr_Eintrag[n];
  if (!e->eintraege) return;
  std::vector<double> spalte(n);
  // The table is read by columns: column 0 holds the number and is rounded to an integer, columns
  // 1 to 4 go to faktor[0] to faktor[3].
  for (int k = 0; k < 5; ++k) {
    Get_Doub_Column_of_Tabel(t, k, spalte.data(), n);
    for (int r = 0; r < n; ++r) {
      if (k == 0) e->eintraege[r].nummer = static_cast<int>(std::lround(spalte[r]));
      else e->eintraege[r].faktor[k - 1] = spalte[r];
    }
  }
  // Set last, when all rows have been filled.
  e->n_eintraege = n;
}

void Vw_Anmerkung() {
  Xnchw_Nachweis* v = Xnchw().akt_nachweis;
  if (!v) return;
  char titel[120];
  // Trailing blanks are left out of the title by passing the shortened length to "%.*s"; the name
  // itself is not changed.
  int n = static_cast<int>(std::strlen(v->name));
  while (n > 0 && v->name[n - 1] == ' ') --n;
  std::snprintf(titel, sizeof titel, "Anmerkungen zum Nachweis %d: %.*s", v->nummer, n, v->name);
  // The editor's result replaces the stored pointer, so the old one must not be used after the
  // call.
  v->anmerkung = Edit_User_Comment(v->anmerkung, titel);
}

// The collectives the current generation rule gives, in the overview.
void Vw_Generierung_Auflisten() {
  Xnchw_Modul& m = Xnchw();
  const Xnchw_Generierungsvorschrift* g = m.akt_generierung;
  if (!g) return;
  // The rule and its factors have to be loaded before the generation, which takes no arguments.
  Load_Generierungsvorschrift(g);
  Load_Vorschrift_Faktoren(g);
  Do_Generate_Lkoms();
  Xnchw_Lastkollektiv* alt = m.akt_lastkollektiv;
  // The overview takes no argument either, so the first generated collective is made current while
  // it is shown. The user's own selection is put back afterwards.
  m.akt_lastkollektiv = Lkom_Auto_Nachweis()->lkom_head;
  Show_Lkom_Uebersicht();
  m.akt_lastkollektiv = alt;
  Select_Generation_Nachweis();
}

// Adds one button and returns its handle. The sheet gets the address of the raster stored in
// g_vw.gesichter, so that vector must not reallocate while the sheet exists; the caller reserves
// for this.
int Vw_Knopf(int x, int y, int id, int aktiv, const char* text, const PS_Raster* face) {
  // The faces must outlive the sheet: room for every button first.
  Vw_Gesicht& g = g_vw.gesichter.emplace_back();
  g.text = text;
  // Without a face the button is blank, 32 x 25 with 4 bytes a row, ready for a picture drawn on
  // top.
  g.raster = face ? *face : PS_Raster{32, 25, 4, kVwLeer, nullptr};
  g.raster.name = g.text.c_str();
  const int h = Add_Single_Button_to_PS(x, y, id, aktiv, 0, &g.raster, 0);
  Set_Comment_to_Button_PS(h, text);
  return h;
}

}  // namespace

void Register_Nachweis_Zusatzbutton(const char* picture, const char* text, void (*action)()) {
  (void)kVwRegistered;
  // Four is the limit because the ids run from 47 to 50 and 51 already belongs to the tree.
  // Further registrations are dropped silently.
  if (g_vw.zusatz.size() >= 4) return;
  g_vw.zusatz.push_back({Vw_Cut(picture, 49), Vw_Cut(text, 86), action});
}

int Count_Nachweis_Zusatzbuttons() { return static_cast<int>(g_vw.zusatz.size()); }

// Starts with the default request; without a request of the caller no selection is handed back.
int Run_Nachweise_Verwaltung() { return Edit_Nachweise_Verwaltung(nullptr); }

// Returns 1 only when the sheet is left through its end button or the matching shortcut.
// Cancelling, failed definitions, a missing tree and missing actions or load cases give 0. Changes
// already made in the sheet are not undone here on cancelling.
int Edit_Nachweise_Verwaltung(Xnchw_Args* request) {
  if (!Xnchw_Ensure_Definitions()) return 0;
  Xnchw_Modul& m = Xnchw();
  TreeViewColours farben_alt;
  getTreeViewColours(&farben_alt);
  // A copy, so the caller's request stays as it was until the selection is written back at the
  // end.
  const Xnchw_Args args = request ? *request : Default_Nw_Request();
  m.sel_nachweis = args.ids[0];
  m.sel_extremierung = args.ids[1];
  m.sel_lastkollektiv = args.ids[2];
  m.sel_generierung = args.ids[3];
  m.typ_filter = args.kind_available;
  const int flags = args.flags;
  // Kept for the rest of the process: the sections of the general settings
  // that this program does not offer stay off.
  if (flags & 0x40) Set_Xnchw_Flags(Get_Xnchw_Flags() & 0x1e);
  Xnchw_Panel_State& p = Xnchw_Panel();
  p.request_flags = flags;

  // The first opening is centred on the screen; later ones use the position in which the sheet was
  // left.
  if (g_vw.cx < 0) {
    g_vw.cx = NPIXEL_X / 2;
    g_vw.cy = NPIXEL_Y / 2;
  }
  // Gives 693 x 440 pixels. On a 1024 x 768 screen the centre is 512, 384 and the sheet runs from
  // 166, 164 to 858, 603.
  int x1 = g_vw.cx - 346, y1 = g_vw.cy - 220, x2 = g_vw.cx + 346, y2 = g_vw.cy + 219;
  int x = 0, y = 0;
  Xnchw_Tree_State& baum = Xnchw_Tree();
  baum.aktiv = 1;
  // A failed build is tolerated as long as a tree exists; otherwise the active mark is taken back
  // before leaving.
  if (!Xnchw_Tree_Build(1) && !baum.tree) {
    baum.aktiv = 0;
    return 0;
  }
  TreeViewDescriptor d;
  d.first_id = kVwBaum;
  d.event = Xnchw_Tree_Event;
  if (flags & 0x1000) {
    // In full-screen mode the origin of the contents lies 30 pixels above the sheet, which moves
    // the button row from 38 to 8 pixels below the top edge.
    x1 = 0, y1 = 0, x2 = NPIXEL_X - 1, y2 = NPIXEL_Y - 1;
    x = x1;
    y = y1 - 30;
  } else {
    // The frame may be adjusted here, so the origin for everything drawn later is taken only
    // afterwards.
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    x = x1;
    y = y1;
  }
  d.x1 = x + 11, d.y1 = y + 71, d.x2 = x + 332, d.y2 = y + 427;
  Xnchw_Tree_Images(&d);
  // The tree's control count is needed before the sheet is defined, as it enters the sheet's size
  // of 99 plus that count. A negative result counts as none.
  const int baum_controls = std::max(getTreeViewInfo(baum.tree, &d), 0);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Verwaltung der Nachweise", 99 + baum_controls, flags & 0x1000 ? -1 : 1);
  Draw_Funny_Area_to_PS(2, x + 341, y + 71, x + 681, y + 426, 0);
  Draw_Funny_Area_to_PS(4, x + 343, y + 73, x + 679, y + 424, 0);
  pxDrawTransparentDIB("nchwbuts.bmp", x + 12, y + 40, x + 440, y + 100, 0, -1, 192, 192, 192);
  struct Knopf {
    int id, dx;
    const char* text;
    bool aktiv;
    Sheet_Pictogram face;
  };
  // Flag bits of the request switch off the single creation buttons; dx is the distance from the
  // left edge of the contents.
  const Knopf knoepfe[] = {
      {kVwNeuNachweis, 10, "einen neuen\nNachweis erzeugen", !(flags & 0x2), Sheet_Pictogram::kNewVerification},
      {kVwNeuExtr, 47, "eine neue\nExtremierungsvorschrift\nhinzufügen", !(flags & 0x4), Sheet_Pictogram::kNewRule},
      {kVwNeuLkom, 84, "ein neues\nLastkollektiv\nhinzufügen", !(flags & 0x8), Sheet_Pictogram::kNewCollective},
      {kVwGenerieren, 121, "Lastkollektive generieren", !(flags & 0x20), Sheet_Pictogram::kGenerate},
      {kVwAnmerkung, 163, "benutzerdefinierte\nAnmerkungen", true, Sheet_Pictogram::kComment},
      {kVwLoeschen, 200, "aktuelles Objekt\nlöschen", true, Sheet_Pictogram::kDelete},
      {kVwEinstellungen, 242, "allgemeine Nachweiseinstellungen", Get_Xnchw_Flags() != 0, Sheet_Pictogram::kSettings},
      {kVwZustand, 279, "aktuellen\nZustand\nüberprüfen", true, Sheet_Pictogram::kCheck},
      {kVwAbbruch, 321, "Nachweisbearbeitung\nabbrechen", true, Sheet_Pictogram::kCancel},
      {kVwHilfe, 358, "Hilfe", true, Sheet_Pictogram::kHelp},
      {kVwEnde, 395, "Ende Nachweise", true, Sheet_Pictogram::kEnd},
  };
  int knopf_anmerkung = 0, knopf_loeschen = 0;
  g_vw.gesichter.clear();
  // Eleven standard and at most four extra buttons make 15, so 16 places rule out a reallocation
  // that would invalidate the addresses given to the sheet.
  g_vw.gesichter.reserve(16);
  for (const Knopf& k : knoepfe) {
    const int h = Vw_Knopf(x + k.dx, y + 38, k.id, k.aktiv ? 1 : -1, k.text, Sheet_Button_Face(k.face));
    // The handles of these two are kept because the event loop switches them on and off.
    if (k.id == kVwAnmerkung) knopf_anmerkung = h;
    if (k.id == kVwLoeschen) knopf_loeschen = h;
  }
  const int n_zusatz = static_cast<int>(g_vw.zusatz.size());
  if (n_zusatz > 0) {
    // Aligns the extra buttons to the right edge at a spacing of 37 pixels: two of them start at
    // x2 - 84 and x2 - 47.
    const int xs = x2 - 37 * n_zusatz - 10;
    Draw_Funny_Line_to_PS(xs - 8, y + 39, xs - 8, y + 65, 0);
    Draw_Funny_Line_to_PS(xs - 6, y + 39, xs - 6, y + 65, 1);
    for (int i = 0; i < n_zusatz; ++i) {
      // Their picture lies over a blank face.
      Vw_Knopf(xs + 37 * i, y + 38, kVwZusatz + i, 1, g_vw.zusatz[i].text.c_str(), nullptr);
      pxDrawTransparentDIB(g_vw.zusatz[i].picture.c_str(), xs + 37 * i + 2, y + 40, xs + 37 * i + 33, y + 65, 0, -1,
                           192, 192, 192);
    }
  }
  Xnchw_Panels_Define(x, y);
  TreeViewColours farben = farben_alt;
  // Changes one colour for the time of this sheet only; farben_alt is restored on leaving.
  farben.value[0] = Nearest_Color_Index(255, 251, 240);
  setTreeViewColours(&farben);
  activateTreeView(baum.tree, &d);
  Apply_NAD_EC0_Factors();
  Build_Faktor_Tabellen();
  // Window close, moving the sheet, key presses and the OK shortcut are mapped to ordinary ids, so
  // the loop below handles them like buttons.
  Set_Windows_Break_Button(kVwAbbruch);
  Set_MoveButton_ReturnCode(kVwVerschoben);
  Set_KeyboardBreakEvent_to_PS(kVwTaste);
  Set_ShortKeyOK_Returnvalue(kVwEnde);
  Set_Prop_Sheet_Edit_Float_Auto_Mode(1);
  Activate_Prop_Sheet();
  Xnchw_Show_Leer();

  // This start value makes the branch without an event loop count as cancelled.
  int id = kVwAbbruch;
  const Xnchw_Tabellen& tabs = Xnchw_Tabs();
  // Without actions or load cases there is nothing a rule or collective could refer to, so only
  // the hint and the message appear and the sheet closes again.
  if (tabs.n_einwirkungen == 0 || tabs.n_lastfaelle == 0) {
    // The hint stands in the panel behind the message (a panel shown later
    // would cover it).
    pxDrawTransparentDIB("infospot.bmp", x + 345, y + 135, x + 364, y + 175, 0, 0, 0, 255, 255);
    const char* const hint[8] = {"Da den einzelnen Nachweisen Extremierungen", "und Lastkollektive zugeordnet werden müssen,",
                                 "die auf bestehende Einwirkungen und Lastfälle", "Bezug nehmen, ist es unbedingt sinnvoll,",
                                 "zunächst Einwirkungen und Lastfälle komplett", "zu beschreiben.",
                                 "Weitere Informationen zu diesem Themenbereich:", "siehe Online-Hilfe"};
    for (int i = 0; i < 8; ++i) Draw_Funny_Text_to_PS(x + 372, y + 135 + 15 * i + (i >= 6 ? 10 : 0), hint[i], 4096, 2);
    Vw_Box("Es sind aktuell", "(noch) keine", tabs.n_einwirkungen == 0 ? "Einwirkungen" : "Lastfälle", "definiert!");
  } else {
    if (flags & 0x40) Xnchw_Settings().schnee_hoehe = 0;
    Xnchw_Tree_Show_Selected();
    if (!m.head) Edit_Nachweis_Einstellungen();
    for (;;) {
      const Xnchw_Extremierung* e = m.akt_extremierung;
      // Evaluated before every wait, since any event may have changed the current element. Rules
      // with auto_art set cannot be deleted through the button, nor can anything while the panel
      // forbids it.
      Change_Activity_PS(knopf_loeschen, (e && e->auto_art) || p.kein_loeschen ? -1 : 1);
      Change_Activity_PS(knopf_anmerkung, m.akt_nachweis && m.anmerkung_editor ? 1 : -1);
      id = Edit_Prop_Sheet();
      // Values of 0 and below also leave the loop and count as not ended regularly.
      if (id == kVwEnde || id == kVwAbbruch || id <= 0) break;
      // Tree ids have no upper limit here and must be caught before the switch. The displacement
      // is passed along because the tree's coordinates date from the time before the sheet was
      // moved.
      if (id >= kVwBaum) {
        int dx = 0, dy = 0;
        Inquire_Prop_Sheet_Displacement(&dx, &dy);
        updateTreeView(baum.tree, dx, dy, id);
        continue;
      }
      switch (id) {
        case kVwNeuNachweis: Add_Nachweis_Dialog(); break;
        case kVwNeuExtr: Xnchw_New_Extr_Sheet(); break;
        case kVwNeuLkom: Xnchw_New_Lkom_Sheet(); break;
        case kVwGenerieren: Edit_Lkom_Generation(nullptr); break;
        case kVwZustand: Zustand_Pruefen(); break;
        case kVwEinstellungen:
          Edit_Nachweis_Einstellungen();
          // The settings may have changed what the factors depend on, so they are applied again.
          Apply_NAD_EC0_Factors();
          break;
        case kVwLoeschen: Delete_Nachweis_Tree_Element(); break;
        case kVwTaste: {
          // A key is fetched only if one is waiting; otherwise 0 matches none of the cases.
          const int taste = hitkey() ? getkey() : 0;
          if (taste == kVwTasteEntf) Delete_Nachweis_Tree_Element();
          else if (taste == kVwTasteHoch) Vw_Nachbar(-1);
          else if (taste == kVwTasteRunter) Vw_Nachbar(1);
          break;
        }
        case kVwHilfe: Helpview(Xnchw_Switches_State()->help_key); break;
        case 13: case 25: case 31: case 43: Vw_Nummer_Geaendert(id); break;
        case kVwAnmerkung: Vw_Anmerkung(); break;
        case 15: case 26: case 32: case 44: Vw_Name_Geaendert(id); break;
        case 16:
          if (m.akt_nachweis) {
            // Touches bit 0 only: flags 6 become 7 when activated, and 7 becomes 6 when
            // deactivated.
            m.akt_nachweis->flags = (m.akt_nachweis->flags & ~1) | (p.aktiviert ? 1 : 0);
            View_Area_Set_Activity(p.v_info, 0);
            Xnchw_Show_Nachweis_Info();
          }
          break;
        case 17:
          if (m.akt_nachweis && m.akt_nachweis->typ) Helpview(m.akt_nachweis->typ->hilfe);
          break;
        case 18: Xnchw_Optionen_Sheet(); break;
        case 19: case 20: case 21: Xnchw_Objekt_Modus_Changed(id); break;
        case 22: case 23: case 24: Xnchw_Objekt_Auswahl(id); break;
        case 27: Vw_Extr_Standard(); break;
        case 28:
          if (m.akt_extremierung) {
            m.akt_extremierung->art = 2;
            Xnchw_Show_Extremierung(m.akt_extremierung);
          }
          break;
        case 29:
          if (m.akt_extremierung && m.akt_extremierung->nachweis && m.akt_extremierung->nachweis->typ) {
            Xnchw_Extremierung* e = m.akt_extremierung;
            Edit_Benutzer_Extremierung(e->nachweis, e);
            Xnchw_Show_Extremierung(e);
          }
          break;
        case 30: Vw_Extr_Tabelle(); break;
        case 33: Xnchw_Lkom_Nachbar(1); break;
        case 34: Xnchw_Lkom_Nachbar(0); break;
        case 35: Vw_Duplizieren(); break;
        case 36: Show_Lkom_Uebersicht(); break;
        case 37: Xnchw_Set_Lkom_Tabellenmodus(0); break;
        case 38:
          if (m.akt_lastkollektiv && m.akt_lastkollektiv->nachweis && m.akt_lastkollektiv->nachweis->typ) {
            Xnchw_Lastkollektiv* lk = m.akt_lastkollektiv;
            Edit_Lkom_Tabelle(lk->nachweis->typ, lk);
            Xnchw_Show_Lastkollektiv(lk);
          }
          break;
        // Ids 39, 40 and 41 give modes 1, 2 and 3; mode 0 has id 37, as 38 opens the table editor.
        case 39: case 40: case 41: Xnchw_Set_Lkom_Tabellenmodus(id - 38); break;
        case 42: Xnchw_Lkom_Take_Table(); break;
        case 45: Vw_Generierung_Auflisten(); break;
        case 46:
          // Opens the same dialog as the toolbar button, but with the current rule instead of
          // null.
          if (m.akt_generierung) Edit_Lkom_Generation(m.akt_generierung);
          break;
        case 47: case 48: case 49: case 50:
          // Id 49 means index 2 and therefore needs at least three buttons. n_zusatz is the count
          // at opening, so a button registered meanwhile does not react yet.
          if (id - kVwZusatz < n_zusatz && g_vw.zusatz[id - kVwZusatz].action) {
            g_vw.zusatz[id - kVwZusatz].action();
            Apply_NAD_EC0_Factors();
          }
          break;
        default: break;
      }
    }
  }
  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  // Moves the remembered centre along with the sheet: a shift of 40 to the right turns 512 into
  // 552 for the next opening.
  g_vw.cx += dx;
  g_vw.cy += dy;
  Check_Lkom_Limit();
  // Only a regular end writes to the request, and this must happen before the current pointers are
  // cleared below. Missing elements are reported as -1.
  if (request && id == kVwEnde) {
    // The verification of the current element counts as current too.
    const Xnchw_Nachweis* v = m.akt_nachweis                ? m.akt_nachweis
                              : m.akt_extremierung         ? m.akt_extremierung->nachweis
                              : m.akt_lastkollektiv        ? m.akt_lastkollektiv->nachweis
                              : m.akt_generierung          ? m.akt_generierung->nachweis
                                                           : nullptr;
    request->ids[0] = v ? v->nummer : -1;
    request->ids[1] = m.akt_extremierung ? m.akt_extremierung->nummer : -1;
    request->ids[2] = m.akt_lastkollektiv ? m.akt_lastkollektiv->nummer : -1;
  }
  Xnchw_Hide_Nachweis();
  Xnchw_Hide_Extremierung();
  Xnchw_Hide_Lastkollektiv();
  Xnchw_Hide_Generierung();
  m.akt_nachweis = nullptr;
  m.akt_extremierung = nullptr;
  m.akt_lastkollektiv = nullptr;
  m.akt_generierung = nullptr;
  Xnchw_Tree_Clear(0);
  deactivateTreeView(baum.tree);
  // A negative handle means that there is no info area; it is set back to -1 so that the area is
  // not deleted twice.
  if (p.v_info >= 0) View_Area_Delete(p.v_info);
  p.v_info = -1;
  Undefine_Prop_Sheet();
  baum.aktiv = 0;
  setTreeViewColours(&farben_alt);
  p.request_flags = 0;
  return id == kVwEnde ? 1 : 0;
}
