// The viewer's windows in the desktop's table sheet: the table window (a
// table file shown with the menu "Eigenschaften", "Ausdruck", "Ende
// Tabelle"), the information windows of view parts (menu "Ausdruck",
// "Ende Informationen"), their printing through the component file
// "_PVW.TMP", and the archived information texts of view objects (the
// component's keyed archive "PVLB").
//
// The table menu acts on the current table properties; nothing in the
// program sets them yet, so its "Eigenschaften" and "Ausdruck" do nothing
// until a caller does (setShownTableProperties).
//
//   tableMenuHooks, informationMenuHooks, tableWindowLayout,
//   setShownTableProperties, endViewWindow, editShownTableProperties,
//   printShownTable, printDescribedPart, describeViewPart,
//   describeCurrentView, showObjectInformation, showCurrentPartInformation,
//   setExecutingViewList, describeTreeElement, describeSelectedEntry,
//   showViewTree
#pragma once

struct OLITableHooks;
class Geometric;
class TableProps;
class ViewPopupMenu;
class ViewSelectionList;
struct TreeViewElement;

// The hooks that give a table sheet the table menu or the information
// menu: begin clears the window flags and hands over the menu, is-done
// answers once "Ende ..." was chosen (or the properties changed).
const OLITableHooks* tableMenuHooks();
const OLITableHooks* informationMenuHooks();
ViewPopupMenu* tableMenu();
ViewPopupMenu* informationMenu();
// The 13 layout words of the table window, made at the first use (flag
// word 512, the window rectangle 0, 0, 639, 479 and its centre, word 9 1);
// the last three words are 0.
const int* tableWindowLayout();

// The table properties whose table the window shows (null: none).
void setShownTableProperties(TableProps* props);
TableProps* shownTableProperties();

// "Ende Tabelle", "Ende Informationen": the window closes.
void endViewWindow();
// "Eigenschaften": the shown table's properties sheet; a confirmed change
// closes the window.
void editShownTableProperties();
// "Ausdruck" of the table menu: the shown table into "_PVW.TMP", handed to
// the printer and removed; a file that cannot be made or written gives the
// print-file error box.
void printShownTable();
// "Ausdruck" of the information menu: the described part's information.
void printDescribedPart();

// The information window of a part (the table sheet "Informationen" with
// the information menu); the part's answer, 0 for null.
int describeViewPart(Geometric* part);
// The same for the current result view; 0 without one.
int describeCurrentView();

// The archived information text of a view object whose owner is a layer
// type, shown as a one-column table titled with the object's name. 1 when
// shown; 0 otherwise (with "Fehler beim Lesen der Informationen:" when
// the archive or its entry cannot be read).
int showObjectInformation(Geometric* object);
// The same for the current view part.
int showCurrentPartInformation();

// The view list whose menu command runs; its rows other than sub-list
// rows carry the view objects they stand for (rowFromObject), or nothing.
void setExecutingViewList(ViewSelectionList* list);
// The action of an element of the executing list's tree: the part of its
// row described; otherwise a message box with the element's path (at most
// 60 characters) or its text.
void describeTreeElement(TreeViewElement* element);
// The executing list's dialog; the part of the entry chosen described.
void describeSelectedEntry();
// The executing list's tree in the tree sheet, its elements described
// when activated.
void showViewTree();
