// Input on the top property sheet: presses, the wheel, keys, drop-down lists
// and the editing of table cells.
#include "platform/propsheet_internal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/vukfmt.h"

namespace propsheet_internal {

namespace {

// --- Drop-down lists ----------------------------------------------------------

// Runs the open list of a string-list control. Returns true when an entry
// was chosen (the index set).
bool Run_Drop_List(Control& c) {
  const int n = static_cast<int>(c.entries.size());
  if (n == 0) return false;
  const int rows = std::max(1, std::min(c.rows > 0 ? c.rows : n, n));
  const int row_h = Field_Height() - 4;
  int x1 = c.x1, x2 = c.box_x2, y1 = c.y2 + 1, y2 = y1 + rows * row_h + 3;
  if (y2 >= NPIXEL_Y) {
    y2 = c.y1 - 1;
    y1 = y2 - rows * row_h - 3;
  }
  int current = c.ivalue && *c.ivalue >= 0 && *c.ivalue < n ? *c.ivalue : 0;
  int first = std::clamp(current - rows + 1, 0, n - rows);
  Save_Screen_Rectangle(x1, y1, x2, y2);
  Vuk_Popup_Info info;
  info.kind = "list";
  info.x1 = x1;
  info.y1 = y1;
  info.x2 = x2;
  info.y2 = y2;
  info.rows = rows;
  info.row_height = row_h;
  for (const List_Entry& e : c.entries) info.entries.push_back(e.text);
  Vuk_Popup_Scope popup(&info);
  auto draw = [&] {
    Draw_Guard guard;
    Propsheet_Fill(x1, y1, x2, y2, kPropsheetWhite);
    Propsheet_Frame(x1, y1, x2, y2, kPropsheetDark);
    for (int k = 0; k < rows; ++k) {
      const int i = first + k;
      const int top = y1 + 2 + k * row_h;
      if (i == current) Propsheet_Fill(x1 + 1, top, x2 - 1, top + row_h - 1, kPropsheetMarked);
      pxView(x1 + 1, top, x2 - 1, top + row_h - 1);
      Text_At(x1 + 4, top + row_h - 4, c.entries[static_cast<size_t>(i)].text,
              c.entries[static_cast<size_t>(i)].colour);
      pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    }
    if (first > 0) Arrow(x2 - 7, y1 + 6, -1, kPropsheetText);
    if (first + rows < n) Arrow(x2 - 7, y2 - 6, 1, kPropsheetText);
    pxFlsh();
    info.current = current;
    info.first = first;
  };
  draw();
  bool chosen = false;
  for (bool done = false; !done;) {
    Vuk_Event e;
    Vuk_Next_Event(Vuk_Wait{"list", 0}, &e);
    if (e.kind == Vuk_Event::MOUSE) {
      const int bits = Vuk_Apply_Mouse_Event(e);
      if (bits & VUK_MSG_WHEEL) {
        first = std::clamp(first - M_SCROLL, 0, n - rows);
        M_SCROLL = 0;
        draw();
      }
      if (bits & (VUK_MSG_LEFT_DOWN | VUK_MSG_RIGHT_DOWN)) {
        if (M_XPOS >= x1 && M_XPOS <= x2 && M_YPOS > y1 + 1 && M_YPOS < y2 - 1) {
          const int k = std::clamp((M_YPOS - y1 - 2) / row_h, 0, rows - 1);
          current = first + k;
          chosen = true;
        }
        done = true;
      }
    } else if (e.kind == Vuk_Event::KEY) {
      if (e.key == VUK_KEY_UP || e.key == VUK_KEY_DOWN) {
        current = std::clamp(current + (e.key == VUK_KEY_DOWN ? 1 : -1), 0, n - 1);
        if (current < first) first = current;
        if (current >= first + rows) first = current - rows + 1;
        draw();
      } else if (e.key == VUK_KEY_ENTER) {
        chosen = true;
        done = true;
      } else if (e.key == VUK_KEY_ESC) {
        done = true;
      }
    }
  }
  Restore_Screen_Rectangle(x1, y1, x2, y2);
  if (chosen && c.ivalue) *c.ivalue = current;
  Redraw(c);
  return chosen;
}

// --- Tables -------------------------------------------------------------------

}  // namespace

Row New_Row(const Control& t) {
  Row row;
  for (const Column& col : t.columns) {
    row.numbers.push_back(col.default_value);
    row.texts.push_back(col.default_text);
  }
  return row;
}

void Fit_Rows(Control& t) {
  for (Row& r : t.table_rows) {
    r.numbers.resize(t.columns.size(), 0.0);
    r.texts.resize(t.columns.size());
  }
}

namespace {

// Edits the cell under the mouse. Returns true when something changed;
// *id the column's return id then.
bool Edit_Table_Cell(Control& t, int* id) {
  *id = 0;
  const int k = (M_YPOS - t.y1) / t.row_height;
  if (k < 0 || k >= t.rows) return false;
  int col = -1;
  for (size_t i = 0; i < t.columns.size(); ++i) {
    const Column& c = t.columns[i];
    if (c.activity == 1 && M_XPOS >= c.x && M_XPOS <= c.x + Column_Width(c)) col = static_cast<int>(i);
  }
  if (col < 0) return false;
  size_t r = static_cast<size_t>(t.table_scroll + k);
  if (r > t.table_rows.size()) return false;  // only the first free row starts a new one
  const bool is_new = r == t.table_rows.size();
  if (is_new && t.max_rows >= 0 && static_cast<int>(t.table_rows.size()) >= t.max_rows)
    return false;
  Row row = is_new ? New_Row(t) : t.table_rows[r];
  Column& column = t.columns[static_cast<size_t>(col)];
  const int top = t.y1 + k * t.row_height;
  bool changed = false;
  if (column.is_text && !column.choices.empty()) {
    std::vector<MEN_TEXT_t> entries;
    for (const std::string& s : column.choices)
      entries.push_back(MEN_TEXT_t{const_cast<char*>(s.c_str()), 1, nullptr, nullptr, 0, nullptr});
    MEN_HEAD_t menu{static_cast<int>(entries.size()), 0, 0, 0, 0, entries.data()};
    const int chosen = Menue_Manager(&menu);
    if (chosen > 0) {
      row.texts[static_cast<size_t>(col)] = column.choices[static_cast<size_t>(chosen - 1)];
      changed = true;
    }
  } else if (column.is_text) {
    std::vector<char> buf(static_cast<size_t>(column.width) + 1, '\0');
    std::strncpy(buf.data(), row.texts[static_cast<size_t>(col)].c_str(), buf.size() - 1);
    Short_Edit_Text(column.x, top - 3, buf.data(), column.width, 0);
    row.texts[static_cast<size_t>(col)] = buf.data();
    changed = LAST_SHEET_EDIT_KEY != VUK_KEY_ESC;
  } else {
    double v = row.numbers[static_cast<size_t>(col)];
    Short_Edit_Float(column.x, top - 3, column.format.c_str(), &v);
    if (LAST_SHEET_EDIT_KEY != VUK_KEY_ESC) {
      row.numbers[static_cast<size_t>(col)] = v;
      changed = true;
    }
  }
  if (changed) {
    if (is_new)
      t.table_rows.push_back(row);
    else
      t.table_rows[r] = row;
  }
  Redraw(t);
  if (changed) Poll_Table(t, static_cast<int>(r), col);
  if (changed) *id = column.return_id;
  return changed;
}

// --- Input on the top sheet ---------------------------------------------------

void Scroll_Area(Control& a, int dx, int dy) {
  const int rx = std::max(0, a.extent_w - (a.x2 - a.x1));
  const int ry = std::max(0, a.extent_h - (a.y2 - a.y1));
  const int sx = std::clamp(a.scroll_x + dx, 0, rx);
  const int sy = std::clamp(a.scroll_y + dy, 0, ry);
  if (sx == a.scroll_x && sy == a.scroll_y) return;
  a.scroll_x = sx;
  a.scroll_y = sy;
  Draw_Guard guard;
  Draw_Area(a);
  if (Control* v = Propsheet_Find(a.vslider)) Draw_Control(*v);
  if (Control* h = Propsheet_Find(a.hslider)) Draw_Control(*h);
  pxFlsh();
}

// A press on an area's slider: beside the thumb a page towards the press;
// on it a drag, the area scrolling with the thumb as it follows the mouse
// until the button is released (a key ends it too and stays for the sheet).
void Slider_Press(Control& c) {
  const int handle = c.handle;
  const bool vertical = c.kind == PS_VSLIDER;
  Control* a = Propsheet_Find(c.area);
  if (!a) return;
  const Slider_Geometry g = Slider_Thumb(c, *a);
  const int at = vertical ? M_YPOS : M_XPOS;
  if (at < g.thumb_first || at > g.thumb_first + g.thumb) {
    const int page = (vertical ? a->y2 - a->y1 : a->x2 - a->x1) * (at < g.thumb_first ? -1 : 1);
    Scroll_Area(*a, vertical ? 0 : page, vertical ? page : 0);
    return;
  }
  const int grab = at - g.thumb_first;
  int last = at;
  while (M_LEFT) {
    Vuk_Event e;
    Vuk_Next_Event(Vuk_Wait{"slider", 0}, &e);
    // A resize or close was carried out on the way: the sheet may be gone.
    Control* now = Propsheet_Find(handle);
    Control* area = now ? Propsheet_Find(now->area) : nullptr;
    if (!area) return;
    if (e.kind == Vuk_Event::KEY) {
      Vuk_Unget_Event(e);
      return;
    }
    if (e.kind != Vuk_Event::MOUSE) continue;
    Vuk_Apply_Mouse_Event(e);
    const int to = vertical ? M_YPOS : M_XPOS;
    if (to == last) continue;
    last = to;
    const int scroll = Slider_Scroll_At(Slider_Thumb(*now, *area), to - grab);
    Scroll_Area(*area, vertical ? 0 : scroll - area->scroll_x, vertical ? scroll - area->scroll_y : 0);
  }
}

// A press on a slide control: beside the thumb one step towards the press;
// on it a drag, the value following the mouse until the button is released
// (a key ends it too and stays for the sheet).
int Slide_Press(Control& c, int end) {
  const int handle = c.handle;
  const int thumb = Slide_Thumb_X(c, c.dvalue ? *c.dvalue : c.min);
  if (std::abs(M_XPOS - thumb) > kThumbWidth / 2) {
    if (c.dvalue) *c.dvalue = Slide_Stepped(c, M_XPOS > thumb ? 1 : -1);
    Redraw(c);
    return end;
  }
  const int grab = M_XPOS - thumb;
  int last_x = M_XPOS;
  while (M_LEFT) {
    Vuk_Event e;
    Vuk_Next_Event(Vuk_Wait{"slide control", 0}, &e);
    // A resize or close was carried out on the way: the sheet may be gone.
    Control* now = Propsheet_Find(handle);
    if (!now) return kGoOn;
    if (e.kind == Vuk_Event::KEY) {
      Vuk_Unget_Event(e);
      break;
    }
    if (e.kind != Vuk_Event::MOUSE) continue;
    Vuk_Apply_Mouse_Event(e);
    if (M_XPOS == last_x || !now->dvalue) continue;
    last_x = M_XPOS;
    const double value = Slide_Value_At(*now, M_XPOS - grab);
    if (value != *now->dvalue) {
      *now->dvalue = value;
      Redraw(*now);
    }
  }
  return end;
}

}  // namespace

// The control that takes a press at (x, y): fields and buttons before
// escape areas and registers, later ones before earlier ones.
Control* Control_At(Sheet& s, int x, int y, bool include_hidden) {
  Control* behind = nullptr;
  for (auto it = s.controls.rbegin(); it != s.controls.rend(); ++it) {
    Control* c = Propsheet_Find(*it);
    if (!c || (!include_hidden && c->activity == 0) || !Inside(*c, x, y)) continue;
    if (c->kind == PS_MEMBER) {
      const Control* reg = Propsheet_Find(c->reg);
      if (reg && reg->activity == 0) continue;
    }
    if (c->kind == PS_ESCAPE || c->kind == PS_REGISTER || c->kind == PS_AREA) {
      if (!behind || (behind->kind != PS_ESCAPE && c->kind == PS_ESCAPE)) behind = c;
      continue;
    }
    return c;
  }
  return behind;
}

// Carries out a press of the left button on the control. Returns the id
// that ends the edit, kGoOn when it does not end it.
int Press(Control& c) {
  if (!Takes_Input(c)) return kGoOn;
  const int end = c.id != 0 ? c.id : kGoOn;
  switch (c.kind) {
    case PS_BUTTON:
      return end;
    case PS_CLOSEBOX:
      return c.id;
    case PS_HELP:
      Helpview(c.help_key.c_str());
      return kGoOn;
    case PS_ESCAPE:
      return c.id;
    case PS_LOGICAL:
      if (c.ivalue) *c.ivalue = *c.ivalue ? 0 : 1;
      Redraw(c);
      return end;
    case PS_ALTERNATIV:
      if (c.ivalue) *c.ivalue = c.own_value;
      Redraw_Group(c);
      return end;
    case PS_FLOAT:
    case PS_TEXT:
    case PS_STRINGLIST: {
      if (M_XPOS > c.box_x2) {  // single-step arrows
        const int dir = M_YPOS <= (c.y1 + c.y2) / 2 ? 1 : -1;
        if (c.kind == PS_FLOAT && c.dvalue) {
          *c.dvalue = std::clamp(*c.dvalue + dir * c.step, c.min, c.max);
        } else if (c.kind == PS_STRINGLIST && c.ivalue && !c.entries.empty()) {
          *c.ivalue = std::clamp(*c.ivalue - dir, 0, static_cast<int>(c.entries.size()) - 1);
        }
        Redraw(c);
        return end;
      }
      if (c.kind == PS_STRINGLIST) return Run_Drop_List(c) ? end : kGoOn;
      // Keys typed before the field opened are not its input.
      while (hitkey() >= 0) getkey();
      if (c.kind == PS_FLOAT && c.dvalue) {
        Short_Edit_Float(c.x1, c.y1, c.format.c_str(), c.dvalue);
      } else if (c.kind == PS_TEXT && c.buffer) {
        if (c.max_len > c.visible) Set_Short_Edit_Text_Scrollmode(c.max_len);
        Short_Edit_Text(c.x1, c.y1, c.buffer, c.visible, 0);
      }
      Redraw(c);
      return end;
    }
    case PS_MEMBER: {
      Control* reg = Propsheet_Find(c.reg);
      if (reg && reg->selected != c.id) {
        reg->selected = c.id;
        Clear_Register_Page(*reg);
      }
      return c.id;
    }
    case PS_TABEL: {
      int id = 0;
      Edit_Table_Cell(c, &id);
      return id > 0 ? id : kGoOn;
    }
    case PS_VSLIDER:
    case PS_HSLIDER:
      Slider_Press(c);
      return kGoOn;
    case PS_SLIDE:
      return Slide_Press(c, end);
    case PS_REGISTER:
    case PS_AREA:
      return kGoOn;
  }
  return kGoOn;
}

// A wheel turn at the mouse: scrolls the area or table under it.
void Wheel(Sheet& s) {
  const int turn = M_SCROLL;
  if (!turn) return;
  for (auto it = s.controls.rbegin(); it != s.controls.rend(); ++it) {
    Control* c = Propsheet_Find(*it);
    if (!c || c->activity != 1 || !Inside(*c, M_XPOS, M_YPOS)) continue;
    if (c->kind == PS_AREA && (c->vslider || c->hslider)) {
      M_SCROLL = 0;
      if (c->vslider)
        Scroll_Area(*c, 0, -turn * c->step_y);
      else
        Scroll_Area(*c, -turn * c->step_x, 0);
      return;
    }
    if (c->kind == PS_TABEL) {
      M_SCROLL = 0;
      const int top = std::max(0, static_cast<int>(c->table_rows.size()) + 1 - c->rows);
      c->table_scroll = std::clamp(c->table_scroll - turn, 0, top);
      Redraw(*c);
      Poll_Table(*c, -1, -1);
      return;
    }
  }
}

// Handles the mouse state just taken (bits) on the sheet.
int Handle_Mouse(Sheet& s, int bits) {
  if (bits & VUK_MSG_WHEEL) Wheel(s);
  if (bits & (VUK_MSG_LEFT_DOWN | VUK_MSG_RIGHT_DOWN)) {
    const bool outside = M_XPOS < s.x1 || M_XPOS > s.x2 || M_YPOS < s.y1 || M_YPOS > s.y2;
    if (outside) return s.outside_id ? s.outside_id : kGoOn;
    Control* c = Control_At(s, M_XPOS, M_YPOS);
    if (!c && !(s.menu && (bits & VUK_MSG_RIGHT_DOWN))) return kGoOn;
    if (c && (bits & VUK_MSG_LEFT_DOWN)) return Press(*c);
    if (s.menu) {
      Menue_Manager(s.menu);
      return kGoOn;
    }
    // The right button reaches only areas (their owners look at it).
    if (c && c->kind == PS_ESCAPE && c->activity == 1) return c->id;
    return kGoOn;
  }
  if (bits & VUK_MSG_MOVE) {
    int now = 0;
    for (int h : s.controls) {
      Control* c = Propsheet_Find(h);
      if (c && c->kind == PS_ESCAPE && c->mouse_move && c->activity == 1 &&
          Inside(*c, M_XPOS, M_YPOS))
        now = c->handle;
    }
    const int before = s.mouse_area;
    s.mouse_area = now;
    if (now && now != before) return Propsheet_Find(now)->id;
  }
  return kGoOn;
}

int Handle_Key(Sheet& s, const Vuk_Event& key) {
  // A key over an area that follows the mouse (a view area) is the area's:
  // it goes back unread, and the area's owner takes it.
  for (auto it = s.controls.rbegin(); it != s.controls.rend(); ++it) {
    const Control* c = Propsheet_Find(*it);
    if (c && c->kind == PS_ESCAPE && c->mouse_move && c->activity == 1 &&
        Inside(*c, M_XPOS, M_YPOS)) {
      Vuk_Unget_Event(key);
      return c->id;
    }
  }
  if (key.key == VUK_KEY_ESC && s.has_break) return s.break_id;
  if (key.key == VUK_KEY_ENTER && s.ok_key_id) return s.ok_key_id;
  if (s.key_id) {
    Vuk_Unget_Event(key);
    return s.key_id;
  }
  return kGoOn;
}

bool Return_Flag_Set(Sheet& s) {
  if (s.return_flag && *s.return_flag) {
    s.return_flag = nullptr;
    return true;
  }
  return false;
}

void Run_Idle() {
  if (g_ps.always && g_ps.always_on) g_ps.always();
  if (g_ps.idle) g_ps.idle();
}

}  // namespace propsheet_internal
