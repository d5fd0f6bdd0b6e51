/*
 * Builds a compacted copy of a list of extreme states with its point indices translated through a
 * map, and later carries the results in the copy back to the source entries. Head, entries and
 * value arrays lie one behind the other in a single scratch buffer, so the next remap overwrites
 * the previous copy. The way back therefore has to run before another remap or a free, with the
 * same map and unchanged source indices.
 */
#include "calcrun/nwextrem.h"

#include <cstdlib>
#include <cstring>

#include "calcrun/calcmsg.h"
#include "platform/vukstate.h"

namespace {

struct Nwextrem_Scratch {
  void* buffer = nullptr;
  size_t bytes = 0;
};

Nwextrem_Scratch& Nwextrem_State() {
  static Nwextrem_Scratch s;
  return s;
}

const int kNwextremReset = Register_State_Reset([] { Free_Extrem_Scratch(); });

// The head of the scratch: the list handed out and the counts of the value
// arrays, which the way back needs.
struct Nwextrem_Head {
  Extrem_List list;
  int count1;
  int count2;
};

// Both directions use this test and so skip the same entries; with a map of length 4, index 5 is
// dropped and marker -7 is kept.
bool Nwextrem_Kept(const Extrem_Entry& e, const int* map, int map_length) {
  return e.index < 0 || (e.index < map_length && map[e.index] >= 0);
}

}  // namespace

void* Reserve_Extrem_Scratch(size_t bytes) {
  Nwextrem_Scratch& s = Nwextrem_State();
  if (s.buffer && s.bytes >= bytes) return s.buffer;
  // realloc with size 0 may free the block and return null, so at least one byte is asked for.
  void* grown = std::realloc(s.buffer, bytes > 0 ? bytes : 1);
  if (!grown) {
    Add_Calc_Message(0, kCalcFehler, "Zu wenig Speicher.");
    return nullptr;
  }
  s.buffer = grown;
  s.bytes = bytes;
  return s.buffer;
}

void Free_Extrem_Scratch() {
  Nwextrem_Scratch& s = Nwextrem_State();
  std::free(s.buffer);
  s = Nwextrem_Scratch{};
}

Extrem_List* Remap_Extrem_List(Extrem_List* list, const int* map, int map_length, Extrem_Copy copy1, int count1,
                               Extrem_Copy copy2, int count2) {
  if (!map || map_length <= 0) return list;
  if (!list || list->count <= 0 || !list->entries) return nullptr;
  const size_t n = static_cast<size_t>(list->count);
  const size_t c1 = count1 > 0 ? static_cast<size_t>(count1) : 0, c2 = count2 > 0 ? static_cast<size_t>(count2) : 0;
  // Room is reserved for dropped entries too: five entries with counts 2 and 1 take 15 doubles.
  const size_t bytes = sizeof(Nwextrem_Head) + n * sizeof(Extrem_Entry) + n * (c1 + c2) * sizeof(double);
  auto* base = static_cast<unsigned char*>(Reserve_Extrem_Scratch(bytes));
  if (!base) return nullptr;
  // The reused buffer may still hold the previous call's data, and arrays without a copy function
  // must read as zero.
  std::memset(base, 0, bytes);
  auto* head = reinterpret_cast<Nwextrem_Head*>(base);
  auto* entries = reinterpret_cast<Extrem_Entry*>(base + sizeof(Nwextrem_Head));
  auto* values = reinterpret_cast<double*>(base + sizeof(Nwextrem_Head) + n * sizeof(Extrem_Entry));
  head->count1 = static_cast<int>(c1);
  head->count2 = static_cast<int>(c2);
  int kept = 0;
  for (size_t i = 0; i < n; ++i) {
    const Extrem_Entry& from = list->entries[i];
    if (!Nwextrem_Kept(from, map, map_length)) continue;
    Extrem_Entry& to = entries[kept++];
    to = from;
    if (from.index >= 0) to.index = map[from.index];
    // The assignment above copied the source's array pointers; these replace them so that writes
    // to the copy stay in the scratch.
    to.values1 = values;
    to.values2 = values + c1;
    values += c1 + c2;
    if (copy1 && from.values1) copy1(to.values1, from.values1, static_cast<int>(c1));
    if (copy2 && from.values2) copy2(to.values2, from.values2, static_cast<int>(c2));
  }
  head->list.count = kept;
  head->list.entries = entries;
  // The list is the head's first member, so this address equals the buffer start that the way back
  // compares with.
  return &head->list;
}

void Remap_Extrem_List_Back(Extrem_List* list, const Extrem_List* copy, const int* map, int map_length,
                            Extrem_Copy copy1, Extrem_Copy copy2) {
  if (!list || !copy || copy == list || !list->entries || !copy->entries) return;
  // The copy is the head of the scratch only when Remap_Extrem_List made it.
  const Nwextrem_Scratch& s = Nwextrem_State();
  if (static_cast<const void*>(copy) != s.buffer) return;
  const auto* head = reinterpret_cast<const Nwextrem_Head*>(copy);
  int k = 0;
  // The k-th kept entry of the list belongs to the k-th entry of the copy, so k moves only past
  // kept ones.
  for (int i = 0; i < list->count && k < copy->count; ++i) {
    Extrem_Entry& to = list->entries[i];
    if (!map || !Nwextrem_Kept(to, map, map_length)) continue;
    const Extrem_Entry& from = copy->entries[k++];
    std::memcpy(to.pairs, from.pairs, sizeof to.pairs);
    if (copy1 && to.values1) copy1(to.values1, from.values1, head->count1);
    if (copy2 && to.values2) copy2(to.values2, from.values2, head->count2);
  }
}
