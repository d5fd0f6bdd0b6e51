#include "stbem/stbbemess.h"

int Is_Stb_Zustand_Relevant(const ResultState* state, int kind, int member_kind) {
  if (!state) return 0;
  const int c = state->code;
  if (kind >= 2 && kind <= 4) {
    if (c == -1 || c == 6 || c == 10 || c == 11) return 1;
  } else if (c == -1 || (c >= 6 && c <= 11)) {
    return 1;
  }
  return (member_kind == 3 || member_kind == 4 || member_kind == 6) && c >= 12 && c <= 19 ? 1 : 0;
}

void Set_Stb_Erledigt(ResultState* state, int check, int with_shear, int extra) {
  if (!state || !state->flags) return;
  uint32_t& bits = state->flags->bits;
  switch (check) {
    case 1:
      bits |= with_shear ? 0x3u : 0x1u;
      if (extra) bits |= 0x4000u;
      break;
    case 2: bits |= 0x4u; break;
    case 4: bits |= 0x20u; break;
    case 5: bits |= 0x400000u; break;
    default: break;
  }
}

int Set_Stb_Fehlerstatus(int code, ResultStateList* list, int kind, int member_kind) {
  if (!list) return 1;
  uint32_t pattern = 0;
  switch (code) {
    case 2: pattern = 0x18000081u; break;
    case 3: pattern = 0x1E0000A0u; break;
    case 4: pattern = 0x1C000084u; break;
    case 5: pattern = 0x1A000088u; break;
    case 6: pattern = 0x10000081u; break;
    default: return code;
  }
  for (int i = 0; i < list->count; ++i) {
    ResultState& s = list->states[i];
    if (s.flags && s.flags->active && Is_Stb_Zustand_Relevant(&s, kind, member_kind)) s.flags->bits |= pattern;
  }
  return code;
}
