#pragma once
// MLP position messages: the binary frame sent over TCP and the text form sent as
// the query of an import page, both built from an array of position records.

#include "base/Dstring.h"

#include <cstdint>
#include <vector>

// One position as the MLP messages carry it; fields a record's kind does not use
// are left as they are.
struct TRegistroMLP {
    uint32_t Palabra = 0;
    uint32_t Hora = 0;     // seconds since 2000-01-01 00:00:00 UTC
    int32_t Longitud = 0;  // degrees x 100000, east positive
    int32_t Latitud = 0;   // degrees x 100000, north positive
    int16_t Altitud = 0;   // metres
    uint8_t Extra = 0;     // kind 3
    uint8_t Es[3] = {};    // kind 8
    char Texto[257] = {};  // kind 9
    uint8_t Tipo = 0;      // kind inside a type-12 frame
};

// The frame's bytes, at most 1023; false for an unknown type or kind (error text
// empty), a text over 256 characters or a frame of 1024 bytes or more.
bool genera_trama_MLP(const TRegistroMLP* registros, int num, uint32_t id, std::vector<uint8_t>& buffer,
                      int& longitud, int tipo, DString& error);
// "dtp=" (type 2) or "dio=" (type 8) and one entry per record; other types fail.
bool genera_texto_MLP(const TRegistroMLP* registros, int num, uint32_t id, DString& texto, int tipo);
// Degrees x 100000, truncated toward zero.
int32_t Grados_a_MLP(double grados);
