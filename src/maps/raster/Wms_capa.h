#pragma once
// The layer files (".cwms") that the WMS client writes, one per server layer, as the
// map plug-in reads them, and the GetMap requests made of their keys. The unit uses
// the standard library only, so that a plug-in can build it into itself.

#include <cstdint>
#include <string>

// The keys of a layer file. The box is in degrees of WGS 84, LAT1/LON1 its
// south-west and LAT2/LON2 its north-east corner.
struct TCapaWms {
    std::string Web;    // the GetMap address up to its fixed parameters
    std::string Params; // "&LAYERS=...&FORMAT=...&STYLES=..."
    double Lat1 = 0, Lon1 = 0, Lat2 = 0, Lon2 = 0;
    double Dxm = 0, Dym = 0;
    int32_t Cache_Dx = 0, Cache_Dy = 0; // tile size in pixels
    std::string Formato;                // "JPG" or "PNG"
    std::string Datum = "WGS 84";
    double Escala = 1;
};

// Reads the keys of a layer file held in memory; false with the error text when a
// key is missing, given twice or out of range. Unknown keys are passed over.
bool Lee_Claves_Wms(const std::string& texto, TCapaWms& capa, std::string& error);
bool Lee_Capa_Wms(const char* fichero, TCapaWms& capa, std::string& error);

// The GetMap request of a box (degrees, west south east north) at an image size.
std::string Peticion_GetMap(const TCapaWms& capa, double oeste, double sur, double este, double norte, int ancho,
                            int alto);
// The request of the tile at a column and row of a grid of the layer's tile size,
// starting at the box's north-west corner, at that many degrees a pixel.
std::string Peticion_Tesela(const TCapaWms& capa, double grados_pixel, int columna, int fila);

// What a server's answer that is no image says, for an error message: the text of
// its markup's elements with runs of blanks made one space, at most 200 characters.
std::string Texto_Respuesta_Wms(const std::string& cuerpo);

// The whole text as a finite number.
bool Numero_Wms(const char* texto, double& v);
// A geographic box a request can be made of: corners in order, inside the earth's
// range (longitudes may run one turn past the antimeridian).
bool Caja_Wms_Valida(double oeste, double sur, double este, double norte);
