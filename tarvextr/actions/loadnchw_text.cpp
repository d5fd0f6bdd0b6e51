/*
 * Writes a verification tree to a text file and reads it back, each record as header, type id or
 * flags, data and counted children. The text has no tags, so a reader must take the values in
 * exactly the order in which its writer put them out. Entries store their target as kind and
 * number, which the readers look up in the actions passed in; an entry whose target is not found
 * is dropped and counted in the shared context. Typed data goes through operations that providers
 * choose by type id. Writers answer 0 on failure, readers null.
 */
#include "tarvextr/actions/loadnchw_text.h"

#include <cctype>
#include <cstdlib>

#include "itools/textfile.h"
#include "platform/vukfmt.h"
#include "tarvextr/actions/loadnchw_internal.h"
#include "tarvextr/actions/tarvctx_internal.h"

using tarvextr_internal::Ctx;

namespace {

constexpr int kLoadnchwTextBlockInts = 10;
constexpr int kLoadnchwTextBlockDoubles = 10;
// Flags word of an extreme set or collective in the text.
constexpr int kFlagBlock = 1;
// A set with a block and subsets writes 1 + 2 = 3; a collective has no subsets and uses the first
// bit only.
constexpr int kFlagSubsets = 2;

// The ops whose write operation writes a record's data: its own, or the
// write provider's answer for its type id (none: nothing is written).
const Nw_Type_Ops* Written_Ops(Nw_Type_Getter Nw_Type_Provider::*getter, const Nw_Type_Ops* own, int type_id) {
  // With a write provider set, the record's own operations are passed over, and a null getter or
  // answer means that no data is written, though the type id still stands in the text.
  const Nw_Type_Provider* provider = Ctx().nw_write_provider;
  if (!provider) return own;
  const Nw_Type_Getter g = provider->*getter;
  return g ? g(type_id) : nullptr;
}

bool Loadnchw_Text_Write_Data(FILE* file, const Nw_Type_Ops* ops, void* owner, void* data) {
  return !ops || !ops->write || ops->write(file, owner, data, ops) != 0;
}

bool Loadnchw_Text_Put(FILE* file, int value) { return Vuk_Fprintf(file, "%d\n", value) >= 0; }

bool Loadnchw_Text_Done(FILE* file, bool ok) { return ok && !std::ferror(file); }

// The header written with another type word.
bool Write_Head_As(FILE* file, const VUKParam& head, int type) {
  VUKParam h = head;
  h.type = type;
  return Write_VUKParam(file, &h) != 0;
}

// The cast relies on actions and load cases both starting with their VUKParam header. A missing
// target is written as number 0.
int Target_Number(const void* target) { return target ? static_cast<const VUKParam*>(target)->number : 0; }

bool Loadnchw_Text_Read_Int(FILE* file, int* value) { return Read_Whole_Int(file, value) == 1; }

// Holds a header from the moment it is read until its record exists, so that each early return of
// a reader frees it.
struct Loadnchw_Text_Head_Reader {
  VUKParam head{};
  ~Loadnchw_Text_Head_Reader() { Free_VUKParam(&head); }
  bool Read(FILE* file) { return Read_VUKParam(file, &head) != 0; }
  // The comment text moves to the record's header.
  void Give_Text(VUKParam* to) {
    // Whatever text the target had is not freed, so it must be a fresh header; the null below
    // keeps the destructor from freeing the text now owned by the record.
    to->text = head.text;
    head.text = nullptr;
  }
};

// The entry's target by kind and number; false for a kind other than 1, 2.
bool Find_Target(Einwirkungen* actions, int kind, int number, void** target) {
  if (kind == kLastkollektiv_Einwirkung)
    *target = Find_Einwirkung_By_Number(actions, number);
  else if (kind == kLastkollektiv_Lastfall)
    *target = Find_Lastfall_By_Number(actions, number);
  else
    return false;
  // An unknown number is no error: the caller gets a null target, skips the entry and reads on,
  // and the counter tells how many were lost.
  if (!*target) ++Ctx().nw_dropped;
  return true;
}

// The flags word and block of a set or collective; false on a read error.
bool Read_Flags_And_Block(FILE* file, const VUKParam& head, VUKParamBlock* block, int* flags) {
  *flags = 0;
  // Without this bit in the type word the text has no flags line, and reading a number here would
  // swallow the entry count.
  if (!(head.type & kExtr_Flagword)) return true;
  if (!Loadnchw_Text_Read_Int(file, flags)) return false;
  if (!(*flags & kFlagBlock)) return true;
  return Read_VUKParamBlock(file, kLoadnchwTextBlockInts, kLoadnchwTextBlockDoubles, 0, block, 0) != 0;
}

// Sets are read before they know their verification, so the link is put into the whole nest of
// subsets afterwards.
void Link_Set(Extremierung* set, Nachweis* verification) {
  set->verification = verification;
  for (int i = 0; i < Count_Unterextremierungen(set); ++i) Link_Set(Get_Unterextremierung(set, i), verification);
}

}  // namespace

