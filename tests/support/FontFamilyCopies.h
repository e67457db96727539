#pragma once
// Copies of a TrueType font under family names of the test's choosing, for tests that need many
// families installed: each copy is the font's own tables with its naming table made anew.

#include <string>
#include <vector>

// Writes one copy of the font file source into folder for each name (file "<index>.ttf"); false
// when the source cannot be read as a TrueType font or a copy cannot be written.
bool WriteFontFamilyCopies(const std::string& source, const std::string& folder,
                           const std::vector<std::string>& families);
