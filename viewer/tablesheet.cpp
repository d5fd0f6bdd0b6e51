// The properties sheets of result tables: "Tabelleneigenschaften" for
// point, grid and element tables, "Linientabelleneigenschaften" for line
// tables, and the value types' edit of a bare settings record.
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/keyfile.h"
#include "platform/propsheet.h"
#include "platform/vukenv.h"
#include "platform/vukmsg.h"
#include "viewer/contour.h"
#include "viewer/tableprops.h"
#include "viewer/viewerstate.h"

namespace {

// Flags of the special table kinds. A table with none of them is a plain one, and only a plain one
// lets its clip rectangle be typed in.
constexpr uint32_t kKindFlags = kTableLines | kTableKind10 | kTableParts;

// Activities of the sheet controls.
constexpr int kEditable = 1;
constexpr int kShownOnly = PS_SHOWN_ONLY;
constexpr int kInactive = -1;
// Used to swap the grid fields and the limit fields, which lie at the same place on the sheet.
constexpr int kHidden = 0;

// The key keeps the stored settings of the table kinds apart in the archive. The first matching
// flag decides, so kTableLines wins over the other two.
int Archive_Key(const TableProps& t) {
  if (t.flags & kTableLines) return 1003;
  if (t.flags & kTableKind10) return 1004;
  if (t.flags & kTableParts) return 1005;
  return 1002;
}

// Everything a cancel puts back.
struct Table_Backup {
  FloatRect clipRect;
  uint8_t clipEmpty;
  uint32_t flags;
  float stepX, stepY, originX, originY, limitPercent, limitAbsolute;
  uint32_t mode, printOptions, partSelector;
  Thing* activePart;

  explicit Table_Backup(const TableProps& t)
      : clipRect(t.clipRect), clipEmpty(t.clipEmpty), flags(t.flags), stepX(t.stepX), stepY(t.stepY),
        originX(t.originX), originY(t.originY), limitPercent(t.limitPercent), limitAbsolute(t.limitAbsolute),
        mode(t.mode), printOptions(t.printOptions), partSelector(t.partSelector), activePart(t.activePart) {}

  void Restore(TableProps& t) const {
    t.clipRect = clipRect;
    t.clipEmpty = clipEmpty;
    // Transient flags keep the state they have now; the other flags return to the saved state.
    t.flags = (t.flags & kTableTransientFlags) | (flags & ~kTableTransientFlags);
    t.stepX = stepX, t.stepY = stepY, t.originX = originX, t.originY = originY;
    t.limitPercent = limitPercent, t.limitAbsolute = limitAbsolute;
    t.mode = mode, t.printOptions = printOptions, t.partSelector = partSelector;
    t.activePart = activePart;
    // The sheet has recomputed the table with edited values, so it is recomputed here with the
    // restored ones. This needs both an active part and a selection list.
    if (t.activePart && t.selectionList) {
      t.flags &= ~kTableStale;
      t.recompute();
    }
  }
};

// Places a sheet of w x h around the remembered centre (the screen's
// centre at first); the corner it got.
void Place_Sheet(ViewerGlobals::SheetCentre& centre, int w, int h, int* x1, int* y1, int* x2, int* y2) {
  // With the centre at x = 640 and a width of 410, the left edge is 640 - 205 = 435 and the right
  // edge 845.
  if (!centre.set) {
    centre = {true, NPIXEL_X / 2, NPIXEL_Y / 2};
  }
  *x1 = centre.x - w / 2;
  *y1 = centre.y - h / 2;
  *x2 = *x1 + w;
  *y2 = *y1 + h;
  // The corners go in by pointer and may come back changed, so callers must lay out their controls
  // from the corners returned here.
  Check_Prop_Sheet_Frames(x1, y1, x2, y2);
}

// The displacement the user gave the sheet moves its remembered centre.
void Remember_Position(ViewerGlobals::SheetCentre& centre, int x1, int y1, int x2, int y2, const int* dx,
                       const int* dy) {
  // A sheet from 435 to 845 that was moved by 30 leaves the centre at 640 + 30 = 670, and the next
  // Place_Sheet opens it there.
  centre.x = (x1 + x2) / 2 + *dx;
  centre.y = (y1 + y2) / 2 + *dy;
  centre.set = true;
}

void Refuse_Step() {
  Init_Message();
  Fill_Message("%s", "Der Differenzwert muß");
  Fill_Message("%s", "größer als 0 sein.");
  Draw_Message();
}

// Fetches the entry into the table; false (with the message) when it
// cannot be read.
bool Fetch_Settings(int archive, int key, const char* entry, TableProps& t) {
  // Zeroed first, so fields the read does not fill are 0.
  TableSettings record{};
  if (VUKKeyFileSearch(archive, key, entry) != 0 || VUKKeyFileRead(archive, &record, sizeof record) < 0) {
    PrintMessage("%s", "Fehler\nbeim Lesen\nder Tabelleneigenschaften\n");
    return false;
  }
  // The table is changed only after both the search and the read have succeeded; a failure leaves
  // its settings and name as they were.
  t.setSettings(&record);
  t.setName(entry);
  return true;
}

// --- "Tabelleneigenschaften" ------------------------------------------------------

enum Table_Id {
  // Ids handed over with the controls and returned by Edit_Prop_Sheet, which Run dispatches on.
  kTabCopy = 3,
  kTabOk = 4,
  kTabCancel = 6,
  kTabAutoClip = 7,
  kTabAutoSteps = 8,
  kTabParts = 12,
  kTabClipX1 = 13,
  kTabClipX0 = 14,
  kTabClipY1 = 15,
  kTabClipY0 = 16,
  kTabStepY = 17,
  kTabStepX = 18,
  kTabOriginY = 19,
  kTabOriginX = 20,
  kTabMode = 23,
};

// The controls edit the shown copies in this object through pointers, so it must stay in place
// while the sheet is open. Run takes accepted edits into the table at once; OK therefore only
// closes, and cancel needs the backup made in the constructor, before the first recompute.
class Table_Sheet {
 public:
  explicit Table_Sheet(TableProps& t) : t_(t), backup_(t) {}

