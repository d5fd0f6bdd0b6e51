/*
 * Builds menus from rows and switches their entries on and off. Appending a row stores its pointer
 * in items and a copy of its entry in entryArray; only the copy's state changes later, so the row
 * keeps the default that restoring reads. The activate, deactivate and restore calls all end in
 * Set_States and differ in the mode they pass. The menu owns neither rows nor submenus: both must
 * stay alive at the same address while it is used.
 */
#include "resview/viewmenu.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int kMenuGrowth = 10;

bool Listed(const int* ids, int n, int id) {
  for (int i = 0; i < n; ++i)
    if (ids[i] == id) return true;
  return false;
}
}  // namespace

ViewMenuRow::ViewMenuRow(const char* text, const char* secondText, int id_, ViewPopupMenu* submenu,
                         void (*action)(), int state, int entryValue)
    : id(id_), submenuMenu(submenu) {
  // The pointers are stored without copying the characters, so the texts must outlive the row and
  // the menus it is appended to.
  entry.text = const_cast<char*>(text);
  entry.secondText = const_cast<char*>(secondText);
  entry.state = state;
  entry.entryValue = entryValue;
  entry.action = action;
  entry.submenu = submenu;
  if (submenu) submenu->isSubmenu = 1;
}

ViewMenuRow::ViewMenuRow(ViewPopupMenu* menu, const char* text, const char* secondText, int id_,
                         ViewPopupMenu* submenu, void (*action)(), int state, int entryValue)
    : ViewMenuRow(text, secondText, id_, submenu, action, state, entryValue) {
  // Runs after the delegated constructor, because append copies the finished entry.
  if (menu) menu->append(this);
}

ViewPopupMenu::ViewPopupMenu() : MEN_HEAD_t{0, 0, 0, 0, 0, nullptr} {}

ViewPopupMenu::ViewPopupMenu(ViewMenuRow* const* rows, int n, int value) : ViewPopupMenu() {
  if (n > 0) {
    items.resize(n);
    entryArray.resize(n);
  }
  append(rows, n);
  menuValue = value;
}

void ViewPopupMenu::append(ViewMenuRow* row) {
  if (!row) return;
  if (used >= items.count()) {
    // The first row makes room for 10, the eleventh for 20; a menu built from 3 rows grows to 13
    // with its fourth.
    items.resize(used + kMenuGrowth);
    if (entryArray.count() != used + kMenuGrowth) entryArray.resize(used + kMenuGrowth);
  }
  items[used] = row;
  entryArray[used] = row->entry;
  if (row->entry.text) longestText = std::max(longestText, static_cast<int>(std::strlen(row->entry.text)));
  if (row->submenuMenu) {
    hasSubmenus = 1;
    row->submenuMenu->isSubmenu = 1;
  }
  ++used;
  entryCount = used;
  // Set again after each append, since a resize may have moved the array.
  entries = entryArray.items();
}

int ViewPopupMenu::append(ViewMenuRow* const* rows, int n) {
  if (!rows) return 0;
  for (int i = 0; i < n; ++i) append(rows[i]);
  return n < 0 ? 0 : n;
}

int ViewPopupMenu::show() { return Menue_Manager(this); }

void ViewPopupMenu::clear() {
  // isSubmenu stays as it is, because a row of another menu may still point here.
  entryCount = longestText = hasSubmenus = menuValue = 0;
  entries = nullptr;
  used = 0;
}

void ViewPopupMenu::Set_States(const int* ids, int n, int mode, bool recurse) {
  for (int i = 0; i < used; ++i) {
    ViewMenuRow* row = items[i];
    if (!row) continue;
    // Descends before the id test, so a listed entry is reached even under a row that is not
    // listed itself.
    if (recurse && row->submenuMenu) row->submenuMenu->Set_States(ids, n, mode, recurse);
    if (ids && !Listed(ids, n, row->id)) continue;
    entryArray[i].state = mode < 0 ? row->entry.state : mode;
  }
}

void ViewPopupMenu::activate(const int* ids, int n, bool recurse) {
  // A null list stops here; passed on, it would mean every entry.
  if (ids && n > 0) Set_States(ids, n, 1, recurse);
}
void ViewPopupMenu::activate(int id, bool recurse) { activate(&id, 1, recurse); }
void ViewPopupMenu::deactivate(const int* ids, int n, bool recurse) {
  if (ids && n > 0) Set_States(ids, n, 0, recurse);
}
void ViewPopupMenu::deactivate(int id, bool recurse) { deactivate(&id, 1, recurse); }
void ViewPopupMenu::restore(const int* ids, int n, bool recurse) {
  if (ids && n > 0) Set_States(ids, n, -1, recurse);
}
void ViewPopupMenu::restore(int id, bool recurse) { restore(&id, 1, recurse); }
void ViewPopupMenu::activateAll(bool recurse) { Set_States(nullptr, 0, 1, recurse); }
void ViewPopupMenu::deactivateAll(bool recurse) { Set_States(nullptr, 0, 0, recurse); }
void ViewPopupMenu::restoreAll(bool recurse) { Set_States(nullptr, 0, -1, recurse); }

int ViewPopupMenu::stateOf(int id, bool recurse) const {
  if (id == 0 || used == 0) return -1;
  for (int i = 0; i < used; ++i) {
    const ViewMenuRow* row = items[i];
    if (!row) continue;
    if (recurse && row->submenuMenu) {
      int s = row->submenuMenu->stateOf(id, recurse);
      if (s != -1) return s;
    }
    if (row->id == id) return entryArray[i].state;
  }
  return -1;
}

// Unlike stateOf it descends without being asked, and it does not refuse id 0.
ViewMenuRow* ViewPopupMenu::findItem(int id) const {
  for (int i = 0; i < used; ++i) {
    ViewMenuRow* row = items[i];
    if (!row) continue;
    if (row->submenuMenu)
      if (ViewMenuRow* found = row->submenuMenu->findItem(id)) return found;
    if (row->id == id) return row;
  }
  return nullptr;
}
