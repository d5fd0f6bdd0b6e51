// A table of up to 20 open binary files addressed by small handles (the slot
// index 0..19). The table is cleared by the first open; until then, and for
// any handle outside 0..19 or an empty slot, every operation answers -1.
//
//   binFileOpenWrite, binFileOpen, binFileClose
//   binFileReadAll, binFileWriteAll, binFileRead, binFileWrite
//   binFileSeek, binFileSetBuffer, binFileFlush
#pragma once

// Opens with "wb" in the first empty slot; -1 when all 20 are taken or the
// open fails.
int binFileOpenWrite(const char* path);
// kind 0 "rb", 1 "wb", 2 "r+b"; another kind answers -1 at once.
int binFileOpen(const char* path, int kind);
// 0 when closed, -1 when closing fails; the slot is empty afterwards.
int binFileClose(int handle);
// length bytes in pieces of at most 16384; a short piece ends the call with
// the bytes moved so far. length <= 0 answers 0.
int binFileReadAll(int handle, void* buffer, int length);
int binFileWriteAll(int handle, const void* data, int length);
// One transfer of length bytes; the bytes moved.
int binFileRead(int handle, void* buffer, int length);
int binFileWrite(int handle, const void* data, int length);
// whence 0, 1, 2 (set, current, end); the new position, -1 on failure.
long binFileSeek(int handle, long offset, int whence);
// Full buffering with the caller's buffer (not null, size > 0), else none.
int binFileSetBuffer(int handle, char* buffer, int size);
int binFileFlush(int handle);
