#pragma once
// The small linear-algebra kit: 2-D, 3-D and 4-component vectors of doubles,
// 2x2, 3x3 and 4x4 matrices (points are column vectors, translation in the last
// column), the builders of translations, rotations and scalings, the scalar
// rounding and angle helpers, and the checked maths functions. Angles are radians.

// Text of the plain-text exception (thrown as const char*) that every failing
// maths function raises.
inline constexpr const char* Texto_Error_Matematico = "An error occurred in maths function: ";
[[noreturn]] void Error_Funcion_Matematica();

// Maths functions with their domain and range checked: a domain error, a pole or
// an overflow raises the maths exception. NaN arguments are domain errors.
double Mat_sqrt(double x);
double Mat_asin(double x);
double Mat_acos(double x);
double Mat_log(double x);
double Mat_log10(double x);
double Mat_exp(double x);
double Mat_pow(double x, double y);

struct vector2Df;

// A 2-D point or direction; a base class of polar vectors and degree points.
class vector2D {
public:
    double x, y;

    vector2D() {}
    vector2D(double x_, double y_) : x(x_), y(y_) {}
    vector2D(const vector2Df& f);
    vector2D(const vector2D&) = default;
    vector2D& operator=(const vector2D&) = default;
    virtual ~vector2D() = default;

    vector2D operator+(const vector2D& o) const { return {x + o.x, y + o.y}; }
    vector2D operator-(const vector2D& o) const { return {x - o.x, y - o.y}; }
    vector2D operator-() const { return {-x, -y}; }
    vector2D operator*(double k) const { return {x * k, y * k}; }
    vector2D operator/(double k) const { return {x / k, y / k}; }
    vector2D& operator*=(double k)
    {
        x *= k;
        y *= k;
        return *this;
    }

    double Modulo() const;
    double Modulo2() const { return x * x + y * y; }
    // Unit length; false (vector unchanged) when shorter than 1e-9.
    bool Normaliza();
    double Producto_Escalar(const vector2D& o) const { return x * o.x + y * o.y; }
    // The scalar x1*y2 - y1*x2.
    double Producto_Vectorial(const vector2D& o) const { return x * o.y - y * o.x; }
    // (y, -x): a quarter turn clockwise in a y-up frame.
    vector2D Perpendicular() const { return {y, -x}; }
    void Pon_Polar(double modulo, double angulo);
    // Length and atan2 angle; both 0 for a vector within 1e-5 of the origin.
    void Polar(double& modulo, double& angulo) const;
    // Whether it fits the 16-bit drawing range (|x| and |y| up to 32000).
    bool Es_Dibujable() const;
};

// A vector2D given by its length and angle.
class vector2Dpolar : public vector2D {
public:
    vector2Dpolar(double modulo, double angulo) { Pon_Polar(modulo, angulo); }
};

// Two floats, for points stored compactly.
struct vector2Df {
    float x, y;
};

// A 3-D point or direction.
class vector3D {
public:
    double x, y, z;

    vector3D() {}
    vector3D(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    vector3D(const vector3D&) = default;
    vector3D& operator=(const vector3D&) = default;
    virtual ~vector3D() = default;

    vector3D operator+(const vector3D& o) const { return {x + o.x, y + o.y, z + o.z}; }
    vector3D operator-(const vector3D& o) const { return {x - o.x, y - o.y, z - o.z}; }
    vector3D operator-() const { return {-x, -y, -z}; }
    vector3D operator*(double k) const { return {x * k, y * k, z * k}; }
    vector3D operator/(double k) const { return {x / k, y / k, z / k}; }

    double Modulo() const;
    double Modulo2() const { return x * x + y * y + z * z; }
    bool Normaliza();
    double Producto_Escalar(const vector3D& o) const { return x * o.x + y * o.y + z * o.z; }
    vector3D Producto_Vectorial(const vector3D& o) const;
    // A vector at right angles (not normalised); (0, 0, 0) for a vector near 0.
    vector3D Perpendicular() const;
    double Distancia(const vector3D& o) const { return (*this - o).Modulo(); }
    // z = r sin(elevation); x, y from r cos(elevation) and the azimuth.
    void Pon_Esfericas(double modulo, double azimut, double elevacion);
};

// Four doubles: rows, columns and operands of TMatriz4.
struct vector4D {
    double x, y, z, w;
    double Producto_Escalar(const vector4D& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
};

double Distancia_2D(const vector2D& a, const vector2D& b);
double Distancia(const vector2D& a, const vector2D& b);
double Distancia2_2D(const vector2D& a, const vector2D& b);

// Nearest integer value, halves going down (2.5 -> 2, -2.5 -> -3).
double Redondea(double v);
bool Es_Entero(double v, double tolerancia);
// Into [-pi, pi]; pi and -pi stay.
void Normaliza_Angulo(double& a);
// Into [0, 2 pi]; 2 pi stays.
void Normaliza_Angulo_Positivo(double& a);

// 2x2 matrix of doubles, row by row; identity when created.
class TMatriz2 {
public:
    double m[2][2];

