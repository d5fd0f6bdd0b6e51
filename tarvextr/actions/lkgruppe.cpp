/*
 * Keeps load-collective groups of two kinds behind one operations table: explicit lists, and rules
 * whose collectives are generated when first needed. The list part owns its collectives and reads
 * and writes them as text. The rule part does the same for its settings, rule rows and factor
 * rows, and keeps the generated collectives in a list of its own. Bit 0 of a rule's state says
 * that this list is current; while it is clear, counting or getting starts a generation. The
 * management then writes the collectives into a scratch file, and the reader of explicit groups
 * loads them from there.
 */
#include "tarvextr/actions/lkgruppe.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "calcrun/calcmsg.h"
#include "calcrun/clcrun.h"
#include "itools/compfile.h"
#include "itools/textfile.h"
#include "nachweise/nwmanage.h"
#include "nachweise/treecompare.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"

namespace {

int Flags_Both(LastkollektivGruppe*, const Nw_Type_Ops*) { return 0x10000001; }

// A missing group, record or operations table, or a record of the other kind, counts as an empty
// list.
int List_Count(LastkollektivGruppe* group, const Nw_Type_Ops* ops) {
  const auto* data = static_cast<const Lk_Gruppe_Liste*>(group ? group->data : nullptr);
  return data && ops && data->type_id == ops->type_id ? Count_Lk_Gruppe_Liste(data) : 0;
}

Lastkollektiv* List_Get(LastkollektivGruppe* group, int index, const Nw_Type_Ops* ops) {
  const auto* data = static_cast<const Lk_Gruppe_Liste*>(group ? group->data : nullptr);
  return data && ops && data->type_id == ops->type_id ? Get_Lk_Gruppe_Liste(data, index) : nullptr;
}

// Entries are removed from the collectives, but the list keeps its length, so the indexes of the
// collectives stay valid.
void Drop_References(Lk_Gruppe_Liste* list, void* target) {
  for (int i = 0; i < Count_Lk_Gruppe_Liste(list); ++i)
    Remove_Lastkollektiv_Entries_Of(Get_Lk_Gruppe_Liste(list, i), target);
}

// A listed collective keeps no entry naming the target.
void List_Remove_References(LastkollektivGruppe* group, void* target, const Nw_Type_Ops* ops) {
  auto* data = static_cast<Lk_Gruppe_Liste*>(group ? group->data : nullptr);
  if (data && ops && data->type_id == ops->type_id) Drop_References(data, target);
}

// The generated collectives go and are made again on the next count.
void Rule_Remove_References(LastkollektivGruppe* group, void* target, const Nw_Type_Ops* ops) {
  auto* r = static_cast<Lk_Generierungsregel*>(group ? group->data : nullptr);
  if (!r || !ops || r->type_id != ops->type_id) return;
  (void)target;
  Free_Lk_Gruppe_Liste(r->list);
  // The pointer has to be cleared with the list, because the next generation and
  // Free_Lk_Generierungsregel free whatever it holds.
  r->list = nullptr;
  r->generated = 0;
  // A clear bit 0 makes the next count or get generate again; without this the rule would pass for
  // current with no collectives.
  r->state &= ~1;
}

// The new rule has no rows and no list; the group serves as a precondition and is not stored.
void* New_Rule(void* group) { return group ? New_Lk_Generierungsregel_Sized(0, 0, 0, 0) : nullptr; }

int Write_List_Op(FILE* file, void* owner, void*, const Nw_Type_Ops*) {
  return Write_Lk_Gruppe_Liste(file, static_cast<LastkollektivGruppe*>(owner));
}
int Write_Rule_Op(FILE* file, void*, void* data, const Nw_Type_Ops*) {
  return Write_Lk_Generierungsregel(file, static_cast<const Lk_Generierungsregel*>(data));
}

// The initialisers are positional, so both tables must follow the member order of Nw_Type_Ops.
const Nw_Type_Ops kListe = {kGruppe_Liste,      New_Lk_Gruppe_Liste, Free_Lk_Gruppe_Liste_Op, Read_Lk_Gruppe_Liste,
                            Write_List_Op,      List_Remove_References, List_Count,           List_Get,
                            Flags_Both};
const Nw_Type_Ops kRegel = {kGruppe_Regel,
                            New_Rule,
                            Free_Lk_Generierungsregel_Op,
                            Read_Lk_Generierungsregel,
                            Write_Rule_Op,
                            Rule_Remove_References,
                            Count_Generated_Lastkollektive,
                            Get_Generated_Lastkollektiv,
                            Flags_Both};

template <typename T>
T* New_Array(int n) {
  // Null means either that no elements were asked for or that memory ran out, so callers test the
  // count as well. The elements start zeroed.
  return n > 0 ? new (std::nothrow) T[static_cast<size_t>(n)]() : nullptr;
}

// The flags value of a collective in the text.
int Flags_Value(const Lastkollektiv* k) {
  // Read_Lk_Gruppe_Liste reverses this coding: an accidental collective of actions is 1 + 256 =
  // 257, one of load cases 256. A change here needs the same change there.
  int v = (k->head.type & 0xFFFF) == kLastkollektiv_Einwirkung ? 1 : 0;
  if (k->head.type & kExtr_Accidental) v += 256;
  if (k->head.type & kExtr_Earthquake) v += 512;
  return v;
}

void Trim_Right(char* text) {
  for (size_t n = std::strlen(text); n > 0 && text[n - 1] == ' '; --n) text[n - 1] = '\0';
}

}  // namespace

