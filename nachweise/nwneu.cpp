// The two small sheets that add a load collective or an extreme rule to a
// verification of the management.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "nachweise/nwextr.h"
#include "nachweise/nwlkomtab.h"
#include "nachweise/nwpanel.h"
#include "nachweise/nwtab.h"
#include "nachweise/nwtree.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace {

constexpr int kNwneuBreite = 276, kNwneuHoehe = 187;
constexpr int kNwneuOk = 1, kNwneuAbbruch = 2, kNwneuListe = 10;

// Position memory for the two sheets, indexed 0 for the collective and 1 for the extreme rule. A
// negative cx means the sheet has not been placed yet.
struct Nwneu_State {
  int cx[2] = {-1, -1}, cy[2] = {-1, -1};  // centres of the two sheets
  void Reset() { *this = Nwneu_State{}; }
};
Nwneu_State g_nwneu;
const int kNwneuRegistered = Register_State_Reset([] { g_nwneu.Reset(); });

// Texts that differ between the collective (0) and the extreme rule (1).
struct Nwneu_Texte {
  const char* titel;
  const char* kein[2];  // lines 2 and 3 of "no verification qualifies"
  const char* falsch[3];  // the lines after the first of "the chosen one does not" (NULL ends)
  // A printf format for the proposed name. It must take exactly one double, because the number is
  // held as a double for the input field.
  const char* name;
  const char* hilfe;
};
// The index is not art itself: art 1 selects entry 1, art 2 selects entry 0.
constexpr Nwneu_Texte kNwneuTexte[2] = {
    {"ein neues Lastkollektiv hinzufügen",
     {"dem im aktuellen Rechenmodus ein", "Lastkollektiv zugeordnet werden kann."},
     {"kann im aktuellen Rechenmodus", "kein Lastkollektiv zugeordnet werden!", nullptr},
     "Lastkollektiv %.0f",
     "XNCHW_NEWLKOM"},
    {"eine neue Extremierung hinzufügen",
     {"dem im aktuellen Rechenmodus eine", "Extremierung zugeordnet werden kann."},
     {"kann im aktuellen Rechenmodus", "keine Extremalbildungsvorschrift", "zugeordnet werden!"},
     "Extremierung %.0f",
     "XNCHW_NEWEXTR"},
};

// Tests the bit of the current calculation mode in the type's mask for this kind of element. A
// mask of 5 (binary 101) allows modes 0 and 2 but not 1. A null verification or one without a type
// gives false, so callers may pass an unset pointer, and a verification that passes is known to
// have a type.
bool Nwneu_Erlaubt(const Xnchw_Nachweis* v, int art) {
  if (!v || !v->typ) return false;
  const int modes = art == 1 ? v->typ->extr_modes : v->typ->lkom_modes;
  return ((modes >> Xnchw().rechenmodus) & 1) != 0;
}

void Nwneu_Box(const char* a, const char* b, const char* c, const char* d = nullptr) {
  Init_Message();
  // Null lines are skipped, which lets the texts have two or three lines after the first.
  for (const char* line : {a, b, c, d})
    if (line) Fill_Message("%s", line);
  Draw_Message();
}

int Nwneu_Max_Nummer(const Xnchw_Nachweis* v, int art) {
  // Starting at 0 makes the first proposal 1 for an empty list. Gaps are not filled: with 1, 2 and
  // 7 present the next proposal is 8.
  int n = 0;
  if (art == 1) {
    for (const Xnchw_Extremierung* e = v->extr_head; e; e = e->next) n = std::max(n, e->nummer);
  } else {
    for (const Xnchw_Lastkollektiv* lk = v->lkom_head; lk; lk = lk->next) n = std::max(n, lk->nummer);
  }
  return n;
}

// The name blank-padded to 30 characters, apostrophes as grave accents.
void Nwneu_Name(char* out, const char* text) {
  // The size of 31 is 30 characters plus the terminator, so out must hold at least 31 bytes. The
  // precision cuts longer text, the width pads shorter text.
  std::snprintf(out, 31, "%-30.30s", text);
  for (char* p = out; *p; ++p)
    if (*p == '\'') *p = '`';
}

// Fewer than two load cases of variable actions.
bool Nwneu_Kaum_Veraenderlich() {
  // Load cases without an action are skipped before art is read. Two cases with art 2 and 5
  // already make the result false.
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  int n = 0;
  for (int i = 0; i < t.n_lastfaelle; ++i)
    if (t.lastfaelle[i].einwirkung && t.lastfaelle[i].einwirkung->art >= 2 && t.lastfaelle[i].einwirkung->art <= 5)
      ++n;
  return n < 2;
}

