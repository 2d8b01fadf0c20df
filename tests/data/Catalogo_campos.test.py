# zarvo-wpt catalogue and field against the tables of the field catalogue: ids, unit
# kinds, icons, column widths, IGC codes, fixed and short names, every id named; the
# formatting of values in the configured units; the offered lists; definition lines
# and attachment lines.
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]

IDS = ("0-27, 29-39, 41-49, 56-119, 121-133, 137-149, 152-186, 188-197, 200-217, 300-317, 330-334, 401-424, "
       "501-519, 601-612, 701-724, 801-841, 901-907, 1001-1010, 1101-1112, 1114-1124, 1201-1208, 1301-1307, "
       "1401-1403, 1502-1503, 1601-1604, 1701-1707, 1801-1805, 1901-1902, 2001, 2101, 2201-2204, 2301-2320, "
       "2401-2404, 2501-2509, 2514-2515, 2601-2611, 2701-2705, 2801, 2851-2861, 2901, 2911-2914, 2921-2923, "
       "3001-3002")

# Field 148, contest points, has no unit kind: points are no distance (they were
# shown in kilometres); their text carries "points".
KINDS = {
    1: "14, 18, 30, 63-65, 78, 107, 112, 143, 145, 153, 301, 309, 404, 415, 424, 1008, 1202, 1208, 1301, 1302, "
       "1704, 2314",
    2: "6, 12, 23, 36, 37, 41, 43, 44, 57, 71, 91, 92, 119, 121-125, 137, 138, 186, 312, 707, 1002, 1010, 1703, "
       "2309, 2310, 2514, 2603",
    3: "3, 4, 8, 21, 32, 33, 68, 72, 75, 76, 88, 99, 126, 127, 165, 206, 306, 333, 416, 1007, 1009, 1116, 1306, "
       "2601, 2604, 2607",
    4: "10, 62, 104, 105, 200, 215, 216, 1003, 1004",
    5: "11, 74, 2602",
    6: "9, 16, 20, 22, 69, 205, 207, 212, 307, 313, 334, 714, 715, 836, 1124, 1303, 1701, 1702, 2605, 2608, 2609",
    7: "17, 39, 50-52",
    8: "25, 26, 152, 166, 172, 204, 300, 317, 713, 1108, 1121, 1206, 1401, 1602, 1706, 1707, 2312",
    9: "27, 61, 176, 177, 213",
    10: "2, 35, 86, 608, 609",
    11: "31, 58, 208, 209, 315, 316, 1307",
    12: "59, 60, 158, 159, 214",
    13: "706, 805, 809, 833, 834, 1106, 1112, 2307",
    14: "169, 708, 709, 827, 906, 1103, 1104, 1204, 2303, 2304",
    15: "83-85, 601, 607, 828, 1005, 1006",
    17: "164, 1203, 2315",
    18: "0, 24, 418, 705, 2402",
    19: "149, 170, 211, 331, 332, 703, 903, 1403, 2319, 2403",
    20: "13, 15, 79, 90, 116, 160, 175, 185, 330, 417, 514, 519, 711, 817, 821, 822, 830, 841, 1001, 1107, 1110, "
        "1111, 1114, 1115, 1120, 1123, 1205, 1207, 1603, 1604, 1803, 1901, 1902, 2001, 2101, 2302, 2305, 2311, "
        "2313, 2316-2318, 2404",
    21: "179-183, 1109, 2306, 2502, 2503",
    22: "5, 38, 718-721, 723, 724, 806, 818, 819, 835, 1105, 1118, 1119, 1801, 1804, 2308",
    23: "174",
    24: "178",
    25: "717",
    26: "2901, 2921",
    28: "2911-2914",
    29: "2851-2861",
}

ICONS = {"0, 19, 24": 1, "1, 34": 2, "2, 35": 3, "3, 21": 5, "4": 7, "6, 43, 44": 4, "8": 11, "9": 12, "10": 6,
         "11, 74": 13, "12": 8, "13": 17, "14": 18, "15": 16, "16, 22, 334": 14, "17, 28": 20, "18": 15, "20": 21,
         "23": 19, "25, 26": 22, "27": 23, "29": 9, "30": 10, "36": 24, "39": -1, "42": 25, "56": 26}

