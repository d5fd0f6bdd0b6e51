// What the load-collective pass keeps per run: which verification kinds
// have results per collective, the entries the pile's bedding pass fills
// per processed collective, the pile's per-collective summary and the result
// factors the result lists read. The run empties all of it before it starts.
//
//   Is_Lk_Nachweistyp, Is_Lk_Record
//   Lk_Entry, Begin_Lk_Entry, Commit_Lk_Entry, Lk_Entries
//   Find_Lk_Summary, Lk_Summary_Count
//   Lk_Result_Factor, Lk_Load_Factor, Set_Lk_Factors
//   Clear_Lk_Pass
#pragma once

#include <vector>

struct Nachweis;

// 1 for the kinds whose results are formed per load collective: 7-9, 11,
// 12, 31, 32, 34, 37-39, 41, 42, 44, 47-49, 67-69, 72, 82, 125, 211, 212,
// 225, 405, 406, 435, 436, 452, 472, 998.
int Is_Lk_Nachweistyp(int kind);
// The same for a verification record's kind; 0 for none.
int Is_Lk_Record(const Nachweis* verification);

// One processed collective: its verification's kind and its number, and
// two values of the pile's bedding pass.
struct Lk_Entry {
  int kind = -1;
  int number = -1;
  double values[2] = {0.0, 0.0};
};
// The entry of the collective being processed (kind and number set); it
// counts once committed, so a collective that stops the run leaves none.
Lk_Entry* Begin_Lk_Entry(int kind, int number);
void Commit_Lk_Entry();
const std::vector<Lk_Entry>& Lk_Entries();

// The ten words of the pile's summary of (kind, collective id), added
// (zeroed) on first use; stays valid until Clear_Lk_Pass.
int* Find_Lk_Summary(int kind, int id);
int Lk_Summary_Count();

// Factors of the stored results and loads of the current collective (1.0
// outside a collective).
double Lk_Result_Factor();
double Lk_Load_Factor();
void Set_Lk_Factors(double result, double load);

// Empties the entries and the summary and puts the factors back to 1.
void Clear_Lk_Pass();
