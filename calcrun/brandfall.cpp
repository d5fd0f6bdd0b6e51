/*
 * Computes a fire verification's load collectives on several changed support systems and then puts
 * the program back as it was. Begin makes a copy of the verification tree current where it can,
 * builds the support variants and packs index, old number and variant into the collectives'
 * numbers. During the pass, Set reads the variant from such a number and installs its supports and
 * fire options. End restores supports, numbers, tree, result nodes and options. They share one
 * static state, so the order Begin, Set, End is required and runs cannot be nested.
 */
#include "calcrun/brandfall.h"

#include <cmath>

#include "bexacalc/beammember.h"
#include "bexalib/bondutil.h"
#include "bexalib/system0.h"
#include "btnfelka2/stbemop.h"
#include "calcrun/lkcalc.h"
#include "calcrun/nwlauf.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/exchange/einwedit.h"
#include "tarvextr/results/resnode.h"
#include "tarvextr/superpos/nwinput.h"
#include "vank/vankbeam.h"

namespace {
constexpr int kMaxPositions = 26;

// Compares at four decimals: -1.00004 still counts as clamped, while -1.00006 rounds to -10001 and
// does not.
bool Clamped(double value) { return std::round(value * 1e4) == -1e4; }
}  // namespace

int Build_Brandfall_Varianten(const std::vector<Brandfall_Lager>& supports, int last_unchanged,
                              Brandfall_Varianten* out) {
  *out = Brandfall_Varianten{};
  // The unchanged supports are kept even when no variant is built, so End can restore from them in
  // either case.
  out->saved = supports;
  for (int i = 1; i < static_cast<int>(supports.size()) && static_cast<int>(out->positions.size()) < kMaxPositions;
       ++i) {
    const Brandfall_Lager& s = supports[i];
    // An element without a support record, or free in either of the first two values, gets no
    // position and so no variant.
    if (s.has_record && s.values[0] != 0 && s.values[1] != 0) out->positions.push_back(i);
  }
  const int n = static_cast<int>(out->positions.size());
  // One position is left in the list although no variant follows, so a filled position list does
  // not prove that variants exist.
  if (n < 2) return 0;
  for (int j = 0; j < n; ++j) {
    std::vector<Brandfall_Lager> variant = supports;
    // With last_unchanged set, the last variant is a plain copy of the supports: three positions
    // give two clamped systems and one unclamped.
    if (!(last_unchanged && j == n - 1)) {
      Brandfall_Lager& clamped = variant[out->positions[j]];
      clamped.values[3] = clamped.values[4] = -1;
    }
    out->variants.push_back(std::move(variant));
  }
  return n;
}

// The result is strictly above the count: 9 gives 10, but 10 already gives 100.
int Brandfall_Nummernfaktor(int total_count) {
  if (total_count <= 0) return 0;
  int factor = 1;
  while (factor <= total_count) factor *= 10;
  return factor;
}

// Index 1, old number 2, factor 10 and variant 1 give (1 + 20) x 100 + 1 = 2101. The index must
// stay below the factor and the variant below 100, or the fields run into each other.
int Encode_Brandfall_Number(int index, int old_number, int factor, int variant) {
  return (index + old_number * factor) * 100 + variant;
}

// A copy is recognised only by sharing its index with the entry before it, so the list order from
// Begin must be intact. With factor 10 and group index 2, the numbers 1000, 1001, 2100 become 1,
// -1, 2.
void Decode_Brandfall_Numbers(std::vector<int>& numbers, int factor, int group_index) {
  if (factor <= 0) return;
  int previous = -1;
  for (int& number : numbers) {
    const int q = static_cast<int>(std::floor(number * 0.01));
    const int r = q % factor;
    number = q / factor;
    // The group test comes first because group copies have no original before them in the list;
    // otherwise the first of them would decode to an old number and pass for an original.
    if (r == group_index)
      number = -2;
    else if (r == previous)
      number = -1;
    previous = r;
  }
}

// A variant that clamps nothing new, such as an unchanged last one, still prints the heading and
// returns 1.
int Print_Brandfall_System(FILE* file, const Brandfall_Varianten* v, int j) {
  if (!file || !v || j < 0 || j >= static_cast<int>(v->variants.size())) return 0;
  std::fputs("Für die Berechnung im Brandfall wird ein wie folgt verändertes statisches System angenommen:\n", file);
  // The upper support is the clamped one (position j + 1), the lower the one before it.
  const int upper = v->positions[j], lower = j > 0 ? v->positions[j - 1] : -1;
  const struct {
    int index;
    const char* side;
  } ends[] = {{upper, "oben"}, {lower, "unten"}};
  for (const auto& e : ends) {
    if (e.index < 0) continue;
    const Brandfall_Lager& changed = v->variants[j][e.index];
    const Brandfall_Lager& own = v->saved[e.index];
    // A support that was already rigid about this axis is no change to the system and is not
    // mentioned.
    if (!Clamped(changed.values[3]) || own.values[3] < 0) continue;
    const std::string text = Vuk_Format("╬/o╬r %s eine zusätzliche Momenteneinspannung um die", e.side);
    Vuk_Fprintf(file, "%s %c- und %c-Achse\n", text.c_str(), 'Y', 'Z');
  }
  return 1;
}

