/*
 * Moves the verifications between the module's global list and its text forms: the versioned
 * NACHWEISE-2003 block that keeps the model, the small NACHWEISE-ARGS request and the #NACHWEISE
 * section that feeds a calculation. Reading goes from keyword and version to each verification,
 * its object lists, options, rules, collectives and generation rules, and last to the settings; a
 * step value says how far a broken record stops this. The model writer repeats the reader's field
 * order exactly, so the two must change together. The run writer passes over inactive or empty
 * verifications and hands each record to a writer chosen by type. The type definitions must be
 * loaded before reading, since records are tied to their type by number.
 */
#include "nachweise/nwblock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "itools/textfile.h"
#include "nachweise/nwdef.h"
#include "nachweise/nwfaktor.h"
#include "nachweise/nwgenvor.h"
#include "nachweise/nwholz.h"
#include "nachweise/nwtab.h"
#include "nachweise/treecompare.h"
#include "nachweise/xnchw.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "vuklib/txb.h"

namespace {

bool Nwblock_Int(FILE* f, int* v) { return std::fscanf(f, "%d", v) == 1; }

// Stops at the first number that cannot be read; the elements before it are already overwritten,
// so callers read into local arrays.
bool Nwblock_Ints(FILE* f, int* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!Nwblock_Int(f, &v[i])) return false;
  return true;
}

// Applied to counts from the file before anything is allocated or looped over with them; 0 is
// allowed and means an empty list.
bool Nwblock_Count_Ok(int n) { return n >= 0 && n <= kXnchwMaxBlockCount; }

// A quoted name cut to `room` characters and padded with blanks to it;
// false when no quoted text follows.
bool Nwblock_Name(FILE* f, char* target, int room) {
  char text[kQuotedTextSize];
  if (Read_Quoted_Text(f, text) < 0) return false;
  // The target needs room + 1 bytes, the last for the terminator: 31 for a rule's name, 51 for a
  // verification's.
  std::snprintf(target, room + 1, "%-*.*s", room, room, text);
  return true;
}

// Reads the object list of one kind; false on truncated data.
bool Nwblock_Object_List(FILE* f, int** list) {
  int n = 0;
  if (!Nwblock_Int(f, &n) || !Nwblock_Count_Ok(n)) return false;
  // An empty list is not stored: *list stays as it was, and the writer puts out 0 for a missing
  // list.
  if (n == 0) return true;
  // One element more than the count, because element 0 holds the count itself: the file's "2 3 7"
  // becomes {2, 3, 7}.
  int* values = new (std::nothrow) int[n + 1];
  if (!values) return false;
  values[0] = n;
  for (int i = 1; i <= n; ++i)
    if (!Nwblock_Int(f, &values[i])) {
      delete[] values;
      return false;
    }
  *list = values;
  return true;
}

// A negative number in the file stands for "as the type has it". Both class fields take the type's
// klassen, while rule and combination have separate standard values. Without a type the negatives
// stay; such a verification is dropped after reading.
void Nwblock_Replace_Negative(const Xnchw_Nachweistyp* t, int* regel, int* regel_std, int* klasse, int* klasse_std,
                              int* kombination, int* kombination_std) {
  if (!t) return;
  if (*regel < 0) *regel = t->regeln;
  if (*regel_std < 0) *regel_std = t->regel_std;
  if (*klasse < 0) *klasse = t->klassen;
  if (*klasse_std < 0) *klasse_std = t->klassen;
  if (*kombination < 0) *kombination = t->kombinationen;
  if (*kombination_std < 0) *kombination_std = t->kombination_std;
}

// kGoOn: the record is whole. kStopList: its head could not be read, so the rest of this list is
// skipped and the next list is tried. kEnd: the data cannot be followed any further and the whole
// reading ends.
enum class Nwblock_Step { kGoOn, kStopList, kEnd };

// The head goes into locals first, so a rule is created only when its numbers, name and entry
// count are usable. A rule whose entries break off stays in the list, but without entries.
Nwblock_Step Nwblock_Read_Extr(FILE* f, Xnchw_Nachweis* v) {
  int h[13];
  char name[31];
  if (!Nwblock_Ints(f, h, 13) || !Nwblock_Name(f, name, 30)) return Nwblock_Step::kStopList;
  if (!Nwblock_Count_Ok(h[1])) return Nwblock_Step::kEnd;
  Xnchw_Extremierung* e = Xnchw_New_Extremierung(v);
  if (!e) return Nwblock_Step::kEnd;
  // The list and its counter are kept in step by hand; the writers put out the counter as the
  // number of records that follow.
  ++v->n_extremierungen;
  std::memcpy(e->name, name, sizeof name);
  e->nummer = h[0];
  e->art = h[2];
  e->regel = h[3];
  e->regel_std = h[4];
  e->basis = h[5];
  e->basis_std = h[6];
  e->klasse = h[7];
  e->klasse_std = h[8];
  e->kombination = h[9];
  e->kombination_std = h[10];
  e->kombityp = h[11];
  e->kombityp_std = h[12];
  Nwblock_Replace_Negative(v->typ, &e->regel, &e->regel_std, &e->klasse, &e->klasse_std, &e->kombination,
                           &e->kombination_std);
  if (h[1] == 0) return Nwblock_Step::kGoOn;
  e->eintraege = new (std::nothrow) Xnchw_Extr_Eintrag[h[1]]{};
  if (!e->eintraege) return Nwblock_Step::kEnd;
  // Set only after the allocation succeeded, so the count never promises entries that do not
  // exist.
  e->n_eintraege = h[1];
  for (int i = 0; i < h[1]; ++i) {
    Xnchw_Extr_Eintrag& en = e->eintraege[i];
    if (!Nwblock_Int(f, &en.nummer) ||
        std::fscanf(f, "%lf%lf%lf%lf", &en.faktor[0], &en.faktor[1], &en.faktor[2], &en.faktor[3]) != 4) {
      // All entries or none: array, pointer and count are cleared together, so no half-read factor
      // table is left behind.
      delete[] e->eintraege;
      e->eintraege = nullptr;
      e->n_eintraege = 0;
      return Nwblock_Step::kEnd;
    }
  }
  return Nwblock_Step::kGoOn;
}

