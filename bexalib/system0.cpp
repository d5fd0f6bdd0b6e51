/*
 * Owns the doubly linked chain of input sections and derives from it numbers, positions, pixels
 * and file text. A second chain holds copies, which borrow the member and activities of their
 * source record. Both chains, the scale and the hooks live in one shared state, g_chain.
 * Inserting, deleting or changing a length leaves numbers, start positions, total length and scale
 * as they were, so Update_Abschnitt_Positions has to run before they are used again. Mouse areas
 * of deleted records wait in a queue until Free_Queued_MouseAreas.
 */
#include "bexalib/system0.h"

#include <cmath>
#include <cstring>
#include <string>

#include "bexacalc/beammember.h"
#include "bexalib/activies.h"
#include "bexalib/bondutil.h"
#include "bexalib/nsearch.h"
#include "itools/ombu.h"
#include "itools/textfile.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace {

constexpr const char* kSystem0Source = "bexalib/system0";
constexpr int kQueueGrowth = 100;

struct Chain_State {
  Abschnitt* head = nullptr;
  Abschnitt* tail = nullptr;
  int count = 0;                 // input records
  double total_length = 0.0;
  // Stays 0 while the total length is 0, so the pixel conversions give the origin or 0 instead of
  // dividing by zero.
  double inverse_length = 0.0;
  double pixels_per_metre = 0.0;
  int origin_x = 0;
  int width = 0;
  // Ends of the copy chain in work; Set_Abschnitt_Copy_Chain swaps another one in, and linking or
  // freeing a copy updates whichever ends are set here.
  Abschnitt* copy_head = nullptr;
  Abschnitt* copy_tail = nullptr;
  int copy_variant = 0;
  void** queue = nullptr;
  int queue_count = 0;
  int queue_capacity = 0;
  Abschnitt_Hooks hooks{};
  bool hooks_set = false;
  void Reset() {
    // Records a test left behind are not freed here: their members belong
    // to hooks that may be gone. The queue holds no memory of ours but its block.
    Mem_Free(kSystem0Source, __LINE__, "null", queue);
    *this = Chain_State{};
  }
};
Chain_State g_chain;
const int kSystem0Registered = Register_State_Reset([] { g_chain.Reset(); });

// A null after puts r in front of the head, not at the end; to append, pass the tail.
void Link_After(Abschnitt*& head, Abschnitt*& tail, Abschnitt* after, Abschnitt* r) {
  if (after) {
    r->previous = after;
    r->next = after->next;
    if (after->next) after->next->previous = r;
    after->next = r;
    if (tail == after) tail = r;
  } else {
    r->previous = nullptr;
    r->next = head;
    if (head) head->previous = r;
    head = r;
    if (!tail) tail = r;
  }
}

// The ends are moved while r's links are still intact, and those links are cleared last. Head and
// tail must be those of the chain r is in, or its real ends are not updated.
void System0_Unlink(Abschnitt*& head, Abschnitt*& tail, Abschnitt* r) {
  if (r->previous) r->previous->next = r->next;
  if (r->next) r->next->previous = r->previous;
  if (head == r) head = r->next;
  if (tail == r) tail = r->previous;
  r->previous = r->next = nullptr;
}

}  // namespace

void Set_Abschnitt_Hooks(const Abschnitt_Hooks* hooks) {
  (void)kSystem0Registered;
  // The hooks are copied, so the caller's struct need not outlive the call.
  g_chain.hooks = hooks ? *hooks : Abschnitt_Hooks{};
  g_chain.hooks_set = hooks != nullptr;
}

const Abschnitt_Hooks* Get_Abschnitt_Hooks() {
  return g_chain.hooks_set ? &g_chain.hooks : nullptr;
}

// ---------------------------------------------------------------- records

