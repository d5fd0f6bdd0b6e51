/*
 * Supplies the texts for materials given by kind and grade: full names, class names and the rows
 * of selection lists. Timber kinds take their class names from the tables behind
 * Get_Holz_Tabellenname, panel and veneer kinds from the constant arrays here, metals and I-joists
 * from their own modules. The functions that build lists or names call Init_Holz_Listen first and
 * mostly return pointers into the one static g_holzgueten. A result therefore holds just until a
 * later call writes the same member; a caller that needs it longer must copy it.
 */
#include "Wendrat/holzgueten.h"

#include <cstdio>
#include <cstring>

#include "Wendrat/holzlisten.h"
#include "Wendrat/holzserie.h"
#include "itools/ombu.h"
#include "itools/ttool.h"
#include "platform/canvas.h"
#include "tarvextr/profiles/alguete.h"
#include "tarvextr/profiles/stguete.h"
#include "vuklib/viewarea_items.h"

namespace {

// Kind texts of the kinds 0 to 19 (19 has no text of its own in the kind
// table; the plate list shows "Steico LVL" for it).
constexpr const char* kHolzgArten[] = {
    "Nadelholz",  "Laubholz",       "Brettschicht EC", "Brettschicht DIN", "OSB",
    "Gipskarton", "Sperrholz",      "Spanplatte",      "Faserplatte",      "Fermacell",
    "Kerto-S",    "Kerto-Q",        "Stahlblech",      "Furnierschichtholz", "Frei",
    "Ohne",       "Aluminiumblech", "Baubuche GL75",   "Baubuche Platte",  "Steico LVL"};
constexpr int kHolzgArtenAnzahl = sizeof(kHolzgArten) / sizeof(kHolzgArten[0]);

// In this and the following product tables the index is the grade number, so reordering entries
// would change the meaning of existing grades.
constexpr const char* kHolzgOsb[] = {"OSB 2", "OSB 3", "OSB 4"};
constexpr const char* kHolzgGips[] = {"GKB", "GKF", "GKBi"};
constexpr const char* kHolzgSperrholz[] = {"F20/10", "F20/15", "F25/10",
                                           "F40/30", "F50/25", "F60/10"};
constexpr const char* kHolzgSpan[] = {"Typ P4", "Typ P5", "Typ P6", "Typ P7"};
constexpr const char* kHolzgFaser[] = {"Hart", "Mittelhart"};
constexpr const char* kHolzgFermacell[] = {"10 mm", "12,5 mm", "15 mm", "18 mm", "25 mm"};
constexpr const char* kHolzgKertoS[] = {"21-75 mm"};
constexpr const char* kHolzgKertoQ[] = {"21-24 mm", "27-69 mm"};
constexpr const char* kHolzgBuchePlatte[] = {"S 40 mm", "S 60 mm", "Q 40 mm"};
// "R", "X t≤24", "X t≥27" with the signs of code page 850 (0xF3, 0xF2).
constexpr const char* kHolzgSteico[] = {"R", "X t\xF3" "24", "X t\xF2" "27"};
constexpr const char* kHolzgNutzung[] = {" 1", " 2", " 3"};
constexpr const char* kHolzgRichtung[] = {"Platte parallel", "Platte senkrecht",
                                          "Scheibe parallel", "Scheibe senkrecht"};

// A null texte marks a kind without a fixed list. praefix goes in front of the text in full
// material names; the lists and class names leave it out.
struct Holzg_Liste {
  const char* const* texte;
  int anzahl;
  int breite;
  const char* praefix;
};

// Takes the array by reference so that the compiler supplies the count, which then follows each
// change to a table.
template <int N>
constexpr Holzg_Liste Holzg_L(const char* const (&t)[N], int breite, const char* praefix) {
  return {t, N, breite, praefix};
}

// The fixed lists of the plate kinds and veneer products; {NULL} otherwise.
Holzg_Liste Holzg_Plattenliste(int kind) {
  switch (kind) {
    case 4: return Holzg_L(kHolzgOsb, 6, "");
    case 5: return Holzg_L(kHolzgGips, 6, "Gipskarton ");
    case 6: return Holzg_L(kHolzgSperrholz, 6, "Sperrholz ");
    case 7: return Holzg_L(kHolzgSpan, 7, "Spanplatte ");
    case 8: return Holzg_L(kHolzgFaser, 7, "Faserplatte ");
    case 9: return Holzg_L(kHolzgFermacell, 5, "Fermacell ");
    case 10: return Holzg_L(kHolzgKertoS, 7, "Kerto-S ");
    case 11: return Holzg_L(kHolzgKertoQ, 7, "Kerto-Q ");
    case 18: return Holzg_L(kHolzgBuchePlatte, 11, "Baubuche ");
    case 19: return Holzg_L(kHolzgSteico, 7, "Steico LVL ");
    // Shares the texts of kind 19 and differs in the prefix alone.
    case -11: return Holzg_L(kHolzgSteico, 7, "Steico GLVL ");
    default: return {nullptr, 0, 0, nullptr};
  }
}

// Display prefix of the timber kinds with value tables.
const char* Holzg_Holzpraefix(int kind) {
  // The null result also serves as the test for whether a kind has a value table; both name
  // functions branch on it.
  switch (kind) {
    case 0: return "Nadelvollholz";
    case 1: return "Laubholz";
    case 2: return "Brettschichtholz EC";
    case 3: return "Brettschichtholz DIN";
    case 17: return "Baubuche GL75";
    default: return nullptr;
  }
}

constexpr int kHolzgZeilen = 100;
// Rows, full name and class name have separate storage, so a full name survives a call for a class
// name. The lists of Get_Holzklassen_Liste built by Holzg_Fuelle share zeilen, and each one
// overwrites the last.
struct Holzg_Zustand {
  Holz_Listenzeile zeilen[kHolzgZeilen];
  Holz_Listenzeile strich[1];
  char name[400];
  char klasse[80];
  Holz_Auswahlzeile platten[7];
  Holz_Auswahlzeile arten[10];
  char* arten_kopien[8];
} g_holzgueten;

// Stores the text pointers without copying the characters: the array texte may be local to the
// caller, but the strings must outlive the list. width and count may be null.
const Holz_Listenzeile* Holzg_Fuelle(const char* const* texte, int anzahl, int breite, int display,
                                     int* width, int* count) {
  for (int i = 0; i < anzahl && i < kHolzgZeilen; ++i)
    g_holzgueten.zeilen[i] = {display, texte[i]};
  if (width) *width = breite;
  if (count) *count = anzahl;
  return g_holzgueten.zeilen;
}

int Holzg_In(int grade, int anzahl) { return grade >= 0 && grade < anzahl; }

}  // namespace

