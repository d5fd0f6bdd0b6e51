/*
 * Keeps ordered lists of selectable rows and lets the user pick one, either in a string-list sheet
 * or in a paged sheet of buttons; a list can also be turned into a tree or built from geometric
 * objects. Lists hold row pointers, so several lists may share a row and its state: 0 hides it, 1
 * enables it, and -1 leaves it shown but disabled. A row with id -2 opens the list in its data,
 * and choosing and tree building both descend through such rows. The result of a choice is the
 * list's currentIndex, which the dialogs change only once the choice has succeeded at every nested
 * level.
 */
#include "viewer/selectlist.h"

#include <algorithm>
#include <cstring>

#include "geom/geogroup.h"
#include "platform/canvas.h"
#include "platform/canvas_mouse.h"
#include "viewer/viewerstate.h"
#include "platform/propsheet.h"
#include "viewer/viewtree.h"

// Separator rows are recognised by comparing this pointer, not the text: a row must use this very
// constant as its columns, and another "-----" string counts as ordinary text.
const char* const kListSeparator = "-----";

// Its texts are literals and it is shared, so it must not stand in a list given to freeObjectList,
// which deletes rows and texts.
const ViewSelectionListRow kSharedNoneRow("<kein>", "<keine Darstellung>", -1, 1, nullptr, nullptr, -1);

namespace {

unsigned Length(const char* text) { return text ? static_cast<unsigned>(std::strlen(text)) : 0; }

// Counts bytes. A null text and a width of zero or less both give an empty string.
std::string Cut(const char* text, int width) {
  std::string s = text ? text : "";
  if (static_cast<int>(s.size()) > width) s.resize(static_cast<size_t>(std::max(width, 0)));
  return s;
}

// The room includes the terminating zero, so 40 keeps at most 39 characters. The copy comes from
// new[] to match the delete[] in freeObjectList.
char* Copy_Cut(const char* text, size_t room) {
  std::string s = Cut(text, static_cast<int>(room) - 1);
  char* copy = new char[s.size() + 1];
  std::memcpy(copy, s.c_str(), s.size() + 1);
  return copy;
}

}  // namespace

// A null list makes a free-standing row. The list stores only the pointer, so the row must live as
// long as the list uses it.
ViewSelectionListRow::ViewSelectionListRow(ViewSelectionList* list, const char* c, const char* t, int i, int s,
                                           ViewRowPrepareFn p, void* d, int second)
    : ViewSelectionListRow(c, t, i, s, p, d, second) {
  if (list) list->appendRow(this);
}

// Returns null for a null object or one of another class; a null cls accepts every Geometric. The
// row and its two texts are allocated here and released by freeObjectList, while the object is
// only referred to through data.
ViewSelectionListRow* rowFromObject(Geometric* object, const ClassDesc* cls) {
  if (!object || !object->isKindOf(cls ? cls : &Geometric::staticClassDesc)) return nullptr;
  char label[40] = "", name[40] = "";
  object->copyLabel(label, sizeof label);
  object->copyName(name, sizeof name);
  return new ViewSelectionListRow(Copy_Cut(label, 40), Copy_Cut(name, 40), -1, 1, nullptr, object, -1);
}

// --- Lists -------------------------------------------------------------------------

ViewSelectionList::ViewSelectionList(const char* n, int help, int visible, int x, int y)
    : name(n ? n : ""), helpKey(help), visibleRows(visible), dialogX(x), dialogY(y) {}

ViewSelectionList::ViewSelectionList(const char* n, int help, int visible, int x, int y,
                                     ViewSelectionListRow* const* r, int count)
    : ViewSelectionList(n, help, visible, x, y) {
  appendRows(r, count);
}

// Takes over the other list's row pointers, not copies: a state set through one list shows in
// both, but each has its own current row.
ViewSelectionList::ViewSelectionList(const char* n, int help, int visible, int x, int y,
                                     const ViewSelectionList& other)
    : ViewSelectionList(n, help, visible, x, y) {
  appendList(other);
}

// The maxima only grow, and hidden rows count too, so column widths stay the same when states
// change. Separators are left out because they are stretched to the line width when drawn.
void ViewSelectionList::Note_Lengths(const ViewSelectionListRow* r) {
  if (!r) return;
  if (r->columns != kListSeparator) longestColumns = std::max(longestColumns, Length(r->columns));
  longestTitle = std::max(longestTitle, Length(r->title));
}