  int Run() {
    // Comes before Build, which copies the table's values into the fields.
    t_.recompute();
    Build();
    for (;;) {
      const int id = Edit_Prop_Sheet();
      switch (id) {
        case kTabMode:
          t_.mode = static_cast<uint32_t>(modeIndex_);
          // A plain table in mode 1 or 2 gets the grid page. Mode 0 and the special kinds get the
          // printing thresholds.
          Show_Page((t_.flags & kKindFlags) || t_.mode == 0 ? -1 : 1);
          Refresh();
          break;
        case kTabParts:
          t_.markFresh();
          t_.partSelector = static_cast<uint32_t>(partIndex_);
          // Choosing the selected parts works only when there is a selected part; otherwise the
          // view part stays active.
          t_.activePart = t_.partSelector == 1 && t_.selectedPart ? t_.selectedPart : t_.viewPart;
          Refresh();
          break;
        case kTabAutoClip:
          // The button works on autoClip_ itself, so its new state is already there. The flag
          // means the opposite, by hand, and is cleared when the automatic is on.
          if (autoClip_) t_.flags &= ~kTableClipByHand;
          else t_.flags |= kTableClipByHand;
          for (int c : {clip_[0], clip_[1], clip_[2], clip_[3]}) Change_Activity_PS(c, autoClip_ ? kShownOnly : kEditable);
          Refresh();
          break;
        case kTabAutoSteps:
          // Same inversion as for the clip rectangle: automatic on means the by-hand flag is off.
          if (autoSteps_) t_.flags &= ~kTableStepsByHand;
          else t_.flags |= kTableStepsByHand;
          for (int c : {grid_[0], grid_[1], grid_[2], grid_[3]}) Change_Activity_PS(c, autoSteps_ ? kShownOnly : kEditable);
          Refresh();
          break;
        case kTabStepX:
        case kTabStepY: {
          // The limit fields use the same two ids, so a changed limit also arrives here. The step
          // tested is then the one last loaded from the table.
          double& shown = id == kTabStepX ? stepX_ : stepY_;
          // A step of zero or below is refused: the field goes back to the table's step and
          // nothing else is taken.
          if (shown <= 0) {
            Refuse_Step();
            shown = id == kTabStepX ? t_.stepX : t_.stepY;
            Change_Activity_PS(id == kTabStepX ? grid_[0] : grid_[1], kEditable);
            break;
          }
          Take_Grid();
          // Needed here as well, because Take_Clip is what stores the printing limits.
          Take_Clip();
          break;
        }
        case kTabOriginX:
        case kTabOriginY:
          Take_Grid();
          Take_Clip();
          break;
        case kTabClipX0:
        case kTabClipX1:
        case kTabClipY0:
        case kTabClipY1:
          Take_Clip();
          break;
        case kTabOk:
          Close();
          return 1;
        case kTabCancel:
          // Closing first also keeps the sheet's position after a cancel.
          Close();
          backup_.Restore(t_);
          return 0;
        case kTabCopy:
          Copy_Action();
          break;
        default:
          break;
      }
    }
  }