// Codes from 0 up are material kinds. Negative codes select I-joist and veneer products (-11 to
// -13) or special lists such as service classes and load directions.
const Holz_Listenzeile* Get_Holzklassen_Liste(int code, int* width, int* count, int display) {
  Init_Holz_Listen();
  Holzg_Zustand& z = g_holzgueten;
  const char* texte[kHolzgZeilen];
  switch (code) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 17: {
      const int n = Get_Holz_Klassenanzahl(code);
      for (int i = 0; i < n; ++i) texte[i] = Get_Holz_Tabellenname(code, i);
      const int breite = code == 0 ? 7 : code == 1 ? 3 : code == 17 ? 8 : 10;
      return Holzg_Fuelle(texte, n, breite, display, width, count);
    }
    case 12: {
      // The rows stand for steel grades 5 and 7, so a row index is not a steel grade number;
      // Get_Holz_Materialname translates 0 to 5 and 1 to 3 to 7.
      texte[0] = Get_Stahlguete_Name(5);
      texte[1] = Get_Stahlguete_Name(7);
      return Holzg_Fuelle(texte, 2, 9, display, width, count);
    }
    case 16: {
      for (int i = 0; i < 97; ++i) texte[i] = Get_Aluguete_Name(i);
      return Holzg_Fuelle(texte, 97, 15, display, width, count);
    }
    case 14:
    case 15:
      // The placeholder row has its own storage, so asking for it leaves a list in zeilen intact.
      z.strich[0] = {0, "-----"};
      if (width) *width = 4;
      if (count) *count = 1;
      return z.strich;
    case -12:
    case -13: {
      // The series modules write count themselves; width is passed as null there and set here.
      const Holz_Listenzeile* l = code == -12 ? Get_Serie_Wall_Liste(nullptr, count, display)
                                              : Get_Serie_Joist_Liste(nullptr, count, display);
      if (width) *width = code == -12 ? 16 : 17;
      return l;
    }
    case -1:
    case -5: {
      const Holz_Listenzeile* l = Holzg_Fuelle(kHolzgArten, 4, 14, display, width, count);
      // Greys the row "Brettschicht EC". This has to follow the fill, which sets the colour of
      // each row anew.
      if (code == -5) z.zeilen[2].colour = Nearest_RGB_Color(190, 190, 190);
      return l;
    }
    case -2: return Holzg_Fuelle(kHolzgNutzung, 3, 2, display, width, count);
    case -3: return Holzg_Fuelle(kHolzgArten, 9, 14, display, width, count);
    case -4: return Holzg_Fuelle(kHolzgRichtung, 4, 14, display, width, count);
    case -999:
      // This code has no rows but still reports a width and a count; an unknown code returns null
      // and leaves both untouched.
      if (width) *width = 4;
      if (count) *count = 1;
      return nullptr;
    default: {
      const Holzg_Liste l = Holzg_Plattenliste(code);
      if (!l.texte) return nullptr;
      return Holzg_Fuelle(l.texte, l.anzahl, l.breite, display, width, count);
    }
  }
}

