// The calculation window's progress rows in the live window: 500 rows
// "Nachweispunkt i von 500" written over the last row of an info text, each
// after the key poll of the calculation's row writer, as the axis run of
// the example writes them; the window on SDL's offscreen driver (no display
// needed). Beside it the same rows without a window, as a scripted run
// writes them. The goal: the live rows cost at most 1.5 times the headless
// ones. Process CPU seconds (SDL's threads included).
//
//   BM_ProgressRowsLive      counter shown: how often the window was shown
//                            the screen per 500 rows
//   BM_ProgressRowsHeadless
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/infotext.h"
#include "platform/live/livewin.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"

namespace {

// The progress list of a calculation window in the middle of the screen.
struct Livewin_Progress {
  InfoText* rows = newEmptyInfoText();
  Livewin_Progress() {
    const int x = NPIXEL_X / 2 - 230, y = NPIXEL_Y / 2 - 230;
    Define_Prop_Sheet(x, y, x + 460, y + 460, 1, 1, "Berechnung", 10, 1);
    activateInfoText(rows, x + 10, y + 60, 440, 350, 10000);
    beginInfoTextAutoScroll(rows);
    addInfoTextRow(rows, "Nachweis 1: DIN 1045-1 Bemessung", 0);
    addInfoTextRow(rows, "", 1);
    Activate_Prop_Sheet();
  }
  ~Livewin_Progress() {
    deleteInfoText(rows);
    Undefine_Prop_Sheet();
  }
  void Write_500() {
    char text[64];
    for (int i = 0; i < 500; ++i) {
      while (hitkey() >= 0) getkey();
      std::snprintf(text, sizeof text, "Nachweispunkt %d von 500", i + 1);
      setInfoTextRow(rows, nInfoTextRows(rows) - 1, text, 1);
    }
  }
};

void BM_ProgressRowsLive(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Vuk_Event_Source* window = Live_Window_Source();
  if (!window) {
    state.SkipWithError("the live window does not open");
    return;
  }
  Vuk_Set_Event_Source(window);
  {
    Livewin_Progress progress;
    const int shown = Live_Window_Shown_Count();
    for (auto _ : state) progress.Write_500();
    state.counters["shown"] = static_cast<double>(Live_Window_Shown_Count() - shown) / state.iterations();
  }
  Vuk_Set_Event_Source(nullptr);
  Live_Window_Close();
}
BENCHMARK(BM_ProgressRowsLive)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ProgressRowsHeadless(benchmark::State& state) {
  Livewin_Progress progress;
  for (auto _ : state) progress.Write_500();
}
BENCHMARK(BM_ProgressRowsHeadless)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
