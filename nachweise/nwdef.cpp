/*
 * Parses the definitions file into the module state that Xnchw returns: a linked list of
 * verification types, a colour table and a tree of nodes. Load_Nachweis_Def takes an optional help
 * file name, then records until one fails, then hands the same open file to
 * Read_Def_Farben_Struktur. The order matters, since tree nodes take their titles from the types
 * and their colours from the table read before them. The helpers share one stream position, so a
 * reader that stops early decides what the next one sees.
 */
#include "nachweise/nwdef.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "itools/screen.h"
#include "itools/textfile.h"
#include "nachweise/nwfaktor.h"
#include "nachweise/xnchw.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/vukenv.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"

namespace {

// Copies at most `room` characters of text.
void Nwdef_Copy(char* target, int room, const char* text) {
  // The target needs room + 1 characters for the closing zero; a null text gives an empty string.
  const size_t n = text ? strnlen(text, static_cast<size_t>(room)) : 0;
  if (n) std::memcpy(target, text, n);
  target[n] = '\0';
}

bool Nwdef_Int(FILE* f, int* v) { return std::fscanf(f, "%d", v) == 1; }
// Integers that also accept 0x-hexadecimal and 0-octal notation.
bool Nwdef_Int_Any(FILE* f, int* v) { return std::fscanf(f, "%i", v) == 1; }

// The condition of a check box or radio button: "#" none, "(" two numbers
// and the closing character, anything else consumed.
void Nwdef_Condition(FILE* f, Xnchw_Option* o) {
  const int c = Skip_Blanks(f);
  o->bedingung = o->bedingung_2 = 0;
  if (c != '(') return;
  // One unreadable number clears both, so half a condition is never kept.
  if (!Nwdef_Int(f, &o->bedingung) || !Nwdef_Int(f, &o->bedingung_2)) o->bedingung = o->bedingung_2 = 0;
  Skip_Blanks(f);
}

// Reads one option into o; false when the list ends.
bool Nwdef_Option(FILE* f, Xnchw_Option* o) {
  int id = 0;
  if (!Nwdef_Int(f, &id) || id < 0) return false;
  int c = Skip_Blanks(f);
  // A Y clause sets the vertical offset and is followed by the id again, which replaces the first:
  // "3 Y 10 3 L" gives y 10 and id 3.
  while (c == 'Y') {
    if (!Nwdef_Int(f, &o->y) || !Nwdef_Int(f, &id) || id < 0) return false;
    c = Skip_Blanks(f);
  }
  o->id = id;
  switch (c) {
    case 'L':
      o->art = 1;
      if (!Nwdef_Int(f, &o->vorgabe)) return false;
      Nwdef_Condition(f, o);
      break;
    case 'A':
      o->art = 2;
      if (!Nwdef_Int(f, &o->vorgabe) || !Nwdef_Int(f, &o->gruppe) || !Nwdef_Int(f, &o->wert)) return false;
      Nwdef_Condition(f, o);
      break;
    case 'T':
      o->art = 3;
      if (!Nwdef_Int(f, &o->y) || !Nwdef_Int(f, &o->wert)) return false;
      break;
    case EOF:
      return false;
    default:
      o->art = 0;
      break;
  }
  if (!Nwdef_Int(f, &o->x)) return false;
  char label[kQuotedTextSize];
  if (Read_Quoted_Text(f, label) < 0) return false;
  Nwdef_Copy(o->text, 63, label);
  return true;
}

void Nwdef_Options(FILE* f, Xnchw_Nachweistyp* t) {
  for (Xnchw_Option& o : t->optionen) {
    o.id = o.gruppe = o.wert = o.vorgabe = o.bedingung = o.bedingung_2 = o.y = 0;
  }
  int count = 0;
  for (;;) {
    // Once the array is full, further options land in its last slot: of 22 options with room for
    // 20, slot 19 ends up with the 22nd.
    const int slot = count < kXnchwMaxOptionen ? count : kXnchwMaxOptionen - 1;
    Xnchw_Option o = t->optionen[slot];
    o.id = o.gruppe = o.wert = o.vorgabe = o.bedingung = o.bedingung_2 = o.y = 0;
    if (!Nwdef_Option(f, &o)) break;
    t->optionen[slot] = o;
    if (count < kXnchwMaxOptionen) ++count;
    else std::printf("maximale Anzahl von <IndivNachweisPropsButtons> erreicht!!\n");
  }
  t->n_optionen = count;
}

// Adds up the height from y 90, with 19 per option plus its own offset: one option with offset 10
// gives 90 + 10 + 19 = 119. The largest y is kept, because a negative offset can move back up.
// Without options the size fields stay untouched.
void Nwdef_Sheet_Size(Xnchw_Nachweistyp* t) {
  if (t->n_optionen <= 0) return;
  Pop_RFont(4096);
  int y = 90, width = 170, highest = y;
  for (int i = 0; i < t->n_optionen; ++i) {
    const Xnchw_Option& o = t->optionen[i];
    if (o.art >= 1 && o.art <= 3) {
      y += o.y;
      const int w = o.x + (o.art == 3 ? 30 : 50) + Text_Width_Pixels(Trim_Blanks_Static(o.text)) + 20;
      if (w > width) width = w;
    }
    y += 19;
    if (y > highest) highest = y;
  }
  Push_RFont();
  t->opt_hoehe = highest;
  t->opt_breite = width;
}

// Object kinds: a count, then per kind two numbers and a label.
void Nwdef_Objektarten(FILE* f, Xnchw_Nachweistyp* t) {
  int n = 0;
  if (!Nwdef_Int(f, &n)) n = 0;
  int held = 0;
  for (int k = 0; k < n; ++k) {
    int art = 0, modus = 0;
    if (!Nwdef_Int(f, &art) || !Nwdef_Int(f, &modus)) break;
    char label[kQuotedTextSize];
    if (Read_Quoted_Text(f, label) <= 0) break;
    // Surplus kinds are still read, so the stream reaches the number after the list.
    if (held < kXnchwMaxObjektarten) {
      t->objektart[held] = art;
      t->objektart_modus[held] = modus;
      Nwdef_Copy(t->objektart_name[held], 39, label);
      ++held;
    }
  }
  t->n_objektarten = held;
}

// Reads one record; false when the records end. A record whose first item
// was read stays in the list even when a later item fails.
bool Nwdef_Record(FILE* f, Xnchw_Modul& m) {
  int h[11];
  // The "#" of the next chapter is no number and ends the records here.
  if (!Nwdef_Int(f, &h[0])) return false;
  for (int i = 1; i < 11; ++i)
    if (!Nwdef_Int_Any(f, &h[i])) return false;
  auto* t = new (std::nothrow) Xnchw_Nachweistyp{};
  if (!t) return false;
  // Linking comes before the texts are read, while typen_anzahl grows only at the end, so the list
  // can be one longer than the count.
  t->prev = m.typen_tail;
  if (m.typen_tail) m.typen_tail->next = t;
  else m.typen_head = t;
  m.typen_tail = t;
  t->kennung = h[0];
  t->material = h[1];
  t->extr_modes = h[2];
  t->lkom_modes = h[3];
  t->klassen = h[4];
  t->klasse_std = h[5];
  t->kombinationen = h[6];
  t->kombination_std = h[7];
  t->regeln = h[8];
  t->regel_std = h[9];
  t->rechenart = h[10];
  char text[kQuotedTextSize];
  if (Read_Quoted_Text(f, text) < 0) return false;
  std::snprintf(t->bezeichnung, sizeof t->bezeichnung, "%-50.50s", text);
  if (Read_Quoted_Text(f, text) < 0) return false;
  Nwdef_Copy(t->beschreibung, 70, text);
  if (Read_Quoted_Text(f, text) < 0) return false;
  Nwdef_Copy(t->hilfe, 29, text);
  for (int& c : t->farbe_rgb)
    if (!Nwdef_Int(f, &c)) return false;
  Nwdef_Options(f, t);
  Nwdef_Sheet_Size(t);
  Nwdef_Objektarten(f, t);
  // Read as float and widened, so 1.1 is stored as 1.1f and not as the double 1.1.
  float faktor = 0;
  if (std::fscanf(f, "%f", &faktor) != 1) return false;
  t->generierungsfaktor = faktor;
  ++m.typen_anzahl;
  return true;
}

Xnchw_Strukturknoten* Nwdef_New_Node() {
  auto* node = new Xnchw_Strukturknoten{};
  node->text_farbe = BLACK_CI;
  node->symbol_farbe = BLACK_CI;
  node->hintergrund = WHITE_CI;
  node->auswahl_hintergrund = BLACK_CI;
  std::snprintf(node->titel, sizeof node->titel, "ROOT");
  return node;
}

int Nwdef_Farbe(int index, int fallback) {
  return index >= 0 && index < kXnchwFarben ? Xnchw().farben[index] : fallback;
}

}  // namespace