// Tries the timber kinds, then the fixed lists, then the I-joists, then the rest. The result is
// either the shared name buffer or a literal, so the caller must not free it.
const char* Get_Holz_Materialname(int kind, int grade) {
  Init_Holz_Listen();
  char* out = g_holzgueten.name;
  const size_t n = sizeof(g_holzgueten.name);
  if (const char* praefix = Holzg_Holzpraefix(kind)) {
    const char* klasse = Get_Holz_Tabellenname(kind, grade);
    if (klasse)
      std::snprintf(out, n, "%s, %s", praefix, klasse);
    else
      std::snprintf(out, n, "%s", praefix);
    return out;
  }
  const Holzg_Liste l = Holzg_Plattenliste(kind);
  if (l.texte) {
    // OSB has an empty prefix, so an unknown grade would give an empty name; the kind text "OSB"
    // is returned instead.
    if (kind == 4 && !Holzg_In(grade, l.anzahl)) return kHolzgArten[4];
    // Kind 5 with grade 1 gives "Gipskarton GKF"; with a grade outside the list just the prefix
    // remains, including its trailing blank.
    if (Holzg_In(grade, l.anzahl))
      std::snprintf(out, n, "%s%s", l.praefix, l.texte[grade]);
    else
      std::snprintf(out, n, "%s", l.praefix);
    return out;
  }
  if (kind == -12 || kind == -13) {
    const Traegerprofil* p = Get_Serie_Profil(kind, grade);
    std::snprintf(out, n, "%s%s", kind == -12 ? "Steico Wall " : "Steico Joist ", p ? p->name : "");
    return out;
  }
  switch (kind) {
    case 12:
      if (grade < 0) return "Stahlblech ";
      // Grades 4 and above are taken as steel grade numbers directly.
      std::snprintf(out, n, "Stahlblech %s",
                    Get_Stahlguete_Name(grade == 0 ? 5 : grade <= 3 ? 7 : grade));
      return out;
    case 16:
      if (grade < 0) return "Aluminiumblech ";
      std::snprintf(out, n, "Aluminiumblech %s", Get_Aluguete_Name(grade));
      return out;
    case 14: return "frei ";
    case 15: return "ohne";
    default: return "nicht definiertes Material";
  }
}

