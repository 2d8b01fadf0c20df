#pragma once
// Calibration texts of the multi-layer chart tests: a UTM chart layer of a 40 x 30
// image, and a multi-layer chart listing its layer files.

#include <initializer_list>
#include <sstream>
#include <string>

// A UTM chart of a 40 x 30 image covering 4 km by 3 km east of the easting.
inline std::string Capa_UTM(const std::string& imagen, int este)
{
    std::ostringstream s;
    s << "ZarvoGPS MAP File\n<Header>\nProjection=0,UTM,31,N,\nCoordinates=0\nDatum=WGS 84\n</Header>\n"
      << "<Map>\nBitmap=" << imagen << "\nBitmapWidth=40\nBitmapHeight=30\n</Map>\n<Calibration>\n"
      << "P0=0,0,31T," << este << ",4583000\nP1=40,30,31T," << este + 4000 << ",4580000\n"
      << "P2=40,0,31T," << este + 4000 << ",4583000\n</Calibration>\n";
    return s.str();
}

inline std::string Multicapa(std::initializer_list<const char*> ficheros)
{
    std::string s = "ZarvoGPS MAP File\n<Header>\nProjection=0,UTM,31,N,\nDatum=WGS 84\nName=Both\n</Header>\n"
                    "<RizirOraLayers>\n";
    for (const char* f : ficheros) s += std::string("  <HLayer>\n    <File>") + f + "</File>\n  </HLayer>\n";
    return s + "</RizirOraLayers>\n";
}
