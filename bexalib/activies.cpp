#include "bexalib/activies.h"

#include "itools/ombu.h"
#include "platform/vukstate.h"

namespace {

constexpr const char* kSource = "bexalib/activies";

struct Activity_State {
  Activity* head = nullptr;
  Activity* tail = nullptr;
  Selection_Counts counts{};
  void Reset() {
    // Records left by a finished test are released; their objects are not touched.
    for (Activity* a = head; a;) {
      Activity* next = a->next;
      Mem_Free(kSource, __LINE__, "null", a);
      a = next;
    }
    *this = Activity_State{};
  }
};
Activity_State g_activities;
const int kRegistered = Register_State_Reset([] { g_activities.Reset(); });

}  // namespace

Activity* New_Activity(int type, void* object) {
  (void)kRegistered;
  auto* a = static_cast<Activity*>(Mem_Calloc(kSource, __LINE__, "null", 1, sizeof(Activity)));
  if (!a) Abort_Session_No_Memory();
  a->type = static_cast<int16_t>(type);
  a->object = object;
  a->previous = g_activities.tail;
  if (g_activities.tail) g_activities.tail->next = a; else g_activities.head = a;
  g_activities.tail = a;
  return a;
}

int Free_Activity(Activity* record) {
  if (!record) return 0;
  if (record->previous) record->previous->next = record->next;
  else g_activities.head = record->next;
  if (record->next) record->next->previous = record->previous;
  else g_activities.tail = record->previous;
  Mem_Free(kSource, __LINE__, "null", record);
  return 1;
}

int Count_Activities() {
  int n = 0;
  for (const Activity* a = g_activities.head; a; a = a->next) ++n;
  return n;
}

Selection_Counts* Selection_Counters() { return &g_activities.counts; }
