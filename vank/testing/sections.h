// Test helper: a chain of sections with member design data, as the
// reinforcement iteration and the calculation window find them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bexalib/system0.h"
#include "platform/vukstate.h"
#include "vank/querschnitt.h"
#include "vank/vankbeam.h"

namespace vank_testing {

// n sections of the given lengths, each a circle D 0.60 m with one
// variable point group (8 positions, Ø16) of the area given (m²).
struct Section_Chain {
  std::vector<std::unique_ptr<BeamMember>> members;
  std::vector<std::unique_ptr<AbschnittData>> data;
  std::vector<Abschnitt*> sections;

  explicit Section_Chain(std::vector<double> lengths, double area = 10e-4) {
    Reset_All_State();
    Abschnitt* after = nullptr;
    for (double length : lengths) {
      members.push_back(std::make_unique<BeamMember>());
      data.push_back(std::make_unique<AbschnittData>());
      AbschnittData& d = *data.back();
      EXPECT_EQ(Init_AbschnittData(&d), 1);
      Set_Kreis_Querschnitt(&d.querschnitt, 0.6, 0.6);
      d.querschnitt.group_count = 1;
      Bewehrungsgruppe& g = d.querschnitt.groups[0];
      g.variable = 1;
      g.count = g.bar_count = 8;
      g.diameter_index = 5;
      g.bundle = 1;
      g.selected_area = g.area = area;
      members.back()->data = &d;
      after = New_Abschnitt(after);
      after->member = members.back().get();
      members.back()->owner = after;
      after->length = length;
      sections.push_back(after);
    }
    Update_Abschnitt_Positions();
  }
  ~Section_Chain() {
    for (Abschnitt* a : sections) a->member = nullptr;
    Free_All_Abschnitte();
    for (auto& d : data) Release_AbschnittData(d.get());
    Reset_All_State();
  }
  Section_Chain(const Section_Chain&) = delete;
  Section_Chain& operator=(const Section_Chain&) = delete;
  AbschnittData& Data(int i = 0) { return *data[static_cast<size_t>(i)]; }
  Bewehrungsgruppe& Group(int section, int group) { return Data(section).querschnitt.groups[group]; }
};

}  // namespace vank_testing
