#pragma once
#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <cstdint>
#include <string_view>

// Evaluator of arithmetic formulas written as text: each step computes one
// operator or function from the numbers beside it and writes the result back
// into the text ("%f", six decimals) until one number is left.

// Functions cos and sin (radians); then * and / left to right; then + and - left
// to right; then the comparisons ==, <=, >=, <, > (1 or 0). Parentheses group.
// A name counts as 0; an empty text gives 0.
double Evalua_Formula(const char* text);

class vector3D;

// Reads "[" x "," y "," z "]", each part a formula; false, with v unchanged,
// when the text is not of that form.
bool Lee_Vector_Formula(const char* text, vector3D& v);

// One variable of a formula: a name (a letter, then letters and digits), its value,
// and a column free for the user (the attribute field that supplies the value).
struct TVarFormula {
    DString nombre;
    double valor = 0;
    int32_t columna = 0;
};

// A formula with the variables named in it, evaluated with the values they hold.
class TLectorFormulas : public Vector<TVarFormula> {
public:
    TLectorFormulas() : Vector<TVarFormula>(10, 10) {}

    // Stores the formula and appends one variable per name found in it, in text order.
    void Lee_Variables(const char* text);
    // The formula with each variable's value in place of its name. Names that
    // begin with cos or sin are left to the function step.
    double Evalua() const;
    // Sums and differences of bracketed vectors, left to right, into v; v keeps
    // its value when the text does not reduce to one vector. Always true.
    bool Evalua_Vector(const char* text, vector3D& v) const;

    const DString& Formula() const { return formula_; }

private:
    // The value of the first variable of that name; 0 when there is none.
    double Valor_Variable(std::string_view nombre) const;

    DString formula_;
};

// Real function of one variable, supplied by subclasses.
class TFuncionMat {
public:
    virtual ~TFuncionMat() = default;
    virtual double Valor(double x) const = 0;
};