// Same scheme as for the extreme rules: head into locals, check the count, create, then read the
// entries whole or not at all.
Nwblock_Step Nwblock_Read_Lkom(FILE* f, Xnchw_Nachweis* v) {
  int h[12];
  char name[31];
  if (!Nwblock_Ints(f, h, 12) || !Nwblock_Name(f, name, 30)) return Nwblock_Step::kStopList;
  if (!Nwblock_Count_Ok(h[1])) return Nwblock_Step::kEnd;
  Xnchw_Lastkollektiv* lk = Xnchw_New_Lastkollektiv(v);
  if (!lk) return Nwblock_Step::kEnd;
  ++v->n_lastkollektive;
  std::memcpy(lk->name, name, sizeof name);
  lk->nummer = h[0];
  lk->regel = h[2];
  lk->regel_std = h[3];
  lk->hk = h[4];
  lk->hk_std = h[5];
  lk->klasse = h[6];
  lk->klasse_std = h[7];
  lk->kombination = h[8];
  lk->kombination_std = h[9];
  lk->kombityp = h[10];
  lk->kombityp_std = h[11];
  Nwblock_Replace_Negative(v->typ, &lk->regel, &lk->regel_std, &lk->klasse, &lk->klasse_std, &lk->kombination,
                           &lk->kombination_std);
  if (h[1] == 0) return Nwblock_Step::kGoOn;
  lk->eintraege = new (std::nothrow) Xnchw_Lkom_Eintrag[h[1]]{};
  if (!lk->eintraege) return Nwblock_Step::kEnd;
  lk->n_eintraege = h[1];
  for (int i = 0; i < h[1]; ++i) {
    Xnchw_Lkom_Eintrag& en = lk->eintraege[i];
    if (!Nwblock_Int(f, &en.lastfall) || !Nwblock_Int(f, &en.art) ||
        std::fscanf(f, "%lf%lf", &en.faktor_1, &en.faktor_2) != 2) {
      delete[] lk->eintraege;
      lk->eintraege = nullptr;
      lk->n_eintraege = 0;
      return Nwblock_Step::kEnd;
    }
    // The product is not in the file and must be formed on reading: 1.5 and 0.7 give 1.05.
    en.faktor = en.faktor_1 * en.faktor_2;
  }
  return Nwblock_Step::kGoOn;
}

// The head grew with the versions: ten numbers before version 4, eleven since. The array starts
// zeroed, so an older rule gets 0 for imperfektion_plusminus.
Nwblock_Step Nwblock_Read_Gen(FILE* f, Xnchw_Nachweis* v, int version) {
  int h[11] = {};
  char name[31];
  if (!Nwblock_Ints(f, h, version >= 4 ? 11 : 10) || !Nwblock_Name(f, name, 30)) return Nwblock_Step::kStopList;
  if (!Nwblock_Count_Ok(h[2])) return Nwblock_Step::kEnd;
  Xnchw_Generierungsvorschrift* g = Xnchw_New_Generierungsvorschrift(v);
  if (!g) return Nwblock_Step::kEnd;
  ++v->n_generierungen;
  std::memcpy(g->name, name, sizeof name);
  g->nummer = h[0];
  // The number of combinations found is merely carried along; h[2] is the count that governs the
  // entries below.
  g->n_gefunden = h[1];
  g->regel = h[3];
  g->klasse = h[4];
  g->kombityp = h[5];
  g->auch_ohne_imperfektion = h[6];
  g->mehrere_imperfektionen = h[7];
  g->fuehrend_unguenstig = h[8];
  g->hauptkombinationen = h[9];
  g->imperfektion_plusminus = h[10];
  if (h[2] > 0) {
    g->eintraege = new (std::nothrow) Xnchw_Gen_Eintrag[h[2]]{};
    if (!g->eintraege) return Nwblock_Step::kEnd;
    g->n_eintraege = h[2];
    for (int i = 0; i < h[2]; ++i) {
      Xnchw_Gen_Eintrag& en = g->eintraege[i];
      if (!Nwblock_Int(f, &en.art) || !Nwblock_Int(f, &en.nummer) || !Nwblock_Int(f, &en.rolle) ||
          !Nwblock_Int(f, &en.gruppe)) {
        delete[] g->eintraege;
        g->eintraege = nullptr;
        g->n_eintraege = 0;
        return Nwblock_Step::kEnd;
      }
    }
  }
  // The factor part exists from version 3 on. It has no mark of its own, so trying to read it in
  // an older file would consume the next record.
  if (version >= 3 && !Read_Vorschrift_Faktoren(f, g)) return Nwblock_Step::kEnd;
  return Nwblock_Step::kGoOn;
}

