// Output lists as PDF: the page model painted on cairo's PDF surface, with
// the bookmarks and contents entries as the PDF outline, and the whole way
// from a list file to its PDF. Lines of one colour, width and dash that
// follow each other are stroked as one path; fills and their hatches are
// cut to the page, the dot hatch is one repeating pattern.
//
//   Oli_Write_Pdf    paints laid-out pages into a PDF file
//   Oli_List_To_Pdf  reads, lays out and paints a list file
//   Oli_Fuzz_Input   the fuzz target's whole way for one input
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/oli/olipage.h"

// Writes the pages as an A4 PDF to path (UTF-8 path of the file system).
// The file is written beside and renamed into place, so a failed write
// leaves no half file. Returns true on success, else false with the reason
// in *error (may be null).
bool Oli_Write_Pdf(const Oli_Pages& pages, const std::string& path, std::string* error);

// Reads the list file (program name) with its includes, lays it out and
// writes the PDF to pdf_path (program name), each page painted as soon as
// it is laid out. The reader's and the layout's
// warnings go to *warnings (may be null). Returns true when the PDF was
// written.
bool Oli_List_To_Pdf(const std::string& list, const std::string& pdf_path,
                     const std::string& component_id, std::vector<Oli_Warning>* warnings,
                     std::string* error);

// Reads the bytes as a list (includes not followed), lays it out and, for
// inputs up to 64 KiB, paints it to nowhere: the whole way a hostile list
// takes, for the fuzzer. Never fails; finds only crashes.
void Oli_Fuzz_Input(const uint8_t* data, size_t size);
