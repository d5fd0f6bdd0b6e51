/*
 * Shows the verifications and their extreme rules, collectives and generation rules as a tree, and
 * describes a verification type in words. Xnchw_Tree_Build walks the module's lists and creates
 * the items; an item points to its element and the element's tree_item points back, so both sides
 * have to be cleared together. Events and the neighbour function lead from an item or list element
 * to the matching panel. Building, clearing and redrawing do nothing unless g_nwtree.aktiv is set.
 * The description functions also write normalised codes back into the type they describe.
 */
#include "nachweise/nwtree.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "nachweise/nwpanel.h"
#include "nachweise/nwmodel.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/treeview.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace {

Xnchw_Tree_State g_nwtree;
const int kNwtreeRegistered = Register_State_Reset([] {
  if (g_nwtree.tree) deleteTreeView(g_nwtree.tree);
  g_nwtree = Xnchw_Tree_State{};
});

// Colour sets and pictures of the item kinds; the palette lookup is made
// once per process, as the palette does not change.
struct Nwtree_Looks {
  bool farben_gemacht = false;
  // Each row is a colour set of palette indexes; -1 marks a slot without colour, and slots after
  // the end of a set stay 0.
  int farben[4][8] = {};
  unsigned char pixel[4][81] = {};
  // bilder points into pixel and farben, and bild_tabelle into bilder, so the pictures belong to
  // this one object and not to a copy of it.
  TreeViewImage bilder[4];
  const TreeViewImage* bild_tabelle[4] = {};
  int arten[4][4] = {};
};
Nwtree_Looks g_nwtree_looks;
// The reset also clears farben_gemacht, so the next use looks up the colours again.
const int kNwtreeLooksRegistered = Register_State_Reset([] { g_nwtree_looks = Nwtree_Looks{}; });

// Our own 9 x 9 pictures: a box, a diamond, a disc and a triangle, edged in
// the set's first colour and filled with its kind colour; 255 is clear.
void Nwtree_Make_Pictures() {
  // Fill slots in the sets of Xnchw_Init_Farben: light green for kind 0, blue for 1, red for 2 and
  // yellow for 3.
  static const int kFuellung[4] = {2, 3, 3, 5};
  for (int k = 0; k < 4; ++k) {
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) {
        const int dx = x - 4, dy = y - 4;
        int innen = 0;  // 0 outside, 1 edge, 2 inside
        switch (k) {
          case 0: innen = (x == 0 || y == 0 || x == 8 || y == 8) ? 1 : 2; break;
          // The sum of both distances from the centre makes the diamond: 4 is the edge, so an
          // offset of (2, 2) is edge and (1, 2) is inside.
          case 1: innen = std::abs(dx) + std::abs(dy) > 4 ? 0 : std::abs(dx) + std::abs(dy) == 4 ? 1 : 2; break;
          // Squared distances up to 10 are inside and 11 to 18 edge: an offset of (3, 1) gives 10
          // and is filled, (3, 3) gives 18 and is edge, (4, 2) gives 20 and is clear.
          case 2: innen = dx * dx + dy * dy > 18 ? 0 : dx * dx + dy * dy > 10 ? 1 : 2; break;
          default: {
            const int halb = y / 2;  // the triangle widens downwards
            innen = std::abs(dx) > halb ? 0 : (std::abs(dx) == halb || y == 8) ? 1 : 2;
          }
        }
        g_nwtree_looks.pixel[k][y * 9 + x] =
            static_cast<unsigned char>(innen == 0 ? 255 : innen == 1 ? 0 : kFuellung[k]);
      }
    g_nwtree_looks.bilder[k] = TreeViewImage{9, 9, g_nwtree_looks.pixel[k], g_nwtree_looks.farben[k]};
    g_nwtree_looks.bild_tabelle[k] = &g_nwtree_looks.bilder[k];
    g_nwtree_looks.arten[k][0] = k;
    g_nwtree_looks.arten[k][1] = g_nwtree_looks.arten[k][2] = g_nwtree_looks.arten[k][3] = -1;
  }
}