 private:
  bool Kind() const { return (t_.flags & kKindFlags) != 0; }
  bool Kind10OrParts() const { return (t_.flags & (kTableKind10 | kTableParts)) != 0; }

  // The table holds floats and the controls edit doubles. Called again after each recompute in
  // Refresh, so that the fields follow the table.
  void Load_Shown() {
    clipX0_ = t_.clipRect.x0, clipY0_ = t_.clipRect.y0, clipX1_ = t_.clipRect.x1, clipY1_ = t_.clipRect.y1;
    stepX_ = t_.stepX, stepY_ = t_.stepY, originX_ = t_.originX, originY_ = t_.originY;
  }

  // Runs when the sheet opens and again after settings were fetched. It takes everything from the
  // table, so shown values not yet taken are lost, and it obtains new control handles each time.
  void Build() {
    Load_Shown();
    limitPercent_ = t_.limitPercent;
    limitAbsolute_ = t_.limitAbsolute;
    modeIndex_ = static_cast<int>(t_.mode);
    partIndex_ = static_cast<int>(t_.partSelector);
    // The switches show the automatic, the flags record the work by hand, hence the negation.
    autoSteps_ = !(t_.flags & kTableStepsByHand);
    autoClip_ = !(t_.flags & kTableClipByHand);

    Place_Sheet(viewerGlobals.tableSheetCentre, 410, 338, &x1_, &y1_, &x2_, &y2_);
    Define_Prop_Sheet(x1_, y1_, x2_, y2_, 1, 1, "Tabelleneigenschaften", 21, 1);
    // Hands over where the sheet's displacement is kept; Remember_Position reads both numbers on
    // closing.
    Prop_Sheet_Displacement(&dx_, &dy_);
    const int x = x1_, y = y1_ - 28;
    oy_ = y;

    Draw_Funny_Area_to_PS(3, x + 9, y + 60, x + 200, y + 322, 0);
    Draw_Funny_Area_to_PS(3, x + 207, y + 60, x + 401, y + 322, 0);
    Draw_Funny_Text_to_PS(x + 20, y + 78, "Ergebnisse", 0, 1);
    Draw_Funny_Text_to_PS(x + 218, y + 78, "Ausschnitt", 0, 1);
    Draw_Funny_Line_to_PS(x + 12, y1_ + 156, x + 397, y1_ + 156, 1);
    Draw_Funny_Line_to_PS(x + 12, y1_ + 240, x + 397, y1_ + 240, 1);

    const int modes = Add_Stringlist_to_PS(x + 9, y + 94, 0, kTabMode, 20, 4, 4, &modeIndex_);
    Fill_Stringlist_of_PS(modes, BLACK_CI, "in den Knoten");
    Fill_Stringlist_of_PS(modes, BLACK_CI, "in den Rasterpunkten");
    Fill_Stringlist_of_PS(modes, BLACK_CI, "als Min/Max-Raster");
    // The fourth entry, index 3, exists only for tables with kTableParts.
    if (t_.flags & kTableParts) Fill_Stringlist_of_PS(modes, BLACK_CI, "der Bauteile");
    if (Kind10OrParts()) Change_Activity_PS(modes, kInactive);

    const int parts = Add_Stringlist_to_PS(x + 208, y + 94, 0, kTabParts, 20, 2, 2, &partIndex_);
    Fill_Stringlist_of_PS(parts, BLACK_CI, "Gesamtsystem");
    Fill_Stringlist_of_PS(parts, BLACK_CI, "ausgewählte Bauteile");
    // Without a selected part, or when it is the view part, both entries lead to the same part, so
    // the list is not offered for editing. With a clip rectangle set by hand and no selected part
    // it is inactive.
    if (!autoClip_ && !t_.selectedPart) Change_Activity_PS(parts, kInactive);
    else if (!t_.selectedPart || t_.selectedPart == t_.viewPart) Change_Activity_PS(parts, kShownOnly);

    autoStepsButton_ = Add_Logical_Button_to_PS(x + 17, y + 133, kTabAutoSteps, kEditable, &autoSteps_,
                                                "Gitterabstand automatisch");
    autoClipButton_ = Add_Logical_Button_to_PS(x + 215, y + 133, kTabAutoClip,
                                               Kind10OrParts() ? kInactive : kEditable, &autoClip_,
                                               "Ausschnitt automatisch");

    // The order is step x, step y, origin x, origin y. Run relies on the steps being entries 0 and
    // 1 when it refuses a value.
    grid_[0] = Add_Float_to_PS(x + 91, y + 183, kTabStepX, kEditable, &stepX_, "%9.2f", 9);
    grid_[1] = Add_Float_to_PS(x + 91, y + 210, kTabStepY, kEditable, &stepY_, "%9.2f", 9);
    grid_[2] = Add_Float_to_PS(x + 91, y + 268, kTabOriginX, kEditable, &originX_, "%9.2f", 9);
    grid_[3] = Add_Float_to_PS(x + 91, y + 295, kTabOriginY, kEditable, &originY_, "%9.2f", 9);
    // These two lie exactly over the step fields and share their ids; Show_Page keeps one of the
    // two sets hidden.
    limits_[0] = Add_Float_to_PS(x + 91, y + 183, kTabStepX, kEditable, &limitPercent_, "%9.2f", 9);
    limits_[1] = Add_Float_to_PS(x + 91, y + 210, kTabStepY, kEditable, &limitAbsolute_, "%9.2f", 9);

    // Typing a clip value needs both the automatic switched off and a plain table.
    const int clipActivity = !autoClip_ && !Kind() ? kEditable : kShownOnly;
    clip_[0] = Add_Float_to_PS(x + 290, y + 183, kTabClipX0, clipActivity, &clipX0_, "%9.2f", 9);
    clip_[1] = Add_Float_to_PS(x + 290, y + 210, kTabClipX1, clipActivity, &clipX1_, "%9.2f", 9);
    clip_[2] = Add_Float_to_PS(x + 290, y + 268, kTabClipY0, clipActivity, &clipY0_, "%9.2f", 9);
    clip_[3] = Add_Float_to_PS(x + 290, y + 295, kTabClipY1, clipActivity, &clipY1_, "%9.2f", 9);
    Draw_Funny_Text_to_PS(x + 218, y + 173, "x-Ausschnitt", 0, 0);
    Draw_Funny_Text_to_PS(x + 218, y + 196, "Minimum", 0, 0);
    Draw_Funny_Text_to_PS(x + 218, y + 223, "Maximum", 0, 0);
    Draw_Funny_Text_to_PS(x + 218, y + 258, "y-Ausschnitt", 0, 0);
    Draw_Funny_Text_to_PS(x + 218, y + 281, "Minimum", 0, 0);
    Draw_Funny_Text_to_PS(x + 218, y + 308, "Maximum", 0, 0);
    for (int row : {196, 223, 281, 308}) Draw_Funny_Text_to_PS(x + 380, y + row, "m", 0, 0);

    Add_Single_Button_to_PS(x + 130, y + 337, kTabCopy, kEditable, 0, SYMBOLIC_COPY_RASTER, 0);
    Add_Single_Button_to_PS(x + 364, y + 337, kTabOk, kEditable, 0, SYMBOLIC_OK_RASTER, 0);
    const int cancel = Add_Single_Button_to_PS(x + 22, y + 337, kTabCancel, kEditable, 0, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x + 250, y + 337, "PVW:TableSheet");

    // Must follow the creation of all controls, because it changes their activities through the
    // handles.
    Show_Page(t_.mode != 0 && t_.mode != 3 ? 1 : -1);
    Set_Prop_Sheet_Edit_Float_Auto_Mode(1);
    Activate_Prop_Sheet();
    Move_Mouse_Cursor_to_Button_of_PS(cancel);
  }