    TMatriz2() { Identidad(); }
    void Identidad();
    TMatriz2 operator*(double k) const;
    void Pon_Fila(int i, const vector2D& v);
    vector2D Multiplica(const vector2D& v) const;
    double Determinante() const { return m[0][0] * m[1][1] - m[0][1] * m[1][0]; }
    // False, r untouched, when |determinant| < 1e-12.
    bool Inversa(TMatriz2& r) const;
};

// 3x3 matrix of doubles: the 2-D affine transforms of the drawing layer.
class TMatriz3 {
public:
    double m[3][3];

    TMatriz3() { Identidad(); }
    void Identidad();
    TMatriz3 operator*(const TMatriz3& o) const;
    TMatriz3& operator*=(const TMatriz3& o) { return *this = *this * o; }
    TMatriz3 operator*(double k) const;
    vector3D Fila(int i) const { return {m[i][0], m[i][1], m[i][2]}; }
    vector3D Columna(int j) const { return {m[0][j], m[1][j], m[2][j]}; }
    void Pon_Fila(int i, const vector3D& v);
    void Pon_Fila(int i, const vector2D& v, double z);
    void Pon_Columna(int j, const vector3D& v);
    vector3D Multiplica(const vector3D& v) const;
    // Affine image of a 2-D point; the third row is ignored.
    vector2D Transforma(const vector2D& p) const;
    double Determinante() const;
    // Adjugate over the determinant in extended precision; false, r untouched,
    // when |determinant| < 1e-12.
    bool Inversa(TMatriz3& r) const;
};

// 4x4 matrix of doubles: camera and object placements of the 3-D view.
class TMatriz4 {
public:
    double m[4][4];

    TMatriz4() { Identidad(); }
    void Identidad();
    TMatriz4 operator*(const TMatriz4& o) const;
    TMatriz4& operator*=(const TMatriz4& o) { return *this = *this * o; }
    vector4D Fila(int i) const { return {m[i][0], m[i][1], m[i][2], m[i][3]}; }
    vector4D Columna(int j) const { return {m[0][j], m[1][j], m[2][j], m[3][j]}; }
    void Pon_Fila(int i, const vector4D& v);
    vector4D Multiplica(const vector4D& v) const;
    // Affine image of a 3-D point; the fourth row is ignored.
    vector3D Transforma(const vector3D& p) const;
    // By cofactors; false, r untouched, when |determinant| < 1e-11.
    bool Inversa(TMatriz4& r) const;
    // Column by column, the order of OpenGL's matrix functions.
    void A_Columnas(double* c) const;
    void De_Columnas(const double* c);
};

TMatriz3 Matriz_Traslacion(const vector2D& t);
TMatriz4 Matriz_Traslacion(const vector3D& t);
// Counter-clockwise turn of a y-up plane.
TMatriz3 Matriz_Rotacion(double angulo);
// About x (index 0), y (1; a positive angle takes x towards +z) or z (others).
TMatriz4 Matriz_Rotacion(int eje, double angulo);
// Right-handed rotation about the unit axis u (not normalised here).
TMatriz4 Matriz_Rotacion_Eje(const vector3D& u, double angulo);
// Rotation about the line through p in the direction q - p.
TMatriz4 Matriz_Rotacion_Recta(const vector3D& p, const vector3D& q, double angulo);
TMatriz3 Matriz_Escala(double s);
// Diagonal (s, s, s, 1); the 4x4 twin of Matriz_Escala.
TMatriz4 Matriz_Escala_3D(double s);
