/*
 * Reads typed values out of the generic parameter blocks of export records and objects, and builds
 * the German labels shown for them. A component lookup goes from a record or result kind to a
 * fixed table, then from an id to its row, and the row's index is also the index of the double in
 * the record's block. Axes come from an object's own block, cut data from the separate data block
 * behind its data pointer. The label functions choose a wording, add number and name where
 * allowed, and hand the finished string to one helper that picks the target buffer and cuts the
 * text.
 */
#include "vuklib/vukexport_values.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/vukfmt.h"

namespace {

// The row's position is what addresses the block, and the last column is the id callers ask for.
// For members the two agree up to 11, but id 24 sits at index 12, so rows must not be reordered or
// inserted without changing the stored data.
const VUKExportComponent kMemberComponents[kVUKExportComponents] = {
    {"ul", "mm", 0},   {"um", "mm", 1},   {"un", "mm", 2},        {"vl", "\x89", 3},      {"vm", "\x89", 4},
    {"vn", "\x89", 5}, {"N", "kN", 6},    {"V\xC1", "kN", 7},     {"V\xD3", "kN", 8},     {"T", "kN/m", 9},
    {"M\xC1", "kN/m", 10}, {"M\xD3", "kN/m", 11}, {"kmod", "-", 24},
};
// Here ids and positions differ throughout: id 18 is row 6, so its value is double 6 of the block.
// Row 12 is the same as in the member table, which lets id 24 resolve for either kind.
const VUKExportComponent kSupportComponents[kVUKExportComponents] = {
    {"ur", "mm", 12},    {"us", "mm", 13},    {"ut", "mm", 14},    {"vr", "\x89", 15},  {"vs", "\x89", 16},
    {"vt", "\x89", 17},  {"APr", "kN", 18},   {"APs", "kN", 19},   {"APt", "kN", 20},   {"AMr", "kN/m", 21},
    {"AMs", "kN/m", 22}, {"AMt", "kN/m", 23}, {"kmod", "-", 24},
};

// Reads the record without a check, so callers test it for null first.
bool Vxpvalues_Extended(const VUKExportParam* record) { return record->key[6] == 2 || record->key[6] == 3; }

// The data pointer is untyped; the kind test is what permits the cast to VUKExportData. Null
// stands for a missing object, missing ops, another kind or missing data alike.
const VUKExportData* Vxpvalues_Data(const VUKExportObject* object) {
  return object && object->ops && object->ops->kind == 1 ? static_cast<const VUKExportData*>(object->data) : nullptr;
}

// The caller's buffer, or the one static buffer of all labels.
struct Vxpvalues_Out {
  char* buffer;
  int size;
};
// With a null buffer the size argument is ignored, so a caller may pass 0 and still get the full
// 100 bytes.
Vxpvalues_Out Vxpvalues_Target(char* buffer, int size) {
  static char shared[100];
  if (!buffer) return {shared, static_cast<int>(sizeof shared)};
  return {buffer, size};
}

const char* Vxpvalues_Put(char* buffer, int size, const std::string& text) {
  const Vxpvalues_Out out = Vxpvalues_Target(buffer, size);
  // No room even for the terminator: the buffer stays untouched and the result is a literal, not
  // the caller's pointer.
  if (out.size < 1) return "????";
  // Keeps size - 1 characters and always terminates: size 8 leaves "Punkt 7" of a longer text.
  std::snprintf(out.buffer, static_cast<size_t>(out.size), "%s", text.c_str());
  return out.buffer;
}

std::string Vxpvalues_Cut(std::string s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

// The wording for one kind. The flags are ORed into those of the caller, so a kind can suppress
// number or name or request the bracket, but can't undo what the caller asked for.
struct Vxpvalues_Kind_Labels {
  const char* owner;
  int owner_flags;
  const char* item;
  int item_flags;
};
// The kind is the index, so the order of rows matters and the upper bound 10 must grow with the
// table. Item flags 6 of kind 3, for example, are 2 + 4: no name, but the bracket.
Vxpvalues_Kind_Labels Vxpvalues_Labels(int kind) {
  static const Vxpvalues_Kind_Labels table[] = {
      {"System", 3, "", 3},
      {"Einwirkung", 0, "Lastfall", 0},
      {"Einwirkung", 0, "Imperfektion", 0},
      {"Einwirkung", 0, "Einwirkung", 6},
      {"Nachweis", 0, "Extremierung", 4},
      {"Nachweis", 0, "Lastkollektiv", 0},
      {"Nachweis", 0, "Generierung", 4},
      {"Nachweis", 0, "Generierung", 6},
      {"Nachweis", 0, "Zusammenfassung Nachweis", 6},
      {"Zusammenfassung", 3, "", 7},
      {"Nachweis", 0, "Extremierung", 4},
  };
  if (kind >= 0 && kind <= 10) return table[kind];
  return {"????", 3, "", 3};
}

// The location type comes from the record's key 1, not from the object's own type. Block values
// that are absent read as 0, so a short block still gives a text.
std::string Vxpvalues_Location(const VUKExportParam* record, bool with_name) {
  if (!record || !record->object) return "????";
  const VUKExportObject* o = record->object;
  const int type = record->key[1];
  // A name replaces the whole description, so no block value is read in this case.
  if (with_name && o->param.name && o->param.name[0]) return type == 3 || type == 4 ? o->param.name : "????";
  const VUKParamBlock* b = &o->block;
  if (type == 3)
    return Vuk_Format("Schnitt %d: Stab %d bei s = %.2f m", o->param.number, Get_VUKParamBlock_Int(b, 0),
                      Get_VUKParamBlock_Double(b, 0));
  if (type != 4) return "????";
  const int point = Get_VUKParamBlock_Int(b, 0);
  const double x = Get_VUKParamBlock_Double(b, 0), y = Get_VUKParamBlock_Double(b, 1),
               z = Get_VUKParamBlock_Double(b, 2);
  // Int 1 tells how many coordinates are shown. With 2 and doubles 1.5 and 2 the text ends in "x =
  // 1.50 m, y = 2.00 m"; values outside 1 to 3 leave the point number alone.
  switch (Get_VUKParamBlock_Int(b, 1)) {
    case 1:
      return Vuk_Format("Punkt %d bei x = %.2f m", point, x);
    case 2:
      return Vuk_Format("Punkt %d bei x = %.2f m, y = %.2f m", point, x, y);
    case 3:
      return Vuk_Format("Punkt %d bei x = %.2f m, y = %.2f m, z = %.2f m", point, x, y, z);
    default:
      return Vuk_Format("Punkt %d", point);
  }
}

}  // namespace

// --- Components ---------------------------------------------------------------

const VUKExportComponent* VUKExport_Component_Table(int result_kind) {
  if (result_kind == 0 || result_kind == 2) return kMemberComponents;
  if (result_kind == 1 || result_kind == 3) return kSupportComponents;
  return nullptr;
}

const VUKExportComponent* VUKExportParam_Component_Table(const VUKExportParam* record) {
  if (!record) return nullptr;
  // A table attached to the record takes precedence over the one its key 6 would select.
  return record->components ? record->components : VUKExport_Component_Table(record->key[6]);
}

// A null table ends the loop at once and gives -1. Any other table must have the full 13 rows, as
// the length is not passed.
int Find_Component_Index(const VUKExportComponent* table, int id) {
  for (int i = 0; table && i < kVUKExportComponents; ++i)
    if (table[i].id == id) return i;
  return -1;
}

const VUKExportComponent* Find_Component_Entry(const VUKExportComponent* table, int id) {
  const int i = Find_Component_Index(table, id);
  return i < 0 ? nullptr : &table[i];
}

int Get_VUKExportParam_Components(const VUKExportParam* record, const int* ids, int count, double* out) {
  // With nothing to fill, the result only tells whether there is a record.
  if (!out || count < 1) return record ? 1 : 0;
  // Zeroed before any check that can fail, so callers find 0.0 rather than old values after a
  // failure.
  for (int i = 0; i < count; ++i) out[i] = 0.0;
  if (!record) return 0;
  if (!ids) {
    for (int i = 0; i < count; ++i) out[i] = Get_VUKParamBlock_Double(&record->block, i);
    return 1;
  }
  const VUKExportComponent* table = VUKExportParam_Component_Table(record);
  if (!table) return 0;
  for (int i = 0; i < count; ++i) {
    // An unknown id is no failure. On member data holding 100 + index, ids 6, 24 and 18 give 106,
    // 112 and 0.0, since 18 belongs to the supports.
    const int index = Find_Component_Index(table, ids[i]);
    if (index >= 0) out[i] = Get_VUKParamBlock_Double(&record->block, index);
  }
  return 1;
}

double Get_VUKExportParam_Kmod(const VUKExportParam* record) {
  // Double 12 is the row of id 24 in both tables, so this needs no lookup.
  return record && Vxpvalues_Extended(record) ? Get_VUKParamBlock_Double(&record->block, 12) : 0.0;
}

int Get_VUKExportParam_Int0(const VUKExportParam* record) {
  return record && Vxpvalues_Extended(record) ? Get_VUKParamBlock_Int(&record->block, 0) : 0;
}

// Null can also mean an empty string slot in a record of the right kind; a slot beyond the block's
// count gives the shared empty string instead.
const char* VUKExportParam_Text0(const VUKExportParam* record) {
  return record && Vxpvalues_Extended(record) ? Get_VUKParamBlock_String(&record->block, 0) : nullptr;
}

const char* VUKExportParam_Text1(const VUKExportParam* record) {
  return record && Vxpvalues_Extended(record) && record->key[4] >= 0 ? Get_VUKParamBlock_String(&record->block, 1)
                                                                     : nullptr;
}

// --- Objects -------------------------------------------------------------------

int Get_VUKExportObject_Axes(const VUKExportObject* object, double* out, int mode, int transpose) {
  if (!out) return 0;
  // Three origin values followed by the unit matrix. These defaults stand wherever no branch below
  // overwrites them.
  double m[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  double* r = m + 3;  // the matrix by rows
  const VUKParamBlock* b = object ? &object->block : nullptr;
  const int type = object ? object->param.type : 0;
  if (type == 3) {
    for (int i = 0; i < 3; ++i) m[i] = Get_VUKParamBlock_Double(b, 1 + i);
    const double a = Get_VUKParamBlock_Double(b, 13);
    // Angles this small count as none, which keeps the stored matrix exact instead of passing it
    // through cos and sin.
    const bool turned = std::fabs(a) > 1e-10;
    if (mode == 2) {
      if (turned) {
        const double c = std::cos(a), s = std::sin(a);
        // Only rows 2 and 3 change. A quarter turn gives (0, 0, 1) and (0, -1, 0), up to rounding.
        r[3] = 0, r[4] = c, r[5] = s;
        r[6] = 0, r[7] = -s, r[8] = c;
      }
    } else {
      // Doubles that the block lacks arrive as 0 and replace the unit matrix's entries too.
      for (int i = 0; i < 9; ++i) r[i] = Get_VUKParamBlock_Double(b, 4 + i);
      if (mode == 1 && turned) {
        const double c = std::cos(a), s = std::sin(a);
        for (int row = 0; row < 3; ++row) {
          // Both old values are taken before either is overwritten, since each new one depends on
          // both. At a quarter turn (1, 0) becomes (0, 1).
          const double m1 = r[3 * row + 1], m2 = r[3 * row + 2];
          r[3 * row + 1] = c * m1 - s * m2;
          r[3 * row + 2] = s * m1 + c * m2;
        }
      }
    }
  } else if (type == 4) {
    for (int i = 0; i < 12; ++i) m[i] = Get_VUKParamBlock_Double(b, i);
  }
  if (transpose == 1)
    for (int i = 0; i < 3; ++i)
      for (int j = i + 1; j < 3; ++j) std::swap(r[3 * i + j], r[3 * j + i]);
  std::memcpy(out, m, sizeof m);
  return object ? 1 : 0;
}

int Get_VUKExportObject_CutData(const VUKExportObject* object, VUKExportCutData* cut) {
  if (!cut) return 0;
  *cut = VUKExportCutData{};
  // The struct is already cleared here, so a 0 result also leaves defined contents.
  const VUKExportData* data = Vxpvalues_Data(object);
  if (!data) return 0;
  if (object->param.type == 3 && (data->flags & 1)) {
    for (int i = 0; i < 5; ++i) cut->ints[i] = Get_VUKParamBlock_Int(&data->block, i);
    for (int i = 0; i < 8; ++i) cut->doubles[i] = Get_VUKParamBlock_Double(&data->block, i);
    // Borrowed from the data block: the pointer lasts only as long as that string stays stored
    // there.
    const char* name = Get_VUKParamBlock_String(&data->block, 0);
    cut->name = name;
  }
  return 1;
}

int Set_VUKExportObject_CutData(VUKExportObject* object, const VUKExportCutData* cut) {
  if (!object || object->param.type != 3 || !object->ops || object->ops->kind != 1 || !object->data) return 0;
  auto* data = static_cast<VUKExportData*>(object->data);
  const VUKExportCutData zero{};
  const VUKExportCutData& c = cut ? *cut : zero;
  // Get_VUKExportObject_CutData looks at this bit first, so clearing it makes the cut read as
  // empty.
  if (cut)
    data->flags |= 1;
  else
    data->flags &= ~1;
  // The store takes an array of strings, hence the array of one. A null name empties the slot.
  const char* names[1] = {c.name};
  return Put_VUKParamBlock_Values(&data->block, c.ints, nullptr, 5, nullptr, c.doubles, nullptr, 8, nullptr, names,
                                  nullptr, 1, nullptr);
}

int Get_VUKExportObject_Data_Int(const VUKExportObject* object, int type, int index) {
  return object && object->param.type == type && object->data ? Get_VUKParamBlock_Int(&object->block, index) : 0;
}

double Get_VUKExportObject_Data_Double(const VUKExportObject* object, int type, int index) {
  return object && object->param.type == type && object->data ? Get_VUKParamBlock_Double(&object->block, index)
                                                               : 0.0;
}

// In range, an empty slot yields null rather than the shared empty string, so callers need to
// expect both.
const char* Get_VUKExportObject_Data_String(const VUKExportObject* object, int type, int index) {
  return object && object->param.type == type && object->data ? Get_VUKParamBlock_String(&object->block, index)
                                                               : VUKParamBlock_Empty_String();
}

int Get_VUKExportObject_Int2(const VUKExportObject* object) {
  return object && (object->param.type == 3 || object->param.type == 4) ? Get_VUKParamBlock_Int(&object->block, 2)
                                                                         : 0;
}

// --- Labels --------------------------------------------------------------------

const char* VUKExportParam_Location_Label(const VUKExportParam* record, char* buffer, int size) {
  return Vxpvalues_Put(buffer, size, Vxpvalues_Location(record, true));
}

const char* VUKExportParam_Location_Text(const VUKExportParam* record, char* buffer, int size) {
  return Vxpvalues_Put(buffer, size, Vxpvalues_Location(record, false));
}

const char* VUKExportParam_Owner_Label(const VUKExportParam* record, char* buffer, int size, int flags) {
  if (!record || !record->owner) return Vxpvalues_Put(buffer, size, "????");
  const Vxpvalues_Kind_Labels labels = Vxpvalues_Labels(record->key[3]);
  flags |= labels.owner_flags;
  const VUKParam* owner = record->owner;
  std::string number, name;
  // Numbers of 0 or less count as none. The limits 20 and 200 include the leading blank and the
  // colon, and apply before the final cut to the buffer.
  if (!(flags & 1) && owner->number > 0) number = Vxpvalues_Cut(Vuk_Format(" %d", owner->number), 20);
  if (!(flags & 2) && owner->name && owner->name[0]) name = Vxpvalues_Cut(Vuk_Format(": %s", owner->name), 200);
  return Vxpvalues_Put(buffer, size, std::string(labels.owner) + number + name);
}

const char* VUKExportParam_Item_Label(const VUKExportParam* record, char* buffer, int size, int flags) {
  if (!record || !record->item) return Vxpvalues_Put(buffer, size, "????");
  const int kind = record->key[3];
  const Vxpvalues_Kind_Labels labels = Vxpvalues_Labels(kind);
  flags |= labels.item_flags;
  // Name and number may come from different parameters; the kind decides below. Kind 0 uses
  // neither, kinds 5 and 6 take both from the link if there is one, and kind 10 takes only the
  // number from it.
  const VUKParam* name_source = record->item;
  const VUKParam* number_source = record->item;
  if (kind == 0) {
    name_source = number_source = nullptr;
  } else if ((kind == 5 || kind == 6) && record->item_link) {
    name_source = number_source = record->item_link;
  } else if (kind == 10) {
    number_source = record->item_link;
  }
  std::string number, bracket, name;
  // May be null for an empty slot, hence the two tests on it below.
  const char* text1 = Get_VUKParamBlock_String(&record->block, 1);
  if ((flags & 4) && record->key[4] >= 0 && Vxpvalues_Extended(record) && text1 && text1[0])
    bracket = Vxpvalues_Cut(Vuk_Format(" [%s]", text1), 20);
  if (!(flags & 2) && name_source && name_source->name && name_source->name[0])
    name = Vxpvalues_Cut(Vuk_Format(": %s", name_source->name), 200);
  if (!(flags & 1) && number_source && number_source->number > 0) {
    // The sources differ only for kind 10. A link numbered 5 and an item numbered 2 named "Wind"
    // give "Extremierung 5/2: Wind"; without a link there is no number at all.
    number = name_source != number_source && name_source
                 ? Vuk_Format(" %d/%d", number_source->number, name_source->number)
                 : Vuk_Format(" %d", number_source->number);
    number = Vxpvalues_Cut(number, 20);
  }
  return Vxpvalues_Put(buffer, size, std::string(labels.item) + number + bracket + name);
}
