// zarvo-port NAME ARGS...: calls ZarvoGPSPort_NAME of libzarvogpsport.so (this runner
// links nothing else) and prints "result N", then "name=value" for each output.
// Texts are UTF-8 on the command line; the W variants get them as UTF-16.
#include "Runner.h"

#include "app/settings/zarvogpsport.h"

#include <bit>
#include <cstdio>
#include <iconv.h>
#include <stdexcept>
#include <string>

namespace {

using runner::Args;

// Converts UTF-8 text to UTF-16 in the machine's byte order, for the calls that take char16_t
// text. Throws when the converter cannot be opened or the text is not valid UTF-8.
std::u16string W(const std::string& t)
{
    // The byte order is named outright because plain "UTF-16" may make iconv put a byte order mark
    // in front of the text, which the library would get as a character.
    iconv_t c = iconv_open(std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE", "UTF-8");
    if (c == iconv_t(-1)) throw std::runtime_error("iconv_open failed");
    // One unit per byte is always room enough: UTF-8 sequences of one to three bytes give one
    // UTF-16 unit and those of four bytes give two. So iconv cannot run out of space here.
    std::u16string r(t.size(), u'\0');
    char* entrada = const_cast<char*>(t.data());
    size_t quedan = t.size();
    char* salida = reinterpret_cast<char*>(r.data());
    size_t sitio = r.size() * sizeof(char16_t);
    const size_t n = iconv(c, &entrada, &quedan, &salida, &sitio);
    // Closed before the result is tested, so that the throw below does not leave the converter
    // open.
    iconv_close(c);
    if (n == size_t(-1)) throw std::runtime_error("not UTF-8: " + t);
    // sitio now holds the bytes left unused. For "é", two bytes in, r starts with 2 units (4
    // bytes), one unit is written, sitio is 2 and r shrinks to 2 - 1 = 1 unit.
    r.resize(r.size() - sitio / sizeof(char16_t));
    return r;
}

// std::stod throws when the text does not start with a number or the value is out of range, so a
// bad argument ends the command before the library is called.
double D(const std::string& t)
{
    return std::stod(t);
}

// Throws as D does on text that is no number. The W calls also take their coordinates through it,
// because those parameters are whole numbers there.
int I(const std::string& t)
{
    return std::stoi(t);
}

// Returns 0 whatever the library answered: the exit status only says that the call was made, and a
// caller has to read the printed line to learn its result.
int Resultado(int r)
{
    std::printf("result %d\n", r);
    return 0;
}

// Runs the call when the number of arguments is right.
template <typename F>
int Con(const Args& a, size_t n, const char* uso, F llamada)
{
    // The lambdas passed as llamada index the arguments without looking at their number, so this
    // test has to come before the call.
    if (a.size() != n) return runner::Fail(std::string("usage: ") + uso);
    return llamada();
}

// Serves both OpenFile and OpenFileW; ancho chooses the UTF-16 call.
int Nombres_Abrir(const Args& a, bool ancho)
{
    std::string nombres;
    // Each name is followed by a semicolon, the last one too: a.trk b.wpt becomes "a.trk;b.wpt;".
    // With no names the library gets an empty string.
    for (const std::string& n : a) nombres += n + ";";
    // The temporary that W returns lives until the whole expression ends, so its c_str() stays
    // valid during the call. The same holds for the other W calls below.
    return Resultado(ancho ? ZarvoGPSPort_OpenFileW(W(nombres).c_str()) : ZarvoGPSPort_OpenFile(nombres.c_str()));
}

// Does not go through Con because SIZE is optional and Con takes one exact count.
int Get_String(const Args& a)
{
    if (a.empty() || a.size() > 2) return runner::Fail("usage: GetString SELECTOR [SIZE]");
    // SIZE lets a caller try a small buffer; without it there are 1000 characters. The string is
    // filled with zeros and has a terminator of its own after its last character, so printing it
    // as C text stops there at the latest.
    std::string texto(a.size() == 2 ? size_t(I(a[1])) : 1000, '\0');
    const int r = ZarvoGPSPort_GetString(a[0].c_str(), int(texto.size()), texto.data());
    Resultado(r);
    // The text is printed only on result 0; with another result only the result line appears.
    if (r == 0) std::printf("text=%s\n", texto.c_str());
    return 0;
}

int Posicion(const Args& a)
{
    // The two sizes are optional from the right: the text size can only be given together with the
    // name size.
    if (a.empty() || a.size() > 3) return runner::Fail("usage: GetMovingMapPosition INDEX [NAME_SIZE [TEXT_SIZE]]");
    std::string nombre(a.size() >= 2 ? size_t(I(a[1])) : 100, '\0');
    std::string texto(a.size() == 3 ? size_t(I(a[2])) : 1000, '\0');
    double lat = 0, lon = 0, alt = 0;
    // The outputs come in the order latitude, longitude, altitude here, while Get_Waypoint takes
    // longitude first. Swapping the pointers would still compile, as all are doubles.
    const int r = ZarvoGPSPort_GetMovingMapPosition(I(a[0]), nombre.data(), int(nombre.size()), &lat, &lon, &alt,
                                                    int(texto.size()), texto.data());
    Resultado(r);
    if (r == 0)
        std::printf("name=%s\nlat=%.8f\nlon=%.8f\nalt=%.1f\ntext=%s\n", nombre.c_str(), lat, lon, alt, texto.c_str());
    return 0;
}

int Cuenta_Waypoints(const Args& a)
{
    return Con(a, 0, "Get_WaypointCount", [] {
        // The count comes back through the pointer, apart from the result code, so the two are
        // printed on separate lines.
        int n = 0;
        const int r = ZarvoGPSPort_Get_WaypointCount(&n);
        Resultado(r);
        if (r == 0) std::printf("count=%d\n", n);
        return 0;
    });
}

int Waypoint(const Args& a)
{
    return Con(a, 1, "Get_Waypoint INDEX", [&] {
        // All three texts start empty, so one the library leaves untouched prints as an empty
        // value.
        char nombre[1000] = "", texto[1000] = "", icono[1000] = "";
        double lon = 0, lat = 0, alt = 0;
        // Longitude goes before latitude in this call, and the printed lines keep that order.
        const int r = ZarvoGPSPort_Get_Waypoint(I(a[0]), nombre, texto, &lon, &lat, &alt, icono);
        Resultado(r);
        if (r == 0)
            std::printf("name=%s\ntext=%s\nlon=%.8f\nlat=%.8f\nalt=%.1f\nicon=%s\n", nombre, texto, lon, lat, alt,
                        icono);
        return 0;
    });
}

int WaypointW(const Args& a)
{
    return Con(a, 1, "Get_WaypointW INDEX", [&] {
        // The wide call fills UTF-16 texts and whole-number coordinates. They are passed because
        // the call needs somewhere to write, but only its result is printed.
        char16_t nombre[1000] = u"", texto[1000] = u"", icono[1000] = u"";
        int lon = 0, lat = 0, alt = 0;
        return Resultado(ZarvoGPSPort_Get_WaypointW(I(a[0]), nombre, texto, &lon, &lat, &alt, icono));
    });
}

// Functions without arguments whose result is all they give.
#define SIN_ARGUMENTOS(nombre)                                                                                    \
    runner::Runner_Command nombre##_command(#nombre, "", [](const Args& a) {                                     \
        return Con(a, 0, #nombre, [] { return Resultado(ZarvoGPSPort_##nombre()); });                           \
    })

// The macro turns the name into text for the command and pastes it into the function: this line
// defines Version_command, which runs ZarvoGPSPort_Version(). A name used here must therefore
// match the library's function exactly.
SIN_ARGUMENTOS(Version);
SIN_ARGUMENTOS(Init);
SIN_ARGUMENTOS(CeInit);
SIN_ARGUMENTOS(MovingMapInit);
SIN_ARGUMENTOS(Show);
SIN_ARGUMENTOS(Minimize);
SIN_ARGUMENTOS(CloseZarvoGPS);
SIN_ARGUMENTOS(GetMovingMapCount);

runner::Runner_Command get_string("GetString", "SELECTOR [SIZE]", Get_String);
// Two texts that go as UTF-16, then a whole number.
runner::Runner_Command string_protocol("StringProtocolW", "A B N", [](const Args& a) {
    return Con(a, 3, "StringProtocolW A B N",
               [&] { return Resultado(ZarvoGPSPort_StringProtocolW(W(a[0]).c_str(), W(a[1]).c_str(), I(a[2]))); });
});
runner::Runner_Command open_file("OpenFile", "NAME...", [](const Args& a) { return Nombres_Abrir(a, false); });
runner::Runner_Command open_file_w("OpenFileW", "NAME...", [](const Args& a) { return Nombres_Abrir(a, true); });
// Sentence and text go on byte for byte, with no conversion; the W form below converts both.
runner::Runner_Command nmea("NewPoint_nmea", "SENTENCE TEXT", [](const Args& a) {
    return Con(a, 2, "NewPoint_nmea SENTENCE TEXT",
               [&] { return Resultado(ZarvoGPSPort_NewPoint_nmea(a[0].c_str(), a[1].c_str())); });
});
runner::Runner_Command nmea_w("NewPoint_nmeaW", "SENTENCE TEXT", [](const Args& a) {
    return Con(a, 2, "NewPoint_nmeaW SENTENCE TEXT",
               [&] { return Resultado(ZarvoGPSPort_NewPoint_nmeaW(W(a[0]).c_str(), W(a[1]).c_str())); });
});
// The date and time is a double here, as the coordinates are; only the last argument is a whole
// number.
runner::Runner_Command new_point("NewPoint", "LON LAT ALT NAME TEXT DATETIME N", [](const Args& a) {
    return Con(a, 7, "NewPoint LON LAT ALT NAME TEXT DATETIME N", [&] {
        return Resultado(
            ZarvoGPSPort_NewPoint(D(a[0]), D(a[1]), D(a[2]), a[3].c_str(), a[4].c_str(), D(a[5]), I(a[6])));
    });
});
// Same seven arguments as NewPoint, but coordinates, altitude and date are read as whole numbers,
// so both commands cannot share one handler.
runner::Runner_Command new_point_w("NewPointW", "LON LAT ALT NAME TEXT DATETIME N", [](const Args& a) {
    return Con(a, 7, "NewPointW LON LAT ALT NAME TEXT DATETIME N", [&] {
        return Resultado(ZarvoGPSPort_NewPointW(I(a[0]), I(a[1]), I(a[2]), W(a[3]).c_str(), W(a[4]).c_str(),
                                                I(a[5]), I(a[6])));
    });
});
runner::Runner_Command go_to("Goto", "LON LAT NAME", [](const Args& a) {
    return Con(a, 3, "Goto LON LAT NAME",
               [&] { return Resultado(ZarvoGPSPort_Goto(D(a[0]), D(a[1]), a[2].c_str())); });
});
runner::Runner_Command go_to_w("GotoW", "LON LAT NAME", [](const Args& a) {
    return Con(a, 3, "GotoW LON LAT NAME",
               [&] { return Resultado(ZarvoGPSPort_GotoW(I(a[0]), I(a[1]), W(a[2]).c_str())); });
});
runner::Runner_Command geocode("Goto_GeoCodeW", "ADDRESS", [](const Args& a) {
    return Con(a, 1, "Goto_GeoCodeW ADDRESS", [&] { return Resultado(ZarvoGPSPort_Goto_GeoCodeW(W(a[0]).c_str())); });
});
runner::Runner_Command center_geocode("Center_GeoCodeW", "ADDRESS", [](const Args& a) {
    return Con(a, 1, "Center_GeoCodeW ADDRESS",
               [&] { return Resultado(ZarvoGPSPort_Center_GeoCodeW(W(a[0]).c_str())); });
});
runner::Runner_Command delete_mobile("DeleteMobile", "NAME", [](const Args& a) {
    return Con(a, 1, "DeleteMobile NAME", [&] { return Resultado(ZarvoGPSPort_DeleteMobile(a[0].c_str())); });
});
runner::Runner_Command exec_command("ExecCommand", "ID", [](const Args& a) {
    return Con(a, 1, "ExecCommand ID", [&] { return Resultado(ZarvoGPSPort_ExecCommand(I(a[0]))); });
});
runner::Runner_Command viewport("SetViewportLen", "WIDTH HEIGHT", [](const Args& a) {
    return Con(a, 2, "SetViewportLen WIDTH HEIGHT",
               [&] { return Resultado(ZarvoGPSPort_SetViewportLen(I(a[0]), I(a[1]))); });
});
runner::Runner_Command center_waypoint("CenterWaypoint", "NAME SCALE", [](const Args& a) {
    return Con(a, 2, "CenterWaypoint NAME SCALE",
               [&] { return Resultado(ZarvoGPSPort_CenterWaypoint(a[0].c_str(), D(a[1]))); });
});
runner::Runner_Command center_coordinate("CenterCoordinate", "LON LAT SCALE", [](const Args& a) {
    return Con(a, 3, "CenterCoordinate LON LAT SCALE",
               [&] { return Resultado(ZarvoGPSPort_CenterCoordinate(D(a[0]), D(a[1]), D(a[2]))); });
});
runner::Runner_Command export_view("ExportViewFile", "FILE", [](const Args& a) {
    return Con(a, 1, "ExportViewFile FILE", [&] { return Resultado(ZarvoGPSPort_ExportViewFile(a[0].c_str())); });
});
// Here the two texts come before the coordinates, the reverse of NewPoint, and the third text
// closes the list.
runner::Runner_Command new_waypoint("New_Waypoint", "NAME TEXT LON LAT ALT TEXT3", [](const Args& a) {
    return Con(a, 6, "New_Waypoint NAME TEXT LON LAT ALT TEXT3", [&] {
        return Resultado(
            ZarvoGPSPort_New_Waypoint(a[0].c_str(), a[1].c_str(), D(a[2]), D(a[3]), D(a[4]), a[5].c_str()));
    });
});
runner::Runner_Command new_waypoint_w("New_WaypointW", "NAME TEXT LON LAT ALT TEXT3", [](const Args& a) {
    return Con(a, 6, "New_WaypointW NAME TEXT LON LAT ALT TEXT3", [&] {
        return Resultado(ZarvoGPSPort_New_WaypointW(W(a[0]).c_str(), W(a[1]).c_str(), I(a[2]), I(a[3]), I(a[4]),
                                                    W(a[5]).c_str()));
    });
});
// The name picks the waypoint; the three numbers after it are longitude, latitude and altitude as
// doubles.
runner::Runner_Command move_waypoint("Move_Waypoint", "NAME LON LAT ALT", [](const Args& a) {
    return Con(a, 4, "Move_Waypoint NAME LON LAT ALT",
               [&] { return Resultado(ZarvoGPSPort_Move_Waypoint(a[0].c_str(), D(a[1]), D(a[2]), D(a[3]))); });
});
runner::Runner_Command delete_waypoint("Delete_Waypoint", "NAME", [](const Args& a) {
    return Con(a, 1, "Delete_Waypoint NAME", [&] { return Resultado(ZarvoGPSPort_Delete_Waypoint(a[0].c_str())); });
});
runner::Runner_Command waypoint_count("Get_WaypointCount", "", Cuenta_Waypoints);
runner::Runner_Command waypoint("Get_Waypoint", "INDEX", Waypoint);
runner::Runner_Command waypoint_w("Get_WaypointW", "INDEX", WaypointW);
// Written as a function of its own, like GetString, because of its optional sizes.
runner::Runner_Command position("GetMovingMapPosition", "INDEX [NAME_SIZE [TEXT_SIZE]]", Posicion);
runner::Runner_Command send_nmea("SendNMEA", "TEXT", [](const Args& a) {
    return Con(a, 1, "SendNMEA TEXT", [&] { return Resultado(ZarvoGPSPort_SendNMEA(a[0].c_str())); });
});

} // namespace
