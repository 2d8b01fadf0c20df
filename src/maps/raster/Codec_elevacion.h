#pragma once
// The lossless codec of elevation tiles: every row is split into 1, 2, 4 or 8
// segments, each with one of four predictors and one residual width, and the
// residuals are packed in a bit stream. A tile of zeros codes in one byte; a
// square tile may be coded transposed when that is shorter.

#include <cstddef>
#include <cstdint>
#include <vector>

// What Codifica_Tile_Dem returns for a transposed coding of a tile that is not square.
constexpr int32_t Longitud_No_Valida_Dem = 0xFFFFFF;

// Bits of a signed field that holds the magnitude m: 0 for 0, else floor(log2 m) + 2.
int Bits_Magnitud(int64_t m);

// Codes w x h samples (rows of S samples) normally or transposed into salida and
// returns the stream's byte length.
int32_t Codifica_Tile_Dem(const int16_t* muestras, int32_t w, int32_t h, int32_t S, std::vector<uint8_t>& salida,
                          bool transpuesto);
// The shortest coding of the tile: one zero byte for a tile of zeros, else the
// shorter of normal and (square tiles) transposed, normal on a tie.
void Codifica_Tile_Dem_Mejor(const int16_t* muestras, int32_t w, int32_t h, int32_t S,
                             std::vector<uint8_t>& salida);
// Decodes n bytes into w x h samples (rows of S samples, zeroed first). False for a
// stream that is not a tile of that size: an unknown mode, a transposed tile that
// is not square, more than 8 segments, or a row-0 predictor that looks above.
bool Decodifica_Tile_Dem(const uint8_t* datos, size_t n, int32_t w, int32_t h, int16_t* muestras, int32_t S);