void ViewSelectionList::appendRow(ViewSelectionListRow* r) {
  // The array's count is its capacity and used the number of filled slots; growing by 20 avoids a
  // resize on each append.
  if (used >= rows.count()) rows.resize(rows.count() + 20);
  rows[used++] = r;
  Note_Lengths(r);
}

// Null entries are stored as they come, which is why the loops over rows test each pointer.
void ViewSelectionList::appendRows(ViewSelectionListRow* const* r, int n) {
  if (!r || n <= 0) return;
  if (used + n > rows.count()) rows.resize(used + n);
  for (int i = 0; i < n; ++i) {
    rows[used++] = r[i];
    Note_Lengths(r[i]);
  }
}

void ViewSelectionList::appendList(const ViewSelectionList& other) {
  if (other.used <= 0) return;
  if (used + other.used > rows.count()) rows.resize(used + other.used);
  for (int i = 0; i < other.used; ++i) rows[used++] = other.rows[i];
  longestColumns = std::max(longestColumns, other.longestColumns);
  longestTitle = std::max(longestTitle, other.longestTitle);
}

// Searches forward from the index, wrapping round, for the first row that is not hidden. With four
// rows and row 3 hidden, index 3 moves on to row 0. If all rows are hidden, the clamped index
// stays; an empty list gets -1.
void ViewSelectionList::Set_Current_From(int index) {
  if (used <= 0) {
    currentIndex = -1;
    return;
  }
  index = std::clamp(index, 0, used - 1);
  currentIndex = index;
  for (int step = 0; step < used; ++step) {
    ViewSelectionListRow* r = rows[currentIndex];
    if (r && r->state != 0) return;
    currentIndex = (currentIndex + 1) % used;
  }
  currentIndex = index;
}

int ViewSelectionList::setCurrent(int index) {
  const int previous = currentIndex;
  Set_Current_From(index);
  return previous;
}

ViewSelectionListRow* ViewSelectionList::current() const { return row(currentIndex); }

int ViewSelectionList::currentId() const {
  const ViewSelectionListRow* r = current();
  return r ? r->id : -1;
}

int ViewSelectionList::currentIdentifier() const {
  const ViewSelectionListRow* r = current();
  return r ? rowIdentifier(r) : -1;
}

// Gives a row a number that can be found again with selectByIdentifier: the second id, else the
// id, else 1000000000 plus the number of earlier rows lacking both. The third such row gets
// 1000000002, however many rows with ids stand between. Sub-list rows without a second id all
// yield -2, so a search finds the first of them. A row not in the list gives -1.
int ViewSelectionList::rowIdentifier(const ViewSelectionListRow* r) const {
  if (!r) return -1;
  if (r->secondId != -1) return r->secondId;
  if (r->id != -1) return r->id;
  int before = 0;
  for (int i = 0; i < used; ++i) {
    if (rows[i] == r) return 1000000000 + before;
    if (rows[i] && rows[i]->id == -1 && rows[i]->secondId == -1) ++before;
  }
  return -1;
}

// Falls back to row 0 when nothing matches, and also accepts hidden rows. Returns the previous
// index.
int ViewSelectionList::selectByIdentifier(int identifier) {
  const int previous = currentIndex;
  currentIndex = 0;
  // A null row also has identifier -1 and would otherwise match here.
  if (identifier == -1) return previous;
  for (int i = 0; i < used; ++i) {
    if (rowIdentifier(rows[i]) == identifier) {
      currentIndex = i;
      break;
    }
  }
  return previous;
}

bool ViewSelectionList::selectShownById(int id) {
  for (int i = 0; i < used; ++i) {
    if (rows[i] && rows[i]->state != 0 && rows[i]->id == id) {
      currentIndex = i;
      return true;
    }
  }
  // On failure the index is put one past the last row, unlike selectByIdentifier, which falls back
  // to row 0.
  currentIndex = used;
  return false;
}

// Follows the current rows down through the sub-lists. Unlike the dialogs it does not call a row's
// prepare function, so it sees the data as last set.
ViewSelectionListRow* ViewSelectionList::currentLeaf() const {
  ViewSelectionListRow* r = current();
  // A list reached twice would loop; the depth is bounded.
  for (int depth = 0; r && r->id == -2 && r->data && depth < 64; ++depth)
    r = static_cast<ViewSelectionList*>(r->data)->current();
  return r;
}

