/*
 * Creates a verification from a chosen type and gives it its first rules. The type comes either
 * from a sheet with a plain list or, when the structure tree was read, from the tree selection;
 * both paths meet before anything is created, so a cancel leaves the model unchanged. The new
 * element then receives name, number and the defaults of its type. The tree view is cleared before
 * the list is sorted and is built again after the rules exist, with the new verification selected
 * and shown.
 */
#include "nachweise/nwneuer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "nachweise/nwauto.h"
#include "nachweise/nwdef.h"
#include "nachweise/nwextr.h"
#include "nachweise/nwgenvor.h"
#include "nachweise/nwpanel.h"
#include "nachweise/nwtree.h"
#include "nachweise/treecompare.h"
#include "nachweise/xnchw.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace {

constexpr int kNwneuerListe = 1, kNwneuerTypname = 2, kNwneuerNummer = 3, kNwneuerName = 4;
constexpr int kNwneuerOk = 11, kNwneuerAbbruch = 12;

// Centre of the sheet between two openings; a negative cx means it has not been placed yet.
struct Nwneuer_State {
  int cx = -1, cy = -1;
  void Reset() { *this = Nwneuer_State{}; }
};
Nwneuer_State g_nwneuer;
const int kNwneuerRegistered = Register_State_Reset([] { g_nwneuer.Reset(); });

// Without a filter function every type is offered.
bool Nwneuer_Angeboten(const Xnchw_Nachweistyp* t) {
  const Xnchw_Modul& m = Xnchw();
  return !m.typ_filter || m.typ_filter(t->kennung);
}

// Maps a row of the list to its type by counting offered types only. With three types of which the
// second is filtered out, index 1 gives the third. The loops that count and fill the list use the
// same test, and must, or rows and types would drift apart. Null when no type has that row.
const Xnchw_Nachweistyp* Nwneuer_Typ(int index) {
  int k = 0;
  for (const Xnchw_Nachweistyp* t = Xnchw().typen_head; t; t = t->next)
    if (Nwneuer_Angeboten(t) && k++ == index) return t;
  return nullptr;
}

// An empty text counts as blank too.
bool Nwneuer_Leer(const char* text) {
  for (const char* p = text; *p; ++p)
    if (*p != ' ') return false;
  return true;
}

void Nwneuer_Box(const char* titel, const char* a, const char* b = nullptr) {
  Init_Message();
  if (titel) Set_Message_Title(titel);
  Fill_Message("%s", a);
  if (b) Fill_Message("%s", b);
  Draw_Message();
}