// --- The variants around a pass -----------------------------------------------

namespace {

// The pointer refers into the tree that is current during the run and is not owned here; it is
// valid until End frees the copy.
struct Brandfall_Nachweis {
  Nachweis* verification;
  int group_index;  // the running index the copies of generated collectives carry
};

// The switches, the standard source and the hooks outlast a run; the tree pointers, verification
// list, variants and factor belong to one run and are cleared by End.
struct Brandfall_State {
  int gesperrt = 0, letzte_unveraendert = 0, erste_variante = 0;
  int (*norm)() = nullptr;
  void (*tree_view)() = nullptr;
  void (*result_windows)() = nullptr;
  // Set by Begin even if no variants result, because the tree may have been exchanged and End must
  // still undo that.
  bool begun = false;
  Nachweise* kept = nullptr;  // the tree the copy replaced
  Nachweise* copy = nullptr;
  std::vector<Brandfall_Nachweis> nachweise;
  std::vector<int> fire_options;  // per section, at most 26
  Brandfall_Varianten varianten;
  std::vector<int> variant_support;  // per variant the support below the clamped one (-1: none)
  // Independent of the supports saved with the variants, so taking a snapshot during a run does
  // not alter what End restores.
  std::vector<Brandfall_Lager> snapshot;
  // 0 means that no number has been encoded, and End then skips the decoding.
  int factor = 0;
  int aktiv = 0;
};

Brandfall_State& Brandfall_S() {
  static Brandfall_State s;
  return s;
}

// A state reset also drops the switches, the standard source and the hooks, so they have to be set
// after it.
const int kBrandfallReset = Register_State_Reset([] { Brandfall_S() = Brandfall_State{}; });

int Brandfall_Norm() { return Brandfall_S().norm ? Brandfall_S().norm() : 0; }

// The fire option of a section's design options, of the standard in use.
int* Brandfall_Option_Field(Abschnitt* a) {
  AbschnittData* data = a ? Get_Abschnitt_Data(a) : nullptr;
  if (!data || !data->bemop) return nullptr;
  // The field is chosen anew at each call. The standard must therefore not change between Begin
  // and End, or the saved options would be written to the other field.
  return Brandfall_Norm() == 4 ? &data->bemop->ec2_brand_option : &data->bemop->din_brand_option;
}

// Sections in the half-open range from..to get their saved option and the other saved sections get
// 0. With 5 saved for four sections, the range 1 to 2 gives 0, 5, 0, 0. Sections beyond the saved
// list are not touched.
void Brandfall_Set_Fire_Options(int from, int to) {
  const Brandfall_State& s = Brandfall_S();
  int i = 0;
  for (Abschnitt* a = First_Abschnitt(); a && i < static_cast<int>(s.fire_options.size()); a = a->next, ++i)
    if (int* field = Brandfall_Option_Field(a))
      *field = i >= from && i < to ? s.fire_options[static_cast<size_t>(i)] : 0;
}

// A copy of the tree made for the current actions: written as the library's
// input and read back.
Nachweise* Brandfall_Copy_Tree(const Nachweise* tree) {
  // A null result is a regular outcome: Begin then works on the program's own tree, and End
  // removes the added collectives from it one by one.
  if (!tree || !Current_Einwirkungen()) return nullptr;
  FILE* f = std::tmpfile();
  if (!f) return nullptr;
  Nachweise* copy = nullptr;
  if (Write_Nachweise_Section(f, tree, nullptr, nullptr)) {
    std::rewind(f);
    if (!Read_Nachweise_Section(f, Current_Einwirkungen(), &copy, nullptr, nullptr, nullptr, 0, 1)) copy = nullptr;
  }
  std::fclose(f);
  return copy;
}

void Brandfall_Free_Tree(Nachweise* tree) {
  if (!tree) return;
  // The parameter data is reached through the tree, so it has to go before the tree itself.
  Free_Nachweis_Param_Data(tree);
  Free_Nachweise(tree);
}

// A collective node of a copy (its collective decoded negative) goes; the
// others take their collective's number.
int Brandfall_Node_Numbers(ResultNode* node, void*) {
  // Other nodes pass through unchanged; only type 11 nodes whose first row holds a collective of
  // the fire kind are considered.
  if (!node || (node->kind != 1 && node->kind != 2) || node->number % 100 != 11 || node->rows < 1 ||
      !node->row_objects)
    return 1;
  const auto* collective = static_cast<const Lastkollektiv*>(node->row_objects[0]);
  if (!collective || !collective->verification || collective->verification->type_id != Brandfall_Nachweistyp())
    return 1;
  // Relies on the decoding having run already, and on the copied tree still being alive, since the
  // collective is read through the node.
  if (collective->head.number < 0) return -1;
  node->row_numbers[0] = collective->head.number;
  return 1;
}

// Overwrites the row pointers without reading through them, because at this point in End they may
// refer to the tree just freed.
int Brandfall_Unlink_Node(ResultNode* node, void*) {
  if (!node || (node->kind != 1 && node->kind != 2) || !node->row_objects) return 1;
  const int type = node->number % 100;
  if (type == 3 || type == 7 || type == 11 || type == 15 || type == 21)
    for (int r = 0; r < node->rows; ++r) node->row_objects[r] = nullptr;
  return 1;
}

}  // namespace