const Nw_Type_Ops* Lk_Gruppe_Liste_Type() { return &kListe; }
const Nw_Type_Ops* Lk_Generierungsregel_Type() { return &kRegel; }
const Nw_Type_Ops* Lk_Gruppe_Type(int type_id) {
  if (type_id == kGruppe_Liste) return &kListe;
  if (type_id == kGruppe_Regel) return &kRegel;
  return nullptr;
}

// --- Explicit groups --------------------------------------------------------

Lk_Gruppe_Liste* New_Lk_Gruppe_Liste_Sized(int capacity) {
  // Gives a complete record or null: when the array cannot be set up, the record is released
  // again. A negative capacity counts as 0.
  auto* data = new (std::nothrow) Lk_Gruppe_Liste{kGruppe_Liste, {}};
  if (!data) return nullptr;
  if (!PtrArr_Init(&data->collectives, std::max(capacity, 0))) {
    delete data;
    return nullptr;
  }
  return data;
}

void* New_Lk_Gruppe_Liste(void* group) { return group ? New_Lk_Gruppe_Liste_Sized(0) : nullptr; }

void Free_Lk_Gruppe_Liste(Lk_Gruppe_Liste* data) {
  if (!data) return;
  // The list owns its collectives, so they go before the array that points to them.
  for (int i = PtrArr_Count(&data->collectives) - 1; i >= 0; --i)
    Free_Lastkollektiv(static_cast<Lastkollektiv*>(PtrArr_Get(&data->collectives, i)));
  PtrArr_Clear(&data->collectives);
  delete data;
}

void Free_Lk_Gruppe_Liste_Op(void* data, const Nw_Type_Ops* ops) {
  auto* list = static_cast<Lk_Gruppe_Liste*>(data);
  if (!list) return;
  if (ops && list->type_id == ops->type_id) {
    Free_Lk_Gruppe_Liste(list);
  } else {
    PtrArr_Clear(&list->collectives);
    delete list;
  }
}

int Count_Lk_Gruppe_Liste(const Lk_Gruppe_Liste* data) { return data ? PtrArr_Count(&data->collectives) : 0; }

Lastkollektiv* Get_Lk_Gruppe_Liste(const Lk_Gruppe_Liste* data, int index) {
  return data ? static_cast<Lastkollektiv*>(PtrArr_Get(&data->collectives, index)) : nullptr;
}

int Add_Lk_Gruppe_Lastkollektiv(LastkollektivGruppe* group, Lastkollektiv* collective) {
  if (!group || !collective || group->ops != &kListe || !group->data) return 0;
  auto* data = static_cast<Lk_Gruppe_Liste*>(group->data);
  // On success the group owns the collective and frees it with the list; on 0 the caller still
  // owns it. The back pointers are set after the append, so a refused collective is left
  // unchanged.
  if (!List_Append(&data->collectives, collective)) return 0;
  collective->verification = group->verification;
  collective->group = group;
  return 1;
}

