#pragma once
// The notices of the maker's web services: the version answer ("RecentPCVersion",
// "VersionMessage", "PCDownloadURL", "WebRecentNews") and the broadcast news
// ("BroadMsg", "Canal", "Icono"), read from their key=value lines into the title,
// display time, texts and links of a timed notification.

#include "base/Dstring.h"

#include <vector>

// One line of a notice: a word-wrapped text, or a link with its target.
struct TLineaNoticia {
    DString texto;
    DString enlace; // empty: a plain text
    bool derecha = false;
};

struct TNoticia {
    DString titulo;
    double duracion_s = 0;
    DString icono;
    std::vector<TLineaNoticia> lineas;
};

// Targets of notice links: a script text, and an installer to download and check.
inline constexpr char Prefijo_Script[] = "vmaq://";
inline constexpr char Prefijo_Instalador[] = "vrlk://";

// The newest version number of a version answer (rounded; 0 when missing).
int Version_Ofrecida(const char* respuesta);
// The "New Version!" notice when the answer offers a version above the current
// one; false (no notice) otherwise.
bool Noticia_Version(const char* respuesta, int version_actual, TNoticia& noticia);
// The "Broadcast Starts!" notice when the answer holds a message; false otherwise.
// A channel text other than letters, digits, "-" and "_" gives no broadcast link.
bool Noticia_Broadcast(const char* respuesta, TNoticia& noticia);
bool Canal_Valido(const DString& canal);
