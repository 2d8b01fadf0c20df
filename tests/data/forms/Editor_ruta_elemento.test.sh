#!/bin/bash
# The route editor on the route named by --element: zarvo-ui shot grabs it into a
# PNG (kept in the test's folder for a person to look at), drive shows the legs of
# that route and not of the first one, and a path naming no route is an error.
set -u
UI="$1/zarvo-ui"
TESTDATA="${ZARVO_TESTDATA:-$(dirname "$0")/../../../../shared/testdata}"
FAI="$(dirname "$0")/../fixtures/ruta_fai.rte"
OZI="$TESTDATA/gpsbabel/ozi.rte"
out="${ZARVOGPS_HOME:-$(mktemp -d)}"
fallos=0
falla() {
    echo "FAIL: $*"
    fallos=$((fallos + 1))
}

png="$out/editor_ruta_fai.png"
rm -f "$png"
"$UI" shot TFrame_Edit_Ruta "$png" --open "$FAI" --element 5/0 --size 760x200 || falla "shot exited $?"
[ "$(head -c 8 "$png" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || falla "no PNG at $png"
[ "$(stat -c %s "$png" 2>/dev/null || echo 0)" -gt 2000 ] || falla "the PNG of the editor is nearly empty"

# ozi.rte holds two routes: the second one's first point is COLONI.
filas=$("$UI" drive TFrame_Edit_Ruta --open "$OZI" --element 5/1)
echo "$filas" | grep -q $'^1\tCOLONI\t' || falla "route 5/1 not shown: $filas"
echo "$filas" | grep -q 'MPCHIC' && falla "the first route is shown instead of 5/1"
"$UI" shot TFrame_Edit_Ruta "$out/editor_ruta_ozi.png" --open "$OZI" --element 5/1 || falla "shot of 5/1 exited $?"

# A waypoint of the route, and a path beyond the tree.
for ruta in 5/1/0 5/7; do
    if error=$("$UI" shot TFrame_Edit_Ruta "$out/no.png" --open "$OZI" --element "$ruta" 2>&1); then
        falla "--element $ruta accepted"
    fi
    echo "$error" | grep -q "error: .*$ruta" || falla "--element $ruta: $error"
done

[ "$fallos" -eq 0 ] || exit 1
echo "ok"
