#include "net/Rtf_texto.h"

#include <cctype>
#include <vector>

namespace {

// Destinations whose text the document does not show.
bool Destino_Oculto(const std::string& palabra)
{
    static const char* const ocultos[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer",
                                          "object", "listtable", "listoverridetable", "generator", "themedata",
                                          "latentstyles", "rsidtbl", "xmlnstbl", "datastore", "filetbl"};
    for (const char* o : ocultos)
        if (palabra == o) return true;
    return false;
}

// One Windows-1252 byte as UTF-8.
std::string Byte_1252(unsigned char b)
{
    static const char16_t altos[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    unsigned c = b;
    if (b >= 0x80 && b < 0xA0) c = altos[b - 0x80] ? altos[b - 0x80] : '?';
    std::string r;
    if (c < 0x80) {
        r += char(c);
    } else if (c < 0x800) {
        r += char(0xC0 | (c >> 6));
        r += char(0x80 | (c & 0x3F));
    } else {
        r += char(0xE0 | (c >> 12));
        r += char(0x80 | ((c >> 6) & 0x3F));
        r += char(0x80 | (c & 0x3F));
    }
    return r;
}

} // namespace

std::string Rtf_A_Texto(const std::string& rtf)
{
    std::string r;
    // Per group: whether its text is hidden.
    std::vector<bool> oculto{false};
    bool primera_del_grupo = false;
    const size_t n = rtf.size();
    for (size_t i = 0; i < n; i++) {
        const char c = rtf[i];
        if (c == '{') {
            oculto.push_back(oculto.back());
            primera_del_grupo = true;
            continue;
        }
        if (c == '}') {
            if (oculto.size() > 1) oculto.pop_back();
            primera_del_grupo = false;
            continue;
        }
        if (c == '\\') {
            if (i + 1 >= n) break;
            const char d = rtf[i + 1];
            if (d == '\\' || d == '{' || d == '}') {
                if (!oculto.back()) r += d;
                i++;
            } else if (d == '\'') {
                if (i + 3 < n && std::isxdigit(static_cast<unsigned char>(rtf[i + 2])) &&
                    std::isxdigit(static_cast<unsigned char>(rtf[i + 3]))) {
                    if (!oculto.back()) r += Byte_1252(static_cast<unsigned char>(std::stoi(rtf.substr(i + 2, 2), nullptr, 16)));
                    i += 3;
                } else {
                    // A cut escape: its quote and digits go.
                    i++;
                    for (int k = 0; k < 2 && i + 1 < n && std::isxdigit(static_cast<unsigned char>(rtf[i + 1])); k++) i++;
                }
            } else if (d == '*') {
                oculto.back() = true;
                i++;
            } else if (d == '~') {
                if (!oculto.back()) r += ' ';
                i++;
            } else if (d == '\n' || d == '\r') {
                if (!oculto.back()) r += '\n';
                i++;
            } else if (std::isalpha(static_cast<unsigned char>(d))) {
                size_t j = i + 1;
                while (j < n && std::isalpha(static_cast<unsigned char>(rtf[j]))) j++;
                const std::string palabra = rtf.substr(i + 1, j - i - 1);
                if (j < n && (rtf[j] == '-' || std::isdigit(static_cast<unsigned char>(rtf[j])))) {
                    j++;
                    while (j < n && std::isdigit(static_cast<unsigned char>(rtf[j]))) j++;
                }
                if (j < n && rtf[j] == ' ') j++;
                i = j - 1;
                if (primera_del_grupo && Destino_Oculto(palabra)) oculto.back() = true;
                if (!oculto.back()) {
                    if (palabra == "par" || palabra == "line") r += '\n';
                    else if (palabra == "tab") r += '\t';
                }
            } else {
                i++;
            }
            primera_del_grupo = false;
            continue;
        }
        primera_del_grupo = false;
        if (c == '\r' || c == '\n') continue;
        if (!oculto.back()) r += c;
    }
    return r;
}
