/*
 * Builds the concrete and steel grade lists as parallel arrays, looks entries up by id or
 * position, and runs the two dialogs that define a free material. A list is allocated at its full
 * capacity first and then filled in display order, so positions follow from the groups that were
 * requested. A free definition prepares its dialog, saves the caller's record, overwrites it with
 * start values and exposes it as the record being edited until the dialog ends. The link mode and
 * both dialogs share one process-wide state that a registered reset returns to its defaults.
 */
#include "vuklib/gradelist.h"

#include <cstdio>
#include <cstring>

#include "itools/ombu.h"
#include "material/guete.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "vuklib/form.h"
#include "vuklib/gradefields.h"
#include "vuklib/wizard.h"

namespace {

// The builder does not check bounds, so these counts must grow with the name tables. Long
// concrete: 5 old + separator + 15 classes + separator + 11 lightweight + separator + free = 35.
// Long steel: 3 + separator + 2 + separator + free = 8.
constexpr int kLongConcreteCapacity = 35;
constexpr int kShortConcreteCapacity = 5;
constexpr int kLongSteelCount = 8;
constexpr int kShortSteelCount = 3;

constexpr const char* kSeparator = "-------";
constexpr const char* kOldConcretes[5] = {"B15", "B25", "B35", "B45", "B55"};
constexpr const char* kConcreteClasses[15] = {"C12/15", "C16/20", "C20/25", "C25/30",  "C30/37",
                                              "C35/45", "C40/50", "C45/55", "C50/60",  "C55/67",
                                              "C60/75", "C70/85", "C80/95", "C90/105", "C100/115"};
constexpr const char* kLightweightClasses[11] = {"LC12/13", "LC16/18", "LC20/22", "LC25/28",
                                                 "LC30/33", "LC35/38", "LC40/44", "LC45/50",
                                                 "LC50/55", "LC55/60", "LC60/66"};
constexpr const char* kOldSteels[3] = {"BSt 220/340", "BSt 420 S", "BSt 500 S"};

// One free definition dialog: its descriptor and page, set up on first use,
// and the record it is editing while it runs.
template <typename Record>
struct Free_Definition {
  // Guards the one-time wizard initialisation; a state reset clears it, so the next use
  // initialises again.
  bool ready = false;
  Wizard_Descriptor descriptor;
  Wizard_Page page;
  Record* editing = nullptr;
};

struct Grade_List_State {
  int link_mode = 0;
  Free_Definition<Betonguete_Satz> concrete;
  Free_Definition<Betonstahl_Satz> steel;
  void Reset() { *this = Grade_List_State{}; }
} g_grades;

const int kGradelistRegistered = Register_State_Reset([] { g_grades.Reset(); });

// Fills a list's arrays entry by entry.
class List_Builder {
 public:
  // All four arrays get the full capacity at once while count stays 0, so Add never has to
  // reallocate. A capacity below 1 leaves the arrays null, and Add must not be called then.
  List_Builder(Grade_List* list, int capacity, int entry_length) : list_(list) {
    list->entry_length = entry_length;
    if (capacity < 1) return;
    list->texts =
        static_cast<char*>(Tool_Realloc(nullptr, static_cast<long>(capacity) * entry_length, 1));
    list->colours =
        static_cast<int*>(Tool_Realloc(nullptr, capacity * static_cast<long>(sizeof(int)), 1));
    list->flags =
        static_cast<int*>(Tool_Realloc(nullptr, capacity * static_cast<long>(sizeof(int)), 1));
    list->ids =
        static_cast<int*>(Tool_Realloc(nullptr, capacity * static_cast<long>(sizeof(int)), 1));
  }
  // Index i addresses the same entry in all four arrays, and the text starts at i * entry_length:
  // concrete entry 6 begins at byte 54. The caller must keep count below the capacity.
  void Add(const char* text, int colour, int flags, int id) {
    const int i = list_->count++;
    // Not terminated when the text fills the entry.
    std::strncpy(list_->texts + static_cast<long>(i) * list_->entry_length, text,
                 static_cast<size_t>(list_->entry_length));
    list_->colours[i] = colour;
    list_->flags[i] = flags;
    list_->ids[i] = id;
  }
  // The id -1 keeps a separator from matching any grade id.
  void Separator() { Add(kSeparator, Nearest_Color_Index(234, 164, 0), kGradeSeparator, -1); }

