#pragma once
// Self-describing objects: an object lists its data members as typed properties and
// through that list reads and writes itself in a small XML-like text form or an
// equivalent binary form. Objects carry an identity so that others can refer to them.

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <cstdint>
#include <typeinfo>

class TFicheroULX;
class TInfoRefs;
class TVecProps;

// Base of the objects that describe their members as properties.
class TObjetoULX {
public:
    TObjetoULX();
    TObjetoULX(const TObjetoULX& other);
    // Copies the saved identity; the serial number stays this object's own.
    TObjetoULX& operator=(const TObjetoULX& other);
    virtual ~TObjetoULX() = default;

    // Appends one property per member; the base has none.
    virtual void Propiedades(TVecProps& props, int flags);
    // The class name, used as the tag of objects written inside a vector.
    virtual const char* Nombre_Clase() const;

    // Process-wide number of this object, written as its identity.
    uint32_t Num_Serie() const { return serie_; }
    // The identity ("IDptr") read from a file.
    uint32_t Id_Guardado = 0;

private:
    uint32_t serie_;
};

// One property: a member bound by pointer, with its name and its text.
class TProp {
public:
    TProp() = default;
    TProp(const char* name, const char* text) : Nombre(name), Texto(text) {}
    virtual ~TProp() = default;
    TProp(const TProp&) = delete;
    TProp& operator=(const TProp&) = delete;

    // Sets the bound member from the text.
    virtual bool Aplica_Texto() { return false; }
    virtual TObjetoULX* Objeto() { return nullptr; }
    virtual void Escribe(TFicheroULX& file, int flags) = 0;
    virtual void Leer(TFicheroULX& file, TInfoRefs& refs) = 0;
    // Simple properties are written as attributes.
    virtual bool Es_Simple() = 0;

    DString Nombre = "Vacio";
    DString Texto = "Error!";
    uint8_t Marcas[2] = {0, 0};
};

// The property list of one object for one read or write; owns the properties.
class TVecProps : public VectorP<TProp> {
public:
    TVecProps() : VectorP<TProp>(10, 10, true) {}
    TProp* Busca(const char* name);
};

// A reference read before its target: receives the object when it is known.
class TReferencia {
public:
    explicit TReferencia(uint32_t id) : Id(id) {}
    virtual ~TReferencia() = default;
    // False when the object is of the wrong class.
    virtual bool Recibe_Objeto(TObjetoULX* object) = 0;
    // Takes the unfilled place out of its container.
    virtual void Descarta() = 0;

    uint32_t Id;
};

// What a read has gathered: the objects read (in order), the references waiting for
// their targets, and the first error met inside an object.
class TInfoRefs {
public:
    TInfoRefs() : Objetos(10, 10, false), Pendientes(10, 10, true) {}

    VectorP<TObjetoULX> Objetos;
    VectorP<TReferencia> Pendientes;
    DString Error;
};

// --- reading and writing

// Flags of Escribe.
constexpr int ESCRIBE_ULX_ID = 1;
constexpr int ESCRIBE_ULX_SIN_VACIOS = 2;

// Reads one object, text or binary by the file's mode; returns its tag in tag. Errors
// inside the object end its read and are kept in refs.Error.
void Lee(TObjetoULX& object, TFicheroULX& file, TInfoRefs& refs, DString& tag);
void Escribe(TObjetoULX& object, TFicheroULX& file, const char* tag, int flags);
// Hands the objects read to the references that wait for them; returns the number
// of references left.
int Resuelve_Referencias(TInfoRefs& refs);
// Reads a whole text file into the object. Fails when the file cannot be opened, when
// an object could not be read whole, or when references remain unresolved (their
// places are then taken out, so no container holds a placeholder).
bool Lee_Fichero_Texto(TObjetoULX& object, const char* path, DString& error);
// Layout signature of a property list, checked by the binary form.
int32_t Firma_Propiedades(TVecProps& props);

// --- the class list

using TCreadorObjetoULX = TObjetoULX* (*)();
// Makes a class known to Crea_Objeto_Clase under its class name.
void Registra_Clase_ULX(const char* name, TCreadorObjetoULX creator);
template <class T> void Registra_Clase_ULX();
// A new object of the class of that name; throws the DString
// "Error: clase no encontrada en DEFINE_LISTA_CLASES: " + name when it is unknown.
TObjetoULX* Crea_Objeto_Clase(const char* name);
// The readable name of a type's type information.
const char* Nombre_Tipo_ULX(const std::type_info& type);

// --- property kinds

// A value member written as an attribute in decimal.
template <class T> class TPropT : public TProp {
public:
    TPropT(T& member, const char* name) : TProp(name, ""), valor_(&member) { Texto << member; }
    bool Aplica_Texto() override;
    void Escribe(TFicheroULX& file, int flags) override;
    void Leer(TFicheroULX& file, TInfoRefs& refs) override;
    bool Es_Simple() override { return true; }

private:
    T* valor_;
};

// A sub-object written as a nested element whose tag is the property name.
class TPropObjetoULX : public TProp {
public:
    TPropObjetoULX(TObjetoULX* object, const char* name)
        : TProp(name, object ? "OBJETOULX" : "NULL"), objeto_(object)
    {
    }
    TObjetoULX* Objeto() override { return objeto_; }
    void Escribe(TFicheroULX& file, int flags) override;
    void Leer(TFicheroULX& file, TInfoRefs& refs) override;
    bool Es_Simple() override { return false; }

private:
    TObjetoULX* objeto_;
};

