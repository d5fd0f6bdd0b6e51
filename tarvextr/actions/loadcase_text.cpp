/*
 * Writes the tree of actions, folders, load cases and load objects as text and reads it back, with
 * the functions of one level calling those of the next for its children. Reader and writer must
 * keep the same order: header, numbers, the type's own data, then counted children, where a load
 * object has only a type id and data. Type ids are resolved by the active provider on reading and
 * may be remapped by the write provider on writing; both are shared state that guards set for a
 * call. Failure gives 0 or NULL, and a reader first frees what it has built.
 */
#include "tarvextr/actions/loadcase_text.h"

#include <cstddef>
#include <vector>

#include "itools/textfile.h"
#include "platform/vukfmt.h"
#include "tarvextr/actions/loadcase_internal.h"
#include "tarvextr/actions/tarvctx_internal.h"

using tarvextr_internal::Active_Provider;
using tarvextr_internal::Ask;
using tarvextr_internal::Ctx;

namespace {

// The type id a record is written under and the ops whose write slot writes
// its data: its own, or the write provider's answer for its own type id.
struct Written_As {
  int type_id;
  const Einw_Type_Ops* ops;
};

// Without a write provider the record keeps its own id and ops. With one, its getter is asked for
// the own id, or for 0 when the record has no ops; if it has no answer, the record is written as
// type 0 and without data.
Written_As Remapped(Einw_Type_Getter Einw_Type_Provider::*getter, const Einw_Type_Ops* own) {
  const Einw_Type_Provider* provider = Ctx().write_provider;
  const int own_id = own ? own->type_id : 0;
  if (!provider) return {own_id, own};
  const Einw_Type_Ops* answer = Ask(provider->*getter, own_id);
  if (!answer) return {0, nullptr};
  return {answer->type_id, answer};
}

bool Loadcase_Text_Put(FILE* file, const char* format, int value) { return Vuk_Fprintf(file, format, value) >= 0; }

// A type without a write slot has no data in the text, which counts as success.
bool Write_Data(FILE* file, const Written_As& as, void* data) {
  if (!as.ops || !as.ops->write) return true;
  return as.ops->write(file, data, as.ops) != 0;
}

// The stream's error flag stays set once raised, so this also catches a failed write that a type's
// write slot did not report.
bool Done(FILE* file, bool ok) { return ok && !std::ferror(file); }

bool Read_Int(FILE* file, int* value) { return Read_Whole_Int(file, value) == 1; }

// The data of a record from its type's read slot; false when the slot
// exists and answers none.
bool Read_Data(FILE* file, const Einw_Type_Ops* ops, void* record, void** data) {
  *data = nullptr;
  // A type without a read slot leaves the data null and still succeeds, the counterpart of a
  // missing write slot.
  if (!ops || !ops->read) return true;
  *data = ops->read(file, record);
  return *data != nullptr;
}

// The header read into a record's header (the comment text moves over).
void Take_Text(VUKParam* from, VUKParam* to) {
  // The pointer is moved and cleared at the source, otherwise Head_Reader's destructor would free
  // the text the record now holds.
  to->text = from->text;
  from->text = nullptr;
}

// Where a record's header line begins (blanks and line ends before it
// skipped); -1 for a stream without a position.
long Loadcase_Text_Header_Start(FILE* file) {
  if (std::fscanf(file, " ") == EOF) return -1;
  return std::ftell(file);
}

// A record the document may not hold: the stream goes back to its header
// line, which the read error then names.
std::nullptr_t Loadcase_Text_Refused_At(FILE* file, long head_at) {
  // Without a known position the stream stays where it is. The nullptr_t result lets readers of
  // different record types return it directly.
  if (head_at >= 0) std::fseek(file, head_at, SEEK_SET);
  return nullptr;
}

// Frees the header on every way out of a reader, including the early returns before a record
// exists.
struct Head_Reader {
  VUKParam head{};
  ~Head_Reader() { Free_VUKParam(&head); }
  bool Read(FILE* file) { return Read_VUKParam(file, &head) != 0; }
};

// One folder block without resolving its parent; the parent id goes out.
Lastfallordner* Read_Folder_Block(FILE* file, Einwirkung* action, int* parent_id) {
  // The line after the header holds the parent id, then come type id and subtype. The parent is
  // left null here, because only the caller knows whether it can be found yet.
  Head_Reader h;
  int type_id = 0;
  int subtype = 0;
  if (!h.Read(file) || !Read_Int(file, parent_id) || !Read_Int(file, &type_id) || !Read_Int(file, &subtype))
    return nullptr;
  Lastfallordner* folder =
      tarvextr_internal::Make_Lastfallordner(h.head.type, subtype, h.head.number, h.head.id, h.head.name,
                                             Ask(Active_Provider()->ordner, type_id), action, nullptr);
  if (!folder) return nullptr;
  Take_Text(&h.head, &folder->head);
  if (!Read_Data(file, folder->ops, folder, &folder->data)) {
    Free_Lastfallordner(folder);
    return nullptr;
  }
  return folder;
}

// Folder section of an action: the folders appended, then every parent id
// resolved among all of them (a parent may come later in the list).
bool Read_Folders(FILE* file, Einwirkung* action) {
  int count = 0;
  if (!Read_Int(file, &count)) return false;
  std::vector<int> parents;
  for (int i = 0; i < count; ++i) {
    int parent_id = -1;
    Lastfallordner* folder = Read_Folder_Block(file, action, &parent_id);
    if (!folder) return false;
    if (!Add_Lastfallordner(action, folder)) {
      Free_Lastfallordner(folder);
      return false;
    }
    parents.push_back(parent_id);
  }
  // Second pass, once the folders are all in the list: folder 0 may name id 20 while the folder
  // with id 20 comes as number 1. Entry i belongs to folder i because the action had no folders
  // before this section. A negative id means no parent; an id that is not found fails the whole
  // section.
  for (size_t i = 0; i < parents.size(); ++i) {
    if (parents[i] < 0) continue;
    Lastfallordner* parent = Find_Lastfallordner_By_Id(action, parents[i]);
    if (!parent) return false;
    Get_Lastfallordner(action, static_cast<int>(i))->parent = parent;
  }
  return true;
}

}  // namespace