  // Page 1: grid spacing and origin; page -1: the printing thresholds.
  void Show_Page(int page) {
    const int x = x1_, y = oy_;
    // The labels of both pages are drawn into the same space, so the old ones are wiped first. The
    // controls are not redrawn but shown or hidden through their activity.
    Clear_Area_of_PS(x + 12, y + 160, x + 198, y + 318);
    if (page == 1) {
      for (int c : limits_) Change_Activity_PS(c, kHidden);
      Change_Activity_PS(autoStepsButton_, kEditable);
      // The origins follow the switch too: with automatic spacing all four grid fields are
      // inactive.
      for (int c : grid_) Change_Activity_PS(c, autoSteps_ ? kInactive : kEditable);
      Draw_Funny_Text_to_PS(x + 20, y + 173, "Gitterabstand", 0, 0);
      Draw_Funny_Text_to_PS(x + 20, y + 196, "x-Richtung", 0, 0);
      Draw_Funny_Text_to_PS(x + 20, y + 223, "y-Richtung", 0, 0);
      Draw_Funny_Text_to_PS(x + 20, y + 258, "Gitterursprung", 0, 0);
      Draw_Funny_Text_to_PS(x + 20, y + 281, "x-Richtung", 0, 0);
      Draw_Funny_Text_to_PS(x + 20, y + 308, "y-Richtung", 0, 0);
      for (int row : {196, 223, 281, 308}) Draw_Funny_Text_to_PS(x + 182, y + row, "m", 0, 0);
    } else {
      Change_Activity_PS(autoStepsButton_, kHidden);
      for (int c : grid_) Change_Activity_PS(c, kHidden);
      // Tables of kind 10 and parts tables show the limits but do not let them be edited.
      for (int c : limits_) Change_Activity_PS(c, Kind10OrParts() ? kInactive : kEditable);
      Draw_Funny_Text_to_PS(x + 20, y + 173, "Grenze im Ausdruck", 0, 0);
      Draw_Funny_Text_to_PS(x + 20, y + 196, "prozentual", 0, 0);
      Draw_Funny_Text_to_PS(x + 20, y + 223, "absolut", 0, 0);
    }
  }

