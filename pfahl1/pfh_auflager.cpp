/*
 * Prints the support reactions at pile head and foot as tables of the result list. The chapter
 * function turns the print switches into calls per table; each table function first collects its
 * rows from the run's results, and prints heading and table only if there was something to read.
 * The design tables also depend on the governing verification held in the output state, which has
 * to be set before they are written.
 */
#include "pfahl1/pfh_auflager.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "itools/ioliwrt.h"
#include "itools/oliheads.h"
#include "itools/olitab_builder.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_bettung.h"
#include "pfahl1/pfh_ergebnisliste.h"
#include "pfahl1/pfh_lastfaelle.h"
#include "pfahl1/pfh_liste.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"

namespace {

// The rows of the characteristic (collectives false) or design table: the
// values of every load case the engineer entered with its number, or of
// every collective of the kind. The pile's own load cases (skin friction
// and eccentricity per unit, which each collective scales, negative skin
// friction, imperfections) are no load case of the engineer's: their
// reactions show in the collectives.
struct Lager_Zeilen {
  std::vector<std::array<double, 12>> values;
  // Filled for load cases only, in step with values; it stays empty for collectives.
  std::vector<double> numbers;
  // Set as soon as the run delivers one entry, even if the filters then drop it. It separates "no
  // support values" from "no matching rows", where the heading still appears.
  bool node = false;
};

Lager_Zeilen Lager_Lesen(bool collectives, bool at_foot, int kind) {
  Lager_Zeilen z;
  const Pfh_Ergebnis_Zugriff& a = Get_Pfh_Ergebnis_Zugriff();
  if (!a.lagerwerte) return z;
  std::array<double, 12> v{};
  const void* object = nullptr;
  // The accessor ends the loop by returning 0. Its first argument also decides what object points
  // to, a Lastfall for 0 and a Lastkollektiv for 1, so the casts below must follow the same flag.
  for (int i = 0; a.lagerwerte(collectives ? 1 : 0, i, at_foot ? 1 : 0, v.data(), &object); ++i) {
    z.node = true;
    if (!collectives) {
      const Lastfall* lf = static_cast<const Lastfall*>(object);
      // Skips before either list grows, so numbers and values keep the same length.
      if (!lf || Is_Imperfektion_Lastfall(lf) || Is_Generierter_Lastfall(lf)) continue;
      z.numbers.push_back(lf->head.number);
    } else {
      const Lastkollektiv* lk = static_cast<const Lastkollektiv*>(object);
      if (!lk || !lk->verification || Get_Nachweis_Data_Kind(lk->verification) != kind) continue;
    }
    z.values.push_back(v);
  }
  return z;
}

void Lager_Tabelle(FILE* file, const Lager_Zeilen& z, const char* number, const char* s, bool spatial) {
  const int n = static_cast<int>(z.values.size());
  Oli_Table_Builder t(n);
  if (z.numbers.empty())
    t.Number(number, "ZZ", 3, 0, std::vector<double>{});
  else
    t.Number(number, " ", 3, 0, z.numbers);
  auto col = [&](const std::string& symbol, const char* unit, int k) {
    // The values are fetched through z by reference, so z must outlive the table; k is copied
    // because it ends with each call of col.
    t.Number(symbol, unit, 7, 2, 1.0, [&, k](int r) { return z.values[static_cast<size_t>(r)][static_cast<size_t>(k)]; });
  };
  col(std::string("N╬\\") + s + "╬r", "kN", 9);
  if (spatial) {
    col(std::string("Q╬\\") + s + ",x╬r", "kN", 7);
    col(std::string("Q╬\\") + s + ",y╬r", "kN", 8);
    // The characteristic table puts M y before M x, the design table the reverse. The index moves
    // with its symbol: 11 is always y, 10 always x.
    if (std::strcmp(s, "k") == 0) {
      col(std::string("M╬\\") + s + ",y╬r", "kNm", 11);
      col(std::string("M╬\\") + s + ",x╬r", "kNm", 10);
    } else {
      col(std::string("M╬\\") + s + ",x╬r", "kNm", 10);
      col(std::string("M╬\\") + s + ",y╬r", "kNm", 11);
    }
  } else {
    // The plane case shows the pair 7 and 11, which the spatial table labels Q x and M y.
    col(std::string("Q╬\\") + s + "╬r", "kN", 7);
    col(std::string("M╬\\") + s + "╬r", "kNm", 11);
  }
  t.Print(file, 0x20);
}

}  // namespace

