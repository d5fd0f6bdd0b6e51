/*
 * Turns export objects and parameter records into text and back, and compares them for sorting.
 * Writers emit the parts in a fixed order, and the readers take them back in that order from
 * wherever the stream stands, so a caller first finds a section or a tag and then reads on. Object
 * readers allocate first and free everything when a required part fails, while record readers fill
 * a record the caller has initialised. The only state kept between calls is the end-of-block
 * object, which is renumbered for each section and dropped by the registered reset.
 */
#include "vuklib/vukexport.h"

#include <cstdlib>
#include <cstring>

#include "platform/vukenv.h"
#include "platform/vukstate.h"
#include "itools/textfile.h"
#include "vuklib/txb.h"

namespace {

// Shares one word with the kind of the data: kind 1 with a comment is written as 268435457. A kind
// must therefore never use this bit, since the reader masks it off.
constexpr int kCommentBit = 0x10000000;

void* Create_Default(VUKExportObject*) { return Create_VUKExportData(); }

void Free_Default(void* data, const VUKExportDataOps*) { Free_VUKExportData(static_cast<VUKExportData*>(data)); }

int Write_Default(FILE* file, void* data, const VUKExportDataOps*) {
  return Write_VUKExportData(file, static_cast<const VUKExportData*>(data));
}

void* Read_Default(FILE* file, VUKExportObject*) { return Read_VUKExportData(file); }

// The initialiser is positional, in the order kind, create, free, read, write. The wrappers above
// only adapt the typed functions to the void pointers of the table.
const VUKExportDataOps kDefaultOps = {1, Create_Default, Free_Default, Read_Default, Write_Default};
// The reader searches for these two lines, while Write_VUKExportObject spells them out in its own
// literals, so both places must change together.
constexpr const char* kObjectEoc = "#VXP_OBJECT_EOC";
constexpr const char* kObjectEod = "#VXP_OBJECT_EOD";
constexpr const char* kParamTag = "<VXP";

// The end-of-block object, made on first use and reused for every section.
struct Export_State {
  VUKExportObject* end_of_block = nullptr;
};

Export_State& S() {
  static Export_State s;
  return s;
}

// Clearing the pointer after the free matters: the next Write_End_Of_VUKExportBlock tests it for
// NULL and would otherwise write through a freed object.
const int kReset = Register_State_Reset([] {
  Free_VUKExportObject(S().end_of_block);
  S() = Export_State{};
});

// NULL comes back both for a NULL text and for a failed allocation, so callers test the text as
// well to tell the two apart. An empty text gives a copy of one byte.
char* Vukexport_Copy_Text(const char* text) {
  if (!text) return nullptr;
  const size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(n));
  if (copy) std::memcpy(copy, text, n);
  return copy;
}

}  // namespace

const VUKExportDataOps* VUKExport_Default_Data_Ops() { return &kDefaultOps; }

VUKExportData* Create_VUKExportData() {
  auto* data = static_cast<VUKExportData*>(std::calloc(1, sizeof(VUKExportData)));
  if (data) Init_VUKParamBlock(&data->block);
  return data;
}

void Free_VUKExportData(VUKExportData* data) {
  if (!data) return;
  Free_VUKParamBlock(&data->block);
  std::free(data);
}

// The block goes out only with bit 0 of the flags. Filling the block without setting that bit
// loses it silently, and the call still returns 1.
int Write_VUKExportData(FILE* file, const VUKExportData* data) {
  if (!file || !data) return 0;
  if (std::fprintf(file, "%d\n", data->flags) < 0) return 0;
  if ((data->flags & 1) && !Write_VUKParamBlock(file, &data->block)) return 0;
  return 1;
}

VUKExportObject* New_VUKExportObject(int type, int number, int id, const char* name, int data_flag, void* data) {
  // Zeroed memory leaves ops, data and comment NULL, so that Free_VUKExportObject can take the
  // half-built object on each failure path below.
  auto* object = static_cast<VUKExportObject*>(std::calloc(1, sizeof(VUKExportObject)));
  if (!object) return nullptr;
  Init_VUKParam(&object->param);
  Init_VUKParamBlock(&object->block);
  if (data_flag == 1) {
    object->ops = &kDefaultOps;
    object->data = data ? data : Create_VUKExportData();
    if (!object->data) {
      Free_VUKExportObject(object);
      return nullptr;
    }
  } else {
    object->data = data;
  }
  // A zero result counts as failure only when a name was given, because Read_VUKExportObject
  // starts from an object without one. With data_flag 1, data handed in by the caller is freed on
  // this path too.
  if (!Set_VUKParam(type, number, id, name, &object->param) && name) {
    Free_VUKExportObject(object);
    return nullptr;
  }
  return object;
}