// Returns the old state; 0 can therefore mean either a hidden row or no row at this index.
int ViewSelectionList::setState(int index, int state) {
  ViewSelectionListRow* r = row(index);
  if (!r) return 0;
  const int old = r->state;
  r->state = state;
  // Hiding the current row moves the selection to the next shown one; if another row was hidden,
  // the search stops at once on the current row.
  if (old != 0 && state == 0) Set_Current_From(currentIndex);
  return old;
}

// Affects every row with this id and also brings hidden ones back.
void ViewSelectionList::enable(int id) {
  for (int i = 0; i < used; ++i)
    if (rows[i] && rows[i]->id == id) rows[i]->state = 1;
}
// State -1 is not 0, so the row still counts as shown and the current index need not move.
void ViewSelectionList::disable(int id) {
  for (int i = 0; i < used; ++i)
    if (rows[i] && rows[i]->id == id) rows[i]->state = -1;
}
void ViewSelectionList::enable(const int* ids, int n) {
  for (int k = 0; ids && k < n; ++k) enable(ids[k]);
}
void ViewSelectionList::disable(const int* ids, int n) {
  for (int k = 0; ids && k < n; ++k) disable(ids[k]);
}
void ViewSelectionList::enableAll() {
  for (int i = 0; i < used; ++i)
    if (rows[i]) rows[i]->state = 1;
}
void ViewSelectionList::disableAll() {
  for (int i = 0; i < used; ++i)
    if (rows[i]) rows[i]->state = -1;
}

// The callback runs for every non-null row, even after a change was found. The current index is
// not adjusted, so it may point to a row that has just been hidden.
bool ViewSelectionList::updateStates(int (*fn)(ViewSelectionListRow* row, void* data), void* data) {
  if (!fn) return false;
  bool changed = false;
  for (int i = 0; i < used; ++i) {
    if (!rows[i]) continue;
    const int s = fn(rows[i], data);
    changed = changed || s != rows[i]->state;
    rows[i]->state = s;
  }
  return changed;
}

int ViewSelectionList::shownCount() const {
  int n = 0;
  for (int i = 0; i < used; ++i)
    if (rows[i] && rows[i]->state != 0) ++n;
  return n;
}

int ViewSelectionList::nthShown(int n) const {
  for (int i = 0; i < used; ++i)
    if (rows[i] && rows[i]->state != 0 && n-- == 0) return i;
  return 0;
}

int ViewSelectionList::shownPosition(int index) const {
  if (used <= 0) return 0;
  index = std::clamp(index, 0, used - 1);
  int n = 0;
  for (int i = 0; i <= index; ++i)
    if (rows[i] && rows[i]->state != 0) ++n;
  return std::max(n - 1, 0);
}

int ViewSelectionList::columnWidth() const { return static_cast<int>(std::clamp(longestColumns, 1u, 20u)); }
int ViewSelectionList::titleWidth() const { return static_cast<int>(std::min(longestTitle, 50u)); }

// Without either flag the columns are shown. With both, three characters separate them from the
// title, so widths 8 and 30 make 41.
int ViewSelectionList::lineWidth(int flags) const {
  const bool titles = flags & kListShowTitles;
  const bool columns = (flags & kListShowColumns) || !titles;
  if (columns && titles) return columnWidth() + 3 + titleWidth();
  return titles ? titleWidth() : columnWidth();
}

std::string ViewSelectionList::lineText(const ViewSelectionListRow* r, int flags) const {
  if (!r) return std::string();
  const bool titles = flags & kListShowTitles;
  const bool columns = (flags & kListShowColumns) || !titles;
  if (!columns) return Cut(r->title, titleWidth());
  std::string line = Cut(r->columns, columnWidth());
  if (!titles) return line;
  // Padding to a fixed width aligns the titles. With a column width of 8 the marker stands at
  // index 9 between two blanks and the title starts at 11.
  line.resize(static_cast<size_t>(columnWidth()) + 3, ' ');
  line[static_cast<size_t>(columnWidth()) + 1] = '\x10';
  return line + Cut(r->title, titleWidth());
}

