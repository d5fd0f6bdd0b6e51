/*
 * Joins the button, dialog and symbol entries into one list and draws each into a bitmap file
 * below a given folder.
 */
#include "pictures/catalogue.h"

#include <algorithm>
#include <filesystem>

namespace pictures {

const std::vector<Picture_Entry>& Picture_Catalogue() {
  // Built on the first call and then kept, so pointers to entries stay valid between calls.
  static const std::vector<Picture_Entry> all = [] {
    std::vector<Picture_Entry> v;
    internal::Add_Button_Pictures(&v);
    internal::Add_Dialog_Pictures(&v);
    internal::Add_Symbol_Pictures(&v);
    return v;
  }();
  return all;
}

std::string Picture_Path(const Picture_Entry& entry) {
  std::string path = entry.name;
  std::replace(path.begin(), path.end(), '\\', '/');
  std::string lower = path;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  // The lower-case copy serves only this test; the path keeps its case, so "A.OCM" gives
  // "font/A.OCM".
  if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".ocm") == 0)
    path = std::string(kSymbolFolder) + "/" + path;
  return path;
}

int Write_Pictures(const std::string& dir, std::string* error) {
  int written = 0;
  for (const Picture_Entry& e : Picture_Catalogue()) {
    const std::filesystem::path path = std::filesystem::path(dir) / Picture_Path(e);
    std::error_code ec;
    // Passing ec keeps a failure here from throwing; it shows when Save_Bmp cannot write.
    std::filesystem::create_directories(path.parent_path(), ec);
    Picture pic(e.width, e.height, e.ground);
    e.draw(pic);
    if (!pic.Save_Bmp(path.string())) {
      if (error) *error = "cannot write " + path.string();
      // Pictures written before the failure stay on disk.
      return -1;
    }
    ++written;
  }
  return written;
}

}  // namespace pictures
