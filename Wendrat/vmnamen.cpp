/*
 * Turns fastener kinds into names and builds two selection lists from them and from the fastener
 * tables. One macro holds the names and is expanded twice, giving two parallel tables with
 * different encodings that share a single lookup. The fastener list goes from selection group to
 * list id, from there to a kind, and then to that kind's group name. The length list takes its
 * numbers from a row of Get_VM_Tabelle. Both lists are written into shared buffers, so a later
 * call overwrites what an earlier one returned.
 */
#include "Wendrat/vmnamen.h"

#include <cstdio>

#include "Wendrat/holzlisten.h"
#include "Wendrat/vmtabelle.h"
#include "platform/cp1252.h"

namespace {

// One row per kind, found at index id + 2 because the ids start at -2.
struct Vmname {
  const char* lang;
  const char* gruppe;  // NULL: the long form
};

// The same texts twice: code page 850 (the compiler's) and code page 1252.
#define VMNAMEN_LISTE(T)                                                          \
  {T("ohne Verbund"), nullptr}, {T("Klebeverbindung"), nullptr},                  \
      {T("Nagel"), nullptr}, {T("Klammer"), nullptr},                             \
      {T("Schraube 1A"), T("Holzschraube")}, {T("Schraube 1B"), T("Holzschraube")}, \
      {T("Schraube 1C"), T("Holzschraube")}, {T("Schraube 2A"), T("Holzschraube")}, \
      {T("Schraube 2B"), T("Holzschraube")}, {T("Schraube 2C"), T("Holzschraube")}, \
      {T("Schraube 3A"), T("Holzschraube")}, {T("Schraube 3B"), T("Holzschraube")}, \
      {T("Schraube 3C"), T("Holzschraube")},                                      \
      {T("SPAX Senkkopf Teilgewinde"), nullptr},                                  \
      {T("SPAX Tellerkopf Teilgewinde"), nullptr},                                \
      {T("SPAX Senkkopf Vollgewinde"), nullptr},                                  \
      {T("ASSY-plus VG Zylinderkopf"), nullptr},                                  \
      {T("ASSY-plus VG Senkfräst.kopf"), nullptr},                                \
      {T("Sondernagel 1A"), T("Sondernagel")}, {T("Sondernagel 1B"), T("Sondernagel")}, \
      {T("Sondernagel 1C"), T("Sondernagel")}, {T("Sondernagel 2A"), T("Sondernagel")}, \
      {T("Sondernagel 2B"), T("Sondernagel")}, {T("Sondernagel 2C"), T("Sondernagel")}, \
      {T("Sondernagel 3A"), T("Sondernagel")}, {T("Sondernagel 3B"), T("Sondernagel")}, \
      {T("Sondernagel 3C"), T("Sondernagel")},                                    \
      {T("Ringdübel A1"), T("Ringdübel A1/B1")},                                  \
      {T("Scheibendübel C1"), T("Scheibendübel C1/C2")},                          \
      {T("Scheibendübel C5"), nullptr},                                           \
      {T("Scheibendübel C10"), T("Scheibendübel C10/C11")},                       \
      {T("Stabdübel"), nullptr}, {T("Bolzen"), nullptr},                          \
      {T("Scheibendübel B1"), T("Scheibendübel B1/A1")},                          \
      {T("Scheibendübel C2"), T("Scheibendübel C2/C1")},                          \
      {T("Scheibendübel C11"), T("Scheibendübel C11/C10")},                       \
      {T("Sondernagel 1D"), T("Sondernagel")}, {T("Sondernagel 1E"), T("Sondernagel")}, \
      {T("Sondernagel 1F"), T("Sondernagel")}, {T("Sondernagel 2D"), T("Sondernagel")}, \
      {T("Sondernagel 2E"), T("Sondernagel")}, {T("Sondernagel 2F"), T("Sondernagel")}, \
      {T("Sondernagel 3D"), T("Sondernagel")}, {T("Sondernagel 3E"), T("Sondernagel")}, \
      {T("Sondernagel 3F"), T("Sondernagel")},                                    \
      {T("ASSY benutzerdefiniert"), nullptr}, {T("SPAX benutzerdefiniert"), nullptr}, \
      {T("Simpson CNA"), nullptr}, {T("Simpson CSA"), nullptr}

// Leaves the literal as it is, so its bytes follow the character set the compiler uses for plain
// strings.
#define VMNAMEN_CP850(s) s
constexpr Vmname kVmnamenCp850[] = {VMNAMEN_LISTE(VMNAMEN_CP850)};

// The converted text is a template argument, and such an object has static storage, so the
// returned pointer stays valid for the whole program run.
template <Cp1252_Text T>
constexpr const char* Vmnamen_Ansi() {
  return T.bytes;
}
// Pastes u8 before the literal, so the conversion starts from UTF-8 and does not depend on the
// compiler's character set for plain strings.
#define VMNAMEN_ANSI(s) Vmnamen_Ansi<Cp1252_Text(u8##s)>()
constexpr Vmname kVmnamenAnsi[] = {VMNAMEN_LISTE(VMNAMEN_ANSI)};

constexpr int kVmnamenAnzahl = sizeof(kVmnamenCp850) / sizeof(kVmnamenCp850[0]);
// Ids -2 to 46 make 49 rows. The check stops a build in which a name was added or dropped without
// adapting the range in Vmnamen_Name.
static_assert(kVmnamenAnzahl == 49);

// A kind without a group form gives its long name even when the group is asked for: id 2 gives
// "Schraube 1A" or "Holzschraube", id 0 gives "Nagel" both times.
const char* Vmnamen_Name(const Vmname* tabelle, int id, int gruppe, const char* undefiniert) {
  if (id < -2 || id > 46) return undefiniert;
  const Vmname& n = tabelle[id + 2];
  return gruppe && n.gruppe ? n.gruppe : n.lang;
}

// Here id is the list id from 0 to 19, not the fastener kind; kVmnamenListenArt translates between
// them.
struct Listeneintrag {
  int id;
  int gruppe;
};
// Within a group, the rows appear in the order given here. The table has 20 entries, each id once,
// which is what the buffers of 20 rows rely on.
constexpr Listeneintrag kVmnamenListe[] = {
    {0, kVmListeOhne},  {1, kVmListeKleber},
    {2, kVmListeStift}, {3, kVmListeStift}, {4, kVmListeStift}, {5, kVmListeStift},
    {6, kVmListeStift}, {7, kVmListeStift}, {8, kVmListeStift}, {9, kVmListeStift},
    {10, kVmListeStift}, {15, kVmListeBolzen}, {16, kVmListeBolzen},
    {11, kVmListeDuebelZweiseitig}, {12, kVmListeDuebelZweiseitig},
    {13, kVmListeDuebelZweiseitig}, {14, kVmListeDuebelZweiseitig},
    {17, kVmListeDuebelEinseitig}, {18, kVmListeDuebelEinseitig},
    {19, kVmListeDuebelEinseitig},
};
// The fastener kind whose group name a list id shows.
constexpr int kVmnamenListenArt[20] = {-2, -1, 0, 1, 2, 11, 12, 13, 14, 15,
                                      16, 25, 26, 27, 28, 29, 30, 31, 32, 33};
// Sets the order of the groups in the finished list, which is not the numeric order of the flags.
constexpr int kVmnamenGruppen[] = {kVmListeOhne,  kVmListeKleber,          kVmListeStift,
                                   kVmListeBolzen, kVmListeDuebelZweiseitig, kVmListeDuebelEinseitig};

// Holds the rows together with the text they point to.
struct Fastenerliste {
  Holz_Listenzeile zeilen[20];
  char texte[20][50];
} g_vmnamen_liste;

// The same kinds for which Stift_Tabelle_Von finds a table.
bool Vmnamen_Hat_Tabelle(int id) {
  return (id >= 0 && id <= 24) || (id >= 34 && id <= 42);
}

}  // namespace

