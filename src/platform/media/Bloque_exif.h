#pragma once
// The EXIF block of a JPEG photo through exiv2: the entries of its main, Exif, GPS
// and thumbnail directories read out, the embedded thumbnail, and the photo's bytes
// rewritten with entries set (every other segment, directory, maker note and the
// thumbnail kept). The only place that includes exiv2.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace media {

// Directories, in the numbering the photos keep.
enum Directorio_Exif : int { Dir_Principal = 0, Dir_Exif = 1, Dir_GPS = 2, Dir_Miniatura = 3 };

// One directory entry: the standard tag number, its TIFF type and count, and the
// value bytes in host byte order.
struct Entrada_Exif {
    int directorio = Dir_Principal;
    uint16_t etiqueta = 0;
    uint16_t tipo = 0;
    uint32_t cuenta = 0;
    std::vector<uint8_t> bytes;
};

// The largest EXIF payload a JPEG segment holds.
constexpr size_t Maximo_Bloque = 65533;

// The entries of a JPEG file's block, in reading order. True with no entries and
// "Error APP1 header" when the file has no block. False, with no entries and the
// reason, for a damaged block (counts or offsets outside it, a directory that points
// back into itself, a cut file), a file that cannot be read or is no JPEG.
bool Lee_Exif(const std::string& fichero, std::vector<Entrada_Exif>& entradas, std::string& error);
bool Lee_Exif(const uint8_t* datos, size_t n, std::vector<Entrada_Exif>& entradas, std::string& error);

// The embedded thumbnail's JPEG bytes; false when there is none.
bool Lee_Miniatura(const std::string& fichero, std::vector<uint8_t>& jpeg);

// The photo's bytes with each entry set (added or replaced; pointer entries are the
// writer's own); false with the reason, the output left empty, when the photo does
// not parse, its block is damaged (it is never replaced by the entries alone) or
// the block would not fit its segment ("EXIF block too large").
bool Escribe_Exif(const std::vector<uint8_t>& jpeg, const std::vector<Entrada_Exif>& entradas,
                  std::vector<uint8_t>& salida, std::string& error);

} // namespace media
