/*
 * Loads the fastener and connector tables from text files and answers questions about them by kind
 * and row. Layout tables describe each file by column names, and those names lead through member
 * pointers to the fields of a row, so one reader serves many layouts. Each file is read into a
 * temporary table, which replaces the shared one only after it was read without error. The getters
 * never load anything: the matching Read function has to run first, and again after a state reset.
 * Dowels and bolts come from constant lists and need no file.
 */
#include "Wendrat/vmtabelle.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Wendrat/holzlisten.h"
#include "itools/ttool.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace {

// --- Columns by name ----------------------------------------------------------

struct Stift_Spalte {
  const char* name;
  double Fastener_Row::*wert;
};

// Every name used in kStiftDateien must stand here, because Stiftzeile uses the member pointer it
// finds without testing it for NULL.
constexpr Stift_Spalte kStiftSpalten[] = {
    {"d", &Fastener_Row::d},
    {"d1", &Fastener_Row::d1},
    {"dk", &Fastener_Row::dk},
    {"ds", &Fastener_Row::ds},
    {"fak_lef", &Fastener_Row::fak_lef},
    {"k", &Fastener_Row::k},
    {"xLE100", &Fastener_Row::xLE100},
    {"xLE200", &Fastener_Row::xLE200},
    {"xGT200", &Fastener_Row::xGT200},
};

// Gives NULL for an unknown name, which Get_VM_Wert turns into 0.
double Fastener_Row::*Stift_Feld(const char* name) {
  for (const Stift_Spalte& s : kStiftSpalten)
    if (std::strcmp(s.name, name) == 0) return s.wert;
  return nullptr;
}

// Exactly one of the two member pointers is set in each entry; Duebelzeile uses that to choose
// between a decimal number and an integer.
struct Duebel_Spalte {
  const char* name;
  double Connector_Row::*wert;  // NULL for the integer columns
  int Connector_Row::*ganz;
};

constexpr Duebel_Spalte kDuebelSpalten[] = {
    {"dc", &Connector_Row::dc, nullptr},         {"hc", &Connector_Row::hc, nullptr},
    {"he", &Connector_Row::he, nullptr},         {"t", &Connector_Row::t, nullptr},
    {"r", &Connector_Row::r, nullptr},           {"t1", &Connector_Row::t1, nullptr},
    {"a1", &Connector_Row::a1, nullptr},         {"a2", &Connector_Row::a2, nullptr},
    {"d1", &Connector_Row::d1, nullptr},         {"d2", &Connector_Row::d2, nullptr},
    {"d3", &Connector_Row::d3, nullptr},         {"d4", &Connector_Row::d4, nullptr},
    {"d5", &Connector_Row::d5, nullptr},         {"h1", &Connector_Row::h1, nullptr},
    {"h2", &Connector_Row::h2, nullptr},         {"h3", &Connector_Row::h3, nullptr},
    {"db_min", &Connector_Row::db_min, nullptr}, {"db_max", &Connector_Row::db_max, nullptr},
    {"F", &Connector_Row::F, nullptr},           {"i1", nullptr, &Connector_Row::i1},
    {"i2", nullptr, &Connector_Row::i2},
};

// The column strings in kDuebelDateien may use only names listed above, since Duebelzeile does not
// test for NULL.
const Duebel_Spalte* Duebel_Feld(const char* name) {
  for (const Duebel_Spalte& s : kDuebelSpalten)
    if (std::strcmp(s.name, name) == 0) return &s;
  return nullptr;
}

// --- Layouts of the files ----------------------------------------------------------

// What follows the leading values of a pin row.
enum class Rest {
  kLaengen,  // l1 ... ln
  kKlammer,  // l1 ... ln, then a second line lef1 ... lefn
  kAssy,     // by mode: 1 l1 ... ln (lef = fak_lef l); 2 l1 ... ln lef1 ... lefn
  kAbzug,    // l1 ... ln, lef = l minus the deduction of its length range
  kPaare,    // l1 lef1 l2 lef2 ...
};

struct Stift_Datei {
  const char* name;
  // Unused places are NULL and end the list. A layout may fill all seven, as ec5_spax_s_vg.dat
  // does, so a loop over them also needs the limit of 7.
  const char* fuehrend[7];
  Rest rest;
};

