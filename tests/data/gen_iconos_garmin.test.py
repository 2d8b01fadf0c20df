# The generated symbol table is up to date with its readable form, and the generator
# refuses rows without name, numbers that are not integers, MLR codes of more than
# one character and D103 codes outside 0 to 15.
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

root = os.environ.get("ZARVO_SOURCE_DIR") or os.path.join(os.path.dirname(__file__), "..", "..")
scripts = os.path.join(root, "scripts")
generator = os.path.join(scripts, "gen_iconos_garmin.py")

check(subprocess.call([sys.executable, generator, "--check"]) == 0, "src/data/Iconos_garmin_tabla.inc is up to date")

with open(os.path.join(root, "src", "data", "Iconos_garmin.csv"), encoding="utf-8") as f:
    table = f.read()
check(table.count("\n") == 293, "292 rows and the header")

bad_tables = {
    "the name is empty": table.replace("\n1,72,,,,Bell,\n", "\n1,72,,,,,\n"),
    "is not an integer": table.replace("\n1,72,,,,Bell,\n", "\n1,x72,,,,Bell,\n"),
    "more than one character": table.replace("\n1,72,,,,Bell,\n", "\n1,72,ab,,,Bell,\n"),
    "outside 0 to 15": table.replace("\n1,72,,,,Bell,\n", "\n1,72,,16,,Bell,\n"),
}
for message, text in bad_tables.items():
    check(text != table, f"the table change for {message!r} applies")
    with tempfile.TemporaryDirectory() as tree:
        os.makedirs(os.path.join(tree, "scripts"))
        os.makedirs(os.path.join(tree, "src", "data"))
        for name in ("gen_iconos_garmin.py", "generated.py"):
            shutil.copy(os.path.join(scripts, name), os.path.join(tree, "scripts"))
        with open(os.path.join(tree, "src", "data", "Iconos_garmin.csv"), "w", encoding="utf-8") as f:
            f.write(text)
        p = subprocess.run([sys.executable, os.path.join(tree, "scripts", "gen_iconos_garmin.py")],
                           capture_output=True, text=True)
        check(p.returncode != 0 and message in p.stderr, f"refused: {message} ({p.stderr.strip()})")
        check(not os.path.exists(os.path.join(tree, "src", "data", "Iconos_garmin_tabla.inc")),
              f"{message}: nothing written")

finish()