// --- Writing ----------------------------------------------------------------

int Write_Extremierung(FILE* file, const Extremierung* set) {
  if (!file || !set) return 0;
  const int subsets = Count_Unterextremierungen(set);
  const int flags = (VUKParamBlock_Has_Values(&set->params) ? kFlagBlock : 0) | (subsets > 0 ? kFlagSubsets : 0);
  // The bit follows from the content and not from the header in memory: it must be on exactly when
  // a flags line comes next, or the reader would take the entry count for the flags.
  const int type = flags ? set->head.type | kExtr_Flagword : set->head.type & ~kExtr_Flagword;
  bool ok = Write_Head_As(file, set->head, type);
  if (ok && flags) ok = Loadnchw_Text_Put(file, flags);
  if (ok && (flags & kFlagBlock)) ok = Write_VUKParamBlock(file, &set->params) != 0;
  const int n = Count_Extremierung_Entries(set);
  ok = ok && Loadnchw_Text_Put(file, n);
  for (int i = 0; ok && i < n; ++i) {
    const Extremierung_Entry* e = Get_Extremierung_Entry(set, i);
    ok = e && Vuk_Fprintf(file, "%d %d\n%f %f %f %f\n", e->kind, Target_Number(e->target), e->f1, e->f2, e->f3,
                          e->f4) >= 0;
  }
  if (ok && (flags & kFlagSubsets)) {
    ok = Loadnchw_Text_Put(file, subsets);
    for (int i = 0; ok && i < subsets; ++i) ok = Write_Extremierung(file, Get_Unterextremierung(set, i)) != 0;
  }
  return Loadnchw_Text_Done(file, ok) ? 1 : 0;
}

int Write_Lastkollektiv(FILE* file, const Lastkollektiv* collective) {
  if (!file || !collective) return 0;
  const bool block = VUKParamBlock_Has_Values(&collective->params) != 0;
  const int type = block ? collective->head.type | kExtr_Flagword : collective->head.type & ~kExtr_Flagword;
  bool ok = Write_Head_As(file, collective->head, type);
  if (ok && block) ok = Loadnchw_Text_Put(file, kFlagBlock) && Write_VUKParamBlock(file, &collective->params) != 0;
  const int n = Count_Lastkollektiv_Entries(collective);
  ok = ok && Loadnchw_Text_Put(file, n);
  for (int i = 0; ok && i < n; ++i) {
    const Lastkollektiv_Entry* e = Get_Lastkollektiv_Entry(collective, i);
    ok = e && Vuk_Fprintf(file, "%d %d\n%f %f\n", e->kind, Target_Number(e->target), e->f1, e->f2) >= 0;
  }
  return Loadnchw_Text_Done(file, ok) ? 1 : 0;
}

int Write_LastkollektivGruppe(FILE* file, const LastkollektivGruppe* group) {
  if (!file || !group) return 0;
  // The group's extreme set is not written; Make_LastkollektivGruppe makes it anew on reading.
  bool ok = Write_VUKParam(file, &group->head) != 0 && Loadnchw_Text_Put(file, group->type_id);
  const Nw_Type_Ops* ops = Written_Ops(&Nw_Type_Provider::gruppe, group->ops, group->type_id);
  ok = ok && Loadnchw_Text_Write_Data(file, ops, const_cast<LastkollektivGruppe*>(group), group->data);
  return Loadnchw_Text_Done(file, ok) ? 1 : 0;
}