// Shared part of the vector properties, independent of the element class.
class TPropVectorBase : public TProp {
public:
    TPropVectorBase(bool references, const char* name) : TProp(name, "VECTORP"), referencias_(references) {}
    void Escribe(TFicheroULX& file, int flags) override;
    void Leer(TFicheroULX& file, TInfoRefs& refs) override;
    bool Es_Simple() override { return false; }
    // The elements already exist and are read in place.
    void Pon_Fijo(bool fixed) { fijo_ = fixed; }

protected:
    virtual int Num_Elementos() = 0;
    // The element at i, or null for an empty slot or a placeholder.
    virtual TObjetoULX* Elemento(int i) = 0;
    virtual void Vacia_Vector() = 0;
    // Appends a placeholder and the reference that will fill it.
    virtual TReferencia* Anyade_Referencia(uint32_t id) = 0;
    // Appends an object created from its class name; throws when it is not a T.
    virtual TObjetoULX* Anyade_Objeto(const char* class_name) = 0;

private:
    void Escribe_Texto(TFicheroULX& file, int flags);
    void Escribe_Binario(TFicheroULX& file, int flags);
    void Leer_Texto(TFicheroULX& file, TInfoRefs& refs);
    void Leer_Binario(TFicheroULX& file, TInfoRefs& refs);

    bool referencias_;
    bool fijo_ = false;
    bool leido_ = false;
};

// A vector of objects of class T, written as an element holding one element per
// object, or one reference per element (objects written elsewhere).
template <class T> class TPropVectorP : public TPropVectorBase {
public:
    TPropVectorP(bool references, VectorP<T>& vector, const char* name)
        : TPropVectorBase(references, name), vector_(&vector), browse_(*this)
    {
    }
    // The vector seen as an object whose properties are its elements "[i]".
    TObjetoULX* Objeto() override { return &browse_; }

protected:
    int Num_Elementos() override { return vector_->Num(); }
    TObjetoULX* Elemento(int i) override { return vector_->Existe(i) ? &vector_->Elem(i) : nullptr; }
    void Vacia_Vector() override { vector_->Vacia(); }
    TReferencia* Anyade_Referencia(uint32_t id) override;
    TObjetoULX* Anyade_Objeto(const char* class_name) override;

private:
    class TExplorador : public TObjetoULX {
    public:
        explicit TExplorador(TPropVectorP& owner) : owner_(owner) {}
        void Propiedades(TVecProps& props, int flags) override;

    private:
        TPropVectorP& owner_;
    };

    VectorP<T>* vector_;
    TExplorador browse_;
};

// A reference into a slot of a VectorP<T>; until it is filled the slot stays empty.
template <class T> class TReferenciaVectorP : public TReferencia {
public:
    TReferenciaVectorP(uint32_t id, VectorP<T>& vector, int position)
        : TReferencia(id), vector_(vector), posicion_(position)
    {
    }
    bool Recibe_Objeto(TObjetoULX* object) override;
    void Descarta() override;

private:
    VectorP<T>& vector_;
    int posicion_;
};

// --- template definitions

// Integer properties in the file: text attribute name="value" or 4 binary bytes.
void Escribe_Entero_ULX(TFicheroULX& file, const DString& name, int32_t value, int flags);
int32_t Lee_Entero_ULX(TFicheroULX& file);

template <class T> bool TPropT<T>::Aplica_Texto()
{
    DString word(Texto), rest(Texto);
    rest >> word;
    *valor_ = static_cast<T>(word.A_Entero());
    return true;
}

template <class T> void TPropT<T>::Escribe(TFicheroULX& file, int flags)
{
    Escribe_Entero_ULX(file, Nombre, static_cast<int32_t>(*valor_), flags);
}

template <class T> void TPropT<T>::Leer(TFicheroULX& file, TInfoRefs&)
{
    *valor_ = static_cast<T>(Lee_Entero_ULX(file));
}

template <class T> TReferencia* TPropVectorP<T>::Anyade_Referencia(uint32_t id)
{
    vector_->Amplia(1);
    return new TReferenciaVectorP<T>(id, *vector_, vector_->Num() - 1);
}

template <class T> TObjetoULX* TPropVectorP<T>::Anyade_Objeto(const char* class_name)
{
    TObjetoULX* object = Crea_Objeto_Clase(class_name);
    T* element = dynamic_cast<T*>(object);
    if (!element) {
        delete object;
        throw DString("Error: clase no esperada en el vector: ") + class_name;
    }
    vector_->Inserta(element, -1);
    return element;
}

template <class T> void TPropVectorP<T>::TExplorador::Propiedades(TVecProps& props, int)
{
    for (int i = 0; i < owner_.vector_->Num(); i++) {
        DString name("[");
        name << i << "]";
        props.Inserta(new TPropObjetoULX(owner_.Elemento(i), name), -1);
    }
}

template <class T> bool TReferenciaVectorP<T>::Recibe_Objeto(TObjetoULX* object)
{
    T* element = dynamic_cast<T*>(object);
    if (!element || vector_.Existe(posicion_)) return false;
    vector_.Inserta(element, posicion_);
    return true;
}

template <class T> void TReferenciaVectorP<T>::Descarta()
{
    for (int i = vector_.Num() - 1; i >= 0; i--)
        if (!vector_.Existe(i)) vector_.Quita(i);
}

template <class T> void Registra_Clase_ULX()
{
    Registra_Clase_ULX(Nombre_Tipo_ULX(typeid(T)), []() -> TObjetoULX* { return new T; });
}
