#pragma once
// Per-user protection of short secrets kept in settings files: a secret is sealed
// with a key of the user's own (random, in a file of mode 0600), so the stored text
// reveals nothing and cannot be changed unnoticed.

#include <string>
#include <string_view>

namespace platform {

// The protected form: the prefix "PROT1:" and hexadecimal digits.
bool Es_Texto_Protegido(std::string_view text);

// Seals plain with the key in key_file, which is created when missing.
bool Protege_Datos(const std::string& key_file, std::string_view plain, std::string& out, std::string& error);
// Opens a text made by Protege_Datos with the same key; false when the key differs or
// the text was changed.
bool Desprotege_Datos(const std::string& key_file, std::string_view text, std::string& plain,
                      std::string& error);

} // namespace platform
