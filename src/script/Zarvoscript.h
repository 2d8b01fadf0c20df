#pragma once
// TZarvoScript: the interpreter bound to the application. It answers the core's
// three operations: names resolve to the values of the variable table or to the
// application object, dotted names to properties, and calls of dotted names reach
// the commands of "ZarvoGPS", the functions of "ZarvoScript" and the methods of
// objects. It reaches the application through the bound viewer and the callbacks
// its host installs before a run.

#include "script/Zarvoscript_base.h"

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

class TProyeccion;
class TVisor_ZarvoGPS;

class TZarvoScript : public TZarvoScriptBase {
public:
    // (sender, command id, parameter text or null, repeat flag) → the element made.
    using TOnExecCommand = std::function<TElementoGPS*(void* sender, int id, const char* texto, int repite)>;
    using TOnRepaint2D = std::function<void(int)>;
    using TOnConfigChanged = std::function<void(const char* seccion, const char* clave)>;
    // (element, file, width, height, error) → success.
    using TOnCreaImagen = std::function<bool(TElementoGPS&, const char* fichero, int ancho, int alto, DString& error)>;
    using TOnDownloadMap = std::function<void(const char* texto)>;
    using TOnConfigComm = std::function<void(int puerto, const char* texto, const char* protocolo, int velocidad)>;

    TZarvoScript();
    ~TZarvoScript() override;

    // Index in the variable table, or -1; names are compared exactly.
    int Busca_Variable(const char* nombre) const;
    // The element a name denotes; unknown names stop the run.
    TElementoGPS* Valor_Variable(const char* nombre) const;
    // Creates or updates a variable.
    void Asigna_Variable(const char* nombre, TElementoGPS* valor, bool propio);
    void Asigna_Variable(const char* nombre, std::shared_ptr<TElementoGPS> valor);
    const VectorP<TVarZarvoScript>& Variables() const { return variables_; }

    // --- Argument readers of the built-ins (i counts from 0) ---
    static void Comprueba_Num_Params(const TTokenCS& args, int n, const char* nombre);
    static int32_t Param_Entero(const TTokenCS& args, int i);
    static double Param_Real(const TTokenCS& args, int i);
    static DString Param_Texto(const TTokenCS& args, int i);
    static TPuntoCoord Param_Coord(const TTokenCS& args, int i);
    // The element of an object argument, checked to be still alive.
    TElementoGPS& Param_Objeto(const TTokenCS& args, int i) const;
    [[noreturn]] static void Funcion_Desconocida(const char* nombre);

    // The element of a reference token when it still exists: one of the document,
    // the application object, or a value this interpreter holds; else the run stops
    // with "Object no longer exists".
    TElementoGPS& Objeto_Vivo(const TTokenCS& token) const;
    // Owned here, the application object or an element of the document.
    bool Vivo(const TElementoGPS* elemento) const;
    // Whether the variable's value still exists: none, its own, or one Vivo finds.
    bool Valor_Vivo(const TVarZarvoScript& variable) const;

    // --- Dispatchers ---
    void Ejecuta_Comando(const DString& nombre, TTokenCS& args, TTokenCS& resultado);
    void Ejecuta_Funcion(const DString& nombre, TTokenCS& args, TTokenCS& resultado);
    void Ejecuta_Metodo(TElementoGPS& elemento, const DString& nombre, TTokenCS& args, TTokenCS& resultado);
    void Ejecuta_Metodo_Mapa(TElementoGPS& elemento, const DString& nombre, TTokenCS& args, TTokenCS& resultado);
    void Ejecuta_Metodo_Relieve(TElementoGPS& elemento, const DString& nombre, TTokenCS& args, TTokenCS& resultado);
    void Lee_Propiedad(TElementoGPS& elemento, Vector<DString>& partes, TTokenCS& token);
    void Escribe_Propiedad(TElementoGPS& elemento, Vector<DString>& partes, const TTokenCS& valor);

