// The calculation messages of a run: every step of the run adds what the
// user must read afterwards (messages, warnings, errors) to one list, each
// text once.
//
//   Add_Calc_Message    adds a printf-style message once
//   Calc_Messages       the list, for the run's report and tests
//   Clear_Calc_Messages empties it (a new run; tests reset it too)
#pragma once

#include <string>
#include <vector>

// Kinds of messages.
inline constexpr int kCalcMeldung = 0;
inline constexpr int kCalcWarnung = 1;
inline constexpr int kCalcFehler = 3;

struct Calc_Message {
  int number;        // 0: shown without a number
  int kind;          // kCalc*
  std::string text;  // code page 850
};

// Adds the formatted message unless the same number, kind and text are in
// the list already.
void Add_Calc_Message(int number, int kind, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
const std::vector<Calc_Message>& Calc_Messages();
void Clear_Calc_Messages();