 private:
  Grade_List* list_;
};

Grade_List* New_List(int mode) {
  auto* list = static_cast<Grade_List*>(Tool_Realloc(nullptr, sizeof(Grade_List), 1));
  *list = Grade_List{};
  list->mode = mode;
  return list;
}

// Starts the record from the free grade's initial values and runs its
// dialog. Unless the user confirmed, the record is put back as it was
// before the call, also when the dialog is left by an exception: a grade
// the user defined earlier must survive a cancelled edit. The dialog opens
// while the caller's page is being painted, so the caller's form comes back
// afterwards, too.
template <typename Record>
int Run_Free_Definition(Free_Definition<Record>& def, Record* record, void (*init)(Record*)) {
  // The members are initialised from the untouched record and the caller's form, so this object
  // must exist before init overwrites the record. Its destructor runs on a normal return and on an
  // exception alike.
  struct Restore {
    Free_Definition<Record>& def;
    Record* record;
    Record before;
    Form_State form;
    bool confirmed = false;
    ~Restore() {
      if (!confirmed) *record = before;
      def.editing = nullptr;
      Form_Current() = form;
    }
  } restore{def, record, *record, Form_Current()};
  init(record);
  // The paint callback receives no record, so this pointer is how page code can reach it through
  // Free_Concrete_Record or Free_Steel_Record. It must be set before the dialog paints.
  def.editing = record;
  restore.confirmed = Wizard_Dialog_Single(&def.descriptor, &def.page) == 1;
  return restore.confirmed ? 1 : 0;
}

// Descriptor and page are initialised once, but names, size, paint function and scroll position
// are written on every call, so a reopened dialog starts at the top again.
template <typename Record>
void Set_Up(Free_Definition<Record>& def, const char* page_name, void (*paint)(int, int),
            const char* title, int height, int width) {
  if (!def.ready) {
    Wizard_Init(&def.descriptor);
    Wizard_Init_Pages(1, &def.page);
    def.ready = true;
  }
  std::snprintf(def.page.name, sizeof def.page.name, "%s", page_name);
  def.page.horizontal_scroll = 0;
  def.page.vertical_scroll = 0;
  def.page.paint = paint;
  std::snprintf(def.descriptor.title, sizeof def.descriptor.title, "%s", title);
  def.descriptor.height = height;
  def.descriptor.width = width;
}

}  // namespace

// Old grades have ids 0 to 4, normal classes 5 to 19 and the free grade 20. Lightweight grades
// reuse 5 to 15, so an id from that range is unambiguous only together with the entry's flags.
Grade_List* Concrete_Grade_List_Create(int mode, int flags) {
  (void)kGradelistRegistered;
  Grade_List* list = New_List(mode);
  list->option = (flags & 8) ? 1 : 0;
  List_Builder b(list, mode ? kLongConcreteCapacity : kShortConcreteCapacity, kConcreteEntryLength);
  if (flags & 1) {
    const int green = Nearest_Color_Index(0, 164, 0);
    for (int i = 0; i < 5; ++i) b.Add(kOldConcretes[i], green, kGradeOld, i);
    // The short list has room for exactly the five old grades, so it gets no separator.
    if (mode) b.Separator();
  }
  if (!mode) return list;
  for (int i = 0; i < 15; ++i) b.Add(kConcreteClasses[i], BLACK_CI, 0, 5 + i);
  if (flags & 2) {
    b.Separator();
    const int brown = Nearest_Color_Index(155, 126, 66);
    for (int i = 0; i < 11; ++i) b.Add(kLightweightClasses[i], brown, kGradeLightweight, 5 + i);
  }
  if (flags & 4) {
    b.Separator();
    b.Add("frei", Nearest_Color_Index(0, 0, 255), kGradeFree, kFreeConcreteId);
  }
  return list;
}

