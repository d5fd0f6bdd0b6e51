/*
 * Converts load-case factor sets into editable working rows and back. The rows lie in one module
 * object, parallel to the load-case table, and the table's auswahl flag decides which of them
 * enter a set. Loading fills rows and flags, the standard factors or an edit change them, and
 * Make_Lastfall_Faktoren collects the active ones into a new heap set. Rows and table are matched
 * by index, so the table must not change between loading and collecting. Preparing, resetting and
 * making a set free the one passed in; the caller goes on with the returned pointer only.
 */
#include "nachweise/nwlfaktor.h"

#include <algorithm>
#include <initializer_list>
#include <new>

#include "nachweise/nwtab.h"
#include "nachweise/xnchw.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea_items.h"

// Built on the first call, so it can be used during static initialisation as well, whatever the
// order of the source files.
Xnchw_Lf_Faktoren_Modul& Xnchw_Lf_Faktoren() {
  static Xnchw_Lf_Faktoren_Modul modul;
  return modul;
}

namespace {
// Exists for the side effect of its initialiser, which registers the reset before main runs.
const int kNwlfaktorRegistered = Register_State_Reset(Reset_Lf_Faktoren_Modul);
}  // namespace

void Reset_Lf_Faktoren_Modul() {
  (void)kNwlfaktorRegistered;
  // Kept aside because assigning a fresh module would set the hook to null.
  void (*commit)(int) = Xnchw_Lf_Faktoren().commit;
  Xnchw_Lf_Faktoren() = Xnchw_Lf_Faktoren_Modul{};
  Xnchw_Lf_Faktoren().commit = commit;
}

void Set_Lastfall_Faktoren_Commit(void (*commit)(int)) { Xnchw_Lf_Faktoren().commit = commit; }

namespace {

// The hook may rebuild the load-case table, so callers run this before they count load cases or
// load rows.
void Nwlf_Commit() {
  if (Xnchw_Lf_Faktoren().commit) Xnchw_Lf_Faktoren().commit(0);
}

int Nwlf_Ordner_Anzahl(int art) {
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  int n = 0;
  for (int i = 0; i < t.n_ordner; ++i) n += t.ordner[i].art == art;
  return n;
}

// Counts load cases, not folders; a load case without a folder belongs to no category and is
// passed over.
int Nwlf_Lastfall_Anzahl(int art) {
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  int n = 0;
  for (int i = 0; i < t.n_lastfaelle; ++i) n += t.lastfaelle[i].ordner && t.lastfaelle[i].ordner->art == art;
  return n;
}

}  // namespace

void Set_Standard_Lastfall_Faktoren(int n, const double beiwerte[], const double gamma_f[]) {
  Xnchw_Lf_Faktoren_Modul& m = Xnchw_Lf_Faktoren();
  m.standard_verfuegbar = 1;
  // The arrays hold 30 values. With a smaller n the categories behind it keep the factors they had
  // before.
  for (int i = 0; i < n && i < 30; ++i) {
    m.std_beiwert[i] = beiwerte[i];
    m.std_gamma_f[i] = gamma_f[i];
  }
}

void Load_Lastfall_Faktoren_Rows(const Xnchw_Lastfall_Faktoren* set) {
  Xnchw_Tabellen& t = Xnchw_Tabs();
  // With an empty table the previous rows stay as they are; Prepare_Lastfall_Faktoren clears them
  // itself.
  if (t.n_lastfaelle < 1) return;
  std::vector<Xnchw_Lastfall_Faktor>& zeilen = Xnchw_Lf_Faktoren().zeilen;
  zeilen.assign(t.n_lastfaelle, Xnchw_Lastfall_Faktor{});
  for (int i = 0; i < t.n_lastfaelle; ++i) {
    zeilen[i].nummer = t.lastfaelle[i].nummer;
    t.lastfaelle[i].auswahl = 0;
    // Rows are matched by load-case number, not by position. Numbers no longer in the table are
    // dropped, and of duplicate numbers the first one counts. The product is computed anew instead
    // of being taken from the set.
    for (int k = 0; set && set->zeilen && k < set->anzahl; ++k)
      if (set->zeilen[k].nummer == zeilen[i].nummer) {
        zeilen[i].beiwert = set->zeilen[k].beiwert;
        zeilen[i].gamma_f = set->zeilen[k].gamma_f;
        zeilen[i].faktor = zeilen[i].beiwert * zeilen[i].gamma_f;
        t.lastfaelle[i].auswahl = 1;
        break;
      }
  }
}