Abschnitt* New_Abschnitt_Record(Abschnitt* after, Abschnitt* source, int variant) {
  auto* r = static_cast<Abschnitt*>(Mem_Calloc(kSystem0Source, __LINE__, "null", 1, sizeof(Abschnitt)));
  if (!r) Abort_Session_No_Memory();
  r->variant = variant;
  // Without a source the record joins the input chain and is counted; its number stays -1 until
  // the positions are updated.
  if (!source) {
    r->number = -1;
    Link_After(g_chain.head, g_chain.tail, after, r);
    ++g_chain.count;
  } else {
    // A copy takes the values as they are now; later changes to the source's length or selection
    // have to be carried over by the caller. Member and activities are shared pointers.
    r->number = source->number;
    r->start_x = source->start_x;
    r->length = source->length;
    r->member = source->member;
    r->section_activity = source->section_activity;
    r->support_activity = source->support_activity;
    r->source = source;
    Link_After(g_chain.copy_head, g_chain.copy_tail, after, r);
  }
  return r;
}

Abschnitt* New_Abschnitt(Abschnitt* after) {
  Abschnitt* r = New_Abschnitt_Record(after, nullptr, -1);
  if (g_chain.hooks.new_member) r->member = g_chain.hooks.new_member(r);
  Init_New_Abschnitt_Member(r);
  return r;
}

void Free_Abschnitt(Abschnitt* record) {
  if (!record) return;
  // Only an input record gives up its activities and member and lowers the selection counts; a
  // copy merely borrows them, so doing the same for it would release them twice.
  if (Is_Input_Abschnitt(record)) {
    System0_Unlink(g_chain.head, g_chain.tail, record);
    Selection_Counts* sel = Selection_Counters();
    if (record->section_activity) {
      Free_Activity(record->section_activity);
      record->section_activity = nullptr;
      --sel->sections;
    }
    if (record->support_activity) {
      Free_Activity(record->support_activity);
      record->support_activity = nullptr;
      --sel->supports;
    }
    // The hook receives the record, so it runs before the record itself is freed.
    if (record->member && g_chain.hooks.free_member) g_chain.hooks.free_member(record);
    --g_chain.count;
  } else {
    System0_Unlink(g_chain.copy_head, g_chain.copy_tail, record);
  }
  Queue_MouseArea_Free(record->section_mouse_area);
  Queue_MouseArea_Free(record->support_mouse_area);
  Free_Pick_Item(record->section_pick);
  Free_Pick_Item(record->support_pick);
  Mem_Free(kSystem0Source, __LINE__, "null", record);
}

void Free_All_Abschnitte() {
  while (g_chain.head) Free_Abschnitt(g_chain.head);
}

// Null is neither input nor copy; a record that names itself as source counts as input.
bool Is_Input_Abschnitt(const Abschnitt* record) {
  return record && (!record->source || record->source == record);
}

// ---------------------------------------------------------------- positions

void Update_Abschnitt_Positions() {
  int number = 1;
  double x = 0.0;
  for (Abschnitt* r = g_chain.head; r; r = r->next) {
    // Lengths 4, 2 and 0 give numbers 1, 2, 3, starts 0, 4, 6 and a total of 6; with a width of
    // 300 the scale becomes 50 pixels per metre.
    r->number = number++;
    r->start_x = x;
    x += r->length;
  }
  g_chain.total_length = x;
  g_chain.inverse_length = x > 0.0 ? 1.0 / x : 0.0;
  g_chain.pixels_per_metre = g_chain.inverse_length * g_chain.width;
}

Abschnitt* Get_Abschnitt_By_Index(int i) {
  if (i < 0) return nullptr;
  Abschnitt* r = g_chain.head;
  for (; r && i > 0; --i) r = r->next;
  return r;
}

int Get_Abschnitt_Index(const Abschnitt* record) {
  if (!record) return -1;
  int i = 0;
  for (const Abschnitt* r = g_chain.head; r; r = r->next, ++i)
    if (r == record) return i;
  return -1;
}

