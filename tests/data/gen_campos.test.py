# The generated catalogue table is up to date with its readable form, and the
# generator refuses duplicate ids, unknown unit kinds and missing language lines.
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

root = os.environ.get("ZARVO_SOURCE_DIR") or os.path.join(os.path.dirname(__file__), "..", "..")
generator = os.path.join(root, "scripts", "gen_campos.py")


check(subprocess.call([sys.executable, generator, "--check"]) == 0, "src/data/Campos_tabla.inc is up to date")

with open(os.path.join(root, "src", "data", "Campos.csv"), encoding="utf-8") as f:
    table = f.read()

# Each change of the table is refused with a message naming the fault.
bad_tables = {
    "listed twice": table + "3,E:403,,3,5,50,GSP\n",
    "unknown unit kind": table.replace("\n7,E:407,,0,0,50,\n", "\n7,E:407,,16,0,50,\n"),
    "is not in data/idioma": table.replace("\n7,E:407,,", "\n7,E:999,,"),
    "integers": table.replace("\n7,E:407,,0,0,50,", "\n7,E:407,,zero,0,50,"),
}
for message, text in bad_tables.items():
    check(text != table, f"the table change for {message!r} applies")
    with tempfile.TemporaryDirectory() as tree:
        os.makedirs(os.path.join(tree, "scripts"))
        os.makedirs(os.path.join(tree, "src", "data"))
        shutil.copy(generator, os.path.join(tree, "scripts"))
        shutil.copytree(os.path.join(root, "data", "idioma"), os.path.join(tree, "data", "idioma"))
        with open(os.path.join(tree, "src", "data", "Campos.csv"), "w", encoding="utf-8") as f:
            f.write(text)
        p = subprocess.run([sys.executable, os.path.join(tree, "scripts", "gen_campos.py")], capture_output=True,
                           text=True)
        check(p.returncode != 0 and message in p.stderr, f"refused: {message} ({p.stderr.strip()})")
        check(not os.path.exists(os.path.join(tree, "src", "data", "Campos_tabla.inc")), f"{message}: nothing written")

finish()