WIDTHS = {"19, 705, 1106, 1112": 140, "46": 300, "108, 112, 122, 123, 127, 200, 201, 701, 905, 1105": 70,
          "110, 714, 715, 1301, 1302": 80, "119, 124, 186, 805, 807, 1602": 100, "133, 702": 180, "149": 35,
          "210, 402": 60, "401": 55, "404": 40, "406, 703, 806, 1304": 30, "411, 1201": 200, "605": 75, "606": 250,
          "607, 608, 609": 120, "802, 826, 1305, 1601": 150, "1102": 130}

# Field: the code written for it (the first) and any other code read as it.
IGC = {10: ["VAR"], 4: ["IAS", "TAS"], 16: ["HDT", "HDM"], 3: ["GSP"], 13: ["SIU", "SIV"], 9: ["WDI"], 8: ["WVE"],
       11: ["TMP"], 50: ["ACX"], 51: ["ACY"], 52: ["ACZ"], 56: ["PUL"], 14: ["DST"], 94: ["RPM"]}

FIXED = {
    19: "Coord. GPS", 26: "Radio de Giro Track", 38: "Valid XY point", 42: "Vision 3D MovingMap", 47: "Brujula",
    48: "Barra de Navegación", 61: "Potencia", 66: "Grafica Altimetria", 70: "Sentido giro th", 73: "T.Proceso",
    77: "GPS Battery", 80: "Free Memory", 81: "Send Status", 82: "Stress", 89: "Diferential", 93: "Atm. Preasure",
    94: "RPM", 95: "Via actual", 96: "PK  actual", 99: "Max Speed", 132: "Número de vuelo en el aparato:",
    144: "Email", 145: "Distancia media entre puntos", 147: "Date of last point", 152: "HDOP",
    170: "3D Icon", 184: "Title", 185: "Category",
    192: "GPS", 196: "IGC", 309: "Dist Made", 310: "Posicion Ruta DEBUG", 311: "Porcentaje Ruta",
    314: "Next Wpt Icon", 330: "GPS stat", 333: "Max. Permited Speed",
    334: "Magnetic Bearing", 413: "GAP2002 Iv", 504: "GPS Id", 507: "Tiempo Salida Real", 508: "Takeoff Time",
    509: "Landing Time", 514: "Status", 515: "Sponsor", 516: "Glider", 517: "Nation", 518: "Birthdate",
    601: "Time without paquets (global)", 602: "Selected Moving", 603: "Not Treated Messages",
    604: "Last Messages", 605: "Id", 606: "APRS Message", 610: "Usuarios Con:", 611: "Canal", 612: "Flota",
    704: "Icon Name", 712: "Viewing mode", 714: "LON", 715: "LAT", 722: "Link", 723: "View URL",
    724: "Draw Radius", 803: "!!!!", 804: "!!!!", 809: "Actual Zoom",
    818: "VECT Transparente", 823: "Memory used for RMAP and VDEM", 824: "Map's cache Memory",
    826: "Map Folder", 829: "Max Memory for ECW driver",
    831: "Memory used for the map list", 838: "MPVF Map's cache Memory",
    901: "ID APRS", 902: "excluido",
    905: "Matricula", 907: "Email",
    1121: "Font Size", 1122: "Font Type", 1123: "Font Just.",
    1124: "Font Orientation", 1304: "WPT number",
    1306: "Speed", 1502: "Scale %", 1503: "Scale m/pix", 1706: "zNear", 1707: "zFar",
    2318: "PK0-!!!-tipo_dato_aux",
    2508: "LAT", 2509: "LON",
    2601: "velocidad_corredera", 2602: "water_temperature", 2603: "depth", 2604: "aparent_wind_speed",
    2605: "aparent_wind_dir", 2606: "boat_wind_picture", 2607: "current_speed", 2608: "current_dir",
    2609: "rumbo_aparente",
   
}
# Short names that are fixed texts.
SHORT = {0: " ", 19: "Pgps", 21: "V", 333: "Perm.Sp", 404: "Dist", 1304: "#"}
# Short names that are language lines of their own (not the long name's second form).
SHORT_OWN_LINE = [11, 101, 102, 133, 149]