int Count_Abschnitt_Records() {
  int n = 0;
  for (const Abschnitt* r = g_chain.head; r; r = r->next) ++n;
  return n;
}

// Turns x within section i into a position along the whole chain, clamped to 0 and the stored
// total. With lengths 4 and 2, i = 1 and x = 1.5 give 5.5, while x = 3 gives 6 instead of 7. An
// index past the end yields the total.
double Get_Abschnitt_Global_X(int i, double x) {
  const double total = g_chain.total_length;
  double before = 0.0;
  const Abschnitt* r = g_chain.head;
  for (int k = 0; k < i; ++k) {
    if (!r) return total;
    before += r->length;
    r = r->next;
  }
  if (!r) return total;
  double g = x + before;
  if (g > total) g = total;
  if (g < 0.0) g = 0.0;
  return g;
}

int For_Each_Abschnitt(int (*callback)(Abschnitt* record, int index, void* context),
                       void* context, int inner_only) {
  if (!callback) return 0;
  int index = 0;
  for (Abschnitt* r = g_chain.head; r; ++index) {
    // Fetched before the call, so the callback may free its own record, though not the one after
    // it.
    Abschnitt* next = r->next;
    // The last record is left out, so a single record gets no call.
    if (inner_only && !next) break;
    if (!callback(r, index, context)) break;
    r = next;
  }
  return 0;
}

Abschnitt* First_Abschnitt() { return g_chain.head; }

Abschnitt* Last_Abschnitt() { return g_chain.tail; }

double Abschnitt_Total_Length() { return g_chain.total_length; }

// ---------------------------------------------------------------- letters

char* Format_Auflager_Letter(int number, char* buffer, int size) {
  if (!buffer || size < 1) return buffer;
  if (number < 1) {
    std::strncpy(buffer, "?", size);
    buffer[size - 1] = '\0';
    return buffer;
  }
  // Past "Z" the letters go on as column names do: "AA", "AB", ...
  char reversed[16];
  int n = 0;
  // Letters have no zero digit, hence the v - 1; they come out last first. For 28, 27 % 26 gives
  // "B", then v = 1 gives "A", reversed to "AB". 26 stops after "Z".
  for (unsigned v = static_cast<unsigned>(number); v > 0 && n < 15; v = (v - 1) / 26)
    reversed[n++] = static_cast<char>('A' + (v - 1) % 26);
  int k = 0;
  // A buffer too small keeps the leading letters.
  for (; k < n && k < size - 1; ++k) buffer[k] = reversed[n - 1 - k];
  buffer[k] = '\0';
  return buffer;
}

void Fill_Auflager_Letter_List(int list) {
  Truncate_Stringlist_of_PS(list, 0, 10);
  int number = 0;
  for (const Abschnitt* r = g_chain.head; r; r = r->next) {
    char letter[16];
    // Counted here rather than taken from the record, so the list is right even before the
    // positions are updated.
    Format_Auflager_Letter(++number, letter, sizeof letter);
    const std::string entry = std::string(" ") + letter + " ";
    Fill_Stringlist_of_PS(list, BLACK_CI, entry.c_str());
  }
}

// ---------------------------------------------------------------- pixels

void Set_Abschnitt_Drawing_Area(int origin_x, int width) {
  g_chain.origin_x = origin_x;
  g_chain.width = width;
  g_chain.pixels_per_metre = g_chain.inverse_length * width;
}

// Cuts the fraction off, whereas Model_Length_To_Pixels rounds. With origin 46, width 368 and a
// total of 4, x = 1.01 lies at 46 + 92 = 138, but a length of 1.01 measures 93.
int Model_X_To_Pixel(double x) {
  return g_chain.origin_x + static_cast<int>(g_chain.width * g_chain.inverse_length * x);
}

int Model_Length_To_Pixels(double l) {
  return static_cast<int>(std::fabs(g_chain.width * g_chain.inverse_length * l) + 0.5);
}