int Write_Nachweis(FILE* file, const Nachweis* verification) {
  if (!file || !verification) return 0;
  // The groups always follow, so the written type word says so.
  bool ok = Write_Head_As(file, verification->head, verification->head.type | kNachweis_Gruppen);
  ok = ok && Loadnchw_Text_Put(file, verification->type_id);
  const Nw_Type_Ops* ops = Written_Ops(&Nw_Type_Provider::nachweis, verification->ops, verification->type_id);
  ok = ok && Loadnchw_Text_Write_Data(file, ops, const_cast<Nachweis*>(verification), verification->nwdata);
  const int sets = Count_Extremierungen(verification);
  ok = ok && Loadnchw_Text_Put(file, sets);
  for (int i = 0; ok && i < sets; ++i) ok = Write_Extremierung(file, Get_Extremierung(verification, i)) != 0;
  const int collectives = Count_Lastkollektive(verification);
  ok = ok && Loadnchw_Text_Put(file, collectives);
  for (int i = 0; ok && i < collectives; ++i) ok = Write_Lastkollektiv(file, Get_Lastkollektiv(verification, i)) != 0;
  const int groups = Count_LastkollektivGruppen(verification);
  // Written even when it is 0, because the type word above promises groups.
  ok = ok && Loadnchw_Text_Put(file, groups);
  for (int i = 0; ok && i < groups; ++i)
    ok = Write_LastkollektivGruppe(file, Get_LastkollektivGruppe(verification, i)) != 0;
  return Loadnchw_Text_Done(file, ok) ? 1 : 0;
}

int Write_Nachweise(FILE* file, const Nachweise* tree) {
  if (!file || !tree) return 0;
  const int n = Count_Nachweise(tree);
  // Both numbers share one line, since Read_Nachweise_Into recognizes a header by a second number
  // on the first line.
  bool ok = Vuk_Fprintf(file, "%d %d\n", n, tree->param_type_id) >= 0;
  ok = ok && Write_VUKParam(file, &tree->head) != 0;
  const Nw_Type_Ops* ops = Written_Ops(&Nw_Type_Provider::parameter, tree->param_ops, tree->param_type_id);
  ok = ok && Loadnchw_Text_Write_Data(file, ops, const_cast<Nachweise*>(tree), tree->param);
  for (int i = 0; ok && i < n; ++i) ok = Write_Nachweis(file, Get_Nachweis(tree, i)) != 0;
  return Loadnchw_Text_Done(file, ok) ? 1 : 0;
}

int Write_Nachweise_With_Provider(FILE* file, const Nachweise* tree, const Nw_Type_Provider* provider) {
  Nw_Write_Provider_Guard guard(provider);
  return Write_Nachweise(file, tree);
}

// --- Reading ----------------------------------------------------------------

Extremierung* Read_Extremierung(FILE* file, Einwirkungen* actions) {
  if (!file || !actions) return nullptr;
  Loadnchw_Text_Head_Reader h;
  if (!h.Read(file)) return nullptr;
  Extremierung* set = Create_Extremierung(h.head.type, h.head.number, h.head.id, h.head.name);
  if (!set) return nullptr;
  h.Give_Text(&set->head);
  auto fail = [&] {
    Free_Extremierung(set);
    return nullptr;
  };
  int flags = 0;
  if (!Read_Flags_And_Block(file, set->head, &set->params, &flags)) return fail();
  int n = 0;
  if (!Loadnchw_Text_Read_Int(file, &n)) return fail();
  for (int i = 0; i < n; ++i) {
    int kind = 0;
    int number = 0;
    float f[4];
    void* target = nullptr;
    if (!Loadnchw_Text_Read_Int(file, &kind) || !Loadnchw_Text_Read_Int(file, &number) ||
        !Find_Target(actions, kind, number, &target))
      return fail();
    // fscanf accepts words such as inf and nan, hence the extra check. The factors are read in
    // single precision, so 0.7 comes back as about 0.69999999.
    if (std::fscanf(file, " %f %f %f %f", &f[0], &f[1], &f[2], &f[3]) != 4 || !All_Finite(f[0], f[1], f[2], f[3]))
      return fail();
    // An entry without target may be skipped only now: its factors have been read, so the stream
    // stands at the next entry. Of three entries with one unknown target two remain.
    if (target && !Add_Extremierung_Entry(set, kind, target, f[0], f[1], f[2], f[3])) return fail();
  }
  if (flags & kFlagSubsets) {
    if (!Loadnchw_Text_Read_Int(file, &n)) return fail();
    for (int i = 0; i < n; ++i) {
      Extremierung* subset = Read_Extremierung(file, actions);
      if (!subset || !Add_Unterextremierung(set, subset)) return fail();
    }
  }
  return set;
}

