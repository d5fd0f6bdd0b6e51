/*
 * Holds one shared, changeable set of parameter texts and column widths, filled from constant
 * defaults. Set_Schichtparameter_Texte copies the defaults and then adapts the paired entries to
 * the switches; the single setters may change texts afterwards, until the next fill discards their
 * changes. Texts and widths are filled separately: before the first fill the texts are empty, and
 * before Reset_Schichtparameter_Breiten the widths are 0.
 */
#include "geotech/bodenpar.h"

#include <cstring>

#include "platform/vukstate.h"

namespace {

// Default texts are plain pointers to literals; the catalogue copies them into its own buffers,
// which the setters can overwrite.
struct Fixed_Texts {
  const char* symbol;
  const char* subscript;
  const char* unit;
  const char* label;
};

// The catalogue with every switch on.
constexpr Fixed_Texts kTexts[kSchichtparameter] = {
    {"Bodentyp", "", "", "Bodentyp"},
    {"Bezeichnung", "", "", ""},
    {"K.bez,", "", "", "Kurzbezeichnung"},
    {"d", "", "m", "Schichtdicke"},
    {"z", "o", "m", "Kote an Oberkante"},
    {"z", "u", "m", "Kote an Unterante"},
    {"└", "", "kN/m·", "Wichte"},
    {"└'", "", "kN/m·", "Wichte unter Auftrieb"},
    {"┌", "", "°", "Reibungswinkel"},
    {"c", "", "kN/m²", "Kohäsion"},
    {"c", "u", "kN/m²", "Scherfestigkeit des undränierten Bodens"},
    {"q", "c", "MN/m²", "mittl. Spitzenwiderstand der Drucksonde"},
    {"q", "u", "MN/m²", "einaxiale Druckfestigkeit"},
    {"q", "bk", "kN/m²", "Pfahlspitzenwiderstand"},
    {"q", "bk", "kN/m²", "Pfahlspitzenwiderstand"},
    {"q", "bk", "kN/m²", "Pfahlspitzenwiderstand"},
    {"q", "sk, ssg*", "kN/m²", "Pfahlmantelreib. bei Mobil. des Bruchzustandes"},
    {"q", "sk, ssg", "kN/m²", "Pfahlmantelreib. bei Grenzsetzung"},
    {"E", "so", "MN/m²", "Steifemodul (oben)"},
    {"E", "su", "MN/m²", "Steifemodul (unten)"},
    {"ı", "", "-", "Em = Es / ı"},
    {"E", "mo", "MN/m²", "Zusammendrückungsmodul (oben)"},
    {"E", "mu", "MN/m²", "Zusammendrückungsmodul (unten)"},
    {"k", "so", "MN/m·", "Bettungsmodul (oben)"},
    {"k", "su", "MN/m·", "Bettungsmodul (unten)"},
    {"¢", "a", "°", "Wandreibungswinkel (Aktivseite)"},
    {"f", "a", "-", "Faktor zur Berechnung von ¢a"},
    {"¢", "p", "°", "Wandreibungswinkel (Passivseite)"},
    {"f", "p", "-", "Faktor zur Berechnung von ¢p"},
    {"K", "agh", "-", "horiz. Erddruckbeiwert (Aktivseite)"},
    {"K", "ach", "-", "horiz. Kohäsionsbeiwert (Aktivseite)"},
    {"K", "pgh", "-", "horiz. Erddruckbeiwert (Passivseite)"},
    {"K", "pch", "-", "horiz. Kohäsionsbeiwert (Passivseite)"},
};

// Runs parallel to kTexts: element i is the width of entry i, so a change of the entry order must
// be made in both tables and in the indices of kPairs.
constexpr int kWidths[kSchichtparameter] = {13, 19, 4, 5, 5, 5, 5, 5, 4, 6, 6, 6, 6, 7, 7, 7, 6,
                                            6,  6,  6, 4, 6, 6, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};

constexpr const char* kBodentypen[3] = {"nicht bindig", "bindig", "felsig"};

struct Catalogue_State {
  Schichtparameter entries[kSchichtparameter] = {};
  int widths[kSchichtparameter] = {};
  // Assigning a fresh state empties the texts and sets the widths to 0; both must be filled again
  // before use.
  void Reset() { *this = Catalogue_State{}; }
} g_catalogue;

// The registration is a side effect of initializing this constant.
const int kBodenparRegistered = Register_State_Reset([] { g_catalogue.Reset(); });

template <size_t N>
void Bodenpar_Copy_Text(char (&target)[N], const char* text) {
  // strncpy writes no terminator when the text fills the N - 1 places, so the last element is set
  // explicitly. N is deduced from the target, which gives each field its own limit; a null text
  // empties it.
  std::strncpy(target, text ? text : "", N - 1);
  target[N - 1] = '\0';
}

bool Valid(int i) { return i >= 0 && i < kSchichtparameter; }

// One entry of a pair: its subscript and label with the partner on or off.
struct Pair_Texts {
  int entry;
  // Index of the switch that decides between the on and off texts; the entry's own switch is not
  // looked at.
  int partner;
  const char* subscript_on;  // NULL: the subscript stays as it is
  const char* subscript_off;
  const char* label_on;  // NULL: the label stays as it is
  const char* label_off;
};

// A row changes one entry only, so a pair whose two texts both vary needs a row in each direction.
// Entry 5 has no row and keeps its default subscript "u".
constexpr Pair_Texts kPairs[] = {
    {4, 5, "o", "", nullptr, nullptr},
    {18, 19, "so", "s", "Steifemodul (oben)", "Steifemodul"},
    {19, 18, "su", "s", "Steifemodul (unten)", "Steifemodul"},
    {21, 22, "mo", "m", "Zusammendrückungsmodul (oben)", "Zusammendrückungsmodul"},
    {22, 21, "mu", "m", "Zusammendrückungsmodul (unten)", "Zusammendrückungsmodul"},
    {23, 24, nullptr, nullptr, "Bettungsmodul (oben)", "Bettungsmodul"},
    {24, 23, nullptr, nullptr, "Bettungsmodul (unten)", "Bettungsmodul"},
    {25, 27, nullptr, nullptr, "Wandreibungswinkel (Aktivseite)", "Wandreibungswinkel"},
    {27, 25, nullptr, nullptr, "Wandreibungswinkel (Passivseite)", "Wandreibungswinkel"},
    {29, 31, nullptr, nullptr, "horiz. Erddruckbeiwert (Aktivseite)", "horiz. Erddruckbeiwert"},
    {31, 29, nullptr, nullptr, "horiz. Erddruckbeiwert (Passivseite)", "horiz. Erddruckbeiwert"},
    {30, 32, nullptr, nullptr, "horiz. Kohäsionsbeiwert (Aktivseite)", "horiz. Kohäsionsbeiwert"},
    {32, 30, nullptr, nullptr, "horiz. Kohäsionsbeiwert (Passivseite)", "horiz. Kohäsionsbeiwert"},
};

}  // namespace

