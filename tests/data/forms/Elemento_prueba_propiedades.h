#pragma once
// The element of the property grid's tests.
#include "base/Dstring.h"
#include "data/Campos.h"
#include "data/Elemento_gps.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// An element whose fields are given as a list: an id, or a group id followed by
// its sub-list; values, their objects and editable fields are kept here.
class TElementoPrueba : public TElementoGPS {
public:
    explicit TElementoPrueba(TElementoGPS* padre = nullptr, const char* nombre = "") : TElementoGPS(Tipo_Auxiliar, padre), nombre_(nombre) {}

    void Retorna_Nombre(DString& texto) override { texto = nombre_.c_str(); }
    void Retorna_Campos(TCampos& campos) override
    {
        for (const auto& [id, hijos] : campos_) {
            TDatosCampo& d = campos.Anyadir_Campo(id);
            for (const auto& [sub, nietos] : hijos) {
                if (nietos.empty()) {
                    d.Anyadir_Subcampo(sub);
                    continue;
                }
                TDatosCampo& g = d.Anyadir_Subcampo(sub);
                for (int n : nietos) g.Anyadir_Subcampo(n);
            }
        }
    }
    bool Retorna_Val_Campo_Global(int id, TValCampo& v, bool, bool) override
    {
        v.texto = valores_[id].c_str();
        v.valor = numeros_[id];
        v.dato = datos_[id];
        return true;
    }
    bool Campo_Editable(int id) override { return editables_.count(id) != 0; }
    bool Asigna_Val_Campo(int id, const TValCampo& v, DString&) override
    {
        valores_[id] = v.texto.Std();
        numeros_[id] = v.valor;
        guardados++;
        return true;
    }
    void Retorna_Hijos(VectorP<TElementoGPS>& hijos) override
    {
        for (auto& h : hijos_) hijos.Inserta(h.get());
    }
    int Num_Hijos() override { return int(hijos_.size()); }

    // Top-level ids, each with its groups: {sub id, {ids of a nested group}}.
    std::vector<std::pair<int, std::vector<std::pair<int, std::vector<int>>>>> campos_;
    std::map<int, std::string> valores_;
    std::map<int, double> numeros_;
    // The object behind a structured value.
    std::map<int, void*> datos_;
    std::set<int> editables_;
    std::vector<std::unique_ptr<TElementoPrueba>> hijos_;
    std::string nombre_;
    int guardados = 0;
};