// The caller has consumed the "*" or "+" and owns the returned node, which is not linked yet.
Xnchw_Strukturknoten* Read_Strukturknoten(FILE* f, int kind) {
  if (!f) return nullptr;
  Xnchw_Strukturknoten* node = Nwdef_New_Node();
  if (kind == 1) {
    char title[kQuotedTextSize];
    // A group without title gets the empty one.
    if (Read_Quoted_Text(f, title) < 0) title[0] = '\0';
    Nwdef_Copy(node->titel, 50, title);
  } else {
    int id = 0;
    if (!Nwdef_Int(f, &id) || id <= 0) {
      std::printf("Formatfehler in Nachweis.def (Kap. STRUCTURE); Nachweis-Id?\n");
      delete node;
      return nullptr;
    }
    node->definition = id;
    const Xnchw_Nachweistyp* t = Xnchw_Find_Typ(id);
    Nwdef_Copy(node->titel, 50, t ? t->bezeichnung : "????????");
  }
  // Consumes the opening bracket; the call after the numbers takes the closing one. With fewer
  // than five numbers the defaults of Nwdef_New_Node remain.
  Skip_Blanks(f);
  int v[5];
  if (std::fscanf(f, "%d%d%d%d%d", &v[0], &v[1], &v[2], &v[3], &v[4]) == 5) {
    node->font = v[0] ? 0x11000 : 0x1000;
    node->text_farbe = Nwdef_Farbe(v[1], BLACK_CI);
    node->symbol_farbe = Nwdef_Farbe(v[2], BLACK_CI);
    node->hintergrund = Nwdef_Farbe(v[3], WHITE_CI);
    node->auswahl_hintergrund = Nwdef_Farbe(v[4], BLACK_CI);
  }
  Skip_Blanks(f);
  return node;
}