void Free_VUKExportObject(VUKExportObject* object) {
  if (!object) return;
  // Data without operations is not freed here: an object made with another data_flag than 1 leaves
  // its data to the caller.
  if (object->ops && object->ops->free && object->data) object->ops->free(object->data, object->ops);
  Free_VUKParam(&object->param);
  Free_VUKParamBlock(&object->block);
  std::free(object->comment);
  std::free(object);
}

int Write_VUKExportObject(FILE* file, const VUKExportObject* object) {
  if (!file || !object) return 0;
  const int kind = object->ops ? object->ops->kind : 0;
  if (std::fputc('\n', file) == EOF) return 0;
  if (!Write_VUKParam(file, &object->param)) return 0;
  // An empty comment is written as none: its block would read back as none.
  const bool comment = object->comment && *object->comment;
  // The kind word precedes the block, so the reader knows before it gets there whether a comment
  // and data follow. A comment without data gives 268435456.
  if (std::fprintf(file, "%d\n", kind | (comment ? kCommentBit : 0)) < 0) return 0;
  if (!Write_VUKParamBlock(file, &object->block)) return 0;
  if (comment &&
      (Write_Text_Block(file, object->comment) < 0 || std::fputs("#VXP_OBJECT_EOC\n", file) == EOF))
    return 0;
  if (object->ops) {
    if (object->ops->write && !object->ops->write(file, object->data, object->ops)) return 0;
    // The leading line break ends whatever line the data left open, because the search for the
    // marker only matches at the beginning of a line.
    if (kind != 0 && std::fputs("\n#VXP_OBJECT_EOD\n", file) == EOF) return 0;
  }
  // Catches an error the stream recorded earlier even if the calls above all reported success.
  return std::ferror(file) ? 0 : 1;
}

int Set_VUKExportObject_Comment(VUKExportObject* object, const char* text) {
  if (!object) return 0;
  // The old comment goes before the copy is made, so text must not point into it, and a failed
  // copy leaves the object without a comment.
  std::free(object->comment);
  object->comment = Vukexport_Copy_Text(text);
  return text && !object->comment ? 0 : 1;
}

const char* Get_VUKExportObject_Comment(const VUKExportObject* object) { return object ? object->comment : nullptr; }

VUKExportObject* New_VUKExportObject_Header() {
  VUKExportObject* header = New_VUKExportObject(2, 1, 0, "VUKExportObject_Header", 0, nullptr);
  if (!header) return nullptr;
  if (!Resize_VUKParamBlock(&header->block, 3, 0, 6)) {
    Free_VUKExportObject(header);
    return nullptr;
  }
  header->block.ints[0] = 1;
  header->block.ints[1] = CurOb_Application_Number();
  header->block.ints[2] = CurOb_Object_Id();
  // Each getter may reuse its buffer, so every text is copied at once.
  const char* (*const texts[6])() = {CurOb_Filername,    CurOb_Basicname,     CurOb_Suffixname,
                                     CurOb_Programname, CurOb_Programstring, CurOb_Versionstring};
  // The position in the table is the string index in the file, so the order must stay. A getter
  // that returns NULL leaves its string NULL and is no error; only a failed copy is.
  for (int i = 0; i < 6; ++i) {
    const char* text = texts[i]();
    header->block.strings[i] = Vukexport_Copy_Text(text);
    if (text && !header->block.strings[i]) {
      Free_VUKExportObject(header);
      return nullptr;
    }
  }
  return header;
}

int Write_VUKExportObject_Header(FILE* file, const VUKExportObject* header) {
  // A header passed in stays with the caller. The one made here is freed whether or not the
  // writing succeeds.
  if (header) return Write_VUKExportObject(file, header);
  VUKExportObject* made = New_VUKExportObject_Header();
  const int ok = made ? Write_VUKExportObject(file, made) : 0;
  Free_VUKExportObject(made);
  return ok;
}

int Write_End_Of_VUKExportBlock(FILE* file, int section) {
  if (!file) return 0;
  if (!S().end_of_block) S().end_of_block = New_VUKExportObject(1, section, -1, "End_Of_VUKExportBlock", 0, nullptr);
  if (!S().end_of_block) return 0;
  // The object keeps the number of the section written last, so it is set on each call. Without
  // this, section 1 written after section 3 would still be closed with a 3.
  S().end_of_block->param.number = section;
  return Write_VUKExportObject(file, S().end_of_block);
}

