// Test fixture of the pile's dialogs: fresh property sheets and the start
// pile for every test, and the dialog run through the scripted user.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "pfahl1/pfahl.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"

namespace pfh_testing {

class PfhDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Prop_Sheets();
    Init_Pfahl_Startwerte();
    Before_Pile();
    Init_Pfahl(1, Current_Pfahl());
  }
  void TearDown() override {
    Stop_Script();
    Exit_Prop_Sheets();
  }
  // Set-up a dialog needs before the start pile is made.
  virtual void Before_Pile() {}

  // Runs the script on the sheet titled `sheet` while `edit` shows it;
  // answers what the dialog returned.
  template <class Edit>
  static int Run_Dialog(const std::string& sheet, const char* tag, Edit edit,
                        const std::string& script) {
    Start_Script("sheet \"" + sheet + "\"\n" + script, tag);
    const int result = edit();
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Finish_Script();
    return result;
  }
  static PfahlDaten& Pile() { return *Current_Pfahl(); }
  static PfhParam& Param() { return *Current_PfhParam(); }
};

}  // namespace pfh_testing