// Reads one verification; false ends the whole reading.
bool Nwblock_Read_Nachweis(FILE* f, int version, std::vector<std::string>* dropped) {
  // Creates the verification once head, name and counts are read, then fills it in file order.
  // When a later part breaks off, what was read so far stays in the list and the result is false.
  int h[9] = {};
  const int heads = version < 2 ? 8 : 9;
  int read[9] = {};
  if (!Nwblock_Ints(f, read, heads)) return false;
  // Before version 2 there are no generation rules.
  if (version < 2) {
    // The version 1 head has eight numbers. The missing count is put in as h[5] = 0 and the three
    // object modes move up one place, from read[5..7] to h[6..8], so the code below knows one
    // layout only.
    for (int i = 0; i < 5; ++i) h[i] = read[i];
    h[5] = 0;
    for (int i = 5; i < 8; ++i) h[i + 1] = read[i];
  } else {
    std::memcpy(h, read, sizeof h);
  }
  char name[51];
  if (!Nwblock_Name(f, name, 50)) return false;
  // h[3] to h[5] are the numbers of extreme rules, collectives and generation rules; a bad one
  // ends the reading before anything is created.
  for (int k = 3; k <= 5; ++k)
    if (!Nwblock_Count_Ok(h[k])) return false;
  Xnchw_Nachweis* v = Xnchw_New_Nachweis();
  if (!v) return false;
  std::memcpy(v->name, name, sizeof name);
  v->nummer = h[0];
  v->flags = h[2];
  for (int k = 0; k < 3; ++k) v->objekt_modus[k] = h[6 + k];
  v->typ = Xnchw_Find_Typ(h[1]);
  v->tree_state = 2;
  // The type's defaults go in first, so options that the file does not list still have a value.
  if (v->typ)
    for (int j = 0; j < kXnchwMaxOptionen; ++j) v->optionen[j] = v->typ->optionen[j].vorgabe;
  bool go_on = true;
  for (int k = 0; k < 3 && go_on; ++k) go_on = Nwblock_Object_List(f, &v->objekt_liste[k]);
  int n = 0;
  if (go_on) go_on = Nwblock_Int(f, &n) && Nwblock_Count_Ok(n);
  for (int j = 0; j < n && go_on; ++j) {
    int value = 0;
    go_on = Nwblock_Int(f, &value);
    // Values beyond the room for options are read and discarded; leaving them unread would shift
    // everything that follows.
    if (go_on && j < kXnchwMaxOptionen) v->optionen[j] = value;
  }
  Nwblock_Step step = go_on ? Nwblock_Step::kGoOn : Nwblock_Step::kEnd;
  for (int i = 0; i < h[3] && step == Nwblock_Step::kGoOn; ++i) step = Nwblock_Read_Extr(f, v);
  // A list that stopped early does not end the verification: the step is set back so that the next
  // list gets its turn.
  if (step == Nwblock_Step::kStopList) step = Nwblock_Step::kGoOn;
  for (int i = 0; i < h[4] && step == Nwblock_Step::kGoOn; ++i) step = Nwblock_Read_Lkom(f, v);
  if (step == Nwblock_Step::kStopList) step = Nwblock_Step::kGoOn;
  if (version >= 2) {
    for (int i = 0; i < h[5] && step == Nwblock_Step::kGoOn; ++i) step = Nwblock_Read_Gen(f, v, version);
    if (step == Nwblock_Step::kStopList) step = Nwblock_Step::kGoOn;
  }
  if (step == Nwblock_Step::kGoOn && version >= 5) {
    bool whole = false;
    // The text is kept even when the block turns out incomplete; `whole` alone decides whether
    // reading goes on.
    v->anmerkung = Read_Text_Block(f, &whole);
    if (!whole) step = Nwblock_Step::kEnd;
  }
  // Tested last on purpose: the record of an unknown type has to be read to its end, or the next
  // verification would start in the middle of it.
  if (!v->typ) {
    char line[120];
    std::snprintf(line, sizeof line, "Nachweis %d (Typ %d)", v->nummer, h[1]);
    dropped->push_back(line);
    // Taken out of the list before it is freed, so the list never points to released memory.
    Xnchw_Unlink_Nachweis(v);
    Xnchw_Free_Nachweis(v);
  }
  return step == Nwblock_Step::kGoOn;
}

// The settings area: each line found sets what it carries.
void Nwblock_Read_Settings(FILE* f) {
  // Reads to the end of the file and recognises lines by their first five characters, so their
  // order does not matter and unknown lines are passed over. A missing line leaves its settings as
  // they are, except for "rest:".
  Xnchw_Einstellungen& s = Xnchw_Settings();
  char line[512];
  bool rest = false;
  while (std::fgets(line, sizeof line, f)) {
    const char* p = line;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    if (std::strncmp(p, "Snow:", 5) == 0) {
      int v = 0;
      // An unreadable or negative altitude becomes 0.
      s.schnee_hoehe = std::sscanf(p + 5, "%d", &v) == 1 && v >= 0 ? v : 0;
    } else if (std::strncmp(p, "Para:", 5) == 0) {
      int m = 0, k = 0;
      double g[8];
      const int n = std::sscanf(p + 5, "%d%d%lf%lf%lf%lf%lf%lf%lf%lf", &m, &k, &g[0], &g[1], &g[2], &g[3], &g[4], &g[5],
                                &g[6], &g[7]);
      // Two integers and six factors are the least accepted. With all ten numbers the last two are
      // the earthquake factors; with eight or nine these get 1.5 and 1.15.
      if (n >= 8) {
        s.para_modus = m;
        s.standard_kombityp = k;
        s.gamma_c_grund = g[0];
        s.gamma_s_grund = g[1];
        s.gamma_c_ag = g[2];
        s.gamma_s_ag = g[3];
        s.gamma_c_ermued = g[4];
        s.gamma_s_ermued = g[5];
        if (n == 10) {
          s.gamma_c_erdbeben = g[6];
          s.gamma_s_erdbeben = g[7];
        } else {
          s.gamma_c_erdbeben = 1.5;
          s.gamma_s_erdbeben = 1.15;
        }
      }
    } else if (std::strncmp(p, "Holz:", 5) == 0) {
      int m[4];
      double d[9];
      // Read in two passes: the four integers count even if nothing usable follows, whereas the
      // nine factors are taken all together or not at all. The second pass skips the integers with
      // %*d.
      if (std::sscanf(p + 5, "%d%d%d%d", &m[0], &m[1], &m[2], &m[3]) == 4) {
        s.nutzungsklasse = m[0];
        s.holz_modus_1 = m[1];
        s.holz_modus_2 = m[2];
        s.holz_modus_3 = m[3];
        if (std::sscanf(p + 5, "%*d%*d%*d%*d%lf%lf%lf%lf%lf%lf%lf%lf%lf", &d[0], &d[1], &d[2], &d[3], &d[4], &d[5],
                        &d[6], &d[7], &d[8]) == 9) {
          s.gamma_m = d[0];
          s.gamma_m_2 = d[1];
          s.gamma_m_ag = d[2];
          s.k_def = d[3];
          // The last five of the nine numbers, d[4] to d[8], are k_mod[0] to k_mod[4].
          for (int i = 0; i < 5; ++i) s.k_mod[i] = d[4 + i];
        }
      }
    } else if (std::strncmp(p, "more:", 5) == 0) {
      int m = 0;
      double d[6];
      if (std::sscanf(p + 5, "%d", &m) == 1) {
        s.grenzwerte_norm = m;
        // Again two passes: the standard's number is valid alone, the six limits only as a full
        // set.
        if (std::sscanf(p + 5, "%*d%lf%lf%lf%lf%lf%lf", &d[0], &d[1], &d[2], &d[3], &d[4], &d[5]) == 6)
          for (int i = 0; i < 6; ++i) s.grenzwerte[i] = d[i];
      }
    } else if (std::strncmp(p, "rest:", 5) == 0) {
      int a = 0;
      if (std::sscanf(p + 5, "%d", &a) == 1) {
        s.auto_extr = a;
        rest = true;
      }
    }
  }
  // Without a readable "rest:" line automatic rules are off; otherwise the value of the model
  // loaded before would carry over.
  if (!rest) s.auto_extr = 0;
}