// Fills the control with the shown rows and returns the same lines as one text, each ended by a
// newline. The position receives the line to preselect, counted among shown rows.
std::string ViewSelectionList::fillStringList(int control, int* position, int flags) {
  int pos = 0;
  const int shown = shownCount();
  if (used > 0 && shown > 0) {
    // A hidden current row is replaced by the next shown one, without wrapping. With states 1, 1,
    // 0 and row 2 current, the count reaches 2, equal to the number shown, and is reset to 0.
    int cur = std::clamp(currentIndex, 0, used - 1);
    while (cur < used && rows[cur] && rows[cur]->state == 0) ++cur;
    for (int i = 0; i < cur && i < used; ++i)
      if (rows[i] && rows[i]->state != 0) ++pos;
    if (pos >= shown) pos = 0;
  }
  if (position) *position = pos;
  if (shown == 0) {
    Truncate_Stringlist_of_PS(control, 0, 0);
    return std::string();
  }
  Resize_Stringlist_of_PS(control, shown);
  // Between 5 and 20 lines are visible, but no more than there are rows to show: a setting of 3
  // with 12 shown rows gives 5.
  Truncate_Stringlist_of_PS(control, 0, std::min(std::clamp(visibleRows, 5, 20), shown));
  std::string block;
  const int width = lineWidth(flags);
  for (int i = 0; i < used; ++i) {
    const ViewSelectionListRow* r = rows[i];
    if (!r || r->state == 0) continue;
    std::string line = r->columns == kListSeparator ? std::string(static_cast<size_t>(width), '-') : lineText(r, flags);
    Fill_Stringlist_of_PS(control, r->state == 1 ? BLACK_CI : BUTTON_CI, line.c_str());
    block += line;
    block += '\n';
  }
  return block;
}

namespace {

// Adds the shown rows below the parent and descends into sub-lists; hiding a -2 row thus leaves
// out its whole branch. Sub-lists are taken as they are, without calling prepare, so a -2 row
// whose data is still null becomes a plain entry.
void Add_Rows(ViewTree* tree, ViewTreeItem* parent, const ViewSelectionList& list, int flags, int depth) {
  for (int i = 0; i < list.used; ++i) {
    ViewSelectionListRow* r = list.rows[i];
    if (!r || r->state == 0) continue;
    std::string text;
    if ((flags & kListShowColumns) && (flags & kListShowTitles))
      text = std::string(r->columns ? r->columns : "") + " \x10 " + (r->title ? r->title : "");
    else if (flags & kListShowTitles)
      text = r->title ? r->title : "";
    else
      text = r->columns ? r->columns : "";
    if (text.size() > 99) text.resize(99);
    const bool opens = r->id == -2 && r->data;
    ViewTreeItem* item =
        ViewTreeItem::create(tree, parent, text.c_str(), 0, (opens ? 2 : 16) | kTreeItemOwned, r->id, r);
    // The depth limit ends the recursion when a list contains itself, directly or through others.
    if (opens && depth < 64) Add_Rows(tree, item, *static_cast<ViewSelectionList*>(r->data), flags, depth + 1);
  }
}

}  // namespace

ViewTree* ViewSelectionList::asTree(int flags) const {
  auto* tree = new ViewTree(name.c_str(), helpKey);
  ViewTreeItem* root = ViewTreeItem::create(tree, nullptr, name.c_str(), 0, 2 | kTreeItemOwned, -1, nullptr);
  Add_Rows(tree, root, *this, flags, 0);
  return tree;
}

// The callback may return null to leave a member out. A null group gives an empty list, a null
// callback no list.
ViewSelectionList* listFromGroup(const char* name, int helpKey, int visibleRows, int dialogX, int dialogY,
                                 GeoGroup* group, ViewSelectionListRow* (*makeRow)(Geometric* member, void* data),
                                 void* userData) {
  if (!makeRow) return nullptr;
  auto* list = new ViewSelectionList(name, helpKey, visibleRows, dialogX, dialogY);
  for (int32_t i = 0; group && i < group->size(); ++i)
    if (ViewSelectionListRow* r = makeRow(group->at(i), userData)) list->appendRow(r);
  return list;
}