  // After a change of mode, part, or an automatic switch.
  void Refresh() {
    // The recompute has to come first, since the fields are then loaded from its result.
    t_.recompute();
    Load_Shown();
    for (int c : clip_) Change_Activity_PS(c, !autoClip_ && !Kind() ? kEditable : kInactive);
  }

  // The shown origins, and the shown steps when they changed.
  void Take_Grid() {
    t_.originX = static_cast<float>(originX_);
    t_.originY = static_cast<float>(originY_);
    // Compared as floats, so an untouched field does not look edited: the table's 0.1f is shown as
    // 0.100000001..., and the cast gives 0.1f again. Comparing a typed double 0.1 directly with
    // the float would report a difference.
    if (static_cast<float>(stepX_) != t_.stepX || static_cast<float>(stepY_) != t_.stepY) {
      t_.stepX = static_cast<float>(stepX_);
      t_.stepY = static_cast<float>(stepY_);
      // A typed step ends the automatic spacing; flag and button state must change together. A
      // changed origin alone does not do this.
      t_.flags |= kTableStepsByHand;
      autoSteps_ = 0;
      Change_Activity_PS(autoStepsButton_, kEditable);
    }
  }

  // A typed clip value makes the clip rectangle the shown one, by hand.
  void Take_Clip() {
    // A reference to the table's rectangle, not a copy; it is needed only for the comparison,
    // before the new rectangle is stored.
    const FloatRect& r = t_.clipRect;
    if (static_cast<float>(clipX0_) != r.x0 || static_cast<float>(clipY0_) != r.y0 ||
        static_cast<float>(clipX1_) != r.x1 || static_cast<float>(clipY1_) != r.y1) {
      FloatRect shown(static_cast<float>(clipX0_), static_cast<float>(clipY0_), static_cast<float>(clipX1_),
                      static_cast<float>(clipY1_));
      shown.normalize();
      t_.clipRect = shown;
      // A typed rectangle counts as present, even if the table had none before.
      t_.clipEmpty = 0;
      // The first typed value ends the automatic; when it is already off, flag and button are
      // right as they are.
      if (autoClip_) {
        t_.flags |= kTableClipByHand;
        autoClip_ = 0;
        Change_Activity_PS(autoClipButton_, kEditable);
      }
    }
    // Taken on each call, whether or not the rectangle changed.
    t_.limitPercent = static_cast<float>(limitPercent_);
    t_.limitAbsolute = static_cast<float>(limitAbsolute_);
  }

