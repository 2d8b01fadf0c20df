#pragma once
// Reading and writing single keys of INI files: "[Section]" headers and "key=value"
// lines, sections and keys compared without regard to ASCII case, every other line of
// the file kept as it stands. A write replaces the file atomically under a lock that
// holds against other threads and other processes.

#include <string>
#include <string_view>

namespace platform {

// The value of key in section, spaces and tabs around it removed; false when the
// file, the section or the key is missing, or when the file exists but cannot be read
// (a folder, no permission, larger than 64 MB): then error, when given, says why.
bool Ini_Lee(const std::string& path, std::string_view section, std::string_view key, std::string& value,
             std::string* error = nullptr);

// Sets key in section to value, creating the file, the section or the key when they
// are missing. Section, key and value must fit on one line (no CR or LF; no "]" in
// the section, no "=" in the key). On failure the file is unchanged and error says why.
bool Ini_Escribe(const std::string& path, std::string_view section, std::string_view key,
                 std::string_view value, std::string& error);

// Deletes the temporaries beside path that writers killed in the middle of a
// write left behind (those of processes that no longer run); each write does it as
// well, and the settings do it when they are first opened.
void Ini_Borra_Temporales(const std::string& path);

} // namespace platform
