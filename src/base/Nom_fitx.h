#pragma once
// TStringNomFitx: a path held in a DString, with the operations that take paths
// apart, put them together, resolve relative folders and ask the file system about
// them. Paths are composed with '/'; parsing accepts '\' as well, since paths read
// from stored files use it. Extensions compare ignoring case; whole paths compare
// exactly, as the file system does.
//
// The unit also keeps the program folder (shipped data), the settings folder
// (writable user files) and TCurrentDir.

#include "base/Dstring.h"

#include <cstdint>

class TTempsUTC;

class TStringNomFitx : public DString {
public:
    TStringNomFitx() = default;
    TStringNomFitx(const char* t) : DString(t) {}
    TStringNomFitx(const DString& t) : DString(t) {}
    TStringNomFitx& operator=(const DString& t)
    {
        DString::operator=(t);
        return *this;
    }
    TStringNomFitx& operator=(const char* t)
    {
        DString::operator=(t);
        return *this;
    }

    // Parts of the path (the path itself is not changed).
    DString Nombre() const;
    DString Nombre_Sin_Ext() const;
    DString Directorio() const;
    void Separa_Dir_Nombre(DString& dir, DString& name) const;
    DString Retorna_Extension() const;
    DString Retorna_Extension_URL() const;
    bool Es_Extension(const char* ext) const;
    bool Es_Ruta_Completa() const;
    // The path as the operating system takes it: every '\' becomes '/'.
    DString Ruta_Sistema() const;

    // Changing the path in place.
    void Pon_Dir_Nombre(const char* dir, const char* name);
    void Cambia_Nombre(const char* name);
    void Cambia_Nombre_Sin_Ext(const char* name);
    void Anyade_Al_Nombre(const char* text);
    void Cambia_Directorio(const char* dir);
    void Pon_Dir_Si_Falta(const char* dir);
    bool Pon_Dir_Programa();
    void Quita_Extension();
    void Cambia_Extension(const char* ext);
    void Anyade_Extension(const char* ext);
    void Cambia_Dir_Relativo(const char* rel);
    void Hace_Absoluto(const char* reference);
    bool Hace_Relativo(const char* dir);
    void Quita_Dir_Igual(const char* reference);

    // Questions to the file system.
    bool Existe() const;
    bool Existe_Directorio(bool folder_part = false) const;
    bool Es_CDROM() const;
    bool Es_Solo_Lectura() const;
    void Quita_Solo_Lectura() const;
    int64_t Tamanyo() const;
    bool Fecha_Modificacion(TTempsUTC& time) const;
    // Deletes the file; true when it still exists afterwards.
    bool Borra_Fichero() const;

    // True when path lies inside dir; length receives the length of dir without
    // a final separator.
    static bool Esta_En_Directorio(const char* dir, const char* path, int& length);

    // Path separators: '/' and, when parsing, '\'.
    static bool Es_Separador(char c) { return c == '/' || c == '\\'; }
};

// A path compared with a path or any text compares as paths. All three forms are
// needed so that no mix of path, DString and C text is ambiguous with the DString
// set; the reversed forms and != are the language's rewrites.
bool operator==(const TStringNomFitx& a, const char* b);
bool operator==(const TStringNomFitx& a, const DString& b);
bool operator==(const TStringNomFitx& a, const TStringNomFitx& b);

// The program folder: where the shipped data files are found. Found on first use
// from the executable's path (Busca_Directorio_Programa, Carpetas_programa.h: a
// folder nobody but the user or root may write). Inicia_Directorio_Programa with
// a folder sets it explicitly (before first use); the settings folder is then
// chosen anew.
DString Retorna_Directorio_Exe();
void Inicia_Directorio_Programa(const char* dir);

// The settings folder ("gps.ini", the trace log, the user's settings files):
// $ZARVOGPS_HOME when set; else the program folder of a portable program; else
// the XDG config folder (…/zarvogps, mode 0700, its "gps.ini" 0600).
DString Retorna_Directorio_Usuario();

// Where the user's data folders (maps, tracks, waypoints, logbooks) and the
// temporary and cache folders go: the settings folder when it is $ZARVOGPS_HOME or
// a portable program's folder, else $XDG_DATA_HOME/zarvogps and
// $XDG_CACHE_HOME/zarvogps (not created here).
DString Retorna_Directorio_Datos();
DString Retorna_Directorio_Cache();

// TCurrentDir: the process's current working folder.
class TCurrentDir : public DString {
public:
    TCurrentDir();
};
