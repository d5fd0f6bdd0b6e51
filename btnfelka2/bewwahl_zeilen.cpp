/*
 * Draws the reinforcement selection as a heading and rows of form fields, and calculates the
 * provided steel area while painting. The heading empties the ring of shown rows; a row then joins
 * it, takes over the template if asked, derives its legs, fills in the automatic spacing or count
 * and finally shows provided against required area. Heading and rows step through the same column
 * widths, so the heading has to be drawn first and with flags that suit the rows. A comment button
 * stores its ring slot in a shared variable, by which the row later opens the comment sheet.
 */
#include "btnfelka2/bewwahl_zeilen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "material/polysect.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukenv.h"
#include "vuklib/form.h"
#include "vuklib/formdraw.h"
#include "vuklib/formfields.h"

namespace {

// Column widths of the editor.
constexpr int kSpalteName = 300;
constexpr int kSpalteAnzahl = 59;
constexpr int kSpalteAbstand = 75;
constexpr int kSpalteDurchmesser = 55;
constexpr int kSpalteSchnitte = 47;
constexpr int kSpalteFlaeche = 140;
constexpr int kZeilenhoehe = 22;

constexpr int kKommentarOk = 1;
constexpr int kKommentarAbbrechen = 2;
constexpr int kKommentarText = 10;

// Ring slot + 1 of the row whose comment button was clicked, 0 for none.
int g_kommentar_klick = 0;

// Texts for the two list fields, built once on first use. The fixed-size rows matter because the
// fields receive the first entry and the row size as stride; a diameter text may have three
// characters at most.
struct Listen {
  char durchmesser[kBewehrungswahlDurchmesser][4];
  char schnitte[2][2];
  Listen() {
    for (int i = 0; i < kBewehrungswahlDurchmesser; ++i)
      std::snprintf(durchmesser[i], sizeof durchmesser[i], "%s", Bewehrungswahl_Durchmesser_Text(i));
    std::strcpy(schnitte[0], "1");
    std::strcpy(schnitte[1], "2");
  }
};
const Listen& Wahl_Listen() {
  static const Listen l;
  return l;
}

// The sign of the legs is ignored and 0 counts as one leg: -2 gives 2, 0 gives 1. The result can
// therefore be used as a divisor.
int Wahl_Beine(const Bewehrungswahl& r) { return std::max(1, std::abs(r.schnitte)); }

}  // namespace

int Bewehrungswahl_Kommentar_Dialog(Bewehrungswahl* row) {
  if (!row) return 0;
  constexpr int kBreite = 460, kHoehe = 110;
  const int x1 = NPIXEL_X / 2 - kBreite / 2, y1 = NPIXEL_Y / 2 - kHoehe / 2;
  char titel[96];
  std::snprintf(titel, sizeof titel, "Kommentar für: '%s'", row->name);
  char puffer[kBewehrungswahlText + 1];
  // The sheet edits this copy, padded and cut to the 50 characters of the field, so the row stays
  // untouched unless OK is chosen.
  std::snprintf(puffer, sizeof puffer, "%-50.50s", row->kommentar);
  Define_Prop_Sheet(x1, y1, x1 + kBreite, y1 + kHoehe, 1, 1, titel, 4, 1);
  Add_Text_to_PS(x1 + 12, y1 + 36, kKommentarText, 1, puffer, 50, 50);
  Add_Single_Button_to_PS(x1 + 12, y1 + kHoehe - 34, kKommentarAbbrechen, 1, 0, "abbrechen", 0);
  Add_Single_Button_to_PS(x1 + 120, y1 + kHoehe - 34, kKommentarOk, 1, 0, "OK", 0);
  Activate_Prop_Sheet();
  int id = 0;
  // Other controls keep the sheet open. An id of 0 ends it as well and counts as cancelled.
  do {
    id = Edit_Prop_Sheet();
  } while (id != kKommentarOk && id != kKommentarAbbrechen && id != 0);
  Undefine_Prop_Sheet();
  if (id != kKommentarOk) return 0;
  // The field pads with blanks; the comment keeps only its text.
  int n = static_cast<int>(std::strlen(puffer));
  while (n > 0 && puffer[n - 1] == ' ') puffer[--n] = '\0';
  std::snprintf(row->kommentar, sizeof row->kommentar, "%s", puffer);
  return 1;
}

// The spacing column is 75 wide and the count column 59. The heading chooses by kWahlAbstand, a
// row by its modus, so the two must agree or the later columns shift by 16.
int Zeige_Bewehrungswahl_Kopf(int x, int y, int flags, int colour) {
  Bewehrungswahl_Ring_Leeren();
  g_kommentar_klick = 0;
  Form_Set_Text_Colour(colour);
  const bool abstand = flags & kWahlAbstand;
  const char* einheit = abstand ? "[cm²/m]" : "[cm²]";
  int px = x;
  Form_Label(px, y, "Lage der Bewehrung", nullptr);
  px += kSpalteName;
  Form_Label(px, y, abstand ? "Abstand [cm]" : "Anzahl", nullptr);
  px += abstand ? kSpalteAbstand : kSpalteAnzahl;
  Form_Label(px, y, "î", nullptr);
  px += kSpalteDurchmesser;
  if (!(flags & kWahlOhneSchnitte)) {
    Form_Label(px, y - 8, "Schnit-", nullptr);
    Form_Label(px, y + 4, "tigkeit", nullptr);
    px += kSpalteSchnitte;
  }
  Form_Label_Value_Unit(px, y, "A", "s,vorh", nullptr, nullptr);
  Form_Label(px + 60, y, einheit, nullptr);
  px += kSpalteFlaeche;
  Form_Label_Value_Unit(px, y, "A", "s,erf", nullptr, nullptr);
  Form_Label(px + 60, y, einheit, nullptr);
  px += kSpalteFlaeche;
  Form_Label(px, y, "       Kommentar", nullptr);
  return kZeilenhoehe;
}