// --- Writing ----------------------------------------------------------------

int Write_Lastobjekt(FILE* file, const Lastobjekt* load) {
  if (!file || !load) return 0;
  const Written_As as = Remapped(&Einw_Type_Provider::lastobjekt, load->ops);
  // A load without ops is written as a bare 0, which Read_Lastobjekt turns back into an empty load
  // object.
  bool ok = Loadcase_Text_Put(file, "%d\n", as.ops ? as.type_id : 0);
  ok = ok && Write_Data(file, as, load->data);
  return Done(file, ok) ? 1 : 0;
}

int Write_Lastfall(FILE* file, const Lastfall* load_case) {
  if (!file || !load_case) return 0;
  const Written_As as = Remapped(&Einw_Type_Provider::lastfall, load_case->ops);
  bool ok = Write_VUKParam(file, &load_case->head) != 0;
  // The folder is referred to by id, with -1 for none, so folder ids must be unique within the
  // action for the lookup on reading to hit the right one.
  ok = ok && Loadcase_Text_Put(file, "%d\n", load_case->folder ? load_case->folder->head.id : -1);
  ok = ok && Loadcase_Text_Put(file, "%d", as.type_id);
  // The kind shares the line with the type id and is left out when 0: type 5 gives "5" with kind 0
  // and "5 2" with kind 2.
  if (ok && load_case->param_kind != 0) ok = Loadcase_Text_Put(file, " %d", load_case->param_kind);
  ok = ok && std::fputc('\n', file) != EOF;
  ok = ok && Write_Data(file, as, load_case->data);
  const int kind = load_case->param_kind;
  // Kinds outside 0 to 2 fail here as they do in Read_Lastfall. Only kind 2 is followed by a
  // block, so it cannot be written without one.
  if (kind < 0 || kind > 2 || (kind == 2 && !load_case->params)) return 0;
  if (ok && kind == 2) ok = Write_VUKParamBlock(file, load_case->params) != 0;
  const int n = Count_Lastobjekte(load_case);
  ok = ok && Loadcase_Text_Put(file, "%d\n", n);
  for (int i = 0; ok && i < n; ++i) ok = Write_Lastobjekt(file, Get_Lastobjekt(load_case, i)) != 0;
  return Done(file, ok) ? 1 : 0;
}