Xnchw_Lastfall_Faktoren* Make_Lastfall_Faktoren(Xnchw_Lastfall_Faktoren* set) {
  // Freed before anything is allocated, so the old set is gone even when null is returned.
  Free_Lastfall_Faktoren(set);
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  const std::vector<Xnchw_Lastfall_Faktor>& zeilen = Xnchw_Lf_Faktoren().zeilen;
  auto* neu = new (std::nothrow) Xnchw_Lastfall_Faktoren{0, Xnchw_Lf_Faktoren().faktor_typ, nullptr};
  if (!neu) return nullptr;
  // The rows can be fewer than the load cases, for example none before the first loading; the
  // smaller count keeps both indices in range.
  const int n = std::min<int>(t.n_lastfaelle, static_cast<int>(zeilen.size()));
  int aktiv = 0;
  for (int i = 0; i < n; ++i) aktiv += t.lastfaelle[i].auswahl != 0;
  if (aktiv > 0) {
    neu->zeilen = new (std::nothrow) Xnchw_Lastfall_Faktor[aktiv];
    // Without memory for the rows the set is still consistent: anzahl is 0 and zeilen null. It is
    // counted up only while rows are copied.
    if (!neu->zeilen) return neu;
    for (int i = 0; i < n; ++i)
      if (t.lastfaelle[i].auswahl) neu->zeilen[neu->anzahl++] = zeilen[i];
  }
  return neu;
}

Xnchw_Lastfall_Faktoren* Build_Standard_Lastfall_Faktoren() {
  Xnchw_Lf_Faktoren_Modul& m = Xnchw_Lf_Faktoren();
  if (!m.standard_verfuegbar) return nullptr;
  Nwlf_Commit();
  // Must follow the commit, since the rows have to match the rebuilt table. The null set clears
  // every row and flag, so categories outside 101 to 130 stay inactive.
  Load_Lastfall_Faktoren_Rows(nullptr);
  // Alternative positions share one γF: each gets its share.
  auto teiler = [](int n) { return n < 1 ? 1 : n; };
  // Category 117 is divided by the number of folders of 116, category 118 by its own load cases.
  // With three folders of 116, a γF of 1.35 becomes 0.45 for each load case in 117.
  const int a = teiler(Nwlf_Ordner_Anzahl(116));
  const int b = teiler(Nwlf_Lastfall_Anzahl(118));
  // These counts may be 0, but then no load case of that category exists to be divided; the test
  // before the division covers it too.
  const int c = Nwlf_Lastfall_Anzahl(123), d = Nwlf_Lastfall_Anzahl(124), e = Nwlf_Lastfall_Anzahl(125);
  Xnchw_Tabellen& t = Xnchw_Tabs();
  for (int i = 0; i < t.n_lastfaelle && i < static_cast<int>(m.zeilen.size()); ++i) {
    const Xnchw_Tab_Ordner* o = t.lastfaelle[i].ordner;
    if (!o || o->art < 101 || o->art > 130) continue;
    Xnchw_Lastfall_Faktor& z = m.zeilen[i];
    z.beiwert = m.std_beiwert[o->art - 101];
    z.gamma_f = m.std_gamma_f[o->art - 101];
    const int div = o->art == 117 ? a : o->art == 118 ? b : o->art == 123 ? c : o->art == 124 ? d : o->art == 125 ? e : 1;
    if (div != 0) z.gamma_f /= div;
    z.faktor = z.beiwert * z.gamma_f;
    // A product of 0 or less leaves the load case out of the set.
    t.lastfaelle[i].auswahl = z.faktor > 0 ? 1 : 0;
  }
  Xnchw_Lastfall_Faktoren* set = Make_Lastfall_Faktoren(nullptr);
  // Make_Lastfall_Faktoren copies the module's type, which can still be 0 when a user-defined set
  // is being reset to standard.
  if (set) set->typ = 1;
  return set;
}