int Brandfall_Nachweistyp() {
  if (Lk_Berechnungsmodus() == 2) return 224;
  switch (Brandfall_Norm()) {
    case 1: return 72;
    case 4: return 82;
    default: return -1;
  }
}

void Set_Brandfall_Norm_Source(int (*source)()) { Brandfall_S().norm = source; }

void Set_Brandfall_Refresh_Hooks(void (*tree_view)(), void (*result_windows)()) {
  Brandfall_S().tree_view = tree_view;
  Brandfall_S().result_windows = result_windows;
}

int Brandfall_Feueroption(int section) {
  const int* field = Brandfall_Option_Field(section >= 0 ? Get_Abschnitt_By_Index(section) : nullptr);
  return field ? *field : -1;
}

int Set_Brandfall_Feueroption(int section, int value) {
  int* field = Brandfall_Option_Field(section >= 0 ? Get_Abschnitt_By_Index(section) : nullptr);
  if (!field) return 0;
  *field = value;
  return 1;
}

void Set_Brandfall_Gesperrt(int on) { Brandfall_S().gesperrt = on; }
void Set_Brandfall_Letzte_Unveraendert(int value) { Brandfall_S().letzte_unveraendert = value; }
void Set_Brandfall_Erste_Variante(int value) { Brandfall_S().erste_variante = value; }

int Save_All_Lager(std::vector<Brandfall_Lager>* out) {
  if (!out) return 0;
  out->clear();
  for (Abschnitt* a = First_Abschnitt(); a; a = a->next) {
    Brandfall_Lager l;
    if (a->member && a->member->support.type != 0) {
      l.has_record = 1;
      std::copy(std::begin(a->member->support.values), std::end(a->member->support.values), l.values);
    }
    // Elements without a support get an empty entry too, so that an index in the list equals the
    // position in the chain.
    out->push_back(l);
  }
  return static_cast<int>(out->size());
}

void Restore_All_Lager(int count, const std::vector<Brandfall_Lager>& supports) {
  int i = 0;
  for (Abschnitt* a = First_Abschnitt(); a && i < count && i < static_cast<int>(supports.size()); a = a->next, ++i) {
    const Brandfall_Lager& l = supports[static_cast<size_t>(i)];
    // An element saved without a record keeps its present support; restoring does not clear it.
    if (!l.has_record || !a->member) continue;
    std::copy(std::begin(l.values), std::end(l.values), a->member->support.values);
    // Needed after the copy, since the engine is handed the condition separately from the member's
    // values.
    BondCond_To_Solver(&a->member->support, a->start_x, 0);
  }
}

int Save_Brandfall_Lager() { return Save_All_Lager(&Brandfall_S().snapshot); }

void Restore_Brandfall_Lager() {
  Brandfall_State& s = Brandfall_S();
  Restore_All_Lager(static_cast<int>(s.snapshot.size()), s.snapshot);
  s.aktiv = 0;
}

void Free_Brandfall_Varianten() {
  Brandfall_S().varianten = Brandfall_Varianten{};
  Brandfall_S().variant_support.clear();
}

int Count_Brandfall_Varianten() { return static_cast<int>(Brandfall_S().varianten.variants.size()); }

int Is_Brandfall_Aktiv() { return Brandfall_S().aktiv; }