const char* VUKExport_Section_Name(int index) {
  static const char* const kNames[] = {"#VXP_??????", "#VXP_HEADER", "#VXP_EINWNCHW", "#VXP_OBJECTS", "#VXP_PARAM"};
  return index >= 1 && index <= 4 ? kNames[index] : kNames[0];
}

int Write_VUKExport_Section(FILE* file, int index) {
  if (!file) return 0;
  return std::fprintf(file, "\n%s\n", VUKExport_Section_Name(index)) < 0 ? 0 : 1;
}

int Find_VUKExport_Section(FILE* file, int index, int from_start) {
  return Find_Keyword_Line(file, VUKExport_Section_Name(index), from_start);
}

// --- Reading objects ---------------------------------------------------------

VUKExportData* Read_VUKExportData(FILE* file) {
  if (!file) return nullptr;
  VUKExportData* data = Create_VUKExportData();
  if (!data) return nullptr;
  // The leading blank in the format skips the line end left by the block before. Bit 0 decides on
  // the block just as in the writer; reading one without it would consume the end line.
  if (std::fscanf(file, " %d", &data->flags) != 1 ||
      ((data->flags & 1) && !Read_VUKParamBlock(file, 0, 0, 0, &data->block, 1))) {
    Free_VUKExportData(data);
    return nullptr;
  }
  return data;
}

VUKExportObject* Read_VUKExportObject(FILE* file) {
  if (!file) return nullptr;
  // Starts as an empty object without name, data or operations, which each failure below can free
  // whole.
  VUKExportObject* object = New_VUKExportObject(0, 0, 0, nullptr, 0, nullptr);
  if (!object) return nullptr;
  int kind = 0;
  if (!Read_VUKParam(file, &object->param) || std::fscanf(file, " %d", &kind) != 1) {
    Free_VUKExportObject(object);
    return nullptr;
  }
  const bool comment = (kind & kCommentBit) != 0;
  // After this, 268435457 has become kind 1 with the comment noted separately.
  kind &= ~kCommentBit;
  if (!Read_VUKParamBlock(file, 0, 0, 0, &object->block, 1)) {
    Free_VUKExportObject(object);
    return nullptr;
  }
  if (comment) {
    bool whole = false;
    object->comment = Read_Text_Block(file, &whole);
    // The flag decides, not the pointer: a comment of length 0 is whole and yet gives no text,
    // whereas one cut short rejects the object.
    if (!whole) {
      Free_VUKExportObject(object);
      return nullptr;
    }
    Find_Keyword_Line(file, kObjectEoc, 0);
  }
  if (kind == 1) {
    object->ops = &kDefaultOps;
    object->data = kDefaultOps.read(file, object);
    // Default data that cannot be read does not reject the object; it comes back with neither data
    // nor operations. The search below still moves the stream behind the end line, ready for the
    // next object.
    if (!object->data) object->ops = nullptr;
    Find_Keyword_Line(file, kObjectEod, 0);
  } else if (kind != 0) {
    // Data of a kind not known here is passed over.
    Find_Keyword_Line(file, kObjectEod, 0);
  }
  return object;
}

VUKExportObject* Read_VUKExportObject_Header(FILE* file) {
  VUKExportObject* header = Read_VUKExportObject(file);
  if (!header) return nullptr;
  // The type is checked only after the whole object has been read, so a rejected one is already
  // consumed. Resizing lets callers index 3 ints and 6 strings even if the file held fewer.
  if (header->param.type != 2 || !Resize_VUKParamBlock(&header->block, 3, 0, 6)) {
    Free_VUKExportObject(header);
    return nullptr;
  }
  return header;
}

// --- Parameter records -------------------------------------------------------

void Init_VUKExportParam_Data(VUKExportParam* record) {
  if (!record) return;
  // Zero is a valid key value, for instance reference kind 0, so cleared memory alone would not
  // mark the key as unset.
  for (int& k : record->key) k = -1;
  Init_VUKParamBlock(&record->block);
}

void Init_VUKExportParam(VUKExportParam* record) {
  if (!record) return;
  *record = VUKExportParam{};
  Init_VUKExportParam_Data(record);
}

VUKExportParam* New_VUKExportParam() {
  auto* record = static_cast<VUKExportParam*>(std::calloc(1, sizeof(VUKExportParam)));
  Init_VUKExportParam(record);
  return record;
}