// The record behind every item: the tree's head first.
struct Nwtree_Item {
  // head has to stay the first member: the tree hands back TreeViewItem pointers, which are cast
  // to Nwtree_Item.
  TreeViewItem head;
  void* element;
  int kind;  // 0 verification, 1 extreme rule, 2 collective, 3 generation rule
};

void Nwtree_Delete_Item(TreeViewItem* item) {
  auto* record = reinterpret_cast<Nwtree_Item*>(item);
  // The text is freed with delete[], so an item's text must come from new char[], as in
  // Nwtree_Text and for the root.
  delete[] record->head.text;
  delete record;
}

// "%d: %s" with the name's blanks at both ends removed.
char* Nwtree_Text(int nummer, const char* name) {
  std::string s = name ? name : "";
  const size_t a = s.find_first_not_of(' ');
  s = a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
  s = std::to_string(nummer) + ": " + s;
  char* text = new (std::nothrow) char[s.size() + 1];
  if (text) std::memcpy(text, s.c_str(), s.size() + 1);
  return text;
}

// Takes over text: it belongs to the record, or is freed here when no record can be made. kind
// also serves as the picture number.
Nwtree_Item* Nwtree_New_Item(char* text, unsigned state, void* element, int kind) {
  auto* record = new (std::nothrow) Nwtree_Item{};
  if (!record) {
    delete[] text;
    return nullptr;
  }
  record->head.text = text;
  record->head.state = state;
  record->head.picture = kind;
  record->head.selected_picture = kind;
  record->element = element;
  record->kind = kind;
  return record;
}

TreeViewElement* Nwtree_Add(TreeViewElement* parent, int nummer, const char* name, unsigned state, void* element,
                            int kind) {
  Nwtree_Item* item = Nwtree_New_Item(Nwtree_Text(nummer, name), state, element, kind);
  if (!item) return nullptr;
  TreeViewElement* e = addTreeViewItem(g_nwtree.tree, parent, &item->head);
  // An item the tree did not take is not covered by its deleter and is freed here.
  if (!e) Nwtree_Delete_Item(&item->head);
  return e;
}

void Nwtree_Failed() {
  std::printf("Can't create NCHWTREEROOT\n");
  if (g_nwtree.tree) deleteTreeView(g_nwtree.tree);
  g_nwtree.tree = nullptr;
  g_nwtree.root = nullptr;
}

void Nwtree_Remove(void*& handle) {
  if (handle) removeTreeViewElement(g_nwtree.tree, static_cast<TreeViewElement*>(handle));
  handle = nullptr;
}

}  // namespace

Xnchw_Tree_State& Xnchw_Tree() {
  (void)kNwtreeRegistered;
  return g_nwtree;
}