Lastkollektiv* Read_Lastkollektiv(FILE* file, Einwirkungen* actions) {
  if (!file || !actions) return nullptr;
  Loadnchw_Text_Head_Reader h;
  if (!h.Read(file)) return nullptr;
  Lastkollektiv* collective = Create_Lastkollektiv(h.head.type, h.head.number, h.head.id, h.head.name);
  if (!collective) return nullptr;
  h.Give_Text(&collective->head);
  auto fail = [&] {
    Free_Lastkollektiv(collective);
    return nullptr;
  };
  int flags = 0;
  int n = 0;
  if (!Read_Flags_And_Block(file, collective->head, &collective->params, &flags) || !Loadnchw_Text_Read_Int(file, &n))
    return fail();
  for (int i = 0; i < n; ++i) {
    int kind = 0;
    int number = 0;
    float f[2];
    void* target = nullptr;
    if (!Loadnchw_Text_Read_Int(file, &kind) || !Loadnchw_Text_Read_Int(file, &number) ||
        !Find_Target(actions, kind, number, &target))
      return fail();
    if (std::fscanf(file, " %f %f", &f[0], &f[1]) != 2 || !All_Finite(f[0], f[1])) return fail();
    if (target && !Add_Lastkollektiv_Entry(collective, kind, target, f[0], f[1])) return fail();
  }
  return collective;
}

LastkollektivGruppe* Read_LastkollektivGruppe(FILE* file, Einwirkungen* actions) {
  if (!file) return nullptr;
  Loadnchw_Text_Head_Reader h;
  int type_id = 0;
  if (!h.Read(file) || !Loadnchw_Text_Read_Int(file, &type_id)) return nullptr;
  // The text gives no length for typed data, so the provider has to know each type id whose data
  // was written; without operations the reader cannot step over it.
  const Nw_Type_Ops* ops = Nw_Gruppe_Type(type_id);
  LastkollektivGruppe* group =
      tarvextr_internal::Make_LastkollektivGruppe(h.head.type, h.head.number, h.head.id, h.head.name, type_id, ops);
  if (!group) return nullptr;
  h.Give_Text(&group->head);
  if (ops && ops->read) group->data = ops->read(file, group, actions);
  return group;
}

Nachweis* Read_Nachweis(FILE* file, Einwirkungen* actions) {
  // Actions are not checked here: without them the first set or collective fails, while a
  // verification that has neither can still be read.
  if (!file) return nullptr;
  Loadnchw_Text_Head_Reader h;
  int type_id = 0;
  if (!h.Read(file) || !Loadnchw_Text_Read_Int(file, &type_id)) return nullptr;
  // Keeps the type word exactly as read, because the group bit in it decides further down whether
  // a group count follows.
  Nachweis* v = tarvextr_internal::Make_Nachweis(h.head.type, h.head.number, h.head.id, h.head.name, type_id,
                                                 Nw_Nachweis_Type(type_id));
  if (!v) return nullptr;
  h.Give_Text(&v->head);
  auto fail = [&] {
    Free_Nachweis(v);
    return nullptr;
  };
  if (v->ops && v->ops->read) v->nwdata = v->ops->read(file, v, actions);
  int n = 0;
  if (!Loadnchw_Text_Read_Int(file, &n)) return fail();
  for (int i = 0; i < n; ++i) {
    Extremierung* set = Read_Extremierung(file, actions);
    if (!set) return fail();
    if (!Add_Extremierung(v, set)) {
      Free_Extremierung(set);
      return fail();
    }
    Link_Set(set, v);
  }
  if (!Loadnchw_Text_Read_Int(file, &n)) return fail();
  for (int i = 0; i < n; ++i) {
    Lastkollektiv* collective = Read_Lastkollektiv(file, actions);
    if (!collective) return fail();
    if (!Add_Lastkollektiv(v, collective)) {
      Free_Lastkollektiv(collective);
      return fail();
    }
    collective->verification = v;
  }
  // A text without the bit ends here, with no group count to read. The bit is then set so that the
  // record looks like a newly created one.
  if (!(v->head.type & kNachweis_Gruppen)) {
    v->head.type |= kNachweis_Gruppen;
    return v;
  }
  if (!Loadnchw_Text_Read_Int(file, &n)) return fail();
  for (int i = 0; i < n; ++i) {
    LastkollektivGruppe* group = Read_LastkollektivGruppe(file, actions);
    if (!group) return fail();
    if (!Add_LastkollektivGruppe(v, group)) {
      Free_LastkollektivGruppe(group);
      return fail();
    }
    group->verification = v;
    group->set->verification = v;
  }
  return v;
}