// The plain list: the chosen type, its number and name; false on cancel.
bool Nwneuer_Sheet(double* nummer, char* name, const Xnchw_Nachweistyp** typ) {
  if (g_nwneuer.cx < 0) {
    g_nwneuer.cx = NPIXEL_X / 2;
    g_nwneuer.cy = NPIXEL_Y / 2;
  }
  int x1 = g_nwneuer.cx - 172, y1 = g_nwneuer.cy - 185, x2 = g_nwneuer.cx + 172, y2 = g_nwneuer.cy + 184;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "einen neuen Nachweis hinzufügen", 7, 1);
  Draw_Funny_Text_to_PS(x1 + 17, y1 + 58, "Zuordnung zum Nachweistyp", 0, 0);
  // The same heading one pixel further right makes the strokes thicker.
  Draw_Funny_Text_to_PS(x1 + 18, y1 + 58, "Zuordnung zum Nachweistyp", 0, 0);
  Draw_Funny_Text_to_PS(x1 + 17, y1 + 109, "Nummer und Bezeichung des neuen Nachweises", 0, 0);
  int index = 0;
  int n = 0;
  for (const Xnchw_Nachweistyp* t = Xnchw().typen_head; t; t = t->next)
    if (Nwneuer_Angeboten(t)) ++n;
  // The list gets at least one row even if the filter rejects every type. Index 0 then finds no
  // type, and OK ends like a cancel.
  const int liste = Add_Stringlist_to_PS(x1 + 18, y1 + 65, 0, kNwneuerListe, 35, 18, std::max(n, 1), &index);
  for (const Xnchw_Nachweistyp* t = Xnchw().typen_head; t; t = t->next)
    if (Nwneuer_Angeboten(t))
      Fill_Stringlist_of_PS(liste, Nearest_Color_Index(t->farbe_rgb[0], t->farbe_rgb[1], t->farbe_rgb[2]),
                            t->bezeichnung);
  Add_Float_to_PS(x1 + 18, y1 + 116, kNwneuerNummer, 1, nummer, "%4.0f", 4);
  const int text = Add_Text_to_PS(x1 + 74, y1 + 116, kNwneuerName, 1, name, 30, 50);
  Set_Text_Button_to_ScrollMode(text, 50);
  Add_Single_Button_to_PS(x1 + 299, y1 + 99, kNwneuerTypname, 1, 0,
                          "Bezeichnung des\nNachweistyps als\nNachweisbezeichnung\nübernehmen", 0);
  Add_Single_Button_to_PS(x1 + 305, y2 - 28, kNwneuerOk, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Add_Single_Button_to_PS(x1 + 15, y2 - 28, kNwneuerAbbruch, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Help_to_PS(x1 + 161, y2 - 28, "XNCHW_NEWNCHW");
  msStCu(x1 + 100, y1 + 75);
  Activate_Prop_Sheet();
  // The description sits under the drop-down list, above the buttons.
  const int dl = x1 + 17, dt = y1 + 140, dr = x2 - 17, db = y1 + 326;
  // Drawn once for the initial row; later drawings follow changes in the list.
  Xnchw_Draw_Typ_Info(dl, dt, dr, db, index);
  int id;
  for (;;) {
    id = Edit_Prop_Sheet();
    if (id == kNwneuerListe) {
      Xnchw_Draw_Typ_Info(dl, dt, dr, db, index);
    } else if (id == kNwneuerTypname) {
      if (const Xnchw_Nachweistyp* t = Nwneuer_Typ(index)) {
        // The 51 is the size of the caller's buffer, which sizeof cannot tell from a pointer. The
        // text control was given the same buffer.
        std::snprintf(name, 51, "%s", t->bezeichnung);
        Change_Activity_PS(text, 1);
      }
    } else if (id == kNwneuerOk || id == kNwneuerAbbruch || id <= 0) {
      break;
    }
  }
  int dx = 0, dy = 0;
  // Must be read before the sheet is removed; the shift moves the centre for the next opening.
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  g_nwneuer.cx += dx;
  g_nwneuer.cy += dy;
  Undefine_Prop_Sheet();
  if (id != kNwneuerOk) return false;
  *typ = Nwneuer_Typ(index);
  return *typ != nullptr;
}

// Gives a new verification its starting content. If its type allows extreme rules in the current
// mode, it gets the automatic set or one standard rule; otherwise it gets a generation rule,
// provided automatic generation is switched on. The type must already be set.
void Nwneuer_Erste_Regeln(Xnchw_Nachweis* v) {
  const Xnchw_Nachweistyp& typ = *v->typ;
  if ((typ.extr_modes >> Xnchw().rechenmodus) & 1) {
    // The automatic set replaces the single standard rule, so the function ends here.
    if (Uses_Auto_Extremierungen(v)) {
      Regenerate_Auto_Extremierungen(v);
      return;
    }
    Xnchw_Extremierung* e = Xnchw_New_Extremierung(v);
    if (!e) {
      Nwneuer_Box("Speicherallokierungsfehler", "Extremierung kann nicht erzeugt werden!");
      return;
    }
    std::snprintf(e->name, sizeof e->name, "%-30s", "Standardkombination");
    e->nummer = 1;
    e->art = 1;
    int count = 0, regel = 0, basis = 0, klasse = 0, kombination = 0;
    e->eintraege = Build_Standard_Extremierung(v, &count, &regel, &basis, &klasse, &kombination);
    // A failed table leaves a rule with zero entries instead of a count without data.
    e->n_eintraege = e->eintraege ? count : 0;
    e->regel = e->regel_std = regel;
    e->basis = e->basis_std = basis;
    e->klasse = e->klasse_std = klasse;
    e->kombination = e->kombination_std = kombination;
    e->kombityp = 0;
    ++v->n_extremierungen;
    return;
  }
  if (!Xnchw_Switches_State()->auto_generierung) return;
  Xnchw_Generierungsvorschrift* g = Create_Standard_Generierungsvorschrift(v);
  if (!g) return;
  // The generator takes no arguments and works on shared state. The rule is loaded into it first,
  // then the factor tables are built and filled from the rule, and after generating the result is
  // saved back into the rule.
  Load_Generierungsvorschrift(g);
  Build_Faktor_Tabellen();
  Load_Vorschrift_Faktoren(g);
  Do_Generate_Lkoms();
  Save_Generierungsvorschrift(v, g);
  Select_Generation_Nachweis();
  ++v->n_generierungen;
  // The tree was cleared earlier and is built again by the caller, so the rule starts without a
  // row.
  g->tree_item = nullptr;
}

}  // namespace