// With rebuild 0 an existing tree keeps its root and the items are added below it, so
// Xnchw_Tree_Clear has to run first or they would appear twice. The result is 0 on failure, but
// also when no wanted element was found.
int Xnchw_Tree_Build(int rebuild) {
  if (!g_nwtree.aktiv) return 0;
  Xnchw_Modul& m = Xnchw();
  // The wanted numbers are kept by kind, so want[kind] works in take below. The module's fields go
  // to -1, and the three element numbers return only if their element is found.
  int want[4] = {m.sel_nachweis, m.sel_extremierung, m.sel_lastkollektiv, m.sel_generierung};
  m.sel_nachweis = m.sel_extremierung = m.sel_lastkollektiv = m.sel_generierung = -1;
  if (rebuild && g_nwtree.tree) {
    deleteTreeView(g_nwtree.tree);
    g_nwtree.tree = nullptr;
    g_nwtree.root = nullptr;
  }
  if (!g_nwtree.tree) {
    g_nwtree.tree = newTreeView();
    if (!g_nwtree.tree) {
      Nwtree_Failed();
      return 0;
    }
    setTreeViewItemDeleter(g_nwtree.tree, Nwtree_Delete_Item);
    char* text = new (std::nothrow) char[10];
    if (text) std::strcpy(text, "Nachweise");
    // The root has no element; the event code takes the null pointer as the sign to show the empty
    // panel.
    Nwtree_Item* root = text ? Nwtree_New_Item(text, 0x8000 | TREEVIEW_EXPANDED, nullptr, 0) : nullptr;
    g_nwtree.root = root ? addTreeViewItem(g_nwtree.tree, nullptr, &root->head) : nullptr;
    if (!g_nwtree.root) {
      if (root) Nwtree_Delete_Item(&root->head);
      Nwtree_Failed();
      return 0;
    }
  }
  TreeViewElement* selected = nullptr;
  for (Xnchw_Nachweis* v = m.head; v; v = v->next) {
    if (m.typ_filter && !m.typ_filter(v->typ ? v->typ->kennung : 0)) continue;
    auto* parent = Nwtree_Add(g_nwtree.root, v->nummer, v->name, 0x8000u | (v->tree_state & TREEVIEW_EXPANDED), v, 0);
    // Without its verification item the children have no parent, so the whole tree is given up; a
    // child that fails only leaves its own tree_item null.
    if (!parent) {
      Nwtree_Failed();
      return 0;
    }
    v->tree_item = parent;
    const bool wanted = v->nummer == want[0];
    if (wanted) selected = parent;
    // Within the wanted verification its wanted element wins, and that
    // number stays wanted.
    auto take = [&](void* item, int nummer, int kind, int& sel) {
      // The kinds are visited in the order 1, 2, 3 and a later hit replaces selected: with extreme
      // rule 2 and generation rule 3 both wanted and present, the generation rule is shown, though
      // both numbers are put back.
      if (!wanted || !item || nummer != want[kind]) return;
      selected = static_cast<TreeViewElement*>(item);
      sel = want[kind];
    };
    for (Xnchw_Extremierung* e = v->extr_head; e; e = e->next) {
      e->tree_item = Nwtree_Add(parent, e->nummer, e->name, 0x8000, e, 1);
      take(e->tree_item, e->nummer, 1, m.sel_extremierung);
    }
    for (Xnchw_Lastkollektiv* lk = v->lkom_head; lk; lk = lk->next) {
      lk->tree_item = Nwtree_Add(parent, lk->nummer, lk->name, 0x8000, lk, 2);
      take(lk->tree_item, lk->nummer, 2, m.sel_lastkollektiv);
    }
    for (Xnchw_Generierungsvorschrift* g = v->gen_head; g; g = g->next) {
      g->tree_item = Nwtree_Add(parent, g->nummer, g->name, 0x8000, g, 3);
      take(g->tree_item, g->nummer, 3, m.sel_generierung);
    }
  }
  Xnchw_Init_Farben();
  return selected ? showTreeViewElement(g_nwtree.tree, selected, 1) : 0;
}

void Xnchw_Init_Farben() {
  if (g_nwtree_looks.farben_gemacht) return;
  constexpr int kKeine = -1, kEnde = -2;
  static const int kRgb[4][8] = {
      {0x000000, 0x808080, 0x80E080, kKeine, 0xFFFFFF, kEnde},
      {0x000000, 0xC0C0C0, 0x808080, 0x0000C0, kKeine, 0xFFFFFF, kEnde},
      {0x000000, 0xC0C0C0, 0x808080, 0xFF0000, kKeine, 0xFFFFFF, kEnde},
      {0x000000, 0x808000, 0x808080, 0xFF0000, kKeine, 0xFFFF00, 0xFFFFFF, kEnde}};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < 8; ++i) {
      const int rgb = kRgb[k][i];
      // The check comes before the lookup, so the zeros that fill up a row of kRgb are not turned
      // into black.
      if (rgb == kEnde) break;
      g_nwtree_looks.farben[k][i] =
          rgb == kKeine ? -1 : Nearest_Color_Index(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
    }
  g_nwtree_looks.farben_gemacht = true;
}

const int* Xnchw_Farben(int kind) {
  Xnchw_Init_Farben();
  return kind >= 0 && kind < 4 ? g_nwtree_looks.farben[kind] : nullptr;
}

