#include "nad/nadactive.h"

#include <cstring>
#include <string>

#include "platform/vukstate.h"

namespace {

constexpr const char* kDefaultNad = "Deutschland";
constexpr const char* kLocalDefinitions = "lokale Definitionen";

struct Nad_State {
  std::string active = kDefaultNad;
  void Reset() { *this = Nad_State{}; }
} g_nad;

const int kRegistered = Register_State_Reset([] { g_nad.Reset(); });

}  // namespace

int Set_Active_NAD(const char* name) {
  (void)kRegistered;
  if (!name || std::strcmp(name, kLocalDefinitions) == 0) name = kDefaultNad;
  g_nad.active = name;
  return 0;
}

const char* Get_Active_NAD_Name() { return g_nad.active.c_str(); }