OFFERED = {
    "Campos_Moving_Map": "19, 21, 41, 62, 74, 300, 301, 302, 303, 304, 305, 307, 308, 306, 313, 317, 20, 18, 86, 22, "
                         "334, 89, 90, 91, 92, 37, 17, 39, 25, 46, 95, 96, 309, 310, 311, 314, 601, 607, 608, 609, "
                         "602, 605, 606, 152, 57, 58, 59, 49, 47, 42, 48, 1502, 1503, 61, 64, 65, 0, 333, 79, 71, "
                         "72, 99, 80, 73, 81, 82, 87, 611, 610, 824, 838, 612, 330, 133",
    "Campos_Flota": "605, 19, 89, 41, 606, 607, 904, 903, 905, 46, 608, 609, 21, 306, 72, 41, 62, 83, 85, 84, 907, "
                    "79, 65, 86, 906",
    "Campos_Barra_Estado": "0, 45, 333, 23, 34, 35, 3, 4, 6, 12, 36, 10, 11, 13, 14, 15, 16, 60, 27, 56, 94, 100, "
                           "101, 109, 110, 108, 107, 112, 126, 127, 118, 119, 121, 137, 138, 125, 122, 123, 124, "
                           "186, 104, 105, 164, 2204, 610, 824",
    "Campos_Puntos_Track": "15, 24, 34, 35, 1, 2, 3, 4, 5, 6, 43, 44, 12, 36, 10, 11, 13, 14, 16, 38, 56, 94, 60, "
                           "97, 331, 332, 1301",
    "Campos_Puntos_Track_Ext": "100, 101, 15, 24, 34, 35, 1, 2, 3, 4, 5, 6, 43, 44, 12, 36, 10, 11, 13, 14, 16, 38, "
                               "56, 94, 60, 97, 331, 332, 1301, 217",
    "Campos_Eje_Y": "6, 12, 43, 44, 36, 35, 2, 3, 4, 10, 11, 60, 16, 32, 33, 27, 56, 94",
    "Campos_Propiedades_Grafica": "35, 2, 14, 6, 12, 43, 44, 36, 3, 4, 10, 11, 60, 16, 32, 33, 27, 56, 94",
    "Campos_Color_Variable": "6, 3, 10, 11, 27, 60, 38, 35, 2, 13, 43, 44, 56, 94",
    "Campos_Libro_Vuelos": "130, 102, 109, 110, 108, 131, 113, 101, 605, 104, 105, 106, 107, 143, 111, 112, 119, "
                           "121, 122, 123, 124, 125, 126, 127, 128, 146, 153, 148, 161, 184, 185",
    "Campos_Libro_Vuelos_Defecto": "130, 102, 109, 110, 108, 131, 104, 105, 113, 122, 125",
    "Campos_Lista_Tracks": "149, 133, 101, 102, 108, 109, 110, 111, 119, 121, 104, 105, 126, 107, 112, 116, 117, 169",
    "Campos_Lista_Balizas": "703, 701, 702, 705, 715, 714, 707, 706, 708, 709, 710, 711, 712, 713, 704",
    "Campos_Lista_Mapas": "802, 805, 806, 807, 808",
}


def expand(text):
    out = []
    for part in text.split(","):
        part = part.strip()
        if "-" in part:
            a, b = part.split("-")
            out += range(int(a), int(b) + 1)
        elif part:
            out.append(int(part))
    return out


def run(home, *args):
    env = dict(os.environ, ZARVOGPS_HOME=home)
    p = subprocess.run([os.path.join(BIN, args[0]), *args[1:]], env=env, capture_output=True)
    check(p.returncode == 0, f"{args} exits 0 ({p.stderr.decode('utf-8', 'replace').strip()})")
    return p.stdout.decode("utf-8")


def rows(text):
    return [line.split("\t") for line in text.split("\n") if line]


