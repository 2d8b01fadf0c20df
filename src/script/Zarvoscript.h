#pragma once
// TZarvoScript: the interpreter whose names are the script's variables. It answers
// the core's three operations: names resolve to the values of the variable table,
// assignments to a name store into it, and calls of dotted names reach the
// dispatchers of objects and methods.

#include "script/Zarvoscript_base.h"

class TZarvoScript : public TZarvoScriptBase {
public:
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

    [[noreturn]] static void Funcion_Desconocida(const char* nombre);

protected:
    void Resuelve_Operando(TTokenCS& nodo, bool valor) override;
    void Asigna(TTokenCS& destino, TTokenCS& valor, TTokenCS& resultado) override;
    void Llama_Funcion(TTokenCS& nombre, TTokenCS& argumentos, TTokenCS& resultado) override;

private:
    void Asigna_Simple(const char* nombre, const TTokenCS& valor);
    // The element that the first part of a dotted name denotes.
    TElementoGPS& Objeto_De(TTokenCS& parte, bool valor);

    // The variable, created empty when missing, with its old value released.
    TVarZarvoScript& Vacia_Variable(const char* nombre, const TElementoGPS* nuevo);

    VectorP<TVarZarvoScript> variables_;
};
