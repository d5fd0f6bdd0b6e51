/*
 * Gives the option pages one set of drawing helpers, so that a page builder states place, text and
 * variable and leaves fonts, colours and frame sizes to Zeichner. A builder fills a Zeichner with
 * area, layout values and the colours from Farben_Berechnen, then calls its methods, which pass
 * the page variables on as pointers. Items without an activity pointer of their own share the flag
 * behind Aktiv(). Satz_EC2 and Satz_DIN map one list of names onto two prefixes, so a builder
 * reaches either code set through the same members.
 */
#include "btnfelka2/bemopseite_bau.h"

#include "platform/canvas.h"
#include "vuklib/viewarea_items.h"

namespace bemopseite_intern {

namespace {
// Never written: items point to them as their activity.
int32_t g_seite_aktiv = 1;
int32_t g_seite_inaktiv = 0;
}  // namespace

// A page that must tell 114 from 104 has to keep the reported number as well, since both come out
// as 104.
int Seiten_Anwendung(int a) { return a == 114 ? 104 : a == 115 ? 105 : a == 35 ? 33 : a; }

// Stores the 1 again at each call, so an item built now starts active even if something wrote
// through the shared pointer before.
int32_t* Aktiv() {
  g_seite_aktiv = 1;
  return &g_seite_aktiv;
}
int32_t* Inaktiv() {
  g_seite_inaktiv = 0;
  return &g_seite_inaktiv;
}

Seitenfarben Farben_Berechnen() {
  Seitenfarben f;
  f.titel = Nearest_RGB_Color(26, 187, 196);
  f.gruppe = Nearest_RGB_Color(203, 248, 235);
  f.unterbalken = Nearest_RGB_Color(216, 236, 183);
  f.hinweis = Nearest_RGB_Color(234, 244, 215);
  f.warnung = Nearest_RGB_Color(255, 0, 0);
  return f;
}

void Zeichner::Text(int x, int y, const char* text, int font, int colour) const {
  View_Area_Add_Text(area, x, y, text, font, colour, 0);
}

void Zeichner::Symbol(int x, int y, const char* letter, const char* index, int dx) const {
  Text(x, y, letter);
  if (index && *index) Text(x + dx, y + 2, index, kIndexFont);
}

void Zeichner::Gruppenbalken(int y, int colour) const {
  View_Area_Add_Frame(area, x0 - 5, y - 12, x0 + w, y + 4, colour < 0 ? f.gruppe : colour);
}

void Zeichner::Hinweisbox(int y, bool zweizeilig) const {
  if (zweizeilig)
    View_Area_Add_Frame(area, x0 + h - 5, y - 17, x0 + w, y + 7, f.hinweis);
  else
    View_Area_Add_Frame(area, x0 + h - 5, y - 13, x0 + w, y + 5, f.hinweis);
}

void Zeichner::Hinweis(int y, const char* text) const {
  Hinweisbox(y);
  if (text && *text) Text(x0 + h, y, text);
}

void Zeichner::Hinweis2(int y, const char* z1, const char* z2) const {
  Hinweisbox(y, true);
  Text(x0 + h, y - 9, z1, kIndexFont);
  Text(x0 + h, y + 3, z2, kIndexFont);
}

void Zeichner::Check(int x, int y, const char* text, int32_t* value, int32_t* aktiv, int font) const {
  View_Area_Add_Check_Box(area, x, y, text, font, BLACK_CI, value, aktiv ? aktiv : Aktiv());
}

void Zeichner::Radio(int x, int y, const char* text, int wert, int32_t* value, int32_t* aktiv) const {
  View_Area_Add_Choice_Field(area, x, y, text, kTextFont, BLACK_CI, wert, value, aktiv ? aktiv : Aktiv());
}

void Zeichner::Zahl(int x, int y, double* value, const char* format, int32_t* aktiv, const char* label,
                    void (*rueckruf)(double*), int colour) const {
  // Here a colour of 0 means black. Label and callback name the area and no item, so they stay
  // directly behind the add call they belong to.
  View_Area_Add_Number_Field(area, x, y, value, format, kTextFont, colour ? colour : BLACK_CI,
                             aktiv ? aktiv : Aktiv());
  if (label) View_Area_Set_Label(area, label);
  if (rueckruf) View_Area_Set_Item_Callback(area, rueckruf);
}

void Zeichner::Liste(int x, int y, const Guete_Listeneintrag* eintraege, int breite, int anzahl,
                     int32_t* position, int32_t* aktiv, const char* label) const {
  View_Area_Add_List_Field(area, x, y, eintraege, kTextFont, breite, anzahl, position, aktiv ? aktiv : Aktiv());
  if (label) View_Area_Set_Label(area, label);
}

// For the name fck the macro yields s.fck = &p.ec2_fck. The set points into p, so p must outlive
// it, and a new name in the list needs a variable of the same type under both prefixes.
Bemop_Satz Satz_EC2(Bemop_Seitenwerte& p) {
  Bemop_Satz s;
#define BEMOP_SATZ_EC2(name) s.name = &p.ec2_##name;
  BEMOP_SATZ_FELDER(BEMOP_SATZ_EC2)
#undef BEMOP_SATZ_EC2
  return s;
}

Bemop_Satz Satz_DIN(Bemop_Seitenwerte& p) {
  Bemop_Satz s;
#define BEMOP_SATZ_DIN(name) s.name = &p.din_##name;
  BEMOP_SATZ_FELDER(BEMOP_SATZ_DIN)
#undef BEMOP_SATZ_DIN
  return s;
}

}  // namespace bemopseite_intern