with tempfile.TemporaryDirectory() as home:
    catalogue = {int(r[0]): r for r in rows(run(home, "zarvo-wpt", "catalogue"))}
    ids = expand(IDS)
    check(len(ids) == 501, "the list holds 501 ids")
    check(sorted(catalogue) == ids, "the catalogue lists exactly the ids of the list")

    kind_of = {i: k for k, text in KINDS.items() for i in expand(text)}
    icon_of = {i: v for text, v in ICONS.items() for i in expand(text)}
    width_of = {i: v for text, v in WIDTHS.items() for i in expand(text)}
    for i, r in catalogue.items():
        ident, kind, unit, decimals, icon, width, igc, long_name, short = r
        check(int(kind) == kind_of.get(i, 0), f"{i}: kind {kind}, expected {kind_of.get(i, 0)}")
        check(int(icon) == icon_of.get(i, 0), f"{i}: icon {icon}, expected {icon_of.get(i, 0)}")
        check(int(width) == width_of.get(i, 50), f"{i}: width {width}, expected {width_of.get(i, 50)}")
        check(igc == (IGC[i][0] if i in IGC else "XXX"), f"{i}: IGC code {igc}")
        check(long_name.strip() and long_name != "Error" and "_???_" not in long_name and "|" not in long_name,
              f"{i}: named ({long_name!r})")
        check(short and "_???_" not in short and "|" not in short and short != "Error", f"{i}: short name {short!r}")
        if i in FIXED:
            check(long_name == FIXED[i], f"{i}: fixed name {long_name!r}, expected {FIXED[i]!r}")
        if i in SHORT:
            check(short == SHORT[i], f"{i}: short name {short!r}, expected {SHORT[i]!r}")
    for i in SHORT_OWN_LINE:
        check(catalogue[i][8] != catalogue[i][7], f"{i}: a short name of its own")
    check(catalogue[1][7].endswith(" (UTC)") and catalogue[2][7].endswith(" (UTC)"), "1 and 2 are UTC")
    check(catalogue[10][7] == catalogue[62][7] and catalogue[11][7] == catalogue[74][7] and
          catalogue[24][7] == catalogue[0][7], "10/62, 11/74 and 24/0 share their names")
    for i in range(2851, 2862):
        check(catalogue[i][7] == str(i - 2850), f"{i} is named by its number")
    option = catalogue[2911][7][:-2]
    for i in range(2911, 2915):
        check(catalogue[i][7] == f"{option} {i - 2910}", f"{i}: an options line and its number")

    # Codes read back to their fields; ids with a kind but no name.
    for field, codes in IGC.items():
        info = rows(run(home, "zarvo-wpt", "field-info", str(field)))[0]
        check(info[6] == codes[0], f"field {field} writes {codes[0]}")
    for i in (50, 51, 52):
        info = rows(run(home, "zarvo-wpt", "field-info", str(i)))[0]
        check(info[1] == "7" and info[7] == "Error", f"{i}: kind 7, named Error")
    info = rows(run(home, "zarvo-wpt", "field-info", "9999"))[0]
    check(info[1:] == ["0", "0", "1", "0", "50", "XXX", "Error", "Error"], f"unknown id: {info}")

    def field(*args):
        return [tuple(r) for r in rows(run(home, "zarvo-wpt", "field", *args))]

    check(field("--unit", "1005", "45", "3600", "7200") ==
          [("45 s", "45", "100"), ("60 min", "60", "101"), ("2 h", "2", "102")], "durations")
    check(field("--unit", "14", "12500", "1234400", "400") ==
          [("12.50 Km", "12.5", "11"), ("1234 Km", "1234.4", "11"), ("0.400 Km", "0.4", "11")], "distances in km")
    check(field("--unit", "3", "7.027777777777778")[0][0] == "25 Km/h", "25.3 km/h")
    check(field("--unit", "16", "0.08726646259971647")[0][0] == "005 º", "a heading of 5 degrees")
    check([r[0] for r in field("5", "1", "0.5")] == ["Yes", "No"], "yes and no")
    check(field("--base", "14", "12500")[0][:2] == ("12500", "12500"), "base units kept")
    run(home, "zarvo-config", "set", "Units", "Unidad_Distancia", "0")
    check([r[0] for r in field("--unit", "301", "1500", "750", "120")] == ["1.5 Km", "700 m", "120 m"],
          "distance to goal in metres")

    for name, ids_text in OFFERED.items():
        got = run(home, "zarvo-wpt", "offered", name).strip()
        check(got == ids_text.replace(" ", ""), f"{name}: {got}")

    check(run(home, "zarvo-wpt", "field-list", "3,10:2,,16").strip() == "3,10:2,16,", "field list text")
    check(run(home, "zarvo-wpt", "field-list", "-5,7").strip() == "7,", "negative ids dropped")
    line = run(home, "zarvo-wpt", "field-line", "TrkPnt::normal", "Acc. Tangencial", "7").strip()
    check(line == "LXQM FIELD:TrkPnt::normal,Acc. Tangencial,7", f"definition line {line!r}")
    read = rows(run(home, "zarvo-wpt", "field-line", "--read", "LXQM FIELD:Trk:x,Speed, climbing,3"))[0]
    check(read[1:] == ["Trk:x", "Speed, climbing", "3"] and int(read[0]) >= 10000, f"definition read {read}")

    out = run(home, "zarvo-wpt", "attach", "LXQM     TTAalarm.wav,1,1,0,Alarm, loud").split("\n")
    check(out[:4] == ["alarm.wav\t1\t0\tAlarm, loud", "a alarm.wav,0", "a alarm.wav,1,1,0,Alarm, loud",
                      "LXQM     TRAalarm.wav,1,1,0,Alarm, loud"], f"attachment {out}")

finish()