void Xnchw_Tree_Images(TreeViewDescriptor* descriptor) {
  // The pictures refer to the colour sets, which have to be filled before the tree gets them.
  Xnchw_Init_Farben();
  Nwtree_Make_Pictures();
  setTreeViewImages(descriptor, 4, g_nwtree_looks.arten, 4, g_nwtree_looks.bild_tabelle);
}

void Xnchw_Tree_Clear(int redraw) {
  if (!g_nwtree.aktiv || !g_nwtree.tree) return;
  clearTreeViewSelection(g_nwtree.tree);
  for (Xnchw_Nachweis* v = Xnchw().head; v; v = v->next) {
    if (!v->tree_item) continue;
    for (Xnchw_Extremierung* e = v->extr_head; e; e = e->next) Nwtree_Remove(e->tree_item);
    for (Xnchw_Lastkollektiv* lk = v->lkom_head; lk; lk = lk->next) Nwtree_Remove(lk->tree_item);
    // The generation rules' items go with their verification's.
    for (Xnchw_Generierungsvorschrift* g = v->gen_head; g; g = g->next) g->tree_item = nullptr;
    Nwtree_Remove(v->tree_item);
  }
  if (redraw) Xnchw_Tree_Redraw();
}

void Xnchw_Tree_Redraw() {
  if (!g_nwtree.aktiv || !g_nwtree.tree) return;
  redrawTreeView(g_nwtree.tree);
}

int Xnchw_Tree_Event(TreeView* tree, TreeViewItem* item, int event, void* element) {
  // Bits 0 and 1 both select the item and show its panel; bit 0 alone ends here, while bit 1 goes
  // on to the default handler.
  if ((event & 0x3) && item) {
    setTreeViewSelection(tree, static_cast<TreeViewElement*>(element));
    const auto* record = reinterpret_cast<const Nwtree_Item*>(item);
    if (!record->element) Xnchw_Show_Leer();
    else if (record->kind == 0) Xnchw_Show_Nachweis(static_cast<Xnchw_Nachweis*>(record->element));
    else if (record->kind == 1) Xnchw_Show_Extremierung(static_cast<Xnchw_Extremierung*>(record->element));
    else if (record->kind == 2) Xnchw_Show_Lastkollektiv(static_cast<Xnchw_Lastkollektiv*>(record->element));
    else Xnchw_Show_Generierung(static_cast<Xnchw_Generierungsvorschrift*>(record->element));
    if (!(event & 0x2)) return 0;
    // The default handler has not run yet, so the item still has its old state; tree_state stores
    // the opposite, 0 for an expanded item and 2 for a folded one. The next build reads it back.
    if (record->kind == 0 && record->element)
      static_cast<Xnchw_Nachweis*>(record->element)->tree_state = (item->state & TREEVIEW_EXPANDED) ? 0 : 2;
  }
  return Default_TreeView_Check_Event_Fct(tree, item, event, element);
}

int Xnchw_Tree_Show_Selected() {
  TreeViewElement* e = g_nwtree.aktiv && g_nwtree.tree ? getTreeViewSelection(g_nwtree.tree) : nullptr;
  const auto* record = e ? reinterpret_cast<const Nwtree_Item*>(getTreeViewItem(e)) : nullptr;
  if (!record || !record->element) {
    Xnchw_Show_Leer();
    return 0;
  }
  if (record->kind == 0) Xnchw_Show_Nachweis(static_cast<Xnchw_Nachweis*>(record->element));
  else if (record->kind == 1) Xnchw_Show_Extremierung(static_cast<Xnchw_Extremierung*>(record->element));
  else if (record->kind == 2) Xnchw_Show_Lastkollektiv(static_cast<Xnchw_Lastkollektiv*>(record->element));
  else Xnchw_Show_Generierung(static_cast<Xnchw_Generierungsvorschrift*>(record->element));
  return 1;
}