int Read_Def_Farben_Struktur(FILE* f) {
  Xnchw_Modul& m = Xnchw();
  if (!f || !Seek_Keyword_Value("#COLORS", f, nullptr)) return 0;
  char line[200];
  while (std::fgets(line, sizeof line, f)) {
    int index = 0, r = 0, g = 0, b = 0;
    if (std::sscanf(line, "%d%d%d%d", &index, &r, &g, &b) != 4 || index < 0) break;
    if (index < kXnchwFarben) m.farben[index] = Nearest_RGB_Color(r, g, b);
  }
  if (!Seek_Keyword_Value("#STRUCTURE", f, nullptr)) return 0;
  Xnchw_Strukturknoten* root = Nwdef_New_Node();
  root->expanded = 1;
  if (m.struktur) {
    // A new tree replaces the old one.
    Xnchw_Strukturknoten* old = m.struktur;
    // The module lets go of the tree and the selection first, so neither points at deleted nodes.
    m.struktur = nullptr;
    m.struktur_auswahl = nullptr;
    struct Walk {
      // Siblings are walked in the loop and only children recurse, so the depth follows the
      // nesting, not the number of nodes.
      static void Free(Xnchw_Strukturknoten* n) {
        while (n) {
          Xnchw_Strukturknoten* next = n->next;
          Free(n->child);
          delete n;
          n = next;
        }
      }
    };
    Walk::Free(old);
  }
  // The root is attached before the items are read, so after a format error the part built so far
  // still belongs to the module and the next read frees it.
  m.struktur = root;
  Xnchw_Strukturknoten* current = root;
  // Tells whether the next node goes below current or beside it. For "* A { + 1 } * B": A goes
  // below the root, "{" sets the flag, 1 goes below A, "}" climbs back to A, and B becomes A's
  // sibling.
  bool first_child = true;
  for (;;) {
    const int c = Skip_Blanks(f);
    if (c == '*' || c == '+') {
      Xnchw_Strukturknoten* node = Read_Strukturknoten(f, c == '*' ? 1 : 2);
      if (!node) return 0;
      if (first_child) {
        current->child = node;
        node->parent = current;
        first_child = false;
      } else {
        current->next = node;
        node->parent = current->parent;
      }
      current = node;
    } else if (c == '{') {
      first_child = true;
    } else if (c == '}') {
      // "{" right before: an empty group, the position stays on it.
      if (first_child) first_child = false;
      else if (current->parent) current = current->parent;
    } else if (c == '#') {
      return 1;
    } else {
      std::printf("Formatfehler in Nachweis.def (Kap. STRUCTURE); erwarte * + { }\n");
      return 0;
    }
  }
}

int Load_Nachweis_Def() {
  Xnchw_Modul& m = Xnchw();
  m.typen_anzahl = 0;
  const char* dir = CurOb_Privat_Datapath();
  char path[600];
  std::snprintf(path, sizeof path, "%s\\%s", dir ? dir : "", Nachweis_Def_Datei());
  FILE* f = Vuk_Fopen(path, "r");
  if (!f) {
    Init_Message();
    Fill_Message("Dateier÷ffungsfehler:");
    Fill_Message("%s", path);
    Draw_Message();
    return 0;
  }
  char help[kQuotedTextSize];
  if (Read_Quoted_Text(f, help) > 0) {
    char help_path[600];
    std::snprintf(help_path, sizeof help_path, "%s\\%s", dir ? dir : "", help);
    Append_Helpfile(help_path);
  }
  while (Nwdef_Record(f, m)) {
  }
  m.struktur_gelesen = Read_Def_Farben_Struktur(f);
  std::fclose(f);
  // Set whatever the chapters gave; their result is in struktur_gelesen. Standing before
  // Read_Nachweis_Val, it makes a Xnchw_Ensure_Definitions call from there return at once instead
  // of loading again.
  m.typen_geladen = 1;
  Read_Nachweis_Val();
  return 1;
}

int Xnchw_Ensure_Definitions() {
  if (Xnchw().typen_geladen) return 1;
  return Load_Nachweis_Def();
}