// The result is 0 on every path; whether variants were built shows only in
// Count_Brandfall_Varianten.
int Begin_Brandfall_Varianten() {
  Brandfall_State& s = Brandfall_S();
  s.nachweise.clear();
  s.fire_options.clear();
  Free_Brandfall_Varianten();
  s.factor = 0;
  s.kept = Current_Nachweise();
  s.copy = Brandfall_Copy_Tree(s.kept);
  // Must come before the fire verifications are collected, so that the renumbering below hits the
  // copy and the kept tree retains its numbers.
  if (s.copy) Set_Current_Nachweise(s.copy);
  s.begun = true;
  if (s.gesperrt) return 0;
  const int kind = Brandfall_Nachweistyp();
  Nachweise* tree = Current_Nachweise();
  for (int i = 0; i < Count_Nachweise(tree); ++i)
    if (Nachweis* v = Get_Nachweis(tree, i); v && v->type_id == kind) s.nachweise.push_back({v, 0});
  if (s.nachweise.empty()) return 0;
  int section = 0;
  for (Abschnitt* a = First_Abschnitt(); a && section < kMaxPositions; a = a->next, ++section) {
    const int* field = Brandfall_Option_Field(a);
    // A section without an option field is entered as 0 to keep the index equal to the section's.
    s.fire_options.push_back(Lk_Berechnungsmodus() == 2 && section < 2 ? 1 : field ? *field : 0);
  }
  std::vector<Brandfall_Lager> supports;
  Save_All_Lager(&supports);
  Build_Brandfall_Varianten(supports, s.letzte_unveraendert, &s.varianten);
  if (s.varianten.positions.empty()) return 0;
  const int n = Count_Brandfall_Varianten();
  if (n < 2) return 0;
  s.variant_support.assign(static_cast<size_t>(n), -1);
  for (int j = 1; j < n; ++j) s.variant_support[static_cast<size_t>(j)] = s.varianten.positions[static_cast<size_t>(j - 1)];
  if (!s.erste_variante) s.variant_support[0] = 0;
  // Every collective of the fire verifications names its variant in its
  // number; the factor keeps every running index apart from the old number.
  int total = 0;
  for (const Brandfall_Nachweis& b : s.nachweise) {
    total += Count_Lastkollektive(b.verification);
    for (int g = 0; g < Count_LastkollektivGruppen(b.verification); ++g)
      total += Count_Gruppe_Lastkollektive(Get_LastkollektivGruppe(b.verification, g));
  }
  // One is added because the group index can equal the number of collectives: with 9 collectives,
  // indices up to 9 occur and the factor becomes 100.
  s.factor = Brandfall_Nummernfaktor(total + 1);
  int l = 0;
  for (Brandfall_Nachweis& b : s.nachweise) {
    Nachweis* v = b.verification;
    // Each collective is followed by its copies: the decoding knows a copy
    // by the collective before it.
    std::vector<Lastkollektiv*> own;
    // The list is emptied first so that refilling it places copies directly behind their original.
    while (Count_Lastkollektive(v) > 0)
      if (Lastkollektiv* c = Remove_Lastkollektiv_At(v, 0)) own.push_back(c);
    for (Lastkollektiv* c : own) {
      // Read before the number is overwritten, as the copies need the old number as well.
      const int old = c->head.number;
      c->head.number = Encode_Brandfall_Number(l, old, s.factor, 0);
      if (!Add_Lastkollektiv(v, c)) Free_Lastkollektiv(c);
      for (int m = 1; m < n; ++m)
        if (Lastkollektiv* copy = Copy_Lastkollektiv(c)) {
          copy->head.number = Encode_Brandfall_Number(l, old, s.factor, m);
          if (!Add_Lastkollektiv(v, copy)) Free_Lastkollektiv(copy);
        }
      ++l;
    }
    // The copies made from this verification's groups share the first index its own collectives do
    // not use. The next verification may start with the same index, since decoding runs per
    // verification.
    b.group_index = l;
    for (int g = 0; g < Count_LastkollektivGruppen(v); ++g) {
      LastkollektivGruppe* group = Get_LastkollektivGruppe(v, g);
      for (int k = 0; k < Count_Gruppe_Lastkollektive(group); ++k) {
        const Lastkollektiv* c = Get_Gruppe_Lastkollektiv(group, k);
        // Starts at 1 because the collective in the group itself serves as variant 0.
        for (int m = 1; m < n && c; ++m)
          if (Lastkollektiv* copy = Copy_Lastkollektiv(c)) {
            // Without this, Set would take the copy for a group member and install variant 0
            // instead of the variant in its number.
            copy->group = nullptr;
            copy->head.number = Encode_Brandfall_Number(b.group_index, c->head.number, s.factor, m);
            if (!Add_Lastkollektiv(v, copy)) Free_Lastkollektiv(copy);
          }
      }
    }
  }
  Sync_Einwirkungen_Nachweise();
  if (s.tree_view) s.tree_view();
  return 0;
}

