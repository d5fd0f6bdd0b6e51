/*
 * Maintains the table of result windows a result pane can show: the system view, result sets,
 * extremes and load cases. Build_Ergebnisfenster_List fills it from the installed sources and the
 * calculation results, and Show_Ergebnisfenster_List then copies the short texts into the list
 * control. Rows, window pointers and texts lie in three arrays that share one index and are reused
 * by each build. The current index, list control and active flag are reached through pointers, so
 * a bound pane and this table work on the same variables.
 */
#include "bexalib/load_fenster.h"

#include <cstdio>
#include <cstring>

#include "bexacalc/clcbexa.h"
#include "bexacalc/clcextrem.h"
#include "itools/ombu.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadlabel.h"
#include "tarvextr/actions/tarvctx.h"

namespace {

constexpr int kFensterCapacity = 501;
constexpr int kShortChars = 40;
constexpr int kLongChars = 100;
constexpr int kCharsPerEntry = kShortChars + kLongChars;
constexpr const char* kNoText = "?????";

// The own_ values serve until a pane is bound; the list value -1 means that there is no list
// control. shown is the number of entries last put into the control and can differ from count
// after a new build.
struct Fenster_State {
  Ergebnisfenster* rows = nullptr;
  Pane_Object** windows = nullptr;
  int capacity = 0;
  int count = 0;
  char* texts = nullptr;
  int text_size = 0;
  Result_Window_Sources sources{255, nullptr, nullptr, nullptr, 0, nullptr, nullptr};
  int own_current = 0, own_list = -1, own_active = 0;
  int* current = &own_current;
  int* list = &own_list;
  int* active = &own_active;
  int shown = 0;

  void Reset() {
    Mem_Free("bexalib/load", __LINE__, "null", rows);
    Mem_Free("bexalib/load", __LINE__, "null", windows);
    Mem_Free("bexalib/load", __LINE__, "null", texts);
    *this = Fenster_State{};
    // The assignment has copied pointers to the members of the temporary, which no longer exists.
    // They must be pointed at this object's own members again.
    current = &own_current;
    list = &own_list;
    active = &own_active;
  }
};
Fenster_State g_fenster;
const int kFensterRegistered = Register_State_Reset([] { g_fenster.Reset(); });

// Only marks the row as unused. The texts lie in the shared block and the object belongs to
// others, so nothing is released.
void Free_Row(Ergebnisfenster& row) { row = {-1, -1, nullptr, nullptr, nullptr}; }

// Grows rows and descriptors to n; 0 when memory runs out (both stay valid).
int Grow_Rows(int n) {
  Fenster_State& s = g_fenster;
  if (n <= s.capacity) return 1;
  auto* rows = static_cast<Ergebnisfenster*>(
      Mem_Realloc("bexalib/load", __LINE__, "null", s.rows, sizeof(Ergebnisfenster) * n));
  if (!rows) return 0;
  s.rows = rows;
  auto* windows =
      static_cast<Pane_Object**>(Mem_Realloc("bexalib/load", __LINE__, "null", s.windows, sizeof(Pane_Object*) * n));
  if (!windows) {
    // The rows grew; the capacity stays that of the descriptors.
    return 0;
  }
  s.windows = windows;
  // Only the added rows are initialised; the existing ones keep their contents.
  for (int i = s.capacity; i < n; ++i) {
    Free_Row(s.rows[i]);
    s.windows[i] = nullptr;
  }
  s.capacity = n;
  return 1;
}

void Put_Row(int i, int kind, int index, void* object, Pane_Object* window) {
  g_fenster.rows[i] = {kind, index, object, nullptr, nullptr};
  g_fenster.windows[i] = window;
}

// strncpy leaves no terminator when the source fills the field, so the last place is always set. A
// short text thus keeps at most 39 characters.
void Copy_Cut(char* to, int places, const char* from) {
  std::strncpy(to, from ? from : kNoText, places);
  to[places - 1] = '\0';
}

void Fill_Texts(int i) {
  Fenster_State& s = g_fenster;
  Ergebnisfenster& row = s.rows[i];
  // Each row owns 140 characters, 40 short and 100 long. Row 2 has its short text at offset 280
  // and its long text at 320.
  char* short_text = s.texts + kCharsPerEntry * i;
  char* long_text = short_text + kShortChars;
  row.short_text = short_text;
  row.long_text = long_text;
  char shorter[64];
  char longer[256];
  // Both texts start as the placeholder, which remains when the row has no object or its kind has
  // no case below.
  std::strcpy(shorter, kNoText);
  std::strcpy(longer, kNoText);
  switch (row.kind) {
    case kFensterSystem:
      std::strcpy(shorter, Current_Nachweise() ? "Konstruktion" : "Nachweise");
      std::strcpy(longer, shorter);
      break;
    case kFensterLastfall:
      if (const auto* lf = static_cast<const Lastfall*>(row.object)) {
        Short_Label_Lastfall(shorter, 21, lf);
        std::snprintf(longer, sizeof longer, "Lastfall %d: %s", lf->head.number,
                      lf->head.name ? lf->head.name : "");
      }
      break;
    case kFensterExtrem:
      if (const auto* a = static_cast<const Einwirkung*>(row.object)) {
        Short_Label_Einwirkung(shorter, 21, a);
        std::snprintf(longer, sizeof longer, "Einwirkung %d: %s", a->head.number,
                      a->head.name ? a->head.name : "");
      }
      break;
    case kFensterErgebnis:
      if (const auto* set = static_cast<const Result_Set_Record*>(row.object)) {
        if (set->name) std::snprintf(shorter, sizeof shorter, "%s", set->name);
        else std::snprintf(shorter, sizeof shorter, "Nachweis %d", set->index);
        if (set->title_source && s.sources.set_title) s.sources.set_title(longer, 201, 0xffff, set->title_source);
      }
      break;
    default:
      break;
  }
  Copy_Cut(short_text, kShortChars, shorter);
  Copy_Cut(long_text, kLongChars, longer);
}

// The current index back inside the table; the list control on again when
// the pane is active and shows entries.
void Check_Current() {
  Fenster_State& s = g_fenster;
  if (*s.current >= 0 && *s.current < s.count) return;
  *s.current = 0;
  if (*s.active && s.shown > 0 && *s.list >= 0) {
    // The list control is addressed with the view set to the whole window; the caller's view is
    // saved before and restored after.
    int v[4];
    pxQVwp(&v[0], &v[1], &v[2], &v[3]);
    pxView(0, 0, NPIXEL_X, NPIXEL_Y);
    Change_Activity_PS(*s.list, 1);
    pxView(v[0], v[1], v[2], v[3]);
  }
}

// The current row, or the first free row of an empty table.
const Ergebnisfenster* Current_Row() {
  static const Ergebnisfenster kFree = {-1, -1, nullptr, nullptr, nullptr};
  Check_Current();
  const Fenster_State& s = g_fenster;
  // The build has cleared the unused rows, so row 0 of an empty table reads as kind and index -1.
  if (s.count <= 0) return s.capacity > 0 ? &s.rows[0] : &kFree;
  return &s.rows[*s.current];
}

bool Inside(int i) { return i >= 0 && i < g_fenster.count; }

}  // namespace