// The values index kStiftDateien and the arrays of the state, so all must keep the same order;
// kStiftTabellen is the number of tables.
enum Stift_Tabelle {
  kNagelT,
  kKlammerT,
  kSchraubeT,
  kAssyZT,
  kAssyST,
  kSpaxSVgT,
  kSpaxSTgT,
  kSpaxTTgT,
  kSondernagelT,
  kSimpsonCnaT,
  kSimpsonCsaT,
  kStiftTabellen
};

constexpr Stift_Datei kStiftDateien[kStiftTabellen] = {
    {"ec5_nagel.dat", {"d", "dk"}, Rest::kLaengen},
    {"ec5_klammer.dat", {"d", "dk"}, Rest::kKlammer},
    {"ec5_schraube.dat", {"d", "d1", "dk", "k", "fak_lef"}, Rest::kLaengen},
    {"ec5_assy_plus_vg_z.dat", {"d", "d1", "dk", "k", "fak_lef"}, Rest::kAssy},
    {"ec5_assy_plus_vg_s.dat", {"d", "d1", "dk", "k", "fak_lef"}, Rest::kAssy},
    {"ec5_spax_s_vg.dat", {"d", "d1", "dk", "k", "xLE100", "xLE200", "xGT200"}, Rest::kAbzug},
    {"ec5_spax_s_tg.dat", {"d", "d1", "ds", "dk", "k"}, Rest::kPaare},
    {"ec5_spax_t_tg.dat", {"d", "d1", "ds", "dk", "k"}, Rest::kPaare},
    {"ec5_sondernagel.dat", {"d", "dk"}, Rest::kPaare},
    {"ec5_simpson_cna.dat", {"d", "dk"}, Rest::kPaare},
    {"ec5_simpson_csa.dat", {"d", "d1", "ds", "dk"}, Rest::kPaare},
};

struct Duebel_Datei {
  const char* name;
  const char* spalten;         // the columns of a row line
  const char* spalten_modus2;  // from mode 2 on, when the layout changes
};

// Indexes kDuebelDateien and the connector arrays of the state in the same way.
enum Duebel_Tabelle { kA1T, kC1T, kC5T, kC10T, kB1T, kC2T, kC11T, kDuebelTabellen };

// The order of the names is the order of the words in a row line. It differs between files:
// ec5_schduebel_B1.dat has he before hc.
constexpr Duebel_Datei kDuebelDateien[kDuebelTabellen] = {
    {"ec5_ringduebel_a1.dat", "dc hc he t r db_min db_max F", nullptr},
    {"ec5_schduebel_c1.dat", "dc hc he t d1 i1 i2 h2 db_min db_max F", nullptr},
    {"ec5_schduebel_c5.dat", "dc hc he t d1 i1 i2 h2 db_min db_max F", nullptr},
    {"ec5_schduebel_c10.dat", "dc hc he t d1 d2 d3 d4 i1 db_min db_max F", nullptr},
    {"ec5_schduebel_B1.dat", "dc he hc t t1 d1 d2 db_min db_max F",
     "dc he hc t t1 d1 d2 d3 d4 r h1 a1 a2 db_min db_max F"},
    {"ec5_schduebel_c2.dat", "dc hc he t d2 h3 i1 i2 db_min db_max F", nullptr},
    {"ec5_schduebel_c11.dat", "dc hc he t d1 d2 d3 d4 d5 r h1 i1 db_min db_max F", nullptr},
};

// Dowels and bolts.
constexpr double kStabduebel[] = {6, 8, 10, 12, 16, 20, 24};
constexpr double kBolzen[] = {6, 8, 10, 12, 16, 20, 24, 30};
constexpr int kStabduebelAnzahl = sizeof(kStabduebel) / sizeof(kStabduebel[0]);
constexpr int kBolzenAnzahl = sizeof(kBolzen) / sizeof(kBolzen[0]);

// --- State ----------------------------------------------------------------------------

struct Vm_Tabellen_State {
  Fastener_Table stift[kStiftTabellen];
  bool stift_geladen[kStiftTabellen] = {};
  Connector_Table duebel[kDuebelTabellen];
  bool duebel_geladen[kDuebelTabellen] = {};
  // Clears the loaded flags along with the tables; a flag left set would make the next Read call
  // return 1 over an empty table.
  void Reset() {
    for (Fastener_Table& t : stift) t = Fastener_Table{};
    for (Connector_Table& t : duebel) t = Connector_Table{};
    for (bool& g : stift_geladen) g = false;
    for (bool& g : duebel_geladen) g = false;
  }
} g_tabellen;