int Write_Lastfallordner(FILE* file, const Lastfallordner* folder) {
  if (!file || !folder) return 0;
  const Written_As as = Remapped(&Einw_Type_Provider::ordner, folder->ops);
  bool ok = Write_VUKParam(file, &folder->head) != 0;
  ok = ok && Loadcase_Text_Put(file, "%d\n", folder->parent ? folder->parent->head.id : -1);
  ok = ok && Vuk_Fprintf(file, "%d %d\n", as.type_id, folder->subtype) >= 0;
  ok = ok && Write_Data(file, as, folder->data);
  return Done(file, ok) ? 1 : 0;
}

int Write_Einwirkung(FILE* file, const Einwirkung* action) {
  if (!file || !action) return 0;
  const Written_As as = Remapped(&Einw_Type_Provider::einwirkung, action->ops);
  bool ok = Write_VUKParam(file, &action->head) != 0;
  ok = ok && Vuk_Fprintf(file, "%d %d %d %d %d\n", as.type_id, action->action_class, action->subclass,
                         action->flags, action->code_word) >= 0;
  ok = ok && Write_Data(file, as, action->data);
  // The folder section is always written: every action in memory has flag
  // bit 0.
  const int folders = Count_Lastfallordner(action);
  // Folders have to come before the load cases, since Read_Lastfall looks up its folder in the
  // action while reading.
  ok = ok && Loadcase_Text_Put(file, "%d\n", folders);
  for (int i = 0; ok && i < folders; ++i) ok = Write_Lastfallordner(file, Get_Lastfallordner(action, i)) != 0;
  const int cases = Count_Lastfaelle_Of_Einwirkung(action);
  ok = ok && Loadcase_Text_Put(file, "%d\n", cases);
  for (int i = 0; ok && i < cases; ++i) ok = Write_Lastfall(file, Get_Lastfall(action, i)) != 0;
  return Done(file, ok) ? 1 : 0;
}

// Only the actions in the list are written. The sum action hangs outside it, and Write_Lastfall
// passes over nested actions, so both have to be built again after reading.
int Write_Einwirkungen(FILE* file, const Einwirkungen* container) {
  if (!file || !container) return 0;
  const int n = Count_Einwirkungen(container);
  bool ok = Loadcase_Text_Put(file, "%d\n", n);
  for (int i = 0; ok && i < n; ++i) ok = Write_Einwirkung(file, Get_Einwirkung(container, i)) != 0;
  return Done(file, ok) ? 1 : 0;
}

int Write_Einwirkungen_Remapped(FILE* file, const Einwirkungen* container, const Einw_Type_Provider* provider) {
  // Remapped looks the provider up in the shared context for each record, so the guard has to live
  // until the whole container is written.
  Einw_Write_Provider_Guard guard(provider);
  return Write_Einwirkungen(file, container);
}

// --- Reading ----------------------------------------------------------------