int Write_Lk_Gruppe_Liste(FILE* file, LastkollektivGruppe* group) {
  if (!file) return 0;
  const int n = Count_Gruppe_Lastkollektive(group);
  std::fprintf(file, "%d /\n", n);
  for (int i = 0; i < n; ++i) {
    const Lastkollektiv* k = Get_Gruppe_Lastkollektiv(group, i);
    // Returning 0 here or below can leave a partly written block in the file, so the caller must
    // not use it.
    if (!k) return 0;
    const int entries = Count_Lastkollektiv_Entries(k);
    std::fprintf(file, "%d %d %d ", k->head.number, Flags_Value(k), entries);
    Write_Delimited_String(file, k->head.name ? k->head.name : "", '\'', '\'');
    std::fputs(" /\n", file);
    for (int j = 0; j < entries; ++j) {
      const Lastkollektiv_Entry* e = Get_Lastkollektiv_Entry(k, j);
      // A number 0 would make the whole group unreadable.
      if (!e || !e->target) return 0;
      // f2 is written before f1, and the reader scans them in that order. The cast serves actions
      // and load cases alike and needs the VUKParam part to lie at the target's own address.
      Vuk_Fprintf(file, "%d %.6f %.6f /\n", static_cast<const VUKParam*>(e->target)->number, e->f2, e->f1);
    }
  }
  // The error flag of a stream stays set, so one test covers all writes above. Data still in the
  // buffer is not covered until it is flushed.
  return std::ferror(file) ? 0 : 1;
}

void* Read_Lk_Gruppe_Liste(FILE* file, void* owner, Einwirkungen* actions) {
  auto* group = static_cast<LastkollektivGruppe*>(owner);
  if (!file || !group) return nullptr;
  Lk_Gruppe_Liste* data = New_Lk_Gruppe_Liste_Sized(0);
  if (!data) return nullptr;
  // Frees the list with all collectives read so far, so a failed read leaves nothing behind and
  // the group is unchanged.
  const auto fail = [data] {
    Free_Lk_Gruppe_Liste(data);
    return nullptr;
  };
  const int g = group->head.number;
  int count = 0;
  if (std::fscanf(file, " %d", &count) != 1) return fail();
  Skip_Line(file);
  // A count of 0 or less gives an empty list, not a failure.
  for (int i = 0; i < count; ++i) {
    int number = 0, flags = 0, entries = 0;
    char name[101] = "";
    if (std::fscanf(file, " %d %d %d", &number, &flags, &entries) != 3 ||
        Read_Delimited_String(file, name, sizeof name, '\'', '\'') < 0) {
      PrintMessage("Lesefehler: Lastkollektivgruppe %d: %d. Lastkollektiv.", g, i + 1);
      return fail();
    }
    Trim_Right(name);
    char rest[200] = "";
    // Takes the rest of the heading line with its line end, so no Skip_Line follows. A plain " /"
    // holds no number and gives extra 0; " 1 /" gives 1.
    if (!std::fgets(rest, sizeof rest, file)) rest[0] = '\0';
    int extra = 0;
    if (std::sscanf(rest, " %d", &extra) != 1) extra = 0;
    int type = flags & 256 ? kExtr_Accidental : 0;
    if (flags & 512) type |= kExtr_Earthquake;
    // Without the two marks, 0 means load cases and anything else actions: 257 leaves 1, an
    // accidental collective of actions, and 256 leaves 0, an accidental one of load cases.
    type |= (flags & ~(256 | 512)) == 0 ? kLastkollektiv_Lastfall : kLastkollektiv_Einwirkung;
    // Ids follow file order from the group's id: with id 500 the third collective gets 502. An
    // empty name is passed as null.
    Lastkollektiv* k = Create_Lastkollektiv(type, number, group->head.id + i, name[0] ? name : nullptr);
    if (!k || !List_Append(&data->collectives, k)) {
      // A collective that was not appended is not in the list yet, so fail() would miss it.
      Free_Lastkollektiv(k);
      PrintMessage("Interner Fehler: Lastkollektivgruppe %d: Lastkollektiv %d.", g, number);
      return fail();
    }
    k->verification = group->verification;
    k->group = group;
    if (extra == 1) {
      // The block is read into a local first, so the collective's parameters change only after a
      // successful read; a result of 0 does not fail the group.
      VUKParamBlock block{};
      const int read = Read_VUKParamBlock(file, 10, 10, 0, &block, 0);
      if (read) Copy_VUKParamBlock(&k->params, &block);
      Free_VUKParamBlock(&block);
      Skip_Line(file);
    }
    if (extra != 0) Skip_Line(file);
    for (int j = 0; j < entries; ++j) {
      int target = 0;
      double f2 = 0, f1 = 0;
      // Scanning with %lf also accepts nan and inf, hence the separate test for finite values.
      if (std::fscanf(file, " %d %lf %lf", &target, &f2, &f1) != 3 || !All_Finite(f2, f1)) {
        PrintMessage("Lesefehler: Lastkollektivgruppe %d: Lastkollektiv %d.", g, number);
        return fail();
      }
      Skip_Line(file);
      void* object = nullptr;
      if ((type & 0xFFFF) == kLastkollektiv_Einwirkung) {
        object = Find_Einwirkung_By_Number(actions, target);
        if (!object) {
          PrintMessage("Fehler: Lastkollektivgruppe %d: Lastkollektiv %d: Einwirkung %d existiert nicht.", g, number,
                       target);
          return fail();
        }
      } else {
        // A negative number names an imperfection: -3 is looked up as the load case numbered
        // Imperfektion_Number(3). Collectives of actions have no such form.
        object = Find_Lastfall_By_Number(actions, target < 0 ? Imperfektion_Number(-target) : target);
        if (!object) {
          if (target < 0)
            PrintMessage("Fehler: Nachweis %d: Lastkollektiv %d: Imperfektion %d existiert nicht.", g, number, -target);
          else
            PrintMessage("Fehler: Nachweis %d: Lastkollektiv %d: Lastfall %d existiert nicht.", g, number, target);
          return fail();
        }
      }
      // The factors are passed as f1, f2, the reverse of their order in the text.
      if (!Add_Lastkollektiv_Entry(k, type & 0xFFFF, object, f1, f2)) {
        PrintMessage("Interner Fehler: Nachweis %d: Lastkollektiv %d: %d. Zeile", g, number, j + 1);
        return fail();
      }
    }
  }
  return data;
}