void Set_Result_Window_Sources(const Result_Window_Sources* sources) {
  (void)kFensterRegistered;
  g_fenster.sources =
      sources ? *sources : Result_Window_Sources{255, nullptr, nullptr, nullptr, 0, nullptr, nullptr};
}

int Ergebnisfenster_Filter() { return g_fenster.sources.filter; }

// Keeps the addresses, not the values: bound variables must outlive the binding. Each one left
// null falls back to the table's own, and a null binding releases all three.
void Bind_Result_Pane(const Result_Pane_Binding* binding) {
  Fenster_State& s = g_fenster;
  s.current = binding && binding->current ? binding->current : &s.own_current;
  s.list = binding && binding->list_control ? binding->list_control : &s.own_list;
  s.active = binding && binding->pane_active ? binding->pane_active : &s.own_active;
}

void Build_Ergebnisfenster_List() {
  Fenster_State& s = g_fenster;
  const Result_Window_Sources& src = s.sources;
  const int filter = src.filter;
  // When the full capacity cannot be had at the first build, a single row is tried so that the
  // system view can still be listed.
  if (!Grow_Rows(kFensterCapacity) && s.capacity == 0 && (filter & 1)) Grow_Rows(1);
  for (int i = 0; i < s.capacity; ++i) {
    Free_Row(s.rows[i]);
    s.windows[i] = nullptr;
  }
  int count = 0;
  // Once the table cannot grow, room stays false and the later groups are left out as well. The
  // order is therefore also the priority: system view, result sets, extremes, load cases.
  bool room = true;
  if ((filter & 1) && s.capacity > 0) Put_Row(count++, kFensterSystem, 0, nullptr, src.system_view);
  if ((filter & 8) && src.set_count > 0 && src.sets) {
    room = Grow_Rows(count + src.set_count) != 0;
    for (int k = 0; room && k < src.set_count; ++k) {
      Result_Set_Record* set = src.sets[k];
      if (set && set->window) Put_Row(count++, set->kind, set->index, set, set->window);
    }
  }
  if (room && (filter & 2)) {
    const int n = Get_ClcBexax_NumSets();
    room = Grow_Rows(count + n) != 0;
    for (int i = 0; room && i < n; ++i)
      Put_Row(count++, kFensterExtrem, i, Get_ClcBexax_Loadcase(i), src.extreme_window);
  }
  if (room && (filter & 4)) {
    double* x = nullptr;
    double* values = nullptr;
    int points = 0, rhs = 0, per = 0;
    Get_ClcBexa_Results(&x, &values, &points, &rhs, &per);
    room = Grow_Rows(count + rhs) != 0;
    for (int i = 0; room && i < rhs; ++i)
      Put_Row(count++, kFensterLastfall, i, Get_ClcBexa_Loadcase(i), src.loadcase_window);
  }
  // Set before the texts are made. If their memory cannot be had, the rows remain usable with null
  // texts, and the readers show the placeholder.
  s.count = count;
  const int needed = kCharsPerEntry * count + 100;
  if (s.text_size < needed) {
    char* texts = static_cast<char*>(Mem_Realloc("bexalib/load", __LINE__, "null", s.texts, needed));
    if (!texts) return;
    s.texts = texts;
    s.text_size = needed;
  }
  // Every row is filled again on each build, because growing the block may have moved it and the
  // old text pointers with it.
  for (int i = 0; i < count; ++i) Fill_Texts(i);
}