  // Stores the position before the sheet goes, so that Copy_Action can close and build again at
  // the same place.
  void Close() {
    Remember_Position(viewerGlobals.tableSheetCentre, x1_, y1_, x2_, y2_, &dx_, &dy_);
    Undefine_Prop_Sheet();
  }

  void Copy_Action() {
    const int archive = openPropsArchive();
    char entry[VUK_KEYFILE_NAME_SIZE] = {};
    // A name longer than the buffer is cut, and the result is always terminated.
    std::snprintf(entry, sizeof entry, "%s", t_.name.c_str());
    const int key = Archive_Key(t_);
    const int action = Edit_CopyAction_of_PS(archive, key, entry, CurOb_Programname());
    if (action == 1) {
      // The table already holds the accepted edits, so it can be stored directly.
      storeTablePropsKeyed(archive, key, entry, &t_);
    } else if (action == 2 && Fetch_Settings(archive, key, entry, t_)) {
      // The controls show copies of the old values, so the sheet is built anew. A failed fetch
      // does not get here and leaves the sheet open. The backup is not renewed: a later cancel
      // returns to the values from before the sheet was opened.
      Close();
      Build();
    }
  }

  TableProps& t_;
  const Table_Backup backup_;
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0, oy_ = 0;
  int dx_ = 0, dy_ = 0;
  double clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
  double stepX_ = 0, stepY_ = 0, originX_ = 0, originY_ = 0;
  double limitPercent_ = 0, limitAbsolute_ = 0;
  int modeIndex_ = 0, partIndex_ = 0;
  int autoSteps_ = 1, autoClip_ = 1;
  int autoStepsButton_ = 0, autoClipButton_ = 0;
  int grid_[4] = {}, limits_[2] = {}, clip_[4] = {};
};

// --- "Linientabelleneigenschaften" ---------------------------------------------------

enum Line_Id {
  // Fields without an id of their own are added with 0, which Run ignores; their values wait in
  // the members.
  kLineCancel = 2,
  kLineOk = 4,
  kLineBetween = 23,
  kLineChoice = 25,
  kLineCopy = 36,
};

// In contrast to Table_Sheet, edits stay in the members until Take_Shown copies them on OK or
// before storing. The backup is still needed, because the first recompute, a fetch or a store can
// change the table before a cancel.
class Line_Sheet {
 public:
  explicit Line_Sheet(TableProps& t) : t_(t), backup_(t) {}

  int Run() {
    t_.recompute();
    Build();
    for (;;) {
      switch (Edit_Prop_Sheet()) {
        case kLineBetween:
        case kLineChoice:
          // Both controls affect only which other fields can be edited; the table is not touched.
          Set_Activities();
          break;
        case kLineOk:
          // Without this call the edits would be lost, as nothing has been written to the table
          // yet.
          Take_Shown();
          Close();
          return 1;
        case kLineCancel:
          Close();
          backup_.Restore(t_);
          return 0;
        case kLineCopy:
          Copy_Action();
          break;
        default:
          break;
      }
    }
  }