void Pfh_Write_Lagerreaktionen_Char(FILE* file, int level, int at_head) {
  // The kind is tested for collectives only, so -1 has no effect here.
  const Lager_Zeilen z = Lager_Lesen(false, !at_head, -1);
  if (!z.node) return;
  Oli_Print_Heading(file, level, "Charakteristische Lagerreaktionen der Lastfälle am %s%s", "Pfahl",
                    at_head ? "kopf" : "fuß");
  Lager_Tabelle(file, z, "Lasrf.", "k", Current_PfhParam()->spatial != 0);
}

void Pfh_Write_Lagerreaktionen_Bem(FILE* file, int level, const char* chapter, int kind, int at_head) {
  const Lager_Zeilen z = Lager_Lesen(true, !at_head, kind);
  if (!z.node) return;
  Oli_Print_Heading(file, level, "Bemessungswerte der Lagerreaktionen (%s) am %s%s", chapter, "Pfahl",
                    at_head ? "kopf" : "fuß");
  Lager_Tabelle(file, z, "LK", "Ed", Current_PfhParam()->spatial != 0);
}

void Pfh_Write_Lagerreaktionen_Char_KopfFuss(FILE* file, int level, int head, int foot) {
  if (head) Pfh_Write_Lagerreaktionen_Char(file, level, 1);
  if (foot) Pfh_Write_Lagerreaktionen_Char(file, level, 0);
}

void Pfh_Write_Lagerreaktionen_Bem_KopfFuss(FILE* file, int level, int head, int foot) {
  const Pfh_Ausgabestand& s = Get_Pfh_Ausgabestand();
  // A negative kind means that no verification governs, so there is nothing to print.
  if (s.Massg_Nachweisart < 0) return;
  const std::string chapter = s.Massg_Standsicherheit.substr(0, 99);
  if (head) Pfh_Write_Lagerreaktionen_Bem(file, level, chapter.c_str(), s.Massg_Nachweisart, 1);
  if (foot) Pfh_Write_Lagerreaktionen_Bem(file, level, chapter.c_str(), s.Massg_Nachweisart, 0);
}

void Pfh_Write_Auflagerreaktionen(FILE* file, int level) {
  const PfahlDaten* p = Current_Pfahl();
  // The user's switches stay as saved; a free head only skips its tables.
  int on[4];
  // Order of the switches: head characteristic, head design, foot characteristic, foot design.
  // With a free head, 1 1 1 0 becomes 0 0 1 0.
  std::copy(std::begin(Current_PfhParam()->print_support_reactions), std::end(Current_PfhParam()->print_support_reactions), on);
  const bool free_head = !p->head_support[0] && !p->head_support[1] && !p->head_support[2] && !p->head_support[3];
  if (free_head) on[0] = on[1] = 0;
  // Leaves before the heading, so that no empty chapter is printed.
  if (!on[0] && !on[1] && !on[2] && !on[3]) return;
  Oli_Print_Heading(file, level, "Auflagerreaktionen");
  Pfh_Write_Lagerreaktionen_Char_KopfFuss(file, level + 1, on[0], on[2]);
  Pfh_Write_Lagerreaktionen_Bem_KopfFuss(file, level + 1, on[1], on[3]);
  Oli_Advance_Lines(file, 0.5);
}

int Pfh_Get_Punkt_Hoehen(int kind, std::vector<double>* buffer) {
  if (!buffer) return 1;
  buffer->clear();
  const Pfh_Ergebnis_Zugriff& a = Get_Pfh_Ergebnis_Zugriff();
  ResultMatrix m{};
  double* abscissae = nullptr;
  int count = 0;
  // The accessor is tested before it is called, and the matrix is read only after a successful
  // call that delivered data.
  if (!a.matrix || !a.matrix(kind, 1, &m, &abscissae, &count) || !m.data) return 1;
  // Without abscissae each point gets the level at abscissa 0.0.
  for (int p = 0; p < m.rows; ++p) buffer->push_back(Get_Pfahlachse_Hoehe(abscissae && count > 0 ? abscissae[p] : 0.0));
  return 0;
}
