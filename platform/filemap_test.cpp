/*
 * Checks the named blocks against real files in scratch directories, with the environment pointing
 * the lookup there. One test maps the same file through two handles and follows bytes between the
 * views and the file; the other covers a block that does not exist and the fallback directory.
 */
#include "platform/filemap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/testing/test_files.h"

namespace filemap_test {

using namespace testing_files;

constexpr const char* kBlock = "Windows_Global_Data_Storage";
constexpr size_t kBlockSize = 2620;

// The top byte is widened to unsigned before the shift, since a value of 0x80 or more shifted by
// 24 would not fit an int.
int32_t Read_Le(const unsigned char* p) {
  return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
}

TEST(SharedBlock, AWordWrittenByOneViewIsReadByAnother) {
  ScratchDir desktop;
  EnvGuard dir("VUK_SHM_DIR", desktop.path().c_str());
  ASSERT_TRUE(Write_All(desktop.File(kBlock), std::string(kBlockSize, '\0')));
  VUK_HANDLE mine = OpenFileMappingA(FILE_MAP_ALL_ACCESS, 0, kBlock);
  ASSERT_NE(mine, nullptr);
  auto* view = static_cast<unsigned char*>(MapViewOfFile(mine, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ASSERT_NE(view, nullptr);
  const unsigned char owner[4] = {0x78, 0x56, 0x34, 0x12};  // 0x12345678, little-endian
  std::memcpy(view + 1168, owner, 4);
  EXPECT_NE(FlushViewOfFile(view, kBlockSize), 0);

  VUK_HANDLE desk = OpenFileMappingA(FILE_MAP_ALL_ACCESS, 0, kBlock);
  auto* other = static_cast<unsigned char*>(MapViewOfFile(desk, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(Read_Le(other + 1168), 0x12345678);
  other[1176] = 2;  // the desktop answers "done"
  EXPECT_EQ(view[1176], 2) << "both views share the bytes";
  // The file itself holds the bytes as well, not just the two views.
  EXPECT_EQ(Read_All(desktop.File(kBlock)).substr(1168, 4), std::string("\x78\x56\x34\x12", 4));

  EXPECT_NE(UnmapViewOfFile(other), 0);
  // The first call dropped the view's record, so the same address now matches nothing.
  EXPECT_EQ(UnmapViewOfFile(other), 0) << "unmapped already";
  // 1168 is no multiple of the page size, so the pointer returned lies inside the mapping and not
  // at its base.
  auto* tail = static_cast<unsigned char*>(MapViewOfFile(desk, FILE_MAP_ALL_ACCESS, 0, 1168, 4));
  ASSERT_NE(tail, nullptr) << "a view from an offset inside a page";
  EXPECT_EQ(Read_Le(tail), 0x12345678);
  // 2600 + 100 is 2700, beyond the 2620 bytes of the block.
  EXPECT_EQ(MapViewOfFile(desk, FILE_MAP_ALL_ACCESS, 0, 2600, 100), nullptr) << "past the end";
  EXPECT_NE(UnmapViewOfFile(view), 0);
  EXPECT_NE(UnmapViewOfFile(tail), 0);
  // The stale address is only compared with the recorded views, not read.
  EXPECT_EQ(FlushViewOfFile(view, 4), 0) << "no view there any more";
}

TEST(SharedBlock, WithoutTheDesktopsFileNothingOpensAndNothingIsMade) {
  ScratchDir desktop;
  {
    EnvGuard dir("VUK_SHM_DIR", desktop.path().c_str());
    EXPECT_EQ(OpenFileMappingA(FILE_MAP_ALL_ACCESS, 0, kBlock), nullptr);
    EXPECT_EQ(OpenFileMappingA(FILE_MAP_ALL_ACCESS, 0, "..\\x"), nullptr) << "a name, not a path";
    EXPECT_EQ(MapViewOfFile(nullptr, FILE_MAP_ALL_ACCESS, 0, 0, 0), nullptr);
  }
  // The failed opens must leave the directory empty.
  EXPECT_TRUE(Entries(desktop.path()).empty());
  EnvGuard no_dir("VUK_SHM_DIR", nullptr);
  EnvGuard temp("TEMP", desktop.path().c_str());
  ASSERT_TRUE(Write_All(desktop.File(kBlock), std::string(kBlockSize, '\0')));
  EXPECT_NE(OpenFileMappingA(FILE_MAP_ALL_ACCESS, 0, kBlock), nullptr) << "TEMP by default";
}

}  // namespace
