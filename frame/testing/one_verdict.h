// One verdict in every place of a calculated pile, checked by the test
// framework: the pile's list ("Zusammenfassung"), the component's
// section-wise summary and its conclusion ("Fazit") in the printed output
// list, and the calculation window's error list.
//   Count_Of            occurrences of a text
//   Collapsed           a text with its blanks and line breaks folded
//   Error_Rows          the red rows of the calculation window's error list
//   Expect_One_Verdict  every failed check named once in each place
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calcrun/calcmsg.h"
#include "pfahl1/pfh_liste.h"
#include "platform/infotext.h"

namespace frame_testing {

inline size_t Count_Of(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// Runs of blanks and line breaks as one blank: a text broken over the lines
// of a table cell reads whole again.
inline std::string Collapsed(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (!blank) out += c;
    else if (!out.empty() && out.back() != ' ') out += ' ';
  }
  return out;
}

// The rows of style 2 (red) of the calculation window's error list.
inline std::vector<std::string> Error_Rows() {
  std::vector<std::string> rows;
  InfoText* list = Calc_Text(2);
  for (int r = 0; r < nInfoTextRows(list); ++r) {
    int style = -1;
    const char* text = getInfoText(list, r, &style);
    if (style == 2) rows.emplace_back(text ? text : "");
  }
  return rows;
}

// pile: the pile's list of the run; list: the printed output list. Each
// check the pile's list names as failed is named once in that list's
// summary, once in the component's conclusion, in the row of its
// verification there and once in the calculation window's error list,
// which holds besides them only the run's own errors;
// designed reinforcement is never called insufficient; a row that is not ok
// says why; a run without failure says so in both conclusions.
inline void Expect_One_Verdict(const std::string& name, const std::string& pile, const std::string& list) {
  const size_t table = list.find("Abschnittsweise Zusammenstellung"), fazit = list.find("\n Fazit\n");
  const size_t summary = pile.find("Zusammenfassung\n");
  ASSERT_NE(table, std::string::npos) << name;
  ASSERT_NE(fazit, std::string::npos) << name;
  ASSERT_NE(summary, std::string::npos) << name;
  const std::string rows = list.substr(table, fazit - table), conclusion = list.substr(fazit);
  EXPECT_EQ(list.find("reicht nicht aus"), std::string::npos) << name << ": the design is its result";
  const std::vector<std::string>& failed = Pfh_Liste_Fehlermeldungen();
  const std::vector<std::string> errors = Error_Rows();
  for (const std::string& text : failed) {
    EXPECT_EQ(Count_Of(pile.substr(summary), "╬/o╬r " + text), 1u) << name << ": " << text;
    EXPECT_EQ(Count_Of(conclusion, "╬/o╬r " + text + "\n"), 1u) << name << ": " << text;
    EXPECT_NE(Collapsed(rows).find(Collapsed(text)), std::string::npos) << name << ": " << text;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), text), 1) << name << ": " << text;
  }
  // Beside them the window shows only the run's own errors (a bedding that
  // could not be adapted: the collective computed with the start bedding).
  for (const std::string& row : errors) {
    if (std::find(failed.begin(), failed.end(), row) != failed.end()) continue;
    const std::vector<Calc_Message>& run = Calc_Messages();
    EXPECT_TRUE(std::any_of(run.begin(), run.end(), [&](const Calc_Message& m) {
      return m.kind == kCalcFehler && m.text == row;
    })) << name << ": " << row;
  }
  for (size_t at = rows.find("╬bnein"); at != std::string::npos; at = rows.find("╬bnein", at + 1)) {
    std::string rest = rows.substr(at + 6, rows.find('\n', at) - at - 6);
    rest.erase(0, rest.find_first_not_of(' '));
    EXPECT_FALSE(rest.empty() || rest[0] == '\n') << name << ": " << rows.substr(at, 80);
  }
  const bool none = failed.empty();
  EXPECT_EQ(pile.find("Alle Nachweise konnten erfolgreich durchgeführt werden.") != std::string::npos, none) << name;
  EXPECT_EQ(conclusion.find("Alle Nachweise konnten an allen Abschnitten erfolgreich") != std::string::npos, none)
      << name;
}

}  // namespace frame_testing