// --- Rule records -----------------------------------------------------------

Lk_Generierungsregel* New_Lk_Generierungsregel_Sized(int rules, int a, int b, int c) {
  auto* r = new (std::nothrow) Lk_Generierungsregel;
  if (!r) return nullptr;
  if (!Resize_Lk_Generierungsregel(r, rules, a, b, c)) {
    // A failed resize leaves pointers and counts in agreement, so the ordinary free can release
    // the record.
    Free_Lk_Generierungsregel(r);
    return nullptr;
  }
  return r;
}

int Resize_Lk_Generierungsregel(Lk_Generierungsregel* r, int rules, int a, int b, int c) {
  if (!r) return 0;
  rules = std::max(rules, 0);
  if (rules > 0x7FFFFFF) return 0;
  a = std::max(a, 0);
  b = std::max(b, 0);
  c = std::max(c, 0);
  if (rules != r->n_rules) {
    Lk_Regel_Zeile* rows = New_Array<Lk_Regel_Zeile>(rules);
    if (rules > 0 && !rows) return 0;
    // Copies as many rows as fit both sizes; added rows stay zero. The new array exists before the
    // old one is deleted, so running out of memory loses no rows.
    std::copy_n(r->rules, std::min(rules, r->n_rules), rows);
    delete[] r->rules;
    r->rules = rows;
    r->n_rules = rules;
  }
  // The three counts are compared one by one, not by their sum: going from 2 and 3 to 3 and 2
  // keeps the total but moves where the second list starts.
  if (a == r->a && b == r->b && c == r->c) return 1;
  // The sum is formed in 64 bits because three large int counts could overflow; past this limit
  // nothing is allocated.
  if (static_cast<long long>(a) + b + c > 0x7FFFFFF) return 0;
  Lk_Faktor_Zeile* rows = New_Array<Lk_Faktor_Zeile>(a + b + c);
  if (a + b + c > 0 && !rows) return 0;
  // Each list keeps its leading rows.
  std::copy_n(r->factors, std::min(a, r->a), rows);
  // All three lists share one array, so their starts move. From a = 2, b = 3 to a = 4, b = 1 the
  // first b row goes from index 2 to 4, and the other two b rows are dropped.
  std::copy_n(r->factors ? r->factors + r->a : nullptr, std::min(b, r->b), rows ? rows + a : nullptr);
  std::copy_n(r->factors ? r->factors + r->a + r->b : nullptr, std::min(c, r->c), rows ? rows + a + b : nullptr);
  delete[] r->factors;
  r->factors = rows;
  r->a = a;
  r->b = b;
  r->c = c;
  return 1;
}

