#include "pfahl1/pfh_laenge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pfahl1/pfh_nwclc.h"
#include "platform/vukstate.h"

namespace pfh_laenge_test {

// Utilisations handed out in turn; the lengths asked for are recorded.
struct Script {
  std::vector<double> u;
  std::vector<double> lengths;
  size_t next = 0;
};
Script* g_script = nullptr;

double Scripted(const PfahlDaten* p) {
  g_script->lengths.push_back(std::hypot(p->foot[0] - p->head[0], p->foot[2] - p->head[2]));
  const double u = g_script->u[std::min(g_script->next, g_script->u.size() - 1)];
  ++g_script->next;
  return u;
}

// u = L_needed / L: full utilisation exactly at the needed length.
double g_needed = 0.0;
double Proportional(const PfahlDaten* p) { return g_needed / std::fabs(p->foot[2] - p->head[2]); }

struct Pile {
  PfahlDaten pile{}, snapshot{};
  Pile(double length) {
    Reset_All_State();
    Init_Pfahl(1, &pile);
    pile.head[0] = pile.head[1] = pile.head[2] = 0.0;
    pile.foot[0] = pile.foot[1] = 0.0;
    pile.foot[2] = length;
    Init_Pfahl(1, &snapshot);
    Copy_Pfahl(&snapshot, &pile);
  }
  ~Pile() {
    Free_Pfahl_Data(&pile);
    Free_Pfahl_Data(&snapshot);
  }
};

TEST(Pfahllaenge, FirstSteps) {
  struct Row {
    const char* name;
    double length, u;
    double second_length;  // length of the second evaluation, 0: none
  };
  const Row rows[] = {
      {"long enough at 1.004", 10.0, 1.004, 0.0},
      {"1.3: (u - 1) L = 3.00 m", 10.0, 1.3, 13.0},
      {"1.013: 0.13 cut to 0.10 m", 10.0, 1.013, 10.1},
      {"0.02 m raised to 0.05 m", 1.0, 1.02, 1.05},
      {"longer than needed stays", 10.0, 0.97, 0.0},
  };
  for (const Row& r : rows) {
    Pile p(r.length);
    Script s;
    s.u = {r.u, 0.5};
    g_script = &s;
    Adapt_Pfahllaenge(&p.pile, &p.snapshot, &Scripted);
    if (r.second_length == 0.0) {
      EXPECT_EQ(s.lengths.size(), 1u) << r.name;
    } else {
      ASSERT_GE(s.lengths.size(), 2u) << r.name;
      EXPECT_NEAR(s.lengths[1], r.second_length, 1e-9) << r.name;
    }
  }
}

TEST(Pfahllaenge, SettlesAtTheShortestSufficientLength) {
  // The pile needs 13.37 m, and a utilisation of up to 1.005 (1.00 to two
  // decimals) holds: sufficient from 13.37 / 1.005 = 13.303 m. Proportional
  // steps, then 0.05 m steps, until a length that no longer suffices is
  // farther from full utilisation than the last one that did.
  Pile p(10.0);
  g_needed = 13.37;
  ASSERT_EQ(Adapt_Pfahllaenge(&p.pile, &p.snapshot, &Proportional), 1);
  const double l = p.pile.foot[2];
  EXPECT_GE(l, 13.37 / 1.005);
  EXPECT_LT(l - 0.05, 13.37 / 1.005);
  EXPECT_EQ(p.snapshot.foot[2], l);
  EXPECT_EQ(p.pile.head[2], 0.0);
}

TEST(Pfahllaenge, AxisKeptAndOscillationLeavesThePile) {
  Pile p(10.0);
  p.pile.foot[0] = 6.0;  // inclined: 6 across, 8 down
  p.pile.foot[2] = 8.0;
  g_needed = 12.0;
  ASSERT_EQ(Adapt_Pfahllaenge(&p.pile, nullptr, &Proportional), 1);
  EXPECT_NEAR(p.pile.foot[0] / p.pile.foot[2], 0.75, 1e-12);
  // Two lengths in turn that never settle: 101 tries, nothing changed.
  Pile q(10.0);
  Script s;
  std::vector<double> alternating;
  for (int i = 0; i < 200; ++i) alternating.push_back(i % 2 ? 0.8 : 1.2);
  s.u = alternating;
  g_script = &s;
  EXPECT_EQ(Adapt_Pfahllaenge(&q.pile, &q.snapshot, &Scripted), 0);
  EXPECT_EQ(s.lengths.size(), 101u);
  EXPECT_EQ(q.pile.foot[2], 10.0);
  EXPECT_EQ(Adapt_Pfahllaenge(&q.pile, &q.snapshot, nullptr), 0);
}

// The automatic length on its own works on the current pile with the
// installed check, and only while the axial resistance is in use: a pile
// needing 12 m is lengthened from 10 m to 12 m (u = 12 / L).
TEST(Pfahllaenge, OnItsOwnOnTheCurrentPile) {
  struct Row {
    const char* name;
    int external, negative_skin;
    int result;
    double foot;
  };
  const Row rows[] = {
      {"external stability", 1, 0, 1, 12.0},
      {"negative skin friction", 0, 1, 1, 12.0},
      {"axial resistance not in use", 0, 0, 0, 10.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Reset_All_State();
    Init_Pfahl_Startwerte();
    PfahlDaten& p = *Current_Pfahl();
    p.head[0] = p.head[1] = p.head[2] = 0.0;
    p.foot[0] = p.foot[1] = 0.0;
    p.foot[2] = 10.0;
    p.negative_skin_friction = r.negative_skin;
    Current_PfhParam()->external_stability = r.external;
    g_needed = 12.0;
    Set_Pfahllaenge_Check(&Proportional);
    EXPECT_EQ(Pfh_Auto_Pfahllaenge(), r.result);
    EXPECT_NEAR(Current_Pfahl()->foot[2], r.foot, 1e-9);
  }
  Reset_All_State();
}

}  // namespace
