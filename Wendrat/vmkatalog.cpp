/*
 * Keeps two fixed screw catalogues and hands out their texts singly or as selection lists. Each
 * catalogue joins four constant text tables with a row buffer, and the free functions at the end
 * only choose the catalogue and the list. Name reads the text tables directly, while Zeilen first
 * builds the rows of all four lists in one go and later returns pointers into that same buffer.
 * The head diameter lookup and the index step work without the catalogues' state.
 */
#include "Wendrat/vmkatalog.h"

#include <cmath>

#include "platform/canvas.h"

namespace {

// The position of a text is the head index that callers use, and kKopf in Get_Kopfdurchmesser_A
// follows the same order, so an entry moved or inserted here needs the same change there.
constexpr const char* kKoepfeA[] = {"Senkkopf",
                                    "Senkfrästaschenkopf",
                                    "Senkfräsrippenkopf",
                                    "Linsenkopf",
                                    "Scheibenkopf",
                                    "Scheibenkopf II",
                                    "Zylinderkopf",
                                    "Panhead Kopf",
                                    "Kombi-/Sechskantkopf",
                                    "Balkenschuhschraubenkopf",
                                    "Top Head Kopf"};
constexpr const char* kGewindeA[] = {"Teilgewinde", "Unterkopfgewinde", "Vollgewinde",
                                     "Doppelgewinde"};
constexpr const char* kSpitzenA[] = {"Spitzengewinde", "Ring- / Gegengewinde",
                                     "Plus Bohrspitze Pyramidenform",
                                     "Plus Bohrspitze Spitzenform"};
constexpr const char* kDurchmesserA[] = {"3.0", "3.5", "4.0", "4.5",  "5.0",
                                         "6.0", "7.0", "8.0", "10.0", "12.0"};

constexpr const char* kKoepfeB[] = {"Tellerkopf", "Zylinderkopf", "Senkkopf", "Halbrundkopf",
                                    "Linsenkopf", "Rückwandkopf", "Zierkopf"};
constexpr const char* kGewindeB[] = {"Teilgewinde", "Doppelgewinde", "Vollgewinde"};
constexpr const char* kSpitzenB[] = {"Normalspitze", "CUT-Spitze", "4CUT-Spitze"};
constexpr const char* kDurchmesserB[] = {"2.0", "2.5", "3.0", "3.5", "4.0",  "4.5",
                                         "5.0", "6.0", "7.0", "8.0", "10.0", "12.0"};

// Takes the length from the array's type, so a table that grows carries its new count along.
template <int N>
constexpr int Anzahl(const char* const (&)[N]) {
  return N;
}

struct Liste {
  const char* const* texte;
  int anzahl;
};

// One catalogue: four texts tables and the selection lists built from them.
struct Katalog {
  // Indexed by Vm_Katalogliste, so the initialisers below must keep the order heads, threads,
  // tips, diameters.
  Liste listen[4];
  // Twelve rows fit the longest table, kDurchmesserB; a longer one would need a larger second
  // dimension. Rows behind a shorter list keep their zero initial value.
  Holz_Listenzeile zeilen[4][12] = {};
  bool gefuellt = false;

  // Returns the first row only, without a count. The buffer belongs to the global catalogue, so
  // the pointer stays valid and callers must not free it.
  const Holz_Listenzeile* Zeilen(Vm_Katalogliste liste) {
    if (!gefuellt) {
      for (int l = 0; l < 4; ++l) {
        // Diameters are shown in black, the names in the list's own colour.
        const int farbe = l == kVmDurchmesser ? BLACK_CI : 0;
        for (int i = 0; i < listen[l].anzahl; ++i) zeilen[l][i] = {farbe, listen[l].texte[i]};
      }
      gefuellt = true;
    }
    return zeilen[liste];
  }

  // Works before the rows are filled, since it reads the text table itself. With four threads in
  // catalogue A, index 3 gives "Doppelgewinde" and index 4 gives NULL.
  const char* Name(Vm_Katalogliste liste, int i) const {
    return i >= 0 && i < listen[liste].anzahl ? listen[liste].texte[i] : nullptr;
  }
};

Katalog g_katalog_a{{{kKoepfeA, Anzahl(kKoepfeA)},
                     {kGewindeA, Anzahl(kGewindeA)},
                     {kSpitzenA, Anzahl(kSpitzenA)},
                     {kDurchmesserA, Anzahl(kDurchmesserA)}}};
Katalog g_katalog_b{{{kKoepfeB, Anzahl(kKoepfeB)},
                     {kGewindeB, Anzahl(kGewindeB)},
                     {kSpitzenB, Anzahl(kSpitzenB)},
                     {kDurchmesserB, Anzahl(kDurchmesserB)}}};

}  // namespace

const char* Get_Kopf_Name_A(int i) { return g_katalog_a.Name(kVmKoepfe, i); }
const char* Get_Gewinde_Name_A(int i) { return g_katalog_a.Name(kVmGewinde, i); }
const char* Get_Spitze_Name_A(int i) { return g_katalog_a.Name(kVmSpitzen, i); }
const char* Get_Kopf_Name_B(int i) { return g_katalog_b.Name(kVmKoepfe, i); }
const char* Get_Gewinde_Name_B(int i) { return g_katalog_b.Name(kVmGewinde, i); }
const char* Get_Spitze_Name_B(int i) { return g_katalog_b.Name(kVmSpitzen, i); }

const Holz_Listenzeile* Get_Kopf_Liste_A() { return g_katalog_a.Zeilen(kVmKoepfe); }
const Holz_Listenzeile* Get_Gewinde_Liste_A() { return g_katalog_a.Zeilen(kVmGewinde); }
const Holz_Listenzeile* Get_Spitzen_Liste_A() { return g_katalog_a.Zeilen(kVmSpitzen); }
const Holz_Listenzeile* Get_Durchmesser_Liste_A() { return g_katalog_a.Zeilen(kVmDurchmesser); }
const Holz_Listenzeile* Get_Kopf_Liste_B() { return g_katalog_b.Zeilen(kVmKoepfe); }
const Holz_Listenzeile* Get_Gewinde_Liste_B() { return g_katalog_b.Zeilen(kVmGewinde); }
const Holz_Listenzeile* Get_Spitzen_Liste_B() { return g_katalog_b.Zeilen(kVmSpitzen); }
const Holz_Listenzeile* Get_Durchmesser_Liste_B() { return g_katalog_b.Zeilen(kVmDurchmesser); }

double Get_Kopfdurchmesser_A(int kopf, double d) {
  // A diameter of 3.52 passes because it is 0.02 from 3.5; 3.25 is 0.25 from both and ends here,
  // whatever the head index.
  if (std::fabs(d - 3.0) >= 0.1 && std::fabs(d - 3.5) >= 0.1) return -20;
  constexpr double kKopf[11] = {5.9, 5.9, 5.9, 4.9, 7.8, -1, -1, 5.8, -1, -1, 5.25};
  return kopf >= 0 && kopf <= 10 ? kKopf[kopf] : -10;
}

int Skip_Listenindex(int* i) {
  if (!i) return 0;
  // 0 and 1 stay as they are, while 2 becomes 3 and 7 becomes 8. The caller's variable is changed
  // too, so a second call moves it on again.
  if (*i > 1) ++*i;
  return *i;
}