void Free_Lk_Generierungsregel(Lk_Generierungsregel* r) {
  if (!r) return;
  delete[] r->rules;
  delete[] r->factors;
  // The generated collectives belong to the rule and go with it.
  Free_Lk_Gruppe_Liste(r->list);
  delete r;
}

void Free_Lk_Generierungsregel_Op(void* data, const Nw_Type_Ops* ops) {
  auto* r = static_cast<Lk_Generierungsregel*>(data);
  if (!r) return;
  if (ops && r->type_id == ops->type_id) {
    Free_Lk_Generierungsregel(r);
  } else {
    delete r;
  }
}

int Write_Lk_Generierungsregel(FILE* f, const Lk_Generierungsregel* r) {
  if (!f || !r) return 0;
  std::fprintf(f, "%d %d %d %d %d %d %d %d %d %d %d\n", r->version, r->first_setting, r->n_rules, r->superposition,
               r->nw_type, r->combination, r->switches[0], r->switches[1], r->switches[2], r->switches[3],
               r->switches[4]);
  for (int i = 0; i < r->n_rules; ++i)
    std::fprintf(f, "%d %d %d %d\n", r->rules[i].kind, r->rules[i].number, r->rules[i].value[0], r->rules[i].value[1]);
  // c stands after the two further words because the reader expects it there, and just from
  // version 3 on.
  std::fprintf(f, "%d %d %d %d %d\n", r->a, r->b, r->further[0], r->further[1], r->c);
  for (int i = 0; i < r->a + r->b + r->c; ++i) {
    const Lk_Faktor_Zeile& z = r->factors[i];
    // Values keep four decimals, so 0.33333 comes back from the file as 0.3333.
    Vuk_Fprintf(f, "%d %d %.4f %.4f %.4f %.4f\n", z.word[0], z.word[1], z.value[0], z.value[1], z.value[2],
                z.value[3]);
  }
  return std::ferror(f) ? 0 : 1;
}

void* Read_Lk_Generierungsregel(FILE* f, void*, Einwirkungen*) {
  if (!f) return nullptr;
  Lk_Generierungsregel* r = New_Lk_Generierungsregel_Sized(0, 0, 0, 0);
  if (!r) return nullptr;
  const auto fail = [r] {
    Free_Lk_Generierungsregel(r);
    return nullptr;
  };
  int version = 0, rows = 0;
  // These ten numbers are common to all accepted versions; a version above 4 is refused, since its
  // layout is unknown here.
  if (std::fscanf(f, " %d %d %d %d %d %d %d %d %d %d", &version, &r->first_setting, &rows, &r->superposition,
                  &r->nw_type, &r->combination, &r->switches[0], &r->switches[1], &r->switches[2],
                  &r->switches[3]) != 10 ||
      version > 4)
    return fail();
  // Texts before version 4 lack the fifth switch, which then counts as 0.
  r->switches[4] = 0;
  if (version == 4 && std::fscanf(f, " %d", &r->switches[4]) != 1) return fail();
  // Rows are gathered before anything is allocated: a count the text does
  // not back claims no memory.
  std::vector<Lk_Regel_Zeile> rules;
  for (int i = 0; i < rows; ++i) {
    Lk_Regel_Zeile z{};
    if (std::fscanf(f, " %d %d %d %d", &z.kind, &z.number, &z.value[0], &z.value[1]) != 4) return fail();
    rules.push_back(z);
  }
  std::vector<Lk_Faktor_Zeile> factors;
  int a = 0, b = 0, c = 0;
  // Version 1 ends after the rule rows, version 2 adds the lists a and b, and version 3 adds c.
  // Lists a text does not have keep the count 0.
  if (version >= 2) {
    if (std::fscanf(f, " %d %d %d %d", &a, &b, &r->further[0], &r->further[1]) != 4) return fail();
    if (version >= 3 && std::fscanf(f, " %d", &c) != 1) return fail();
    a = std::max(a, 0);
    b = std::max(b, 0);
    c = std::max(c, 0);
    const long long total = static_cast<long long>(a) + b + c;
    for (long long i = 0; i < total; ++i) {
      Lk_Faktor_Zeile z{};
      if (std::fscanf(f, " %d %d %f %f %f %f", &z.word[0], &z.word[1], &z.value[0], &z.value[1], &z.value[2],
                      &z.value[3]) != 6 ||
          !All_Finite(z.value[0], z.value[1], z.value[2], z.value[3]))
        return fail();
      factors.push_back(z);
    }
  }
  // By now each row has been read, so the sizes match the gathered vectors and the two copies
  // below fill the arrays exactly.
  if (!Resize_Lk_Generierungsregel(r, static_cast<int>(rules.size()), a, b, c)) return fail();
  std::copy(rules.begin(), rules.end(), r->rules);
  std::copy(factors.begin(), factors.end(), r->factors);
  // The record now has every field of version 4, and the writer puts out that layout whatever was
  // read, so the number must match.
  r->version = 4;
  // Generated collectives are not part of the text; state 0 makes the first count generate them.
  r->state = 0;
  return r;
}

