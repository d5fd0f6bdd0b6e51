/*
 * Runs modal dialogs of one or more pages, with tabs, scrollable page areas, tables and a button
 * row. Wizard_Dialog and Wizard_Dialog_Plain work out the geometry, push a level on the step
 * dialog stack, build the sheet and then share Run_Loop and Finish. Run_Loop settles the current
 * page, paints it, waits for a control id and acts on it until the dialog is confirmed or
 * cancelled. The functions at the end change the innermost level of that stack; the loop picks up
 * their page changes and requests as it runs. Centres and last pages outlive a dialog in g_wizard.
 */
#include "vuklib/wizard.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "itools/drawtext.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"
#include "vuklib/dropdown.h"
#include "vuklib/form.h"
#include "vuklib/stepdlg.h"
#include "vuklib/tableslot.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_draw.h"
#include "vuklib/viewarea_events.h"

namespace {

constexpr int kSliderWidth = 17;
constexpr int kRowHeight = 20;
constexpr int kLabelFont = 4096;
constexpr int kNormalText = -9;
// The longest status text that is drawn; Draw_Status cuts there.
constexpr int kStatusLength = 200;
// The control count given to Define_Prop_Sheet by Wizard_Dialog_Plain; Wizard_Dialog computes its
// own from the reserve and the page count.
constexpr int kPlainControls = 140;
// The "Weiter" button's text: the word and six blanks.
constexpr const char* kWeiter = "Weiter      ";

// A remembered dialog centre: the screen centre until a dialog moved it.
struct Wizard_Centre {
  bool set = false;
  int x = 0, y = 0;
  // Takes the screen size at the first dialog and not when g_wizard is constructed. After a reset
  // the next dialog starts from the screen centre again.
  void Ensure() {
    if (set) return;
    x = NPIXEL_X / 2;
    y = NPIXEL_Y / 2;
    set = true;
  }
};

// What lives on between dialogs. The two runners keep separate centres, so moving a dialog of one
// does not shift those of the other.
struct Wizard_Module {
  Wizard_Centre centre;        // Wizard_Dialog
  Wizard_Centre plain_centre;  // Wizard_Dialog_Plain
  // Read by Wizard_Dialog only; Wizard_Dialog_Plain moves the mouse whatever this says.
  int mouse_to_button = 1;
  int plain_last_page[kStepDialogLevels] = {};  // per nesting depth

  void Reset() { *this = Wizard_Module{}; }
};
Wizard_Module g_wizard;
// The initializer registers the reset when the program loads. g_wizard is defined above it and so
// exists before the lambda could run.
const int kWizardRegistered = Register_State_Reset([] { g_wizard.Reset(); });

// One running dialog: its geometry, its controls and how far it was built,
// so that an early end (also by an exception) takes everything away.
struct Runner {
  bool plain = false;
  Wizard_Descriptor* d = nullptr;
  Wizard_Page* pages = nullptr;
  int n = 0;
  int kind = 0;
  // -1 until a level is pushed and again after Finish, which takes it as nothing to undo. L() may
  // be called only in between.
  int level = -1;
  int left = 0, top = 0, right = 0, bottom = 0;
  int x0 = 0, y0 = 0;          // the sheet's initial top-left corner
  int disp_x = 0, disp_y = 0;  // bound to the sheet's displacement
  int band_x1 = 0, band_y1 = 0, band_x2 = 0, band_y2 = 0;
  int tab_width = 0;
  std::vector<int> tab_x;       // label x per page, -1 for a hidden page
  std::vector<int> hovering;    // per page: entered in the hover table
  std::vector<int> painted_ok;  // per page: has an area to paint
  // Compared by zero or not zero only, so that a tab is switched just when its page changes
  // between the two.
  std::vector<int> last_state;  // the older runner: page states of the last pass
  int focus = -1;
  int cancel_id = kWizardCancelId, confirm_id = kWizardConfirmId;
  // confirm_x stays -1 without a confirm button; the status text then ends at the centre.
  int help_x = 0, confirm_x = -1, centre_x = 0;
  void (*status_text)(char*) = nullptr;
  // The value pxBuff(-1) returned at the start, put back whenever the loop is about to wait for
  // input.
  int buffer_state = 0;
  bool sheet = false;
  bool ended = false;  // the loop has finished normally