// An early return leaves installed whatever an earlier call put in place; Restore_Brandfall_Lager
// or End takes it back.
int Set_Brandfall_Variante(const Lastkollektiv* collective) {
  Brandfall_State& s = Brandfall_S();
  const int n = Count_Brandfall_Varianten();
  if (n == 0) return 1;
  if (s.gesperrt || !collective) return 0;
  bool fire = false;
  // Compared by pointer, so the collective has to come from the tree that Begin worked on, not
  // from the one set aside.
  for (const Brandfall_Nachweis& b : s.nachweise) fire = fire || b.verification == collective->verification;
  if (!fire) return 0;
  const int c = n == 1 || collective->group ? 0 : collective->head.number % 100;
  if (c < 0 || c >= n) return 0;
  const std::vector<Brandfall_Lager>& variant = s.varianten.variants[static_cast<size_t>(c)];
  int elements = 0;
  for (Abschnitt* a = First_Abschnitt(); a; a = a->next) ++elements;
  // The tables fit only a chain of the length they were built for; with another length the
  // supports stay as they are.
  if (static_cast<int>(variant.size()) == elements) {
    Restore_All_Lager(elements, variant);
    s.aktiv = 1;
  }
  if (Lk_Berechnungsmodus() != 2) {
    // The variant covers the sections between the position before it and its own: with positions
    // 1, 2, 3, variant 1 enables section 1 only, and variant 0 those before section 1.
    const int from = c == 0 ? 0 : s.varianten.positions[static_cast<size_t>(c - 1)];
    const int to = s.varianten.positions[static_cast<size_t>(c)];
    Brandfall_Set_Fire_Options(from, to);
  }
  return 0;
}

int End_Brandfall_Varianten() {
  Brandfall_State& s = Brandfall_S();
  if (!s.begun) return 0;
  s.begun = false;
  const std::vector<Brandfall_Lager>& saved = s.varianten.saved;
  // The list is empty if Begin stopped before reading the supports, and then there is nothing to
  // put back.
  if (!saved.empty()) Restore_All_Lager(static_cast<int>(saved.size()), saved);
  s.aktiv = 0;
  if (s.factor > 0) {
    for (const Brandfall_Nachweis& b : s.nachweise) {
      std::vector<int> numbers;
      for (int k = 0; k < Count_Lastkollektive(b.verification); ++k)
        numbers.push_back(Get_Lastkollektiv(b.verification, k)->head.number);
      Decode_Brandfall_Numbers(numbers, s.factor, b.group_index);
      for (int k = 0; k < Count_Lastkollektive(b.verification); ++k)
        Get_Lastkollektiv(b.verification, k)->head.number = numbers[static_cast<size_t>(k)];
    }
    // Has to lie between decoding and freeing: it tests for the negative numbers and reads them
    // from the collectives.
    For_Each_Result_Node(&Brandfall_Node_Numbers, nullptr);
  }
  if (s.copy) {
    // The copies go with the copied tree.
    if (Current_Nachweise() == s.copy) Set_Current_Nachweise(s.kept);
    // From here on the collected verification pointers may dangle; they are not used again and are
    // cleared below.
    Brandfall_Free_Tree(s.copy);
  } else {
    // Worked on the program's own tree: the copies of the variants go.
    for (const Brandfall_Nachweis& b : s.nachweise)
      for (int k = Count_Lastkollektive(b.verification) - 1; k >= 0; --k)
        if (Lastkollektiv* c = Get_Lastkollektiv(b.verification, k); c->head.number < 0)
          Remove_Lastkollektiv(b.verification, c);
  }
  s.copy = nullptr;
  s.kept = nullptr;
  // Old row pointers are emptied before relinking, so that none into the freed tree is left in
  // these node types.
  For_Each_Result_Node(&Brandfall_Unlink_Node, nullptr);
  For_Each_Result_Node(&Relink_Result_Node, nullptr);
  if (s.result_windows) s.result_windows();
  // The full range writes every saved option back and must run before the next Begin clears the
  // list.
  if (!s.fire_options.empty()) Brandfall_Set_Fire_Options(0, static_cast<int>(s.fire_options.size()));
  s.nachweise.clear();
  Free_Brandfall_Varianten();
  s.factor = 0;
  return 1;
}