// Null and type 1 lead to a freshly built standard set, type 0 keeps its values for the load cases
// that still exist, and another type is freed and gives null.
Xnchw_Lastfall_Faktoren* Prepare_Lastfall_Faktoren(Xnchw_Lastfall_Faktoren* set) {
  Xnchw_Lf_Faktoren_Modul& m = Xnchw_Lf_Faktoren();
  Nwlf_Commit();
  if (!set) {
    if (!m.standard_verfuegbar) return nullptr;
    m.faktor_typ = 1;
    return Build_Standard_Lastfall_Faktoren();
  }
  if (set->typ == 0) {
    Load_Lastfall_Faktoren_Rows(set);
    // Set before the new set is made, because that takes its type from here. The old set is freed
    // there, after its values have been loaded into the rows.
    m.faktor_typ = 0;
    if (Xnchw_Tabs().n_lastfaelle < 1) m.zeilen.clear();
    return Make_Lastfall_Faktoren(set);
  }
  // Read before the set is freed.
  const int typ = set->typ;
  Free_Lastfall_Faktoren(set);
  if (typ == 1) {
    m.faktor_typ = 1;
    return Build_Standard_Lastfall_Faktoren();
  }
  m.faktor_typ = 0;
  return nullptr;
}

Xnchw_Lastfall_Faktoren* Reset_Lastfall_Faktoren(Xnchw_Lastfall_Faktoren* set, int standard) {
  Free_Lastfall_Faktoren(set);
  if (standard == 1) {
    Xnchw_Lastfall_Faktoren* neu = Build_Standard_Lastfall_Faktoren();
    // Without standard factors no set is built, and the module's type remains unchanged.
    if (neu) Xnchw_Lf_Faktoren().faktor_typ = neu->typ;
    return neu;
  }
  Xnchw_Lf_Faktoren().faktor_typ = 0;
  return nullptr;
}

// Replaces zeros by 1 and makes the product agree with its two factors, for active rows only. In
// mode 0 the product follows from ψ and γF; in mode 1 the typed product is split and the old ψ and
// γF are overwritten.
void Normalise_Lastfall_Faktoren() {
  Xnchw_Lf_Faktoren_Modul& m = Xnchw_Lf_Faktoren();
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  for (int i = 0; i < t.n_lastfaelle && i < static_cast<int>(m.zeilen.size()); ++i) {
    if (!t.lastfaelle[i].auswahl) continue;
    Xnchw_Lastfall_Faktor& z = m.zeilen[i];
    if (m.editiermodus == 0) {
      if (z.beiwert == 0) z.beiwert = 1;
      if (z.gamma_f != 0) {
        z.faktor = z.beiwert * z.gamma_f;
      } else {
        z.gamma_f = 1;
        z.faktor = z.beiwert;
      }
    } else {
      if (z.faktor == 0) z.faktor = 1;
      // A product below 1 counts as ψ, one from 1 upwards as γF: 0.75 gives 0.75 and 1, 1.35 gives
      // 1 and 1.35.
      if (z.faktor < 1) {
        z.beiwert = z.faktor;
        z.gamma_f = 1;
      } else {
        z.beiwert = 1;
        z.gamma_f = z.faktor;
      }
    }
  }
}