int Resize_VUKExportParam(VUKExportParam* record, int ints, int doubles, int strings) {
  return record ? Resize_VUKParamBlock(&record->block, ints, doubles, strings) : 0;
}

void Free_VUKExportParam_Block(VUKExportParam* record) {
  if (record) Free_VUKParamBlock(&record->block);
}

void Delete_VUKExportParam(VUKExportParam* record) {
  if (!record) return;
  Free_VUKParamBlock(&record->block);
  std::free(record);
}

int Get_VUKExportParam_Key(const VUKExportParam* record, int index) {
  // An index out of range gives 0, which the caller cannot tell from a stored 0; an unset position
  // gives -1.
  return record && index >= 0 && index < kVUKExportKeySize ? record->key[index] : 0;
}

int Get_VUKExportParam_Int(const VUKExportParam* record, int index) {
  return Get_VUKParamBlock_Int(record ? &record->block : nullptr, index);
}

double Get_VUKExportParam_Double(const VUKExportParam* record, int index) {
  return Get_VUKParamBlock_Double(record ? &record->block : nullptr, index);
}

const char* Get_VUKExportParam_String(const VUKExportParam* record, int index) {
  return Get_VUKParamBlock_String(record ? &record->block : nullptr, index);
}

int Write_VUKExportParam_Tag(FILE* file) {
  return file && std::fprintf(file, "\n%s\n", kParamTag) >= 0 ? 1 : 0;
}

int Write_VUKExportParam_Key(FILE* file, const int* key) {
  if (!file || !key) return 0;
  for (int i = 0; i < kVUKExportKeySize; ++i)
    if (std::fprintf(file, i ? "|%d" : "%d", key[i]) < 0) return 0;
  return std::fputc('\n', file) == EOF ? 0 : 1;
}

int Write_VUKExportParam(FILE* file, const VUKExportParam* record) {
  if (!file || !record) return 0;
  return Write_VUKExportParam_Tag(file) && Write_VUKExportParam_Key(file, record->key) &&
                 Write_VUKParamBlock(file, &record->block)
             ? 1
             : 0;
}

int Read_VUKExportParam_Key(FILE* file, int* key) {
  if (!file || !key) return 0;
  // Filled beforehand so that a short line leaves its tail unset: "4|3" gives 4, 3 and five times
  // -1.
  for (int i = 0; i < kVUKExportKeySize; ++i) key[i] = -1;
  for (int i = 0; i < kVUKExportKeySize; ++i) {
    int value = 0;
    char after = 0;
    // Takes a number together with the character right behind it, so a key line must end in a line
    // break even at the end of the file. Values read before an error stay in key.
    if (std::fscanf(file, "%d%c", &value, &after) != 2) return 0;
    key[i] = value;
    if (after == '\n') return 1;
    if (after != '|') return 0;
  }
  // Reached only when a "|" follows the seventh integer. A line of exactly seven has returned
  // above; skipping then would swallow the size line of the block.
  Skip_Line(file);
  return 1;
}

int Find_VUKExportParam_Tag(FILE* file, int from_start) { return Find_Keyword_Line(file, kParamTag, from_start); }

int Match_VUKExportParam_Key(const int* key, const int* filter) {
  if (!filter) return 1;
  if (!key) return 0;
  for (int i = 0; i < kVUKExportKeySize; ++i)
    if (filter[i] != -1 && filter[i] != key[i]) return 0;
  return 1;
}

int Read_VUKExportParam(FILE* file, const int* filter, VUKExportParam* record) {
  if (!file || !record) return 0;
  // The record must have been initialised or read before, as its old block is freed here. Its
  // links are left as they are.
  Free_VUKParamBlock(&record->block);
  for (;;) {
    // The block of a record that does not match is never parsed; the next search for a tag runs
    // over it. A malformed key ends the reading even if the filter would have passed that record
    // by.
    if (!Find_VUKExportParam_Tag(file, 0) || !Read_VUKExportParam_Key(file, record->key)) return 0;
    if (Match_VUKExportParam_Key(record->key, filter)) break;
  }
  return Read_VUKParamBlock(file, 0, 0, 0, &record->block, 1);
}

// --- Order -------------------------------------------------------------------

int Match_VUKExportObject(const VUKExportObject* object, const int* key) {
  return object && key && object->param.id == key[0] && object->param.type == key[1] ? 1 : 0;
}

