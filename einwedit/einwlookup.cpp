/*
 * Answers questions about the shared editor model by walking its lists anew on each call, so no
 * index has to be kept in step with edits. Most translations pass a small visitor to
 * Einwlookup_Each, which picks the list by type; the label, property and import functions find
 * their record by id first. Returned texts live either in the record's own label or in
 * g_einwlookup, so they last only as long as that storage is left alone. The import functions are
 * the ones that add, mark or remove load cases.
 */
#include "einwedit/einwlookup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "einwedit/einwsheet.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace {

// Backing store for the pointers handed out by Model_Lastfall_Props and for the label of an absent
// imperfection. A later call or a state reset overwrites it, so callers must copy what they want
// to keep.
struct Einwlookup_State {
  std::string name, action_name, class_text;
  char absent_label[8] = " ??? ";
  void Reset() { *this = Einwlookup_State{}; }
};
Einwlookup_State g_einwlookup;
// Registers the reset during static initialisation; the value itself serves no other purpose than
// to make that call happen.
const int kEinwlookupRegistered = Register_State_Reset([] { g_einwlookup.Reset(); });

Einwirk_Model& Einwlookup_Model() { return *Get_Einwirk_Model(); }

// The name without the blanks around it.
std::string Einwlookup_Bare(const char* name) {
  std::string s = name ? name : "";
  // A name of nothing but blanks must leave here, as substr with npos would throw. Otherwise "  ab
  // " gives first 2 and last 3, so length 3 - 2 + 1 = 2.
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Calls visit(id, number, record) for the records of the type in list
// order.
template <typename Visit>
void Einwlookup_Each(int type, Visit visit) {
  // The walk can't be stopped early, so visitors that want the first match guard against later
  // ones themselves. A visitor must not add or remove records, which would invalidate the loop's
  // iterators.
  Einwirk_Model& m = Einwlookup_Model();
  if (type == kModelLastfaelle)
    for (Einwirk_Model_Lastfall* lc : m.load_cases) visit(lc->id, lc->number, lc->name, static_cast<void*>(lc));
  else if (type == kModelImperfektionen)
    for (Einwirk_Model_Imperfektion* imp : m.imperfections)
      visit(imp->id, imp->number, imp->name, static_cast<void*>(imp));
}

Einwirk_Model_Lastfall* Einwlookup_Case(int id) {
  for (Einwirk_Model_Lastfall* lc : Einwlookup_Model().load_cases)
    if (lc->id == id) return lc;
  return nullptr;
}

Einwirk_Model_Imperfektion* Einwlookup_Imperfection(int id) {
  for (Einwirk_Model_Imperfektion* imp : Einwlookup_Model().imperfections)
    if (imp->id == id) return imp;
  return nullptr;
}

void Einwlookup_Label(char* label, int number, const char* name) {
  // The buffer must hold 36 bytes; longer labels are cut and still terminated. A 24-character name
  // leaves room for a number of 9 digits: 9 + 2 + 24 + 1 = 36.
  std::snprintf(label, 36, "%d: %s", number, Einwlookup_Bare(name).c_str());
}

}  // namespace

int Ordner_Kind_Code(const Einwirk_Model_Ordner* folder) {
  if (!folder) return -1;
  // Subtype 11 of a kind 2 folder gives 112. The offset keeps subtypes from 0 upwards clear of the
  // plain codes 0 and 1.
  return folder->kind == 0 || folder->kind == 1 ? folder->kind : 101 + folder->subtype;
}

int Count_Ordner_Of_Kind(int kind_code) {
  const auto& folders = Einwlookup_Model().folders;
  return static_cast<int>(std::count_if(folders.begin(), folders.end(),
                                        [&](const Einwirk_Model_Ordner* f) { return Ordner_Kind_Code(f) == kind_code; }));
}

int Count_Lastfaelle_Of_Ordnertyp(int kind_code) {
  const auto& cases = Einwlookup_Model().load_cases;
  return static_cast<int>(std::count_if(cases.begin(), cases.end(), [&](const Einwirk_Model_Lastfall* lc) {
    // The folder test is needed because a null folder has the code -1; without it a query for -1
    // would count the load cases outside folders.
    return lc->folder && Ordner_Kind_Code(lc->folder) == kind_code;
  }));
}

