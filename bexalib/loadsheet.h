// What the line-load, point-load and imperfection sheets share: the two
// lists with which the user assigns a load to an action and one of its load
// cases (with the chooser buttons beside them), and the sheets' remembered
// centres.
//
//   Load_Case_Lists, Sheet_Centre
#pragma once

struct Einwirkung;
struct Lastfall;

namespace load_sheet {

// The assignment lists of a sheet, filtered by the list flags of
// tarvextr/exchange/einwlist.h. Positions are list positions (what the user sees).
struct Load_Case_Lists {
  int flags = 0;
  int action_list = -1;  // control handles
  int case_list = -1;
  Einwirkung* action = nullptr;
  Lastfall* load_case = nullptr;
  int action_position = 0;  // bound to the lists
  int case_position = 0;

  // Adds both lists (size arguments 16, 5, 50 and 10, 5, 50) with their ids,
  // the chooser buttons 101 and 102 left of them, and fills them.
  void Add(int action_x, int action_y, int action_id, int case_x, int case_y, int case_id, int activity);
  // Takes the action and load case at the remembered positions of the
  // current container (the first ones when they are gone).
  void From_Positions(int action_position, int case_position);
  // Refills both lists from action and load case.
  void Fill();
  // The user chose an action: the load case stays when it belongs to it.
  void Action_Chosen();
  void Case_Chosen();
  // The chooser of the actions editor; both lists are refilled.
  void Choose();
  void Set_Activity(int activity);
  int choose_action = 0, choose_case = 0;  // the chooser buttons' handles
};

// The list position of an action among those passing the flags (0 when
// it is not listed), and of a load case among its action's.
int Action_Position(const Einwirkung* action, int flags);
int Case_Position(const Einwirkung* action, const Lastfall* load_case, int flags);

// A remembered sheet centre: the screen centre at first, moved by the
// distance the user dragged the sheet each time it closes.
struct Sheet_Centre {
  bool placed = false;
  int x = 0, y = 0;
  // The sheet's rectangle of width x height around the centre, kept on the
  // screen.
  void Place(int width, int height, int* x1, int* y1, int* x2, int* y2);
  void Moved(int dx, int dy) {
    x += dx;
    y += dy;
  }
};

}  // namespace load_sheet