  Step_Dialog_Level& L() const { return *Step_Dialog_Level_At(level); }
  Wizard_Page& Page(int p) const { return pages[p]; }
};

// Looked at by Wizard_Dialog only: the plain runner gives such a page a tab and an area like the
// others. State 0 is different: the tab exists but the page cannot be current.
bool Hidden(const Wizard_Page& p) { return p.state == -2; }

// --- Building ---------------------------------------------------------------------

// Tab labels over the register band; the register's own drawing covers
// them, so they are drawn again on every pass.
void Draw_Tab_Labels(Runner& r) {
  if (r.n < 2) return;
  const Step_Dialog_Level& l = r.L();
  const char* picture = r.d ? r.d->register_picture : "";
  // A register picture replaces the labels altogether. The plain runner has no descriptor and so
  // draws its labels itself.
  if (picture && *picture) {
    pxDrawTransparentDIB(picture, r.band_x1, r.band_y1, r.band_x2, r.band_y2, 0, 0, 192, 192, 192);
    return;
  }
  for (int p = 0; p < r.n; ++p) {
    const int x = r.tab_x[static_cast<size_t>(p)];
    if (x < 0) continue;
    const Wizard_Page& page = r.Page(p);
    int colour = kNormalText;
    // A page with state 0 that is not current gets its disabled colour in both runners. Otherwise
    // only the plain runner uses the page's own colour, and Wizard_Dialog draws in the normal one.
    if (page.state == 0 && p != l.current_page)
      colour = page.disabled_label_colour;
    else if (r.plain)
      colour = page.label_colour;
    if (page.caption[0]) {
      Draw_Text_In_Colour(x, r.band_y2 - 18, page.caption, kLabelFont, colour);
      // The same caption again, one pixel to the right, which thickens it against the name below.
      Draw_Text_In_Colour(x + 1, r.band_y2 - 18, page.caption, kLabelFont, colour);
      Draw_Text_In_Colour(x, r.band_y2 - 6, page.name, kLabelFont, colour);
    } else {
      Draw_Text_In_Colour(x, r.band_y2 - 10, page.name, kLabelFont, colour);
    }
  }
  pxFlsh();
}

// The register band and one member per page (hidden pages get an empty
// hidden member at the right edge). tabs_right is the register's right edge,
// page_bottom its bottom.
void Build_Register(Runner& r, int tabs_right, int page_bottom, bool automatic) {
  Step_Dialog_Level& l = r.L();
  pxFgc(GetVUKColor(-1));
  pxRect(r.band_x1, r.band_y1, r.band_x2, r.band_y2);
  l.register_handle = Add_Register_to_PS(r.band_x1, r.band_y1, tabs_right, page_bottom, r.band_y2);
  int last_visible = -1;
  // The last page with a tab, which need not be the last page: its tab is the one stretched to the
  // right edge.
  for (int p = 0; p < r.n; ++p)
    if (r.plain || !Hidden(r.Page(p))) last_visible = p;
  int i = 0;
  for (int p = 0; p < r.n; ++p) {
    const size_t sp = static_cast<size_t>(p);
    if (!r.plain && Hidden(r.Page(p))) {
      // The member of a hidden page has no width, but it keeps members[p] and the id kWizardTabId
      // + p in step with the page number, on which the loop relies.
      l.members[sp] =
          Add_Member_to_Register(l.register_handle, kWizardTabId + p, tabs_right, tabs_right);
      Change_Activity_PS(l.members[sp], 0);
      continue;
    }
    // i counts the tabs placed, not the pages, so hidden pages leave no gap. With band_x1 = 100
    // and tab_width = 50 the first tab runs from 100 to 150 and the second from 151 to 201.
    const int x1 = r.band_x1 + i * (r.tab_width + 1);
    int x2 = r.band_x1 + i + (i + 1) * r.tab_width;
    // The integer division behind tab_width can leave some pixels over; the last tab takes them.
    if (p == last_visible && automatic) x2 = tabs_right;
    l.members[sp] = Add_Member_to_Register(l.register_handle, kWizardTabId + p, x1, x2);
    r.tab_x[sp] = r.band_x1 + 8 + i * (r.tab_width + 1);
    ++i;
  }
}

// The view area, escape area, hover entry and table slot of a page over the
// rectangle.
void Build_Page_Area(Runner& r, int p, int x1, int y1, int x2, int y2) {
  Step_Dialog_Level& l = r.L();
  Wizard_Page& page = r.Page(p);
  const size_t sp = static_cast<size_t>(p);
  const int area = Add_Scrollable_View_Area(x1, y1, x2, y2, page.horizontal_scroll ? 1 : 0,
                                            page.vertical_scroll ? 1 : 0);
  if (area < 0) return;
  // Leaves out the strips of the scroll bars the page has, 17 pixels each, so a click on a bar is
  // not reported as one on the page.
  const int escape =
      Add_Escape_Area_to_PS(x1, y1, x2 - (page.vertical_scroll ? kSliderWidth : 0),
                            y2 - (page.horizontal_scroll ? kSliderWidth : 0), 1, kWizardAreaId + p);
  Set_Escape_Area_to_MouseMoveEvent(escape);
  // Only the current page's area is shown and takes the mouse.
  View_Area_Set_Activity(area, 0);
  Change_Activity_PS(escape, 0);
  l.areas[sp] = area;
  l.escape_areas[sp] = escape;
  // The hover table keeps pointers to disp_x and disp_y, so the Runner must neither move nor end
  // before Finish has unregistered the area. Kinds 1 and 3 do not hover.
  if (r.plain || (r.kind != 1 && r.kind != 3))
    r.hovering[sp] = Hover_Register_Area(escape, area, x1, y1, x2, y2, &r.disp_x, &r.disp_y);
  r.painted_ok[sp] = 1;
  // A page without row records has no table to keep.
  if (page.table_row_size > 0) {
    // Without a width of its own the table fills the page up to 10 pixels from the edge or scroll
    // bar: in an area 400 wide with a vertical bar it ends at 400 - 17 - 10 = 373.
    const int right = page.table_width >= 1
                          ? page.table_x + page.table_width
                          : (x2 - x1) - (page.vertical_scroll ? kSliderWidth : 0) - 10;
    const int slot = Table_Slot_Create(area, page.table_y, page.table_x, right, kRowHeight,
                                       page.table_row_size, page.table_callback);
    l.table_slots[sp] = slot;
    if (slot < 0) r.painted_ok[sp] = 0;  // all slots taken: neither painted nor shown
  }
}

int Add_Symbol_Button(int x, int y, int id, const PS_Raster* face, const char* comment) {
  const int h = Add_Single_Button_to_PS(x, y, id, 1, 0, face, 0);
  Set_Comment_to_Button_PS(h, comment);
  return h;
}

int Add_Help(int x, int y, const char* key) {
  const int h = Add_Help_to_PS(x, y, key ? key : "");
  Set_Comment_to_Button_PS(h, "Hilfe");
  return h;
}

// Called after all controls are added. Passing disp_x and disp_y ties them to the sheet; the
// position recorded in the level is the initial corner plus that displacement.
void Bind_Sheet(Runner& r) {
  Activate_Prop_Sheet();
  pxBuff(r.buffer_state);
  Prop_Sheet_Displacement(&r.disp_x, &r.disp_y);
  r.L().sheet_x = r.x0 + r.disp_x;
  r.L().sheet_y = r.y0 + r.disp_y;
}

// --- Running ----------------------------------------------------------------------

void Draw_Status(Runner& r) {
  if (!r.status_text) return;
  // Room beyond the 200 characters, so that a callback writing a little
  // too much does not overrun the runner's stack.
  char text[4 * kStatusLength + 1] = {};
  r.status_text(text);
  text[kStatusLength] = '\0';
  const int x1 = r.help_x + 30;
  // Stops 20 pixels before the confirm button, or at the sheet's centre when there is none.
  const int x2 = r.confirm_x >= 0 ? r.confirm_x - 20 : r.centre_x;
  // The stored coordinates are those from before any move, so the displacement is added on every
  // draw.
  Draw_Framed_Text_Area(x1 + r.disp_x, r.bottom - 26 + r.disp_y, x2 + r.disp_x,
                        r.bottom - 9 + r.disp_y, text, 209, 1, kLabelFont, BLACK_CI, BUTTON_CI);
}

// Shows page p: clears the area, lets the page draw its form, adds the table, then turns on the
// view area and its escape area. The counterpart is Hide_Page.
void Paint_Page(Runner& r, int p) {
  if (p < 0 || p >= r.n || !r.painted_ok[static_cast<size_t>(p)]) return;
  Step_Dialog_Level& l = r.L();
  Wizard_Page& page = r.Page(p);
  const size_t sp = static_cast<size_t>(p);
  const int area = l.areas[sp];
  const int slot = l.table_slots[sp];
  View_Area_Clear(area);
  Form_Begin(area);
  if (page.paint) page.paint(area, slot);
  // Comes after the page's own paint, so a call of Wizard_Set_Page_Table_Shown made there already
  // counts in this pass.
  if (slot >= 0 && l.table_shown[sp]) Table_Slot_Draw(slot);
  // The scroll position kept from the last opening is in pixels.
  if (page.scroll_x > 0 || page.scroll_y > 0) {
    if (View_Area* a = View_Area_Record(area)) {
      a->scroll_x = std::max(page.scroll_x, 0);
      a->scroll_y = std::max(page.scroll_y, 0);
    }
    // Used once. Left in place, the old position would be set again by the next repaint and undo
    // the user's scrolling.
    page.scroll_x = page.scroll_y = -1;
  }
  View_Area_Set_Activity(area, 1);
  View_Area_Refresh(area);
  Change_Activity_PS(l.escape_areas[sp], 1);
}

// Only switches the two areas off. The view area lives on, and its scroll position is still there
// for the next visit or for Finish.
void Hide_Page(Runner& r, int p) {
  if (p < 0 || p >= r.n) return;
  const Step_Dialog_Level& l = r.L();
  const size_t sp = static_cast<size_t>(p);
  if (l.areas[sp] >= 0) View_Area_Set_Activity(l.areas[sp], 0);
  if (l.escape_areas[sp] >= 0) Change_Activity_PS(l.escape_areas[sp], 0);
}

// Which page is current after the page states were looked at.
int Settle_Current(Runner& r, int current, int painted) {
  // A dialog with one page has no register, and its page stays current whatever its state.
  if (r.n < 2) return current;
  Step_Dialog_Level& l = r.L();
  if (r.plain) {
    for (int p = 0; p < r.n; ++p) {
      const size_t sp = static_cast<size_t>(p);
      const int state = r.Page(p).state;
      // Tells the register only about a change between 0 and not 0. last_state starts at 1, so a
      // page that opens with state 0 is switched off in the first pass.
      if ((state == 0) != (r.last_state[sp] == 0))
        Change_Activity_PS(l.members[sp], state != 0 ? 1 : -1);
      r.last_state[sp] = state;
    }
    // Steps one page to the left, from 2 to 1, or from page 0 to page 1, which exists because
    // there are at least two. The state of the new page is looked at in the next pass.
    if (r.Page(current).state == 0) current = current > 0 ? current - 1 : 1;
  } else if (r.Page(current).state == 0) {
    // A page with state 0 was asked for: stay on the one already shown. If the shown page itself
    // has turned to 0, current equals painted and the first page with another state is taken; if
    // there is none, the page stays.
    if (painted >= 0 && current != painted) {
      current = painted;
    } else {
      for (int p = 0; p < r.n; ++p)
        if (r.Page(p).state != 0) {
          current = p;
          break;
        }
    }
  }
  // The register may already mark the tab that was clicked, so the mark is set again after a
  // refused change.
  Set_Selected_Register_Member(l.register_handle, kWizardTabId + current);
  return current;
}

// Undoes what was built. normal: the dialog ended through its loop (the
// centre moves, on_close is called, the pages keep their scroll positions).
void Finish(Runner& r, bool normal) {
  // Makes a second call harmless, since level is -1 once everything is gone.
  if (r.level < 0) return;
  Step_Dialog_Level& l = r.L();
  Wizard_Centre& centre = r.plain ? g_wizard.plain_centre : g_wizard.centre;
  // Moves the remembered centre by as much as the user moved the sheet. The plain runner stored
  // its centre before the loop and does not follow later moves.
  if (normal && !r.plain) {
    centre.x += r.disp_x;
    centre.y += r.disp_y;
  }
  Step_Dialog_End_Level(r.level);
  // Backwards through the pages, because Hover_Unregister_Area is not told which area to remove;
  // the entries are taken away in the reverse of the order they were made in.
  for (int p = r.n - 1; p >= 0; --p) {
    const size_t sp = static_cast<size_t>(p);
    const int area = l.areas[sp];
    if (area < 0) continue;
    if (normal) {
      int32_t sx = 0, sy = 0;
      View_Area_Inquire(area, &sx, &sy);
      // Written into the caller's pages, so reopening with the same array starts at the same place
      // through Paint_Page.
      r.Page(p).scroll_x = sx;
      r.Page(p).scroll_y = sy;
    }
    // The table slot belongs to the view area and is freed before it.
    Table_Slot_Free_Area(area);
    View_Area_Delete(area);
    if (r.hovering[sp]) Hover_Unregister_Area();
    l.areas[sp] = -1;
  }
  // The page areas are gone by now, but the sheet and the level still exist while on_close runs.
  if (normal && r.d && r.d->on_close) r.d->on_close();
  // The next dialog with the same descriptor opens on this page, after a cancel too. The plain
  // runner has no descriptor and remembers the page by nesting depth.
  if (r.d) r.d->start_page = l.current_page;
  if (r.plain) g_wizard.plain_last_page[r.level] = l.current_page;
  if (r.sheet) Undefine_Prop_Sheet();
  r.sheet = false;
  // The reference l must not be used after this.
  Step_Dialog_Pop();
  r.level = -1;
}

// Takes everything away when the runner leaves by an exception.
struct Finish_Guard {
  Runner& r;
  ~Finish_Guard() {
    // Passes false, so an early end calls no on_close and remembers neither the centre nor scroll
    // positions.
    if (!r.ended) Finish(r, false);
  }
};

// The input loop; 1 confirmed, 0 cancelled.
int Run_Loop(Runner& r) {
  Wizard_Descriptor* d = r.d;
  int painted = -1;
  for (;;) {
    Step_Dialog_Level& l = r.L();
    // Clears requests left from a pass whose end was refused; they would otherwise be raised again
    // at once. Requests made before the loop, as from on_open, are dropped here too.
    l.confirm_request = l.cancel_request = 0;
    Draw_Status(r);
    if (r.focus >= 0) Change_Activity_PS(r.focus, 1);
    pxBuff(1);
    // Runs before current_page is read, so a page or state it sets already counts in this pass.
    if (d && d->on_pass) d->on_pass(l.current_page);
    int current = std::clamp(l.current_page, 0, r.n - 1);
    if (painted >= 0 && current != painted) {
      Hide_Page(r, painted);
      // A nonzero answer refuses the change. The old page was already hidden above; Paint_Page
      // turns it on again below. In the first pass nothing is painted yet and the callback is not
      // asked.
      if (d && d->on_page_change && d->on_page_change(painted, current)) current = painted;
    }
    current = Settle_Current(r, current, painted);
    l.current_page = current;
    Draw_Tab_Labels(r);
    Paint_Page(r, current);
    // A paint that changed what it had already drawn can ask for one more. The flag is cleared
    // first, and at most two paints happen in a pass, so a page that asks each time cannot hang
    // the loop.
    if (l.repaint_request) {
      l.repaint_request = 0;
      Paint_Page(r, current);
    }
    painted = current;
    pxBuff(r.buffer_state);

    int id = 0;
    // An id put here by the caller or a callback is handled as if its control had been used,
    // without waiting. It is reset to -1 so that it counts once.
    if (d && d->preset_id >= 0) {
      id = d->preset_id;
      d->preset_id = -1;
    } else {
      id = Edit_Prop_Sheet();
    }
    // The user may have moved the sheet during the input, so the displacement is fetched before a
    // callback can ask for the position.
    Inquire_Prop_Sheet_Displacement(&r.disp_x, &r.disp_y);
    l.sheet_x = r.x0 + r.disp_x;
    l.sheet_y = r.y0 + r.disp_y;

    int end = 0;  // 1 cancelled, 2 confirmed
    if (id == r.cancel_id) {
      end = 1;
    } else if (id == r.confirm_id) {
      end = 2;
    } else {
      int handled = 0;
      // Cancel and confirm never arrive here. A nonzero answer keeps the id from the tabs and page
      // areas below; hovering is off while the callback runs.
      if (d && d->on_control) {
        Hover_Activate(0);
        handled = d->on_control(id);
        Hover_Activate(1);
      }
      if (!handled) {
        // Tabs and page areas each own 1000 ids, and the page number is the offset: kWizardTabId +
        // 2 is the tab of page 2. Ids beyond the page count are ignored.
        if (id >= kWizardTabId && id < kWizardTabId + 1000 && r.n > 1) {
          if (id - kWizardTabId < r.n) l.current_page = id - kWizardTabId;
        } else if (id >= kWizardAreaId && id < kWizardAreaId + 1000) {
          const int p = id - kWizardAreaId;
          if (p < r.n && l.areas[static_cast<size_t>(p)] >= 0) {
            const int slot = l.table_slots[static_cast<size_t>(p)];
            // The table is offered the event first; the page's own fields get it only when the
            // table answers 0 or there is none.
            const int taken = slot >= 0 ? Table_Slot_Handle_Event(slot) : 0;
            if (taken == 0) View_Area_Edit(l.areas[static_cast<size_t>(p)]);
          }
        }
      }
    }
    // A button decides before any request, and a cancel request wins over a confirm request made
    // in the same pass.
    if (!end) end = l.cancel_request ? 1 : l.confirm_request ? 2 : 0;
    if (end == 1) {
      // A nonzero answer keeps the dialog open. Cancelling skips the level check, so entries that
      // would fail it do not hold the user back.
      if (!r.plain && d && d->on_cancel && d->on_cancel()) continue;
      return 0;
    }
    if (end == 2) {
      // The fields are checked before on_confirm is asked, so that callback runs only after the
      // check has passed. A nonzero result of either goes on with the dialog.
      if (Step_Dialog_Level_Check(r.level)) continue;
      if (!r.plain && d && d->on_confirm && d->on_confirm()) continue;
      return 1;
    }
  }
}

}  // namespace