int Fill_Model_Number_List(int type, int control, int activity, int with_new) {
  (void)kEinwlookupRegistered;
  // The list is emptied first, since the fill calls append; a repeated call would otherwise double
  // the entries.
  Truncate_Stringlist_of_PS(control, 0, 0);
  int n = 0;
  Einwlookup_Each(type, [&](int, int number, const char*, void*) {
    Fill_Stringlist_of_PS(control, BLACK_CI, Vuk_Format("%3d", number).c_str());
    ++n;
  });
  // "neu" is not counted in the result, so with four records the list has five entries and 4 is
  // returned.
  if (with_new) Fill_Stringlist_of_PS(control, RED_CI, "neu");
  Change_Activity_PS(control, activity);
  return n;
}

int Fill_Model_Label_List(int type, int control, int activity) {
  Truncate_Stringlist_of_PS(control, 0, 0);
  int n = 0;
  Einwlookup_Each(type, [&](int, int number, const char* name, void*) {
    Fill_Stringlist_of_PS(control, BLACK_CI, Vuk_Format("%d: %s", number, Einwlookup_Bare(name).c_str()).c_str());
    ++n;
  });
  Change_Activity_PS(control, activity);
  return n;
}

int Model_Position_Of_Id(int type, int id) {
  int position = -1, i = 0;
  Einwlookup_Each(type, [&](int record_id, int, const char*, void*) {
    // position doubles as the found flag: once it is 0 or more, a later record with the same id
    // can't replace it.
    if (position < 0 && record_id == id) position = i;
    ++i;
  });
  return position;
}

int Model_Id_At_Position(int type, int position) {
  int id = -1, i = 0;
  Einwlookup_Each(type, [&](int record_id, int, const char*, void*) {
    // i counts from 0, so a negative position matches nothing and leaves -1, just like one past
    // the end.
    if (i++ == position) id = record_id;
  });
  return id;
}

int Model_Id_Of_Number(int type, int number) {
  int id = 0;
  // A separate flag, as 0 can't tell "not found yet" from a record whose id is 0. Numbers may
  // occur twice in a model; the first in list order wins.
  bool found = false;
  Einwlookup_Each(type, [&](int record_id, int record_number, const char*, void*) {
    if (!found && record_number == number) {
      id = record_id;
      found = true;
    }
  });
  return id;
}

int Model_Number_Of_Id(int type, int id) {
  int number = 0;
  bool found = false;
  Einwlookup_Each(type, [&](int record_id, int record_number, const char*, void*) {
    if (!found && record_id == id) {
      number = record_number;
      found = true;
    }
  });
  return number;
}

// The pointer's real type follows from type, so the caller must cast to the matching record. The
// model keeps ownership, and the pointer dies with the record.
void* Model_Record_Of_Id(int type, int id) {
  void* record = nullptr;
  Einwlookup_Each(type, [&](int record_id, int, const char*, void* r) {
    if (!record && record_id == id) record = r;
  });
  return record;
}

int Model_Count(int type) {
  int n = 0;
  Einwlookup_Each(type, [&](int, int, const char*, void*) { ++n; });
  return n;
}

void Model_Counts(int* actions, int* load_cases, int* imperfections) {
  const Einwirk_Model& m = Einwlookup_Model();
  // Null pointers are skipped, so a caller may ask for just the counts it needs.
  if (actions) *actions = static_cast<int>(m.actions.size());
  if (load_cases) *load_cases = static_cast<int>(m.load_cases.size());
  if (imperfections) *imperfections = static_cast<int>(m.imperfections.size());
}

int Model_Lastfall_Props(int id, Model_Lastfall_Info* out) {
  const Einwirk_Model_Lastfall* lc = Einwlookup_Case(id);
  // On failure neither *out nor the stored texts are touched, so results of an earlier call stay
  // valid.
  if (!lc || !out) return 0;
  Einwlookup_State& s = g_einwlookup;
  s.name = Einwlookup_Bare(lc->name);
  *out = Model_Lastfall_Info{};
  out->number = lc->number;
  out->name = s.name.c_str();
  // A folder overrides the load case's own kind and group: in a folder of kind 2 it reports kind 3
  // and group 99, whatever lc->kind holds.
  out->kind = lc->folder ? lc->folder->kind + 1 : lc->kind;
  out->group = lc->folder ? 99 : lc->group;
  if (const Einwirk_Model_Einwirkung* a = lc->action) {
    s.action_name = Einwlookup_Bare(a->name);
    s.class_text = Einwirkung_Category_Text(a->action_class, a->subclass);
    out->action_number = a->number;
  } else {
    // action_number stays 0 here, from the clearing of *out above.
    s.action_name = "keine Zuordnung";
    s.class_text = "wird bei den Nachweisen nicht berücksichtigt";
  }
  // The pointers are taken after the strings have their final content, since assigning to a string
  // may move its buffer.
  out->action_name = s.action_name.c_str();
  out->class_text = s.class_text.c_str();
  return 1;
}

