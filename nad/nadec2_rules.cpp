/*
 * Works out which EN 1992 rules are shown and keeps the answer as 0/1 flags in one process-wide
 * array. Set_EC2_Rule_Flags refills the array from the rule strings if they are in use, else from
 * a table by application number; EC2_Rule_Flag only reads it. A caller therefore has to run
 * Set_EC2_Rule_Flags first, since until then, and after a state reset, every flag is 0.
 */
#include "nad/nadec2_rules.h"

#include <initializer_list>

#include "nad/nadprofile.h"
#include "platform/vukstate.h"

namespace {

struct Ec2RulesState {
  int flags[kEc2RuleFlags] = {};
};
Ec2RulesState& Ec2_Rules() {
  static Ec2RulesState s;
  return s;
}
const int kNadec2RulesRegistered = Register_State_Reset([] { Ec2_Rules() = Ec2RulesState{}; });

struct Ec2RulesApplication {
  std::initializer_list<int> numbers;
  std::initializer_list<int> flags;
  // Takes back flag 30, which Set_EC2_Rule_Flags sets for each application before it looks at the
  // table.
  bool bridges_only;
};

// The rules each application of the desktop uses, besides 0, 2 and 30.
const Ec2RulesApplication kEc2RulesApplications[] = {
    {{32}, {1, 3, 4, 6, 7, 10, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 27, 29}, false},
    {{33, 84}, {1, 3, 4, 10, 11, 12, 14, 17, 18, 24, 25, 27, 28}, false},
    {{50, 54}, {1, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 24, 25, 26, 27, 28, 29, 31}, false},
    {{56}, {1, 3, 4, 10, 14, 18, 24, 26}, false},
    {{58}, {3, 4, 6, 10, 14, 18, 21, 24}, false},
    {{94}, {1, 3, 4, 8, 18, 25, 26}, false},
    {{103}, {1, 3, 4, 10, 14, 17, 18, 21, 24, 25, 26}, false},
    {{104}, {1, 3, 4, 10, 11, 12, 14, 17, 18, 21, 24}, false},
    {{105}, {1, 3, 4, 10, 11, 12, 14, 17, 18, 21, 24, 25, 26}, false},
    {{114}, {1, 3, 10, 11, 17, 18, 21, 24, 31}, true},
    {{115}, {1, 3, 10, 11, 17, 18, 21, 24, 25, 26, 31}, true},
    {{121}, {1, 3, 4, 10, 14, 17, 18, 21, 24}, false},
    {{220}, {1, 3, 4, 9, 10, 14, 17, 18, 21, 24, 25}, false},
    {{242}, {1, 3, 4, 10, 11, 12, 14, 17, 18, 21, 24, 25}, false},
};

}  // namespace

void Set_EC2_Rule_Flags() {
  (void)kNadec2RulesRegistered;
  int* flag = Ec2_Rules().flags;
  for (int k = 0; k < kEc2RuleFlags; ++k) flag[k] = 0;
  if (Use_Rule_Strings()) {
    for (int k = 0; k < kEc2RuleFlags; ++k) flag[k] = Is_Rule_Shown(2, k);
    // A string that marks neither section still shows the building forms: "1000001" gives flags 0,
    // 6 and 30.
    if (!flag[kEc2RuleBuildings] && !flag[kEc2RuleBridges]) flag[kEc2RuleBuildings] = 1;
    return;
  }
  const int application = Get_Display_Application();
  flag[0] = flag[2] = flag[kEc2RuleBuildings] = 1;
  for (const Ec2RulesApplication& a : kEc2RulesApplications) {
    bool match = false;
    for (int n : a.numbers) match = match || n == application;
    if (!match) continue;
    for (int k : a.flags) flag[k] = 1;
    if (a.bridges_only) flag[kEc2RuleBuildings] = 0;
  }
  // Has to come last: it also sets flag 30 again where bridges_only has just cleared it, as for
  // application 114.
  if (NAD_Show_All_Rules())
    for (int k = 0; k < kEc2RuleFlags; ++k) flag[k] = 1;
}

int EC2_Rule_Flag(int k) { return k >= 0 && k < kEc2RuleFlags ? Ec2_Rules().flags[k] : 0; }