Vm_Tabellen_State& Tabellen() { return g_tabellen; }

// Registers the reset during static initialisation. g_tabellen is defined above it in the same
// file and is therefore constructed first.
const int kVmtabelleRegistered = Register_State_Reset([] { g_tabellen.Reset(); });

// Table of a pin kind (0 to 24, 34 to 42); -1 for every other kind.
int Stift_Tabelle_Von(int kind) {
  if (kind == 0) return kNagelT;
  if (kind == 1) return kKlammerT;
  if (kind >= 2 && kind <= 10) return kSchraubeT;
  if ((kind >= 16 && kind <= 24) || (kind >= 34 && kind <= 42)) return kSondernagelT;
  switch (kind) {
    case 11:
      return kSpaxSTgT;
    case 12:
      return kSpaxTTgT;
    case 13:
      return kSpaxSVgT;
    case 14:
      return kAssyZT;
    case 15:
      return kAssyST;
    default:
      return -1;
  }
}

// Table of a connector kind (25 to 28, 31 to 33); -1 for every other kind.
int Duebel_Tabelle_Von(int kind) {
  switch (kind) {
    case 25:
      return kA1T;
    case 26:
      return kC1T;
    case 27:
      return kC5T;
    case 28:
      return kC10T;
    case 31:
      return kB1T;
    case 32:
      return kC2T;
    case 33:
      return kC11T;
    default:
      return -1;
  }
}

// Tests the row against the size of the array, not against the table's count, so a row behind the
// last one read is returned as it stands and not as NULL.
const Fastener_Row* Stift_Zeile(int kind, int row) {
  int t = Stift_Tabelle_Von(kind);
  if (t < 0 || row < 0 || row >= kVmTabellenZeilen) return nullptr;
  return &Tabellen().stift[t].rows[row];
}

const Connector_Row* Duebel_Zeile(int kind, int row) {
  int t = Duebel_Tabelle_Von(kind);
  if (t < 0 || row < 0 || row >= kVmTabellenZeilen) return nullptr;
  return &Tabellen().duebel[t].rows[row];
}

// The built-in list of dowels (29) or bolts (30); {NULL, 0} otherwise.
struct Vmtabelle_Liste {
  const double* werte;
  int anzahl;
};

// The anzahl of 0 for other kinds is what makes Get_VM_Anzahl and Get_VM_Durchmesser return 0 for
// them.
Vmtabelle_Liste Stabliste(int kind) {
  if (kind == 29) return {kStabduebel, kStabduebelAnzahl};
  if (kind == 30) return {kBolzen, kBolzenAnzahl};
  return {nullptr, 0};
}

// --- Reading ------------------------------------------------------------------------------

// Data lines of an open file: comment lines ("#" first) are skipped, the
// line end (LF or CR LF) is not kept. A line is read whole, however long.
class Zeilenleser {
 public:
  explicit Zeilenleser(FILE* f) : f_(f) {}
  bool Naechste(std::string* zeile) {
    while (Lies(zeile)) {
      // An empty line counts as data, and so does one with a blank before the "#". An empty line
      // among the rows makes the row readers fail for lack of words.
      if (zeile->empty() || (*zeile)[0] != '#') return true;
    }
    return false;
  }

 private:
  // Returns false only when nothing is left to read. A last line without a line end is still
  // delivered, and a line end at the close of the file does not produce an extra empty line.
  bool Lies(std::string* zeile) {
    zeile->clear();
    int c = std::getc(f_);
    if (c == EOF) return false;
    while (c != EOF && c != '\n') {
      zeile->push_back(static_cast<char>(c));
      c = std::getc(f_);
    }
    if (!zeile->empty() && zeile->back() == '\r') zeile->pop_back();
    return true;
  }
  FILE* f_;
};