// --- Defaults ------------------------------------------------------------------------

void Wizard_Init(Wizard_Descriptor* descriptor) {
  (void)kWizardRegistered;
  // Overwrites the whole descriptor without freeing anything, so it belongs before the fields are
  // set.
  if (descriptor) *descriptor = Wizard_Descriptor{};
}

void Wizard_Init_Pages(int n, Wizard_Page* pages) {
  if (!pages) return;
  for (int i = 0; i < n; ++i) pages[i] = Wizard_Page{};
}

// --- The runner ---------------------------------------------------------------------

// Puts the form state back as it was before a dialog ran, on every way
// out: a dialog opened from a page painter leaves the outer form to go on,
// and one that ended leaves no pointers into its finished pages behind.
struct Form_State_Guard {
  // A copy and not a reference: Form_Current refers to the live state, which the dialog's own
  // pages overwrite through Form_Begin.
  Form_State saved = Form_Current();
  ~Form_State_Guard() { Form_Current() = saved; }
};

// Returns 1 when confirmed and 0 when cancelled, but also 0 for missing arguments or when no level
// could be pushed. Locals are destroyed in reverse order, so the sheet is taken down before the
// outer form state comes back.
int Wizard_Dialog(Wizard_Descriptor* d, int n, Wizard_Page* pages) {
  Form_State_Guard form_guard;
  Hover_Service();
  // Lists and text editors of the pages need their runners.
  Install_View_Area_Field_Editors();
  if (!d || !pages || n < 1) return 0;
  Runner r;
  r.d = d;
  r.pages = pages;
  r.n = n;
  // An unknown kind is treated as 0, the dialog with cancel, help and confirm.
  r.kind = d->kind >= 0 && d->kind <= 8 ? d->kind : 0;
  r.status_text = d->status_text;
  r.buffer_state = pxBuff(-1);
  const int kind = r.kind;
  const bool whole_screen = kind == 4 || kind == 8;
  // T and B are the rows kept free above and below the pages for title and buttons. Whole-screen
  // dialogs have neither, and kind 2 has no button row.
  const int T = whole_screen ? 0 : 33;
  const int B = (kind == 2 || whole_screen) ? 0 : 27;
  int R = 0, G = 0, P = 0;
  // Only several pages need a register of height R and a border P around the page. Without a
  // height of its own R is 30 and G is 40; for a single page all three stay 0.
  if (n > 1) {
    R = d->register_height < 1 ? 30 : d->register_height;
    G = R + 10;
    P = 10;
  }
  const int ml = d->margin_left, mr = d->margin_right, mt = d->margin_top, mb = d->margin_bottom;
  // The page width is limited to the screen before the border is added: a width of 600 with tabs
  // and no margins gives 620 where the screen has room.
  const int W = std::min(d->width, NPIXEL_X - 2 * P - ml - mr - 15) + 2 * P;
  int visible = 0;
  for (int p = 0; p < n; ++p)
    if (!Hidden(pages[p])) ++visible;
  const bool automatic = d->tab_width < 1;
  // With every page hidden there is no tab to share the width.
  r.tab_width = automatic ? (visible > 0 ? (W - (visible - 1)) / visible : W) : d->tab_width;

  r.level = Step_Dialog_Push(d, pages, n);
  if (r.level < 0) return 0;
  // From here on every way out, including an exception in a callback, goes through Finish. It is
  // declared after r and so runs while r still exists.
  Finish_Guard early{r};
  const size_t sn = static_cast<size_t>(n);
  r.tab_x.assign(sn, -1);
  r.hovering.assign(sn, 0);
  r.painted_ok.assign(sn, 0);
  // The number of controls the sheet is defined with: three pages need the reserve + 15 + 100. A
  // descriptor whose add_controls adds many must raise control_reserve.
  const int controls = d->control_reserve + 5 * n + 100;

  if (whole_screen) {
    Init_Mouse_Move_Restriction(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    Set_Prop_Sheet_Screen_Base(2, 2, NPIXEL_X - 10, NPIXEL_Y - 10);
    r.left = 0;
    r.top = 0;
    r.right = NPIXEL_X - 1;
    r.bottom = NPIXEL_Y - 1;
    if (kind == 8) {
      VUKSetMinMaxSize(NPIXEL_X, NPIXEL_Y, NPIXEL_X, NPIXEL_Y);
      pxFgc(MENUE_CI);
      pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    }
    Set_NoFrameFlag_to_Next_PropSheet();
    Define_Prop_Sheet(r.left, r.top, r.right, r.bottom, 0, 0, "", controls, -1);
  } else {
    g_wizard.centre.Ensure();
    // Limits the page height to what the screen leaves after title, register, margins and buttons.
    const int H = std::min(d->height, NPIXEL_Y - 2 * P - R - T - mt - mb - B - 30);
    const int height = H + G + P + T + mt + mb + B;
    const int width = ml + W + mr;
    // Centres by integer halves: centre 500 and width 640 give left 180 and right 819, both edges
    // included.
    r.left = g_wizard.centre.x - width / 2;
    r.right = r.left + width - 1;
    r.top = g_wizard.centre.y - height / 2;
    r.bottom = r.top + height - 1;
    // May change all four edges, so the controls and x0, y0 are worked out only from the corrected
    // values.
    Check_Prop_Sheet_Frames(&r.left, &r.top, &r.right, &r.bottom);
    Define_Prop_Sheet(r.left, r.top, r.right, r.bottom, 1, 0, d->title, controls, 1);
  }
  r.sheet = true;
  r.x0 = r.left;
  r.y0 = r.top;
  Step_Dialog_Level& l = r.L();

  if (n > 1) {
    r.band_x1 = r.left + ml;
    r.band_y1 = r.top + T + mt;
    r.band_x2 = r.right - mr;
    r.band_y2 = r.band_y1 + R;
    Build_Register(r, r.right - mr, r.bottom - mb - B, automatic);
    // Whole-screen dialogs ignore start_page and keep the page the new level came with.
    if (!whole_screen) {
      int start = std::clamp(d->start_page, 0, n - 1);
      // A hidden start page gives way to the first visible one; with every page hidden it stays.
      if (Hidden(pages[start]))
        for (int p = 0; p < n; ++p)
          if (!Hidden(pages[p])) {
            start = p;
            break;
          }
      l.current_page = start;
    }
    Set_Selected_Register_Member(l.register_handle, kWizardTabId + l.current_page);
  }

  for (int p = 0; p < n; ++p) {
    const Wizard_Page& page = pages[p];
    // Such a page gets no area, so painted_ok stays 0 and Paint_Page passes over it.
    if (Hidden(page) || !page.paint) continue;
    int x1 = r.left + P + ml, y1 = r.top + T + mt + R + P;
    int x2 = r.right - P - mr, y2 = r.bottom - P - mb - B;
    // The page's own rectangle can only shrink the common one: a negative offset or a size of 0 or
    // less leaves that edge alone, and the limits keep x1 <= x2 and y1 <= y2. With x1 = 100,
    // area_x = 20 and area_width = 200 the page runs from 120 to 320.
    if (page.area_x >= 0) x1 = std::min(x1 + page.area_x, x2);
    if (page.area_width > 0) x2 = std::min(x2, x1 + page.area_width);
    if (page.area_y >= 0) y1 = std::min(y1 + page.area_y, y2);
    if (page.area_height > 0) y2 = std::min(y2, y1 + page.area_height);
    Build_Page_Area(r, p, x1, y1, x2, y2);
  }

  // Buttons.
  const int button_y = r.bottom - (kind == 8 ? 37 : 29);
  r.centre_x = (r.left + r.right) / 2;
  // A status text needs the middle of the row, so help then moves to the left, next to the cancel
  // button.
  r.help_x = d->status_text ? r.left + ml + 32 : r.centre_x - 23;
  int cancel = -1, confirm = -1, weiter = -1;
  // Kinds 0 and 5 get cancel, help and confirm, 7 cancel and help, 6 confirm alone, and 1, 3 and 8
  // the "Weiter" button. Kinds 2 and 4 get none of these and end through a request, a preset id or
  // a control of their own.
  if (kind == 0 || kind == 5 || kind == 7) {
    cancel = Add_Symbol_Button(r.left + ml - 3, button_y, kWizardCancelId, SYMBOLIC_BREAK_RASTER,
                               "abbrechen");
    if (d->help_key[0]) Add_Help(r.help_x, button_y, d->help_key);
  }
  if (kind == 0 || kind == 5) {
    r.confirm_x = r.right - mr - 23;
    confirm = Add_Symbol_Button(r.confirm_x, button_y, kWizardConfirmId, SYMBOLIC_OK_RASTER,
                                "bestätigen");
  }
  if (kind == 6) {
    r.confirm_x = r.right - mr - 23;
    confirm = Add_Symbol_Button(r.confirm_x, button_y, kWizardConfirmId, SYMBOLIC_OK_RASTER,
                                "bestätigen");
  }
  if (kind == 1 || kind == 3 || kind == 8) {
    // The same button ends kind 1 as cancelled, so the dialog returns 0, and kinds 3 and 8 as
    // confirmed.
    weiter =
        Add_Single_Button_to_PS(r.centre_x - 50, button_y,
                                kind == 1 ? kWizardCancelId : kWizardConfirmId, 1, 0, kWeiter, 0);
  }
  if (kind == 0 || kind == 7) r.focus = cancel;
  if (kind == 5 || kind == 6) r.focus = confirm;
  if (kind == 1 || kind == 3 || kind == 8) r.focus = weiter;

  if (d->add_controls) d->add_controls(r.left, r.top, r.right, r.bottom);
  // Runs once the sheet has its controls and before the first paint, so a page can fill its table
  // through the slot given here.
  for (int p = 0; p < n; ++p)
    if (pages[p].on_open) pages[p].on_open(l.table_slots[static_cast<size_t>(p)]);
  if (g_wizard.mouse_to_button && r.focus >= 0) Move_Mouse_Cursor_to_Button_of_PS(r.focus);
  Bind_Sheet(r);
  const int result = Run_Loop(r);
  // Set before Finish, so the guard does not undo the dialog a second time.
  r.ended = true;
  Finish(r, true);
  return result;
}

int Wizard_Dialog_Single(Wizard_Descriptor* descriptor, Wizard_Page* page) {
  return Wizard_Dialog(descriptor, 1, page);
}

// The runner without a descriptor: fixed margins, the button ids 1 and 2 in place of the wizard's
// own, and none of the descriptor's callbacks. Pages, loop and clean-up are those of
// Wizard_Dialog.
int Wizard_Dialog_Plain(int height, int width, const char* title, int n, Wizard_Page* pages,
                        void (*status_text)(char* text), const char* help_key) {
  Form_State_Guard form_guard;
  Hover_Service();
  Install_View_Area_Field_Editors();
  if (!pages || n < 1) return 0;
  Runner r;
  r.plain = true;
  r.pages = pages;
  r.n = n;
  r.status_text = status_text;
  r.cancel_id = 1;
  r.confirm_id = 2;
  r.buffer_state = pxBuff(-1);
  const bool tabs = n > 1;
  const int extra = tabs ? 40 : 7;
  const int inset = tabs ? 20 : 14;
  const int tab_row = tabs ? 30 : 0;
  const int button_row = tabs ? 35 : 30;
  const int frame_inset = tabs ? 10 : 7;
  const int title_row = tabs ? 40 : 35;
  // The inset counts twice on each side, once inside the page frame and once outside: a width of
  // 400 with tabs gives a page width of 440 and a sheet width of 480.
  const int page_width = std::min(width, NPIXEL_X - inset - 30) + 2 * inset;
  const int sheet_width = page_width + 2 * inset;
  const int page_height = std::min(height, NPIXEL_Y - title_row - button_row - tab_row - 45);
  const int sheet_height = extra + page_height + inset + title_row + button_row;
  r.tab_width = (page_width - (n - 1)) / n;

  r.level = Step_Dialog_Push(nullptr, pages, n);
  if (r.level < 0) return 0;
  Finish_Guard early{r};
  const size_t sn = static_cast<size_t>(n);
  r.tab_x.assign(sn, -1);
  r.hovering.assign(sn, 0);
  r.painted_ok.assign(sn, 0);
  // Counts all tabs as active, as they are when built, so the first pass only has to switch off
  // pages with state 0.
  r.last_state.assign(sn, 1);

  g_wizard.plain_centre.Ensure();
  r.left = g_wizard.plain_centre.x - sheet_width / 2;
  r.right = r.left + sheet_width - 1;
  r.top = g_wizard.plain_centre.y - sheet_height / 2;
  r.bottom = r.top + sheet_height - 1;
  Check_Prop_Sheet_Frames(&r.left, &r.top, &r.right, &r.bottom);
  // Keeps the centre after the edges were corrected, so a dialog pushed back onto the screen opens
  // there next time.
  g_wizard.plain_centre.x = (r.left + r.right) / 2;
  g_wizard.plain_centre.y = (r.top + r.bottom) / 2;
  Define_Prop_Sheet(r.left, r.top, r.right, r.bottom, 1, 0, title ? title : "", kPlainControls, 1);
  r.sheet = true;
  r.x0 = r.left;
  r.y0 = r.top;
  Step_Dialog_Level& l = r.L();

  const int page_x1 = r.left + inset, page_x2 = r.right - inset;
  if (tabs) {
    r.band_x1 = page_x1;
    r.band_y1 = r.top + title_row;
    r.band_x2 = page_x2;
    r.band_y2 = r.band_y1 + tab_row;
    Build_Register(r, page_x2, r.bottom - button_row, true);
  }
  // The page is remembered by nesting depth and not by dialog, so the last one at this depth may
  // have had more pages; the limit keeps the number valid.
  l.current_page = tabs ? std::clamp(g_wizard.plain_last_page[r.level], 0, n - 1) : 0;
  if (tabs) Set_Selected_Register_Member(l.register_handle, kWizardTabId + l.current_page);

  // Unlike Wizard_Dialog, every page gets an area of the same size, also one without a paint
  // function.
  for (int p = 0; p < n; ++p)
    Build_Page_Area(r, p, page_x1 + frame_inset, r.top + title_row + tab_row + frame_inset,
                    page_x2 - frame_inset, r.bottom - button_row - frame_inset);

  const int button_y = r.bottom - 29;
  r.centre_x = (r.left + r.right) / 2;
  r.help_x = status_text ? r.left + inset + 30 : r.centre_x - 23;
  const int cancel =
      Add_Symbol_Button(r.left + inset - 3, button_y, 1, SYMBOLIC_BREAK_RASTER, "abbrechen");
  Add_Help(r.help_x, button_y, help_key);
  r.confirm_x = r.right - inset - 20;
  Add_Symbol_Button(r.confirm_x, button_y, 2, SYMBOLIC_OK_RASTER, "bestätigen");
  r.focus = cancel;
  // The pages fill their tables once the sheet is built, as in Wizard_Dialog.
  for (int p = 0; p < n; ++p)
    if (pages[p].on_open) pages[p].on_open(l.table_slots[static_cast<size_t>(p)]);
  Move_Mouse_Cursor_to_Button_of_PS(cancel);
  Bind_Sheet(r);
  const int result = Run_Loop(r);
  r.ended = true;
  Finish(r, true);
  return result;
}

// --- On the innermost open dialog ------------------------------------------------------

void Wizard_Set_Page_State(int page, int state) {
  // Works on the caller's page array through the level, so a running dialog sees the change when
  // Settle_Current next looks. Tabs are left out only while the register is built: setting -2
  // later does not remove one.
  Step_Dialog_Level* l = Step_Dialog_Innermost();
  if (l && l->pages && page >= 0 && page < l->page_count) l->pages[page].state = state;
}

// Without an open dialog or with a page out of range the answer is 0, the same as for a page that
// cannot be selected.
int Wizard_Get_Page_State(int page) {
  const Step_Dialog_Level* l = Step_Dialog_Innermost();
  if (!l || !l->pages || page < 0 || page >= l->page_count) return 0;
  return l->pages[page].state;
}

// Changes the level at once, so Wizard_Current_Page gives the new page even before it is painted.
// Hiding the old page and painting the new one is left to the next pass of Run_Loop.
void Wizard_Select_Page(int page) {
  Step_Dialog_Level* l = Step_Dialog_Innermost();
  if (!l || page < 0 || page >= l->page_count || page == l->current_page) return;
  const int old = l->current_page;
  l->current_page = page;
  if (l->register_handle >= 0)
    Set_Selected_Register_Member(l->register_handle, kWizardTabId + page);
  // The callback already sees the new page as current; a nonzero answer puts the old one back. The
  // register mark set above is corrected by the next pass.
  if (l->descriptor && l->descriptor->on_page_change && l->descriptor->on_page_change(old, page))
    l->current_page = old;
}

int Wizard_Current_Page() {
  const Step_Dialog_Level* l = Step_Dialog_Innermost();
  return l ? l->current_page : -1;
}

// Only decides whether Paint_Page draws the table; the slot and its rows stay.
void Wizard_Set_Page_Table_Shown(int page, int flag) {
  Step_Dialog_Level* l = Step_Dialog_Innermost();
  if (l && page >= 0 && page < l->page_count)
    l->table_shown[static_cast<size_t>(page)] = flag ? 1 : 0;
}

// Looked at when the current control has been handled, so a callback can end its dialog without a
// button. on_cancel may still refuse.
void Wizard_Request_Cancel() {
  if (Step_Dialog_Level* l = Step_Dialog_Innermost()) l->cancel_request = 1;
}

// The dialog still goes through the level check and on_confirm, just as with the confirm button.
void Wizard_Request_Confirm() {
  if (Step_Dialog_Level* l = Step_Dialog_Innermost()) l->confirm_request = 1;
}

void Wizard_Request_Repaint() {
  if (Step_Dialog_Level* l = Step_Dialog_Innermost()) l->repaint_request = 1;
}

// Leaves both values untouched when no dialog is open, so callers should set them beforehand.
void Wizard_Get_Sheet_Position(int* x, int* y) {
  const Step_Dialog_Level* l = Step_Dialog_Innermost();
  if (!l) return;
  if (x) *x = l->sheet_x;
  if (y) *y = l->sheet_y;
}

void Wizard_Set_Mouse_To_Button(int flag) { g_wizard.mouse_to_button = flag ? 1 : 0; }
void Wizard_Mouse_To_Button_On() { g_wizard.mouse_to_button = 1; }
void Wizard_Mouse_To_Button_Off() { g_wizard.mouse_to_button = 0; }

// Checks the open dialogs from the innermost outwards and stops at the first nonzero answer, which
// it returns; the levels further out are then not checked. 0 means that every level passed.
int Wizard_Commit_All() {
  // Integer fields stay registered: the dialogs are still open.
  struct Removal_Guard {
    // Switches the removal off and keeps the former setting, which the destructor restores on
    // either return.
    int old = Step_Dialog_Set_Integer_Removal(0);
    ~Removal_Guard() { Step_Dialog_Set_Integer_Removal(old); }
  } guard;
  for (int level = Step_Dialog_Depth() - 1; level >= 0; --level) {
    const int answer = Step_Dialog_Level_Check(level);
    if (answer) return answer;
  }
  return 0;
}