    // The command-name table: id, or -1.
    static int Id_Comanda_Metodo(const char* nombre);
    // The property-name table: data-field id, or -1.
    static int Id_Campo_Propiedad(const char* nombre);

    // --- What the host binds ---
    TVisor_ZarvoGPS* visor = nullptr;
    TOnExecCommand OnExecCommand;
    TOnRepaint2D OnRepaint2D;
    TOnConfigChanged OnConfigChanged;
    TOnCreaImagen OnCreateGraph;
    TOnCreaImagen OnCreateView2D;
    TOnDownloadMap OnDownloadMap;
    TOnConfigComm OnConfigComm;
    // The script came from a web page, a downloaded file or another program: the
    // names it opens go through the open hub as downloaded names (nothing runs, no
    // program starts), and it runs under the settings' limits.
    bool Origen_Descarga = false;
    // A script from outside gets the settings' steps and seconds (Script_Max_Pasos,
    // Script_Max_Segundos) as its limits; any other keeps its own.
    void Pon_Limites_Origen();
    // The projection of the x and y parts of coordinates; null until SetProjection.
    std::unique_ptr<TProyeccion> proyeccion;

protected:
    void Resuelve_Operando(TTokenCS& nodo, bool valor) override;
    void Asigna(TTokenCS& destino, TTokenCS& valor, TTokenCS& resultado) override;
    void Llama_Funcion(TTokenCS& nombre, TTokenCS& argumentos, TTokenCS& resultado) override;
    bool Numero_Variable(const DString& nombre, double& v) override;
    void Asigna_Numero(const DString& nombre, double v) override;

private:
    void Asigna_Simple(const char* nombre, const TTokenCS& valor);
    // The element that the first part of a dotted name denotes.
    TElementoGPS& Objeto_De(TTokenCS& parte, bool valor);
    // Whether a variable owns the element (directly or inside an array it holds).
    bool Valor_Propio(const TElementoGPS* elemento) const;
    static bool Propio_De(const TVarZarvoScript& var, const TElementoGPS* elemento);

    // OnExecCommand with the id and text; null when unset.
    TElementoGPS* Comanda(int id, const char* texto);
    void Escribe_Config(const Vector<DString>& partes, const TTokenCS& valor);
    void Metodo_Texto(TVarZarvo& v, const DString& nombre, TTokenCS& args, TTokenCS& resultado);
    void Metodo_Tipo(TElementoGPS& elemento, const DString& nombre, TTokenCS& args, TTokenCS& resultado);
    // Answers an element: a document element by address, a new one shared by the token.
    void Resultado_Objeto(TTokenCS& resultado, TElementoGPS* elemento);
    void Resultado_Nuevo(TTokenCS& resultado, std::shared_ptr<TElementoGPS> elemento);

    // The variable, created empty when missing, with its old value released.
    TVarZarvoScript& Vacia_Variable(const char* nombre, const TElementoGPS* nuevo);

    VectorP<TVarZarvoScript> variables_;
    // Each variable's index by its name (the variable's own text, which stays).
    std::unordered_map<std::string_view, int> indice_;
};

// The settings store scripts read and write: the application's settings.
class TConfiguracion;
TConfiguracion& Config_Script();

// The picture of the view over the element's extent at that size, saved to the
// file (its extension chooses the format); false with the error text, also for an
// element without extent. Hosts bind it as OnCreateView2D.
bool Exporta_Vista_Elemento(TVisor_ZarvoGPS& visor, TElementoGPS& elemento, const char* fichero, int ancho, int alto,
                            DString& error);
// The graphs of a track at that size, saved to the file (its extension chooses the
// format); false with the error text, also for an element that is not a track.
// Hosts bind it as OnCreateGraph.
bool Exporta_Grafica_Elemento(TVisor_ZarvoGPS& visor, TElementoGPS& elemento, const char* fichero, int ancho,
                              int alto, DString& error);