// A missing and an empty list are both written as 0, which the reader turns back into no list.
void Nwblock_Write_List(FILE* f, const int* list) {
  if (!list || list[0] <= 0) {
    Vuk_Fprintf(f, "     0\n");
    return;
  }
  const int n = list[0];
  Vuk_Fprintf(f, "%6d", n);
  for (int i = 1; i <= n; ++i) {
    Vuk_Fprintf(f, " %d", list[i]);
    // Breaks the line after every 30 numbers, but not after the last one: 30 numbers stay on one
    // line, 31 take two. The reader skips line breaks like blanks.
    if (i % 30 == 0 && i < n) Vuk_Fprintf(f, "\n      ");
  }
  Vuk_Fprintf(f, "\n");
}

// Writes the version 5 layout in the order in which Nwblock_Read_Nachweis takes it. Nothing marks
// the fields, so one added here needs its counterpart there and a higher version number.
void Nwblock_Write_Nachweis(FILE* f, const Xnchw_Nachweis* v) {
  Vuk_Fprintf(f, " %d %d %d %d %d %d %d %d %d «%s»\n", v->nummer, v->typ ? v->typ->kennung : 0, v->flags,
              v->n_extremierungen, v->n_lastkollektive, v->n_generierungen, v->objekt_modus[0], v->objekt_modus[1],
              v->objekt_modus[2], v->name);
  for (const int* list : v->objekt_liste) Nwblock_Write_List(f, list);
  // Only the options the type defines are written; without a type that is none, and the type's
  // number is written as 0.
  const int n = v->typ ? v->typ->n_optionen : 0;
  Vuk_Fprintf(f, "%6d", n);
  for (int j = 0; j < n; ++j) Vuk_Fprintf(f, " %d", v->optionen[j]);
  Vuk_Fprintf(f, "\n");
  for (const Xnchw_Extremierung* e = v->extr_head; e; e = e->next) {
    Vuk_Fprintf(f, "     %d %d %d %d %d %d %d %d %d %d %d %d %d «%s»\n", e->nummer, e->n_eintraege, e->art, e->regel,
                e->regel_std, e->basis, e->basis_std, e->klasse, e->klasse_std, e->kombination, e->kombination_std,
                e->kombityp, e->kombityp_std, e->name);
    for (int i = 0; i < e->n_eintraege; ++i) {
      const Xnchw_Extr_Eintrag& en = e->eintraege[i];
      Vuk_Fprintf(f, "          %d %f %f %f %f\n", en.nummer, en.faktor[0], en.faktor[1], en.faktor[2], en.faktor[3]);
    }
  }
  for (const Xnchw_Lastkollektiv* lk = v->lkom_head; lk; lk = lk->next) {
    Vuk_Fprintf(f, "     %d %d %d %d %d %d %d %d %d %d %d %d «%s»\n", lk->nummer, lk->n_eintraege, lk->regel,
                lk->regel_std, lk->hk, lk->hk_std, lk->klasse, lk->klasse_std, lk->kombination, lk->kombination_std,
                lk->kombityp, lk->kombityp_std, lk->name);
    for (int i = 0; i < lk->n_eintraege; ++i) {
      const Xnchw_Lkom_Eintrag& en = lk->eintraege[i];
      // Both partial factors are written and their product is left out, because reading forms it
      // again.
      Vuk_Fprintf(f, "          %d %d %f %f\n", en.lastfall, en.art, en.faktor_1, en.faktor_2);
    }
  }
  for (const Xnchw_Generierungsvorschrift* g = v->gen_head; g; g = g->next) {
    Vuk_Fprintf(f, "     %d %d %d %d %d %d %d %d %d %d %d «%s»\n", g->nummer, g->n_gefunden, g->n_eintraege, g->regel,
                g->klasse, g->kombityp, g->auch_ohne_imperfektion, g->mehrere_imperfektionen, g->fuehrend_unguenstig,
                g->hauptkombinationen, g->imperfektion_plusminus, g->name);
    for (int i = 0; i < g->n_eintraege; ++i) {
      const Xnchw_Gen_Eintrag& en = g->eintraege[i];
      Vuk_Fprintf(f, "          %d %d %d %d\n", en.art, en.nummer, en.rolle, en.gruppe);
    }
    // Must follow the entries directly, where the reader expects it since version 3.
    Write_Vorschrift_Faktoren(f, g);
  }
  Write_Text_Block(f, v->anmerkung && *v->anmerkung ? v->anmerkung : nullptr);
}

void Nwblock_Write_Faktor(FILE* f, const Xnchw_Gen_Faktor& r) {
  Vuk_Fprintf(f, " %d %d %f %f %f %f\n", r.nummer, r.gueltig, r.psi_dom, r.psi_sub, r.gamma_sup, r.gamma_inf);
}

