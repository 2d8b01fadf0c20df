#pragma once
// TDecodificaAPRS: one received APRS packet line ("SOURCE>DESTINATION,PATH:INFO") into
// the current GPS data record: the sender, the reading time and the position of the
// uncompressed, object, compressed and Mic-E forms, or a raw NMEA sentence read as a
// position sentence. An altitude given in the packet ("/A=" feet in the comment, or
// the Mic-E altitude) is the record's GPS altitude.

#include "base/Dstring.h"
#include "data/Avisos_lectura.h"

#include <optional>

class TDatosGPSActual;

class TDecodificaAPRS {
public:
    // True when the line gave a position. False with the error filled when it holds a
    // malformed NMEA sentence; false with the error untouched for any other line that
    // no form decodes. A position off the globe (minutes of 60 or more included), an
    // altitude out of range or a refused NMEA sentence also answer false, with the
    // reason in `rechazo` when given. `datum` is the port's GPS datum: uncompressed
    // positions are on WGS 84 when it is 0 and on the second datum of the list otherwise.
    static bool Decodifica_Linea(const char* linea, TDatosGPSActual& r, int datum, DString& error,
                                 std::optional<Motivo_Aviso>* rechazo = nullptr);
};
