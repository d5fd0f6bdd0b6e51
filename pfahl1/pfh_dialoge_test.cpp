// The pile's input dialogs together: the bedding they derive follows a
// change of the input, not each confirm.
#include <gtest/gtest.h>

#include <string>

#include "bexacalc/beambond.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_dialoge.h"
#include "pfahl1/pfh_lfstr.h"
#include "pfahl1/testing/pfh_chain_testing.h"
#include "pfahl1/testing/pfh_dialog_testing.h"

namespace pfh_dialoge_test {

class PfhDialogeTest : public pfh_testing::PfhDialogTest {
 protected:
  void Before_Pile() override { Install_PfhLastfall_Ops(); }
};

struct Dialog {
  const char* sheet;
  int (*edit)();
};
const Dialog kAllgemein{"Allgemeine Einstellungen", [] { return Edit_Allgemeine_Einstellungen(); }};
const Dialog kBoden{"Boden", [] { return Edit_Bodenkennwerte(); }};

// The pile's bedding is derived from the input: a dialog confirmed after a
// change builds it anew, one confirmed without a change leaves it, so that
// the document keeps its bytes. (The geometry dialog needs the member
// model's section: the frame's tests take it.)
TEST_F(PfhDialogeTest, TheBeddingIsBuiltAnewAfterAChangeOnly) {
  struct Case {
    const char* name;
    Dialog dialog;
    const char* script;
    bool built;
  };
  const Case cases[] = {
      {"general settings unchanged", kAllgemein, "", false},
      {"general settings, spatial", kAllgemein, "click \"räumlich\"\n", true},
      {"soil unchanged", kBoden, "", false},
      {"soil, ground water 2 m deep", kBoden, "set \"GW\" 2\n", true},
  };
  const double head[3] = {0.0, 0.0, 0.0}, foot[3] = {0.0, 0.0, 10.0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pfh_testing::PileChain chain(1.0, head, foot);
    Pile().transverse_loading = 1;
    ASSERT_EQ(Get_BeamBond_Bettung_Count(chain.member()), 0);
    EXPECT_EQ(Run_Dialog(c.dialog.sheet, "bettung", c.dialog.edit, c.script + std::string("click \"bestätigen\"\n")), 1);
    EXPECT_EQ(Get_BeamBond_Bettung_Count(chain.member()) > 0, c.built);
  }
}

}  // namespace pfh_dialoge_test