// --- Rule groups ------------------------------------------------------------

LastkollektivGruppe* Create_Generated_LastkollektivGruppe(int type, int number, int id, const char* name,
                                                          const Lk_Generierung_Vorlage* vorlage) {
  static const Lk_Generierung_Vorlage kBuiltIn{0, -1, -1, -1, 0, 0, 0, {1, 1}, nullptr, nullptr, nullptr, 0, nullptr};
  const Lk_Generierung_Vorlage& t = vorlage ? *vorlage : kBuiltIn;
  const int a = std::max(t.a, 0), b = std::max(t.b, 0), c = std::max(t.c, 0), rules = std::max(t.n_rules, 0);
  Lk_Generierungsregel* r = New_Lk_Generierungsregel_Sized(rules, a, b, c);
  if (!r) return nullptr;
  // A count without its row pointer leaves zeroed rows. The lists go one behind the other: with a
  // = 2 and b = 3 the b rows start at index 2 and the c rows at 5.
  if (rules && t.rule_rows) std::copy_n(t.rule_rows, rules, r->rules);
  if (a && t.rows_a) std::copy_n(t.rows_a, a, r->factors);
  if (b && t.rows_b) std::copy_n(t.rows_b, b, r->factors + a);
  if (c && t.rows_c) std::copy_n(t.rows_c, c, r->factors + a + b);
  r->switches[0] = t.options & 1 ? 1 : 0;
  r->switches[1] = t.options & 2 ? 1 : 0;
  r->switches[2] = t.options & 8 ? 1 : 0;
  // Option bits 4 and 16 work inverted: a clear bit switches on. Options 0 gives the switches 0,
  // 0, 0, 1, 1, and options 12 gives 0, 0, 1, 0, 1.
  r->switches[3] = t.options & 4 ? 0 : 1;
  r->switches[4] = t.options & 16 ? 0 : 1;
  r->superposition = 0;
  // The lowest set bit of the mask wins: 12 (bits 2 and 3) gives 2. A mask with none of the bits 0
  // to 5 leaves 0.
  for (int bit = 0; bit < 6; ++bit) {
    if (t.rules & (1 << bit)) {
      r->superposition = bit;
      break;
    }
  }
  // Bit 0 goes before bit 1: 1 and 3 give 0, 2 gives 1, and a mask with neither gives 0.
  r->nw_type = t.nw_types & 1 ? 0 : (t.nw_types & 2 ? 1 : 0);
  // The lowest of the three known bits decides: 6 gives 1 and 4 gives 2. A mask without any of
  // them, such as 0 or 8, falls back to 1.
  if (t.combinations == 0)
    r->combination = 1;
  else if (t.combinations & 1)
    r->combination = 0;
  else if (t.combinations & 2)
    r->combination = 1;
  else if (t.combinations & 4)
    r->combination = 2;
  else
    r->combination = 1;
  r->further[0] = t.further[0];
  r->further[1] = t.further[1];
  LastkollektivGruppe* group = Create_LastkollektivGruppe(type, number, id, name, kGruppe_Regel, r);
  // The group takes over the rule when it is created; until then the rule belongs to this function
  // and must be freed here.
  if (!group) Free_Lk_Generierungsregel(r);
  return group;
}