const char* Get_Verbindungsmittel_Name(int id, int gruppe) {
  return Vmnamen_Name(kVmnamenCp850, id, gruppe, "nicht definiert");
}

const char* Get_Verbindungsmittel_Name_Ansi(int id, int gruppe) {
  return Vmnamen_Name(kVmnamenAnsi, id, gruppe, "nicht definiert");
}

const Holz_Listenzeile* Get_Verbindungsmittel_Liste(int flags, int display, int* count,
                                                    int* ids) {
  Init_Holz_Listen();
  Fastenerliste& l = g_vmnamen_liste;
  // All 20 rows get colour and text pointer, also those behind the final count; their texts may
  // still come from an earlier call, so callers must go by the count.
  for (int i = 0; i < 20; ++i) {
    l.zeilen[i].colour = display;
    l.zeilen[i].text = l.texte[i];
  }
  int n = 0;
  // Flags 0x06 give the bolt group first and then the two-sided connectors: list ids 15, 16, 11,
  // 12, 13, 14 and a count of 6.
  for (int gruppe : kVmnamenGruppen) {
    if (!(flags & gruppe)) continue;
    for (const Listeneintrag& e : kVmnamenListe) {
      if (e.gruppe != gruppe) continue;
      if (ids) ids[n] = e.id;
      std::snprintf(l.texte[n], sizeof(l.texte[n]), "%s",
                    Get_Verbindungsmittel_Name(kVmnamenListenArt[e.id], 1));
      ++n;
    }
  }
  if (count) *count = n;
  return l.zeilen;
}

const Holz_Listenzeile* Get_Laengen_Liste(int id, int zeile, int display, int* count) {
  Init_Holz_Listen();
  Holz_Textliste* liste = Holz_Laengenliste();
  int n = 0;
  const Fastener_Table* t = Vmnamen_Hat_Tabelle(id) ? Get_VM_Tabelle(id) : nullptr;
  // The row must lie inside the filled part of the table as well as inside the array; otherwise
  // the count stays 0 and no row is written.
  if (t && zeile >= 0 && zeile < t->count && zeile < kVmTabellenZeilen) {
    const Fastener_Row& r = t->rows[zeile];
    // Limits the stored count to 0 up to kVmLaengen, so the loop cannot read past the lengths
    // array.
    n = r.n_l < 0 ? 0 : r.n_l > kVmLaengen ? kVmLaengen : r.n_l;
    for (int i = 0; i < n; ++i) {
      // A length of 80 becomes " 80 mm". Only the text and the colour are written here; the row's
      // text pointer is left alone.
      std::snprintf(liste->texte[i], kHolzListenText, "%3.0lf mm", r.lengths[i]);
      liste->zeilen[i].colour = display;
    }
  }
  if (count) *count = n;
  return liste->zeilen;
}

#undef VMNAMEN_LISTE
#undef VMNAMEN_CP850
#undef VMNAMEN_ANSI