// With n = 0 the pointer is not touched. After a failed row the partly filled array stays in
// *array, and the caller has to release it.
bool Nwblock_Read_Faktoren(FILE* f, Xnchw_Gen_Faktor** array, int n) {
  if (n == 0) return true;
  *array = new (std::nothrow) Xnchw_Gen_Faktor[n]{};
  if (!*array) return false;
  for (int i = 0; i < n; ++i) {
    Xnchw_Gen_Faktor& r = (*array)[i];
    if (std::fscanf(f, "%d%d%lf%lf%lf%lf", &r.nummer, &r.gueltig, &r.psi_dom, &r.psi_sub, &r.gamma_sup,
                    &r.gamma_inf) != 6)
      return false;
  }
  return true;
}

// Pointers and counts are cleared together, so a second call finds nothing to delete and no loop
// runs over released rows.
void Nwblock_Free_Faktoren(Xnchw_Generierungsvorschrift* g) {
  delete[] g->lf_faktoren;
  delete[] g->einw_faktoren;
  delete[] g->imp_faktoren;
  g->lf_faktoren = g->einw_faktoren = g->imp_faktoren = nullptr;
  g->n_lf_faktoren = g->n_einw_faktoren = g->n_imp_faktoren = 0;
}

// --- Run form -----------------------------------------------------------------------

int Nwblock_Kind_Of_Action(int nummer) {
  const Xnchw_Tab_Einwirkung* a = Find_Tab_Einwirkung(nummer);
  // An unknown action gives 0, which matches neither of the kinds 99 and 100 the flags look for.
  return a ? a->art : 0;
}

// A load case has no kind of its own; it takes that of its action, or 0 when either is missing.
int Nwblock_Kind_Of_Load_Case(int nummer) {
  const Xnchw_Tab_Lastfall* lf = Find_Tab_Lastfall(nummer);
  return lf && lf->einwirkung ? lf->einwirkung->art : 0;
}

// Sums up a rule for the calculation: 1 when its entries are actions (basis 0), 16 for rule 4, 256
// when an action of kind 99 takes part, 512 for kind 100. A rule on actions that includes kind 100
// gives 1 + 512 = 513.
int Nwblock_Extr_Flags(const Xnchw_Extremierung* e) {
  int flags = 0;
  if (e->basis == 0) flags |= 1;
  if (e->regel == 4) flags |= 16;
  for (int i = 0; i < e->n_eintraege; ++i) {
    // The same number means an action or a load case depending on basis, so each has its own
    // lookup.
    const int art = e->basis ? Nwblock_Kind_Of_Load_Case(e->eintraege[i].nummer)
                             : Nwblock_Kind_Of_Action(e->eintraege[i].nummer);
    if (art == 99) flags |= 256;
    if (art == 100) flags |= 512;
  }
  return flags;
}

int Nwblock_Lkom_Flags(const Xnchw_Lastkollektiv* lk) {
  int flags = 0;
  for (int i = 0; i < lk->n_eintraege; ++i) {
    // Negative numbers are not looked up as load cases and add no flag.
    if (lk->eintraege[i].lastfall < 0) continue;
    const int art = Nwblock_Kind_Of_Load_Case(lk->eintraege[i].lastfall);
    if (art == 99) flags |= 256;
    if (art == 100) flags |= 512;
  }
  return flags;
}

// Objects of a kind index of Xnchw_Objekte; 0 outside.
int Nwblock_Objects_Of(int kind, const Xnchw_Objekt** rows) {
  const Xnchw_Modul& m = Xnchw();
  // Outside the range *rows is left alone, so callers start it as null and rely on the count of 0.
  if (kind < 0 || kind >= kXnchwObjektarten) return 0;
  *rows = m.objekte[kind];
  return m.objekte[kind] ? m.objekt_anzahl[kind] : 0;
}

// Gives the object count for the head of the run record and must agree with the object rows
// Write_Nachweise_Run puts out. Mode 0 counts every object of the kind, mode 2 the selected ones,
// and other modes add nothing: 12 objects under mode 0 and a list {2, 3, 7} make 14. The type must
// be set.
int Nwblock_Count_Objects(const Xnchw_Nachweis* v) {
  int n = 0;
  for (int k = 0; k < v->typ->n_objektarten && k < kXnchwMaxObjektarten; ++k) {
    const Xnchw_Objekt* rows = nullptr;
    if (v->objekt_modus[k] == 0) n += Nwblock_Objects_Of(v->typ->objektart[k], &rows);
    else if (v->objekt_modus[k] == 2 && v->objekt_liste[k]) n += v->objekt_liste[k][0];
  }
  return n;
}

// The record writers of the default table: the timber types have their own.
int Nwblock_Extr_By_Type(FILE* f, const Xnchw_Nachweis* v, const Xnchw_Extremierung* e, int flags) {
  // A missing verification or type becomes 0 and so gets the plain record.
  switch (v && v->typ ? v->typ->kennung : 0) {
    case 121: return Write_Extr_121_Run(f, v, e, flags);
    case 122: return Write_Extr_122_Run(f, v, e, flags);
    case 123: return Write_Extr_123_Run(f, v, e, flags);
    case 221: return Write_Extr_221_Run(f, v, e, flags);
    case 222: return Write_Extr_222_Run(f, v, e, flags);
    case 224: return Write_Extr_224_Run(f, v, e, flags);
    default: return Write_Extr_Record(f, v, e, flags);
  }
}

// Not the same grouping as for the extreme rules: 121 and 125 share a writer, as do 221 and 225,
// while 122, 123 and 222 use the plain record here.
int Nwblock_Lkom_By_Type(FILE* f, const Xnchw_Nachweis* v, const Xnchw_Lastkollektiv* lk, int flags) {
  switch (v && v->typ ? v->typ->kennung : 0) {
    case 121:
    case 125: return Write_Lkom_121_Run(f, v, lk, flags);
    case 221:
    case 225: return Write_Lkom_221_Run(f, v, lk, flags);
    case 224: return Write_Lkom_224_Run(f, v, lk, flags);
    default: return Write_Lkom_Record(f, v, lk, flags);
  }
}

}  // namespace

// --- NACHWEISE-2003 ------------------------------------------------------------------

