// Named shared memory of the desktop: the block "Windows_Global_Data_Storage"
// through which a component asks the desktop for "speichern unter" and the
// desktop answers. The desktop makes the block; the component only opens
// it.
//
// Headless the block is a file of the block's name in the directory
// VUK_SHM_DIR (default the desktop's TEMP directory), mapped shared into
// memory, so that every process mapping it sees the same bytes; a test
// fixture or a desktop stand-in makes the file. Opening never creates it.
//
//   OpenFileMappingA   opens a named block (NULL when the desktop made none)
//   MapViewOfFile      maps it
//   FlushViewOfFile    writes a mapped range out
//   UnmapViewOfFile    unmaps it
#pragma once

#include <cstddef>

typedef void* VUK_HANDLE;

// Access of the mapping and of the view (all access is what the program asks).
constexpr unsigned long FILE_MAP_ALL_ACCESS = 0xF001F;

// The mapping of the named block; NULL when no block of that name exists (or
// its file cannot be opened for reading and writing). inherit is not used.
VUK_HANDLE OpenFileMappingA(unsigned long access, int inherit, const char* name);
// Maps bytes of the block from the offset (0 bytes: all of it from the
// offset); NULL for a NULL mapping, an offset or size past the block's end
// or a failed mapping.
void* MapViewOfFile(VUK_HANDLE mapping, unsigned long access, unsigned long offset_high,
                    unsigned long offset_low, size_t bytes);
// Writes bytes of a view from base out (0: to the view's end). Non-zero on
// success, 0 for an address outside every view.
int FlushViewOfFile(const void* base, size_t bytes);
// Unmaps the view that starts at base. Non-zero on success, 0 when base
// starts no view.
int UnmapViewOfFile(const void* base);
