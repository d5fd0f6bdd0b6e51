// Popup menus of the result windows: the head is the desktop menu
// manager's descriptor and the entries are its MEN_TEXT_t records; the menu
// also keeps the items the entries were made from, so that entries can be
// switched on and off and restored to their default by identifier, also in
// submenus.
//
//   ViewMenuRow, ViewPopupMenu: append, show, clear, activate, deactivate,
//     restore, activateAll, deactivateAll, restoreAll, stateOf, findItem
#pragma once

#include "classlib/garray.h"
#include "platform/events.h"

class ViewPopupMenu;

struct ViewMenuRow {
  // The entry as the menu manager sees it; state is the default state.
  MEN_TEXT_t entry{const_cast<char*>(""), 0, nullptr, const_cast<char*>(""), 0, nullptr};
  int id = -1;
  ViewPopupMenu* submenuMenu = nullptr;

  ViewMenuRow() = default;
  ViewMenuRow(const char* text, const char* secondText, int id, ViewPopupMenu* submenu, void (*action)(),
              int state, int entryValue);
  // The same, appended to the menu.
  ViewMenuRow(ViewPopupMenu* menu, const char* text, const char* secondText, int id, ViewPopupMenu* submenu,
              void (*action)(), int state, int entryValue);
};

// The head comes first, so that the menu manager can take the object as its
// descriptor.
class ViewPopupMenu : public MEN_HEAD_t {
 public:
  ViewPopupMenu();
  ViewPopupMenu(ViewMenuRow* const* rows, int n, int menuValue);
  ViewPopupMenu(const ViewPopupMenu&) = delete;
  ViewPopupMenu& operator=(const ViewPopupMenu&) = delete;

  void append(ViewMenuRow* row);
  int append(ViewMenuRow* const* rows, int n);
  // The menu manager's answer.
  int show();
  // No entries; the arrays keep their storage.
  void clear();

  void activate(const int* ids, int n, bool recurse);
  void activate(int id, bool recurse);
  void deactivate(const int* ids, int n, bool recurse);
  void deactivate(int id, bool recurse);
  void restore(const int* ids, int n, bool recurse);
  void restore(int id, bool recurse);
  void activateAll(bool recurse);
  void deactivateAll(bool recurse);
  void restoreAll(bool recurse);
  // The state of the first matching entry, a submenu searched before its own
  // entry; -1 when none, for id 0 and for a menu without entries.
  int stateOf(int id, bool recurse) const;
  // The first item with the id, in the same order, through every submenu.
  ViewMenuRow* findItem(int id) const;

  int used = 0;
  GArray<ViewMenuRow*, "ViewMenuRowPtr"> items;
  GArray<MEN_TEXT_t, "MEN_TEXT_t"> entryArray;

 private:
  // mode: 1 on, 0 off, -1 the item's default; ids null: every entry.
  void Set_States(const int* ids, int n, int mode, bool recurse);
};