 private:
  void Build() {
    // Bits 0 to 2 are the three switches and bits 8 to 11 the list choice. For 0x205 this gives
    // edges on, extremes off, between on and choice 2.
    edges_ = t_.printOptions & 1;
    extremes_ = (t_.printOptions >> 1) & 1;
    between_ = (t_.printOptions >> 2) & 1;
    choice_ = static_cast<int>((t_.printOptions >> 8) & 0xF);
    stepX_ = t_.stepX, originX_ = t_.originX;
    limitAbsolute_ = t_.limitAbsolute, limitPercent_ = t_.limitPercent;
    // In a line table stepY and originY do not describe a grid: they hold the absolute and the
    // percentage deviation of the optimisation.
    stepY_ = t_.stepY, originY_ = t_.originY;

    Place_Sheet(viewerGlobals.lineTableSheetCentre, 399, 306, &x1_, &y1_, &x2_, &y2_);
    // The value returned here is handed back to pxBuff at the end of Build, so each way through
    // must reach that last call.
    const int buffering = pxBuff(-1);
    Define_Prop_Sheet(x1_, y1_, x2_, y2_, 1, 1, "Linientabelleneigenschaften", 21, 1);
    Prop_Sheet_Displacement(&dx_, &dy_);
    const int x = x1_, y = y1_;

    Draw_Funny_Area_to_PS(3, x + 9, y + 40, x + 195, y + 170, 0);
    Draw_Funny_Area_to_PS(3, x + 202, y + 40, x + 390, y + 170, 0);
    Draw_Funny_Area_to_PS(3, x + 9, y + 176, x + 195, y + 262, 0);
    Draw_Funny_Area_to_PS(3, x + 202, y + 176, x + 390, y + 262, 0);
    Draw_Funny_Text_to_PS(x + 20, y + 58, "Zu druckende Werte", 0, 1);
    Draw_Funny_Text_to_PS(x + 213, y + 58, "Interpolation", 0, 1);
    Draw_Funny_Text_to_PS(x + 20, y + 194, "Grenze im Ausdruck", 0, 1);
    Draw_Funny_Text_to_PS(x + 213, y + 194, "Abweichung bei Optimierung", 0, 1);

    Add_Logical_Button_to_PS(x + 33, y + 70, 0, kEditable, &edges_, "Randwerte");
    Add_Logical_Button_to_PS(x + 33, y + 94, 0, kEditable, &extremes_, "Extremalwerte");
    Add_Logical_Button_to_PS(x + 33, y + 118, kLineBetween, kEditable, &between_, "Zwischenwerte");
    list_ = Add_Stringlist_to_PS(x + 60, y + 138, 0, kLineChoice, 15, 2, 2, &choice_);
    Fill_Stringlist_of_PS(list_, BLACK_CI, "alle           ");
    Fill_Stringlist_of_PS(list_, BLACK_CI, "optimiert      ");

    // Steps of the arrows: 0.1 within [0.5, 100] and [0, 100].
    step_ = Add_Float_to_PS(x + 297, y + 73, 0, kEditable, &stepX_, "%6.2f", 6);
    Add_SingleStep_to_Float(step_, 0.1, 0.5, 100);
    origin_ = Add_Float_to_PS(x + 297, y + 101, 0, kEditable, &originX_, "%6.2f", 6);
    Add_SingleStep_to_Float(origin_, 0.1, 0, 100);
    Draw_Funny_Text_to_PS(x + 213, y + 86, "Abstand", 0, 0);
    Draw_Funny_Text_to_PS(x + 213, y + 114, "Ursprung", 0, 0);

    Add_Float_to_PS(x + 108, y + 203, 0, kEditable, &limitAbsolute_, "%8.2f", 8);
    Add_Float_to_PS(x + 108, y + 233, 0, kEditable, &limitPercent_, "%8.2f", 8);
    Draw_Funny_Text_to_PS(x + 20, y + 216, "absolut", 0, 0);
    Draw_Funny_Text_to_PS(x + 20, y + 246, "prozentual", 0, 0);
    deviation_[0] = Add_Float_to_PS(x + 297, y + 203, 0, kEditable, &stepY_, "%8.2f", 8);
    deviation_[1] = Add_Float_to_PS(x + 297, y + 233, 0, kEditable, &originY_, "%8.2f", 8);
    Draw_Funny_Text_to_PS(x + 213, y + 216, "absolut", 0, 0);
    Draw_Funny_Text_to_PS(x + 213, y + 246, "prozentual", 0, 0);

    Add_Single_Button_to_PS(x + 129, y + 277, kLineCopy, kEditable, 0, SYMBOLIC_COPY_RASTER, 9999);
    Add_Single_Button_to_PS(x + 349, y + 277, kLineOk, kEditable, 0, SYMBOLIC_OK_RASTER, 0);
    const int cancel = Add_Single_Button_to_PS(x + 24, y + 277, kLineCancel, kEditable, 0, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x + 246, y + 277, "PVW:LineTableSheet");
    // Brings the fields in line with the loaded switches before the sheet is activated.
    Set_Activities();
    Set_Prop_Sheet_Edit_Float_Auto_Mode(1);
    Activate_Prop_Sheet();
    Move_Mouse_Cursor_to_Button_of_PS(cancel);
    pxBuff(buffering);
  }

