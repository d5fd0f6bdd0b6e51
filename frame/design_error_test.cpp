// Design errors of the axis run's reinforced-concrete points: the design
// driver takes those it reported itself.
#include <gtest/gtest.h>

#include "bexalib/system0.h"
#include "calcrun/calcmsg.h"
#include "calcrun/nwquer.h"
#include "calcrun/nwtreiber.h"
#include "frame/testing/frame_testing.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/vankbeam.h"

namespace design_error_test {

// Two sections of 5 m (numbers 1 and 2) with their member data.
class DesignError : public testing::Test {
 protected:
  void SetUp() override {
    Abschnitt* first_section = New_Abschnitt(nullptr);
    first_section->length = 5.0;
    Abschnitt* second_section = New_Abschnitt(first_section);
    second_section->length = 5.0;
    New_Abschnitt(second_section);
    Update_Abschnitt_Positions();
    first = Get_AbschnittData_By_Nummer(1);
    second = Get_AbschnittData_By_Nummer(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
  }
  frame_testing::Started_Program program;
  AbschnittData* first = nullptr;
  AbschnittData* second = nullptr;
};

// The axis run hands a design error to the design driver, which reports it
// as the warnings of its reason (3: maximum ratio and shear, 6107 and 6106)
// and so takes it: no general error follows.
TEST_F(DesignError, TheDesignDriverReportsByReason) {
  for (AbschnittData* d : {first, second}) Add_Section_Verification_Message(d, 1, "GZ 1B", 0);
  Stbnw_Setup_State().entry = 0;
  Add_Abschnitt_Meldung(first, "Beton versagt.", 1);
  Install_Objekt_Section_Provider();
  Clear_Calc_Message_List();
  EXPECT_EQ(Report_Objekt_Nachweis_Error(-1, 2.0, 0x03000080, 12, "Bemessung", 4), 1);
  // 6106 carries the same argument text as 6107; both reach the list, each
  // under its number.
  ASSERT_EQ(Calc_Messages().size(), 2u);
  EXPECT_EQ(Calc_Messages()[0].number, 6107);
  EXPECT_EQ(Calc_Messages()[0].text, "6107: 12 Bemessung 4 1 2.00");
  EXPECT_EQ(Calc_Messages()[1].number, 6106);
  EXPECT_EQ(Calc_Messages()[1].text, "6106: 12 Bemessung 4 1 2.00");
  // The same report again adds nothing.
  EXPECT_EQ(Report_Objekt_Nachweis_Error(-1, 2.0, 0x03000080, 12, "Bemessung", 4), 1);
  EXPECT_EQ(Calc_Messages().size(), 2u);
  ASSERT_EQ(first->messages[0].count, 1);
  EXPECT_STREQ(first->messages[0].messages[0], "╬bBeton versagt.");
  EXPECT_EQ(Report_Objekt_Nachweis_Error(-2, 7.0, 0x08000080, 12, "Bemessung", 4), 1);
  ASSERT_EQ(Calc_Messages().size(), 3u);
  EXPECT_EQ(Calc_Messages().back().number, 6109);
  EXPECT_EQ(Calc_Messages().back().text, "6109: 12 Bemessung 4 2 7.00");
  EXPECT_EQ(second->messages[0].count, 0) << "no general error";
}

// An error nobody takes is the verification's result at the section:
// "Allgemeiner Fehler", and its summary row must not say "ja" in the ok
// column beside it.
TEST_F(DesignError, AGeneralErrorMarksTheSectionsResultFailed) {
  for (AbschnittData* d : {first, second}) Add_Section_Verification_Message(d, 212, "Stahl", Nachweis_Result_Slot());
  const Punktmeldungen& slot = second->messages[Nachweis_Result_Slot()];
  ASSERT_EQ(slot.valid, 1);
  EXPECT_EQ(Report_Lager_Nachweis_Error(-2, 2.5, 0x01000000, 212, "Stahl", 1), 1);
  ASSERT_EQ(slot.count, 1);
  EXPECT_STREQ(slot.messages[0], "╬bAllgemeiner Fehler");
  EXPECT_EQ(slot.shown, 1) << "the verification was performed";
  EXPECT_EQ(slot.valid, 0) << "and did not succeed";
  EXPECT_EQ(first->messages[Nachweis_Result_Slot()].valid, 1) << "the other section keeps its result";
}

}  // namespace design_error_test
