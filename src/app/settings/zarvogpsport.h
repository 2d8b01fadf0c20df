#ifndef ZARVOGPSPORT_H
#define ZARVOGPSPORT_H
/* The client functions of ZarvoGPS (libzarvogpsport.so): other programs drive the
   running program of their own user through them, and start it when it does not
   run. Every function returns a result code, 0 on success:
     1  the program does not run and could not be started (Init)
     4  the runtime folder exists but is not a safe folder of this user (Init)
     5  the program's socket could not be reached in 12 attempts
     6  the request could not be written; Show and Minimize: Init has not found the
        program yet
     8  the reply was shorter than 2 bytes
     9  no reply (the program does not serve the request) or an unexpected reply
    10  GetString: the reply has no "|"
    11  not available
    12  a field of the request is wrong (names with a newline, a request too long,
        numbers out of range)
   Texts are UTF-8; the W variants take UTF-16 texts and integer coordinates in
   degrees x 360000. The functions share process-wide state: call them from one
   thread at a time. */

#ifdef __cplusplus
extern "C" {
#else
#include <uchar.h>
#endif

#define ZARVOGPSPORT_API __attribute__((visibility("default")))

ZARVOGPSPORT_API int ZarvoGPSPort_Version(void);
ZARVOGPSPORT_API int ZarvoGPSPort_Init(void);
ZARVOGPSPORT_API int ZarvoGPSPort_CeInit(void);
ZARVOGPSPORT_API int ZarvoGPSPort_GetString(const char* selector, int n, char* texto);
ZARVOGPSPORT_API int ZarvoGPSPort_StringProtocolW(const char16_t* a, const char16_t* b, int c);
ZARVOGPSPORT_API int ZarvoGPSPort_MovingMapInit(void);
ZARVOGPSPORT_API int ZarvoGPSPort_Show(void);
ZARVOGPSPORT_API int ZarvoGPSPort_Minimize(void);
ZARVOGPSPORT_API int ZarvoGPSPort_OpenFile(const char* nombres);
ZARVOGPSPORT_API int ZarvoGPSPort_OpenFileW(const char16_t* nombres);
ZARVOGPSPORT_API int ZarvoGPSPort_NewPoint_nmea(const char* frase, const char* texto);
ZARVOGPSPORT_API int ZarvoGPSPort_NewPoint_nmeaW(const char16_t* frase, const char16_t* texto);
ZARVOGPSPORT_API int ZarvoGPSPort_NewPoint(double lon, double lat, double alt, const char* nombre, const char* texto,
                                           double fecha, int n);
ZARVOGPSPORT_API int ZarvoGPSPort_NewPointW(int lon, int lat, int alt, const char16_t* nombre,
                                            const char16_t* texto, int fecha, int n);
ZARVOGPSPORT_API int ZarvoGPSPort_Goto(double lon, double lat, const char* nombre);
ZARVOGPSPORT_API int ZarvoGPSPort_GotoW(int lon, int lat, const char16_t* nombre);
ZARVOGPSPORT_API int ZarvoGPSPort_Goto_GeoCodeW(const char16_t* direccion);
ZARVOGPSPORT_API int ZarvoGPSPort_Center_GeoCodeW(const char16_t* direccion);
ZARVOGPSPORT_API int ZarvoGPSPort_DeleteMobile(const char* nombre);
ZARVOGPSPORT_API int ZarvoGPSPort_ExecCommand(int comanda);
ZARVOGPSPORT_API int ZarvoGPSPort_SetViewportLen(int ancho, int alto);
ZARVOGPSPORT_API int ZarvoGPSPort_CenterWaypoint(const char* nombre, double escala);
ZARVOGPSPORT_API int ZarvoGPSPort_CenterCoordinate(double lon, double lat, double escala);
ZARVOGPSPORT_API int ZarvoGPSPort_ExportViewFile(const char* fichero);
ZARVOGPSPORT_API int ZarvoGPSPort_New_Waypoint(const char* nombre, const char* texto, double lon, double lat,
                                               double alt, const char* texto3);
ZARVOGPSPORT_API int ZarvoGPSPort_New_WaypointW(const char16_t* nombre, const char16_t* texto, int lon, int lat,
                                                int alt, const char16_t* texto3);
ZARVOGPSPORT_API int ZarvoGPSPort_Move_Waypoint(const char* nombre, double lon, double lat, double alt);
ZARVOGPSPORT_API int ZarvoGPSPort_Delete_Waypoint(const char* nombre);
/* The waypoint queries are not available (11); their outputs are not written. */
ZARVOGPSPORT_API int ZarvoGPSPort_Get_WaypointCount(int* num);
ZARVOGPSPORT_API int ZarvoGPSPort_Get_Waypoint(int indice, char* nombre, char* texto, double* lon, double* lat,
                                               double* alt, char* icono);
ZARVOGPSPORT_API int ZarvoGPSPort_Get_WaypointW(int indice, char16_t* nombre, char16_t* texto, int* lon, int* lat,
                                                int* alt, char16_t* icono);
/* The number of mobiles, or -1 on any error. */
ZARVOGPSPORT_API int ZarvoGPSPort_GetMovingMapCount(void);
/* tam_nombre and n are the sizes of the name and text buffers, NUL included. */
ZARVOGPSPORT_API int ZarvoGPSPort_GetMovingMapPosition(int indice, char* nombre, int tam_nombre, double* lat,
                                                       double* lon, double* alt, int n, char* texto);
ZARVOGPSPORT_API int ZarvoGPSPort_SendNMEA(const char* texto);
ZARVOGPSPORT_API int ZarvoGPSPort_CloseZarvoGPS(void);

#ifdef __cplusplus
}
#endif

#endif