// A nonzero direction goes to the next collective, 0 to the previous one; at either end of the
// list nothing changes. The panel switches even when there is no tree.
void Xnchw_Lkom_Nachbar(int direction) {
  Xnchw_Lastkollektiv* lk = Xnchw().akt_lastkollektiv;
  if (!lk) return;
  Xnchw_Lastkollektiv* other = direction ? lk->next : lk->prev;
  if (!other) return;
  if (g_nwtree.aktiv && g_nwtree.tree) {
    clearTreeViewSelection(g_nwtree.tree);
    if (other->tree_item) setTreeViewSelection(g_nwtree.tree, static_cast<TreeViewElement*>(other->tree_item));
  }
  Xnchw_Show_Lastkollektiv(other);
}

// --- Descriptions ----------------------------------------------------------------------------

namespace {

// Codes 1, 2 and 4 add up, so 5 = 1 + 4 is reinforced concrete and timber; 8 and 16 are matched
// only on their own.
const char* Nwtree_Material(const Xnchw_Nachweistyp* typ) {
  switch (typ->material) {
    case 1: return "Stahlbeton";
    case 2: return "Stahl";
    case 3: return "Stahlbeton und Stahl";
    case 4: return "Holz";
    case 5: return "Stahlbeton und Holz";
    case 6: return "Stahl und Holz";
    case 7: return "Stahlbeton, Stahl und Holz";
    case 8: return "benutzerdefinierte Materialien";
    case 16: return "Stahlbeton (Brückenbau)";
    default: return "alle Materialien";
  }
}

// The material text; an unknown code becomes 15 (all materials).
const char* Nwtree_Material_Fix(Xnchw_Nachweistyp* typ) {
  const char* text = Nwtree_Material(typ);
  // The code is changed in the type itself. 15 leads to the same text, so a second call changes
  // nothing.
  if (std::strcmp(text, "alle Materialien") == 0) typ->material = 15;
  return text;
}

const char* Nwtree_Extr_Text(const Xnchw_Nachweistyp* typ) {
  const int mode = Xnchw().rechenmodus;
  // Each bit stands for one calculation mode: with mode 1, extr_modes 2 and lkom_modes 0 the
  // result is "erforderlich", and with lkom_modes 2 it is "erlaubt".
  if (!((typ->extr_modes >> mode) & 1)) return "Extremierungen nicht möglich";
  return ((typ->lkom_modes >> mode) & 1) ? "Extremierungen erlaubt" : "Extremierungen erforderlich";
}

const char* Nwtree_Lkom_Text(const Xnchw_Nachweistyp* typ) {
  const int mode = Xnchw().rechenmodus;
  if (!((typ->lkom_modes >> mode) & 1)) return "Lastkollektive nicht möglich";
  return ((typ->extr_modes >> mode) & 1) ? "Lastkollektive erlaubt" : "Lastkollektive erforderlich";
}

const char* Nwtree_Regel(int regeln) {
  switch (regeln) {
    case 1: return "DIN1055-100";
    case 2: return "Eurocode";
    case 4: return "DIN 18800";
    case 8: return "charakteristisch";
    case 16: return "DIN 1072";
    case 32: return "Brückenbau";
    default: return "einstellbar";
  }
}

const char* Nwtree_Rechenart(int rechenart) {
  return rechenart == 1   ? "lineare Schnittgrößenberechnung"
         : rechenart == 2 ? "nichtlineare Schnittgrößenberechnung"
                          : "keine Angaben";
}

}  // namespace

const char* Xnchw_Typ_Material_Text(Xnchw_Nachweistyp* typ) { return Nwtree_Material_Fix(typ); }
const char* Xnchw_Typ_Extr_Text(const Xnchw_Nachweistyp* typ) { return Nwtree_Extr_Text(typ); }
const char* Xnchw_Typ_Lkom_Text(const Xnchw_Nachweistyp* typ) { return Nwtree_Lkom_Text(typ); }
const char* Xnchw_Typ_Regel_Text(int regeln) { return Nwtree_Regel(regeln); }
const char* Xnchw_Typ_Rechenart_Text(int rechenart) { return Nwtree_Rechenart(rechenart); }