void Write_Lastfall_Faktoren(FILE* file, const Xnchw_Lastfall_Faktoren* set) {
  if (!file || !set) return;
  // The product is not written, as reading computes it again. Two decimals are kept, so a γF of
  // 1/3 returns as 0.33.
  std::fprintf(file, " %d %d\n", set->anzahl, set->typ);
  for (int i = 0; i < set->anzahl && set->zeilen; ++i)
    std::fprintf(file, " %d %.2f %.2f\n", set->zeilen[i].nummer, set->zeilen[i].beiwert, set->zeilen[i].gamma_f);
}

Xnchw_Lastfall_Faktoren* Read_Lastfall_Faktoren(FILE* file, Xnchw_Lastfall_Faktoren* old_set) {
  int anzahl = 0, typ = 0;
  if (!file || std::fscanf(file, "%d %d", &anzahl, &typ) != 2) return old_set;
  // Checked before allocating, because the count comes from the file and sets the size of the
  // array.
  if (anzahl < 0 || anzahl > kXnchwLfFaktorenMax) return old_set;
  auto* set = new (std::nothrow) Xnchw_Lastfall_Faktoren{anzahl, typ, nullptr};
  if (!set) return old_set;
  if (anzahl > 0) {
    set->zeilen = new (std::nothrow) Xnchw_Lastfall_Faktor[anzahl];
    if (!set->zeilen) {
      delete set;
      return old_set;
    }
  }
  for (int i = 0; i < anzahl; ++i) {
    Xnchw_Lastfall_Faktor& z = set->zeilen[i];
    if (std::fscanf(file, "%d%lf%lf", &z.nummer, &z.beiwert, &z.gamma_f) != 3) {
      // A partly read set is thrown away whole; the old one has not been touched yet.
      Free_Lastfall_Faktoren(set);
      return old_set;
    }
    z.faktor = z.beiwert * z.gamma_f;
  }
  // Only now is the new set complete, so the old one can go.
  Free_Lastfall_Faktoren(old_set);
  return set;
}

void Free_Lastfall_Faktoren(Xnchw_Lastfall_Faktoren* set) {
  if (!set) return;
  delete[] set->zeilen;
  delete set;
}

namespace {

int Nwlf_Anzahl_Arten(std::initializer_list<int> arten) {
  int n = 0;
  for (int k : arten) n += Count_Nachweise_Of_Kind(k);
  return n;
}

}  // namespace

void Draw_BAST_Hinweis(int area, int* y) {
  const int farbe = Nearest_Color_Index(100, 160, 180);
  auto zeile = [&](const char* text) {
    View_Area_Add_Text(area, 15, *y, text, 4098, farbe, 0);
    *y += 11;
  };
  const int neu = Nwlf_Anzahl_Arten({531, 532, 533, 536, 537, 538, 541});
  const int alt = Nwlf_Anzahl_Arten({331, 332, 333, 336, 337, 338, 341});
  const int gemischt = Nwlf_Anzahl_Arten({342, 343, 350, 351, 352, 353, 355, 360, 361, 362, 364, 371, 372, 373, 380});
  const int gemischt_neu = Nwlf_Anzahl_Arten({542, 543, 550, 551, 560, 561, 562, 564, 571, 572});
  // The first three lines need an old kind without any new one. The mixed kinds count only while
  // none of their new counterparts is present. In the end *y has grown by 55 with these lines and
  // by 22 without.
  if (neu == 0 && (alt > 0 || (gemischt > 0 && gemischt_neu == 0))) {
    zeile("Gemäß Stellungnahme Nr. 102.021.150104 des BAST sind die Verkehrslasten");
    zeile("ohne die Tandemlasten und nicht unter Ansatz feldweiser Verkehrslasten");
    zeile("zu berücksichtigen. D.h. es sind nur die Flächenlasten anzusetzen.");
  }
  zeile("Da die Hauptspurlasten alternativ sind, werden die Teilsicherheitsbeiwerte");
  zeile("der Hauptspurüberlasten durch die Anzahl der alternativen Spuren dividiert.");
}

void Draw_Lastfall_Faktoren_Hinweis(int area, int* y) {
  if (Xnchw_Lf_Faktoren().faktor_typ == 1) Draw_BAST_Hinweis(area, y);
}