Nachweise* Read_Nachweise_Into(FILE* file, Einwirkungen* actions, Nachweise* into) {
  // Reset before the first return, so a failed read does not leave the count of an earlier one.
  Ctx().nw_dropped = 0;
  if (!file) return nullptr;
  int n = 0;
  if (!Loadnchw_Text_Read_Int(file, &n)) return nullptr;
  // A header number that is not finite is no header left out.
  Note_Non_Finite_Word(file);
  char rest[101];
  const long rest_at = std::ftell(file);
  Read_Line(file, rest, sizeof rest);
  int param_type_id = 0;
  // For a first line of 2 100 the count is 2 and rest holds 100; for a line with just 2, rest
  // holds no number and no header follows.
  const bool with_header = std::sscanf(rest, " %d", &param_type_id) == 1;
  // Older documents end the line before the parameter type; a word there
  // ("abc", "1e999") is none.
  {
    const char* p = rest;
    while (*p == ' ' || *p == '\t') ++p;
    char* end = nullptr;
    std::strtol(p, &end, 10);
    // sscanf alone would take 12 from a word like 12x. strtol stops at the x, which is not a
    // space, so the word is refused, before a tree is made that would have to be freed.
    if (*p && *p != '\n' && *p != '\r' && (end == p || (*end && !std::isspace(static_cast<unsigned char>(*end))))) {
      if (rest_at >= 0 && std::fseek(file, rest_at, SEEK_SET) == 0) Note_Word_Read_As_None(file);
      return nullptr;
    }
  }
  Nachweise* tree = into ? into : tarvextr_internal::Make_Nachweise();
  if (!tree) return nullptr;
  auto fail = [&] {
    // A tree passed in belongs to the caller and is kept, with the verifications added up to the
    // failure.
    if (!into) Free_Nachweise(tree);
    return nullptr;
  };
  if (with_header) {
    Loadnchw_Text_Head_Reader h;
    if (!h.Read(file)) return fail();
    const Nw_Type_Ops* ops = Nw_Parameter_Type(param_type_id);
    // A record that fails to read leaves the tree without parameter data.
    void* data = ops && ops->read ? ops->read(file, tree, actions) : nullptr;
    // When adding to a given tree, the header and parameter data are read only to move past them;
    // the tree keeps its own. Non-null data implies that ops is set.
    if (into) {
      if (data && ops->free) ops->free(data, ops);
    } else {
      Set_VUKParam(h.head.type, h.head.number, h.head.id, h.head.name, &tree->head);
      h.Give_Text(&tree->head);
      tree->param_type_id = param_type_id;
      tree->param_ops = ops;
      tree->param = data;
    }
  } else if (!into) {
    // No header in the text: the tree gets the type that the provider gives for id 0 and freshly
    // created data.
    tree->param_ops = Nw_Parameter_Type(0);
    tree->param = tree->param_ops && tree->param_ops->create ? tree->param_ops->create(tree) : nullptr;
  }
  for (int i = 0; i < n; ++i) {
    Nachweis* v = Read_Nachweis(file, actions);
    if (!v) return fail();
    if (!Add_Nachweis(tree, v)) {
      Free_Nachweis(v);
      return fail();
    }
  }
  return tree;
}

Nachweise* Read_Nachweise(FILE* file, Einwirkungen* actions) { return Read_Nachweise_Into(file, actions, nullptr); }

Nachweise* Read_Nachweise_With_Provider(FILE* file, Einwirkungen* actions, const Nw_Type_Provider* provider) {
  Nw_Provider_Guard guard(provider);
  return Read_Nachweise(file, actions);
}

// Counts over all nested records of the last tree read; a set or collective read on its own adds
// to it without a reset.
int Nachweise_Dropped_Entries() { return Ctx().nw_dropped; }