// The white-space separated words of a line (none for an empty line).
class Woerter {
 public:
  explicit Woerter(const std::string& zeile) {
    // A failed split is treated like a line without words, which also keeps the destructor from
    // touching the two outputs.
    if (!Split_Into_Tokens(zeile.c_str(), &anzahl_, &woerter_)) {
      anzahl_ = 0;
      woerter_ = nullptr;
    }
  }
  ~Woerter() {
    for (int i = 0; i < anzahl_; ++i) std::free(woerter_[i]);
    std::free(woerter_);
  }
  // A copy would free the same words a second time.
  Woerter(const Woerter&) = delete;
  Woerter& operator=(const Woerter&) = delete;
  int Anzahl() const { return anzahl_; }
  // Does not check the index; callers compare with Anzahl first.
  const char* operator[](int i) const { return woerter_[i]; }

 private:
  int anzahl_ = 0;
  char** woerter_ = nullptr;
};

// A whole word as a finite number.
bool Zahl(const char* wort, double* wert) {
  char* ende = nullptr;
  double v = std::strtod(wort, &ende);
  // Refuses words with a tail such as "6mm", and also "inf", "nan" and numbers too large for a
  // double. The target is written only on success.
  if (ende == wort || *ende != '\0' || !std::isfinite(v)) return false;
  *wert = v;
  return true;
}

