// Tests only: what the top sheet showed each time it waited for the user,
// per control id (activity and shown value), through the sheets' idle
// function. Start with Watch_Sheets(), read the first or last look.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <cstdlib>

#include "platform/propsheet.h"
#include "platform/testing/test_files.h"

namespace sheet_watch {

struct Look {
  std::string title;
  std::map<int, PS_Control_Info> controls;  // by id (the last one added wins)
  std::vector<PS_Control_Info> all;
  int x1 = 0, y1 = 0;  // the sheet's corner
  // The control whose top-left corner is at (x, y) from the sheet's corner.
  const PS_Control_Info* at(int x, int y) const {
    for (const PS_Control_Info& c : all)
      if (c.x1 == x1 + x && c.y1 == y1 + y) return &c;
    return nullptr;
  }
  int activity(int id) const {
    auto it = controls.find(id);
    return it == controls.end() ? -9 : it->second.activity;
  }
  std::string value(int id) const {
    auto it = controls.find(id);
    return it == controls.end() ? "?" : it->second.value;
  }
};

inline std::vector<Look>& Looks() {
  static std::vector<Look> looks;
  return looks;
}

inline void Note_Look() {
  const int sheet = PS_Top_Sheet();
  if (!sheet) return;
  Look look;
  look.title = PS_Sheet_Title(sheet);
  int x2 = 0, y2 = 0;
  PS_Sheet_Rect(sheet, &look.x1, &look.y1, &x2, &y2);
  look.all = PS_Sheet_Controls(sheet);
  for (const PS_Control_Info& c : look.all)
    if (c.id) look.controls[c.id] = c;
  Looks().push_back(look);
}

// Records every wait from now on; the guard stops it.
struct Watch_Sheets {
  Watch_Sheets() {
    Looks().clear();
    Set_CallSometimesFunc_to_PS(Note_Look);
  }
  ~Watch_Sheets() { Set_CallSometimesFunc_to_PS(nullptr); }
  const Look& first() const { return Looks().front(); }
  const Look& last() const { return Looks().back(); }
  // The first look of the sheet with this title.
  const Look* titled(const std::string& title) const {
    for (const Look& l : Looks())
      if (l.title == title) return &l;
    return nullptr;
  }
};

// DATA points at the sheets' pictures in the source tree.
inline std::string Picture_Dir() {
  const char* dir = std::getenv("MORA_SOURCE_DIR");
  return std::string(dir ? dir : "..") + "/bexalib/data";
}
struct Sheet_Pictures {
  testing_files::EnvGuard data{"DATA", Picture_Dir().c_str()};
};

}  // namespace sheet_watch