// Brings a new element into the tree and its panel. The element pointer is cast according to art,
// so both must match. The tree is cleared before the list is reordered and rebuilt once the order
// and the selection numbers are final; -1 marks a level without selection.
void Nwneu_Zeigen(Xnchw_Nachweis* v, void* element, int art) {
  Xnchw_Modul& m = Xnchw();
  Xnchw_Tree_Clear(0);
  if (art == 1)
    Xnchw_Sort_Extremierungen(v);
  else
    Xnchw_Sort_Lastkollektive(v);
  m.sel_nachweis = v->nummer;
  m.sel_extremierung = art == 1 ? static_cast<Xnchw_Extremierung*>(element)->nummer : -1;
  m.sel_lastkollektiv = art == 2 ? static_cast<Xnchw_Lastkollektiv*>(element)->nummer : -1;
  m.sel_generierung = -1;
  Xnchw_Tree_Build(0);
  Xnchw_Tree_Redraw();
  if (art == 1)
    Xnchw_Show_Extremierung(static_cast<Xnchw_Extremierung*>(element));
  else
    Xnchw_Show_Lastkollektiv(static_cast<Xnchw_Lastkollektiv*>(element));
}

// art 1 extreme rule, 2 collective. 1 when an element was added.
int Nwneu_Sheet(int art) {
  (void)kNwneuRegistered;
  const Nwneu_Texte& tx = kNwneuTexte[art == 1 ? 1 : 0];
  Xnchw_Modul& m = Xnchw();
  Xnchw_Nachweis* erster = nullptr;
  // Finds the first verification that allows the element in this mode. Without one there is
  // nothing to choose, so the function leaves before a sheet is defined.
  for (Xnchw_Nachweis* v = m.head; v && !erster; v = v->next)
    if (Nwneu_Erlaubt(v, art)) erster = v;
  if (!erster) {
    Nwneu_Box("Es existiert zur Zeit kein Nachweis,", tx.kein[0], tx.kein[1]);
    return 0;
  }
  // The preselection is the active verification, or else the owner of the active rule, collective
  // or generation. If that one is missing or not allowed, the first allowed one steps in, so
  // vorwahl is valid from here on.
  Xnchw_Nachweis* akt = m.akt_nachweis;
  if (!akt && m.akt_extremierung) akt = m.akt_extremierung->nachweis;
  if (!akt && m.akt_lastkollektiv) akt = m.akt_lastkollektiv->nachweis;
  if (!akt && m.akt_generierung) akt = m.akt_generierung->nachweis;
  Xnchw_Nachweis* vorwahl = Nwneu_Erlaubt(akt, art) ? akt : erster;

  double nummer = Nwneu_Max_Nummer(vorwahl, art) + 1;
  char name[31], vorschlag[40];
  // With collectives up to number 2 this gives "Lastkollektiv 3", which is then padded to 30
  // characters.
  std::snprintf(vorschlag, sizeof vorschlag, tx.name, nummer);
  Nwneu_Name(name, vorschlag);
  int vorwahl_index = 0, index = 0;
  // Translates the pointer into the row number that the string list works with.
  for (Xnchw_Nachweis* v = m.head; v && v != vorwahl; v = v->next) ++vorwahl_index;
  index = vorwahl_index;

  const int s = art == 1 ? 1 : 0;
  if (g_nwneu.cx[s] < 0) {
    g_nwneu.cx[s] = NPIXEL_X / 2;
    g_nwneu.cy[s] = NPIXEL_Y / 2;
  }
  int x1 = g_nwneu.cx[s] - kNwneuBreite / 2, y1 = g_nwneu.cy[s] - kNwneuHoehe / 2;
  int x2 = x1 + kNwneuBreite, y2 = y1 + kNwneuHoehe;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  // Stores the centre again because the frame check may have moved the sheet. The integer halves
  // do not drift: for cy 400, y1 is 307 and y2 is 494, and 801 / 2 is 400 again.
  g_nwneu.cx[s] = (x1 + x2) / 2;
  g_nwneu.cy[s] = (y1 + y2) / 2;
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, tx.titel, 12, 1);
  Draw_Funny_Text_to_PS(x1 + 17, y1 + 58, "Nummer", 0, 0);
  Draw_Funny_Text_to_PS(x1 + 82, y1 + 58, "Bezeichnung", 0, 0);
  Draw_Funny_Text_to_PS(x1 + 17, y1 + 109, "für den Nachweis", 0, 0);
  Add_Float_to_PS(x1 + 18, y1 + 65, 0, 1, &nummer, "%5.0f", 5);
  const int text = Add_Text_to_PS(x1 + 82, y1 + 65, 0, 1, name, 20, 30);
  Set_Text_Button_to_ScrollMode(text, 30);
  const int liste = Add_Stringlist_to_PS(x1 + 18, y1 + 116, 0, kNwneuListe, 26, 10, m.head ? Xnchw_Count_Nachweise() : 1,
                                         &index);
  // Forbidden verifications are listed too, in red. Row numbers therefore match list positions
  // exactly, and the selection loop below depends on that.
  for (const Xnchw_Nachweis* v = m.head; v; v = v->next) {
    char zeile[60];
    std::snprintf(zeile, sizeof zeile, "%d: %s", v->nummer, v->name);
    // Cuts the padding blanks off the end of the row.
    int n = static_cast<int>(std::strlen(zeile));
    while (n > 0 && zeile[n - 1] == ' ') zeile[--n] = '\0';
    Fill_Stringlist_of_PS(liste, Nwneu_Erlaubt(v, art) ? BLACK_CI : RED_CI, zeile);
  }
  Add_Single_Button_to_PS(x1 + 17, y1 + 159, kNwneuAbbruch, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Single_Button_to_PS(x1 + 235, y1 + 159, kNwneuOk, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Add_Help_to_PS(x1 + 127, y1 + 159, tx.hilfe);
  Activate_Prop_Sheet();
  Xnchw_Nachweis* gewaehlt = vorwahl;
  int id;
  for (;;) {
    id = Edit_Prop_Sheet();
    if (id == kNwneuListe) {
      Xnchw_Nachweis* v = m.head;
      for (int i = 0; v && i < index; ++i) v = v->next;
      // A walk past the end leaves v null, which is rejected here like a forbidden verification.
      if (Nwneu_Erlaubt(v, art)) {
        gewaehlt = v;
      } else {
        Nwneu_Box("Dem soeben ausgewählten Nachweis", tx.falsch[0], tx.falsch[1], tx.falsch[2]);
        // Goes back to the preselection, not to the last valid choice. Index and gewaehlt are set
        // together so that the list row and the target agree.
        index = vorwahl_index;
        gewaehlt = vorwahl;
        Change_Activity_PS(liste, 1);
      }
      continue;
    }
    // A result of 0 or less ends the sheet like a cancel.
    if (id == kNwneuOk || id == kNwneuAbbruch || id <= 0) break;
  }
  // The displacement is asked for while the sheet still exists and is added to the stored centre,
  // so the next opening appears where the user left it.
  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  g_nwneu.cx[s] += dx;
  g_nwneu.cy[s] += dy;
  Undefine_Prop_Sheet();
  if (id != kNwneuOk || !gewaehlt) return 0;

  const int nr = static_cast<int>(std::lround(nummer));
  char eingabe[31];
  // Normalised a second time because the user may have edited the text, leaving it unpadded or
  // with apostrophes.
  Nwneu_Name(eingabe, name);
  // The setting counts from 1, the stored value from 0.
  const int kombityp = Xnchw_Settings().standard_kombityp - 1;
  // The type cannot be null here, since both the preselection and every accepted choice passed
  // Nwneu_Erlaubt.
  const Xnchw_Nachweistyp& typ = *gewaehlt->typ;
  if (art == 1) {
    Xnchw_Extremierung* e = Xnchw_New_Extremierung(gewaehlt);
    if (!e) return 0;
    e->nummer = nr;
    std::memcpy(e->name, eingabe, sizeof e->name);
    e->art = Xnchw_Settings().auto_extr ? 2 : 1;
    e->auto_art = 0;
    int count = 0, regel = 0, basis = 0, klasse = 0, kombination = 0;
    e->eintraege = Build_Standard_Extremierung(gewaehlt, &count, &regel, &basis, &klasse, &kombination);
    // Without a table the count is forced to 0, whatever the builder left in count.
    e->n_eintraege = e->eintraege ? count : 0;
    // The current value and its standard value start out equal, here and for the three that
    // follow.
    e->regel = e->regel_std = regel;
    e->basis = e->basis_std = basis;
    e->klasse = e->klasse_std = klasse;
    e->kombination = e->kombination_std = kombination;
    e->kombityp = kombityp;
    // Creating the element links it but does not count it; the counter is raised here.
    ++gewaehlt->n_extremierungen;
    Nwneu_Zeigen(gewaehlt, e, 1);
  } else {
    Xnchw_Lastkollektiv* lk = Xnchw_New_Lastkollektiv(gewaehlt);
    if (!lk) return 0;
    lk->nummer = nr;
    std::memcpy(lk->name, eingabe, sizeof lk->name);
    lk->regel = lk->regel_std = typ.regel_std;
    // The condition covers both tests: hk becomes 1 only for standard rule 4 with fewer than two
    // variable load cases, otherwise 0.
    lk->hk = lk->hk_std = typ.regel_std == 4 && Nwneu_Kaum_Veraenderlich() ? 1 : 0;
    lk->klasse = lk->klasse_std = typ.klasse_std;
    lk->kombination = lk->kombination_std = typ.kombination_std;
    lk->kombityp = lk->kombityp_std = kombityp;
    // The programmatic table over the load cases selected in the tables.
    Xnchw_Lkom_Nachweis() = gewaehlt;
    int count = 0;
    lk->eintraege = Build_Lkom_Tabelle(&typ, &count, lk->regel, lk->hk, lk->klasse, lk->kombination, lk->kombityp);
    lk->n_eintraege = lk->eintraege ? count : 0;
    // The verification was passed to the table builder through this shared pointer, not as an
    // argument. It is cleared once the table is built so that it does not outlast the call.
    Xnchw_Lkom_Nachweis() = nullptr;
    ++gewaehlt->n_lastkollektive;
    Nwneu_Zeigen(gewaehlt, lk, 2);
  }
  return 1;
}

}  // namespace

int Xnchw_New_Lkom_Sheet() { return Nwneu_Sheet(2); }
int Xnchw_New_Extr_Sheet() { return Nwneu_Sheet(1); }