const char* Get_Holz_Materialname_Ex(int kind, int grade, const Holz_Benutzermaterial* benutzer) {
  // The user record is needed if the kind is 14 or if kind or grade carries the user class; other
  // materials get their normal name.
  if (kind != 14 && kind != kHolzBenutzerKlasse && grade != kHolzBenutzerKlasse)
    return Get_Holz_Materialname(kind, grade);
  if (!benutzer) return nullptr;
  // The record's name need not end within its array.
  char name[sizeof(benutzer->name) + 1];
  const size_t laenge = strnlen(benutzer->name, sizeof(benutzer->name));
  std::memcpy(name, benutzer->name, laenge);
  name[laenge] = '\0';
  // Blanks go before the suffix is added, so a padded name does not leave a gap in front of
  // "(benutzerdefiniert)".
  Cut_Trailing_Blanks(name);
  std::snprintf(g_holzgueten.name, sizeof(g_holzgueten.name), "%s (benutzerdefiniert)", name);
  Cut_Trailing_Blanks(g_holzgueten.name);
  return g_holzgueten.name;
}

const char* Get_Holz_Klassenname(int kind, int grade) {
  Init_Holz_Listen();
  char* out = g_holzgueten.klasse;
  if (Holzg_Holzpraefix(kind)) {
    if (const char* t = Get_Holz_Tabellenname(kind, grade))
      std::snprintf(out, sizeof(g_holzgueten.klasse), "%s", t);
    return out;
  }
  const Holzg_Liste l = Holzg_Plattenliste(kind);
  if (l.texte) {
    if (Holzg_In(grade, l.anzahl))
      std::snprintf(out, sizeof(g_holzgueten.klasse), "%s", l.texte[grade]);
    return out;
  }
  switch (kind) {
    case 12:
      std::snprintf(out, sizeof(g_holzgueten.klasse), "%s", Get_Stahlguete_Name(grade));
      return out;
    case 14: return "frei ";
    case 15: return "--- ";
    default: return "nicht definiertes Material";
  }
}

const Holz_Auswahlzeile* Get_Plattenwerkstoff_Liste(int* width, int* count, int display) {
  Init_Holz_Listen();
  // Kind numbers by row. The last one breaks the sequence, row 6 being kind 19, so callers must
  // use the id in the row and not its index.
  constexpr int kIds[7] = {4, 5, 6, 7, 8, 9, 19};
  for (int i = 0; i < 7; ++i)
    g_holzgueten.platten[i] = {display, kHolzgArten[kIds[i]], kIds[i]};
  if (width) *width = 11;
  if (count) *count = 7;
  return g_holzgueten.platten;
}

const Holz_Auswahlzeile* Get_Holzart_Liste(int* width, int* count, int display) {
  Init_Holz_Listen();
  Holzg_Zustand& z = g_holzgueten;
  for (int i = 0; i < 8; ++i) {
    // Frees the copy made by the previous call, so texts taken from an earlier list become
    // invalid. The pointers start as null because the state is static.
    Mem_Free("HolzGueten", 1149, "null", z.arten_kopien[i]);
    z.arten_kopien[i] = Mem_Strdup("HolzGueten", 1150, "null", kHolzgArten[4 + i]);
    z.arten[i] = {display, z.arten_kopien[i], 4 + i};
  }
  // The last two rows point to constant texts and have no entry in arten_kopien, so nothing is
  // freed for them.
  z.arten[8] = {display, kHolzgArten[14], 14};
  z.arten[9] = {display, kHolzgArten[15], 15};
  if (width) *width = 11;
  if (count) *count = 10;
  return z.arten;
}

// Adds a selection list to a view area and returns the id of the selected row, or -1 if the
// arguments are rejected. zeilen belongs to the caller and must have at least count rows with
// their texts filled in, since just the colours are copied here.
int Add_Holz_Listenfeld(int area, int x, int y, const Holz_Auswahlzeile* auswahl,
                        Holz_Listenzeile* zeilen, int flags, int width, int count,
                        int32_t* index, int32_t* value) {
  // The index must already lie within the list, which also rejects an empty one: with count 0 no
  // index passes. At most 99 rows are accepted.
  if (count >= 100 || !index || *index < 0 || *index >= count || !auswahl || !zeilen) return -1;
  for (int i = 0; i < count; ++i) zeilen[i].colour = auswahl[i].display;
  View_Area_Add_List_Field(area, x, y, zeilen, flags, width, count, index, value);
  // Reads the index after the field was added, so the id matches its value at that moment.
  return auswahl[*index].id;
}

// Kind numbers up to 19 index kHolzgArten directly; adding or dropping a text stops the build
// here.
static_assert(kHolzgArtenAnzahl == 20);