int Compare_VUKExportObjects(const VUKExportObject* a, const VUKExportObject* b) {
  // With only a NULL the result is 1, with only b NULL it is -1, and two NULL entries are equal.
  if (!a || !b) return (a ? 0 : 1) - (b ? 0 : 1);
  if (a->param.type != b->param.type) return a->param.type < b->param.type ? -1 : 1;
  if (a->param.number != b->param.number) return a->param.number < b->param.number ? -1 : 1;
  if (a->param.id != b->param.id) return a->param.id < b->param.id ? -1 : 1;
  return 0;
}

namespace {

// Compares instead of subtracting, which could overflow for values far apart.
int Vukexport_Cmp(int a, int b) { return a < b ? -1 : a > b ? 1 : 0; }

// 0 the system and unknown kinds, 1 actions and load cases, 2 the items of
// a verification, 3 the tree.
int Vukexport_Category(int kind) {
  if (kind >= 1 && kind <= 3) return 1;
  if ((kind >= 4 && kind <= 8) || kind == 10) return 2;
  if (kind == 9) return 3;
  return 0;
}

int Vukexport_Rank(int kind) {
  // Indexed by kind. Kind 3 (4) sorts before kind 2 (103), and kind 10 (1001) before kind 4
  // (1002), so a sub set precedes its top set. Other kinds rank as their own value.
  static const int ranks[] = {1, 2, 103, 4, 1002, 1003, 1011, 1012, 2001, 3001, 1001};
  return kind >= 0 && kind <= 10 ? ranks[kind] : kind;
}

// The header whose number orders the item: what kinds 5 and 6 stand for,
// else the item.
const VUKParam* Vukexport_Number_Source(const VUKExportParam* p) {
  const int kind = p->key[3];
  if ((kind == 5 || kind == 6) && p->item_link) return p->item_link;
  return p->item;
}

}  // namespace

int Compare_VUKExportParams(const VUKExportParam* a, const VUKExportParam* b) {
  if (!a || !b) return (a ? 0 : 1) - (b ? 0 : 1);
  if (int c = Vukexport_Cmp(a->key[1], b->key[1])) return c;
  // A record without a resolved object counts as number -1. Two records both lacking an owner are
  // equal below, whatever their other keys.
  if (int c = Vukexport_Cmp(a->object ? a->object->param.number : -1, b->object ? b->object->param.number : -1))
    return c;
  if (!a->owner) return b->owner ? 1 : 0;
  if (!b->owner) return -1;
  const int ka = a->key[3], kb = b->key[3];
  const int category = Vukexport_Category(ka);
  if (int c = Vukexport_Cmp(category, Vukexport_Category(kb))) return c;
  if (category >= 1 && category <= 3)
    if (int c = Vukexport_Cmp(a->owner->number, b->owner->number)) return c;
  if (!a->item) return b->item ? 1 : 0;
  if (!b->item) return -1;
  // Within one group or one top extreme set.
  const auto group = [](const VUKExportParam* p) { return p->key[3] == 7 ? p->item : p->item_link; };
  // Kind 4 is itself the top set, while kind 10 finds it through its link. With sets 1 and 2, a
  // sub set of 2 comes after set 1 although its rank is lower, because the set number is compared
  // before the rank.
  const auto top = [](const VUKExportParam* p) { return p->key[3] == 4 ? p->item : p->item_link; };
  const bool groups = (ka == 6 || ka == 7) && (kb == 6 || kb == 7);
  const bool sets = (ka == 4 || ka == 10) && (kb == 4 || kb == 10);
  if (groups || sets) {
    const VUKParam* ga = groups ? group(a) : top(a);
    const VUKParam* gb = groups ? group(b) : top(b);
    if (ga && gb) {
      if (int c = Vukexport_Cmp(ga->number, gb->number)) return c;
    } else if (ga || gb) {
      // An entry whose group or set is not linked goes behind those that have one.
      return ga ? -1 : 1;
    }
  }
  if (int c = Vukexport_Cmp(Vukexport_Rank(ka), Vukexport_Rank(kb))) return c;
  // Kind 0 is not ordered by number. The item pointers are known to be set here, which
  // Vukexport_Number_Source relies on.
  if (ka != 0 && kb != 0)
    if (int c = Vukexport_Cmp(Vukexport_Number_Source(a)->number, Vukexport_Number_Source(b)->number)) return c;
  if (int c = Vukexport_Cmp(a->key[4], b->key[4])) return c;
  // Keys 0, 2 and 6 take no part, so records that differ only there compare equal, and their order
  // is up to the sort.
  return Vukexport_Cmp(a->key[5], b->key[5]);
}