Lastobjekt* Read_Lastobjekt(FILE* file, Lastfall* load_case) {
  if (!file) return nullptr;
  int type_id = 0;
  if (!Read_Int(file, &type_id)) return nullptr;
  // Type id 0 is not looked up; it stands for the empty load object.
  const Einw_Type_Ops* ops = type_id != 0 ? Ask(Active_Provider()->lastobjekt, type_id) : nullptr;
  Lastobjekt* load = tarvextr_internal::Make_Lastobjekt(ops, load_case);
  if (load && !Read_Data(file, ops, load, &load->data)) {
    Free_Lastobjekt(load);
    return nullptr;
  }
  return load;
}

Lastfall* Read_Lastfall(FILE* file, Einwirkung* action) {
  if (!file) return nullptr;
  Head_Reader h;
  // Taken before the header is read, as the place to go back to if the id is refused.
  const long head_at = Loadcase_Text_Header_Start(file);
  if (!h.Read(file)) return nullptr;
  // An imperfection goes into the exchange block by its index.
  int exchanged_id = h.head.id;
  // An id one above the base is checked as 1. A number not above the base is no imperfection here
  // and is checked as 0.
  if (action && (action->flags & kEinwirkungFlagImperfektion))
    exchanged_id = h.head.number > kImperfektionBase ? h.head.id - kImperfektionBase : 0;
  if (!Is_Einwirkung_Id_Exchangeable(exchanged_id)) return Loadcase_Text_Refused_At(file, head_at);
  Lastfallordner* folder = nullptr;
  // The folder id is in the text only if the action's flags say so. The folders are already in the
  // action at this point, so an id that is not found is an error, while a negative one means no
  // folder.
  if (action && (action->flags & kEinwirkungFlagOrdner)) {
    int folder_id = -1;
    if (!Read_Int(file, &folder_id)) return nullptr;
    if (folder_id >= 0) {
      folder = Find_Lastfallordner_By_Id(action, folder_id);
      if (!folder) return nullptr;
    }
  }
  int type_id = 0;
  if (!Read_Int(file, &type_id)) return nullptr;
  // Stays 0 when the line ends after the type id, which is how the writer puts out kind 0.
  int kind = 0;
  // Older documents end the line before the kind; a word there is none.
  if (Read_Int_Line_Of_Words(file, &kind, 1) < 0) return nullptr;
  Lastfall* load_case = tarvextr_internal::Make_Lastfall(h.head.type, h.head.number, h.head.id, h.head.name,
                                                         Ask(Active_Provider()->lastfall, type_id), action, folder);
  if (!load_case) return nullptr;
  Take_Text(&h.head, &load_case->head);
  load_case->param_kind = kind;
  // From here on the load case exists, so a failure has to go through this to free it together
  // with the loads added so far.
  auto fail = [&] {
    Free_Lastfall(load_case);
    return nullptr;
  };
  if (!Read_Data(file, load_case->ops, load_case, &load_case->data)) return fail();
  if (kind < 0 || kind > 2) return fail();
  if (kind == 2) {
    // Set_Lastfall_Params keeps a copy, so the local block is freed whether or not reading and
    // storing succeeded.
    VUKParamBlock block{};
    const bool read = Read_VUKParamBlock(file, 0, 0, 0, &block, 1) != 0;
    const bool kept = read && Set_Lastfall_Params(load_case, kind, &block) != 0;
    Free_VUKParamBlock(&block);
    if (!kept) return fail();
  }
  int count = 0;
  if (!Read_Int(file, &count)) return fail();
  for (int i = 0; i < count; ++i) {
    Lastobjekt* load = Read_Lastobjekt(file, load_case);
    if (!load) return fail();
    // Until it is added the load belongs to this function and is freed separately; afterwards it
    // goes with the load case.
    if (!Add_Lastobjekt(load_case, load)) {
      Free_Lastobjekt(load);
      return fail();
    }
  }
  return load_case;
}