const char* Model_Lastfall_Label(int id, int* number, int* a, int* b) {
  Einwirk_Model_Lastfall* lc = Einwlookup_Case(id);
  // Leaves number, a and b unchanged when the id is absent, unlike Model_Imperfektion_Label, which
  // sets its outputs to 0.
  if (!lc) return nullptr;
  Einwlookup_Label(lc->label, lc->number, lc->name);
  if (number) *number = lc->number;
  // The folder's kind is given as stored here, not raised by 1 as in Model_Lastfall_Props.
  const int first = lc->folder ? lc->folder->kind : lc->kind;
  const int second = lc->folder ? (lc->folder->kind == 2 ? lc->folder->subtype : 0) : lc->group;
  if (a) *a = first;
  if (b) *b = second;
  return lc->label;
}

const char* Model_Imperfektion_Label(int id, int* number, int* kind) {
  Einwirk_Model_Imperfektion* imp = Einwlookup_Imperfection(id);
  if (number) *number = imp ? imp->number : 0;
  if (kind) *kind = imp ? imp->kind : 0;
  if (!imp) return g_einwlookup.absent_label;
  Einwlookup_Label(imp->label, imp->number, imp->name);
  return imp->label;
}

void* Model_Lastfall_Payload(int id) {
  const Einwirk_Model_Lastfall* lc = Einwlookup_Case(id);
  // Null means either that the id is absent or that the load case has no payload.
  return lc ? lc->payload : nullptr;
}

void* Model_Imperfektion_Payload(int id) {
  const Einwirk_Model_Imperfektion* imp = Einwlookup_Imperfection(id);
  return imp ? imp->payload : nullptr;
}

int Ordner_Ordinal(Einwirk_Model_Ordner* folder) {
  if (!folder) return 0;
  const int position = Model_Position(folder);
  // Recomputed on each call because the position changes when earlier folders come or go; the
  // stored ordinal is just the last answer.
  folder->ordinal = position + 1;
  return folder->ordinal;
}

Einwirk_Model_Ordner* Ordner_By_Ordinal(int ordinal) {
  const auto& folders = Einwlookup_Model().folders;
  // The range test comes before the cast, so 0 or a negative ordinal can't turn into a huge index.
  return ordinal >= 1 && ordinal <= static_cast<int>(folders.size()) ? folders[static_cast<size_t>(ordinal - 1)]
                                                                     : nullptr;
}

int New_Import_Lastfall(int action_position, const char* name, int load_count) {
  Einwirk_Model& m = Einwlookup_Model();
  // Ids start from the remembered maximum, numbers only from the present list. After load case 15
  // with number 5 is dropped, the next import gets id 16 but number 5 again.
  int max_id = m.max_load_case_id, max_number = 0;
  for (const Einwirk_Model_Lastfall* lc : m.load_cases) {
    max_id = std::max(max_id, lc->id);
    max_number = std::max(max_number, lc->number);
  }
  Einwirk_Model_Lastfall* lc = New_Model_Lastfall();
  if (!lc) return -1;
  lc->id = max_id + 1;
  m.max_load_case_id = lc->id;
  lc->number = max_number + 1;
  lc->kind = 1;
  lc->group = 1;
  lc->folder = nullptr;
  lc->action = Get_Model_Einwirkung_At(action_position);
  std::string padded = name ? name : "";
  // resize both pads and cuts to the fixed width; the copy of kModelNameSize bytes then takes the
  // terminator of c_str along.
  padded.resize(kModelNameSize - 1, ' ');
  std::memcpy(lc->name, padded.c_str(), kModelNameSize);
  lc->load_count = load_count;
  lc->import_mark = 1;
  return lc->id;
}

int Mark_Import_Lastfall(int id) {
  Einwirk_Model_Lastfall* lc = Einwlookup_Case(id);
  if (!lc) return 0;
  lc->import_mark = 1;
  return 1;
}

int Drop_Import_Lastfall(int id, int keep) {
  Einwirk_Model& m = Einwlookup_Model();
  Einwirk_Model_Lastfall* lc = Einwlookup_Case(id);
  if (!lc) return 0;
  if (keep == 1) {
    lc->import_mark = 0;
    return 1;
  }
  // The record leaves the list and the current selection before it is deleted, so neither keeps a
  // dangling pointer. text is released with free and must therefore come from malloc.
  // max_load_case_id is not lowered.
  m.load_cases.erase(std::remove(m.load_cases.begin(), m.load_cases.end(), lc), m.load_cases.end());
  if (m.current_load_case == lc) m.current_load_case = nullptr;
  std::free(lc->text);
  delete lc;
  return 1;
}
