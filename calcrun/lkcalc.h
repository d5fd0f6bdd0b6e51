// The load-case results of a run and the pass over the load collectives.
//
// Once the system and the loads are in the beam engine, the load cases are
// checked and solved, their results turned into the section's axes and kept
// as result nodes (axis and support points, load cases and envelopes). Then
// every load collective of a verification with results per collective is
// solved again by itself, with the pile's foot, generated load cases and
// bedding adapted to it, and its results are stored in the row of the
// collective nodes that its running index names.
//
//   Calc_Lastfall_Results      check, solve, store; then the collective pass
//   Transform_Lastfall_Results the engine's forces into the section's axes
//   Index_Of_Lk_Result         a collective's row in the collective nodes
//   Count_Lk_Results
//   Calc_Lk_Results, Lk_Callback, Calc_Lk_Solution, Store_Lk_Result_Buffers
//   Lk_Always_True, Set_Lk_Zustand2_Repeat
//   Max_Lk_Randspannung       the largest edge stress of a collective
//   Set_Lk_Stab_Vorlauf, Get_Lk_Extra_Value  the member calculation's value
//   Rank_Lastkollektive_By_Load  the heaviest collectives of the state II
//                                verifications for a first reduced pass
//   Lk_Erdwiderlager           the earth-support records of the pass
//   Install_Lk_Lauf_Hooks      the pile's in-run steps reach the run
//   Calc_Result_Spacing        distance of the result points of the solves
#pragma once

#include <vector>

struct Lastkollektiv;
struct Pfh_Erdwiderlager;

// Steps 1-9 of the load-case results: 0 when the check or a solve fails or
// a collective's results cannot be stored, else 1. An unstable system sets
// the instability flag and ends after the solve.
int Calc_Lastfall_Results();

// The distance of the engine's result points along the pile (m, 0.1) that
// the load-case solve and the collective pass use. A reduced pass of the
// reinforcement iteration widens it for itself and puts it back.
double& Calc_Result_Spacing();

// 1 done; 0 when the engine has no results or a result point lies on no
// section with a member.
int Transform_Lastfall_Results();

// The collective's running index among the collectives of the verifications
// with results per collective; -1 when absent.
int Index_Of_Lk_Result(const Lastkollektiv* collective);
int Count_Lk_Results();

// The pass over all collectives: 0 when a collective stopped it.
int Calc_Lk_Results();
// One collective (see the header); 0 stops the pass.
int Lk_Callback(Lastkollektiv* collective, void* context);
// Solves the collective (empty: without its loads) and stores its results.
int Calc_Lk_Solution(Lastkollektiv* collective, int empty, void* context);
// The collective's values into its rows of the collective nodes: 1 stored,
// 0 failed, ok when nothing was to be stored. The result factor is 1.0
// afterwards, however it returns.
int Store_Lk_Result_Buffers(Lastkollektiv* collective, void* context, int ok);

int Lk_Always_True();

// The largest edge stress N/A + My/Iy z - Mz/Iz y (kN/m²) over the outline
// points of the section at every axis point of the collective's row in the
// axis collective node (values 7, 11, 12: N, M┴, MË); -1e100 without
// collective, row or section.
double Max_Lk_Randspannung(const Lastkollektiv* collective);

// In calculation mode 2 with the member option on, each collective is
// solved and stored once before its solution proper, and the member
// calculation then reads value 27 of its row at the first point (the head's
// axial force) through Get_Lk_Extra_Value. The pile program's global
// options have no calculation mode: 0, the pass as always.
void Set_Lk_Stab_Vorlauf(int calc_mode, int member_option);
int Lk_Berechnungsmodus();
// The value remembered for the collective; 0 for any other collective.
double Get_Lk_Extra_Value(const Lastkollektiv* collective);

// The reinforcement-factor search of a state II collective takes a solve
// that no factor can change (no variable reinforcement with an area in any
// section) as the outcome of every further step, writing its status lines
// again, instead of solving it anew; on by default (tests compare with the
// full solves).
void Set_Lk_Zustand2_Repeat(bool on);

// Marks, per state II verification (and per combination group of it), the
// most heavily loaded collectives (sum of |factor products| of their
// load-case entries) in the selection of the reduced pass, by their
// running index.
void Rank_Lastkollektive_By_Load();

// One earth-support record per solved collective of the last pass.
const std::vector<Pfh_Erdwiderlager>& Lk_Erdwiderlager();

// The pile's solve/store/points hooks onto the run's engine and nodes.
void Install_Lk_Lauf_Hooks();