int Read_Nachweise_2003(FILE* f) {
  if (!f) return 0;
  // Comes before the old model is released: if the definitions cannot be loaded, the present
  // verifications stay.
  if (!Xnchw_Ensure_Definitions()) return 0;
  Free_All_Nachweise();
  Xnchw_Modul& m = Xnchw();
  m.verworfen = 0;
  int count = 0, version = 0;
  if (Seek_Keyword_Value("NACHWEISE-2003", f, &count)) {
    // The number after the count is the format version. The older keyword NACHWEISE-2001 has none
    // and is treated as version 1.
    if (!Nwblock_Int(f, &version)) version = 0;
  } else if (Seek_Keyword_Value("NACHWEISE-2001", f, &count)) {
    version = 1;
  } else {
    Nachweise_Block_Fehlt_Hook(f);
    return 0;
  }
  // A newer file is still tried after the warning; fields unknown here may then break off the
  // reading.
  if (version > 5) {
    Init_Message();
    Set_Message_Title("Warnung");
    Fill_Message("Die das System beschreibende Datei wurde mit");
    Fill_Message("einer jüngeren Version des Eingabemoduls erzeugt.");
    Fill_Message("Der Versuch, die Struktur der definierten");
    Fill_Message("Nachweise einzulesen, kann hierbei fehlschlagen!");
    Draw_Message();
  }
  // Without a readable version the layout is unknown, so the model stays empty; the result is 1
  // because the block itself was found.
  if (version == 0) return 1;
  std::vector<std::string> dropped;
  bool complete = Nwblock_Count_Ok(count);
  for (int i = 0; i < count && complete; ++i) complete = Nwblock_Read_Nachweis(f, version, &dropped);
  // The settings follow the last verification, so they are read only when every verification
  // before them was whole; otherwise the present settings stay.
  if (complete) Nwblock_Read_Settings(f);
  // The annex's chapters count the verifications of the model just read.
  Lend_Xnchw_To_NAD();
  // Remembers how many verifications were left out for their unknown type; the message lists each
  // with its number and type.
  m.verworfen = static_cast<int>(dropped.size());
  if (!dropped.empty()) {
    Init_Message();
    Set_Message_Title("Warnung");
    Fill_Message("Nachweise unbekannten Typs wurden nicht übernommen:");
    for (const std::string& line : dropped) Fill_Message("%s", line.c_str());
    Draw_Message();
  }
  return 1;
}

int Write_Nachweise_2003(FILE* f) {
  if (!f) return 0;
  // Has to come first: applying the annex can generate rules anew, and the counts and lists
  // written below must show the result.
  Xnchw_Apply_NAD_Factors();
  // The 5 is the format version and also the highest the reader takes without a warning.
  Vuk_Fprintf(f, "\nNACHWEISE-2003 %d\n%d\n", Xnchw_Count_Nachweise(), 5);
  for (const Xnchw_Nachweis* v = Xnchw().head; v; v = v->next) Nwblock_Write_Nachweis(f, v);
  const Xnchw_Einstellungen& s = Xnchw_Settings();
  Vuk_Fprintf(f, "Snow: %d\n", s.schnee_hoehe);
  Vuk_Fprintf(f, "Para: %d %d %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n", s.para_modus, s.standard_kombityp,
              s.gamma_c_grund, s.gamma_s_grund, s.gamma_c_ag, s.gamma_s_ag, s.gamma_c_ermued, s.gamma_s_ermued,
              s.gamma_c_erdbeben, s.gamma_s_erdbeben);
  Vuk_Fprintf(f, "Holz: %d %d %d %d %.2f %.2f %.2f %.2f", s.nutzungsklasse, s.holz_modus_1, s.holz_modus_2,
              s.holz_modus_3, s.gamma_m, s.gamma_m_2, s.gamma_m_ag, s.k_def);
  // Completes the "Holz:" line: four integers, four factors and five k_mod values. The reader
  // wants all nine decimals, so one fewer would make it ignore the whole set.
  for (double k : s.k_mod) Vuk_Fprintf(f, " %.2f", k);
  Vuk_Fprintf(f, "\n");
  Vuk_Fprintf(f, "more: %d %.0f %.0f %.0f %.0f %.0f %.0f\n", s.grenzwerte_norm, s.grenzwerte[0], s.grenzwerte[1],
              s.grenzwerte[2], s.grenzwerte[3], s.grenzwerte[4], s.grenzwerte[5]);
  Vuk_Fprintf(f, "rest: %d 0\n", s.auto_extr);
  return std::ferror(f) ? 0 : 1;
}

// --- NACHWEISE-ARGS -----------------------------------------------------------------

Nw_Editor_Request Default_Nw_Request() { return {0, {-1, -1, -1, -1}, {-1, -1, -1, -1}, nullptr}; }

// Returns a new object that the caller gives back through Free_Nachweise_Args. All nine numbers
// must be there; a missing block, a short one or a failed allocation gives null. The number behind
// the keyword is not used.
Xnchw_Args* Read_Nachweise_Args(FILE* f) {
  if (!f || !Seek_Keyword_Value("NACHWEISE-ARGS", f, nullptr)) return nullptr;
  Xnchw_Args a = Default_Nw_Request();
  if (!Nwblock_Int(f, &a.flags) || !Nwblock_Ints(f, a.ids, 4) || !Nwblock_Ints(f, a.reserved, 4)) return nullptr;
  auto* r = new (std::nothrow) Xnchw_Args(a);
  return r;
}

int Write_Nachweise_Args(FILE* f, const Xnchw_Args* args) {
  if (!f) return 0;
  // Without arguments the default request is written: flags 0 and all eight ids and reserved
  // values -1.
  const Xnchw_Args a = args ? *args : Default_Nw_Request();
  Vuk_Fprintf(f, "\nNACHWEISE-ARGS %d\n%d\n%d %d %d %d\n%d %d %d %d\n", 0, a.flags, a.ids[0], a.ids[1], a.ids[2],
              a.ids[3], a.reserved[0], a.reserved[1], a.reserved[2], a.reserved[3]);
  return std::ferror(f) ? 0 : 1;
}