int Zeige_Bewehrungswahl_Zeile(int x, int y, Bewehrungswahl* row, int flags, int colour) {
  if (!row) return 0;
  // The row must be in the ring before its slot is asked for. The ring goes on referring to it, so
  // it has to live until the ring is emptied.
  Bewehrungswahl_Ring_Merken(row);
  const int slot = Bewehrungswahl_Ring_Slot(row);
  // The test for > 0 keeps the idle value 0 from matching a slot of -1. The click is cleared
  // before the sheet opens, so that it opens once per click.
  if (g_kommentar_klick > 0 && g_kommentar_klick == slot + 1) {
    g_kommentar_klick = 0;
    Bewehrungswahl_Kommentar_Dialog(row);
  }
  Form_Set_Text_Colour(colour);
  const int area = Form_Get_Area();
  int an = 1, display = -1;
  int* aktiv = row->aktiv ? &an : &display;

  if ((flags & kWahlVorlage) && Get_Vorlage()) {
    row->durchmesser = Get_Vorlage()->durchmesser;
    row->schnitte_index = Get_Vorlage()->schnitte_index;
  }
  // The index counts from 0 and the legs from 1, while an existing minus sign is kept: index 1
  // turns -1 into -2. This follows the template, which may have just changed the index.
  row->schnitte = (row->schnitte < 0 ? -1 : 1) * (row->schnitte_index + 1);

  int px = x;
  // The switch of the row itself gets 1 even when the row is off; the other fields get -1 then.
  Form_Choice(px, y, row->name, &row->aktiv, &an);
  const bool spacing = row->modus == 1;
  Form_Check_Button(area, px + kSpalteName - 20, y, &row->automatik, "switch_on.bmp",
                    "switch_off.bmp", "switch_on_inaktive.bmp", "switch_off_inaktive.bmp", aktiv);
  Form_Hint(spacing ? "Automatik für Stabstand\nein-/ausschalten"
                    : "Automatik für Stabanzahl\nein-/ausschalten",
            0, 0);
  px += kSpalteName;

  const double d = Bewehrungswahl_Durchmesser(row->durchmesser);
  const int beine = Wahl_Beine(*row);
  const bool bedarf = Hat_As_erf(row) && !Ist_Ohne_Anforderung(row);
  // A calculated number is for display only, so automatic rows lock this field even when active.
  int feld = row->automatik ? -1 : *aktiv;
  if (spacing) {
    // The required area is divided among the legs before the spacing is sought, and the provided
    // area multiplied by them again below. Without a requirement the old spacing stays.
    if (row->automatik && bedarf) row->abstand = Bar_Spacing_For_Area(row->as_erf / beine, d);
    Form_Number_Field(px, y, &row->abstand, 100.0, 6, 1, &feld);
    row->as_vorh = row->abstand > 0 ? Area_For_Spacing(row->abstand, d) * beine : 0.0;
    px += kSpalteAbstand;
  } else {
    if (row->automatik && bedarf) {
      row->anzahl = Bundles_Needed(row->as_erf, d, beine);
      // An odd count goes up by one, for instance 7 to 8, so the requirement remains covered.
      if ((flags & kWahlGerade) && row->anzahl % 2) ++row->anzahl;
    }
    Form_Integer_Field(px, y, &row->anzahl, 4, &feld);
    row->as_vorh = row->anzahl > 0 ? row->anzahl * Rebar_Area(1, d) * beine : 0.0;
    px += kSpalteAnzahl;
  }
  const Listen& l = Wahl_Listen();
  Form_List_Field(px, y, l.durchmesser[0], nullptr, sizeof l.durchmesser[0],
                  kBewehrungswahlDurchmesser, &row->durchmesser, aktiv);
  px += kSpalteDurchmesser;
  if (!(flags & kWahlOhneSchnitte)) {
    Form_List_Field(px, y, l.schnitte[0], nullptr, sizeof l.schnitte[0], 2, &row->schnitte_index,
                    aktiv);
    px += kSpalteSchnitte;
  }

  const double vorh = row->as_vorh * 1e4, erf = row->as_erf * 1e4;
  Form_Label_Printf(px, y, "%7.2f", vorh);
  px += kSpalteFlaeche;
  // The 0.005 is half of the last printed digit: 7.996 against 8.00 counts as enough, 7.99 does
  // not. Rows without a known requirement show dashes.
  if (Ist_Ohne_Anforderung(row))
    Form_Label(px, y, "(konstruktiv)", nullptr);
  else if (bedarf)
    Form_Label_Printf(px, y, "%7.2f  %c %7.2f", vorh, vorh + 0.005 >= erf ? '>' : '<', erf);
  else
    Form_Label_Printf(px, y, "%7.2f       ---", vorh);
  px += kSpalteFlaeche;
  // The button reports slot + 1, since 0 means that nothing was clicked.
  Text_Button(area, px, y - 14, 160, 0, 0, row->kommentar[0] ? row->kommentar : "Kein Kommentar",
              slot + 1, &g_kommentar_klick, 1);
  return kZeilenhoehe;
}