// With switch 19 off, entry 18 reads "Steifemodul" with subscript "s"; with it on, "Steifemodul
// (oben)" with "so". Null switches count as every partner being off.
void Set_Schichtparameter_Texte(const int* switches) {
  (void)kBodenparRegistered;
  // Defaults go in first, since the pair loop touches only the listed entries and leaves a text
  // alone where its row holds null.
  for (int i = 0; i < kSchichtparameter; ++i) {
    Schichtparameter& e = g_catalogue.entries[i];
    Bodenpar_Copy_Text(e.symbol, kTexts[i].symbol);
    Bodenpar_Copy_Text(e.subscript, kTexts[i].subscript);
    Bodenpar_Copy_Text(e.unit, kTexts[i].unit);
    Bodenpar_Copy_Text(e.label, kTexts[i].label);
  }
  for (const Pair_Texts& p : kPairs) {
    const bool on = switches && switches[p.partner] != 0;
    Schichtparameter& e = g_catalogue.entries[p.entry];
    if (p.subscript_on) Bodenpar_Copy_Text(e.subscript, on ? p.subscript_on : p.subscript_off);
    if (p.label_on) Bodenpar_Copy_Text(e.label, on ? p.label_on : p.label_off);
  }
}

// The change lasts until the next Set_Schichtparameter_Texte; a null text empties the symbol.
void Set_Schichtparameter_Symbol(int i, const char* text) {
  if (Valid(i)) Bodenpar_Copy_Text(g_catalogue.entries[i].symbol, text);
}

void Set_Schichtparameter_Index(int i, const char* text) {
  if (Valid(i)) Bodenpar_Copy_Text(g_catalogue.entries[i].subscript, text);
}

void Set_Schichtparameter_Einheit(int i, const char* text) {
  if (Valid(i)) Bodenpar_Copy_Text(g_catalogue.entries[i].unit, text);
}

void Set_Schichtparameter_Text(int i, const char* text) {
  if (Valid(i)) Bodenpar_Copy_Text(g_catalogue.entries[i].label, text);
}

// The pointer leads into the shared catalogue, so later fills and setters change the texts behind
// it.
const Schichtparameter* Get_Schichtparameter(int i) { return Valid(i) ? &g_catalogue.entries[i] : nullptr; }

void Reset_Schichtparameter_Breiten() {
  for (int i = 0; i < kSchichtparameter; ++i) g_catalogue.widths[i] = kWidths[i];
}

int Get_Schichtparameter_Breite(int i) { return Valid(i) ? g_catalogue.widths[i] : 0; }

const char* Bodentyp_Text(int type) { return type >= 0 && type < 3 ? kBodentypen[type] : ""; }