int Add_Nachweis_Dialog() {
  (void)kNwneuerRegistered;
  if (!Xnchw_Ensure_Definitions()) return 0;
  Xnchw_Modul& m = Xnchw();
  // Proposes the highest number plus 1, so 5 and 2 lead to 6, and 1 for an empty list.
  int hoechste = 0;
  for (const Xnchw_Nachweis* v = m.head; v; v = v->next) hoechste = std::max(hoechste, v->nummer);
  double nummer = m.head ? hoechste + 1 : 1;
  char name[51];
  // Thirty blanks stand for "no name entered" and later select the type's name. The tree path
  // never asks for a name, so it always ends there.
  std::snprintf(name, sizeof name, "%30s", "");
  const Xnchw_Nachweistyp* typ = nullptr;
  if (m.struktur_gelesen) {
    typ = Select_Nachweistyp();
    if (!typ) return 0;
  } else if (!Nwneuer_Sheet(&nummer, name, &typ)) {
    return 0;
  }

  Xnchw_Nachweis* v = Xnchw_New_Nachweis();
  if (!v) {
    Nwneuer_Box("Speicherallokierungsfehler", "Nachweis kann nicht erzeugt werden!");
    return 0;
  }
  for (char* p = name; *p; ++p)
    if (*p == '\'') *p = '`';
  std::snprintf(v->name, sizeof v->name, "%s", Nwneuer_Leer(name) ? typ->bezeichnung : name);
  v->nummer = static_cast<int>(std::lround(nummer));
  // A number below 1 is reported and replaced by 1 instead of ending the dialog; the verification
  // already exists at this point.
  if (v->nummer < 1) {
    Nwneuer_Box(nullptr, "Nachweisnummer muß", "größer als 0 sein!");
    v->nummer = 1;
  }
  v->typ = typ;
  // The type's defaults are copied, so the verification holds option values of its own.
  for (int i = 0; i < kXnchwMaxOptionen; ++i) v->optionen[i] = typ->optionen[i].vorgabe;
  v->flags = 1;
  for (int i = 0; i < kXnchwMaxObjektarten; ++i) v->objekt_modus[i] = typ->objektart_modus[i];
  v->tree_state = 2;
  Xnchw_Tree_Clear(0);
  Xnchw_Sort_Nachweise();
  Nwneuer_Erste_Regeln(v);
  // Read after the correction above, so the selection carries the final number.
  m.sel_nachweis = v->nummer;
  m.sel_extremierung = m.sel_lastkollektiv = m.sel_generierung = -1;
  Xnchw_Tree_Build(0);
  Xnchw_Tree_Redraw();
  Xnchw_Show_Nachweis(v);
  return 1;
}