void Show_Ergebnisfenster_List() {
  Fenster_State& s = g_fenster;
  const int list = *s.list;
  if (list < 0) return;
  Truncate_Stringlist_of_PS(list, 0, 20);
  Resize_Stringlist_of_PS(list, s.count);
  for (int i = 0; i < s.count; ++i) {
    const char* text = s.rows[i].short_text;
    Fill_Stringlist_of_PS(list, BLACK_CI, text && text[0] ? text : kNoText);
  }
  s.shown = s.count;
  if (!*s.active) return;
  if (s.count <= 0) {
    Change_Activity_PS(list, -1);
    return;
  }
  // An index past the end goes to the last entry here, so 7 of 5 entries becomes 4. Check_Current
  // would send it to 0, so the two give different selections.
  if (*s.current < 0) *s.current = 0;
  if (*s.current >= s.count) *s.current = s.count - 1;
  Change_Activity_PS(list, 1);
}

int Current_Ergebnisfenster_Index() { return Current_Row()->index; }
int Current_Ergebnisfenster_Kind() { return Current_Row()->kind; }
void* Current_Ergebnisfenster_Object() { return Current_Row()->object; }

Pane_Object* Current_Ergebnisfenster_Window() {
  Check_Current();
  return Inside(*g_fenster.current) ? g_fenster.windows[*g_fenster.current] : nullptr;
}

int Count_Ergebnisfenster() { return g_fenster.count; }
// Outside the table the answer is 0, which is also the index of the system view's row; compare i
// with Count_Ergebnisfenster first to tell them apart.
int Ergebnisfenster_Index(int i) { return Inside(i) ? g_fenster.rows[i].index : 0; }
int Ergebnisfenster_Kind(int i) { return Inside(i) ? g_fenster.rows[i].kind : 0; }
void* Ergebnisfenster_Object(int i) { return Inside(i) ? g_fenster.rows[i].object : nullptr; }
Pane_Object* Ergebnisfenster_Window(int i) { return Inside(i) ? g_fenster.windows[i] : nullptr; }

// 0 means only that there is no usable buffer. A row outside the table still gives 1, with the
// placeholder as its text.
int Ergebnisfenster_Text(char* buffer, int size, int i) {
  if (!buffer || size <= 0) return 0;
  const char* text = Inside(i) && g_fenster.rows[i].long_text ? g_fenster.rows[i].long_text : kNoText;
  std::strncpy(buffer, text, size);
  buffer[size - 1] = '\0';
  return 1;
}

// The pointer leads into the shared text block and is good only until the next build; copy the
// text to keep it longer.
const char* Ergebnisfenster_Short_Text(int i) {
  return Inside(i) && g_fenster.rows[i].short_text ? g_fenster.rows[i].short_text : kNoText;
}