// Rounds the magnitude first, so 1.01 and -1.01 give 93 and -93 on that same scale.
int Model_Signed_Length_To_Pixels(double l) {
  const int p = Model_Length_To_Pixels(l);
  return l < 0.0 ? -p : p;
}

// ---------------------------------------------------------------- copies

void Set_Abschnitt_Copy_Chain(Abschnitt* head, Abschnitt* tail, int variant) {
  g_chain.copy_head = head;
  g_chain.copy_tail = tail;
  g_chain.copy_variant = variant;
}

// Creating or freeing copies can move the ends, so a caller keeping its own pointers must fetch
// them again afterwards.
void Get_Abschnitt_Copy_Chain(Abschnitt** head, Abschnitt** tail, int* variant) {
  if (head) *head = g_chain.copy_head;
  if (tail) *tail = g_chain.copy_tail;
  if (variant) *variant = g_chain.copy_variant;
}

// ---------------------------------------------------------------- mouse areas

void Queue_MouseArea_Free(void* area) {
  // Duplicates are not detected, so an area may be queued only once.
  if (!area) return;
  if (g_chain.queue_count >= g_chain.queue_capacity) {
    const int capacity = g_chain.queue_capacity + kQueueGrowth;
    void* grown = Mem_Realloc(kSystem0Source, __LINE__, "null", g_chain.queue,
                              sizeof(void*) * static_cast<size_t>(capacity));
    if (!grown) Abort_Session_No_Memory();
    g_chain.queue = static_cast<void**>(grown);
    g_chain.queue_capacity = capacity;
  }
  g_chain.queue[g_chain.queue_count++] = area;
}

void Free_Queued_MouseAreas() {
  for (int i = 0; i < g_chain.queue_count; ++i)
    Free_SpecMouseLayout_Area_PS(MouseArea_Handle(g_chain.queue[i]));
  // The block and its capacity are kept for the next round.
  g_chain.queue_count = 0;
}

int Queued_MouseArea_Count() { return g_chain.queue_count; }

// ---------------------------------------------------------------- chapter

int Read_Abschnitte(FILE* f) {
  // The old chain is gone even when the read then fails.
  Free_All_Abschnitte();
  int ok = 0;
  int count = 0;
  const Abschnitt_Hooks& h = g_chain.hooks;
  if (f && std::fscanf(f, "%d", &count) == 1 && count >= 0 && h.new_member) {
    ok = 1;
    for (int i = 0; i < count && ok; ++i) {
      // Init_New_Abschnitt_Member is bypassed, since the member's contents come from the file.
      Abschnitt* r = New_Abschnitt_Record(g_chain.tail, nullptr, -1);
      if (!Read_Finite_Double(f, &r->length)) {
        ok = 0;
        break;
      }
      r->member = h.new_member(r);
      // The order is that of Write_Abschnitte, and the first failure stops the rest. update_member
      // runs once the beam member is read and before its support is.
      ok = r->member && Read_BeamMember(f, r->member, r) &&
           (!h.update_member || h.update_member(r)) &&
           Read_BondCond(f, &r->member->support, r);
    }
  }
  // Runs after a failure too, since the records read so far, including the incomplete one, stay in
  // the chain.
  Update_Abschnitt_Positions();
  return ok;
}

int Write_Abschnitte(FILE* f) {
  if (!f) return 0;
  if (Vuk_Fprintf(f, "%d\n", Count_Abschnitt_Records()) <= 0) return 0;
  for (const Abschnitt* r = g_chain.head; r; r = r->next) {
    // A record without a member makes the write fail, with the text before it already written.
    if (!r->member || Vuk_Fprintf(f, "%lf\n", r->length) <= 0) return 0;
    if (!Write_BeamMember(f, r->member) || !Write_BondCond(f, &r->member->support)) return 0;
  }
  return 1;
}