void Free_Nachweise_Args(Xnchw_Args* args) { delete args; }

// --- #NACHWEISE ---------------------------------------------------------------------

int Write_Extr_Record(FILE* f, const Xnchw_Nachweis*, const Xnchw_Extremierung* e, int flags) {
  // The head states the number of rows that follow, and each record closes with a slash. The
  // verification is not needed here; the parameter is there because the writers for single types
  // share this signature.
  Vuk_Fprintf(f, "    %d %d %d '%s' /\n", e->nummer, flags, e->n_eintraege, e->name);
  for (int i = 0; i < e->n_eintraege; ++i) {
    const Xnchw_Extr_Eintrag& en = e->eintraege[i];
    Vuk_Fprintf(f, "        %d %f %f %f %f /\n", en.nummer, en.faktor[0], en.faktor[1], en.faktor[2], en.faktor[3]);
  }
  return 1;
}

// A row holds the load case and both partial factors; the entry's kind and the product are not
// passed on.
int Write_Lkom_Record(FILE* f, const Xnchw_Nachweis*, const Xnchw_Lastkollektiv* lk, int flags) {
  Vuk_Fprintf(f, "    %d %d %d '%s' /\n", lk->nummer, flags, lk->n_eintraege, lk->name);
  for (int i = 0; i < lk->n_eintraege; ++i) {
    const Xnchw_Lkom_Eintrag& en = lk->eintraege[i];
    Vuk_Fprintf(f, "        %d %f %f /\n", en.lastfall, en.faktor_1, en.faktor_2);
  }
  return 1;
}

// Expands the rule into the shared generation verification and writes the collectives found there,
// preceded by their number. Returns how many were written, 0 when the rule gives none.
int Write_Genvor_Lkoms(const Xnchw_Nachweis* v, const Xnchw_Generierungsvorschrift* g, FILE* f) {
  if (!v || !g || !f || !Xnchw().head) return 0;
  // What is written here is a calculation's input: a part of the
  // collectives would be taken for all of them.
  struct For_Calculation {
    // The member initialiser saves the old value before the constructor body sets 1, and the
    // destructor puts it back on whichever way the function is left.
    int saved = Lkom_Generierung().fuer_berechnung;
    For_Calculation() { Lkom_Generierung().fuer_berechnung = 1; }
    ~For_Calculation() { Lkom_Generierung().fuer_berechnung = saved; }
  } for_calculation;
  const int n = Expand_Generierungsvorschrift(g);
  const Xnchw_Nachweis* generated = Lkom_Auto_Nachweis();
  int written = 0;
  // Counted beforehand, because the number has to stand in front of the records.
  for (const Xnchw_Lastkollektiv* lk = generated->lkom_head; lk; lk = lk->next) ++written;
  if (n > 0 && written > 0) {
    // The count the reader takes is that of the records that follow, not
    // the rule's stored one (negative above the limit, or stale).
    Vuk_Fprintf(f, " %d /\n", written);
    for (const Xnchw_Lastkollektiv* lk = generated->lkom_head; lk; lk = lk->next)
      Nwblock_Lkom_By_Type(f, v, lk, Nwblock_Lkom_Flags(lk));
  }
  // Ends the use of the shared collectives; from here on `generated` must not be read any more.
  Select_Generation_Nachweis();
  return n > 0 ? written : 0;
}

// Both indices are zero-based positions in the lists, not the numbers shown to the user; past the
// end of either list the result is 0.
int Write_Gen_Lkoms_By_Index(int v_index, int rule_index, FILE* f) {
  if (!f || v_index < 0 || rule_index < 0) return 0;
  const Xnchw_Nachweis* v = Xnchw().head;
  for (int i = 0; v && i < v_index; ++i) v = v->next;
  if (!v) return 0;
  const Xnchw_Generierungsvorschrift* g = v->gen_head;
  for (int i = 0; g && i < rule_index; ++i) g = g->next;
  return g ? Write_Genvor_Lkoms(v, g, f) : 0;
}

int Write_Genvor_Record(FILE* f, const Xnchw_Nachweis* v, const Xnchw_Generierungsvorschrift* g, int flags) {
  // The entry count in this head is 0 because a rule has no rows of its own; the collectives made
  // from it follow with their own count line.
  Vuk_Fprintf(f, "    %d %d %d '%s' /\n", g->nummer, flags, 0, g->name);
  if (v) Write_Genvor_Lkoms(v, g, f);
  return 1;
}