// A whole word as an integer of int range.
bool Ganzzahl_Wort(const char* wort, int* wert) {
  char* ende = nullptr;
  // strtol sets errno on overflow but does not clear it, so an old ERANGE would spoil a good
  // number.
  errno = 0;
  long v = std::strtol(wort, &ende, 10);
  // The comparison with the int limits matters where long is wider than int; where both have the
  // same size, ERANGE catches the overflow.
  if (ende == wort || *ende != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  *wert = static_cast<int>(v);
  return true;
}

// A header line: an integer at its start (what follows is not read).
bool Kopfzahl(const std::string& zeile, int* wert) {
  // "12 rows" gives 12, while "rows 12" fails because no digit is found at the start.
  const char* p = zeile.c_str();
  char* ende = nullptr;
  errno = 0;
  long v = std::strtol(p, &ende, 10);
  if (ende == p || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  *wert = static_cast<int>(v);
  return true;
}

// Numbers of words first, first + 1, ... into werte[0 .. n - 1].
bool Zahlen(const Woerter& w, int first, int n, double* werte) {
  for (int i = 0; i < n; ++i)
    if (!Zahl(w[first + i], &werte[i])) return false;
  return true;
}

// Reads one row in three steps: the leading columns by name, the number of lengths from the words
// left over, then lengths and effective lengths by layout. Staples take a second line from the
// same reader, so the caller's position in the file moves on by two data lines per row.
bool Stiftzeile(const Stift_Datei& datei, int mode, const std::string& zeile, Zeilenleser& leser,
                Fastener_Row* row) {
  Woerter w(zeile);
  int fuehrend = 0;
  while (fuehrend < 7 && datei.fuehrend[fuehrend]) ++fuehrend;
  // Must precede the loop, which reads the words without checking the index.
  if (w.Anzahl() < fuehrend) return false;
  for (int i = 0; i < fuehrend; ++i)
    if (!Zahl(w[i], &(row->*Stift_Feld(datei.fuehrend[i])))) return false;
  const int rest = w.Anzahl() - fuehrend;
  int n_l = 0;
  // The file does not state the number of lengths; it follows from the word count. In pair layouts
  // and in mode 2, half of the remaining words are lengths, and an odd last word is dropped. An
  // ASSY file with any mode other than 1 or 2 gets no lengths.
  switch (datei.rest) {
    case Rest::kLaengen:
    case Rest::kKlammer:
    case Rest::kAbzug:
      n_l = rest;
      break;
    case Rest::kAssy:
      n_l = mode == 1 ? rest : mode == 2 ? rest / 2 : 0;
      break;
    case Rest::kPaare:
      n_l = rest / 2;
      break;
  }
  // Has to come before anything is stored, since lengths and l_ef have fixed size.
  if (n_l > kVmLaengen) return false;
  row->n_l = n_l;
  if (datei.rest == Rest::kPaare) {
    // With the leading columns d and dk, a line "4 8 40 36 60 56" gives n_l = 2, lengths 40 and
    // 60, and l_ef 36 and 56.
    for (int i = 0; i < n_l; ++i) {
      if (!Zahl(w[fuehrend + 2 * i], &row->lengths[i]) ||
          !Zahl(w[fuehrend + 2 * i + 1], &row->l_ef[i]))
        return false;
    }
    return true;
  }
  if (!Zahlen(w, fuehrend, n_l, row->lengths)) return false;
  switch (datei.rest) {
    case Rest::kKlammer: {
      std::string zweite;
      // A staple row without its second line makes the whole file fail.
      if (!leser.Naechste(&zweite)) return false;
      Woerter w2(zweite);
      // The second line may hold more words than there are lengths, but not fewer.
      return w2.Anzahl() >= n_l && Zahlen(w2, 0, n_l, row->l_ef);
    }
    case Rest::kAssy:
      if (mode == 2) return Zahlen(w, fuehrend + n_l, n_l, row->l_ef);
      // fak_lef is one of the leading columns and was read above. With 0.9, a length of 100 gives
      // 90.
      for (int i = 0; i < n_l; ++i) row->l_ef[i] = row->fak_lef * row->lengths[i];
      return true;
    case Rest::kAbzug:
      for (int i = 0; i < n_l; ++i) {
        const double l = row->lengths[i];
        // The deductions are the row's own leading columns; a length of 80 gives 80 - xLE100.
        row->l_ef[i] = l - (l < 100 ? row->xLE100 : l < 200 ? row->xLE200 : row->xGT200);
      }
      return true;
    // For the plain layout of nails and screws, l_ef is not written and keeps its initial value.
    default:
      return true;
  }
}

bool Duebelzeile(const Duebel_Datei& datei, int mode, const std::string& zeile,
                 Connector_Row* row) {
  // Only ec5_schduebel_B1.dat has a second layout; the others use the same columns in every mode.
  const char* spalten = datei.spalten_modus2 && mode >= 2 ? datei.spalten_modus2 : datei.spalten;
  Woerter namen{std::string(spalten)};
  Woerter w(zeile);
  // Words behind the last named column are ignored; missing ones make the row fail.
  if (w.Anzahl() < namen.Anzahl()) return false;
  for (int i = 0; i < namen.Anzahl(); ++i) {
    const Duebel_Spalte* s = Duebel_Feld(namen[i]);
    if (s->wert ? !Zahl(w[i], &(row->*s->wert)) : !Ganzzahl_Wort(w[i], &(row->*s->ganz)))
      return false;
  }
  return true;
}

// Closes the file on every way out.
struct Datei {
  FILE* f;
  explicit Datei(FILE* file) : f(file) {}
  ~Datei() {
    if (f) std::fclose(f);
  }
  Datei(const Datei&) = delete;
  Datei& operator=(const Datei&) = delete;
};

// Returns NULL both without a data path and for a file that cannot be opened; the readers answer 0
// in either case.
FILE* Oeffne(const char* name) {
  const char* pfad = CurOb_Privat_Datapath();
  if (!pfad) return nullptr;
  std::string datei = std::string(pfad) + "\\" + name;
  return Vuk_Fopen(datei.c_str(), "r");
}

// Mode and row count; the table keeps its values for header lines the file
// does not have. False for a header that is not an integer and for a count
// the table cannot hold.
template <class Table>
bool Kopf(Zeilenleser& leser, Table* tabelle) {
  std::string zeile;
  // The mode comes first, then the count; comment lines between them are skipped by the reader.
  if (leser.Naechste(&zeile)) {
    if (!Kopfzahl(zeile, &tabelle->mode)) return false;
    if (leser.Naechste(&zeile) && !Kopfzahl(zeile, &tabelle->count)) return false;
  }
  // The readers use count as their loop limit over the fixed rows array, so this test has to pass
  // before any row is read.
  return tabelle->count >= 0 && tabelle->count <= kVmTabellenZeilen;
}

int Lies_Stift(int t) {
  (void)kVmtabelleRegistered;
  Vm_Tabellen_State& s = Tabellen();
  // A loaded table is not read again until a reset clears the flag. After a failure the flag stays
  // false, so the next call tries the file once more.
  if (s.stift_geladen[t]) return 1;
  const Stift_Datei& datei = kStiftDateien[t];
  Datei f(Oeffne(datei.name));
  if (!f.f) return 0;
  // A failure halfway leaves the shared table untouched, because only this copy has been written.
  // It lives on the heap, which keeps a whole table off the stack.
  auto neu = std::make_unique<Fastener_Table>();
  Zeilenleser leser(f.f);
  if (!Kopf(leser, neu.get())) return 0;
  std::string zeile;
  for (int i = 0; i < neu->count; ++i) {
    if (!leser.Naechste(&zeile)) {
      // For staples, too few rows are an error. Other files may end early: the rows read are kept,
      // count still holds the header's number and the remaining rows have their initial values.
      if (datei.rest == Rest::kKlammer) return 0;
      break;
    }
    if (!Stiftzeile(datei, neu->mode, zeile, leser, &neu->rows[i])) return 0;
  }
  s.stift[t] = *neu;
  s.stift_geladen[t] = true;
  return 1;
}

int Lies_Duebel(int t) {
  Vm_Tabellen_State& s = Tabellen();
  if (s.duebel_geladen[t]) return 1;
  const Duebel_Datei& datei = kDuebelDateien[t];
  Datei f(Oeffne(datei.name));
  if (!f.f) return 0;
  auto neu = std::make_unique<Connector_Table>();
  Zeilenleser leser(f.f);
  if (!Kopf(leser, neu.get())) return 0;
  std::string zeile;
  // A file that ends before count rows is accepted, as for the pin tables other than staples; a
  // row that cannot be read is not.
  for (int i = 0; i < neu->count && leser.Naechste(&zeile); ++i)
    if (!Duebelzeile(datei, neu->mode, zeile, &neu->rows[i])) return 0;
  s.duebel[t] = *neu;
  s.duebel_geladen[t] = true;
  return 1;
}

// The two public list functions differ only in the number passed to Holz_Durchmesserliste. It
// shows the tables as they are, so a kind whose file has not been read gives its unfilled table.
const Holz_Listenzeile* Durchmesserliste(int liste, int kind, int colour, int* count) {
  Holz_Textliste* l = Holz_Durchmesserliste(liste);
  const int n = Get_VM_Anzahl(kind);
  if (count) *count = n;
  for (int i = 0; i < n && i < kHolzListenZeilen; ++i) {
    // A diameter of 12 becomes " 12.00 mm".
    Vuk_Snprintf(l->texte[i], kHolzListenText, "%6.2lf mm", Get_VM_Durchmesser(kind, i));
    l->zeilen[i].colour = colour;
  }
  return l->zeilen;
}

}  // namespace

int Read_VM_Nagel() { return Lies_Stift(kNagelT); }
int Read_VM_Klammer() { return Lies_Stift(kKlammerT); }
int Read_VM_Schraube() { return Lies_Stift(kSchraubeT); }
int Read_VM_Assy_Vg_Z() { return Lies_Stift(kAssyZT); }
int Read_VM_Assy_Vg_S() { return Lies_Stift(kAssyST); }
int Read_VM_Spax_S_Vg() { return Lies_Stift(kSpaxSVgT); }
int Read_VM_Spax_S_Tg() { return Lies_Stift(kSpaxSTgT); }
int Read_VM_Spax_T_Tg() { return Lies_Stift(kSpaxTTgT); }
int Read_VM_Sondernagel() { return Lies_Stift(kSondernagelT); }
int Read_VM_Simpson_Cna() { return Lies_Stift(kSimpsonCnaT); }
int Read_VM_Simpson_Csa() { return Lies_Stift(kSimpsonCsaT); }
int Read_VM_Ringduebel_A1() { return Lies_Duebel(kA1T); }
int Read_VM_Duebel_C1() { return Lies_Duebel(kC1T); }
int Read_VM_Duebel_C5() { return Lies_Duebel(kC5T); }
int Read_VM_Duebel_C10() { return Lies_Duebel(kC10T); }
int Read_VM_Duebel_B1() { return Lies_Duebel(kB1T); }
int Read_VM_Duebel_C2() { return Lies_Duebel(kC2T); }
int Read_VM_Duebel_C11() { return Lies_Duebel(kC11T); }

// The lists are constants, so there is nothing to load; 1 is the success value of the Read
// functions.
int Init_VM_Stabduebel_Bolzen() { return 1; }

// Tries pin tables, connector tables and the built-in lists in turn. The kind ranges do not
// overlap, and an unknown kind ends with 0.
int Get_VM_Anzahl(int kind) {
  if (int t = Stift_Tabelle_Von(kind); t >= 0) return Tabellen().stift[t].count;
  if (int t = Duebel_Tabelle_Von(kind); t >= 0) return Tabellen().duebel[t].count;
  return Stabliste(kind).anzahl;
}

int Get_VM_Laengenanzahl(int kind, int row) {
  const Fastener_Row* r = Stift_Zeile(kind, row);
  return r ? r->n_l : 0;
}

double Get_VM_Durchmesser(int kind, int row) {
  // A pin kind with a bad row falls through to the last line, where the empty list gives 0.
  if (const Fastener_Row* r = Stift_Zeile(kind, row)) return r->d;
  if (const Connector_Row* r = Duebel_Zeile(kind, row)) return r->dc;
  Vmtabelle_Liste l = Stabliste(kind);
  return row >= 0 && row < l.anzahl ? l.werte[row] : 0;
}

int Find_VM_Zeile(int kind, double d) {
  // Connector kinds are not searched by diameter and always get row 0.
  if (Duebel_Tabelle_Von(kind) >= 0) return 0;
  int gefunden = 0;
  const int n = Get_VM_Anzahl(kind);
  for (int i = 0; i < n; ++i)
    if (std::fabs(Get_VM_Durchmesser(kind, i) - d) < 0.001) gefunden = i;
  return gefunden;
}

// Searches only the n_l lengths in use, with a tolerance of 0.01. As in Find_VM_Zeile, the last
// match wins and 0 also stands for no match.
int Find_VM_Laenge(int kind, int row, double l) {
  const Fastener_Row* r = Stift_Zeile(kind, row);
  if (!r) return 0;
  int gefunden = 0;
  for (int i = 0; i < r->n_l; ++i)
    if (std::fabs(r->lengths[i] - l) < 0.01) gefunden = i;
  return gefunden;
}

double Get_VM_Laenge(int kind, int index, int row) {
  const Fastener_Row* r = Stift_Zeile(kind, row);
  // The index is tested against the array size, not n_l, so an unused place gives whatever the row
  // holds there.
  return r && index >= 0 && index < kVmLaengen ? r->lengths[index] : 0;
}

// For nails and screws the files carry no effective lengths, so the value is the initial one of
// the row.
double Get_VM_Lef(int kind, int index, int row) {
  const Fastener_Row* r = Stift_Zeile(kind, row);
  return r && index >= 0 && index < kVmLaengen ? r->l_ef[index] : 0;
}

double Get_VM_Wert(int kind, int row, const char* name) {
  const Fastener_Row* r = Stift_Zeile(kind, row);
  if (!r || !name) return 0;
  // n_l is an int and cannot stand in kStiftSpalten, whose member pointers are for doubles.
  if (std::strcmp(name, "n_l") == 0) return r->n_l;
  double Fastener_Row::*feld = Stift_Feld(name);
  return feld ? r->*feld : 0;
}

double Get_Duebel_Wert(int kind, int row, const char* name) {
  const Connector_Row* r = Duebel_Zeile(kind, row);
  const Duebel_Spalte* s = name ? Duebel_Feld(name) : nullptr;
  // Unknown names and the integer columns i1 and i2 give 0, as their wert pointer is NULL.
  return r && s && s->wert ? r->*s->wert : 0;
}

const Holz_Listenzeile* Make_Durchmesser_Liste(int kind, int colour, int* count) {
  return Durchmesserliste(0, kind, colour, count);
}

const Holz_Listenzeile* Make_Durchmesser_Liste_2(int kind, int colour, int* count) {
  return Durchmesserliste(1, kind, colour, count);
}

// The pointer leads into the shared state: its address stays the same, but a Read call or a reset
// changes the contents behind it.
const Fastener_Table* Get_VM_Tabelle(int kind) {
  int t = Stift_Tabelle_Von(kind);
  return t >= 0 ? &Tabellen().stift[t] : nullptr;
}

const Connector_Table* Get_VM_Duebeltabelle(int kind) {
  int t = Duebel_Tabelle_Von(kind);
  return t >= 0 ? &Tabellen().duebel[t] : nullptr;
}

// These two getters are the way to the Simpson tables, as Stift_Tabelle_Von maps no kind to them.
const Fastener_Table* Get_VM_Simpson_Cna_Tabelle() { return &Tabellen().stift[kSimpsonCnaT]; }
const Fastener_Table* Get_VM_Simpson_Csa_Tabelle() { return &Tabellen().stift[kSimpsonCsaT]; }