  // The list needs the intermediate values switched on. With them, choice 2 opens spacing and
  // origin, and choice 1 the two deviations; choice 0 leaves all four inactive.
  void Set_Activities() {
    Change_Activity_PS(list_, between_ ? kEditable : kInactive);
    const int spacing = between_ && choice_ == 2 ? kEditable : kInactive;
    Change_Activity_PS(step_, spacing);
    Change_Activity_PS(origin_, spacing);
    const int deviation = between_ && choice_ == 1 ? kEditable : kInactive;
    for (int c : deviation_) Change_Activity_PS(c, deviation);
  }

  void Take_Shown() {
    // Only the bits this sheet edits are cleared; the others in printOptions pass through. Edges
    // and between on with choice 1 then add 0x1, 0x4 and 0x100, together 0x105.
    uint32_t options = t_.printOptions & ~(0x7u | 0xF00u);
    options |= (edges_ ? 1u : 0u) | (extremes_ ? 2u : 0u) | (between_ ? 4u : 0u);
    options |= (static_cast<uint32_t>(choice_) & 0xF) << 8;
    t_.printOptions = options;
    t_.stepX = static_cast<float>(stepX_);
    t_.originX = static_cast<float>(originX_);
    t_.limitPercent = static_cast<float>(limitPercent_);
    t_.limitAbsolute = static_cast<float>(limitAbsolute_);
    t_.originY = static_cast<float>(originY_);
    t_.stepY = static_cast<float>(stepY_);
  }

  void Close() {
    Remember_Position(viewerGlobals.lineTableSheetCentre, x1_, y1_, x2_, y2_, &dx_, &dy_);
    Undefine_Prop_Sheet();
  }

  void Copy_Action() {
    const int archive = openPropsArchive();
    char entry[VUK_KEYFILE_NAME_SIZE] = {};
    std::snprintf(entry, sizeof entry, "%s", t_.name.c_str());
    const int key = Archive_Key(t_);
    const int action = Edit_CopyAction_of_PS(archive, key, entry, CurOb_Programname());
    if (action == 1) {
      // The edits are still in the members, so they must reach the table before it is stored. A
      // later cancel undoes this in the table through the backup, but the stored entry remains.
      Take_Shown();
      storeTablePropsKeyed(archive, key, entry, &t_);
    } else if (action == 2 && Fetch_Settings(archive, key, entry, t_)) {
      // Build loads the members from the fetched table, which replaces edits not yet taken.
      Close();
      Build();
    }
  }

  TableProps& t_;
  const Table_Backup backup_;
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  int dx_ = 0, dy_ = 0;
  int edges_ = 0, extremes_ = 0, between_ = 0, choice_ = 0;
  double stepX_ = 0, originX_ = 0, limitAbsolute_ = 0, limitPercent_ = 0, stepY_ = 0, originY_ = 0;
  int list_ = 0, step_ = 0, origin_ = 0;
  int deviation_[2] = {};
};

}  // namespace

// Returns 1 after OK and 0 after cancel, when the saved fields have been put back. The sheet
// object lives for the whole call, as its controls point into it.
int TableProps::editProperties() {
  if (flags & kTableLines) return Line_Sheet(*this).Run();
  return Table_Sheet(*this).Run();
}

void* editTableSettings(TableKind kind, void* record) {
  if (!record) return nullptr;
  // A nameless table carries the record through the same sheets; the kind decides the flag and
  // with it which sheet opens.
  TableProps temporary("", kind == TableKind::kLine ? kTableLines : 1, 0, 0);
  auto* settings = static_cast<TableSettings*>(record);
  temporary.setSettings(settings);
  // On cancel the record has not been written to, since the sheet worked on the temporary table.
  if (!temporary.editProperties()) return nullptr;
  TableSettings* target = settings;
  // The default record is not overwritten: the edit goes into a new record that passes to the
  // caller. For another record the same pointer comes back, so the caller must compare the two to
  // know whether it received a new object.
  if (settings == tableDefaultSettings(kind)) {
    target = new (std::nothrow) TableSettings();
    // A failed allocation looks like a cancel to the caller, and the edit is dropped.
    if (!target) return nullptr;
  }
  temporary.getSettings(target);
  return target;
}