// Writes the verifications that are switched on (flag bit 1), have a type, suit the requested
// calculation and contain something to calculate. The numbers in each head announce the records
// after it, so every count must come from the same condition as its loop.
int Write_Nachweise_Run(FILE* f, int linear, int nonlinear, const Xnchw_Run_Writers* writers) {
  if (!f) return 0;
  const Xnchw_Run_Writers w =
      writers ? *writers : Xnchw_Run_Writers{Nwblock_Extr_By_Type, Nwblock_Lkom_By_Type, Write_Genvor_Record};
  // A record that cannot be written whole fails the section: its head
  // already counts it.
  bool complete = true;
  const int extr_out = Xnchw_Switches_State()->extr_ausgeben;
  Vuk_Fprintf(f, "\n#NACHWEISE\n");
  for (const Xnchw_Nachweis* v = Xnchw().head; v; v = v->next) {
    if (!(v->flags & 1) || !v->typ) continue;
    const int art = v->typ->rechenart;
    // Kind 1 needs the linear calculation and kind 2 the nonlinear one; a type of another kind
    // passes in both.
    if ((art == 1 && !linear) || (art == 2 && !nonlinear)) continue;
    // With the output of extreme rules switched off they count as none, so a verification holding
    // nothing else is skipped by the next test.
    const int n_extr = extr_out && v->n_extremierungen > 0 ? v->n_extremierungen : 0;
    if (v->n_lastkollektive == 0 && v->n_generierungen == 0 && n_extr == 0) continue;
    Vuk_Fprintf(f, " %d %d %d %d %d '%s' %d /\n /\n", v->nummer, v->typ->kennung, n_extr, v->n_lastkollektive,
                Nwblock_Count_Objects(v), v->name, v->n_generierungen);
    // Option values by parameter id; the first radio button of an id counts.
    int values[100] = {};
    // Marks ids already settled by a radio button. For kind 1 nothing is marked, so a later option
    // with the same id overwrites the earlier value.
    bool set[100] = {};
    int highest = 0;
    for (int j = 0; j < v->typ->n_optionen; ++j) {
      const Xnchw_Option& o = v->typ->optionen[j];
      if ((o.art != 1 && o.art != 2) || o.id < 1 || o.id > 99) continue;
      if (o.id > highest) highest = o.id;
      if (o.art == 2 && set[o.id]) continue;
      values[o.id] = v->optionen[j];
      set[o.id] = o.art == 2;
    }
    // Position tells the reader the id, so gaps are written as 0: options with the ids 1 and 4
    // give four values, the second and third being 0.
    for (int id = 1; id <= highest; ++id) Vuk_Fprintf(f, " %d", values[id]);
    Vuk_Fprintf(f, " /\n");
    if (n_extr)
      for (const Xnchw_Extremierung* e = v->extr_head; e; e = e->next)
        complete = w.extr(f, v, e, Nwblock_Extr_Flags(e)) && complete;
    for (const Xnchw_Lastkollektiv* lk = v->lkom_head; lk; lk = lk->next)
      complete = w.lkom(f, v, lk, Nwblock_Lkom_Flags(lk)) && complete;
    for (const Xnchw_Generierungsvorschrift* g = v->gen_head; g; g = g->next) complete = w.genvor(f, v, g, 0) && complete;
    for (int k = 0; k < v->typ->n_objektarten && k < kXnchwMaxObjektarten; ++k) {
      const int kind = v->typ->objektart[k];
      // The same modes as in Nwblock_Count_Objects: a change to one needs the same change to the
      // other.
      if (v->objekt_modus[k] == 0) {
        const Xnchw_Objekt* rows = nullptr;
        const int n = Nwblock_Objects_Of(kind, &rows);
        for (int i = 0; i < n; ++i) Vuk_Fprintf(f, "    %d %d /\n", rows[i].nummer, kind);
      } else if (v->objekt_modus[k] == 2 && v->objekt_liste[k]) {
        for (int i = 1; i <= v->objekt_liste[k][0]; ++i) Vuk_Fprintf(f, "    %d %d /\n", v->objekt_liste[k][i], kind);
      }
    }
  }
  // A 0 in place of a verification number closes the section.
  Vuk_Fprintf(f, " 0 /\n");
  return complete && !std::ferror(f) ? 1 : 0;
}

int Write_Nachweise_Run_Default(FILE* f, int linear, int nonlinear) {
  return Write_Nachweise_Run(f, linear, nonlinear, nullptr);
}

// --- Factor part of a rule -----------------------------------------------------------

int Write_Vorschrift_Faktoren(FILE* f, const Xnchw_Generierungsvorschrift* g) {
  if (!f || !g) return 0;
  // The order differs between head and rows: the head counts load cases first, then actions, but
  // the action rows are written first, followed by load cases and imperfections. The reader
  // follows the same crossing.
  Vuk_Fprintf(f, "%d %d %d %d %d\n", g->n_lf_faktoren, g->n_einw_faktoren, g->faktor_definition,
              g->basis_oder_situation, g->n_imp_faktoren);
  for (int i = 0; i < g->n_einw_faktoren; ++i) Nwblock_Write_Faktor(f, g->einw_faktoren[i]);
  for (int i = 0; i < g->n_lf_faktoren; ++i) Nwblock_Write_Faktor(f, g->lf_faktoren[i]);
  for (int i = 0; i < g->n_imp_faktoren; ++i) Nwblock_Write_Faktor(f, g->imp_faktoren[i]);
  return std::ferror(f) ? 0 : 1;
}

// Replaces the rule's factor tables. The old ones go first and both mode fields are set to 1, so
// after a failure the rule has no tables but defined modes; 0 tells the caller to stop.
int Read_Vorschrift_Faktoren(FILE* f, Xnchw_Generierungsvorschrift* g) {
  if (!f || !g) return 0;
  Nwblock_Free_Faktoren(g);
  g->faktor_definition = 1;
  g->basis_oder_situation = 1;
  int h[5];
  if (std::fscanf(f, "%d%d%d%d%d", &h[0], &h[1], &h[2], &h[3], &h[4]) != 5) return 0;
  // All three counts are checked before the rule takes over anything from the head.
  if (!Nwblock_Count_Ok(h[0]) || !Nwblock_Count_Ok(h[1]) || !Nwblock_Count_Ok(h[4])) return 0;
  g->faktor_definition = h[2];
  g->basis_oder_situation = h[3];
  g->n_lf_faktoren = h[0];
  g->n_einw_faktoren = h[1];
  g->n_imp_faktoren = h[4];
  if (!Nwblock_Read_Faktoren(f, &g->einw_faktoren, h[1]) || !Nwblock_Read_Faktoren(f, &g->lf_faktoren, h[0]) ||
      !Nwblock_Read_Faktoren(f, &g->imp_faktoren, h[4])) {
    // One broken table discards all three, including those already read, and sets the counts back
    // to 0.
    Nwblock_Free_Faktoren(g);
    return 0;
  }
  return 1;
}

// --- Extension hooks -------------------------------------------------------------------

void* Lastfall_Erweiterung_Neu() { return nullptr; }
// The Neu hooks attach nothing and return null, so the Frei hooks have nothing to release.
void* Imperfektion_Erweiterung_Neu() { return nullptr; }
void Lastfall_Erweiterung_Frei(void*) {}
void Imperfektion_Erweiterung_Frei(void*) {}
void Einwirk_Block_Fehlt_Hook() {}
// Called when neither block keyword is found; it does nothing, and the reader then returns 0.
void Nachweise_Block_Fehlt_Hook(FILE*) {}
void Nachweis_Objekt_Hook(FILE*, int, int, const int*, int, int) {}