void Xnchw_Show_Nachweis_Info() {
  const int area = Xnchw_Panel().v_info;
  if (area < 0) return;
  View_Area_Clear(area);
  const Xnchw_Nachweis* v = Xnchw().akt_nachweis;
  if (!v || !v->typ) return;
  // const is cast away because unknown codes for material, combinations and class are written back
  // below.
  auto* typ = const_cast<Xnchw_Nachweistyp*>(v->typ);
  const int green = Nearest_Color_Index(50, 170, 50);
  auto label = [&](int y, const char* text) { View_Area_Add_Text(area, 10, y, text, 4098, green, 0); };
  auto value = [&](int y, const char* text, int colour) { View_Area_Add_Text(area, 25, y, text, 4096, colour, 0); };
  int d = 0;
  if (!(v->flags & 1)) {
    View_Area_Add_Text(area, 10, 20, "Der Nachweis ist deaktiviert!", 4096 | 0x10000, RED_CI, 0);
    d = 20;
  }
  label(20 + d, "NACHWEISTYP:");
  value(34 + d, Nwtree_Material_Fix(typ), BLACK_CI);
  value(46 + d, typ->beschreibung, BLACK_CI);
  // o is the line of the class text; a serviceability type needs a second line and moves it on by
  // 15, so without the notice the next heading stands at 61 + 15 + 20 = 96 instead of 81.
  int o = 61 + d;
  if (typ->klassen == 1) {
    value(o, "Tragfähigkeitsnachweis", BLACK_CI);
  } else if (typ->klassen == 3) {
    value(o, "Nachweistyp frei wählbar", BLACK_CI);
  } else if (typ->klassen == 2) {
    value(o, "Gebrauchstauglichkeitsnachweis", BLACK_CI);
    static const char* const kKombi[9] = {nullptr,
                                          "für seltene Kombinationen",
                                          "für häufige Kombinationen",
                                          "für seltene oder häufige Kombinationen",
                                          "für quasiständige Kombinationen",
                                          "für seltene oder quasiständige Kombinationen",
                                          "für häufige oder quasiständige Kombinationen",
                                          nullptr,
                                          "für nicht-häufige Kombinationen"};
    // 1, 2 and 4 add up to the combined texts; 7, holding all three, has none and counts as free
    // choice, as does a value outside 1 to 8.
    const int k = typ->kombinationen;
    const char* text = k >= 1 && k <= 8 && kKombi[k] ? kKombi[k] : nullptr;
    if (!text) {
      text = "für frei wählbare Kombinationen";
      typ->kombinationen = 7;
    }
    o += 15;
    value(o, text, BLACK_CI);
  } else {
    value(o, "Nachweistyp irelevant", BLACK_CI);
    typ->klassen = 0;
  }
  label(o + 20, "LASTKOMBINATIONEN:");
  value(o + 34, Nwtree_Extr_Text(typ), BLACK_CI);
  value(o + 48, Nwtree_Lkom_Text(typ), BLACK_CI);
  value(o + 62, (std::string("Kombinationsregel: ") + Nwtree_Regel(typ->regeln)).c_str(), BLACK_CI);
  label(o + 82, "RECHENMODUS:");
  value(o + 96, Nwtree_Rechenart(typ->rechenart), BLACK_CI);
  label(o + 116, "OPTIONALE EINSTELLUNGEN:");
  if (typ->n_optionen <= 0) {
    value(o + 130, "nicht vorhanden", BLACK_CI);
  } else {
    int y = o + 130;
    for (int k = 0; k < typ->n_optionen && k < kXnchwMaxOptionen; ++k) {
      const Xnchw_Option& opt = typ->optionen[k];
      if (k > 0) y += 15;
      // opt.y is scaled by 15/19 in whole numbers and added to the running y, so 19 moves this
      // line and all later ones down by 15, and 18 by 14.
      y += opt.y * 15 / 19;
      // A condition below 1 means none. Otherwise a check box with that id must be set in the
      // verification, or the option is drawn grey.
      bool enabled = opt.bedingung < 1;
      for (int i = 0; !enabled && i < typ->n_optionen; ++i)
        if (typ->optionen[i].art == 1 && typ->optionen[i].id == opt.bedingung) enabled = v->optionen[i] != 0;
      const int colour = enabled ? BLACK_CI : DGREY_CI;
      if (opt.art == 3) {
        View_Area_Add_Text(area, opt.x + 15, y, opt.text, 4096, BLACK_CI, 0);
        continue;
      }
      bool on = v->optionen[k] != 0;
      // The choice of a radio group is stored with the group's first option: if options 2 and 3
      // share a group and v->optionen[2] is 5, the one whose wert is 5 is marked.
      if (opt.art == 2) {
        int group = v->optionen[k];
        for (int i = 0; i < k; ++i)
          if (typ->optionen[i].art == 2 && typ->optionen[i].gruppe == opt.gruppe) {
            group = v->optionen[i];
            break;
          }
        on = group == opt.wert;
      }
      const char* mark = opt.art == 1 ? (on ? "[x]" : "[ ]") : (on ? "(o)" : "( )");
      View_Area_Add_Text(area, opt.x + 15, y, mark, 4096, colour, 0);
      View_Area_Add_Text(area, opt.x + 31, y, opt.text, 4096, colour, 0);
    }
  }
  View_Area_Scroll_To(area, 0, 0);
  View_Area_Refresh(area);
  View_Area_Set_Activity(area, 0);
}