LastkollektivGruppe* Create_Generated_LastkollektivGruppe_In(Nachweis* verification, int type, int number, int id,
                                                             const char* name, const Lk_Generierung_Vorlage* vorlage) {
  if (!verification) return nullptr;
  LastkollektivGruppe* group = Create_Generated_LastkollektivGruppe(type, number, id, name, vorlage);
  if (!group) return nullptr;
  if (!Add_LastkollektivGruppe(verification, group)) {
    // A group the verification did not accept has no owner, so it is freed before null is
    // returned.
    Free_LastkollektivGruppe(group);
    return nullptr;
  }
  group->verification = verification;
  if (group->set) group->set->verification = verification;
  return group;
}

Lk_Generierungsregel* Get_Gruppe_Generierungsregel(LastkollektivGruppe* group) {
  // Both the group and its record must carry the rule type. Null for an explicit group makes this
  // the test for rule groups used further down.
  if (!group || group->type_id != kGruppe_Regel || !group->data) return nullptr;
  auto* r = static_cast<Lk_Generierungsregel*>(group->data);
  return r->type_id == kGruppe_Regel ? r : nullptr;
}

Lk_Gruppe_Liste* Get_Gruppe_Generated_Liste(LastkollektivGruppe* group) {
  // Does not start a generation: the result is null as long as no list has been made.
  Lk_Generierungsregel* r = Get_Gruppe_Generierungsregel(group);
  return r ? r->list : nullptr;
}

namespace {

// All generations use this one file name, so they have to run one after another.
constexpr const char* kScratch = "LGRP.TMP";

// The exchange library's hand-over, installed by the host at start.
Gruppe_Generierung_Hand_Over g_lkgruppe_hand_over = nullptr;
const int kLkgruppeRegistered = Register_State_Reset([] { g_lkgruppe_hand_over = nullptr; });

// During a calculation a generation that runs long shows its count in the
// calculation window.
struct Lkgruppe_Count_Rows {
  // Remembers the counter that was set before, and the destructor puts it back on every way out of
  // the scope, whether or not the constructor replaced it.
  void (*saved)(int, int) = Lkom_Generierung().zaehler;
  Lkgruppe_Count_Rows() {
    if (Calc_Run_Active()) Lkom_Generierung().zaehler = [](int millions, int n) { Show_Lkom_Gen_Count(millions, n); };
  }
  ~Lkgruppe_Count_Rows() { Lkom_Generierung().zaehler = saved; }
};

// Lets the management write the group's collectives into the scratch file
// and reads them back into the record. A write or read the disk refuses
// fails the run (Close_Work_File): collectives missing there would leave
// the group's design out as if there were none.
bool Generate_One(LastkollektivGruppe* group, Lk_Generierungsregel* r, int v_index, int g_index) {
  Free_Lk_Gruppe_Liste(r->list);
  r->list = nullptr;
  r->generated = 0;
  FILE* f = Open_Component_File(kScratch, "w");
  // Saved at once, because the calls that follow may change errno before the failed open is
  // reported.
  const int open_error = errno;
  const char* named = Component_File_Name(kScratch);
  const std::string name = named ? named : kScratch;
  if (!f) return Close_Work_File(nullptr, name, open_error);
  int n = 0;
  {
    const Lkgruppe_Count_Rows rows;
    n = Write_Gruppe_Lastkollektive_File(v_index, g_index, f);
  }
  std::fflush(f);  // a refused write shows in the stream's error
  // The file must be closed before it is opened again for reading, and a failed write ends the run
  // before anything is read.
  if (!Close_Work_File(f, name, 0)) return false;
  if (n > 0) {
    f = Open_Component_File(kScratch, "r");
    if (!f) return Close_Work_File(nullptr, name, errno);
    // The collectives are read as those of an explicit group.
    auto* list = static_cast<Lk_Gruppe_Liste*>(Read_Lk_Gruppe_Liste(f, group, Current_Einwirkungen()));
    if (!Close_Work_File(f, name, 0)) {
      Free_Lk_Gruppe_Liste(list);
      return false;
    }
    // Leaves before bit 0 is set, so text that cannot be read does not count as a finished
    // generation.
    if (!list) return false;
    r->list = list;
    r->generated = Count_Lk_Gruppe_Liste(list);
  }
  // Also reached when no collectives were written: the rule is then current with a count of 0 and
  // is not generated again on each call.
  r->state |= 1;
  return true;
}

}  // namespace

