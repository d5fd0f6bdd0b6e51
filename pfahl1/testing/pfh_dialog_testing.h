// Test fixture of the pile's dialogs: fresh property sheets and the start
// pile for every test, and the dialog run through the scripted user.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "pfahl1/pfahl.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_layout.h"
#include "vuklib/wizard.h"

namespace pfh_testing {

// The event source while a dialog runs under a script: before each input
// the script gives, the page shown (every active view area) is checked for
// texts and controls drawn over each other or past the sheet's edge; the
// faults are kept with the page's number.
class Layout_Watch : public Vuk_Event_Source {
 public:
  explicit Layout_Watch(Vuk_Event_Source* script) : script_(script) {}
  bool Supply_Input(const Vuk_Wait& wait) override {
    for (int slot = 0; slot < kViewAreaSlots; ++slot) {
      const View_Area* area = View_Area_Record(slot);
      if (!area || area->active != 1) continue;
      for (const std::string& fault : View_Area_Layout_Faults(slot))
        faults.insert("page " + std::to_string(Wizard_Current_Page() + 1) + ": " + fault);
    }
    return script_->Supply_Input(wait);
  }
  void Poll_Keys() override { script_->Poll_Keys(); }
  [[noreturn]] void Fail(const std::string& what) override { script_->Fail(what); }
  std::set<std::string> faults;

 private:
  Vuk_Event_Source* script_;
};

// The event source while a dialog runs under a script: before each input
// the script gives, the size of the top sheet is kept under its title
// (width, height in pixels).
class Sheet_Watch : public Vuk_Event_Source {
 public:
  explicit Sheet_Watch(Vuk_Event_Source* script) : script_(script) {}
  bool Supply_Input(const Vuk_Wait& wait) override {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (const int top = PS_Top_Sheet(); top && PS_Sheet_Rect(top, &x1, &y1, &x2, &y2))
      sizes[PS_Sheet_Title(top)] = {x2 - x1 + 1, y2 - y1 + 1};
    return script_->Supply_Input(wait);
  }
  void Poll_Keys() override { script_->Poll_Keys(); }
  [[noreturn]] void Fail(const std::string& what) override { script_->Fail(what); }
  std::map<std::string, std::pair<int, int>> sizes;

 private:
  Vuk_Event_Source* script_;
};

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
  // Run_Dialog with the layout of every page shown checked; the faults.
  template <class Edit>
  static std::set<std::string> Layout_Faults(const std::string& sheet, const char* tag, Edit edit,
                                             const std::string& script) {
    Start_Script("sheet \"" + sheet + "\"\n" + script, tag);
    Layout_Watch watch(Vuk_Current_Event_Source());
    // The script is the source again however the dialog ends.
    struct Put_Back {
      Layout_Watch* watch;
      Vuk_Event_Source* script;
      ~Put_Back() {
        if (Vuk_Current_Event_Source() == watch) Vuk_Set_Event_Source(script);
      }
    } put_back{&watch, Vuk_Set_Event_Source(&watch)};
    edit();
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Vuk_Set_Event_Source(put_back.script);
    Finish_Script();
    return watch.faults;
  }
  // Run_Dialog keeping the size of every sheet on top while the script
  // gave input: title -> (width, height).
  template <class Edit>
  static std::map<std::string, std::pair<int, int>> Sheet_Sizes(const std::string& sheet, const char* tag, Edit edit,
                                                                const std::string& script) {
    Start_Script("sheet \"" + sheet + "\"\n" + script, tag);
    Sheet_Watch watch(Vuk_Current_Event_Source());
    struct Put_Back {
      Sheet_Watch* watch;
      Vuk_Event_Source* script;
      ~Put_Back() {
        if (Vuk_Current_Event_Source() == watch) Vuk_Set_Event_Source(script);
      }
    } put_back{&watch, Vuk_Set_Event_Source(&watch)};
    edit();
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Vuk_Set_Event_Source(put_back.script);
    Finish_Script();
    return watch.sizes;
  }
  static PfahlDaten& Pile() { return *Current_Pfahl(); }
  static PfhParam& Param() { return *Current_PfhParam(); }
};

}  // namespace pfh_testing