void Xnchw_Draw_Typ_Info(int left, int top, int right, int bottom, int index) {
  Xnchw_Modul& m = Xnchw();
  Xnchw_Nachweistyp* typ = nullptr;
  int k = 0;
  for (Xnchw_Nachweistyp* t = m.typen_head; t; t = t->next) {
    if (m.typ_filter && !m.typ_filter(t->kennung)) continue;
    if (!typ) typ = t;
    // index counts only the types that pass the filter. typ already holds the first of them, so an
    // index out of range shows that one.
    if (k++ == index) {
      typ = t;
      break;
    }
  }
  Clear_Area_of_PS(left, top, right, bottom);
  if (!typ) return;
  auto label = [&](int y, const char* text) { Draw_Funny_Text_to_PS(left, top + y, text, 4098, 0); };
  auto value = [&](int y, const char* text) { Draw_Funny_Text_to_PS(left + 75, top + y, text, 4096, 0); };
  char text[80];
  label(15, "BEZEICHNUNG:");
  value(15, typ->bezeichnung);
  value(27, typ->beschreibung);
  std::snprintf(text, sizeof text, "interne Nummer = %d", typ->kennung);
  value(39, text);
  label(57, "MATERIAL:");
  value(57, Nwtree_Material_Fix(typ));
  label(75, "KOMBI-TYPEN:");
  value(75, Nwtree_Extr_Text(typ));
  value(89, Nwtree_Lkom_Text(typ));
  label(107, "NACHWEISTYP:");
  // 125 follows the class line at 107; the combination line at 121 pushes the rest to 139.
  int y = 125;
  if (typ->klassen == 1) {
    value(107, "Tragfähigkeitsnachweis");
  } else if (typ->klassen == 2) {
    value(107, "Gebrauchstauglichkeitsnachweis");
    static const char* const kKombi[9] = {nullptr,        "selten",       "häufig", "selten oder häufig",
                                          "quasiständig", "selten oder quasiständig", "häufig oder quasiständig",
                                          nullptr,        "nicht-häufig"};
    const int c = typ->kombinationen;
    const char* kombi = c >= 1 && c <= 8 && kKombi[c] ? kKombi[c] : nullptr;
    if (!kombi) {
      kombi = "frei wählbar";
      typ->kombinationen = 7;
    }
    label(121, "KOMBINATION:");
    value(121, kombi);
    y = 139;
  } else if (typ->klassen == 3) {
    value(107, "frei wählbar");
  } else {
    value(107, "irelevant");
    typ->klassen = 0;
  }
  label(y, "KOMBI-REGEL:");
  value(y, Nwtree_Regel(typ->regeln));
  label(y + 18, "OPTIONEN:");
  value(y + 18, typ->n_optionen > 0 ? "einstellbar" : "keine");
  label(y + 36, "RECHENMODUS:");
  value(y + 36, Nwtree_Rechenart(typ->rechenart));
}