namespace {

// The management keeps only the rule groups of a verification, in order:
// the group's position among them; -1 when it is none.
int Rule_Index_Of(Nachweis* v, LastkollektivGruppe* group) {
  // With the groups rule, list, rule the third has position 1, although its index in the
  // verification is 2; the list group itself gives -1.
  int n = 0;
  for (int i = 0; i < Count_LastkollektivGruppen(v); ++i) {
    LastkollektivGruppe* g = Get_LastkollektivGruppe(v, i);
    if (g == group) return Get_Gruppe_Generierungsregel(g) ? n : -1;
    if (Get_Gruppe_Generierungsregel(g)) ++n;
  }
  return -1;
}

}  // namespace

int Generate_Gruppe_Lastkollektive(LastkollektivGruppe* group, Lk_Generierungsregel* r, int all) {
  if (!group || !r) return 0;
  // The old collectives go before any check, so a run that fails early leaves a count of 0 and no
  // outdated list. Pointers into that list are invalid from here on.
  Free_Lk_Gruppe_Liste(r->list);
  r->list = nullptr;
  r->generated = 0;
  Nachweise* tree = Current_Nachweise();
  Nachweis* v = group->verification;
  const int v_index = Index_Of_Nachweis(tree, v);
  const int g_index = Index_Of_LastkollektivGruppe(v, group) < 0 ? -1 : Rule_Index_Of(v, group);
  if (v_index < 0 || g_index < 0) return 0;
  // The management generates from the actions and verifications as they
  // are now, not as it was last given them.
  if (g_lkgruppe_hand_over && !g_lkgruppe_hand_over()) {
    // When the hand-over fails, nothing is generated, since the management might still hold older
    // data.
    Remove_Component_File(kScratch);
    return 0;
  }
  bool ok = Generate_One(group, r, v_index, g_index);
  // One hand-over serves all rules: with all set, every other rule group whose bit 0 is clear is
  // generated in the same run. The first failure stops both loops.
  for (int i = 0; ok && all && i < Count_Nachweise(tree); ++i) {
    Nachweis* other = Get_Nachweis(tree, i);
    for (int j = 0; ok && j < Count_LastkollektivGruppen(other); ++j) {
      LastkollektivGruppe* g = Get_LastkollektivGruppe(other, j);
      Lk_Generierungsregel* rule = g == group || g->ops != &kRegel ? nullptr : Get_Gruppe_Generierungsregel(g);
      if (rule && !(rule->state & 1)) ok = Generate_One(g, rule, i, Rule_Index_Of(other, g));
    }
  }
  // Runs after success and failure alike, so the scratch file does not outlast the run.
  Remove_Component_File(kScratch);
  // The result covers the whole run: it is 0 when another group failed, even if the requested
  // group has its collectives.
  return ok ? 1 : 0;
}

void Set_Gruppe_Generierung_Hand_Over(Gruppe_Generierung_Hand_Over hand_over) {
  (void)kLkgruppeRegistered;
  g_lkgruppe_hand_over = hand_over;
}

int Count_Generated_Lastkollektive(LastkollektivGruppe* group, const Nw_Type_Ops* ops) {
  Lk_Generierungsregel* r = Get_Gruppe_Generierungsregel(group);
  if (!r || !ops || r->type_id != ops->type_id) return 0;
  // The first count brings the other outstanding rules up to date too. If this group's own
  // generation fails, bit 0 stays clear, the answer is 0 and the next call tries again.
  if (!(r->state & 1)) Generate_Gruppe_Lastkollektive(group, r, 1);
  return r->generated;
}

Lastkollektiv* Get_Generated_Lastkollektiv(LastkollektivGruppe* group, int index, const Nw_Type_Ops* ops) {
  Lk_Generierungsregel* r = Get_Gruppe_Generierungsregel(group);
  if (!r || !ops || r->type_id != ops->type_id) return nullptr;
  // In a loop over the indexes the first call may generate; later ones find bit 0 set and read the
  // list kept in the rule.
  if (!(r->state & 1)) Generate_Gruppe_Lastkollektive(group, r, 1);
  return Get_Lk_Gruppe_Liste(r->list, index);
}

int Count_Gruppe_Lastkollektive_Present(LastkollektivGruppe* group) {
  if (!group) return 0;
  // Answers without starting a generation, so 0 can mean either no collectives or none generated
  // yet.
  if (Lk_Generierungsregel* r = Get_Gruppe_Generierungsregel(group)) return r->state & 1 ? r->generated : 0;
  return Count_Gruppe_Lastkollektive(group);
}