Grade_List* Steel_Grade_List_Create(int mode) {
  Grade_List* list = New_List(mode);
  List_Builder b(list, mode ? kLongSteelCount : kShortSteelCount, kSteelEntryLength);
  const int green = Nearest_Color_Index(0, 164, 0);
  for (int i = 0; i < 3; ++i) b.Add(kOldSteels[i], green, kGradeOldSteel, i);
  if (!mode) return list;
  b.Separator();
  // The two namings share ids 3 and 4, so a stored id stays valid when the mode changes.
  b.Add(mode == 2 ? "B500A" : "BSt 500 (A)", BLACK_CI, 0, 3);
  b.Add(mode == 2 ? "B500B" : "BSt 500 (B)", BLACK_CI, 0, 4);
  b.Separator();
  b.Add("frei", Nearest_Color_Index(0, 0, 255), kGradeFreeSteel, kFreeSteelId);
  return list;
}

// A result of 0 can mean a match at the first entry, no match, or an empty or null list; a caller
// that must tell them apart has to compare the id at position 0.
int Grade_List_Find(const Grade_List* list, int id, int mask) {
  if (!list) return 0;
  for (int i = 0; i < list->count; ++i) {
    if (list->ids[i] != id) continue;
    if (mask == 0 || (list->flags[i] & mask)) return i;
  }
  return 0;
}

int Grade_List_Get(const Grade_List* list, int position, int* id, int* flags) {
  int dummy = 0;
  if (!id) id = &dummy;
  *id = -1;
  if (flags) *flags = 0;
  // An outside position returns before any array is read. Otherwise the loop walks back over
  // separators but stops at entry 0: in the long steel list, position 6 becomes 5 and yields id 4.
  if (!list || position < 0 || position >= list->count) return position;
  while (position > 0 && (list->flags[position] & kGradeSeparator)) --position;
  *id = list->ids[position];
  if (flags) *flags = list->flags[position];
  return *id;
}

void Grade_List_Free(Grade_List* list) {
  if (!list) return;
  // The arrays go first because their pointers are stored in the list itself. The last call works
  // on the local parameter, so the caller's own pointer is unchanged and must not be used
  // afterwards.
  Tool_Free(&list->texts);
  Tool_Free(&list->colours);
  Tool_Free(&list->flags);
  Tool_Free(&list->ids);
  Tool_Free(&list);
}

void Set_Free_Grade_Link_Mode(int flag) { g_grades.link_mode = flag; }
int Get_Free_Grade_Link_Mode() { return g_grades.link_mode; }

int Free_Concrete_Definition(Betonguete_Satz* record) {
  if (!record) return 0;
  Set_Up(
      g_grades.concrete, "Betonparameter", [](int area, int) { Concrete_Parameter_Page(area); },
      "Freie Definition des Betons", 220, 440);
  // The plus turns the lambda into a plain function pointer; without it the template could not
  // deduce Record from this argument. Index 3 is C25/30.
  return Run_Free_Definition(
      g_grades.concrete, record, +[](Betonguete_Satz* r) { Init_Betonguete(r, 3, 0, 2200.0); });
}

int Free_Steel_Definition(Betonstahl_Satz* record) {
  if (!record) return 0;
  Set_Up(
      g_grades.steel, "Stahlparameter", [](int area, int) { Steel_Parameter_Page(area); },
      "Freie Definition des Stahls", 170, 470);
  return Run_Free_Definition(
      g_grades.steel, record, +[](Betonstahl_Satz* r) { Init_Betonstahl(r, 0); });
}

Betonguete_Satz* Free_Concrete_Record() { return g_grades.concrete.editing; }
Betonstahl_Satz* Free_Steel_Record() { return g_grades.steel.editing; }