// Null entries and things that are not Geometric are skipped, so the list may come back empty;
// null is returned only when no objects are given.
ViewSelectionList* listFromObjects(const char* name, int helpKey, int visibleRows, int dialogX, int dialogY,
                                   Thing* const* objects, int n) {
  if (!objects || n < 1) return nullptr;
  auto* list = new ViewSelectionList(name, helpKey, visibleRows, dialogX, dialogY);
  for (int i = 0; i < n; ++i) {
    Thing* t = objects[i];
    if (!t || !t->isKindOf(&Geometric::staticClassDesc)) continue;
    if (ViewSelectionListRow* r = rowFromObject(static_cast<Geometric*>(t->castdown(&Geometric::staticClassDesc)),
                                                nullptr))
      list->appendRow(r);
  }
  return list;
}

// Only for lists whose rows come from rowFromObject, with each row held once: texts and rows are
// deleted here, so literals or rows shared with another list must not be in it. The objects behind
// the rows are left alone.
void freeObjectList(ViewSelectionList* list) {
  if (!list) return;
  for (int i = 0; i < list->used; ++i) {
    ViewSelectionListRow* r = list->rows[i];
    if (!r) continue;
    delete[] r->columns;
    delete[] r->title;
    delete r;
  }
  delete list;
}

// --- Dialogs --------------------------------------------------------------------------

namespace {

constexpr int kListControl = 1;
constexpr int kListClose = 2;
constexpr int kPageNext = 1;
constexpr int kPagePrevious = 2;
constexpr int kCancel = 3;
// Row buttons are numbered from here by row index, row 7 being button 12, which keeps them apart
// from the paging and cancel buttons.
constexpr int kFirstRowButton = 5;

// Opens the sub-list of a -2 row in the same kind of dialog; true when it
// gave a choice.
bool Open_Sub_List(ViewSelectionListRow* r, int flags) {
  // The data is tested only after prepare has run, since prepare may build or replace the
  // sub-list.
  if (r->prepare) r->prepare(r, r->data);
  if (!r->data) return false;
  return static_cast<ViewSelectionList*>(r->data)->choose(flags);
}

// Restores the nesting offset of the string-list dialogs.
struct Nesting {
  Nesting() : saved(viewerGlobals.stringListNesting) {}
  ~Nesting() { viewerGlobals.stringListNesting = saved; }
  int saved;
};

}  // namespace

