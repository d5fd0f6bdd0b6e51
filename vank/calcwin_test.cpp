#include "vank/calcwin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/vukmsg.h"
#include "vank/bewiter.h"
#include "vank/stbnwpkt.h"
#include "vank/testing/sections.h"

namespace calcwin_test {

struct Window_Log {
  int runs = 0;
  int error_rows = 0;
  double required = 0.0;  // m² at every result point in the first pass
  std::vector<std::string> events;
  static Window_Log& Get() {
    static Window_Log log;
    return log;
  }
};

// A run whose first pass asks for more reinforcement at three points of
// the first section; later passes hold.
int Raising_Run(int, int) {
  Window_Log& log = Window_Log::Get();
  const int pass = log.runs++;
  Build_Result_Point_Table();
  for (int k = 0; k < 3; ++k) {
    Stb_Ergebnispunkt* p = Get_Result_Point(k);
    p->as_req = pass == 0 ? log.required : 0.0;
    p->safety_min = 2.0;
  }
  return 1;
}

void Install(double required, int error_rows) {
  Window_Log::Get() = Window_Log{};
  Window_Log::Get().required = required;
  Window_Log::Get().error_rows = error_rows;
  Calc_Window_Hooks h;
  h.open_protocol = [] { Window_Log::Get().events.push_back("protocol"); };
  h.after_run = [] { Window_Log::Get().events.push_back("results"); };
  h.summary = [] { Window_Log::Get().events.push_back("summary"); };
  h.error_rows = [] { return Window_Log::Get().error_rows; };
  h.list_active = [](int list, int on) {
    if (on) Window_Log::Get().events.push_back("active " + std::to_string(list));
  };
  h.failed = [] { Window_Log::Get().events.push_back("released"); };
  Set_Calc_Window_Hooks(h);
  Stb_Punkt_Umgebung& u = Stb_Punkt_Umgebung_State();
  u.point_count = [] { return 3; };
  u.section_of_point = [](int k, double* local) -> Abschnitt* {
    *local = 0.5 * k;
    return First_Abschnitt();
  };
}

bool Seen(const std::string& event) {
  for (const std::string& e : Window_Log::Get().events)
    if (e == event) return true;
  return false;
}

// Without a user the window runs once and keeps what the run found.
TEST(CalcWindow, WithoutAUserItRunsAndKeeps) {
  vank_testing::Section_Chain chain({2.0}, 10e-4);
  Install(20e-4, 0);
  int valid = -1;
  EXPECT_EQ(Open_Calc_Window(&Raising_Run, &valid), 1);
  EXPECT_EQ(valid, 1);
  EXPECT_EQ(Window_Log::Get().runs, 2);
  EXPECT_GT(chain.Group(0, 0).area, 10e-4) << "the raised reinforcement stays";
  EXPECT_TRUE(Seen("protocol") && Seen("results") && Seen("summary"));
  EXPECT_FALSE(Seen("released"));
  EXPECT_EQ(Calc_Window(&Raising_Run, nullptr), 1) << "the run's older name";
}

class CalcWindowUser : public ::testing::Test {
 protected:
  void SetUp() override { Init_Prop_Sheets(); }
  void TearDown() override {
    Stop_Script();
    Exit_Prop_Sheets();
  }
  int Run(const char* script, int* valid) {
    Start_Script(script, "calculation window");
    const int result = Open_Calc_Window(&Raising_Run, valid);
    while (Vuk_Queued_Events() > 0) Get_Mouse_Event();
    Finish_Script();
    return result;
  }
};

// The run starts on the window's first event; warnings leave it on their
// page. Cancelling after the raise restores the reinforcement, asking first
// ("no" keeps the window open).
TEST_F(CalcWindowUser, CancelAfterARaiseRestoresAndAsks) {
  vank_testing::Section_Chain chain({2.0}, 10e-4);
  Install(20e-4, 1);
  int valid = -1;
  EXPECT_EQ(Run("click \"abbrechen\"\nanswer no\nclick \"abbrechen\"\nanswer yes\n", &valid), 0);
  EXPECT_EQ(Window_Log::Get().runs, 2);
  EXPECT_TRUE(Seen("active 2")) << "ended on \"Fehler und Warnungen\"";
  EXPECT_EQ(valid, 0);
  EXPECT_EQ(chain.Group(0, 0).area, 10e-4) << "restored";
  int asked = 0;
  for (const Shown_Message_Box& box : Shown_Message_Boxes())
    if (!box.lines.empty() && box.lines[0] == "Es existiert kein gültiges Berechnungsergebnis.") ++asked;
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(Seen("released"));
}

bool g_status_shown_at_wait = true;

TEST_F(CalcWindowUser, ConfirmKeepsTheResults) {
  vank_testing::Section_Chain chain({2.0}, 10e-4);
  Install(20e-4, 0);
  int valid = -1;
  // The status text "ESC-Taste >>>> Abbruch der Berechnung" goes when the run has ended.
  g_status_shown_at_wait = true;
  Set_CallSometimesFunc_to_PS([] { g_status_shown_at_wait = Find_Screen_Text("ESC-Taste") != nullptr; });
  EXPECT_EQ(Run("click \"bestätigen\"\n", &valid), 1);
  Set_CallSometimesFunc_to_PS(nullptr);
  EXPECT_FALSE(g_status_shown_at_wait);
  EXPECT_EQ(valid, 1);
  EXPECT_FALSE(Seen("active 2")) << "stayed on \"Protokoll\"";
  EXPECT_GT(chain.Group(0, 0).area, 10e-4);
}

}  // namespace calcwin_test
