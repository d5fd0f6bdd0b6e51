#include "frame/oliprops.h"

#include "platform/vukstate.h"

namespace {

constexpr Oli_Props kMaximal = {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}};
constexpr Oli_Props kNodeStandard = {{1, 1, 0, 1, 1, 1, 0, 1, 1, 2, 1, 0, 1, 2, 1, 0, 0, 0}};
constexpr Oli_Props kMemberStandard = {{1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1}};
constexpr Oli_Props kPilePoint = {{0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1}};

// Field of each packed bit 0..18; -1 marks the bits of fields 9 and 13.
constexpr int kBitField[19] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 14, -1, -1, -1, 15, 16, 17};

struct OliPropsState {
  Oli_Props node_standard = kNodeStandard;
  Oli_Props member_standard = kMemberStandard;
  int menu_choice = 0;
  bool centre_set = false;
  int centre_x = 0, centre_y = 0;
};
OliPropsState g_oli;
const int kRegistered = Register_State_Reset([] { g_oli = OliPropsState{}; });

}  // namespace

const Oli_Props* Oli_Props_Maximal() { return &kMaximal; }
Oli_Props* Oli_Props_Node_Standard() {
  (void)kRegistered;
  return &g_oli.node_standard;
}
Oli_Props* Oli_Props_Member_Standard() { return &g_oli.member_standard; }

Oli_Props Oli_Props_Pile_Point(int steel_profile_flag) {
  Oli_Props p = kPilePoint;
  p.v[0] = steel_profile_flag ? 1 : 0;
  return p;
}

int Pack_Oli_Props(const Oli_Props* props) {
  if (!props) return 0;
  int code = 0;
  for (int bit = 0; bit < 19; ++bit)
    if (kBitField[bit] >= 0 && props->v[kBitField[bit]]) code |= 1 << bit;
  code |= ((props->v[9] - 1) & 1) << 13;
  code |= ((props->v[13] - 1) & 3) << 14;
  return code;
}

void Unpack_Oli_Props(Oli_Props* props, int code) {
  if (!props) return;
  code &= 0xFFFFFF;
  for (int bit = 0; bit < 19; ++bit)
    if (kBitField[bit] >= 0) props->v[kBitField[bit]] = (code >> bit) & 1;
  props->v[9] = ((code >> 13) & 1) + 1;
  props->v[13] = ((code >> 14) & 3) + 1;
}

void Copy_Oli_Props(const Oli_Props* src, Oli_Props* dst) {
  if (src && dst) *dst = *src;
}