// Reads a single folder, whose parent must already be in the action. Read_Folders can resolve a
// parent that comes later, this function cannot.
Lastfallordner* Read_Lastfallordner(FILE* file, Einwirkung* action) {
  if (!file) return nullptr;
  int parent_id = -1;
  Lastfallordner* folder = Read_Folder_Block(file, action, &parent_id);
  if (!folder || parent_id < 0) return folder;
  folder->parent = Find_Lastfallordner_By_Id(action, parent_id);
  if (!folder->parent) {
    Free_Lastfallordner(folder);
    return nullptr;
  }
  return folder;
}

Einwirkung* Read_Einwirkung(FILE* file) {
  if (!file) return nullptr;
  Head_Reader h;
  int type_id = 0;
  const long head_at = Loadcase_Text_Header_Start(file);
  if (!h.Read(file) || !Read_Int(file, &type_id)) return nullptr;
  // The four are class, subclass, flags and code word, in the order Write_Einwirkung puts them
  // after the type id.
  int v[4] = {0, 0, 0, 0};
  // Older documents hold fewer numbers in the line; a word there is none.
  const int line = Read_Int_Line_Of_Words(file, v, 4);
  if (line < 0) return nullptr;
  // Nothing after the type id: the class follows from the header's type, 0 being permanent and
  // other values variable. Flags of 0 also mean that neither a folder section nor folder ids are
  // expected further on.
  if (line == 0) {
    v[0] = h.head.type != 0 ? kKlasseVeraenderlich : kKlasseStaendig;
    v[1] = 1;
    v[2] = v[3] = 0;
  }
  // The imperfection action keeps its fixed id out of the exchange block.
  if (!(v[2] & kEinwirkungFlagImperfektion) && !Is_Einwirkung_Id_Exchangeable(h.head.id))
    return Loadcase_Text_Refused_At(file, head_at);
  Einwirkung* action = tarvextr_internal::Make_Einwirkung(h.head.type, v[0], v[1], h.head.number, h.head.id,
                                                          h.head.name, Ask(Active_Provider()->einwirkung, type_id));
  if (!action) return nullptr;
  Take_Text(&h.head, &action->head);
  // Must be set before folders and load cases are read: the folder bit decides whether their
  // folder parts are in the text, and the imperfection bit how Read_Lastfall checks ids.
  action->flags = v[2];
  action->code_word = v[3];
  auto fail = [&] {
    Free_Einwirkung(action);
    return nullptr;
  };
  if (!Read_Data(file, action->ops, action, &action->data)) return fail();
  if ((action->flags & kEinwirkungFlagOrdner) && !Read_Folders(file, action)) return fail();
  int count = 0;
  if (!Read_Int(file, &count)) return fail();
  for (int i = 0; i < count; ++i) {
    Lastfall* load_case = Read_Lastfall(file, action);
    if (!load_case) return fail();
    if (!Add_Lastfall(action, load_case)) {
      Free_Lastfall(load_case);
      return fail();
    }
  }
  // Set only now, after the load cases. Set earlier, it would make Read_Lastfall look for a folder
  // id that a document without folder section does not hold.
  action->flags |= kEinwirkungFlagOrdner;
  return action;
}

Einwirkungen* Read_Einwirkungen(FILE* file) {
  if (!file) return nullptr;
  int count = 0;
  if (!Read_Int(file, &count)) return nullptr;
  Einwirkungen* container = New_Einwirkungen();
  if (!container) return nullptr;
  for (int i = 0; i < count; ++i) {
    Einwirkung* action = Read_Einwirkung(file);
    // One unreadable action gives up the whole container, including the actions read before it.
    if (!action) return Free_Einwirkungen(container);
    if (!Add_Einwirkung(container, action)) {
      Free_Einwirkung(action);
      return Free_Einwirkungen(container);
    }
  }
  return container;
}

Einwirkungen* Read_Einwirkungen_With_Provider(FILE* file, const Einw_Type_Provider* provider) {
  // The readers ask the active provider for each type id, so it must stay set until the last
  // record is read.
  Einw_Provider_Guard guard(provider);
  return Read_Einwirkungen(file);
}