// Bit 0 of the flags selects the string-list sheet, otherwise the paged buttons are used;
// sub-lists open with the same flags. Returns true only after a completed choice. Cancelling a
// sub-list also ends this dialog with false and leaves currentIndex as it was.
bool ViewSelectionList::choose(int flags) {
  if (flags & 1) {
    const int shown = shownCount();
    if (shown == 0) return false;
    Get_Mouse_Event();
    bool anyColumns = false, anyTitles = false;
    for (int i = 0; i < used; ++i) {
      const ViewSelectionListRow* r = rows[i];
      if (!r || r->state == 0) continue;
      anyColumns = anyColumns || (r->columns && *r->columns && r->columns != kListSeparator);
      anyTitles = anyTitles || (r->title && *r->title);
    }
    // A part that no shown row fills is dropped so it takes no width; separators do not count as
    // column text. If both are dropped, lineWidth falls back to the columns.
    int textFlags = flags & ((anyColumns ? kListShowColumns : 0) | (anyTitles ? kListShowTitles : 0));
    const int visible = std::min(std::clamp(visibleRows, 5, 20), shown);
    int width = lineWidth(textFlags) * 8 + 42;
    const int titleWidth = static_cast<int>(name.size()) * 9 + 20;
    // A name wider than the list widens the sheet and centres the list in it: 20 characters per
    // line need 202 and a name of 30 needs 290, so left becomes 44 + 5 = 49.
    int left = 5;
    if (titleWidth > width) {
      left = (titleWidth - width) / 2 + 5;
      width = titleWidth;
    }
    const int height = 75 + 13 * visible;
    // Each nested level adds 30 to the offset, which shifts its sheet by 30 across and 30 * 71 /
    // 30 = 71 down.
    int x1 = M_XPOS + viewerGlobals.stringListNesting, y1 = M_YPOS + viewerGlobals.stringListNesting * 71 / 30;
    int x2 = x1 + width, y2 = y1 + height;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, name.c_str(), 4, 1);
    // Holds the preselected line first and the chosen one after editing. The control is given its
    // address, so it must stay alive until the sheet is done.
    int index = 0;
    const int control = Add_Stringlist_to_PS(x1 + left, y1 + 38, 0, kListControl, lineWidth(textFlags), visible,
                                             shown, &index);
    fillStringList(control, &index, textFlags);
    Set_Windows_Break_Button(kListClose);
    Activate_Prop_Sheet();
    const int answer = Edit_Prop_Sheet();
    Undefine_Prop_Sheet();
    if (answer != kListControl) return false;
    // The answer counts shown lines only and has to be mapped back to a row index.
    const int chosen = nthShown(index);
    ViewSelectionListRow* r = row(chosen);
    if (!r || r->columns == kListSeparator) return false;
    if (r->id == -2) {
      // Must be constructed before the offset is raised, so that its destructor restores the old
      // value on the early return as well.
      Nesting nesting;
      viewerGlobals.stringListNesting += 30;
      if (!Open_Sub_List(r, flags)) return false;
    }
    currentIndex = chosen;
    return true;
  }

  // The paged button dialog.
  if (used <= 0) return false;
  const int colW = columnWidth();
  const bool titles = (flags & kListShowTitles) && longestTitle > 0;
  const int titleW = titles ? titleWidth() : 0;
  // The list is not empty here, so perPage is at least 1 and can divide the current index below.
  // Pages count hidden rows too, which leave gaps among the buttons.
  const int perPage = std::min(std::clamp(visibleRows, 5, 20), used);
  const bool paging = used > perPage;
  int width = titles ? (colW + titleW + 2) * 8 + 68 : (colW + 2) * 8 + 34;
  // The sheet must also hold its bottom buttons, 196 wide or 264 with paging, and the name in the
  // title.
  width = std::max({width, (5 + 9) * 8 + 84 + (paging ? 68 : 0), static_cast<int>(name.size()) * 9 + 40});
  const int height = 24 * perPage + 85;
  // Opens on the page of the current row: index 13 with 5 per page gives page 2. An index of -1
  // gives page 0.
  int page = std::max(currentIndex, 0) / perPage;
  // The sheet is built anew for each page turn; any other answer leaves the loop.
  for (;;) {
    int x1 = dialogX, y1 = dialogY, x2 = x1 + width, y2 = y1 + height;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, name.c_str(), perPage + 6, 1);
    const int first = page * perPage;
    for (int k = 0; k < perPage && first + k < used; ++k) {
      const ViewSelectionListRow* r = rows[first + k];
      if (!r || r->state == 0) continue;
      std::string face = Cut(r->columns == kListSeparator ? "" : r->columns, colW);
      face.resize(static_cast<size_t>(colW), ' ');
      const int y = y1 + 43 + 24 * k;
      Add_Single_Button_to_PS(x1 + 10, y, kFirstRowButton + first + k, r->state, 0, face.c_str(), 0);
      if (titles && r->title)
        pxBTxt(x1 + 10 + (colW + 2) * 8 + 24, y, x2 - 10, y + 20, Cut(r->title, titleW).c_str(), titleW, 0xD1);
    }
    const int bottom = y2 - 32;
    if (paging) {
      Add_Single_Button_to_PS(x1 + 10, bottom, kPageNext, first + perPage < used ? 1 : -1, 0, ">", 0);
      Add_Single_Button_to_PS(x1 + 44, bottom, kPagePrevious, page > 0 ? 1 : -1, 0, "<", 0);
    }
    Add_Single_Button_to_PS(x2 - 170, bottom, kCancel, 1, 0, "abbrechen", 0);
    char help[16];
    std::snprintf(help, sizeof help, "%d", helpKey);
    Add_Help_to_PS(x2 - 40, bottom, help);
    Set_Windows_Break_Button(kCancel);
    Activate_Prop_Sheet();
    const int answer = Edit_Prop_Sheet();
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    // Remembers where the user moved the sheet, so the next page and the next opening appear
    // there, even after a cancel.
    dialogX = x1 + dx;
    dialogY = y1 + dy;
    Undefine_Prop_Sheet();
    if (answer == kPageNext && first + perPage < used) {
      ++page;
      continue;
    }
    if (answer == kPagePrevious && page > 0) {
      --page;
      continue;
    }
    const int chosen = answer - kFirstRowButton;
    // Answers below the first row button, such as cancel, yield no row and end the dialog without
    // a choice.
    ViewSelectionListRow* r = answer >= kFirstRowButton ? row(chosen) : nullptr;
    if (!r) return false;
    if (r->id == -2 && !Open_Sub_List(r, flags)) return false;
    currentIndex = chosen;
    return true;
  }
}
