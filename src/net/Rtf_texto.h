#pragma once
// Plain text out of an RTF document (the readme and information pages of the map
// catalogue): control words dropped, paragraphs and line breaks kept, escaped
// characters decoded from Windows-1252, destination groups (font and colour
// tables, styles, document info, pictures) skipped.

#include <string>

std::string Rtf_A_Texto(const std::string& rtf);
